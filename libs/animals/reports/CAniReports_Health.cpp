// The usage rows (events and treatments) of a set of animals, as the health
// reports and the vet-action lines of the fertility lists read them.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// The name of the first column of a saved table or query (its animal numbers).
QString firstColumn(jet::Database& db, const QString& strName)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strName + QStringLiteral("] WHERE 1=0"),
                               jet::dbOpenSnapshot);
    const QString name = rs->Fields(0).Name();
    rs->Close();
    return name;
}

} // namespace

QString CAniReports::HealthQuery(bool blnFormatReport, const vb::Variant& dtmFrom, const vb::Variant& dtmTo,
                                 std::int32_t lngLSIDNo, const QString& strLSIDQueryNameIn, bool blnIncludeWeights,
                                 const QString& strItemType, std::int32_t lngStockGroup, std::int32_t lngItem,
                                 const QString& strBatch, const QString& strComment, std::int32_t lngOperator,
                                 bool blnMedicineBook, bool blnDiary, bool blnFeedDetail, bool blnFeedReportOnly,
                                 vb::Dictionary* dicOutFields, bool blnFertilityTable, bool blnForAnimalEvents)
{
    const QString source = QStringLiteral("CAniReports.HealthQuery");
    // Only the animal events of a list or of one animal are offered so far.
    if (blnFormatReport || !strItemType.isEmpty() || lngStockGroup != 0 || lngItem != 0 || !strBatch.isEmpty() ||
        !strComment.isEmpty() || lngOperator != 0 || blnMedicineBook || blnDiary || blnFeedDetail ||
        blnFeedReportOnly || dicOutFields || !blnForAnimalEvents)
        vb::Raise(429, source, QStringLiteral("This selection of events is not available yet."));
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);

    QString from = QStringLiteral("Livestock");
    QString where = QStringLiteral("Usage.UseType = 'U'");
    if (!strLSIDQueryNameIn.isEmpty()) {
        // A table or query name of the program's own making; brackets would end the name.
        if (strLSIDQueryNameIn.contains(QLatin1Char(']')) || strLSIDQueryNameIn.contains(QLatin1Char('[')))
            vb::Raise(5, source, QStringLiteral("Invalid animal list name: ") + strLSIDQueryNameIn);
        const QString column = firstColumn(*g->DBDll, strLSIDQueryNameIn);
        // The fertility table keeps the animal number as text.
        const QString key = blnFertilityTable
                                ? QStringLiteral("CLng([%1].[%2])").arg(strLSIDQueryNameIn, column)
                                : QStringLiteral("[%1].[%2]").arg(strLSIDQueryNameIn, column);
        from = QStringLiteral("(Livestock INNER JOIN [%1] ON Livestock.LSIDNo = %2)").arg(strLSIDQueryNameIn, key);
    }
    if (lngLSIDNo > 0) where += QStringLiteral(" AND Livestock.LSIDNo = ") + QString::number(lngLSIDNo);
    if (!blnIncludeWeights) where += QStringLiteral(" AND Deadstock.DSFixed <> 'V'");
    if (!dtmFrom.IsEmpty() && !dtmFrom.IsNull() && vb::CDate(dtmFrom).serial > 0)
        where += QStringLiteral(" AND Usage.UseDate >= ") + ulvshared::SqlDate(vb::CDate(dtmFrom));
    if (!dtmTo.IsEmpty() && !dtmTo.IsNull() && vb::CDate(dtmTo).serial > 0)
        where += QStringLiteral(" AND Usage.UseDate <= ") + ulvshared::SqlDate(vb::CDate(dtmTo));

    return QStringLiteral(
               "SELECT Livestock.LSIDNo, Usage.UseID, Format(Usage.UseDate, 'dd/mm/yyyy') AS UseDate, "
               "CLng(Usage.UseDate) AS UseDateSort, Usage.UseDesc, Usage.UseChecked, Usage.UseLink, "
               "Deadstock.DSFixed, Deadstock.DSIDType, Deadstock.DSGroup, "
               "Deadstock.DSDesc AS DeadstockDescription, "
               "IIf(Deadstock.DSFixed = 'X', 'CMT', Deadstock.DSDesc) AS ActionDesc "
               "FROM (%1 INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo) "
               "INNER JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID "
               "WHERE %2 "
               "ORDER BY Livestock.LSIDNo, Livestock.LSEarTag, Usage.UseDate, IIf(Deadstock.DSFixed = 'B', 0, 1)")
        .arg(from, where);
}
