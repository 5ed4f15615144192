// What the maintenance screen hands back to the login screen under it.
#include "app/backup/frmMaintenance.h"

#include "app/comms/EmailPMain.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Shared_Functions.h"
#include "app/startup/VarSet.h"
#include "libs/shared/state/Declarations.h"
#include "app/Globals.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"

#include <QApplication>
#include "app/utilities/DataSetFileName.h"

#include <QDir>

// The login screen's data-set list and its labels for the last data set.
void frmMaintenance::RefreshLoginDataSets()
{
    if (m_login.RefreshDataSets) m_login.RefreshDataSets();
    auto& g = *xavora::g;
    for (const auto& e : VarSet::GetDataSetList()) {
        if (Temp_Shared_Stuff::DataSetNameKey(e.name) != Temp_Shared_Stuff::DataSetNameKey(g.strLastDataSet)) continue;
        if (m_login.lblDataSetNameID)
            m_login.lblDataSetNameID->Caption(QString(e.fullName).replace(QLatin1Char('&'), QStringLiteral("&&")));
        if (m_login.lblBusinessNameID)
            m_login.lblBusinessNameID->Caption(
                QString(e.businessName).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}
