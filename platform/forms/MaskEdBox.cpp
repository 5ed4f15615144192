/*
 * Runs a line edit under an input mask. Mask parses its text into m_slots, one slot for one shown
 * character, so a cursor position is also a slot index. Typing, deleting and setting Text change
 * slot values and then call show, which rebuilds the edit's text from the slots and raises Change
 * if it differs. With an empty mask the slots are out of use and the edit is a plain text box
 * limited by MaxLength.
 */
#include "platform/forms/MaskEdBox.h"

#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace forms {

namespace {
class MaskLine : public QLineEdit {
public:
    explicit MaskLine(MaskEdBox& box) : m_box(box) {}
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_box.Mask().isEmpty()) {
            // Delete must not reach QLineEdit, which would remove the character and shift the rest
            // to the left, out of step with the slots. Here the place is blanked and its
            // neighbours stay.
            if (e->key() == Qt::Key_Delete) {
                if (!m_box.clearSelection())
                    m_box.deleteAt(cursorPosition());
                return;
            }
            if (!e->text().isEmpty() && e->text().at(0).isPrint())
                return;   // typed characters are placed by the mask
        }
        QLineEdit::keyPressEvent(e);
    }
private:
    MaskEdBox& m_box;
};

// Does not return, so the callers need no else after a failed check.
[[noreturn]] void invalid(const char* prop)
{
    vb::Raise(380, QString::fromLatin1(prop), QStringLiteral("Invalid property value"));
}

// Placeholders that may hold a space as a real value, which is different from being unfilled.
bool optionalSlot(QChar m) { return m == u'9' || m == u'a' || m == u'C'; }
} // namespace

MaskEdBox::MaskEdBox()
{
    auto* e = new MaskLine(*this);
    e->setMaxLength(m_maxLength);
    setWidget(e);
    // Serves edits made by the line edit itself; show blocks this signal and raises Change on its
    // own.
    QObject::connect(e, &QLineEdit::textChanged, [this] { Raise(Change); });
    BackColor(0x80000005);
    ForeColor(0x80000008);
}

QLineEdit* MaskEdBox::edit() const { return static_cast<QLineEdit*>(widget()); }

// Replaces the slots, so what was typed under the former mask is dropped. The mask "(##) >A" gives
// six slots: "(", "#", "#", ")", a space and "A"; the ">" takes no place and sets upper case for
// the placeholders after it until a "<".
void MaskEdBox::Mask(const QString& v)
{
    m_mask = v;
    m_slots.clear();
    int caseRule = 0;
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c == u'>') { caseRule = 1; continue; }
        if (c == u'<') { caseRule = -1; continue; }
        // The character after a backslash becomes a literal, so "\#" shows "#". A backslash at the
        // very end has nothing to escape and is a literal itself.
        if (c == u'\\' && i + 1 < v.size()) {
            m_slots.push_back({QChar(), v.at(++i), 0, QChar()});
            continue;
        }
        if (QStringLiteral("#9?Aa&C").contains(c))
            m_slots.push_back({c, QChar(), caseRule, QChar()});
        else
            m_slots.push_back({QChar(), c, 0, QChar()});
    }
    // MaxLength is for unmasked text; applied here it could cut the mask's display.
    edit()->setMaxLength(m_mask.isEmpty() ? m_maxLength : 32767);
    show(0);
}

void MaskEdBox::PromptChar(const QString& v)
{
    // Other methods read m_prompt.at(0), so it must be exactly one character.
    if (v.size() != 1)
        invalid("PromptChar");
    m_prompt = v;
    show(edit()->cursorPosition());
}

void MaskEdBox::MaxLength(int v)
{
    if (v < 1 || v > 64)
        invalid("MaxLength");
    // Under a mask the value is just stored; Mask applies it once the mask is emptied.
    m_maxLength = v;
    if (m_mask.isEmpty())
        edit()->setMaxLength(v);
}

// A literal's mask is null and falls to the default, so no key is accepted into it.
bool MaskEdBox::accepts(const Slot& s, QChar c) const
{
    switch (s.mask.unicode()) {
    case '#': return c.isDigit();
    case '9': return c.isDigit() || c == u' ';
    case '?': return c.isLetter();
    case 'A': return c.isLetterOrNumber();
    case 'a': return c.isLetterOrNumber() || c == u' ';
    case '&': return c.isPrint();
    case 'C': return c.isPrint();
    default: return false;
    }
}

QString MaskEdBox::Text() const
{
    if (m_mask.isEmpty())
        return edit()->text();
    QString out;
    // A literal gives itself, a filled place its value, an unfilled one the prompt. One character
    // for each slot keeps text and slots in step.
    for (const Slot& s : m_slots)
        out += s.mask.isNull() ? s.literal : s.value.isNull() ? m_prompt.at(0) : s.value;
    return out;
}

void MaskEdBox::Text(const QString& v)
{
    if (m_mask.isEmpty()) {
        edit()->setText(v.left(m_maxLength));
        return;
    }
    if (v.size() > static_cast<int>(m_slots.size()))
        invalid("Text");
    // Works on a copy, so a text refused halfway leaves the box unchanged.
    std::vector<Slot> next = m_slots;
    for (std::size_t i = 0; i < next.size(); ++i) {
        Slot& s = next[i];
        // Missing characters count as prompts, and literals must match. For "##-##" the text "12-"
        // is taken, but "12" raises 380 at the place of the "-".
        const QChar c = i < static_cast<std::size_t>(v.size()) ? v.at(static_cast<int>(i)) : m_prompt.at(0);
        if (s.mask.isNull()) {
            if (c != s.literal)
                invalid("Text");
            continue;
        }
        if (c == m_prompt.at(0) || (c == u' ' && optionalSlot(s.mask))) {
            // A prompt character empties the place, while a space in an optional place is kept as
            // its value.
            s.value = c == u' ' ? c : QChar();
        } else if (accepts(s, c)) {
            s.value = s.caseRule > 0 ? c.toUpper() : s.caseRule < 0 ? c.toLower() : c;
        } else {
            invalid("Text");
        }
    }
    m_slots = next;
    show(0);
}

// Only what fills the placeholders, without literals or prompts: "(12) A" gives "12A".
QString MaskEdBox::ClipText() const
{
    if (m_mask.isEmpty())
        return edit()->text();
    QString out;
    for (const Slot& s : m_slots)
        if (!s.mask.isNull() && !s.value.isNull())
            out += s.value;
    return out;
}

QString MaskEdBox::FormattedText() const
{
    // A format works on the bare entry; without one the shown text is used, with unfilled places
    // as spaces and not as prompts.
    if (!m_format.isEmpty())
        return vb::Format(vb::Variant(m_mask.isEmpty() ? Text() : ClipText()), m_format);
    QString t = Text();
    if (!m_mask.isEmpty())
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (!m_slots[i].mask.isNull() && m_slots[i].value.isNull())
                t[static_cast<int>(i)] = u' ';
    return t;
}

void MaskEdBox::show(int cursor)
{
    // setText would raise Change through textChanged. It is blocked here and Change is raised once
    // at the end, when the cursor is in place and if the text differs.
    const QSignalBlocker block(edit());
    const QString old = edit()->text();
    edit()->setText(Text());
    edit()->setCursorPosition(cursor);
    if (old != edit()->text())
        Raise(Change);
}

int MaskEdBox::SelStart() const { return edit()->cursorPosition(); }
void MaskEdBox::SelStart(int v) { edit()->setCursorPosition(std::max(0, v)); }

// Blanks the selected slots but does not redraw, so the edit keeps its old text and selection
// until show runs; typeCharacter relies on this to undo. start is left alone when nothing is
// selected. Literals in the range are unaffected, as their value is not used.
bool MaskEdBox::emptySelection(int& start)
{
    QLineEdit* e = edit();
    if (!e->hasSelectedText())
        return false;
    start = e->selectionStart();
    const int end = std::min(e->selectionEnd(), static_cast<int>(m_slots.size()));
    for (int i = start; i < end; ++i)
        m_slots[static_cast<std::size_t>(i)].value = QChar();
    return true;
}

bool MaskEdBox::clearSelection()
{
    int start = 0;
    if (!emptySelection(start))
        return false;
    show(start);
    return true;
}

// Returns true when the key has been dealt with, even if refused, and false when there is no mask
// and normal editing applies.
bool MaskEdBox::typeCharacter(int keyAscii)
{
    if (m_mask.isEmpty())
        return false;
    // Control characters other than backspace (8) are swallowed without a ValidationError.
    if (keyAscii < 32 && keyAscii != 8)
        return true;
    // A key typed over a selection replaces it: the selected places are
    // emptied and the key goes to the first of them; a key the mask refuses
    // leaves the box and its selection as they were.
    int pos = edit()->cursorPosition();
    const std::vector<Slot> before = m_slots;
    const bool replacing = emptySelection(pos);
    if (replacing && keyAscii == 8) {
        show(pos);
        return true;
    }
    const int n = static_cast<int>(m_slots.size());
    if (keyAscii == 8) {
        // Backspace skips literals to the nearest placeholder on the left. In "12-3_" with the
        // cursor at 3, it passes the "-", blanks the "2" and leaves the cursor at 1.
        for (int i = std::min(pos, n) - 1; i >= 0; --i)
            if (!m_slots[static_cast<std::size_t>(i)].mask.isNull()) {
                m_slots[static_cast<std::size_t>(i)].value = QChar();
                show(i);
                break;
            }
        return true;
    }
    const QChar c(keyAscii);
    // A typed literal moves past it; otherwise the next placeholder takes the key.
    while (pos < n && m_slots[static_cast<std::size_t>(pos)].mask.isNull()) {
        if (m_slots[static_cast<std::size_t>(pos)].literal == c) {
            show(pos + 1);
            return true;
        }
        ++pos;
    }
    if (pos >= n || !accepts(m_slots[static_cast<std::size_t>(pos)], c)) {
        // Nothing has been redrawn yet, so putting the slots back is enough to keep the text and
        // the selection.
        if (replacing)
            m_slots = before;
        Raise(ValidationError);
        return true;
    }
    Slot& s = m_slots[static_cast<std::size_t>(pos)];
    s.value = s.caseRule > 0 ? c.toUpper() : s.caseRule < 0 ? c.toLower() : c;
    ++pos;
    // Moves past following literals, so after the second digit of "##-##" the cursor is at 3,
    // behind the "-".
    while (pos < n && m_slots[static_cast<std::size_t>(pos)].mask.isNull())
        ++pos;
    show(pos);
    return true;
}

// Does nothing on a literal or outside the slots; the cursor stays at pos.
void MaskEdBox::deleteAt(int pos)
{
    if (pos >= 0 && pos < static_cast<int>(m_slots.size()) && !m_slots[static_cast<std::size_t>(pos)].mask.isNull()) {
        m_slots[static_cast<std::size_t>(pos)].value = QChar();
        show(pos);
    }
}

void MaskEdBox::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const MaskEdBox&>(src);
    m_prompt = s.m_prompt;
    m_format = s.m_format;
    m_maxLength = s.m_maxLength;
    // Comes after the prompt and the maximum length because it uses both, and before the handlers
    // so that this rebuild does not reach the copied Change. The new slots are blank; the entry in
    // src is not taken over here.
    Mask(s.m_mask);
    Change = s.Change;
    ValidationError = s.ValidationError;
}

vb::Variant MaskEdBox::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"text") return Text();
    if (n == u"mask") return m_mask;
    if (n == u"cliptext") return ClipText();
    if (n == u"formattedtext") return FormattedText();
    if (n == u"promptchar") return m_prompt;
    return Control::Property(name);
}

void MaskEdBox::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    // Goes through the setters, so a bad text or prompt raises 380 here too.
    if (n == u"text") Text(vb::CStr(value));
    else if (n == u"mask") Mask(vb::CStr(value));
    else if (n == u"promptchar") PromptChar(vb::CStr(value));
    else Control::Property(name, value);
}

} // namespace forms
