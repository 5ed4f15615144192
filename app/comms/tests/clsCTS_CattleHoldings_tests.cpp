// The cattle-holdings query over a fake cattle-movement service: no reply
// held (a count of -1) until the service answers, the CSV text by column
// list, the request the service is sent (the software password as its MD5
// digest), the three events, and a request refused, stopped by the user or
// closed by a warning.
#include "app/comms/CTSServiceClient.h"
#include "app/comms/EmailPBCMSWeb.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/clsCTS_CattleHoldings.h"

#include "app/tests/ProgramFolder.h"
#include "libs/shared/digests/MD5.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <gtest/gtest.h>

namespace clsCTS_CattleHoldings_tests {

// A service that answers from a script: the reply to give, and what to do
// while "waiting" for it.
class FakeCattleService : public cts::ServiceClient {
public:
    QString ServiceName() const override { return QStringLiteral("Fake CTS"); }
    cts::CattleOnHoldingReply CattleOnHolding(const cts::CattleOnHoldingRequest& request,
                                              const cts::RequestProgress& progress) override
    {
        // The request is recorded before the wait, so one that is stopped later still shows in
        // asked. The last test relies on the list staying empty when the service is not reached at
        // all.
        asked.push_back(request);
        progress.Status(QStringLiteral("Contacting Fake CTS"));
        // An empty std::function tests false, so by default the fake answers at once. A hook runs
        // inside the request, where a test can read the countdown, change the state or abort.
        if (whileWaiting) {
            whileWaiting();
            // A real client waits for its reply until told to stop.
            for (int i = 0; i < 1000 && !progress.Stopped(); ++i) {
            }
            // The loop gives up after 1000 looks at the stop flag, so a hook that only shortens
            // the time-out falls through to the scripted reply instead of hanging the test.
            if (progress.Stopped()) {
                // A new reply rather than the scripted one, so the two animals set up by the
                // fixture do not come back with a stopped request.
                cts::CattleOnHoldingReply stopped;
                stopped.error = QStringLiteral("Request stopped");
                return stopped;
            }
        }
        return reply;
    }
    cts::CattleOnHoldingReply reply;
    std::function<void()> whileWaiting;
    std::vector<cts::CattleOnHoldingRequest> asked;
};

// Builds one animal with fixed days: born on 2 April of bornYear, on the holding since 30 November
// of onYear. One dam tag serves as genetic and surrogate dam, which is why the expected rows
// repeat it in two columns.
cts::HoldingAnimal ctsAnimal(const char* tag, int bornYear, const char* breed, const char* sex, const char* dam,
                             const char* sire, int onYear)
{
    cts::HoldingAnimal a;
    a.earTag = QString::fromLatin1(tag);
    // Year 0 gives the zero date for an animal without a birth date; the expected CSV has an empty
    // field there.
    a.dateOfBirth = bornYear ? vb::DateSerial(bornYear, 4, 2) : vb::Date(0.0);
    a.breed = QString::fromLatin1(breed);
    a.sex = QString::fromLatin1(sex);
    a.geneticDam = QString::fromLatin1(dam);
    a.surrogateDam = QString::fromLatin1(dam);
    a.sire = QString::fromLatin1(sire);
    a.dateOnHolding = vb::DateSerial(onYear, 11, 30);
    return a;
}

class CattleHoldingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = std::make_shared<FakeCattleService>();
        service->reply.received = true;
        // The second animal carries the awkward values: no birth date, no dam, and a comma in the
        // breed that would split the CSV field if it were written unchanged.
        service->reply.animals = {ctsAnimal("UK123456700001", 2019, "HO", "F", "UK123456600002", "", 2019),
                                  ctsAnimal("UK123456700002", 0, "AA, x", "M", "", "UK999", 2020)};
        cts::SetServiceClient(service);
        holdings = std::make_shared<clsCTS_CattleHoldings>();
        holdings->SetCTSUsername(QStringLiteral("123-456-789"));
        holdings->SetCTSPassword(QStringLiteral("farm secret"));
        holdings->SetCTSLocation(QStringLiteral("12/345/6789"));
        holdings->SetCTSSubLocation(QStringLiteral("01"));
        // The three handlers write to one list, so a test can compare the order across the kinds
        // of event as well as their texts.
        holdings->StatusUpdated = [this](const QString& t) { events << QStringLiteral("status: ") + t; };
        holdings->CTSWarning = [this](const QString& t) { events << QStringLiteral("warning: ") + t; };
        holdings->CTSResultsReceived = [this] { events << QStringLiteral("received"); };
        EmailPBCMSWeb::SetCattleHoldings(holdings);
    }
    void TearDown() override
    {
        // Without this the query would stay installed after the fixture, while its handlers still
        // capture the fixture's address.
        EmailPBCMSWeb::SetCattleHoldings(nullptr);
        cts::SetServiceClient(nullptr);
    }
    // Sends a single cattle-movement request through the program's own transmit path. With one
    // request its done mark and the overall result must agree, so that is checked on each call.
    bool transmit()
    {
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::CattleMovementService;
        const bool ok = EmailPMain::EmailPTransmit(requests, nullptr);
        EXPECT_EQ(requests[0].done, ok);
        return ok;
    }
    QString log() const { return QString::fromLatin1(os::readFile(home.filePath(QStringLiteral("emailp.log")))); }

    xavtest::ProgramFolder home;
    std::shared_ptr<FakeCattleService> service;
    std::shared_ptr<clsCTS_CattleHoldings> holdings;
    QStringList events;
};

TEST_F(CattleHoldingsTest, TheCountIsMinusOneUntilAReplyIsHeldAndTheCsvFollowsTheColumnList)
{
    const QString file = home.filePath(QStringLiteral("holding.csv"));
    EXPECT_EQ(holdings->CowCountFromCTS(), -1);
    EXPECT_TRUE(holdings->CTSResults_CSV(QStringLiteral("0,1"), true, file).isEmpty());
    EXPECT_FALSE(QFile::exists(file)) << "no reply: no file";

    ASSERT_TRUE(transmit());
    EXPECT_EQ(holdings->CowCountFromCTS(), 2);
    struct Case {
        // An item of the list is a column number from 0 to 8, or else text copied as it stands. In
        // "9,x, 3 " the 9 is out of range and x is no number, so both are repeated, while 3 is
        // trimmed and gives the sex, F then M.
        const char* columns;
        bool header;
        const char* text;
    } cases[] = {
        {"0,1,2,3,4,5,6,7,8", false,
         "UK123456700001,02/04/2019,HO,F,UK123456600002,UK123456600002,,30/11/2019,1\r\n"
         "UK123456700002,,AA  x,M,,,UK999,30/11/2020,2\r\n"},
        {"8,0", true, "Line Number,Ear Tag\r\n1,UK123456700001\r\n2,UK123456700002\r\n"},
        // The launcher's list: a fixed text, a letter and twenty empty columns.
        {"CHD               ,A,8,0,2,3,1,4,5,6,7,,,,,,,,,,,,,,,,,,,,", false,
         "CHD               ,A,1,UK123456700001,HO,F,02/04/2019,UK123456600002,UK123456600002,,30/11/2019,,,,,,,,,,,,,,,,,,,,\r\n"
         "CHD               ,A,2,UK123456700002,AA  x,M,,,,UK999,30/11/2020,,,,,,,,,,,,,,,,,,,,\r\n"},
        {"9,x, 3 ", false, "9,x,F\r\n9,x,M\r\n"},
    };
    for (const Case& c : cases) {
        // The cases share one file, so the comparison below also shows that a call replaces the
        // earlier content. The comma in "AA, x" comes out as a space, hence the two spaces in "AA
        // x".
        const QString text = holdings->CTSResults_CSV(QString::fromLatin1(c.columns), c.header, file);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.columns;
        EXPECT_EQ(QString::fromLatin1(os::readFile(file)), text) << "the file holds the text";
    }
    EXPECT_TRUE(holdings->CTSResults_CSV(QStringLiteral("0"), false, QString()).startsWith(QStringLiteral("UK1")))
        << "no file name: the text alone";
}

TEST_F(CattleHoldingsTest, TheServiceIsSentTheLoginAndTheSoftwarePasswordDigestAndTheEventsAreRaised)
{
    // Saved before the request is sent, since the digest in the request is made from this setting.
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QStringLiteral("CTSSoftwarePassword"),
                    QStringLiteral("software pass"));
    EXPECT_EQ(holdings->strServiceName(), QStringLiteral("Fake CTS"));
    // While the request waits, its time-out runs; the launcher's "&Cancel" cuts it to 25 s.
    std::vector<int> countdown;
    // The countdown is read twice, before and after state 3, which gives the expected pair of the
    // full time-out and 25.
    service->whileWaiting = [&countdown] {
        countdown.push_back(EmailPBCMSWeb::CommsTimeOutCountdown());
        EmailPBCMSWeb::BCMS_WEB_State(3);
        countdown.push_back(EmailPBCMSWeb::CommsTimeOutCountdown());
    };
    ASSERT_TRUE(transmit());
    EXPECT_EQ(countdown, (std::vector<int>{EmailPBCMSWeb::cnstServiceTimeOut, 25}));
    EXPECT_EQ(EmailPBCMSWeb::CommsTimeOutCountdown(), 0) << "none runs once the request is over";
    ASSERT_EQ(service->asked.size(), 1u);
    const cts::CattleOnHoldingRequest& r = service->asked[0];
    EXPECT_EQ(r.username, QStringLiteral("123-456-789"));
    EXPECT_EQ(r.password, QStringLiteral("farm secret"));
    EXPECT_EQ(r.location, QStringLiteral("12/345/6789"));
    EXPECT_EQ(r.subLocation, QStringLiteral("01"));
    EXPECT_EQ(r.softwarePasswordDigest, MD5().CalculateMD5(QStringLiteral("software pass")));
    EXPECT_EQ(r.softwarePasswordDigest.size(), 32);
    // The whole list is compared, so the order counts: the query's own status, the service's
    // status, the number of animals, and the received event last.
    EXPECT_EQ(events, (QStringList{QStringLiteral("status: Requesting Cattle on Holding 12/345/6789"),
                                   QStringLiteral("status: Contacting Fake CTS"),
                                   QStringLiteral("status: 2 animals received"), QStringLiteral("received")}));
    const QString written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("Cattle on Holding request to Fake CTS"))) << written.toStdString();
    // The word "secret" is part of the login password, so its absence shows that this password
    // stayed out of the log; the software password is looked for in full.
    EXPECT_FALSE(written.contains(QStringLiteral("secret")));
    EXPECT_FALSE(written.contains(QStringLiteral("software pass")));
    EXPECT_FALSE(EmailPMain::IsEmailPActive());
}

TEST_F(CattleHoldingsTest, ARequestRefusedStoppedOrClosedHoldsNoReply)
{
    // A null error means that the service would have answered normally and only the hook ends the
    // request; a given error makes the scripted reply a refusal.
    struct Case {
        const char* name;
        std::function<void()> whileWaiting;
        const char* error;
        const char* warning;   // the warning raised, if any
        const char* result;    // the session's result text (a failed one keeps its last line)
    };
    const Case cases[] = {
        {"refused", {}, "Invalid login", "Invalid login", "Invalid login"},
        {"stopped by the user", [] { EmailPMain::EmailPAbort(); }, nullptr, "Request stopped",
         "You cancelled the transmission."},
        {"closed as complete", [] { EmailPBCMSWeb::BCMS_WEB_State(4); }, nullptr, "Request stopped",
         "Request stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reply held from before goes with the next request.
        service->reply.received = true;
        service->whileWaiting = {};
        // A good request goes first, so the -1 below shows that a failed one drops the reply held
        // before, not merely that none had arrived.
        ASSERT_TRUE(transmit());
        ASSERT_EQ(holdings->CowCountFromCTS(), 2);
        events.clear();
        service->whileWaiting = c.whileWaiting;
        service->reply.received = c.error == nullptr;
        service->reply.error = c.error ? QString::fromLatin1(c.error) : QString();
        EXPECT_FALSE(transmit());
        EXPECT_EQ(holdings->CowCountFromCTS(), -1);
        EXPECT_TRUE(holdings->CTSResults_CSV(QStringLiteral("0"), false, QString()).isEmpty());
        EXPECT_TRUE(events.contains(QStringLiteral("warning: ") + QString::fromLatin1(c.warning)))
            << events.join(u'|').toStdString();
        EXPECT_FALSE(events.contains(QStringLiteral("received")));
        EXPECT_EQ(EmailPMain::EmailPResultText(), QString::fromLatin1(c.result));
        EXPECT_EQ(EmailPBCMSWeb::CommsTimeOutCountdown(), 0) << "no request runs";
    }
}

TEST_F(CattleHoldingsTest, WithNoServiceInstalledNothingIsAskedOrHeld)
{
    // The fixture keeps its own pointer to the service, so the test can still look at asked and
    // see that nothing reached it.
    cts::SetServiceClient(nullptr);
    EXPECT_TRUE(holdings->strServiceName().isEmpty());
    EXPECT_FALSE(transmit());
    EXPECT_EQ(holdings->CowCountFromCTS(), -1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(service->asked.empty());
}

} // namespace clsCTS_CattleHoldings_tests
