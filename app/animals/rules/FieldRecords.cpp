// Fields: purchase, sale, the split tree and the crop-season start marker.
#include "app/animals/rules/FieldRecords.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalRulesSupport.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <vector>

namespace Temp_Shared_Stuff {

namespace {

jet::Database& fieldDb() { return *xavora::g_dbDataSet; }
QString FieldText(const vb::Variant& v) { return (v.IsEmpty() || v.IsNull()) ? QString() : v.ToString(); }
bool Blank(const vb::Variant& v) { return FieldText(v).trimmed().isEmpty(); }

vb::Variant Cell(const BatchTable& t, int e, long row)
{
    if (e < 0 || static_cast<std::size_t>(e) >= t.size() || row < 0) return vb::Variant();
    const std::vector<vb::Variant>& column = t[static_cast<std::size_t>(e)];
    return static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)] : vb::Variant();
}

using animalrules::LineNominal;

vb::VariantArray Line(const BatchTable& t, long row, int lineNo, int net, int vat, std::int32_t nAID, vb::Date date,
                      const QString& ref, const QString& nominal, const QString& invType, const QString& vatRate,
                      std::int32_t lsid, int vatClaim, vb::Date due, const vb::VariantArray* payments)
{
    vb::VariantArray line(27);
    line[1] = Cell(t, lineNo, row);
    line[2] = nAID;
    line[3] = date;
    line[4] = ref;
    line[5] = nominal;
    line[7] = invType;
    line[9] = Cell(t, net, row);
    line[10] = Cell(t, vat, row);
    line[11] = vatRate;
    line[12] = lsid;
    line[17] = vatClaim;
    line[18] = 1;
    if (due.serial != 0) line[19] = due;
    if (payments)
        for (int i = 1; i <= 6 && i < static_cast<int>(payments->size()); ++i)
            line[static_cast<std::size_t>(19 + i)] = (*payments)[static_cast<std::size_t>(i)];
    return line;
}

QString DeleteInd(std::int32_t lsid, bool* found = nullptr)
{
    jet::RecordsetPtr rs = fieldDb().OpenRecordset(
        QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(lsid), jet::dbOpenSnapshot);
    if (found) *found = !rs->EOF_();
    const QString ind = rs->EOF_() ? QString() : FieldText((*rs)(QStringLiteral("LSDeleteInd"))).trimmed();
    rs->Close();
    return ind;
}

bool ChangeDeleteInd(std::int32_t lsid, const QString& ind, bool keepSold)
{
    Shared_Orvex_Data_Functions f;
    return f.ChangeLSDeleteInd(lsid, ind, keepSold);
}

struct Child {
    std::int32_t id;
    QString type;
};
std::vector<Child> PartFields(std::int32_t lsid, bool fieldsOnly)
{
    std::vector<Child> out;
    jet::RecordsetPtr rs = fieldDb().OpenRecordset(
        QStringLiteral("SELECT LSIDNo, LSIDType, LSDeleteInd FROM Livestock WHERE LSDamID = %1%2 ORDER BY LSIDNo")
            .arg(lsid)
            .arg(fieldsOnly ? QStringLiteral(" AND LSIDType LIKE 'F*'") : QString()),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({vb::NzLng((*rs)(QStringLiteral("LSIDNo"))), FieldText((*rs)(QStringLiteral("LSIDType")))});
    rs->Close();
    return out;
}

} // namespace

bool HasActiveChildField(std::int32_t lngLSIDNo)
{
    for (const Child& c : PartFields(lngLSIDNo, true)) {
        if (DeleteInd(c.id).isEmpty()) return true;
        if (c.id != lngLSIDNo && HasActiveChildField(c.id)) return true;
    }
    return false;
}

QString GetFieldGenealogy(std::int32_t lngLSIDNo, QString& strText)
{
    strText.clear();
    jet::RecordsetPtr rs = fieldDb().OpenRecordset(
        QStringLiteral("SELECT LSDeleteInd, LSDamID FROM Livestock WHERE LSIDNo = %1").arg(lngLSIDNo), jet::dbOpenSnapshot);
    if (rs->EOF_())
        vb::Raise(33402, QStringLiteral("GetFieldGenealogy"), QStringLiteral("Unable to locate Field ID No: %1").arg(lngLSIDNo));
    const QString ind = FieldText((*rs)(QStringLiteral("LSDeleteInd"))).trimmed();
    const bool hasParent = vb::NzLng((*rs)(QStringLiteral("LSDamID"))) > 0;
    rs->Close();
    const QString status = ind.isEmpty() ? QStringLiteral("A") : ind;
    const bool hasParts = !PartFields(lngLSIDNo, false).empty();
    const QChar relation = hasParent ? (hasParts ? QLatin1Char('M') : QLatin1Char('B'))
                                     : (hasParts ? QLatin1Char('T') : QLatin1Char('N'));
    const bool live = (relation == QLatin1Char('T') || relation == QLatin1Char('M')) && HasActiveChildField(lngLSIDNo);
    const QString code = status + relation + (live ? QLatin1Char('Y') : QLatin1Char('N'));
    const QString split = live ? QStringLiteral("Split") : QString();
    if (status == QLatin1String("A")) {
        if (relation == QLatin1Char('B')) strText = QStringLiteral("Part");
        else if (relation == QLatin1Char('M')) strText = live ? split : QStringLiteral("Part");
        else if (relation == QLatin1Char('T')) strText = split;
    } else if (status == QLatin1String("S")) {
        strText = QStringLiteral("Sold");
    } else if (status == QLatin1String("R")) {
        if (relation == QLatin1Char('B')) strText = QStringLiteral("Ref");
        else if (relation == QLatin1Char('M') || relation == QLatin1Char('T')) strText = live ? split : QStringLiteral("Ref");
    }
    return code;
}

bool CreateCSSMMarker(std::int32_t lngLSIDNo, const QString& strLSType, vb::Date dteDate, std::int32_t lngNAID,
                      const QString& strDesc, bool blnJoin, const vb::Variant& vnt33, const vb::Variant& vnt34,
                      const vb::Variant& vnt35, double dblQty, const QString& strText)
{
    try {
        if (blnJoin) {
            const QString source = QStringLiteral("CSSM JOIN");
            if (!ChangeDeleteInd(lngLSIDNo, QStringLiteral("R"), true))
                vb::Raise(40556, source, QStringLiteral("Unable to Update Deleted Indicator"));
            QString text;
            if (GetFieldGenealogy(lngLSIDNo, text).mid(2, 1) == QLatin1String("Y")) {
                const std::vector<Child> parts = PartFields(lngLSIDNo, false);
                if (parts.empty()) vb::Raise(40557, source, QStringLiteral("Unable to Locate Child Fields"));
                for (const Child& c : parts) {
                    const QString g = GetFieldGenealogy(c.id, text);
                    if (!g.startsWith(QLatin1Char('A')) && g.mid(2, 1) != QLatin1String("Y")) continue;
                    if (!CreateCSSMMarker(c.id, c.type, dteDate, lngNAID, strDesc, true, vnt33, vnt34, vnt35, dblQty,
                                          strText))
                        vb::Raise(40558, source, QStringLiteral("Unable to CSSM Child Field"));
                }
            }
        }
        Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = xavora::pf->GetDSFixedNo(QStringLiteral("@"), QStringLiteral("F"));
        u[3] = strLSType;
        u[4] = lngLSIDNo;
        u[5] = QStringLiteral("U");
        u[6] = QString();
        u[7] = dteDate;
        u[9] = dblQty;
        u[10] = 1;
        u[11] = strDesc;
        u[12] = 0;
        u[13] = lngNAID;
        u[14] = strText;
        u[21] = 0;
        u[22] = 1;
        u[33] = vnt33;
        u[34] = vnt34;
        u[35] = vnt35;
        Data_Handling::CreateSimpleUsageRecord(u);
        return true;
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), QStringLiteral("Create CSSM Marker|") + e.Source() + QStringLiteral(", ") + e.Description(),
                  e.Description());
    }
}

void AddFieldPurchOrSale(const BatchTable& t, long lngRow, const QString& strMode, std::int32_t lngNAID,
                         vb::Date dteInvDate, const QString& strRef, const QString& strVATRate, int intVATClaim,
                         const QString& strInvType, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                         const vb::VariantArray* vntPayments, vb::Date dteDueDate, const QString& strNominal,
                         const vb::Variant& vntValue)
{
    if (strMode != QLatin1String("P") && strMode != QLatin1String("S"))
        vb::Raise(33421, QStringLiteral("AddFieldPurchOrSale"), QStringLiteral("Unknown Mode"));
    jet::Database& db = fieldDb();
    db.BeginTrans();
    try {
        std::int32_t next = 0;
        if (strMode == QLatin1String("P")) {
            const QString type = FieldText(Cell(t, 1, lngRow));
            IndividualAnimalStatusModule::LSFieldArray f(25);
            for (int i = 1; i <= 22; ++i) f[static_cast<std::size_t>(i)] = Cell(t, i, lngRow);
            f[23] = Cell(t, 32, lngRow);
            f[24] = Cell(t, 33, lngRow);
            const std::int32_t lsid = IndividualAnimalStatusModule::CreateLSRecord(f);
            vb::VariantArray line = Line(t, lngRow, 30, 29, 31, lngNAID, dteInvDate, strRef, LineNominal(strNominal, type),
                                         strInvType, strVATRate, lsid, intVATClaim, dteDueDate, vntPayments);
            line[8] = (QStringLiteral("Purchase of ") + FieldText(Cell(t, 5, lngRow))).left(30);
            if (!DataBase_Update_Functions::AddNewInvoiceLine(line, rsLines, rsPayments, vntValue, next))
                vb::Raise(50559, QStringLiteral("Field Batch Purchase"), QStringLiteral("Unable to create Invoice Line"));
            const vb::Variant flag = Cell(t, 28, lngRow);
            if (Blank(flag) || (vb::IsNumeric(flag) && vb::CDbl(flag) == 0)) {
                Data_Handling::UsageArray u = Data_Handling::NewUsageArray();
                u[1] = QStringLiteral("ZS");
                u[2] = Cell(t, 26, lngRow);
                u[3] = type;
                u[4] = lsid;
                u[5] = QStringLiteral("U");
                u[7] = Cell(t, 27, lngRow);
                u[8] = Cell(t, 27, lngRow);
                u[9] = 0;
                u[10] = 1;
                u[11] = QStringLiteral("System Generated Record");
                u[12] = 0;
                u[13] = 0;
                u[21] = 0;
                u[22] = Cell(t, 16, lngRow);
                Data_Handling::CreateSimpleUsageRecord(u);
            }
            const vb::Variant when = Cell(t, 27, lngRow);
            CreateCSSMMarker(lsid, type, Blank(when) ? dteInvDate : vb::CDate(when), vb::NzLng(Cell(t, 25, lngRow)),
                             QStringLiteral("System Generated CSSM"), false, Cell(t, 40, lngRow), Cell(t, 41, lngRow),
                             Cell(t, 42, lngRow), 0, QString());
        } else {
            const std::int32_t lsid = vb::NzLng(Cell(t, 1, lngRow));
            const QString type = FieldText(xavora::pf->GetLSField(lsid, QStringLiteral("LSIDType"))).trimmed();
            const QString nominal = LineNominal(strNominal, type);
            vb::VariantArray line = Line(t, lngRow, 9, 5, 10, lngNAID, dteInvDate, strRef, nominal, strInvType,
                                         strVATRate, lsid, intVATClaim, dteDueDate, vntPayments);
            line[8] = QStringLiteral("Sale of ") + FieldText(Cell(t, 11, lngRow));
            if (!DataBase_Update_Functions::AddNewInvoiceLine(line, rsLines, rsPayments, vntValue, next))
                vb::Raise(50559, QStringLiteral("Field Batch Sale"), QStringLiteral("Unable to create Invoice Line"));
            if (!ChangeDeleteInd(lsid, QStringLiteral("S"), false))
                vb::Raise(50555, QStringLiteral("Field Batch Sale"),
                          QStringLiteral("Unable to Update Deleted Indicator for ") + FieldText(Cell(t, 11, lngRow)));
            if (strInvType == QLatin1String("S")) {
                QString stockType = nominal.isEmpty()
                                        ? QString()
                                        : xavora::pf->GetNominalField(nominal, QStringLiteral("NomStkType"), true).trimmed();
                if (stockType.isEmpty()) stockType = type;
                std::int32_t useID = 0;
                DataBase_Update_Functions::AAPRofitRec(useID, line, stockType, FieldText(Cell(t, 18, lngRow)), false,
                                                       xavora::pf->GetSTField(stockType, QStringLiteral("STCC")));
            }
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
    if (strMode == QLatin1String("S")) xavora::g->g_blnStatsUp = true;
}

jet::RecordsetPtr OpenActiveFieldsRS(const QString& strLSType, std::int32_t lngGroup, const vb::Variant&,
                                     const vb::Variant&, const QString& strSoil, bool blnGridMode, bool blnAddNone,
                                     std::int32_t lngExcludeLSIDNo)
{
    QString where = QStringLiteral(" WHERE (Livestock.LSDeleteInd = '' OR Livestock.LSDeleteInd IS NULL) AND "
                                   "Livestock.LSIDNo <> %1")
                        .arg(lngExcludeLSIDNo);
    if (!strLSType.isEmpty()) where += QStringLiteral(" AND Livestock.LSIDType = ") + ulvshared::SqlQuote(strLSType);
    if (lngGroup > 0) where += QStringLiteral(" AND Livestock.LSGroup = %1").arg(lngGroup);
    if (!strSoil.isEmpty())
        where += QStringLiteral(" AND GroundTypes.GTDesc LIKE ") + ulvshared::SqlQuote(QLatin1Char('*') + strSoil + QLatin1Char('*'));
    const QString from = QStringLiteral(" FROM Livestock LEFT JOIN GroundTypes ON Livestock.LSAddInfo2 = GroundTypes.GTID");
    QString sql;
    if (blnGridMode) {
        sql = QStringLiteral("SELECT Livestock.LSIDNo, '' AS Tick, Livestock.LSName, Format(Livestock.LSSize, "
                             "'#,##0.000') AS LSSize, Format(Livestock.LSDepRate, '#,##0.000') AS LSDepRate, '' AS "
                             "TagText")
              + from + where + QStringLiteral(" ORDER BY Livestock.LSName");
    } else {
        sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSName, Livestock.LSName AS LSNameSort") + from + where;
        if (blnAddNone)
            sql += QStringLiteral(" UNION SELECT TOP 1 0 AS LSIDNo, 'NONE' AS LSName, 'A' AS LSNameSort FROM LDTypes");
        sql += QStringLiteral(" ORDER BY LSNameSort");
    }
    return fieldDb().OpenRecordset(sql, jet::dbOpenSnapshot);
}

void OpenFieldDetailsRS(jet::RecordsetPtr& rs, std::int32_t lngLSIDNo, bool blnEditable)
{
    if (blnEditable) {
        rs = fieldDb().OpenRecordset(
            QStringLiteral("SELECT LSIDType, LSIDNo, LSName, LSEarTag, LSGroup, LSComment, LSDepRate, LSSize, "
                           "LSIACSArea, LSColour, LSDeleteInd FROM Livestock WHERE LSIDNo = %1")
                .arg(lngLSIDNo),
            jet::dbOpenDynaset);
        return;
    }
    const auto& g = *xavora::g;
    const QString factor = QString::number(static_cast<double>(g.g_sngAcresFactor), 'g', 9);
    const QString fmt = ulvshared::SqlQuote(g.strQtyFormat.isEmpty() ? QStringLiteral("#,##0.00") : g.strQtyFormat);
    rs = fieldDb().OpenRecordset(
        QStringLiteral("SELECT Livestock.LSIDType, Livestock.LSIDNo, Livestock.LSName, Livestock.LSEarTag, "
                       "Livestock.LSGroup, IIf(GroundTypes.GTDesc IS NULL, '', GroundTypes.GTDesc) AS GroundType, "
                       "Livestock.LSComment, Livestock.LSDepRate, Format(Livestock.LSDepRate * %1, %2) AS LSDepRateAc, "
                       "Livestock.LSSize, Format(Livestock.LSSize * %1, %2) AS LSSizeAc, Livestock.LSIACSArea, "
                       "Format(Livestock.LSIACSArea * %1, %2) AS LSIACSAreaAc, Livestock.LSColour, "
                       "Livestock.LSDeleteInd FROM Livestock LEFT JOIN GroundTypes ON Livestock.LSAddInfo2 = "
                       "GroundTypes.GTID WHERE Livestock.LSIDNo = %3")
            .arg(factor, fmt)
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
}

bool FindFieldByCode(const QString& strCode, std::int32_t& lngLSIDNo, long lngRow, const BatchTable* vntBatch)
{
    lngLSIDNo = 0;
    jet::RecordsetPtr rs = fieldDb().OpenRecordset(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE 'F*' AND LSEarTag = %1 ORDER BY LSIDNo")
            .arg(ulvshared::SqlQuote(strCode)),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        lngLSIDNo = vb::NzLng((*rs)(QStringLiteral("LSIDNo")));
        rs->Close();
        return true;
    }
    rs->Close();
    if (!vntBatch || vntBatch->size() < 4) return false;
    const std::vector<vb::Variant>& codes = (*vntBatch)[3];
    for (std::size_t r = 1; r < codes.size(); ++r)
        if (static_cast<long>(r) != lngRow && FieldText(codes[r]) == strCode) return true;
    return false;
}

} // namespace Temp_Shared_Stuff
