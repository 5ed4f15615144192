#pragma once
// The "Herd Fertility Summary": one page of herd composition and lameness
// for this and last year, fertility snapshots at four dates, service figures
// for four calendar windows, milk-recording figures for four recording
// windows, the Fertex costs and the rolling fertility chart.  Its report
// start gathers every figure; in a benchmarking run the figures go to
// benchmarking instead of the page.
#include "app/reports/summaries/FertilitySummaryData.h"
#include "app/reports/summaries/rptSummaryPage.h"

class rptFertilitySummary : public rptSummaryPage {
public:
    rptFertilitySummary();
    ~rptFertilitySummary() override;

    // A date after the working date is taken as the working date.
    void ReportDate(vb::Date dtmDate) override;
    using rptSummaryPage::ReportDate;

    // What the last run worked out.
    const summarydata::FertilityDates& Dates() const { return m_dates; }
    const summarydata::FertilityTallies& Tallies() const { return m_tallies; }
    std::size_t EventCount() const { return m_eventCount; }

protected:
    void RunSummary() override;

private:
    void layOut();

    summarydata::FertilityDates m_dates;
    summarydata::FertilityTallies m_tallies;
    std::size_t m_eventCount = 0;
};
