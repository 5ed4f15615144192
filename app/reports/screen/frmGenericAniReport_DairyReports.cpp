// The report screen's dairy reports of the chooser: dairy margins
// ("DCPR", its cow and month views), milk quality ("DMPR") and the last
// lactation and lactation history summaries ("DLLS", "DLHS"): their set-up
// and each run, the data built, laid into the report grid and laid out by
// the report object.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {

// The records of a report recordset as rows under the grid's fixed rows,
// one column per field in field order.
void dairyReportsBind(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const long fields = rs ? rs->Fields().Count() : 0;
    grid.Redraw(false);
    grid.FillStyle(forms::flexFillRepeat);
    grid.Cols(std::max(fields, grid.FixedCols() + 1));
    grid.Rows(grid.FixedRows());
    if (rs && rs->RecordCount() != 0) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        rs->MoveFirst();
    }
    grid.Redraw(true);
}

// The stock type the selection reports on, else the report's own.
QString dairyReportsType(const clsAniSelectSQL& selection, const QString& reportType)
{
    const QString chosen = selection.Selection ? selection.Selection->LSIDType.trimmed() : QString();
    if (!chosen.isEmpty() && chosen != QLatin1String("ALL")) return chosen;
    return reportType.isEmpty() ? QStringLiteral("B") : reportType;
}

} // namespace

bool frmGenericAniReport::SetUpDairyReports()
{
    const QString code = m_Reports->m_strRpt;
    if (!screenlists::IsOneOf(code, {"DCPR", "DMPR", "DLLS", "DLHS"})) return false;
    CReports& r = *m_Reports;
    if (code == QLatin1String("DCPR")) {
        SetTitleWhenEmpty(QStringLiteral("Dairy Margins"));
        SetEventsSelection(QString());
        if (msgReport) {
            if (msgReport->Rows() < 2) msgReport->Rows(2);
            msgReport->FixedRows(2);
        }
        // The column headings stand in the second heading row, under the
        // groups: a click there sorts.
        if (ulvmsgReport) ulvmsgReport->SortRow(1);
    } else if (code == QLatin1String("DMPR")) {
        SetTitleWhenEmpty(QStringLiteral("Milk Quality"));
        r.m_blnADOMode = true;
        // The recording reported on; the criteria fill the list with the
        // herd's recording dates of the chosen stock type.
        SetEventsSelection(QStringLiteral("1CA"));
        screenlists::SetCaption(lblcboADOEvent[1], QStringLiteral("Recording Date"));
        if (flexReport) {
            flexReport->Rows(3);
            flexReport->FixedRows(2);
        }
    } else {
        SetTitleWhenEmpty(code == QLatin1String("DLLS") ? QStringLiteral("Last Lactation Summary")
                                                        : QStringLiteral("Lactation History Summary"));
        r.m_blnADOMode = true;
        SetEventsSelection(QString());
        if (flexReport) {
            flexReport->Rows(2);
            flexReport->FixedRows(1);
        }
    }
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::LoadDairyMargins(std::shared_ptr<clsAniSelectSQL>& clsAniSelect)
{
    CReports& r = *m_Reports;
    r.m_rsRptData = m_AniReports->GetDairyCostPeformanceData(clsAniSelect);
    if (msgReport->Rows() < 2) msgReport->Rows(2);
    msgReport->FixedRows(2);
    r.FormatDairyCostPerformance();
    // The layout's widths are a minimum: a text the screen's font draws
    // wider widens its column.
    forms::FlexWidenColumnsToTexts(*msgReport);
}

void frmGenericAniReport::LoadDairyMilkPerformance(std::shared_ptr<clsAniSelectSQL>& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString type = dairyReportsType(*clsAniSelect, r.m_strLSType);
    // The recording chosen; none chosen (a herd without recordings) reports
    // on the latest.
    const QString chosen = cboADOEvent1 ? cboADOEvent1->Text().trimmed() : QString();
    CAniReports data;
    vb::Date recording = !chosen.isEmpty() && vb::IsDate(vb::Variant(chosen)) ? vb::CDate(vb::Variant(chosen))
                                                                               : data.GetCurMRecDate(type, true);
    if (recording.serial == 0) recording = vb::DateOnly(xavora::g->g_dtmToday);
    vb::Variant dates;
    r.m_rsADORptData = data.MilkPerformanceRS(recording, type, clsAniSelect, dates);
    if (flexReport->Rows() < 2) flexReport->Rows(2);
    flexReport->FixedRows(2);
    dairyReportsBind(*flexReport, r.m_rsADORptData);
    vb::Variant bulkTanks;
    // The layout is handed the date reported on, whatever was typed.
    const QString reported = chosen.isEmpty() ? QString() : vb::Format(vb::Variant(recording), QStringLiteral("dd/mm/yy"));
    r.FormatDairyMilkPerformance(false, type, reported, dates, bulkTanks);
    forms::FlexWidenColumnsToTexts(*flexReport);
}

void frmGenericAniReport::LoadLactationSummary(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const bool history = r.m_strRpt == QLatin1String("DLHS");
    CAniReports data;
    std::shared_ptr<jet::ado::Recordset> lactations;
    QString total;
    // The milk summary is of cattle: the first cattle type stands for a
    // selection of every type.
    QString type = dairyReportsType(clsAniSelect, r.m_strLSType);
    if (!type.startsWith(QLatin1Char('B'))) type = QStringLiteral("B");
    data.GetMilkSummary2(lactations, type, clsAniSelect, history, &total);
    r.m_rsADORptData = lactations;
    flexReport->Rows(std::max(flexReport->Rows(), 2L));
    flexReport->FixedRows(1);
    dairyReportsBind(*flexReport, lactations);
    r.FormatLastLactationSummary();
    forms::FlexWidenColumnsToTexts(*flexReport);
    r.m_strTotalLine = total;
    r.m_strTotalLine2.clear();
    AddTotals();
    if (flexReport->Rows() > flexReport->FixedRows()) {
        flexReport->Row(flexReport->FixedRows());
        flexReport->Col(1);
        flexReport->LeftCol(0);
    }
}
