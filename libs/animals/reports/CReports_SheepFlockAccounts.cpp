// The flock's money and health lists on the report screen's plain grid: the
// financial summary (costs, sales and gross margin per sheep class), the
// sales report with its count, averages and totals rows, and the health
// events list's columns.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopeGuard>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

namespace flockAccountCells = reportgridcells;

// The class columns of the financial summary, in grid order; the eighth
// column is the flock total.
const char* const kFlockAccountClasses[] = {"S", "L", "M", "U", "E", "G", "R"};
// Serves as the index of the total column in the amounts table, right after the class indexes 0 to
// 6.
constexpr int kFlockAccountTotal = 7;
// The position of "U" in the class list; it has to move with that entry if the list is reordered.
constexpr int kFlockAccountUnclassified = 3;

// The match is exact and case-sensitive. An empty or unknown code gives -1, which must not be used
// as an index; the financial summary maps it to the unclassified column first.
int FlockAccountClass(const QString& code)
{
    for (int i = 0; i < 7; ++i)
        if (code == QLatin1String(kFlockAccountClasses[i])) return i;
    return -1;
}

// Reads the currency format through the global state without a null test, so the calling report
// has to check that pointer before it formats anything.
QString FlockAccountMoney(double amount)
{
    return vb::Format(vb::Variant(amount), ulvanimals::g->strCurFormat);
}

QString FlockAccountSymbol() { return ulvanimals::g->g_strCurSymbol.trimmed(); }

// Aligns every column's body cells like its heading in the last fixed row.
void FlockAccountAlignBody(forms::FlexGrid& grid)
{
    // With no body rows there is nothing to select, and the row numbers below would point past the
    // grid.
    if (grid.Rows() <= grid.FixedRows()) return;
    for (long c = 0; c < grid.Cols(); ++c) {
        // The heading's alignment is read first, then the selection is stretched from the first
        // body row to the last. One assignment reaches the whole column because the callers have
        // set the repeating fill style; without it just the current cell would change. At least
        // one fixed row is needed.
        grid.Row(grid.FixedRows() - 1);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        grid.Row(grid.FixedRows());
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(alignment);
    }
    // Puts the current cell back at the top left of the body, so no column stays selected.
    grid.Row(grid.FixedRows());
    grid.Col(0);
}

// A sales cell that reads as a number ("1,234.50" included); others count 0.
bool FlockAccountNumber(const QString& text, double& value)
{
    // On a false return the value is left untouched, so a caller may use it only after a true
    // result. Blank text is turned away before the numeric test.
    const vb::Variant v(text);
    if (text.trimmed().isEmpty() || !vb::IsNumeric(v)) return false;
    try {
        value = vb::CDbl(v);
    } catch (const vb::Error&) {
        return false;   // numeric to the test ("5-") yet no value
    }
    return true;
}

} // namespace

// Builds an 8 by 8 table of amounts in two passes, costs and sales from the first recordset and
// feed from the dictionary, then derives the totals and writes the table out as tab-separated
// rows. The sex filters act on the feed pass alone; the first recordset is taken as it comes.
void CReports::FormatSDFinancialSummary(const vb::DictionaryPtr& dicFeedCosts, const QString& sSexIn,
                                        const QString& sRealSexIn)
{
    // Everything used without a further test is checked here, before the grid is touched. The feed
    // dictionary is left out because it may be null, in which case the feed line stays at zero.
    if (!m_msgReport || !m_rsRptData || !m_rsRptData2 || !ulvanimals::pf || !ulvanimals::g)
        vb::Raise(91, QStringLiteral("CReports.FormatSDFinancialSummary"));
    forms::FlexGrid& grid = *m_msgReport;
    PublicFunctions& pf = *ulvanimals::pf;

    // Lines 0-7: bought, health, feed, sale costs, cost total, sold, other
    // sales, sales total; one column per class and the total.
    std::array<std::array<double, 8>, 8> amounts{};
    // A row of a class none of the seven counts as unclassified, so that the
    // totals keep its amounts.
    auto classOf = [](const QString& code) {
        const int c = FlockAccountClass(code);
        return c < 0 ? kFlockAccountUnclassified : c;
    };
    jet::Recordset& costs = *m_rsRptData;
    // The count is tested first so that MoveFirst is not called on an empty recordset.
    if (costs.RecordCount() > 0) {
        static const char* const fields[] = {"PurchCost", "HealthEtcCost", "FeedCost", "LSCost", nullptr,
                                             "SaleValue", "OtherSalesValue"};
        costs.MoveFirst();
        for (; !costs.EOF_(); costs.MoveNext()) {
            const int c = classOf(vb::NzStr(costs.Fields(QStringLiteral("LSSex")).Value()));
            for (int line = 0; line < 7; ++line) {
                if (!fields[line]) continue;
                const double amount = vb::CDbl(costs.Fields(QString::fromLatin1(fields[line])).Value());
                amounts[size_t(line)][size_t(c)] += amount;
                // The total column grows with each class amount, so it equals the sum of the seven
                // class columns.
                amounts[size_t(line)][kFlockAccountTotal] += amount;
            }
        }
    }
    jet::Recordset& animals = *m_rsRptData2;
    if (dicFeedCosts && animals.RecordCount() > 0) {
        animals.MoveFirst();
        for (; !animals.EOF_(); animals.MoveNext()) {
            // The recordset supplies just the animal's number. The cost comes from the dictionary
            // under that number as a 32-bit key, and animals without an entry are skipped before
            // the sex lookups.
            const std::int32_t id = vb::CLng(animals.Fields(QStringLiteral("XLSIDNo")).Value());
            const vb::Variant* feed = dicFeedCosts->Find(vb::Variant(id));
            if (!feed) continue;
            const QString sex = vb::NzStr(pf.GetLSField(id, QStringLiteral("LSSex")));
            const QString realSex = pf.GetRealSex(id);
            // An empty sex or "?" lets every class through. The real-sex filter on the next line
            // is switched off by an empty string alone.
            if (!sSexIn.isEmpty() && sSexIn != QLatin1String("?") && sSexIn != sex) continue;
            if (!sRealSexIn.isEmpty() && sRealSexIn != realSex) continue;
            const double amount = vb::CDbl(*feed);
            amounts[2][size_t(classOf(sex))] += amount;
            amounts[2][kFlockAccountTotal] += amount;
        }
    }
    // Has to follow both passes, since feed costs arrive in the second. Index 7 is included, so
    // the total column gets its own subtotals: costs of 500, 40, 300 and 60 there give 900.
    for (size_t c = 0; c < 8; ++c) {
        amounts[4][c] = amounts[0][c] + amounts[1][c] + amounts[2][c] + amounts[3][c];
        amounts[7][c] = amounts[5][c] + amounts[6][c];
    }
    // Sales less costs for the whole flock: sales of 1200 against costs of 900 leave 300, and a
    // loss shows as a negative amount.
    const double grossMargin = amounts[7][kFlockAccountTotal] - amounts[4][kFlockAccountTotal];

    // The repeating fill style lets one assignment format a whole selection further down. The
    // guard puts the old style back and turns drawing on again, also when a conversion or grid
    // call raises an error.
    const long fillStyle = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Redraw(false);
    auto redrawAgain = qScopeGuard([&grid, fillStyle] {
        grid.FillStyle(fillStyle);
        grid.Redraw(true);
    });
    // One label column, seven classes and the total.
    grid.Cols(9);
    grid.Row(0);
    for (long c = 0; c < 9; ++c) {
        QString heading;
        // Grid column 0 holds the labels, so class i of the list stands in column i + 1.
        if (c >= 1 && c <= 7) heading = pf.GetSheepSexDesc(QString::fromLatin1(kFlockAccountClasses[c - 1]));
        else if (c == 8) heading = QStringLiteral("Total");
        grid.TextMatrix(0, c, heading);
        grid.ColWidth(c, c == 0 ? 2000 : 1100);
        flockAccountCells::AlignCell(grid, 0, c, flockAccountCells::kRight);
    }
    const long first = grid.FixedRows();
    // Removes from the bottom up, so the row numbers still to be visited do not shift. The first
    // body row is kept and blanked below, because a FlexGrid refuses to remove its last non-fixed
    // row.
    for (long r = grid.Rows() - 1; r >= first + 1; --r) grid.RemoveItem(r);
    // A grid that had no body row gets one here. Either way exactly one blank row follows the
    // headings, and the fixed row offsets used for formatting depend on that.
    if (first > grid.Rows() - 1) flockAccountCells::InsertRowAt(grid, first);
    else
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(first, c, QString());

    const QString symbol = FlockAccountSymbol();
    auto label = [&symbol](const char* what) {
        return QString::fromLatin1(what) + QLatin1Char(' ') + symbol + QStringLiteral(" : ");
    };
    // The label and eight amounts, joined by tabs, fill the nine columns from left to right.
    auto amountRow = [&amounts](const QString& text, size_t line) {
        QStringList cells{text};
        for (size_t c = 0; c < 8; ++c) cells << FlockAccountMoney(amounts[line][c]);
        return cells.join(QLatin1Char('\t'));
    };
    // The order of these entries is tied to the formatting below: entry i lands on row first + 1 +
    // i. Adding, dropping or moving an entry means changing those offsets too.
    const QString rows[] = {QStringLiteral("Costs : "),
                            QString(),
                            amountRow(label("Animals Bought"), 0),
                            amountRow(label("Health Costs"), 1),
                            amountRow(label("Feed Costs"), 2),
                            amountRow(label("Sale Costs"), 3),
                            amountRow(QStringLiteral("Totals : "), 4),
                            QString(),
                            QStringLiteral("Sales : "),
                            QString(),
                            amountRow(label("Animals Sold"), 5),
                            amountRow(label("Other Sales"), 6),
                            amountRow(QStringLiteral("Totals : "), 7),
                            QString(),
                            QStringLiteral("\t\t\t\t\t\t\tGross Margin:\t") + FlockAccountMoney(grossMargin),
                            QString()};
    for (const QString& text : rows) flockAccountCells::InsertRowAt(grid, grid.Rows(), text);

    // The "Costs" and "Sales" captions, entries 0 and 8 of the list.
    for (long r : {first + 1, first + 9}) {
        grid.Row(r);
        grid.Col(0);
        grid.CellFontBold(true);
    }
    // The two "Totals" lines, entries 6 and 12. The selection starts at column 1, so the captions
    // keep their plain look.
    for (long r : {first + 7, first + 13}) {
        grid.Row(r);
        grid.Col(1);
        grid.ColSel(grid.Cols() - 1);
        grid.CellForeColor(flockAccountCells::kBlue);
        grid.CellFontUnderline(true);
    }
    // The gross margin is entry 14. Its text begins with seven tabs, which puts the caption in
    // column 7 and the amount in column 8.
    flockAccountCells::ColourCell(grid, first + 15, 8, flockAccountCells::kBlue);
    grid.CellFontUnderline(true);
    // Comes last because it needs the finished body rows and the heading alignments, and it relies
    // on the fill style that the guard has yet to restore.
    FlockAccountAlignBody(grid);
}

// Lays out the headings over rows already in the grid, adds up the text of those rows and appends
// an averages row and a totals row. The sums therefore follow what the cells show, rounding
// included.
void CReports::FormatSDSalesReport()
{
    if (!m_msgReport || !ulvanimals::g) vb::Raise(91, QStringLiteral("CReports.FormatSDSalesReport"));
    forms::FlexGrid& grid = *m_msgReport;
    // The position of a name is its grid column, and the ListCol lookups below depend on it. The
    // fixed numbers in the heading tables, the 22 columns and the two appended lines follow the
    // same order.
    BuildColumnMap({"LSIDNo", "LSIDType", "InvDate", "InvDateSort", "SexDesc", "InvQty", "NABusName", "NASeq",
                    "BrdDesc", "Weight", "AvWeight", "Price", "AvPrice", "PoundsPerKg", "Commission", "MLC",
                    "MeatInsp", "Luck", "TotalCostCur", "TotalCost", "AvNetPrice", "AvNetPricePerKg"});
    const QString symbol = FlockAccountSymbol();

    const long fillStyle = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    auto fillBack = qScopeGuard([&grid, fillStyle] { grid.FillStyle(fillStyle); });
    grid.Cols(22);
    // Clears the whole upper heading line first, since the table below fills just ten of its
    // cells.
    for (long c = 0; c < 22; ++c) grid.TextMatrix(0, c, QString());
    // The upper half of two-line headings; the lower half comes from the column table. Column 20
    // reads "Av. Net" over "Price".
    const std::pair<long, const char*> top[] = {{4, "Animal"}, {5, "No."},    {9, "Total"},  {11, "Gross"},
                                                {12, "Av."},   {13, "Gross"}, {16, "Meat"},  {19, "Total"},
                                                {20, "Av. Net"}, {21, "Net"}};
    for (const auto& [c, text] : top) {
        grid.TextMatrix(0, c, QString::fromLatin1(text));
        if (c != 4) flockAccountCells::AlignCell(grid, 0, c, flockAccountCells::kRight);
    }
    struct SalesColumn {
        long width;
        QString heading;
        long alignment;
    };
    // One entry per grid column, in grid order. Width 0 hides a column whose data stays in the
    // grid.
    const SalesColumn columns[] = {{0, {}, 0},
                                   {0, {}, 0},
                                   {900, QStringLiteral("Date"), 4},
                                   {0, {}, 0},
                                   {950, QStringLiteral("Type"), 1},
                                   {700, QStringLiteral("Sold"), 7},
                                   {1200, QStringLiteral("Destination"), 1},
                                   {0, {}, 0},
                                   {1200, QStringLiteral("Breed"), 1},
                                   {800, QStringLiteral("Kg."), 7},
                                   {750, QStringLiteral("Av.Kg."), 7},
                                   {900, QStringLiteral("Sale ") + symbol, 7},
                                   {750, QStringLiteral("Price"), 7},
                                   {700, symbol + QStringLiteral("/Kg"), 7},
                                   {700, QStringLiteral("Comm"), 7},
                                   {700, QStringLiteral("MLC"), 7},
                                   {700, QStringLiteral("Insp."), 7},
                                   {700, QStringLiteral("Luck"), 7},
                                   {0, {}, 0},
                                   {900, QStringLiteral("Cost"), 7},
                                   {900, QStringLiteral("Price"), 7},
                                   {750, symbol + QStringLiteral("/Kg"), 7}};
    for (long c = 0; c < 22; ++c) {
        grid.ColWidth(c, columns[c].width);
        if (columns[c].width == 0) continue;
        grid.TextMatrix(1, c, columns[c].heading);
        flockAccountCells::AlignCell(grid, 1, c, columns[c].alignment);
    }
    // Without sales the report ends with its headings, and no averages or totals row is added.
    if (grid.Rows() <= grid.FixedRows()) return;

    // Runs before the two summary rows are added, so they do not take on the heading alignments
    // and can be formatted separately.
    FlockAccountAlignBody(grid);
    std::int64_t animals = 0;
    double weight = 0, gross = 0, commission = 0, mlc = 0, meat = 0, luck = 0;
    const long qtyCol = ListCol(QStringLiteral("InvQty")), weightCol = ListCol(QStringLiteral("Weight"));
    const long priceCol = ListCol(QStringLiteral("Price")), commCol = ListCol(QStringLiteral("Commission"));
    const long mlcCol = ListCol(QStringLiteral("MLC")), meatCol = ListCol(QStringLiteral("MeatInsp"));
    const long luckCol = ListCol(QStringLiteral("Luck"));
    // The loop has to finish before the summary rows are appended, or their figures would be added
    // in again. Blank or non-numeric cells are passed over.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        double v = 0;
        if (FlockAccountNumber(grid.TextMatrix(r, qtyCol), v)) {
            // Each quantity is rounded to a whole number before adding, with halves going to the
            // even neighbour under the default rounding mode: 2.5 counts as 2 and 3.5 as 4.
            animals += std::int64_t(std::nearbyint(v));
            if (animals > std::numeric_limits<std::int32_t>::max() || animals < std::numeric_limits<std::int32_t>::min())
                vb::Raise(6, QStringLiteral("CReports.FormatSDSalesReport"), QStringLiteral("Overflow"));
        }
        if (FlockAccountNumber(grid.TextMatrix(r, weightCol), v)) weight += v;
        if (FlockAccountNumber(grid.TextMatrix(r, priceCol), v)) gross += v;
        if (FlockAccountNumber(grid.TextMatrix(r, commCol), v)) commission += v;
        if (FlockAccountNumber(grid.TextMatrix(r, mlcCol), v)) mlc += v;
        if (FlockAccountNumber(grid.TextMatrix(r, meatCol), v)) meat += v;
        if (FlockAccountNumber(grid.TextMatrix(r, luckCol), v)) luck += v;
    }
    const double cost = mlc + commission + meat + luck;
    // A zero divisor is replaced by 1, so an empty count or weight leaves the undivided sum
    // instead of dividing by zero. The same holds for the two divisors below.
    const double perAnimal = animals == 0 ? 1.0 : double(animals);
    // Averages per sale divide by the recordset's count, not by the number of grid rows.
    const long records = m_rsRptData ? m_rsRptData->RecordCount() : 0;
    const double perLine = records == 0 ? 1.0 : double(records);
    const double perKilo = weight == 0 ? 1.0 : weight;

    // The blanks run up to the animal type column, so "Total : " falls in column 4, the head count
    // in 5 and the averages from 9 on. With 10 animals, a gross of 1000 and costs of 50, the net
    // price per animal is 950 / 10 = 95.
    QStringList averages;
    for (long c = 0; c < ListCol(QStringLiteral("SexDesc")); ++c) averages << QString();
    averages << QStringLiteral("Total : ") << vb::Format(vb::Variant(double(animals)), QStringLiteral("0")) << QString()
             << QString() << QStringLiteral("Averages : ") << FlockAccountMoney(weight / perLine)
             << FlockAccountMoney(weight / perAnimal) << FlockAccountMoney(gross / perLine)
             << FlockAccountMoney(gross / perAnimal) << FlockAccountMoney(gross / perKilo)
             << FlockAccountMoney(commission / perLine) << FlockAccountMoney(mlc / perLine)
             << FlockAccountMoney(meat / perLine) << FlockAccountMoney(luck / perLine) << QString()
             << FlockAccountMoney(cost / perLine) << FlockAccountMoney((gross - cost) / perAnimal)
             << FlockAccountMoney((gross - cost) / perKilo);
    // Eight blanks bring the caption to the breed column, with the weight in column 9 and the
    // gross in 11.
    QStringList totals;
    for (long c = 0; c < ListCol(QStringLiteral("BrdDesc")); ++c) totals << QString();
    totals << QStringLiteral("Totals : ") << FlockAccountMoney(weight) << QString() << FlockAccountMoney(gross);
    // Seven blanks cover columns 12 to 18, so the cost lands in column 19 below its average.
    for (int i = 0; i < 7; ++i) totals << QString();
    totals << FlockAccountMoney(cost) << QString() << QString();

    // Both summary lines are kept in members besides going into the grid, as the same
    // tab-separated text.
    m_strTotalLine = averages.join(QLatin1Char('\t'));
    grid.AddItem(m_strTotalLine);
    long row = grid.Rows() - 1;
    grid.RowData(row, 1);
    flockAccountCells::FormatWholeRow(grid, row, [](forms::FlexGridModel& m) {
        m.CellFontUnderline(true);
        m.CellForeColor(flockAccountCells::kBlue);
        m.CellAlignment(flockAccountCells::kRight);
    });
    m_strTotalLine2 = totals.join(QLatin1Char('\t'));
    grid.AddItem(m_strTotalLine2);
    row = grid.Rows() - 1;
    grid.RowData(row, 1);
    // The selection starts at the breed column, where this row's text begins. It depends on the
    // repeating fill style, as the three settings below are each made once for the whole range.
    grid.Row(row);
    grid.Col(ListCol(QStringLiteral("BrdDesc")));
    grid.ColSel(grid.Cols() - 1);
    grid.CellFontUnderline(true);
    grid.CellForeColor(flockAccountCells::kBlue);
    grid.CellAlignment(flockAccountCells::kRight);
    grid.Col(0);
}

void CReports::FormatSDHealthEventsReport()
{
    if (!m_msgReport || !ulvanimals::g) vb::Raise(91, QStringLiteral("CReports.FormatSDHealthEventsReport"));
    forms::FlexGrid& grid = *m_msgReport;
    // These fourteen names fix the column numbers for the lookups below, and their count has to
    // agree with the Cols call.
    BuildColumnMap({"LSIDNo", "LSIDType", "UseDate", "UseDateSort", "SexDesc", "BrdDesc", "EventType", "DSDesc",
                    "TotalCostUnformatted", "TotalCost", "NABusName", "UseDesc", "UseBatchNo", "UseID"});
    m_dicDef->SetItem(vb::Variant(QStringLiteral("ReportType")), vb::Variant(QStringLiteral("Diary")));

    const long fillStyle = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    auto fillBack = qScopeGuard([&grid, fillStyle] { grid.FillStyle(fillStyle); });
    grid.Cols(14);
    grid.Row(0);
    // Every column is hidden first. The list below names nine of the fourteen, so identifiers, the
    // sort date and the unformatted cost need no entry of their own.
    for (long c = 0; c < 14; ++c) grid.ColWidth(c, 0);
    LayListHeadings(grid, 0,
                    {{"UseDate", 900, "Date", flockAccountCells::kCentre},
                     {"SexDesc", 1000, "Animal", flockAccountCells::kLeft},
                     {"BrdDesc", 1400, "Breed", flockAccountCells::kLeft},
                     {"EventType", 900, "Event", flockAccountCells::kLeft},
                     {"DSDesc", 2400, "", flockAccountCells::kLeft},
                     {"TotalCost", 1000, "", flockAccountCells::kRight},
                     {"NABusName", 1400, "Operator", flockAccountCells::kLeft},
                     {"UseDesc", 2500, "Comment", flockAccountCells::kLeft},
                     {"UseBatchNo", 1400, "Batch No.", flockAccountCells::kLeft}});
    // Written after the list has been laid, where this heading is blank, because the currency
    // symbol is known only at run time.
    grid.TextMatrix(0, ListCol(QStringLiteral("TotalCost")), QStringLiteral("Total ") + FlockAccountSymbol());
    // Follows the headings, since it copies their alignment down to the events.
    FlockAccountAlignBody(grid);
}
