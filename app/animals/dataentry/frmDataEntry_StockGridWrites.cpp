// The commits of the data-entry form's stock take, stock valuation, retail
// price and field map modes (see frmDataEntry_StockGrids.h).
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "app/records/Stock_Valuation.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <charconv>
#include <vector>

namespace DataEntryStock {

namespace {

// The commits below and RunStockCommit's transaction go through this one database, so a rollback
// there also takes back the edits made through recordsets opened here.
jet::Database& db() { return *xavora::g_dbDataSet; }
Declarations& gs() { return *xavora::g; }

// Blank text is ruled out before the numeric test. The row loops use this on the item number cell
// to pass over rows that carry no item.
bool IsNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

double Number(const QString& text)
{
    // Starts at 0, so a blank quantity cell counts as none in the valuation.
    double n = 0;
    vb::TryParseNumber(text, n);
    return n;
}

// With loc left at 0 the rows of every location come back. They are ordered by location, so the
// first row is the lowest one, which the valuation relies on when it adds a surplus. A dynaset is
// asked for because callers edit and delete through it.
jet::RecordsetPtr LocationRows(std::int32_t item, vb::Date date, long loc = 0)
{
    // Jet reads a date between # marks month first, so the date must not be put in with the local
    // format.
    QString sql = QStringLiteral("SELECT * FROM StockTake WHERE STKDate = #") + xavora::pf->DateToUSstr(date)
                  + QStringLiteral("# AND STKDSID = ") + QString::number(item);
    if (loc > 0) sql += QStringLiteral(" AND STKDSLoc = ") + QString::number(loc);
    return db().OpenRecordset(sql + QStringLiteral(" ORDER BY STKDSLoc"), jet::dbOpenDynaset);
}

// Call this once the item's StockTake rows for the date are written, as both the stock take and
// the valuation do.
void Revalue(std::int32_t item, vb::Date date)
{
    bool done = false;
    Stock_Valuation::SV_UpdateStockVal(done, item, QStringLiteral("STOCKVALUATION"), xavora::pf->YearDateOrdinal(date));
}

// A new StockTake row of the item at the location, with the nominals of the
// item and its stock type.
void AddCount(std::int32_t item, const QString& type, vb::Date date, long loc, float qty)
{
    jet::RecordsetPtr ds = DeadStockTest::OpenDSItemRS(item);
    // Without the item's own record there are no nominals to copy. The raise leaves the whole
    // commit, so rows already written for other items are undone with it.
    if (ds->EOF_()) {
        ds->Close();
        vb::Raise(60451, QStringLiteral("Stock Take"), QStringLiteral("Cannot Locate Deadstock Record"));
    }
    // AddStockTakeRecord takes its values by position: slots 1 to 15 are filled here and slot 0
    // stays unset. The quantity in slot 5 must already be in base units, and the money slots start
    // at zero for the valuation to fill.
    vb::VariantArray v(16);
    v[1] = item;
    v[2] = type;
    v[3] = date;
    v[4] = std::int32_t(loc);
    v[5] = qty;
    v[6] = vb::Currency();
    v[7] = vb::Currency();
    v[8] = vb::Currency();
    v[9] = 0.0f;
    v[10] = vb::Currency();
    v[11] = std::int16_t(0);
    v[12] = false;
    v[13] = vb::NzStr(ds->Fields(QStringLiteral("STAssetNom")).Value());
    v[14] = vb::NzStr(ds->Fields(QStringLiteral("STCC")).Value());
    v[15] = vb::NzStr(ds->Fields(QStringLiteral("DSTradNom")).Value());
    ds->Close();
    Database_Update_Orvex_Only::AddStockTakeRecord(v);
}

} // namespace

// ------------------------------------------------------------------- money

vb::Currency MoneyOfCell(const QString& strText)
{
    // Text that does not fit a Currency gives zero instead of an error, so a caller cannot tell it
    // from a typed zero.
    const ulvshared::FieldNumber n = ulvshared::ReadFieldNumber(jet::JetType::Currency, strText, QString());
    return n.fits ? n.money : vb::Currency();
}

// Rounds an amount to the decimals the pattern shows, halves away from zero. The raw figure counts
// ten-thousandths: with the pattern 0.00 the step is 100, so 12.345 (raw 123450) becomes 123500,
// which is 12.35, and -12.345 becomes -12.35.
vb::Currency MoneyShown(vb::Currency curAmount, const QString& strPattern)
{
    int places = 0;
    const qsizetype point = strPattern.indexOf(QLatin1Char('.'));
    // Counting stops at the first character that is neither 0 nor #, so a second section after a
    // semicolon adds nothing. A pattern without a point gives no places and rounds to whole units.
    for (qsizetype i = point + 1; point >= 0 && i < strPattern.size() &&
                                  (strPattern.at(i) == QLatin1Char('0') || strPattern.at(i) == QLatin1Char('#'));
         ++i)
        ++places;
    // A Currency holds four decimals, so there is nothing left to round.
    if (places >= 4) return curAmount;
    __int128 step = 1;
    for (int i = places; i < 4; ++i) step *= 10;
    // The 128-bit type leaves room to negate the lowest 64-bit value and to add half a step near
    // the top of the range.
    __int128 a = curAmount.raw;
    const bool negative = a < 0;
    if (negative) a = -a;
    __int128 r = (a + step / 2) / step * step;
    if (negative) r = -r;
    // Rounding up can push an amount at the edge past 64 bits; that raises error 6, Overflow,
    // instead of wrapping round.
    if (r > __int128(INT64_MAX) || r < __int128(INT64_MIN)) vb::Raise(6, QStringLiteral("MoneyShown"));
    return vb::Currency::FromRaw(std::int64_t(r));
}

// ---------------------------------------------------------------- stock take

ulvshared::FieldNumber StockTakeBaseUnits(double dblCount, double dblConv, const QString& strName)
{
    // The factor is a Single (0.1 is kept as 0.100000001): it is taken as
    // the shortest decimal that Single stands for, the figure it was given
    // as, so that its dust is no part of the count.
    char figures[32];
    const auto written = std::to_chars(figures, figures + sizeof figures, float(dblConv));
    // The short decimal is used only when the factor is exactly a Single. A factor with finer
    // digits than a Single can hold fails the comparison and is used unchanged.
    const double factor = written.ec == std::errc() && float(dblConv) == dblConv
                              ? QString::fromLatin1(figures, int(written.ptr - figures)).toDouble()
                              : dblConv;
    // The product to fifteen figures: no more than the count and the factor
    // make between them, without the double's own dust.
    return ulvshared::ReadFieldNumber(jet::JetType::Single, QString::number(dblCount * factor, 'g', 15),
                                      strName + QStringLiteral(" in base units"));
}

// Stores each filled location cell as the count for that item, date and location. A blank cell
// leaves a stored count alone, while a typed 0 is stored as a count of nothing. A cell that cannot
// be stored raises, so the caller must hold the transaction that undoes the earlier rows.
void CommitStockTake(const forms::FlexGridModel& g, vb::Date dtmDate)
{
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!IsNumber(g.TextMatrix(r, 0))) continue;
        // The row's data holds its range of editable columns, and the last of them marks the last
        // location of that item's type.
        const forms::EditableColumns range = forms::EditableColumnsOf(g.RowData(r));
        if (!range.Bounded()) continue;   // a type without locations
        const long lastCol = range.last;
        const std::int32_t item = g.TextMatrix(r, 0).trimmed().toInt();
        const QString type = g.TextMatrix(r, 1);
        bool counted = false;
        for (long col = 7; col <= lastCol && col < g.Cols(); ++col) {
            const QString cell = g.TextMatrix(r, col).trimmed();
            if (cell.isEmpty()) continue;
            if (!IsNumber(cell))
                vb::Raise(94936, QStringLiteral("Stock Take"),
                          QStringLiteral("The quantity \"") + cell + QStringLiteral("\" of ") + g.TextMatrix(r, 4)
                              + QStringLiteral(" is not a number."));
            const double conv = vb::NzDbl(xavora::pf->GetDSField(item, QStringLiteral("DSUoMConv")));
            // A zero factor would turn any count into 0 base units, so it is refused before the
            // product is made.
            if (conv == 0)
                vb::Raise(94936, QStringLiteral("Stock Take"),
                          QStringLiteral("The item ") + g.TextMatrix(r, 4)
                              + QStringLiteral(" has no conversion factor: its count cannot be stored."));
            // Location columns start at 7, so column 7 is location 1 and column 9 is location 3.
            const long loc = col - 6;
            const ulvshared::FieldNumber base = StockTakeBaseUnits(Number(cell), conv, g.TextMatrix(r, 4).trimmed());
            if (!base.fits) vb::Raise(94936, QStringLiteral("Stock Take"), base.refusal);
            const float qty = float(base.value);
            jet::RecordsetPtr rs = LocationRows(item, dtmDate, loc);
            if (rs->EOF_()) {
                rs->Close();
                AddCount(item, type, dtmDate, loc, qty);
            } else {
                // The row of that date and location is counted again.
                rs->Edit();
                // Only the quantity changes here; the row's nominals and values stay until the
                // item is revalued.
                rs->Fields(QStringLiteral("STKQtySeen")).SetValue(vb::Variant(qty));
                rs->Update();
                // Further rows of the same date and location are removed. Left in place, they
                // would be added to the new count when the valuation sums the item's rows.
                for (rs->MoveNext(); !rs->EOF_(); rs->MoveNext()) rs->Delete();
                rs->Close();
            }
            counted = true;
        }
        // Runs after the last location, so the item is revalued once on its full set of counts,
        // and not at all when its cells were blank.
        if (counted) Revalue(item, dtmDate);
    }
}

// ----------------------------------------------------------- stock valuation

void CommitStockValuation(const forms::FlexGridModel& g, const ColumnMap& c, vb::Date dtmDate, bool blnSpecialValuation)
{
    // Works on each item in two passes: a special valuation first brings the stored quantities
    // into line with the grid, then the typed value is spread over those rows. The second pass
    // reads the rows afresh, so it sees what the first one wrote.
    const long colId = c.value(QStringLiteral("DSIDNo")), colType = c.value(QStringLiteral("DSIDType")),
               colQty = c.value(QStringLiteral("Qty")), colValue = c.value(QStringLiteral("Value")),
               colConv = c.value(QStringLiteral("UoMConv")), colDesc = c.value(QStringLiteral("DSDesc"));
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!IsNumber(g.TextMatrix(r, colId))) continue;
        const std::int32_t item = g.TextMatrix(r, colId).trimmed().toInt();
        const QString type = g.TextMatrix(r, colType);
        const double qtyCell = Number(g.TextMatrix(r, colQty));
        if (blnSpecialValuation) {
            const float conv = float(vb::NzDbl(xavora::pf->GetDSField(item, QStringLiteral("DSUoMConv"))));
            jet::RecordsetPtr rs = LocationRows(item, dtmDate);
            if (!rs->EOF_() && qtyCell != 0) {
                float seen = 0;
                for (; !rs->EOF_(); rs->MoveNext()) seen += float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()));
                // The target is the grid quantity in base units, rounded as the quantity format
                // shows it and held as a Single like the stored counts it is compared with.
                const float target = float(vb::CSng(vb::Variant(vb::Format(vb::Variant(qtyCell * conv), gs().strQtyFormat))));
                if (seen != target) {
                    float diff = target - seen;
                    // Summing left the recordset at its end, so it must go back before any row is
                    // edited.
                    rs->MoveFirst();
                    // A surplus goes wholly to the lowest location.
                    if (diff > 0) {
                        rs->Edit();
                        rs->Fields(QStringLiteral("STKQtySeen")).SetValue(
                            vb::Variant(float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value())) + diff));
                        rs->Update();
                    } else {
                        // A shortfall is taken from the locations in order, none going below zero.
                        // With counts 2 and 8 and a target of 7, diff is -3: the first row drops
                        // to 0 and leaves -1, the second becomes 7 and ends the loop.
                        for (; diff < 0 && !rs->EOF_(); rs->MoveNext()) {
                            const float q = float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()));
                            rs->Edit();
                            if (q + diff >= 0) {
                                rs->Fields(QStringLiteral("STKQtySeen")).SetValue(vb::Variant(q + diff));
                                diff = 0;
                            } else {
                                diff += q;
                                rs->Fields(QStringLiteral("STKQtySeen")).SetValue(vb::Variant(0.0f));
                            }
                            rs->Update();
                        }
                    }
                }
                rs->Close();
            } else if (!rs->EOF_()) {
                // A zero quantity keeps the location rows and empties them; the item then goes on
                // to the value step, where only a zero value is accepted.
                for (; !rs->EOF_(); rs->MoveNext()) {
                    rs->Edit();
                    rs->Fields(QStringLiteral("STKQtySeen")).SetValue(vb::Variant(0.0f));
                    rs->Fields(QStringLiteral("STKRevalue")).SetValue(vb::Variant(vb::Currency()));
                    rs->Update();
                }
                rs->Close();
            } else {
                rs->Close();
                // With no rows and no quantity there is nothing to value; otherwise the whole
                // quantity is put at location 1.
                if (qtyCell <= 0) continue;
                AddCount(item, type, dtmDate, 1, float(qtyCell * conv));
            }
        } else if (!(qtyCell > 0)) {
            continue;
        }

        // Values: the typed total, exactly as the cell shows it, spread over
        // the locations by their share of the quantity; the last location
        // valued takes what rounding leaves, so the shares add up to it.
        const vb::Currency value = MoneyOfCell(g.TextMatrix(r, colValue));
        const double conv = Number(g.TextMatrix(r, colConv));
        // Checked before any value is written for the item. A zero value passes, as it needs no
        // unit value.
        if (value != vb::Currency() && (qtyCell == 0 || conv == 0))
            vb::Raise(94937, QStringLiteral("Stock Valuation"),
                      QStringLiteral("The item ") + g.TextMatrix(r, colDesc)
                          + QStringLiteral(" has a value but no quantity: its unit value cannot be worked out."));
        vb::Currency total;
        float qtySum = 0;
        jet::RecordsetPtr rs = LocationRows(item, dtmDate);
        double qtyAll = 0;
        for (; !rs->EOF_(); rs->MoveNext())
            qtyAll += double(float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value())));
        // Moving to the first row of an empty recordset is an error, so BOF is tested first.
        if (!rs->BOF_()) rs->MoveFirst();
        vb::Variant lastValued;
        // The first row is the fallback: if every share rounds to zero, the typed total still has
        // a row to go to.
        if (!rs->EOF_()) lastValued = rs->Bookmark();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const float q = float(vb::NzDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()));
            // Example with two decimals: 100.00 over three equal locations gives 33.33 each, 99.99
            // in all, and the correction after the loop makes the last one 33.34.
            const vb::Currency seen =
                qtyAll > 0 ? MoneyShown(value * (double(q) / qtyAll), gs().strCurFormat) : vb::Currency();
            rs->Edit();
            rs->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(seen));
            rs->Fields(QStringLiteral("STKRevalue")).SetValue(vb::Variant(vb::Currency()));
            rs->Fields(QStringLiteral("STKYERec")).SetValue(vb::Variant(true));
            rs->Update();
            total += seen;
            qtySum += q;
            // Only a row with a share moves the bookmark, so an empty location at the end does not
            // receive the remainder.
            if (seen != vb::Currency()) lastValued = rs->Bookmark();
        }
        if (total != value && !lastValued.IsEmpty()) {
            // The loop has run past the last row, so the bookmark is what brings the recordset
            // back to the one to correct.
            rs->SetBookmark(lastValued);
            const vb::Currency seen = vb::CCur(rs->Fields(QStringLiteral("STKValueSeen")).Value());
            rs->Edit();
            rs->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(value - total + seen));
            rs->Update();
        }
        if (type == QStringLiteral("ZR") && qtySum != 0) {
            // For this type every location carries the same figure per base unit: 60.00 over 40
            // units gives 1.50 in each row.
            const vb::Currency fifo = MoneyShown(total * (1.0 / double(qtySum)), gs().strCurFormat);
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields(QStringLiteral("STKFIFOValueSeen")).SetValue(vb::Variant(fifo));
                rs->Update();
            }
        }
        rs->Close();
        Revalue(item, dtmDate);
    }
}

// ------------------------------------------------------------- retail prices

void CommitRetailPrices(const forms::FlexGridModel& g, const ColumnMap& c)
{
    // Compares each row's price and discount with the item's stored fields and writes the item
    // only when one differs. The test is on text, so a figure shown in another form counts as
    // changed.
    const long colId = c.value(QStringLiteral("DSIDNo")), colPrice = c.value(QStringLiteral("RetailPrice")),
               colDiscount = c.value(QStringLiteral("Discount"));
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!IsNumber(g.TextMatrix(r, colId))) continue;
        const std::int32_t item = g.TextMatrix(r, colId).trimmed().toInt();
        vb::VariantArray fields;
        // A row whose item cannot be loaded is passed over, and the other rows are still saved.
        if (!DeadStockTest::LoadDSIDtoArray(item, fields)) continue;
        bool changed = false;
        const QString price = g.TextMatrix(r, colPrice).trimmed();
        const QString discount = g.TextMatrix(r, colDiscount).trimmed();
        if (price != vb::NzStr(fields[30])) {
            fields[30] = MoneyOfCell(price);   // exactly as shown
            changed = true;
        }
        if (discount != vb::NzStr(fields[31])) {
            // A blank discount is stored as 0, since an empty string does not convert to a Single.
            fields[31] = vb::CSng(vb::Variant(discount.isEmpty() ? QStringLiteral("0") : discount));
            changed = true;
        }
        // Both changes go out in one write of the whole field array, so the fields not touched
        // here keep the values just loaded.
        if (changed) DataBase_Update_Functions::AmendDSItem(fields, item);
    }
}

// ----------------------------------------------------------- field map links

bool SaveFieldMapNo(std::int32_t lngMapNo, std::int32_t lngLSIDNo)
{
    // A database error becomes false so that the caller decides what it means; CommitFieldMap
    // turns it into a raise.
    try {
        db().Execute(QStringLiteral("UPDATE LiveStock SET LSAddInfo1 = ") + QString::number(lngMapNo)
                     + QStringLiteral(" WHERE LSIDNo = ") + QString::number(lngLSIDNo));
    } catch (const vb::Error&) {
        return false;
    }
    return true;
}

void CommitFieldMap(const forms::FlexGridModel& g, const ColumnMap& c)
{
    const long colField = c.value(QStringLiteral("LSIDNo")), colMap = c.value(QStringLiteral("MapNo"));
    // Raising, and not returning, is what makes the surrounding transaction drop the links already
    // written.
    auto fail = [] {
        vb::Raise(94935, QStringLiteral("frmDataEntry"), QStringLiteral("frmDataEntry - Error unable to save map links"));
    };
    for (long r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString map = g.TextMatrix(r, colMap).trimmed();
        const QString field = g.TextMatrix(r, colField).trimmed();
        if (map.isEmpty()) continue;   // a field not linked to any map
        bool okMap = false, okField = false;
        const qlonglong mapNo = map.toLongLong(&okMap);
        const qlonglong fieldNo = field.toLongLong(&okField);
        // The cell takes only a map number; any other text came in with the
        // field as it was stored, and the field keeps it.
        if (!okMap || mapNo < INT32_MIN || mapNo > INT32_MAX) continue;
        // The field number is tested only once the row has a usable map number, so a row with no
        // link to save cannot fail the commit.
        if (!okField || fieldNo < INT32_MIN || fieldNo > INT32_MAX) fail();
        if (!SaveFieldMapNo(std::int32_t(mapNo), std::int32_t(fieldNo))) fail();
    }
}

// ---------------------------------------------------------- lock and transaction

bool RunStockCommit(const QString& strProcess, const std::function<void()>& body)
{
    // False means only that the lock was not obtained and body never ran. A failure inside body
    // reaches the caller as the exception it threw.
    if (!xavora::pf->LockControl(strProcess, QString())) return false;
    jet::Database& d = db();
    d.BeginTrans();
    try {
        body();
        // The commit sits inside the try, so if it fails the changes are rolled back and the lock
        // is released as well.
        d.CommitTrans();
    } catch (...) {
        // An error from the rollback is swallowed so that the lock is still released and the
        // caller gets the first error, not this one.
        try { d.Rollback(); } catch (...) {}
        xavora::pf->UnlockControl();
        throw;
    }
    // The lock is given up only after the commit, so the next holder finds the finished data.
    xavora::pf->UnlockControl();
    return true;
}

} // namespace DataEntryStock
