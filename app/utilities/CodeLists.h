// Tests of a code against a list of codes, shared by the screens and engines
// that branch on report, event and keyword codes.
#pragma once

#include <QLatin1String>
#include <QString>

#include <initializer_list>

namespace xavora {

// Whether code is one of codes, compared exactly.
inline bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

} // namespace xavora
