#pragma once
// Dates a milk-recording file leaves out, filled in: the date window test
// and back-dated calvings for an animal that needs lactations before the
// first one on file.  The estimates of a cow (due date, drying off, first
// calving) are members of clsNMRCowDetails (RecordingFile.h).
#include "platform/vb/Date.h"

#include <QString>

namespace NMR_Handling {

// True when the test date lies from the start (dtmStart, else dtmStart2)
// to the end, both days included; False when the end or both starts are
// empty.
bool IsDateInPeriod(vb::Date dtmTest, vb::Date dtmStart, vb::Date dtmStart2, vb::Date dtmEnd);

// Writes lngCount calvings ("Additional Lact Calving") of the animal,
// running back from dtmStart one lngInterval apart, and one day apart once
// a full interval would reach dtmLimit (when not empty).  Errors of the
// usage writer pass on.
void AddAdditionalLactationCalvings(long lngLSIDNo, vb::Date dtmStart, long lngCount, long lngInterval,
                                    vb::Date dtmLimit, const QString& strLSType);

} // namespace NMR_Handling
