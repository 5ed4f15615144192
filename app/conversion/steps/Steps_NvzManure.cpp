// Step 6.8.66: the manure-planning tables of nitrate-vulnerable zones made
// afresh, the standard values of livestock manure from 2009 and the
// by-occupancy switches of the yearly NVZ data.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"

using namespace Update_DataSet::schema;
using jet::JetType;

namespace Update_DataSet {

namespace {

// Step 6.8.66 clears the manure marks of FertAn, drops and recreates three manure tables, fills
// one of them from a fixed list and gives NVZData two switches. ConvertTo6p8p66 works in that
// order: the table makers are called through member pointers, then each StandardValue becomes one
// INSERT into the newly made NVZStandardValues. The numbers are held as text that goes into the
// SQL unchanged, so the list and the statement's columns must stay in step. Because the tables are
// dropped first, repeating the step does not double the standard rows.
struct StandardValue {
    // Put between plain quotes in the INSERT without escaping, so it must not contain an
    // apostrophe. The list uses B, P, A, S and Z.
    const char* type;
    // Restarts at 1 for each type, so a row is told apart by type and order together, for example
    // B 1 and P 1.
    int order;
    const char* desc;
    // This and the text fields below are written into the SQL without quotes, so each must be a
    // plain number with a decimal point. As text, 0.4166 reaches the statement with exactly these
    // digits.
    const char* nitrogen;
    const char* volume;
    const char* occupancy;
    const char* solidConvFactor;
    // In each row of the list this is no greater than doFMax: B 9 has 152 against 365, and B 1 has
    // 61 for both.
    const char* dfDoF;
    const char* doFMax;
    // Not bounded by the two values above: A 5 has 182 here against 168 in both of them.
    const char* dfDoC;
    const char* hdRatioForStorage;
};

// The initialisers are positional and nearly all text, so two swapped values would still compile
// and land in the wrong columns. The list has 43 rows, a number the test of this step also
// expects, so adding or removing a row means changing that test.
const StandardValue kStandardValues[] = {
    {"B", 1, "1 calf (all categories) up to 3 months", "8.4", "0.21", "100", "1.15", "61", "61", "61", "0.4166"},
    {"B", 2, "1 dairy cow from 3 months and less than 13 months", "34.8", "0.6", "100", "1.15", "304", "304", "151",
     "0.4166"},
    {"B", 3, "1 dairy cow from 13 months up to first calf", "61", "1.2", "100", "1.15", "365", "365", "151", "1"},
    {"B", 4, "1 dairy cow after first calf (over 9000 litres milk yield)", "115", "1.92", "100", "1.3", "365", "365",
     "151", "1"},
    {"B", 5, "1 dairy cow after first calf (6000 to 9000 litres milk yield)", "101", "1.59", "100", "1.3", "365", "365",
     "151", "1"},
    {"B", 6, "1 dairy cow after first calf (up to 6000 litres milk yield)", "77", "1.26", "100", "1.3", "365", "365",
     "151", "1"},
    {"B", 7, "1 beef cow or steer (castrated male) from 3 months and less than 13 months", "33.6", "0.6", "100", "1.15",
     "304", "304", "151", "0.4166"},
    {"B", 8, "1 beef cow or steer from 13 months and less than 25 months", "50", "0.78", "100", "1.15", "365", "365",
     "151", "1"},
    {"B", 9, "1 female or steer for slaughter 25 months and over", "50", "0.96", "100", "1.15", "152", "365", "151",
     "0.4166"},
    {"B", 10, "1 female for breeding 25 months and over weighing up to 500 kg", "61", "0.96", "100", "1.15", "152",
     "365", "151", "0.4166"},
    {"B", 11, "1 female for breeding 25 months and over weighing over 500 kg", "83", "1.35", "100", "1.15", "152",
     "365", "151", "0.4166"},
    {"B", 12, "1 non-breeding bull 3 months and over", "54", "0.78", "100", "1.15", "304", "365", "151", "0.4166"},
    {"B", 13, "1 bull for breeding from 3 to 25 months", "50", "0.78", "100", "1.15", "365", "365", "151", "1"},
    {"B", 14, "1 bull for breeding 25 months and over", "48", "0.78", "100", "1.15", "365", "365", "151", "1"},
    {"P", 1, "1 weaner place, 7 to 13 kg", "1", "0.03", "71", "1.15", "28", "365", "28", "0.5"},
    {"P", 2, "1 weaner place, 13 to 31 kg", "4.2", "0.05", "82", "1.15", "28", "365", "28", "0.5"},
    {"P", 3, "1 grower place, 31 to 66 kg (dry fed)", "7.7", "0.1", "88", "1.15", "35", "365", "35", "0.5"},
    {"P", 4, "1 grower place, 31 to 66 kg (liquid fed)", "7.7", "0.18", "88", "1.15", "35", "365", "35", "0.5"},
    {"P", 5, "1 finisher place, 66 kg and over (dry fed)", "10.6", "0.13", "86", "1.15", "35", "365", "35", "0.5"},
    {"P", 6, "1 finisher place, 66 kg and over (liquid fed)", "10.6", "0.26", "86", "1.15", "35", "365", "35", "0.5"},
    {"P", 7, "1 maiden gilt place, 66 kg and over", "11.1", "0.13", "80", "1.15", "365", "365", "182", "1"},
    {"P", 8,
     "1 sow place, 66 kg and over, with litter up to 7 kg, fed on a lower protein diet but supplemented with synthetic "
     "amino acids",
     "16", "0.33", "100", "1.15", "365", "365", "182", "1"},
    {"P", 9, "1 sow place, 66 kg and over, with litter up to 7 kg, fed on a diet without synthetic amino acids", "18",
     "0.33", "100", "1.15", "365", "365", "182", "1"},
    {"P", 10, "1 breeding boar place, from 66 kg to 150 kg", "12", "0.15", "100", "1.15", "365", "365", "182", "1"},
    {"P", 11, "1 breeding boar place, 150 kg and over", "17.5", "0.26", "100", "1.15", "365", "365", "182", "1"},
    {"A", 1, "1 replacement layer pullet place, up to 17 weeks", "0.21", "0.0011", "89", "0.5", "112", "112", "112",
     "0.5"},
    {"A", 2, "1 laying hen in cage, 17 weeks and over", "0.4", "0.0035", "97", "0.9", "365", "365", "182", "1"},
    {"A", 3, "1 laying hen place, free range, 17 weeks and over", "0.53", "0.0035", "97", "0.9", "365", "365", "182",
     "1"},
    {"A", 4, "1 broiler place", "0.33", "0.0015", "85", "0.5", "365", "365", "182", "1"},
    {"A", 5, "1 replacement broiler breeder pullet place, up to 25 weeks", "0.29", "0.0011", "92", "0.5", "168", "168",
     "182", "0.5"},
    {"A", 6, "1 broiler breeder place, 25 weeks and over", "0.7", "0.0034", "95", "0.5", "365", "365", "182", "0.5"},
    {"A", 7, "1 turkey place (male)", "1.23", "0.0043", "90", "0.5", "182", "365", "84", "1"},
    {"A", 8, "1 turkey place (female)", "0.91", "0.0032", "88", "0.5", "182", "365", "84", "1"},
    {"A", 9, "1 duck place", "0.75", "0.0025", "83", "0.5", "124", "365", "84", "1"},
    {"A", 10, "1 ostrich place", "1.4", "0.05", "100", "0.5", "365", "365", "182", "1"},
    {"S", 1, "1 lamb, 6 to 9 months", "2", "0.05", "100", "1.15", "91", "91", "91", "0.4166"},
    {"S", 2, "1 lamb, 9 months and over, to first lambing, first tupping or slaughter", "1.4", "0.05", "100", "1.15",
     "182", "365", "151", "0.5"},
    {"S", 3,
     "1 sheep, less than 60kg, after lambing or tupping. For ewes this includes one or more suckled lambs up to 6 "
     "months",
     "7.6", "0.1", "100", "1.15", "365", "365", "151", "1"},
    {"S", 4,
     "1 sheep, over 60kg, after lambing or tupping. For ewes this includes one or more suckled lambs up to 6 months",
     "11.9", "0.15", "100", "1.15", "365", "365", "151", "1"},
    {"Z", 1, "1 goat", "15", "0.11", "100", "1.15", "365", "365", "151", "1"},
    {"Z", 2, "1 deer for breeding", "15.2", "0.15", "100", "1.15", "365", "365", "151", "1"},
    {"Z", 3, "1 deer, other", "12", "0.11", "100", "1.15", "365", "365", "151", "1"},
    {"Z", 4, "1 horse", "21", "0.74", "100", "1.15", "365", "365", "151", "1"},
};

} // namespace

// 6.8.66: remakes the NVZ manure tables, adds the 2009 standard values and the by-occupancy switches
void ConvertTo6p8p66(jet::Database& db)
{
    // The table and field checks take a shared pointer, so the database must already be owned by
    // one when this step is called.
    jet::DatabasePtr dbp = db.shared_from_this();
    p_DataDefinition& defs = *xavora::g->c_DataDefinition;
    // There is no WHERE clause, so every FertAn row loses its earlier value: a row with 3 and 'X'
    // ends with 0 and an empty class.
    ExecFail(db, "UPDATE FertAn SET FAOrganicManure = 0, FAClass = ''");

    // Pairs each table name with the member function that creates it, so the check, the drop and
    // the creation below cannot get out of step with each other.
    const std::pair<const char*, void (p_DataDefinition::*)(jet::Database&)> tables[] = {
        {"NVZMMoves", &p_DataDefinition::Create_TblDef_NVZMMoves},
        {"NVZStandardValues", &p_DataDefinition::Create_TblDef_NVZStandardValues},
        {"NVZAnimals", &p_DataDefinition::Create_TblDef_NVZAnimals},
    };
    for (const auto& [name, create] : tables) {
        // A table of this name may exist with another layout, so it is dropped rather than
        // altered, and its rows go with it. A missing table must skip the DROP, which would
        // otherwise fail.
        if (xavora::DAO_ADO->DBTempTableExists(dbp, name)) {
            ExecFail(db, QString("DROP TABLE %1").arg(name));
            db.TableDefs().Refresh();
        }
        (defs.*create)(db);
        // The collection is read again after each creation so that it lists the new table before
        // the next name is handled and before the rows are inserted.
        db.TableDefs().Refresh();
    }

    for (const StandardValue& v : kStandardValues) {
        // The values stand in the order of the column list below: type, fixed, valid from, valid
        // to, description, order, then the numbers. Every row therefore gets True, 2009 and 0 in
        // its second to fourth columns.
        const QStringList values{"'" + QString::fromLatin1(v.type) + "'", "True", "2009", "0",
                                 SqlQuote(QString::fromLatin1(v.desc)), QString::number(v.order),
                                 v.nitrogen, v.volume, v.occupancy, v.solidConvFactor, v.dfDoF, v.doFMax, v.dfDoC,
                                 v.hdRatioForStorage};
        // The description goes through SqlQuote because it is free text with commas and brackets,
        // as in '1 deer, other'. The joined list must give one value for each of the 14 columns.
        ExecFail(db, "INSERT INTO NVZStandardValues (NVZSVType, NVZSVFixed, NVZSVValidFrom, NVZSVValidTo, NVZSVDesc, "
                  "NVZSVOrder, NVZSVNitrogen, NVZSVVolume, NVZSVOccupancy, NVZSVSolidConvFactor, NVZSVDFDoF, "
                  "NVZSVDoFMax, NVZSVDFDoC, NVZSVHdRatioForStorage) VALUES (" + values.join(", ") + ")");
    }

    // The pig field decides for both switches. When it is already there nothing is added and the
    // UPDATE is skipped, so a repeated run keeps whatever has since been chosen in NVZData.
    if (!xavora::DAO_ADO->DBFieldExists("NVZDPigByOcc", "NVZData", dbp)) {
        AddField(db, "NVZData", Field("NVZDPigByOcc", JetType::Boolean, 0, "True", kAfterCount));
        AddField(db, "NVZData", Field("NVZDPoultryByOcc", JetType::Boolean, 0, "True", kAfterCount));
        // A field default applies to rows inserted later, so the years already stored are switched
        // on here.
        ExecFail(db, "UPDATE NVZData SET NVZDPigByOcc = True, NVZDPoultryByOcc = True");
    }
}

} // namespace Update_DataSet

// Ties the version number to the conversion. The second argument of the callback is unnamed
// because this step does not depend on it.
XAV_CONVERSION_STEP("6.8.66", [](jet::Database& db, bool) { Update_DataSet::ConvertTo6p8p66(db); })
