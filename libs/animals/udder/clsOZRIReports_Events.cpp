// The cow's events other than calvings, mastitis cases and recordings:
// drying-off, service, implant, pregnancy diagnosis, abortion, lameness,
// arrival and departure.  Heat, run-with-bull and weighing change nothing.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"

#include <algorithm>

using namespace ozri;

// ---- Drying-off

void clsOZRIReports::ProcessDry(vb::Date dtmDryDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                                std::int32_t lngCurrentMonth, bool blnSetData)
{
    const vb::Date dry = dtmDryDate;
    const std::int32_t m = lngThisMonth;
    const QString& rt = m_strRptType;
    // The dry date and month are noted before blnSetData is looked at, so a drying-off that writes
    // no figures is still known to the engine.
    m_dtmLastDryDate = dry;
    m_lngDryMonth = m;

    // Month numbers run backwards: 0 is the latest month and m_lngMonthsToReturn the oldest. So m
    // - 1 below is the month after the drying-off.
    if (blnSetData && IsType(rt, {"HPSCC", "HPMA", "ISCC", "MCPS", "UHAL", "HDSUM"}) && m >= 0) {
        // She still counts in milk in the month she is dried off.
        PutMonthValue(QStringLiteral("CowInMilk"), m - 1, 0, SlotMode::FromMonthOn);
        // The two day numbers are subtracted with nothing added: calved on day 40000 and dried off
        // on day 40300 gives 300. A drying-off after the recording date leaves DiM as it was.
        if (IsSet(m_dtmCalvingDate) && dry <= m_dtmRecordingDate)
            PutMonthValue(QStringLiteral("DiM"), m, DaysFrom(m_dtmCalvingDate, dry), SlotMode::InMonth);
        if (IsType(rt, {"HPMA", "HDSUM"})) {
            // MonthEnd(m + 1) + 1 is the first day of month m. In the oldest month the count runs
            // from the calving date instead.
            const vb::Date start = m == m_lngMonthsToReturn ? m_dtmCalvingDate : MonthEnd(m + 1) + 1;
            if (IsSet(start)) {
                // Both end days count: a month starting on day 40000 and a drying-off on day 40009
                // give 10 days. An unset start is skipped above, as the count would otherwise run
                // from 1899.
                const double atRisk = 1 + DaysFrom(start, dry);
                PutMonthValue(QStringLiteral("DaysAtRisk"), m, atRisk, SlotMode::InMonth);
                if (rt == QLatin1String("HPMA")) PutMonthValue(QStringLiteral("DaysInMilk"), m, atRisk, SlotMode::InMonth);
            }
        }
    }
    if (blnSetData) {
        // The lactation's running counts start again after the drying-off.
        if (rt == QLatin1String("HDSUM") && m >= 0)
            PutMonthValue(QStringLiteral("CowInMilkAtRec"), dry > MonthEnd(m) ? m - 1 : m, 0, SlotMode::FromMonthOn);
        if (rt == QLatin1String("ISCC")) PutMonthValue(QStringLiteral("CMCowCasesToDate"), m - 1, 0, SlotMode::FromMonthOn);
        if (rt == QLatin1String("UHAL")) PutMonthText(QStringLiteral("CMQuartersAffected"), m - 1, QString(), true);
        if (IsType(rt, {"ISCC", "UHAL"})) {
            PutMonthValue(QStringLiteral("AbsentCountLact"), m - 1, 0, SlotMode::FromMonthOn);
            PutMonthValue(QStringLiteral("SCCOver200CountLact"), m - 1, 0, SlotMode::FromMonthOn);
        }
        if (IsType(rt, {"ISCC", "DOLR"})) PutMonthValue(QStringLiteral("CMLastDate"), m - 1, 0, SlotMode::FromMonthOn);
        if (IsType(rt, {"MCPS", "UHAL"})) PutMonthValue(QStringLiteral("CMCasesToDate"), m - 1, 0, SlotMode::FromMonthOn);
    }

    // This stands outside the blnSetData blocks, so it also runs for a drying-off that writes no
    // figures.
    ApplyDryState();

    if (blnSetData && rt == QLatin1String("MCPS")) PutEventDay(QStringLiteral("DryDate"), DayNo(dry), lngCurMonth, lngCurrentMonth);
}

// ---- Service and implant

// The day of a service (or an implant) stands in the month it fell in and in
// the month the run counts as current, as the drying-off's day does.
void clsOZRIReports::PutEventDay(const QString& strField, double dblDay, std::int32_t lngCurMonth,
                                 std::int32_t lngCurrentMonth)
{
    // An event whose own month lies outside 0 to m_lngMonthsToReturn is dropped altogether: the
    // current month gets no copy of it either.
    if (lngCurMonth < 0 || lngCurMonth > m_lngMonthsToReturn) return;
    PutMonthValue(strField, lngCurMonth, dblDay, SlotMode::InMonth);
    PutMonthValue(strField, lngCurrentMonth, dblDay, SlotMode::InMonth);
}

// The day and month of the service are kept in members for every report type, because ProcessPD
// and ProcessAbort later work out from them, through PregnancyMonth, where a pregnancy starts. The
// month fields are written for HDSUM alone.
void clsOZRIReports::ProcessServed(vb::Date dtmServeDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                                   std::int32_t lngCurrentMonth, bool blnSetData)
{
    const double served = DayNo(dtmServeDate);
    const std::int32_t m = lngThisMonth;
    m_lngServeDay = static_cast<std::int32_t>(served);
    m_lngServeMonth = m;
    if (!blnSetData || m_strRptType != QLatin1String("HDSUM")) return;

    PutEventDay(QStringLiteral("ServeDate"), served, lngCurMonth, lngCurrentMonth);
    // The three modes differ on a second service. With services on days 40000 and 40021,
    // FirstServeDate stays 40000, LastServeDate becomes 40021 and NoServes becomes 2.
    PutMonthValue(QStringLiteral("FirstServeDate"), m, served, SlotMode::FromFirstUnsetOn);
    PutMonthValue(QStringLiteral("LastServeDate"), m, served, SlotMode::FromMonthOn);
    PutMonthValue(QStringLiteral("NoServes"), m, 1, SlotMode::AddFromMonthOn);
}

void clsOZRIReports::ProcessImplant(vb::Date dtmImplantDate, std::int32_t lngThisMonth, std::int32_t lngCurMonth,
                                    std::int32_t lngCurrentMonth, bool blnSetData)
{
    // An implant counts as a service that fixes the pregnancy at once.
    const double implanted = DayNo(dtmImplantDate);
    const std::int32_t m = lngThisMonth;
    // The implant has its own pair of members, apart from the service's, so that PregnancyMonth
    // can take the later of the two.
    m_lngImplantDay = static_cast<std::int32_t>(implanted);
    m_lngImplantMonth = m;
    if (!blnSetData || m_strRptType != QLatin1String("HDSUM")) return;

    PutEventDay(QStringLiteral("ImplantDate"), implanted, lngCurMonth, lngCurrentMonth);
    // PregnancyDate is set here without waiting for a diagnosis. A later one that is not positive,
    // or an abortion, sets it back to 0.
    PutMonthValue(QStringLiteral("PregnancyDate"), m, implanted, SlotMode::FromMonthOn);
    PutEventDay(QStringLiteral("ServeDate"), implanted, lngCurMonth, lngCurrentMonth);
    PutMonthValue(QStringLiteral("FirstServeDate"), m, implanted, SlotMode::FromFirstUnsetOn);
    PutMonthValue(QStringLiteral("LastServeDate"), m, implanted, SlotMode::FromMonthOn);
    PutMonthValue(QStringLiteral("NoServes"), m, 1, SlotMode::AddFromMonthOn);
}

// ---- A cow passed over

void clsOZRIReports::PassOverEvent(vb::Date dtmEvent, const QString& strType, const QString& strFixed)
{
    // For the other report types nothing is gathered, and PassOverCow stores no record for them
    // either.
    if (m_strRptType != QLatin1String("HDSUM")) return;
    // Her rows all fall in the last month, and every write below carries
    // into all her months: as ProcessCalving, ProcessServed and
    // ProcessImplant leave the four fields.
    OZRIPassedOverCow& c = m_passingOver;
    const std::int32_t dayWidth = FieldWidth(QStringLiteral("FirstServeDate"));
    // This event starts a new lactation: the service figures go back to zero, so that the next
    // service counts as the first again.
    if (strType == QLatin1String("ZZ") && strFixed == QLatin1String("B")) {
        c.dblFirstServeDate = c.dblLastServeDate = c.dblNoServes = 0;
        // A day number of zero or below leaves the calving date already held.
        if (DayNo(dtmEvent) > 0) c.dblCalvedDate = SlotReadsBack(DayNo(dtmEvent), FieldWidth(QStringLiteral("CalvedDate")));
        return;
    }
    // From here on the event counts as a service. Any other type, or ZZ with another strFixed,
    // leaves the cow's record unchanged.
    if (strType != QLatin1String("ZI") && !(strType == QLatin1String("ZZ") && strFixed == QLatin1String("U"))) return;
    const double day = DayNo(dtmEvent);
    // Zero stands for no service yet, so the first date is filled once and holds until the branch
    // above clears it, while the last date is replaced by each service.
    if (c.dblFirstServeDate == 0) c.dblFirstServeDate = SlotReadsBack(day, dayWidth);
    c.dblLastServeDate = SlotReadsBack(day, FieldWidth(QStringLiteral("LastServeDate")));
    // A count adds to what its slot holds, or starts at 1 where it holds none.
    const std::int32_t countWidth = FieldWidth(QStringLiteral("NoServes"));
    // Starting from 0, three services give 1, 2 and 3. Both the 1 and the sum pass through
    // SlotReadsBack, so the count is held to the width of its slot at each step.
    c.dblNoServes = c.dblNoServes == 0 ? SlotReadsBack(1, countWidth)
                                       : SlotReadsBack(c.dblNoServes + SlotReadsBack(1, countWidth), countWidth);
}

// Call this once after the last PassOverEvent of a cow. It puts her number on the gathered record
// and appends a copy to m_vecPassedOver.
void clsOZRIReports::PassOverCow(std::int32_t lngLSID)
{
    if (m_strRptType == QLatin1String("HDSUM")) {
        m_passingOver.lngLSID = lngLSID;
        m_vecPassedOver.push_back(m_passingOver);
    }
    // The record is emptied for the next cow. Without this her service count and dates would carry
    // on from those of the cow before.
    m_passingOver = OZRIPassedOverCow{};
}

namespace {

// The month a pregnancy is written from: that of the latest service or
// implant of the lactation (the later of the two when both), else the event's.
std::int32_t PregnancyMonth(std::int32_t m, std::int32_t serveDay, std::int32_t serveMonth, std::int32_t implantDay,
                            std::int32_t implantMonth)
{
    // A service or implant counts here when both its day and its month are other than 0. If
    // neither qualifies, the event's own month is used.
    if (!((serveDay != 0 && serveMonth != 0) || (implantDay != 0 && implantMonth != 0))) return m;
    // The smaller month number is the later month: a service in month 5 and an implant in month 3
    // give 3.
    if (serveDay != 0 && implantDay != 0) return std::min(serveMonth, implantMonth);
    return serveDay != 0 ? serveMonth : implantMonth;
}

} // namespace

// ---- Pregnancy diagnosis, abortion, lameness

void clsOZRIReports::ProcessPD(vb::Date dtmPDDate, const QString& strPDResult, std::int32_t lngCurrLactNo,
                               std::int32_t lngThisMonth, std::int32_t lngCurMonth, std::int32_t lngCurrentMonth)
{
    // A lone plus sign, with or without blanks around it, is positive. Any other result, an empty
    // one included, is written as 0.
    const bool positive = strPDResult.trimmed() == QLatin1String("+");
    const double day = DayNo(dtmPDDate);
    const QString& rt = m_strRptType;

    if (rt == QLatin1String("HDSUM")) {
        // The result is written from the month of the service or implant, not that of the test: a
        // test in month 2 after a service in month 4 fills the slots from month 4 on.
        const std::int32_t p =
            PregnancyMonth(lngThisMonth, m_lngServeDay, m_lngServeMonth, m_lngImplantDay, m_lngImplantMonth);
        PutMonthValue(QStringLiteral("PDDate"), p, day, SlotMode::FromMonthOn);
        PutMonthValue(QStringLiteral("PregnancyDate"), p, positive ? day : 0, SlotMode::FromMonthOn);
        PutMonthValue(QStringLiteral("PDResult"), p, positive ? 1 : 0, SlotMode::FromMonthOn);
        return;
    }
    // Unlike HDSUM, these types hold the result in single months, and a test outside the months
    // returned is dropped.
    if (!IsType(rt, {"MCPS", "UHAL"}) || lngCurMonth < 0 || lngCurMonth > m_lngMonthsToReturn) return;

    PutMonthValue(QStringLiteral("PDResult"), lngCurMonth, positive ? 1 : 0, SlotMode::InMonth);
    // MCPS copies the date and result to the current month whatever the age of the test. UHAL
    // holds the result alone, and copies it there if CurrentEvent accepts the test.
    if (rt == QLatin1String("MCPS")) {
        PutMonthValue(QStringLiteral("PDDate"), lngCurMonth, day, SlotMode::InMonth);
        PutMonthValue(QStringLiteral("PDDate"), lngCurrentMonth, day, SlotMode::InMonth);
        PutMonthValue(QStringLiteral("PDResult"), lngCurrentMonth, positive ? 1 : 0, SlotMode::InMonth);
    } else if (CurrentEvent(dtmPDDate, lngCurrLactNo)) {
        PutMonthValue(QStringLiteral("PDResult"), lngCurrentMonth, positive ? 1 : 0, SlotMode::InMonth);
    }
}

// ProcessPD and ProcessLame ask this for UHAL, to decide whether an event may also stand in the
// current month.
bool clsOZRIReports::CurrentEvent(vb::Date dtmEvent, std::int32_t lngCurrLactNo) const
{
    // Within the month before the recording date, or in the current
    // lactation when the report counts only its events.
    if (m_blnCurrentLactEventsOnly) return lngCurrLactNo == m_lngLactNo;
    // The limit day itself counts: with a recording on 15 May, an event on 15 April is still
    // current and one on 14 April is not. There is no upper limit.
    return DayNo(dtmEvent) >= DayNo(vb::DateAdd(QStringLiteral("m"), -1, m_dtmRecordingDate));
}

void clsOZRIReports::ProcessAbort(std::int32_t lngThisMonth)
{
    if (m_strRptType != QLatin1String("HDSUM")) return;
    // This must be the same starting month as in ProcessPD. Clearing from the abortion's own month
    // would leave the pregnancy date standing in the months between service and abortion.
    const std::int32_t p =
        PregnancyMonth(lngThisMonth, m_lngServeDay, m_lngServeMonth, m_lngImplantDay, m_lngImplantMonth);
    PutMonthValue(QStringLiteral("PregnancyDate"), p, 0, SlotMode::FromMonthOn);
}

void clsOZRIReports::ProcessLame(vb::Date dtmLameDate, std::int32_t lngCurrLactNo, std::int32_t lngThisMonth,
                                 std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth)
{
    (void)lngThisMonth;
    const QString& rt = m_strRptType;
    if (!IsType(rt, {"ISCC", "MCPS", "UHAL"}) || lngCurMonth < 0 || lngCurMonth > m_lngMonthsToReturn) return;
    const double day = DayNo(dtmLameDate);
    PutMonthValue(QStringLiteral("LameDate"), lngCurMonth, day, SlotMode::InMonth);
    // ISCC and MCPS show the lameness in the current month whatever its age, UHAL only if it is a
    // current event. lngCurMonth comes in by reference but is not changed here.
    if (IsType(rt, {"ISCC", "MCPS"}) || CurrentEvent(dtmLameDate, lngCurrLactNo))
        PutMonthValue(QStringLiteral("LameDate"), lngCurrentMonth, day, SlotMode::InMonth);
}

void clsOZRIReports::ProcessHeat() {}

void clsOZRIReports::ProcessRunWith() {}

void clsOZRIReports::ProcessWeighed() {}

// ---- Arrival and departure

void clsOZRIReports::ProcessOnFarm(vb::Date dtmOnFarm, std::int32_t lngThisMonth, bool blnSetData)
{
    const std::int32_t m = lngThisMonth;
    // The flag is set before the return below, so an arrival that writes no figures still marks
    // her as on the farm.
    m_blnOnFarm = true;
    if (!blnSetData || m < 0) return;
    PutMonthValue(QStringLiteral("CowInHerd"), m, 1, SlotMode::FromMonthOn);
    // The arrival day counts: arriving on the 10th with a month end on the 30th gives 21 days.
    // Later months are not filled here; for HDSUM, FinalizeArray works them out.
    if (IsType(m_strRptType, {"HPMA", "HDSUM"}))
        PutMonthValue(QStringLiteral("DaysInHerd"), m, 1 + DaysFrom(dtmOnFarm, MonthEnd(m)), SlotMode::InMonth);
    if (m_strRptType == QLatin1String("HDSUM"))
        PutMonthValue(QStringLiteral("CowInHerdAtRec"), m, 1, SlotMode::FromMonthOn);
}

void clsOZRIReports::ProcessOffFarm(vb::Date dtmOFFDate, const QString& strMoveSubType, const QString& strInvComment,
                                    std::int32_t lngThisMonth, std::int32_t lngCurrentMonth, bool blnSetData)
{
    // The lambda holds strInvComment by reference. That is enough because the overload below calls
    // it before returning and does not store it.
    ProcessOffFarm(dtmOFFDate, strMoveSubType, [&strInvComment] { return strInvComment; }, lngThisMonth,
                   lngCurrentMonth, blnSetData);
}

// The comment comes as a function so that its text is fetched only when the mastitis test needs
// it. An empty function counts as no comment.
void clsOZRIReports::ProcessOffFarm(vb::Date dtmOFFDate, const QString& strMoveSubType,
                                    const std::function<QString()>& fnInvComment, std::int32_t lngThisMonth,
                                    std::int32_t lngCurrentMonth, bool blnSetData)
{
    const vb::Date off = dtmOFFDate;
    const std::int32_t m = lngThisMonth;
    const QString& rt = m_strRptType;
    m_blnOnFarm = false;
    if (!blnSetData) return;

    // She still counts in the herd in the month she leaves.
    PutMonthValue(QStringLiteral("CowInHerd"), m - 1, 0, SlotMode::FromMonthOn);

    if (IsType(rt, {"HPSCC", "HPMA", "ISCC", "MCPS", "UHAL", "HDSUM"}) && m >= 0) {
        PutMonthValue(QStringLiteral("CowInMilk"), m - 1, 0, SlotMode::FromMonthOn);
        // A cow already dry keeps the DiM her drying-off gave her. Here the leaving day counts
        // too: calved on day 40000 and gone on day 40300 gives 301.
        if (IsSet(m_dtmCalvingDate) && off <= m_dtmRecordingDate && m_blnInMilk)
            PutMonthValue(QStringLiteral("DiM"), m, 1 + DaysFrom(m_dtmCalvingDate, off), SlotMode::InMonth);
        if (IsType(rt, {"HPMA", "HDSUM"})) {
            const vb::Date start = m == m_lngMonthsToReturn ? m_dtmCalvingDate : MonthEnd(m + 1) + 1;
            if (IsSet(start)) {
                const double days = 1 + DaysFrom(start, off);
                // A dry cow gets no days at risk in milk, but her days still go into the overall
                // and in-herd figures below.
                if (m_blnInMilk) {
                    PutMonthValue(QStringLiteral("DaysAtRisk"), m, days, SlotMode::InMonth);
                    if (rt == QLatin1String("HPMA"))
                        PutMonthValue(QStringLiteral("DaysInMilk"), m, days, SlotMode::InMonth);
                }
                PutMonthValue(QStringLiteral("DaysAtRiskOverall"), m, days, SlotMode::InMonth);
                PutMonthValue(QStringLiteral("DaysInHerd"), m, days, SlotMode::InMonth);
            }
        }
    }

    // The week includes both end days: with the last case on day 40000, leaving on day 40006 gives
    // 7 and counts, and day 40007 gives 8 and does not. The comment is fetched last, after the
    // cheaper tests, and matched in any letter case.
    if (rt == QLatin1String("HDSUM") && m >= 0) {
        // A death from mastitis: within a week of her last clinical case.
        if (IsSet(m_dtmLastCMDate) && 1 + DaysFrom(m_dtmLastCMDate, off) <= 7 &&
            strMoveSubType == QLatin1String("Z") && fnInvComment &&
            fnInvComment().toUpper().contains(QLatin1String("MASTITIS")))
            PutMonthValue(QStringLiteral("CMCowFatal"), m, 1, SlotMode::AddInMonth);
        // If she left after MonthEnd(m) she still counts at that month's recording, so the zeros
        // start a month later.
        const std::int32_t from = off > MonthEnd(m) ? m - 1 : m;
        PutMonthValue(QStringLiteral("CowInHerdAtRec"), from, 0, SlotMode::FromMonthOn);
        PutMonthValue(QStringLiteral("CowInMilkAtRec"), from, 0, SlotMode::FromMonthOn);
    }

    if (rt == QLatin1String("ISCC")) PutMonthValue(QStringLiteral("CMCowCasesToDate"), m - 1, 0, SlotMode::FromMonthOn);
    // This takes back the current month's copy of the day that ProcessDry wrote through
    // PutEventDay.
    if (rt == QLatin1String("MCPS")) PutMonthValue(QStringLiteral("DryDate"), lngCurrentMonth, 0, SlotMode::InMonth);
    if (rt == QLatin1String("UHAL")) PutMonthText(QStringLiteral("CMQuartersAffected"), m - 1, QString(), true);
    if (IsType(rt, {"ISCC", "UHAL"})) {
        PutMonthValue(QStringLiteral("AbsentCountLact"), m - 1, 0, SlotMode::FromMonthOn);
        PutMonthValue(QStringLiteral("SCCOver200CountLact"), m - 1, 0, SlotMode::FromMonthOn);
    }
    if (IsType(rt, {"ISCC", "DOLR"})) PutMonthValue(QStringLiteral("CMLastDate"), m - 1, 0, SlotMode::FromMonthOn);
    if (IsType(rt, {"MCPS", "UHAL"})) PutMonthValue(QStringLiteral("CMCasesToDate"), m - 1, 0, SlotMode::FromMonthOn);
}
