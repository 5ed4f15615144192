#include "platform/report/Twips.h"

#include <QFontInfo>
#include <gtest/gtest.h>

// A report asks for the design's faces by name and is drawn with the same
// stand-ins as the forms, at the size in points it asked for.
TEST(ReportTwips, DesignFontsAreDrawnByTheirStandIns)
{
    struct Case { const char* design; const char* drawn; };
    const Case cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"}, {"Tahoma", "DejaVu Sans Condensed"}};
    for (const Case& c : cases) {
        QFont asked(QString::fromLatin1(c.design));
        asked.setPointSizeF(8.25);
        const QFont f = report::TwipsFont(asked);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.drawn)) << c.design;
        EXPECT_EQ(f.pixelSize(), 165);   // 8.25 pt in twips
    }
}
