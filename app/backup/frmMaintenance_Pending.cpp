// Stand-ins for the maintenance screen's transfer and update pages, whose
// own files (frmMaintenance_Transfer*.cpp, frmMaintenance_Update.cpp) come
// with the transfers: each does the least.  They are weak: a page's real
// definition, in a file of its own, replaces its stand-in at link time;
// delete a stand-in once its page exists.  The data-set file list and the
// login refresh do their whole work here, since the restore page uses them.
#include "app/backup/frmMaintenance.h"

#include "app/comms/EmailPMain.h"
#include "app/utilities/Shared_Functions.h"
#include "app/startup/VarSet.h"
#include "libs/shared/state/Declarations.h"
#include "app/Globals.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"

#include <QApplication>
#include <QDir>

#define XAVORA_MAINT_STAND_IN __attribute__((weak))

// The data-set files of the program folder (the drive form comes with the
// transfers): "Code" and "FullDescription" the name without its last four
// characters, sorted; one row "None Found!" when there is none.
XAVORA_MAINT_STAND_IN void frmMaintenance::ListDataSetFiles(AdoRs& rsOut, const QString& strDriveLetter,
                                                             const QString& strPattern, bool blnLongDescriptions)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rsOut = std::make_shared<jet::ado::Recordset>();
    rsOut->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, 35);
    rsOut->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, blnLongDescriptions ? 71 : 35);
    rsOut->setCursorLocation(jet::ado::adUseClient);
    rsOut->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    const QString folder = strDriveLetter.isEmpty() ? os::appPath() : os::nativePath(strDriveLetter + QStringLiteral(":\\"));
    const QStringList names =
        QDir(folder).entryList(QStringList{strPattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString code = name.trimmed().left(name.trimmed().size() - 4);
        rsOut->AddNew();
        rsOut->Fields(QStringLiteral("Code")) = vb::Variant(code);
        rsOut->Fields(QStringLiteral("FullDescription")) = vb::Variant(code);
        rsOut->Update();
    }
    if (names.isEmpty()) {
        rsOut->AddNew();
        rsOut->Fields(QStringLiteral("Code")) = vb::Variant(QStringLiteral("None Found!"));
        rsOut->Fields(QStringLiteral("FullDescription")) = vb::Variant(QStringLiteral("None Found!"));
        rsOut->Update();
    }
    rsOut->setSort(QStringLiteral("FullDescription"));
    rsOut->MoveFirst();
    QApplication::restoreOverrideCursor();
}

// The login screen's data-set list and its labels for the last data set.
XAVORA_MAINT_STAND_IN void frmMaintenance::RefreshLoginDataSets()
{
    if (m_login.RefreshDataSets) m_login.RefreshDataSets();
    auto& g = *xavora::g;
    for (const auto& e : VarSet::GetDataSetList()) {
        if (e.name.toUpper() != g.strLastDataSet.toUpper()) continue;
        if (m_login.lblDataSetNameID)
            m_login.lblDataSetNameID->Caption(QString(e.fullName).replace(QLatin1Char('&'), QStringLiteral("&&")));
        if (m_login.lblBusinessNameID)
            m_login.lblBusinessNameID->Caption(
                QString(e.businessName).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

namespace Shared_Functions {
// The recipients of the data-set list's [EmailData] come with the transfers.
XAVORA_MAINT_STAND_IN std::vector<std::vector<vb::Variant>> TransferRecipientList() { return {}; }
} // namespace Shared_Functions

namespace EmailPMain {
// The communications engine's busy flag and user abort come with its settings.
XAVORA_MAINT_STAND_IN bool IsEmailPActive() { return false; }
} // namespace EmailPMain
