// Milk recording on the bulk data entry screen: the set-up of the mode (plain
// entry of one day's yields, recordings of a hand-held device handed in as a
// query, parlour-link batches, and the recording organisation's processing
// variant), the tab strip that switches between the criteria and the grid,
// and the warning shown when cows were already recorded on the date.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/ui/ProgramMessage.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

namespace {

// A flag of the Control row's default analysis options: True or a non-zero number.
bool flagTicked(const QStringList& values, int index)
{
    // A list that is too short counts as not ticked, so an empty or older, shorter setting needs
    // no special handling by the caller.
    if (index >= values.size()) return false;
    const QString v = values.at(index).trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    // So "True", "1" and "-1" tick a box, while "0", an empty entry or another word does not.
    return vb::IsNumeric(vb::Variant(v)) && vb::CDbl(vb::Variant(v)) != 0;
}

} // namespace

// Tells recordings that arrive ready-made from those the user types in. For these the tab handler
// offers Skip and keeps the commit button available even with nothing changed.
bool frmDataEntry::MilkFromQueryOrParlour() const { return !strRecQuery.isEmpty() || blnParlourLinks; }

// Lays out the screen, fills the lists for one of three sources (typed entry, parlour batches or a
// query) and then opens the first tab, which loads the grid if it is DETAIL. The result is false
// when there is no enterprise to record for or no parlour batch to show.
bool frmDataEntry::SetUpMilkRecording(const frmDataEntryArgs& a)
{
    auto& g = *xavora::g;
    blnAnomalies = false;
    if (blnOZRI) {
        cmdCommit->Enabled(false);
        cmdDelete->Enabled(false);
        lngBoxNumber = a.lngBoxNumberIn;
        lngSampleCount = a.lngSampleCountIn;
        lngRecordingCount = a.lngRecordingCountIn;
        dtmRecordingDate = a.dtmDateIn;
        dtmLastRecording = a.dtmLastRecordingIn;
        // The grid needs more rows than fixed rows, so the second row has to exist before the
        // first is made fixed.
        msgStock->Rows(2);
        msgStock->FixedRows(1);
        msgStock->RowHeight(0, 285);
        cmdFactor->Enabled(blnSingleYield);
    }
    blnFromInterfaces = false;
    HelpContextID(278);

    if (blnOZRI) {
        fraOZRIMRECProcessingParams->Visible(true);
        // The grid below the processing parameters, which stay beside it.
        fraStock->Top(fraOZRIMRECProcessingParams->Top() + fraOZRIMRECProcessingParams->Height() + 90);
    } else {
        tabDataEntry->Left(90);
        tabDataEntry->Visible(true);
        fraStock->Move(fraStock->Left(), 520, 11085, 6155);
        // Moved relative to where it stands, and the height below is worked out from the new top,
        // so these lines depend on their order and on running once.
        msgStock->Top(msgStock->Top() + 70);
        msgStock->Height(fraStock->Height() - 1.5 * msgStock->Top());
        msgStock->Width(10905);
        fraSel1->Caption(QStringLiteral("Recording"));
        fraSel1->Move(fraSel1->Left(), 660, 5175, 4215);
        fraSel1->Visible(true);
    }
    Caption(QStringLiteral("Milk Recording"));
    cmdPrint->Caption(QStringLiteral("&Print"));
    cmdPrint->Enabled(true);
    lblDate->Caption(QStringLiteral("Date"));
    dtpStkDate->Left(1740);
    cboParamOne->Visible(true);
    // The criteria stand one below the other in the recording frame: the
    // animals, the enterprise, the date, then the recording options; with
    // parlour links the animals' row is left out and the rows below move up.
    const double offset = blnParlourLinks ? -390 : 0;
    // Puts a label and its control on one line. The label sits 60 lower so that its text lines up
    // with the text inside the control.
    auto row = [](forms::Control* label, forms::Control* control, double top) {
        label->Move(150, top + 60, 1500);
        control->Left(1740);
        control->Top(top);
        control->Width(3255);
    };
    // The enterprise combo takes the first row with parlour links. Otherwise the cows come first
    // and the enterprise moves to the second row, which needs lblFeed as its label.
    if (blnParlourLinks) {
        lblParamOne->Caption(QStringLiteral("Enterprise"));
        row(lblParamOne, cboParamOne, 660);
        lblFeed->Visible(false);
    } else {
        lblParamOne->Caption(QStringLiteral("Cows"));
        row(lblParamOne, cboType, 660);
        lblFeed->Caption(QStringLiteral("Enterprise"));
        row(lblFeed, cboParamOne, 1050);
        lblFeed->Visible(true);
        cboParamOne->Enabled(true);
    }
    row(lblDate, dtpStkDate, 1440 + offset);
    // Set after the row is placed, because the helper gives all controls the width of a combo.
    dtpStkDate->Width(1500);

    if (!blnOZRI) {
        // "MRO" needs the g_blnHMMROInput flag and a source other than a plain query. Without the
        // flag, or with a query and no parlour links, it is "MGT", and the combo is then locked on
        // that choice further down.
        const QString method = !g.g_blnHMMROInput ? QStringLiteral("MGT")
                               : (!strRecQuery.isEmpty() && !blnParlourLinks) ? QStringLiteral("MGT")
                                                                                : QStringLiteral("MRO");
        row(lblCowID, cboCowID, 1830 + offset);
        row(lblNoRecs, cboNoRecs, 2220 + offset);
        double top = 2700 + offset;
        for (forms::Control* c : std::initializer_list<forms::Control*>{chkFatProtein, chkCellCounts, chkSampleIDs, chkLactose}) {
            c->Move(150, top, 3000);
            top += 360;
        }
        for (forms::Control* c : std::initializer_list<forms::Control*>{lblCowID, cboCowID, lblNoRecs, cboNoRecs,
                                                                        chkFatProtein, chkCellCounts, chkSampleIDs,
                                                                        chkLactose})
            c->Visible(true);
        adoCowID = Animal_Functions::LoadCowIDMethodList();
        ulvcboCowID->ListField(QStringLiteral("FullDescription"));
        ulvcboCowID->ADORecordset(adoCowID);
        // The text is read from the row the search stopped at, so it is set only when the code was
        // found.
        if (xavora::DAO_ADO->AlignADORS(adoCowID, method, QStringLiteral("Code")))
            cboCowID->Text(vb::NzStr(adoCowID->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
        ulvcboCowID->Enabled(method == QLatin1String("MRO"));

        // The setting is one text with commas: first the number of recordings, then the four ticks
        // in the order of the boxes. "2,True,0,-1" gives 2 recordings, with fat and protein
        // ticked, cell counts not, sample IDs ticked, and lactose not because its entry is
        // missing.
        const QStringList defaults = vb::NzStr(xavora::pf->GetCFField(QStringLiteral("CFMRecDefault")))
                                         .split(QLatin1Char(','));
        adoNoRecs = Animal_Functions::LoadNoOfRecordingsList(false);
        ulvcboNoRecs->ListField(QStringLiteral("FullDescription"));
        ulvcboNoRecs->ADORecordset(adoNoRecs);
        ulvcboNoRecs->MaxLen(1);
        // Splitting an empty text still gives one empty entry, so the content is checked as well
        // as the count.
        if (!defaults.isEmpty() && !defaults.at(0).trimmed().isEmpty()) cboNoRecs->Text(defaults.at(0).trimmed());
        chkFatProtein->Value(flagTicked(defaults, 1) ? 1 : 0);
        chkCellCounts->Value(flagTicked(defaults, 2) ? 1 : 0);
        chkSampleIDs->Value(flagTicked(defaults, 3) ? 1 : 0);
        chkLactose->Value(flagTicked(defaults, 4) ? 1 : 0);
    }

    bool result = true;
    bool showDetailIn = a.blnShowDetailIn;
    const QString firstLetter = strEnterpriseType.left(1);
    if (strRecQuery.isEmpty() && !blnParlourLinks) {
        bool anyTypes = true;
        if (!blnOZRI) {
            xavora::pf->LoadStockTypes(rsStockTypes, QStringLiteral("STName"), firstLetter);
            ulvcboParamOne->ListField(QStringLiteral("STName"));
            ulvcboParamOne->DAORecordset(rsStockTypes);
            anyTypes = cboParamOne->ListCount() > 0;
            if (anyTypes) {
                // With a single enterprise there is nothing to choose, so the combo is locked on
                // it.
                ulvcboParamOne->Enabled(cboParamOne->ListCount() > 1);
                // An enterprise type that is empty or not in the list falls back to the first one,
                // so the line below has a current row to read.
                if (strEnterpriseType.isEmpty() ||
                    !xavora::DAO_ADO->AlignDAORS(rsStockTypes, strEnterpriseType, QStringLiteral("STType")))
                    rsStockTypes->MoveFirst();
                cboParamOne->Text(vb::NzStr(rsStockTypes->Fields(QStringLiteral("STName")).Value()).trimmed());
            }
        }
        dtpStkDate->Value(a.dtmDateIn);
        const auto& stack = Public_Functions::DrillDownStack();
        // When the top entry of the stack belongs to this form, its places 8 and 9 replace the
        // defaults for blnFromInterfaces and for opening on the detail tab. The sizes are checked
        // because an entry may be shorter, and blanks leave the defaults alone.
        if (!stack.empty() && vb::NzStr(stack.back()[1]) == Name()) {
            if (stack.back().size() > 8 && !vb::NzStr(stack.back()[8]).isEmpty())
                blnFromInterfaces = vb::CBool(stack.back()[8]);
            if (stack.back().size() > 9 && !vb::NzStr(stack.back()[9]).isEmpty())
                showDetailIn = vb::CBool(stack.back()[9]);
        }
        if (!blnOZRI) {
            // The statuses of cattle unless the enterprise is of sheep.
            const bool animalType = firstLetter == QLatin1String("B") || firstLetter == QLatin1String("S");
            Animal_Functions::LoadAniStatusListNew(adoStatus, animalType ? strEnterpriseType : QStringLiteral("B"));
            ulvcboType->ListField(QStringLiteral("FullDescription"));
            ulvcboType->ADORecordset(adoStatus);
            if (!blnFromInterfaces) ulvcboType->EXTRA_FIRST_ITEM(QStringLiteral("Bulk Tanks"));
            cboType->Text(a.strFilterIn);
            // An ear tag handed in takes the place of the filter text set just before.
            if (!a.strEarTagIn.isEmpty()) Public_Functions::SetTextQuiet(cboType, a.strEarTagIn);
            if (!anyTypes) {
                forms::MsgBox(QStringLiteral("You have no Dairy Enterprises set up to carry out this action on!"),
                              forms::vbExclamation, g.g_strProgName);
                // Set before the unload so that it is already in force while the form closes. The
                // method then leaves before any tab is selected or grid loaded.
                blnQuietUnload = true;
                fraStock->Visible(false);
                forms::Unload(*this);
                return false;
            }
        }
    } else if (blnParlourLinks) {
        cboType->Visible(false);
        dtpStkDate->Enabled(false);
        xavora::pf->LoadStockTypes(rsStockTypes, QStringLiteral("STName"), firstLetter);
        ulvcboParamOne->ListField(QStringLiteral("STName"));
        ulvcboParamOne->DAORecordset(rsStockTypes);
        ulvcboParamOne->Enabled(false);
        // The parlour-link table is linked from outside; a data set without it has no batch.
        if (g.DBDll->TableExists(QStringLiteral("PARLOUR_LINKS_MILK_IN_MAIN"))) {
            // Clears the mark on all batches before the first one is asked for, so a new session
            // goes through them from the start.
            g.DBDll->Execute(QStringLiteral("UPDATE PARLOUR_LINKS_MILK_IN_MAIN SET PMProcessed = False"));
            result = LoadNextParlourBatch();
        } else {
            result = false;
        }
    } else {
        Animal_Functions::LoadAniStatusList(adoStatus, QStringLiteral("B"));
        ulvcboType->ListField(QStringLiteral("FullDescription"));
        ulvcboType->ADORecordset(adoStatus);
        if (xavora::DAO_ADO->AlignADORS(adoStatus, QStringLiteral("A"), QStringLiteral("Code")))
            cboType->Text(vb::NzStr(adoStatus->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
        // With a query the cows, the enterprise and the date are already settled by the data, so
        // all three are filled in and locked.
        ulvcboType->Enabled(false);
        xavora::pf->LoadStockTypes(rsStockTypes, QStringLiteral("STName"), strEnterpriseType);
        ulvcboParamOne->ListField(QStringLiteral("STName"));
        ulvcboParamOne->DAORecordset(rsStockTypes);
        if (xavora::DAO_ADO->AlignDAORS(rsStockTypes, strEnterpriseType, QStringLiteral("STType")))
            cboParamOne->Text(vb::NzStr(rsStockTypes->Fields(QStringLiteral("STName")).Value()).trimmed());
        ulvcboParamOne->Enabled(false);
        dtpStkDate->Value(a.dtmDateIn);
        dtpStkDate->Enabled(false);
    }
    if (MilkFromQueryOrParlour()) blnShowDetail = a.blnShowDetailIn;

    if (!blnOZRI) {
        // The first makes the tab handler act even if the wanted tab is the one it remembers; the
        // second is passed on to LoadGrid and is false when there is no batch. Both are cleared
        // below so that later clicks by the user behave normally.
        blnForceTab = true;
        blnForceLoad = result;
        SelectMilkTab(showDetailIn ? QStringLiteral("DETAIL") : QStringLiteral("CRITERIA"));
    }
    msgStock->ScrollBars(3);
    blnForceTab = false;
    blnForceLoad = false;
    if (blnOZRI) FocusOn(msgStock);
    return result;
}

void frmDataEntry::SelectMilkTab(const QString& strKey)
{
    tabDataEntry->SelectedItem(tabDataEntry->Item(strKey));
    // Selecting a tab raises its Click; without a handler the work is done here.
    if (!tabDataEntry->Click) tabDataEntry_Click();
}

void frmDataEntry::tabDataEntry_Click()
{
    forms::Tab* tab = tabDataEntry->SelectedItem();
    // The handler selects a tab itself when validation fails, which raises the click again. The
    // flag stops that second call.
    if (!tab || m_blnInTabClick) return;
    m_blnInTabClick = true;
    // Resets the flag on each way out, the early returns and errors included; left set, it would
    // make the tabs dead.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_blnInTabClick};
    // A value that fails its check sends the user back to the criteria. During set-up the form is
    // not visible yet, so nothing is checked then.
    if (Visible() && !ValidateBefore(ActiveControl())) {
        tabDataEntry->SelectedItem(tabDataEntry->Item(QStringLiteral("CRITERIA")));
        strLastTab = QStringLiteral("CRITERIA");
        return;
    }
    const QString key = tab->Key();
    if (key == strLastTab && !blnForceTab) return;
    if (strMode == QLatin1String("MREC")) {
        if (key == QLatin1String("CRITERIA")) {
            modResize::QueueShiftControl(*this, fobjResizer.get(), *fraSel1, tabDataEntry, false, false,
                                         kShiftUnset, kShiftUnset, kShiftUnset, kShiftUnset, true, false);
            fraSel1->Left(Width() / 2 - fraSel1->Width() / 2);
            fraSel1->Visible(true);
            fraStock->Enabled(false);
            fraStock->Left(-20000000);
            // Off the form and out of the way of the criteria whatever the resizer does.
            fraStock->Visible(false);
            // The captions are kept before they are overwritten, and the DETAIL branch puts them
            // back. If DETAIL is the first tab opened, nothing was saved and the captions stay as
            // they are.
            strSavedExitCaption = cmdAbandon->Caption();
            strSavedCommitCaption = cmdCommit->Caption();
            cmdCommit->Enabled(true);
            cmdCommit->Caption(QStringLiteral("Proceed"));
            cmdAbandon->Caption(QStringLiteral("&Exit"));
            cmdPrint->Enabled(false);
            if (MilkFromQueryOrParlour()) cmdDelete->Caption(QStringLiteral("&Skip"));
            // Skip is labelled here but stays off until the detail tab shows the recording it
            // would skip.
            cmdDelete->Enabled(false);
        } else if (key == QLatin1String("DETAIL")) {
            if (!blnOZRI) {
                modResize::QueueShiftControl(*this, fobjResizer.get(), *fraSel1, nullptr, true, false, kShiftUnset,
                                             kShiftUnset, kShiftUnset, kShiftUnset);
                fraSel1->Visible(false);
                fraStock->Left(180);
                fraStock->Visible(true);
                // The grid followed the frame off the form; it goes back to its place in it.
                if (msgStock->Left() < 0) msgStock->Left(85);
            }
            // Taken from the date control on each change to this tab, so the heading follows a
            // date altered on the criteria tab.
            fraStock->Caption(QStringLiteral("Recording Date: ") +
                              vb::Format(dtpStkDate->Value(), QStringLiteral("dd/mm/yyyy")));
            fraStock->Enabled(true);
            LoadGrid(false, blnForceLoad);
            // Decided after the load, so flags that loading may change are taken into account. For
            // a query or parlour batch the block below turns the button on regardless.
            cmdCommit->Enabled(blnDataChanged || blnShowDetail || blnOZRI);
            if (!strSavedCommitCaption.isEmpty() && !blnOZRI) cmdCommit->Caption(strSavedCommitCaption);
            // With unsaved changes the exit button reads as Clear instead of its saved caption.
            if (!strSavedExitCaption.isEmpty())
                cmdAbandon->Caption(blnDataChanged ? QStringLiteral("Cl&ear") : strSavedExitCaption);
            cmdPrint->Enabled(true);
            if (MilkFromQueryOrParlour()) {
                cmdDelete->Caption(QStringLiteral("&Skip"));
                cmdDelete->Enabled(true);
                cmdCommit->Enabled(true);
            } else {
                cmdDelete->Enabled(false);
            }
        }
    }
    // Remembered last, so that clicking the same tab again leaves early instead of loading the
    // grid a second time.
    strLastTab = key;
}

void frmDataEntry::MilkRecordingWarning()
{
    // The flag is cleared once the message has been shown, so further calls stay silent until it
    // is set again.
    if (!blnWarnRecorded) return;
    ShowProgramMessage(QStringLiteral("Some Cows have already been recorded on this date.\r\r"
                                      "All figures shown are the sum of the Stored Recording and the New Recording."),
                       QStringLiteral("WARNING"), forms::vbRed, QStringLiteral("Previous Milk Recordings"), 0,
                       forms::vbInformation, this);
    blnWarnRecorded = false;
}

void frmDataEntry::cmdFactor_Click()
{
    // The button is enabled for a single-yield recording and has no action of its own.
}
