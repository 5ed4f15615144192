// The cattle-holdings query and the communications run with no service configured.
#include "app/comms/EmailPBCMSWeb.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/clsCTS_CattleHoldings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(clsCTS_CattleHoldingsTest, WithNoServiceNothingIsHeldOrWritten)
{
    auto holdings = std::make_shared<clsCTS_CattleHoldings>();
    holdings->SetCTSUsername(QStringLiteral("user"));
    holdings->SetCTSPassword(QStringLiteral("secret"));
    holdings->SetCTSLocation(QStringLiteral("12/345/6789"));
    holdings->SetCTSSubLocation(QStringLiteral("01"));
    int events = 0;
    holdings->StatusUpdated = [&](const QString&) { ++events; };
    holdings->CTSResultsReceived = [&] { ++events; };
    EXPECT_TRUE(holdings->strServiceName().isEmpty());
    EXPECT_EQ(holdings->CowCountFromCTS(), -1);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("holding.csv"));
    EXPECT_TRUE(holdings->CTSResults_CSV(QStringLiteral("0,1,7"), true, file).isEmpty());
    EXPECT_FALSE(QFile::exists(file));

    EmailPBCMSWeb::SetCattleHoldings(holdings);
    EXPECT_EQ(EmailPBCMSWeb::CattleHoldings(), holdings);
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::CattleMovementService;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    EXPECT_FALSE(requests[0].done);
    EXPECT_EQ(events, 0);
    EmailPBCMSWeb::SetCattleHoldings(nullptr);
}

} // namespace
