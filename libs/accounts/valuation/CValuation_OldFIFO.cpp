// The older FIFO valuation that data-set conversion runs year by year: every
// purchase of the item goes into the queue, earlier usage is replayed, and the
// usage of the year from g.g_dtmLastYE to g.g_dtmThisYE gets its cost.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/CValuationSupport.h"
#include "libs/accounts/valuation/clsFIFOMap.h"

namespace {

// The join condition and the Is Not Null test together leave only rows that have a usage record.
// quantityCondition goes into the SQL as it stands, so it must be a complete Jet condition.
QString oldFIFOUsageSql(std::int32_t item, const char* quantityCondition)
{
    return QStringLiteral("SELECT DSIDNo, DSDesc, DSStkFlag, UseSubType, UseDSLoc, UseBatchNo, UseAccDate, "
                          "UseQtyPerDay, UseDays, UseValue, UseDate, UseDesc, UseType, UseLSSize "
                          "FROM Deadstock LEFT JOIN Usage ON Usage.UseDSID = Deadstock.DSIDNo "
                          "WHERE UseDSID Is Not Null AND UseType LIKE '[PU]' AND DSIDNo = %1 AND %2 "
                          "ORDER BY UseDSLoc, UseBatchNo, UseAccDate, UseType")
        .arg(item)
        .arg(QLatin1String(quantityCondition));
}

} // namespace

void CValuation::OldDoFIFOValWithThisYEBlockNonZR(std::int32_t lngDSIDNoIn)
{
    Declarations& g = accvaluation::State();
    {
        const accvaluation::StockItemHeader item =
            accvaluation::ReadStockItemHeader(lngDSIDNoIn, QStringLiteral("OldDoFIFOVal"), QStringLiteral("table"));
        const bool stocked = item.found && item.stocked;
        const QString& type = item.type;
        // This test comes before the one for revenues, so an unstocked "ZR" item returns quietly
        // and only a stocked one raises the error.
        if (!stocked) return;
        if (type == QLatin1String("ZR"))
            vb::Raise(23424, QStringLiteral("OldDoFIFOVal"), QStringLiteral("Don't won't to process Revenues!!!"));
    }

    // Every call passes the same empty batch and 0, so the item's stock is pooled. InvLoc and
    // InvBatchNo affect only the order in which purchases are added.
    clsFIFOMap queue;
    const QString noBatch;
    {
        jet::RecordsetPtr rs = accvaluation::OpenTemp(
            QStringLiteral("SELECT DSIDNo, InvID, InvLoc, InvBatchNo, InvDate, InvOFDate, InvType, InvQty, InvNet "
                           "FROM Deadstock LEFT JOIN Invoice ON Invoice.InvStkID = Deadstock.DSIDNo "
                           "WHERE InvID Is Not Null AND InvType = 'P' AND DSIDNo = %1 "
                           "ORDER BY DSIDNo, InvLoc, InvBatchNo, InvOFDate, InvDate")
                .arg(lngDSIDNoIn),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            queue.AddInvoice(vb::NzStr(rs->Fields(QStringLiteral("InvType")).Value()),
                             vb::CDate(vb::Nz(rs->Fields(QStringLiteral("InvOFDate")).Value(), vb::Variant(vb::Date()))),
                             accvaluation::FieldSng(rs, QStringLiteral("InvQty")), accvaluation::FieldCur(rs, QStringLiteral("InvNet")), noBatch, 0);
        rs->Close();
    }

    jet::RecordsetPtr outgoing, returns;
    // The closer holds the addresses of the two pointers, so it can be set up before the
    // recordsets are opened.
    accvaluation::RecordsetCloser closer{{&outgoing, &returns}};
    // A row whose quantity or days is Null meets neither condition, so it is in neither set and
    // its UseValue stays as it was.
    outgoing = accvaluation::OpenTemp(oldFIFOUsageSql(lngDSIDNoIn, "UseQtyPerDay * UseDays >= 0"), jet::dbOpenDynaset);
    returns = accvaluation::OpenTemp(oldFIFOUsageSql(lngDSIDNoIn, "UseQtyPerDay * UseDays < 0"), jet::dbOpenDynaset);

    const vb::Date lastYE = g.g_dtmLastYE, thisYE = g.g_dtmThisYE;
    // Neither recordset is rewound between the passes: pass 2 goes on from the row at which pass 1
    // stopped. In each pass the returns go through the queue before the outgoing rows.
    for (int pass = 1; pass <= 2; ++pass) {
        for (jet::RecordsetPtr* set : {&returns, &outgoing}) {
            jet::RecordsetPtr& rs = *set;
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant accDate = rs->Fields(QStringLiteral("UseAccDate")).Value();
                const vb::Date date = accDate.IsNull() || accDate.IsEmpty() ? vb::Date() : vb::CDate(accDate);
                // With year ends of 31/03/2025 and 31/03/2026, a use dated 31/03/2025 belongs to
                // pass 1 and one dated 01/04/2025 to pass 2.
                const bool inWindow = pass == 1 ? date <= lastYE : date > lastYE && date <= thisYE;
                if (!inWindow) break;
                const float qty = accvaluation::FieldSng(rs, QStringLiteral("UseQtyPerDay")) * accvaluation::FieldSng(rs, QStringLiteral("UseDays"));
                // Pass 1 makes this call only for its effect on the queue; the cost is dropped and
                // the earlier row is not rewritten.
                const vb::Currency cost = queue.SubtractUsage(date, qty, 0, noBatch);
                if (pass == 1) continue;
                vb::Currency value = cost;
                // For a "P" row UseLSSize holds an invoice ID. A cost of 80 against a sale net of
                // 100 is stored as -20; without a net the plain cost stands.
                if (set == &outgoing && vb::NzStr(rs->Fields(QStringLiteral("UseType")).Value()) == QLatin1String("P")) {
                    const vb::Variant net = ulvshared::PF().GetInvField(
                        vb::NzLng(rs->Fields(QStringLiteral("UseLSSize")).Value()), QStringLiteral("InvNet"));
                    if (!net.IsNull() && !net.IsEmpty() && !vb::NzStr(net).isEmpty()) value = cost - vb::CCur(net);
                }
                rs->Edit();
                rs->Fields(QStringLiteral("UseValue")).SetValue(vb::Variant(accvaluation::MoneyFormatted(value)));
                rs->Update();
            }
        }
    }
}
