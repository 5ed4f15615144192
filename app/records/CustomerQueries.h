#pragma once
// The customer questions screens ask of the record layer: a customer's
// delivery addresses and the SQL of the customer list and customer search.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Data_Handling {

// NAID, NAAdd1, NAAdd2, NAVillage, NATown, NACounty and NAPostcode of the
// customers whose NAParent is lngParent (its delivery addresses).  True when
// opened.
bool LoadDeliveryAddressesRS(std::int32_t lngParent, std::shared_ptr<jet::ado::Recordset>& rsOut);

// The customer list: NAID, NABusName, NASeq, NADiscount ("###0.0"), with
// blnLastAction LastAction ("dd/mm/yy") and LastActionSort of the latest order
// action, NAName, with blnAddress the address lines, NAPostCode, with blnPhones
// the telephones and e-mail.  Main address, bank and operator rows are left
// out (with blnOrderCustomers only the order customers, "R", are listed); with
// the last action and a date the latest action lies in the dates given.
QString GetCustomerListSQL(bool blnPhones, bool blnAddress, bool blnLastAction, bool blnOrderCustomers,
                           const vb::Variant& vntDateFrom = vb::Variant(), const vb::Variant& vntDateTo = vb::Variant());

// What a customer search looks for; empty values (group 0) look for nothing.
struct CustomerSearchValues {
    QString strTypes;  // type letters, comma-separated: any of them
    QString strName, strBusName, strSeqFrom, strSeqTo;
    QString strAdd1, strAdd2, strVillage, strTown, strCounty, strPostCode;
    QString strWorkTel, strHomeTel, strMobileTel, strFaxTel, strEMail;
    std::int32_t lngGroup = 0;
};

// The customer list's SQL narrowed to the values searched for: each text field
// holds its value (the post code begins with it, the sequence lies between the
// two); a value's characters are matched as they stand, wildcards included.
// With blnADO the list's own SQL is given for the ADO connection.
QString BuildCustomerSearchSQL(bool blnPhones, bool blnAddress, bool blnLastAction, bool blnOrderCustomers,
                               const CustomerSearchValues& search, const vb::Variant& vntDateFrom = vb::Variant(),
                               const vb::Variant& vntDateTo = vb::Variant(), bool blnADO = false);

} // namespace Data_Handling
