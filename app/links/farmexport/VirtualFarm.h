#pragma once
// The farm database export ("Farm Data Export"): the open data set's cattle,
// milk-recording, sheep and field records copied into a separate database
// file, a plain (unencrypted) SQLite file that outside programs open as it
// is.  Each exported table gets its columns from templates (copies of the
// data set's own field definitions, or fixed ones), is filled by one
// set-based statement per row query that the engine writes into the file
// through "IN 'file'", and the file carries three saved lactation queries
// as views.  The field routines at the end prepare field data; nothing in
// the program calls them yet.
#include "platform/jet/JetTypes.h"

#include <QString>

#include <map>
#include <memory>

namespace jet {
class Database;
class Recordset;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace jet

namespace VirtualFarm {

// One table's column templates, keyed by template key (a group word and the
// column's name, such as "BovineAnimalID").
using ColumnTemplates = std::map<QString, jet::ColumnDef>;

// The display name of the export and the folder setting it keeps.
inline const char* const kFarmDataExportSetting = "FarmDataExport";

// The entry point: builds the export and drop lists from the data set's
// modules and runs the driver.  An empty path writes FarmData.db into the
// folder kept under "FarmDataExport".  True when the export finished.
bool ExportVirtualFarm(bool blnDrop, bool blnMakeTable, const QString& strFilePath);

// The driver: the "|"-joined tables to export into the file, and those to
// drop (drop flag) or empty from it.  True when the export finished
// (compacted); False after its error box.
bool ExportTables(const QString& strFilePath, const QString& strExportList, bool blnDrop, bool blnMakeTable,
                  const QString& strDropList);

// The column list of the table's insert and its template keys in creation
// order, both comma-separated.
void GetTableColumns(const QString& strTable, QString& strColumns, QString& strKeys);
// A new dictionary of the templates the table needs, copied from the open
// data set's field definitions or fixed.
void BuildColumnTemplates(const QString& strTable, ColumnTemplates& dicTemplates);
// Creates the table (named in upper case, no index or key) with the
// templates of the keys in order.
void CreateExportTable(const jet::DatabasePtr& db, const QString& strTable, const ColumnTemplates& dicTemplates,
                       const QString& strKeys);
// The template's type, size and default under the new name; never required,
// no validation, a text allows zero length.
void CopyFieldDefinition(const jet::ColumnDef& fldTemplate, const QString& strName, jet::ColumnDef& fldOut);
// True when the database has a table of that name, case ignored.
bool TableExists(const jet::DatabasePtr& db, const QString& strName);
// Stores the saved query (replacing one of exactly that name) in the given
// database, else the open data set, else the file at the path.
void SaveQueryDef(const QString& strName, const QString& strSQL, const jet::DatabasePtr& db,
                  const QString& strFilePath);

// The tables the entry point knows, in order; TRANSACTIONS is known to the
// driver only.
QStringList ExportableTables();
// The texts of the three saved lactation queries of the export file.
QString BovineActionLcLinkSQL();
QString BovineMilkAnalysisLcLinkSQL();
QString BovineActionsFullSQL();

// ---- Field routines
// The field status table (XLSIDNo, FieldStatus) of the fields of the source
// query (their ids as LSIDNo), made in the data set.
void BuildFieldStatusTable(const QString& strTable, const QString& strSourceQuery);
// Saves the field genealogy query of the source query's fields under the name.
void BuildFieldGenealogyQuery(const QString& strSourceQuery, const QString& strQueryName);
// Appends the gross-margin rows of the source, with a total per crop group
// and one for "All", to FIELD_GM_SUMMARY of the export file.
void WriteGrossMarginSummary(const jet::RecordsetPtr& rsSource, const QString& strFilePath);

// ---- For the export tools' list
// The file the save dialog proposes: the folder kept under "FarmDataExport"
// and the data set's name with ".db".
QString DefaultExportFile();
// Runs the export into the chosen file; on success reports "Data Exported to
// " and the path and keeps the file's folder under "FarmDataExport".
bool RunFarmDataExport(const QString& strFilePath);

} // namespace VirtualFarm
