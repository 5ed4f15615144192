// The budget report grids: the layout of the budget-against-actual and
// stock value flow rows, and of the detailed profit and loss budget, that
// the host has loaded into its grid.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Format.h"

namespace {

// Indexed by month number less one, so the order must stay January to December. The names are
// fixed English and don't follow the machine's locale.
const char* const cashFlowMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Grid colours hold blue in the high byte and red in the low one, which is why 0xFF0000 is blue.
constexpr long cashFlowGrey = 0xF0F0F0, cashFlowBlue = 0xFF0000, cashFlowBlack = 0x000000;

// Selects a block of cells; a cell format then reaches all of them.
void cashFlowSelect(forms::FlexGrid& grid, long row, long col, long rowTo, long colTo)
{
    // Row and Col go first because moving the current cell collapses the selection in a FlexGrid;
    // setting RowSel and ColSel earlier would lose the far corner.
    grid.Row(row);
    grid.Col(col);
    grid.RowSel(rowTo);
    grid.ColSel(colTo);
}

QString cashFlowDate(vb::Date d) { return vb::FormatDateTime(vb::Variant(d), 2); }

// Strips trailing spaces only: "  AB  " becomes "  AB", so leading indentation survives. Text made
// up of spaces comes back empty.
QString cashFlowTrimEnd(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

// Maps each column role to its grid index. FirstMonth has to agree with the firstMonth constant in
// both formatting methods, and the other indexes with the literal columns 0 to 3 they use.
std::shared_ptr<vb::Dictionary> cashFlowRoles()
{
    auto roles = std::make_shared<vb::Dictionary>();
    roles->Add(vb::Variant(QStringLiteral("Nom")), vb::Variant(std::int16_t(0)));
    roles->Add(vb::Variant(QStringLiteral("Type")), vb::Variant(std::int16_t(1)));
    roles->Add(vb::Variant(QStringLiteral("NomDesc")), vb::Variant(std::int16_t(2)));
    roles->Add(vb::Variant(QStringLiteral("Extra")), vb::Variant(std::int16_t(3)));
    roles->Add(vb::Variant(QStringLiteral("FirstMonth")), vb::Variant(std::int16_t(4)));
    return roles;
}

// The year is cut to two digits and padded with a zero, so March 2005 reads "Mar '05".
QString cashFlowMonthHeading(vb::Date month)
{
    return QStringLiteral("%1 '%2")
        .arg(QLatin1String(cashFlowMonthNames[vb::Month(month) - 1]))
        .arg(vb::Year(month) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// Expects the columns to be in place already: four descriptive ones, then months with a Balance
// and Total pair for the year to date at lngYTDColIn, and a closing Balance and Total pair. The
// year-to-date position is an input here, whereas FormatCashFlowGrid works it out.
void clsBudgetReports::FormatPLDetailed(forms::FlexGrid& flexGridIn, bool blnComparisonIn, bool blnForecastIn,
                                        bool /*blnStockFlowIn*/, vb::Date dtmFromIn, vb::Date dtmActualsToIn,
                                        vb::Date dtmToIn, std::shared_ptr<vb::Dictionary>& dicDefInOut,
                                        std::int32_t lngYTDColIn, std::shared_ptr<vb::Dictionary>* dicColumnDatesOut)
{
    forms::FlexGrid& grid = flexGridIn;
    auto dates = std::make_shared<vb::Dictionary>();
    // The caller shares this dictionary, so entries added further down appear in it too. A null
    // pointer just means the dates aren't handed out.
    if (dicColumnDatesOut) *dicColumnDatesOut = dates;
    vb::Date actualsEnd = dtmActualsToIn;
    // Keeps the end of actuals within the report period. If it falls before the start, it becomes
    // the last day of the month before: from 1 April, subtracting day 1 gives 31 March.
    if (actualsEnd.serial > dtmToIn.serial) actualsEnd = dtmToIn;
    else if (actualsEnd.serial < dtmFromIn.serial) actualsEnd = dtmFromIn - vb::Day(dtmFromIn);
    dicDefInOut = cashFlowRoles();
    constexpr long firstMonth = 4;
    const long lastCol = grid.Cols() - 1;

    grid.FixedRows(2);
    grid.FixedCols(4);
    grid.MergeCells(2);
    grid.TextMatrix(0, 2, QString());
    grid.MergeRow(0, true);
    if (blnForecastIn) {
        // A forecast needs one more heading row on top for the Actuals, Budget and Forecast
        // captions; merging lets equal neighbouring captions show as one.
        grid.FixedRows(3);
        cashFlowSelect(grid, 0, firstMonth, 0, lastCol);
        grid.CellAlignment(4);
        grid.MergeRow(1, true);
    }
    // Counted back from the fixed rows, so both headings move down with the extra row: 0 and 1
    // normally, 1 and 2 for a forecast.
    const long groupRow = grid.FixedRows() - 2, subRow = grid.FixedRows() - 1;
    const long firstData = grid.FixedRows(), lastRow = grid.Rows() - 1;
    const bool hasData = lastRow >= firstData;

    grid.ColWidth(0, 0);
    grid.ColWidth(1, 0);
    grid.ColWidth(2, 2700);
    grid.TextMatrix(1, 2, QString());
    cashFlowSelect(grid, 1, 2, 1, 2);
    grid.CellAlignment(1);
    grid.TextMatrix(1, 3, QString());
    cashFlowSelect(grid, 1, 3, 1, 3);
    grid.CellAlignment(7);
    grid.ColWidth(3, blnComparisonIn ? 750 : 0);

    // A negative alignment writes the text only, leaving the cell's alignment and the current
    // selection alone.
    const auto cell = [&](long row, long col, const QString& text, long alignment) {
        grid.TextMatrix(row, col, text);
        if (alignment >= 0) {
            cashFlowSelect(grid, row, col, row, col);
            grid.CellAlignment(alignment);
        }
    };
    const auto shade = [&](long col) {
        if (!hasData) return;
        cashFlowSelect(grid, firstData, col, lastRow, col);
        grid.CellBackColor(cashFlowGrey);
    };
    // Counts month boundaries crossed, not whole months: 1 April to 30 June gives 2 although three
    // months are covered. Actuals ending before the start month give -1.
    const long actualMonths = vb::DateDiff(QStringLiteral("m"), dtmFromIn, actualsEnd);
    // Once set, budget stays set for the remaining columns. k advances on month columns only, so
    // the year-to-date pair doesn't skip a month.
    bool budget = false;
    int k = 0;
    for (long c = firstMonth; c <= lastCol; ++c) {
        grid.ColWidth(c, 980);
        if (hasData) {
            cashFlowSelect(grid, firstData, c, lastRow, c);
            grid.CellAlignment(7);
        }
        // With actualMonths at 2, months fill columns 4 to 6 and a year-to-date pair at 7 and 8
        // follows; the flag turns on at column 8, so column 9 is the first captioned Budget.
        if (c - firstMonth - 1 > actualMonths) budget = true;
        if (c >= lastCol - 1) {
            cell(groupRow, c, QStringLiteral("Total"), 4);
            cell(subRow, c, c == lastCol ? QStringLiteral("Total") : QStringLiteral("Balance"), 4);
            // Only the Balance column of the pair gets a date range; the Total column has no entry
            // in the dictionary.
            if (c == lastCol - 1)
                dates->Add(vb::Variant(std::int32_t(c)),
                           vb::Variant(cashFlowDate(dtmFromIn) + QLatin1Char('|') + cashFlowDate(dtmToIn)));
            shade(c);
            if (blnForecastIn) grid.TextMatrix(0, c, QStringLiteral("Forecast"));
        } else if (c == lngYTDColIn || c == lngYTDColIn + 1) {
            cell(groupRow, c, QStringLiteral("Y-t-Date"), 4);
            cell(subRow, c, c == lngYTDColIn ? QStringLiteral("Balance") : QStringLiteral("Total"), 4);
            if (c == lngYTDColIn)
                dates->Add(vb::Variant(std::int32_t(c)),
                           vb::Variant(cashFlowDate(dtmFromIn) + QLatin1Char('|') + cashFlowDate(actualsEnd)));
            shade(c);
            if (blnForecastIn) grid.TextMatrix(0, c, QStringLiteral("Actuals"));
        } else {
            const vb::Date month = vb::DateAdd(QStringLiteral("m"), k, dtmFromIn);
            const vb::Date first = vb::DateSerial(vb::Year(month), vb::Month(month), 1);
            // Day 0 of the next month is the last day of this one, and month 13 rolls into the
            // next year, so December works as well. The range covers the whole calendar month even
            // if the report starts part way through it.
            const vb::Date last = vb::DateSerial(vb::Year(month), vb::Month(month) + 1, 0);
            dates->Add(vb::Variant(std::int32_t(c)), vb::Variant(cashFlowDate(first) + QLatin1Char('|') + cashFlowDate(last)));
            cell(groupRow, c, QStringLiteral(" "), -1);
            if (blnForecastIn) grid.TextMatrix(0, c, budget ? QStringLiteral("Budget") : QStringLiteral("Actuals"));
            cell(subRow, c, cashFlowMonthHeading(month), 7);
            ++k;
        }
    }

    for (long r = firstData; r <= lastRow; ++r) {
        const QString code = grid.TextMatrix(r, 0);
        const QString trimmedCode = cashFlowTrimEnd(code);
        if (code.left(3) == QLatin1String("TOT")) {
            // Codes starting "TOTM" turn blue from the first month on, leaving the description as
            // it was; other "TOT" codes are coloured from the description. The underline starts at
            // the first month for both.
            cashFlowSelect(grid, r, code.mid(3, 1) == QLatin1String("M") ? firstMonth : 2, r, lastCol);
            grid.CellForeColor(cashFlowBlue);
            cashFlowSelect(grid, r, firstMonth, r, lastCol);
            grid.CellFontUnderline(true);
        }
        // Needs the exact code once trailing spaces are gone: "TOTM " is made bold, while "TOTMX"
        // gets only the colour and underline.
        if (trimmedCode == QLatin1String("TOTM") || trimmedCode == QLatin1String("HSUB") || trimmedCode == QLatin1String("HPL")) {
            cashFlowSelect(grid, r, 2, r, 2);
            grid.CellFontBold(true);
        }
        grid.TextMatrix(r, 3, cashFlowTrimEnd(grid.TextMatrix(r, 3)));
        cashFlowSelect(grid, r, 3, r, 3);
        grid.CellAlignment(7);
    }
}

// Lays out a single year-to-date column and a single closing total. lngYTDColOut is written only
// when a year-to-date column is reached, so otherwise the caller's value stands.
void clsBudgetReports::FormatCashFlowGrid(forms::FlexGrid& flexGridIn, bool blnComparisonIn, bool blnForecastIn,
                                          bool blnStockFlowIn, vb::Date dtmFromIn, vb::Date dtmActualsToIn,
                                          vb::Date dtmToIn, std::shared_ptr<vb::Dictionary>& dicDefInOut,
                                          std::int32_t& lngYTDColOut, std::shared_ptr<vb::Dictionary>* dicColumnDatesOut)
{
    forms::FlexGrid& grid = flexGridIn;
    auto dates = std::make_shared<vb::Dictionary>();
    if (dicColumnDatesOut) *dicColumnDatesOut = dates;

    vb::Date actualsTo = dtmActualsToIn;
    if (actualsTo.serial < dtmFromIn.serial) actualsTo = dtmFromIn - vb::Day(dtmFromIn);
    else if (actualsTo.serial > dtmToIn.serial) actualsTo = dtmToIn;

    dicDefInOut = cashFlowRoles();
    constexpr long firstMonth = 4;

    const long lastCol = grid.Cols() - 1;
    grid.FixedCols(blnComparisonIn ? 4 : 3);
    grid.FixedRows(blnForecastIn ? 2 : 1);
    if (blnForecastIn) {
        cashFlowSelect(grid, 0, firstMonth, 0, lastCol);
        grid.CellAlignment(4);
        grid.MergeCells(2);
        grid.MergeRow(0, true);
        grid.TextMatrix(0, 2, QString());
    }
    const long heading = blnForecastIn ? 1 : 0;
    const long firstData = grid.FixedRows(), lastRow = grid.Rows() - 1;
    const bool hasData = lastRow >= firstData;

    // Leaves the heading cell selected, which the month branch below relies on when it sets the
    // text colour.
    const auto headingCell = [&](long col, const QString& text, long alignment) {
        grid.TextMatrix(heading, col, text);
        cashFlowSelect(grid, heading, col, heading, col);
        grid.CellAlignment(alignment);
    };
    // Returns false without selecting anything when there are no data rows. Callers must test it,
    // or their format would land on whatever was selected before.
    const auto dataCells = [&](long col) {
        if (hasData) cashFlowSelect(grid, firstData, col, lastRow, col);
        return hasData;
    };
    grid.ColWidth(0, 0);
    grid.ColWidth(1, 0);
    grid.ColWidth(2, 2480);
    headingCell(2, QStringLiteral("Nominal Account"), 1);
    grid.ColWidth(3, blnComparisonIn ? 750 : 0);
    headingCell(3, QString(), 7);

    const long actualMonths = vb::DateDiff(QStringLiteral("m"), dtmFromIn, actualsTo);
    bool budget = false;
    int k = 0;
    for (long c = firstMonth; c <= lastCol; ++c) {
        grid.ColWidth(c, 930);
        if (dataCells(c)) grid.CellAlignment(7);
        const vb::Date month = vb::DateAdd(QStringLiteral("m"), k, dtmFromIn);
        // With actualMonths at 2, the year-to-date column is 7 and the flag turns on at column 8,
        // the first month after it.
        if (c - (firstMonth + 1) > actualMonths) budget = true;
        // Tested first, so the last column is always the period total, even where the year-to-date
        // position would coincide with it.
        if (c == lastCol) {
            dates->Add(vb::Variant(std::int32_t(c)), vb::Variant(cashFlowDate(dtmFromIn) + QLatin1Char('|') + cashFlowDate(dtmToIn)));
            headingCell(c, QStringLiteral("Total"), 4);
            if (dataCells(c)) grid.CellBackColor(cashFlowGrey);
            if (blnForecastIn) grid.TextMatrix(0, c, QStringLiteral("Forecast"));
        } else if (actualMonths >= 0 && c == firstMonth + actualMonths + 1) {
            dates->Add(vb::Variant(std::int32_t(c)), vb::Variant(cashFlowDate(dtmFromIn) + QLatin1Char('|') + cashFlowDate(actualsTo)));
            lngYTDColOut = static_cast<std::int32_t>(c);
            headingCell(c, QStringLiteral("Y-t-Date"), 4);
            if (dataCells(c)) grid.CellBackColor(cashFlowGrey);
            if (blnForecastIn) grid.TextMatrix(0, c, QStringLiteral("Actuals"));
        } else {
            const vb::Date first = vb::DateSerial(vb::Year(month), vb::Month(month), 1);
            const vb::Date last = vb::DateSerial(vb::Year(month), vb::Month(month) + 1, 0);
            dates->Add(vb::Variant(std::int32_t(c)), vb::Variant(cashFlowDate(first) + QLatin1Char('|') + cashFlowDate(last)));
            headingCell(c, cashFlowMonthHeading(month), 7);
            if (budget) grid.CellForeColor(cashFlowBlack);
            if (blnForecastIn) grid.TextMatrix(0, c, budget ? QStringLiteral("Budget") : QStringLiteral("Actuals"));
            ++k;
        }
    }

    for (long r = firstData; r <= lastRow; ++r) {
        const QString key = grid.TextMatrix(r, 0);
        if (key.left(3) == QLatin1String("TOT")) {
            cashFlowSelect(grid, r, 3, r, lastCol);
            grid.CellFontUnderline(true);
            grid.CellForeColor(cashFlowBlue);
        }
        // Trailing spaces are removed before aligning, as they would hold the text away from the
        // right edge.
        const auto rightAlign = [&](long col) {
            grid.TextMatrix(r, col, cashFlowTrimEnd(grid.TextMatrix(r, col)));
            cashFlowSelect(grid, r, col, r, col);
            grid.CellAlignment(7);
        };
        const QString type = grid.TextMatrix(r, 1);
        if (type == QLatin1String("A") || type == QLatin1String("D")) rightAlign(2);
        rightAlign(3);
        // In the stock flow layout the description is also right-aligned, unless the key is blank,
        // is "T" or contains "|0". Thus "12|3" is aligned, but "12|0" and "12|05" are not.
        if (blnStockFlowIn) {
            const QString trimmedKey = key.trimmed();
            if (!trimmedKey.isEmpty() && trimmedKey != QLatin1String("T") && !trimmedKey.contains(QLatin1String("|0")))
                rightAlign(2);
        }
    }
}
