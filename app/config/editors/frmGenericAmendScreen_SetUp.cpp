// The generic amend screen's set-up by report type, the layout of each type's
// frames, the grid's loading and the checks of its selection controls.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/Resizer.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// Turns one form into the screen a report type code asks for and runs its cycle of choosing,
// checking and loading. frmGenericAmendScreenSetUpParams stores the type, lets that type's branch
// fill its controls, lays out the frames and forces the first load. After that ValidateControl
// checks a control and calls LoadReportGrid, which reloads only when SelectionChanged finds a
// different selection or the load is forced. LoadReportGrid passes the work to the type's loader,
// and bindGrid copies a recordset into a grid as text. The methods share m_strRptType,
// m_blnFlexGrid, m_lastSelection and m_blnLoading, so the type must be stored before any of them
// runs.
bool amendTypeIs(const QString& type, std::initializer_list<const char*> codes)
{
    // The comparison is exact, case included; it relies on the set-up having trimmed and
    // upper-cased the type.
    for (const char* c : codes)
        if (type == QLatin1String(c)) return true;
    return false;
}

// True when the combo lists the text (case ignored), its extra first item included.
bool amendComboLists(const forms::ComboBox* combo, const QString& text)
{
    const QString wanted = text.trimmed();
    // Both sides are trimmed, so " any " matches an item "ANY". An empty text matches only a blank
    // item.
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The loading flag is cleared on every way out of a load.
struct AmendLoadGuard {
    // A reference to the form's own flag, which must outlive the guard. The destructor sets it to
    // false whatever it was before, so a nested guard would end the outer load's protection early;
    // LoadReportGrid therefore tests the flag before it makes one.
    bool& flag;
    explicit AmendLoadGuard(bool& f) : flag(f) { flag = true; }
    ~AmendLoadGuard() { flag = false; }
};

} // namespace

// The order of steps matters: the type is stored, the title is chosen (an unknown type raises an
// error here, before any list is filled), the type's branch fills its controls, then come the date
// box, the layout and the first load. The result is true whenever the method returns; a failure
// leaves it as a raised vb::Error.
bool frmGenericAmendScreen::frmGenericAmendScreenSetUpParams(const QString& strRptType, const QString& strStockType,
                                                             const vb::Variant& dtmStart, forms::Form* owner,
                                                             const vb::Variant& dtmEnd, const QString& strPayNom,
                                                             long lngPayInvID, const QString& strPayRef,
                                                             const QString& strCusTypes, bool blnUseDate,
                                                             bool blnFromLedger, bool blnReturnToTotal,
                                                             const QString& strFileName, bool blnOwnerModal,
                                                             bool blnShowEstimates)
{
    (void)blnReturnToTotal;
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Everything below works on the form's controls and wrappers, so the form is loaded first; one
    // that is still loaded is used as it stands.
    if (!Loaded()) forms::Load(*this);
    // Type codes are compared exactly from here on, so " rej " has to become "REJ" first.
    const QString type = strRptType.trimmed().toUpper();
    // Comes before the title, since the "BAU" title reads m_strStockType, and before the branches,
    // layout and load, which depend on the stored type and enterprise.
    SetTypeForLayout(type, strStockType);
    m_owner = owner;
    m_blnOwnerModal = blnOwnerModal;
    m_lngPayInvID = lngPayInvID;
    if (owner) {
        // Set to manual so that the position given by Move, the owner's top left corner, is the
        // one used.
        StartUpPosition(forms::vbStartUpManual);
        Move(owner->Left(), owner->Top());
    }

    // The title of every type.
    if (type == QLatin1String("VAB")) m_strTitle = QStringLiteral("View / Amend 'Official' Events");
    else if (type == QLatin1String("APS")) m_strTitle = QStringLiteral("View / Amend Standing Orders");
    else if (type == QLatin1String("AP"))
        m_strTitle = blnFromLedger ? QStringLiteral("Amend Ledger Payments & Receipts") : QStringLiteral("Amend Payments & Receipts");
    else if (type == QLatin1String("PSWC")) m_strTitle = QStringLiteral("View / Amend Produce Store Weekly Checks");
    else if (type == QLatin1String("MPM")) m_strTitle = QStringLiteral("Add / Amend Milk Price Details");
    else if (type == QLatin1String("BAU")) {
        // A whole enterprise (one letter) has no stock type row to name it.
        QString typeName = m_strStockType;
        if (m_strStockType.size() >= 2) {
            // The name serves only the title, so a failed lookup is ignored and the stock type
            // code stands in its place.
            try {
                typeName = vb::NzStr(pf.GetSTField(m_strStockType, QStringLiteral("STName")));
            } catch (const vb::Error&) {
            }
        }
        m_strTitle = QStringLiteral("Block Amend Usage ") + (blnShowEstimates ? QStringLiteral("(Estimates) ") : QString()) +
                     QStringLiteral("for ") + typeName;
    } else if (type == QLatin1String("REJ")) m_strTitle = QStringLiteral("View / Amend Rejected Animals");
    else if (type == QLatin1String("APHIS")) m_strTitle = QStringLiteral("Process APHIS Confirmations");
    else if (type == QLatin1String("PREC")) m_strTitle = QStringLiteral("Mark Passports as Received");
    else if (type == QLatin1String("CEB") || type == QLatin1String("CES")) m_strTitle = QStringLiteral("Action/Event Follow Up");
    else if (type == QLatin1String("LBR")) m_strTitle.clear();
    else
        vb::Raise(88001, QStringLiteral("frmGenericAmendScreenSetUpParams"), QStringLiteral("Unknown Report Type"));

    // Must be set before the load at the end, where the rejected animals are read from this file
    // and the name is also their stored selection.
    m_strRejFileName = strFileName;
    m_blnSortOff = amendTypeIs(type, {"REJ", "APHIS", "MPM"});
    // Both wrappers get the setting, whichever of the two grids the type goes on to show.
    m_ulvmsgReport->AllowSort(!m_blnSortOff);
    m_ulvflexReport->AllowSort(!m_blnSortOff);
    if (type == QLatin1String("LBR")) {
        // The short list, with delivery addresses: the types labels are sent to.
        m_rsCusTypes = Data_Handling::LoadCustomerTypesRS(true, true, false);
        m_ulvcboCusType = std::make_unique<ulvCombo>();
        m_ulvcboCusType->Client(cboCusType);
        m_ulvcboCusType->ListField(QStringLiteral("Description"));
        m_ulvcboCusType->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        m_ulvcboCusType->ADORecordset(m_rsCusTypes);
        // The argument is a code but the combo shows descriptions, so the code is looked up in the
        // list. An empty code, an empty list or a code that is not found leaves "ANY".
        QString preset = QStringLiteral("ANY");
        if (!strCusTypes.isEmpty() && m_rsCusTypes && !(m_rsCusTypes->BOF_() && m_rsCusTypes->EOF_())) {
            for (m_rsCusTypes->MoveFirst(); !m_rsCusTypes->EOF_(); m_rsCusTypes->MoveNext())
                if (vb::NzStr(m_rsCusTypes->Fields(QStringLiteral("Code")).Value()) == strCusTypes) {
                    preset = vb::NzStr(m_rsCusTypes->Fields(QStringLiteral("Description")).Value());
                    break;
                }
        }
        Public_Functions::SetTextQuiet(cboCusType, preset);
        m_rsCounties = LoadCounties();
        m_ulvcboCounty = std::make_unique<ulvCombo>();
        m_ulvcboCounty->Client(cboCounty);
        m_ulvcboCounty->ListField(QStringLiteral("NACounty"));
        m_ulvcboCounty->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        m_ulvcboCounty->DAORecordset(m_rsCounties);
        Public_Functions::SetTextQuiet(cboCounty, QStringLiteral("ANY"));
        m_ulvtxtPostCode = std::make_unique<UlvTextBox>();
        m_ulvtxtPostCode->Client(txtPostCode);
        m_ulvtxtComment = std::make_unique<UlvTextBox>();
        m_ulvtxtComment->Client(txtComment);
        // The tag columns are fixed by number here, so the customer grid has to keep columns 2 and
        // 3 for them.
        m_ulvmsgReport->TagGrid(true);
        m_ulvmsgReport->TagCol(2);
        m_ulvmsgReport->TagTextCol(3);
        cmdCommit->Caption(QStringLiteral("&Print Labels"));
        cmdPrint->Caption(QStringLiteral("Print &Screen"));
        m_ctlFocus = msgReport;
    } else if (type == QLatin1String("APHIS")) {
        m_rsConfirmIDs = Animal_Reports::APHISConfirmationQuery(QString(), true, false);
        m_ulvcboConfirmationID->ListField(QStringLiteral("MoveRegReceiptID"));
        m_ulvcboConfirmationID->DAORecordset(m_rsConfirmIDs);
        // The first confirmation is preselected, so the load at the end already has one to work
        // with. With none waiting, the combo is left alone.
        if (m_rsConfirmIDs && !(m_rsConfirmIDs->BOF_() && m_rsConfirmIDs->EOF_())) {
            m_rsConfirmIDs->MoveFirst();
            Public_Functions::SetTextQuiet(cboConfirmationID,
                                           vb::NzStr(m_rsConfirmIDs->Fields(QStringLiteral("MoveRegReceiptID")).Value()));
        }
        m_rsStatus = BuildConfirmStatusList();
        m_ulvcboPassFail->ListField(QStringLiteral("FullDescription"));
        m_ulvcboPassFail->ADORecordset(m_rsStatus);
        Public_Functions::SetTextQuiet(cboPassFail, QString());
        m_ulvtxtNoFailed->Use(QStringLiteral("Q0"));
        // Cleared together with the combo, so no status from an earlier set-up of the form is
        // remembered as the last one.
        m_strLastStatus.clear();
        m_ctlFocus = cboConfirmationID;
    } else if (type == QLatin1String("MPM")) {
        setUpMilkPrices();
    } else if (type == QLatin1String("VAB")) {
        setUpOfficialEvents();
    } else if (type == QLatin1String("PSWC")) {
        setUpWeeklyChecks();
    } else if (type == QLatin1String("APS")) {
        setUpStandingOrders();
    } else if (type == QLatin1String("AP")) {
        // Stored before the payment set-up and the first load, because currentSelection reads it
        // to decide whether the payment direction belongs to the selection.
        m_blnFromLedger = blnFromLedger;
        setUpPayments(dtmStart, dtmEnd, strPayNom, strPayRef);
    } else if (type == QLatin1String("BAU")) {
        m_blnEstimates = blnShowEstimates;
        setUpBlockUsage();
    } else if (type == QLatin1String("CEB") || type == QLatin1String("CES")) {
        setUpFollowUp();
    } else if (type == QLatin1String("PREC")) {
        m_ulvtxtNoFailed->Use(QStringLiteral("Q0"));
        txtNoFailed->Text(QStringLiteral("0"));
        dtpPassportDate->Value(vb::Variant(g.g_dtmToday));
        m_ctlFocus = msgReport;
    }
    // The caller's wish for dates counts only for the types that have a date range; the others get
    // an unticked box even when blnUseDate is true.
    chkUseDate->Value(blnUseDate && amendTypeIs(type, {"MPM", "VAB", "PSWC", "BAU", "AP"}) ? 1 : 0);
    // The pickers follow the tick, as currentSelection does: dates that do not count cannot be
    // edited.
    dtpSelDFrom->Enabled(chkUseDate->Value() == 1);
    dtpSelDTo->Enabled(chkUseDate->Value() == 1);
    // After the date box of the arguments, before one invoice's payments fix the selection.
    if (type == QLatin1String("AP")) restorePaymentsFromDrillDown();

    LayOutTypeFrames(true);
    // Only "LBR" arrives here with an empty title, and so becomes "Customer List".
    Caption(pf.SetTitle(m_strTitle.isEmpty() ? QStringLiteral("Customer List") : m_strTitle));
    // The two grids lie on the same spot in the holder, so exactly one is shown and enabled.
    msgReport->Visible(!m_blnFlexGrid);
    msgReport->Enabled(!m_blnFlexGrid);
    flexReport->Visible(m_blnFlexGrid);
    flexReport->Enabled(m_blnFlexGrid);
    SetDetailFields(false);
    SetSelectionMode(true);
    // Forced, because SelectionChanged may report no change: the follow-up types say so while
    // m_blnSettingUp is on, and a form used again may hold the same selection as before.
    LoadReportGrid(true);
    modResize::ApplyRulesAndWake(*this);
    // The ghosts that keep the places of the frames across the form show
    // only with their frames.
    for (forms::Frame* frame : {fraEventSelection, fraBSPSEventDetails, fraWeeklyCheckDetails})
        if (forms::Control* ghost = Find(frame->Name() + QStringLiteral("_Ghost"))) ghost->Visible(frame->Visible());
    return true;
}

// Derives the facts the other methods branch on. Of a stock type "XY" the enterprise is "X"; an
// empty stock type gives an empty enterprise. The report type is stored as given, so it must come
// trimmed and in capitals.
void frmGenericAmendScreen::SetTypeForLayout(const QString& strRptType, const QString& strStockType)
{
    m_strRptType = strRptType;
    m_strStockType = strStockType;
    m_strEnterprise = strStockType.left(1);
    // Only a two-letter stock type is looked up; a whole enterprise, or a call made before
    // xavora::pf exists, counts as not diary.
    m_blnDiary = strStockType.size() == 2 && xavora::pf ? xavora::pf->IsAniTypeDiary(strStockType) : false;
    // Decides which grid is shown, cleared and filled. A type added here needs a loader that fills
    // flexReport and shows its own message when there are no rows, because LoadReportGrid writes
    // that message only in msgReport.
    m_blnFlexGrid = amendTypeIs(strRptType, {"AP", "REJ", "CEB", "CES"});
}

// The bottom edge is fixed, so a lower top only shortens the holder. Top 840 gives a holder of
// 7785 - 840 = 6945 and grids of 6945 - 360 = 6585; the 360 is 240 above the grid and 120 below.
// Both grids get the same place, so the choice between them does not affect the layout.
void frmGenericAmendScreen::placeGridHolder(double top)
{
    const double bottom = 7785;
    const double height = bottom - top;
    fraGridHolder->Move(90, top, 11520, height);
    msgReport->Move(120, 240, 11280, height - 360);
    flexReport->Move(120, 240, 11280, height - 360);
}

// Sets the frames' visibility from the stored type, then hands the larger types to their own
// layout methods. The form can be set up again for another type, so each branch has to state what
// it needs and not rely on an earlier layout.
void frmGenericAmendScreen::LayOutTypeFrames(bool blnOpen)
{
    (void)blnOpen;
    const QString& type = m_strRptType;
    // Hidden for all types at first; a layout method that needs this frame has to show it again.
    fraEventSelection->Visible(false);
    fraEventSelection2->Visible(type == QLatin1String("LBR"));
    fraAPHISSelect->Visible(type == QLatin1String("APHIS") || type == QLatin1String("PREC"));
    if (type == QLatin1String("REJ")) {
        fraGridHolder->Caption(QStringLiteral("Rejected Animals"));
        placeGridHolder(90);
    } else if (type == QLatin1String("LBR")) {
        fraEventSelection2->Move(90, 90);
        fraGridHolder->Caption(QStringLiteral("Customers"));
        placeGridHolder(840);
    } else if (type == QLatin1String("APHIS")) {
        fraAPHISSelect->Caption(QStringLiteral("Confirmation"));
        // "APHIS" and "PREC" share this frame and its controls, so each branch sets both what it
        // shows and what it hides. A control left out of one branch would keep the state the other
        // gave it.
        for (forms::Control* c : std::initializer_list<forms::Control*>{lblConfirmationID, cboConfirmationID, lblPassFail, cboPassFail})
            c->Visible(true);
        lblNoFailed->Caption(QStringLiteral("No. Failed"));
        lblNoFailed->Move(6660, 330);
        txtNoFailed->Move(7800, 270);
        lblPassportDate->Visible(false);
        dtpPassportDate->Visible(false);
        lblPassportText->Visible(false);
        lblSomeFailedInfo->Visible(false);
        m_ulvtxtNoFailed->Enabled(false);
        fraGridHolder->Caption(QStringLiteral("Registrations"));
        placeGridHolder(1200);
    } else if (type == QLatin1String("PREC")) {
        fraAPHISSelect->Caption(QStringLiteral("Passports Received"));
        for (forms::Control* c : std::initializer_list<forms::Control*>{lblConfirmationID, cboConfirmationID, lblPassFail, cboPassFail})
            c->Visible(false);
        lblNoFailed->Caption(QStringLiteral("No. Received"));
        // The count box moves to the left, where the hidden confirmation combo leaves room, and
        // the date follows it.
        lblNoFailed->Move(120, 330);
        txtNoFailed->Move(1320, 270);
        lblPassportDate->Move(2400, 330);
        dtpPassportDate->Move(3630, 270);
        lblPassportDate->Visible(true);
        dtpPassportDate->Visible(true);
        lblPassportText->Visible(true);
        lblSomeFailedInfo->Visible(false);
        m_ulvtxtNoFailed->Enabled(true);
        fraGridHolder->Caption(QStringLiteral("Passport Applications"));
        placeGridHolder(1200);
    } else if (type == QLatin1String("MPM")) {
        layOutMilkPrices();
    } else if (type == QLatin1String("VAB")) {
        layOutOfficialEvents();
    } else if (type == QLatin1String("PSWC")) {
        layOutWeeklyChecks();
    } else if (type == QLatin1String("APS")) {
        layOutStandingOrders();
    } else if (type == QLatin1String("BAU")) {
        layOutBlockUsage();
    } else if (type == QLatin1String("AP")) {
        layOutPayments();
    } else if (type == QLatin1String("CEB") || type == QLatin1String("CES")) {
        layOutFollowUp();
    }
}

// Gives the values that decide what the grid shows, as strings to be compared as a whole list.
// Texts from the combos are trimmed, so stray blanks cause no reload. "PREC" and "APS" have
// nothing to choose and give an empty list: after the first load they reload only when forced or
// reset.
QStringList frmGenericAmendScreen::currentSelection() const
{
    const QString& type = m_strRptType;
    if (type == QLatin1String("REJ")) return {m_strRejFileName};
    if (type == QLatin1String("APHIS")) return {cboConfirmationID->Text().trimmed()};
    if (type == QLatin1String("LBR"))
        return {cboCusType->Text().trimmed(), cboCounty->Text().trimmed(), txtPostCode->Text(), txtComment->Text()};
    // The enterprise and the item; no dates.
    if (type == QLatin1String("CEB") || type == QLatin1String("CES"))
        return {cboSelLSType->Text().trimmed(), QString::number(chosenFollowUpEvent())};
    if (amendTypeIs(type, {"MPM", "VAB", "PSWC", "BAU", "AP"})) {
        QStringList out;
        // Only the event counts, not its type: choosing another event type reloads the grid only
        // if the event text changes with it.
        if (type == QLatin1String("BAU")) out << cboBlockSelEvent->Text().trimmed();
        if (type == QLatin1String("AP"))
            out << txtSelPayRef->Text().trimmed() << cboSelPayNom->Text().trimmed() << (m_blnFromLedger ? cboSelLMPayType->Text().trimmed() : QString());
        if (type == QLatin1String("VAB")) out << cboSelLSType->Text().trimmed() << chosenClaimCode();
        // Stores and operators are compared by number, not by the text in the combo.
        if (type == QLatin1String("PSWC"))
            out << QString::number(chosenIn(m_rsStoresSel, cboSelLocation, QStringLiteral("SLGDesc"), QStringLiteral("SLGNo")))
                << QString::number(chosenIn(m_rsOperatorsSel, cboSelOperator, QStringLiteral("NABusName"), QStringLiteral("NAID")));
        // Moving the pickers while the box is unticked changes nothing.
        if (chkUseDate->Value() != 1) return out << QString() << QString();
        return out << vb::NzStr(dtpSelDFrom->Value()) << vb::NzStr(dtpSelDTo->Value());
    }
    return {};
}

// Not a plain question: it also stores the current selection, so a second call straight after the
// first gives false. The first call after a reset gives true whatever the controls hold.
bool frmGenericAmendScreen::SelectionChanged(bool blnReset)
{
    if (blnReset) m_blnSelectionStored = false;
    // Leaves without storing anything, so a selection made during the follow-up set-up is still
    // new to the next call.
    if (m_blnSettingUp && (m_strRptType == QLatin1String("CEB") || m_strRptType == QLatin1String("CES"))) return false;
    const QStringList now = currentSelection();
    const bool changed = !m_blnSelectionStored || now != m_lastSelection;
    m_lastSelection = now;
    m_blnSelectionStored = true;
    return changed;
}

// The form used by callers that do not need to know whether records were found;
// LoadReportGrid(false) means "reload if the selection changed".
void frmGenericAmendScreen::LoadReportGrid(bool blnForce)
{
    bool noRecords = false;
    LoadReportGrid(false, blnForce, noRecords);
}

// With blnResetOnly it loads nothing and only forgets the stored selection, so the next ordinary
// call reloads. blnNoRecords is handed to the passport loader alone; for the other types it keeps
// the value the caller gave it.
void frmGenericAmendScreen::LoadReportGrid(bool blnResetOnly, bool blnForce, bool& blnNoRecords)
{
    if (blnResetOnly) {
        m_blnSelectionStored = false;
        m_lastSelection.clear();
        return;
    }
    // A loader or a check can touch controls whose validation leads back here. The nested call
    // ends at this line, and the outer load goes on undisturbed.
    if (m_blnLoading) return;
    AmendLoadGuard guard(m_blnLoading);
    // The flag is already up at this point because ValidateControl itself calls LoadReportGrid.
    // When a control fails, the old rows stay and the selection is not stored, so it still counts
    // as changed next time. Forcing a load does not skip this check.
    if (!ValidatePrecedingControls(cmdPrint)) return;
    // SelectionChanged stands first so that it runs, and stores the selection, even for a forced
    // load. With the two tests swapped, a forced load would leave the old selection stored and the
    // next check would load again for nothing.
    if (!SelectionChanged(false) && !blnForce) return;

    forms::FlexGrid& grid = *GridInUse();
    grid.Redraw(false);
    grid.Clear();
    grid.Rows(grid.FixedRows() + 1);
    grid.TextMatrix(grid.FixedRows(), 0, QStringLiteral("Searching ....."));
    // Drawing is switched on before the query, so the "Searching" row can show while the loader
    // works.
    grid.Redraw(true);
    if (m_rsGrid && xavora::DAO_ADO->RSExistsNew(m_rsGrid)) m_rsGrid->Close();
    // Both recordsets are dropped before the loader runs. The empty test after it looks at
    // m_rsGrid and would otherwise judge this load by the rows of the last one.
    m_rsGrid.reset();
    m_rsADOGrid.reset();

    const QString& type = m_strRptType;
    // A new type code needs a branch here as well as in the set-up and the layout; without one the
    // load ends in the error below.
    if (type == QLatin1String("LBR")) loadCustomerGrid();
    else if (type == QLatin1String("REJ")) loadRejectedGrid();
    else if (type == QLatin1String("APHIS")) loadAPHISGrid();
    else if (type == QLatin1String("PREC")) loadPassportGrid(blnNoRecords);
    else if (type == QLatin1String("MPM")) loadMilkPriceGrid();
    else if (type == QLatin1String("VAB")) loadOfficialEventsGrid();
    else if (type == QLatin1String("PSWC")) loadWeeklyChecksGrid();
    else if (type == QLatin1String("APS")) loadStandingOrdersGrid();
    else if (type == QLatin1String("BAU")) loadBlockUsageGrid();
    else if (type == QLatin1String("AP")) loadPaymentsGrid();
    else if (type == QLatin1String("CEB") || type == QLatin1String("CES")) loadFollowUpGrid();
    else vb::Raise(88001, QStringLiteral("frmGenericAmendScreen Load Data"), QStringLiteral("Unknown Report Type"));

    // (The confirmations say in their own words that none wait.)
    if (!m_blnFlexGrid && type != QLatin1String("PSWC") && type != QLatin1String("MPM") && type != QLatin1String("APHIS") &&
        !(m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_()))) {
        const long row = msgReport->FixedRows();
        // The text goes into each column because merging joins only neighbouring cells with equal
        // text.
        for (long c = 0; c < msgReport->Cols(); ++c) msgReport->TextMatrix(row, c, QStringLiteral("No Records Found"));
        // One text across the row.
        msgReport->MergeCells(2);
        msgReport->MergeRow(row, true);
    } else {
        // Also reached without rows by the flex grid types and by "PSWC", "MPM" and "APHIS", which
        // are left out of the message above.
        GridWrapperInUse()->SetToStoredState(false, false);
    }
}

// Copies one recordset, dao if both are given, into the grid as text, with the field names as
// headings. The grid keeps no link to it: later changes in the recordset need another call. The
// recordset is neither closed nor kept, and one with rows is left on its first record. Formatting
// has to follow this call, because the cells are cleared here.
void frmGenericAmendScreen::bindGrid(forms::FlexGrid& grid, jet::Recordset* dao, jet::ado::Recordset* ado)
{
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    grid.Clear();
    const long fields = dao ? dao->Fields().Count() : ado ? ado->Fields().Count() : 0;
    long records = 0;
    if (dao && !(dao->BOF_() && dao->EOF_())) {
        // Counted by walking, since a DAO recordset's RecordCount covers only the records visited
        // so far.
        for (dao->MoveFirst(); !dao->EOF_(); dao->MoveNext()) ++records;
    } else if (ado && !(ado->BOF_() && ado->EOF_())) {
        // This count sizes the grid, so the ADO recordset must be of a kind that knows it.
        records = ado->RecordCount();
    }
    grid.FixedCols(0);
    // A "No Records Found" row of an earlier load was set to merge; left so, it would join equal
    // neighbouring values of real data.
    for (long r = 0; r < grid.Rows(); ++r) grid.MergeRow(r, false);
    // The grid must keep more rows than fixed rows, so the fixed row is given up before resizing
    // and taken back after. No records give 1 + 1 = 2 rows, a heading and a blank one; 25 records
    // give 26.
    grid.FixedRows(0);
    grid.Rows(1 + std::max(1L, records));
    grid.Cols(std::max(1L, fields));
    grid.FixedRows(1);
    // The marks of a previous load's total or add-new line go with its rows.
    for (long r = 0; r < grid.Rows(); ++r) grid.RowData(r, 0);
    for (long c = 0; c < fields; ++c)
        grid.TextMatrix(0, c, dao ? dao->Fields()(c).Name() : ado->Fields(static_cast<int>(c)).Name());
    // Null and empty values become blank cells; they are caught here because CStr raises an error
    // on Null.
    auto cellText = [](const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v); };
    if (records > 0) {
        long r = 1;
        if (dao) {
            for (dao->MoveFirst(); !dao->EOF_(); dao->MoveNext(), ++r)
                for (long c = 0; c < fields; ++c) grid.TextMatrix(r, c, cellText(dao->Fields()(c).Value()));
            dao->MoveFirst();
        } else {
            for (ado->MoveFirst(); !ado->EOF_(); ado->MoveNext(), ++r)
                for (long c = 0; c < fields; ++c) grid.TextMatrix(r, c, cellText(ado->Fields(static_cast<int>(c)).Value()));
            ado->MoveFirst();
        }
    }
    // Puts the current row on the first data row, so methods that act on the current row do not
    // start on the heading.
    grid.Row(grid.FixedRows());
    grid.Redraw(redraw);
}

void frmGenericAmendScreen::SetGridRecordset(const jet::RecordsetPtr& rs)
{
    // Kept in m_rsGrid, where LoadReportGrid tests it for rows after the load and closes it before
    // the next one. A loader that fills msgReport without setting it would have its first row
    // overwritten by "No Records Found".
    m_rsGrid = rs;
    bindGrid(*msgReport, rs.get(), nullptr);
}

void frmGenericAmendScreen::showNoRecords(forms::FlexGrid& grid, long colour)
{
    xavora::pf->SetNoRecordsGrid(grid, colour);
}

bool frmGenericAmendScreen::isSelectionControl(const QString& strName) const
{
    // These names count under any type. The date controls below count only for types with a date
    // range, and for all of those but "MPM" only once a list or wrapper of the set-up exists, so
    // they cause no reload before that.
    for (const char* n : {"cboConfirmationID", "cboCusType", "cboCounty", "txtPostCode", "txtComment"})
        if (strName == QLatin1String(n)) return true;
    // The date range of the milk prices and the 'official' events.
    if (m_strRptType == QLatin1String("MPM") || (m_strRptType == QLatin1String("VAB") && m_rsClaimTypesSel) ||
        (m_strRptType == QLatin1String("PSWC") && m_rsStoresSel) || (m_strRptType == QLatin1String("BAU") && m_ulvcboBlockSelEventType) ||
        (m_strRptType == QLatin1String("AP") && m_rsBankSel))
        for (const char* n : {"chkUseDate", "dtpSelDFrom", "dtpSelDTo"})
            if (strName == QLatin1String(n)) return true;
    return false;
}

// Checks one control by name. False means the entry was refused and the focus put back on it; true
// also covers names no branch knows. Many branches ask for their list to exist, so a control
// validated before its set-up passes. Branches that return true themselves must call
// LoadReportGrid where a selection changed; the others fall through to the last lines, which do it
// for them.
bool frmGenericAmendScreen::ValidateControl(const QString& strName)
{
    const QString& type = m_strRptType;
    if (strName == QLatin1String("cboConfirmationID") && type == QLatin1String("APHIS")) {
        // An empty confirmation is accepted; only a text that is not in the list is refused.
        const QString text = cboConfirmationID->Text().trimmed();
        if (!text.isEmpty() && !amendComboLists(cboConfirmationID, text)) {
            cboConfirmationID->SetFocus();
            return false;
        }
    } else if (strName == QLatin1String("cboPassFail") && type == QLatin1String("APHIS")) {
        const QString text = cboPassFail->Text().trimmed();
        if (!text.isEmpty() && !amendComboLists(cboPassFail, text)) {
            cboPassFail->SetFocus();
            return false;
        }
        ApplyConfirmStatus(false);
        return true;
    } else if (strName == QLatin1String("cboSelEvent") && type == QLatin1String("VAB") && m_rsClaimTypesSel) {
        const QString text = cboSelEvent->Text().trimmed();
        const bool all = text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
        // The block tick needs one particular event, so "ALL" and an unlisted text both clear and
        // disable it, even though "ALL" then passes and loads while the unlisted text is refused.
        if (all || !amendComboLists(cboSelEvent, text)) {
            if (chkBlockSet->Value() != 0) chkBlockSet->Value(0);
            chkBlockSet->Enabled(false);
        }
        if (!all && !amendComboLists(cboSelEvent, text)) {
            cboSelEvent->SetFocus();
            return false;
        }
        LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("cboSelEvent") && (type == QLatin1String("CEB") || type == QLatin1String("CES")) &&
               m_rsFollowUpEvents) {
        const QString text = cboSelEvent->Text().trimmed();
        if (text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0 && !amendComboLists(cboSelEvent, text)) {
            cboSelEvent->SetFocus();
            return false;
        }
        LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("txtPremium")) {
        const QString text = txtPremium->Text().trimmed();
        // Unlike most number boxes here, this one may not be left empty.
        if (text.isEmpty() || !vb::IsNumeric(vb::Variant(text))) {
            forms::Beep();
            txtPremium->SetFocus();
            return false;
        }
        return true;
    } else if ((strName == QLatin1String("cboSelLocation") || strName == QLatin1String("cboSelOperator") ||
                strName == QLatin1String("cboLocation") || strName == QLatin1String("cboOperator")) &&
               type == QLatin1String("PSWC") && m_rsStoresSel) {
        // One branch serves four combos, told apart by name: "cboSelLocation" is a store and a
        // selection, "cboOperator" is neither. The two answers pick the list, the field to match
        // and whether the grid reloads.
        const bool store = strName.endsWith(QLatin1String("Location"));
        const bool selection = strName.startsWith(QLatin1String("cboSel"));
        forms::ComboBox* combo = strName == QLatin1String("cboSelLocation") ? cboSelLocation
                                 : strName == QLatin1String("cboSelOperator") ? cboSelOperator
                                 : store ? cboLocation : cboOperator;
        const QString text = combo->Text().trimmed();
        // "ANY" is good only for searching; the detail combos must name a real store or operator.
        const bool any = selection && text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0;
        const jet::RecordsetPtr& list = selection ? (store ? m_rsStoresSel : m_rsOperatorsSel) : (store ? m_rsStores : m_rsOperators);
        if (!any && !(list && xavora::DAO_ADO->AlignDAORS(list, text, store ? QStringLiteral("SLGDesc") : QStringLiteral("NABusName")))) {
            combo->SetFocus();
            return false;
        }
        // The detail combos edit a record and leave the shown rows alone, so only a selection
        // reloads.
        if (selection) LoadReportGrid(false);
        return true;
    } else if (strName.startsWith(QLatin1String("txtTemp")) && strName.size() == 8 && type == QLatin1String("PSWC")) {
        // The last letter gives the box: "txtTempC" is 2, and its kind is read from entry 3 * 2 +
        // 1 = 7 of m_psWCDef, which holds three entries for each box. The clamp keeps an odd name
        // inside the array.
        const int i = strName.at(7).toLatin1() - 'A';
        forms::TextBox* box = txtTemp[static_cast<size_t>(std::clamp(i, 0, 7))];
        if (m_psWCDef.value(3 * i + 1).trimmed() == QLatin1String("T")) {
            // A text kind is never refused, only cut to ten characters.
            box->Text(box->Text().left(10));
            return true;
        }
        const QString text = box->Text().trimmed();
        if (text.isEmpty()) return true;
        const vb::Variant v(text);
        // An empty box has already passed. Numbers are limited to 9999.9999 either side of zero,
        // limits included, and IsNumeric guards CDbl against other text.
        if (!vb::IsNumeric(v) || std::fabs(vb::CDbl(v)) > 9999.9999) {
            box->SetFocus();
            return false;
        }
        return true;
    } else if (strName == QLatin1String("cboBlockSelEventType") && type == QLatin1String("BAU") && m_ulvcboBlockSelEventType) {
        const QString text = cboBlockSelEventType->Text().trimmed();
        const bool any = text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0;
        if (!any && !(m_rsBlockEventTypes && xavora::DAO_ADO->AlignADORS(m_rsBlockEventTypes, text, QStringLiteral("FullDescription")))) {
            cboBlockSelEventType->SetFocus();
            return false;
        }
        // Compared letter by letter, spelling included, so this text must stay the same as the one
        // put into the combo. The event type is refused even though it is valid, as it leaves no
        // event to choose.
        if (cboBlockSelEvent->Text() == QLatin1String("No Eligable Events")) {
            cboBlockSelEventType->SetFocus();
            return false;
        }
        LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("cboBlockSelEvent") && type == QLatin1String("BAU") && m_ulvcboBlockSelEventType) {
        if (!blockEventChosen()) {
            cboBlockSelEvent->SetFocus();
            return false;
        }
        LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("txtBlockQty") && type == QLatin1String("BAU")) {
        return validateBlockQty();
    } else if (strName == QLatin1String("cboBlockOperator") && type == QLatin1String("BAU") && m_rsOperators) {
        const QString text = cboBlockOperator->Text().trimmed();
        // "NO CHANGE" is accepted without a lookup, since it names no operator.
        if (text.compare(QLatin1String("NO CHANGE"), Qt::CaseInsensitive) != 0 &&
            !xavora::DAO_ADO->AlignDAORS(m_rsOperators, text, QStringLiteral("NABusName"))) {
            cboBlockOperator->SetFocus();
            return false;
        }
        return true;
    } else if ((strName == QLatin1String("cboSelPayNom") || strName == QLatin1String("cboPayNom")) && type == QLatin1String("AP") && m_rsBankSel) {
        const bool selection = strName == QLatin1String("cboSelPayNom");
        forms::ComboBox* combo = selection ? cboSelPayNom : cboPayNom;
        const QString text = combo->Text().trimmed();
        const bool any = selection && text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0;
        // The search combo and the detail combo have separate lists, so each text is checked
        // against its own; "ANY" is let through only for the search.
        if (!any && !xavora::DAO_ADO->AlignADORS(selection ? m_rsBankSel : m_rsBank, text, QStringLiteral("FullDescription"))) {
            combo->SetFocus();
            return false;
        }
        if (selection) LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("cboSelLMPayType") && type == QLatin1String("AP") && m_rsPayDirections) {
        const QString text = cboSelLMPayType->Text().trimmed();
        if (text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0 &&
            !xavora::DAO_ADO->AlignADORS(m_rsPayDirections, text, QStringLiteral("FullDescription"))) {
            cboSelLMPayType->SetFocus();
            return false;
        }
        LoadReportGrid(false);
        return true;
    } else if (strName == QLatin1String("txtSelPayRef") && type == QLatin1String("AP")) {
        // An empty reference looks for every reference.
        LoadReportGrid(false);
        return true;
    } else if ((strName == QLatin1String("txtPayRef") || strName == QLatin1String("txtPayAmount")) && type == QLatin1String("AP")) {
        forms::TextBox* box = strName == QLatin1String("txtPayRef") ? txtPayRef : txtPayAmount;
        const QString text = box->Text().trimmed();
        // Both boxes must be filled, but only the amount has to be a number. Zero and negative
        // amounts pass.
        if (text.isEmpty() || (box == txtPayAmount && !vb::IsNumeric(vb::Variant(text)))) {
            box->SetFocus();
            return false;
        }
        return true;
    } else if (strName == QLatin1String("cboSOFrequency") && type == QLatin1String("APS") && m_rsPeriods) {
        // No text is let through without a lookup here: the frequency has to match a row of the
        // list.
        if (!xavora::DAO_ADO->AlignADORS(m_rsPeriods, cboSOFrequency->Text().trimmed(), QStringLiteral("FullDescription"))) {
            cboSOFrequency->SetFocus();
            return false;
        }
        return true;
    } else if (strName == QLatin1String("txtNoFailed")) {
        const QString text = txtNoFailed->Text().trimmed();
        // An empty count is accepted; the test is only for text that is not a number.
        if (!text.isEmpty() && !vb::IsNumeric(vb::Variant(text))) {
            txtNoFailed->SetFocus();
            return false;
        }
        return true;
    } else if ((strName == QLatin1String("cboCusType") || strName == QLatin1String("cboCounty")) &&
               type == QLatin1String("LBR")) {
        auto* combo = strName == QLatin1String("cboCusType") ? cboCusType : cboCounty;
        // "ANY" needs no exception, because it is an item of both combos. A valid text goes on to
        // the reload below.
        if (!amendComboLists(combo, combo->Text())) {
            combo->SetFocus();
            return false;
        }
    }
    // Reached by branches that did not return and by selection controls without a check of their
    // own, such as txtPostCode. Leaving a control unchanged costs nothing, because the load stops
    // when the selection is the same.
    if (isSelectionControl(strName)) LoadReportGrid(false);
    return true;
}
