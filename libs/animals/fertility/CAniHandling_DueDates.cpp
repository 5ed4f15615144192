// Due dates of the planned fertility actions (first heat, service, returns,
// PD, drying off, calving, the vet's not-served and calving checks), worked
// out from the fertility engine's state of one animal after her events.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Error.h"

namespace {

// A date counts as set only when its serial is above zero, so the empty vb::Date returned below
// for "nothing due" reads as not set when it is tested here.
bool isDueSet(vb::Date d) { return d.serial > 0.0; }

// A herd parameter of the animal type's species as a whole number of days
// (halves to even); the default when the data set has no such row.
std::int32_t dayParameter(const QString& strLSIDType, const char* suffix, int defaultDays)
{
    // Without the helper object no parameter can be read, so error 91 is raised here instead of
    // quietly working with the default.
    auto pf = ulvanimals::pf;
    if (!pf) vb::Raise(91, QStringLiteral("CAniHandling"), QStringLiteral("The shared helper object is not bound"));
    // The row's key is the first character of the animal type followed by the suffix, so a type
    // starting with C and the suffix MVWP read CMVWP.
    const QString value = pf->GetParameterField(strLSIDType.left(1) + QString::fromLatin1(suffix), true, false,
                                                QString::number(defaultDays));
    return vb::CLng(vb::Variant(value));
}

// Looks a negative count up once and keeps it in the caller's variable.
std::int32_t& lookUp(std::int32_t& count, const QString& strLSIDType, const char* suffix, int defaultDays)
{
    // Zero and above are taken as given, so a caller that starts with -1 and passes the same
    // variable for each animal pays for one lookup. The kept figure belongs to the first animal's
    // species; before an animal of another species the variable has to be negative again.
    if (count < 0) count = dayParameter(strLSIDType, suffix, defaultDays);
    return count;
}

// Drops a date lying more than lngCapDays days before the report date.
vb::Date cap(vb::Date d, std::int32_t lngCapDays, vb::Date dtmReportDate)
{
    // The comparison is strict: with a cap of 30 days, a due date of serial 100 is kept on report
    // day 130 and dropped on 131. A cap of zero or less, or an unset report date, switches the
    // test off.
    if (isDueSet(dtmReportDate) && lngCapDays > 0 && dtmReportDate > d + lngCapDays) return vb::Date();
    return d;
}

// The date and the result must both be there; a "+" without a PD date does not count.
bool positivePD(CFertility& f) { return isDueSet(f.PD()) && f.PDResult() == QLatin1String("+"); }

vb::Date laterOfServedAndHeat(CFertility& f)
{
    // An unset date has the lower serial and loses to a set one, so either event may be missing.
    return f.LastServed() > f.LastHeat() ? f.LastServed() : f.LastHeat();
}

// Taken when the caller passes a negative heifer figure; unlike the other intervals it is not read
// from the herd parameters.
constexpr std::int32_t kHeiferServeDays = 450;

} // namespace

vb::Date CAniHandling::GetFirstHeatDueDate(CFertility& objFertility, std::int32_t& lngDays,
                                           const QString& strLSIDType, std::int32_t lngCapDays,
                                           vb::Date dtmReportDate)
{
    // A first heat is awaited only after a calving and while no calving is due; lactation number 0
    // is left out even if LastCalved is set.
    if (!isDueSet(objFertility.LastCalved()) || objFertility.LactNo() <= 0 || isDueSet(objFertility.Due())) return {};
    lookUp(lngDays, strLSIDType, "MFRNSB1", 25);
    return cap(objFertility.LastCalved() + lngDays, lngCapDays, dtmReportDate);
}

// Counts back from the expected calving: Due at serial 2000 with 60 dry days gives 1940. There is
// no cap here, so a drying-off date long past is still returned.
vb::Date CAniHandling::GetDryOffDueDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType)
{
    if (!isDueSet(objFertility.LastCalved()) || objFertility.LactNo() <= 0 || !isDueSet(objFertility.Due())) return {};
    lookUp(lngDays, strLSIDType, "MDryPLen", 60);
    return objFertility.Due() - lngDays;
}

// The date runs from one of three starting points, and only the interval of the branch taken is
// looked up; the other two variables stay as the caller left them.
vb::Date CAniHandling::GetServeDueDate(CFertility& objFertility, std::int32_t& lngHeiferDays,
                                       std::int32_t& lngVWPDays, std::int32_t& lngReturnDays,
                                       const QString& strLSIDType, std::int32_t lngCapDays, vb::Date dtmReportDate)
{
    // Both conditions are needed to stop here: a due date without a recorded service still goes on
    // to the calculation.
    if (isDueSet(objFertility.LastServed()) && isDueSet(objFertility.Due())) return {};
    vb::Date d;
    if (isDueSet(objFertility.LastHeat())) {
        // A recorded heat goes before the lactation number, so heifers and cows alike are then due
        // one return interval after it, e.g. heat at 1000 plus 18 gives 1018.
        d = objFertility.LastHeat() + lookUp(lngReturnDays, strLSIDType, "MFATRetP", 18);
    } else if (objFertility.LactNo() == 0) {
        if (lngHeiferDays < 0) lngHeiferDays = kHeiferServeDays;
        d = objFertility.LastCalved() + lngHeiferDays;
    } else {
        d = objFertility.LastCalved() + lookUp(lngVWPDays, strLSIDType, "MVWP", 45);
    }
    return cap(d, lngCapDays, dtmReportDate);
}

vb::Date CAniHandling::GetFirstReturnDate(CFertility& objFertility, std::int32_t& lngDays,
                                          const QString& strLSIDType, std::int32_t lngCapDays,
                                          vb::Date dtmReportDate)
{
    // A service is enough by itself, even after a positive PD; a heat without a service counts
    // only while there is no positive PD.
    if (!isDueSet(objFertility.LastServed()) && !(isDueSet(objFertility.LastHeat()) && !positivePD(objFertility))) return {};
    lookUp(lngDays, strLSIDType, "MFATRetP", 18);
    return cap(laterOfServedAndHeat(objFertility) + lngDays, lngCapDays, dtmReportDate);
}

vb::Date CAniHandling::GetSecondReturnDate(CFertility& objFertility, std::int32_t& lngDays,
                                           const QString& strLSIDType, std::int32_t lngCapDays,
                                           vb::Date dtmReportDate)
{
    if (!isDueSet(objFertility.LastServed()) && !(isDueSet(objFertility.LastHeat()) && !positivePD(objFertility))) return {};
    // The doubled figure is what stays in the caller's variable, 36 for a parameter of 18. It must
    // therefore not be the variable handed to GetFirstReturnDate, which would take 36 as the
    // single interval.
    if (lngDays < 0) lngDays = 2 * dayParameter(strLSIDType, "MFATRetP", 18);
    return cap(laterOfServedAndHeat(objFertility) + lngDays, lngCapDays, dtmReportDate);
}

vb::Date CAniHandling::GetPDDueDate(CFertility& objFertility, std::int32_t& lngDays, const QString& strLSIDType,
                                    bool blnExcludeUEAfterPDPlus, std::int32_t lngCapDays, vb::Date dtmReportDate)
{
    // A PD date with whatever result ends the wait, as the check has then been done.
    if (!isDueSet(objFertility.LastServedPeriod()) || isDueSet(objFertility.PD())) return {};
    if (blnExcludeUEAfterPDPlus && isDueSet(objFertility.UEAfterPDPlus())) return {};
    lookUp(lngDays, strLSIDType, "MSrv2PD", 32);
    return cap(objFertility.LastServedPeriod() + lngDays, lngCapDays, dtmReportDate);
}

vb::Variant CAniHandling::GetCalvingDueDate(CFertility& objFertility)
{
    // With no calving due the Variant holds an empty date, not Null, so callers test the date's
    // value.
    return vb::Variant(isDueSet(objFertility.Due()) ? objFertility.Due() : vb::Date());
}

vb::Date CAniHandling::GetNotServedActionDate(CFertility& objFertility, std::int32_t& lngVWPDays,
                                              std::int32_t& lngHeiferDays, const QString& strLSIDType,
                                              std::int32_t lngCapDays, vb::Date dtmReportDate,
                                              std::int32_t lngDaysAfterFailure)
{
    if (isDueSet(objFertility.Due())) return {};
    // A service stops the action only if LastServedPeriod is set as well; LastServed alone lets
    // the calculation go on.
    if (isDueSet(objFertility.LastServed()) && isDueSet(objFertility.LastServedPeriod())) return {};
    vb::Date d;
    if (objFertility.LactNo() == 0) {
        if (lngHeiferDays < 0) lngHeiferDays = kHeiferServeDays;
        d = objFertility.LastCalved() + lngHeiferDays;
    } else {
        d = objFertility.LastCalved() + lookUp(lngVWPDays, strLSIDType, "MVWP", 45);
    }
    // Zero or less leaves the date counted from LastCalved as it is, whatever the status.
    if (lngDaysAfterFailure > 0) {
        const QString status = objFertility.FertilityStatus();
        // After a failure dated later than the last calving, the new date replaces the earlier one
        // and is not compared with it. Calved at 1000 with 45 days gives 1045; a PD- at 1100 with
        // 30 days after failure makes it 1130.
        if ((status == QLatin1String("AB") || status == QLatin1String("Abrt") || status == QLatin1String("PD-")) &&
            objFertility.LastFertility() > objFertility.LastCalved())
            d = objFertility.LastFertility() + lngDaysAfterFailure;
    }
    return cap(d, lngCapDays, dtmReportDate);
}

vb::Date CAniHandling::GetPostNCActionDate(CFertility& objFertility, vb::Date dtmVisitDate, std::int32_t lngFromDays,
                                           std::int32_t lngToDays)
{
    const vb::Date calved = objFertility.LastCalved();
    if (!isDueSet(calved) || objFertility.LactNo() <= 0 || lngFromDays < 0 || lngToDays < 0) return {};
    // Both ends of the window count. Calved at 1000 with days 20 to 40, a visit from 1020 to 1040
    // returns 1020, the first day of the window and not the visit date; other visits return no
    // date.
    if (calved + lngFromDays <= dtmVisitDate && dtmVisitDate <= calved + lngToDays) return calved + lngFromDays;
    return {};
}

vb::Date CAniHandling::GetPreNCActionDate(CFertility& objFertility, vb::Date dtmVisitDate, std::int32_t lngFromDays,
                                          std::int32_t lngToDays)
{
    const vb::Date due = objFertility.Due();
    if (!isDueSet(due) || lngFromDays < 0 || lngToDays < 0) return {};
    // The window is mirrored before calving, so the larger figure gives its first day: due at 2000
    // with days 10 to 30, visits from 1970 to 1990 return 1970.
    if (due - lngToDays <= dtmVisitDate && dtmVisitDate <= due - lngFromDays) return due - lngToDays;
    return {};
}
