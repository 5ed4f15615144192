/*
 * Creates the tables, sets the shared globals and binds a report object to them for each test, in
 * that order; TearDown lets the report object go first and the scratch data set last. A test
 * writes its invoices, payments, transfers and stock items through the insert helpers, asks
 * reports() for SQL and runs it with open(). budgetRows then turns the records into text lines
 * that can be compared with a plain list.
 */
#pragma once
// A scratch data set with the tables the budget reports read, and a host
// standing for the accounts forms that make the budget report object through
// the class loader and bind it to the run's global objects.
#include "libs/accounts/budgets/clsBudgetReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "tests/TestSupport.h"

#include <QString>
#include <QStringList>

namespace budgettest {

// The accounts form's side of the contract: it makes the object by library
// and class name and hands its binding object g and PublicFunctions.
class BudgetHost {
public:
    BudgetHost(const std::shared_ptr<Declarations>& g, const std::shared_ptr<PublicFunctions>& pf)
    {
        vb::ObjectPtr made = loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsBudgetReports"));
        reports = std::dynamic_pointer_cast<clsBudgetReports>(made);
        // The cast gives null if the loader returns nothing or an object of another class. Binding
        // is then skipped, and SetUp reports the failure through its assertion.
        if (!reports) return;
        reports->identifyClass()->Setg(g);
        reports->identifyClass()->Setpf(pf);
    }
    // The accounts library's globals outlive this object, so they are cleared here; otherwise they
    // could hold one test's objects into the next. The body runs before the members are destroyed,
    // so reports may still exist at this point.
    ~BudgetHost()
    {
        ulvaccounts::g.reset();
        ulvaccounts::pf.reset();
    }
    std::shared_ptr<clsBudgetReports> reports;
};

// A recordset's rows as text: the named fields joined by "|", values trimmed.
inline QStringList budgetRows(jet::Recordset& rs, const QStringList& fields)
{
    QStringList out;
    // With no records both ends are true at once, and MoveFirst would raise an error.
    if (rs.EOF_() && rs.BOF_()) return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        QStringList cells;
        for (const QString& f : fields) {
            const vb::Variant v = rs.Fields(f).Value();
            // Null and empty text both give an empty cell, so a comparison cannot tell them apart.
            cells << (v.IsNull() ? QString() : v.ToString().trimmed());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class BudgetDataSet : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below use its g, pf and run.
        ScratchDataSet::SetUp();
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // Letters and digits only, since StockValueGroupQuery accepts no other characters, apart
        // from the underscore, in a query name that ends with this id.
        g->g_strPCID = QStringLiteral("A1B2C3D4E5F6");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral(" £ ");
        // The marker from which months are numbered. April 2024 is 63 years and 3 months later, so
        // 63 * 12 + 3 = 759, and May 2024 is 760.
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo INTEGER, NomDesc TEXT(30), NomStkType TEXT(2), "
            "NomPLGroup LONG, NomSeq TEXT(3))");
        run("CREATE TABLE StockTypes (STType TEXT(2))");
        run("CREATE TABLE Control (CtlID LONG)");
        run("INSERT INTO Control (CtlID) VALUES (1)");
        run("CREATE TABLE Planner (PLNType TEXT(1), PLNName TEXT(15), PLNKey TEXT(4), PLNIndex LONG, "
            "PLNJan SINGLE, PLNFeb SINGLE, PLNMar SINGLE, PLNApr SINGLE, PLNMay SINGLE, PLNJun SINGLE, PLNJul SINGLE, "
            "PLNAug SINGLE, PLNSep SINGLE, PLNOct SINGLE, PLNNov SINGLE, PLNDec SINGLE, "
            "PLNJanComment TEXT(60), PLNFebComment TEXT(60), PLNMarComment TEXT(60), PLNAprComment TEXT(60), "
            "PLNMayComment TEXT(60), PLNJunComment TEXT(60), PLNJulComment TEXT(60), PLNAugComment TEXT(60), "
            "PLNSepComment TEXT(60), PLNOctComment TEXT(60), PLNNovComment TEXT(60), PLNDecComment TEXT(60))");
        run("CREATE TABLE PLBSRptHeadings (RHNo LONG, RHRptType TEXT(1), RHDesc TEXT(30), RHType TEXT(1), "
            "RHPrint TEXT(1), RHSeq TEXT(1))");
        run("CREATE TABLE PLGroups (PLGroupNo LONG, PLDesc TEXT(30), PLNomTypes TEXT(5), PLSeq TEXT(1), "
            "PLRptHeadNo LONG)");
        // The insert helpers name no columns, so their values must follow the column order given
        // here. A column added or moved in a table means changing its helper as well.
        run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(10), InvNom TEXT(4), "
            "InvCC TEXT(4), InvType TEXT(1), InvNet CURRENCY, InvVAT CURRENCY, InvStkID LONG, InvPaidInd TEXT(1))");
        run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4), PayDate DATETIME, PayAmnt CURRENCY, "
            "PayRef TEXT(10))");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(35))");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSTradNom TEXT(4), DSDesc TEXT(30))");
        run("CREATE TABLE CostCentreGroupContents (CCGCCCGNo LONG, CCGCCostCentreNo LONG, CCGCCostProportion DOUBLE)");
        run("CREATE TABLE Budgets (BUID LONG, BUName TEXT(30))");
        run("CREATE TABLE BudgetDetails (BUDBUID LONG, BUDMonth LONG, BUDNom TEXT(4), BUDRecType TEXT(1), "
            "BUDValue DOUBLE)");
        run("INSERT INTO Customers VALUES (1, 'Hill Farm')");
        run("INSERT INTO Customers VALUES (2, 'Feed Supplies Ltd')");
        // Made last, once the shared globals are set and the tables exist. A failed assertion in
        // SetUp keeps the test body from running, so reports() can use the pointer without a
        // check.
        host = std::make_unique<BudgetHost>(g, pf);
        ASSERT_TRUE(host->reports);
    }

    void TearDown() override
    {
        // The host clears the accounts library's globals while the scratch data set is still up.
        host.reset();
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    clsBudgetReports& reports() { return *host->reports; }

    // A nominal code; stkType "NULL" leaves the stock type unwritten.
    void nominal(const char* type, int no, const char* desc, const char* stkType = "", int plGroup = 0,
                 const char* seq = "")
    {
        const QString stk = QString::fromLatin1(stkType) == QLatin1String("NULL")
                                ? QStringLiteral("NULL")
                                : QStringLiteral("'%1'").arg(QLatin1String(stkType));
        run(QStringLiteral("INSERT INTO NominalCodes VALUES ('%1', %2, '%3', %4, %5, '%6')")
                .arg(QLatin1String(type)).arg(no).arg(QLatin1String(desc), stk).arg(plGroup).arg(QLatin1String(seq)));
    }
    // One invoice line; the date month first.
    void line(int id, int naid, const char* usDate, const char* ref, const char* type, const char* nom, double net,
              double vat, int stkId = 0, const char* cc = "")
    {
        // The parameters take type before nominal, but the table has nominal, cost centre, type;
        // the order of the arg calls makes the switch. Jet reads a date between # signs month
        // first, so 04/10/2024 is 10 April.
        run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, #%3#, '%4', '%5', '%6', '%7', %8, %9, %10, 'N')")
                .arg(id).arg(naid).arg(QLatin1String(usDate), QLatin1String(ref), QLatin1String(nom), QLatin1String(cc),
                                       QLatin1String(type))
                .arg(net).arg(vat).arg(stkId));
    }
    void payment(int id, int invId, const char* usDate, double amount, const char* nom = "B1", const char* ref = "")
    {
        run(QStringLiteral("INSERT INTO Payments VALUES (%1, %2, '%3', #%4#, %5, '%6')")
                .arg(id).arg(invId).arg(QLatin1String(nom), QLatin1String(usDate)).arg(amount).arg(QLatin1String(ref)));
    }
    // A transfer: the "F" row id, the "T" row id + 1.
    void transfer(int id, const char* usDate, const char* fromNom, const char* toNom, double net)
    {
        // Both halves carry the same date, reference and positive amount; only type and nominal
        // differ. A transfer with id 10 also takes 11, so the next id must leave room. No payment
        // row is written.
        line(id, 0, usDate, "TR", "F", fromNom, net, 0);
        line(id + 1, 0, usDate, "TR", "T", toNom, net, 0);
    }
    // The id is what line() takes as stkId, whose default 0 stands for no item, so items should be
    // numbered from 1.
    void stockItem(int id, const char* type, const char* tradNom, const char* desc = "Item")
    {
        run(QStringLiteral("INSERT INTO Deadstock VALUES (%1, '%2', '%3', '%4')")
                .arg(id).arg(QLatin1String(type), QLatin1String(tradNom), QLatin1String(desc)));
    }

    jet::RecordsetPtr open(const QString& sql)
    {
        // An empty name makes a temporary query that DAO does not save, so nothing has to be
        // deleted afterwards.
        return g->DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    }

    std::unique_ptr<BudgetHost> host;
};

} // namespace budgettest
