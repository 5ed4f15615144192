/*
 * Gives the header's extern globals their single definition and their starting values.
 */
#include "app/startup/DataSetGlobals.h"

namespace xavora {

std::array<bool, cnstMaxScheduleSwitches + 1> g_blnScheduleSwitches{};
int g_intFMRecordRB209 = 0;
bool g_blnArchiveData = false;
bool g_blnCFLerapsFlag = false;
QString g_strCFSOPName;
// Alone among these flags, it starts true.
bool g_blnAutoMarkAsReceived = true;
std::array<QString, 11> g_strFertHeadings;

} // namespace xavora
