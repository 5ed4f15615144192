// Laboratory services, their prices and discounts, couriers and laboratory jobs.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

const TableSpec kLabServices{"LabServices", {
    Counter("LBSID", false, "0"),
    {"LBSActive", YesNo, 0, true, false, nullptr},
    {"LBSCode", Text, 15, true, false, EmptyText},
    {"LBSFixed", Text, 2, true, true, EmptyText},
    {"LBSDesc", Text, 50, true, true, EmptyText},
    {"LBSHasSample", YesNo, 0, true, false, "False"},
    {"LBSHasResult", YesNo, 0, true, false, "False"},
    {"LBSIntDiscApplies", YesNo, 0, true, false, "False"},
    {"LBSAllowAccountDisc", YesNo, 0, true, false, "False"},
    {"LBSDHFValue", Currency, 0, true, false, "0"},
    {"LBSDHFMax", Currency, 0, true, false, "0"},
}, {
    {"Code", {"LBSCode"}, Unique | Required},
    {"PrimaryKey", {"LBSID"}, Primary | Unique | Required},
}};

const TableSpec kLabServicePrices{"LabServicePrices", {
    Counter("LBSPID", false, "0"),
    {"LBSPLBSID", Long, 0, false, false, "0"},
    {"LBSPMin", Long, 0, false, false, "0"},
    {"LBSPUnitCost", Currency, 0, true, false, "0"},
}, {
    {"PrimaryKey", {"LBSPID"}, Primary | Unique | Required},
}};

const TableSpec kLabServiceDiscount{"LabServiceDiscount", {
    Counter("LBSDID", false, "0"),
    {"LBSDLBSID", Long, 0, false, false, "0"},
    {"LBSDInterval", Long, 0, false, false, "0"},
    {"LBSDDisc", Single, 0, true, false, "0"},
}, {
    {"PrimaryKey", {"LBSDID"}, Primary | Unique | Required},
}};

const TableSpec kCourierServices{"CourierServices", {
    Counter("CSID", false, "0"),
    {"CSDesc", Text, 50, true, true, EmptyText},
    {"CSWeightLimit", Single, 0, true, false, "0"},
    {"CSCost", Currency, 0, true, false, "0"},
    {"CSAddCostKG", Currency, 0, true, false, "0"},
    {"CSWholeKGCharging", YesNo, 0, true, false, "False"},
    {"CSFuelSurcharge", Single, 0, true, false, "0"},
}, {
    {"PrimaryKey", {"CSID"}, Primary | Unique | Required},
}};

const TableSpec kLabJobs{"LabJobs", {
    Counter("LJID", false, "0"),
    {"LJLBSID", Long, 0, false, false, "0"},
    {"LJDate", DateTime, 0, true, false, nullptr},
    {"LJRef", Text, 10, true, false, EmptyText},
    {"LJSubmitNAID", Long, 0, false, false, "0"},
    {"LJSubmitHDID", Long, 0, false, false, "0"},
    {"LJAccountNAID", Long, 0, false, false, "0"},
    {"LJAdHoc", YesNo, 0, true, false, "False"},
    {"LJResearch", YesNo, 0, true, false, "False"},
    {"LJWeight", Single, 0, false, false, "0"},
    {"LJUnitCount", Long, 0, false, false, "0"},
    {"LJUnitCost", Currency, 0, true, false, "0"},
    {"LJFixedPrice", Currency, 0, true, false, "0"},
    {"LJFPType", Integer, 0, false, false, "0"},
    {"LJIntDisc", Single, 0, false, false, "0"},
    {"LJAccountDisc", Single, 0, false, false, "0"},
    {"LJComment", Text, 200, true, true, EmptyText},
    {"LJInvoiced", YesNo, 0, true, false, "False"},
    {"LJInvoicedMonth", Long, 0, true, false, "0"},
    {"LJInvNet", Currency, 0, false, false, "0"},
}, {
    {"Code", {"LJRef"}, Required},
    {"PrimaryKey", {"LJID"}, Primary | Unique | Required},
}};

} // namespace

std::vector<const TableSpec*> LabTables()
{
    return {&kLabServices, &kLabServicePrices, &kLabServiceDiscount, &kCourierServices, &kLabJobs};
}

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_OZR_LabServices(jet::Database& db) { ApplyTable(db, kLabServices); }
void p_DataDefinition::Create_TblDef_OZR_LabServicePrices(jet::Database& db) { ApplyTable(db, kLabServicePrices); }
void p_DataDefinition::Create_TblDef_OZR_LabServiceDiscount(jet::Database& db) { ApplyTable(db, kLabServiceDiscount); }
void p_DataDefinition::Create_TblDef_OZR_CourierServices(jet::Database& db) { ApplyTable(db, kCourierServices); }
void p_DataDefinition::Create_TblDef_OZR_LabJobs(jet::Database& db) { ApplyTable(db, kLabJobs); }
