// Online submissions to the tax office, payroll employment details and VAT returns.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// The three Text fields are required but accept their empty default, so a new row holds empty text
// in them, not Null. An insert of HCType and HCPayrollYear alone is therefore complete.
const TableSpec kHMRCComms{"HMRCComms", {
    Counter("HCID", true, nullptr),
    {"HCType", Integer, 0, true, false, "0"},
    {"HCPayrollYear", Integer, 0, true, false, "0"},
    {"HCStatus", Integer, 0, true, false, "0"},
    {"HCSubmittedDate", DateTime, 0, true, false, "#1/1/1961#"},
    {"HCCorrelationID", Text, 32, true, true, EmptyText},
    {"HCIRMarkOut", Text, 32, true, true, EmptyText},
    {"HCIRMarkConfirm", Text, 32, true, true, EmptyText},
}, {
    {"PrimaryKey", {"HCID"}, Primary | Unique | Required},
}};

// The text fields here have no default and are not required, so they stay Null when omitted and
// readers must expect that. PRTAHCID is optional as a field, yet its index is Required and refuses
// Null; the default 0 satisfies it when an insert leaves the field out. Neither that index nor
// PRTAPRTID is unique.
const TableSpec kPREmploymentsAddInfo{"PREmploymentsAddInfo", {
    Counter("PRTAID", true, nullptr),
    {"PRTAPRTID", Long, 0, true, false, "0"},
    {"PRTAType", Integer, 0, true, false, "0"},
    {"PRTAStatus", Integer, 0, true, false, "0"},
    {"PRTAHCID", Long, 0, false, false, "0"},
    {"PRTADecDate", DateTime, 0, true, false, "#1/1/1961#"},
    {"PRTADied", YesNo, 0, false, false, "False"},
    {"PRTAPEmpPAYERef", Text, 50, false, true, nullptr},
    {"PRTAPEmpLeave", DateTime, 0, false, false, "#1/1/1961#"},
    {"PRTAPEmpSLoans", YesNo, 0, false, false, "False"},
    {"PRTAPEmpTaxCode", Text, 50, false, true, nullptr},
    {"PRTAPEmpWeek1", YesNo, 0, false, false, "False"},
    {"PRTAPEmpWeekNo", Integer, 0, false, false, "0"},
    {"PRTAPEmpGross", Currency, 0, false, false, "0"},
    {"PRTAPEmpTax", Currency, 0, false, false, "0"},
    {"PRTAText", Text, 70, false, true, nullptr},
    {"PRTADec", Text, 1, false, true, nullptr},
}, {
    {"PRTAPRTID", {"PRTAPRTID"}, Required},
    {"PRTAHCID", {"PRTAHCID"}, Required},
    {"PrimaryKey", {"PRTAID"}, Primary | Unique | Required},
}};

// Amounts use Currency, a fixed-point type with four decimals, so sums do not pick up binary
// rounding errors. Each field but the counter has a default, so a row can be added first and its
// figures filled in later. VRClaimID and VRHCID have no index, and repeated values are accepted.
const TableSpec kVATReturns{"VATReturns", {
    Counter("VRID", true, nullptr),
    {"VRClaimID", Long, 0, true, false, "0"},
    {"VRPeriodDate", DateTime, 0, true, false, "#1/1/1961#"},
    {"VRStatus", Long, 0, true, false, "0"},
    {"VRHCID", Long, 0, true, false, "0"},
    {"VRVATOnSales", Currency, 0, true, false, "0"},
    {"VRVATOnECAcq", Currency, 0, true, false, "0"},
    {"VRVATOnPurchases", Currency, 0, true, false, "0"},
    {"VRNetSales", Currency, 0, true, false, "0"},
    {"VRNetPurchases", Currency, 0, true, false, "0"},
    {"VRNetECSupplies", Currency, 0, true, false, "0"},
    {"VRNetECAcq", Currency, 0, true, false, "0"},
    {"VRAASRqd", YesNo, 0, true, false, "False"},
    {"VRAASBalance", Currency, 0, true, false, "0"},
    {"VRAmendedValues", YesNo, 0, true, false, "False"},
}, {
    {"PrimaryKey", {"VRID"}, Primary | Unique | Required},
}};

} // namespace

// The constants are private to this file, so this function is how other files reach them.
std::vector<const TableSpec*> TaxTables() { return {&kHMRCComms, &kPREmploymentsAddInfo, &kVATReturns}; }

} // namespace xavdefs

using namespace xavdefs;

// No definition here refers to another table, so creating HMRCComms before the two tables that
// hold an HCID field is not required.
void p_DataDefinition::Create_TblDef_HMRCComms(jet::Database& db) { ApplyTable(db, kHMRCComms); }
void p_DataDefinition::Create_TblDef_PREmploymentsAddInfo(jet::Database& db) { ApplyTable(db, kPREmploymentsAddInfo); }
void p_DataDefinition::Create_TblDef_VATReturns(jet::Database& db) { ApplyTable(db, kVATReturns); }
