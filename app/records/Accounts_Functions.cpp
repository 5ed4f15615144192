// Reading the lines of one accounts document.
#include "app/records/Accounts_Functions.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace Accounts_Functions {

bool GetInvoiceLines(QString& strDocument, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes)
{
    static const QString allowed = QStringLiteral("PSORQCD");
    QStringList types;
    for (const QChar c : strTypes) {
        if (!allowed.contains(c)) vb::Raise(234233, QStringLiteral("Get Invoice Lines"), QStringLiteral("Invalid Type"));
        types << ulvshared::SqlQuote(QString(c));
    }
    if (types.isEmpty()) vb::Raise(234233, QStringLiteral("Get Invoice Lines"), QStringLiteral("Invalid Type"));
    vb::Date date;
    if (!vb::TryParseDate(strDate, date)) vb::Raise(13, QStringLiteral("Get Invoice Lines"), QStringLiteral("Invalid Date"));

    const QString where = QStringLiteral("Invoice.InvNAID = %1 AND Invoice.InvDate = %2 AND Invoice.InvRef = %3 AND "
                                         "Invoice.InvType IN (%4)")
                              .arg(lngNAID)
                              .arg(ulvshared::SqlDate(vb::DateOnly(date)), ulvshared::SqlQuote(strRef),
                                   types.join(QStringLiteral(", ")));
    jet::Database& db = *xavora::g_dbDataSet;
    rsLines = db.OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE ") + where
                                   + QStringLiteral(" ORDER BY Invoice.InvID"),
                               jet::dbOpenDynaset);
    rsPayments = db.OpenRecordset(QStringLiteral("SELECT Payments.* FROM Payments INNER JOIN Invoice ON "
                                                 "Payments.PayInvID = Invoice.InvID WHERE ")
                                      + where + QStringLiteral(" ORDER BY Payments.PayInvID, Payments.PayID"),
                                  jet::dbOpenDynaset);
    strDocument = strTypes + QLatin1Char('|') + QString::number(lngNAID) + QLatin1Char('|') + strDate
                  + QLatin1Char('|') + strRef;
    return !rsLines->EOF_();
}

} // namespace Accounts_Functions
