// Shared_Functions: text helpers, arrays, labels, tabs, help pages, export
// folders, mail addresses and grids written as comma-separated files.
#include "app/utilities/Shared_Functions.h"

#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <gtest/gtest.h>

namespace shared_functions_tests {

namespace {

using namespace Shared_Functions;

TEST(Shared_Functions, TextHelpers)
{
    // Mode 0 matches case exactly and mode 1 ignores it, so "cattle" changes nothing in "Cattle
    // CATTLE" under 0 and gives "x x" under 1. An empty search text must leave the input as it is.
    struct Rep { const char* text; const char* search; const char* with; int mode; const char* out; };
    for (const Rep& r : {Rep{"a-b-c", "-", "+", 0, "a+b+c"}, Rep{"Cattle CATTLE", "cattle", "x", 0, "Cattle CATTLE"},
                         Rep{"Cattle CATTLE", "cattle", "x", 1, "x x"}, Rep{"", "a", "b", 0, ""},
                         Rep{"abc", "z", "y", 0, "abc"}, Rep{"abc", "", "y", 0, "abc"}})
        EXPECT_EQ(ReplaceText(r.text, r.search, r.with, r.mode), QString::fromLatin1(r.out)) << r.text;
    // The digits run from the lowest bit upward, the reverse of usual notation: 6 is 0 ones, 1 two
    // and 1 four, hence "011", and 8 is "0001".
    struct Bin { long n; const char* out; };
    for (const Bin& b : {Bin{6, "011"}, Bin{1, "1"}, Bin{0, "0"}, Bin{8, "0001"}})
        EXPECT_EQ(ToBinaryString(b.n), QString::fromLatin1(b.out)) << b.n;
    // With true as the last argument the fill goes on the left; by default it is spaces on the
    // right. Text longer than the width is returned whole, not cut.
    EXPECT_EQ(PadString("7", 3, QLatin1Char('0'), true), "007");
    EXPECT_EQ(PadString("ab", 4), "ab  ");
    EXPECT_EQ(PadString("abcdef", 4, QLatin1Char('0'), true), "abcdef");
    // Empty text counts as all digits, so a caller that needs a number has to test for emptiness
    // itself.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("12a"));
    // A sign is not a digit, so negative numbers fail.
    EXPECT_FALSE(IsAllDigits("-1"));
    // NoNull reads through the program's global objects: made here, as the
    // test may run alone.
    xavora::CreateGlobalObjects();
    EXPECT_EQ(NoNull(vb::Variant::Null()), "");
}

TEST(Shared_Functions, PrintPreviewTitles)
{
    xavtest::ProgramFolder home;
    struct Case { const char* caption; const char* title; };
    // The words "Print Preview" and the program's name are dropped from the caption together with
    // their separators. When nothing is left, as with " - Xavora", the program's name becomes the
    // title.
    for (const Case& c : {Case{"Print Preview: Herd List - Xavora", "Herd List"},
                          Case{"Stock Report - Print Preview", "Stock Report"}, Case{"Print Preview: ", "Xavora"},
                          Case{" - Xavora", "Xavora"}})
        EXPECT_EQ(GetPrintPreviewTitle(c.caption), QString::fromLatin1(c.title)) << c.caption;
}

TEST(Shared_Functions, MailAddresses)
{
    struct Case { const char* address; bool valid; };
    for (const Case& c : {Case{"jo@farm.co.uk", true}, Case{"\"J Smith\"@farm.com", true}, Case{"a@b.c", false},
                          Case{"jo.farm.co.uk", false}, Case{"jo@farm", false}, Case{"jo@@farm.com", false},
                          Case{"j o@farm.com", false}, Case{"jo@farm.com.", false}, Case{"", false}})
        EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST(Shared_Functions, ArraysFindTheFirstMatch)
{
    const std::vector<vb::Variant> list = {vb::Variant(3), vb::Variant("x"), vb::Variant(3), vb::Variant::Null()};
    // -7 can't be a real position, so it shows whether the search wrote to index.
    long index = -7;
    EXPECT_TRUE(FindInArray(list, vb::Variant(3), index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(FindInArray(list, vb::Variant("x"), index));
    EXPECT_EQ(index, 1);
    // Put back because the search for "x" left 1 here; a failed search must leave the caller's
    // value alone.
    index = -7;
    EXPECT_FALSE(FindInArray(list, vb::Variant(4), index));
    EXPECT_EQ(index, -7);
    const std::vector<std::vector<vb::Variant>> rows = {{vb::Variant("FARM"), vb::Variant(1)},
                                                        {vb::Variant("HILL"), vb::Variant(2)},
                                                        {vb::Variant("HILL"), vb::Variant(3)}};
    long row = -1;
    // Column 0 is searched and "HILL" stands in rows 1 and 2; the first of them is reported.
    EXPECT_TRUE(FindInArray2D(rows, vb::Variant("HILL"), 0, row));
    EXPECT_EQ(row, 1);
    // The rows have two cells, so column 5 lies outside them; that counts as not found and raises
    // no error.
    EXPECT_FALSE(FindInArray2D(rows, vb::Variant("HILL"), 5, row));
    EXPECT_FALSE(FindInArray2D({}, vb::Variant("HILL"), 0, row));
}

TEST(Shared_Functions, LabelsAndTabs)
{
    forms::Form frm(QStringLiteral("frmTest"));
    auto* lbl = frm.Add<forms::Label>(QStringLiteral("lblStatus"));
    // Hidden first, so that the visible label below proves SetStatusLabel shows it.
    lbl->Visible(false);
    SetStatusLabel(lbl, true, "Not found");
    EXPECT_TRUE(lbl->Visible());
    EXPECT_EQ(lbl->Caption(), "Not found");
    EXPECT_EQ(lbl->ForeColor(), forms::vbRed);
    SetStatusLabel(lbl, false, "Found");
    EXPECT_EQ(lbl->ForeColor(), forms::vbBlue);
    SetLinkLabelHover(lbl, true);
    EXPECT_TRUE(lbl->FontUnderline());
    EXPECT_EQ(lbl->ForeColor(), forms::vbBlue);
    // Leaving the label turns it black; the blue it had before the hover does not come back.
    SetLinkLabelHover(lbl, false);
    EXPECT_FALSE(lbl->FontUnderline());
    EXPECT_EQ(lbl->ForeColor(), forms::vbBlack);

    auto* tabs = frm.Add<forms::TabStrip>(QStringLiteral("tabMain"));
    // Position 0 appends: "ADD" is added second and is found at 2, which also shows that tabs
    // count from 1.
    tabs->Add(0, "ACC", "Account");
    tabs->Add(0, "ADD", "Address");
    long index = 0;
    EXPECT_TRUE(FindTabByKey(tabs, "ADD", index));
    EXPECT_EQ(index, 2);
    // As with the array searches, a missing key returns false and leaves index at its last value.
    EXPECT_FALSE(FindTabByKey(tabs, "BNos", index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(Exists(lbl));
    EXPECT_FALSE(Exists(static_cast<forms::Control*>(nullptr)));
}

TEST(Shared_Functions, HelpPagesComeFromTheHelpFolder)
{
    xavtest::ProgramFolder home;
    QDir(home.path()).mkdir("Help");
    // The page number is the file name, so page 2020 exists and page 17 does not.
    os::replaceFile(home.filePath("Help/2020.htm"), "<html></html>");
    QStringList opened;
    // The opener takes the place of showing the page and records the file name. It holds a
    // reference to opened, so it must be cleared before that list goes out of scope.
    SetHelpPageOpener([&](const QString& path) { opened << os::fileName(path); return true; });
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ShowHelpPage(nullptr, 2020);
    // No file exists for this page, so the opener is not called and the user gets a message
    // instead.
    ShowHelpPage(nullptr, 17);
    SetHelpPageOpener({});
    EXPECT_EQ(opened, QStringList({"2020.htm"}));
    // ASSERT stops the test here on a wrong count; with EXPECT the next line would read element 0
    // of a list that may be empty.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, "Sorry - the requested Help Page cannot be found! (Page 17)");
}

TEST(Shared_Functions, ExportFolderFallsBackToTheProgramsExportFolder)
{
    xavtest::ProgramFolder home;
    const QString fallback = os::joinPath(home.path(), "Export");
    EXPECT_EQ(GetExportFolder("FarmExport"), fallback);
    EXPECT_TRUE(os::folderExists(fallback));
    QDir(home.path()).mkdir("Out");
    SetExportFolder("FarmExport", home.filePath("Out"));
    EXPECT_EQ(GetExportFolder("FarmExport"), home.filePath("Out"));
    // The setting still names this folder, so GetExportFolder has to look at the disk again and
    // not rely on the stored path.
    QDir(home.filePath("Out")).removeRecursively();   // a folder no longer there
    EXPECT_EQ(GetExportFolder("FarmExport"), fallback);
}

// ---- Grids ------------------------------------------------------------------------

class Shared_Functions_Grid : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes a test makes to the grid do not
    // reach the next one.
    void SetUp() override
    {
        grid = frm.Add<forms::FlexGrid>(QStringLiteral("grdList"));
        grid->Rows(4);
        grid->Cols(4);
        grid->FixedRows(1);
        grid->FixedCols(0);
        // The names hold a quotation mark and a comma, the two characters that could break a
        // comma-separated line.
        const char* cells[4][4] = {{"Tag", "Name", "key", "CSVExtra Note"},
                                   {"UK1", "Daisy \"D\"", "k1", "n1"},
                                   {"UK2", "Buttercup", "k2", "n2"},
                                   {"UK3", "Clover, Red", "k3", "n3"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) grid->TextMatrix(r, c, QString::fromLatin1(cells[r][c]));
        grid->ColWidth(2, 0);   // a sort key
        grid->ColWidth(3, 0);   // hidden, but asked for by its heading
        // Replaces "k2", so column 2 can also serve as the tick column. Row 3 stays unticked but
        // carries row data, which gives the tick filter both of its reasons to keep a row.
        grid->TextMatrix(2, 2, "Y");
        grid->RowData(3, 5);
    }
    // Exports the grid and reads the file back as text. Repeated calls share one path, so each
    // export must replace the file and not append to it.
    QString Written(bool includeHidden, long tickCol)
    {
        const QString path = home.filePath("grid.csv");
        EXPECT_TRUE(CreateCSVFromGrid(grid, path, includeHidden, tickCol));
        return QString::fromUtf8(os::readFile(path));
    }
    xavtest::ProgramFolder home;
    forms::Form frm{QStringLiteral("frmGrid")};
    forms::FlexGrid* grid = nullptr;
};

TEST_F(Shared_Functions_Grid, WritesShownAndExtraColumnsQuoted)
{
    // Column 2 has zero width and is left out, while column 3 is kept for its "CSVExtra" heading.
    // Quotation marks inside a cell are removed, a comma stays within the quoted field, and the
    // last row also ends with a line break.
    EXPECT_EQ(Written(false, -1), "\"Tag\",\"Name\",\"CSVExtra Note\"\r\n"
                                  "\"UK1\",\"Daisy D\",\"n1\"\r\n"
                                  "\"UK2\",\"Buttercup\",\"n2\"\r\n"
                                  "\"UK3\",\"Clover, Red\",\"n3\"\r\n");
    EXPECT_EQ(Written(true, -1).section("\r\n", 0, 0), "\"Tag\",\"Name\",\"key\",\"CSVExtra Note\"");
    // With a tick column only ticked rows, rows with data and the headings.
    EXPECT_EQ(Written(false, 2), "\"Tag\",\"Name\",\"CSVExtra Note\"\r\n"
                                 "\"UK2\",\"Buttercup\",\"n2\"\r\n"
                                 "\"UK3\",\"Clover, Red\",\"n3\"\r\n");
}

TEST_F(Shared_Functions_Grid, RefusesWhatIsNotAGridAndReportsAFileItCannotOpen)
{
    auto* txt = frm.Add<forms::TextBox>(QStringLiteral("txtNote"));
    try {
        // A control of another kind raises an error, unlike the file failure further down, which
        // gives a message and returns false.
        CreateCSVFromGrid(txt, home.filePath("x.csv"), false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3587);
        EXPECT_EQ(e.Description(), "Grid is not a grid, it is a TextBox");
        EXPECT_EQ(e.Source(), "Public_Functions: CreateCSVFromGrid");
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // The folder "missing" was never made, so the file cannot be created there.
    EXPECT_FALSE(CreateCSVFromGrid(grid, home.filePath("missing/x.csv"), false));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Unable to open file - Access Denied");
}

TEST_F(Shared_Functions_Grid, RowsByPositionAndColouring)
{
    long top = 0;
    // top is the sum of the heights above row r. Checking the first and last position of each row
    // catches a boundary that is off by one.
    for (long r = 0; r < 4; ++r) {
        EXPECT_EQ(GetGridRow(top, grid), r);
        EXPECT_EQ(GetGridRow(top + grid->RowHeight(r) - 1, grid), r);
        top += grid->RowHeight(r);
    }
    // top now equals the height of all four rows, the first position below the grid.
    EXPECT_EQ(GetGridRow(top, grid), -1);
    EXPECT_EQ(GetGridRow(-1, grid), -1);

    // The colouring must leave the current cell where the user had it, so a cell other than the
    // default is chosen before the call.
    grid->Row(2);
    grid->Col(1);
    SortFlexGrid(grid, forms::vbYellow);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    // CellBackColor reads the current cell, so the cell to inspect has to be selected first.
    grid->Row(3);
    grid->Col(3);
    EXPECT_EQ(grid->CellBackColor(), forms::vbYellow);
    grid->Row(0);
    EXPECT_NE(grid->CellBackColor(), forms::vbYellow);   // the headings keep theirs
}

} // namespace

} // namespace shared_functions_tests
