#include "app/reports/summaries/rptHerdSummaryFS.h"

#include "app/reports/summaries/HerdSummaryData.h"

void rptHerdSummaryFS::Run()
{
    m_graphs.clear();
    if (!xavora::g_dicDashboardGraphs) return;
    for (const vb::Variant& key : xavora::g_dicDashboardGraphs->Keys()) {
        const QStringList parts = vb::CStr(key).split(QLatin1Char('|'));
        if (parts.size() < 2) continue;
        Graph gr;
        gr.intSlot = parts[0].toInt();
        gr.strTitle = parts[1];
        // Numbers 1, 2, 10 and 11 are stacked graphs, 3 to 9 gauges.
        gr.blnStacked = gr.intSlot == 1 || gr.intSlot == 2 || gr.intSlot == 10 || gr.intSlot == 11;
        if (const vb::Variant* item = xavora::g_dicDashboardGraphs->Find(key)) gr.vntData = *item;
        m_graphs.push_back(std::move(gr));
    }
}
