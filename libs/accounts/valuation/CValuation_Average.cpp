// Average-price valuation of a stock item's uses, and the start dates of the
// average-price periods held per item and per stock type.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"
#include "libs/shared/state/SharedEnums.h"

namespace {

// The usage-status test: an estimated use on a field does not count.
QString averageStatusTest()
{
    // Without a UseStatus field the test is left out altogether, since naming a missing field
    // would make the whole statement fail.
    if (!accvaluation::Dao().DBFieldExists(QStringLiteral("UseStatus"), QStringLiteral("Usage"))) return QString();
    // A null UseLSIDType needs its own branch: Null NOT LIKE 'F*' gives Null, not true, and the
    // row would drop out. An F type with status 1 or a null status is left out, one with status 2
    // counts.
    return QStringLiteral(" AND (UseLSIDType Is Null OR UseLSIDType NOT LIKE 'F*' OR UseStatus >= 2)");
}

// The date window of a period given as "dd/mm/yyyy" texts (an empty end: none).
QString averageWindow(const QString& field, const QString& from, const QString& to)
{
    // The text starts with " AND ", so it has to follow a condition already in the WHERE clause.
    // The start date is not tested for blank here; the caller must supply one.
    QString s = QStringLiteral(" AND ") + field + QStringLiteral(" >= #") + ulvshared::PF().DateToUSstr(from)
                + QLatin1Char('#');
    // A blank or all-space end leaves the window open, so uses and invoices of any later date are
    // taken in. Both bounds are inclusive.
    if (!to.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + field + QStringLiteral(" <= #") + ulvshared::PF().DateToUSstr(to) + QLatin1Char('#');
    return s;
}

// Decides whether sales lines of type S count towards the average, and whether UpdateAverageVal
// asks for mode 1 or mode 3.
bool averageKeepsAccounts()
{
    return ulvshared::PF().TranslateParamString(ulvshared::G().g_strOptionsDataMax, PSC_ACCOUNTS) > 0;
}

// Whether a date plus twelve months is on or before the working date, in the engine.
QString averageDue(const QString& field)
{
    // A start date of 1 April 2023 becomes due on 1 April 2024 itself, not the day after.
    return QStringLiteral("DateAdd('m',12,") + field + QStringLiteral(") <= ") + accvaluation::DateLit(ulvshared::G().g_dtmToday);
}

} // namespace

// Works out an average unit price over the window. Modes 1 and 3 share one path and average the
// uses by their stored UseValue; mode 2 averages invoice lines. The result tells whether a price
// was found: on false the output is zero and the caller has to choose its own fallback.
bool CValuation::CalcAverageValue(std::int32_t lngDSIDNoIn, std::int32_t lngMode1isCost2isSelling3isNoAccountsIn,
                                  const QString& strDateFromIn, const QString& strDateToIn, vb::Currency& curValueOut)
{
    // Cleared first so that the early returns hand back zero and not the caller's earlier amount.
    curValueOut = vb::Currency();
    const std::int32_t mode = lngMode1isCost2isSelling3isNoAccountsIn;
    if (mode == 1 || mode == 3) {
        jet::RecordsetPtr rs = accvaluation::OpenTemp(
            QStringLiteral("SELECT UseQtyPerDay, UseDays, UseValue FROM Usage WHERE UseType = 'U' AND UseDSID = %1 "
                           "AND UseValue <> 0")
                    .arg(lngDSIDNoIn)
                + averageWindow(QStringLiteral("UseDate"), strDateFromIn, strDateToIn) + averageStatusTest(),
            jet::dbOpenSnapshot);
        if (rs->EOF_()) {
            rs->Close();
            return false;
        }
        // Uses with a zero UseValue were left out by the query, so their quantity does not pull
        // the average down.
        double qty = 0.0, value = 0.0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            qty += static_cast<double>(accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay"))) * accvaluation::FieldSng(rs, QStringLiteral("UseDays"));
            value += accvaluation::FieldCur(rs, QStringLiteral("UseValue")).ToDouble();
        }
        rs->Close();
        // The average is weighted by quantity: 2 a day for 5 days at 30.00 and 1 a day for 10 days
        // at 50.00 give 80.00 / 20 = 4.00. A total quantity of zero divides by 1, which returns
        // the summed value itself.
        curValueOut = vb::Currency::FromDouble(value / (qty == 0.0 ? 1.0 : qty));
        return true;
    }
    if (mode == 2) {
        // D lines need a net amount to count, while S lines, taken in when accounts are kept,
        // count even at zero net.
        const QString types = averageKeepsAccounts() ? QStringLiteral("((InvType = 'D' AND InvNet <> 0) OR InvType = 'S')")
                                                     : QStringLiteral("(InvType = 'D' AND InvNet <> 0)");
        jet::RecordsetPtr rs = accvaluation::OpenTemp(
            QStringLiteral("SELECT Count(*) AS Lines, Sum(InvNet) / iif(Sum(InvQty) = 0, 1, Sum(InvQty)) AS AvPrice "
                           "FROM Invoice WHERE InvStkID = %1 AND NOT (InvQty = 0 AND InvPRCreated = 'A') "
                           "AND InvQty >= 0 AND ")
                    .arg(lngDSIDNoIn)
                + types + averageWindow(QStringLiteral("InvDate"), strDateFromIn, strDateToIn),
            jet::dbOpenSnapshot);
        // A totals query without GROUP BY returns one row even when nothing matches, so no
        // end-of-set test is needed; Lines tells the empty case apart and the null price reads as
        // zero.
        const std::int32_t lines = vb::NzLng(rs->Fields(QStringLiteral("Lines")).Value());
        const double price = vb::NzDbl(rs->Fields(QStringLiteral("AvPrice")).Value());
        rs->Close();
        if (lines == 0) return false;
        curValueOut = vb::Currency::FromDouble(price);
        // Matching lines that average to zero also report false, so UpdateAverageVal falls back to
        // DSCost for them.
        return price != 0.0;
    }
    vb::Raise(33432, QStringLiteral("CalcAverageValue"), QStringLiteral("Invalid Mode Setting"));
}

// Prices the item, writes that price into UseAvValue of its uses in the window and, unless told
// not to, into DSCost. A supplied value replaces the calculation but takes the same path
// afterwards.
bool CValuation::UpdateAverageVal(std::int32_t lngDSIDNoIn, const QString& strDateFromIn, const QString& strDateToIn,
                                  bool blnNoDSUpdateIn, bool blnUseSuppliedVal, vb::Currency curSuppliedVal)
{
    jet::RecordsetPtr ds = accvaluation::OpenTemp(QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = %1").arg(lngDSIDNoIn),
                                    jet::dbOpenDynaset);
    // Closes the item's row on the early return and when a later step raises, as well as at the
    // normal end.
    accvaluation::RecordsetCloser closer{{&ds}};
    if (ds->EOF_()) vb::Raise(3021, QStringLiteral("UpdateAverageVal"));
    if (!accvaluation::FieldIsTrue(ds, QStringLiteral("DSStkFlag"))) return false;
    QString from = strDateFromIn;
    // With no start given, the item's own average-price period is used, passed on as text because
    // averageWindow takes texts.
    if (from.isEmpty()) from = vb::CStr(vb::Variant(vb::CDate(ds->Fields(QStringLiteral("DSAvPDate")).Value())));
    vb::Currency price;
    if (blnUseSuppliedVal) {
        price = curSuppliedVal;
    } else {
        const bool revenue = vb::NzStr(ds->Fields(QStringLiteral("DSIDType")).Value()) == QLatin1String("ZR");
        // ZR items are priced from invoices, the others from their uses.
        const std::int32_t mode = revenue ? 2 : (averageKeepsAccounts() ? 1 : 3);
        // When no average can be found the item keeps the DSCost it has, and the uses are still
        // valued with it.
        if (!CalcAverageValue(lngDSIDNoIn, mode, from, strDateToIn, price))
            price = accvaluation::FieldCur(ds, QStringLiteral("DSCost"));
    }
    const QString format = ulvshared::G().strCurFormat.isEmpty() ? QStringLiteral("#,##0.00") : ulvshared::G().strCurFormat;
    // The engine multiplies and rounds through the money format in one statement: with two
    // decimals, 1.2346 for 5 days at 2 a day is 12.346 and is stored as 12.35. Uses with a zero
    // UseValue are included here although the average ignores them.
    accvaluation::State().DBDll->Execute(QStringLiteral("UPDATE Usage SET UseAvValue = CCur(Format(%1 * UseDays * UseQtyPerDay, %2)) "
                                          "WHERE UseType = 'U' AND UseDSID = %3")
                                   .arg(vb::Format(vb::Variant(price), QStringLiteral("0.0###")), ulvshared::SqlQuote(format))
                                   .arg(lngDSIDNoIn)
                               + averageWindow(QStringLiteral("UseDate"), from, strDateToIn) + averageStatusTest(),
                           jet::dbFailOnError);
    if (!blnNoDSUpdateIn) {
        // The stored price is also the fallback of the next run that finds no average.
        ds->Edit();
        ds->Fields(QStringLiteral("DSCost")).SetValue(vb::Variant(price));
        ds->Update();
    }
    return false;
}

// Looks for the latest date among the type's items, or the one item given, and turns to the type's
// default date if there is no such item. Part numbers the two sources so that the ordering puts
// the items first and reading the first row is enough.
vb::Date CValuation::GetAvPFromDate(const QString& strDSIDType, std::int32_t lngDSIDIn)
{
    QString items = QStringLiteral("SELECT 1 AS Part, Max(DSAvPDate) AS AvPDate FROM Deadstock WHERE DSIDType = ")
                    + ulvshared::SqlQuote(strDSIDType);
    if (lngDSIDIn != 0) items += QStringLiteral(" AND DSIDNo = %1").arg(lngDSIDIn);
    // Without this the totals query would return a row with a null date when no item matches, and
    // that row would hide the type's default.
    items += QStringLiteral(" HAVING Count(*) > 0");
    const QString sql = items + QStringLiteral(" UNION ALL SELECT 2 AS Part, STDFAvPDate AS AvPDate FROM StockTypes "
                                               "WHERE STType = ")
                        + ulvshared::SqlQuote(strDSIDType) + QStringLiteral(" ORDER BY 1");
    jet::RecordsetPtr rs = accvaluation::OpenTemp(sql, jet::dbOpenSnapshot);
    accvaluation::RecordsetCloser closer{{&rs}};
    if (rs->EOF_()) vb::Raise(3021, QStringLiteral("GetAvPFromDate"));
    const vb::Variant d = rs->Fields(QStringLiteral("AvPDate")).Value();
    // Items that exist but hold no date end here with error 94; the type's date is not tried for
    // them.
    if (d.IsNull()) vb::Raise(94, QStringLiteral("GetAvPFromDate"));
    return vb::CDate(d);
}

// Sets the items first and then the type's default date. A non-zero item number narrows the first
// statement but not the second, so the type's date moves in either case.
void CValuation::UpdateDSAvPFromDate(vb::Date dtpDateIn, const QString& strDSIDTypeIn, std::int32_t lngDSIDIn)
{
    jet::Database& db = *accvaluation::State().DBDll;
    QString items = QStringLiteral("UPDATE Deadstock SET DSAvPDate = ") + accvaluation::DateLit(dtpDateIn)
                    + QStringLiteral(" WHERE DSIDType = ") + ulvshared::SqlQuote(strDSIDTypeIn);
    if (lngDSIDIn != 0) items += QStringLiteral(" AND DSIDNo = %1").arg(lngDSIDIn);
    db.Execute(items, jet::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE StockTypes SET STDFAvPDate = ") + accvaluation::DateLit(dtpDateIn)
                   + QStringLiteral(" WHERE STType = ") + ulvshared::SqlQuote(strDSIDTypeIn),
               jet::dbFailOnError);
}

// With the flag set it reports whether any period has run its twelve months and changes nothing;
// otherwise it moves the due dates on and returns an empty Variant.
vb::Variant CValuation::DSAvPFromDate12MonthCheck(bool& blnCheckOnly)
{
    jet::Database& db = *accvaluation::State().DBDll;
    // The check and the update share these conditions, so what is reported as due is what gets
    // moved.
    const QString dueItems = QStringLiteral("DSIDType <> 'ZZ' AND ") + averageDue(QStringLiteral("DSAvPDate"));
    const QString dueTypes = QStringLiteral("STType LIKE 'Z*' AND STType <> 'ZZ' AND ") + averageDue(QStringLiteral("STDFAvPDate"));
    if (blnCheckOnly) {
        // The rows' contents do not matter here; one row from either half is enough to answer
        // true.
        jet::RecordsetPtr rs =
            accvaluation::OpenTemp(QStringLiteral("SELECT TOP 1 DSIDType AS DueType FROM Deadstock WHERE ") + dueItems
                         + QStringLiteral(" UNION ALL SELECT STType AS DueType FROM StockTypes WHERE ") + dueTypes,
                     jet::dbOpenSnapshot);
        const bool due = !rs->EOF_();
        rs->Close();
        return vb::Variant(due);
    }
    // Each call adds a single twelve months. A date of 1 April 2021 seen on 10 May 2023 becomes 1
    // April 2022 and is still due at the next call.
    db.Execute(QStringLiteral("UPDATE Deadstock SET DSAvPDate = DateAdd('m',12,DSAvPDate) WHERE ") + dueItems,
               jet::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE StockTypes SET STDFAvPDate = DateAdd('m',12,STDFAvPDate) WHERE ") + dueTypes,
               jet::dbFailOnError);
    return vb::Variant();
}
