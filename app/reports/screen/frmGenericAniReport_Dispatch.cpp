// The report screen's dispatch by report code: which builder makes the data
// of a code and which layout lays it into the report grid.
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/output/frmGenericAniReport_PrintState.h"
#include "libs/shared/blocks/clsBlockDisplay.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/animals/reports/HerdHealthData.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

namespace {

using xavora::isOneOf;

// Declared ahead because LoadReconciliation needs it before its definition further down in the
// second unnamed namespace. It reads through the recordset pointer and moves to the first record
// unchecked, so callers test for records first.
void bindRows(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs);

// The herd reconciled on the date picked, against the official herd file for
// "BCMS" and "NIHL"; switching from the user-controlled sort to a compared
// type sorts the records held again and lays them out afresh, switching back
// only takes the total lines off the rows shown.  The reconciliation's own
// layout then groups, colours and totals the rows.  An error of the build is
// shown and leaves no rows; it never ends the program.
void LoadReconciliation(frmGenericAniReport& f, clsAniSelectSQL& clsAniSelect)
{
    // The report object, the grid and the type last laid out all belong to the form, so a run
    // depends on what the run before left in them.
    CReports& r = *f.m_Reports;
    forms::FlexGrid& grid = *f.flexReport;
    const QString code = r.m_strRpt;
    // "BCMS", and "LREC" with an empty type list, stay on this first value; "NIHL" has its own
    // type, and "LREC" with a list takes the Code of the list's current record.
    long type = ERT_BCMS_STATEMENT;
    if (code == QLatin1String("NIHL")) type = ERT_NI_HERD_FILE;
    else if (code == QLatin1String("LREC") && xavora::DAO_ADO->ADORecordsExistNew(f.m_rsADOEvent1))
        type = static_cast<long>(vb::CLng(f.m_rsADOEvent1->Fields(QStringLiteral("Code")).Value()));
    // Made on every run, also when the records held are used again, so the delete further down
    // applies whichever way the rows come.
    const QString baseQuery = f.CreateBaseQuery(clsAniSelect);
    const long last = f.m_lngLastReconciliationType;
    const bool comparedNow = type == ERT_BCMS_STATEMENT ||
                             type == ERT_NI_HERD_FILE;
    const bool comparedBefore = last == ERT_BCMS_STATEMENT ||
                                last == ERT_NI_HERD_FILE;
    bool bind = true;
    // Both shortcuts need the records of an earlier run. After a failed build that pointer is
    // null, so the next run goes to the last branch and builds again.
    if (last == ERT_USER_CONTROLLED && comparedNow && r.m_rsADORptData) {
        grid.Rows(grid.FixedRows());
        // The sort reorders the recordset already held without asking the database again; the rows
        // are then laid in afresh from it in the new order.
        r.m_rsADORptData->setSort(Animal_Reports::ReconciliationOrderBy());
        f.RemoveTotals();
    } else if (comparedBefore && type == ERT_USER_CONTROLLED && r.m_rsADORptData) {
        // The rows stay as they are (with their tags); only the totals go.
        f.RemoveTotals();
        // Laying the rows in again would create new ones and lose the tags the present rows carry.
        bind = false;
    } else {
        // "LREC" hands over no herd file, even when the type chosen from its list is a compared
        // one.
        const bool withFile = code == QLatin1String("BCMS") || code == QLatin1String("NIHL");
        try {
            r.m_rsADORptData = Animal_Reports::GetReconciliationRS(
                baseQuery, vb::CDate(f.dtpEvent1->Value()), f.cboEvent1->Text(), type,
                withFile ? f.m_rsHerdListFile : std::shared_ptr<jet::ado::Recordset>());
        } catch (const vb::Error& e) {
            // Handled here so that the code below still runs: the type is remembered, the
            // temporary query is deleted and the grid is cut to its headings.
            ErrorHandling::ShowErrorBox(e.Number(), e);
            r.m_rsADORptData.reset();
        }
    }
    // Remembered only now, since the branches above compare it with the type of the previous run.
    f.m_lngLastReconciliationType = type;
    xavora::DAO_ADO->DBDeleteTempQuery(baseQuery);
    if (bind) {
        grid.Rows(grid.FixedRows());
        // A null or empty recordset stops here, leaving only the heading rows set by the line
        // above.
        if (xavora::DAO_ADO->ADORecordsExistNew(r.m_rsADORptData)) bindRows(grid, r.m_rsADORptData);
    }
    // Runs on all three ways, also after a failed build, so the layout must cope with a grid that
    // has no data rows and a null recordset.
    r.FormatExtDetail(type);
}

} // namespace

// Each branch handles its codes to the end and returns, so a code is run by the first branch that
// names it and one named nowhere reaches the raise at the bottom. blnDisplayOnly is looked at only
// for "FTVA", the fertility list and the Johne's reports; the other branches do not consult it and
// run the same either way.
void frmGenericAniReport::DispatchReport(std::shared_ptr<clsAniSelectSQL>& clsAniSelect, bool blnDisplayOnly)
{
    const QString code = m_Reports->m_strRpt;
    CReports& r = *m_Reports;

    if (code == QLatin1String("FTVA")) {
        // With blnDisplayOnly set, the records held from the last build are only laid out again,
        // so a tick in the detail boxes needs no new build.
        if (!blnDisplayOnly) {
            const QString baseQuery = CreateBaseQuery(*clsAniSelect);
            // Without the data nothing is laid out or saved. The settings are stored only after a
            // build that succeeded, so day counts that fail to convert never reach the data set.
            if (!BuildVetsActionList(baseQuery)) return;
            SaveVetsActionListSettings(false);
        }
        // The medication and fertility boxes count only while the detailed box is ticked; a tick
        // left in them is ignored in the short list.
        const bool detailed = chkVALDetailed->Value() == 1;
        r.FormatVetsActionList(detailed && chkVALMedication->Value() == 1, detailed && chkVALFertility->Value() == 1);
        const QString byCode = QString::number(ColOf(QStringLiteral("LSMgtCode")));
        // Both kinds of list go back to a stored sort if there is one, and are otherwise marked as
        // already in LSMgtCode order without sorting again. The detailed list then has sorting by
        // the user switched off.
        if (detailed) {
            if (!ulvflexReport->StoredSortColumn().isEmpty()) ulvflexReport->SetToStoredSortRow(false);
            else ulvflexReport->SortColumn_DataAlreadySorted(byCode);
            ulvflexReport->AllowSort(false);
        } else if (!ulvflexReport->StoredSortColumn().isEmpty()) {
            ulvflexReport->SetToStoredState(false, false);
        } else {
            ulvflexReport->SortColumn_DataAlreadySorted(byCode);
        }
        return;
    }

    if (isOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS",
                       "SFFL", "SFET", "FAPD", "FNIC", "FVAR"})) {
        const bool useDates = chkUseDate->Value() == 1;
        const bool useDates1 = chkUseDate1->Value() == 1;
        const bool useDates2 = chkUseDate2->Value() == 1;
        bool extraOnly = blnDisplayOnly;
        DryOffDayCountDefaults();   // a favourites file may leave them empty
        // The dates are read from their pickers whether or not their boxes are ticked; the flag
        // handed over in front of each pair tells whether it was chosen. The same three flags go
        // to the layout, so both work from one reading of the boxes.
        r.GetAnimalFertilityReportData(clsAniSelect, extraOnly, txtEvent1->Text(), txtEvent2->Text(),
                                       dtpEvent1->Value(), useDates, dtpFrom->Value(), dtpTo->Value(), useDates1,
                                       dtpFrom1->Value(), dtpTo1->Value(), useDates2, dtpFrom2->Value(),
                                       dtpTo2->Value());
        r.FormatFertilityGrid(useDates, useDates1, useDates2);
        // The two due date lists, "FDDD" and "FDDC", open in DueDate order and the other codes of
        // this group in MgtCode order.
        const bool byDue = code == QLatin1String("FDDD") || code == QLatin1String("FDDC");
        // The sort's own events take the total lines off before it and lay
        // them back last after it.
        ulvmsgReport->SortColumn(QString::number(ColOf(byDue ? QStringLiteral("DueDate") : QStringLiteral("MgtCode"))));
        return;
    }

    if (code == QLatin1String("FUEX")) {
        // No data is built in this branch: the layout works from the global dictionary, which has
        // to be filled before the report is run.
        vb::DictionaryPtr events = xavora::g->g_dicEventAfterPDPlus;
        r.FormatUnexpectedEventsAfterPDPlus(events);
        ulvmsgReport->SortColumn_DataAlreadySorted(QString::number(ColOf(QStringLiteral("LSMgtCode"))));
        return;
    }

    if (code == QLatin1String("CALM")) {
        const QString baseQuery = TempName(QStringLiteral("TEMP_ANI_SELECT_BASE"));
        // Val reads a leading number and gives 0 for a text without one, so "12x" counts as 12 and
        // an empty box as 0. The day counts of "FTVA" go through CLng instead, which raises an
        // error on such texts.
        r.GetCalvingMonitorData(static_cast<long>(vb::Val(txtEvent1->Text())), static_cast<long>(vb::Val(txtEvent2->Text())),
                                clsAniSelect, baseQuery, m_varAnalysisCells, m_dtmGraphDates);
        // Set before the layout runs, and only once the data call has come back without an error.
        m_ReportsHelper->m_blnCalvingData = true;
        r.FormatCalvingMonitor(m_varAnalysisCells, m_dtmGraphDates, m_lngParameter1, m_lngDrillDownPeriod,
                               m_strDrillDownKind, QString(), true);
        return;
    }

    if (code == QLatin1String("FTCO")) {
        m_ReportsHelper->RunConception(*clsAniSelect);
        return;
    }

    if (code == QLatin1String("HHA")) {
        LoadHerdHealthAnalysis(*clsAniSelect);
        return;
    }

    if (isOneOf(code, {"DOLC", "DOLD", "HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "MACON", "HLAL"})) {
        LoadUdderHealthReport(clsAniSelect);
        return;
    }

    if (code == QLatin1String("MOLA")) {
        LoadMobilityAnalysis(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) {
        // The fields to return have to be switched on before the loader is called, since it is
        // handed this same selection to work from.
        clsAniSelect->Returns->DOBDetail = true;
        clsAniSelect->Returns->CurrentStatus = true;
        // Both month starts go back to 0, so a month picked in an earlier analysis does not carry
        // over into this run.
        m_lngMonthStart[1] = m_lngMonthStart[2] = 0;
        LoadScoreAnalysis(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("MMP")) {
        LoadMilkAnalysis(*clsAniSelect, m_blnYieldWindowOnlyRun);
        return;
    }
    if (code == QLatin1String("FTSH") || code == QLatin1String("SVPF")) {
        auto& returns = *clsAniSelect->Returns;
        // One chained assignment turns on all five fields; the selection object is changed itself,
        // so they stay on after the loader returns.
        returns.DOBDetail = returns.EarTag = returns.MgtCode = returns.LSType = returns.DestinationData = true;
        LoadServiceAnalysis(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("FTPR")) {
        LoadConceptionAnalysis(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("EMED")) {
        LoadEventsDiary(*clsAniSelect);
        return;
    }
    if (isOneOf(code, {"JFTD", "JCSR", "JHSG", "JRBY", "JHSF"})) {
        LoadJohnesReport(*clsAniSelect, blnDisplayOnly);
        return;
    }

    if (isOneOf(code, {"LREC", "BCMS", "NIHL"})) {
        LoadReconciliation(*this, *clsAniSelect);
        return;
    }
    if (code == QLatin1String("MHPS")) {
        // The herd production summary reads the herd's group entries, shown
        // one column per field as the grid bound to them shows them.
        CreateBaseQuery(*clsAniSelect);
        try {
            r.m_rsRptData = m_AniReports->GetGroupMoveRecords();
        } catch (const vb::Error& e) {
            ErrorHandling::ShowErrorBox(e.Number(), e);
            r.m_rsRptData.reset();
        }
        // A null recordset here means the build failed and the user has seen the error; cutting
        // the grid to its headings removes the rows of an earlier run.
        if (r.m_rsRptData) r.FormatPlainGrid();
        else msgReport->Rows(msgReport->FixedRows());
        return;
    }

    // The beef performance reports: cost, sales, margin, profit and weight gain.
    if (isOneOf(code, {"COST", "SALE", "MARG", "PPR", "WEIG"})) {
        LoadBeefPerformance(*clsAniSelect);
        return;
    }

    // Dairy margins: the cows' lactation events, laid out under two heading rows.
    if (code == QLatin1String("DCPR")) {
        // This loader fills msgReport through the screen's own m_AniReports, while the milk and
        // lactation loaders below fill flexReport from a CAniReports made for the one run.
        LoadDairyMargins(clsAniSelect);
        return;
    }
    // Milk quality: the three latest recordings up to the one chosen.
    if (code == QLatin1String("DMPR")) {
        // The date comes from the text of the recording list. If that is empty or no date, the
        // latest recording of the stock type is used, and if its serial is 0 the working date.
        LoadDairyMilkPerformance(clsAniSelect);
        return;
    }
    // Milk yield performance: seven recordings of each cow with their changes.
    if (code == QLatin1String("DYPR")) {
        // At most seven days are taken, and days later than the one reported on are skipped
        // without counting towards the seven. On the "BRINK" tab the same days go to the month
        // calved view instead of the cow rows.
        LoadDairyYieldPerformance(clsAniSelect);
        return;
    }
    // The last lactation of each cow, or every lactation of each averaged.
    if (code == QLatin1String("DLLS") || code == QLatin1String("DLHS")) {
        // The loader reads the report code again to tell "DLHS" from "DLLS", so a further code
        // sent here would be run as the last lactation summary.
        LoadLactationSummary(*clsAniSelect);
        return;
    }

    // The fertility action table, the fertility indices, animal relations and calves at foot.
    if (code == QLatin1String("FTAT")) {
        LoadFertilityActionTable(*clsAniSelect);
        return;
    } else if (code == QLatin1String("FIND")) {
        LoadFertilityIndices(clsAniSelect);
        return;
    } else if (code == QLatin1String("ANIR")) {
        // Takes no selection, like the loaders of "SMVT", "SLAM", "SSAL", "SFIN" and "STM", so
        // settings made on clsAniSelect here would not reach them as an argument.
        LoadAnimalRelations();
        return;
    } else if (code == QLatin1String("CAF")) {
        LoadCalvesAtFoot(*clsAniSelect);
        return;
    }

    // The sheep lamb reports, the flock movement book, lambing summary and sales.
    if (isOneOf(code, {"SLDT", "SLDN", "SLSW", "SEHS", "SSVP"})) {
        LoadSheepLambReport(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("SMVT")) {
        LoadSheepMovementBook();
        return;
    }
    if (code == QLatin1String("SLAM")) {
        LoadSheepLambingSummary();
        return;
    }
    if (code == QLatin1String("SSAL")) {
        LoadSheepSales();
        return;
    }
    // The flock genetics and financial summaries.
    if (code == QLatin1String("SFGN")) {
        LoadSheepGeneticsSummary(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("SFIN")) {
        LoadSheepFinancialSummary();
        return;
    }

    // The sheep and goat movement book: read once, laid out by its view tabs.
    if (code == QLatin1String("STM")) {
        LoadMovementBook();
        return;
    }
    // The health treatment list, the medicine record book and the feed report.
    if (isOneOf(code, {"MED", "NOAHH", "FEED"})) {
        LoadHealthReport(*clsAniSelect);
        return;
    }
    if (code == QLatin1String("SMED")) {
        LoadSheepHealthEvents(*clsAniSelect);
        return;
    }

    // A code added to the chooser needs a branch above; without one the run ends in this error
    // instead of showing an empty grid.
    vb::Raise(88001, QStringLiteral("frmGenericAniReport Load Data"), QStringLiteral("Unknown Report Type"));
}

// Works in a fixed order: the days at risk, then the events and monthly table, then the treatments
// if asked for, and last the view of the selected tab. The view is handed only the tab's key, so
// all it shows must be in the members and flags by then.
void frmGenericAniReport::LoadHerdHealthAnalysis(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    auto& g = *xavora::g;
    m_lngMonthStart[1] = 0;
    m_lngMonthStart[2] = 0;
    const vb::Variant lagText(txtHHALag->Text());
    // A lag that is empty or not a number counts as 0 and raises no error.
    const auto lag = static_cast<std::int32_t>(vb::IsNumeric(lagText) ? vb::CLng(lagText) : 0);
    const QString baseQuery = CreateBaseQuery(clsAniSelect);

    // The days at risk: built here until the herd's monthly build at the
    // data set's opening keeps them.
    if (!g.g_dicDaysOnFarm.isSet() || g.g_dicDaysOnFarm->Count() == 0) {
        auto handling = std::dynamic_pointer_cast<CAniHandling>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
        if (!handling) return;   // the loader has told the user
        // The global is 0 only during the build and is put back on both ways out. Without the
        // catch, an error would leave it at 0 for everything that runs later; the rethrow still
        // lets the caller see the error.
        const auto flavour = g.conXavora;
        g.conXavora = 0;
        try {
            // Only the first letter of the stock type is passed, so "B10" is built as "B".
            handling->SetLivestockDaysAtRisk(r.m_strLSType.left(1));
        } catch (...) {
            g.conXavora = flavour;
            throw;
        }
        g.conXavora = flavour;
    }

    std::shared_ptr<jet::ado::Recordset> events;
    HerdHealthTable months;
    QString totalLine;
    // A field can be read only at a current record, so the list must exist and stand neither
    // before its first nor past its last record. Otherwise the event number is 0.
    const std::int32_t eventNo =
        m_rsEvents && !m_rsEvents->EOF_() && !m_rsEvents->BOF_()
            ? static_cast<std::int32_t>(vb::CLng(m_rsEvents->Fields(QStringLiteral("DSIDNo")).Value()))
            : 0;
    // The results come back through the arguments: the events, monthly table and total line into
    // locals that are stored below, the others straight into members such as m_strGraphTitle3,
    // m_strBaseSQL and m_rsAnimals. Many neighbouring arguments are null or empty, so count
    // positions with care when changing the call.
    r.GetHerdHealthAnalysisData(baseQuery, g.g_dtmToday, events, m_dicReportData, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &m_strGraphTitle3, &totalLine, vb::Variant(), vb::Variant(), -1,
                                eventNo, vb::Variant(), vb::Variant(), txtEvent1->Text().trimmed(),
                                QStringLiteral("HHA"), nullptr, nullptr, nullptr, &m_strBaseSQL, &m_strBaseSQLOrder,
                                -1, lag, &months, &m_rsAnimals, txtEvent2->Text());
    m_varAnalysisCells5 = CReports::HerdHealthTableRows(months);
    r.m_rsADORptData = events;
    r.m_strTotalLine = totalLine;
    m_ReportsHelper->m_blnHerdHealthData = true;
    // Cleared on every run and set again only by LoadHerdHealthTreatments, so treatments of an
    // earlier run are not taken for this one's when the box is not ticked.
    m_ReportsHelper->m_blnHerdHealthTreatments = false;
    if (chkEvent1->Value() == 1) LoadHerdHealthTreatments();

    const forms::Tab* tab = tabRptView->SelectedItem();
    // No selected tab gives an empty key, and it is left to the helper to choose the view for it.
    m_ReportsHelper->FormatHerdHealthView(tab ? tab->Key() : QString(), true);
    // The notes panel follows the event analysed.
    if (!r.m_blnSetUpScreen && Printing().objNotes) {
        Printing().objNotes->AddInfo1(eventNo);
        Printing().objNotes->refresh();
    }
}

// Adds the treatments to an analysis already built; LoadHerdHealthAnalysis calls it after making
// its base query and before the view is laid out. The query is not a parameter: its name is worked
// out again from the same temporary name stem.
void frmGenericAniReport::LoadHerdHealthTreatments()
{
    // One box governs both ends: unticked, the from and to dates are both passed as empty values.
    const bool dates = chkUseDate->Value() == 1;
    jet::RecordsetPtr treatments;
    m_Reports->GetHerdHealthAnalysisTreatmentData(TempName(QStringLiteral("TEMP_ANI_SELECT_BASE")), treatments,
                                                  vb::Variant(), vb::Variant(),
                                                  dates ? dtpFrom->Value() : vb::Variant(),
                                                  dates ? dtpTo->Value() : vb::Variant());
    m_Reports->m_rsRptData2 = treatments;
    m_ReportsHelper->m_blnHerdHealthTreatments = true;
}

// Returns false only when the handling object cannot be made. A day count that does not convert,
// or a failing build, leaves by an error instead, and in both cases the records held before stay
// in place because they are replaced only at the end.
bool frmGenericAniReport::BuildVetsActionList(const QString& strBaseQuery)
{
    auto handling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!handling) return false;   // the loader has told the user
    // A day count that is not a number fails with a conversion error.
    auto days = [](const forms::TextBox* box) {
        return static_cast<std::int32_t>(vb::CLng(vb::Variant(box->Text())));
    };
    std::shared_ptr<jet::ado::Recordset> data;
    // The day counts are plain integers told apart only by position, so two swapped boxes would
    // compile and give a wrong list.
    handling->GetVetsActionListData(data, vb::CDate(dtpVALDate->Value()), days(txtVALMedInLast), days(txtVALVWP),
                                    days(txtVALNSB), days(txtVALS2PD), days(txtVALPrNCFrom), days(txtVALPrNCTo),
                                    days(txtVALPoNCFrom), days(txtVALPoNCTo), strBaseQuery, m_Reports->m_strLSType,
                                    days(txtVALRemainOnRpt));
    m_Reports->m_rsADORptData = data;
    return true;
}

// Keeps m_strVALSettings as the texts last seen. With blnRememberOnly the boxes are only noted as
// the new baseline; without it, the texts that differ from the baseline are written as parameters
// first.
void frmGenericAniReport::SaveVetsActionListSettings(bool blnRememberOnly)
{
    if (m_Reports->m_strRpt != QLatin1String("FTVA")) return;
    // The two arrays and m_strVALSettings are matched by index, so an entry must have the same
    // place in all three. Slot 0 is a filler that keeps the numbering from 1 to 6.
    forms::TextBox* boxes[] = {nullptr,           txtVALPoNCFrom, txtVALPoNCTo,      txtVALPrNCFrom,
                               txtVALPrNCTo,      txtVALMedInLast, txtVALRemainOnRpt};
    const char* names[] = {nullptr, "MPONC1", "MPONC2", "MPRNC1", "MPRNC2", "MVtMeds", "MVALCapDays"};
    // A "Reporting Only" user runs the list with the day counts typed, but
    // writes nothing to the data set.
    if (!blnRememberOnly && !xavora::g->g_blnRPT) {
        // The parameters are kept per kind of stock: with type "B10" the letter is "B", and the
        // first box is stored under "BMPONC1".
        const QString letter = m_Reports->m_strLSType.left(1);
        for (int i = 1; i <= 6; ++i)
            if (boxes[i]->Text() != m_strVALSettings[i])
                xavora::pf->Add_Amend_Parameter_Field(letter + QLatin1String(names[i]), boxes[i]->Text());
    }
    // Must follow the writing loop: taken earlier, the baseline would equal the boxes and no
    // change would be found.
    for (int i = 1; i <= 6; ++i) m_strVALSettings[i] = boxes[i]->Text();
}

// Turns up to three codes into one condition joined by strJoin. The codes are passed by reference
// and emptied once they are in the text, so the caller can hand on both the condition and the
// codes without applying a code twice.
QString frmGenericAniReport::EventFilterText(const QString& strJoin, QString& strGroupNo, QString& strFixed,
                                             QString& strIDType)
{
    // Without a join word the codes are left as they are, for the caller to pass on singly.
    if (strJoin.isEmpty()) return QString();
    QString filter;
    if (!strGroupNo.isEmpty()) {
        // The group number is a number of the data set's own list; anything
        // else is refused rather than written into the condition.
        bool ok = false;
        // The whole text has to be a number: "12" passes, while "12a" is refused. The condition is
        // written from the converted number, not from the text.
        const long group = strGroupNo.toLong(&ok);
        if (!ok)
            vb::Raise(13, QStringLiteral("frmGenericAniReport EventFilterText"), QStringLiteral("Type mismatch"));
        filter += strJoin + QStringLiteral(" deadstock.DSGroup = ") + QString::number(group) + QLatin1Char(' ');
    }
    if (!strFixed.isEmpty())
        filter += strJoin + QStringLiteral(" deadstock.DSFixed = ") + ulvshared::SqlQuote(strFixed) + QLatin1Char(' ');
    if (!strIDType.isEmpty())
        filter += strJoin + QStringLiteral(" deadstock.DSIDType = ") + ulvshared::SqlQuote(strIDType) + QLatin1Char(' ');
    // Each part begins with the join word, so the first one is cut off. With "OR", group 5 and a
    // fixed code, "OR deadstock.DSGroup = 5 OR deadstock.DSFixed = ..." loses its first two
    // characters. With no codes at all the text stays empty.
    filter = filter.mid(strJoin.size());
    strGroupNo.clear();
    strFixed.clear();
    strIDType.clear();
    return filter;
}

namespace {

// The records of a report recordset as rows of the hierarchical grid under
// its fixed rows, one column per field in field order.
void bindRows(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    // Read once, as it sets both the number of columns and the number of cells joined for each
    // record.
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    // Keeps at least one column beyond the fixed ones: with one fixed column and no fields the
    // grid still gets two.
    grid.Cols(std::max(fields, grid.FixedCols() + 1));
    // Drops the rows of the run before while keeping the headings, since AddItem below only
    // appends.
    grid.Rows(grid.FixedRows());
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
        grid.AddItem(cells.join(QLatin1Char('\t')));
    }
    // The loop ends past the last record; going back to the first leaves a current record for code
    // that reads the recordset next.
    rs->MoveFirst();
    grid.Redraw(true);
}

QString dateText(const vb::Variant& v) { return vb::Format(v, QStringLiteral("dd/mm/yyyy")); }

} // namespace

void frmGenericAniReport::LoadEventsDiary(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    const QString firstType = xavora::g_strFirstBovineType;
    // The type chosen on the screen is overwritten, so the diary covers the first bovine type, or
    // "B10" when none is known. This has to come before CreateBaseQuery, which is given the
    // selection.
    clsAniSelect.Selection->LSIDType = firstType.isEmpty() ? QStringLiteral("B10") : firstType;
    clsAniSelect.Returns->LactNo = true;
    clsAniSelect.ADOQuery = true;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);

    // The event type chosen in the filter: its group, fixed code and
    // identifier type, or a condition joining them.
    QString group, fixed, idType, filter;
    // Compared by the text shown, since the extra first item is added by the combo wrapper.
    const bool allItem = ulvcboPMBCriteria1 && cboPMBCriteria1->Text() == ulvcboPMBCriteria1->EXTRA_FIRST_ITEM();
    if (!allItem && m_rsADOEvent1 &&
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboPMBCriteria1->Text(), QStringLiteral("FullDescription"))) {
        // Reads the record the list stands on, so it may be used only after AlignADORS has found
        // the chosen text. A text that is not found skips this block and leaves all four filter
        // texts empty, as the extra first item does.
        auto field = [this](const char* name) {
            return vb::NzStr(m_rsADOEvent1->Fields(QString::fromLatin1(name)).Value()).trimmed();
        };
        // A type that is an item (the score, lameness and mastitis items,
        // the treatments) sits in no group of the list: group 0 there means
        // none, and the item's own code selects its events.
        group = field("SLGNo");
        if (group == QLatin1String("0")) group.clear();
        fixed = field("DSFixed");
        idType = field("DSIDType");
        // A join word in JType moves the codes into filter and empties group, fixed and idType; an
        // empty JType leaves filter empty and the three codes in use.
        filter = EventFilterText(field("JType"), group, fixed, idType);
    }
    const bool dates = chkPMBUseDates->Value() == 1;
    std::shared_ptr<jet::ado::Recordset> events;
    Animal_Reports::LoadLamenessEvents(baseQuery, events, dates ? dtpPMBCriteriaFrom->Value() : vb::Variant(),
                                       dates ? dtpPMBCriteriaTo->Value() : vb::Variant(), group, fixed, idType, filter,
                                       0);
    r.m_rsADORptData = events;
    // Without events the grid is cut to its headings, or the rows of the last run would remain.
    if (events && events->RecordCount() != 0) bindRows(*flexReport, events);
    else flexReport->Rows(flexReport->FixedRows());
    xavora::DAO_ADO->DBDeleteTempQuery(baseQuery);
    r.FormatViewAmendEvents(true, false, false);

    if (!ulvflexReport->StoredSortColumn().isEmpty()) {
        ulvflexReport->SetToStoredState(false, true);
    } else {
        const QString byDate = QString::number(ColOf(QStringLiteral("EventDate")));
        // For all event types the records are taken as already in date order and the column is
        // only marked; for a chosen type they are sorted here.
        if (allItem) ulvflexReport->SortColumn_DataAlreadySorted(byDate);
        else ulvflexReport->SortColumn(byDate);
        // Rows count from 0, so one heading row and ten events give 11 rows and 10 as the last.
        // With no events the last is 0, which is below FixedRows, and the cursor is not moved. A
        // stored sort does not come this way.
        const long last = flexReport->Rows() - 1;
        if (last >= flexReport->FixedRows()) {
            flexReport->Row(last);
            flexReport->TopRow(last);
        }
    }
    // The ampersand marks the access key, so the three captions must keep different letters: A, D
    // and E.
    cmdCommit->Caption(QStringLiteral("&Analysis Report"));
    cmdDelete->Caption(QStringLiteral("&Delete"));
    cmdAbandon->Caption(QStringLiteral("&Exit"));
}

// Runs five reports in the same steps: pick the date, have the handling object collect the data in
// the mode of the code, lay any test rows into the grid, then call the layout of the code. The two
// chains of codes, for data and for layout, must be kept in step.
void frmGenericAniReport::LoadJohnesReport(clsAniSelectSQL& clsAniSelect, bool blnDisplayOnly)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    // The chosen herd test; the working date when the herd has none.
    auto testDate = [this]() -> vb::Variant {
        if (!xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent1)) return vb::Variant(xavora::g->g_dtmToday);
        xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text(), QStringLiteral("FullDescription"));
        return m_rsADOEvent1->Fields(QStringLiteral("Code")).Value();
    };
    // Both values are checked as dates before they are converted, so an unset m_dtmTestDate gives
    // false and not a conversion error.
    auto sameDay = [this](const vb::Variant& a) {
        return vb::IsDate(a) && vb::IsDate(m_dtmTestDate) && vb::CDate(a) == vb::CDate(m_dtmTestDate);
    };
    // Regroups the results held in m_dicReportData from an earlier full run without a new query.
    // The last argument, true here and false after a build, tells the layout which case it is.
    if (code == QLatin1String("JRBY") && blnDisplayOnly) {
        const QString by = xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent2)
                               ? vb::NzStr(m_rsADOEvent2->Fields(QStringLiteral("Code")).Value())
                               : QStringLiteral("C");
        r.FormatJohnesResultsByReport(by, m_dicReportData, true);
        return;
    }
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    auto handling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!handling) return;   // the loader has told the user
    std::shared_ptr<jet::ado::Recordset> tests;
    CAniHandling::JohnesArray data1, data2;
    // The current status report takes its date from the date picker; the other four take the herd
    // test chosen in the list.
    const vb::Variant date = code == QLatin1String("JCSR") ? dtpEvent1->Value() : testDate();
    const QString day = dateText(date);
    // Made once and kept across runs, then handed over by address. The display-only run of "JRBY"
    // relies on it still being there.
    if (!m_dicReportData) m_dicReportData = std::make_shared<vb::Dictionary>();
    if (code == QLatin1String("JFTD")) {
        const bool byStatus = r.m_strRptSuffix == QLatin1String("S");
        // The global is copied to a local because the call takes its address and may put another
        // dictionary there; the line after the call stores the result back.
        vb::DictionaryPtr rejected = xavora::g->g_dicDrillDownData;
        handling->GetJohnesData(tests, data1, data2, baseQuery, 0, QString(), day, day, true, false, nullptr,
                                &m_dicReportData, nullptr, false, false,
                                byStatus ? CAniHandling::JR_FULL_TEST_DETAILS_CUR_STATUS
                                         : CAniHandling::JR_FULL_TEST_DETAILS,
                                &rejected);
        xavora::g->g_dicDrillDownData = rejected;
    } else if (code == QLatin1String("JCSR")) {
        // The status report collects into its own second dictionary and leaves m_dicReportData as
        // it was; its layout is given both.
        if (!m_dicReportData1) m_dicReportData1 = std::make_shared<vb::Dictionary>();
        handling->GetJohnesData(tests, data1, data2, baseQuery, 0, QString(), QString(), day, false, false, nullptr,
                                &m_dicReportData1, nullptr, false, false, CAniHandling::JR_CURRENT_STATUS);
    } else if (code == QLatin1String("JHSG")) {
        // The two herd summaries and the status report pass an empty text ahead of the day, while
        // "JFTD" and "JRBY" pass the test day twice.
        handling->GetJohnesData(tests, data1, data2, baseQuery, 0, QString(), QString(), day, false, false, nullptr,
                                &m_dicReportData, nullptr, false, false, CAniHandling::JR_HERD_SUMMARY_GRAPHICAL);
        // The graphical summary is laid out from data1 and the dictionary, so the test records are
        // dropped and no rows are bound below.
        tests.reset();
    } else if (code == QLatin1String("JRBY")) {
        handling->GetJohnesData(tests, data1, data2, baseQuery, 0, QString(), day, day, true, false, nullptr,
                                &m_dicReportData, nullptr, false, false, CAniHandling::JR_RESULTS_BY);
    } else {
        // Reached by "JHSF", the one code left of the five sent here; a sixth code without a
        // branch of its own would also run as the herd summary.
        handling->GetJohnesData(tests, data1, data2, baseQuery, 0, QString(), QString(), day, false, false, nullptr,
                                &m_dicReportData, nullptr, false, false, CAniHandling::JR_HERD_SUMMARY);
    }
    handling.reset();
    // The herd summary's values (bulk value and result, test date, the
    // shares by status) head its print.
    m_strJohnesHerdSummary.clear();
    // The values are in row 1, so the array needs at least two rows; with fewer the heading values
    // stay empty, having been cleared above.
    if ((code == QLatin1String("JHSG") || code == QLatin1String("JHSF")) && data2.size() > 1)
        for (const vb::Variant& v : data2[1]) m_strJohnesHerdSummary.push_back(vb::NzStr(v));
    // The reset comes before the rows are bound, because bindRows clears only what is below the
    // fixed rows and keeps the fixed rows and columns it finds.
    xavora::pf->ResetFlexGridForData(*flexReport, true, true, true);
    r.m_rsADORptData = tests;
    if (xavora::DAO_ADO->ADORecordsExistNew(tests)) bindRows(*flexReport, tests);

    if (code == QLatin1String("JFTD")) {
        r.FormatJohnesFullTestDetails(false, date, m_blnDrillDownFlag, r.m_strRptSuffix == QLatin1String("S"),
                                      m_dicReportData, sameDay(date));
    } else if (code == QLatin1String("JCSR")) {
        r.FormatJohnesCurrentStatus(m_dicReportData, vb::CDate(date), sameDay(date), m_dicReportData1);
    } else if (code == QLatin1String("JHSG")) {
        r.FormatJohnesHerdSummaryGraphical(data1, m_dicReportData);
    } else if (code == QLatin1String("JRBY")) {
        // "C" stands in when the second list has no records, the same default as in the
        // display-only run, so both group alike.
        const QString by = xavora::DAO_ADO->ADORecordsExistNew(m_rsADOEvent2)
                               ? vb::NzStr(m_rsADOEvent2->Fields(QStringLiteral("Code")).Value())
                               : QStringLiteral("C");
        r.FormatJohnesResultsByReport(by, m_dicReportData, false);
    } else {
        // The dates of the chosen test and the seven before it, latest first.
        std::vector<vb::Variant> dates(9);
        // The dates use places 1 to 8 of nine; place 0 is not filled. Row 1 of the data is used if
        // there is one, else row 0. A short row fills what it can: with four entries places 1 to 3
        // are set and 4 to 8 stay empty.
        if (!data1.empty()) {
            const auto& row = data1.size() > 1 ? data1[1] : data1[0];
            for (size_t i = 1; i < dates.size() && i < row.size(); ++i) dates[i] = row[i];
        }
        r.FormatJohnesHerdSummary(dates, m_dicReportData, sameDay(date));
    }
}
