// The data-refresh screen as the import helper sees it: an owner form that
// shows the helper's progress lines.
#include "app/main/frmVetNewRefresh.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

TEST(frmVetNewRefresh, ShowsTheImportHelpersProgressLines)
{
    frmVetNewRefresh screen;
    forms::Form& owner = screen;
    EXPECT_FALSE(screen.fraProgress->Visible());
    auto* progress = dynamic_cast<ulvanimals::ImportProgressOwner*>(&owner);
    ASSERT_NE(progress, nullptr);
    progress->UpdateProgress(QStringLiteral("Importing File..."), QStringLiteral("Stage 2 of 6: Checking Quality."));
    EXPECT_TRUE(screen.fraProgress->Visible());
    EXPECT_EQ(screen.lblProgressMajor->Caption(), "Importing File...");
    EXPECT_EQ(screen.lblProgressMinor->Caption(), "Stage 2 of 6: Checking Quality.");
}
