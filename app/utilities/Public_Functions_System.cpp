// Public_Functions: system diary entries, the password prompt and the
// not-yet-available notice.
#include "app/utilities/Public_Functions.h"
#include "app/startup/Logins.h"

#include "app/Globals.h"
#include "app/main/DiaryEntries.h"
#include "app/main/frmSchedule.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/frmNotYet.h"
#include "app/ui/modResize.h"
#include "app/utilities/Passwords.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace Public_Functions {

namespace {

forms::Form* loadedForm(const QString& name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// The three fertility parameters the "P" diary entries stand for, with their
// defaults and their captions (worded as the diary rows show them).
struct FertilityParameter {
    const char* name;
    const char* defaultValue;
    const char* caption;
};
constexpr FertilityParameter kFertilityParameters[] = {
    {"BMVWP", "45", "Voluntary Waiting Period"},
    {"BMSrv2PD", "50", "Serve to PD Period"},
    {"BMAssumePD", "50", "Assume PD+ after"},
};

// Asks for the three fertility parameters and saves those changed to a
// number; the reminders are then marked for regeneration.
void AskFertilityParameters(forms::Form* owner)
{
    auto& pf = *xavora::pf;
    QString current[3];
    for (int i = 0; i < 3; ++i)
        current[i] = pf.GetParameterField(QString::fromLatin1(kFertilityParameters[i].name), true, false,
                                          QString::fromLatin1(kFertilityParameters[i].defaultValue));
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(QStringLiteral("Fertility Parameters"), QString::fromLatin1(kFertilityParameters[0].caption),
                                current[0], QStringLiteral("Q0"), {}, {}, 0,
                                vb::Variant(QString::fromLatin1(kFertilityParameters[1].caption)), current[1],
                                QStringLiteral("Q0"), {}, {}, false, QStringLiteral("Text"), false, {}, false, false,
                                false, false, false, false, QStringLiteral("Code"), QStringLiteral("FullDescription"),
                                QStringLiteral("Code"), QStringLiteral("FullDescription"),
                                QString::fromLatin1(kFertilityParameters[2].caption), 0, 1515, QStringLiteral("T"),
                                QStringLiteral("Q0"), current[2]);
    dlg.Show(forms::vbModal, owner);
    if (dlg.vntAnswerOne.IsEmpty()) return;   // abandoned
    const vb::Variant answers[3] = {dlg.vntAnswerOne, dlg.vntAnswerTwo, dlg.vntAnswerThree};
    bool anyChanged = false;
    for (int i = 0; i < 3; ++i) {
        const QString typed = vb::NzStr(answers[i]).trimmed();
        if (typed.isEmpty() || !vb::IsNumeric(vb::Variant(typed))) continue;
        bool changed = false;
        pf.Add_Amend_Parameter_Field(QString::fromLatin1(kFertilityParameters[i].name), typed, false, &changed);
        anyChanged = anyChanged || changed;
    }
    if (anyChanged) xavora::g->g_blnSchUp = true;
}

} // namespace

bool RunSystemEntry(jet::RecordsetPtr& rsSchedule, forms::Form* frmCaller, bool /*blnPRMode*/, bool& blnReshowCaller)
{
    auto& g = *xavora::g;
    blnReshowCaller = false;
    const QString code = vb::NzStr(rsSchedule->Fields(QStringLiteral("SchSysType")).Value()).trimmed();
    const bool fromDiary = g.g_strSysEntryRunFrom == QLatin1String("frmSchedule");
    if (fromDiary && frmCaller) frmCaller->Hide();

    if (code == QLatin1String("1UP")) {
        g.g_blnUpdate = true;
        if (forms::Form* intro = loadedForm(QStringLiteral("frmIntro")))
            if (auto* closeDown = intro->Find<forms::CommandButton>(QStringLiteral("cmdCloseDown")))
                closeDown->Value(true);
        return true;
    }

    forms::Form* owner = frmCaller;
    if (fromDiary || !owner) owner = loadedForm(QStringLiteral("frmIntro"));
    if (code.startsWith(QLatin1Char('P'))) {
        AskFertilityParameters(owner);
    } else if (Diary::IsDiseaseEntry(code)) {
        // A disease entry opens the diary on its disease panel, unless the
        // diary is where it was run from.
        if (!fromDiary && g.strLastForm.compare(QLatin1String("frmSchedule"), Qt::CaseInsensitive) != 0)
            xavora::ShowSchedule(loadedForm(QStringLiteral("frmIntro")));
    } else {
        // The animal chooser, the standstill list and the fertility lists are
        // not there yet.
        ShowNotYetAvailable(owner);
    }
    // Nothing of its own stays open: the diary shows itself again.
    blnReshowCaller = fromDiary;
    rsSchedule->Close();
    return false;
}

// ---- Passwords ----------------------------------------------------------------

namespace {

const QString kDefaultSuperPassword = QStringLiteral("SUPER");

// Whether the typed password matches the installation's password kept under
// key; none kept: the default.  An old stored form is replaced by a new hash.
bool matchesInstallationPassword(const QString& typed, const char* key)
{
    const QString app = QString::fromLatin1(kSysPwdApp), section = QString::fromLatin1(kSysPwdSection);
    const QString stored = os::getSetting(app, section, QString::fromLatin1(key));
    if (stored.isEmpty()) return typed == kDefaultSuperPassword;
    bool rehash = false;
    if (!xavora::Passwords::VerifyPassword(typed, stored, &rehash)) return false;
    if (rehash) os::saveSetting(app, section, QString::fromLatin1(key), xavora::Passwords::HashPassword(typed));
    return true;
}

bool matchesAdministratorPassword(const QString& typed)
{
    auto& g = *xavora::g;
    if (!g.DBDll) return false;
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT LOPassword FROM Logins WHERE LONAID = %1").arg(g.g_lngHomeNAID), jet::dbOpenSnapshot);
    const bool found = !rs->EOF_();
    const QString stored = found ? vb::NzStr(rs->Fields(0L).Value()) : QString();
    rs->Close();
    // The administrator's password as any user's: trimmed, in capitals, and an
    // old stored form replaced by the hash once it matches.
    return found && Logins::CheckUserPassword(g.g_lngHomeNAID, typed, stored);
}

} // namespace

bool GetSysPwd(const QString& strFormCaption, forms::Form* frmOwner, long lngLevel, const QString& strNotice,
               const QString& strSuppliedPwd, int lngHelpContextID)
{
    auto& g = *xavora::g;
    QString prompt;
    if (lngLevel == 0) prompt = QStringLiteral("Enter SYSTEM Password");
    else if (lngLevel == g.g_lngHomeNAID) prompt = QStringLiteral("Enter ADMIN Password");
    else if (lngLevel == -1)
        prompt = QStringLiteral("Enter") + (strSuppliedPwd.isEmpty() ? QStringLiteral(" SUPER") : QString()) + QStringLiteral(" Password");
    else vb::Raise(1000, QStringLiteral("GetSysPwd"), QStringLiteral("Invalid PWD Level"));

    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(strFormCaption, prompt, QString(), QStringLiteral("T"), {}, {}, 1, {}, {}, {}, {}, {},
                                false, QStringLiteral("Text"), false, {}, false, false, false, false, false, false,
                                QStringLiteral("Code"), QStringLiteral("FullDescription"), QStringLiteral("Code"),
                                QStringLiteral("FullDescription"), {}, lngHelpContextID);
    dlg.txtParamOne->PasswordChar(QStringLiteral("*"));
    dlg.txtParamOne->Width(1200);
    if (!strNotice.isEmpty()) {
        // The notice above the entry, bold red when it is a warning.
        const double shift = 960;
        for (forms::Control* c : std::initializer_list<forms::Control*>{dlg.lblParamOne, dlg.txtParamOne,
                                                                         dlg.lblInvalidParamOne, dlg.cmdCommit,
                                                                         dlg.cmdAbandon, dlg.cmdHelp})
            c->Top(c->Top() + shift);
        dlg.Height(dlg.Height() + shift);
        dlg.fraReason->Move(60, 60, 4305, 885);
        dlg.rtfReason->Move(90, 120, 4095, 705);
        dlg.rtfReason->Text(strNotice);
        if (strNotice.startsWith(QLatin1String("WARNING"))) {
            dlg.rtfReason->SelStart(0);
            dlg.rtfReason->SelLength(static_cast<long>(strNotice.size()));
            dlg.rtfReason->SelBold(true);
            dlg.rtfReason->SelColor(forms::vbRed);
            dlg.rtfReason->SelLength(0);
        }
        dlg.fraReason->Visible(true);
    }
    dlg.Show(forms::vbModal, frmOwner);
    if (dlg.vntAnswerOne.IsEmpty()) return false;   // abandoned
    const QString typed = vb::NzStr(dlg.vntAnswerOne);

    bool ok = false;
    if (lngLevel == 0) ok = matchesInstallationPassword(typed, kSystemPasswordKey);
    else if (lngLevel == -1) ok = strSuppliedPwd.isEmpty() ? matchesInstallationPassword(typed, kSuperPasswordKey)
                                                            : typed == strSuppliedPwd;
    else ok = matchesAdministratorPassword(typed);
    if (!ok) modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid Password"), forms::vbCritical, QString(), frmOwner);
    return ok;
}

// ---- The notice -------------------------------------------------------------------

void ShowNotYetAvailable(forms::Form* owner, const QString& extraLine)
{
    frmNotYet frm;
    if (!extraLine.isEmpty()) frm.lblExtraLine->Caption(extraLine);
    frm.Show(forms::vbModal, owner);
    if (frm.Loaded()) forms::Unload(frm);
}

} // namespace Public_Functions
