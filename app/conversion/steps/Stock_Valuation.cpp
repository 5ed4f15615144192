// The stock valuation front end: hands the revaluation to the valuation
// service the conversion also uses (kept beside that service).
#include "app/records/Stock_Valuation.h"

#include "app/conversion/steps/ConversionSupport.h"

namespace Stock_Valuation {

void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode)
{
    blnResult = false;
    Update_DataSet::Services().SV_UpdateStockVal(lngDSIDNo, strMode, 0);
    blnResult = true;
}

void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal)
{
    blnResult = false;
    Update_DataSet::Services().SV_UpdateStockVal(lngDSIDNo, strMode, lngYearOrdinal);
    blnResult = true;
}
void GetFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                       bool blnForceFullValue)
{
    Update_DataSet::Services().GetFIFOStockValue(lngDSIDNo, sngQty, dtmDate, curValue, blnForceFullValue);
}

} // namespace Stock_Valuation
