// The conception analysis laid out with all its charts (reproductive
// efficiency, efficiency, 100-day rates, herd pregnant by day, performance)
// from the data of a 3,000-cow herd with ten years of lactations (goal: under
// 0.5 s for the whole set of views).
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace CReports_Conception_bench {

namespace {

// Together with the ten lactations this makes 30,000 lactation rows, and with two services in
// each, 60,000 conception rows and 60,000 service rows.
constexpr int kCows = 3000;
constexpr int kLactations = 10;

// The screen's side: enumerations and the chart drawn from the settings' data.
class Events : public CReportsEvents {
public:
    // Creates the dictionary on first use and empties it on later ones, so repeated calls leave
    // the same entries.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    void Helper_InitChartType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 3}, {"2DCOMBINATION", 9}}); }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitAxisID(vb::DictionaryPtr& d) override { fill(d, {{"X", 0}, {"Y", 1}, {"Y2", 2}}); }
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        chart::ChartGrid grid;
        for (const vb::Variant& row : d->Item(QStringLiteral("CHARTDATA")).ArrayRef()) {
            // Works on a copy of the row, so the chart settings' own data stays as the report left
            // it.
            std::vector<vb::Variant> cells(row.ArrayRef().begin(), row.ArrayRef().end());
            // The first cell is turned into text because a chart takes a text first column as its
            // row labels, not as a series of values.
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
        chart->ChartData(grid);
    }
    // Not owned. It has to be set before a view is drawn, since Helper_GenGraph uses it without a
    // test.
    chart::MSChart* chart = nullptr;
};

class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        Add<forms::TabStrip>("tabRptView");
        Add<forms::Frame>("fraRptGridHolder");
        graReport = Add<chart::MSChart>("graReport");
        msgReport = Add<forms::FlexGrid>("msgReport");
        for (const char* b : {"cmdDateBack", "cmdDateForward", "cmdGraphBack", "cmdGraphForward"})
            Add<forms::CommandButton>(b);
        Add<forms::CommandButton>("cmdPMBToggle")->Caption(QStringLiteral("Empty"));
        Add<forms::CheckBox>("chkUseDate");
        Add<forms::CheckBox>("chkPMBCriteria");
        for (const char* p : {"dtpFrom", "dtpTo", "dtpPMBCriteriaFrom", "dtpEvent1", "dtpEvent2"})
            Add<forms::DTPicker>(p)->Value(vb::Variant(vb::DateSerial(2022, 7, 1)));
        // Two labels share one name and are told apart by the index 1 or 2.
        Add<forms::Label>("lblPMBCriteria", nullptr, 1);
        Add<forms::Label>("lblPMBCriteria", nullptr, 2);
        for (const char* c : {"cboPMBCriteria1", "cboPMBCriteria2", "cboPMBCriteria3"}) Add<forms::ComboBox>(c);
    }
    // Both controls are created through the form; these pointers are kept so that the benchmark
    // can hand them to the events object and the report.
    chart::MSChart* graReport;
    forms::FlexGrid* msgReport;
};

// Builds a recordset in memory with no database behind it. Fields have to be appended before Open.
// The named fields are integers, the yes/no ones included; the optional text field holds two
// characters, enough for the record and event types used below.
std::shared_ptr<jet::ado::Recordset> open(std::initializer_list<const char*> fields, const char* text = nullptr)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const char* f : fields) rs->Fields().Append(QString::fromLatin1(f), jet::ado::adInteger);
    if (text) rs->Fields().Append(QString::fromLatin1(text), jet::ado::adVarChar, 2);
    rs->Open();
    return rs;
}

// The screen's controls are widgets: an offscreen application for them.
void ensureApplication()
{
    // Static because QApplication keeps references to argc and argv, which must live as long as it
    // does.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // The platform is read when the application is constructed, so it has to be set first. The
        // application is left alive for the rest of the process, and a later call finds it through
        // instance().
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Builds the herd and the screen outside the timed loop, so the time covers the layout of the
// views and not the making of the data.
void BM_ConceptionChartsWholeHerd(benchmark::State& state)
{
    ensureApplication();
    auto g = std::make_shared<Declarations>();
    ulvanimals::g = g;
    ulvanimals::pf = std::make_shared<PublicFunctions>();
    ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    g->g_dtmToday = vb::DateSerial(2024, 6, 1);
    const long today = static_cast<long>(g->g_dtmToday.serial);
    // Ten yearly lactations per cow, the last one running; services on days
    // 60 and 81, in calf on the second.
    auto conception = open({"LSIDNo", "EventMonth", "InCalf", "DaysInMilk", "NoServes"}, "RecordType");
    auto lactations = open({"LSIDNo", "CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong", "CullLong",
                            "PregnantLong", "PregnantAPDLong", "PregnantNAPDLong", "NoServes", "LactNo"});
    auto services = open({"Cancelled", "EventDateSort", "RepeatDateSort", "NextServeDateLong", "SrvNo"}, "EventType");
    for (int cow = 1; cow <= kCows; ++cow) {
        for (int n = 0; n < kLactations; ++n) {
            // Calvings lie 365 days apart, and cow % 300 spreads the herd over the year. For cow 1
            // the last lactation (n = 9) starts at today - 365 + 1, that is 364 days ago.
            const long calved = today - 365L * (kLactations - n) + cow % 300;
            const long pregnant = calved + 81;
            lactations->AddNew();
            lactations->Fields("LSIDNo") = cow;
            lactations->Fields("CalvedDateLong") = static_cast<int>(calved);
            // An end of 0 marks the lactation still running; the earlier ones end on the day the
            // next one starts.
            lactations->Fields("LactationEndLong") = static_cast<int>(n == kLactations - 1 ? 0 : calved + 365);
            lactations->Fields("OnFarmLong") = 0;
            lactations->Fields("OffFarmLong") = 0;
            lactations->Fields("CullLong") = 0;
            for (const char* f : {"PregnantLong", "PregnantAPDLong", "PregnantNAPDLong"})
                lactations->Fields(f) = static_cast<int>(pregnant);
            lactations->Fields("NoServes") = 2;
            lactations->Fields("LactNo") = n + 1;
            lactations->Update();
            for (int serve = 1; serve <= 2; ++serve) {
                const long date = calved + (serve == 1 ? 60 : 81);
                // Months are blocks of 30 days counted back from today, 1 being the newest. Cow
                // 1's last second service was 283 days ago: 283 / 30 + 1 = 10.
                const long month = (today - date) / 30 + 1;
                conception->AddNew();
                conception->Fields("LSIDNo") = cow;
                conception->Fields("EventMonth") = static_cast<int>(month);
                conception->Fields("InCalf") = serve == 2;
                conception->Fields("DaysInMilk") = static_cast<int>(date - calved);
                conception->Fields("NoServes") = serve;
                conception->Fields("RecordType") = QStringLiteral("RH");
                conception->Update();
                services->AddNew();
                services->Fields("EventType") = serve == 1 ? QStringLiteral("SF") : QStringLiteral("V");
                services->Fields("Cancelled") = serve == 1;
                services->Fields("EventDateSort") = static_cast<int>(date);
                // The first service points to the second: day 60 + 21 is day 81. The second has no
                // follower and gets 0.
                services->Fields("RepeatDateSort") = static_cast<int>(serve == 1 ? date + 21 : 0);
                services->Fields("NextServeDateLong") = static_cast<int>(serve == 1 ? date + 21 : 0);
                services->Fields("SrvNo") = serve;
                services->Update();
            }
        }
    }
    // Declared before the report, which holds plain pointers to it and its grid, so that it is
    // destroyed after the report.
    Screen screen;
    auto events = std::make_shared<Events>();
    events->chart = screen.graReport;
    CReports reports;
    reports.frmWorking = &screen;
    reports.m_msgReport = screen.msgReport;
    reports.HelperClass(events);
    reports.m_rsADORptData = conception;
    reports.m_rsADORptData1 = lactations;
    reports.m_rsADORptData2 = services;
    auto animals = std::make_shared<vb::Dictionary>(), behind = std::make_shared<vb::Dictionary>(),
         window = std::make_shared<vb::Dictionary>();
    // The keys run backwards in time: 24 holds the first day of the 24-month window and 1 its last
    // day.
    window->SetItem(24, vb::Variant(vb::DateSerial(2022, 6, 1)));
    window->SetItem(1, vb::Variant(vb::DateSerial(2024, 5, 31)));
    long page = 0;
    // One iteration lays out all five views, so the reported time is that of the whole set and can
    // be held against the half-second goal.
    for (auto _ : state)
        for (const char* view : {"REPRO", "EFFICIENCY", "100D", "PREGNANCY", "PERFORM"})
            reports.FormatConception(QString(), kCows * kLactations, 0, animals, behind, window, QString(),
                                     QStringLiteral("1"), QStringLiteral("H"), page, QString::fromLatin1(view), true);
    // An analysis that found no data would finish quickly and look like a good result; the
    // dictionary filled along the way shows that the months really had cows.
    if (behind->Count() == 0) state.SkipWithError("no month has cows behind it");
    // The globals are dropped so that another benchmark in the same process does not start with
    // this one's state.
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    ulvanimals::DAO_ADO.reset();
}

BENCHMARK(BM_ConceptionChartsWholeHerd)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace CReports_Conception_bench
