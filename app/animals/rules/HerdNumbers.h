#pragma once
// The farm's official and milk-recording herd numbers, the bull list of the
// semen list file, the bulk-tank pseudo animal and a few small helpers.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Animal_Functions {

// The official herd number of the farm (blnUseFarm) or of the stock type's keeper.
QString GetOfficialHerdNumber(const QString& strLSType, bool blnUseFarm);
// The milk-recording herd number; empty when none.
QString GetMROHerdNumber(const QString& strLSType, bool blnUseFarm);

// Reads "SemenList.ulv" of the program folder into a new bull list (PedName,
// BreedCode, FHNo, PedNo) and, when given, the bull dictionary.  Lines that
// fail the checks are reported in "SemenFileErrors.txt", shown unless quiet.
// False when the file is missing.
bool LoadSemenList(std::shared_ptr<jet::ado::Recordset>& rsBulls, vb::Dictionary* dicBulls, bool blnQuiet);

// LSIDNo of the bulk-tank pseudo animal (stock type "M1"); 0 when none.
std::int32_t GetBulkTankLSIDNo();
// The first value of Control.CFMRecDefault as a whole number.
std::int32_t GetMilkRecordingDefault();
bool CanViewIndividualAnimals(bool blnFlag = false);
// The month (1 to 12) of the period starting at dtmStart that dtmDate falls in.
std::int32_t GetMonthNumberFrom(const vb::Date& dtmDate, const vb::Date& dtmStart);

} // namespace Animal_Functions
