// The not-yet-available notice: its texts and its one button.
#include "app/ui/frmNotYet.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

TEST(frmNotYet, OkClosesTheNoticeTitledWithTheProgramsName)
{
    xavtest::ProgramFolder home;
    frmNotYet frm;
    forms::Load(frm);
    EXPECT_EQ(frm.Caption(), "Xavora");
    EXPECT_EQ(frm.lblNotYet->Caption(), "Sorry but this facility is not yet available.....");
    EXPECT_TRUE(frm.cmdOK->Default());
    EXPECT_TRUE(frm.cmdOK->Cancel());   // Escape answers it too
    frm.cmdOK->Value(true);
    EXPECT_FALSE(frm.Loaded());
}
