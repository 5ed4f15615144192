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
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDate>
#include <QTime>
#include <QVBoxLayout>

DesignerWindow::DesignerWindow(const QString& name, std::unique_ptr<report::Report> rpt)
    : forms::Form(name), m_report(rpt ? std::move(rpt) : std::make_unique<report::Report>())
{
    Width(12000);
    Height(9000);
    BorderStyle(2);
    KeyPreview(true);
    m_cd1 = Add<forms::CommonDialog>(QStringLiteral("CD1"));
    m_preview = new report::ReportPreview(clientArea());
    m_preview->setObjectName(QStringLiteral("arvPreview"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->ToolClick = [this](int, const report::Tool& tool) {
        if (ToolbarClick) ToolbarClick(tool);
    };
    Load = [this] { RunReport(); };
    KeyDown = [this](int& KeyCode, int) {
        if (xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode))) {   // Escape or F13 close the preview
            KeyCode = 0;
            forms::Unload(*this);
        } else if (KeyCode == 126) {             // F15: the help key as the keyboard hook sends it
            Shared_Functions::ShowHelpPage(this, HelpContext);
            KeyCode = 0;
        }
    };
    Unload = [this](int&) {
        if (HandBack) HandBack();
        m_resizer.reset();
        if (!ShowReturnFormOnClose || !m_returnForm) return;
        try {
            if (m_returnForm->Loaded() && !m_returnForm->Visible()) m_returnForm->Show();
        } catch (const vb::Error& e) {
            // A modeless form cannot be shown while a modal one is open: the preview still closes.
            if (e.Number() != 401) ErrorHandling::ShowErrorAndEnd(e.Number(), QString());
        }
    };
}

DesignerWindow::~DesignerWindow()
{
    if (m_preview) m_preview->setReport(nullptr);
}

void DesignerWindow::ZoomSetting(int setting)
{
    m_zoom = setting;
    if (setting > 0) m_preview->setZoom(setting / 100.0);
}

void DesignerWindow::AddExportTools(bool withEmail)
{
    while (m_preview->ToolCount() < 14) m_preview->AddTool(QString(), report::ddTBSeparator);
    m_preview->InsertTool(14, QStringLiteral("Sep1"), report::ddTBSeparator);
    m_preview->InsertTool(15, QStringLiteral("Export")).Enabled = false;
    if (withEmail) {
        m_preview->InsertTool(16, QStringLiteral("Sep2"), report::ddTBSeparator);
        m_preview->InsertTool(17, QStringLiteral("Email")).Enabled = false;
    }
    m_preview->refreshTools();
}

void DesignerWindow::EnableExportTools()
{
    for (const char* caption : {"Export", "Email"}) {
        const int i = m_preview->ToolIndex(QString::fromLatin1(caption));
        if (i >= 0) m_preview->ToolItem(i).Enabled = true;
    }
    m_preview->refreshTools();
}

bool DesignerWindow::ToolEnabled(const QString& caption) const
{
    const int i = m_preview->ToolIndex(caption);
    return i >= 0 && m_preview->ToolItem(i).Enabled;
}

bool DesignerWindow::HasTool(const QString& caption) const { return m_preview->ToolIndex(caption) >= 0; }

void DesignerWindow::RunReport()
{
    if (m_ran) return;
    m_ran = true;
    // The hourglass while the pages are made, put back however the run ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    m_report->Run();
    m_preview->setReport(m_report.get());
    if (m_zoom > 0) m_preview->setZoom(m_zoom / 100.0);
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
    Tag(Caption());
}

forms::Form* DesignerWindow::OpenForm(const QString& name)
{
    for (forms::Form* f : forms::Form::Forms())
        if (f && f->Loaded() && f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

namespace designer {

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
    QStringList additional = options.additionalLines;
    Active_Reports_Functions::AddPageHeader(section, headerLines, printWidth, false, nullptr, nullptr, nullptr, false,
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
    auto* control = dynamic_cast<forms::Control*>(const_cast<forms::FlexGridModel*>(grid));
    Active_Reports_Functions::ExportReport(designer.Rpt(), designer.Caption(), designer.SaveDialog(), control, pdfOnly,
                                           rtfAndPdfOnly, tickTextCol);
}

void EmailReportAsPDF(DesignerWindow& designer)
{
    Active_Reports_Functions::EmailReportAsPDF(designer.Rpt(), designer.Caption(), &designer, true);
}

} // namespace designer
