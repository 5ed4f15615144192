// The farm database export: entry point, driver, column templates and the
// saved queries of the export file.
#include "app/links/farmexport/VirtualFarm.h"

#include "app/Globals.h"
#include "app/links/farmexport/VirtualFarm_Rows.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/DaoConstants.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

namespace VirtualFarm {

using detail::ExportColumn;

namespace {

// The fixed templates: type, size and default.
struct FixedTemplate {
    // Matched exactly against the definition text of an export column. A definition that equals
    // none of these names is read as a table and field of the farm database instead.
    const char* name;
    jet::JetType type;
    int size;
    // Kept as the text of a Jet expression, not as a bare value: the text entries hold two quote
    // characters, and the date stands between # signs.
    const char* defaultValue;
};
constexpr FixedTemplate kFixedTemplates[] = {
    {"status text", jet::JetType::Text, 20, "\"\""},
    {"short code", jet::JetType::Text, 4, "\"\""},
    {"line number", jet::JetType::Text, 6, "\"\""},
    {"whole number", jet::JetType::Long, 0, "0"},
    {"season date text", jet::JetType::Text, 10, "\"\""},
    {"farm date", jet::JetType::Date, 0, "#01/01/1961#"},
    {"additional information", jet::JetType::Text, 30, "\"\""},
    {"quarter flag", jet::JetType::Boolean, 0, "False"},
};

// The caption does double duty: shown as it is, and with its spaces removed as the key under which
// the export folder is stored. An empty caption falls back to the fixed text, so the key is never
// empty for want of one.
QString ExportName()
{
    return xavora::g_strFarmDataExportCaption.isEmpty() ? QStringLiteral("Farm Data Export")
                                                        : xavora::g_strFarmDataExportCaption;
}

// The file as a quoted text of the IN clause.
QString InClause(const QString& strFilePath)
{
    // An apostrophe inside the path would end the quoted text early, so each is doubled:
    // D:\O'Hara\farm.db becomes IN 'D:\O''Hara\farm.db'. The copy is needed because replace
    // changes the string it is called on.
    return QStringLiteral(" IN '") + QString(strFilePath).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void ShowExportError(const vb::Error& e)
{
    const QString cr = QStringLiteral("\r");
    QString prompt = QStringLiteral("Unable to export the data.") + cr;
    // 3356 is the number ExportTables raises itself when it cannot get the lock, so a busy file is
    // told in plain words while other errors show their number and description.
    if (e.Number() == 3356)
        prompt += QStringLiteral("Someone else is currently using the exported database.") + cr +
                  QStringLiteral("Please try again later.");
    else
        prompt += QStringLiteral("An error has occurred during export.") + QStringLiteral("Number: ") +
                  QString::number(e.Number()) + cr + e.Description() + u'.';
    modResize::MsgBoxCenterOnForm(prompt, forms::vbCritical, xavora::g->g_strProgName);
}

// The table's row queries, the temporary queries they read saved first.
std::vector<detail::RowQuery> RowQueries(const QString& strTable)
{
    // The names are compared in upper case, which ExportTables ensures before calling. An empty
    // result means that no rows are to be written, and the caller decides whether that deserves a
    // message. TRANSACTIONS is not among ExportableTables, so it is reached only by a list handed
    // straight to ExportTables.
    if (strTable == QLatin1String("BOVINES") || strTable == QLatin1String("BOVINE_ACTIONS") ||
        strTable == QLatin1String("BOVINE_MILKANALYSIS"))
        return detail::CattleRowQueries(strTable);
    if (strTable == QLatin1String("SHEEP_ACTIONS")) return detail::SheepRowQueries();
    if (strTable == QLatin1String("TRANSACTIONS")) return detail::TransactionRowQueries();
    return {};
}

} // namespace

// The order matters: ExportVirtualFarm pairs these names by position with its array of admitted
// flags, so a table added, removed or moved here needs the same change there.
QStringList ExportableTables()
{
    return {QStringLiteral("BOVINES"),       QStringLiteral("BOVINE_ACTIONS"),   QStringLiteral("BOVINE_MILKANALYSIS"),
            QStringLiteral("FIELD_ACTIONS"), QStringLiteral("FIELD_GM_SUMMARY"), QStringLiteral("SHEEP_ACTIONS")};
}

// Sorts the exportable tables into those the data set's options admit and those they do not, then
// hands both lists to ExportTables. The second list lets an existing file lose the data of tables
// that are no longer admitted.
bool ExportVirtualFarm(bool blnDrop, bool blnMakeTable, const QString& strFilePath)
{
    Declarations& g = *xavora::g;
    QString file = strFilePath;
    // With no path given, the name comes from the caption: "Farm Data Export" becomes the folder
    // key "FarmDataExport", and taking out "Export" leaves FarmData.db in that folder.
    if (file.isEmpty()) {
        QString setting = ExportName();
        setting.remove(u' ');
        const QString folder = Shared_Functions::GetExportFolder(setting);
        xavora::fp->checkBackupDir(folder, false);
        file = FileAndPath::AddDirSeperator(folder) + QString(setting).remove(QStringLiteral("Export")) +
               QStringLiteral(".db");
    }
    const auto level = [&](int component) { return xavora::pf->TranslateParamString(g.g_strOptionsDataMax, component); };
    const bool cattle = level(PSC_BOVINE) > 0;
    const bool dairy = level(PSC_DAIRY) > 0;
    const bool fields = level(PSC_FIELD) > 0;
    // Sheep need a level above 1, whereas the other components are admitted from 1 upwards.
    const bool sheep = level(PSC_SHEEP) > 1;
    // One flag for each entry of ExportableTables, in the same order. The loop below runs over the
    // names, so a shorter array would be read past its end.
    const bool admitted[] = {cattle, cattle, dairy, fields, fields, sheep};
    QString exportList, dropList;
    const QStringList tables = ExportableTables();
    // Each name is added with a leading bar, which mid(1) strips later. With cattle alone
    // admitted, the export list is "|BOVINES|BOVINE_ACTIONS" and the other four tables go to the
    // drop list.
    for (int i = 0; i < tables.size(); ++i) (admitted[i] ? exportList : dropList) += u'|' + tables[i];
    if (exportList.isEmpty()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Sorry - there is no suitable data to export in this dataset!"),
                                      forms::vbExclamation, QStringLiteral("Farm Data Export"));
        return false;
    }
    return ExportTables(file, exportList.mid(1), blnDrop, blnMakeTable, dropList.mid(1));
}

// Both lists are split at bars, and names are trimmed and put in upper case. A vb::Error anywhere
// in the work ends in a message box, a clean-up and false, so callers need not report it again.
bool ExportTables(const QString& strFilePath, const QString& strExportList, bool blnDrop, bool blnMakeTable,
                  const QString& strDropList)
{
    Declarations& g = *xavora::g;
    const QString chosen = os::nativePath(strFilePath);
    // The export is written into a working file beside the chosen one, whose
    // place it takes once finished: an export stopped midway leaves the chosen
    // file as it was.
    const QFileInfo chosenInfo(chosen);
    // For farm.db and a PC id of 7 the working file is TEMP_FARM_EXPORT_7.db in the same folder; a
    // chosen name without a suffix gives a working name without one.
    const QString path = chosenInfo.absolutePath() + QStringLiteral("/TEMP_FARM_EXPORT_") + g.g_strPCID +
                         (chosenInfo.suffix().isEmpty() ? QString() : u'.' + chosenInfo.suffix());
    const QString compact = path + QStringLiteral(".compact");
    // Used at the start, to clear what an interrupted run may have left, and again after a
    // failure. Removing a file that does not exist merely returns false.
    const auto removeWorkingFiles = [&] {
        QFile::remove(path);
        QFile::remove(compact);
    };
    // Declared outside the try block so that the error path can still close the database, which
    // must happen before the working file is removed.
    jet::DatabasePtr dbExport;
    os::LockFile exclusive;
    try {
        // The file is ours alone while the export writes it.
        if (!exclusive.tryAcquire(chosen + QStringLiteral(".lck")))
            vb::Raise(3356, QStringLiteral("ExportTables"),
                      QStringLiteral("You attempted to open a database that is already opened exclusively by another user."));
        removeWorkingFiles();
        // Starting from a copy keeps whatever the chosen file holds in tables that are in neither
        // list; only a missing file starts as a new database.
        if (QFileInfo::exists(chosen))
            os::copyFile(chosen, path, true);
        else
            xavora::fp->CreateNewDatabase(path);
        // The farm's data is readable by its owner alone, also while it is written.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dbExport = jet::Database::Open(path, QString());
        for (const QString& item : strDropList.split(u'|', Qt::SkipEmptyParts)) {
            const QString name = item.trimmed().toUpper();
            if (!TableExists(dbExport, name)) continue;
            // blnDrop removes the table altogether, otherwise only its rows go and its columns
            // stay.
            dbExport->Execute((blnDrop ? QStringLiteral("DROP TABLE [") : QStringLiteral("DELETE * FROM [")) + name +
                                  u']',
                              jet::dbFailOnError);
        }
        for (const QString& item : strExportList.split(u'|', Qt::SkipEmptyParts)) {
            const QString name = item.trimmed().toUpper();
            // Clears temporary queries of the previous table or an earlier run before RowQueries
            // below saves the ones this table needs.
            detail::DeleteTempQueries();
            QString columns, keys;
            GetTableColumns(name, columns, keys);
            const auto create = [&] {
                ColumnTemplates templates;
                BuildColumnTemplates(name, templates);
                CreateExportTable(dbExport, name, templates, keys);
            };
            // With both flags false an existing table is emptied and keeps its columns. blnDrop
            // alone rebuilds it from the templates. blnMakeTable drops it without rebuilding,
            // because the SELECT INTO below creates the table itself and would fail on an existing
            // one.
            if (TableExists(dbExport, name)) {
                dbExport->Execute(QStringLiteral("DELETE * FROM [") + name + u']', jet::dbFailOnError);
                if (blnDrop || blnMakeTable) {
                    dbExport->Execute(QStringLiteral("DROP TABLE [") + name + u']', jet::dbFailOnError);
                    if (!blnMakeTable) create();
                }
            } else if (!blnMakeTable) {
                create();
            }
            const std::vector<detail::RowQuery> rows = RowQueries(name);
            if (rows.empty()) {
                // The field tables are made with their columns and stay empty:
                // no rows of theirs are written here, which is no fault of the
                // data set.  Only a table the export does not know is told.
                if (detail::TableColumns(name).empty())
                    modResize::MsgBoxCenterOnForm(QStringLiteral("Unknown Data (") + name +
                                                      QStringLiteral(") to export to External Database."),
                                                  forms::vbExclamation, g.g_strProgName);
                continue;
            }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const detail::RowQuery& q = rows[i];
                QString sql;
                // Only the first query may create the table; later ones append to it. INSERT pairs
                // columns with the select list by position, so the order from GetTableColumns has
                // to agree with that of each row query.
                if (blnMakeTable && i == 0)
                    sql = QStringLiteral("SELECT ") + q.select + QStringLiteral(" INTO [") + name + u']' + InClause(path) +
                          QStringLiteral(" FROM ") + q.from;
                else
                    sql = QStringLiteral("INSERT INTO [") + name + QStringLiteral("] (") + columns + u')' +
                          InClause(path) + QStringLiteral(" SELECT ") + q.select + QStringLiteral(" FROM ") + q.from;
                // Runs in the farm database, where the source tables and temporary queries are
                // found; the IN clause sends the rows to the working file.
                g.DBDll->Execute(sql, jet::dbFailOnError);
            }
        }
        // The saved lactation queries, whatever was exported: over tables the
        // file does not hold a query is kept as its text, a view where it can
        // be read.
        SaveQueryDef(QStringLiteral("BOVINE_ACTION_LC_LINK"), BovineActionLcLinkSQL(), dbExport, path);
        SaveQueryDef(QStringLiteral("BOVINE_MILKANALYSIS_LC_LINK"), BovineMilkAnalysisLcLinkSQL(), dbExport, path);
        // This query reads BOVINE_ACTION_LC_LINK, so it comes after the one saved under that name.
        SaveQueryDef(QStringLiteral("BOVINE_ACTIONS_FULL"), BovineActionsFullSQL(), dbExport, path);
        detail::DeleteTempQueries();
        detail::DropAnimalListTable();
        // Compacting needs the file closed. The reset also tells the error path that there is
        // nothing left to close if a later step fails.
        dbExport->Close();
        dbExport.reset();
        // Compacted into a copy that then takes the chosen file's place.
        jet::Database::CompactDatabase(path, compact, QString());
        // Flushed before the move, so that the chosen name does not pass to a file whose contents
        // are still waiting to be written.
        os::flushToDisk(compact);
        os::moveFile(compact, chosen, true);
        QFile::remove(path);
        exclusive.release(true);
        return true;
    } catch (const vb::Error& e) {
        ShowExportError(e);
        try {
            detail::DeleteTempQueries();
            detail::DropAnimalListTable();
        } catch (const vb::Error&) {
            // the box above already told the user; going on to release the file
        }
        if (dbExport) dbExport->Close();
        removeWorkingFiles();
        exclusive.release(true);
        return false;
    }
}

// Fills two comma-separated lists: the column names for the INSERT statement, and the keys by
// which CreateExportTable looks up templates. The keys keep the order of TableColumns, which
// becomes the column order of the new table.
void GetTableColumns(const QString& strTable, QString& strColumns, QString& strKeys)
{
    QStringList keys;
    for (const ExportColumn& c : detail::TableColumns(strTable)) keys << c.key;
    strColumns = detail::InsertColumns(strTable).join(u',');
    strKeys = keys.join(u',');
}

// Each column takes its type, size and default either from a fixed template or from a field of the
// farm database. The result is stored by key, while the column carries its own name, so several
// columns can share one definition.
void BuildColumnTemplates(const QString& strTable, ColumnTemplates& dicTemplates)
{
    dicTemplates.clear();
    Declarations& g = *xavora::g;
    for (const ExportColumn& c : detail::TableColumns(strTable)) {
        jet::ColumnDef source;
        bool found = false;
        for (const FixedTemplate& f : kFixedTemplates) {
            if (c.definition != QLatin1String(f.name)) continue;
            source.type = f.type;
            source.size = f.size;
            source.defaultValue = QString::fromLatin1(f.defaultValue);
            found = true;
        }
        if (!found) {
            // The text is split at the first dot: "A.B" gives table A and field B. A field that is
            // not found raises 3265, which stops the export rather than leaving a column out.
            const QString table = c.definition.section(u'.', 0, 0);
            const QString field = c.definition.section(u'.', 1);
            const std::optional<jet::ColumnDef> def = g.DBDll->FieldSchema(table, field);
            if (!def)
                vb::Raise(3265, QStringLiteral("BuildColumnTemplates"),
                          QStringLiteral("Item not found in this collection (") + c.definition + u')');
            source = *def;
        }
        jet::ColumnDef out;
        CopyFieldDefinition(source, c.name, out);
        dicTemplates[c.key] = out;
    }
}

// Columns follow the order of strKeys, not that of the dictionary. The whole definition is
// gathered first, so an unknown key raises 3265 before any table is created.
void CreateExportTable(const jet::DatabasePtr& db, const QString& strTable, const ColumnTemplates& dicTemplates,
                       const QString& strKeys)
{
    jet::TableDef def;
    def.name = strTable.toUpper();
    for (const QString& key : strKeys.split(u',', Qt::SkipEmptyParts)) {
        const auto it = dicTemplates.find(key.trimmed());
        if (it == dicTemplates.end())
            vb::Raise(3265, QStringLiteral("CreateExportTable"), QStringLiteral("Item not found in this collection (") + key + u')');
        def.columns.push_back(it->second);
    }
    db->CreateTable(def);
}

// Required is switched off and zero length allowed whatever the template says, so that rows with
// missing or empty values are accepted. The output is reset first, so it must not be the same
// object as the template.
void CopyFieldDefinition(const jet::ColumnDef& fldTemplate, const QString& strName, jet::ColumnDef& fldOut)
{
    fldOut = jet::ColumnDef();
    fldOut.name = strName;
    fldOut.type = fldTemplate.type;
    fldOut.size = fldTemplate.size;
    fldOut.defaultValue = fldTemplate.defaultValue;
    fldOut.required = false;
    fldOut.allowZeroLength = true;
}

bool TableExists(const jet::DatabasePtr& db, const QString& strName)
{
    for (const QString& name : db->TableNames())
        if (name.compare(strName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Writes to the given database, else to the farm database, and only when neither is there opens
// the file at strFilePath. Only a database opened here is closed here.
void SaveQueryDef(const QString& strName, const QString& strSQL, const jet::DatabasePtr& db, const QString& strFilePath)
{
    jet::DatabasePtr target = db ? db : xavora::g->DBDll;
    jet::DatabasePtr opened;
    if (!target) {
        opened = jet::Database::Open(os::nativePath(strFilePath), QString());
        target = opened;
    }
    for (long i = 0; i < target->QueryDefs().Count(); ++i) {
        if (target->QueryDefs().Item(i)->Name() == strName) {
            // The old query has to go because a second one of the same name cannot be created. The
            // loop stops at once, as the deletion changes the collection it is walking through.
            target->QueryDefs().Delete(strName);
            break;
        }
    }
    target->CreateQueryDef(strName, strSQL);
    if (opened) opened->Close();
}

// Joins each action to all calvings of its animal. A calving counts only earlier calvings, other
// actions also count one on the same day. With calvings on 1 March 2019 and 1 March 2020, the
// second calving gets LactNo 1 and the 2019 date; an action in May 2020 gets 2 and the 2020 date.
// Without an earlier calving both values are 0.
QString BovineActionLcLinkSQL()
{
    return QStringLiteral(
        "SELECT "
        "   BA.ActionID, "
        "   SUM(iif(((CA.ActionDate < BA.ActionDate AND UCase(BA.ActionDesc) = 'CALVED') OR (CA.ActionDate <= "
        "BA.ActionDate AND UCase(BA.ActionDesc) <> 'CALVED')), 1, 0)) AS LactNo, "
        "   Max(IIf(UCase(BA.ActionDesc)='CALVED',IIf(CA.ActionDate < BA.ActionDate,CA.ActionDate,0),IIf(CA.ActionDate <= "
        "BA.ActionDate,CA.ActionDate,0))) AS PrevCDate "
        "FROM "
        "   BOVINE_ACTIONS AS BA "
        "LEFT JOIN "
        "   (SELECT AnimalID, ActionDate From BOVINE_ACTIONS WHERE UCase(ActionDesc) = 'CALVED') AS CA ON BA.AnimalID = "
        "CA.AnimalID "
        "GROUP BY "
        "   BA.ActionID");
}

// A calving on the day of the analysis counts here, as there is no calving row to be kept from
// counting itself. An animal without calvings still gets a row, with 0 in both columns, thanks to
// the left join.
QString BovineMilkAnalysisLcLinkSQL()
{
    return QStringLiteral(
        "SELECT "
        "   BM.MilkAnalysisID, "
        "   SUM(iif(CA.ActionDate <= BM.[Date], 1, 0)) AS LactNo, "
        "   Max(IIf(CA.ActionDate <= BM.[Date], CA.ActionDate, 0)) As PrevCDate "
        "FROM "
        "   BOVINE_MILKANALYSIS AS BM "
        "LEFT JOIN "
        "   (SELECT AnimalID, ActionDate From BOVINE_ACTIONS WHERE UCase(ActionDesc) = 'CALVED') AS CA ON BM.AnimalID = "
        "CA.AnimalID "
        "GROUP BY "
        "   BM.MilkAnalysisID");
}

// Days run from the previous calving, or from birth when PrevCDate is 0. An action on 11 March
// after a calving on 1 March gives 10; a first calving gives the animal's age in days. Animals
// without actions keep one row with empty action columns.
QString BovineActionsFullSQL()
{
    return QStringLiteral(
        "SELECT "
        "   BOVINES.*, "
        "   BOVINE_ACTIONS.*, "
        "   BOVINE_ACTION_LC_LINK.LactNo, "
        "   iif(BOVINE_ACTION_LC_LINK.PrevCDate > 0, DateDiff('d', BOVINE_ACTION_LC_LINK.PrevCDate, "
        "BOVINE_ACTIONS.ActionDate),DateDiff('d',BOVINES.DoB, BOVINE_ACTIONS.ActionDate)) AS DaysFromCalving "
        "FROM ("
        "   BOVINES "
        "   LEFT JOIN "
        "      BOVINE_ACTIONS ON BOVINES.AnimalID = BOVINE_ACTIONS.AnimalID)"
        "   LEFT JOIN "
        "      BOVINE_ACTION_LC_LINK ON BOVINE_ACTIONS.ActionID = BOVINE_ACTION_LC_LINK.ActionID");
}

// Names the file after the current data set, unlike the caption-based name ExportVirtualFarm uses
// for an empty path: a data set called Hill gives Hill.db.
QString DefaultExportFile()
{
    QString setting = ExportName();
    setting.remove(u' ');
    return FileAndPath::AddDirSeperator(Shared_Functions::GetExportFolder(setting)) +
           xavora::g->g_strCurrentDataSet + QStringLiteral(".db");
}

// Exports with blnDrop set and blnMakeTable off, so existing tables are rebuilt from the column
// templates. On failure it returns without a message of its own, since the user has already been
// told.
bool RunFarmDataExport(const QString& strFilePath)
{
    if (!ExportVirtualFarm(true, false, strFilePath)) return false;
    modResize::MsgBoxCenterOnForm(QStringLiteral("Data Exported to ") + strFilePath, forms::vbInformation);
    QString setting = ExportName();
    setting.remove(u' ');
    // Stored only after a successful export, under the same key that DefaultExportFile reads.
    Shared_Functions::SetExportFolder(setting, QFileInfo(os::nativePath(strFilePath)).absolutePath());
    return true;
}

} // namespace VirtualFarm
