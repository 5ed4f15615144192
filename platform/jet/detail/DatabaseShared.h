#pragma once
// What the parts of Database (core, schema routines, linked tables) share.
#include <QString>

namespace jet::detail {

// Jet matches table, field, index and relation names without regard to case.
inline bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace jet::detail
