#pragma once
// Raising the ADO face's errors with ADO's own texts.
#include "platform/jet/ado/AdoTypes.h"

#include <QString>

namespace jet::ado {

// The text ADO gives for one of its error numbers.
QString AdoErrorText(long number);

// Raises vb::Error(number, source, ADO's text).
[[noreturn]] void RaiseAdo(long number, const QString& source);

} // namespace jet::ado
