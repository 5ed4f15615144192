// The report chooser's action dispatch: every request for report work (set
// up the criteria of a newly chosen report, run it, run it on its full
// criteria, react to a changed criterion) goes through PerformReportAction,
// which shows the processing panel, offers the code to the dispatchers in
// turn and tidies up afterwards.  Also the panel's and buttons' events and
// the chooser's progress bar.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ScreenHelpers.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Path.h"

#include <QApplication>
#include <type_traits>
#include <QCoreApplication>

using namespace forms;

namespace {

// The codes whose set-up first loads the milk-recording dates, slow the
// first time in a run.
bool loadsRecordingDates(const QString& code)
{
    // Built on the first call and kept. The match is exact, so the code has to arrive trimmed and
    // in capitals, as PerformReportAction passes it.
    static const QStringList codes = {QStringLiteral("HPMA"),  QStringLiteral("ISCC"),  QStringLiteral("MCPS"),
                                      QStringLiteral("SCCAL"), QStringLiteral("CALM"),  QStringLiteral("DOLC"),
                                      QStringLiteral("DOLD"),  QStringLiteral("DMPR"),  QStringLiteral("HDSUM"),
                                      QStringLiteral("HPSCC")};
    return codes.contains(code);
}

using screenhelpers::chain;

// Qt keeps override cursors on a stack, so each one set needs one restore. The flag lets set()
// push a single cursor however often it is called.
struct WaitCursor {
    bool on = false;
    void set()
    {
        if (!on) QApplication::setOverrideCursor(Qt::WaitCursor);
        on = true;
    }
    // Does nothing when no cursor is set, so the dispatch can reset early and the destructor can
    // follow without popping someone else's cursor.
    void reset()
    {
        if (on) QApplication::restoreOverrideCursor();
        on = false;
    }
    // Covers the ways out that do not call reset(), such as an exception other than vb::Error
    // leaving the dispatch.
    ~WaitCursor() { reset(); }
};

} // namespace

// ---- The dispatch ------------------------------------------------------------------------------

void frmReportTest::PerformReportAction(const QString& strCode, int intMode, int intComboNo)
{
    // intMode picks the work: 0 runs the report, 1 runs it with its criteria shown, 2 sets up the
    // criteria panel and 3 answers a changed criterion. In mode 3 intComboNo is the combo that
    // changed, or 0 for a date check box. Mode 3 shows no panel and takes no window lock, so it
    // can run nested inside a mode 2 call.
    auto& g = *xavora::g;
    WaitCursor cursor;
    bool hideLoadingPanel = false;
    try {
        // Combo changes pass m_strReportCode itself in by reference, so strCode is not read again
        // after this assignment. Capitals also alter a design's key: "BMAR|My Herd" becomes
        // "BMAR|MY HERD", which is why the design code compares names and keys without regard to
        // case.
        m_strReportCode = strCode.trimmed().toUpper();
        ListItem* item = lvListView->SelectedItem();
        m_strReportTitle = item ? item->Text() : QString();
        // A title stored under the code wins over the text of the selected row. Without one the
        // row's text stays, or an empty title when no row is selected.
        const QString full = m_dicReportTitles.value(m_strReportCode);
        if (!full.isEmpty() && full != m_strReportTitle) m_strReportTitle = full;

        switch (intMode) {
        case 0:
            ShowProcessingPanel(QStringLiteral("Preparing the ") + m_strReportTitle + QStringLiteral(" Report"));
            cursor.set();
            break;
        case 1:
            ShowProcessingPanel(QStringLiteral("Preparing Criteria for the ") + m_strReportTitle +
                                QStringLiteral(" Report"));
            cursor.set();
            break;
        case 2:
            // Once the global recordings list is filled, set-up is quick and shows no panel.
            // hideLoadingPanel remembers that this call raised one, so that the end of the call,
            // or the error path, takes it down again.
            if (loadsRecordingDates(m_strReportCode) && !g.g_rsRecordingsByEnterprise) {
                cursor.set();
                ShowProcessingPanel(QStringLiteral("Loading Recording Dates"));
                hideLoadingPanel = true;
            }
            break;
        default:
            break;
        }

        if (intMode == 2) {
            // The panel is hidden, moved and shown control by control: no
            // repainting until it stands.
            API_Calls::SetLockedWindow(API_Calls::WindowHandle(this));
            // Tells the error path that the window lock is still held. An error raised during
            // set-up would otherwise leave the form without repainting.
            m_blnLockedForSetUp = true;
            m_blnKeepCriteria = false;
            ClearCriteriaPanel(true);
            // Cleared before the dispatchers run. A number from 1 to 5 found here afterwards names
            // the combo whose list is lined up below.
            m_intEnterpriseCombo = 0;
            m_strShowDisabledCombos.clear();
            // With no report chosen the panel stays cleared. This early way out has to give back
            // the lock and its flag itself, as it skips the common ending.
            if (m_strReportCode.isEmpty()) {
                SetEventsSelection(QString(), false, false);
                API_Calls::SetLockedWindow(0);
                m_blnLockedForSetUp = false;
                return;
            }
            // reloadRecordings reads this flag: during set-up it may move on to the next
            // enterprise when the first has no recordings, while later it keeps to the user's
            // choice.
            m_blnSettingUpCriteria = true;
        }

        // The first dispatcher to return true ends the chain, so the order matters. "FTAC" has no
        // design prefix, is claimed by the herd dispatcher and does not reach the animal one.
        const bool claimed = PerformUserDesignedReportAction(intMode, intComboNo, m_strReportCode) ||
                             PerformHerdReportAction(intMode, intComboNo, m_strReportCode) ||
                             PerformAnimalReportAction(intMode, intComboNo, m_strReportCode);
        // A report that no dispatcher runs is said to be not yet available,
        // rather than nothing happening at all.
        if (!claimed && (intMode == 0 || intMode == 1)) Public_Functions::ShowNotYetAvailable(this);

        if (intMode == 2) {
            // Puts the enterprise list on the row whose STName the combo shows, since later steps
            // read STType from the current row and not from the combo's text. If no row can be
            // matched, a list with rows goes to its first one.
            const int n = m_intEnterpriseCombo;
            if (n >= 1 && n <= 5 && m_rsComboDAO[n]) {
                if (!xavora::DAO_ADO->AlignDAORS(m_rsComboDAO[n], cboEvent[n]->Text(), QStringLiteral("STName")) &&
                    m_rsComboDAO[n]->RecordCount() > 0)
                    m_rsComboDAO[n]->MoveFirst();
            }
            API_Calls::SetLockedWindow(0);
            m_blnLockedForSetUp = false;
            m_blnSettingUpCriteria = false;
        }

        // A report that opened its own screen has unloaded the chooser by now, so the panel is put
        // away just when the form still shows. When nothing was opened, this brings the criteria
        // back into view.
        if (intMode == 0 || intMode == 1) {
            cursor.reset();
            if (Visible()) HideProcessingPanel();
        } else if (intMode == 2 && hideLoadingPanel) {
            cursor.reset();
            HideProcessingPanel();
        }
    } catch (const vb::Error& e) {
        // The cursor goes back before anything else, so that the error text is not shown under an
        // hourglass. Errors end here and do not reach the event handlers that called.
        cursor.reset();
        if (intMode == 0 || intMode == 1) {
            if (Visible()) {
                HideProcessingPanel();
                SetEventsSelection(QString(), false, false,
                                   QStringLiteral("Error ") + QString::number(e.number) + QStringLiteral(" (") +
                                       e.description + QStringLiteral(") in procedure PerformReportAction of Form frmReportTest"));
            }
        } else if (intMode == 2) {
            // Undoes what mode 2 had set when the error came. The flag is already down if the lock
            // was released before the failure, and then it is not released twice.
            if (m_blnLockedForSetUp) API_Calls::SetLockedWindow(0);
            m_blnLockedForSetUp = false;
            m_blnSettingUpCriteria = false;
            if (hideLoadingPanel) HideProcessingPanel();
        }
    }
}

// ---- The processing panel ----------------------------------------------------------------------

void frmReportTest::ShowProcessingPanel(const QString& strMessage)
{
    auto& g = *xavora::g;
    fraProcessing->Enabled(true);
    aniPie->Move((fraProcessing->Width() - aniPie->Width()) / 2, (fraProcessing->Height() - aniPie->Height()) / 2);
    // The place is worked out on each call from the criteria frame, because HideProcessingPanel
    // moves the panel's left edge to 60.
    fraProcessing->Move(fraRHSHolder->Left() + fraBasicCriteria->Left() + 35,
                        fraRHSHolder->Top() + fraBasicCriteria->Top() + 240);
    fraProcessing->ZOrder(0);
    aniPie->Open(os::appPath() + g.g_strRotatePieLocation);
    aniPie->Play();
    fraProcessing->Visible(true);
    lblAction->Left((fraProcessing->Width() - lblAction->Width()) / 2);
    QString caption = strMessage;
    // A single ampersand in a caption marks an access key and is not drawn, so a title like "Cows
    // & Heifers" is doubled to "Cows && Heifers" to show one. The copy is needed because replace()
    // changes the string in place.
    lblAction->Caption(caption.replace(QStringLiteral("&"), QStringLiteral("&&")));
    // The work that follows holds up the event loop, so the panel is painted now or it would not
    // appear until the work was over.
    QCoreApplication::processEvents();
}

void frmReportTest::HideProcessingPanel()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(60);
    aniPie->Stop();
}

// ---- The buttons -------------------------------------------------------------------------------

void frmReportTest::cmdGoReport_Click()
{
    // Criteria that fail their check stop the run here, before any panel is shown.
    if (!ValidatePriorControls(cmdGoReport)) return;
    if (lvListView->ListItems().Count() == 0) return;
    ListItem* item = lvListView->SelectedItem();
    // The caption doubles as the button's state: with "Show A&ll Criteria" on it the button asks
    // for mode 1, with any other text for mode 0. The ampersand is part of the comparison, so a
    // reworded caption must be changed here too.
    const int mode = cmdGoReport->Caption() == QLatin1String("Show A&ll Criteria") ? 1 : 0;
    PerformReportAction(item ? item->Key() : QString(), mode, 0);
}

void frmReportTest::cmdReportCriteria_Click()
{
    // Same checks as the Go button, but the mode is 1 whatever the caption says.
    if (!ValidatePriorControls(cmdReportCriteria)) return;
    if (lvListView->ListItems().Count() == 0) return;
    ListItem* item = lvListView->SelectedItem();
    PerformReportAction(item ? item->Key() : QString(), 1, 0);
}

// ---- Events ------------------------------------------------------------------------------------

void frmReportTest::ConnectCriteriaPanel()
{
    // Called each time, as it has guards of its own. What follows runs once per form, so a second
    // call does not chain the same handlers again.
    connectProgress();
    if (m_blnPanelConnected) return;
    m_blnPanelConnected = true;

    // The wrappers, when the form's loading has not attached them.
    if (!m_ulvGoReport.Client()) m_ulvGoReport.Client(cmdGoReport);
    if (!m_ulvReportCriteria.Client()) m_ulvReportCriteria.Client(cmdReportCriteria);
    // Combos, text boxes and single dates are numbered from 1, while the date ranges below are
    // numbered from 0.
    for (int n = 1; n <= 5; ++n)
        if (!m_ulvCboEvent[n].Client()) m_ulvCboEvent[n].Client(cboEvent[n]);
    for (int n = 1; n <= 3; ++n)
        if (!m_ulvTxtEvent[n].Client()) m_ulvTxtEvent[n].Client(txtEvent[n]);
    if (!m_ulvTxtRangeEventFrom.Client()) m_ulvTxtRangeEventFrom.Client(txtRangeEventFrom);
    if (!m_ulvTxtRangeEventTo.Client()) m_ulvTxtRangeEventTo.Client(txtRangeEventTo);
    if (!m_ulvChkEvent1.Client()) m_ulvChkEvent1.Client(chkEvent1);
    for (int r = 0; r <= 2; ++r) {
        if (!m_ulvChkUseDate[r].Client()) m_ulvChkUseDate[r].Client(chkUseDateN[r]);
        if (!m_ulvDtpFrom[r].Client()) m_ulvDtpFrom[r].Client(dtpFromN[r]);
        if (!m_ulvDtpTo[r].Client()) m_ulvDtpTo[r].Client(dtpToN[r]);
    }
    for (int n = 1; n <= 2; ++n)
        if (!m_ulvDtpEvent[n].Client()) m_ulvDtpEvent[n].Client(dtpEvent[n]);

    // A combo whose wrapper accepts its text is a changed criterion.
    for (int n = 1; n <= 5; ++n) {
        // Text the wrapper does not accept, such as a half-typed name, starts nothing. Code that
        // sets a combo's text comes through here as well, which is how filling the enterprise
        // combo also loads its recordings. The number is captured by value because the loop is
        // over when the handler runs.
        chain(cboEvent[n]->Change, [this, n] {
            if (m_ulvCboEvent[n].Validate(false)) PerformReportAction(m_strReportCode, 3, n);
        });
        // A pick from the list is passed on as a change, so picking and typing share one path.
        chain(cboEvent[n]->Click, [this, n] { Control::Raise(cboEvent[n]->Change); });
    }
    // A date range's check box switches its dates on and off.
    for (int r = 0; r <= 2; ++r) {
        chain(chkUseDateN[r]->Click, [this, r] {
            // A value of 1 means ticked. Any other value blanks and disables both dates of the
            // range.
            const bool on = chkUseDateN[r]->Value() == 1;
            m_ulvDtpFrom[r].HideContents(!on);
            m_ulvDtpTo[r].HideContents(!on);
            m_ulvDtpFrom[r].Enabled(on);
            m_ulvDtpTo[r].Enabled(on);
            // Combo number 0 says that no combo changed. The herd dispatcher answers mode 3 for
            // combo 1 alone, so it lets this call pass without reloading.
            PerformReportAction(m_strReportCode, 3, 0);
        });
    }
    chain(cmdGoReport->Click, [this] { cmdGoReport_Click(); });
    chain(cmdReportCriteria->Click, [this] { cmdReportCriteria_Click(); });

    // Every criteria control and both buttons check what lies ahead of them.
    std::vector<Control*> checked = {cboEvent1,         cboEvent2,       cboEvent3, cboEvent4, txtEvent1,
                                     txtEvent2,         txtEvent3,       txtRangeEventFrom, txtRangeEventTo,
                                     chkEvent1,         dtpEvent1,       dtpEvent2, cmdGoReport, cmdReportCriteria};
    for (int r = 0; r <= 2; ++r) {
        checked.push_back(chkUseDateN[r]);
        checked.push_back(dtpFromN[r]);
        checked.push_back(dtpToN[r]);
    }
    for (Control* c : checked)
        chain(c->GotFocus, [this] { ValidatePriorControls(ActiveControl()); });
}

// The progress of long work shows on the chooser's bar.
void frmReportTest::connectProgress()
{
    // The reports are handed this object to announce their progress, as in runSummary, and the
    // handlers below turn its calls into movements of the chooser's bar.
    if (!clsShowProg) clsShowProg = std::make_shared<CShowProgress>();
    if (!m_clsProgressBar) {
        m_clsProgressBar = std::make_unique<CProgressBar>();
        m_clsProgressBar->prgProgressBar(prgProgress);
    }
    // A start handler already in place means the set is connected, and the existing handlers stay.
    if (clsShowProg->StartProgress) return;
    // The limits are set before the value and the bar is shown last. A run from 0 to 200 sets 0,
    // then 200, then puts the bar at 0 and makes it visible.
    clsShowProg->StartProgress = [this](const QString&, long lngMin, long lngMax) {
        m_clsProgressBar->lngMin(lngMin);
        m_clsProgressBar->lngMax(lngMax);
        m_clsProgressBar->lngUpdate(lngMin);
        prgProgress->Visible(true);
    };
    clsShowProg->UpdateProgress = [this](long lngValue, const QString&) { m_clsProgressBar->lngUpdate(lngValue); };
    clsShowProg->ShowMaxEvent = [this](const QString&) { m_clsProgressBar->prgShowMax(); };
    clsShowProg->EndProgress = [this](const QString&) {
        // Emptied before it is hidden, so the next run does not open on the old position.
        prgProgress->Value(0);
        prgProgress->Visible(false);
    };
}
