#pragma once
// Customer helpers (least form: the field lookup the shared helpers use).
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class clsCustomerFunctions : public vb::Object {
public:
    // The named field of the Customers row with this NAID, as text.  No row:
    // empty when silent, else error 33410; more than one row: 33411.  Errors
    // are shown in the library error box and the result is then empty.
    QString NA_GetNAField(std::int32_t lngNAID, const QString& strFieldRqd, bool blnSilent = false);
};
