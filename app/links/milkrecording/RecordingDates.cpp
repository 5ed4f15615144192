// The estimates of a cow's due date, drying off and first calving, the date
// window and the back-dated calvings.
#include "app/links/milkrecording/RecordingDates.h"

#include "app/Globals.h"
#include "app/links/milkrecording/RecordingFile.h"
#include "app/records/Data_Handling.h"
#include "libs/shared/helpers/PublicFunctions.h"

namespace {

// Fills in cow dates that a recording leaves out and writes calvings for lactations before the
// first one on file. The estimates take the best date known and fall back step by step, with a
// zero serial meaning that no date is known. CalcPredictedDryDate builds on the due date that
// CalcDueDate stores in m_due, while the functions in NMR_Handling keep no state of their own.
bool empty(vb::Date d) { return d.serial == 0; }

// Dry periods and calving-to-drying-off spans are told apart at this many days.
constexpr long kDrySplit = 120;

} // namespace

void clsNMRCowDetails::CalcDueDate(long lngStdGest, long lngDryDays, long lngCI)
{
    m_due = vb::Date();
    if (!empty(m_lastServed)) {
        m_due = m_lastServed + lngStdGest;
    } else if (!empty(m_lastDry) && lngDryDays < kDrySplit) {
        // A negative lngDryDays leaves the due date empty; the calving and first recording
        // branches are not tried after this one.
        if (lngDryDays >= 0) m_due = m_lastDry + lngDryDays;
    } else if (!empty(m_lastCalved)) {
        if (lngCI >= 0) m_due = m_lastCalved + lngCI;
    } else if (!empty(dtmFirstRecording) && lngCI >= 0) {
        m_due = vb::DateAdd(QStringLiteral("m"), -1, dtmFirstRecording) + lngCI;
    }
}

vb::Date clsNMRCowDetails::CalcPredictedDryDate(long lngStdGest, long lngDryDays, long lngCI)
{
    // A due date already held is kept, whatever the arguments; an empty one is worked out and
    // stays in m_due afterwards.
    if (empty(m_due)) CalcDueDate(lngStdGest, lngDryDays, lngCI);
    if (lngDryDays >= kDrySplit) {
        if (!empty(m_lastCalved)) return m_lastCalved + lngDryDays;
        // From 120 up, lngDryDays counts from calving to drying off: with 305 and an interval of
        // 365, the cow dries off 60 days before she is due.
        if (!empty(m_due)) return m_due + (lngDryDays - lngCI);
        return {};
    }
    if (!empty(m_due)) return m_due - lngDryDays;
    if (!empty(m_lastCalved) && lngCI >= 0) return m_lastCalved + (lngCI - lngDryDays);
    return {};
}

long clsNMRCowDetails::CalcFirstCalved(long lngStdGest, long lngDryDays, long lngCI)
{
    if (!empty(m_firstCalved)) {
        m_firstCalved = m_firstCalved - lngCI;
        return 0;
    }
    if (!empty(m_lastServed))
        m_firstCalved = m_lastServed + (lngStdGest - lngCI);
    else if (!empty(m_firstDry))
        m_firstCalved = lngDryDays > kDrySplit ? m_firstDry - lngDryDays : m_firstDry + (lngDryDays - lngCI);
    if (empty(m_firstCalved))
        m_firstCalved = vb::DateAdd(QStringLiteral("yyyy"), 2, dtmNMRDoB) + double(lngCI) * lngLactationNumber;
    return 0;
}

namespace NMR_Handling {

bool IsDateInPeriod(vb::Date dtmTest, vb::Date dtmStart, vb::Date dtmStart2, vb::Date dtmEnd)
{
    if (empty(dtmEnd)) return false;
    const vb::Date start = !empty(dtmStart) ? dtmStart : dtmStart2;
    if (empty(start)) return false;
    const vb::Date day = vb::DateOnly(dtmTest);
    return day >= vb::DateOnly(start) && day <= vb::DateOnly(dtmEnd);
}

void AddAdditionalLactationCalvings(long lngLSIDNo, vb::Date dtmStart, long lngCount, long lngInterval,
                                    vb::Date dtmLimit, const QString& strLSType)
{
    vb::Date current = dtmStart;
    for (long i = 0; i < lngCount; ++i) {
        // The limit is tested on the first pass too: with an interval of 365 and a limit 100 days
        // before dtmStart, the first calving falls on the day before dtmStart, not on it.
        if (!empty(dtmLimit) && vb::DateOnly(current - lngInterval) <= vb::DateOnly(dtmLimit))
            current = current - 1;
        else if (i > 0)
            current = current - lngInterval;
        Data_Handling::UsageArray use = Data_Handling::NewUsageArray();
        use[1] = QStringLiteral("ZZ");
        use[2] = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"));
        use[3] = strLSType;
        use[4] = static_cast<std::int32_t>(lngLSIDNo);
        use[5] = QStringLiteral("U");
        use[7] = current;
        use[10] = 1;
        use[11] = QStringLiteral("Additional Lact Calving");
        Data_Handling::CreateSimpleUsageRecord(use);
    }
}

} // namespace NMR_Handling
