/*
 * Gives ledger tests a fresh set of tables and a clsReports object to run against them. SetUp lets
 * the base class create the data set, points the library's globals at it, then creates the tables
 * and two customers; TearDown releases the globals before the base class cleans up. The helpers
 * write rows straight into the tables by SQL, so nothing is derived or checked on the way: a
 * payment, for example, leaves its invoice line's paid indicator alone. Derived fixtures call this
 * SetUp first and then add their form and grid.
 */
#pragma once
// A scratch data set with the ledger tables the report object reads
// (Invoice, Payments, Customers, NominalCodes), bound as the accounts
// library's globals, with a few helpers to add invoice lines and payments.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"

#include <QString>

namespace ledgertest {

class LedgerDataSet : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the g and pf that the base class provides.
        ScratchDataSet::SetUp();
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // Wraps the DAO database already open, so ADO and DAO code work on the same data set.
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
        g->g_strPCID = QStringLiteral("A1B2C3D4E5F6");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        // No table has a key or unique index, so tests choose their own numbers and a repeated one
        // is accepted.
        run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(10), InvNom TEXT(4), "
            "InvCC TEXT(4), InvType TEXT(1), InvDesc TEXT(30), InvNet CURRENCY, InvVAT CURRENCY, InvVATRate TEXT(2), "
            "InvStkID LONG, InvBatchNo TEXT(15), InvOFDate DATETIME, InvVatClaim INTEGER, InvQty SINGLE, "
            "InvDueDate DATETIME, InvPaidInd TEXT(1), InvPRCreated TEXT(1))");
        run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayLMInvID LONG, PayNom TEXT(4), PayDate DATETIME, "
            "PayAmnt CURRENCY, PayRef TEXT(10), PayBRec INTEGER)");
        run("CREATE TABLE Customers (NAID LONG, NAUserRef TEXT(10), NARecType TEXT(10), NASeq TEXT(3), "
            "NABusName TEXT(35), NAAdd1 TEXT(30), NAAdd2 TEXT(30), NATown TEXT(30), NACounty TEXT(20), "
            "NAPostCode TEXT(10), NASortCode TEXT(8), NAAccNo TEXT(12), NAAutoRef TEXT(10), NAAccName TEXT(35), "
            "NABeneRef TEXT(30))");
        run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo INTEGER, NomDesc TEXT(30), NomNAID LONG)");
        // Numbers 1 and 2 are therefore taken in every derived test; further customers start at 3.
        customer(1, "Hill Farm");
        customer(2, "Feed Supplies Ltd");
    }

    void TearDown() override
    {
        g->ADOcnDll.reset();
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    void customer(int naid, const char* name, const char* recType = "C", const char* seq = "")
    {
        // The first arg() fills both places marked %1, so customer 3 gets the user reference R3.
        // The name goes in unescaped and must not contain an apostrophe.
        run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq, NAUserRef) "
                           "VALUES (%1, '%2', '%3', '%4', 'R%1')")
                .arg(naid).arg(QLatin1String(name), QLatin1String(recType), QLatin1String(seq)));
    }

    // One invoice line; dates month first as in SQL.
    void line(int id, int naid, const char* usDate, const char* ref, const char* type, double net, double vat,
              int vatClaim = 0, const char* paidInd = "N", const char* usDueDate = "01/01/1961",
              const char* nom = "S1", double qty = 1)
    {
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, "
                           "InvVAT, InvVatClaim, InvQty, InvDueDate, InvPaidInd, InvPRCreated, InvBatchNo, InvOFDate) "
                           "VALUES (%1, %2, #%3#, '%4', '%5', '%6', 'Line %1', %7, %8, %9, %10, #%11#, '%12', '', '', "
                           "#01/01/1961#)")
                .arg(id).arg(naid).arg(QLatin1String(usDate), QString(QLatin1String(ref)).replace("'", "''"),
                                       QLatin1String(nom), QLatin1String(type))
                .arg(net).arg(vat).arg(vatClaim).arg(qty)
                .arg(QLatin1String(usDueDate), QLatin1String(paidInd)));
    }

    void payment(int id, int invId, const char* usDate, double amount, const char* nom = "B1", int bankRec = 0,
                 int lmInvId = 0, const char* ref = "")
    {
        // The values are filled in column order, which differs from the parameter order: lmInvId
        // comes third and bankRec last.
        run(QStringLiteral("INSERT INTO Payments (PayID, PayInvID, PayLMInvID, PayNom, PayDate, PayAmnt, PayRef, "
                           "PayBRec) VALUES (%1, %2, %3, '%4', #%5#, %6, '%7', %8)")
                .arg(id).arg(invId).arg(lmInvId).arg(QLatin1String(nom), QLatin1String(usDate)).arg(amount)
                .arg(QLatin1String(ref)).arg(bankRec));
    }

    // Whether a stored query of that name is in the data set.
    bool storedQuery(const QString& name)
    {
        // The comparison is case-sensitive, so the name must be spelled as it was stored.
        jet::QueryDefs& defs = g->DBDll->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name() == name) return true;
        return false;
    }

    // GoogleTest builds a new fixture for each test, so no report state carries over.
    clsReports reports;
};

} // namespace ledgertest
