// The udder-health engine's cow members over a 3,000-cow herd of ten years:
// a calving a year, a drying-off 305 days later, a recording on each monthly
// herd recording day in milk (every tenth one missed, so absent), a mastitis
// case in every third lactation, fed cow by cow in date order as the herd
// loop feeds them, for the herd mastitis, cell-count and individual reports.
// The queries of the herd loop are measured with the loop; the recordings
// stream is not walked by the calvings here.
#include "libs/animals/Identify.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace OZRICowMembers_bench {

namespace {

constexpr int kCows = 3000;
// Also the number of lactations per cow. It has to agree with the years 2015 to 2024 that the herd
// days are built for.
constexpr int kYears = 10;

vb::Date Day(int y, int m, int d)
{
    return vb::DateSerial(y, m, d);
}

// One dated row of a cow's history.
struct Row {
    vb::Date on;
    char kind; // 'B' calving, 'Z' mastitis, 'D' drying-off, 'R' recording
    // Filled for recordings; the other kinds leave it at 0.
    double cells = 0;
};

// The herd and its database, built once and then read by the benchmarks. dir is declared first so
// that it is destroyed last, after the database file in it has been closed.
struct History {
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    // Sorted by date within a cow. Entry 0 stays empty because cow numbers start at 1.
    std::vector<std::vector<Row>> cows; // index = LSIDNo
    std::vector<vb::Date> herdDays;     // the 12th of every month, oldest first
    vb::Date first = Day(2015, 1, 12);
    vb::Date recordingDate = Day(2024, 12, 31);

    History()
    {
        g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
        g->g_strPCID = QStringLiteral("0123456789AB");
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        // The engine reaches the database and helper functions through these references, so they
        // are set before an engine is made.
        ulvanimals::g = g;
        ulvshared::g = g;
        pf->Setg(g);
        ulvanimals::pf = pf;
        g->DBDll->Execute(QStringLiteral("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)"), 128);
        g->DBDll->Execute(QStringLiteral("CREATE TABLE Ev (UseLSID LONG, UseDate DATETIME, UseDSIDType TEXT(2), "
                                         "DSFixed TEXT(1), UseSubType TEXT(5))"),
                          128);
        for (int y = 2015; y <= 2024; ++y) {
            for (int m = 1; m <= 12; ++m) herdDays.push_back(Day(y, m, 12));
        }

        cows.resize(kCows + 1);
        auto events = g->DBDll->OpenRecordset(QStringLiteral("Ev"));
        // One transaction around the inserts spares a commit for each of the tens of thousands of
        // rows.
        g->DBDll->BeginTrans();
        for (int cow = 1; cow <= kCows; ++cow) {
            std::vector<Row>& rows = cows[std::size_t(cow)];
            for (int lact = 0; lact < kYears; ++lact) {
                // Offsets of 0 to 299 days spread the calvings over the year. Cow 1 calves on 13
                // January 2015 and dries off on 14 November, then calves again 365 days after the
                // first time, which leaves 60 days dry.
                const vb::Date calved = first + (cow % 300) + lact * 365;
                const vb::Date dried = calved + 305;
                rows.push_back({calved, 'B'});
                // Cow 1 gets a case in lactations 2, 5 and 8, counted from 0, between 20 and 59
                // days after calving.
                if ((cow + lact) % 3 == 0) rows.push_back({calved + 20 + cow % 40, 'Z'});
                // A last lactation still running at the recording date has no drying-off, so part
                // of the herd ends in milk.
                if (dried <= recordingDate) rows.push_back({dried, 'D'});
                int n = 0;
                for (const vb::Date d : herdDays) {
                    // Both ends are excluded, so no recording falls on the day of calving or
                    // drying-off.
                    if (d <= calved || d >= dried || d > recordingDate) continue;
                    // The count goes up for a missed day too. Cow 1 has ten herd days in her first
                    // lactation, 12 February to 12 November 2015, and the tenth is left out.
                    if (++n % 10 == 0) continue;
                    // Counts run from 20 to 419, on both sides of the thresholds of 200 and 400
                    // set in Engine. Cow 1's first is (7 + 13) % 400 + 20 = 40.
                    rows.push_back({d, 'R', double((cow * 7 + n * 13) % 400 + 20)});
                }
            }
            // Rows were added by kind, not by date. The stable sort keeps a mastitis case ahead of
            // a recording on the same day.
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.on < b.on; });
            for (const Row& r : rows) {
                // The table holds calvings and dryings-off up to the recording date. FeedHerd
                // steps its cursor once for exactly these rows, so a change here needs the same
                // change there.
                if (r.kind == 'R' || r.kind == 'Z' || r.on > recordingDate) continue;
                events->AddNew();
                events->Fields(QStringLiteral("UseLSID")).SetValue(vb::Variant(cow));
                events->Fields(QStringLiteral("UseDate")).SetValue(vb::Variant(r.on));
                events->Fields(QStringLiteral("UseDSIDType")).SetValue(vb::Variant(QStringLiteral("ZZ")));
                events->Fields(QStringLiteral("DSFixed")).SetValue(vb::Variant(QString(QLatin1Char(r.kind))));
                events->Update();
            }
        }
        g->DBDll->CommitTrans();
        events->Close();
    }
    ~History()
    {
        g->DBDll->Close();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvshared::g.reset();
    }
};

// Built on the first call, which FeedHerd makes ahead of its timed loop, and kept until the
// program ends.
History& Herd()
{
    static History history;
    return history;
}

// Derives from the engine to set up its inner state directly, in place of the queries that would
// otherwise supply it.
class Engine : public clsOZRIReports {
public:
    // Set up for the report type over calendar months ending with the
    // recording date's month.
    Engine(const QString& type, std::int32_t months, const History& h)
    {
        std::shared_ptr<jet::ado::Recordset> none;
        SetReportDetail(type, h.recordingDate, QStringLiteral("B1"), months, false, true, false, none);
        m_lngSCCEarlyThresh = 400;
        m_lngSCCMainThresh = m_lngDCTMainThresh = m_lngDCTHeiferThresh = 200;
        m_lngDryPeriodLen = 56;
        m_lngCMRElapse = 7;
        m_adtmMonthEnds.clear();
        // Day 0 is the last day of the month before, so the list runs newest first: 31 December
        // 2024, 30 November and so on. With months at 23 it has 24 entries and ends at 31 January
        // 2023.
        for (int i = 0; i <= months; ++i) m_adtmMonthEnds.push_back(vb::DateSerial(2025, 1 - i, 0));
        m_lngLastDatedMonth = months;
        auto days = std::make_shared<jet::ado::Recordset>();
        days->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        days->Open();
        // Herd days go in newest first and stop at the oldest month end, so for 23 months the last
        // one kept is 12 February 2023. Their serials also go into a set for lookup by day.
        for (auto d = h.herdDays.rbegin(); d != h.herdDays.rend(); ++d) {
            if (*d < m_adtmMonthEnds.back()) break;
            days->AddNew();
            days->Fields(QStringLiteral("MADate")).setValue(vb::Variant(*d));
            days->Update();
            m_dicRecordingDates.insert(std::int32_t(d->serial));
        }
        m_rsHerdRecordings = days;
        m_blnHerdRecordingsExist = true;
        m_dicMonthlyDetails = std::make_shared<vb::Dictionary>();
        BuildMonthlyFieldMap();
        BuildBlankMonthTemplate();
    }
    // Month index of a date, 0 for the newest month; -1 lies after the last month end and n + 1
    // before the oldest. The list is descending, so it is searched backwards for the first month
    // end on or after the date. 12 November 2024 finds 30 November and gives 1, as does 30
    // November itself.
    std::int32_t MonthOf(vb::Date d) const
    {
        const std::int32_t n = m_lngMonthsToReturn;
        if (d > m_adtmMonthEnds.front()) return -1;
        if (d < m_adtmMonthEnds.back()) return n + 1;
        const auto it = std::lower_bound(m_adtmMonthEnds.rbegin(), m_adtmMonthEnds.rend(), d);
        return std::int32_t(m_adtmMonthEnds.rend() - it) - 1;
    }
    long Cows() const { return m_dicMonthlyDetails->Count(); }
};

void FeedHerd(benchmark::State& state, const char* type, std::int32_t months)
{
    History& h = Herd();
    // The order by cow and date matches the order of the rows in memory, which lets one cursor
    // serve the whole herd.
    auto events = h.g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Ev ORDER BY UseLSID, UseDate"), 4);
    jet::RecordsetPtr none;
    for (auto _ : state) {
        state.PauseTiming();
        // The engine gathers months as it is fed, so each pass starts with a new one, made while
        // the clock is stopped. The cursor has to go back to the start as well.
        Engine e(QString::fromLatin1(type), months, h);
        events->MoveFirst();
        state.ResumeTiming();
        std::int32_t out = 0, cur = 0, thisMonth = 0;
        try {
            for (int cow = 1; cow <= kCows; ++cow) {
                e.SetLSIDNo(cow, out, thisMonth, cur, 0, none);
                e.ProcessOnFarm(h.first, months);
                for (const Row& r : h.cows[std::size_t(cow)]) {
                    if (r.on > h.recordingDate) break;
                    // Both checks run before cur and thisMonth move on, so they see the month of
                    // the previous event and can deal with the gap up to this one.
                    e.CheckPseudoRecordings(r.on, thisMonth, cur, 0);
                    e.CheckDryDate(r.on, thisMonth);
                    cur = e.MonthOf(r.on);
                    // Events older than the report are held at its oldest month, while cur keeps
                    // months + 1 to show that they lie before it.
                    thisMonth = std::min(cur, months);
                    switch (r.kind) {
                    case 'B':
                        // The calving gets the recordset itself, so the cursor must stand on this
                        // very row. Only calvings and dryings-off move it on; a missed step would
                        // shift every later event of the herd.
                        e.ProcessCalving(events, none, none, thisMonth, 0);
                        events->MoveNext();
                        break;
                    case 'D':
                        e.ProcessDry(r.on, thisMonth, cur, 0);
                        events->MoveNext();
                        break;
                    case 'Z':
                        e.ProcessMastitis(r.on, 1, 0, 0, cow % 2, false, 1 + cow % 4, thisMonth, cur, QString(),
                                          QString());
                        break;
                    default: e.ProcessRecording(r.on, 25, r.cells, 4.1, 3.3, 4.6, thisMonth, cur, 0); break;
                    }
                }
            }
            // Number 0 follows the last cow, ahead of the count of cows below, and is part of the
            // measured time.
            e.SetLSIDNo(0, out, thisMonth, cur, 0, none);
        } catch (const vb::Error& err) {
            state.SkipWithError(err.Description().toStdString().c_str());
            return;
        }
        state.counters["cows"] = double(e.Cows());
    }
    events->Close();
}

void BM_FeedHerdMastitis(benchmark::State& state)
{
    FeedHerd(state, "HPMA", 23);
}
BENCHMARK(BM_FeedHerdMastitis)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FeedHerdCellCounts(benchmark::State& state)
{
    FeedHerd(state, "HPSCC", 23);
}
BENCHMARK(BM_FeedHerdCellCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FeedIndividualCellCounts(benchmark::State& state)
{
    // Two months back gives three month ends, 31 October to 31 December 2024, so most of the ten
    // years lies before the report and the run mainly measures passing over old events.
    FeedHerd(state, "ISCC", 2);
}
BENCHMARK(BM_FeedIndividualCellCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace OZRICowMembers_bench
