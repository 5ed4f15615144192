// Invoice lines, nominal accounts and totals, payments, report headings,
// profit-and-loss groups, VAT codes and cost centres.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// A nullptr default means none, and as no ordinal is given the fields take their positions from
// the list order. InvID is required and has no default, so an insert must supply it. InvDesc is
// the only text here that accepts empty text; the others have to hold Null or at least one
// character.
const TableSpec kInvoice{"Invoice", {
    {"InvID", Long, 0, true, false, nullptr},
    {"InvNAID", Long, 0, false, false, "0"},
    {"InvDate", DateTime, 0, false, false, nullptr},
    {"InvRef", Text, 10, false, false, nullptr},
    {"InvNom", Text, 4, false, false, nullptr},
    {"InvCC", Text, 4, false, false, nullptr},
    {"InvType", Text, 1, false, false, nullptr},
    {"InvDesc", Text, 30, false, true, nullptr},
    {"InvNet", Currency, 0, false, false, nullptr},
    {"InvVAT", Currency, 0, false, false, nullptr},
    {"InvVATRate", Text, 2, false, false, nullptr},
    {"InvStkID", Long, 0, false, false, nullptr},
    {"InvLoc", Text, 1, false, false, nullptr},
    {"InvBatchNo", Text, 15, false, false, nullptr},
    {"InvOFDate", DateTime, 0, false, false, nullptr},
    {"InvDuzDate", DateTime, 0, false, false, nullptr},
    {"InvVatClaim", Integer, 0, false, false, "0"},
    {"InvQty", Single, 0, false, false, nullptr},
    {"InvDueDate", DateTime, 0, false, false, nullptr},
    {"InvPaidInd", Text, 1, false, false, nullptr},
    {"InvSorDestID", Long, 0, false, false, nullptr},
}, {
    {"CustomerSupplier", {"InvNAID"}},
    {"InvDate", {"InvDate"}},
    {"InvoiceRef", {"InvRef"}},
    {"PrimaryKey", {"InvID"}, Primary | Unique | Required},
}};

const TableSpec kNominalCodes{"NominalCodes", {
    {"NomType", Text, 1, false, false, nullptr},
    {"NomSeq", Text, 1, false, false, nullptr},
    {"NomNo", Integer, 0, true, false, "0"},
    {"NomPLGroup", Integer, 0, true, false, "0"},
    {"NomStkType", Text, 2, false, false, nullptr},
    {"NomDesc", Text, 30, true, false, nullptr},
    {"NomDFDescNO", Long, 0, false, false, "0"},
    {"NomDFVAT", Text, 2, false, false, nullptr},
    {"NomDFCostC", Text, 4, false, false, nullptr},
    {"NomScaleVAT", Text, 1, true, false, "'N'"},
    {"NomTaxRef", Single, 0, false, false, "0"},
    {"NomNAID", Long, 0, false, false, nullptr},
}, {
    {"Account Code", {"NomNo"}},
    {"NomType", {"NomType"}},
}};

// Without an index, nothing in the table prevents two total rows for one account.
const TableSpec kNomTotals{"NomTotals", {
    {"NomTotNom", Text, 4, false, false, nullptr},
    {"NomTotCYVal", Currency, 0, false, false, "0"},
    {"NomTotLYVal", Currency, 0, false, false, "0"},
}, {}};

// PayRef and PayNom are required, have no default and refuse empty text, so every payment needs a
// reference and an account of at least one character.
const TableSpec kPayments{"Payments", {
    {"PayInvID", Long, 0, true, false, "0"},
    {"PayNom", Text, 4, true, false, nullptr},
    {"PayDate", DateTime, 0, true, false, nullptr},
    {"PayAmnt", Currency, 0, true, false, "0"},
    {"PayRef", Text, 10, true, false, nullptr},
    {"PayBRec", Integer, 0, true, false, "0"},
}, {
    {"PayDate", {"PayDate"}},
    {"PayInvId", {"PayInvID"}},
    {"PayNom", {"PayNom"}},
}};

const TableSpec kPLBSRptHeadings{"PLBSRptHeadings", {
    {"RHNo", Integer, 0, true, false, "0"},
    {"RHRptType", Text, 1, true, false, "'P'"},
    {"RHDesc", Text, 25, false, false, nullptr},
    {"RHSeq", Text, 1, true, false, "1"},
    {"RHType", Text, 1, false, false, nullptr},
    {"RHPrint", Text, 1, true, false, nullptr},
}, {
    {"PrimaryKey", {"RHNo"}, Primary | Unique | Required},
    {"RHNo", {"RHNo"}, Unique},
    {"RHType", {"RHRptType"}},
}};

// The three text fields are required, have no default and refuse empty text, so a row has to name
// them all. PLRptHeadNo falls back to 1 when left out.
const TableSpec kPLGroups{"PLGroups", {
    {"PLGroupNo", Integer, 0, true, false, "0"},
    {"PLDesc", Text, 30, true, false, nullptr},
    {"PLNomTypes", Text, 3, true, false, nullptr},
    {"PLSeq", Text, 1, true, false, nullptr},
    {"PLRptHeadNo", Integer, 0, true, false, "1"},
}, {
    {"PLGroupNo", {"PLGroupNo"}, Unique},
    {"PrimaryKey", {"PLGroupNo"}, Primary | Unique | Required},
}};

// VatIncFlag holds one character, 'Y' by default, where the 0.3.2 layout has a yes/no field;
// queries must compare it with text.
const TableSpec kVatCodes{"VatCodes", {
    {"VatCode", Text, 2, true, false, nullptr},
    {"VatPerCent", Single, 0, true, false, "0"},
    {"VatDesc", Text, 20, false, true, nullptr},
    {"VatIncFlag", Text, 1, true, false, "'Y'"},
}, {
    {"Code", {"VatCode"}, Unique},
    {"PrimaryKey", {"VatCode"}, Primary | Unique | Required},
}};

// CCNo defaults to 0 here and to 21 in the 0.3.2 layout. It is unique in both, so the default can
// serve one row at most.
const TableSpec kCostCentre{"CostCentre", {
    {"CCNo", Integer, 0, true, false, "0"},
    {"CCDesc", Text, 30, true, false, nullptr},
    {"CCType", Text, 1, true, false, nullptr},
}, {
    {"CCNo", {"CCNo"}, Unique},
    {"PrimaryKey", {"CCNo"}, Primary | Unique | Required},
}};

} // namespace

// Hands out the addresses of the specs above, which live as long as the program. Being outside the
// unnamed namespace it can be called from other source files, while the specs themselves cannot be
// named there. A table added above must also be entered here, or callers that go by this list will
// not see it.
std::vector<const TableSpec*> AccountTables()
{
    return {&kInvoice, &kNominalCodes, &kNomTotals, &kPayments, &kPLBSRptHeadings, &kPLGroups, &kVatCodes, &kCostCentre};
}

} // namespace xavdefs

using namespace xavdefs;

// The using directive above lets these members, defined at global scope, reach ApplyTable and the
// specs inside xavdefs. They use no state of the object, so calls do not depend on one another and
// the order of creation is left to the caller.
void p_DataDefinition::Create_TblDef_Invoice(jet::Database& db) { ApplyTable(db, kInvoice); }
void p_DataDefinition::Create_TblDef_NominalCodes(jet::Database& db) { ApplyTable(db, kNominalCodes); }
void p_DataDefinition::Create_TblDef_NomTotals(jet::Database& db) { ApplyTable(db, kNomTotals); }
void p_DataDefinition::Create_TblDef_Payments(jet::Database& db) { ApplyTable(db, kPayments); }
void p_DataDefinition::Create_TblDef_PLBSRptHeadings(jet::Database& db) { ApplyTable(db, kPLBSRptHeadings); }
void p_DataDefinition::Create_TblDef_PLGroups(jet::Database& db) { ApplyTable(db, kPLGroups); }
void p_DataDefinition::Create_TblDef_VatCodes(jet::Database& db) { ApplyTable(db, kVatCodes); }
void p_DataDefinition::Create_TblDef_CostCentre(jet::Database& db) { ApplyTable(db, kCostCentre); }
