// The configuration explorer's in-place settings: single values asked in the
// parameter dialog (or switched without one) and written straight into the
// data set, the Control row's under its lock in one transaction.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/animals/rules/PickLists.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/main/frmIntroEntry.h"
#include "app/main/frmPasswordControlEntry.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QApplication>

namespace {

// The dialog's answers, emptied for the next question.
struct SettingAnswers {
    // An Empty variant means the question was left without an answer, which several callers treat
    // differently from an answer that is blank.
    vb::Variant one, two, three, four;
    // Must be built after the dialog has returned, and once per question: building it empties the
    // globals, so a second object would find nothing. The members are copied before the body runs,
    // which is why the clearing cannot lose them.
    SettingAnswers()
        : one(xavora::g_vntAnswerOne), two(xavora::g_vntAnswerTwo), three(xavora::g_vntAnswerThree),
          four(xavora::g_vntAnswerFour)
    {
        xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = xavora::g_vntAnswerFour =
            vb::Variant();
    }
};

QString SettingText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : vb::NzStr(v); }
// An unticked box answers "0", which counts as present and is therefore stored; only Empty, Null
// or blanks count as no answer.
bool SettingPresent(const vb::Variant& v) { return !SettingText(v).trimmed().isEmpty(); }
bool SettingNumeric(const vb::Variant& v)
{
    const QString t = SettingText(v).trimmed();
    return !t.isEmpty() && vb::IsNumeric(vb::Variant(t));
}

// Takes the tick from what the list's second column shows, not from the stored value. Only the
// exact text "Yes" gives "1"; a null item, a missing column or other text gives "0".
QString SettingCheckDefault(forms::ListItem* item)
{
    QString shown;
    try {
        if (item) shown = item->SubItems(1);
    } catch (const vb::Error&) {
        shown.clear();   // a list of one column
    }
    return shown == QLatin1String("Yes") ? QStringLiteral("1") : QStringLiteral("0");
}

// Val reads the leading number, so both "-1" and "1" are true, while "0", an empty text and a word
// such as "Yes" are false.
bool SettingTrue(const QString& stored) { return vb::Val(stored) != 0; }

// The Control row's writes of one setting: under the lock with the reason,
// in one transaction; an error undoes them and frees the lock before it is
// shown.  False when the lock was refused or the write failed.
bool SettingWriteUnderLock(const QString& reason, forms::Form* owner, const std::function<void()>& write)
{
    auto& g = *xavora::g;
    // A refused lock returns before the transaction is begun, so there is nothing to undo and
    // write is not called.
    if (!xavora::pf->LockControl(reason, g.g_strCurrentDataSet)) return false;
    const std::shared_ptr<jet::Workspace> ws = g.WSDll;
    // Without a workspace the write still runs, but with no transaction around it.
    if (ws) ws->BeginTrans();
    try {
        write();
        // The commit stands inside the try, so an error raised by the commit itself takes the same
        // path as one raised by the write.
        if (ws) ws->CommitTrans();
    } catch (const vb::Error& e) {
        // The rollback and the cancelling below each have their own catch, so that a failure in
        // one does not keep the code from reaching the unlock.
        try {
            if (ws) ws->Rollback();
        } catch (const vb::Error&) {
        }
        // A write that failed between Edit and Update leaves the shared Control recordset in edit
        // mode, and the rollback does not end that. CancelUpdate drops the half-made edit, so it
        // cannot be carried into the next setting.
        try {
            if (g.g_rsControl) g.g_rsControl->CancelUpdate();
        } catch (const vb::Error&) {
        }
        xavora::pf->UnlockControl();
        // Callers set the wait cursor before they come here, and the message needs the normal one.
        // Their own restore afterwards does no harm, since Qt ignores a restore when no override
        // cursor is left.
        QApplication::restoreOverrideCursor();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" - ") +
                                          e.Description() + QStringLiteral("\r\n\r\nNothing has been changed."),
                                      forms::vbCritical, g.g_strProgName, owner);
        return false;
    }
    xavora::pf->UnlockControl();
    return true;
}

// Sets element 0 of a list field of the Control row (separated by sep).
void SettingSetFirstElement(const QString& field, const QString& sep, const QString& value)
{
    // Works on the shared Control recordset in place, so it belongs inside the write passed to
    // SettingWriteUnderLock, where the lock is held and an error is undone.
    auto& rs = *xavora::g->g_rsControl;
    // The other elements keep their text and position: "0|5|7" with the value "1" becomes "1|5|7".
    // An empty field splits into one empty element and becomes just "1".
    QStringList parts = vb::NzStr(rs.Fields(field).Value()).split(sep);
    if (parts.isEmpty()) parts << QString();
    parts[0] = value;
    rs.Edit();
    rs.Fields(field).SetValue(vb::Variant(parts.join(sep)));
    rs.Update();
}

// Asks one tick box for a named parameter stored as a truth value ("0" when
// it is not set); the dialog's answers.
SettingAnswers AskParameterTick(forms::Form* over, const QString& caption, const QString& label, const QString& parameter)
{
    frmGetParamsSettingRequest r;
    r.caption = caption;
    r.oneLabel = label;
    r.oneKind = QStringLiteral("K");
    // The stored text may be "-1" or "1" for true, and the tick box is given "1" in both cases.
    r.oneDefault = SettingTrue(xavora::pf->GetParameterField(parameter, true, false, QStringLiteral("0")))
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
    r.widenChecks = 1800;
    frmGetParamsAskSetting(r, over);
    // The answers are collected here, straight after the dialog, so the caller gets its own copy
    // and the globals are already empty again.
    return SettingAnswers();
}

} // namespace

void frmConfiguration::settingShowRecent()
{
    const SettingAnswers a = AskParameterTick(this, QStringLiteral("Display Recent Events"),
                                              QStringLiteral("Always Display Recent Events During Input?"),
                                              QStringLiteral("DUZShowRecent"));
    // Unticking passes this test and is stored as "0"; leaving the dialog without an answer keeps
    // the parameter as it was.
    if (!SettingPresent(a.one)) return;
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("DUZShowRecent"), SettingText(a.one).trimmed());
    xavora::g->g_strLastAmendedItem = QStringLiteral("DUZShowRecent");
}

void frmConfiguration::settingShowDataName(forms::ListItem* item)
{
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Show Dataset Name on all screens");
    r.oneLabel = QStringLiteral("Required?");
    r.oneKind = QStringLiteral("K");
    r.oneDefault = SettingCheckDefault(item);
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    if (!SettingNumeric(a.one)) return;
    const QString v = SettingText(a.one).trimmed();
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("CFShowDataName"), v);
    // The global follows the stored parameter at once, so the running program does not keep the
    // old choice.
    xavora::g->g_bAlwaysShowDataName = SettingTrue(v);
    xavora::g->g_strLastAmendedItem = item->Key();
}

// The password is asked for only when the Control row's login method is P. A Control table without
// rows counts as having no passwords, and the set-up then opens directly.
void frmConfiguration::settingActiveModules()
{
    auto& g = *xavora::g;
    jet::RecordsetPtr rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT CFLoginMethod FROM Control"), jet::dbOpenSnapshot);
    const bool passwords = !rs->EOF_() &&
                           vb::NzStr(rs->Fields(QStringLiteral("CFLoginMethod")).Value()).trimmed() == QLatin1String("P");
    // Closed before the password question, so that no recordset stays open while the user is being
    // asked.
    rs->Close();
    if (passwords) {
        QApplication::restoreOverrideCursor();
        if (!Public_Functions::GetSysPwd(QStringLiteral("Active Modules Set-up"), this, g.g_lngHomeNAID)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Sorry but you do not have permission to enter this area\r"
                                                         "Please ask your Administrator if you require access to this function"),
                                          forms::vbInformation, g.g_strProgName, this);
            return;
        }
    }
    frmPasswordControlShow(0, false, QStringLiteral("DSP"), true, 0, QString(), this);
}

void frmConfiguration::settingOptimisePrinting(forms::ListItem* item)
{
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Dot Matrix Printer");
    r.oneLabel = QStringLiteral("Optimise Printing");
    r.oneKind = QStringLiteral("K");
    r.oneDefault = SettingCheckDefault(item);
    r.helpContext = 1100;
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    // Only a question left unanswered stops here. The beep is the same one a refused lock or
    // failed write gives below.
    if (a.one.IsEmpty()) {
        forms::Beep();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString v = SettingText(a.one).trimmed();
    // The print mode is the first of several values in CFPrintParams, so only that element is
    // replaced. The last amended item changes only when the write went through.
    if (SettingWriteUnderLock(QStringLiteral("Amend Optimised Printing"), this,
                              [&] { SettingSetFirstElement(QStringLiteral("CFPrintParams"), QStringLiteral("|"), v); }))
        xavora::g->g_strLastAmendedItem = QStringLiteral("Optimise Mode");
    else
        forms::Beep();
    QApplication::restoreOverrideCursor();
}

void frmConfiguration::settingDuplicateVAT()
{
    const SettingAnswers a = AskParameterTick(this, QStringLiteral("VAT Rates"),
                                              QStringLiteral("Allow Duplicate VAT Rates?"), QStringLiteral("ACCDupVATOK"));
    if (!SettingPresent(a.one)) return;
    if (SettingTrue(SettingText(a.one))) {
        QApplication::restoreOverrideCursor();
        // Cancel is the default button, so pressing Enter without reading does not switch
        // duplicate rates on. Switching them off needs no confirmation.
        const int answer = modResize::MsgBoxCenterOnForm(
            QStringLiteral("WARNING: Duplicate VAT Rates should only be used to control projects that are partially "
                           "exempt from VAT.\r\n\r\nAre you sure you wish to use duplicate VAT rates?"),
            forms::vbOKCancel + forms::vbQuestion + forms::vbDefaultButton2, xavora::g->g_strProgName, this);
        if (answer != forms::vbOK) return;
        // The tick box answers "1", but this parameter is stored as "-1" for on and "0" for off.
        xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("ACCDupVATOK"), QStringLiteral("-1"));
    } else {
        xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("ACCDupVATOK"), QStringLiteral("0"));
    }
    xavora::g->g_strLastAmendedItem = QStringLiteral("ACPDupVATOK");
}

// Asks three day counts in one dialog and stores each one separately. The arrays below run in
// parallel: index i is the same parameter in the names, defaults, captions, checks and answers, so
// a change to the order must be made in all of them.
void frmConfiguration::settingFertilityDays()
{
    auto& pf = *xavora::pf;
    const char* names[3] = {"BMVWP", "BMSrv2PD", "BMAssumePD"};
    // Used when the data set has no value of its own; with nothing stored the dialog opens with
    // 45, 50 and 50.
    const char* defaults[3] = {"45", "50", "50"};
    const char* captions[3] = {"VWP", "Serve to PD Period", "Assume PD+ after"};
    QString current[3];
    for (int i = 0; i < 3; ++i)
        current[i] = pf.GetParameterField(QString::fromLatin1(names[i]), true, false, QString::fromLatin1(defaults[i]));
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Parameters");
    r.oneLabel = QString::fromLatin1(captions[0]);
    r.oneDefault = current[0];
    r.oneFormat = QStringLiteral("Q0");
    r.twoLabel = vb::Variant(QString::fromLatin1(captions[1]));
    r.twoDefault = current[1];
    r.twoFormat = QStringLiteral("Q0");
    r.threeLabel = QString::fromLatin1(captions[2]);
    r.threeKind = QStringLiteral("T");
    r.threeFormat = QStringLiteral("Q0");
    r.threeDefault = current[2];
    // Each box takes only the days its parameter's readers can take.
    std::function<QString(const QString&)>* checks[3] = {&r.oneCheck, &r.twoCheck, &r.threeCheck};
    for (int i = 0; i < 3; ++i)
        *checks[i] = frmGetParamsParameterCheck(QString::fromLatin1(names[i]), QString::fromLatin1(captions[i]));
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    const vb::Variant answers[3] = {a.one, a.two, a.three};
    bool stored = false;
    for (int i = 0; i < 3; ++i) {
        // A blank box leaves its own parameter alone while the others are still stored. If 60 is
        // entered in the first box and the other two are blank, only BMVWP is written.
        if (!SettingPresent(answers[i])) continue;
        const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(
            QString::fromLatin1(names[i]), SettingText(answers[i]), QString::fromLatin1(captions[i]));
        // The number is read once more here, by the same parameter name as the dialog's check, and
        // one that does not fit is skipped, not cut to a limit.
        if (!n.fits) continue;
        pf.Add_Amend_Parameter_Field(QString::fromLatin1(names[i]), QString::number(qint64(n.value)));
        stored = true;
    }
    // The reload of the main screen is asked for only if at least one of the three was written.
    if (!stored) return;
    xavora::SetMainScreenReloadData(true);
    xavora::g->g_strLastAmendedItem = QStringLiteral("XavParam");
}

void frmConfiguration::settingDefaultMRO(forms::ListItem* item)
{
    // The question repeats until it is left without an answer or an organisation is given; a blank
    // answer beeps and asks again.
    for (;;) {
        frmGetParamsSettingRequest r;
        r.caption = QStringLiteral("Milk Recording Organisation");
        r.oneLabel = QStringLiteral("Organisation");
        r.oneKind = QStringLiteral("C");
        r.helpContext = 1103;
        // Each pass opens a fresh list, because the one before was closed as soon as its dialog
        // returned.
        r.oneList = Animal_Functions::GetMROListRS(false);
        r.oneListField = QStringLiteral("FullDescription");
        // A row without a second column leaves the combo text empty, and the question is still
        // asked.
        try {
            r.oneComboText = item->SubItems(1);
        } catch (const vb::Error&) {
        }
        QApplication::restoreOverrideCursor();
        frmGetParamsAskSetting(r, this);
        if (r.oneList) r.oneList->Close();
        SettingAnswers a;
        // Empty must be tested before blank, since SettingPresent is false for both; the other way
        // round, leaving the dialog would only bring it back.
        if (a.one.IsEmpty()) return;
        if (!SettingPresent(a.one)) {
            forms::Beep();
            continue;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const vb::Variant code = a.one;
        SettingWriteUnderLock(QStringLiteral("Amend MRO Default"), this, [&] {
            auto& rs = *xavora::g->g_rsControl;
            rs.Edit();
            rs.Fields(QStringLiteral("CFDefMRO")).SetValue(code);
            rs.Update();
        });
        QApplication::restoreOverrideCursor();
        xavora::g->g_strLastAmendedItem = item->Key();
        return;
    }
}

// Changes the automatic marking of passports. Switching it on also creates the passports for the
// animals already waiting, after a confirmation, so the switch is not a plain flag.
void frmConfiguration::settingPassportMarking()
{
    // The cast gives a null pointer if the object is of another type; the search for waiting
    // animals is then skipped and only the switch is written.
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniReports")));
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Passport Applications");
    r.oneLabel = QStringLiteral("Auto Mark As Received");
    r.oneKind = QStringLiteral("K");
    r.oneDefault = xavora::g_blnAutoMarkAsReceived ? QStringLiteral("1") : QStringLiteral("0");
    r.widenChecks = 400;
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    if (!SettingPresent(a.one)) return;
    const QString answer = SettingText(a.one).trimmed();
    const bool on = SettingTrue(answer);
    auto& g = *xavora::g;
    QList<std::int32_t> waiting;
    // Animals are looked for only when the switch goes from off to on. In the other cases the list
    // stays empty, so the loop in the write creates nothing and just the Control row is set.
    if (on && !xavora::g_blnAutoMarkAsReceived && reports) {
        // Passports of the CPP12 kind are waited for too.
        const QString sql = reports->PassportQuery(QString(), vb::Date(), false, false, false, 4, QString(), true);
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        // The identities are gathered first and the recordset is closed before the message, so the
        // question holds no query open and the write works from a fixed list.
        for (; !rs->EOF_(); rs->MoveNext()) waiting << rs->Fields(QStringLiteral("LSIDNo")).Value().ToLong();
        rs->Close();
        if (!waiting.isEmpty()) {
            const int ok = modResize::MsgBoxCenterOnForm(
                QStringLiteral("There are currently animals awaiting a passport.\r\nSwitching on auto mark passports as "
                               "received will create these passports now.\r\nDo you want to continue?"),
                forms::vbOKCancel + forms::vbQuestion, g.g_strProgName, this);
            // Cancelling here gives up the whole change: no passport is created and the switch
            // stays off.
            if (ok != forms::vbOK) {
                forms::Beep();
                return;
            }
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The passports and the switch go together: the lock first, then one
    // transaction for the events and the Control row.
    const bool written = SettingWriteUnderLock(QStringLiteral("Amend Track Passport"), this, [&] {
        // If the second of three animals raises an error, the rollback takes back the first one's
        // passport too, and the switch is not written.
        for (std::int32_t id : waiting)
            IndividualAnimalStatusModule::CreateBSPSClaim(id, QStringLiteral("P"), g.g_dtmToday, 0);
        SettingSetFirstElement(QStringLiteral("CFBMParams"), QStringLiteral(","), answer);
    });
    // The global changes only after the commit. Setting it earlier would leave the program marking
    // passports although the Control row still says otherwise.
    if (written) xavora::g_blnAutoMarkAsReceived = on;
    QApplication::restoreOverrideCursor();
    g.g_strLastAmendedItem = QStringLiteral("BMPPAPP");
}

void frmConfiguration::settingValidRecording()
{
    const QString name = QStringLiteral("BMHdForValidRec");
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Valid Recording");
    r.oneLabel = QStringLiteral("Number for Valid Recording");
    r.oneDefault = QString::number(Animal_Functions::GetNoCowsForValidRecording(QStringLiteral("B")));
    r.oneFormat = QStringLiteral("Q0");
    // The check is tied to the same parameter name as the reading after the dialog, so keep the
    // two names together.
    r.oneCheck = frmGetParamsParameterCheck(name, r.oneLabel);
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    if (!SettingPresent(a.one)) return;
    const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(name, SettingText(a.one), r.oneLabel);
    if (!n.fits) return;
    xavora::pf->Add_Amend_Parameter_Field(name, QString::number(qint64(n.value)));
    // Drops the recordset held from before the change, so that this shared pointer no longer
    // offers recordings picked under the old number.
    xavora::g->g_rsRecordingsByEnterprise.reset();
    xavora::g->g_strLastAmendedItem = QStringLiteral("BMPNVR");
}

void frmConfiguration::settingDiaryPeriod()
{
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Events Diary");
    r.oneLabel = QStringLiteral("Default Period (Weeks)");
    r.oneDefault = xavora::pf->GetParameterField(QStringLiteral("DUZDiaryDef"), true, false, QStringLiteral("6"));
    r.oneFormat = QStringLiteral("Q0");
    // The dialog is given a range of 4 to 10 weeks, and the default of 6 used for an unset
    // parameter lies within it.
    r.oneMin = vb::Variant(4);
    r.oneMax = vb::Variant(10);
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    if (!SettingNumeric(a.one)) return;
    // Val and the format reduce the answer to a plain whole number, so "06" is stored as "6".
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("DUZDiaryDef"),
                                          vb::Format(vb::Variant(vb::Val(SettingText(a.one))), QStringLiteral("###0")));
    xavora::g->g_strLastAmendedItem = QStringLiteral("BMPDPE");
}

void frmConfiguration::settingMobilityScoring(forms::ListItem* item)
{
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Mobility/Condition Scoring");
    r.oneLabel = QStringLiteral("Required?");
    r.oneKind = QStringLiteral("K");
    r.oneDefault = SettingCheckDefault(item);
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, this);
    SettingAnswers a;
    // A tick box answers with a number, so a test for a numeric text also lets the "0" of an
    // unticked box through and stops only a missing answer.
    if (!SettingNumeric(a.one)) return;
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("DUZLocoOn"), SettingText(a.one).trimmed());
    xavora::g->g_strLastAmendedItem = item->Key();
}

// Switches the setting over without asking. A parameter that is not set reads as "-1", thus as on,
// so the first use in such a data set stores "0" and the next one "-1".
void frmConfiguration::settingSheepAutoAge()
{
    const bool was = SettingTrue(xavora::pf->GetParameterField(QStringLiteral("SMAutoAge"), true, false, QStringLiteral("-1")));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("SMAutoAge"), was ? QStringLiteral("0") : QStringLiteral("-1"));
    xavora::g->g_strLastAmendedItem = QStringLiteral("AutoAge");
}

void frmConfiguration::settingFertHeading(forms::ListItem* item, const QString& key)
{
    // The heading's number is the two characters from the seventeenth-to-last step of the key's
    // layout: position 15 counted from zero. "03" there means heading 3, and "00" stands for a
    // heading still to be added.
    const QString slot = key.mid(15, 2);
    const bool isNew = slot == QLatin1String("00");
    auto& g = *xavora::g;
    for (;;) {
        frmGetParamsSettingRequest r;
        r.caption = isNew ? QStringLiteral("Add Analysis Heading") : QStringLiteral("Amend Analysis Heading");
        r.oneLabel = QStringLiteral("Constituent Description");
        r.oneFormat = QStringLiteral("T");
        r.oneMax = vb::Variant(4);
        // Blank is accepted only for an existing heading, where it means delete.
        r.allowBlankOne = !isNew;
        if (!isNew) r.oneDefault = item->Text();
        QApplication::restoreOverrideCursor();
        frmGetParamsAskSetting(r, this);
        SettingAnswers a;
        if (a.one.IsEmpty()) return;
        const QString text = SettingText(a.one).trimmed();
        if (text.isEmpty()) {
            if (isNew) {
                forms::Beep();
                continue;
            }
            const int count = lvListView->ListItems().Count();
            // Only the last heading may be deleted, so that the numbers of those after it need not
            // move. The list counts from 1, so Item(count) is its last row, and the row is
            // compared by pointer, not by text.
            if (count == 0 || lvListView->ListItems().Item(count) != item) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid - Can only delete the Last Analysis Heading"),
                                              forms::vbInformation, g.g_strProgName, this);
                forms::Beep();
                continue;
            }
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Filled by the write through its reference. It stays 0 if the write never ran, and 0 from
        // SaveFertHeading means that nothing was saved.
        std::int32_t used = 0;
        const std::int32_t asked = isNew ? 0 : static_cast<std::int32_t>(vb::Val(slot));
        const bool locked = SettingWriteUnderLock(QStringLiteral("Amend Fert Headings"), this, [&] {
            used = DataBase_Update_Functions::SaveFertHeading(asked, text);
        });
        QApplication::restoreOverrideCursor();
        // When the write raised an error, SettingWriteUnderLock has already shown its message and
        // returned false; this one is for a write that ran through but reported no heading.
        if (locked && used == 0)
            modResize::MsgBoxCenterOnForm(isNew ? QStringLiteral("An Error occured whilst adding the Analysis Heading!\r\r"
                                                                 "New heading has NOT been saved!")
                                                : QStringLiteral("An Error occured whilst amending the Analysis Heading!\r\r"
                                                                 "Your amendments have NOT been saved!"),
                                          forms::vbCritical, g.g_strProgName, this);
        // Padded to two digits, so heading 3 gives "CFFertHead03". A new heading takes the number
        // that the save returned, because the one asked for was 0.
        g.g_strLastAmendedItem = QStringLiteral("CFFertHead") + QStringLiteral("%1").arg(isNew ? used : asked, 2, 10, QLatin1Char('0'));
        return;
    }
}

// Picks one of two dialogs from the item's own record: costs with treatment prediction for an
// unstocked item that IsItemForValidAniTypes accepts, or the cost alone for an item fixed as J.
// The first test wins, and an item that suits neither only beeps.
void frmConfiguration::settingFixedItem(forms::ListItem* /*item*/, const QString& key)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // The item number starts at the sixth character of the key, so "abcde123" gives item 123.
    const QString numberText = key.mid(5);
    const std::int32_t number = static_cast<std::int32_t>(vb::Val(numberText));
    auto field = [&](const char* name) { return pf.GetDSField(number, QString::fromLatin1(name)); };
    const bool stocked = field("DSStkFlag").ToBool();
    const QString fixed = vb::NzStr(field("DSFixed")).trimmed();
    const QString cost = vb::Format(field("DSCost"), g.strCurFormat);
    const QString caption = QStringLiteral("Amend ") + vb::NzStr(field("DSDesc"));
    const QString costLabel = QStringLiteral("Cost (") + g.g_strCurSymbol.trimmed() + QLatin1Char(')');
    if (!stocked && Vorlen::IsItemForValidAniTypes(number)) {
        // Items fixed as 2 have no day counts: the follow-up box gets an empty label, and the
        // third question shrinks to its tick box.
        const bool fixed2 = fixed == QLatin1String("2");
        frmGetParamsSettingRequest r;
        r.caption = caption;
        r.oneLabel = costLabel;
        r.oneDefault = cost;
        r.oneFormat = QStringLiteral("C");
        r.twoLabel = fixed2 ? vb::Variant(QString()) : vb::Variant(QStringLiteral("Follow Up Period (days)"));
        r.twoDefault = vb::NzStr(field("DSChkInterval"));
        r.twoFormat = QStringLiteral("Q0");
        r.twoMin = vb::Variant(0);
        r.twoMax = vb::Variant(999);
        r.threeLabel = fixed2 ? QStringLiteral("Predict Treatment?")
                              : QStringLiteral("Predict Treatment?|Future Vet Action (days)");
        // KT goes with the two labels parted by a bar: a tick box and a text box share the third
        // question. Its default is built the same way, so a ticked item with 21 days gives "1|21",
        // and the text box's answer comes back as the fourth.
        r.threeKind = fixed2 ? QStringLiteral("K") : QStringLiteral("KT");
        r.threeFormat = QStringLiteral("Q0");
        r.threeDefault = (field("DSDiscount").ToDouble() == -1 ? QStringLiteral("1") : QStringLiteral("0")) +
                         (fixed2 ? QString() : QStringLiteral("|") + vb::NzStr(field("DSVetChkInterval")));
        r.threeMin = vb::Variant(0);
        r.threeMax = vb::Variant(999);
        r.fixedItemLayout = true;
        QApplication::restoreOverrideCursor();
        frmGetParamsAskSetting(r, this);
        SettingAnswers a;
        // Each question that was put must have an answer, or nothing at all is written. For items
        // fixed as 2 the second and fourth are not asked, so they are not required.
        if (!SettingPresent(a.one) || (!fixed2 && !SettingPresent(a.two)) || !SettingPresent(a.three) ||
            (!fixed2 && !SettingPresent(a.four)))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ticked = SettingTrue(SettingText(a.three));
        if (SettingWriteUnderLock(QStringLiteral("Amend DS Fixed Item"), this, [&] {
                jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
                    QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(number));
                if (rs->EOF_()) return;
                rs->Edit();
                rs->Fields(QStringLiteral("DSCost")).SetValue(vb::Variant(Public_Functions::AmountFromText(SettingText(a.one))));
                // Stored as -1 or 0, the form the default above compares with, and not as the tick
                // box's own "1".
                rs->Fields(QStringLiteral("DSDiscount")).SetValue(vb::Variant(static_cast<std::int16_t>(ticked ? -1 : 0)));
                if (!fixed2) {
                    // Both calls work on the row while it is being edited, so they must stay
                    // between Edit and Update. The last argument tells the two periods apart: 1
                    // for the follow-up, 2 for the vet action.
                    DataBase_Update_Functions::ChangeDSReminderDays(rs, static_cast<std::int32_t>(vb::Val(SettingText(a.two))), 1);
                    DataBase_Update_Functions::ChangeDSReminderDays(rs, static_cast<std::int32_t>(vb::Val(SettingText(a.four))), 2);
                }
                rs->Update();
                rs->Close();
            }))
            g.g_strLastAmendedItem = QStringLiteral("DSFixed Item");
        QApplication::restoreOverrideCursor();
        return;
    }
    // Val alone would read "12X" as 12, so the whole text must be numeric before the item is
    // amended here.
    if (vb::IsNumeric(vb::Variant(numberText)) && fixed == QLatin1String("J")) {
        frmGetParamsSettingRequest r;
        r.caption = caption;
        r.oneLabel = costLabel;
        r.oneDefault = cost;
        r.oneFormat = QStringLiteral("C");
        r.oneBoxLeft = 2310;
        QApplication::restoreOverrideCursor();
        frmGetParamsAskSetting(r, this);
        SettingAnswers a;
        if (!SettingPresent(a.one)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Same lock reason and last amended item as the fuller dialog, but only the cost is
        // written, so the item's prediction and periods stay as they are.
        if (SettingWriteUnderLock(QStringLiteral("Amend DS Fixed Item"), this, [&] {
                jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
                    QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(number));
                if (rs->EOF_()) return;
                rs->Edit();
                rs->Fields(QStringLiteral("DSCost")).SetValue(vb::Variant(Public_Functions::AmountFromText(SettingText(a.one))));
                rs->Update();
                rs->Close();
            }))
            g.g_strLastAmendedItem = QStringLiteral("DSFixed Item");
        QApplication::restoreOverrideCursor();
        return;
    }
    // Reached without any dialog or write, for stocked items and others that neither layout
    // covers.
    forms::Beep();
}
