#pragma once
// Nominal codes, cost centres and cost-centre groups: added in runs, renamed
// and read one at a time.
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

// One NominalCodes row (NomSeq from the type letter); the group, stock type
// and customer only when given (above 0, not blank).
void AddNominalCodeRecord(const QString& strType, std::int32_t lngNo, std::int32_t lngPLGroup,
                          const QString& strStkType, const QString& strDesc, std::int32_t lngNAID);
// One CostCentre row.
void AddCostCentre(const QString& strType, std::int32_t lngNo, const QString& strDesc);
// One CostCentreGroup row.
void AddCostCentreGroup(std::int32_t lngNo, const QString& strDesc);
// Renames the cost centre ("M3") in a transaction; an error reaches the
// program's error box.  True when done.
bool UpdateCostCentreDesc(const QString& strCode, const QString& strDesc);

} // namespace DataBase_Update_Functions

namespace Data_Handling {

// A field of the nominal code's row ("E12") as text; none, several or an
// unknown field raise 3001 in the program's error box.
QString NomDetail(const QString& strCode, const QString& strField);
// A field of the cost-centre group's row as text; none raises 34410,
// several 34411, in the program's error box.
QString GetCostCentreGroupField(std::int32_t lngGroup, const QString& strField);

} // namespace Data_Handling
