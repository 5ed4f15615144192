#include "platform/forms/Form.h"

#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlFactory.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventBridge.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/WindowSystem.h"
#include "platform/vb/Error.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>


namespace forms {

namespace {
std::vector<Form*>& loadedForms()
{
    static std::vector<Form*> forms;
    return forms;
}

struct NonClient { int border; int caption; };
NonClient nonClientOf(int borderStyle)
{
    switch (borderStyle) {
    case vbBSNone: return {0, 0};
    case vbFixedSingle:
    case vbFixedDialog: return {3, 23};
    case vbFixedToolWindow: return {3, 17};
    case vbSizableToolWindow: return {4, 17};
    default: return {4, 23};
    }
}

constexpr int kMenuBarPixels = 20;

Control* controlOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("xavControl");
        if (v.isValid())
            return static_cast<Control*>(v.value<void*>());
    }
    return nullptr;
}

// A status bar on the form itself keeps to the bottom edge, full width,
// whatever size the form takes.
void DockStatusBars(Form& form)
{
    for (Control* c : form.controlList())
        if (!c->Container() && c->TypeName() == u"StatusBar" && c->widget())
            c->Move(0, std::max(0.0, form.ScaleHeight() - c->Height()), form.ScaleWidth());
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether control c lies inside container (or is it).
bool controlInside(const Control* c, const Control* container)
{
    for (; c; c = c->Container())
        if (c == container)
            return true;
    return false;
}

// Why the focus last left a widget (a click, a key, code).
Qt::FocusReason& lastFocusOutReason()
{
    static Qt::FocusReason reason = Qt::OtherFocusReason;
    return reason;
}

// Eats a click from its press (or double-click) up to its release, or for
// a second at most.
class ClickUnderWayEater final : public QObject {
public:
    ClickUnderWayEater() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { finish(); });
    }
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (m_done)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            finish();
            return true;
        default:
            return false;
        }
    }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }
    bool m_done = false;
};

// Whether the focus is in control c (its widget or a part of it).
bool holdsFocus(const Control* c)
{
    QWidget* w = c ? c->widget() : nullptr;
    QWidget* focus = w ? w->window()->focusWidget() : nullptr;
    if (!focus)
        return false;
    for (QWidget* own : {w, Form::focusWidgetOf(c), w->focusProxy()})
        if (own && (focus == own || own->isAncestorOf(focus)))
            return true;
    return false;
}

// The widget a press on control c gives the focus to, when it takes one.
QWidget* focusTakerOf(const Control* c, Qt::FocusPolicy by)
{
    QWidget* w = Form::focusWidgetOf(c);
    if (w && w->focusProxy())
        w = w->focusProxy();
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & by) ? w : nullptr;
}

// Whether a wheel turn over w changes the value it shows (a list's choice,
// a date, a number, a page), rather than only moving what it shows.
bool turnsByTheWheel(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

bool leavesTheForm(const Control* c)
{
    const auto* b = dynamic_cast<const CommandButton*>(c);
    return b && b->Leaves();
}

// The form's leaving button, shown and enabled, whose access key is key.
CommandButton* leavingButtonKeyed(const Form& form, const QKeySequence& key)
{
    for (Control* c : form.controlList()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b && b->Leaves() && b->widget() && b->widget()->isVisible() && b->widget()->isEnabled() &&
            QKeySequence::mnemonic(b->Caption()) == key)
            return b;
    }
    return nullptr;
}

// Every road by which a user acts on a control of a form, stopped while the
// control holding the focus refuses to let it go: an access key is asked
// before it acts; a click that the focus could not follow (the control
// clicked takes no focus) is asked as it arrives.  A click whose focus was
// refused is eaten where the refusal is made.  A press that gave the focus
// to its control, whose focus the form's own handlers then sent away again
// (the next control's GotFocus or the last one's LostFocus checking what was
// left), acts no further either: the form's leaving button excepted.
// The wheel changes a value only in the control that has the focus: over
// any other it goes on to what holds it (a scroll bar, a list and a grid
// still scroll, the wheel only moving what they show).
class RoadGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Wheel: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || !turnsByTheWheel(w) || !controlOfWidget(w))
                return false;
            const QWidget* focus = QApplication::focusWidget();
            if (focus && (focus == w || w->isAncestorOf(focus)))
                return false;
            e->ignore();
            return true;
        }
        case QEvent::FocusOut:
            lastFocusOutReason() = static_cast<QFocusEvent*>(e)->reason();
            return false;
        case QEvent::Shortcut: {
            Form* form = nullptr;
            Control* to = controlOf(watched, form);
            if (!to)
                return false;
            // The leaving button's access key is its own: another control
            // marked with the same letter (a tab's caption) does not take it.
            const auto* shortcut = static_cast<QShortcutEvent*>(e);
            if (shortcut->isAmbiguous())
                if (CommandButton* leave = leavingButtonKeyed(*form, shortcut->key())) {
                    if (auto* b = qobject_cast<QAbstractButton*>(leave->widget()))
                        b->animateClick();
                    return true;
                }
            if (!form->LetsGoTo(to, true))
                return true;
            // The key takes the focus to its control first, as a click
            // would: what the form's handlers do then decides whether it acts.
            QWidget* taker = focusTakerOf(to, Qt::TabFocus);
            if (!taker || holdsFocus(to) || leavesTheForm(to))
                return false;
            QPointer<QObject> alive(watched);
            taker->setFocus(Qt::ShortcutFocusReason);
            return !alive || !holdsFocus(to);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            Form* form = nullptr;
            Control* to = controlOf(watched, form);
            if (!to)
                return false;
            // A control that the click gives the focus to has it by now, or
            // was refused it; one that takes the focus only by Tab (a tab
            // strip) is asked as the focus would ask it.
            QWidget* w = to->widget();
            if (w->focusProxy())
                w = w->focusProxy();
            const bool sentAway = e->spontaneous() && focusTakerOf(to, Qt::ClickFocus) && !holdsFocus(to);
            if (!sentAway || leavesTheForm(to)) {
                if (form->LetsGoTo(to, w->focusPolicy() != Qt::NoFocus))
                    return false;
            }
            EatClickUnderWay();
            return true;
        }
        default:
            return false;
        }
    }

private:
    static Control* controlOf(QObject* watched, Form*& form)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        form = w ? dynamic_cast<Form*>(w->window()) : nullptr;
        if (!form || !form->Loaded())
            return nullptr;
        Control* c = controlOfWidget(w);
        return c && c->Parent() == form && c->widget() ? c : nullptr;
    }
};

void guardTheRoads()
{
    static RoadGuard* guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new RoadGuard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}
} // namespace

void EatClickUnderWay()
{
    // One eater for one click, however often its focus was refused.
    static QPointer<ClickUnderWayEater> eating;
    if (!eating || eating->done())
        eating = new ClickUnderWayEater;
}

// ---------------------------------------------------------------- collection

int ControlCollection::Count() const { return static_cast<int>(m_form.m_order.size()); }

Control* ControlCollection::Item(int i) const
{
    if (i < 0 || i >= Count())
        vb::Raise(9, QStringLiteral("Controls"), QStringLiteral("Subscript out of range"));
    return m_form.m_order[static_cast<std::size_t>(i)];
}

Control* ControlCollection::Item(const QString& name, int index) const
{
    Control* c = m_form.findControl(name, index);
    if (!c)
        vb::Raise(730, QStringLiteral("Controls"),
                  QStringLiteral("Control '%1' not found").arg(name));
    return c;
}

Control* ControlCollection::Add(const QString& progId, const QString& name, Control* container)
{
    QString type = progId;
    const int dot = type.lastIndexOf(u'.');
    if (dot >= 0)
        type = type.mid(dot + 1);
    std::unique_ptr<Control> c = CreateControl(type);
    if (!c)
        vb::Raise(711, QStringLiteral("Controls.Add"),
                  QStringLiteral("Invalid class string. Looking for object with ProgID: %1").arg(progId));
    return m_form.adopt(std::move(c), name, container, -1, false);
}

void ControlCollection::Remove(const QString& name)
{
    Control* c = Item(name);
    if (c->m_designTime)
        vb::Raise(362, QStringLiteral("Controls.Remove"),
                  QStringLiteral("Can't unload controls created at design time"));
    m_form.removeControl(c);
}

std::vector<Control*>::const_iterator ControlCollection::begin() const { return m_form.m_order.begin(); }
std::vector<Control*>::const_iterator ControlCollection::end() const { return m_form.m_order.end(); }

// ---------------------------------------------------------------------- form

namespace {
// The design's fonts take effect before the first window is made, so that it
// and every control in it start with them.
QWidget* withDesignFonts(QWidget* parent)
{
    UseDesignFonts();
    return parent;
}
} // namespace

Form::Form(const QString& name, QWidget* parent) : QWidget(withDesignFonts(parent), Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_client = new QWidget(this);
    m_client->setObjectName(name + QStringLiteral("_client"));
    m_client->setAutoFillBackground(true);
    BackColor(m_backColor);
    // The window itself takes no focus: Tab, a click where no control is,
    // leave the focus with the controls (keys still reach a form that has
    // none to hold it).
    setFocusPolicy(Qt::NoFocus);
    m_focusConn = QObject::connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget* o, QWidget* n) { onFocusChanged(o, n); });
    EventBridge::WatchFormKeys();
    guardTheRoads();
    applySize();
}

Form::~Form()
{
    m_destroying = true;
    // The form object goes: its Terminate, once, as the original raised it
    // when the last reference went.  The form's own members are gone by now,
    // so a handler reads only what it holds; an error in it ends there.
    if (auto terminate = std::move(Terminate)) {
        Terminate = nullptr;
        try {
            terminate();
        } catch (const vb::Error& e) {
            qWarning("%s Terminate: %s", qPrintable(objectName()), qPrintable(e.Description()));
        } catch (const std::exception& e) {
            qWarning("%s Terminate: %s", qPrintable(objectName()), e.what());
        }
    }
    QObject::disconnect(m_focusConn);
    auto& forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    for (Form* f : forms)
        if (f->m_owner == this)
            f->m_owner = nullptr;
    m_activeControl = nullptr;
    m_order.clear();
    m_tabOrder.clear();
    while (!m_owned.empty())
        m_owned.pop_back();
}

const std::vector<Form*>& Form::Forms() { return loadedForms(); }

Control* Form::findControl(const QString& name, int index) const
{
    for (Control* c : m_order)
        if (sameName(c->m_name, name) && (index < 0 || c->m_index == index))
            return c;
    return nullptr;
}

std::vector<Control*> Form::ControlArray(const QString& name) const
{
    std::vector<Control*> r;
    for (Control* c : m_order)
        if (sameName(c->m_name, name))
            r.push_back(c);
    std::sort(r.begin(), r.end(), [](Control* a, Control* b) { return a->m_index < b->m_index; });
    return r;
}

QWidget* Form::containerWidget(Control* container) const
{
    return container ? container->childHost() : m_client;
}

Control* Form::adopt(std::unique_ptr<Control> c, const QString& name, Control* container, int index,
                     bool designTime)
{
    if (name.isEmpty())
        vb::Raise(380, QStringLiteral("Controls.Add"), QStringLiteral("Invalid property value"));
    for (Control* other : m_order) {
        if (!sameName(other->m_name, name))
            continue;
        if (index < 0 || other->m_index < 0)
            vb::Raise(727, QStringLiteral("Controls.Add"),
                      QStringLiteral("There is already a control with the name '%1'").arg(name));
        if (other->m_index == index)
            vb::Raise(360, QStringLiteral("Load"), QStringLiteral("Object already loaded"));
    }
    if (container && (container->m_form != this || !container->IsContainer()))
        vb::Raise(380, QStringLiteral("Container"), QStringLiteral("Invalid property value"));
    Control* raw = c.get();
    raw->m_name = name;
    raw->m_index = index;
    raw->m_form = this;
    raw->m_container = container;
    raw->m_designTime = designTime;
    if (QWidget* w = raw->m_widget) {
        w->setParent(containerWidget(container));
        w->setObjectName(name);
        raw->applyGeometry();
        raw->applyColours();
        w->setHidden(!raw->m_visible);
    }
    m_owned.push_back(std::move(c));
    m_order.push_back(raw);
    if (raw->HasTabIndex()) {
        raw->m_tabIndex = static_cast<int>(m_tabOrder.size());
        m_tabOrder.push_back(raw);
        applyTabOrder();
    }
    raw->attached();
    return raw;
}

void Form::removeControl(Control* c)
{
    // Controls inside a container go with it.
    std::vector<Control*> inside;
    for (Control* o : m_order)
        for (Control* p = o->m_container; p; p = p->m_container)
            if (p == c) { inside.push_back(o); break; }
    for (Control* o : inside)
        removeControl(o);
    if (m_activeControl == c)
        m_activeControl = nullptr;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), c), m_order.end());
    const auto before = m_tabOrder.size();
    m_tabOrder.erase(std::remove(m_tabOrder.begin(), m_tabOrder.end(), c), m_tabOrder.end());
    if (before != m_tabOrder.size())
        for (std::size_t i = 0; i < m_tabOrder.size(); ++i)
            m_tabOrder[i]->m_tabIndex = static_cast<int>(i);
    auto it = std::find_if(m_owned.begin(), m_owned.end(), [c](const auto& p) { return p.get() == c; });
    if (it != m_owned.end())
        m_owned.erase(it);
}

void Form::controlTabIndexChanged(Control* c, int newIndex)
{
    auto it = std::find(m_tabOrder.begin(), m_tabOrder.end(), c);
    if (it == m_tabOrder.end()) {
        c->m_tabIndex = newIndex;
        return;
    }
    m_tabOrder.erase(it);
    const auto pos = std::min<std::size_t>(static_cast<std::size_t>(newIndex), m_tabOrder.size());
    m_tabOrder.insert(m_tabOrder.begin() + static_cast<std::ptrdiff_t>(pos), c);
    for (std::size_t i = 0; i < m_tabOrder.size(); ++i)
        m_tabOrder[i]->m_tabIndex = static_cast<int>(i);
    applyTabOrder();
}

void Form::applyTabOrder()
{
    QWidget* prev = nullptr;
    for (Control* c : m_tabOrder) {
        QWidget* w = c->focusWidget();
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        w->setFocusPolicy(c->m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        if (prev)
            QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

CommandButton* Form::DefaultButton() const
{
    for (Control* c : m_order)
        if (auto* b = dynamic_cast<CommandButton*>(c))
            if (b->Default() && b->Enabled() && b->widget() && b->widget()->isVisible())
                return b;
    return nullptr;
}

bool Form::LetsGoTo(Control* to, bool takesFocus)
{
    Control* from = controlOfWidget(focusWidget());
    if (!from || from->m_form != this || !to || to->m_form != this || controlInside(to, from))
        return true;
    if (leavesTheForm(to))
        return true;
    if (from->refusesItsValue())
        return false;
    if (takesFocus && to->CausesValidation() && from->Validate && m_validatedFor != from) {
        bool cancel = false;
        from->Validate(cancel);
        if (cancel)
            return false;
        // The focus that follows does not ask again.
        m_validatedFor = from;
        QTimer::singleShot(0, this, [this] { m_validatedFor = nullptr; });
    }
    return true;
}

CommandButton* Form::CancelButton() const
{
    for (Control* c : m_order)
        if (auto* b = dynamic_cast<CommandButton*>(c))
            if (b->Cancel() && b->Enabled() && b->widget() && b->widget()->isVisible())
                return b;
    return nullptr;
}

// ------------------------------------------------------------------ geometry

double Form::NonClientWidth() const
{
    return PixelsToTwips(2 * nonClientOf(m_borderStyle).border);
}

double Form::NonClientHeight() const
{
    const NonClient nc = nonClientOf(m_borderStyle);
    const bool menu = m_menuBar && !m_menuBar->isHidden();
    return PixelsToTwips(nc.caption + 2 * nc.border + (menu ? kMenuBarPixels : 0));
}

double Form::ScaleWidth() const { return std::max(0.0, m_width - NonClientWidth()); }
double Form::ScaleHeight() const { return std::max(0.0, m_height - NonClientHeight()); }
void Form::ScaleWidth(double v) { Width(v + NonClientWidth()); }
void Form::ScaleHeight(double v) { Height(v + NonClientHeight()); }

void Form::layoutMenuBar()
{
    const bool menu = m_menuBar && !m_menuBar->isHidden();
    const int menuPx = menu ? kMenuBarPixels : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), kMenuBarPixels);
    m_client->setGeometry(0, menuPx, width(), std::max(0, height() - menuPx));
    DockStatusBars(*this);
}

void Form::applySize()
{
    const bool menu = m_menuBar && !m_menuBar->isHidden();
    const int w = std::max(0, TwipsToPixels(ScaleWidth()));
    const int h = std::max(0, TwipsToPixels(ScaleHeight())) + (menu ? kMenuBarPixels : 0);
    m_appliedClient = QSize(w, h);
    if (m_borderStyle == vbSizable || m_borderStyle == vbSizableToolWindow) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(w, h);
    } else {
        setFixedSize(w, h);
    }
    layoutMenuBar();
}

void Form::Left(double v)
{
    m_left = v;
    move(TwipsToPixels(v), TwipsToPixels(m_top));
    if (isVisible()) keepOnScreen(false);
}

void Form::Top(double v)
{
    m_top = v;
    move(TwipsToPixels(m_left), TwipsToPixels(v));
    if (isVisible()) keepOnScreen(false);
}

void Form::Width(double v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("Width"), QStringLiteral("Invalid property value"));
    if (v == m_width)
        return;
    m_width = v;
    applySize();
    if (isVisible()) keepOnScreen(false);
    if (m_loaded)
        Control::Raise(Resize);
}

void Form::Height(double v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("Height"), QStringLiteral("Invalid property value"));
    if (v == m_height)
        return;
    m_height = v;
    applySize();
    if (isVisible()) keepOnScreen(false);
    if (m_loaded)
        Control::Raise(Resize);
}

void Form::Move(double left, double top, double width, double height)
{
    m_left = left;
    if (!std::isnan(top))
        m_top = top;
    move(TwipsToPixels(m_left), TwipsToPixels(m_top));
    bool resized = false;
    if (!std::isnan(width) && width != m_width) {
        if (width < 0)
            vb::Raise(380, QStringLiteral("Move"), QStringLiteral("Invalid property value"));
        m_width = width;
        resized = true;
    }
    if (!std::isnan(height) && height != m_height) {
        if (height < 0)
            vb::Raise(380, QStringLiteral("Move"), QStringLiteral("Invalid property value"));
        m_height = height;
        resized = true;
    }
    if (resized) {
        applySize();
        if (m_loaded)
            Control::Raise(Resize);
    }
    if (isVisible()) keepOnScreen(false);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (size() == m_appliedClient) {
        layoutMenuBar();
        return;
    }
    // Sized by the user or the window manager: the twips follow the pixels
    // before anything is laid out again at the new size.
    const bool menu = m_menuBar && !m_menuBar->isHidden();
    m_appliedClient = size();
    m_width = PixelsToTwips(width()) + NonClientWidth();
    m_height = PixelsToTwips(height() - (menu ? kMenuBarPixels : 0)) + NonClientHeight();
    layoutMenuBar();
    if (m_loaded)
        Control::Raise(Resize);
}

void Form::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // The window manager has just put its frame round the window: the frame
    // is known now, and the window is kept on the screen with it.
    if (!m_framed && isVisible() && windowHandle() && !windowHandle()->frameMargins().isNull()) {
        m_framed = true;
        keepOnScreen(true);
    }
    // Hidden, the window is moved only by the window manager letting it go
    // (back out of its frame): the form stays where it stood.
    if (!isVisible())
        return;
    if (TwipsToPixels(m_left) != x())
        m_left = PixelsToTwips(x());
    if (TwipsToPixels(m_top) != y())
        m_top = PixelsToTwips(y());
}

void Form::BorderStyle(int v)
{
    if (v < vbBSNone || v > vbSizableToolWindow)
        vb::Raise(380, QStringLiteral("BorderStyle"), QStringLiteral("Invalid property value"));
    m_borderStyle = v;
    Qt::WindowFlags f = Qt::Window;
    if (v == vbBSNone)
        f |= Qt::FramelessWindowHint;
    else if (v == vbFixedToolWindow || v == vbSizableToolWindow)
        f = Qt::Tool;
    else if (v == vbFixedDialog)
        f = Qt::Dialog;
    const bool shown = isVisible();
    setWindowFlags(f);
    applySize();
    if (shown)
        show();
}

int Form::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return vbMinimized;
    if (s & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void Form::WindowState(int v)
{
    switch (v) {
    case vbNormal: setWindowState(Qt::WindowNoState); break;
    case vbMinimized: setWindowState(Qt::WindowMinimized); break;
    case vbMaximized: setWindowState(Qt::WindowMaximized); break;
    default: vb::Raise(380, QStringLiteral("WindowState"), QStringLiteral("Invalid property value"));
    }
}

void Form::BackColor(long c)
{
    m_backColor = c;
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, ToQColor(c));
    m_client->setPalette(p);
}

void Form::Visible(bool v)
{
    if (v)
        Show();
    else
        Hide();
}

// ----------------------------------------------------------- show and unload

bool Form::doLoad()
{
    if (m_loaded)
        return true;
    m_loaded = true;
    loadedForms().push_back(this);
    Control::Raise(Load);
    return m_loaded;
}

void Form::placeOnFirstShow()
{
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    DockStatusBars(*this);
    QRectF area;
    if (m_startUp == vbStartUpOwner && m_owner)
        area = QRectF(m_owner->Left(), m_owner->Top(), m_owner->Width(), m_owner->Height());
    else if (m_startUp == vbStartUpOwner || m_startUp == vbStartUpScreen) {
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        area = QRectF(PixelsToTwips(s.x()), PixelsToTwips(s.y()), PixelsToTwips(s.width()),
                      PixelsToTwips(s.height()));
    }
    if (!area.isNull()) {
        m_left = std::round(area.x() + (area.width() - m_width) / 2);
        m_top = std::round(area.y() + (area.height() - m_height) / 2);
    }
    move(TwipsToPixels(m_left), TwipsToPixels(m_top));
    keepOnScreen(true);
}

QMargins Form::frameOrGuess() const
{
    // The frame this window has, or had when last framed, or before the
    // window manager has framed it the frame of another window it framed.
    QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (m.isNull())
        m = m_lastFrame;
    if (m.isNull())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull()) {
                m = w->windowHandle()->frameMargins();
                break;
            }
    return m;
}

QRect Form::onScreen(QRect frame) const
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    const QRect avail = screen->availableGeometry();
    if (frame.right() > avail.right())
        frame.moveRight(avail.right());
    if (frame.bottom() > avail.bottom())
        frame.moveBottom(avail.bottom());
    if (frame.left() < avail.left())
        frame.moveLeft(avail.left());
    if (frame.top() < avail.top())
        frame.moveTop(avail.top());
    return frame;
}

void Form::placeAgain()
{
    if (!isWindow() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    // Where it stood (or was put while hidden), its frame on the screen.
    const QMargins m = frameOrGuess();
    const QPoint corner(TwipsToPixels(m_left), TwipsToPixels(m_top));
    const QRect frame = onScreen(QRect(corner, size().grownBy(m)));
    if (frame.left() != corner.x())
        m_left = PixelsToTwips(frame.left());
    if (frame.top() != corner.y())
        m_top = PixelsToTwips(frame.top());
    // Placed by its frame, as on its first showing: the window system is told
    // the place itself, whatever it last told of the window (letting it go,
    // the window manager moved it).
    if (testAttribute(Qt::WA_WState_Created) && windowHandle()) {
        // (The toolkit's position stands by the frame it last knew of.)
        const QPoint strut = geometry().topLeft() - pos();
        setGeometry(QRect(frame.topLeft() + strut, size()));
        windowHandle()->setFramePosition(frame.topLeft());
    } else {
        move(frame.topLeft());
    }
}

void Form::keepOnScreen(bool shrink)
{
    if (!isWindow() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QMargins m = frameOrGuess();
    const int extraW = m.left() + m.right(), extraH = m.top() + m.bottom();
    if (shrink && (m_borderStyle == vbSizable || m_borderStyle == vbSizableToolWindow) &&
        (width() + extraW > avail.width() || height() + extraH > avail.height())) {
        const int w = std::min(width(), avail.width() - extraW), h = std::min(height(), avail.height() - extraH);
        if (w > 0 && h > 0)
            Move(m_left, m_top, PixelsToTwips(w) + NonClientWidth(),
                 PixelsToTwips(h - ((m_menuBar && !m_menuBar->isHidden()) ? kMenuBarPixels : 0)) + NonClientHeight());
    }
    // The frame's top left corner.  Framed, the window's position is its
    // frame's; not yet made, the window is placed by its frame; made but not
    // yet framed, it stands by its client area, which the frame will go
    // round.
    const bool ownFrame = windowHandle() && !windowHandle()->frameMargins().isNull();
    const bool byClient = !ownFrame && testAttribute(Qt::WA_WState_Created);
    const QPoint corner = byClient ? geometry().topLeft() - QPoint(m.left(), m.top()) : pos();
    const QRect frame = onScreen(QRect(corner, QSize(width() + extraW, height() + extraH)));
    if (frame.topLeft() == corner)
        return;
    if (frame.left() != corner.x())
        m_left = PixelsToTwips(frame.left());
    if (frame.top() != corner.y())
        m_top = PixelsToTwips(frame.top());
    if (byClient)
        setGeometry(QRect(frame.topLeft() + QPoint(m.left(), m.top()), size()));
    else
        move(frame.topLeft());
}

void Form::Show(int modal, Form* owner)
{
    if (modal == vbModal) {
        Dialogs::ShowModalForm(*this, owner);
        return;
    }
    if (modal != vbModeless)
        vb::Raise(5, QStringLiteral("Show"), QStringLiteral("Invalid procedure call or argument"));
    if (!doLoad())
        return;
    if (owner)
        m_owner = owner;
    const bool first = !m_shownOnce;
    placeOnFirstShow();
    // Shown again, it stands where it stood, or was put while hidden: on the
    // screen.
    if (!first)
        placeAgain();
    show();
    // The window stands over its owner of this showing, or the window a
    // modal showing was asked over, and over no window of an earlier one (a
    // closed screen's window would keep it unmapped); the window manager is
    // told, so that it keeps the form above that window.
    QWidget* over = m_owner && m_owner->m_loaded ? m_owner : m_shownOver.data();
    if (over && (over == this || !over->isVisible()))
        over = nullptr;
    if (windowHandle())
        windowHandle()->setTransientParent(over ? over->windowHandle() : nullptr);
    windowsystem::StandOver(*this, over);
    activateWindow();
    // Hidden and shown again before the window system took the focus from
    // it, the window still holds the focus for the window system, which
    // then tells of no new activation: its widgets are activated here, or
    // the keys would go nowhere.
    if (windowHandle() && QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
    if (first)
        Control::Raise(Resize);
}

void Form::setVisible(bool visible)
{
    // The window changes hands with the window manager only once the window
    // manager has done with its last change: mapped again before it has let
    // the window go, the window is framed wherever its half-done work leaves
    // it, or never given the keys.
    if (isWindow() && visible != isVisible()) {
        if (visible) {
            windowsystem::AwaitLetGo(*this);
        } else {
            // Its frame, to stand in the same place when shown again.
            if (windowHandle() && !windowHandle()->frameMargins().isNull())
                m_lastFrame = windowHandle()->frameMargins();
            windowsystem::AwaitTaken(*this);
        }
    }
    QWidget::setVisible(visible);
}

void SettleActivation()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return;
    QWidget* holder = windowsystem::KeysHolder();
    QWidget* modal = QApplication::activeModalWidget();
    if (holder && (!modal || modal == holder))
        QApplication::setActiveWindow(holder);
}

void Form::Hide()
{
    hide();
}

void Form::SetFocus()
{
    if (!isVisible() || !isEnabled())
        vb::Raise(5, QStringLiteral("SetFocus"), QStringLiteral("Invalid procedure call or argument"));
    activateWindow();
    // The focus goes to the control that last had it, or the first that can
    // take it; the window holds it only when it has none.
    QWidget* to = m_activeControl ? m_activeControl->focusWidget() : nullptr;
    if (!to || !to->isVisible() || !to->isEnabled() || to->focusPolicy() == Qt::NoFocus)
        to = nullptr;
    for (QWidget* w = nextInFocusChain(); !to && w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            to = w;
    (to ? to : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
}

void Form::ZOrder(int position)
{
    if (position == 0)
        raise();
    else
        lower();
}

bool Form::doUnload(int mode)
{
    if (!m_loaded)
        return true;
    if (m_unloading)
        return false;
    // Owned forms go first.
    const std::vector<Form*> forms = loadedForms();
    for (Form* f : forms)
        if (f->m_owner == this && f->m_loaded && !f->doUnload(vbFormOwner))
            return false;
    int cancel = 0;
    if (QueryUnload)
        QueryUnload(cancel, mode);
    if (cancel)
        return false;
    if (Unload)
        Unload(cancel);
    if (cancel)
        return false;
    m_loaded = false;
    auto& lf = loadedForms();
    lf.erase(std::remove(lf.begin(), lf.end(), this), lf.end());
    m_unloading = true;
    hide();
    m_unloading = false;
    m_activeControl = nullptr;
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (m_unloading || m_destroying || !m_loaded) {
        e->accept();
        return;
    }
    if (doUnload(vbFormControlMenu))
        e->accept();
    else
        e->ignore();
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Activated once hidden (its focus came from the window system after it
    // was hidden), the form hands the activation to the window that holds
    // the keys, or the keys would go nowhere the program shows.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isVisible())
        QTimer::singleShot(0, qApp, [] { SettleActivation(); });
    if (e->type() == QEvent::ActivationChange && m_loaded) {
        if (isActiveWindow())
            Control::Raise(Activate);
        else
            Control::Raise(Deactivate);
    }
}

// ---------------------------------------------------------------- key, mouse

void Form::keyPressEvent(QKeyEvent* e)
{
    // A key the preview saw at a part of the window, left by that part.
    const bool seen = EventBridge::PreviewedBelow(e, this);
    int keyCode = KeyCodeOf(*e);
    const int origCode = keyCode;
    QPointer<Form> alive(this);
    if (keyCode && KeyDown && !seen)
        KeyDown(keyCode, ShiftOf(*e));
    // A key that closed the form, or that a KeyDown handler took, has done
    // its work.
    if (!alive || !m_loaded || (origCode && !keyCode))
        return;
    int keyAscii = KeyAsciiOf(*e);
    if (keyAscii && KeyPress && !seen)
        KeyPress(keyAscii);
    if (!alive || !m_loaded)
        return;
    if (keyAscii == 13)
        if (CommandButton* b = DefaultButton()) {
            if (LetsGoTo(b, true))
                b->Value(true);
            return;
        }
    if (keyAscii == 27)
        if (CommandButton* b = CancelButton()) { b->Value(true); return; }
    QWidget::keyPressEvent(e);
}

void Form::keyReleaseEvent(QKeyEvent* e)
{
    int keyCode = KeyCodeOf(*e);
    if (keyCode && KeyUp && !EventBridge::PreviewedBelow(e, this))
        KeyUp(keyCode, ShiftOf(*e));
    QWidget::keyReleaseEvent(e);
}

namespace {
int vbButton(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? vbLeftButton : b == Qt::RightButton ? vbRightButton
                                             : b == Qt::MiddleButton ? vbMiddleButton : 0;
}
} // namespace

void Form::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = m_client->mapFrom(this, e->position().toPoint());
    if (MouseDown)
        MouseDown(vbButton(e->button()), ShiftFromQt(static_cast<int>(e->modifiers())),
                  PixelsToTwips(p.x()), PixelsToTwips(p.y()));
}

void Form::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = m_client->mapFrom(this, e->position().toPoint());
    if (MouseUp)
        MouseUp(vbButton(e->button()), ShiftFromQt(static_cast<int>(e->modifiers())),
                PixelsToTwips(p.x()), PixelsToTwips(p.y()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Control::Raise(Click);
}

void Form::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Control::Raise(DblClick);
}

// --------------------------------------------------------------------- focus

void Form::onFocusChanged(QWidget* old, QWidget* now)
{
    if (m_destroying)
        return;
    const Qt::FocusReason why = lastFocusOutReason();
    Control* oldC = controlOfWidget(old);
    Control* newC = controlOfWidget(now);
    if (oldC && oldC->m_form != this)
        oldC = nullptr;
    if (newC && newC->m_form != this)
        newC = nullptr;
    static bool restoring = false;
    if (restoring)
        return;
    // The control that refused keeps the focus, and the click that moved
    // it does not act.
    const auto holdFocus = [&](bool giveBack) {
        if (giveBack) {
            restoring = true;
            if (QWidget* w = oldC->focusWidget())
                w->setFocus(Qt::OtherFocusReason);
            restoring = false;
        }
        if (why == Qt::MouseFocusReason)
            EatClickUnderWay();
    };
    if (oldC && oldC->m_refusedLosingFocus) {
        oldC->m_refusedLosingFocus = false;
        holdFocus(oldC != newC);
        return;
    }
    if (oldC == newC)
        return;
    const bool validated = oldC && oldC == m_validatedFor;
    m_validatedFor = nullptr;
    // The form's leaving button drops what the control holds: it is not asked.
    const bool toCancel = leavesTheForm(newC);
    if (oldC && newC && newC->CausesValidation() && oldC->Validate && !validated && !toCancel) {
        bool cancel = false;
        oldC->Validate(cancel);
        if (cancel) {
            holdFocus(true);
            return;
        }
    }
    if (oldC)
        Control::Raise(oldC->LostFocus);
    // A LostFocus that moved the focus on (it disabled the control taking
    // the focus, or set the focus elsewhere) raised that move's events: the
    // control no longer taking the focus gets no GotFocus.
    if (oldC && now && QApplication::focusWidget() != now)
        return;
    if (newC) {
        m_activeControl = newC;
        Control::Raise(newC->GotFocus);
    }
}

// ---------------------------------------------------------------- statements

void Load(Form& form)
{
    form.doLoad();
}

bool Unload(Form& form)
{
    return form.doUnload(vbFormCode);
}

Control* LoadElement(Control* element0, int index)
{
    if (!element0 || element0->Index() < 0 || !element0->Parent())
        vb::Raise(343, QStringLiteral("Load"), QStringLiteral("Object not an array"));
    if (index < 0 || index > 32767)
        vb::Raise(340, QStringLiteral("Load"),
                  QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    Form* form = element0->Parent();
    if (form->findControl(element0->Name(), index))
        vb::Raise(360, QStringLiteral("Load"), QStringLiteral("Object already loaded"));
    std::unique_ptr<Control> c = CreateControl(element0->TypeName());
    if (!c)
        vb::Raise(711, QStringLiteral("Load"), QStringLiteral("Invalid class string"));
    c->m_visible = false;
    c->copyFrom(*element0);
    Control* raw = form->adopt(std::move(c), element0->Name(), element0->Container(), index, false);
    // Its place in the tab order: after the elements of its array.
    int after = -1;
    for (Control* other : form->controlList())
        if (other != raw && other->HasTabIndex() && sameName(other->Name(), raw->Name()))
            after = std::max(after, other->TabIndex());
    if (after >= 0 && raw->HasTabIndex())
        form->controlTabIndexChanged(raw, after + 1);
    raw->Visible(false);
    return raw;
}

void Unload(Control* element)
{
    if (!element || !element->Parent())
        return;
    if (element->Index() < 0 || element->m_designTime)
        vb::Raise(362, QStringLiteral("Unload"),
                  QStringLiteral("Can't unload controls created at design time"));
    element->Parent()->removeControl(element);
}

} // namespace forms
