#pragma once
// The answers the program's dialogs hand back to their callers: the general
// parameter dialog fills all four; the message box frmMessage (6 yes, 7 no,
// 2 cancel, 1 OK) and the tick-list dialog frmGridChoice use the first.
// Empty means no answer; a dialog's set-up does not clear them, and the
// caller sets them back to Empty after reading them.
#include "platform/vb/Variant.h"

namespace xavora {

inline vb::Variant g_vntAnswerOne;
inline vb::Variant g_vntAnswerTwo;
inline vb::Variant g_vntAnswerThree;
inline vb::Variant g_vntAnswerFour;

} // namespace xavora
