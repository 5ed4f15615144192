// Stock types, locations and groups, stock items, units of measure and usage.
#include "libs/shared/tabledefs/p_DataDefinition.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// No index: nothing keeps STType unique.
const TableSpec kStockTypes{"StockTypes", {
    {"STType", Text, 2, true, false, nullptr},
    {"STNoLocs", Integer, 0, true, false, "1"},
    {"STNAID", Long, 0, false, false, "0"},
    {"STAssetNom", Text, 4, false, false, nullptr},
    {"STTradNom", Text, 4, false, false, nullptr},
    {"STCC", Text, 4, false, false, nullptr},
    {"STUseType", Text, 10, false, false, nullptr},
    {"STStkFlag", Text, 1, false, false, "'N'"},
    {"STBNoFlag", Text, 1, false, false, "'N'"},
    {"STDFBreed", Text, 5, false, false, nullptr},
    {"STName", Text, 25, false, false, nullptr},
}, {}};

// A default is an expression, so a text default carries its own quotes: 'N' is the letter, while a
// bare N would be read as a name. SLGDFalt is the one field an insert may omit. Neither index is
// unique, so a pair of SLGType and SLGNo can occur twice.
const TableSpec kStockLocGroup{"StockLocGroup", {
    {"SLGType", Text, 2, true, false, nullptr},
    {"SLGNo", Integer, 0, true, false, nullptr},
    {"SLGDesc", Text, 25, true, false, nullptr},
    {"SLGNAID", Long, 0, true, false, nullptr},
    {"SLGDFalt", Text, 1, true, false, "'N'"},
}, {
    {"SLGNo", {"SLGNo"}},
    {"SLGType", {"SLGType"}},
}};

// DSIDNo alone is the primary key, so a number must be unique across the values of DSIDType. Its
// default is 0, which one row at most can take; later rows must bring their own number. DSUserRef
// is unique but not required, so a row may leave it Null.
const TableSpec kDeadstock{"Deadstock", {
    {"DSIDType", Text, 2, true, false, nullptr},
    {"DSIDNo", Long, 0, false, false, "0"},
    {"DSStkFlag", Text, 1, true, false, "'N'"},
    {"DSQtyFlag", Text, 1, true, false, "'N'"},
    {"DSUserRef", Integer, 0, false, false, nullptr},
    {"DSDesc", Text, 30, true, false, nullptr},
    {"DSGroup", Integer, 0, false, false, nullptr},
    {"DSFixed", Text, 1, true, false, "'N'"},
    {"DSLTypeUse", Text, 10, true, false, nullptr},
    {"DSUseUoM", Text, 50, false, false, nullptr},
    {"DSPurchUoM", Text, 50, false, false, nullptr},
    {"DSUoMConv", Single, 0, false, false, "0"},
    {"DSActionDays", Integer, 0, true, false, "1"},
    {"DSMilkQDays", Integer, 0, true, false, "0"},
    {"DSMeatQDays", Integer, 0, true, false, "0"},
    {"DSCost", Currency, 0, false, false, nullptr},
    {"DSUseQty", Single, 0, false, false, nullptr},
    {"DSYSDate", DateTime, 0, false, false, nullptr},
    {"DSYSStkQty", Single, 0, false, false, nullptr},
    {"DSYSStkValue", Currency, 0, false, false, nullptr},
    {"DSAddInfo1", Long, 0, false, false, nullptr},
    {"DSAddInfo2", Long, 0, false, false, nullptr},
    {"DSAddInfo3", Long, 0, false, false, nullptr},
}, {
    {"DSIDType", {"DSIDType"}},
    {"DSUserRef", {"DSUserRef"}, Unique},
    {"PrimaryKey", {"DSIDNo"}, Primary | Unique | Required},
}};

// Both fields may be Null and the index on Key is not unique, so the table itself does not stop
// two groups with the same Key.
const TableSpec kDeadStockGroups{"DeadStockGroups", {
    {"Key", Text, 1, false, false, nullptr},
    {"Description", Text, 20, false, false, nullptr},
}, {
    {"Key", {"Key"}},
}};

// One field, at ordinal position 2.
const TableSpec kUoM{"UoM", {
    {"UoM", Text, 10, true, false, nullptr, 2},
}, {
    {"PrimaryKey", {"UoM"}, Primary | Unique | Required},
    {"UoM", {"UoM"}, Unique},
}};

// No position 16: UseAssetNom follows UseCCNo at 17.
const TableSpec kUsage{"Usage", {
    {"UseDSIDType", Text, 2, false, false, nullptr},
    {"UseDSID", Long, 0, false, false, "0"},
    {"UseLSIDType", Text, 2, false, false, nullptr},
    {"UseLSID", Long, 0, false, false, "0"},
    {"UseType", Text, 1, true, false, nullptr},
    {"UseSubType", Text, 1, false, false, nullptr},
    {"UseDate", DateTime, 0, false, false, nullptr},
    {"UseAccDate", DateTime, 0, false, false, nullptr},
    {"UseQtyPerDay", Single, 0, false, false, "0"},
    {"UseDays", Integer, 0, false, false, "0"},
    {"UseDesc", Text, 30, false, false, nullptr},
    {"UseValue", Currency, 0, false, false, "0"},
    {"UseNAID", Long, 0, false, false, "0"},
    {"UseBatchNo", Text, 15, false, false, nullptr},
    {"UseCCNo", Text, 4, false, false, nullptr, 15},
    {"UseAssetNom", Text, 4, false, false, nullptr, 17},
    {"UseTradNom", Text, 4, false, false, nullptr, 18},
    {"UseNegAsset", Text, 14, false, false, nullptr, 19},
    {"UseNegTrad", Text, 4, false, false, nullptr, 20},
    {"UseNegCC", Text, 4, false, false, nullptr, 21},
}, {
    {"CostCode", {"UseCCNo"}},
    {"UseSubType", {"UseSubType"}},
    {"UseType", {"UseType"}},
}};

} // namespace

std::vector<const TableSpec*> StockTables()
{
    // The pointers refer to constants of this file that last for the whole run. A definition
    // missing from this list can still be created by its member below, but is not offered for
    // lookup.
    return {&kStockTypes, &kStockLocGroup, &kDeadstock, &kDeadStockGroups, &kUoM, &kUsage};
}

} // namespace xavdefs

using namespace xavdefs;

// Like its neighbours, it passes one fixed definition to ApplyTable and keeps no state. An
// existing table is not replaced: the call throws and the table stays as it was.
void p_DataDefinition::Create_TblDef_StockLocGroup(jet::Database& dbOut) { ApplyTable(dbOut, kStockLocGroup); }
void p_DataDefinition::Create_TblDef_StockTypes(jet::Database& dbOut) { ApplyTable(dbOut, kStockTypes); }
// UseType is the one required field, and it has no default, so an insert must give it. The first
// fourteen fields are numbered by their place, 1 to 14; from UseCCNo on, the position is written
// out.
void p_DataDefinition::Create_TblDef_Usage(jet::Database& dbOut) { ApplyTable(dbOut, kUsage); }
void p_DataDefinition::Create_TblDef_Deadstock(jet::Database& db) { ApplyTable(db, kDeadstock); }
void p_DataDefinition::Create_TblDef_DeadStockGroups(jet::Database& db) { ApplyTable(db, kDeadStockGroups); }
// The single field is both primary key and covered by a second unique index under its own name, so
// a unit can occur once.
void p_DataDefinition::Create_TblDef_UoM(jet::Database& db) { ApplyTable(db, kUoM); }

// Unit number and unit code; the rows fit the two-field layout (UoMNo, UoMCode)
// that the rest of the system reads units through.
QString p_DataDefinition::strUoM_Setup0p3p8() const
{
    // A code's place in this array is its unit number, so a new code belongs at the end. "@Empty"
    // and "@Empt" hold numbers 4 and 5; taking them out would move Kgs from 6 to 4 and shift the
    // units after it.
    static const char* const codes[] = {"Hctr", "Acre", "Straws", "@Empty", "@Empt", "Kgs", "Mls", "Litres",
                                        "Tubes", "Bags", "Tons", "Fl.Ozs", "Pints", "Quarts", "Gallon"};
    QString s;
    int n = 0;
    // Here n counts the rows already written.
    for (const char* c : codes) {
        // At n = 0 no separator is written, so bars stand between rows and none at either end. A
        // trailing bar would give an empty extra row when the text is split.
        if (n) s += QLatin1Char('|');
        // The increment comes before the number is written, so the first row is 1,'Hctr' and the
        // last 15,'Gallon'. The code is quoted because the rows are used as SQL value lists.
        s += QString::number(++n) + QLatin1Char(',') + ulvshared::SqlQuote(QString::fromLatin1(c));
    }
    return s;
}
