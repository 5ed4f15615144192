// Codes, standard descriptions, group titles and the early diary table.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

const TableSpec kTypes{"Types", {
    {"Code", Text, 2, true, false, nullptr},
    {"Description", Text, 15, true, false, nullptr},
}, {
    {"Code", {"Code"}, Unique},
    {"Description", {"Description"}, Unique},
    {"PrimaryKey", {"Code"}, Primary | Unique | Required},
}};

const TableSpec kDescription{"Description", {
    {"DesID", Long, 0, false, false, "0"},
    {"DesSeq", Text, 1, true, false, nullptr},
    {"DesUse", Text, 1, false, false, nullptr},
    {"DesDesc", Text, 200, false, false, nullptr},
}, {
    {"DesID", {"DesID"}},
    {"DesUse", {"DesUse"}},
    {"PrimaryKey", {"DesID"}, Primary | Unique | Required},
}};

const TableSpec kGroupTitles{"GroupTitles", {
    {"ID", Text, 3, true, false, nullptr},
    {"Description", Text, 25, true, false, nullptr},
}, {
    {"Item", {"ID"}, Unique},
    {"PrimaryKey", {"ID"}, Primary | Unique | Required},
}};

const TableSpec kSchedule{"Schedule", {
    {"SchDate", DateTime, 0, true, false, nullptr},
    {"SchType", Text, 1, true, false, nullptr},
    {"SchDesc", Text, 100, true, false, nullptr},
    {"SchPriority", Text, 1, true, false, "3"},
    {"SchDone", Text, 1, true, false, "'N'"},
    {"SchSys", Text, 1, true, false, "'N'"},
    {"SchSysType", Text, 3, false, true, nullptr},
}, {
    {"Date", {"SchDate"}},
    {"SchType", {"SchType"}},
}};

} // namespace

std::vector<const TableSpec*> CodeTables() { return {&kTypes, &kDescription, &kGroupTitles, &kSchedule}; }

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_Types(jet::Database& db) { ApplyTable(db, kTypes); }
void p_DataDefinition::Create_TblDef_Description(jet::Database& db) { ApplyTable(db, kDescription); }
void p_DataDefinition::Create_TblDef_GroupTitles(jet::Database& db) { ApplyTable(db, kGroupTitles); }
void p_DataDefinition::Create_TblDef_Schedule(jet::Database& db) { ApplyTable(db, kSchedule); }
