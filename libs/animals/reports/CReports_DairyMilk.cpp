// The dairy milk performance report ("DMPR") on the hierarchical grid: each
// cow's yield, fat, protein and lactose and cell count at the recording
// reported on and the two before it, the bulk tanks taken out of the list,
// and the totals and averages lines of the cows.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports_DairyGrid.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <array>
#include <vector>

namespace {
namespace dairymilk {

// Index 0, 1 or 2 means the same recording in these arrays and in the dates, widths and running
// figures of FormatDairyMilkPerformance; their order must stay in step.
const char* const kRecordingPrefix[] = {"CR", "LR", "PR"};
const char* const kRecordingWords[] = {"Current Recording ", "Last Recording ", "Previous Recording "};
constexpr long kMilkLeft = 1, kMilkCentre = 4, kMilkRight = 7;

// Lists the keys in grid order, so a key's position is its column. The ear tag moves everything
// after it by one: LSName is column 4 without it and 5 with it, CRYield 10 or 11.
std::vector<const char*> milkLayoutKeys(bool bFromPemble)
{
    std::vector<const char*> k{"LSIDNo", "LSIDType", "LSMgtCode", "LSMgtCodeSort"};
    if (bFromPemble) k.push_back("LSEarTag");
    for (const char* s : {"LSName", "LactNo", "LCDate", "Status", "ConScore"}) k.push_back(s);
    static const char* const recording[3][6] = {
        {"CRDateLong", "CRYield", "CRFat", "CRProtein", "CRLactose", "CRCellCount"},
        {"LRDateLong", "LRYield", "LRFat", "LRProtein", "LRLactose", "LRCellCount"},
        {"PRDateLong", "PRYield", "PRFat", "PRProtein", "PRLactose", "PRCellCount"}};
    // The five figures of a recording stay side by side so that the same heading text over them in
    // row 0 can merge into one.
    for (const auto& r : recording)
        for (const char* s : r) k.push_back(s);
    for (const char* s : {"LCDateSort", "CRYieldSort", "CRCellCountSort", "LRYieldSort", "LRCellCountSort",
                          "PRYieldSort", "PRCellCountSort"})
        k.push_back(s);
    return k;
}

// The running figures of one recording.
struct MilkRunning {
    // Counts the cows with a yield at this recording and divides the average yield, so a cow
    // without one does not pull the average down.
    long withYield = 0;
    // The component fields are kilograms summed from yield and percentage. cellYield holds only
    // the yield of cows that also have a cell count, the divisor for cellProduct, which sums yield
    // times count.
    float yield = 0, fatKg = 0, proteinKg = 0, lactoseKg = 0, cellYield = 0, cellProduct = 0;
};

} // namespace dairymilk
} // namespace

// Lays out headings, moves the bulk tanks out of the rows while summing the cows, then sets the
// widths that depend on those sums. vntRptData must hold the three dates in elements 1 to 3.
// Without records vntBulkTanks is left as it was passed in.
void CReports::FormatDairyMilkPerformance(bool bFromPemble, const QString& sLSIDType, const QString& sRecDate,
                                          vb::Variant& vntRptData, vb::Variant& vntBulkTanks)
{
    using namespace dairymilk;
    const QString source = QStringLiteral("CReports.FormatDairyMilkPerformance");
    if (!m_flexReport || !ulvanimals::pf || !ulvanimals::DAO_ADO) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_flexReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // 1. The column map.
    const std::vector<const char*> k = milkLayoutKeys(bFromPemble);
    // The column lookups below go through this map, so it has to be built before any of them.
    BuildColumnMap(k.data(), k.size());
    auto col = [this](const QString& key) { return ListCol(key); };
    auto keyCol = [&](const char* key) { return col(QString::fromLatin1(key)); };
    auto rec = [&](int r, const char* suffix) { return col(QString::fromLatin1(kRecordingPrefix[r]) + QString::fromLatin1(suffix)); };

    // 2. The recording words only for the herd's latest recording.
    bool words = sRecDate.isEmpty();
    // An empty sRecDate keeps the words without a lookup; a given date keeps them only if it
    // equals the latest recording date, otherwise the headings show the bare dates.
    if (!words) {
        CAniReports latest;
        const vb::Date current = latest.GetCurMRecDate(sLSIDType, true);
        const vb::Date reported = vb::CDate(vb::Variant(sRecDate));
        words = current.serial == reported.serial;
    }

    // 3. The grid.
    dairygrid::DrawingOnError drawing(grid);
    // The grid is only widened. Columns beyond the layout stay in it, hidden by the zero widths
    // below, and still get an empty field in the footer lines.
    if (grid.Cols() < long(k.size())) grid.Cols(long(k.size()));
    grid.Redraw(false);
    grid.MergeCells(2);
    // Columns not given a width later stay hidden: the long dates, the sort keys and, when
    // bFromPemble is set, LCDate, Status and ConScore.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);

    // 4. Heading row 0: a recording's heading over its five columns.
    grid.Row(0);
    grid.MergeRow(0, true);
    auto text0 = [&](long c, const QString& t) {
        grid.Col(c);
        grid.Text(t);
    };
    text0(keyCol("LSMgtCode"), QString());
    if (bFromPemble) text0(keyCol("LSEarTag"), QString());
    text0(keyCol("LSName"), QString());
    text0(keyCol("LactNo"), QStringLiteral("Lc."));
    for (const char* key : {"LCDate", "Status", "ConScore"}) text0(keyCol(key), QString());
    std::array<QString, 3> dates;
    for (int r = 0; r < 3; ++r) {
        // Elements are counted from 1, so the array needs at least four; a shorter one raises
        // error 9. An empty date is accepted and hides that recording.
        dates[size_t(r)] = dairygrid::HeadingDate(vntRptData, r + 1);
        const QString heading = (words ? QString::fromLatin1(kRecordingWords[r]) : QString()) + dates[size_t(r)];
        for (const char* suffix : {"Yield", "Fat", "Protein", "Lactose", "CellCount"}) {
            text0(rec(r, suffix), heading);
            if (qstrcmp(suffix, "Yield") == 0 || qstrcmp(suffix, "CellCount") == 0) grid.CellAlignment(kMilkCentre);
        }
    }

    // 5. Shown recordings.
    std::array<long, 3> width{};
    for (int r = 0; r < 3; ++r) width[size_t(r)] = dates[size_t(r)].isEmpty() ? 0 : 700;

    // 6. Heading row 1.
    grid.Row(1);
    // A width of -1 leaves the column's width alone and an alignment of 0 leaves its alignment
    // alone.
    auto heading = [&](long c, long w, const QString& t, long alignment) {
        grid.Col(c);
        if (w >= 0) grid.ColWidth(c, w);
        grid.Text(t);
        if (alignment > 0) grid.CellAlignment(alignment);
    };
    heading(keyCol("LSMgtCode"), 900, QStringLiteral("Code"), 0);
    if (!bFromPemble) {
        heading(keyCol("LSName"), 2200, QStringLiteral("Name"), kMilkLeft);
        heading(keyCol("Status"), 250, QStringLiteral("St"), kMilkCentre);
        heading(keyCol("ConScore"), 400, QStringLiteral("Con"), kMilkCentre);
        heading(keyCol("LCDate"), 900, QStringLiteral("Calved"), kMilkCentre);
    } else {
        heading(keyCol("LSName"), 1600, QStringLiteral("Name"), kMilkLeft);
    }
    heading(keyCol("LactNo"), 350, QStringLiteral("No"), 0);
    // Yield gets its final width here; the other four figures wait until the sums show whether
    // they can be narrower.
    for (int r = 0; r < 3; ++r) heading(rec(r, "Yield"), width[size_t(r)], QStringLiteral("Yield"), kMilkRight);
    for (int r = 0; r < 3; ++r) {
        heading(rec(r, "Fat"), -1, QStringLiteral("Fat %"), kMilkRight);
        heading(rec(r, "Protein"), -1, QStringLiteral("Prot %"), kMilkRight);
        heading(rec(r, "Lactose"), -1, QStringLiteral("Lact %"), kMilkRight);
        heading(rec(r, "CellCount"), -1, QStringLiteral("CellC"), kMilkRight);
    }

    // 7.-9. The data rows, when there are records.
    std::array<MilkRunning, 3> run{};
    std::array<bool, 3> narrowComponents{}, narrowCells{};
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        const long first = grid.FixedRows();
        auto alignColumn = [&](long c, long alignment) {
            // Row and Col come before RowSel because setting them collapses the selection to a
            // single cell.
            grid.Row(first);
            grid.Col(c);
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        };
        if (grid.Rows() > first) {
            alignColumn(keyCol("LSName"), kMilkRight);
            alignColumn(keyCol("LactNo"), kMilkRight);
            for (const char* key : {"LCDate", "Status", "ConScore"}) alignColumn(keyCol(key), kMilkCentre);
            for (int r = 0; r < 3; ++r)
                for (const char* suffix : {"Yield", "Fat", "Protein", "Lactose", "CellCount"}) alignColumn(rec(r, suffix), kMilkRight);
        }
        pf.DoCellAlignment(grid, keyCol("LSName"), keyCol("LSName"), -1, -1, kMilkRight);

        const long idCol = keyCol("LSIDNo"), typeCol = keyCol("LSIDType");
        long animals = 0, tanks = 0;
        // The row count is read afresh on each pass because tank rows are removed inside the loop.
        for (long row = first; row <= grid.Rows() - 1; ++row) {
            grid.MergeRow(row, false);
            // A row without a numeric id is passed over: it stays in the grid but is neither
            // counted nor summed.
            if (!dairygrid::IsNumberCell(grid.TextMatrix(row, idCol))) continue;
            if (grid.TextMatrix(row, typeCol).startsWith(QLatin1Char('M'))) {
                grid.Row(row);
                grid.Col(0);
                grid.ColSel(grid.Cols() - 1);
                // Clip returns the selected cells as tab-separated text, so the whole row must be
                // selected, and copied before it is removed.
                dairygrid::AppendBulkTank(vntBulkTanks, tanks, grid.Clip());
                // The grid keeps one row below its headings.
                if (grid.Rows() - first <= 1) {
                    // The blank row pushes the tank row down one, and row follows it. With two
                    // heading rows and the tank at 2, the blank takes 2 and the tank is removed at
                    // 3.
                    grid.AddItem(QString(), row);
                    ++row;
                }
                grid.RemoveItem(row);
                // The next row has moved up into this place. After removing row 5, stepping back
                // to 4 lets the loop's increment visit 5 again; otherwise a row would be skipped.
                --row;
                continue;
            }
            // Counts the cow even if it has no yield at any of the three recordings.
            ++animals;
            for (int r = 0; r < 3; ++r) {
                const QString y = grid.TextMatrix(row, rec(r, "Yield"));
                // Without a yield there is nothing to weight by, so the cow's percentages and cell
                // count for that recording are left out too.
                if (!dairygrid::IsNumberCell(y)) continue;
                MilkRunning& f = run[size_t(r)];
                const float yield = float(dairygrid::NumberOfCell(y));
                ++f.withYield;
                f.yield += yield;
                auto part = [&](const char* suffix, float& into) {
                    const QString t = grid.TextMatrix(row, rec(r, suffix));
                    // Turns a percentage into kilograms: a yield of 30 at 4.0 % adds 1.2. An empty
                    // or non-numeric cell adds nothing.
                    if (dairygrid::IsNumberCell(t)) into += yield * float(dairygrid::NumberOfCell(t)) / 100.0f;
                };
                part("Fat", f.fatKg);
                part("Protein", f.proteinKg);
                part("Lactose", f.lactoseKg);
                const QString cells = grid.TextMatrix(row, rec(r, "CellCount"));
                if (dairygrid::IsNumberCell(cells)) {
                    // Weights the count by yield: 30 kg at 100 and 10 kg at 300 give 6000 over 40
                    // kg, an average of 150 rather than 200.
                    f.cellYield += yield;
                    f.cellProduct += yield * float(dairygrid::NumberOfCell(cells));
                }
            }
        }
        // Replaces whatever the caller passed in, so old lines do not remain when the list has no
        // tanks.
        if (tanks == 0) dairygrid::NoBulkTanks(vntBulkTanks);

        // The footer lines.
        const long idFirst = keyCol("LSMgtCode"), idLast = keyCol("ConScore");
        const QString selected = QString::number(animals) + QLatin1Char(' ') +
                                 pf.DoPlural(std::int32_t(animals), QStringLiteral("Animal"), true) +
                                 QStringLiteral(" Selected:");
        QStringList totals, averages;
        // Each grid column adds one field to both lines, hidden ones included, so that the
        // tab-separated texts line up with the columns.
        for (long c = 0; c < grid.Cols(); ++c) {
            QString t, a;
            if (c >= idFirst && c <= idLast) {
                t = selected;
                a = QStringLiteral("Averages:");
            }
            for (int r = 0; r < 3; ++r) {
                const MilkRunning& f = run[size_t(r)];
                auto kg = [](float v) { return vb::Format(vb::Variant(v), QStringLiteral("###0.0")); };
                if (c == rec(r, "Yield")) {
                    t = vb::Format(vb::Variant(f.yield), QStringLiteral("###0")) + QStringLiteral(" Kg");
                    a = f.withYield == 0 ? QStringLiteral("0.0") : kg(f.yield / float(f.withYield));
                }
                const std::pair<const char*, float> parts[] = {{"Fat", f.fatKg}, {"Protein", f.proteinKg}, {"Lactose", f.lactoseKg}};
                for (const auto& [suffix, k] : parts) {
                    // A component that sums to zero leaves both footer cells empty instead of
                    // showing zeros.
                    if (c != rec(r, suffix) || k == 0) continue;
                    t = kg(k) + QStringLiteral(" Kg");
                    // The average is total kilograms over total yield: 30 kg at 4 % and 20 kg at 5
                    // % give 2.2 of 50, shown as 4.4, not the plain mean 4.5.
                    a = f.yield == 0 ? QStringLiteral("0.0") : kg(float(k / f.yield * 100));
                }
                // Cell counts get an average only, so their field in the totals line stays empty.
                if (c == rec(r, "CellCount") && f.cellProduct != 0)
                    a = f.cellYield == 0 ? QStringLiteral("0")
                                         : vb::Format(vb::Variant(float(f.cellProduct / f.cellYield)), QStringLiteral("###0"));
            }
            totals << t;
            averages << a;
        }
        // Both lines are stored in members before the helper is called, as the call passes it
        // nothing.
        m_strTotalLine = totals.join(QLatin1Char('\t'));
        m_strTotalLine2 = averages.join(QLatin1Char('\t'));
        if (!m_helper) vb::Raise(91, source);
        m_helper->Helper_AddTotals();

        // 9. Narrow columns for a recording without components or cell counts.
        for (int r = 0; r < 3; ++r) {
            // A recording without a date is hidden already, so its flags stay false and its
            // headings are not shortened.
            if (dates[size_t(r)].isEmpty()) continue;
            const MilkRunning& f = run[size_t(r)];
            narrowComponents[size_t(r)] = f.fatKg + f.proteinKg + f.lactoseKg == 0;
            narrowCells[size_t(r)] = f.cellProduct == 0;
            if (narrowComponents[size_t(r)]) {
                grid.TextMatrix(1, rec(r, "Fat"), QStringLiteral("Fat"));
                grid.TextMatrix(1, rec(r, "Protein"), QStringLiteral("Prot"));
                grid.TextMatrix(1, rec(r, "Lactose"), QStringLiteral("Lact"));
            }
        }
    }

    // 10. The recordings' widths.
    for (int r = 0; r < 3; ++r) {
        // A dated recording gets 700 for each column, or 390 for components and 430 for cell
        // counts that came to zero. The test on w keeps a hidden recording at 0.
        const long w = width[size_t(r)];
        for (const char* suffix : {"Fat", "Protein", "Lactose"})
            grid.ColWidth(rec(r, suffix), narrowComponents[size_t(r)] && w > 0 ? 390 : w);
        grid.ColWidth(rec(r, "CellCount"), narrowCells[size_t(r)] && w > 0 ? 430 : w);
    }
    // Drawing is switched on whatever it was before; the guard's saved state counts only if an
    // error follows.
    grid.Redraw(true);

    // 11. Sorting.
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.SortLinks(ListSortLinks({{"LSMgtCode", "LSMgtCodeSort"}, {"LCDate", "LCDateSort"},
                                     {"CRCellCount", "CRCellCountSort"}, {"LRCellCount", "LRCellCountSort"},
                                     {"PRCellCount", "PRCellCountSort"}, {"CRYield", "CRYieldSort"},
                                     {"LRYield", "LRYieldSort"}, {"PRYield", "PRYieldSort"}}));
    wrapper.AllowSort(true);
    // The lowest fixed row is the one used for sorting, which is row 1 when the grid has two
    // heading rows.
    wrapper.SortRow(grid.FixedRows() - 1);
}
