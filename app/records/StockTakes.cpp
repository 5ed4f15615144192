// Stock-take rows and the stock of an item by batch and location.
#include "app/records/StockTakes.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "app/startup/InMemoryLists.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

namespace {

// g_dbDataSet is dereferenced unchecked, so the data set must be open before any function here
// runs.
jet::Database& StockTakesDb() { return *xavora::g_dbDataSet; }

// The stock-take array's positions 1 to 15.
const char* const kStockTakeFields[] = {"STKDSID",      "STKDSIDType", "STKDate",          "STKDSLoc",
                                        "STKQtySeen",   "STKValueSeen", "STKFIFOValueSeen", "STKRevalue",
                                        "STKQtyGain",   "STKValueGain", "STKAmended",       "STKYERec",
                                        "STKAssetNom",  "STKNegCC",     "STKTradNom"};

// Shared by add and amend. The caller must have called AddNew or Edit first and must call Update
// afterwards, as this only fills the row.
void WriteStockTakeFields(const jet::RecordsetPtr& rs, const vb::VariantArray& vntValues)
{
    for (int i = 0; i < 15; ++i) {
        // Position 0 of the array is not read. A short array is accepted: with 3 entries,
        // positions 1 and 2 fill STKDSID and STKDSIDType and the other 13 fields become Null, so
        // an amend clears what the array leaves out.
        const vb::Variant v = i + 1 < int(vntValues.size()) ? vntValues[std::size_t(i + 1)] : vb::Variant();
        rs->Fields(QString::fromLatin1(kStockTakeFields[i])).SetValue(v.IsEmpty() ? vb::Variant::Null() : v);
    }
    // Has to follow the loop, which may just have put Nulls in the row, and precede the caller's
    // Update.
    xavora::DAO_ADO->NoNullRecordLine(rs);
}

// The day number of 31/12/2099: the first date of a batch without movements.
std::int32_t NoBatchDate() { return static_cast<std::int32_t>(vb::DateSerial(2099, 12, 31).serial); }

} // namespace

namespace Database_Update_Orvex_Only {

// Returns true or throws, never false.
bool AddStockTakeRecord(const vb::VariantArray& vntValues)
{
    jet::RecordsetPtr rs = StockTakesDb().OpenRecordset(QStringLiteral("SELECT * FROM StockTake WHERE STKNo = -1"),
                                                        jet::dbOpenDynaset);
    rs->AddNew();
    try {
        WriteStockTakeFields(rs, vntValues);
        rs->Update();
    } catch (...) {
        // Drops the half-filled new row before the error goes on to the caller.
        rs->CancelUpdate();
        throw;
    }
    rs->Close();
    return true;
}

// Works on the caller's current row, so the recordset must be updatable and positioned. It is left
// open for the caller.
bool AmendStockTakeRecord(const jet::RecordsetPtr& rsStockTake, const vb::VariantArray& vntValues)
{
    rsStockTake->Edit();
    try {
        WriteStockTakeFields(rsStockTake, vntValues);
        rsStockTake->Update();
    } catch (...) {
        rsStockTake->CancelUpdate();
        throw;
    }
    return true;
}

} // namespace Database_Update_Orvex_Only

namespace Data_Handling {

// Builds one SELECT per source of movements, each giving signed quantities per item, location and
// batch. A 0 argument means no limit.
QString GetStockByBatchSQL(std::int32_t lngDSIDNo, std::int32_t lngLocation)
{
    // Each limit starts with AND, so every part needs a condition before it; the Invoice part
    // passes True for that reason.
    QString limits;
    if (lngDSIDNo != 0) limits += QStringLiteral(" AND Deadstock.DSIDNo = ") + QString::number(lngDSIDNo);
    if (lngLocation != 0) limits += QStringLiteral(" AND StockLocGroup.SLGNo = ") + QString::number(lngLocation);
    // All texts go into the SQL as they are. The where text is added after arg() has run, and the
    // GROUP BY text numbers its own places: %2 is the batch there but the date above.
    auto part = [&](const QString& table, const QString& loc, const QString& date, const QString& batch,
                    const QString& qty, const QString& item, const QString& where) {
        return QStringLiteral("SELECT Deadstock.DSIDNo AS IDNo, StockLocGroup.SLGNo, First(StockLocGroup.SLGDesc) AS "
                              "SLGDesc, Min(%1.%2) AS xDate, %1.%3 AS BatchNo, Sum(%4) AS Qty "
                              "FROM (%1 INNER JOIN Deadstock ON %1.%5 = Deadstock.DSIDNo) "
                              "INNER JOIN StockLocGroup ON %1.%6 = StockLocGroup.SLGNo AND StockLocGroup.SLGType = "
                              "Deadstock.DSIDType WHERE ")
                   .arg(table, date, batch, qty, item, loc) +
               where + limits +
               QStringLiteral(" GROUP BY Deadstock.DSIDNo, StockLocGroup.SLGNo, %1.%2").arg(table, batch);
    };
    // Stock in is positive and stock out negative. Invoice types P and R add, other types
    // subtract. Usage of 2 a day for 5 days gives -10, or +10 with subtype '-'.
    QString sql =
        part(QStringLiteral("Invoice"), QStringLiteral("InvLoc"), QStringLiteral("InvDate"), QStringLiteral("InvBatchNo"),
             QStringLiteral("IIf(Invoice.InvType IN ('P', 'R'), Invoice.InvQty, -Invoice.InvQty)"),
             QStringLiteral("InvStkID"), QStringLiteral("True")) +
        QStringLiteral(" UNION ALL ") +
        part(QStringLiteral("Usage"), QStringLiteral("UseDSLoc"), QStringLiteral("UseDate"), QStringLiteral("UseBatchNo"),
             QStringLiteral("IIf(Usage.UseSubType = '-', 1, -1) * Usage.UseQtyPerDay * Usage.UseDays"),
             QStringLiteral("UseDSID"),
             QStringLiteral("Usage.UseType = 'U' AND (Left(Usage.UseLSIDType, 1) <> 'F' OR Usage.UseStatus >= 2)"));
    // Orders is a temporary table that may not exist, and naming a missing table would make the
    // whole query fail.
    if (Shared_Functions::TempTableExists(QStringLiteral("Orders")))
        sql += QStringLiteral(" UNION ALL ") +
               part(QStringLiteral("Orders"), QStringLiteral("OrdLoc"), QStringLiteral("OrdActionDate"),
                    QStringLiteral("OrdBatchNo"), QStringLiteral("-Orders.OrdQty"), QStringLiteral("OrdDSID"),
                    QStringLiteral("Orders.OrdStkControl = True"));
    // Columns 1, 2 and 5 are IDNo, SLGNo and BatchNo. LoadStockBatchesRS relies on this order to
    // find the rows of a batch next to each other.
    return sql + QStringLiteral(" ORDER BY 1, 2, 5");
}

// Adds up the sorted rows batch by batch and returns a list with at least one row, placed on the
// first.
std::shared_ptr<jet::ado::Recordset> LoadStockBatchesRS(std::int32_t lngDSIDNo, std::int32_t lngLocation,
                                                        bool blnExcludeNoBatch)
{
    jet::RecordsetPtr rs = StockTakesDb().OpenRecordset(GetStockByBatchSQL(lngDSIDNo, lngLocation), jet::dbOpenSnapshot);
    auto list = VarSet::NewInMemoryList({{"BatchNo", jet::ado::adVarChar, 15},
                                         {"LocID", jet::ado::adInteger, 0},
                                         {"LocDesc", jet::ado::adVarChar, 25},
                                         {"StockQty", jet::ado::adSingle, 0},
                                         {"FirstDate", jet::ado::adInteger, 0}});
    std::int32_t loc = 0;
    QString locDesc;
    bool open = false;
    QString batch;
    double qty = 0;
    std::int32_t first = NoBatchDate();
    auto closeBatch = [&] {
        if (!open) return;
        // Only batches with stock left are listed: 10 bought, 4 used and 1 ordered gives 5, while
        // 10 bought and 10 used gives no row.
        if (qty > 0 && !(blnExcludeNoBatch && batch.trimmed().isEmpty()))
            VarSet::AddListRow(*list, {vb::Variant(batch.left(15)), vb::Variant(loc), vb::Variant(locDesc.left(25)),
                                       vb::Variant(static_cast<float>(qty)), vb::Variant(first)});
        open = false;
    };
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString rowBatch = vb::NzStr(rs->Fields(QStringLiteral("BatchNo")).Value());
        const std::int32_t rowLoc = vb::NzLng(rs->Fields(QStringLiteral("SLGNo")).Value());
        // Must come before loc and locDesc take the new row's values, since closeBatch writes
        // those of the batch just ended.
        if (open && (rowBatch != batch || rowLoc != loc)) closeBatch();
        if (!open) {
            open = true;
            batch = rowBatch;
            qty = 0;
            first = NoBatchDate();
        }
        loc = rowLoc;
        locDesc = vb::NzStr(rs->Fields(QStringLiteral("SLGDesc")).Value());
        qty += vb::NzDbl(rs->Fields(QStringLiteral("Qty")).Value());
        const vb::Variant d = rs->Fields(QStringLiteral("xDate")).Value();
        // A batch without any date keeps 31/12/2099 and so sorts after those with earlier dates.
        if (!d.IsNull() && !d.IsEmpty()) {
            const auto day = static_cast<std::int32_t>(vb::CDate(d).serial);
            if (day < first) first = day;
        }
    }
    // The loop closes a batch only when the next one starts, so the last is still open here.
    closeBatch();
    rs->Close();
    if (list->RecordCount() > 0) {
        list->setSort(QStringLiteral("FirstDate, BatchNo"));
    } else {
        // This placeholder has quantity 1 and the location of the last row read, or 0 and an empty
        // text if there was none. Callers can't tell it from stock by its quantity.
        VarSet::AddListRow(*list, {vb::Variant(QStringLiteral("None Found")), vb::Variant(loc),
                                   vb::Variant(locDesc.left(25)), vb::Variant(1.0f), vb::Variant(NoBatchDate())});
    }
    VarSet::ToFirstRow(*list);
    return list;
}

} // namespace Data_Handling
