// The generic amend screen's loading of the milk prices ("MPM"): the months
// of the chosen range, or every month when the "Date" box is unticked.
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/reports/queries/Animal_Reports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

namespace {

// The first day of the picker's month, or the last day when blnEnd.
vb::Variant loadMonthEdge(const forms::DTPicker* picker, bool blnEnd)
{
    const vb::Variant v = picker->Value();
    if (!vb::IsDate(v)) return {};
    const vb::Date d = vb::CDate(v);
    return vb::Variant(blnEnd ? vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0) : vb::DateSerial(vb::Year(d), vb::Month(d), 1));
}

} // namespace

void frmGenericAmendScreen::loadMilkPriceGrid()
{
    const bool range = chkUseDate->Value() == 1;
    const vb::Variant from = range ? loadMonthEdge(dtpSelDFrom, false) : vb::Variant();
    const vb::Variant to = range ? loadMonthEdge(dtpSelDTo, true) : vb::Variant();
    m_rsGrid = Animal_Reports::GetMilkPriceList(from, to);
    bindGrid(*msgReport, m_rsGrid.get(), nullptr);
    FormatMilkPriceGrid();
    AddTotalLine();
}
