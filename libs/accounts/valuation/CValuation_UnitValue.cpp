// Revenue items (stock type "ZR") are valued at one unit value a year: every
// use, sale, stock-take difference and year-end count of the year at that value.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"

namespace {

// A usage row's value at the unit value (less the sale's net for a profit record).
vb::Currency unitValueOfUse(const jet::RecordsetPtr& rs, vb::Currency unit, bool checkAutomatic)
{
    // For example, 2 a day for 5 days at a unit value of 3.00 gives 30.00; a "P" row whose sale
    // had a net of 45.00 then gives -15.00.
    const double qtyValue = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay")) * unit.ToDouble()
                            * accvaluation::FieldSng(rs, QStringLiteral("UseDays"));
    // Only past this return may UseLSSize be read as an invoice ID.
    if (vb::NzStr(rs->Fields(QStringLiteral("UseType")).Value()) != QLatin1String("P"))
        return accvaluation::MoneyFormatted(vb::Variant(qtyValue));
    const std::int32_t invId = vb::NzLng(rs->Fields(QStringLiteral("UseLSSize")).Value());
    // A sale whose InvPRCreated is "A" is worth 0, but only when the caller asks for the check:
    // the loop over the year's uses does, the one over the next year's uses does not.
    if (checkAutomatic
        && vb::NzStr(ulvshared::PF().GetInvField(invId, QStringLiteral("InvPRCreated"))) == QLatin1String("A"))
        return vb::Currency();
    const vb::Variant net = ulvshared::PF().GetInvField(invId, QStringLiteral("InvNet"));
    // A missing net counts as 0, so the row keeps its full quantity value.
    const double saleNet = net.IsNull() || net.IsEmpty() || vb::NzStr(net).isEmpty() ? 0.0 : vb::CDbl(net);
    return accvaluation::MoneyFormatted(vb::Variant(qtyValue - saleNet));
}

} // namespace

// Settles the unit value first, because every later figure depends on it, then rewrites stock
// takes, uses and year-end counts in turn. The ledger difference comes after the counts, since it
// needs their total.
void CValuation::DoUnitValueVal(std::int32_t lngDSIDNoIn, vb::Currency curDSASVIn, float sngQtyToValueIn,
                                vb::Currency& curValueOut, std::int32_t lngYearOrdinalIn, bool blnQtyReturnOnly,
                                bool blnStampYERecord, vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE)
{
    const vb::Variant last(dtmLastYE), thisEnd(dtmThisYE);

    // The unit value: from this year end's final stock takes when there are any.
    vb::Currency unit = curDSASVIn;
    {
        jet::RecordsetPtr rs =
            accvaluation::OpenTemp(StockTakeRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, 0, last, thisEnd, 1, false, false),
                     jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            // The first row's stored unit value is a fallback for when the counted quantities do
            // not add up to more than 0. With no rows at all, curDSASVIn stands.
            unit = accvaluation::FieldCur(rs, QStringLiteral("STKFIFOValueSeen"));
            double qty = 0.0;
            vb::Currency value;
            for (; !rs->EOF_(); rs->MoveNext()) {
                qty += accvaluation::FieldSng(rs, QStringLiteral("STKQtySeen"));
                value += accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen"));
            }
            // The average is weighted by quantity: 10 worth 50.00 and 30 worth 130.00 give 180 /
            // 40 = 4.50. The test also keeps a zero total out of the division.
            if (static_cast<float>(qty) > 0.0f) unit = accvaluation::MoneyFormatted(vb::Variant(value.ToDouble() / qty));
        }
        rs->Close();
    }

    // The opening: last year end's final stock takes.
    vb::Currency openingValue;
    double openingQty = 0.0;
    {
        jet::RecordsetPtr rs =
            accvaluation::OpenTemp(StockTakeRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, 0, last, thisEnd, 2, false, false),
                     jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            openingValue += accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen"));
            openingQty += accvaluation::FieldSng(rs, QStringLiteral("STKQtySeen"));
        }
        rs->Close();
    }

    // This mode writes nothing to the tables. With a quantity of 0, curValueOut keeps what the
    // caller put in it, as it also does in a full run.
    if (blnQtyReturnOnly) {
        if (sngQtyToValueIn != 0.0f)
            curValueOut = accvaluation::MoneyFormatted(vb::Variant(unit.ToDouble() * static_cast<double>(sngQtyToValueIn)));
        return;
    }

    jet::RecordsetPtr takes, uses, yearEnd;
    accvaluation::RecordsetCloser closer{{&takes, &uses, &yearEnd}};
    takes = accvaluation::OpenTemp(StockTakeRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, 0, last, thisEnd, 0, false, false),
                     jet::dbOpenDynaset);
    uses = accvaluation::OpenTemp(StockUsageRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, 0, last, thisEnd, QString(),
                                           lngYearOrdinalIn >= 0, 0),
                    jet::dbOpenDynaset);
    yearEnd = accvaluation::OpenTemp(StockTakeRecordsQuery(lngYearOrdinalIn, lngDSIDNoIn, 0, last, thisEnd, 1, false, true),
                       jet::dbOpenDynaset);

    for (; !takes->EOF_(); takes->MoveNext()) {
        takes->Edit();
        takes->Fields(QStringLiteral("STKValueGain"))
            .SetValue(vb::Variant(accvaluation::MoneyFormatted(
                vb::Variant(accvaluation::FieldSng(takes, QStringLiteral("STKQtyGain")) * unit.ToDouble()))));
        takes->Update();
    }

    for (; !uses->EOF_(); uses->MoveNext()) {
        // A profit row is dated by its sale's InvOFDate, any other row by its own UseDate.
        const bool profit = vb::NzStr(uses->Fields(QStringLiteral("UseType")).Value()) == QLatin1String("P");
        const vb::Date date = vb::CDate(uses->Fields(profit ? QStringLiteral("InvOFDate") : QStringLiteral("UseDate")).Value());
        // Leaves the cursor on the first row past the year, unvalued, so that the last loop of
        // this method can start from it. Rows behind it are not looked at here.
        if (ulvshared::PF().YearDateOrdinal(date) > 0) break;
        const vb::Currency value = unitValueOfUse(uses, unit, true);
        uses->Edit();
        uses->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(value));
        uses->Update();
    }

    // What the opening stock loses by moving to the new unit value: 100 units brought in at 450.00
    // and now worth 4.00 each give 450 - 400 = 50.00. A rise in value gives a negative figure.
    const vb::Currency revalue =
        accvaluation::MoneyFormatted(openingValue - vb::Currency::FromDouble(unit.ToDouble() * static_cast<float>(openingQty)));
    vb::Currency carry;
    for (; !yearEnd->EOF_(); yearEnd->MoveNext()) {
        // A row already marked STKYERec is not stamped again, and its STKValueSeen stays fixed on
        // later runs; its unit value and revaluation are still rewritten.
        const bool stamping = blnStampYERecord && !accvaluation::FieldIsTrue(yearEnd, QStringLiteral("STKYERec"));
        const vb::Currency counted =
            accvaluation::MoneyFormatted(vb::Variant(accvaluation::FieldSng(yearEnd, QStringLiteral("STKQtySeen")) * unit.ToDouble()));
        yearEnd->Edit();
        yearEnd->Fields(QStringLiteral("STKFIFOValueSeen")).SetValue(vb::Variant(accvaluation::MoneyFormatted(unit)));
        yearEnd->Fields(QStringLiteral("STKRevalue")).SetValue(vb::Variant(revalue));
        // For a negative year ordinal the stored STKValueSeen is left alone, whether or not the
        // row is stamped.
        if (lngYearOrdinalIn >= 0) {
            if (stamping) {
                yearEnd->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(counted));
                yearEnd->Fields(QStringLiteral("STKYERec")).SetValue(vb::Variant(true));
            } else if (!accvaluation::FieldIsTrue(yearEnd, QStringLiteral("STKYERec"))) {
                yearEnd->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(counted));
            }
        }
        // Taken after the branches above, so that it counts the value just set, or the kept one
        // for a stamped row.
        carry -= accvaluation::FieldCur(yearEnd, QStringLiteral("STKValueSeen"));
        yearEnd->Update();
    }

    if (yearEnd->RecordCount() != 0) {
        // Agreement with the ledger: the stock-asset nominal's closing.
        const QString nominal = vb::NzStr(ulvshared::PF().GetSTField(QStringLiteral("ZR"), QStringLiteral("STAssetNom")));
        // carry held minus the sum of the counts, so it is now the ledger's closing less that sum:
        // a closing of 500.00 against counts of 480.00 leaves 20.00 to place.
        carry += GetLastClosingNomValue(nominal, dtmThisYE, dtmLastYE, dtmPreviousYE, lngDSIDNoIn);
        if (carry != vb::Currency()) {
            yearEnd->MoveFirst();
            vb::Variant target;
            for (; !yearEnd->EOF_(); yearEnd->MoveNext())
                if (accvaluation::FieldSng(yearEnd, QStringLiteral("STKQtySeen")) != 0.0f) {
                    target = yearEnd->Bookmark();
                    break;
                }
            // When every quantity is 0 the search has run off the end, and MoveFirst is needed to
            // have a current row to edit.
            if (target.IsEmpty())
                yearEnd->MoveFirst();
            else
                yearEnd->SetBookmark(target);
            yearEnd->Edit();
            // Adds to the revaluation stored by the loop above, which must therefore have been
            // updated first.
            yearEnd->Fields(QStringLiteral("STKRevalue"))
                .SetValue(vb::Variant(accvaluation::MoneyFormatted(accvaluation::FieldCur(yearEnd, QStringLiteral("STKRevalue")) + carry)));
            yearEnd->Update();
        }
    }

    // Uses of the next year, in a run of the current year: at this year's unit value.
    if (lngYearOrdinalIn == 0) {
        // There is no MoveFirst here: the loop carries on from the row where the year's loop
        // stopped, and does nothing if that loop reached the end.
        for (; !uses->EOF_(); uses->MoveNext()) {
            const vb::Currency value = unitValueOfUse(uses, unit, false);
            uses->Edit();
            uses->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(value));
            uses->Update();
        }
    }
}
