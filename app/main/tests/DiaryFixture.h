#pragma once
// A scratch data set holding the diary and its groups (PAYROLL 101, LEDGER
// 102, BIRTHDAYS 103, General 104 as the default group, Group Treatments
// (NOAH) 105, Vet 106), the Control row for the write lock and a fixed
// working date; message boxes are answered and beeps counted.
#include "app/Globals.h"
#include "app/main/frmSchedule.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"

namespace xavtest {

class DiaryFixture : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.conXavora = 1;
        g.g_dtmToday = vb::DateSerial(2024, 5, 15);
        g.g_lngPRNRGroup = 101;
        g.g_lngLMNRGroup = 102;
        g.g_lngBDayNRGroup = 103;
        g.g_blnRPT = false;
        g.g_intXavLevel = 0;
        g.g_strLastAmendedItem.clear();
        g.g_strSysEntryRunFrom.clear();
        PrepareDataSet();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    // The diary's tables on the open scratch data set.
    void PrepareDataSet()
    {
        Run(QStringLiteral("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STBNoFlag YESNO)"));
        Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30), SLGDFalt YESNO, SLGType TEXT(2), "
                           "SLGNAID LONG, SLGCC TEXT(10), SLGRevNom LONG)"));
        const struct { int no; const char* desc; bool dflt; } groups[] = {
            {101, "PAYROLL", false}, {102, "LEDGER", false}, {103, "BIRTHDAYS", false},
            {104, "General", true}, {105, "Group Treatments (NOAH)", false}, {106, "Vet", false}};
        for (const auto& gr : groups)
            Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGDFalt, SLGType) VALUES (%1, %2, %3, 'NR')")
                    .arg(gr.no)
                    .arg(ulvshared::SqlQuote(QString::fromLatin1(gr.desc)))
                    .arg(gr.dflt ? QStringLiteral("True") : QStringLiteral("False")));
        Run(QStringLiteral("CREATE TABLE Control (CFUserLock TEXT(20), CFProcessLock TEXT(30))"));
        Run(QStringLiteral("INSERT INTO Control (CFUserLock) VALUES ('')"));
        Xav_Functions::CreateVetNoteTables(db.get());
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavora::g_rsScheduleRecord.reset();
        ScratchDataSetTest::TearDown();
    }

    // Adds a diary row; days from the working date.  Its SchID.
    long AddRow(int days, long group, const QString& desc, bool done = false, bool sys = false,
                const QString& code = QString(), int syncStatus = 0)
    {
        const vb::Date when = xavora::g->g_dtmToday + days;
        Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType, SchSStatus) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                .arg(ulvshared::SqlDate(when))
                .arg(group)
                .arg(ulvshared::SqlQuote(desc))
                .arg(done ? QStringLiteral("True") : QStringLiteral("False"))
                .arg(sys ? QStringLiteral("True") : QStringLiteral("False"))
                .arg(ulvshared::SqlQuote(code))
                .arg(syncStatus));
        return Long(QStringLiteral("SELECT Max(SchID) FROM XavSchedule"));
    }

    // The program folder (for the settings file the disease panel reads);
    // made before the global objects of the scratch data set.
    ProgramFolder home;
    int beeps = 0;
};

} // namespace xavtest
