/*
 * Records which optional columns a selection returns; switching one on also switches on the
 * related ones.
 */
#include "libs/animals/selection/clsAniSelectSQL.h"

void clsAniSelectReturns::AgeAtSource(bool value)
{
    m_AgeAtSource = value;
    if (value) SourceData = true;
}

void clsAniSelectReturns::DaysOnFarm(bool value)
{
    m_DaysOnFarm = value;
    if (value) SourceData = DestinationData = true;
}

void clsAniSelectReturns::DLWG(bool value)
{
    m_DLWG = value;
    // Passing false resets neither weight flag, so DLWG(true) followed by DLWG(false) leaves both
    // set.
    if (value) FirstLWeight = LastLWeight = true;
}

void clsAniSelectReturns::LastMilkRecording(bool value)
{
    m_LastMilkRecording = value;
    if (value) LastCalved = true;
}
