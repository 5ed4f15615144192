#pragma once
// The engine's errors as callers raise them: a Jet error number with its
// standard description, for code that stands in for the data-access objects
// (a missing item of a collection is 3265 wherever it is found missing).
#include "platform/vb/Error.h"

#include <QString>

namespace jet {

// A Jet error with its standard description ("|" filled with arg).
vb::Error JetError(long number, const QString& arg = {}, const QString& source = QStringLiteral("DAO.Database"));

} // namespace jet
