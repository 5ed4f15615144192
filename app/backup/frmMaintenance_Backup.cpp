// The maintenance screen's Backup and Restore pages: external backup sets
// to a drive or the documents folder, and restores from the internal levels
// kept beside each data set or from an external backup.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupSet.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/Xav_Functions.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/RegistryAccess.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>

namespace {

bool maintRsEmpty(const frmMaintenance::AdoRs& rs) { return !rs || (rs->BOF_() && rs->EOF_()); }

QString maintField(const frmMaintenance::AdoRs& rs, const char* field)
{
    if (maintRsEmpty(rs) || rs->EOF_() || rs->BOF_()) return {};
    return rs->Fields(QString::fromLatin1(field)).Value().ToString();
}

bool maintAlign(const frmMaintenance::AdoRs& rs, const QString& text, const char* field)
{
    if (maintRsEmpty(rs) || !xavora::DAO_ADO) return false;
    return xavora::DAO_ADO->AlignADORS(rs, text, QString::fromLatin1(field));
}

QString maintProgName() { return xavora::g ? xavora::g->g_strProgName : QString(); }

// The error box of a Proceed routine; the program goes on (the data sets are
// as the failed step left them).
void maintShowProceedError(const vb::Error& e)
{
    modResize::MsgBoxCenterOnForm(QStringLiteral("Error - ") + QString::number(e.Number()) +
                                      QStringLiteral("\r\rError Source - ") + e.Source() + QStringLiteral(" (") +
                                      e.Description() + QLatin1Char(')'),
                                  forms::vbCritical, maintProgName());
}

} // namespace

QString frmMaintenance::DestinationRoot(const AdoRs& rsDrives) const
{
    const QString letter = maintField(rsDrives, "DriveLetter").trimmed();
    if (letter.toUpper().startsWith(QLatin1String("MD")))
        return FileAndPath::AddDirSeperator(maintField(rsDrives, "FullPath").trimmed()) + QStringLiteral("Ulvor\\");
    return letter;
}

// ---- Backup page ----------------------------------------------------------------------

void frmMaintenance::SetUpBackupPage()
{
    Shared_Functions::LoadDriveList(m_rsBackupDrives, false, false, false, true, false, false, false);
    ulvCombo* wrapper = Combo(QStringLiteral("cboBackUpDrives"));
    wrapper->ADORecordset(m_rsBackupDrives);
    if (!maintRsEmpty(m_rsBackupDrives)) {
        wrapper->Enabled(true);
        const QString last = RegistryAccess::RegGetData(QStringLiteral("BackupDrive"), RegistryAccess::HKEY_LOCAL_MACHINE);
        if (!maintAlign(m_rsBackupDrives, last, "DriveLetter")) m_rsBackupDrives->MoveFirst();
        cboBackUpDrives->Text(maintField(m_rsBackupDrives, "FullDescription").trimmed());
    } else {
        wrapper->Enabled(false);
        cboBackUpDrives->Text(QStringLiteral("NONE Available"));
    }
    cboBackUpDrives_Change();
}

void frmMaintenance::cboBackUpDrives_Change()
{
    if (!maintAlign(m_rsBackupDrives, cboBackUpDrives->Text().trimmed(), "FullDescription")) return;
    ulvCheckBox* cycle = CheckWrapper(QStringLiteral("chkBackupCycle"));
    if (maintField(m_rsBackupDrives, "DriveLetter").trimmed().toUpper().startsWith(QLatin1String("MD"))) {
        cycle->Enabled(false);
        chkBackupCycle->Value(forms::vbUnchecked);
    } else {
        cycle->Enabled(true);
    }
}

void frmMaintenance::CommitBackup()
{
    ShowProcessingPanel(QStringLiteral("BACKUP"));
    try {
        if (!maintAlign(m_rsBackupDrives, cboBackUpDrives->Text().trimmed(), "FullDescription"))
            vb::Raise(11011, QStringLiteral("External Backup"), QStringLiteral("Unable to resolve Drive Letter"));
        const QString root = DestinationRoot(m_rsBackupDrives);
        const bool documents =
            maintField(m_rsBackupDrives, "DriveLetter").trimmed().toUpper().startsWith(QLatin1String("MD"));
        if (documents) xavora::fp->checkBackupDir(root, false);
        QString setLetter;
        if (chkBackupCycle->Value() == forms::vbChecked) {
            setLetter = RegistryAccess::RegGetData(QStringLiteral("BackupNextSet"), RegistryAccess::HKEY_LOCAL_MACHINE)
                            .trimmed();
            if (setLetter.isEmpty()) setLetter = QStringLiteral("A");
        }
        // Every data set of the program folder carries its identity into the backup.
        const QString app = os::appPath();
        for (const QString& name : QDir(app).entryList(QStringList{QStringLiteral("*.VDF")}, QDir::Files))
            Xav_Functions::EnsureDataSetIdentity(name.left(name.size() - 4));

        QString files = QStringLiteral("*.VDF") + QStringLiteral("|*.ulv|Blank.000");
        auto folderThere = [&app](const char* name) {
            return QDir(os::resolveCase(os::joinPath(app, QString::fromLatin1(name)))).exists();
        };
        if (folderThere("Advanced Reports")) files += QStringLiteral("|Advanced Reports\\*.ULV");
        if (folderThere("Graphics"))
            files += QStringLiteral("|Graphics\\*.JPG") + QStringLiteral("|Graphics\\*.JPEG") +
                     QStringLiteral("|Graphics\\*.BMP");
        if (folderThere("Backup")) files += QStringLiteral("|Backup\\DodidIZA.CIS*");

        bool nothingToDo = false;
        bool ok = false;
        {
            BackupPBackupSet set;
            set.MyDocumentsSet(documents);
            ok = set.Backup(files, root, setLetter, nothingToDo, QStringLiteral("-path=current"));
        }
        // The outcome is told over the page, the busy panel gone.
        HideProcessingPanel();
        if (nothingToDo)
            modResize::MsgBoxCenterOnForm(QStringLiteral("There are no Non-Demo DataSets to Backup!"),
                                          forms::vbExclamation, maintProgName());
        else if (ok)
            modResize::MsgBoxCenterOnForm(QStringLiteral("Data Files Backed Up Successfully"), forms::vbInformation,
                                          maintProgName());
        else
            modResize::MsgBoxCenterOnForm(QStringLiteral("Backup Failed"), forms::vbCritical, maintProgName());
    } catch (const vb::Error& e) {
        HideProcessingPanel();
        maintShowProceedError(e);
    }
    if (cboBackUpDrives->Visible() && cboBackUpDrives->Enabled()) cboBackUpDrives->SetFocus();
    HideProcessingPanel();
}

// ---- Restore page ---------------------------------------------------------------------

void frmMaintenance::SetUpRestorePage()
{
    ShowRestoreSource();
    ListDataSetFiles(m_rsIntResDataSets, QString(), QStringLiteral("*.VDF"), false);
    Combo(QStringLiteral("cboIntResDataSets"))->ADORecordset(m_rsIntResDataSets);
    if (!maintAlign(m_rsIntResDataSets, xavora::g->strLastDataSet.trimmed(), "Code") && !maintRsEmpty(m_rsIntResDataSets))
        m_rsIntResDataSets->MoveFirst();
    cboIntResDataSets->Text(maintField(m_rsIntResDataSets, "Code").trimmed());
    cboIntResDataSets_Change();
}

void frmMaintenance::ShowRestoreSource()
{
    if (optRestoreInternal->Value()) {
        fraRestoreInternal->Enabled(true);
        fraRestoreInternal->Left(60);
        fraRestoreExternal->Enabled(false);
        fraRestoreExternal->Left(-20000000);
        ulvCombo* level = Combo(QStringLiteral("cboIntResLevel"));
        cmdCommit->Enabled(level && level->Enabled());
        return;
    }
    fraRestoreInternal->Enabled(false);
    fraRestoreInternal->Left(-20000000);
    fraRestoreExternal->Enabled(true);
    fraRestoreExternal->Left(60);
    Shared_Functions::LoadDriveList(m_rsRestoreDrives, true, false, false, true, true, false, false);
    ulvCombo* drives = Combo(QStringLiteral("cboExtResDrives"));
    drives->ADORecordset(m_rsRestoreDrives);
    if (maintRsEmpty(m_rsRestoreDrives)) {
        drives->Enabled(false);
        cboExtResDrives->Text(QStringLiteral("NONE Available"));
    } else {
        drives->Enabled(true);
    }
    cmdCommit->Enabled(false);
}

void frmMaintenance::optRestore_KeyDown(forms::OptionButton* opt, int& KeyCode)
{
    if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
    } else if (KeyCode == forms::vbKeyAdd || KeyCode == forms::vbKeySubtract) {
        KeyCode = 0;
        (opt == optRestoreInternal ? optRestoreExternal : optRestoreInternal)->Value(true);
    }
}

void frmMaintenance::cboIntResDataSets_Change()
{
    if (maintAlign(m_rsIntResDataSets, cboIntResDataSets->Text().trimmed(), "Code"))
        LoadInternalLevels(maintField(m_rsIntResDataSets, "Code").trimmed(), m_rsIntResLevels);
    ulvCombo* level = Combo(QStringLiteral("cboIntResLevel"));
    level->ADORecordset(m_rsIntResLevels);
    if (maintRsEmpty(m_rsIntResLevels)) {
        level->Enabled(false);
        cmdCommit->Enabled(false);
        Public_Functions::SetTextQuiet(cboIntResLevel, QStringLiteral("No Backups Available!"));
        return;
    }
    level->Enabled(true);
    if (m_strCurTabKey == QLatin1String("RESTORE") && optRestoreInternal->Value()) cmdCommit->Enabled(true);
    m_rsIntResLevels->MoveFirst();
    Public_Functions::SetTextQuiet(cboIntResLevel, maintField(m_rsIntResLevels, "FullDescription").trimmed());
}

void frmMaintenance::LoadInternalLevels(const QString& strDataSetName, AdoRs& rsLevelsOut)
{
    rsLevelsOut = std::make_shared<jet::ado::Recordset>();
    rsLevelsOut->Fields().Append(QStringLiteral("FileType"), jet::ado::adVarChar, 3);
    rsLevelsOut->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 50);
    rsLevelsOut->setCursorLocation(jet::ado::adUseClient);
    rsLevelsOut->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    const QString app = os::appPath();
    const QStringList files = QDir(app).entryList(QStringList{strDataSetName + QStringLiteral(".b??")}, QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString type = file.right(2);
        if (!type.at(0).isDigit() || !type.at(1).isDigit()) continue;
        rsLevelsOut->AddNew();
        rsLevelsOut->Fields(QStringLiteral("FileType")) = vb::Variant(type);
        rsLevelsOut->Fields(QStringLiteral("FullDescription")) =
            vb::Variant(QStringLiteral("Level ") + type + QStringLiteral(" - Saved - ") +
                        xavora::pf->GetFileWrittenTime(os::joinPath(app, file)));
        rsLevelsOut->Update();
    }
    if (!maintRsEmpty(rsLevelsOut)) {
        rsLevelsOut->setSort(QStringLiteral("FileType"));
        rsLevelsOut->MoveFirst();
    }
}

void frmMaintenance::CommitInternalRestore()
{
    ShowProcessingPanel(QStringLiteral("RESTORE"));
    try {
        if (!maintAlign(m_rsIntResDataSets, cboIntResDataSets->Text().trimmed(), "Code") ||
            maintField(m_rsIntResDataSets, "Code").trimmed() == QLatin1String("None Found!"))
            vb::Raise(11001, QStringLiteral("Internal Restore"), QStringLiteral("Unable to resolve DataSet Name"));
        const QString name = maintField(m_rsIntResDataSets, "Code").trimmed();
        if (!maintAlign(m_rsIntResLevels, cboIntResLevel->Text().trimmed(), "FullDescription"))
            vb::Raise(11002, QStringLiteral("Internal Restore"), QStringLiteral("Unable to resolve restore Level"));
        const long level = maintField(m_rsIntResLevels, "FileType").toLong();
        const QString question = QStringLiteral("About to restore ") + name + QStringLiteral(" DataSet to - ") +
                                 QStringLiteral("\r\r") + maintField(m_rsIntResLevels, "FullDescription") +
                                 QStringLiteral("\r\r") + QStringLiteral("Do you wish to proceed?");
        if (modResize::MsgBoxCenterOnForm(question, forms::vbQuestion | forms::vbOKCancel,
                                          maintProgName() + QStringLiteral(" - Internal Restore")) == forms::vbOK) {
            // The data set in place carries its identity, so that the level
            // restored is known as this data set and replaces it.
            Xav_Functions::EnsureDataSetIdentity(name);
            bool told = false;
            const bool restored = BackupPInternal::RestoreInternal(name, level, false, &told);
            HideProcessingPanel();
            if (restored) {
                modResize::MsgBoxCenterOnForm(name + QStringLiteral(" DataSet Successfully Restored"),
                                              forms::vbInformation, maintProgName());
                RefreshLoginDataSets();
            } else {
                if (!told) modResize::MsgBoxCenterOnForm(QStringLiteral("Restore Failed"), forms::vbCritical, maintProgName());
                if (cboIntResLevel->Visible()) cboIntResLevel->SetFocus();
            }
        } else if (cboIntResLevel->Visible()) {
            cboIntResLevel->SetFocus();
        }
    } catch (const vb::Error& e) {
        HideProcessingPanel();
        maintShowProceedError(e);
    }
    HideProcessingPanel();
}

void frmMaintenance::cboExtResDrives_Validate(bool& Cancel)
{
    if (maintAlign(m_rsRestoreDrives, cboExtResDrives->Text().trimmed(), "FullDescription")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            LoadExternalBackups();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    forms::Beep();
    Cancel = true;
}

void frmMaintenance::LoadExternalBackups()
{
    const bool documents =
        maintField(m_rsRestoreDrives, "DriveLetter").trimmed().toUpper().startsWith(QLatin1String("MD"));
    const QString root = DestinationRoot(m_rsRestoreDrives);
    {
        BackupPBackupSet set;
        set.MyDocumentsSet(documents);
        set.RestoreGetRestores(m_rsExtResBackups, root);
    }
    ulvCombo* level = Combo(QStringLiteral("cboExtResLevel"));
    if (maintRsEmpty(m_rsExtResBackups)) {
        if (!m_rsExtResBackups) {
            m_rsExtResBackups = std::make_shared<jet::ado::Recordset>();
            m_rsExtResBackups->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 100);
            m_rsExtResBackups->Fields().Append(QStringLiteral("FileName"), jet::ado::adVarChar, 255);
            m_rsExtResBackups->Fields().Append(QStringLiteral("SetNo"), jet::ado::adVarChar, 3);
            m_rsExtResBackups->setCursorLocation(jet::ado::adUseClient);
            m_rsExtResBackups->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        }
        m_rsExtResBackups->AddNew();
        m_rsExtResBackups->Fields(QStringLiteral("FullDescription")) = vb::Variant(QStringLiteral("No Backup Files Found"));
        m_rsExtResBackups->Update();
        level->ADORecordset(m_rsExtResBackups);
        level->Enabled(false);
    } else {
        level->ADORecordset(m_rsExtResBackups);
    }
    m_rsExtResBackups->MoveFirst();
    Public_Functions::SetTextQuiet(cboExtResLevel, maintField(m_rsExtResBackups, "FullDescription").trimmed());
    cboExtResLevel_Change();
    if (m_rsExtResBackups->RecordCount() == 1) {
        level->Enabled(false);
        LoadExternalBackupDataSets();
        if (cboExtResDataSets->Visible()) cboExtResDataSets->SetFocus();
    } else {
        level->Enabled(true);
    }
}

void frmMaintenance::cboExtResLevel_Change() { LoadExternalBackupDataSets(); }

void frmMaintenance::cboExtResLevel_GotFocus()
{
    if (cboExtResDrives->Text().trimmed().isEmpty()) {
        forms::Beep();
        cboExtResDrives->SetFocus();
    }
}

void frmMaintenance::cboExtResLevel_LostFocus()
{
    if (!cboExtResLevel->Text().isEmpty()) LoadExternalBackupDataSets();
}

void frmMaintenance::cboExtResDataSets_GotFocus()
{
    if (cboExtResLevel->Text().trimmed().isEmpty()) {
        forms::Beep();
        cboExtResLevel->SetFocus();
    }
}

void frmMaintenance::LoadExternalBackupDataSets()
{
    if (maintRsEmpty(m_rsExtResBackups)) return;
    maintAlign(m_rsExtResBackups, cboExtResLevel->Text().trimmed(), "FullDescription");
    const bool documents =
        maintField(m_rsRestoreDrives, "DriveLetter").trimmed().toUpper().startsWith(QLatin1String("MD"));
    const QString controlFile = maintField(m_rsExtResBackups, "FileName").trimmed();
    {
        BackupPBackupSet set;
        set.MyDocumentsSet(documents);
        set.RestoreGetFileList(m_rsExtResDataSets, controlFile, DestinationRoot(m_rsRestoreDrives));
    }
    ulvCombo* sets = Combo(QStringLiteral("cboExtResDataSets"));
    sets->Enabled(true);
    if (!maintRsEmpty(m_rsExtResDataSets)) {
        cmdCommit->Enabled(true);
    } else {
        if (!m_rsExtResDataSets) {
            m_rsExtResDataSets = std::make_shared<jet::ado::Recordset>();
            m_rsExtResDataSets->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, 255);
            m_rsExtResDataSets->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 255);
            m_rsExtResDataSets->setCursorLocation(jet::ado::adUseClient);
            m_rsExtResDataSets->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        }
        m_rsExtResDataSets->AddNew();
        m_rsExtResDataSets->Fields(QStringLiteral("FullDescription")) = vb::Variant(QStringLiteral("No Files Found"));
        m_rsExtResDataSets->Update();
    }
    sets->ADORecordset(m_rsExtResDataSets);
    m_rsExtResDataSets->MoveFirst();
    if (m_rsExtResDataSets->RecordCount() > 1) {
        if (!maintAlign(m_rsExtResDataSets, xavora::g->strLastDataSet + QStringLiteral(".VDF"), "FullDescription")) {
            m_rsExtResDataSets->MoveFirst();
            m_rsExtResDataSets->MoveNext();
        }
    }
    Public_Functions::SetTextQuiet(cboExtResDataSets, maintField(m_rsExtResDataSets, "FullDescription").trimmed());
    cboExtResDataSets_Change();
}

void frmMaintenance::cboExtResDataSets_Change()
{
    const QString text = cboExtResDataSets->Text().trimmed();
    bool ok = text.toUpper() == QLatin1String("ALL DATA");
    if (!ok && !maintRsEmpty(m_rsExtResDataSets)) {
        const vb::Variant mark = m_rsExtResDataSets->Bookmark();
        ok = maintAlign(m_rsExtResDataSets, text, "Code") && !text.isEmpty();
        if (!ok) {
            // The list shows the descriptions: the row of the text shown.
            ok = maintAlign(m_rsExtResDataSets, text, "FullDescription") &&
                 !maintField(m_rsExtResDataSets, "Code").trimmed().isEmpty();
        }
        if (!ok) m_rsExtResDataSets->setBookmark(mark);
    }
    if (m_strCurTabKey == QLatin1String("RESTORE") && optRestoreExternal->Value()) cmdCommit->Enabled(ok);
}

void frmMaintenance::CommitExternalRestore()
{
    const QString text = cboExtResDataSets->Text().trimmed();
    if (!maintAlign(m_rsExtResDataSets, text, "FullDescription")) maintAlign(m_rsExtResDataSets, text, "Code");
    const QString code = maintField(m_rsExtResDataSets, "Code").trimmed();
    if (code.isEmpty()) {
        forms::Beep();
        return;
    }
    if (code == QLatin1String("*.*") &&
        !Public_Functions::GetSysPwd(QStringLiteral("Full Restore"), this, 0,
                                     QStringLiteral("This option will restore ALL Data & standard Orvex settings "
                                                    "from this Backup.")))
        return;
    ShowProcessingPanel(QStringLiteral("RESTORE"));
    try {
        maintAlign(m_rsExtResBackups, cboExtResLevel->Text().trimmed(), "FullDescription");
        const bool documents =
            maintField(m_rsRestoreDrives, "DriveLetter").trimmed().toUpper().startsWith(QLatin1String("MD"));
        {
            BackupPBackupSet set;
            set.MyDocumentsSet(documents);
            set.Restore(code, maintField(m_rsExtResBackups, "SetNo").trimmed(), DestinationRoot(m_rsRestoreDrives));
        }
        // Refreshed whatever the result: a restore that brought back only
        // some of its data sets has put those in place.
        RefreshLoginDataSets();
    } catch (const vb::Error& e) {
        HideProcessingPanel();
        maintShowProceedError(e);
    }
    HideProcessingPanel();
}
