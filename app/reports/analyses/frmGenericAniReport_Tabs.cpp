// The report screen's view tabs: the tab set of each report code, the tab
// shown first, whether a list tab is selected, a click on the strip, the
// switch to the view of a tab, the print button's state and the tab cover.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/Globals.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "app/utilities/CodeLists.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTabBar>

using reportviews::ViewGroup;

namespace {

using xavora::isOneOf;

// A tab's width in twips as the strip draws it.
double tabWidth(forms::TabStrip* strip, const QString& key)
{
    // FindTabByKey counts tabs from 1 and the Qt tab bar counts from 0, hence the minus one. The
    // bar measures in pixels and 15 twips go to one, so a tab 80 pixels wide gives 1200. A key the
    // strip lacks gives 0, which callers must expect.
    long index = 0;
    if (!Shared_Functions::FindTabByKey(strip, key, index)) return 0;
    return strip->bar()->tabRect(static_cast<int>(index) - 1).width() * 15.0;
}

// A null recordset counts as 0 rows, so the print button's test needs no null check of its own.
long recordCount(const jet::RecordsetPtr& rs) { return rs ? rs->RecordCount() : 0; }
long recordCount(const std::shared_ptr<jet::ado::Recordset>& rs) { return rs ? rs->RecordCount() : 0; }

// Moves a list to the row whose FullDescription is the combo's text and
// gives the combo that row's text.
void alignToText(forms::ComboBox* combo, const std::shared_ptr<jet::ado::Recordset>& list)
{
    if (!combo || !list) return;
    // The combo takes the row's own spelling only when a row was matched; with no match its text
    // stays as it is.
    if (xavora::DAO_ADO->AlignADORS(list, combo->Text(), QStringLiteral("FullDescription")))
        combo->Text(vb::NzStr(list->Fields(QStringLiteral("FullDescription")).Value()));
}

} // namespace

// Rebuilds the strip from the table of the current report code. A null m_Reports gives an empty
// code and list type here and does not stop the method. Tabs are only added here; the choice of
// one for a real report is made in SelectStartTab.
void frmGenericAniReport::BuildReportTabs()
{
    const QString code = m_Reports ? m_Reports->m_strRpt : QString();
    std::vector<reportviews::TabDef> tabs;
    const QString lsType = m_Reports ? m_Reports->m_strLSType : QString();
    if (!reportviews::TabsForCode(code, xavora::g->g_sMerivoAnimalType, lsType, tabs)) {
        // A code of no table keeps the strip's tabs; a new strip gets the
        // report and its criteria.
        if (tabRptView->Count() == 0) {
            tabRptView->Add(0, QStringLiteral("REPORT"), QStringLiteral("&Report"));
            tabRptView->Add(0, QStringLiteral("CRITERIA"), QStringLiteral("&Criteria"));
            // Until a report is set up the criteria panel is what stands in
            // the window, under its own tab.
            const QSignalBlocker quiet(tabRptView->bar());
            // The bar counts from 0, so 1 is the criteria tab just added. Its signals are blocked
            // so that this choice does not set off the strip's click handling before there is a
            // report to show.
            tabRptView->bar()->setCurrentIndex(1);
        }
        return;
    }
    tabRptView->Clear();
    for (const auto& t : tabs) tabRptView->Add(0, t.key, t.caption);
    // The helper is told whether this is a fresh start: the argument is false when the user is
    // coming back from a drill-down.
    if (m_ReportsHelper) m_ReportsHelper->PrepareViewLists(!m_blnReturningFromDrillDown);
    // The cover is a picture laid over one tab to show a caption of its own. For this code the
    // wording follows the list type: one starting with S gives "Current / Last Season", and other
    // types give "Current / Last Lactation".
    if (code == QLatin1String("HHA")) {
        PlaceTabCover(QStringLiteral("CLLACT"), QStringLiteral("Current / Last ") +
                                                    (lsType.startsWith(QLatin1Char('S')) ? QStringLiteral("Season")
                                                                                         : QStringLiteral("Lactation")));
    } else if (code == QLatin1String("MMP")) {
        if (!m_blnHerdRecordingDates) {
            PlaceTabCover(QStringLiteral("QUALITY"), QStringLiteral("Quality Analysis"));
            picTabCover->Enabled(true);
            picTabCover->Visible(true);
        } else {
            // The cover is one shared control, so it is turned off here in case an earlier build
            // of the tabs left it showing.
            picTabCover->Enabled(false);
            picTabCover->Visible(false);
        }
    }
}

// Sizes the cover to the tab with strTabKey and centres it there. The steps depend on each other:
// the label gets its width first, the picture copies it, and only then can the picture's left edge
// be worked out.
void frmGenericAniReport::PlaceTabCover(const QString& strTabKey, const QString& strCaption)
{
    auto* label = Find<forms::Label>(QStringLiteral("lblTabCover"));
    if (!label) {
        // The label is made on first use as a child of picTabCover and is found by name
        // afterwards, so repeated builds share one label.
        label = Add<forms::Label>(QStringLiteral("lblTabCover"), picTabCover);
        label->BackStyle(1);
    }
    // Automatic sizing is turned off before the width is set, so that the caption cannot change
    // the width taken from the tab.
    label->AutoSize(false);
    label->Alignment(2);
    // The label stays 100 twips narrower than the tab. A missing tab has width 0, and the lower
    // limit keeps the result from becoming -100.
    label->Width(std::max(0.0, tabWidth(tabRptView, strTabKey) - 100));
    label->Caption(strCaption.trimmed());
    // Called directly so that the picture has the label's new size before its width is used for
    // the centring below.
    lblTabCover_Change();
    picTabCover->Top(tabRptView->Top() + 75);
    double left = tabRptView->Left();
    // Adds up the widths of the tabs that stand before the wanted one. If the key is not in the
    // strip the loop runs through, and the sum ends at the right of the last tab.
    for (int i = 1; i <= tabRptView->Count(); ++i) {
        const QString key = tabRptView->Item(i)->Key();
        if (key == strTabKey) break;
        left += tabWidth(tabRptView, key);
    }
    // Centres the cover on the tab, 25 twips to the right. With the tab starting at 3000 and 1200
    // wide, the cover is 1100 wide and its left edge is 3000 + 600 - 550 + 25 = 3075.
    left += tabWidth(tabRptView, strTabKey) / 2 - picTabCover->Width() / 2 + 25;
    picTabCover->Left(left);
    picTabCover->ZOrder(0);
}

// Makes the picture exactly as large as its label and puts the label in its top left corner, so no
// edge of the picture shows. It does nothing until PlaceTabCover has made the label.
void frmGenericAniReport::lblTabCover_Change()
{
    auto* label = Find<forms::Label>(QStringLiteral("lblTabCover"));
    if (!label) return;
    picTabCover->Height(label->Height());
    picTabCover->Width(label->Width());
    label->Move(0, 0);
}

// Chooses the first tab for a report that is set up; m_Reports must not be null. A lngStartTab of
// -1 means that the caller asks for no particular tab, otherwise it is a position counted from 1.
void frmGenericAniReport::SelectStartTab(bool blnShowCriteria, long lngStartTab, const QString& strTabRequired)
{
    const QString code = m_Reports->m_strRpt;
    auto selectKey = [this](const QString& key) {
        long index = 0;
        // A key that this report's strip does not have leaves the selection unchanged.
        if (Shared_Functions::FindTabByKey(tabRptView, key, index)) tabRptView->SelectedItem(tabRptView->Item(static_cast<int>(index)));
    };
    auto selectIndex = [this](long index) {
        // Positions outside the strip are ignored, which also makes a start tab of -1 harmless
        // here.
        if (index >= 1 && index <= tabRptView->Count()) tabRptView->SelectedItem(tabRptView->Item(static_cast<int>(index)));
    };
    // The criteria shown first start on the criteria tab.
    if (blnShowCriteria && lngStartTab == -1) {
        long index = 0;
        // Replaces -1 by the real position, so the branches below no longer fall back to their own
        // default tab. With the tabs REPORT and CRITERIA it becomes 2.
        if (Shared_Functions::FindTabByKey(tabRptView, QStringLiteral("CRITERIA"), index)) lngStartTab = index;
    }
    // The selections below only choose the tab; the strip's click handling
    // runs once at the end.
    m_blnChoosingStartTab = true;
    if (code == QLatin1String("FTVA")) {
        // This code takes its tab from blnShowCriteria alone, whatever position was passed in.
        selectKey(blnShowCriteria ? QStringLiteral("CRITERIA") : QStringLiteral("REPORT"));
    } else if (isOneOf(code, {"LCSR", "HHA", "STM"})) {
        selectIndex(lngStartTab);
        // Force makes the coming click draw even if the tab's key equals the last one shown. It is
        // left out for position 3 of LCSR and position 6 of the other two codes.
        if (lngStartTab != (code == QLatin1String("LCSR") ? 3 : 6)) blnForce = true;
    } else if (isOneOf(code, {"HPMA", "HPSCC", "CALM", "DOLD", "DOLC", "SCCAL", "MCPS", "ISCC", "HLAL"})) {
        // These reports both redraw and reload: the pending flag makes ShowAnalysisTab call
        // LoadData before drawing when it switches from one view to another.
        blnForce = true;
        m_blnReloadPending = true;
        if (lngStartTab == -1) selectKey(QStringLiteral("REPORT"));
        else selectIndex(lngStartTab);
    } else if (code == QLatin1String("MACON")) {
        // Without a requested tab this report opens on its fifth tab, where the general branch
        // below takes the first.
        selectIndex(lngStartTab == -1 ? 5 : lngStartTab);
    } else if (!isOneOf(code, {"EMED", "EREC", "EPRO"})) {
        selectIndex(lngStartTab == -1 ? 1 : lngStartTab);
    }
    // A tab required by key comes last and so overrides the choice made by code above, except when
    // the criteria are to be shown first.
    if (!strTabRequired.isEmpty() && !blnShowCriteria) selectKey(strTabRequired);
    // Must be cleared before the click below, because tabRptView_Click returns at once while it is
    // set.
    m_blnChoosingStartTab = false;
    // With a PDF name set, or for these three codes, no click is run, so the caller gets a
    // selected tab but no view drawn from here.
    if (m_strPDFName.isEmpty() && !isOneOf(code, {"EMED", "EREC", "EPRO"})) {
        long index = 0;
        if (Shared_Functions::FindTabByKey(tabRptView, QStringLiteral("CRITERIA"), index))
            cmdCommit->Caption(QStringLiteral("Show Report"));
        tabRptView_Click();
    }
}

// True when the selected tab is neither the one named by strTabKey nor an analysis view. Nothing
// selected counts as false.
bool frmGenericAniReport::IsListTabSelected(const QString& strTabKey) const
{
    const forms::Tab* tab = tabRptView->SelectedItem();
    if (!tab) return false;
    return tab->Key() != strTabKey && !reportviews::IsAnalysisViewKey(tab->Key());
}

void frmGenericAniReport::tabRptView_Click()
{
    if (m_blnChoosingStartTab) return;
    ShowAnalysisTab(QString());
    for (chart::MSChart* c : {graReport, graReport1}) {
        // A view may leave its chart disabled. The chart is enabled again so that it gets mouse
        // moves, and the tag keeps the fact for the hover code, which then still shows the scatter
        // plot's tip but highlights no point.
        if (c && c->Visible() && !c->Enabled()) {
            c->Tag(QStringLiteral("DISABLED"));
            c->Enabled(true);
        }
    }
    // Comes after the view is drawn, since drawing can move or resize the charts that the
    // crosshairs are measured on.
    RecalcCrossHairBounds();
}

// Shows the view of the selected tab, or with a key passed in works out that view by simulation:
// data are prepared and drawn, but panels, buttons, title and m_strLastTabKey stay untouched.
// m_Reports must not be null.
void frmGenericAniReport::ShowAnalysisTab(const QString& strKeyIn)
{
    CReports& r = *m_Reports;
    // While the screen is being set up a tab is only chosen; its view comes
    // with the start tab's click.
    if (r.m_blnSetUpScreen) return;
    const bool simulating = !strKeyIn.isEmpty();
    QString key = strKeyIn;
    if (simulating) {
        r.m_bTabSimulating = true;
    } else {
        const forms::Tab* tab = tabRptView->SelectedItem();
        if (!tab) return;
        key = tab->Key();
    }
    // Clears the simulation flag on each way out from here on, including the early returns below.
    struct EndSimulating {
        CReports& r;
        ~EndSimulating() { r.m_bTabSimulating = false; }
    } endSimulating{r};

    // Leaving a control that fails its check keeps the view shown: the
    // control the focus is in is checked too (a refusal has sent it back
    // there).
    if (isVisible() && !m_blnRunValidating) {
        m_blnRunValidating = true;
        const bool valid = ValidatePrecedingControls(ActiveControl(), true);
        m_blnRunValidating = false;
        if (!valid) {
            long index = 0;
            // The strip has already moved to the clicked tab, so it is set back to the last one,
            // or to the criteria if there was none. The flag is borrowed to keep that selection
            // from running the click handling again.
            m_blnChoosingStartTab = true;
            if (Shared_Functions::FindTabByKey(tabRptView, m_strLastTabKey, index) ||
                Shared_Functions::FindTabByKey(tabRptView, QStringLiteral("CRITERIA"), index))
                tabRptView->SelectedItem(tabRptView->Item(static_cast<int>(index)));
            m_blnChoosingStartTab = false;
            return;
        }
    }
    // A click on the tab already shown does nothing unless a redraw was forced. This return comes
    // before the last tab key or the title is touched.
    if (key == m_strLastTabKey && !blnForce) return;
    m_intShiftState = 0;
    // Emptied before drawing, so a tag found in the closing steps was set by the view just drawn.
    graReport->Tag(QString());

    // A list or analysis view takes the criteria's place, and what only
    // the criteria use is turned off.
    auto showViewInPlaceOfCriteria = [this] {
        fraRptCriteria->Visible(false);
        fraRptGridHolder->Visible(true);
        KeepBandsToTheViews();
        cmdDelete->Enabled(false);
        cmdCommit->Enabled(false);
    };
    const ViewGroup group = reportviews::GroupOfKey(key);
    // The criteria and the plain lists have branches of their own; an unknown key has no group and
    // changes no panel.
    const bool analysis = group != ViewGroup::None && group != ViewGroup::Criteria && group != ViewGroup::List;
    if (group == ViewGroup::Criteria) {
        if (!simulating) {
            picSplitter->Visible(false);
            fraRptCriteria->ZOrder(0);
            for (forms::Control* c : std::initializer_list<forms::Control*>{cmdDateBack, cmdDateForward, cmdGraphBack,
                                                                            cmdGraphForward})
                c->Visible(false);
            fraRptCriteria->Visible(true);
            fraRptGridHolder->Visible(false);
            cmdDelete->Enabled(false);
            cmdCommit->Enabled(true);
            cmdCommit->Caption(QStringLiteral("Show Report"));
            cmdMastitisToggle->Visible(false);
            FitCriteriaHolders();
            lblAgeUnit->Caption(xavora::g->g_blnDaysView ? QStringLiteral("(Days)") : QStringLiteral("(Mnths)"));
            KeepBandsToTheViews();
        }
    } else if (group == ViewGroup::List) {
        if (!simulating) showViewInPlaceOfCriteria();
        // The sex filter is copied along for lists except for the code TBMS.
        CopyCriteriaToReportFilter(r.m_strRpt != QLatin1String("TBMS"), false);
        LoadData(false, true, false);
    } else if (analysis) {
        if (!simulating) {
            showViewInPlaceOfCriteria();
            switch (group) {
            case ViewGroup::HerdHealth:
                // The panel is hidden on the details list, except for LCSR when its strip has more
                // than one tab.
                fraPembleCriteria->Visible(key != QLatin1String("DETAILS") ||
                                           (r.m_strRpt == QLatin1String("LCSR") && tabRptView->Count() > 1));
                break;
            case ViewGroup::Score:
                for (forms::Control* c : std::initializer_list<forms::Control*>{
                         cboPMBCriteria3, cboPMBCriteria4, cmdGraphBack, cmdGraphForward})
                    c->Visible(false);
                for (int n : {3, 4})
                    if (forms::Label* l = PMBLabel(n)) l->Visible(false);
                break;
            case ViewGroup::Service:
                for (forms::Control* c : std::initializer_list<forms::Control*>{cmdGraphBack, cmdGraphForward,
                                                                                cmdDateBack, cmdDateForward})
                    c->Visible(false);
                break;
            case ViewGroup::Conception:
            case ViewGroup::PregnancyRate:
            case ViewGroup::Milk:
            case ViewGroup::Mobility:
                cmdDateBack->Visible(false);
                cmdDateForward->Visible(false);
                break;
            case ViewGroup::MovementBook:
                // The book's criteria stand in the panel over every view.
                fraPembleCriteria->Visible(true);
                break;
            default:
                break;
            }
        }
        // Preparation.
        switch (group) {
        case ViewGroup::HerdHealth:
            // The combos are first matched to their lists, so the view reads a text that exists as
            // a row.
            alignToText(cboPMBCriteria4, m_rsGraphModes);
            alignToText(cboPMBCriteria5, m_rsGraphModes2);
            CopyCriteriaToReportFilter(true, false);
            break;
        case ViewGroup::CellCount:
            CopyCriteriaToReportFilter(false, false);
            // CopyCriteriaToReportFilter was told to leave the sex filter alone, because here it
            // may come from another combo: cboADOEvent2 for cell counts and, in the next case,
            // cboADOEvent1 for mastitis.
            cboRSex->Text(m_blnLactNoForSex ? cboADOEvent2->Text() : cboSex->Text());
            break;
        case ViewGroup::Mastitis:
            CopyCriteriaToReportFilter(false, false);
            cboRSex->Text(m_blnLactNoForSex ? cboADOEvent1->Text() : cboSex->Text());
            break;
        case ViewGroup::CalvingMonitor:
            CopyCriteriaToReportFilter(true, false);
            break;
        case ViewGroup::Score:
            // Reads m_strLastTabKey to learn which tab is being left, so it has to run before the
            // closing steps store the new key.
            ChooseScoreBand(key);
            alignToText(cboPMBCriteria4, m_rsGraphModes);
            break;
        default:
            break;
        }
        // The call.
        const bool fromCriteria = m_strLastTabKey == QLatin1String("CRITERIA") ||
                                  (m_strLastTabKey.isEmpty() && !ViewDataReady(group));
        if (fromCriteria) {
            // When LoadData returns false the group is drawn from here with an empty key. The last
            // argument marks the call as coming from the criteria, which lets the service view
            // draw even during a simulation.
            if (!LoadData(false, true, false)) DrawGroupView(group, QString(), false, true);
        } else if (!m_strLastTabKey.isEmpty()) {
            // Moving between two views keeps the data unless a start tab asked for a reload.
            if (m_blnReloadPending) LoadData(true, false, false);
            DrawGroupView(group, key, blnForce, false);
        } else {
            // The first view shown of data that exist already is drawn from them.
            DrawGroupView(group, key, true, false);
        }
    }

    // Closing steps.
    if (!m_strLastTabKey.isEmpty()) m_blnReloadPending = false;
    if (!simulating) {
        const forms::Tab* tab = tabRptView->SelectedItem();
        // The frame shows the tab's caption as a title only if the view tagged the chart and the
        // chart is visible. The access mark is taken out, so "&Report" becomes "Report".
        if (!graReport->Tag().isEmpty() && graReport->Visible() && tab) {
            fraRptGridHolder->Caption(Shared_Functions::ReplaceText(tab->Caption(), QStringLiteral("&"), QString()));
            fraRptGridHolder->ForeColor(0xFF0000);
            fraRptGridHolder->FontBold(true);
            KeepChartsBelowTheirTitle();
        } else {
            fraRptGridHolder->Caption(QString());
        }
        // Stored only after drawing, since the steps above need the key of the tab being left, and
        // before SetPrintButtonState, which reads the new one.
        m_strLastTabKey = key;
        SetPrintButtonState();
    }
    // Force holds for one switch only. The early returns above skip this line and leave it set for
    // the next call.
    blnForce = false;
}

void frmGenericAniReport::KeepChartsBelowTheirTitle()
{
    // The title's line in the frame's own font, with the margin the frame
    // keeps round it.
    const double titleBottom = forms::PixelsToTwips(QFontMetrics(fraRptGridHolder->widget()->font()).height() + 4);
    for (chart::MSChart* c : {graReport, graReport1}) {
        if (!c || !c->Visible() || c->Top() >= titleBottom) continue;
        // Moved down with its lower edge kept where the view put it.
        const double down = titleBottom - c->Top();
        // With a text height of 16 pixels the title ends at (16 + 4) * 15 = 300 twips. A chart at
        // 200 with height 4000 moves to 300 and shrinks to 3900, so its lower edge stays at 4200.
        c->Move(c->Left(), titleBottom, c->Width(), std::max(0.0, c->Height() - down));
    }
}

// Copies the criteria's choices into the report's own filter combos. With blnSex false cboRSex
// keeps its text, and the caller fills it if the view needs it.
void frmGenericAniReport::CopyCriteriaToReportFilter(bool blnSex, bool)
{
    cboRType->Text(cboType->Text());
    cboRPhysGroup->Text(cboPhysGroup->Text());
    cboRBreed->Text(cboBreed->Text());
    if (blnSex) cboRSex->Text(m_blnLactNoForSex ? cboLactNo->Text() : cboSex->Text());
}

// Fits the band combo to the score view about to be shown. The extra first item "ANY" belongs to
// the trend view; the monthly and quarterly views need a real band. The combo's tag carries the
// trend view's choice across while another score view is shown.
void frmGenericAniReport::ChooseScoreBand(const QString& strKey)
{
    forms::ComboBox* combo = cboPMBCriteria3;
    ulvCombo* wrapper = ulvcboPMBCriteria3.get();
    if (!combo || !wrapper) return;
    QString oldText = combo->Text();
    const QString kept = oldText;
    const QString oldTag = combo->Tag();
    const bool periodic = strKey == QLatin1String("SCOREMONTHLY") || strKey == QLatin1String("SCOREQUARTERLY");
    if (strKey == QLatin1String("SCORETREND")) {
        if (wrapper->EXTRA_FIRST_ITEM().isEmpty()) wrapper->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        if (!combo->Tag().isEmpty() && combo->Tag() != QLatin1String("FIRSTRUN")) combo->Text(combo->Tag());
    }
    // Going from the trend with "ANY" chosen, the search text becomes "Calving" and the extra item
    // is removed, so the list lookup below settles on the "Calving" row if there is one. The old
    // "ANY" goes into the tag and is set again on return to the trend.
    if (periodic && !wrapper->EXTRA_FIRST_ITEM().isEmpty()) {
        if (combo->Text() == wrapper->EXTRA_FIRST_ITEM()) oldText = QStringLiteral("Calving");
        wrapper->RemoveExtraFirstItem();
    }
    const QString extra = wrapper->EXTRA_FIRST_ITEM();
    if (!extra.isEmpty() && combo->Text() == extra) {
        combo->Text(extra);
    } else if (const auto list = wrapper->ADORecordset();
               list && xavora::DAO_ADO->AlignADORS(list, oldText, QStringLiteral("FullDescription"))) {
        combo->Text(vb::NzStr(list->Fields(QStringLiteral("FullDescription")).Value()));
    }
    // Uses the text from entry, because the combo may have been changed above.
    if (m_strLastTabKey == QLatin1String("SCORETREND")) combo->Tag(kept);
    // Gives the trend view "ANY" to start from when the monthly or quarterly view is reached with
    // the first-run mark still in the tag, or with "ANY" shown and no trend view before it.
    if (periodic && (oldTag == QLatin1String("FIRSTRUN") ||
                     (m_strLastTabKey != QLatin1String("SCORETREND") && kept == QLatin1String("ANY"))))
        combo->Tag(QStringLiteral("ANY"));
}

// Tells whether a group can be drawn without loading. Groups with a flag in the helper use that
// flag; the others, and a screen without a helper, rely on the report having been loaded.
bool frmGenericAniReport::ViewDataReady(reportviews::ViewGroup group) const
{
    if (!m_ReportsHelper) return m_blnReportLoaded;
    switch (group) {
    case ViewGroup::HerdHealth: return m_ReportsHelper->m_blnHerdHealthData;
    case ViewGroup::CellCount: return m_ReportsHelper->m_blnSCCData;
    case ViewGroup::Mastitis:
    case ViewGroup::MastitisContribution: return m_ReportsHelper->m_blnMastitisData;
    case ViewGroup::CalvingMonitor: return m_ReportsHelper->m_blnCalvingData;
    case ViewGroup::Conception: return m_ReportsHelper->m_blnConceptionData;
    default: return m_blnReportLoaded;
    }
}

// Passes the drawing on to the group's own routine. Groups whose data flag is not set draw
// nothing, so a call made too early leaves the screen as it was.
void frmGenericAniReport::DrawGroupView(reportviews::ViewGroup group, const QString& strKey, bool blnForceIn,
                                        bool blnFromCriteria)
{
    CReports& r = *m_Reports;
    QString key = strKey;
    // The views the screen's helper draws take the selected tab's key.
    const forms::Tab* selected = tabRptView->SelectedItem();
    // An empty key arrives when the criteria start the report. The herd health, conception and
    // movement book views then get the selected tab's key, while the others are handed the empty
    // key itself.
    const QString shownKey = !key.isEmpty() ? key : (selected ? selected->Key() : QString());
    // Drill-down lists and the details list are redrawn even without force in the groups that use
    // this flag.
    const bool list = shownKey.endsWith(QLatin1String("DRILLDOWN")) || shownKey == QLatin1String("DETAILS");
    switch (group) {
    case ViewGroup::HerdHealth:
        if (m_ReportsHelper && m_ReportsHelper->m_blnHerdHealthData)
            m_ReportsHelper->FormatHerdHealthView(shownKey, blnForceIn || list);
        break;
    case ViewGroup::CellCount:
        FormatSCCAnalysis(key, blnForceIn || list);
        break;
    case ViewGroup::Mastitis:
    case ViewGroup::MastitisContribution:
        if (m_ReportsHelper && m_ReportsHelper->m_blnMastitisData)
            m_ReportsHelper->FormatMastitisView(key, blnForceIn || list);
        break;
    case ViewGroup::CalvingMonitor:
        if (m_ReportsHelper && m_ReportsHelper->m_blnCalvingData)
            r.FormatCalvingMonitor(m_varAnalysisCells, m_dtmGraphDates, m_lngParameter1, m_lngDrillDownPeriod,
                                   m_strDrillDownKind, key, blnForceIn || list);
        break;
    case ViewGroup::Score: DrawScoreView(key, blnForceIn, false); break;
    case ViewGroup::Service:
        // A simulation draws this view only when it starts from the criteria.
        if (!r.m_bTabSimulating || blnFromCriteria) DrawServiceView(key, blnForceIn);
        break;
    case ViewGroup::Conception:
        if (m_ReportsHelper && m_ReportsHelper->m_blnConceptionData)
            m_ReportsHelper->FormatConceptionView(shownKey, blnForceIn || list);
        break;
    case ViewGroup::PregnancyRate: DrawPregnancyRateView(key, blnForceIn, false); break;
    case ViewGroup::Milk: DrawMilkView(key, blnForceIn, false); break;
    case ViewGroup::Mobility: DrawMobilityView(key, blnForceIn); break;
    case ViewGroup::MovementBook:
        if (m_blnBookLoaded) ShowMovementBookView(shownKey);
        break;
    default: break;
    }
}

// Decides from the last shown tab, the report code and the row counts whether there is something
// to print, so m_strLastTabKey must already hold the tab now shown.
void frmGenericAniReport::SetPrintButtonState()
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    bool enabled = false;
    if (m_strLastTabKey == QLatin1String("CRITERIA")) {
        enabled = false;
    } else if (isOneOf(code, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "FTSH", "FTCO", "HHA", "STM", "FTSU",
                              "MMP", "SVPF", "FTPR", "LCSR", "FUEX", "JHSG", "FTAT", "MOLA"})) {
        // These reports can be printed on any tab but the criteria, without counting rows.
        enabled = true;
    } else if (code == QLatin1String("SPRM")) {
        enabled = true;
    } else if (!r.m_blnADOMode) {
        // One recordset with rows is enough, except for SFGN, which needs rows in both: 5 and 0
        // leave the button off.
        enabled = recordCount(r.m_rsRptData) != 0 &&
                  (code != QLatin1String("SFGN") || recordCount(r.m_rsRptData2) != 0);
    } else if (code == QLatin1String("NOAHH")) {
        // The book's uses and the diary's group treatments it shows: the
        // diary's entries that its criteria left out print nothing.
        enabled = m_lngNoahRemindersShown + recordCount(r.m_rsADORptData) != 0;
    } else {
        enabled = recordCount(r.m_rsADORptData) != 0;
    }
    cmdPrint->Enabled(enabled);
}
