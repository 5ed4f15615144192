/*
 * Turns a value within a settable range into a whole percentage and shows it on the attached bar,
 * doing nothing while no bar is attached.
 */
#include "app/ui/CProgressBar.h"

#include "platform/forms/RangeControls.h"

#include <algorithm>
#include <cmath>

void CProgressBar::prgProgressBar(forms::ProgressBar* bar)
{
    m_bar = bar;
    if (!bar)
        return;
    bar->Value(0);
    bar->Min(0);
    bar->Max(100);
}

int CProgressBar::Percentage(long value) const
{
    const double range = static_cast<double>(m_max) - static_cast<double>(m_min);
    // An empty range has nothing to count: full once the value reaches it.
    if (range <= 0)
        return value >= m_max ? 100 : 0;
    // In the default rounding mode halves go to the even number: in a range of 0 to 8, 1 gives
    // 12.5 and shows 12, 3 gives 37.5 and shows 38.
    const double pct = std::nearbyint((static_cast<double>(value) - m_min) / range * 100.0);
    return static_cast<int>(std::clamp(pct, 0.0, 100.0));
}

void CProgressBar::lngUpdate(long value)
{
    if (m_bar)
        m_bar->Value(Percentage(value));
}

void CProgressBar::prgShowMax()
{
    if (m_bar)
        m_bar->Value(100);
}
