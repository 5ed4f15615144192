// The milk-recording grid of the fixture herd (about 3,000 cows in milk):
// loaded for a recording date (goal: under 0.5 s) and committed with a yield
// typed for every cow (goal: under 1 s).  XAVORA_BENCH_HERD names the fixture
// data set; it is copied first and never written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/startup/HerdFixture.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace frmDataEntry_Milk_bench {

namespace {

// Measures two things on real frmDataEntry forms: filling the milk recording grid and saving it.
// Both benchmarks first make a Herd and skip with an error when its data set did not open, then
// use OpenMilkRecording and Close around the measured call. The load benchmark refills one form
// again and again; the commit benchmark opens a new form in each pass while the clock is paused,
// so that cmdCommit_Click is what gets timed.
const vb::Date kToday = vb::DateSerial(2025, 12, 31);

struct Herd : benchdataset::OpenedHerd {
    Herd() : OpenedHerd(kToday)
    {
        if (!ok) return;
        xavora::g->g_blnRPT = false;
    }
};

// Loads the form before setting it up, because Form_Load creates the resizer and the control
// wrappers that the set-up works with. The caller owns the form and ends it with Close.
std::unique_ptr<frmDataEntry> OpenMilkRecording(vb::Date on)
{
    auto form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MREC");
    a.strFilterIn = QStringLiteral("In Milk");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(on);
    a.blnShowDetailIn = true;
    form->frmDataEntrySetUpParams(a);
    return form;
}

// blnQuietUnload makes Form_Unload skip the question about unsaved changes and the return to the
// main screen. The pointer is null afterwards, whether or not the form was still loaded.
void Close(std::unique_ptr<frmDataEntry>& form)
{
    if (form && form->Loaded()) {
        form->blnQuietUnload = true;
        forms::Unload(*form);
    }
    form.reset();
}

void BM_MilkRecordingGridLoad(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    auto form = OpenMilkRecording(vb::DateSerial(2025, 12, 20));
    long rows = 0;
    for (auto _ : state) {
        form->LoadGrid(false, true);
        rows = form->msgStock->Rows() - form->msgStock->FixedRows();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel("goal < 0.5 s");
    Close(form);
}
BENCHMARK(BM_MilkRecordingGridLoad)->Unit(benchmark::kMillisecond);

void BM_MilkRecordingCommit(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0, written = 0;
    int day = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A new date each time: every cow gets a new recording.
        const vb::Date on = vb::DateSerial(2025, 12, day++);
        auto form = OpenMilkRecording(on);
        forms::FlexGrid& grid = *form->msgStock;
        const long qty = form->ColOf(QStringLiteral("MAQty1"));
        const long total = form->ColOf(QStringLiteral("CQtyTot"));
        const long type = form->ColOf(QStringLiteral("LSIDType"));
        rows = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // Rows whose LSIDType begins with M get no yield and are not counted, so that rows can
            // be compared with written.
            if (grid.TextMatrix(r, type).startsWith(QLatin1Char('M'))) continue;
            grid.TextMatrix(r, qty, QStringLiteral("25.5"));
            grid.TextMatrix(r, total, QStringLiteral("25.5"));
            ++rows;
        }
        // The yields went straight into the cells, not through the editor, so the changed flag is
        // set by hand.
        form->blnDataChanged = true;
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbNo);
        state.ResumeTiming();
        form->cmdCommit_Click();
        state.PauseTiming();
        Close(form);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #12/%1/2025# AND MAQty1 = 25.5").arg(day - 1),
            jet::dbOpenSnapshot);
        // Counted in the table, so a commit that saved nothing shows as 0. The last pass's figure
        // is the one reported.
        written = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["written"] = static_cast<double>(written);
    state.SetLabel("goal < 1 s");
}
// Three passes use 1, 2 and 3 December; day has already moved on when the count runs, hence day -
// 1.
BENCHMARK(BM_MilkRecordingCommit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace frmDataEntry_Milk_bench
