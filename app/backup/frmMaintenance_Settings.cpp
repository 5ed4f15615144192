// The maintenance screen's Report Parameters, Fertex Parameters and General
// pages, which keep installation-wide values in the settings files, and its
// Launch DOS button.
#include "app/backup/frmMaintenance.h"
#include "app/backup/frmMaintenanceEntry.h"

#include "app/Globals.h"
#include "app/backup/Xav_Functions.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/modResize.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Passwords.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The text that stands in both password boxes while a password is stored:
// the stored value itself is never shown.
QString maintPasswordPlaceholder() { return Shared_Functions::EncodePassword(QStringLiteral("1234")); }

// Reads one value from a section dictionary, whose items are arrays with the value in element 1. A
// null dictionary, a missing key, a non-array or an array shorter than two gives an empty string.
// Since a stored value may be empty too, callers that must tell the cases apart pass found.
QString maintSettingsValue(const vb::DictionaryPtr& d, const QString& key, bool* found = nullptr)
{
    // Set before the tests so that each early return reports the value as missing.
    if (found) *found = false;
    if (!d || !d->Exists(vb::Variant(key))) return {};
    const vb::Variant v = d->Item(vb::Variant(key));
    if (!v.IsArray() || v.ArrayRef().size() < 2) return {};
    if (found) *found = true;
    return v.ArrayRef()[1].ToString();
}

// addLineToIni hands back text for the section and updateini puts it in the file; both steps are
// needed for the change to last. Each call is a complete write, so a page saving several values
// writes the file several times.
void maintWriteLine(const QString& section, const QString& code, int file, const QString& value)
{
    const QString t = xavora::fp->addLineToIni(section, code, file, value);
    xavora::fp->updateini(section, t, file);
}

// The counterpart of maintWriteLine, for settings whose absence has a meaning, such as no
// password.
void maintRemoveLine(const QString& section, const QString& code, int file)
{
    const QString t = xavora::fp->removeLineFromIni(section, code, file);
    xavora::fp->updateini(section, t, file);
}

// Returned by reference so that the setter can assign to it. The function-local static is created
// at first use, and while it is empty cmdDOS_Click starts the terminal through QProcess.
std::function<bool(const QString&, const QStringList&, const QString&)>& maintTerminalStarter()
{
    static std::function<bool(const QString&, const QStringList&, const QString&)> starter;
    return starter;
}

} // namespace

// Replaces the starter for the whole program; passing an empty function brings QProcess back.
void frmMaintenanceSetTerminalStarter(std::function<bool(const QString&, const QStringList&, const QString&)> starter)
{
    maintTerminalStarter() = std::move(starter);
}

// Builds the three pages and wires their handlers without reading any settings. The set-up and
// save methods use the pointers filled here, so this must run first. Each page frame starts far
// off to the left, out of sight until it is moved.
void frmMaintenance::buildSettingsPages()
{
    // Makes each name from the count of labels so far plus the parent's name: the first is
    // lblParam1fraBMGeneral and, after eight there, the next frame begins with
    // lblParam9fraBMDryCow. The extra 30 on top lowers the caption towards the middle of its text
    // box.
    auto label = [this](const QString& caption, forms::Control* in, double left, double top, double width,
                        std::vector<forms::Label*>& into) {
        auto* l = Add<forms::Label>(QStringLiteral("lblParam%1").arg(into.size() + 1) + in->Name(), in);
        l->Caption(caption);
        l->Move(left, top + 30, width, 255);
        into.push_back(l);
        return l;
    };
    // The pointer comes in by reference so that the form's own field, or an array slot, receives
    // the new box.
    auto box = [this](forms::TextBox*& t, const QString& name, forms::Control* in, double left, double top,
                      double width) {
        t = Add<forms::TextBox>(name, in);
        t->Move(left, top, width, 285);
    };

    // Report Parameters (its design size is kept).
    fraBMParams = Add<forms::Frame>(QStringLiteral("fraBMParams"));
    fraBMParams->Move(-20000000, 480, 6255, 4065);
    fraBMGeneral = Add<forms::Frame>(QStringLiteral("fraBMGeneral"), fraBMParams);
    fraBMGeneral->Caption(QStringLiteral("General Fertility"));
    fraBMGeneral->Move(30, 120, 3810, 1500);
    const char* general[][2] = {{"Voluntary Waiting", "(Days from Calving)"},
                                {"Service to PD", "(Days from Service)"},
                                {"Pedict Due Date", "(Days)"},
                                {"Dry Period", "(Days)"}};
    // This table, the captions and the names run in parallel, so a row added to one must be added
    // to all three and to the loop's limit.
    forms::TextBox** generalBoxes[] = {&txtVWP, &txtServe2PD, &txtPredictDue, &txtDryPeriod};
    const char* generalNames[] = {"txtVWP", "txtServe2PD", "txtPredictDue", "txtDryPeriod"};
    for (int i = 0; i < 4; ++i) {
        const double top = 270 + i * 300;
        label(QString::fromLatin1(general[i][0]), fraBMGeneral, 90, top, 1440, lblBMParams);
        box(*generalBoxes[i], QString::fromLatin1(generalNames[i]), fraBMGeneral, 1560, top, 555);
        (*generalBoxes[i])->Tag(QString::fromLatin1(general[i][0]));
        label(QString::fromLatin1(general[i][1]), fraBMGeneral, 2175, top, 1560, lblBMParams);
    }
    fraBMDryCow = Add<forms::Frame>(QStringLiteral("fraBMDryCow"), fraBMParams);
    fraBMDryCow->Caption(QStringLiteral("Dry Cow Therapy"));
    fraBMDryCow->Move(3900, 120, 2325, 1500);
    label(QStringLiteral("Cure Therapy"), fraBMDryCow, 120, 210, 2085, lblBMParams);
    box(txtCureTherapy, QStringLiteral("txtCureTherapy"), fraBMDryCow, 120, 510, 2085);
    label(QStringLiteral("Prevention Therapy"), fraBMDryCow, 120, 810, 2085, lblBMParams);
    box(txtPreventionTherapy, QStringLiteral("txtPreventionTherapy"), fraBMDryCow, 120, 1110, 2085);

    fraBMRanges = Add<forms::Frame>(QStringLiteral("fraBMRanges"), fraBMParams);
    fraBMRanges->Move(30, 1680, 6195, 2340);
    const char* ranges[][4] = {{"Not Seen Bulling :", "Calved", "Days before Today to", "Days before Today"},
                               {"Not Served :", "Calved", "Days before Today to", "Days before Today"},
                               {"Bulling/Return :", "Srv/Ht", "Days before Today to", "Days before Today"},
                               {"Due for PD :", "Served", "Days before Today to", "Days before Today"},
                               {"Due to be Dry :", "Due by", "Days from Today using", "Days Dry"},
                               {"Due to be Dry :", "Calved", "Days before Today to", "Days before Today"},
                               {"Due to Calve :", "Due", "Days before Today to", "Days after Today"}};
    // Counts from 1 so that the array index, the control name and the range number agree:
    // txtRFrom[2] is the control txtRFrom2. Slot 0 is not filled. Tops run from 240 to 240 + 6 *
    // 295 = 2010.
    for (int i = 1; i <= 7; ++i) {
        const double top = 240 + (i - 1) * 295;
        const auto& r = ranges[i - 1];
        label(QString::fromLatin1(r[0]), fraBMRanges, 60, top, 1350, lblBMParams);
        label(QString::fromLatin1(r[1]), fraBMRanges, 1440, top, 540, lblBMParams);
        box(txtRFrom[std::size_t(i)], QStringLiteral("txtRFrom%1").arg(i), fraBMRanges, 2010, top, 480);
        label(QString::fromLatin1(r[2]), fraBMRanges, 2535, top, 1695, lblBMParams);
        box(txtRTo[std::size_t(i)], QStringLiteral("txtRTo%1").arg(i), fraBMRanges, 4260, top, 480);
        // The row's title names both its boxes in a refusal.
        const QString title = QString::fromLatin1(r[0]).remove(QLatin1Char(':')).trimmed();
        txtRFrom[std::size_t(i)]->Tag(title);
        txtRTo[std::size_t(i)]->Tag(title);
        label(QString::fromLatin1(r[3]), fraBMRanges, 4785, top, 1380, lblBMParams);
    }
    lblConsultVet = Add<forms::Label>(QStringLiteral("lblConsultVet"), fraBMParams);
    lblConsultVet->Caption(QStringLiteral("Please consult with your Vet before setting these values"));
    lblConsultVet->Move(60, 3780, 6000, 255);
    // Three values appear twice on the page. The general box is the one to edit, and its Change
    // handler copies the text into the range box that stands for the same settings key;
    // SetUpBMParamsPage disables those copies.
    txtVWP->Change = [this] { txtRFrom[2]->Text(txtVWP->Text()); };
    txtServe2PD->Change = [this] { txtRFrom[4]->Text(txtServe2PD->Text()); };
    txtDryPeriod->Change = [this] { txtRTo[5]->Text(txtDryPeriod->Text()); };
    // Must follow the creation of the boxes, because the handlers capture their pointers.
    wireBMParamChecks();

    // Fertex Parameters (its design size is kept).
    fraFertex = Add<forms::Frame>(QStringLiteral("fraFertex"));
    fraFertex->Move(-20000000, 480, 6255, 1800);
    label(QStringLiteral("Target"), fraFertex, 2880, 240, 900, lblFertex);
    label(QStringLiteral("Cost"), fraFertex, 4440, 240, 900, lblFertex);
    const char* fertex[][2] = {{"Calving Index", "Days"}, {"Services  / Conception", ""},
                               {"Failure to Conceive Cull Rate", "%"}};
    // Targets, costs and both name tables share the row index with the captions in fertex.
    forms::TextBox** targets[] = {&txtFTexCItarget, &txtFTexSCtarget, &txtFTexFCCtarget};
    forms::TextBox** costs[] = {&txtFTexCIcost, &txtFTexSCcost, &txtFTexFCccost};
    const char* targetNames[] = {"txtFTexCItarget", "txtFTexSCtarget", "txtFTexFCCtarget"};
    const char* costNames[] = {"txtFTexCIcost", "txtFTexSCcost", "txtFTexFCccost"};
    for (int i = 0; i < 3; ++i) {
        const double top = 600 + i * 375;
        label(QString::fromLatin1(fertex[i][0]), fraFertex, 120, top, 2700, lblFertex);
        box(*targets[i], QString::fromLatin1(targetNames[i]), fraFertex, 2880, top, 900);
        // The middle row has an empty unit and gets no label for it.
        if (*fertex[i][1]) label(QString::fromLatin1(fertex[i][1]), fraFertex, 3840, top, 405, lblFertex);
        label(QStringLiteral("£"), fraFertex, 4260, top, 150, lblFertex);
        box(*costs[i], QString::fromLatin1(costNames[i]), fraFertex, 4440, top, 900);
    }

    // General: program password, practice e-mail address, logos.
    fraSysPassword = Add<forms::Frame>(QStringLiteral("fraSysPassword"));
    fraSysPassword->Move(-20000000, 480, 7065, 1800);
    fraPassword = Add<forms::Frame>(QStringLiteral("fraPassword"), fraSysPassword);
    fraPassword->Caption(QStringLiteral("Program Password"));
    fraPassword->Move(120, 240, 6825, 1020);
    lblSysPassword = Add<forms::Label>(QStringLiteral("lblSysPassword"), fraPassword);
    lblSysPassword->Caption(QStringLiteral("Password"));
    lblSysPassword->Move(120, 300, 1620, 255);
    box(txtSysPassword, QStringLiteral("txtSysPassword"), fraPassword, 1800, 270, 2400);
    lblSysPasswordConfirm = Add<forms::Label>(QStringLiteral("lblSysPasswordConfirm"), fraPassword);
    lblSysPasswordConfirm->Caption(QStringLiteral("Confirm Password"));
    lblSysPasswordConfirm->Move(120, 660, 1620, 255);
    box(txtSysPasswordConfirm, QStringLiteral("txtSysPasswordConfirm"), fraPassword, 1800, 630, 2400);
    txtSysPassword->PasswordChar(QStringLiteral("*"));
    txtSysPasswordConfirm->PasswordChar(QStringLiteral("*"));
    fraPracticeEmail = Add<forms::Frame>(QStringLiteral("fraPracticeEmail"), fraSysPassword);
    fraPracticeEmail->Caption(QStringLiteral("Practice Email"));
    fraPracticeEmail->Move(120, 1380, 6825, 720);
    lblPracticeEmailAddress = Add<forms::Label>(QStringLiteral("lblPracticeEmailAddress"), fraPracticeEmail);
    lblPracticeEmailAddress->Caption(QStringLiteral("Address"));
    lblPracticeEmailAddress->Move(120, 330, 1620, 255);
    box(txtPracticeEmailAddress, QStringLiteral("txtPracticeEmailAddress"), fraPracticeEmail, 1800, 300, 3960);
    // Builds one logo group and hands back its four controls through the reference parameters. The
    // two groups share their layout and differ in their left position, names and caption.
    auto logo = [this](forms::Frame*& f, const char* frameName, const char* caption, double left,
                       forms::PictureBox*& pic, const char* picName, forms::CommandButton*& browse,
                       const char* browseName, forms::CommandButton*& clear, const char* clearName) {
        f = Add<forms::Frame>(QString::fromLatin1(frameName), fraSysPassword);
        f->Caption(QString::fromLatin1(caption));
        f->Move(left, 2220, 2940, 1680);
        pic = Add<forms::PictureBox>(QString::fromLatin1(picName), f);
        pic->Move(120, 270, 1500, 1260);
        browse = Add<forms::CommandButton>(QString::fromLatin1(browseName), f);
        browse->Caption(QStringLiteral("&Browse"));
        browse->Move(1740, 300, 1080, 375);
        clear = Add<forms::CommandButton>(QString::fromLatin1(clearName), f);
        clear->Caption(QStringLiteral("&Clear"));
        clear->Move(1740, 780, 1080, 375);
    };
    logo(fraPracticeLogo, "fraPracticeLogo", "Practice Logo", 120, picPracticeLogo, "picPracticeLogo",
         cmdPracticeLogoBrowse, "cmdPracticeLogoBrowse", cmdPracticeLogoClear, "cmdPracticeLogoClear");
    logo(fraGroupLogo, "fraGroupLogo", "Group Logo", 3180, PicGroupLogo, "PicGroupLogo", cmdGroupBrowse,
         "cmdGroupBrowse", cmdGroupClear, "cmdGroupClear");
    // Arguments are which logo (0 practice, 1 group), whether to clear it, and whether this is the
    // save. The buttons pass false for the last, so they alter the preview and the flags, not the
    // logo files; SaveGeneral does the rest.
    cmdPracticeLogoBrowse->Click = [this] { HandleLogo(0, false, false); };
    cmdPracticeLogoClear->Click = [this] { HandleLogo(0, true, false); };
    cmdGroupBrowse->Click = [this] { HandleLogo(1, false, false); };
    cmdGroupClear->Click = [this] { HandleLogo(1, true, false); };
}

// ---- Report Parameters ----------------------------------------------------------------

namespace {

// The keys of the report-parameter boxes in the order of the page.
std::vector<std::pair<const char*, forms::TextBox*>> maintBMBoxes(frmMaintenance& f)
{
    // Pairs each settings key with its box for loading, checking and saving alike. BMVWP, BMSrv2PD
    // and BMDryPLen occur twice, once for the editable box and once for its copy, so code looping
    // over this list meets them twice. It reads the form's pointers when called and is of use once
    // the pages are built.
    return {{"BMVWP", f.txtVWP},           {"BMSrv2PD", f.txtServe2PD},      {"BMPredictDue", f.txtPredictDue},
            {"BMDryPLen", f.txtDryPeriod}, {"BMFRNSB1", f.txtRFrom[1]},      {"BMFRNSB2", f.txtRTo[1]},
            {"BMVWP", f.txtRFrom[2]},      {"BMFRNSrvLimit", f.txtRTo[2]},   {"BMFRRet1", f.txtRFrom[3]},
            {"BMFRRet2", f.txtRTo[3]},     {"BMSrv2PD", f.txtRFrom[4]},      {"BMFRPDLimit", f.txtRTo[4]},
            {"BMFRDryDueBy", f.txtRFrom[5]}, {"BMDryPLen", f.txtRTo[5]},     {"BMFRDryCalve1", f.txtRFrom[6]},
            {"BMFRDryCalve2", f.txtRTo[6]}, {"BMFRDue1", f.txtRFrom[7]},     {"BMFRDue2", f.txtRTo[7]},
            {"DCTCure", f.txtCureTherapy}, {"DCTPrevent", f.txtPreventionTherapy}};
}

} // namespace

// Gives a Validate handler to each box whose key has a known limit; the other boxes take any text.
// A refused value sets Cancel, which holds the focus in the box.
void frmMaintenance::wireBMParamChecks()
{
    for (const auto& [key, box] : maintBMBoxes(*this)) {
        if (!ulvshared::FindParameterLimit(QString::fromLatin1(key))) continue;
        // The loop's structured bindings end with each pass, so the handler captures its own
        // copies of the pointer and the key.
        forms::TextBox* t = box;
        const QString name = QString::fromLatin1(key);
        t->Validate = [this, t, name](bool& Cancel) { Cancel = BMParamRefused(t, name); };
    }
}

// Returns true when the text does not fit the parameter's limit, after telling the user why.
// Shared by the Validate handlers and by the check of the whole page, so both refuse the same
// values with the same words.
bool frmMaintenance::BMParamRefused(forms::TextBox* box, const QString& strParameter)
{
    // An empty box leaves its line as it is.
    if (box->Text().trimmed().isEmpty()) return false;
    // The Tag holds the row's title, which lets the refusal name the box the user sees.
    const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(strParameter, box->Text(), box->Tag());
    if (n.fits) return false;
    forms::Beep();
    modResize::MsgBoxCenterOnForm(n.refusal, forms::vbInformation, xavora::g->g_strProgName, this);
    // Selects the whole text so that typing replaces the refused value.
    box->SelStart(0);
    box->SelLength(int(box->Text().size()));
    return true;
}

// Checks the page as a whole and stops at the first refusal, so the user gets one message at a
// time. This also reaches values that came from the file and were never typed, for which no
// Validate handler has run.
bool frmMaintenance::BMParamsTakeTheirValues()
{
    for (const auto& [key, box] : maintBMBoxes(*this)) {
        // The disabled boxes are copies of the ones checked.
        if (!box->Enabled() || !ulvshared::FindParameterLimit(QString::fromLatin1(key))) continue;
        if (!BMParamRefused(box, QString::fromLatin1(key))) continue;
        // The focus moves when both the form and the box are visible; the result is false either
        // way.
        if (Visible() && box->Visible()) box->SetFocus();
        return false;
    }
    return true;
}

// Fills the boxes whose keys exist in the file. A missing key leaves its box as it stands, whereas
// a key stored with an empty value blanks it, which is why found is tested and not the text.
void frmMaintenance::SetUpBMParamsPage()
{
    vb::DictionaryPtr d = Xav_Functions::GetBMParamsFromIni();
    if (d && d->Count() > 0) {
        for (const auto& [key, box] : maintBMBoxes(*this)) {
            bool found = false;
            const QString value = maintSettingsValue(d, QString::fromLatin1(key), &found);
            if (found) box->Text(value);
        }
    }
    // From here on the copies follow their originals through the Change handlers, and
    // BMParamsTakeTheirValues skips them because they are disabled.
    for (forms::TextBox* copy : {txtRFrom[2], txtRFrom[4], txtRTo[5]}) copy->Enabled(false);
}

// Writes each non-empty box under its key. It does not test whether a number fits, so
// BMParamsTakeTheirValues should have returned true beforehand.
void frmMaintenance::SaveBMParams()
{
    for (const auto& [key, box] : maintBMBoxes(*this)) {
        // An emptied box is passed over: the old line stays in the file and its value returns when
        // the page is next loaded.
        if (box->Text().isEmpty()) continue;
        // A day as its check read it, in plain figures.
        QString value = box->Text();
        // The cast to qint64 leaves whole days, so nothing after a decimal point reaches the file.
        // Keys without a limit keep their text as typed.
        if (ulvshared::FindParameterLimit(QString::fromLatin1(key)))
            value = QString::number(qint64(ulvshared::ReadParameterNumber(QString::fromLatin1(key), value, box->Tag()).value));
        maintWriteLine(QStringLiteral("bmparams"), QString::fromLatin1(key), INI_XavSETTINGS, value);
    }
}

// ---- Fertex Parameters ----------------------------------------------------------------

void frmMaintenance::SetUpFertexPage()
{
    // Unlike the report parameters, a key missing here blanks its box, since maintSettingsValue
    // returns an empty string for it.
    vb::DictionaryPtr d = xavora::fp->GetDicFertexFromXavSettings();
    const std::pair<const char*, forms::TextBox*> boxes[] = {
        {"FTexCItarget", txtFTexCItarget}, {"FTexSCtarget", txtFTexSCtarget}, {"FTexFCCtarget", txtFTexFCCtarget},
        {"FTexCIcost", txtFTexCIcost},     {"FTexSCcost", txtFTexSCcost},     {"FTexFCCcost", txtFTexFCccost}};
    for (const auto& [key, box] : boxes) box->Text(maintSettingsValue(d, QString::fromLatin1(key)));
}

void frmMaintenance::SaveFertex()
{
    // Val reads the leading number and gives 0 when there is none; the format then shows at least
    // one decimal and at most two. So "7" is stored as 7.0, "3.456" as 3.46 and an empty box as
    // 0.0.
    auto money = [](forms::TextBox* t) { return vb::Format(vb::Variant(vb::Val(t->Text())), QStringLiteral("#0.0#")); };
    // Targets are stored exactly as typed; the three costs go through money.
    const std::pair<const char*, QString> values[] = {
        {"FTexCItarget", txtFTexCItarget->Text()}, {"FTexSCtarget", txtFTexSCtarget->Text()},
        {"FTexFCCtarget", txtFTexFCCtarget->Text()}, {"FTexCIcost", money(txtFTexCIcost)},
        {"FTexSCcost", money(txtFTexSCcost)},      {"FTexFCCcost", money(txtFTexFCccost)}};
    for (const auto& [key, value] : values)
        maintWriteLine(QStringLiteral("Fertex"), QString::fromLatin1(key), INI_XavSETTINGS, value);
}

// ---- General --------------------------------------------------------------------------

void frmMaintenance::SetUpGeneralPage()
{
    auto& g = *xavora::g;
    // Forgets logo choices made on an earlier visit but not saved, which HandleLogo would
    // otherwise carry out at the next save.
    m_blnLogoChanged = {};
    m_blnLogoCleared = {};
    // Enabled first because an earlier visit with invalid FileData may have left the frame
    // disabled.
    fraSysPassword->Enabled(true);
    // The page stays disabled and unfilled in this case, and SaveGeneral tests the same flag again
    // before it writes.
    if (!g.g_bIsFileDataValid) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Your FileData is not valid, These Setting can't be changed at this time"),
                                      forms::vbOKOnly);
        fraSysPassword->Enabled(false);
        return;
    }
    vb::DictionaryPtr settings =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("Settings"), INI_FILEDATA, nullptr, false, true);
    // Logos are offered at level 2, 3, 5 and above, but not at 4 or below 2.
    const bool logos = g.g_intXavLevel > 1 && g.g_intXavLevel != 4;
    fraPracticeLogo->Visible(logos);
    fraGroupLogo->Visible(logos);
    if (logos) {
        const QString graphics = os::joinPath(os::appPath(), QStringLiteral("Graphics"));
        const std::pair<const char*, forms::PictureBox*> pics[] = {{"logo_practice.jpg", picPracticeLogo},
                                                                   {"logo_group.jpg", PicGroupLogo}};
        for (const auto& [file, pic] : pics) {
            const QString path = os::resolveCase(os::joinPath(graphics, QString::fromLatin1(file)));
            pic->Cls();
            if (os::fileExists(path)) {
                // Drawn to fill the box, whatever its proportions; the drawn image then becomes
                // the Picture, which is what HandleLogo saves.
                pic->PaintPicture(forms::LoadPicture(path), 0, 0, pic->ScaleWidth(), pic->ScaleHeight());
                pic->Picture(QPixmap::fromImage(pic->Image()));
            }
        }
    }
    // Both boxes are emptied, then given the placeholder if a password is stored. SaveGeneral
    // compares against that same placeholder to see whether the user typed anything, so the two
    // must stay in step.
    txtSysPassword->Text(QString());
    txtSysPasswordConfirm->Text(QString());
    if (!maintSettingsValue(settings, QStringLiteral("Password")).isEmpty()) {
        txtSysPassword->Text(maintPasswordPlaceholder());
        txtSysPasswordConfirm->Text(maintPasswordPlaceholder());
    }
    bool found = false;
    const QString mail = maintSettingsValue(settings, QStringLiteral("Practice Email"), &found);
    // The address is stored through CRCStuff::HASH, which UnHash reverses; with no line in the
    // file the box is blank.
    txtPracticeEmailAddress->Text(found ? CRCStuff::UnHash(mail) : QString());
}

// Writes password, address and logos, in that order. With invalid FileData it returns before any
// of them.
void frmMaintenance::SaveGeneral()
{
    if (!xavora::g->g_bIsFileDataValid) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Your FileData is not valid, Nothing has changed."), forms::vbOKOnly);
        return;
    }
    const QString typed = txtSysPassword->Text();
    // Three cases: the placeholder means the password was left alone, so its line is not touched;
    // an empty box removes the line; other text is hashed and stored. Whether the confirmation
    // matches is not tested here but in IsSettingsControlValid.
    if (typed != maintPasswordPlaceholder()) {
        if (!typed.isEmpty()) {
            // Stored as the login checks it: a salted slow hash, never the text.
            QString stored = xavora::Passwords::HashPassword(typed);
            // Values are read back as separate array elements and maintSettingsValue returns just
            // one of them, so the hash is kept free of commas. Code that reads the password has to
            // turn [comma] back into a comma before checking it.
            stored.replace(QLatin1Char(','), QStringLiteral("[comma]"));
            maintWriteLine(QStringLiteral("Settings"), QStringLiteral("Password"), INI_FILEDATA, stored);
        } else {
            maintRemoveLine(QStringLiteral("Settings"), QStringLiteral("Password"), INI_FILEDATA);
        }
    }
    // Emptying the box removes the line, so SetUpGeneralPage later finds no address and shows
    // none.
    const QString mail = txtPracticeEmailAddress->Text();
    if (!mail.isEmpty())
        maintWriteLine(QStringLiteral("Settings"), QStringLiteral("Practice Email"), INI_FILEDATA, CRCStuff::HASH(mail));
    else
        maintRemoveLine(QStringLiteral("Settings"), QStringLiteral("Practice Email"), INI_FILEDATA);
    // These calls do nothing for a logo that was neither replaced nor cleared since the page was
    // set up.
    HandleLogo(0, false, true);
    HandleLogo(1, false, true);
}

// Answers for one control by name, ignoring case. Names it does not know count as valid, so a new
// box needs its own test here to be checked at all.
bool frmMaintenance::IsSettingsControlValid(const QString& strControlName)
{
    const QString n = strControlName.toLower();
    // An untouched page passes too, as both boxes then hold the same placeholder or are both
    // empty.
    if (n == QLatin1String("txtsyspasswordconfirm")) return txtSysPasswordConfirm->Text() == txtSysPassword->Text();
    // Empty is accepted because it is how the address is removed.
    if (n == QLatin1String("txtpracticeemailaddress"))
        return txtPracticeEmailAddress->Text().isEmpty() ||
               Shared_Functions::IsValidEmailAddress(txtPracticeEmailAddress->Text());
    // Asks just that the box is not empty; whether the text is a number is not looked at.
    for (forms::TextBox* t : {txtFTexCItarget, txtFTexSCtarget, txtFTexFCCtarget, txtFTexCIcost, txtFTexSCcost,
                              txtFTexFCccost})
        if (n == t->Name().toLower()) return !t->Text().isEmpty();
    return true;
}

// Covers four cases. Browsing or clearing from a button changes the preview and records the choice
// in a flag; saving then either writes the picture or moves the old file aside. A choice can thus
// be dropped by leaving the page unsaved, with the logo files unchanged.
void frmMaintenance::HandleLogo(int intLogo, bool blnClear, bool blnSaving)
{
    try {
        xavora::fp->checkBackupDir(QStringLiteral("Graphics"));
        // Anything other than 0 means the group logo; i then selects the picture box, the file and
        // the flags together.
        const std::size_t i = intLogo == 0 ? 0 : 1;
        forms::PictureBox* pic = i == 0 ? picPracticeLogo : PicGroupLogo;
        forms::PictureBox* other = i == 0 ? PicGroupLogo : picPracticeLogo;
        const QString file = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("Graphics")),
                                          i == 0 ? QStringLiteral("logo_practice.jpg") : QStringLiteral("logo_group.jpg"));
        const QString otherFile = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("Graphics")),
                                               i == 0 ? QStringLiteral("logo_group.jpg") : QStringLiteral("logo_practice.jpg"));
        // When saving, the recorded flags decide and the caller's blnClear is overwritten. With
        // neither flag set there is nothing to do.
        if (blnSaving) {
            if (!m_blnLogoChanged[i] && !m_blnLogoCleared[i]) return;
            blnClear = m_blnLogoCleared[i];
        }
        // Keeps one earlier logo as a .old file. The previous .old is deleted first because
        // QFile::rename does not overwrite an existing file.
        auto moveAside = [&file] {
            const QString native = os::resolveCase(file);
            if (!os::fileExists(native)) return;
            QFile::remove(native + QStringLiteral(".old"));
            QFile::rename(native, native + QStringLiteral(".old"));
        };
        const QPixmap standard = frmMenusGeneralPicture(QStringLiteral("VetPracticeLogoFlat"));
        if (blnClear) {
            if (!blnSaving) {
                if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you want to remove this logo?"),
                                                  forms::vbQuestion | forms::vbYesNo) != forms::vbYes)
                    return;
                // The two flags exclude each other, so the last choice wins: browsing after a
                // clear cancels the clear, and the reverse.
                m_blnLogoCleared[i] = true;
                m_blnLogoChanged[i] = false;
            } else {
                // Saving a cleared logo just moves its file away; the standard picture seen in the
                // preview is not written as a logo.
                moveAside();
                return;
            }
            // The Tag "default" marks a box showing the standard picture. A cleared practice logo
            // takes that picture; a cleared group logo takes it when the practice box is not
            // already showing it, and otherwise goes blank.
            const bool otherShowsDefault = other->Tag() == QLatin1String("default");
            if (i == 0) {
                pic->Cls();
                pic->PaintPicture(standard, 0, 0, pic->ScaleWidth(), pic->ScaleHeight());
                pic->Picture(QPixmap::fromImage(pic->Image()));
                pic->Tag(QStringLiteral("default"));
                // Once the practice box shows the standard picture, the group box gives it up, but
                // not while a group logo file still exists. Example: clear the group logo with no
                // file on disk, then the practice logo: the picture moves from the group box to
                // the practice box.
                if (otherShowsDefault && !os::fileExists(os::resolveCase(otherFile))) {
                    other->Cls();
                    other->Picture(QPixmap());
                    other->Tag(QString());
                }
            } else if (otherShowsDefault) {
                pic->Cls();
                pic->Picture(QPixmap());
                pic->Tag(QString());
            } else {
                pic->Cls();
                pic->PaintPicture(standard, 0, 0, pic->ScaleWidth(), pic->ScaleHeight());
                pic->Picture(QPixmap::fromImage(pic->Image()));
                pic->Tag(QStringLiteral("default"));
            }
            return;
        }
        if (!blnSaving) {
            // Emptied before the dialog opens because a cancelled dialog raises no error here; an
            // empty name afterwards is the sign that nothing was chosen.
            CD->FileName = QString();
            CD->DefaultExt = QStringLiteral(".JPG");
            CD->Filter = QStringLiteral(".jpg");
            CD->CancelError = false;
            CD->ShowOpen();
            const QString chosen = CD->FileName;
            if (chosen.isEmpty()) return;
            const QPixmap picture = forms::LoadPicture(chosen);
            // Raised inside the try block, so the user sees "Error 481 (Invalid picture)" and the
            // old preview and flags stay as they were.
            if (picture.isNull()) vb::Raise(481, QStringLiteral("HandleLogo"), QStringLiteral("Invalid picture"));
            pic->Cls();
            // Stretched to the size of the box without keeping its proportions. The result becomes
            // the Picture, so the file saved later has the box's size and not that of the chosen
            // image.
            pic->PaintPicture(picture, 0, 0, pic->ScaleWidth(), pic->ScaleHeight());
            pic->Picture(QPixmap::fromImage(pic->Image()));
            // A chosen picture is no longer the standard one, and clearing the other logo looks at
            // this Tag.
            pic->Tag(QString());
            m_blnLogoChanged[i] = true;
            m_blnLogoCleared[i] = false;
            return;
        }
        // The old file must be out of the way before the new one is written under the same name,
        // or no .old copy of it would remain.
        moveAside();
        pic->Picture().save(os::nativePath(file), "JPG");
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") +
                                          e.Description() + QLatin1Char(')'),
                                      forms::vbOKOnly);
    }
}

// ---- Launch DOS -----------------------------------------------------------------------

void frmMaintenance::cmdDOS_Click()
{
    // Opens a terminal in the program's folder, or on a local drive when the program runs from a
    // network path, and then ends the program. Cancel is the default button, so pressing Enter at
    // the first question launches nothing.
    const QString name = xavora::g->g_strProgName;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Launching the DOS prompt will cause ") + name +
                                          QStringLiteral(" to shut down!") + QStringLiteral("\r") +
                                          QStringLiteral("This option should only be used under the supervision of "
                                                         "the Ulvor support team.") +
                                          QStringLiteral("\r\r") + QStringLiteral("Are you sure you want to launch DOS?"),
                                      forms::vbExclamation | forms::vbOKCancel | forms::vbDefaultButton2,
                                      name) != forms::vbOK)
        return;
    QString folder = os::appPath();
    // The literal is two backslashes, the start of a network path such as \\server\share. A path
    // with a drive letter does not match and is used as it is.
    if (os::toOriginal(folder).startsWith(QStringLiteral("\\\\"))) {
        QString fixed;
        // The first fixed drive in the list supplies both the letter shown to the user and the
        // folder to start in.
        for (const os::Drive& d : os::drives())
            if (d.kind == os::DriveKind::Fixed) {
                fixed = d.letter;
                folder = d.folder;
                break;
            }
        // Without a fixed drive there is nowhere to start, so the program carries on running.
        if (fixed.isEmpty()) {
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("Sorry - Can't find a fixed local hard drive to use for the DOS prompt!"),
                forms::vbInformation);
            return;
        }
        modResize::MsgBoxCenterOnForm(QStringLiteral("As you are running across a network we cannot put the DOS prompt "
                                                     "into the application path!\r\n\r\nClick OK to drop to ") +
                                          fixed + QStringLiteral(" prompt on your local hard drive."),
                                      forms::vbInformation | forms::vbOKCancel | forms::vbDefaultButton2);
    }
    // The desktop's terminal, started in the folder with an argument list (no shell line).
    const QString program = QStringLiteral("x-terminal-emulator");
    const QStringList arguments;
    bool started = false;
    // An installed starter receives the folder as it stands, while QProcess is given it converted
    // by os::nativePath.
    if (maintTerminalStarter()) started = maintTerminalStarter()(program, arguments, folder);
    else started = QProcess::startDetached(program, arguments, os::nativePath(folder));
    (void)started;
    // startDetached makes the terminal independent of this process, so it stays open after the
    // program has ended.
    ErrorHandling::EndProgram();
}
