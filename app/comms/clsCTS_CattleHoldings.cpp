// The cattle-holdings query with no web service configured.
#include "app/comms/clsCTS_CattleHoldings.h"

QString clsCTS_CattleHoldings::CTSResults_CSV(const QString& strColumns, bool blnHeader, const QString& strFileName)
{
    // No reply is held without a service: nothing to write.
    Q_UNUSED(strColumns);
    Q_UNUSED(blnHeader);
    Q_UNUSED(strFileName);
    return {};
}
