// Date picker, masked edit, range controls, the common dialog, and a picture
// of a sample form.
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace forms_controls_tests {

using namespace forms;

// One picker goes through all the steps in turn, and the change counter is never reset. The
// expected totals add up: 1 after the first date, still 1 after the refused Null, 2 after the
// accepted one. Reordering the steps changes the numbers.
TEST(Controls, DTPickerNullStateAndCustomFormat)
{
    Form f("frmDates");
    auto* dtp = f.Add<DTPicker>("dtpFrom");
    dtp->Move(120, 120, 1800, 315);
    int changes = 0;
    dtp->Change = [&] { ++changes; };
    // Day 5 and month 3 differ and are both below 13, so a format that swapped them would still
    // give a possible date, 03/05/2024, and only the text comparisons would show it.
    const vb::Date d = vb::DateSerial(2024, 3, 5);
    dtp->Value(d);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vb::CDate(dtp->Value()), d);
    EXPECT_EQ(dtp->Text(), "05/03/2024");
    // Null is only possible with the check box.
    EXPECT_THROW(dtp->Value(vb::Variant::Null()), vb::Error);
    dtp->CheckBox(true);
    dtp->Value(vb::Variant::Null());
    EXPECT_TRUE(dtp->Value().IsNull());
    EXPECT_EQ(changes, 2);
    dtp->Value(d);   // a date checks it again
    EXPECT_FALSE(dtp->Value().IsNull());

    dtp->Format(dtpCustom);
    dtp->CustomFormat("MMM-yy");
    EXPECT_EQ(dtp->Text(), "Mar-24");
    dtp->CustomFormat("dd/MM/yyyy");
    EXPECT_EQ(dtp->Text(), "05/03/2024");
    // Quoted letters pass through as they stand, so the a and t of 'at' are not read as format
    // codes. DateSerial gives a date with no time part, hence 00:00.
    dtp->CustomFormat("dddd d MMMM yyyy 'at' HH:mm");
    EXPECT_EQ(dtp->Text(), "Tuesday 5 March 2024 at 00:00");

    // Each case pairs a format as the control takes it with the one handed to Qt. Qt writes the
    // morning or afternoon mark as AP, not tt, and knows only two-digit and four-digit years, so
    // yyy has to become yyyy.
    struct Case { const char* original; const char* qt; };
    const Case cases[] = {{"MMM-yy", "MMM-yy"}, {"dd/MM/yyyy", "dd/MM/yyyy"}, {"hh:mm tt", "hh:mm AP"},
                          {"'Week of' d", "'Week of' d"}, {"yyy", "yyyy"}};
    for (const Case& c : cases)
        EXPECT_EQ(QtDateFormat(c.original), c.qt) << c.original;
    EXPECT_THROW(dtp->Format(4), vb::Error);
}

TEST(Controls, MaskedEditTextClipTextAndTyping)
{
    Form f("frmMask");
    auto* mask = f.Add<MaskEdBox>("mskHerd");
    mask->Move(120, 120, 2000, 315);
    // In this mask # and 9 take digits, ? takes a letter, and > turns what follows into capitals.
    // The > fills no place itself, so 15 mask characters give a text of 14.
    mask->Mask("UK ###-9999 >??");
    EXPECT_EQ(mask->Text(), "UK ___-____ __");
    EXPECT_EQ(mask->ClipText(), "");
    f.Show();
    mask->SetFocus();
    // Traced: 1 and 2 fill two places, x is refused, 3 fills the third, the dash is the mask's
    // own, 4 and 5 fill two of the four 9 places, and a is refused by the next one.
    QTest::keyClicks(mask->widget(), "12x3-45a");   // x refused; a letter cannot fill a digit
    EXPECT_EQ(mask->Text(), "UK 123-45__ __");
    // The text then shows three blanks in a row: two typed into the last 9 places and one that
    // belongs to the mask. ClipText drops the mask's own blank and keeps the two typed ones.
    QTest::keyClicks(mask->widget(), "  ab");           // blanks fill the optional digits
    EXPECT_EQ(mask->Text(), "UK 123-45   AB");
    EXPECT_EQ(mask->ClipText(), "12345  AB");
    QTest::keyClick(mask->widget(), Qt::Key_Backspace);
    EXPECT_EQ(mask->Text(), "UK 123-45   A_");
    // Text shows an empty place as the prompt character, while FormattedText shows it as a blank.
    EXPECT_EQ(mask->FormattedText(), "UK 123-45   A ");
    mask->Text("UK 987-6543 ZZ");
    EXPECT_EQ(mask->ClipText(), "9876543ZZ");
    // The prompt character also counts when text is assigned: with # as the prompt, each # in the
    // new text means an empty place, so only the 1 reaches ClipText.
    mask->PromptChar("#");
    mask->Text("UK 1##-#### ##");
    EXPECT_EQ(mask->ClipText(), "1");
    // The bad texts are a letter in a digit place, a wrong fixed prefix, and one letter more than
    // the mask holds. Each must raise error 380; ADD_FAILURE lets the loop go on to the next text
    // when none comes.
    for (const char* bad : {"UK 12a-", "XX 123-", "UK 123-4567 ZZZ"}) {
        try {
            mask->Text(bad);
            ADD_FAILURE() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 380) << bad;
        }
    }
    EXPECT_THROW(mask->PromptChar("__"), vb::Error);
    mask->Mask("");
    mask->Text("free");
    EXPECT_EQ(mask->ClipText(), "free");
}

// Tab into a masked box selects the whole mask: what is typed then replaces
// the selection from its first place; a key the mask refuses leaves the box
// and its selection as they were; Delete and Backspace empty a selection.
TEST(Controls, MaskedEditTypingOverASelectionReplacesIt)
{
    Form f("frmMaskTab");
    auto* before = f.Add<TextBox>("txtBefore");
    before->Move(120, 120, 2000, 315);
    auto* mask = f.Add<MaskEdBox>("mskHolding");
    mask->Move(120, 600, 2000, 315);
    mask->Mask("##/###/####-##");
    mask->Text("98/765/4321-00");
    f.Show();
    // The focus starts in the box before, so that the mask is entered by a real Tab key. It is
    // this way of arriving that the next check on the selection is about.
    before->SetFocus();
    QTest::keyClick(before->widget(), Qt::Key_Tab);
    ASSERT_TRUE(mask->widget()->hasFocus());
    auto* line = static_cast<QLineEdit*>(mask->widget());
    ASSERT_EQ(line->selectedText(), "98/765/4321-00") << "the Tab selects the whole mask";
    QTest::keyClick(line, Qt::Key_X);   // no digit: nothing changes
    EXPECT_EQ(mask->Text(), "98/765/4321-00");
    EXPECT_EQ(line->selectedText(), "98/765/4321-00");
    // The first digit replaces the whole selection and the other eight follow it. Nine digits fill
    // 2 + 3 + 4 places, and the last two stand empty, which shows that the old 00 is gone.
    QTest::keyClicks(line, "123456789");
    EXPECT_EQ(mask->Text(), "12/345/6789-__");
    // Places 3 to 5 hold 345. The key lands in place 3, the other two are emptied, and the digits
    // behind them do not move up.
    line->setSelection(3, 3);
    QTest::keyClick(line, Qt::Key_5);
    EXPECT_EQ(mask->Text(), "12/5__/6789-__") << "the first selected place takes the key";
    // Places 7 to 10 hold 6789. Deleting empties them, but the separators stay and no later
    // character shifts.
    line->setSelection(7, 4);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(mask->Text(), "12/5__/____-__");
    line->setSelection(0, 2);
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(mask->Text(), "__/5__/____-__");
}

// A disabled control is drawn as disabled, whatever colours it was given: its
// text in the style's disabled colour, lighter than the same control's
// enabled text, and a click on it does nothing.
TEST(Controls, ADisabledControlIsDrawnAsDisabled)
{
    Form f("frmDisabled");
    f.Move(0, 0, 6000, 3000);
    // Returns the darkest grey in a picture of the widget, from 0 for black to 255 for white. A
    // control whose black text is drawn paler therefore gives a higher number.
    auto darkest = [](QWidget* w) {
        const QImage shot = w->grab().toImage();
        int least = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) least = std::min(least, qGray(shot.pixel(x, y)));
        return least;
    };
    struct Pair {
        Control* enabled;
        Control* disabled;
    };
    std::vector<Pair> pairs;
    int clicks = 0;
    // Two equal sets are built, the second 480 twips lower. The first pass creates the pairs and
    // the second fills in their other half by position, so both must add button, label and box in
    // the same order.
    for (int i = 0; i < 2; ++i) {
        auto* cmd = f.Add<CommandButton>(QStringLiteral("cmdPreview%1").arg(i));
        cmd->Move(120, 120 + 480 * i, 1800, 375);
        cmd->Caption("Print Pre&view");
        cmd->ForeColor(0x000000);
        cmd->Click = [&clicks] { ++clicks; };
        auto* lbl = f.Add<Label>(QStringLiteral("lblFrom%1").arg(i));
        lbl->Move(2400, 120 + 480 * i, 1500, 255);
        lbl->Caption("Date From");
        lbl->ForeColor(0x000000);
        auto* txt = f.Add<TextBox>(QStringLiteral("txtHerd%1").arg(i));
        txt->Move(4000, 120 + 480 * i, 1500, 315);
        txt->Text("UK123456");
        txt->ForeColor(0x000000);
        txt->BackColor(0xFFFFFF);
        if (i == 0) {
            pairs.push_back({cmd, nullptr});
            pairs.push_back({lbl, nullptr});
            pairs.push_back({txt, nullptr});
        } else {
            pairs[0].disabled = cmd;
            pairs[1].disabled = lbl;
            pairs[2].disabled = txt;
        }
    }
    for (const Pair& p : pairs) p.disabled->Enabled(false);
    f.Show();
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.disabled->Name().toStdString());
        // The margin of 40 grey levels keeps tiny drawing differences from passing: if the enabled
        // text reaches 0, the darkest pixel of the disabled one must be above 40.
        EXPECT_GT(darkest(p.disabled->widget()), darkest(p.enabled->widget()) + 40);
    }
    // Both buttons share one counter. The click on the enabled one afterwards proves that such a
    // click does count, so the 0 before it means something.
    QTest::mouseClick(pairs[0].disabled->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(pairs[0].enabled->widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, RangeControlsKeepTheirLimits)
{
    Form f("frmRange");
    auto* bar = f.Add<ProgressBar>("prgBar");
    bar->Max(200);
    bar->Value(150);
    EXPECT_EQ(bar->Value(), 150);
    EXPECT_THROW(bar->Value(201), vb::Error);
    // A progress bar refuses a Min above its Max, here 300 against 200, while the scroll bar below
    // accepts the two reversed.
    EXPECT_THROW(bar->Min(300), vb::Error);

    auto* vsb = f.Add<VScrollBar>("vsbRows");
    int changes = 0;
    // The handler is set before the limits, so the expected total of 1 covers setting Min, Max and
    // Value together.
    vsb->Change = [&] { ++changes; };
    vsb->Min(100);
    vsb->Max(0);   // reversed: Min at the top is the bigger number
    vsb->Value(30);
    EXPECT_EQ(vsb->Value(), 30);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(vsb->Value(101), vb::Error);
    EXPECT_THROW(vsb->SmallChange(0), vb::Error);

    auto* txt = f.Add<TextBox>("txtCount");
    auto* upd = f.Add<UpDown>("updCount");
    upd->Min(0);
    upd->Max(3);
    // The text box shows the number of the up-down tied to it, so two steps from 0 must read as
    // "2" there.
    upd->BuddyControl(txt);
    upd->StepUp();
    upd->StepUp();
    EXPECT_EQ(txt->Text(), "2");
    // This step goes from 2 to 3 and the next one has no room left. With Wrap on, the same step
    // from 3 goes round to 0.
    upd->StepUp();
    upd->StepUp();   // stops at Max without Wrap
    EXPECT_EQ(upd->Value(), 3);
    upd->Wrap(true);
    upd->StepUp();
    EXPECT_EQ(upd->Value(), 0);
}

TEST(Controls, CommonDialogCancelErrorAndAnswers)
{
    Form f("frmFiles");
    auto* dlg = f.Add<CommonDialog>("cdlFiles");
    dlg->Filter = "Data sets (*.VDF)|*.VDF|All files (*.*)|*.*";
    dlg->DefaultExt = "VDF";
    // The answers are used up in order, one for each dialog: a file for the first ShowOpen, a
    // cancel for the second, a cancel for the first ShowSave and a name for the last. Pending is
    // then 0.
    ScriptedDialogs dialogs;
    dialogs.AnswerText("/tmp/Farm.VDF").Cancel().Cancel().AnswerText("/tmp/out");
    dlg->ShowOpen();
    EXPECT_EQ(dlg->FileName, "/tmp/Farm.VDF");
    EXPECT_EQ(dlg->FileTitle, "Farm.VDF");
    EXPECT_EQ(dialogs.LastAsked().filter, dlg->Filter);
    dlg->ShowOpen();   // cancelled without CancelError: nothing changes
    EXPECT_EQ(dlg->FileName, "/tmp/Farm.VDF");
    // From here a cancel is reported as error 32755 and no longer passes silently. FAIL leaves the
    // test at once if ShowSave returns normally.
    dlg->CancelError = true;
    try {
        dlg->ShowSave();
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 32755);
        EXPECT_EQ(e.Description(), "Cancel was selected.");
    }
    // The scripted name has no extension, so DefaultExt is added: /tmp/out becomes /tmp/out.VDF.
    dlg->ShowSave();
    EXPECT_EQ(dlg->FileName, "/tmp/out.VDF");
    EXPECT_EQ(dialogs.Pending(), 0);
}

// The mouse reaches the control under it alone: a click or a double-click
// on a label lying in a picture box is the label's, not the box's too.
TEST(Controls, AClickOnAControlInAContainerIsThatControlsAlone)
{
    Form f("frmNested");
    f.Move(0, 0, 6000, 4000);
    auto* pic = f.Add<PictureBox>("picBar");
    pic->Move(120, 120, 3000, 1500);
    auto* lbl = f.Add<Label>("lblBar", pic);
    lbl->Move(0, 300, 3000, 600);
    lbl->Caption("Bar");
    QStringList heard;
    pic->Click = [&] { heard << "pic Click"; };
    pic->DblClick = [&] { heard << "pic DblClick"; };
    lbl->Click = [&] { heard << "lbl Click"; };
    lbl->DblClick = [&] { heard << "lbl DblClick"; };
    f.Show();
    QCoreApplication::processEvents();
    QTest::mouseClick(lbl->widget(), Qt::LeftButton);
    QTest::mouseDClick(lbl->widget(), Qt::LeftButton);
    EXPECT_EQ(heard.join(", "), "lbl Click, lbl DblClick");
    heard.clear();
    // The box's own area is the box's.
    QTest::mouseDClick(pic->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // The point (5, 5) lies above the label, whose top is 300 twips, or 20 pixels, down in the
    // box.
    EXPECT_EQ(heard.join(", "), "pic DblClick");
}

TEST(Controls, PictureBoxDrawsInTwips)
{
    Form f("frmPic");
    auto* pic = f.Add<PictureBox>("picGraph");
    pic->Move(0, 0, 1500, 1500);
    pic->BorderStyle(0);
    // At 15 twips to the pixel the shape runs from pixel 10 to pixel 50, so (20, 20) is painted
    // and (80, 80) stays transparent. The colour has red in its lowest byte.
    pic->Line(150, 150, 750, 750, 0x0000FF, 2);
    EXPECT_EQ(pic->Image().pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(pic->Image().pixelColor(80, 80).alpha(), 0);
    EXPECT_EQ(pic->CurrentX(), 750);
    pic->CurrentX(0);
    pic->CurrentY(900);
    // Printing moves the position down by the height of one line of text, and Cls puts it back to
    // 0 besides wiping the picture.
    pic->Print("Heifers");
    EXPECT_EQ(pic->CurrentY(), 900 + pic->TextHeight("Heifers"));
    pic->Cls();
    EXPECT_EQ(pic->CurrentY(), 0);
    EXPECT_EQ(pic->Image().pixelColor(20, 20).alpha(), 0);
}

TEST(Controls, ScreenshotOfASampleForm)
{
    Form f("frmHerdList");
    f.Caption("Herd List");
    f.Move(0, 0, 9000, 6000);
    auto* fra = f.Add<Frame>("fraCriteria");
    fra->Move(120, 60, 8600, 900);
    fra->Caption("Criteria");
    auto* lbl = f.Add<Label>("lblFrom", fra);
    lbl->Move(120, 330, 900, 255);
    lbl->Caption("&From");
    auto* dtp = f.Add<DTPicker>("dtpFrom", fra);
    dtp->Move(1080, 300, 1600, 315);
    dtp->Value(vb::DateSerial(2024, 3, 5));
    auto* msk = f.Add<MaskEdBox>("mskHerd", fra);
    msk->Move(3000, 300, 1800, 315);
    msk->Mask("UK ######");
    auto* cmd = f.Add<CommandButton>("cmdOK");
    cmd->Move(7600, 5040, 1095, 375);
    cmd->Caption("&OK");

    // The flex grid, filled, on the form's inner area.
    auto* grid = f.Add<FlexGrid>("msgHerd");
    grid->Rows(6);
    grid->Cols(4);
    grid->FixedRows(1);
    const char* heads[] = {"", "Animal", "Breed", "Calved"};
    for (int c = 0; c < 4; ++c)
        grid->TextMatrix(0, c, heads[c]);
    for (int r = 1; r < 6; ++r) {
        grid->TextMatrix(r, 0, QString::number(r));
        grid->TextMatrix(r, 1, QStringLiteral("UK 12345%1").arg(r));
        grid->TextMatrix(r, 2, r % 2 ? "Holstein" : "Angus");
        grid->TextMatrix(r, 3, QStringLiteral("0%1/03/2024").arg(r));
    }
    grid->Move(120, 1080, 8600, 3800);
    EXPECT_EQ(f.Controls().Item("msgHerd"), grid);
    EXPECT_EQ(grid->TypeName(), "MSFlexGrid");
    f.Show();
    // Positions and sizes are divided by 15 and rounded to whole pixels: 120 gives 8, 1080 gives
    // 72, 8600 gives 573 and 3800 gives 253.
    EXPECT_EQ(grid->widget()->geometry(), QRect(8, 72, 573, 253));
    const QImage shot = f.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), TwipsToPixels(f.ScaleWidth()));
    QString dir = qEnvironmentVariable("XAVORA_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::currentPath() + "/test-output";
    // Saving an image does not create folders, so the folder has to exist first; mkpath also makes
    // missing parents and accepts one that is already there.
    QDir().mkpath(dir);
    const QString path = dir + "/forms_sample_form.png";
    ASSERT_TRUE(shot.save(path));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(Controls, TabStripTabsAndSelection)
{
    Form f("frmTabs");
    auto* tab = f.Add<TabStrip>("tabRptView");
    int clicks = 0;
    tab->Click = [&] { ++clicks; };
    // Tabs count from 1, and an index of 0 adds at the end. Putting "first" at 1 afterwards moves
    // chart from 2 to 3, and the pointer to it stays good.
    tab->Add(0, "grid", "Grid");
    Tab* chart = tab->Add(0, "chart", "Chart");
    tab->Add(1, "first", "First");
    EXPECT_EQ(tab->Count(), 3);
    EXPECT_EQ(tab->Item(1)->Key(), "first");
    EXPECT_EQ(chart->Index(), 3);
    EXPECT_EQ(tab->Item("chart"), chart);
    // The counter was hooked up before the tabs were added, so the total of 1 shows one Click for
    // choosing from code and none for adding.
    tab->SelectedItem(chart);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(chart->Selected());
    EXPECT_EQ(chart->Caption(), "Chart");
    // A key may be used once only. The two checks below cover an index past the three tabs and a
    // key that no tab has.
    EXPECT_THROW(tab->Add(0, "grid"), vb::Error);
    EXPECT_THROW(tab->Item(4), vb::Error);
    EXPECT_THROW(tab->Item("none"), vb::Error);
}

} // namespace forms_controls_tests
