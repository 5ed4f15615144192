// The payroll month-end payment to the Revenue.
#include "app/animals/rules/Payroll.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalTrade.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <algorithm>

namespace Temp_Shared_Stuff {

namespace {

using vb::Currency;

Currency Max0(Currency c) { return c > Currency() ? c : Currency(); }

struct MonthEnd {
    vb::Date date;
    QString ref, payNom, taxNom, nicNom;
    bool post = false, incentive = false;

    // The one reference fills both reference arguments. With the incentive set, its own text
    // replaces desc, and the calls in Run pass that same flag as reverse.
    void Post(const QString& first, const QString& second, Currency amount, const QString& desc, bool reverse) const
    {
        PostNominalTransfer(date, ref, ref, first, second, amount, incentive ? QStringLiteral("Electronic Filing Incentive") : desc,
                            QString(), reverse);
    }
};

void Run(vb::Date dteDate, const QString& strRef, const QString& strPayNom, const QString& strMonths, Currency P,
         Currency N, bool blnPost, bool blnBalance, Currency F, bool blnIncentive)
{
    jet::Database& db = *xavora::g_dbDataSet;
    MonthEnd m{dteDate, strRef, strPayNom, QString(), QString(), blnPost, blnIncentive};
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT PRCFLiabilityTax, PRCFLiability FROM PRControl"),
                                                jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            m.taxNom = vb::NzStr((*rs)(QStringLiteral("PRCFLiabilityTax")));
            m.nicNom = vb::NzStr((*rs)(QStringLiteral("PRCFLiability")));
        }
        rs->Close();
    }
    // Two liability accounts need the free amount split between PAYE and NICs; with one shared
    // account the total is enough. Two empty settings also compare as equal.
    const bool differ = m.taxNom != m.nicNom;
    const bool list = !strMonths.trimmed().isEmpty();

    if (list) {
        // With a list the amounts passed in are discarded and rebuilt from the stored months.
        P = N = F = Currency();
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT PRMPAYEAmnt, PRMNICsAmnt, PRMFreeUsed FROM PRUpdatedMonths WHERE PRMID IN (%1)")
                .arg(strMonths),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const Currency paye = vb::CCur(vb::Nz((*rs)(QStringLiteral("PRMPAYEAmnt")), 0));
            const Currency nics = vb::CCur(vb::Nz((*rs)(QStringLiteral("PRMNICsAmnt")), 0));
            const Currency used = vb::CCur(vb::Nz((*rs)(QStringLiteral("PRMFreeUsed")), 0));
            if (!differ) {
                P += paye;
                N += nics;
                F += used;
            } else if (paye >= Currency() && nics >= Currency()) {
                // The month's free amount goes against PAYE first and the rest against NICs, month
                // by month, so a surplus in one month does not lower another. PAYE 100, NICs 80
                // and used 130 add 0 to P and, with 30 left, 50 to N.
                P += Max0(paye - used);
                const Currency left = Max0(used - paye);
                N += Max0(nics - left);
                F += Max0(left - nics);
            } else {
                // A month with a negative side is netted into the larger side: PAYE 100, NICs -30
                // and used 10 add 60 to P.
                const Currency net = paye + nics - used;
                if (paye > nics) P += net;
                else N += net;
                F += used;
            }
        }
        rs->Close();
    }

    if (differ && (list || (P >= Currency() && N >= Currency()))) {
        // Without a list, each call lowers F for the next, so the order P then N decides the
        // split. With P 100, N 80 and F 130, a payment gives 0 then 50, while the incentive gives
        // 100 then 30; both end with F at 0.
        auto share = [&](Currency x) {
            Currency a;
            if (blnIncentive) {
                a = std::min(x, F);
                F -= a;
            } else if (list) {
                // The free amount was already taken off month by month above.
                a = x;
            } else {
                a = Max0(x - F);
                F = Max0(F - x);
            }
            return a;
        };
        const Currency paye = share(P);
        if (blnPost && paye != Currency())
            m.Post(strPayNom, m.taxNom, paye, QStringLiteral("PAYE Payment to Inland Revenue"), blnIncentive);
        const Currency nics = share(N);
        // F still above zero means it exceeded P and N together. The PAYE part may be posted by
        // now; the caller's rollback undoes it.
        if (!list && F > Currency())
            vb::Raise(334222, QStringLiteral("PRPayMonthEnd"), QStringLiteral("Incomplete Incentive Use!"));
        if (blnPost && nics != Currency())
            m.Post(strPayNom, m.nicNom, nics, QStringLiteral("NICS Payment to Inland Revenue"), blnIncentive);
    } else if (differ) {
        // Reached for given amounts with a negative side: the account of the larger side receives
        // the net. P 100, N -30 and F 20 pay 50 to the tax account.
        const bool toTax = P > N;
        const QString receiving = toTax ? m.taxNom : m.nicNom;
        const QString second = toTax ? m.nicNom : m.taxNom;
        Currency amount;
        if (blnIncentive) {
            amount = std::min(P + N, F);
            F -= amount;
        } else {
            amount = P + N - F;
        }
        if (blnPost) m.Post(strPayNom, receiving, amount, QStringLiteral("Month End Payment to I.R."), blnIncentive);
        if (blnBalance) {
            // At least one side is negative here, so the smaller one is, and its sign is turned
            // for the transfer: N -30 posts 30 between the two liability accounts.
            const Currency smaller = P < N ? P : (P == N ? P : N);
            PostNominalTransfer(dteDate, strRef, strRef, receiving, second, -smaller,
                                blnIncentive ? QStringLiteral("Electronic Filing Incentive")
                                             : QStringLiteral("Auto M/End PAYE/NICs Balance"),
                                QString(), false);
        }
    } else {
        // One account takes both liabilities, so F comes off the total in one step: P 100, N 80
        // and F 30 pay 150, or post 30 with the incentive flag.
        const Currency amount = blnIncentive ? F : P + N - F;
        if (blnPost) m.Post(strPayNom, m.nicNom, amount, QStringLiteral("NICS/PAYE Payment to I.R."), blnIncentive);
    }

    // Marking does not depend on blnPost. With dbFailOnError a failed update raises an error, so
    // the postings are rolled back with it.
    if (list)
        db.Execute(QStringLiteral("UPDATE PRUpdatedMonths SET PRMPaid = True WHERE PRMID IN (%1)").arg(strMonths),
                   jet::dbFailOnError);
}

} // namespace

void PRPayMonthEnd(vb::Date dteDate, const QString& strRef, const QString& /*strUnused*/, const QString& strPayNom,
                   const QString& strMonths, vb::Currency curPAYE, vb::Currency curNICs, bool blnPost, bool blnBalance,
                   vb::Currency curIncentive, bool blnIncentive)
{
    const QString source = QStringLiteral("PRPayMonthEnd");
    const bool list = !strMonths.trimmed().isEmpty();
    if (list && blnIncentive)
        vb::Raise(434922, source, QStringLiteral("Can't do Multiple Months and Incentive Scheme!"));
    // The list goes into statements: only numbers separated by commas.
    static const QRegularExpression ids(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    // "1, 22" passes, while "1,,2" or a trailing comma is refused before the transaction starts.
    if (list && !ids.match(strMonths).hasMatch())
        vb::Raise(5, source, QStringLiteral("Invalid list of payroll months: ") + strMonths);

    jet::Database& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        Run(dteDate, strRef, strPayNom, strMonths, curPAYE, curNICs, blnPost, blnBalance, curIncentive, blnIncentive);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace Temp_Shared_Stuff
