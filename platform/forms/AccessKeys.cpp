/*
 * Registers Alt shortcuts for the characters that captions mark and turns each press into a focus
 * move or a timed button press. The caption is parsed first, then an AccessKeyGrab, a child object
 * and event filter of the widget, grabs the keys and passes presses to its action. For a button
 * the action starts a KeyPressUnderWay, which holds the button down and clicks it when its timer
 * ends. For a frame the action only moves the focus. The caption must already be set on the
 * widget, because the keys are read back from it.
 */
#include "platform/forms/AccessKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>

namespace forms {

// Steps over each "&" together with the character after it, so the second half of "&&" never
// starts a new mark. "&Save && E&xit" gives "SX". The loop stops one short of the end, so a
// trailing "&" marks nothing.
QString MarkedCharacters(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        const QChar next = caption.at(i + 1);
        ++i;   // the marked character, or the second "&" of a plain one
        if (next != u'&' && next.isPrint())
            out += next.toUpper();
    }
    return out;
}

// Keeps ASCII only, because AccessKeyGrab::Keys casts the character code straight to Qt::Key, and
// the two agree for upper-case ASCII letters and digits.
QString AccessKeysOf(const QString& caption)
{
    QString keys;
    for (const QChar c : MarkedCharacters(caption))
        if (c.isLetterOrNumber() && c.unicode() < 0x80 && !keys.contains(c))
            keys += c;
    return keys;
}

AccessKeyGrab::AccessKeyGrab(QWidget& widget, Action act) : QObject(&widget), m_widget(widget), m_act(std::move(act))
{
    widget.installEventFilter(this);
}

// The widget's own end takes its shortcuts with it.
AccessKeyGrab::~AccessKeyGrab() = default;

AccessKeyGrab* AccessKeyGrab::Of(QWidget& widget)
{
    // The grab is found among the widget's direct children, where its constructor puts it by
    // passing the widget as parent.
    for (QObject* child : widget.children())
        if (auto* grab = dynamic_cast<AccessKeyGrab*>(child))
            return grab;
    return nullptr;
}

void AccessKeyGrab::release()
{
    for (const auto& [id, key] : m_ids)
        m_widget.releaseShortcut(id);
    m_ids.clear();
}

void AccessKeyGrab::Keys(const QString& keys)
{
    if (keys == m_keys)
        return;
    // The old ids must go back before m_ids is refilled, or their shortcuts would stay registered
    // with nothing left to release them.
    release();
    m_keys = keys;
    for (const QChar key : keys) {
        const QKeySequence seq(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode())));
        m_ids.emplace_back(m_widget.grabShortcut(seq, Qt::WindowShortcut), key);
    }
}

void AccessKeyGrab::KeysBeyondTheFirst(const QString& caption)
{
    const QString marked = MarkedCharacters(caption);
    QString keys = AccessKeysOf(caption);
    // The keys hold no duplicates, so this takes out the first marked character wherever it
    // recurs: "&A&B&A" is marked "ABA", has the keys "AB" and leaves "B".
    if (!marked.isEmpty())
        keys.remove(marked.at(0));
    Keys(keys);
}

bool AccessKeyGrab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_widget || event->type() != QEvent::Shortcut)
        return false;
    auto* e = static_cast<QShortcutEvent*>(event);
    QChar key;
    for (const auto& [id, k] : m_ids)
        if (id == e->shortcutId())
            key = k;
    // The widget's own first key has an id that is not in m_ids, so its character is read from the
    // key sequence instead.
    if (key.isNull() && m_takeAll && !e->key().isEmpty())
        key = QChar(char16_t(e->key()[0].key())).toUpper();
    // A shortcut that is not ours goes on to the widget's normal handling.
    if (key.isNull())
        return false;
    if (m_act)
        m_act(key, e->isAmbiguous());
    return true;
}

namespace {
AccessKeyGrab& grabOf(QWidget& w, AccessKeyGrab::Action act)
{
    // A second call for the same widget keeps the first grab and drops the new action, so repeated
    // caption changes do not stack event filters.
    if (AccessKeyGrab* g = AccessKeyGrab::Of(w))
        return *g;
    return *new AccessKeyGrab(w, std::move(act));
}
} // namespace

namespace {
// An access key's press of a button: the button shows down for a moment and
// is then clicked, once, whatever else presses it meanwhile (Enter, Space,
// the mouse, the key again): those presses are this one.  A button taken off
// the screen meanwhile (its form closed) is not clicked.
class KeyPressUnderWay final : public QObject {
public:
    explicit KeyPressUnderWay(QAbstractButton& button) : QObject(&button), m_button(button)
    {
        button.installEventFilter(this);
        button.setDown(true);
        // With this object as the timer's context, a button destroyed within the 100 ms takes the
        // pending finish() with it.
        QTimer::singleShot(100, this, [this] { finish(); });
    }
    bool underWay() const { return !m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_done || watched != &m_button)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        default:
            return false;
        }
    }

private:
    void finish()
    {
        // The press is marked done and its filter removed before the click, so that code run by
        // the click can start a new press. The click comes last because it may run anything, even
        // code that destroys the button and this object with it.
        m_done = true;
        m_button.removeEventFilter(this);
        m_button.setDown(false);
        deleteLater();
        if (m_button.isVisible() && m_button.isEnabled())
            m_button.click();
    }
    QAbstractButton& m_button;
    bool m_done = false;
};
} // namespace

bool KeyPressUnderWayOn(const QAbstractButton& button)
{
    // A finished press stays a child until deleteLater takes effect, hence the underWay() test
    // besides the type.
    for (QObject* child : button.children())
        if (auto* press = dynamic_cast<KeyPressUnderWay*>(child); press && press->underWay())
            return true;
    return false;
}

void ButtonAccessKeys(QAbstractButton& button)
{
    // Every key of the caption, its first too, presses the button the same way.
    AccessKeyGrab& grab = grabOf(button, [&button](QChar, bool ambiguous) {
        if (button.focusPolicy() != Qt::NoFocus)
            button.setFocus(Qt::ShortcutFocusReason);
        // An ambiguous key moves the focus but presses nothing.
        if (!ambiguous && button.isEnabled() && !KeyPressUnderWayOn(button))
            new KeyPressUnderWay(button);
    });
    grab.TakeEveryShortcut(true);
    grab.KeysBeyondTheFirst(button.text());
}

void FrameAccessKeys(QGroupBox& frame)
{
    grabOf(frame, [&frame](QChar, bool) {
        if (QWidget* w = FirstFocusableInside(frame))
            w->setFocus(Qt::ShortcutFocusReason);
    }).KeysBeyondTheFirst(frame.title());
}

QWidget* FirstFocusableInside(QWidget& w)
{
    // The focus chain is a ring, so coming back to w means that nothing inside qualifies. Widgets
    // that take the focus by click alone are passed over.
    for (QWidget* next = w.nextInFocusChain(); next && next != &w; next = next->nextInFocusChain())
        if (w.isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    return nullptr;
}

} // namespace forms
