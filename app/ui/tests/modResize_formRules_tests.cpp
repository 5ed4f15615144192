// The shared library's layout rules of the program's forms, loaded through
// modResize and laid out by the program's Resizer on test forms that carry
// the controls the tables name.
#include "app/ui/modResize.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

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
