// A communications session through a recording transport: the busy flag
// while it runs, progress in the status window or the caller's box, and the
// user's abort ending it with its result text and log line.
#include "app/comms/EmailPMain.h"

#include "app/tests/ProgramFolder.h"
#include "app/ui/modAPITimers.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QFile>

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
    // No status window but the test's own (the start-up's may be left
    // registered by an earlier test).
    void SetUp() override { EmailPMain::SetStatusWindowFactory({}); }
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

// A session that shows its own status window tells a failure before the
// window closes (its lines go with it); the user's own abort, a caller's
// progress box and the automatic update window's sessions get no box.
TEST_F(EmailSession, AFailureIsToldBeforeTheStatusWindowCloses)
{
    EmailPMain::SetStatusWindowFactory([this] { return std::make_unique<RecordingStatus>(events); });
    bool abort = false;
    EmailPMain::SetTransport([&](std::vector<EmailPMain::TransferRequest>& requests, const EmailPMain::TransmitSession& s) {
        if (abort) EmailPMain::EmailPAbort();
        s.Progress(QStringLiteral("No outgoing mail server is set up."));
        for (auto& r : requests) r.done = false;
        return false;
    });
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::SendSpool;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([this](const forms::DialogRequest&) {
            events << QStringLiteral("told");
            return forms::DialogAnswer();
        });
        EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("The e-mail could not be sent:\r\n\r\nNo outgoing mail server is set up."));
        EXPECT_EQ(events, QStringList({"show", "No outgoing mail server is set up.", "told", "hide"}));
    }
    forms::ScriptedDialogs none;
    abort = true;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    abort = false;
    xavora::g_blnAutoUpdateShowing = true;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    xavora::g_blnAutoUpdateShowing = false;
    forms::TextBox box;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr, &box));
    EXPECT_TRUE(none.Asked().empty());
}

// Each line carries its level; the installation's level decides how much is
// written (the user's abort always is).
TEST_F(EmailSession, TheLogWritesTheLinesUpToItsLevel)
{
    struct Case {
        int level;
        QStringList written;
    };
    const Case cases[] = {
        {0, {"0 zero"}},
        {2, {"0 zero", "1 one", "2 two"}},
        {6, {"0 zero", "1 one", "2 two", "3 three", "4 four", "5 five", "6 six"}},
    };
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six"};
    const QString file = os::joinPath(home.path(), QStringLiteral("emailp.log"));
    for (const Case& c : cases) {
        QFile::remove(file);
        EmailPMain::SetEmailPLogLevel(c.level);
        EXPECT_EQ(EmailPMain::EmailPLogLevel(), c.level);
        for (int n = 0; n <= 6; ++n) EmailPMain::WriteEmailPLog(n, QString::fromLatin1(words[n]));
        QStringList lines;
        for (const QString& l : QString::fromLatin1(os::readFile(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << l.mid(20);   // after "dd/mm/yyyy hh:mm:ss "
        EXPECT_EQ(lines, c.written) << c.level;
    }
    EmailPMain::SetEmailPLogLevel(0);
    EmailPMain::EmailPAbort();
    EXPECT_TRUE(QString::fromLatin1(os::readFile(file)).contains(QStringLiteral("0 EmailPAbort: User terminates connection")));
    EmailPMain::SetEmailPLogLevel(4);
}

} // namespace EmailPMain_tests
