#pragma once
// The data set `name` made in the program folder from the reference data set
// and opened as the program's, its addresses and logins emptied for a test
// to fill; false when a step fails.
#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "platform/jet/Database.h"

#include <QString>

namespace xavtest {

inline bool OpenDataSetWithoutLogins(const ProgramFolder& home, const QString& name)
{
    if (!home.CopyReferenceDataSet())
        return false;
    VarSet::NewDataSet(name);
    xavora::g->g_strCurrentDataSet = name;
    if (!VarSet::LoadDataSet(QString()))
        return false;
    xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Customers"), jet::dbFailOnError);
    xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Logins"), jet::dbFailOnError);
    return true;
}

} // namespace xavtest
