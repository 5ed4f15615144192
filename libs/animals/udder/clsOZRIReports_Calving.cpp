// A calving of the cow in hand: the new lactation in her month slots, and a
// look ahead in her later events, recordings and departures for when the
// lactation ends, when she is (or will be) dried off and whether it reaches
// 305 days.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/udder/clsOZRIReports_CowHelpers.h"
#include "libs/shared/state/Declarations.h"

#include <algorithm>

using namespace ozri;

namespace {

// The cattle gestation length in days (0 when the data set gives none).
double CattleGestation()
{
    // Without the loaded animal data there is no list to look in, so the answer is the same 0 as
    // for a missing entry.
    if (!ulvanimals::g) return 0;
    const vb::Variant* days = ulvanimals::g->g_dicGest->Find(vb::Variant(QStringLiteral("B")));
    return days ? vb::CLng(*days) : 0;
}

QString Text(const jet::Field& field)
{
    // Null becomes an empty string and padding is trimmed off, so the code comparisons in
    // ProcessCalving need no Null test of their own.
    const vb::Variant v = field.Value();
    return v.IsNull() ? QString() : vb::CStr(v).trimmed();
}

// A date, and an animal, read without a Variant where the field holds a
// plain number.
vb::Date DateOf(const jet::Field& field)
{
    double day = 0;
    if (field.NumberValue(day)) return vb::Date(day);
    return vb::CDate(field.Value());
}

std::int32_t AnimalOf(const jet::Field& field)
{
    double n = 0;
    // The cast must give the same number back: 12 passes, while 12.5 turns into 12, fails the test
    // and is left to CLng, which rounds it.
    if (field.NumberValue(n) && n == static_cast<double>(static_cast<std::int32_t>(n)))
        return static_cast<std::int32_t>(n);
    return vb::CLng(field.Value());
}

// The named fields of rs, found once while the stream stays the same one.
template <std::size_t N>
const std::array<const jet::Field*, 4>& BoundFields(const jet::RecordsetPtr& rs, std::array<const jet::Field*, 4>& fields,
                                                   std::weak_ptr<jet::Recordset>& bound, const char* const (&names)[N])
{
    // The weak pointer doesn't keep the recordset alive. Once the stream is gone it locks to null,
    // which differs from any live rs, so the stale field pointers are replaced before use.
    if (bound.lock() != rs) {
        // names may hold at most four entries, the size of the array; slots past N are left as
        // they were.
        for (std::size_t i = 0; i < N; ++i) fields[i] = &rs->Fields(QLatin1String(names[i]));
        bound = rs;
    }
    return fields;
}

} // namespace

void clsOZRIReports::SetEventProductCodes(std::shared_ptr<const std::unordered_map<std::int32_t, QString>> codes)
{
    // With a null map ProcessCalving reads the code as text from DSFixed; with a map it looks the
    // code up by UseDSID.
    m_pEventCodes = std::move(codes);
    // (The events' fields are found afresh: the code is another field now.)
    m_calvingEvents.bound.reset();
}

// rsEvents must stand on the calving's own row. Each stream is read ahead from its current row and
// put back by bookmark, so the caller's loop doesn't notice. With blnSetData false no month slot
// is written, but the cow's state still moves on.
void clsOZRIReports::ProcessCalving(jet::RecordsetPtr& rsEvents, jet::RecordsetPtr& rsRecordings,
                                    jet::RecordsetPtr& rsMoveOff, std::int32_t lngThisMonth,
                                    std::int32_t lngCurrentMonth, bool blnSetData)
{
    const vb::Date calved = DateOf(rsEvents->Fields(QStringLiteral("UseDate")));
    const QString& rt = m_strRptType;

    // A new lactation.
    m_blnDry = false;
    // This part runs for every report type and also for a calving after the recording date, so the
    // lactation number counts those too.
    m_blnInMilk = true;
    ++m_lngLactNo;
    m_lngServeDay = m_lngServeMonth = m_lngImplantDay = m_lngImplantMonth = 0;

    const bool known = IsType(rt, {"HPSCC", "HPMA", "ISCC", "MCPS", "UHAL", "DOLR", "HDSUM", "BASEDETAIL"});
    if (known) {
        if (blnSetData && lngThisMonth >= 0) {
            const std::int32_t m = lngThisMonth;
            // Months count backwards: 0 is the latest and higher numbers are older.
            const vb::Date end = MonthEnd(m);
            // DaysInMilk counts the calving day and DiM below doesn't: calved on the 10th with the
            // month ending on the 30th gives 21 here and 20 there.
            if (rt == QLatin1String("HPMA"))
                PutMonthValue(QStringLiteral("DaysInMilk"), m, 1 + DaysFrom(calved, end), SlotMode::InMonth);
            if (rt == QLatin1String("HDSUM")) {
                PutMonthValue(QStringLiteral("CowInMilkAtRec"), m, 1, SlotMode::FromMonthOn);
                PutMonthValue(QStringLiteral("FirstServeDate"), m, 0, SlotMode::FromMonthOn);
                PutMonthValue(QStringLiteral("LastServeDate"), m, 0, SlotMode::FromMonthOn);
                PutMonthValue(QStringLiteral("NoServes"), m, 0, SlotMode::FromMonthOn);
                PutMonthValue(QStringLiteral("PregnancyDate"), m, 0, SlotMode::FromMonthOn);
            }
            if (IsType(rt, {"HPMA", "HDSUM"})) {
                // The dry days go to the month of the drying-off, not the month of this calving.
                // Dried off on 1 March and calved on 30 April gives 1 + 60 = 61. CheckDryDate can
                // leave the month at -1, and then nothing is written.
                if (IsSet(m_dtmLastDryDate) && m_lngDryMonth != -1)
                    PutMonthValue(QStringLiteral("DryDays"), m_lngDryMonth, 1 + DaysFrom(m_dtmLastDryDate, calved),
                                  SlotMode::FromMonthOn);
                // m_dtmCalvingDate still holds the previous calving here; it is overwritten
                // further down, so this step has to come first. With no earlier calving held the
                // value is 0.
                const double ci = IsSet(m_dtmCalvingDate) ? 1 + DaysFrom(m_dtmCalvingDate, calved) : 0;
                PutMonthValue(QStringLiteral("CI"), m, ci, SlotMode::FromMonthOn);
            }
            if (IsType(rt, {"MCPS", "HDSUM", "HPSCC", "HPMA"}) && DayNo(calved) > 0)
                PutMonthValue(QStringLiteral("CalvedDate"), m, DayNo(calved), SlotMode::FromMonthOn);
            if (rt != QLatin1String("BASEDETAIL"))
                PutMonthValue(QStringLiteral("LactationNo"), m, m_lngLactNo, SlotMode::FromMonthOn);
            if (!IsType(rt, {"DOLR", "BASEDETAIL"})) {
                PutMonthValue(QStringLiteral("CowInMilk"), m, 1, SlotMode::FromMonthOn);
                PutMonthValue(QStringLiteral("DiM"), m, DaysFrom(calved, end), SlotMode::InMonth);
            }
        }
    }

    // A calving after the recording date stops here, so the calving, drying-off and lactation
    // dates stay those of the lactation before.
    if (known && calved <= m_dtmRecordingDate) {
        if (blnSetData) {
            if (IsType(rt, {"HPMA", "HDSUM"}) && lngThisMonth >= 0) {
                const std::int32_t m = lngThisMonth;
                PutMonthValue(QStringLiteral("Calved"), m, 1, SlotMode::InMonth);
                // In her first lactation the days at risk start at the calving and run to the
                // month's end, both days counted.
                if (m_lngLactNo == 1) {
                    const double atRisk = 1 + DaysFrom(calved, MonthEnd(m));
                    PutMonthValue(QStringLiteral("DaysAtRiskOverall"), m, atRisk, SlotMode::InMonth);
                    PutMonthValue(QStringLiteral("DaysAtRisk"), m, atRisk, SlotMode::InMonth);
                }
            }
            if (IsType(rt, {"MCPS", "UHAL", "ISCC"}))
                PutMonthValue(QStringLiteral("LameDate"), lngCurrentMonth, 0, SlotMode::InMonth);
            if (IsType(rt, {"MCPS", "UHAL"}))
                PutMonthValue(QStringLiteral("PDResult"), lngCurrentMonth, 0, SlotMode::InMonth);
            if (rt == QLatin1String("MCPS"))
                PutMonthValue(QStringLiteral("PDDate"), lngCurrentMonth, 0, SlotMode::InMonth);
        }

        // ApplyRecordingToMonth uses this flag to write CalvingINF from the first recording it
        // takes in, then clears it.
        m_blnFirstRecPending = true;
        m_dtmCalvingDate = m_dtmLactStart = calved;
        m_dtmDryDate = vb::Date();
        m_dtmLactEnd = vb::Date();

        const double gestation = CattleGestation();
        vb::Date servedOn;    // the service or implant the next pregnancy rests on
        vb::Date limit;       // the last later event looked at
        vb::Date lastRecord;  // her last recording before that
        vb::Date nextCalving; // the day before her next calving

        // Her later events, up to the one that ends the lactation.
        {
            // The fourth field is either a product number to look up or the code itself, depending
            // on the map. That is why SetEventProductCodes has to drop the bound fields.
            jet::Recordset& ev = *rsEvents;
            const std::unordered_map<std::int32_t, QString>* codes = m_pEventCodes.get();
            const auto& evFields =
                codes ? BoundFields(rsEvents, m_calvingEvents.fields, m_calvingEvents.bound,
                                    {"UseLSID", "UseDate", "UseDSIDType", "UseDSID"})
                      : BoundFields(rsEvents, m_calvingEvents.fields, m_calvingEvents.bound,
                                    {"UseLSID", "UseDate", "UseDSIDType", "DSFixed"});
            const jet::Field& evLSID = *evFields[0];
            const jet::Field& evDate = *evFields[1];
            const jet::Field& evType = *evFields[2];
            const jet::Field& evFixed = *evFields[3];
            const vb::Variant back = ev.Bookmark();
            ev.MoveNext();
            // The walk relies on the cow's rows standing together in date order.
            while (!ev.EOF_() && AnimalOf(evLSID) == m_lngLSID) {
                const vb::Date on = DateOf(evDate);
                // This ends as the date of the event that closed the lactation, or of her last
                // event if none did. With no later events it stays unset, and the two scans below
                // have no date bound.
                limit = on;
                const QString type = Text(evType);
                if (type == QLatin1String("ZI")) {
                    servedOn = on;
                } else if (type == QLatin1String("ZZ")) {
                    QString fixed;
                    if (!codes) {
                        fixed = Text(evFixed);
                    } else if (const auto code = codes->find(AnimalOf(evFixed)); code != codes->end()) {
                        // A product number missing from the map leaves the code empty, which
                        // matches none of the tests below.
                        fixed = code->second;
                    }
                    if (fixed == QLatin1String("B")) {
                        // With a gestation of 280 days and a dry period of 60, a service on day
                        // 1000 puts the drying-off on day 1220. Without a service the date stays
                        // unset and is filled from nextCalving later.
                        if (IsSet(servedOn)) m_dtmDryDate = servedOn + gestation - m_lngDryPeriodLen;
                        m_dtmLactEnd = on - 1;
                        nextCalving = on - 1;
                        break;
                    }
                    if (fixed == QLatin1String("D")) {
                        m_dtmDryDate = m_dtmLactEnd = on;
                        break;
                    }
                    if (fixed == QLatin1String("U")) {
                        servedOn = on;
                    } else if (fixed == QLatin1String("P") && Text(ev.Fields(QStringLiteral("UseSubType"))) == QLatin1String("-")) {
                        // The service no longer counts, so no drying-off date may be worked out
                        // from it unless a later one follows.
                        servedOn = vb::Date();
                    } else if (fixed == QLatin1String("A")) {
                        servedOn = vb::Date();
                    }
                }
                ev.MoveNext();
            }
            ev.SetBookmark(back);
        }

        // Her recordings before that event.
        if (rsRecordings && !rsRecordings->EOF_()) {
            jet::Recordset& rec = *rsRecordings;
            const auto& recFields =
                BoundFields(rsRecordings, m_calvingRecordings.fields, m_calvingRecordings.bound, {"MALSID", "MADate"});
            const jet::Field& recLSID = *recFields[0];
            const jet::Field& recDate = *recFields[1];
            const vb::Variant back = rec.Bookmark();
            while (!rec.EOF_() && AnimalOf(recLSID) == m_lngLSID) {
                const vb::Date on = DateOf(recDate);
                // A recording on the very day of that event is left out.
                if (IsSet(limit) && on >= limit) break;
                lastRecord = on;
                rec.MoveNext();
            }
            rec.SetBookmark(back);
        }

        // A departure before that event ends the lactation instead.
        if (rsMoveOff && !rsMoveOff->EOF_()) {
            jet::Recordset& off = *rsMoveOff;
            const auto& offFields =
                BoundFields(rsMoveOff, m_calvingDepartures.fields, m_calvingDepartures.bound, {"MoveLSID", "MoveDate"});
            const jet::Field& offLSID = *offFields[0];
            const jet::Field& offDate = *offFields[1];
            const vb::Variant back = off.Bookmark();
            while (!off.EOF_() && AnimalOf(offLSID) == m_lngLSID) {
                const vb::Date on = DateOf(offDate);
                if (IsSet(limit) && on >= limit) break;
                // The last departure before the limit wins. Only the lactation's end changes; the
                // drying-off date isn't touched.
                m_dtmLactEnd = on;
                off.MoveNext();
            }
            off.SetBookmark(back);
        }

        // A lactation still open, or ending later, is cut at the recording date, so the 305-day
        // test counts only days up to then.
        if (!IsSet(m_dtmLactEnd) || m_dtmLactEnd > m_dtmRecordingDate) m_dtmLactEnd = m_dtmRecordingDate;

        // Both ends count: a start on day 1000 needs an end on day 1304 or later. A shorter
        // lactation leaves the previous complete one in place, which SetLactationToDateYields
        // notices by its different start date.
        if (1 + DaysFrom(m_dtmLactStart, m_dtmLactEnd) >= 305) {
            m_dtmLast305Start = m_dtmLactStart;
            m_dtmLast305End = m_dtmLactStart + 304;
            m_lngLast305LactNo = m_lngLactNo;
        }

        // The lactation as it stood at last year's month.
        if (lngThisMonth >= m_lngLastYearsMonth && lngCurrentMonth < m_lngLastYearsMonth) {
            // With last year's month at 12, a calving in month 14 is copied and one in month 5
            // isn't. Later calvings that still qualify overwrite earlier ones, so the latest
            // remains.
            m_dtmLYLactStart = m_dtmLactStart;
            m_dtmLYLactEnd = std::min(m_dtmLactEnd, MonthEnd(m_lngLastYearsMonth));
            // Tested afresh, since a lactation can be complete by now and yet have been short of
            // 305 days at that month's end.
            if (1 + DaysFrom(m_dtmLYLactStart, m_dtmLYLactEnd) >= 305) {
                m_dtmLY305Start = m_dtmLYLactStart;
                m_dtmLY305End = m_dtmLYLactStart + 304;
                m_lngLY305LactNo = m_lngLactNo;
            }
        }

        // The drying-off date: found, implied by the next calving or the
        // recording date, and moved past her last recording.
        bool dryKnown;
        vb::Date estimate;
        if (IsSet(m_dtmDryDate)) {
            estimate = m_dtmDryDate;
            dryKnown = true;
        } else {
            // CheckPseudoRecordings takes only days before the drying-off date, so the added day
            // keeps the recording date itself within her milking days.
            m_dtmDryDate = IsSet(nextCalving) ? nextCalving : m_dtmRecordingDate + 1;
            // The estimate is kept apart for EstDryDate and doesn't replace the assumed drying-off
            // date.
            if (IsSet(servedOn)) estimate = servedOn + gestation - m_lngDryPeriodLen;
            dryKnown = false;
        }
        if (IsSet(lastRecord) && lastRecord > m_dtmDryDate) {
            // 31 December 9999 is the last day a date can hold, so no day is added to it.
            const bool lastDay = DayNo(lastRecord) == DayNo(vb::DateSerial(9999, 12, 31));
            m_dtmDryDate = lastDay ? lastRecord : lastRecord + 1;
            // A moved date is no longer a known one, which keeps it out of DryDate; the estimate
            // stays as it was.
            dryKnown = false;
        }

        if (blnSetData) {
            if (IsType(rt, {"UHAL", "DOLR"}))
                PutMonthValue(QStringLiteral("EstDryDate"), lngThisMonth, IsSet(estimate) ? DayNo(estimate) : 0,
                              SlotMode::FromMonthOn);
            if (rt == QLatin1String("MCPS") && dryKnown)
                PutMonthValue(QStringLiteral("DryDate"), lngCurrentMonth, DayNo(m_dtmDryDate), SlotMode::InMonth);
        }

        // First-lactation cows get the heifer threshold. ApplyRecordingToMonth compares each count
        // with it when setting the dry-cow therapy status.
        m_lngDCTThresh = m_lngLactNo < 2 ? m_lngDCTHeiferThresh : m_lngDCTMainThresh;
    }

    // A drying-off counts into the dry days of one calving only.
    m_lngDryMonth = -1;
    // Cleared only after DryDays has been written above; CheckDryDate sets the pair again.
    m_dtmLastDryDate = vb::Date();
}
