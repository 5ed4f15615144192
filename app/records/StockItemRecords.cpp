// Stock item reads and writes of the bulk data-entry grid (see the header).
#include "app/records/StockItemRecords.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace {

jet::Database& db() { return *xavora::g_dbDataSet; }

// The items' fixed stock-type order: the accounts' own types first.
QString TypeSortKey()
{
    return QStringLiteral(
        "IIf(Deadstock.DSIDType = 'ZA', '', IIf(Deadstock.DSIDType IN ('ZW', 'ZZ'), Deadstock.DSIDType, "
        "IIf(InStr(StockTypes.STUseType, 'F') > 0, IIf(Deadstock.DSIDType = 'ZR', 'ZY', '1'), StockTypes.STName)))");
}

} // namespace

namespace DeadStockTest {

void LoadStockTypeGroupsRS(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strLSType,
                           const QString& strExclude)
{
    auto rs = VarSet::NewInMemoryList({{"STType", jet::ado::adVarChar, 2},
                                       {"SLGNo", jet::ado::adInteger, 0},
                                       {"FullDescription", jet::ado::adVarChar, 50}});
    jet::Database& dbDll = *xavora::g->DBDll;
    // strExclude is a list of quoted type codes written by the program.
    QString sql = QStringLiteral("SELECT STType, STName FROM StockTypes WHERE STType LIKE 'Z*'");
    if (!strExclude.isEmpty()) sql += QStringLiteral(" AND STType NOT IN (") + strExclude + QStringLiteral(")");
    sql += QStringLiteral(" ORDER BY STName");
    jet::RecordsetPtr types = dbDll.OpenRecordset(sql, jet::dbOpenSnapshot);
    const QString letter = strLSType.left(1);
    for (; !types->EOF_(); types->MoveNext()) {
        const QString type = vb::NzStr(types->Fields(QStringLiteral("STType")).Value()).trimmed();
        VarSet::AddListRow(*rs, {vb::Variant(type), vb::Variant(0),
                                 vb::Variant(vb::NzStr(types->Fields(QStringLiteral("STName")).Value()).trimmed().toUpper())});
        // Animal groups only for an animal type; arable groups only for fields.
        QString groups = QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = ") +
                         ulvshared::SqlQuote(type) + QStringLiteral(" AND SLGNo NOT IN (88, 89)");
        if (letter != QLatin1String("F")) groups += QStringLiteral(" AND (SLGNo < 80 OR SLGNo > 84)");
        groups += QStringLiteral(" ORDER BY SLGDesc");
        jet::RecordsetPtr g = dbDll.OpenRecordset(groups, jet::dbOpenSnapshot);
        for (; !g->EOF_(); g->MoveNext())
            VarSet::AddListRow(*rs, {vb::Variant(type), vb::Variant(vb::CLng(g->Fields(QStringLiteral("SLGNo")).Value())),
                                     vb::Variant(vb::NzStr(g->Fields(QStringLiteral("SLGDesc")).Value()).trimmed())});
        g->Close();
    }
    types->Close();
    VarSet::ToFirstRow(*rs);
    rsOut = rs;
}

jet::RecordsetPtr LoadDSItemsRS(const QString& strType, std::int32_t& lngHighestLocation, bool blnUseUnits)
{
    QString where = QStringLiteral("Deadstock.DSStkFlag = True");
    const QString type = strType.trimmed().toUpper();
    if (!type.isEmpty() && type != QStringLiteral("ALL"))
        where += QStringLiteral(" AND Deadstock.DSIDType = ") + ulvshared::SqlQuote(type);
    const QString unitField = blnUseUnits ? QStringLiteral("DSUseUoM") : QStringLiteral("DSPurchUoM");
    const QString from = QStringLiteral(
        "((Deadstock LEFT JOIN StockTypes ON StockTypes.STType = Deadstock.DSIDType) "
        "LEFT JOIN StockLocGroup ON StockLocGroup.SLGType = Deadstock.DSIDType AND StockLocGroup.SLGNo = Deadstock.DSGroup) "
        "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.") + unitField;
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT Deadstock.DSIDNo, Deadstock.DSIDType, StockTypes.STName, StockLocGroup.SLGDesc, "
                       "Deadstock.DSDesc, UoM.UoMCode AS UoPCode FROM ")
            + from + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + TypeSortKey()
            + QStringLiteral(", StockTypes.STName, Deadstock.DSDesc"),
        jet::dbOpenSnapshot);

    lngHighestLocation = 0;
    jet::RecordsetPtr loc = db().OpenRecordset(
        QStringLiteral("SELECT Max(SLGNo) FROM StockLocGroup WHERE SLGNo < 80 AND SLGType IN "
                       "(SELECT DISTINCT Deadstock.DSIDType FROM Deadstock WHERE ")
            + where + QStringLiteral(")"),
        jet::dbOpenSnapshot);
    if (!loc->EOF_()) lngHighestLocation = vb::NzLng(loc->Fields(0L).Value());
    loc->Close();
    if (!rs->EOF_()) rs->MoveFirst();
    return rs;
}

jet::RecordsetPtr LoadRetailStockItemsRS(std::int32_t lngGroup)
{
    QString sql = QStringLiteral(
        "SELECT Deadstock.DSIDNo, StockLocGroup.SLGNo, "
        "Nz(StockLocGroup.SLGDesc, '') & ',' & Deadstock.DSDesc AS StockDescs, "
        "Deadstock.DSRetailPrice & ',' & Deadstock.DSCost AS StockPrices, Deadstock.DSUoMConv, "
        "Nz(P.UoMCode, '') & ',' & Nz(U.UoMCode, '') & ',' & Nz(NominalCodes.NomDFVAT, '') AS Units, "
        "Deadstock.DSDiscount "
        "FROM (((Deadstock LEFT JOIN StockLocGroup ON StockLocGroup.SLGType = Deadstock.DSIDType "
        "AND StockLocGroup.SLGNo = Deadstock.DSGroup) "
        "LEFT JOIN UoM AS P ON P.UoMNo = Deadstock.DSPurchUoM) "
        "LEFT JOIN UoM AS U ON U.UoMNo = Deadstock.DSUseUoM) "
        "LEFT JOIN NominalCodes ON NominalCodes.NomType & NominalCodes.NomSeq = Deadstock.DSTradNom "
        "WHERE InStr(Deadstock.DSLTypeUse, 'R') > 0");
    if (lngGroup != 0) sql += QStringLiteral(" AND Deadstock.DSGroup = ") + QString::number(lngGroup);
    sql += QStringLiteral(" ORDER BY StockLocGroup.SLGDesc, StockLocGroup.SLGNo, Deadstock.DSDesc");
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rs->EOF_()) rs->MoveFirst();
    return rs;
}

const QStringList& DSFieldOrder()
{
    static const QStringList order = {
        QStringLiteral("DSIDType"),     QStringLiteral("DSIDNo"),        QStringLiteral("DSStkFlag"),
        QStringLiteral("DSQtyFlag"),    QStringLiteral("DSUserRef"),     QStringLiteral("DSDesc"),
        QStringLiteral("DSGroup"),      QStringLiteral("DSFixed"),       QStringLiteral("DSLTypeUse"),
        QStringLiteral("DSUseUoM"),     QStringLiteral("DSPurchUoM"),    QStringLiteral("DSUoMConv"),
        QStringLiteral("DSActionDays"), QStringLiteral("DSMilkQDays"),   QStringLiteral("DSMeatQDays"),
        QStringLiteral("DSCost"),       QStringLiteral("DSUseQty"),      QStringLiteral("DSYSDate"),
        QStringLiteral("DSYSStkQty"),   QStringLiteral("DSYSStkValue"),  QStringLiteral("DSAddInfo1"),
        QStringLiteral("DSAddInfo2"),   QStringLiteral("DSAddInfo3"),    QStringLiteral("DSFepaFlag"),
        QStringLiteral("DSASV"),        QStringLiteral("DSLerapsMaxDose"), QStringLiteral("DSLerapsRating"),
        QStringLiteral("DSBNoFlag"),    QStringLiteral("DSTradNom"),     QStringLiteral("DSRetailPrice"),
        QStringLiteral("DSDiscount"),   QStringLiteral("DSCC"),          QStringLiteral("DSAvPDate")};
    return order;
}

bool LoadDSIDtoArray(std::int32_t lngDSIDNo, vb::VariantArray& vntFields)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(lngDSIDNo), jet::dbOpenSnapshot);
    long count = 0;
    for (; !rs->EOF_(); rs->MoveNext()) ++count;
    if (count != 1) {
        rs->Close();
        vb::Raise(60450, QStringLiteral("LoadDSIDtoArray"),
                  QStringLiteral("DSID ") + QString::number(lngDSIDNo) + QStringLiteral(" NOT Found"));
    }
    rs->MoveFirst();
    const QStringList& order = DSFieldOrder();
    vntFields.assign(order.size() + 1, vb::Variant());
    for (int i = 0; i < order.size(); ++i) vntFields[i + 1] = rs->Fields(order.at(i)).Value();
    rs->Close();
    return true;
}

jet::RecordsetPtr OpenDSItemRS(std::int32_t lngDSIDNo)
{
    QString sql = QStringLiteral(
        "SELECT Deadstock.*, StockTypes.* FROM Deadstock LEFT JOIN StockTypes ON StockTypes.STType = Deadstock.DSIDType");
    if (lngDSIDNo != 0) sql += QStringLiteral(" WHERE Deadstock.DSIDNo = ") + QString::number(lngDSIDNo);
    return db().OpenRecordset(sql, jet::dbOpenSnapshot);
}

} // namespace DeadStockTest

namespace Data_Handling {

jet::RecordsetPtr LoadRetailGroupsRS()
{
    return db().OpenRecordset(
        QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = 'ZR' AND SLGNo IN "
                       "(SELECT DSGroup FROM Deadstock WHERE DSIDType = 'ZR' AND InStr(DSLTypeUse, 'R') > 0) "
                       "ORDER BY SLGDesc"),
        jet::dbOpenSnapshot);
}

bool LoadMapSettings(QString& strProgram, QStringList& strParams, QStringList& strFiles)
{
    jet::RecordsetPtr rs = db().OpenRecordset(
        QStringLiteral("SELECT CFMapProg, CFMapParams, CFMapFiles FROM Control"), jet::dbOpenSnapshot);
    strProgram.clear();
    strParams.clear();
    strFiles.clear();
    if (!rs->EOF_()) {
        strProgram = vb::NzStr(rs->Fields(QStringLiteral("CFMapProg")).Value());
        const QString params = vb::NzStr(rs->Fields(QStringLiteral("CFMapParams")).Value());
        const QString files = vb::NzStr(rs->Fields(QStringLiteral("CFMapFiles")).Value());
        if (!params.isEmpty()) strParams = params.split(QLatin1Char(','));
        if (!files.isEmpty()) strFiles = files.split(QLatin1Char(','));
    }
    rs->Close();
    return true;
}

} // namespace Data_Handling
