// Rich text: the notes the system stores read into a document and written back,
// malformed text read without harm, and the rich text box's selection members.
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/TestSupport.h"

namespace rtf_tests {

using namespace forms;

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace {

// The welcome note as the notes screen builds it.
const QString kWelcomeNote = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
    "{\\colortbl ;\\red0\\green128\\blue255;}\\viewkind4\\uc1\\pard\\b\\f0\\fs17 Welcome to Vet Notes.\\par\\par "
    "\\b0 You can add any information you require in notes which will be shown each time you look at this "
    "report.\\par\\par To get started double click this note or click the \\cf1 'New Note'\\cf0  button below\\par }");

// One line per text run: its text and format, paragraphs marked.
QStringList describe(const QTextDocument& doc)
{
    // Blocks and their runs are listed in document order, so comparing two lists compares text,
    // paragraph layout and the listed character formats together. A format not printed here can
    // differ unnoticed; a test that depends on one has to add it to these lines.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Times 15 turns pixels back into twips: a margin read from \li720 is 48 pixels and prints
        // as 720. Rounding keeps a fraction of a pixel from failing the comparison, and the mask
        // drops vertical alignment flags.
        out << QStringLiteral("para align=%1 li=%2 fi=%3")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(qRound(bf.leftMargin() * 15))
                   .arg(qRound(bf.textIndent() * 15));
        // An empty paragraph has no runs, so it gives its "para" line alone.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A brush that was never set also reports black, so the property is asked for first:
            // otherwise text without a colour could not be told from text set to black.
            const QColor c = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
            // Without a font family value(0) gives an empty string, printed as "font=" with
            // nothing after it.
            out << QStringLiteral("[%1] b=%2 i=%3 u=%4 pt=%5 font=%6 colour=%7")
                       .arg(it.fragment().text())
                       .arg(f.fontWeight() > QFont::Medium)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontPointSize())
                       .arg(f.property(QTextFormat::FontFamilies).toStringList().value(0))
                       .arg(c.isValid() ? c.name() : QStringLiteral("auto"));
        }
    }
    return out;
}

} // namespace

TEST(Rtf, NoteWithBoldColourAndParagraphsRoundTrips)
{
    QTextDocument doc;
    ReadRtf(kWelcomeNote, doc);
    // Each \par becomes CR LF, the last one included. The first space after a control word only
    // ends it, so of the two after \cf0 one remains before "button".
    EXPECT_EQ(RtfToPlainText(kWelcomeNote),
              "Welcome to Vet Notes.\r\n\r\nYou can add any information you require in notes which will be shown "
              "each time you look at this report.\r\n\r\nTo get started double click this note or click the "
              "'New Note' button below\r\n");
    const QStringList first = describe(doc);
    // \fs counts half points, so \fs17 is 8.5 points. The colour table opens with an empty entry
    // 0, the automatic colour, which makes \cf1 the entry 0, 128, 255, or #0080ff.
    EXPECT_TRUE(first.contains("[Welcome to Vet Notes.] b=1 i=0 u=0 pt=8.5 font=MS Sans Serif colour=auto"));
    EXPECT_TRUE(first.contains("['New Note'] b=0 i=0 u=0 pt=8.5 font=MS Sans Serif colour=#0080ff"));

    // Written and read again, the document is the same; writing again gives the same text.
    const QString written = WriteRtf(doc);
    EXPECT_TRUE(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
                                   "{\\colortbl ;\\red0\\green128\\blue255;}"))
        << written.toStdString();
    QTextDocument again;
    ReadRtf(written, again);
    EXPECT_EQ(describe(again), first);
    // The second writing is compared with the first, not with the note's source, whose control
    // words may be laid out differently. This catches a writer that adds a paragraph or a table
    // entry each time a note is saved.
    EXPECT_EQ(WriteRtf(again), written);
}

TEST(Rtf, ParagraphFormatsEscapesAndUnicode)
{
    // The text mixes escaped braces and backslash, bytes of code page 1252 (\'a3 is the pound
    // sign, \'80 the euro), and groups whose content must not show up as text: \*\panose,
    // \*\generator and \info.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}"
        "{\\*\\generator Riched20 10.0;}{\\info{\\author someone}}"
        "\\pard\\qc\\li720\\fi-360\\f1\\fs24 Centre \\{x\\} \\\\ \\'a3 5 \\'80\\tab T\\line L\\par"
        "\\pard\\qr\\i\\ul Right\\ulnone  \\uc1\\u8805?\\u-3913? end\\par}");
    QTextDocument doc;
    ReadRtf(rtf, doc);
    const QStringList d = describe(doc);
    // Stops the test here when lines are missing, since the indexes below would run past the end
    // of the list.
    ASSERT_GE(d.size(), 4);
    EXPECT_EQ(d[0], QStringLiteral("para align=%1 li=720 fi=-360").arg(int(Qt::AlignHCenter)));
    EXPECT_EQ(d[1], QStringLiteral("[Centre {x} \\ \u00a3 5 \u20ac\tT\u2028L] b=0 i=0 u=0 pt=12 font=Times New Roman colour=auto"));
    EXPECT_EQ(d[2], QStringLiteral("para align=%1 li=0 fi=0").arg(int(Qt::AlignRight)));
    EXPECT_EQ(d[3], "[Right] b=0 i=1 u=1 pt=12 font=Times New Roman colour=auto") << "\\pard keeps the character format";
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral(" \u2265\uf0b7 end")));

    QTextDocument again;
    ReadRtf(WriteRtf(doc), again);
    EXPECT_EQ(describe(again), d);
}

TEST(Rtf, MalformedTextGivesItsTextWithoutCrashing)
{
    struct Case { const char* what; QString rtf; QString text; };
    const std::vector<Case> cases = {
        {"missing closing braces", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Bold {\\i more", "Bold more"},
        {"extra closing braces", "{\\rtf1 a}}} b}", "a b"},
        {"cut-off hex escape", "{\\rtf1 price \\'a", "price "},
        {"bad hex escape", "{\\rtf1 x\\'zzy}", "xzzy"},
        {"lone backslash at the end", "{\\rtf1 tail\\", "tail"},
        {"unicode without parameter", "{\\rtf1 \\u? ok}", "? ok"},
        {"huge numbers", "{\\rtf1\\fs99999999999999\\cf123456789 big\\f-5 n}", "bign"},
        {"unterminated colour table", "{\\rtf1{\\colortbl;\\red255", ""},
        {"skipped destination left open", "{\\rtf1 keep{\\*\\unknown drop", "keep"},
        {"not rich text at all", "plain note\r\nsecond line", "plain note\r\nsecond line"},
        {"braces and a backslash that open no control word", "{\\ not a word}", "{\\ not a word}"},
        {"a group of control words without the header",
         "{\\tx250\\sl320\\slmult1 \\b Purchased From:\\b0 \\par Brook Farm \\line Home}",
         "Purchased From:\r\nBrook Farm \r\nHome"},
        {"empty", "", ""},
    };
    // The document's text is compared with itself after a round trip, not with the expected text,
    // because QTextDocument separates paragraphs with a line feed alone where RtfToPlainText gives
    // CR LF.
    for (const auto& c : cases) {
        EXPECT_EQ(RtfToPlainText(c.rtf), c.text) << c.what;
        QTextDocument doc;
        ReadRtf(c.rtf, doc);
        QTextDocument again;
        ReadRtf(WriteRtf(doc), again);
        EXPECT_EQ(again.toPlainText(), doc.toPlainText()) << c.what;
    }
}

// Rich text built by the program without the header, opening with a group
// inside the document's own braces, and holding the pound sign as a character.
TEST(Rtf, HeaderlessDocumentOpeningWithNestedColourTable)
{
    // The colour table sits in an inner group, yet its entries must serve the text after that
    // group closes: \cf2 is then blue. There is no font table, so the runs below carry no font
    // name.
    const QString rtf = QStringLiteral(
        "{{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\par\\qc\\cf2 \\fs20 "
        "\\b Weekly Backup \\b0 \\par\\ql\\cf0 \\fs18 \\par Cost \u00a3" "2 a \\ul week\\ul0 .}");
    // The \par straight after the colour table ends an empty first paragraph, hence the leading CR
    // LF. No \par follows the last sentence, so nothing trails it.
    EXPECT_EQ(RtfToPlainText(rtf), QStringLiteral("\r\nWeekly Backup \r\n\r\nCost \u00a3" "2 a week."));
    QTextDocument doc;
    ReadRtf(rtf, doc);
    const QStringList d = describe(doc);
    EXPECT_TRUE(d.contains(QStringLiteral("para align=%1 li=0 fi=0").arg(int(Qt::AlignHCenter)))) << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains("[Weekly Backup ] b=1 i=0 u=0 pt=10 font= colour=#0000ff")) << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("[Cost \u00a3" "2 a ] b=0 i=0 u=0 pt=9 font= colour=auto")))
        << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains("[week] b=0 i=0 u=1 pt=9 font= colour=auto"));
}

TEST(RichTextBox, SelectionMembersAndRtf)
{
    RichTextBox box;
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.TextRTF(kWelcomeNote);
    // Only that a change was reported matters; how many times it is raised while loading is left
    // open.
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(box.Text().startsWith("Welcome to Vet Notes.\r\n\r\nYou can"));

    box.SelStart(0);
    box.SelLength(7);
    EXPECT_EQ(box.SelText(), "Welcome");
    EXPECT_EQ(box.SelBold(), vb::Variant(true));
    // The heading has 21 characters and two paragraph breaks follow, so 30 reaches seven
    // characters into the plain text.
    box.SelLength(30); // runs into the plain paragraph: mixed
    // Null stands for a mixed selection, which is neither true nor false.
    EXPECT_TRUE(box.SelBold().IsNull());

    const int at = int(box.Text().indexOf("'New Note'") - 4); // four CR LF count one each
    box.SelStart(at);
    box.SelLength(10);
    EXPECT_EQ(box.SelText(), "'New Note'");
    // Colour numbers keep blue in the high byte and red in the low one: red 0, green 128, blue 255
    // is 0xFF8000, and 0x0000FF below is pure red.
    EXPECT_EQ(box.SelColor(), vb::Variant(int(0xFF8000)));
    EXPECT_EQ(box.SelFontName(), vb::Variant(QStringLiteral("MS Sans Serif")));
    EXPECT_EQ(box.SelFontSize(), vb::Variant(8.5));
    box.SelItalic(true);
    box.SelUnderline(true);
    box.SelColor(0x0000FF);
    EXPECT_EQ(box.SelColor(), vb::Variant(int(0x0000FF)));
    const QString piece = box.SelRTF();
    // The piece carries a colour table of its own, so \cf1 here means the red just set and not the
    // note's first colour.
    EXPECT_TRUE(piece.contains("\\i\\ul\\cf1")) << piece.toStdString();
    EXPECT_TRUE(piece.contains("\\red255\\green0\\blue0;"));

    // Inserting rich text at the cursor keeps its formats.
    box.SelStart(0);
    box.SelLength(0);
    // With nothing selected this inserts and replaces nothing. Its \f0 means Arial by its own font
    // table, though \f0 was MS Sans Serif in the note loaded above, so fonts have to be matched by
    // name and not by number.
    box.SelRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b Urgent: }");
    box.SelStart(0);
    box.SelLength(6);
    EXPECT_EQ(box.SelText(), "Urgent");
    EXPECT_EQ(box.SelBold(), vb::Variant(true));
    EXPECT_EQ(box.SelFontName(), vb::Variant(QStringLiteral("Arial")));

    // Plain text in and out with CR LF; a locked box keeps its text from typing.
    box.Text("one\r\ntwo");
    EXPECT_EQ(box.Text(), "one\r\ntwo");
    box.Locked(true);
    EXPECT_TRUE(box.edit()->isReadOnly());
}

TEST(RichTextBox, MaxLengthStopsTyping)
{
    RichTextBox box;
    box.MaxLength(5);
    box.widget()->show();
    box.widget()->setFocus();
    // The keys are sent one at a time so that the limit is met while typing: "a" to "e" fill the
    // five places, and "f" and "g" are dropped.
    for (char ch : std::string("abcdefg"))
        QTest::keyClick(box.widget(), ch);
    EXPECT_EQ(box.Text(), "abcde");
}

// An empty paragraph takes the font size in effect at its mark: the report
// headings space their criteria lines with "\fs5\par" gaps, whether a line
// ends inside a group of its own or not.
TEST(Rtf, AnEmptyParagraphIsAsTallAsTheFontAtItsMark)
{
    // Gives the font size of each empty paragraph in order. A block's length counts its end mark,
    // so an empty one has length 1; the last block is left out.
    auto emptyBlockSizes = [](const QString& rtf) {
        QTextDocument doc;
        ReadRtf(rtf, doc);
        QList<double> sizes;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.length() <= 1 && b.next().isValid()) sizes << b.charFormat().fontPointSize();
        return sizes;
    };
    const QString plain = QStringLiteral("{\\rtf1 \\fs17 Status : Alive\\fs5\\par\\par\\fs17 Next}");
    const QString grouped = QStringLiteral("{\\rtf1 \\fs17 {\\ql Status: \\par}\\fs5\\par\\par\\fs17 Next}");
    // In the plain text the first \par ends the "Status" line and only the second leaves an empty
    // paragraph. In the grouped text the line has already ended inside its group, so both leave
    // one. \fs5 is 2.5 points.
    EXPECT_EQ(emptyBlockSizes(plain), (QList<double>{2.5}));
    EXPECT_EQ(emptyBlockSizes(grouped), (QList<double>{2.5, 2.5}));
}

} // namespace rtf_tests
