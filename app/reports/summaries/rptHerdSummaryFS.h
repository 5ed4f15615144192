#pragma once
// The main screen's dashboard printed as a one-page report: the stacked
// graphs "Herd Profile", "No. Serves --> Conception" and the lactation profile
// (median or mean), and the seven traffic-light indicators with their trend
// arrows.  It computes nothing: it redraws the graph data the main screen
// kept when it drew its dashboard (g_dicDashboardGraphs).
#include "app/reports/summaries/SummaryDesigner.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace forms { class Form; }
namespace report { class Control; class Label; class Image; }

class rptHerdSummaryFS : public SummaryDesigner {
public:
    rptHerdSummaryFS();
    ~rptHerdSummaryFS() override;

    // The header lines (the first is the title and the window caption).
    void HeaderLines(const QStringList& lines) override;
    const QStringList& HeaderLines() const { return ReportDesigner::HeaderLines(); }

    // The four header lines from the main screen's client panel: "Herd
    // Summary", then its data source, last recording and last action with
    // their captions.
    static QStringList HeaderLinesOf(forms::Form* frmIntro);

    // A control of the designed page by name ("imgHerd1", "lblStoCAxis2" ...).
    report::Control* Item(const QString& name) const;
    report::Label* LabelOf(const QString& name) const;

    // The trend arrow's picture key for an indicator's last colour:
    // "REDARROW", "GREENARROW", "ORANGEARROW", else "GREYARROW".
    static QString TrendArrowKey(long colour);
    static QImage TrendArrowPicture(const QString& key);

private:
    void buildDesign();
    void layOutGraphs();
    void layOutStacked(int number, const QString& caption, const vb::Variant& items);
    void layOutIndicator(int number, const QString& caption, const vb::Variant& items);
};
