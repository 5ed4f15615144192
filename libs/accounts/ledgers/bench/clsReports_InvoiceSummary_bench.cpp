// The invoice summary of a sales and purchase ledger (goal: 50,000 invoice
// lines under 2 s), on a copy of the data set that XAVORA_BENCH_HERD names,
// with a bench ledger added to the copy: invoices of two lines each, spread
// over the data set's customers and five years, two in three of them part
// or fully paid.  Sizes 12,500, 25,000 and 50,000 lines, each measured as
// the plain DAO summary with payments and as the debtors and creditors at a
// year end (status date, ordered ADO result), so that the growth shows.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace clsReports_InvoiceSummary_bench {

// A copy of the named data set with a ledger of `lines` invoice lines added.
struct BenchLedger {
    // Declared first and so destroyed last: the folder is removed only after the destructor has
    // closed the database file inside it.
    QTemporaryDir dir;
    // Also published as ulvshared::g, but kept here so that the destructor can still close the
    // database after the global reference is gone.
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    // Empty when the ledger is ready. The constructor reports a failed copy or a vb::Error here
    // instead of throwing, so a benchmark has to test it before using the ledger.
    std::string error;

    explicit BenchLedger(int lines)
    {
        const QString named = qEnvironmentVariable("XAVORA_BENCH_HERD");
        const QString copy = dir.filePath(QStringLiteral("LEDGER.VDF"));
        if (named.isEmpty() || !QFile::copy(named, copy)) {
            error = "XAVORA_BENCH_HERD names no data set that can be copied";
            return;
        }
        // QFile::copy carries the source's permissions over, so a copy of a read-only data set
        // could not take the added ledger without this.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        try {
            g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
            g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
            // Ends the names of the stored queries, for example "TempSumPayments" followed by this
            // text.
            g->g_strPCID = QStringLiteral("BENCHPC00001");
            g->strCurFormat = QStringLiteral("#,##0.00");
            g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
            // clsReports finds its globals through G(), PF() and DAO(), which try ulvaccounts
            // first and fall back on ulvshared; only the latter is bound here.
            ulvshared::g = g;
            pf->Setg(g);
            ulvshared::pf = pf;
            ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
            // Comes last because the inserts format their dates through pf and write through the
            // open database.
            addLedger(lines);
        } catch (const vb::Error& e) {
            error = e.Description().toStdString();
        }
    }
    ~BenchLedger()
    {
        // The globals and the ADO connection, which was built on the database, are let go before
        // the database closes. DBDll is null when the copy failed.
        ulvshared::DAO_ADO.reset();
        ulvshared::pf.reset();
        ulvshared::g.reset();
        g->ADOcnDll.reset();
        if (g->DBDll) g->DBDll->Close();
    }

    void addLedger(int lines)
    {
        jet::Database& db = *g->DBDll;
        std::int32_t customers = 0;
        {
            jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Customers"), 4);
            customers = vb::CLng((*rs)(QStringLiteral("N")));
        }
        jet::RecordsetPtr ids = db.OpenRecordset(QStringLiteral("SELECT NAID FROM Customers ORDER BY NAID"), 4);
        std::vector<std::int32_t> naids;
        for (; !ids->EOF_(); ids->MoveNext()) naids.push_back(vb::CLng((*ids)(QStringLiteral("NAID"))));
        // A data set without customers gets forty, numbered 900001 to 900040. The %1 marker occurs
        // twice, so each number also ends the name.
        if (naids.empty()) {
            for (int n = 1; n <= 40; ++n)
                db.Execute(QStringLiteral("INSERT INTO Customers (NAID, NABusName) VALUES (%1, 'Bench Party %1')").arg(900000 + n));
            naids.clear();
            for (int n = 1; n <= 40; ++n) naids.push_back(900000 + n);
        }
        (void)customers;
        std::int32_t firstId = 1;
        {
            jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Max(InvID) AS M FROM Invoice"), 4);
            const vb::Variant m = (*rs)(QStringLiteral("M"));
            // Max over an empty table is Null, which starts the ids at 1; a highest id of 812
            // would start them at 813. Payment ids follow the same rule.
            firstId = m.IsNull() ? 1 : vb::CLng(m) + 1;
        }
        std::int32_t payId = 1;
        {
            jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Max(PayID) AS M FROM Payments"), 4);
            const vb::Variant m = (*rs)(QStringLiteral("M"));
            payId = m.IsNull() ? 1 : vb::CLng(m) + 1;
        }
        // One transaction spans the whole ledger, so the inserts are committed together and not
        // one at a time.
        db.BeginTrans();
        const vb::Date start = vb::DateSerial(2019, 4, 1);
        for (int i = 0; i < lines; ++i) {
            const int invoice = i / 2;
            const std::int32_t id = firstId + i;
            // 1825 is five times 365, so dates run from 1 April 2019 to 29 March 2024 and then
            // start again; 12,500 lines make 6,250 invoices and pass through the range more than
            // three times.
            const vb::Date date = start + double(invoice % 1825);
            const bool purchase = invoice % 3 == 0;
            // Net runs from 10 to 106 and VAT is a fifth of it, so a net of 50 carries 10.
            const double net = 10 + (i % 97);
            db.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, "
                                      "InvNet, InvVAT, InvVatClaim, InvQty, InvDueDate, InvPaidInd, InvPRCreated, "
                                      "InvBatchNo, InvOFDate) VALUES (%1, %2, %3, 'B%4', '%5', '%6', 'Bench line', "
                                      "%7, %8, 0, 1, %9, 'N', '', '', #01/01/1961#)")
                           .arg(id)
                           .arg(naids[size_t(invoice) % naids.size()])
                           .arg(QLatin1Char('#') + pf->DateToUSstr(date) + QLatin1Char('#'))
                           .arg(invoice)
                           .arg(purchase ? QStringLiteral("P1") : QStringLiteral("S1"),
                                purchase ? QStringLiteral("P") : QStringLiteral("S"))
                           .arg(net)
                           .arg(net / 5)
                           .arg(QLatin1Char('#') + pf->DateToUSstr(date + 30.0) + QLatin1Char('#')));
            if (i % 2 == 0 && invoice % 3 != 2)
                db.Execute(QStringLiteral("INSERT INTO Payments (PayID, PayInvID, PayLMInvID, PayNom, PayDate, PayAmnt, "
                                          "PayRef, PayBRec) VALUES (%1, %2, 0, 'B1', %3, %4, 'P%1', 0)")
                               .arg(payId++)
                               .arg(id)
                               .arg(QLatin1Char('#') + pf->DateToUSstr(date + 20.0) + QLatin1Char('#'))
                               .arg(net));
        }
        db.CommitTrans();
    }
};

void BM_InvoiceSummaryWithPayments(benchmark::State& state)
{
    // Copying the data set and building the ledger happen before the loop, so they are not timed.
    BenchLedger ledger(int(state.range(0)));
    if (!ledger.error.empty()) {
        state.SkipWithError(ledger.error.c_str());
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        clsReports reports;
        jet::RecordsetPtr rs;
        reports.GetInvoiceSummary(&rs, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), true);
        // A DAO recordset's RecordCount is complete only once the last row has been reached, so
        // MoveLast also makes the timing cover the whole result.
        rs->MoveLast();
        rows = rs->RecordCount();
        rs->Close();
    }
    state.counters["invoices"] = double(rows);
}

void BM_DebtorsCreditorsAtYearEnd(benchmark::State& state)
{
    BenchLedger ledger(int(state.range(0)));
    if (!ledger.error.empty()) {
        state.SkipWithError(ledger.error.c_str());
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        clsReports reports;
        std::shared_ptr<jet::ado::Recordset> ado;
        // The status date is in the user's day-first form, unlike the month-first literals in the
        // inserts. The true before &ado asks for the ADO result, which is why the DAO pointer is
        // null, and the final true asks for ordering.
        reports.GetInvoiceSummary(nullptr, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false,
                                  QStringLiteral("31/03/2023"), true, false, false, 0, {}, false, {}, {}, true, nullptr,
                                  nullptr, false, {}, false, true, &ado, true);
        rows = ado ? ado->RecordCount() : 0;
    }
    state.counters["invoices"] = double(rows);
}

// A fixed count of three keeps the library from calling the function again to find a suitable
// count, which would rebuild the ledger each time.
BENCHMARK(BM_InvoiceSummaryWithPayments)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DebtorsCreditorsAtYearEnd)->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace clsReports_InvoiceSummary_bench
