// Breeding seasons of the fertility events, the submission periods and the
// date a fertility list compares with its window.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniReports_FertListRun.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"

namespace ulvanimals::fertlist {

namespace {

// The calvings of the event's animal after a point: a count over the usages
// of that animal whose item is a calving.
QString calvingsAfter(const QString& after)
{
    return QStringLiteral("(SELECT Count(*) FROM Usage AS UsageTemp LEFT JOIN Deadstock AS DeadstockTemp "
                          "ON UsageTemp.UseDSID = DeadstockTemp.DSIDNo "
                          "WHERE (UsageTemp.UseLSID = Usage.UseLSID) AND (DeadstockTemp.DSFixed = 'B') "
                          "AND (UsageTemp.UseDate > ") +
           after + QStringLiteral("))");
}

} // namespace

vb::Date SlotDate(const QString& code, int kind, vb::Date event, vb::Date previous)
{
    if (kind < 1) throw vb::Error(5, QStringLiteral("CAniReports.GetFertilitySlotDate"));
    // The event letter that drives each list kind's slot (a blank: none).
    static const QString letters = QStringLiteral("BBHSTT  B  ");
    const QString letter = kind <= letters.size() ? letters.mid(kind - 1, 1) : QString();
    if ((!code.isEmpty() && letter == code) || (code == QLatin1String("R") && kind == 4)
        || (code == QLatin1String("S") && kind == 3))
        return event;
    // A diagnosis after the last service takes the animal off the due-for-PD list.
    if (code == QLatin1String("P") && kind == 4 && previous < event) return vb::Date();
    return previous;
}

std::vector<vb::Date> SubmissionPeriods(std::int32_t wait, vb::Date breedStart, std::int32_t periodDays)
{
    std::vector<vb::Date> p(17);
    p[1] = breedStart - double(wait);
    p[2] = breedStart + double(periodDays - 1);
    for (int i = 3; i <= 16; ++i) p[i] = p[i - 2] + double(periodDays);
    return p;
}

} // namespace ulvanimals::fertlist

QString CAniReports::FertilitySeasonsTempQuery(const QString& strDateToIn, bool bIncludeVetAction)
{
    QString sql = QStringLiteral("SELECT Usage.*, Deadstock.*, (-") + ulvanimals::fertlist::calvingsAfter(
                                                                           QStringLiteral("Usage.UseDate")) +
                  QStringLiteral(") AS SeasonNo ");
    vb::Date to;
    if (!strDateToIn.trimmed().isEmpty() && vb::TryParseDate(strDateToIn.trimmed(), to)) {
        // Minus the calvings after the event up to the given date.
        sql += QStringLiteral(", (-") + ulvanimals::fertlist::calvingsAfter(QStringLiteral("Usage.UseDate")) +
               QStringLiteral(" + ") + ulvanimals::fertlist::calvingsAfter(ulvshared::SqlDate(to)) +
               QStringLiteral(") AS DateSeasonNo ");
    }
    const QString codes = bIncludeVetAction ? QStringLiteral("BPHURDWAO2") : QStringLiteral("BPHURDWAO");
    const QString order = bIncludeVetAction ? QStringLiteral("BPH URDWAO2") : QStringLiteral("BPH URDWAO");
    sql += QStringLiteral("FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                          "WHERE (Deadstock.DSFixed LIKE '[") +
           codes +
           QStringLiteral("]') OR (Deadstock.DSIDType = 'ZI' AND Usage.UseLSID <> 0) "
                          "ORDER BY Usage.UseLSID, Usage.UseDate, iif(Usage.UseDSIDType = 'ZI', 4, instr('") +
           order + QStringLiteral("', Deadstock.DSFixed))");
    return sql;
}

void CAniReports::SetSubmissionPeriods(std::vector<vb::Date>& vntPeriodsOut, std::int32_t lngWaitIn,
                                       vb::Date dtmBreedingStartIn, std::int32_t lngPeriodDaysIn)
{
    vntPeriodsOut = ulvanimals::fertlist::SubmissionPeriods(lngWaitIn, dtmBreedingStartIn, lngPeriodDaysIn);
}

vb::Date CAniReports::GetFertilitySlotDate(const QString& strCode, std::int32_t lngSlot, vb::Date dtmEvent,
                                           vb::Date dtmPrevious)
{
    return ulvanimals::fertlist::SlotDate(strCode, lngSlot, dtmEvent, dtmPrevious);
}
