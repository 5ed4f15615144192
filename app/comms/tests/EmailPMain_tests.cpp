// A communications session through a recording transport: the busy flag
// while it runs, progress in the status window or the caller's box, and the
// user's abort ending it with its result text and log line.
#include "app/comms/EmailPMain.h"

#include "app/tests/ProgramFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <gtest/gtest.h>

namespace EmailPMain_tests {

// A status window that records what it is told.
class RecordingStatus : public EmailPMain::StatusWindow {
public:
    explicit RecordingStatus(QStringList& events) : m_events(events) {}
    void ShowStatus() override { m_events << QStringLiteral("show"); }
    void HideStatus() override { m_events << QStringLiteral("hide"); }
    void AddProgress(const QString& line) override { m_events << line; }

private:
    QStringList& m_events;
};

class EmailSession : public ::testing::Test {
protected:
    void TearDown() override
    {
        EmailPMain::SetTransport({});
        EmailPMain::SetStatusWindowFactory({});
    }
    xavtest::ProgramFolder home;
    QStringList events;
};

TEST_F(EmailSession, WithoutATransportNothingIsDone)
{
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::SendSpool;
    requests[0].done = true;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    EXPECT_FALSE(requests[0].done);
    EXPECT_FALSE(EmailPMain::IsEmailPActive());
}

TEST_F(EmailSession, TheTransportGetsTheRequestsAndWritesToTheStatusWindow)
{
    EmailPMain::SetStatusWindowFactory([this] { return std::make_unique<RecordingStatus>(events); });
    std::vector<int> kinds;
    bool activeInside = false;
    EmailPMain::SetTransport([&](std::vector<EmailPMain::TransferRequest>& requests, const EmailPMain::TransmitSession& s) {
        activeInside = EmailPMain::IsEmailPActive();
        for (auto& r : requests) {
            kinds.push_back(r.kind);
            s.Progress(QStringLiteral("Sending"));
            r.done = true;
        }
        return true;
    });
    std::vector<EmailPMain::TransferRequest> requests(2);
    requests[0].kind = EmailPMain::SendSpool;
    requests[1].kind = EmailPMain::CheckMail;
    requests[1].recipient = QStringLiteral("FARM");
    EXPECT_TRUE(EmailPMain::EmailPTransmit(requests, nullptr));
    EXPECT_TRUE(activeInside);
    EXPECT_FALSE(EmailPMain::IsEmailPActive());
    EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
    EXPECT_EQ(events, QStringList({"show", "Sending", "Sending", "hide"}));
}

TEST_F(EmailSession, TheUsersAbortEndsTheSession)
{
    EmailPMain::SetTransport([](std::vector<EmailPMain::TransferRequest>& requests, const EmailPMain::TransmitSession& s) {
        EmailPMain::EmailPAbort();   // the status window's Cancel, pressed while it runs
        for (auto& r : requests) r.done = !s.Aborted();
        return true;
    });
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::DownloadUpdate;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    EXPECT_EQ(EmailPMain::EmailPResultText(), QStringLiteral("You cancelled the transmission."));
    EXPECT_TRUE(QString::fromLatin1(os::readFile(os::joinPath(home.path(), QStringLiteral("emailp.log"))))
                    .contains(QStringLiteral("EmailPAbort: User terminates connection")));
}

} // namespace EmailPMain_tests
