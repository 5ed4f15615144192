// Conversion steps of the payroll tables: their creation with the accounts,
// customer, stock-type and group rows the payroll module posts to, and the
// later reshaping of those tables.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/steps/Steps_Accounts_Support.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace Update_DataSet {

using namespace acc;

namespace {

QString HighestNom(const QString& type)
{
    return QString::number(ScalarLong(QStringLiteral("SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = %1").arg(Q(type))));
}

// A new nominal numbered one above the highest of its type.
void InsertNominal(const QString& type, const QString& seq, const QString& desc, const QString& plGroup = QStringLiteral("0"))
{
    const long next = ScalarLong(QStringLiteral("SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = %1").arg(Q(type))) + 1;
    Exec(QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomPLGroup, NomStkType, NomDesc, NomDFDescNo, "
                        "NomDFVAT, NomDFCostC, NomScaleVAT, NomTaxRef, NomNAID) VALUES (%1, %2, %3, %4, '', %5, 0, 'VO', '', "
                        "False, 0, 0)")
             .arg(Q(type), Q(seq), QString::number(next), plGroup, Q(desc)));
}

std::vector<Fld> EmployeeDetailFields()
{
    std::vector<Fld> f{Lng("PRENAID"), Lng("PREPYEmployCount", "1"), Txt("PRESex", 1, "\"M\""), Dt("PREDoB"),
                       Dt("PREOriginallyJoined"), Txt("PREMemo", 30), Lng("PREGroup"), Txt("PRENINo", 9),
                       YesNo("PRETimesheet", false), Txt("PREPaymentGroup", 1), Lng("PREPayFrequency", "1"),
                       YesNo("PREHourlyPaid", false), YesNo("PRERecordHours", true), YesNo("PREInputNetPay", false),
                       Txt("PRENITable", 1, "\"A\""), Txt("PRETaxCode", 6), YesNo("PREWeek1", false),
                       Lng("PRECalculationRules", "1"), YesNo("PREDirector", false)};
    AddRange(f, "PREQualSickDay", 1, 7, [](const QString& n, int i) { return YesNo(n, i <= 5); });
    for (const char* n : {"PREAverageEarningsForSickPay"}) f.push_back(Cur(n));
    f.push_back(YesNo("PREStudentLoan", false));
    f.push_back(YesNo("PRETaxCredit", false));
    f.push_back(Dt("PRETaxCreditFirstDay"));
    f.push_back(Dt("PRETaxCreditLastDay"));
    for (const char* n : {"PRETaxCreditDailyAmount", "PREStdPeriodRate", "PREStdHourlyRate", "PREOT1HourlyRate",
                          "PREOT2HourlyRate", "PREPensionDeductFlat"})
        f.push_back(Cur(n));
    f.push_back(Sng("PREPensionDeductPerC"));
    f.push_back(Lng("PREPensionProviderNAID"));
    AddRange(f, "PRENormHours", 1, 7, [](const QString& n, int i) { return Sng(n, i <= 5 ? "8" : "0"); });
    AddRange(f, "PREMaxStdHours", 1, 7, [](const QString& n, int) { return Sng(n, "8"); });
    AddRange(f, "PREMaxOT1Hours", 1, 7, [](const QString& n, int) { return Sng(n, "8"); });
    AddRange(f, "PREStdPreTax", 1, 5, [](const QString& n, int) { return Cur(n); });
    AddRange(f, "PREStdAfterTax", 1, 5, [](const QString& n, int) { return Cur(n); });
    AddRange(f, "PREStdPreTaxComment", 1, 5, [](const QString& n, int) { return Txt(n, 20); });
    AddRange(f, "PREStdAfterTaxComment", 1, 5, [](const QString& n, int) { return Txt(n, 20); });
    f.push_back(Txt("PREGrossPayNom", 4));
    for (const char* stem : {"PREPreTaxNom", "PREAfterTaxNom", "PREPreTaxCost", "PREAfterTaxCost"})
        AddRange(f, stem, 1, 5, [](const QString& n, int) { return Txt(n, 4); });
    f.push_back(Txt("PREPaymentNom", 4));
    return f;
}

std::vector<Fld> EmploymentFields()
{
    std::vector<Fld> f{Counter("PRTID"), Lng("PRTNAID"), Lng("PRTPYEmployCount", "1"), Lng("PRTPayrollYear"),
                       Lng("PRTStartWeekNo"), Dt("PRTStartDate"), Lng("PRTEndDateLong")};
    for (const char* n : {"PRTPreviousGross", "PRTPreviousTax", "PRTThisAdjustGross", "PRTThisAdjustTax",
                          "PRTThisAdjustEENI", "PRTThisAdjustERNI", "PRTThisAdjustSSPPaid", "PRTThisAdjustPreTax",
                          "PRTThisAdjustAfterTax", "PRTThisAdjustPensionDeduct", "PRTThisAdjustNIPay1a",
                          "PRTThisAdjustNIPay1b", "PRTThisAdjustNIPay1c", "PRTThisAdjustNIPayTotalForYear",
                          "PRTThisAdjustNIRebate1f", "PRTThisAdjustNIRebate1g", "PRTThisAdjustStudentLoanRepaid",
                          "PRTThisAdjustTaxCreditsReceived"})
        f.push_back(Cur(n));
    return f;
}

std::vector<Fld> PayFields()
{
    std::vector<Fld> f{Counter("PRPID"), Lng("PRPNAID"), Lng("PRPPYEmployCount", "1"), Lng("PRPPayrollYear"),
                       Dt("PRPPayDate"), Lng("PRPWeekNo", "1"), Lng("PRPPaymentPeriod"), YesNo("PRPPeriodUpdated", false),
                       YesNo("PRPNegativeRecord", false), YesNo("PRPHasBeenF6ed", false), Lng("PRPSMthUpdated"),
                       Txt("PRPNITable", 1), Txt("PRPTaxCode", 6), YesNo("PRPWeek1", false), YesNo("PRPDirector", false),
                       Lng("PRPCalculationUsed"), YesNo("PRPPeriodPaid", false), YesNo("PRPNetPaid", false),
                       Lng("PRPNoQualifyingDays"), Sng("PRPStdHours"), Sng("PRPOT1Hours"), Sng("PRPOT2Hours"),
                       Cur("PRPStdHourlyRate"), Cur("PRPOT1HourlyRate"), Cur("PRPOT2HourlyRate"), Cur("PRPPeriodPay"),
                       YesNo("PRPPensionAfterTax", false), Cur("PRPPensionDeductFlat"), Sng("PRPPensionDeductPerC")};
    AddRange(f, "PRPPreTax", 1, 5, [](const QString& n, int) { return Cur(n); });
    AddRange(f, "PRPAfterTax", 1, 5, [](const QString& n, int) { return Cur(n); });
    f.push_back(Cur("PRPAvPayForSickMaternity"));
    f.push_back(Lng("PRPNoSickDays"));
    f.push_back(Lng("PRPMaternityHighWeeks"));
    f.push_back(Lng("PRPMaternityLowWeeks"));
    f.push_back(Cur("PRPProfitRelatedPay"));
    f.push_back(YesNo("PRPStudentLoan", false));
    f.push_back(Dt("PRPTaxCreditFirstDay", "#1/2/1961#"));
    f.push_back(Dt("PRPTaxCreditLastDay"));
    f.push_back(Cur("PRPTaxCreditDailyAmount"));
    AddRange(f, "PRPPreTaxComment", 1, 5, [](const QString& n, int) { return Txt(n, 20); });
    AddRange(f, "PRPAfterTaxComment", 1, 5, [](const QString& n, int) { return Txt(n, 20); });
    for (const char* stem : {"PRPPreTaxNom", "PRPAfterTaxNom", "PRPPreTaxCost", "PRPAfterTaxCost"})
        AddRange(f, stem, 1, 5, [](const QString& n, int) { return Txt(n, 4); });
    return f;
}

} // namespace

void ConvertTo1p9p56()
{
    CreateTable("PRControl",
                {Dt("PRCFLastYE"), Lng("PRCFCurrentYear"), Lng("PRCFTaxOfficeNAID"), Lng("PRCFPAYECreditorNAID"),
                 Txt("PRCFLiability", 4), Txt("PRCFExpense", 4), Txt("PRCFCost", 4), Txt("PRCFPayAcc", 4),
                 YesNo("PRCFMonthlyOnly", false), YesNo("PRCFTimesheet", false), Lng("PRCFPayslipCopies", "1"),
                 Lng("PRCFLastCMth"), Lng("PRCFHighestNote", "20"), YesNo("PRCFPensionAfterTax", false),
                 YesNo("PRCFSmallEmployer", true), YesNo("PRCFScottishVariableRate", false),
                 Memo("PRCFPreviousYearEnds"), Txt("PRCFUserLock", 20), Txt("PRCFProcessLock", 20),
                 YesNo("PRCFNoAccountsLink", false)});
    CreateTable("PREmployeeDetails", EmployeeDetailFields(), {PrimaryKey({"PRENAID"})});
    CreateTable("PREmployments", EmploymentFields(),
                {Idx("PRTIndex", {"PRTNAID", "PRTPYEmployCount", "PRTPayrollYear"}, true, true),
                 Idx("PRTID", {"PRTID"}, true, true)});
    CreateTable("PRPay", PayFields(),
                {PrimaryKey({"PRPID"}), Idx("PRPNAID", {"PRPNAID"}, false, true),
                 Idx("PRPPayrollYear", {"PRPPayrollYear"}, false, true),
                 Idx("PRPPYEmployCount", {"PRPPYEmployCount"}, false, true),
                 Idx("PRPPayDate", {"PRPPayDate"}, false, true), Idx("PRPWeekNo", {"PRPWeekNo"}, false, true),
                 Idx("PRPClustering", {"PRPPayrollYear", "PRPNAID", "PRPPYEmployCount", "PRPWeekNo"}, false, true)});
    CreateTable("PRCalendar", {Lng("PRCNAID"), Lng("PRCDateNumeric"), Int("PRCQuarterHours"), Txt("PRCType", 1)},
                {Idx("PRCIndex", {"PRCNAID", "PRCDateNumeric"}, true, true)});
    CreateTable("PRUpdatedMonths", {Counter("PRMID"), Lng("PRMPayrollYear"), Lng("PRMSMth"), Lng("PRMWeekNo"),
                                    Dt("PRMDate"), Lng("PRMMonthlyCalculationUsed"), Cur("PRMTotalToPAYE")});
    AddField("Invoice", Txt("InvPRCreated", 1));
    AddField("Payments", Txt("PayPRCreated", 1));
    Exec("UPDATE Invoice SET InvPRCreated = ''");
    Exec("UPDATE Payments SET PayPRCreated = ''");

    InsertNominal("L", "W", "PAYE Pending");
    const QString liability = "L" + HighestNom("L");
    const long nextInv = ScalarLong("SELECT CFNextInv FROM Control");
    for (int half = 0; half < 2; ++half) {
        Exec(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNom, InvNAID, InvDate, InvRef, InvCC, InvDesc, InvNet, "
                            "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvOFDate, InvDuzDate, InvVATClaim, InvQty, "
                            "InvDueDate, InvPaidInd, InvSorDestID, InvPRCreated) VALUES (%1, %2, %3, 0, #1/1/1961#, "
                            "'Profit', '', %4, 0, 0, 'VO', 0, 0, '', #1/1/1961#, #1/1/1961#, -2, 0, #1/1/1961#, 'F', 0, '')")
                 .arg(QString::number(nextInv + half), half ? "'T'" : "'F'", half ? Q(liability) : "'P0'",
                      Q(liability + " Opening Balance")));
    }
    Exec("UPDATE Control SET CFNextInv = CFNextInv + 2 ");
    InsertNominal("E", "E", "PAYE Adjust");
    const long ccNo = ScalarLong("SELECT MAX(CCNo) FROM CostCentre") + 1;
    Exec(QStringLiteral("INSERT INTO CostCentre (CCNo, CCDesc, CCType) VALUES (%1, 'PAYE Cost', 'M')").arg(ccNo));
    const long nextNa = ScalarLong("SELECT CFNextNA FROM Control");
    Exec(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NASeq, NAName, NABusName) VALUES (%1, 'T', 'PAY', "
                        "'Tax Office (PAYE)', 'Tax Office (PAYE)')").arg(nextNa));
    Exec(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NASeq, NAName, NABusName) VALUES (%1, 'TB', 'PAY', "
                        "'Inland Revenue (PAYE)', 'Inland Revenue (PAYE)')").arg(nextNa + 1));
    Exec("UPDATE Control SET CFNextNA = CFNextNA + 2 ");

    const QString cost = "M" + QString::number(ScalarLong("SELECT MAX(CostCentre.CCNo) As Max FROM CostCentre"));
    const long taxOffice = ScalarLong("SELECT NAID FROM Customers WHERE NABusName = 'Tax Office (PAYE)' ORDER BY NAID");
    const long creditor = ScalarLong("SELECT NAID FROM Customers WHERE NABusName = 'Inland Revenue (PAYE)' ORDER BY NAID");
    Exec(QStringLiteral("INSERT INTO PRControl (PRCFLastYE, PRCFCurrentYear, PRCFLiability, PRCFExpense, PRCFCost, "
                        "PRCFPayAcc, PRCFTaxOfficeNAID, PRCFPAYECreditorNAID) SELECT #03/31/2002#, 3, %1, %2, %3, "
                        "CFDefPay, %4, %5 FROM Control")
             .arg(Q(liability), Q("E" + HighestNom("E")), Q(cost), QString::number(taxOffice), QString::number(creditor)));

    jet::RecordsetPtr rs = Db().OpenRecordset("SELECT * FROM Control");
    const long slg = rs->Fields("CFNextSLGNo").Value().ToLong();
    rs->Edit();
    rs->Fields("CFNextSLGNo").SetValue(vb::Variant(static_cast<int>(slg + 2)));
    rs->Update();
    rs->Close();
    Exec(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC) VALUES ('X1', %1, "
                        "'Default', 0, True, %2)").arg(QString::number(slg), Q(cost)));
    Exec(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt, SLGCC) VALUES ('NR', %1, "
                        "'Payroll', 0, False, '')").arg(slg + 1));
    Exec("INSERT INTO LDTypes VALUES ('L', 'X', 'Payroll', False, 1, 9, False, '', '', '', '')");
    Exec(QStringLiteral("INSERT INTO StockTypes (STType, STNoLocs, STNAID, STCC, STUseType, STStkFlag, STBNoFlag, "
                        "STDFBreed, STName) VALUES ('X1', 0, %1, %2, '', False, False, '', 'Payroll')")
             .arg(QString::number(xavora::g->g_lngHomeNAID), Q(cost)));
}

void ConvertTo2p0p53()
{
    AddField("PRControl", Txt("PRCFPAYERef", 10));
    AddField("PREmployeeDetails", Cur("PREEmployerPensionDeductFlat"));
    AddField("PREmployeeDetails", Sng("PREEmployerPensionDeductPerC"));
    Exec("UPDATE PRControl SET PRCFPAYERef = ''");
    Exec("UPDATE PREmployeeDetails SET PREEmployerPensionDeductFlat = 0, PREEmployerPensionDeductPerC = 0");
    Exec("UPDATE Invoice SET InvPRCreated = 'P', InvNAID = InvSorDestID, InvSorDestID = InvNAID "
         "WHERE InvPRCreated = 'Y' AND InvSorDestID <> 0");
    // The paid state of payroll documents is rebuilt by the accounts checker
    // when the document is next opened; nothing here depends on it.
}

void ConvertTo2p0p54()
{
    AddField("PRPay", Cur("PRPEmployerPensionDeductFlat"));
    AddField("PRPay", Sng("PRPEmployerPensionDeductPerC"));
    AddField("PRPay", YesNo("PRPHasBeenVisited", false));
    Exec("UPDATE PRPay SET PRPEmployerPensionDeductFlat = 0, PRPEmployerPensionDeductPerC = 0, PRPHasBeenVisited = True");
    DropTable("TEMP_PAYE_CALCULATED_AMOUNTS");
}

void ConvertTo2p0p57()
{
    AddField("PRUpdatedMonths", YesNo("PRMPaid", false));
    Exec("UPDATE PRUpdatedMonths SET PRMPaid = True");
    AddField("PRControl", Txt("PRCFAccountsLink", 1));
    DropField("PRControl", "PRCFLastCMth");
    Exec("UPDATE PRControl SET PRCFAccountsLink = iif(PRCFNoAccountsLink = True,'N','P')");
    DropField("PRControl", "PRCFNoAccountsLink");
}

void ConvertTo3p5p51()
{
    CreateTable("PREEOY", {Lng("PRYPayrollYear"), YesNo("PRYSubmitStart", false), Txt("PRYCorrelationID", 32),
                           YesNo("PRYAccepted", false)},
                {PrimaryKey({"PRYPayrollYear"}, "Primary Key")});
    std::vector<Fld> stk{Counter("STKNo"), Lng("STKDSID").notRequired(), Txt("STKDSIDType", 2, {}),
                         Dt("STKDate", {}).notRequired(), Lng("STKDSLoc").notRequired(), Sng("STKQtySeen").notRequired(),
                         Cur("STKValueSeen"), Cur("STKRevalue"), Sng("STKQtyGain").notRequired(), Cur("STKValueGain"),
                         Int("STKAmended"), YesNo("STKYERec", false), Txt("STKAssetNom", 4, {}).notRequired(),
                         Txt("STKNegCC", 4, {}).notRequired(), Txt("STKTradNom", 4, {}).notRequired()};
    std::vector<jet::IndexDef> ix{PrimaryKey({"STKNo"})};
    for (const char* n : {"STKDSID", "STKDSIDType", "STKDSLoc", "STKAssetNom", "STKNegCC", "STKTradNom"})
        ix.push_back(Idx(n, {n}));
    CreateTable("StockTake", stk, ix);
    AddField("FEPA", YesNo("FELerapsOnly", false));
    Exec("UPDATE FEPA SET FELerapsOnly = False ");
    AddField("Usage", Lng("UseAddInfo1"));
    AddField("Usage", Cur("UseAvValue"));
    Exec("UPDATE Usage SET UseAddInfo1 = 0, UseAvValue = 0 ");

    Db().BeginTrans();
    jet::RecordsetPtr fepa = Db().OpenRecordset("SELECT * FROM FEPA");
    std::vector<long> ids;
    while (!fepa->EOF_()) {
        ids.push_back(fepa->Fields("FEID").Value().ToLong());
        fepa->MoveNext();
    }
    fepa->Close();
    for (long id : ids) {
        const QString linked = QStringLiteral("UseDSIDType = 'ZZ' AND UseDSLoc = %1 AND UseLSIDType LIKE 'F*'").arg(id);
        jet::RecordsetPtr use = Db().OpenRecordset("SELECT UseLSID, UseDate, UseNAID FROM Usage WHERE " + linked, jet::dbOpenSnapshot);
        if (use->EOF_()) {
            use->Close();
            Exec(QStringLiteral("DELETE FROM FEPA WHERE FEID = %1").arg(id));
            continue;
        }
        const QString companions = QStringLiteral("UseLSID = %1 AND UseDate = %2 AND UseNAID = %3")
                                       .arg(use->Fields("UseLSID").Value().ToString(),
                                            ulvshared::SqlDate(vb::DateOnly(vb::CDate(use->Fields("UseDate").Value()))),
                                            use->Fields("UseNAID").Value().ToString());
        use->Close();
        jet::RecordsetPtr row = Db().OpenRecordset(QStringLiteral("SELECT * FROM FEPA WHERE FEID = %1").arg(id));
        long link = id;
        const double timeIn = row->Fields("FETimeIn").Value().ToDouble();
        const double timeOut = row->Fields("FETimeOut").Value().ToDouble();
        auto timeOfDay = [](double d) { return qRound64((d - std::floor(d)) * 86400.0); };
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
        Exec(QStringLiteral("UPDATE Usage SET UseAddInfo1 = %1, UseDSLoc = 0 WHERE %2").arg(QString::number(link), linked));
        Exec(QStringLiteral("UPDATE Usage SET UseAddInfo1 = %1 WHERE %2").arg(QString::number(link), companions));
    }
    Exec("UPDATE Usage SET UseDate = Int(UseDate)");
    Db().CommitTrans();
}

void ConvertTo3p5p53()
{
    AddField("PRControl", Txt("PRCFECON", 9));
    AddField("PRControl", Txt("PRCFSCON", 9));
    Exec("UPDATE PRControl SET PRCFECON = '', PRCFSCON = '' ");
    AddField("PREmployments", YesNo("PRTP38SHeld", false));
    AddField("PREmployments", Txt("PRTP38SCollegeName", 70));
    Exec("UPDATE PREmployments SET PRTP38SHeld = False, PRTP38SCollegeName = '' ");
}

void ConvertTo3p5p62()
{
    AddField("StockTypes", Dt("STDFAvPDate"));
    AddField("PRControl", Txt("PRCFFBISenderID", 20));
    AddField("PRControl", Txt("PRCFFBIAuthenticationValue", 20));
    Exec("UPDATE PRControl SET PRCFFBISenderID = '', PRCFFBIAuthenticationValue = ''");
    jet::RecordsetPtr rs = Db().OpenRecordset("SELECT * FROM Control");
    if (!rs->EOF_()) {
        const vb::Variant days = rs->Fields("CFFertReportDefaultDays").Value();
        QString d = days.IsNull() ? QString() : days.ToString().trimmed();
        if (!d.isEmpty()) {
            if (d.split(',').size() < 7) d += ",-80:-50,-80:-60,-5:20,-120:-60";
            QStringList gest = rs->Fields("CFGest").Value().ToString().split(',');
            if (gest.size() < 5)
                throw vb::Error(9, QStringLiteral("ConvertTo3p5p62"), QStringLiteral("Subscript out of range"));
            gest[4] = QStringLiteral("150");
            rs->Edit();
            rs->Fields("CFFertReportDefaultDays").SetValue(vb::Variant(d));
            rs->Fields("CFGest").SetValue(vb::Variant(gest.join(',')));
            rs->Update();
        }
    }
    rs->Close();
}

void ConvertTo3p5p76()
{
    DropField("PRControl", "PRCFFBIAuthenticationValue");
    AddField("PRControl", Txt("PRCFFBIAuthenticationValue", 64));
    Exec("UPDATE PRControl SET PRCFFBIAuthenticationValue = ''");
}

XAV_CONVERSION_STEP("1.9.56", [](jet::Database&, bool) { ConvertTo1p9p56(); })
XAV_CONVERSION_STEP("2.0.53", [](jet::Database&, bool) { ConvertTo2p0p53(); })
XAV_CONVERSION_STEP("2.0.54", [](jet::Database&, bool) { ConvertTo2p0p54(); })
XAV_CONVERSION_STEP("2.0.57", [](jet::Database&, bool) { ConvertTo2p0p57(); })
XAV_CONVERSION_STEP("3.5.51", [](jet::Database&, bool) { ConvertTo3p5p51(); })
XAV_CONVERSION_STEP("3.5.53", [](jet::Database&, bool) { ConvertTo3p5p53(); })
XAV_CONVERSION_STEP("3.5.62", [](jet::Database&, bool) { ConvertTo3p5p62(); })
XAV_CONVERSION_STEP("3.5.76", [](jet::Database&, bool) { ConvertTo3p5p76(); })

} // namespace Update_DataSet
