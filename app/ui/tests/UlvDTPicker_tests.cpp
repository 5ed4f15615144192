#include "app/ui/UlvDTPicker.h"

#include "app/ui/tests/WrapperTestForm.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Date.h"

using xavtest::WrapperFormTest;

class UlvDTPickerTest : public WrapperFormTest {};

TEST_F(UlvDTPickerTest, HideContentsBlanksTheDateAndGivesItBack)
{
    form.dtpDate->Value(vb::Variant(vb::DateSerial(2024, 3, 9)));
    form.dtpDate->Format(forms::dtpCustom);
    form.dtpDate->CustomFormat(QStringLiteral("MMM/yyy"));
    UlvDTPicker dtp;
    dtp.Client(form.dtpDate);
    dtp.HideContents(true);
    dtp.HideContents(true);   // twice keeps the first format
    EXPECT_EQ(form.dtpDate->CustomFormat(), QStringLiteral(" "));
    EXPECT_FALSE(form.dtpDate->Enabled());
    dtp.HideContents(false);
    EXPECT_EQ(form.dtpDate->Format(), forms::dtpCustom);
    EXPECT_EQ(form.dtpDate->CustomFormat(), QStringLiteral("MMM/yyy"));
    EXPECT_TRUE(form.dtpDate->Enabled());
    EXPECT_EQ(form.dtpDate->Value(), vb::Variant(vb::DateSerial(2024, 3, 9)));
}

TEST_F(UlvDTPickerTest, HideContentsWithACoverLaysItOverThePicker)
{
    auto* cover = form.Add<forms::PictureBox>(QStringLiteral("picDOBCover"));
    cover->Visible(false);
    UlvDTPicker dtp;
    dtp.Client(form.dtpDate);
    dtp.Cover(cover);
    dtp.HideContents(true);
    EXPECT_TRUE(cover->Visible());
    EXPECT_EQ(cover->Left(), form.dtpDate->Left());
    EXPECT_EQ(cover->Top(), form.dtpDate->Top());
    EXPECT_EQ(cover->Width(), form.dtpDate->Width());
    EXPECT_EQ(form.dtpDate->Format(), forms::dtpShortDate);   // the format untouched
    EXPECT_FALSE(form.dtpDate->Enabled());
    dtp.HideContents(false);
    EXPECT_FALSE(cover->Visible());
    EXPECT_TRUE(form.dtpDate->Enabled());

    dtp.Enabled(false);
    EXPECT_FALSE(dtp.Enabled());
}
