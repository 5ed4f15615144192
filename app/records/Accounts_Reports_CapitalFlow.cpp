// The capital-flow figures of the accounts reports: the year's movements on
// the asset, stock and liability nominals.
#include "app/records/Accounts_Reports.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"

namespace {

// Works out opening, additions, disposals, depreciation and closing for the asset, stock and
// liability nominals straight from the Invoice table. LoadCapitalFlowRS settles the period, walks
// the nominals in order and has capitalFlowSum run four queries for each, then adds the formatted
// figures as a row to an in-memory list. The globals g, pf and g_dbDataSet must be set up before
// the call. Both flags are ignored here: nominals named @Empty are left out and the rows are
// returned whatever the flags say.
double capitalFlowSum(const QString& sql)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    // Sum over no matching lines yields one row holding Null, which NzDbl turns into 0, so a
    // nominal without invoices counts as nought.
    const double v = rs->EOF_() ? 0.0 : vb::NzDbl(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

} // namespace

namespace Accounts_Reports {

std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant& vntStart, const vb::Variant& vntEnd,
                                                       bool /*blnFlag*/, QString& strSQL, bool /*blnFlag2*/)
{
    auto& g = *xavora::g;
    vb::Date thisYE, lastYE, previousYE;
    xavora::pf->GetYEDates(0, thisYE, lastYE, previousYE);
    // A bound that is not of date type, text included, falls back to the current year. With a last
    // year end of 31 March the default start is 1 April, since the year end itself belongs to the
    // year before.
    const vb::Date start = vntStart.IsDateType() ? vb::CDate(vntStart) : lastYE + 1;
    const vb::Date end = vntEnd.IsDateType() ? vb::CDate(vntEnd) : thisYE;
    const QString format = g.strCurFormat.isEmpty() ? QStringLiteral("#,##0.00") : g.strCurFormat;

    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 4},
                                       {"FullNomCode", jet::ado::adVarChar, 40},
                                       {"Opening", jet::ado::adVarChar, 20},
                                       {"Additions", jet::ado::adVarChar, 20},
                                       {"Disposals", jet::ado::adVarChar, 20},
                                       {"Depreciation", jet::ado::adVarChar, 20},
                                       {"Closing", jet::ado::adVarChar, 20}});
    jet::RecordsetPtr noms = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NomType, NomNo, NomDesc FROM NominalCodes WHERE NomType IN ('A', 'S', 'L') AND "
                       "NomDesc <> '@Empty' ORDER BY NomSeq, NomNo"),
        jet::dbOpenSnapshot);
    // The caller gets a pattern query in which [Code] stands for the nominal; the figures below
    // come from their own queries, not from this text.
    strSQL = QStringLiteral("SELECT InvNet FROM Invoice WHERE InvNom = [Code] AND InvDate BETWEEN ") +
             ulvshared::SqlDate(start) + QStringLiteral(" AND ") + ulvshared::SqlDate(end);
    for (; !noms->EOF_(); noms->MoveNext()) {
        const QString code = vb::NzStr(noms->Fields(QStringLiteral("NomType")).Value()).trimmed() +
                             QString::number(vb::NzLng(noms->Fields(QStringLiteral("NomNo")).Value()));
        const QString onNominal = QStringLiteral(" FROM Invoice WHERE InvNom = ") + ulvshared::SqlQuote(code);
        const QString inYear = QStringLiteral(" AND InvDate BETWEEN ") + ulvshared::SqlDate(start) +
                               QStringLiteral(" AND ") + ulvshared::SqlDate(end);
        const QString depreciation = QStringLiteral(" AND InvVATClaim = -5 AND InvPRCreated = 'L'");
        const double opening =
            capitalFlowSum(QStringLiteral("SELECT Sum(InvNet)") + onNominal + QStringLiteral(" AND InvDate < ") +
                           ulvshared::SqlDate(start));
        // Lines with InvVATClaim -5 and InvPRCreated 'L' are summed separately below as
        // depreciation, so they are kept out of additions and disposals; otherwise closing would
        // count them twice.
        const double additions = capitalFlowSum(QStringLiteral("SELECT Sum(InvNet)") + onNominal + inYear +
                                                QStringLiteral(" AND InvNet > 0 AND NOT (InvVATClaim = -5 AND InvPRCreated = 'L')"));
        const double disposals = capitalFlowSum(QStringLiteral("SELECT Sum(InvNet)") + onNominal + inYear +
                                                QStringLiteral(" AND InvNet < 0 AND NOT (InvVATClaim = -5 AND InvPRCreated = 'L')"));
        const double dep = capitalFlowSum(QStringLiteral("SELECT Sum(InvNet)") + onNominal + inYear + depreciation);
        // Disposals are sums of negative amounts, so the four parts are simply added: 1000
        // opening, 500 additions, -200 disposals and -130 depreciation close at 1170.
        const double closing = opening + additions + disposals + dep;
        auto money = [&format](double v) { return vb::Variant(vb::Format(vb::Variant(v), format)); };
        VarSet::AddListRow(*rs, {vb::Variant(code),
                                 vb::Variant(code + QStringLiteral(" - ") +
                                             vb::NzStr(noms->Fields(QStringLiteral("NomDesc")).Value()).trimmed()),
                                 money(opening), money(additions), money(disposals), money(dep), money(closing)});
    }
    noms->Close();
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace Accounts_Reports
