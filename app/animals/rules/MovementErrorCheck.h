#pragma once
// The movement error check of individually recorded animals: counts each
// animal's births, purchases, sales, deaths and other moves from the
// reporting kinds of its movements and lists every animal whose history does
// not add up in the file "Movement Errors.txt" in the folder ERROR under the
// program folder.  The error file is written line by line through the
// routines below, which keep the open file in module state.
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>

namespace ToolKit {

// Runs the check over every animal; changes no data.  No file is left when
// no animal has an error.
void CheckMovements();

// Deletes "<name>.txt" in the folder ERROR under the program folder.
void DeleteErrorFile(const QString& strName);
// Opens "<name>.txt" there afresh; its file number, 0 on failure (shown).
int TKOpenErrorFile(const QString& strName);
// Writes one line to the error file, opening it first when needed; with
// blnClose closes it and tells the user where it went.
void WriteErrorLine(const QString& strText, bool blnClose);

// Counts the movements of the animal from the recordset's current row on,
// then puts the cursor back.
void CountAnimalMovements(const jet::RecordsetPtr& rs, std::int32_t lngLSIDNo, std::int32_t& lngBirths,
                          std::int32_t& lngPurchases, std::int32_t& lngSales, std::int32_t& lngDeaths,
                          std::int32_t lngUnused, std::int32_t& lngOthers, std::int32_t& lngBeforeFirst,
                          vb::Date& dtmFirstArrival, std::int32_t& lngAfterLeaving, bool& blnOrderFault);
// Writes the detail lines of one animal, then puts the cursor back.
void ListMovementErrors(const jet::RecordsetPtr& rs, std::int32_t lngLSIDNo);

// The module's error file name (set by the check) and the path of the last
// file opened.
QString& ErrorFileName();
QString LastErrorFilePath();

} // namespace ToolKit
