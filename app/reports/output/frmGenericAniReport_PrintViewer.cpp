// A finished summary report shown inside the report screen: the screen puts
// its criteria, tabs and grids away, shows the report in its embedded viewer
// beside the notes panel, and its print button prints that report.
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Resizer.h"
#include "app/ui/frmMenusEntry.h"
#include "app/utilities/ErrorHandling.h"
#include "app/ui/modResize.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

#include <QVBoxLayout>

namespace {

// The help page of each summary.
long SummaryHelpContext(const QString& code)
{
    static const struct {
        const char* code;
        long context;
    } pages[] = {{"FTAC", 1570}, {"HDSUM", 2312}, {"FTSUM", 2332}, {"PRSUM", 2328}, {"HOV", 2330}, {"ALLSUM", 2336}};
    for (const auto& p : pages)
        if (code == QLatin1String(p.code)) return p.context;
    return -1;
}

} // namespace

void frmGenericAniReport::SummaryViewerToolClick(const report::Tool& tool)
{
    const PrintState& st = Printing();
    if (!st.rptSummary) return;
    try {
        if (tool.Caption == QLatin1String("Export")) {
            // The menu form's save dialog, or one of its own before that form is made.
            forms::CommonDialog own;
            forms::CommonDialog* dialog = frmMenusCommonDialog() ? frmMenusCommonDialog() : &own;
            Active_Reports_Functions::ExportReport(*st.rptSummary, Caption(), dialog, nullptr, true, false, -1);
        }
        else if (tool.Caption == QLatin1String("Email"))
            Active_Reports_Functions::EmailReportAsPDF(*st.rptSummary, Caption(), this, true);
    } catch (const vb::Error& e) {
        ErrorHandling::ShowHandledError(e, QStringLiteral("ARViewer_ToolClick"));
    }
}

void frmGenericAniReport::ShowSummaryInViewer(report::Report* rpt, const report::ReportPreview* designerTools)
{
    PrintState& st = Printing();
    const QString code = m_Reports->m_strRpt;

    // 1. The summary's help page.
    if (const long context = SummaryHelpContext(code); context >= 0) HelpContextID(static_cast<int>(context));

    // 3. The viewer takes the place of the view tabs.
    ARViewer->Move(tabRptView->Left(), tabRptView->Top(), ARViewer->Width(), ARViewer->Height());

    // 4. The criteria, tabs and grids are put away.
    for (forms::Control* c : std::initializer_list<forms::Control*>{tabRptView, fraRptView, fraRptCriteria,
                                                                     fraPembleCriteria, fraEventCriteriaHolder, fraVAL,
                                                                     Frame2, fraRptGridHolder}) {
        if (!c) continue;
        modResize::QueueShiftControl(*this, fobjResizer.get(), *c, nullptr, true, false, kShiftUnset, kShiftUnset,
                                     kShiftUnset, kShiftUnset);
        c->Visible(false);
    }

    // 5. A plain print button.
    cmdPrint->Enabled(true);
    cmdPrint->Caption(QStringLiteral("&Print"));

    // 6. The viewer shows the summary.
    if (!st.viewer) {
        st.viewer = new report::ReportPreview(ARViewer->widget());
        auto* layout = new QVBoxLayout(ARViewer->widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(st.viewer);
        st.viewer->ToolClick = [this](int, const report::Tool& tool) { SummaryViewerToolClick(tool); };
    }
    ARViewer->Visible(true);
    ARViewer->ZOrder(0);
    st.rptSummary = rpt;

    // 7. The summary is run.
    if (rpt) rpt->Run();
    st.viewer->setReport(rpt);

    // 8. The designer's tools past the viewer's own, at the same places.
    if (designerTools && designerTools->ToolCount() > report::ReportPreview::OwnToolCount) {
        for (int i = report::ReportPreview::OwnToolCount; i < designerTools->ToolCount(); ++i) {
            const report::Tool& t = designerTools->ToolItem(i);
            report::Tool& copy = i < st.viewer->ToolCount() ? st.viewer->ToolItem(i) : st.viewer->InsertTool(i, t.Caption, t.Type);
            copy.Caption = t.Caption;
            copy.Type = t.Type;
            copy.Enabled = t.Enabled;
        }
        st.viewer->refreshTools();
    }

    // 9. The caption.
    Caption(xavora::pf->SetTitle(m_Reports->m_strRptTitle));
}
