#pragma once
// Colours as the original kept them: a long &H00BBGGRR, or a system colour
// &H800000nn naming an entry of the desktop's colour scheme.
#include <QColor>
#include <cstdint>

namespace forms {

constexpr long vbBlack = 0x000000;
constexpr long vbRed = 0x0000FF;
constexpr long vbGreen = 0x00FF00;
constexpr long vbYellow = 0x00FFFF;
constexpr long vbBlue = 0xFF0000;
constexpr long vbMagenta = 0xFF00FF;
constexpr long vbCyan = 0xFFFF00;
constexpr long vbWhite = 0xFFFFFF;

// System colours.
constexpr long vbScrollBars = 0x80000000;
constexpr long vbDesktop = 0x80000001;
constexpr long vbActiveTitleBar = 0x80000002;
constexpr long vbInactiveTitleBar = 0x80000003;
constexpr long vbMenuBar = 0x80000004;
constexpr long vbWindowBackground = 0x80000005;
constexpr long vbWindowFrame = 0x80000006;
constexpr long vbMenuText = 0x80000007;
constexpr long vbWindowText = 0x80000008;
constexpr long vbTitleBarText = 0x80000009;
constexpr long vbActiveBorder = 0x8000000A;
constexpr long vbInactiveBorder = 0x8000000B;
constexpr long vbApplicationWorkspace = 0x8000000C;
constexpr long vbHighlight = 0x8000000D;
constexpr long vbHighlightText = 0x8000000E;
constexpr long vbButtonFace = 0x8000000F;
constexpr long vbButtonShadow = 0x80000010;
constexpr long vbGrayText = 0x80000011;
constexpr long vbButtonText = 0x80000012;
constexpr long vbInactiveCaptionText = 0x80000013;
constexpr long vb3DHighlight = 0x80000014;
constexpr long vb3DDKShadow = 0x80000015;
constexpr long vb3DLight = 0x80000016;
constexpr long vbInfoText = 0x80000017;
constexpr long vbInfoBackground = 0x80000018;

// RGB(r, g, b) as the original: red in the low byte.  Parts outside 0-255 are clamped.
long RGB(int red, int green, int blue);

// The colour a long stands for.  A system colour index past the table gives
// black; the high byte of an ordinary colour is ignored.
QColor ToQColor(long vbColor);
// The long of an ordinary colour (&H00BBGGRR); alpha is dropped.
long FromQColor(const QColor& colour);

// The scheme entry for a system colour index (15 = button face), as the
// platform's GetSysColor gave it; used by the helper that checks whether the
// button face has given values.
QColor SystemColour(int index);
bool IsSystemColour(long vbColor);

} // namespace forms
