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
#include "platform/vb/Variant.h"

#include <QString>

#include <memory>

namespace xavora {

extern std::shared_ptr<Declarations> g;
extern std::shared_ptr<FileAndPath> fp;
extern std::shared_ptr<PublicFunctions> pf;
extern std::shared_ptr<DAO_ADO_Functions> DAO_ADO;

extern std::shared_ptr<jet::Workspace> g_wsDataSet;
extern jet::DatabasePtr g_dbDataSet;
extern std::shared_ptr<jet::ado::Connection> g_cnDataSet;

// Program-wide values of the program itself (those the libraries share are
// on g).  Set at start-up:
extern long g_lngDefaultPageLeft;          // 360 twips
extern long g_lngMaxPrintLandscape;        // 15300 twips
// Branded product: BP_NONE 0, BP_OZRI 1, BP_NORVELL 2, BP_POGRIN 3.
enum BRANDED_PRODUCT { BP_NONE = 0, BP_OZRI = 1, BP_NORVELL = 2, BP_POGRIN = 3 };
extern int g_intBrandedProduct;
extern int g_intFarmDataExport;            // 0 none
extern QString g_strFarmDataExportCaption; // "Farm Data Export" or "Virtual Farm Export"
extern bool g_blnTwoWeekView;              // the fertility action table opens on "2 Week"
extern QString g_strReportCriteriaValues;

// Set when a data set opens.  The herd kind and the first cattle stock type
// are one value each under all the names the screens use.
extern int g_intCattleHerdKind;            // 0 dairy, 1 beef, 2 both or none
inline int& g_intHerdKind = g_intCattleHerdKind;
inline int& g_intCattleKind = g_intCattleHerdKind;
extern QString g_strCattleCaption;         // "&Dairy", "&Beef" or "&Cattle"
extern int g_intSheepRecordMode;           // 0 individual, 1 diary, 2 mixed or none
extern QString g_strCurrentLSType;         // "B", or "S" with sheep only
extern QString g_strFirstBovineType;
inline QString& g_strMainEnterprise = g_strFirstBovineType;
inline QString& g_strFirstBovineStockType = g_strFirstBovineType;
inline QString& g_strFirstBovineSTType = g_strFirstBovineType;

// Other program globals.
extern bool g_blnHandedOver;               // another copy was started on the open data set
extern bool g_blnSplitInProgress;          // a split started a new copy with the auto-run switch
extern vb::Variant g_vntDialogResult;      // a modal dialog's result, emptied by the caller

// The values start-up gives the global state before any data set opens:
// the program's name and version, the computer's identifier, working date,
// formats and factors.
void SetStartUpValues(Declarations& gs);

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
