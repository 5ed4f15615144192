/*
 * Gives report designers a shared preview window and a set of helpers for building and exporting
 * their reports. Loading the window runs the report once and then applies the remembered zoom. The
 * export buttons are added to the preview disabled, and a separate call enables them. Toolbar
 * clicks go to an installed handler or else to the base class. On termination the window hands
 * control back and drops its resizer.
 */
#include "app/reports/output/designers/DesignerWindow.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDate>
#include <QTime>
#include <QVBoxLayout>

DesignerWindow::DesignerWindow(const QString& name) : ReportDesigner(name)
{
    Load = [this] { RunReport(); };
}

DesignerWindow::~DesignerWindow() = default;

// A positive setting is a percentage applied at once if a preview exists, so 75 becomes a factor
// of 0.75. Other values are only stored, and RunReport reads them after the run, so -1 (fit to
// width) has to be set before it.
void DesignerWindow::ZoomSetting(int setting)
{
    m_zoom = setting;
    if (setting > 0 && Preview()) Preview()->setZoom(setting / 100.0);
}

void DesignerWindow::AddExportTools(bool withEmail)
{
    report::ReportPreview* p = Preview();
    // The Export button marks the work as done, so a repeated call adds nothing, not even Email
    // when withEmail differs.
    if (p->ToolIndex(QStringLiteral("Export")) >= 0) return;
    while (p->ToolCount() < ToolSep1) p->AddTool(QString(), report::ddTBSeparator);
    p->InsertTool(ToolSep1, QStringLiteral("Sep1"), report::ddTBSeparator);
    // Both buttons start disabled and stay so until EnableExportTools is called.
    p->InsertTool(ToolExport, QStringLiteral("Export")).Enabled = false;
    if (withEmail) {
        p->InsertTool(ToolSep2, QStringLiteral("Sep2"), report::ddTBSeparator);
        p->InsertTool(ToolEmail, QStringLiteral("Email")).Enabled = false;
    }
    p->refreshTools();
}

void DesignerWindow::EnableExportTools()
{
    report::ReportPreview* p = Preview();
    for (const char* caption : {"Export", "Email"}) {
        const int i = p->ToolIndex(QString::fromLatin1(caption));
        if (i >= 0) p->ToolItem(i).Enabled = true;
    }
    p->refreshTools();
}

bool DesignerWindow::ToolEnabled(const QString& caption) const
{
    const int i = Preview()->ToolIndex(caption);
    return i >= 0 && Preview()->ToolItem(i).Enabled;
}

bool DesignerWindow::HasTool(const QString& caption) const { return Preview()->ToolIndex(caption) >= 0; }

void DesignerWindow::RunReport()
{
    // Load calls this too, so a designer already run by its owner is not run again when the window
    // loads.
    if (HasRun()) return;
    ReportDesigner::RunReport();
    if (m_zoom > 0)
        Preview()->setZoom(m_zoom / 100.0);
    else if (m_zoom == -1 && Rpt().PageSize().width() > 0)
        // The page fitted to the window's width (less the scroll bar and a margin).
        Preview()->setZoom(std::max(0.1, (Width() - 600) / double(Rpt().PageSize().width())));
}

void DesignerWindow::MakeResizer(forms::Form* parent, bool dropChild)
{
    if (!parent) return;
    m_resizer = modResize::CreateFormResizer(*this, parent, dropChild);
    if (m_resizer) m_resizer->WakeUp(false);
}

void DesignerWindow::SetWindowTitle(const QString& title)
{
    if (m_resizer)
        m_resizer->ChangeMyFormCaption(title, true);
    else
        Caption(xavora::pf->SetTitle(title, true));
    // Copied after either branch has set the caption, so the tag and the report carry the finished
    // title.
    Tag(Caption());
    Rpt().Caption = Caption();
}

void DesignerWindow::ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool)
{
    if (ToolbarClick)
        ToolbarClick(tool);
    else
        ReportDesigner::ActiveReport_ToolbarClick(intIndex, tool);
}

void DesignerWindow::ActiveReport_Terminate()
{
    // The hand-back runs first, while the resizer still exists; the return form comes last.
    if (HandBack) HandBack();
    if (m_resizer) m_resizer->Kill();
    m_resizer.reset();
    if (m_showReturn) GiveBack(m_returnForm);
}

namespace designer {

// The grid groups its alignments in threes as left, centre, right, while the report numbers right
// 1 and centre 2. So 4 gives 2 and 7 gives 1; a value outside 0 to 8 returns keep.
int AlignmentFromGrid(long gridAlignment, int keep)
{
    if (gridAlignment >= 0 && gridAlignment <= 2) return 0;
    if (gridAlignment >= 3 && gridAlignment <= 5) return 2;
    if (gridAlignment >= 6 && gridAlignment <= 8) return 1;
    return keep;
}

bool GridRightAligned(long gridAlignment) { return gridAlignment >= 6 && gridAlignment <= 8; }

CellLook LookOf(const forms::FlexGridModel& grid, long row, long col)
{
    CellLook look;
    const forms::FlexCellFormat& f = grid.cellFormat(row, col);
    const bool fixed = row < grid.FixedRows() || col < grid.FixedCols();
    // -1 marks a colour not set on the cell, so black (0) counts as a real choice. Unset cells
    // fall back to the fixed or the normal grid colour.
    look.foreColor = f.foreColor != -1 ? f.foreColor : (fixed ? grid.ForeColorFixed() : grid.ForeColor());
    look.backColor = f.backColor != -1 ? f.backColor : (fixed ? grid.BackColorFixed() : grid.BackColor());
    look.bold = f.bold == 1;
    look.italic = f.italic == 1;
    look.underline = f.underline == 1;
    look.fontSize = f.fontSize > 0 ? f.fontSize : grid.FontSize();
    look.alignment = grid.effectiveAlignment(row, col);
    return look;
}

void AddPageHeader(report::Section& section, const QStringList& headerLines, int printWidth,
                   const HeadingOptions& options)
{
    // The call takes a non-const pointer, so it gets a local copy and the caller's options stay
    // unchanged.
    QStringList additional = options.additionalLines;
    Active_Reports_Functions::AddPageHeader(section, headerLines, printWidth, false, nullptr,
                                            options.rightBlock.isEmpty() ? nullptr : &options.rightBlock, nullptr, false,
                                            options.compact, options.colourTableDef,
                                            options.additionalLines.isEmpty() ? nullptr : &additional, false);
}

void AddPageFooter(report::Section& section, const QString& title, int printWidth, bool noPageNumbers)
{
    Active_Reports_Functions::AddPageFooter(section, title, printWidth, 0, 0, false, false, true, false, noPageNumbers);
}

QString HeadingTitle(const report::Section& section)
{
    if (auto* c = section.Item(QStringLiteral("lblRptTitle")); c && c->kind() == report::ControlKind::Label)
        return static_cast<report::Label*>(c)->Caption;
    return {};
}

void ExportReport(DesignerWindow& designer, const forms::FlexGridModel* grid, bool pdfOnly, bool rtfAndPdfOnly,
                  long tickTextCol)
{
    // The result is null for a null grid or for a model that is not also a control.
    auto* control = dynamic_cast<forms::Control*>(const_cast<forms::FlexGridModel*>(grid));
    Active_Reports_Functions::ExportReport(designer.Rpt(), designer.Caption(), designer.SaveDialog(), control, pdfOnly,
                                           rtfAndPdfOnly, tickTextCol);
}

void EmailReportAsPDF(DesignerWindow& designer)
{
    try {
        Active_Reports_Functions::EmailReportAsPDF(designer.Rpt(), designer.Caption(), &designer, true);
    } catch (const vb::Error& e) {
        ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
    }
}

void ExportOrEmail(DesignerWindow& designer, const report::Tool& tool, const forms::FlexGridModel* grid, bool pdfOnly,
                   bool rtfAndPdfOnly)
{
    // Buttons are matched by the captions given in AddExportTools, so the two must change
    // together. Other tools are ignored.
    if (tool.Caption == QLatin1String("Export"))
        ExportReport(designer, grid, pdfOnly, rtfAndPdfOnly, -1);
    else if (tool.Caption == QLatin1String("Email"))
        EmailReportAsPDF(designer);
}

void PrintDetailOnce(report::Report& report)
{
    // Both handlers share ownership of the flag, which therefore outlives this function. The first
    // fetch reports data and the next the end; DataInitialize clears the flag so that another run
    // prints the detail again.
    auto given = std::make_shared<bool>(false);
    report.DataInitialize = [given] { *given = false; };
    report.FetchData = [given](bool& eof) {
        eof = *given;
        *given = true;
    };
}

} // namespace designer
