#include "platform/forms/DTPicker.h"

#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TypedDate.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>

namespace forms {

namespace {

// Whether the focus goes to the form's leaving button (its cancel button, or
// the one it marks), which abandons rather than goes on with what the box holds.
bool AbandonsTyping(QWidget* to)
{
    for (QWidget* w = to; w; w = w->parentWidget()) {
        const QVariant v = w->property("xavControl");
        if (!v.isValid())
            continue;
        const auto* button = dynamic_cast<const CommandButton*>(static_cast<const Control*>(v.value<void*>()));
        return button && button->Leaves();
    }
    return false;
}

// The picker's box.  A date is typed as a whole, the way people write dates
// ("30/09/2025", "30/9/2025", "1/9/25", "30-09-2025", "30092025"): the first
// character typed replaces the date shown, the box shows the text as typed,
// and leaving the box (Tab, Enter, a click elsewhere, an arrow key, the
// drop-down) reads it with the runtime's date reading, day first.  A text
// that is no date, or a date outside the picker's range, is refused: a beep,
// the text stays as typed and the focus stays in the box (a cancel button
// clicked drops it instead).  The arrow keys, the up-down buttons and the
// calendar work on the date's parts as before; a click on a part selects it.
class DateEdit final : public QDateTimeEdit {
public:
    explicit DateEdit(QWidget* parent) : QDateTimeEdit(parent) { lineEdit()->installEventFilter(this); }

    bool typing() const { return m_typing; }

    // Whether what is typed leaves the box empty (nothing but spaces).
    bool typedEmpty() const { return m_typing && m_typed.trimmed().isEmpty(); }

    // Told when the user emptied a box that may hold no date (the picker
    // with its check box) and left it: the picker then holds none.  Without
    // it an emptied box is refused as a date that cannot be.
    std::function<void()> onEmptied;

    // The date the typed text reads as; false when it reads as none the
    // picker can hold.
    bool typedDate(QDateTime& out) const
    {
        vb::Date d;
        bool timeTyped = false;
        if (!ReadTypedDate(m_typed, d, &timeTyped))
            return false;
        QDateTime when = vb::ToQDateTime(d);
        if (!timeTyped)
            when.setTime(dateTime().time());   // no time typed: the one held stays
        if (when.date() < minimumDate() || when.date() > maximumDate())
            return false;
        out = when;
        return true;
    }

    // The text of the date typed, or the text typed when it is no date.
    QString typedText() const
    {
        QDateTime when;
        return typedDate(when) ? textFromDateTime(when) : m_typed;
    }

    // Code has set the date: what was typed goes and the box shows the date.
    void dropTyping()
    {
        if (!m_typing)
            return;
        m_typing = false;
        m_replace = false;
        setDateTime(dateTime());   // shows the date held again
    }

    // Told when the focus left the box while it refused what was typed.
    std::function<void()> onRefusedLeaving;

    // Takes what was typed as the date, or refuses it as leaving the box
    // would: false when refused.
    bool letGo()
    {
        if (finishTyping())
            return true;
        refuse();
        return false;
    }

protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        // While a date is typed the box's text is the typed text, not the
        // date's parts.
        return m_typing ? QValidator::Intermediate : QDateTimeEdit::validate(input, pos);
    }

    void fixup(QString& input) const override
    {
        if (!m_typing)
            QDateTimeEdit::fixup(input);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!takesTyping())
            return QDateTimeEdit::keyPressEvent(e);
        const QString text = e->text();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && text.size() == 1 && text.at(0).isPrint()) {
            if (!m_typing || m_replace)
                startTyping(QString());
            m_typed += text;
            showTyped(false);
            return;
        }
        switch (e->key()) {
        case Qt::Key_Backspace:
            if (!m_typing)
                startTyping(lineEdit()->text());
            m_replace = false;
            m_typed.chop(1);
            showTyped(false);
            return;
        case Qt::Key_Delete:
            startTyping(QString());
            showTyped(false);
            return;
        case Qt::Key_Escape:
            dropTyping();
            return QDateTimeEdit::keyPressEvent(e);
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            // A key held for the next character leaves the typing going.
            if (m_typing)
                return;
            return QDateTimeEdit::keyPressEvent(e);
        default:
            if (!finishTyping()) {
                refuse();
                return;
            }
            return QDateTimeEdit::keyPressEvent(e);
        }
    }

    bool focusNextPrevChild(bool next) override
    {
        if (!m_typing)
            return QDateTimeEdit::focusNextPrevChild(next);
        if (!finishTyping()) {
            refuse();
            return true;
        }
        // A whole date was typed: Tab goes on to the next control.
        return QWidget::focusNextPrevChild(next);
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QDateTimeEdit::focusInEvent(e);
        if (m_typing)
            showTyped(m_replace);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        const bool leaving = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
        bool refused = leaving && !finishTyping();
        if (refused && AbandonsTyping(QApplication::focusWidget())) {
            // Abandon is not held up by a date that cannot be: it goes, and
            // the box shows the date it holds.
            dropTyping();
            refused = false;
        }
        QDateTimeEdit::focusOutEvent(e);
        if (!m_typing)
            return;
        showTyped(m_replace);
        if (!refused)
            return;   // the window went to the back: the typing goes on when it comes back
        // The form takes the focus back at once (and the click that took
        // it goes no further); for a window with no form, a moment later.
        if (onRefusedLeaving)
            onRefusedLeaving();
        refuse();
        QTimer::singleShot(0, this, [this] {
            if (m_typing && isVisible() && isEnabled())
                setFocus(Qt::OtherFocusReason);
        });
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // The drop-down and the up-down buttons work on the date typed.
        if (!finishTyping()) {
            refuse();
            return;
        }
        QDateTimeEdit::mousePressEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override
    {
        if (!finishTyping()) {
            refuse();
            return;
        }
        QDateTimeEdit::wheelEvent(e);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == lineEdit()) {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
                if (!finishTyping()) {
                    refuse();
                    return true;
                }
            } else if (e->type() == QEvent::MouseButtonRelease) {
                // A click on a part of the date selects that part, once the
                // box has put its cursor there.
                QTimer::singleShot(0, this, [this] {
                    if (hasFocus() && !m_typing && !lineEdit()->hasSelectedText() && currentSection() != NoSection)
                        setSelectedSection(currentSection());
                });
            }
        }
        return QDateTimeEdit::eventFilter(watched, e);
    }

private:
    // Whether the box shows a date that can be typed.
    bool takesTyping() const
    {
        return isEnabled() && !isReadOnly() && (displayedSections() & DateSections_Mask);
    }

    void startTyping(const QString& text)
    {
        m_typing = true;
        m_replace = false;
        m_typed = text;
    }

    // Shows the typed text, whole and selected when the next key replaces it.
    void showTyped(bool selected)
    {
        QLineEdit* le = lineEdit();
        const QSignalBlocker quiet(le);
        le->setText(m_typed);
        if (selected)
            le->selectAll();
        else
            le->setCursorPosition(static_cast<int>(m_typed.size()));
    }

    // Ends the typing: true when the typed text became the date (or nothing
    // was typed, or the box that may be empty was emptied), false when it is
    // refused.
    bool finishTyping()
    {
        if (!m_typing)
            return true;
        if (m_typed.trimmed().isEmpty()) {
            if (!onEmptied)
                return false;   // a box that must hold a date
            dropTyping();
            onEmptied();
            return true;
        }
        QDateTime when;
        if (!typedDate(when))
            return false;
        m_typing = false;
        m_replace = false;
        setDateTime(when);
        return true;
    }

    // The typed text stays, selected, for the user to put right.
    void refuse()
    {
        m_replace = true;
        showTyped(true);
        Beep();
    }

public:
    // A custom format of literal text alone (" " hides the date): the box
    // shows that text, which the box's own formats cannot (they need a part
    // of a date).  A null text: the date by the display format.
    void showLiteral(const QString& text)
    {
        m_literal = text;
        lineEdit()->setText(textFromDateTime(dateTime()));
    }

protected:
    QString textFromDateTime(const QDateTime& when) const override
    {
        return m_literal.isNull() ? QDateTimeEdit::textFromDateTime(when) : m_literal;
    }

private:
    QString m_typed;
    QString m_literal;
    bool m_typing = false;
    bool m_replace = false;   // the next character typed starts the text again
};

DateEdit* dateEdit(QDateTimeEdit* e) { return static_cast<DateEdit*>(e); }

} // namespace

QString QtDateFormat(const QString& f)
{
    QString out;
    bool hasAmPm = f.contains(u't');
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f.at(i + n) == c)
            ++n;
        return n;
    };
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            out += u'\'' + literal + u'\'';
            literal.clear();
        }
    };
    while (i < f.size()) {
        const QChar c = f.at(i);
        if (c == u'\'') {
            const int end = static_cast<int>(f.indexOf(u'\'', i + 1));
            literal += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? static_cast<int>(f.size()) : end + 1;
            continue;
        }
        const int n = run(c);
        QString token;
        switch (c.unicode()) {
        case 'd': token = QString(std::min(n, 4), u'd'); break;
        case 'M': token = QString(std::min(n, 4), u'M'); break;
        case 'y': token = n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h': token = QString(std::min(n, 2), u'h'); break;
        case 'H': token = QString(std::min(n, 2), u'H'); break;
        case 'm': token = QString(std::min(n, 2), u'm'); break;
        case 's': token = QString(std::min(n, 2), u's'); break;
        case 't': token = QStringLiteral("AP"); break;
        default: break;
        }
        if (token.isEmpty()) {
            // Any other letter is shown as itself.
            if (c.isLetter())
                literal += QString(n, c);
            else {
                flush();
                out += QString(n, c);
            }
        } else {
            flush();
            out += token;
        }
        i += n;
    }
    flush();
    Q_UNUSED(hasAmPm);
    return out;
}

DTPicker::DTPicker()
{
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    m_check = new QCheckBox(w);
    m_check->setChecked(true);
    m_check->hide();
    m_edit = new DateEdit(w);
    dateEdit(m_edit)->onRefusedLeaving = [this] { refusedLosingFocus(); };
    m_edit->setCalendarPopup(true);
    // The picker holds wall-clock dates: no hour is skipped or doubled by a
    // clock change, whatever the machine's time zone.
    m_edit->setTimeSpec(Qt::UTC);
    m_edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
    m_edit->setMinimumDate(QDate(1601, 1, 1));
    lay->addWidget(m_check);
    lay->addWidget(m_edit, 1);
    w->setFocusProxy(m_edit);
    setWidget(w);
    applyFormat();
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, [this] {
        if (!m_inCode)
            Raise(Change);
    });
    QObject::connect(m_check, &QCheckBox::toggled, [this](bool on) {
        m_edit->setEnabled(on && Enabled());
        if (!m_inCode) {
            Raise(Click);
            Raise(Change);
        }
    });
}

QWidget* DTPicker::focusWidget() const { return m_edit; }

bool DTPicker::refusesItsValue() { return !dateEdit(m_edit)->letGo(); }

vb::Variant DTPicker::Value() const
{
    if (m_checkBox && !m_check->isChecked())
        return vb::Variant::Null();
    // A date typed but not yet left (a default button pressed with Enter, an
    // access key) is the picker's date; an emptied box that may be empty
    // holds none.
    if (m_checkBox && dateEdit(m_edit)->typedEmpty())
        return vb::Variant::Null();
    QDateTime typed;
    if (dateEdit(m_edit)->typing() && dateEdit(m_edit)->typedDate(typed))
        return vb::Variant(vb::FromQDateTime(typed));
    return vb::Variant(vb::FromQDateTime(m_edit->dateTime()));
}

void DTPicker::Value(const vb::Variant& v)
{
    if (v.IsNull()) {
        if (!m_checkBox)
            vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
        dateEdit(m_edit)->dropTyping();
        if (m_check->isChecked()) {
            m_inCode = true;
            m_check->setChecked(false);
            m_inCode = false;
            Raise(Change);
        }
        return;
    }
    const vb::Date d = vb::CDate(v);
    const QDateTime qd = vb::ToQDateTime(d);
    dateEdit(m_edit)->dropTyping();
    if (qd.date() < m_edit->minimumDate() || qd.date() > m_edit->maximumDate())
        vb::Raise(380, QStringLiteral("Value"), QStringLiteral("Invalid property value"));
    const bool changed = qd != m_edit->dateTime() || (m_checkBox && !m_check->isChecked());
    m_inCode = true;
    m_edit->setDateTime(qd);
    m_check->setChecked(true);
    m_inCode = false;
    if (changed)
        Raise(Change);
}

void DTPicker::CheckBox(bool v)
{
    m_checkBox = v;
    m_check->setVisible(v);
    if (v) {
        dateEdit(m_edit)->onEmptied = [this] {
            if (!m_check->isChecked())
                return;
            m_inCode = true;
            m_check->setChecked(false);
            m_inCode = false;
            Raise(Change);
        };
    } else {
        dateEdit(m_edit)->onEmptied = nullptr;
        m_inCode = true;
        m_check->setChecked(true);
        m_inCode = false;
    }
}

void DTPicker::applyFormat()
{
    dateEdit(m_edit)->dropTyping();
    QString f;
    switch (m_format) {
    case dtpLongDate: f = QStringLiteral("dd MMMM yyyy"); break;
    case dtpTime: f = QStringLiteral("HH:mm:ss"); break;
    case dtpCustom: f = m_customFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QtDateFormat(m_customFormat); break;
    default: f = QStringLiteral("dd/MM/yyyy"); break;
    }
    // A format that shows no part of a date writes the same for any two.
    const QDateTime one(QDate(2001, 2, 3), QTime(4, 5, 6)), other(QDate(2012, 11, 22), QTime(13, 14, 15));
    const bool literal = QLocale::c().toString(one, f) == QLocale::c().toString(other, f);
    if (!literal)
        m_edit->setDisplayFormat(f);
    dateEdit(m_edit)->showLiteral(literal ? QLocale::c().toString(one, f) : QString());
}

void DTPicker::Format(int v)
{
    if (v < 0 || v > 3)
        vb::Raise(380, QStringLiteral("Format"), QStringLiteral("Invalid property value"));
    m_format = v;
    applyFormat();
}

void DTPicker::CustomFormat(const QString& v)
{
    m_customFormat = v;
    applyFormat();
}

QString DTPicker::Text() const
{
    return dateEdit(m_edit)->typing() ? dateEdit(m_edit)->typedText() : m_edit->text();
}

vb::Date DTPicker::MinDate() const { return vb::FromQDate(m_edit->minimumDate()); }
void DTPicker::MinDate(vb::Date d) { m_edit->setMinimumDate(vb::ToQDate(d)); }
vb::Date DTPicker::MaxDate() const { return vb::FromQDate(m_edit->maximumDate()); }
void DTPicker::MaxDate(vb::Date d) { m_edit->setMaximumDate(vb::ToQDate(d)); }

void DTPicker::UpDown(bool v)
{
    m_upDown = v;
    m_edit->setCalendarPopup(!v);
}

void DTPicker::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const DTPicker&>(src);
    CheckBox(s.m_checkBox);
    m_customFormat = s.m_customFormat;
    Format(s.m_format);
    UpDown(s.m_upDown);
    m_edit->setDateRange(s.m_edit->minimumDate(), s.m_edit->maximumDate());
    m_inCode = true;
    m_edit->setDateTime(s.m_edit->dateTime());
    m_check->setChecked(s.m_check->isChecked());
    m_inCode = false;
    Change = s.Change;
}

vb::Variant DTPicker::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"value") return Value();
    if (n == u"text") return Text();
    if (n == u"customformat") return m_customFormat;
    if (n == u"format") return m_format;
    if (n == u"checkbox") return m_checkBox;
    return Control::Property(name);
}

void DTPicker::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"value") Value(value);
    else if (n == u"customformat") CustomFormat(vb::CStr(value));
    else if (n == u"format") Format(vb::CLng(value));
    else if (n == u"checkbox") CheckBox(vb::CBool(value));
    else Control::Property(name, value);
}

} // namespace forms
