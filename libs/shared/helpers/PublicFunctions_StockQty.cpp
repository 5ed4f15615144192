// Stock quantities rebuilt from the opening count at the last year end, the
// flows since (invoice lines, usage, order lines) and later stock takes;
// the year-end stock take checks; usage rows read field by field or into the
// usage array.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QStringList>

using ulvshared::SqlDateTime;
using ulvshared::SqlQuote;

namespace {

const QString kFlowTable = QStringLiteral("TEMP_STOCK_QTY");

// A stored location: empty, null or 0 mean location 1.
QString locExpr(const QString& field)
{
    const QString v = QStringLiteral("Val('0' & Nz(") + field + QStringLiteral(", ''))");
    return QStringLiteral("CInt(IIf(") + v + QStringLiteral(" = 0, 1, ") + v + QStringLiteral("))");
}

} // namespace

vb::Variant PublicFunctions::SH_UpdateStockQtyFlowTable(const QString& strDateToIn, const QString& strDSTypeIn,
                                                        std::int32_t lngDSIDNoIn, bool blnExcludeStockTakeOnDate)
{
    jet::Database& database = db();
    const jet::DatabasePtr databasePtr = database.shared_from_this();
    DAO_ADO_Functions dao;   // holds no state: the database is passed to each probe
    const bool cutOff = !strDateToIn.isEmpty();

    // The opening year end: the last one before the accounting year of the date.
    const vb::Date dateTo = cutOff ? vb::CDate(vb::Variant(strDateToIn)) : vb::Date();
    const std::int32_t ordinal = cutOff ? std::min<std::int32_t>(YearDateOrdinal(dateTo), 0) : 0;
    vb::Date thisYE, lastYE, previousYE;
    GetYEDates(ordinal, thisYE, lastYE, previousYE);
    const QString opening = SqlDateTime(lastYE);
    const QString cutOffDay = cutOff ? SqlDateTime(dateTo) : QString();
    const QString dayAfter = cutOff ? SqlDateTime(dateTo + 1.0) : QString();

    // The items: stocked, of the selection, and the one item when asked.
    QStringList items{QStringLiteral("Deadstock.DSStkFlag")};
    if (strDSTypeIn == QStringLiteral("FM")) {
        items << QStringLiteral("Deadstock.DSLTypeUse LIKE '*F*'");
    } else if (strDSTypeIn == QStringLiteral("AM")) {
        QString kinds = g->g_cnstValidAniLSTypes.ToString();
        kinds.remove(QLatin1Char(','));
        items << QStringLiteral("Deadstock.DSLTypeUse LIKE ") + SqlQuote(QStringLiteral("*[") + kinds + QStringLiteral("]*"));
    } else if (!strDSTypeIn.isEmpty()) {
        items << QStringLiteral("StrComp(Deadstock.DSIDType, ") + SqlQuote(strDSTypeIn) + QStringLiteral(", 0) = 0");
    }
    if (lngDSIDNoIn != 0) items << QStringLiteral("Deadstock.DSIDNo = ") + QString::number(lngDSIDNoIn);
    const QString itemWhere = items.join(QStringLiteral(" AND "));

    auto total = [this](const QString& quantity) {
        return QStringLiteral("Format(Sum(") + quantity + QStringLiteral("), ") + SqlQuote(g->strQtyFormat)
               + QStringLiteral(") AS Tot");
    };
    const QString withGroup = QStringLiteral("(Deadstock LEFT JOIN StockLocGroup ON StockLocGroup.SLGNo = Deadstock.DSGroup)");

    // 1. Invoice lines: purchases and goods received add, quotations and
    // orders do not move stock, everything else takes away.
    QString invoiceOn = QStringLiteral("Invoice.InvStkID = Deadstock.DSIDNo AND Invoice.InvType NOT IN ('Q', 'O', 'C') "
                                       "AND Invoice.InvOFDate > ") + opening;
    if (cutOff) invoiceOn += QStringLiteral(" AND Invoice.InvOFDate < ") + dayAfter;
    auto invoices = [&](const QString& into) {
        return QStringLiteral("SELECT Deadstock.DSIDNo AS TSQDSIDNo, StockLocGroup.SLGDesc AS TSQSLGDesc, ")
        + locExpr(QStringLiteral("Invoice.InvLoc")) + QStringLiteral(" AS Loc, ")
        + total(QStringLiteral("Nz(Invoice.InvQty, 0) * IIf(Invoice.InvType IN ('P', 'R'), 1, -1)"))
        + into + QStringLiteral(" FROM ") + withGroup + QStringLiteral(" LEFT JOIN Invoice ON ") + invoiceOn
        + QStringLiteral(" WHERE ") + itemWhere
        + QStringLiteral(" GROUP BY Deadstock.DSIDNo, StockLocGroup.SLGDesc, Invoice.InvLoc");
    };

    // 2. Usage records at each location of the item's type.
    QString usageOn = QStringLiteral("Usage.UseDSID = Deadstock.DSIDNo AND IIf(Nz(Usage.UseDSLoc, 0) = 0, 1, Usage.UseDSLoc) = SQ1.SLGNo "
                                     "AND Usage.UseType = 'U' AND Int(Usage.UseDate) > Int(") + opening + QStringLiteral(")");
    if (cutOff) usageOn += QStringLiteral(" AND Int(Usage.UseDate) < Int(") + dayAfter + QStringLiteral(")");
    // Field usages count only once actual or actualised.
    if (dao.DBFieldExists(QStringLiteral("UseStatus"), QStringLiteral("Usage"), databasePtr))
        usageOn += QStringLiteral(" AND (Nz(Usage.UseLSIDType, '') NOT LIKE 'F*' OR Usage.UseStatus >= 2)");
    const QString usage =
        QStringLiteral("INSERT INTO TEMP_STOCK_QTY (TSQDSIDNo, Loc, Tot) SELECT Deadstock.DSIDNo AS TSQDSIDNo, SQ1.SLGNo AS Loc, ")
        + total(QStringLiteral("Nz(Usage.UseQtyPerDay, 0) * Nz(Usage.UseDays, 0) * IIf(Usage.UseSubType = '-', 1, -1)"))
        + QStringLiteral(" FROM (Deadstock INNER JOIN (SELECT SLGType, SLGNo FROM StockLocGroup WHERE SLGNo < 80) AS SQ1 "
                         "ON SQ1.SLGType = Deadstock.DSIDType) LEFT JOIN Usage ON ")
        + usageOn + QStringLiteral(" WHERE ") + itemWhere + QStringLiteral(" AND SQ1.SLGNo < 80")
        + QStringLiteral(" GROUP BY Deadstock.DSIDNo, SQ1.SLGNo, Usage.UseDSLoc");

    // 3. Order lines that control stock take it away.
    QString orders;
    if (dao.DBTempTableExists(databasePtr, QStringLiteral("Orders"))) {
        QString ordersOn = QStringLiteral("Orders.OrdDSID = Deadstock.DSIDNo AND Orders.OrdActionDate > ") + opening;
        if (cutOff) ordersOn += QStringLiteral(" AND Orders.OrdActionDate < ") + dayAfter;
        orders = QStringLiteral("INSERT INTO TEMP_STOCK_QTY (TSQDSIDNo, TSQSLGDesc, Loc, Tot) "
                                "SELECT Deadstock.DSIDNo AS TSQDSIDNo, StockLocGroup.SLGDesc AS TSQSLGDesc, ")
                 + locExpr(QStringLiteral("Orders.OrdLoc")) + QStringLiteral(" AS Loc, ")
                 + total(QStringLiteral("-Nz(Orders.OrdQty, 0)")) + QStringLiteral(" FROM ") + withGroup
                 + QStringLiteral(" LEFT JOIN Orders ON ") + ordersOn + QStringLiteral(" WHERE ") + itemWhere
                 + QStringLiteral(" AND Orders.OrdStkControl = True")
                 + QStringLiteral(" GROUP BY Deadstock.DSIDNo, StockLocGroup.SLGDesc, Orders.OrdLoc");
    }

    // 4. The opening count, and 5. the gains and losses of later stock takes.
    auto takes = [&](const QString& on, const QString& quantity) {
        return QStringLiteral("INSERT INTO TEMP_STOCK_QTY (TSQDSIDNo, TSQSLGDesc, Loc, Tot) "
                              "SELECT Deadstock.DSIDNo AS TSQDSIDNo, StockLocGroup.SLGDesc AS TSQSLGDesc, ")
               + locExpr(QStringLiteral("StockTake.STKDSLoc")) + QStringLiteral(" AS Loc, ")
               + total(QStringLiteral("Nz(") + quantity + QStringLiteral(", 0)")) + QStringLiteral(" FROM ") + withGroup
               + QStringLiteral(" LEFT JOIN StockTake ON StockTake.STKDSID = Deadstock.DSIDNo AND ") + on
               + QStringLiteral(" WHERE ") + itemWhere
               + QStringLiteral(" GROUP BY Deadstock.DSIDNo, StockLocGroup.SLGDesc, StockTake.STKDSLoc");
    };
    const QString openingCount = takes(QStringLiteral("StockTake.STKDate = ") + opening, QStringLiteral("StockTake.STKQtySeen"));
    QString laterOn = QStringLiteral("StockTake.STKDate > ") + opening;
    if (cutOff)
        laterOn += (blnExcludeStockTakeOnDate ? QStringLiteral(" AND StockTake.STKDate < ")
                                              : QStringLiteral(" AND StockTake.STKDate <= ")) + cutOffDay;
    const QString laterTakes = takes(laterOn, QStringLiteral("StockTake.STKQtyGain"));

    // The first statement makes the table when it is missing; a rebuild runs
    // as one transaction so that readers never see it half refilled.
    const bool exists = dao.DBTempTableExists(databasePtr, kFlowTable);
    const QString first = exists ? QStringLiteral("INSERT INTO TEMP_STOCK_QTY (TSQDSIDNo, TSQSLGDesc, Loc, Tot) ")
                                       + invoices(QString())
                                 : invoices(QStringLiteral(" INTO TEMP_STOCK_QTY"));
    database.BeginTrans();
    try {
        if (exists) database.Execute(QStringLiteral("DELETE FROM TEMP_STOCK_QTY"), jet::dbFailOnError);
        database.Execute(first, jet::dbFailOnError);
        database.TableDefs().Refresh();
        database.Execute(usage, jet::dbFailOnError);
        if (!orders.isEmpty()) database.Execute(orders, jet::dbFailOnError);
        database.Execute(openingCount, jet::dbFailOnError);
        database.Execute(laterTakes, jet::dbFailOnError);
        database.CommitTrans();
    } catch (...) {
        database.Rollback();
        throw;
    }
    return vb::Variant();
}

float PublicFunctions::GetStockOfDeadStockItem(std::int32_t lngDSIDNoIn, StockPerLocation* vntStockPerLoc,
                                               const QString& strDateToIn, const QString& strDSTypeIn,
                                               vb::Dictionary* vntDicStockPerItem, bool blnExcludeStockTakeOnDate)
{
    SH_UpdateStockQtyFlowTable(strDateToIn, strDSTypeIn, lngDSIDNoIn, blnExcludeStockTakeOnDate);

    if (vntStockPerLoc) {
        *vntStockPerLoc = StockPerLocation();
        if (strDSTypeIn.isEmpty()) {
            vntStockPerLoc->dimensions = 1;
            vntStockPerLoc->byLoc.assign(size_t(MaxDSItemLocations(lngDSIDNoIn, QString())) + 1, 0.0f);
        } else {
            vntStockPerLoc->dimensions = 2;
            const size_t locations = size_t(MaxDSItemLocations(0, strDSTypeIn)) + 1;
            vntStockPerLoc->byItemLoc.assign(size_t(NumberOfStockedItems(strDSTypeIn)) + 1,
                                             std::vector<float>(locations, 0.0f));
        }
    }

    // Cells outside the array (a location above the type's highest, an item
    // beyond the count) are left out of the array but still count in the total.
    auto addCell = [](std::vector<float>& row, std::int32_t loc, float q) {
        if (loc >= 1 && size_t(loc) < row.size()) row[size_t(loc)] += q;
    };

    float total = 0.0f;
    std::int32_t ordinal = 0;
    bool haveItem = false;
    std::int32_t lastItem = 0;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM TEMP_STOCK_QTY ORDER BY TSQDSIDNo"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t item = (*rs)(QStringLiteral("TSQDSIDNo")).ToLong();
        const vb::Variant tot = (*rs)(QStringLiteral("Tot"));
        const vb::Variant key(item);
        if (tot.IsNull() || tot.IsEmpty() || tot.ToString().isEmpty()) {
            if (vntDicStockPerItem && !vntDicStockPerItem->Exists(key)) vntDicStockPerItem->Add(key, vb::Variant(0.0f));
            continue;
        }
        const float q = vb::CSng(tot);
        const std::int32_t loc = (*rs)(QStringLiteral("Loc")).ToLong();
        if (vntStockPerLoc && vntStockPerLoc->dimensions == 1) {
            addCell(vntStockPerLoc->byLoc, loc, q);
        } else if (vntStockPerLoc && vntStockPerLoc->dimensions == 2) {
            if (!haveItem || item != lastItem) ++ordinal;
            if (ordinal >= 1 && size_t(ordinal) < vntStockPerLoc->byItemLoc.size())
                addCell(vntStockPerLoc->byItemLoc[size_t(ordinal)], loc, q);
        }
        haveItem = true;
        lastItem = item;
        if (vntDicStockPerItem) {
            if (const vb::Variant* had = vntDicStockPerItem->Find(key))
                vntDicStockPerItem->SetItem(key, vb::Variant(vb::CSng(*had) + q));
            else
                vntDicStockPerItem->Add(key, vb::Variant(q));
        }
        total += q;
    }
    rs->Close();
    return total;
}

bool PublicFunctions::DoRevenueGoodsHaveStockTake(std::int32_t lngYearOrdinalIn, bool blnIgnoreYEFlag)
{
    vb::Date yearEnd, lastYE, previousYE;
    GetYEDates(lngYearOrdinalIn, yearEnd, lastYE, previousYE);
    QString sql = QStringLiteral("SELECT StockTake.STKNo FROM StockTake WHERE StockTake.STKDSIDType = 'ZR' "
                                 "AND StockTake.STKDate = ") + SqlDateTime(yearEnd);
    if (!blnIgnoreYEFlag) sql += QStringLiteral(" AND StockTake.STKYERec = True");
    sql += QStringLiteral(" AND StockTake.STKDSID IN (SELECT Invoice.InvStkID FROM Invoice WHERE Invoice.InvType IN ('R', 'D'))");
    auto rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    return !rs->EOF_();
}

bool PublicFunctions::DoAllStockedDeadstockHaveStockTake(std::int32_t lngYearOrdinalIn, bool blnIgnoreYEFlag)
{
    vb::Date yearEnd, lastYE, previousYE;
    GetYEDates(lngYearOrdinalIn, yearEnd, lastYE, previousYE);
    auto items = db().OpenRecordset(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSStkFlag"), jet::dbOpenSnapshot);
    for (; !items->EOF_(); items->MoveNext()) {
        QString sql = QStringLiteral("SELECT STKNo FROM StockTake WHERE STKDSID = ")
                      + QString::number((*items)(QStringLiteral("DSIDNo")).ToLong()) + QStringLiteral(" AND STKDate = ")
                      + SqlDateTime(yearEnd);
        if (!blnIgnoreYEFlag) sql += QStringLiteral(" AND STKYERec = True");
        if (db().OpenRecordset(sql, jet::dbOpenSnapshot)->EOF_()) return false;
    }
    return true;
}

vb::Variant PublicFunctions::GetUseField(std::int32_t lngUseIDIn, const QString& strFieldsRqd)
{
    const QString source = QStringLiteral("GetUseField");
    try {
        const QStringList names = strFieldsRqd.split(QLatin1Char(','));
        for (const QString& name : names) ulvshared::RequireSafeFieldName(name, source);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = ") + QString::number(lngUseIDIn),
                                     jet::dbOpenSnapshot);
        if (stocksql::CountRows(*rs) != 1)
            vb::Raise(35425, source, QStringLiteral("Multiple or No Records returned for UseID ") + QString::number(lngUseIDIn));
        if (names.size() == 1) return (*rs)(strFieldsRqd);
        vb::VariantArray values(size_t(names.size()) + 1);
        for (int i = 0; i < names.size(); ++i) values[size_t(i) + 1] = (*rs)(names[i]);
        return vb::Variant(std::move(values));
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return vb::Variant();
    }
}

void PublicFunctions::LoadUsageRecordToArray(const jet::RecordsetPtr& rsUsageIn, std::vector<vb::Variant>& vntArrayOut)
{
    // Position 8 repeats the usage date.
    static const char* const fields[38] = {
        nullptr,        "UseDSIDType",  "UseDSID",      "UseLSIDType",     "UseLSID",      "UseType",
        "UseSubType",   "UseDate",      "UseDate",      "UseQtyPerDay",    "UseDays",      "UseDesc",
        "UseValue",     "UseNAID",      "UseBatchNo",   "UseCCNo",         "UseAssetNom",  "UseTradNom",
        "UseNegAsset",  "UseNegTrad",   "UseNegCC",     "UseDSLoc",        "UseLSSize",    "UseTrans",
        "UseIDMark",    "UseSeasonNo",  "UseAddInfo1",  "UseAvValue",      "UseDateEst",   "UseQtyPerDayEst",
        "UseDaysEst",   "UseSizeEst",   "UseStatus",    "UseQuarterFL",    "UseQuarterFR", "UseQuarterBL",
        "UseQuarterBR", "UseChecked"};
    if (!rsUsageIn) vb::Raise(91);
    std::vector<vb::Variant> values(38);
    for (int i = 1; i <= 37; ++i) values[size_t(i)] = (*rsUsageIn)(QString::fromLatin1(fields[i]));
    vntArrayOut = std::move(values);
}
