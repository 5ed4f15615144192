#pragma once
// Drives a progress bar (range 0 to 100) as a percentage of a range of values.
namespace forms { class ProgressBar; }

class CProgressBar {
public:
    forms::ProgressBar* prgProgressBar() const { return m_bar; }
    // Attaches the bar and gives it the range 0 to 100.
    void prgProgressBar(forms::ProgressBar* bar);

    long lngMin() const { return m_min; }
    void lngMin(long v) { m_min = v; }
    long lngMax() const { return m_max; }
    void lngMax(long v) { m_max = v; }

    // Shows the value as a whole percentage of lngMin..lngMax, kept within the bar.
    void lngUpdate(long value);
    // The percentage lngUpdate shows for a value.
    int Percentage(long value) const;
    // Shows the bar full.
    void prgShowMax();

private:
    forms::ProgressBar* m_bar = nullptr;
    long m_min = 0;
    long m_max = 100;
};
