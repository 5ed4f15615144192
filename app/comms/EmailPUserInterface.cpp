// The e-mail status window: see EmailPUserInterface.h.
#include "app/comms/EmailPUserInterface.h"
#include "app/comms/EmailPUserInterfaceEntry.h"

#include "app/comms/EmailPMain.h"
#include "app/ui/UlvCommand.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

EmailPUserInterface::EmailPUserInterface() : forms::Form(QStringLiteral("EmailPUserInterface"))
{
    Caption(QStringLiteral("Ulvor Email"));
    BorderStyle(forms::vbFixedSingle);
    // No control box, no minimise or maximise button; above the other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    StartUpPosition(forms::vbStartUpScreen);
    Move(0, 0, 4950, 1545);

    const double w = ScaleWidth(), h = ScaleHeight();
    frameStatus = Add<forms::Frame>(QStringLiteral("frameStatus"));
    frameStatus->Caption(QStringLiteral("Transmission Status"));
    frameStatus->Move(60, 30, w - 1500, h - 90);
    txtProgress = Add<forms::TextBox>(QStringLiteral("txtProgress"), frameStatus);
    txtProgress->MultiLine(true);
    txtProgress->Move(90, 240, frameStatus->Width() - 180, frameStatus->Height() - 330);
    txtProgress->Enabled(false);
    btnGoStop = Add<forms::CommandButton>(QStringLiteral("btnGoStop"));
    btnGoStop->Caption(QStringLiteral("&Cancel"));
    btnGoStop->Default(true);
    btnGoStop->Move(w - 1365, (h - 435) / 2, 1275, 435);

    fraHangUp = Add<forms::Frame>(QStringLiteral("fraHangUp"));
    fraHangUp->BorderStyle(0);
    fraHangUp->Move(0, 0, w - 1440, h);
    fraHangUp->Visible(false);
    // The countdown covers the progress while the line is held.
    fraHangUp->BackColor(forms::vbButtonFace);
    fraHangUp->widget()->setAutoFillBackground(true);
    fraHangUp->ZOrder(0);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraHangUp);
    aniPie->Move(120, 180, 600, 600);
    Label1 = Add<forms::Label>(QStringLiteral("Label1"), fraHangUp);
    Label1->Caption(QStringLiteral("Hanging up in ........."));
    Label1->Move(840, 180, 2400, 255);
    Label2 = Add<forms::Label>(QStringLiteral("Label2"), fraHangUp);
    Label2->FontName(QStringLiteral("Times New Roman"));
    Label2->FontSize(14.25);
    Label2->FontBold(true);
    Label2->ForeColor(0xFF0000L);   // blue (BGR)
    Label2->Move(840, 480, 2600, 420);

    btnGoStop->Click = [this] { btnGoStop_Click(); };
    Load = [this] {
        m_cmdGoStop = std::make_unique<UlvCommand>();
        m_cmdGoStop->Client(btnGoStop);
    };
    // The next use finds the window as designed.
    Unload = [this](int&) {
        m_cmdGoStop.reset();
        fraHangUp->Visible(false);
        aniPie->Stop();
        btnGoStop->Caption(QStringLiteral("&Cancel"));
        Label2->Caption(QString());
        txtProgress->Text(QString());
    };
}

EmailPUserInterface::~EmailPUserInterface() = default;

void EmailPUserInterface::ShowStatus()
{
    if (!Loaded()) forms::Load(*this);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    // Some window systems activate every window they show: the window the
    // user worked in gets the activation and its focus back.
    QWidget* before = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    // A session run from a modal window (the e-mail details stay up while
    // their mail goes) shows its window over that one, where its Cancel
    // still works.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && !isVisible()) {
        (void)winId();
        if (windowHandle() && modal->window()->windowHandle())
            windowHandle()->setTransientParent(modal->window()->windowHandle());
    }
    show();
    raise();
    QCoreApplication::processEvents();
    if (before && before != this && QApplication::activeWindow() != before) {
        before->activateWindow();
        QCoreApplication::processEvents();
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void EmailPUserInterface::HideStatus()
{
    if (Loaded()) forms::Unload(*this);
}

void EmailPUserInterface::btnGoStop_Click()
{
    EmailPMain::EmailPAbort();
    if (Visible()) Refresh();
}

// ---- Entry --------------------------------------------------------------------------

namespace {

// The window as the communications run sees it: a fresh one for each session.
class EmailPStatusWindow : public EmailPMain::StatusWindow {
public:
    void ShowStatus() override { m_form.ShowStatus(); }
    void HideStatus() override { m_form.HideStatus(); }
    void AddProgress(const QString& line) override
    {
        if (!m_form.Loaded()) return;
        m_form.txtProgress->Text(m_form.txtProgress->Text() + line + QStringLiteral("\r\n"));
    }

private:
    EmailPUserInterface m_form;
};

} // namespace

void EmailPUserInterfaceRegister()
{
    EmailPMain::SetStatusWindowFactory([] { return std::make_unique<EmailPStatusWindow>(); });
}
