// The dairy yield reports on the hierarchical grid: the yield performance
// ("DYPR": up to seven recordings per cow with the change between them,
// coloured outside a band set by the days between the recordings, bulk
// tanks taken out, totals and averages lines) and its view by month of
// calving ("BRINK": four recordings per line of cows or heifers, the
// averages lines styled).  Both name the recordings only when the one
// reported on is the data set's latest with a yield.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_DairyGrid.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <QStringList>

#include <array>
#include <iterator>
#include <vector>

namespace {
namespace dairyyield {

// None of these is 0, which the heading helper of the performance report takes as "leave the
// alignment as it is".
constexpr long kYieldLeft = 1, kYieldCentre = 4, kYieldRight = 7;
// Colours hold red in the lowest byte and blue in the third, so 0xFF0000 is blue and 255 is red.
constexpr long kYieldBlue = 0xFF0000, kYieldRed = 255;
constexpr long kYieldGreen = 78 + 228 * 256L + 20 * 65536L;   // RGB(78, 228, 20)

// A key's place in this list is its grid column: R1Average, R1Total and R1TotalPct are columns 7
// to 9. The three stand next to each other so that their equal texts in heading row 0 can merge,
// so a key put between them would split the caption.
const char* const kYieldMonthKeys[] = {
    "LineDesc",  "Number",    "AniType",    "MonthCalved", "AniTypeSort", "MonthCalvedSort", "R1Number",  "R1Average",
    "R1Total",   "R1TotalPct", "R2Number",  "R2Average",   "R2Total",     "R2TotalPct",      "R3Number",  "R3Average",
    "R3Total",   "R3TotalPct", "R4Number",  "R4Average",   "R4Total",     "R4TotalPct"};

// Builds the column key of one recording: 3 and "Yield" give "R3Yield".
QString yieldRecKey(int k, const char* suffix) { return QStringLiteral("R%1").arg(k) + QString::fromLatin1(suffix); }

// The highest of elements 7 down to 1 that holds a date (0: none).
long yieldRecordingCount(const vb::Variant& vntRptData)
{
    // Searching from the top means a gap does not hide later recordings: dates at 1, 2 and 4 give
    // 4, and the columns of recording 3 are shown as well. The month view uses the same count,
    // where 5 or more simply shows all four of its recordings.
    for (long k = 7; k >= 1; --k)
        if (!dairygrid::HeadingDate(vntRptData, k).isEmpty()) return k;
    return 0;
}

// The order here fixes the column numbers. Without the ear tag LSName is column 4, R1Yield 11 and
// R7Yield 47; with it, each of these moves up by one. Columns must therefore be looked up by key
// and not by a fixed number.
std::vector<QString> yieldKeys(bool bFromPemble)
{
    std::vector<QString> k;
    for (const char* s : {"LSIDNo", "LSIDType", "LSMgtCode", "LSMgtCodeSort"}) k.push_back(QString::fromLatin1(s));
    if (bFromPemble) k.push_back(QStringLiteral("LSEarTag"));
    for (const char* s : {"LSName", "LactNo", "LCDate", "LCDateSort", "Status", "ConScore"}) k.push_back(QString::fromLatin1(s));
    for (int r = 1; r <= 6; ++r)
        for (const char* s : {"DateLong", "Yield", "YieldSort", "PctDiff", "PctDiffSort", "DaysFromLast"})
            k.push_back(yieldRecKey(r, s));
    // The seventh recording has no change or day count, so asking for a key such as R7PctDiff
    // would find nothing in the map.
    for (const char* s : {"DateLong", "Yield", "YieldSort"}) k.push_back(yieldRecKey(7, s));
    return k;
}

// The change that still goes uncoloured for the days between two recordings.
long yieldBandFor(const QString& days)
{
    // Without a usable day count the widest band applies, the same as for more than 14 days.
    if (!dairygrid::IsNumberCell(days)) return 10;
    // The days are rounded before the limits are tested, halves going to the even number: 7.4
    // becomes 7 and gives 5, 7.5 becomes 8 and gives 8, and 14.5 becomes 14 and still gives 8.
    const long d = static_cast<long>(vb::RoundEven(dairygrid::NumberOfCell(days)));
    if (d <= 7) return 5;
    if (d <= 14) return 8;
    return 10;
}

} // namespace dairyyield
} // namespace

// Both yield reports compare this date with the one reported on to decide whether the recordings
// may be named as current, last and previous.
vb::Date CReports::GetLastYieldRecordingDate()
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll) vb::Raise(91, QStringLiteral("CReports.GetLastYieldRecordingDate"));
    // A row with Null in any of the three quantities drops out, because the sum is then Null and
    // the test is not met. TOP 1 can return several rows when dates tie, but they share the date,
    // so reading the first is enough.
    auto rs = ulvanimals::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT TOP 1 * FROM MilkAn WHERE MAQty1 + MAQty2 + MAQty3 > 0 ORDER BY MADate Desc"),
        jet::dbOpenSnapshot);
    vb::Date latest;
    // With no recording that has a yield, the result stays the default date.
    if (rs->RecordCount() != 0) {
        rs->MoveFirst();
        latest = vb::CDate(rs->Fields(QStringLiteral("MADate")).Value());
    }
    rs->Close();
    return latest;
}

// Works in a fixed order: column map, reset grid, two heading rows, then the styling of rows the
// grid already holds. It adds no rows and no totals. With blnSetupOnly it stops after the
// headings, so the sort settings of the wrapper are left as they were.
void CReports::FormatDairyYieldBrinkmanship(vb::Date dtmRecDate, vb::Variant& vntRptData, bool blnSetupOnly)
{
    using namespace dairyyield;
    const QString source = QStringLiteral("CReports.FormatDairyYieldBrinkmanship");
    if (!m_flexReport || !ulvanimals::pf || !ulvanimals::DAO_ADO) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // The map has to come first, because the number of grid columns is taken from it and the
    // headings find their columns by key.
    BuildColumnMap(kYieldMonthKeys, std::size(kYieldMonthKeys));
    auto col = [this](const QString& key) { return ListCol(key); };
    auto keyCol = [&](const char* key) { return col(QString::fromLatin1(key)); };

    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    pf.ResetFlexGridForData(grid, false);
    grid.Cols(m_dicDef->Count());
    // Whole serials are compared, so a time of day in just one of the two dates makes them differ.
    const bool current = GetLastYieldRecordingDate().serial == dtmRecDate.serial;
    grid.MergeCells(2);
    // Every column starts hidden and only those given a width below reappear. Sort keys and the
    // RnNumber columns are never given one.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);

    // Heading row 0.
    grid.Row(0);
    grid.MergeRow(0, true);
    for (const char* key : {"LineDesc", "Number", "AniType"}) {
        grid.Col(keyCol(key));
        grid.Text(QString());
    }
    grid.Col(keyCol("MonthCalved"));
    grid.Text(QStringLiteral("Month"));
    grid.CellAlignment(kYieldCentre);
    // The fourth entry is empty, so recording 4 is headed by its date alone even when the others
    // are named.
    static const char* const words[] = {"Current Rec ", "Last Rec ", "Previous Rec ", ""};
    for (int n = 1; n <= 4; ++n) {
        const QString heading = (current ? QString::fromLatin1(words[n - 1]) : QString()) +
                                dairygrid::HeadingDate(vntRptData, n);
        // The same text goes into three neighbouring cells, which the merged row 0 then shows as
        // one caption above them.
        for (const char* suffix : {"Average", "Total", "TotalPct"}) {
            grid.Col(col(yieldRecKey(n, suffix)));
            grid.Text(heading);
            grid.CellAlignment(kYieldCentre);
        }
    }
    const long count = yieldRecordingCount(vntRptData);

    // Heading row 1.
    grid.Row(1);
    // Writes to whichever row is current, so grid.Row(1) must come before the first call.
    auto heading = [&](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading(keyCol("LineDesc"), 1200, QString(), kYieldLeft);
    heading(keyCol("Number"), 500, QStringLiteral("No."), kYieldRight);
    heading(keyCol("AniType"), 700, QString(), kYieldLeft);
    heading(keyCol("MonthCalved"), 900, QStringLiteral("Calved"), kYieldCentre);
    for (int n = 1; n <= 4; ++n) {
        // With a count of 2, recordings 1 and 2 get widths 900, 900 and 600, while 3 and 4 stay at
        // 0 but still receive their captions.
        const bool shown = count >= n;
        heading(col(yieldRecKey(n, "Average")), shown ? 900 : 0, QStringLiteral("Kg/Cow"), kYieldRight);
        heading(col(yieldRecKey(n, "Total")), shown ? 900 : 0, QStringLiteral("Kg Tot"), kYieldRight);
        heading(col(yieldRecKey(n, "TotalPct")), shown ? 600 : 0, QStringLiteral("% Tot"), kYieldRight);
    }
    if (blnSetupOnly) return;

    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        const long kindCol = keyCol("AniTypeSort");
        for (long row = grid.FixedRows(); row < grid.Rows(); ++row) {
            const QString kind = grid.TextMatrix(row, kindCol).trimmed().toUpper();
            if (kind != QLatin1String("D") && kind != QLatin1String("I") && kind != QLatin1String("Z")) continue;
            grid.Row(row);
            grid.Col(0);
            // ColSel comes last because setting Row or Col collapses the selection to a single
            // cell.
            grid.ColSel(grid.Cols() - 1);
            grid.CellForeColor(kYieldBlue);
            grid.CellFontUnderline(true);
            if (kind == QLatin1String("Z")) {
                grid.MergeRow(row, true);
                grid.RowData(row, 1);
            } else {
                grid.RowData(row, 2);
            }
        }
    }
    // Moves the current cell off the last styled line, up to the first row below the headings.
    grid.Row(grid.FixedRows());
    grid.Redraw(true);

    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SortLinks(ListSortLinks({{"AniType", "AniTypeSort"}, {"MonthCalved", "MonthCalvedSort"}}));
    wrapper.AllowSort(false);
    wrapper.SortRow(grid.FixedRows() - 1);
}

// Removes the bulk tank rows from the grid, hands their text back through vntBulkTanks, and
// counts, sums and colours the remaining cows in the same pass. The totals and averages are left
// in m_strTotalLine and m_strTotalLine2 for the helper. bFromPemble shows the ear tag in place of
// name, status, ConScore and calving date, whose columns exist but keep width 0.
void CReports::FormatDairyYieldPerformance(bool bFromPemble, vb::Date dtmRecDate, vb::Variant& vntRptData,
                                           vb::Variant& vntBulkTanks, bool blnSetupOnly)
{
    using namespace dairyyield;
    const QString source = QStringLiteral("CReports.FormatDairyYieldPerformance");
    if (!m_flexReport || !ulvanimals::pf || !ulvanimals::DAO_ADO) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // 1. The column map.
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->RemoveAll();
    // The count is read before the key goes in, so the first key gets column 0 and each later one
    // the next number.
    for (const QString& k : yieldKeys(bFromPemble)) m_dicDef->Add(k, std::int32_t(m_dicDef->Count()));
    auto col = [this](const QString& key) { return ListCol(key); };
    auto keyCol = [&](const char* key) { return col(QString::fromLatin1(key)); };

    // 2.-4. The grid, its formats reset.
    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    pf.ResetFlexGridForData(grid);
    grid.Cols(m_dicDef->Count());
    const bool current = GetLastYieldRecordingDate().serial == dtmRecDate.serial;
    // Set again after the reset and the date query, so that drawing is off from here on whatever
    // state they left.
    grid.Redraw(false);
    grid.MergeCells(2);
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    grid.MergeRow(0, true);

    // 5. Heading row 0.
    auto text0 = [&](const char* key, const QString& t) {
        grid.Col(keyCol(key));
        grid.Text(t);
    };
    text0("LSMgtCode", QString());
    if (bFromPemble) text0("LSEarTag", QString());
    text0("LSName", QString());
    // Reads together with the "No" below it in heading row 1.
    text0("LactNo", QStringLiteral("Lc."));
    for (const char* key : {"LCDate", "Status", "ConScore"}) text0(key, QString());
    static const char* const words[] = {"C.Rec ", "L.Rec ", "P.Rec "};
    for (int k = 1; k <= 7; ++k) {
        const QString heading =
            (current && k <= 3 ? QString::fromLatin1(words[k - 1]) : QString()) + dairygrid::HeadingDate(vntRptData, k);
        // The hidden sort columns get the heading too. YieldSort lies between Yield and PctDiff,
        // and a different text there would break the run of equal cells that merges into one
        // caption.
        std::vector<const char*> suffixes{"Yield", "YieldSort"};
        if (k <= 6) suffixes.insert(suffixes.end(), {"PctDiff", "PctDiffSort"});
        for (const char* suffix : suffixes) {
            grid.Col(col(yieldRecKey(k, suffix)));
            grid.Text(heading);
            grid.CellAlignment(kYieldCentre);
        }
    }

    // 6.-7. Heading row 1.
    const long count = yieldRecordingCount(vntRptData);
    grid.Row(1);
    auto heading = [&](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        // An alignment of 0 leaves the cell's own, as for the code and lactation columns.
        if (alignment > 0) grid.CellAlignment(alignment);
    };
    heading(keyCol("LSMgtCode"), 900, QStringLiteral("Code"), 0);
    if (bFromPemble) {
        heading(keyCol("LSEarTag"), 1600, QStringLiteral("EarTag"), kYieldLeft);
    } else {
        heading(keyCol("LSName"), 2200, QStringLiteral("Name"), kYieldLeft);
        heading(keyCol("Status"), 250, QStringLiteral("St"), kYieldCentre);
        heading(keyCol("ConScore"), 400, QStringLiteral("Con"), kYieldCentre);
        heading(keyCol("LCDate"), 900, QStringLiteral("Calved"), kYieldCentre);
    }
    heading(keyCol("LactNo"), 350, QStringLiteral("No"), 0);
    for (int k = 1; k <= 6; ++k) {
        // Recordings beyond the count are hidden: with 3, the pairs of recordings 4 to 6 get width
        // 0, and so does the seventh yield.
        const long w = count >= k ? 700 : 0;
        heading(col(yieldRecKey(k, "Yield")), w, QStringLiteral("Yield"), kYieldRight);
        heading(col(yieldRecKey(k, "PctDiff")), w, QStringLiteral("Diff"), kYieldRight);
    }
    heading(keyCol("R7Yield"), count >= 7 ? 900 : 0, QStringLiteral("Yield"), kYieldRight);

    // 8. Set-up only: no data row is touched.
    if (blnSetupOnly) return;

    // 9. The data rows.
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        pf.DoCellAlignment(grid);
        // Follows the general pass because it sets the name column alone, right-aligned under a
        // left-aligned heading.
        pf.DoCellAlignment(grid, keyCol("LSName"), keyCol("LSName"), -1, -1, kYieldRight);
        const long idCol = keyCol("LSIDNo"), typeCol = keyCol("LSIDType"), first = grid.FixedRows();
        long cows = 0, tanks = 0;
        // Elements 1 to 7 match the recording numbers in the keys; element 0 is not used.
        std::array<long, 8> withYield{};
        std::array<float, 8> yields{};
        // Rows() is read afresh on each turn because the loop removes rows as it goes.
        for (long row = first; row <= grid.Rows() - 1; ++row) {
            // A row without a numeric id is neither counted nor removed.
            if (!dairygrid::IsNumberCell(grid.TextMatrix(row, idCol))) continue;
            if (grid.TextMatrix(row, typeCol).startsWith(QLatin1Char('M'))) {
                grid.Row(row);
                grid.Col(0);
                grid.ColSel(grid.Cols() - 1);
                // Clip gives the text of the selected cells, so the row has to be selected and
                // copied before it is removed.
                dairygrid::AppendBulkTank(vntBulkTanks, tanks, grid.Clip());
                // A grid must keep one row below its headings, so when the tank is the only data
                // row an empty one is put in first. With the tank at row 2 the blank takes row 2,
                // the tank moves to 3, and ++row follows it there.
                if (grid.Rows() - first <= 1) {
                    grid.AddItem(QString(), row);
                    ++row;
                }
                grid.RemoveItem(row);
                // The next row has slid into the place of the removed one, so the index steps
                // back: after removing row 5 it is 4, and the loop's own step visits the new row
                // 5.
                --row;
                continue;
            }
            ++cows;
            for (int k = 1; k <= 7; ++k) {
                const QString y = grid.TextMatrix(row, col(yieldRecKey(k, "Yield")));
                if (!dairygrid::IsNumberCell(y)) continue;
                // Counted for each recording on its own, since a cow may lack a yield in some of
                // them; the averages divide by this and not by the number of cows.
                ++withYield[size_t(k)];
                yields[size_t(k)] += float(dairygrid::NumberOfCell(y));
            }
            for (int k = 1; k <= 6; ++k) {
                // The test reads the numeric sort column, while the colour goes on the visible
                // PctDiff cell.
                const QString diff = grid.TextMatrix(row, col(yieldRecKey(k, "PctDiffSort")));
                if (!dairygrid::IsNumberCell(diff)) continue;
                const long band = yieldBandFor(grid.TextMatrix(row, col(yieldRecKey(k, "DaysFromLast"))));
                const long d = static_cast<long>(vb::RoundEven(dairygrid::NumberOfCell(diff)));
                // The limits themselves stay uncoloured. With 12 days between recordings the band
                // is 8: a change of -8 is left plain, 9 turns green and -9 red.
                if (d >= -band && d <= band) continue;
                grid.Row(row);
                grid.Col(col(yieldRecKey(k, "PctDiff")));
                grid.CellForeColor(d < 0 ? kYieldRed : kYieldGreen);
            }
        }
        if (tanks == 0) dairygrid::NoBulkTanks(vntBulkTanks);

        // Relies on the identity columns lying together in yieldKeys: every column from LSMgtCode
        // to ConScore, hidden ones included, gets the same label.
        const long idFirst = keyCol("LSMgtCode"), idLast = keyCol("ConScore");
        const QString selected = QString::number(cows) + QLatin1Char(' ') +
                                 pf.DoPlural(std::int32_t(cows), QStringLiteral("Animal"), true) +
                                 QStringLiteral(" Selected:");
        QStringList totals, averages;
        // Builds one field for each grid column, empty ones too, so that the tab-separated lines
        // match the columns.
        for (long c = 0; c < grid.Cols(); ++c) {
            QString t, a;
            if (c >= idFirst && c <= idLast) {
                t = selected;
                a = QStringLiteral("Averages:");
            }
            for (int k = 1; k <= 7; ++k) {
                if (c != col(yieldRecKey(k, "Yield"))) continue;
                // With three cows, two of them yielding 25.2 and 30.4, the total reads "56 Kg" and
                // the average "27.8", because the sum is divided by 2. A recording without yields
                // gets "0.0" in place of a division by zero.
                t = vb::Format(vb::Variant(yields[size_t(k)]), QStringLiteral("###0")) + QStringLiteral(" Kg");
                a = withYield[size_t(k)] == 0
                        ? QStringLiteral("0.0")
                        : vb::Format(vb::Variant(yields[size_t(k)] / float(withYield[size_t(k)])), QStringLiteral("###0.0"));
            }
            totals << t;
            averages << a;
        }
        m_strTotalLine = totals.join(QLatin1Char('\t'));
        m_strTotalLine2 = averages.join(QLatin1Char('\t'));
        // The helper is required here once there are records, and both lines are stored before it
        // is called.
        if (!m_helper) vb::Raise(91, source);
        m_helper->Helper_AddTotals();
    }

    // 10.-11. Drawing and sorting.
    grid.Redraw(true);
    // A flat list of pairs, the shown column followed by the one it sorts by. Without the ear tag
    // it begins 2,3,6,7,11,12.
    QStringList links;
    for (const char* key : {"LSMgtCode", "LSMgtCodeSort", "LCDate", "LCDateSort"}) links << QString::number(keyCol(key));
    for (int k = 1; k <= 6; ++k)
        for (const char* suffix : {"Yield", "YieldSort", "PctDiff", "PctDiffSort"})
            links << QString::number(col(yieldRecKey(k, suffix)));
    links << QString::number(keyCol("R7Yield")) << QString::number(keyCol("R7YieldSort"));
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SortLinks(links.join(QLatin1Char(',')));
    wrapper.AllowSort(true);
    wrapper.SortRow(grid.FixedRows() - 1);
}
