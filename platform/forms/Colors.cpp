#include "platform/forms/Colors.h"

#include <algorithm>
#include <array>

namespace forms {

namespace {
// The desktop colour scheme the program was laid out against.  Fixed values,
// so that the look (and the tests) do not depend on the machine's theme.
constexpr std::array<QRgb, 25> kScheme = {
    qRgb(200, 200, 200), // 0 scroll bars
    qRgb(0, 0, 0),       // 1 desktop
    qRgb(153, 180, 209), // 2 active title bar
    qRgb(191, 205, 219), // 3 inactive title bar
    qRgb(240, 240, 240), // 4 menu bar
    qRgb(255, 255, 255), // 5 window background
    qRgb(100, 100, 100), // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(0, 0, 0),       // 9 title bar text
    qRgb(180, 180, 180), // 10 active border
    qRgb(244, 247, 252), // 11 inactive border
    qRgb(171, 171, 171), // 12 application workspace
    qRgb(0, 120, 215),   // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(240, 240, 240), // 15 button face
    qRgb(160, 160, 160), // 16 button shadow
    qRgb(109, 109, 109), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(67, 78, 84),    // 19 inactive caption text
    qRgb(255, 255, 255), // 20 3D highlight
    qRgb(105, 105, 105), // 21 3D dark shadow
    qRgb(227, 227, 227), // 22 3D light
    qRgb(0, 0, 0),       // 23 tooltip text
    qRgb(255, 255, 225), // 24 tooltip background
};
} // namespace

long RGB(int red, int green, int blue)
{
    auto c = [](int v) { return static_cast<long>(std::clamp(v, 0, 255)); };
    return c(red) | (c(green) << 8) | (c(blue) << 16);
}

bool IsSystemColour(long vbColor)
{
    return (static_cast<std::uint32_t>(vbColor) & 0xFF000000u) == 0x80000000u;
}

QColor SystemColour(int index)
{
    if (index < 0 || index >= static_cast<int>(kScheme.size()))
        return QColor(0, 0, 0);
    return QColor(kScheme[static_cast<std::size_t>(index)]);
}

QColor ToQColor(long vbColor)
{
    const auto v = static_cast<std::uint32_t>(vbColor);
    if (IsSystemColour(vbColor))
        return SystemColour(static_cast<int>(v & 0xFFFFu));
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

long FromQColor(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace forms
