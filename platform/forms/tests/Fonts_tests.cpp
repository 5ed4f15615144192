// The design's fonts and the installed faces that draw them.
#include "platform/forms/Fonts.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

// A label on a form, given no font, draws the design's "MS Sans Serif"
// 8.25 pt with its stand-in, and the captions fit the widths they were given.
TEST(Fonts, ControlsDrawTheDesignFontWithItsStandIn)
{
    forms::Form form(QStringLiteral("frmFontTest"));
    auto* lbl = form.Add<forms::Label>(QStringLiteral("lblDescription"));
    lbl->Move(0, 0, 900, 255);
    EXPECT_EQ(QFontInfo(lbl->widget()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(lbl->widget()->font().pointSizeF(), 8.25);

    struct Case { const char* caption; int twips; };
    const Case cases[] = {{"Description", 900}, {"Complete", 735}, {"Search For :", 1000},
                          {"Assume PD+ after", 1500}, {"Age(Months)", 1000}, {"Kg/Day", 600}};
    const QFontMetrics fm(lbl->widget()->font());
    for (const Case& c : cases)
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(c.caption)), c.twips / 15) << c.caption;

    // The other faces the design names, by name and through a control.
    for (const char* design : {"Arial", "Tahoma", "Times New Roman", "MS Sans Serif"}) {
        QFont f(QString::fromLatin1(design));
        EXPECT_EQ(QFontInfo(f).family(), forms::InstalledFamily(f.family())) << design;
    }
    lbl->FontName(QStringLiteral("Tahoma"));
    EXPECT_EQ(lbl->FontName(), QStringLiteral("Tahoma"));   // the design's name is kept
    EXPECT_EQ(QFontInfo(lbl->widget()->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(forms::InstalledFamily(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
}
