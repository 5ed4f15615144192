// Stand-ins for record-layer members another branch builds; this file goes
// when they arrive.
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace Data_Handling {

void RecalculateDepreciation(const QString&, bool, const vb::Variant&, const QString&) {}

jet::RecordsetPtr GetNominalTransfersRS(const QString& strNomCode, bool)
{
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Invoice WHERE (InvType = 'F' OR InvType = 'T') AND InvNom = ") +
            ulvshared::SqlQuote(strNomCode) + QStringLiteral(" ORDER BY InvID"),
        jet::dbOpenDynaset);
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

void AddNominalCodes(const QString& strType, long lngNoNow, long lngNoToAdd, long, const QString&,
                     const QString& strDesc, long, long, long, const QString&)
{
    if (!QStringLiteral("ERCASLBMG").contains(strType) || strType.size() != 1)
        vb::Raise(45340, QStringLiteral("AddNominalCodes"), QStringLiteral("Invalid Type Supplied"));
    auto& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        for (long n = lngNoNow + 1; n <= lngNoNow + lngNoToAdd; ++n) {
            if (strType == QLatin1String("M") || strType == QLatin1String("G")) continue;
            db.Execute(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES (") +
                           ulvshared::SqlQuote(strType) + QStringLiteral(", ") + QString::number(n) +
                           QStringLiteral(", ") + ulvshared::SqlQuote(strDesc) + QLatin1Char(')'),
                       jet::dbFailOnError);
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
    xavora::g->g_strLastAmendedItem = QStringLiteral("AddedNominal");
}

} // namespace DataBase_Update_Functions

namespace Stock_Valuation {

bool YEStocktakeRecordsExist(std::int32_t, std::int32_t, std::int32_t, bool) { return false; }

} // namespace Stock_Valuation
