#pragma once
// The table definitions of a data set: each Create_TblDef_ member builds one
// table (fields, defaults, flags, indexes) and appends it to a database; each
// str..._Setup member hands back the seed rows of a reference table as one
// text, rows joined by "|", each row a VALUES list in column order.
//
// Every member takes the database to work on; conversion passes the open
// data set's database.  Nothing is caught: an engine error (above all a table
// that already exists) goes to the caller, and because the table is appended
// only at the end a failure leaves the database as it was.
#include "platform/jet/Database.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace xavdefs {

// One field row of a table: type by the engine's names, default as stored
// (nullptr: none; EmptyText: two double quotes), ordinal 0: next position.
struct FieldSpec {
    const char* name;
    jet::JetType type;
    int size;              // Text length; 0 for other types
    bool required;
    bool zeroLength;       // Text and Memo only
    const char* defaultValue;
    int ordinal = 0;
    bool autoIncrement = false;
};

enum IndexFlag : unsigned { Primary = 1, Unique = 2, Required = 4, IgnoreNulls = 8 };

struct IndexSpec {
    const char* name;
    std::vector<const char*> fields;
    unsigned flags = 0;
};

struct TableSpec {
    const char* name;
    std::vector<FieldSpec> fields;
    std::vector<IndexSpec> indexes;
};

inline constexpr const char* EmptyText = "\"\"";

// Builds the table through the data-access objects and appends it to db.
void ApplyTable(jet::Database& db, const TableSpec& layout);
// Inserts seed rows ("row|row|...") into a table, one INSERT per row, failing on error.
void InsertSeedRows(jet::Database& db, const QString& table, const QString& seedText);

} // namespace xavdefs

class p_DataDefinition : public vb::Object {
public:
    // Core tables: livestock, breed, sex and type kinds.
    void Create_TblDef_LDTypes(jet::Database& dbOut);
    void Create_TblDef_Livestock(jet::Database& dbOut);
    void Create_TblDef_Breed(jet::Database& db);
    void Create_TblDef_Sex(jet::Database& db);
    QString strBreed_Setup() const;
    // Stock types, locations, stock items, units and usage.
    void Create_TblDef_StockLocGroup(jet::Database& dbOut);
    void Create_TblDef_StockTypes(jet::Database& dbOut);
    void Create_TblDef_Usage(jet::Database& dbOut);
    void Create_TblDef_Deadstock(jet::Database& db);
    void Create_TblDef_DeadStockGroups(jet::Database& db);
    void Create_TblDef_UoM(jet::Database& db);
    QString strUoM_Setup0p3p8() const;
    // Customers and the control record.
    void Create_TblDef_Customers(jet::Database& db);
    void Create_TblDef_Control(jet::Database& db);
    // Accounts.
    void Create_TblDef_Invoice(jet::Database& db);
    void Create_TblDef_NominalCodes(jet::Database& db);
    void Create_TblDef_NomTotals(jet::Database& db);
    void Create_TblDef_Payments(jet::Database& db);
    void Create_TblDef_PLBSRptHeadings(jet::Database& db);
    void Create_TblDef_PLGroups(jet::Database& db);
    void Create_TblDef_VatCodes(jet::Database& db);
    void Create_TblDef_CostCentre(jet::Database& db);
    // Codes, descriptions, group titles and the old diary.
    void Create_TblDef_Types(jet::Database& db);
    void Create_TblDef_Description(jet::Database& db);
    void Create_TblDef_GroupTitles(jet::Database& db);
    void Create_TblDef_Schedule(jet::Database& db);
    // Named parameters of the data set.
    void Create_TblDef_Parameters(jet::Database& db);
    // Soil, crop and colour reference tables.
    QString strColour_Setup() const;
    void Create_TblDef_GroundTypes(jet::Database& db);
    void Create_TblDef_RB209GroundTypes(jet::Database& db);
    QString strRB209GroundTypes_Setup() const;
    void Create_TblDef_RB209CropGroup(jet::Database& db);
    QString strRB209CropGroup_Setup() const;
    void Create_TblDef_RB209Crop(jet::Database& db);
    QString strRB209Crop_Setup() const;
    void Create_TblDef_RBCropInfo1(jet::Database& db);
    QString strRBCropInfo1_Setup() const;
    void Create_TblDef_RBCropInfo2(jet::Database& db);
    QString strRBCropInfo2_Setup() const;
    // Milk quota: QMControl, QMEnterprise and Quota, each appended before the next is built.
    void Create_TblDef_Quota(jet::Database& db);
    // Laboratory services and couriers.
    void Create_TblDef_OZR_LabServices(jet::Database& db);
    void Create_TblDef_OZR_LabServicePrices(jet::Database& db);
    void Create_TblDef_OZR_LabServiceDiscount(jet::Database& db);
    void Create_TblDef_OZR_CourierServices(jet::Database& db);
    void Create_TblDef_OZR_LabJobs(jet::Database& db);
    // Tax-office submissions, payroll and VAT returns.
    void Create_TblDef_HMRCComms(jet::Database& db);
    void Create_TblDef_PREmploymentsAddInfo(jet::Database& db);
    void Create_TblDef_VATReturns(jet::Database& db);
    // Nitrate-vulnerable-zone records.
    void Create_TblDef_NVZData(jet::Database& db);
    void Create_TblDef_NVZAnimals(jet::Database& db);
    void Create_TblDef_NVZStandardValues(jet::Database& db);
    void Create_TblDef_NVZMMoves(jet::Database& db);
    // Customer-database versions, Johne's results, imported milk recordings.
    void Create_TblDef_UlvorDBVersions(jet::Database& db);
    void Create_TblDef_JohnesAn(jet::Database& db, bool bOZRINoneHerd = false);
    vb::Variant Create_TblDef_XMilkAn(jet::Database& db);   // always the empty variant

    // The definition a member builds, by table name (nullptr when unknown);
    // JohnesAn is the form without the line number.
    static const xavdefs::TableSpec* Definition(const QString& table);
    static std::vector<const xavdefs::TableSpec*> AllDefinitions();
};
