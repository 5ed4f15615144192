// Payroll conversion steps from 3.8.51 on: the split of the tax office's
// monthly amount, the creditor links, the PAYE incentive, the end of tax
// credits paid through the employer, statutory pay adjustments and the
// employments' additional data.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace Update_DataSet {

using namespace schema;

namespace {

// Moves the payroll tables to the layout of one version at a time, with a ConvertTo function for a
// version and a registration at the end that ties it to its version string. State passes from one
// step to a later one through the database, so their order matters: 4.4.50, for example,
// re-creates a column that 4.2.53 adds. Inside a step, a new column is added before the statement
// that fills it, and an old one is dropped after its data has been copied. Steps that read text
// from rows use PayrollStr, which turns a null or empty variant into an empty string.
QString PayrollStr(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : v.ToString(); }

// A tax-office customer renamed, its own placeholder name cleared and "B" added to its types.
void RenameOffice(jet::Database& db, long naid, const QString& newName, const QString& oldName)
{
    // The contact name is blanked when it still equals the old placeholder, so a name typed by the
    // user survives. The letter is appended when it is not there yet: 'C' becomes 'CB', while 'CB'
    // stays as it is.
    ExecFail(db, QStringLiteral("UPDATE Customers SET NABusName = %1, NAName = IIf(NAName = %2, '', NAName), NARecType = "
                            "IIf(InStr(NARecType, 'B') > 0, NARecType, NARecType & 'B') WHERE NAID = %3")
                 .arg(SqlQuote(newName), SqlQuote(oldName), QString::number(naid)));
}

} // namespace

// 3.8.51: adds Control.CFLoginMethod; adds PRControl.PRCFLiabilityTax; updates Control, PRControl
void ConvertTo3p8p51(jet::Database& db)
{
    AddField(db, "Control", TextField("CFLoginMethod", 1));
    // The table test comes first so that the count is never run against a missing Logins table. An
    // existing but empty table gives 'N', the same as no table.
    Exec(db, QStringLiteral("UPDATE Control SET CFLoginMethod = '%1'")
             .arg(TableExists(db, "Logins") && LookupLong(db, "SELECT COUNT(*) FROM Logins") > 0 ? "P" : "N"));
    AddField(db, "PRControl", TextField("PRCFLiabilityTax", 4));
    // Both columns hold the same nominal after this step, so existing postings keep their target
    // until one of them is changed.
    Exec(db, "UPDATE PRControl SET PRCFLiabilityTax = PRCFLiability");
}

// 3.9.51: adds fields to Control, PRUpdatedMonths; updates Control, PRUpdatedMonths; drops PRUpdatedMonths.PRMTotalToPAYE
void ConvertTo3p9p51(jet::Database& db)
{
    AddField(db, "Control", TextField("CFCDDefPay", 4));
    ExecFail(db, "UPDATE Control SET CFCDDefPay = 'NP'");
    AddField(db, "PRUpdatedMonths", CurrencyField("PRMNICsAmnt"));
    AddField(db, "PRUpdatedMonths", CurrencyField("PRMPAYEAmnt"));
    // The whole former total goes to the NICs amount and PAYE starts at zero, which keeps the sum
    // of the two unchanged: 500 becomes 500 and 0. This has to run before the old column is
    // dropped.
    ExecFail(db, "UPDATE PRUpdatedMonths SET PRMNICsAmnt = PRMTotalToPAYE, PRMPAYEAmnt = 0");
    ExecFail(db, "ALTER TABLE PRUpdatedMonths DROP COLUMN PRMTotalToPAYE");
}

// 3.9.52: adds fields to PRControl; updates PRControl, NominalCodes, Customers; drops PRControl.PRCFPAYECreditorNAID, PRControl.PRCFTaxOfficeNAID
void ConvertTo3p9p52(jet::Database& db)
{
    long taxOffice = 0, creditor = 0;
    QString liability;
    // The ids are read before any column is touched, because further down PRCFPAYECreditorNAID
    // comes to hold the other office's id and PRCFTaxOfficeNAID disappears. Without a control row
    // both ids stay 0 and the liability stays empty.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT * FROM PRControl", jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        taxOffice = rs->Fields("PRCFTaxOfficeNAID").Value().ToLong();
        creditor = rs->Fields("PRCFPAYECreditorNAID").Value().ToLong();
        liability = PayrollStr(rs->Fields("PRCFLiability").Value());
    }
    rs->Close();
    AddField(db, "PRControl", LongField("PRCFNICsCreditorNAID"));
    // The links move along by one place. With creditor 12 and tax office 30, the NICs link becomes
    // 12 and the re-created PAYE link becomes 30. Each copy must come before the drop of the
    // column it reads.
    ExecFail(db, "UPDATE PRControl SET PRCFNICsCreditorNAID = PRCFPAYECreditorNAID");
    ExecFail(db, "ALTER TABLE PRControl DROP COLUMN PRCFPAYECreditorNAID");
    AddField(db, "PRControl", LongField("PRCFPAYECreditorNAID"));
    ExecFail(db, "UPDATE PRControl SET PRCFPAYECreditorNAID = PRCFTaxOfficeNAID");
    ExecFail(db, "ALTER TABLE PRControl DROP COLUMN PRCFTaxOfficeNAID");
    // The ids used are the ones saved at the top. If both links pointed at the same customer, the
    // second call would win and the record would end up as the PAYE office.
    RenameOffice(db, creditor, "Inland Revenue (NICs)", "Inland Revenue (PAYE)");
    RenameOffice(db, taxOffice, "Inland Revenue (PAYE)", "Tax Office (PAYE)");
    // The control record holds a nominal as type and number joined, so type 'L' with number 20 is
    // matched as 'L20'. The test on the description leaves a nominal alone once the user has
    // renamed it.
    ExecFail(db, "UPDATE NominalCodes SET NomDesc = 'PAYE/NICs Pending' WHERE NomType & NomNo = " + SqlQuote(liability) +
             " AND NomDesc = 'PAYE Pending'");
}

// 4.2.53: adds fields to Control, PRUpdatedMonths, PREmployeeDetails, PRControl; re-creates fields of Deadstock
void ConvertTo4p2p53(jet::Database& db)
{
    AddField(db, "Control", NotRequired(LongField("CFDefMRO")));
    ExecFail(db, "UPDATE Control SET CFDefMRO = 0");
    AddField(db, "PRUpdatedMonths", CurrencyField("PRMFreeUsed"));
    ExecFail(db, "UPDATE PRUpdatedMonths SET PRMFreeUsed = 0");
    AddField(db, "PREmployeeDetails", DateField("PREHDayPStart"));
    // Created here as a whole number; 4.4.50 re-creates it as a Single.
    AddField(db, "PREmployeeDetails", NotRequired(LongField("PREHDays")));
    ExecFail(db, "UPDATE PREmployeeDetails SET PREHDayPStart = #01/01/2005#, PREHDays = 0");
    AddField(db, "PRControl", YesNoField("PRCFIncentiveRcd", false));
    Exec(db, "UPDATE PRControl SET PRCFIncentiveRcd = False");
    // The present default and zero-length setting are read first and carried into the new
    // definition, so that re-creating the column changes its width without losing them.
    const jet::ColumnDef old = db.FieldSchema("Deadstock", "DSDesc").value();
    FieldSpec desc = TextField("DSDesc", 50, old.defaultValue);
    desc.zeroLength = old.allowZeroLength;
    // The refill reads DSDescOld, so it depends on RecreateField holding the former data under
    // that name while the statement runs. Trim removes surrounding blanks on the way.
    RecreateField(db, "Deadstock", desc, false, QStringLiteral("UPDATE [Deadstock] SET [DSDesc] = Trim(DSDescOld)"));
    xavora::DAO_ADO->DeleteTempTables(nullptr, {}, "TEMP_PAYE_CALCULATED_AMOUNTS");
}

// 4.2.54: adds PRControl.PRCFIncentiveNom; adds rows to NominalCodes; updates PRControl
void ConvertTo4p2p54(jet::Database& db)
{
    // Looks for a profit and loss group under the 'Non Trading' heading that accepts type R
    // nominals. Finding none does not stop the step, as the insert below then writes a literal
    // Null for the group.
    const vb::Variant group = Lookup(db, "SELECT PLGroups.PLGroupNo FROM PLGroups INNER JOIN PLBSRptHeadings ON "
                                         "PLGroups.PLRptHeadNo = PLBSRptHeadings.RHNo "
                                         "WHERE PLBSRptHeadings.RHRptType = 'P' AND PLBSRptHeadings.RHDesc = 'Non "
                                         "Trading' AND PLGroups.PLNomTypes LIKE '*R*'");
    // MAX over no rows yields Null, so a set of accounts without any R nominal is refused with
    // error 94 before anything has been written.
    const vb::Variant highest = Lookup(db, "SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = 'R'");
    if (highest.IsEmpty() || highest.IsNull())
        throw vb::Error(94, QStringLiteral("Update_DataSet"), QStringLiteral("Invalid use of Null"));
    // The new nominal takes the number after the highest one in use: with R42 as the last, it
    // becomes R43.
    Exec(
        db,
        QStringLiteral(
            "INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomPLGroup, NomStkType, NomDesc, NomDFDescNo, NomDFVAT, "
            "NomDFCostC, NomScaleVAT, NomTaxRef, NomNAID) VALUES ('R', 'I', %1, %2, '', 'PAYE Incentive', 0, 'VO', "
            "'', False, 0, 0)")
            .arg(QString::number(highest.ToLong() + 1), group.IsEmpty() ? QStringLiteral("Null") : group.ToString()));
    AddField(db, "PRControl", TextField("PRCFIncentiveNom", 4));
    // Read again after the insert, so the maximum is now the nominal just added and the control
    // record points at it. The column is four characters wide, which leaves three digits after the
    // 'R'.
    const long h = LookupLong(db, "SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = 'R'");
    Exec(db, QStringLiteral("UPDATE PRControl SET PRCFIncentiveNom = 'R%1'").arg(h == 0 ? 1 : h));
}

// 4.3.60: adds fields to PREmployeeDetails, Control; updates Deadstock, Control, PREmployeeDetails
void ConvertTo4p3p60(jet::Database& db)
{
    const QString animalTypes =
        xavora::g->g_cnstValidAniLSTypes.IsEmpty() ? QString() : xavora::g->g_cnstValidAniLSTypes.ToString();
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DSIDNo, DSLTypeUse, DSFixed FROM Deadstock WHERE DSIDType = 'ZZ'",
                                              jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        const QString use = PayrollStr(rs->Fields("DSLTypeUse").Value()).trimmed();
        // A row qualifies when its use is not blank and each letter of it is among the valid
        // animal types. If those were 'CS', a use of 'SC' would pass and 'SX' would not. With an
        // empty list of types no row passes.
        bool allAnimals = !use.isEmpty();
        for (QChar c : use) allAnimals = allAnimals && animalTypes.contains(c);
        if (allAnimals) {
            const QString fixed = PayrollStr(rs->Fields("DSFixed").Value());
            // Rows marked D, L or Z get -1, the value Jet uses for True, and other qualifying rows
            // get 0. The loop reads a snapshot, so these updates do not disturb it.
            ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSDiscount = %1 WHERE DSIDNo = %2")
                         .arg(fixed == "D" || fixed == "L" || fixed == "Z" ? -1 : 0).arg(rs->Fields("DSIDNo").Value().ToLong()));
        }
        rs->MoveNext();
    }
    rs->Close();
    // When the column is already there, both it and the setting stored in it are left untouched.
    if (!FieldExists(db, "Control", "CFDepMonthly")) {
        AddFieldAfter(db, "Control", YesNoField("CFDepMonthly", true), "CFDepNom");
        ExecFail(db, "UPDATE Control SET CFDepMonthly = True");
    }
    AddField(db, "PREmployeeDetails", YesNoField("PREGhost", false));
    ExecFail(db, "UPDATE PREmployeeDetails SET PREGhost = False");
}

// 4.4.50: re-creates PREmployeeDetails.PREHDays
void ConvertTo4p4p50(jet::Database& db)
{
    // Changes the day count from the whole number of 4.2.53 to a Single, which can hold part days.
    RecreateField(db, "PREmployeeDetails", SingleField("PREHDays"), false);
}

// 4.8.52: updates PREmployeeDetails, PRPay
void ConvertTo4p8p52(jet::Database& db)
{
    // Read once, because the current payroll year decides both the 'D0' change on employees and
    // whether tax credits are cleared.
    const long year = LookupLong(db, "SELECT PRCFCurrentYear FROM PRControl");
    // Moves the K from the end of a code to the front. The number must fill the first five
    // characters, so '  123K' becomes 'K123', while a four-character '123K' fails the numeric test
    // because its K falls within those five. A converted code no longer ends in K and is not
    // matched again.
    for (const auto& [table, field] : {std::pair{"PREmployeeDetails", "PRETaxCode"}, std::pair{"PRPay", "PRPTaxCode"}})
        ExecFail(db,
                 QStringLiteral(
                     "UPDATE %1 SET %2 = 'K' & Trim(Left(%2, 5)) WHERE Right(%2, 1) = 'K' AND IsNumeric(Left(%2, 5))")
                     .arg(table, field));
    // Year 6 keeps '0D'. Employee records follow the current year of the control record, whereas
    // pay records below are tested on the year stored in each of them.
    if (year != 6) ExecFail(db, "UPDATE PREmployeeDetails SET PRETaxCode = 'D0' WHERE Trim(PRETaxCode) = '0D'");
    ExecFail(db, "UPDATE PRPay SET PRPTaxCode = 'D0' WHERE Trim(PRPTaxCode) = '0D' AND PRPPayrollYear <> 6");
    ExecFail(db, "UPDATE PREmployeeDetails SET PRETaxCode = UCase(Trim(PRETaxCode))");
    ExecFail(db, "UPDATE PRPay SET PRPTaxCode = UCase(Trim(PRPTaxCode))");
    // The code changes above apply to any year, but the clearing of tax credits below starts with
    // year 7.
    if (year < 7) return;
    bool cleared = false;
    // Pay rows are limited to year 7 onwards so that earlier history keeps its tax credits.
    // Employee rows carry no such filter, since the return above has already settled the year.
    for (const auto& [table, stem, extra] : {std::tuple{"PRPay", "PRPTC", " AND PRPPayrollYear >= 7"},
                                             std::tuple{"PREmployeeDetails", "PRETC", ""}}) {
        QStringList any, reset;
        // There are four numbered slots, such as PRPTC1StartDate and PRPTC1DailyAmount, and 1
        // January 1961 stands for no date. One used date or amount among the eight tests selects
        // the row, and then all eight columns are reset.
        for (int i = 1; i <= 4; ++i) {
            any << QStringLiteral("%1%2StartDate <> #01/01/1961#").arg(stem).arg(i)
                << QStringLiteral("%1%2DailyAmount <> 0").arg(stem).arg(i);
            reset << QStringLiteral("%1%2StartDate = #01/01/1961#").arg(stem).arg(i)
                  << QStringLiteral("%1%2DailyAmount = 0").arg(stem).arg(i);
        }
        const QString where = "(" + any.join(" OR ") + ")" + extra;
        // Counting first lets the flag show whether anything was really removed, so the message
        // below does not appear for data that held no tax credits.
        if (LookupLong(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)) == 0) continue;
        cleared = true;
        ExecFail(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, reset.join(", "), where));
    }
    // Shown once after both tables are done, however many rows were cleared.
    if (cleared)
        forms::MsgBox("Orvex has found employee records marked to receive Tax Credits in 06/07\r\rAs Tax Credits are no longer "
                      "payed via the Employer we have removed these details.\r\rIf you have not received notification to stop "
                      "paying Tax Credits\rplease contact your local HM Revenue & Customs Office.",
                      forms::vbInformation, xavora::g->g_strProgName);
}

// 6.3.64: adds PREmployments fields; updates PREmployments
void ConvertTo6p3p64(jet::Database& db)
{
    xavora::DAO_ADO->DeleteTempTables(nullptr, {}, "TEMP_PAYE_CALCULATED_AMOUNTS");
    // The first new column serves as the marker for the whole step. If it exists, the return keeps
    // adjustments already entered from being set back to zero. The temporary table is removed in
    // either case.
    if (FieldExists(db, "PREmployments", "PRTThisAdjustNIPay1d")) return;
    AddField(db, "PREmployments", CurrencyField("PRTThisAdjustNIPay1d"));
    AddField(db, "PREmployments", TextField("PRTThisAdjustNITable", 1));
    for (const char* f : {"PRTThisAdjustSMPPaid", "PRTThisAdjustSPPPaid", "PRTThisAdjustSAPPaid"})
        AddField(db, "PREmployments", CurrencyField(f));
    // Existing rows hold Null in newly added columns, so they are given zeros and an empty table
    // letter here.
    Exec(db, "UPDATE PREmployments SET PRTThisAdjustNIPay1d = 0, PRTThisAdjustNITable = '', PRTThisAdjustSMPPaid = 0, "
         "PRTThisAdjustSPPPaid = 0, PRTThisAdjustSAPPaid = 0 ");
}

// 6.9.57: creates PREmploymentsAddInfo; drops fields of PREmployments; drops PREmploymentsAddInfo
void ConvertTo6p9p57(jet::Database& db)
{
    // A table already present is dropped together with its rows, so that the creation below starts
    // from nothing.
    if (TableExists(db, "PREmploymentsAddInfo")) ExecFail(db, "DROP TABLE PREmploymentsAddInfo");
    // The definition object is shared through the globals: it is made on first use and stays there
    // for later callers.
    if (!xavora::g->c_DataDefinition) xavora::g->c_DataDefinition = std::make_shared<p_DataDefinition>();
    xavora::g->c_DataDefinition->Create_TblDef_PREmploymentsAddInfo(db);
    // This has to run before the two columns are dropped. Each employment with the flag set gets
    // one row of type 1, status 0, dated with its start date and carrying the college name. The
    // name on an employment without the flag is not carried over.
    Exec(db, "INSERT INTO PREmploymentsAddInfo (PRTAPRTID, PRTAType, PRTAStatus, PRTADecDate, PRTAText) SELECT PRTID, 1, 0, "
         "PRTStartDate, PRTP38SCollegeName FROM PREmployments WHERE PRTP38SHeld = True");
    DropField(db, "PREmployments", "PRTP38SHeld");
    DropField(db, "PREmployments", "PRTP38SCollegeName");
}

// 7.3.52: adds PRPay.PRPASPPDays; updates PRPay
void ConvertTo7p3p52(jet::Database& db)
{
    // Checked before anything else, so a second run neither resets days already recorded nor
    // touches the temporary table.
    if (FieldExists(db, "PRPay", "PRPASPPDays")) return;
    xavora::DAO_ADO->DeleteTempTables(nullptr, {}, "TEMP_PAYE_CALCULATED_AMOUNTS");
    AddField(db, "PRPay", LongField("PRPASPPDays"));
    Exec(db, "UPDATE PRPay SET PRPASPPDays = 0");
}

// Each registration wraps its function in a lambda with the signature the macro takes; the second
// argument is not used by these steps.
XAV_CONVERSION_STEP("3.8.51", [](jet::Database& db, bool) { ConvertTo3p8p51(db); })
XAV_CONVERSION_STEP("3.9.51", [](jet::Database& db, bool) { ConvertTo3p9p51(db); })
XAV_CONVERSION_STEP("3.9.52", [](jet::Database& db, bool) { ConvertTo3p9p52(db); })
XAV_CONVERSION_STEP("4.2.53", [](jet::Database& db, bool) { ConvertTo4p2p53(db); })
XAV_CONVERSION_STEP("4.2.54", [](jet::Database& db, bool) { ConvertTo4p2p54(db); })
XAV_CONVERSION_STEP("4.3.60", [](jet::Database& db, bool) { ConvertTo4p3p60(db); })
XAV_CONVERSION_STEP("4.4.50", [](jet::Database& db, bool) { ConvertTo4p4p50(db); })
XAV_CONVERSION_STEP("4.8.52", [](jet::Database& db, bool) { ConvertTo4p8p52(db); })
XAV_CONVERSION_STEP("6.3.64", [](jet::Database& db, bool) { ConvertTo6p3p64(db); })
XAV_CONVERSION_STEP("6.9.57", [](jet::Database& db, bool) { ConvertTo6p9p57(db); })
XAV_CONVERSION_STEP("7.3.52", [](jet::Database& db, bool) { ConvertTo7p3p52(db); })

} // namespace Update_DataSet
