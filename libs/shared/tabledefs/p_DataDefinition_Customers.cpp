// The name-and-address table and the data set's control record.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

const TableSpec kCustomers{"Customers", {
    {"NAID", Long, 0, true, false, nullptr},
    {"NAUserRef", Integer, 0, false, false, nullptr},
    {"NARecType", Text, 4, false, true, nullptr},
    {"NASeq", Text, 3, true, false, nullptr},
    {"NAName", Text, 35, false, true, nullptr},
    {"NABusName", Text, 35, true, false, nullptr},
    {"NAAdd1", Text, 30, false, true, nullptr},
    {"NAAdd2", Text, 30, false, true, nullptr},
    {"NAVillage", Text, 30, false, true, nullptr},
    {"NATown", Text, 30, false, true, nullptr},
    {"NACounty", Text, 20, false, true, nullptr},
    {"NAPostCode", Text, 10, false, true, nullptr},
    {"NAWorkTel", Text, 15, false, true, nullptr},
    {"NAHomeTel", Text, 15, false, true, nullptr},
    {"NAMobileTel", Text, 15, false, true, nullptr},
    {"NAFaxTel", Text, 15, false, true, nullptr},
    {"NAEMailAdd", Text, 35, false, true, nullptr},
    {"NABankName", Text, 20, false, true, nullptr},
    {"NASortCode", Text, 8, false, true, nullptr},
    {"NAAccNo", Text, 12, false, true, nullptr},
    {"NAAutoRef", Text, 10, false, true, nullptr},
    {"NAAccName", Text, 35, false, true, nullptr},
    {"NABeneRef", Text, 30, false, true, nullptr},
    {"NADebitCard", Text, 30, false, true, nullptr},
    {"NAVATNo", Text, 12, false, true, nullptr},
    {"NAMAFFHold", Text, 15, false, true, nullptr},
    {"NACountryCode", Text, 1, false, true, nullptr},
    {"NAFABBL", Text, 25, false, true, nullptr},
    {"NAACCS", Text, 25, false, true, nullptr},
    {"NAOrganic", Text, 25, false, true, nullptr},
    {"NAOtherRef", Text, 25, false, true, nullptr},
    {"NAComment", Text, 50, false, true, nullptr},
}, {
    {"Code", {"NAUserRef"}, Unique},
    {"NABusName", {"NABusName"}, Unique},
    {"PrimaryKey", {"NAID"}, Primary | Unique | Required},
    {"RecType", {"NARecType"}},
    {"SeqCode", {"NASeq"}},
}};

// No key and no index: the one row is read as the first row of the table.
const TableSpec kControl{"Control", {
    {"CFNextInv", Long, 0, true, false, "1"},
    {"CFNextNA", Long, 0, true, false, "1"},
    {"CFNextDes", Long, 0, true, false, "1"},
    {"CFLastVATUD", Integer, 0, true, false, "1"},
    {"CFLastBR", Integer, 0, true, false, "1"},
    {"CFNextStockID", Long, 0, true, false, "0"},
    {"CFLSNextAI1", Long, 0, true, false, "0"},
    {"CFLSNextAI2", Long, 0, true, false, "0"},
    {"CFLSNextAI3", Long, 0, true, false, "0"},
    {"CFDSNextAI1", Long, 0, true, false, "0"},
    {"CFDSNextAI2", Long, 0, true, false, "0"},
    {"CFDSNextAI3", Long, 0, true, false, "0"},
    {"CFVerNo", Text, 14, true, false, nullptr},
    {"CFVatBasis", Text, 1, true, false, "'I'"},
    {"CFVatSplit", Text, 1, true, false, "'N'"},
    {"CFDefPay", Text, 2, true, false, nullptr},
    {"CFDefPayPeriod", Integer, 0, true, false, "0"},
    {"CFNextOrderNo", Long, 0, true, false, "1"},
    {"CFNextSalesNo", Long, 0, true, false, "1"},
    {"CFCreditPrefix", Text, 2, false, true, nullptr},
    {"CFNextCreditNo", Long, 0, true, false, "1"},
    {"CFB1NextChqNo", Long, 0, true, false, "1"},
    {"CFB1NextPayRef", Long, 0, true, false, "1"},
    {"CFB2NextChqNo", Long, 0, true, false, "1"},
    {"CFB2NextPayRef", Long, 0, true, false, "1"},
    {"CFFullName", Text, 35, false, false, nullptr},
    {"CFBusinessName", Text, 35, false, false, nullptr},
    {"CFBSPSYearStartDate", DateTime, 0, true, false, "#1/1/2000#"},
    {"CFVATQuarterlyYN", Text, 1, true, false, "'N'"},
    {"CFClockChq", Text, 1, true, false, "'Y'"},
    {"CFClockInv", Text, 1, true, false, "'Y'"},
    {"CFLastYE", DateTime, 0, true, false, nullptr},
    {"CFThisYE", DateTime, 0, true, false, nullptr},
    {"CFUserLock", Text, 20, false, true, nullptr},
    {"CFProcessLock", Text, 30, false, true, nullptr},
    {"CFNextSLGNo", Integer, 0, true, false, "101"},
}, {}};

} // namespace

std::vector<const TableSpec*> CustomerTables() { return {&kCustomers, &kControl}; }

} // namespace xavdefs

using namespace xavdefs;

void p_DataDefinition::Create_TblDef_Customers(jet::Database& db) { ApplyTable(db, kCustomers); }
void p_DataDefinition::Create_TblDef_Control(jet::Database& db) { ApplyTable(db, kControl); }
