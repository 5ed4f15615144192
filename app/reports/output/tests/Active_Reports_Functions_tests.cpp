// The page heading and footer every report carries, the closing block, and
// the export and e-mail of a finished report.
#include "app/reports/output/Active_Reports_Functions.h"

#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/EmailPMessage.h"
#include "app/reports/output/tests/OutputFixture.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/CsvReadBack.h"
#include "app/tests/LoopbackOutgoingMail.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"

#include <QDir>
#include <QRegularExpression>

namespace Active_Reports_Functions_tests {

namespace {

using namespace Active_Reports_Functions;

// Shares control look-up and sample criteria among the header and footer tests. Each test builds a
// bare report section, lets the function under test fill it, then reads the controls back by name,
// so the control names are part of what these tests hold fixed.
class HeaderFooterTest : public OutputFixture {
protected:
    // Gives null both when the section has no control of that name and when the control is of
    // another type, so a null check on the result covers both cases.
    static report::RichText* box(report::Section& s, const char* name)
    {
        return dynamic_cast<report::RichText*>(s.Item(QString::fromLatin1(name)));
    }
    static report::Label* label(report::Section& s, const char* name)
    {
        return dynamic_cast<report::Label*>(s.Item(QString::fromLatin1(name)));
    }
    static QStringList criteria(int n)
    {
        QStringList lines{QStringLiteral("Cows Not Served")};
        for (int i = 1; i <= n; ++i) lines << QStringLiteral("Line %1 : value %1").arg(i);
        return lines;
    }
};

// The break between one and two columns lies between four and five lines, so the cases stand on
// either side of it. The third reaches five by way of the logo and not by a longer list.
TEST_F(HeaderFooterTest, CriteriaLinesGoIntoOneOrTwoColumnsByTheirCount)
{
    struct Case {
        const char* what;
        int lines;
        bool rightLogo;
        int columns;
        // Only the texts beside the column break are listed, not the whole column. Those of box B
        // are also checked to be absent from box A, so a line printed in both columns fails.
        QStringList inA, inB; // line texts expected in box A and box B
    };
    const Case cases[] = {
        {"four lines stay in one column", 4, false, 1, {"Line 1", "Line 4"}, {}},
        {"five lines: three in the first column, two in the second", 5, false, 2, {"Line 1", "Line 3"}, {"Line 4", "Line 5"}},
        {"the right-hand logo's client line makes four lines count as five", 4, true, 2, {"Client: Hill Top Farm", "Line 3"}, {"Line 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The logo is found on disk, so the folder is emptied before each case; a logo left by an
        // earlier case would add its client line to the next. The file has to be in place before
        // AddPageHeader runs.
        QDir(path(QStringLiteral("graphics"))).removeRecursively();
        if (c.rightLogo) touch(QStringLiteral("graphics/logo_group.jpg"));
        report::Section s(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
        AddPageHeader(s, criteria(c.lines), 10450);
        report::RichText* a = box(s, "rtbCriteriaA");
        report::RichText* b = box(s, "rtbCriteriaB");
        // Box B must exist even in the one-column case, where it is hidden and not left out.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Top, 1245 + 120) << "below the logo height";
        EXPECT_EQ(a->Left, 0);
        if (c.columns == 1) {
            EXPECT_EQ(a->Width, 10450);
            EXPECT_FALSE(b->Visible);
        } else {
            // Half of 10450 less 50 is 5175, and box B starts at 5175 + 100 = 5275, which leaves a
            // gap of 100 between the columns.
            EXPECT_EQ(a->Width, 10450 / 2 - 50);
            EXPECT_TRUE(b->Visible);
            EXPECT_EQ(b->Left, a->Width + 100);
        }
        for (const QString& t : c.inA) EXPECT_TRUE(a->Text.contains(t)) << t.toStdString();
        for (const QString& t : c.inB) {
            EXPECT_TRUE(b->Text.contains(t)) << t.toStdString();
            EXPECT_FALSE(a->Text.contains(t)) << t.toStdString();
        }
        // \qc centres the paragraph. The criteria are centred here because no vet note is waiting;
        // with a note they stay left-aligned.
        EXPECT_TRUE(a->Text.startsWith(RtfPrefix + RtfBodyStart + QStringLiteral("\\qc ")));
        EXPECT_TRUE(a->Text.endsWith(RtfEnd));
        // The third box serves the split layout of labels and values, so it stays hidden here
        // whether there are one or two columns.
        EXPECT_FALSE(box(s, "rtbCriteriaC")->Visible);
        // The section height is the same in all three cases: the number of lines alters the boxes
        // and not the height set for the header. The section may shrink from it but not grow.
        EXPECT_EQ(s.Height, 2600);
        EXPECT_FALSE(s.CanGrow);
        EXPECT_TRUE(s.CanShrink);
    }
}

// Split into label and value boxes, a criterion whose value is longer than
// its column has room for wraps inside the column: its box ends where the
// column does, neither under the second column nor off the paper.
TEST_F(HeaderFooterTest, SplitCriteriaKeepInsideTheirColumns)
{
    // The value is made longer than half the page can hold beside its label, so a box sized by its
    // text instead of its column would run past the limits checked below.
    const QString lengthy = QStringLiteral("21  To  35  (Days from Calving)  and a good deal more to say about it");
    QStringList lines{QStringLiteral("Vets Action List")};
    // Five criteria are the fewest that bring two columns. The " : " parts the label from the
    // value.
    for (int i = 1; i <= 5; ++i) lines << QStringLiteral("Setting %1 : ").arg(i) + lengthy;
    report::Section s(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    // The last argument asks for the split layout. The boxes then pair up: A and B hold the first
    // column's labels and values, C and D the second's.
    AddPageHeader(s, lines, 10450, false, nullptr, nullptr, nullptr, false, false, QString(), nullptr, true);
    report::RichText* b = box(s, "rtbCriteriaB");
    report::RichText* c = box(s, "rtbCriteriaC");
    report::RichText* d = box(s, "rtbCriteriaD");
    ASSERT_TRUE(b && c && d);
    ASSERT_TRUE(c->Visible && d->Visible) << "two columns";
    // This comes to 5225, which is 50 further left than the 5275 where the second column starts in
    // the unsplit layout.
    EXPECT_EQ(c->Left, 10450 / 2 - 50 + 50);
    EXPECT_LE(b->Left + b->Width, c->Left) << "the first column's values end before the second column";
    // Without this check a box of zero or negative width would satisfy the limit on the right edge
    // below.
    EXPECT_GT(d->Width, 0);
    EXPECT_LE(d->Left + d->Width, 10450) << "the second column's values end inside the print width";
    EXPECT_TRUE(d->Text.contains(lengthy)) << "the value whole, to wrap in its box";
}

// Covers the two short forms of the header: a title with nothing after it, and a title whose
// second line is marked as a sub-title.
TEST_F(HeaderFooterTest, TitleAloneAndTheSubTitle)
{
    report::Section only(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    // The leading \B is a marker and not text: it makes the title bold and is taken off, together
    // with the spaces around the words.
    AddPageHeader(only, {QStringLiteral("\\B  Herd List ")}, 10450);
    ASSERT_NE(label(only, "lblRptTitle"), nullptr);
    EXPECT_EQ(label(only, "lblRptTitle")->Caption, QStringLiteral("Herd List"));
    EXPECT_TRUE(label(only, "lblRptTitle")->Font.bold());
    // The title keeps clear of 2745 on both sides and a further 200: 10450 - 5490 - 200 = 4760.
    EXPECT_EQ(label(only, "lblRptTitle")->Width, 10450 - 2 * 2745 - 200);
    EXPECT_EQ(box(only, "rtbCriteriaA"), nullptr) << "no criteria boxes for a title alone";
    EXPECT_EQ(label(only, "lblDataSetName")->Caption, QStringLiteral("Hill Top Farm"));

    report::Section sub(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    // The \H\B marker in front is what turns the second line into a sub-title; without a marker,
    // as in the criteria lists of the other tests, the second line is an ordinary criterion.
    AddPageHeader(sub, {QStringLiteral("Cows Not Served"), QStringLiteral("\\H\\B Since 01/01/24 "), QStringLiteral("Group : A")},
                  10450);
    report::Label* l2 = label(sub, "lblRptTitle2");
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->Caption, QStringLiteral("Since 01/01/24"));
    EXPECT_TRUE(l2->Font.bold());
    EXPECT_EQ(l2->ForeColor, 0x0000FFL);
    // The boxes start at 1909 here against 1365 without a sub-title, which is 544 lower.
    EXPECT_EQ(box(sub, "rtbCriteriaA")->Top, 1245 + 664) << "the sub-title pushes the criteria down";
    EXPECT_FALSE(box(sub, "rtbCriteriaA")->Text.contains(QStringLiteral("Since"))) << "the sub-title is no criteria line";
}

// The extra list is passed by pointer and is changed by the call, so a caller that uses the list
// again must expect the \SIZES item to be gone.
TEST_F(HeaderFooterTest, TheSizesItemPlacesTheAdditionalBoxesAndLeavesTheCallersList)
{
    // Each item is a label and a value parted by a bar, and either part may bring its own RTF
    // group. The \SIZES item holds four pairs of width and left edge, in the order first label,
    // first value, second label, second value.
    QStringList extra{QStringLiteral("{\\ql Bulk Value:  \\par}|{\\ql 12.5 \\par}"), QStringLiteral("B|2"),
                      QStringLiteral("C|3"), QStringLiteral("D|4"), QStringLiteral("E|5"),
                      QStringLiteral("\\SIZES 1500|7650|1000|8750|4000|11100|500|13650")};
    report::Section s(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    AddPageHeader(s, {QStringLiteral("Milk Summary")}, 15300, false, nullptr, nullptr, nullptr, false, false, QString(),
                  &extra);
    EXPECT_EQ(extra.size(), 5) << "the \\SIZES item is taken off the caller's list";
    struct Want { const char* name; int width, left; };
    // The numbers follow the \SIZES text pair by pair: "1500|7650" gives the first label its width
    // of 1500 and its left edge of 7650, and "500|13650" places the second value.
    const Want wants[] = {{"rtbAdditionalLabel1", 1500, 7650},
                          {"rtbAdditionalValue1", 1000, 8750},
                          {"rtbAdditionalLabel2", 4000, 11100},
                          {"rtbAdditionalValue2", 500, 13650}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        report::RichText* b = box(s, w.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Width, w.width);
        EXPECT_EQ(b->Left, w.left);
        EXPECT_TRUE(b->Visible) << "five items show the second pair";
    }
    EXPECT_TRUE(box(s, "rtbAdditionalLabel1")->Text.contains(QStringLiteral("Bulk Value:")));
    EXPECT_TRUE(box(s, "rtbAdditionalValue1")->Text.contains(QStringLiteral("12.5")));
    // The second pair of boxes begins with the fourth item, so five items are enough to need it.
    EXPECT_TRUE(box(s, "rtbAdditionalLabel2")->Text.contains(QStringLiteral("D")));
    EXPECT_FALSE(box(s, "rtbAdditionalLabel1")->Text.contains(QStringLiteral("{\\ql E")));

    // The marker is recognised in lower case too. With nothing else in the list, the item is
    // blanked instead of removed, so the list still has one entry after the call.
    QStringList single{QStringLiteral("\\sizes 1|2")};
    report::Section t(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    AddPageHeader(t, {QStringLiteral("X")}, 10450, false, nullptr, nullptr, nullptr, false, false, QString(), &single);
    EXPECT_EQ(single, QStringList{QString()}) << "a one-item list keeps its item, emptied";
}

// The note waits in a global variable until a header prints it. That header empties the variable,
// which is how the second report comes out without the note.
TEST_F(HeaderFooterTest, AWaitingVetNotePrintsWithOneReportOnly)
{
    // The four entries are read by position: the writer's name, the writer's role, the date as
    // year-month-day and the note as RTF. The date is printed the other way round, so 2024-03-05
    // becomes 05/03/2024.
    xavora::g->g_vntVetNoteToPrint = vb::Variant(vb::VariantArray{
        vb::Variant(QStringLiteral("J Smith")), vb::Variant(QStringLiteral("Vet")), vb::Variant(QStringLiteral("2024-03-05")),
        vb::Variant(QStringLiteral("{\\rtf1\\ansi\\pard Check the heifers\\par}"))});
    report::Section first(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    AddPageHeader(first, criteria(2), 10450);
    report::RichText* note = box(first, "rtbLastNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->Text.contains(QStringLiteral("\\pard 05/03/2024\\tab Note by : J Smith  (Vet) \\par ")));
    EXPECT_TRUE(note->Text.contains(QStringLiteral("Check the heifers")));
    // Integer division matters to this sum: 5225 - 1372 + 60 = 3913.
    EXPECT_EQ(note->Width, 10450 / 2 - 2745 / 2 + 60);
    // If the variable kept its content, the second header below would print the same note again.
    EXPECT_TRUE(xavora::g->g_vntVetNoteToPrint.IsEmpty());
    EXPECT_FALSE(box(first, "rtbCriteriaA")->Text.contains(QStringLiteral("\\qc "))) << "a note leaves the criteria left-aligned";

    report::Section second(QStringLiteral("ReportHeader"), report::SectionType::ReportHeader);
    AddPageHeader(second, criteria(2), 10450);
    EXPECT_EQ(box(second, "rtbLastNote"), nullptr);

    // The by-line goes in just ahead of the paragraph break, after the first line's text. It is
    // set with \fs17, and the \pard that follows it resets the paragraph format for the rest of
    // the note.
    EXPECT_EQ(InsertNoteByLine(QStringLiteral("{\\rtf1 A\\par B}"), QStringLiteral("L")),
              QStringLiteral("{\\rtf1 A\\fs17L\\pard\\par B}"));
}

// Takes the footer through three forms: the standard one, one with a known page count and extra
// height, and one whose text lines are given by the caller.
TEST_F(HeaderFooterTest, FooterBoxes)
{
    report::Section standard(QStringLiteral("PageFooter"), report::SectionType::PageFooter);
    AddPageFooter(standard, QStringLiteral("Not Served"), 10450);   // a title its box holds
    EXPECT_EQ(standard.Height, 655);
    struct Want { const char* name; int left, top, width; };
    // The program's name is centred on 5585, which is 360 right of the middle of the page, as its
    // box runs from 4085 to 7085. The date's box ends exactly at the print width.
    const Want wants[] = {{"lblProgram", 360 + 10450 / 2 - 1500, 130, 3000},
                          {"lblPrintedOn", 10450 - 3000, 130, 3000}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        report::Control* c = standard.Item(QString::fromLatin1(w.name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Left, w.left);
        EXPECT_EQ(c->Top, w.top);
        EXPECT_EQ(c->Width, w.width);
    }
    EXPECT_EQ(label(standard, "lblPrintedFrom")->Caption, QStringLiteral("Not Served - Printed From : "));
    // The right edge is checked as left plus width, 4775, so the left edge may move to give a
    // title more room as long as the line still ends in the same place.
    EXPECT_EQ(standard.Item(QStringLiteral("lblPrintedFrom"))->Left + standard.Item(QStringLiteral("lblPrintedFrom"))->Width,
              1550 + 10450 / 2 - 2000)
        << "the title's line ends where it did";
    EXPECT_EQ(label(standard, "lblProgram")->Caption, QStringLiteral("Xavora (v 2.3.014) "));
    // The text comes from the clock, so the pattern checks its form and not a fixed date and time.
    EXPECT_TRUE(label(standard, "lblPrintedOn")->Caption.contains(QRegularExpression(
        QStringLiteral("^On \\d\\d/\\d\\d/\\d{4} at \\d\\d:\\d\\d:\\d\\d$"))));

    report::Section counted(QStringLiteral("PageFooter"), report::SectionType::PageFooter);
    // The 7 is a page count known beforehand and the 300 is added to the standard height, giving
    // 955. The last argument chooses the version-2 controls.
    AddPageFooter(counted, QStringLiteral("X"), 10450, 7, 300, false, false, true, true);
    EXPECT_EQ(counted.Height, 300 + 655);
    // A known count is printed as a fixed label. The PageTo control, which serves when the count
    // is not known, must then be absent, or two totals would stand in the same run.
    EXPECT_EQ(label(counted, "lblPageTo")->Caption, QStringLiteral("7"));
    EXPECT_EQ(counted.Item(QStringLiteral("PageTo")), nullptr);
    EXPECT_GE(counted.Item(QStringLiteral("PageNo"))->Left, 100 + 700) << "version-2 controls stand 100 further right";

    report::Section lines(QStringLiteral("PageFooter"), report::SectionType::PageFooter);
    // The second of the three lines is empty, and the third is still found under its own number,
    // at 590.
    AddPageFooter(lines, QStringLiteral("X"), 10450, 0, 0, false, false, true, false, true, false, QStringLiteral("One"),
                  QString(), QStringLiteral("Three"));
    EXPECT_EQ(lines.Height, 655 + 300);
    EXPECT_EQ(lines.Item(QStringLiteral("lblPage")), nullptr);
    EXPECT_EQ(lines.Item(QStringLiteral("lblPrintedFrom")), nullptr) << "the given lines replace the standard footer";
    EXPECT_EQ(label(lines, "lblFooterLine3")->Top, 590);
}

// On a portrait page the footer's title, the program's name and the date
// stand on one line, each apart from the next, while the line has the room:
// the title wraps only when it has not, and then never runs into the name.
TEST_F(HeaderFooterTest, APortraitFootersTitleWrapsOnlyWithoutRoom)
{
    // Works out where the text itself begins and ends, since a box may be much wider than its
    // words. Alignment 2 is centred and 1 is right: a text 1000 wide centred in a box 3000 wide
    // starts 1000 in from the box's left edge. The section must hold a label of the name given.
    const auto drawn = [](const report::Section& s, const char* name) {
        const auto* t = dynamic_cast<const report::Label*>(s.Item(QString::fromLatin1(name)));
        const int w = report::TextWidth(t->Caption, t->Font);
        const int left = t->Alignment == 2 ? t->Left + (t->Width - w) / 2 : t->Alignment == 1 ? t->Left + t->Width - w : t->Left;
        return std::pair{left, left + w};
    };
    struct Case {
        int width;
        const char* title;
        bool oneLine;
    };
    // The titles grow until one cannot fit on a line. The narrower width of 9640 is the harder
    // one, and "Herd Fertility Summary" is tried at both widths to show that it stays whole on
    // either.
    const Case cases[] = {
        {9640, "Herd Summary", true},
        {9640, "Herd Fertility Summary", true},
        {10450, "Herd Fertility Summary", true},
        {9640, "Cows Not Served", true},
        {9640, "Herd Fertility Summary For Every Enterprise Of The Farm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.title);
        report::Section s(QStringLiteral("PageFooter"), report::SectionType::PageFooter);
        AddPageFooter(s, QString::fromLatin1(c.title), c.width, 0, 0, false, false, true, false, false);
        const report::Label* from = label(s, "lblPrintedFrom");
        // The height of one letter measured without wrapping serves as the height of one line, so
        // the test does not depend on the font's actual size.
        const int oneLine = report::TextHeight(QStringLiteral("X"), from->Font, 0, false);
        // Both sides are truth values: a title expected to wrap fails the test if it fits on one
        // line, just as the reverse does.
        EXPECT_EQ(report::TextHeight(from->Caption, from->Font, from->Width, true) <= oneLine, c.oneLine);
        EXPECT_LE(report::TextHeight(from->Caption, from->Font, from->Width, true), from->Height) << "no line of it cut";
        const auto program = drawn(s, "lblProgram"), on = drawn(s, "lblPrintedOn");
        // A wrapped title fills at most its box, so the smaller of box width and text width is
        // taken as its extent. Measuring the unwrapped text alone would put its end far beyond the
        // box.
        EXPECT_GE(program.first - (from->Left + std::min(from->Width, report::TextWidth(from->Caption, from->Font))), 60);
        EXPECT_GE(on.first - program.second, 60);
        EXPECT_LE(on.second, c.width);
    }
}

// The page number run reads "Page 12 of 12" and "Page 1 of 251" with each
// word and number apart from the next and from the title after it, on both
// generations of the controls, with the count known or counted.
TEST_F(HeaderFooterTest, ThePageNumbersStandApartFromTheirNeighbours)
{
    // Where a control draws a text: its box's left, moved as it aligns.
    const auto drawn = [](const report::Control* c, const QString& text) {
        const auto* t = dynamic_cast<const report::TextControl*>(c);
        const int w = report::TextWidth(text, t->Font);
        const int left = t->Alignment == 2 ? c->Left + (c->Width - w) / 2 : t->Alignment == 1 ? c->Left + c->Width - w : c->Left;
        return std::pair{left, left + w};
    };
    // Goes through both generations of controls with three counts, six footers in all. A count of
    // 0 means that the total is not known beforehand.
    for (const bool v2 : {false, true})
        for (const long count : {0L, 12L, 251L}) {
            SCOPED_TRACE(std::string(v2 ? "v2 " : "v1 ") + std::to_string(count));
            report::Section s(QStringLiteral("PageFooter"), report::SectionType::PageFooter);
            AddPageFooter(s, QStringLiteral("Health / Events"), 10450, count, 0, false, false, true, v2);
            for (const QString& pages : {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("251")}) {
                // With no known count the page number itself stands in for the total, so "251 of
                // 251" tests the widest pair for the counted control.
                const QString total = count ? QString::number(count) : pages;
                const report::Control* to = s.Item(QString::fromLatin1(count ? "lblPageTo" : "PageTo"));
                ASSERT_NE(to, nullptr);
                // The entries must stay in the order in which they are printed, from left to
                // right, because each is compared with the one before it.
                const std::pair<int, int> run[] = {
                    drawn(s.Item(QStringLiteral("lblPage")), QStringLiteral("Page")),
                    drawn(s.Item(QStringLiteral("PageNo")), pages),
                    drawn(s.Item(QStringLiteral("lblOf")), QStringLiteral("of")),
                    drawn(to, total),
                    drawn(s.Item(QStringLiteral("lblPrintedFrom")), label(s, "lblPrintedFrom")->Caption),
                };
                // Starts at the second entry, as the first has no neighbour on its left. The
                // distance runs from where one text ends to where the next begins, not from box to
                // box.
                for (size_t i = 1; i < std::size(run); ++i)
                    EXPECT_GE(run[i].first - run[i - 1].second, 40)
                        << "text " << i << " of the run on page " << pages.toStdString() << " runs into the one before";
                for (const char* name : {"lblPage", "PageNo", "lblOf"}) {
                    const report::Control* c = s.Item(QString::fromLatin1(name));
                    const QString text = QLatin1String(name) == QLatin1String("PageNo") ? pages : dynamic_cast<const report::Label*>(c)->Caption;
                    // Texts may stand well apart and still not fit their boxes, so the width of
                    // each one is checked against its own box as well.
                    EXPECT_LE(report::TextWidth(text, dynamic_cast<const report::TextControl*>(c)->Font), c->Width) << name;
                }
            }
        }
}

// The closing block depends on the list of lines passed in: no list, a list with /SIGNATURE, and a
// list with the signature's text but no /SIGNATURE.
TEST_F(HeaderFooterTest, TheSignatureBlock)
{
    report::Section none(QStringLiteral("ReportFooter"), report::SectionType::ReportFooter);
    // The height is set beforehand so that the zero below shows that the function closed up the
    // section, and not that it was never touched.
    none.Height = 500;
    AddReportFooterLines(none, 10450, nullptr);
    EXPECT_EQ(none.Height, 0);

    // /SIGNATURE is an instruction in the list and not text to print. It brings in the provisional
    // notice and the date line.
    const QStringList signed_{QStringLiteral("Guidance text"), QStringLiteral("/SIGNATURE")};
    report::Section provisional(QStringLiteral("ReportFooter"), report::SectionType::ReportFooter);
    AddReportFooterLines(provisional, 10450, &signed_);
    ASSERT_NE(box(provisional, "rtbProvisional"), nullptr);
    EXPECT_TRUE(box(provisional, "rtbProvisional")->Text.contains(QStringLiteral("Provisional Notification")));
    ASSERT_NE(box(provisional, "rtbSignatureDate"), nullptr);
    EXPECT_TRUE(box(provisional, "rtbSignatureDate")->Text.contains(QStringLiteral("Date:     ")));
    EXPECT_TRUE(QDir(path(QStringLiteral("Graphics"))).exists()) << "the pictures' folder is made";

    // This entry begins with the same letters as /SIGNATURE but does not ask for the block. A test
    // on the beginning of the entry alone would take it for one and print the notice.
    const QStringList textOnly{QStringLiteral("/SIGNATURETEXT For the practice")};
    report::Section quiet(QStringLiteral("ReportFooter"), report::SectionType::ReportFooter);
    AddReportFooterLines(quiet, 10450, &textOnly);
    EXPECT_EQ(box(quiet, "rtbProvisional"), nullptr);
    EXPECT_EQ(box(quiet, "rtbSignatureText"), nullptr);
}

// Lengths are counted without the RTF marks. In the first case "Bulk Value:" gives 11 and the two
// spaces after it make 13, while the single space that ends \ql belongs to the control word and is
// not counted.
TEST_F(HeaderFooterTest, VisibleTextLengthSkipsGroupsAndControlWords)
{
    EXPECT_EQ(VisibleTextLength(QStringLiteral("{\\ql Bulk Value:  \\par}")), 13);
    EXPECT_EQ(VisibleTextLength(QStringLiteral("plain")), 5);
    EXPECT_EQ(VisibleTextLength(QStringLiteral("{\\b{x}")), 2);
    // The pair 30 and 29 marks the step at which the width changes: 81 from one side, 85 from the
    // other. At 10, the second flag adds 20 to the width that the first one gives.
    EXPECT_EQ(CharacterWidth(30), 81);
    EXPECT_EQ(CharacterWidth(29), 85);
    EXPECT_EQ(CharacterWidth(10, true), 105);
    EXPECT_EQ(CharacterWidth(10, true, true), 125);
}

// ---- Export and e-mail

class ExportTest : public OutputFixture {};

// The name is what follows "Print Preview: ", or the program's name when nothing does. A slash or
// colon becomes an underscore and takes the spaces with it when it has one on both sides: "Group :
// A" gives "Group_A", but "Served: 2024" keeps its single space.
TEST_F(ExportTest, TheProposedNameIsTheTitleMadeSafe)
{
    const struct { const char* caption; const char* name; } cases[] = {
        {"Xavora - Print Preview: Cows/Heifers", "Cows_Heifers"},
        {"Xavora - Print Preview: Group : A", "Group_A"},
        {"Xavora - Print Preview: Served: 2024", "Served_ 2024"},
        {"Xavora - Print Preview: a / b", "a_b"},
        {"Xavora - Print Preview", "Xavora"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedFileName(QString::fromLatin1(c.caption)), QString::fromLatin1(c.name)) << c.caption;
}

// The position of a kind depends on the list offered: the fourth entry is Excel with a grid but
// PDF without one. ExportKindAt therefore has to be given the same three flags as ExportFilter, or
// the file would be written as another kind than the one picked.
TEST_F(ExportTest, TheFilterAndTheKindChosen)
{
    const struct {
        bool grid, pdfOnly, rtfPdf;
        int selected, entries;
        int chosen, kind;
    } cases[] = {
        {true, false, false, 3, 5, 3, ekCsv},       // a grid report proposes CSV, third of five
        {true, false, false, 3, 5, 4, ekExcel},
        {false, false, false, 4, 4, 4, ekPdf},      // without a grid the fourth entry is PDF
        {false, false, false, 4, 4, 3, ekExcel},
        {false, true, false, 1, 1, 1, ekPdf},
        {false, false, true, 2, 2, 2, ekPdf},
        {false, false, true, 2, 2, 1, ekRichText},
    };
    for (const auto& c : cases) {
        const ExportChoice choice = ExportFilter(c.grid, c.pdfOnly, c.rtfPdf);
        EXPECT_EQ(choice.FilterIndex, c.selected);
        // A filter of n entries has 2n - 1 bars, as description and pattern alternate. Five
        // entries have 9 bars, and 9 / 2 + 1 in whole numbers is 5.
        EXPECT_EQ(choice.Filter.count(QLatin1Char('|')) / 2 + 1, c.entries) << choice.Filter.toStdString();
        EXPECT_EQ(ExportKindAt(c.chosen, c.grid, c.pdfOnly, c.rtfPdf), c.kind);
    }
    EXPECT_TRUE(ExportFilter(true, false, false).Filter.contains(QStringLiteral("Excel (*.xlsx)|*.xlsx")));
}

TEST_F(ExportTest, ExportWritesTheChosenDocumentAndRemembersTheFolder)
{
    forms::FlexGrid grid;
    fill(grid, {"Cow", "Hidden", "Days"}, {{"UK1, \"A\"", "x", "12"}, {"UK2", "y", "40"}});
    // A width of 0 hides the column, and a hidden column must be missing from the export in the
    // heading as well as in the rows.
    grid.ColWidth(1, 0);
    report::Report rpt;
    rpt.Run();
    forms::CommonDialog cd;
    const QString target = path(QStringLiteral("out/list.csv"));
    QDir().mkpath(path(QStringLiteral("out")));
    forms::ScriptedDialogs dialogs;
    // The answering function also checks what the dialog was asked to show. It runs while
    // ExportReport is waiting, so the variables it captures must still be alive then.
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        EXPECT_EQ(r.fileName, QStringLiteral("Cows Not Served"));
        EXPECT_EQ(r.filterIndex, 3);
        EXPECT_EQ(r.initDir, ExportFolder()) << "nothing remembered yet";
        forms::DialogAnswer a;
        a.text = target;
        a.filterIndex = 3;
        return a;
    });
    ExportReport(rpt, QStringLiteral("Xavora - Print Preview: Cows Not Served"), &cd, &grid, false, false, -1);
    // The hidden column is gone, lines end in carriage return and line feed, and quotes inside a
    // field are dropped instead of doubled: UK1, "A" is written as "UK1, A".
    EXPECT_EQ(read(target), QByteArray("\"Cow\",\"Days\"\r\n\"UK1, A\",\"12\"\r\n\"UK2\",\"40\"\r\n"));

    // The folder chosen is offered next time; once deleted, the export folder again.
    forms::ScriptedDialogs again;
    again.AnswerWith([&](const forms::DialogRequest& r) {
        // Both paths are reduced to their canonical form, so a different spelling of the same
        // folder does not fail the test. This needs the folder to exist, so it comes before the
        // folder is deleted.
        EXPECT_EQ(QDir(r.initDir).canonicalPath(), QDir(path(QStringLiteral("out"))).canonicalPath());
        forms::DialogAnswer a;
        a.cancelled = true;
        return a;
    });
    ExportReport(rpt, QStringLiteral("X"), &cd, &grid, false, false, -1);
    EXPECT_TRUE(again.Asked().size() == 1) << "cancelling shows nothing more";
    // Deletes the remembered folder, so the next dialog has to fall back on the export folder
    // instead of offering a path that no longer exists.
    QDir(path(QStringLiteral("out"))).removeRecursively();
    forms::ScriptedDialogs third;
    third.AnswerWith([&](const forms::DialogRequest& r) {
        EXPECT_EQ(r.initDir, ExportFolder());
        forms::DialogAnswer a;
        a.cancelled = true;
        return a;
    });
    ExportReport(rpt, QStringLiteral("X"), &cd, nullptr, true, false, -1);
}

// A spreadsheet reads the grid's CSV in the Windows code page, each field in
// its quotes: a name with a comma, curly quotes and the other letters of the
// code page come back as they stand in the grid.
TEST_F(ExportTest, AGridsCsvReadsBackInTheCodePageWithEveryField)
{
    // The euro sign, the dash and the curly apostrophes are in the Windows code page but not in
    // Latin-1, so writing the file as Latin-1 would lose them even though the é would survive.
    const std::vector<QStringList> rows = {{QStringLiteral("Smith, Sons"), QStringLiteral("O\u2019Brien\u2019s Daisy")},
                                           {QStringLiteral("Caf\u00E9 Farm"), QStringLiteral("\u20AC12 \u2013 sold")}};
    forms::FlexGrid grid;
    fill(grid, {QStringLiteral("Customer"), QStringLiteral("Cow")}, rows);
    report::Report rpt;
    rpt.Run();
    forms::CommonDialog cd;
    const QString target = path(QStringLiteral("list.csv"));
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        forms::DialogAnswer a;
        a.text = target;
        a.filterIndex = 3;
        return a;
    });
    ExportReport(rpt, QStringLiteral("Xavora - Print Preview: Cows Sold"), &cd, &grid, false, false, -1);
    const QByteArray bytes = read(target);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no mark: the code page, as every other export";
    // The headings form the first row of the file, so they are put ahead of the grid's rows before
    // the whole is compared.
    std::vector<QStringList> expected{{QStringLiteral("Customer"), QStringLiteral("Cow")}};
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(xavtest::CsvRows(bytes), expected) << bytes.toStdString();
}

// The file takes the extension of the kind chosen in the dialog unless the
// name typed already ends in it; two kinds of one report are two files.
TEST_F(ExportTest, TheFileTakesTheExtensionOfTheKindChosen)
{
    forms::FlexGrid grid;
    fill(grid, {"Cow", "Days"}, {{"UK1", "12"}});
    report::Report rpt;
    rpt.Run();
    forms::CommonDialog cd;
    QDir().mkpath(path(QStringLiteral("ext")));
    // The extension is compared without regard to case, so "list.CSV" is kept. Any other ending
    // counts as part of the name: "list.txt" saved as PDF becomes "list.txt.pdf", and "herd.v2"
    // gains ".csv".
    const struct {
        const char* typed;
        int filterIndex;   // of the full list with a grid: rtf, txt, csv, xlsx, pdf
        const char* written;
    } cases[] = {
        {"Udder Health Action List", 3, "Udder Health Action List.csv"},
        {"Udder Health Action List", 5, "Udder Health Action List.pdf"},
        {"Udder Health Action List", 1, "Udder Health Action List.rtf"},
        {"Udder Health Action List", 4, "Udder Health Action List.xlsx"},
        {"list.CSV", 3, "list.CSV"},
        {"list.txt", 2, "list.txt"},
        {"list.txt", 5, "list.txt.pdf"},
        {"herd.v2", 3, "herd.v2.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.filterIndex);
        // The check below lists everything in the folder, so a file left by the case before would
        // appear in the result.
        QDir(path(QStringLiteral("ext"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("ext")));
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest&) {
            forms::DialogAnswer a;
            a.text = path(QStringLiteral("ext/") + QString::fromLatin1(c.typed));
            a.filterIndex = c.filterIndex;
            return a;
        });
        ExportReport(rpt, QStringLiteral("Xavora - Print Preview: Udder Health Action List"), &cd, &grid, false, false,
                     -1);
        // All file names are joined into one text, so a second file written beside the expected
        // one fails the test just as a wrong name does.
        EXPECT_EQ(QDir(path(QStringLiteral("ext"))).entryList(QDir::Files).join(u'|').toStdString(), c.written);
        EXPECT_EQ(dialogs.Asked().size(), 1u) << "no error box";
    }
}

TEST_F(ExportTest, AFailedExportSaysSoAndGoesOn)
{
    report::Report rpt;
    rpt.Run();
    forms::CommonDialog cd;
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        forms::DialogAnswer a;
        // The folder does not exist, so the file cannot be created and the export fails after the
        // dialog has been answered.
        a.text = path(QStringLiteral("no/such/folder/x.pdf"));
        a.filterIndex = 1;
        return a;
    });
    // Answers the error box that follows the file dialog.
    dialogs.Answer(forms::vbOK);
    ExportReport(rpt, QStringLiteral("X"), &cd, nullptr, true, false, -1);
    // Stops the test here if the error box never came, as the lines below read the second entry.
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("An Error occured Exporting the Report!\r\rReport NOT exported correctly"));
    EXPECT_EQ(dialogs.Asked()[1].title, QStringLiteral("Xavora"));
}

TEST_F(ExportTest, EmailLeavesThePdfAndSpoolsTheMessage)
{
    report::Report rpt;
    rpt.Run();
    // Takes the place of the window that asks for the recipient and text; returning true lets the
    // sending go on. The function is set for the whole program, so it is cleared again after the
    // call, or later tests would get this answer.
    Report_Functions::SetEmailDetailsAsker([](Report_Functions::EmailDetails& d, forms::Form*) {
        d.To = QStringLiteral("vet@practice.example");
        d.Body = QStringLiteral("Please see attached");
        return true;
    });
    // A message already waiting that can never be sent (it has no
    // recipient) is put aside, told, and does not stop this one.
    touch(QStringLiteral("SPOOL/TRANSFER.OUT"), "waiting");
    // A mail server on this computer, and no status window.
    xavtest::LoopbackOutgoingMail outgoing;
    // The server must be running before the report is mailed, because the message is sent within
    // the call and not at some later time.
    ASSERT_TRUE(outgoing.Start());
    xavtest::LoopbackMailbox& box = outgoing.box;
    EmailPMain::SetStatusWindowFactory({});
    // (The fixture's farm has no customer record: the sender's look-up tells
    // its error first.)
    forms::ScriptedDialogs dialogs;
    // Two boxes are expected, in this order: the sender's look-up error, then the notice about the
    // waiting message.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    const QString pdf = EmailReportAsPDF(rpt, QStringLiteral("Xavora - Print Preview: Cows Not Served"), nullptr, true);
    Report_Functions::SetEmailDetailsAsker(nullptr);
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("Export/Cows Not Served.PDF"))) << pdf.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    // Shows that both boxes appeared, which also makes the last one asked the notice about the
    // message put aside.
    ASSERT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("TRANSFER.OUT (to no one): no recipient")))
        << dialogs.LastAsked().prompt.toStdString();
    // The old message is moved with its content unchanged and not deleted, so it can still be
    // looked at later.
    EXPECT_EQ(read(path(QStringLiteral("SPOOL/Unsent/TRANSFER.OUT"))), QByteArray("waiting"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("SPOOL/TRANSFER.OUT"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("SPOOL/TRANSFER1.OUT")))) << "sent, and gone";
    // Exactly one message arrived, so the one without a recipient was not delivered along with the
    // new one. The lines below read the first entry and need this to hold.
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Messages()[0].recipients, QStringList{QStringLiteral("vet@practice.example")});
    const EmailPMain::ReceivedMessage sent = EmailPMain::ParseMessage(box.Messages()[0].raw);
    // The subject is made up of the farm's name, the report title without its "Print Preview"
    // lead, and the program's name.
    EXPECT_EQ(sent.Header(QStringLiteral("subject")), QStringLiteral("Hill Top Farm Ltd - Cows Not Served (produced by Xavora)"));
    ASSERT_EQ(sent.attachments.size(), 1u);
    EXPECT_EQ(sent.attachments[0].fileName, QStringLiteral("Cows Not Served.PDF"));
}

} // namespace

} // namespace Active_Reports_Functions_tests
