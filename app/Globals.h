#pragma once
// The program's global objects.  Start-up makes them from UlvShared and hands
// them to every library; the open data set is held both here (the program's
// own workspace, database and connection, on which conversion and table
// definitions work) and on g (WSDll, DBDll, ADOcnDll) - the same objects.
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Connection.h"

#include <memory>

namespace xavora {

extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

extern std::shared_ptr<jet::Workspace> g_wsDataSet;
extern jet::DatabasePtr g_dbDataSet;
extern std::shared_ptr<jet::ado::Connection> g_cnDataSet;

// Makes g, fp, pf and DAO_ADO afresh and binds UlvShared's library-wide
// references to them (start-up does this once; tests once per fixture).
void CreateGlobalObjects();

// Makes db the open data set: the program's handles and g's (the workspace
// handle is g_wsDataSet as it stands).
void SetOpenDataSet(const jet::DatabasePtr& db);
// Opens the data-set file at path through a new workspace of the program's
// and makes it the open data set, dropping any open one first; its database.
// The engine's error (3024 missing file, 3031 wrong password) reaches the
// caller with the workspace set and no database open.
jet::DatabasePtr OpenDataSet(const QString& path);
// Drops the open data set's handles (closing the database).
void ClearOpenDataSet();

// Whether the login form is loaded (the program's forms, by name): the one
// test of whether a run is interactive, asked by conversion and start-up.
bool LoginFormLoaded();

} // namespace xavora
