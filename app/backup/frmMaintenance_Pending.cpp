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
