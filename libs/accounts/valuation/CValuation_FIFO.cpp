// First-in-first-out valuation of a stock item over one accounting year, and
// the FIFO cost of a quantity used on a date.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"
#include "libs/accounts/valuation/clsFIFOMap.h"

#include <cmath>

namespace {

// The sets a FIFO run draws from, in the order they are walked.
enum FIFODrawSet { fifoReturns, fifoGains, fifoUses, fifoYearEnd };

// The STKValueSeen of the item's stock takes on this year end, marked or not.
vb::Currency fifoYearEndSeen(CValuation& v, std::int32_t item, std::int32_t ordinal, vb::Date lastYE, vb::Date thisYE)
{
    // Makes the same selection as the year-end set in valueStockItem, read through a snapshot
    // because nothing is written. With no rows the sum stays zero.
    jet::RecordsetPtr rs = accvaluation::OpenTemp(v.StockTakeRecordsQuery(ordinal, item, 0, vb::Variant(lastYE), vb::Variant(thisYE),
                                                            1, false, true),
                                    jet::dbOpenSnapshot);
    vb::Currency sum;
    for (; !rs->EOF_(); rs->MoveNext()) sum += accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen"));
    rs->Close();
    return sum;
}

// A profit record's sale line: its net value and whether it is an automatic
// year-end accrual ("A").
struct FIFOSaleLine {
    // Stays zero for an automatic line, whose InvNet is not read.
    vb::Currency net;
    bool automatic = false;
};

// Finds the invoice line behind a profit record so that valueStockItem can set the sale's net
// against its FIFO cost.
FIFOSaleLine fifoSaleLine(const jet::RecordsetPtr& rs)
{
    FIFOSaleLine line;
    // On a profit record UseLSSize holds the number of the invoice line, which is what GetInvField
    // is given.
    const std::int32_t invId = vb::NzLng(rs->Fields(QStringLiteral("UseLSSize")).Value());
    const vb::Variant created = ulvshared::PF().GetInvField(invId, QStringLiteral("InvPRCreated"));
    line.automatic = vb::NzStr(created) == QLatin1String("A");
    if (!line.automatic) {
        const vb::Variant net = ulvshared::PF().GetInvField(invId, QStringLiteral("InvNet"));
        // Null, empty and blank text count as zero before the conversion is tried.
        line.net = net.IsNull() || net.IsEmpty() || vb::NzStr(net).isEmpty() ? vb::Currency() : vb::CCur(net);
    }
    return line;
}

bool fifoIsProfit(const jet::RecordsetPtr& rs) { return vb::NzStr(rs->Fields(QStringLiteral("UseType")).Value()) == QLatin1String("P"); }

} // namespace

// Runs valueStockItem in one of two ways: as a question about one quantity, with the amount in
// curValueOut, or as a full revaluation that stores values on the usage and stock-take rows inside
// a transaction.
vb::Variant CValuation::DoFIFOVal(std::int32_t lngDSIDNoIn, const QString& strDSIDTypeIn, vb::Currency curDSASVIn,
                                  float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn, vb::Currency& curValueOut,
                                  std::int32_t lngYearOrdinalIn, bool blnQtyReturnOnly, bool blnStampYERecord,
                                  bool blnForceFIFO, bool blnForceFullVal)
{
    // Captures by reference, so the valuation writes straight into the caller's curValueOut. A
    // rollback restores the data set but not that variable.
    const auto valuation = [&] {
        return valueStockItem(lngDSIDNoIn, strDSIDTypeIn, curDSASVIn, sngQtyToValueIn, dtmDateQtyUsedIn, curValueOut,
                              lngYearOrdinalIn, blnQtyReturnOnly, blnStampYERecord, blnForceFIFO, blnForceFullVal);
    };
    // A revaluation writes its values as one change: all of them or, on a
    // failure, none (and the data set's disk is written once, not per row).
    if (blnQtyReturnOnly) return valuation();
    return accvaluation::InTransaction(valuation);
}

// Queues the opening stock and the year's receipts, then draws returns, stock-take differences,
// uses and year-end counts from the queue in that order. A full run stores each draw's cost,
// adjusts one year-end row to the nominal and prices later uses. A quantity question ends by
// drawing its own quantity. The Variant returned is empty on each path.
vb::Variant CValuation::valueStockItem(std::int32_t lngDSIDNoIn, const QString& strDSIDTypeIn, vb::Currency curDSASVIn,
                                       float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn, vb::Currency& curValueOut,
                                       std::int32_t lngYearOrdinalIn, bool blnQtyReturnOnly, bool blnStampYERecord,
                                       bool blnForceFIFO, bool blnForceFullVal)
{
    curValueOut = vb::Currency();
    // Must be noted before the ordinal is reset. A question about year 1 is worked with the
    // figures of year 0, and this flag makes the end of the method answer with the last unit cost.
    const bool laterYear = lngYearOrdinalIn >= 1;
    if (blnQtyReturnOnly && laterYear) lngYearOrdinalIn = 0;
    const std::int32_t ordinal = lngYearOrdinalIn;
    vb::Date thisYE, lastYE, previousYE;
    ulvshared::PF().GetYEDates(ordinal, thisYE, lastYE, previousYE);

    // A count on the year end is worth what the year-end stock takes say.
    if (blnQtyReturnOnly && !blnForceFullVal && std::floor(dtmDateQtyUsedIn.serial) == std::floor(thisYE.serial)
        && DoYEStocktakeRecordsExist(ordinal, lngDSIDNoIn, 0, true)) {
        // The whole value of the counts is returned whatever the quantity asked for; a zero
        // quantity gives zero. blnForceFullVal skips this shortcut and goes through the queue.
        if (sngQtyToValueIn != 0.0f)
            curValueOut = accvaluation::MoneyFormatted(fifoYearEndSeen(*this, lngDSIDNoIn, ordinal, lastYE, thisYE));
        return vb::Variant();
    }

    // ZR items do not use the queue; DoUnitValueVal does their whole valuation, for questions and
    // full runs alike.
    if (strDSIDTypeIn == QLatin1String("ZR")) {
        DoUnitValueVal(lngDSIDNoIn, curDSASVIn, sngQtyToValueIn, curValueOut, ordinal, blnQtyReturnOnly,
                       blnStampYERecord, thisYE, lastYE, previousYE);
        return vb::Variant();
    }

    // A negative quantity ends a full run as well, before anything is written, although the amount
    // is otherwise used just for questions.
    if (sngQtyToValueIn < 0.0f) return vb::Variant();

    // All receipts are put in before the first draw, since each draw's cost depends on what the
    // queue holds at that moment.
    clsFIFOMap queue;
    // Follows the latest unit cost through opening stock, receipts, uses and year-end counts. The
    // last one set prices whatever lies after the year end.
    vb::Currency lastUnitCost;
    const QString noBatch;

    // The opening stock: last year end's final stock takes.
    {
        jet::RecordsetPtr rs = accvaluation::OpenTemp(StockTakeRecordsQuery(ordinal, lngDSIDNoIn, 0, vb::Variant(lastYE),
                                                              vb::Variant(thisYE), 2, false, false),
                                        jet::dbOpenSnapshot);
        double qty = 0.0;
        vb::Currency value;
        for (; !rs->EOF_(); rs->MoveNext()) {
            qty += accvaluation::FieldSng(rs, QStringLiteral("STKQtySeen"));
            value += accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen"));
        }
        rs->Close();
        const float openingQty = static_cast<float>(qty);
        if (openingQty != 0.0f || value != vb::Currency()) {
            // Dated the day after last year end, so a year ending 31 March gets its opening stock
            // on 1 April. A value without a quantity is queued too, so that it is not lost.
            queue.AddInvoice(QStringLiteral("P"), lastYE + 1.0, openingQty, value, noBatch, 0);
            // An opening stock of 100 worth 800.00 gives 8.00; a zero quantity would divide by
            // zero.
            if (openingQty != 0.0f) lastUnitCost = accvaluation::MoneyFormatted(vb::Variant(value.ToDouble() / openingQty));
        }
    }

    // The year's receipts: purchases and sales taken back.
    {
        jet::RecordsetPtr rs = accvaluation::OpenTemp(StockInvoiceLinesQuery(lngDSIDNoIn, ordinal, vb::Variant(lastYE),
                                                               vb::Variant(thisYE), false),
                                        jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString type = vb::NzStr(rs->Fields(QStringLiteral("Type")).Value());
            float qty = accvaluation::FieldSng(rs, QStringLiteral("InvQty"));
            vb::Currency net = accvaluation::FieldCur(rs, QStringLiteral("InvNet"));
            const bool purchase = type == QLatin1String("P") && qty >= 0.0f;
            const bool takenBack = type == QLatin1String("S") && qty < 0.0f;
            // Ordinary sales and negative purchase lines are passed over here. Sales reach the
            // queue later, as draws from the P usage records.
            if (!purchase && !takenBack) continue;
            // Goods taken back come as a negative sale and are turned into a receipt: -5 for
            // -60.00 is queued as 5 for 60.00, a unit cost of 12.00.
            if (takenBack) {
                qty = -qty;
                net = -net;
            }
            queue.AddInvoice(QStringLiteral("P"), vb::CDate(rs->Fields(QStringLiteral("InvOFDate")).Value()), qty, net,
                             noBatch, 0);
            if (qty != 0.0f) lastUnitCost = accvaluation::MoneyFormatted(vb::Variant(net.ToDouble() / qty));
        }
        rs->Close();
    }

    // From here on the period ends on the date asked about, so later draws do not use up the
    // queue. The receipts were read with the real year end; moving this line up would change which
    // of them are loaded.
    if (blnQtyReturnOnly) thisYE = dtmDateQtyUsedIn;

    // The draws: returns, stock-take differences, uses and sales, year-end counts.
    const bool fullRun = !blnQtyReturnOnly;
    // A full run edits the rows it walks and needs a dynaset; a question just reads, and a
    // snapshot will do.
    const int setType = fullRun ? jet::dbOpenDynaset : jet::dbOpenSnapshot;
    jet::RecordsetPtr sets[4];
    // Declared after the array it points into, so it is destroyed first and the pointers still
    // hold when it closes the sets.
    accvaluation::RecordsetCloser closer{{&sets[0], &sets[1], &sets[2], &sets[3]}};
    const vb::Variant last(lastYE), thisEnd(thisYE);
    sets[fifoReturns] =
        accvaluation::OpenTemp(StockUsageRecordsQuery(ordinal, lngDSIDNoIn, 0, last, thisEnd, QStringLiteral("U"), false, -1), setType);
    sets[fifoGains] = accvaluation::OpenTemp(StockTakeRecordsQuery(ordinal, lngDSIDNoIn, 0, last, thisEnd, 0, false, false), setType);
    // The flag for a full run of the current year matches the condition of the closing loop that
    // prices uses after the year end.
    sets[fifoUses] = accvaluation::OpenTemp(StockUsageRecordsQuery(ordinal, lngDSIDNoIn, 0, last, thisEnd, QStringLiteral("U,P"),
                                                     fullRun && ordinal == 0, 1),
                              setType);
    sets[fifoYearEnd] = accvaluation::OpenTemp(StockTakeRecordsQuery(ordinal, lngDSIDNoIn, 0, last, thisEnd, 1, false, true), setType);

    // An earlier year (negative ordinal) keeps its stored draws unless blnForceFIFO is set. Its
    // rows are still drawn from the queue, and the year-end rows then change in STKRevalue alone.
    const bool writeDraws = ordinal >= 0 || blnForceFIFO;
    // Gathers minus the year-end value of each count, and later the nominal's balance, which
    // leaves the difference between the two.
    vb::Currency carry;
    // Set again for each year-end row, so after the loop it tells about the last row walked.
    bool stamping = false;
    // The order of the sets decides the costs: the year-end counts are valued from what the other
    // three have left in the queue.
    for (int set = fifoReturns; set <= fifoYearEnd; ++set) {
        jet::RecordsetPtr& rs = sets[set];
        if (!accvaluation::Dao().RSExistsNew(rs)) continue;
        for (; !rs->EOF_(); rs->MoveNext()) {
            vb::Date date;
            float qty = 0.0f;
            const bool profit = set == fifoUses && fifoIsProfit(rs);
            switch (set) {
            case fifoReturns:
                date = vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value());
                qty = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay")) * accvaluation::FieldSng(rs, QStringLiteral("UseDays"));
                break;
            case fifoGains:
                date = vb::CDate(rs->Fields(QStringLiteral("STKDate")).Value());
                // A gain puts stock back, so the sign turns: a loss of 3 (STKQtyGain -3) draws 3,
                // a gain of 4 draws -4.
                qty = -accvaluation::FieldSng(rs, QStringLiteral("STKQtyGain"));
                break;
            case fifoUses:
                if (profit) {
                    date = vb::CDate(rs->Fields(QStringLiteral("InvOFDate")).Value());
                    qty = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay"));
                    // A profit record has no day count in its quantity, and subtype P carries the
                    // opposite sign to a draw.
                    if (vb::NzStr(rs->Fields(QStringLiteral("UseSubType")).Value()) == QLatin1String("P")) qty = -qty;
                } else {
                    date = vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value());
                    qty = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay")) * accvaluation::FieldSng(rs, QStringLiteral("UseDays"));
                }
                break;
            default:
                date = vb::CDate(rs->Fields(QStringLiteral("STKDate")).Value());
                qty = accvaluation::FieldSng(rs, QStringLiteral("STKQtySeen"));
                // A row already marked with STKYERec is not stamped a second time.
                stamping = blnStampYERecord && !accvaluation::FieldIsTrue(rs, QStringLiteral("STKYERec"));
                break;
            }
            // Leaves the row loop with the set standing on the first use after the current year.
            // The closing loop carries on from that row, so nothing may move this set in between,
            // and the rows must come in date order.
            if (set == fifoUses && ulvshared::PF().YearDateOrdinal(date) > 0) break;

            vb::Currency cost = queue.SubtractUsage(date, qty, 0, noBatch);
            if (qty != 0.0f) {
                if (set == fifoUses) {
                    // Six units drawn at a cost of 45.00 make the last unit cost 7.50.
                    lastUnitCost = vb::Currency::FromDouble(cost.ToDouble() / qty);
                } else if (set == fifoYearEnd) {
                    // Uses the STKValueSeen stored before this run, because the row is changed
                    // further down.
                    lastUnitCost = vb::Currency::FromDouble(accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen")).ToDouble() / qty);
                }
            }
            // A question needs the draw for its effect on the queue and on the last unit cost, not
            // for storing.
            if (!fullRun) continue;

            if (set == fifoReturns || set == fifoUses) {
                if (!writeDraws) continue;
                rs->Edit();
                if (profit) {
                    const FIFOSaleLine sale = fifoSaleLine(rs);
                    vb::Currency value;
                    // An automatic accrual gets zero. Otherwise a cost of 40.00 against a net of
                    // 60.00 with a positive UseQtyPerDay gives -20.00, so a profit is stored as a
                    // negative use value. The sign tested is that of the field, not of qty, which
                    // may have been turned.
                    if (!sale.automatic)
                        value = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay")) < 0.0f ? sale.net + cost : cost - sale.net;
                    rs->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(accvaluation::MoneyFormatted(value)));
                } else {
                    rs->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(accvaluation::MoneyFormatted(cost)));
                }
                rs->Update();
            } else if (set == fifoGains) {
                if (!writeDraws) continue;
                rs->Edit();
                // A loss is a positive draw, and its cost is stored negative: 3 units costing
                // 24.00 give -24.00.
                rs->Fields(QStringLiteral("STKValueGain")).SetValue(vb::Variant(accvaluation::MoneyFormatted(qty >= 0.0f ? -cost : cost)));
                rs->Update();
            } else {
                // Rounded before use so that the stored value and the amount going into carry are
                // the same.
                cost = accvaluation::MoneyFormatted(cost);
                rs->Edit();
                if (!writeDraws) {
                    // The earlier year's own figures stay; a cost of 950.00 against a seen value
                    // of 900.00 records 50.00 as revaluation.
                    rs->Fields(QStringLiteral("STKRevalue"))
                        .SetValue(vb::Variant(accvaluation::MoneyFormatted(cost - accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen")))));
                } else {
                    rs->Fields(QStringLiteral("STKFIFOValueSeen")).SetValue(vb::Variant(cost));
                    // Stamping fixes the FIFO cost as the year-end value. Seen value and cost then
                    // agree, so the revaluation is zero.
                    if (stamping) {
                        rs->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(cost));
                        rs->Fields(QStringLiteral("STKRevalue")).SetValue(vb::Variant(vb::Currency()));
                        rs->Fields(QStringLiteral("STKYERec")).SetValue(vb::Variant(true));
                    } else {
                        // A marked row keeps its seen value and shows the difference in
                        // STKRevalue. An unmarked one takes the cost, which makes the revaluation
                        // below zero in amount, that is 0.00.
                        if (!accvaluation::FieldIsTrue(rs, QStringLiteral("STKYERec")))
                            rs->Fields(QStringLiteral("STKValueSeen")).SetValue(vb::Variant(cost));
                        rs->Fields(QStringLiteral("STKRevalue"))
                            .SetValue(vb::Variant(accvaluation::MoneyFormatted(cost - accvaluation::FieldCur(rs, QStringLiteral("STKValueSeen")))));
                    }
                }
                const vb::Currency revalue = accvaluation::FieldCur(rs, QStringLiteral("STKRevalue"));
                rs->Update();
                // Revaluation less cost comes to minus the seen value in each branch: 50.00 -
                // 950.00 = -900.00 for a marked row, 0.00 - 950.00 for an unmarked one.
                carry += revalue - cost;
            }
        }
    }

    // The year-end stock must agree with the item's stock-asset nominal.
    jet::RecordsetPtr& yearEnd = sets[fifoYearEnd];
    if (fullRun && yearEnd->RecordCount() != 0) {
        const QString nominal = vb::NzStr(ulvshared::PF().GetSTField(strDSIDTypeIn, QStringLiteral("STAssetNom")));
        // Carry is now the nominal's balance less the total seen: 1000.00 against 900.00 leaves
        // 100.00 to place.
        carry += GetLastClosingNomValue(nominal, thisYE, lastYE, previousYE, lngDSIDNoIn);
        yearEnd->MoveFirst();
        // The whole difference goes on one row: the first with a counted quantity or, if all
        // counts are zero, the first row of the set.
        vb::Variant target;
        for (; !yearEnd->EOF_(); yearEnd->MoveNext())
            if (accvaluation::FieldSng(yearEnd, QStringLiteral("STKQtySeen")) != 0.0f) {
                target = yearEnd->Bookmark();
                break;
            }
        if (target.IsEmpty()) {
            yearEnd->MoveFirst();
        } else {
            yearEnd->SetBookmark(target);
        }
        if (carry != vb::Currency()) {
            yearEnd->Edit();
            if (writeDraws) {
                const vb::Currency fifo = accvaluation::FieldCur(yearEnd, QStringLiteral("STKFIFOValueSeen")) + carry;
                yearEnd->Fields(QStringLiteral("STKFIFOValueSeen")).SetValue(vb::Variant(accvaluation::MoneyFormatted(fifo)));
                // A row stamped in this run is already marked by now, so stamping is tested as
                // well; otherwise its seen value would miss the adjustment. A row marked earlier
                // keeps its seen value, and the difference goes to the revaluation: FIFO 950.00 +
                // 100.00 less 900.00 seen gives 150.00.
                if (stamping || !accvaluation::FieldIsTrue(yearEnd, QStringLiteral("STKYERec")))
                    yearEnd->Fields(QStringLiteral("STKValueSeen"))
                        .SetValue(vb::Variant(accvaluation::MoneyFormatted(accvaluation::FieldCur(yearEnd, QStringLiteral("STKValueSeen")) + carry)));
                yearEnd->Fields(QStringLiteral("STKRevalue"))
                    .SetValue(vb::Variant(accvaluation::MoneyFormatted(accvaluation::FieldCur(yearEnd, QStringLiteral("STKFIFOValueSeen"))
                                                         - accvaluation::FieldCur(yearEnd, QStringLiteral("STKValueSeen")))));
            } else {
                // In an unforced earlier year the difference is added to the revaluation alone,
                // here 50.00 + 100.00 = 150.00.
                yearEnd->Fields(QStringLiteral("STKRevalue"))
                    .SetValue(vb::Variant(accvaluation::MoneyFormatted(accvaluation::FieldCur(yearEnd, QStringLiteral("STKRevalue")) + carry)));
            }
            yearEnd->Update();
        }
    }

    // Uses after the year end, in a full run of the current year: at the last unit cost.
    jet::RecordsetPtr& uses = sets[fifoUses];
    if (fullRun && ordinal == 0) {
        // Starts at the row where the draw loop stopped; if all uses fell within the year the set
        // is at its end and nothing happens. These uses are not drawn from the queue: 2 days at 3
        // a day and a last unit cost of 7.50 store 45.00.
        for (; !uses->EOF_(); uses->MoveNext()) {
            uses->Edit();
            const double value = accvaluation::FieldSng(uses, QStringLiteral("UseDays")) * accvaluation::FieldSng(uses, QStringLiteral("UseQtyPerDay"))
                                 * lastUnitCost.ToDouble();
            uses->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(accvaluation::MoneyFormatted(vb::Variant(value))));
            uses->Update();
        }
    }

    if (blnQtyReturnOnly) {
        // A date in a later year is priced at the last unit cost, 4 units at 7.50 being 30.00. Any
        // other date draws the quantity from what the earlier draws left in the queue.
        if (laterYear)
            curValueOut = lastUnitCost * static_cast<double>(sngQtyToValueIn);
        else
            curValueOut = accvaluation::MoneyFormatted(queue.SubtractUsage(dtmDateQtyUsedIn, sngQtyToValueIn, 0, noBatch));
    }
    return vb::Variant();
}

// Values one quantity of an item on a date without storing anything on the queue's rows, by asking
// DoFIFOVal for the quantity alone.
void CValuation::GetFIFOValue(std::int32_t lngDSIDNoIn, float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn,
                              vb::Currency& curValueOut, bool blnForceFullVal)
{
    const accvaluation::StockItemHeader item =
        accvaluation::ReadStockItemHeader(lngDSIDNoIn, QStringLiteral("Valuation: SV_UpdateStockVal"), QStringLiteral("table2"));
    const bool stocked = item.found && item.stocked;
    const QString& type = item.type;
    const vb::Currency asv = item.asv;
    // An unknown item or one without the stock flag leaves curValueOut as the caller passed it, so
    // the caller has to set it beforehand.
    if (!stocked) return;
    // The date itself picks the accounting year; a result above zero leads to pricing at the last
    // unit cost.
    const std::int32_t ordinal = ulvshared::PF().YearDateOrdinal(dtmDateQtyUsedIn);
    DoFIFOVal(lngDSIDNoIn, type, asv, sngQtyToValueIn, dtmDateQtyUsedIn, curValueOut, ordinal, true, false, false,
              blnForceFullVal);
}
