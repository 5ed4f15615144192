// The flock events, health assurance and cost data read back from a
// scenario data set made from the blank data set: a flock bought and dosed
// as a group, and a recorded ewe treated, lame and sold.
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace HerdFixture_SheepHealth_tests {

const char* const kSheepHealthScenario =
    "2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\"\n"
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2024-03-10 treatment UK0123450001 medicine=Penicillin qty=2 days=1\n"
    "2024-05-01 lameness UK0123450001\n"
    "2024-08-01 sale UK0123450001 buyer=\"County Market\" price=95 weight=60\n";

class SheepHealthScenario : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(kSheepHealthScenario, QStringLiteral("H.VDF")));
        flock = QStringLiteral("TEMP_FLOCK") + Pc();
        sheep = QStringLiteral("TEMP_SIANIMALS") + Pc();
        db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
        db->CreateQueryDef(sheep, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450001'"));
        // Penicillin keeps meat off the market for 28 days; the flock is
        // dosed with it as a group, 40 head on 10 ml a day for two days.
        db->Execute(QStringLiteral("UPDATE Deadstock SET DSMeatQDays = 28 WHERE DSDesc = 'Penicillin'"));
        db->Execute(QStringLiteral(
            "INSERT INTO Usage (UseLSID, UseType, UseDSID, UseDSIDType, UseDate, UseDays, UseQtyPerDay, UseLSSize, UseValue, "
            "UseAvValue, UseDesc, UseIDMark) SELECT Livestock.LSIDNo, 'U', Deadstock.DSIDNo, 'ZM', #04/02/2024#, 2, 10, 40, 20, "
            "18, 'flock dose', 'Blue' FROM Livestock, Deadstock WHERE Livestock.LSIDType = 'S1' AND Deadstock.DSDesc = 'Penicillin'"));
    }
    static std::string Lines(const jet::RecordsetPtr& rs, const QStringList& fields) { return Rows(rs, fields); }
    jet::RecordsetPtr Open(const QString& sql) { return db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot); }

    CAniReports reports;
    QString flock, sheep;
};

TEST_F(SheepHealthScenario, TheFlockEventsCarryTheRecordedEweToo)
{
    const QString report = QStringLiteral("TEMP_SIREPORT") + Pc();
    QString sql;
    EXPECT_EQ(Lines(reports.SDHealthEventsData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, report, {}, {}, {}, sql),
                    {"LSIDType", "UseDate", "SexDesc", "EventType", "SexCode", "UseDesc"}),
              "S2|10/03/24|Ewe|Health|EFF| "
              "S1|02/04/24|Ewe|Health||flock dose "
              "S2|01/05/24|Ewe|Other|EFF|");
    // A word search over the events.
    EXPECT_EQ(Lines(reports.SDHealthEventsData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, report, {}, {}, {}, sql, false,
                                               QStringLiteral("dose")),
                    {"UseDesc"}),
              "flock dose");
}

TEST_F(SheepHealthScenario, TheAssuranceRecordEndsEachWithdrawal)
{
    const QString report = QStringLiteral("TEMP_SIREPORT") + Pc();
    // 28 withdrawal days: one day from 10 March ends 6 April, two days from
    // 2 April end 30 April.  A recorded sheep's usage covers no head count.
    EXPECT_EQ(Lines(reports.SDHealthAssuranceData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, report),
                    {"LSIDType", "DSDesc", "UseIDMark", "UseLSSize", "QuarEndDate", "Quantity"}),
              "S2|Penicillin|UK0123450001|0|06/04/24|2.000 "
              "S1|Penicillin|Blue|40|30/04/24|20.000");
}

TEST_F(SheepHealthScenario, TheEwesCostsAreHerTreatmentsAndInvoiceLines)
{
    // The program writes a sheep's purchase and sale as lines of types "R"
    // and "D"; the treatment and the lameness case are usages of no value.
    const QString sql = reports.SIReportQueryString(sheep, QStringLiteral("SFIN"));
    EXPECT_EQ(Lines(Open(sql + QStringLiteral(" ORDER BY CostType")), {"CostType", "Cost", "SexCode"}),
              "D|95|EFF R|150|EFF ZM|0|EFF ZZ|0|EFF");
}

} // namespace HerdFixture_SheepHealth_tests
