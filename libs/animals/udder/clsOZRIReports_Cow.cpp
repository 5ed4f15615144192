// The cow in hand: starting and finishing a cow, her milk recordings, the
// herd recording days she missed while in milk (absent recordings), the
// drying-off her calving expects when no drying-off event brings it, and
// the lactation-to-date yields written when she is finished.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>

using namespace ozri;

// ---- Starting and finishing a cow

void clsOZRIReports::SetLSIDNo(std::int32_t lngLSID, std::int32_t& lngLSIDOut, std::int32_t lngThisMonth,
                               std::int32_t& lngCurMonth, std::int32_t lngCurrentMonthIn,
                               jet::RecordsetPtr& rsRecordings, vb::Date dtmDueDateIn)
{
    if (lngLSID == m_lngLSID) return;

    if (m_lngLSID != 0) {
        // Absent recordings and an expected drying-off up to the end of the window.
        const vb::Date lastEnd = MonthEnd(0);
        const vb::Date check = DayNo(lastEnd) == DayNo(vb::DateSerial(9999, 12, 31)) ? lastEnd : lastEnd + 1;
        CheckPseudoRecordings(check, lngThisMonth, lngCurMonth, lngCurrentMonthIn);
        CheckDryDate(check, lngThisMonth);

        if (IsType(m_strRptType, {"MCPS", "HDSUM"}) && rsRecordings) {
            // The yields read the cow's recordings from her first row; the
            // loop's stream is put back where it stood.
            const bool atEnd = rsRecordings->EOF_();
            vb::Variant back;
            if (!atEnd) back = rsRecordings->Bookmark();
            if (!m_vntFirstRecBookmark.IsEmpty()) rsRecordings->SetBookmark(m_vntFirstRecBookmark);
            SetLactationToDateYields(lngCurrentMonthIn, rsRecordings);
            if (!atEnd) {
                rsRecordings->SetBookmark(back);
            } else if (!rsRecordings->EOF_()) {
                rsRecordings->MoveLast();
                rsRecordings->MoveNext();
            }
        }

        lngCurMonth = 0;
        if (m_blnCowHasData || m_blnAddAllAnimals) {
            m_blnClosingCow = true;
            SetDryPeriodOutcome(lngCurMonth, lngCurrentMonthIn, true);
            m_blnClosingCow = false;
            AddCowToMonthlyDetails();
        }
    }

    m_lngLSID = lngLSID;
    lngLSIDOut = lngLSID;
    if (lngLSID == 0) return;

    // A cow with no recordings left keeps no bookmark of another cow's row.
    m_vntFirstRecBookmark = (rsRecordings && !rsRecordings->EOF_()) ? rsRecordings->Bookmark() : vb::Variant();

    ResetCowMonthData();
    ResetCowState();

    if (HasField(QStringLiteral("DueDate")))
        PutMonthValue(QStringLiteral("DueDate"), 1, DayNo(dtmDueDateIn), SlotMode::InMonth);
}

void clsOZRIReports::ResetCowState()
{
    if (m_strRptType.isEmpty()) vb::Raise(ErrNoReportType, ErrSource, QStringLiteral("No Report Type Set!"));
    if (m_lngMonthsToReturn == 0)
        vb::Raise(ErrNoMonthsToReturn, ErrSource, QStringLiteral("No Months to Return Set!"));

    m_blnDry = true;
    m_blnInMilk = false;
    m_blnOnFarm = false;
    m_blnCowHasData = false;
    m_blnClosingCow = false;
    m_lngLactNo = 0;
    m_dtmCalvingDate = m_dtmDryDate = vb::Date();
    m_dtmLactStart = m_dtmLactEnd = m_dtmLast305Start = m_dtmLast305End = vb::Date();
    m_dtmLYLactStart = m_dtmLYLactEnd = m_dtmLY305Start = m_dtmLY305End = vb::Date();
    m_lngLast305LactNo = m_lngLY305LactNo = 0;
    m_dtmLastRecDate = vb::Date();
    m_dblLastSCC = m_dblPrevSCC = 0;
    m_dtmLastCMDate = m_dtmLastSMDate = vb::Date();
    for (auto* cure : {&m_avntCMCure, &m_avntSMCure}) *cure = {false, false, -1, -1, -1};
    m_lngCMCureMonth = m_lngSMCureMonth = -1;
    m_avntQuarterCM.fill(QuarterCase{});
    m_avntQuarterSM.fill(QuarterCase{});
    m_lngPrevSCCThresh = 0;
    m_lngDryMonth = -1;
    m_dtmLastDryDate = vb::Date();
    m_lngDPOutcomeMonth = -1;
    m_lngServeDay = m_lngServeMonth = m_lngImplantDay = m_lngImplantMonth = 0;
    m_strCurrentINF = QStringLiteral("COUNINF");
    m_alngInfSCCs = {-1, -1, -1};
    m_strThirtyDayINF.clear();
    m_strDCTStatus = QStringLiteral("CODCTUNI");
    m_vntDryOffHistory = {QString(), QStringLiteral("COUNINF"), QStringLiteral("CODCTUNI"), QStringLiteral("COUNINF"),
                          QStringLiteral("CODCTUNI")};

    // The walk over the herd's recording days starts from the earliest.
    if (m_blnHerdRecordingsExist && m_rsHerdRecordings) m_rsHerdRecordings->MoveLast();
}

// ---- Recordings

void clsOZRIReports::ProcessRecording(vb::Date dtmRecDate, double dblYield, double dblSCC, double dblFat,
                                      double dblProtein, double dblLactose, std::int32_t lngThisMonth,
                                      std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth, bool blnSetData,
                                      bool blnPseudoRecording)
{
    // Only the herd's recording days of the run count.
    if (m_dicRecordingDates.find(static_cast<std::int32_t>(DayNo(dtmRecDate))) == m_dicRecordingDates.end()) return;

    if (blnPseudoRecording) {
        const bool applies = IsSet(m_dtmCalvingDate) && m_blnOnFarm && !m_blnDry && dtmRecDate > m_dtmCalvingDate &&
                             dtmRecDate < m_dtmDryDate && dtmRecDate > m_dtmLastRecDate;
        if (!applies) return;
    }

    m_dblPrevSCC = m_dblLastSCC;
    m_dblLastSCC = m_dblSCC = dblSCC;
    m_dblYield = std::max(dblYield, 0.0);
    m_dblFat = std::max(dblFat, 0.0);
    m_dblProtein = std::max(dblProtein, 0.0);
    m_dblLactose = std::max(dblLactose, 0.0);
    m_dtmCurRecDate = dtmRecDate;

    ApplyRecordingToMonth(lngThisMonth, lngCurMonth, lngCurrentMonth, blnSetData);

    m_dtmLastRecDate = dtmRecDate;
}

namespace {

// One step of a case's cure follow-up (0 following, 1 first of its quarter,
// 2..4 the counts since the case): whether the count cures the case.
bool FollowCure(std::array<vb::Variant, 5>& cure, double count)
{
    auto at = [&](int i) { return vb::CDbl(cure[i]); };
    if (at(2) == -1) {
        cure[2] = count;
        return false;
    }
    if (at(3) == -1) {
        cure[3] = count;
        return at(2) < 100 && at(3) < 100;
    }
    if (at(4) != -1) {
        cure[2] = cure[3];
        cure[3] = cure[4];
    }
    cure[4] = count;
    return (at(3) < 100 && at(4) < 100) || (at(2) < 200 && at(3) < 200 && at(4) < 200);
}

} // namespace

void clsOZRIReports::ApplyRecordingToMonth(std::int32_t lngThisMonth, std::int32_t& lngCurMonth,
                                           std::int32_t lngCurrentMonth, bool blnSetData)
{
    const std::int32_t m = lngCurMonth;
    m_blnThirtyDayRec = false;
    if (m_dtmCurRecDate > m_dtmRecordingDate || !IsSet(m_dtmCalvingDate) || m > m_lngMonthsToReturn || m < 0) return;

    m_blnThirtyDayRec = DayNo(m_dtmCurRecDate) <= DayNo(m_dtmCalvingDate) + 30;
    m_strPreviousINF = m_strCurrentINF;
    m_blnPredictedHigh = false;
    m_blnUncertainRec = false;

    // A recording without a count shortly after a mastitis case is taken as
    // high when the report asks for it; otherwise it is uncertain.
    if (m_dblSCC == 0 || m_dblSCC == kAbsentCount) {
        const vb::Date lastCase = std::max(m_dtmLastCMDate, m_dtmLastSMDate);
        if (IsSet(lastCase) && m_blnPredictHighSCCFromCM && DayNo(m_dtmCurRecDate) <= DayNo(lastCase) + 7)
            m_blnPredictedHigh = true;
        else
            m_blnUncertainRec = true;
    }
    if (m_dblSCC == 0 && m_blnPredictedHigh) m_dblSCC = kPredictedHighCure;

    // Cure follow-up of the latest clinical, then sub-clinical case.
    if (m_dblSCC != 0) {
        struct Follow {
            std::array<vb::Variant, 5>& cure;
            std::int32_t& month;
            const char* cured;
            const char* curedNoRepeat;
        };
        for (Follow f : {Follow{m_avntCMCure, m_lngCMCureMonth, "CMCure", "CMRCure"},
                         Follow{m_avntSMCure, m_lngSMCureMonth, "SMCure", "SMRCure"}}) {
            if (!vb::CBool(f.cure[0])) continue;
            if (!FollowCure(f.cure, m_dblSCC)) continue;
            if (blnSetData && m_strRptType == QLatin1String("HPMA") && f.month >= 0 && f.month <= m_lngMonthsToReturn) {
                PutMonthValue(QLatin1String(f.cured), f.month, 1, SlotMode::AddInMonth);
                if (!vb::CBool(f.cure[1])) PutMonthValue(QLatin1String(f.curedNoRepeat), f.month, 1, SlotMode::AddInMonth);
            }
            f.cure = {false, false, -1, -1, -1};
            f.month = -1;
        }
    }
    if (m_dblSCC == kPredictedHighCure) m_dblSCC = 0;

    // Dry-cow therapy: a high count in the three months before the drying-off
    // (the count asked first: most are not high, and the date is worked out
    // only for those that are).
    if (m_dblSCC >= m_lngDCTThresh) {
        // The date three months before the drying-off is worked out again
        // only when the drying-off date has changed.
        if (!m_blnDCTFromKnown || m_dtmDCTFromDryDate.serial != m_dtmDryDate.serial) {
            m_dtmDCTFrom = vb::DateAdd(QStringLiteral("m"), -3, m_dtmDryDate);
            m_dtmDCTFromDryDate = m_dtmDryDate;
            m_blnDCTFromKnown = true;
        }
        if (m_dtmCurRecDate >= m_dtmDCTFrom) m_strDCTStatus = QStringLiteral("CODCTINF");
    }

    const std::int32_t t =
        DaysFrom(m_dtmCalvingDate, m_dtmCurRecDate) < 4 ? m_lngSCCEarlyThresh : m_lngSCCMainThresh;
    const double count = m_dblSCC;
    const bool absent = count == kAbsentCount;

    if (blnSetData) {
        const QString& rt = m_strRptType;
        if (IsType(rt, {"HPSCC", "HDSUM"}) && !absent)
            PutMonthValue(QStringLiteral("SCCOver200"), m, count > 200 ? 1 : 0, SlotMode::InMonth);
        if (IsType(rt, {"ISCC", "UHAL"})) {
            if (absent) PutMonthValue(QStringLiteral("AbsentCountLact"), m, 1, SlotMode::AddFromMonthOn);
            if (count > 200 && !absent) PutMonthValue(QStringLiteral("SCCOver200CountLact"), m, 1, SlotMode::AddFromMonthOn);
            PutMonthValue(QStringLiteral("CurrentRecording"), m, 1, SlotMode::InMonth);
        }
        if (IsType(rt, {"MCPS", "HDSUM"})) {
            PutMonthValue(QStringLiteral("CurrentFat"), m, m_dblFat * 1000, SlotMode::InMonth);
            PutMonthValue(QStringLiteral("CurrentProtein"), m, m_dblProtein * 1000, SlotMode::InMonth);
        }
        if (IsType(rt, {"ISCC", "MCPS", "UHAL", "DOLR", "HDSUM"}))
            PutMonthValue(QStringLiteral("CurrentCellCount"), m, count, SlotMode::InMonth);
        if (IsType(rt, {"ISCC", "UHAL", "MCPS", "HDSUM"}))
            PutMonthValue(QStringLiteral("CurrentYield"), m, m_dblYield * 1000, SlotMode::InMonth);
        if (IsType(rt, {"ISCC", "UHAL", "MCPS"}))
            PutMonthValue(QStringLiteral("MastitisInSevenDays"), m, m_blnPredictedHigh ? 1 : 0, SlotMode::InMonth);
    }

    if (m_strRptType == QLatin1String("HDSUM")) {
        if (blnSetData) PutMonthValue(QStringLiteral("PrevSCCThresh"), m, m_lngPrevSCCThresh, SlotMode::InMonth);
        m_lngPrevSCCThresh = t;
        if (blnSetData) {
            PutMonthValue(QStringLiteral("ThisSCCThresh"), m, t, SlotMode::InMonth);
            PutMonthValue(QStringLiteral("PrevCellCount"), m, m_dblPrevSCC, SlotMode::InMonth);
        }
    }

    // An uncertain recording enters the rules as no count.
    bool uncertainWasAbsent = false;
    if (m_blnUncertainRec) {
        uncertainWasAbsent = m_dblSCC == kAbsentCount;
        m_dblSCC = 0;
    }

    // Thirty-day result.
    if (m_strThirtyDayINF.isEmpty() && m_blnThirtyDayRec) {
        m_strThirtyDayINF = m_dblSCC >= t ? QStringLiteral("COINF") : QStringLiteral("COUNINF");
        if (blnSetData && IsType(m_strRptType, {"HPSCC", "HPMA", "HDSUM"}))
            PutMonthText(QStringLiteral("ThirtyDay"), m, m_strThirtyDayINF, false);
    }

    if (m_blnPredictedHigh && m_dblSCC == 0) m_dblSCC = kPredictedHighCount;

    // Infection status.
    if (m_blnUncertainRec) {
        auto empty = std::find(m_alngInfSCCs.begin(), m_alngInfSCCs.end(), -1);
        if (empty != m_alngInfSCCs.end()) {
            *empty = 0;
        } else {
            m_alngInfSCCs = {m_alngInfSCCs[1], m_alngInfSCCs[2], 0};
        }
        m_strCurrentINF = QStringLiteral("COUNCERT");
    } else {
        UpdateInfectionStatus(t);
    }

    if (m_dblSCC == kPredictedHighCount) m_dblSCC = 0;
    if (m_blnUncertainRec && uncertainWasAbsent) m_dblSCC = kAbsentCount;

    // The status after the first recording of a lactation.
    if (blnSetData && IsType(m_strRptType, {"ISCC", "UHAL"}) && m_blnFirstRecPending && lngThisMonth >= 0)
        PutMonthText(QStringLiteral("CalvingINF"), lngThisMonth, m_strCurrentINF, true);

    SetDryPeriodOutcome(lngCurMonth, lngCurrentMonth, blnSetData);

    m_blnFirstRecPending = false;
    m_blnPredictedHigh = false;
    m_blnUncertainRec = false;
}

void clsOZRIReports::CheckPseudoRecordings(vb::Date dtmCheckDate, std::int32_t lngThisMonth,
                                           std::int32_t& lngCurMonth, std::int32_t lngCurrentMonth)
{
    if (!IsSet(m_dtmCalvingDate) || !m_blnOnFarm || m_blnDry || !m_blnHerdRecordingsExist || !m_rsHerdRecordings)
        return;

    const std::int32_t n = m_lngMonthsToReturn;
    auto& days = *m_rsHerdRecordings;
    // One recording day: false when it is on or after the check date.
    auto step = [&](vb::Date r) {
        if (DayNo(r) >= DayNo(dtmCheckDate)) return false;
        if (r > m_dtmCalvingDate && r < m_dtmDryDate && r > m_dtmLastRecDate) {
            std::int32_t month = n + 1;
            for (std::int32_t i = 0; i <= n; ++i) {
                const vb::Date end = MonthEnd(i);
                if (!IsSet(end)) break;
                if (DayNo(end) == DayNo(r)) {
                    month = i;
                    break;
                }
                if (r > end) {
                    month = i - 1;
                    break;
                }
            }
            lngCurMonth = month;
            if (DaysFrom(m_dtmCalvingDate, r) > 3) {
                // She was in milk and not recorded: an absent recording.
                m_dtmCurRecDate = r;
                m_dblPrevSCC = m_dblLastSCC;
                m_dblSCC = m_dblLastSCC = kAbsentCount;
                m_dblYield = m_dblFat = m_dblProtein = m_dblLactose = 0;
                ApplyRecordingToMonth(lngThisMonth, lngCurMonth, lngCurrentMonth, true);
                m_dtmLastRecDate = r;
            } else if (month >= 0 && month <= n) {
                m_blnCowHasData = true;
            }
        }
        return true;
    };
    // Forward in time from where the last walk stopped (the list is latest
    // first).  The days are read from the list once; the list's own place
    // is where each walk starts and is left where it stops.
    const long at = days.AbsolutePosition();
    if (at == jet::ado::adPosBOF || at == jet::ado::adPosEOF) return;
    if (at < 1) {
        while (!days.BOF_() && !days.EOF_()) {
            if (!step(vb::CDate(days.Fields(QStringLiteral("MADate")).Value()))) break;
            days.MovePrevious();
        }
        return;
    }
    if (m_rsHerdDaysRead != m_rsHerdRecordings || long(m_adtmHerdDays.size()) != days.RecordCount()) {
        m_adtmHerdDays.clear();
        const jet::ado::Field date = days.Fields(QStringLiteral("MADate"));
        for (days.MoveFirst(); !days.EOF_(); days.MoveNext()) m_adtmHerdDays.push_back(vb::CDate(date.Value()));
        m_rsHerdDaysRead = m_rsHerdRecordings;
        days.setAbsolutePosition(at);
    }
    long i = at - 1;
    while (i >= 0 && step(m_adtmHerdDays[std::size_t(i)])) --i;
    if (i == at - 1) return;
    if (i >= 0) {
        days.setAbsolutePosition(i + 1);
    } else {
        days.MoveFirst();
        days.MovePrevious();
    }
}

// ---- Drying-off expected at calving

void clsOZRIReports::ApplyDryState()
{
    m_blnDry = true;
    m_blnInMilk = false;
    m_avntQuarterCM.fill(QuarterCase{});
    m_avntQuarterSM.fill(QuarterCase{});
    m_dtmLastCMDate = m_dtmLastSMDate = vb::Date();
    if (m_lngLactNo > 0) {
        m_vntDryOffHistory[3] = m_vntDryOffHistory[1];
        m_vntDryOffHistory[4] = m_vntDryOffHistory[2];
        m_vntDryOffHistory[1] = m_strCurrentINF;
        m_vntDryOffHistory[2] = m_strDCTStatus;
    }
    m_alngInfSCCs = {-1, -1, -1};
    m_strCurrentINF = QStringLiteral("COUNINF");
    m_strDCTStatus = QStringLiteral("CODCTUNI");
    m_strThirtyDayINF.clear();
}

void clsOZRIReports::CheckDryDate(vb::Date dtmCheckDate, std::int32_t lngThisMonth)
{
    (void)lngThisMonth;
    if (m_blnDry || DayNo(dtmCheckDate) <= DayNo(m_dtmDryDate)) return;

    const std::int32_t n = m_lngMonthsToReturn;
    const vb::Date dry = m_dtmDryDate;
    // The month of the drying-off date; none on or before it: month 0 is
    // remembered and the oldest month written.
    std::int32_t dryMonth = 0;
    std::int32_t writeMonth = n;
    for (std::int32_t i = 0; i <= n; ++i) {
        const vb::Date end = MonthEnd(i);
        if (DayNo(end) == DayNo(dry)) {
            dryMonth = writeMonth = i;
            break;
        }
        if (dry > end) {
            dryMonth = writeMonth = i - 1;
            break;
        }
    }
    m_dtmLastDryDate = dry;
    m_lngDryMonth = dryMonth;

    const QString& rt = m_strRptType;
    const std::int32_t a = writeMonth;
    if (IsType(rt, {"HPSCC", "HPMA", "ISCC", "MCPS", "UHAL", "DOLR", "HDSUM"}) && a >= 0) {
        const std::int32_t c = a - 1;
        if (rt != QLatin1String("DOLR")) {
            PutMonthValue(QStringLiteral("CowInMilk"), c, 0, SlotMode::FromMonthOn);
            if (IsSet(m_dtmCalvingDate) && m_blnOnFarm)
                PutMonthValue(QStringLiteral("DiM"), a, DaysFrom(m_dtmCalvingDate, dry), SlotMode::InMonth);
        }
        if (IsType(rt, {"HPMA", "HDSUM"})) {
            const vb::Date start = a == n ? m_dtmCalvingDate : MonthEnd(a + 1) + 1;
            if (IsSet(start)) PutMonthValue(QStringLiteral("DaysAtRisk"), a, 1 + DaysFrom(start, dry), SlotMode::InMonth);
        }
        if (rt == QLatin1String("HDSUM")) PutMonthValue(QStringLiteral("CowInMilkAtRec"), a, 0, SlotMode::FromMonthOn);
        if (rt == QLatin1String("ISCC")) PutMonthValue(QStringLiteral("CMCowCasesToDate"), c, 0, SlotMode::FromMonthOn);
        if (rt == QLatin1String("UHAL")) PutMonthText(QStringLiteral("CMQuartersAffected"), c, QString(), true);
        if (IsType(rt, {"ISCC", "UHAL"})) {
            PutMonthValue(QStringLiteral("AbsentCountLact"), c, 0, SlotMode::FromMonthOn);
            PutMonthValue(QStringLiteral("SCCOver200CountLact"), c, 0, SlotMode::FromMonthOn);
        }
        if (IsType(rt, {"ISCC", "DOLR"})) PutMonthValue(QStringLiteral("CMLastDate"), c, 0, SlotMode::FromMonthOn);
        if (IsType(rt, {"MCPS", "UHAL"})) PutMonthValue(QStringLiteral("CMCasesToDate"), c, 0, SlotMode::FromMonthOn);
    }

    ApplyDryState();
}

// ---- Lactation-to-date yields ("MCPS", "HDSUM")

void clsOZRIReports::SetLactationToDateYields(std::int32_t lngCurrentMonthIn, jet::RecordsetPtr& rsRecordings)
{
    if (!IsType(m_strRptType, {"MCPS", "HDSUM"})) return;

    const bool atEnd = !rsRecordings || rsRecordings->EOF_();
    vb::Variant back;
    if (!atEnd) back = rsRecordings->Bookmark();

    if (!m_objAniHandling) m_objAniHandling = std::make_shared<CAniHandling>();

    // Moves the recordings past the cow's rows on or before a date, from the
    // cow's first row.  The animal and the day are read without Variants
    // where the row holds plain numbers.
    jet::Field* fAnimal = atEnd ? nullptr : &rsRecordings->Fields(QStringLiteral("MALSID"));
    jet::Field* fDay = atEnd ? nullptr : &rsRecordings->Fields(QStringLiteral("MADate"));
    auto animalHere = [&] {
        double n = 0;
        if (fAnimal->NumberValue(n) && n == std::floor(n) && std::abs(n) <= 2147483647.0) return std::int32_t(n);
        return vb::CLng(fAnimal->Value());
    };
    auto dayHere = [&] {
        double d = 0;
        if (fDay->NumberValue(d) && d >= -657434.0 && d < 2958466.0) return std::floor(d);
        return DayNo(vb::CDate(fDay->Value()));
    };
    // The days of her rows walked past so far, from her first row on: a
    // later walk reads those it meets there and goes on in the stream only
    // past them.
    const long first = atEnd ? 0 : rsRecordings->AbsolutePosition();
    std::vector<double> walked;
    auto positionAfter = [&](vb::Date from) {
        if (atEnd) return;
        const auto to = DayNo(from);
        if (first < 0) {
            rsRecordings->SetBookmark(back);
            while (!rsRecordings->EOF_() && animalHere() == m_lngLSID && dayHere() <= to) rsRecordings->MoveNext();
            return;
        }
        for (std::size_t i = 0; i < walked.size(); ++i)
            if (!(walked[i] <= to)) {
                rsRecordings->SetAbsolutePosition(first + long(i));
                return;
            }
        if (walked.empty()) {
            rsRecordings->SetBookmark(back);
        } else if (first + long(walked.size()) < rsRecordings->RecordCount()) {
            rsRecordings->SetAbsolutePosition(first + long(walked.size()));
        } else {
            rsRecordings->MoveLast();
            rsRecordings->MoveNext();
        }
        while (!rsRecordings->EOF_() && animalHere() == m_lngLSID) {
            const auto day = dayHere();
            if (!(day <= to)) break;
            walked.push_back(day);
            rsRecordings->MoveNext();
        }
    };
    struct Figures {
        std::int32_t kg = 0;
        float fat = 0, protein = 0;
        std::int32_t kg305 = 0;
    };
    // A stream read without the official flags gives them by its values
    // (the loop reads it so only where every row's values give the flags as
    // the query's tests would).
    const bool flagsFromValues = rsRecordings && !rsRecordings->Fields().Contains(QStringLiteral("IORD"));
    auto lactation = [&](vb::Date start, vb::Date end) {
        Figures f;
        positionAfter(start);
        m_objAniHandling->GetCowLactationMilkDetails(
            m_lngLSID, m_strEnterprise, start, end, &f.kg, nullptr, nullptr, nullptr, &f.fat, &f.protein, nullptr,
            nullptr, &f.kg305, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr, false, nullptr, false,
            m_rsRecordings, rsRecordings, nullptr, nullptr, nullptr, nullptr, nullptr, false, false, false, vb::Date(),
            vb::Date(), vb::Date(), false, nullptr, flagsFromValues);
        return f;
    };
    auto pass = [&](std::int32_t month, vb::Date lactStart, vb::Date lactEnd, vb::Date start305, vb::Date end305,
                    std::int32_t lactNo305) {
        const Figures f = lactation(lactStart, lactEnd);
        PutMonthValue(QStringLiteral("YieldToDate"), month, f.kg * 1000.0, SlotMode::InMonth);
        if (m_strRptType == QLatin1String("MCPS")) {
            PutMonthValue(QStringLiteral("FatToDate"), month, f.fat * 1000.0, SlotMode::InMonth);
            PutMonthValue(QStringLiteral("ProteinToDate"), month, f.protein * 1000.0, SlotMode::InMonth);
        }
        if (m_strRptType == QLatin1String("HDSUM")) {
            std::int32_t kg305 = f.kg305;
            if (DayNo(start305) != DayNo(lactStart)) kg305 = IsSet(start305) ? lactation(start305, end305).kg305 : 0;
            PutMonthValue(QStringLiteral("LastComplete305LactNo"), month, lactNo305, SlotMode::InMonth);
            PutMonthValue(QStringLiteral("LastComplete305Yield"), month, kg305 * 1000.0, SlotMode::InMonth);
        }
    };

    if (IsSet(m_dtmLactStart)) {
        pass(lngCurrentMonthIn, m_dtmLactStart, m_dtmLactEnd, m_dtmLast305Start, m_dtmLast305End, m_lngLast305LactNo);
        if (m_lngLastYearsMonth > lngCurrentMonthIn && IsSet(m_dtmLYLactStart))
            pass(m_lngLastYearsMonth, m_dtmLYLactStart, m_dtmLYLactEnd, m_dtmLY305Start, m_dtmLY305End,
                 m_lngLY305LactNo);
    }

    if (!atEnd) rsRecordings->SetBookmark(back);
}
