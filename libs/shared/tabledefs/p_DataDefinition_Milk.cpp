// Customer-database versions, Johne's disease results and imported milk recordings.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// ZDBVProg, ZDBVVerNo and ZDBVMode are required and refuse zero-length text, so their empty
// default cannot fill them, and ZDBVDate has no default. An insert must therefore give these four;
// the counter and ZDBVNAID may be left out.
const TableSpec kUlvorDBVersions{"UlvorDBVersions", {
    Counter("ZDBVID", false, "0"),
    {"ZDBVNAID", Long, 0, false, false, "0"},
    {"ZDBVProg", Text, 6, true, false, EmptyText},
    {"ZDBVVerNo", Text, 10, true, false, EmptyText},
    {"ZDBVDate", DateTime, 0, true, false, nullptr},
    {"ZDBVMode", Text, 1, true, false, EmptyText},
}, {
    {"PrimaryKey", {"ZDBVID"}, Primary | Unique | Required},
}};

// Shared by both JohnesAn layouts, so a change here reaches both. It must stay above them, because
// objects in one source file are initialised in order of definition. JALSID and JADate are not
// unique: several results may share either.
const std::vector<IndexSpec> kJohnesIndexes{
    {"PrimaryKey", {"JAID"}, Primary | Unique | Required},
    {"JALSID", {"JALSID"}},
    {"JADate", {"JADate"}},
};

// Each field but the counter is required and has a usable default, so an insert naming just JALSID
// 5 succeeds and stores 1 January 1961 and zeros instead of Nulls.
const TableSpec kJohnesAn{"JohnesAn", {
    Counter("JAID", true, nullptr),
    {"JALSID", Long, 0, true, false, "0"},
    {"JADate", DateTime, 0, true, false, "#1/1/1961#"},
    {"JAValue", Single, 0, true, false, "0"},
    {"JAResult", Integer, 0, true, false, "0"},
    {"JAThresholdP", Single, 0, true, false, "0"},
}, kJohnesIndexes};

// Results without a herd behind them carry a line number, third.
const TableSpec kJohnesAnLineNo{"JohnesAn", {
    Counter("JAID", true, nullptr),
    {"JALSID", Long, 0, true, false, "0"},
    {"JALineNo", Text, 6, true, true, EmptyText},
    {"JADate", DateTime, 0, true, false, "#1/1/1961#"},
    {"JAValue", Single, 0, true, false, "0"},
    {"JAResult", Integer, 0, true, false, "0"},
    {"JAThresholdP", Single, 0, true, false, "0"},
}, kJohnesIndexes};

// The primary index is named XMAID and, like the other two, not required.
const TableSpec kXMilkAn{"XMilkAn", {
    Counter("XMAID", true, nullptr),
    {"XMALSID", Long, 0, true, false, "0"},
    {"XMADate", DateTime, 0, true, false, "#01/01/1961#"},
    {"XMAQty1", Single, 0, true, false, "0"},
    {"XMAQty2", Single, 0, true, false, "0"},
    {"XMAQty3", Single, 0, true, false, "0"},
    {"XMAFat", Single, 0, true, false, "0"},
    {"XMAProtein", Single, 0, true, false, "0"},
    {"XMACellCount", Single, 0, true, false, "0"},
    {"XMASampleID", Text, 10, true, true, EmptyText},
    {"XMATBC", Text, 5, true, true, EmptyText},
    {"XMALActose", Single, 0, true, false, "0"},
    {"XMALineNo", Text, 6, true, true, EmptyText},
    {"XMAErrorCode", Text, 1, true, true, EmptyText},
    {"XMAJAPlateID", Long, 0, false, false, "0"},
    {"XMAJAPlateLoc", Text, 3, true, true, EmptyText},
    {"XMAMatchClass", Integer, 0, true, false, "0"},
}, {
    {"XMAID", {"XMAID"}, Primary | Unique},
    {"XMALineNo", {"XMALineNo"}},
    {"XMALSID", {"XMALSID"}},
}};

} // namespace

// Points at constants that live as long as the program, so callers must not delete them.
// kJohnesAnLineNo stays out because it bears the same name as kJohnesAn, and a lookup by name can
// give just one layout.
std::vector<const TableSpec*> MilkTables() { return {&kUlvorDBVersions, &kJohnesAn, &kXMilkAn}; }

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_UlvorDBVersions(jet::Database& db) { ApplyTable(db, kUlvorDBVersions); }

// Both layouts create a table called JohnesAn, so a data set holds one or the other. True picks
// the seven-field layout with JALineNo, false the six-field one.
void p_DataDefinition::Create_TblDef_JohnesAn(jet::Database& db, bool bOZRINoneHerd)
{
    ApplyTable(db, bOZRINoneHerd ? kJohnesAnLineNo : kJohnesAn);
}

vb::Variant p_DataDefinition::Create_TblDef_XMilkAn(jet::Database& db)
{
    ApplyTable(db, kXMilkAn);
    // The Variant is Empty and carries no result; a failure reaches the caller as an exception
    // from ApplyTable.
    return vb::Variant();
}
