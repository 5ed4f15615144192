// The stock flow, use by stock nominal, book stock takes and a year's average
// price of stocked items (see the header).
#include "app/records/StockFlow.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "app/records/Stock_Valuation.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QStringList>

#include <vector>

namespace {

QString StockFlowDate(const QString& text)
{
    return QLatin1Char('#') + xavora::pf->DateToUSstr(vb::CDate(vb::Variant(text))) + QLatin1Char('#');
}

QString StockFlowDate(vb::Date d) { return QLatin1Char('#') + xavora::pf->DateToUSstr(d) + QLatin1Char('#'); }

// The text holds the batch, matched as typed (no wildcards), in capitals.
QString StockFlowBatch(const char* field, const QString& batch)
{
    return QStringLiteral("InStr(UCase(%1), %2) > 0").arg(QLatin1String(field), ulvshared::SqlQuote(batch.trimmed().toUpper()));
}

QString StockFlowOrNull(const char* test, const QString& empty, const QString& value)
{
    return QStringLiteral("iif(isnull(%1), %2, %3)").arg(QLatin1String(test), empty, value);
}

} // namespace

namespace DeadStockTest {

jet::RecordsetPtr GetStock(const StockFlowRequest& r, QString& strSQL, bool blnOpen)
{
    auto& g = *xavora::g;
    const bool detail = r.blnDetail || r.blnSalesView;
    QString typeFilter;
    if (r.strType.trimmed().isEmpty()) {
    } else if (r.strType == QLatin1String("FM")) {
        typeFilter = QStringLiteral("instr(Deadstock.DSLTypeUse,'F') > 0");
    } else if (r.strType == QLatin1String("AM")) {
        QString letters = vb::NzStr(g.g_cnstValidAniLSTypes).remove(QLatin1Char(','));
        letters.remove(QLatin1Char('\'')).remove(QLatin1Char(']'));
        typeFilter = QStringLiteral("Deadstock.DSLTypeUse LIKE '*[") + letters + QStringLiteral("]*'");
    } else {
        typeFilter = QStringLiteral("(instr(Deadstock.DSIDType, ") + ulvshared::SqlQuote(r.strType) + QStringLiteral(") > 0)");
    }
    const QString date = r.blnStockDate ? QStringLiteral("Invoice.InvOFDate") : QStringLiteral("Invoice.InvDate");
    const QString common = QStringLiteral("(ltrim(Deadstock.DSIDType) > '') AND Deadstock.DSStkFlag AND "
                                          "((Deadstock.DSIDType <> 'ZI') OR (Deadstock.DSQtyFlag))");
    QStringList invWhere{common, QStringLiteral("((isnull(Invoice.InvType)) OR (Invoice.InvType LIKE '[PSRD]'))")};
    QStringList useWhere{common, QStringLiteral("((isnull(Usage.UseType)) OR (Usage.UseType = 'U' AND "
                                                "iif(Usage.UseLSIDType LIKE 'F*' , Usage.UseStatus >= 2, True)))")};
    if (!typeFilter.isEmpty()) {
        invWhere << typeFilter;
        useWhere << typeFilter;
    }
    for (QStringList* w : {&invWhere, &useWhere}) {
        if (r.lngItem != 0) *w << QStringLiteral("Deadstock.DSIDNo = %1").arg(r.lngItem);
        if (r.lngGroup != 0) *w << QStringLiteral("Deadstock.DSGroup = %1").arg(r.lngGroup);
    }
    if (!r.strFrom.trimmed().isEmpty()) {
        invWhere << date + QStringLiteral(" >= ") + StockFlowDate(r.strFrom);
        useWhere << QStringLiteral("Usage.UseDate >= ") + StockFlowDate(r.strFrom);
    }
    if (!r.strTo.trimmed().isEmpty()) {
        invWhere << date + QStringLiteral(" <= ") + StockFlowDate(r.strTo);
        useWhere << QStringLiteral("Usage.UseDate <= ") + StockFlowDate(r.strTo);
    }
    if (!r.strBatch.trimmed().isEmpty()) {
        invWhere << StockFlowBatch("Invoice.InvBatchNo", r.strBatch);
        useWhere << StockFlowBatch("Usage.UseBatchNo", r.strBatch);
    }
    if (detail) invWhere << QStringLiteral("Not isnull(") + date + QLatin1Char(')');
    if (r.lngLocation > 0) invWhere << QStringLiteral("Invoice.InvLoc = %1").arg(r.lngLocation);
    if (r.lngCustomer > 0) invWhere << QStringLiteral("Customers.NAID = %1").arg(r.lngCustomer);

    const QString inTest = r.blnSalesView ? QStringLiteral("(Invoice.InvType LIKE '[!PR]')")
                                          : QStringLiteral("(Invoice.InvType LIKE '[PR]')");
    const QString qty = StockFlowOrNull("Invoice.InvQty", QStringLiteral("''"),
                                        QStringLiteral("format(iif(%1, Invoice.InvQty, -Invoice.InvQty), '%2')")
                                            .arg(inTest, g.strQtyFormat)) + QStringLiteral(" AS InvQty");
    const QString net = StockFlowOrNull("Invoice.InvNet", QStringLiteral("''"),
                                        QStringLiteral("format(iif((Invoice.InvType LIKE '[PR]'), Invoice.InvNet, "
                                                       "-Invoice.InvNet), '%1')")
                                            .arg(g.strCurFormat)) + QStringLiteral(" AS InvNet");
    const QString slg = QStringLiteral("(SELECT First(SLGDesc) FROM StockLocGroup WHERE StockLocGroup.SLGType = "
                                       "Deadstock.DSIDType AND StockLocGroup.SLGNo = Invoice.InvLoc) AS SLGDesc");
    const QString invDate = StockFlowOrNull(qPrintable(date), QStringLiteral("''"),
                                            QStringLiteral("format(%1, 'dd/mm/yy')").arg(date)) + QStringLiteral(" AS InvDate");
    const QString invDateSort = StockFlowOrNull(qPrintable(date), QStringLiteral("0"), QStringLiteral("clng(%1)").arg(date)) +
                                QStringLiteral(" AS InvDateSort");
    const QString rowTypeDesc = QStringLiteral("iif(isnull(Invoice.InvType), '', Trim(mid('Received  Purchase  DespatchedSold      ',"
                                               "((instr('RPDS',Invoice.InvType)-1)*10)+1,10)) & ' :') AS RowTypeDesc");
    const auto col = [](const char* field, const char* alias, const char* empty = "''") {
        return QStringLiteral("iif(isnull(%1), %3, %1) AS %2").arg(QLatin1String(field), QLatin1String(alias), QLatin1String(empty));
    };
    const QString duzLong = StockFlowOrNull("Invoice.InvDuzDate", QStringLiteral("0"), QStringLiteral("clng(Invoice.InvDuzDate)")) +
                            QStringLiteral(" AS InvDuzDateLong");
    const QString ofLong = StockFlowOrNull("Invoice.InvOFDate", QStringLiteral("0"), QStringLiteral("clng(Invoice.InvOFDate)")) +
                           QStringLiteral(" AS InvOFDateLong");
    const QString rowType = QStringLiteral("iif(Invoice.InvVATClaim = -9,'T','I') AS RowType");
    QStringList cols;
    if (!detail) {
        cols << rowType << "Deadstock.DSIDNo" << "Deadstock.DSIDType" << "Deadstock.DSDesc" << "Deadstock.DSUseUoM"
             << col("Invoice.InvLoc", "InvLoc", "0") << slg << col("Invoice.InvBatchNo", "InvBatchNo") << rowTypeDesc
             << qty << "UoM.UoMCode" << net << invDate << invDateSort << col("Invoice.InvDesc", "InvDesc")
             << "(StockTypes.STName & ' :') AS STName" << col("Invoice.InvID", "InvID")
             << col("Customers.NABusName", "CustomerSupplier") << col("Invoice.InvType", "InvType") << duzLong << ofLong;
    } else {
        cols << invDate << invDateSort << "Deadstock.DSDesc" << qty << "UoM.UoMCode";
        if (r.blnDetail) cols << slg;
        cols << col("Invoice.InvBatchNo", "InvBatchNo") << duzLong
             << StockFlowOrNull("Invoice.InvDuzDate", QStringLiteral("''"),
                                QStringLiteral("format(Invoice.InvDuzDate, 'dd/mm/yy')")) + QStringLiteral(" AS InvDuzDate")
             << col("Customers.NABusName", "CustomerSupplier") << col("Customers.NAAdd1", "CustomerSupplierAdd1")
             << col("Customers.NAAdd2", "CustomerSupplierAdd2") << col("Customers.NAVillage", "CustomerSupplierVillage")
             << col("Customers.NATown", "CustomerSupplierTown") << col("Customers.NACounty", "CustomerSupplierCounty")
             << col("Customers.NAPostCode", "CustomerSupplierPostCode") << "Customers.NAID" << rowType
             << "Deadstock.DSIDNo" << "Deadstock.DSIDType" << "Deadstock.DSUseUoM" << col("Invoice.InvLoc", "InvLoc", "0");
        if (!r.blnDetail) cols << slg;
        cols << rowTypeDesc << net << col("Invoice.InvDesc", "InvDesc") << "(StockTypes.STName & ' :') AS STName"
             << col("Invoice.InvID", "InvID") << col("Invoice.InvType", "InvType") << ofLong;
    }
    const QString invoicePart =
        QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM (((Deadstock LEFT JOIN Invoice ON Deadstock.DSIDNo = Invoice.InvStkID) LEFT JOIN UoM ON "
                       "Deadstock.DSUseUoM = UoM.UoMNo) LEFT JOIN StockTypes ON Deadstock.DSIDType = StockTypes.STType) "
                       "LEFT JOIN Customers ON Customers.NAID = Invoice.InvNAID WHERE ") +
        invWhere.join(QStringLiteral(" AND "));
    const QString usagePart =
        QStringLiteral("SELECT first('U') AS RowType, Deadstock.DSIDNo, Deadstock.DSIDType, Deadstock.DSDesc, "
                       "first(Deadstock.DSUseUoM) AS DSUseUoM, 0 AS UseDSLoc, first('') AS SLGDesc, '' AS UseBatchNo, "
                       "first('Used :') AS RowTypeDesc, format(sum(iif(isnull(Usage.UseQtyPerDay), 0, "
                       "iif((Usage.UseSubType = '-'), -(Usage.UseQtyPerDay * Usage.UseDays), (Usage.UseQtyPerDay * "
                       "Usage.UseDays)))), '") + g.strQtyFormat +
        QStringLiteral("') AS UseQty, UoM.UoMCode, first('') AS InvNet, first('') AS InvDate, first(0) AS InvDateSort, "
                       "first('') AS InvDesc, first('') AS STName, first('') AS InvID, '' AS CustomerSupplier, '' AS InvType, "
                       "0 AS InvDuzDateLong, 0 AS InvOFDateLong FROM (Deadstock LEFT JOIN Usage ON (Deadstock.DSIDNo = "
                       "Usage.UseDSID AND Left('U' & Deadstock.DSIDType,1) = Usage.UseType)) LEFT JOIN UoM ON "
                       "Deadstock.DSUseUoM = UoM.UoMNo WHERE ") +
        useWhere.join(QStringLiteral(" AND ")) +
        QStringLiteral(" GROUP BY Deadstock.DSIDNo, Deadstock.DSIDType, Deadstock.DSDesc, UoM.UoMCode");

    QString sql;
    if (!detail) {
        if (r.blnInvoiceLines && r.blnUsage)
            sql = invoicePart + QStringLiteral(" UNION ALL ") + usagePart;
        else
            sql = r.blnUsage ? usagePart : invoicePart;
        sql += QStringLiteral(" ORDER BY DSIDType, DSDesc, RowType, InvLoc, InvBatchNo, InvDateSort");
    } else {
        sql = invoicePart + QStringLiteral(" ORDER BY InvDateSort, CustomerSupplier, Deadstock.DSDesc");
    }
    strSQL = sql;
    return blnOpen ? xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot) : nullptr;
}

jet::RecordsetPtr StockUsageByNominalQuery(const QString& strFrom, const QString& strTo, const QString& strStockNom,
                                           const QString& strTradNom, const QString& strCostCentre,
                                           const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                           QString& strSQL, bool blnOpen)
{
    auto& g = *xavora::g;
    const QString feed = QStringLiteral("Usage.") + vb::NzStr(g.g_cnstFeedTypeHolder);
    const QString usedOn =
        QStringLiteral("iif(Usage.UseDSIDType = 'ZG' AND %1 IN (4, 5, 6), 'Group: ' & GZGSLG.SLGDesc, "
                       "iif(Usage.UseLSIDType LIKE 'F*', Livestock.LSName, iif(Left(Usage.UseLSIDType, 1) <> 'B' AND "
                       "StockTypes.STBNoFlag = False, Usage.UseLSSize & ' ' & Livestock.LSBreed & ' ' & Sex.SexDesc & "
                       "iif(Usage.UseLSSize <> 1,'s',''), Livestock.LSEarTag)))")
            .arg(feed);
    const QString stockAsset = QStringLiteral("clng(mid(iif(Usage.UseAssetNom <> '', Usage.UseAssetNom, Usage.UseNegAsset),2))");
    const QString stockTrad = QStringLiteral("clng(mid(iif(Usage.UseTradNom <> '', Usage.UseTradNom, Usage.UseNegTrad),2))");
    QString sql =
        QStringLiteral("SELECT iif(Usage.UseAssetNom <> '', Usage.UseAssetNom, Usage.UseNegAsset) As StockNom, "
                       "NomType & NomNo & ' - ' & NomDesc As FullNomDesc, DSSLG.SLGDesc As GroupDesc, DSDesc As Item, "
                       "iif(UseSubType = '-',UseNegCC,UseCCNo) AS CC, Format(UseDate,'dd/mm/yy') As ActionDate, "
                       "iif(UseQtyPerDay <> 0 AND UseDays <> 0, format(UseQtyPerDay * UseDays, '%1'), 0) AS Qty, "
                       "UoMCode As UoM, format(UseValue,'%2') As ItemValue, %3 AS UsedOn, LOCSLG.SLGDesc AS LocFrom, "
                       "Usage.UseBatchNo As BatchNo, NomType As ItemNomType, NomNo As ItemNomNo, %4 As StockAsset, "
                       "%5 As StockTrad FROM ((((((((Usage LEFT JOIN NominalCodes ON NominalCodes.NomType & "
                       "cstr(NominalCodes.NomNo) = Usage.UseTradNom) LEFT JOIN Deadstock ON Usage.UseDSID = "
                       "Deadstock.DSIDNo) LEFT JOIN StockLocGroup AS DSSLG ON (Deadstock.DSGroup = DSSLG.SLGNo AND "
                       "Deadstock.DSIDType = DSSLG.SLGType)) LEFT JOIN UoM ON Deadstock.DSUseUoM = UoM.UoMNo) LEFT JOIN "
                       "Livestock ON Usage.UseLSID = Livestock.LSIDNo) LEFT JOIN StockLocGroup AS LOCSLG ON "
                       "(Usage.UseDSLoc = LOCSLG.SLGNo AND Usage.UseDSIDType = LOCSLG.SLGType)) LEFT JOIN StockTypes ON "
                       "Usage.UseLSIDType = StockTypes.STType) LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND "
                       "left(Livestock.LSIDType,1) = Sex.SexAT)) LEFT JOIN StockLocGroup AS GZGSLG ON "
                       "(Usage.UseAddInfo1 = GZGSLG.SLGNo AND Usage.UseDSIDType = 'ZG') WHERE UseType = 'U' AND "
                       "(UseNegAsset > '' OR UseAssetNom > '') AND iif(Usage.UseLSIDType LIKE 'F*' AND Usage.UseType = "
                       "'U', Usage.UseStatus >= 2, True)")
            .arg(g.strQtyFormat, g.strCurFormat, usedOn, stockAsset, stockTrad);
    if (!strFrom.trimmed().isEmpty()) sql += QStringLiteral(" AND (UseDate >= ") + StockFlowDate(strFrom) + QLatin1Char(')');
    if (!strTo.trimmed().isEmpty()) sql += QStringLiteral(" AND (UseDate <= ") + StockFlowDate(strTo) + QLatin1Char(')');
    if (!strStockNom.trimmed().isEmpty())
        sql += QStringLiteral(" AND (UseNegAsset = %1 OR UseAssetNom = %1)").arg(ulvshared::SqlQuote(strStockNom));
    if (!strTradNom.trimmed().isEmpty())
        sql += QStringLiteral(" AND (NomType & NomNo = %1)").arg(ulvshared::SqlQuote(strTradNom));
    if (!strCostCentre.trimmed().isEmpty())
        sql += QStringLiteral(" AND (iif(UseSubType = '-',UseNegCC,UseCCNo) = %1)").arg(ulvshared::SqlQuote(strCostCentre));
    if (!strStockType.trimmed().isEmpty())
        sql += QStringLiteral(" AND (Deadstock.DSIDType = %1)").arg(ulvshared::SqlQuote(strStockType));
    if (lngGroup != 0) sql += QStringLiteral(" AND ( DSSLG.SLGNo = %1 )").arg(lngGroup);
    if (lngItem != 0) sql += QStringLiteral(" AND (DSIDNo = %1 )").arg(lngItem);
    sql += QStringLiteral(" ORDER BY %1, %2, DSSLG.SLGDesc, DSDesc, UseDate, %3").arg(stockAsset, stockTrad, usedOn);
    strSQL = sql;
    return blnOpen ? xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot) : nullptr;
}

void CreateBookStockTakes(vb::Date dtmStockTake, vb::Date dtmOpening)
{
    jet::Database& db = *xavora::g_dbDataSet;
    std::int32_t highest = 0;
    jet::RecordsetPtr items = LoadDSItemsRS(QStringLiteral("ALL"), highest);
    for (; !items->EOF_(); items->MoveNext()) {
        const std::int32_t item = vb::CLng(items->Fields(QStringLiteral("DSIDNo")).Value());
        const QString type = vb::NzStr(items->Fields(QStringLiteral("DSIDType")).Value());
        std::vector<double> book;
        Stock_Valuation::RebuildStockTakeGains(item, 0, &book, vb::Variant(dtmStockTake), vb::Variant(dtmOpening), false);
        if (book.size() < 2) continue;
        double total = 0;
        for (std::size_t loc = 1; loc < book.size(); ++loc) total += book[loc];
        jet::RecordsetPtr info = OpenDSItemRS(item);
        const vb::Variant assetNom = info->EOF_() ? vb::Variant() : info->Fields(QStringLiteral("STAssetNom")).Value();
        const vb::Variant cc = info->EOF_() ? vb::Variant() : info->Fields(QStringLiteral("STCC")).Value();
        const vb::Variant trad = info->EOF_() ? vb::Variant() : info->Fields(QStringLiteral("DSTradNom")).Value();
        info->Close();
        const auto add = [&](std::int32_t loc, double qty) {
            vb::VariantArray take(16);
            take[1] = vb::Variant(item);
            take[2] = vb::Variant(type);
            take[3] = vb::Variant(dtmStockTake);
            take[4] = vb::Variant(loc);
            take[5] = vb::Variant(qty);
            for (int i = 6; i <= 10; ++i) take[std::size_t(i)] = vb::Variant(0);
            take[11] = vb::Variant(false);
            take[12] = vb::Variant(false);
            take[13] = assetNom;
            take[14] = cc;
            take[15] = trad;
            Database_Update_Orvex_Only::AddStockTakeRecord(take);
        };
        bool done = false;
        for (std::size_t loc = 1; loc < book.size(); ++loc) {
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT * FROM StockTake WHERE STKDSID = %1 AND STKDate = %2 AND STKDSLoc = %3")
                    .arg(item)
                    .arg(StockFlowDate(dtmStockTake))
                    .arg(loc),
                jet::dbOpenDynaset);
            if (!rs->EOF_()) {
                if (vb::CDbl(rs->Fields(QStringLiteral("STKQtySeen")).Value()) < 0) {
                    rs->Edit();
                    rs->Fields(QStringLiteral("STKQtySeen")).SetValue(vb::Variant(0));
                    rs->Update();
                }
                done = true;
            } else {
                const double qty = total <= 0 ? 0.0 : book[loc];
                if (qty != 0.0) {
                    add(std::int32_t(loc), qty);
                    done = true;
                }
            }
            rs->Close();
        }
        if (!done) add(1, 0.0);
    }
    items->Close();
}

vb::Currency GetYearAveragePrice(std::int32_t lngDSIDNo, std::int32_t lngYearOrdinal)
{
    vb::Date thisYE, lastYE, previous;
    xavora::pf->GetYEDates(lngYearOrdinal, thisYE, lastYE, previous);
    jet::Database& db = *xavora::g_dbDataSet;
    jet::RecordsetPtr opening = db.OpenRecordset(
        QStringLiteral("SELECT sum(STKQtySeen) As YSQty, sum(STKValueSeen) As YSValue FROM StockTake WHERE STKDate = %1 "
                       "AND STKDSID = %2")
            .arg(StockFlowDate(lastYE))
            .arg(lngDSIDNo),
        jet::dbOpenSnapshot);
    double qty = vb::NzDbl(opening->Fields(QStringLiteral("YSQty")).Value());
    double value = vb::NzDbl(opening->Fields(QStringLiteral("YSValue")).Value());
    opening->Close();
    jet::RecordsetPtr bought = db.OpenRecordset(
        QStringLiteral("SELECT sum(InvQty) As PurchaseQty, sum(InvNet) As PurchaseValue FROM Invoice WHERE InvOFDate >= "
                       "dateadd('d', 1, %1) AND InvOFDate <= %2 AND InvStkID = %3")
            .arg(StockFlowDate(lastYE), StockFlowDate(thisYE))
            .arg(lngDSIDNo),
        jet::dbOpenSnapshot);
    qty += vb::NzDbl(bought->Fields(QStringLiteral("PurchaseQty")).Value());
    value += vb::NzDbl(bought->Fields(QStringLiteral("PurchaseValue")).Value());
    bought->Close();
    return qty == 0.0 ? vb::Currency() : vb::Currency::FromDouble(value / qty);
}

} // namespace DeadStockTest
