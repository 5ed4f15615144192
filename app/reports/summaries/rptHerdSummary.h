#pragma once
// The herd mastitis summary, one page that gathers its own figures when it
// runs: herd details, herd numbers, production, milk quality, fertility,
// clinical mastitis, the cell-count infection dynamics with the herd's
// cell-count indices, estimated annual losses and a chart of the herd cell
// count.  In a benchmarking run it adds its figures to the run's store and
// leaves the page as designed.
#include "app/reports/summaries/SummaryDesigner.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <memory>

namespace chart { class MSChart; }
namespace report { class Label; class Control; }

class rptHerdSummary : public SummaryDesigner {
public:
    rptHerdSummary();
    ~rptHerdSummary() override;

    void ThisRecordingDate(vb::Date d) { m_thisRecordingDate = d; }
    vb::Date ThisRecordingDate() const { return m_thisRecordingDate; }
    vb::Date PreviousRecordingDate() const { return m_previousRecordingDate; }
    vb::Date NextRecordingDate() const { return m_nextRecordingDate; }

    report::Control* Item(const QString& name) const;
    report::Label* LabelOf(const QString& name) const;
    QString Text(const QString& name) const;

    // The figures of the udder-health engine as the summary reads them
    // (tables counted from 1).  A test may hand them in; otherwise the
    // report start gathers them.
    struct Figures {
        vb::Variant production, herd, infection, chart;
        double ntiLact = 0, ntiDry = 0;
    };
    void UseFigures(const Figures& f) { m_given = std::make_unique<Figures>(f); }

    // The months the chart shows (1 to 18): from the first labelled month
    // when month 1 has no label, month 18 alone when none has one.
    static std::pair<int, int> ChartMonths(const vb::Variant& chartTable);
    // "IMPROVING" when neither index is above 1, else "DETERIORATING".
    static QString NTIStatus(double lact, double dry);

private:
    void buildDesign();
    void reportStart();
    void farmDetails();
    void fillPage(const Figures& f);
    void addBenchmarkFields(const Figures& f);
    void bulkTank(QString& fat, QString& prot, QString& scc) const;
    void setText(const QString& name, const QString& text);

    vb::Date m_thisRecordingDate, m_previousRecordingDate, m_nextRecordingDate;
    vb::Currency m_milkPrice;
    chart::MSChart* m_chart = nullptr;
    std::unique_ptr<Figures> m_given;
};
