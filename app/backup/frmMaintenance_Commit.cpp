// The maintenance screen's Proceed/Save and Exit/Back/Abandon buttons, the
// processing panel that long jobs show, and the Put Data On Server page.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/backup/Xav_Functions.h"
#include "app/comms/EmailPMain.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

namespace {

// The program's name without the makers' name.
QString maintCommitShortName()
{
    // Without the globals the name is empty, and the captions built from it in ShowProcessingPanel
    // just lack a name.
    return Shared_Functions::ReplaceText(xavora::g ? xavora::g->g_strProgName : QString(), QStringLiteral("Ulvor "),
                                         QString());
}

} // namespace

// Runs the job of the page named by m_strCurTabKey and then ends in one of three ways: the form
// unloads (backup, transfer, restore), the start page comes back (Comms, Fertex), or the page
// stays up with the focus moved to cmdAbandon. A page that fails its check returns early with
// nothing saved.
void frmMaintenance::cmdCommit_Click()
{
    // Qt keeps override cursors on a stack, so this one needs exactly one matching restore on each
    // way out of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdCommit->Enabled(false);
    cmdDOS->Enabled(false);
    // This does not turn cmdCommit back on. The early returns do that themselves, so that the user
    // can correct the page and press again; after a finished job this method leaves it disabled.
    auto restore = [this] {
        cmdDOS->Enabled(true);
        QApplication::restoreOverrideCursor();
    };
    // The key is copied before a job runs, because CommitServerPut changes m_strCurTabKey while it
    // works.
    const QString key = m_strCurTabKey.toUpper();
    bool unload = false;
    bool toStartPage = false;
    if (key == QLatin1String("BMPARAMS")) {
        if (!BMParamsTakeTheirValues()) {
            cmdCommit->Enabled(true);
            restore();
            return;
        }
        SaveBMParams();
    } else if (key == QLatin1String("COMMS")) {
        if (!ValidateUpTo(cmdCommit)) {
            cmdCommit->Enabled(true);
            restore();
            return;
        }
        SaveComms();
        toStartPage = true;
    } else if (key == QLatin1String("BACKUP")) {
        // With no drive to write to, the job is skipped with a beep; the form is unloaded either
        // way.
        if (cboBackUpDrives->Text() == QLatin1String("NONE Available")) forms::Beep();
        else CommitBackup();
        unload = true;
    } else if (key == QLatin1String("SYNC")) {
        SaveSync();
    } else if (key == QLatin1String("TOTI")) {
        // The first option means data comes in, otherwise it goes out. Each direction has its own
        // drive list, so each makes its own test for a missing drive.
        if (optTransfer[0]->Value()) {
            if (cboTranInDrives->Text() == QLatin1String("NONE Available")) forms::Beep();
            else AttemptTransferIn(QString(), QString());
        } else {
            if (cboTranOutDrives->Text() == QLatin1String("NONE Available")) forms::Beep();
            else AttemptTransferOut();
        }
        unload = true;
    } else if (key == QLatin1String("RESTORE")) {
        // An internal restore does not depend on the external drive list, so that list is looked
        // at only when the other option is chosen.
        if (optRestoreInternal->Value()) {
            CommitInternalRestore();
        } else if (cboExtResDrives->Text() == QLatin1String("NONE Available")) {
            forms::Beep();
        } else {
            CommitExternalRestore();
        }
        unload = true;
    } else if (key == QLatin1String("PU")) {
        CommitUpdate();
    } else if (key == QLatin1String("SYSGEN")) {
        if (!ValidateUpTo(cmdCommit)) {
            cmdCommit->Enabled(true);
            restore();
            return;
        }
        SaveGeneral();
    } else if (key == QLatin1String("FERTEX")) {
        if (!ValidateUpTo(cmdCommit)) {
            cmdCommit->Enabled(true);
            restore();
            return;
        }
        SaveFertex();
        toStartPage = true;
    } else if (key == QLatin1String("SRVPUT")) {
        CommitServerPut();
    } else {
        // The wait cursor is lifted while the message is up and then set again, so that the
        // restore() further down still has a cursor to take off.
        QApplication::restoreOverrideCursor();
        Public_Functions::ShowNotYetAvailable(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (unload) {
        // The cursor is put back before the unload rather than through restore(), which would also
        // touch cmdDOS; that button matters only if the form stays.
        QApplication::restoreOverrideCursor();
        // A communications session still running keeps the form (its unload is refused).
        if (!forms::Unload(*this)) {
            cmdDOS->Enabled(true);
            if (Visible()) cmdAbandon->SetFocus();
        }
        return;
    }
    restore();
    if (toStartPage) {
        // The Back button's own handler is reused. With the caption "&Exit" or "&Back" and the
        // tabs enabled, it shows the start page.
        cmdAbandon_Click();
        return;
    }
    // cmdCommit is disabled by now, so the focus moves to cmdAbandon, but only if that button can
    // be seen and used.
    if (Visible() && cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
}

// One button does several jobs, and its caption is the state that chooses between them. Code that
// changes the caption therefore changes what the next press does, and the texts compared here must
// match the ones set elsewhere, ampersand included.
void frmMaintenance::cmdAbandon_Click()
{
    // While the edit frame is open the press counts as its Cancel and goes no further, so the user
    // leaves the edit first and the page with a second press. The null test covers only the cancel
    // button; the frame is taken to exist whenever that button does.
    if (cmdInfDieCancel && cmdInfDieCancel->Visible() && PicInfDieEditFrame->Visible()) {
        cmdInfDieCancel_Click();
        return;
    }
    const QString caption = cmdAbandon->Caption();
    if (caption == QLatin1String("&Exit") || caption == QLatin1String("&Back")) {
        // Enabled tabs mean there is a start page to go back to; with the tabs disabled the form
        // itself is closed.
        if (tabMaintainOption->Enabled()) ShowStartPage();
        else forms::Unload(*this);
        return;
    }
    if (caption == QLatin1String("&Abandon") || caption == QLatin1String("Hang Up")) {
        // The abort leaves the form open. The caption turns to "&Exit", so the next press leaves
        // the page instead of aborting again.
        EmailPMain::EmailPAbort();
        cmdAbandon->Caption(QStringLiteral("&Exit"));
    }
}

// Puts the busy panel over the page and words it for the job code in strAction: BACKUP, TO, TI,
// RESTORE or PU, in either case. An unlisted code leaves the caption as it was.
// HideProcessingPanel is the counterpart that undoes it.
void frmMaintenance::ShowProcessingPanel(const QString& strAction)
{
    fraProcessing->Enabled(true);
    fraProcessing->Left(180);
    fraProcessing->ZOrder(0);
    aniPie->Move(1260, 570);
    lblAction->Move(2580, 810, 2595);
    if (xavora::g) aniPie->Open(os::joinPath(os::appPath(), xavora::g->g_strRotatePieLocation));
    aniPie->Play();
    fraProcessing->Visible(true);
    // The panel goes for every message told while it stands (an outcome, or
    // a word to the user, is seen over the page, not over the busy
    // picture), and comes back for the work that follows; a question is
    // asked over it.
    auto hidden = std::make_shared<bool>(false);
    // Both callbacks share the flag, so the second brings the panel back only if the first took it
    // away. The low three bits of the buttons value hold the button set: vbInformation is 64, and
    // 64 & 7 is 0, an OK-only box, so the panel goes; vbQuestion with vbYesNo is 36, and 36 & 7 is
    // 4, so it stays.
    m_panelGoesForBoxes = std::make_unique<forms::WhileEachBox>(
        [this, hidden](const forms::DialogRequest& r) {
            *hidden = r.kind == forms::DialogKind::MsgBox && (r.buttons & 7) == forms::vbOKOnly && fraProcessing->Visible();
            if (!*hidden) return;
            fraProcessing->Visible(false);
            aniPie->Stop();
        },
        [this, hidden] {
            if (!*hidden) return;
            *hidden = false;
            fraProcessing->Visible(true);
            aniPie->Play();
        });
    const QString name = maintCommitShortName();
    const QString a = strAction.toUpper();
    if (a == QLatin1String("BACKUP")) lblAction->Caption(QStringLiteral("Backing Up ") + name + QStringLiteral(" Data"));
    else if (a == QLatin1String("TO"))
        lblAction->Caption(QStringLiteral("Transferring ") + name + QStringLiteral(" Data to Disk"));
    else if (a == QLatin1String("TI"))
        lblAction->Caption(QStringLiteral("Transferring ") + name + QStringLiteral(" Data From Disk"));
    else if (a == QLatin1String("RESTORE"))
        lblAction->Caption(QStringLiteral("Restoring ") + name + QStringLiteral(" Data"));
    else if (a == QLatin1String("PU")) {
        lblAction->Caption(QStringLiteral("Updating ") + name + QStringLiteral(" Program"));
        // An update also shows the transfer status, so the picture and the caption move from their
        // usual places to make room. The tabs are disabled and the button becomes "&Abandon",
        // which makes cmdAbandon_Click abort the transfer instead of leaving the page.
        aniPie->Move(90, 570);
        lblAction->Move(1560, 360, 5235);
        fraTransStatus->Visible(true);
        tabMaintainOption->Enabled(false);
        cmdAbandon->Caption(QStringLiteral("&Abandon"));
    }
    // Lets the panel paint before the long job takes over this thread. User input is held back, so
    // no click can start something else in the middle of this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMaintenance::HideProcessingPanel()
{
    // The watcher goes first, because its closing callback would otherwise be able to show the
    // panel again.
    m_panelGoesForBoxes.reset();
    fraTransStatus->Visible(false);
    tabMaintainOption->Enabled(true);
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(180);
    aniPie->Stop();
    // The caption must be reset along with the tabs, or cmdAbandon_Click would still treat a press
    // as an abort after an update.
    cmdAbandon->Caption(QStringLiteral("&Exit"));
}

// ---- Put Data On Server ---------------------------------------------------------------

void frmMaintenance::SetUpServerPutPage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Element 0 is the template and is kept; the boxes loaded from it are removed from the back.
    // Each pointer leaves the vector before its unload, so a failing unload cannot leave a dead
    // entry behind or stop the loop.
    while (chkData.size() > 1) {
        forms::CheckBox* box = chkData.back();
        chkData.pop_back();
        try {
            forms::Unload(box);
        } catch (...) {
        }
    }
    forms::CheckBox* tmpl = chkData[0];
    tmpl->Move(180, 600);
    tmpl->Visible(false);
    fraSrvPutToServer->Enabled(true);
    fraSrvPutToServer->ZOrder(0);
    fraSrvPutToServer->Left(180);

    vb::DictionaryPtr notOnServer;
    // Each early way out takes off the wait cursor first, so that neither the message nor the page
    // selected next is shown under it.
    if (!Xav_Functions::DoSyncAction(notOnServer)) {
        m_strCurTabKey.clear();
        QApplication::restoreOverrideCursor();
        SelectTab(QStringLiteral("SYNC"));
        return;
    }
    if (!notOnServer || notOnServer->Count() == 0) {
        QApplication::restoreOverrideCursor();
        modResize::MsgBoxCenterOnForm(QStringLiteral("There is no new data available which is not already on the server"),
                                      forms::vbInformation);
        m_strCurTabKey.clear();
        SelectTab(tabMaintainOption->Item(1)->Key());
        return;
    }
    vb::DictionaryPtr owned = xavora::fp->GetIniSectionDictionary(QStringLiteral("OwnedData"), INI_FILEDATA, nullptr,
                                                                  false, true);
    QStringList names;
    for (const vb::Variant& k : notOnServer->Keys()) names << k.ToString();
    // Data sets listed in OwnedData come first, then the rest, each group in the order the
    // dictionary gave. ownedCount marks the border between them. Without an OwnedData section all
    // names fall in the second group.
    QStringList ordered;
    for (const QString& n : names)
        if (owned && owned->Exists(vb::Variant(n))) ordered << n;
    const int ownedCount = ordered.size();
    for (const QString& n : names)
        if (!owned || !owned->Exists(vb::Variant(n))) ordered << n;
    double left = tmpl->Left();
    int placed = 0;
    for (const QString& n : ordered) {
        // The page holds four columns of nine boxes; names beyond the thirty-sixth get no box.
        if (placed >= 36) break;
        forms::CheckBox* box = forms::Load(tmpl, placed + 1);
        box->Caption(n);
        box->Tag(n);
        // Black marks an owned data set and red (255) one that is not. The colour is more than
        // display: chkData_Click tests for 255 to decide whether to warn.
        box->ForeColor(placed < ownedCount ? 0 : 255);
        const int inColumn = placed % 9;
        box->Move(left, tmpl->Top() + (tmpl->Height() + 30) * inColumn);
        box->Visible(true);
        // The template fills slot 0, so the first box has index 1, and the index passed to the
        // handler equals the box's position in chkData.
        const int index = placed + 1;
        box->Click = [this, index] { chkData_Click(index); };
        chkData.push_back(box);
        ++placed;
        // After the ninth box placed is 9, so the column moves right, and the tenth box starts at
        // the top again because 9 % 9 is 0.
        if (placed % 9 == 0) left += tmpl->Width() + 120;
    }
    QApplication::restoreOverrideCursor();
}

void frmMaintenance::chkData_Click(int Index)
{
    // Index 0 is the hidden template and is turned away together with anything past the end. The
    // warning then comes only when a red box is ticked, not when it is cleared, and it leaves the
    // tick in place.
    if (Index < 1 || Index >= int(chkData.size())) return;
    forms::CheckBox* box = chkData[std::size_t(Index)];
    if (box->Value() != forms::vbChecked || box->ForeColor() != 255) return;
    modResize::MsgBoxCenterOnForm(
        QStringLiteral("This data has been flagged as a risk for one of the following reasons:\r\r"
                       "  * Data was not created on this machine\r"
                       "  * Data has already been sent to a server\r\r"
                       "Please take care with sending this set of data to a server, if it exists on another server it "
                       "will result in miss-synchronisation."),
        forms::vbCritical, QStringLiteral("Possible Data Fragmentation"));
}

// Copies each ticked data set to the server folder and collects the refusals and failures, so that
// the user gets at most one message of each kind after the loop instead of one per data set.
void frmMaintenance::CommitServerPut()
{
    vb::DictionaryPtr onfarm = xavora::fp->GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS, nullptr,
                                                                   false, true);
    QString server;
    if (onfarm && onfarm->Exists(vb::Variant(QStringLiteral("Server Location")))) {
        const vb::Variant v = onfarm->Item(vb::Variant(QStringLiteral("Server Location")));
        if (v.IsArray() && v.ArrayRef().size() > 1) server = v.ArrayRef()[1].ToString().trimmed();
    }
    if (!server.endsWith(QLatin1Char('\\')) && !server.endsWith(QLatin1Char('/'))) server += QLatin1Char('\\');
    bool any = false;
    QStringList already;
    QStringList failed;
    // Starts at 1 to pass over the template.
    for (std::size_t i = 1; i < chkData.size(); ++i) {
        forms::CheckBox* box = chkData[i];
        if (box->Value() != forms::vbChecked) continue;
        any = true;
        const QString name = box->Tag();
        // One copy of a data set on the server: a data set whose identity a
        // copy there carries is kept in step with it by synchronisation and
        // is not put there again under another name.  One without an
        // identity takes one first, so that its copy there is known by it.
        const QString there = Xav_Functions::ServerCopyOfIdentity(server, Xav_Functions::EnsureDataSetIdentity(name));
        if (!there.isEmpty()) {
            already << name + QStringLiteral(" - on the server as ") + there;
            continue;
        }
        QString target = name + QStringLiteral(".VDF");
        // Looks for a free name by counting up: if North.VDF is taken it tries North(1).VDF, then
        // North(2).VDF, so another data set's file of the same name is not replaced.
        for (int n = 1; os::fileExists(os::joinPath(server, target)); ++n)
            target = name + QStringLiteral("(") + QString::number(n) + QStringLiteral(").VDF");
        const QString from = os::nativePath(os::joinPath(os::appPath(), name + QStringLiteral(".VDF")));
        const QString to = os::nativePath(os::joinPath(server, target));
        QFile::remove(to);
        QFile copy(from);
        // QFile::copy reports failure by its result and does not throw. The static remove below
        // works on the path alone, so the error text of this object can still be read after it.
        if (!copy.copy(to)) {
            // Nothing half-written stays there, and the data set stays on
            // the page: it is not on the server.
            QFile::remove(to);
            failed << name + QStringLiteral(" - ") + copy.errorString();
            continue;
        }
        // Only a copy that succeeded takes the name out of OwnedData. If the data set is offered
        // on this page again, it is shown in red and ticking it brings the warning.
        const QString section = xavora::fp->removeLineFromIni(QStringLiteral("OwnedData"), name, INI_FILEDATA);
        xavora::fp->updateini(QStringLiteral("OwnedData"), section, INI_FILEDATA);
    }
    if (!already.isEmpty())
        modResize::MsgBoxCenterOnForm(QStringLiteral("Already on the server, and kept in step with it by synchronisation, "
                                                     "so not put there again:") +
                                          QStringLiteral("\r\n\r\n") + already.join(QStringLiteral("\r\n")),
                                      forms::vbInformation);
    if (!failed.isEmpty())
        modResize::MsgBoxCenterOnForm(QStringLiteral("Could not be put on the server (") + server +
                                          QStringLiteral("):") + QStringLiteral("\r\n\r\n") +
                                          failed.join(QStringLiteral("\r\n")),
                                      forms::vbCritical);
    // The boxes are built afresh from the current server state once something was ticked; with no
    // tick the page is left alone.
    if (any) {
        m_strCurTabKey.clear();
        SetUpServerPutPage();
        m_strCurTabKey = QStringLiteral("SRVPUT");
    }
}
