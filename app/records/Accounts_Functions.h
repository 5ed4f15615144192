#pragma once
// Reading the lines of one accounts document.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace Accounts_Functions {

// Opens the Invoice rows of one document (InvNAID, InvDate, InvRef, types
// among strTypes, letters of "PSORQCD") ordered by InvID, and a recordset of
// their Payments rows; strDocument gets a short description of the document.
// Other letters raise 234233 "Get Invoice Lines" / "Invalid Type".
bool GetInvoiceLines(QString& strDocument, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes);

} // namespace Accounts_Functions
