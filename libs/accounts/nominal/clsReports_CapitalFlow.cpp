// The capital flow report: the balance-sheet accounts' opening value,
// additions, disposals, depreciation and closing value as the caller loaded
// them, with a subtotal per nominal type, in full or compact form.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <array>

namespace {

// Blue sits in the high byte and red in the low one.
constexpr long kCapitalFlowBlue = 0xFF0000;
constexpr long kCapitalFlowRed = 0x0000FF;
// Both functions below address the amounts by their place in this list, so subtotal a belongs to
// the column named at index a.
constexpr std::array<const char*, 5> kCapitalFlowAmounts = {"Opening", "Additions", "Disposals", "Depreciation",
                                                            "Closing"};

// An amount cell as a number; any other text is the type-mismatch error.
vb::Currency capitalFlowAmount(const QString& text)
{
    const QString t = text.trimmed();
    // Blank text raises the error as well, so each loaded line needs a number in all five amount
    // columns.
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) vb::Raise(13, QStringLiteral("FormatCapitalFlowReport"), QStringLiteral("Type mismatch"));
    return vb::CCur(vb::Variant(t));
}

} // namespace

// Lays out the headings, inserts the subtotals and then lets HideCapitalFlowZeroLines thin out the
// lines. The returned dictionary is the object's own column map, shared and not copied. It is
// picked up after restartColumnMap so that it matches this layout.
std::shared_ptr<vb::Dictionary> clsReports::FormatCapitalFlowReport(bool blnQLMode)
{
    std::array<vb::Currency, 5> subtotals{};
    restartColumnMap({"NomSeq", "NomNo", "NomType", "Code", "FullNomCode", "Opening", "Additions", "Disposals",
                      "Depreciation", "Type", "Rate", "Closing"});
    std::shared_ptr<vb::Dictionary> result = m_dicDef;
    forms::FlexGrid& grid = reportGrid();
    grid.Cols(dicDef().Count());
    // Every column starts hidden, and the ones given a width below become visible. Compact form
    // shows just the account and its closing value.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const QString symbol = G().g_strCurSymbol.trimmed();
    auto cell = [&grid](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        // A negative width leaves the column as it is. In full form the account column therefore
        // stays at zero until CalcFinalColWidth sets it near the end.
        if (width >= 0) grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    grid.Row(0);
    cell(col("FullNomCode"), blnQLMode ? 3000 : -1, QStringLiteral("Nominal"), 1);
    if (!blnQLMode) {
        cell(col("Opening"), 1400, QStringLiteral("Opening"), 7);
        cell(col("Additions"), 1400, QStringLiteral("Additions"), 7);
        cell(col("Disposals"), 1400, QStringLiteral("Disposals"), 7);
        cell(col("Depreciation"), 1400, QStringLiteral("Depreciation"), 4);
        // Type and Rate repeat the heading of the Depreciation column beside them, so the three
        // cells merge into one on the first heading row. The second heading row tells them apart.
        cell(col("Type"), 500, QStringLiteral("Depreciation"), 4);
        cell(col("Rate"), 800, QStringLiteral("Depreciation"), 4);
    }
    cell(col("Closing"), 1400, blnQLMode ? symbol : QStringLiteral("Closing"), 7);
    if (!blnQLMode) {
        grid.Row(1);
        for (const char* key : {"Opening", "Additions", "Disposals", "Depreciation"}) cell(col(key), -1, symbol, 7);
        cell(col("Rate"), -1, QStringLiteral("Rate"), 7);
        cell(col("Type"), -1, QStringLiteral("Type"), 4);
        cell(col("Closing"), -1, symbol, 7);
        grid.MergeRow(0, true);
    }

    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().SetNoRecordsGrid(grid);
    } else {
        const long cType = col("NomType");
        std::array<long, 5> amountCols{};
        for (size_t a = 0; a < amountCols.size(); ++a) amountCols[a] = col(kCapitalFlowAmounts[a]);
        // Writes the subtotals at row i, clears them for the next type and moves i on, so that i
        // again points at the row that was pushed down.
        auto insertSubtotal = [&](long& i) {
            grid.AddItem(QString(), i);
            grid.Row(i);
            for (size_t a = 0; a < amountCols.size(); ++a) {
                grid.TextMatrix(i, amountCols[a], moneyText(subtotals[a]));
                subtotals[a] = vb::Currency();
            }
            grid.Col(0);
            grid.ColSel(grid.Cols() - 1);
            grid.CellForeColor(kCapitalFlowBlue);
            grid.CellFontUnderline(true);
            ++i;
        };
        QString previous;
        long i = grid.FixedRows();
        // Rows are inserted during the walk, so the count is read anew on each pass. With two
        // fixed rows, type A in rows 2 and 3 and type B in row 4, the subtotal lands in row 4, a
        // blank line in row 5, and B is added up from row 6.
        while (i <= grid.Rows() - 1) {
            const QString type = grid.TextMatrix(i, cType);
            if (type != previous) {
                previous = type;
                // The first type has nothing before it to total.
                if (i > grid.FixedRows()) {
                    insertSubtotal(i);
                    grid.AddItem(QString(), i);
                    ++i;
                }
            }
            for (size_t a = 0; a < amountCols.size(); ++a) subtotals[a] += capitalFlowAmount(grid.TextMatrix(i, amountCols[a]));
            ++i;
        }
        // The last type is not followed by a change, so its subtotal is added here, where i is one
        // past the last row.
        insertSubtotal(i);
        PF().DoCellAlignment(grid);
    }
    if (!blnQLMode) PF().CalcFinalColWidth(grid, col("FullNomCode"));
    HideCapitalFlowZeroLines();
    if (grid.Rows() > grid.FixedRows()) grid.Row(grid.FixedRows());
    grid.Col(0);
    return result;
}

// Works on the finished grid and deletes rows rather than hiding them, so showing them again takes
// a fresh load. The zero test looks at the amounts alone and does not ask whether a line is an
// account or a subtotal.
void clsReports::HideCapitalFlowZeroLines()
{
    forms::FlexGrid& grid = reportGrid();
    const bool hide = workingCheckBox(QStringLiteral("chkHideZeros")).Value() == 1;
    std::array<long, 5> amountCols{};
    for (size_t a = 0; a < amountCols.size(); ++a) amountCols[a] = col(kCapitalFlowAmounts[a]);
    grid.Redraw(false);
    for (long i = grid.FixedRows(); i <= grid.Rows() - 1; ++i) {
        // An empty cell clears allNumbers, which keeps the blank lines between types out of the
        // zero test. allZero means something only together with allNumbers.
        bool allEmpty = true, allNumbers = true, allZero = true;
        for (long c : amountCols) {
            const QString t = grid.TextMatrix(i, c).trimmed();
            if (!t.isEmpty()) allEmpty = false;
            if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t))) {
                allNumbers = false;
            } else if (vb::CCur(vb::Variant(t)) != vb::Currency()) {
                allZero = false;
            }
        }
        // When the whole first type has been removed, the blank line after it arrives at the top
        // and goes too. Stepping i back makes the loop look at the row that moved up into its
        // place.
        if (hide && i == grid.FixedRows() && allEmpty) {
            grid.RemoveItem(i);
            --i;
            continue;
        }
        if (grid.RowData(i) == 0 && allNumbers) {
            // With merging on, neighbouring equal amounts such as 0.00 and 0.00 would run together
            // into one cell.
            if (grid.MergeRow(i)) grid.MergeRow(i, false);
            if (hide && allZero) {
                // The last remaining row is not deleted but turned into the message. The text
                // fills every column so that the row merges into one line, and the underline is
                // taken off because the row may have been a subtotal.
                if (grid.Rows() == grid.FixedRows() + 1) {
                    for (long c = 0; c < grid.Cols(); ++c)
                        grid.TextMatrix(i, c, QStringLiteral("No Non-Zero Data to Display"));
                    grid.Row(i);
                    grid.Col(0);
                    grid.ColSel(grid.Cols() - 1);
                    grid.CellForeColor(kCapitalFlowRed);
                    grid.CellFontUnderline(false);
                    grid.MergeRow(i, true);
                } else {
                    grid.RemoveItem(i);
                    --i;
                }
            }
        }
    }
    grid.Redraw(true);
}
