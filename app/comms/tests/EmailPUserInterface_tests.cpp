// The e-mail status window: it comes up over the others without taking the
// focus from the window the user types in, its Cancel stops the session, and
// a window shown again after it was removed shows its design texts.
#include "app/comms/EmailPUserInterface.h"

#include "app/comms/EmailPMain.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace EmailPUserInterface_tests {

TEST(EmailPUserInterface, ShownWithoutTakingTheFocusAndItsCancelStopsTheSession)
{
    xavtest::ProgramFolder home;
    QLineEdit typing;
    typing.setWindowTitle(QStringLiteral("Where the user types"));
    typing.show();
    typing.activateWindow();
    ASSERT_TRUE(xavtest::WaitUntilActive(typing));
    typing.setFocus();

    EmailPUserInterface status;
    status.ShowStatus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(status.Visible());
    EXPECT_TRUE(status.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(status.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(typing.isActiveWindow()) << "the window the user works in keeps the activation";
    EXPECT_EQ(QApplication::focusWidget(), &typing);
    status.txtProgress->Text(QStringLiteral("Sending TRANSFER.OUT"));
    xavtest::KeepScreenshot(status, QStringLiteral("EmailPUserInterface.png"));

    bool aborted = false;
    EmailPMain::SetTransport([&](std::vector<EmailPMain::TransferRequest>&, const EmailPMain::TransmitSession& s) {
        // The user clicks Cancel while the session runs.
        EXPECT_TRUE(xavtest::Click(status.btnGoStop));
        aborted = s.Aborted();
        return true;
    });
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::SendSpool;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    EmailPMain::SetTransport({});
    EXPECT_TRUE(aborted);
    EXPECT_EQ(EmailPMain::EmailPResultText(), QStringLiteral("You cancelled the transmission."));

    // The countdown changes the window; the next showing is as designed.
    status.fraHangUp->Visible(true);
    status.btnGoStop->Caption(QStringLiteral("Hang Up Now"));
    status.Label2->Caption(QStringLiteral("1 mins and 45 secs"));
    xavtest::KeepScreenshot(status, QStringLiteral("EmailPUserInterface_hangup.png"));
    status.HideStatus();
    EXPECT_FALSE(status.Loaded());
    status.ShowStatus();
    EXPECT_EQ(status.btnGoStop->Caption(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(status.fraHangUp->Visible());
    EXPECT_TRUE(status.txtProgress->Text().isEmpty());
    status.HideStatus();
}

// A send from a modal window (the e-mail details, which stay up while their
// mail goes): the status window shown over it still takes its Cancel.
TEST(EmailPUserInterface, ShownOverAModalWindowItsCancelStillStopsTheSession)
{
    xavtest::ProgramFolder home;
    QLineEdit details;
    details.setWindowTitle(QStringLiteral("Email Data Details"));
    details.setWindowModality(Qt::ApplicationModal);
    details.show();
    ASSERT_TRUE(xavtest::WaitUntilActive(details));
    ASSERT_EQ(QApplication::activeModalWidget(), &details);

    EmailPUserInterface status;
    // What the window system says of the window: blocked by the modal one or not.
    struct BlockWatch : QObject {
        bool blocked = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::WindowBlocked) blocked = true;
            if (e->type() == QEvent::WindowUnblocked) blocked = false;
            return false;
        }
    } watch;
    status.installEventFilter(&watch);
    bool aborted = false;
    EmailPMain::SetTransport([&](std::vector<EmailPMain::TransferRequest>&, const EmailPMain::TransmitSession& s) {
        status.ShowStatus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.blocked) << "the modal window leaves the status window usable";
        EXPECT_TRUE(xavtest::Click(status.btnGoStop));
        aborted = s.Aborted();
        return true;
    });
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = EmailPMain::SendSpool;
    EXPECT_FALSE(EmailPMain::EmailPTransmit(requests, nullptr));
    EmailPMain::SetTransport({});
    EXPECT_TRUE(aborted) << "the Cancel reached the session";
    status.removeEventFilter(&watch);
    status.HideStatus();
    details.hide();
}

} // namespace EmailPUserInterface_tests
