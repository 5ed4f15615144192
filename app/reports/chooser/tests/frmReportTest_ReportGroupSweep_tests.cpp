// Every report the chooser's animal groups offer, opened as a user opens it
// (group, report, Go), limited by its "Limit To" list to report group A,
// which a user has made through the "Grouping" menu of a report's grid: the
// tick clicked limits the report to the group's animals, so its figures move
// where the herd has animals in and out of the group, every animal it still
// names is one of the group's (as the data set holds the group) and was
// named before, and the tick let go again (the space bar) brings the first
// figures back.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace frmReportTest_ReportGroupSweep_tests {

namespace {

// The group sweep's herd, with the second cow's condition score, mastitis
// case and treatment beside the others', her next calving (her lactation
// with recordings then ends, for the lactation summaries) and a feed given
// to the milking group: each report finds animals of report group A (the
// first and third cows, the ewe) and animals outside it.
QByteArray reportGroupHerd()
{
    return xavtest::groupSweepHerd() + R"(
2025-03-02 groupfeed Milking feed="Dairy Nuts" qty=10 days=30 value=300
2025-05-03 score UK330002 value=4
2025-06-15 mastitis UK330002 quarters=BR severity=moderate
2025-06-20 treatment UK330002 medicine=Penicillin qty=1 days=1
2025-10-28 calving UK330002 calf=UK330023 sex=H
)";
}

// The animals put into report group A, and from which report's grid.
struct Member {
    const char* group;
    const char* code;
    const char* tag;
};
const Member kGroupA[] = {
    {"GAS", "MED", "UK330001"},
    {"GAS", "MED", "UK330003"},
    {"SHP", "SEHS", "UK0133300001"},
};

// The screens that show no "Limit To" list, and why.
const xavtest::CodeReason kNoList[] = {
    {"CALM", "the calving pattern: its set-up gives the list no room and leaves it hidden"},
    {"FTVA", "the vets' action list: its set-up gives the list no room and leaves it hidden"},
    {"FTAC", "a summary in the screen's viewer: no report view with the filter panel"},
    {"FTSUM", "a summary in the screen's viewer: no report view with the filter panel"},
    {"HDSUM", "a summary in the screen's viewer: no report view with the filter panel"},
    {"PRSUM", "a summary in the screen's viewer: no report view with the filter panel"},
};

// The reports whose figures stay as they were with group A ticked, and
// why: the report does not read the list, or nothing it counts stands
// outside the group.
const xavtest::CodeUnmoved kUnmoved[] = {
    {"ANIR", false, "an animal's relations: the selection is left empty for it, the animal is the criterion"},
    {"CAF", false, "the report makes its own selection of cows (type, group, lactation, last calving, alive): no report groups"},
    {"FIND", true, "no cow calved in its serving periods: every period counts 0 in and out of the group"},
    {"MMP", true, "its opening view counts cows with a fat to protein ratio over 1.4 early in lactation: none in the herd"},
    // A sheep report's selection takes the stock type, group, breed, sex
    // and ranges; the report groups are the cattle selection's alone.
    {"SEHS", false, "a sheep report: the sheep selection takes no report groups"},
    {"SFIN", false, "a sheep report: the sheep selection takes no report groups"},
    {"SMED", false, "a sheep report: the sheep selection takes no report groups"},
    {"SLDN", false, "a sheep report: the sheep selection takes no report groups"},
    {"SLSW", false, "a sheep report: the sheep selection takes no report groups"},
    {"SLDT", false, "a sheep report: the sheep selection takes no report groups"},
    {"SLAM", false, "a sheep report: the sheep selection takes no report groups"},
    {"SMVT", false, "a sheep report: the sheep selection takes no report groups"},
    {"SSVP", false, "a sheep report: the sheep selection takes no report groups"},
    {"SSAL", false, "a sheep report: the sheep selection takes no report groups"},
    {"SFGN", false, "the genetics summary: nothing is set on the selection for it"},
    {"STM", false, "the sheep movement book: nothing is set on the selection for it"},
};

// Figures worked by hand: a line the report shows for the whole herd, and
// one it shows for group A.
const xavtest::CodeByHand kByHand[] = {
    // May's condition scores: 3 (UK330001), 4 (UK330002), 2 (UK330003).
    {"MBCS", "May-25 (3),,,33.3333,,33.3333,,33.3333,,", "May-25 (2),,,50,,50,,,,"},
    // May's mobility scores: 2 (UK330002) and 1 (UK330003).
    {"HLMOB", "May-25 (2),50,50,,,", "May-25 (1),100,,,,"},
    // The mastitis cases in lactation: April's (UK330003) and June's (UK330002).
    {"HPMA", "Jun-25,0,0,1,0", "Jun-25,0,0,0,0"},
    // The Johne's test: UK330002 negative, UK330003 positive.
    {"JFTD", "2 Cows Listed", "3|UK330003|2|0.60|Pos|Provisionally Positive\n1 Cow Listed"},
    // The milking group's feed, 300 over its three cows: 100 each.
    {"FEED", "Total|900.0|Each|Each|0|300.00", "2 Animals Listed|Total|600.0|Each|Each|0|200.00"},
    {"MED", "3 Animals|0.00", "2 Animals|0.00"},
    // The ended lactations: 12,391 kg (UK330002) and 7,084 kg (UK330003).
    {"DLLS", "Average Over 2 Cows:|Average Over 2 Cows:|Average Over 2 Cows:|9738|",
     "Average Over 1 Cows:|Average Over 1 Cows:|Average Over 1 Cows:|7084|"},
    // March's recording: 29 litres (UK330002) and 22 (UK330003).
    {"DMPR", "Averages:|Averages:|Averages:|Averages:|Averages:|Averages:|25.5|",
     "Averages:|Averages:|Averages:|Averages:|Averages:|Averages:|22.0|"},
};

class frmReportTest_ReportGroupTicks : public xavtest::EveryReportTest {
protected:
    void SetUp() override
    {
        const QByteArray herd = reportGroupHerd();
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(herd.constData(), QStringLiteral("RG.VDF")));
    }
    // Group A made as a user makes it: each animal's row of a report's grid
    // right-clicked and "Add this animal to Report Group 'A' (n)" chosen.
    void makeGroupA()
    {
        int size = 0;
        for (const Member& m : kGroupA) {
            SCOPED_TRACE(m.tag);
            frmGenericAniReport* r = runFrom(QString::fromLatin1(m.group), QString::fromLatin1(m.code));
            ASSERT_NE(r, nullptr);
            ASSERT_NO_FATAL_FAILURE(groupByMenu(*r, QString::fromLatin1(m.tag),
                                                QStringLiteral("Add this animal to Report Group 'A' (%1)").arg(size++)));
            EXPECT_EQ(r->lvPMBCriteriaGrp->ListItems().Item(QStringLiteral("A"))->Text(),
                      QStringLiteral("Report Group 'A' (%1)").arg(size));
            forms::Unload(*r);
            forms::Unload(*chooser);
        }
    }
    // The ear tags of the animals the data set holds in report group A, and
    // of their calves (a report of cows names each cow's calves beside her).
    QSet<QString> tagsOfGroupA()
    {
        return tagsWithCalves(
            QStringLiteral("SELECT XavRGLSID FROM [TEMP_XavRG_%1] WHERE XavRGA = True").arg(xavora::g->g_strPCID));
    }
    // The animal's row of the report's grid right-clicked, and the item of
    // that caption chosen from the menu that opens.
    void groupByMenu(frmGenericAniReport& r, const QString& tag, const QString& item)
    {
        forms::FlexGrid& grid = *r.ReportGrid();
        long row = -1, col = -1;
        for (long i = grid.FixedRows(); i < grid.Rows() && row < 0; ++i)
            for (long c = 0; c < grid.Cols() && row < 0; ++c)
                if (grid.ColWidth(c) > 0 && grid.TextMatrix(i, c).trimmed() == tag) {
                    row = i;
                    col = c;
                }
        ASSERT_GE(row, 0) << tag.toStdString() << " is not listed:\n" << shownFigures(r).toStdString();
        QRect cell = grid.cellRect(row, col);
        if (cell.isEmpty()) {
            grid.TopRow(row);
            cell = grid.cellRect(row, col);
        }
        menuChoice = item;
        const bool clicked = xavtest::Click(grid.viewport(), cell.center(), false, Qt::RightButton);
        menuChoice.clear();
        ASSERT_TRUE(clicked);
        const QStringList errors = errorsShown();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    }
    static QTreeWidgetItem* groupItem(frmGenericAniReport& r, const char* key)
    {
        forms::ListView& list = *r.lvPMBCriteriaGrp;
        const forms::ListItem* li = list.ListItems().Item(QString::fromLatin1(key));
        for (int i = 0; i < list.tree()->topLevelItemCount(); ++i)
            if (list.itemOf(list.tree()->topLevelItem(i)) == li) return list.tree()->topLevelItem(i);
        return nullptr;
    }
    static bool ticked(frmGenericAniReport& r, const char* key)
    {
        return r.lvPMBCriteriaGrp->ListItems().Item(QString::fromLatin1(key))->Checked();
    }
    // The group's tick box clicked with the mouse (Shift held down when
    // asked); the tick changes.
    static void clickTick(frmGenericAniReport& r, const char* key, Qt::KeyboardModifiers keys = {})
    {
        QTreeWidget* tree = r.lvPMBCriteriaGrp->tree();
        QTreeWidgetItem* item = groupItem(r, key);
        ASSERT_NE(item, nullptr);
        QStyleOptionViewItem opt;
        opt.initFrom(tree->viewport());
        opt.rect = tree->visualItemRect(item);
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->text(0);
        opt.checkState = item->checkState(0);
        opt.widget = tree;
        const QPoint box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree).center();
        QWidget* hit = tree->window()->childAt(tree->viewport()->mapTo(tree->window(), box));
        ASSERT_TRUE(hit == tree->viewport()) << "the tick box is hidden under " << xavtest::WidgetName(hit);
        const bool was = ticked(r, key);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, box);
        QCoreApplication::processEvents();
        ASSERT_NE(ticked(r, key), was);
    }
    // The group clicked, then the space bar; the tick changes.
    static void spaceTick(frmGenericAniReport& r, const char* key)
    {
        QTreeWidget* tree = r.lvPMBCriteriaGrp->tree();
        QTreeWidgetItem* item = groupItem(r, key);
        ASSERT_NE(item, nullptr);
        const QRect at = tree->visualItemRect(item);
        const bool was = ticked(r, key);
        ASSERT_TRUE(xavtest::Click(tree->viewport(), QPoint(at.right() - 10, at.center().y())));
        xavtest::Press(tree, Qt::Key_Space);
        ASSERT_NE(ticked(r, key), was);
    }
    QString figuresAfter(frmGenericAniReport& r)
    {
        const QStringList errors = errorsShown();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        return shownFigures(r);
    }

};

class frmReportTest_ReportGroupSweep : public frmReportTest_ReportGroupTicks,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(frmReportTest_ReportGroupSweep, TheTickedGroupLimitsTheReportToItsAnimals)
{
    ASSERT_NO_FATAL_FAILURE(makeGroupA());
    const QSet<QString> members = tagsOfGroupA();
    for (const char* tag : {"UK330001", "UK330003", "UK0133300001"}) ASSERT_TRUE(members.contains(tag)) << tag;
    for (const char* tag : {"UK330002", "UK0133300009"}) ASSERT_FALSE(members.contains(tag)) << tag;

    const QString group = QString::fromLatin1(GetParam());
    const QStringList codes = codesOf(group);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        frmGenericAniReport* r = runFrom(group, code);
        ASSERT_NE(r, nullptr);
        errorsShown();
        // Every screen fills the list with the groups' sizes, shown or not.
        ASSERT_EQ(r->lvPMBCriteriaGrp->ListItems().Count(), 3);
        EXPECT_EQ(r->lvPMBCriteriaGrp->ListItems().Item(QStringLiteral("A"))->Text(), "Report Group 'A' (3)");
        EXPECT_EQ(r->lvPMBCriteriaGrp->ListItems().Item(QStringLiteral("C"))->Text(), "Report Group 'C' (0)");
        const bool offered = r->lvPMBCriteriaGrp->widget()->isVisible() && r->lvPMBCriteriaGrp->widget()->isEnabled();
        EXPECT_EQ(offered, !xavtest::isOneOf(code, kNoList));
        if (offered) {
            const QString all = shownFigures(*r);
            ASSERT_NO_FATAL_FAILURE(clickTick(*r, "A"));
            const QString limited = figuresAfter(*r);
            EXPECT_EQ(limited != all, !xavtest::isOneOf(code, kUnmoved)) << "all:\n"
                                                                          << all.toStdString() << "\ngroup A:\n"
                                                                          << limited.toStdString();
            if (const xavtest::CodeByHand* hand = xavtest::rowOf(code, kByHand)) {
                EXPECT_TRUE(all.contains(QString::fromLatin1(hand->all))) << all.toStdString();
                EXPECT_TRUE(limited.contains(QString::fromLatin1(hand->limited))) << limited.toStdString();
            }
            // Every animal named is one of the group's, and was named with
            // the whole herd.
            const xavtest::CodeUnmoved* unmoved = xavtest::rowOf(code, kUnmoved);
            const QSet<QString> before = xavtest::tagsIn(all);
            for (const QString& tag : unmoved && !unmoved->readsCriterion ? QSet<QString>() : xavtest::tagsIn(limited)) {
                EXPECT_TRUE(members.contains(tag)) << tag.toStdString() << " is not in group A:\n"
                                                   << limited.toStdString();
                EXPECT_TRUE(before.contains(tag)) << tag.toStdString() << " was not listed before:\n"
                                                  << all.toStdString();
            }
            // The tick let go by the keys: the first figures again.
            ASSERT_NO_FATAL_FAILURE(spaceTick(*r, "A"));
            const QString again = figuresAfter(*r);
            EXPECT_EQ(again.toStdString(), all.toStdString());
        }
        EXPECT_EQ(ends, 0);
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
}

// A Shift-click ticks a group without a run, so that several can be ticked
// before one; the next plain click runs the report once with every tick.
TEST_F(frmReportTest_ReportGroupTicks, AShiftClickTicksWithoutARunAndTheNextClickRunsWithEveryTick)
{
    ASSERT_NO_FATAL_FAILURE(makeGroupA());
    frmGenericAniReport* r = runFrom(QStringLiteral("GAS"), QStringLiteral("MED"));
    ASSERT_NE(r, nullptr);
    const QString all = figuresAfter(*r);
    ASSERT_TRUE(all.contains(QStringLiteral("3 Animals|0.00"))) << all.toStdString();
    ASSERT_NO_FATAL_FAILURE(clickTick(*r, "A", Qt::ShiftModifier));
    EXPECT_EQ(figuresAfter(*r).toStdString(), all.toStdString());
    // Group B is empty: A's animals alone.
    ASSERT_NO_FATAL_FAILURE(clickTick(*r, "B"));
    const QString both = figuresAfter(*r);
    EXPECT_TRUE(both.contains(QStringLiteral("2 Animals|0.00"))) << both.toStdString();
    EXPECT_FALSE(xavtest::tagsIn(both).contains(QStringLiteral("UK330002"))) << both.toStdString();
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, frmReportTest_ReportGroupSweep,
                         ::testing::ValuesIn(xavtest::kEveryReportGroups), xavtest::EveryReportGroupName);

} // namespace

} // namespace frmReportTest_ReportGroupSweep_tests
