// Every report the chooser's animal groups offer, opened as a user opens it
// (group, report, Go), with the group box of its criteria tab changed from
// "ANY" to one group and back: a report limited to the group counts only
// the group's animals, so its figures move where the herd has animals in
// and out of the group, every animal it still names is one of the group's
// (as the data set holds them) and was named before, and "ANY" brings the
// first figures back.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/TabStrip.h"
#include "app/animals/rules/GroupMoves.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace frmReportTest_GroupSweep_tests {

namespace {

// The group chosen: the cows' milking group, and for the sheep reports the
// ewes' flock (the ram and the ram lamb stand in a group of their own).
const char* const kGroup = "Milking";
const char* const kSheepGroup = "Ewe Flock";

// The screens whose criteria tab offers no group box to change, and why.
const xavtest::CodeReason kNoGroupBox[] = {
    {"FTAC", "a summary in the screen's viewer: no criteria tab"},
    {"FTSUM", "a summary in the screen's viewer: no criteria tab"},
    {"HDSUM", "a summary in the screen's viewer: no criteria tab"},
    {"PRSUM", "a summary in the screen's viewer: no criteria tab"},
    {"STM", "its tabs are the movement registers; it has no criteria tab"},
    {"ANIR", "an animal's relations: the box is disabled, the animal is the criterion"},
    {"SMVT", "the box lists the farm's businesses (the movements' sources and destinations), not groups"},
};

// The reports whose figures stay as they were with the group chosen, and
// why: the report does not read the box, or nothing it counts stands
// outside the group.
const xavtest::CodeUnmoved kUnmoved[] = {
    {"FIND", true, "no cow calved in its serving periods: every period counts 0 in and out of the group"},
    {"FEED", true, "the herd has no feed given to an animal"},
    {"SFGN", false, "the selection is left as made for it: the group is not read"},
    {"SFIN", true, "the flock has no costs and no sales: noughts in and out of the group"},
    {"SMED", true, "the flock's one event is the ewe's lambing, and she is in the group"},
    {"SLDT", true, "the one ewe that lambed is in the group"},
    {"SEHS", true, "the one ewe is in the group; the ram outside it is no ewe"},
    {"SSAL", true, "the flock has no sales"},
    {"MMP", true, "the yield summary it shows is the herd's monthly production table, which no selection limits"},
    {"HPSCC", true, "the one cow outside the group has a single recording, her first: she is at risk of no new infection"},
};

// Figures worked by hand: a line the report shows for the whole herd, and
// one it shows for the group.
const xavtest::CodeByHand kByHand[] = {
    // May's mobility scores: 1 (UK330003) and 2 (UK330002); the group's is the 2.
    {"HLMOB", "May-25 (2),50,50,,,", "May-25 (1),,100,,,"},
    // May's condition scores: 2 (UK330003) and 3 (UK330001).
    {"MBCS", "May-25 (2),,,50,,50,,,,", "May-25 (1),,,,,100,,,,"},
    // Lame cows by their cases: UK330002 one, UK330003 two.
    {"HHAL", "\" 1\",50\n\" 2\",50", "\" 1\",100\n\" 2\",0"},
    // March's recording: 29 litres (cow 2) and 22 (cow 3).
    {"DMPR", "Averages:|Averages:|Averages:|Averages:|Averages:|Averages:|25.5|", "Averages:|Averages:|Averages:|Averages:|Averages:|Averages:|29.0|"},
    // The heifers due a vet's look are the calves, none of them milking.
    {"FTVA", "2 Heifers", "No Vet Actions Required"},
};

class frmReportTest_GroupSweep : public xavtest::EveryReportTest,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const QByteArray herd = xavtest::groupSweepHerd();
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(herd.constData(), QStringLiteral("GS.VDF")));
        // A scenario's groups are the cattle's: the sheep's two are made
        // here, and the sheep moved into them as the group-move screen
        // moves them.
        jet::RecordsetPtr type = db->OpenRecordset(
            QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSEarTag = 'UK0133300009'"), jet::dbOpenSnapshot);
        const QString sheepType = type->EOF_() ? QString() : vb::NzStr(type->Fields(0L).Value()).trimmed();
        type->Close();
        ASSERT_FALSE(sheepType.isEmpty());
        struct Move {
            const char* group;
            long number;
            std::initializer_list<const char*> tags;
        };
        for (const Move& m : {Move{kSheepGroup, 301, {"UK0133300001", "UK0133300101"}},
                              Move{"Tups", 302, {"UK0133300009", "UK0133300102"}}}) {
            db->Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) VALUES ('%1', %2, '%3', 0, False)")
                            .arg(sheepType)
                            .arg(m.number)
                            .arg(QString::fromLatin1(m.group)));
            for (const char* tag : m.tags) {
                const long lsid = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QString::fromLatin1(tag)));
                QString message;
                ASSERT_TRUE(Temp_Shared_Stuff::AddGroupMove(
                    Temp_Shared_Stuff::NewGroupMoveArray(lsid, vb::DateSerial(2025, 8, 1), m.number, xavora::g->g_lngHomeNAID),
                    nullptr, true, message))
                    << message.toStdString();
            }
        }
    }
    // The ear tags of the animals the data set holds in the group, and of
    // their calves (a report of cows names each cow's calves beside her).
    QSet<QString> tagsOfGroup(const QString& group)
    {
        return tagsWithCalves(QStringLiteral(
            "SELECT LSIDNo FROM Livestock INNER JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo"
            " AND Livestock.LSIDType = StockLocGroup.SLGType WHERE StockLocGroup.SLGDesc = '%1'").arg(group));
    }
    // The group box set on the criteria tab, then "Show Report": what the
    // screen shows.
    QString showWith(frmGenericAniReport& r, const QString& group)
    {
        [&] {
            ASSERT_NO_FATAL_FAILURE(openTab(r, QStringLiteral("CRITERIA")));
            if (r.cboPhysGroup->Text() != group) ASSERT_NO_FATAL_FAILURE(chooseAndLeave(r.cboPhysGroup, group));
            ASSERT_TRUE(xavtest::Click(r.cmdCommit));
            EXPECT_NE(selectedTab(r), QLatin1String("CRITERIA")) << shown.join('|').toStdString();
            const QStringList errors = errorsShown();
            EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        }();
        return shownFigures(r);
    }
    static bool hasCriteriaTab(frmGenericAniReport& r)
    {
        if (!r.tabRptView->widget()->isVisible()) return false;
        for (int i = 1; i <= r.tabRptView->Count(); ++i)
            if (r.tabRptView->Item(i)->Key() == QLatin1String("CRITERIA")) return true;
        return false;
    }
};

TEST_P(frmReportTest_GroupSweep, TheGroupLimitsTheReportToItsAnimals)
{
    const QString group = QString::fromLatin1(GetParam());
    const QSet<QString> cows = tagsOfGroup(QString::fromLatin1(kGroup));
    ASSERT_TRUE(cows.contains(QStringLiteral("UK330001")) && cows.contains(QStringLiteral("UK330002")));
    ASSERT_FALSE(cows.contains(QStringLiteral("UK330003")));
    const QSet<QString> ewes = tagsOfGroup(QString::fromLatin1(kSheepGroup));
    ASSERT_TRUE(ewes.contains(QStringLiteral("UK0133300001")));
    ASSERT_FALSE(ewes.contains(QStringLiteral("UK0133300009")));
    const QStringList codes = codesOf(group);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        frmGenericAniReport* r = runFrom(group, code);
        ASSERT_NE(r, nullptr);
        errorsShown();
        bool offered = hasCriteriaTab(*r);
        if (offered) {
            ASSERT_NO_FATAL_FAILURE(openTab(*r, QStringLiteral("CRITERIA")));
            offered = r->cboPhysGroup->widget()->isVisible() && r->cboPhysGroup->widget()->isEnabled();
            QStringList items;
            for (int i = 0; i < r->cboPhysGroup->ListCount(); ++i) items << r->cboPhysGroup->List(i);
            offered = offered && (items.contains(QString::fromLatin1(kGroup)) || items.contains(QString::fromLatin1(kSheepGroup)));
        }
        EXPECT_EQ(offered, !xavtest::isOneOf(code, kNoGroupBox));
        if (offered) {
            const bool sheep = r->m_Reports->m_strLSType == QLatin1String("S");
            const QString chosen = QString::fromLatin1(sheep ? kSheepGroup : kGroup);
            const QSet<QString>& inGroup = sheep ? ewes : cows;
            EXPECT_EQ(r->cboPhysGroup->Text(), "ANY");
            const QString all = showWith(*r, QStringLiteral("ANY"));
            const QString limited = showWith(*r, chosen);
            EXPECT_EQ(limited != all, !xavtest::isOneOf(code, kUnmoved)) << "ANY:\n"
                                                                << all.toStdString() << "\n" << chosen.toStdString()
                                                                << ":\n" << limited.toStdString();
            if (const xavtest::CodeByHand* hand = xavtest::rowOf(code, kByHand)) {
                EXPECT_TRUE(all.contains(QString::fromLatin1(hand->all))) << all.toStdString();
                EXPECT_TRUE(limited.contains(QString::fromLatin1(hand->limited))) << limited.toStdString();
            }
            // Every animal named is one of the group's, and was named with
            // the whole herd.
            const xavtest::CodeUnmoved* unmoved = xavtest::rowOf(code, kUnmoved);
            const QSet<QString> before = xavtest::tagsIn(all);
            for (const QString& tag : unmoved && !unmoved->readsCriterion ? QSet<QString>() : xavtest::tagsIn(limited)) {
                EXPECT_TRUE(inGroup.contains(tag)) << tag.toStdString() << " is not in the group:\n"
                                                   << limited.toStdString();
                EXPECT_TRUE(before.contains(tag)) << tag.toStdString() << " was not listed before:\n"
                                                  << all.toStdString();
            }
            // "ANY" again: the first figures.
            const QString again = showWith(*r, QStringLiteral("ANY"));
            EXPECT_EQ(again.toStdString(), all.toStdString());
        }
        EXPECT_EQ(ends, 0);
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, frmReportTest_GroupSweep,
                         ::testing::ValuesIn(xavtest::kEveryReportGroups), xavtest::EveryReportGroupName);

} // namespace

} // namespace frmReportTest_GroupSweep_tests
