// The beef cost, sales and buy-and-sell margin reports: their records with
// each animal's group-feed cost, and the layout of the plain report grid
// over them with the averages or totals row.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports_BeefSteps.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <cmath>

namespace {

// Turns the grid pointer into a reference, raising error 91 under the given member name when it is
// null. The formatting methods below start with it and then use the grid without further tests.
forms::FlexGrid& beefGrid(forms::FlexGrid* grid, const char* member)
{
    if (!grid) vb::Raise(91, QString::fromLatin1(member), QStringLiteral("Object variable or With block variable not set"));
    return *grid;
}

// One shown column: its width, heading (empty: the heading is left as it
// is) and the heading's alignment.
struct BeefHeading {
    long col;
    long width;
    QString heading;
    long alignment;
};

// Sets the column count and hides every column before widening the listed ones, so a column left
// out of the list has width 0. Each listed column must be below cols.
void layBeefHeadings(forms::FlexGrid& grid, long cols, const std::vector<BeefHeading>& headings)
{
    grid.Cols(cols);
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    for (const BeefHeading& h : headings) {
        grid.Col(h.col);
        grid.ColWidth(h.col, h.width);
        // Only a null string keeps the present heading; an empty string that is not null would
        // overwrite it.
        if (!h.heading.isNull()) grid.TextMatrix(0, h.col, h.heading);
        grid.CellAlignment(h.alignment);
    }
}

// Every data cell takes its column heading's alignment; hidden columns
// whose heading holds no "Age" get the window background as text colour.
void alignBeefColumns(forms::FlexGrid& grid, long firstCol)
{
    // The fill style is noted here and put back at the end, so the block selections in between
    // leave the grid's own setting unchanged.
    const long fill = grid.FillStyle();
    for (long c = firstCol; c < grid.Cols(); ++c) {
        grid.Row(0);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        beefsteps::SelectBlock(grid, grid.FixedRows(), c, c);
        grid.CellAlignment(alignment);
        // Age columns are exempt because FormatCostPerfGrid3 and FormatSalesPerfGrid3 swap which
        // of two is shown by changing widths alone. Cells painted out here would stay invisible
        // once their column was widened.
        if (grid.ColWidth(c) == 0 && !grid.TextMatrix(0, c).contains(QLatin1String("Age")))
            grid.CellForeColor(forms::vbWindowBackground);
    }
    grid.FillStyle(fill);
}

// Colours and underlines the last row of the grid, whatever it holds, so the averages or totals
// row must already have been added.
void markBeefTotalsRow(forms::FlexGrid& grid, long firstCol)
{
    const long fill = grid.FillStyle();
    beefsteps::SelectBlock(grid, grid.Rows() - 1, firstCol, grid.Cols() - 1);
    grid.CellForeColor(beefsteps::kBlue);
    grid.CellFontUnderline(true);
    grid.FillStyle(fill);
}

} // namespace

// ---- The rows already holding their group-feed cost

bool CReports::BeefRowAdjusted(const QString& strReport, long row) const
{
    // A row counts as adjusted only when the last remembered report is the same one and the row's
    // present signature equals the one stored for that row number. Without this test a second
    // formatting run would add the feed cost again.
    if (!m_msgReport || strReport != m_strBeefAdjustedFor) return false;
    const auto i = std::size_t(row);
    return i < m_beefAdjustedRows.size() && !m_beefAdjustedRows[i].isEmpty() &&
           m_beefAdjustedRows[i] == beefsteps::RowSignature(*m_msgReport, row);
}

// Stores one signature per grid row, replacing those of the report remembered before. It must run
// after the last adjusted cell is written, or the signatures would not match on the next run. It
// uses m_msgReport without a null test; its callers have made that test through beefGrid.
void CReports::RememberBeefRows(const QString& strReport)
{
    m_strBeefAdjustedFor = strReport;
    m_beefAdjustedRows.assign(std::size_t(m_msgReport->Rows()), QString());
    // Fixed rows and rows marked 1 keep an empty entry, which BeefRowAdjusted reads as not
    // adjusted.
    for (long r = m_msgReport->FixedRows(); r < m_msgReport->Rows(); ++r)
        if (m_msgReport->RowData(r) != 1) m_beefAdjustedRows[std::size_t(r)] = beefsteps::RowSignature(*m_msgReport, r);
}

// ---- Cost performance

void CReports::GetCostPerformanceData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                      std::shared_ptr<vb::Dictionary>& dicFeedCosts, const QString& strCostRangeIn,
                                      const vb::Variant& vntDOFFromIn, const vb::Variant& vntDOFToIn,
                                      std::int32_t lngSourceNAIDIn)
{
    // The records and the feed costs are both fetched by the name of the same animal query, so the
    // query is deleted only after the second call. The caller's dictionary pointer is replaced by
    // a new dictionary, not added to.
    CAniReports service;
    m_rsRptData = service.GetCostPerfRecords(sAnimalQuery, clsAniSelect, strCostRangeIn, vntDOFFromIn, vntDOFToIn,
                                             lngSourceNAIDIn);
    dicFeedCosts = std::make_shared<vb::Dictionary>();
    service.GetPerfGroupFeedCosts(sAnimalQuery, dicFeedCosts);
    if (ulvanimals::DAO_ADO) ulvanimals::DAO_ADO->DBDeleteTempQuery(sAnimalQuery);
}

// Lays the headings, adds each animal's group-feed cost to its feed and total, then has
// FormatCostPerfGrid2 append the averages. With blnSetupOnly it stops after the headings. The
// steps after the row loop depend on their order: remember the rows, add the averages row, then
// align and mark it.
void CReports::FormatCostPerfGrid(bool blnSetupOnly, std::shared_ptr<vb::Dictionary>* dicFeedCosts,
                                  std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatCostPerfGrid");
    beefsteps::DrawingOff drawing(grid);
    const QString sym = beefsteps::Symbol();
    const QString perKg = sym + QStringLiteral("/Kg");
    // Columns 23 and 25 both carry the heading Age, one of them with width 0. FormatCostPerfGrid3
    // later decides which is shown.
    layBeefHeadings(grid, 31,
                    {{1, 300, QStringLiteral("T"), beefsteps::kCentre},
                     {3, 1450, QStringLiteral("EarTag"), beefsteps::kLeft},
                     {5, 700, QStringLiteral("Breed"), beefsteps::kLeft},
                     {7, beefsteps::kSexWidth, QStringLiteral("Sex"), beefsteps::kCentre},
                     {9, 1440, QStringLiteral("Source"), beefsteps::kLeft},
                     {10, 900, QStringLiteral("Date"), beefsteps::kCentre},
                     {12, 700, QStringLiteral("Kgs"), beefsteps::kRight},
                     {13, 550, perKg, beefsteps::kRight},
                     {14, 900, QStringLiteral("Price ") + sym, beefsteps::kRight},
                     {15, 800, QStringLiteral("Feed ") + sym, beefsteps::kRight},
                     {16, 800, QStringLiteral("Other ") + sym, beefsteps::kRight},
                     {17, 800, QStringLiteral("Total ") + sym, beefsteps::kRight},
                     {18, 550, perKg, beefsteps::kRight},
                     {19, 700, QStringLiteral("CurKg"), beefsteps::kRight},
                     {20, 700, QStringLiteral("DLWG"), beefsteps::kRight},
                     {23, 0, QStringLiteral("Age"), beefsteps::kRight},
                     {25, 600, QStringLiteral("Age"), beefsteps::kRight}});
    if (blnSetupOnly || grid.Rows() <= grid.FixedRows()) return;

    // A grid formatted before keeps its rows' feed costs: its averages row
    // goes and only rows not yet adjusted take the cost.
    RemoveTotalLines(&grid);
    // A null dicFeedCosts is replaced by an empty local pointer, so FeedCosts gets a valid
    // reference either way. The local is declared first and so outlives feedCosts.
    std::shared_ptr<vb::Dictionary> none;
    std::shared_ptr<vb::Dictionary>& dic = dicFeedCosts ? *dicFeedCosts : none;
    beefsteps::FeedCosts feedCosts(dic, "CReports.FormatCostPerfGrid");
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        bool isAnimal = false;
        const double idValue = beefsteps::CellNumber(grid.TextMatrix(r, 0), &isAnimal);
        // Rows whose first cell is not a number are passed over, as are rows that took their cost
        // in an earlier run.
        if (!isAnimal || BeefRowAdjusted(QStringLiteral("COST"), r)) continue;
        const double cost = feedCosts.Of(std::int32_t(idValue));
        bool ok = false;
        const double feed = beefsteps::CellNumber(grid.TextMatrix(r, 15), &ok);
        // A feed cell that is not a number counts as nothing, leaving the group cost alone. With
        // feed 12, total 500 and a group cost of 30, feed becomes 42 and total 530.
        grid.TextMatrix(r, 15, beefsteps::Money(ok ? feed + cost : cost));
        double total = cost;
        const double oldTotal = beefsteps::CellNumber(grid.TextMatrix(r, 17), &ok);
        if (ok) total += oldTotal;
        grid.TextMatrix(r, 17, beefsteps::Money(total));
        const double weight = beefsteps::CellNumber(grid.TextMatrix(r, 19), &ok);
        // Cost per kilo is worked out again from the new total: 530 over a weight of 265 gives 2.
        // A missing or zero weight gives 0 instead of a division by zero.
        grid.TextMatrix(r, 18, beefsteps::Money(total != 0 && ok && weight != 0 ? total / weight : 0));
    }
    // Done before the averages row exists, while the cells already hold their adjusted values.
    RememberBeefRows(QStringLiteral("COST"));
    FormatCostPerfGrid2(true, lRecordCount);
    alignBeefColumns(grid, 1);
    markBeefTotalsRow(grid, 0);
    grid.Enabled(true);
}

// Replaces the averages row with one worked out from the cells as they stand. It adds no feed cost
// itself, so it can be run again without changing the animals' rows.
void CReports::FormatCostPerfGrid2(bool /*blnFormatTotals*/, std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatCostPerfGrid2");
    beefsteps::Hourglass hourglass(frmWorking);
    RemoveTotalLines(&grid);
    double K = 0, P = 0, F = 0, O = 0, T = 0, C = 0;
    std::int32_t D = 0, M = 0, G = 0;
    for (long r = 1; r < grid.Rows(); ++r) {
        auto n = [&](long c) { return beefsteps::CellNumber(grid.TextMatrix(r, c)); };
        K += n(12);
        P += n(14);
        F += n(15);
        O += n(16);
        T += n(17);
        C += n(19);
        // Each cell is rounded to a whole number before it is added, so the sums of columns 23, 25
        // and 28 are whole.
        D += std::int32_t(std::lround(n(23)));
        M += std::int32_t(std::lround(n(25)));
        G += std::int32_t(std::lround(n(28)));
    }
    if (grid.Rows() > grid.FixedRows()) {
        const double n = double(grid.Rows() - grid.FixedRows());
        // A sum of 0 averages to 0 (no weights, no growth days).
        auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
        // The list index is the grid column, because AddItem spreads tab-separated text over the
        // columns. The runs of Z go into helper columns that FormatCostPerfGrid leaves at width 0;
        // in an ascending text sort they come after digits and other capital letters.
        QStringList cells(27);
        cells[0] = QStringLiteral("0");
        cells[2] = QStringLiteral("ZZ");
        // lRecordCount appears only in this caption; the averages divide by n, the number of data
        // rows in the grid.
        cells[3] = QString::number(lRecordCount) + QStringLiteral(" Animals");
        cells[4] = QString(20, QLatin1Char('Z'));
        cells[6] = QStringLiteral("ZZZZZ");
        cells[8] = QStringLiteral("Z");
        cells[12] = beefsteps::Fmt(K / n, "#0.0");
        // The per-kilo price is the price sum over the weight sum, not the mean of the rows' own
        // figures. Prices 400 and 900 for 200 and 300 kg give 1300 / 500 = 2.60, where the mean of
        // 2 and 3 would be 2.50.
        cells[13] = beefsteps::Money(ratio(P, K));
        cells[14] = beefsteps::Money(P / n);
        cells[15] = beefsteps::Money(F / n);
        cells[16] = beefsteps::Money(O / n);
        cells[17] = beefsteps::Money(T / n);
        cells[18] = beefsteps::Money(ratio(T, C));
        cells[19] = beefsteps::Fmt(C / n, "#0.0");
        // Total weight gained over the total of column 28: sums of 1000 kg and 1600 kg over 500
        // days give 1.20.
        cells[20] = beefsteps::Money(ratio(C - K, double(G)));
        cells[23] = beefsteps::Fmt(D / n, "0");
        cells[24] = QString(11, QLatin1Char('Z'));
        cells[25] = beefsteps::Fmt(M / n, "0");
        cells[26] = QString(11, QLatin1Char('Z'));
        m_strTotalLine = cells.join(QLatin1Char('\t'));
        grid.AddItem(m_strTotalLine, grid.Rows());
        grid.RowData(grid.Rows() - 1, 1);
    }
    // Reached with an empty grid too, so the choice of Age column does not depend on there being
    // rows.
    FormatCostPerfGrid3();
}

// Shows one of the two Age columns and hides the other: 23 when DaysView is true, 25 when it is
// false. Only widths change, so it can be called alone to switch the view.
void CReports::FormatCostPerfGrid3()
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatCostPerfGrid3");
    // A grid not yet laid out has no column 25, and setting its width would go out of range.
    if (grid.Cols() <= 25) return;
    const bool days = beefsteps::DaysView();
    grid.ColWidth(23, days ? 600 : 0);
    grid.ColWidth(25, days ? 0 : 600);
}

// ---- Sales performance

void CReports::GetSalePerformanceData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                      std::shared_ptr<vb::Dictionary>& dicFeedCosts,
                                      const vb::Variant& varDtmMovementDateFromIn,
                                      const vb::Variant& varDtmMovementDateToIn, std::int32_t lngDestIn,
                                      const QString& strProfitRangeIn, std::int32_t lngSourceIn,
                                      const QString& strDateType)
{
    // Follows the same order as the cost fetch: both service calls need the animal query, so its
    // deletion comes last.
    CAniReports service;
    m_rsRptData = service.GetSalesPerfRecords(sAnimalQuery, clsAniSelect, varDtmMovementDateFromIn,
                                              varDtmMovementDateToIn, lngDestIn, strProfitRangeIn, lngSourceIn,
                                              strDateType);
    dicFeedCosts = std::make_shared<vb::Dictionary>();
    service.GetPerfGroupFeedCosts(sAnimalQuery, dicFeedCosts);
    if (ulvanimals::DAO_ADO) ulvanimals::DAO_ADO->DBDeleteTempQuery(sAnimalQuery);
}

// Works like FormatCostPerfGrid, but the group-feed cost raises the costs in columns 18 and 20 and
// lowers the profit in column 21. The two profit rates are then worked out again from the new
// profit.
void CReports::FormatSalesPerfGrid(bool blnSetupOnly, std::shared_ptr<vb::Dictionary>* dicFeedCosts,
                                   std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatSalesPerfGrid");
    beefsteps::DrawingOff drawing(grid);
    const QString sym = beefsteps::Symbol();
    layBeefHeadings(grid, 33,
                    {{1, 300, QStringLiteral("T"), beefsteps::kCentre},
                     {3, 1450, QStringLiteral("EarTag"), beefsteps::kLeft},
                     {5, 600, QStringLiteral("Breed"), beefsteps::kLeft},
                     {7, beefsteps::kSexWidth, QStringLiteral("Sex"), beefsteps::kCentre},
                     {9, 1440, QStringLiteral("Destination"), beefsteps::kLeft},
                     {10, 1250, QStringLiteral("Comment"), beefsteps::kLeft},
                     {11, 800, QStringLiteral("Date"), beefsteps::kCentre},
                     {13, 700, QStringLiteral("D.Kg"), beefsteps::kRight},
                     {14, 750, QStringLiteral("Price ") + sym, beefsteps::kRight},
                     {15, 550, QStringLiteral("/LKg"), beefsteps::kRight},
                     {16, 630, QStringLiteral("KO%"), beefsteps::kRight},
                     {17, 645, QStringLiteral("MLC"), beefsteps::kLeft},
                     {20, 750, QStringLiteral("TCost ") + sym, beefsteps::kRight},
                     {21, 750, QStringLiteral("Profit ") + sym, beefsteps::kRight},
                     {22, 550, sym + QStringLiteral("/Kg"), beefsteps::kRight},
                     {23, 600, QStringLiteral("OnFm"), beefsteps::kRight},
                     {24, 550, sym + QStringLiteral("/D"), beefsteps::kRight},
                     {28, 600, QStringLiteral("Age"), beefsteps::kRight},
                     {30, 0, QStringLiteral("Age"), beefsteps::kRight}});
    if (blnSetupOnly || grid.Rows() <= grid.FixedRows()) return;

    RemoveTotalLines(&grid);
    std::shared_ptr<vb::Dictionary> none;
    std::shared_ptr<vb::Dictionary>& dic = dicFeedCosts ? *dicFeedCosts : none;
    beefsteps::FeedCosts feedCosts(dic, "CReports.FormatSalesPerfGrid");
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        bool isAnimal = false;
        const double idValue = beefsteps::CellNumber(grid.TextMatrix(r, 0), &isAnimal);
        if (!isAnimal || BeefRowAdjusted(QStringLiteral("SALE"), r)) continue;
        const double feed = feedCosts.Of(std::int32_t(idValue));
        bool ok = false;
        const double own = beefsteps::CellNumber(grid.TextMatrix(r, 18), &ok);
        grid.TextMatrix(r, 18, beefsteps::Money(ok ? own + feed : feed));
        const double total = beefsteps::CellNumber(grid.TextMatrix(r, 20), &ok);
        grid.TextMatrix(r, 20, beefsteps::Money(ok ? total + feed : feed));
        const double before = beefsteps::CellNumber(grid.TextMatrix(r, 21), &ok);
        // A profit cell that is not a number counts as 0, so the result is the feed cost as a
        // loss. A profit of 100 with 25 of feed becomes 75.
        const double profit = (ok ? before : 0) - feed;
        grid.TextMatrix(r, 21, beefsteps::Money(profit));
        if (profit == 0) {
            grid.TextMatrix(r, 22, beefsteps::Money(0));
            grid.TextMatrix(r, 24, beefsteps::Money(0));
        } else {
            const double live = beefsteps::CellNumber(grid.TextMatrix(r, 25), &ok);
            // Profit 75 over a live weight of 300 gives 0.25 here, and over 150 days gives 0.50 in
            // column 24. A missing or zero divisor gives 0.
            grid.TextMatrix(r, 22, beefsteps::Money(ok && live != 0 ? profit / live : 0));
            const double days = beefsteps::CellNumber(grid.TextMatrix(r, 23), &ok);
            grid.TextMatrix(r, 24, beefsteps::Money(ok && days != 0 ? profit / days : 0));
        }
    }
    // The signatures are taken once columns 18 to 24 are final and before the averages row is
    // appended.
    RememberBeefRows(QStringLiteral("SALE"));
    FormatSalesPerfGrid2(true, lRecordCount);
    alignBeefColumns(grid, 1);
    markBeefTotalsRow(grid, 0);
    grid.Enabled(true);
}

// Builds the averages row from the cells, with several divisors: lRecordCount for most averages,
// and separate counts or weight sums where an animal may lack the figure. Any earlier total line
// is removed first so that it is not summed.
void CReports::FormatSalesPerfGrid2(bool /*blnFormatTotals*/, std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatSalesPerfGrid2");
    beefsteps::Hourglass hourglass(frmWorking);
    RemoveTotalLines(&grid);
    double P = 0, PL = 0, T = 0, TL = 0, L = 0, W = 0, K = 0;
    long w = 0, k = 0;
    std::int32_t D = 0, A = 0, M = 0;
    for (long r = 1; r < grid.Rows(); ++r) {
        auto n = [&](long c) { return beefsteps::CellNumber(grid.TextMatrix(r, c)); };
        const double price = n(14), total = n(20), live = n(25), dead = n(13);
        P += price;
        T += total;
        // Price and cost enter the per-kilo sums only together with a live weight. Otherwise
        // animals without one would raise the money but not the kilos.
        if (live > 0) {
            PL += price;
            TL += total;
            L += live;
        }
        if (dead > 0) {
            W += dead;
            ++w;
        }
        bool ok = false;
        const double ko = beefsteps::CellNumber(grid.TextMatrix(r, 16), &ok);
        // Only numeric cells are counted, so a blank percentage does not pull the average down as
        // a 0 would.
        if (ok) {
            K += ko;
            ++k;
        }
        D += std::int32_t(std::lround(n(23)));
        A += std::int32_t(std::lround(n(28)));
        M += std::int32_t(std::lround(n(30)));
    }
    if (grid.Rows() > grid.FixedRows()) {
        // No animals counted: the averages are 0 rather than a division error.
        const double n = lRecordCount;
        auto per = [](double a, double b) { return b != 0 ? a / b : 0.0; };
        QStringList cells(32);
        cells[0] = QStringLiteral("0");
        cells[2] = QStringLiteral("ZZ");
        cells[3] = QString::number(lRecordCount) + QStringLiteral(" Animals");
        cells[4] = QString(20, QLatin1Char('Z'));
        cells[6] = QStringLiteral("ZZZZZ");
        cells[8] = QStringLiteral("Z");
        // Divides by the animals that have a dead weight: 300, 0 and 320 give 620 / 2 = 310.
        cells[13] = beefsteps::Money(per(W, double(w)));
        cells[14] = beefsteps::Money(per(P, n));
        cells[15] = beefsteps::Money(per(PL, L));
        // With no percentage at all the cell stays blank instead of showing 0.
        cells[16] = k ? beefsteps::Fmt(K / double(k), "0") : QString();
        cells[20] = beefsteps::Money(per(T, n));
        // Profit is taken as the price sum less the cost sum; column 21 itself is not added up.
        // The same difference, divided by the total days, gives column 24.
        cells[21] = beefsteps::Money(per(P - T, n));
        cells[22] = beefsteps::Money(per(PL - TL, L));
        cells[23] = beefsteps::Fmt(per(D, n), "0");
        cells[24] = beefsteps::Money(per(P - T, double(D)));
        cells[28] = beefsteps::Fmt(per(A, n), "0");
        cells[29] = QString(11, QLatin1Char('Z'));
        cells[30] = beefsteps::Fmt(per(M, n), "0");
        cells[31] = QString(11, QLatin1Char('Z'));
        m_strTotalLine = cells.join(QLatin1Char('\t'));
        grid.AddItem(m_strTotalLine, grid.Rows());
        grid.RowData(grid.Rows() - 1, 1);
    }
    FormatSalesPerfGrid3();
}

// The sales counterpart of FormatCostPerfGrid3, with the Age pair in columns 28 and 30: 28 is
// shown when DaysView is true, 30 otherwise.
void CReports::FormatSalesPerfGrid3()
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatSalesPerfGrid3");
    if (grid.Cols() <= 30) return;
    const bool days = beefsteps::DaysView();
    grid.ColWidth(28, days ? 600 : 0);
    grid.ColWidth(30, days ? 0 : 600);
}

// Appends an empty row marked 1 in place of averages and clears the stored total line. It does not
// call RemoveTotalLines, so each call on a filled grid adds another row.
void CReports::AddSalesPerfTotalRow()
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.AddSalesPerfTotalRow");
    beefsteps::Hourglass hourglass(frmWorking);
    if (grid.Rows() > grid.FixedRows()) {
        m_strTotalLine.clear();
        grid.AddItem(m_strTotalLine, grid.Rows());
        grid.RowData(grid.Rows() - 1, 1);
    }
    FormatSalesPerfGrid3();
}

// ---- Buy and sell margin

void CReports::GetBuySellMarginReportData(const QString& sAnimalQuery, clsAniSelectSQL& clsAniSelect,
                                          std::shared_ptr<vb::Dictionary>& dicFeedCosts,
                                          const QString& strMarginRangeIn,
                                          const vb::Variant& varDtmMovementDateFromIn,
                                          const vb::Variant& varDtmMovementDateToIn, const QString& strDateType,
                                          std::int32_t lngSourceNAIDIn, std::int32_t lngDestNAIDIn)
{
    // The records and the feed costs are drawn from the same animal query, and the caller's
    // dictionary pointer is replaced by a new one.
    CAniReports service;
    m_rsRptData = service.GetMarginReportData(sAnimalQuery, clsAniSelect, strMarginRangeIn, varDtmMovementDateFromIn,
                                              varDtmMovementDateToIn, strDateType, lngSourceNAIDIn, lngDestNAIDIn);
    dicFeedCosts = std::make_shared<vb::Dictionary>();
    service.GetPerfGroupFeedCosts(sAnimalQuery, dicFeedCosts);
}

// Adds the group-feed cost to the feed and total amounts and takes it off the margin. Amounts sit
// in the odd columns 9 to 23, each followed by a hidden companion column, and a changed amount
// must have its companion rewritten too.
void CReports::FormatMarginGrid(std::shared_ptr<vb::Dictionary>* dicFeedCosts, std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatMarginGrid");
    beefsteps::DrawingOff drawing(grid);
    const QString sym = beefsteps::Symbol();
    layBeefHeadings(grid, 25,
                    {{1, 300, QStringLiteral("T"), beefsteps::kCentre},
                     {3, 1450, QStringLiteral("EarTag"), beefsteps::kLeft},
                     {5, 600, QStringLiteral("Breed"), beefsteps::kLeft},
                     {7, beefsteps::kSexWidth, QStringLiteral("Sex"), beefsteps::kCentre},
                     {9, 1100, QStringLiteral("Buy ") + sym, beefsteps::kRight},
                     {11, 1100, QStringLiteral("Feed ") + sym, beefsteps::kRight},
                     {13, 1100, QStringLiteral("Other ") + sym, beefsteps::kRight},
                     {15, 1100, QStringLiteral("Total ") + sym, beefsteps::kRight},
                     {17, 1100, QStringLiteral("Sell ") + sym, beefsteps::kRight},
                     {19, 1100, QStringLiteral("Margin ") + sym, beefsteps::kRight},
                     {21, 0, QStringLiteral("Claims"), beefsteps::kRight},
                     {23, 0, QStringLiteral("Sl.Prem."), beefsteps::kRight}});
    if (grid.Rows() <= grid.FixedRows()) return;

    RemoveTotalLines(&grid);
    std::shared_ptr<vb::Dictionary> none;
    std::shared_ptr<vb::Dictionary>& dic = dicFeedCosts ? *dicFeedCosts : none;
    beefsteps::FeedCosts feedCosts(dic, "CReports.FormatMarginGrid");
    // Pads the text on the left to ten characters after an A, so that text order follows number
    // order. As plain text 12.50 sorts before 9.00; padded, 9.00 comes first. Text longer than ten
    // characters loses its front.
    auto key = [](const QString& text) { return QStringLiteral("A") + vb::Right(vb::Space(10) + text, 10); };
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        bool isAnimal = false;
        const double idValue = beefsteps::CellNumber(grid.TextMatrix(r, 0), &isAnimal);
        if (!isAnimal || BeefRowAdjusted(QStringLiteral("MARG"), r)) continue;
        const double feed = feedCosts.Of(std::int32_t(idValue));
        for (long c : {11L, 15L}) {
            bool ok = false;
            const double v = beefsteps::CellNumber(grid.TextMatrix(r, c), &ok);
            grid.TextMatrix(r, c, beefsteps::Money(ok ? v + feed : feed));
            // The key is made from the cell just written, so it must follow the line above.
            grid.TextMatrix(r, c + 1, key(grid.TextMatrix(r, c)));
        }
        bool ok = false;
        const double before = beefsteps::CellNumber(grid.TextMatrix(r, 19), &ok);
        const double margin = (ok ? before : 0) - feed;
        grid.TextMatrix(r, 19, beefsteps::Money(margin));
        // Unlike columns 12 and 16, the companion of the margin gets a plain two-decimal number
        // and no padded key.
        grid.TextMatrix(r, 20, beefsteps::Fmt(margin, "###0.00"));
    }
    // Must come before FormatMarginGrid2, which adds the totals row.
    RememberBeefRows(QStringLiteral("MARG"));
    FormatMarginGrid2(lRecordCount);
    grid.Enabled(true);
    const long fill = grid.FillStyle();
    // Columns 1 and 7 are centred and 9 to 24 set to the right, the totals row included; the
    // columns between keep the alignment they had.
    for (const auto& [from, to] : {std::pair<long, long>{1, 1}, {7, 7}, {9, 24}}) {
        beefsteps::SelectBlock(grid, grid.FixedRows(), from, to);
        grid.CellAlignment(from == 9 ? beefsteps::kRight : beefsteps::kCentre);
    }
    grid.FillStyle(fill);
    markBeefTotalsRow(grid, 1);
    // Runs after markBeefTotalsRow, so that the blue it gave the hidden cells of the totals row is
    // painted over as well. Column 0 is included, since its width is 0.
    for (long c = 0; c < grid.Cols(); ++c) {
        if (grid.ColWidth(c) != 0) continue;
        beefsteps::SelectBlock(grid, grid.FixedRows(), c, c);
        grid.CellForeColor(forms::vbWindowBackground);
    }
    grid.FillStyle(fill);
}

// Appends a row of plain sums, not averages; lRecordCount is used only in the caption. It does not
// test for data rows itself: FormatMarginGrid has already returned if there are none.
void CReports::FormatMarginGrid2(std::int32_t lRecordCount)
{
    forms::FlexGrid& grid = beefGrid(m_msgReport, "CReports.FormatMarginGrid2");
    {
        beefsteps::Hourglass hourglass(frmWorking);
        RemoveTotalLines(&grid);
        // Empty or non-numeric amounts count as 0.
        double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        // Index i stands for column 9 + 2 * i, so 0 is column 9 and 7 is column 23. The hidden
        // columns 21 and 23 are summed too.
        for (long r = 1; r < grid.Rows(); ++r)
            for (int i = 0; i < 8; ++i) sums[i] += beefsteps::CellNumber(grid.TextMatrix(r, 9 + 2 * i));
        QStringList cells{QStringLiteral("0"), QString(), QStringLiteral("ZZ"),
                          QString::number(lRecordCount) + QStringLiteral(" Animals "),
                          QStringLiteral("A") + QString(13, QLatin1Char('Z')), QString(), QStringLiteral("ZZZZZ"), QString(),
                          QStringLiteral("Z")};
        // The nine cells above fill columns 0 to 8. Each sum then takes its own column and a run
        // of Z for the companion, so eight sums fill 9 to 24, matching the 25 columns laid out.
        for (double s : sums) cells << beefsteps::Money(s) << QString(10, QLatin1Char('Z'));
        m_strTotalLine = cells.join(QLatin1Char('\t'));
        grid.AddItem(m_strTotalLine, grid.Rows());
        grid.RowData(grid.Rows() - 1, 1);
    }
    // Moves the current cell from the new totals row up to row 1.
    grid.Row(1);
}
