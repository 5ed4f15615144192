// The form base: twips geometry, controls by name, arrays, containers,
// unloading, keys, the dialog seam.
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/Menu.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "tests/RealWheel.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace forms_form_tests {

using namespace forms;

namespace {

// A small entry form of the kind the program is made of.
class frmSample : public Form {
public:
    // The order of the Add calls is part of what the tests check: it sets the order in which
    // Controls is walked, the index each control answers to and its TabIndex, from lblName at 0 to
    // cmdCancel at 9. A control put in the middle shifts those numbers.
    frmSample() : Form(QStringLiteral("frmSample"))
    {
        Caption(QStringLiteral("Sample"));
        Move(0, 0, 6000, 4500);
        lblName = Add<Label>("lblName");
        lblName->Move(120, 120, 1200, 255);
        lblName->Caption("&Name");
        txtName = Add<TextBox>("txtName");
        txtName->Move(1440, 120, 3000, 315);
        cboBreed = Add<ComboBox>("cboBreed");
        cboBreed->Move(1440, 555, 3000, 315);
        cboBreed->Style(vbComboDropdownList);
        fraSex = Add<Frame>("fraSex");
        fraSex->Move(120, 1000, 2400, 1200);
        // Two options live in the frame and optOther lies on the form itself, which makes two
        // separate groups. The test of exclusive options needs both.
        optMale = Add<OptionButton>("optMale", fraSex);
        optMale->Move(120, 240, 1800, 255);
        optFemale = Add<OptionButton>("optFemale", fraSex);
        optFemale->Move(120, 600, 1800, 255);
        optOther = Add<OptionButton>("optOther");
        optOther->Move(3000, 1000, 1800, 255);
        chkActive = Add<CheckBox>("chkActive");
        chkActive->Move(3000, 1400, 1800, 255);
        cmdOK = Add<CommandButton>("cmdOK");
        cmdOK->Move(3360, 3240, 1095, 375);
        cmdOK->Caption("&OK");
        // Enter in another control presses this button, and Escape presses the one marked Cancel
        // below. The keyboard tests count on both marks.
        cmdOK->Default(true);
        cmdCancel = Add<CommandButton>("cmdCancel");
        cmdCancel->Move(4560, 3240, 1095, 375);
        cmdCancel->Caption("Cancel");
        cmdCancel->Cancel(true);
    }
    // The pointers are set once in the constructor and stay usable after the form is unloaded;
    // tests read txtName after Unload and show the same form again.
    Label* lblName;
    TextBox* txtName;
    ComboBox* cboBreed;
    Frame* fraSex;
    OptionButton* optMale;
    OptionButton* optFemale;
    OptionButton* optOther;
    CheckBox* chkActive;
    CommandButton* cmdOK;
    CommandButton* cmdCancel;
};

void typeInto(QWidget* w, const QString& text)
{
    QTest::keyClicks(w, text);
}

} // namespace

TEST(Form, GeometryStaysInTwipsExactly)
{
    frmSample f;
    f.Show();
    EXPECT_EQ(f.Width(), 6000);
    EXPECT_EQ(f.Height(), 4500);
    // Width and Height count the window's frame, ScaleWidth and ScaleHeight only the area inside
    // it. The difference is asked of the form because it depends on the window, not on a fixed
    // number.
    EXPECT_EQ(f.ScaleWidth(), 6000 - f.NonClientWidth());
    EXPECT_EQ(f.ScaleHeight(), 4500 - f.NonClientHeight());
    // A twips value that is not a whole number of pixels is kept as given.
    f.txtName->Move(1447, 121, 3001, 317);
    EXPECT_EQ(f.txtName->Left(), 1447);
    EXPECT_EQ(f.txtName->Top(), 121);
    EXPECT_EQ(f.txtName->Width(), 3001);
    EXPECT_EQ(f.txtName->Height(), 317);
    // The pixels are the twips divided by 15 and rounded: 1447 gives 96, 121 gives 8, 3001 gives
    // 200 and 317 gives 21. Reading twips back from these pixels would give 1440, not 1447, so the
    // form must keep the given values itself.
    EXPECT_EQ(f.txtName->widget()->geometry(), QRect(96, 8, 200, 21));
    // Inside a frame, positions are relative to the frame.
    EXPECT_EQ(f.optFemale->Container(), f.fraSex);
    EXPECT_EQ(f.optFemale->widget()->parentWidget(), f.fraSex->widget());
    // 120 and 600 twips are 8 and 40 pixels, measured from the frame's corner and not from the
    // form's.
    EXPECT_EQ(f.optFemale->widget()->pos(), QPoint(8, 40));

    int resizes = 0;
    // Each assignment to Width or Height raises one Resize of its own, hence 2 for the pair; the
    // later resize of the window in pixels brings the third.
    f.Resize = [&] { ++resizes; };
    f.Width(9000);
    f.Height(6000);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(f.Width(), 9000);
    EXPECT_EQ(f.ScaleHeight(), 6000 - f.NonClientHeight());
    EXPECT_EQ(f.clientArea()->width(), TwipsToPixels(f.ScaleWidth()));
    // The user drags the window: the twips follow the pixels.
    f.resize(500, 400);
    EXPECT_EQ(resizes, 3);
    // The window's size in Qt is the inner area, so 500 pixels make 7500 twips inside, and the
    // frame is added to get Width.
    EXPECT_EQ(f.Width(), 500 * 15 + f.NonClientWidth());
    EXPECT_THROW(f.txtName->Width(-1), vb::Error);
}

TEST(Form, ControlsWalkedInCreationOrderAndFoundByAnyCase)
{
    frmSample f;
    QStringList names;
    for (Control* c : f.Controls())
        names << c->Name();
    EXPECT_EQ(names, (QStringList{"lblName", "txtName", "cboBreed", "fraSex", "optMale", "optFemale",
                                  "optOther", "chkActive", "cmdOK", "cmdCancel"}));
    // A control is found by its name in any case or by its position counted from 0, so 1 is the
    // second control added.
    EXPECT_EQ(f.Controls().Item("TXTNAME"), f.txtName);
    EXPECT_EQ(f.Controls().Item(1), f.txtName);
    EXPECT_EQ(f.Find<TextBox>("txtname"), f.txtName);
    EXPECT_EQ(f.txtName->widget()->objectName(), "txtName");
    // The name exists but belongs to a button. A Find for another type answers with null and
    // raises nothing, whereas Item raises error 730 for a name it does not know.
    EXPECT_EQ(f.Find<TextBox>("cmdOK"), nullptr);
    try {
        f.Controls().Item("txtNothing");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 730);
    }
    EXPECT_THROW(f.Add<Label>("TxtName"), vb::Error);   // names are unique whatever the case
    // Ten controls have the positions 0 to 9, so 10 is the first one out of range. The refused Add
    // above must not have left an eleventh behind.
    EXPECT_THROW(f.Controls().Item(10), vb::Error);

    // Run-time controls by class, as the layout rules make ghost frames.
    Control* ghost = f.Controls().Add("VB.Frame", "fraSex_Ghost");
    EXPECT_EQ(ghost->TypeName(), "Frame");
    // A control added at run time goes to the end of the list, behind those of the constructor.
    EXPECT_EQ(f.Controls().Item(f.Controls().Count() - 1), ghost);
    f.Controls().Remove("fraSex_ghost");
    EXPECT_EQ(f.Find("fraSex_Ghost"), nullptr);
    // Remove takes away what Controls().Add made, as with the ghost frame, but refuses a control
    // that the form's own constructor added.
    EXPECT_THROW(f.Controls().Remove("txtName"), vb::Error);
    EXPECT_THROW(f.Controls().Add("VB.Nonsense", "x"), vb::Error);
    // Property access by name, for late-bound callers.
    f.txtName->Property("Left", 999);
    EXPECT_EQ(f.txtName->Property("left").ToDouble(), 999);
    EXPECT_THROW(f.txtName->Property("NoSuchThing"), vb::Error);
}

TEST(Form, ControlArrayElementsCloneElementZero)
{
    Form f("frmArr");
    // Giving an index, here 0, is what makes the control an element of an array; null as the
    // container puts it on the form itself. Without the index, Load refuses it with error 343, as
    // lblSingle shows below.
    auto* lbl0 = f.Add<Label>("lblMisc", nullptr, 0);
    lbl0->Move(100, 200, 1500, 300);
    lbl0->Caption("Misc");
    lbl0->FontBold(true);
    lbl0->ForeColor(vbRed);
    int clicks = 0;
    // The handler is set before the copy is made. Raising Click on the copy later adds to this
    // same counter, which shows that a loaded element takes over the template's handlers as well
    // as its looks.
    lbl0->Click = [&] { ++clicks; };

    Label* lbl3 = Load(lbl0, 3);
    EXPECT_EQ(lbl3->Index(), 3);
    EXPECT_EQ(lbl3->Name(), "lblMisc");
    EXPECT_EQ(lbl3->TypeName(), "Label");
    EXPECT_EQ(lbl3->Caption(), "Misc");
    EXPECT_EQ(lbl3->Left(), 100);
    EXPECT_EQ(lbl3->Width(), 1500);
    EXPECT_TRUE(lbl3->FontBold());
    EXPECT_EQ(lbl3->ForeColor(), vbRed);
    EXPECT_FALSE(lbl3->Visible());   // a new element starts hidden
    Control::Raise(lbl3->Click);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.Find<Label>("LBLMISC", 3), lbl3);
    // The array holds elements 0 and 3 only. Indexes may have gaps, and the size counts the
    // elements there are, not the highest index.
    EXPECT_EQ(f.ControlArray("lblMisc").size(), 2u);

    // Runs the call and checks the number of the error it raises. A missing error is recorded
    // without leaving the test, so the remaining calls are still tried.
    auto expectError = [](long number, const std::function<void()>& fn) {
        try {
            fn();
            ADD_FAILURE() << "no error " << number;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), number);
        }
    };
    expectError(360, [&] { Load(lbl0, 3); });          // already loaded
    expectError(362, [&] { Unload(lbl0); });           // element made at design time
    auto* single = f.Add<Label>("lblSingle");
    expectError(343, [&] { Load(single, 1); });        // not an array
    Unload(lbl3);
    EXPECT_EQ(f.Find("lblMisc", 3), nullptr);
    EXPECT_NO_THROW(Load(lbl0, 3));                    // can be loaded again
}

TEST(Form, TypeClickAndChooseFireEvents)
{
    frmSample f;
    f.Show();
    QStringList log;
    // The handlers are in place before the list is filled, so the empty log further down proves
    // that adding items and setting their data raise neither Change nor Click.
    f.txtName->Change = [&] { log << "Change:" + f.txtName->Text(); };
    f.cboBreed->Click = [&] { log << "Click:" + f.cboBreed->Text(); };
    f.cmdOK->Click = [&] { log << "OK"; };
    f.cboBreed->AddItem("Holstein");
    // NewIndex tells where the item just added has landed. Using it ties the data to the right
    // item even in a list that places its items itself.
    f.cboBreed->ItemData(f.cboBreed->NewIndex(), 11);
    f.cboBreed->AddItem("Angus");
    f.cboBreed->ItemData(f.cboBreed->NewIndex(), 22);
    EXPECT_EQ(f.cboBreed->ListIndex(), -1);
    EXPECT_TRUE(log.isEmpty());

    typeInto(f.txtName->widget(), "Ab");
    EXPECT_EQ(log, (QStringList{"Change:A", "Change:Ab"}));
    log.clear();
    f.cboBreed->ListIndex(1);
    EXPECT_EQ(log, QStringList{"Click:Angus"});
    EXPECT_EQ(f.cboBreed->ItemData(f.cboBreed->ListIndex()), 22);
    log.clear();
    // Choosing with the keyboard in the list fires Click too.
    f.cboBreed->widget()->setFocus();
    // The choice stands at 1, Angus, so one step up reaches Holstein at 0. A key press runs Click
    // just as the assignment to ListIndex did.
    QTest::keyClick(f.cboBreed->widget(), Qt::Key_Up);
    EXPECT_EQ(log, QStringList{"Click:Holstein"});
    log.clear();
    QTest::mouseClick(f.cmdOK->widget(), Qt::LeftButton);
    EXPECT_EQ(log, QStringList{"OK"});
    // Enter in the text box presses the default button.
    log.clear();
    f.txtName->SetFocus();
    QTest::keyClick(f.txtName->widget(), Qt::Key_Return);
    EXPECT_EQ(log, QStringList{"OK"});

    // A drop-down list takes only texts it holds.
    f.cboBreed->Text("angus");
    // The text was given as "angus", so the match ignores case and the choice becomes Angus at 1.
    // A text that is not in the list raises an error and is not taken as free text.
    EXPECT_EQ(f.cboBreed->ListIndex(), 1);
    EXPECT_THROW(f.cboBreed->Text("Jersey"), vb::Error);
    EXPECT_THROW(f.cboBreed->ListIndex(2), vb::Error);
    EXPECT_THROW(f.cboBreed->ItemData(5), vb::Error);
    // Reading a text past the end raises no error, unlike ItemData and ListIndex, which refuse the
    // same kind of index.
    EXPECT_EQ(f.cboBreed->List(5), "");
    f.cboBreed->RemoveItem(1);
    // The removed item was the chosen one. The choice is then dropped and does not pass to a
    // neighbour.
    EXPECT_EQ(f.cboBreed->ListIndex(), -1);
    f.cboBreed->Clear();
    EXPECT_EQ(f.cboBreed->ListCount(), 0);
}

TEST(Form, SortedListsAndEditableCombo)
{
    Form f("frmList");
    auto* cbo = f.Add<ComboBox>("cboCode");
    // The sorting ignores case: Alpha, alpha2, beta, gamma. Sorted by character code, the capital
    // would still come first but the check on the others would rest on luck, so both spellings are
    // in the list.
    cbo->Sorted(true);
    for (const char* s : {"beta", "Alpha", "gamma", "alpha2"})
        cbo->AddItem(s);
    EXPECT_EQ(cbo->List(0), "Alpha");
    EXPECT_EQ(cbo->List(1), "alpha2");
    EXPECT_EQ(cbo->List(3), "gamma");
    cbo->AddItem("zz", 0);   // an index given wins over the sorting
    EXPECT_EQ(cbo->NewIndex(), 0);
    int changes = 0;
    cbo->Change = [&] { ++changes; };
    // The text matches no item, so ListIndex is -1, while Change still runs exactly once.
    cbo->Text("free text");
    EXPECT_EQ(cbo->Text(), "free text");
    EXPECT_EQ(cbo->ListIndex(), -1);
    EXPECT_EQ(changes, 1);

    auto* lst = f.Add<ListBox>("lstAnimals");
    // This setting lets several rows be selected at once. Selected then works by row, 0 to 2 here,
    // and SelCount counts the rows that are on.
    lst->MultiSelect(2);
    for (const char* s : {"A1", "A2", "A3"})
        lst->AddItem(s);
    lst->Selected(0, true);
    lst->Selected(2, true);
    EXPECT_EQ(lst->SelCount(), 2);
    EXPECT_FALSE(lst->Selected(1));
    EXPECT_THROW(lst->Selected(3), vb::Error);
}

TEST(Form, ComboTextSetFromCodeRunsItsChangeBeforeTheSettingReturns)
{
    // Chained lists rely on it: a Change that sets the text again runs the
    // nested Change at once, and the same text set twice raises nothing.
    Form f("frmChained");
    auto* cbo = f.Add<ComboBox>("cboEvent1");
    cbo->AddItem("Beef");
    cbo->AddItem("Dairy");
    QStringList seen;
    // The text is copied into t first, because it changes while the handler runs. The nesting ends
    // by itself: the inner run sets Dairy on Dairy, which raises nothing, and so does the outer
    // run's last assignment.
    cbo->Change = [&] {
        const QString t = cbo->Text();
        seen << "start " + t;
        if (t == "Beef") cbo->Text("Dairy");
        cbo->Text(cbo->Text());
        seen << "end " + t;
    };
    cbo->Text("Beef");
    EXPECT_EQ(seen, (QStringList{"start Beef", "start Dairy", "end Dairy", "end Beef"}));
    EXPECT_EQ(cbo->Text(), "Dairy");
    // The choice follows a text set from code: Dairy is the second item, so ListIndex is 1.
    EXPECT_EQ(cbo->ListIndex(), 1);
}

TEST(Form, OptionButtonsExclusivePerContainer)
{
    frmSample f;
    f.Show();
    int clicks = 0;
    f.optFemale->Click = [&] { ++clicks; };
    f.optMale->Value(true);
    f.optOther->Value(true);   // another container: the frame's choice stays
    EXPECT_TRUE(f.optMale->Value());
    EXPECT_TRUE(f.optOther->Value());
    f.optFemale->Value(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.optMale->Value());
    EXPECT_TRUE(f.optOther->Value());
    // The click is aimed at (6, 8), on the small circle at the left. The control is 120 pixels
    // wide, and a click in its middle could miss the part that answers.
    QTest::mouseClick(f.optMale->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(f.optMale->Value());
    EXPECT_FALSE(f.optFemale->Value());
    f.optMale->Value(false);   // code may clear every button
    EXPECT_FALSE(f.optMale->Value());

    int checkClicks = 0;
    f.chkActive->Click = [&] { ++checkClicks; };
    // Setting the value from code runs Click, but only when the value changes. With the two mouse
    // clicks below the total comes to 3.
    f.chkActive->Value(vbGrayed);
    EXPECT_EQ(f.chkActive->Value(), 2);
    f.chkActive->Value(vbGrayed);   // no change, no Click
    EXPECT_EQ(checkClicks, 1);
    // A click on a greyed box ticks it, and the next one clears it. The mouse never brings back
    // the grey state here; only code sets it.
    QTest::mouseClick(f.chkActive->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(f.chkActive->Value(), vbChecked);
    QTest::mouseClick(f.chkActive->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(f.chkActive->Value(), vbUnchecked);
    EXPECT_EQ(checkClicks, 3);
    EXPECT_THROW(f.chkActive->Value(3), vb::Error);
}

TEST(Form, QueryUnloadCanCancelAndOwnedFormsGoFirst)
{
    frmSample f;
    QStringList log;
    int cancel = 1;
    f.Load = [&] { log << "Load"; };
    // The second argument says who asks: 1 for Unload called from code, 0 for the window's close
    // box, and 5 for a form that goes because its owner does.
    f.QueryUnload = [&](int& Cancel, int mode) {
        log << QStringLiteral("QueryUnload %1").arg(mode);
        Cancel = cancel;
    };
    f.Unload = [&](int&) { log << "Unload"; };
    f.Show();
    // A Cancel other than 0 makes Unload return false and keeps the form loaded and visible. The
    // log below has no "Unload" entry, so that handler runs only once nobody has objected.
    EXPECT_FALSE(Unload(f));
    EXPECT_TRUE(f.Visible());
    f.close();   // the window's close box
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(log, (QStringList{"Load", "QueryUnload 1", "QueryUnload 0"}));

    Form owned("frmOwned");
    owned.QueryUnload = [&](int&, int mode) { log << QStringLiteral("owned %1").arg(mode); };
    owned.Show(vbModeless, &f);
    cancel = 0;
    log.clear();
    EXPECT_TRUE(Unload(f));
    // The owned form is asked before its owner is. It has to go first, since it cannot outlast the
    // form it belongs to.
    EXPECT_EQ(log, (QStringList{"owned 5", "QueryUnload 1", "Unload"}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(owned.Loaded());
    // An unloaded form is also taken off the list of open forms, although the object f itself
    // lives on until the end of the test.
    EXPECT_TRUE(std::find(Form::Forms().begin(), Form::Forms().end(), &f) == Form::Forms().end());
}

TEST(Form, TerminateComesOnceWhenTheFormObjectGoes)
{
    QStringList log;
    {
        // The form is held by a pointer so that the test decides when the object dies. Unloading
        // and destroying are two separate events here, and Terminate belongs to the second.
        auto f = std::make_unique<frmSample>();
        // The handler reads only what it holds: the form's own members are
        // gone by the time the object does.
        auto seen = std::make_shared<QString>();
        // Each Unload stores the name box's text in seen. The form pointer is good at that moment
        // because unloading happens while the object still lives.
        f->Unload = [&log, seen, form = f.get()](int&) {
            log << "Unload";
            *seen = form->txtName->Text();
        };
        f->Terminate = [&log, seen] { log << "Terminate " + *seen; };
        f->Show();
        f->txtName->Text("Daisy");
        EXPECT_TRUE(Unload(*f));
        EXPECT_EQ(log, QStringList{"Unload"}) << "unloading alone does not end the object";
        // Loaded and unloaded again on the same object: still no Terminate.
        Load(*f);
        EXPECT_TRUE(Unload(*f));
        EXPECT_EQ(log.size(), 2);
        // Only here does the object end. The text stored is still Daisy, so it has lasted through
        // the first unload and the second load.
        f.reset();
    }
    EXPECT_EQ(log, (QStringList{"Unload", "Unload", "Terminate Daisy"}));

    // A form that goes while still loaded terminates too; an error in its
    // handler goes no further than the handler.
    log.clear();
    {
        Form loaded("frmStillLoaded");
        // The handler runs while the form is being destroyed. An exception that escaped from a
        // destructor would end the whole program, so the form has to catch the one raised here.
        loaded.Terminate = [&log] {
            log << "Terminate";
            vb::Raise(5, QStringLiteral("Form_Terminate"));
        };
        Load(loaded);
    }
    EXPECT_EQ(log, QStringList{"Terminate"});
}

TEST(Form, KeyPreviewAndKeyAsciiZero)
{
    frmSample f;
    f.Show();
    f.txtName->SetFocus();
    QStringList log;
    // With the preview on, the form's handlers run before those of the control: form down, box
    // down, form press, box press. A key that the form sets to 0 goes no further.
    f.KeyPreview(true);
    f.KeyDown = [&](int& KeyCode, int Shift) {
        log << QStringLiteral("form down %1 %2").arg(KeyCode).arg(Shift);
        if (KeyCode == vbKeyF1)
            KeyCode = 0;   // the form takes its help key
    };
    f.KeyPress = [&](int& KeyAscii) {
        log << QStringLiteral("form press %1").arg(KeyAscii);
        if (KeyAscii == 'x')
            KeyAscii = 0;
    };
    f.txtName->KeyDown = [&](int& KeyCode, int) { log << QStringLiteral("box down %1").arg(KeyCode); };
    // The argument is passed by reference, and what is left in it is what gets typed. The key
    // comes in as 97, a small a, and the box ends up with a capital.
    f.txtName->KeyPress = [&](int& KeyAscii) {
        log << QStringLiteral("box press %1").arg(KeyAscii);
        KeyAscii = QChar(KeyAscii).toUpper().unicode();   // capitals only
    };
    QTest::keyClick(f.txtName->widget(), Qt::Key_A);
    EXPECT_EQ(log, (QStringList{"form down 65 0", "box down 65", "form press 97", "box press 97"}));
    EXPECT_EQ(f.txtName->Text(), "A");
    log.clear();
    // The form's KeyPress sets 120 to 0. The box has had its KeyDown by then, but its KeyPress is
    // not called and no character arrives.
    QTest::keyClick(f.txtName->widget(), Qt::Key_X);
    EXPECT_EQ(log, (QStringList{"form down 88 0", "box down 88", "form press 120"}));
    EXPECT_EQ(f.txtName->Text(), "A");   // swallowed
    log.clear();
    // F1 is sent with Shift held, so the form logs code 112 and shift 1. It clears the code in
    // KeyDown, and the box therefore logs nothing.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QApplication::sendEvent(f.txtName->widget(), &f1);
    EXPECT_EQ(log, (QStringList{"form down 112 1"}));

    // Escape presses the cancel button.
    int cancels = 0;
    f.cmdCancel->Click = [&] { ++cancels; };
    QTest::keyClick(f.txtName->widget(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

// An Alt chord that no control owns types no character, in a text box, an
// editable combo or a grid: the control's KeyDown sees the key with Alt held,
// no KeyPress comes and the text stays as it was.  A chord a control owns
// still presses it.
TEST(Form, AnAltChordTypesNoCharacter)
{
    frmSample f;
    // The sample form makes this combo a plain drop-down list. It must be editable here, or a
    // stray character would have no text to appear in.
    f.cboBreed->Style(vbComboDropdown);
    auto* grid = f.Add<FlexGrid>("flexGrid");
    grid->Move(120, 2400, 3000, 800);
    f.Show();
    f.activateWindow();
    // Focus and access keys work only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QStringList log;
    // Each handler keeps its own copy of the name, because the loop's variable is gone by the time
    // a key arrives.
    for (Control* c : std::initializer_list<Control*>{f.txtName, f.cboBreed, grid}) {
        const QString name = c->Name();
        c->KeyDown = [&log, name](int& KeyCode, int Shift) {
            if (KeyCode != vbKeyShift && KeyCode != vbKeyMenu)   // the Alt and Shift keys themselves
                log << QStringLiteral("%1 down %2 %3").arg(name).arg(KeyCode).arg(Shift);
        };
        c->KeyPress = [&log, name](int& KeyAscii) { log << QStringLiteral("%1 press %2").arg(name).arg(KeyAscii); };
    }
    int oks = 0;
    f.cmdOK->Click = [&oks] { ++oks; };
    for (Control* c : std::initializer_list<Control*>{f.txtName, f.cboBreed, grid}) {
        SCOPED_TRACE(c->Name().toStdString());
        c->SetFocus();
        QCoreApplication::processEvents();
        // The keys go to the widget that really has the focus, which for a combo or a grid may be
        // one inside the control.
        QWidget* at = QApplication::focusWidget();
        log.clear();
        QTest::keyClick(at, Qt::Key_A);
        QTest::keyClick(at, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(at, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        const QString n = c->Name();
        // The plain A gives a key down and a character. Q with Alt gives only a key down with
        // shift 4, and with Alt and Shift one with 5, that is 4 + 1.
        EXPECT_EQ(log, (QStringList{n + " down 65 0", n + " press 97", n + " down 81 4", n + " down 81 5"}));
        // The grid is left out of the text check; for it the log alone shows that no character
        // came.
        if (c != grid) EXPECT_EQ(c->Property(QStringLiteral("Text")).ToString(), QStringLiteral("a"));
        EXPECT_EQ(oks, 0);
    }
    f.txtName->SetFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTest::qWait(150);   // an access key's press lands a moment later
    EXPECT_EQ(oks, 1) << "the chord a button owns presses it";
    EXPECT_EQ(f.txtName->Text(), QStringLiteral("a"));
}

// One Escape acts once, wherever the focus is: the form's preview sees it
// once and the cancel button is pressed once; a preview that closed the form
// leaves the cancel button alone, as does one that took the key.
TEST(Form, OneEscapeActsOnce)
{
    frmSample f;
    f.KeyPreview(true);
    f.Show();
    int previews = 0, cancels = 0;
    bool closes = false, takes = false;
    // Counts the Escape first, then plays the part the current case asks for: clearing the key,
    // closing the form or only looking. Other keys are left alone.
    f.KeyDown = [&](int& KeyCode, int) {
        if (KeyCode != vbKeyEscape)
            return;
        ++previews;
        if (takes)
            KeyCode = 0;
        // The form is unloaded while its own key is still being handled. What follows that handler
        // must notice this, or the cancel button would be pressed on a form that has gone.
        if (closes)
            Unload(f);
    };
    f.cmdCancel->Click = [&] { ++cancels; };
    struct Case {
        const char* preview;
        bool closes, takes;
        int cancels;
    };
    const Case cases[] = {{"looks", false, false, 1}, {"closes the form", true, false, 0}, {"takes the key", false, true, 0}};
    for (const Case& c : cases) {
        // The four places treat Escape differently on their own account: a text box, a list, a
        // check box and the default button. The count must be 1 in each of them.
        for (Control* at : std::initializer_list<Control*>{f.txtName, f.cboBreed, f.chkActive, f.cmdOK}) {
            SCOPED_TRACE(std::string(c.preview) + ", in " + at->Name().toStdString());
            // The closing case leaves the form unloaded each time. Showing it loads it again, with
            // the handlers still in place.
            if (!f.Loaded())
                f.Show();
            at->SetFocus();
            QCoreApplication::processEvents();
            previews = cancels = 0;
            closes = c.closes;
            takes = c.takes;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(previews, 1);
            EXPECT_EQ(cancels, c.cancels);
        }
    }
}

namespace {
// The up arrow of an up-down control.
QWidget* UpArrowOf(UpDown* upDown)
{
    // The arrows are found as tool buttons inside the control, and the first one is taken to be
    // the up arrow. If there are none, the whole widget stands in for it.
    const auto arrows = upDown->widget()->findChildren<QToolButton*>();
    return arrows.isEmpty() ? upDown->widget() : arrows.front();
}

// A form whose date box and name box can refuse what they hold, with a button
// for every road a press can take.
class frmRefusing : public Form {
public:
    frmRefusing() : Form(QStringLiteral("frmRefusing"))
    {
        Move(0, 0, 7000, 4000);
        txtName = Add<TextBox>("txtName");
        txtName->Move(120, 120, 2400, 315);
        txtName->Text("Daisy");
        // A name made only of blanks is refused as well, since the text is trimmed before the
        // check.
        txtName->Validate = [this](bool& Cancel) { Cancel = txtName->Text().trimmed().isEmpty(); };
        dtpDate = Add<DTPicker>("dtpDate");
        dtpDate->Move(120, 600, 1800, 315);
        dtpDate->Value(vb::Variant(vb::DateSerial(2025, 9, 30)));
        txtOther = Add<TextBox>("txtOther");
        txtOther->Move(120, 1080, 2400, 315);
        updCount = Add<UpDown>("updCount");
        updCount->Move(2640, 1080, 255, 315);
        // The up-down reports through Change and is left out of the loop below, so one press on
        // its arrow cannot be logged twice.
        updCount->Change = [this] { acted << QStringLiteral("updCount"); };
        chkDone = Add<CheckBox>("chkDone");
        chkDone->Move(120, 1560, 1800, 255);
        chkDone->Caption("&Done");
        cmdSave = Add<CommandButton>("cmdSave");
        cmdSave->Move(3000, 2400, 1400, 375);
        cmdSave->Caption("&Save && &Print");   // Qt's own key, then the form's own
        cmdSave->Default(true);
        cmdHelp = Add<CommandButton>("cmdHelp");
        cmdHelp->Move(3000, 3000, 1400, 375);
        cmdHelp->Caption("&Help");
        // Moving to this button does not run the Validate of the control being left. It gets past
        // the name box for that reason, but not past a wrong date, which is refused by the date
        // box itself.
        cmdHelp->CausesValidation(false);
        cmdCancel = Add<CommandButton>("cmdCancel");
        cmdCancel->Move(4600, 2400, 1400, 375);
        cmdCancel->Caption("&Abandon");
        cmdCancel->Cancel(true);
        // Every control here writes its name into one list. An empty list after a press therefore
        // means that none of them acted.
        for (Control* c : std::initializer_list<Control*>{txtOther, chkDone, cmdSave, cmdHelp, cmdCancel}) {
            c->Click = [this, c] { acted << c->Name(); };
            c->DblClick = [this, c] { acted << c->Name() + QStringLiteral(" twice"); };
        }
    }
    TextBox* txtName;
    DTPicker* dtpDate;
    TextBox* txtOther;
    UpDown* updCount;
    CheckBox* chkDone;
    CommandButton* cmdSave;
    CommandButton* cmdHelp;
    CommandButton* cmdCancel;
    QStringList acted;
};
} // namespace

// While a control refuses what it holds (a date box a date that cannot be, a
// box whose Validate cancels), no click, double-click, access key or Enter
// acts on another control of its form; the form's cancel button does, and a
// button that causes no validation passes a Validate (not a date box).
TEST(Form, ARefusedValueHoldsOnEveryRoad)
{
    frmRefusing f;
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    int beeps = 0;
    SetBeepHandler([&beeps] { ++beeps; });
    struct Road {
        const char* name;
        std::function<void()> take;
        const char* exemptActs;   // what acts when the button that causes no validation is the target
    };
    // A double-click is sent as the full series a mouse produces: a click, a second press, the
    // double-click and the release. A control that acts on any one of them would be caught.
    const auto click = [](Control* c, bool twice) {
        QWidget* w = c->widget();
        if (twice) {
            QTest::mouseClick(w, Qt::LeftButton);
            QTest::mousePress(w, Qt::LeftButton);
            QTest::mouseDClick(w, Qt::LeftButton);
            QTest::mouseRelease(w, Qt::LeftButton);
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
    };
    // The widget with the focus is looked up when the key is sent, not when the list of roads is
    // built, because the focus moves between the cases.
    const auto alt = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier); };
    const Road roads[] = {
        {"a click on the default button", [&] { click(f.cmdSave, false); }},
        {"a click on a check box", [&] { click(f.chkDone, false); }},
        {"a double-click on a box", [&] { click(f.txtOther, true); }},
        {"a click on an up-down's arrow", [&] { QTest::mouseClick(UpArrowOf(f.updCount), Qt::LeftButton); }},
        {"the button's first access key", [&] { alt(Qt::Key_S); }},
        {"the button's second access key", [&] { alt(Qt::Key_P); }},
        {"the check box's access key", [&] { alt(Qt::Key_D); }},
        {"Enter", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
    };
    // A way to make a control hold a refused value and a way to put it right again. The box needs
    // the focus before make runs, because the date is typed through the keyboard.
    struct Refusal {
        const char* name;
        Control* box;
        std::function<void()> make;
        std::function<void()> mend;
        bool exempted;   // a button that causes no validation passes it
    };
    const Refusal refusals[] = {
        {"a date that cannot be", f.dtpDate,
         [&] {
             // February has no 31st, so the text is complete but is no date.
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/02/2025"));
         },
         [&] {
             // Typing a good date is not enough; the Tab leaves the box so that the value is
             // taken. From then on the date is 1 October, no longer 30 September.
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1/10/2025"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         },
         false},
        {"a name emptied", f.txtName, [&] { f.txtName->Text(QString()); }, [&] { f.txtName->Text("Daisy"); }, true},
    };
    for (const Refusal& r : refusals) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(r.name) + ", " + road.name);
            r.box->SetFocus();
            QCoreApplication::processEvents();
            // The date is read afresh for each road, before the bad text goes in, because mending
            // changes it. A refused text must leave the Value at this one.
            const vb::Date held = vb::CDate(f.dtpDate->Value());
            r.make();
            f.acted.clear();
            road.take();
            QCoreApplication::processEvents();
            QTest::qWait(150);   // an access key's press lands a moment later
            EXPECT_EQ(f.acted, QStringList()) << "nothing acts past the refused value";
            QWidget* focus = QApplication::focusWidget();
            // The picker may hand the focus to an editor inside it, so a focus anywhere within the
            // box counts as having stayed.
            EXPECT_TRUE(focus && (focus == r.box->widget() || r.box->widget()->isAncestorOf(focus)))
                << "the focus is on " << (focus ? focus->objectName().toStdString() : "nothing");
            EXPECT_EQ(vb::CDate(f.dtpDate->Value()), held);
            r.mend();
        }
        // The button that causes no validation, and the form's cancel.
        SCOPED_TRACE(r.name);
        r.box->SetFocus();
        QCoreApplication::processEvents();
        r.make();
        f.acted.clear();
        click(f.cmdHelp, false);
        QCoreApplication::processEvents();
        // The emptied name lets the button act, the impossible date does not. That is what the
        // exempted mark of each refusal stands for.
        EXPECT_EQ(f.acted, r.exempted ? QStringList{"cmdHelp"} : QStringList());
        f.acted.clear();
        // For the name, the help button has just taken the focus. It has to go back so that the
        // cancel button too is pressed from the refusing box.
        r.box->SetFocus();
        QCoreApplication::processEvents();
        click(f.cmdCancel, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.acted, QStringList{"cmdCancel"});
        r.mend();
    }
    // The handler holds a reference to the local counter, so it must be taken out before the
    // function ends; a later beep would otherwise write to a variable that is gone.
    SetBeepHandler({});
}

namespace {
// A form that checks in its own handlers, as most of the program's forms do:
// the next control's GotFocus sends the focus back to an emptied name ("the
// preceding controls are checked"), or the name's own LostFocus does.  Its
// leaving button is marked, not the Escape button.
class frmChecking : public Form {
public:
    // Nothing in this form uses Validate. A refusal consists only of SetFocus being called from a
    // handler, so the press has already moved the focus once, or is about to, when the form pulls
    // it back.
    frmChecking() : Form(QStringLiteral("frmChecking"))
    {
        Move(0, 0, 7000, 4600);
        txtName = Add<TextBox>("txtName");
        txtName->Move(120, 120, 2400, 315);
        txtName->Text("Daisy");
        updCount = Add<UpDown>("updCount");
        updCount->Move(2640, 120, 255, 315);
        chkDone = Add<CheckBox>("chkDone");
        chkDone->Move(120, 600, 1800, 255);
        chkDone->Caption("&Done");
        optBull = Add<OptionButton>("optBull");
        optBull->Move(120, 960, 1800, 255);
        optBull->Caption("B&ull");
        tabPages = Add<TabStrip>("tabPages");
        tabPages->Move(120, 1400, 4000, 400);
        tabPages->Add(1, "MAIN", "&Main");
        tabPages->Add(2, "MORE", "&Fields");
        cmdSave = Add<CommandButton>("cmdSave");
        cmdSave->Move(3000, 2400, 1400, 375);
        cmdSave->Caption("&Save");
        cmdAbandon = Add<CommandButton>("cmdAbandon");
        cmdAbandon->Move(4600, 2400, 1400, 375);
        cmdAbandon->Caption("&Abandon");
        // This mark alone lets the button through a refusal. It is not made the cancel button, so
        // Escape plays no part in this form.
        cmdAbandon->Leaves(true);
        // Each of these controls logs a click, a double-click and a right-button release, and each
        // runs the same check when it gets the focus.
        for (Control* c : std::initializer_list<Control*>{updCount, chkDone, optBull, tabPages, cmdSave, cmdAbandon}) {
            c->Click = [this, c] { acted << c->Name(); };
            c->DblClick = [this, c] { acted << c->Name() + QStringLiteral(" twice"); };
            c->MouseUp = [this, c](int Button, int, double, double) {
                if (Button == vbRightButton) acted << c->Name() + QStringLiteral(" menu");
            };
            // At this point the next control already has the focus and hands it back to the empty
            // name box. The press that brought the focus must then come to nothing.
            c->GotFocus = [this] {
                if (checkInGotFocus && txtName->Text().isEmpty()) txtName->SetFocus();
            };
        }
        // Here the box itself takes the focus back as it loses it, before the next control has
        // done anything of its own.
        txtName->LostFocus = [this] {
            if (checkInLostFocus && txtName->Text().isEmpty()) txtName->SetFocus();
        };
        updCount->Change = [this] { acted << QStringLiteral("updCount"); };
    }
    TextBox* txtName;
    UpDown* updCount;
    CheckBox* chkDone;
    OptionButton* optBull;
    TabStrip* tabPages;
    CommandButton* cmdSave;
    CommandButton* cmdAbandon;
    // Both checks start switched off. The test turns on exactly one at a time, so that each way of
    // sending the focus back is tried by itself.
    bool checkInGotFocus = false, checkInLostFocus = false;
    QStringList acted;
};
} // namespace

// A press whose focus the form's own check sends back (the next control's
// GotFocus, the box's LostFocus) acts no further: not a click, a
// double-click, a right-click or an access key, on a button, a check box, an
// option or a tab.  The form's leaving button still leaves on each road.
TEST(Form, APressWhoseFocusTheFormsCheckSendsBackActsNoFurther)
{
    frmChecking f;
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto click = [](QWidget* w, QPoint at, Qt::MouseButton button, bool twice) {
        QTest::mouseClick(w, button, Qt::NoModifier, at);
        if (twice) {
            QTest::mousePress(w, button, Qt::NoModifier, at);
            QTest::mouseDClick(w, button, Qt::NoModifier, at);
            QTest::mouseRelease(w, button, Qt::NoModifier, at);
        }
    };
    // A button's middle; a check box's or an option's own box, where a click takes.
    const auto centre = [](Control* c) {
        // A command button answers anywhere, so its middle will do. A check box or an option is
        // clicked 8 pixels from its left edge, at half its height, where the box or circle is.
        const QRect r = c->widget()->rect();
        return dynamic_cast<CommandButton*>(c) ? r.center() : QPoint(8, r.center().y());
    };
    // The sum 1 - index turns 0 into 1 and 1 into 0, so it names the tab not shown. It works only
    // while the strip has exactly two tabs.
    const auto otherTab = [&f] { return f.tabPages->bar()->tabRect(1 - f.tabPages->bar()->currentIndex()).center(); };
    const auto alt = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier); };
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"a click on a button", [&] { click(f.cmdSave->widget(), centre(f.cmdSave), Qt::LeftButton, false); }},
        {"a double-click on a button", [&] { click(f.cmdSave->widget(), centre(f.cmdSave), Qt::LeftButton, true); }},
        {"a click on a check box", [&] { click(f.chkDone->widget(), centre(f.chkDone), Qt::LeftButton, false); }},
        {"a double-click on a check box", [&] { click(f.chkDone->widget(), centre(f.chkDone), Qt::LeftButton, true); }},
        {"a right-click on a check box", [&] { click(f.chkDone->widget(), centre(f.chkDone), Qt::RightButton, false); }},
        {"a click on an option", [&] { click(f.optBull->widget(), centre(f.optBull), Qt::LeftButton, false); }},
        {"a click on the other tab", [&] { click(f.tabPages->bar(), otherTab(), Qt::LeftButton, false); }},
        {"a click on an up-down's arrow", [&] { click(UpArrowOf(f.updCount), QPoint(), Qt::LeftButton, false); }},
        {"the button's access key", [&] { alt(Qt::Key_S); }},
        {"the check box's access key", [&] { alt(Qt::Key_D); }},
        {"the option's access key", [&] { alt(Qt::Key_U); }},
        {"the other tab's access key", [&] { alt(f.tabPages->bar()->currentIndex() == 0 ? Qt::Key_F : Qt::Key_M); }},
    };
    // The whole list of roads runs twice: once with the check in the next control's GotFocus, once
    // with it in the box's LostFocus.
    for (const bool inLostFocus : {false, true}) {
        f.checkInGotFocus = !inLostFocus;
        f.checkInLostFocus = inLostFocus;
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(inLostFocus ? "the box's LostFocus, " : "the next control's GotFocus, ") + road.name);
            // The box gets the focus before it is emptied, since only a control that has the focus
            // can lose it to the press.
            f.txtName->SetFocus();
            f.txtName->Text(QString());
            QCoreApplication::processEvents();
            // The states are noted as well as the log: a box could be ticked or a tab changed
            // without its Click having run, and the log alone would miss that.
            const int ticked = f.chkDone->Value();
            const bool bull = f.optBull->Value();
            const int tab = f.tabPages->bar()->currentIndex();
            f.acted.clear();
            road.take();
            QCoreApplication::processEvents();
            QTest::qWait(150);   // an access key's press lands a moment later
            EXPECT_EQ(f.acted, QStringList()) << "nothing acts past the refused value";
            EXPECT_EQ(f.chkDone->Value(), ticked);
            EXPECT_EQ(f.optBull->Value(), bull);
            EXPECT_EQ(f.tabPages->bar()->currentIndex(), tab);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, f.txtName->widget()) << "the focus is on " << (focus ? focus->objectName().toStdString() : "nothing");
        }
        // The same presses with the name given act as they always did.
        SCOPED_TRACE(inLostFocus ? "the box's LostFocus, the name given" : "the next control's GotFocus, the name given");
        f.txtName->SetFocus();
        f.txtName->Text("Daisy");
        f.acted.clear();
        // The focus goes back to the name box before each press, so each one has to leave that box
        // and pass the check. They must log one entry each, in the order pressed.
        click(f.chkDone->widget(), centre(f.chkDone), Qt::LeftButton, false);
        f.txtName->SetFocus();
        click(UpArrowOf(f.updCount), QPoint(), Qt::LeftButton, false);
        f.txtName->SetFocus();
        alt(Qt::Key_F);
        QTest::qWait(150);
        EXPECT_EQ(f.acted, (QStringList{"chkDone", "updCount", "tabPages"}));
        EXPECT_EQ(f.tabPages->SelectedItem()->Key(), QStringLiteral("MORE"));
        // Back to the first tab, so that the second pass starts like the first. The entry this may
        // log is cleared before the next check.
        f.tabPages->SelectedItem(f.tabPages->Item(1));
        // The leaving button leaves past the refusal, by click and by its key.
        for (const bool byKey : {false, true}) {
            // The name is emptied anew for both ways of pressing, and the check that is switched
            // on in this pass stays on. Only the Leaves mark lets the button act.
            f.txtName->SetFocus();
            f.txtName->Text(QString());
            QCoreApplication::processEvents();
            f.acted.clear();
            if (byKey) alt(Qt::Key_A);
            else click(f.cmdAbandon->widget(), centre(f.cmdAbandon), Qt::LeftButton, false);
            QTest::qWait(150);
            EXPECT_EQ(f.acted, QStringList{"cmdAbandon"}) << (byKey ? "by its key" : "by a click");
        }
        f.txtName->Text("Daisy");
    }
}

// The form's leaving button (marked, or its cancel button) is let through a
// refusal of every kind: a Validate that cancels, a date that cannot be.
TEST(Form, TheLeavingButtonLeavesPastAnyRefusal)
{
    frmRefusing f;
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // This form already has a cancel button that gets past a refusal. The new one is only marked
    // as leaving, so the test shows that the mark is enough by itself.
    auto* leave = f.Add<CommandButton>("cmdExit");
    leave->Move(4600, 3000, 1400, 375);
    leave->Caption("E&xit");
    leave->Leaves(true);
    leave->Visible(true);
    leave->Click = [&f] { f.acted << QStringLiteral("cmdExit"); };
    for (const bool date : {false, true})
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(date ? "a date that cannot be" : "a name emptied") + (byKey ? ", its key" : ", a click"));
            // The two boxes are of different types, so one is cast to Control to give the choice a
            // common type.
            Control* box = date ? static_cast<Control*>(f.dtpDate) : f.txtName;
            box->SetFocus();
            QCoreApplication::processEvents();
            // The date before the bad text is typed. Leaving drops that text, so Value must still
            // be this one afterwards.
            const vb::Date held = vb::CDate(f.dtpDate->Value());
            if (date) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/02/2025"));
            else f.txtName->Text(QString());
            f.acted.clear();
            if (byKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
            else QTest::mouseClick(leave->widget(), Qt::LeftButton);
            QTest::qWait(150);
            EXPECT_EQ(f.acted, QStringList{"cmdExit"});
            EXPECT_EQ(vb::CDate(f.dtpDate->Value()), held) << "what was typed is dropped";
            // Only the name has to be put back. The date needs nothing, since the bad text never
            // became its value.
            f.txtName->Text("Daisy");
        }
}

// The wheel changes a combo, and runs its Click, only while the focus is in it.
TEST(Form, TheWheelChangesOnlyTheComboThatHasTheFocus)
{
    frmSample f;
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* breed : {"Angus", "Hereford", "Limousin"}) f.cboBreed->AddItem(breed);
    // The choice starts in the middle of the three, so the list has room in both directions. The
    // handler is set afterwards, so that this assignment is not counted.
    f.cboBreed->ListIndex(1);
    int clicks = 0;
    f.cboBreed->Click = [&clicks] { ++clicks; };
    // Sends one wheel event straight to the combo, whatever has the focus. A turn of 120 is one
    // notch of a usual wheel, and a negative number turns it down.
    const auto wheel = [&f](int dy) {
        QWidget* w = f.cboBreed->widget();
        const QPointF at = w->rect().center();
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    };
    f.txtName->SetFocus();
    wheel(-120);
    EXPECT_EQ(f.cboBreed->ListIndex(), 1) << "the pointer only passes over it";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.txtName->widget());
    f.cboBreed->SetFocus();
    wheel(-120);
    // One notch down moves the choice from 1 to 2 and runs one Click, the same event that a choice
    // by key gives.
    EXPECT_EQ(f.cboBreed->ListIndex(), 2);
    EXPECT_EQ(clicks, 1);
}

// A press is one click.  An access key presses its button a moment later;
// Enter, Space, a click of the mouse or the key again meanwhile are that same
// press.  A press that comes while the button's click is still running, or
// after its click unloaded the form, is no second click.
TEST(Form, APressIsOneClick)
{
    // Each case is a second press, sent to the button after every one of the delays listed with
    // it.
    struct Meanwhile {
        const char* name;
        std::function<void(QWidget* button)> press;
        std::vector<int> after;   // ms after the access key
    };
    const Meanwhile meanwhile[] = {
        {"Enter", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Return); }, {0, 30, 70, 150}},
        {"Space", [](QWidget* b) { QTest::keyClick(b, Qt::Key_Space); }, {30}},
        {"a click", [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }, {30}},
        {"the key again", [](QWidget* b) { QTest::keyClick(b, Qt::Key_C, Qt::AltModifier); }, {30}},
        {"the caption's other key", [](QWidget* b) { QTest::keyClick(b, Qt::Key_G, Qt::AltModifier); }, {30}},
    };
    frmSample f;
    // The doubled && is a plain & in the caption, and the two single ones mark C and G. The button
    // thus has two access keys, which the last case needs.
    f.cmdOK->Caption("&Commit && &Go");
    int clicks = 0;
    bool unloads = false;
    f.cmdOK->Click = [&] {
        ++clicks;
        if (unloads) Unload(f);
    };
    // The whole table runs twice, first with a Click that leaves the form open and then with one
    // that unloads it.
    for (const bool unloading : {false, true})
        for (const Meanwhile& m : meanwhile)
            for (const int ms : m.after) {
                SCOPED_TRACE(std::string(unloading ? "a click that unloads, " : "a click, ") + m.name + " after " +
                             std::to_string(ms) + " ms");
                unloads = unloading;
                // A Click that unloaded the form in the round before has closed it, so it is
                // opened again where needed.
                if (!f.isVisible()) f.Show();
                f.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                // The focus starts in the text box, so the access key has to reach a button that
                // does not have it.
                f.txtName->SetFocus();
                clicks = 0;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                if (ms) QTest::qWait(ms);
                m.press(f.cmdOK->widget());
                // Gives the delayed press time to land before the clicks are counted. Enter at 0,
                // 30 or 70 ms must leave 1. At 150 ms the first click is over, so Enter makes it
                // 2, unless that click unloaded the form.
                QTest::qWait(130);
                // After the access key's click, a press on a form still open is a press of its own.
                EXPECT_EQ(clicks, ms > 100 && !unloading ? 2 : 1);
            }
    // A press while its click still runs (a message shown, events let run).
    unloads = false;
    // The click starts a timer for 20 ms and then lets events run for 100 ms, so the second Enter
    // arrives while the handler is still on the stack. Were it taken as a click, the handler would
    // run inside itself.
    f.cmdOK->Click = [&] {
        ++clicks;
        QTimer::singleShot(20, f.cmdOK->widget(), [&f] { QTest::keyClick(f.cmdOK->widget(), Qt::Key_Return); });
        QTest::qWait(100);
    };
    if (!f.isVisible()) f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    clicks = 0;
    f.cmdOK->SetFocus();
    QTest::keyClick(f.cmdOK->widget(), Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(clicks, 1) << "Enter while the click runs";
}

namespace {
// A form with a control of every kind the wheel can reach.
class frmWheeled : public Form {
public:
    // The starting values leave room to move: the wheel can only be shown to change something, or
    // to leave it alone, if the value is not already at its end.
    frmWheeled() : Form(QStringLiteral("frmWheeled"))
    {
        Move(0, 0, 9000, 6600);
        txtTag = Add<TextBox>("txtTag");
        txtTag->Move(120, 120, 2400, 315);
        cboList = Add<ComboBox>("cboList");
        cboList->Move(120, 600, 2400, 315);
        cboList->Style(vbComboDropdownList);
        cboTyped = Add<ComboBox>("cboTyped");
        cboTyped->Move(120, 1080, 2400, 315);
        // Both combos start on Hereford, the middle one of three, so a turn either way would
        // change them.
        for (ComboBox* c : {cboList, cboTyped}) {
            for (const char* breed : {"Angus", "Hereford", "Limousin"}) c->AddItem(breed);
            c->ListIndex(1);
        }
        dtpBorn = Add<DTPicker>("dtpBorn");
        dtpBorn->Move(120, 1560, 1800, 315);
        dtpStep = Add<DTPicker>("dtpStep");
        dtpStep->Move(120, 2040, 1800, 315);
        // Makes this picker the kind with arrows. Both pickers then hold the same date, so they
        // differ only in that.
        dtpStep->UpDown(true);
        for (DTPicker* d : {dtpBorn, dtpStep}) d->Value(vb::Variant(vb::DateSerial(2027, 1, 2)));
        tabPages = Add<TabStrip>("tabPages");
        tabPages->Move(120, 2520, 4000, 400);
        tabPages->Add(1, "MAIN", "&Main");
        tabPages->Add(2, "MORE", "&Fields");
        txtCount = Add<TextBox>("txtCount");
        txtCount->Move(120, 3120, 900, 315);
        updCount = Add<UpDown>("updCount");
        updCount->Move(1020, 3120, 255, 315);
        // With a Max of 9 and a Value of 4 the up-down could step either way if the wheel reached
        // it.
        updCount->Max(9);
        updCount->Value(4);
        updCount->BuddyControl(txtCount);
        vsbRows = Add<VScrollBar>("vsbRows");
        vsbRows->Move(4800, 120, 255, 2400);
        vsbRows->Max(50);
        lstBreeds = Add<ListBox>("lstBreeds");
        lstBreeds->Move(5400, 120, 2400, 900);
        // The list is 60 pixels high, far too low for 30 rows, and the grid has more rows than fit
        // as well. Without that there would be nothing to scroll.
        for (int i = 1; i <= 30; ++i) lstBreeds->AddItem(QStringLiteral("Breed %1").arg(i));
        lstBreeds->ListIndex(0);
        grdCows = Add<FlexGrid>("grdCows");
        grdCows->Move(5400, 1200, 3000, 1800);
        grdCows->Rows(60);
    }
    TextBox* txtTag;
    ComboBox* cboList;
    ComboBox* cboTyped;
    DTPicker* dtpBorn;
    DTPicker* dtpStep;
    TabStrip* tabPages;
    TextBox* txtCount;
    UpDown* updCount;
    VScrollBar* vsbRows;
    ListBox* lstBreeds;
    FlexGrid* grdCows;
};
} // namespace

// The wheel, turned as a mouse turns it, changes a list's choice, a date, a
// number or a page only in the control that has the focus: over any other it
// changes nothing, and no event of the control runs.  A scroll bar, a list
// and a grid still scroll under it wherever the focus is.
TEST(Form, TheWheelChangesOnlyWhatHasTheFocusAndStillScrolls)
{
    frmWheeled f;
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QStringList acted;
    for (Control* c : std::initializer_list<Control*>{f.cboList, f.cboTyped, f.tabPages})
        c->Click = [&acted, c] { acted << c->Name(); };
    f.dtpBorn->Change = [&acted] { acted << QStringLiteral("dtpBorn"); };
    f.dtpStep->Change = [&acted] { acted << QStringLiteral("dtpStep"); };
    f.updCount->Change = [&acted] { acted << QStringLiteral("updCount"); };
    // One row of the table: the control, the widget the wheel is turned over, and a way to read
    // its value as text. For a date box that widget is the one inside it that takes the focus.
    struct Turned {
        const char* name;
        Control* control;
        QWidget* over;
        std::function<QString()> value;
        bool takesTheWheel;   // its value follows the wheel while it has the focus
    };
    // Makes a reader for one picker. The date is read each time the reader is called, so the
    // values before and after a turn can be compared.
    const auto date = [](DTPicker* d) { return [d] { return vb::CStr(d->Value()); }; };
    const Turned turned[] = {
        {"a drop-down list", f.cboList, f.cboList->widget(), [&] { return f.cboList->Text(); }, true},
        {"a combo typed in", f.cboTyped, f.cboTyped->widget(), [&] { return f.cboTyped->Text(); }, true},
        {"a date box", f.dtpBorn, Form::focusWidgetOf(f.dtpBorn), date(f.dtpBorn), true},
        {"a date box with arrows", f.dtpStep, Form::focusWidgetOf(f.dtpStep), date(f.dtpStep), true},
        {"a tab strip", f.tabPages, f.tabPages->widget(), [&] { return f.tabPages->SelectedItem()->Key(); }, true},
        {"an up-down", f.updCount, f.updCount->widget(), [&] { return QString::number(f.updCount->Value()); }, false},
    };
    for (const Turned& t : turned) {
        SCOPED_TRACE(t.name);
        f.txtTag->SetFocus();
        QCoreApplication::processEvents();
        const QString was = t.value();
        acted.clear();
        // Two turns down and one up. A combo that took them would go from 1 to 2, stay there and
        // come back to 1, so the value alone could look untouched; the empty log rules that out.
        for (const int dy : {-120, -120, 120})
            ASSERT_TRUE(xavtest::TurnTheWheel(t.over, dy));
        EXPECT_EQ(t.value(), was) << "the pointer only passes over it";
        EXPECT_EQ(acted, QStringList());
        EXPECT_EQ(QApplication::focusWidget(), f.txtTag->widget());
        // The up-down does not follow the wheel even with the focus, so its case ends with the
        // first half.
        if (!t.takesTheWheel)
            continue;
        if (t.control == f.tabPages) {
            // A tab strip takes the focus by Tab alone.
            f.tabPages->widget()->setFocus(Qt::TabFocusReason);
        } else {
            t.control->SetFocus();
        }
        QCoreApplication::processEvents();
        // Only a change is asked for, not its direction, because the same line serves lists, dates
        // and tabs.
        ASSERT_TRUE(xavtest::TurnTheWheel(t.over, -120));
        EXPECT_NE(t.value(), was) << "in the focus the wheel turns it";
        EXPECT_FALSE(acted.isEmpty());
    }
    // What only scrolls, scrolls with the focus elsewhere; what it holds stays.
    f.txtTag->SetFocus();
    QCoreApplication::processEvents();
    // The bar starts halfway between 0 and 50, so it can move down from here.
    f.vsbRows->Value(25);
    ASSERT_TRUE(xavtest::TurnTheWheel(f.vsbRows->widget(), -120));
    EXPECT_GT(f.vsbRows->Value(), 25) << "the scroll bar scrolls down";
    // A scroll area takes the wheel through the viewport inside it, so the turn is sent there and
    // not to the outer widget.
    auto* list = qobject_cast<QAbstractScrollArea*>(f.lstBreeds->widget());
    ASSERT_TRUE(list);
    ASSERT_TRUE(xavtest::TurnTheWheel(list->viewport(), -120));
    EXPECT_GT(f.lstBreeds->TopIndex(), 0) << "the list scrolls";
    // Scrolling moves the first visible row, not the chosen one: TopIndex grows while ListIndex
    // stays at 0.
    EXPECT_EQ(f.lstBreeds->ListIndex(), 0) << "and keeps its choice";
    ASSERT_TRUE(xavtest::TurnTheWheel(f.grdCows->widget(), -120));
    EXPECT_GT(f.grdCows->TopRow(), 1) << "the grid scrolls";
    EXPECT_EQ(QApplication::focusWidget(), f.txtTag->widget());
}

// A scroll bar runs from Min at its top (or left) to Max at its bottom (or
// right), Min above Max too: the wheel turned down, the Down or Right
// arrow, Page Down and a click in the trough below the thumb move its Value
// towards Max, and the thumb with it; the wheel turned up, Up or Left,
// Page Up and a click above the thumb towards Min.
TEST(Form, AScrollBarMovesTowardsMaxDownwardsByEveryRoad)
{
    // The cases cover both directions of the bar, each with Min below Max and with Min above it.
    struct Bar {
        const char* name;
        Qt::Orientation orientation;
        int min, max;
    };
    const Bar bars[] = {
        {"a vertical bar", Qt::Vertical, 0, 50},
        {"a vertical bar run from 100 down to 0", Qt::Vertical, 100, 0},
        {"a horizontal bar", Qt::Horizontal, 0, 50},
        {"a horizontal bar run from 100 down to 0", Qt::Horizontal, 100, 0},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        Form f("frmScrolled");
        f.Move(0, 0, 6000, 4500);
        auto* txt = f.Add<TextBox>("txtFirst");
        txt->Move(120, 120, 900, 315);
        // The two kinds of bar are different types, so each is cast to their common base and the
        // rest of the test handles both alike.
        ScrollBar* bar = b.orientation == Qt::Vertical ? static_cast<ScrollBar*>(f.Add<VScrollBar>("vsbRows"))
                                                       : static_cast<ScrollBar*>(f.Add<HScrollBar>("hsbCols"));
        if (b.orientation == Qt::Vertical) bar->Move(4800, 120, 255, 3000);
        else bar->Move(120, 3000, 4500, 255);
        bar->Min(b.min);
        bar->Max(b.max);
        bar->SmallChange(1);
        bar->LargeChange(5);
        f.Show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Gives distances along the bar the same sign in every case. For a bar from 100 to 0 it is
        // -1: going from 50 to 49 raises the distance from Min from 50 to 51, so moving towards
        // Max always counts upwards.
        const int towardsMax = b.max > b.min ? 1 : -1;
        const int middle = (b.min + b.max) / 2;
        // How far along from Min to Max: up when the bar moved towards Max.
        const auto along = [&] { return (bar->Value() - b.min) * towardsMax; };
        // Finds the middle of the thumb by asking the style where it draws it. The options are
        // filled in by hand because the bar's own function for that is protected in Qt.
        const auto thumb = [&] {
            auto* w = static_cast<QScrollBar*>(bar->widget());
            QStyleOptionSlider opt;
            opt.initFrom(w);
            opt.orientation = w->orientation();
            opt.minimum = w->minimum();
            opt.maximum = w->maximum();
            opt.sliderPosition = w->sliderPosition();
            opt.sliderValue = w->value();
            opt.singleStep = w->singleStep();
            opt.pageStep = w->pageStep();
            // This has to follow the bar's own setting, or the thumb of a bar drawn the other way
            // round would be worked out at the wrong end.
            opt.upsideDown = w->invertedAppearance();
            if (w->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
            const QRect r = w->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, w);
            return b.orientation == Qt::Vertical ? r.center().y() : r.center().x();
        };
        bar->Value(b.min);
        QCoreApplication::processEvents();
        // The thumb is measured with the Value at both ends, in pixels along the bar. This checks
        // the drawing apart from the numbers, which could be right while the thumb ran backwards.
        const int thumbAtMin = thumb();
        bar->Value(b.max);
        QCoreApplication::processEvents();
        EXPECT_GT(thumb(), thumbAtMin) << "the thumb at Max lies below (right of) the thumb at Min";

        struct Road {
            const char* name;
            std::function<void()> go;
            int way;   // 1 towards Max, -1 towards Min
        };
        // The two points lie 30 pixels in from either end. The bars are 200 and 300 pixels long
        // and the thumb stands in the middle, so there is one point on each side of it.
        const QPoint before(b.orientation == Qt::Vertical ? bar->widget()->width() / 2 : 30,
                            b.orientation == Qt::Vertical ? 30 : bar->widget()->height() / 2);
        const QPoint after(b.orientation == Qt::Vertical ? bar->widget()->width() / 2 : bar->widget()->width() - 30,
                           b.orientation == Qt::Vertical ? bar->widget()->height() - 30 : bar->widget()->height() / 2);
        // Makes an action that sends one key. The key is copied into it, because the parameter no
        // longer exists when the action runs later.
        const auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(bar->widget(), k); }; };
        const Road roads[] = {
            {"the wheel turned down", [&] { ASSERT_TRUE(xavtest::TurnTheWheel(bar->widget(), -120)); }, 1},
            {"the wheel turned up", [&] { ASSERT_TRUE(xavtest::TurnTheWheel(bar->widget(), 120)); }, -1},
            {"the arrow key down or right",
             key(b.orientation == Qt::Vertical ? Qt::Key_Down : Qt::Key_Right), 1},
            {"the arrow key up or left", key(b.orientation == Qt::Vertical ? Qt::Key_Up : Qt::Key_Left), -1},
            {"Page Down", key(Qt::Key_PageDown), 1},
            {"Page Up", key(Qt::Key_PageUp), -1},
            {"a click in the trough after the thumb",
             [&] { QTest::mouseClick(bar->widget(), Qt::LeftButton, Qt::NoModifier, after); }, 1},
            {"a click in the trough before the thumb",
             [&] { QTest::mouseClick(bar->widget(), Qt::LeftButton, Qt::NoModifier, before); }, -1},
        };
        for (const Road& r : roads) {
            SCOPED_TRACE(r.name);
            // Every road starts from the middle, 25 or 50, so there is room both ways and no road
            // depends on the one before.
            bar->Value(middle);
            bar->widget()->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            const int was = along();
            r.go();
            QCoreApplication::processEvents();
            if (r.way > 0) EXPECT_GT(along(), was) << "Value " << bar->Value() << " from " << middle;
            else EXPECT_LT(along(), was) << "Value " << bar->Value() << " from " << middle;
        }
        // Each bar has a form of its own; this one is hidden so that it does not compete with the
        // next for being the active window.
        f.hide();
    }
}

// An element loaded from a template takes its place in the tab order after
// the elements of its array, and Tab never leaves the focus on the form
// window itself.
TEST(Form, ALoadedElementComesAfterItsTemplateInTheTabOrder)
{
    Form f("frmLoaded");
    f.Move(0, 0, 6000, 4500);
    auto* chk0 = f.Add<CheckBox>("chkSet", nullptr, 0);
    chk0->Move(120, 120, 2400, 255);
    chk0->Caption("Set 0");
    auto* txtAfter = f.Add<TextBox>("txtAfter");
    txtAfter->Move(120, 3000, 2400, 315);
    auto* cmdOK = f.Add<CommandButton>("cmdOK");
    cmdOK->Move(3000, 3000, 1200, 375);
    // The template is kept at position 0, so the position in this list equals the element's index.
    std::vector<CheckBox*> set{chk0};
    for (int i = 1; i <= 2; ++i) {
        // The new element is a hidden copy lying on top of its template. It is therefore moved
        // down and made visible, and only a visible control can be reached by Tab.
        CheckBox* c = Load(chk0, i);
        c->Top(120 + 360 * i);
        c->Visible(true);
        set.push_back(c);
    }
    // Before loading, the text box came straight after the template. The two new elements go in
    // between and push it from one place behind to three.
    EXPECT_EQ(set[1]->TabIndex(), chk0->TabIndex() + 1);
    EXPECT_EQ(set[2]->TabIndex(), chk0->TabIndex() + 2);
    EXPECT_EQ(txtAfter->TabIndex(), chk0->TabIndex() + 3);
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    chk0->SetFocus();
    QStringList walk;
    // There are five places to stop, so five Tabs visit the other four and come back to the first
    // check box.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // The elements of an array share one name, so the index is added by comparing widgets. The
        // form and nothing at all are named as well, which makes a lost focus readable in the
        // result.
        walk << (focus == &f ? QStringLiteral("the form") : !focus ? QStringLiteral("nothing")
                : focus->objectName() + (focus == set[1]->widget() ? "(1)" : focus == set[2]->widget() ? "(2)" : ""));
    }
    EXPECT_EQ(walk, (QStringList{"chkSet(1)", "chkSet(2)", "txtAfter", "cmdOK", "chkSet"}));
    // A click where no control is leaves the focus where it was.
    QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(f.width() - 5, f.height() - 5));
    // The point 5 pixels in from the bottom right corner has no control under it. The last Tab had
    // brought the focus to the first check box, and there it stays.
    EXPECT_EQ(QApplication::focusWidget(), chk0->widget());
}

TEST(Form, KeyCodesAndShiftFromQt)
{
    // The keypad flag tells apart keys that share one Qt code: 5 in the top row is 53, 5 on the
    // keypad is 101. Return and the keypad's Enter both give 13.
    struct Case { int qt; bool keypad; int vb; };
    const Case cases[] = {
        {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13}, {Qt::Key_Escape, false, 27},
        {Qt::Key_F1, false, 112}, {Qt::Key_F12, false, 123}, {Qt::Key_Delete, false, 46},
        {Qt::Key_A, false, 65}, {Qt::Key_Z, false, 90}, {Qt::Key_5, false, 53},
        {Qt::Key_5, true, 101}, {Qt::Key_Tab, false, 9}, {Qt::Key_Down, false, 40},
        {Qt::Key_PageUp, false, 33}, {Qt::Key_Minus, true, 109}, {Qt::Key_Backspace, false, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromQt(c.qt, c.keypad), c.vb) << c.qt;
    EXPECT_EQ(QtKeyFromKeyCode(vbKeyF3), static_cast<int>(Qt::Key_F3));
    EXPECT_EQ(ShiftFromQt(Qt::ShiftModifier | Qt::AltModifier), vbShiftMask | vbAltMask);
    EXPECT_EQ(ShiftFromQt(Qt::ControlModifier), vbCtrlMask);
    // The pound sign has the same number, 163, in Unicode and in the Windows code page.
    QKeyEvent pound(QEvent::KeyPress, Qt::Key_sterling, Qt::NoModifier, QString(QChar(0xA3)));
    EXPECT_EQ(KeyAsciiOf(pound), 163);
    // The euro sign has not: it is 0x20AC in Unicode but 128 in the Windows code page, and
    // KeyAsciiOf must give the latter.
    QKeyEvent euro(QEvent::KeyPress, 0x20AC, Qt::NoModifier, QString(QChar(0x20AC)));
    EXPECT_EQ(KeyAsciiOf(euro), 128);
    // Ctrl with C types the control character 3, which is passed on as it is and not as the
    // letter.
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(KeyAsciiOf(ctrlC), 3);
}

TEST(Form, ColoursAsTheOriginalLongs)
{
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
    // Red is in the lowest byte and blue in the highest, the reverse of the usual web order: 1, 2,
    // 3 becomes 0x030201.
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    // Parts out of range are held to 0 and 255 before they are packed: 300 becomes 255 and -5
    // becomes 0. Otherwise they would spill into the neighbouring colour.
    EXPECT_EQ(RGB(300, -5, 128), 0x8000FF);
    EXPECT_EQ(ToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(FromQColor(QColor(0x40, 0x80, 0xFF)), 0xFF8040);
    // System colours come out as fixed values, so a form looks the same whatever theme the desktop
    // uses.
    EXPECT_EQ(ToQColor(vbWindowBackground), QColor(255, 255, 255));
    EXPECT_EQ(ToQColor(vbButtonFace), QColor(240, 240, 240));
    EXPECT_EQ(ToQColor(vbButtonText), QColor(0, 0, 0));
    EXPECT_EQ(ToQColor(vbHighlight), QColor(0, 120, 215));
    // A system colour as the 32-bit negative long the program stores.
    EXPECT_EQ(ToQColor(static_cast<long>(static_cast<std::int32_t>(0x8000000F))), QColor(240, 240, 240));
    // The top bit marks a system colour, here with the index 0xFF. The answer for it is black and
    // not an error.
    EXPECT_EQ(ToQColor(0x800000FF), QColor(0, 0, 0));
    EXPECT_TRUE(IsSystemColour(vbInfoBackground));
    EXPECT_FALSE(IsSystemColour(vbWhite));

    Form f("frmColour");
    auto* txt = f.Add<TextBox>("txtC");
    // The property keeps the system colour as its number and does not turn it into a plain one;
    // the colour is worked out for the widget only.
    EXPECT_EQ(txt->BackColor(), vbWindowBackground);
    txt->BackColor(RGB(239, 239, 239));
    EXPECT_EQ(txt->widget()->palette().color(QPalette::Base), QColor(239, 239, 239));
}

TEST(Form, MessageBoxAnsweredThroughTheSeam)
{
    frmSample f;
    f.Show();
    // While this object lives, it answers the dialogs instead of a person. The answers are used in
    // order: No for the message, Daisy for the name, and a cancel for the second InputBox further
    // down.
    ScriptedDialogs dialogs;
    dialogs.Answer(vbNo).AnswerText("Daisy").Cancel();
    f.cmdOK->Click = [&] {
        if (MsgBoxCenterOnForm(&f, "Save the changes?", vbYesNo + vbQuestion + vbDefaultButton2,
                               "Animal") == vbNo)
            f.txtName->Text(InputBox("Name?", "", "Bella"));
    };
    // Setting a button's Value to true runs its Click from code. By the time this returns, both
    // dialogs have been asked and answered.
    f.cmdOK->Value(true);
    EXPECT_EQ(f.txtName->Text(), "Daisy");
    // The count is asserted before the entries are read by position, so a missing dialog ends the
    // test and does not lead to a read past the end.
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    const DialogRequest& box = dialogs.Asked()[0];
    EXPECT_EQ(box.kind, DialogKind::MsgBox);
    EXPECT_EQ(box.prompt, "Save the changes?");
    EXPECT_EQ(box.buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(box.title, "Animal");
    EXPECT_EQ(box.form, &f);
    EXPECT_TRUE(box.centred);
    EXPECT_EQ(dialogs.Asked()[1].defaultText, "Bella");
    EXPECT_EQ(InputBox("Again?"), "");   // cancelled
    // A dialog nobody scripted fails at once rather than waiting.
    try {
        // The script is used up by now. The error carries the prompt in its description, which
        // tells a reader of the log which dialog was not expected.
        MsgBox("Unexpected");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 51);
        EXPECT_TRUE(e.Description().contains("Unexpected"));
    }
}

TEST(Form, ModalShowRunsThroughTheSeam)
{
    frmSample owner;
    owner.Show();
    frmSample dlg;
    int loads = 0;
    dlg.Load = [&] { ++loads; };
    ScriptedDialogs dialogs;
    // The callback takes the place of the person using the form while Show waits. It has to unload
    // the form itself, as the user would by closing it.
    dialogs.WhileModal([&](Form& shown) {
        EXPECT_EQ(&shown, &dlg);
        EXPECT_TRUE(shown.isVisible());
        dlg.txtName->Text("typed while modal");
        Unload(shown);
    });
    dlg.Show(vbModal, &owner);
    // Show loads the form once, and by the time it returns the form is unloaded again.
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(dlg.Loaded());
    // The controls and their contents outlast the unloading, so the caller can still read what was
    // entered.
    EXPECT_EQ(dlg.txtName->Text(), "typed while modal");
    EXPECT_EQ(dialogs.LastAsked().kind, DialogKind::ModalForm);
}

TEST(Form, MenusAndPopupThroughTheSeam)
{
    Form f("frmMenu");
    f.Move(0, 0, 6000, 4000);
    // The inner height is taken before there is any menu, so the space the menu bar uses can be
    // measured against it.
    const double inner = f.ScaleHeight();
    Menu* mnuFile = f.AddMenu("mnuFile", "&File");
    Menu* mnuOpen = f.AddMenu("mnuOpen", "&Open", mnuFile);
    Menu* mnuSep = f.AddMenu("mnuSep", "-", mnuFile);
    Menu* mnuExit = f.AddMenu("mnuExit", "E&xit", mnuFile);
    // A separator keeps its caption but draws no text beside its line.
    EXPECT_TRUE(mnuSep->IsSeparator());
    EXPECT_TRUE(mnuSep->action()->isSeparator());
    EXPECT_TRUE(mnuSep->action()->text().isEmpty());
    EXPECT_EQ(mnuSep->Caption(), QStringLiteral("-"));
    EXPECT_EQ(f.Height(), 4000);
    // The outer height stays at 4000, and the bar's 300 twips, 20 pixels, come out of the inner
    // area.
    EXPECT_EQ(f.ScaleHeight(), inner - 300);   // the menu bar takes its line
    int opens = 0;
    mnuOpen->Click = [&] { ++opens; };
    mnuExit->Enabled(false);
    mnuOpen->Checked(true);
    EXPECT_TRUE(mnuOpen->Checked());
    ScriptedDialogs dialogs;
    // For a popup menu the scripted answer is the name of the item to choose: mnuOpen for the
    // first popup, the disabled mnuExit for the second.
    dialogs.AnswerText("mnuOpen").AnswerText("mnuExit");
    f.PopupMenu(mnuFile);
    EXPECT_EQ(opens, 1);
    f.PopupMenu(mnuFile);   // disabled: nothing happens
    EXPECT_EQ(dialogs.LastAsked().menu, mnuFile);
    // mnuFile is the only menu on the bar. With it hidden the bar goes too, and the inner area
    // gets its 300 twips back.
    mnuFile->Visible(false);
    EXPECT_EQ(f.ScaleHeight(), inner);
}

TEST(Form, LabelAcceleratorsAndAutoSize)
{
    EXPECT_EQ(Label::DisplayText("&Name"), "Name");
    EXPECT_EQ(Label::DisplayText("Fish && Chips"), "Fish & Chips");
    Form f("frmLbl");
    auto* lbl = f.Add<Label>("lblX");
    lbl->Caption("Date &of Birth");
    // The key is given as a capital although the caption marks a small o.
    EXPECT_EQ(lbl->Accelerator(), QChar('O'));
    lbl->Caption("A && B");
    // A doubled && stands for a plain & and marks no key, so there is no accelerator.
    EXPECT_TRUE(lbl->Accelerator().isNull());
    // AutoSize is on before the long caption comes, so it is the change of caption that has to
    // widen the label.
    lbl->AutoSize(true);
    lbl->Caption("A much longer caption");
    EXPECT_GT(lbl->Width(), 1000);
    // A width worked out from the text is a whole number of pixels, so in twips it divides by 15
    // without a rest.
    EXPECT_EQ(std::fmod(lbl->Width(), 15.0), 0.0);
}

// Every letter a caption marks is an access key, not only the first: a tab's
// chooses the tab, a label's moves the focus on to the next control that can
// take it, a button's clicks it.  A control in a disabled frame (a page not
// shown) does not answer its key.
TEST(Form, EveryMarkedLetterOfACaptionIsAnAccessKey)
{
    Form f("frmKeys");
    f.ScaleWidth(6000);
    f.ScaleHeight(4500);
    auto* tabs = f.Add<TabStrip>("tabPages");
    tabs->Move(0, 0, 6000, 400);
    // The captions give the first tab the keys B and T, the second F and the third R. The table
    // further down tries all four.
    tabs->Add(0, "BASIC", "&Basic Cri&teria");
    tabs->Add(0, "FIELDS", "Report &Fields");
    tabs->Add(0, "REPORT", "&Report");
    auto* lblDob = f.Add<Label>("lblDob");
    lblDob->Move(120, 600, 1500, 255);
    lblDob->Caption("Date &of B&irth");
    auto* txtSkipped = f.Add<TextBox>("txtSkipped");
    txtSkipped->Move(1700, 600, 1500, 315);
    // This box follows the label directly but cannot take the focus. The label's keys must
    // therefore go on to txtDob behind it.
    txtSkipped->Enabled(false);
    auto* txtDob = f.Add<TextBox>("txtDob");
    txtDob->Move(3300, 600, 1500, 315);
    auto* cmdSave = f.Add<CommandButton>("cmdSave");
    cmdSave->Move(120, 1200, 1500, 400);
    cmdSave->Caption("&Print && &Save");
    auto* fraHidden = f.Add<Frame>("fraHidden");
    fraHidden->Move(120, 1800, 3000, 1200);
    auto* cmdDelete = f.Add<CommandButton>("cmdDelete", fraHidden);
    cmdDelete->Move(120, 300, 1500, 400);
    cmdDelete->Caption("&Delete &Jobs");
    // The button inside stays enabled itself; only its frame is disabled. That alone must keep its
    // two keys from working.
    fraHidden->Enabled(false);
    int saves = 0, deletes = 0;
    cmdSave->Click = [&] { ++saves; };
    cmdDelete->Click = [&] { ++deletes; };
    f.Show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    txtDob->SetFocus();
    // Sends the key with Alt to whatever has the focus, or to the form if nothing has it, since
    // the cases before it may have moved the focus.
    const auto press = [&f](Qt::Key key) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        QTest::keyClick(to, key, Qt::AltModifier);
        QCoreApplication::processEvents();
    };

    struct TabCase {
        Qt::Key key;
        const char* tab;
    } tabCases[] = {{Qt::Key_F, "FIELDS"}, {Qt::Key_T, "BASIC"}, {Qt::Key_R, "REPORT"}, {Qt::Key_B, "BASIC"}};
    // The start is FIELDS. After F the keys T, R and B go to BASIC, REPORT and BASIC, so each of
    // these three has to leave the tab shown before it.
    tabs->SelectedItem(tabs->Item("FIELDS"));
    for (const TabCase& c : tabCases) {
        press(c.key);
        EXPECT_EQ(tabs->SelectedItem()->Key(), QString::fromLatin1(c.tab)) << char(c.key);
    }
    // The new caption marks T and S. S is then claimed by this tab and by cmdSave at once, which
    // is why the tab gets its old caption back before S is tried on the button.
    tabs->Item(1)->Caption("Cri&teria && &Sort");   // a caption changed: its keys follow
    tabs->SelectedItem(tabs->Item("REPORT"));
    press(Qt::Key_T);
    EXPECT_EQ(tabs->SelectedItem()->Key(), "BASIC");

    for (Qt::Key key : {Qt::Key_O, Qt::Key_I}) {
        // The focus is put on the button each time, so the second key has to move it again and
        // cannot pass on the work of the first.
        cmdSave->SetFocus();
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), txtDob->widget()) << char(key) << ": past the disabled box";
    }
    press(Qt::Key_P);
    // The button is pressed a moment after its key, so the test waits until the count is reached,
    // for at most a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saves == 1; }, 1000)) << "the first key";
    tabs->Item(1)->Caption("&Basic Cri&teria");   // "S" the button's alone again
    press(Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return saves == 2; }, 1000)) << "the second key";
    EXPECT_EQ(QApplication::focusWidget(), cmdSave->widget());
    for (Qt::Key key : {Qt::Key_D, Qt::Key_J}) press(key);
    // Waits as long as a delayed press would need, so that the count of 0 is not merely read too
    // early.
    QTest::qWait(150);
    EXPECT_EQ(deletes, 0) << "a button in a disabled frame";
}

TEST(Form, TextBoxSelectionCountsCrLf)
{
    Form f("frmTxt");
    auto* txt = f.Add<TextBox>("txtNotes");
    // The text is set before the box becomes one of several lines, and the switch must carry it
    // over.
    txt->Text("line1");
    txt->MultiLine(true);
    EXPECT_EQ(txt->Text(), "line1");
    txt->Text("ab\r\ncd");
    EXPECT_EQ(txt->Text(), "ab\r\ncd");
    // A line break counts as two characters: a is 0, b is 1, CR is 2, LF is 3 and c is 4. So 4
    // with length 2 is "cd", and 1 with length 3 takes in b and the whole break.
    txt->SelStart(4);
    txt->SelLength(2);
    EXPECT_EQ(txt->SelText(), "cd");
    txt->SelStart(1);
    txt->SelLength(3);
    EXPECT_EQ(txt->SelText(), "b\r\n");
    auto* pw = f.Add<TextBox>("txtPassword");
    pw->MaxLength(4);
    pw->PasswordChar("*");
    f.Show();
    QTest::keyClicks(pw->widget(), "secret");
    // Typing stops at four characters, so "secret" ends as "secr". Text returns the real letters;
    // the password character changes only what is drawn.
    EXPECT_EQ(pw->Text(), "secr");
    EXPECT_EQ(static_cast<QLineEdit*>(pw->widget())->echoMode(), QLineEdit::Password);
}

TEST(Form, ValidateCancelKeepsTheFocus)
{
    frmSample f;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtName->SetFocus();
    ASSERT_TRUE(f.txtName->widget()->hasFocus());
    QStringList log;
    bool refuse = true;
    // The handler logs first and then answers with the current value of refuse, so one handler
    // serves both the refused move and the allowed one.
    f.txtName->Validate = [&](bool& Cancel) { log << "Validate"; Cancel = refuse; };
    f.txtName->LostFocus = [&] { log << "LostFocus"; };
    f.cmdOK->GotFocus = [&] { log << "GotFocus"; };
    // The move is refused, so the focus stays and only Validate has run: neither LostFocus nor
    // GotFocus may come for a move that did not happen.
    f.cmdOK->SetFocus();
    EXPECT_TRUE(f.txtName->widget()->hasFocus());
    refuse = false;
    f.cmdOK->SetFocus();
    EXPECT_TRUE(f.cmdOK->widget()->hasFocus());
    // The first Validate belongs to the refused move, the other three to the allowed one. There
    // the order is fixed: check, leave, arrive.
    EXPECT_EQ(log, (QStringList{"Validate", "Validate", "LostFocus", "GotFocus"}));
    EXPECT_EQ(f.ActiveControl(), f.cmdOK);
}

TEST(Form, TabIndexRenumbersLikeTheOriginal)
{
    frmSample f;
    EXPECT_EQ(f.txtName->TabIndex(), 1);
    EXPECT_EQ(f.cmdCancel->TabIndex(), 9);
    // Moving the last control to 0 pushes those in front of it up by one: lblName goes from 0 to 1
    // and txtName from 1 to 2. The numbers stay without gaps or doubles.
    f.cmdCancel->TabIndex(0);
    EXPECT_EQ(f.cmdCancel->TabIndex(), 0);
    EXPECT_EQ(f.lblName->TabIndex(), 1);
    EXPECT_EQ(f.txtName->TabIndex(), 2);
    // A line cannot take the focus, so it has no place in the tab order and answers -1.
    Line line;
    EXPECT_EQ(line.TabIndex(), -1);
}

// A shown form stays wholly on its screen whatever sizes or places it: grown
// at the screen's foot or its right edge, or moved off it while hidden and
// shown again.
TEST(Form, AShownFormStaysOnTheScreenWhateverSizesOrPlacesIt)
{
    struct Road {
        const char* name;
        std::function<void(Form&, const QRect& screen)> act;
    };
    // The screen is measured in pixels and the form is placed in twips, so every number is
    // converted on its way in.
    const auto twips = [](int px) { return PixelsToTwips(px); };
    const std::vector<Road> roads{
        {"grown taller at the foot",
         [&](Form& f, const QRect& s) {
             // The top is put 250 pixels above the foot of the screen. At 500 pixels high the form
             // would reach about 250 past it, so it has to be moved up.
             f.Top(twips(s.bottom() - 250));
             f.Height(twips(500));
         }},
        {"grown wider at the right",
         [&](Form& f, const QRect& s) {
             // The same sideways: 250 pixels are left up to the right edge, and the form is made
             // 500 wide.
             f.Left(twips(s.right() - 250));
             f.Width(twips(500));
         }},
        {"moved off while hidden, shown again",
         [&](Form& f, const QRect& s) {
             // Only the corner of the form would be on the screen after this move. The form is
             // hidden at that point, so it is Show that has to bring it back in.
             f.Hide();
             f.Move(twips(s.right() - 100), twips(s.bottom() - 100));
             f.Show();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Form f(QStringLiteral("frmPlaced"));
        f.BorderStyle(vbSizable);
        f.Move(0, 0, twips(300), twips(200));
        f.Show();
        QApplication::processEvents();
        // This is the part of the screen left free by the desktop's own bars, on the screen where
        // the form is shown. It is read after Show for that reason.
        const QRect screen = f.screen()->availableGeometry();
        road.act(f, screen);
        // Lets the window events run before the place is read. The check then uses the outer
        // rectangle, so the title bar and borders have to be on the screen too.
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(f.frameGeometry()))
            << f.frameGeometry().x() << "," << f.frameGeometry().y() << " " << f.frameGeometry().width() << "x"
            << f.frameGeometry().height();
        Unload(f);
    }
}

} // namespace forms_form_tests
