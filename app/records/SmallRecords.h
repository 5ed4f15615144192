#pragma once
// Small record operations: pesticide application (FEPA) records, the
// quantity-and-unit texts of usage descriptions ("2.5 litres") and the
// release of a payment from the ledger-members invoices.  Works on the open
// data set (xavora::g_dbDataSet).
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

// Adds a FEPA row from the FEPA array (1 FEWeather, 2 FEWind, 3 FEAppRate,
// 4 FETimeIn, 5 FETimeOut, 6 FEGrowth; with more than 6 elements also
// 7 FELeraps, 8 FELERAPSOnly) to rsFEPA (opened here when null), numbered
// from Control.CFNextFEPAID, which then rises by one; gives the new FEID.  A
// failure is shown in the error box, nothing is kept, and the answer is 0.
std::int32_t AddFEPARecord(const vb::VariantArray& vntFEPA, jet::RecordsetPtr& rsFEPA);

// Rewrites the FEPA row rsFEPA stands on from the FEPA array.  A failure is
// shown in the error box and the row is left as it was; then False.
bool AmendFEPARecord(const vb::VariantArray& vntFEPA, const jet::RecordsetPtr& rsFEPA);

// Detaches payment lngPayID from the ledger-members invoices: LMStatus of
// that number becomes -1, LMSPaid of that number -2.
void ClearLMInvoicePayment(std::int32_t lngPayID);

} // namespace DataBase_Update_Functions

namespace Data_Handling {

// The text without its leading quantity when that quantity is sngQty in the
// item's purchase units (sngQty / DSUoMConv; 1 without an item); otherwise
// the text as it is.
QString StripMatchingQuantity(const QString& strText, float sngQty, std::int32_t lngDSIDNo = 0);

// The text with its leading quantity, when it equals sngOld in the item's
// units, replaced by sngNew in them; a text without a leading quantity gets
// sngNew and a space in front; a different quantity leaves the text alone.
QString ReplaceQuantityInText(const QString& strText, float sngOld, float sngNew, std::int32_t lngDSIDNo = 0);

// The leading quantity of the text (commas as thousands separators; 0 when
// there is none), folding its unit word (plural) into strUnit: "Various"
// once two different units have been met.
float ParseQuantityText(const QString& strText, QString& strUnit);

// Folds the unit word of a text with a leading quantity into strUnit as
// ParseQuantityText does.
void AccumulateQuantityUnit(const QString& strText, QString& strUnit);

} // namespace Data_Handling
