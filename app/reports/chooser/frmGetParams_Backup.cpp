// The four pages of the on-line backup questions the login screen asks: the
// reminder ("OLB"), the offer ("OLBS1"), the terms ("OLBS2") and the
// confirmation ("OLBS3").  They share the parameter dialog; the answer in
// g_vntAnswerOne is 6 for a backup now or a confirmed sign-up, 7 when the
// user declines, Empty for later or exit.
#include "app/reports/chooser/frmGetParams.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <cmath>

using namespace forms;

namespace {

// The beginning every page's document shares: the blue, centred, bold
// heading, then the body in black, left-aligned on the offer and the terms.
QString pageHeading(const QString& page)
{
    // The heading is centred by \qc, and a new paragraph inherits that setting. The offer and the
    // terms therefore need an explicit \ql to go back to the left, while the reminder and the
    // confirmation simply stay centred.
    const bool leftAligned = page == QLatin1String("OLBS1") || page == QLatin1String("OLBS2");
    // Two braces are opened here and only the colour table's is closed; buildBackupPage adds the
    // last one after the body. The table's empty first entry is the default colour, so \cf0 is
    // default, \cf1 red and \cf2 blue. Font sizes count in half points: \fs20 is 10 point and
    // \fs18 is 9 point.
    return QStringLiteral("{{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}") +
           QStringLiteral("\\par\\qc\\cf2 ") + QStringLiteral("\\fs20 ") +
           QStringLiteral("\\b Weekly ULVOR On-Line Backup \\b0 ") +
           (leftAligned ? QStringLiteral("\\par\\ql\\cf0 ") : QStringLiteral("\\par\\cf0 ")) + QStringLiteral("\\fs18 ") +
           QStringLiteral("\\par ");
}

// Returns a fragment of rich text, not plain text, so line breaks are written as \par and the
// fragment is valid only between the heading and the closing brace. A page code other than the
// first three gets the confirmation text.
QString pageBody(const QString& page, const QString& strLastBackup)
{
    if (page == QLatin1String("OLB")) {
        QString when, days;
        if (vb::IsDate(vb::Variant(strLastBackup.trimmed()))) {
            const vb::Date last = vb::DateOnly(vb::CDate(vb::Variant(strLastBackup.trimmed())));
            when = vb::Format(vb::Variant(last), QStringLiteral("dd/mm/yy"));
            // Both serials are cut to whole days before subtracting, so the count follows calendar
            // days, not spans of 24 hours. A last backup on day 45000 and a clock at 45002.3 give
            // 2.
            days = QString::number(static_cast<long>(std::floor(vb::Now().serial) - std::floor(last.serial)));
        }
        return QStringLiteral("You have not done an On-Line Backup to ") + QStringLiteral("\\par ") +
               QStringLiteral("ULVOR since ") + when + QStringLiteral(" (") + days + QStringLiteral(" days ago)");
    }
    if (page == QLatin1String("OLBS1")) {
        // The globals may not exist yet, in which case the program name is left empty.
        const QString prog = Shared_Functions::ReplaceText(xavora::g ? xavora::g->g_strProgName : QString(),
                                                           QStringLiteral("Ulvor"), QStringLiteral("ULVOR"));
        return QStringLiteral("As a new facility, we can now take a weekly On-Line Backup of your ") + prog +
               QStringLiteral(" data to our office, where it is stored safe and secure. This could replace the "
                              "backups you make yourself to memory sticks.") +
               QStringLiteral("\\par ") + QStringLiteral("\\par ") +
               QStringLiteral("We hold your data only as a safe copy, and use it for no other purpose without your "
                              "permission.");
    }
    if (page == QLatin1String("OLBS2")) {
        return QStringLiteral("If you are a \\b GOLD \\b0 Support customer, the cost of this weekly backup service is "
                              "\\ul included \\ul0 in your Software Support costs.") +
               QStringLiteral("\\par ") + QStringLiteral("\\par ") +
               QStringLiteral("Otherwise the cost is \u00A3" "2 per week. By using this On-Line Backup service, you are "
                              "agreeing to pay a charge of \u00A3" "104 + VAT for the full 12 month facility of making a "
                              "weekly On-Line Backup.") +
               QStringLiteral("\\par ") + QStringLiteral("\\par ") +
               QStringLiteral("When we receive your first data backup we will confirm receipt, by post, within 10 days. "
                              "To ensure the service is operating correctly, please ensure you receive our 'receipt'.");
    }
    return QStringLiteral("Please confirm you wish to sign-up for 12 months") + QStringLiteral("\\par ") +
           QStringLiteral("of the weekly ULVOR On-Line Backup Service.");
}

} // namespace

// Lays out one page in a fixed order: form size, frame, text box, text, then buttons. The order
// matters because the frame's height is taken from the form's and the buttons are centred on the
// frame.
void frmGetParams::buildBackupPage(const QString& strPage, const QString& strLastBackup)
{
    const bool reminder = strPage == QLatin1String("OLB");
    // The reminder keeps the size the form already has; the sign-up pages share one fixed size.
    if (!reminder) Move(Left(), Top(), 6050, 4500);

    // The panel and the rich text inside it.
    if (reminder) {
        // The height left for the frame is the form's less the gap above it, the button height and
        // 700 for the space around the buttons. Only the reminder and the offer place the frame;
        // the terms and the confirmation use it as it stands.
        fraReason->Move(fraReason->Left(), 90, fraReason->Width(), Height() - 90 - cmdCommit->Height() - 700);
    } else if (strPage == QLatin1String("OLBS1")) {
        fraReason->Move(90, 60, Width() - 270, Height() - 60 - cmdCommit->Height() - 700);
    }
    fraReason->Visible(true);
    if (reminder || strPage == QLatin1String("OLBS1"))
        rtfReason->Move(150, 180, fraReason->Width() - 300, fraReason->Height() - 360);
    rtfReason->TextRTF(pageHeading(strPage) + pageBody(strPage, strLastBackup) + QStringLiteral("}"));

    // The buttons of the page.
    const double middle = fraReason->Left() + fraReason->Width() / 2;
    // Two buttons of 1500 stand either side of the middle with 200 each to spare. With the middle
    // at 3000 they run from 1300 to 2800 and from 3200 to 4700. Help is hidden here and switched
    // on again by the other pages, since one form can show several pages in turn.
    if (reminder || strPage == QLatin1String("OLBS3")) {
        cmdCommit->Caption(reminder ? QStringLiteral("&Backup NOW") : QStringLiteral("&Confirm"));
        cmdAbandon->Caption(reminder ? QStringLiteral("B&ackup Later") : QStringLiteral("B&ack"));
        cmdHelp->Visible(false);
        cmdCommit->Move(middle - 1500 - 200, Control::kKeep, 1500);
        cmdAbandon->Move(middle + 200, Control::kKeep, 1500);
    } else if (strPage == QLatin1String("OLBS1")) {
        cmdCommit->Caption(QStringLiteral("&More Detail"));
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        cmdHelp->Visible(true);
        // The middle button is placed first because the other two take their position from it.
        // With the middle at 3000, Exit runs from 2250 to 3750, More Detail starts at 550 and Help
        // at 3950.
        cmdAbandon->Move(middle - 750, Control::kKeep, 1500);
        cmdCommit->Move(cmdAbandon->Left() - 200 - 1500, Control::kKeep, 1500);
        cmdHelp->Move(cmdAbandon->Left() + 1500 + 200, Control::kKeep, 1500);
    } else {
        cmdCommit->Caption(QStringLiteral("&Backup NOW"));
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        cmdOther->Caption(QStringLiteral("&No Thanks"));
        cmdOther->Visible(true);
        cmdHelp->Visible(true);
        // Four buttons of 1300 with gaps of 180 are centred as a row. With the middle at 3000 they
        // start at 130, 1610, 3090 and 4570, and the last ends at 5870, as far from the middle as
        // the first begins. Exit comes first again, as the others are measured from it.
        cmdAbandon->Move(middle - 90 - 1300, Control::kKeep, 1300);
        cmdCommit->Move(cmdAbandon->Left() - 180 - 1300, Control::kKeep, 1300);
        // The extra button takes its top from the commit button so that it lines up with the row;
        // the others keep the top they have.
        cmdOther->Move(cmdAbandon->Left() + 1300 + 180, cmdCommit->Top(), 1300);
        cmdHelp->Move(cmdOther->Left() + 1300 + 180, Control::kKeep, 1300);
        // The focus goes to Exit, not to the button that starts a backup. The choice is recorded
        // in m_firstFocus, and set directly only when the form is already on screen.
        m_firstFocus = cmdAbandon;
        if (Visible()) cmdAbandon->SetFocus();
    }
}

// Swaps the page in an open dialog with its window locked, so that the half-built layout is not
// drawn. The lock has to be released on both ways out: without the handler, an error during set-up
// would leave the window frozen.
void frmGetParams::showBackupPage(const QString& strPage)
{
    API_Calls::SetLockedWindow(API_Calls::WindowHandle(this));
    try {
        // The page code is passed where other dialogs pass their caption.
        frmGetParamsSetUpParams(strPage, QString(), QString(), QString());
    } catch (...) {
        API_Calls::SetLockedWindow(0);
        throw;
    }
    API_Calls::SetLockedWindow(0);
}
