// Three movement lists of the report screen: the carcass destination of the
// animals killed (kill and sample details), the TB movement status of each
// animal (latest move date, last test) and the animals at a market or
// abattoir not yet slaughtered, each with its total line.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <iterator>

namespace {

namespace killListCells = reportgridcells;

// A key's place in this array is its grid column: BuildColumnMap numbers the keys from 0, so
// LSEarTag is 1, LSDOB is 9 and TBLastTestOperatorNASeq is 17. A key put in the middle moves the
// later ones along, and the headings and sort links follow because they look columns up by key.
const char* const kTBStatusColumns[] = {
    "LSIDNo",         "LSEarTag",          "LSEarTagSort",     "LSMgtCode",          "LSMgtCodeSort",
    "TBLatestMDDate", "TBLatestMDDateSort", "AgeInDays",       "AgeInMonths",        "LSDOB",
    "LSDOBSort",      "TBLastTestDate",    "TBLastTestDateSort", "TBLastTestResult", "TBLastTestResultSort",
    "TBLastTestOperator", "TBLastTestOperatorNAID", "TBLastTestOperatorNASeq"};
// Numbered like the array above, from LSIDNo at 0 to DestNAID at 17. Keys that get no heading,
// such as SourceNAID and DestNAID, stay in the grid as columns of zero width.
const char* const kUnslaughteredColumns[] = {"LSIDNo",     "ArrivalDate", "ArrivalDateSort", "KillDays", "KillDaysSort",
                                             "LSEarTag",   "LSEarTagSort", "LSDOB",          "LSDOBSort", "AgeInDays",
                                             "AgeInMonths", "LSSex",       "LSSexDesc",      "LSBreed",  "Category",
                                             "SourceNAID", "SourceName",   "DestNAID"};

// Raises error 91 under the caller's name when the shared helper object is not set, so callers can
// use the reference without a test of their own.
PublicFunctions& listHelpers(const char* source)
{
    if (!ulvanimals::pf) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::pf;
}

// Without a data object the list counts as empty and the recordset is not looked at.
bool listRowsExist(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    return ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(rs);
}

// The common opening: drawing off, the columns hidden, row 0 selected.
void openKillList(forms::FlexGrid& grid, long cols)
{
    // Drawing stays off on return, so each format method has to end with Redraw(true).
    grid.Redraw(false);
    grid.Cols(cols);
    // Every column starts hidden. Only those given a width later come into view, which keeps the
    // ids and sort partners out of sight.
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
}

} // namespace

void CReports::FormatCarcassDestination()
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatCarcassDestination"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = listHelpers("CReports.FormatCarcassDestination");
    // The kill-detail column map is the movement data's own.
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    // The map has to be filled before openKillList, which takes the number of grid columns from
    // its count. ListCol raises error 5 for a key used below that the map does not hold.
    CAniReports().BuildMMCDDictionary(*m_dicDef);
    openKillList(grid, m_dicDef->Count());
    // The T column appears only while m_strLSType is empty. The destination column starts at width
    // 0 because CalcFinalColWidth deals with it once the other widths are set.
    LayListHeadings(grid, 0,
                    {{"eartag", 1500, "EarTag", killListCells::kLeft},
                     {"LSIDTypeDisp", m_strLSType.isEmpty() ? 200 : 0, "T", killListCells::kCentre},
                     {"realsex", 700, "Sex", killListCells::kCentre},
                     {"ageinmonts", 800, "Age (M)", killListCells::kRight},
                     {"category", 1300, "Category", killListCells::kLeft},
                     {"killdatetime", 1450, "Kill Date/Time", killListCells::kCentre},
                     {"killno", 800, "Kill No.", killListCells::kRight},
                     {"SampleID", 1400, "Sample ID", killListCells::kLeft},
                     {"destination", 0, "Destination", killListCells::kLeft}});
    pf.CalcFinalColWidth(grid, std::int32_t(ListCol(QStringLiteral("destination"))));
    if (listRowsExist(m_rsADORptData)) pf.DoCellAlignmentHGrid(grid);
    grid.Redraw(true);
    // A missing recordset counts as 0 carcases, so the total line is written in that case too.
    const long n = m_rsADORptData ? m_rsADORptData->RecordCount() : 0;
    // This total is plain text with no tabs, unlike the totals of the other two lists, which hold
    // one field per column.
    m_strTotalLine = QString::number(n) + QLatin1Char(' ') +
                     pf.DoPlural(std::int32_t(n), QStringLiteral("%Carcass\\Carcases%")) + QStringLiteral(" Listed.");
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.AllowSort(true);
    wrapper.SortColumn_DataAlreadySorted(QString::number(ListCol(QStringLiteral("killdatetime"))));
    wrapper.SortLinks(ListSortLinks({{"eartag", "eartagsort"}, {"killdatetime", "killsort"}, {"killno", "killnosort"}}));
    if (m_helper) m_helper->Helper_AddTotals();
}

void CReports::FormatTBMovementStatusReport()
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatTBMovementStatusReport"));
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = listHelpers("CReports.FormatTBMovementStatusReport");
    // BuildColumnMap empties the map first, so no key of a previously shown list survives, and the
    // count used on the next line is this list's 18 columns.
    BuildColumnMap(kTBStatusColumns, std::size(kTBStatusColumns));
    openKillList(grid, m_dicDef->Count());
    grid.RowHeight(0, 500);
    grid.WordWrap(true);
    // Both age columns get a width here. FormatTBMovementStatusReport2 later hides the one that
    // the days or months view does not want.
    LayListHeadings(grid, 0,
                    {{"LSEarTag", 1690, "EarTag", killListCells::kLeft},
                     {"LSMgtCode", 900, "Code", killListCells::kLeft},
                     {"TBLatestMDDate", 1000, "Latest Move Date", killListCells::kCentre},
                     {"AgeInDays", 900, "Age (D)", killListCells::kRight},
                     {"AgeInMonths", 900, "Age (M)", killListCells::kRight},
                     {"LSDOB", 1200, "D-o-B", killListCells::kCentre},
                     {"TBLastTestDate", 1000, "Last Test Date", killListCells::kCentre},
                     {"TBLastTestResult", 600, "Result", killListCells::kCentre},
                     {"TBLastTestOperator", 1400, "Operator", killListCells::kLeft}});
    // Cleared before the row test, so that an empty list does not show the total of the list
    // before it.
    m_strTotalLine.clear();
    if (listRowsExist(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        // A recordset's count can be incomplete until its last row has been reached, so the cursor
        // goes to the end and back before RecordCount is read. The row test above keeps these
        // moves away from an empty recordset.
        m_rsADORptData->MoveLast();
        m_rsADORptData->MoveFirst();
        const long n = m_rsADORptData->RecordCount();
        const QString text = QString::number(n) + QLatin1Char(' ') +
                             pf.DoPlural(std::int32_t(n), QStringLiteral("Animal"), true) + QStringLiteral(" Listed");
        // LSEarTag is column 1, so the line has an empty field 0 and then the same text in fields
        // 1 to 17.
        m_strTotalLine = ListTotalLine(grid.Cols(), ListCol(QStringLiteral("LSEarTag")), text);
    }
    if (m_helper) m_helper->Helper_AddTotals();
    // Passes false because drawing is already off here. With true, the grid would be switched back
    // on inside the call.
    FormatTBMovementStatusReport2(false);
    grid.Redraw(true);
    // The links become one flat list of column numbers, shown column then sort partner:
    // 1,2,3,4,5,6,9,10 and so on, ending in 15,17 for the operator.
    GridWrapper(QStringLiteral("ulvflexReport"))
        .SortLinks(ListSortLinks({{"LSEarTag", "LSEarTagSort"},
                                  {"LSMgtCode", "LSMgtCodeSort"},
                                  {"TBLatestMDDate", "TBLatestMDDateSort"},
                                  {"LSDOB", "LSDOBSort"},
                                  {"TBLastTestDate", "TBLastTestDateSort"},
                                  {"TBLastTestResult", "TBLastTestResultSort"},
                                  {"TBLastTestOperator", "TBLastTestOperatorNASeq"}}));
}

// Can be called alone to switch the ages on a list already laid out. ShowAgeColumns returns
// without a change when the map lacks either age key.
void CReports::FormatTBMovementStatusReport2(bool blnRedraw)
{
    ShowAgeColumns(QStringLiteral("AgeInDays"), QStringLiteral("AgeInMonths"), 900, blnRedraw);
}

void CReports::FormatUnSlaughteredAnimalsReport(bool bMMArrivalTime)
{
    // This list lives in m_msgReport, not in m_flexReport as the other two do. ShowAgeColumns
    // works on m_flexReport, which is why this list has an age switch of its own.
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatUnSlaughteredAnimalsReport"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = listHelpers("CReports.FormatUnSlaughteredAnimalsReport");
    BuildColumnMap(kUnslaughteredColumns, std::size(kUnslaughteredColumns));
    openKillList(grid, m_dicDef->Count());
    // The arrival time flag affects only the width of the first shown column, 1400 instead of 900.
    LayListHeadings(grid, 0,
                    {{"ArrivalDate", bMMArrivalTime ? 1400 : 900, "Arr. Date", killListCells::kCentre},
                     {"KillDays", 850, "Kill Days", killListCells::kRight},
                     {"LSEarTag", 1800, "EarTag", killListCells::kLeft},
                     {"LSDOB", 900, "D-o-B", killListCells::kCentre},
                     {"AgeInDays", 850, "Age (D)", killListCells::kRight},
                     {"AgeInMonths", 850, "Age (M)", killListCells::kRight},
                     {"LSSexDesc", 900, "Sex", killListCells::kLeft},
                     {"LSBreed", 900, "Breed", killListCells::kLeft},
                     {"Category", 1200, "Category", killListCells::kLeft},
                     {"SourceName", 2000, "Source", killListCells::kLeft}});
    grid.ScrollBars(2);
    GridWrapper(QStringLiteral("ulvmsgReport"))
        .SortLinks(ListSortLinks({{"ArrivalDate", "ArrivalDateSort"}, {"LSEarTag", "LSEarTagSort"}, {"LSDOB", "LSDOBSort"}}));
    if (grid.Rows() > grid.FixedRows()) {
        const long cLSIDNo = ListCol(QStringLiteral("LSIDNo")), cKillDays = ListCol(QStringLiteral("KillDays"));
        long animals = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // Rows without a numeric LSIDNo are neither counted nor coloured.
            if (!killListCells::IsNumberCell(grid.TextMatrix(r, cLSIDNo))) continue;
            ++animals;
            // Any number in KillDays turns the whole row red; an animal without one keeps the
            // normal colour.
            if (killListCells::IsNumberCell(grid.TextMatrix(r, cKillDays)))
                killListCells::FormatWholeRow(grid, r, [](forms::FlexGridModel& m) { m.CellForeColor(killListCells::kRed); });
        }
        pf.DoCellAlignment(grid);
        // FirstShownColumn reads the widths, so the headings must be laid out first. ArrivalDate,
        // column 1, is the first shown, and fields 1 to 17 carry the text: "1 Animal Listed." for
        // one, "12 Animals Listed." for twelve.
        m_strTotalLine = ListTotalLine(grid.Cols(), FirstShownColumn(grid),
                                       QString::number(animals) + QStringLiteral(" Animal") +
                                           (animals == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" Listed."));
        if (m_helper) m_helper->Helper_AddTotals();
        grid.Row(grid.FixedRows());
    }
    FormatUnSlaughteredAnimalsReport2(false);
    grid.Redraw(true);
}

void CReports::FormatUnSlaughteredAnimalsReport2(bool blnRedraw)
{
    // The TB status map holds the same two age keys, so KillDays is the key that tells this list's
    // map from that one. With another list's map, or none, nothing is changed.
    if (!m_msgReport || !m_dicDef || !m_dicDef->Find(QStringLiteral("KillDays"))) return;
    forms::FlexGrid& grid = *m_msgReport;
    if (blnRedraw) grid.Redraw(false);
    const bool days = ListDaysView();
    // Exactly one age column is left showing: 850 and 0 in days view, 0 and 850 otherwise.
    grid.ColWidth(ListCol(QStringLiteral("AgeInDays")), days ? 850 : 0);
    grid.ColWidth(ListCol(QStringLiteral("AgeInMonths")), days ? 0 : 850);
    if (blnRedraw) grid.Redraw(true);
}
