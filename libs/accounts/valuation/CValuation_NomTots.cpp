// The rebuild of NomTotsMonthly: the monthly totals per nominal of the current
// year, last year and all earlier years together, gathered into a working
// table of this computer's own, condensed, and closed and opened at each year
// end.
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"

#include <QStringList>

namespace {

// With dbFailOnError a statement that fails raises an error instead of quietly leaving rows out,
// so the rebuild stops there and its caller can clean up.
void nomTotsRun(const QString& sql) { accvaluation::State().DBDll->Execute(sql, jet::dbFailOnError); }

// The year ids that NominalCodes lists as "P" nominals 0, 1 and 2: the
// closings are made for those only.
std::vector<std::int32_t> nomTotsYearIDs()
{
    // Holding the ids to 0, 1 and 2 also keeps them valid as indexes into the three closing dates
    // of rebuildNomTotsMonthly. An id that NominalCodes lacks gets no row from nomTotsClosings.
    std::vector<std::int32_t> ids;
    jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT DISTINCT NomNo FROM NominalCodes WHERE NomType = 'P' AND "
                                                   "(NomNo = 0 OR NomNo = 1 OR NomNo = 2) ORDER BY NomNo"),
                                    jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(vb::NzLng(rs->Fields(QStringLiteral("NomNo")).Value()));
    rs->Close();
    return ids;
}

// The stock nominals closed cumulatively: those whose stock type does not begin with "Z".
QString nomTotsCumulativeStockNominals()
{
    // A stock nominal with a Null NomStkType is not listed either, since NOT LIKE on Null is Null
    // and the WHERE drops the row.
    QStringList codes;
    jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT NomType, NomNo FROM NominalCodes WHERE NomType = 'S' AND "
                                                   "NomStkType NOT LIKE 'Z*'"),
                                    jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        codes << ulvshared::SqlQuote(vb::NzStr(rs->Fields(QStringLiteral("NomType")).Value())
                                     + vb::NzStr(rs->Fields(QStringLiteral("NomNo")).Value()));
    rs->Close();
    // The result is a fragment to append to a chain of OR conditions, hence the leading OR. With
    // no codes it must be empty, because "IN ()" is not valid SQL.
    return codes.isEmpty() ? QString() : QStringLiteral(" OR NomTotNom IN (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The INSERTs match columns by position, so a SELECT placed after this list must give nominal,
// type, month, year id and value in that order.
const QString kNomTotsColumns = QStringLiteral("(NomTotNom, NomTotType, NomTotMonth, NomTotYearID, NomTotVal) ");
// Opening "O" and closing "C" rows are left out on purpose: a balance summed over them as well
// would count the same money twice.
const QString kNomTotsMovement = QStringLiteral("(NomTotType = 'A' OR NomTotType = 'G' OR NomTotType = 'D' OR NomTotType = 'L')");
const QString kNomTotsSigned = QStringLiteral("iif(NomTotType = 'A' OR NomTotType = 'G',NomTotVal,-NomTotVal)");

// One closing row a nominal for a year id, over the rows that the year
// condition takes.
void nomTotsClosings(const QString& nominals, std::int32_t yearID, vb::Date yearEnd, const QString& yearCondition)
{
    // The year condition sits inside the sum and not in the WHERE, so a nominal with movements in
    // some other year still gets a closing, of 0. Movements A 100, D 30 and L 10 that meet the
    // condition close at 60. The nominals are a chain of ORs and need their brackets beside the
    // AND.
    nomTotsRun(QStringLiteral("INSERT INTO NomTotsMonthly ") + kNomTotsColumns
               + QStringLiteral("SELECT NomTotNom, 'C', %1, %2, Sum(iif(%3,%4,0)) FROM NomTotsMonthly WHERE %5 AND (%6) "
                                "GROUP BY NomTotNom")
                     .arg(CValuation::MonthID(yearEnd))
                     .arg(yearID)
                     .arg(yearCondition, kNomTotsSigned, kNomTotsMovement, nominals));
}

} // namespace

bool CValuation::UpdateNomTotsMonthlyTable(bool blnDoInvIn, bool blnDoPayIn, bool blnDoUseIn, bool blnDoOtherIn,
                                           const QString& strNomIn, const vb::Variant& vntDtmThisYEIn,
                                           const vb::Variant& vntDtmLastYEIn, const vb::Variant& vntDtmPreviousYEIn,
                                           std::int32_t lngMCodeIn, std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn,
                                           bool blnIgnoreCYYEStockTakesIn)
{
    Declarations& g = accvaluation::State();
    // An Empty or Null date means "use the default": the stored year ends for this year and last
    // year, and a date worked out by PF() for the one before.
    const vb::Date thisYE = vntDtmThisYEIn.IsEmpty() || vntDtmThisYEIn.IsNull() ? g.g_dtmThisYE : vb::CDate(vntDtmThisYEIn);
    const vb::Date lastYE = vntDtmLastYEIn.IsEmpty() || vntDtmLastYEIn.IsNull() ? g.g_dtmLastYE : vb::CDate(vntDtmLastYEIn);
    const vb::Date previousYE = vntDtmPreviousYEIn.IsEmpty() || vntDtmPreviousYEIn.IsNull()
                                    ? ulvshared::PF().GetYearStartDateMinusOne(-1)
                                    : vb::CDate(vntDtmPreviousYEIn);

    // The working table is this computer's scratch: made before the
    // transaction and dropped after it, whatever happens.
    const QString work = QStringLiteral("TEMP_NOM_TOTS_MONTHLY") + g.g_strPCID;
    jet::Database& db = *g.DBDll;
    // A table left behind by an interrupted run would make the CREATE TABLE below fail.
    if (accvaluation::Dao().TempTableExists(work)) db.Execute(QStringLiteral("DROP TABLE [") + work + QLatin1Char(']'));
    db.Execute(QStringLiteral("CREATE TABLE [") + work
                   + QStringLiteral("] (InvNom TEXT(4), InvType TEXT(1), InvMonth LONG, InvYearID LONG, InvVal CURRENCY)"),
               jet::dbFailOnError);
    // DAO does not show a table made through SQL in its TableDefs collection until that is
    // refreshed; the same goes for the drops below.
    db.TableDefs().Refresh();
    try {
        // Each change to NomTotsMonthly, from the delete of its old rows to the last opening,
        // belongs inside this call. A step moved out of it could leave the totals half built after
        // an error.
        accvaluation::InTransaction([&] {
            rebuildNomTotsMonthly(blnDoInvIn, blnDoPayIn, blnDoUseIn, blnDoOtherIn, strNomIn, thisYE, lastYE, previousYE,
                                  lngMCodeIn, lngGCodeIn, lngDSIDNoIn, blnIgnoreCYYEStockTakesIn);
        });
    } catch (...) {
        // A failing drop must not hide the error that stopped the rebuild, so it is swallowed
        // here. Once the inner handler has ended, the bare throw passes on the first error again.
        try {
            db.Execute(QStringLiteral("DROP TABLE [") + work + QLatin1Char(']'));
            db.TableDefs().Refresh();
        } catch (const vb::Error&) {
            // the next rebuild drops a stale working table first
        }
        throw;
    }
    // On success a failing drop is reported, although the new totals are already in place by then.
    // The method has no false result: failure shows as an exception.
    db.Execute(QStringLiteral("DROP TABLE [") + work + QLatin1Char(']'), jet::dbFailOnError);
    db.TableDefs().Refresh();
    return true;
}

void CValuation::rebuildNomTotsMonthly(bool blnDoInvIn, bool blnDoPayIn, bool blnDoUseIn, bool blnDoOtherIn,
                                       const QString& strNomIn, vb::Date thisYE, vb::Date lastYE, vb::Date previousYE,
                                       std::int32_t lngMCodeIn, std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn,
                                       bool blnIgnoreCYYEStockTakesIn)
{
    Declarations& g = accvaluation::State();
    const QString work = QStringLiteral("TEMP_NOM_TOTS_MONTHLY") + g.g_strPCID;
    const QString insert = QStringLiteral("INSERT INTO [") + work
                           + QStringLiteral("] (InvNom, InvType, InvMonth, InvYearID, InvVal) ");
    // The whole table is emptied even when a nominal, cost centre, group or stock item narrows the
    // rebuild, so afterwards it holds the narrowed totals and nothing else.
    nomTotsRun(QStringLiteral("DELETE FROM NomTotsMonthly"));

    if (blnDoInvIn)
        nomTotsRun(insert + strQueryNomTotsMonthlyInvoices(thisYE, lastYE, previousYE, strNomIn, lngMCodeIn, lngGCodeIn,
                                                           lngDSIDNoIn));
    if (blnDoUseIn) {
        // One usage row can post to four nominals, each in its own field, so each field needs its
        // own pass.
        for (std::int32_t selector = 1; selector <= 4; ++selector)
            nomTotsRun(insert + strQueryNomTotsMonthlyBToE(selector, thisYE, lastYE, previousYE, strNomIn, lngMCodeIn,
                                                           lngGCodeIn, lngDSIDNoIn));
        for (std::int32_t selector = 1; selector <= 2; ++selector)
            nomTotsRun(insert + strQueryNomTotsMonthlyFtoG(selector, thisYE, lastYE, previousYE, strNomIn, lngMCodeIn,
                                                           lngGCodeIn, lngDSIDNoIn));
        nomTotsRun(insert + strQueryNomTotsMonthlyStockClose(thisYE, lastYE, previousYE, strNomIn, lngMCodeIn,
                                                             lngGCodeIn, lngDSIDNoIn, blnIgnoreCYYEStockTakesIn));
    }
    if (blnDoPayIn) {
        nomTotsRun(insert + strQueryNomTotsMonthlyPayments(thisYE, lastYE, previousYE, strNomIn, 0));
        // Modes 1 and 2 join LMInvoices and would fail in a database without that table.
        if (accvaluation::Dao().TempTableExists(QStringLiteral("LMInvoices"))) {
            nomTotsRun(insert + strQueryNomTotsMonthlyPayments(thisYE, lastYE, previousYE, strNomIn, 1));
            nomTotsRun(insert + strQueryNomTotsMonthlyPayments(thisYE, lastYE, previousYE, strNomIn, 2));
        }
    }

    // The revaluations run whatever the flags say, and before the computed closing, which reads
    // the "D" rows they add to the stock nominals.
    AddNomTotsMonthlyRevaluation(0, previousYE, work, strNomIn, lngMCodeIn, lngGCodeIn, lngDSIDNoIn);
    AddNomTotsMonthlyRevaluation(1, lastYE, work, strNomIn, lngMCodeIn, lngGCodeIn, lngDSIDNoIn);
    const bool yearEndTakes = DoYEStocktakeRecordsExist(ulvshared::PF().YearDateOrdinal(thisYE), 0, 0);
    if (yearEndTakes) AddNomTotsMonthlyRevaluation(2, thisYE, work, strNomIn, lngMCodeIn, lngGCodeIn, lngDSIDNoIn);
    // This year's closing stock is worked out from movements when there are no year-end takes or
    // they are to be ignored. strQueryNomTotsMonthlyStockClose tests the same two things the other
    // way round, so change both together.
    if (blnIgnoreCYYEStockTakesIn || !yearEndTakes) nomTotsRun(insert + strQueryNomTotsMonthlyClosing(work, thisYE));

    if (blnDoOtherIn) {
        nomTotsRun(insert + strQueryNomTotsMonthlyVAT(thisYE, lastYE, previousYE, lngMCodeIn, lngGCodeIn));
        const vb::Date yearEnds[3] = {previousYE, lastYE, thisYE};
        for (std::int32_t yearID = 0; yearID <= 2; ++yearID) {
            clsReports reports;
            reports.UpdateNomTotsMonthlyDCs(yearID, yearEnds[yearID], work);
        }
        // The profits come last because they are summed from the rows already in the working
        // table; a source added after them would be missing from P0, P1 and P2.
        AddNomTotsMonthlyProfitBF(0, vb::Variant(), previousYE, work);
        AddNomTotsMonthlyProfitBF(1, vb::Variant(previousYE + 1.0), lastYE, work);
        AddNomTotsMonthlyProfitBF(2, vb::Variant(lastYE + 1.0), thisYE, work);
    }

    // Condensing: the current and last year month by month (and the stock
    // closings of every year), all earlier years as one addition.
    const QString w = QLatin1Char('[') + work + QLatin1Char(']');
    // Sums without a GROUP BY give a row with a Null value when nothing matched, as the
    // revaluation and profit inserts can; the HAVING keeps such rows out.
    nomTotsRun(QStringLiteral("INSERT INTO NomTotsMonthly ") + kNomTotsColumns
               + QStringLiteral("SELECT InvNom, InvType, InvMonth, InvYearID, Sum(InvVal) FROM %1 "
                                "WHERE InvYearID > 0 OR (InvType = 'C' AND InvNom LIKE 'S*') "
                                "GROUP BY InvNom, InvType, InvMonth, InvYearID "
                                "HAVING InvNom Is Not Null AND InvType Is Not Null AND Sum(InvVal) Is Not Null")
                     .arg(w));
    // Additions of 100 and deductions of 30 from earlier years become one "A" row of 70 with month
    // 0 and year id 0, which the cumulative closings then start from.
    nomTotsRun(QStringLiteral("INSERT INTO NomTotsMonthly ") + kNomTotsColumns
               + QStringLiteral("SELECT InvNom, 'A', 0, 0, Sum(iif(InvType = 'A' OR InvType = 'G',InvVal,-InvVal)) FROM %1 "
                                "WHERE InvYearID = 0 GROUP BY InvNom "
                                "HAVING InvNom Is Not Null AND Sum(iif(InvType = 'A' OR InvType = 'G',InvVal,-InvVal)) Is Not Null")
                     .arg(w));

    // Closings: profit and loss nominals per year, balance nominals cumulatively.
    const std::vector<std::int32_t> yearIDs = nomTotsYearIDs();
    const vb::Date closingDates[3] = {previousYE, lastYE, thisYE};
    const QString profitAndLoss = QStringLiteral("NomTotNom LIKE 'E*' OR NomTotNom LIKE 'R*' OR NomTotNom LIKE 'W*'");
    // Year 0 is passed over since these nominals start afresh each year, and its rows are no
    // longer split by year.
    for (std::int32_t yearID : yearIDs)
        if (yearID >= 1)
            nomTotsClosings(profitAndLoss, yearID, closingDates[yearID], QStringLiteral("NomTotYearID = %1").arg(yearID));
    const QString balance = QStringLiteral("NomTotNom LIKE 'A*' OR NomTotNom LIKE 'L*' OR NomTotNom LIKE 'C*' OR "
                                           "NomTotNom LIKE 'B*' OR NomTotNom LIKE 'X*' OR NomTotNom LIKE 'Y*' OR "
                                           "NomTotNom LIKE 'V*'")
                            + nomTotsCumulativeStockNominals();
    // With 500 brought in as year 0, a net 150 in year 1 and 30 in year 2, the closings are 500,
    // 650 and 680. They must exist before the openings below, which copy them into the next year:
    // 500 opens year 1 and 650 opens year 2.
    for (std::int32_t yearID : yearIDs)
        nomTotsClosings(balance, yearID, closingDates[yearID], QStringLiteral("NomTotYearID <= %1").arg(yearID));

    // Openings: every closing of the two earlier years opens the next one.
    nomTotsRun(QStringLiteral("INSERT INTO NomTotsMonthly ") + kNomTotsColumns
               + QStringLiteral("SELECT NomTotNom, 'O', iif(NomTotYearID = 0,%1,%2), NomTotYearID + 1, NomTotVal "
                                "FROM NomTotsMonthly WHERE NomTotType = 'C' AND (NomTotYearID = 0 OR NomTotYearID = 1) "
                                "AND NomTotNom NOT LIKE 'W*'")
                     .arg(MonthID(previousYE + 1.0))
                     .arg(MonthID(lastYE + 1.0)));
}

vb::Currency CValuation::GetLastClosingNomValue(const QString& strNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                                vb::Date dtmPreviousYE, std::int32_t lngDSIDNoIn)
{
    // This replaces the contents of NomTotsMonthly with totals for the one nominal, without
    // payments, VAT or profits. Full totals need another UpdateNomTotsMonthlyTable before they are
    // read.
    UpdateNomTotsMonthlyTable(true, false, true, false, strNomIn, vb::Variant(dtmThisYE), vb::Variant(dtmLastYE),
                              vb::Variant(dtmPreviousYE), 0, 0, lngDSIDNoIn, true);
    jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT TOP 1 NomTotVal FROM NomTotsMonthly WHERE NomTotNom = %1 AND "
                                                   "NomTotType = 'C' AND NomTotYearID = 2 ORDER BY NomTotMonth DESC")
                                        .arg(ulvshared::SqlQuote(strNomIn)),
                                    jet::dbOpenSnapshot);
    // No closing for the nominal in the current year gives zero, which a caller cannot tell from a
    // closing of zero.
    const vb::Currency value = rs->EOF_() ? vb::Currency() : accvaluation::FieldCur(rs, QStringLiteral("NomTotVal"));
    rs->Close();
    return value;
}
