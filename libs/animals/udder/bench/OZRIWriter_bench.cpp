// The udder-health engine's end of a run over a 3,000-cow herd of 23 report
// months: the herd mastitis report's rows written to the working table (69,000
// rows in one transaction) and the herd summary's completion of the months.
// The cows' months are filled directly; the herd loop is measured elsewhere.
#include "libs/animals/Identify.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace OZRIWriter_bench {

namespace {

constexpr int kCows = 3000;
// Months are numbered 0 to 22, which is why kMonths - 1 is passed as the report length and used as
// the first month in the herd.
constexpr int kMonths = 23;

// Fills the engine's month data through its own members, so the writing can be timed without the
// herd loop.
class FilledEngine : public clsOZRIReports {
public:
    // Every cow in the herd and in milk, calving in month 20, a case now and then.
    void Fill(const QString& type, vb::Date recordingDate)
    {
        std::shared_ptr<jet::ado::Recordset> none;
        SetReportDetail(type, recordingDate, QStringLiteral("B1"), kMonths - 1, true, false, false, none);
        std::int32_t ly = 0, l3 = 0;
        // Month ends and data structure are set up before the first cow, since the writes below
        // look fields up by name for their position and width.
        CreateOZRIMonthEndDates(true, false, true, false, ly, l3);
        SetReportDataStructure();
        // Fields differ between report types, so one that the current report lacks is skipped.
        // carry is true for states that last, such as being in the herd or in milk, and false for
        // events of a single month, such as a calving.
        auto write = [this](const char* field, std::int32_t m, double v, bool carry) {
            const QString f = QString::fromLatin1(field);
            if (HasField(f)) SetMonthValue(m, FieldPos(f), FieldWidth(f), v, 0, false, carry, false);
        };
        for (int cow = 1; cow <= kCows; ++cow) {
            m_lngLSID = cow;
            // Clears the months of the previous cow, which share the same working storage, before
            // this cow's values go in.
            ResetCowMonthData();
            write("CowInHerd", kMonths - 1, 1, true);
            write("CowInMilk", 20, 1, true);
            write("Calved", 20, 1, false);
            write("LactationNo", 20, 2, true);
            // Spreads the cases over the months: cow 1 has hers in month 1, cow 22 in month 22 and
            // cow 23 in month 0.
            write("CM", cow % kMonths, 1, false);
            SetMonthText(0, FieldPos(QStringLiteral("CurrentStatus")), 10, QStringLiteral("COUNINF"), false);
            // Hands the finished months over to the herd's collection, so it must come after the
            // last write for this cow.
            AddCowToMonthlyDetails();
        }
        m_lngLSID = 0;
    }
};

// A database with the tables but no rows in them; the cows exist only in the engine. dir comes
// first so that the folder outlives the open database.
struct Herd {
    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    Herd()
    {
        g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
        g->g_strPCID = QStringLiteral("0123456789AB");
        for (const char* sql :
             {"CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, "
              "MAQty3 SINGLE, MAFat SINGLE, MAProtein SINGLE, MALactose SINGLE, MACellCount LONG)",
              "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG, LSDOB DATETIME, LSDeleteInd TEXT(1))",
              "CREATE TABLE Movements (MoveID COUNTER, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
              "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2))",
              "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)"})
            g->DBDll->Execute(QString::fromLatin1(sql), 128);
        ulvanimals::g = g;
        ulvshared::g = g;
        pf->Setg(g);
        ulvanimals::pf = pf;
    }
    ~Herd()
    {
        // The database is closed while its folder still exists, then the library-wide references
        // are released so that the next benchmark can set its own.
        g->DBDll->Close();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvshared::g.reset();
    }
};

void BM_WriteHerdMastitisRows(benchmark::State& state)
{
    Herd herd;
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine is filled for each pass with the clock stopped, so the time covers the
        // writing alone.
        FilledEngine e;
        try {
            e.Fill(QStringLiteral("HPMA"), vb::DateSerial(2024, 6, 15));
        } catch (const vb::Error& err) {
            state.SkipWithError(err.Description().toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        e.WriteOZRIDataToFile();
    }
}
BENCHMARK(BM_WriteHerdMastitisRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompleteHerdSummaryMonths(benchmark::State& state)
{
    Herd herd;
    for (auto _ : state) {
        state.PauseTiming();
        FilledEngine e;
        e.Fill(QStringLiteral("HDSUM"), vb::DateSerial(2024, 6, 15));
        state.ResumeTiming();
        // Completing changes the filled months in place, so each pass needs a newly filled engine
        // to measure the same work.
        e.FinalizeArray();
    }
}
BENCHMARK(BM_CompleteHerdSummaryMonths)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace OZRIWriter_bench
