// Report groups A, B and C in this computer's own table.
#include "app/main/ReportGroups.h"

#include "app/Globals.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <set>

namespace Xav_Functions {

namespace {

// The database to use, with the report-group table made when missing; sets
// blnMade when it had to be made.
jet::DatabasePtr GroupDatabase(jet::DatabasePtr db, bool* blnMade = nullptr)
{
    if (!db) db = xavora::g_dbDataSet;
    if (!db) vb::Raise(91, QStringLiteral("Xav_Functions"), QStringLiteral("No data set is open"));
    const QString table = ReportGroupTable();
    const bool missing = !db->TableExists(table);
    if (missing)
        db->Execute(QStringLiteral("CREATE TABLE [") + table
                        + QStringLiteral("] (XavRGLSID LONG PRIMARY KEY, XavRGA YESNO DEFAULT False, "
                                         "XavRGB YESNO DEFAULT False, XavRGC YESNO DEFAULT False)"),
                    jet::dbFailOnError);
    if (blnMade) *blnMade = missing;
    return db;
}

// The flag column of a group letter; empty for any other letter.
QString GroupColumn(const QString& strGroup)
{
    const QString letter = strGroup.trimmed().toUpper();
    if (letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C"))
        return QStringLiteral("XavRG") + letter;
    return {};
}

} // namespace

QString ReportGroupTable() { return QStringLiteral("TEMP_XavRG_") + xavora::g->g_strPCID; }

void Xav_rptGrpAdd(const QString& strGroup, const QString& strIDField, bool blnMove, bool blnReplace,
                   const vb::Dictionary* dicAnimals, const std::vector<std::int32_t>* arrAnimals,
                   const jet::RecordsetPtr& rsAnimals, jet::DatabasePtr db)
{
    try {
        db = GroupDatabase(db);
        std::set<std::int32_t> ids;
        if (dicAnimals) {
            for (const vb::Variant& key : dicAnimals->Keys()) ids.insert(vb::CLng(key));
        } else if (arrAnimals) {
            ids.insert(arrAnimals->begin(), arrAnimals->end());
        } else if (rsAnimals) {
            if (strIDField.isEmpty())
                vb::Raise(900090, QStringLiteral(" not found in collection"), QStringLiteral(" not found in collection"));
            if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) {
                for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                    const vb::Variant v = rsAnimals->Fields(strIDField).Value();
                    if (!v.IsNull() && !v.IsEmpty()) ids.insert(vb::CLng(v));
                }
                rsAnimals->MoveFirst();
            }
        }
        const QString column = GroupColumn(strGroup);
        if (column.isEmpty()) return;
        if (blnReplace) Xav_rptGrpClear(strGroup, db);
        const QString table = QStringLiteral("[") + ReportGroupTable() + QStringLiteral("]");
        QString set = column + QStringLiteral(" = True");
        if (blnMove)
            for (const char* other : {"XavRGA", "XavRGB", "XavRGC"})
                if (column != QLatin1String(other)) set += QStringLiteral(", ") + QLatin1String(other) + QStringLiteral(" = False");
        for (std::int32_t id : ids) {
            const QString key = QString::number(id);
            jet::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral("SELECT XavRGLSID FROM ") + table + QStringLiteral(" WHERE XavRGLSID = ") + key, jet::dbOpenSnapshot);
            const bool present = !rs->EOF_();
            rs->Close();
            if (present)
                db->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set + QStringLiteral(" WHERE XavRGLSID = ") + key,
                            jet::dbFailOnError);
            else
                db->Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (XavRGLSID, ") + column
                                + QStringLiteral(") VALUES (") + key + QStringLiteral(", True)"),
                            jet::dbFailOnError);
        }
    } catch (const vb::Error& e) {
        forms::MsgBox(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description()
                      + QStringLiteral(") in procedure Xav_rptGrpAdd of Module Xav_Functions"));
    }
}

void Xav_rptGrpClear(const QString& strGroup, jet::DatabasePtr db)
{
    db = GroupDatabase(db);
    const QString column = GroupColumn(strGroup);
    if (column.isEmpty()) return;
    db->Execute(QStringLiteral("UPDATE [") + ReportGroupTable() + QStringLiteral("] SET ") + column + QStringLiteral(" = False"),
                jet::dbFailOnError);
}

void Xav_rptGrpCount(jet::DatabasePtr db)
{
    Declarations& g = *xavora::g;
    bool made = false;
    db = GroupDatabase(db, &made);
    std::int16_t* counts[] = {&g.g_iAnisInGroupA, &g.g_iAnisInGroupB, &g.g_iAnisInGroupC};
    const char* columns[] = {"XavRGA", "XavRGB", "XavRGC"};
    for (int i = 0; i < 3; ++i) {
        if (made) {
            *counts[i] = 0;
            continue;
        }
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS XavRGCount FROM [") + ReportGroupTable()
                                                     + QStringLiteral("] WHERE ") + QLatin1String(columns[i]) + QStringLiteral(" = True"),
                                                 jet::dbOpenSnapshot);
        *counts[i] = static_cast<std::int16_t>(vb::CLng(rs->Fields(QStringLiteral("XavRGCount")).Value()));
        rs->Close();
    }
}

} // namespace Xav_Functions
