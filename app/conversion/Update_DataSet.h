#pragma once
// Data-set conversion: the driver that brings a data set of an older data
// version up to the current one, its module state shared with the steps, and
// the step procedures of the chain (declared in the steps' own headers).
#include "platform/vb/Variant.h"

namespace Update_DataSet {

// Module state shared with the step procedures.
extern bool m_blnShowConvertProgress;
extern bool m_blnPassedStep2p2p15;
extern bool m_blnPassedStep2p3p5;

} // namespace Update_DataSet
