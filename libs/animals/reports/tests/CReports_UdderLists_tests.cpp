// The udder-health lists laid on the plain grid: the individual cell counts
// with their band headers and cow count, the drying-off list with the
// recording dates over its count columns.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

using ulvtest::ReportGridFixture;

// Runs the cell count and drying-off formatters over lists read from real database tables, with a
// helper that records what the report asks of its screen. The fixture gives this helper to the
// report before each test; list then creates a table, fills it and leaves the snapshot in
// m_rsRptData, where the formatter finds its rows. The formatter writes the grid and
// m_strTotalLine and reports sort links, fixed columns and the request for totals through the
// helper. The total counter is never reset, so it adds up over the calls within a test.
class CountingHelper : public CReportsEvents {
public:
    void Helper_AddTotals() override { ++totals; }
    // The same wrapper is returned whatever name is asked for. It is a member of the helper, so
    // the pointer is good only while the helper lives.
    CReportsGridWrapper* Helper_GridWrapper(const QString&) override { return &wrapper; }
    struct Wrapper : CReportsGridWrapper {
        void SortLinks(const QString& s) override { links = s; }
        void SetFixedSortColumns(long c, long n) override { fixedCol = c, fixedSubs = n; }
        QString links;
        // Starts at -1, which is no column number, so a call that never came can be told from one
        // that set column 0.
        long fixedCol = -1, fixedSubs = -1;
    } wrapper;
    int totals = 0;
};

class UdderLists : public ReportGridFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the report then gets the helper. The test keeps
        // its own shared pointer to read the counts afterwards.
        ReportGridFixture::SetUp();
        r.HelperClass(helper);
    }
    // A list recordset of the given columns (all text), rows of cells in order.
    void list(const QStringList& columns, const std::vector<QStringList>& rows)
    {
        QStringList defs;
        for (const QString& c : columns) defs << c + QStringLiteral(" TEXT(60)");
        // A new number for each call, since one test builds several lists in the same database and
        // a table name can be created once.
        const QString table = QStringLiteral("L%1").arg(++tables);
        run(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (Seq LONG, ") + defs.join(u',') + QLatin1Char(')'));
        long seq = 0;
        for (const QStringList& row : rows) {
            QStringList values{QString::number(++seq)};
            for (int i = 0; i < columns.size(); ++i)
                values << QLatin1Char('\'') + (i < row.size() ? row[i] : QString()) + QLatin1Char('\'');
            run(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, values.join(u',')));
        }
        // Seq fixes the row order, which a table does not promise by itself. It is left out of the
        // selected columns so that column positions match the given list.
        r.m_rsRptData = g->DBDll->OpenRecordset(QStringLiteral("SELECT ") + columns.join(u',') +
                                                    QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY Seq"),
                                                jet::dbOpenSnapshot);
    }
    QStringList rowTexts(long column) const
    {
        QStringList out;
        for (long row = grid.FixedRows(); row < grid.Rows(); ++row) out << grid.TextMatrix(row, column);
        return out;
    }
    int tables = 0;
    std::shared_ptr<CountingHelper> helper = std::make_shared<CountingHelper>();
};

// The positions count: cellRow writes to 0, 1, 11 and 12, and the sort links are checked as
// numbers, such as 11 and 12 for the count and its sort value.
const QStringList kCellCountFields = {
    "LSIDNo", "LSMgtCode", "LSMgtCodeSort", "AnimalID", "AnimalIDSort", "LactationNo", "DiM", "PreviousStatus",
    "CalvingStatus", "Over200Count", "Over200CountSort", "ISCC", "ISCCSort", "Yield", "YieldSort", "ContribnToHerd",
    "ContribnToHerdSort", "CurrentStatus", "LameDate", "LameDateSort", "CMCowCase", "CMLastDate", "CMLastDateSort",
    "Sort", "SubSort1"};

// A cell-count row: animal, code and the count's text and sort value.
QStringList cellRow(const char* id, const char* code, const char* iscc, const char* sort)
{
    QStringList row;
    for (int i = 0; i < kCellCountFields.size(); ++i) row << QString();
    row[0] = QLatin1String(id);
    row[1] = QLatin1String(code);
    row[11] = QLatin1String(iscc);
    row[12] = QLatin1String(sort);
    return row;
}

TEST_F(UdderLists, CellCountsGroupTheCountBandsUnderHeadersAndCountTheCows)
{
    // In the report's order: counts highest first, no count, then absent and
    // unrecorded cows; 200 belongs to the upper band.
    list(kCellCountFields, {cellRow("1", "A1", "450", "450"), cellRow("2", "A2", "200", "200"),
                            cellRow("3", "A3", "199", "199"), cellRow("4", "A4", "No Test", "-1"),
                            cellRow("5", "A5", "Mastitis", "-1"), cellRow("6", "A6", "Absent", "-3"),
                            cellRow("7", "A7", "", "-4")});
    // The text before the date is dropped and the year shortened, so "To 10/04/2024" shows as
    // (10/04/24) in the heading.
    r.FormatISCCReport(QStringLiteral("To 10/04/2024"));

    EXPECT_EQ(cell(0, "ISCC"), QStringLiteral("This Month's Test (10/04/24)"));
    EXPECT_EQ(cell(0, "ISCCSort"), QStringLiteral("This Month's Test (10/04/24)"));
    EXPECT_EQ(cell(1, "Over200Count"), QStringLiteral("Counts > 200K (+Absent)"));
    EXPECT_EQ(grid.ColWidth(col("LSIDNo")), 0);
    EXPECT_EQ(grid.ColWidth(col("CMDate")), 800);
    // The band goes by the sort value and not the text: "No Test" and "Mastitis" share -1 and one
    // header, and -3 and -4 both come under the cows not present. Four headers and seven cows make
    // eleven rows.
    EXPECT_EQ(rowTexts(col("LSMgtCode")),
              (QStringList{"2 Cows Greater than 200,000 cells/ml", "A1", "A2", "1 Cow Less than 200,000 cells/ml", "A3",
                           "2 Untestable Samples", "A4", "A5", "2 Cows Not Present", "A6", "A7"}));
    EXPECT_EQ(grid.TextMatrix(2, col("LSIDNo")), QStringLiteral("SD"));
    EXPECT_EQ(grid.RowData(2), 5);
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').at(int(col("LSMgtCode"))), QStringLiteral("7 Cows Listed"));
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').at(0), QString());
    EXPECT_EQ(helper->wrapper.links, QStringLiteral("3,4,11,12,9,10,15,16,1,2"));
    EXPECT_EQ(helper->wrapper.fixedCol, col("Sort"));
    EXPECT_EQ(helper->wrapper.fixedSubs, 1);
    EXPECT_EQ(helper->totals, 1);
    // Row 2 is the first band header, so row 3 is the first cow.
    EXPECT_EQ(alignmentAt(3, col("AnimalID")), 7);
    EXPECT_EQ(alignmentAt(3, col("ISCC")), 7);

    // Sorted by another column: the screen has taken the headers away; no
    // new ones come, the cows are still counted.
    for (long row = grid.Rows() - 1; row >= grid.FixedRows(); --row)
        if (grid.RowData(row) != 0) grid.RemoveItem(row);
    r.FormatISCCReport2(col("LSMgtCode"));
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), 7);
    // The count stands in this cell as well as under the animal code, so it is found in more than
    // one column of the total line.
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').at(int(col("CMDate"))), QStringLiteral("7 Cows Listed"));
    EXPECT_EQ(helper->totals, 2);
}

TEST_F(UdderLists, CellCountsWithoutRowsKeepTheirHeadingsAndAskForNoTotal)
{
    list(kCellCountFields, {});
    r.FormatISCCReport(QStringLiteral("10/04/2024"));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(cell(0, "LSMgtCode"), QStringLiteral("Animal ID"));
    // Without rows the headings are written but the screen is not asked for totals.
    EXPECT_EQ(helper->totals, 0);
}

// The date fields at 18 and 21 lie between the count pairs 16 and 17, 19 and 20, and 22 and 23,
// and take no part in the sort links.
const QStringList kDryingOffFields = {
    "LSIDNo", "LSMgtCode", "LSMgtCodeSort", "AnimalID", "AnimalIDSort", "LactationNo", "NumberServes", "ServiceDate",
    "ServiceDateSort", "PDStatus", "DryDate", "DryDateSort", "DueDate", "DueDateSort", "CMLastDate",
    "CMLastDateSort", "SCCMinus2", "SCCMinus2Sort", "SCCMinus2Date", "SCCMinus1", "SCCMinus1Sort", "SCCMinus1Date",
    "SCCCurrent", "SCCCurrentSort", "CurrentStatus", "Bacteriology", "SuggestedTreatment", "TreatmentSelected",
    "Notes"};

std::shared_ptr<jet::ado::Recordset> recordingDates(const std::vector<vb::Date>& dates)
{
    // The dates are held as whole day serials in a number field. An empty list gives an open
    // recordset without records, which is one of the cases below.
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Open();
    for (vb::Date d : dates) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")) = vb::Variant(static_cast<long>(d.serial));
        rs->Update();
    }
    return rs;
}

TEST_F(UdderLists, DryingOffListPutsTheRecordingDatesOverItsCountColumns)
{
    struct Case {
        std::vector<QStringList> rows;
        std::vector<vb::Date> dates;
        QStringList captions;   // SCCMinus2, SCCMinus1, SCCCurrent
        QString total;
    };
    const vb::Date d1 = vb::DateSerial(2024, 4, 10), d2 = vb::DateSerial(2024, 3, 10), d3 = vb::DateSerial(2024, 2, 10);
    // Dates come newest first and are laid from right to left: the first over the current count,
    // the second over minus 1, the third over minus 2. A single date therefore fills the last
    // caption alone. The final case has dates but no cows, so the captions appear while the total
    // line left by the case before must be emptied.
    const std::vector<Case> cases = {
        {{{"11", "C1"}, {"12", "C2"}}, {d1, d2, d3}, {"10/02/24", "10/03/24", "10/04/24"}, "2 Cows Listed"},
        {{{"11", "C1"}}, {d1}, {"", "", "10/04/24"}, "1 Cow Listed"},
        {{{"11", "C1"}}, {}, {"", "", ""}, "1 Cow Listed"},
        {{}, {d1, d2}, {"", "10/03/24", "10/04/24"}, ""},
    };
    for (const Case& c : cases) {
        list(kDryingOffFields, c.rows);
        auto dates = recordingDates(c.dates);
        r.FormatDryingOffListReport(dates);
        SCOPED_TRACE(c.total.toStdString());
        EXPECT_EQ((QStringList{cell(1, "SCCMinus2"), cell(1, "SCCMinus1"), cell(1, "SCCCurrent")}), c.captions);
        EXPECT_EQ(cell(0, "SCCMinus1"), QStringLiteral("Cell Count History"));
        EXPECT_EQ(cell(0, "DryDate"), QStringLiteral(" "));
        const QStringList total = r.m_strTotalLine.split(u'\t');
        // An empty total line has no cell at the code column to look up, so in that case the whole
        // string is compared.
        EXPECT_EQ(c.total.isEmpty() ? r.m_strTotalLine : total.at(int(col("LSMgtCode"))), c.total);
    }
    EXPECT_EQ(grid.ColWidth(col("Bacteriology")), 0);
    EXPECT_EQ(grid.ColWidth(col("TreatmentSelected")), 0);
    EXPECT_EQ(grid.ColWidth(col("Notes")), 1500);
    EXPECT_EQ(helper->wrapper.links, QStringLiteral("3,4,1,2,7,8,10,11,12,13,14,15,19,20,16,17,22,23"));
    // One request for each of the four cases, including the one without cows, which differs from
    // the cell count report.
    EXPECT_EQ(helper->totals, 4);
}

} // namespace
