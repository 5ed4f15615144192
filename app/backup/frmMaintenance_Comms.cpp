// The maintenance screen's Comms page (how the installation connects for
// its mail, transfers and updates) and its Synchronisation / Server Location
// page (the server folder).
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/ui/API_Calls.h"
#include "app/ui/cBrowseFolder.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Path.h"

#include <QRegularExpression>

namespace {

// The communications settings by their numbers.
enum MaintCommsSetting {
    // These numbers are the keys handed to GetEmailPValue and SetEmailPValue, so they must stay as
    // they are. The jump from 7 to 10 is part of the numbering and must not be closed up.
    kMaintNoDial = 1, kMaintDialPrefix = 2, kMaintTelNo = 3, kMaintLogin = 4, kMaintObsPwd = 5, kMaintPop3Host = 6,
    kMaintSmtpHost = 7, kMaintSmtpLogin = 10, kMaintObsSmtpPwd = 11, kMaintHangupDelay = 12
};

// The platform's numeric test: digits with an optional sign and decimal
// point, blanks around them allowed; a blank between digits fails.
bool maintCommsIsNumeric(const QString& text)
{
    // Built once and kept, since validation may run often. "12", "-3", "5." and ".5" pass; ".", "1
    // 2" and "1,000" fail, and so does an empty text, which is why the callers test for blank
    // themselves.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

// The text shown in a server box that has no setting of its own. SetUpCommsPage puts it in for an
// empty value and SaveComms turns it back into an empty value, so both must build it here to keep
// the two texts equal.
QString frmMaintenance::CommsPlaceholder() const
{
    return QStringLiteral("via ") + Shared_Functions::ReplaceText(xavora::g ? xavora::g->g_strProgName : QString(),
                                                                  QStringLiteral("Ulvor "), QString());
}

void frmMaintenance::buildCommsPages()
{
    // The label sits 30 lower than the given top, so that its text lines up with that of a box
    // placed at the same top: both calls for a row can pass the same number.
    auto label = [this](forms::Label*& l, const char* name, const char* caption, forms::Control* in, double left,
                        double top, double width) {
        l = Add<forms::Label>(QString::fromLatin1(name), in);
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top + 30, width, 255);
    };
    auto box = [this](forms::TextBox*& t, const char* name, forms::Control* in, double left, double top,
                      double width) {
        t = Add<forms::TextBox>(QString::fromLatin1(name), in);
        t->Move(left, top, width, 285);
    };

    fraSync = Add<forms::Frame>(QStringLiteral("fraSync"));
    // Both outer frames start far off to the left, out of sight, until their page is brought in.
    fraSync->Move(-20000000, 480, 7065, 1800);
    label(lblSyncServerLoc, "lblSyncServerLoc", "Path to Server", fraSync, 240, 480, 1500);
    box(txtSyncServerLoc, "txtSyncServerLoc", fraSync, 1800, 480, 3960);
    cmdSyncBrowse = Add<forms::CommandButton>(QStringLiteral("cmdSyncBrowse"), fraSync);
    cmdSyncBrowse->Caption(QStringLiteral("&Browse"));
    cmdSyncBrowse->Move(1800, 900, 1080, 375);
    cmdSyncBrowse->Click = [this] { cmdSyncBrowse_Click(); };

    fraCommsOuter = Add<forms::Frame>(QStringLiteral("fraCommsOuter"));
    fraCommsOuter->Move(-20000000, 480, 7065, 1800);
    TabComms = Add<forms::TabStrip>(QStringLiteral("TabComms"), fraCommsOuter);
    TabComms->Move(60, 60, 6945, 1680);
    TabComms->Visible(false);
    // Dial-up, beside the servers.
    fraDialUp = Add<forms::Frame>(QStringLiteral("fraDialUp"), fraCommsOuter);
    fraDialUp->Caption(QStringLiteral("Connection"));
    // The positions of this frame, the servers frame and the reset button are only a start;
    // SetUpCommsPage works them out again from the size of the outer frame.
    fraDialUp->Move(90, 120, 3405, 1755);
    chkNoDial = Add<forms::CheckBox>(QStringLiteral("chkNoDial"), fraDialUp);
    chkNoDial->Caption(QStringLiteral("Broadband"));
    chkNoDial->Move(120, 270, 1500, 255);
    label(lblDialPrefix, "lblDialPrefix", "Dial Prefix", fraDialUp, 120, 570, 1260);
    box(txtDialPrefix, "txtDialPrefix", fraDialUp, 1440, 570, 900);
    label(lblTelNo, "lblTelNo", "Telephone No.", fraDialUp, 120, 900, 1260);
    box(txtTelNo, "txtTelNo", fraDialUp, 1440, 900, 1440);
    label(lblHangupDelay, "lblHangupDelay", "Delay Hangup by", fraDialUp, 120, 1230, 1260);
    box(txtHangupDelay, "txtHangupDelay", fraDialUp, 1440, 1230, 495);
    label(lblHangupMins, "lblHangupMins", "mins", fraDialUp, 1995, 1230, 480);
    chkOwnDialing = Add<forms::CheckBox>(QStringLiteral("chkOwnDialing"), fraDialUp);
    chkOwnDialing->Caption(QStringLiteral("Use Own Dialling Account"));
    chkOwnDialing->Move(120, 1560, 2700, 255);
    label(lblUserName, "lblUserName", "User Name", fraDialUp, 120, 1890, 1260);
    box(txtUserName, "txtUserName", fraDialUp, 1440, 1890, 1440);
    label(lblPwd, "lblPwd", "Password", fraDialUp, 120, 2220, 1260);
    box(txtPwd, "txtPwd", fraDialUp, 1440, 2220, 1440);
    label(lblPwdC, "lblPwdC", "(Confirm)", fraDialUp, 120, 2550, 1260);
    box(txtPwdC, "txtPwdC", fraDialUp, 1440, 2550, 1440);

    fraServers = Add<forms::Frame>(QStringLiteral("fraServers"), fraCommsOuter);
    fraServers->Caption(QStringLiteral("Servers"));
    fraServers->Move(3555, 120, 3405, 1755);
    // Each server setting's label stands above its box.
    label(lblIncMail, "lblIncMail", "Incoming Mail (POP3)", fraServers, 120, 210, 2700);
    box(txtIncMail, "txtIncMail", fraServers, 120, 510, 2700);
    label(lblOutMail, "lblOutMail", "Outgoing Mail (SMTP)", fraServers, 120, 780, 2700);
    box(txtOutMail, "txtOutMail", fraServers, 120, 1080, 2700);
    label(lblServerAcc, "lblServerAcc", "Account Name", fraServers, 120, 1380, 2700);
    box(txtServerAcc, "txtServerAcc", fraServers, 120, 1680, 2700);
    label(lblServerPwd, "lblServerPwd", "Password", fraServers, 120, 1980, 1300);
    box(txtServerPwd, "txtServerPwd", fraServers, 120, 2280, 1300);
    label(lblServerPwdC, "lblServerPwdC", "(Confirm)", fraServers, 1520, 1980, 1300);
    box(txtServerPwdC, "txtServerPwdC", fraServers, 1520, 2280, 1300);
    cmdComsReset = Add<forms::CommandButton>(QStringLiteral("cmdComsReset"), fraServers);
    cmdComsReset->Caption(QStringLiteral("&Reset All Comms"));
    cmdComsReset->Move(1740, 1980, 1545, 375);
    // Passwords are typed unseen.
    for (forms::TextBox* t : {txtPwd, txtPwdC, txtServerPwd, txtServerPwdC}) t->PasswordChar(QStringLiteral("*"));

    // The handlers are hooked last, when all the boxes they read and change exist.
    chkNoDial->Click = [this] { chkNoDial_Click(); };
    chkOwnDialing->Click = [this] { chkOwnDialing_Click(); };
    cmdComsReset->Click = [this] { cmdComsReset_Click(); };
}

// Fills the page from the stored settings. The order matters: the tick boxes and texts are set
// first, and the two click handlers run at the end to make the enabled states agree with them.
void frmMaintenance::SetUpCommsPage()
{
    // 1. Layout: dial-up and servers side by side, Reset in the servers' corner.
    TabComms->Visible(false);
    fraCommsOuter->BorderStyle(1);
    // With an outer width of 7065 each half is 3412.5. The first frame runs from 90 to 3502.5, and
    // the second, after a gap of 60, from 3562.5 to 6975, which leaves the same margin of 90 on
    // the right.
    const double half = fraCommsOuter->Width() / 2 - 120;
    fraDialUp->Move(90, 120, half, fraCommsOuter->Height() - 240);
    fraServers->Move(fraDialUp->Left() + fraDialUp->Width() + 60, 120, half, fraCommsOuter->Height() - 240);
    // Measured back from the right and bottom edges, so the button keeps 120 clear of both
    // whatever size the frame was given.
    cmdComsReset->Move(fraServers->Width() - 120 - cmdComsReset->Width(),
                       fraServers->Height() - 120 - cmdComsReset->Height());

    CEmailPUlv& e = *m_clsEmailP;
    // 2.
    const QString noDial = e.GetEmailPValue(kMaintNoDial);
    // Only an unset value or exactly "FALSE" means dial-up; any other text ticks Broadband.
    // SaveComms writes "TRUE" or "FALSE" in capitals to suit this test.
    chkNoDial->Value(noDial.isEmpty() || noDial == QLatin1String("FALSE") ? forms::vbUnchecked : forms::vbChecked);
    // 3.
    if (chkNoDial->Value() == forms::vbChecked) {
        txtDialPrefix->Text(QString());
        txtTelNo->Text(QString());
        txtHangupDelay->Text(QString());
    } else {
        txtDialPrefix->Text(e.GetEmailPValue(kMaintDialPrefix));
        txtTelNo->Text(e.GetEmailPValue(kMaintTelNo));
        const QString delay = e.GetEmailPValue(kMaintHangupDelay);
        // An unset delay is shown as "0", and a later save stores that "0".
        txtHangupDelay->Text(delay.isEmpty() ? QStringLiteral("0") : delay);
    }
    // 4.
    const QString login = e.GetEmailPValue(kMaintLogin);
    const QString pwd = e.GetEmailPValue(kMaintObsPwd);
    // There is no stored setting for this tick: it is worked out from whether a login or a
    // password exists. SaveComms keeps to this by writing both empty when the box is clear.
    chkOwnDialing->Value(login.isEmpty() && pwd.isEmpty() ? forms::vbUnchecked : forms::vbChecked);
    txtUserName->Text(login);
    txtPwd->Text(pwd);
    txtPwdC->Text(pwd);
    // 5.
    const QString placeholder = CommsPlaceholder();
    auto server = [&](forms::TextBox* t, int n) {
        const QString v = e.GetEmailPValue(n);
        t->Text(v.isEmpty() ? placeholder : v);
    };
    server(txtIncMail, kMaintPop3Host);
    server(txtOutMail, kMaintSmtpHost);
    server(txtServerAcc, kMaintSmtpLogin);
    server(txtServerPwd, kMaintObsSmtpPwd);
    // The confirmation starts equal to the password, the placeholder included, so an untouched
    // page passes the comparison in IsCommsControlValid.
    txtServerPwdC->Text(txtServerPwd->Text());
    // 6.
    chkNoDial_Click();
    chkOwnDialing_Click();
}

void frmMaintenance::chkNoDial_Click()
{
    const bool broadband = chkNoDial->Value() == forms::vbChecked;
    if (broadband) {
        // Ticking Broadband throws away what was typed in the dial-up boxes; clearing it again
        // enables them but does not bring the old texts back.
        for (forms::TextBox* t : {txtDialPrefix, txtHangupDelay, txtTelNo}) {
            t->Text(QString());
            t->Enabled(false);
        }
        chkOwnDialing->Value(forms::vbUnchecked);
        chkOwnDialing->Enabled(false);
    } else {
        for (forms::TextBox* t : {txtDialPrefix, txtHangupDelay, txtTelNo}) t->Enabled(true);
        chkOwnDialing->Enabled(true);
    }
}

void frmMaintenance::chkOwnDialing_Click()
{
    // An own dialling account has no meaning on broadband, so the tick is taken off again before
    // it is read below.
    if (chkNoDial->Value() == forms::vbChecked && chkOwnDialing->Value() != forms::vbUnchecked)
        chkOwnDialing->Value(forms::vbUnchecked);
    const bool own = chkOwnDialing->Value() == forms::vbChecked;
    for (forms::TextBox* t : {txtUserName, txtPwd, txtPwdC}) {
        // The login boxes are emptied whenever the account is not used, so no hidden text stays in
        // a disabled box.
        if (!own) t->Text(QString());
        t->Enabled(own);
    }
}

// Sets the page to broadband with default servers and saves it at once, with no further press of
// the Save button. Any answer but Yes leaves everything as it was.
void frmMaintenance::cmdComsReset_Click()
{
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("This will reset both connections and servers.") +
                                          QStringLiteral("\r\n") + QStringLiteral("Do you wish to continue?"),
                                      forms::vbQuestion | forms::vbYesNo, QStringLiteral("Reset All Comms?")) !=
        forms::vbYes)
        return;
    chkOwnDialing->Value(forms::vbUnchecked);
    // The handlers are called as well as the ticks set, so that the dependent boxes are emptied
    // and disabled even where a tick already had the wanted value.
    chkOwnDialing_Click();
    chkNoDial->Value(forms::vbChecked);
    chkNoDial_Click();
    txtTelNo->Text(QString());
    const QString placeholder = CommsPlaceholder();
    for (forms::TextBox* t : {txtIncMail, txtOutMail, txtServerAcc, txtServerPwd}) t->Text(placeholder);
    // The two password boxes must match, or the check in IsCommsControlValid would find the
    // confirmation wrong.
    txtServerPwdC->Text(txtServerPwd->Text());
    // Saving goes through the normal button, which validates, calls SaveComms and returns to the
    // start page. It works by m_strCurTabKey, so this relies on the Comms page being the current
    // one.
    cmdCommit_Click();
}

// Writes the page back as the reverse of SetUpCommsPage. Settings that the two ticks rule out are
// stored empty rather than left at their old values, and WriteEmailP comes last, once every value
// has been set.
void frmMaintenance::SaveComms()
{
    CEmailPUlv& e = *m_clsEmailP;
    const bool broadband = chkNoDial->Value() == forms::vbChecked;
    const bool own = chkOwnDialing->Value() == forms::vbChecked;
    e.SetEmailPValue(kMaintNoDial, broadband ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    e.SetEmailPValue(kMaintDialPrefix, broadband ? QString() : txtDialPrefix->Text());
    e.SetEmailPValue(kMaintHangupDelay, broadband ? QString() : txtHangupDelay->Text());
    e.SetEmailPValue(kMaintTelNo, broadband || txtTelNo->Text().isEmpty() ? QString() : txtTelNo->Text());
    e.SetEmailPValue(kMaintLogin, own ? txtUserName->Text() : QString());
    e.SetEmailPValue(kMaintObsPwd, own ? txtPwd->Text() : QString());
    const QString placeholder = CommsPlaceholder();
    // A box still showing the placeholder is stored as empty, so the default text itself does not
    // end up as a host or account name.
    auto server = [&](forms::TextBox* t, int n) { e.SetEmailPValue(n, t->Text() == placeholder ? QString() : t->Text()); };
    server(txtIncMail, kMaintPop3Host);
    server(txtOutMail, kMaintSmtpHost);
    server(txtServerAcc, kMaintSmtpLogin);
    server(txtServerPwd, kMaintObsSmtpPwd);
    e.WriteEmailP();
}

// Checks one control by its name, in either case. blnKnown comes back false for a name that is not
// on this page; the true result then says nothing about the control, so a caller must look at
// blnKnown first.
bool frmMaintenance::IsCommsControlValid(const QString& strControlName, bool& blnKnown)
{
    blnKnown = true;
    const QString n = strControlName.toLower();
    if (n == QLatin1String("chknodial")) return true;
    if (n == QLatin1String("txtdialprefix")) {
        // The prefix may hold the word ASK and commas besides digits. "ASK,9," is cut down to "9"
        // and passes, "ASK" alone leaves nothing and passes, and "9W" fails. The word counts only
        // in capitals.
        QString rest = txtDialPrefix->Text();
        rest.remove(QStringLiteral("ASK"));
        rest.remove(QLatin1Char(','));
        return rest.trimmed().isEmpty() || maintCommsIsNumeric(rest);
    }
    if (n == QLatin1String("txttelno")) {
        const QString t = txtTelNo->Text();
        // Blank, the placeholder or a plain number will do. Blanks inside the number make it fail:
        // "555 0100" is refused and "5550100" accepted.
        return t.trimmed().isEmpty() || t == CommsPlaceholder() || maintCommsIsNumeric(t);
    }
    if (n == QLatin1String("txthangupdelay"))
        return txtHangupDelay->Text().trimmed().isEmpty() || maintCommsIsNumeric(txtHangupDelay->Text());
    // The user name, like the password below, is required only when the own dialling account is
    // ticked; otherwise its box is empty and that is accepted.
    if (n == QLatin1String("txtusername"))
        return chkOwnDialing->Value() != forms::vbChecked || !txtUserName->Text().trimmed().isEmpty();
    if (n == QLatin1String("txtpwd"))
        return chkOwnDialing->Value() != forms::vbChecked || !txtPwd->Text().trimmed().isEmpty();
    if (n == QLatin1String("txtpwdc")) return txtPwdC->Text() == txtPwd->Text();
    // The server boxes take any text, since an empty one or the placeholder is also a valid
    // choice.
    if (n == QLatin1String("txtincmail") || n == QLatin1String("txtoutmail") || n == QLatin1String("txtserveracc") ||
        n == QLatin1String("txtserverpwd"))
        return true;
    if (n == QLatin1String("txtserverpwdc")) return txtServerPwdC->Text() == txtServerPwd->Text();
    blnKnown = false;
    return true;
}

// ---- Synchronisation ------------------------------------------------------------------

void frmMaintenance::SetUpSyncPage()
{
    vb::DictionaryPtr d =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS, nullptr, false, true);
    // If there is no usable entry the box keeps the text it has. The path is the second element of
    // the stored line, so the array must have at least two.
    if (d && d->Count() > 0 && d->Exists(vb::Variant(QStringLiteral("Server Location")))) {
        const vb::Variant v = d->Item(vb::Variant(QStringLiteral("Server Location")));
        if (v.IsArray() && v.ArrayRef().size() > 1) txtSyncServerLoc->Text(v.ArrayRef()[1].ToString());
    }
}

void frmMaintenance::cmdSyncBrowse_Click()
{
    Refresh();
    cBrowseFolder browse;
    browse.lHwnd = API_Calls::WindowHandle(this);
    browse.sTitle = QStringLiteral("Select ") + xavora::g->g_strProgName + QStringLiteral(" Server Location");
    browse.sFolder = txtSyncServerLoc->Text().trimmed();
    browse.lFlags = 1;
    const QString chosen = browse.ShowBrowse();
    // On cancel the path already in the box stays.
    if (!browse.bCancelled) txtSyncServerLoc->Text(chosen);
}

// Stores the server folder unless it is the program's own folder, in which case the box is emptied
// and the stored path is left unchanged.
void frmMaintenance::SaveSync()
{
    const QString folder = txtSyncServerLoc->Text().trimmed();
    // The program folder may be typed in either of two forms, so it is compared in both. A blank
    // path skips this test and is stored as it is.
    if (!folder.isEmpty() && (os::nativePath(folder) == os::appPath() || folder == os::toOriginal(os::appPath()))) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid Server Version Location"), forms::vbOKOnly);
        txtSyncServerLoc->Text(QString());
        return;
    }
    // addLineToIni hands back the section text with the new line, and updateini is the call that
    // is given that text for the file; the first without the second is not enough.
    const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                               INI_XavSETTINGS, txtSyncServerLoc->Text());
    xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
}
