/*
 * Prints the diary grid through the generic report designer, with the filters in force as its
 * heading. PrintDiaryGrid gathers the settings with DiarySettings, has MakeGridDesigner put them
 * on a new designer together with the live grid, and shows the preview in place of the diary. The
 * designer outlives the call in a function-local static, so one is held at a time.
 */
#include "app/main/DiaryPrint.h"

#include "app/Globals.h"
#include "app/main/frmSchedule.h"
#include "app/reports/output/designers/rptGenericReport.h"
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

// Returns a reference to the static pointer itself, so the caller can put a new designer in it and
// that one stays alive while its preview is open.
std::unique_ptr<rptGenericReport>& previewForm()
{
    static std::unique_ptr<rptGenericReport> form;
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
    // The payroll flag is tested first and wins if both are set; with neither the heading has no
    // prefix.
    const QString mode = frm.pm_blnPRMode ? QStringLiteral("Payroll ") : frm.pm_blnLMMode ? QStringLiteral("Ledger ") : QString();
    s.HeaderLines << mode + QStringLiteral("Notes / Reminders") << QStringLiteral("Type : ") + frm.cboType->Text();
    const QString search = frm.txtSearchText->Text();
    // A search for fly prints as Search Text : 'fly', an empty box as None Selected.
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
    // Counts tagged data rows only: fixed rows are skipped, and the add row carries row data 3, so
    // the test for 0 leaves it out.
    for (long r = frm.msgSchedule->FixedRows(); r < frm.msgSchedule->Rows(); ++r)
        if (frm.msgSchedule->RowData(r) == 0 && frm.msgSchedule->TextMatrix(r, frmSchedule::colTagText) == QLatin1String("Y"))
            ++tagged;
    s.TickCount = tagged;
    // The first level above 1 decides, in the order FM, BM, SM; with none above 1 ExportArea keeps
    // its default.
    if (g.g_intFMLevel > 1) s.ExportArea = QStringLiteral("FM");
    else if (g.g_intBMLevel > 1) s.ExportArea = QStringLiteral("BM");
    else if (g.g_intSMLevel > 1) s.ExportArea = QStringLiteral("SM");
    s.WidthAdjust = QStringLiteral("0,0,-100,-150,-200,-100,-255,0,0,0");
    s.FormToReturnTo = QStringLiteral("frmSchedule");
    return s;
}

std::unique_ptr<rptGenericReport> MakeGridDesigner(const GridPrintSettings& settings, forms::FlexGridModel& grid)
{
    auto rpt = std::make_unique<rptGenericReport>();
    rpt->FormToReturnTo(settings.FormToReturnTo);
    rpt->OrientationPortrait();
    rpt->HeaderLines(settings.HeaderLines);
    rpt->HelpContext(settings.HelpContext);
    rpt->TagCol(settings.TagCol);
    rpt->TagTextCol(settings.TagTextCol);
    // A tag column of -1 stands for none.
    rpt->ShowTagCol(settings.TagCol != -1);
    rpt->TagCol2(settings.TagCol2);
    rpt->TagTextCol2(settings.TagTextCol2);
    rpt->ShowTagCol2(settings.ShowTagCol2);
    rpt->TickCount(settings.TickCount);
    rpt->WidthAdjust(settings.WidthAdjust);
    rpt->HiddenRowData(frmSchedule::kAddRowData);
    // The same grid goes in twice, as a control and as a model; the cast gives null for a model
    // that is not also a control.
    rpt->GridControl(dynamic_cast<forms::Control*>(&grid));
    rpt->hgrid(&grid);
    return rpt;
}

void PrintDiaryGrid(frmSchedule& frm)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A vet note block heads the print when the panel holds notes (disease
    // tiles give empty texts and print nothing).
    if (auto panel = frm.BlockDisplay(); panel && !panel->dicNotes().empty() &&
                                         panel->dicNotes().front().first != QLatin1String("-2") &&
                                         !panel->dicNotes().front().second->NoteContents().trimmed().isEmpty()) {
        const auto& first = panel->dicNotes().front().second;
        xavora::g->g_vntVetNoteToPrint = vb::Variant(vb::VariantArray{
            vb::Variant(first->OperatorName()), vb::Variant(first->OperatorPosition()),
            vb::Variant(vb::Format(vb::Variant(first->NoteDate()), QStringLiteral("dd/mm/yyyy"))),
            vb::Variant(first->NoteContents())});
    }
    const GridPrintSettings settings = DiarySettings(frm);
    auto& form = previewForm();
    // An earlier preview that is still loaded is unloaded before the assignment below destroys it.
    if (form && form->Loaded()) forms::Unload(*form);
    form = MakeGridDesigner(settings, *frm.msgSchedule);
    QApplication::restoreOverrideCursor();
    // The lambda's reference is to the static pointer, so it stays valid after this function
    // returns.
    ReportDesigner::ShowInPlaceOf(frm, [&form] { form->ShowPreview(); });
}

} // namespace Diary
