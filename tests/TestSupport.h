#pragma once
// Helpers shared by the components' tests.
#include "platform/vb/Error.h"

#include <QString>

#include <functional>
#include <ostream>

// Texts show as quoted text in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace xavtest {

// The number of the vb::Error that f raises, or 0 when it raises none.
inline long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// The vb::Error that f raises (number, source and description), or an error
// numbered 0 when it raises none.
inline vb::Error ErrorRaised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e;
    }
    return vb::Error(0, {}, {});
}

} // namespace xavtest
