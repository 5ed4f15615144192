// Conversion steps of the payroll tables: their creation with the accounts,
// customer, stock-type and group rows the payroll module posts to, and the
// later reshaping of those tables.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/ui/LoginScreen.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <vector>

namespace Update_DataSet {

using namespace schema;

namespace {

// Returns only the number, as text and without the type letter, so callers put the letter in
// front. Called right after InsertNominal for the same type, it gives the nominal just added: if
// the highest L number was 17, the new row is 18 and the caller builds "L18".
QString HighestNom(jet::Database& db, const QString& type)
{
    return QString::number(
        LookupLong(db, QStringLiteral("SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = %1").arg(SqlQuote(type))));
}

// A new nominal numbered one above the highest of its type.
void InsertNominal(jet::Database& db, const QString& type, const QString& seq, const QString& desc,
                   const QString& plGroup = QStringLiteral("0"))
{
    // The next number comes from the maximum, not from the first gap, so a number freed below the
    // top is not used again. Numbers run separately for each NomType.
    const long next =
        LookupLong(db, QStringLiteral("SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = %1").arg(SqlQuote(type))) +
        1;
    // Type, sequence and description are passed through SqlQuote, but plGroup goes into the
    // statement as it stands and must therefore be a valid SQL number. Both calls in this file
    // leave it at "0".
    Exec(db, QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomPLGroup, NomStkType, NomDesc, NomDFDescNo, "
                        "NomDFVAT, NomDFCostC, NomScaleVAT, NomTaxRef, NomNAID) VALUES (%1, %2, %3, %4, '', %5, 0, 'VO', '', "
                        "False, 0, 0)")
             .arg(SqlQuote(type), SqlQuote(seq), QString::number(next), plGroup, SqlQuote(desc)));
}

// Builds the column list of PREmployeeDetails, which ConvertTo1p9p56 creates with PRENAID as its
// primary key, so there is one row for each NAID. The list is built in column order, with numbered
// groups expanded through AddRange, whose callback receives the column name and its number.
std::vector<FieldSpec> EmployeeDetailFields()
{
    std::vector<FieldSpec> f{LongField("PRENAID"),
                             LongField("PREPYEmployCount", "1"),
                             TextField("PRESex", 1, "\"M\""),
                             DateField("PREDoB"),
                             DateField("PREOriginallyJoined"),
                             TextField("PREMemo", 30),
                             LongField("PREGroup"),
                             TextField("PRENINo", 9),
                             YesNoField("PRETimesheet", false),
                             TextField("PREPaymentGroup", 1),
                             LongField("PREPayFrequency", "1"),
                             YesNoField("PREHourlyPaid", false),
                             YesNoField("PRERecordHours", true),
                             YesNoField("PREInputNetPay", false),
                             TextField("PRENITable", 1, "\"A\""),
                             TextField("PRETaxCode", 6),
                             YesNoField("PREWeek1", false),
                             LongField("PRECalculationRules", "1"),
                             YesNoField("PREDirector", false)};
    // The callback's number decides the default: days 1 to 5 start as qualifying, days 6 and 7 do
    // not. PRENormHours below splits the week at the same point, with 8 hours for days 1 to 5 and
    // 0 for the other two.
    AddRange(f, "PREQualSickDay", 1, 7, [](const QString& n, int i) { return YesNoField(n, i <= 5); });
    for (const char* n : {"PREAverageEarningsForSickPay"}) f.push_back(CurrencyField(n));
    f.push_back(YesNoField("PREStudentLoan", false));
    f.push_back(YesNoField("PRETaxCredit", false));
    f.push_back(DateField("PRETaxCreditFirstDay"));
    f.push_back(DateField("PRETaxCreditLastDay"));
    for (const char* n : {"PRETaxCreditDailyAmount", "PREStdPeriodRate", "PREStdHourlyRate", "PREOT1HourlyRate",
                          "PREOT2HourlyRate", "PREPensionDeductFlat"})
        f.push_back(CurrencyField(n));
    f.push_back(SingleField("PREPensionDeductPerC"));
    f.push_back(LongField("PREPensionProviderNAID"));
    AddRange(f, "PRENormHours", 1, 7, [](const QString& n, int i) { return SingleField(n, i <= 5 ? "8" : "0"); });
    AddRange(f, "PREMaxStdHours", 1, 7, [](const QString& n, int) { return SingleField(n, "8"); });
    AddRange(f, "PREMaxOT1Hours", 1, 7, [](const QString& n, int) { return SingleField(n, "8"); });
    // Pre-tax and after-tax items each have five slots, and a slot is spread over parallel columns
    // that share its number. Slot 3 before tax, for example, is PREStdPreTax3 with
    // PREStdPreTaxComment3, PREPreTaxNom3 and PREPreTaxCost3. A change in the number of slots has
    // to be made in all of these groups, and in the matching ones of PayFields.
    AddRange(f, "PREStdPreTax", 1, 5, [](const QString& n, int) { return CurrencyField(n); });
    AddRange(f, "PREStdAfterTax", 1, 5, [](const QString& n, int) { return CurrencyField(n); });
    AddRange(f, "PREStdPreTaxComment", 1, 5, [](const QString& n, int) { return TextField(n, 20); });
    AddRange(f, "PREStdAfterTaxComment", 1, 5, [](const QString& n, int) { return TextField(n, 20); });
    // Nominal and cost columns hold four characters: a type letter followed by a number of up to
    // three digits, in the form that ConvertTo1p9p56 builds for PRControl.
    f.push_back(TextField("PREGrossPayNom", 4));
    for (const char* stem : {"PREPreTaxNom", "PREAfterTaxNom", "PREPreTaxCost", "PREAfterTaxCost"})
        AddRange(f, stem, 1, 5, [](const QString& n, int) { return TextField(n, 4); });
    f.push_back(TextField("PREPaymentNom", 4));
    return f;
}

// Builds the column list of PREmployments. A row belongs to one NAID, employment count and payroll
// year, a combination the table's unique index enforces, so a second employment in the same year
// needs a different PRTPYEmployCount.
std::vector<FieldSpec> EmploymentFields()
{
    std::vector<FieldSpec> f{
        CounterField("PRTID"),       LongField("PRTNAID"),        LongField("PRTPYEmployCount", "1"),
        LongField("PRTPayrollYear"), LongField("PRTStartWeekNo"), DateField("PRTStartDate"),
        LongField("PRTEndDateLong")};
    // All of these are currency columns that differ only in name, so they are added in a loop. The
    // order of the names is the order of the columns in the table.
    for (const char* n : {"PRTPreviousGross", "PRTPreviousTax", "PRTThisAdjustGross", "PRTThisAdjustTax",
                          "PRTThisAdjustEENI", "PRTThisAdjustERNI", "PRTThisAdjustSSPPaid", "PRTThisAdjustPreTax",
                          "PRTThisAdjustAfterTax", "PRTThisAdjustPensionDeduct", "PRTThisAdjustNIPay1a",
                          "PRTThisAdjustNIPay1b", "PRTThisAdjustNIPay1c", "PRTThisAdjustNIPayTotalForYear",
                          "PRTThisAdjustNIRebate1f", "PRTThisAdjustNIRebate1g", "PRTThisAdjustStudentLoanRepaid",
                          "PRTThisAdjustTaxCreditsReceived"})
        f.push_back(CurrencyField(n));
    return f;
}

// Builds the column list of PRPay. Many columns repeat settings of PREmployeeDetails, such as tax
// code, NI table, hourly rates and pension deduction, so a pay row carries its own values beside
// those of the employee record.
std::vector<FieldSpec> PayFields()
{
    std::vector<FieldSpec> f{CounterField("PRPID"),
                             LongField("PRPNAID"),
                             LongField("PRPPYEmployCount", "1"),
                             LongField("PRPPayrollYear"),
                             DateField("PRPPayDate"),
                             LongField("PRPWeekNo", "1"),
                             LongField("PRPPaymentPeriod"),
                             YesNoField("PRPPeriodUpdated", false),
                             YesNoField("PRPNegativeRecord", false),
                             YesNoField("PRPHasBeenF6ed", false),
                             LongField("PRPSMthUpdated"),
                             TextField("PRPNITable", 1),
                             TextField("PRPTaxCode", 6),
                             YesNoField("PRPWeek1", false),
                             YesNoField("PRPDirector", false),
                             LongField("PRPCalculationUsed"),
                             YesNoField("PRPPeriodPaid", false),
                             YesNoField("PRPNetPaid", false),
                             LongField("PRPNoQualifyingDays"),
                             SingleField("PRPStdHours"),
                             SingleField("PRPOT1Hours"),
                             SingleField("PRPOT2Hours"),
                             CurrencyField("PRPStdHourlyRate"),
                             CurrencyField("PRPOT1HourlyRate"),
                             CurrencyField("PRPOT2HourlyRate"),
                             CurrencyField("PRPPeriodPay"),
                             YesNoField("PRPPensionAfterTax", false),
                             CurrencyField("PRPPensionDeductFlat"),
                             SingleField("PRPPensionDeductPerC")};
    // The same five numbered slots as in EmployeeDetailFields, here for a single pay row. Amounts,
    // comments, nominals and costs are again matched by number, and the text lengths agree with
    // the employee columns: 20 for a comment, 4 for a code.
    AddRange(f, "PRPPreTax", 1, 5, [](const QString& n, int) { return CurrencyField(n); });
    AddRange(f, "PRPAfterTax", 1, 5, [](const QString& n, int) { return CurrencyField(n); });
    f.push_back(CurrencyField("PRPAvPayForSickMaternity"));
    f.push_back(LongField("PRPNoSickDays"));
    f.push_back(LongField("PRPMaternityHighWeeks"));
    f.push_back(LongField("PRPMaternityLowWeeks"));
    f.push_back(CurrencyField("PRPProfitRelatedPay"));
    f.push_back(YesNoField("PRPStudentLoan", false));
    // Jet reads a date literal month first, so this is 2 January 1961 and not 1 February.
    f.push_back(DateField("PRPTaxCreditFirstDay", "#1/2/1961#"));
    f.push_back(DateField("PRPTaxCreditLastDay"));
    f.push_back(CurrencyField("PRPTaxCreditDailyAmount"));
    AddRange(f, "PRPPreTaxComment", 1, 5, [](const QString& n, int) { return TextField(n, 20); });
    AddRange(f, "PRPAfterTaxComment", 1, 5, [](const QString& n, int) { return TextField(n, 20); });
    for (const char* stem : {"PRPPreTaxNom", "PRPAfterTaxNom", "PRPPreTaxCost", "PRPAfterTaxCost"})
        AddRange(f, stem, 1, 5, [](const QString& n, int) { return TextField(n, 4); });
    return f;
}

} // namespace

// 1.9.56: creates PRControl, PREmployeeDetails, PREmployments, other tables; adds fields to Invoice, Payments
void ConvertTo1p9p56(jet::Database& db)
{
    // The tables come first, because the later part of this step fills PRControl with the
    // nominals, cost centre and customers that it creates in between. PRControl has no key or
    // index; it is given its contents by the single INSERT ... SELECT further down.
    CreateTable(db, Table("PRControl", {DateField("PRCFLastYE"),
                                        LongField("PRCFCurrentYear"),
                                        LongField("PRCFTaxOfficeNAID"),
                                        LongField("PRCFPAYECreditorNAID"),
                                        TextField("PRCFLiability", 4),
                                        TextField("PRCFExpense", 4),
                                        TextField("PRCFCost", 4),
                                        TextField("PRCFPayAcc", 4),
                                        YesNoField("PRCFMonthlyOnly", false),
                                        YesNoField("PRCFTimesheet", false),
                                        LongField("PRCFPayslipCopies", "1"),
                                        LongField("PRCFLastCMth"),
                                        LongField("PRCFHighestNote", "20"),
                                        YesNoField("PRCFPensionAfterTax", false),
                                        YesNoField("PRCFSmallEmployer", true),
                                        YesNoField("PRCFScottishVariableRate", false),
                                        MemoField("PRCFPreviousYearEnds"),
                                        TextField("PRCFUserLock", 20),
                                        TextField("PRCFProcessLock", 20),
                                        YesNoField("PRCFNoAccountsLink", false)}));
    CreateTable(db, Table("PREmployeeDetails", EmployeeDetailFields(), {PrimaryKey({"PRENAID"})}));
    // The counter PRTID gets a unique index of its own instead of a primary key. The three-column
    // index is the one that stops a duplicate employment for the same NAID, count and year.
    CreateTable(db, Table("PREmployments", EmploymentFields(),
                          {Index("PRTIndex", {"PRTNAID", "PRTPYEmployCount", "PRTPayrollYear"},
                                 xavdefs::Unique | xavdefs::Required),
                           Index("PRTID", {"PRTID"}, xavdefs::Unique | xavdefs::Required)}));
    // Only PRPID is unique here. PRPClustering covers year, NAID, employment count and week
    // without the Unique flag, so the table accepts more than one pay row for the same employment
    // and week.
    CreateTable(db, Table("PRPay", PayFields(), {PrimaryKey({"PRPID"}), Index("PRPNAID", {"PRPNAID"}, xavdefs::Required),
                 Index("PRPPayrollYear", {"PRPPayrollYear"}, xavdefs::Required),
                 Index("PRPPYEmployCount", {"PRPPYEmployCount"}, xavdefs::Required),
                 Index("PRPPayDate", {"PRPPayDate"}, xavdefs::Required), Index("PRPWeekNo", {"PRPWeekNo"}, xavdefs::Required),
                 Index("PRPClustering", {"PRPPayrollYear", "PRPNAID", "PRPPYEmployCount", "PRPWeekNo"}, xavdefs::Required)}));
    // The unique index allows one calendar row for each NAID and day, with the day held as a
    // number. A second entry for the same day has to change the existing row.
    CreateTable(db, Table("PRCalendar",
                          {LongField("PRCNAID"), LongField("PRCDateNumeric"), IntegerField("PRCQuarterHours"),
                           TextField("PRCType", 1)},
                          {Index("PRCIndex", {"PRCNAID", "PRCDateNumeric"}, xavdefs::Unique | xavdefs::Required)}));
    CreateTable(db,
                Table("PRUpdatedMonths",
                      {CounterField("PRMID"), LongField("PRMPayrollYear"), LongField("PRMSMth"), LongField("PRMWeekNo"),
                       DateField("PRMDate"), LongField("PRMMonthlyCalculationUsed"), CurrencyField("PRMTotalToPAYE")}));
    AddField(db, "Invoice", TextField("InvPRCreated", 1));
    AddField(db, "Payments", TextField("PayPRCreated", 1));
    // Jet does not fill an added column in rows that already exist, and a Null fails both = '' and
    // <> ''. Writing the empty string lets later tests such as InvPRCreated <> '' in
    // ConvertTo2p0p53 give a definite answer for old rows.
    Exec(db, "UPDATE Invoice SET InvPRCreated = ''");
    Exec(db, "UPDATE Payments SET PayPRCreated = ''");

    InsertNominal(db, "L", "W", "PAYE Pending");
    // Must follow the InsertNominal call directly above, since it picks up the new nominal by
    // asking for the highest L number. The code is stored in PRCFLiability, which has room for
    // four characters.
    const QString liability = "L" + HighestNom(db, "L");
    const long nextInv = LookupLong(db, "SELECT CFNextInv FROM Control");
    // Writes the opening balance of the new nominal as two rows of zero value. With CFNextInv at
    // 500, row 500 is the 'F' half on P0 and row 501 the 'T' half on the liability nominal; both
    // carry the same description.
    for (int half = 0; half < 2; ++half) {
        Exec(db, QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvNAID, InvDate, InvRef, InvCC, InvDesc, InvNet, "
                            "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvOFDate, InvDuzDate, InvVATClaim, InvQty, "
                            "InvDueDate, InvPaidInd, InvSorDestID, InvPRCreated) VALUES (%1, %2, %3, 0, #1/1/1961#, "
                            "'Profit', '', %4, 0, 0, 'VO', 0, 0, '', #1/1/1961#, #1/1/1961#, -2, 0, #1/1/1961#, 'F', 0, '')")
                 .arg(QString::number(nextInv + half), half ? "'T'" : "'F'", half ? SqlQuote(liability) : "'P0'",
                      SqlQuote(liability + " Opening Balance")));
    }
    // Moves the counter past the two ids used above. Without it the next invoice line would be
    // given an InvID that is already taken.
    Exec(db, "UPDATE Control SET CFNextInv = CFNextInv + 2 ");
    InsertNominal(db, "E", "E", "PAYE Adjust");
    const long ccNo = LookupLong(db, "SELECT MAX(CCNo) FROM CostCentre") + 1;
    Exec(db, QStringLiteral("INSERT INTO CostCentre (CCNo, CCDesc, CCType) VALUES (%1, 'PAYE Cost', 'M')").arg(ccNo));
    // The same pattern as for the invoice ids: read the counter, use the value and the one after
    // it, then advance the counter by two. The two customer rows must use exactly nextNa and
    // nextNa + 1 for the counter to stay right.
    const long nextNa = LookupLong(db, "SELECT CFNextNA FROM Control");
    Exec(db, QStringLiteral("INSERT INTO Customers (NAID, NARecType, NASeq, NAName, NABusName) VALUES (%1, 'T', 'PAY', "
                        "'Tax Office (PAYE)', 'Tax Office (PAYE)')").arg(nextNa));
    Exec(db, QStringLiteral("INSERT INTO Customers (NAID, NARecType, NASeq, NAName, NABusName) VALUES (%1, 'TB', 'PAY', "
                        "'Inland Revenue (PAYE)', 'Inland Revenue (PAYE)')").arg(nextNa + 1));
    Exec(db, "UPDATE Control SET CFNextNA = CFNextNA + 2 ");

    // Gives the cost centre inserted above, because that row was numbered one over the previous
    // maximum. The M in front matches its CCType, so a CCNo of 12 becomes "M12".
    const QString cost = "M" + QString::number(LookupLong(db, "SELECT MAX(CostCentre.CCNo) As Max FROM CostCentre"));
    // The two customers are found again by business name, ordered by NAID. The names here must
    // stay identical to those in the inserts above, or the lookups will not find the rows.
    const long taxOffice = LookupLong(db, "SELECT NAID FROM Customers WHERE NABusName = 'Tax Office (PAYE)' ORDER BY NAID");
    const long creditor = LookupLong(db, "SELECT NAID FROM Customers WHERE NABusName = 'Inland Revenue (PAYE)' ORDER BY NAID");
    // Selecting from Control lets CFDefPay be copied in the same statement, while the other values
    // are constants repeated for the row. One PRControl row results for each row of Control, so an
    // empty Control would leave PRControl empty. The date literal is month first: 31 March 2002.
    // The E nominal is read only now, after InsertNominal has added PAYE Adjust.
    Exec(db, QStringLiteral("INSERT INTO PRControl (PRCFLastYE, PRCFCurrentYear, PRCFLiability, PRCFExpense, PRCFCost, "
                            "PRCFPayAcc, PRCFTaxOfficeNAID, PRCFPAYECreditorNAID) SELECT #03/31/2002#, 3, %1, %2, %3, "
                            "CFDefPay, %4, %5 FROM Control")
                 .arg(SqlQuote(liability), SqlQuote("E" + HighestNom(db, "E")), SqlQuote(cost),
                      QString::number(taxOffice), QString::number(creditor)));

    // Reserves two SLGNo values through a recordset: the old value goes to the X1 group and the
    // next one to the NR group. Control must have a row, as the field is read without an EOF test.
    // Update has to come before Close, otherwise the new counter value is lost.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Control");
    const long slg = rs->Fields("CFNextSLGNo").Value().ToLong();
    rs->Edit();
    rs->Fields("CFNextSLGNo").SetValue(vb::Variant(static_cast<int>(slg + 2)));
    rs->Update();
    rs->Close();
    Exec(db, QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC) VALUES ('X1', %1, "
                        "'Default', 0, True, %2)").arg(QString::number(slg), SqlQuote(cost)));
    Exec(db, QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC) VALUES ('NR', %1, "
                        "'Payroll', 0, False, '')").arg(slg + 1));
    // This insert names no columns, so its eleven values depend on the number and order of the
    // columns in LDTypes at this point of the conversion. A step that runs earlier and adds a
    // column there would make it fail.
    Exec(db, "INSERT INTO LDTypes VALUES ('L', 'X', 'Payroll', False, 1, 9, False, '', '', '', '')");
    // The home NAID comes from the global state, not from the database, so xavora::g must be set
    // and g_lngHomeNAID loaded before this step runs.
    Exec(db, QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STNAID, STCC, STUseType, STStkFlag, STBNoFlag, "
                        "STDFBreed, STName) VALUES ('X1', 0, %1, %2, '', False, False, '', 'Payroll')")
             .arg(QString::number(xavora::g->g_lngHomeNAID), SqlQuote(cost)));
}

// 2.0.53: adds fields to PRControl, PREmployeeDetails; updates PRControl, PREmployeeDetails, Invoice
void ConvertTo2p0p53(jet::Database& db)
{
    AddField(db, "PRControl", TextField("PRCFPAYERef", 10));
    AddField(db, "PREmployeeDetails", CurrencyField("PREEmployerPensionDeductFlat"));
    AddField(db, "PREmployeeDetails", SingleField("PREEmployerPensionDeductPerC"));
    Exec(db, "UPDATE PRControl SET PRCFPAYERef = ''");
    Exec(db, "UPDATE PREmployeeDetails SET PREEmployerPensionDeductFlat = 0, PREEmployerPensionDeductPerC = 0");
    // Exchanges the two ids on payroll lines marked 'Y' that have a destination: InvNAID 0 with
    // InvSorDestID 42 becomes 42 and 0. This relies on both right-hand sides reading the values
    // from before the update. The mark changes to 'P' in the same statement, so a swapped row no
    // longer meets the condition; rows whose destination is 0 keep their 'Y'.
    Exec(db, "UPDATE Invoice SET InvPRCreated = 'P', InvNAID = InvSorDestID, InvSorDestID = InvNAID "
         "WHERE InvPRCreated = 'Y' AND InvSorDestID <> 0");
    // Every document with lines made by the payroll is settled again.
    struct Document { vb::Variant naid, date, ref; };
    // The keys are copied out and the recordset closed before the first RecheckDocument call, so
    // that no recheck runs while the list of documents is still being read from Invoice.
    std::vector<Document> documents;
    // Has to run after the exchange above, because InvNAID is part of the document key and the old
    // value would name the wrong party. The condition takes in both the 'P' rows and those left at
    // 'Y'. DISTINCT reduces the lines of a document to one entry, so each is rechecked once.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DISTINCT InvNAID, InvDate, InvRef FROM Invoice WHERE InvPRCreated <> ''",
                                            jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        documents.push_back({rs->Fields("InvNAID").Value(), rs->Fields("InvDate").Value(), rs->Fields("InvRef").Value()});
    rs->Close();
    for (const Document& d : documents) RecheckDocument(db, d.naid, d.date, d.ref, QStringLiteral("P"));
}

// 2.0.54: adds fields to PRPay; drops TEMP_PAYE_CALCULATED_AMOUNTS; updates PRPay
void ConvertTo2p0p54(jet::Database& db)
{
    AddField(db, "PRPay", CurrencyField("PRPEmployerPensionDeductFlat"));
    AddField(db, "PRPay", SingleField("PRPEmployerPensionDeductPerC"));
    AddField(db, "PRPay", YesNoField("PRPHasBeenVisited", false));
    // Existing pay rows are marked as visited, while the column is declared with False for rows
    // added later. The pension figures start at zero, so old rows hold no Null in calculations.
    Exec(db, "UPDATE PRPay SET PRPEmployerPensionDeductFlat = 0, PRPEmployerPensionDeductPerC = 0, PRPHasBeenVisited = True");
    DropTable(db, "TEMP_PAYE_CALCULATED_AMOUNTS");
}

// 2.0.57: adds fields to PRUpdatedMonths, PRControl; drops fields of PRControl; updates PRUpdatedMonths, PRControl
void ConvertTo2p0p57(jet::Database& db)
{
    AddField(db, "PRUpdatedMonths", YesNoField("PRMPaid", false));
    // Months already updated before this step count as paid; the column itself is declared with
    // False, so months added afterwards start as unpaid.
    Exec(db, "UPDATE PRUpdatedMonths SET PRMPaid = True");
    AddField(db, "PRControl", TextField("PRCFAccountsLink", 1));
    DropField(db, "PRControl", "PRCFLastCMth");
    // Turns the yes/no column into a one-letter code: True, meaning no link, becomes 'N' and False
    // becomes 'P'. It must stay between adding the new column and dropping PRCFNoAccountsLink,
    // which is its only source.
    Exec(db, "UPDATE PRControl SET PRCFAccountsLink = iif(PRCFNoAccountsLink = True,'N','P')");
    DropField(db, "PRControl", "PRCFNoAccountsLink");
}

// 3.5.51: creates PREEOY, StockTake; adds fields to FEPA, Usage; updates FEPA, Usage; deletes rows of FEPA
void ConvertTo3p5p51(jet::Database& db)
{
    CreateTable(db, Table("PREEOY",
                          {LongField("PRYPayrollYear"), YesNoField("PRYSubmitStart", false),
                           TextField("PRYCorrelationID", 32), YesNoField("PRYAccepted", false)},
                          {PrimaryKey({"PRYPayrollYear"}, "Primary Key")}));
    // Empty braces as the last argument leave a column without a default, and NotRequired lets it
    // stay empty. Columns without that wrapper keep the helper's own setting.
    std::vector<FieldSpec> stk{CounterField("STKNo"),
                               NotRequired(LongField("STKDSID")),
                               TextField("STKDSIDType", 2, {}),
                               NotRequired(DateField("STKDate", {})),
                               NotRequired(LongField("STKDSLoc")),
                               NotRequired(SingleField("STKQtySeen")),
                               CurrencyField("STKValueSeen"),
                               CurrencyField("STKRevalue"),
                               NotRequired(SingleField("STKQtyGain")),
                               CurrencyField("STKValueGain"),
                               IntegerField("STKAmended"),
                               YesNoField("STKYERec", false),
                               NotRequired(TextField("STKAssetNom", 4, {})),
                               NotRequired(TextField("STKNegCC", 4, {})),
                               NotRequired(TextField("STKTradNom", 4, {}))};
    std::vector<IndexSpec> ix{PrimaryKey({"STKNo"})};
    // Each of these columns gets an index named after itself. No flags are passed, unlike the
    // payroll indexes, so neither uniqueness nor a value is demanded.
    for (const char* n : {"STKDSID", "STKDSIDType", "STKDSLoc", "STKAssetNom", "STKNegCC", "STKTradNom"})
        ix.push_back(Index(n, {n}));
    CreateTable(db, Table("StockTake", stk, ix));
    AddField(db, "FEPA", YesNoField("FELerapsOnly", false));
    Exec(db, "UPDATE FEPA SET FELerapsOnly = False ");
    AddField(db, "Usage", LongField("UseAddInfo1"));
    AddField(db, "Usage", CurrencyField("UseAvValue"));
    Exec(db, "UPDATE Usage SET UseAddInfo1 = 0, UseAvValue = 0 ");

    // The transaction covers the pass over FEPA and Usage and the final cut of UseDate, which take
    // effect together at CommitTrans. The table creation and column fills above are already done
    // by then.
    db.BeginTrans();
    jet::RecordsetPtr fepa = db.OpenRecordset("SELECT * FROM FEPA");
    // All ids are collected before anything is changed, since the loop below deletes rows from
    // FEPA and would otherwise alter the set it is walking through.
    std::vector<long> ids;
    while (!fepa->EOF_()) {
        ids.push_back(fepa->Fields("FEID").Value().ToLong());
        fepa->MoveNext();
    }
    fepa->Close();
    // The login's processing panel follows the rows, one step each.
    xavora::ProcessingPanel* login = m_blnShowConvertProgress && !ids.empty() ? xavora::LoginProcessingPanel() : nullptr;
    if (login) {
        login->SetProcessingFrame(true, false, QStringLiteral("Converting FEPA Records"), true);
        login->InitialiseOverallProgress(static_cast<long>(ids.size()));
        login->SetUpProgress(false, QString(), true, QStringLiteral("Usage Records"));
    }
    for (long id : ids) {
        // Counted at the top of the loop so that records which are deleted and skipped by continue
        // also advance the bar, which was set up with the full number of ids.
        if (login)
            login->UpdateProgress(0, 1);
        // Selects the Usage rows that refer to this FEPA record through UseDSLoc. The asterisk is
        // Jet's wildcard, so any UseLSIDType beginning with F matches. The text is used twice,
        // first to read and later to update, so both work on the same condition.
        const QString linked = QStringLiteral("UseDSIDType = 'ZZ' AND UseDSLoc = %1 AND UseLSIDType LIKE 'F*'").arg(id);
        jet::RecordsetPtr use =
            db.OpenRecordset("SELECT UseLSID, UseDate, UseNAID FROM Usage WHERE " + linked, jet::dbOpenSnapshot);
        // A FEPA record that no Usage row refers to is removed, and nothing else needs changing
        // for it.
        if (use->EOF_()) {
            use->Close();
            Exec(db, QStringLiteral("DELETE FROM FEPA WHERE FEID = %1").arg(id));
            continue;
        }
        // Describes the other Usage rows of the same event by UseLSID, date and NAID, taken from
        // the first linked row. It must be built before the recordset is closed. DateOnly removes
        // the time, so the comparison is made against midnight of that day.
        const QString companions = QStringLiteral("UseLSID = %1 AND UseDate = %2 AND UseNAID = %3")
                                       .arg(use->Fields("UseLSID").Value().ToString(),
                                            ulvshared::SqlDate(vb::DateOnly(vb::CDate(use->Fields("UseDate").Value()))),
                                            use->Fields("UseNAID").Value().ToString());
        use->Close();
        jet::RecordsetPtr row = db.OpenRecordset(QStringLiteral("SELECT * FROM FEPA WHERE FEID = %1").arg(id));
        // The value that will be written to UseAddInfo1: the FEPA id as long as the record
        // survives, 0 once it has been deleted.
        long link = id;
        const double timeIn = row->Fields("FETimeIn").Value().ToDouble();
        const double timeOut = row->Fields("FETimeOut").Value().ToDouble();
        // A date is a double whose whole part is the day and whose fraction is the time. Rounding
        // to whole seconds avoids comparing fractions exactly: 0.375 gives 32400, which is 9:00,
        // and 0.4375 gives 37800, which is 10:30.
        auto timeOfDay = [](double d) { return qRound64((d - std::floor(d)) * 86400.0); };
        // Only records from 9:00 to 10:30 with a rate of 0 are treated specially. With an empty or
        // Null FELeraps the record is deleted and its link becomes 0; with a value it is kept and
        // flagged FELerapsOnly. Any other record keeps its data and its id as the link.
        if (timeOfDay(timeIn) == 9 * 3600 && timeOfDay(timeOut) == 10 * 3600 + 1800 &&
            row->Fields("FEAppRate").Value().ToDouble() == 0) {
            const vb::Variant leraps = row->Fields("FELeraps").Value();
            if (leraps.IsNull() || leraps.ToString().isEmpty()) {
                row->Delete();
                link = 0;
            } else {
                row->Edit();
                row->Fields("FELerapsOnly").SetValue(vb::Variant(true));
                row->Update();
            }
        }
        row->Close();
        // Moves the reference from UseDSLoc to UseAddInfo1. Both are set in one statement because
        // the condition itself tests UseDSLoc; once that is 0, these rows can no longer be found
        // through linked.
        Exec(db, QStringLiteral("UPDATE Usage SET UseAddInfo1 = %1, UseDSLoc = 0 WHERE %2").arg(QString::number(link), linked));
        // Gives the companion rows the same link, so every Usage row of the event points to the
        // same FEPA record, or to none if it was deleted.
        Exec(db, QStringLiteral("UPDATE Usage SET UseAddInfo1 = %1 WHERE %2").arg(QString::number(link), companions));
    }
    // Int drops the time of day: 37000.75 becomes 37000. It runs after the loop, so the
    // comparisons there see the dates as they were stored.
    Exec(db, "UPDATE Usage SET UseDate = Int(UseDate)");
    db.CommitTrans();
}

// 3.5.53: adds fields to PRControl, PREmployments; updates PRControl, PREmployments
void ConvertTo3p5p53(jet::Database& db)
{
    AddField(db, "PRControl", TextField("PRCFECON", 9));
    AddField(db, "PRControl", TextField("PRCFSCON", 9));
    // Fills the new columns in the existing row, so code that reads them meets an empty string and
    // not a Null. The update of PREmployments below does the same for its two columns.
    Exec(db, "UPDATE PRControl SET PRCFECON = '', PRCFSCON = '' ");
    AddField(db, "PREmployments", YesNoField("PRTP38SHeld", false));
    AddField(db, "PREmployments", TextField("PRTP38SCollegeName", 70));
    Exec(db, "UPDATE PREmployments SET PRTP38SHeld = False, PRTP38SCollegeName = '' ");
}

// 3.5.62: adds fields to StockTypes, PRControl; updates PRControl, Control
void ConvertTo3p5p62(jet::Database& db)
{
    AddField(db, "StockTypes", DateField("STDFAvPDate"));
    AddField(db, "PRControl", TextField("PRCFFBISenderID", 20));
    AddField(db, "PRControl", TextField("PRCFFBIAuthenticationValue", 20));
    Exec(db, "UPDATE PRControl SET PRCFFBISenderID = '', PRCFFBIAuthenticationValue = ''");
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM Control");
    if (!rs->EOF_()) {
        // A Null or blank CFFertReportDefaultDays skips the whole block, so CFGest is then left
        // alone as well.
        const vb::Variant days = rs->Fields("CFFertReportDefaultDays").Value();
        QString d = days.IsNull() ? QString() : days.ToString().trimmed();
        if (!d.isEmpty()) {
            // The setting is a comma-separated list. One with fewer than seven entries gets four
            // more at its end, so three become seven; a list that already has seven or more stays
            // as it is.
            if (d.split(',').size() < 7) d += ",-80:-50,-80:-60,-5:20,-120:-60";
            QStringList gest = rs->Fields("CFGest").Value().ToString().split(',');
            // CFGest must have at least five parts, as the fifth is replaced next. The check
            // stands before Edit, so on error 9 the Control row is unchanged, although the columns
            // added above are already in place.
            if (gest.size() < 5)
                throw vb::Error(9, QStringLiteral("ConvertTo3p5p62"), QStringLiteral("Subscript out of range"));
            // Index 4 is the fifth part: "1,2,3,4,5" is written back as "1,2,3,4,150". The other
            // parts keep their text and position.
            gest[4] = QStringLiteral("150");
            rs->Edit();
            rs->Fields("CFFertReportDefaultDays").SetValue(vb::Variant(d));
            rs->Fields("CFGest").SetValue(vb::Variant(gest.join(',')));
            rs->Update();
        }
    }
    rs->Close();
}

// 3.5.76: adds fields to PRControl; drops fields of PRControl; updates PRControl
void ConvertTo3p5p76(jet::Database& db)
{
    // The column is widened from 20 to 64 characters by dropping it and adding it again under the
    // same name. Any value stored since ConvertTo3p5p62 created it is lost and has to be entered
    // again. The drop must come first, since a table cannot hold two columns of one name.
    DropField(db, "PRControl", "PRCFFBIAuthenticationValue");
    AddField(db, "PRControl", TextField("PRCFFBIAuthenticationValue", 64));
    Exec(db, "UPDATE PRControl SET PRCFFBIAuthenticationValue = ''");
}

XAV_CONVERSION_STEP("1.9.56", [](jet::Database& db, bool) { ConvertTo1p9p56(db); })
XAV_CONVERSION_STEP("2.0.53", [](jet::Database& db, bool) { ConvertTo2p0p53(db); })
XAV_CONVERSION_STEP("2.0.54", [](jet::Database& db, bool) { ConvertTo2p0p54(db); })
XAV_CONVERSION_STEP("2.0.57", [](jet::Database& db, bool) { ConvertTo2p0p57(db); })
XAV_CONVERSION_STEP("3.5.51", [](jet::Database& db, bool) { ConvertTo3p5p51(db); })
XAV_CONVERSION_STEP("3.5.53", [](jet::Database& db, bool) { ConvertTo3p5p53(db); })
XAV_CONVERSION_STEP("3.5.62", [](jet::Database& db, bool) { ConvertTo3p5p62(db); })
XAV_CONVERSION_STEP("3.5.76", [](jet::Database& db, bool) { ConvertTo3p5p76(db); })

} // namespace Update_DataSet
