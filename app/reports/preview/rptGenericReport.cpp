/*
 * Passes the grid and its settings to the diary's grid report builder, then sets orientation and
 * inset before running the report, so that the run uses them.
 */
#include "app/reports/preview/rptGenericReport.h"

#include "app/main/DiaryPrint.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Report.h"

rptGenericReport::rptGenericReport() = default;
rptGenericReport::~rptGenericReport() = default;

std::unique_ptr<report::Report> rptGenericReport::Build() const
{
    // Without a grid the caller gets an empty report that has not been run, not null.
    if (!m_grid) return std::make_unique<report::Report>();
    Diary::GridPrintSettings s;
    s.HeaderLines = m_header;
    s.ExportArea = m_exportArea;
    s.WidthAdjust = m_widthAdjust;
    s.FormToReturnTo = m_returnTo;
    auto rpt = Diary::BuildGridReport(s, *m_grid);
    rpt->Printer.Orientation = m_landscape ? report::ddOLandscape : report::ddOPortrait;
    // The inset moves the printed band right of the usual margin.
    if (m_inset > 0) rpt->PageSettings.LeftMargin += m_inset;
    rpt->Run();
    return rpt;
}

void rptGenericReport::ShowModal(forms::Form* owner)
{
    frmGridPrintPreview form(Build(), nullptr);
    forms::Load(form);
    form.Show(forms::vbModal, owner);
    // The form may already have been unloaded while it was shown.
    if (form.Loaded()) forms::Unload(form);
}
