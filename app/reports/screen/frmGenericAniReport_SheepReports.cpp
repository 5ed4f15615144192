// The sheep reports on the report screen: the lamb reports of individually
// recorded sheep ("SLDT" lambing details, "SLDN" lamb destination, "SLSW"
// lamb weights, "SEHS" ewe history summary, "SSVP" ram performance) in the
// hierarchical grid under two heading rows, and the flock movement book
// ("SMVT") in the plain grid under its two heading rows with the running
// total, the flock sales ("SSAL") under two heading rows with their
// averages and totals, and the flock lambing summary ("SLAM").  The criteria on the screen become the records' arguments, the
// records are laid into the grid and the report object lays it out.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The lamb reports of individually recorded sheep and their titles.
bool sheepIsLambReport(const QString& code)
{
    return screenlists::IsOneOf(code, {"SLDT", "SLDN", "SLSW", "SEHS", "SSVP"});
}

QString sheepReportTitle(const QString& code)
{
    if (code == QLatin1String("SLDT")) return QStringLiteral("Lambing Details");
    if (code == QLatin1String("SLDN")) return QStringLiteral("Lamb Destination");
    if (code == QLatin1String("SLSW")) return QStringLiteral("Lamb Weights");
    if (code == QLatin1String("SEHS")) return QStringLiteral("Ewe History Summary");
    if (code == QLatin1String("SSVP")) return QStringLiteral("Ram Performance");
    return QStringLiteral("Movements");
}

// The records of a recordset as the grid's rows under its heading rows, one
// column per field in field order; the heading rows are the layout's.
template <class Rs> void sheepBindRows(forms::FlexGrid& grid, Rs& rs, long fixedRows)
{
    const long fields = rs.Fields().Count();
    const bool drawing = grid.Redraw();
    grid.Redraw(false);
    grid.Clear();
    // Cell settings reach every selected cell, as the layouts expect.
    grid.FillStyle(forms::flexFillRepeat);
    grid.FixedCols(0);
    grid.LeftCol(0);
    grid.Cols(std::max(fields, 1L));
    grid.Rows(fixedRows + 1);
    grid.FixedRows(fixedRows);
    grid.Rows(fixedRows);
    if (!(rs.EOF_() && rs.BOF_())) {
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const long r = grid.Rows();
            grid.Rows(r + 1);
            grid.RowData(r, 0);
            for (long f = 0; f < fields; ++f) grid.TextMatrix(r, f, vb::NzStr(rs.Fields(static_cast<int>(f)).Value()));
        }
        rs.MoveFirst();
    }
    grid.Redraw(drawing);
}

} // namespace

bool frmGenericAniReport::SetUpSheepReports()
{
    const QString code = m_Reports->m_strRpt;
    if (!sheepIsLambReport(code) && !screenlists::IsOneOf(code, {"SMVT", "SLAM", "SSAL"})) return false;
    // A run the criteria checks refuse (a data set without recorded sheep)
    // leaves the grid under no calculating notice.
    HideCalculating();
    if (sheepIsLambReport(code)) {
        SetTitleWhenEmpty(sheepReportTitle(code));
        SetEventsSelection(QString());
        m_Reports->m_blnADOMode = true;
        if (flexReport) {
            flexReport->Rows(3);
            flexReport->FixedRows(2);
        }
        if (ulvflexReport) {
            ulvflexReport->SortRow(1);
            ulvflexReport->AllowSort(false);
        }
        m_blnForceFormat = true;
        return true;
    }
    if (code == QLatin1String("SLAM")) {
        SetTitleWhenEmpty(QStringLiteral("Lambing Summary"));
        SetEventsSelection(QString());
        m_blnForceFormat = true;
        return true;
    }
    if (code == QLatin1String("SSAL")) {
        SetTitleWhenEmpty(QStringLiteral("Sales"));
        SetEventsSelection(QString());
        if (msgReport) {
            if (msgReport->Rows() < 3) msgReport->Rows(3);
            msgReport->FixedRows(2);
        }
        if (ulvmsgReport) ulvmsgReport->SortRow(1);
        m_blnForceFormat = true;
        return true;
    }
    if (code == QLatin1String("SMVT")) {
        SetTitleWhenEmpty(sheepReportTitle(code));
        SetEventsSelection(QString());
        // The plain grid, under the book's two heading rows.
        if (msgReport) {
            if (msgReport->Rows() < 3) msgReport->Rows(3);
            msgReport->FixedRows(2);
        }
        // Sorted from the heading row; in date order only the running total shows.
        if (ulvmsgReport) ulvmsgReport->SortRow(1);
        m_blnForceFormat = true;
        return true;
    }
    return false;
}

void frmGenericAniReport::LoadSheepLambReport(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    // The lamb queries join the sheep by their own number.
    const QString sheep = TempName(QStringLiteral("TEMP_SI_LAMB_ANIMALS"));
    xavora::DAO_ADO->DBDeleteTempQuery(sheep);
    xavora::g_dbDataSet->CreateQueryDef(sheep, QStringLiteral("SELECT XLSIDNo AS LSIDNo, XLSIDNo FROM ") + baseQuery);
    auto dropQueries = [&] {
        xavora::DAO_ADO->DBDeleteTempQuery(sheep);
        xavora::DAO_ADO->DBDeleteTempQuery(baseQuery);
    };
    forms::FlexGrid& grid = *flexReport;
    try {
        const QString lambs = m_AniReports->SIReportQueryString(sheep, code);
        r.m_rsADORptData = m_AniReports->SILambsRecordset(code, lambs);
    } catch (const vb::Error&) {
        r.m_rsADORptData.reset();
        dropQueries();
        grid.Rows(grid.FixedRows());
        throw;
    }
    dropQueries();
    sheepBindRows(grid, *r.m_rsADORptData, 2);
    if (code == QLatin1String("SLDT")) r.FormatSILambingDetailsReport();
    else if (code == QLatin1String("SLDN")) r.FormatSILambDestinationReport();
    else if (code == QLatin1String("SLSW")) r.FormatSILambWeightsReport();
    else if (code == QLatin1String("SEHS")) r.FormatSIEweHistorySummary();
    else r.FormatSIRamPerformanceReport();
    // The layout's widths are those of a narrower screen font: a column
    // widens to the texts it shows, none narrows.
    forms::FlexWidenColumnsToTexts(grid);
    // The layout's last cell ranges are no selection of the user's.
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        grid.Col(0);
        grid.RowSel(grid.FixedRows());
        grid.ColSel(0);
    }
}

void frmGenericAniReport::LoadSheepMovementBook()
{
    CReports& r = *m_Reports;
    // The selection's two passes have saved the group-recorded flock and the
    // individually recorded sheep as the computer's work queries.
    const QString flock = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const QString individual = TempName(QStringLiteral("TEMP_IS_SELECT_BASE"));
    const QString individualReport = TempName(QStringLiteral("TEMP_IS_REPORT_BASE"));
    const bool withIndividual = m_blnAllStockTypes || !m_blnDiaryStockType;
    const bool useDates = chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo;
    const vb::Variant from = useDates ? dtpFrom->Value() : vb::Variant();
    const vb::Variant to = useDates ? dtpTo->Value() : vb::Variant();
    forms::FlexGrid& grid = *msgReport;
    std::int32_t opening = 0;
    try {
        // The flock before the first day of the window; none without one.
        if (useDates && vb::IsDate(from))
            opening = m_AniReports->SDGetNumbersAtUsingTempQuery(
                flock, vb::Variant(vb::DateAdd(QStringLiteral("d"), -1, vb::CDate(from))), withIndividual,
                withIndividual ? individual : QString(), withIndividual ? individualReport : QString());
        r.m_rsRptData = m_AniReports->SDMovementData(flock, from, to, QString(), QString(), 0, 0, QString(), 0,
                                                     withIndividual, withIndividual ? individual : QString(),
                                                     withIndividual ? individualReport : QString());
    } catch (const vb::Error&) {
        r.m_rsRptData.reset();
        grid.Rows(grid.FixedRows());
        throw;
    }
    m_lngSheepOpeningNumbers = opening;
    sheepBindRows(grid, *r.m_rsRptData, 2);
    r.FormatSDMovements(opening);
    // The layout's widths are those of a narrower screen font: a column
    // widens to the texts it shows (the farm's own name as a source or a
    // destination), none narrows.
    forms::FlexWidenColumnsToTexts(grid);
}

void frmGenericAniReport::LoadSheepLambingSummary()
{
    CReports& r = *m_Reports;
    const QString flock = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const QString individual = TempName(QStringLiteral("TEMP_IS_SELECT_BASE"));
    QString individualReport = TempName(QStringLiteral("TEMP_IS_REPORT_BASE"));
    const bool withIndividual = m_blnAllStockTypes || !m_blnDiaryStockType;
    const bool useDates = chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo;
    const vb::Variant from = useDates ? dtpFrom->Value() : vb::Variant();
    const vb::Variant to = useDates ? dtpTo->Value() : vb::Variant();
    try {
        r.m_rsRptData2 = m_AniReports->SDLambingData(flock, from, to, withIndividual, withIndividual ? individual : QString());
        // Every line of the flock, the ageings among them.
        r.m_rsRptData = m_AniReports->SDMovementData(flock, from, to, QStringLiteral("ALL"), QString(), 0, 0, QString(), 0,
                                                     withIndividual, withIndividual ? individual : QString(),
                                                     withIndividual ? individualReport : QString());
    } catch (const vb::Error&) {
        r.m_rsRptData.reset();
        r.m_rsRptData2.reset();
        msgReport->Rows(msgReport->FixedRows());
        throw;
    }
    const vb::Date start = useDates && vb::IsDate(from) ? vb::CDate(from) : vb::Date();
    const vb::Date end = useDates && vb::IsDate(to) ? vb::CDate(to) : vb::Date();
    r.FormatSDLambing(start, end, useDates, QString(), QString(), withIndividual ? individual : QString(),
                      individualReport);
}

void frmGenericAniReport::LoadSheepSales()
{
    CReports& r = *m_Reports;
    const QString flock = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
    const QString individual = TempName(QStringLiteral("TEMP_IS_SELECT_BASE"));
    const QString individualReport = TempName(QStringLiteral("TEMP_IS_REPORT_BASE"));
    const bool withIndividual = m_blnAllStockTypes || !m_blnDiaryStockType;
    const bool useDates = chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo;
    const vb::Variant from = useDates ? dtpFrom->Value() : vb::Variant();
    const vb::Variant to = useDates ? dtpTo->Value() : vb::Variant();
    forms::FlexGrid& grid = *msgReport;
    try {
        r.m_rsRptData = m_AniReports->SDSalesReportData(flock, from, to, 0, QString(), withIndividual,
                                                        withIndividual ? individual : QString(),
                                                        withIndividual ? individualReport : QString());
    } catch (const vb::Error&) {
        r.m_rsRptData.reset();
        grid.Rows(grid.FixedRows());
        throw;
    }
    sheepBindRows(grid, *r.m_rsRptData, 2);
    r.FormatSDSalesReport();
}
