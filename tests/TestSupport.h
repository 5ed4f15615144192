#pragma once
// Helpers shared by the components' tests.
#include "platform/vb/Error.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <ctime>
#include <functional>
#include <ostream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XAVTEST_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(XAVTEST_LEAK_CHECKED)
#define XAVTEST_LEAK_CHECKED 1
#endif
#ifdef XAVTEST_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

// Texts show as quoted text in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace xavtest {

// For the length of a test's step that lets an error escape an event handler
// on purpose (the program's application object catches it above Qt's event
// delivery): Qt is built without unwinding clean-up, so what its frames
// allocated on the way (the mouse event it made for the widget, the event's
// points) is never freed.  The leak checker of a sanitized build does not
// report what is allocated meanwhile.
class ErrorEscapingQt {
public:
#ifdef XAVTEST_LEAK_CHECKED
    ErrorEscapingQt() { __lsan_disable(); }
    ~ErrorEscapingQt() { __lsan_enable(); }
#else
    ErrorEscapingQt() {}
    ~ErrorEscapingQt() {}
#endif
    ErrorEscapingQt(const ErrorEscapingQt&) = delete;
    ErrorEscapingQt& operator=(const ErrorEscapingQt&) = delete;
};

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

// The machine's clock set to UK time for the scope (the hours the clocks
// skip and repeat lie in it), then put back.
class UkClock {
public:
    UkClock() : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", "Europe/London");
        tzset();
    }
    ~UkClock()
    {
        if (m_had) qputenv("TZ", m_old);
        else qunsetenv("TZ");
        tzset();
    }
    UkClock(const UkClock&) = delete;
    UkClock& operator=(const UkClock&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace xavtest

