// The shared library's layout rules of the program's forms, loaded through
// modResize and laid out by the program's Resizer on test forms that carry
// the controls the tables name.
#include "app/ui/modResize.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class RulesForm : public forms::Form, public ResizableForm {
public:
    explicit RulesForm(const QString& name) : forms::Form(name) { Move(0, 0, 12000, 9000); }
    template <class T> T* at(const QString& name, double l, double t, double w, double h,
                             forms::Control* container = nullptr)
    {
        T* c = Add<T>(name, container);
        c->Move(l, t, w, h);
        return c;
    }
    // The rules loaded as the program loads them, the resizer awake.
    void loadRules()
    {
        fobjResizer = std::make_shared<Resizer>();
        fobjResizer->SetOwner(this);
        modResize::LoadFormLayoutRules(*this);
        fobjResizer->WakeUp(false);
    }
    void grow(double dW, double dH)
    {
        Move(Left(), Top(), Width() + dW, Height() + dH);
        fobjResizer->resizeControls();
    }
};

struct Box {
    double left, top, width, height;
};
Box BoxOf(const forms::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The widgets beside c, back to front.
QList<QWidget*> StackOf(const forms::Control& c)
{
    QList<QWidget*> stack;
    for (QObject* o : c.widget()->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            stack << w;
    return stack;
}

} // namespace

// The main screen of this program taller by 600 twips (and wider by 400): the
// reminders stretch, the farm overview keeps its gap below them, and the
// panels keep to their edges.
TEST(modResize, TheMainScreenKeepsTheFarmOverviewBelowTheReminders)
{
    xavtest::ProgramFolder home;
    xavora::g->g_ProgConFlag(2);
    RulesForm form(QStringLiteral("frmIntro"));
    auto* fraSummaries = form.at<forms::Frame>(QStringLiteral("fraSummaries"), 120, 120, 11400, 5200);
    auto* fraReminders = form.at<forms::Frame>(QStringLiteral("fraReminders"), 120, 240, 11100, 4800, fraSummaries);
    auto* msgSchedule = form.at<forms::PictureBox>(QStringLiteral("msgSchedule"), 120, 240, 7200, 4400, fraReminders);
    auto* fraClientInfo = form.at<forms::Frame>(QStringLiteral("fraClientInfo"), 7500, 240, 3400, 4400, fraReminders);
    auto* overview = form.at<forms::Frame>(QStringLiteral("FraFarmOverview"), 120, 5500, 11400, 2200);
    auto* graphHolder = form.at<forms::PictureBox>(QStringLiteral("picGraphholder"), 200, 240, 11000, 1800, overview);
    auto* fraUpdating = form.at<forms::Frame>(QStringLiteral("fraUpdating"), 120, 120, 11400, 7600);
    auto* aniPie = form.at<forms::PictureBox>(QStringLiteral("aniPie"), 5200, 3000, 1000, 1000, fraUpdating);
    auto* lblMainText = form.at<forms::Label>(QStringLiteral("lblMainText"), 3000, 4200, 5400, 400, fraUpdating);
    auto* fraData = form.at<forms::Frame>(QStringLiteral("fraData"), 9000, 7900, 2500, 400);
    auto* picture1 = form.at<forms::PictureBox>(QStringLiteral("Picture1"), 120, 7900, 4000, 400);
    auto* logo = form.at<forms::PictureBox>(QStringLiteral("picJointLogo"), 4300, 7900, 1200, 400);
    overview->Visible(false);
    overview->Enabled(false);
    form.loadRules();

    const double gapBefore = overview->Top() - (fraReminders->Top() + fraReminders->Height());
    form.grow(400, 600);

    EXPECT_EQ(overview->Top() - (fraReminders->Top() + fraReminders->Height()), gapBefore);
    EXPECT_EQ(overview->Top(), 5500 + 600);
    EXPECT_TRUE(overview->Visible());   // placed by a hook: shown and enabled
    EXPECT_TRUE(overview->Enabled());
    struct Expect {
        forms::Control* control;
        Box box;
    };
    const Expect expected[] = {
        {fraSummaries, {120, 120, 11800, 5800}},      // RX RY
        {fraReminders, {120, 240, 11500, 5400}},      // RX RY
        {msgSchedule, {120, 240, 7600, 5000}},        // RX RY
        {fraClientInfo, {7900, 240, 3400, 5000}},     // MX RY
        {overview, {120, 6100, 11800, 2200}},         // MY RX, then the hook
        {graphHolder, {400, 240, 11000, 1800}},       // CX
        {fraUpdating, {120, 120, 11800, 8200}},       // RX RY
        {aniPie, {5400, 3000, 1000, 1000}},           // CX
        {lblMainText, {3200, 4200, 5400, 400}},       // CX
        {fraData, {9400, 8500, 2500, 400}},           // MX MY
        {picture1, {120, 8500, 4000, 400}},           // MY
        {logo, {4300, 8500, 1200, 400}},              // MY
    };
    for (const Expect& e : expected) {
        const Box b = BoxOf(*e.control);
        EXPECT_EQ(b.left, e.box.left) << e.control->Name().toStdString();
        EXPECT_EQ(b.top, e.box.top) << e.control->Name().toStdString();
        EXPECT_EQ(b.width, e.box.width) << e.control->Name().toStdString();
        EXPECT_EQ(b.height, e.box.height) << e.control->Name().toStdString();
    }
}

// The animal record 900 twips wider: each genealogy box takes a third, and
// each column starts at the new right edge of the one before plus its old gap.
TEST(modResize, TheGenealogyColumnsShareAWidthChange)
{
    xavtest::ProgramFolder home;
    xavora::g->g_ProgConFlag(2);
    RulesForm form(QStringLiteral("frmAniRecord"));
    auto* overview = form.at<forms::PictureBox>(QStringLiteral("picPedOverview"), 100, 100, 11000, 4200);
    auto* animal = form.at<forms::PictureBox>(QStringLiteral("picAniPed"), 100, 1400, 3000, 1200, overview);
    auto* sire = form.at<forms::PictureBox>(QStringLiteral("picSirePed"), 3400, 300, 3000, 1200, overview);
    auto* dam = form.at<forms::PictureBox>(QStringLiteral("picDamPed"), 3400, 2600, 3000, 1200, overview);
    forms::PictureBox* grand[4];
    const char* grandNames[] = {"picGSSPed", "picGSDPed", "picGDSPed", "picGDDPed"};
    for (int i = 0; i < 4; ++i)
        grand[i] = form.at<forms::PictureBox>(QString::fromLatin1(grandNames[i]), 6700, 100 + 1000 * i, 3000, 800, overview);
    auto* linesA = form.at<forms::PictureBox>(QStringLiteral("piclinesa"), 3150, 600, 200, 2800, overview);
    auto* detail = form.at<forms::Frame>(QStringLiteral("fraAniDetail"), 2000, 4400, 6000, 2000);
    form.loadRules();
    auto* ghost = form.Find(QStringLiteral("fraAniDetail_Ghost"));
    ASSERT_NE(ghost, nullptr);

    form.grow(900, 0);

    EXPECT_EQ(animal->Width(), 3300);
    EXPECT_EQ(sire->Width(), 3300);
    EXPECT_EQ(sire->Left(), 100 + 3300 + 300);
    EXPECT_EQ(dam->Left(), 100 + 3300 + 300);
    for (forms::PictureBox* g : grand) {
        EXPECT_EQ(g->Width(), 3300) << g->Name().toStdString();
        EXPECT_EQ(g->Left(), dam->Left() + dam->Width() + 300) << g->Name().toStdString();
    }
    EXPECT_EQ(linesA->Left(), 100 + 3300 + 50);   // rows find their controls case ignored
    EXPECT_EQ(detail->Left(), 2000 + 450);          // centred
    EXPECT_EQ(ghost->Width(), 6000 + 900);          // its ghost stretches
}

// The VAT period's summary frame: borderless inside its ghost, which reaches
// down to the bottom of the tab strip although the rule spells it "tabVat".
TEST(modResize, TheVatSummaryLiesInsideItsGhostDownToTheTabStrip)
{
    xavtest::ProgramFolder home;
    xavora::g->g_ProgConFlag(2);
    RulesForm form(QStringLiteral("frmVatPeriod"));
    auto* tab = form.at<forms::TabStrip>(QStringLiteral("tabVAT"), 300, 300, 8000, 5000);
    auto* summary = form.at<forms::Frame>(QStringLiteral("fraSummary"), 8600, 600, 3000, 1500);
    form.loadRules();
    auto* ghost = form.Find(QStringLiteral("fraSummary_Ghost"));
    ASSERT_NE(ghost, nullptr);
    const Box g = BoxOf(*ghost);
    EXPECT_EQ(g.left, 8600);
    EXPECT_EQ(g.top, 600);
    EXPECT_EQ(g.width, 3000);
    EXPECT_EQ(g.height, 5300 - 600);
    const Box f = BoxOf(*summary);
    EXPECT_EQ(f.left, 8730);
    EXPECT_EQ(f.top, 730);
    EXPECT_EQ(f.width, 2830);
    EXPECT_EQ(f.height, 1330);
    EXPECT_EQ(summary->BorderStyle(), 0);
    const QList<QWidget*> stack = StackOf(*summary);
    EXPECT_EQ(stack.last(), summary->widget());
    EXPECT_EQ(stack[stack.size() - 2], ghost->widget());

    // Grown by 400 and 600: the tab strip and the ghost stretch, the frame stays centred.
    form.grow(400, 600);
    EXPECT_EQ(tab->Width(), 8400);
    EXPECT_EQ(tab->Height(), 5600);
    EXPECT_EQ(ghost->Width(), 3400);
    EXPECT_EQ(ghost->Height(), 5300);
    EXPECT_EQ(summary->Left(), 8930);
    EXPECT_EQ(summary->Top(), 1030);
    EXPECT_EQ(summary->Width(), 2830);
}

// The movement reports: in Northern Ireland three report frames share the
// growth in height and stay stacked; elsewhere two do, and the deaths frame
// and its check box stay as they were made (hidden stays hidden).
TEST(modResize, TheMovementReportFramesStayStackedByHomeCountry)
{
    for (const char* country : {"I", "E", "i"}) {
        SCOPED_TRACE(country);
        xavtest::ProgramFolder home;
        xavora::g->g_ProgConFlag(2);
        xavora::g->g_strHomeCountry = QString::fromLatin1(country);
        RulesForm form(QStringLiteral("frmMovePassEmail"));
        auto* passports = form.at<forms::Frame>(QStringLiteral("fraPassports"), 120, 600, 9000, 1800);
        auto* chkMovements = form.at<forms::CheckBox>(QStringLiteral("chkMovements"), 120, 2500, 2000, 300);
        auto* movements = form.at<forms::Frame>(QStringLiteral("fraMovements"), 120, 2900, 9000, 1800);
        auto* chkDeaths = form.at<forms::CheckBox>(QStringLiteral("chkDeaths"), 120, 4800, 2000, 300);
        auto* deaths = form.at<forms::Frame>(QStringLiteral("fraDeaths"), 120, 5200, 9000, 1800);
        chkDeaths->Visible(false);
        deaths->Visible(false);
        form.loadRules();

        form.grow(300, 600);

        const bool ni = QString::fromLatin1(country) == u"I";
        const double share = ni ? 200 : 300;
        EXPECT_EQ(passports->Top(), 600);
        EXPECT_EQ(passports->Height(), 1800 + share);
        EXPECT_EQ(passports->Width(), 9300);
        EXPECT_EQ(chkMovements->Top(), 2500 + share);
        EXPECT_EQ(movements->Top(), 2900 + share);
        EXPECT_EQ(movements->Height(), 1800 + share);
        if (ni) {
            EXPECT_EQ(chkDeaths->Top(), 4800 + 2 * share);
            EXPECT_EQ(deaths->Top(), 5200 + 2 * share);
            EXPECT_EQ(deaths->Height(), 1800 + share);
            EXPECT_TRUE(deaths->Visible());   // placed by a hook: shown
            EXPECT_EQ(deaths->Top() + deaths->Height(), 7000 + 600);   // the whole growth taken
        } else {
            EXPECT_EQ(chkDeaths->Top(), 4800);
            EXPECT_EQ(deaths->Top(), 5200);
            EXPECT_EQ(deaths->Height(), 1800);
            EXPECT_FALSE(deaths->Visible());
            EXPECT_FALSE(chkDeaths->Visible());
        }
    }
}

// The employee pay form's grids take half of each change of height, to the
// nearest twip with a half to the even one.
TEST(modResize, AHalfShareRoundsToTheEvenTwip)
{
    const struct {
        double grow, height;
    } cases[] = {{15, 1008}, {45, 1022}, {-15, 992}, {300, 1150}};
    for (const auto& c : cases) {
        xavtest::ProgramFolder home;
        xavora::g->g_ProgConFlag(2);
        RulesForm form(QStringLiteral("frmPREmpPay"));
        auto* hours = form.at<forms::PictureBox>(QStringLiteral("msgHours"), 120, 600, 5000, 1000);
        form.loadRules();
        form.grow(0, c.grow);
        EXPECT_EQ(hours->Height(), c.height) << c.grow;
    }
}

// The job summary's ghost on top: the frame directly in front of its ghost,
// both in front of the other controls, the frame centred while its ghost widens.
TEST(modResize, AnOnTopGhostAndItsFrameComeToTheFront)
{
    xavtest::ProgramFolder home;
    xavora::g->g_ProgConFlag(2);
    RulesForm form(QStringLiteral("frmCDJobs_viewA"));
    auto* summary = form.at<forms::Frame>(QStringLiteral("fraJobSummary"), 2000, 6000, 4000, 1500);
    auto* job = form.at<forms::Frame>(QStringLiteral("fraJob"), 100, 100, 11000, 7000);
    auto* contacts = form.at<forms::Frame>(QStringLiteral("fraContactNumbers"), 8000, 200, 2000, 1000);
    form.loadRules();
    auto* ghost = form.Find(QStringLiteral("fraJobSummary_Ghost"));
    ASSERT_NE(ghost, nullptr);
    const QList<QWidget*> stack = StackOf(*summary);
    ASSERT_GE(stack.size(), 3);
    EXPECT_EQ(stack.last(), summary->widget());
    EXPECT_EQ(stack[stack.size() - 2], ghost->widget());
    EXPECT_LT(stack.indexOf(job->widget()), stack.indexOf(ghost->widget()));

    form.grow(600, 300);
    EXPECT_EQ(summary->Left(), 2300);
    EXPECT_EQ(summary->Top(), 6300);
    EXPECT_EQ(summary->Width(), 4000);
    EXPECT_EQ(ghost->Left(), 2000);
    EXPECT_EQ(ghost->Top(), 6300);
    EXPECT_EQ(ghost->Width(), 4600);
    EXPECT_EQ(contacts->Left(), 8600);
    EXPECT_EQ(job->Width(), 11600);
    EXPECT_EQ(job->Height(), 7300);
}

// The customer record's panels: "ontop" in the place of the control to reach
// down to names no control, so each ghost keeps its frame's rectangle on the
// form, and the frame lies borderless inside, 130 in from the left and top
// and 40 from the right and bottom.
TEST(modResize, TheCustomerPanelsLieBorderlessInsideTheirGhosts)
{
    xavtest::ProgramFolder home;
    xavora::g->g_ProgConFlag(2);
    RulesForm form(QStringLiteral("frmQNBCustDetail"));
    auto* other = form.at<forms::Frame>(QStringLiteral("fraOther"), 100, 100, 11000, 8000);
    auto* modules = form.at<forms::Frame>(QStringLiteral("fraModules"), 200, 300, 5000, 2000);
    form.loadRules();
    auto* ghost = form.Find(QStringLiteral("fraModules_Ghost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Container(), modules->Container());
    const Box g = BoxOf(*ghost);
    EXPECT_EQ(g.left, 200);
    EXPECT_EQ(g.top, 300);
    EXPECT_EQ(g.width, 5000);
    EXPECT_EQ(g.height, 2000);
    const Box f = BoxOf(*modules);
    EXPECT_EQ(f.left, 330);
    EXPECT_EQ(f.top, 430);
    EXPECT_EQ(f.left + f.width, 5200 - 40);
    EXPECT_EQ(f.top + f.height, 2300 - 40);
    EXPECT_EQ(modules->BorderStyle(), 0);
    // Method 2 brings the ghost and then the frame in front of the others.
    const QList<QWidget*> stack = StackOf(*modules);
    EXPECT_EQ(stack.last(), modules->widget());
    EXPECT_EQ(stack[stack.size() - 2], ghost->widget());
    EXPECT_LT(stack.indexOf(other->widget()), stack.indexOf(ghost->widget()));
}
