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
#include <algorithm>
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

const vb::Date today = vb::DateSerial(2025, 12, 31);

// A small random herd made in home and opened as the program's data set,
// with the fixture's working date.
void OpenHerd(const xavtest::ProgramFolder& home, int cows, int years, std::uint64_t seed)
{
    HerdFixture::Options o;
    o.cows = cows;
    o.years = years;
    o.seed = seed;
    HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                 home.filePath(QStringLiteral("H.VDF")), o);
    xavora::OpenDataSet(home.filePath(QStringLiteral("H.VDF")));
    HerdFixture::SetFixtureGlobals(today);
}

// A statement run on the open data set, failing the test's run on an error.
void run(const QString& sql)
{
    xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError);
}

TEST(StatusOfEveryAnimal, AgreesWithEachAnimalsOwnWalk)
{
    xavtest::ProgramFolder home;
    OpenHerd(home, 20, 3, 5);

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

// The movements' invoices and destinations as the status query joins them:
// invoice kinds in small letters or with blanks after them, a movement whose
// invoice or destination is not on file, a destination marked as one of the
// farm's own holdings.  Each animal's status is what its own walk gives.
TEST(StatusOfEveryAnimal, InvoicesAndDestinationsAreJoinedAsTheStatusQueryJoinsThem)
{
    xavtest::ProgramFolder home;
    OpenHerd(home, 12, 2, 7);
    const auto before = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    run(QStringLiteral("UPDATE Invoice SET InvType = 'p' WHERE InvType = 'P' AND InvID IN (SELECT TOP 3 InvID FROM Invoice "
                       "WHERE InvType = 'P' ORDER BY InvID)"));
    run(QStringLiteral("UPDATE Invoice SET InvType = 's' WHERE InvType = 'S' AND InvID IN (SELECT TOP 2 InvID FROM Invoice "
                       "WHERE InvType = 'S' ORDER BY InvID)"));
    run(QStringLiteral("UPDATE Movements SET MoveInvID = 999999 WHERE MoveID IN (SELECT TOP 2 MoveID FROM Movements "
                       "WHERE MoveInvID > 0 ORDER BY MoveID DESC)"));
    run(QStringLiteral("UPDATE Movements SET MoveDestination = 999999 WHERE MoveID IN (SELECT TOP 2 MoveID FROM Movements "
                       "ORDER BY MoveID)"));
    run(QStringLiteral("UPDATE Customers SET NARecType = NARecType & '@' WHERE NAID IN (SELECT TOP 1 MoveDestination "
                       "FROM Movements WHERE MoveDestination > 0 ORDER BY MoveID DESC)"));
    const auto all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    ASSERT_EQ(all.size(), before.size());
    int differ = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [id, status] = all[i];
        const auto own = GetAnimalStatus(id, today);
        EXPECT_EQ(Describe(status), Describe(own)) << id;
        EXPECT_EQ(status.lngPurchaseInvoice, own.lngPurchaseInvoice) << id;
        EXPECT_EQ(status.curPurchaseNet, own.curPurchaseNet) << id;
        EXPECT_EQ(status.curSaleNet, own.curSaleNet) << id;
        EXPECT_EQ(status.lngAwayAt, own.lngAwayAt) << id;
        if (Describe(status) != Describe(before[i].second) || status.curSaleNet != before[i].second.curSaleNet) ++differ;
    }
    EXPECT_GT(differ, 0);   // the changes reach some animals' status
    xavora::ClearOpenDataSet();
    ulvanimals::g.reset();
}

// Uses the status query's order leaves equal (two courses of one day, stored
// in either order of their item numbers) and uses of one day put apart by
// their sub-types: each animal's status is still what its own walk gives, on
// a data set with the program's own tables and indexes.
TEST(StatusOfEveryAnimal, UsesOfOneDayComeInTheOrderOfTheAnimalsOwnWalk)
{
    xavtest::ProgramFolder home;
    OpenHerd(home, 6, 1, 3);
    run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse) "
                       "VALUES ('ZM', 901, False, True, 'Course A', 0, '', 'B')"));
    run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse) "
                       "VALUES ('ZM', 902, False, True, 'Course B', 0, '', 'B')"));

    auto all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    std::vector<std::int32_t> alive;
    for (const auto& [id, status] : all)
        if (status.strStatus == QLatin1String("A")) alive.push_back(id);
    ASSERT_GE(alive.size(), 3u);
    const auto use = [&](std::int32_t animal, const QString& date, int item, const QString& sub) {
        run(QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseDSID, UseQtyPerDay, "
                           "UseDays) VALUES ('B1', %1, 'U', '%2', %3, %4, 1, 10)")
                .arg(animal).arg(sub, date).arg(item));
    };
    // The later item number stored first, and the other way round.
    use(alive[0], QStringLiteral("#12/28/2025#"), 902, QString());
    use(alive[0], QStringLiteral("#12/28/2025#"), 901, QString());
    use(alive[1], QStringLiteral("#12/28/2025#"), 901, QString());
    use(alive[1], QStringLiteral("#12/28/2025#"), 902, QString());
    // Sub-types put apart what the dates leave equal, letters in either case alike.
    use(alive[2], QStringLiteral("#12/28/2025#"), 902, QStringLiteral("B"));
    use(alive[2], QStringLiteral("#12/28/2025#"), 901, QStringLiteral("a"));

    all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    int checked = 0;
    for (const auto& [id, status] : all) {
        const auto own = GetAnimalStatus(id, today);
        EXPECT_EQ(Describe(status), Describe(own)) << id;
        EXPECT_EQ(status.lngCurrentTreatment, own.lngCurrentTreatment) << id;
        if (id == alive[0] || id == alive[1] || id == alive[2]) {
            EXPECT_NE(status.lngCurrentTreatment, 0) << id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3);
    // The sub-types order the third animal's uses: "B" after "a".
    const auto third = std::find_if(all.begin(), all.end(), [&](const auto& each) { return each.first == alive[2]; });
    ASSERT_NE(third, all.end());
    EXPECT_EQ(third->second.lngCurrentTreatment, 902);
    xavora::ClearOpenDataSet();
    ulvanimals::g.reset();
}

// Runs of uses the status query's order leaves equal, some of which decide
// the walk's figures (weights and condition scores of one day, two courses
// of one day) and some not (one-day uses of two items, a course with a
// one-day use, texts equal only in the query's comparison): each animal's
// status, weights and score are what its own walk gives.
TEST(StatusOfEveryAnimal, RunsOfUsesOfOneDayGiveEachAnimalsOwnFigures)
{
    xavtest::ProgramFolder home;
    OpenHerd(home, 8, 1, 4);
    const auto item = [&](int id, const QString& type, const QString& fixed) {
        run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, "
                           "DSLTypeUse) VALUES ('%1', %2, False, True, 'Item %2', 0, '%3', 'B')")
                .arg(type).arg(id).arg(fixed));
    };
    item(911, QStringLiteral("ZW"), QStringLiteral("V"));   // weighings
    item(912, QStringLiteral("ZW"), QStringLiteral("V"));
    item(913, QStringLiteral("ZQ"), QStringLiteral("Q"));   // condition scores
    item(914, QStringLiteral("ZM"), QString());             // courses
    item(915, QStringLiteral("ZM"), QString());

    auto all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    std::vector<std::int32_t> alive;
    for (const auto& [id, status] : all)
        if (status.strStatus == QLatin1String("A")) alive.push_back(id);
    ASSERT_GE(alive.size(), 6u);
    const auto use = [&](std::int32_t animal, int item, const QString& type, const QString& sub, double qty, int days) {
        run(QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseDSID, UseQtyPerDay, "
                           "UseDays) VALUES ('B1', %1, '%2', '%3', #12/28/2025#, %4, %5, %6)")
                .arg(animal).arg(type, sub).arg(item).arg(qty).arg(days));
    };
    const struct {
        int item;
        const char *type, *sub;
        double qty;
        int days;
        int animal;
    } uses[] = {
        {911, "U", "", 512, 1, 0}, {912, "U", "", 530, 1, 0}, {911, "U", "", 498, 1, 0},   // weights of one day
        {913, "U", "", 2.5, 1, 1}, {913, "U", "", 3.25, 1, 1},                           // two scores of one day
        {914, "U", "", 1, 10, 2},  {915, "U", "", 1, 10, 2},                             // two courses of one day
        {914, "U", "", 1, 10, 3},  {911, "U", "", 610, 1, 3}, {915, "U", "", 1, 1, 3},   // a course and a weight
        {911, "U", "", 600, 1, 4}, {912, "u", "", 640, 1, 4}, {913, "U", "", 3, 1, 4},   // "U" and "u" alike in order
        {914, "U", "", 1, 1, 5},   {915, "U", "", 1, 1, 5},  {911, "U", "", 575, 1, 5},   // one-day uses and a weight
    };
    for (const auto& u : uses)
        use(alive[static_cast<std::size_t>(u.animal)], u.item, QString::fromLatin1(u.type), QString::fromLatin1(u.sub),
            u.qty, u.days);

    all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), today);
    int checked = 0;
    for (const auto& [id, status] : all) {
        const auto own = GetAnimalStatus(id, today);
        EXPECT_EQ(Describe(status), Describe(own)) << id;
        EXPECT_EQ(status.lngCurrentTreatment, own.lngCurrentTreatment) << id;
        EXPECT_EQ(status.dblLastWeight, own.dblLastWeight) << id;
        EXPECT_EQ(status.dblFirstWeight, own.dblFirstWeight) << id;
        EXPECT_EQ(status.dblConditionScore, own.dblConditionScore) << id;
        if (std::find(alive.begin(), alive.begin() + 6, id) != alive.begin() + 6) ++checked;
    }
    EXPECT_EQ(checked, 6);
    const auto of = [&](std::size_t k) {
        return std::find_if(all.begin(), all.end(), [&](const auto& each) { return each.first == alive[k]; })->second;
    };
    EXPECT_NE(of(0).dblLastWeight, 0.0);
    EXPECT_NE(of(1).dblConditionScore, 0.0);
    EXPECT_NE(of(2).lngCurrentTreatment, 0);
    EXPECT_EQ(of(3).lngCurrentTreatment, 914);
    EXPECT_NE(of(4).dblLastWeight, 0.0);
    EXPECT_EQ(of(5).dblLastWeight, 575.0);
    xavora::ClearOpenDataSet();
    ulvanimals::g.reset();
}

} // namespace
