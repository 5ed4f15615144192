// Rewriting the nominal codes past records carry after an account changes.
#include "app/records/BulkAccountChange.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace {

// dbFailOnError makes a row that cannot be updated raise an error and undoes that statement;
// without it Jet would pass over such rows silently and some records would keep the old code.
void bulkAccountRun(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }

// "field >= date" when there is a date limit, else nothing.
QString bulkAccountSince(const QString& strField, const QString& strDateLiteral)
{
    // The text begins with AND, so the statement it is added to must already have a WHERE clause.
    // An empty literal adds nothing, and the update then covers every date.
    return strDateLiteral.isEmpty() ? QString() : QStringLiteral(" AND ") + strField + QStringLiteral(" >= ") + strDateLiteral;
}

// Sets field from the old to the new code in the table, within the date limit.
void bulkAccountMove(const char* table, const char* field, const char* dateField, const QString& strOld,
                     const QString& strNew, const QString& strDate, const QString& strExtra = QString())
{
    // %2 stands both for the column set and the column tested, so just the rows holding the old
    // code change. strExtra goes last and must bring its own leading AND.
    bulkAccountRun(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4").arg(QLatin1String(table), QLatin1String(field),
                                                                            ulvshared::SqlQuote(strNew),
                                                                            ulvshared::SqlQuote(strOld))
                   + bulkAccountSince(QLatin1String(dateField), strDate) + strExtra);
}

void bulkAccountMessage(const QString& strText)
{
    modResize::MsgBoxCenterOnForm(strText, forms::vbCritical, xavora::g->g_strProgName);
}

} // namespace

namespace Block_Update_Delete {

// Works in three steps: the groups of a type, the start date looked up from the answer, then the
// updates of the kind. The answer is settled before any Usage or StockTake row is touched, so a
// bad answer leaves those tables as they were. The updates run one after another with no
// transaction opened here; if a later one raises, the earlier ones stand unless the caller wrapped
// them in a transaction.
void ChangeAccountsSince(AccountChangeKind kind, const QString& strType, std::int32_t lngKey,
                         const QString& strNewCode, const QString& strAnswer)
{
    const QString code = ulvshared::SqlQuote(strNewCode);
    const QString type = ulvshared::SqlQuote(strType);
    // Must come before the answer is looked at: the groups take the new code even when the answer
    // is NONE or is not found in the list.
    if (kind == AccountChangeKind::GroupType)
        bulkAccountRun(QStringLiteral("UPDATE StockLocGroup SET SLGRevNom = %1 WHERE SLGType = %2").arg(code, type));
    const QString answer = strAnswer.trimmed().toUpper();
    if (answer == QLatin1String("NONE")) return;

    const QString notFound = kind == AccountChangeKind::StockItem
                                 ? QStringLiteral("Error Translating Date! - Unable to Update Profit/Usage Records")
                                 : QStringLiteral("Error Translating Date! - Unable to Update Profit Records");
    auto years = xavora::pf->MakeYearStartDatesList(true, true);
    // Stays empty for ALL, which leaves the date condition out of each update below.
    QString since;
    bool found = false;
    vb::Variant start;
    // Codes are compared trimmed and in capitals, as the answer was, and the first match wins. ALL
    // has to be in the list as well, or it ends in the message like an unknown answer.
    for (years->MoveFirst(); !years->EOF_(); years->MoveNext())
        if (vb::NzStr(years->Fields("Code").Value()).trimmed().toUpper() == answer) {
            found = true;
            start = years->Fields("FullDescription").Value();
            break;
        }
    if (!found) {
        bulkAccountMessage(notFound);
        return;
    }
    // Any answer but ALL must be a whole number whose row has a readable date as its description.
    // For example "-1" finds the row with Code "-1", and the date in its FullDescription becomes
    // the lower limit, that day included.
    if (answer != QLatin1String("ALL")) {
        bool numeric = false;
        answer.toInt(&numeric);
        vb::Date date;
        if (!numeric || !vb::TryParseDate(vb::NzStr(start).trimmed(), date)) {
            bulkAccountMessage(QStringLiteral("Error Translating Date! - Unable to Update Usage/Profit Records"));
            return;
        }
        since = ulvshared::SqlDate(date);
    }

    // Sets one Usage column to the new code where it already holds one; a Null or empty column
    // stays empty, so no record gains a posting it never had. The columns carry the prefix Usage
    // because from may be a join. since is captured by reference and must have its final value
    // before the first call.
    auto usage = [&](const char* field, const QString& condition, const QString& from) {
        bulkAccountRun(QStringLiteral("UPDATE %1 SET Usage.%2 = %3 WHERE Nz(Usage.%2, '') <> '' AND %4")
                           .arg(from, QLatin1String(field), code, condition)
                       + bulkAccountSince(QStringLiteral("Usage.UseDate"), since));
    };
    switch (kind) {
    case AccountChangeKind::StockItem: {
        // Here the key is the stock item, and both record types P and U follow it; the other kinds
        // take type P alone and select by livestock type.
        const QString condition =
            QStringLiteral("(Usage.UseType = 'P' OR Usage.UseType = 'U') AND Usage.UseDSID = %1").arg(lngKey);
        usage("UseTradNom", condition, QStringLiteral("Usage"));
        usage("UseNegTrad", condition, QStringLiteral("Usage"));
        // Stock takes follow the item too, under the same two rules: an empty nominal stays empty,
        // and the date limit applies, here to STKDate.
        bulkAccountRun(QStringLiteral("UPDATE StockTake SET STKTradNom = %1 WHERE Nz(STKTradNom, '') <> '' AND STKDSID = %2")
                           .arg(code)
                           .arg(lngKey)
                       + bulkAccountSince(QStringLiteral("STKDate"), since));
        break;
    }
    // Both kinds rewrite the same profit records; the groups of GroupType were already updated at
    // the top.
    case AccountChangeKind::Enterprise:
    case AccountChangeKind::GroupType: {
        const QString condition = QStringLiteral("Usage.UseType = 'P' AND Usage.UseLSIDType = %1").arg(type);
        usage("UseTradNom", condition, QStringLiteral("Usage"));
        usage("UseNegTrad", condition, QStringLiteral("Usage"));
        break;
    }
    case AccountChangeKind::Group: {
        // The animal's present group decides.
        const QString from = QStringLiteral("Usage LEFT JOIN Livestock ON Livestock.LSIDNo = Usage.UseLSID");
        // The test on LSGroup also drops usage rows with no matching animal, since the left join
        // gives them a Null group.
        const QString condition =
            QStringLiteral("Usage.UseType = 'P' AND Usage.UseLSIDType = %1 AND Livestock.LSGroup = %2").arg(type).arg(lngKey);
        usage("UseTradNom", condition, from);
        usage("UseNegTrad", condition, from);
        break;
    }
    }
}

void NominalTransfer(const QString& strOld, const QString& strNew, const QString& strDate)
{
    const QString dateText = strDate.trimmed().toUpper();
    // A blank date moves nothing, so a caller that wants every posting must say ALL or ANY.
    if (dateText.isEmpty() || dateText == QLatin1String("NONE")) return;
    QString since;
    if (dateText != QLatin1String("ALL") && dateText != QLatin1String("ANY")) {
        vb::Date date;
        // Raised before the first update, so an unreadable date leaves all tables unchanged.
        if (!vb::TryParseDate(dateText, date)) vb::Raise(13, QStringLiteral("Nominal Transfer"), QStringLiteral("Type mismatch"));
        // The time of day is cut off, so that postings made earlier on the starting day are moved
        // as well.
        since = ulvshared::SqlDate(vb::DateOnly(date));
    }
    const QString old = strOld.trimmed();
    // The first letter of the old code alone decides which tables and columns are rewritten; the
    // new code's letter is not compared with it.
    const QString letter = old.left(1).toUpper();
    // Cost centres sit in columns of their own, so this branch returns before the nominal columns
    // and the check of the nominal type.
    if (letter == QLatin1String("M")) {
        bulkAccountMove("Invoice", "InvCC", "InvDate", old, strNew, since);
        bulkAccountMove("Usage", "UseCCNo", "UseDate", old, strNew, since);
        bulkAccountMove("Usage", "UseNegCC", "UseDate", old, strNew, since);
        bulkAccountMove("StockTake", "STKNegCC", "STKDate", old, strNew, since);
        return;
    }
    // The old code's own opening balance stays with it.
    bulkAccountMove("Invoice", "InvNom", "InvDate", old, strNew, since,
                    QStringLiteral(" AND NOT ((InvType = 'T' OR InvType = 'F') AND InvDesc = %1 AND InvDate = %2)")
                        .arg(ulvshared::SqlQuote(old + QStringLiteral(" Opening Balance")),
                             ulvshared::SqlDate(vb::CDate(xavora::g->g_dtmPOTranDate))));
    // An S code is looked for in the asset columns, an E or R code in the trading columns. A and L
    // codes have neither, and so pass on without an update here.
    if (letter == QLatin1String("S")) {
        bulkAccountMove("Usage", "UseAssetNom", "UseDate", old, strNew, since);
        bulkAccountMove("Usage", "UseNegAsset", "UseDate", old, strNew, since);
        bulkAccountMove("StockTake", "STKAssetNom", "STKDate", old, strNew, since);
    } else if (letter == QLatin1String("E") || letter == QLatin1String("R")) {
        bulkAccountMove("Usage", "UseTradNom", "UseDate", old, strNew, since);
        bulkAccountMove("Usage", "UseNegTrad", "UseDate", old, strNew, since);
        bulkAccountMove("StockTake", "STKTradNom", "STKDate", old, strNew, since);
    } else if (letter != QLatin1String("A") && letter != QLatin1String("L")) {
        vb::Raise(43535, QStringLiteral("Nominal Transfer"), QStringLiteral("Unknown Nominal Type"));
    }
    // L codes are also carried by payments, so these move in addition to the invoice lines.
    if (letter == QLatin1String("L")) bulkAccountMove("Payments", "PayNom", "PayDate", old, strNew, since);
}

} // namespace Block_Update_Delete
