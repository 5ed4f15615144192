/*
 * Sets up a report preview window from the options in its Frame and answers its activate, toolbar
 * and terminate events. The constructor copies the Frame and takes the caption and help context
 * from it; the later handlers read that same copy. Closing the window consults
 * ReturnsToMainScreen, which weighs the Frame against the block flag and the global benchmark
 * flag.
 */
#include "app/reports/summaries/SummaryDesigner.h"

#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Screen_Handling.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

SummaryDesigner::SummaryDesigner(const QString& name, const Frame& frame) : DesignerWindow(name), m_frame(frame)
{
    // The window hangs under the main screen; the report is portrait until
    // the designer's report start says otherwise.
    MakeResizer(xavora::MainScreenForm(), false);
    ShowReturnFormOnClose(false);
    Caption(xavora::pf->SetTitle(frame.caption, frame.previewTitle));
    Tag(Caption());
    Rpt().Caption = Caption();
    OrientationPortrait();
    Rpt().Printer.Orientation = report::ddOPortrait;
    HelpContext(frame.helpContext);
}

SummaryDesigner::~SummaryDesigner() = default;

void SummaryDesigner::RunUnseen()
{
    // A report that has already run keeps its pages, so calling this twice does not run it again.
    if (!HasRun()) ReportDesigner::RunReport();
}

bool SummaryDesigner::ReturnsToMainScreen() const
{
    // The block flag outranks the frame: with it set the answer is False even when
    // returnsOnBenchmarkRun is True.
    if (BlockReportingMode) return false;
    return m_frame.returnsOnBenchmarkRun || !xavora::g_blnBenchmarkRun;
}

void SummaryDesigner::AddSummaryTools()
{
    AddExportTools(true);
    if (m_frame.exportEnabledAtStart) {
        report::ReportPreview* p = Preview();
        // The index is looked up among the tools added above, so this must follow AddExportTools;
        // a negative index means there is nothing to enable.
        const int i = p->ToolIndex(QStringLiteral("Export"));
        if (i >= 0) p->ToolItem(i).Enabled = true;
        p->refreshTools();
    }
}

void SummaryDesigner::ActiveReport_Activate()
{
    if (m_frame.captionFromFirstHeaderLine) {
        SetWindowTitle(HeaderLines().value(0));
        // Leaving here keeps strLastForm at its previous value.
        return;
    }
    xavora::g->strLastForm = Name();
}

void SummaryDesigner::ActiveReport_ToolbarClick(int, const report::Tool& tool)
{
    if (tool.Caption == QLatin1String("Export")) {
        designer::ExportReport(*this, nullptr, false, false, -1);
    } else if (tool.Caption == QLatin1String("Email")) {
        const auto& g = *xavora::g;
        // One condition is enough: g_intOZRIReports at 1 allows it with both flags False.
        const bool anyAddress = m_frame.emailAnyAddressAlways || g.g_blnUDE || g.g_intOZRIReports > 0;
        try {
            Active_Reports_Functions::EmailReportAsPDF(Rpt(), Caption(), this, anyAddress);
        } catch (const vb::Error& e) {
            ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
        }
    }
}

void SummaryDesigner::ActiveReport_Terminate()
{
    DesignerWindow::ActiveReport_Terminate();
    if (ReturnsToMainScreen()) Screen_Handling::ReturnToMainScreen(Name());
}
