/*
 * Checks ulvCheckBox against a real check box on the test form: disabling must reach both the form
 * control and its Qt widget, and Return must move the focus on without ticking.
 */
#include "app/ui/ulvCheckBox.h"

#include "app/ui/tests/WrapperTestForm.h"
#include "platform/forms/Colors.h"

using xavtest::WrapperFormTest;

class ulvCheckBoxTest : public WrapperFormTest {};

TEST_F(ulvCheckBoxTest, DisablingGreysBoxAndCaption)
{
    form.chkOption->ForeColor(forms::vbBlue);
    ulvCheckBox chk;
    chk.Client(form.chkOption);
    chk.Enabled(false);
    EXPECT_FALSE(form.chkOption->Enabled());
    EXPECT_FALSE(form.chkOption->widget()->isEnabled());
    EXPECT_EQ(form.chkOption->ForeColor(), forms::vbGrayText);
    // A wrapper that saved the current colour on each call would save grey here, losing the blue
    // expected below.
    chk.Enabled(false);   // twice keeps the caption's own colour
    chk.Enabled(true);
    EXPECT_TRUE(form.chkOption->widget()->isEnabled());
    EXPECT_EQ(form.chkOption->ForeColor(), forms::vbBlue);
}

TEST_F(ulvCheckBoxTest, EnterMovesOn)
{
    ulvCheckBox chk;
    chk.Client(form.chkOption);
    form.chkOption->SetFocus();
    xavtest::KeyClick(form.chkOption->widget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(form.chkOption->widget()->hasFocus());
    EXPECT_EQ(form.chkOption->Value(), forms::vbUnchecked);
}
