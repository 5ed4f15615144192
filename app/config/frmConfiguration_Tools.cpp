// The configuration explorer's system tools: the check and reset, deleting or
// recovering a data set, and the farm-data, CDL and breeding-company exports.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/backup/Vorlen_DataSets.h"
#include "app/links/farmexport/GenusExport.h"
#include "app/links/farmexport/VirtualFarm.h"
#include "app/links/milkrecording/CdlExport.h"
#include "app/records/Data_Handling.h"
#include "app/reports/chooser/frmGetParamsEntry.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/TickListDialog.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The busy flag for the length of an export: the explorer cannot close meanwhile.
struct ConfigurationToolBusy {
    // Raises the flag when made; the destructor lowers it on every way out of the scope, a thrown
    // error included, so no exit can leave the explorer marked busy.
    explicit ConfigurationToolBusy(frmConfiguration& f) : form(f) { form.Busy(true); }
    ~ConfigurationToolBusy() { form.Busy(false); }
    frmConfiguration& form;
};

} // namespace

// Picks the tool by its code: CR, DTD and MDB must match in full, while CDL and GEN match on their
// first three letters. An unknown code does nothing. The branches that ask a question first take
// the override cursor down, so the user does not answer under an hourglass.
void frmConfiguration::runSystemTool(const QString& sub)
{
    auto& g = *xavora::g;
    if (sub == QLatin1String("CR")) {
        QApplication::restoreOverrideCursor();
        if (!Public_Functions::GetSysPwd(QStringLiteral("Check & Reset System"), this, 0)) return;
        // The answer comes back through a shared global. It is emptied before the question so that
        // an older answer cannot pass for this one, and again after reading so that it does not
        // leak into the next dialog.
        xavora::g_vntAnswerOne = vb::Variant();
        frmGridChoiceShow({QStringLiteral("CHKR"), vb::Variant(), this});
        const QString choice = vb::NzStr(xavora::g_vntAnswerOne);
        xavora::g_vntAnswerOne = vb::Variant();
        if (choice.isEmpty()) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Refresh();
        Data_Handling::CheckAndResetData(this, choice);
        QApplication::restoreOverrideCursor();
    } else if (sub == QLatin1String("DTD")) {
        QApplication::restoreOverrideCursor();
        if (m_controlKeyHeld) {
            Vorlen::RecoverDataset(this);
            // The key counts for one recovery. Unless it is set again, the next DTD goes on to the
            // tests below.
            m_controlKeyHeld = false;
        } else if (g.g_blnRPT) {
            // A "Reporting Only" user changes nothing, a data set least of all.
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'."), forms::vbCritical,
                g.g_strProgName, this);
        } else {
            Vorlen::DeleteDataset(this);
        }
    } else if (sub == QLatin1String("MDB")) {
        exportFarmData();
    } else if (sub.startsWith(QLatin1String("CDL"))) {
        ConfigurationToolBusy busy(*this);
        Refresh();
        // What follows the three letters is handed on as the kind of export: "CDLX" passes "X",
        // and a bare "CDL" passes an empty text.
        NMR_Handling::CDLExportWrapper(sub.mid(3), this, QString());
    } else if (sub.startsWith(QLatin1String("GEN"))) {
        exportBreedingData();
    }
}

// Asks for the target file, then runs the export under the wait cursor. Every early return comes
// while the override cursor is down, so none has to restore it.
void frmConfiguration::exportFarmData()
{
    // The export writes a database file of its own kind: the dialog proposes
    // the export's own file name in the folder it last used.
    const QFileInfo proposed(os::nativePath(VirtualFarm::DefaultExportFile()));
    dlgCommonDialog->Filter = QStringLiteral("Database|*.db");
    dlgCommonDialog->FilterIndex = 1;
    dlgCommonDialog->DefaultExt = QStringLiteral("db");
    dlgCommonDialog->DialogTitle = QStringLiteral("Select Export File");
    dlgCommonDialog->InitDir = proposed.absolutePath();
    dlgCommonDialog->FileName = proposed.fileName();
    // Makes Cancel arrive as an error with the number cdlCancel. The handler below stays silent
    // for that number, reports others, and returns in both cases.
    dlgCommonDialog->CancelError = true;
    QString path;
    try {
        QApplication::restoreOverrideCursor();
        dlgCommonDialog->ShowSave();
        path = dlgCommonDialog->FileName;
    } catch (const vb::Error& e) {
        if (e.Number() != forms::cdlCancel)
            modResize::MsgBoxCenterOnForm(QStringLiteral("Error: ") + QString::number(e.Number()) + QStringLiteral("\r\n") +
                                              e.Source() + QStringLiteral("\r\n  ") + e.Description(),
                                          forms::vbCritical, QStringLiteral("Data Export Error"), this);
        return;
    }
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Refresh();
    // Lets the window repaint after the dialog closes, before the export takes over this thread.
    QCoreApplication::processEvents();
    // Exports, says where and keeps the folder for the next time.
    VirtualFarm::RunFarmDataExport(path);
    QApplication::restoreOverrideCursor();
}

void frmConfiguration::exportBreedingData()
{
    frmGetParamsSettingRequest r;
    r.caption = QStringLiteral("Export Genus Data");
    r.oneLabel = QStringLiteral("RMS");
    r.oneKind = QStringLiteral("K");
    r.oneDefault = QStringLiteral("0");
    r.twoLabel = vb::Variant(QStringLiteral("GMS"));
    r.twoDefault = QStringLiteral("0");
    r.twoFormat = QStringLiteral("CheckBox");
    r.commit0Proceed1 = 1;
    r.widenChecks = 3000;
    QApplication::restoreOverrideCursor();
    frmGetParamsAskSetting(r, nullptr);
    // Both answers are copied before the globals are cleared, since the tests below still need
    // them. An Empty first answer ends the routine without an export.
    const vb::Variant one = xavora::g_vntAnswerOne, two = xavora::g_vntAnswerTwo;
    xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = vb::Variant();
    if (one.IsEmpty()) return;
    // An answer of "0", the default given to both questions, counts as not ticked. With neither
    // ticked there is nothing to export.
    const bool rms = vb::Val(vb::NzStr(one)) != 0, gms = vb::Val(vb::NzStr(two)) != 0;
    if (!rms && !gms) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Refresh();
    ConfigurationToolBusy busy(*this);
    // The two ticks become one letter: RMS alone gives "R", GMS alone "G" and both "B". Neither
    // cannot reach this line.
    Xav_Functions_Vorlen::ExportGenusData(rms && gms ? QStringLiteral("B") : rms ? QStringLiteral("R") : QStringLiteral("G"));
    QApplication::restoreOverrideCursor();
}
