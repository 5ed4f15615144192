#include "libs/shared/customers/clsCustomerFunctions.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

QString clsCustomerFunctions::NA_GetNAField(std::int32_t lngNAID, const QString& strFieldRqd, bool blnSilent)
{
    try {
        Declarations& g = ulvshared::G();
        if (!g.DBDll) vb::Raise(91, QStringLiteral("NA_GetNAField"));
        // Only a field of Customers may be named.
        if (!ulvshared::IsSafeFieldName(strFieldRqd) || !g.DBDll->TableDefs()(QStringLiteral("Customers"))->Fields().Contains(strFieldRqd.trimmed()))
            vb::Raise(5, QStringLiteral("NA_GetNAField"), QStringLiteral("Not a field of Customers: ") + strFieldRqd);
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT ") + strFieldRqd.trimmed()
                                                          + QStringLiteral(" FROM Customers WHERE NAID = ")
                                                          + QString::number(lngNAID),
                                                      jet::dbOpenSnapshot);
        if (rs->BOF_() && rs->EOF_()) {
            if (blnSilent) return {};
            vb::Raise(33410, QStringLiteral("NA_GetNAField"),
                      QStringLiteral("No Record returned for NAID ") + QString::number(lngNAID));
        }
        rs->MoveLast();
        if (rs->RecordCount() > 1)
            vb::Raise(33411, QStringLiteral("NA_GetNAField"),
                      QStringLiteral("Multiple Records returned for NAID ") + QString::number(lngNAID));
        rs->MoveFirst();
        const vb::Variant v = rs->Fields(0).Value();
        return v.IsNull() ? QString() : v.ToString();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return {};
    }
}
