// The Johne's lists of the whole herd laid out on the report screen's grid:
// the data of the data set that XAVORA_BENCH_HERD names (copied first) is
// built once, outside the timing; each iteration clears the grid, binds the
// rows and lays the list out (current status, full test details of the
// latest herd test, results by value, herd summary).  The data build's own
// time is the Johne's data benchmark's.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace CReports_JohnesLists_bench {

namespace {

// Makes the one QApplication that the form and grid need, once per process: a later benchmark
// finds it through instance() and leaves it alone. It is not deleted here. The arguments are
// static because QApplication keeps references to argc and argv for as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // Has to come before the constructor, which picks the platform plugin; set later, it would
        // not spare a machine without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        flexReport = Add<forms::FlexGrid>("flexReport");
        // With the repeat style, a value set on the current cell goes to the whole selected range,
        // not to that cell alone.
        flexReport->FillStyle(forms::flexFillRepeat);
    }
    forms::FlexGrid* flexReport;
};

// The screen's binding of the report rows: one grid row per record.
void bindRows(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // The reset comes before the record check, so an empty set still leaves a reset grid and not
    // the rows of the pass before.
    ulvanimals::pf->ResetFlexGridForData(grid, true, true, true);
    if (!ulvanimals::DAO_ADO->ADORecordsExistNew(rs)) return;
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    grid.Cols(fields);
    // Cutting the grid down to its heading rows makes the first AddItem land directly below them.
    grid.Rows(grid.FixedRows());
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        // NzStr turns a Null into text, so each field keeps its place in the tab-separated line
        // and later columns do not shift left.
        for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
        grid.AddItem(cells.join(QLatin1Char('\t')));
    }
    // The loop ends at EOF; the layout methods get this same set through m_rsADORptData, so it is
    // put back on its first record.
    rs->MoveFirst();
    grid.Redraw(true);
}

// The values travel as benchmark arguments and are cast back from state.range(0). A new list needs
// a value here, its mode, its heading row count, a case in the switch and an Arg.
enum List { kCurrentStatus = 1, kFullTestDetails = 2, kResultsBy = 4, kHerdSummary = 6 };

void BM_JohnesList(benchmark::State& state)
{
    const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (fixture.isEmpty()) {
        state.SkipWithError("XAVORA_BENCH_HERD names no data set");
        return;
    }
    ensureApplication();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
    if (!QFile::copy(fixture, copy)) {
        state.SkipWithError("the fixture data set cannot be copied");
        return;
    }
    // QFile::copy carries the permissions over, so the copy of a read-only fixture would be
    // read-only as well.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
    pf->Setg(g);
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    g->g_strPCID = QStringLiteral("BENCH0000001");
    g->g_dtmToday = vb::DateSerial(2025, 12, 31);
    g->g_sngMonthsFactor = 30.4f;
    g->g_blnDaysView = true;

    // The latest herd test date: the lists of one test take it.
    QString latest = QStringLiteral("31/12/2025");
    {
        // Max over an empty table still gives one row, holding Null, so the field can be read and
        // the preset date stays.
        auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT Max(JADate) FROM JohnesAn"), jet::dbOpenSnapshot);
        const vb::Variant v = rs->Fields(0L).Value();
        if (!v.IsNull()) latest = vb::Format(v, QStringLiteral("dd/mm/yyyy"));
    }
    const auto list = static_cast<List>(state.range(0));
    const auto mode = list == kFullTestDetails ? CAniHandling::JR_FULL_TEST_DETAILS
                      : list == kResultsBy     ? CAniHandling::JR_RESULTS_BY
                      : list == kHerdSummary   ? CAniHandling::JR_HERD_SUMMARY
                                               : CAniHandling::JR_CURRENT_STATUS;
    // Full test details and results by value get the same day as both date arguments, so a latest
    // test on 14/03/2025 is asked for as 14/03/2025 twice. The other two leave the first one
    // empty.
    const QString from = list == kFullTestDetails || list == kResultsBy ? latest : QString();
    CAniHandling handling;
    std::shared_ptr<jet::ado::Recordset> rs;
    CAniHandling::JohnesArray data1, data2;
    vb::DictionaryPtr colours;
    handling.GetJohnesData(rs, data1, data2, QString(), 0, QString(), from,
                           list == kCurrentStatus ? QStringLiteral("31/12/2025") : latest, list == kResultsBy, false,
                           nullptr, &colours, nullptr, false, false, mode);
    if (!rs || rs->RecordCount() == 0) {
        state.SkipWithError("the data set holds no Johne's results");
        return;
    }

    Screen screen;
    CReports reports;
    reports.frmWorking = &screen;
    reports.m_flexReport = screen.flexReport;
    reports.HelperClass(std::make_shared<CReportsEvents>());
    reports.m_rsADORptData = rs;
    forms::FlexGrid& grid = *screen.flexReport;
    // Two heading rows for current status and full test details, one for the other two lists.
    const long fixed = list == kCurrentStatus || list == kFullTestDetails ? 2 : 1;
    vb::DictionaryPtr lined;
    for (auto _ : state) {
        // Rows is set before FixedRows because a grid must have more rows than fixed ones: with
        // two headings it gets 3 rows, then 2 of them fixed.
        grid.Rows(fixed + 1);
        grid.FixedRows(fixed);
        bindRows(grid, rs);
        switch (list) {
        case kCurrentStatus: reports.FormatJohnesCurrentStatus(lined, g->g_dtmToday, true, colours); break;
        case kFullTestDetails:
            reports.FormatJohnesFullTestDetails(false, vb::Variant(vb::DateValue(latest)), false, false, colours, true);
            break;
        case kResultsBy: reports.FormatJohnesResultsByReport(QStringLiteral("R"), colours); break;
        case kHerdSummary: reports.FormatJohnesHerdSummary(data1.at(1), colours, true); break;
        }
    }
    // Counts the grid's rows after the last pass, headings included.
    state.counters["rows"] = static_cast<double>(grid.Rows());
    g->DBDll->Close();
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    ulvanimals::DAO_ADO.reset();
}
// Each Arg is a run of its own that copies and reads the data set again; the fixed count keeps it
// to three timed passes.
BENCHMARK(BM_JohnesList)
    ->Arg(kCurrentStatus)
    ->Arg(kFullTestDetails)
    ->Arg(kResultsBy)
    ->Arg(kHerdSummary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

} // namespace CReports_JohnesLists_bench
