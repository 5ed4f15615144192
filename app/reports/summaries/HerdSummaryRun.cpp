#include "app/reports/summaries/HerdSummaryRun.h"

#include "app/Globals.h"
#include "app/main/Dashboard.h"
#include "app/main/UnattendedRuns.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

QString fmt(double v, const char* pattern) { return vb::Format(vb::Variant(v), QString::fromLatin1(pattern)); }
QString dmyyyy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }
double runDayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsDateType()) return std::floor(vb::CDate(v).serial);
    return vb::NzDbl(v);
}

void add(const char* section, int field, const vb::Variant& value)
{
    if (!xavora::g_clsBenchmarkMain) xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    xavora::g_clsBenchmarkMain->BenchmarkDataSets().AddBenchmarkingField(
        xavora::g_strBenchmarkUserRef, QString::fromLatin1(section), QString::number(field), value);
}

// The step's text in the run screen's row of the data set; the window's
// events run so that "&Abandon" can be pressed between steps.
void showStep(const QString& text)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("frmXavFixData"))
            if (auto* grid = f->Find<forms::FlexGrid>(QStringLiteral("msgData"))) grid->Text(text);
    QApplication::processEvents();
}

vb::Variant field(const AdoPtr& rs, const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); }

// 100 less nothing: a missing row of the performance table reads 0.
double performance(const vb::Variant& detail, int day, int row)
{
    if (!detail.IsArray()) return 0;
    const vb::VariantArray& days = detail.ArrayRef();
    if (size_t(day) >= days.size() || !days[size_t(day)].IsArray()) return 0;
    const vb::VariantArray& r = days[size_t(day)].ArrayRef();
    return size_t(row) < r.size() ? vb::NzDbl(r[size_t(row)]) : 0;
}

void fertilityRatesAndHeifers(vb::Date reportDate)
{
    (void)reportDate;
    using namespace xavora;
    auto& gs = *g;
    const QString pcid = gs.g_strPCID;
    DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + pcid);
    DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_ANI_SELECT_BASE") + pcid);
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    if (!sel || !reports)
        vb::Raise(429, QStringLiteral("RunHerdSummaries"), QStringLiteral("ActiveX component can't create object"));
    sel->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + pcid;
    sel->Returns->DOBDetail = true;
    sel->Returns->EarTag = true;
    sel->Returns->MgtCode = true;
    sel->Returns->LSType = true;
    sel->Returns->DestinationData = true;
    sel->Returns->CurrentStatus = true;
    sel->Selection->LSIDType = g_strFirstBovineType;
    sel->Selection->RealSex = QStringLiteral("F");
    const QString query = QStringLiteral("TEMP_ANI_SELECT_BASE") + pcid;
    gs.DBDll->CreateQueryDef(query, sel->sql());

    // The cows' conception window.
    const vb::Date e = std::min(vb::DateAdd(QStringLiteral("d"), -300, g_dtmBenchmarkDate),
                                vb::DateAdd(QStringLiteral("d"), -350, g_dtmLastActionDate));
    const vb::Date s = vb::DateAdd(QStringLiteral("m"), -12, e);
    AdoPtr conception, inCalf, service;
    std::int32_t calvings = 0;
    vb::DictionaryPtr vwp, failed, details;
    reports->GatherConceptionServiceHeatData(query, conception, inCalf, service, calvings, vwp, failed, details,
                                             dmyyyy(s), dmyyyy(e), {}, {}, QStringLiteral(">=1"), false, false, {},
                                             nullptr, nullptr, nullptr, nullptr, QStringLiteral("FTCO"));
    vb::Variant detail;
    reports->SetFertilityPerformanceData(detail, conception, calvings);
    add("FP", 248, vb::Variant(fmt(performance(detail, 100, 2), "###0.0")));
    add("FP", 249, vb::Variant(fmt(performance(detail, 200, 2), "###0.0")));
    add("FP", 250, vb::Variant(fmt(100 - performance(detail, 300, 2), "###0.0")));
    add("FP", 242, vb::Variant(fmt(performance(detail, 100, 3), "###0.0")));
    add("FP", 243, vb::Variant(fmt(performance(detail, 200, 3), "###0.0")));
    add("FP", 244, vb::Variant(fmt(performance(detail, 300, 3), "###0.0")));

    add("HD", 40, CullingRate(g_lngBenchHerdMonths));

    // The heifers.
    const std::array<Period, 8> periods = BenchmarkPeriods(g_dtmLastActionDate);
    AdoPtr heiferConception, heiferInCalf, heiferService, firstCalved, movements, fertility;
    std::int32_t heiferCalvings = 0;
    reports->GatherConceptionServiceHeatData(query, heiferConception, heiferInCalf, heiferService, heiferCalvings, vwp,
                                             failed, details, dmyyyy(periods[0].start), dmyyyy(periods[0].end), {}, {},
                                             QStringLiteral("0"), true, false, {}, nullptr, nullptr, nullptr, nullptr,
                                             QStringLiteral("FTCO"), &fertility, {}, &firstCalved, true, &movements);
    reports.reset();

    std::array<HeiferMeasure, 3> measures;
    if (heiferService && heiferService->RecordCount() > 0)
        for (heiferService->MoveFirst(); !heiferService->EOF_(); heiferService->MoveNext())
            if (vb::NzLng(field(heiferService, "LactNoAtServe")) == 0 && vb::NzLng(field(heiferService, "SrvNo")) == 1 &&
                periods[1].Holds(runDayOf(field(heiferService, "EventDateSort"))))
                measures[0].Add(vb::NzLng(field(heiferService, "AgeDays")));
    if (heiferConception && heiferConception->RecordCount() > 0)
        for (heiferConception->MoveFirst(); !heiferConception->EOF_(); heiferConception->MoveNext())
            if (vb::NzLng(field(heiferConception, "LactNoAtCalving")) == 0 &&
                vb::CBool(field(heiferConception, "InCalf")) &&
                periods[2].Holds(runDayOf(field(heiferConception, "EventDateSort"))))
                measures[1].Add(vb::NzLng(field(heiferConception, "DaysInMilk")));
    if (firstCalved && firstCalved->RecordCount() > 0)
        for (firstCalved->MoveFirst(); !firstCalved->EOF_(); firstCalved->MoveNext()) {
            const double calved = runDayOf(field(firstCalved, "CalvedDate"));
            const double on = runDayOf(field(firstCalved, "OnFarmLong"));
            const double off = runDayOf(field(firstCalved, "OffFarmLong"));
            if (periods[1].Holds(calved) && on > 0 && on <= calved && (off == 0 || off >= calved))
                measures[2].Add(vb::NzLng(field(firstCalved, "AgeDays")));
        }
    for (int m = 1; m <= 3; ++m) {
        const auto f = measures[size_t(m - 1)].Fields();
        for (int k = 0; k < 4; ++k) add("YS", 4 * m - 3 + k, f[size_t(k)]);
    }

    std::vector<WastageRow> rows;
    if (movements && movements->RecordCount() > 0)
        for (movements->MoveFirst(); !movements->EOF_(); movements->MoveNext())
            rows.push_back({vb::NzLng(field(movements, "LSIDNo")), runDayOf(field(movements, "DateOfBirth")),
                            runDayOf(field(movements, "OffFarmLong")), runDayOf(field(movements, "CullDate")),
                            vb::NzStr(field(movements, "OffFarmType"))});
    const Wastage w = HeiferWastage(rows, periods);
    for (int c = 1; c <= 5; ++c) {
        const auto f = WastageFields(w, c);
        add("YS", 20 + c, f[0]);
        add("YS", 30 + c, f[1]);
        add("YS", 40 + c, f[2]);
    }
}

void mobilityScoring()
{
    using namespace xavora;
    vb::DictionaryPtr sessions;
    std::int32_t latest = 0, threshold = 50;
    GetMobilityScoreSessions(sessions, QStringLiteral("B"), true, latest, threshold);
    GetMobilityScoreSessions(sessions, g_strFirstBovineType, false, latest, threshold, g_dtmBenchmarkDate, true);
    if (latest <= 0) {
        add("HP", 170, vb::Variant(QString()));
        add("HP", 171, vb::Variant(threshold));
        for (int f = 172; f <= 178; ++f) add("HP", f, vb::Variant(0));
        add("HP", 179, vb::Variant(QString()));
        add("HP", 180, vb::Variant(QString()));
        add("HP", 185, vb::Variant(0));
        return;
    }
    std::vector<std::vector<double>> table;
    AdoPtr scores;
    vb::DictionaryPtr lines;
    long minScore = 0, maxScore = 3;
    StageScoreTable stages;
    BuildConditionScoreData(table, scores, lines, g_strFirstBovineType, vb::Date(double(latest)),
                            QStringLiteral("TEMP_ANI_SELECT_BASE") + g->g_strPCID, QStringLiteral("1"), minScore,
                            maxScore, stages);
    const int n = int(maxScore - minScore + 1);
    std::vector<long> counts;
    for (int i = 0; i < n; ++i) {
        double c = 0;
        if (table.size() > 1 && table[1].size() > size_t(2 + i)) c = table[1][size_t(2 + i)];
        counts.push_back(long(c));
    }
    long scored = 0;
    for (long c : counts) scored += c;
    const QStringList pct = ScorePercentages(counts);

    long eligible = 0;
    std::vector<std::int32_t> days;
    if (sessions)
        for (const vb::Variant& key : sessions->Keys()) {
            days.push_back(std::int32_t(vb::NzLng(key)));
            if (vb::NzLng(key) == latest)
                if (const vb::Variant* item = sessions->Find(key); item && item->IsArray() && item->ArrayRef().size() > 1)
                    eligible = vb::NzLng(item->ArrayRef()[1]);
        }
    add("HP", 170, vb::Variant(dmyyyy(vb::Date(double(latest)))));
    add("HP", 171, vb::Variant(threshold));
    if (eligible > 0) add("HP", 172, vb::Variant(fmt(double(scored) / double(eligible) * 100, "###0.0")));
    for (int i = 0; i < 4; ++i) add("HP", 173 + i, vb::Variant(pct.value(i, QStringLiteral("0.0"))));
    add("HP", 177, n >= 5 ? vb::Variant(pct.value(4)) : vb::Variant(0));
    add("HP", 178, n >= 6 ? vb::Variant(pct.value(5)) : vb::Variant(0));
    add("HP", 179, vb::Variant(QString()));
    add("HP", 180, vb::Variant(QString()));
    const ScoringDays sd = CollectScoringDays(latest, days, g_dtmBenchmarkDate);
    add("HP", 185, vb::Variant(std::int32_t(sd.lngCount)));
    for (size_t i = 1; i < sd.days.size() && 185 + int(i) <= 202; ++i) {
        if (sd.days[i] <= 0) break;
        add("HP", 185 + int(i), vb::Variant(dmyyyy(vb::Date(double(sd.days[i])))));
    }
}

} // namespace

std::array<Period, 8> BenchmarkPeriods(vb::Date dtmLastAction)
{
    std::array<Period, 8> p{};
    const vb::Date last = vb::DateOnly(dtmLastAction);
    const vb::Date ends[] = {last,
                             vb::DateAdd(QStringLiteral("d"), -50, last),
                             vb::DateAdd(QStringLiteral("m"), -3, last),
                             vb::DateAdd(QStringLiteral("m"), -6, last),
                             vb::DateAdd(QStringLiteral("m"), -12, last),
                             vb::DateAdd(QStringLiteral("m"), -24, last),
                             vb::DateAdd(QStringLiteral("m"), -36, last)};
    for (int i = 1; i <= 7; ++i) {
        p[size_t(i)].end = ends[i - 1];
        p[size_t(i)].start = vb::DateAdd(QStringLiteral("d"), 1, vb::DateAdd(QStringLiteral("yyyy"), -1, ends[i - 1]));
    }
    p[0] = p[1];
    for (int i = 2; i <= 7; ++i) {
        p[0].start = std::min(p[0].start, p[size_t(i)].start);
        p[0].end = std::max(p[0].end, p[size_t(i)].end);
    }
    return p;
}

void HeiferMeasure::Add(long value)
{
    if (!blnSet || value < lngMin) lngMin = value;
    if (!blnSet || value > lngMax) lngMax = value;
    blnSet = true;
    dblTally += value;
    ++lngCount;
    values << QString::number(value);
}

std::array<vb::Variant, 4> HeiferMeasure::Fields() const
{
    std::array<vb::Variant, 4> f;
    f[0] = vb::Variant(std::int32_t(blnSet ? lngMin : 0));
    f[1] = vb::Variant(std::int32_t(blnSet ? lngMax : 0));
    f[2] = lngCount < 1 ? vb::Variant(0) : vb::Variant(fmt(dblTally / double(lngCount), "###0"));
    f[3] = values.isEmpty() ? vb::Variant(0)
                            : vb::Variant(xavora::pf->GetLongMedianValueValue(values.join(QLatin1Char(','))));
    return f;
}

Wastage HeiferWastage(const std::vector<WastageRow>& rows, const std::array<Period, 8>& periods)
{
    static const int ageLimit[5] = {3, 6, 12, 24, 36};
    Wastage w;
    long animal = -1;
    std::array<bool, 5> in{};
    for (const WastageRow& r : rows) {
        if (r.lngLSIDNo != animal) {
            animal = r.lngLSIDNo;
            for (int c = 0; c < 5; ++c) {
                in[size_t(c)] = periods[size_t(c + 3)].Holds(r.dblDateOfBirth);
                if (in[size_t(c)]) ++w.born[size_t(c)];
            }
        }
        if (r.dblOffFarm <= 0) continue;
        for (int c = 0; c < 5; ++c) {
            if (!in[size_t(c)]) continue;
            const vb::Date limit = vb::DateAdd(QStringLiteral("m"), ageLimit[c], vb::Date(r.dblDateOfBirth));
            if (r.dblOffFarm > limit.serial) continue;
            if (r.strOffFarmType == QLatin1String("Y")) {
                if (r.dblCullDate > 0) ++w.culled[size_t(c)];
                ++w.sold[size_t(c)];
            } else if (r.strOffFarmType == QLatin1String("Z")) {
                ++w.died[size_t(c)];
            }
        }
    }
    return w;
}

std::array<vb::Variant, 3> WastageFields(const Wastage& w, int cohort)
{
    const size_t c = size_t(cohort - 1);
    if (w.born[c] == 0) return {vb::Variant(0), vb::Variant(0), vb::Variant(0)};
    const double born = double(w.born[c]);
    return {vb::Variant(fmt(w.culled[c] / born * 100, "###0.0")), vb::Variant(fmt(w.died[c] / born * 100, "###0.0")),
            vb::Variant(fmt(w.sold[c] / born * 100, "###0.0"))};
}

vb::Variant CullingRate(const std::array<std::array<long, 4>, 13>& months)
{
    long rowsCounted = 0, cows = 0, left = 0;
    for (int r = 1; r <= 12; ++r) {
        ++rowsCounted;
        cows += months[size_t(r)][2];
        left += months[size_t(r)][3];
    }
    const double average = rowsCounted > 0 ? double(cows) / double(rowsCounted) : 0;
    if (average <= 0) return vb::Variant(fmt(0, "###0.00"));
    return vb::Variant(fmt(double(left) / average * 100, "###0.00"));
}

QStringList ScorePercentages(const std::vector<long>& counts)
{
    long scored = 0;
    for (long c : counts) scored += c;
    std::vector<double> p(counts.size(), 0.0);
    if (scored >= 1)
        for (size_t i = 0; i < counts.size(); ++i) p[i] = float(double(counts[i]) / double(scored) * 100);
    // The difference to 100 goes to the first percentage that is not 0 (to
    // the first that stays above 0 when it is taken away).
    auto correct = [&p](double precision) {
        double sum = 0;
        for (double v : p) sum += v;
        const double diff = std::round((100 - sum) / precision) * precision;
        if (diff == 0 || sum == 0) return;
        for (double& v : p) {
            if (v == 0) continue;
            if (diff < 0 && v + diff <= 0) continue;
            v += diff;
            return;
        }
    };
    correct(0.0001);
    for (double& v : p) v = vb::Val(fmt(v, "###0.0"));
    correct(0.1);
    QStringList out;
    for (double v : p) out << fmt(v, "###0.0");
    return out;
}

ScoringDays CollectScoringDays(std::int32_t lngLatest, const std::vector<std::int32_t>& sessionDays,
                               vb::Date dtmBenchmarkDate)
{
    ScoringDays s;
    s.lngCount = 1;
    s.days.push_back(lngLatest);
    const double yearBefore = vb::DateAdd(QStringLiteral("yyyy"), -1, vb::DateOnly(dtmBenchmarkDate)).serial;
    for (std::int32_t d : sessionDays) {
        if (d >= lngLatest) continue;
        s.days.push_back(d);
        if (d >= yearBefore) ++s.lngCount;
    }
    xavora::pf->BubbleSortLongArray(s.days, vb::Variant(), true);
    return s;
}

void RunHerdSummaries(vb::Date reportDate, vb::Date recordingDate)
{
    using namespace xavora;
    const QString enterprise = g_strFirstBovineType;

    showStep(QStringLiteral("Running Herd Summary....."));
    if (!g_blnAbandonRun) {
        rptHerdSummary herd;
        herd.ThisRecordingDate(recordingDate);
        herd.ThisEnterprise(enterprise);
        herd.RunUnseen();
    }
    showStep(QStringLiteral("Running Fertility Summary....."));
    if (!g_blnAbandonRun)
        if (auto fertility = MakeFertilitySummary(reportDate, enterprise, nullptr, false))
            fertility->ReportDesigner::RunReport();
    showStep(QStringLiteral("Running Production Summary....."));
    if (!g_blnAbandonRun)
        if (auto production = MakeProductionSummary(recordingDate, enterprise, nullptr, false))
            production->ReportDesigner::RunReport();
    showStep(QStringLiteral("Collecting Fertility Rates....."));
    if (!g_blnAbandonRun) fertilityRatesAndHeifers(reportDate);
    showStep(QStringLiteral("Collecting Mobility Data....."));
    if (!g_blnAbandonRun) mobilityScoring();
}

void InstallUnattendedRunHandlers()
{
    using namespace xavora;
    SetHerdSummariesHandler([](vb::Date working, vb::Date lastRecording) { RunHerdSummaries(working, lastRecording); });
    SetBlockSummaryHandler([](forms::Form* owner, vb::Date report, const QString& output, const QString& file) {
        PrintBlockSummary(nullptr, owner, report, false, output, file);
    });
    SetMonthlyRecordsProvider([] {
        FirstMonthRecords records;
        for (const auto& [animal, months] : g_dicMonthlyAnimalRecords) {
            QStringList first;
            for (const auto& m : months) first << m[0];
            records.insert(animal, first);
        }
        return records;
    });
    // The main screen's herd figures in a benchmarking run (the fertility
    // and production summaries send theirs to the store themselves).
    SetBenchmarkFieldSink([](const QString& section, const QString& field, const vb::Variant& value) {
        if (!g_blnBenchmarkRun) return;
        if (!g_clsBenchmarkMain) g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
        g_clsBenchmarkMain->BenchmarkDataSets().AddBenchmarkingField(g_strBenchmarkUserRef, section, field, value);
    });
}

} // namespace Xav_Functions_Vorlen
