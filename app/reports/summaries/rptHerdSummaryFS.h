#pragma once
// The printed herd summary.  For now it holds its header lines and, when run,
// the dashboard's graphs from g_dicDashboardGraphs (the stacked graphs by
// their sections, the gauges by their report values); the pages of the
// four herd summaries come with the herd-summary engine.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

class rptHerdSummaryFS {
public:
    struct Graph {
        int intSlot = 0;        // 1..11 (10 the lactation profile's median, 11 its mean)
        QString strTitle;
        bool blnStacked = false;
        vb::Variant vntData;    // sections (stacked) or report values (gauge)
    };

    void HeaderLines(const QStringList& lines) { m_headerLines = lines; }
    const QStringList& HeaderLines() const { return m_headerLines; }

    // Builds the report: reads every entry of the dashboard's cache.
    void Run();

    const std::vector<Graph>& Graphs() const { return m_graphs; }

private:
    QStringList m_headerLines;
    std::vector<Graph> m_graphs;
};
