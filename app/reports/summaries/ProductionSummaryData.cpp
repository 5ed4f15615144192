// The herd production summary's dates, event walk, accumulators and figures.
#include "app/reports/summaries/ProductionSummaryData.h"

#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace summarydata {

// ---- Dates -----------------------------------------------------------------------------------------

ProductionDates MakeProductionDates(vb::Date dtmReport, vb::Date dtmToday, std::int32_t lngSrv2PD,
                                    std::int32_t lngDryPLen, const std::vector<std::int32_t>& recordingDays)
{
    // The recording days must come newest first. The comparison with front(), the early stop in
    // the year list and the picks of the latest and previous recording all rest on that order.
    ProductionDates d;
    d.RD = DayOf(dtmReport);
    d.Srv2PD = lngSrv2PD;
    d.DryPLen = lngDryPLen;
    // R is the day the fertility and conception dates are reckoned from. It moves on to today when
    // the newest recording falls on the report date, and otherwise stays at the report date.
    d.R = !recordingDays.empty() && recordingDays.front() == d.RD ? DayOf(dtmToday) : d.RD;

    // The year list: the recordings on or before the report date no more
    // than 380 days before the newest of them.
    std::vector<std::int32_t> onOrBefore;
    for (std::int32_t day : recordingDays)
        if (day <= d.RD) onOrBefore.push_back(day);
    if (!onOrBefore.empty()) {
        d.d1 = onOrBefore[0];
        // The first day more than 380 days older than d1 ends the list, which is right because the
        // days descend. With d1 = 1000, day 620 is kept and day 619 stops the loop.
        for (std::int32_t day : onOrBefore) {
            if (day < d.d1 - 380) break;
            d.YearList.push_back(day);
        }
        // The previous recording comes from the unlimited list, so d2 can be set to a day too old
        // to stand in YearList.
        if (onOrBefore.size() > 1) d.d2 = onOrBefore[1];
    }
    d.N = static_cast<int>(d.YearList.size());

    // The herd dates run from newest to oldest, and so do the fertility dates below. The cascades
    // in the walker test them in that order.
    d.H[1] = d.RD;
    d.H[2] = AddYears(d.RD, -1);
    d.H[3] = AddYears(d.RD, -2);
    d.F[1] = d.R - lngSrv2PD;
    d.F[2] = AddMonths(d.R, -3);
    d.F[3] = AddMonths(d.R, -6);
    // Both yearly steps go back one day further than a year. With R on 15 April 2024, F[4] is 14
    // April 2023 and F[5] is 13 April 2022.
    d.F[4] = AddYears(d.R, -1) - 1;
    d.F[5] = AddYears(d.F[4], -1) - 1;
    // With R and RD both on 15 April 2024, C[1] is 1 January to 15 April 2024, C[2] is 1 October
    // to 31 December 2023, C[3] starts on 16 April 2023, and C[4] is 1 October 2022 to 31 March
    // 2023. C[3] overlaps the first two, so the order in which they are tested matters.
    d.C[1] = {FirstOfMonth(AddMonths(d.R, -3)), d.R};
    d.C[2] = {FirstOfMonth(AddMonths(d.C[1].start - 1, -2)), d.C[1].start - 1};
    d.C[3] = {AddYears(d.RD, -1) + 1, d.R};
    d.C[4] = {AddYears(d.C[2].start, -1), AddYears(FirstOfMonth(d.R) - 1, -1)};
    // Spans include both ends, so L[1] covers 30 days and L[2] covers 91. L[4] ends the day before
    // L[3] starts, so no case falls in both yearly windows.
    d.L[1] = {d.RD - 29, d.RD};
    d.L[2] = {d.RD - 90, d.RD};
    d.L[3] = {AddYears(d.RD, -1) - 1, d.RD};
    d.L[4] = {AddYears(d.L[3].start - 1, -1) - 1, d.L[3].start - 1};
    if (d.N > 0) {
        // Counts recordings from 1 and gives 0 for one that does not exist, which the tests below
        // read as absent.
        const auto at = [&](int i) { return i <= int(onOrBefore.size()) ? onOrBefore[std::size_t(i - 1)] : 0; };
        d.M[1] = {d.d2 + 1, d.d1};
        std::int32_t s = d.d1;
        // With four recordings the window opens the day after the fourth, so it spans the last
        // three recording intervals: days 400, 370, 340 and 310 give 311 to 400. With fewer, it
        // opens on the oldest recording day itself, so 400, 370 and 340 give 340 to 400.
        if (at(4)) s = at(4) + 1;
        else if (at(3)) s = at(3);
        else if (at(2)) s = at(2);
        d.M[2] = {s, d.d1};
        d.M[3] = {d.YearList.back(), d.d1};
    } else {
        // No recording: the recording windows catch nothing.
        d.M[1] = d.M[2] = d.M[3] = Span{1, 0};
    }
    // The two yearly mastitis windows do not depend on recordings, so they are set even when the
    // list is empty.
    d.M[4] = d.L[3];
    d.M[5] = d.L[4];
    return d;
}

// Gives 26 whole calendar months. A recording in the first ten days of a month leaves that month
// out: 8 May 2024 gives 1 March 2022 to 30 April 2024, while 20 May 2024 gives 1 April 2022 to 31
// May 2024.
Span YieldChartSpan(std::int32_t d1)
{
    const vb::Date date = DateOfDay(d1);
    const std::int32_t start = AddMonths(FirstOfMonth(d1), vb::Day(date) <= 10 ? -26 : -25);
    return {start, AddMonths(start, 26) - 1};
}

// ---- The walk --------------------------------------------------------------------------------------

namespace {

// A dry day of 0 means the lactation is still open, and InMilk then counts it until the animal
// leaves.
struct Lactation {
    std::int32_t calved = 0, dry = 0, lactNo = 0;
};

// The running state of one animal, built up by Apply and replaced when the next animal starts. A
// day of 0 means that it has not happened. The arrays are indexed from 1, to match the dates and
// windows, so slot 0 is unused.
struct Animal {
    std::int32_t lsid = 0, dob = 0;
    std::int32_t entry = 0, exit = 0, firstCalving = 0, lastCalving = 0, dryOff = 0, lactAtCalving = 0, cull = 0;
    bool cowInMilk = false, heiferInMilk = false, cowDry = false, heiferDry = false, inCalfMaiden = false;
    bool present = false, fertilityPresent = false, culled = false;
    std::int32_t firstService = 0, lastService = 0;
    bool lastPregnant = false;
    // Calving does not clear this. It holds the latest value until another pregnant service with a
    // due date replaces it.
    std::int32_t projectedCI = 0;
    std::array<std::int32_t, 5> dimAtConception{};
    // These flags let a date be counted once per animal, however often the cascades and Finish ask
    // for it.
    std::array<bool, 4> herdTaken{};
    std::array<bool, 6> fertTaken{};
    bool flushed = false;
    std::vector<Lactation> lactations;
};

// Expects an animal's events to be adjacent and in day order. It keeps references to the dates,
// yield functions, birth lookup and tallies, so these must outlive it, and the tallies must
// already have a row for each listed recording.
class ProductionWalker {
public:
    ProductionWalker(const ProductionDates& d, const AnimalYields& y, const BirthDays& b, ProductionTallies& t)
        : d(d), y(y), births(b), t(t)
    {
    }

    void Event(const SummaryEvent& e)
    {
        // A change of lsid closes the previous animal. If one animal's events were split into two
        // runs, it would be tallied twice.
        if (!started || e.lsid != a.lsid) {
            if (started) Finish();
            a = Animal();
            a.lsid = e.lsid;
            // Without a birth lookup the day stays 0, and Herd then adds no age for the animal.
            a.dob = births ? births(e.lsid) : 0;
            started = true;
        }
        const std::int32_t day = e.day;
        // Snapshots are taken before the event is applied, so they show the state at the end of
        // the herd date; an event on the date itself is included. Older dates still open are taken
        // too, because no event lay between them and this one. A first event after H[1] therefore
        // settles all three at once.
        if (day > d.H[1] && !a.herdTaken[1]) {
            for (int k : {3, 2, 1}) Herd(k);
        } else if (day > d.H[2] && !a.herdTaken[2]) {
            for (int k : {3, 2}) Herd(k);
        } else if (day > d.H[3] && !a.herdTaken[3]) {
            Herd(3);
        }
        // The fifth date is taken like the other four: before F4 in the
        // cascades and at the animal's end.
        if (day > d.F[1] && !a.fertTaken[1]) {
            for (int k : {5, 4, 3, 2, 1}) Fertility(k);
        } else if (day > d.F[2] && !a.fertTaken[2]) {
            for (int k : {5, 4, 3, 2}) Fertility(k);
        } else if (day > d.F[3] && !a.fertTaken[3]) {
            for (int k : {5, 4, 3}) Fertility(k);
        } else if (day > d.F[4] && !a.fertTaken[4]) {
            for (int k : {5, 4}) Fertility(k);
        } else if (day > d.F[5] && !a.fertTaken[5]) {
            Fertility(5);
        }
        // Conceptions are totalled once the events pass R. Finish does it for animals with no
        // event after R.
        if (day > d.R && !a.flushed) Flush();
        a.cull = e.cullDay;
        // A cull day on or after the event takes the animal out of the fertility counts from here
        // on. It runs after the snapshots above, so dates already passed still count the animal.
        // The culled flag then stops later A and Z events from changing fertilityPresent.
        if (a.cull > 0 && a.cull >= day && !a.culled) {
            a.fertilityPresent = false;
            a.culled = true;
        }
        Apply(e);
    }

    void Finish()
    {
        // Covers an empty event list, where there is no animal to close.
        if (!started) return;
        // Dates that no event has passed take the animal's final state. The last three steps need
        // the complete lactation list and the final entry and exit days, so they cannot run during
        // the walk.
        for (int k : {3, 2, 1}) Herd(k);
        for (int k : {5, 4, 3, 2, 1}) Fertility(k);
        Flush();
        Yields();
        InMilk();
        AtRisk();
    }

private:
    // The exit day still counts as in the herd. An entry of 0 passes this test, which is why
    // InMilk and AtRisk check entry themselves.
    bool InHerd(std::int32_t day) const { return a.entry <= day && (a.exit == 0 || a.exit >= day); }
    bool Cow() const { return a.lactAtCalving > 1; }

    // Adds to the per-recording table at the positions whose date lies in from..to.
    template <class F> void EachPosition(std::int32_t from, std::int32_t to, F&& f)
    {
        // YearList descends, so the first day before the range ends the search. The index in the
        // list is also the row in PerRecording.
        for (int i = 0; i < d.N; ++i) {
            const std::int32_t day = d.YearList[std::size_t(i)];
            if (day < from) break;
            if (day <= to) f(t.PerRecording[std::size_t(i)], day);
        }
    }

    void DryPeriod(std::int32_t d0, std::int32_t end, bool cow)
    {
        // A period lacking either end, or an animal that has left, adds nothing.
        if (!d0 || !end || a.exit || d.N == 0) return;
        const float length = float(end - d0);
        // The full length is added at each recording inside the period, not the days elapsed so
        // far. Dry from day 100 to 160 with recordings on 120 and 150 adds 60 days and a count of
        // 1 to both rows, which later gives an average length of 60.
        EachPosition(d0, end, [&](std::array<float, 33>& row, std::int32_t) {
            row[cow ? 17 : 18] += length;
            row[cow ? 19 : 20] += 1;
        });
    }

    // Updates the animal's state from the event's letter, and adds directly to the tallies for dry
    // periods, cases and recordings. Letters not listed change nothing.
    void Apply(const SummaryEvent& e)
    {
        const std::int32_t day = e.day;
        switch (e.type.unicode()) {
        case 'A':
            a.present = true;
            if (!a.culled) a.fertilityPresent = true;
            // A new entry clears the exit, so InHerd knows just the latest stay.
            a.entry = day;
            a.exit = 0;
            break;
        case 'B':
            // A calving flagged as a due date feeds the dry period figures alone. The animal's
            // state and its lactation list stay as they were.
            if (e.dueDate) {
                // From the second lactation on, a missing dry-off is assumed DryPLen days before
                // calving: day 1000 with a length of 60 gives 940. For a first calving d0 stays 0
                // without a dry-off, and DryPeriod skips it.
                const std::int32_t d0 = e.lactNo > 1 && !a.dryOff ? day - d.DryPLen : a.dryOff;
                DryPeriod(d0, day, e.lactNo > 1);
                break;
            }
            a.inCalfMaiden = false;
            if (e.lactNo == 1) a.heiferInMilk = true;
            if (e.lactNo > 1) {
                a.cowInMilk = true;
                a.heiferInMilk = a.cowDry = a.heiferDry = false;
            }
            // Services belong to one lactation. Left uncleared, an earlier pregnancy would count
            // as conception after this calving.
            a.firstService = a.lastService = 0;
            a.lastPregnant = false;
            {
                std::int32_t d0 = a.dryOff;
                if (e.lactNo > 1 && !a.dryOff) {
                    d0 = day - d.DryPLen;
                    // The open lactation is closed on the assumed dry day, so that InMilk does not
                    // count the animal as milking through the dry period.
                    if (!a.lactations.empty() && !a.lactations.back().dry) a.lactations.back().dry = d0;
                }
                a.lastCalving = day;
                if (!a.firstCalving) a.firstCalving = day;
                DryPeriod(d0, day, e.lactNo > 1);
            }
            a.lactAtCalving = e.lactNo;
            a.dryOff = 0;
            // The new lactation goes in after the previous one has been closed, since the code
            // above and the dry-off case both work on the last entry.
            a.lactations.push_back({day, 0, e.lactNo});
            break;
        case 'D':
            if (e.lactNo == 1) {
                a.heiferInMilk = false;
                a.heiferDry = true;
            } else if (e.lactNo > 1) {
                a.cowInMilk = a.heiferInMilk = a.heiferDry = false;
                a.cowDry = true;
            }
            // A dry-off before any known calving still sets the flags above but records no day, as
            // there is no lactation for it to end.
            if (a.lastCalving) {
                a.dryOff = day;
                if (!a.lactations.empty()) a.lactations.back().dry = day;
            }
            break;
        case 'S': {
            // A pregnant maiden counts if she is due after the herd date that follows her service.
            // With H[2] = 1000 and H[1] = 1365, service on 900 due 1180 qualifies, and a calving
            // on 1180 clears the flag before H[1] is taken.
            if (e.servePregnant && e.lactNo == 0 &&
                ((day > d.H[2] && day <= d.H[1] && e.serveDue > d.H[1]) || (day <= d.H[2] && e.serveDue > d.H[2])))
                a.inCalfMaiden = true;
            // Calving on day 1000 and due on 1395 gives an interval of 395 days. A service that
            // did not hold leaves the earlier value in place.
            if (e.serveDue > 0 && e.servePregnant && a.lastCalving) a.projectedCI = e.serveDue - a.lastCalving;
            a.lastService = day;
            a.lastPregnant = e.servePregnant;
            if (!a.firstService) a.firstService = day;
            // An earlier cull day shortens the stay, but it is considered just when the animal
            // also has an exit day.
            std::int32_t end = a.exit;
            if (a.exit && a.cull > 0 && a.cull < a.exit) end = a.cull;
            if (a.entry && day >= a.entry && (end == 0 || day <= end)) {
                // The first window holding the day takes the service, so 1 and 2 go before the
                // overlapping 3. Window 4 also goes before 3, because the two can overlap when R
                // lies well after the report date. A later pregnant service in the same window
                // replaces the earlier figure.
                for (int k : {1, 2, 4, 3}) {
                    if (!d.C[std::size_t(k)].Holds(day)) continue;
                    if (e.lactNo > 0 && e.servePregnant) a.dimAtConception[std::size_t(k)] = e.daysInMilk;
                    break;
                }
            }
            break;
        }
        case 'L':
            // There is no early exit here, so one case counts in all the windows that hold its
            // day; the windows overlap on purpose of the figures, which are read separately.
            if (e.daysInMilk > 0 && InHerd(day) && a.lastCalving)
                for (std::size_t w = 1; w <= 4; ++w)
                    if (d.L[w].Holds(day)) t.Lameness[w][1] += 1;
            break;
        case 'M':
            if (e.lactNo > 0 && InHerd(day) && a.lastCalving)
                for (std::size_t w = 1; w <= 5; ++w)
                    if (d.M[w].Holds(day)) t.Mastitis[w][1] += 1;
            break;
        case 'R':
            // A recording without a positive cell count is left out altogether, including its
            // yield, fat and protein.
            if (d.N == 0 || !(e.scc > 0) || !InHerd(day)) break;
            for (int i = 0; i < d.N; ++i) {
                const std::int32_t pos = d.YearList[std::size_t(i)];
                // With the days descending, an older position means this day is not in the year
                // list.
                if (pos < day) break;
                if (pos != day) continue;
                auto& row = t.PerRecording[std::size_t(i)];
                // Columns come in pairs, the cow first and the heifer after it, so c picks the
                // member of each pair.
                const std::size_t c = Cow() ? 0 : 1;
                if (e.scc > 200) row[3 + c] += 1;
                row[5 + c] += 1;
                row[7 + c] += float(e.yield);
                // Fat, protein and cell count are weighted by yield and later divided by total
                // yield. Fat of 4 at 30 kg and 5 at 20 kg adds 220 over 50 kg, an average of 4.4
                // rather than 4.5.
                row[9 + c] += float(e.fat * e.yield);
                row[11 + c] += float(e.protein * e.yield);
                row[13 + c] += float(e.scc * e.yield);
                row[15 + c] += float(e.daysInMilk);
                break;
            }
            break;
        case 'Z':
            a.present = false;
            if (!a.culled) a.fertilityPresent = false;
            a.exit = day;
            break;
        default:
            break;
        }
    }

    void Herd(int k)
    {
        if (a.herdTaken[std::size_t(k)]) return;
        a.herdTaken[std::size_t(k)] = true;
        // The third date is marked as taken but adds nothing to the tallies.
        if (k > 2) return;
        const std::int32_t H = d.H[std::size_t(k)];
        auto& row = t.Herd[std::size_t(k)];
        if (a.present) {
            row[1] += a.cowInMilk;
            row[2] += a.heiferInMilk;
            row[3] += a.cowDry;
            row[4] += a.heiferDry;
            row[5] += a.inCalfMaiden;
            // Age in days, counting both the birth day and the herd date. It needs a known birth
            // day and at least one calving, so maidens stay out of the sum.
            if (a.dob && a.dob <= H && a.lactAtCalving > 0) row[6] += H - a.dob + 1;
        }
    }

    // Adds the animal to numerator and denominator columns for one date. The 100, 200 and 300 day
    // groups are cumulative: an animal 250 days after calving is in the first two but not the
    // third.
    void Fertility(int k)
    {
        if (a.fertTaken[std::size_t(k)]) return;
        a.fertTaken[std::size_t(k)] = true;
        const std::int32_t F = d.F[std::size_t(k)];
        auto& row = t.Fertility[std::size_t(k)];
        if (a.projectedCI > 0 && a.fertilityPresent) {
            row[1] += a.projectedCI;
            row[2] += 1;
        }
        if (!a.lastCalving || !a.fertilityPresent) return;
        // Takes animals that calved fewer than 72 days before F, unless they are culled within 72
        // days of calving. With F = 1000, a calving on day 929 counts and one on 928 does not.
        if (a.lastCalving + 72 > F && (a.cull == 0 || a.cull > a.lastCalving + 72)) {
            row[3] += 1;
            if (!a.firstService) row[4] += 1;
        }
        if (a.lastCalving > F) return;
        const std::int32_t calved = F - a.lastCalving;
        // The calving day counts as day 1. Calving on 1000 and a holding service on 1099 gives
        // 100, which is inside the first limit; service on 1100 gives 101 and counts from the 200
        // day group on. Without a service the number is meaningless, and pregnant guards against
        // its use.
        const std::int32_t serveDays = a.lastService - a.lastCalving + 1;
        const bool pregnant = a.lastService && a.lastPregnant;
        if (calved > 99) {
            row[5] += 1;
            if (pregnant && serveDays <= 100) row[6] += 1;
        }
        if (calved > 199) {
            row[7] += 1;
            if (pregnant && serveDays <= 200) row[8] += 1;
        }
        if (calved > 299) {
            row[9] += 1;
            if (a.firstService) row[10] += 1;
            if (pregnant && serveDays <= 300) row[11] += 1;
        }
    }

    void Flush()
    {
        if (a.flushed) return;
        a.flushed = true;
        // An animal adds at most one conception per window, with the days in milk Apply stored
        // last.
        for (std::size_t k = 1; k <= 4; ++k)
            if (a.dimAtConception[k] > 0) {
                t.Conception[k][1] += a.dimAtConception[k];
                t.Conception[k][2] += 1;
            }
    }

    void Yields()
    {
        if (!y.LactationAmounts || !y.Yield365) return;
        for (int i = 0; i < d.N; ++i) {
            const std::int32_t day = d.YearList[std::size_t(i)];
            // Recordings after the cull day are skipped as well as those outside the stay.
            if (!InHerd(day) || (a.cull && day > a.cull)) continue;
            double kgLact = 0, kg305 = 0, kg365 = 0;
            std::int32_t lact = 0, lact305 = 0, days = 0, lact365 = 0;
            // If either lookup fails, the animal is counted once as not held and its remaining
            // recordings are skipped. Figures already added for newer recordings stay.
            if (!y.LactationAmounts(a.lsid, DateOfDay(day), kgLact, lact, kg305, lact305) ||
                !y.Yield365(a.lsid, DateOfDay(day), kg365, days, lact365)) {
                ++t.AnimalsNotHeld;
                return;
            }
            auto& row = t.PerRecording[std::size_t(i)];
            auto add = [&](double kg, std::int32_t lactNo, std::size_t sumCol, std::size_t countCol, float count) {
                if (!(kg > 0.001) || lactNo < 1) return;
                const std::size_t c = lactNo >= 2 ? 0 : 1;
                // Yields are rounded to whole kilograms before summing, with halves going to the
                // even number in the default rounding mode: 2.5 becomes 2.
                row[sumCol + c] += float(std::nearbyint(kg));
                row[countCol + c] += count;
            };
            add(kgLact, lact, 21, 23, 1);
            add(kg305, lact305, 25, 27, 1);
            // The count here is the days behind the yield, not 1, so the later division scales to
            // a full year. A yield of 6000 over 300 days becomes 6000 * 365 / 300 = 7300.
            add(kg365, lact365, 29, 31, float(days));
        }
    }

    void InMilk()
    {
        if (!a.entry || d.N == 0) return;
        for (const Lactation& l : a.lactations) {
            for (int i = 0; i < d.N; ++i) {
                const std::int32_t day = d.YearList[std::size_t(i)];
                // The calving day and the dry-off day both count as in milk.
                if (!InHerd(day) || day < l.calved || (l.dry && day > l.dry)) continue;
                t.PerRecording[std::size_t(i)][l.lactNo == 1 ? 2 : 1] += 1;
            }
        }
    }

    void AtRisk()
    {
        if (!a.entry || !a.firstCalving) return;
        auto days = [&](const Span& w) -> double {
            // Days at risk begin at the latest of window start, entry and first calving, and end
            // at the earlier of window end and exit. Window 700 to 1065 with entry 500, first
            // calving 800 and exit 900 gives 101 days.
            const std::int32_t from = std::max({w.start, a.entry, a.firstCalving});
            std::int32_t to = w.end;
            if (a.exit && a.exit < to) to = a.exit;
            return to >= from ? double(to - from + 1) : 0.0;
        };
        for (std::size_t w = 1; w <= 4; ++w) t.Lameness[w][2] += days(d.L[w]);
        for (std::size_t w = 1; w <= 5; ++w) t.Mastitis[w][2] += days(d.M[w]);
    }

    const ProductionDates& d;
    const AnimalYields& y;
    const BirthDays& births;
    ProductionTallies& t;
    Animal a;
    bool started = false;
};

} // namespace

ProductionTallies WalkProductionEvents(const std::vector<SummaryEvent>& events, const ProductionDates& dates,
                                       const AnimalYields& yields, const BirthDays& birthDays)
{
    ProductionTallies t;
    // The rows must exist before the walk, because the walker indexes them without checking. With
    // no recordings there are 20 zero rows, which the walk does not touch.
    t.PerRecording.assign(dates.N > 0 ? std::size_t(dates.N) : 20u, std::array<float, 33>{});
    ProductionWalker w(dates, yields, birthDays, t);
    for (const SummaryEvent& e : events) w.Event(e);
    // Event closes an animal when the next one begins, so the last one has to be closed here.
    w.Finish();
    return t;
}

// ---- Figures ---------------------------------------------------------------------------------------

namespace {

struct Sums {
    float n = 0, Y = 0, C = 0, DIM = 0, DRY = 0, ND = 0, FAT = 0, PROT = 0, SCC = 0;
    float LYc = 0, nLYc = 0, LYh = 0, nLYh = 0, Pc = 0, nPc = 0, Ph = 0, nPh = 0, Y365 = 0, E365 = 0;
    float inMilk = 0, high = 0;
};

// Adds up the rows at the given positions, which count from 1 and must lie within PerRecording.
// Most cow and heifer pairs are merged; the lactation and 305-day columns stay apart because they
// are shown separately.
Sums sumOver(const ProductionTallies& t, const std::vector<int>& positions)
{
    Sums s;
    for (int p : positions) {
        const auto& r = t.PerRecording[std::size_t(p - 1)];
        s.n += 1;
        s.Y += r[7] + r[8];
        s.C += r[5] + r[6];
        s.DIM += r[15] + r[16];
        s.DRY += r[17] + r[18];
        s.ND += r[19] + r[20];
        s.FAT += r[9] + r[10];
        s.PROT += r[11] + r[12];
        s.SCC += r[13] + r[14];
        s.LYc += r[21];
        s.nLYc += r[23];
        s.LYh += r[22];
        s.nLYh += r[24];
        s.Pc += r[25];
        s.nPc += r[27];
        s.Ph += r[26];
        s.nPh += r[28];
        s.Y365 += r[29] + r[30];
        s.E365 += r[31] + r[32];
        s.inMilk += r[1] + r[2];
        s.high += r[3] + r[4];
    }
    return s;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The year-list positions of recording column k; the whole list from the
// 305-day rows on in column 4.
std::vector<int> positions(int N, int k, bool wholeList)
{
    // Column 3 stays empty until there are three recordings. With N = 12, column 4 gives position
    // 12 alone, the oldest in the list, or 1 to 12 when the whole list is asked for.
    switch (k) {
    case 1: return N >= 1 ? std::vector<int>{1} : std::vector<int>{};
    case 2: return N >= 2 ? std::vector<int>{2} : std::vector<int>{};
    case 3: return N >= 3 ? std::vector<int>{1, 2, 3} : std::vector<int>{};
    default: return N >= 1 ? (wholeList ? range(1, N) : std::vector<int>{N}) : std::vector<int>{};
    }
}

QString single(float num, float div, const char* format)
{
    // A zero divisor gives empty text, so a figure that cannot be worked out does not appear as 0.
    if (!(div > 0)) return QString();
    return FormatNumber(float(num / div), format);
}

struct RecordingRows {
    QString tyd, ycd, dim, dry, fat, prot, scc;              // the first seven rows
    QString p305c, p305h, p305both, lyc, lyh, y365;         // from the 305-day rows on
};

RecordingRows recordingRows(const ProductionDates& d, const ProductionTallies& t, int k)
{
    RecordingRows r;
    const Sums a = sumOver(t, positions(d.N, k, false));
    // This is the average total per recording, while the next row divides by the animals recorded.
    // A positive yield implies at least one position, so n is not zero here.
    r.tyd = a.Y > 0 ? FormatNumber(float(a.Y / a.n), "###0.0") : QString();
    r.ycd = single(a.Y, a.C, "###0.0");
    r.dim = single(a.DIM, a.C, "###0");
    r.dry = single(a.DRY, a.ND, "###0");
    r.fat = single(a.FAT, a.Y, "###0.00");
    r.prot = single(a.PROT, a.Y, "###0.00");
    r.scc = single(a.SCC, a.Y, "###0");
    const Sums b = sumOver(t, positions(d.N, k, true));
    r.p305c = single(b.Pc, b.nPc, "###0");
    r.p305h = single(b.Ph, b.nPh, "###0");
    r.p305both = single(b.Pc + b.Ph, b.nPc + b.nPh, "###0");
    r.lyc = single(b.LYc, b.nLYc, "###0");
    r.lyh = single(b.LYh, b.nLYh, "###0");
    r.y365 = single(b.Y365 * 365, b.E365, "###0");
    return r;
}

// Turns cases and animal days into cases per 100 animal years. With 12 cases over 29200 days, that
// is 80 animal years and a rate of 15.
QString rateText(const std::array<double, 3>& w)
{
    if (!(w[2] > 0)) return QString();
    return FormatNumber(w[1] * 100 / (w[2] / 365), "###0");
}

// Yield per case of the twelve-month block; rate 0 when it cannot be worked out.
struct YearRate {
    QString text;
    double rate = 0;
};
YearRate perCase(double y365c, bool haveYield, double numerator, double divisor)
{
    YearRate r;
    if (!(divisor > 0)) return r;
    // A yield of 8000 at a rate of 0.25 cases per animal gives 32000 per case. With no cases the
    // rate is 0 and the text stays empty.
    r.rate = numerator / divisor;
    if (haveYield && r.rate > 0) r.text = FormatNumber(y365c / r.rate, "###0");
    return r;
}

struct TwelveMonths {
    YearRate mastCur, mastPrev, lameCur, lamePrev, infCur, infPrev;
};
TwelveMonths twelveMonths(const ProductionDates& d, const ProductionTallies& t)
{
    // The yield comes from the whole year list and serves both the current and the previous block,
    // so these differ by their case rates alone.
    const Sums all = sumOver(t, d.N >= 1 ? range(1, d.N) : std::vector<int>{});
    const bool haveYield = all.E365 > 0;
    const double y365c = haveYield ? double(all.Y365) * 365 / double(all.E365) : 0;
    TwelveMonths m;
    auto cases = [&](const std::array<double, 3>& w) { return perCase(y365c, haveYield, w[1], w[2] / 365); };
    m.mastCur = cases(t.Mastitis[4]);
    m.mastPrev = cases(t.Mastitis[5]);
    m.lameCur = cases(t.Lameness[3]);
    m.lamePrev = cases(t.Lameness[4]);
    // The cases here are animals served but not in calf within 300 days, out of those at least 300
    // days calved. With 50 calved, 45 served and 40 in calf, the rate is 5 / 50 = 0.1.
    m.infCur = perCase(y365c, haveYield, t.Fertility[4][10] - t.Fertility[4][11], t.Fertility[4][9]);
    m.infPrev = perCase(y365c, haveYield, t.Fertility[5][10] - t.Fertility[5][11], t.Fertility[5][9]);
    return m;
}

} // namespace

ProductionPage ProductionPageFigures(const ProductionDates& d, const ProductionTallies& t)
{
    ProductionPage p;
    // Figures are stored under label names assembled from parts, so a changed prefix or letter
    // case yields a different key.
    auto set = [&](const QString& name, const QString& text) { p.labels.insert(name, text); };
    auto dateAt = [&](int i) { return i >= 1 && i <= d.N ? FigureDate(d.YearList[std::size_t(i - 1)]) : QString(); };
    set(QStringLiteral("lblThisRecDate"), FigureDate(d.RD));
    set(QStringLiteral("lblThisRec"), dateAt(1));
    set(QStringLiteral("lblThisRecFert"), dateAt(1));
    set(QStringLiteral("lblLastRec"), FigureDate(d.d2));
    set(QStringLiteral("lblLastYearRec"), dateAt(d.N));
    set(QStringLiteral("lblDetailThisYear"), FigureDate(d.H[1]));
    set(QStringLiteral("lblDetailLastYear"), FigureDate(d.H[2]));
    for (int k = 1; k <= 2; ++k) {
        const auto& h = t.Herd[std::size_t(k)];
        const QString w = k == 1 ? QStringLiteral("This") : QStringLiteral("Last");
        // Drops any fraction; the herd columns shown here are built from whole counts.
        auto whole = [](double v) { return QString::number(qint64(v)); };
        set(QStringLiteral("lbl") + w + QStringLiteral("HiM"), whole(h[2]));
        set(QStringLiteral("lbl") + w + QStringLiteral("CiM"), whole(h[1]));
        set(QStringLiteral("lbl") + w + QStringLiteral("HDry"), whole(h[4]));
        set(QStringLiteral("lbl") + w + QStringLiteral("CDry"), whole(h[3]));
        set(QStringLiteral("lbl") + w + QStringLiteral("InCalfRep"), whole(h[5]));
        set(QStringLiteral("lbl") + w + QStringLiteral("TotalHerd"), whole(h[1] + h[2] + h[3] + h[4]));
    }
    set(QStringLiteral("lblFert50Day"), FigureDate(d.F[1]));
    set(QStringLiteral("lblFert3Mth"), FigureDate(d.F[2]));
    set(QStringLiteral("lblFert6Mth"), FigureDate(d.F[3]));
    set(QStringLiteral("lblFert12Mth"), FigureDate(d.F[4]));

    static const char* const col[] = {"", "Cur", "Prev", "3Mth", "12Mth"};
    for (int k = 1; k <= 4; ++k) {
        const QString c = QLatin1String(col[k]);
        const RecordingRows r = recordingRows(d, t, k);
        const bool upper = k >= 3;   // "DIM" in the rolling columns
        set(QStringLiteral("lbl") + c + QStringLiteral("TYD"), r.tyd);
        set(QStringLiteral("lbl") + c + QStringLiteral("YCD"), r.ycd);
        set(QStringLiteral("lbl") + c + (upper ? QStringLiteral("DIM") : QStringLiteral("DiM")), r.dim);
        set(QStringLiteral("lbl") + c + QStringLiteral("Dry"), r.dry);
        set(QStringLiteral("lbl") + c + QStringLiteral("Fat"), r.fat);
        set(QStringLiteral("lbl") + c + QStringLiteral("Prot"), r.prot);
        set(QStringLiteral("lbl") + c + QStringLiteral("SCC"), r.scc);
        set(QStringLiteral("lbl") + c + QStringLiteral("305Cow"), r.p305c);
        set(QStringLiteral("lbl") + c + QStringLiteral("305Hef"), r.p305h);
        set(QStringLiteral("lbl") + c + QStringLiteral("305Both"), r.p305both);
        set(QStringLiteral("lbl") + c + QStringLiteral("LYCow"), r.lyc);
        set(QStringLiteral("lbl") + c + QStringLiteral("LYHef"), r.lyh);
        set(QStringLiteral("lbl") + c + QStringLiteral("365Yield"), r.y365);
    }
    static const char* const snap[] = {"", "50D", "3Mth", "6Mth", "12Mth"};
    for (int k = 1; k <= 4; ++k) {
        // The 100 and 200 day figures are the share in calf, but the 300 day figure is the share
        // not in calf: 50 animals with 40 in calf gives 0.20. The 6-month label also differs in
        // case.
        const auto& f = t.Fertility[std::size_t(k)];
        const QString s = QLatin1String(snap[k]);
        set(QStringLiteral("lbl") + s + QStringLiteral("CI"), Figure(f[1], f[2], "###0"));
        set(QStringLiteral("lbl") + s + QStringLiteral("YTC"), Figure(f[4] * 100, f[3], "###0"));
        set(QStringLiteral("lbl") + s + QStringLiteral("100d"), Figure(f[6], f[5], "###0.00"));
        set(QStringLiteral("lbl") + s + QStringLiteral("200d"), Figure(f[8], f[7], "###0.00"));
        set(QStringLiteral("lbl") + s + (k == 3 ? QStringLiteral("300D") : QStringLiteral("300d")),
            Figure(f[9] - f[11], f[9], "###0.00"));
    }
    set(QStringLiteral("lbl3MthCtC"), Figure(t.Conception[2][1], t.Conception[2][2], "###0"));
    set(QStringLiteral("lbl12MthCtC"), Figure(t.Conception[3][1], t.Conception[3][2], "###0"));

    static const char* const health[] = {"", "Cur", "3Mth", "12Mth"};
    for (int k = 1; k <= 3; ++k) {
        const QString h = QLatin1String(health[k]);
        set(QStringLiteral("lbl") + (k == 3 ? QStringLiteral("12mth") : h) + QStringLiteral("OLR"),
            rateText(t.Lameness[std::size_t(k)]));
        set(QStringLiteral("lbl") + h + QStringLiteral("MIR"), rateText(t.Mastitis[std::size_t(k)]));
        std::vector<int> pos;
        // Unlike the yield columns, the middle column works with fewer than three recordings and
        // uses those there are.
        if (d.N >= 1) pos = k == 1 ? std::vector<int>{1} : range(1, k == 2 ? std::min(3, d.N) : d.N);
        const Sums s = sumOver(t, pos);
        // Animals over the limit with none counted in milk: left empty.
        set(QStringLiteral("lbl") + h + QStringLiteral("Cellsml"),
            s.high > 0 && s.inMilk > 0 ? FormatNumber(float(s.high * 100 / s.inMilk), "###0.0") : QString());
    }
    const TwelveMonths m = twelveMonths(d, t);
    set(QStringLiteral("lblCur365Mast"), m.mastCur.text);
    set(QStringLiteral("lblCur365Lame"), m.lameCur.text);
    set(QStringLiteral("lblCur365Infert"), m.infCur.text);
    set(QStringLiteral("lblPrev365Mast"), m.mastPrev.text);
    set(QStringLiteral("lblPrev365Lame"), m.lamePrev.text);
    set(QStringLiteral("lblPrev365Infert"), m.infPrev.text);
    // The rates are read back from the formatted text, so they match the rounded figures on the
    // labels, and an empty text becomes 0.
    auto value = [](const YearRate& r) { return r.text.isEmpty() ? 0.0 : r.text.toDouble(); };
    // The zero in fourth place separates the three current values from the three previous ones.
    p.rates = {value(m.mastCur), value(m.lameCur), value(m.infCur), 0,
               value(m.mastPrev), value(m.lamePrev), value(m.infPrev)};
    return p;
}

std::vector<BenchmarkValue> ProductionBenchmarkValues(const ProductionDates& d, const ProductionTallies& t)
{
    std::vector<BenchmarkValue> out;
    // Stores a whole number both as a count and as text. The cast drops fractions, and the text is
    // made from the cast value so the two agree.
    auto count = [&](const char* section, int field, double v) {
        BenchmarkValue b{QString::fromLatin1(section), QString::number(field), QString(), true,
                         static_cast<std::int32_t>(v)};
        b.text = QString::number(b.count);
        out.push_back(b);
    };
    auto text = [&](const char* section, int field, const QString& v) {
        out.push_back({QString::fromLatin1(section), QString::number(field), v});
    };
    const auto& h1 = t.Herd[1];
    const auto& h2 = t.Herd[2];
    const double total1 = h1[1] + h1[2] + h1[3] + h1[4];
    const double total2 = h2[1] + h2[2] + h2[3] + h2[4];
    // Field numbers put the heifer before the cow, the reverse of the tally columns, so h1[1] goes
    // to field 2 and h1[2] to field 1. Last year's fields are the same numbers plus 20.
    count("HD", 2, h1[1]);
    count("HD", 1, h1[2]);
    count("HD", 4, h1[3]);
    count("HD", 3, h1[4]);
    count("HD", 5, total1);
    count("HD", 6, h1[5]);
    // An empty herd sends a count of 0 and avoids the division. Otherwise the field is the summed
    // age in days over the herd total.
    if (total1 < 1) count("HD", 7, 0);
    else text("HD", 7, FormatNumber(h1[6] / total1, "###0"));
    count("HD", 22, h2[1]);
    count("HD", 21, h2[2]);
    count("HD", 24, h2[3]);
    count("HD", 23, h2[4]);
    count("HD", 25, total2);
    count("HD", 26, h2[5]);
    const TwelveMonths m = twelveMonths(d, t);
    for (int k = 1; k <= 4; ++k) {
        // Each column owns a block of 20 fields, starting at 1, 21, 41 and 61. The rows use the
        // first 13, so the blocks do not collide with one another or with fields 81 to 93 below.
        const int b = 1 + (k - 1) * 20;
        const RecordingRows r = recordingRows(d, t, k);
        text("PP", b, r.tyd);
        text("PP", b + 1, r.ycd);
        text("PP", b + 2, r.dim);
        text("PP", b + 3, r.dry);
        text("PP", b + 4, r.fat);
        text("PP", b + 5, r.prot);
        text("PP", b + 6, r.scc);
        text("PP", b + 7, r.p305c);
        text("PP", b + 8, r.p305h);
        text("PP", b + 12, r.p305both);
        text("PP", b + 9, r.lyc);
        text("PP", b + 10, r.lyh);
        text("PP", b + 11, r.y365);
        // The first three passes send the three lameness rates as HP 91 to 93. The fourth sends
        // the yearly per-case figures, so these go out once.
        if (k <= 3) {
            text("HP", 90 + k, rateText(t.Lameness[std::size_t(k)]));
        } else {
            text("PP", 81, m.mastCur.text);
            text("PP", 91, m.mastPrev.text);
            text("PP", 82, m.lameCur.text);
            text("PP", 92, m.lamePrev.text);
            text("PP", 83, m.infCur.text);
            text("PP", 93, m.infPrev.text);
        }
    }
    return out;
}

} // namespace summarydata
