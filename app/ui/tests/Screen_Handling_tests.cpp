// Going back to the main screen.
#include "app/ui/Screen_Handling.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

TEST(Screen_Handling, TheMainScreenIsShownAndActivatedAgain)
{
    xavtest::ProgramFolder home;
    forms::Form intro(QStringLiteral("frmIntro"));
    QStringList events;
    bool discoveryOffMeanwhile = false;
    intro.Deactivate = [&] { events.append(QStringLiteral("Deactivate")); };
    intro.Activate = [&] {
        events.append(QStringLiteral("Activate"));
        discoveryOffMeanwhile = xavora::g->bDisableParentDiscovery;
    };
    Screen_Handling::ReturnToMainScreen(QStringLiteral("frmReport"));  // not loaded: nothing
    EXPECT_TRUE(events.isEmpty());

    forms::Load(intro);
    Screen_Handling::ReturnToMainScreen(QStringLiteral("frmReport"));
    EXPECT_TRUE(intro.isVisible());
    // Showing may activate it first; then it is deactivated and activated again.
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.mid(events.size() - 2),
              (QStringList{QStringLiteral("Deactivate"), QStringLiteral("Activate")}));
    EXPECT_TRUE(discoveryOffMeanwhile);
    EXPECT_FALSE(xavora::g->bDisableParentDiscovery);
}
