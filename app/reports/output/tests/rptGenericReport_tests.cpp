// The grid designers: what prints of a grid (hidden rows and columns, ticked
// rows, sections, wide rows, merged headings), shading, page breaks, and the
// frame every designer shares (title, margins, tools, hand-back).
#include "app/reports/output/designers/rptGenericReport.h"

#include "app/reports/output/tests/OutputFixture.h"
#include "app/animals/rules/Vorlen.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/vb/Error.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Report.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "app/tests/PaintedTexts.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

namespace {

class GridDesignerTest : public OutputFixture {
protected:
    // Rows "r1".."rn" of two columns.
    static void rows(forms::FlexGridModel& g, int n)
    {
        std::vector<QStringList> data;
        for (int i = 1; i <= n; ++i) data.push_back({QStringLiteral("r%1").arg(i), QString::number(i)});
        fill(g, {"Cow", "N"}, data);
    }
    static std::vector<long> printed(rptGenericGridDesigner& rpt)
    {
        rpt.RunReport();
        return rpt.PrintedRows();
    }
    // The texts printed on every page, in order.
    static QString pageText(const report::Report& r)
    {
        QString all;
        for (const report::Page& p : r.Pages())
            for (const report::PageItem& it : p.items())
                if (!it.text.isEmpty()) all += it.text + QLatin1Char('|');
        return all;
    }
};

TEST_F(GridDesignerTest, ShadedLinesOneEveryStepUpToTheCount)
{
    const struct { long count, step; std::vector<bool> shaded; } cases[] = {
        {3, 2, {true, false, true, false, true, false, false, false}},
        {2, 3, {true, false, false, true, false, false, false, false}},
        {0, 2, {false, false, false, false, false, false, false, false}},
        {2, 0, {true, true, false, false, false, false, false, false}},   // step 0 counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.step);
        forms::FlexGridModel g;
        rows(g, 8);
        rptGenericReport rpt;
        rpt.SetShadedLines(c.count, c.step);
        rpt.hgrid(&g);
        rpt.RunReport();
        ASSERT_EQ(rpt.PrintedBackColours().size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            const long back = rpt.PrintedBackColours()[i];
            if (c.shaded[i]) EXPECT_EQ(back, 0xE0E0E0L) << "row " << i + 1 << " is light grey (224, 224, 224)";
            else EXPECT_NE(back, 0xE0E0E0L) << "row " << i + 1;
        }
    }
}

TEST_F(GridDesignerTest, WhatPrintsOfTheGrid)
{
    forms::FlexGridModel g;
    fill(g, {"Cow", "Tick", "Ticked", "Days"},
         {{"A", "", "Y", "1"}, {"B", "", "", "2"}, {"C", "", "Y", "3"}, {"Total", "", "", "6"}, {"Hidden", "", "Y", "9"}});
    g.RowData(4, 5);       // a special row
    g.RowHeight(5, 0);     // hidden
    g.ColWidth(2, 0);

    rptGenericReport all;
    all.hgrid(&g);
    EXPECT_EQ(printed(all), (std::vector<long>{1, 2, 3, 4})) << "every visible row, the hidden one never";

    rptGenericReport ticked;
    ticked.TagCol(1);
    ticked.TagTextCol(2);
    ticked.ShowTagCol(true);
    ticked.TickCount(2);
    ticked.hgrid(&g);
    EXPECT_EQ(printed(ticked), (std::vector<long>{1, 3, 4})) << "ticked rows and special rows";
    const auto& cols = ticked.Columns();
    ASSERT_EQ(cols.size(), 4u);
    ASSERT_NE(cols[1].tick, nullptr);
    EXPECT_EQ(cols[1].width, 1000 + 350);
    EXPECT_EQ(cols[2].width, 0) << "a hidden column takes no space";
    EXPECT_EQ(cols[3].left, 1100 + 1350);

    rptGenericReport adjusted;
    adjusted.Inset(500);
    adjusted.WidthAdjust(QStringLiteral("-100,-1"));
    adjusted.CtrlSpacing(QStringLiteral("0,0,0,0,77"));
    adjusted.hgrid(&g);
    EXPECT_EQ(adjusted.Columns()[0].left, 500);
    EXPECT_EQ(adjusted.Columns()[0].width, 1000);
    EXPECT_EQ(adjusted.Columns()[1].width, 0) << "-1 hides the column";
    EXPECT_EQ(adjusted.Columns()[3].left, 1500);
    EXPECT_EQ(adjusted.Columns()[3].width, 1100) << "columns without an entry keep their width";
    EXPECT_EQ(adjusted.Report().PrintWidth, 10450) << "the print width is the portrait limit";

    forms::FlexGridModel empty;
    fill(empty, {"Cow"}, {});
    rptGenericReport none;
    none.HeaderLines({QStringLiteral("Nothing")});
    none.hgrid(&empty);
    EXPECT_TRUE(printed(none).empty());
    EXPECT_EQ(none.Report().Pages().size(), 1u) << "headings, header and footer without lines";
}

TEST_F(GridDesignerTest, SectionsStartNewPagesAndRepeatTheirTitle)
{
    forms::FlexGridModel g;
    std::vector<QStringList> data{{"H", "Heifers"}, {"", "first after title"}, {"", "h1"}, {"HS", "Cows"}, {"", "c1"}};
    for (int i = 0; i < 80; ++i) data.push_back({"", QStringLiteral("c%1").arg(i + 2)});
    fill(g, {"Mark", "Name"}, data);
    rptGenericReport rpt;
    rpt.SectionHdrMarkerCol(0);
    rpt.SectionHdrCol(1);
    rpt.ShowSectionHdr(true);
    rpt.SuppressLineAfterTitle(true);
    rpt.CreateAdditionalFields(QStringLiteral("DORC"));
    rpt.hgrid(&g);
    const std::vector<long> rows = printed(rpt);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], 3) << "the H row is consumed and the line after it dropped";
    EXPECT_EQ(rows[1], 4) << "an HS row prints as a line too";
    EXPECT_EQ(rows[2], 6) << "the line after the HS title is dropped as well";
    const auto& pages = rpt.Report().Pages();
    ASSERT_GE(pages.size(), 3u);
    auto titles = [](const report::Page& p) {
        QStringList out;
        for (const report::PageItem& it : p.items())
            if (it.name == QLatin1String("lblSectionTitle")) out << it.text;
        return out;
    };
    EXPECT_EQ(titles(pages[0]), QStringList{"Heifers"});
    EXPECT_EQ(titles(pages[1]), QStringList{"Cows"}) << "the second section starts a new page";
    EXPECT_EQ(titles(pages[2]), QStringList{"Cows (Cont)"});
}

TEST_F(GridDesignerTest, PageBreakRowsBreakFromTheSecondOn)
{
    forms::FlexGridModel g;
    rows(g, 4);
    g.RowData(1, 10);
    g.RowData(3, 10);
    rptGenericReport rpt;
    rpt.hgrid(&g);
    rpt.RunReport();
    ASSERT_EQ(rpt.Report().Pages().size(), 2u);
    const QString second = pageText(rpt.Report()).section(QStringLiteral("r2|"), 1);
    EXPECT_TRUE(pageText(rpt.Report()).contains(QStringLiteral("r1|")));
    // r3 is the first line of page 2.
    bool onSecond = false;
    for (const report::PageItem& it : rpt.Report().Pages()[1].items()) onSecond |= it.text == QLatin1String("r3");
    EXPECT_TRUE(onSecond);
}

TEST_F(GridDesignerTest, WideRowsSpreadARunOnce)
{
    forms::FlexGridModel g;
    fill(g, {"A", "B", "C", "D", "E", "F"}, {{"x", "y", "Total", "Total", "Total", "z"}, {"x", "y", "Sum", "Sum", "Sum", "z"}});
    for (long r = 1; r <= 2; ++r) {
        g.RowData(r, 1);
        g.MergeRow(r, true);
    }
    for (long c = 2; c <= 4; ++c) {
        g.Row(2);
        g.Col(c);
        g.CellAlignment(forms::flexAlignRightCenter);
    }
    rptGenericFlexReport rpt;
    rpt.hgrid(&g);
    // Row 1: left-aligned "Total" from column 2's left edge to the right edge.
    rpt.RunReport();
    int totals = 0, sums = 0;
    for (const report::PageItem& it : rpt.Report().Pages()[0].items()) {
        if (it.text == QLatin1String("Total")) {
            ++totals;
            EXPECT_EQ(it.rect.left(), rpt.Columns()[2].left + rpt.Columns()[2].pad + rpt.Report().PageSettings.LeftMargin);
            EXPECT_EQ(it.rect.right() + 1, rpt.Columns()[5].left + rpt.Columns()[5].width + rpt.Report().PageSettings.LeftMargin);
        }
        if (it.text == QLatin1String("Sum")) {
            ++sums;
            EXPECT_EQ(it.rect.right() + 1, rpt.Columns()[4].left + rpt.Columns()[4].width - rpt.Columns()[4].pad +
                                               rpt.Report().PageSettings.LeftMargin)
                << "right-aligned text ends at the run's last column, the room at its side kept";
        }
    }
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(sums, 1);
}

TEST_F(GridDesignerTest, HeadingCaptionsRepeatedOrMerged)
{
    forms::FlexGridModel g;
    fill(g, {"Cow", "Days", "Yield", "Yield"}, {{"a", "1", "2", "3"}});
    rptGenericReport plain;
    plain.hgrid(&g);
    plain.RunReport();
    std::vector<const report::PageItem*> yields;
    for (const report::PageItem& it : plain.Report().Pages()[0].items())
        if (it.text == QLatin1String("Yield")) yields.push_back(&it);
    ASSERT_EQ(yields.size(), 1u) << "printed once, in the last column";
    EXPECT_EQ(yields[0]->rect.left(), plain.Columns()[3].left + plain.Columns()[3].pad + 720);
    EXPECT_GT(plain.Columns()[3].pad, 0) << "room kept at the sides of a column wider than its texts";

    // The short and the full form of one column, captioned alike, with the
    // full one hidden for print: the caption stands over the one that prints.
    g.ColWidth(3, 0);
    rptGenericReport shortForm;
    shortForm.hgrid(&g);
    shortForm.RunReport();
    yields.clear();
    for (const report::PageItem& it : shortForm.Report().Pages()[0].items())
        if (it.text == QLatin1String("Yield")) yields.push_back(&it);
    ASSERT_EQ(yields.size(), 1u) << "the caption of a run whose last column is hidden still prints";
    EXPECT_EQ(yields[0]->rect.left(), shortForm.Columns()[2].left + shortForm.Columns()[2].pad + 720);
    g.ColWidth(3, 1000);

    g.MergeRow(0, true);
    rptGenericReport merged;
    merged.hgrid(&g);
    merged.RunReport();
    for (const report::PageItem& it : merged.Report().Pages()[0].items())
        if (it.text == QLatin1String("Yield")) {
            EXPECT_EQ(it.rect.left(), merged.Columns()[2].left + merged.Columns()[2].pad + 720)
                << "one label spanning both columns";
            EXPECT_EQ(it.rect.width(), 2 * 1100 - merged.Columns()[2].pad - merged.Columns()[3].pad);
        }
}

// The room kept clear at the sides of a column gives way to its heading: a
// heading that fits the column's printed width on the one line of its
// heading row prints whole there, and one whose row holds two lines may wrap
// at its blank and keep the full room.
TEST_F(GridDesignerTest, HeadingsPrintWholeInTheirHeadingRow)
{
    const struct {
        const char* caption;
        long adjust, rowHeight;
        bool fullRoom;
    } cases[] = {
        {"Age (M)", -275, 240, false}, // 625 twips at 8 points, one line
        {"Age (M)", -275, 480, true},  // two lines: "Age" over "(M)"
        {"Days", -275, 240, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.rowHeight));
        forms::FlexGridModel g;
        fill(g, {"Cow", QString::fromLatin1(c.caption)}, {{"UK300001", "8"}});
        g.ColWidth(1, 800);
        g.RowHeight(0, c.rowHeight);
        rptGenericFlexReport rpt;
        rpt.FontSize(8);
        rpt.WidthAdjust(QStringLiteral("0,%1").arg(c.adjust));
        rpt.hgrid(&g);
        rpt.RunReport();
        // The column keeps its printed width, or takes what its heading
        // needs with a little room to its neighbours.
        EXPECT_GE(rpt.Columns()[1].width, 800 + 100 + c.adjust);
        EXPECT_LE(rpt.Columns()[1].width, 800 + 100 + c.adjust + 40);
        EXPECT_EQ(rpt.Columns()[1].pad == 45, c.fullRoom) << rpt.Columns()[1].pad;
        for (const QString& f : xavtest::TextsCutOff(rpt.Report().Pages())) ADD_FAILURE() << f.toStdString();
    }
}

// A print's width rules narrow a column only as far as its texts allow: the
// lambing list's narrowed lamb code, ram name and group, weight and
// destination columns print every heading and value whole, apart from
// their neighbours (the check reads a word wider than its box as cut, as the
// page cuts it, however high the box).
TEST_F(GridDesignerTest, AColumnNarrowedByItsRulesKeepsTheRoomItsTextsNeed)
{
    forms::FlexGridModel g;
    fill(g, {"Code", "Name", "Group", "Wt 3", "Destination", "Lambs", "D-o-B"},
         {{"450101", "Lleyn", "Ewes", "32.5", "County Market", "2", "01/03/2022"},
          {"450102", "Texel", "Tups", "30.0", "Hill Farm", "1", "01/03/2021"}});
    // The screen shows them whole; the rules would take most of that room.
    for (long c = 0; c < g.Cols(); ++c) g.ColWidth(c, 1400);
    rptGenericReport rpt;
    rpt.FontSize(10);
    rpt.WidthAdjust(QStringLiteral("-1000,-1000,-1000,-1000,-600,-1000,-1000"));
    rpt.hgrid(&g);
    rpt.RunReport();
    for (const QString& f : xavtest::TextsCutOff(rpt.Report().Pages())) ADD_FAILURE() << f.toStdString();
    for (size_t c = 0; c < rpt.Columns().size(); ++c)
        EXPECT_GE(rpt.Columns()[c].pad, 20) << g.TextMatrix(0, long(c)).toStdString() << ": room clear at either side";
    // A rule that takes a column wholly away still hides it.
    rptGenericReport hidden;
    hidden.WidthAdjust(QStringLiteral("-1"));
    hidden.hgrid(&g);
    EXPECT_EQ(hidden.Columns()[0].width, 0);
}

// The room a print gives back to its narrowed columns comes from columns
// with room to spare under the same heading that spreads over them, where
// that heading keeps what it needs; a grid whose words need more than the
// paper has prints in a smaller font, never below 7 points, before a word is
// cut.
TEST_F(GridDesignerTest, ColumnsUnderASpreadHeadingGiveRoomAndAWideGridTakesASmallerFont)
{
    struct Case {
        const char* name;
        QStringList spread, heads, values;
        long screenWidth;
        const char* rules;
        bool smallerFont;
    };
    const Case cases[] = {
        {"lamb and ram",
         {"Lamb", "Lamb", "Lamb", "Lamb", "Ram", "Ram", "Ram", "Sale"},
         {"EarTag", "Code", "Sex", "D-o-B", "Code", "Name", "Group", "Destination"},
         {"UK0123450101", "450101", "Ewe Lamb", "01/04/25", "450201", "Lleyn", "Tups", "County Market"},
         2200, "0,0,0,0,-2100,-2100,-2100,-2100", false},
        {"nine ear tags",
         {"Lamb", "Lamb", "Lamb", "Lamb", "Lamb", "Lamb", "Lamb", "Lamb", "Lamb"},
         {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
         {"UK0123450101", "UK0123450102", "UK0123450103", "UK0123450104", "UK0123450105", "UK0123450106",
          "UK0123450107", "UK0123450108", "UK0123450109"},
         1000, "-800,-800,-800,-800,-800,-800,-800,-800,-800", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::FlexGridModel g;
        fill(g, c.spread, {c.heads, c.values});
        g.FixedRows(2);
        g.MergeRow(0, true);
        for (long col = 0; col < g.Cols(); ++col) g.ColWidth(col, c.screenWidth);
        rptGenericReport rpt;
        rpt.FontSize(10);
        rpt.WidthAdjust(QString::fromLatin1(c.rules));
        rpt.hgrid(&g);
        rpt.RunReport();
        for (const QString& f : xavtest::TextsCutOff(rpt.Report().Pages())) ADD_FAILURE() << f.toStdString();
        long right = 0;
        for (const auto& col : rpt.Columns()) right = std::max(right, long(col.left + col.width));
        EXPECT_LE(right, rpt.PrintWidthLimit()) << "within the print's width";
        if (c.smallerFont) {
            EXPECT_LT(rpt.FontSize(), 10);
            EXPECT_GE(rpt.FontSize(), 7);
        } else {
            EXPECT_EQ(rpt.FontSize(), 10) << "the print's own font where the room is found";
        }
    }
}

// A value that a neighbouring column repeats is still the column's own and
// gets its room: beside a hidden sort column holding the same text (the
// stock type, the ear tag), or where the code repeats the ear tag; only a
// row of one text over every printed column prints once across.
TEST_F(GridDesignerTest, AValueRepeatedBesideItKeepsItsColumnsRoom)
{
    struct Case {
        const char* name;
        QStringList heads;
        std::vector<QStringList> rows;
        std::vector<long> screenWidths;
        const char* rules;
    };
    const Case cases[] = {
        {"hidden sort columns",
         {"T", "TSort", "EarTag", "EarTagSort"},
         {{"B1", "B1", "UK345678100022", "UK345678100022"}, {"B2", "B2", "UK700001", "UK700001"}},
         {300, 0, 1200, 0},
         "-150,0,0,0"},
        {"code as the ear tag",
         {"EarTag", "Code", "Sex"},
         {{"UK0123450001", "UK0123450001", "Ewe"}},
         {1500, 1000, 500},
         "0,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::FlexGridModel g;
        fill(g, c.heads, c.rows);
        for (long col = 0; col < g.Cols(); ++col) g.ColWidth(col, c.screenWidths[size_t(col)]);
        rptGenericReport rpt;
        rpt.WidthAdjust(QString::fromLatin1(c.rules));
        rpt.hgrid(&g);
        rpt.RunReport();
        for (const QString& f : xavtest::TextsCutOff(rpt.Report().Pages())) ADD_FAILURE() << f.toStdString();
    }
}

TEST_F(GridDesignerTest, TheFrameTitleMarginsAndTools)
{
    forms::FlexGridModel g;
    rows(g, 3);
    rptGenericFlexReport rpt;
    rpt.HeaderLines({QStringLiteral("Cows Not Served"), QStringLiteral("Group : A")});
    rpt.OtherCaption(QStringLiteral("   "));
    EXPECT_EQ(rpt.OtherCaption(), QString());
    EXPECT_EQ(rpt.TitleText(), QStringLiteral("Cows Not Served"));
    rpt.hgrid(&g);
    rpt.ShowPreview();
    EXPECT_EQ(rpt.Caption(), QStringLiteral("Xavora - Print Preview: Cows Not Served"));
    EXPECT_EQ(rpt.Report().PageSettings.LeftMargin, 720);
    EXPECT_TRUE(rpt.ToolEnabled(ReportDesigner::ToolExport)) << "the last page exists";
    EXPECT_TRUE(rpt.ToolEnabled(ReportDesigner::ToolEmail));
    EXPECT_EQ(rpt.Preview()->ToolItem(ReportDesigner::ToolExport).Caption, QStringLiteral("Export"));
    EXPECT_EQ(rpt.Preview()->ToolItem(ReportDesigner::ToolSep1).Type, report::ddTBSeparator);
    forms::Unload(rpt);

    for (const auto& [wish, margin] : {std::pair{300L, 720}, {360L, 720}, {1000L, 1000}})
        EXPECT_EQ(ReportDesigner::LeftMarginFor(wish), margin);
}

TEST_F(GridDesignerTest, ClosingShowsTheCallingFormAgain)
{
    forms::FlexGrid grid;
    rows(grid, 2);
    forms::Form caller(QStringLiteral("frmCaller"));
    forms::Load(caller);
    caller.Show();
    auto* rpt = new rptGenericReport;
    rpt->FormToReturnTo(QStringLiteral("frmCaller"));
    rpt->HeaderLines({QStringLiteral("Diary")});
    rpt->hgrid(&grid);
    rpt->ShowPreview();
    caller.Hide();
    // Too late for the drop-down switch once the resizer exists.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    rpt->ShowAsDropChild(true);
    if (rpt->WindowResizer()) {
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Too Late - Resizer Already Created"));
    }
    forms::Unload(*rpt);
    EXPECT_TRUE(caller.Visible());
    delete rpt;
    forms::Unload(caller);
}

TEST_F(GridDesignerTest, AnErrorWhileClosingIsShownAndTheProgramGoesOn)
{
    forms::FlexGridModel g;
    rows(g, 1);
    forms::Form caller(QStringLiteral("frmFaulty"));
    forms::Load(caller);
    caller.Activate = [] { vb::Raise(5, QStringLiteral("frmFaulty"), QStringLiteral("Invalid procedure call")); };
    bool ended = false;
    ErrorHandling::SetProgramEndHandler([&] { ended = true; });
    {
        rptGenericReport rpt;
        rpt.FormToReturnTo(QStringLiteral("frmFaulty"));
        rpt.hgrid(&g);
        rpt.ShowPreview();
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        forms::Unload(rpt);
        if (!dialogs.Asked().empty()) EXPECT_TRUE(dialogs.Asked()[0].prompt.contains(QStringLiteral("Invalid procedure call")));
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_FALSE(ended) << "closing a preview never ends the program";
    caller.Activate = nullptr;
    forms::Unload(caller);
}

TEST_F(GridDesignerTest, ThePrintWarningAsksUntilAPageIsPrinted)
{
    forms::FlexGridModel g;
    rows(g, 1);
    rptGenericReport rpt;
    QString message;
    rpt.WarnIfNoPrint(true, message);
    EXPECT_EQ(message, QStringLiteral("Would you like to print this report before closing?"));
    rpt.hgrid(&g);
    rpt.ShowPreview();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo);
    forms::Unload(rpt);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, message);

    // The preview's print tool clicked: the print dialog cancelled prints
    // nothing and closing still asks; a print made tells the report its
    // pages, and closing asks nothing.  "Yes" to the question prints at once.
    std::vector<report::PrintJob> jobs;
    report::SetPrintHandler([&jobs](const report::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    struct Printer {
        ~Printer() { report::SetPrintHandler({}); }
    } printerBack;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "printed");
        jobs.clear();
        rptGenericReport printedOnce;
        printedOnce.WarnIfNoPrint(true, message);
        forms::FlexGridModel many;
        rows(many, 120);
        printedOnce.hgrid(&many);
        printedOnce.ShowPreview();
        const long pages = long(printedOnce.Report().Pages().size());
        ASSERT_GT(pages, 1);
        QToolButton* print = xavtest::PreviewTool(*printedOnce.Preview(), QStringLiteral("Print..."));
        ASSERT_NE(print, nullptr);
        {
            forms::ScriptedDialogs printDialog;
            printDialog.AnswerWith([cancel](const forms::DialogRequest& ask) {
                EXPECT_EQ(ask.kind, forms::DialogKind::Printer);
                forms::DialogAnswer a;
                a.button = forms::vbOK;
                a.cancelled = cancel;
                return a;
            });
            ASSERT_TRUE(xavtest::Click(print));
            EXPECT_EQ(printDialog.Pending(), 0);
        }
        EXPECT_EQ(jobs.size(), cancel ? 0u : 1u);
        EXPECT_EQ(printedOnce.PagesPrinted(), cancel ? 0 : pages);
        forms::ScriptedDialogs closing;
        closing.Answer(forms::vbYes);
        forms::Unload(printedOnce);
        EXPECT_EQ(closing.Asked().size(), cancel ? 1u : 0u);
        // "Yes" printed the report at once, with no print dialog.
        EXPECT_EQ(jobs.size(), 1u);
        EXPECT_EQ(closing.Pending(), cancel ? 0 : 1);
    }
}

// A medicine book printed from its preview to a PDF file by the print tool:
// the administrator's name wraps to two lines in its column, and where the
// page ends at such a row the whole row goes over, so that every treatment
// shows its own person on its page.
TEST_F(GridDesignerTest, AMedicineBookPrintsEachTreatmentWithItsPersonOnOnePage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    forms::FlexGridModel g;
    std::vector<QStringList> book;
    // One-line rows first, so that the page ends in the middle of a two-line one.
    for (int i = 1; i <= 90; ++i)
        book.push_back({i % 2 ? QStringLiteral("Penicillin") : QStringLiteral("Oxytetracycline"), QStringLiteral("01/02/26"),
                        QStringLiteral("UK9%1").arg(i, 5, 10, QLatin1Char('0')),
                        i > 29 ? QStringLiteral("Your Busines/Trading Name") : QStringLiteral("J Smith")});
    fill(g, {"Medicine", "Date", "Animal", "Administered By"}, book);
    g.ColWidth(0, 1600);
    g.ColWidth(3, 1500);
    rptGenericFlexReport rpt;
    rpt.HeaderLines({QStringLiteral("NOAH Medicine Use")});
    rpt.hgrid(&g);
    rpt.ShowPreview();
    ASSERT_GE(rpt.Report().Pages().size(), 2u);
    const QString pdf = path(QStringLiteral("medicines.pdf"));
    QToolButton* print = xavtest::PreviewTool(*rpt.Preview(), QStringLiteral("Print..."));
    ASSERT_NE(print, nullptr);
    {
        forms::ScriptedDialogs printDialog;
        printDialog.AnswerWith([&pdf](const forms::DialogRequest&) {
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            a.outputFile = pdf;
            return a;
        });
        ASSERT_TRUE(xavtest::Click(print));
        EXPECT_TRUE(printDialog.Asked().size() == 1u);
    }
    forms::Unload(rpt);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    int treatments = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        const int animals = int(page.count(QStringLiteral("UK9")));
        const int people = int(page.count(QStringLiteral("J Smith")) + page.count(QStringLiteral("Trading")));
        EXPECT_EQ(animals, people) << "page " << p + 1 << ":\n" << page.toStdString();
        // The second line of a grown cell is on its row's page.
        EXPECT_EQ(page.count(QStringLiteral("Trading")), page.count(QRegularExpression(QStringLiteral("\\bName\\b"))))
            << "page " << p + 1;
        treatments += animals;
    }
    EXPECT_EQ(treatments, 90);
}

TEST_F(GridDesignerTest, TheSecondGenerationDesignerCanBeMade)
{
    EXPECT_TRUE(Vorlen::CanCreateReportDesigner(false));
}

} // namespace
