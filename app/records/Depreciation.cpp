// Automatic depreciation of asset nominals: the year's instalments worked
// out from each asset's method and rate and written as transfer pairs to the
// depreciation nominal, re-using the pairs the year already has.
#include "app/records/Depreciation.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/AccountsTransfer.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <set>
#include <vector>

namespace {

jet::Database& depreciationDb() { return *xavora::g_dbDataSet; }

// Whole units of currency, the fraction cut off.
vb::Currency depreciationWholeUnits(double value)
{
    // Cuts towards zero and never rounds up: 249.75 becomes 249.
    return vb::Currency::FromDouble(std::trunc(value));
}

// Months counted in one running number, so a comparison holds across a year end: December 2023 is
// 24288 and January 2024 is 24289.
long depreciationMonthIndex(vb::Date d) { return long(vb::Year(d)) * 12 + vb::Month(d); }

// Writes the date and amount on both lines of the pair that starts at
// lngFirst and the depreciation nominal on its second line.  False when not
// both lines are there.
bool depreciationSetPair(std::int32_t lngFirst, vb::Date dtmDate, vb::Currency curAmount, const QString& strDepNom)
{
    jet::RecordsetPtr rs = depreciationDb().OpenRecordset(
        QStringLiteral("SELECT * FROM Invoice WHERE InvID = %1 OR InvID = %2 ORDER BY InvID").arg(lngFirst).arg(lngFirst + 1),
        jet::dbOpenDynaset);
    // Both lines are counted before either is edited, so half a pair is left as it was and the
    // caller gets False.
    int lines = 0;
    for (; !rs->EOF_(); rs->MoveNext()) ++lines;
    if (lines != 2) {
        rs->Close();
        return false;
    }
    rs->MoveFirst();
    for (int i = 0; i < 2; ++i, rs->MoveNext()) {
        rs->Edit();
        rs->Fields(QStringLiteral("InvDate")).SetValue(vb::Variant(dtmDate));
        // The same amount, with the same sign, goes on both lines. Only the second line has its
        // nominal changed; the first keeps the one it has.
        rs->Fields(QStringLiteral("InvNet")).SetValue(vb::Variant(curAmount));
        if (i == 1) rs->Fields(QStringLiteral("InvNom")).SetValue(strDepNom);
        rs->Update();
    }
    rs->Close();
    return true;
}

void depreciationPairMessage(const QString& strTitle)
{
    modResize::MsgBoxCenterOnForm(strTitle == QLatin1String("Main Process") ? QStringLiteral("Transfer did not have 2 parts ")
                                                                            : QStringLiteral("Transfer did not have 2 parts"),
                                  forms::vbOKOnly, strTitle);
}

// Writes a new automatic depreciation pair from the asset to the
// depreciation nominal.
void depreciationNewPair(vb::Date dtmDate, const QString& strAsset, const QString& strDepNom, vb::Currency curAmount)
{
    // Must come before the array is filled, as the next transfer number is read from
    // g_lngNextACCHash straight afterwards.
    Data_Handling::RefreshNextACCHash();
    // Slots 1 to 10 are used and slot 0 stays unset, hence the size of 11.
    vb::VariantArray transfer(11);
    transfer[1] = xavora::g->g_lngNextACCHash;
    transfer[2] = 0;
    transfer[3] = dtmDate;
    transfer[4] = QStringLiteral("AutoDep");
    transfer[5] = strAsset;
    transfer[6] = QString();
    transfer[7] = strDepNom;
    transfer[8] = QString();
    transfer[9] = QStringLiteral("Auto Depreciation");
    transfer[10] = curAmount;
    DataBase_Update_Functions::WriteAccountsTransfer(transfer, false, false, QStringLiteral("L"), true);
}

} // namespace

namespace Data_Handling {

void CalcDepreciationAmounts(vb::Currency& curInstalment, vb::Currency& curLastInstalment, std::int32_t lngInstalments,
                             vb::Currency curLYDepreciation, vb::Currency curOpening, vb::Currency curAdditions,
                             vb::Currency curDisposals, vb::Currency curNoDepClosing, const QString& strMethod,
                             float sngRate, bool& blnManual)
{
    // Cleared before any test, so each early return leaves both amounts 0 and the manual flag off.
    curInstalment = curLastInstalment = vb::Currency();
    blnManual = false;
    if (xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, PSC_ACCOUNTS) <= 1) return;
    const double closing = curNoDepClosing.ToDouble();
    if (sngRate == 0 || !(closing > 0)) return;
    vb::Currency annual;
    const QString method = strMethod.trimmed().toUpper();
    // The rate is a percentage of the closing value here: 999 at 25 gives 249.75, cut to 249.
    if (method == QLatin1String("RB")) {
        annual = depreciationWholeUnits(closing / 100.0 * double(sngRate));
    } else if (method == QLatin1String("SL")) {
        // An asset with an opening value repeats last year's charge. When less than 1 would then
        // remain, the whole closing value is taken instead: 250.50 after a charge of 250 gives
        // 250.50, while 600 gives 250. Additions or disposals make last year's charge no guide, so
        // the asset is flagged as manual and its amounts stay 0.
        if (curOpening != vb::Currency()) {
            if (curAdditions == vb::Currency() && curDisposals == vb::Currency()) {
                annual = (closing - curLYDepreciation.ToDouble() < 1) ? curNoDepClosing : curLYDepreciation;
            } else {
                blnManual = true;
            }
        } else {
            // With no opening value the rate is a divisor, not a percentage: 1200 at rate 4 gives
            // 300.
            annual = depreciationWholeUnits(closing / double(sngRate));
        }
    } else {
        modResize::MsgBoxCenterOnForm(QStringLiteral("unhandled Depreciation Type!"), forms::vbOKOnly);
    }
    // Also keeps the division below from meeting an instalment count of 0.
    if (annual == vb::Currency() || lngInstalments < 1) return;
    // The last instalment takes what the cut fractions leave, so the parts add up to the year:
    // 1000 over 12 gives eleven of 83 and a last one of 87. A charge of 10 over 12 gives eleven of
    // 0 and a last one of 10.
    curInstalment = depreciationWholeUnits(annual.ToDouble() / double(lngInstalments));
    curLastInstalment = annual - curInstalment * double(lngInstalments - 1);
}

jet::RecordsetPtr GetAutoDepreciationTransfersRS(const QString& strNominal)
{
    // Each line is joined to its other half by number, F to the next InvID and T to the one
    // before. Both halves are therefore returned when the nominal is on just one of them, and the
    // caller has to reduce them to pairs.
    const QString sql =
        QStringLiteral("SELECT A.* FROM Invoice AS A LEFT JOIN Invoice AS B ON B.InvID = IIf(A.InvType = 'F', "
                       "A.InvID + 1, A.InvID - 1) WHERE (A.InvType = 'F' OR A.InvType = 'T') AND A.InvVATClaim = -5 "
                       "AND A.InvPRCreated = 'L' AND (A.InvNom = %1 OR B.InvNom = %1) AND A.InvDate > %2 ORDER BY "
                       "A.InvID")
            .arg(ulvshared::SqlQuote(strNominal.trimmed()), ulvshared::SqlDate(xavora::g->g_dtmLastYE + 1.0));
    return depreciationDb().OpenRecordset(sql, jet::dbOpenDynaset);
}

// Lays the year's dates over the pairs each asset already has: existing pairs are rewritten in
// InvID order, missing ones are added and surplus ones are emptied or deleted. With blnLocked the
// caller already holds the control lock and keeps it. strManualOut may be null; otherwise it
// receives the codes of the manual assets, separated by commas.
void RecalculateDepreciation(const QString& strNominals, bool blnLocked, const vb::Variant& vntAsAt,
                             QString* strManualOut)
{
    auto& g = *xavora::g;
    if (strManualOut) strManualOut->clear();
    // Notes that the lock was taken here, so a lock held by the caller is not released at the end.
    bool tookLock = false;
    if (!blnLocked) {
        if (!xavora::pf->LockControl(QStringLiteral("Recalculate Depreciation"), QString(), true)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Auto Depreciation can not be run at this time"),
                                          forms::vbInformation, g.g_strProgName + QStringLiteral(" - Auto Depreciation"));
            return;
        }
        tookLock = true;
    }
    QString manual;
    try {
        const vb::Date runDate = (vntAsAt.IsEmpty() || vntAsAt.IsNull()) ? g.g_dtmToday : vb::CDate(vntAsAt);
        jet::RecordsetPtr control = depreciationDb().OpenRecordset(
            QStringLiteral("SELECT CFDepNom, CFDepMonthly FROM Control"), jet::dbOpenSnapshot);
        // Without a Control row the nominal counts as blank and the run as yearly.
        const QString depNom = control->EOF_() ? QString() : vb::NzStr((*control)(QStringLiteral("CFDepNom"))).trimmed();
        const bool yearly = control->EOF_() || !vb::CBool(vb::Nz((*control)(QStringLiteral("CFDepMonthly")), false));
        control->Close();

        std::vector<vb::Date> dates;
        std::int32_t n = 0, m = 0;
        xavora::pf->CalcDepDates(dates, n, yearly, runDate, m);
        // The first element of dates is not an instalment date, so it is left out of the count
        // here and out of the list of dates below.
        if (!yearly) n = static_cast<std::int32_t>(dates.size()) - 1;

        std::vector<std::int32_t> doomed;
        jet::RecordsetPtr basis = Accounts_Functions::LoadAssetDepreciationBasisRS(strNominals);
        for (; !basis->EOF_(); basis->MoveNext()) {
            // Tested inside the loop, so a blank nominal is an error only when there is an asset
            // to work on. The catch below still gives the lock back.
            if (depNom.isEmpty())
                vb::Raise(55555, QStringLiteral("Auto Depreciation Calculation"),
                          QStringLiteral("The 'Auto Depreciation' function tried to run with the depreciation nominal "
                                         "set to 'blank' Set the Depreciation nominal to fix this problem"));
            auto f = [&basis](const char* name) { return vb::Nz((*basis)(QString::fromLatin1(name)), 0); };
            const QString code = vb::NzStr((*basis)(QStringLiteral("Code")));
            vb::Currency instalment, last;
            bool isManual = false;
            CalcDepreciationAmounts(instalment, last, n, vb::CCur(f("LYDepreciation")), vb::CCur(f("Opening")),
                                    vb::CCur(f("Additions")), vb::CCur(f("Disposals")), vb::CCur(f("NoDepClosing")),
                                    vb::NzStr((*basis)(QStringLiteral("NomDepType"))),
                                    float(vb::CDbl(f("NomDepRate"))), isManual);
            if (isManual) manual += QLatin1Char(',') + code;

            // The year's pairs, each by the InvID of its first line.
            std::vector<std::int32_t> pairs;
            // Runs parallel to pairs: the same index is the same pair.
            std::vector<vb::Date> pairDates;
            {
                std::set<std::int32_t> seen;
                jet::RecordsetPtr existing = GetAutoDepreciationTransfersRS(code);
                for (; !existing->EOF_(); existing->MoveNext()) {
                    const std::int32_t id = vb::NzLng((*existing)(QStringLiteral("InvID")));
                    const bool second = vb::NzStr((*existing)(QStringLiteral("InvType"))) == QLatin1String("T");
                    // Both halves lead to the first line's number, so F 500 and T 501 both give
                    // 500 and the set lets it in once.
                    const std::int32_t first = second ? id - 1 : id;
                    if (seen.insert(first).second) {
                        pairs.push_back(first);
                        pairDates.push_back(vb::CDate((*existing)(QStringLiteral("InvDate"))));
                    }
                }
                existing->Close();
            }

            // The dates left, earliest first.
            std::vector<vb::Date> left(dates.rbegin(), dates.rend() - 1);
            std::size_t pair = 0;
            while (!left.empty()) {
                const vb::Date date = left.front();
                // Whole months are compared: a run on 15 March still writes 31 March but stops at
                // 30 April. The dates not reached stay in the list for the leftover pairs.
                if (!yearly && depreciationMonthIndex(date) > depreciationMonthIndex(runDate)) break;
                vb::Currency amount;
                if (!yearly) {
                    amount = date == g.g_dtmThisYE ? last : instalment;
                } else {
                    // A yearly run writes one figure for the year so far. With instalments of 83,
                    // a last one of 87 and n of 12, m of 3 gives 2 x 83 + 83 = 249 and m of 12
                    // gives 11 x 83 + 87 = 1000.
                    amount = instalment * double(m < 1 ? 0 : m - 1);
                    amount += (m == n) ? last : instalment;
                }
                if (pair < pairs.size()) {
                    // A pair that lacks a line is reported and passed over; its date is used up
                    // all the same.
                    if (!depreciationSetPair(pairs[pair], date, amount, depNom)) depreciationPairMessage(QStringLiteral("Main Process"));
                } else {
                    depreciationNewPair(date, code, depNom, amount);
                }
                left.erase(left.begin());
                ++pair;
                if (yearly) break;
            }
            // Pairs left over: moved on with nothing in them, or deleted.
            for (; pair < pairs.size(); ++pair) {
                // A run in March that finds five monthly pairs rewrites three and moves the other
                // two to April and May with 0. A pair is deleted only when no date is left for it
                // or it is dated after this year end.
                if (left.empty() || pairDates[pair] > g.g_dtmThisYE) {
                    doomed.push_back(pairs[pair]);
                    doomed.push_back(pairs[pair] + 1);
                } else if (!depreciationSetPair(pairs[pair], left.front(), vb::Currency(), depNom)) {
                    depreciationPairMessage(QStringLiteral("Clean up Process"));
                }
                if (!left.empty()) left.erase(left.begin());
            }
        }
        basis->Close();
        // Deleting waits until all assets are done, so an error in the loop above removes nothing.
        for (const std::int32_t id : doomed) {
            // A line goes with its payment, so no payment is left without its line.
            depreciationDb().Execute(QStringLiteral("DELETE FROM Payments WHERE PayInvID = %1").arg(id), jet::dbFailOnError);
            depreciationDb().Execute(QStringLiteral("DELETE FROM Invoice WHERE InvID = %1").arg(id), jet::dbFailOnError);
        }
    } catch (...) {
        if (tookLock) xavora::pf->UnlockControl();
        throw;
    }
    if (tookLock) xavora::pf->UnlockControl();
    // Reached only when the run succeeds; after an error the list stays empty. mid(1) drops the
    // leading comma.
    if (strManualOut) *strManualOut = manual.mid(1);
}

} // namespace Data_Handling
