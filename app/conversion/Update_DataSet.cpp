/*
 * Holds the one definition of the module switches, all starting False.
 */
#include "app/conversion/Update_DataSet.h"

namespace Update_DataSet {

bool m_blnShowConvertProgress = false;
bool m_blnPassedStep2p2p15 = false;
bool m_blnPassedStep2p3p5 = false;

} // namespace Update_DataSet
