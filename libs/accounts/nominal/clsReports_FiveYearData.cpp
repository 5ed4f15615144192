// The five-year summary data: the revenue and expense totals of five
// accounting years ending with a chosen one, gathered straight from the
// invoice lines, the usages of stock and the stock-take gains.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Format.h"

#include <array>
#include <map>
#include <vector>

namespace {

// One account of the summary: its text, five totals and five entry flags.
struct FiveYearAccount {
    // The text shown for the account, taken from the first row that carries its code.
    QString fullCode;
    // Index 0 is the chosen year and index 4 the oldest.
    std::array<vb::Currency, 5> totals{};
    // Tells a year whose entries cancel to zero from a year with no entries at all.
    std::array<bool, 5> entries{};
};

} // namespace

// Finds the year ends, collects the accounts asked for, adds three sources to them by year and
// writes one row per account. Either output pointer may be null, and that result is then dropped.
// Without any accounts the summary is still opened, but has no rows.
void clsReports::GetFiveYearSummaryData(std::int32_t lngCurrentYear, jet::RecordsetPtr& rsNoms,
                                        vb::Variant* vntYearEndsOut,
                                        std::shared_ptr<jet::ado::Recordset>* rsSummaryOut)
{
    // The years: year k (1 to 5) is the year coded lngCurrentYear - k + 1.
    std::shared_ptr<jet::ado::Recordset> years = PF().LoadACCYearsList(nullptr, true);
    const vb::Date zeroDate;
    // The start date stands when no sixth year is found to bound the window, and the oldest year
    // found then takes all earlier entries.
    vb::Date windowEnd = zeroDate, windowStart = vb::DateSerial(1900, 1, 1);
    vb::VariantArray yearEnds(5);
    std::vector<vb::Date> found;   // found[k - 1]: the end of year k
    int count = 0;
    if (years->RecordCount() != 0) {
        // The walk relies on the years running from newest to oldest. For year 10, codes 10 to 6
        // fill slots 0 to 4, and code 5 sets the window to start the day after its end and stops
        // the walk. Read the other way round, code 5 would stop it before any year was stored.
        for (years->MoveFirst(); !years->EOF_(); years->MoveNext()) {
            const vb::Date ye = vb::CDate(years->Fields("YEDate").Value());
            const std::int32_t code = vb::CLng(years->Fields("Code").Value());
            if (ye == vb::DateSerial(1899, 12, 31)) break;
            if (code > lngCurrentYear) continue;
            if (code == lngCurrentYear) {
                windowEnd = ye;
                count = 1;
                yearEnds[0] = vb::Variant(ye);
            } else if (code >= lngCurrentYear - 4 && code <= lngCurrentYear - 1) {
                ++count;
                yearEnds[size_t(lngCurrentYear - code)] = vb::Variant(ye);
            } else if (code == lngCurrentYear - 5) {
                windowStart = ye + 1.0;
                break;
            }
        }
    }
    // Cuts the list to the years found. The count matches the filled slots as long as the year
    // codes have no gap. When no year is found, the five slots stay unset.
    if (count >= 1 && count <= 4) yearEnds.resize(size_t(count));
    for (int k = 0; k < count; ++k) found.push_back(vb::CDate(yearEnds[size_t(k)]));
    if (vntYearEndsOut) *vntYearEndsOut = vb::Variant(yearEnds);

    // The accounts asked for, in their order.
    std::vector<QString> order;
    // The map finds an account by its code, while order keeps the caller's sequence, which the map
    // alone would lose.
    std::map<QString, FiveYearAccount> accounts;
    if (rsNoms && !(rsNoms->BOF_() && rsNoms->EOF_())) {
        for (rsNoms->MoveFirst(); !rsNoms->EOF_(); rsNoms->MoveNext()) {
            const QString code = vb::NzStr(rsNoms->Fields(QStringLiteral("Code")).Value());
            // A code that comes up again is skipped, so an account gives one row in the summary.
            if (accounts.count(code)) continue;
            order.push_back(code);
            accounts[code].fullCode = vb::NzStr(rsNoms->Fields(QStringLiteral("FullNomCode")).Value());
        }
    }

    // Each source read once in date order; an entry belongs to the first
    // year found whose end is on or after its date.
    const QString window = QStringLiteral(" BETWEEN ") + ulvshared::SqlDate(windowStart) + QStringLiteral(" AND ")
                           + ulvshared::SqlDate(windowEnd);
    // Each source brings its own sign rule. Invoices of type F count as negative. A usage of 40
    // adds 40 to UseTradNom when that is filled, and otherwise takes 40 off UseNegTrad. Stock-take
    // gains keep their sign for type ZR and are reversed for the others. Both window dates are
    // included.
    const QString sources[] = {
        QStringLiteral("SELECT InvDate AS ValueDate, InvNom AS Nominal, IIf(InvType = 'F',-InvNet,InvNet) AS "
                       "OverallValue FROM Invoice WHERE InvDate") + window
            + QStringLiteral(" AND InvNom LIKE '[ER]*' ORDER BY InvDate"),
        QStringLiteral("SELECT UseDate AS ValueDate, IIf(Nz(UseTradNom,'') <> '',UseTradNom,UseNegTrad) AS Nominal, "
                       "IIf(Nz(UseTradNom,'') <> '',UseValue,-UseValue) AS OverallValue FROM [Usage] WHERE UseDate")
            + window
            + QStringLiteral(" AND (UseTradNom LIKE '[ER]*' OR UseNegTrad LIKE '[ER]*') AND UseValue <> 0 ORDER BY "
                             "UseDate"),
        QStringLiteral("SELECT STKDate AS ValueDate, STKTradNom AS Nominal, IIf(STKDSIDType = 'ZR',STKValueGain,"
                       "-STKValueGain) AS OverallValue FROM StockTake WHERE STKDate")
            + window + QStringLiteral(" AND STKTradNom LIKE '[ER]*' AND STKValueGain <> 0 ORDER BY STKDate"),
    };
    // With no year found there is no window to read, and the accounts go out with zero totals.
    if (count > 0) {
        for (const QString& sql : sources) {
            jet::RecordsetPtr rs = G().DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Date date = vb::CDate(rs->Fields(QStringLiteral("ValueDate")).Value());
                int year = count - 1;   // the oldest year takes everything before its end
                for (int k = 0; k < count; ++k) {
                    // With ends at day 730 and day 365, an entry on day 365 fails the first year
                    // because it is not later than 365, and falls in the second. One on day 366
                    // belongs to the first.
                    if (date <= found[size_t(k)] && (k + 1 == count || date > found[size_t(k + 1)])) {
                        year = k;
                        break;
                    }
                }
                // An entry on an account that was not asked for is left out.
                auto it = accounts.find(vb::NzStr(rs->Fields(QStringLiteral("Nominal")).Value()));
                if (it == accounts.end()) continue;
                const vb::Variant value = rs->Fields(QStringLiteral("OverallValue")).Value();
                // An empty value adds nothing, yet the entry still marks the year as used.
                if (!value.IsNull()) it->second.totals[size_t(year)] += vb::CCur(value);
                it->second.entries[size_t(year)] = true;
            }
            rs->Close();
        }
    }

    // The summary is a recordset built in memory, and its fields have to be added before it is
    // opened.
    auto out = std::make_shared<jet::ado::Recordset>();
    out->Fields().Append(QStringLiteral("NominalType"), jet::ado::adChar, 1);
    out->Fields().Append(QStringLiteral("NominalTypeSort"), jet::ado::adBigInt);
    out->Fields().Append(QStringLiteral("NominalNo"), jet::ado::adBigInt);
    out->Fields().Append(QStringLiteral("NominalDesc"), jet::ado::adVarChar, 40);
    for (int k = 1; k <= 5; ++k) {
        const QString year = QStringLiteral("Year%1").arg(k);
        // Fifteen characters hold -999,999,999.99, the longest text with nine digits before the
        // point.
        out->Fields().Append(year + QStringLiteral("Value"), jet::ado::adVarChar, 15);
        out->Fields().Append(year + QStringLiteral("ValueSort"), jet::ado::adCurrency);
        out->Fields().Append(year + QStringLiteral("ActualValues"), jet::ado::adBoolean);
    }
    out->Open();
    for (const QString& code : order) {
        // Codes enter order and accounts together, so this lookup always finds its account.
        // Accounts without entries are written too, with zeros and false flags.
        const FiveYearAccount& account = accounts[code];
        out->AddNew();
        const QString type = code.left(1);
        out->Fields("NominalType").setValue(vb::Variant(type));
        // Revenues sort as 0 and the other types as 1, which puts revenues first.
        out->Fields("NominalTypeSort").setValue(vb::Variant(type == QLatin1String("R") ? 0 : 1));
        // The number after the type letter is stored as a number, so R9 sorts before R10.
        out->Fields("NominalNo").setValue(vb::Variant(int(vb::Val(code.mid(1)))));
        out->Fields("NominalDesc").setValue(vb::Variant(account.fullCode));
        for (int k = 1; k <= 5; ++k) {
            const QString year = QStringLiteral("Year%1").arg(k);
            const vb::Currency total = account.totals[size_t(k - 1)];
            out->Fields(year + QStringLiteral("Value"))
                .setValue(vb::Variant(vb::Format(vb::Variant(total), QStringLiteral("###,###,##0.00"))));
            // The amount is kept as a number beside its text, since as text 10.00 would sort
            // before 9.00 and could not be added up.
            out->Fields(year + QStringLiteral("ValueSort")).setValue(vb::Variant(total));
            out->Fields(year + QStringLiteral("ActualValues")).setValue(vb::Variant(account.entries[size_t(k - 1)]));
        }
        out->Update();
    }
    // FormatFiveYearSummaryGrid starts a section whenever the type changes, so the accounts of one
    // type must stand together.
    out->setSort(QStringLiteral("NominalTypeSort, NominalNo"));
    if (rsSummaryOut) *rsSummaryOut = out;
}
