#pragma once
// What the fertility and production summary pages share: the designer
// frame's properties, the page's labels and tables, the farm block, the
// title fit, the hand-over of benchmarking values and the run of the herd
// event stream.
#include "app/reports/output/designers/DesignerWindow.h"
#include "app/reports/summaries/SummaryEvents.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAnimalsMain;
class CShowProgress;
namespace chart { class MSChart; }
namespace report { class Label; class Section; }

// The one-page herd summary designers' common part.
class rptSummaryPage : public DesignerWindow {
public:
    rptSummaryPage(const QString& strName, const QString& strTitle, const QString& strFooterTitle, long lngHelp);
    ~rptSummaryPage() override;

    // ---- Properties the caller sets before the run ----------------------
    virtual void ReportDate(vb::Date dtmDate) { m_reportDate = dtmDate; }
    vb::Date ReportDate() const { return m_reportDate; }
    void ThisEnterprise(const QString& strEnterprise) { m_enterprise = strEnterprise; }
    QString ThisEnterprise() const { return m_enterprise; }
    void PrgBarClass(CShowProgress* progress) { m_progress = progress; }
    void BlockReportingMode(bool on) { m_blockMode = on; }
    bool BlockReportingMode() const { return m_blockMode; }

    // A label of the page by name (nullptr when none) and its caption.
    report::Label* PageLabel(const QString& strName) const;
    QString LabelText(const QString& strName) const;
    // The page's chart controls.
    chart::MSChart* Chart(const QString& strName) const;

    // The benchmarking values of a benchmarking run go here; by default to
    // the benchmarking store of the program.
    static std::function<void(const summarydata::BenchmarkValue&)>& BenchmarkSink();
    // How the event stream is made; by default from the data set.
    static std::function<summarydata::EventTable(const summarydata::EventTableRequest&)>& EventTableMaker();

protected:
    // ---- Page building --------------------------------------------------
    report::Label* AddLabel(report::Section& s, const QString& name, int left, int top, int width, int height,
                            const QString& caption, double points = 8, bool bold = false, int alignment = 0);
    // A static caption with a name of its own.
    report::Label* AddCaption(report::Section& s, int left, int top, int width, int height, const QString& caption,
                              double points = 8, bool bold = false, int alignment = 0);
    // A table of rows: each row's caption at captionLeft, its value labels
    // (right-aligned; an empty name leaves the cell out) in the columns.
    struct Row {
        QString caption;
        QStringList names;
    };
    int AddTable(report::Section& s, int top, int captionLeft, int captionWidth, const std::vector<int>& columns,
                 int columnWidth, const std::vector<Row>& rows, int rowHeight = 200);
    chart::MSChart* AddChart(report::Section& s, const QString& name, int left, int top, int width, int height);
    // A thin rule across the page.
    void AddRule(report::Section& s, int top);
    // A section heading on a grey band.
    void AddHeading(report::Section& s, int top, const QString& caption, int left = 0, int width = 9640);

    // ---- Run steps ------------------------------------------------------
    // Margins, logos-only heading, footer and the toolbar tools.
    void StartFrame();
    // The farm block: titles, herd number, name and address.
    void FillFarmBlock(bool blnOfficialHerdNumber);
    // The event stream of the enterprise's females (temporary queries made
    // and deleted around the build).
    summarydata::EventTable MakeEventStream(bool withEID, const summarydata::EventTableRequest& request);
    // Long farm names: both titles narrowed and moved by the practice logo.
    void FitTitles();
    static void SendBenchmarks(const std::vector<summarydata::BenchmarkValue>& values);
    // The collection the yields per recording are asked of (see the source).
    // pSelected: the selection's animals in number order, when already read;
    // pRecorded: with them, the animals recorded on or after lngFrom (any
    // day when it is 0) in number order, each once, when already read;
    // lngYieldsFrom: the walk asks no yield at a day before it (0: any day);
    // pCattleUsages: set to the cattle's usages of the calving and
    // drying-off items when the cows' loading reads them (LoadCowLactationDetails).
    static std::shared_ptr<CAnimalsMain> AnimalsForYields(const QString& strQuery, std::int32_t lngFrom,
                                                          vb::Date dtmTo,
                                                          const std::vector<std::int32_t>* pSelected = nullptr,
                                                          const std::vector<std::int32_t>* pRecorded = nullptr,
                                                          std::int32_t lngYieldsFrom = 0,
                                                          std::optional<std::vector<summarydata::ItemUse>>* pCattleUsages = nullptr);
    // A named parameter as a number, or the default.
    static double Parameter(const QString& strName, double dblDefault);
    // Whether a benchmarking run is going on.
    static bool Benchmarking();

    // The data pass and the figures of the summary.
    virtual void RunSummary() {}

    QString m_title, m_footerTitle;
    vb::Date m_reportDate;
    QString m_enterprise;
    CShowProgress* m_progress = nullptr;
    bool m_blockMode = false;
    int m_captions = 0;
    bool m_framed = false;
    std::vector<std::pair<QString, std::shared_ptr<chart::MSChart>>> m_charts;
    std::shared_ptr<CAnimalsMain> m_animals;   // the run's yields come from it
};
