#include "app/records/Accounts_Reports.h"

namespace Accounts_Reports {

std::shared_ptr<jet::ado::Recordset> LoadInvoiceSummary(const QString& strTypeFlag, const vb::Variant& vntDueBy,
                                                        bool blnIncludePAYECreditor)
{
    (void)strTypeFlag;
    (void)vntDueBy;
    (void)blnIncludePAYECreditor;
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("InvID"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("Type"), jet::ado::adVarChar, 20);
    rs->Fields().Append(QStringLiteral("InvDate"), jet::ado::adDate);
    rs->Fields().Append(QStringLiteral("InvRef"), jet::ado::adVarChar, 15);
    rs->Fields().Append(QStringLiteral("Outstanding"), jet::ado::adCurrency);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockReadOnly);
    return rs;
}

} // namespace Accounts_Reports
