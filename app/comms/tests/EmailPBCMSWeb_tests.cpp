// The web-service request state: state 3 starts the communications time-out
// countdown at 25, state 4 closes the request as complete and logs it, and a
// new request opens again.
#include "app/comms/EmailPBCMSWeb.h"

#include "app/tests/ProgramFolder.h"
#include "platform/os/Path.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(EmailPBCMSWeb, StatesMoveTheRequestOn)
{
    xavtest::ProgramFolder home;
    EmailPBCMSWeb::SetCattleHoldings(std::make_shared<clsCTS_CattleHoldings>());
    EXPECT_FALSE(EmailPBCMSWeb::RequestComplete());
    EmailPBCMSWeb::BCMS_WEB_State(3);
    EXPECT_EQ(EmailPBCMSWeb::CommsTimeOutCountdown(), 25);
    EXPECT_FALSE(EmailPBCMSWeb::RequestComplete());
    EmailPBCMSWeb::BCMS_WEB_State(4);
    EXPECT_TRUE(EmailPBCMSWeb::RequestComplete());
    EXPECT_EQ(EmailPBCMSWeb::CommsTimeOutCountdown(), 0);
    EmailPBCMSWeb::BCMS_WEB_State(7);   // no such state: nothing changes
    EXPECT_TRUE(EmailPBCMSWeb::RequestComplete());
    EmailPBCMSWeb::SetCattleHoldings(nullptr);
    EXPECT_FALSE(EmailPBCMSWeb::RequestComplete());
}
