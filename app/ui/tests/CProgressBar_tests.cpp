#include "app/ui/CProgressBar.h"

#include "platform/forms/Form.h"
#include "platform/forms/RangeControls.h"

#include <gtest/gtest.h>

TEST(CProgressBar, ShowsAWholePercentageOfTheRange)
{
    struct Case { long min, max, value; int shown; };
    const Case cases[] = {
        {0, 200, 50, 25},
        {100, 300, 200, 50},      // a percentage of the range, not of the maximum
        {100, 300, 100, 0},
        {0, 3, 1, 33},
        {0, 3, 2, 67},
        {0, 8, 1, 12},            // 12.5: a half to even
        {0, 8, 3, 38},            // 37.5
        {0, 100, 150, 100},       // kept within the bar
        {50, 100, 10, 0},
        {10, 10, 10, 100},        // an empty range: full once reached
        {10, 10, 9, 0},
    };
    forms::Form form(QStringLiteral("frmProgressTest"));
    auto* bar = form.Add<forms::ProgressBar>(QStringLiteral("prgProgress"));
    bar->Max(500);
    CProgressBar prg;
    prg.prgProgressBar(bar);
    EXPECT_EQ(bar->Max(), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2..%3").arg(c.value).arg(c.min).arg(c.max).toStdString());
        prg.lngMin(c.min);
        prg.lngMax(c.max);
        prg.lngUpdate(c.value);
        EXPECT_EQ(bar->Value(), c.shown);
    }
    prg.prgShowMax();
    EXPECT_EQ(bar->Value(), 100);
}
