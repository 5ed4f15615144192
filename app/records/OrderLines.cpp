// Order lines and the accounting-year check of stock transaction dates.
#include "app/records/AccountsLookups.h"
#include "app/records/OrderLines.h"

#include "app/Globals.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// Changes, deletes, reprices and lists order lines, and decides whether the dates of a stock
// transaction may be used. UpdateOrderLine passes a line of status 4 through CheckOnOffDateYears
// before it edits anything, and LoadOrderLinesRS puts its columns and sort order around the FROM
// and WHERE text of GetOrdersSQLFromWhere. The work goes to the shared g_dbDataSet, which must be
// open. A data set may have no Orders table: deleting, repricing and NoStockGoodsNotesToDate test
// for it first, while UpdateOrderLine and LoadOrderLinesRS expect it to be there.
jet::Database& OrderLinesDb() { return *xavora::g_dbDataSet; }

bool OrdersTableExists() { return Shared_Functions::TempTableExists(QStringLiteral("Orders")); }

// The words a refusal uses for a transaction type.
QString TransactionWords(const QString& type)
{
    // The spaces at both ends matter, as the words are set between two pieces of a sentence: "You
    // cannot change", " a Deadstock Invoice ", "date to a different Accounting year".
    if (type == QLatin1String("D") || type == QLatin1String("R")) return QStringLiteral(" a Deadstock Goods Note ");
    if (type == QLatin1String("S") || type == QLatin1String("P")) return QStringLiteral(" a Deadstock Invoice ");
    if (type == QLatin1String("CD")) return QStringLiteral(" a stocked Diary Job ");
    return QStringLiteral(" an Unknown ");
}

QString OrderDateText(const vb::Variant& d, const char* picture)
{
    return vb::Format(vb::Variant(vb::CDate(d)), QString::fromLatin1(picture));
}

// The positions of the order-line array and their fields (1 and 12 unused).
struct OrderLineField { int n; const char* field; };
// UpdateOrderLine writes each entry listed here. It also reads positions 2, 6 and 10 by number,
// for the date check and the stock flag, so these must keep their meaning.
constexpr OrderLineField kOrderLineFields[] = {
    {2, "OrdActionDate"}, {3, "OrdDate"},   {4, "OrdRef"},    {5, "OrdNAID"},     {6, "OrdDSID"},
    {7, "OrdDiscount"},   {8, "OrdPrice"},  {9, "OrdQty"},    {10, "OrdStatus"},  {11, "OrdInvID"},
    {13, "OrdLoc"},       {14, "OrdVATRate"}, {15, "OrdComment"}, {16, "OrdBatchNo"}};

// The standard-order week, worked out once a run for the data set open then.
struct StandardOrderWeek {
    const jet::Database* dataSet = nullptr;
    vb::Date start;
    vb::Date end;
};
StandardOrderWeek& StandardOrderWeekOfRun()
{
    static StandardOrderWeek week;
    return week;
}

} // namespace

namespace DataBase_Update_Functions {

// With blnOpen the recordset is opened here and closed again on success, refusal or a vb::Error;
// without it the caller's own recordset is used and stays open.
bool UpdateOrderLine(const vb::VariantArray& vntLine, std::int32_t lngOrdID, jet::RecordsetPtr& rsOrders, bool blnOpen)
{
    const QString& title = xavora::g->g_strProgName;
    auto at = [&](int n) { return n < int(vntLine.size()) ? vntLine[std::size_t(n)] : vb::Variant(); };
    try {
        if (blnOpen)
            rsOrders = OrderLinesDb().OpenRecordset(
                QStringLiteral("SELECT * FROM Orders WHERE OrdID = ") + QString::number(lngOrdID), jet::dbOpenDynaset);
        auto closeOpened = [&] {
            if (blnOpen && rsOrders) rsOrders->Close();
        };
        if (!rsOrders || !rsOrders->Updatable()) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("non updatable recordset!\r\n"), forms::vbOKOnly, title);
            closeOpened();
            return false;
        }
        if (!xavora::DAO_ADO->AlignDAORS(rsOrders, QString::number(lngOrdID), QStringLiteral("OrdID"))) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Align error"), forms::vbOKOnly, title);
            closeOpened();
            return false;
        }
        // The same date is passed as date and On/Off date, for the new values and the stored ones,
        // so the rule against changing the year cannot refuse. What can refuse is the closed-year
        // rule: a stocked item whose new date has a year ordinal below 0. The raise is caught
        // below and shown, and the answer is False before any Edit.
        if (vb::NzLng(at(10)) == 4) {
            QString refusal;
            const vb::Variant stored = rsOrders->Fields(QStringLiteral("OrdActionDate")).Value();
            const vb::Date oldDate = stored.IsNull() || stored.IsEmpty() ? vb::Date() : vb::CDate(stored);
            const vb::Date newDate = vb::CDate(at(2));
            if (!Data_Handling::CheckOnOffDateYears(vb::NzLng(at(6)), QStringLiteral("CD"), newDate, newDate, refusal,
                                                    true, oldDate, oldDate))
                vb::Raise(-2147221504L + 8000, QStringLiteral("UpdateOrderLine"), refusal);
        }
        rsOrders->Edit();
        try {
            for (const OrderLineField& f : kOrderLineFields) {
                const vb::Variant v = at(f.n);
                // An Empty position is written as Null rather than skipped, so one left out of the
                // array does not keep the stored value at this step.
                rsOrders->Fields(QString::fromLatin1(f.field)).SetValue(v.IsEmpty() ? vb::Variant::Null() : v);
            }
            const std::int32_t status = vb::NzLng(at(10));
            // Status 4 sets OrdStkControl, and 1, 2, 3 and 5 clear it; with another status the
            // stored flag stands. NoStockGoodsNotesToDate counts lines by this flag.
            if (status == 4) rsOrders->Fields(QStringLiteral("OrdStkControl")).SetValue(true);
            else if (status == 1 || status == 2 || status == 3 || status == 5)
                rsOrders->Fields(QStringLiteral("OrdStkControl")).SetValue(false);
            xavora::DAO_ADO->NoNullRecordLine(rsOrders);
            rsOrders->Update();
        } catch (...) {
            // Drops the half-filled edit so that a caller's recordset is not left in edit mode. An
            // error from CancelUpdate is swallowed, since the first one has to reach the message
            // below.
            try { rsOrders->CancelUpdate(); } catch (const vb::Error&) {}
            throw;
        }
        closeOpened();
        return true;
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Error Commiting to Database\r\n") + e.Description(),
                                      forms::vbInformation, title);
        if (blnOpen && rsOrders) {
            try { rsOrders->Close(); } catch (const vb::Error&) {}
        }
        return false;
    }
}

bool DeleteOrderLine(std::int32_t lngOrdID, std::int32_t lngInvID)
{
    try {
        if (!OrdersTableExists()) return true;
        // Exactly the line named: by its number, else the one made into the
        // invoice line.
        const QString where = lngOrdID > 0 ? QStringLiteral("OrdID = ") + QString::number(lngOrdID)
                                           : QStringLiteral("OrdInvID = ") + QString::number(lngInvID);
        if (lngOrdID <= 0 && lngInvID <= 0) return true;
        jet::RecordsetPtr rs = OrderLinesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM Orders WHERE ") + where + QStringLiteral(" ORDER BY OrdID"), jet::dbOpenDynaset);
        if (!rs->EOF_()) {
            rs->MoveFirst();
            rs->Delete();
        }
        rs->Close();
        return true;
    } catch (const vb::Error& e) {
        jet::Database& db = OrderLinesDb();
        // A transaction already running is rolled back before the error goes on, so the caller's
        // handler cannot count on it still being open. The error keeps its number and text.
        if (db.TransactionLevel() > 0) {
            try { db.Rollback(); } catch (const vb::Error&) {}
        }
        vb::Raise(e.Number(), QStringLiteral("DOL (") + e.Source() + QStringLiteral(")"), e.Description());
    }
}

void UpdateSOStandardOrders(std::int32_t lngDSIDNo, vb::Currency curOldPrice, vb::Currency curNewPrice)
{
    try {
        if (!OrdersTableExists()) return;
        StandardOrderWeek& week = StandardOrderWeekOfRun();
        // dataSet is set last: if working out the week raises, it keeps its old value and the next
        // call tries again.
        if (week.dataSet != xavora::g_dbDataSet.get()) {
            LoadSOPWeek();
            bool lastDay = false;
            GetSOPWeekRange(vb::CDate(xavora::g->g_dtmPOTranDate), week.start, week.end, lastDay);
            week.dataSet = xavora::g_dbDataSet.get();
        }
        // Only lines still at the old price are touched. The price is compared with four decimals
        // and a point, 12.5 as 12.5000, and 23:59:59 takes in the whole last day.
        jet::RecordsetPtr rs = OrderLinesDb().OpenRecordset(
            QStringLiteral("SELECT * FROM Orders WHERE OrdDate >= #%1# AND OrdDate <= #%2 23:59:59# AND OrdDSID = %3 "
                           "AND OrdPrice = %4")
                .arg(OrderDateText(week.start, "mm/dd/yyyy"), OrderDateText(week.end, "mm/dd/yyyy"))
                .arg(lngDSIDNo)
                .arg(QString::number(curOldPrice.ToDouble(), 'f', 4)),
            jet::dbOpenDynaset);
        // The dynaset holds the keys found at opening, so giving a line its new price does not
        // upset the rest of the loop.
        for (; !rs->EOF_(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("OrdPrice")).SetValue(vb::Variant(curNewPrice));
            rs->Update();
        }
        rs->Close();
    } catch (const vb::Error&) {
        vb::Raise(389831, QStringLiteral("UpdateSOStandardOrders"), QStringLiteral("Unable to update Standard Order Prices"));
    }
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

QString GetOrdersSQLFromWhere(std::int32_t lngNAID, std::int32_t intStatusFrom, std::int32_t intStatusTo,
                              const vb::Variant& dtmFrom, const vb::Variant& dtmTo, bool blnUseDates,
                              bool blnOrdersOnly, const QString& strRef)
{
    QString status;
    // Equal bounds give one test; 1 to 3 gives three tests joined by OR inside one pair of
    // brackets, so that the AND conditions added later apply to all of them.
    if (intStatusFrom == intStatusTo) {
        status = QStringLiteral("WHERE (Orders.OrdStatus = %1) ").arg(intStatusFrom);
    } else if (intStatusFrom < intStatusTo) {
        QStringList each;
        for (std::int32_t s = intStatusFrom; s <= intStatusTo; ++s) each << QStringLiteral("(Orders.OrdStatus = %1)").arg(s);
        status = QStringLiteral("WHERE (") + each.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    } else {
        modResize::MsgBoxCenterOnForm(QStringLiteral("StatusFrom can not be less than Status to"), forms::vbOKOnly,
                                      xavora::g->g_strProgName);
        return QString();
    }
    // The conditions name only fields of Orders, so they fit the short and the joined form alike.
    // LEFT JOIN keeps a line whose customer or stock item has no row, and nominals match on the
    // joined code, "E" and 12 as "E12".
    const QString from =
        blnOrdersOnly
            ? QStringLiteral("From Orders ")
            : QStringLiteral("FROM ((((Orders LEFT JOIN Customers ON Customers.NAID = Orders.OrdNAID) "
                             "LEFT JOIN Deadstock ON Orders.OrdDSID = Deadstock.DSIDNo) "
                             "LEFT JOIN UoM ON Deadstock.DSPurchUoM = UoM.UoMNo) "
                             "LEFT JOIN VATCODES ON Right(VATCODES.VATCODE, 1) = Right(Orders.OrdVATRate, 1)) "
                             "LEFT JOIN NominalCodes ON DeadStock.DSTradNom = NominalCodes.NomType & NominalCodes.NomNo ");
    QString sql = from + status;
    if (lngNAID != 0) sql += QStringLiteral("AND (Orders.OrdNAID = %1) ").arg(lngNAID);
    sql += QLatin1Char(' ');
    // The start loses its time and counts from midnight, while the end keeps its own: an end of 31
    // March without a time stops at 00:00:00 that day.
    if (blnUseDates)
        sql += QStringLiteral("AND (((Orders.OrdActionDate) >= #") + OrderDateText(dtmFrom, "mm/dd/yyyy") +
               QStringLiteral("#) AND (Orders.OrdActionDate) <= #") + OrderDateText(dtmTo, "mm/dd/yyyy hh:mm:ss") +
               QStringLiteral("#) ");
    const QString ref = strRef.trimmed();
    if (!ref.isEmpty() && !xavora::g->AnyAll->Test(ref))
        sql += QStringLiteral("AND Orders.OrdRef = ") + ulvshared::SqlQuote(ref) + QLatin1Char(' ');
    return sql;
}

jet::RecordsetPtr LoadOrderLinesRS(std::int32_t lngNAID, std::int32_t intStatusFrom, std::int32_t intStatusTo,
                                   const vb::Variant& dtmFrom, const vb::Variant& dtmTo, bool blnUseDates,
                                   const QString& strRef, QString& strSQL)
{
    const QString fromWhere =
        GetOrdersSQLFromWhere(lngNAID, intStatusFrom, intStatusTo, dtmFrom, dtmTo, blnUseDates, false, strRef);
    const QString param = xavora::pf->GetParameterField(QStringLiteral("CDJobSortAlpha")).trimmed().toUpper();
    // Only these four words switch the sorting by description off; a blank parameter leaves it on.
    const bool alpha = !(param == QLatin1String("0") || param == QLatin1String("FALSE") || param == QLatin1String("N") ||
                         param == QLatin1String("NO"));
    // Numeric references are padded to 11 characters so that they sort by value: "45" becomes
    // 00000000045 and comes before 00000000123, though as plain text "123" would come first. Lines
    // without a stock item (OrdDSID not above 0) show their comment as the description and get
    // fixed values in the other stock columns.
    strSQL = QStringLiteral(
                 "SELECT Orders.*, IIf(IsNumeric(OrdRef), Right('00000000000' & OrdRef, 11), OrdRef) AS OrdRefSort, "
                 "Customers.NABusName, IIf(Orders.OrdDSID > 0, Deadstock.DSDesc, Orders.OrdComment) AS DSDesc, "
                 "IIf(Orders.OrdDSID > 0, Deadstock.DSStkFlag, False) AS DSStkFlag, "
                 "IIf(Orders.OrdDSID > 0, Deadstock.DSIDNo, 0) AS DSIDNo, "
                 "IIf(Orders.OrdDSID > 0, Deadstock.DSTradNom, '') AS DSTradNom, "
                 "IIf(Orders.OrdDSID > 0, Deadstock.DSUoMConv, 1) AS DSUoMConv, "
                 "IIf(Orders.OrdDSID > 0, UoM.UoMCode, '') AS UoMCode, "
                 "IIf(Orders.OrdDSID > 0, VATCODES.VATPerCent, '') AS VATPerCent, "
                 "IIf(Orders.OrdDSID > 0 AND Not Deadstock.DSStkFlag, NominalCodes.NomDFCostC, '') AS NomDFCostC ") +
             fromWhere + QStringLiteral("ORDER BY Customers.NASeq, Customers.NABusName, 3, Orders.OrdActionDate, ") +
             (alpha ? QStringLiteral("IIf(Orders.OrdDSID > 0, Deadstock.DSDesc, ''), ") : QStringLiteral("Orders.OrdID, ")) +
             QStringLiteral("Orders.OrdID");
    return OrderLinesDb().OpenRecordset(strSQL, jet::dbOpenSnapshot);
}

bool NoStockGoodsNotesToDate(vb::Date dtmDate)
{
    const QString date = xavora::pf->DateToUSstr(dtmDate);
    jet::RecordsetPtr rs = OrderLinesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 Invoice.InvID FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = "
                       "Deadstock.DSIDNo WHERE Deadstock.DSIDType LIKE 'Z*' AND Invoice.InvType IN ('R', 'D') AND "
                       "Invoice.InvOFDate <= #%1#")
            .arg(date),
        jet::dbOpenSnapshot);
    const bool notes = !rs->EOF_();
    rs->Close();
    if (notes) return false;
    if (!OrdersTableExists()) return true;
    // Unlike the first query this one leaves out type 'ZZ', and it counts only lines with
    // OrdStkControl set, as UpdateOrderLine does for status 4.
    rs = OrderLinesDb().OpenRecordset(
        QStringLiteral("SELECT TOP 1 Orders.OrdID FROM Orders INNER JOIN Deadstock ON Orders.OrdDSID = "
                       "Deadstock.DSIDNo WHERE Deadstock.DSIDType LIKE 'Z*' AND Deadstock.DSIDType <> 'ZZ' AND "
                       "Orders.OrdActionDate <= #%1# AND Orders.OrdStkControl = True")
            .arg(date),
        jet::dbOpenSnapshot);
    const bool lines = !rs->EOF_();
    rs->Close();
    return !lines;
}

bool CheckOnOffDateYears(std::int32_t lngDSIDNo, const QString& strType, vb::Date dtmNewDate, vb::Date dtmNewOnOff,
                         QString& strRefusal, bool blnAmend, vb::Date dtmOldDate, vb::Date dtmOldOnOff)
{
    const QString type = strType.trimmed().toUpper();
    if (type == QLatin1String("Q") || type == QLatin1String("O") || type == QLatin1String("C")) return true;
    jet::RecordsetPtr rs = OrderLinesDb().OpenRecordset(
        QStringLiteral("SELECT DSStkFlag FROM Deadstock WHERE DSIDNo = ") + QString::number(lngDSIDNo),
        jet::dbOpenSnapshot);
    // An item that is missing, or whose flag is Null, counts as not stocked, and its dates are
    // then not checked.
    const bool stocked = !rs->EOF_() && vb::CBool(vb::Nz(rs->Fields(0L).Value(), false));
    rs->Close();
    if (!stocked) return true;

    const QString words = TransactionWords(type);
    // With capped set, later years count as year 0, so a move from ordinal 0 to 1 is no change of
    // year; ordinals below 0, the old years, stay apart.
    auto year = [](vb::Date d, bool capped) {
        const std::int32_t y = xavora::pf->YearDateOrdinal(d);
        return capped && y > 0 ? 0 : y;
    };
    bool allowed = true;
    QString yearText, closedText;
    bool closed = false;
    if (blnAmend) {
        const std::int32_t d = year(dtmNewDate, true), o = year(dtmNewOnOff, true);
        const std::int32_t d0 = year(dtmOldDate, true), o0 = year(dtmOldOnOff, true);
        // Refused when a year changes, unless the two dates agree both before and after. Date 0
        // with On/Off -1 changed to 0 and 0 is refused with the On/Off wording; 0 and 0 moved
        // together to -1 and -1 passes here and is left to the closed check.
        if ((d != d0 || o != o0) && (o != d || o0 != d0)) {
            allowed = false;
            yearText = QStringLiteral("You cannot change") + words +
                       (d == d0 ? QStringLiteral("On/Off date to a different Accounting year as it will Un-Balance your "
                                                 "balance sheet!")
                                : QStringLiteral("date to a different Accounting year as it will Un-Balance your balance "
                                                 "sheet!"));
        }
        closed = d < 0 || o < 0;
        closedText = QStringLiteral("You cannot move") + words + QStringLiteral("into an old accounting year.");
    } else {
        const std::int32_t d = year(dtmNewDate, false), o = year(dtmNewOnOff, false);
        // On entry the years may differ while neither is old: 0 and 1 pass, -1 and 0 do not, and
        // -1 and -1 agree and pass.
        if (dtmNewDate.serial != dtmNewOnOff.serial && d != o && !(d >= 0 && o >= 0)) {
            allowed = false;
            yearText = QStringLiteral("You cannot enter") + words +
                       QStringLiteral("whose date belongs in a different accounting year to the On/Off date.");
        }
        closed = d < 0 || o < 0;
        closedText = QStringLiteral("You cannot enter") + words + QStringLiteral("into an old accounting year.");
    }
    // For these types the closed-year refusal comes before the other text. Other types, such as S,
    // are not held by it: a new entry with both dates in year -1 is allowed.
    if (closed && (type == QLatin1String("R") || type == QLatin1String("D") || type == QLatin1String("CD"))) {
        strRefusal = closedText;
        return false;
    }
    if (!allowed) strRefusal = yearText;
    return allowed;
}

} // namespace Data_Handling
