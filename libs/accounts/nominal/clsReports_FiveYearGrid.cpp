// The five-year summary laid into the report grid: a revenues and an expenses
// section, each with its total line, the years' amounts and the change of
// each year against the year before.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <array>
#include <vector>

namespace {

// Blue sits in the high byte of a grid colour.
constexpr long kFiveYearBlue = 0xFF0000;
// The difference columns are filled but kept narrow until the host widens
// them through the column map.
constexpr long kFiveYearDiffWidth = 0;

// The change of year k (a) against the year before (b).
QString fiveYearDifference(double a, double b)
{
    // The tests settle zero and opposite signs first, so the division below meets two non-zero
    // amounts of the same sign. Nothing after something is Neg when the earlier amount was
    // positive and Pos when it was negative.
    if (a == 0 && b == 0) return QString();
    if (a > 0 && b <= 0) return QStringLiteral("Pos");
    if (a < 0 && b >= 0) return QStringLiteral("Neg");
    if (a <= 0 && b > 0) return QStringLiteral("Neg");
    if (a >= 0 && b < 0) return QStringLiteral("Pos");
    // 150 after 100 gives 50%, and so does -150 after -100, because the change is divided by the
    // signed earlier amount. With equal signs the result stays above -100, so only the upper end
    // is capped.
    const double p = (a - b) / b * 100;
    if (p > 999) return QStringLiteral(">999%");
    return vb::Format(vb::Variant(p), QStringLiteral("###0")) + QLatin1Char('%');
}

QString fiveYearDifferenceCell(int k, int n, double a, double b)
{
    // With n years found, year k has a year before it only while k is below n. The oldest year has
    // nothing to compare with and shows Pos for a positive amount, or stays blank.
    if (n > k) return fiveYearDifference(a, b);
    return a > 0 ? QStringLiteral("Pos") : QString();
}

QString fiveYearMoney(double v) { return vb::Format(vb::Variant(v), QStringLiteral("###,###,##0.00")); }

} // namespace

// Writes the grid row by row from the sorted summary, opening a section on each change of type and
// closing it with its total. The hidden AllZeroLine and DataLine columns mark the rows that
// HideFiveYearZeroLines may delete afterwards.
void clsReports::FormatFiveYearSummaryGrid()
{
    restartColumnMap({"NominalType", "NominalNo", "FullNominalDesc", "Year1Value", "Year1Diff", "Year2Value",
                      "Year2Diff", "Year3Value", "Year3Diff", "Year4Value", "Year4Diff", "Year5Value", "AllZeroLine",
                      "DataLine"});
    forms::FlexGrid& grid = reportGrid();
    grid.Redraw(false);
    grid.ScrollBars(3);
    grid.MergeCells(2);
    grid.Cols(dicDef().Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    const bool records = DAO().ADORecordsExistNew(m_rsRptData);
    if (records) PF().ResetFlexGridForData(grid, false);

    // Counts the leading dates, at most five, and stops at the first value that is not a date.
    // Years beyond n get neither headings nor amounts.
    int n = 0;
    std::vector<vb::Date> ends;
    if (m_vntRptData.IsArray()) {
        for (const vb::Variant& v : m_vntRptData.ArrayRef()) {
            if (v.Type() != vb::VarType::Date || n == 5) break;
            ends.push_back(vb::CDate(v));
            ++n;
        }
    }
    auto valueCol = [this](int k) { return col(QStringLiteral("Year%1Value").arg(k).toUtf8().constData()); };
    // The column map has no Year5Diff, so this may be called for years 1 to 4 only.
    auto diffCol = [this](int k) { return col(QStringLiteral("Year%1Diff").arg(k).toUtf8().constData()); };
    const long cType = col("NominalType"), cNo = col("NominalNo"), cDesc = col("FullNominalDesc");
    const long cZero = col("AllZeroLine"), cData = col("DataLine");

    // Leaves the grid on the cell it has filled, and the CellAlignment call after it depends on
    // that.
    auto head = [&grid](long c, long width, const QString& text) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
    };
    head(cDesc, 2500, QStringLiteral("Nominal"));
    grid.CellAlignment(1);
    for (int k = 1; k <= 5 && n >= k; ++k) {
        head(valueCol(k), 1250, QStringLiteral("To ") + vb::Format(vb::Variant(ends[size_t(k - 1)]), QStringLiteral("dd/mm/yy")));
        grid.CellAlignment(7);
        if ((k <= 3 && n > k) || k == 4) {
            head(diffCol(k), kFiveYearDiffWidth, QStringLiteral("Diff"));
            grid.CellAlignment(7);
        }
    }

    // Without records the headings stay, and drawing has to be switched on again before leaving.
    if (!records) {
        disableGridFocusAbandon();
        grid.Redraw(true);
        return;
    }

    const long fixed = grid.FixedRows();
    const long lastCol = grid.Cols() - 1;
    // The row being written. The first one uses the row already in the grid, and later ones are
    // inserted just before they are filled. With one fixed row and two revenue accounts, the
    // heading is row 1, the accounts rows 2 and 3, the total row 4, a blank row 5 and the expenses
    // heading row 6.
    long j = fixed;
    QString s, t;
    std::array<double, 5> totals{};
    bool sectionEntries = false;
    std::vector<long> headingRows;
    auto selectRow = [&grid, lastCol](long row) {
        grid.Row(row);
        grid.Col(0);
        grid.ColSel(lastCol);
    };
    // Closes the section held in s and t, so it has to run before they change to the new type. The
    // differences are worked out from the totals, not added up from the lines.
    auto totalLine = [&] {
        grid.TextMatrix(j, cType, s);
        grid.TextMatrix(j, cDesc, QStringLiteral("Total for ") + t + QLatin1Char(':'));
        for (int k = 1; k <= n; ++k) {
            grid.TextMatrix(j, valueCol(k), fiveYearMoney(totals[size_t(k - 1)]));
            if (k <= 4)
                grid.TextMatrix(j, diffCol(k), fiveYearDifferenceCell(k, n, totals[size_t(k - 1)],
                                                                       k < 5 ? totals[size_t(k)] : 0));
        }
        // The total counts as a zero line only when no account in its section had an entry, so it
        // disappears together with its lines.
        grid.TextMatrix(j, cZero, sectionEntries ? QString() : QStringLiteral("Y"));
        grid.TextMatrix(j, cData, QStringLiteral("Y"));
        selectRow(j);
        grid.CellAlignment(1);
        grid.CellForeColor(kFiveYearBlue);
        grid.CellFontUnderline(true);
        grid.RowData(j, 2);
        ++j;
    };

    jet::ado::Recordset& rs = reportData();
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        if (j > fixed) grid.AddItem(QString(), j);
        const QString type = vb::NzStr(rs.Fields("NominalType").Value());
        if (type != s) {
            if (!s.isEmpty()) {
                totalLine();
                if (j > fixed) grid.AddItem(QString(), j);
            }
            if (j > fixed) {
                grid.AddItem(QString(), j);
                grid.RowData(j, 4);
                ++j;
            }
            t = type == QLatin1String("R") ? QStringLiteral("Revenues") : QStringLiteral("Expenses");
            // The title fills every column from the first visible one so that the row merges. It
            // also fills the two flag columns, where it is not Y, and the heading therefore
            // survives the removal of zero lines.
            long first = 0;
            while (first < grid.Cols() && grid.ColWidth(first) <= 0) ++first;
            for (long c = first; c < grid.Cols(); ++c) grid.TextMatrix(j, c, t);
            selectRow(j);
            grid.CellFontBold(true);
            grid.RowData(j, 5);
            grid.MergeRow(j, true);
            grid.CellAlignment(1);
            headingRows.push_back(j);
            ++j;
            grid.AddItem(QString(), j);
            s = type;
            totals = {};
            sectionEntries = false;
        }
        std::array<double, 5> amounts{};
        bool anyEntry = false;
        for (int k = 1; k <= 5; ++k) {
            const QString year = QStringLiteral("Year%1").arg(k);
            const vb::Variant v = rs.Fields(year + QStringLiteral("ValueSort")).Value();
            // A missing amount counts as 0, both on the line and in the section total.
            amounts[size_t(k - 1)] = v.IsNull() ? 0 : vb::CDbl(v);
            totals[size_t(k - 1)] += amounts[size_t(k - 1)];
            const vb::Variant flag = rs.Fields(year + QStringLiteral("ActualValues")).Value();
            // A line is kept for having entries, not for its amounts: entries of 50 and -50 in a
            // year give 0.00 but still count.
            if (!flag.IsNull() && vb::CBool(flag)) anyEntry = true;
        }
        if (anyEntry) sectionEntries = true;
        grid.TextMatrix(j, cType, type);
        grid.TextMatrix(j, cNo, vb::NzStr(rs.Fields("NominalNo").Value()));
        grid.TextMatrix(j, cDesc, vb::NzStr(rs.Fields("NominalDesc").Value()));
        for (int k = 1; k <= n; ++k) {
            grid.TextMatrix(j, valueCol(k), vb::NzStr(rs.Fields(QStringLiteral("Year%1Value").arg(k)).Value()));
            if (k <= 4)
                grid.TextMatrix(j, diffCol(k), fiveYearDifferenceCell(k, n, amounts[size_t(k - 1)],
                                                                       k < 5 ? amounts[size_t(k)] : 0));
        }
        grid.TextMatrix(j, cZero, anyEntry ? QString() : QStringLiteral("Y"));
        grid.TextMatrix(j, cData, QStringLiteral("Y"));
        // The row marks are 0 for an account, 2 for a total, 4 for a blank line and 5 for a
        // heading.
        grid.RowData(j, 0);
        ++j;
    }
    // No change of type follows the last section, so its total is written here.
    if (!s.isEmpty()) {
        if (j > fixed) grid.AddItem(QString(), j);
        totalLine();
    }
    grid.AddItem(QString(), j);
    grid.RowData(j, 4);
    PF().DoCellAlignment(grid);
    // The headings get their alignment after DoCellAlignment so that it has the last word. This
    // must come before zero lines are removed, because deleting rows would shift the remembered
    // row numbers.
    for (long row : headingRows) {
        selectRow(row);
        grid.CellAlignment(1);
    }
    HideFiveYearZeroLines();
    grid.Enabled(true);
    grid.Redraw(true);
}

// Deletes the marked rows for good, so bringing them back means formatting the grid again.
// Headings and blank lines carry no Y in DataLine and remain.
void clsReports::HideFiveYearZeroLines()
{
    if (workingCheckBox(QStringLiteral("chkHideZeros")).Value() != 1) return;
    forms::FlexGrid& grid = reportGrid();
    const long cZero = col("AllZeroLine"), cData = col("DataLine");
    grid.Redraw(false);
    long r = grid.FixedRows();
    while (r <= grid.Rows() - 1) {
        if (grid.TextMatrix(r, cData) == QLatin1String("Y") && grid.TextMatrix(r, cZero) == QLatin1String("Y")) {
            // The next row moves up into r, so r advances only when nothing is removed.
            grid.RemoveItem(r);
        } else {
            ++r;
        }
    }
    grid.Redraw(true);
}
