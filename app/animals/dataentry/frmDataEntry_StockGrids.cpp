// The stock take, stock valuation, retail price and field map grids of the
// data-entry form (see frmDataEntry_StockGrids.h).
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"

#include <QFileInfo>

#include <vector>

namespace DataEntryStock {

namespace {

// Each fill switches the redraw off, resets the grid to one heading row with its columns hidden,
// widens the columns that are to be seen and then appends rows read from the open data set. The
// hidden leading columns carry ids and raw texts for later steps, which find them by fixed number
// or through the column map that a fill hands back. A row's data holds the range of columns that
// may be edited, or 0 for a row that takes no typing. The two row searches read a grid that has
// been filled already, with the map made by that fill.
jet::Database& gridsDb() { return *xavora::g_dbDataSet; }
Declarations& gridsGs() { return *xavora::g; }

constexpr long kButtonFace = forms::kSysColorButtonFace;

// CellFontBold acts on the current cell, so this moves the grid's cursor and leaves it there. The
// fills therefore place the cursor again after their last row.
void Bold(forms::FlexGridModel& g, long row, long col)
{
    g.Row(row);
    g.Col(col);
    g.CellFontBold(true);
}

// Paints from fromCol to the last column by cell address, so the cursor stays where it is. A
// fromCol past the last column paints nothing.
void Grey(forms::FlexGridModel& g, long row, long fromCol)
{
    for (long c = fromCol; c < g.Cols(); ++c) g.setCellBackColor(row, c, kButtonFace);
}

// Type and group heading rows leave the id column empty, and this test is what tells them from
// item rows.
bool IsGridNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

QString CurSymbol() { return gridsGs().g_strCurSymbol.trimmed(); }

// One row appended with its texts.
long AppendRow(forms::FlexGridModel& g)
{
    // The new row goes to the bottom, so its index is the new row count less one: a grid of 4 rows
    // grows to 5 and the answer is 4.
    g.Rows(g.Rows() + 1);
    const long r = g.Rows() - 1;
    g.MergeRow(r, true);
    return r;
}

// The StockTake rows of an item at a date (and location when above 0).
jet::RecordsetPtr StockTakeRows(std::int32_t item, vb::Date date, long loc, int type = jet::dbOpenSnapshot)
{
    // Jet reads a date between # signs month first, whatever the regional settings, hence the US
    // form. Written day first, 3 April would be read as 4 March.
    QString sql = QStringLiteral("SELECT * FROM StockTake WHERE STKDSID = ") + QString::number(item)
                  + QStringLiteral(" AND STKDate = #") + xavora::pf->DateToUSstr(date) + QStringLiteral("#");
    if (loc > 0) sql += QStringLiteral(" AND STKDSLoc = ") + QString::number(loc);
    sql += QStringLiteral(" ORDER BY STKDSLoc");
    return gridsDb().OpenRecordset(sql, type);
}

// A null factor comes back as 0, which stands for "no factor" throughout. Callers have to test for
// it before they divide.
double Conversion(std::int32_t item) { return vb::NzDbl(xavora::pf->GetDSField(item, QStringLiteral("DSUoMConv"))); }

// The location names of a stock type by number (1 to 79).
QMap<long, QString> LocationsOf(const QString& type)
{
    QMap<long, QString> out;
    // The fields are read by position below, so the order of the SELECT list matters. A number
    // that occurs twice keeps the later description, as the second insert replaces the first.
    jet::RecordsetPtr rs = gridsDb().OpenRecordset(
        QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGNo < 80 AND SLGType = ")
            + ulvshared::SqlQuote(type) + QStringLiteral(" ORDER BY SLGNo"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out.insert(vb::NzLng(rs->Fields(0L).Value()), vb::NzStr(rs->Fields(1L).Value()));
    rs->Close();
    return out;
}

// The texts of one item copied out of the recordset, so that it can be closed before the fills
// open further recordsets item by item.
struct ItemRow {
    std::int32_t id = 0;
    QString type, typeName, group, desc, unit;
};

// The load gets highestLoc by reference, and the stock take fill sizes its columns from it
// afterwards. The rows keep the recordset's order. The fills open a heading whenever the type
// changes, so the items of one type have to stand together or the type gets several headings.
std::vector<ItemRow> StockedItems(const QString& type, std::int32_t& highestLoc)
{
    std::vector<ItemRow> out;
    jet::RecordsetPtr rs = DeadStockTest::LoadDSItemsRS(type, highestLoc);
    for (; !rs->EOF_(); rs->MoveNext()) {
        ItemRow i;
        i.id = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
        i.type = vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value());
        i.typeName = vb::NzStr(rs->Fields(QStringLiteral("STName")).Value());
        i.group = vb::NzStr(rs->Fields(QStringLiteral("SLGDesc")).Value());
        i.desc = vb::NzStr(rs->Fields(QStringLiteral("DSDesc")).Value());
        i.unit = vb::NzStr(rs->Fields(QStringLiteral("UoPCode")).Value());
        out.push_back(i);
    }
    rs->Close();
    return out;
}

// The fixed counts go to 0 before the grid shrinks, so that there are never more fixed rows or
// columns than the grid has left. Every column ends with width 0, and a column stays hidden until
// a fill gives it a width.
void ResetGrid(forms::FlexGridModel& g, long cols)
{
    g.FixedCols(0);
    g.FixedRows(0);
    g.Clear();
    g.Rows(1);
    g.Cols(cols);
    g.FixedRows(1);
    for (long c = 0; c < cols; ++c) g.ColWidth(c, 0);
}

// A width of 0 keeps the column hidden although its heading text is set. A negative alignment
// leaves the cell's own alignment and the cursor alone; otherwise the cursor moves to the heading
// cell.
void HeadCell(forms::FlexGridModel& g, long col, long width, const QString& text, long alignment = -1)
{
    g.ColWidth(col, width);
    g.TextMatrix(0, col, text);
    if (alignment >= 0) {
        g.Row(0);
        g.Col(col);
        g.CellAlignment(alignment);
    }
}

} // namespace

// ---------------------------------------------------------------- stock take

long FillStockTakeGrid(forms::FlexGridModel& g, const QString& strTypeCode, vb::Date dtmDate)
{
    // The state found is put back at the end instead of plain true, so a caller that has already
    // switched the redraw off keeps it off.
    const bool redraw = g.Redraw();
    g.Redraw(false);
    std::int32_t n = 0;
    const std::vector<ItemRow> items = StockedItems(strTypeCode, n);
    // Columns 0 to 5 are hidden, 6 is the name, the locations start at 7 and three more columns
    // follow. With n = 3 that makes 13 columns: locations in 7 to 9, figures in 10 and 11, and a
    // hidden one in 12.
    ResetGrid(g, n + 10);
    for (long c = 0; c < 6; ++c) g.ColWidth(c, 0);
    HeadCell(g, 6, 2700, QStringLiteral("Stock Item"));
    for (long l = 1; l <= n; ++l) HeadCell(g, 6 + l, 1200, QStringLiteral("Loc ") + QString::number(l));
    g.ColWidth(n + 7, 1200);
    g.ColWidth(n + 8, 1200);
    g.ColWidth(n + 9, 0);
    g.MergeRow(0, true);

    QString current;
    QMap<long, QString> locs;
    long k = 0;
    for (const ItemRow& i : items) {
        // The row count test gives the first item its heading even when its type is empty and so
        // equals the initial value of current.
        if (i.type != current || g.Rows() == 1) {
            current = i.type;
            locs = LocationsOf(i.type);
            // Locations count up to the first gap in their numbers: 1, 2 and 4 give k = 2, and
            // just columns 7 and 8 are then open for counts.
            k = 0;
            while (locs.contains(k + 1)) ++k;
            const long r = AppendRow(g);
            g.TextMatrix(r, 6, i.typeName);
            bool gainShown = false;
            // The gain heading goes into the first column without a location of this type, next to
            // the counts. With two locations that is column 9, where the stored difference of an
            // item row is written too.
            for (long l = 1; l <= n + 2 && 6 + l < g.Cols(); ++l) {
                if (locs.contains(l)) {
                    g.TextMatrix(r, 6 + l, locs.value(l));
                } else if (!gainShown) {
                    g.TextMatrix(r, 6 + l, QStringLiteral("Qty Gain"));
                    gainShown = true;
                }
            }
            g.RowData(r, 0);
            Bold(g, r, 6);
            Grey(g, r, 6);
        }
        const long r = AppendRow(g);
        // The item id has to stay in column 0: the store of a typed count reads it from there by
        // number, as this grid has no column map.
        g.TextMatrix(r, 0, QString::number(i.id));
        g.TextMatrix(r, 1, i.type);
        g.TextMatrix(r, 2, i.typeName);
        g.TextMatrix(r, 3, i.group);
        g.TextMatrix(r, 4, i.desc);
        g.TextMatrix(r, 5, i.unit);
        g.TextMatrix(r, 6, QStringLiteral("      ") + i.desc + QStringLiteral(" (") + i.unit + QStringLiteral(")"));
        const double conv = k > 0 ? Conversion(i.id) : 0;
        // Each location is a query of its own, of which the first row is read. A count of 50 base
        // units with a factor of 25 is shown as 2.
        for (long l = 1; l <= k; ++l) {
            jet::RecordsetPtr rs = StockTakeRows(i.id, dtmDate, l);
            // A count of an item without a conversion factor has no quantity in
            // purchase units: its cell stays empty.
            if (!rs->EOF_() && conv != 0)
                g.TextMatrix(r, 6 + l, vb::Format(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()) / conv,
                                                  gridsGs().strQtyFormat));
            rs->Close();
        }
        // The grey starts where the editable range ends. With k = 2, columns 7 and 8 take counts
        // and the grey runs from 9 on; with k = 0 the whole row is closed.
        Grey(g, r, 7 + k);
        g.RowData(r, k > 0 ? forms::EditableColumnsCode(7, k + 6) : 0);
    }
    g.FixedCols(std::min<long>(7, g.Cols()));
    // Row 0 holds the column headings and row 1 the first type heading, so row 2 is the first
    // item. The cursor starts there, on the first location.
    if (g.Rows() > 2) {
        g.TopRow(1);
        g.Row(2);
        g.Col(7 < g.Cols() ? 7 : g.Cols() - 1);
    }
    g.Redraw(redraw);
    return n;
}

// ---------------------------------------------------------- stock valuation

void FillValuationGrid(forms::FlexGridModel& g, ColumnMap& dicCols, vb::Date dtmDate, bool blnDateSpecial,
                       bool blnSpecialValuation)
{
    const bool redraw = g.Redraw();
    g.Redraw(false);
    std::int32_t n = 0;
    const std::vector<ItemRow> items = StockedItems(QStringLiteral("ALL"), n);
    // A key's place in this list is its column number. The fixed numbers used below rely on that
    // order, so a key that moves takes its column with it.
    static const char* const keys[] = {"DSIDNo", "DSIDType",  "STName", "SLGDesc",   "DSDesc",    "UoP",
                                       "Display", "Qty",     "UnitValue", "Value", "ValueGain", "UoMConv"};
    dicCols.clear();
    for (long c = 0; c < 12; ++c) dicCols.insert(QString::fromLatin1(keys[c]), c);
    ResetGrid(g, 12);
    const QString cur = CurSymbol();
    HeadCell(g, 6, 2700, QStringLiteral("Stock Item"), forms::flexAlignLeftCenter);
    HeadCell(g, 7, 1200, QStringLiteral("Total Qty"), forms::flexAlignRightCenter);
    HeadCell(g, 8, 1200, QStringLiteral("Unit Value (") + cur + QStringLiteral(")"), forms::flexAlignRightCenter);
    HeadCell(g, 9, 1200, QStringLiteral("Total Value (") + cur + QStringLiteral(")"), forms::flexAlignRightCenter);
    HeadCell(g, 10, blnSpecialValuation ? 0 : 1200, QStringLiteral("Value Gain (") + cur + QStringLiteral(")"),
             forms::flexAlignRightCenter);
    g.MergeRow(0, true);

    QString current;
    for (const ItemRow& i : items) {
        if (i.type != current || g.Rows() == 1) {
            current = i.type;
            const long r = AppendRow(g);
            g.TextMatrix(r, 6, i.typeName);
            g.RowData(r, 0);
            Bold(g, r, 6);
            Grey(g, r, 6);
        }
        const long r = AppendRow(g);
        g.TextMatrix(r, 0, QString::number(i.id));
        g.TextMatrix(r, 1, i.type);
        g.TextMatrix(r, 2, i.typeName);
        g.TextMatrix(r, 3, i.group);
        g.TextMatrix(r, 4, i.desc);
        g.TextMatrix(r, 5, i.unit);
        g.TextMatrix(r, 6, QStringLiteral("      ") + i.desc + QStringLiteral(" (") + i.unit + QStringLiteral(")"));
        // The quantity adds up in single precision and the value in Currency, which adds exactly
        // to four decimals.
        float quantity = 0;
        vb::Currency value;
        bool found = false;
        // Location 0 leaves the location out of the query, so the loop adds up the rows of all
        // locations at the date.
        jet::RecordsetPtr rs = StockTakeRows(i.id, dtmDate, 0);
        for (; !rs->EOF_(); rs->MoveNext()) {
            quantity += float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()));
            value += vb::CCur(vb::Nz(rs->Fields(QStringLiteral("STKValueSeen")).Value(), vb::Variant(0)));
            found = true;
        }
        rs->Close();
        const double conv = Conversion(i.id);
        // The factor stays in the hidden last column, where the value gain calculation picks it up
        // to turn the shown quantity back into base units.
        g.TextMatrix(r, 11, vb::CStr(vb::Variant(float(conv))));
        // Without a conversion factor the quantity in purchase units is
        // unknown: the row shows none and cannot be edited.
        const bool knownQty = conv != 0;
        // With 50 base units, a factor of 25 and a value of 300, the quantity is 2 and the unit
        // value 150. A quantity of 0 shows a unit value of 0 instead of dividing by it.
        const double qty = knownQty ? quantity / conv : 0;
        g.TextMatrix(r, 7, knownQty ? vb::Format(vb::Variant(qty), gridsGs().strQtyFormat) : QString());
        g.TextMatrix(r, 9, vb::Format(vb::Variant(value), gridsGs().strCurFormat));
        g.TextMatrix(r, 8, vb::Format(vb::Variant(qty != 0 ? value.ToDouble() / qty : 0.0), gridsGs().strCurFormat));
        // In a special valuation a known quantity is enough to open the row. Otherwise the item
        // needs a stock take row at the date, and also a quantity above 0 unless the date itself
        // is special.
        const bool editable =
            knownQty && (blnSpecialValuation || (found && (blnDateSpecial || qty > 0)));
        if (editable) {
            // Column 7, the quantity, joins the editable range in a special valuation; in the
            // other case just the unit value and the total value do.
            g.RowData(r, blnSpecialValuation ? forms::EditableColumnsCode(7, 9) : forms::EditableColumnsCode(8, 9));
            Grey(g, r, 10);
        } else {
            g.RowData(r, 0);
            Grey(g, r, 8);
        }
    }
    // The quantity column is frozen with the name unless it can be typed, in which case it has to
    // stay outside the fixed columns for the cursor to reach it.
    g.FixedCols(blnSpecialValuation ? 7 : 8);
    if (g.Rows() > 2) {
        g.TopRow(1);
        // The search starts below the first type heading, and row 2 takes the cursor when no row
        // qualifies. Up to ten rows stay in view above the cursor: row 25 scrolls the grid to 15,
        // row 8 to 1.
        long row = NextValuationRow(g, dicCols, 2, blnSpecialValuation);
        if (row < 0) row = 2;
        g.Row(row);
        g.TopRow(row - 1 < 10 ? 1 : row - 10);
        g.Col(blnSpecialValuation ? 7 : 8);
    }
    g.Redraw(redraw);
}

long NextValuationRow(const forms::FlexGridModel& g, const ColumnMap& dicCols, long lngFrom, bool blnSpecialValuation)
{
    // A key that is not in the map reads as column 0, so the map has to be the one the valuation
    // fill made.
    const long idCol = dicCols.value(QStringLiteral("DSIDNo"));
    const long qtyCol = dicCols.value(QStringLiteral("Qty"));
    // Starting no higher than the first row below the fixed ones keeps the column headings out of
    // the search. Type headings drop out by their empty id.
    for (long r = std::max(lngFrom, g.FixedRows()); r < g.Rows(); ++r) {
        if (!IsGridNumber(g.TextMatrix(r, idCol))) continue;
        if (blnSpecialValuation) return r;
        double q = 0;
        if (vb::TryParseNumber(g.TextMatrix(r, qtyCol), q) && q > 0) return r;
    }
    return -1;
}

// ------------------------------------------------------------- retail prices

void FillRetailPriceGrid(forms::FlexGridModel& g, ColumnMap& dicCols, std::int32_t lngGroup)
{
    const bool redraw = g.Redraw();
    g.Redraw(false);
    static const char* const keys[] = {"DSIDNo",     "SLGNo",   "StockDescs",  "DSRetailPrice",
                                       "DSUoMConv",  "Units",   "DSDiscount",  "RetailItem",
                                       "VATRate",    "RetailPrice", "Discount", "AvCost"};
    // As in the valuation grid, the order of the keys sets the column numbers used below.
    dicCols.clear();
    for (long c = 0; c < 12; ++c) dicCols.insert(QString::fromLatin1(keys[c]), c);
    ResetGrid(g, 12);
    const QString cur = CurSymbol();
    HeadCell(g, 7, 3500, QStringLiteral("Retail Item"));
    HeadCell(g, 8, 500, QStringLiteral("VAT"));
    HeadCell(g, 9, 1500, QStringLiteral("Retail Price ") + cur, forms::flexAlignRightCenter);
    HeadCell(g, 10, 1500, QStringLiteral("Discount (%)"), forms::flexAlignRightCenter);
    HeadCell(g, 11, 1500, QStringLiteral("Average Cost ") + cur, forms::flexAlignRightCenter);
    g.MergeRow(0, true);

    jet::RecordsetPtr rs = DeadStockTest::LoadRetailStockItemsRS(lngGroup);
    std::int32_t currentGroup = 0;
    // A first group numbered 0 would equal currentGroup and get no heading without this flag.
    bool first = true;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // The joined text holds the group's description first and the item's second. A missing
        // part reads as an empty text.
        const QStringList descs = vb::NzStr(rs->Fields(QStringLiteral("StockDescs")).Value()).split(QLatin1Char(','));
        const std::int32_t group = vb::NzLng(rs->Fields(QStringLiteral("SLGNo")).Value());
        if (first || group != currentGroup) {
            first = false;
            currentGroup = group;
            const long h = AppendRow(g);
            g.TextMatrix(h, 1, QString::number(group));
            g.TextMatrix(h, 7, descs.value(0));
            g.RowData(h, 0);
            Bold(g, h, 7);
            Grey(g, h, 7);
        }
        const long r = AppendRow(g);
        const QString units = vb::NzStr(rs->Fields(QStringLiteral("Units")).Value());
        const QString prices = vb::NzStr(rs->Fields(QStringLiteral("StockPrices")).Value());
        const vb::Variant conv = rs->Fields(QStringLiteral("DSUoMConv")).Value();
        const vb::Variant discount = rs->Fields(QStringLiteral("DSDiscount")).Value();
        g.TextMatrix(r, 0, vb::NzStr(rs->Fields(QStringLiteral("DSIDNo")).Value()));
        g.TextMatrix(r, 1, QString::number(group));
        g.TextMatrix(r, 2, descs.join(QLatin1Char(',')));
        g.TextMatrix(r, 3, prices);
        g.TextMatrix(r, 4, vb::NzStr(conv));
        g.TextMatrix(r, 5, units);
        g.TextMatrix(r, 6, vb::NzStr(discount));
        // Units holds the two unit names and then the VAT code. "Bag,kg,S" with a factor of 25
        // shows the item as "(Bag) (25.0 kg)"; when both units are the same the second bracket is
        // left out.
        const QStringList u = units.split(QLatin1Char(','));
        const QStringList p = prices.split(QLatin1Char(','));
        const QString vat = u.value(2);
        g.TextMatrix(r, 8, vat);
        QString item = QStringLiteral("      ") + descs.value(1) + QStringLiteral(" (") + u.value(0).trimmed()
                       + QStringLiteral(")");
        if (u.value(0).trimmed() != u.value(1).trimmed())
            item += QStringLiteral(" (") + vb::Format(conv, QStringLiteral("#,##0.0##")) + QLatin1Char(' ')
                    + u.value(1).trimmed() + QStringLiteral(")");
        g.TextMatrix(r, 7, item);
        // The price as its field holds it, every figure (the joined text has lost some).
        g.TextMatrix(r, 9, vb::Format(vb::Variant(vb::CCur(vb::Nz(rs->Fields(QStringLiteral("RetailPriceHeld")).Value(),
                                                                 vb::Variant(vb::Currency())))),
                                      gridsGs().strCurFormat));
        g.TextMatrix(r, 10, vb::Format(discount, QStringLiteral("###0.0")));
        // The average cost is the second part of the joined prices. Val reads the leading number
        // with a point as decimal sign and makes 0 of an empty part.
        g.TextMatrix(r, 11, vb::Format(vb::Variant(vb::Val(p.value(1))), gridsGs().strCurFormat));
        if (vat.startsWith(QLatin1Char('G'))) Bold(g, r, 8);
        g.RowData(r, forms::EditableColumnsCode(9, 10));
    }
    rs->Close();
    // The average cost is shown for information and lies outside the editable columns 9 and 10, so
    // it is greyed on each row.
    for (long r = 1; r < g.Rows(); ++r) g.setCellBackColor(r, 11, kButtonFace);
    g.FixedCols(9);
    if (g.Rows() > 2) {
        g.TopRow(1);
        g.Row(2);
        g.Col(9);
    }
    g.Redraw(redraw);
}

// ----------------------------------------------------------- field map links

QStringList LoadFieldMapList()
{
    QString program;
    QStringList params, files;
    Data_Handling::LoadMapSettings(program, params, files);
    QStringList names;
    // The settings come in pairs, the path being the second of each, and a name's place in the
    // list makes the map number. An odd entry at the end still adds an empty name. Backslashes are
    // turned first, since not every platform takes them as separators and the folder would stay in
    // the name.
    for (int i = 0; i + 1 < files.size() || (i < files.size() && i % 2 == 0); i += 2)
        names << QFileInfo(files.value(i + 1).trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    return names;
}

void FillFieldMapGrid(forms::FlexGridModel& g, ColumnMap& dicCols, const QString& strEnterprise, std::int32_t lngGroup)
{
    const bool redraw = g.Redraw();
    g.Redraw(false);
    dicCols.clear();
    dicCols.insert(QStringLiteral("Blanker"), 0);
    dicCols.insert(QStringLiteral("LSIDNo"), 1);
    dicCols.insert(QStringLiteral("FieldName"), 2);
    dicCols.insert(QStringLiteral("MapNo"), 3);
    ResetGrid(g, 4);
    QString sql = QStringLiteral("SELECT LSIDNo, LSName, LSAddInfo1 FROM Livestock WHERE ");
    // In Jet's LIKE the asterisk stands for any run of characters, so this takes each type that
    // begins with F.
    if (strEnterprise == QStringLiteral("ANY") || strEnterprise.isEmpty())
        sql += QStringLiteral("LSIDType LIKE 'F*'");
    else
        sql += QStringLiteral("LSIDType = ") + ulvshared::SqlQuote(strEnterprise);
    if (lngGroup != 0) sql += QStringLiteral(" AND LSGroup = ") + QString::number(lngGroup);
    jet::RecordsetPtr rs = gridsDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long r = AppendRow(g);
        g.TextMatrix(r, 0, QStringLiteral("0"));
        g.TextMatrix(r, 1, vb::NzStr(rs->Fields(0L).Value()));
        g.TextMatrix(r, 2, vb::NzStr(rs->Fields(1L).Value()));
        g.TextMatrix(r, 3, vb::NzStr(rs->Fields(2L).Value()));
        g.RowData(r, forms::EditableColumnsCode(3, 3));
    }
    rs->Close();
    g.FixedCols(3);
    HeadCell(g, 3, 700, QStringLiteral("Map #"), forms::flexAlignLeftCenter);
    HeadCell(g, 2, 0, QStringLiteral("Field Name"), forms::flexAlignLeftCenter);
    Bold(g, 0, 2);
    Bold(g, 0, 3);
    // The name takes the width the map number leaves.
    const long left = g.ClientWidth() - 700 - 60;
    g.ColWidth(2, left > 0 ? left : 2500);
    for (long r = 1; r < g.Rows(); ++r)
        for (long c = 2; c <= 3; ++c) {
            g.Row(r);
            g.Col(c);
            g.CellAlignment(forms::flexAlignLeftCenter);
        }
    // The bold and alignment steps above have moved the cursor, so it is set here on the first
    // field's map number.
    if (g.Rows() > 1) {
        g.Row(1);
        g.Col(3);
    }
    g.Redraw(redraw);
}

long FirstRowWithUnknownMap(const forms::FlexGridModel& g, const ColumnMap& dicCols, long lngMapCount)
{
    const long col = dicCols.value(QStringLiteral("MapNo"));
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        double n = 0;
        // With 4 maps a 5 is reported, while 4, 0 or a text that does not parse passes.
        if (vb::TryParseNumber(g.TextMatrix(r, col), n) && n > lngMapCount) return r;
    }
    return -1;
}

// ------------------------------------------------------------ warnings

QString ValuationWarningText()
{
    // The text is RTF: the colour table makes red colour 1, cf1 uses it for the first words, and
    // cf0 goes back to the default colour for the rest. The outer braces close in the last line
    // and have to stay in balance.
    return QStringLiteral("{") + QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;}")
           + QStringLiteral("{\\cf1\\b WARNING - \\cf0\\b0")
           + QStringLiteral("\\b Changing these values will also affect the previous years accounts. \\b0")
           + QStringLiteral("}") + QStringLiteral("}");
}

} // namespace DataEntryStock
