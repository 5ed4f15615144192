// The fertility list table of the cows not served ("FTNS") over a 3,000-cow
// herd with ten years of calvings, services, diagnoses and dryings-off (goal:
// under 1 s).  XAVORA_BENCH_HERD names a fixture data set to measure instead
// (it is copied first; the copy is what the list writes to).
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/bench/SyntheticFertilityHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace FertilityList_bench {

namespace {

constexpr int kCows = 3000;

// The synthetic herd with the sources the animal selection reads.
void makeHerd(jet::Database& db, vb::Date today)
{
    MakeSyntheticFertilityHerd(db, today, kCows);
    selectiontest::AddBaseQuerySources(db);
}

void BM_FertilityListNotServed(benchmark::State& state)
{
    QTemporaryDir dir;
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    const QString herd = qEnvironmentVariable("XAVORA_BENCH_HERD");
    try {
        if (!herd.isEmpty()) {
            const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
            if (!QFile::copy(herd, copy)) {
                state.SkipWithError("the named herd could not be copied");
                return;
            }
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
            g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        } else {
            g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
            g->g_dtmToday = vb::DateSerial(2024, 6, 1);
            makeHerd(*g->DBDll, g->g_dtmToday);
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(e.Description().toStdString().c_str());
        return;
    }
    pf->Setg(g);
    ulvshared::g = g;
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_strPCID = QStringLiteral("BENCHPC");
    g->g_sngMonthsFactor = 30.4f;
    g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(60));
    CAniReports reports;
    long listed = 0;
    for (auto _ : state) {
        auto selection = std::make_shared<clsAniSelectSQL>();
        selection->SubQueryName = QStringLiteral("TEMP_BENCH_SELBENCHPC");
        // The list's usual selection: the female cattle on the farm (the
        // made herd has only those).
        selection->Selection->LSIDType = QStringLiteral("B");
        selection->Selection->RealSex = QStringLiteral("F");
        if (!herd.isEmpty()) selection->Selection->Status = ASL_ON_FARM;
        QString line1, line2;
        // With XAVORA_SELECTION_SQL naming a file: the list's selection and
        // the saved queries it reads written there.
        if (qEnvironmentVariableIsSet("XAVORA_SELECTION_SQL")) {
            clsAniSelectSQL copy;
            copy.SubQueryName = selection->SubQueryName;
            *copy.Selection = *selection->Selection;
            copy.Returns->DueDate = true;
            const QString sql = copy.sql();
            QFile out(qEnvironmentVariable("XAVORA_SELECTION_SQL"));
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                jet::Database& db = *g->DBDll;
                for (int i = 0; i < db.QueryDefs().Count(); ++i)
                    out.write((db.QueryDefs().Item(i)->Name() + QStringLiteral(":\n") + db.QueryDefs().Item(i)->SQL() +
                               QStringLiteral("\n\n"))
                                  .toUtf8());
                out.write(sql.toUtf8());
            }
        }
        try {
            auto rs = reports.GetFertilityReportData(QStringLiteral("FTNS"), {}, {}, selection, line1, line2);
            listed = rs->RecordCount();
            // With XAVORA_FERTILITY_DUMP naming a file: every row and field of
            // the list (value and type) and its total lines written there.
            if (qEnvironmentVariableIsSet("XAVORA_FERTILITY_DUMP")) {
                QFile out(qEnvironmentVariable("XAVORA_FERTILITY_DUMP"));
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    QString text = line1 + QLatin1Char('\n') + line2 + QLatin1Char('\n');
                    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                        for (long i = 0; i < rs->Fields().Count(); ++i) {
                            const vb::Variant v = rs->Fields(i).Value();
                            text += QString::number(int(v.Type())) + QLatin1Char(':') + (v.IsNull() ? QStringLiteral("<null>") : vb::CStr(v)) + QLatin1Char('|');
                        }
                        text += QLatin1Char('\n');
                    }
                    out.write(text.toUtf8());
                }
            }
            rs->Close();
        } catch (const vb::Error& e) {
            state.SkipWithError(e.Description().toStdString().c_str());
            break;
        }
    }
    state.counters["listed"] = static_cast<double>(listed);
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    ulvshared::g.reset();
    g->DBDll->Close();
}
BENCHMARK(BM_FertilityListNotServed)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace FertilityList_bench
