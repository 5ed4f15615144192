#pragma once
// Automatic depreciation of asset nominals, the year-end accruals and
// prepayments of stocked items, and year-end stock gains.
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Data_Handling {

// The annual depreciation of one asset split into lngInstalments equal whole
// instalments (curInstalment) and a last one taking the rest.  Everything 0
// below accounts option level 2, at rate 0 or with nothing to depreciate;
// blnManual when straight line can no longer be worked out (an asset bought
// or sold from this year).
void CalcDepreciationAmounts(vb::Currency& curInstalment, vb::Currency& curLastInstalment, std::int32_t lngInstalments,
                             vb::Currency curLYDepreciation, vb::Currency curOpening, vb::Currency curAdditions,
                             vb::Currency curDisposals, vb::Currency curNoDepClosing, const QString& strMethod,
                             float sngRate, bool& blnManual);

// Updatable: the automatic depreciation lines (InvVATClaim -5, InvPRCreated
// "L") touching the nominal on either half, dated after the last year end
// plus one day, by InvID.
jet::RecordsetPtr GetAutoDepreciationTransfersRS(const QString& strNominal);

// The automatic year-end accrual (lngMode 1) or prepayment (2) lines of one
// stock item about the year end.  Errors go to the caller.
void YEAutoAccrualPrePays(std::int32_t lngDSIDNo, vb::Date dtmYearEnd, std::int32_t lngMode);

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// Adds a quantity and value gain to the item's year-end stock take of the
// location and year (0 current, -1 last ...); with blnCreate and no such
// stock take one is made for a quantity other than 0, carrying the gain.
void Amend_YE_Quantity_Gain(std::int32_t lngDSIDNo, std::int32_t lngLocation, std::int32_t lngYearOrdinal,
                            float sngQtyGain, const vb::Currency& curValueGain, bool blnCreate);

} // namespace DataBase_Update_Functions
