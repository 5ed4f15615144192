/*
 * Gives a QTextEdit selection members that work on text, RTF and character formats, and wraps it
 * as a form control. RichTextEdit does the work through copies of the text cursor, which must be
 * set back with setTextCursor for the selection to move. Format getters go through selectionFormat
 * and setters through mergeFormat. Text is CR LF outside and single line feeds inside. The length
 * limit is applied to keys and pastes alone, through roomLeft.
 */
#include "platform/forms/rtf/RichTextBox.h"

#include "platform/forms/Colors.h"
#include "platform/forms/rtf/Rtf.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <limits>

namespace forms {

namespace {

// Qt's selectedText() marks paragraph breaks with U+2029, so the separators become line feeds
// first and the last step turns them all into CR LF. The input must not hold CR LF already, or the
// CR would be doubled.
QString toCrLf(QString text)
{
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString fromCrLf(QString text)
{
    // Pairs go first; replacing lone CRs first would turn one CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.5);
    document()->setDefaultFont(f);
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Tested when the signal arrives, so a handler may be set at a later time; calling an
        // empty std::function would throw.
        if (Change)
            Change();
    });
}

QString RichTextEdit::TextRTF() const { return WriteRtf(*document()); }

void RichTextEdit::TextRTF(const QString& rtf)
{
    ReadRtf(rtf, *document());
    moveCursor(QTextCursor::Start);
}

QString RichTextEdit::Text() const { return toCrLf(toPlainText()); }

void RichTextEdit::Text(const QString& text)
{
    setPlainText(fromCrLf(text));
}

// Positions are the document's, where a paragraph break is one character, while Text() shows it as
// two. In "ab", break, "cd" the c is at position 3 here but at index 4 of Text().
long RichTextEdit::SelStart() const { return textCursor().selectionStart(); }

void RichTextEdit::SelStart(long pos)
{
    QTextCursor c = textCursor();
    // characterCount() includes the closing paragraph mark, so an empty document counts 1 and its
    // last valid position is 0.
    const int end = c.document()->characterCount() - 1;
    c.setPosition(int(std::clamp<long>(pos, 0, end)));
    setTextCursor(c);
}

long RichTextEdit::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextEdit::SelLength(long length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.document()->characterCount() - 1;
    // Moves the anchor to the start and then only the caret, so the start is kept. In a text of 5
    // characters, start 3 and length 10 end at 5, giving a length of 2; a negative length gives an
    // empty selection.
    c.setPosition(start);
    c.setPosition(int(std::clamp<long>(start + std::max(0L, length), 0, end)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextEdit::SelText() const { return toCrLf(textCursor().selectedText()); }

void RichTextEdit::SelText(const QString& text)
{
    QTextCursor c = textCursor();
    c.insertText(fromCrLf(text));
    setTextCursor(c);
}

QString RichTextEdit::SelRTF() const { return WriteRtf(textCursor().selection()); }

void RichTextEdit::SelRTF(const QString& rtf)
{
    // The RTF is read into a document of its own because that form of ReadRtf clears its target;
    // the result then replaces the selection.
    QTextDocument piece;
    ReadRtf(rtf, piece);
    QTextCursor c = textCursor();
    c.insertFragment(QTextDocumentFragment(&piece));
    setTextCursor(c);
}

template <class Get> vb::Variant RichTextEdit::selectionFormat(Get get) const
{
    const QTextCursor c = textCursor();
    // Without a selection the answer is the format at the caret.
    if (!c.hasSelection())
        return get(c.charFormat());
    // Walk the fragments that overlap the selection.
    vb::Variant first;
    bool seen = false;
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments that only touch the selection are left out: for a selection from 3 to 6, a
            // fragment covering 0 to 3 ends where it starts and is skipped.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const vb::Variant v = get(f.charFormat());
            if (!seen) {
                first = v;
                seen = true;
            } else if (v.IsNull() != first.IsNull() || (!v.IsNull() && v.ToString() != first.ToString())) {
                return vb::Variant::Null();
            }
        }
    // A selection that holds only paragraph breaks meets no fragment, so the caret's format
    // answers.
    return seen ? first : get(c.charFormat());
}

// The format passed in carries only the property being set, and merging leaves the other
// properties of each run alone. The current format is merged too, so that text typed next at a
// bare caret takes the change.
void RichTextEdit::mergeFormat(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    c.mergeCharFormat(f);
    mergeCurrentCharFormat(f);
}

vb::Variant RichTextEdit::SelBold() const
{
    return selectionFormat([](const QTextCharFormat& f) { return vb::Variant(f.fontWeight() > QFont::Medium); });
}

void RichTextEdit::SelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

vb::Variant RichTextEdit::SelItalic() const
{
    return selectionFormat([](const QTextCharFormat& f) { return vb::Variant(f.fontItalic()); });
}

void RichTextEdit::SelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

vb::Variant RichTextEdit::SelUnderline() const
{
    return selectionFormat([](const QTextCharFormat& f) { return vb::Variant(f.fontUnderline()); });
}

void RichTextEdit::SelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

vb::Variant RichTextEdit::SelColor() const
{
    return selectionFormat([](const QTextCharFormat& f) {
        // Text without a colour of its own reads as 0, the same as explicit black, so a selection
        // of both does not count as mixed.
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return vb::Variant(int(0)); // automatic: black
        return vb::Variant(int(FromQColor(f.foreground().color())));
    });
}

void RichTextEdit::SelColor(long colour)
{
    QTextCharFormat f;
    f.setForeground(ToQColor(colour));
    mergeFormat(f);
}

vb::Variant RichTextEdit::SelFontName() const
{
    // Runs that name no family answer with the document's default, so they match runs that name
    // that same family.
    const QString fallback = document()->defaultFont().family();
    return selectionFormat([fallback](const QTextCharFormat& f) {
        const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
        return vb::Variant(families.isEmpty() ? fallback : families.first());
    });
}

void RichTextEdit::SelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeFormat(f);
}

vb::Variant RichTextEdit::SelFontSize() const
{
    const double fallback = document()->defaultFont().pointSizeF();
    return selectionFormat([fallback](const QTextCharFormat& f) {
        return vb::Variant(f.fontPointSize() > 0 ? f.fontPointSize() : fallback);
    });
}

void RichTextEdit::SelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

long RichTextEdit::roomLeft() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<long>::max();
    // Selected text is taken off because the input will replace it: with a limit of 10, 10
    // characters and 3 of them selected, 3 are left. Text set by code may exceed the limit, which
    // gives 0.
    const long used = document()->characterCount() - 1 - SelLength();
    return std::max(0L, m_maxLength - used);
}

void RichTextEdit::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    // Return is named separately since its text is a control character, yet it adds a paragraph
    // break. Backspace, Delete and the arrow keys are not typing and still work in a full box.
    const bool typing = !text.isEmpty() && (text[0].isPrint() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if (typing && !isReadOnly() && roomLeft() < text.size()) {
        e->accept(); // the box is full
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Room is counted with a paragraph break as one character, so the cut below comes after
    // fromCrLf has made each CR LF a single line feed.
    const long room = roomLeft();
    if (room == std::numeric_limits<long>::max()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // A paste into a box with a limit takes as much plain text as fits.
    textCursor().insertText(fromCrLf(source->text()).left(int(room)));
}

RichTextBox::RichTextBox()
{
    // edit() casts the widget to RichTextEdit without a check, so no other type may be set here.
    // The lambda reads the box's own Change when the event comes, so it can be assigned
    // afterwards.
    auto* e = new RichTextEdit;
    e->Change = [this] { Raise(Change); };
    setWidget(e);
}

void RichTextBox::copyFrom(const Control& src)
{
    // The base part is copied for any source; handler, limit and lock follow only when the source
    // is a rich text box too. The text is not copied here.
    Control::copyFrom(src);
    if (auto* b = dynamic_cast<const RichTextBox*>(&src)) {
        Change = b->Change;
        MaxLength(b->MaxLength());
        Locked(b->Locked());
    }
}

} // namespace forms
