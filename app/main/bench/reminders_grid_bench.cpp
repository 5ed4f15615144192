// The main screen's reminders grid filled from 5,000 diary rows (goal:
// under 0.3 s): the due-only diary query, the rows into the grid, and the
// grid's formatting (colours, ticks, dates).
#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The grid check after the timing loop expects this many rows plus one for the heading.
constexpr int kRows = 5000;

// Writes two tables into a newly created data set; CREATE TABLE would fail on one that already has
// them. Dates are counted from today, which has to be the g_dtmToday the screen works with, or the
// mix of overdue and coming rows shifts.
void makeDiary(jet::Database& db, vb::Date today)
{
    db.Execute(QStringLiteral("CREATE TABLE XavSchedule (SchID COUNTER PRIMARY KEY, SchDate DATETIME, SchGroup LONG, "
                              "SchDesc TEXT(100), SchDone YESNO, SchSys YESNO, SchSysType TEXT(10), SchAddInfo LONG, "
                              "SchSStatus SHORT)"),
               jet::dbFailOnError);
    db.Execute(QStringLiteral("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))"),
               jet::dbFailOnError);
    // Groups 104, 108 and 109 are the numbers the benchmark puts into g_lngPRNRGroup,
    // g_lngLMNRGroup and g_lngBDayNRGroup. The diary rows themselves use 100 and 101.
    for (const char* row : {"'NR', 100, 'Reminders'", "'NR', 101, 'Actions'", "'NR', 104, 'Payroll'",
                            "'NR', 108, 'Ledger'", "'NR', 109, 'Birthdays'"})
        db.Execute(QStringLiteral("INSERT INTO StockLocGroup VALUES (") + QLatin1String(row) + QLatin1Char(')'),
                   jet::dbFailOnError);
    // One transaction round the 5,000 inserts spares a commit for every row.
    db.BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        // Every row is listed: overdue and open, or within the next six weeks.
        const int day = (i % 2) ? -(i % 300) - 1 : i % 43;
        // Even rows fall 0 to 42 days ahead, odd rows 2 to 300 days back. Done needs an even row
        // divisible by 5: row 10 is done and due in 10 days, row 11 is open and 12 days overdue.
        const bool done = (i % 2) == 0 && (i % 5) == 0;
        // Row 7 is a system row of type F01S and row 14 one of type UPD; row 8 is an ordinary row.
        const bool sys = (i % 7) == 0;
        db.Execute(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, "
                                  "SchAddInfo, SchSStatus) VALUES (%1, %2, %3, %4, %5, %6, 0, 0)")
                       .arg(ulvshared::SqlDate(today + day))
                       .arg(100 + (i % 2))
                       .arg(ulvshared::SqlQuote(QStringLiteral("Reminder number %1 for the herd").arg(i)))
                       .arg(done ? QStringLiteral("True") : QStringLiteral("False"))
                       .arg(sys ? QStringLiteral("True") : QStringLiteral("False"))
                       .arg(ulvshared::SqlQuote(sys ? ((i % 14) ? QStringLiteral("F01S") : QStringLiteral("UPD"))
                                                    : QString())),
                   jet::dbFailOnError);
    }
    db.CommitTrans();
}

void BM_RemindersGridFrom5000DiaryRows(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    xavora::CreateGlobalObjects();
    auto& g = *xavora::g;
    g.g_dtmToday = vb::DateSerial(2025, 6, 30);
    g.g_lngPRNRGroup = 104;
    g.g_lngLMNRGroup = 108;
    g.g_lngBDayNRGroup = 109;
    try {
        auto db = jet::Database::Create(home.filePath(QStringLiteral("FARM.VDF")), QString());
        xavora::SetOpenDataSet(db);
        makeDiary(*db, g.g_dtmToday);
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    // Built once outside the loop, so the five timed passes cover ReloadReminders and not the
    // making of the controls.
    frmIntro screen;
    for (auto _ : state) screen.ReloadReminders();
    if (screen.msgSchedule->Rows() != kRows + 1) state.SkipWithError("not every diary row was listed");
    state.SetLabel("goal < 0.3 s");
    // The recordset belongs to the open data set, so it is closed before that is let go.
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    g.g_rsSchedule.reset();
    xavora::ClearOpenDataSet();
}

} // namespace

BENCHMARK(BM_RemindersGridFrom5000DiaryRows)->Unit(benchmark::kMillisecond)->Iterations(5);
