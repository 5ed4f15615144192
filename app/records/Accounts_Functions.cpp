// Reading the lines of one accounts document.
#include "app/records/Accounts_Functions.h"

#include "platform/vb/Error.h"

namespace Accounts_Functions {

bool GetInvoiceLines(QString&, jet::RecordsetPtr&, jet::RecordsetPtr&, std::int32_t, const QString&, const QString&,
                     const QString&)
{
    vb::Raise(429, QStringLiteral("GetInvoiceLines"), QStringLiteral("Not yet available"));
}

} // namespace Accounts_Functions
