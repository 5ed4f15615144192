// The report chooser's herd report dispatcher: the fertility, production,
// lameness, mastitis, event, Johne's and summary reports of the "&Reports"
// tab.  It runs a report by handing its code and criteria to the generic
// animal report screen, reacts when the enterprise of a recording-date report
// changes, and binds the criteria combos to their lists.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/rptFertilityActionChart.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/reports/summaries/rptProductionSummary.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

using namespace forms;

namespace {

// The codes this dispatcher claims. A new herd report needs its code here as well as a branch
// below, or PerformHerdReportAction returns false and the code goes on to the animal dispatcher.
const QStringList& herdCodes()
{
    static const QStringList codes = {
        QStringLiteral("FTSH"),  QStringLiteral("FTCO"),  QStringLiteral("FTSU"),  QStringLiteral("MMP"),
        QStringLiteral("FTPR"),  QStringLiteral("FTAC"),  QStringLiteral("FTVA"),  QStringLiteral("MHPS"),
        QStringLiteral("HLMA"),  QStringLiteral("MAIC"),  QStringLiteral("HDSUM"), QStringLiteral("FTSUM"),
        QStringLiteral("PRSUM"), QStringLiteral("HPSCC"), QStringLiteral("HPMA"),  QStringLiteral("ISCC"),
        QStringLiteral("MCPS"),  QStringLiteral("HHAL"),  QStringLiteral("HLMOB"), QStringLiteral("MBCS"),
        QStringLiteral("MACON"), QStringLiteral("HHAZ"),  QStringLiteral("SCCAL"), QStringLiteral("HHA"),
        QStringLiteral("CALM"),  QStringLiteral("MOLA"),  QStringLiteral("HLAL"),  QStringLiteral("HERDS"),
        QStringLiteral("BLOCK"), QStringLiteral("JFTD"),  QStringLiteral("JHSG"),  QStringLiteral("JRBY"),
        QStringLiteral("JHSF"),  QStringLiteral("JCSR")};
    return codes;
}

using xavora::isOneOf;

// Criteria travel as text, so the date is written day first: 5 March 2024 becomes "05/03/2024".
QString herdDateText(const DTPicker* picker) { return vb::Format(picker->Value(), QStringLiteral("dd/mm/yyyy")); }

// The DAO list is asked first and the ADO list just when there is no DAO one. With neither the
// count is 0.
long rowCount(const jet::RecordsetPtr& dao, const std::shared_ptr<jet::ado::Recordset>& ado)
{
    if (dao) return dao->RecordCount();
    if (ado) return ado->RecordCount();
    return 0;
}

} // namespace

// ---- The dispatcher ----------------------------------------------------------------------------

bool frmReportTest::PerformHerdReportAction(int intMode, int intComboNo, const QString& strCode)
{
    // From here on the code counts as claimed. The answer is true even when nothing is run, for
    // example a summary without an enterprise, so the "not yet available" message is not shown for
    // it.
    if (!herdCodes().contains(strCode)) return false;
    switch (intMode) {
    case 2:
        setUpHerdCriteria(strCode);
        break;
    case 3:
        // Combo 1 holds the enterprise. Changes to the other combos, and the 0 sent by the date
        // check boxes, need no new list.
        if (intComboNo != 1) break;
        if (isOneOf(strCode, {"SCCAL", "MCPS", "ISCC", "HPSCC", "PRSUM", "HDSUM"})) reloadRecordings(strCode);
        break;
    case 0:
    case 1: {
        const jet::RecordsetPtr& enterprises = m_rsComboDAO[1];
        // runSummary reads the enterprise from the current row without checking it, so a missing
        // or empty list has to be caught here.
        const bool hasEnterprise = enterprises && enterprises->RecordCount() > 0;
        // The summaries, the fertility action chart and the block print.
        if (strCode == QLatin1String("FTAC")) {
            // The chart has no version with criteria, so mode 1 ends here with nothing opened. The
            // summaries below do the same, while HERDS and BLOCK run in both modes.
            if (intMode == 0) runFertilityActionChart();
            break;
        }
        if (isOneOf(strCode, {"HDSUM", "PRSUM", "FTSUM"})) {
            if (intMode == 0 && hasEnterprise) runSummary(strCode);
            break;
        }
        if (strCode == QLatin1String("HERDS")) {
            runHerdSummaryPrint();
            break;
        }
        if (strCode == QLatin1String("BLOCK")) {
            // The four summaries as sheets of one report in the report screen.
            Xav_Functions_Vorlen::PrintBlockSummary(clsShowProg.get(), nullptr, vb::Date(), true, QString(), QString());
            break;
        }
        // Replaces the message that PerformReportAction put up a moment ago. The same call hides
        // the panel at its end if the chooser still shows.
        if (strCode == QLatin1String("CALM")) ShowProcessingPanel(QStringLiteral("Calving Pattern Report"));
        ReportScreenArgs args;
        if (HerdReportArguments(strCode, intMode, args)) openReportScreen(args, false);
        break;
    }
    default:
        break;
    }
    return true;
}

// Turns the criteria controls into the report screen's arguments without opening anything. The
// answer is false for a code with no branch here. The summaries, FTAC, HERDS and BLOCK have none,
// as the dispatcher deals with them before calling.
bool frmReportTest::HerdReportArguments(const QString& strCode, int intMode, ReportScreenArgs& args)
{
    // Starts from empty arguments, so a field that a branch does not set keeps its default and
    // nothing is left from the caller's earlier use.
    args = ReportScreenArgs();
    args.strRptIn = strCode;
    args.blnShowReportCriteriaIn = intMode == 1;
    args.strRptTitleIn = m_strReportTitle;
    const vb::Variant today(vb::Today());
    // Called by the branches that take the first date range. The others set their own dates.
    auto dateRange = [&] {
        args.dtmDateFromIn = dtpFrom->Value();
        args.dtmDateTo = dtpTo->Value();
    };
    // The check box value goes along with the dates, which are passed even when the box is not
    // ticked.
    const vb::Variant useDates(chkUseDate->Value());
    const QString enterprise = cboEvent1->Text();

    if (isOneOf(strCode, {"FTSH", "FTCO", "FTSU", "MMP", "FTPR"})) {
        dateRange();
        args.vntUseDateVal = useDates;
    } else if (strCode == QLatin1String("FTVA")) {
        // The list is run for the enterprise and visit date the user chose.
        dateRange();
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
        args.strCriteria2In = herdDateText(dtpEvent1);
    } else if (strCode == QLatin1String("MHPS")) {
        dateRange();
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
    } else if (strCode == QLatin1String("MAIC")) {
        dateRange();
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
        // The two number boxes travel in the dry start and dry end fields. HLMA below uses the dry
        // end field for its single number from txtEvent1.
        args.lngDryStartIn = vb::CLng(vb::Variant(txtRangeEventFrom->Text()));
        args.lngDryEndIn = vb::CLng(vb::Variant(txtRangeEventTo->Text()));
    } else if (strCode == QLatin1String("HLMA")) {
        args.dtmDateFromIn = dtpEvent1->Value();
        // HLMA takes one date, from dtpEvent1. The end date is passed as an empty date and not as
        // today.
        args.dtmDateTo = vb::Variant(vb::Date());
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
        args.lngDryEndIn = vb::CLng(vb::Variant(txtEvent1->Text()));
    } else if (isOneOf(strCode, {"HPSCC", "HPMA", "ISCC", "MCPS", "SCCAL", "CALM"})) {
        // These reports take the range and the enterprise but leave vntUseDateVal at its default,
        // so the check box has no effect on what they are sent.
        dateRange();
        args.strCriteria1In = enterprise;
    } else if (strCode == QLatin1String("MACON")) {
        dateRange();
        args.strCriteria1In = enterprise;
        args.strCriteria2In = herdDateText(dtpEvent1);
    } else if (isOneOf(strCode, {"MOLA", "HLAL"})) {
        dateRange();
    } else if (strCode == QLatin1String("HHA")) {
        dateRange();
        args.vntUseDateVal = useDates;
        // HHA and the two fixed variants below pass their text in criterion 2 and leave criterion
        // 1 empty, unlike the other enterprise reports.
        args.strCriteria2In = enterprise;
        args.strTabRequiredIn = QStringLiteral("24MONTH");
    } else if (isOneOf(strCode, {"HHAL", "HHAZ"})) {
        args.dtmDateFromIn = today;
        args.dtmDateTo = today;
        args.vntUseDateVal = vb::Variant(false);
        // The user chooses nothing for these two: the letter is looked up and its DSDesc text is
        // sent where HHA sends the combo's text.
        const QString fixed = strCode == QLatin1String("HHAL") ? QStringLiteral("L") : QStringLiteral("Z");
        args.strCriteria2In = vb::NzStr(xavora::pf->GetDSField(xavora::pf->GetDSFixedNo(fixed), QStringLiteral("DSDesc")));
        args.strTabRequiredIn = QStringLiteral("24MONTH");
    } else if (isOneOf(strCode, {"HLMOB", "MBCS"})) {
        // No criteria are read from the panel: both dates are today and the date switch is off.
        args.dtmDateFromIn = today;
        args.dtmDateTo = today;
        args.vntUseDateVal = vb::Variant(false);
    } else if (strCode == QLatin1String("JCSR")) {
        dateRange();
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
        args.strCriteria2In = herdDateText(dtpEvent1);
    } else if (isOneOf(strCode, {"JFTD", "JHSG", "JRBY", "JHSF"})) {
        dateRange();
        args.vntUseDateVal = useDates;
        args.strCriteria1In = enterprise;
        args.strCriteria2In = cboEvent2->Text();
        // The four share their criteria, and JRBY adds the text of the third combo.
        if (strCode == QLatin1String("JRBY")) args.strCriteria3In = cboEvent3->Text();
    } else {
        return false;
    }
    return true;
}

// The herd summaries: the designer is made and given its date, enterprise
// and progress, and the report screen shows it (running it gathers its
// figures) and keeps it while it is open.
void frmReportTest::runSummary(const QString& strCode)
{
    const jet::RecordsetPtr& enterprises = m_rsComboDAO[1];
    // Taken from the list's current row, because the combo shows STName while the summary needs
    // STType. PerformReportAction and the change handling keep the row in step with the combo.
    const QString enterprise = vb::NzStr(enterprises->Fields(QStringLiteral("STType")).Value());
    // Today stands in when no recording can be read. FTSUM takes the date the user entered, the
    // other two the Code of the recording on the current row of combo 2's list.
    vb::Date date = xavora::g->g_dtmToday;
    if (strCode == QLatin1String("FTSUM")) {
        date = vb::CDate(dtpEvent1->Value());
    } else {
        const std::shared_ptr<jet::ado::Recordset>& recordings = m_rsComboADO[2];
        // The order of the tests matters: ADO raises an error when a closed recordset is asked for
        // its end, so the state is checked first.
        if (recordings && recordings->State() == jet::ado::adStateOpen && !recordings->EOF_() && !recordings->BOF_())
            date = vb::CDate(recordings->Fields(QStringLiteral("Code")).Value());
    }
    std::shared_ptr<DesignerWindow> designer;
    // The herd summary has its own class and calls its date the recording date. The other two
    // share a base page, so they are filled in through it.
    if (strCode == QLatin1String("HDSUM")) {
        auto mastitis = std::make_shared<rptHerdSummary>();
        mastitis->ThisRecordingDate(date);
        mastitis->ThisEnterprise(enterprise);
        mastitis->PrgBarClass(clsShowProg.get());
        designer = mastitis;
    } else {
        std::shared_ptr<rptSummaryPage> page;
        if (strCode == QLatin1String("FTSUM")) page = std::make_shared<rptFertilitySummary>();
        else page = std::make_shared<rptProductionSummary>();
        page->ReportDate(date);
        page->ThisEnterprise(enterprise);
        page->PrgBarClass(clsShowProg.get());
        designer = page;
    }
    ReportScreenArgs args;
    args.strRptIn = strCode;
    args.dtmDateFromIn = vb::Variant(vb::Today());
    args.dtmDateTo = vb::Variant(vb::Today());
    args.blnShowReportCriteriaIn = false;
    args.strRptTitleIn = m_strReportTitle;
    // This pointer leads into the designer, so the shared pointer is passed with it to keep the
    // report alive.
    report::Report* shown = &designer->Rpt();
    openSummaryScreen(frmGenericAniReportOpenSummary(args, designer, shown));
}

void frmReportTest::runFertilityActionChart()
{
    // The animal type: none when the enterprise combo shows its extra first item.
    QString type;
    const jet::RecordsetPtr& enterprises = m_rsComboDAO[1];
    // Index 0 is the extra item when there is one, and a real row when there is none. With an
    // extra item, index 0 leaves the type empty and index 2 takes it from the list; without one,
    // index 0 takes it too. An index of -1 means nothing is chosen.
    if (cboEvent[1]->ListIndex() > 0 || (cboEvent[1]->ListIndex() == 0 && m_ulvCboEvent[1].EXTRA_FIRST_ITEM().isEmpty()))
        if (enterprises && !enterprises->EOF_() && !enterprises->BOF_())
            type = vb::NzStr(enterprises->Fields(QStringLiteral("STType")).Value());
    // Two weeks are used when combo 2 has no open list or its list stands on no row.
    long weeks = 2;
    const std::shared_ptr<jet::ado::Recordset>& weekList = m_rsComboADO[2];
    if (weekList && weekList->State() == jet::ado::adStateOpen && !weekList->EOF_() && !weekList->BOF_())
        weeks = vb::NzLng(weekList->Fields(QStringLiteral("Code")).Value());
    std::shared_ptr<jet::ado::Recordset> rs;
    vb::Date weekStart;
    // Fills rs and weekStart through its parameters, so it must run before the chart is given
    // either of them.
    Animal_Reports::GetPlannedFertilityActions(rs, xavora::g->g_dtmToday, weekStart, type, int(weeks), QString());
    auto chart = std::make_shared<rptFertilityActionChart>();
    chart->rptFertilityActionReportSetUpParams(rs, weekStart, QStringLiteral("frmIntro"), type, weeks, QString(),
                                               QStringLiteral("Breed"));
    frmGenericAniReportArgs args;
    args.strRptIn = QStringLiteral("FTAC");
    args.dtmDateFromIn = vb::Variant(vb::Today());
    args.dtmDateTo = vb::Variant(vb::Today());
    args.blnShowReportCriteriaIn = false;
    args.strRptTitleIn = QStringLiteral("Fertility Action Chart");
    report::Report* shown = &chart->Rpt();
    openSummaryScreen(frmGenericAniReportOpenSummary(args, chart, shown));
}

void frmReportTest::runHerdSummaryPrint()
{
    // The screen is told "HOV" and not the chooser's own code HERDS, and its title is fixed rather
    // than taken from the list.
    auto rpt = std::make_shared<rptHerdSummaryFS>();
    // The heading lines come from the main screen, which openSummaryScreen hides afterwards.
    rpt->HeaderLines(rptHerdSummaryFS::HeaderLinesOf(xavora::MainScreenForm()));
    frmGenericAniReportArgs args;
    args.strRptIn = QStringLiteral("HOV");
    args.dtmDateFromIn = vb::Variant(xavora::g->g_dtmToday);
    args.dtmDateTo = vb::Variant(xavora::g->g_dtmToday);
    args.blnShowReportCriteriaIn = false;
    args.strRptTitleIn = QStringLiteral("Herd Summary");
    report::Report* shown = &rpt->Rpt();
    openSummaryScreen(frmGenericAniReportOpenSummary(args, rpt, shown));
}

void frmReportTest::openSummaryScreen(forms::Form* report)
{
    // Without a screen to show, the chooser and the main screen stay as they are, so the user is
    // not left with no window.
    if (!report) return;
    forms::Unload(*this);
    if (forms::Form* intro = xavora::MainScreenForm()) intro->Hide();
    report->Show(forms::vbModeless);
}

void frmReportTest::openReportScreen(const ReportScreenArgs& a, bool blnShowBeforeHide)
{
    // The report screen lives on its own once shown, until it is unloaded.
    forms::Form* report = frmGenericAniReportOpen(a);
    // A screen that had nothing to show has unloaded itself: the chooser stays.
    if (!report) return;
    // The chooser goes once the report screen is known to exist. After this the function uses its
    // arguments and the main screen, not the chooser's own controls.
    forms::Unload(*this);
    forms::Form* intro = xavora::MainScreenForm();
    // The flag just sets the order: show first and then hide the main screen, or the other way
    // round. The report is shown once in either case.
    if (blnShowBeforeHide) report->Show(forms::vbModeless);
    if (intro) intro->Hide();
    if (!blnShowBeforeHide) report->Show(forms::vbModeless);
}

// ---- Criteria combos ---------------------------------------------------------------------------

long frmReportTest::FillCriteriaCombo(int intComboNo, const QString& strField, const jet::RecordsetPtr& rsDAO,
                                      const std::shared_ptr<jet::ado::Recordset>& rsADO,
                                      const QString& strExtraFirstItem)
{
    // Fills one criteria combo and returns the number of rows. A number outside 1 to 5 has no
    // combo: nothing is touched and the answer is 0.
    if (intComboNo < 1 || intComboNo > 5) return 0;
    const int n = intComboNo;
    ulvCombo& wrapper = m_ulvCboEvent[n];
    ComboBox* combo = cboEvent[n];
    wrapper.Enabled(true);
    // Clears what the last report left in the wrapper before the new list, field and extra item
    // are set.
    wrapper.Reset();
    // The lists stand on the form before the combo's text changes, as the
    // change handling reads them.
    m_rsComboDAO[n] = rsDAO;
    // A DAO list wins over an ADO one, so at most one of the two slots is filled for a combo and
    // readers can tell by the null which kind it has.
    m_rsComboADO[n] = rsDAO ? nullptr : rsADO;
    if (rsDAO)
        wrapper.DAORecordset(rsDAO);
    else if (rsADO)
        wrapper.ADORecordset(rsADO);
    wrapper.ListField(strField);
    if (!strExtraFirstItem.isEmpty()) wrapper.EXTRA_FIRST_ITEM(strExtraFirstItem);

    const long rows = rowCount(rsDAO, rsDAO ? nullptr : rsADO);
    auto fieldOfRow = [&]() -> QString {
        return rsDAO ? vb::Trim(vb::NzStr(rsDAO->Fields(strField).Value()))
                     : vb::Trim(vb::NzStr(rsADO->Fields(strField).Value()));
    };
    // A single row leaves nothing to choose, so it is filled in and the combo locked, even if an
    // extra item was given. With three rows the combo is open and starts on the extra item, or on
    // the first row when there is none.
    if (rows == 1) {
        // The list is moved before the text is set, because the change handling that the text sets
        // off reads the current row.
        if (rsDAO) rsDAO->MoveFirst(); else rsADO->MoveFirst();
        wrapper.Enabled(false);
        combo->Text(fieldOfRow());
    } else if (rows > 1) {
        if (rsDAO) rsDAO->MoveFirst(); else rsADO->MoveFirst();
        wrapper.Enabled(true);
        combo->Text(strExtraFirstItem.isEmpty() ? fieldOfRow() : strExtraFirstItem);
    } else {
        wrapper.Enabled(false);
        // An empty ADO list still shows the extra item. An empty DAO list, or no list at all,
        // leaves the combo blank.
        combo->Text(!rsDAO && rsADO ? strExtraFirstItem : QString());
    }
    return rows;
}

// Setting the text raises the combo's change event, so a call for combo 1 can lead back through
// PerformReportAction into reloadRecordings.
void frmReportTest::setComboText(int intComboNo, const QString& strText) { cboEvent[intComboNo]->Text(strText); }

// The milk recordings of the enterprise chosen in combo 1, into combo 2.
void frmReportTest::reloadRecordings(const QString& strCode)
{
    // These two let the user pick a recording, so combo 2 stays in view for them. For the other
    // codes it is hidden at the end.
    const bool summary = isOneOf(strCode, {"PRSUM", "HDSUM"});
    // A copy of the pointer, not a reference to the slot, so the list stays alive while nested
    // change events run.
    const jet::RecordsetPtr enterprises = m_rsComboDAO[1];
    bool found = false;
    // STType is read from the current row, so a list standing before its first or after its last
    // row is treated like an empty one.
    if (!enterprises || enterprises->RecordCount() == 0 || enterprises->EOF_() || enterprises->BOF_()) {
        if (summary) m_ulvCboEvent[2].Enabled(false);
    } else {
        Animal_Functions::DateListPtr thisHerd, allDates;
        Animal_Functions::GetRecordingDatesRS(vb::NzStr(enterprises->Fields(QStringLiteral("STType")).Value()),
                                              thisHerd, allDates, false, false, 0, QString(), QString(), false, true,
                                              false);
        // The call fills two lists, but just the one for this enterprise is used.
        allDates.reset();
        const long rows = FillCriteriaCombo(2, QStringLiteral("FullDescription"), nullptr, thisHerd, QString());
        if (rows == 0) {
            setComboText(2, QStringLiteral("No Available Recordings"));
            SetEventsSelection(QStringLiteral("2C"), true, false);
            // While the report is set up, the first enterprise with
            // recordings is looked for.
            if (m_blnSettingUpCriteria) {
                // Setting the next name starts this function again for that enterprise, one level
                // deeper each time. If A and B have no recordings and C has, the call for A moves
                // to B, the call for B moves to C, and that last call fills combo 2. The row is
                // moved before the text is set, as the nested call reads it.
                enterprises->MoveNext();
                if (!enterprises->EOF_()) {
                    setComboText(1, vb::Trim(vb::NzStr(enterprises->Fields(QStringLiteral("STName")).Value())));
                } else {
                    // No enterprise has recordings: the list steps back from its end, so that
                    // later readers still find a row, the one combo 1 shows.
                    enterprises->MoveLast();
                }
            }
            // Leaves before the hiding below, so the "No Available Recordings" text stays in view.
            // After a nested search it also keeps this outer call from touching what the inner one
            // has filled in.
            return;
        }
        thisHerd->MoveFirst();
        setComboText(2, vb::Trim(vb::NzStr(thisHerd->Fields(QStringLiteral("FullDescription")).Value())));
        SetEventsSelection(QStringLiteral("2C"), true, false);
        found = true;
    }
    if (summary) return;
    const bool noEnterprise = !enterprises || enterprises->RecordCount() == 0;
    if (found || noEnterprise) {
        // These reports do not ask for a recording, so the combo goes out of sight while its list
        // stays in m_rsComboADO[2]. The label is hidden with it, or it would stand alone on the
        // panel.
        m_ulvCboEvent[2].Enabled(false);
        cboEvent2->Visible(false);
        lblcboEvent[2]->Visible(false);
    }
}
