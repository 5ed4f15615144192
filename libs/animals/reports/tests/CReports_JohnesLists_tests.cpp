// The Johne's lists and chart as the report screen and the animal record
// show them: the rows the data builder hands over laid out with their
// captions, headings, colours, group and count rows, total lines and sort
// settings, on a small screen whose grid wrapper and chart callbacks are
// recorded; and the same lists over the builder's data of a small herd.
#include "libs/animals/johnes/tests/JohnesHerd.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/tests/MastitisScreen.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <map>

namespace CReports_JohnesLists_tests {

namespace {

using Row = std::map<QString, QString>;

// What the report object asks of the screen's grid wrapper.
struct WrapperSpy : CReportsGridWrapper {
    // The recorder starts from values a check can tell from a real call: cleared begins at -99,
    // while the results-by list passes column 0. Nothing resets the fields between two format
    // calls in one test, so a test that formats twice empties or counts them by hand.
    QString links, sortedBy, alreadySorted, stored;
    long sortRow = -99, cleared = -99, colourCol = -1;
    std::pair<long, long> fixed{-1, -1};
    // Because allowSort starts as true, a check for false proves that the formatter switched
    // sorting off. A test that checks this repeatedly sets it back to true before each run.
    bool allowSort = true, colouredLines = false;
    int restored = 0, sorts = 0;
    void SortLinks(const QString& s) override { links = s; }
    void SetFixedSortColumns(long c, long n) override { fixed = {c, n}; }
    // The text shows which sort was asked for last, and the counter shows whether a sort was asked
    // for at all. Data announced as already sorted goes to its own field below and is not counted
    // here.
    void SortColumn(const QString& s) override { sortedBy = s, ++sorts; }
    void SortColumn_DataAlreadySorted(const QString& s) override { alreadySorted = s; }
    void ClearSortColArrow(long c) override { cleared = c; }
    void AllowSort(bool on) override { allowSort = on; }
    void SortRow(long r) override { sortRow = r; }
    void ColouredLines(bool on) override { colouredLines = on; }
    void LineColourCol(long c) override { colourCol = c; }
    // The test decides what the wrapper remembers. Empty text stands for no remembered sort. With
    // text set, the formatters are expected to go through SetToStoredState and leave SortColumn
    // uncalled.
    QString StoredSortColumn() const override { return stored; }
    // Counts the call and reports success without touching the grid, so a test sees that a restore
    // was requested but not a changed row order.
    bool SetToStoredState(bool, bool) override { ++restored; return true; }
};

// The screen's side: totals raised, the wrapper by name, the chart drawn
// from the settings.
struct ScreenEvents : mastitistest::Events {
    // One recorder serves both known wrapper names, so the checks read the same object whether a
    // list is laid out for the report screen or for the animal record. The report gets a bare
    // pointer to this member, so this object has to outlive its use.
    WrapperSpy flexWrapper;
    QStringList wrappersAsked;
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        // The name is noted before it is compared, so wrappersAsked also holds names that are
        // answered with a null pointer.
        wrappersAsked << name;
        return name == QLatin1String("ulvflexReport") || name == QLatin1String("ulvflexGraphData") ? &flexWrapper
                                                                                                    : nullptr;
    }
};

// A form carrying two grids and two charts, added under the control names the report screen uses.
// The pointers returned by Add are kept so that the fixture can hand them to the report and read
// the results back from the same controls.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        flexReport = Add<forms::FlexGrid>("flexReport");
        // With the repeat fill style, a text or colour set on a selection goes to every selected
        // cell. With the single style it would reach the current cell alone, and captions, header
        // rows and count rows that span columns would be filled in one place.
        flexReport->FillStyle(forms::flexFillRepeat);   // as the screen's wrapper sets it
        msgReport = Add<forms::FlexGrid>("msgReport");
        graReport = Add<chart::MSChart>("graReport");
        graReport1 = Add<chart::MSChart>("graReport1");
    }
    forms::FlexGrid *flexReport, *msgReport;
    chart::MSChart *graReport, *graReport1;
};

// The colour dictionary as the data builder fills it.
vb::DictionaryPtr statusColours()
{
    // Each status has two entries. The plain key holds the fill that the chart's bars are checked
    // against, and the key ending in _TEXT holds the text colour that the lists are checked
    // against. For POSITIVE the two are the same.
    auto d = std::make_shared<vb::Dictionary>();
    auto add = [&d](const char* key, int r, int g, int b) {
        // An item is an array of three numbers in the order red, green, blue, not a packed colour
        // value, so a reader has to combine them itself.
        d->Add(QString::fromLatin1(key), vb::Variant(vb::VariantArray{vb::Variant(r), vb::Variant(g), vb::Variant(b)}));
    };
    add("UNKNOWN", 192, 192, 192);
    add("UNKNOWN_TEXT", 80, 80, 80);
    add("NEGATIVE", 0, 255, 0);
    add("NEGATIVE_TEXT", 0, 128, 0);
    add("UNCERTAIN", 255, 128, 0);
    add("UNCERTAIN_TEXT", 234, 117, 0);
    add("PROVISIONALLYPOSITIVE", 255, 128, 255);
    add("PROVISIONALLYPOSITIVE_TEXT", 255, 80, 255);
    add("POSITIVE", 255, 0, 0);
    add("POSITIVE_TEXT", 255, 0, 0);
    return d;
}
// RGB packs red into the lowest byte and blue into the third. kPositiveText is therefore 255,
// kNegativeText is 128 * 256 = 32768, and the 0xFF0000 checked for count rows is blue.
const long kUnknownText = forms::RGB(80, 80, 80), kNegativeText = forms::RGB(0, 128, 0),
           kUncertainText = forms::RGB(234, 117, 0), kProvPosText = forms::RGB(255, 80, 255),
           kPositiveText = forms::RGB(255, 0, 0);

// The order matters, because bind puts field n into grid column n and the formatter looks columns
// up by its own numbers. Counting from 0, Code is 1, TestDate is 6 and Value is 12, which is why
// sort texts such as "1" and "12,DESC" appear in the checks. A field inserted here shifts
// everything after it.
const QStringList kTestDetailFields{"LSIDNo", "Code",       "CodeSort",   "EarTag",     "EarTagSort",
                                    "LactNo", "TestDate",   "TestDateSort", "AgeD",     "AgeDSort",
                                    "AgeM",   "AgeMSort",   "Value",      "ValueSort",  "Result",
                                    "ResultSort", "Status", "StatusSort", "RecordType", "RecordTypeSort"};
// These 32 fields fill columns 0 to 31. The formatter's own dictionary has 35 entries for this
// list, so columns 32 to 34 lie past the data and are filled by the formatter, among them the line
// colour at 34.
const QStringList kCurrentStatusFields{
    "LSIDNo",         "Code",           "CodeSort",     "EarTag",           "EarTagSort", "DOB",
    "DOBSort",        "LactNo",         "PrevTestDate", "PrevTestDateSort", "PrevValue",  "PrevValueSort",
    "PrevResult",     "PrevResultSort", "LastTestDate", "LastTestDateSort", "LastValue",  "LastValueSort",
    "LastResult",     "LastResultSort", "TestDate",     "TestDateSort",     "DiM",        "DiMSort",
    "Value",          "ValueSort",      "Result",       "ResultSort",       "Status",     "StatusSort",
    "RecordType",     "RecordTypeSort"};

// Fixture that joins a report object to the small screen and to the herd data of its base class. A
// test calls gridFor to set the fixed rows, then bind to load the records, then a Format method,
// and only then reads cells by key, because the key-to-column dictionary comes from the formatter.
// Data is either typed in through table or produced by the base class's report call, which leaves
// it in rs.
class JohnesLists : public johnes_test::JohnesHerd {
protected:
    void SetUp() override
    {
        JohnesHerd::SetUp();
        // This is a global that bind uses to ask whether there are records, so it has to exist
        // before a test binds data. TearDown releases it again.
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // The view flag is global state too. Starting in days view is what makes the age in days
        // the visible age column, until a test switches the flag.
        g->g_blnDaysView = true;
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.m_msgReport = screen.msgReport;
        // The herd summary chart is checked on graReport, the control set as the first chart here.
        // Swapping the two lines would make those checks look at the wrong control.
        events->first = screen.graReport;
        events->second = screen.graReport1;
        r.HelperClass(events);
    }
    void TearDown() override
    {
        // The record data and the global are dropped before the base class tears down, so neither
        // is carried into the next test.
        r.m_rsADORptData.reset();
        ulvanimals::DAO_ADO.reset();
        JohnesHerd::TearDown();
    }

    // The screen's set-up of its grid for a report: rows and fixed rows.
    void gridFor(long fixedRows)
    {
        // Rows comes first because a grid needs at least one row more than it has fixed rows. For
        // two fixed rows the grid gets three, and the spare third row is where a list without
        // records puts its message.
        grid().Rows(fixedRows + 1);
        grid().FixedRows(fixedRows);
    }
    // The report data as the screen binds it: one grid row per record, each
    // field one column in field order.
    void bind(const std::shared_ptr<jet::ado::Recordset>& data)
    {
        // The report gets the recordset before the check for records, so a formatter also sees an
        // empty one and can choose the message instead of a list.
        r.m_rsADORptData = data;
        ulvanimals::pf->ResetFlexGridForData(grid(), true, true, true);
        // An empty recordset has no first record to move to, so the method stops here. The columns
        // are then not set from the data, and the row count is not cut down to the fixed rows as
        // it is below.
        if (!ulvanimals::DAO_ADO->ADORecordsExistNew(data)) return;
        const long fields = data->Fields().Count();
        grid().Cols(fields);
        // Cutting the grid down to its fixed rows makes AddItem put the first record directly
        // below the headings. With two fixed rows and six records, the records take rows 2 to 7.
        grid().Rows(grid().FixedRows());
        for (data->MoveFirst(); !data->EOF_(); data->MoveNext()) {
            QStringList cells;
            // Null fields become text here. The cells are joined by tabs and AddItem splits them
            // at tabs again, so a tab inside a value would push the following fields one column to
            // the right.
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(data->Fields(static_cast<int>(f)).Value());
            grid().AddItem(cells.join(QLatin1Char('\t')));
        }
        // The loop leaves the cursor past the last record. Without this step, a formatter that
        // starts reading at the current position would find nothing.
        data->MoveFirst();
    }
    // Rows of text fields, each given by its fields' texts.
    static std::shared_ptr<jet::ado::Recordset> table(const QStringList& names, const std::vector<Row>& rows)
    {
        std::vector<std::vector<vb::Variant>> cells;
        for (const Row& row : rows) {
            std::vector<vb::Variant> line;
            for (const QString& n : names) {
                const auto it = row.find(n);
                // A field that a row leaves out becomes empty text, not null, so the test rows can
                // name just the fields that matter.
                line.emplace_back(it == row.end() ? QString() : it->second);
            }
            cells.push_back(std::move(line));
        }
        // Every column is declared as text, including sort numbers such as StatusSort, so the
        // formatter has to turn them into numbers itself.
        return jet::ado::MakeReportRecordset(names, std::vector<jet::JetType>(size_t(names.size()), jet::JetType::Text),
                                             std::move(cells));
    }

    forms::FlexGrid& grid() const { return *screen.flexReport; }
    WrapperSpy& wrapper() { return events->flexWrapper; }
    // The dictionary is filled by the Format call, so this works only after one has run, and it
    // answers for the layout formatted last. The result of Find is used directly, so the key must
    // belong to that layout.
    long col(const QString& key) const { return vb::CLng(*r.m_dicDef->Find(key)); }
    QString cell(long row, const QString& key) const { return grid().TextMatrix(row, col(key)); }
    const forms::FlexCellFormat& format(long row, const QString& key) const { return grid().cellFormat(row, col(key)); }
    // The headings of the shown columns, left to right.
    QStringList shownHeadings(long row) const
    {
        QStringList out;
        // A column is hidden by giving it no width, not by removing it. Its number and its text
        // remain, which is why the sort columns can still be read by key.
        for (long c = 0; c < grid().Cols(); ++c)
            if (grid().ColWidth(c) > 0) out << grid().TextMatrix(row, c);
        return out;
    }
    // The list's lines below the headings, each as its row mark and the text
    // of one column.
    std::vector<std::pair<long, QString>> lines(const QString& key) const
    {
        // The row marks as the tests use them: 0 a record, 1 the grand total, 2 a group's count, 4
        // a blank spacer, 5 a record type header, 6 a status header and 8 the message for no
        // records. A record has 0 because that is what an added row starts with.
        std::vector<std::pair<long, QString>> out;
        for (long row = grid().FixedRows(); row < grid().Rows(); ++row)
            out.emplace_back(grid().RowData(row), grid().TextMatrix(row, col(key)));
        return out;
    }
    // The total line holds one text per grid column, parted by tabs, so the index here is the
    // column number. An empty line still gives one empty field, so a list without a total is
    // checked on the string itself.
    QStringList totalFields() const { return r.m_strTotalLine.split(QLatin1Char('\t')); }
    // Every cell's text, row by row.
    QStringList allText() const
    {
        // Takes in headings and hidden columns too, so comparing two of these lists shows that a
        // call changed widths or sort order without rewriting a cell.
        QStringList out;
        for (long row = 0; row < grid().Rows(); ++row)
            for (long c = 0; c < grid().Cols(); ++c) out << grid().TextMatrix(row, c);
        return out;
    }
    // Cell (row, col), both from 1, of a chart's data.
    static QString chartCell(const vb::DictionaryPtr& d, int row, int col)
    {
        // The data is an array of rows, both counted from 0, hence the subtractions. Column 1 is
        // the test's label and columns 2 to 6 are the five shares, so chartCell(s, 1, 5) reads the
        // fourth share, the negative one.
        const vb::Variant data = *d->Find(QStringLiteral("CHARTDATA"));
        return vb::NzStr(data.ArrayRef().at(static_cast<size_t>(row - 1)).ArrayRef().at(static_cast<size_t>(col - 1)));
    }

    // Members are destroyed in reverse order, so the report goes first, while the screen and the
    // events it points to still exist. Keep r last.
    Screen screen;
    std::shared_ptr<ScreenEvents> events = std::make_shared<ScreenEvents>();
    CReports r;
};

// ---- Full test details ---------------------------------------------------------------------------

Row testLine(const char* id, const char* code, int status, int type = 1, const char* result = "0")
{
    // CodeSort pads the code with zeros to six characters so that text order follows number order:
    // "000007" comes before "000010", while plain "7" would come after "10". The status feeds both
    // the shown text and StatusSort. Record type 1 is an ordinary tested cow, and types 4 and 5
    // are used for unmatched cows and for cows selected not to test.
    return {{"LSIDNo", id},
            {"Code", code},
            {"CodeSort", QStringLiteral("%1").arg(QString::fromLatin1(code), 6, QLatin1Char('0'))},
            {"Value", "0.10"},
            {"ResultSort", result},
            {"StatusSort", QString::number(status)},
            {"Status", "Status " + QString::number(status)},
            {"RecordType", QString::number(type)},
            {"RecordTypeSort", QString::number(type)}};
}

TEST_F(JohnesLists, HerdTestDetailsShowTheCowsUnderTheTestCaptionWithAFooterAndTheCodeOrder)
{
    // Two fixed rows: row 0 takes the test caption and row 1 the column headings, so the first
    // record is in row 2.
    gridFor(2);
    bind(table(kTestDetailFields, {testLine("1", "7", 4), testLine("2", "3", 0), testLine("3", "5", 3)}));
    auto colours = statusColours();
    r.FormatJohnesFullTestDetails(false, vb::Variant(vb::DateSerial(2023, 2, 1)), false, false, colours, true);

    ASSERT_EQ(r.m_dicDef->Count(), 20);
    EXPECT_EQ(shownHeadings(1), (QStringList{"Code", "EarTag", "LC", "Value", "Result", "Current Status"}));
    // The caption once over value and result, single blanks elsewhere.
    for (long c = 0; c < 20; ++c)
        EXPECT_EQ(grid().TextMatrix(0, c), c >= col("Value") && c <= col("Result") ? QStringLiteral("Test 01/02/23")
                                                                                   : QStringLiteral(" "))
            << c;
    // A merged row joins neighbouring cells that hold the same text. The hidden ValueSort column
    // lies between Value and Result, so it has to carry the caption as well or the run would be
    // broken.
    EXPECT_TRUE(grid().MergeRow(0));
    EXPECT_EQ(wrapper().sortRow, 1);
    // The numbers come in pairs of a shown column and the column it is sorted by: 1,2 is Code by
    // CodeSort and 12,13 is Value by ValueSort. LactNo at 5 has no sort column and is absent.
    EXPECT_EQ(wrapper().links, QStringLiteral("1,2,3,4,6,7,12,13,14,15,16,17,8,9,10,11"));
    // Statuses coloured by seriousness; unknown falls under negative here.
    EXPECT_EQ(format(2, "Status").foreColor, kPositiveText);
    EXPECT_EQ(format(2, "Status").bold, 1);
    // Row 3 is the second record, with status 0. This list gives it the negative colour, unlike
    // the current status list and the herd summary, where status 0 has a colour of its own.
    EXPECT_EQ(format(3, "Status").foreColor, kNegativeText);
    EXPECT_NE(format(3, "Status").bold, 1);
    EXPECT_EQ(format(4, "Status").foreColor, kProvPosText);
    // The footer from the code column on, raised for the screen.
    const QStringList total = totalFields();
    // One field for each of the 20 columns. The first, under the hidden LSIDNo, stays empty, and
    // the others repeat the same text so that the footer can span the row.
    ASSERT_EQ(total.size(), 20);
    EXPECT_EQ(total[0], QString());
    for (long c = 1; c < 20; ++c) EXPECT_EQ(total[c], QStringLiteral("3 Cows Listed"));
    EXPECT_EQ(events->totals, 1);
    EXPECT_EQ(wrapper().sortedBy, QStringLiteral("1"));
    EXPECT_TRUE(wrapper().allowSort);
    EXPECT_TRUE(grid().Redraw());

    // A sort the wrapper remembers is put back instead; "Status" heading
    // when the test is not the current one.
    wrapper().stored = QStringLiteral("12,DESC");
    wrapper().sortedBy.clear();
    // No call to gridFor is needed before binding again: bind keeps the two fixed rows and
    // replaces what is below them.
    bind(table(kTestDetailFields, {testLine("1", "1", 1)}));
    r.FormatJohnesFullTestDetails(false, vb::Variant(vb::DateSerial(2023, 2, 1)), false, false, colours, false);
    EXPECT_EQ(wrapper().restored, 1);
    EXPECT_EQ(wrapper().sortedBy, QString());
    EXPECT_EQ(grid().TextMatrix(1, col("Status")), QStringLiteral("Status"));
    EXPECT_EQ(totalFields()[1], QStringLiteral("1 Cow Listed"));
}

TEST_F(JohnesLists, RejectedLinesAreGroupedByRecordTypeAndCountedPerGroup)
{
    // Two lines of record type 1, three of type 4 and one of type 5. The types already stand
    // together, and the expected lines keep this order.
    const std::vector<Row> data{testLine("1", "1", 1), testLine("2", "2", 4),   testLine("3", "3", 1, 4),
                                testLine("4", "4", 1, 4), testLine("5", "5", 1, 4), testLine("6", "6", 1, 5)};
    struct Case {
        bool byStatus;
        std::vector<std::pair<long, QString>> want;   // row mark and the code column's text
    };
    // The first group has no header and the others have one, with a count in it when set out by
    // status. That form also ends with a total of 5, which is the 2 tested samples plus the 3
    // unmatched ones. The cow selected not to test is left out of it.
    const Case cases[] = {
        {false,
         {{0, "1"}, {0, "2"}, {4, ""}, {2, "No. Samples Tested : 2"},
          {4, ""}, {5, "Unmatched Cows"}, {0, "3"}, {0, "4"}, {0, "5"}, {4, ""}, {2, "No. Unmatched Cows : 3"},
          {4, ""}, {5, "Cows Selected Not to Test"}, {0, "6"}, {4, ""}, {2, "No. Samples Selected Not to Test : 1"}}},
        {true,
         {{0, "1"}, {0, "2"}, {4, ""}, {2, "No. Samples Tested : 2"},
          {4, ""}, {5, "Unmatched Cows (3 Cows)"}, {0, "3"}, {0, "4"}, {0, "5"}, {4, ""}, {2, "No. Unmatched Cows : 3"},
          {4, ""}, {5, "Cows Selected Not to Test (1 Cow)"}, {0, "6"}, {4, ""},
          {2, "No. Samples Selected Not to Test : 1"}, {4, ""}, {1, "Total Samples Tested : 5"}}},
    };
    auto colours = statusColours();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byStatus);
        gridFor(2);
        bind(table(kTestDetailFields, data));
        // Both cases run on the same fixture, so the counter is cleared to keep one case from
        // hiding a footer raised in the other.
        events->totals = 0;
        r.FormatJohnesFullTestDetails(false, vb::Variant(vb::DateSerial(2023, 2, 1)), true, c.byStatus, colours);
        EXPECT_EQ(lines(QStringLiteral("Code")), c.want);
        // No footer from the screen, and no re-sort that would break the groups.
        EXPECT_EQ(r.m_strTotalLine, QString());
        EXPECT_EQ(events->totals, 0);
        EXPECT_FALSE(wrapper().allowSort);
        EXPECT_EQ(grid().ColWidth(col("Status")), c.byStatus ? 0 : 1800);
        // The cow selected not to test reads N/T only when set out by status.
        const long notTested = grid().Rows() - (c.byStatus ? 5 : 3);
        // The cow is the last record of the list. Below her come a spacer and the group's count,
        // so she is third from the end. By status, another spacer and the grand total follow,
        // which makes her fifth from the end.
        EXPECT_EQ(cell(notTested, "Code"), QStringLiteral("6"));
        EXPECT_EQ(cell(notTested, "Result"), c.byStatus ? QStringLiteral("N/T") : QString());
        // Headers bold on the button face, count rows blue.
        const long header = grid().FixedRows() + 5;
        // The header sits five rows below the first record: two cows, a spacer, the first group's
        // count and another spacer come before it. With two fixed rows that is row 7, and the
        // count row checked further down is row 5.
        EXPECT_EQ(format(header, "Code").bold, 1);
        EXPECT_EQ(format(header, "Code").backColor, forms::vbButtonFace);
        EXPECT_TRUE(grid().MergeRow(header));
        EXPECT_EQ(format(grid().FixedRows() + 3, "Code").foreColor, 0xFF0000);
    }
    // The closing row is underlined.
    EXPECT_EQ(format(grid().Rows() - 1, "Code").underline, 1);
}

TEST_F(JohnesLists, RejectedLinesOfAResultsFileGetAHeaderAndACountPerKind)
{
    // Rejected lines are handed over as text keys with parts separated by bars, and the second
    // part decides the group: D for duplicates, B for blank IDs, M for multiple matches, and n for
    // unmatched cows.
    auto rejected = std::make_shared<vb::Dictionary>();
    auto add = [&](const char* key, const char* item) {
        rejected->Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(QString::fromLatin1(item)));
    };
    add("1| n |x|12,INVALID77|ABC01022009", "x|x|0.55|2");
    add("2|D|L|15|ABC01022009", "x|x|abc|0");
    add("3|D|E|UK123|ABC08022009", "x|x|0.10|x");
    add("4|B|x|x|ABC08022009", "x|x|0.20|0");
    add("5|M|x|7", "x|x|0.20|0");
    add("6|M|x|8|ABC31022009", "x|x|0.20|0");
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 0, &rejected);
    gridFor(2);
    bind(rs);
    r.FormatJohnesFullTestDetails(false, vb::Variant(vb::DateSerial(2009, 2, 1)), true, false, colours);
    // The groups do not follow the order of the keys: duplicates come first, then blank IDs,
    // unmatched cows and multiple matches. The duplicate given by UK123 has no code, so its code
    // cell is empty. The unmatched entry shows 12, the text before the comma. With no tested
    // samples in the data, there is no count row for them.
    const std::vector<std::pair<long, QString>> want{
        {5, "Duplicates (in Results File)"}, {0, ""}, {0, "15"}, {4, ""}, {2, "No. Duplicates Found : 2"},
        {4, ""}, {5, "Blank IDs"}, {0, ""}, {4, ""}, {2, "No. Blank IDs Found : 1"},
        {4, ""}, {5, "Unmatched Cows"}, {0, "12"}, {4, ""}, {2, "No. Unmatched Cows : 1"},
        {4, ""}, {5, "Results with Multiple Matches"}, {0, "7"}, {0, "8"}, {4, ""},
        {2, "No. Results with Multiple Matches : 2"}};
    EXPECT_EQ(lines(QStringLiteral("Code")), want);
    EXPECT_FALSE(wrapper().allowSort);
}

TEST_F(JohnesLists, OneCowsTestsOnTheAnimalRecordEndWithHerOwnCountLine)
{
    herd();
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 1);
    // The animal record's grid has a single heading row and no caption row above it.
    gridFor(1);
    bind(rs);
    r.FormatJohnesFullTestDetails(true, vb::Variant(), false, false, colours, false);

    EXPECT_EQ(events->wrappersAsked.last(), QStringLiteral("ulvflexGraphData"));
    ASSERT_EQ(r.m_dicDef->Count(), 22);
    // DiM takes column 12 in this layout, the place Value has in the herd layout. Cells therefore
    // have to be found by key and not by a number taken over from the other list.
    EXPECT_EQ(col("DIM"), 12);
    EXPECT_EQ(shownHeadings(0), (QStringList{"Date", "Age (D)", "LC", "DiM", "Value", "Result", "Status"}));
    // The three tests, then the blue underlined count from the date column.
    ASSERT_EQ(grid().Rows(), 5);
    EXPECT_EQ(cell(1, "TestDate"), QStringLiteral("01/02/22"));
    const long last = grid().Rows() - 1;
    // The count line begins at the date column, and the column before it stays empty. From the
    // date on, the text is repeated up to the status so that the merged row shows it once.
    EXPECT_EQ(grid().TextMatrix(last, col("TestDate") - 1), QString());
    EXPECT_EQ(cell(last, "TestDate"), QStringLiteral("3 Test Samples"));
    EXPECT_EQ(cell(last, "Status"), QStringLiteral("3 Test Samples"));
    EXPECT_EQ(format(last, "Value").foreColor, 0xFF0000);
    EXPECT_EQ(format(last, "Value").underline, 1);
    EXPECT_TRUE(grid().MergeRow(last));
    // Her count is written into the grid as a row, so no total is raised for the screen. Sorting
    // has to stay off for the same reason: a sort could move the count line in among the tests.
    EXPECT_EQ(events->totals, 0);
    EXPECT_EQ(wrapper().alreadySorted, QString::number(col("TestDate")));
    EXPECT_FALSE(wrapper().allowSort);

    // Months view swaps the two age columns and nothing else.
    const QStringList before = allText();
    // The follow-up call reads the global flag again and works on the list already laid out, with
    // no new data bound. The text taken before it shows that no cell is rewritten.
    g->g_blnDaysView = false;
    r.FormatJohnesFullTestDetails2();
    EXPECT_EQ(grid().ColWidth(col("AgeD")), 0);
    EXPECT_EQ(grid().ColWidth(col("AgeM")), 1000);
    EXPECT_EQ(allText(), before);
    EXPECT_TRUE(grid().Redraw());
}

TEST_F(JohnesLists, EveryListWithoutRecordsShowsOnlyTheRedMessage)
{
    struct Case {
        const char* name;
        long fixedRows;
        long columns;
        std::function<void(CReports&, vb::DictionaryPtr&)> format;
    };
    // Starts as a null pointer and is captured by reference, so the check after the loop proves
    // that the current status formatter creates the dictionary even when it has no header line to
    // store in it.
    vb::DictionaryPtr lined;
    const std::vector<vb::Variant> dates{vb::Variant(), vb::Variant("01/02/2023"), vb::Variant(), vb::Variant(),
                                         vb::Variant(),  vb::Variant(),            vb::Variant(), vb::Variant(),
                                         vb::Variant()};
    const Case cases[] = {
        {"herd test", 2, 20, [](CReports& r, vb::DictionaryPtr& c) { r.FormatJohnesFullTestDetails(false, vb::Variant(), false, false, c); }},
        {"one cow", 1, 22, [](CReports& r, vb::DictionaryPtr& c) { r.FormatJohnesFullTestDetails(true, vb::Variant(), false, false, c); }},
        {"current status", 2, 35,
         [&lined](CReports& r, vb::DictionaryPtr& c) { r.FormatJohnesCurrentStatus(lined, vb::DateSerial(2023, 2, 1), true, c); }},
        {"results by", 1, 22, [](CReports& r, vb::DictionaryPtr& c) { r.FormatJohnesResultsByReport(QStringLiteral("C"), c); }},
        {"herd summary", 1, 58, [&dates](CReports& r, vb::DictionaryPtr& c) { r.FormatJohnesHerdSummary(dates, c, true); }},
    };
    auto colours = statusColours();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridFor(c.fixedRows);
        // The empty recordset has a single field, so the column counts checked below come from the
        // formatters' own layouts and not from the data.
        bind(table(QStringList{"LSIDNo"}, {}));
        // A total from an earlier report is planted here to prove that a list without records
        // clears it. The two counters are reset because the cases share one screen.
        r.m_strTotalLine = QStringLiteral("left over");
        events->totals = 0;
        wrapper().sorts = 0;
        c.format(r, colours);
        EXPECT_EQ(r.m_dicDef->Count(), c.columns);
        ASSERT_EQ(grid().Rows(), c.fixedRows + 1);
        const long row = c.fixedRows;
        EXPECT_EQ(grid().RowData(row), 8);
        // The message starts in the first visible column and is repeated up to the last one. The
        // search relies on each layout having at least one visible column.
        long shown = 0;
        while (grid().ColWidth(shown) <= 0) ++shown;
        EXPECT_EQ(grid().TextMatrix(row, shown), QStringLiteral("No Johne's Results"));
        EXPECT_EQ(grid().TextMatrix(row, grid().Cols() - 1), QStringLiteral("No Johne's Results"));
        EXPECT_EQ(grid().cellFormat(row, grid().Cols() - 1).foreColor, 255);
        EXPECT_EQ(r.m_strTotalLine, QString());
        EXPECT_EQ(events->totals, 0);
        EXPECT_EQ(wrapper().sorts, 0);
        EXPECT_TRUE(grid().Redraw());
    }
    ASSERT_TRUE(lined);
    EXPECT_EQ(lined->Count(), 0);
}

// ---- Current status --------------------------------------------------------------------------------

Row statusCow(const char* id, const char* code, int status, const char* text)
{
    // StatusSort decides the colour, while the Status text ends up in the group header: two cows
    // with the text Positive give "2 Cows Positive".
    return {{"LSIDNo", id},
            {"Code", code},
            {"CodeSort", QStringLiteral("%1").arg(QString::fromLatin1(code), 6, QLatin1Char('0'))},
            {"StatusSort", QString::number(status)},
            {"Status", text}};
}

TEST_F(JohnesLists, CurrentStatusGroupsTheCowsByStatusUnderCountedShadedHeaders)
{
    gridFor(2);
    bind(table(kCurrentStatusFields,
               {statusCow("11", "10", 4, "Positive"), statusCow("12", "12", 4, "Positive"),
                statusCow("13", "5", 2, "Uncertain"), statusCow("14", "1", 1, "Currently Negative"),
                statusCow("15", "2", 1, "Currently Negative"), statusCow("16", "3", 1, "Currently Negative")}));
    vb::DictionaryPtr lined;
    auto colours = statusColours();
    r.FormatJohnesCurrentStatus(lined, vb::DateSerial(2011, 3, 5), true, colours);

    ASSERT_EQ(r.m_dicDef->Count(), 35);
    // A header follows each change of status and a spacer closes each group, with none before the
    // first header. From row 2 on, that puts the headers in rows 2, 6 and 9 and the total in row
    // 14. The cows keep the order in which they were bound.
    const std::vector<std::pair<long, QString>> want{
        {6, "2 Cows Positive"}, {0, "10"}, {0, "12"}, {4, ""}, {6, "1 Cow Uncertain"}, {0, "5"}, {4, ""},
        {6, "3 Cows Currently Negative"}, {0, "1"}, {0, "2"}, {0, "3"}, {4, ""}, {1, "6 Cows Listed"}};
    EXPECT_EQ(lines(QStringLiteral("Code")), want);
    // The header and total texts span the shown columns.
    EXPECT_EQ(cell(2, "Status"), QStringLiteral("2 Cows Positive"));
    // LSIDNo is hidden, so the header text is left out of it and begins at the code column.
    EXPECT_EQ(cell(2, "LSIDNo"), QString());
    EXPECT_EQ(cell(14, "Status"), QStringLiteral("6 Cows Listed"));
    EXPECT_EQ(format(14, "Code").foreColor, 0xFF0000);
    // Shaded header lines, kept for printing by line number.
    ASSERT_TRUE(lined);
    std::vector<long> keys;
    for (const vb::Variant& k : lined->Keys()) keys.push_back(vb::CLng(k));
    // The stored line number is the grid row less one: headers in rows 2, 6 and 9 are kept as 1, 5
    // and 8. Whoever reads the dictionary has to count the same way.
    EXPECT_EQ(keys, (std::vector<long>{1, 5, 8}));
    for (long row : {2L, 6L, 9L}) {
        EXPECT_EQ(format(row, "Code").backColor, forms::vbButtonFace) << row;
        EXPECT_EQ(format(row, "LSIDNo").bold, 1) << row;
        EXPECT_TRUE(grid().MergeRow(row)) << row;
        // The shade is also written as text into the LineColour column, whose number, 34, is
        // passed to the wrapper below. Cow rows leave it empty.
        EXPECT_EQ(cell(row, "LineColour"), QString::number(forms::vbButtonFace)) << row;
    }
    EXPECT_EQ(cell(3, "LineColour"), QString());
    EXPECT_TRUE(wrapper().colouredLines);
    EXPECT_EQ(wrapper().colourCol, 34);
    // Tie-break copies of the code on the cow rows.
    EXPECT_EQ(cell(3, "SubSort1"), QStringLiteral("000010"));

    // Captions over the three tests and the headings below them.
    EXPECT_EQ(grid().TextMatrix(0, col("PrevValue")), QStringLiteral("Previous Test"));
    EXPECT_EQ(grid().TextMatrix(0, col("LastResult")), QStringLiteral("Last Test"));
    EXPECT_EQ(grid().TextMatrix(0, col("Status")), QStringLiteral("Latest Test (on or before 05/03/11)"));
    EXPECT_EQ(grid().TextMatrix(0, col("DOB")), QStringLiteral(" "));
    EXPECT_EQ(shownHeadings(1), (QStringList{"Code", "EarTag", "DoB", "LC", "Value", "Result", "Value", "Result",
                                             "Date", "DiM", "Value", "Result", "Current Status"}));
    // LactNo at 7 has no sort column and is left out. The pair 22,23 for DiM comes last, behind
    // the status pair.
    EXPECT_EQ(wrapper().links,
              QStringLiteral("1,2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20,21,24,25,26,27,28,29,22,23"));
    // Column 32 is the first one past the 32 data fields, so the fixed sort relies on a column the
    // formatter fills and not on one from the records.
    EXPECT_EQ(wrapper().fixed, std::make_pair(32L, 1L));
    EXPECT_EQ(wrapper().sortRow, 1);
    // The total is a row of this grid, so the screen gets no total line and no event for one.
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_EQ(events->totals, 0);
}

TEST_F(JohnesLists, CurrentStatusColoursEachStatusAndOneGroupStartsRightBelowTheHeadings)
{
    const std::vector<std::pair<int, long>> statuses{{4, kPositiveText}, {3, kProvPosText}, {2, kUncertainText},
                                                      {1, kNegativeText}, {7, kNegativeText}, {0, kUnknownText}};
    std::vector<Row> cows;
    // Adding 20 to the status gives every cow a different LSIDNo from 20 to 27 and keeps the
    // number from being 0 for the unknown one.
    for (const auto& [status, colour] : statuses)
        cows.push_back(statusCow(QByteArray::number(status + 20).constData(), "1", status, "S"));
    gridFor(2);
    bind(table(kCurrentStatusFields, cows));
    vb::DictionaryPtr lined;
    auto colours = statusColours();
    r.FormatJohnesCurrentStatus(lined, vb::DateSerial(2023, 2, 1), false, colours);
    for (long row = 2; row < grid().Rows(); ++row) {
        // Headers, spacers and the total carry other marks and have no status of their own, so
        // they are passed over.
        if (grid().RowData(row) != 0) continue;
        const int status = cell(row, "StatusSort").toInt();
        SCOPED_TRACE(status);
        long want = -1;
        for (const auto& [s, colour] : statuses)
            if (s == status) want = colour;
        EXPECT_EQ(format(row, "Status").foreColor, want);
        // Bold marks status 4 alone, so provisionally positive cows differ from positive ones in
        // weight as well as in colour.
        EXPECT_EQ(format(row, "Status").bold == 1, status == 4);
    }
    EXPECT_EQ(grid().TextMatrix(1, col("Status")), QStringLiteral("Status"));

    // One cow, no dictionary: header, cow, spacer, total; default colours.
    gridFor(2);
    bind(table(kCurrentStatusFields, {statusCow("1", "9", 4, "Positive")}));
    r.FormatJohnesCurrentStatus(lined, vb::DateSerial(2023, 2, 1), false, nullptr);
    const std::vector<std::pair<long, QString>> want{{6, "1 Cow Positive"}, {0, "9"}, {4, ""}, {1, "1 Cow Listed"}};
    EXPECT_EQ(lines(QStringLiteral("Code")), want);
    // Row 3 is the cow, below two fixed rows and the header. Without a colour dictionary the cell
    // keeps -1, the value of a colour never set, and is not made bold even though the status is
    // positive.
    EXPECT_EQ(format(3, "Status").foreColor, -1);
    EXPECT_NE(format(3, "Status").bold, 1);
    ASSERT_EQ(lined->Count(), 1);
    EXPECT_EQ(vb::CLng(lined->Keys().front()), 1);
}

TEST_F(JohnesLists, CurrentStatusOfTheHerdFromItsData)
{
    herd();
    report(CAniHandling::JR_CURRENT_STATUS, QStringLiteral("01/03/2023"));
    gridFor(2);
    bind(rs);
    vb::DictionaryPtr lined;
    r.FormatJohnesCurrentStatus(lined, vb::DateSerial(2023, 3, 1), true, colours);
    const std::vector<std::pair<long, QString>> want{
        {6, "1 Cow Positive"}, {0, "2"}, {4, ""}, {6, "1 Cow Uncertain"}, {0, "1"},
        {4, ""}, {6, "1 Cow Unknown"}, {0, "3"}, {4, ""}, {1, "3 Cows Listed"}};
    std::vector<std::pair<long, QString>> got;
    // Cow rows are identified by LSIDNo, and the other rows by their text in the status column,
    // because LSIDNo is empty on headers and on the total.
    for (long row = grid().FixedRows(); row < grid().Rows(); ++row)
        got.emplace_back(grid().RowData(row), grid().RowData(row) == 0 ? cell(row, "LSIDNo") : cell(row, "Status"));
    EXPECT_EQ(got, want);
    // Row 6 is cow 1: the first group takes rows 2 to 4 with its spacer, and the header for
    // uncertain is row 5. Her latest value and the one before it must land under their own
    // captions.
    EXPECT_EQ(cell(6, "Value"), QStringLiteral("0.10"));
    EXPECT_EQ(cell(6, "LastValue"), QStringLiteral("0.40"));
}

// ---- Herd summary chart ------------------------------------------------------------------------------

TEST_F(JohnesLists, HerdSummaryChartStacksEachTestsStatusSharesToAHundred)
{
    struct Case {
        std::vector<double> counts;
        std::vector<double> shares;
    };
    // The counts stand in the order positive, provisionally positive, uncertain, negative,
    // unknown. In the first case they add up to 20, so 3 becomes 15, 1 becomes 5 and 16 becomes
    // 80. Counts of nothing but zeros give zero shares and not a division by zero.
    const Case cases[] = {
        {{3, 0, 1, 16, 0}, {15, 0, 5, 80, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{1, 1, 1, 1, 0}, {25, 25, 25, 25, 0}},
    };
    for (const Case& c : cases) {
        // A row has an unused slot 0 and the label in slot 1, so the five counts begin at slot 2.
        std::vector<vb::Variant> row{vb::Variant(), vb::Variant("Mar'11")};
        for (double n : c.counts) row.emplace_back(n);
        EXPECT_EQ(CReports::JohnesSharesOfCounts(row), c.shares);
    }

    // The outer array starts with an empty row because tests are counted from 1. The three labels
    // therefore fill rows 1 to 3.
    CAniHandling::JohnesArray data{{}};
    for (const char* label : {"Feb'22", "Aug'22", "???"}) data.push_back({vb::Variant(), vb::Variant(label)});
    for (double n : {3.0, 0.0, 1.0, 16.0, 0.0}) data[1].emplace_back(n);
    // The counts add up to 4, so the two negative cows make the 50 that is checked in row 2,
    // column 5 of the chart data.
    for (double n : {1.0, 1.0, 0.0, 2.0, 0.0}) data[2].emplace_back(n);
    for (int i = 0; i < 5; ++i) data[3].emplace_back(0.0);
    auto colours = statusColours();
    // The message grid is shown beforehand so that the later check proves that drawing the chart
    // hides it.
    screen.msgReport->Visible(true);
    r.FormatJohnesHerdSummaryGraphical(data, colours);

    ASSERT_EQ(events->graphs.size(), 1u);
    const vb::DictionaryPtr& s = events->graphs.back();
    auto setting = [&s](const char* key) { return vb::NzStr(*s->Find(QString::fromLatin1(key))); };
    EXPECT_EQ(chartCell(s, 1, 1), QStringLiteral("Feb'22"));
    EXPECT_EQ(chartCell(s, 1, 2), QStringLiteral("15"));
    EXPECT_EQ(chartCell(s, 1, 5), QStringLiteral("80"));
    EXPECT_EQ(chartCell(s, 2, 5), QStringLiteral("50"));
    EXPECT_EQ(chartCell(s, 3, 1), QStringLiteral("???"));
    EXPECT_EQ(chartCell(s, 3, 6), QStringLiteral("0"));
    EXPECT_EQ(setting("CHARTYAXISTITLE"), QStringLiteral("Proportion of Herd"));
    EXPECT_EQ(setting("CHARTY2AXISTITLE"), QStringLiteral("Proportion of Herd"));
    EXPECT_EQ(setting("CHARTSHOWY2AXIS"), QStringLiteral("True"));
    EXPECT_EQ(setting("CHARTSHOWLEGEND"), QStringLiteral("True"));
    EXPECT_EQ(setting("CHARTVALUESCALEAUTO"), QStringLiteral("False"));
    // The scale is fixed at 100 because the stacked shares of a test add up to that, and bars for
    // different tests can then be compared by height.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX"), QStringLiteral("100"));
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR"), QStringLiteral("10"));
    EXPECT_EQ(setting("CHARTVALUESCALEMINOR"), QStringLiteral("2"));
    EXPECT_EQ(setting("CHARTTYPE"), QStringLiteral("1"));
    QStringList legend;
    for (int i = 1; i <= 5; ++i) legend << setting(QStringLiteral("CHARTLEGENDTEXT%1").arg(i).toLatin1().constData());
    EXPECT_EQ(legend, (QStringList{"Positive", "Prov Pos", "Uncertain", "Negative", "Unknown"}));

    chart::MSChart& chart = *screen.graReport;
    EXPECT_TRUE(chart.Stacking());
    const std::vector<std::array<int, 3>> fills{{255, 0, 0}, {255, 128, 255}, {255, 128, 0}, {0, 255, 0}, {192, 192, 192}};
    for (int series = 1; series <= 5; ++series) {
        // Data point -1 addresses the series as a whole, so the fill is read once per series. The
        // expected fills are the plain dictionary colours, not the _TEXT ones.
        const QColor fill = chart.Plot().SeriesCollection(series).DataPoints(-1).Brush().FillColor().qcolor();
        EXPECT_EQ((std::array<int, 3>{fill.red(), fill.green(), fill.blue()}), fills[size_t(series - 1)]) << series;
        EXPECT_FALSE(chart.Plot().SeriesCollection(series).Position().Hidden());
    }
    EXPECT_TRUE(chart.Visible());
    EXPECT_FALSE(screen.msgReport->Visible());

    // Measured against the tested cows: other titles, the unknown bars hidden.
    r.FormatJohnesHerdSummaryGraphical(data, colours, QStringLiteral("N"));
    // Each drawing adds its own settings to the recorded graphs, so the second set is taken from
    // the end again and not through the reference used above.
    EXPECT_EQ(vb::NzStr(*events->graphs.back()->Find(QStringLiteral("CHARTYAXISTITLE"))),
              QStringLiteral("Proportion of Tested Cows"));
    EXPECT_TRUE(chart.Plot().SeriesCollection(5).Position().Hidden());
    EXPECT_FALSE(chart.Plot().SeriesCollection(4).Position().Hidden());
}

// ---- Results by ----------------------------------------------------------------------------------

TEST_F(JohnesLists, ResultsByShowCodeAndValueColouredByResultInTheChosenOrder)
{
    QStringList fields = kTestDetailFields;
    // Status and record type stay the same for these lines, so a difference in colour can come
    // from the result code alone.
    auto sample = [](const char* id, const char* code, const char* result) {
        Row row = testLine(id, code, 1, 1, result);
        row["Value"] = QStringLiteral("0.5");
        return row;
    };
    gridFor(1);
    bind(table(fields, {sample("1", "4", "0"), sample("2", "3", "1"), sample("3", "2", "2"), sample("4", "1", "3"),
                        sample("", "Bulk", "2")}));
    auto colours = statusColours();
    r.FormatJohnesResultsByReport(QStringLiteral("Code"), colours);

    ASSERT_EQ(r.m_dicDef->Count(), 22);
    EXPECT_EQ(shownHeadings(0), (QStringList{"Code", "Value"}));
    EXPECT_EQ(wrapper().links, QStringLiteral("1,2,3,4,6,7,12,13,14,15,16,17,8,9,10,11"));
    // Column 20 is the first past the 20 data fields. The layout has 22 entries, which leaves two
    // columns for the formatter, and SubSort1 holds the copy of the padded code.
    EXPECT_EQ(wrapper().fixed, std::make_pair(20L, 1L));
    // Result code 3 reads as uncertain but is coloured as negative.
    const long want[] = {kNegativeText, kUncertainText, kPositiveText, kNegativeText};
    for (long row = 1; row <= 4; ++row) {
        EXPECT_EQ(format(row, "Value").foreColor, want[row - 1]) << row;
        EXPECT_EQ(cell(row, "SubSort1"), cell(row, "CodeSort")) << row;
    }
    // A line that is no animal keeps its default colour and has no copy.
    EXPECT_EQ(format(5, "Value").foreColor, -1);
    EXPECT_EQ(cell(5, "SubSort1"), QString());
    const QStringList total = totalFields();
    ASSERT_EQ(total.size(), 22);
    EXPECT_EQ(total[0], QString());
    // The count of 5 includes the bulk line: it has no animal number but is still a sample.
    EXPECT_EQ(total[21], QStringLiteral("No. Samples Tested : 5"));
    EXPECT_EQ(events->totals, 1);
    EXPECT_EQ(wrapper().cleared, 0);
    EXPECT_FALSE(wrapper().allowSort);

    // Only the first letter counts: "C" by code, anything else by value,
    // highest first; a re-sort touches nothing else.
    const std::pair<const char*, const char*> orders[] = {
        {"c", "1"}, {"Code", "1"}, {"C", "1"}, {"R", "12,DESC"}, {"Result", "12,DESC"}, {"", "12,DESC"}, {"x", "12,DESC"}};
    // Text and total are noted before the re-sorts. The last argument, true, in the calls below
    // asks for the order alone, so neither may change and no second total may be raised.
    const QStringList laidOut = allText();
    for (const auto& [by, sort] : orders) {
        // Set back to true so that the check after the call shows that this very run switched
        // sorting off again.
        wrapper().allowSort = true;
        r.FormatJohnesResultsByReport(QString::fromLatin1(by), colours, true);
        EXPECT_EQ(wrapper().sortedBy, QString::fromLatin1(sort)) << by;
        EXPECT_FALSE(wrapper().allowSort) << by;
    }
    EXPECT_EQ(allText(), laidOut);
    EXPECT_EQ(total, totalFields());
    EXPECT_EQ(events->totals, 1);
    // A remembered sort wins over the chosen order.
    wrapper().stored = QStringLiteral("1");
    // Emptied so that the check below shows that no sort was asked for, although "R" would
    // otherwise give "12,DESC".
    wrapper().sortedBy.clear();
    r.FormatJohnesResultsByReport(QStringLiteral("R"), colours, true);
    EXPECT_EQ(wrapper().sortedBy, QString());
    EXPECT_EQ(wrapper().restored, 1);
}

// ---- Herd summary ------------------------------------------------------------------------------------

TEST_F(JohnesLists, HerdSummaryShowsAColumnPerEarlierTestHeadedByItsDate)
{
    herd();
    report(CAniHandling::JR_HERD_SUMMARY, QStringLiteral("01/02/2023"));
    // Entry 1 of data1 holds the test dates that head the columns, so it must exist before it is
    // used below.
    ASSERT_GT(data1.size(), 1u);
    gridFor(1);
    bind(rs);
    r.FormatJohnesHerdSummary(data1[1], colours, true);

    // The 58 columns are 6 for the cow, 7 earlier tests with 6 columns each, and 10 for the chosen
    // test, status and record type. The earlier tests therefore run from column 6 to column 47.
    ASSERT_EQ(r.m_dicDef->Count(), 58);
    EXPECT_EQ(col(QStringLiteral("TestMinus7Date")), 6);
    EXPECT_EQ(col(QStringLiteral("TestMinus1ResultSort")), 47);
    EXPECT_EQ(col(QStringLiteral("RecordTypeSort")), 57);
    // The herd's three tests up to the chosen one, oldest on the left.
    EXPECT_EQ(shownHeadings(0),
              (QStringList{"Code", "EarTag", "LC", "01/02/22", "01/08/22", "01/02/23", "Current Status"}));
    EXPECT_EQ(grid().ColWidth(col(QStringLiteral("TestMinus3Value"))), 0);
    // Two numbers per pair: code and ear tag make 2 pairs, date, value and result make 3 for each
    // of the 7 earlier tests, and the chosen test with the status makes 4. That is 27 pairs or 54
    // numbers, with hidden tests included.
    EXPECT_EQ(wrapper().links.split(u',').size(), 2 * (2 + 7 * 3 + 4));
    EXPECT_TRUE(wrapper().links.startsWith(QStringLiteral("1,2,3,4,6,7,8,9,10,11,12,13")));
    // Each value in its result's colour; no result at a test: default colour.
    long cow1 = -1, cow2 = -1;
    // The cows are found by their number, so the colour checks do not depend on the order in which
    // the records arrive.
    for (long row = 1; row < grid().Rows(); ++row) {
        if (cell(row, QStringLiteral("LSIDNo")) == QLatin1String("1")) cow1 = row;
        if (cell(row, QStringLiteral("LSIDNo")) == QLatin1String("2")) cow2 = row;
    }
    ASSERT_GT(cow1, 0);
    ASSERT_GT(cow2, 0);
    EXPECT_EQ(format(cow1, QStringLiteral("TestMinus2Value")).foreColor, kNegativeText);
    EXPECT_EQ(format(cow1, QStringLiteral("TestMinus1Value")).foreColor, kPositiveText);
    EXPECT_EQ(format(cow1, QStringLiteral("Value")).foreColor, kNegativeText);
    EXPECT_EQ(format(cow2, QStringLiteral("TestMinus2Value")).foreColor, -1);
    EXPECT_EQ(format(cow2, QStringLiteral("Status")).foreColor, kPositiveText);
    EXPECT_EQ(format(cow2, QStringLiteral("Status")).bold, 1);
    EXPECT_EQ(format(cow1, QStringLiteral("Status")).foreColor, kUncertainText);
    // The footer counts the cows; the table sorts by code unless a sort is remembered.
    const long cows = rs->RecordCount();
    EXPECT_EQ(totalFields()[1], QString::number(cows) + (cows == 1 ? QStringLiteral(" Cow Listed") : QStringLiteral(" Cows Listed")));
    EXPECT_EQ(totalFields().size(), 58);
    EXPECT_EQ(events->totals, 1);
    EXPECT_EQ(wrapper().sortedBy, QStringLiteral("1"));
    EXPECT_TRUE(wrapper().allowSort);
}

TEST_F(JohnesLists, HerdSummaryColoursTheStatusUnknownToPositiveAndNamesOneCowSingly)
{
    // Builds the same 58-column layout by hand, with the earlier tests counted down from 7 so that
    // the oldest comes first. The order has to match the formatter's, since bind places fields by
    // position.
    QStringList fields{"LSIDNo", "Code", "CodeSort", "EarTag", "EarTagSort", "LactNo"};
    for (int k = 7; k >= 1; --k)
        for (const char* part : {"Date", "DateSort", "Value", "ValueSort", "Result", "ResultSort"})
            fields << QStringLiteral("TestMinus%1").arg(k) + QString::fromLatin1(part);
    fields << QStringList{"TestDate", "TestDateSort", "Value", "ValueSort", "Result", "ResultSort",
                          "Status", "StatusSort", "RecordType", "RecordTypeSort"};
    auto colours = statusColours();
    // Entry 1 is the date of the chosen test. The other entries stay empty, so none of the seven
    // earlier tests gets a visible column, as the headings checked at the end show.
    std::vector<vb::Variant> dates(9);
    dates[1] = vb::Variant("05/03/2011");
    // Status 9 is outside the known range and falls back to the negative colour, while 0 has the
    // unknown colour here.
    const std::pair<int, long> statuses[] = {{0, kUnknownText}, {1, kNegativeText}, {2, kUncertainText},
                                             {3, kProvPosText}, {4, kPositiveText}, {9, kNegativeText}};
    for (const auto& [status, colour] : statuses) {
        SCOPED_TRACE(status);
        gridFor(1);
        bind(table(fields, {{{"LSIDNo", "1"}, {"Code", "1"}, {"StatusSort", QString::number(status)},
                             {"TestDateSort", "0"}, {"ResultSort", "2"}}}));
        r.FormatJohnesHerdSummary(dates, colours, false);
        EXPECT_EQ(format(1, QStringLiteral("Status")).foreColor, colour);
        // Result code 2 would be coloured as positive, but the TestDateSort of 0 marks that there
        // was no test, so the value keeps its default colour.
        EXPECT_EQ(format(1, QStringLiteral("Value")).foreColor, -1);
        EXPECT_EQ(totalFields()[1], QStringLiteral("1 Cow Listed"));
    }
    EXPECT_EQ(shownHeadings(0), (QStringList{"Code", "EarTag", "LC", "05/03/11", "Status"}));
}

} // namespace

} // namespace CReports_JohnesLists_tests
