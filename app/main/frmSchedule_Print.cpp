#include "app/main/DiaryPrint.h"

#include "app/Globals.h"
#include "app/main/frmSchedule.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Controls.h"
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QVBoxLayout>

namespace Diary {

namespace {

const QString kTick = QStringLiteral("\u2714");

std::unique_ptr<frmGridPrintPreview>& previewForm()
{
    static std::unique_ptr<frmGridPrintPreview> form;
    return form;
}

QString pickerDate(const forms::DTPicker* picker)
{
    return vb::Format(picker->Value(), QStringLiteral("dd/mm/yyyy"));
}

} // namespace

GridPrintSettings DiarySettings(const frmSchedule& frm)
{
    auto& g = *xavora::g;
    GridPrintSettings s;
    const QString mode = frm.pm_blnPRMode ? QStringLiteral("Payroll ") : frm.pm_blnLMMode ? QStringLiteral("Ledger ") : QString();
    s.HeaderLines << mode + QStringLiteral("Notes / Reminders") << QStringLiteral("Type : ") + frm.cboType->Text();
    const QString search = frm.txtSearchText->Text();
    s.HeaderLines << QStringLiteral("Search Text : ") +
                         (search.isEmpty() ? QStringLiteral("None Selected") : QLatin1Char('\'') + search + QLatin1Char('\''));
    if (frm.chkUseDate->Value() == 1)
        s.HeaderLines << QStringLiteral("Date From : ") + pickerDate(frm.dtpSelDFrom)
                      << QStringLiteral("Date To : ") + pickerDate(frm.dtpSelDTo);
    else
        s.HeaderLines << QStringLiteral("Unlimited Dates");
    s.HelpContext = 406;
    s.TagCol = frmSchedule::colTag;
    s.TagTextCol = frmSchedule::colTagText;
    s.TagCol2 = frmSchedule::colComplete;
    s.TagTextCol2 = frmSchedule::colCompleteText;
    s.ShowTagCol2 = true;
    long tagged = 0;
    for (long r = frm.msgSchedule->FixedRows(); r < frm.msgSchedule->Rows(); ++r)
        if (frm.msgSchedule->RowData(r) == 0 && frm.msgSchedule->TextMatrix(r, frmSchedule::colTagText) == QLatin1String("Y"))
            ++tagged;
    s.TickCount = tagged;
    if (g.g_intFMLevel > 1) s.ExportArea = QStringLiteral("FM");
    else if (g.g_intBMLevel > 1) s.ExportArea = QStringLiteral("BM");
    else if (g.g_intSMLevel > 1) s.ExportArea = QStringLiteral("SM");
    s.WidthAdjust = QStringLiteral("0,0,-100,-150,-200,-100,-255,0,0,0");
    s.FormToReturnTo = QStringLiteral("frmSchedule");
    return s;
}

std::unique_ptr<report::Report> BuildGridReport(const GridPrintSettings& settings, const forms::FlexGridModel& grid)
{
    auto rpt = std::make_unique<report::Report>();
    rpt->Caption = settings.HeaderLines.value(0);
    const QStringList adjust = settings.WidthAdjust.split(QLatin1Char(','));

    // The columns shown on the grid, each as wide as on screen with its adjustment.
    struct Column { long col; int left, width; };
    std::vector<Column> columns;
    int left = 0;
    for (long c = 0; c < grid.Cols(); ++c) {
        if (grid.ColWidth(c) <= 0) continue;
        if (c == settings.TagCol2 && !settings.ShowTagCol2) continue;
        const int width = std::max(200, int(grid.ColWidth(c)) + adjust.value(int(c)).toInt());
        columns.push_back({c, left, width});
        left += width;
    }
    rpt->PrintWidth = std::max(left, 9360);

    // Page header: the header lines, a vet note when one waits to print, the headings.
    report::Section& head = rpt->PageHeader();
    int y = 0;
    QStringList lines = settings.HeaderLines;
    const vb::Variant note = xavora::g->g_vntVetNoteToPrint;
    if (note.IsArray()) {
        for (const vb::Variant& v : note.ArrayRef())
            if (!vb::NzStr(v).isEmpty()) lines << vb::NzStr(v);
        xavora::g->g_vntVetNoteToPrint = vb::Variant();
    }
    for (int i = 0; i < lines.size(); ++i) {
        auto* l = head.add<report::Label>(QStringLiteral("lblHeader%1").arg(i));
        l->Caption = lines[i];
        l->Left = 0;
        l->Top = y;
        l->Width = rpt->PrintWidth;
        l->Height = 285;
        y += 285;
    }
    for (const Column& c : columns) {
        auto* l = head.add<report::Label>(QStringLiteral("lblHeading%1").arg(c.col));
        l->Caption = grid.TextMatrix(0, c.col);
        l->Left = c.left;
        l->Top = y + 60;
        l->Width = c.width;
        l->Height = 255;
    }
    head.Height = y + 375;

    // One detail row per printed grid row.
    QStringList fields;
    for (const Column& c : columns) fields << QStringLiteral("Col%1").arg(c.col);
    auto rows = std::make_shared<report::RowsDataSource>(fields);
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.RowData(r) != 0) continue;   // the add row
        if (settings.TickCount > 0 && grid.TextMatrix(r, settings.TagTextCol) != QLatin1String("Y")) continue;
        std::vector<vb::Variant> values;
        for (const Column& c : columns) {
            QString text = grid.TextMatrix(r, c.col);
            if (c.col == settings.TagCol) text = grid.TextMatrix(r, settings.TagTextCol) == QLatin1String("Y") ? kTick : QString();
            if (c.col == settings.TagCol2) text = grid.TextMatrix(r, settings.TagTextCol2) == QLatin1String("Y") ? kTick : QString();
            values.push_back(vb::Variant(text));
        }
        rows->addRow(std::move(values));
    }
    rpt->DataSource = rows;
    report::Section& detail = rpt->Detail();
    for (const Column& c : columns) {
        auto* f = detail.add<report::Field>(QStringLiteral("fld%1").arg(c.col));
        f->DataField = QStringLiteral("Col%1").arg(c.col);
        f->Left = c.left;
        f->Width = c.width;
        f->Height = 255;
        f->CanGrow = true;
    }
    detail.Height = 255;
    rpt->Run();
    return rpt;
}

void PrintDiaryGrid(frmSchedule& frm)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A vet note block heads the print when the panel holds notes (disease
    // tiles give three empty texts).
    if (auto panel = frm.BlockDisplay(); panel && !panel->dicNotes().empty() &&
                                         panel->dicNotes().front().first != QLatin1String("-2")) {
        const auto& first = panel->dicNotes().front().second;
        xavora::g->g_vntVetNoteToPrint = vb::Variant(vb::VariantArray{
            vb::Variant(first->OperatorName()), vb::Variant(first->OperatorPosition()), vb::Variant(first->NoteContents())});
    }
    const GridPrintSettings settings = DiarySettings(frm);
    auto& form = previewForm();
    if (form && form->Loaded()) forms::Unload(*form);
    form = std::make_unique<frmGridPrintPreview>(BuildGridReport(settings, *frm.msgSchedule), &frm);
    form->HelpContextID(settings.HelpContext);
    form->Show();
    QApplication::restoreOverrideCursor();
    frm.Hide();
}

} // namespace Diary

frmGridPrintPreview::frmGridPrintPreview(std::unique_ptr<report::Report> rpt, forms::Form* returnTo)
    : forms::Form(QStringLiteral("rptGenericReport")), m_report(std::move(rpt)), m_returnTo(returnTo)
{
    Caption(m_report->Caption);
    Width(12000);
    Height(9000);
    m_preview = new report::ReportPreview(clientArea());
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->setReport(m_report.get());
    Unload = [this](int&) {
        if (m_returnTo && m_returnTo->Loaded()) m_returnTo->Show();
    };
    // Escape closes the preview, wherever in it the focus is (the pages and
    // the tool bar leave the key to the form).
    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode != 27) return;
        KeyCode = 0;
        forms::Unload(*this);
    };
}

frmGridPrintPreview::~frmGridPrintPreview()
{
    if (m_preview) m_preview->setReport(nullptr);
}
