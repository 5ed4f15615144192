// The generic amend screen's shell: its controls, loading, activation, the
// form-wide keys, the validation walk and unloading (see frmGenericAmendScreen.h).
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// The form's controls in their validation order.
const char* const kAmendValidationOrder[] = {
    "cboBlockSelEventType", "cboBlockSelEvent", "cboSelLSType", "cboSelEvent", "txtSelPayRef", "cboSelPayNom",
    "cboSelLMPayType", "cboSelLocation", "cboSelOperator", "cboConfirmationID", "cboPassFail", "dtpPassportDate",
    "txtNoFailed", "chkBlockSet", "chkUseDate", "dtpSelDFrom", "dtpSelDTo", "cboCusType", "cboCounty",
    "txtPostCode", "txtComment", "msgReport", "flexReport", "cboEvent", "dtpActionDate", "txtPremium",
    "cboSOFrequency", "dtpSODue", "cboPayNom", "txtPayRef", "txtPayAmount", "dtpPayDate", "cboLocation",
    "cboOperator", "dtpDate", "chkBirds", "chkRodents", "txtTempA", "txtTempB", "txtTempC", "txtTempD",
    "txtTempE", "txtTempF", "txtAction", "dtpMPDate", "chkMPSimple", "txtMPPriceFat", "txtMPProtein", "txtMPTBC",
    "txtMPSeason", "txtMPTrans", "dtpBlockActionDate", "cboBlockAction", "txtBlockQty", "txtBlockBatchNo",
    "cboBlockOperator", "txtBlockComment", "cmdCommit", "cmdPrint"};

// The controls of the order whose getting the focus does not start the walk.
bool amendNoWalkOnFocus(const QString& name)
{
    // These names skip the walk when they get the focus, yet they stay in the order, so a later
    // control's walk still validates them if they are shown.
    for (const char* n : {"dtpPassportDate", "dtpMPDate", "chkMPSimple", "txtMPPriceFat", "txtMPProtein",
                          "txtMPTBC", "txtMPSeason", "txtMPTrans", "cmdCommit", "cmdPrint"})
        if (name == QLatin1String(n)) return true;
    return false;
}

// True when the control is visible and enabled and each container around it is visible. A combo in
// a hidden selection frame is therefore not shown, even though its own Visible is still true. A
// null pointer counts as not shown, which lets callers pass the result of Find directly.
bool amendControlShown(const forms::Control* c)
{
    if (!c || !c->Visible() || !c->Enabled()) return false;
    // Containers are asked for Visible alone; a disabled frame does not make its controls count as
    // hidden.
    for (const forms::Control* p = c->Container(); p; p = p->Container())
        if (!p->Visible()) return false;
    return true;
}

} // namespace

// Creates the controls, then sets the form's own handlers and adds the validation walk to the
// focus handlers. The wrappers, the resizer and the captions with the currency symbol follow in
// Form_Load.
frmGenericAmendScreen::frmGenericAmendScreen() : forms::Form(QStringLiteral("frmGenericAmendScreen"))
{
    Caption(QStringLiteral("Amend"));
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpScreen);
    ScaleWidth(11700);
    ScaleHeight(8400);
    // Must come before the loop below, which looks the controls up by name and would skip those
    // not yet created.
    makeControls();

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] {
        // The resizer is made in Form_Load, so a resize that comes earlier finds a null pointer
        // and does nothing.
        if (fobjResizer) fobjResizer->resizeControls();
    };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Unload = [this](int&) { Form_Unload(); };

    // Every control of the validation order (but the few the order names
    // without a handler) checks the ones before it when it gets the focus;
    // so do the premium's two choices, which are not in the order.
    for (const char* name : kAmendValidationOrder) {
        const QString n = QString::fromLatin1(name);
        if (amendNoWalkOnFocus(n)) continue;
        forms::Control* c = Find(n);
        if (!c) continue;
        // A focus handler set earlier is copied and called first, so adding the walk does not
        // replace it.
        auto chained = c->GotFocus;
        c->GotFocus = [this, c, chained] {
            if (chained) chained();
            ValidatePrecedingControls(c);
        };
    }
    // As neither button is in the list, ValidatePrecedingControls places them after its end: with
    // 59 names they count as place 60, and the walk runs from 59 down to 1.
    for (forms::OptionButton* o : {optTotal, optPerHead}) {
        forms::Control* c = o;
        c->GotFocus = [this, c] { ValidatePrecedingControls(c); };
        // Return moves on like Tab. The key is zeroed first so that the option button does not
        // also act on it.
        c->KeyDown = [](int& KeyCode, int) {
            if (KeyCode == forms::vbKeyReturn) {
                KeyCode = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            }
        };
    }
}

frmGenericAmendScreen::~frmGenericAmendScreen()
{
    if (xavora::pf)
        xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END,
                                 QStringLiteral("frmGenericAmendScreen (") + m_strTitle + QStringLiteral(") Terminated"));
}

// Creates the controls and lays them out in a fixed design size; positions inside a frame are
// relative to that frame. Several selection and detail frames lie on the same spot and begin
// hidden, so the screen can serve different report types by showing the frames that fit. The names
// matter: the validation order finds the controls by them.
void frmGenericAmendScreen::makeControls()
{
    auto label = [this](const char* name, const char* caption, forms::Control* in, double l, double t, double w) {
        auto* lbl = Add<forms::Label>(QString::fromLatin1(name), in);
        lbl->Caption(QString::fromUtf8(caption));
        lbl->Move(l, t, w, 255);
        return lbl;
    };
    auto combo = [this](const char* name, forms::Control* in, double l, double t, double w) {
        auto* c = Add<forms::ComboBox>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 315);
        return c;
    };
    auto text = [this](const char* name, forms::Control* in, double l, double t, double w) {
        auto* c = Add<forms::TextBox>(QString::fromLatin1(name), in);
        c->Move(l, t, w, 315);
        return c;
    };
    auto picker = [this](const char* name, forms::Control* in, double l, double t) {
        auto* c = Add<forms::DTPicker>(QString::fromLatin1(name), in);
        c->Move(l, t, 1335, 315);
        c->Format(1);
        return c;
    };
    auto check = [this](const char* name, const char* caption, forms::Control* in, double l, double t, double w) {
        auto* c = Add<forms::CheckBox>(QString::fromLatin1(name), in);
        c->Caption(QString::fromLatin1(caption));
        c->Move(l, t, w, 255);
        return c;
    };
    // No container is given, so these frames sit directly on the form, unlike the controls made by
    // the helpers above.
    auto frame = [this](const char* name, const char* caption, double l, double t, double w, double h) {
        auto* f = Add<forms::Frame>(QString::fromLatin1(name));
        f->Caption(QString::fromLatin1(caption));
        f->Move(l, t, w, h);
        return f;
    };

    // ---- Selection frames
    fraBlockAmendSelect = frame("fraBlockAmendSelect", "", 6075, 90, 5535, 690);
    lblBlockSelEventType = label("lblBlockSelEventType", "Event Type", fraBlockAmendSelect, 120, 330, 900);
    cboBlockSelEventType = combo("cboBlockSelEventType", fraBlockAmendSelect, 1050, 270, 1900);
    lblBlockSelEvent = label("lblBlockSelEvent", "Event", fraBlockAmendSelect, 3060, 330, 500);
    cboBlockSelEvent = combo("cboBlockSelEvent", fraBlockAmendSelect, 3600, 270, 1815);

    // Takes the same rectangle as fraBlockAmendSelect. The payments frame starts there too but is
    // taller, 1410 against 690, as it holds three rows.
    fraBSPSSelect = frame("fraBSPSSelect", "", 6075, 90, 5535, 690);
    lblSelLSType = label("lblSelLSType", "Enterprise", fraBSPSSelect, 120, 330, 900);
    cboSelLSType = combo("cboSelLSType", fraBSPSSelect, 1050, 270, 1700);
    lblSelEvent = label("lblSelEvent", "Event Type", fraBSPSSelect, 2850, 330, 950);
    cboSelEvent = combo("cboSelEvent", fraBSPSSelect, 3840, 270, 1575);

    fraPaymentsSelect = frame("fraPaymentsSelect", "", 6075, 90, 5535, 1410);
    lblSelPayRef = label("lblSelPayRef", "Chq No / Pay Ref", fraPaymentsSelect, 120, 330, 1500);
    txtSelPayRef = text("txtSelPayRef", fraPaymentsSelect, 1680, 270, 3735);
    lblSelPayNom = label("lblSelPayNom", "Pay Acc", fraPaymentsSelect, 120, 690, 1500);
    cboSelPayNom = combo("cboSelPayNom", fraPaymentsSelect, 1680, 630, 3735);
    lblSelLMPayType = label("lblSelLMPayType", "Type", fraPaymentsSelect, 120, 1050, 1500);
    cboSelLMPayType = combo("cboSelLMPayType", fraPaymentsSelect, 1680, 990, 3735);

    fraChecksSelect = frame("fraChecksSelect", "", 6075, 90, 5535, 690);
    lblSelLocation = label("lblSelLocation", "Store", fraChecksSelect, 120, 330, 600);
    cboSelLocation = combo("cboSelLocation", fraChecksSelect, 750, 270, 2000);
    lblSelOperator = label("lblSelOperator", "Operator", fraChecksSelect, 2850, 330, 800);
    cboSelOperator = combo("cboSelOperator", fraChecksSelect, 3690, 270, 1725);

    // Spans the whole width of 11520. It covers the place where fraEventSelection, from 90 to
    // 5985, and a right-hand selection frame, from 6075, otherwise stand side by side.
    fraAPHISSelect = frame("fraAPHISSelect", "", 90, 90, 11520, 1050);
    lblConfirmationID = label("lblConfirmationID", "Confirmation ID", fraAPHISSelect, 120, 330, 1400);
    cboConfirmationID = combo("cboConfirmationID", fraAPHISSelect, 1560, 270, 2400);
    lblPassFail = label("lblPassFail", "Status", fraAPHISSelect, 4080, 330, 600);
    cboPassFail = combo("cboPassFail", fraAPHISSelect, 4740, 270, 1800);
    lblNoFailed = label("lblNoFailed", "No. Failed", fraAPHISSelect, 6660, 330, 1100);
    txtNoFailed = text("txtNoFailed", fraAPHISSelect, 7800, 270, 900);
    lblPassportDate = label("lblPassportDate", "Passport Date", fraAPHISSelect, 8820, 330, 1200);
    dtpPassportDate = picker("dtpPassportDate", fraAPHISSelect, 10050, 270);
    lblSomeFailedInfo = label("lblSomeFailedInfo",
                              "Please tag the failed items by clicking in the Fail column of the corresponding row.",
                              fraAPHISSelect, 120, 690, 11280);
    // Lies exactly on lblSomeFailedInfo, so just one of the two hints can be readable at a time.
    lblPassportText = label(
        "lblPassportText",
        "Please tag the passports that have been received by clicking in the Received column of the corresponding row.",
        fraAPHISSelect, 120, 690, 11280);

    fraEventSelection = frame("fraEventSelection", "Only Show Events With - ", 90, 90, 5895, 690);
    chkBlockSet = check("chkBlockSet", "Block Set", fraEventSelection, 4680, 300, 1095);
    chkUseDate = check("chkUseDate", "Date", fraEventSelection, 120, 300, 780);
    lblSelDFrom = label("lblSelDFrom", "FROM", fraEventSelection, 960, 330, 480);
    dtpSelDFrom = picker("dtpSelDFrom", fraEventSelection, 1440, 270);
    lblSelDTo = label("lblSelDTo", "TO", fraEventSelection, 2880, 330, 330);
    dtpSelDTo = picker("dtpSelDTo", fraEventSelection, 3240, 270);

    // Shares its top left corner with fraEventSelection and reaches across the right-hand
    // selection frames as well, so it takes the place of both.
    fraEventSelection2 = frame("fraEventSelection2", "Show Customers With - ", 90, 90, 11520, 690);
    lblCusType = label("lblCusType", "Type", fraEventSelection2, 120, 330, 500);
    cboCusType = combo("cboCusType", fraEventSelection2, 660, 270, 2200);
    lblCounty = label("lblCounty", "County", fraEventSelection2, 2980, 330, 650);
    cboCounty = combo("cboCounty", fraEventSelection2, 3660, 270, 1900);
    lblPostCode = label("lblPostCode", "PostCode", fraEventSelection2, 5680, 330, 800);
    txtPostCode = text("txtPostCode", fraEventSelection2, 6510, 270, 1200);
    lblComment = label("lblComment", "Comment", fraEventSelection2, 7830, 330, 850);
    txtComment = text("txtComment", fraEventSelection2, 8700, 270, 2700);

    // ---- The grids
    fraGridHolder = frame("fraGridHolder", "", 90, 900, 11520, 6870);
    // The two grids fill the same rectangle. flexReport is hidden further down, and m_blnFlexGrid
    // tells GridInUse and GridWrapperInUse which of them is meant.
    msgReport = Add<forms::FlexGrid>(QStringLiteral("msgReport"), fraGridHolder);
    msgReport->Move(120, 240, 11280, 6510);
    flexReport = Add<forms::HFlexGrid>(QStringLiteral("flexReport"), fraGridHolder);
    flexReport->Move(120, 240, 11280, 6510);
    // Both grids are set up through their common FlexGrid type; the casts give the list one
    // element type. The two rows and columns are just a starting size.
    for (forms::FlexGrid* grid : {static_cast<forms::FlexGrid*>(msgReport), static_cast<forms::FlexGrid*>(flexReport)}) {
        grid->Rows(2);
        grid->Cols(2);
        grid->SelectionMode(1);
        grid->AllowUserResizing(1);
    }

    // ---- Detail frames
    const double detailTop = 6075;
    // The detail frames share this rectangle. They run from 6075 to 7785 and so lie over the lower
    // part of fraGridHolder, which reaches from 900 to 7770; a detail frame and a full-height grid
    // do not fit together.
    fraBSPSEventDetails = frame("fraBSPSEventDetails", "Event Details ", 90, detailTop, 11520, 1710);
    lblEvent = label("lblEvent", "Event Type", fraBSPSEventDetails, 120, 330, 1000);
    cboEvent = combo("cboEvent", fraBSPSEventDetails, 1200, 270, 2200);
    lblActionDate = label("lblActionDate", "Date", fraBSPSEventDetails, 3540, 330, 500);
    dtpActionDate = picker("dtpActionDate", fraBSPSEventDetails, 4080, 270);
    Label8 = label("Label8", "Premium", fraBSPSEventDetails, 5580, 330, 1100);
    txtPremium = text("txtPremium", fraBSPSEventDetails, 6720, 270, 1200);
    // Option buttons are grouped by their container, so this box makes the total and per-head
    // choices exclude each other without touching other controls of the frame.
    picPremiumType = Add<forms::PictureBox>(QStringLiteral("picPremiumType"), fraBSPSEventDetails);
    picPremiumType->Move(8040, 240, 2400, 375);
    optTotal = Add<forms::OptionButton>(QStringLiteral("optTotal"), picPremiumType);
    optTotal->Caption(QStringLiteral("Total"));
    optTotal->Move(60, 60, 900, 255);
    optPerHead = Add<forms::OptionButton>(QStringLiteral("optPerHead"), picPremiumType);
    optPerHead->Caption(QStringLiteral("Per Head"));
    optPerHead->Move(1080, 60, 1200, 255);

    fraSODetail = frame("fraSODetail", "Standing Order Detail", 90, detailTop, 11520, 1710);
    lblSOFrequency = label("lblSOFrequency", "Frequency", fraSODetail, 120, 330, 900);
    cboSOFrequency = combo("cboSOFrequency", fraSODetail, 1080, 270, 1800);
    lblSODue = label("lblSODue", "Due Date", fraSODetail, 3000, 330, 800);
    dtpSODue = picker("dtpSODue", fraSODetail, 3840, 270);

    fraPaymentDetails = frame("fraPaymentDetails", "Payment Details ", 90, detailTop, 11520, 1710);
    lblPayNom = label("lblPayNom", "Pay Acc", fraPaymentDetails, 120, 330, 800);
    cboPayNom = combo("cboPayNom", fraPaymentDetails, 960, 270, 3000);
    lblPayRef = label("lblPayRef", "Pay Ref", fraPaymentDetails, 4080, 330, 700);
    txtPayRef = text("txtPayRef", fraPaymentDetails, 4800, 270, 1400);
    Label10 = label("Label10", "Pay Amount", fraPaymentDetails, 6300, 330, 1200);
    txtPayAmount = text("txtPayAmount", fraPaymentDetails, 7560, 270, 1200);
    lblPayDate = label("lblPayDate", "Pay Date", fraPaymentDetails, 8880, 330, 800);
    dtpPayDate = picker("dtpPayDate", fraPaymentDetails, 9720, 270);
    lblPayDateWarn = label("lblPayDateWarn", "*NEXT YR*", fraPaymentDetails, 9720, 690, 1335);
    // Starts switched off. Once enabled it fires every 500 milliseconds and flips lblPayDateWarn,
    // so the warning shows for half a second and vanishes for half a second.
    tmrPayDateWarn = Add<forms::Timer>(QStringLiteral("tmrPayDateWarn"), fraPaymentDetails);
    tmrPayDateWarn->Interval(500);
    tmrPayDateWarn->Enabled(false);

    fraWeeklyCheckDetails = frame("fraWeeklyCheckDetails", "Weekly Check Details", 90, detailTop, 11520, 1710);
    dtpDate = picker("dtpDate", fraWeeklyCheckDetails, 120, 270);
    lblLocation = label("lblLocation", "Store", fraWeeklyCheckDetails, 1560, 330, 500);
    cboLocation = combo("cboLocation", fraWeeklyCheckDetails, 2100, 270, 2000);
    lblOperator = label("lblOperator", "Operator", fraWeeklyCheckDetails, 4200, 330, 800);
    cboOperator = combo("cboOperator", fraWeeklyCheckDetails, 5040, 270, 2000);
    chkBirds = check("chkBirds", "Birds Present ?", fraWeeklyCheckDetails, 7200, 300, 1600);
    chkRodents = check("chkRodents", "Rodents Present ?", fraWeeklyCheckDetails, 8880, 300, 1800);
    // Adds eight label and box pairs, A to H. The index gives both letter and place: i = 2 makes
    // lblTempC and txtTempC at 120 + 2 * 1380 = 2880. Both vectors are filled in the same order,
    // so an index means the same letter in each.
    for (int i = 0; i < 8; ++i) {
        const QChar letter(QLatin1Char(char('A' + i)));
        auto* l = Add<forms::Label>(QStringLiteral("lblTemp") + letter, fraWeeklyCheckDetails);
        l->Move(120 + i * 1380, 690, 1320, 255);
        lblTemp.push_back(l);
        auto* t = Add<forms::TextBox>(QStringLiteral("txtTemp") + letter, fraWeeklyCheckDetails);
        t->Move(120 + i * 1380, 960, 1320, 315);
        txtTemp.push_back(t);
    }
    lblAction = label("lblAction", "Follow-Up Action", fraWeeklyCheckDetails, 120, 1350, 1500);
    txtAction = text("txtAction", fraWeeklyCheckDetails, 1680, 1305, 9720);
    txtAction->MaxLength(60);

    fraMilkPrice = frame("fraMilkPrice", "Milk Price Details", 90, detailTop, 11520, 1710);
    lblMPDate = label("lblMPDate", " Date", fraMilkPrice, 120, 330, 500);
    dtpMPDate = picker("dtpMPDate", fraMilkPrice, 660, 270);
    chkMPSimple = check("chkMPSimple", "Simple Pricing ?", fraMilkPrice, 2160, 300, 1700);
    lblMPPriceFat = label("lblMPPriceFat", "Fat /%", fraMilkPrice, 120, 780, 1500);
    txtMPPriceFat = text("txtMPPriceFat", fraMilkPrice, 120, 1050, 1500);
    // The two arrays run in parallel: complexNames[i] names the box stored through
    // complexBoxes[i]. Form_Load captions lblMPComplex by the same index, so a change of order has
    // to be made in all three places.
    const char* complexNames[] = {"txtMPProtein", "txtMPTBC", "txtMPSeason", "txtMPTrans"};
    forms::TextBox** complexBoxes[] = {&txtMPProtein, &txtMPTBC, &txtMPSeason, &txtMPTrans};
    for (int i = 0; i < 4; ++i) {
        // The labels share one name and are told apart by the index i, as in a control array.
        auto* l = Add<forms::Label>(QStringLiteral("lblMPComplex"), fraMilkPrice, i);
        l->Move(1800 + i * 1800, 780, 1700, 255);
        lblMPComplex.push_back(l);
        *complexBoxes[i] = text(complexNames[i], fraMilkPrice, 1800 + i * 1800, 1050, 1500);
    }

    fraBlockAmendDetails = frame("fraBlockAmendDetails", "Change ALL Displayed Actions To : ", 90, detailTop, 11520, 1710);
    lblBlockActionDate = label("lblBlockActionDate", "Date", fraBlockAmendDetails, 120, 330, 500);
    dtpBlockActionDate = picker("dtpBlockActionDate", fraBlockAmendDetails, 660, 270);
    lblBlockAction = label("lblBlockAction", "Action", fraBlockAmendDetails, 2160, 330, 600);
    cboBlockAction = combo("cboBlockAction", fraBlockAmendDetails, 2820, 270, 2600);
    lblBlockQty = label("lblBlockQty", "Tot. Qty", fraBlockAmendDetails, 5580, 330, 700);
    txtBlockQty = text("txtBlockQty", fraBlockAmendDetails, 6300, 270, 1000);
    lblBlockBatchNo = label("lblBlockBatchNo", "Batch No", fraBlockAmendDetails, 7440, 330, 800);
    txtBlockBatchNo = text("txtBlockBatchNo", fraBlockAmendDetails, 8280, 270, 1200);
    lblBlockOperator = label("lblBlockOperator", "Operator", fraBlockAmendDetails, 120, 750, 800);
    cboBlockOperator = combo("cboBlockOperator", fraBlockAmendDetails, 960, 690, 2600);
    lblBlockComment = label("lblBlockComment", "Comment", fraBlockAmendDetails, 3700, 750, 800);
    txtBlockComment = text("txtBlockComment", fraBlockAmendDetails, 4560, 690, 6840);

    // The block amendment's two lines of hints.
    fraHint = frame("fraHint", "", 90, detailTop - 840, 11520, 795);
    // The frame around it starts at 6075 - 840 = 5235 and is 795 high, so it ends at 6030, 45
    // above the detail frames.
    rtbHint = Add<forms::RichTextBox>(QStringLiteral("rtbHint"), fraHint);
    rtbHint->Move(120, 180, 11280, 555);
    // The hint is for reading alone: it cannot be edited, and Tab passes it by.
    rtbHint->Locked(true);
    rtbHint->TabStop(false);

    // ---- Buttons
    auto button = [this](const char* name, const char* caption, double l, double w) {
        // The buttons sit in one row at 7875, below the detail frames, which end at 7785. Position
        // and width vary, top and height do not.
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(l, 7875, w, 435);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 90, 1215);
    cmdDelete = button("cmdDelete", "&Delete", 1395, 1215);
    cmdPrint = button("cmdPrint", "&Print Preview", 2700, 1500);
    cmdHelp = button("cmdHelp", "F1 Help", 9090, 1215);
    cmdAbandon = button("cmdAbandon", "&Exit", 10395, 1215);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused

    // Hides the frames that belong to particular report types. fraEventSelection and fraGridHolder
    // are not in the list and keep their starting visibility.
    for (forms::Frame* f : {fraBlockAmendSelect, fraBSPSSelect, fraPaymentsSelect, fraChecksSelect, fraAPHISSelect,
                            fraEventSelection2, fraBSPSEventDetails, fraSODetail, fraPaymentDetails,
                            fraWeeklyCheckDetails, fraMilkPrice, fraBlockAmendDetails, fraHint})
        f->Visible(false);
    flexReport->Visible(false);

    // ---- Events
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdPrint->Click = [this] { PrintPreview(); };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    chkUseDate->Click = [this] { chkUseDate_Click(); };
    chkMPSimple->Click = [this] { chkMPSimple_Click(); };
    // A combo box reports a pick from its list by Click and typed text by Change, so both lead to
    // the same method. The other combos wired twice below follow the same rule.
    cboPassFail->Click = [this] { cboPassFail_Change(); };
    cboPassFail->Change = [this] { cboPassFail_Change(); };
    // The number of failures decides whether the commit is allowed, by a different test for each
    // of these two report types. For other types the button is left as it is.
    txtNoFailed->Change = [this] {
        if (m_strRptType == QLatin1String("APHIS")) cmdCommit->Enabled(APHISCommitAllowed());
        else if (m_strRptType == QLatin1String("PREC")) cmdCommit->Enabled(PassportCommitAllowed());
    };
    msgReport->KeyDown = [this](int& KeyCode, int Shift) { gridKeyDown(KeyCode, Shift); };
    flexReport->KeyDown = [this](int& KeyCode, int Shift) { gridKeyDown(KeyCode, Shift); };
    msgReport->DblClick = [this] { msgReport_DblClick(); };
    flexReport->DblClick = [this] { flexReport_DblClick(); };
    msgReport->MouseMove = [this](int, int, double X, double Y) { msgReport_MouseMove(X, Y); };
    cboSelEvent->Change = [this] { cboSelEvent_Change(); };
    cboSelEvent->Click = [this] { cboSelEvent_Change(); };
    chkBlockSet->Click = [this] { chkBlockSet_Click(); };
    cboSOFrequency->Change = [this] { cboSOFrequency_Change(); };
    cboSOFrequency->Click = [this] { cboSOFrequency_Change(); };
    dtpPayDate->Change = [this] { dtpPayDate_Change(); };
    // Letters alone are changed, so a typed "a" becomes "A" while digits and control characters
    // such as Backspace, code 8, pass through untouched.
    txtPayRef->KeyPress = [](int& KeyAscii) {
        const QChar c(KeyAscii);
        if (c.isLetter()) KeyAscii = c.toUpper().unicode();
    };
    cboBlockSelEventType->Change = [this] { cboBlockSelEventType_Change(); };
    cboBlockSelEventType->Click = [this] { cboBlockSelEventType_Change(); };
    // The type is tested again here, so a tick under another report type does not make the warning
    // appear.
    tmrPayDateWarn->OnTimer = [this] {
        if (m_strRptType == QLatin1String("AP")) lblPayDateWarn->Visible(!lblPayDateWarn->Visible());
    };
}

// Completes the form after makeControls: the resizer, the accounts reports object, the captions
// with the currency symbol, then the wrappers and their events. Form_Unload releases these
// objects, but keeps the resizer and puts it to sleep.
void frmGenericAmendScreen::Form_Load()
{
    auto& g = *xavora::g;
    // 1.
    fobjResizer = modResize::CreateFormResizer(*this, nullptr);
    // An object already held is kept. When creating it fails, m_objReports stays null and loading
    // goes on.
    if (!m_objReports) {
        try {
            m_objReports = modDLLCore::CreateDLLObject(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsReports"));
        } catch (const vb::Error&) {
            // The payments, the only users of the accounts reports, are not in this build.
        }
    }
    // 2.
    fraEventSelection->Move(90, 90);
    // 3.
    const QString sym = g.g_strCurSymbol.trimmed();
    // The symbol was trimmed above, so it stands directly against the unit: with a symbol of $
    // this reads "Fat $/%".
    lblMPPriceFat->Caption(QStringLiteral("Fat ") + sym + QStringLiteral("/%"));
    // Indexes 0 to 3 rely on the four labels makeControls has added to the vector, left to right
    // above the protein, TBC, season and transport boxes.
    lblMPComplex[0]->Caption(QStringLiteral("Protein ") + sym + QStringLiteral("/%"));
    lblMPComplex[1]->Caption(QStringLiteral("TBC ") + sym + QStringLiteral("/l"));
    lblMPComplex[2]->Caption(QStringLiteral("Season ") + sym + QStringLiteral("/l"));
    lblMPComplex[3]->Caption(QStringLiteral("Transport ") + sym + QStringLiteral("/l"));
    Label10->Caption(QStringLiteral("Pay Amount ") + sym);
    Label8->Caption(QStringLiteral("Premium ") + sym);
    // 4.
    m_ulvcboSelLMPayType = std::make_unique<ulvCombo>();
    m_ulvcboSelLMPayType->Client(cboSelLMPayType);
    m_ulvcboConfirmationID = std::make_unique<ulvCombo>();
    m_ulvcboConfirmationID->Client(cboConfirmationID);
    m_ulvcboPassFail = std::make_unique<ulvCombo>();
    m_ulvcboPassFail->Client(cboPassFail);
    m_ulvtxtNoFailed = std::make_unique<UlvTextBox>();
    m_ulvtxtNoFailed->Client(txtNoFailed);
    m_ulvdtpPassportDate = std::make_unique<UlvDTPicker>();
    m_ulvdtpPassportDate->Client(dtpPassportDate);
    // The wrappers of both grids exist before the loop below sets them up and before their events
    // are connected, since each of those lines uses the pointers without a test.
    m_ulvmsgReport = std::make_unique<ulvGrid>();
    m_ulvmsgReport->Client(msgReport);
    m_ulvflexReport = std::make_unique<ulvHGrid>();
    m_ulvflexReport->Client(flexReport);
    // The settings belong to the common GridWrapper type, so one loop gives both grids the same
    // behaviour.
    for (GridWrapper* w : {static_cast<GridWrapper*>(m_ulvmsgReport.get()), static_cast<GridWrapper*>(m_ulvflexReport.get())}) {
        w->AllowSort(true);
        w->NoReturnTab(true);
    }
    // Tagging and untagging end in the same method; the flag says which grid it was, false for
    // msgReport and true for flexReport.
    m_ulvmsgReport->TagCell = [this](long) { gridTagChanged(false); };
    m_ulvmsgReport->UnTagCell = [this](long) { gridTagChanged(false); };
    m_ulvflexReport->TagCell = [this](long) { gridTagChanged(true); };
    m_ulvflexReport->UnTagCell = [this](long) { gridTagChanged(true); };
    m_ulvmsgReport->SortChanging = [this] { ulvmsgReport_SortChanging(); };
    m_ulvmsgReport->SortChange = [this](long& col, bool& asc) { ulvmsgReport_SortChange(col, asc); };
    // Here both sort events lead to one method. The flag tells them apart, and -1 stands in for
    // the column, which SortChanging does not supply.
    m_ulvflexReport->SortChanging = [this] { ulvflexReport_Sort(false, -1); };
    m_ulvflexReport->SortChange = [this](long& col, bool&) { ulvflexReport_Sort(true, col); };
    // cmdHelp has to stay last in this list, because the line after the loop takes the last
    // wrapper as the one for the help button.
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdDelete, cmdPrint, cmdHelp}) {
        auto w = std::make_unique<UlvCommand>();
        w->Client(b);
        m_ulvButtons.push_back(std::move(w));
    }
    m_ulvButtons.back()->Use(QStringLiteral("HELP"));
    // 5. (the block amendment's empty event list reads "No Eligable Events")
}

// Runs each time the form becomes active, so also on the return from another form. It sets a focus
// asked for beforehand and reloads the grid if something was amended meanwhile.
void frmGenericAmendScreen::Form_Activate()
{
    auto& g = *xavora::g;
    g.strLastForm = Name();
    // The request is taken and cleared before SetFocus, so it counts once and handlers started by
    // the focus change do not find it still pending.
    forms::Control* focus = m_ctlFocus;
    m_ctlFocus = nullptr;
    // A control that has since been hidden or disabled is passed over, and the focus stays where
    // it is.
    if (focus && amendControlShown(focus)) focus->SetFocus();
    // A non-empty value means an editor has saved or deleted something. It is cleared after the
    // reload, so LoadReportGrid can still read it, and the next activation does not load the grid
    // again.
    if (!g.g_strLastAmendedItem.isEmpty()) {
        LoadReportGrid(true);
        g.g_strLastAmendedItem.clear();
    }
}

// F6 and F9 are handled first and return without zeroing the key. Other keys go to DoEscapeOrNot,
// which decides with the active control whether they close the form.
void frmGenericAmendScreen::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == forms::vbKeyF6) {
        ToggleUnitsView();
        return;
    }
    if (KeyCode == forms::vbKeyF9) {
        forms::FlexGrid* grid = GridInUse();
        // GridInUse gives the grid of the current mode; the test keeps the focus from going to one
        // that is hidden or disabled.
        if (grid && amendControlShown(grid)) grid->SetFocus();
        return;
    }
    if (xavora::pf && xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode), ActiveControl())) {
        KeyCode = 0;
        // Setting Value to true presses the button, so the key leaves by the same handler as a
        // click on Exit. KeyCode is zeroed before that, so the key has no further effect.
        cmdAbandon->Value(true);
    }
}

// Releases what loading and use of the form have built up, since the form object and its members
// can outlive the unloading. Resetting a pointer that was not filled does nothing, so this works
// whichever report type was shown.
void frmGenericAmendScreen::Form_Unload()
{
    m_ulvmsgReport.reset();
    m_ulvflexReport.reset();
    m_ulvcboSelLMPayType.reset();
    m_ulvcboConfirmationID.reset();
    m_ulvcboPassFail.reset();
    m_ulvcboCusType.reset();
    m_ulvcboCounty.reset();
    m_ulvtxtNoFailed.reset();
    m_ulvtxtPostCode.reset();
    m_ulvtxtComment.reset();
    m_ulvdtpPassportDate.reset();
    // The elements are references, so the stored pointers themselves are emptied while the
    // containers keep their size.
    for (auto& t : m_ulvtxtTemp) t.reset();
    for (auto& t : m_ulvtxtMP) t.reset();
    m_ulvdtpSelDFrom.reset();
    m_ulvdtpSelDTo.reset();
    m_ulvcboSelLSType.reset();
    m_ulvcboSelEvent.reset();
    m_ulvcboEvent.reset();
    m_ulvtxtPremium.reset();
    m_ulvcboSelLocation.reset();
    m_ulvcboSelOperator.reset();
    m_ulvcboLocation.reset();
    m_ulvcboOperator.reset();
    m_ulvtxtAction.reset();
    m_ulvcboSOFrequency.reset();
    m_ulvcboSelPayNom.reset();
    m_ulvcboPayNom.reset();
    m_ulvtxtPayRef.reset();
    m_ulvtxtPayAmount.reset();
    m_rsBankSel.reset();
    m_rsBank.reset();
    m_rsPayDirections.reset();
    m_ulvdtpBlockActionDate.reset();
    m_ulvcboBlockSelEventType.reset();
    m_ulvtxtBlockQty.reset();
    m_ulvtxtBlockBatchNo.reset();
    m_ulvtxtBlockComment.reset();
    m_rsPeriods.reset();
    m_ulvButtons.clear();
    // The list holds the addresses of the members, so reset() empties the members and not copies.
    // Close is called just on a recordset that RSExistsNew accepts; the pointer is dropped either
    // way.
    for (jet::RecordsetPtr* rs : {&m_rsEdit, &m_rsGrid, &m_rsConfirmIDs, &m_rsCounties, &m_rsBlockEvents, &m_rsStockTypes,
                                  &m_rsStoresSel, &m_rsStores, &m_rsOperatorsSel, &m_rsOperators, &m_rsFollowUpEvents}) {
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
        rs->reset();
    }
    m_rsADOGrid.reset();
    m_rsStatus.reset();
    m_rsCusTypes.reset();
    m_rsBlockEventTypes.reset();
    m_rsClaimTypes.reset();
    m_rsClaimTypesSel.reset();
    m_objReports.reset();
    // The resizer is put to sleep but kept, so the pointer tested by the Resize handler stays set.
    if (fobjResizer) fobjResizer->Sleep(true);
    // The validation list is shared through the globals. It is dropped only if this form built it
    // last; otherwise it belongs to another form and must stay.
    if (xavora::g && xavora::g->strCurValidationList == Name()) {
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
}

// Replaces the shared list with this form's order. It stores names and not controls, so
// ValidatePrecedingControls looks each one up when it needs it.
void frmGenericAmendScreen::BuildValidationList()
{
    auto& g = *xavora::g;
    // The collection counts from 1 and closes up after a removal, so it is emptied from the end;
    // going upwards would skip entries.
    for (long i = g.ValidationObjList->Count(); i >= 1; --i) g.ValidationObjList->Remove(vb::Variant(i));
    for (const char* name : kAmendValidationOrder) g.ValidationObjList->Add(vb::Variant(QString::fromLatin1(name)));
    // Marks the list as this form's. ValidatePrecedingControls compares this name and rebuilds the
    // list when another form has taken it over.
    g.strCurValidationList = Name();
}

// Checks the shown controls that come before ctl in the order and returns true if all of them
// pass. It makes sure the list is this form's, finds the place of ctl in it, then walks back to
// the first entry. A failure beeps but moves no focus here; the result is for the caller to use.
bool frmGenericAmendScreen::ValidatePrecedingControls(forms::Control* ctl)
{
    // Validating can itself move the focus, which would start a second walk inside the first. The
    // flag makes such an inner call return true at once, without checking anything.
    if (m_validating || !xavora::g) return true;
    auto& g = *xavora::g;
    // 1.
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    // 2.
    const long count = g.ValidationObjList->Count();
    // One past the end is the place of a control that is null or not in the list, so the whole
    // list is then checked.
    long place = count + 1;
    for (long i = 1; i <= count; ++i)
        if (ctl && vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctl->Name()) {
            // With cboEvent as ctl the place is 24, and the walk below covers 23 down to 1.
            place = i;
            break;
        }
    // 3.
    bool allValid = true;
    m_validating = true;
    try {
        // Starts with the nearest control and does not stop at a failure, so one walk can beep
        // several times and validates each shown control before ctl.
        for (long i = place - 1; i >= 1; --i) {
            const QString name = vb::CStr(g.ValidationObjList->Item(vb::Variant(i)));
            forms::Control* c = Find(name);
            // This is what lets one order serve all report types: controls in hidden frames,
            // disabled ones and names without a control are passed over and do not count as
            // failures.
            if (!amendControlShown(c)) continue;
            if (!ValidateControl(name)) {
                forms::Beep();
                allValid = false;
            }
        }
    } catch (...) {
        // The flag has to be cleared on an error too; left set, it would make later walks return
        // true without checking. The error then goes on to the caller.
        m_validating = false;
        throw;
    }
    m_validating = false;
    // 4.
    return allValid;
}

// Reads a box's text as a number: "12.5" gives 12.5, while "" and "abc" give 0. Callers cannot
// tell a typed 0 from text that is no number.
float frmGenericAmendScreen::NumberOrZero(const QString& text)
{
    // Tested first because CSng raises an error for text that is not numeric.
    if (!vb::IsNumeric(vb::Variant(text))) return 0.0f;
    return vb::CSng(vb::Variant(text));
}

// The grid of the current mode, chosen by m_blnFlexGrid. It goes by the mode and not by
// visibility, so callers that need a shown grid have to test that themselves, as Form_KeyDown
// does.
forms::FlexGrid* frmGenericAmendScreen::GridInUse() const
{
    return m_blnFlexGrid ? static_cast<forms::FlexGrid*>(flexReport) : msgReport;
}

// The counterpart of GridInUse for the wrappers, chosen by the same flag so that the two agree.
// The result is null before Form_Load has made the wrappers and after Form_Unload has released
// them; it stays owned by the form and must not be deleted.
GridWrapper* frmGenericAmendScreen::GridWrapperInUse() const
{
    return m_blnFlexGrid ? static_cast<GridWrapper*>(m_ulvflexReport.get())
                         : static_cast<GridWrapper*>(m_ulvmsgReport.get());
}
