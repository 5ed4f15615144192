#include "app/reports/output/designers/DesignerWindow.h"

#include "app/Globals.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Shared_Functions.h"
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
    // The data-set name at the top right, the title centred under it and the
    // criteria lines below, in one column.
    auto* name = section.add<report::Label>(QStringLiteral("lblDataSetName"));
    name->Left = printWidth / 2;
    name->Top = 0;
    name->Width = printWidth / 2;
    name->Height = 300;
    name->Alignment = 1;
    name->VerticalAlignment = 1;
    name->Font = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    name->Caption = xavora::g ? xavora::g->g_strCurrentDataSetName : QString();
    QString title = headerLines.value(0);
    if (title.startsWith(QLatin1String("\\B"))) title = title.mid(2);
    auto* lbl = section.add<report::Label>(QStringLiteral("lblRptTitle"));
    lbl->Left = 100;
    lbl->Top = 300;
    lbl->Width = printWidth - 200;
    lbl->Height = 700;
    lbl->Alignment = 2;
    lbl->Font = QFont(QStringLiteral("Arial"), 15, QFont::Bold);
    lbl->Caption = title.trimmed();
    int top = 1000;
    int first = 1;
    QString sub = headerLines.value(1);
    if (sub.startsWith(QLatin1String("\\H"))) {
        const bool bold = sub.startsWith(QLatin1String("\\H\\B"));
        auto* s = section.add<report::Label>(QStringLiteral("lblRptTitle2"));
        s->Top = top;
        s->Width = printWidth;
        s->Height = 400;
        s->Alignment = 2;
        s->ForeColor = 255;
        s->Font = QFont(QStringLiteral("Arial"), 9, bold ? QFont::Bold : QFont::Normal);
        s->Caption = sub.mid(bold ? 4 : 2).trimmed();
        top += 400;
        first = 2;
    }
    for (int i = first; i < headerLines.size(); ++i) {
        auto* c = section.add<report::RichText>(QStringLiteral("rtbCriteria%1").arg(i));
        c->Top = top;
        c->Width = printWidth;
        c->Height = 250;
        c->Alignment = 2;
        c->Font = QFont(QStringLiteral("Arial"), 8.5);
        c->Text = headerLines[i];
        top += 250;
    }
    for (const QString& l : options.additionalLines) {
        if (l.startsWith(QLatin1String("\\SIZES"), Qt::CaseInsensitive) || l == QLatin1String("\\SPLIT")) continue;
        auto* c = section.add<report::RichText>();
        c->Top = top;
        c->Width = printWidth;
        c->Height = 250;
        c->Text = QString(l).replace(QLatin1Char('|'), QLatin1Char(' '));
        top += 250;
    }
    section.CanGrow = true;
    section.Height = std::max(section.Height, top + (options.compact ? 100 : 200));
}

void AddPageFooter(report::Section& section, const QString& title, int printWidth, bool noPageNumbers)
{
    section.Height = 655;
    const int g = 0;
    if (!noPageNumbers) {
        auto* page = section.add<report::Label>();
        page->Caption = QStringLiteral("Page");
        page->Left = 300;
        page->Top = 130;
        page->Width = 450;
        page->Height = 300;
        page->VerticalAlignment = 2;
        auto* n = section.add<report::Field>();
        n->Left = g + 700;
        n->Top = 130;
        n->Width = 300;
        n->Height = 300;
        n->Alignment = 2;
        n->CanGrow = false;
        n->VerticalAlignment = 2;
        n->SummaryType = report::ddSMPageCount;
        n->SummaryRunning = report::ddSRAll;
        auto* of = section.add<report::Label>();
        of->Caption = QStringLiteral("of");
        of->Left = g + 950;
        of->Top = 130;
        of->Width = 200;
        of->Height = 300;
        of->VerticalAlignment = 2;
        auto* to = section.add<report::Field>(QStringLiteral("PageTo"));
        to->Left = g + 1210;
        to->Top = 130;
        to->Width = 500;
        to->Height = 300;
        to->CanGrow = false;
        to->VerticalAlignment = 2;
        to->SummaryType = report::ddSMPageCount;
        to->SummaryRunning = report::ddSRNone;
    }
    auto* from = section.add<report::Label>();
    from->Caption = title + QStringLiteral(" - Printed From : ");
    from->Left = g + 1550;
    from->Top = 100;
    from->Width = std::max(0, printWidth / 2 - 2000);
    from->Height = 330;
    from->VerticalAlignment = 2;
    auto* date = section.add<report::Label>();
    date->Caption = QStringLiteral("On ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" at ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    date->Left = printWidth - 3000;
    date->Top = 130;
    date->Width = 3000;
    date->Height = 300;
    date->Alignment = 1;
    date->VerticalAlignment = 2;
}

QString HeadingTitle(const report::Section& section)
{
    if (auto* c = section.Item(QStringLiteral("lblRptTitle")); c && c->kind() == report::ControlKind::Label)
        return static_cast<report::Label*>(c)->Caption;
    return {};
}

void ExportReport(DesignerWindow&, const forms::FlexGridModel*, bool, bool, long) {}

void EmailReportAsPDF(DesignerWindow&) {}

} // namespace designer
