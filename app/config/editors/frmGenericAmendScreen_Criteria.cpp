// The generic amend screen's milk prices ("MPM"): the set-up of the month
// range that narrows the list, the price boxes and where the frames stand.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

void frmGenericAmendScreen::setUpMilkPrices()
{
    const vb::Date today = xavora::g->g_dtmToday;
    // The range is chosen by month and year: a year either side of today.
    for (forms::DTPicker* p : {dtpSelDFrom, dtpSelDTo, dtpMPDate}) {
        p->Format(3);
        p->CustomFormat(QStringLiteral("MMM/yyy"));
    }
    dtpSelDFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -1, today)));
    dtpSelDTo->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), 1, today)));
    m_ulvdtpSelDFrom = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDFrom->Client(dtpSelDFrom);
    m_ulvdtpSelDTo = std::make_unique<UlvDTPicker>();
    m_ulvdtpSelDTo->Client(dtpSelDTo);
    forms::TextBox* boxes[] = {txtMPPriceFat, txtMPProtein, txtMPTBC, txtMPSeason, txtMPTrans};
    for (int i = 0; i < 5; ++i) {
        m_ulvtxtMP[i] = std::make_unique<UlvTextBox>();
        m_ulvtxtMP[i]->Client(boxes[i]);
        m_ulvtxtMP[i]->Use(QStringLiteral("Q5"));
    }
    chkMPSimple->Value(0);
    chkMPSimple_Click();
    m_ctlFocus = msgReport;
}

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
    fraGridHolder->Move(90, top, 11520, bottom - top);
    msgReport->Move(120, 240, 11280, bottom - top - 360);
    flexReport->Move(120, 240, 11280, bottom - top - 360);
    fraMilkPrice->Visible(true);
}
