// The automatic year-end accruals and prepayments of a stocked item, and the
// quantity gains of its year-end stock take.
#include "app/records/Depreciation.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/StockItemRecords.h"

#include "app/Globals.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// One line of the automatic document: both halves share all but the date,
// the amount and the sign.
vb::VariantArray yearEndAccrualLine(const jet::RecordsetPtr& rsSource, const QString& strKind, vb::Date dtmDate,
                                    vb::Currency curAmount, vb::Date dtmPaid)
{
    // Reads from the row rsSource stands on, so the caller must not move it between the two
    // halves.
    auto f = [&rsSource](const char* name) { return (*rsSource)(QString::fromLatin1(name)); };
    const QString ref = QStringLiteral("YE ") + strKind;
    // Elements 16 and 19 are not filled here and go to the invoice writer as the array creates
    // them.
    vb::VariantArray line(27);
    line[1] = 0;
    line[2] = xavora::g->g_lngHomeNAID;
    line[3] = dtmDate;
    line[4] = ref;
    line[5] = f("InvNom");
    line[6] = f("InvCC");
    line[7] = f("InvType");
    line[8] = QStringLiteral("Auto YE ") + strKind + QStringLiteral(" #") + QString::number(vb::NzLng(f("InvID")))
              + QStringLiteral(" - ") + vb::NzStr(f("DSDesc"));
    line[9] = curAmount;
    line[10] = vb::Currency();
    line[11] = QStringLiteral("VO");
    line[12] = f("InvStkID");
    line[13] = f("InvLoc");
    line[14] = QString();
    line[15] = dtmDate;
    line[17] = -4;
    line[18] = 0;
    line[20] = QStringLiteral("F");
    line[21] = QStringLiteral("C1");
    // Unlike the dates in elements 3 and 15, this one is the same in both halves of a pair.
    line[22] = dtmPaid;
    line[23] = curAmount;
    line[24] = ref;
    line[25] = 0;
    return line;
}

// Loads the valuation class by name. A failed load or an object of another class both give null
// from the cast and end in error 429, so the caller can use the result without testing it.
std::shared_ptr<CValuation> yearEndValuation()
{
    const auto valuation = std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
    if (!valuation)
        vb::Raise(429, QStringLiteral("Amend_YE_Quantity_Gain"),
                  QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
    return valuation;
}

} // namespace

namespace Data_Handling {

// Moves the value of an item's invoices across the year end where InvDate and InvOFDate fall on
// different sides of it. Each invoice found gets two lines of opposite amount, one on the year end
// and one on the day after, so the pair adds up to zero. No transaction is opened here: a caller
// that wants all pairs or none must hold one around the call.
void YEAutoAccrualPrePays(std::int32_t lngDSIDNo, vb::Date dtmYearEnd, std::int32_t lngMode)
{
    if (lngMode != 1 && lngMode != 2)
        vb::Raise(19847, QStringLiteral("YE Auto Accrual/Pre-Pays"), QStringLiteral("Mode Error"));
    const QString ye = ulvshared::SqlDate(dtmYearEnd);
    // With a year end of 31 December, mode 1 finds an invoice dated 10 January whose InvOFDate is
    // 20 December, and mode 2 finds the reverse. A date on the year end itself belongs to the old
    // year in both modes.
    const QString when = lngMode == 1
                             ? QStringLiteral("Invoice.InvDate > %1 AND Invoice.InvOFDate <= %1").arg(ye)
                             : QStringLiteral("Invoice.InvDate <= %1 AND Invoice.InvOFDate > %1").arg(ye);
    jet::Database& db = *xavora::g_dbDataSet;
    // A snapshot, so the lines added in the loop cannot turn up among the rows being walked. The
    // inner joins drop an invoice whose nominal code or stock item has no record.
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Invoice.*, NominalCodes.NomStkType, Deadstock.DSASV, Deadstock.DSDesc FROM (Invoice "
                       "INNER JOIN NominalCodes ON Invoice.InvNom = NominalCodes.NomType & NominalCodes.NomNo) INNER "
                       "JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo WHERE Invoice.InvStkID = %1 AND "
                       "(Invoice.InvType = 'P' OR Invoice.InvType = 'S') AND %2 ORDER BY Invoice.InvID")
            .arg(lngDSIDNo)
            .arg(when),
        jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Follows from the query: true for each row of mode 1, false for each row of mode 2.
        const bool after = vb::CDate((*rs)(QStringLiteral("InvDate"))) > dtmYearEnd;
        // The sign is that of the line dated after the year end. An accrual of 100 gives -100 on 1
        // January and +100 on 31 December; a prepayment of 100 gives +100 on 1 January and -100 on
        // 31 December.
        const double sign = after ? -1 : 1;
        const QString kind = after ? QStringLiteral("Accrual") : QStringLiteral("Pre-Pay");
        const QString stockType = vb::NzStr((*rs)(QStringLiteral("NomStkType"))).trimmed().toUpper();
        vb::Currency amount;
        // ZR has to be tested before the general Z case, which would otherwise take it. It is
        // valued at DSASV times the quantity, not at the invoice's net, and a Null in either gives
        // 0.
        if (stockType == QLatin1String("ZR")) {
            const double value = sign * vb::CDbl(vb::Nz((*rs)(QStringLiteral("DSASV")), 0))
                                 * vb::CDbl(vb::Nz((*rs)(QStringLiteral("InvQty")), 0));
            // Formatting and converting back rounds the product to the decimals of the currency
            // format, so both halves carry the same rounded figure.
            amount = vb::CCur(vb::Variant(vb::Format(vb::Variant(value), xavora::g->strCurFormat)));
        } else if (stockType.startsWith(QLatin1Char('Z'))) {
            amount = vb::CCur(vb::Nz((*rs)(QStringLiteral("InvNet")), 0)) * sign;
        } else {
            // Ends the whole run at this invoice; those after it in InvID order get no lines.
            vb::Raise(19848, QStringLiteral("YE Auto Accrual/Pre-Pays"), QStringLiteral("Non Z* Nominal Type"));
        }
        const vb::Date paid = after ? dtmYearEnd + 1.0 : dtmYearEnd;
        jet::RecordsetPtr doc;
        jet::RecordsetPtr lines, payments;
        Accounts_Functions::GetInvoiceLines(doc, lines, payments, 0, QStringLiteral("02/01/1961"), QStringLiteral("XXX"),
                                            QStringLiteral("P"));
        // Starts at 0 for each source invoice and is handed to both calls below, as are the two
        // recordsets, which ties the halves together.
        std::int32_t next = 0;
        vb::VariantArray first = yearEndAccrualLine(rs, kind, dtmYearEnd + 1.0, amount, paid);
        if (!DataBase_Update_Functions::AddNewInvoiceLine(first, lines, payments, vb::Variant(), next, nullptr,
                                                          QStringLiteral("A"), true))
            vb::Raise(19848, QStringLiteral("YE Auto Accrual"), QStringLiteral("Failed to add Invoice"));
        // The same amount negated, dated on the year end itself.
        vb::VariantArray second = yearEndAccrualLine(rs, kind, dtmYearEnd, -amount, paid);
        if (!DataBase_Update_Functions::AddNewInvoiceLine(second, lines, payments, vb::Variant(), next, nullptr,
                                                          QStringLiteral("A"), true))
            vb::Raise(19849, QStringLiteral("YE Auto Accrual/Pre-Pays"), QStringLiteral("Failed to add Invoice"));
    }
    rs->Close();
}

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Adds a gain to the item's year-end stock take at the location, or makes a new stock take when
// there is none and blnCreate allows it. More than one matching record is an error, raised before
// anything is written.
void Amend_YE_Quantity_Gain(std::int32_t lngDSIDNo, std::int32_t lngLocation, std::int32_t lngYearOrdinal,
                            float sngQtyGain, const vb::Currency& curValueGain, bool blnCreate)
{
    const QString sql = yearEndValuation()->StockTakeRecordsQuery(lngYearOrdinal, lngDSIDNo, lngLocation, vb::Variant(),
                                                                  vb::Variant(), 1);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenDynaset);
    long rows = 0;
    // Counted by walking, since a dynaset's RecordCount covers just the rows visited so far. The
    // walk ends past the last row, hence the MoveFirst before the edit.
    for (; !rs->EOF_(); rs->MoveNext()) ++rows;
    if (rows > 1) {
        rs->Close();
        vb::Raise(-2147220504, QStringLiteral("Amend_YE_Quantity_Gain"),
                  QStringLiteral("Multiple Records Returned for YE STKDSID ") + QString::number(lngDSIDNo));
    }
    if (rows == 1) {
        rs->MoveFirst();
        rs->Edit();
        // The gain is added to what the record holds, with Null taken as 0: a stored -1 and a gain
        // of 3 leave 2.
        rs->Fields(QStringLiteral("STKQtyGain"))
            .SetValue(vb::CDbl(vb::Nz((*rs)(QStringLiteral("STKQtyGain")), 0)) + double(sngQtyGain));
        rs->Fields(QStringLiteral("STKValueGain"))
            .SetValue(vb::Variant(vb::CCur(vb::Nz((*rs)(QStringLiteral("STKValueGain")), 0)) + curValueGain));
        const std::int32_t amended = vb::NzLng((*rs)(QStringLiteral("STKAmended")));
        // A 1 becomes 3; another value, Null included, becomes 2.
        rs->Fields(QStringLiteral("STKAmended")).SetValue(amended == 1 ? 3 : 2);
        rs->Update();
        rs->Close();
        return;
    }
    rs->Close();
    // With no record to amend, a quantity gain of zero creates nothing, even when curValueGain is
    // not zero.
    if (!blnCreate || sngQtyGain == 0) return;
    vb::Date thisYE, lastYE, previousYE;
    // Only thisYE is used, as the date of the new stock take.
    xavora::pf->GetYEDates(lngYearOrdinal, thisYE, lastYE, previousYE);
    jet::RecordsetPtr item = DeadStockTest::OpenDSItemRS(lngDSIDNo);
    if (!item || item->EOF_()) vb::Raise(3021, QStringLiteral("Amend_YE_Quantity_Gain"), QStringLiteral("No current record."));
    // Filled from element 1 to 15; element 0 stays unset.
    vb::VariantArray take(16);
    take[1] = lngDSIDNo;
    take[2] = (*item)(QStringLiteral("DSIDType"));
    take[3] = thisYE;
    take[4] = lngLocation;
    take[5] = 0;
    take[6] = vb::Currency();
    take[7] = vb::Currency();
    take[8] = vb::Currency();
    // The new year-end stock take carries the gain it is made for.
    take[9] = double(sngQtyGain);
    take[10] = curValueGain;
    take[11] = 0;
    take[12] = true;
    take[13] = (*item)(QStringLiteral("STAssetNom"));
    take[14] = (*item)(QStringLiteral("STCC"));
    take[15] = (*item)(QStringLiteral("DSTradNom"));
    item->Close();
    Database_Update_Orvex_Only::AddStockTakeRecord(take);
}

} // namespace DataBase_Update_Functions
