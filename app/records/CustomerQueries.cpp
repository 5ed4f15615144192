// The customer list, customer search and delivery addresses (see the header).
#include "app/records/CustomerQueries.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

// The customer left out of the list by number; nothing sets it, so nobody is.
std::int32_t g_lngCustQueriesExcludedNAID = 0;

// Tells whether a limit was given, not whether it is a valid date; the conversion follows in
// CustQueriesDate.
bool CustQueriesIsDate(const vb::Variant& v) { return !v.IsEmpty() && !v.IsNull() && !vb::NzStr(v).trimmed().isEmpty(); }

QString CustQueriesDate(const vb::Variant& v)
{
    // Jet reads a date between # signs month first whatever the regional settings: #03/04/2024# is
    // 4 March. A day-first text would therefore select the wrong days.
    return QLatin1Char('#') + xavora::pf->DateToUSstr(vb::CDate(v)) + QLatin1Char('#');
}

// The field holds the text, matched as it stands (no wildcards).
QString CustQueriesContains(const char* field, const QString& value)
{
    // InStr gives the position counted from 1, or 0 when the text is absent. A Null field gives
    // Null, which fails the test, so that customer is left out.
    return QStringLiteral("InStr(Customers.%1, %2) > 0").arg(QLatin1String(field), ulvshared::SqlQuote(value));
}

} // namespace

namespace Data_Handling {

bool LoadDeliveryAddressesRS(std::int32_t lngParent, std::shared_ptr<jet::ado::Recordset>& rsOut)
{
    const QString sql = QStringLiteral("SELECT NAID, NAAdd1, NAAdd2, NAVillage, NATown, NACounty, NAPostcode FROM "
                                       "Customers WHERE NAParent = %1")
                            .arg(lngParent);
    return Report_Functions::OpenReportRS(rsOut, xavora::DAO_ADO->SetSQLForADOQuery(sql));
}

// Collects columns and conditions in lists and joins them at the end. The two dates have an effect
// only when blnLastAction is set.
QString GetCustomerListSQL(bool blnPhones, bool blnAddress, bool blnLastAction, bool blnOrderCustomers,
                           const vb::Variant& vntDateFrom, const vb::Variant& vntDateTo)
{
    QStringList columns{QStringLiteral("Customers.NAID"), QStringLiteral("Customers.NABusName"),
                        QStringLiteral("Customers.NASeq"),
                        QStringLiteral("Format(Customers.NADiscount, '###0.0') AS NADiscount")};
    // A data set without order processing has no Orders table: no last actions.
    const bool orders = blnLastAction && Shared_Functions::TempTableExists(QStringLiteral("Orders"));
    // The shown date does not sort by time as text, so a second column carries the day number
    // padded to 12 digits: 1 January 2024 is day 45292 and gives "000000045292". Without an Orders
    // table both columns are still there, as Null, so a reader finds the same fields.
    if (orders)
        columns << QStringLiteral("Format(LastOrders.LastActionDate, 'dd/mm/yy') AS LastAction")
                << QStringLiteral("Format(LastOrders.LastActionDate, '000000000000') AS LastActionSort");
    else if (blnLastAction)
        columns << QStringLiteral("Null AS LastAction") << QStringLiteral("Null AS LastActionSort");
    columns << QStringLiteral("Customers.NAName");
    if (blnAddress)
        for (const char* f : {"NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty"})
            columns << QStringLiteral("Customers.") + QLatin1String(f);
    columns << QStringLiteral("Customers.NAPostCode");
    if (blnPhones)
        for (const char* f : {"NAWorkTel", "NAMobileTel", "NAFaxTel", "NAHomeTel", "NAEMailAdd"})
            columns << QStringLiteral("Customers.") + QLatin1String(f);

    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Customers");
    // The inner query reduces the orders to one row per customer with the latest action date, so a
    // customer with many orders is listed once. The left join keeps customers without orders.
    if (orders)
        sql += QStringLiteral(" LEFT JOIN (SELECT OrdNAID, Max(OrdActionDate) AS LastActionDate FROM Orders GROUP BY "
                              "OrdNAID) AS LastOrders ON Customers.NAID = LastOrders.OrdNAID");
    // This condition is always present, so the WHERE clause is never empty.
    QStringList where{QStringLiteral("Customers.NAID <> %1").arg(g_lngCustQueriesExcludedNAID)};
    if (blnOrderCustomers)
        where << QStringLiteral("InStr(Customers.NARecType, 'R') > 0");
    else
        // Neither the main address, a bank account nor an operator.
        where << QStringLiteral("Customers.NARecType <> '' AND InStr(Customers.NARecType, '^') = 0 AND "
                                "InStr(Customers.NARecType, '~') = 0 AND InStr(Customers.NARecType, 'O') = 0");
    // With no Orders table no customer can have an action within the dates, so a date limit must
    // give an empty list rather than the whole one.
    if (blnLastAction && !orders && (CustQueriesIsDate(vntDateFrom) || CustQueriesIsDate(vntDateTo))) {
        where << QStringLiteral("1 = 0");
    } else if (orders && (CustQueriesIsDate(vntDateFrom) || CustQueriesIsDate(vntDateTo))) {
        // Either limit may be given alone, and both include the date itself.
        if (CustQueriesIsDate(vntDateFrom))
            where << QStringLiteral("LastOrders.LastActionDate >= ") + CustQueriesDate(vntDateFrom);
        if (CustQueriesIsDate(vntDateTo))
            where << QStringLiteral("LastOrders.LastActionDate <= ") + CustQueriesDate(vntDateTo);
        where << QStringLiteral("LastOrders.LastActionDate IS NOT NULL");
    }
    // The text ends inside the WHERE clause, with no ORDER BY. BuildCustomerSearchSQL relies on
    // this when it adds its conditions with AND.
    return sql + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

QString BuildCustomerSearchSQL(bool blnPhones, bool blnAddress, bool blnLastAction, bool blnOrderCustomers,
                               const CustomerSearchValues& search, const vb::Variant& vntDateFrom,
                               const vb::Variant& vntDateTo, bool blnADO)
{
    QString sql = GetCustomerListSQL(blnPhones, blnAddress, blnLastAction, blnOrderCustomers, vntDateFrom, vntDateTo);
    // The list's own text is given for the connection; the values searched for
    // are added after, so that nothing in them is translated.
    if (blnADO) sql = xavora::DAO_ADO->SetSQLForADOQuery(sql);
    QStringList where;
    QStringList types;
    // A customer matches when it has at least one of the types: "A, B" gives two InStr tests
    // joined by OR. Blank entries between commas are skipped.
    for (const QString& t : search.strTypes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty()) types << CustQueriesContains("NARecType", t.trimmed());
    // The brackets are needed because AND binds tighter than OR; without them the later types
    // would escape the other conditions.
    if (!types.isEmpty()) where << QLatin1Char('(') + types.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Pairs each column with the value searched for. The values are references into search, so the
    // table must not outlive this call.
    const struct {
        const char* field;
        const QString& value;
    } contains[] = {{"NAName", search.strName},         {"NABusName", search.strBusName}, {"NAAdd1", search.strAdd1},
                    {"NAAdd2", search.strAdd2},         {"NAVillage", search.strVillage}, {"NATown", search.strTown},
                    {"NACounty", search.strCounty},     {"NAWorkTel", search.strWorkTel}, {"NAHomeTel", search.strHomeTel},
                    {"NAMobileTel", search.strMobileTel}, {"NAFaxTel", search.strFaxTel}, {"NAEMailAdd", search.strEMail}};
    // A blank value sets no condition, so customers with an empty field are still found.
    for (const auto& c : contains)
        if (!c.value.trimmed().isEmpty()) where << CustQueriesContains(c.field, c.value.trimmed());
    // Both bounds are compared as text and included. From "B" to "C" finds "BAKER" and "C" but not
    // "CAB", which sorts after "C".
    if (!search.strSeqFrom.trimmed().isEmpty())
        where << QStringLiteral("Customers.NASeq >= ") + ulvshared::SqlQuote(search.strSeqFrom.trimmed());
    if (!search.strSeqTo.trimmed().isEmpty())
        where << QStringLiteral("Customers.NASeq <= ") + ulvshared::SqlQuote(search.strSeqTo.trimmed());
    if (!search.strPostCode.trimmed().isEmpty()) {
        // Matches the beginning of the postcode: "AB1" compares the first 3 characters, and so
        // finds "AB12" as well as "AB1".
        const QString code = search.strPostCode.trimmed();
        where << QStringLiteral("Left(Customers.NAPostCode, %1) = %2").arg(code.size()).arg(ulvshared::SqlQuote(code));
    }
    // Group 0 stands for no restriction by group.
    if (search.lngGroup != 0) where << QStringLiteral("Customers.NAGroup = %1").arg(search.lngGroup);
    if (!where.isEmpty()) sql += QStringLiteral(" AND ") + where.join(QStringLiteral(" AND "));
    return sql;
}

} // namespace Data_Handling
