#include "app/ui/UlvTextBox.h"

#include "app/ui/tests/WrapperTestForm.h"
#include "platform/forms/Colors.h"

#include <QImage>
#include <QPixmap>

using xavtest::WrapperFormTest;

class UlvTextBoxTest : public WrapperFormTest {};

TEST_F(UlvTextBoxTest, InputModesTakeOnlyTheKeysOfTheirNumbers)
{
    struct Case { const char* use; const char* typed; const char* shown; };
    const Case cases[] = {
        {"Q0", "12a.5-3", "1253"},        // whole numbers: no point, no letters
        {"Q0", "-12-", "-12"},            // a sign only at the start, once
        {"Q1", "12.34.5", "12.3"},        // one decimal, one point
        {"q1", "7.", "7."},               // codes kept in capitals
        {"C", "99.999", "99.99"},         // currency: two decimals
        {"C4", "1.23456", "1.2345"},
        {"Q", "3.14159x", "3.14159"},     // a quantity takes any decimals
        {"", "ab1.-", "ab1.-"},           // plain text takes everything
        {"R", "ab12", "AB12"},            // a reference in capitals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.typed);
        form.txtFirst->Text(QString());
        UlvTextBox box;
        box.Client(form.txtFirst);
        box.Use(QString::fromLatin1(c.use));
        Type(form.txtFirst, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.txtFirst->Text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(UlvTextBoxTest, CapsOnlyAndTypingOverASelection)
{
    UlvTextBox box;
    box.Client(form.txtFirst);
    box.CapsOnly(true);
    Type(form.txtFirst, QStringLiteral("ab-c"));
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("AB-C"));

    // A selected decimal part can be typed over although the decimals are full.
    box.CapsOnly(false);
    box.Use(QStringLiteral("Q1"));
    form.txtFirst->Text(QStringLiteral("12.5"));
    form.txtFirst->SelStart(3);
    form.txtFirst->SelLength(1);
    xavtest::KeyClicks(form.txtFirst->widget(), QStringLiteral("7"));
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("12.7"));
}

TEST_F(UlvTextBoxTest, TextIsFormattedForTheMode)
{
    UlvTextBox box;
    box.Client(form.txtFirst);
    box.Use(QStringLiteral("Q2"));
    box.Text(QStringLiteral("3.14159"));
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("3.14"));
    box.Use(QStringLiteral("Q0"));
    box.Text(QStringLiteral("7"));
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("7"));
    box.Text(QString());
    EXPECT_EQ(form.txtFirst->Text(), QString());
    box.Use(QStringLiteral("C"));
    box.Text(QStringLiteral("5"));
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("5.00"));
}

TEST_F(UlvTextBoxTest, EnterMovesOnAndFocusColourComesAndGoes)
{
    UlvTextBox first, last;
    first.Client(form.txtFirst);
    last.Client(form.txtLast);
    form.cboList->SetFocus();
    form.txtFirst->SetFocus();
    ASSERT_TRUE(form.txtFirst->widget()->hasFocus());
    EXPECT_EQ(form.txtFirst->BackColor(), ControlWrapper::FocusColour());

    xavtest::KeyClick(form.txtFirst->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(form.txtFirst->widget()->hasFocus());
    EXPECT_EQ(form.txtFirst->BackColor(), forms::vbWindowBackground);

    // With NoReturnTab Enter stays.
    form.txtLast->SetFocus();
    last.NoReturnTab(true);
    xavtest::KeyClick(form.txtLast->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(form.txtLast->widget()->hasFocus());
    EXPECT_EQ(form.txtLast->BackColor(), ControlWrapper::FocusColour());

    // A form with a default button: Enter presses it and the focus stays.
    last.NoReturnTab(false);
    int pressed = 0;
    form.cmdHelp->Click = [&] { ++pressed; };
    form.cmdHelp->Default(true);
    xavtest::KeyClick(form.txtLast->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(form.txtLast->widget()->hasFocus());
}

TEST_F(UlvTextBoxTest, DisabledLookAndTheFormsOwnHandler)
{
    QStringList seen;
    form.txtFirst->KeyPress = [&](int& KeyAscii) { seen << QString(QChar(KeyAscii)); };
    UlvTextBox box;
    box.Client(form.txtFirst);
    box.Use(QStringLiteral("Q0"));
    Type(form.txtFirst, QStringLiteral("1x"));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("1"));   // the form's own handler still runs
    EXPECT_EQ(form.txtFirst->Text(), QStringLiteral("1"));

    box.Enabled(false);
    EXPECT_FALSE(form.txtFirst->Enabled());
    form.cboList->SetFocus();
    EXPECT_EQ(form.txtFirst->BackColor(), forms::vbButtonFace);
    box.Enabled(true);
    EXPECT_EQ(form.txtFirst->BackColor(), forms::vbWindowBackground);
}

// The lite disabled look: light grey (239, 239, 239) behind bold text, as the
// box is drawn; enabled again, the window colour and the box's own weight.
TEST_F(UlvTextBoxTest, TheLiteDisabledLookIsLightGreyWithBoldText)
{
    form.txtFirst->Text(QStringLiteral("12"));
    UlvTextBox box;
    box.Client(form.txtFirst);
    EXPECT_FALSE(box.LiteDisabled());
    box.LiteDisabled(true);
    box.Enabled(false);
    QApplication::processEvents();
    EXPECT_FALSE(form.txtFirst->Enabled());
    EXPECT_EQ(form.txtFirst->BackColor(), forms::RGB(239, 239, 239));
    EXPECT_TRUE(form.txtFirst->FontBold());
    QWidget* shown = form.txtFirst->widget();
    const QImage picture = shown->grab().toImage();
    // Right of the text, clear of the border.
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 6, picture.height() / 2)), QColor(239, 239, 239));

    box.Enabled(true);
    EXPECT_EQ(form.txtFirst->BackColor(), forms::vbWindowBackground);
    EXPECT_FALSE(form.txtFirst->FontBold());
    // A box bold by design stays bold.
    form.txtFirst->FontBold(true);
    box.Enabled(false);
    box.Enabled(true);
    EXPECT_TRUE(form.txtFirst->FontBold());
    // Without the lite look a disabled box is button-face and keeps its weight.
    form.txtFirst->FontBold(false);
    box.LiteDisabled(false);
    box.Enabled(false);
    EXPECT_EQ(form.txtFirst->BackColor(), forms::vbButtonFace);
    EXPECT_FALSE(form.txtFirst->FontBold());
}

// Enter goes first to the form (key preview), then to the box's own handler;
// the wrapper moves on only when neither of them took the key.
TEST_F(UlvTextBoxTest, EnterReachesTheFormAndTheBoxBeforeTheWrapperMovesOn)
{
    int searched = 0;
    form.txtFirst->KeyPress = [&](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ++searched;
        }
    };
    UlvTextBox box;
    box.Client(form.txtFirst);
    form.txtFirst->SetFocus();
    ASSERT_TRUE(form.txtFirst->widget()->hasFocus());
    xavtest::KeyClick(form.txtFirst->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(searched, 1);
    EXPECT_TRUE(form.txtFirst->widget()->hasFocus());

    // The form's key preview takes it: the box's handler never sees it.
    form.KeyPreview(true);
    form.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13) KeyAscii = 0;
    };
    xavtest::KeyClick(form.txtFirst->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(searched, 1);
    EXPECT_TRUE(form.txtFirst->widget()->hasFocus());

    // Nobody takes it: the wrapper moves on.
    form.KeyPress = nullptr;
    form.txtFirst->KeyPress = nullptr;
    box.Client(form.txtFirst);
    xavtest::KeyClick(form.txtFirst->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(form.txtFirst->widget()->hasFocus());
}
