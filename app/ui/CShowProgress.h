#pragma once
// A progress event source handed to long-running work: each method raises one
// event, which the form that made the object shows.
#include <QString>
#include <functional>

class CShowProgress {
public:
    // Raises StartProgress and takes lngMin as the current value.
    void StartProgressDetail(const QString& strDesc, long lngMin, long lngMax);
    // Takes the value and raises UpdateProgress.
    void UpdateProgressDetail(long lngPBValue, const QString& strDesc = QString());
    // Adds the step to the current value and raises UpdateProgress with it.
    void IncrementProgress(long iInc = 1, const QString& strDesc = QString());
    void EndProgressDetail(const QString& strDesc = QString());
    // Raises the ShowMax event.
    void ShowMax(const QString& strDesc = QString());

    long CurrentValue() const { return m_value; }

    std::function<void(const QString& strDesc, long lngMin, long lngMax)> StartProgress;
    std::function<void(long lngPBValue, const QString& strDesc)> UpdateProgress;
    std::function<void(const QString& strDesc)> EndProgress;
    // The event ShowMax (the method of that name raises it).
    std::function<void(const QString& strDesc)> ShowMaxEvent;

private:
    long m_value = 0;
};
