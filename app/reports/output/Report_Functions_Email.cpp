// The mail hand-off of the report module.  It asks on a form and starts a
// communications run, so it lives with the screens.
#include "app/reports/queries/Report_Functions.h"

#include "app/Globals.h"
#include "app/comms/EmailPMain.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

namespace Report_Functions {

namespace {

// The "Practice Email" entry of the data-set list's settings, unscrambled;
// empty when there is none.
QString practiceSender()
{
    const QString file = os::joinPath(os::appPath(),
                                      FileAndPath::IniFileName(INI_FILEDATA, xavora::g && xavora::g->g_bIsFileDataValid));
    if (!os::fileExists(os::nativePath(file))) return {};
    const vb::DictionaryPtr section =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Settings"), INI_FILEDATA, nullptr, false, true);
    if (!section) return {};
    const vb::Variant* line = section->Find(vb::Variant(QStringLiteral("Practice Email")));
    if (!line) return {};
    QString value;
    if (line->IsArray()) value = line->ArrayRef().size() > 1 ? vb::NzStr(line->ArrayRef()[1]) : QString();
    else value = vb::NzStr(*line);
    return CRCStuff::UnHash(value.section(QLatin1Char(','), 0, 0));
}

} // namespace

bool EmailFileTransfer(const QString& strAttachment, long lngRecipientNAID, forms::Form* owner,
                       const QString& strAttachment2, const QString& strSubject, int intDirect, const QString& strMode,
                       bool blnAnyAddress, const QString& strQuestion, const QString& strTo, const QString& strFrom,
                       const QString& strCc, const QString& strBody)
{
    auto& g = *xavora::g;
    try {
        TransferMessage msg;
        msg.To = strTo;
        msg.From = strFrom;
        msg.Cc = strCc;
        msg.Subject = strSubject;
        msg.Body = strBody;
        msg.Attachment = strAttachment;
        msg.Attachment2 = strAttachment2;
        if (msg.From.isEmpty() && g.C_customerFunctions)
            msg.From = g.C_customerFunctions->NA_GetNAField(g.g_lngHomeNAID, QStringLiteral("NAEmailAdd"), true);
        // The practice's own address signs when one is on file; otherwise the
        // farm's address stays.
        if (intDirect != vbTrue) {
            const QString practice = practiceSender();
            if (!practice.isEmpty()) msg.From = practice;
        }

        // The message made from what was typed (when the form was shown),
        // asked about and sent; a failed send leaves the form up with what
        // was typed, to send again or leave.
        const TransferMessage given = msg;
        auto send = [&](const EmailDetails* typed, forms::Form* over) -> EmailSendOutcome {
            TransferMessage out = given;
            if (typed) {
                out.To = typed->To;
                out.From = typed->From;
                out.Subject = typed->Subject;
                const QString cr = QStringLiteral("\r");
                out.Body = typed->Body + cr + cr + QString(37, QLatin1Char('*')) + cr + cr +
                           (strMode == QLatin1String("DS") ? VarSet::GetDataEmailText() : VarSet::GetReportEmailText());
                if (out.From.isEmpty())
                    out.Body += cr + cr + QStringLiteral("PLEASE DO NOT REPLY TO THIS EMAIL - CONTACT THE USER DIRECTLY");
                xavora::pf->WriteLogFile(6, QStringLiteral("Email Transfer ") + strAttachment + QStringLiteral(" to ") + out.To);
            }
            if (out.To != SupportMailbox() && !strQuestion.isEmpty()) {
                const int answer = modResize::MsgBoxCenterOnForm(
                    strQuestion, forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2, g.g_strProgName, over);
                if (answer != forms::vbOK) return EmailSendOutcome::GivenUp;
            }
            // Other messages waiting in the spool folder stay: this one takes
            // a name of its own, and goes now or is kept in SPOOL\Unsent, told.
            EmailPMain::SpoolMessageFile file = WriteTransferFile(out);
            return EmailPMain::SendSpooledMessage(file, over) ? EmailSendOutcome::Sent : EmailSendOutcome::Failed;
        };
        if (intDirect == vbTrue && lngRecipientNAID == 0) return send(nullptr, owner) == EmailSendOutcome::Sent;

        EmailDetails details;
        details.To = msg.To;
        details.From = msg.From;
        details.Subject = msg.Subject;
        details.Mode = strMode;
        details.RecipientNAID = lngRecipientNAID;
        details.AnyAddress = blnAnyAddress;
        details.Send = [&](const EmailDetails& typed, forms::Form* over) { return send(&typed, over); };
        if (EmailDetailsAsker ask = GetEmailDetailsAsker()) {
            if (!ask(details, owner) || details.Abandoned) return false;
            if (details.Outcome) return *details.Outcome == EmailSendOutcome::Sent;
        }
        return send(&details, owner) == EmailSendOutcome::Sent;
    } catch (const vb::Error& e) {
        vb::Raise(e.number, QStringLiteral("<3>Report_Functions : EmailFileTransfer|") + e.source, e.description);
    }
}

} // namespace Report_Functions
