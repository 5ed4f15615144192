#pragma once
// The parameters a user sets to a whole number (the days of the fertility
// windows, the head count of a valid recording), each with the range the
// code that reads it can take.  The boxes that set them refuse a value
// outside it in words, and the reading of a parameter that holds one
// anyway (a data set from before the check) gives the reader's own default
// and says so in the log, so that the data set opens and the user can set
// the value right.
#include "libs/shared/helpers/FieldNumber.h"

#include <QString>

#include <cstdint>

namespace ulvshared {

struct ParameterLimit {
    const char* name;
    std::int32_t least, most;
};

// The limit of a parameter (the name compared without regard to case);
// nullptr for a parameter without one.
const ParameterLimit* FindParameterLimit(const QString& name);

// A text typed for the parameter, read against its limit; the refusal names
// the box by its caption.  A parameter without a limit takes any Long.
FieldNumber ReadParameterNumber(const QString& name, const QString& text, const QString& caption);

// Whether a stored value is one the parameter's readers can take (any value
// of a parameter without a limit is; an empty one is not set).  plain, when
// given, takes the value as its readers are given it: a limited parameter's
// as plain figures ("+5", " 12 ", "1e2" and "-0" as 5, 12, 100 and 0, so that
// a sign put before it leaves a number), any other's as stored.
bool ParameterValueUsable(const QString& name, const QString& stored, QString* plain = nullptr);

} // namespace ulvshared
