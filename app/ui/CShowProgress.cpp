/*
 * Keeps a running value and passes each report to its callback if one is set.
 */
#include "app/ui/CShowProgress.h"

void CShowProgress::StartProgressDetail(const QString& strDesc, long lngMin, long lngMax)
{
    m_value = lngMin;
    if (StartProgress)
        StartProgress(strDesc, lngMin, lngMax);
}

void CShowProgress::UpdateProgressDetail(long lngPBValue, const QString& strDesc)
{
    m_value = lngPBValue;
    if (UpdateProgress)
        UpdateProgress(lngPBValue, strDesc);
}

void CShowProgress::IncrementProgress(long iInc, const QString& strDesc)
{
    // The value moves on even with no listener, and before the callback runs: started at 10, a
    // step of 5 reports 15, and CurrentValue already agrees.
    m_value += iInc;
    if (UpdateProgress)
        UpdateProgress(m_value, strDesc);
}

void CShowProgress::EndProgressDetail(const QString& strDesc)
{
    if (EndProgress)
        EndProgress(strDesc);
}

void CShowProgress::ShowMax(const QString& strDesc)
{
    if (ShowMaxEvent)
        ShowMaxEvent(strDesc);
}
