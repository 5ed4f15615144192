// The report screen's runs of the udder-health reports and the drying-off
// lists: the criteria read off the screen, the udder-health run of the
// selected cows, and the report laid out with the sort state it comes in.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/ui/ulvHGrid.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_UdderLists.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

using screenlists::DateOf;
using screenlists::FieldText;

namespace {

// The text of a choice box, empty when it shows its all item.
QString choiceText(const forms::ComboBox* box, const std::unique_ptr<ulvCombo>& wrapper)
{
    // A missing box reads as empty, the same answer as for the all item, so callers need not tell
    // the two apart. The comparison is exact: with an all item of "All", the text "All" gives an
    // empty string, and "2-4" comes back as typed.
    if (!box) return QString();
    const QString text = box->Text();
    if (wrapper && !wrapper->EXTRA_FIRST_ITEM().isEmpty() && text == wrapper->EXTRA_FIRST_ITEM()) return QString();
    return text;
}

// Val reads the leading number and yields 0 for text without one, and the cast drops the fraction:
// "60.7" gives 60, an empty or missing box 0.
long dayCount(const forms::TextBox* box) { return box ? static_cast<long>(vb::Val(box->Text())) : 0; }

// The recordset's rows under the grid's fixed rows, one column per field in
// field order.
void bindUdderRows(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    grid.Cols(fields);
    // Cutting the grid back to its fixed rows drops the rows of an earlier run; AddItem then
    // appends below the headings.
    grid.Rows(grid.FixedRows());
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        // AddItem splits its text at tabs into columns, so the cells are joined by tabs, and NzStr
        // turns a null field into text so that the later columns keep their places.
        for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
        grid.AddItem(cells.join(QLatin1Char('\t')));
        grid.RowData(grid.Rows() - 1, 0);
    }
    // The loop leaves the recordset past its last row, so it is put back on the first for whoever
    // reads it next. Both MoveFirst calls count on there being rows, which the caller checks
    // beforehand.
    rs->MoveFirst();
    grid.Redraw(true);
}

// The cows of a list under its two heading rows, for the format that follows
// (it lays out the headings and works on the rows it finds).
void layCows(forms::FlexGrid& grid, const jet::RecordsetPtr& rs)
{
    udderlists::LayUnderTwoHeadings(rs.get(), grid, rs ? long(rs->Fields().Count()) : 0);
}

} // namespace

vb::Date frmGenericAniReport::UdderRecordingDate() const
{
    // The date comes from the row the recordset stands on, so the chooser's text has to be aligned
    // to its row before this is called. Without recordings the date is today's.
    if (xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1))
        return vb::CDate(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value());
    return xavora::g->g_dtmToday;
}

// Runs one report by its code. The branches share an order: the Returns flags are set before
// CreateBaseQuery turns the selection into a query, the rows are stored in m_Reports before the
// formatting call, and a sort state is set after it, once the columns that ColOf looks up are laid
// out. The branches for DOLC, DOLD, MACON, HLAL, HPSCC and HPMA return for themselves; the
// remaining codes share the tail.
void frmGenericAniReport::LoadUdderHealthReport(std::shared_ptr<clsAniSelectSQL>& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    const QString stockType = FieldText(m_rsStockTypes, "STType").trimmed();
    // A stored sort is laid back; otherwise the grid is marked as sorted by
    // the column the builder ordered the rows by.
    auto sortState = [this](const QString& column) {
        if (!ulvmsgReport->StoredSortColumn().isEmpty()) ulvmsgReport->SetToStoredState(false, false);
        else ulvmsgReport->SortColumn_DataAlreadySorted(column);
    };

    if (code == QLatin1String("DOLC") || code == QLatin1String("DOLD")) {
        const bool byCalving = code == QLatin1String("DOLC");
        const vb::Date today = xavora::g->g_dtmToday;
        vb::Date first, second;
        if (byCalving) {
            // The boxes count days back from today, so the larger number gives the earlier date:
            // 200 in txtEvent1 and 300 in txtEvent2 give a window from 300 to 200 days ago.
            first = today - double(dayCount(txtEvent2));
            second = today - double(dayCount(txtEvent1));
        } else if (chkUseDate->Value() == 1) {
            first = DateOf(dtpFrom);
            second = DateOf(dtpTo);
        }
        // What the fertility list writes into the total lines is not kept.
        QString totalLine = r.m_strTotalLine, totalLine2 = r.m_strTotalLine2, fertilityTable;
        // This call comes first because it fills fertilityTable, which the drying-off run takes
        // below. The code also decides where txtEvent1 goes: DOLC hands its days over in one
        // argument, DOLD in another, and the one not used gets 0.
        m_AniReports->GetFertilityReportData(byCalving ? QStringLiteral("FDDC") : QStringLiteral("FDDD"), first,
                                             second, clsAniSelect, totalLine, totalLine2, QStringLiteral("B"),
                                             vb::Date(), 60, 42, 21, vb::Date(), 100,
                                             byCalving ? static_cast<std::int32_t>(dayCount(txtEvent1)) : 0,
                                             vb::Date(), vb::Date(), vb::Date(), vb::Date(), nullptr, nullptr,
                                             nullptr, byCalving ? 0 : static_cast<std::int32_t>(dayCount(txtEvent1)),
                                             &fertilityTable);
        clsAniSelect->Returns->LactNo = true;
        const QString baseQuery = CreateBaseQuery(*clsAniSelect);
        jet::RecordsetPtr list;
        modOZRI_Indices::RunDOLRReport(Animal_Functions::GetLastRecordingDate(stockType, true), stockType,
                                       baseQuery, fertilityTable, list);
        r.m_rsRptData = list;
        r.FormatDryingOffListReport(m_rsADOEvent1);
        sortState(QString::number(ColOf(QStringLiteral("DryDate"))));
        return;
    }

    if (code == QLatin1String("MACON")) {
        clsAniSelect->Returns->DOBDetail = true;
        const QString baseQuery = CreateBaseQuery(*clsAniSelect);
        std::shared_ptr<jet::ado::Recordset> cases;
        Xav_Functions_Vorlen::BuildMastitisCaseData(m_varAnalysisCells, cases, m_dicReportData, m_rsAllRecordingDates,
                                                    xavora::g_strFirstBovineType, vb::CDate(dtpEvent1->Value()),
                                                    baseQuery, choiceText(cboADOEvent1, ulvcboADOEvent1),
                                                    choiceText(cboADOEvent2, ulvcboADOEvent2), m_rsAnimals);
        r.m_rsADORptData = cases;
        m_ReportsHelper->ShowMastitisData();
        return;
    }

    if (code == QLatin1String("HLAL")) {
        clsAniSelect->Returns->DueDate = true;
        clsAniSelect->Returns->DestinationData = true;
        clsAniSelect->Returns->MgtCode = true;
        const QString baseQuery = CreateBaseQuery(*clsAniSelect);
        // The herd's mobility scoring occasions, kept while the stock type stays.
        std::int32_t latest = 0, coverage = 50;
        // The sessions have to be in m_dicMobilitySessions before the status list is built, since
        // that call takes them as input. latest and coverage are not read again in this method.
        Xav_Functions_Vorlen::GetMobilityScoreSessions(m_dicMobilitySessions, xavora::g_strFirstBovineType, false,
                                                       latest, coverage);
        std::shared_ptr<jet::ado::Recordset> list;
        Xav_Functions_Vorlen::BuildLamenessStatusList(baseQuery, m_dicMobilitySessions, list, m_dicReportData,
                                                      m_varAnalysisCells, xavora::g_strFirstBovineType, vb::Date(),
                                                      QString(), m_rsAnimals);
        r.m_rsADORptData = list;
        // An empty list still has to clear the grid: cutting it to its fixed rows removes the cows
        // of the previous run, and bindUdderRows must not be called without rows.
        if (xavora::DAO_ADO->ADORecordsExistNew(list)) bindUdderRows(*flexReport, list);
        else flexReport->Rows(flexReport->FixedRows());
        r.FormatLamenessActionList(m_varAnalysisCells);
        // This list sits in flexReport, so its sort state belongs to ulvflexReport, and the
        // sortState helper, which works on ulvmsgReport, does not fit.
        if (ulvflexReport->StoredSortColumn().isEmpty())
            ulvflexReport->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("CurrentLameSort"))));
        return;
    }

    // The chosen recording is the row of the recording dates the chooser shows.
    if (cboADOEvent1 && code != QLatin1String("HPMA") && !code.startsWith(QLatin1String("DOL")) &&
        xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1))
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text().trimmed(), QStringLiteral("FullDescription"));

    if (code == QLatin1String("HPSCC")) {
        const QString baseQuery = CreateBaseQuery(*clsAniSelect);
        const QString lactNo = choiceText(cboADOEvent2, ulvcboADOEvent2);
        const QString dim = choiceText(cboADOEvent3, ulvcboADOEvent3);
        // The figures here and the animal lines below take the same base query, lactNo and dim, so
        // both describe the same cows; when a filter changes in one call, the other must follow.
        modOZRI_Indices::RunHPSCCReport(UdderRecordingDate(), stockType, baseQuery, m_varAnalysisCells,
                                        m_varAnalysisCells2, m_varAnalysisCells3, m_varAnalysisCells4,
                                        m_varAnalysisCells5, lactNo, dim, QString(), chkEvent1->Value() == 1);
        std::shared_ptr<jet::ado::Recordset> lines;
        modOZRI_Indices::GetHPSCCAnimalLines(baseQuery, lines, m_dicReportData, m_rsAnimals, lactNo, dim, QString());
        r.m_rsADORptData = lines;
        m_ReportsHelper->m_blnSCCData = true;
        FormatSCCAnalysis(QString(), true);
        return;
    }

    if (code == QLatin1String("HPMA")) {
        const QString baseQuery = CreateBaseQuery(*clsAniSelect);
        modOZRI_Indices::RunHPMAReport(vb::CDate(dtpEvent1->Value()), stockType, baseQuery, m_varAnalysisCells6,
                                       m_varAnalysisCells, m_varAnalysisCells2, m_varAnalysisCells3,
                                       m_varAnalysisCells4, m_varAnalysisCells5, m_varAnalysisCells8,
                                       m_varAnalysisCells7, choiceText(cboADOEvent1, ulvcboADOEvent1),
                                       choiceText(cboADOEvent2, ulvcboADOEvent2), QString(), m_blnDrillDownFlag);
        std::shared_ptr<jet::ado::Recordset> lines;
        modOZRI_Indices::GetHPMAAnimalLines(baseQuery, lines, m_dicReportData, m_rsAnimals, QString());
        r.m_rsADORptData = lines;
        // m_blnDrillDownFlag went into RunHPMAReport as its last argument and is copied after that
        // call, so the helper works with the value the run leaves.
        m_ReportsHelper->m_blnMastitisNoRecordings = m_blnDrillDownFlag;
        m_ReportsHelper->ShowMastitisData();
        return;
    }

    // The cow lists: the animals' status is taken at the chosen recording.
    // (the chooser reads "To" and the date; the selection takes the date).
    clsAniSelect->Selection->DateStatusAt = vb::Format(vb::Variant(UdderRecordingDate()), QStringLiteral("dd/mm/yyyy"));
    // DateStatusAt and StatusAtDate both belong before CreateBaseQuery, or the query would be
    // built without them. The date goes in as day-first text, so 5 March 2021 becomes
    // "05/03/2021".
    clsAniSelect->Selection->StatusAtDate(1);
    const QString baseQuery = CreateBaseQuery(*clsAniSelect);
    const QString lactNo = choiceText(cboADOEvent2, ulvcboADOEvent2);
    const QString dim = choiceText(cboADOEvent3, ulvcboADOEvent3);
    jet::RecordsetPtr list;
    if (code == QLatin1String("ISCC")) {
        modOZRI_Indices::RunISCCReport(UdderRecordingDate(), stockType, baseQuery, list, lactNo, dim, QString());
        r.m_rsRptData = list;
        r.FormatISCCReport(cboADOEvent1->Text());
        // Highest first needs the direction after the column: an ISCC column at 7 gives "7,DESC".
        sortState(QString::number(ColOf(QStringLiteral("ISCC"))) + QStringLiteral(",DESC"));
    } else if (code == QLatin1String("MCPS")) {
        modOZRI_Indices::RunMCPSReport(UdderRecordingDate(), stockType, baseQuery, list, lactNo, dim, QString());
        r.m_rsRptData = list;
        layCows(*msgReport, list);
        r.FormatMonthlyCowPerformanceReport();
        sortState(QString::number(ColOf(QStringLiteral("LSMgtCode"))));
    } else {
        // ISCC and MCPS are tested by name; whatever other code gets this far is run as the UHAL
        // report.
        modOZRI_Indices::RunUHALReport(UdderRecordingDate(), stockType, baseQuery, list, lactNo, dim, QString());
        r.m_rsRptData = list;
        layCows(*msgReport, list);
        r.FormatUdderHealthActionListReport(m_rsADOEvent1, cboADOEvent1->Text().trimmed());
        sortState(QString::number(ColOf(QStringLiteral("CurrentStatus"))));
    }
}
