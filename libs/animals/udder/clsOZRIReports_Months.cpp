// The udder-health engine: the report months of a run, from calendar months
// or from the herd's milk-recording dates, and the month of an event date.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/fertility/CAniHandling.h"

#include <cmath>

namespace {

// Lays out the dated month slots of a report and places events in them. CreateOZRIMonthEndDates
// fills m_adtmMonthEnds from the newest date in slot 0 back to older ones, taking calendar month
// ends or the herd's recordings, and can slip last year's date in between. It also hands the slots
// out as a recordset sorted by date. SetEventMonth then corrects a candidate slot for an event
// date, and relies on the last dated month the first method left behind, so the slots must be
// built first.
std::int64_t MonthDayNo(vb::Date d) { return std::int64_t(std::floor(d.serial)); }

QString DateText(vb::Date d) { return vb::ToQDate(d).toString(QStringLiteral("dd/MM/yyyy")); }

// The last day of the month of d.
vb::Date MonthLastDay(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0); }

// A null, closed or empty recordset has no rows; BOF and EOF together mean it is empty.
bool HasRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    return rs && rs->State() == jet::ado::adStateOpen && !(rs->BOF_() && rs->EOF_());
}

} // namespace

void clsOZRIReports::CreateOZRIMonthEndDates(bool blnUseMonthsIn, bool blnAddLastYearsDateIn,
                                             bool blnRecDateInIsCurrentIn, bool blnUseActualRecDateIn,
                                             std::int32_t& lngLastYearsMonthOut, std::int32_t& lngLast3MonthOut,
                                             std::shared_ptr<jet::ado::Recordset>* rsMonthEndsOut)
{
    const std::int32_t n = m_lngMonthsToReturn;
    const vb::Date r = vb::Date(std::floor(m_dtmRecordingDate.serial));
    // One slot more than the months asked for, since slot 0 is the current one. A serial of 0
    // marks a slot without a date.
    m_adtmMonthEnds.assign(std::size_t(std::max<std::int32_t>(n, 0)) + 1, vb::Date());
    auto& me = m_adtmMonthEnds;

    // Last year's date (cleared once placed) and the date three months back
    // (cleared once the first month end on or before it is met).
    vb::Date ly = blnAddLastYearsDateIn ? vb::DateAdd(QStringLiteral("yyyy"), -1, r) : vb::Date();
    bool lyOpen = blnAddLastYearsDateIn;
    vb::Date t = vb::DateAdd(QStringLiteral("m"), -3, r);
    bool tOpen = true;

    if (!m_objAniHandling) m_objAniHandling = std::make_shared<CAniHandling>();
    std::shared_ptr<jet::ado::Recordset> rsThis, rsAll;
    std::int32_t i = 0;

    if (blnUseMonthsIn) {
        vb::Date e = MonthLastDay(r);
        for (i = 0; i <= n; ++i) {
            if (i == 1 && !blnRecDateInIsCurrentIn) {
                // Slot 0 becomes the day after the recording month, slot 1 that month.
                me[1] = me[0];
                me[0] = me[0] + 1.0;
                i = 2;
                if (i > n) break;
            }
            if (tOpen && e <= t) {
                // For a recording on 31 March the limit is 31 December, met in slot 3 when slot 0
                // is March; for 15 March it is 15 December, so 30 November in slot 4 is the first
                // to qualify.
                lngLast3MonthOut = i;
                tOpen = false;
            }
            if (!lyOpen || e > ly) {
                me[std::size_t(i)] = (i == 0 && blnUseActualRecDateIn) ? r : e;
                // Day 0 of a month is the last day of the month before.
                e = vb::DateSerial(vb::Year(e), vb::Month(e), 0);
            } else {
                // The month end is not moved back here, so it goes into the next slot. For a
                // recording on 31 March 2024 both slots then hold 31 March 2023, a tie
                // SetEventMonth allows for.
                me[std::size_t(i)] = ly;
                lngLastYearsMonthOut = i;
                lyOpen = false;
            }
        }
        if (tOpen) lngLast3MonthOut = n;
        // Past the last slot, so the fill-in further down is skipped for calendar months.
        i = n + 1;
        m_objAniHandling->GetRecordingDatesRS1(m_strEnterprise, rsThis, rsAll, false, false, 0, DateText(me[std::size_t(n)]),
                                               DateText(me[0]), false, true, false);
        m_rsHerdRecordings = rsAll;
    } else {
        m_objAniHandling->GetRecordingDatesRS1(m_strEnterprise, rsThis, rsAll, false, false, n + 1, QString(),
                                               DateText(r), false, true, false);
        m_rsHerdRecordings = rsAll;
        me[0] = r;
        i = 1;
        if (HasRows(rsThis)) {
            rsThis->MoveFirst();
            for (; !rsThis->EOF_() && i <= n; rsThis->MoveNext()) {
                const vb::Date d = vb::Date(double(vb::CLng(rsThis->Fields(QStringLiteral("Code")).Value())));
                // The recording date is already in slot 0. It is either skipped as a duplicate, or
                // slot 0 moves a day on and the date goes into slot 1: day 45000 gives 45001 and
                // 45000.
                if (i == 1 && MonthDayNo(d) == MonthDayNo(me[0])) {
                    if (blnRecDateInIsCurrentIn) continue;
                    me[0] = r + 1.0;
                }
                if (tOpen && d <= t) {
                    lngLast3MonthOut = i;
                    tOpen = false;
                }
                // Last year's date goes in ahead of the first recording on or before it, which
                // keeps the slots running from new to old.
                if (lyOpen && d <= ly) {
                    me[std::size_t(i)] = ly;
                    lngLastYearsMonthOut = i;
                    lyOpen = false;
                    if (++i > n) break;
                }
                me[std::size_t(i)] = d;
                ++i;
            }
            if (tOpen) lngLast3MonthOut = (i + 1 > n) ? i - 1 : i + 1;
            // Last year's date not met among the recordings: it takes the
            // first free slot, so that the slot reported is the one whose
            // month ends on it; the slot after it is filled below.
            if (lyOpen && i <= n) {
                me[std::size_t(i)] = ly;
                lngLastYearsMonthOut = i;
                lyOpen = false;
                ++i;
            }
            rsThis->Close();
        }
    }

    // The herd's recording days of the window.
    m_dicRecordingDates.clear();
    m_blnHerdRecordingsExist = HasRows(m_rsHerdRecordings);
    if (m_blnHerdRecordingsExist) {
        m_rsHerdRecordings->MoveFirst();
        for (; !m_rsHerdRecordings->EOF_(); m_rsHerdRecordings->MoveNext())
            m_dicRecordingDates.insert(std::int32_t(MonthDayNo(vb::CDate(m_rsHerdRecordings->Fields(QStringLiteral("MADate")).Value()))));
        // Put back to the first row because the loop above left the cursor at the end.
        m_rsHerdRecordings->MoveFirst();
    }

    // If the recordings ran out, one more slot gets a date a month before the last one. With slots
    // 0 to 4 filled, slot 5 is dated and any later ones stay undated.
    if (i >= 1 && i <= n) me[std::size_t(i)] = vb::DateAdd(QStringLiteral("m"), -1, me[std::size_t(i - 1)]);
    m_lngLastYearsMonth = lngLastYearsMonthOut;

    auto rs = std::make_shared<jet::ado::Recordset>();
    // The fields have to be added before the recordset is opened, as it has no source to take them
    // from.
    rs->Fields().Append(QStringLiteral("RecordingDate"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("Month"), jet::ado::adBigInt);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    m_lngLastDatedMonth = 0;
    for (std::int32_t m = 0; m <= n; ++m) {
        if (me[std::size_t(m)].serial == 0) continue;
        rs->AddNew();
        rs->Fields(QStringLiteral("RecordingDate")) = vb::Variant(std::int32_t(MonthDayNo(me[std::size_t(m)])));
        rs->Fields(QStringLiteral("Month")) = vb::Variant(m);
        rs->Update();
        m_lngLastDatedMonth = m;
    }
    // Oldest date first; slots that share a date follow in month order.
    rs->setSort(QStringLiteral("RecordingDate, Month"));
    if (rsMonthEndsOut) *rsMonthEndsOut = rs;
}

// Expects a candidate slot and moves it by at most one place. If slot 3 ends on day 45000, an
// event on that day or the day before stays in 3, while day 45001 goes to slot 2.
void clsOZRIReports::SetEventMonth(vb::Date dtmEventDate, std::int32_t lngRecordingMonth, vb::Date dtmRecordingDate,
                                   bool blnOnOffFarm, std::int32_t& lngCurMonth, bool blnAddLastYearsDateIn)
{
    (void)dtmRecordingDate;
    const std::int32_t n = m_lngMonthsToReturn;
    const std::int32_t m = lngRecordingMonth;
    const vb::Date end = MonthEnd(m);
    if (end.serial == 0) {
        // No end date to compare with: a farm movement is put beyond the window, another event in
        // the oldest dated month.
        lngCurMonth = blnOnOffFarm ? n + 1 : m_lngLastDatedMonth;
        return;
    }
    const std::int64_t ev = MonthDayNo(dtmEventDate), me = MonthDayNo(end);
    std::int32_t result = m;
    if (ev >= me) {
        // When last year's date equals the next slot's end, the event goes to the higher of the
        // two slots.
        if (blnAddLastYearsDateIn && m + 1 <= n && MonthDayNo(MonthEnd(m + 1)) == me) result = m + 1;
        // For slot 0 this gives -1, after the newest month end; PutMonthValue and PutMonthText
        // ignore such a month.
        if (ev > me) result -= 1;
    } else if (m == n) {
        result = m + 1;
    }
    if (result > n) result = n + 1;
    lngCurMonth = result;
}
