#include "app/main/frmReminderDetail.h"

#include "app/Globals.h"
#include "app/main/frmScheduleEntry.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

const QString kGroupTreatments = QStringLiteral("Group Treatments (NOAH)");
constexpr long kHintBlue = 0xFF0000;

// Gives a control the focus when its form is on screen.
void focusIfShown(forms::Control* c)
{
    if (c->Parent() && c->Parent()->Visible() && c->Visible() && c->Enabled()) c->SetFocus();
}

bool keepsSyncStatus()
{
    const int level = xavora::g->g_intXavLevel;
    return level == 1 || level == 4;
}

// Begins, commits or rolls back the transaction of the data set's workspace
// (the database's own when the program holds no workspace).
void beginTrans()
{
    if (xavora::g_wsDataSet) xavora::g_wsDataSet->BeginTrans();
    else xavora::g->DBDll->BeginTrans();
}
void commitTrans()
{
    if (xavora::g_wsDataSet) xavora::g_wsDataSet->CommitTrans();
    else xavora::g->DBDll->CommitTrans();
}
void rollbackTrans()
{
    try {
        if (xavora::g_wsDataSet) xavora::g_wsDataSet->Rollback();
        else xavora::g->DBDll->Rollback();
    } catch (const vb::Error&) {
    }
}

} // namespace

frmReminderDetail::frmReminderDetail() : forms::Form(QStringLiteral("frmReminderDetail"))
{
    Caption(QStringLiteral("Amend Note / Reminder"));
    BorderStyle(forms::vbFixedDialog);
    KeyPreview(true);
    fraProperties = Add<forms::Frame>(QStringLiteral("fraProperties"));
    fraProperties->Caption(QStringLiteral("Properties"));
    fraProperties->Move(60, 0, 7695, 2010);
    lblDate = Add<forms::Label>(QStringLiteral("lblDate"), fraProperties);
    lblDate->Caption(QStringLiteral("Date"));
    lblDate->Move(120, 300, 900, 255);
    dtpScheduleDate = Add<forms::DTPicker>(QStringLiteral("dtpScheduleDate"), fraProperties);
    dtpScheduleDate->Move(1080, 240, 1335, 315);
    lblType = Add<forms::Label>(QStringLiteral("lblType"), fraProperties);
    lblType->Caption(QStringLiteral("Type"));
    lblType->Move(2640, 300, 495, 255);
    cboSchGroup = Add<forms::ComboBox>(QStringLiteral("cboSchGroup"), fraProperties);
    cboSchGroup->Move(3180, 240, 2775, 315);
    lblComplete = Add<forms::Label>(QStringLiteral("lblComplete"), fraProperties);
    lblComplete->Caption(QStringLiteral("Complete"));
    lblComplete->Move(6180, 300, 735, 255);
    chkScheduleComplete = Add<forms::CheckBox>(QStringLiteral("chkScheduleComplete"), fraProperties);
    chkScheduleComplete->Move(6960, 270, 315, 315);
    lblDescription = Add<forms::Label>(QStringLiteral("lblDescription"), fraProperties);
    lblDescription->Caption(QStringLiteral("Description"));
    lblDescription->Move(120, 780, 900, 255);
    txtScheduleDescription = Add<forms::TextBox>(QStringLiteral("txtScheduleDescription"), fraProperties);
    txtScheduleDescription->MultiLine(true);
    txtScheduleDescription->MaxLength(100);
    txtScheduleDescription->Move(1080, 720, 6495, 735);
    lblDescHint = Add<forms::Label>(QStringLiteral("lblDescHint"), fraProperties);
    lblDescHint->Caption(QStringLiteral("Description Text:"));
    lblDescHint->FontBold(true);
    lblDescHint->ForeColor(kHintBlue);
    lblDescHint->Move(1080, 1530, 1500, 255);
    lblDescHint->Visible(false);
    lblDescHintText = Add<forms::Label>(QStringLiteral("lblDescHintText"), fraProperties);
    lblDescHintText->Caption(QStringLiteral("Treatment, Animal(s), Person, Qty, Units, Batch No., Source"));
    lblDescHintText->ForeColor(kHintBlue);
    lblDescHintText->Move(2640, 1530, 4935, 255);
    lblDescHintText->Visible(false);

    const double top = 2100;
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(60, top, 1215, 435);
    cmdCommit->Enabled(false);
    cmdPrintPreview = Add<forms::CommandButton>(QStringLiteral("cmdPrintPreview"));
    cmdPrintPreview->Caption(QStringLiteral("&Print Preview"));
    cmdPrintPreview->Move(1335, top, 1215, 435);
    cmdPrintPreview->Enabled(false);
    cmdDelete = Add<forms::CommandButton>(QStringLiteral("cmdDelete"));
    cmdDelete->Caption(QStringLiteral("&Delete"));
    cmdDelete->Move(2610, top, 1215, 435);
    cmdDelete->Enabled(false);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(5265, top, 1215, 435);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(6540, top, 1215, 435);
    cmdAbandon->Cancel(true);

    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    cmdAbandon->Click = [this] { forms::Unload(*this); };
    txtScheduleDescription->GotFocus = [this] { cmdCommit->Enabled(true); };
    chkScheduleComplete->GotFocus = [this] { chkScheduleComplete->BackColor(long(xavora::g->colHighlightBackColour)); };
    chkScheduleComplete->LostFocus = [this] { chkScheduleComplete->BackColor(forms::vbButtonFace); };
    cboSchGroup->Click = [this] { findType(); };
    cboSchGroup->Change = [this] { findType(); };
    cboSchGroup->Validate = [this](bool& Cancel) { cboSchGroup_Validate(Cancel); };

    Load = [this] { Form_Load(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmReminderDetail"); };
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmReminderDetail Terminated"));
    };
}

frmReminderDetail::~frmReminderDetail() = default;

void frmReminderDetail::Form_Load()
{
    Resizer::SmallForm_SetSize(*this, 7920, 2955, true);
    m_dtp = std::make_unique<UlvDTPicker>();
    m_dtp->Client(dtpScheduleDate);
    m_cbo = std::make_unique<ulvCombo>();
    m_cbo->Client(cboSchGroup);
    m_cbo->ListField(QStringLiteral("SLGDesc"));
    m_cbo->Data_Group(6);
    m_cbo->STR1stAmendParam(QStringLiteral("NR"));
    m_txt = std::make_unique<UlvTextBox>();
    m_txt->Client(txtScheduleDescription);
    m_txt->NoReturnTab(true);
    m_chk = std::make_unique<ulvCheckBox>();
    m_chk->Client(chkScheduleComplete);
    forms::CommandButton* buttons[5] = {cmdCommit, cmdAbandon, cmdPrintPreview, cmdDelete, cmdHelp};
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = std::make_unique<UlvCommand>();
        m_buttons[i]->Client(buttons[i]);
    }
    m_buttons[4]->Use(QStringLiteral("HELP"));
}

void frmReminderDetail::frmReminderDetailSetUpParams(bool blnNew, bool blnPRMode, bool blnLMMode)
{
    auto& g = *xavora::g;
    if (!Loaded()) forms::Load(*this);
    m_blnNew = blnNew;
    QString type = QStringLiteral("NR");
    if (blnPRMode || blnLMMode) {
        const long group = blnPRMode ? g.g_lngPRNRGroup : g.g_lngLMNRGroup;
        xavora::pf->LoadLSGroups(m_rsTypes, type, false, false, QString(), false, QString(), false, false,
                                 QString::number(group) + QLatin1Char(',') + QString::number(g.g_lngBDayNRGroup));
        m_cbo->NoF2(true);
        m_cbo->DAORecordset(m_rsTypes);
        m_rsTypes->FindFirst(QStringLiteral("SLGNo = ") + QString::number(group));
        if (!m_rsTypes->NoMatch())
            Public_Functions::SetTextQuiet(cboSchGroup, vb::NzStr(m_rsTypes->Fields(QStringLiteral("SLGDesc")).Value()));
    } else {
        xavora::pf->LoadLSGroups(m_rsTypes, type, false, false, QString(), false,
                                 QString::number(g.g_lngPRNRGroup) + QLatin1Char(',') + QString::number(g.g_lngLMNRGroup));
        m_cbo->DAORecordset(m_rsTypes);
    }

    QString caption;
    if (blnNew) {
        ClearForNew();
        caption = QStringLiteral("Add New Reminder");
    } else {
        jet::RecordsetPtr& rs = xavora::g_rsScheduleRecord;
        if (!rs || (rs->EOF_() && rs->BOF_()))
            vb::Raise(34244, QStringLiteral("frmReminderDetail"), QStringLiteral("No Current Reminder Loaded"));
        rs->MoveLast();
        const long count = rs->RecordCount();
        rs->MoveFirst();
        if (count != 1)
            vb::Raise(34244, QStringLiteral("frmReminderDetail"), QStringLiteral("Invalid Current Reminder Loaded"));
        dtpScheduleDate->Value(rs->Fields(QStringLiteral("SchDate")).Value());
        m_rsTypes->FindFirst(QStringLiteral("SLGNo = ") + QString::number(rs->Fields(QStringLiteral("SchGroup")).Value().ToLong()));
        Public_Functions::SetTextQuiet(cboSchGroup, m_rsTypes->NoMatch() ? QString()
                                                        : vb::NzStr(m_rsTypes->Fields(QStringLiteral("SLGDesc")).Value()));
        findType();
        txtScheduleDescription->Text(vb::NzStr(rs->Fields(QStringLiteral("SchDesc")).Value()));
        chkScheduleComplete->Value(rs->Fields(QStringLiteral("SchDone")).Value().ToBool() ? 1 : 0);
        caption = QStringLiteral("Amend Reminder");
        cmdDelete->Enabled(true);
        cmdCommit->Enabled(true);
    }
    Caption(xavora::pf->SetTitle(caption));
}

void frmReminderDetail::ClearForNew()
{
    dtpScheduleDate->Value(vb::Variant(vb::DateOnly(xavora::g->g_dtmToday)));
    if (cboSchGroup->Enabled() && m_rsTypes && !(m_rsTypes->EOF_() && m_rsTypes->BOF_())) {
        m_rsTypes->FindFirst(QStringLiteral("SLGDFalt = True"));
        if (!m_rsTypes->NoMatch()) {
            Public_Functions::SetTextQuiet(cboSchGroup, vb::NzStr(m_rsTypes->Fields(QStringLiteral("SLGDesc")).Value()));
            findType();
        }
    }
    txtScheduleDescription->Text(QString());
    chkScheduleComplete->Value(0);
}

bool frmReminderDetail::findType()
{
    const QString text = cboSchGroup->Text().trimmed();
    bool found = false;
    if (m_rsTypes && !text.isEmpty() && !(m_rsTypes->EOF_() && m_rsTypes->BOF_())) {
        m_rsTypes->FindFirst(QStringLiteral("SLGDesc = ") + ulvshared::SqlQuote(text));
        found = !m_rsTypes->NoMatch();
    }
    const bool hints = found && text.toUpper() == kGroupTreatments.trimmed().toUpper();
    lblDescHint->Visible(hints);
    lblDescHintText->Visible(hints);
    return found;
}

long frmReminderDetail::ChosenGroup() const
{
    if (!m_rsTypes || m_rsTypes->EOF_() || m_rsTypes->BOF_()) return 0;
    return m_rsTypes->Fields(QStringLiteral("SLGNo")).Value().ToLong();
}

void frmReminderDetail::cboSchGroup_Validate(bool& Cancel)
{
    if (findType()) return;
    forms::Beep();
    Cancel = true;
}

void frmReminderDetail::showError(const QString& description)
{
    forms::MsgBox(QStringLiteral("Your Changes were NOT saved - Error  (") + description + QLatin1Char(')'),
                  forms::vbInformation, xavora::g->g_strProgName);
}

void frmReminderDetail::cmdCommit_Click()
{
    auto& g = *xavora::g;
    // No row is written with a group outside the list.
    if (!findType()) {
        forms::Beep();
        focusIfShown(cboSchGroup);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!xavora::pf->LockControl(QStringLiteral("Add/Amend Reminder"), g.g_strCurrentDataSet)) {
        QApplication::restoreOverrideCursor();
        focusIfShown(cmdAbandon);
        return;
    }
    jet::RecordsetPtr& rs = xavora::g_rsScheduleRecord;
    bool inTrans = false;
    try {
        beginTrans();
        inTrans = true;
        if (m_blnNew) rs->AddNew();
        else rs->Edit();
        rs->Fields(QStringLiteral("SchDate")).SetValue(vb::Variant(vb::DateOnly(vb::CDate(dtpScheduleDate->Value()))));
        rs->Fields(QStringLiteral("SchGroup")).SetValue(vb::Variant(std::int32_t(ChosenGroup())));
        rs->Fields(QStringLiteral("SchDesc")).SetValue(txtScheduleDescription->Text().trimmed().left(100));
        rs->Fields(QStringLiteral("SchDone")).SetValue(vb::Variant(chkScheduleComplete->Value() == 1));
        if (m_blnNew) rs->Fields(QStringLiteral("SchSys")).SetValue(vb::Variant(false));
        if (keepsSyncStatus())
            rs->Fields(QStringLiteral("SchSStatus")).SetValue(vb::Variant(std::int16_t(m_blnNew ? 2 : 1)));
        xavora::DAO_ADO->NoNullRecordLine(rs);
        rs->Update();
        commitTrans();
        inTrans = false;
    } catch (const vb::Error& e) {
        if (rs && rs->EditMode() != 0) {
            try {
                rs->CancelUpdate();
            } catch (const vb::Error&) {
            }
        }
        if (inTrans) rollbackTrans();
        xavora::pf->UnlockControl();
        QApplication::restoreOverrideCursor();
        showError(e.Description());
        focusIfShown(cmdAbandon);
        return;
    }
    xavora::pf->UnlockControl();
    QApplication::restoreOverrideCursor();
    g.g_strLastAmendedItem = QStringLiteral("Reminder");
    forms::Unload(*this);
}

void frmReminderDetail::cmdDelete_Click()
{
    auto& g = *xavora::g;
    if (m_blnNew) return;
    // A "Reporting Only" user is refused (the lock says so) before anything is written.
    if (!xavora::pf->LockControl(QStringLiteral("Delete Reminder"), g.g_strCurrentDataSet)) {
        focusIfShown(cmdAbandon);
        return;
    }
    jet::RecordsetPtr& rs = xavora::g_rsScheduleRecord;
    try {
        if (keepsSyncStatus()) {
            rs->Edit();
            rs->Fields(QStringLiteral("SchSStatus")).SetValue(vb::Variant(std::int16_t(3)));
            xavora::DAO_ADO->NoNullRecordLine(rs);
            rs->Update();
        } else {
            rs->Delete();
        }
    } catch (const vb::Error& e) {
        if (rs && rs->EditMode() != 0) {
            try {
                rs->CancelUpdate();
            } catch (const vb::Error&) {
            }
        }
        xavora::pf->UnlockControl();
        showError(e.Description());
        focusIfShown(cmdAbandon);
        return;
    }
    xavora::pf->UnlockControl();
    g.g_strLastAmendedItem = QStringLiteral("Reminder");
    forms::Unload(*this);
}

void frmReminderDetail::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode))) {
        KeyCode = 0;
        if (cmdAbandon->Enabled()) cmdAbandon->Value(true);
    }
}

void frmReminderDetail::Form_Unload(int& /*Cancel*/)
{
    for (jet::RecordsetPtr* rs : {&m_rsTypes, &xavora::g_rsScheduleRecord}) {
        if (!*rs) continue;
        try {
            (*rs)->Close();
        } catch (const vb::Error&) {
        }
        rs->reset();
    }
    m_dtp.reset();
    m_cbo.reset();
    m_txt.reset();
    m_chk.reset();
    for (auto& b : m_buttons) b.reset();
}
