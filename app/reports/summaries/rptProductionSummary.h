#pragma once
// The "Herd Production Summary": one page of herd details on two dates,
// production per recording (this, last, three and twelve months), fertility
// snapshots, conception, mastitis, cell-count and lameness rates, the yield
// per cow chart and the twelve-month yield per case with its bar chart.  Its
// report start gathers every figure; in a benchmarking run the figures go to
// benchmarking instead of the page.
#include "app/reports/summaries/ProductionSummaryData.h"
#include "app/reports/summaries/rptSummaryPage.h"

class rptProductionSummary : public rptSummaryPage {
public:
    rptProductionSummary();
    ~rptProductionSummary() override;

    // What the last run worked out.
    const summarydata::ProductionDates& Dates() const { return m_dates; }
    const summarydata::ProductionTallies& Tallies() const { return m_tallies; }
    std::size_t EventCount() const { return m_eventCount; }

protected:
    void RunSummary() override;

private:
    void layOut();

    summarydata::ProductionDates m_dates;
    summarydata::ProductionTallies m_tallies;
    std::size_t m_eventCount = 0;
};
