#pragma once
// The report data queries of one animal and of the movement register that
// the animal screens and rules read.  Its members are kept in one source file
// per topic.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Animal_Reports {

// ---- Movement register audit (Animal_Reports_Register.cpp)


// ---- Services and fertility look-ups (Animal_Reports_Services.cpp)


// ---- Recorded sex changes (Animal_Reports_SexChanges.cpp)


// ---- One animal's history (Animal_Reports_History.cpp)


// ---- end of the members

} // namespace Animal_Reports
