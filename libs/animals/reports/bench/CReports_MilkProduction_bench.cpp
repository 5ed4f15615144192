// The milk production analysis of the report object over a herd's last 24
// official recordings: the quality chart, the scatter plot of the latest
// recording and the list behind one quality point (goal: under 1 s a view
// over 10,000 rows).  XAVORA_BENCH_HERD names a fixture data set made by the
// herd maker; it is copied first and its recordings are read into the milk
// report rows (the selection, timed apart).  Without it the rows of a
// 3,000-cow herd are made up.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <set>

namespace CReports_MilkProduction_bench {

namespace {

// Answers the calls that the report object makes to its screen: it hands out the chart constants
// by name and passes finished graph data on to the chart. The chart pointer is not owned and must
// be set before the first view is formatted, since Helper_GenGraph uses it unchecked.
class Events : public CReportsEvents {
public:
    // Creates the dictionary if the caller passes none and empties it otherwise, so it holds just
    // the given pairs afterwards.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    void Helper_InitChartType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DCOMBINATION", 9}, {"2DXY", 16}}); }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitPenType(vb::DictionaryPtr& d) override { fill(d, {{"NULL", 0}, {"SOLID", 1}}); }
    void Helper_InitAxisID(vb::DictionaryPtr& d) override { fill(d, {{"X", 0}, {"Y", 1}}); }
    void Helper_InitAxisScaleType(vb::DictionaryPtr& d) override { fill(d, {{"LINEAR", 0}, {"LOGARITHMIC", 1}}); }
    // Turns CHARTDATA, an array of row arrays, into the chart's grid: a heading row first, then
    // one grid row per data row. Each data row needs at least one cell, because cell 0 is
    // rewritten as its label.
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        chart::ChartGrid grid(1, std::vector<vb::Variant>(6, vb::Variant(QString())));
        for (const vb::Variant& row : d->Item(QStringLiteral("CHARTDATA")).ArrayRef()) {
            std::vector<vb::Variant> cells(row.ArrayRef().begin(), row.ArrayRef().end());
            // The chart takes a text in the first column as the row's label, whereas a number
            // there would be plotted as a value.
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
        // Fits the six blank headings to the width of the first data row: with four cells two
        // headings go, with eight two empty ones are added. With no data, two remain.
        grid[0].resize(grid.size() > 1 ? grid[1].size() : 2);
        chart->ChartData(grid);
    }
    chart::MSChart* chart = nullptr;
};

// A form that carries the controls of the milk view under their names. Only the main chart and the
// grid are kept as members, because the benchmark wires up just these two itself.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        Add<forms::TabStrip>("tabRptView");
        graReport = Add<chart::MSChart>("graReport");
        Add<chart::MSChart>("graReport1");
        msgReport = Add<forms::FlexGrid>("msgReport");
        Add<forms::CommandButton>("cmdDateBack");
        Add<forms::CommandButton>("cmdDateForward");
        // The labels form a control array, one name with indexes 1 to 4, whereas the combo boxes
        // in the next line are four controls with the number in their names.
        for (int i = 1; i <= 4; ++i) Add<forms::Label>("lblPMBCriteria", nullptr, i);
        for (int i = 1; i <= 4; ++i) Add<forms::ComboBox>(QStringLiteral("cboPMBCriteria%1").arg(i).toLatin1());
        Add<forms::Label>("lblPMBCriteriaGrp");
        Add<forms::ListView>("lvPMBCriteriaGrp");
    }
    chart::MSChart* graReport;
    forms::FlexGrid* msgReport;
};

// One cow on one recording day. The day is a whole date serial, so subtracting two of them gives a
// number of days.
struct Recording {
    std::int32_t lsid;
    long day;
    double yield, fat, protein, scc;
};

// Makes an open, empty recordset in memory, tied to no database. The fields and the client cursor
// have to be set before Open. Each field is nullable and gets size 20, which limits the text
// columns to 20 characters.
std::shared_ptr<jet::ado::Recordset> newSet(std::initializer_list<std::pair<const char*, jet::ado::DataTypeEnum>> fields)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : fields) rs->Fields().Append(QString::fromLatin1(name), type, 20, jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open();
    return rs;
}

// The herd's recordings of its last 24 recording days, and each cow's
// calvings: from the fixture, or made up.
bool readHerd(std::vector<Recording>& out, std::map<std::int32_t, std::vector<long>>& calvings, QTemporaryDir& dir)
{
    const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (fixture.isEmpty()) {
        // The made-up herd follows from the cow's number and the recording's index alone, so each
        // run gets the same 72,000 rows. Every cow has one calving, 20 to 319 days before the
        // first recording: cow 300 calved 20 days before it, cow 299 calved 319 days before. The
        // recordings lie 30 days apart, the last one 690 days after the first.
        const long first = static_cast<long>(vb::DateSerial(2022, 1, 10).serial);
        for (std::int32_t id = 1; id <= 3000; ++id) {
            calvings[id] = {first - 20 - id % 300};
            for (int k = 0; k < 24; ++k)
                out.push_back({id, first + 30 * k, 10.0 + (id + k) % 25, 2.0 + (id % 40) / 10.0, 3.0 + (k % 5) / 10.0,
                               50.0 + (id % 90) * 4});
        }
        return true;
    }
    // The copy goes into the caller's temporary directory, which is removed together with the copy
    // when the benchmark returns.
    const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
    if (!QFile::copy(fixture, copy)) return false;
    auto db = jet::Database::Open(copy, ulvshared::DataSetPassword());
    std::vector<long> days;
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT DISTINCT MADate FROM MilkAn ORDER BY MADate DESC"),
                                    jet::dbOpenSnapshot);
        // The days come newest first, so stopping at 24 keeps the latest ones and days.back() is
        // the oldest kept. A herd with fewer days keeps them all.
        for (; !rs->EOF_() && days.size() < 24; rs->MoveNext())
            days.push_back(static_cast<long>(vb::CDate(rs->Fields(0L).Value()).serial));
    }
    // Needed before the next query, which reads days.back(); that call is undefined on an empty
    // vector.
    if (days.empty()) return false;
    // A Jet date literal is read month first, so 5 March 2024 has to be written #03/05/2024#. The
    // oldest kept day is the lower bound, which brings in the rows of all kept days with one
    // query.
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT MALSID, MADate, MAQty1, MAFat, MAProtein, MACellCount FROM MilkAn WHERE MADate >= #") +
            vb::Format(vb::Variant(vb::Date(double(days.back()))), QStringLiteral("mm/dd/yyyy")) +
            QStringLiteral("# ORDER BY MADate, MALSID"),
        jet::dbOpenSnapshot);
    // NzDbl reads a Null as 0, so a recording without a fat, protein or cell count stays in the
    // list with 0 for it.
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({static_cast<std::int32_t>(vb::NzDbl(rs->Fields(0L).Value())),
                       static_cast<long>(vb::CDate(rs->Fields(1L).Value()).serial), vb::NzDbl(rs->Fields(2L).Value()),
                       vb::NzDbl(rs->Fields(3L).Value()), vb::NzDbl(rs->Fields(4L).Value()),
                       vb::NzDbl(rs->Fields(5L).Value())});
    // Takes the usage rows whose deadstock item has the fixed code B as calvings, for the whole
    // herd and in no set order; the code that uses them must not expect sorted dates.
    auto calved = db->OpenRecordset(QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate FROM Usage INNER JOIN Deadstock "
                                                   "ON Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed = 'B'"),
                                    jet::dbOpenSnapshot);
    for (; !calved->EOF_(); calved->MoveNext())
        calvings[static_cast<std::int32_t>(vb::NzDbl(calved->Fields(0L).Value()))].push_back(
            static_cast<long>(vb::CDate(calved->Fields(1L).Value()).serial));
    // Everything needed has been copied into the two containers by now, so nothing reads from the
    // database after this.
    db->Close();
    return true;
}

// Reuses the application if another benchmark of the same program has already made one, as a
// process can hold only one.
void milkBenchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void BM_MilkProductionViews(benchmark::State& state)
{
    milkBenchApplication();
    QTemporaryDir dir;
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    auto dao = std::make_shared<DAO_ADO_Functions>();
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    ulvanimals::DAO_ADO = dao;

    QElapsedTimer clock;
    // Started before the herd is read, so selection_ms covers copying, reading and building all
    // the sets below.
    clock.start();
    std::vector<Recording> recs;
    std::map<std::int32_t, std::vector<long>> calvings;
    // A failed copy, a data set without recording days and an empty result all end here, before
    // any report object exists.
    if (!readHerd(recs, calvings, dir) || recs.empty()) {
        state.SkipWithError("the herd has no milk recordings");
        return;
    }
    // The milk report rows: the recording days newest first, period 1 the
    // oldest of the run, days in milk from the latest calving before.
    std::set<long, std::greater<>> daySet;
    // The set drops the repeated days and sorts them downwards, so the vector made from it starts
    // with the newest day.
    for (const Recording& r : recs) daySet.insert(r.day);
    const std::vector<long> days(daySet.begin(), daySet.end());
    auto rows = newSet({{"LSIDNo", jet::ado::adInteger}, {"LSMgtCode", jet::ado::adVarChar},
                        {"RecordingPeriod", jet::ado::adInteger}, {"RecordType", jet::ado::adVarChar},
                        {"RecordingDate", jet::ado::adVarChar}, {"RecordingDateSort", jet::ado::adInteger},
                        {"DiM", jet::ado::adInteger}, {"LactNoAtDate", jet::ado::adInteger}, {"Yield", jet::ado::adDouble},
                        {"Fat", jet::ado::adDouble}, {"Protein", jet::ado::adDouble}, {"SCC", jet::ado::adDouble}});
    std::set<std::int32_t> cows;
    for (const Recording& r : recs) {
        // With 24 days the newest has index 0 and becomes period 24, the oldest has index 23 and
        // becomes period 1. The search always finds its day, because the list was made from these
        // same recordings.
        const long period = static_cast<long>(days.size()) -
                            static_cast<long>(std::find(days.begin(), days.end(), r.day) - days.begin());
        // Goes through all of the cow's calvings up to the recording day: the latest gives the
        // start of the lactation, their number the lactation number. A calving after the recording
        // counts for neither. With none found, both stay 0.
        long calved = 0;
        std::int32_t lactation = 0;
        for (long c : calvings[r.lsid])
            if (c <= r.day) {
                calved = std::max(calved, c);
                ++lactation;
            }
        cows.insert(r.lsid);
        rows->AddNew();
        rows->Fields(QStringLiteral("LSIDNo")) = vb::Variant(r.lsid);
        rows->Fields(QStringLiteral("LSMgtCode")) = vb::Variant(QString::number(r.lsid));
        rows->Fields(QStringLiteral("RecordingPeriod")) = vb::Variant(std::int32_t(period));
        rows->Fields(QStringLiteral("RecordType")) = vb::Variant(QStringLiteral("QR"));
        rows->Fields(QStringLiteral("RecordingDate")) =
            vb::Variant(vb::Format(vb::Variant(vb::Date(double(r.day))), QStringLiteral("dd/mm/yy")));
        rows->Fields(QStringLiteral("RecordingDateSort")) = vb::Variant(std::int32_t(r.day));
        // The calving day itself counts as day 1, so a cow that calved 20 days before the
        // recording is at 21. A cow without a known calving gets 150, with lactation number 0.
        rows->Fields(QStringLiteral("DiM")) = vb::Variant(std::int32_t(calved > 0 ? r.day - calved + 1 : 150));
        rows->Fields(QStringLiteral("LactNoAtDate")) = vb::Variant(lactation);
        rows->Fields(QStringLiteral("Yield")) = vb::Variant(r.yield);
        rows->Fields(QStringLiteral("Fat")) = vb::Variant(r.fat);
        rows->Fields(QStringLiteral("Protein")) = vb::Variant(r.protein);
        rows->Fields(QStringLiteral("SCC")) = vb::Variant(r.scc);
        rows->Update();
    }
    // Two sets over the same days, newest first as in the vector: one with the serial as code and
    // the date as text, the other with the real date.
    auto dates = newSet({{"Code", jet::ado::adInteger}, {"FullDescription", jet::ado::adVarChar}});
    auto official = newSet({{"MADate", jet::ado::adDate}});
    for (long d : days) {
        dates->AddNew();
        dates->Fields(QStringLiteral("Code")) = vb::Variant(std::int32_t(d));
        dates->Fields(QStringLiteral("FullDescription")) =
            vb::Variant(vb::Format(vb::Variant(vb::Date(double(d))), QStringLiteral("dd/mm/yyyy")));
        dates->Update();
        official->AddNew();
        official->Fields(QStringLiteral("MADate")) = vb::Variant(vb::Date(double(d)));
        official->Update();
    }
    auto animals = std::make_shared<vb::Dictionary>();
    // The cows come from a set, so an animal with 24 recordings still gets one entry. Its key is
    // the animal's number, with an array of seven values: an empty one, the code four times, the
    // sex and the breed.
    for (std::int32_t id : cows) {
        const QString code = QString::number(id);
        animals->SetItem(vb::Variant(id), vb::Variant(vb::VariantArray{vb::Variant(), code, code, code, code,
                                                                       vb::Variant(QStringLiteral("F")),
                                                                       vb::Variant(QStringLiteral("HOL"))}));
    }
    const double selectionMs = double(clock.elapsed());

    Screen screen;
    auto events = std::make_shared<Events>();
    // Must be done before the first format call. The screen is declared ahead of the events and
    // the report object and so outlives both, which keeps this pointer valid.
    events->chart = screen.graReport;
    CReports reports;
    reports.frmWorking = &screen;
    reports.m_msgReport = screen.msgReport;
    reports.HelperClass(events);
    reports.m_rsADORptData = rows;
    // The recording date starts on the oldest day, and period 1 below is the RecordingPeriod which
    // that day got in the rows.
    vb::Date first, latest, recording(double(days.back()));
    vb::DictionaryPtr points, index, behind, next;
    long period = 1, months = 3;
    QString kind = QStringLiteral("Q"), quality = QStringLiteral("LF"), scatter = QStringLiteral("YL");
    vb::Variant yields;
    double qualityMs = 0, scatterMs = 0, drillMs = 0;
    for (auto _ : state) {
        // One pass makes three calls that differ only in the view name, in the order quality,
        // scatter plot, list behind a point. The variables handed over are declared outside the
        // loop, so the calls and passes share them.
        clock.restart();
        reports.FormatMilkProduction(first, animals, points, index, behind, next, period, kind, latest, recording,
                                     months, quality, scatter, dates, official, yields, QStringLiteral("QUALITY"), true);
        // restart() returns the time since the last start and begins anew, so no gap is left
        // between the views. It counts whole milliseconds; a shorter view shows as 0.
        qualityMs = double(clock.restart());
        // Puts the date list back on its newest day for the scatter plot, wherever the quality
        // chart left it. This falls into the scatter time.
        dates->MoveFirst();
        reports.FormatMilkProduction(first, animals, points, index, behind, next, period, kind, latest, recording,
                                     months, quality, scatter, dates, official, yields, QStringLiteral("SCATTERPLOT"),
                                     true);
        scatterMs = double(clock.restart());
        reports.FormatMilkProduction(first, animals, points, index, behind, next, period, kind, latest, recording,
                                     months, quality, scatter, dates, official, yields, QStringLiteral("MMPDRILLDOWN"),
                                     true);
        drillMs = double(clock.elapsed());
    }
    state.counters["rows"] = static_cast<double>(recs.size());
    state.counters["cows"] = static_cast<double>(cows.size());
    state.counters["selection_ms"] = selectionMs;
    // The three view times are those of the last pass, while the benchmark's own figure is the
    // mean over the passes for all three views together.
    state.counters["quality_ms"] = qualityMs;
    state.counters["scatter_ms"] = scatterMs;
    state.counters["drilldown_ms"] = drillMs;
    // Clears the shared globals so that they do not outlast this run; the local pointers still
    // hold the objects until the function returns.
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    ulvanimals::DAO_ADO.reset();
}
// With a fixed count the function is entered once for its three passes, so the herd is read and
// its rows are built only once.
BENCHMARK(BM_MilkProductionViews)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace CReports_MilkProduction_bench
