/*
 * Presents sheets drawn elsewhere as the pages of one report that has no rows of its own. The
 * constructor installs the report's handlers: the start handler sets the page up, and the end
 * handler replaces the page list with the sheets' pages, so the sheet list must be handed over
 * before the run ends. Setting an owner creates the resizer, which fixes the drop-child choice;
 * from then on the caption goes through the resizer as well. Termination releases the sheets and
 * may bring the owner back.
 */
#include "app/reports/summaries/rptPRPeriodEnd.h"

#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/summaries/clsCanvasTextDrawer.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

rptPRPeriodEnd::rptPRPeriodEnd() : DesignerWindow(QStringLiteral("rptPRPeriodEnd"))
{
    ShowReturnFormOnClose(false);
    report::Report& r = Rpt();
    r.ReportHeader().Height = 0;
    r.PageHeader().Height = 0;
    r.Detail().Height = 0;
    r.PageFooter().Height = 0;
    r.ReportFooter().Height = 0;
    r.ReportStart = [this] {
        report::Report& rp = Rpt();
        rp.PageSettings = report::PageMargins{120, 360, 720, 720};
        rp.Printer.Orientation = report::ddOLandscape;
        AddExportTools(true);
    };
    // The container has no rows of its own.
    r.FetchData = [](bool& eof) { eof = true; };
    r.PageStart = [this] {
        report::Report& rp = Rpt();
        Active_Reports_Functions::AddCollegeVersionLabel(rp.Pages().back(), rp.Printer.Orientation);
    };
    r.ReportEnd = [this] {
        // The sheets take the place of the container's own pages, in order.
        std::vector<report::Page>& pages = Rpt().Pages();
        pages.clear();
        if (m_sheets)
            for (long i = 0; i < long(m_sheets->size()); ++i) {
                // Sheets are looked up by position from 0 to size - 1, so the keys must run
                // without gaps. A null sheet, or one whose c() gives null, adds no page.
                auto it = m_sheets->find(SheetKey(i));
                if (it != m_sheets->end() && it->second && it->second->c()) pages.push_back(*it->second->c());
            }
        EnableExportTools();
    };
    ToolbarClick = [this](const report::Tool& tool) {
        if (tool.Caption == QLatin1String("Export"))
            designer::ExportReport(*this, nullptr, false, false, -1);
        else if (tool.Caption == QLatin1String("Email")) {
            try {
                Active_Reports_Functions::EmailReportAsPDF(Rpt(), Caption(), this, xavora::g->g_blnPR);
            } catch (const vb::Error& e) {
                ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
            }
        }
    };
}

rptPRPeriodEnd::~rptPRPeriodEnd() = default;

// Pads to ten digits, so 3 gives "0000000003" and the map's text order equals the sheet order.
QString rptPRPeriodEnd::SheetKey(long i) { return QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')); }

void rptPRPeriodEnd::FormOwner(forms::Form* owner)
{
    m_owner = owner;
    if (!owner) return;
    // Reads m_dropChild at this moment, which is why a later change of the flag is refused.
    m_resizer = modResize::CreateFormResizer(*this, owner, m_dropChild, 0, 0);
    if (m_resizer) m_resizer->WakeUp(false);
}

void rptPRPeriodEnd::ShowAsDropChild(bool on)
{
    if (m_resizer) {
        forms::MsgBox(QStringLiteral("Too Late - Resizer Already Created"), forms::vbCritical,
                      xavora::g->g_strProgName);
        return;
    }
    m_dropChild = on;
}

void rptPRPeriodEnd::FormCaption(const QString& caption)
{
    if (m_resizer) m_resizer->ChangeMyFormCaption(caption, true);
    else Caption(xavora::pf->SetTitle(caption, true));
    Rpt().Caption = Caption();
}

long rptPRPeriodEnd::HelpKeyContext() const
{
    // An explicit help handle wins, then the global setting, and 36 if that is empty.
    if (m_helpHandle != 0) return m_helpHandle;
    const auto& g = *xavora::g;
    return g.g_cnstPrintHH.IsEmpty() ? 36 : g.g_cnstPrintHH.ToLong();
}

void rptPRPeriodEnd::ActiveReport_Terminate()
{
    DesignerWindow::ActiveReport_Terminate();
    m_sheets.reset();
    // Only an owner that is loaded but hidden is shown again, and not while report runs are
    // blocked.
    if (!xavora::g_blnBlockReportRun && m_owner && m_owner->Loaded() && !m_owner->Visible()) m_owner->Show();
    m_owner = nullptr;
}
