// The status of every animal from one reading of the herd's status query
// agrees with the walk of each animal on its own.
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using IndividualAnimalStatusModule::GetAnimalStatus;
using IndividualAnimalStatusModule::StatusItems;

QString Describe(const StatusItems& s)
{
    return QStringList{s.strStatus, QString::number(s.lngLocation), QString::number(s.lngSupplier),
                       QString::number(s.lngDaysOnFarm), QString::number(s.lngDaysOnHolding),
                       QString::number(s.lngDaysAtLocation), QString::number(s.dtmFirstArrival.serial),
                       QString::number(s.dtmOffDate.serial), s.strClaimStatus, QString::number(s.lngCalvings),
                       QString::number(s.dtmLastCalving.serial), QString::number(s.dtmLastEvent.serial),
                       QString::number(s.blnInMilkWithdrawal), QString::number(s.dtmMilkWithdrawalEnd.serial)}
        .join(QLatin1Char('|'));
}

TEST(StatusOfEveryAnimal, AgreesWithEachAnimalsOwnWalk)
{
    xavtest::ProgramFolder home;
    HerdFixture::Options o;
    o.cows = 20;
    o.years = 3;
    o.seed = 5;
    HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                 home.filePath(QStringLiteral("H.VDF")), o);
    xavora::OpenDataSet(home.filePath(QStringLiteral("H.VDF")));
    HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));

    for (const vb::Date on : {vb::DateSerial(2024, 3, 1), vb::DateSerial(2025, 12, 31)}) {
        const auto all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), on);
        ASSERT_GT(all.size(), 20u);
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSIDType LIKE 'B*' AND Nz(LSDeleteInd, '') <> 'R'"),
            jet::dbOpenSnapshot);
        EXPECT_EQ(static_cast<long>(all.size()), vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        int alive = 0, gone = 0;
        for (const auto& [id, status] : all) {
            EXPECT_EQ(Describe(status), Describe(GetAnimalStatus(id, on))) << id;
            (status.strStatus == QLatin1String("A") ? alive : gone)++;
        }
        EXPECT_GT(alive, 0);
        EXPECT_GT(gone, 0);
    }
    xavora::ClearOpenDataSet();
    ulvanimals::g.reset();
}

} // namespace
