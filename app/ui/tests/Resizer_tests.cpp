// The layout engine of resizable forms, on a test form offscreen.
#include "app/ui/Resizer.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Joins Form with ResizableForm, the base that carries fobjResizer. A test form starts at 9000 by
// 6000 twips, so the changes passed to grow are counted from that size.
class TestForm : public forms::Form, public ResizableForm {
public:
    explicit TestForm(const QString& name = QStringLiteral("frmTest")) : forms::Form(name)
    {
        Move(0, 0, 9000, 6000);
    }
    template <class T> T* at(const QString& name, double l, double t, double w, double h,
                             forms::Control* container = nullptr, int index = -1)
    {
        T* c = Add<T>(name, container, index);
        c->Move(l, t, w, h);
        return c;
    }
    // A resizer made, recorded and awake.
    Resizer& awake()
    {
        // The order matters: the resizer needs its owner before InitResize can record the
        // controls, and it lays nothing out until WakeUp. Controls therefore have to be added
        // before this is called.
        fobjResizer = std::make_shared<Resizer>();
        fobjResizer->SetOwner(this);
        fobjResizer->InitResize();
        fobjResizer->WakeUp(false);
        return *fobjResizer;
    }
    void grow(double dW, double dH)
    {
        // The borders stay the same, so the inner area changes by the same dW and dH. The layout
        // is then asked for directly, and the test need not wait for a resize event.
        Move(Left(), Top(), Width() + dW, Height() + dH);
        fobjResizer->resizeControls();
    }
};

struct ShareCase {
    double dW;
    int share;
    double expected;
};

} // namespace

// A control 1000 twips wide with RX grows to 1301 when dW is 301; with RX/2 it
// becomes 1150: taken to the nearest whole twip, a half to the even one.
TEST(Resizer, WidthAndHeightShareTheChangeRoundingHalfToEven)
{
    // Examples of the half: 15 shared by 2 is 7.5, and 1007.5 goes up to the even 1008; 45 shared
    // by 2 is 22.5, and 1022.5 goes down to 1022. The negative case gives 998.5 and ends at 998.
    const ShareCase cases[] = {
        {301, 1, 1301}, {301, 2, 1150}, {15, 2, 1008}, {45, 2, 1022}, {3, 2, 1002},
        {1, 2, 1000},   {-301, 1, 699}, {300, 3, 1100}, {-3, 2, 998},
    };
    for (const ShareCase& c : cases) {
        TestForm form;
        auto* pic = form.at<forms::PictureBox>(QStringLiteral("picGraph"), 100, 100, 1000, 1000);
        Resizer& r = form.awake();
        // The switches run in this order: move right, move down, widen, heighten, move right by
        // half, move down by half. The two numbers after them divide the change in width and in
        // height.
        r.setControlProperties(QStringLiteral("picGraph"), false, false, true, true, false, false,
                               static_cast<std::int16_t>(c.share), static_cast<std::int16_t>(c.share));
        form.grow(c.dW, c.dW);
        EXPECT_EQ(pic->Width(), c.expected) << "dW " << c.dW << " share " << c.share;
        EXPECT_EQ(pic->Height(), c.expected) << "dH " << c.dW << " share " << c.share;
        EXPECT_EQ(pic->Left(), 100);
    }
}

// A full move and a half move on the same axis add up: across, 1000 + 300 + 150 is 1450; down,
// 1000 + 200 + 100 is 1300. The size must stay as it was in each case.
TEST(Resizer, SwitchesMoveInOrderAndCombine)
{
    struct Case {
        bool mx, my, cx, cy;
        double left, top;
    };
    // dW 300, dH 200 from 1000, 1000.
    const Case cases[] = {
        {true, false, false, false, 1300, 1000},  {false, true, false, false, 1000, 1200},
        {false, false, true, false, 1150, 1000},  {false, false, false, true, 1000, 1100},
        {true, false, true, false, 1450, 1000},   {true, true, true, true, 1450, 1300},
        {false, false, false, false, 1000, 1000},
    };
    for (const Case& c : cases) {
        TestForm form;
        auto* cmd = form.at<forms::CommandButton>(QStringLiteral("cmdOK"), 1000, 1000, 1200, 375);
        Resizer& r = form.awake();
        r.setControlProperties(QStringLiteral("cmdOK"), c.mx, c.my, false, false, c.cx, c.cy);
        form.grow(300, 200);
        EXPECT_EQ(cmd->Left(), c.left);
        EXPECT_EQ(cmd->Top(), c.top);
        EXPECT_EQ(cmd->Width(), 1200);
        EXPECT_EQ(cmd->Height(), 375);
    }
}

TEST(Resizer, NothingMovesAsleepOrMinimisedAndTheChangeCountsFromTheLastLayout)
{
    TestForm form;
    auto* cmd = form.at<forms::CommandButton>(QStringLiteral("cmdOK"), 1000, 1000, 1200, 375);
    form.fobjResizer = std::make_shared<Resizer>();
    Resizer& r = *form.fobjResizer;
    r.SetOwner(&form);
    r.InitResize();
    // Rows may be given while the resizer is asleep; they take effect at the first layout after it
    // wakes.
    r.setControlProperties(QStringLiteral("cmdOK"), true, false, false, false, false, false);
    form.grow(100, 0);  // not awake yet
    EXPECT_EQ(cmd->Left(), 1000);
    // The 100 twips of growth made before waking are laid out in one go, from 1000 to 1100.
    r.WakeUp(false);  // catches up from InitResize
    EXPECT_EQ(cmd->Left(), 1100);
    r.Sleep();
    form.grow(50, 0);
    EXPECT_EQ(cmd->Left(), 1100);
    // Plain Sleep keeps the old reference size, so waking adds the 50 that was missed and reaches
    // 1150.
    r.WakeUp(false);
    EXPECT_EQ(cmd->Left(), 1150);
    // With reset, what changed while asleep is not laid out.
    r.Sleep(true);
    form.grow(70, 0);
    r.WakeUp(false);
    EXPECT_EQ(cmd->Left(), 1150);
    form.grow(10, 0);
    // Only the last 10 counts. Had the 70 gained in sleep been kept, the control would stand at
    // 1230.
    EXPECT_EQ(cmd->Left(), 1160);
    // After Kill a further resize must leave the control where it is, without an error.
    r.Kill();
    form.grow(10, 0);
    EXPECT_EQ(cmd->Left(), 1160);
}

TEST(Resizer, RowsFindControlsByNameCaseIgnoredWithOrWithoutIndex)
{
    TestForm form;
    auto* graph = form.at<forms::PictureBox>(QStringLiteral("picGraphholder"), 0, 0, 1000, 1000);
    forms::Label* misc[3];
    // The three labels get the indexes 0, 1 and 13, so that a row for index 13 cannot be mistaken
    // for the third place in the array.
    for (int i = 0; i < 3; ++i)
        misc[i] = form.at<forms::Label>(QStringLiteral("lblMisc"), 0, 2000 + i * 300, 500, 250, nullptr,
                                        i == 2 ? 13 : i);
    Resizer& r = form.awake();
    r.setControlProperties(QStringLiteral("picGraphHolder"), false, false, true, false, false, false);
    // A row without an index applies to the whole control array; the next row then picks out one
    // member by the number after the slash.
    r.setControlProperties(QStringLiteral("lblMisc"), true, false, false, false, false, false);
    r.setControlProperties(QStringLiteral("lblMisc/13"), false, true, false, false, false, false);
    r.setControlProperties(QStringLiteral("lblMisc/1/2"), false, false, true, false, false, false);
    // A row for a control the form does not have is passed over, so one set of rows can name
    // controls that are absent.
    r.setControlProperties(QStringLiteral("lblNothing"), true, true, true, true, true, true);
    form.grow(200, 100);
    EXPECT_EQ(graph->Width(), 1200);
    EXPECT_EQ(misc[0]->Left(), 200);
    EXPECT_EQ(misc[1]->Left(), 200);
    EXPECT_EQ(misc[1]->Width(), 500);  // more than one slash: no row
    // A second row for a control replaces the first's switches.
    EXPECT_EQ(misc[2]->Left(), 0);
    EXPECT_EQ(misc[2]->Top(), 2600 + 100);
}

TEST(Resizer, HooksFollowInPriorityOrder)
{
    // Three controls with RX/3 hooked one after another share 300 twips as
    // 100 each and stay side by side.
    {
        TestForm form;
        auto* a = form.at<forms::PictureBox>(QStringLiteral("picA"), 100, 100, 1000, 500);
        auto* b = form.at<forms::PictureBox>(QStringLiteral("picB"), 1150, 100, 1000, 500);
        auto* c = form.at<forms::PictureBox>(QStringLiteral("picC"), 2200, 100, 1000, 500);
        Resizer& r = form.awake();
        r.setControlProperties(QStringLiteral("picA"), false, false, true, false, false, false, 3);
        // The row for picC is given before the one for picB on purpose: the last argument, the
        // priority, decides which hook is worked first, not the order of the rows.
        r.setControlProperties(QStringLiteral("picC"), false, false, true, false, false, false, 3, 1,
                               QStringLiteral("picB"), {}, 2);
        r.setControlProperties(QStringLiteral("picB"), false, false, true, false, false, false, 3, 1,
                               QStringLiteral("picA"), {}, 1);
        form.grow(300, 0);
        EXPECT_EQ(a->Width(), 1100);
        // A hook keeps the gap to the right edge of its base. picA now ends at 1200 and the gap is
        // 50, so picB starts at 1250; picB ends at 2350, which puts picC at 2400.
        EXPECT_EQ(b->Left(), 1250);
        EXPECT_EQ(b->Width(), 1100);
        EXPECT_EQ(c->Left(), 2400);
        EXPECT_EQ(c->Width(), 1100);
    }
    // A control hooked with P:4 onto a control hooked with P:1 follows its new
    // position; with the numbers swapped it follows the old one.
    struct Case {
        int first, second;
        double expectedLeft;
    };
    // With 1 and 4, lblMid is placed first at 1500 and ends at 1900, and the gap of 100 puts
    // lblLast at 2000. With 4 and 1, lblLast is placed while lblMid is still at 1200 and so stays
    // at 1700.
    for (const Case& k : {Case{1, 4, 1700 + 300}, Case{4, 1, 1700}}) {
        TestForm form;
        form.at<forms::PictureBox>(QStringLiteral("picBase"), 100, 100, 1000, 500);
        auto* mid = form.at<forms::Label>(QStringLiteral("lblMid"), 1200, 100, 400, 250);
        auto* last = form.at<forms::Label>(QStringLiteral("lblLast"), 1700, 100, 400, 250);
        Resizer& r = form.awake();
        r.setControlProperties(QStringLiteral("picBase"), false, false, true, false, false, false);
        r.setControlProperties(QStringLiteral("lblMid"), false, false, false, false, false, false, 1, 1,
                               QStringLiteral("picBase"), {}, static_cast<std::int16_t>(k.first));
        r.setControlProperties(QStringLiteral("lblLast"), false, false, false, false, false, false, 1,
                               1, QStringLiteral("lblMid"), {}, static_cast<std::int16_t>(k.second));
        form.grow(300, 0);
        EXPECT_EQ(mid->Left(), 1500);
        EXPECT_EQ(last->Left(), k.expectedLeft) << "priorities " << k.first << ", " << k.second;
    }
}

TEST(Resizer, HookNamesCountCaseAndRowsAddHooks)
{
    TestForm form;
    form.at<forms::PictureBox>(QStringLiteral("picBase"), 0, 0, 1000, 1000);
    auto* lbl = form.at<forms::Label>(QStringLiteral("lblBelow"), 0, 1100, 400, 250);
    // Hidden and disabled beforehand, so that the checks at the end show the layout itself turned
    // both back on.
    lbl->Visible(false);
    lbl->Enabled(false);
    auto* other = form.at<forms::Label>(QStringLiteral("lblOther"), 0, 1600, 400, 250);
    Resizer& r = form.awake();
    // Only picBase changes size here. Its bottom goes from 1000 to 1400, and the gap of 100
    // carries lblBelow from 1100 to 1500.
    r.setControlProperties(QStringLiteral("picBase"), false, false, false, true, false, false);
    // Another case of the hook's name finds nothing: no hook.
    r.setControlProperties(QStringLiteral("lblOther"), false, false, false, false, false, false, 1, 1,
                           {}, QStringLiteral("picbase"));
    // Two rows with the same hook leave two entries; both place it the same.
    r.setControlProperties(QStringLiteral("lblBelow"), false, false, false, false, false, false, 1, 1,
                           {}, QStringLiteral("picBase"));
    r.setControlProperties(QStringLiteral("lblBelow"), false, false, false, false, false, false, 1, 1,
                           {}, QStringLiteral("picBase"));
    form.grow(0, 400);
    EXPECT_EQ(lbl->Top(), 1500);
    EXPECT_TRUE(lbl->Visible());  // a hooked control is shown and enabled
    EXPECT_TRUE(lbl->Enabled());
    // The failed hook raises no error; the label simply keeps its place. Names of rows ignore
    // case, names of hooks do not.
    EXPECT_EQ(other->Top(), 1600);
}

TEST(Resizer, GhostFramesAreMadeOnlyForFramesAndTakeTheirGeometry)
{
    TestForm form;
    auto* frame = form.at<forms::Frame>(QStringLiteral("Frame1"), 300, 400, 3000, 2000);
    form.at<forms::PictureBox>(QStringLiteral("picAniPed"), 0, 0, 500, 500);
    form.at<forms::Frame>(QStringLiteral("fraBlocked"), 0, 0, 500, 500);
    form.at<forms::Label>(QStringLiteral("lblFoot"), 300, 3000, 500, 400);
    auto* holder = form.at<forms::PictureBox>(QStringLiteral("picHolder"), 0, 5000, 4000, 500);
    form.at<forms::Frame>(QStringLiteral("fraInside"), 10, 10, 800, 300);
    form.fobjResizer = std::make_shared<Resizer>();
    Resizer& r = *form.fobjResizer;
    r.SetOwner(&form);
    // The block must be set before createGhost is called for that frame, as the ghost is made at
    // once.
    r.BlockGhost(QStringLiteral("fraBlocked"));

    // The third argument names a control whose bottom edge sets the ghost's height: lblFoot ends
    // at 3400, and less the top of 400 that is 3000 where the frame itself has 2000.
    r.createGhost(QStringLiteral("Frame1"), 2, QStringLiteral("lblFoot"));
    // This call and the next three must do nothing and raise no error: not a frame, blocked,
    // missing, and a name in another case.
    r.createGhost(QStringLiteral("picAniPed"));
    r.createGhost(QStringLiteral("fraBlocked"));
    r.createGhost(QStringLiteral("fraMissing"));
    r.createGhost(QStringLiteral("frame1"));  // the name must match exactly
    // The fourth argument names the container the ghost is put in, although the frame itself sits
    // directly on the form.
    r.createGhost(QStringLiteral("fraInside"), 1, {}, QStringLiteral("picHolder"));

    auto* ghost = form.Find<forms::Frame>(QStringLiteral("Frame1_Ghost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Left(), 300);
    EXPECT_EQ(ghost->Top(), 400);
    EXPECT_EQ(ghost->Width(), 3000);
    EXPECT_EQ(ghost->Height(), 3400 - 400);  // down to the bottom of lblFoot
    EXPECT_TRUE(ghost->Visible());
    // Method 2: the frame sits 130 inside its ghost without a border.
    EXPECT_EQ(frame->Left(), 430);
    EXPECT_EQ(frame->Top(), 530);
    // The frame loses 170 each way: 3000 becomes 2830 and 2000 becomes 1830. Its height comes from
    // its own old height, not from the ghost that was stretched to 3000.
    EXPECT_EQ(frame->Width(), 2830);
    EXPECT_EQ(frame->Height(), 1830);
    EXPECT_EQ(frame->BorderStyle(), 0);

    EXPECT_EQ(form.Find(QStringLiteral("picAniPed_Ghost")), nullptr);
    EXPECT_EQ(form.Find(QStringLiteral("fraBlocked_Ghost")), nullptr);
    auto* inside = form.Find(QStringLiteral("fraInside_Ghost"));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->Container(), holder);
    // Two ghosts are counted, for Frame1 and fraInside; the refused calls leave no entry behind.
    EXPECT_EQ(r.GhostFrames().size(), 2);
    EXPECT_EQ(r.GhostFrames().value(QStringLiteral("Frame1")), QStringLiteral("Frame1_Ghost"));

    // Asked again, the old ghost goes and a new one takes the frame's place now.
    r.createGhost(QStringLiteral("Frame1"));
    ghost = form.Find<forms::Frame>(QStringLiteral("Frame1_Ghost"));
    ASSERT_NE(ghost, nullptr);
    // The new ghost starts at 430, where method 2 had moved the frame, and no longer at the design
    // position of 300.
    EXPECT_EQ(ghost->Left(), 430);

    // Ghosts made before InitResize are recorded; a ghost stretches to nothing
    // rather than below it, while other controls keep a size above 0.
    r.InitResize();
    r.WakeUp(false);
    r.setControlProperties(QStringLiteral("Frame1_Ghost"), false, false, true, false, false, false);
    r.setControlProperties(QStringLiteral("Frame1"), false, false, true, false, false, false);
    // Shrinking by 5000 is more than either width. The ghost is cut off at 0, while the frame
    // would go below 0 and therefore keeps its 2830.
    form.grow(-5000, 0);
    EXPECT_EQ(ghost->Width(), 0);
    EXPECT_EQ(frame->Width(), 2830);
}

TEST(Resizer, AGhostOfADesignTimeControlIsNotReplaced)
{
    TestForm form;
    form.at<forms::Frame>(QStringLiteral("fraA"), 0, 0, 1000, 1000);
    // A control of the form already bears the name the ghost would get. createGhost replaces only
    // ghosts it made itself, so the control must stay untouched and no ghost be recorded.
    auto* designGhost = form.at<forms::Frame>(QStringLiteral("fraA_Ghost"), 5, 5, 10, 10);
    Resizer& r = form.awake();
    r.createGhost(QStringLiteral("fraA"));
    EXPECT_EQ(form.Find(QStringLiteral("fraA_Ghost")), designGhost);
    EXPECT_EQ(designGhost->Width(), 10);
    EXPECT_TRUE(r.GhostFrames().isEmpty());
}

TEST(Resizer, AHookedFrameWithAGhostPlacesTheGhost)
{
    TestForm form;
    form.at<forms::PictureBox>(QStringLiteral("picTop"), 0, 0, 4000, 1000);
    auto* frame = form.at<forms::Frame>(QStringLiteral("fraDetail"), 100, 1200, 3000, 1000);
    form.fobjResizer = std::make_shared<Resizer>();
    Resizer& r = *form.fobjResizer;
    r.SetOwner(&form);
    // Method 2 moves the frame 130 inwards, from 1200 to 1330. This comes before InitResize, so
    // the moved place is the one recorded.
    r.createGhost(QStringLiteral("fraDetail"), 2);
    r.InitResize();
    r.WakeUp(false);
    auto* ghost = form.Find(QStringLiteral("fraDetail_Ghost"));
    r.setControlProperties(QStringLiteral("picTop"), false, false, false, true, false, false);
    // The row names the frame, yet the layout must place the ghost, with the frame following
    // inside it.
    r.setControlProperties(QStringLiteral("fraDetail"), false, false, false, false, false, false, 1, 1,
                           {}, QStringLiteral("picTop"));
    // The gap was measured from the frame (1330 - 1000).
    form.grow(0, 500);
    EXPECT_EQ(ghost->Top(), 1500 + 330);
    // The bottom of picTop is now 1500, so the ghost goes to 1830 and the frame, kept 130 inside
    // it, to 1960.
    EXPECT_EQ(frame->Top(), 1500 + 330 + 130);
}

TEST(Resizer, LinesMoveByTheirEndPoints)
{
    TestForm form;
    // Added without at(), because a line is set by its end points and not by a rectangle.
    auto* line = form.Add<forms::Line>(QStringLiteral("linSep"));
    line->X1(100);
    line->X2(1100);
    line->Y1(500);
    line->Y2(500);
    auto* shape = form.at<forms::Shape>(QStringLiteral("shpBox"), 100, 100, 1000, 300);
    Resizer& r = form.awake();
    // Moving down shifts both Y values by 100; widening changes X2 alone, by half of 301, so the
    // line stays level and its left end stays put.
    r.setControlProperties(QStringLiteral("linSep"), false, true, true, false, false, false, 2);
    r.setControlProperties(QStringLiteral("shpBox"), false, false, true, false, false, false);
    form.grow(301, 100);
    EXPECT_EQ(line->X1(), 100);
    EXPECT_EQ(line->X2(), 1250);  // 1250.5 to the even
    EXPECT_EQ(line->Y1(), 600);
    EXPECT_EQ(line->Y2(), 600);
    EXPECT_EQ(shape->Width(), 1301);  // a shape is laid out by its rectangle
}

TEST(Resizer, AControlOutOfSightToTheLeftStaysThere)
{
    TestForm form;
    // Far outside the left edge, as controls are when a form parks them out of sight.
    auto* hidden = form.at<forms::PictureBox>(QStringLiteral("picAway"), -20000, 0, 1000, 500);
    Resizer& r = form.awake();
    r.setControlProperties(QStringLiteral("picAway"), false, false, true, false, false, false);
    form.grow(300, 0);
    // The control is widened by 300, so its left edge moves back by the same 300; otherwise
    // repeated growth would bring its right edge nearer to the visible area.
    EXPECT_EQ(hidden->Left(), -20300);
    EXPECT_LT(hidden->Left() + hidden->Width(), 0);
}

TEST(Resizer, ShiftRulesPlaceControlsEachLayout)
{
    TestForm form;
    auto* view = form.at<forms::Frame>(QStringLiteral("fraView"), 100, 90, 5000, 4000);
    auto* holder = form.at<forms::Frame>(QStringLiteral("fraHolder"), 0, 300, 4000, 3000, view);
    auto* grid = form.at<forms::PictureBox>(QStringLiteral("picGrid"), 0, 0, 100, 100, holder);
    auto* centred = form.at<forms::Label>(QStringLiteral("lblCentre"), 0, 0, 1000, 200);
    auto* gone = form.at<forms::Label>(QStringLiteral("lblGone"), 0, 0, 1000, 200);
    Resizer& r = form.awake();
    r.setControlProperties(QStringLiteral("fraView"), false, false, true, true, false, false);
    r.setControlProperties(QStringLiteral("fraHolder"), false, false, true, true, false, false);

    ShiftRule fill;  // the grid fills its holder, 120 inside, 210 from the top
    fill.control = grid;
    fill.pseudoContainer = holder;
    fill.resize = true;
    // The rule adds the holder's own position, but the grid lies inside the holder, so that
    // position is taken out again. With the holder at top 300 the offset is -90, and 300 - 90
    // gives the wanted 210.
    fill.offsetTop = 210 - holder->Top();
    fill.offsetLeft = 120 - holder->Left();
    fill.offsetRight = 120 + holder->Left();
    // At the bottom the holder's top is added instead: the offset is 420, and 300 + 3000 - 420
    // puts the grid's lower edge at 2880, 120 above the holder's inner end.
    fill.offsetBottom = 120 + holder->Top();
    // The resizer is awake, so the rule places the control at once and is kept for later layouts.
    r.ShiftControl(fill);
    EXPECT_EQ(grid->Left(), 120);
    EXPECT_EQ(grid->Top(), 210);
    EXPECT_EQ(grid->Width(), 4000 - 240);
    EXPECT_EQ(grid->Height(), 3000 - 330);

    ShiftRule centre;
    centre.control = centred;
    // The flag alone, with no offset set and no container, centres the control across the inner
    // width of the form.
    centre.shiftX = true;
    r.ShiftControl(centre);
    EXPECT_EQ(centred->Left(), (form.ScaleWidth() - 1000) / 2);

    ShiftRule hide;
    hide.control = gone;
    hide.hide = true;
    r.ShiftControl(hide);
    EXPECT_FALSE(gone->Visible());
    // Hiding does two things: the control becomes invisible and is also moved out past the left
    // edge.
    EXPECT_LT(gone->Left() + gone->Width(), 0);

    form.grow(400, 200);
    // The grid fills the holder's new width of 4400, not the old 4000, so shift rules have to run
    // after the rows that stretch the holder.
    EXPECT_EQ(grid->Width(), 4400 - 240);
    EXPECT_EQ(grid->Height(), 3200 - 330);
    EXPECT_EQ(centred->Left(), (form.ScaleWidth() - 1000) / 2);
    EXPECT_FALSE(gone->Visible());

    // Without the resize flag the right offset moves the control instead.
    ShiftRule right;
    right.control = centred;
    right.offsetRight = 100;
    r.ShiftControl(right);
    // The right edge ends 100 inside the form's inner edge, and the width of 1000 is taken off to
    // find the left.
    EXPECT_EQ(centred->Left(), form.ScaleWidth() - 100 - 1000);
    EXPECT_EQ(centred->Width(), 1000);
}

// A shift rule shows and enables its control when given; a later resize only
// places it again: two grids placed over each other, of which the form shows
// one, stay so.  A hooked control is still shown by each layout.
TEST(Resizer, AResizeShowsNoControlTheFormHid)
{
    TestForm form;
    auto* holder = form.at<forms::Frame>(QStringLiteral("fraHolder"), 100, 300, 5000, 3000);
    auto* shown = form.at<forms::PictureBox>(QStringLiteral("picShown"), 0, 0, 100, 100, holder);
    auto* unused = form.at<forms::PictureBox>(QStringLiteral("picUnused"), 0, 0, 100, 100, holder);
    auto* hooked = form.at<forms::PictureBox>(QStringLiteral("picHooked"), 5300, 300, 500, 500);
    Resizer& r = form.awake();
    r.setControlProperties(QStringLiteral("fraHolder"), false, false, true, true, false, false);
    r.setControlProperties(QStringLiteral("picHooked"), false, false, false, false, false, false, 1, 1,
                           QStringLiteral("fraHolder"));
    // Both grids get the same rule and so lie exactly over each other. They start hidden and
    // disabled to show that giving the rule turns them on.
    for (forms::PictureBox* grid : {shown, unused}) {
        grid->Visible(false);
        grid->Enabled(false);
        ShiftRule fill;
        fill.control = grid;
        fill.pseudoContainer = holder;
        fill.resize = true;
        fill.offsetTop = 120 - holder->Top();   // 120 inside the holder all round
        fill.offsetLeft = 120 - holder->Left();
        fill.offsetRight = 120 + holder->Left();
        fill.offsetBottom = 120 + holder->Top();
        r.ShiftControl(fill);
        EXPECT_TRUE(grid->Visible());
        EXPECT_TRUE(grid->Enabled());
    }
    // Stands for the form choosing between the two grids after the rules were given; the resize
    // below must respect that choice.
    unused->Visible(false);
    unused->Enabled(false);
    // Hidden as well, but placed by a hook row and not by a shift rule, so the layout is expected
    // to show it again.
    hooked->Visible(false);
    form.grow(600, 300);
    EXPECT_TRUE(shown->Visible());
    EXPECT_FALSE(unused->Visible()) << "the resize showed a grid the form hid";
    EXPECT_FALSE(unused->Enabled());
    for (forms::PictureBox* grid : {shown, unused}) {
        EXPECT_EQ(grid->Width(), 5600 - 240) << "placed again all the same";
        EXPECT_EQ(grid->Height(), 3300 - 240);
    }
    EXPECT_TRUE(hooked->Visible());
    // The holder ended at 5100 and the control began at 5300, a gap of 200. The holder now ends at
    // 5700, which gives 5900.
    EXPECT_EQ(hooked->Left(), 100 + 5600 + 200);
}

TEST(Resizer, ControlSizesResetToTheLayoutSizeAndComeBack)
{
    TestForm form;
    auto* grid = form.at<forms::PictureBox>(QStringLiteral("picGrid"), 0, 0, 2000, 1000);
    Resizer& r = form.awake();
    r.setControlProperties(QStringLiteral("picGrid"), false, false, true, true, false, false);
    form.grow(500, 300);
    grid->Move(0, 0, 900, 700);  // the user's own size
    // True resets the width alone, so the height stays at the user's 700. The name is found
    // whatever its case.
    EXPECT_TRUE(r.ControlSize_ResetToDefault(QStringLiteral("PICGRID"), true));
    EXPECT_EQ(grid->Width(), 2500);
    EXPECT_EQ(grid->Height(), 700);
    // False resets both measures: the layout size is 2000 + 500 by 1000 + 300.
    EXPECT_TRUE(r.ControlSize_ResetToDefault(QStringLiteral("picGrid"), false));
    EXPECT_EQ(grid->Height(), 1300);
    r.ControlSize_Restore(QStringLiteral("picGrid"), false);
    EXPECT_EQ(grid->Width(), 2500);  // the size kept by the last reset
    // An unknown name is reported by the result and not by an error.
    EXPECT_FALSE(r.ControlSize_ResetToDefault(QStringLiteral("picNone"), false));
    // With false the call brings the controls to their layout size, so the height is 1300 again.
    r.ResetOrRestoreAllControls(false);
    EXPECT_EQ(grid->Width(), 2500);
    EXPECT_EQ(grid->Height(), 1300);
}

TEST(Resizer, SmallFormsTakeTheirSizeAndSitOverAnother)
{
    forms::Form small(QStringLiteral("frmSmall"));
    small.BorderStyle(forms::vbFixedDialog);
    auto* ok = small.Add<forms::CommandButton>(QStringLiteral("cmdOK"));
    ok->Move(100, 2900, 1200, 375);
    auto* top = small.Add<forms::CommandButton>(QStringLiteral("cmdTop"));
    top->Move(100, 100, 1200, 375);
    // The border sizes are read from the form, since they depend on the platform, and the expected
    // sizes below are built on them.
    const double borderW = small.NonClientWidth();
    const double borderH = small.NonClientHeight();
    Resizer::SmallForm_SetSize(small, 4000, 3000, true);
    EXPECT_EQ(small.Width(), 4000 + borderW - 90);
    EXPECT_EQ(small.Height(), 3000 + borderH + borderW - 510);
    // cmdOK stood near the bottom and is moved so that its lower edge keeps 85 twips from the new
    // inner edge; cmdTop, near the top, must not follow.
    EXPECT_EQ(ok->Top() + ok->Height(), small.ScaleHeight() - 85);
    EXPECT_EQ(top->Top(), 100);

    forms::Form big(QStringLiteral("frmBig"));
    big.Move(1000, 2000, 9000, 7000);
    small.Move(0, 0, 3000, 2000);
    Resizer::SmallForm_CenterOnOther(small, big);
    // Half the difference in size is added to the other form's corner: 1000 + (9000 - 3000) / 2 is
    // 4000, and 2000 + (7000 - 2000) / 2 is 4500.
    EXPECT_EQ(small.Left(), 4000);
    EXPECT_EQ(small.Top(), 4500);
}

TEST(Resizer, FormsWithoutAResizerFailThroughFobjResizer)
{
    forms::Form plain(QStringLiteral("frmPlain"));
    TestForm empty;
    // The two forms fail in different ways: plain is no ResizableForm and gives 438, Visual
    // Basic's error for a missing property; empty has the member but no object in it and gives 91.
    for (forms::Form* f : {static_cast<forms::Form*>(&plain), static_cast<forms::Form*>(&empty)}) {
        try {
            FormResizerOf(*f);
            // Reached only when no error was raised; without it the test would pass on silence.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), f == &plain ? 438 : 91);
        }
    }
}

// A ghost only keeps a place: what lies inside its frame still takes the
// clicks, however the ghost was made.
TEST(Resizer, ClicksPassThroughAGhostToTheControlsOfItsFrame)
{
    // The two methods place the frame differently against its ghost, so the click is tried with
    // both.
    for (int method : {1, 2}) {
        TestForm form;
        auto* frame = form.at<forms::Frame>(QStringLiteral("fraStandard"), 120, 60, 6000, 1200);
        auto* button = form.at<forms::CommandButton>(QStringLiteral("cmdGo"), 300, 300, 1400, 400, frame);
        form.fobjResizer = std::make_shared<Resizer>();
        form.fobjResizer->SetOwner(&form);
        form.fobjResizer->createGhost(QStringLiteral("fraStandard"), static_cast<std::int16_t>(method));
        // childAt looks for visible children, so the form has to be shown before the point is
        // tested.
        form.show();
        QWidget* w = button->widget();
        // childAt takes coordinates of the client area, whereas the button lies inside the frame,
        // so its centre is translated first.
        const QPoint centre = w->mapTo(form.clientArea(), w->rect().center());
        QWidget* hit = form.clientArea()->childAt(centre);
        // The hit may be the button's widget or something inside it; either means the ghost did
        // not take the click.
        EXPECT_TRUE(hit == w || (hit && w->isAncestorOf(hit))) << "method " << method << ": "
            << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        auto* ghost = form.Find(QStringLiteral("fraStandard_Ghost"));
        ASSERT_NE(ghost, nullptr);
        // The ghost must not take the focus either, or the Tab key would stop at an empty frame.
        EXPECT_EQ(ghost->widget()->focusPolicy(), Qt::NoFocus);
    }
}
