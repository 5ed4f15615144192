#pragma once
// What the parts of Database (core, schema routines, linked tables) share.
#include "platform/jet/JetTypes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3;

namespace jet::detail {

// Jet matches table, field, index and relation names without regard to case.
inline bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A hash that names equal without regard to case share.  Characters outside
// the basic plane are left out of it: they are compared when a slot is met.
inline std::uint32_t NameHash(const QString& name)
{
    std::uint32_t h = 2166136261u;
    const char16_t* p = reinterpret_cast<const char16_t*>(name.constData());
    for (const char16_t* end = p + name.size(); p != end; ++p) {
        char16_t u = *p;
        if (u < 0x80) {
            if (static_cast<unsigned>(u - 'A') < 26u) u = static_cast<char16_t>(u + 32);
        } else if (QChar::isSurrogate(u)) {
            continue;
        } else {
            u = QChar::toCaseFolded(u);
        }
        h = (h ^ u) * 16777619u;
    }
    return h;
}

// A table of a data set attached under the alias, as that file's own
// catalogue holds it; nullopt when the file has no such table.
std::optional<TableDef> AttachedTableDef(sqlite3* db, const QString& alias, const QString& name);
// The columns of a table as the catalogue of a file attached under the alias
// holds them, in their order; `ordinals`, when given, takes each one's ordinal.
std::vector<ColumnDef> AttachedColumns(sqlite3* db, const QString& alias, const QString& table,
                                       std::vector<int>* ordinals = nullptr);
// Whether a file is attached under the alias; letting it go (errors ignored).
bool IsAttachedAlias(sqlite3* db, const QString& alias);
void DetachAlias(sqlite3* db, const QString& alias);

} // namespace jet::detail
