// The Do Action dialog's recorder export: exports a herd's events since its
// last export to a text file for the milk-recording organisation, lets the
// user save a copy where they choose and remembers how far the export reached.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// The combos are filled through this same function, so padding in a table field does not stop a
// later look-up by the combo's text.
QString trimmedField(const std::shared_ptr<jet::ado::Recordset>& rs, const char* name)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()).trimmed();
}

// Positions the list on the row whose trimmed field equals the text.
bool seek(const std::shared_ptr<jet::ado::Recordset>& rs, const char* name, const QString& text)
{
    if (!rs || rs->RecordCount() == 0) return false;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (trimmedField(rs, name) == text.trimmed()) return true;
    // After a miss the recordset stands on its first row, which is a valid row but not a match.
    // Callers therefore have to test the result before they read fields.
    rs->MoveFirst();
    return false;
}

// Ties the wait cursor to a scope. In proceedRecorderExport that scope closes before the form is
// unloaded, so the cursor is back to normal by then.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the frame hidden and far off to the left. The handlers set here go through the same herd
// look-up as the check before an export, so the warning label and the chosen herd stay in step.
void frmDoAction::buildRecorderExportControls()
{
    // The labels join the lblDoAction control array under the index given, so an index used here
    // must be free in the whole dialog. Index 11 is fetched again later to show or hide the
    // warning.
    auto label = [this](int index, const QString& caption, double left, double top, double width) {
        auto* l = Add<forms::Label>(QStringLiteral("lblDoAction"), fraRecorderExport, index);
        l->Caption(caption);
        l->Move(left, top, width, 255);
        return l;
    };
    fraRecorderExport = Add<forms::Frame>(QStringLiteral("fraRecorderExport"));
    fraRecorderExport->Move(-20000, 60, 6135, 2400);
    fraRecorderExport->Visible(false);
    label(5, QStringLiteral("Milk Recording Organisation"), 120, 300, 2200);
    cboSABOrganisation = Add<forms::ComboBox>(QStringLiteral("cboSABOrganisation"), fraRecorderExport);
    cboSABOrganisation->Move(2400, 240, 3540, 315);
    label(10, QStringLiteral("Herd"), 120, 720, 2200);
    cboSABHerds = Add<forms::ComboBox>(QStringLiteral("cboSABHerds"), fraRecorderExport);
    cboSABHerds->Move(2400, 660, 3540, 315);
    label(13, QStringLiteral("Recording Date"), 120, 1140, 2200);
    dtpSABRecDate = Add<forms::DTPicker>(QStringLiteral("dtpSABRecDate"), fraRecorderExport);
    dtpSABRecDate->Format(forms::dtpShortDate);
    dtpSABRecDate->Move(2400, 1080, 1455, 315);
    label(15, QStringLiteral("Records From"), 120, 1560, 2200);
    dtpSABRecsFrom = Add<forms::DTPicker>(QStringLiteral("dtpSABRecsFrom"), fraRecorderExport);
    dtpSABRecsFrom->Format(forms::dtpShortDate);
    dtpSABRecsFrom->Move(2400, 1500, 1455, 315);
    chkSABReOutput = Add<forms::CheckBox>(QStringLiteral("chkSABReOutput"), fraRecorderExport);
    // The doubled ampersand shows as one; a single one would mark an access key.
    chkSABReOutput->Caption(QStringLiteral("Re-output last file && recent changes"));
    chkSABReOutput->Alignment(1);
    chkSABReOutput->Move(120, 1920, 3735, 315);
    auto* none = label(11, QStringLiteral("(No Livestock Exist)"), 4000, 1140, 1940);
    none->ForeColor(forms::vbRed);
    none->Visible(false);

    cboSABHerds->Click = [this] {
        // While m_loading is set the click does nothing, as setUpRecorderExport calls herdSetUp
        // itself once the recording date is known. A text that matches no herd is ignored too.
        if (m_loading || !seek(m_rsHerds, "FullDescription", cboSABHerds->Text())) return;
        herdSetUp(trimmedField(m_rsHerds, "Code"));
        lblDoAction(11)->Visible(!Animal_Functions::EnterprisesHaveAnimals(trimmedField(m_rsHerds, "Enterprises")));
    };
    chkSABReOutput->Click = [this] { reOutputClick(); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboSABOrganisation, cboSABHerds, dtpSABRecDate,
                                                                   dtpSABRecsFrom, chkSABReOutput})
        c->GotFocus = [this, c] { FocusCheck(c); };
}

// Fills the organisations, then the herds, then works out the recording date, and calls herdSetUp
// last because that reads both the herd row and the date. Returns false when the herds cannot be
// loaded.
bool frmDoAction::setUpRecorderExport()
{
    auto& g = *xavora::g;
    cmdDelete->Visible(false);
    cmdDelete->Enabled(false);
    cmdCommit->Left(1065);
    cmdAbandon->Left(2490);
    cmdHelp->Left(3915);
    Caption(QStringLiteral("Export Recorder Data"));

    // The organisation: the data set's default, fixed when it is one of the list.
    m_rsMRO = Animal_Functions::GetMROListRS(false);
    cboSABOrganisation->Clear();
    for (m_rsMRO->MoveFirst(); !m_rsMRO->EOF_(); m_rsMRO->MoveNext())
        cboSABOrganisation->AddItem(trimmedField(m_rsMRO, "FullDescription"));
    const long defaultMRO = vb::NzLng(xavora::pf->GetCFField(QStringLiteral("CFDefMRO")));
    bool known = false;
    // The loop stops on the matching row, so the recordset still stands on the default
    // organisation when its description is read below. Without a match it has run to the end and
    // is rewound.
    for (m_rsMRO->MoveFirst(); !m_rsMRO->EOF_(); m_rsMRO->MoveNext())
        if (vb::NzLng(m_rsMRO->Fields(QStringLiteral("Code")).Value()) == defaultMRO) {
            known = true;
            break;
        }
    if (known) {
        cboSABOrganisation->Text(trimmedField(m_rsMRO, "FullDescription"));
        cboSABOrganisation->Enabled(false);
    } else {
        m_rsMRO->MoveFirst();
        cboSABOrganisation->Text(QString());
        cboSABOrganisation->Enabled(true);
    }

    if (!Animal_Functions::LoadSABHerds(m_dicHerds)) return false;
    m_rsHerds = Animal_Functions::GetSABHerdsRS(m_dicHerds);
    cboSABHerds->Clear();
    for (m_rsHerds->MoveFirst(); !m_rsHerds->EOF_(); m_rsHerds->MoveNext())
        cboSABHerds->AddItem(trimmedField(m_rsHerds, "FullDescription"));
    m_rsHerds->MoveFirst();
    cboSABHerds->ListIndex(0);
    // With a single herd there is nothing to choose, so the list is locked.
    cboSABHerds->Enabled(cboSABHerds->ListCount() != 1);

    // Recording date: today, or yesterday when only yesterday has recordings.
    m_sabDefaultRecDate = vb::DateOnly(g.g_dtmToday);
    // On 15 May with no recordings that day but some on the 14th, the default becomes 14 May. With
    // none on either day it stays 15 May.
    if (Animal_Functions::CountMilkRecordingsOnDate(m_sabDefaultRecDate) == 0 &&
        Animal_Functions::CountMilkRecordingsOnDate(m_sabDefaultRecDate - 1) > 0)
        m_sabDefaultRecDate = m_sabDefaultRecDate - 1;

    herdSetUp(trimmedField(m_rsHerds, "Code"));
    return true;
}

// Reads what is stored about the herd's last export and the one before it: three ids and a date
// for each. reOutputClick then chooses between the two sets. Call it again whenever the herd or
// its stored values change.
void frmDoAction::herdSetUp(const QString& strHerd)
{
    auto& g = *xavora::g;
    Animal_Functions::SplitSABExportParams(strHerd, m_sabFound, m_sabLast[0], m_sabLast[1], m_sabLast[2], m_sabLastDate,
                                           m_sabPrev[0], m_sabPrev[1], m_sabPrev[2], m_sabPrevFrom, m_blnParameterOne);
    m_sabFirstExport = !m_sabFound;

    // A first export proposes the last recording more than 28 days ago.
    const vb::Date limit = vb::DateOnly(g.g_dtmToday) - 28;
    // The limit itself stands in when no older recording exists. On 29 March the limit is 1 March;
    // with recordings on 1 March and 20 February the query gives 20 February, because its
    // comparison is strict and the newest date comes first.
    m_sabFallbackFrom = limit;
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT MADate FROM MilkAn WHERE MADate < ") + ulvshared::SqlDate(limit) +
            QStringLiteral(" ORDER BY MADate DESC"),
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) m_sabFallbackFrom = vb::DateOnly(vb::CDate(rs->Fields(0L).Value()));
    rs->Close();

    chkSABReOutput->Visible(Animal_Functions::WasSABExportRecent(strHerd));
    // Unticking runs the click logic; an unticked box runs it here.
    if (chkSABReOutput->Value() != 0) chkSABReOutput->Value(0);
    else reOutputClick();
}

// Ticked, the dates are those of the last export, with its recording date locked and its start
// open to change. Unticked, they are those of a new export.
void frmDoAction::reOutputClick()
{
    if (chkSABReOutput->Value() == 1) {
        dtpSABRecDate->Value(vb::Variant(m_sabLastDate));
        dtpSABRecDate->Enabled(false);
        dtpSABRecsFrom->Value(vb::Variant(m_sabPrevFrom));
        dtpSABRecsFrom->Enabled(true);
        return;
    }
    // The default date is put in during loading alone, so a later change of herd or of the tick
    // box keeps the date the picker holds.
    if (m_loading) dtpSABRecDate->Value(vb::Variant(m_sabDefaultRecDate));
    dtpSABRecDate->Enabled(true);
    // A later export starts at the recording date of the last one and the start is locked, so
    // exports follow on from each other. A first export has nothing to follow, so its proposed
    // start can be changed.
    dtpSABRecsFrom->Value(vb::Variant(m_sabFirstExport ? m_sabFallbackFrom : m_sabLastDate));
    dtpSABRecsFrom->Enabled(m_sabFirstExport);
}

// Controls other than the organisation list are all checked through the herd: the check fails when
// the herd is not in the list or has no animals, and it updates the warning label on the way.
bool frmDoAction::checkRecorderExportControl(forms::Control* ctrl)
{
    if (ctrl == cboSABOrganisation) return seek(m_rsMRO, "FullDescription", cboSABOrganisation->Text());
    if (!seek(m_rsHerds, "FullDescription", cboSABHerds->Text())) return false;
    const bool animals = Animal_Functions::EnterprisesHaveAnimals(trimmedField(m_rsHerds, "Enterprises"));
    lblDoAction(11)->Visible(!animals);
    return animals;
}

// Clears the herd's stored export values and runs herdSetUp again, so that the dates and the tick
// box on screen follow what is now stored. Nothing happens when the herd has no stored values.
void frmDoAction::recorderExportCtrlO()
{
    if (!seek(m_rsHerds, "FullDescription", cboSABHerds->Text())) return;
    const QString herd = trimmedField(m_rsHerds, "Code");
    vb::Date last;
    if (!Animal_Functions::GetSABExportParams(herd, false, last)) return;
    bool recent = false;
    Animal_Functions::ClearSABExportParams(herd, cboSABOrganisation->Text().trimmed(), recent, this);
    herdSetUp(herd);
}

void frmDoAction::showRejected()
{
    frmGenericAmendScreenArgs args;
    args.strMode = QStringLiteral("REJ");
    args.strType = QStringLiteral("B");
    args.strFileName = Animal_Functions::RejectedAnimalsLogPath();
    args.blnFlag = true;
    args.blnUseDate = true;
    frmGenericAmendScreenShow(args, this);
}

// Writes the file to the program's own path first, then copies it to where the user chooses, and
// stores the new start point last. The go flag carries a refusal or a cancel past the remaining
// steps to the clean-up at the end.
void frmDoAction::proceedRecorderExport()
{
    auto& g = *xavora::g;
    // Without an organisation and a herd with animals there is nothing to export.
    if (!FocusCheck(cmdCommit)) return;
    // Puts both recordsets back on the rows shown in the lists, since the fields below are read
    // from the current row. The check above has already made sure that both texts match.
    seek(m_rsMRO, "FullDescription", cboSABOrganisation->Text());
    seek(m_rsHerds, "FullDescription", cboSABHerds->Text());
    const long mroCode = vb::NzLng(m_rsMRO->Fields(QStringLiteral("Code")).Value());
    const QString organisation = trimmedField(m_rsMRO, "FullDescription");
    const bool nmr = organisation == QLatin1String("NMR");
    const QString herd = trimmedField(m_rsHerds, "Code");
    const QString enterprises = trimmedField(m_rsHerds, "Enterprises");
    // A hidden box counts as unticked, whatever its value.
    const bool reOutput = chkSABReOutput->Visible() && chkSABReOutput->Value() == 1;
    const bool fullHerd = m_blnParameterOne;
    const vb::Date recDate = pickerDate(dtpSABRecDate);
    const vb::Date recsFrom = pickerDate(dtpSABRecsFrom);

    QString query1, query2, query3;
    // Declared outside the block, so the form can be unloaded after the cursor is restored and the
    // busy panel is gone.
    bool completed = false;
    {
        WaitCursor cursor;
        showBusy(QStringLiteral("Exporting Recorder Data"));

        // The chosen organisation becomes the new default when the lock is obtained and the value
        // differs. Without the lock the default stays as it was and the export goes on.
        if (xavora::pf->LockControl(QStringLiteral("Amend MRO Default"), QString())) {
            if (g.g_rsControl && vb::NzLng(g.g_rsControl->Fields(QStringLiteral("CFDefMRO")).Value()) != mroCode) {
                g.g_rsControl->Edit();
                g.g_rsControl->Fields(QStringLiteral("CFDefMRO")).SetValue(vb::Variant(static_cast<std::int32_t>(mroCode)));
                g.g_rsControl->Update();
            }
            xavora::pf->UnlockControl();
        }
        const QString defaultName = nmr ? QStringLiteral("ImpelPro.txt") : QStringLiteral("DodidIZA.txt");
        long ids[3];
        // Re-output starts from the ids before the last export, a new export from the last ones:
        // with previous 10, 20, 5 and last 14, 26, 9 it takes 10, 20, 5. The copy leaves the
        // members unchanged for another try if this one is cancelled.
        for (int i = 0; i < 3; ++i) ids[i] = reOutput ? m_sabPrev[i] : m_sabLast[i];

        // The list of enterprises changes from "1|2" to "1,2" for this call. The replacement works
        // on a copy because WriteSABExportFile below is given the form with bars.
        auto events = Animal_Functions::BuildSABEventsTable(organisation, QString(enterprises).replace(QLatin1Char('|'), QLatin1Char(',')),
                                                           ids[0], ids[1], ids[2], recDate, recsFrom, query1, query2,
                                                           reOutput, fullHerd, query3);
        bool rejected = false, warningsOnly = false;
        bool go = Animal_Functions::WriteSABExportFile(events, herd, recsFrom, recDate, ids[0], ids[1], ids[2],
                                                       m_sabFirstExport, query1, rejected, warningsOnly, enterprises,
                                                       nmr, fullHerd, organisation);
        if (go && rejected) {
            // Warnings leave the decision to the user. Real rejections end the export whatever the
            // answer, as that question is about viewing the log and nothing more.
            if (warningsOnly) {
                showRejected();
                go = modResize::MsgBoxCenterOnForm(
                         QStringLiteral("The animals shown have warnings attached.\rThis is due to an automatically generated dry record.\r"
                                        "If amendments have been made it is recommended re-outputting the file.\r"
                                        "Do you wish to continue with the ") + organisation + QStringLiteral(" file export?"),
                         forms::vbQuestion | forms::vbYesNo, g.g_strProgName, this) == forms::vbYes;
            } else {
                if (modResize::MsgBoxCenterOnForm(
                        organisation + QStringLiteral(" Export has Failed.\r\rSome animals cannot be exported to the text file.\r"
                                                      "This is due to either a non-numeric or duplicate line number.\r\rThe file ") +
                            os::appPath() + QStringLiteral("\\Rejected\\RejectedAnimals.LOG provides details of those animals.\r"
                                                           "Do you want to view these animals now?"),
                        forms::vbQuestion | forms::vbYesNo, g.g_strProgName, this) == forms::vbYes)
                    showRejected();
                go = false;
            }
        }
        if (go) {
            CD->DialogTitle = QStringLiteral("Save ") + organisation + QStringLiteral(" Export File");
            CD->FileName = defaultName;
            CD->Filter = QStringLiteral("All Files|*.*|Text File|*.txt|CSV File|*.CSV");
            // Filters are counted from 1, so 2 is the text file entry.
            CD->FilterIndex = 2;
            CD->DefaultExt = QStringLiteral("txt");
            CD->Flags = forms::cdlOFNOverwritePrompt;
            CD->InitDir = QStringLiteral("A:\\");
            // Makes the Cancel button arrive as an error. The handler below takes that one number
            // as a quiet stop and passes others on.
            CD->CancelError = true;
            try {
                CD->ShowSave();
            } catch (const vb::Error& e) {
                if (e.Number() != forms::cdlCancel) throw;
                go = false;
            }
        }
        if (go) {
            try {
                os::copyFile(Animal_Functions::SABExportFilePath(), CD->FileName, true);
            } catch (const vb::Error& e) {
                go = false;
                // Error 70 is Visual Basic's "Permission denied". It gets a message of its own and
                // the form stays open, so another destination can be tried.
                if (e.Number() == 70) {
                    modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to export ") +
                                                      (nmr ? QStringLiteral("ImpelPro") : QStringLiteral("DodidIZA")) +
                                                      QStringLiteral(" data - Destination is Write Protected"),
                                                  forms::vbCritical, g.g_strProgName, this);
                } else {
                    hideBusy();
                    ErrorHandling::ShowErrorAndEnd(e);
                }
            }
        }
        if (go) {
            // Reached after the copy has succeeded, so a cancelled or failed save does not move
            // the start point of the next export. A full-herd export does not move it either.
            if (!fullHerd) {
                // True for a first export, or when the three previous ids are 0 together; 0, 4, 0
                // gives false.
                const bool earlier = m_sabFirstExport || (m_sabPrev[0] == 0 && m_sabPrev[1] == 0 && m_sabPrev[2] == 0);
                Animal_Functions::SaveSABExportParams(herd, ids[0], ids[1], ids[2], recDate, earlier, recsFrom, reOutput);
            }
            modResize::MsgBoxCenterOnForm(organisation + QStringLiteral(" Export Successfully Completed") +
                                              (warningsOnly && rejected ? QStringLiteral(" (with warnings)") : QString()) +
                                              QStringLiteral("."),
                                          forms::vbInformation, g.g_strProgName, this);
            Animal_Functions::BackupSABExportFile(CD->FileName, organisation);
            completed = true;
        }

        g.strLastForm = Name();
        // Runs for refused and cancelled exports as well, so the temporary queries do not stay in
        // the database. A name still empty stands for a query that was not made.
        for (const QString* name : {&query1, &query2, &query3})
            if (!name->isEmpty()) xavora::DAO_ADO->DBDeleteTempQuery(*name);
        hideBusy();
    }
    // After a refusal, a cancel or a failed copy the form stays open with its choices.
    if (completed) forms::Unload(*this);
}
