// Soil classes, crop groups, crops and crop details; the animal colour seed rows.
#include "libs/shared/tabledefs/p_DataDefinition.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// None of these tables has an index or a key.
const TableSpec kGroundTypes{"GroundTypes", {
    Counter("GTID", true, "0"),
    {"GTDesc", Text, 30, true, false, nullptr},
    {"GTRBGTID", Long, 0, true, false, "0"},
}, {}};

const TableSpec kRB209GroundTypes{"RB209GroundTypes", {
    {"RBGTID", Long, 0, true, false, "0"},
    {"RBGTDesc", Text, 30, true, false, nullptr},
}, {}};

const TableSpec kRB209CropGroup{"RB209CropGroup", {
    {"RBCGID", Long, 0, true, false, "0"},
    {"RBCGDesc", Text, 30, true, false, nullptr},
}, {}};

const TableSpec kRB209Crop{"RB209Crop", {
    {"RBCID", Long, 0, true, false, "0"},
    {"RBCRBCGID", Long, 0, true, false, "0"},
    {"RBCRBCI1Grp", Long, 0, true, false, "0"},
    {"RBCRBCI2Grp", Long, 0, true, false, "0"},
    {"RBCDesc", Text, 30, true, false, nullptr},
}, {}};

const TableSpec kRBCropInfo1{"RBCropInfo1", {
    {"RBCI1ID", Long, 0, true, false, "0"},
    {"RBCI1Grp", Long, 0, true, false, "0"},
    {"RBCI1Desc", Text, 40, true, false, nullptr},
}, {}};

const TableSpec kRBCropInfo2{"RBCropInfo2", {
    {"RBCI2ID", Long, 0, true, false, "0"},
    {"RBCI2Grp", Long, 0, true, false, "0"},
    {"RBCI2Desc", Text, 40, true, false, nullptr},
}, {}};

// Crops by runs of keys: group, detail-1 group, detail-2 group, descriptions in key order.
struct CropRun {
    int group, info1, info2;
    std::vector<const char*> descs;
};
const CropRun kCropRuns[] = {
    {1, 1, 1, {"Barley, Spring", "Barley, Winter"}},
    {1, 0, 1, {"Oats, Spring", "Oats, Winter", "Rye, Spring", "Rye, Winter", "Triticale, Spring", "Triticale, Winter"}},
    {1, 2, 1, {"Wheat, Spring", "Wheat, Winter"}},
    {2, 0, 0, {"Beet, fodder", "Kale", "Maize, forage", "Mangels", "Rape, forage", "Rye, forage", "Swedes, forage",
               "Triticale, forage", "Turnips, forage", "Turnips, stubble"}},
    {3, 0, 0, {"Beans, Spring", "Beans, Winter", "Linseed", "Oilseed Rape, Spring", "Oilseed Rape, Winter"}},
    {3, 3, 0, {"Peas"}},
    {3, 0, 0, {"Rye Grass for Seed", "Set-aside", "Sugar Beet"}},
    {4, 4, 0, {"Potato, Variety Group 1", "Potato, Variety Group 2", "Potato, Variety Group 3", "Potato, Variety Group 4"}},
    {5, 5, 0, {"Apples, Cider", "Apples, Culinary", "Apples, Dessert", "Cherries", "Pears", "Plums"}},
    {5, 6, 0, {"Blackberries", "Blackcurrant", "Gooseberries", "Hops", "Loganberries", "Raspberries", "Redcurrants"}},
    {5, 7, 0, {"Strawberries"}},
    {5, 6, 0, {"Tayberries", "Vines"}},
    {6, 0, 0, {"Asparagus", "Beans, broad", "Beans, dwarf", "Beans, runner", "Brussel Sprouts", "Bulbs and Bulb Flowers",
               "Cabbage", "Calabrese", "Cauliflower", "Celery", "Courgettes", "Leeks", "Lettuce", "Onions, Bulb",
               "Onions, Salad", "Radish", "Sweet Corn"}},
    {7, 0, 0, {"Beetroot", "Carrots", "Parsnips", "Swedes", "Turnips"}},
    {8, 8, 2, {"Grass Only", "Grass/Clover", "Red Clover", "Lucerne"}},
};

struct KeyedRow {
    int id, group;
    const char* desc;
};
const KeyedRow kCropInfo1[] = {
    {1, 1, "Feed"}, {2, 1, "Malting <1.6%N"}, {3, 1, "Malting >1.6%N"}, {4, 2, "Feed"}, {5, 2, "Milling"},
    {6, 3, "Dried"}, {7, 3, "Vining"}, {8, 3, "Market Pick"}, {9, 4, "<60 Days"}, {10, 4, "60-90 Days"},
    {11, 4, "90-120 Days"}, {12, 4, ">120 Days"}, {13, 5, "Before Planting"}, {14, 5, "Cultivated or Overall Herbicide"},
    {15, 5, "Grass Herbicide Strip"}, {16, 5, "Overall Grass"}, {17, 6, "Before Planting"}, {18, 6, "Established"},
    {21, 7, "Before Planting"}, {22, 7, "Main Season"}, {23, 7, "Long Season"}, {24, 8, "Cut"},
    {25, 8, "Establishment"}, {26, 8, "Grazing"},
};
const KeyedRow kCropInfo2[] = {
    {1, 1, "Straw to be Baled"}, {2, 1, "Straw to be Incorporated"}, {3, 2, "Hay"}, {4, 2, "Sialge 64-67D"},
    {5, 2, "Silage 68-70D"}, {6, 2, "Autumn Sown"}, {7, 2, "Spring Sown"}, {8, 2, "Beef/Sheep"}, {9, 2, "Dairy"},
};

QString quoted(const char* s) { return ulvshared::SqlQuote(QString::fromLatin1(s)); }

template <size_t N>
QString keyedRows(const KeyedRow (&rows)[N])
{
    QStringList out;
    for (const KeyedRow& r : rows) out << QStringLiteral("%1,%2,%3").arg(r.id).arg(r.group).arg(quoted(r.desc));
    return out.join(QLatin1Char('|'));
}

QString numberedRows(std::initializer_list<const char*> descs)
{
    QStringList out;
    int id = 0;
    for (const char* d : descs) out << QStringLiteral("%1,%2").arg(++id).arg(quoted(d));
    return out.join(QLatin1Char('|'));
}

} // namespace

std::vector<const TableSpec*> CropTables()
{
    return {&kGroundTypes, &kRB209GroundTypes, &kRB209CropGroup, &kRB209Crop, &kRBCropInfo1, &kRBCropInfo2};
}

} // namespace xavdefs

using namespace xavdefs;

QString p_DataDefinition::strColour_Setup() const
{
    static const char* const rows[][2] = {
        {"B", "Black"}, {"BL", "Blue"}, {"BR", "Brindle"}, {"D", "Dun"}, {"R", "Red"}, {"RN", "Roan"},
        {"W", "White"}, {"BW", "Black and White"}, {"BLW", "Blue and White"}, {"DW", "Dun and White"},
        {"RW", "Red and White"},
    };
    QStringList out;
    for (const auto& r : rows) out << QStringLiteral("%1,%2,'B'").arg(quoted(r[0]), quoted(r[1]));
    return out.join(QLatin1Char('|'));
}

void p_DataDefinition::Create_TblDef_GroundTypes(jet::Database& db) { ApplyTable(db, kGroundTypes); }
void p_DataDefinition::Create_TblDef_RB209GroundTypes(jet::Database& db) { ApplyTable(db, kRB209GroundTypes); }
void p_DataDefinition::Create_TblDef_RB209CropGroup(jet::Database& db) { ApplyTable(db, kRB209CropGroup); }
void p_DataDefinition::Create_TblDef_RB209Crop(jet::Database& db) { ApplyTable(db, kRB209Crop); }
void p_DataDefinition::Create_TblDef_RBCropInfo1(jet::Database& db) { ApplyTable(db, kRBCropInfo1); }
void p_DataDefinition::Create_TblDef_RBCropInfo2(jet::Database& db) { ApplyTable(db, kRBCropInfo2); }

QString p_DataDefinition::strRB209GroundTypes_Setup() const
{
    return numberedRows({"Light Sand", "Shallow", "Medium", "Deep Clay", "Deep Fertile Silty", "Organic", "Peaty"});
}

QString p_DataDefinition::strRB209CropGroup_Setup() const
{
    return numberedRows({"Arable, Cereals", "Arable, Forage Crops", "Arable, Other", "Arable, Potatoes",
                         "Fruit, vines and hops", "Vegetables, Leafy Veg", "Vegetables, Root Crop", "Grassland"});
}

QString p_DataDefinition::strRB209Crop_Setup() const
{
    QStringList out;
    int id = 0;
    for (const CropRun& run : kCropRuns)
        for (const char* d : run.descs)
            out << QStringLiteral("%1,%2,%3,%4,%5").arg(++id).arg(run.group).arg(run.info1).arg(run.info2).arg(quoted(d));
    return out.join(QLatin1Char('|'));
}

QString p_DataDefinition::strRBCropInfo1_Setup() const { return keyedRows(kCropInfo1); }
QString p_DataDefinition::strRBCropInfo2_Setup() const { return keyedRows(kCropInfo2); }
