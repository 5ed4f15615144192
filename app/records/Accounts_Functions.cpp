// Reading the lines of one accounts document.
#include "app/records/Accounts_Functions.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The condition on InvType of the type letters.
QString AccFnTypeFilter(const QString& strTypes, const QString& field)
{
    const QString types = strTypes.trimmed().toUpper();
    if (types.isEmpty() || types == QLatin1String("P") || types == QLatin1String("S") || types == QLatin1String("PS")
        || types == QLatin1String("SP"))
        return field + QStringLiteral(" IN ('P', 'S')");
    static const QString allowed = QStringLiteral("PSORQCD");
    QStringList letters;
    for (const QChar c : types) {
        if (!allowed.contains(c)) vb::Raise(234233, QStringLiteral("Get Invoice Lines"), QStringLiteral("Invalid Type"));
        letters << ulvshared::SqlQuote(QString(c));
    }
    return field + QStringLiteral(" IN (") + letters.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void AccFnCheckTypes(const QString& strTypes)
{
    static const QString allowed = QStringLiteral("PSORQCD");
    for (const QChar c : strTypes.trimmed())
        if (!allowed.contains(c)) vb::Raise(234233, QStringLiteral("Get Invoice Lines"), QStringLiteral("Invalid Type"));
}

QString AccFnDate(const QString& strDate)
{
    vb::Date date;
    if (!vb::TryParseDate(strDate, date)) vb::Raise(13, QStringLiteral("Get Invoice Lines"), QStringLiteral("Type mismatch"));
    return ulvshared::SqlDate(vb::DateOnly(date));
}

// The condition on the document's reference, written so that the search
// goes through the day's index, never the reference's or the customer's:
// a reference may be shared by many documents (every calf's line on the
// farm's own account is "1Progeny"), a customer's documents grow with the
// years and the kind of line takes most of the table, while one day holds
// few.  The reference is compared as text made from it, which no index
// serves; the same rows as a plain comparison, since the text made from a
// Null reference is empty and equals no reference with a character in it.
// A blank reference (trailing spaces count for nothing) is compared plainly.
QString AccFnRefIs(const QString& field, const QString& strRef)
{
    if (strRef.trimmed().isEmpty()) return field + QStringLiteral(" = ") + ulvshared::SqlQuote(strRef);
    return field + QStringLiteral(" & '' = ") + ulvshared::SqlQuote(strRef);
}

} // namespace

namespace Accounts_Functions {

bool GetInvoiceLines(jet::RecordsetPtr& rsSummary, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes)
{
    AccFnCheckTypes(strTypes);
    const QString where = QStringLiteral("InvNAID = %1 AND InvDate = %2 AND ").arg(lngNAID).arg(AccFnDate(strDate))
                          + AccFnRefIs(QStringLiteral("InvRef"), strRef) + QStringLiteral(" AND ")
                          + AccFnTypeFilter(strTypes, QStringLiteral("InvType"));
    jet::Database& db = *xavora::g_dbDataSet;
    rsLines = db.OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE ") + where + QStringLiteral(" ORDER BY InvID"),
                               jet::dbOpenDynaset);
    QStringList ids;
    for (; !rsLines->EOF_(); rsLines->MoveNext()) ids << QString::number(vb::NzLng(rsLines->Fields(QStringLiteral("InvID")).Value()));
    rsPayments = db.OpenRecordset(ids.isEmpty() ? QStringLiteral("SELECT * FROM Payments WHERE PayInvID = -1")
                                                : QStringLiteral("SELECT * FROM Payments WHERE PayInvID IN (")
                                                      + ids.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY PayID"),
                                  jet::dbOpenDynaset);
    GetInvoiceLinesSummary(rsSummary, lngNAID, strDate, strRef, strTypes);
    return true;
}

QString GetInvoiceLinesSummary(jet::RecordsetPtr& rsSummary, std::int32_t lngNAID, const QString& strDate,
                               const QString& strRef, const QString& strTypes)
{
    AccFnCheckTypes(strTypes);
    jet::Database& db = *xavora::g_dbDataSet;
    const QString date = AccFnDate(strDate);
    const QString ref = AccFnRefIs(QStringLiteral("Invoice.InvRef"), strRef);
    const QString typeFilter = AccFnTypeFilter(strTypes, QStringLiteral("Invoice.InvType"));
    // The document's largest payment, by its amount either way.
    jet::RecordsetPtr rsMain = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 Payments.PayInvID, Payments.PayNom, Payments.PayDate, Payments.PayRef FROM Payments "
                       "INNER JOIN Invoice ON Invoice.InvID = Payments.PayInvID WHERE Invoice.InvNAID = %1 AND "
                       "Invoice.InvDate = %2 AND %3 AND ")
                .arg(lngNAID)
                .arg(date, ref)
            + typeFilter + QStringLiteral(" ORDER BY Abs(Payments.PayAmnt) DESC, Payments.PayID"),
        jet::dbOpenSnapshot);
    QString mainRef = QStringLiteral("Null"), mainDate = QStringLiteral("Null"), mainNom = QStringLiteral("Null");
    std::int32_t mainLine = -1;
    if (!rsMain->EOF_()) {
        mainLine = vb::NzLng(rsMain->Fields(0L).Value());
        mainNom = ulvshared::SqlQuote(vb::NzStr(rsMain->Fields(1L).Value()));
        const vb::Variant d = rsMain->Fields(2L).Value();
        if (d.IsDateType()) mainDate = ulvshared::SqlDate(vb::CDate(d));
        mainRef = ulvshared::SqlQuote(vb::NzStr(rsMain->Fields(3L).Value()));
    }
    rsMain->Close();
    const QString onMain = QStringLiteral("IIf(Invoice.InvID = %1, %2, Null)").arg(mainLine);
    const QString sql =
        QStringLiteral("SELECT DISTINCT Invoice.InvType, Invoice.InvID, Invoice.InvDesc, Invoice.InvNom, Invoice.InvCC, "
                       "Invoice.InvNet, Invoice.InvVAT, Invoice.InvVATRate & ' ' & Invoice.InvVatClaim AS InvVatRate, "
                       "Invoice.InvNet + Invoice.InvVAT AS InvGross, Chr(160) AS Spare1, Chr(160) AS Spare2, "
                       "(SELECT IIf(Count(*) = 0, Null, Count(*)) FROM Payments WHERE Payments.PayInvID = Invoice.InvID) "
                       "AS NoPayments, "
                       "(SELECT Sum(Payments.PayAmnt) FROM Payments WHERE Payments.PayInvID = Invoice.InvID) AS TotPay, ")
        + onMain.arg(mainRef) + QStringLiteral(" AS [Main PayRef], ") + onMain.arg(mainDate)
        + QStringLiteral(" AS [Main PayDate], ") + onMain.arg(mainNom)
        + QStringLiteral(" AS [Main PayNom], Invoice.InvPaidInd, Invoice.InvDueDate, Invoice.InvPRCreated, "
                         "Invoice.InvNAID, Invoice.InvOFDate FROM Invoice WHERE Invoice.InvDate = %2 AND %3 AND "
                         "(Invoice.InvNAID = %1 OR (Invoice.InvSOrDestID = %1 AND Invoice.InvPRCreated = 'P')) AND ")
              .arg(lngNAID)
              .arg(date, ref)
        + typeFilter + QStringLiteral(" ORDER BY Invoice.InvID");
    rsSummary = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    return QString();
}

} // namespace Accounts_Functions
