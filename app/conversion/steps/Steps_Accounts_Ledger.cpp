// Conversion steps of the nominal ledger: invalid payments and the payroll
// consistency check, VAT markers of stock lines, the monthly totals table and
// the balance-sheet report layout, old profit records, and the move of stock
// nominals to an asset nominal.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <vector>

namespace Update_DataSet {

using namespace schema;

namespace {

// Corrects ledger and payroll rows and rebuilds the nominal codes and report groups that later
// steps build on. The row functions at the top only return INSERT text; the steps run it with
// Exec. Numbers given to them as text, such as no and group here, go into the SQL unquoted and
// must be plain digits. Step 3.5.55 needs the nominals P0, X2 and Y2 as step 2.2.9 leaves them, so
// the version order matters. The payroll renumbering and step 2.2.9 each run in a transaction, and
// unusable payroll data ends step 2.1.53 with a throw.
QString NomRow(const QString& type, const QString& seq, const QString& no, const QString& group, const QString& desc)
{
    return QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomPLGroup, NomStkType, NomDesc, NomDFDescNo, "
                          "NomDFVAT, NomDFCostC, NomScaleVAT, NomTaxRef, NomNAID) VALUES (%1, %2, %3, %4, '', %5, 0, 'VO', "
                          "'', False, 0, 0)")
        .arg(SqlQuote(type), SqlQuote(seq), no, group, SqlQuote(desc));
}

QString PLGroupRow(const QString& no, const QString& desc, const QString& types, const QString& seq, int head)
{
    // The head must be the heading number valid at the moment of the insert. Step 2.2.9 adds group
    // 80 under heading 29 and relies on its later move of 29 to 32 to take the group along.
    return QStringLiteral("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (%1, %2, %3, %4, %5)")
        .arg(no, SqlQuote(desc), SqlQuote(types), SqlQuote(seq), QString::number(head));
}

// One half of an opening-balance transfer dated with the no-date value.
QString OpeningLine(long id, bool from, const QString& nom, const QString& desc, double net)
{
    // The pair of date #01/01/1961# and VAT claim -2 marks a line as an opening balance, and step
    // 3.5.55 uses that pair to tell such lines from ordinary transfers. The two halves need
    // consecutive ids, 'F' first and 'T' next. QString::number writes a decimal point whatever the
    // locale, so the amount stays valid SQL.
    return QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvCC, InvType, InvDesc, InvNet, "
                          "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvOFDate, InvDuzDate, InvVATClaim, InvQty, "
                          "InvDueDate, InvPaidInd, InvSorDestID, InvPRCreated) VALUES (%1, 0, #01/01/1961#, 'Profit', %2, "
                          "'', %3, %4, %5, 0, 'VO', 0, 0, '', #01/01/1961#, #01/01/1961#, -2, 0, #01/01/1961#, 'F', 0, '')")
        .arg(QString::number(id), SqlQuote(nom), from ? "'F'" : "'T'", SqlQuote(desc), QString::number(net, 'f', 4));
}

} // namespace

// 2.1.53: updates PREmployeeDetails, PREmployments, PRPay; deletes rows of Payments
void ConvertTo2p1p53(jet::Database& db)
{
    // Payments without a valid payment account are removed; the documents
    // they belonged to are listed for the user to pay off again.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT Payments.PayInvID, Customers.NABusName, Invoice.InvNAID, Invoice.InvDate, Invoice.InvRef, Invoice.InvType "
        "FROM (Payments LEFT JOIN Invoice "
        "ON Payments.PayInvID = Invoice.InvID) LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID "
        "WHERE Payments.PayNom = '' OR Payments.PayNom = 'NP' OR Payments.PayNom IS NULL",
        jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        QString msg = QStringLiteral("Invalid Payments have been detected against the following Invoices:\r\r");
        // Keeps what is needed to settle the documents again after the recordset is closed and the
        // payments are deleted.
        struct Document { vb::Variant naid, date, ref; QString type; };
        std::vector<Document> documents;
        while (!rs->EOF_()) {
            const vb::Variant date = rs->Fields("InvDate").Value();
            const vb::Variant type = rs->Fields("InvType").Value();
            // The left joins let a payment without an invoice through. Its type is then Null and
            // is stored as an empty string, which keeps it out of the recheck below but not out of
            // the message.
            documents.push_back({rs->Fields("InvNAID").Value(), date, rs->Fields("InvRef").Value(),
                                 type.IsNull() ? QString() : type.ToString()});
            msg +=
                QStringLiteral("#%1 - %2 (%3 Ref:%4)\r")
                    .arg(rs->Fields("PayInvID").Value().ToString(),
                         rs->Fields("NABusName").Value().IsNull() ? QString()
                                                                  : rs->Fields("NABusName").Value().ToString(),
                         date.IsNull() ? QString() : date.ToString(),
                         rs->Fields("InvRef").Value().IsNull() ? QString() : rs->Fields("InvRef").Value().ToString());
            rs->MoveNext();
        }
        rs->Close();
        // Uses the same three conditions as the query above, so the payments deleted are the ones
        // listed. It has to run before the recheck, which must not count them any more.
        ExecFail(db, "DELETE FROM Payments WHERE PayNom = '' OR PayNom = 'NP' OR PayNom IS NULL");
        // The documents those payments belonged to are settled again from
        // the payments they have left.
        for (const Document& d : documents)
            if (!d.type.isEmpty()) RecheckDocument(db, d.naid, d.date, d.ref, d.type);
        msg += QStringLiteral("\rThe invalid payments have been deleted - You should now use the Debtors/Creditors\r"
                              "Screens to pay off these invoices with the correct Payment Accounts");
        // Shown only after the deletion and the recheck have gone through, since the text reports
        // them as done.
        forms::MsgBox(msg, forms::vbInformation);
    } else {
        rs->Close();
    }

    // The payments part applies to all data sets; the payroll part below only to those whose
    // current payroll year is 3, and its queries select that same year.
    if (LookupLong(db, "SELECT PRCFCurrentYear FROM PRControl") != 3) return;
    // Data the payroll cannot be converted from stops the conversion; the
    // driver puts the data set back as it was.
    const vb::Variant missing = Lookup(db, "SELECT PREmployeeDetails.PRENAID FROM (PREmployeeDetails LEFT JOIN "
                                           "PREmployments ON PREmployeeDetails.PRENAID = "
                                           "PREmployments.PRTNAID) LEFT JOIN PRPay ON (PREmployments.PRTNAID = "
                                           "PRPay.PRPNAID AND PREmployments.PRTPYEmployCount "
                                           "= PRPay.PRPPYEmployCount AND PREmployments.PRTPayrollYear = "
                                           "PRPay.PRPPayrollYear) WHERE PREmployments.PRTNAID IS "
                                           "NULL OR PRPay.PRPNAID IS NULL");
    QString fault;
    long faultNo = 88001;
    // An empty result means that no row was found, so here it is the good case. A value is the
    // number of the first employee without an employment or without a matching pay record.
    if (!missing.IsEmpty())
        fault = QStringLiteral("Error 88001: Payroll | Update Data\rInvalid Records detected for Employee #%1\r"
                               "Cannot proceed with this data - Please call Ulvor").arg(missing.ToString());
    // The second check runs only if the first found nothing, so the user is told of one fault at a
    // time and faultNo matches the text.
    if (fault.isEmpty()) {
        const vb::Variant orphan =
            Lookup(db, "SELECT Customers.NAID FROM Customers LEFT JOIN PREmployeeDetails ON Customers.NAID = "
                       "PREmployeeDetails.PRENAID "
                       "WHERE Customers.NARecType LIKE '*[P]*' AND PREmployeeDetails.PRENAID IS NULL");
        if (!orphan.IsEmpty()) {
            faultNo = 88002;
            fault = QStringLiteral("Error 88002: Payroll | Update Data\rPayroll Type Customers Detected without Employee "
                                   "Records - #%1\rCannot proceed with this data - Please call Ulvor").arg(orphan.ToString());
        }
    }
    // The message is shown before the throw, which carries the same number and text to the driver.
    // Nothing of the renumbering below has started at this point.
    if (!fault.isEmpty()) {
        forms::MsgBox(fault, forms::vbCritical);
        throw vb::Error(faultNo, QStringLiteral("Update Data"), fault);
    }
    // Employees without an employment in year 3 do not appear in the loop below, so their count is
    // set here.
    ExecFail(db, "UPDATE PREmployeeDetails SET PREPYEmployCount = 0 WHERE PRENAID NOT IN "
             "(SELECT PRTNAID FROM PREmployments WHERE PRTPayrollYear = 3)");
    // The employment number is stored in three tables that are joined on it, so the changes are
    // committed together.
    db.BeginTrans();
    // The sort order is part of the algorithm: the loop recognises a new employee or a new
    // employment only by comparing a row with the one before it. An employment with several pay
    // records comes back as several rows.
    jet::RecordsetPtr rows = db.OpenRecordset(
        "SELECT PREmployeeDetails.PRENAID, PREmployments.PRTID, PREmployments.PRTPYEmployCount, PRPay.PRPID FROM "
        "(PREmployeeDetails LEFT JOIN PREmployments ON PREmployeeDetails.PRENAID = PREmployments.PRTNAID) LEFT JOIN PRPay ON "
        "(PREmployments.PRTNAID = PRPay.PRPNAID AND PREmployments.PRTPYEmployCount = PRPay.PRPPYEmployCount AND "
        "PREmployments.PRTPayrollYear = PRPay.PRPPayrollYear) WHERE PREmployments.PRTPayrollYear = 3 ORDER BY "
        "PREmployeeDetails.PRENAID, PREmployments.PRTPYEmployCount",
        jet::dbOpenSnapshot);
    struct Row { long naid, prtid, count, prpid; };
    std::vector<Row> list;
    while (!rows->EOF_()) {
        const vb::Variant pay = rows->Fields("PRPID").Value();
        // A pay id of -1 stands for an employment without a pay record, and the loop then leaves
        // PRPay alone.
        list.push_back({rows->Fields("PRENAID").Value().ToLong(), rows->Fields("PRTID").Value().ToLong(),
                        rows->Fields("PRTPYEmployCount").Value().ToLong(), pay.IsNull() ? -1 : pay.ToLong()});
        rows->MoveNext();
    }
    rows->Close();
    // Closes gaps in the numbering. An employee with old numbers 2, 2 and 5 gets 1, 1 and 2: the
    // first row starts at 1, a repeated old number keeps the count, and a changed one raises it.
    // lastCount must hold the old number, not the new one, for this comparison to work.
    long lastNaid = -1, lastCount = 0, count = 0;
    for (const Row& r : list) {
        if (r.naid != lastNaid) count = 1;
        else if (r.count != lastCount) ++count;
        lastNaid = r.naid;
        lastCount = r.count;
        // Written again for each row, so the last row of an employee leaves the highest number, 2
        // in the example.
        ExecFail(db, QStringLiteral("UPDATE PREmployeeDetails SET PREPYEmployCount = %1 WHERE PRENAID = %2")
                         .arg(count)
                         .arg(r.naid));
        // Rows are addressed by their own ids, not by the employment number, so a number just
        // written cannot be confused with an old one still waiting.
        ExecFail(db, QStringLiteral("UPDATE PREmployments SET PRTPYEmployCount = %1 WHERE PRTID = %2").arg(count).arg(r.prtid));
        if (r.prpid >= 0)
            ExecFail(db, QStringLiteral("UPDATE PRPay SET PRPPYEmployCount = %1 WHERE PRPID = %2").arg(count).arg(r.prpid));
    }
    db.CommitTrans();
}

// 2.2.1: updates Invoice
void ConvertTo2p2p1(jet::Database& db)
{
    // Only claims of -1 are reset. The value -2, which marks opening balances, stays untouched.
    ExecFail(db, "UPDATE Invoice SET InvVatClaim = 0 WHERE (InvType = 'P' OR InvType = 'S') AND InvVatClaim = -1 AND InvStkID IN "
             "(SELECT DSIDNo FROM Deadstock WHERE DSIDType LIKE 'Z*')");
}

// 2.2.9: creates NomTotsMonthly; re-creates fields of PLBSRptHeadings; drops NomTotsMonthly
void ConvertTo2p2p9(jet::Database& db)
{
    db.BeginTrans();
    // An older table of this name gives way to the new layout, and its totals are not carried
    // over. The index on NomTotNom is required but not unique, since a nominal has a row for each
    // month and year.
    DropTable(db, "NomTotsMonthly");
    CreateTable(db, Table("NomTotsMonthly",
                          {TextField("NomTotNom", 4, "\"Z\""), TextField("NomTotType", 1, "\"C\""),
                           LongField("NomTotMonth"), IntegerField("NomTotYearID"), CurrencyField("NomTotVal")},
                          {Index("NomTotNom", {"NomTotNom"}, xavdefs::Required)}));
    // The width matters further down: "Assets Less Current Liabilities" has 31 characters and must
    // fit when the heading is inserted.
    RecreateField(db, "PLBSRptHeadings", TextField("RHDesc", 32), false);
    // Turns Q3 into X3 and P4 into Y4. It must run before P1 and P2 are inserted below, or those
    // would be changed as well. Number 0 is left out, so P0 keeps its letter and goes to group 80
    // in the next statement.
    Exec(db, "UPDATE NominalCodes SET NomType = IIf(NomType = 'Q', 'X', 'Y') WHERE (NomType = 'P' OR NomType = 'Q') "
             "AND NomNo > 0");
    Exec(db, "UPDATE NominalCodes SET NomPLGroup = 80 WHERE NomType = 'P' AND NomNo = 0");
    Exec(db, NomRow("X", "y", "2", "100", "Pre-Paid Sales"));
    Exec(db, NomRow("Y", "y", "2", "102", "Pre-Paid Purchases"));
    // Groups 80 to 82 are filed under heading 29, the number in force here; the move below takes
    // them along to 32. Group 73 points to heading 26, which does not move.
    Exec(db, PLGroupRow("80", "Profit B/F", "P", "K", 29));
    Exec(db, PLGroupRow("81", "Trading Profit", "P", "L", 29));
    Exec(db, PLGroupRow("82", "Non-Trading Profit", "P", "M", 29));
    Exec(db, PLGroupRow("73", "Cash at Bank & Petty Cash", "BC", "E", 26));
    Exec(db, NomRow("P", "z", "1", "81", "Trading Profit"));
    Exec(db, NomRow("P", "z", "2", "82", "Non-Trading Profit"));
    // A heading moves together with the groups that point to it.  A heading
    // no group points to keeps its number, and so does one whose new number
    // is taken (its groups then stay with it).
    const int moves[][3] = {{29, 32, 8}, {28, 30, 6}, {27, 28, 4}};
    // The entries hold old number, new number and new sequence. The order frees each target in
    // time: 28 has to go to 30 before 27 can become 28.
    for (const auto& m : moves) {
        if (LookupLong(db, QStringLiteral("SELECT COUNT(*) FROM PLBSRptHeadings INNER JOIN PLGroups ON "
                                          "PLBSRptHeadings.RHNo = PLGroups.PLRptHeadNo WHERE PLBSRptHeadings.RHNo = %1")
                               .arg(m[0])) == 0)
            continue;
        Exec(db, QStringLiteral("UPDATE PLBSRptHeadings SET RHNo = %2, RHSeq = %3 WHERE RHNo = %1")
                     .arg(m[0])
                     .arg(m[1])
                     .arg(m[2]));
        // Counting the old number shows whether the heading really moved. If it is still there,
        // the groups keep pointing to it.
        if (LookupLong(db, QStringLiteral("SELECT COUNT(*) FROM PLBSRptHeadings WHERE RHNo = %1").arg(m[0])) == 0)
            Exec(db, QStringLiteral("UPDATE PLGroups SET PLRptHeadNo = %2 WHERE PLRptHeadNo = %1").arg(m[0]).arg(m[1]));
    }
    for (const auto& h : {std::pair{27, "Total Assets"}, std::pair{29, "Assets Less Current Liabilities"},
                          std::pair{31, "Total Net Assets"}}) {
        // The totals take the numbers 27, 29 and 31. Their sequences 3, 5 and 7 place them just
        // ahead of the moved headings, which received 4, 6 and 8.
        const int seq = h.first == 27 ? 3 : h.first == 29 ? 5 : 7;
        Exec(db, QStringLiteral("INSERT INTO PLBSRptHeadings (RHNo, RHRptType, RHDesc, RHSeq, RHType, RHPrint) VALUES "
                                "(%1, 'B', %2, %3, 'T', True)")
                     .arg(QString::number(h.first), SqlQuote(h.second), QString::number(seq)));
    }
    Exec(db, "UPDATE PLGroups SET PLDesc = 'Bank Overdraft', PLNomTypes = 'AB' WHERE PLGroupNo = 71");
    Exec(db, "UPDATE PLGroups SET PLNomTypes = 'AB' WHERE PLGroupNo = 74");
    // Groups 100 and 102 now list the letters X and Y, matching the nominals that changed from Q
    // and P above.
    Exec(db, "UPDATE PLGroups SET PLNomTypes = 'X' WHERE PLGroupNo = 100");
    Exec(db, "UPDATE PLGroups SET PLNomTypes = 'Y' WHERE PLGroupNo = 102");
    db.CommitTrans();
}

// 2.4.4: updates Usage
void ConvertTo2p4p4(jet::Database& db)
{
    // With this flag set the step does nothing, so the use values stay as they are.
    if (m_blnPassedStep2p3p5) return;
    // The year-end date itself is included. It comes from the global object and must be loaded
    // before the step runs.
    ExecFail(db, "UPDATE Usage SET UseValue = 0 WHERE UseType = 'P' AND UseAccDate <= " +
                     ulvshared::SqlDate(xavora::g->g_dtmLastYE));
}

// 3.3.54: updates Invoice, Deadstock
void ConvertTo3p3p54(jet::Database& db)
{
    // The money format rounds half away from zero (0.125 gives 0.13).
    Exec(db, "UPDATE Invoice SET InvVAT = Format(InvVAT, '#,##0.00')");
    Exec(db, "UPDATE Deadstock SET DSUoMConv = 1 WHERE DSIDType = 'ZI'");
}

// 3.5.55: adds fields to StockTake; drops NomTotals; updates NominalCodes, Invoice, Control, StockTake
void ConvertTo3p5p55(jet::Database& db)
{
    ExecFail(db, "DROP TABLE NomTotals");
    // Puts Y2 into the group of X1, and the next statement puts X2 into the group of Y1. Both read
    // nominals numbered 1 and write nominals numbered 2, so neither affects the other.
    ExecFail(db, "UPDATE NominalCodes SET NomPLGroup = " +
             QString::number(LookupLong(db, "SELECT NomPLGroup FROM NominalCodes WHERE NomType = 'X' AND NomNo = 1")) +
             " WHERE NomType = 'Y' AND NomNo = 2");
    ExecFail(db, "UPDATE NominalCodes SET NomPLGroup = " +
             QString::number(LookupLong(db, "SELECT NomPLGroup FROM NominalCodes WHERE NomType = 'Y' AND NomNo = 1")) +
             " WHERE NomType = 'X' AND NomNo = 2");
    // Takes the next free number of type A: with A7 as the highest, the code is A8. The transfers
    // below already use this code, although its NominalCodes row is inserted only later and only
    // if needed.
    const long assetNo = LookupLong(db, "SELECT MAX(NomNo) FROM NominalCodes WHERE NomType = 'A'") + 1;
    const QString asset = "A" + QString::number(assetNo);

    struct StockNom { QString code; QString stkType; long group; };
    std::vector<StockNom> noms;
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT NomType, NomNo, NomStkType, NomPLGroup FROM NominalCodes WHERE "
                                              "NomStkType LIKE 'Z*'", jet::dbOpenSnapshot);
    // Remembers the report group of the ZS nominal for the new asset nominal. It stays 0 when
    // there is no such nominal.
    long zsGroup = 0;
    while (!rs->EOF_()) {
        StockNom n{rs->Fields("NomType").Value().ToString() + rs->Fields("NomNo").Value().ToString(),
                   rs->Fields("NomStkType").Value().ToString(), rs->Fields("NomPLGroup").Value().ToLong()};
        if (n.stkType == "ZS") zsGroup = n.group;
        noms.push_back(n);
        rs->MoveNext();
    }
    rs->Close();

    bool moved = false;
    for (const StockNom& n : noms) {
        // Opening balances are left out by their date and claim marker, because they are summed
        // and moved separately below.
        jet::RecordsetPtr t = db.OpenRecordset(
            QStringLiteral("SELECT InvID, InvType FROM Invoice WHERE InvNom = %1 AND (InvType = 'T' OR InvType = 'F') AND "
                           "NOT (InvDate = #01/01/1961# AND InvVatClaim = -2)").arg(SqlQuote(n.code)), jet::dbOpenSnapshot);
        std::vector<long> firsts;
        while (!t->EOF_()) {
            const long id = t->Fields("InvID").Value().ToLong();
            // A transfer is stored as an 'F' line followed by its 'T' line under the next id.
            // Finding T with id 501 or F with id 500 therefore both give 500 as the start of the
            // pair.
            firsts.push_back(t->Fields("InvType").Value().ToString() == "T" ? id - 1 : id);
            t->MoveNext();
        }
        t->Close();
        for (long first : firsts) {
            moved = true;
            // The old code is added to the description of both lines, so the origin stays readable
            // after the nominal is replaced. Cutting the text to 30 characters leaves room for it.
            Exec(db, QStringLiteral("UPDATE Invoice SET InvDesc = Left(InvDesc, 30) & ' ' & %1 WHERE InvID IN (%2, %3)")
                     .arg(SqlQuote(n.code)).arg(first).arg(first + 1));
            // The last condition limits the change to the line that carries the stock nominal; the
            // other half of the transfer keeps its own.
            Exec(db, QStringLiteral("UPDATE Invoice SET InvNom = %1 WHERE InvID IN (%2, %3) AND InvNom = %4")
                     .arg(SqlQuote(asset)).arg(first).arg(first + 1).arg(SqlQuote(n.code)));
        }
    }
    // The opening balances of the stock nominals move to the new asset nominal.
    double total = 0;
    // Only the 'T' half is looked up; its partner is the line one id lower. The amount must be
    // added to the total before both halves are set to zero.
    for (const StockNom& n : noms) {
        const vb::Variant id = Lookup(db, QStringLiteral("SELECT InvID FROM Invoice WHERE InvNom = %1 AND InvType = 'T' AND "
                                                     "InvDate = #01/01/1961# AND InvVatClaim = -2").arg(SqlQuote(n.code)));
        if (id.IsEmpty()) continue;
        total += Lookup(db, QStringLiteral("SELECT InvNet FROM Invoice WHERE InvID = %1").arg(id.ToLong())).ToDouble();
        ExecFail(db, QStringLiteral("UPDATE Invoice SET InvNet = 0 WHERE InvID IN (%1, %2)")
                         .arg(id.ToLong() - 1)
                         .arg(id.ToLong()));
    }
    // If no transfer moved and the balances sum to zero, neither the asset nominal nor an opening
    // balance is written.
    if (total != 0 || moved) {
        Exec(db, NomRow("A", "P", QString::number(assetNo), QString::number(zsGroup), "Stock Adjustments"));
        const long next = LookupLong(db, "SELECT CFNextInv FROM Control");
        // Replaces the cleared balances by one pair. Balances of 100 and 250 give -350 on P0 and
        // 350 on the asset nominal, under the ids next and next + 1, hence the counter moves on by
        // 2.
        Exec(db, OpeningLine(next, true, "P0", " Opening Balance", -total));
        Exec(db, OpeningLine(next + 1, false, asset, " Opening Balance", total));
        Exec(db, "UPDATE Control SET CFNextInv = CFNextInv + 2");
    }
    // The number read here is used for both the group and its nominal W1, and the counter is
    // advanced only after that.
    const long group = LookupLong(db, "SELECT CFNextPLGroupNo FROM Control");
    Exec(db, PLGroupRow(QString::number(group), "Deadstock Revaluation", "W", "L", 3));
    Exec(db, NomRow("W", "z", "1", QString::number(group), "Deadstock Revaluation"));
    Exec(db, "UPDATE Control SET CFNextPLGroupNo = CFNextPLGroupNo + 1");
    AddField(db, "StockTake", At(CurrencyField("STKFIFOValueSeen"), 8));
    // Gives the existing stock-take rows a value, since adding the column does not count as having
    // set one.
    Exec(db, "UPDATE StockTake SET STKFIFOValueSeen = 0");
}

// Passes the driver's database on and ignores the flag; errors thrown by a step travel through the
// lambda to the driver.
XAV_CONVERSION_STEP("2.1.53", [](jet::Database& db, bool) { ConvertTo2p1p53(db); })
XAV_CONVERSION_STEP("2.2.1", [](jet::Database& db, bool) { ConvertTo2p2p1(db); })
XAV_CONVERSION_STEP("2.2.9", [](jet::Database& db, bool) { ConvertTo2p2p9(db); })
XAV_CONVERSION_STEP("2.4.4", [](jet::Database& db, bool) { ConvertTo2p4p4(db); })
XAV_CONVERSION_STEP("3.3.54", [](jet::Database& db, bool) { ConvertTo3p3p54(db); })
XAV_CONVERSION_STEP("3.5.55", [](jet::Database& db, bool) { ConvertTo3p5p55(db); })

} // namespace Update_DataSet
