// The report chooser's checks on focus change: a criteria combo must hold
// one of its list entries before the user moves past it or starts the
// report.  The order of the controls is kept in the validation list that the
// program's forms share on the global state.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

using namespace forms;

bool frmReportTest::ValidatePriorControls(Control* ctl)
{
    auto& g = *xavora::g;
    // The list follows the layout now shown, so that every criteria control
    // of a later report is checked too.
    BuildValidationList();
    vb::Collection& list = *g.ValidationObjList;
    const long count = list.Count();
    long place = count + 1;
    if (ctl) {
        for (long i = 1; i <= count; ++i)
            if (vb::NzStr(list.Item(i)) == ctl->Name()) {
                place = i;
                break;
            }
    }
    bool ok = true;
    for (long q = place - 1; q >= 1; --q) {
        Control* entry = Find<Control>(vb::NzStr(list.Item(q)));
        if (!entry || !entry->Visible() || !entry->Enabled()) continue;
        if (!ValidateControl(entry->Name())) {
            Beep();
            ok = false;
        }
    }
    return ok;
}

void frmReportTest::BuildValidationList()
{
    auto& g = *xavora::g;
    vb::Collection& list = *g.ValidationObjList;
    while (list.Count() > 0) list.Remove(list.Count());
    for (Control* c : m_colCriteriaControls) list.Add(vb::Variant(c->Name()));
    list.Add(vb::Variant(cmdGoReport->Name()));
    g.strCurValidationList = Name();
}

bool frmReportTest::ValidateControl(const QString& strName)
{
    for (int n = 1; n <= 5; ++n) {
        if (strName != cboEvent[n]->Name()) continue;
        if (m_ulvCboEvent[n].Validate(false)) return true;
        // The focus goes back to the combo when it can take it.
        try {
            cboEvent[n]->SetFocus();
        } catch (const vb::Error&) {
        }
        return false;
    }
    return true;
}
