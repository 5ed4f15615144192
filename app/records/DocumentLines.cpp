// The key fields of document lines, whether a document exists, and the
// standing-order marks with the orders that are due.
#include "app/records/Accounts_Functions.h"
#include "app/records/StandingOrders.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace {

// Finds and checks documents in the Invoice table, and keeps standing orders as Planner rows of
// PLNType 'S', with the invoice number in PLNIndex and the interval in PLNJan.
// GetDueStandingOrders joins those rows back to Invoice to find what has fallen due. The interval
// is decoded both in the SQL date expression and in NextStandingOrderDate, so the two must change
// together. Database errors go to the caller, except in AddSO, which shows them itself.
jet::Database& documentLinesDb() { return *xavora::g_dbDataSet; }

// A date the caller gives as text, as an SQL date literal.
QString documentLinesDate(const QString& strDate)
{
    vb::Date date;
    if (!vb::TryParseDate(strDate, date)) vb::Raise(13, QStringLiteral("InvoiceExists"), QStringLiteral("Type mismatch"));
    return ulvshared::SqlDate(vb::DateOnly(date));
}

// The next date of a standing order as Jet computes it from the Planner and
// Invoice row.
const QString kDocumentLinesNextDate = QStringLiteral(
    "DateAdd(IIf(Planner.PLNJan > 12, 'ww', 'm'), IIf(Planner.PLNJan > 12, Planner.PLNJan - 12, Planner.PLNJan), "
    "Invoice.InvDate)");

} // namespace

namespace Accounts_Functions {

// False means there is no such row. The fields are assigned after the kind is settled, so udtKey
// stays as the caller passed it both then and when an unknown type raises the error.
bool GetHashProperties(std::int32_t lngInvID, TransactionKey& udtKey)
{
    jet::RecordsetPtr rs = documentLinesDb().OpenRecordset(
        QStringLiteral("SELECT InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvVatClaim, InvPRCreated FROM "
                       "Invoice WHERE InvID = %1")
            .arg(lngInvID),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return false;
    }
    auto f = [&rs](const char* name) { return (*rs)(QString::fromLatin1(name)); };
    const QString type = vb::NzStr(f("InvType")).trimmed().toUpper();
    std::int32_t kind = 0;
    if (type == QLatin1String("P")) kind = INV_PURCH;
    else if (type == QLatin1String("S")) kind = INV_SALE;
    else if (type == QLatin1String("O")) kind = INV_P_ORDER;
    else if (type == QLatin1String("R")) kind = INV_GOODS_R;
    else if (type == QLatin1String("Q")) kind = INV_QUOTE;
    else if (type == QLatin1String("C")) kind = INV_C_ORDER;
    else if (type == QLatin1String("D")) kind = INV_GOODS_D;
    else if (type == QLatin1String("T") || type == QLatin1String("F")) {
        // An InvVatClaim of -2 outranks the letter, so T and F rows both become INV_TRANOPEN;
        // otherwise the letter decides.
        if (vb::NzLng(f("InvVatClaim")) == -2) kind = INV_TRANOPEN;
        else kind = type == QLatin1String("T") ? INV_TRANTO : INV_TRANFROM;
    } else {
        rs->Close();
        vb::Raise(44290, QStringLiteral("GetHashProperties"),
                  QStringLiteral("Unknown Invoice Type for #") + QString::number(lngInvID));
    }
    udtKey.lngInvID = vb::NzLng(f("InvID"));
    udtKey.lngNAID = vb::NzLng(f("InvNAID"));
    udtKey.dtmDate = f("InvDate").IsNull() ? vb::Date() : vb::CDate(f("InvDate"));
    udtKey.strRef = vb::NzStr(f("InvRef"));
    udtKey.strType = vb::NzStr(f("InvType"));
    udtKey.lngKind = kind;
    udtKey.strPRCreated = vb::NzStr(f("InvPRCreated"));
    rs->Close();
    return true;
}

// D and O are matched exactly. Any other type, even an empty one, searches purchases and sales
// together, so asking for S also finds a P row with the same key.
bool InvoiceExists(std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strType)
{
    const QString type = strType.trimmed().toUpper();
    const QString types = (type == QLatin1String("D") || type == QLatin1String("O"))
                              ? QStringLiteral("InvType = ") + ulvshared::SqlQuote(type)
                              : QStringLiteral("(InvType = 'P' OR InvType = 'S')");
    // The three texts go in with one arg call, which fills %2 to %4 in a single pass. A reference
    // that contains "%4" itself is kept, where chained calls would replace it.
    jet::RecordsetPtr rs = documentLinesDb().OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM Invoice WHERE InvNAID = %1 AND InvDate = %2 AND InvRef = %3 AND %4")
            .arg(lngNAID)
            .arg(documentLinesDate(strDate), ulvshared::SqlQuote(strRef), types),
        jet::dbOpenSnapshot);
    const bool found = vb::NzLng(rs->Fields(0L).Value()) > 0;
    rs->Close();
    return found;
}

// Hands back the raw PLNJan, weeks still coded as above 12. lngPeriod is written when exactly one
// row is found; a second row is an error, which is why the loop runs to the end.
bool IsSO(std::int32_t lngInvID, std::int32_t& lngPeriod)
{
    jet::RecordsetPtr rs = documentLinesDb().OpenRecordset(
        QStringLiteral("SELECT PLNJan FROM Planner WHERE PLNIndex = %1 AND PLNType = 'S'").arg(lngInvID),
        jet::dbOpenSnapshot);
    int rows = 0;
    std::int32_t period = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        if (++rows == 1) period = vb::NzLng((*rs)(QStringLiteral("PLNJan")));
    rs->Close();
    if (rows > 1)
        vb::Raise(233420, QStringLiteral("IsSO"),
                  QStringLiteral("Multiple records returned for Hash No - ") + QString::number(lngInvID));
    if (rows == 0) return false;
    lngPeriod = period;
    return true;
}

// Checks first that no mark exists, since IsSO raises an error on two. The raise for a duplicate
// is inside the try, so it ends in the catch below and not with the caller.
bool AddSO(std::int32_t lngInvID, std::int32_t lngPeriod)
{
    try {
        jet::Database& db = documentLinesDb();
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT PLNIndex FROM Planner WHERE PLNIndex = %1 AND PLNType = 'S'").arg(lngInvID),
            jet::dbOpenSnapshot);
        const bool exists = !rs->EOF_();
        rs->Close();
        if (exists) vb::Raise(33432, QStringLiteral("AddSO"), QStringLiteral("SO already Exists"));
        db.Execute(QStringLiteral("INSERT INTO Planner (PLNType, PLNName, PLNIndex, PLNKey, PLNJan) VALUES ('S', 'SO', "
                                  "%1, 'SO', %2)")
                       .arg(lngInvID)
                       .arg(lngPeriod),
                   jet::dbFailOnError);
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

// Zero or less in lngNewInvID or lngPeriod leaves that field alone: UpdateSO(10, 25, 0) moves the
// mark from invoice 10 to 25 and keeps its interval. True says the statement ran, not that a row
// matched.
bool UpdateSO(std::int32_t lngInvID, std::int32_t lngNewInvID, std::int32_t lngPeriod)
{
    QStringList sets;
    if (lngNewInvID > 0) sets << QStringLiteral("PLNIndex = %1").arg(lngNewInvID);
    if (lngPeriod > 0) sets << QStringLiteral("PLNJan = %1").arg(lngPeriod);
    if (sets.isEmpty())
        vb::Raise(3144, QStringLiteral("UpdateSO"), QStringLiteral("Syntax error in UPDATE statement."));
    documentLinesDb().Execute(QStringLiteral("UPDATE Planner SET %1 WHERE PLNIndex = %2 AND PLNType = 'S'")
                                  .arg(sets.join(QStringLiteral(", ")))
                                  .arg(lngInvID),
                              jet::dbFailOnError);
    return true;
}

void DeleteSO(std::int32_t lngInvID)
{
    documentLinesDb().Execute(
        QStringLiteral("DELETE FROM Planner WHERE PLNType = 'S' AND PLNIndex = %1").arg(lngInvID), jet::dbFailOnError);
}

// Up to 12 the period is in months, above 12 it is weeks plus 12: 3 gives three months on, 14
// gives two weeks on.
vb::Date NextStandingOrderDate(vb::Date dtmFrom, std::int32_t lngPeriod)
{
    if (lngPeriod > 12) return vb::DateAdd(QStringLiteral("ww"), lngPeriod - 12, dtmFrom);
    return vb::DateAdd(QStringLiteral("m"), lngPeriod, dtmFrom);
}

// Without a nominal code the result is the number of orders due, with rsOut on the first. With
// one, the rows go to ProcessStandingOrders and the result is the count it sets.
std::int32_t GetDueStandingOrders(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& strNominal)
{
    // The same date expression fills the column, the filter and the sort. Planner rows without an
    // invoice drop out through the Is Not Null test.
    rsOut = documentLinesDb().OpenRecordset(
        QStringLiteral("SELECT DISTINCT Invoice.InvID, Invoice.InvType, Invoice.InvNAID, Invoice.InvDate, "
                       "Invoice.InvRef, %1 AS NEXTSODate, IIf(Planner.PLNJan > 12, 'ww', 'm') AS Frequency, "
                       "IIf(Planner.PLNJan > 12, Planner.PLNJan - 12, Planner.PLNJan) AS Period FROM Planner LEFT "
                       "JOIN Invoice ON Invoice.InvID = Planner.PLNIndex WHERE Planner.PLNType = 'S' AND "
                       "Invoice.InvID Is Not Null AND %1 <= %2 ORDER BY %1")
            .arg(kDocumentLinesNextDate, ulvshared::SqlDate(dtmDate)),
        jet::dbOpenSnapshot);
    if (rsOut->EOF_()) return 0;
    if (!strNominal.isEmpty()) {
        DataBase_Update_Functions::StandingOrderCreated created;
        DataBase_Update_Functions::StandingOrderFailures failed;
        std::int32_t count = 0;
        DataBase_Update_Functions::ProcessStandingOrders(rsOut, dtmDate, created, failed, strNominal, true, count);
        return count;
    }
    // RecordCount is complete only after the last row has been visited, hence the trip to the end
    // and back.
    rsOut->MoveLast();
    const std::int32_t rows = static_cast<std::int32_t>(rsOut->RecordCount());
    rsOut->MoveFirst();
    return rows;
}

// Counts due dates, not orders: a monthly order dated 1 January, checked for 15 March, falls due
// on 1 February and 1 March and adds 2.
std::int32_t CountDueStandingOrders(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& /*strUnused*/)
{
    if (GetDueStandingOrders(rsOut, dtmDate) == 0) return 0;
    std::int32_t total = 0;
    for (rsOut->MoveFirst(); !rsOut->EOF_(); rsOut->MoveNext()) {
        const QString frequency = vb::NzStr((*rsOut)(QStringLiteral("Frequency")));
        const double period = vb::NzLng((*rsOut)(QStringLiteral("Period")));
        // With a period of zero or less, next would never pass dtmDate and the inner loop would
        // not end.
        if (period <= 0) continue;
        for (vb::Date next = vb::CDate((*rsOut)(QStringLiteral("NEXTSODate"))); !(next > dtmDate);
             next = vb::DateAdd(frequency, period, next))
            ++total;
    }
    // The loop has run past the end, so this puts rsOut back on a row; a caller that reads from
    // the start must move there first.
    rsOut->MoveLast();
    return total;
}

} // namespace Accounts_Functions
