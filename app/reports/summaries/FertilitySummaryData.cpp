// The herd fertility summary's dates, event walk, tallies and figures.
#include "app/reports/summaries/FertilitySummaryData.h"

#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace summarydata {

// ---- Dates -----------------------------------------------------------------------------------------

int FertilityDates::WindowOf(std::int32_t day) const
{
    // The first window holding the day wins, so the order settles overlaps. Window 3 is the whole
    // year up to the report date and covers windows 1 and 2 as well; tried last, it gets just the
    // days they leave. A window with start 0 is passed over, and a day in no window gives 0.
    for (int k : {1, 2, 4, 3})
        if (WStart[std::size_t(k)] && day >= WStart[std::size_t(k)] && day <= WEnd[std::size_t(k)]) return k;
    return 0;
}

// recordingDays must come newest first: the first day on or before the report date is taken as L1,
// the next as L2, and the counting loop stops at the first day that is old enough. With no such
// day the recording fields keep their initial values.
FertilityDates MakeFertilityDates(vb::Date dtmReport, std::int32_t lngSrv2PD, std::int32_t lngAssumePD,
                                  std::int32_t lngVwp, const std::vector<std::int32_t>& recordingDays)
{
    FertilityDates d;
    d.RD = DayOf(dtmReport);
    d.AssumePD = lngAssumePD;
    d.Srv2PD = lngSrv2PD;
    d.Vwp = lngVwp;
    // Year ends, newest first. Composition takes C[y + 1] as the day before year y begins, so year
    // 1 is C[2] + 1 to C[1].
    d.C[1] = d.RD;
    d.C[2] = AddYears(d.C[1], -1);
    d.C[3] = AddYears(d.C[2], -1);
    // The four snapshot days. The first goes back by a number of days and not by a calendar step:
    // with lngSrv2PD 50, a report on day 2000 shows the herd as of day 1950.
    d.F[1] = d.RD - lngSrv2PD;
    d.F[2] = AddMonths(d.RD, -3);
    d.F[3] = AddMonths(d.RD, -6);
    d.F[4] = AddYears(d.RD, -1) - 1;
    // For a report on 15 June 2023, window 1 is 1 March to 15 June 2023, window 2 is 1 December
    // 2022 to 28 February 2023, window 3 is 16 June 2022 to 15 June 2023 and window 4 is 1
    // December 2021 to 31 May 2022. WEnd[2] must be set before WStart[2], which is worked out from
    // it.
    d.WStart[1] = FirstOfMonth(AddMonths(d.RD, -3));
    d.WEnd[1] = d.RD;
    d.WEnd[2] = d.WStart[1] - 1;
    d.WStart[2] = FirstOfMonth(AddMonths(d.WEnd[2], -2));
    d.WStart[3] = AddYears(d.RD, -1) + 1;
    d.WEnd[3] = d.RD;
    d.WStart[4] = AddYears(d.WStart[2], -1);
    d.WEnd[4] = AddYears(FirstOfMonth(d.RD) - 1, -1);

    std::vector<std::int32_t> onOrBefore;
    for (std::int32_t day : recordingDays)
        if (day <= d.RD) onOrBefore.push_back(day);
    if (!onOrBefore.empty()) {
        d.L1 = onOrBefore[0];
        if (onOrBefore.size() > 1) d.L2 = onOrBefore[1];
        // Makes ThreeStart .. L1 hold the newest three recording days. With days 900, 870, 840 and
        // 810 it is 811, the day after the fourth; with exactly three it is the third itself, and
        // with fewer the oldest there is.
        if (onOrBefore.size() > 3) d.ThreeStart = onOrBefore[3] + 1;
        else if (onOrBefore.size() > 2) d.ThreeStart = onOrBefore[2];
        else d.ThreeStart = d.L2 ? d.L2 : d.L1;
        // A day is counted before its age is tested, so the first one more than 380 days older
        // than L1 is still taken in and becomes E. With L1 1000 and older days 640, 610 and 580,
        // the loop ends after 610.
        for (std::int32_t day : onOrBefore) {
            d.Counted.push_back(day);
            d.E = day;
            if (day < d.L1 - 380) break;
        }
        d.N = static_cast<int>(d.Counted.size());
    }
    return d;
}

// ---- The walk --------------------------------------------------------------------------------------

namespace {

// What is known of one animal at the point the walk has reached. Days are day numbers with 0 for
// none, and the arrays are used from index 1 to match the numbering of windows, snapshots and
// years. It is replaced at each new animal, so whatever must outlive her belongs in the tallies.
struct AnimalState {
    std::int32_t lsid = 0;
    std::int32_t Arrival = 0, Departure = 0, CullMark = 0;
    bool Culled = false;
    std::int32_t LastCalving = 0, FirstCalving = 0, VwpEnd = 0, SubmissionEnd = 0, ReturnStart = 0, ReturnEnd = 0;
    bool OnHolding = false, CountsForFertility = false;
    int CowInMilk = 0, HeiferInMilk = 0, CowDry = 0, HeiferDry = 0, InCalfReplacement = 0;
    int Lame100 = 0, LameAll = 0;
    // CurrentCI is the gap between her last two calvings until a pregnant service with a due date
    // replaces it by the projected one.
    std::int32_t ProjectedCI = 0, CurrentCI = 0, ServesToConception = 0, PreviousServesToConception = 0;
    std::int32_t LastServiceDate = 0, FirstServiceDate = 0;
    bool LastServicePregnant = false;
    std::array<std::int32_t, 5> DaysToFirstService{}, DaysToConception{};
    std::array<int, 5> Served24{}, Eligible24{};
    // Pending belongs to the latest service, Kept to return periods closed by a later service, and
    // Returned gathers both for the window tallies.
    std::array<int, 5> PendingReturned{}, PendingReturnEligible{}, KeptReturned{}, KeptReturnEligible{}, Returned{},
        ReturnEligible{};
    std::array<int, 5> Services{}, FirstServices{};
    // First index: 1 the latest recording day, 2 the one before, 3 the newest three, 4 all counted
    // days. Second index: 1 and 2 milk of later and first lactations, 3 to 5 fat, protein and scc
    // times milk, 6 days in milk, 7 and 8 the numbers of recordings of later and first lactations.
    std::array<std::array<float, 9>, 5> Rec{};
    // The done flags let Event and Finish both ask for a step while the animal goes into each
    // tally once.
    std::array<bool, 4> YearDone{};
    std::array<bool, 5> SnapDone{};
    bool WindowsDone = false, RecordingsDone = false;
};

void appendTo(QString& list, std::int32_t value)
{
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += QString::number(value);
}

// Goes through the events once, keeping the running state of one animal and adding it to the
// tallies whenever a date of interest is passed. Events must be grouped by animal and be in day
// order. It holds references, so the dates, yields and tallies must outlive it.
class Walker {
public:
    Walker(const FertilityDates& d, const AnimalYields& y, FertilityTallies& t) : d(d), y(y), t(t) {}

    // Whatever is due is tallied before the event is applied, so a tally dated on day X sees the
    // events up to and including X. Applying first would let a departure on the day after a year
    // end take the animal out of that year's herd.
    void Event(const SummaryEvent& e)
    {
        if (!started || e.lsid != a.lsid) {
            // The previous animal has to be closed before her state is overwritten.
            if (started) Finish();
            a = AnimalState();
            a.lsid = e.lsid;
            started = true;
        }
        const std::int32_t day = e.day;
        // Composition and snapshot dates passed.
        if (!a.YearDone[1] && day > d.C[1]) {
            // Oldest year first, because Composition clears the lameness counts after using them,
            // and the cases so far belong to the oldest year still open.
            for (int k : {3, 2, 1}) Composition(k);
        } else if (!a.YearDone[2] && day > d.C[2]) {
            for (int k : {3, 2}) Composition(k);
        } else if (!a.YearDone[3] && day > d.C[3]) {
            Composition(3);
        }
        if (!a.SnapDone[1] && day > d.F[1]) {
            // She may pass several snapshot days between two events. Her state was the same on
            // each of them, so the open ones are all taken now.
            for (int k : {4, 3, 2, 1}) Snapshot(k);
        } else if (!a.SnapDone[2] && day > d.F[2]) {
            for (int k : {4, 3, 2}) Snapshot(k);
        } else if (!a.SnapDone[3] && day > d.F[3]) {
            for (int k : {4, 3}) Snapshot(k);
        } else if (!a.SnapDone[4] && day > d.F[4]) {
            Snapshot(4);
        }
        ReturnCarry();
        if (!a.WindowsDone && day > d.RD) Windows();
        if (!a.RecordingsDone && day > d.L1) Recordings();
        // The cull rule.
        a.CullMark = e.cullDay;
        // Comes after the tallies above, so that they use the flag as it stood before. From her
        // first event on or before the cull day she no longer counts for fertility; a later
        // arrival does not bring her back, as Apply tests Culled. A cull day of 0 matches no
        // positive day.
        if (!a.Culled && day <= a.CullMark) {
            a.CountsForFertility = false;
            a.Culled = true;
            SubmissionCheck();
            ReturnCheck();
        }
        Apply(e);
    }

    // Closes the dates that her events did not pass, for which her last state holds. The done
    // flags turn the repeated calls into nothing. The 305-day yields come last because they need
    // her final arrival, departure and cull mark.
    void Finish()
    {
        if (!started) return;
        ReturnCarry();
        for (int k = 4; k >= 1; --k) {
            if (k <= 3) Composition(k);
            Snapshot(k);
            Windows();
            Recordings();
        }
        Yields305();
    }

private:
    // The last day of her stay, or 0 while it is open. The cull mark can only shorten a stay that
    // has ended: departure 1500 with mark 1450 gives 1450, but mark 1450 without a departure gives
    // 0.
    std::int32_t HerdEnd() const
    {
        std::int32_t end = a.Departure;
        if (a.Departure && a.CullMark > 0 && a.CullMark < a.Departure) end = a.CullMark;
        return end;
    }

    // Whether the animal is on the holding for the whole of arrival .. day.
    bool Present(std::int32_t day) const
    {
        // Only the latest stay is known, since a new arrival overwrites the old one. Its first and
        // last days both count as present.
        const std::int32_t end = HerdEnd();
        return a.Arrival && day >= a.Arrival && (end == 0 || end >= day);
    }

    // Decides eligibility by her presence on the last day of the submission period and files it
    // under that day's window. It is run again on arrival, departure and cull, so leaving early
    // takes back what the calving gave. Once she has been served the answer is left as it is.
    void SubmissionCheck()
    {
        if (!a.SubmissionEnd || a.FirstServiceDate) return;
        const int k = d.WindowOf(a.SubmissionEnd);
        if (k) a.Eligible24[std::size_t(k)] = Present(a.SubmissionEnd) ? 1 : 0;
    }

    // The matching test for the return period opened by a service that did not hold: she must be
    // present on its last day.
    void ReturnCheck()
    {
        if (!a.ReturnEnd || !a.FirstServiceDate) return;
        const int k = d.WindowOf(a.ReturnEnd);
        if (k) a.PendingReturnEligible[std::size_t(k)] = Present(a.ReturnEnd) ? 1 : 0;
    }

    // Runs at each event and adds the same counts again, so the sums are not numbers of returns.
    // Only whether they are above zero has a meaning, and Windows tests just that.
    void ReturnCarry()
    {
        for (std::size_t k = 1; k <= 4; ++k) {
            a.Returned[k] += a.KeptReturned[k] + a.PendingReturned[k];
            a.ReturnEligible[k] += a.KeptReturnEligible[k] + a.PendingReturnEligible[k];
        }
    }

    void Apply(const SummaryEvent& e)
    {
        const std::int32_t day = e.day;
        switch (e.type.unicode()) {
        case 'A':
            a.OnHolding = true;
            if (!a.Culled) a.CountsForFertility = true;
            a.Arrival = day;
            a.Departure = 0;
            // Arrival and Departure have just changed, so both eligibility tests must be run
            // again.
            SubmissionCheck();
            ReturnCheck();
            break;
        case 'Z':
            a.OnHolding = false;
            if (!a.Culled) a.CountsForFertility = false;
            a.Departure = day;
            SubmissionCheck();
            ReturnCheck();
            break;
        case 'B':
            a.InCalfReplacement = 0;
            if (e.lactNo == 1) a.HeiferInMilk = 1;
            // Clearing the other three classes keeps a cow from being counted twice in the herd
            // total.
            if (e.lactNo > 1) {
                a.CowInMilk = 1;
                a.HeiferInMilk = a.CowDry = a.HeiferDry = 0;
            }
            if (a.LastCalving) a.CurrentCI = day - a.LastCalving;
            // Set aside before it is cleared, so that a snapshot between this calving and her next
            // conception can still use the serves of the last one.
            a.PreviousServesToConception = a.ServesToConception;
            a.ServesToConception = a.LastServiceDate = a.FirstServiceDate = 0;
            a.LastServicePregnant = false;
            a.LastCalving = day;
            if (!a.FirstCalving) a.FirstCalving = day;
            a.VwpEnd = day + d.Vwp;
            // The period is 24 days long with both ends counted: calving on day 1000 with a Vwp of
            // 42 gives VwpEnd 1042 and SubmissionEnd 1065.
            a.SubmissionEnd = a.VwpEnd + 23;
            a.ReturnStart = a.ReturnEnd = 0;
            // Calving ends an open return period. The Kept counts stay, as their periods were
            // closed earlier.
            a.PendingReturned.fill(0);
            a.PendingReturnEligible.fill(0);
            SubmissionCheck();
            break;
        case 'D':
            if (e.lactNo == 1) {
                a.HeiferInMilk = 0;
                a.HeiferDry = 1;
            } else if (e.lactNo > 1) {
                a.CowInMilk = a.HeiferInMilk = a.HeiferDry = 0;
                a.CowDry = 1;
            }
            break;
        case 'S':
            Service(e);
            break;
        case 'L':
            // A case without days in milk is not counted. One on day 100 goes into both counts,
            // one on day 101 only into LameAll.
            if (e.daysInMilk > 0) {
                ++a.LameAll;
                if (e.daysInMilk <= 100) ++a.Lame100;
            }
            break;
        case 'R':
            Recording(e);
            break;
        default:
            break;
        }
    }

    void Service(const SummaryEvent& e)
    {
        const std::int32_t dd = e.day;
        // An animal that has not calved is a replacement at a year end if she was served by then
        // and is due after it. With C[2] 1635 and C[1] 2000, a pregnant service on day 1800 due on
        // day 2083 counts. The flag stays until she calves.
        if (e.servePregnant && e.lactNo == 0 &&
            ((e.serveDue > d.C[1] && dd > d.C[2] && dd <= d.C[1]) || (e.serveDue > d.C[2] && dd <= d.C[2])))
            a.InCalfReplacement = 1;
        // Calved on day 1000 and due on day 1385, she gets 385 for both intervals. The number of
        // the service that held is the number of serves it took.
        if (e.servePregnant && e.serveDue > 0) {
            if (a.LastCalving) a.ProjectedCI = a.CurrentCI = e.serveDue - a.LastCalving;
            a.ServesToConception = e.serveNo;
        }
        a.LastServiceDate = dd;
        a.LastServicePregnant = e.servePregnant;
        if (!a.FirstServiceDate) a.FirstServiceDate = dd;
        const std::int32_t end = HerdEnd();
        const int k = d.WindowOf(dd);
        // Counts only services within her stay, in a window and after a first calving. The two day
        // figures hold one value per window, so a later service that qualifies replaces the
        // earlier value.
        if (a.Arrival && dd >= a.Arrival && (end == 0 || dd <= end) && k && e.lactNo > 0) {
            const std::size_t w = std::size_t(k);
            if (e.serveNo == 1) {
                a.DaysToFirstService[w] = e.daysInMilk;
                // Window 1 keeps no first services; windowFigures shows N/A for the rate that
                // would need them.
                if (k >= 2) ++a.FirstServices[w];
            }
            if (e.servePregnant) a.DaysToConception[w] = e.daysInMilk;
            ++a.Services[w];
        }
        // A first service within the period marks her as served. One before VwpEnd takes away her
        // eligibility in windows 1 to k instead, so she counts neither for nor against the rate
        // there.
        if (a.SubmissionEnd && e.serveNo == 1) {
            if (dd >= a.VwpEnd && dd <= a.SubmissionEnd) {
                if (k) a.Served24[std::size_t(k)] = 1;
            } else if (dd < a.VwpEnd && k) {
                for (int j = 1; j <= k; ++j) a.Eligible24[std::size_t(j)] = 0;
            }
        }
        // Settles the period opened by the previous service, which must happen before its dates
        // are overwritten below. Its counts move to Kept only where she was eligible and are then
        // cleared for the next period.
        if (a.ReturnEnd) {
            if (dd >= a.ReturnStart && dd <= a.ReturnEnd && k) a.PendingReturned[std::size_t(k)] = 1;
            for (std::size_t w = 1; w <= 4; ++w) {
                if (a.PendingReturnEligible[w] > 0) {
                    a.KeptReturned[w] += a.PendingReturned[w];
                    a.KeptReturnEligible[w] += a.PendingReturnEligible[w];
                }
                a.PendingReturned[w] = a.PendingReturnEligible[w] = 0;
            }
        }
        // A service on day 1000 that did not hold opens a return period of days 1018 to 1024, and
        // a service on day 1021 then counts as a return. A pregnant service opens none.
        if (!e.servePregnant) {
            a.ReturnStart = dd + 18;
            a.ReturnEnd = dd + 24;
            ReturnCheck();
        } else {
            a.ReturnStart = a.ReturnEnd = 0;
        }
    }

    void Recording(const SummaryEvent& e)
    {
        // Without a positive scc the whole recording is left out, its milk included.
        if (!(e.scc > 0)) return;
        const bool cow = e.lactNo > 1;
        const float yv = float(e.yield);
        auto values = [&](std::array<float, 9>& r, bool add) {
            auto put = [&](std::size_t i, float v) { r[i] = add ? r[i] + v : v; };
            put(cow ? 1 : 2, yv);
            put(3, float(e.fat * e.yield));
            // Multiplied by the milk so that dividing by the total milk later gives a weighted
            // mean: 30 at 4.0 and 10 at 5.0 make 170 / 40 = 4.25.
            put(4, float(e.protein * e.yield));
            put(5, float(e.scc * e.yield));
            put(6, float(e.daysInMilk));
            put(cow ? 7 : 8, 1.0f);
        };
        // Single days are set while ranges are added to, so a second recording on the same day
        // replaces the first in Rec[1] or Rec[2] but counts as another in Rec[3] and Rec[4].
        if (e.day == d.L1) values(a.Rec[1], false);
        else if (d.L2 && e.day == d.L2) values(a.Rec[2], false);
        if (d.L1 && e.day >= d.ThreeStart && e.day <= d.L1) values(a.Rec[3], true);
        if (d.L1 && e.day >= d.E && e.day <= d.L1) values(a.Rec[4], true);
    }

    void Composition(int y)
    {
        if (a.YearDone[std::size_t(y)]) return;
        // Year 3 has no figures. Closing it only drops the lameness cases up to C[3], which would
        // otherwise be counted in year 2.
        if (y <= 2) {
            auto& row = t.HerdComposition[std::size_t(y)];
            if (a.OnHolding) {
                row[1] += a.CowInMilk;
                row[2] += a.HeiferInMilk;
                row[3] += a.CowDry;
                row[4] += a.HeiferDry;
                row[5] += a.InCalfReplacement;
            }
            // Outside the test for being on the holding, so that an animal that left during the
            // year still brings her cases and days.
            row[6] += a.Lame100;
            row[7] += a.LameAll;
            if (a.LastCalving) {
                const std::int32_t yearStart = d.C[std::size_t(y + 1)];
                const std::int32_t yearEnd = d.C[std::size_t(y)];
                // Her days run from the latest of arrival, first calving and the year's first day
                // to the earlier of departure and year end. For the year 1636 to 2000, with an
                // early arrival, first calving on day 1200 and the last on day 1950, row[9] gets
                // 365 and row[8] gets 51. If she left before the year began, end is below start
                // and nothing is added.
                std::int32_t start = a.Arrival;
                if (start <= yearStart) start = yearStart + 1;
                if (start <= a.FirstCalving) start = a.FirstCalving;
                std::int32_t end = yearEnd;
                if (a.Departure && a.Departure < end) end = a.Departure;
                if (end >= start) {
                    row[8] += std::min<std::int32_t>(100, end - a.LastCalving + 1);
                    row[9] += end - start + 1;
                }
            }
        }
        a.Lame100 = a.LameAll = 0;
        a.YearDone[std::size_t(y)] = true;
    }

    void Snapshot(int s)
    {
        if (a.SnapDone[std::size_t(s)]) return;
        const std::int32_t Fs = d.F[std::size_t(s)];
        auto& row = t.Snapshot[std::size_t(s)];
        if (a.ProjectedCI > 0 && a.CountsForFertility) {
            row[1] += a.ProjectedCI;
            row[2] += 1;
            appendTo(t.ProjectedCIList[std::size_t(s)], a.ProjectedCI);
        }
        if (a.CurrentCI > 0 && a.CountsForFertility) {
            row[3] += a.CurrentCI;
            row[4] += 1;
            appendTo(t.CurrentCIList[std::size_t(s)], a.CurrentCI);
        }
        if ((a.ServesToConception > 0 || a.PreviousServesToConception > 0) && a.CountsForFertility) {
            row[5] += a.ServesToConception > 0 ? a.ServesToConception : a.PreviousServesToConception;
            row[6] += 1;
        }
        if (a.LastCalving) {
            // Takes cows still within 72 days of calving at the snapshot: with Fs 2000, one calved
            // on day 1950 is in, as 2022 is later. A cull mark inside the 72 days keeps her out.
            // row[8] counts those not served by Fs.
            if (a.LastCalving + 72 > Fs && a.CountsForFertility && (a.CullMark == 0 || a.CullMark > a.LastCalving + 72)) {
                row[7] += 1;
                if (a.LastServiceDate == 0 || a.LastServiceDate > Fs) row[8] += 1;
            }
            if (Fs >= a.LastCalving && a.CountsForFertility) {
                const std::int32_t calved = Fs - a.LastCalving;
                const bool servedBy = a.LastServiceDate && a.LastServiceDate <= Fs;
                const std::int32_t serveDays = a.LastServiceDate - a.LastCalving + 1;
                // over is compared with the days elapsed, within with the service day counted from
                // 1. Calved on day 1000 with Fs 1250, a cow with a pregnant service on day 1099,
                // her day 100, goes into the due and in-calf slots of the first two groups and not
                // into the third.
                const struct {
                    std::int32_t over, within;
                    std::size_t due, inCalf;
                } groups[] = {{99, 100, 10, 9}, {199, 200, 12, 11}, {299, 300, 14, 13}};
                for (const auto& g : groups) {
                    if (calved <= g.over) continue;
                    row[g.due] += 1;
                    if (servedBy && a.LastServicePregnant && serveDays <= g.within) row[g.inCalf] += 1;
                }
                // Those of the last group first served within 300 days. failureCost sets this
                // against the ones in calf.
                if (calved > 299 && a.FirstServiceDate && a.FirstServiceDate <= Fs &&
                    a.FirstServiceDate - a.LastCalving + 1 <= 300)
                    row[15] += 1;
            }
        }
        a.SnapDone[std::size_t(s)] = true;
    }

    void Windows()
    {
        if (a.WindowsDone) return;
        for (std::size_t k : {4u, 3u, 2u, 1u}) {
            auto& row = t.Window[k];
            if (a.DaysToFirstService[k] > 0) {
                row[1] += a.DaysToFirstService[k];
                row[2] += 1;
                appendTo(t.FirstServiceDaysList[k], a.DaysToFirstService[k]);
            }
            if (a.DaysToConception[k] > 0) {
                row[3] += a.DaysToConception[k];
                row[4] += 1;
                appendTo(t.ConceptionDaysList[k], a.DaysToConception[k]);
            }
            // Served and returned are looked at only where she was eligible, so neither rate can
            // pass 100 percent.
            if (a.Eligible24[k] > 0) {
                row[6] += 1;
                if (a.Served24[k] > 0) row[5] += 1;
            }
            if (a.ReturnEligible[k] > 0) {
                row[8] += 1;
                if (a.Returned[k] > 0) row[7] += 1;
            }
            row[9] += a.Services[k];
            row[10] += a.FirstServices[k];
        }
        a.WindowsDone = true;
    }

    // Runs when the walk is past L1 or the animal is finished, as no later recording can fall into
    // any of the four ranges.
    void Recordings()
    {
        if (a.RecordingsDone) return;
        for (std::size_t w : {4u, 3u, 2u, 1u}) {
            float sum = 0;
            for (std::size_t i = 1; i <= 8; ++i) sum += a.Rec[w][i];
            if (sum > 0)
                for (std::size_t i = 1; i <= 8; ++i) t.Recording[w][i] += a.Rec[w][i];
        }
        a.RecordingsDone = true;
    }

    void Yields305()
    {
        if (d.Counted.empty() || !y.Lactation305) return;
        // Counted[i] and Yield305[i] belong together, with the newest day at 0.
        for (std::size_t i = 0; i < d.Counted.size(); ++i) {
            const std::int32_t day = d.Counted[i];
            if (day < a.Arrival) continue;
            if (a.Departure && day > a.Departure) continue;
            if (a.CullMark && day > a.CullMark) continue;
            double kg305 = 0;
            std::int32_t lact = 0;
            // A false answer counts the animal once and gives up her remaining days. One not
            // present on any counted day is never asked about and so is not in AnimalsNotHeld.
            if (!y.Lactation305(a.lsid, DateOfDay(day), kg305, lact)) {
                ++t.AnimalsNotHeld;
                return;
            }
            if (lact < 1 || !(kg305 > 0.001)) continue;
            auto& entry = t.Yield305[i];
            // A cow keeps her 305-day yield over the many days counted in one
            // lactation: the rounded figure is worked out once for it.
            if (kg305 != m_lastKg305) {
                m_lastKg305 = kg305;
                // The sums are of rounded yields. The starting value of -1 cannot match, because
                // yields up to 0.001 were skipped above.
                m_lastWhole305 = FormatNumber(kg305, "###0").toDouble();
            }
            const double whole = m_lastWhole305;
            if (lact == 1) {
                entry[2] += whole;
                entry[4] += 1;
            } else {
                entry[1] += whole;
                entry[3] += 1;
            }
        }
    }

    const FertilityDates& d;
    const AnimalYields& y;
    FertilityTallies& t;
    AnimalState a;
    bool started = false;
    double m_lastKg305 = -1, m_lastWhole305 = 0;
};

} // namespace

FertilityTallies WalkFertilityEvents(const std::vector<SummaryEvent>& events, const FertilityDates& dates,
                                     const AnimalYields& yields)
{
    FertilityTallies t;
    t.Yield305.assign(dates.N > 0 ? std::size_t(dates.N) : 20u, std::array<double, 5>{});
    Walker w(dates, yields, t);
    for (const SummaryEvent& e : events) w.Event(e);
    // No further animal follows to close the last one. Without events this does nothing and the
    // tallies stay at zero.
    w.Finish();
    return t;
}

// ---- Figures ---------------------------------------------------------------------------------------

namespace {

// Takes the comma-separated text built by appendTo; an empty list gives an empty text and not a
// zero.
QString median(const QString& list)
{
    if (list.isEmpty()) return QString();
    return QString::number(xavora::pf->GetLongMedianValueValue(list));
}

// The fallback stands when the dictionary, the key or a readable number is lacking. Of an array
// the first element is used.
double settingValue(const vb::DictionaryPtr& dic, const char* key, double fallback)
{
    if (!dic || !dic->Exists(QString::fromLatin1(key))) return fallback;
    vb::Variant v = dic->Item(QString::fromLatin1(key));
    if (v.IsArray()) {
        const vb::VariantArray& a = v.ArrayRef();
        if (a.empty()) return fallback;
        v = a.front();
    }
    const QString text = vb::NzStr(v).trimmed();
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok ? n : fallback;
}

// The Fertex cost of the failure to conceive at a snapshot; empty when no
// cow is 300 or more days calved.
QString failureCost(const FertilityTallies& t, int s, const FertexSettings& fx, double* chartValue)
{
    const auto& row = t.Snapshot[std::size_t(s)];
    if (row[14] < 1) return QString();
    // Both shares are rounded to one decimal before they are subtracted. With 40 cows in row[14],
    // 36 served and 30 in calf, they are 90.0 and 75.0, so the target is compared with 15.
    const double served = FormatNumber(row[15] / row[14] * 100, "###0.0").toDouble();
    const double inCalf = FormatNumber(row[13] / row[14] * 100, "###0.0").toDouble();
    const double cost = fx.fccCost * (fx.fccTarget - (served - inCalf));
    if (chartValue) *chartValue = cost;
    return MoneyText(cost);
}

// Figures travel as text in which an empty string means there is none, so the cost functions use
// this to tell whether there is something to work on.
bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

struct RecordingFigures {
    QString ycd, dim, fat, prot, scc;
};
// Milk and days in milk are averages per recording, while fat, protein and scc are divided by the
// milk because they were summed times milk. A zero divisor gives an empty text.
RecordingFigures recordingFigures(const FertilityTallies& t, int k)
{
    const auto& r = t.Recording[std::size_t(k)];
    const float y = r[1] + r[2];
    const float n = r[7] + r[8];
    RecordingFigures f;
    f.ycd = n > 0 ? FormatNumber(float(y / n), "###0.0") : QString();
    f.dim = n > 0 ? FormatNumber(float(r[6] / n), "###0") : QString();
    f.fat = y > 0 ? FormatNumber(float(r[3] / y), "###0.00") : QString();
    f.prot = y > 0 ? FormatNumber(float(r[4] / y), "###0.00") : QString();
    f.scc = y > 0 ? FormatNumber(float(r[5] / y), "###0") : QString();
    return f;
}

// The 305-day figures over the entries of a recording column; empty when
// an entry the column needs does not exist.
void yields305(const FertilityDates& d, const FertilityTallies& t, int k, QString& cows, QString& heifers)
{
    int from = 0, to = 0;   // entries, 1-based
    // Column 1 is the newest recording day, 2 the one before, 3 the newest three together and the
    // last all counted days.
    switch (k) {
    case 1: from = to = 1; break;
    case 2: from = to = 2; break;
    case 3: from = 1; to = 3; break;
    default: from = 1; to = d.N; break;
    }
    cows.clear();
    heifers.clear();
    // A range is not cut short: with two counted days, the column for three stays empty.
    if (d.N < 1 || to > d.N) return;
    double c = 0, h = 0, nc = 0, nh = 0;
    for (int i = from; i <= to; ++i) {
        const auto& e = t.Yield305[std::size_t(i - 1)];
        c += e[1];
        h += e[2];
        nc += e[3];
        nh += e[4];
    }
    cows = Figure(c, nc, "###0");
    heifers = Figure(h, nh, "###0");
}

struct SnapshotFigures {
    QString ci, ciMedian, cih, cihMedian, spc, ytc, d100, d200, d300;
};
SnapshotFigures snapshotFigures(const FertilityTallies& t, int s)
{
    const auto& r = t.Snapshot[std::size_t(s)];
    SnapshotFigures f;
    f.ci = Figure(r[1], r[2], "###0");
    f.ciMedian = median(t.ProjectedCIList[std::size_t(s)]);
    f.cih = Figure(r[3], r[4], "###0");
    f.cihMedian = median(t.CurrentCIList[std::size_t(s)]);
    f.spc = Figure(r[5], r[6], "###0.0");
    f.ytc = Figure(r[8] * 100, r[7], "###0");
    f.d100 = Figure(r[9], r[10], "###0.00");
    f.d200 = Figure(r[11], r[12], "###0.00");
    // Unlike the two before it, this is the share not in calf: 10 of 40 in calf gives 0.75.
    f.d300 = Figure(r[14] - r[13], r[14], "###0.00");
    return f;
}

struct WindowFigures {
    QString c1s, c1sMedian, ctc, ctcMedian, sub24, rts, ascr, subOrReturn;
};
WindowFigures windowFigures(const FertilityTallies& t, int k)
{
    const auto& r = t.Window[std::size_t(k)];
    WindowFigures f;
    f.c1s = Figure(r[1], r[2], "###0");
    f.c1sMedian = median(t.FirstServiceDaysList[std::size_t(k)]);
    f.ctc = Figure(r[3], r[4], "###0");
    f.ctcMedian = median(t.ConceptionDaysList[std::size_t(k)]);
    f.sub24 = Figure(r[5] * 100, r[6], "###0.0");
    f.rts = Figure(r[7] * 100, r[8], "###0.0");
    // First services as a share of all services in the window.
    f.ascr = k == 1 ? QStringLiteral("N/A") : Figure(r[10], r[9], "###0.00");
    // Pools both rates by adding their counts, so the one with more eligible cows weighs more.
    f.subOrReturn = Figure((r[5] + r[7]) * 100, r[6] + r[8], "###0.0");
    return f;
}

QString lameness(const FertilityTallies& t, int year, bool first100)
{
    const auto& r = t.HerdComposition[std::size_t(year)];
    const double cases = first100 ? r[6] : r[7];
    const double days = first100 ? r[8] : r[9];
    if (days < 1) return QString();
    // Cases per 100 cows a year: 12 cases over 14600 cow days, which is 40 cow years, give 30.
    // Under one cow day there is no rate.
    return FormatNumber(cases * 100 / (days / 365), "###0");
}

// Works from the displayed text rounded to a whole number. With a target of 370 and a cost of 3, a
// text of 385 gives 100 * 3 * -15 = -4500, so being over the target is negative. Without a number
// the chart value is left untouched.
QString ciCost(const QString& ciText, const FertexSettings& fx, double* chart)
{
    if (!isNumeric(ciText)) return QString();
    const double v = 100 * fx.ciCost * (fx.ciTarget - WholeOf(ciText));
    if (chart) *chart = v;
    return MoneyText(v);
}

// As ciCost, but the rounding weighs more on so small a figure: 2.5 is taken as 2 and 2.6 as 3.
QString scCost(const QString& spcText, const FertexSettings& fx, double* chart)
{
    if (!isNumeric(spcText)) return QString();
    const double v = 100 * fx.scCost * (fx.scTarget - WholeOf(spcText));
    if (chart) *chart = v;
    return MoneyText(v);
}

} // namespace

QString MoneyText(double value) { return QStringLiteral("\u00A3") + FormatNumber(value, "###0.00"); }

// Text that is not a number gives 0, so a caller that must tell this from a real zero has to test
// the text first.
std::int32_t WholeOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return 0;
    return static_cast<std::int32_t>(std::nearbyint(v));   // halves to the even number
}

// Each setting falls back to the struct's own default, so a partly filled dictionary still gives a
// full set.
FertexSettings ReadFertexSettings()
{
    FertexSettings fx;
    if (!xavora::fp) return fx;
    const vb::DictionaryPtr dic = xavora::fp->GetDicFertexFromXavSettings();
    fx.ciTarget = settingValue(dic, "FTexCItarget", fx.ciTarget);
    fx.ciCost = settingValue(dic, "FTexCIcost", fx.ciCost);
    fx.scTarget = settingValue(dic, "FTexSCtarget", fx.scTarget);
    fx.scCost = settingValue(dic, "FTexSCcost", fx.scCost);
    fx.fccTarget = settingValue(dic, "FTexFCCtarget", fx.fccTarget);
    fx.fccCost = settingValue(dic, "FTexFCCcost", fx.fccCost);
    return fx;
}

FertilityPage FertilityPageFigures(const FertilityDates& d, const FertilityTallies& t, const FertexSettings& fx)
{
    FertilityPage p;
    auto set = [&](const char* name, const QString& text) { p.labels.insert(QString::fromLatin1(name), text); };
    set("lblThisYear", FigureDate(d.L1));
    set("lblLastYear", FigureDate(d.L2));
    set("lblDetailThisYear", FigureDate(d.C[1]));
    set("lblDetailLastYear", FigureDate(d.C[2]));
    for (int y = 1; y <= 2; ++y) {
        const auto& r = t.HerdComposition[std::size_t(y)];
        const char* p1 = y == 1 ? "This" : "Last";
        auto name = [&](const char* what) { return QStringLiteral("lbl") + QLatin1String(p1) + QLatin1String(what); };
        p.labels.insert(name("CiM"), QString::number(qint64(r[1])));
        p.labels.insert(name("HiM"), QString::number(qint64(r[2])));
        p.labels.insert(name("CDry"), QString::number(qint64(r[3])));
        p.labels.insert(name("HDry"), QString::number(qint64(r[4])));
        // In-calf replacements are shown separately and are not part of this total.
        p.labels.insert(name("TotalHerd"), QString::number(qint64(r[1] + r[2] + r[3] + r[4])));
        p.labels.insert(name("InCalfRep"), QString::number(qint64(r[5])));
    }
    set("lblCurrLame100D", lameness(t, 1, true));
    set("lblPrevLame100D", lameness(t, 2, true));
    set("lblCurrLameOverall", lameness(t, 1, false));
    set("lblPrevLameOverall", lameness(t, 2, false));
    set("lblFert50Day", FigureDate(d.F[1]));
    set("lblFert3Mth", FigureDate(d.F[2]));
    set("lblFert6Mth", FigureDate(d.F[3]));
    set("lblFert12Mth", FigureDate(d.F[4]));

    // The three name lists share the loop index but not its meaning: 12Mth is entry 4 for
    // recordings and snapshots and entry 3 for windows. The label endings keep the names apart.
    static const char* const rec[] = {"", "This", "Last", "3Mth", "12Mth"};
    static const char* const snap[] = {"", "50D", "3Mth", "6Mth", "12Mth"};
    static const char* const win[] = {"", "This", "Last", "12Mth", "TQL"};
    for (int k = 1; k <= 4; ++k) {
        const QString r = QLatin1String(rec[k]);
        const RecordingFigures rf = recordingFigures(t, k);
        QString cows, heifers;
        yields305(d, t, k, cows, heifers);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("YCD"), rf.ycd);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("305Cow"), cows);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("305Heif"), heifers);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("DiM"), rf.dim);
        // Some label names break the pattern in case or spelling, here and in the 300d, Ct1S and
        // Ct1SM labels below. They are looked up by exact text, so evening them out would lose the
        // figure.
        p.labels.insert(QStringLiteral("lbl") + r + (k == 1 ? QStringLiteral("Bfat") : QStringLiteral("BFat")), rf.fat);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("Prot"), rf.prot);
        p.labels.insert(QStringLiteral("lbl") + r + QStringLiteral("SCC"), rf.scc);

        const QString s = QLatin1String(snap[k]);
        const SnapshotFigures sf = snapshotFigures(t, k);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("CI"), sf.ci);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("CIM"), sf.ciMedian);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("CIH"), sf.cih);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("CIHM"), sf.cihMedian);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("SPC"), sf.spc);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("YTC"), sf.ytc);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("100d"), sf.d100);
        p.labels.insert(QStringLiteral("lbl") + s + QStringLiteral("200d"), sf.d200);
        p.labels.insert(QStringLiteral("lbl") + s + (k == 3 ? QStringLiteral("300D") : QStringLiteral("300d")), sf.d300);

        const QString w = QLatin1String(win[k]);
        const WindowFigures wf = windowFigures(t, k);
        p.labels.insert(k == 1 ? QStringLiteral("lblthisCt1S") : QStringLiteral("lbl") + w + QStringLiteral("Ct1S"), wf.c1s);
        p.labels.insert(k == 3 ? QStringLiteral("lbl12MCt1SM") : QStringLiteral("lbl") + w + QStringLiteral("Ct1SM"),
                        wf.c1sMedian);
        p.labels.insert(QStringLiteral("lbl") + w + QStringLiteral("CtC"), wf.ctc);
        p.labels.insert(QStringLiteral("lbl") + w + QStringLiteral("CtCM"), wf.ctcMedian);
        p.labels.insert(QStringLiteral("lbl") + w + QStringLiteral("24d"), wf.sub24);
        p.labels.insert(QStringLiteral("lbl") + w + QStringLiteral("RtS"), wf.rts);
        p.labels.insert(QStringLiteral("lbl") + w + QStringLiteral("ASCR"), wf.ascr);
    }

    // Fertex costs.
    set("lblThisFtxCI", ciCost(p.labels.value(QStringLiteral("lbl50DCI")), fx, &p.fertexChart[1]));
    set("lblLastFtxCI", ciCost(p.labels.value(QStringLiteral("lbl12MthCI")), fx, nullptr));
    set("lblThisFtxStC", scCost(p.labels.value(QStringLiteral("lbl50DSPC")), fx, &p.fertexChart[2]));
    set("lblLastFtxStC", scCost(p.labels.value(QStringLiteral("lbl12MthSPC")), fx, nullptr));
    set("lblThisFtxFtC", failureCost(t, 1, fx, &p.fertexChart[3]));
    set("lblLastFtxFtC", failureCost(t, 2, fx, nullptr));
    return p;
}

// Gives the same figures as the page, but as section, field number and text. A figure that does
// not exist is still added, with an empty text, so the list has the same fields for any herd.
std::vector<BenchmarkValue> FertilityBenchmarkValues(const FertilityDates& d, const FertilityTallies& t,
                                                     const FertexSettings& fx)
{
    std::vector<BenchmarkValue> out;
    auto add = [&](const char* section, int field, const QString& text) {
        out.push_back({QString::fromLatin1(section), QString::number(field), text});
    };
    add("HP", 94, lameness(t, 1, true));
    add("HP", 95, lameness(t, 2, true));
    add("HP", 96, lameness(t, 1, false));
    add("HP", 97, lameness(t, 2, false));
    QString ci1, ci4, spc1, spc4;
    for (int k = 1; k <= 4; ++k) {
        if (k == 4) {
            const RecordingFigures rf = recordingFigures(t, 4);
            add("PP", 103, rf.ycd);
            add("PP", 104, rf.dim);
            add("PP", 105, rf.fat);
            add("PP", 106, rf.prot);
            add("PP", 107, rf.scc);
        }
        // Snapshots take fields 1 to 9 of each block of 20, so snapshot 3 begins at 41 and the
        // last ends at 69, below the window fields.
        const int b = (k - 1) * 20;
        const SnapshotFigures sf = snapshotFigures(t, k);
        add("FP", b + 1, sf.ci);
        add("FP", b + 2, sf.ciMedian);
        add("FP", b + 4, sf.cih);
        add("FP", b + 5, sf.cihMedian);
        add("FP", b + 9, sf.spc);
        add("FP", b + 3, sf.ytc);
        add("FP", b + 6, sf.d100);
        add("FP", b + 7, sf.d200);
        add("FP", b + 8, sf.d300);
        if (k == 1) {
            ci1 = sf.ci;
            spc1 = sf.spc;
        }
        if (k == 4) {
            ci4 = sf.ci;
            spc4 = sf.spc;
        }
        // Windows take blocks of ten from 81, so window 4 begins at 111 and ends at 118, below the
        // cost fields from 131.
        const int w = 81 + (k - 1) * 10;
        const WindowFigures wf = windowFigures(t, k);
        add("FP", w, wf.c1s);
        add("FP", w + 1, wf.c1sMedian);
        add("FP", w + 2, wf.ctc);
        add("FP", w + 3, wf.ctcMedian);
        add("FP", w + 4, wf.sub24);
        add("FP", w + 5, wf.rts);
        add("FP", w + 7, wf.subOrReturn);
        add("FP", w + 6, wf.ascr);
    }
    // Costs come after the loop because they need the figures of snapshots 1 and 4 kept there.
    add("FP", 131, ci1.isEmpty() ? QString() : ciCost(QString::number(WholeOf(ci1)), fx, nullptr));
    add("FP", 136, ci4.isEmpty() ? QString() : ciCost(QString::number(WholeOf(ci4)), fx, nullptr));
    // WholeOf gives 0 for an empty text, so this one test covers both a missing figure and one
    // that rounds to nothing.
    add("FP", 132, WholeOf(spc1) < 1 ? QString() : scCost(QString::number(WholeOf(spc1)), fx, nullptr));
    add("FP", 137, !(WholeOf(spc4) > 0) ? QString() : scCost(QString::number(WholeOf(spc4)), fx, nullptr));
    add("FP", 133, failureCost(t, 1, fx, nullptr));
    add("FP", 138, failureCost(t, 2, fx, nullptr));
    (void)d;
    return out;
}

} // namespace summarydata
