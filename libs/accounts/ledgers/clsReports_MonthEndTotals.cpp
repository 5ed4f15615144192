// Debtors and creditors standing at a year end, written as closing rows of the
// caller's table of monthly nominal totals: "X1" debtors, "X2" pre-paid sales,
// "Y1" creditors, "Y2" pre-paid purchases.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"

// Runs the invoice summary for what it does along the way: the status date, year number and target
// table go in together, and the recordset that comes back is closed without being read. The insert
// of closing rows stands in the helper below, which totals a named query of dues into that kind of
// table.
void clsReports::UpdateNomTotsMonthlyDCs(std::int32_t lngYearNoIn, vb::Date dtmDCDateIn,
                                         const QString& strTableNameIn)
{
    const QString statusDate = vb::Variant(dtmDCDateIn).ToString();
    jet::RecordsetPtr rsSummary;
    std::shared_ptr<jet::ado::Recordset> rsAdoSummary;
    bool ledgerOut = false;
    // The arguments are matched by position and many are bare flags or empty strings, so one added
    // or dropped in the middle can still compile and shift the meaning of the rest.
    GetInvoiceSummary(&rsSummary, 0, QString(), QString(), QString(), QStringLiteral("PS"), false, vb::Date(), false,
                      statusDate, true, false, false, lngYearNoIn, strTableNameIn, true, QString(), QString(), true,
                      nullptr, &ledgerOut, false, QString(), false, false, &rsAdoSummary, false);
    // The pointer may still be null after the call, so it is tested before closing.
    if (rsSummary) rsSummary->Close();
}

// The query named by strTempQNameIn must supply [Final InvType], PrePaid and [Due £]. Rows are
// appended and nothing is cleared first, so a second run on the same table adds a second set.
void clsReports::UpdateNomTotsMonthlyDCsHelper(std::int32_t lngYearNoIn, vb::Date dtmDCDateIn,
                                               const QString& strTableNameIn, const QString& strTempQNameIn)
{
    // Counts month boundaries since January 1961, which is month 0. Any day in March 2020 gives 59
    // * 12 + 2 = 710.
    const long monthNo = vb::DateDiff(QStringLiteral("m"), vb::DateSerial(1961, 1, 1), dtmDCDateIn);
    // Type 'S' with PrePaid set becomes "X2"; any other type without it becomes "Y1". Zero dues
    // are left out before summing.
    const QString sql = QStringLiteral("INSERT INTO [") + strTableNameIn + QStringLiteral("] ")
                        + QStringLiteral("(InvNom, InvType, InvMonth, InvYearID, InvVal) "
                                         "    SELECT "
                                         "   ( "
                                         "   iif( "
                                         "       [Final InvType] = 'S',"
                                         "       'X',"
                                         "       'Y' "
                                         "       ) "
                                         "       & "
                                         "   iif( "
                                         "       PrePaid,"
                                         "       2,"
                                         "       1 "
                                         "       ) "
                                         "   ) AS InvNom, "
                                         "   'C' AS InvType, ")
                        + QString::number(monthNo) + QStringLiteral(" AS DCMNo, ") + QStringLiteral("   ")
                        + QString::number(lngYearNoIn)
                        + QStringLiteral(" AS DCYNo, "
                                         "   sum([Due £]) AS DCVal "
                                         "FROM "
                                         "   [")
                        + strTempQNameIn
                        + QStringLiteral("] "
                                         "WHERE "
                                         "   [Due £] <> 0 "
                                         "GROUP BY "
                                         "   PrePaid, "
                                         "   [Final InvType]");
    // Without dbFailOnError Jet would drop failing rows silently; with it the caller gets an
    // error.
    G().DBDll->Execute(sql, jet::dbFailOnError);
}
