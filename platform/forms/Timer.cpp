/*
 * Raises OnTimer from a QTimer; restart() alone decides whether it runs.
 */
#include "platform/forms/Timer.h"

#include "platform/vb/Error.h"

namespace forms {

Timer::Timer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Raise(OnTimer); });
}

void Timer::restart()
{
    m_timer.stop();
    // A QTimer with interval 0 would fire continually, so 0 leaves it stopped.
    if (Enabled() && m_interval > 0)
        m_timer.start(m_interval);
}

void Timer::Interval(int ms)
{
    if (ms < 0 || ms > 65535)
        vb::Raise(380, QStringLiteral("Interval"), QStringLiteral("Invalid property value"));
    m_interval = ms;
    restart();
}

void Timer::Enabled(bool v)
{
    Control::Enabled(v);
    restart();
}

void Timer::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Timer&>(src);
    // Set before Interval(), which may start the timer.
    OnTimer = s.OnTimer;
    Interval(s.m_interval);
}

} // namespace forms
