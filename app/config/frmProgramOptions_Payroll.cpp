// The three pages the options editor holds that no set-up type opens: the
// payroll defaults, the market and abattoir settings and the milk-recording
// defaults.  Their controls, checks and rules; the milk-recording page's
// commit is with the others.
#include "app/config/frmProgramOptions.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

// Runs once to hang the handlers on these controls. They fire long after this method has returned,
// so every lambda must hold copies of what it uses and never references to locals.
void frmProgramOptions::WireOtherPages()
{
    // The option buttons wired further down are not in this list because they use GotFocus for
    // their highlight. The event holds one handler, so a second assignment would replace the
    // first.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             cboPRAccLinkMode, cboPRLNICSNom, cboPRLPAYENom, cboPRENom, cboPRMNom, cboPRPNom, dtpPRLastYE,
             cboPRPensionDeductPoint, txtPRECON, txtPRSCON, chkPRSmall, chkPRSVR, txtPRNoCopies, chkPRPrnTSheet,
             cboPRHighNote, txtPRPAYERef, chkPRIncentiveRcd, cboIncentiveNom, chkFatProtein, chkLactose,
             chkCellCounts, chkSampleID, chkMMSysMovements, chkMMMonths, chkArrivalTime, chkKillTime,
             dtpOldestAnimal, txtCutOffAge, txtCutOffLabel, txtSampleAge, txtSSampleAgeAfter, txtDecRqdAgeBelow})
        WireFocusPass(c);

    cboPRAccLinkMode->Change = [this] { PRAccLinkMode_Changed(); };
    cboPRAccLinkMode->Click = [this] { PRAccLinkMode_Changed(); };
    dtpPRLastYE->Change = [this] {
        lblPRLYEDay->Caption(QStringLiteral("(") + vb::Format(dtpPRLastYE->Value(), QStringLiteral("dddd")) +
                             QStringLiteral(")"));
    };
    // True when the typed text matches a FullNomCode in the recordset. Validate and LostFocus
    // share it so that both judge the text alike.
    auto incentiveFound = [this] {
        return xavora::DAO_ADO->AlignDAORS(m_rsPRNominals[5], cboIncentiveNom->Text(), QStringLiteral("FullNomCode"));
    };
    auto selectAll = [this] {
        cboIncentiveNom->SelStart(0);
        cboIncentiveNom->SelLength(static_cast<int>(cboIncentiveNom->Text().size()));
    };
    // The capture is by value because incentiveFound and selectAll are locals of this method;
    // captured by reference they would dangle once it returns.
    cboIncentiveNom->Validate = [=](bool& Cancel) {
        if (incentiveFound()) return;
        forms::Beep();
        Cancel = true;
        selectAll();
    };
    // LostFocus has no Cancel, so here an unmatched code is only signalled and selected.
    cboIncentiveNom->LostFocus = [=] {
        if (incentiveFound()) return;
        forms::Beep();
        selectAll();
    };
    for (int i : {0, 1}) {
        ulvCombo& w = wrapCombo(i == 0 ? cboPRLNICSNom : cboPRLPAYENom);
        w.DataSetRefresh = [this, i] {
            jet::RecordsetPtr& rs = m_rsPRNominals[i];
            forms::ComboBox* box = i == 0 ? cboPRLNICSNom : cboPRLPAYENom;
            if (!xavora::DAO_ADO->RSExistsNew(rs)) return;
            // The current code is noted first because Requery loses the place in the recordset. An
            // exhausted recordset gives an empty code.
            const QString code = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(QStringLiteral("Code")).Value());
            rs->Requery();
            // After the requery the combo is bound to the recordset again, then the remembered
            // code is looked up and its full text shown. At EOF the text is left as it was.
            wrapCombo(box).DAORecordset(rs);
            xavora::DAO_ADO->AlignDAORS(rs, code, QStringLiteral("Code"));
            if (!rs->EOF_()) box->Text(vb::NzStr(rs->Fields(QStringLiteral("FullNomCode")).Value()));
        };
    }

    // Market and abattoir.
    optMMBusTypeA->Click = [this] { MMBusinessType(true); };
    optMMBusTypeM->Click = [this] { MMBusinessType(false); };
    lbl_for_optMMBusTypeA->Click = [this] { optMMBusTypeA->Value(true); };
    lbl_for_optMMBusTypeM->Click = [this] { optMMBusTypeM->Value(true); };
    // MMBusinessType disables the button but not its label, so the label has to test the button
    // before acting on it.
    lbl_for_optMMVInText->Click = [this] {
        if (optMMVInText->Enabled()) optMMVInText->Value(true);
    };
    lbl_for_optMMVInCombo->Click = [this] {
        if (optMMVInCombo->Enabled()) optMMVInCombo->Value(true);
    };
    const std::pair<forms::OptionButton*, forms::Label*> highlighted[] = {{optMMBusTypeM, lbl_for_optMMBusTypeM},
                                                                           {optMMBusTypeA, lbl_for_optMMBusTypeA},
                                                                           {optMMVInText, lbl_for_optMMVInText},
                                                                           {optMMVInCombo, lbl_for_optMMVInCombo}};
    for (const auto& [button, label] : highlighted) {
        // A plain copy of the pointer is captured, since a structured binding can't be captured
        // portably. The colour is read at each focus, so a changed highlight colour applies at
        // once.
        forms::Label* l = label;
        button->GotFocus = [l] { l->BackColor(static_cast<long>(xavora::g->colHighlightBackColour)); };
        button->LostFocus = [l] { l->BackColor(0x8000000F); };
    }
    // The sense is inverted: ticked means months, so the days view goes off. chkMonths writes the
    // same global, so the last one clicked decides.
    chkMMMonths->Click = [this] { xavora::g->g_blnDaysView = chkMMMonths->Value() != 1; };
}

void frmProgramOptions::PRAccLinkMode_Changed()
{
    // Text that matches no link mode, such as a half-typed one, leaves the combos as they are.
    if (!xavora::DAO_ADO->AlignADORS(m_rsPRLinkModes, cboPRAccLinkMode->Text(), QStringLiteral("FullDescription")))
        return;
    // Only code N counts as unlinked. Padding is ignored, so "N " is still N, while an empty code
    // counts as linked.
    const bool linked = vb::NzStr(m_rsPRLinkModes->Fields(QStringLiteral("Code")).Value()).trimmed() != QLatin1String("N");
    for (forms::ComboBox* c : {cboPRLNICSNom, cboPRLPAYENom, cboPRENom, cboPRMNom, cboPRPNom, cboIncentiveNom})
        wrapCombo(c).Enabled(linked);
}

// Lays out the page for an abattoir (true) or a market (false), then settles which input options
// the user may change.
void frmProgramOptions::MMBusinessType(bool abattoir)
{
    {
        // The inner braces limit the guard's life: the window stays locked while form and frames
        // are resized, and is released before the options below are set.
        API_Calls::LockedWindowGuard frozen(this);
        if (abattoir) {
            SizeForm(QStringLiteral("XL"), 200);
            fraMMGenParams->Height(5970);
            fraMMDataSettings->Enabled(true);
            fraMMDataSettings->Visible(true);
        } else {
            SizeForm(QStringLiteral("S"), 0);
            fraMMGenParams->Height(3225);
            fraMMDataSettings->Enabled(false);
            fraMMDataSettings->Visible(false);
        }
    }
    // Above level 1 an abattoir has no choice: combo input is selected and both buttons are
    // locked. Switching back to market unlocks the buttons but leaves the two ticks and the
    // selected option in place.
    if (abattoir && xavora::g->g_intMMLevel > 1) {
        optMMVInCombo->Value(true);
        optMMVInText->Enabled(false);
        optMMVInCombo->Enabled(false);
        chkArrivalTime->Value(1);
        chkKillTime->Value(1);
    } else {
        optMMVInText->Enabled(true);
        optMMVInCombo->Enabled(true);
    }
}
