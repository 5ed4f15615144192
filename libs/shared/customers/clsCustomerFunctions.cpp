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

// Placeholder bodies while the members are written.
const QStringList& clsCustomerFunctions::CustomerColumnNames() { static const QStringList n; return n; }
const QStringList& clsCustomerFunctions::UlvorDBColumnNames() { static const QStringList n; return n; }
bool clsCustomerFunctions::NA_Update_NAStatus(std::int32_t, const QString&) { return false; }
vb::Variant clsCustomerFunctions::NA_Load_Customer_Array(std::int32_t, vb::VariantArray&, vb::VariantArray*) { return {}; }
std::int32_t clsCustomerFunctions::GetCustomerNAIDFromNABusName(const QString&) { return 0; }
vb::Variant clsCustomerFunctions::NA_Load_Contact_Array(std::int32_t, bool, VariantTable*) { return {}; }
bool clsCustomerFunctions::NA_Add_New_Contact(const VariantTable&, bool, std::optional<std::int32_t>) { return false; }
bool clsCustomerFunctions::NA_Amend_Customer(std::int32_t, const vb::VariantArray&, const vb::VariantArray*,
                                             const VariantTable*, bool, bool, bool) { return false; }
std::int32_t clsCustomerFunctions::NA_Customer_Exists(const QString&, const vb::Variant&, bool, bool) { return 0; }
QString clsCustomerFunctions::GetUlvorDBField(std::int32_t, const QString&) { return {}; }
void clsCustomerFunctions::SplitContactName(const QString&, QString&, QString&, QString&, QString&, QString*) {}
QString clsCustomerFunctions::RemoveInfoFromBusName(const QString& s, bool*) { return s; }
QString clsCustomerFunctions::CreateSortCode(const QString&, std::int32_t) { return {}; }
QString clsCustomerFunctions::GetCountryCodeText(const QString&) { return QStringLiteral("Unknown"); }
std::shared_ptr<jet::ado::Recordset> clsCustomerFunctions::GetCountryCodesRS() { return {}; }
