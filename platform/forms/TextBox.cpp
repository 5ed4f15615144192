/*
 * Presents one text box over two Qt widgets, a QLineEdit or a QPlainTextEdit, with m_multiLine
 * saying which is in place. Setters store their value in a member and pass it to the current
 * widget where it applies, so MultiLine() can build the other widget from the members. In
 * multi-line mode Qt counts a line break as one character and callers count two, so text passes
 * through ToCrLf and FromCrLf and positions through toVb and toQt. Property() reaches the same
 * getters and setters by name.
 */
#include "platform/forms/TextBox.h"

#include "platform/vb/Error.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace forms {

// Expects breaks as single characters: "a\nb", 3 long, becomes "a\r\nb", 4 long.
// QTextCursor::selectedText() marks breaks with U+2029 instead of LF, so that is turned into LF
// first.
QString ToCrLf(const QString& qtText)
{
    QString s = qtText;
    s.replace(QChar(0x2029), u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

QString FromCrLf(const QString& vbText)
{
    QString s = vbText;
    // Pairs go before lone CRs; the other way round each CR LF would become two breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

namespace {
Qt::Alignment qtAlign(int a)
{
    return (a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft)
           | Qt::AlignVCenter;
}
} // namespace

TextBox::TextBox()
{
    auto* e = new QLineEdit;
    e->setFrame(true);
    setWidget(e);
    QObject::connect(e, &QLineEdit::textChanged, [this] { Raise(Change); });
    BackColor(0x80000005);
    ForeColor(0x80000008);
}

// Exactly one of line() and plain() is non-null. The casts are unchecked, so m_multiLine must
// match the kind of widget() whenever these are called.
QLineEdit* TextBox::line() const { return m_multiLine ? nullptr : static_cast<QLineEdit*>(widget()); }
QPlainTextEdit* TextBox::plain() const { return m_multiLine ? static_cast<QPlainTextEdit*>(widget()) : nullptr; }

QString TextBox::qtText() const
{
    return m_multiLine ? plain()->toPlainText() : line()->text();
}

QString TextBox::Text() const
{
    return m_multiLine ? ToCrLf(qtText()) : qtText();
}

void TextBox::Text(const QString& v)
{
    if (m_multiLine) {
        const QString t = FromCrLf(v);
        if (t != plain()->toPlainText())
            plain()->setPlainText(t);
    } else {
        // A single-line box shows a line break as it is; the text keeps it.
        line()->setText(v);
    }
}

// Swaps the widget for one of the other kind and carries the text over, with breaks converted by
// Text() on both sides.
void TextBox::MultiLine(bool v)
{
    if (v == m_multiLine)
        return;
    // Read before m_multiLine flips, as Text() picks the widget by that flag.
    const QString text = Text();
    QWidget* w;
    if (v) {
        auto* p = new QPlainTextEdit;
        p->setReadOnly(m_locked);
        p->setLineWrapMode(m_scrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        QObject::connect(p, &QPlainTextEdit::textChanged, [this] { Raise(Change); });
        w = p;
    } else {
        auto* e = new QLineEdit;
        e->setReadOnly(m_locked);
        e->setAlignment(qtAlign(m_alignment));
        if (m_maxLength > 0)
            e->setMaxLength(m_maxLength);
        QObject::connect(e, &QLineEdit::textChanged, [this] { Raise(Change); });
        w = e;
    }
    // Refilling the new widget is not an edit, so its textChanged must not raise Change.
    w->blockSignals(true);
    // Flag and widget both have to be switched before Text(text), which writes through them.
    m_multiLine = v;
    replaceWidget(w);
    Text(text);
    w->blockSignals(false);
    // Puts the stored scroll bar policies on a new multi-line widget; for a single line it only
    // stores the same value again.
    ScrollBars(m_scrollBars);
}

void TextBox::ScrollBars(int v)
{
    if (v < 0 || v > 3)
        vb::Raise(380, QStringLiteral("ScrollBars"), QStringLiteral("Invalid property value"));
    m_scrollBars = v;
    // The value is a pair of bits: 1 for horizontal, 2 for vertical, so 3 shows both. Lines wrap
    // only when there is no horizontal bar.
    if (auto* p = plain()) {
        p->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        p->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        p->setLineWrapMode(v & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

void TextBox::MaxLength(int v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("MaxLength"), QStringLiteral("Invalid property value"));
    m_maxLength = v;
    // QLineEdit has no "unlimited" setting, so 0 restores its default limit of 32767. A multi-line
    // box only stores the value, and typeCharacter() applies it to typing.
    if (auto* e = line())
        e->setMaxLength(v > 0 ? v : 32767);
}

void TextBox::Locked(bool v)
{
    m_locked = v;
    if (auto* e = line())
        e->setReadOnly(v);
    else
        plain()->setReadOnly(v);
}

void TextBox::PasswordChar(const QString& v)
{
    // Only the first character is kept; an empty string turns masking off.
    m_passwordChar = v.left(1);
    if (auto* e = line())
        e->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::Alignment(int v)
{
    if (v < 0 || v > 2)
        vb::Raise(380, QStringLiteral("Alignment"), QStringLiteral("Invalid property value"));
    m_alignment = v;
    if (auto* e = line())
        e->setAlignment(qtAlign(v));
}

// Adds one for each break before the position: in "ab\ncd" the "c" is at 3 for Qt and at 4 for the
// caller.
int TextBox::toVb(int qtPos) const
{
    if (!m_multiLine)
        return qtPos;
    const QString t = qtText();
    int breaks = 0;
    for (int i = 0; i < qtPos && i < t.size(); ++i)
        if (t.at(i) == u'\n')
            ++breaks;
    return qtPos + breaks;
}

// Walks the text until the caller's count is reached: in "ab\ncd", 4 gives 3. A position between
// CR and LF, here 3, also gives 3, just after the break.
int TextBox::toQt(int vbPos) const
{
    if (!m_multiLine)
        return vbPos;
    const QString t = qtText();
    int vb = 0;
    int i = 0;
    for (; i < t.size() && vb < vbPos; ++i)
        vb += t.at(i) == u'\n' ? 2 : 1;
    return i;
}

int TextBox::SelStart() const
{
    // QLineEdit reports -1 as selectionStart() when nothing is selected, so the cursor position is
    // used then.
    if (auto* e = line())
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return toVb(plain()->textCursor().selectionStart());
}

int TextBox::SelLength() const
{
    if (auto* e = line())
        return e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
    const QTextCursor c = plain()->textCursor();
    // Both ends are converted so that breaks inside count double: in "ab\ncd", Qt positions 1 to 4
    // become 1 to 5, a length of 4.
    return toVb(c.selectionEnd()) - toVb(c.selectionStart());
}

QString TextBox::SelText() const
{
    if (auto* e = line())
        return e->selectedText();
    return ToCrLf(plain()->textCursor().selectedText());
}

// Takes start and length in the caller's counting and forces them into the text. With 5
// characters, start 4 and length 9 select just the last one.
void TextBox::select(int vbStart, int vbLength)
{
    const int len = static_cast<int>(Text().size());
    vbStart = std::clamp(vbStart, 0, len);
    vbLength = std::clamp(vbLength, 0, len - vbStart);
    if (auto* e = line()) {
        if (vbLength == 0) {
            e->deselect();
            e->setCursorPosition(vbStart);
        } else {
            e->setSelection(vbStart, vbLength);
        }
        return;
    }
    QTextCursor c = plain()->textCursor();
    // The first call sets anchor and cursor together; the second moves only the cursor, which
    // leaves the range selected.
    c.setPosition(toQt(vbStart));
    c.setPosition(toQt(vbStart + vbLength), QTextCursor::KeepAnchor);
    plain()->setTextCursor(c);
}

void TextBox::SelStart(int v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("SelStart"), QStringLiteral("Invalid property value"));
    select(v, 0);   // the original: setting SelStart ends the selection
}

void TextBox::SelLength(int v)
{
    if (v < 0)
        vb::Raise(380, QStringLiteral("SelLength"), QStringLiteral("Invalid property value"));
    // Keeps the current start, so callers set SelStart first and SelLength after it; the other
    // order loses the length.
    select(SelStart(), v);
}

void TextBox::SelText(const QString& v)
{
    if (auto* e = line()) {
        e->insert(v);
        return;
    }
    // Replaces the selection, or inserts at the cursor if there is none. textCursor() returns a
    // copy, but its edits go to the shared document.
    plain()->textCursor().insertText(FromCrLf(v));
}

bool TextBox::typeCharacter(int keyAscii)
{
    // Codes below 32, such as Return and Backspace, pass, and so does typing over a selection, as
    // it replaces text. The size is that of Text(), so a break uses up two of MaxLength. A
    // single-line box relies on QLineEdit's own limit.
    if (m_multiLine && m_maxLength > 0 && keyAscii >= 32 && !plain()->textCursor().hasSelection()
        && Text().size() >= m_maxLength)
        return true;   // full: the key is refused
    return false;
}

void TextBox::copyFrom(const Control& src)
{
    const auto& s = static_cast<const TextBox&>(src);
    // The kind of widget is settled first, so the setters below act on the final one.
    MultiLine(s.m_multiLine);
    Control::copyFrom(src);
    ScrollBars(s.m_scrollBars);
    MaxLength(s.m_maxLength);
    Locked(s.m_locked);
    PasswordChar(s.m_passwordChar);
    if (!m_multiLine)
        Alignment(s.m_alignment);
    Text(s.Text());
    // Copied after the text, so filling the copy does not call the source's handler.
    Change = s.Change;
}

vb::Variant TextBox::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"text") return Text();
    if (n == u"multiline") return m_multiLine;
    if (n == u"maxlength") return m_maxLength;
    if (n == u"locked") return m_locked;
    if (n == u"passwordchar") return m_passwordChar;
    if (n == u"alignment") return m_alignment;
    if (n == u"selstart") return SelStart();
    if (n == u"sellength") return SelLength();
    if (n == u"seltext") return SelText();
    return Control::Property(name);
}

// Names match in any case, and values go through the typed setters, so their range checks apply
// here too.
void TextBox::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"text") Text(vb::CStr(value));
    else if (n == u"multiline") MultiLine(vb::CBool(value));
    else if (n == u"maxlength") MaxLength(vb::CLng(value));
    else if (n == u"locked") Locked(vb::CBool(value));
    else if (n == u"passwordchar") PasswordChar(vb::CStr(value));
    else if (n == u"alignment") Alignment(vb::CLng(value));
    else if (n == u"selstart") SelStart(vb::CLng(value));
    else if (n == u"sellength") SelLength(vb::CLng(value));
    else if (n == u"seltext") SelText(vb::CStr(value));
    else Control::Property(name, value);
}

} // namespace forms
