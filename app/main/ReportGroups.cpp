// Report groups A, B and C in this computer's own table.
#include "app/main/ReportGroups.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <set>

namespace Xav_Functions {

namespace {

// The database to use, with the report-group table made when missing; sets
// blnMade when it had to be made.
jet::DatabasePtr GroupDatabase(jet::DatabasePtr db, bool* blnMade = nullptr)
{
    // A null database means the open data set. Having neither raises an error, which Xav_rptGrpAdd
    // shows in a box and Xav_rptGrpClear and Xav_rptGrpCount let through to their callers.
    if (!db) db = xavora::g_dbDataSet;
    if (!db) vb::Raise(91, QStringLiteral("Xav_Functions"), QStringLiteral("No data set is open"));
    const QString table = ReportGroupTable();
    const bool missing = !db->TableExists(table);
    // One row per animal with a flag for each group, so an animal can be in several groups at
    // once.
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
    // Spaces and case are ignored: " b" gives "XavRGB".
    const QString letter = strGroup.trimmed().toUpper();
    if (letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C"))
        return QStringLiteral("XavRG") + letter;
    return {};
}

} // namespace

// The computer's ID is part of the name, so computers sharing a data set keep separate groups: an
// ID of 7 gives "TEMP_XavRG_7".
QString ReportGroupTable() { return QStringLiteral("TEMP_XavRG_") + xavora::g->g_strPCID; }

// Puts animals into a group. The first source given wins: the dictionary's keys, then the array,
// then the recordset's strIDField column. blnReplace empties the group first; blnMove also takes
// the animals out of the other two groups.
void Xav_rptGrpAdd(const QString& strGroup, const QString& strIDField, bool blnMove, bool blnReplace,
                   const vb::Dictionary* dicAnimals, const std::vector<std::int32_t>* arrAnimals,
                   const jet::RecordsetPtr& rsAnimals, jet::DatabasePtr db)
{
    try {
        db = GroupDatabase(db);
        // A set, so an animal listed twice is written once. It is filled before anything is
        // cleared, so a source that depends on the group's flags is read with them intact.
        std::set<std::int32_t> ids;
        if (dicAnimals) {
            for (const vb::Variant& key : dicAnimals->Keys()) ids.insert(vb::CLng(key));
        } else if (arrAnimals) {
            ids.insert(arrAnimals->begin(), arrAnimals->end());
        } else if (rsAnimals) {
            if (strIDField.isEmpty())
                vb::Raise(900090, QStringLiteral(" not found in collection"), QStringLiteral(" not found in collection"));
            // Moving to the first row of an empty recordset would raise an error. Rows whose ID is
            // Null or Empty are passed over.
            if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) {
                for (rsAnimals->MoveFirst(); !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
                    const vb::Variant v = rsAnimals->Fields(strIDField).Value();
                    if (!v.IsNull() && !v.IsEmpty()) ids.insert(vb::CLng(v));
                }
                // The caller gets its recordset back on the first row rather than at the end.
                rsAnimals->MoveFirst();
            }
        }
        const QString column = GroupColumn(strGroup);
        // An unknown letter changes nothing, as no column name can be built from it.
        if (column.isEmpty()) return;
        // This clears the flags but keeps the rows, so animals that were in the group are found
        // again below and updated. With no source given, a replace just empties the group.
        if (blnReplace) Xav_rptGrpClear(strGroup, db);
        const QString table = QStringLiteral("[") + ReportGroupTable() + QStringLiteral("]");
        // For a move into B this becomes "XavRGB = True, XavRGA = False, XavRGC = False".
        QString set = column + QStringLiteral(" = True");
        if (blnMove)
            for (const char* other : {"XavRGA", "XavRGB", "XavRGC"})
                if (column != QLatin1String(other)) set += QStringLiteral(", ") + QLatin1String(other) + QStringLiteral(" = False");
        for (std::int32_t id : ids) {
            const QString key = QString::number(id);
            jet::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral("SELECT XavRGLSID FROM ") + table + QStringLiteral(" WHERE XavRGLSID = ") + key, jet::dbOpenSnapshot);
            // A known animal is updated and a new one inserted. The insert names only its own
            // group, because the other two flags default to False, which also suits a move.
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

// Takes every animal out of one group by resetting its flag; rows stay, since they may carry the
// flags of other groups. An unknown letter does nothing.
void Xav_rptGrpClear(const QString& strGroup, jet::DatabasePtr db)
{
    db = GroupDatabase(db);
    const QString column = GroupColumn(strGroup);
    if (column.isEmpty()) return;
    db->Execute(QStringLiteral("UPDATE [") + ReportGroupTable() + QStringLiteral("] SET ") + column + QStringLiteral(" = False"),
                jet::dbFailOnError);
}

// Refreshes the three global group counts that the menu captions are built from.
void Xav_rptGrpCount(jet::DatabasePtr db)
{
    Declarations& g = *xavora::g;
    bool made = false;
    db = GroupDatabase(db, &made);
    // Both arrays run in the order A, B, C and are read with the same index.
    std::int16_t* counts[] = {&g.g_iAnisInGroupA, &g.g_iAnisInGroupB, &g.g_iAnisInGroupC};
    const char* columns[] = {"XavRGA", "XavRGB", "XavRGC"};
    for (int i = 0; i < 3; ++i) {
        // A table made a moment ago has no rows, so the counts are zero without a query.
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

// Collects the animal IDs of grid rows, replacing what dicAnimals held. Mode "ALL" takes every row
// below the fixed ones and ignores intRow; "SD" and "SU" take the rows below or above intRow up to
// the next heading; another mode leaves the dictionary empty.
void Xav_rptGrpGetGridAnimals(const forms::FlexGridModel& grid, vb::Dictionary& dicAnimals, const vb::Dictionary* dicDef,
                              const QString& strMode, long intRow)
{
    dicAnimals.RemoveAll();
    // Column 0 is used when no column dictionary is given. If one is given, it must name "LSIDNo"
    // or "LSID", or nothing is collected.
    long col = 0;
    if (dicDef) {
        const vb::Variant* c = dicDef->Find(QStringLiteral("LSIDNo"));
        if (!c) c = dicDef->Find(QStringLiteral("LSID"));
        if (!c) return;
        col = vb::CLng(*c);
    }
    if (col < 0 || col >= grid.Cols()) return;
    // A heading row carries one of the mode words in the ID column, which ends a block in the "SD"
    // and "SU" walks.
    auto isHeading = [&](long row) {
        const QString t = grid.TextMatrix(row, col).trimmed().toUpper();
        return t == QLatin1String("ALL") || t == QLatin1String("SD") || t == QLatin1String("SU");
    };
    auto take = [&](long row) {
        bool ok = false;
        const double n = grid.TextMatrix(row, col).trimmed().toDouble(&ok);
        // Text that is not a number, such as a blank cell or a heading, is skipped; this lets the
        // "ALL" walk pass over headings.
        if (!ok) return;
        const vb::Variant key(static_cast<std::int32_t>(n));
        // Repeated animals are left out first, so each ID is added once.
        if (!dicAnimals.Exists(key)) dicAnimals.Add(key, key);
    };
    const QString mode = strMode.toUpper();
    if (mode == QLatin1String("ALL")) {
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) take(r);
    } else if (mode == QLatin1String("SD")) {
        // From row 4 with the next heading at row 9, this takes rows 5 to 8. The starting row
        // itself is not taken.
        for (long r = intRow + 1; r < grid.Rows() && !isHeading(r); ++r) take(r);
    } else if (mode == QLatin1String("SU")) {
        // The same walk upwards: from row 9 with a heading at row 4 it takes rows 8 down to 5, and
        // it never enters the fixed rows.
        for (long r = intRow - 1; r >= grid.FixedRows() && !isHeading(r); --r) take(r);
    }
}

// Sets the captions and states of the report group menus and returns the main one. lngCount picks
// the wording: 1 for "this animal", -1 for "these animals", any other value is printed as a
// number.
forms::Menu* Xav_rptGrpSetMenu(long lngCount, forms::Form* frm, const jet::RecordsetPtr& rsAnimals, jet::DatabasePtr db)
{
    // The counts are refreshed even when no form is given.
    Xav_rptGrpCount(db);
    if (!frm) return nullptr;
    const Declarations& g = *xavora::g;
    // The results are used without a test, so the form must have every menu named below.
    auto menu = [&](const QString& name) { return dynamic_cast<forms::Menu*>(frm->Controls().Item(name)); };
    const int counts[] = {g.g_iAnisInGroupA, g.g_iAnisInGroupB, g.g_iAnisInGroupC};
    // Group A's menus have no suffix, B's end in "1" and C's in "2": "MnuXavGpAdd",
    // "MnuXavGpAdd1", "MnuXavGpAdd2".
    const QString endings[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const bool anyInGroups = counts[0] + counts[1] + counts[2] > 0;
    const QString n = QString::number(lngCount);
    for (int i = 0; i < 3; ++i) {
        const QString group = QStringLiteral("Report Group '") + letters[i] + QStringLiteral("' (") + QString::number(counts[i])
                              + QStringLiteral(")");
        const QString groupName = QStringLiteral("Report Group '") + letters[i] + QStringLiteral("'");
        QString add, replace, move;
        if (lngCount == 1) {
            add = QStringLiteral("Add this animal to ") + group;
            replace = QStringLiteral("Replace ") + group + QStringLiteral(" with this animal");
            move = QStringLiteral("Move this animal into ") + group;
        } else if (lngCount == -1) {
            add = QStringLiteral("Add these animals to ") + group;
            replace = QStringLiteral("Replace ") + group + QStringLiteral(" with these animals");
            move = QStringLiteral("Move these animals into ") + group;
        } else {
            add = QStringLiteral("Add ") + n + QStringLiteral(" animals to ") + group;
            replace = QStringLiteral("Replace ") + group + QStringLiteral(" with ") + n + QStringLiteral(" animals");
            move = QStringLiteral("Move ") + n + QStringLiteral(" animals into ") + group;
        }
        menu(QStringLiteral("MnuXavGpAdd") + endings[i])->Caption(add);
        forms::Menu* rep = menu(QStringLiteral("MnuXavGpReplace") + endings[i]);
        rep->Caption(replace);
        rep->Enabled(counts[i] > 0);
        forms::Menu* mov = menu(QStringLiteral("MnuXavGpMove") + endings[i]);
        mov->Caption(move);
        // Move needs animals in some group, while Replace and Clear need them in this one. With 0,
        // 5 and 0 animals, Move is enabled for all three groups but Replace and Clear only for B.
        mov->Enabled(anyInGroups);
        forms::Menu* clr = menu(QStringLiteral("MnuXavGpClear") + endings[i]);
        clr->Caption(QStringLiteral("Clear ") + groupName);
        clr->Enabled(counts[i] > 0);
    }
    long records = 0;
    if (rsAnimals) {
        try {
            records = rsAnimals->RecordCount();
        } catch (const vb::Error&) {
            // A recordset that cannot give its count is treated as empty, which hides the
            // whole-selection entry.
            records = 0;
        }
    }
    // The whole selection is offered only while all three groups are empty; its separator is shown
    // and hidden with it.
    const bool offerAll = !anyInGroups && records > 0;
    forms::Menu* all = menu(QStringLiteral("MnuXavGpAddAll"));
    if (offerAll)
        all->Caption(QStringLiteral("Add ") + QString::number(records) + QStringLiteral(" animals (Whole Selection) to Report Group 'A' (")
                     + QString::number(counts[0]) + QStringLiteral(")"));
    all->Visible(offerAll);
    menu(QStringLiteral("MnuXavGpsp0"))->Visible(offerAll);
    return menu(QStringLiteral("MnuXavGpMain"));
}

// Builds a sorted in-memory list of event types from three sources. The filled column tells them
// apart: SLGNo for a group, DSFixed for a fixed item, DSIDType "ZM" for treatments. rsOut is set
// only at the end, so an error leaves the caller's list as it was.
void GetVetEventTypesRS(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strLSType)
{
    auto rs = VarSet::NewInMemoryList({{"FullDescription", jet::ado::adVarChar, 50},
                                       {"DSFixed", jet::ado::adVarChar, 1},
                                       {"SLGNo", jet::ado::adInteger, 0},
                                       {"DSIDType", jet::ado::adVarChar, 2},
                                       {"JType", jet::ado::adVarChar, 5}});
    jet::DatabasePtr db = xavora::g_dbDataSet;
    if (!db) vb::Raise(91, QStringLiteral("Xav_Functions.GetVetEventTypesRS"), QStringLiteral("No data set is open"));
    const auto text = [](const vb::Variant& v) { return vb::NzStr(v).trimmed(); };

    jet::RecordsetPtr groups = db->OpenRecordset(
        QStringLiteral("SELECT SLGNo, SLGDesc FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo IN (85, 86, 87)"),
        jet::dbOpenSnapshot);
    for (; !groups->EOF_(); groups->MoveNext())
        VarSet::AddListRow(*rs, {vb::Variant(text(groups->Fields(QStringLiteral("SLGDesc")).Value())), vb::Variant(QString()),
                                 vb::Variant(vb::CLng(groups->Fields(QStringLiteral("SLGNo")).Value())),
                                 vb::Variant(QString()), vb::Variant(QString())});
    groups->Close();

    QString items = QStringLiteral("SELECT DSDesc, DSFixed FROM Deadstock WHERE DSIDType = 'ZZ' "
                                   "AND DSFixed IN ('Q', 'L', '1', 'Z')");
    // Only the first letter of the type filters the items: "B1" looks for a B anywhere in
    // DSLTypeUse. An empty type applies no filter.
    const QString letter = strLSType.trimmed().left(1);
    if (!letter.isEmpty())
        items += QStringLiteral(" AND DSLTypeUse LIKE ") + ulvshared::SqlQuote(QStringLiteral("*") + letter + QStringLiteral("*"));
    jet::RecordsetPtr fixed = db->OpenRecordset(items, jet::dbOpenSnapshot);
    for (; !fixed->EOF_(); fixed->MoveNext())
        VarSet::AddListRow(*rs, {vb::Variant(text(fixed->Fields(QStringLiteral("DSDesc")).Value())),
                                 vb::Variant(text(fixed->Fields(QStringLiteral("DSFixed")).Value())), vb::Variant(0),
                                 vb::Variant(QString()), vb::Variant(QString())});
    fixed->Close();

    VarSet::AddListRow(*rs, {vb::Variant(QStringLiteral("Treatments")), vb::Variant(QString()), vb::Variant(0),
                             vb::Variant(QStringLiteral("ZM")), vb::Variant(QString())});
    // Sorting by description mixes the three sources into one alphabetical list, which is then
    // handed over on its first row.
    rs->setSort(QStringLiteral("FullDescription"));
    VarSet::ToFirstRow(*rs);
    rsOut = rs;
}

} // namespace Xav_Functions
