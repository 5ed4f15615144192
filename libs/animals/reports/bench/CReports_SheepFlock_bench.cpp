// The flock reports laid out over a copy of the herd that XAVORA_BENCH_HERD
// names, with a flock added to it: flock movement lines of the program's own
// movement codes (births, purchases, sales, deaths, ageings), lambings, cost
// rows, and sale lines laid into the grid as the screen binds them.  Only the
// formatting is timed (goal: each over 10,000 rows under 1 s).  The stock
// summary of ewes and the lambing summary include their numbers-at-date
// counts over the herd copy.  The genetics summary sets 300 ewes against 30
// rams (goal: under 1 s), and 600 against 60.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace CReports_SheepFlock_bench {

namespace {

// Must run before a benchmark builds its FlexGrid, because the grid is a widget and Qt needs an
// application object first. Later calls find the existing instance and do nothing, so the
// benchmarks of one process share it. It is never deleted and lives until the process ends.
void FlockBenchApplication()
{
    // Static because QApplication keeps references to argc and argv, which must stay valid as long
    // as the application object does.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // The platform is read while QApplication is constructed, so it has to be set before the
        // next statement; offscreen lets the run work without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// addFlock cycles through this list with i % 12 and through the sexes with i % 7, so a change to
// either list needs the matching modulus changed. As 12 and 7 share no factor, 84 consecutive
// lines pair every code with every sex.
const char* const kFlockBenchCodes[] = {"B", "P", "PI", "Y", "YE", "Z", "LE", "GE", "LG", "MS", "ER", "I"};
const char* const kFlockBenchSexes[] = {"E", "G", "L", "M", "U", "R", "S"};

// Opens a scratch copy of the herd and points the global state of ulvshared and ulvanimals at it
// for as long as the object lives. Those globals are shared, so two of these objects must not
// overlap. Callers check the result of open() before using rows(), exec() or db(), which all go
// through the open database.
class FlockBenchHerd {
public:
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    // The directory and the herd copy in it are removed when this member is destroyed, which
    // happens after the destructor body has closed the database.
    QTemporaryDir dir;
    QString error;

    // Returns false with the reason in error when the variable is unset or empty, or when opening
    // or filling the copy raises a vb::Error. With lines at 0 the three flock tables are still
    // created but stay empty, which is how the genetics and lamb benchmarks call it.
    bool open(long lines)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            error = QStringLiteral("XAVORA_BENCH_HERD names no herd");
            return false;
        }
        pf->Setg(g);
        ulvshared::g = g;
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("BENCHPC");
        // A fixed today keeps runs independent of the clock; it is also the end date passed to the
        // stock summary.
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral("£");
        const QString copy = dir.filePath(QStringLiteral("HERD.VDF"));
        QFile::copy(fixture, copy);
        // QFile::copy carries the source's permissions over, so a read-only herd would give a copy
        // that the inserts could not write to.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        try {
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
            addFlock(lines);
        } catch (const vb::Error& e) {
            error = e.Source() + QStringLiteral(": ") + e.Description();
            return false;
        }
        return true;
    }
    // Drops the global references first, then closes the database through the member g, which is
    // still alive here. The null check covers an open() that returned before a database was
    // opened.
    ~FlockBenchHerd()
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvshared::g.reset();
        if (g->DBDll) g->DBDll->Close();
    }
    jet::RecordsetPtr rows(const char* sql)
    {
        return g->DBDll->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot);
    }

    void exec(const QString& sql) { run(sql); }
    jet::Database& db() { return *g->DBDll; }

private:
    // dbFailOnError makes a failing statement raise an error instead of passing silently; during
    // open() that becomes the error text and a skipped benchmark.
    void run(const QString& sql) { g->DBDll->Execute(sql, jet::dbFailOnError); }
    // Ten years of the flock's lines, a few a day.
    void addFlock(long lines)
    {
        run(QStringLiteral("CREATE TABLE BenchFlockLines (MoveIDType TEXT(5), LSSex TEXT(1), NetOn LONG, "
                           "MovementDateSort DATETIME, MoveSubType TEXT(1), MoveType TEXT(1), "
                           "MovementTypeDisplay TEXT(5))"));
        run(QStringLiteral("CREATE TABLE BenchLambings (LSSex TEXT(1), UseDate DATETIME, UseLSSize LONG)"));
        run(QStringLiteral("CREATE TABLE BenchCosts (XLSIDNo LONG, LSSex TEXT(1), PurchCost DOUBLE, "
                           "HealthEtcCost DOUBLE, FeedCost DOUBLE, LSCost DOUBLE, SaleValue DOUBLE, "
                           "OtherSalesValue DOUBLE)"));
        // One transaction around all the inserts avoids a commit for each row, which would make
        // the setup of 20,000 lines much slower.
        g->DBDll->BeginTrans();
        const vb::Date start = vb::DateSerial(2016, 1, 1);
        for (long i = 0; i < lines; ++i) {
            const QString code = QString::fromLatin1(kFlockBenchCodes[i % 12]);
            const QString sex = QString::fromLatin1(kFlockBenchSexes[i % 7]);
            const bool off = code.startsWith(u'Y') || code.startsWith(u'Z');
            const long n = 1 + i % 5;
            // Multiplying before the whole-number division spreads the lines evenly; i / lines
            // alone would be 0 for each line. With 10,000 lines the last one gets 9999 * 3650 /
            // 10000 = 3649 days, which is 28 December 2025 and still inside the reported period.
            // When lines is 0 the loop does not run, so nothing is divided by zero.
            const vb::Date day = start + double(i * 3650 / lines);
            // The two-argument arg() fills %1 and %2 together, and each later arg() fills the
            // lowest marker left, so the calls must keep this order. Jet reads a date between #
            // signs month first, hence mm/dd/yyyy. The subtype is "+" for LE, GE, LG, MS and ER
            // and empty for the other codes.
            run(QStringLiteral("INSERT INTO BenchFlockLines VALUES ('%1', '%2', %3, #%4#, '%5', '', '')")
                    .arg(code, sex)
                    .arg(off ? -n : n)
                    .arg(vb::Format(vb::Variant(day), QStringLiteral("mm/dd/yyyy")))
                    .arg(code.size() == 2 && !code.startsWith(u'P') && !code.startsWith(u'Y') ? QStringLiteral("+")
                                                                                             : QString()));
            if (i % 4 == 0)
                run(QStringLiteral("INSERT INTO BenchLambings VALUES ('%1', #%2#, %3)")
                        .arg(i % 8 ? QStringLiteral("E") : QStringLiteral("G"))
                        .arg(vb::Format(vb::Variant(day), QStringLiteral("mm/dd/yyyy")))
                        .arg(n));
            // The ids run from 1 to lines, the range from which BM_FlockReport takes its feed
            // keys. Purchase costs cycle from 60 to 99, and every third animal has a sale value of
            // 95 while the others have 0.
            run(QStringLiteral("INSERT INTO BenchCosts VALUES (%1, '%2', %3, 4.5, 12.25, 1, %4, 0)")
                    .arg(i + 1)
                    .arg(sex)
                    .arg(60 + i % 40)
                    .arg(i % 3 ? 0 : 95));
        }
        g->DBDll->CommitTrans();
    }
};

// The sale lines as the screen binds them under two heading rows.
void FlockBenchSaleLines(forms::FlexGrid& grid, long lines)
{
    grid.Clear();
    grid.Cols(22);
    grid.Rows(2 + lines);
    grid.FixedRows(2);
    for (long i = 0; i < lines; ++i) {
        const long row = 2 + i, qty = 1 + i % 20;
        grid.TextMatrix(row, 2, QStringLiteral("01/10/24"));
        grid.TextMatrix(row, 4, QStringLiteral("Ewe Lamb"));
        grid.TextMatrix(row, 5, QString::number(qty));
        grid.TextMatrix(row, 6, QStringLiteral("Market"));
        grid.TextMatrix(row, 9, QString::number(qty * 40));
        // Adding 100 keeps three digits after the comma, so the amounts run from 1,100.50 to
        // 1,899.50 and are validly grouped text, as a formatted cell would hold.
        grid.TextMatrix(row, 11, QStringLiteral("1,%1.50").arg(100 + i % 800));
        grid.TextMatrix(row, 14, QStringLiteral("12.00"));
        grid.TextMatrix(row, 15, QStringLiteral("0.80"));
        // Every other line leaves this cell empty, so the report meets both filled and blank
        // values.
        grid.TextMatrix(row, 16, i % 2 ? QStringLiteral("1.20") : QString());
        grid.TextMatrix(row, 17, QStringLiteral("0.50"));
    }
}

void BM_FlockReport(benchmark::State& state)
{
    FlockBenchApplication();
    const int format = static_cast<int>(state.range(0));
    const long lines = static_cast<long>(state.range(1));
    FlockBenchHerd herd;
    if (!herd.open(lines)) {
        state.SkipWithError(herd.error.toStdString().c_str());
        return;
    }
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_msgReport = &grid;
    auto feeds = std::make_shared<vb::Dictionary>();
    // Only odd ids get a feed cost, so half of the lookups in the financial summary find an entry
    // and half miss.
    for (long i = 1; i <= lines; i += 2) feeds->Add(vb::Variant(std::int32_t(i)), vb::Variant(3.5));
    QString reportQuery;
    for (auto _ : state) {
        // The reports write into the grid and read through the recordsets, so both are set up
        // afresh for each iteration with the clock stopped.
        state.PauseTiming();
        grid.Clear();
        grid.Cols(5);
        grid.Rows(1);
        grid.FixedRows(1);
        r.m_rsRptData = herd.rows("SELECT * FROM BenchFlockLines");
        if (format == 1) r.m_rsRptData2 = herd.rows("SELECT * FROM BenchLambings ORDER BY UseDate");
        // Replaces the one-row grid just prepared with 22 columns and two heading rows, so it has
        // to come after the reset above.
        if (format == 2) FlockBenchSaleLines(grid, lines);
        if (format == 3) {
            r.m_rsRptData = herd.rows("SELECT * FROM BenchCosts");
            r.m_rsRptData2 = herd.rows("SELECT XLSIDNo FROM BenchCosts");
        }
        state.ResumeTiming();
        if (format == 0)
            r.FormatSDMovementsSummary(vb::DateSerial(2016, 1, 1), vb::DateSerial(2025, 12, 31), 500, "E", "", "", "",
                                       reportQuery);
        else if (format == 1)
            r.FormatSDLambing(vb::DateSerial(2016, 1, 1), vb::Date(), false, "", "", "", reportQuery);
        else if (format == 2)
            r.FormatSDSalesReport();
        else
            r.FormatSDFinancialSummary(feeds, "", "");
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// Format 0 the ewe stock summary, 1 the lambing summary, 2 the sales report,
// 3 the financial summary (its feed share looks each animal up); the second
// argument the flock lines added to the herd copy.
BENCHMARK(BM_FlockReport)
    ->Args({0, 10000})
    ->Args({0, 20000})
    ->Args({1, 10000})
    ->Args({1, 20000})
    ->Args({2, 10000})
    ->Args({2, 20000})
    ->Args({3, 10000})
    ->Args({3, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The genetics summary of a flock bred from 40 founder rams over three
// generations: the ewes' and rams' pedigrees drawn from the same families.
void BM_FlockGenetics(benchmark::State& state)
{
    FlockBenchApplication();
    const long ewes = static_cast<long>(state.range(0)), rams = static_cast<long>(state.range(1));
    FlockBenchHerd herd;
    if (!herd.open(0)) {
        state.SkipWithError(herd.error.toStdString().c_str());
        return;
    }
    QStringList columns;
    // The values built below are inserted without column names, so their order must match this
    // list: the animal, its 14 ancestors, then the three text columns.
    for (const char* f : {"LSIDNo", "FLSIDNo", "MLSIDNo", "PFLSIDNo", "PMLSIDNo", "MFLSIDNo", "MMLSIDNo", "PPFLSIDNo",
                          "PPMLSIDNo", "PMFLSIDNo", "PMMLSIDNo", "MPFLSIDNo", "MPMLSIDNo", "MMFLSIDNo", "MMMLSIDNo"})
        columns << QString::fromLatin1(f) + QStringLiteral(" LONG");
    const QString fields = columns.join(QStringLiteral(", ")) +
                           QStringLiteral(", LSEarTag TEXT(20), LSMgtCode TEXT(10), LSSex TEXT(20)");
    herd.exec(QStringLiteral("CREATE TABLE BenchEwePedigree (%1)").arg(fields));
    herd.exec(QStringLiteral("CREATE TABLE BenchRamPedigree (%1)").arg(fields));
    herd.db().BeginTrans();
    for (long i = 0; i < ewes + rams; ++i) {
        QStringList values{QString::number(100000 + i)};
        // Ancestors from a pool that shrinks with each generation back.
        for (int k = 1; k < 15; ++k) {
            // Slots 1 and 2 draw from 400 animals, 3 to 6 from 120 and 7 to 14 from 40. Each slot
            // has its own thousand, so an ancestor never appears in two slots, and none reaches
            // the animals' own ids from 100000 up. Animals 0 and 40 share slots 7 to 14, 0 and 120
            // also share 3 to 6, and 0 and 400 share slots 1 and 2, which happens only in the 600
            // by 60 run.
            const long pool = k < 3 ? 400 : k < 7 ? 120 : 40;
            values << QString::number(k * 1000 + (i * 7 + k * 13) % pool);
        }
        values << QStringLiteral("'UK%1'").arg(i) << QStringLiteral("'%1'").arg(i) << QStringLiteral("'Ewe'");
        // The first animals go to the ewe table and the rest to the ram table. The number sequence
        // runs on across both, which is what gives ewes and rams common ancestors.
        herd.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                      .arg(i < ewes ? QStringLiteral("BenchEwePedigree") : QStringLiteral("BenchRamPedigree"))
                      .arg(values.join(u',')));
    }
    herd.db().CommitTrans();
    forms::FlexGrid grid;
    CReports r;
    r.m_msgReport = &grid;
    for (auto _ : state) {
        state.PauseTiming();
        r.m_rsRptData = herd.rows("SELECT * FROM BenchEwePedigree");
        r.m_rsRptData2 = herd.rows("SELECT * FROM BenchRamPedigree");
        state.ResumeTiming();
        r.FormatSIGeneticsSummary();
    }
    // Ewe and ram pairs, the measure of the work: 9,000 for 300 by 30 and 36,000 for 600 by 60, so
    // doubling both sides means four times the pairs.
    state.counters["cells"] = static_cast<double>(ewes * rams);
}
// The individual-sheep lambing reports over lamb rows bound under the two
// heading rows: format 0 lambing details (ewes of 1 to 3 lambs), 1 lamb
// destinations, 2 the ewe history summary.
void BM_LambReports(benchmark::State& state)
{
    FlockBenchApplication();
    const int format = static_cast<int>(state.range(0));
    const long lines = static_cast<long>(state.range(1));
    FlockBenchHerd herd;
    if (!herd.open(0)) {
        state.SkipWithError(herd.error.toStdString().c_str());
        return;
    }
    // An in-memory recordset with no database behind it, holding one record per lamb row. Its
    // field is appended before Open, as ADO requires.
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Row"), jet::ado::adInteger);
    rs->Open();
    for (long i = 0; i < lines; ++i) {
        rs->AddNew();
        rs->Fields("Row") = vb::Variant(std::int32_t(i));
        rs->Update();
    }
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = rs;
    const long cols = format == 0 ? 26 : format == 1 ? 20 : 14;
    for (auto _ : state) {
        state.PauseTiming();
        grid.Clear();
        grid.Cols(cols);
        grid.Rows(2 + lines);
        grid.FixedRows(2);
        for (long i = 0; i < lines; ++i) {
            const long row = 2 + i;
            // Fills the row with single digits from 0 to 8 that shift by one from row to row.
            // Column 0 is overwritten afterwards, so that rows 0 and 1 carry 0, rows 2 and 3 carry
            // 1, and equal values stay adjacent.
            for (long c = 0; c < cols; ++c) grid.TextMatrix(row, c, QString::number((i + c) % 9));
            grid.TextMatrix(row, 0, QString::number(i / 2));   // the ewe, two lambs each
        }
        state.ResumeTiming();
        if (format == 0) r.FormatSILambingDetailsReport();
        else if (format == 1) r.FormatSILambDestinationReport();
        else r.FormatSIEweHistorySummary();
    }
    state.counters["rows"] = static_cast<double>(lines);
}
// The first argument is the format and the second the number of lamb rows; the doubled size shows
// how the time grows. The fixed iteration count keeps the untimed grid filling from being repeated
// many times.
BENCHMARK(BM_LambReports)
    ->Args({0, 10000})
    ->Args({0, 20000})
    ->Args({1, 10000})
    ->Args({1, 20000})
    ->Args({2, 10000})
    ->Args({2, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_FlockGenetics)->Args({300, 30})->Args({600, 60})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace CReports_SheepFlock_bench
