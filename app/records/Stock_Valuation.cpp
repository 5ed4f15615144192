// The stock valuation front end (see the header): the gains of the year's
// stock takes rebuilt from the item's movements, then the accounts library's
// valuation object, a new one for every call.
#include "app/records/Stock_Valuation.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <memory>
#include <set>

namespace {

// Brings the values of a stocked item up to date for an accounting year. Calls from the record
// layer go to the route kept here when its function is filled, otherwise to the valuation further
// down. That valuation reads the item, replays its movements from one SQL union to correct the
// stock-take gains, then has the accounts library value the year. The order matters, because the
// library values the stock takes that the replay has just written. Apart from the route these
// functions keep no state between calls.
Stock_Valuation::ValuationRoute& StockValRouteStore()
{
    // Local to the function, so it is built on first use and can be set even from code that runs
    // during static initialisation. Both functions start empty.
    static Stock_Valuation::ValuationRoute route;
    return route;
}

std::shared_ptr<CValuation> StockValNewValuation(const QString& strSource)
{
    // The cast also gives null for an object of another class, so a failed load and a wrong class
    // end in the same error 429, raised under the caller's source name.
    const auto valuation = std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
    if (!valuation)
        vb::Raise(429, strSource, QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
    return valuation;
}

// Jet reads a date between # signs month first whatever the regional settings; a day-first text
// for 3 April would select 4 March.
QString StockValDateLiteral(vb::Date d) { return QLatin1Char('#') + xavora::pf->DateToUSstr(d) + QLatin1Char('#'); }

// This and last year end of the ordinal, or the two dates when both are given.
void StockValWindow(std::int32_t lngYearOrdinal, const vb::Variant& vntThisYE, const vb::Variant& vntLastYE,
                    vb::Date& dtmThisYE, vb::Date& dtmLastYE)
{
    // One missing date is enough to drop the other as well. Both year ends then come from the
    // ordinal, so a window never mixes the two sources.
    if (vntThisYE.IsEmpty() || vntLastYE.IsEmpty() || vntThisYE.IsNull() || vntLastYE.IsNull()) {
        vb::Date previous;
        xavora::pf->GetYEDates(lngYearOrdinal, dtmThisYE, dtmLastYE, previous);
    } else {
        dtmThisYE = vb::CDate(vntThisYE);
        dtmLastYE = vb::CDate(vntLastYE);
    }
}

// Gains are written to stock takes through this text, so they keep only the decimals that the
// quantity format shows.
QString StockValQty(double dblQty) { return vb::Format(vb::Variant(dblQty), xavora::g->strQtyFormat); }

} // namespace

namespace Stock_Valuation {

// Replaces both functions together; one left empty in the new route sends its calls to the default
// valuation.
void SetValuationRoute(ValuationRoute route) { StockValRouteStore() = std::move(route); }

void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode)
{
    SV_UpdateStockVal(blnResult, lngDSIDNo, strMode, 0);
}

void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal)
{
    // Stays false when an error leaves the function, because true is set only after the valuation
    // has returned. In the default valuation an item skipped as missing or not stocked still ends
    // in true.
    blnResult = false;
    const ValuationRoute& route = StockValRouteStore();
    // The trailing bool of the default call selects the overload that does the valuation. A route
    // function has no such argument and so cannot be told to force FIFO.
    if (route.SV_UpdateStockVal)
        route.SV_UpdateStockVal(lngDSIDNo, strMode, lngYearOrdinal);
    else
        SV_UpdateStockVal(lngDSIDNo, strMode, lngYearOrdinal, false);
    blnResult = true;
}

void GetFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                       bool blnForceFullValue)
{
    const ValuationRoute& route = StockValRouteStore();
    if (route.GetFIFOStockValue)
        route.GetFIFOStockValue(lngDSIDNo, sngQty, dtmDate, curValue, blnForceFullValue);
    else
        LibraryFIFOStockValue(lngDSIDNo, sngQty, dtmDate, curValue, blnForceFullValue);
}

void SV_UpdateStockVal(std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal, bool blnForceFIFO)
{
    const auto valuation = StockValNewValuation(QStringLiteral("StockValuation: SV_UpdateStockVal"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DSIDType, DSASV, DSStkFlag, DSDesc, DSAvPDate FROM Deadstock WHERE (DSIDNo = %1)")
            .arg(lngDSIDNo),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    // RecordCount of a snapshot covers only the rows visited so far, so without MoveLast a
    // duplicate item number could go unnoticed.
    rs->MoveLast();
    const long rows = rs->RecordCount();
    if (rows > 1) {
        rs->Close();
        vb::Raise(4839, QStringLiteral("StockValuation: SV_UpdateStockVal"),
                  QStringLiteral("DSIDNo: %1 has %2 records in table2").arg(lngDSIDNo).arg(rows));
    }
    rs->MoveFirst();
    if (!vb::CBool(rs->Fields(QStringLiteral("DSStkFlag")).Value())) {
        rs->Close();
        return;
    }
    // What is needed later is copied out here, so the recordset is closed before the replay and
    // the valuation start.
    const QString type = vb::NzStr(rs->Fields(QStringLiteral("DSIDType")).Value());
    const vb::Currency asv = vb::CCur(rs->Fields(QStringLiteral("DSASV")).Value());
    // The year ordinal of the average-price date; the tests below compare it with the year being
    // valued.
    const std::int32_t avPYear = xavora::pf->YearDateOrdinal(vb::CDate(rs->Fields(QStringLiteral("DSAvPDate")).Value()));
    rs->Close();

    if (lngYearOrdinal > 0) lngYearOrdinal = 0;
    const QString mode = strMode.toUpper();
    // Gains come first: the rebuild may add zero year-end counts, and these must exist when
    // DoFIFOVal runs. Empty dates make the rebuild use the ordinal's own window. The value
    // returned in unused is dropped.
    const auto valueYear = [&](std::int32_t ordinal) {
        RebuildStockTakeGains(lngDSIDNo, ordinal, nullptr, vb::Variant(), vb::Variant(), true);
        vb::Currency unused;
        valuation->DoFIFOVal(lngDSIDNo, type, asv, 0.0f, vb::Date(), unused, ordinal, false,
                             mode == QLatin1String("YEAREND"), blnForceFIFO);
    };
    valueYear(lngYearOrdinal);
    if (mode == QLatin1String("ASV")) return;
    if (mode == QLatin1String("STOCKVALUATION")) {
        // A count on the past year's end date is the opening stock of the next year, so that year
        // is valued again too. Ordinal -2 values -2 and then -1, and refreshes the averages if -1
        // is not before the average-price year.
        if (lngYearOrdinal < 0) {
            valueYear(lngYearOrdinal + 1);
            if (lngYearOrdinal + 1 >= avPYear) UpdateAverageValue(lngDSIDNo);
        }
        return;
    }
    // With the average-price date in last year (-1), valuing year 0 or -1 refreshes the averages
    // and valuing -2 leaves them alone.
    if (lngYearOrdinal >= avPYear) UpdateAverageValue(lngDSIDNo);
}

// Rows arrive in date order, so one running balance per location is enough: a count replaces the
// balance and the other movements adjust it. When the item's type has no locations the function
// returns at once and dblBookQtyOut stays as it was passed in.
void RebuildStockTakeGains(std::int32_t lngDSIDNo, std::int32_t lngYearOrdinal, std::vector<double>* dblBookQtyOut,
                           const vb::Variant& vntThisYE, const vb::Variant& vntLastYE, bool blnUpdateGains)
{
    const QString type = vb::NzStr(xavora::pf->GetDSField(lngDSIDNo, QStringLiteral("DSIDType")));
    vb::Date thisYE, lastYE;
    StockValWindow(lngYearOrdinal, vntThisYE, vntLastYE, thisYE, lastYE);
    const std::int32_t locations = xavora::pf->MaxDSItemLocations(0, type);
    if (locations <= 0) return;

    // Book stock per location 1 to n; a movement at a location past n has no
    // place among the item's locations and is left out.
    std::vector<double> book(std::size_t(locations) + 1, 0.0);
    // Locations counted within the year. Opening stock takes are not entered, so they do not spare
    // a location the zero count below.
    std::set<std::int32_t> counted;
    jet::Database& db = *xavora::g_dbDataSet;
    // The query takes last year end before this year end, the reverse of this function's own
    // parameters.
    jet::RecordsetPtr rs = db.OpenRecordset(
        StockMovementsQuery(lngDSIDNo, 0, lngYearOrdinal, vb::Variant(lastYE), vb::Variant(thisYE)), jet::dbOpenSnapshot);
    const bool harvest = type == QLatin1String("ZR");
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t loc = vb::CLng(rs->Fields(QStringLiteral("Loc")).Value());
        if (loc < 1 || loc > locations) continue;
        double& qty = book[std::size_t(loc)];
        const double rowQty = vb::CDbl(rs->Fields(QStringLiteral("Qty")).Value());
        const QString sorter = vb::NzStr(rs->Fields(QStringLiteral("Sorter")).Value());
        if (sorter == QLatin1String("A")) {
            // The opening count sets the balance instead of adding to it. A location without one
            // starts at 0.
            qty = rowQty;
        } else if (sorter == QLatin1String("B")) {
            const QString invType = vb::NzStr(rs->Fields(QStringLiteral("Type")).Value()).toUpper();
            // Types P and R bring stock in, D and S take it out: opening 10, a P line of 5 and an
            // S line of 3 leave 12.
            if (invType == QLatin1String("P") || invType == QLatin1String("R"))
                qty += rowQty;
            else if (invType == QLatin1String("D") || invType == QLatin1String("S"))
                qty -= rowQty;
        } else if (sorter == QLatin1String("C")) {
            qty -= rowQty;
        } else if (sorter == QLatin1String("D")) {
            // Use records of a ZR item add to stock; those of other types reduce it.
            qty += harvest ? rowQty : -rowQty;
        } else if (sorter == QLatin1String("E")) {
            // Union rows cannot be edited, so the stock take is opened again by its number,
            // carried in IDField.
            jet::RecordsetPtr take = db.OpenRecordset(
                QStringLiteral("SELECT * FROM StockTake WHERE STKNo = %1")
                    .arg(vb::CLng(rs->Fields(QStringLiteral("IDField")).Value())),
                jet::dbOpenDynaset);
            if (!take->EOF_()) {
                // With a book balance of 40 and 37 counted the gain is -3, and the replay goes on
                // from 37. The gain must be worked out before qty is overwritten.
                const double seen = vb::CDbl(take->Fields(QStringLiteral("STKQtySeen")).Value());
                if (blnUpdateGains) {
                    take->Edit();
                    take->Fields(QStringLiteral("STKQtyGain")).SetValue(vb::Variant(StockValQty(seen - qty)));
                    take->Update();
                }
                counted.insert(loc);
                qty = seen;
            }
            take->Close();
        }
    }
    rs->Close();

    // Only a closed year gets zero counts; in the current year the remaining book stock is simply
    // still held.
    if (lngYearOrdinal < 0) {
        jet::RecordsetPtr item = DeadStockTest::OpenDSItemRS(lngDSIDNo);
        if (!item->EOF_()) {
            const vb::Variant assetNom = item->Fields(QStringLiteral("STAssetNom")).Value();
            const vb::Variant negCC = item->Fields(QStringLiteral("STCC")).Value();
            const vb::Variant tradNom = item->Fields(QStringLiteral("DSTradNom")).Value();
            for (std::int32_t loc = 1; loc <= locations; ++loc) {
                if (book[std::size_t(loc)] == 0.0 || counted.count(loc) != 0) continue;
                // Positions 1 to 15 are used and 0 is left empty. Book stock of 12 gives a zero
                // count dated on the year end, with a gain of -12 at position 9.
                vb::VariantArray take(16);
                take[1] = vb::Variant(lngDSIDNo);
                take[2] = vb::Variant(type);
                take[3] = vb::Variant(thisYE);
                take[4] = vb::Variant(loc);
                take[5] = vb::Variant(0.0);
                take[6] = vb::Variant(vb::Currency());
                take[7] = vb::Variant(vb::Currency());
                take[8] = vb::Variant(vb::Currency());
                take[9] = vb::Variant(StockValQty(0.0 - book[std::size_t(loc)]));
                take[10] = vb::Variant(vb::Currency());
                take[11] = vb::Variant(false);
                take[12] = vb::Variant(true);
                take[13] = assetNom;
                take[14] = negCC;
                take[15] = tradNom;
                Database_Update_Orvex_Only::AddStockTakeRecord(take);
            }
        }
        item->Close();
    }
    // These are the balances the movements left; a zero count added above does not clear its
    // location here.
    if (dblBookQtyOut) *dblBookQtyOut = book;
}

QString StockMovementsQuery(std::int32_t lngDSIDNo, std::int32_t lngLocation, std::int32_t lngYearOrdinal,
                            const vb::Variant& vntLastYE, const vb::Variant& vntThisYE)
{
    vb::Date thisYE, lastYE;
    StockValWindow(lngYearOrdinal, vntThisYE, vntLastYE, thisYE, lastYE);
    // The upper bound is the day after the year end, so an entry at 15:00 on the last day still
    // counts. The %1 stays open for each block's date column.
    const QString window = QStringLiteral(" > ") + StockValDateLiteral(lastYE) + QStringLiteral(" AND %1 < ") +
                           StockValDateLiteral(thisYE + 1.0);
    struct Block {
        const char *sorter, *table, *id, *date, *qty, *loc, *type, *item, *filter;
        bool opening;
    };
    // One entry per kind of movement. A null type gives an empty text column, keeping the six
    // columns alike as a union needs; a null filter adds no condition.
    const Block blocks[] = {
        {"A", "StockTake", "STKNo", "STKDate", "STKQtySeen", "STKDSLoc", nullptr, "STKDSID", nullptr, true},
        {"B", "Invoice", "InvID", "InvOFDate", "InvQty", "InvLoc", "InvType", "InvStkID", "InvType LIKE '[PSRD]'", false},
        {"C", "Orders", "OrdID", "OrdActionDate", "OrdQty", "OrdLoc", nullptr, "OrdDSID", "OrdStkControl = True", false},
        {"D", "Usage", "UseID", "UseDate", "UseQtyPerDay * UseDays", "UseDSLoc", nullptr, "UseDSID", "UseType = 'U'", false},
        {"E", "StockTake", "STKNo", "STKDate", "STKQtySeen", "STKDSLoc", nullptr, "STKDSID", nullptr, false},
    };
    QStringList parts;
    for (const Block& b : blocks) {
        // The Orders table is optional, and naming a table that does not exist would make the
        // whole union fail.
        if (QLatin1String(b.table) == QLatin1String("Orders") && !Shared_Functions::TempTableExists(QStringLiteral("Orders")))
            continue;
        const QString date = QString::fromLatin1(b.date);
        const QString loc = QString::fromLatin1(b.loc);
        // The eight texts fill %1 to %8 and the item number then fills %9. Rows at location 0 are
        // left out.
        QString sql = QStringLiteral("SELECT '%1' AS Sorter, %2 AS IDField, %3 AS QtyDate, %4 AS Qty, %5 AS Loc, %6 AS Type FROM %7 WHERE %8 = %9 AND %5 <> 0")
                          .arg(QLatin1String(b.sorter), QLatin1String(b.id), date, QLatin1String(b.qty), loc,
                               b.type ? QString::fromLatin1(b.type) : QStringLiteral("''"), QLatin1String(b.table),
                               QLatin1String(b.item))
                          .arg(lngDSIDNo);
        if (lngLocation != 0) sql += QStringLiteral(" AND %1 = %2").arg(loc).arg(lngLocation);
        // Opening takes lie exactly on last year end and all other rows after it, so no stock take
        // appears as both A and E.
        if (b.opening)
            sql += QStringLiteral(" AND ") + date + QStringLiteral(" = ") + StockValDateLiteral(lastYE);
        else
            sql += QStringLiteral(" AND ") + date + window.arg(date);
        if (b.filter) sql += QStringLiteral(" AND ") + QLatin1String(b.filter);
        parts << QLatin1Char('(') + sql + QLatin1Char(')');
    }
    // Within a day the sorter letters put invoices, orders and usage before a count, so the gain
    // is measured after that day's movements.
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY QtyDate, Sorter, Loc");
}

void RevalueAllStockedItems(std::int32_t lngYearOrdinal, bool blnForceFIFO)
{
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSStkFlag = True"), jet::dbOpenSnapshot);
    // An error in one item ends the run and passes to the caller, so the closing message means
    // that the whole list was worked through.
    for (; !rs->EOF_(); rs->MoveNext())
        SV_UpdateStockVal(vb::CLng(rs->Fields(QStringLiteral("DSIDNo")).Value()), QStringLiteral("CHECKRESET"),
                          lngYearOrdinal, blnForceFIFO);
    rs->Close();
    modResize::MsgBoxCenterOnForm(QStringLiteral("Done!"), 0, xavora::g->g_strProgName);
}

// Asks the library without looking at the route, so a route function can call it without ending up
// back in itself.
void LibraryFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                           bool blnForceFullValue)
{
    StockValNewValuation(QStringLiteral("GetFIFOStockValue"))
        ->GetFIFOValue(lngDSIDNo, sngQty, dtmDate, curValue, blnForceFullValue);
}

vb::Date GetAveragePriceFromDate(const QString& strDSIDType, std::int32_t lngDSIDNo)
{
    return StockValNewValuation(QStringLiteral("GetAveragePriceFromDate"))->GetAvPFromDate(strDSIDType, lngDSIDNo);
}

void UpdateAverageValue(std::int32_t lngDSIDNo, const QString& strDateFrom, const QString& strDateTo,
                        bool blnNoDSUpdate, bool blnUseSuppliedValue, vb::Currency curSuppliedValue)
{
    StockValNewValuation(QStringLiteral("UpdateAverageValue"))
        ->UpdateAverageVal(lngDSIDNo, strDateFrom, strDateTo, blnNoDSUpdate, blnUseSuppliedValue, curSuppliedValue);
}

} // namespace Stock_Valuation
