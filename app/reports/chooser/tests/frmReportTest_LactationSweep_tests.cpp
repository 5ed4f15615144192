// Every report of the chooser's animal groups whose criteria tab offers a
// lactation box, opened as a user opens it (group, report, Go), the box set
// on the criteria tab by the keys to "1" (first lactation) and to ">=2", each
// followed by "Show Report", then put back: the figures of every view move
// as the lactation says (a list keeps exactly the cows of that lactation it
// listed before; an analysis changes where the herd has cows on both sides,
// and its figures worked out by hand are right) and come back when the box
// is put back.  The codes whose criteria tab offers no lactation box stand in
// a table of their own with the reason, and the sweep checks the reason.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"

#include <QApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace frmReportTest_LactationSweep_tests {

namespace {

// Two scoring sessions, lameness, condition scores, calvings in the calving
// monitor's months and cows due in its months ahead, for a cow in her first
// lactation (UK340001), one in a later one (UK340002) and a heifer (UK340003).
const char* const kBothSidesHerd = R"(
2024-06-01 purchase UK340001 sex=H dob=2023-03-01 mgt=1
2024-06-01 purchase UK340002 sex=C dob=2019-03-01 mgt=2
2024-06-01 purchase UK340003 sex=H dob=2023-04-01 mgt=3
2024-07-01 calving UK340002 calf=UK340021 sex=B
2025-03-01 calving UK340001 calf=UK340011 sex=H
2025-04-10 calving UK340002 calf=UK340022 sex=B
2025-05-20 service UK340001
2025-05-25 service UK340002
2025-05-26 service UK340003
2025-07-01 pd UK340001 result=+
2025-07-02 pd UK340002 result=+
2025-07-03 pd UK340003 result=+
2025-10-01 mobility UK340001 value=0
2025-10-01 mobility UK340002 value=2
2025-10-05 score UK340001 value=3
2025-10-05 score UK340002 value=2
2025-11-01 mobility UK340001 value=2
2025-11-01 mobility UK340002 value=3
2025-11-02 lameness UK340001 lesion=DD
2025-11-03 lameness UK340002 lesion=SU
)";

// The lactation each cow of the two herds is in, as their calvings make it.
const QMap<QString, int> kLactation = {{"UK330001", 1}, {"UK330002", 2}, {"UK330003", 2},
                                       {"UK340001", 1}, {"UK340002", 2}, {"UK340003", 0}};

enum class Box { LactNo, ADOEvent1, ADOEvent2 };
enum class Herd { EveryReport, BothSides };

struct Swept {
    const char* group;
    const char* code;
    Box box;    // the lactation box of its criteria tab
    Herd herd;  // a herd with cows on both sides of "1" and ">=2" for it
    // The view whose rows name cows, checked cow by cow; nullptr for none.
    const char* listView;
};

// The reports whose criteria tab offers a lactation box.  Where the report
// has a lactation box of its own ("Lact. No @ Serve" and the like) the
// general one stands disabled beside it and the report's own is the one a
// user changes.
const Swept kSwept[] = {
    {"FER", "CALM", Box::LactNo, Herd::BothSides, "DUEDETAIL"},
    {"FER", "FTCO", Box::ADOEvent1, Herd::EveryReport, nullptr},
    {"FER", "FTSH", Box::ADOEvent1, Herd::EveryReport, nullptr},
    {"FER", "FTPR", Box::ADOEvent1, Herd::EveryReport, nullptr},
    {"NAP", "MMP", Box::ADOEvent2, Herd::EveryReport, nullptr},
    {"NAP", "MCPS", Box::ADOEvent2, Herd::EveryReport, "REPORT"},
    {"NAP", "MBCS", Box::LactNo, Herd::BothSides, nullptr},
    {"LMN", "HHAL", Box::LactNo, Herd::BothSides, nullptr},
    {"LMN", "HLMOB", Box::LactNo, Herd::BothSides, nullptr},
    {"LMN", "MOLA", Box::LactNo, Herd::BothSides, nullptr},
    {"LMN", "HLAL", Box::LactNo, Herd::BothSides, "REPORT"},
    {"MAS", "MACON", Box::ADOEvent1, Herd::EveryReport, nullptr},
    {"MAS", "HHAZ", Box::LactNo, Herd::EveryReport, nullptr},
    {"MAS", "HPMA", Box::ADOEvent1, Herd::EveryReport, nullptr},
    {"MAS", "HPSCC", Box::ADOEvent2, Herd::EveryReport, nullptr},
    {"MAS", "ISCC", Box::ADOEvent2, Herd::EveryReport, "REPORT"},
    {"MAS", "SCCAL", Box::ADOEvent2, Herd::EveryReport, "REPORT"},
    {"OTH", "HHA", Box::LactNo, Herd::EveryReport, nullptr},
};

// A setting that leaves the figures as they were, and why.
struct Still {
    const char* code;
    const char* setting;
    const char* why;
};
const Still kStill[] = {
    // Its mastitis case (UK330003) and its recordings (UK330002) are all of
    // cows in their second lactation: ">=2" keeps what ">=1" showed.
    {"MACON", ">=2", "nothing of the herd's on the other side"},
    // Its one recorded cow (UK330002) is in her second lactation, and the
    // yield views are the herd's monthly production table, which no
    // lactation limits.
    {"MMP", ">=2", "nothing of the herd's on the other side"},
};

// The reports whose filter panel above the views carries the lactation box
// again ("Lact No"): a range typed there and left runs the view shown again
// as the criteria tab's box does, and the criteria tab's box follows.
const char* const kFilterRoad[] = {"HHA", "HHAL", "HHAZ", "MBCS", "MACON", "HLMOB"};

// Figures worked out by hand: a line the view shows with the box at the
// setting.
struct HandFigure {
    const char* code;
    const char* setting;
    const char* view;
    const char* line;
};
const HandFigure kByHand[] = {
    // UK340001 sound on 01/10/25 and lame on 01/11/25: none of one cow lame,
    // then all; the three months' rolling rate (0 + 1) / 2.
    {"MOLA", "1", "LAMERATES", "01 Nov 25,50,100,100"},
    // UK340002 lame (2, then 3) at both sessions.
    {"MOLA", ">=2", "LAMERATES", "01 Oct 25,100,100,100"},
    {"MOLA", ">=2", "LAMERATES", "01 Nov 25,100,100,100"},
    // Both scored, one lame on 01/10/25.
    {"MOLA", ">=1", "LAMERATES", "01 Oct 25,50,50,50"},
    // The calving monitor's months (Dec-24 to May-26): UK340001's first
    // calving on 01/03/25 and her due date 283 days after her service of
    // 20/05/25, 27/02/26; UK340002's second calving on 10/04/25 and her due
    // date 04/03/26; the heifer UK340003 due 05/03/26 in no lactation.
    {"CALM", "1", "CALMDETAIL", "Cows Calved|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"},
    {"CALM", "1", "CALMDETAIL", "Heifers Calved|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0"},
    {"CALM", "1", "CALMDETAIL", "Cows Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0"},
    {"CALM", ">=2", "CALMDETAIL", "Cows Calved|0|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0"},
    {"CALM", ">=2", "CALMDETAIL", "Heifers Calved|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"},
    {"CALM", ">=2", "CALMDETAIL", "Cows Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0"},
    {"CALM", "ANY", "CALMDETAIL", "Cows Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|1|0|0"},
    {"CALM", "ANY", "CALMDETAIL", "M. Heifers Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0"},
};

// The codes of the nine groups whose criteria tab offers no lactation box
// to change, and why; the sweep checks each reason on the screen.
enum class Why { NoCriteriaTab, NotALactationReport };
struct NotSwept {
    const char* code;
    Why why;
};
const NotSwept kNotSwept[] = {
    // Opened without a criteria tab: their lactation is set in the chooser's
    // own parameters or they are summaries in the screen's viewer.
    {"FTAC", Why::NoCriteriaTab},  {"FTSUM", Why::NoCriteriaTab}, {"MHPS", Why::NoCriteriaTab},
    {"PRSUM", Why::NoCriteriaTab}, {"HDSUM", Why::NoCriteriaTab}, {"JFTD", Why::NoCriteriaTab},
    {"JCSR", Why::NoCriteriaTab},  {"JHSF", Why::NoCriteriaTab},  {"JHSG", Why::NoCriteriaTab},
    {"COST", Why::NoCriteriaTab},  {"SALE", Why::NoCriteriaTab},  {"MARG", Why::NoCriteriaTab},
    {"WEIG", Why::NoCriteriaTab},  {"PPR", Why::NoCriteriaTab},   {"CAF", Why::NoCriteriaTab},
    {"ANIR", Why::NoCriteriaTab},  {"FEED", Why::NoCriteriaTab},  {"MED", Why::NoCriteriaTab},
    {"NOAHH", Why::NoCriteriaTab}, {"DCPR", Why::NoCriteriaTab},  {"DMPR", Why::NoCriteriaTab},
    {"DYPR", Why::NoCriteriaTab},  {"DLLS", Why::NoCriteriaTab},  {"DLHS", Why::NoCriteriaTab},
    {"FIND", Why::NoCriteriaTab},  {"FTAT", Why::NoCriteriaTab},  {"SMVT", Why::NoCriteriaTab},
    {"SLAM", Why::NoCriteriaTab},  {"SLDN", Why::NoCriteriaTab},  {"SLDT", Why::NoCriteriaTab},
    {"SLSW", Why::NoCriteriaTab},  {"SFIN", Why::NoCriteriaTab},  {"SSAL", Why::NoCriteriaTab},
    {"SEHS", Why::NoCriteriaTab},  {"SSVP", Why::NoCriteriaTab},  {"SFGN", Why::NoCriteriaTab},
    {"SMED", Why::NoCriteriaTab},  {"STM", Why::NoCriteriaTab},
    // The vets' action list is no lactation report: its lactation row is
    // hidden and its report box filters by sex.
    {"FTVA", Why::NotALactationReport},
};

class frmReportTest_LactationSweep : public xavtest::EveryReportTest {
protected:
    static forms::ComboBox* boxOf(frmGenericAniReport& r, Box b)
    {
        return b == Box::LactNo ? r.cboLactNo : b == Box::ADOEvent1 ? r.cboADOEvent1 : r.cboADOEvent2;
    }
    // A lactation range typed over the box's text, as a user types it.
    static void typeInto(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        if (QWidget* f = xavtest::FocusIn(box->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(box, text);
        ASSERT_EQ(box->Text(), text);
    }
    // The figures of every view of the screen, by view.
    QMap<QString, QString> everyView(frmGenericAniReport& r)
    {
        QMap<QString, QString> out;
        for (int i = 1; i <= r.tabRptView->Count(); ++i) {
            const QString key = r.tabRptView->Item(i)->Key();
            if (key == QLatin1String("CRITERIA")) continue;
            openTab(r, key);
            out.insert(key, shownFigures(r));
        }
        return out;
    }
    // The box set on the criteria tab, then "Show Report": every view's
    // figures.
    QMap<QString, QString> runWith(frmGenericAniReport& r, forms::ComboBox* box, const QString& text)
    {
        openTab(r, QStringLiteral("CRITERIA"));
        typeInto(box, text);
        EXPECT_TRUE(xavtest::Click(r.cmdCommit));
        EXPECT_NE(selectedTab(r), QStringLiteral("CRITERIA")) << "the report ran";
        return everyView(r);
    }
    // The views whose figures differ, each with both texts.
    static std::string differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
    {
        QStringList out;
        for (const QString& key : a.keys())
            if (a.value(key) != b.value(key))
                out << QStringLiteral("[%1]\n%2\n--- against ---\n%3").arg(key, a.value(key), b.value(key));
        return out.join(u'\n').toStdString();
    }
    static QSet<QString> cowsIn(const QString& figures)
    {
        QSet<QString> cows;
        static const QRegularExpression tag(QStringLiteral("\\bUK3[34]\\d{4}\\b"));
        for (auto m = tag.globalMatch(figures); m.hasNext();) cows.insert(m.next().captured());
        return cows;
    }

    void sweep(Herd herd)
    {
        for (const Swept& s : kSwept) {
            if (s.herd != herd) continue;
            const QString code = QString::fromLatin1(s.code);
            SCOPED_TRACE(s.code);
            frmGenericAniReport* r = runFrom(QString::fromLatin1(s.group), code);
            ASSERT_NE(r, nullptr);
            errorsShown();
            openTab(*r, QStringLiteral("CRITERIA"));
            forms::ComboBox* box = boxOf(*r, s.box);
            ASSERT_TRUE(box->widget()->isVisible() && box->widget()->isEnabled()) << box->Name().toStdString();
            const QString opened = box->Text();
            ASSERT_TRUE(xavtest::Click(r->cmdCommit));
            const QMap<QString, QString> before = everyView(*r);
            QMap<QString, QMap<QString, QString>> at;
            for (const char* setting : {"1", ">=2"}) {
                SCOPED_TRACE(setting);
                const QMap<QString, QString> now = runWith(*r, box, QString::fromLatin1(setting));
                at.insert(QString::fromLatin1(setting), now);
                const Still* still = nullptr;
                for (const Still& k : kStill)
                    if (code == QLatin1String(k.code) && qstrcmp(k.setting, setting) == 0) still = &k;
                if (still)
                    EXPECT_TRUE(now == before) << still->why << "\n" << differences(now, before);
                else
                    EXPECT_TRUE(now != before) << "the herd has cows on both sides of " << setting;
                if (s.listView) {
                    const QString view = QString::fromLatin1(s.listView);
                    QSet<QString> expected;
                    for (const QString& cow : cowsIn(before.value(view)))
                        if (*setting == '1' ? kLactation.value(cow) == 1 : kLactation.value(cow) >= 2) expected.insert(cow);
                    EXPECT_EQ(cowsIn(now.value(view)), expected) << now.value(view).toStdString();
                }
            }
            EXPECT_TRUE(at.value(QStringLiteral("1")) != at.value(QStringLiteral(">=2")));
            const QMap<QString, QString> back = runWith(*r, box, opened);
            at.insert(opened, back);
            EXPECT_TRUE(back == before)
                << "the box put back to " << opened.toStdString() << "\n" << differences(back, before);
            if (std::find_if(std::begin(kFilterRoad), std::end(kFilterRoad),
                             [&](const char* c) { return code == QLatin1String(c); }) != std::end(kFilterRoad)) {
                SCOPED_TRACE("the filter panel's box");
                forms::Unload(*r);
                forms::Unload(*chooser);
                r = runFrom(QString::fromLatin1(s.group), code);
                ASSERT_NE(r, nullptr);
                box = boxOf(*r, s.box);
                ASSERT_NE(selectedTab(*r), QStringLiteral("CRITERIA"));
                ASSERT_TRUE(r->cboPMBCriteria2->widget()->isVisible());
                ASSERT_EQ(r->lblPMBCriteria[2]->Caption(), QStringLiteral("Lact No"));
                typeInto(r->cboPMBCriteria2, QStringLiteral("1"));
                xavtest::Press(r->cboPMBCriteria2->widget(), Qt::Key_Tab);
                EXPECT_EQ(box->Text(), QStringLiteral("1")) << "the criteria tab's box follows";
                // The view shown has run again on leaving the box.
                const QString view = selectedTab(*r);
                EXPECT_EQ(shownFigures(*r), at.value(QStringLiteral("1")).value(view)) << view.toStdString();
                const QMap<QString, QString> filtered = everyView(*r);
                EXPECT_TRUE(filtered == at.value(QStringLiteral("1")))
                    << differences(filtered, at.value(QStringLiteral("1")));
            }
            for (const HandFigure& h : kByHand)
                if (code == QLatin1String(h.code)) {
                    SCOPED_TRACE(h.setting);
                    ASSERT_TRUE(at.contains(QString::fromLatin1(h.setting)));
                    const QStringList lines = at.value(QString::fromLatin1(h.setting)).value(QString::fromLatin1(h.view)).split(u'\n');
                    EXPECT_TRUE(lines.contains(QString::fromLatin1(h.line)))
                        << h.line << " in " << lines.join(u'\n').toStdString();
                }
            const QStringList errors = errorsShown();
            EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
            EXPECT_EQ(ends, 0);
            forms::Unload(*r);
            forms::Unload(*chooser);
        }
    }
};

class frmReportTest_LactationSweepBothSides : public frmReportTest_LactationSweep {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kBothSidesHerd, QStringLiteral("LACT.VDF")));
    }
};

TEST_F(frmReportTest_LactationSweep, TheEveryReportHerdsFiguresFollowTheLactation)
{
    sweep(Herd::EveryReport);
}

TEST_F(frmReportTest_LactationSweepBothSides, FiguresFollowTheLactation)
{
    sweep(Herd::BothSides);
}

// Every code of the nine groups is swept or stands in the table of codes
// not swept, whose reason holds: no criteria tab, or a criteria tab that
// offers no lactation box.
TEST_F(frmReportTest_LactationSweep, EveryOtherCodeOffersNoLactationBox)
{
    QSet<QString> swept, notSwept;
    for (const Swept& s : kSwept) swept.insert(QString::fromLatin1(s.code));
    for (const NotSwept& n : kNotSwept) notSwept.insert(QString::fromLatin1(n.code));
    for (const char* group : xavtest::kEveryReportGroups)
        for (const QString& code : codesOf(QString::fromLatin1(group))) {
            SCOPED_TRACE(code.toStdString());
            if (swept.contains(code)) continue;
            const NotSwept* n = nullptr;
            for (const NotSwept& k : kNotSwept)
                if (code == QLatin1String(k.code)) n = &k;
            ASSERT_NE(n, nullptr) << "a code neither swept nor said why not";
            frmGenericAniReport* r = runFrom(QString::fromLatin1(group), code);
            ASSERT_NE(r, nullptr);
            const auto& tabs = *r->tabRptView;
            const bool criteria = tabs.widget()->isVisible() && tabs.Count() > 0 &&
                                  tabs.Item(1)->Key() == QLatin1String("CRITERIA");
            if (n->why == Why::NoCriteriaTab) {
                EXPECT_FALSE(criteria);
            } else {
                ASSERT_TRUE(criteria);
                openTab(*r, QStringLiteral("CRITERIA"));
                EXPECT_FALSE(r->cboLactNo->widget()->isVisible());
                for (int i = 1; i <= 3; ++i)
                    EXPECT_FALSE(r->lblcboADOEvent[i]->widget()->isVisible() &&
                                 r->lblcboADOEvent[i]->Caption().contains(QStringLiteral("Lact")));
                EXPECT_EQ(r->lblRSexLact->Caption(), QStringLiteral("Sex"));
            }
            forms::Unload(*r);
            forms::Unload(*chooser);
        }
}

} // namespace

} // namespace frmReportTest_LactationSweep_tests
