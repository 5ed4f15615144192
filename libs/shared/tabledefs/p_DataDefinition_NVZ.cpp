// Nitrate-vulnerable-zone records: years, livestock, standard values, manure moves.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// NVZDComment is required, accepts empty text and has no default, so an insert has to write it:
// naming just NVZDYear fails, while giving NVZDComment as '' succeeds. The two YesNo fields start
// as True. NVZDYear has no index, so nothing here stops two rows with the same year.
const TableSpec kNVZData{"NVZData", {
    Counter("NVZDID", true, nullptr),
    {"NVZDYear", Long, 0, true, false, "0"},
    {"NVZDNVZHa", Single, 0, true, false, "0"},
    {"NVZDOtherHa", Single, 0, true, false, "0"},
    {"NVZDSlurryCapacity", Single, 0, true, false, "0"},
    {"NVZDPoultryCapacity", Single, 0, true, false, "0"},
    {"NVZDAniTypes", Text, 10, true, true, EmptyText},
    {"NVZDDairyRain", Single, 0, true, false, "0"},
    {"NVZDPigRain", Single, 0, true, false, "0"},
    {"NVZDCowWash", Single, 0, true, false, "0"},
    {"NVZDPigWash", Single, 0, true, false, "0"},
    {"NVZDBMMechSepPC", Single, 0, true, false, "0"},
    {"NVZDPMMechSepPC", Single, 0, true, false, "0"},
    {"NVZDComment", Memo, 0, true, true, nullptr},
    {"NVZDPigByOcc", YesNo, 0, true, false, "True"},
    {"NVZDPoultryByOcc", YesNo, 0, true, false, "True"},
}, {
    {"PrimaryKey", {"NVZDID"}, Primary | Unique | Required},
}};

// NVZANVZDID and NVZANVZSVID have the Long type of the counters NVZDID and NVZSVID, but no index
// covers them and they fall back to 0 when left out. NVZAComment has no default and must be
// written, if just as ''.
const TableSpec kNVZAnimals{"NVZAnimals", {
    Counter("NVZAID", true, nullptr),
    {"NVZANVZDID", Long, 0, true, false, "0"},
    {"NVZARecType", Text, 1, true, true, EmptyText},
    {"NVZANVZSVID", Long, 0, true, false, "0"},
    {"NVZAQty", Single, 0, true, false, "0"},
    {"NVZADoF", Long, 0, true, false, "0"},
    {"NVZAOccupancy", Single, 0, true, false, "0"},
    {"NVZAQtyS", Single, 0, true, false, "0"},
    {"NVZADoCS", Long, 0, true, false, "0"},
    {"NVZAOccupancyS", Single, 0, true, false, "0"},
    {"NVZASlurryPC", Single, 0, true, false, "0"},
    {"NVZASolidPC", Single, 0, true, false, "0"},
    {"NVZAComment", Memo, 0, true, true, nullptr},
}, {
    {"PrimaryKey", {"NVZAID"}, Primary | Unique | Required},
}};

// NVZSVSolidConvFactor starts at 1, which leaves a product unchanged, while the other numeric
// fields start at 0. NVZSVValidFrom and NVZSVValidTo are Long numbers, not dates, and a row that
// omits them holds 0 in both. With no field lacking a default, an insert of NVZSVType alone is
// accepted.
const TableSpec kNVZStandardValues{"NVZStandardValues", {
    Counter("NVZSVID", true, nullptr),
    {"NVZSVType", Text, 1, true, true, EmptyText},
    {"NVZSVFixed", YesNo, 0, true, false, "False"},
    {"NVZSVValidFrom", Long, 0, true, false, "0"},
    {"NVZSVValidTo", Long, 0, true, false, "0"},
    {"NVZSVDesc", Text, 125, true, true, EmptyText},
    {"NVZSVOrder", Long, 0, true, false, "0"},
    {"NVZSVNitrogen", Single, 0, true, false, "0"},
    {"NVZSVVolume", Single, 0, true, false, "0"},
    {"NVZSVOccupancy", Single, 0, true, false, "0"},
    {"NVZSVSolidConvFactor", Double, 0, true, false, "1"},
    {"NVZSVDFDoF", Long, 0, true, false, "0"},
    {"NVZSVDoFMax", Long, 0, true, false, "0"},
    {"NVZSVDFDoC", Long, 0, true, false, "0"},
    {"NVZSVHdRatioForStorage", Double, 0, true, false, "0"},
}, {
    {"PrimaryKey", {"NVZSVID"}, Primary | Unique | Required},
}};

// NVZMMMonth is a plain number with no range check here, and 0 when omitted. As with the other
// required memos, NVZMMComment must appear in each insert.
const TableSpec kNVZMMoves{"NVZMMoves", {
    Counter("NVZMMID", true, nullptr),
    {"NVZMMMonth", Long, 0, true, false, "0"},
    {"NVZMMDir", Text, 1, true, true, EmptyText},
    {"NVZMMNAID", Long, 0, true, false, "0"},
    {"NVZMMDSID", Long, 0, true, false, "0"},
    {"NVZMMQty", Single, 0, true, false, "0"},
    {"NVZMMComment", Memo, 0, true, true, nullptr},
}, {
    {"PrimaryKey", {"NVZMMID"}, Primary | Unique | Required},
}};

} // namespace

// This list serves lookup by name, whereas the Create members below use the constants directly; a
// new table needs both an entry here and a member.
std::vector<const TableSpec*> NVZTables() { return {&kNVZData, &kNVZAnimals, &kNVZStandardValues, &kNVZMMoves}; }

} // namespace xavdefs

using namespace xavdefs;

// These four members are independent: no definition refers to another table, so they may be called
// in any order. A second call on the same data set throws, because the table is already there.
void p_DataDefinition::Create_TblDef_NVZData(jet::Database& db) { ApplyTable(db, kNVZData); }
void p_DataDefinition::Create_TblDef_NVZAnimals(jet::Database& db) { ApplyTable(db, kNVZAnimals); }
void p_DataDefinition::Create_TblDef_NVZStandardValues(jet::Database& db) { ApplyTable(db, kNVZStandardValues); }
void p_DataDefinition::Create_TblDef_NVZMMoves(jet::Database& db) { ApplyTable(db, kNVZMMoves); }
