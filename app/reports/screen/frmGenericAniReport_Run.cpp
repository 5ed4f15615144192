// Running a report on the report screen: the checks before a run, the busy
// notice, the selection of the animals, the dispatch by report code and the
// result.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/Resizer.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

namespace {

// Colour of the "Searching ....." row.
constexpr long kSearchingColour = 255;

} // namespace

// The purpose and g_strPCID are joined with nothing between them, and LoadRptData builds the same
// names by hand ("TEMP_ANI_SELECT_BASE" + pcid). A change to the join here must be made there too,
// or the queries deleted and the queries created would differ.
QString frmGenericAniReport::TempName(const QString& strPurpose)
{
    return strPurpose + xavora::g->g_strPCID;
}

QString frmGenericAniReport::CreateBaseQuery(clsAniSelectSQL& clsAniSelect)
{
    const QString name = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const QString sql = clsAniSelect.sql();
    // The name is the same on each call, so the query of an earlier call has to go before the new
    // one can take it.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    xavora::g_dbDataSet->CreateQueryDef(name, sql);
    return name;
}

// Without m_Reports the answer is msgReport. LoadData asks once, before the dispatch, and keeps
// that grid for the whole run, so m_blnADOMode has to be settled by the lay-out beforehand.
forms::FlexGrid* frmGenericAniReport::ReportGrid() const
{
    return m_Reports && m_Reports->m_blnADOMode ? flexReport : msgReport;
}

long frmGenericAniReport::ColOf(const QString& strKey) const
{
    // 0 is also the index of the first column, so a caller cannot tell from the value that there
    // was no report object.
    if (!m_Reports) return 0;
    if (!m_Reports->m_dicDef) m_Reports->m_dicDef = std::make_shared<vb::Dictionary>();
    return vb::CLng(m_Reports->m_dicDef->Item(strKey));
}

// True means a report was worked out and shown. False means the call was refused or found nothing
// to do; a failed run leaves by the exception instead.
bool frmGenericAniReport::LoadData(bool blnForce, bool blnRecalculating, bool blnYieldWindowOnly)
{
    auto& g = *xavora::g;
    m_intChartShift = 0;
    // Validating can set off control events that ask for a run themselves; such a nested call ends
    // here instead of validating again.
    if (m_blnRunValidating) return false;
    m_blnRunValidating = true;
    const bool valid = ValidatePrecedingControls(cmdPrint);
    m_blnRunValidating = false;
    if (!valid) {
        // Nothing is worked out for criteria refused: no "Calculating" frame stays over the grid.
        if (fraCalculating) fraCalculating->Visible(false);
        return false;
    }

    // The group number is that of the current group record, read from NAID for "SMVT" and SLGNo
    // for the other codes. It stays 0 with no current record or a Null field.
    long lngGroup = 0;
    if (xavora::DAO_ADO->RSExistsNew(m_rsGroups) && !m_rsGroups->EOF_() && !m_rsGroups->BOF_())
        lngGroup = vb::CLng(vb::Nz(m_rsGroups->Fields(m_Reports->m_strRpt == QLatin1String("SMVT")
                                                          ? QStringLiteral("NAID")
                                                          : QStringLiteral("SLGNo"))
                                       .Value(),
                                   0));
    bool blnDisplayOnly = false;
    // Called before the test below and not inside it, so that blnDisplayOnly is filled in for a
    // forced run too.
    const bool changed = CriteriaChanged(lngGroup, blnDisplayOnly);
    const bool otherList = IsListTabSelected(m_strSnapTabKey);
    // One reason is enough to run, but a run in progress outweighs them all, blnForce included.
    if (!(blnForce || changed || otherList) || m_blnLoadInProgress) return false;

    m_blnReportLoaded = true;
    m_blnLoadInProgress = true;
    setCursor(Qt::WaitCursor);
    forms::FlexGrid* grid = ReportGrid();
    try {
        // Both sides' queries go, whatever the code, so that this run cannot read a selection left
        // by the run of another report.
        for (const char* purpose : {"TEMP_ANI_SELECT_SUBBASE", "TEMP_ANI_SELECT_BASE", "TEMP_IS_SELECT_SUBBASE",
                                    "TEMP_IS_SELECT_BASE", "TEMP_IS_REPORT_BASE"})
            xavora::DAO_ADO->DBDeleteTempQuery(TempName(QString::fromLatin1(purpose)));
        auto selection = std::dynamic_pointer_cast<clsAniSelectSQL>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
        if (!selection)
            vb::Raise(429, QStringLiteral("frmGenericAniReport Load Data"),
                      QStringLiteral("ActiveX component can't create object"));
        selection->SubQueryName = TempName(QStringLiteral("TEMP_ANI_SELECT_SUBBASE"));
        picSplitter->Visible(false);
        QString strRecSheet;
        if (m_Reports->m_strRpt == QLatin1String("RECS") && xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent2))
            strRecSheet = vb::NzStr(m_rsADOEvent2->Fields(QStringLiteral("Code")).Value()).trimmed();
        grid->view()->setCursor(Qt::WaitCursor);
        grid->MergeCells(2);

        if (blnRecalculating || !g.g_strLastAmendedItem.isEmpty()) {
            ShowCalculatingFrame();
        } else {
            grid->Redraw(false);
            grid->Rows(grid->FixedRows() + 1);
            const long row = grid->FixedRows();
            // The same text in each column is what lets MergeRow below draw the row as one cell.
            // With two fixed rows the grid has three rows here and the text stands in row 2.
            for (long c = 0; c < grid->Cols(); ++c) grid->TextMatrix(row, c, QStringLiteral("Searching ....."));
            grid->Row(row);
            grid->Col(0);
            grid->CellAlignment(1);
            grid->RowSel(row);
            grid->ColSel(grid->Cols() - 1);
            // The wrapper's repeating fill style stays for the layouts after the run.
            const long fill = grid->FillStyle();
            // With the repeating fill, CellForeColor colours the whole selected row, not just the
            // current cell, so Row, Col, RowSel and ColSel must be set first.
            grid->FillStyle(forms::flexFillRepeat);
            grid->CellForeColor(kSearchingColour);
            grid->FillStyle(fill);
            grid->MergeRow(row, true);
            grid->Redraw(true);
            // repaint draws at once; an ordinary update would wait for the event loop, which the
            // work below holds up.
            if (QWidget* area = grid->viewport()) area->repaint();
        }
        grid->Redraw(false);

        std::int32_t lngLSIDNo = 0;
        LoadRptData(selection, lngLSIDNo, strRecSheet, static_cast<std::int32_t>(lngGroup));

        const QString& code = m_Reports->m_strRpt;
        // When only the display changes, these two codes are drawn again from the data already
        // read, so their recordset must stay open.
        const bool keepData =
            blnDisplayOnly && (code == QLatin1String("FTVA") || code == QLatin1String("JRBY"));
        if (!keepData && xavora::DAO_ADO->RSExistsNew(m_Reports->m_rsRptData)) m_Reports->m_rsRptData->Close();
        if (fobjResizer) fobjResizer->ControlSize_ResetToDefault(grid->Name(), true);

        m_blnYieldWindowOnlyRun = blnYieldWindowOnly;
        DispatchReport(selection, blnDisplayOnly);

        grid->Redraw(false);
        ShowReportResult(grid);
        // Stored only once the result is on the grid, so that a run that throws does not leave its
        // criteria recorded as the ones shown.
        StoreCriteriaSnapshot(lngGroup);
        // Cleared before the print, so that a LoadData call made by cmdPrint_Click is not refused
        // as a second run.
        m_blnLoadInProgress = false;
        if (!m_strPDFName.isEmpty()) cmdPrint_Click();
    } catch (...) {
        // A failed run must not leave the screen busy, its grid undrawn or
        // every later run refused.
        ResetRunState();
        throw;
    }
    return true;
}

void frmGenericAniReport::ResetRunState()
{
    m_blnLoadInProgress = false;
    m_blnRunValidating = false;
    unsetCursor();
    // Both grids are put right, not just the one the run used, and the null checks let this run
    // with controls absent.
    for (forms::FlexGrid* grid : {msgReport, flexReport}) {
        if (!grid) continue;
        grid->view()->unsetCursor();
        grid->Redraw(true);
    }
    if (fraCalculating) fraCalculating->Visible(false);
    if (aniPie) aniPie->Stop();
}

void frmGenericAniReport::ShowCalculatingFrame()
{
    fraCalculating->Left(0);
    fraCalculating->Enabled(true);
    fraCalculating->Visible(true);
    fraCalculating->ZOrder(0);
    QString title = m_Reports->m_strRptTitle;
    // A single ampersand in a caption marks an access key; doubled, "A & B" is shown as written.
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    aniPie->Play();
    lblAction->Caption(QStringLiteral("Re-Calculating Report Data for ") + title);
    // Lets the frame be drawn before the long work starts, while clicks and keys wait, so that the
    // user cannot start something else in the middle of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only a vb::Error is caught; other exceptions pass on to the caller. Procedure "X" and source "Y"
// give the source "GenericAniReport - X | Y".
void frmGenericAniReport::RunGuarded(const QString& strProcedure, const std::function<void()>& work)
{
    try {
        work();
    } catch (vb::Error& e) {
        // The box tells the error and the screen stays: a view or a button
        // that fails must not take the user's other work down with it.
        e.source = QStringLiteral("GenericAniReport - ") + strProcedure + QStringLiteral(" | ") + e.source;
        ErrorHandling::ShowEventError(e);
    }
}
