// The generic amend screen's selection set-up: the milk prices' month range
// and price boxes ("MPM"), the 'official' events' enterprise, claim type and
// year ("VAB"), the weekly checks' store, operator and year ("PSWC"), and
// where each type's frames stand.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

// Prepares the controls and their wrappers; layOutMilkPrices places and shows them. The wrappers
// are owned by the form and are made anew on each call, while the controls they are attached to
// are only pointed to.
void frmGenericAmendScreen::setUpMilkPrices()
{
    const vb::Date today = xavora::g->g_dtmToday;
    // The range is chosen by month and year: a year either side of today.
    for (forms::DTPicker* p : {dtpSelDFrom, dtpSelDTo, dtpMPDate}) {
        // Format 3 is the date picker's custom format; without it the CustomFormat text would have
        // no effect.
        p->Format(3);
        p->CustomFormat(QStringLiteral("MMM/yyy"));
    }
    // With today at 10 June 2024 the range runs from 10 June 2023 to 10 June 2025. The day stays
    // in the value although only month and year are shown.
    dtpSelDFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -1, today)));
    dtpSelDTo->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), 1, today)));
    m_ulvdtpSelDFrom = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDFrom->Client(dtpSelDFrom);
    m_ulvdtpSelDTo = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDTo->Client(dtpSelDTo);
    // The order of this list fixes the index of each wrapper in m_ulvtxtMP: fat is 0, protein 1,
    // TBC 2, season 3 and trans 4.
    forms::TextBox* boxes[] = {txtMPPriceFat, txtMPProtein, txtMPTBC, txtMPSeason, txtMPTrans};
    for (int i = 0; i < 5; ++i) {
        m_ulvtxtMP[i] = std::make_unique<UlvTextBox>();
        m_ulvtxtMP[i]->Client(boxes[i]);
        m_ulvtxtMP[i]->Use(QStringLiteral("Q5"));
    }
    chkMPSimple->Value(0);
    // The handler is called directly so that the price boxes are put in line with the cleared
    // check box even if its value was 0 before and nothing changed.
    chkMPSimple_Click();
    m_ctlFocus = msgReport;
}

// The frame fraMilkPrice must already stand in its final place, because the grid's height is
// worked out from its top.
void frmGenericAmendScreen::layOutMilkPrices()
{
    fraEventSelection->Caption(QStringLiteral("Only Show Milk Prices Since - "));
    fraEventSelection->Move(90, 90);
    fraEventSelection->Visible(true);
    chkBlockSet->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(true);
    fraGridHolder->Caption(QStringLiteral("Milk Price Summary"));
    // The grid stands between the range and the price details.
    const double top = 870, bottom = fraMilkPrice->Top() - 60;
    // With fraMilkPrice at 6000, bottom is 5940, so the holder is 5070 high and the grids inside
    // it 4710. The 360 taken off is 240 above the grid and 120 below.
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    // Both grids get the same rectangle, so either can be shown in the other's place.
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraMilkPrice->Visible(true);
}

// Fills the lists and sets the starting selection: the current calendar year, the enterprise the
// screen was opened for, and the claim type with code "P" where there is one.
void frmGenericAmendScreen::setUpOfficialEvents()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const vb::Date today = g.g_dtmToday;
    dtpSelDFrom->Value(vb::Variant(vb::DateSerial(vb::Year(today), 1, 1)));
    dtpSelDTo->Value(vb::Variant(vb::DateSerial(vb::Year(today), 12, 31)));
    // The links are pairs of a column and its sort column, in groups of three: 1 and 2 both sort
    // by 3, 4 and 5 by 6, and so on up to 22 and 23 by 24, then 27 by 28. The special columns set
    // next are those same third columns.
    m_ulvmsgReport->SortLinks(QStringLiteral("1,3,2,3,4,6,5,6,7,9,8,9,10,12,11,12,13,15,14,15,16,18,17,18,19,21,20,21,22,24,23,"
                                             "24,27,28"));
    m_ulvmsgReport->SortSpecial(QStringLiteral("3,6,9,12,15,18,21,24"));
    m_ulvmsgReport->SortSpecialSubCol(QStringLiteral("28"));
    msgReport->ScrollBars(2);
    // The claim types, one list for the event and one for the selection.
    VarSet::LoadClaimTypes(m_rsClaimTypes);
    // The second recordset has its own cursor. The search for code "P" below moves through this
    // one and leaves the event combo's list where it was.
    VarSet::LoadClaimTypes(m_rsClaimTypesSel);
    m_ulvcboEvent = std::make_unique<ulvCombo>();
    m_ulvcboEvent->Client(cboEvent);
    // The field to list, and the extra first item where there is one, are set before the recordset
    // is handed over. All the combos here keep this order.
    m_ulvcboEvent->ListField(QStringLiteral("FullDescription"));
    m_ulvcboEvent->ADORecordset(m_rsClaimTypes);
    m_ulvtxtPremium = std::make_unique<UlvTextBox>();
    m_ulvtxtPremium->Client(txtPremium);
    m_ulvtxtPremium->Use(QStringLiteral("Q2"));
    chkBlockSet->Value(0);
    chkBlockSet->Enabled(false);
    optPerHead->Value(true);
    // The enterprise: every stock type of the kind, or the one given.
    pf.LoadStockTypes(m_rsStockTypes, QStringLiteral("STName"), m_strEnterprise);
    m_ulvcboSelLSType = std::make_unique<ulvCombo>();
    m_ulvcboSelLSType->Client(cboSelLSType);
    m_ulvcboSelLSType->ListField(QStringLiteral("STName"));
    m_ulvcboSelLSType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    m_ulvcboSelLSType->DAORecordset(m_rsStockTypes);
    // "ALL" stands unless m_strStockType has at least two characters and equals the STType of a
    // listed stock type exactly. The combo shows names, so the code is translated to STName.
    QString enterprise = QStringLiteral("ALL");
    if (m_strStockType.size() >= 2 && m_rsStockTypes && !(m_rsStockTypes->BOF_() && m_rsStockTypes->EOF_()))
        for (m_rsStockTypes->MoveFirst(); !m_rsStockTypes->EOF_(); m_rsStockTypes->MoveNext())
            if (vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STType")).Value()) == m_strStockType) {
                enterprise = vb::NzStr(m_rsStockTypes->Fields(QStringLiteral("STName")).Value());
                break;
            }
    Public_Functions::SetTextQuiet(cboSelLSType, enterprise);
    m_ulvcboSelEvent = std::make_unique<ulvCombo>();
    m_ulvcboSelEvent->Client(cboSelEvent);
    m_ulvcboSelEvent->ListField(QStringLiteral("FullDescription"));
    m_ulvcboSelEvent->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    m_ulvcboSelEvent->ADORecordset(m_rsClaimTypesSel);
    // The combo starts on the description of the claim type whose code is "P", or on "ALL" when
    // the list has none.
    QString passports = QStringLiteral("ALL");
    for (m_rsClaimTypesSel->MoveFirst(); !m_rsClaimTypesSel->EOF_(); m_rsClaimTypesSel->MoveNext())
        if (vb::NzStr(m_rsClaimTypesSel->Fields(QStringLiteral("Code")).Value()) == QLatin1String("P"))
            passports = vb::NzStr(m_rsClaimTypesSel->Fields(QStringLiteral("FullDescription")).Value()).trimmed();
    Public_Functions::SetTextQuiet(cboSelEvent, passports);
    // The text was set through SetTextQuiet, so the change handler is run by hand to bring the
    // dependent controls into line with it.
    cboSelEvent_Change();
    m_ulvdtpSelDFrom = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDFrom->Client(dtpSelDFrom);
    m_ulvdtpSelDTo = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDTo->Client(dtpSelDTo);
    m_ctlFocus = msgReport;
}

// Follows the same arithmetic as layOutMilkPrices, with fraBSPSEventDetails as the lower edge.
// Unlike the other two layouts it shows the block-set box, which setUpOfficialEvents has left
// unticked and disabled.
void frmGenericAmendScreen::layOutOfficialEvents()
{
    fraEventSelection->Caption(QStringLiteral("Only Show Events With - "));
    fraEventSelection->Move(90, 90);
    fraEventSelection->Visible(true);
    fraBSPSSelect->Visible(true);
    chkBlockSet->Visible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(true);
    fraGridHolder->Caption(QStringLiteral("'Official' Events Summary"));
    const double top = 870, bottom = fraBSPSEventDetails->Top() - 60;
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraBSPSEventDetails->Visible(true);
}

// Each of the four combos gets its own recordset, even where two show the same stores or
// operators, so moving in one list can't disturb another.
void frmGenericAmendScreen::setUpWeeklyChecks()
{
    auto& pf = *xavora::pf;
    const vb::Date today = xavora::g->g_dtmToday;
    // Read first, because the captions further down are taken from it.
    m_psWCDef = VarSet::GetPSWCDefaults();
    dtpSelDFrom->Value(vb::Variant(vb::DateSerial(vb::Year(today), 1, 1)));
    dtpSelDTo->Value(vb::Variant(vb::DateSerial(vb::Year(today), 12, 31)));
    m_ulvmsgReport->SortLinks(QStringLiteral("1,2"));
    msgReport->ScrollBars(3);
    // Builds one combo. The wrapper is passed by reference because the member itself is replaced.
    // With any set, the list begins with "ANY" and shows it, as a selection needs; without it the
    // text starts empty, as for entering a check.
    auto list = [](std::unique_ptr<ulvCombo>& wrapper, forms::ComboBox* combo, const jet::RecordsetPtr& rs,
                   const char* field, bool any) {
        wrapper = std::make_unique<ulvCombo>();
        wrapper->Client(combo);
        wrapper->ListField(QString::fromLatin1(field));
        if (any) wrapper->EXTRA_FIRST_ITEM(QStringLiteral("ANY"));
        wrapper->DAORecordset(rs);
        Public_Functions::SetTextQuiet(combo, any ? QStringLiteral("ANY") : QString());
    };
    QString stores = QStringLiteral("ZR");
    pf.LoadLSGroups(m_rsStoresSel, stores, true);
    // The variable is handed to LoadLSGroups by name, so it is set again to make the second load
    // start from the same value whatever the first did with it.
    stores = QStringLiteral("ZR");
    pf.LoadLSGroups(m_rsStores, stores, true);
    pf.LoadCustomers(m_rsOperatorsSel, QStringLiteral("O"));
    pf.LoadCustomers(m_rsOperators, QStringLiteral("O"));
    list(m_ulvcboSelLocation, cboSelLocation, m_rsStoresSel, "SLGDesc", true);
    list(m_ulvcboSelOperator, cboSelOperator, m_rsOperatorsSel, "NABusName", true);
    list(m_ulvcboLocation, cboLocation, m_rsStores, "SLGDesc", false);
    list(m_ulvcboOperator, cboOperator, m_rsOperators, "NABusName", false);
    // Called after the combos are built, since building them blanks their texts and would wipe
    // anything set earlier.
    LoadWeeklyCheckDefaults();
    // Each check takes three entries in m_psWCDef, and the first of them is its caption: labels 0,
    // 1 and 7 read entries 0, 3 and 21. A missing entry gives an empty caption.
    for (int i = 0; i < 8; ++i) lblTemp[static_cast<size_t>(i)]->Caption(m_psWCDef.value(3 * i));
    m_ulvtxtAction = std::make_unique<UlvTextBox>();
    m_ulvtxtAction->Client(txtAction);
    txtAction->MaxLength(60);
    m_ulvdtpSelDFrom = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDFrom->Client(dtpSelDFrom);
    m_ulvdtpSelDTo = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDTo->Client(dtpSelDTo);
    m_ctlFocus = msgReport;
}

// The grid fills the space between the selection frame and fraWeeklyCheckDetails, whose top must
// be final before this runs. Both grids share one rectangle, as in the other layouts.
void frmGenericAmendScreen::layOutWeeklyChecks()
{
    fraEventSelection->Caption(QStringLiteral("Only Show Weekly Checks With - "));
    fraEventSelection->Move(90, 90);
    fraEventSelection->Visible(true);
    fraChecksSelect->Visible(true);
    chkBlockSet->Visible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{chkUseDate, lblSelDFrom, dtpSelDFrom, lblSelDTo, dtpSelDTo})
        c->Visible(true);
    fraGridHolder->Caption(QStringLiteral("Produce Store Weekly Checks Summary"));
    const double top = 870, bottom = fraWeeklyCheckDetails->Top() - 60;
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraWeeklyCheckDetails->Visible(true);
}
