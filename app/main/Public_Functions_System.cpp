// Public_Functions: system diary entries, the password prompt and the
// not-yet-available notice.
#include "app/utilities/Public_Functions.h"
#include "app/startup/Logins.h"

#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/frmAniSelect.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/main/DiaryEntries.h"
#include "app/main/frmSchedule.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/frmNotYet.h"
#include "app/ui/modResize.h"
#include "app/utilities/Passwords.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/os/Settings.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>
#include <memory>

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
    const vb::Variant answers[3] = {xavora::g_vntAnswerOne, xavora::g_vntAnswerTwo, xavora::g_vntAnswerThree};
    xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = vb::Variant();
    if (answers[0].IsEmpty()) return;   // abandoned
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

// Shows the animal chooser modally over owner on a fixed list of animals.
void ShowChooser(forms::Form* owner, const QString& strCaption, const QString& strCover,
                 const std::shared_ptr<vb::Dictionary>& dicAnimals, bool blnUnexpected)
{
    frmAniSelect chooser;
    forms::Load(chooser);
    chooser.frmAniSelectSetupParams(strCaption, strCover, vb::Variant(dicAnimals), blnUnexpected);
    chooser.Show(forms::vbModal, owner);
    if (chooser.Loaded()) forms::Unload(chooser);
}

// The live steers ("S") or heifers ("H": females not yet calved) of the herd
// list aged 28 to 31 months.
std::shared_ptr<vb::Dictionary> ThirtyMonthAnimals(QChar kind)
{
    auto dic = std::make_shared<vb::Dictionary>();
    if (!Xav_Functions_Vorlen::HerdListRS()) Xav_Functions_Vorlen::BuildHerdListRS();
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    if (!rs->EOF_() || !rs->BOF_()) rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (!vb::CBool(rs->Fields(QStringLiteral("LiveFlag")).Value())) continue;
        const long months = rs->Fields(QStringLiteral("AgeInMonths")).Value().ToLong();
        if (months < 28 || months > 31) continue;
        const QString sex = vb::NzStr(rs->Fields(QStringLiteral("Sex")).Value());
        const bool match = kind == QLatin1Char('S')
                               ? sex == QLatin1String("S")
                               : (sex == QLatin1String("F") || sex == QLatin1String("H")) &&
                                     rs->Fields(QStringLiteral("LactNoSort")).Value().ToLong() == 0;
        if (!match) continue;
        const QString id = vb::NzStr(rs->Fields(QStringLiteral("LSIDNo")).Value());
        dic->SetItem(vb::Variant(id), vb::Variant(id));
    }
    return dic;
}

// The animals that arrived on the day of the last arrival starting a
// standstill; dtmDay takes that day (zero when there is none).
std::shared_ptr<vb::Dictionary> LastArrivals(vb::Date& dtmDay)
{
    auto dic = std::make_shared<vb::Dictionary>();
    QString type;
    dtmDay = vb::Date();
    const std::int32_t moveId = Animal_Functions::GetLastStandstillMovement(
        xavora::g->g_dtmToday, dtmDay, xavora::g_strFirstBovineType, type);
    if (moveId == 0) {
        dtmDay = vb::Date();
        return dic;
    }
    const vb::Date day(std::floor(dtmDay.serial));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT M.MoveLSID FROM Movements AS M INNER JOIN Customers AS C ON M.MoveDestination = C.NAID "
                       "WHERE M.MoveType IN ('M', 'N') AND M.MoveDate >= ") +
            ulvshared::SqlDate(day) + QStringLiteral(" AND M.MoveDate < ") + ulvshared::SqlDate(vb::Date(day.serial + 1)) +
            QStringLiteral(" AND M.MoveIDType NOT LIKE 'B*' AND M.MoveSubType NOT IN ('Y', 'Z') "
                           "AND (C.NARecType LIKE '*^*' OR C.NARecType LIKE '*@*')"),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QString id = vb::NzStr(rs->Fields(0L).Value());
        dic->SetItem(vb::Variant(id), vb::Variant(id));
    }
    rs->Close();
    return dic;
}

// The fertility list a diary code's letter stands for (nullptr for none).
std::shared_ptr<vb::Dictionary> FertilityList(QChar letter)
{
    auto& g = *xavora::g;
    switch (letter.toUpper().unicode()) {
    case 'B': return g.g_dicNotSeenBulling;
    case 'S': return g.g_dicNotServed;
    case 'R': return g.g_dicReturnList;
    case 'P': return g.g_dicDueForPD;
    case 'A': return g.g_dicAssumedPDPlus;
    case 'D': return g.g_dicDueToDryByDue;
    case 'C': return g.g_dicDueToCalve;
    case 'N': return g.g_dicNotInCalf;
    case 'V': return g.g_dicVetActionRequired;
    case 'E': return g.g_dicEventAfterPDPlus;
    default: return nullptr;
    }
}

bool IsFertilityCode(const QString& code)
{
    return code.size() == 4 && code[0] == QLatin1Char('F') && code[1].isDigit() && code[2].isDigit() && code[3].isLetter();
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
    const QString description = vb::NzStr(rsSchedule->Fields(QStringLiteral("SchDesc")).Value()).trimmed();
    bool ran = false;
    if (code == QLatin1String("C3S") || code == QLatin1String("C3H")) {
        ShowChooser(owner, QString(), description, ThirtyMonthAnimals(code[2]), false);
        ran = true;
    } else if (code == QLatin1String("CLO")) {
        vb::Date day;
        auto animals = LastArrivals(day);
        if (day.serial != 0) {
            const QString shown = vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yy"));
            QString rest = description;
            rest.replace(QStringLiteral("Last On Movement : "), QString()).replace(shown, QString());
            ShowChooser(owner, QStringLiteral("Animals Moved ON on ") + shown,
                        QStringLiteral("Last animals moved onto this Dairy Enterprise ") + rest, animals, false);
            ran = true;
        }
    } else if (IsFertilityCode(code)) {
        // The lists stay empty until the fertility engine fills them.
        auto list = FertilityList(code[3]);
        if (!list) list = std::make_shared<vb::Dictionary>();
        ShowChooser(owner, QString(), description, list, code[3].toUpper() == QLatin1Char('E'));
        ran = list->Count() > 0;
    } else if (code.startsWith(QLatin1Char('P'))) {
        AskFertilityParameters(owner);
    } else if (Diary::IsDiseaseEntry(code)) {
        // A disease entry opens the diary on its disease panel, unless the
        // diary is where it was run from.
        if (!fromDiary && g.strLastForm.compare(QLatin1String("frmSchedule"), Qt::CaseInsensitive) != 0)
            xavora::ShowSchedule(loadedForm(QStringLiteral("frmIntro")));
    } else {
        ShowNotYetAvailable(owner);
    }
    // Nothing of its own stays open: the diary shows itself again.
    blnReshowCaller = fromDiary;
    rsSchedule->Close();
    return ran;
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
    // The typed password is taken out of the answer at once and never logged.
    const vb::Variant answer = xavora::g_vntAnswerOne;
    xavora::g_vntAnswerOne = vb::Variant();
    if (answer.IsEmpty()) return false;   // abandoned
    const QString typed = vb::NzStr(answer);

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
