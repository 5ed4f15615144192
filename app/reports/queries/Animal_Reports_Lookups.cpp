// Small look-ups of the report module: a sheep's birth event, whether a stock
// type has animals yet, an animal's death date, four values evened out
// against their previous values, and the cost summary by sex.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace Animal_Reports {

// Finds the usage row that ties this animal to the fixed item for codes B and S on exactly the
// given date. The result is 0 when no row matches and also when UseDSLoc is Null, so a caller
// can't tell the two apart.
std::int32_t GetSheepBirthEventLoc(std::int32_t lngLSIDNo, vb::Date dtmDate)
{
    const std::int32_t item = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("S"));
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Usage.UseDSLoc FROM Usage WHERE UseLSID = %1 AND UseDSID = %2 AND UseDate = %3")
            .arg(lngLSIDNo)
            .arg(item)
            .arg(ulvshared::SqlDate(dtmDate)),
        jet::dbOpenSnapshot);
    return rs->EOF_() ? 0 : vb::CLng(vb::NzDbl((*rs)(QStringLiteral("UseDSLoc"))));
}

// True means that no matching row was found. The first letter, in either case, picks the rule: S
// and B query Livestock once their level setting is high enough, Z answers true without a query,
// and other letters or an empty type answer false.
bool NoAnimalsOfType(const QString& strLSIDType)
{
    const Declarations& g = *xavora::g;
    const QString first = strLSIDType.left(1).toUpper();
    QString sql = QStringLiteral("SELECT TOP 1 * FROM Livestock WHERE LSIDType = ") + ulvshared::SqlQuote(strLSIDType);
    if (first == QLatin1String("S")) {
        // Below the level the answer is false, the same as if animals existed, and the database
        // isn't asked.
        if (g.g_intSMLevel < 2) return false;
    } else if (first == QLatin1String("B")) {
        if (g.g_intHMLevel < 1) return false;
        sql += QStringLiteral(" AND LSDeleteInd <> 'R'");
    } else {
        return first == QLatin1String("Z");
    }
    return g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot)->EOF_();
}

vb::Date GetDeathDate(std::int32_t lngLSIDNo)
{
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Movements.MoveDate FROM Movements WHERE MoveLSID = %1 AND MoveType = 'M' AND "
                       "MoveSubType = 'Z'")
            .arg(lngLSIDNo),
        jet::dbOpenSnapshot);
    // Without such a movement the zero date comes back, so callers have to test for it before
    // using it as a day.
    return rs->EOF_() ? vb::Date() : vb::CDate((*rs)(QStringLiteral("MoveDate")));
}

// Positions 1 to 4 are used and slot 0 is left alone. dblPrevious carries the evened value, not
// the raw one, to the next call: with 20 stored, 30 becomes 25, and a following 35 becomes 30.
void AverageWithPrevious(double dbl1, double dbl2, double dbl3, double dbl4, std::vector<double>& dblCurrent,
                         const std::vector<double>& dblFlags, std::vector<double>& dblPrevious, bool blnAllPositions)
{
    if (dblCurrent.size() < 5) dblCurrent.resize(5, 0.0);
    if (dblPrevious.size() < 5) dblPrevious.resize(5, 0.0);
    dblCurrent[1] = dbl1;
    // Positions set to 0 here are skipped by the loop, so their previous values survive for a
    // later call.
    dblCurrent[2] = blnAllPositions ? dbl2 : 0;
    dblCurrent[3] = blnAllPositions ? dbl3 : 0;
    dblCurrent[4] = blnAllPositions ? dbl4 : 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        if (dblCurrent[i] <= 0) continue;
        // A nonzero flag takes the new value as it is; a missing flag counts as 0 and allows
        // averaging.
        const double flag = i < dblFlags.size() ? dblFlags[i] : 0;
        if (flag == 0 && dblPrevious[i] > 0) dblCurrent[i] = (dblCurrent[i] + dblPrevious[i]) / 2;
        dblPrevious[i] = dblCurrent[i];
    }
}

QString CostSummaryBySexSQL(const QString& strSource)
{
    const QString s = strSource.trimmed();
    ulvshared::RequireSafeFieldName(s, QStringLiteral("CostSummaryBySexSQL"));
    if (s.contains(QLatin1Char('.')))
        vb::Raise(5, QStringLiteral("CostSummaryBySexSQL"),
                  QStringLiteral("\"") + strSource + QStringLiteral("\" is not a table or query name."));
    // A name already in brackets is kept, since a second pair would break the SQL.
    const QString t = s.startsWith(QLatin1Char('[')) ? s : QStringLiteral("[") + s + QStringLiteral("]");
    // Each column adds Cost where its condition holds and 0 elsewhere, so one pass fills all six.
    // For one sex, rows of P 100, LS 30 and an unlisted type 20 give PurchCost 100, LSCost 30 and
    // HealthEtcCost 20.
    auto sum = [&t](const QString& condition, const char* name) {
        return QStringLiteral("Sum(IIf(") + condition + QStringLiteral(", ") + t + QStringLiteral(".Cost, 0)) AS ") +
               QString::fromLatin1(name);
    };
    const QString type = t + QStringLiteral(".CostType");
    return QStringLiteral("SELECT First(") + t + QStringLiteral(".SexDesc) AS SexDesc, ") +
           sum(type + QStringLiteral(" = 'P'"), "PurchCost") + QStringLiteral(", ") +
           sum(type + QStringLiteral(" NOT IN ('P', 'S', 'ZR', 'ZG', 'LS')"), "HealthEtcCost") + QStringLiteral(", ") +
           sum(type + QStringLiteral(" = 'ZG'"), "FeedCost") + QStringLiteral(", ") +
           sum(type + QStringLiteral(" = 'LS'"), "LSCost") + QStringLiteral(", ") +
           sum(type + QStringLiteral(" = 'S'"), "SaleValue") + QStringLiteral(", ") +
           sum(type + QStringLiteral(" = 'ZR'"), "OtherSalesValue") + QStringLiteral(" FROM ") + t +
           QStringLiteral(" GROUP BY ") + t + QStringLiteral(".SexDesc");
}

void IgnoreObject(const std::shared_ptr<void>&) {}

vb::Variant ReturnEmpty(const vb::Variant&) { return vb::Variant(); }

} // namespace Animal_Reports
