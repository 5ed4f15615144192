// The report screen's health and feed lists of the chooser: the health
// treatment list ("MED"), the medicine record book ("NOAHH"), the feed
// report ("FEED") and the flock's health events ("SMED"): their set-up and
// each run, the rows built by the report data object, laid into the grid
// with their column map and laid out by the report object.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/records/StockItemRecords.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"
#include "app/ui/GridWrapper.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The records of a list as rows under the grid's fixed rows, one column per
// field in field order.
void healthReportsBind(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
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

// The row a criteria combo shows, unless it shows its all item or nothing.
template <class Rs>
bool healthReportsChosen(const ulvCombo* wrapper, const forms::ComboBox* box, const std::shared_ptr<Rs>& rs)
{
    if (!box || !rs || rs->EOF_() || rs->BOF_()) return false;
    const QString t = box->Text().trimmed();
    if (t.isEmpty() || (wrapper && box->Text() == wrapper->EXTRA_FIRST_ITEM())) return false;
    return t.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0 && t.compare(QLatin1String("ANY"), Qt::CaseInsensitive) != 0;
}

// The column the grid is sorted by (or keeps from the user's last choice), or -1.
long healthReportsStoredSort(const GridWrapper* wrapper)
{
    if (!wrapper) return -1;
    QString stored = wrapper->SortColumn().section(QLatin1Char(','), 0, 0).trimmed();
    if (stored.isEmpty()) stored = wrapper->StoredSortColumn().section(QLatin1Char(','), 0, 0).trimmed();
    bool ok = false;
    const long c = stored.toLong(&ok);
    return ok ? c : -1;
}

template <class Rs> QString healthReportsField(const std::shared_ptr<Rs>& rs, const char* name)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()).trimmed();
}

} // namespace

bool frmGenericAniReport::SetUpHealthReports()
{
    const QString code = m_Reports->m_strRpt;
    if (!screenlists::IsOneOf(code, {"MED", "NOAHH", "FEED", "SMED"})) return false;
    CReports& r = *m_Reports;
    const bool sheep = code == QLatin1String("SMED");
    // The flock's events stand in the plain grid, the others in the hierarchical one.
    r.m_blnADOMode = !sheep;
    const bool book = code == QLatin1String("NOAHH");
    if (sheep && msgReport) {
        msgReport->Rows(2);
        msgReport->FixedRows(1);
    }
    if (!sheep && flexReport) {
        flexReport->Rows(book ? 3 : 2);
        flexReport->FixedRows(book ? 2 : 1);
        if (book) flexReport->FixedCols(0);
    }
    if (!sheep && ulvflexReport) ulvflexReport->SortRow(book ? 1 : 0);
    screenlists::SetText(cboStatus, QStringLiteral("ANY"));
    const QString lsType = r.m_strLSType.isEmpty() ? (sheep ? QStringLiteral("S") : QStringLiteral("B")) : r.m_strLSType;

    if (code == QLatin1String("FEED")) {
        SetTitleWhenEmpty(QStringLiteral("Feed Reports"));
        SetEventsSelection(QStringLiteral("1D,1CD,2T,1CHK"));
        m_rsEvents = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT DSIDNo, DSDesc FROM Deadstock WHERE DSIDType = 'ZG' ORDER BY DSDesc"), jet::dbOpenSnapshot);
        screenlists::SetCaption(lblcboEvent[1], QStringLiteral("Feed"));
        screenlists::BindDAO(ulvcboEvent1.get(), m_rsEvents, QStringLiteral("DSDesc"), QStringLiteral("ALL"));
        screenlists::SetText(cboEvent1, QStringLiteral("ALL"));
    } else {
        SetTitleWhenEmpty(book ? QStringLiteral("NOAH Medicine Use") : QStringLiteral("Health / Events"));
        SetEventsSelection(book ? QStringLiteral("1D,1CA,2CD,2T,1CHK") : QStringLiteral("1D,1CA,2CD,3T,1CHK"));
        // The events by their stock type and group (feeds have a report of their own).
        DeadStockTest::LoadStockTypeGroupsRS(m_rsADOEvent1, lsType, false, false, QString(), QStringLiteral("'ZG'"));
        screenlists::SetCaption(lblcboADOEvent[1], QStringLiteral("Event Group"));
        screenlists::BindADO(ulvcboADOEvent1.get(), m_rsADOEvent1, QStringLiteral("FullDescription"), QStringLiteral("ALL"));
        screenlists::SetText(cboADOEvent1, QStringLiteral("ALL"));
        RefreshEventList(true, true);
        screenlists::SetCaption(lblcboEvent[1], QStringLiteral("Event"));
        // The people who carry out the events.
        m_rsEvents2 = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT NAID, NABusName FROM Customers WHERE NARecType = 'O' AND NABusName <> '' "
                           "ORDER BY NABusName"),
            jet::dbOpenSnapshot);
        screenlists::SetCaption(lblcboEvent[2], QStringLiteral("Operator"));
        screenlists::BindDAO(ulvcboEvent2.get(), m_rsEvents2, QStringLiteral("NABusName"), QStringLiteral("ALL"));
        screenlists::SetText(cboEvent2, QStringLiteral("ALL"));
        if (!book) {
            screenlists::SetCaption(lbltxtEvent[3], QStringLiteral("Special Search"));
            if (txtEvent3) txtEvent3->MaxLength(30);
        }
    }
    screenlists::SetCaption(lbltxtEvent[1], QStringLiteral("Batch No."));
    screenlists::SetCaption(lbltxtEvent[2], QStringLiteral("Text in Comment"));
    if (txtEvent1) txtEvent1->MaxLength(15);
    if (txtEvent2) txtEvent2->MaxLength(30);
    screenlists::SetCaption(chkEvent1, QStringLiteral("View Comment"));
    if (chkEvent1) chkEvent1->Value(0);
    m_blnForceFormat = true;
    return true;
}

void frmGenericAniReport::LoadHealthReport(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    // The animals' identity, source and age at it beside their usages.
    auto& returns = *clsAniSelect.Returns;
    returns.EarTag = returns.LSType = returns.LSGroup = returns.DOBDetail = returns.SourceData = true;
    returns.AgeAtSource(true);
    const QString baseQuery = CreateBaseQuery(clsAniSelect);

    CAniReports::HealthListCriteria criteria;
    if (chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo) {
        criteria.dtmFrom = dtpFrom->Value();
        criteria.dtmTo = dtpTo->Value();
    }
    QString groupType;
    if (code != QLatin1String("FEED") &&
        healthReportsChosen(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1) &&
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text(), QStringLiteral("FullDescription"))) {
        groupType = healthReportsField(m_rsADOEvent1, "STType");
        criteria.strItemType = groupType;
        criteria.lngStockGroup = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsADOEvent1, "SLGNo")));
    }
    if (code == QLatin1String("FEED")) criteria.strItemType = QStringLiteral("ZG");
    QString eventName, operatorName;
    if (healthReportsChosen(ulvcboEvent1.get(), cboEvent1, m_rsEvents)) {
        criteria.lngItem = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsEvents, "DSIDNo")));
        eventName = healthReportsField(m_rsEvents, "DSDesc");
    }
    if (code != QLatin1String("FEED") && healthReportsChosen(ulvcboEvent2.get(), cboEvent2, m_rsEvents2)) {
        criteria.lngOperator = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsEvents2, "NAID")));
        operatorName = healthReportsField(m_rsEvents2, "NABusName");
    }
    criteria.strBatch = txtEvent1 ? txtEvent1->Text().trimmed() : QString();
    criteria.strComment = txtEvent2 ? txtEvent2->Text().trimmed() : QString();
    if (code == QLatin1String("MED") && txtEvent3) criteria.strSpecialSearch = txtEvent3->Text();

    CAniReports data;
    if (!r.m_dicDef) r.m_dicDef = std::make_shared<vb::Dictionary>();
    const bool comment = chkEvent1 && chkEvent1->Value() == 1;
    forms::FlexGrid& grid = *flexReport;
    if (code == QLatin1String("FEED")) {
        r.m_rsADORptData = data.FeedReportRS(baseQuery, criteria, *r.m_dicDef);
        healthReportsBind(grid, r.m_rsADORptData);
        bool allComplete = true;
        r.FormatFeedReport(-1, &allComplete);
    } else if (code == QLatin1String("NOAHH")) {
        r.m_rsADORptData = data.MedicineBookRS(baseQuery, criteria, *r.m_dicDef);
        if (grid.Rows() < 3) grid.Rows(3);
        grid.FixedRows(2);
        // The book's first column is the medicine's name, a cell like the others.
        grid.FixedCols(0);
        healthReportsBind(grid, r.m_rsADORptData);
        const QString type = groupType.isEmpty() ? QStringLiteral("ZM") : groupType;
        r.FormatNOAHHealth(comment, type);
        // The group treatments kept in the diary, by the same criteria.
        long added = 0;
        m_lngNoahRemindersShown = 0;
        r.AddNoahRemindersToGrid(added, criteria.strBatch, groupType, criteria.lngStockGroup, eventName, operatorName,
                                 comment);
        m_lngNoahRemindersShown = added;
    } else {
        r.m_rsADORptData = data.HealthTreatmentListRS(baseQuery, criteria, *r.m_dicDef);
        healthReportsBind(grid, r.m_rsADORptData);
        // The view of the sort the user chose last, which the run keeps.
        r.FormatHealth(healthReportsStoredSort(ulvflexReport.get()), true);
    }
    // The layout's widths are a minimum: a text the screen's font draws
    // wider widens its column (the book's headings wrap within theirs).
    const bool wrap = grid.WordWrap();
    grid.WordWrap(false);
    forms::FlexWidenColumnsToTexts(grid);
    grid.WordWrap(wrap);
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        grid.TopRow(grid.FixedRows());
    }
    grid.LeftCol(grid.FixedCols());
}

void frmGenericAniReport::ReshowHealthReport(long lngSortCol)
{
    const QString code = m_Reports->m_strRpt;
    if (code == QLatin1String("MED") || (code == QLatin1String("SMED") && !m_blnAllStockTypes && !m_blnDiaryStockType))
        m_Reports->FormatHealth2(lngSortCol, true);
    else if (code == QLatin1String("FEED")) m_Reports->FormatFeedReport3(lngSortCol, true);
}

void frmGenericAniReport::ReshowHealthReportAges()
{
    const QString code = m_Reports->m_strRpt;
    if (!flexReport || !m_Reports->m_dicDef || m_Reports->m_dicDef->Count() == 0) return;
    const bool sheepList = code == QLatin1String("SMED") && !m_blnAllStockTypes && !m_blnDiaryStockType;
    if (code == QLatin1String("MED") || sheepList) {
        // The view shown stays: grouped while the display copies show.
        const forms::FlexGrid& grid = sheepList ? *msgReport : *flexReport;
        const bool grouped = grid.ColWidth(ColOf(QStringLiteral("DLSEarTag"))) > 0;
        m_Reports->FormatHealth2(grouped ? -1 : ColOf(QStringLiteral("ActionDesc")), true);
    } else if (code == QLatin1String("FEED")) {
        m_Reports->FormatFeedReport3(-1, true);
    }
}

namespace {

// The rows of a data-set recordset under the plain grid's fixed row, one
// column per field in field order.
void healthReportsBindDAO(forms::FlexGrid& grid, const jet::RecordsetPtr& rs)
{
    const long fields = rs ? rs->Fields().Count() : 0;
    grid.Redraw(false);
    grid.FillStyle(forms::flexFillRepeat);
    grid.Cols(std::max(fields, grid.FixedCols() + 1));
    grid.Rows(grid.FixedRows());
    if (rs && !(rs->EOF_() && rs->BOF_())) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        rs->MoveFirst();
    }
    grid.Redraw(true);
}

} // namespace

void frmGenericAniReport::LoadSheepHealthEvents(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    forms::FlexGrid& grid = *msgReport;
    CAniReports::HealthListCriteria criteria;
    if (chkUseDate && chkUseDate->Value() == 1 && dtpFrom && dtpTo) {
        criteria.dtmFrom = dtpFrom->Value();
        criteria.dtmTo = dtpTo->Value();
    }
    if (healthReportsChosen(ulvcboADOEvent1.get(), cboADOEvent1, m_rsADOEvent1) &&
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text(), QStringLiteral("FullDescription"))) {
        criteria.strItemType = healthReportsField(m_rsADOEvent1, "STType");
        criteria.lngStockGroup = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsADOEvent1, "SLGNo")));
    }
    if (healthReportsChosen(ulvcboEvent1.get(), cboEvent1, m_rsEvents))
        criteria.lngItem = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsEvents, "DSIDNo")));
    if (healthReportsChosen(ulvcboEvent2.get(), cboEvent2, m_rsEvents2))
        criteria.lngOperator = static_cast<std::int32_t>(vb::Val(healthReportsField(m_rsEvents2, "NAID")));
    criteria.strBatch = txtEvent1 ? txtEvent1->Text().trimmed() : QString();
    criteria.strComment = txtEvent2 ? txtEvent2->Text().trimmed() : QString();
    criteria.strSpecialSearch = txtEvent3 ? txtEvent3->Text() : QString();

    if (m_blnAllStockTypes || m_blnDiaryStockType) {
        // The flock's records (and its recorded sheep with every stock type),
        // as the selection's two passes saved them.
        const QString flock = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
        const QString individual = TempName(QStringLiteral("TEMP_IS_SELECT_BASE"));
        const QString individualReport = TempName(QStringLiteral("TEMP_IS_REPORT_BASE"));
        const bool withIndividual = m_blnAllStockTypes;
        // The batch and comment are patterns of the flock query.
        const QString batch = criteria.strBatch.isEmpty() ? QString() : QLatin1Char('*') + criteria.strBatch + QLatin1Char('*');
        const QString comment =
            criteria.strComment.isEmpty() ? QString() : QLatin1Char('*') + criteria.strComment.toUpper() + QLatin1Char('*');
        QString statement;
        try {
            r.m_rsRptData = m_AniReports->SDHealthEventsData(
                flock, criteria.dtmFrom, criteria.dtmTo, criteria.strItemType, criteria.lngStockGroup, criteria.lngItem,
                batch, comment, criteria.lngOperator, withIndividual, withIndividual ? individual : QString(),
                withIndividual ? individualReport : QString(), QString(), QString(), QString(), statement, false,
                criteria.strSpecialSearch);
        } catch (const vb::Error&) {
            r.m_rsRptData.reset();
            grid.Rows(grid.FixedRows());
            throw;
        }
        healthReportsBindDAO(grid, r.m_rsRptData);
        r.FormatSDHealthEventsReport();
    } else {
        // Recorded sheep alone: the health treatment list in the plain grid.
        auto& returns = *clsAniSelect.Returns;
        returns.EarTag = returns.LSType = returns.LSGroup = returns.DOBDetail = returns.SourceData = true;
        returns.AgeAtSource(true);
        const QString baseQuery = CreateBaseQuery(clsAniSelect);
        CAniReports data;
        if (!r.m_dicDef) r.m_dicDef = std::make_shared<vb::Dictionary>();
        auto rows = data.HealthTreatmentListRS(baseQuery, criteria, *r.m_dicDef);
        // The plain grid's report data says whether there is anything to
        // show: the listed sheep when they have events, else nothing.
        r.m_rsRptData = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM [") + baseQuery + (rows->RecordCount() > 0 ? QStringLiteral("]")
                                                                                      : QStringLiteral("] WHERE 1=0")),
            jet::dbOpenSnapshot);
        healthReportsBind(grid, rows);
        r.FormatHealth(healthReportsStoredSort(ulvmsgReport.get()), true);
    }
    const bool wrap = grid.WordWrap();
    grid.WordWrap(false);
    forms::FlexWidenColumnsToTexts(grid);
    grid.WordWrap(wrap);
    if (grid.Rows() > grid.FixedRows()) {
        grid.Row(grid.FixedRows());
        grid.TopRow(grid.FixedRows());
    }
}
