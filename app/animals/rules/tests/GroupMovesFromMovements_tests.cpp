// The movement chain rebuilt for the whole herd at once writes what rebuilding
// each animal in turn writes, on a small generated herd whose chain fields
// were spoiled first, also when the rebuild stops on a bad movement.
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/StatementPlans.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/jet/PlannerFigures.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class GroupMovesFromMovementsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();   // the fixture binds the animal library
    }

    void Open(const QString& name)
    {
        xavora::OpenDataSet(home.filePath(name));
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));
    }
    void Run(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }
    std::vector<std::int32_t> Numbers(const QString& sql)
    {
        std::vector<std::int32_t> out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out.push_back(vb::NzLng(rs->Fields(0L).Value()));
        rs->Close();
        return out;
    }
    // Every row of the tables the rebuild writes, as text.
    QString Dump()
    {
        QString out;
        QTextStream s(&out);
        for (const char* sql : {"SELECT * FROM Livestock ORDER BY LSIDNo", "SELECT * FROM Movements ORDER BY MoveID",
                                "SELECT * FROM GroupMove ORDER BY GPMID", "SELECT * FROM Usage ORDER BY UseID"}) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (long f = 0; f < rs->Fields().Count(); ++f) s << vb::NzStr(rs->Fields(f).Value()) << '|';
                s << '\n';
            }
            rs->Close();
        }
        return out;
    }
    // Spoils what the rebuild works out: chain fields, marks, leave dates,
    // current groups.
    void Spoil()
    {
        Run("UPDATE Movements SET MovePrevID = -1, MoveIDType = '--', MoveLastType = 'X'");
        Run("UPDATE GroupMove SET GPMPrimary = True, GPMLDate = DateAdd('d', 3, GPMDate)");
        Run("UPDATE GroupMove SET GPMSysDel = True WHERE GPMID MOD 3 = 0");
        Run("UPDATE Livestock SET LSGroup = 0");
    }
    // Whole herd at once in one copy, animal by animal in another; the text
    // of the error raised, if any.
    void RebuildBothWays(const QString& from, QString& whole, QString& each, QString& wholeError, QString& eachError)
    {
        for (const char* name : {"W.VDF", "E.VDF"}) {
            QFile::remove(home.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(QFile::copy(home.filePath(from), home.filePath(QString::fromLatin1(name))));
        }
        Open(QStringLiteral("W.VDF"));
        try {
            ToolKit::RebuildGroupMovesFromMovements(0);
        } catch (const vb::Error& e) {
            wholeError = e.description;
        }
        whole = Dump();
        Open(QStringLiteral("E.VDF"));
        try {
            for (std::int32_t id : Numbers(QStringLiteral("SELECT LSIDNo FROM Livestock ORDER BY LSIDNo")))
                if (id > 0) ToolKit::RebuildGroupMovesFromMovements(id);
        } catch (const vb::Error& e) {
            eachError = e.description;
        }
        each = Dump();
        xavora::ClearOpenDataSet();
    }

    xavtest::ProgramFolder home;
};

TEST_F(GroupMovesFromMovementsTest, WholeHerdWritesWhatEachAnimalsRebuildWrites)
{
    HerdFixture::Options o;
    o.cows = 25;
    o.years = 3;
    o.seed = 11;
    HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                 home.filePath(QStringLiteral("H.VDF")), o);
    Open(QStringLiteral("H.VDF"));
    const std::vector<std::int32_t> groups =
        Numbers(QStringLiteral("SELECT DISTINCT GPMGroup FROM GroupMove ORDER BY GPMGroup"));
    ASSERT_GE(groups.size(), 2u);
    ASSERT_GT(Numbers(QStringLiteral("SELECT COUNT(*) FROM Movements")).front(), 50);
    // A drop feed and a daily feed of two groups the cows stay in, so that
    // changed stays recount them.
    const std::int32_t useID = Numbers(QStringLiteral("SELECT MAX(UseID) FROM Usage")).front() + 1;
    const QString feedType = xavora::g->g_cnstFeedTypeHolder.ToString();
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                       "UseQtyPerDay, UseDays, %1, UseLSSize, UseSeasonNo, UseAddInfo1, UseQtyPerDayEst) VALUES "
                       "(%2, 'ZG', 0, '', 0, 'U', #03/01/2024#, 2, 30, 6, 0, 3, %3, 0)")
            .arg(feedType).arg(useID).arg(groups[0]));
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                       "UseQtyPerDay, UseDays, %1, UseLSSize, UseSeasonNo, UseAddInfo1, UseQtyPerDayEst) VALUES "
                       "(%2, 'ZG', 0, '', 0, 'U', #06/01/2024#, 0, 60, 4, 0, 0, %3, 0)")
            .arg(feedType).arg(useID + 1).arg(groups[1]));
    Spoil();
    const QString spoilt = Dump();
    xavora::ClearOpenDataSet();

    QString whole, each, wholeError, eachError;
    RebuildBothWays(QStringLiteral("H.VDF"), whole, each, wholeError, eachError);
    EXPECT_EQ(wholeError, QString());
    EXPECT_EQ(eachError, QString());
    EXPECT_NE(whole, spoilt);
    EXPECT_EQ(whole, each);
    // The stays changed, so both feeds were recounted.
    Open(QStringLiteral("W.VDF"));
    // Every movement's chain fields were worked out again, each row written
    // with its last-movement mark (age-class changes keep theirs).
    EXPECT_EQ(Numbers(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveType <> 'Y' AND (MovePrevID = -1 "
                                     "OR MoveIDType = '--' OR MoveLastType = 'X')"))
                  .front(),
              0);
    // Only a stay that starts on a day the animal came on to the farm is its
    // primary one, each group move written with its leave date.
    EXPECT_EQ(Numbers(QStringLiteral("SELECT COUNT(*) FROM GroupMove WHERE GPMPrimary = True AND NOT EXISTS "
                                     "(SELECT MoveID FROM Movements WHERE MoveLSID = GPMLSID AND MoveDate = GPMDate)"))
                  .front(),
              0);
    EXPECT_GT(Numbers(QStringLiteral("SELECT UseLSSize FROM Usage WHERE UseID = %1").arg(useID)).front(), 0);
    EXPECT_GT(Numbers(QStringLiteral("SELECT UseLSSize FROM Usage WHERE UseID = %1").arg(useID + 1)).front(), 0);
    xavora::ClearOpenDataSet();

    // A movement of an unknown kind in the middle of the herd stops both at
    // the same row, leaving the same rows saved.
    Open(QStringLiteral("H.VDF"));
    const std::vector<std::int32_t> moved =
        Numbers(QStringLiteral("SELECT DISTINCT MoveLSID FROM Movements ORDER BY MoveLSID"));
    const std::int32_t victim = moved[moved.size() / 2];
    const std::int32_t moveID = Numbers(QStringLiteral("SELECT MAX(MoveID) FROM Movements")).front() + 1;
    jet::RecordsetPtr first = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT MoveDate, MoveDestination FROM Movements WHERE MoveLSID = %1 ORDER BY MoveDate, MoveID")
            .arg(victim),
        jet::dbOpenSnapshot);
    ASSERT_FALSE(first->EOF_());
    const vb::Date day = vb::CDate(first->Fields(0L).Value()) + 1.0;
    const std::int32_t destination = vb::NzLng(first->Fields(1L).Value());
    first->Close();
    Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                       "MoveDestination, MoveInvID) VALUES (%1, 'BD', %2, 'N', 'Q', %3, %4, 0)")
            .arg(moveID).arg(victim).arg(ulvshared::SqlDate(day)).arg(destination));
    xavora::ClearOpenDataSet();
    RebuildBothWays(QStringLiteral("H.VDF"), whole, each, wholeError, eachError);
    EXPECT_EQ(wholeError, QStringLiteral("Unknown SubType of No EarTag Movement"));
    EXPECT_EQ(eachError, wholeError);
    EXPECT_EQ(whole, each);
    // The animal's rows handled before the bad movement hold what was worked
    // out for them: its first movement no longer the last, its stay open.
    Open(QStringLiteral("W.VDF"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT MoveLastType, MoveIDType FROM Movements WHERE MoveLSID = %1 AND MoveDate < %2")
            .arg(victim).arg(ulvshared::SqlDate(day)),
        jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    for (; !rs->EOF_(); rs->MoveNext()) {
        EXPECT_EQ(vb::NzStr(rs->Fields(0L).Value()), QString());
        EXPECT_NE(vb::NzStr(rs->Fields(1L).Value()), QStringLiteral("--"));
    }
    rs->Close();
    rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT GPMLDate FROM GroupMove WHERE GPMLSID = %1 AND GPMDate < %2 ORDER BY GPMDate DESC, "
                       "GPMID DESC")
            .arg(victim).arg(ulvshared::SqlDate(day)),
        jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CDate(rs->Fields(0L).Value()).serial, vb::DateSerial(1961, 1, 1).serial);
    rs->Close();
    xavora::ClearOpenDataSet();
}

// The animals listed are rebuilt as each one's own rebuild leaves it, and the
// animals not listed are left as they were.
TEST_F(GroupMovesFromMovementsTest, ListedAnimalsAreRebuiltAsEachOnItsOwnAndTheOthersLeft)
{
    HerdFixture::Options o;
    o.cows = 25;
    o.years = 3;
    o.seed = 13;
    HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                 home.filePath(QStringLiteral("L.VDF")), o);
    Open(QStringLiteral("L.VDF"));
    Spoil();
    const QString spoilt = Dump();
    std::vector<std::int32_t> listed;
    const std::vector<std::int32_t> all = Numbers(QStringLiteral("SELECT DISTINCT MoveLSID FROM Movements ORDER BY MoveLSID"));
    for (std::size_t i = 0; i < all.size(); i += 2) listed.push_back(all[i]);
    ASSERT_GT(listed.size(), 10u);
    xavora::ClearOpenDataSet();
    for (const char* name : {"A.VDF", "B.VDF"})
        ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("L.VDF")), home.filePath(QString::fromLatin1(name))));

    Open(QStringLiteral("A.VDF"));
    for (std::int32_t id : listed) ToolKit::RebuildGroupMovesFromMovements(id);
    const QString each = Dump();
    xavora::ClearOpenDataSet();
    Open(QStringLiteral("B.VDF"));
    ToolKit::RebuildGroupMovesOfAnimals(std::vector<std::int32_t>(listed.rbegin(), listed.rend()));
    const QString together = Dump();
    xavora::ClearOpenDataSet();
    EXPECT_NE(each, spoilt);
    EXPECT_EQ(together, each);
}

// Many animals whose numbers lie close together are read as the range they
// span: the animals in between that are not listed keep their rows.  Read
// by animal and movement number, unsorted, while that is the walk's order
// (each animal's movements on later days, or on one day by their letters);
// sorted otherwise.
TEST_F(GroupMovesFromMovementsTest, AnimalsListedCloseTogetherAreRebuiltAsEachOnItsOwnAndTheOthersLeft)
{
    // As generated; every movement dated by its number; so, with some
    // animals' second movement on the first one's day (lettered after it or
    // before it) or the day before.
    enum Disorder { kAsGenerated, kByNumber, kOneDayInOrder, kOneDayOutOfOrder, kEarlierNumberLater };
    for (const Disorder disorder : {kAsGenerated, kByNumber, kOneDayInOrder, kOneDayOutOfOrder, kEarlierNumberLater}) {
        SCOPED_TRACE(static_cast<int>(disorder));
        xavora::ClearOpenDataSet();
        for (const char* name : {"R.VDF", "RA.VDF", "RB.VDF"}) QFile::remove(home.filePath(QString::fromLatin1(name)));
        HerdFixture::Options o;
        o.cows = 40;
        o.years = 3;
        o.seed = 14;
        HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                     home.filePath(QStringLiteral("R.VDF")), o);
        Open(QStringLiteral("R.VDF"));
        Spoil();
        if (disorder != kAsGenerated) Run(QStringLiteral("UPDATE Movements SET MoveDate = DateAdd('d', MoveID, #1/1/2020#)"));
        if (disorder != kAsGenerated && disorder != kByNumber) {
            // Every fourth animal with two movements or more: its second
            // movement on the first one's day and time, or a day before it.
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT MoveID, MoveLSID, MoveDate, MoveSubType FROM Movements WHERE MoveType = 'M' "
                               "ORDER BY MoveLSID, MoveID"),
                jet::dbOpenDynaset);
            std::int32_t animal = 0, seen = 0;
            int place = 0;
            vb::Variant firstDate;
            int changed = 0;
            for (; !rs->EOF_(); rs->MoveNext()) {
                const std::int32_t id = vb::NzLng(rs->Fields(QStringLiteral("MoveLSID")).Value());
                if (id != animal) {
                    animal = id;
                    place = 0;
                    firstDate = rs->Fields(QStringLiteral("MoveDate")).Value();
                    ++seen;
                    if (seen % 4 == 0 && disorder != kEarlierNumberLater) {
                        rs->Edit();
                        rs->Fields(QStringLiteral("MoveSubType")) =
                            vb::Variant(QString::fromLatin1(disorder == kOneDayInOrder ? "A" : "B"));
                        rs->Update();
                    }
                    continue;
                }
                if (++place != 1 || seen % 4 != 0) continue;
                rs->Edit();
                if (disorder == kEarlierNumberLater) {
                    rs->Fields(QStringLiteral("MoveDate")) = vb::Variant(vb::CDate(firstDate) - 1.0);
                } else {
                    rs->Fields(QStringLiteral("MoveDate")) = firstDate;
                    rs->Fields(QStringLiteral("MoveSubType")) =
                        vb::Variant(QString::fromLatin1(disorder == kOneDayInOrder ? "B" : "A"));
                }
                rs->Update();
                ++changed;
            }
            rs->Close();
            ASSERT_GT(changed, 3);
        }
        if (disorder == kEarlierNumberLater) {
            // The group moves too: every third animal's second one a day
            // before its first.
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT GPMID, GPMLSID, GPMDate FROM GroupMove ORDER BY GPMLSID, GPMID"), jet::dbOpenDynaset);
            std::int32_t animal = 0, seen = 0;
            int place = 0, changed = 0;
            vb::Variant firstDate;
            for (; !rs->EOF_(); rs->MoveNext()) {
                const std::int32_t id = vb::NzLng(rs->Fields(QStringLiteral("GPMLSID")).Value());
                if (id != animal) {
                    animal = id;
                    place = 0;
                    firstDate = rs->Fields(QStringLiteral("GPMDate")).Value();
                    ++seen;
                    continue;
                }
                if (++place != 1 || seen % 3 != 0) continue;
                rs->Edit();
                rs->Fields(QStringLiteral("GPMDate")) = vb::Variant(vb::CDate(firstDate) - 1.0);
                rs->Update();
                ++changed;
            }
            rs->Close();
            ASSERT_GT(changed, 2);
        }
        const QString spoilt = Dump();
        std::vector<std::int32_t> listed;
        const std::vector<std::int32_t> all =
            Numbers(QStringLiteral("SELECT DISTINCT MoveLSID FROM Movements ORDER BY MoveLSID"));
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i % 3 != 1) listed.push_back(all[i]);
        ASSERT_GT(listed.size(), 60u);
        xavora::ClearOpenDataSet();
        for (const char* name : {"RA.VDF", "RB.VDF"})
            ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("R.VDF")), home.filePath(QString::fromLatin1(name))));

        Open(QStringLiteral("RA.VDF"));
        for (std::int32_t id : listed) ToolKit::RebuildGroupMovesFromMovements(id);
        const QString each = Dump();
        xavora::ClearOpenDataSet();
        Open(QStringLiteral("RB.VDF"));
        const auto run = xavtest::StatementsRunBy(*xavora::g_dbDataSet, [&] {
            ToolKit::RebuildGroupMovesOfAnimals(std::vector<std::int32_t>(listed.rbegin(), listed.rend()));
        });
        const QString together = Dump();
        xavora::ClearOpenDataSet();
        bool byRange = false, unsorted = false, sorted = false, groupMovesSorted = false;
        for (const xavtest::PlannedStatement& st : run) {
            if (st.sql.contains(QStringLiteral("\"GPMLSID\" >= ")) && st.sql.contains(QStringLiteral("ORDER BY")))
                groupMovesSorted = true;
            if (!st.sql.contains(QStringLiteral("\"MoveLSID\" >= "))) continue;
            byRange = true;
            if (st.sql.endsWith(QStringLiteral("ORDER BY \"Movements\".\"MoveLSID\", \"Movements\".\"MoveID\"")))
                unsorted = true;
            if (st.sql.contains(QStringLiteral("ORDER BY \"Movements\".\"MoveLSID\", \"Movements\".\"MoveDate\"")))
                sorted = true;
        }
        EXPECT_TRUE(byRange);
        EXPECT_TRUE(unsorted);
        if (disorder == kEarlierNumberLater) EXPECT_TRUE(groupMovesSorted);
        if (disorder != kAsGenerated)
            EXPECT_EQ(sorted, disorder == kOneDayOutOfOrder || disorder == kEarlierNumberLater);
        EXPECT_NE(each, spoilt);
        EXPECT_EQ(together, each);
    }
}

TEST_F(GroupMovesFromMovementsTest, QueuedAnimalsAreRebuiltAsEachOnItsOwn)
{
    HerdFixture::Options o;
    o.cows = 25;
    o.years = 3;
    o.seed = 12;
    HerdFixture::MakeHerdDataSet(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                 home.filePath(QStringLiteral("Q.VDF")), o);
    Open(QStringLiteral("Q.VDF"));
    Spoil();
    const QString spoilt = Dump();
    const std::vector<std::int32_t> animals =
        Numbers(QStringLiteral("SELECT DISTINCT MoveLSID FROM Movements ORDER BY MoveLSID DESC"));
    ASSERT_GT(animals.size(), 10u);
    xavora::ClearOpenDataSet();
    for (const char* name : {"W.VDF", "E.VDF", "F.VDF", "S.VDF"})
        ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Q.VDF")), home.filePath(QString::fromLatin1(name))));

    Open(QStringLiteral("E.VDF"));
    for (std::int32_t id : animals) ToolKit::RebuildGroupMovesFromMovements(id);
    const QString each = Dump();
    EXPECT_NE(each, spoilt);
    xavora::ClearOpenDataSet();

    // Queued: nothing is written until one of the animals is asked for,
    // then every animal waiting is, as its own rebuild writes it.
    // (Planned without figures, as in a data set never analysed: the waiting
    // animals' movements are still reached through the animal's index.)
    Open(QStringLiteral("W.VDF"));
    xavtest::ForgetPlannerFigures(*xavora::g_dbDataSet);
    {
        ToolKit::ChainRebuildQueue queue;
        for (std::size_t i = 0; i + 1 < animals.size(); ++i) ToolKit::RebuildNewMovementChain(animals[i]);
        EXPECT_EQ(Dump(), spoilt);
        ToolKit::SettleChainOf(animals.back());   // not waiting
        EXPECT_EQ(Dump(), spoilt);
        const auto written = xavtest::StatementsRunBy(*xavora::g_dbDataSet, [&] {
            ToolKit::SettleChainOf(animals.front());
            ToolKit::RebuildNewMovementChain(animals.back());
            queue.Write();
        });
        EXPECT_EQ(xavtest::SearchesOffTheAnimalsIndex(written).toStdString(), "");
    }
    EXPECT_EQ(Dump(), each);
    xavora::ClearOpenDataSet();

    // Planned by the blank data set's figures, as an import's new rows are
    // until it ends: the waiting animals' movements, with their invoices and
    // businesses, are still read through the animal's index, not by reading
    // every movement for each part of the animals written.
    std::vector<jet::PlannerFigure> blankFigures;
    {
        const QString blank = home.filePath(QStringLiteral("B0.VDF"));
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), blank));
        QFile::setPermissions(blank, QFile::ReadOwner | QFile::WriteOwner);
        xavora::OpenDataSet(blank);
        blankFigures = jet::PlannerFiguresOf(*xavora::g_dbDataSet);
        xavora::ClearOpenDataSet();
    }
    ASSERT_FALSE(blankFigures.empty());
    // Its movements counted fewer still than the animals queued here have,
    // as an import's thousands of new movements are against its figures.
    for (jet::PlannerFigure& f : blankFigures) {
        if (f.table != QStringLiteral("Movements")) continue;
        QStringList numbers = f.figures.split(QLatin1Char(' '));
        numbers[0] = QStringLiteral("40");
        for (int i = 1; i < numbers.size(); ++i) numbers[i] = QString::number(std::min(numbers[i].toInt(), 40));
        f.figures = numbers.join(QLatin1Char(' '));
    }
    Open(QStringLiteral("S.VDF"));
    jet::SetPlannerFigures(*xavora::g_dbDataSet, blankFigures);
    {
        ToolKit::ChainRebuildQueue queue;
        for (std::int32_t id : animals) ToolKit::RebuildNewMovementChain(id);
        const auto written = xavtest::StatementsRunBy(*xavora::g_dbDataSet, [&] { queue.Write(); });
        int reads = 0;
        for (const xavtest::PlannedStatement& st : written) {
            // The animals' numbers listed, or the range they lie in.
            if (!st.sql.contains(QStringLiteral("\"MoveLSID\" IN (")) && !st.sql.contains(QStringLiteral("\"MoveLSID\" >= ")))
                continue;
            ++reads;
            EXPECT_FALSE(st.plan.contains(QStringLiteral("SCAN Movements"))) << st.sql.toStdString() << "\n"
                                                                             << st.plan.toStdString();
        }
        // (Read with their invoice lines when the animals lie close together.)
        EXPECT_GE(reads, 1);
    }
    EXPECT_EQ(Dump(), each);
    xavora::ClearOpenDataSet();
    Open(QStringLiteral("W.VDF"));
    // What is queued when the queue ends unwritten is dropped.
    Run("UPDATE Movements SET MoveIDType = '--'");
    const QString dropped = Dump();
    {
        ToolKit::ChainRebuildQueue queue;
        ToolKit::RebuildNewMovementChain(animals.front());
    }
    EXPECT_EQ(Dump(), dropped);
    xavora::ClearOpenDataSet();

    // In a data set whose groups have group feed records each animal is
    // rebuilt at once.
    Open(QStringLiteral("F.VDF"));
    const std::int32_t useID = Numbers(QStringLiteral("SELECT MAX(UseID) FROM Usage")).front() + 1;
    const std::int32_t group = Numbers(QStringLiteral("SELECT MIN(GPMGroup) FROM GroupMove")).front();
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                       "UseQtyPerDay, UseDays, %1, UseLSSize, UseSeasonNo, UseAddInfo1, UseQtyPerDayEst) VALUES "
                       "(%2, 'ZG', 0, '', 0, 'U', #03/01/2024#, 2, 30, 6, 0, 3, %3, 0)")
            .arg(xavora::g->g_cnstFeedTypeHolder.ToString()).arg(useID).arg(group));
    const QString withFeed = Dump();
    {
        ToolKit::ChainRebuildQueue queue;
        ToolKit::RebuildNewMovementChain(animals.front());
        EXPECT_NE(Dump(), withFeed);
    }
}

} // namespace
