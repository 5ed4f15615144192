// The options editor's checks in a fixed order: when a control gets the
// focus, every control before it in the form's validation list that is on
// show and enabled is checked again, and the focus goes back to the earliest
// one that fails.  Commit runs the same pass over the whole page.  Here too
// the eight rows of the produce-store weekly checks and their stored text.
#include "app/config/frmProgramOptions.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Strings.h"

namespace {

// The names of the validation list, in order; the rows of the checks are
// added in their place.
QStringList OptionsValidationOrder()
{
    QStringList order = {"cboPRAccLinkMode", "cboPRLNICSNom", "cboPRLPAYENom", "cboPRENom", "cboPRMNom", "cboPRPNom",
                         "dtpPRLastYE", "cboPRPensionDeductPoint", "txtPRECON", "txtPRSCON", "chkPRSmall", "chkPRSVR",
                         "txtPRNoCopies", "chkPRPrnTSheet", "cboPRHighNote", "txtPRPAYERef", "chkPRIncentiveRcd",
                         "cboIncentiveNom"};
    // Each row adds three names in the order name, type, decimals. With 18 names before them, row
    // 1 takes places 19 to 21 and row 8 takes 40 to 42.
    for (int n = 1; n <= 8; ++n)
        order << QStringLiteral("txtCheckName%1").arg(n) << QStringLiteral("cboType%1").arg(n)
              << QStringLiteral("cboDP%1").arg(n);
    order << QStringList{"cboLoginMethod", "chkCDJobView", "chkCDSortJobLinesAlpha", "txtCurSymbol", "txtDP",
                         "cboCDPayNom", "cboNoRecs", "chkFatProtein", "chkLactose", "chkCellCounts", "chkSampleID",
                         "txtSOPName", "cboSOPRunDay", "chkSOPAnyDay", "chkSoPRounds", "txtSoPDelNoteQ",
                         "chkSOPBatchNo", "chkArrivalTime", "chkKillTime", "txtNoCopies", "txtMKillDays",
                         "dtpOldestAnimal", "txtCutOffAge", "txtCutOffLabel", "txtSampleAge", "txtSSampleAgeAfter",
                         "txtDecRqdAgeBelow", "chkOrvexMaster", "chkSendYoungstock", "chkParlourSame", "cmdCommit"};
    return order;
}

bool OptionsTextIsNumber(const QString& s, double* value = nullptr)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return false;
    if (value) *value = vb::CDbl(vb::Variant(t));
    return true;
}

// The row (1..8) of a check-row control's name, 0 for another control.
int OptionsCheckRow(const QString& name, const char* prefix)
{
    // With the prefix cboType, "cboType3" gives 3, while "cboType9" and a name with no digits
    // after the prefix give 0. Callers use the 0 as false.
    const QString p = QString::fromLatin1(prefix);
    if (!name.startsWith(p)) return 0;
    bool ok = false;
    const int n = name.mid(p.size()).toInt(&ok);
    return ok && n >= 1 && n <= 8 ? n : 0;
}

} // namespace

// Climbs from the control through its containers, because a control can be visible itself on a
// page that is hidden, disabled or parked far to the left. One such level is enough to answer
// false.
bool frmProgramOptions::OnShow(forms::Control* c) const
{
    for (forms::Control* p = c; p; p = p->Container())
        if (!p->Visible() || !p->Enabled() || p->Left() < -1000000) return false;
    return true;
}

// The list is shared through the globals, so it is emptied first and then stamped with this form's
// name. ValidatePrecedingControls compares that stamp to decide whether the list must be built
// again.
void frmProgramOptions::BuildValidationList()
{
    auto& g = *xavora::g;
    vb::Collection& list = *g.ValidationObjList;
    while (list.Count() > 0) list.Remove(list.Count());
    for (const QString& name : OptionsValidationOrder()) list.Add(vb::Variant(name));
    g.strCurValidationList = Name();
}

// Returns true when nothing before ctl fails. A null ctl, or one whose name is not listed, leaves
// the place after the last entry, so the whole list is checked.
bool frmProgramOptions::ValidatePrecedingControls(forms::Control* ctl)
{
    auto& g = *xavora::g;
    // Moving the focus back can raise a focus event that calls in here again; that inner call
    // answers true at once, so two fields cannot pass the focus to and fro.
    if (m_focusPassRunning) return true;
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    vb::Collection& list = *g.ValidationObjList;
    const long count = list.Count();
    // For txtDP, which is entry 47, the loop below runs from 46 down to 1.
    long place = count + 1;
    if (ctl)
        for (long i = 1; i <= count; ++i)
            if (vb::NzStr(list.Item(i)).compare(ctl->Name(), Qt::CaseInsensitive) == 0) {
                place = i;
                break;
            }
    forms::Control* earliest = nullptr;
    // The walk goes backwards and does not stop at a failure: each later hit overwrites the one
    // before, so if entries 46 and 21 fail, 21 is kept. Going on matters also because some checks
    // store what they read.
    for (long q = place - 1; q >= 1; --q) {
        forms::Control* entry = Find<forms::Control>(vb::NzStr(list.Item(q)));
        if (!entry || !OnShow(entry)) continue;
        if (!ValidateControl(entry->Name())) earliest = entry;
    }
    if (!earliest) return true;
    forms::Beep();
    m_focusPassRunning = true;
    earliest->SetFocus();
    m_focusPassRunning = false;
    return false;
}

// Picks the check by control name. The look-up boxes must hold a text found in their recordset,
// while the check rows also copy their text into m_checks, so a call can change the form as well
// as judge it.
bool frmProgramOptions::ValidateControl(const QString& strName)
{
    auto& dao = *xavora::DAO_ADO;
    auto fail = [] {
        forms::Beep();
        return false;
    };
    auto inAdoList = [&](forms::ComboBox* c, const AdoRs& rs) {
        return dao.AlignADORS(rs, c->Text(), QStringLiteral("FullDescription")) ? true : fail();
    };
    auto inDaoList = [&](forms::ComboBox* c, const jet::RecordsetPtr& rs, const char* field) {
        return dao.AlignDAORS(rs, c->Text(), QString::fromLatin1(field)) ? true : fail();
    };
    auto notEmpty = [&](forms::TextBox* t) { return t->Text().trimmed().isEmpty() ? fail() : true; };
    auto numberAtLeast = [&](forms::TextBox* t, double low) {
        double v = 0;
        return OptionsTextIsNumber(t->Text(), &v) && v >= low ? true : fail();
    };

    if (strName == cboLoginMethod->Name()) return inAdoList(cboLoginMethod, m_rsLoginMethods);
    if (strName == cboCDPayNom->Name()) return inAdoList(cboCDPayNom, m_rsCDBankNominals);
    if (strName == cboSOPRunDay->Name()) return inAdoList(cboSOPRunDay, m_rsWeekdays);
    if (strName == cboNoRecs->Name()) return inAdoList(cboNoRecs, m_rsNoRecs);
    if (strName == txtCurSymbol->Name()) return notEmpty(txtCurSymbol);
    if (strName == txtDP->Name()) return notEmpty(txtDP);
    if (strName == txtSOPName->Name()) return notEmpty(txtSOPName);
    if (const int n = OptionsCheckRow(strName, "txtCheckName")) {
        // BuildPSWCDef joins the fields with commas, so a comma inside a name would push all later
        // fields out of place. "Fat, raw" becomes "Fat raw".
        const QString name = txtCheckName[n]->Text().remove(QLatin1Char(',')).trimmed();
        // Row n starts at 3 * (n - 1), so row 3 uses entries 6, 7 and 8 for name, type and
        // decimals. The entry is set before the refresh, which fills the controls from m_checks.
        m_checks[3 * (n - 1)] = name;
        txtCheckName[n]->Text(name);
        RefreshCheckRows(false, false, false);
        return true;
    }
    if (const int n = OptionsCheckRow(strName, "cboType")) {
        // Stores the full word shown, where BuildPSWCDef stores T or N. RefreshCheckRows looks at
        // the first letter alone, so both forms read the same.
        m_checks[3 * (n - 1) + 1] = cboType[n]->Text();
        RefreshCheckRows(false, false, false);
        return true;
    }
    if (const int n = OptionsCheckRow(strName, "cboDP")) {
        if (!OptionsTextIsNumber(cboDP[n]->Text())) return fail();
        m_checks[3 * (n - 1) + 2] = cboDP[n]->Text();
        RefreshCheckRows(false, false, false);
        return true;
    }
    // The payroll page.
    if (strName == cboPRAccLinkMode->Name()) return inAdoList(cboPRAccLinkMode, m_rsPRLinkModes);
    if (strName == cboPRMNom->Name()) return inDaoList(cboPRMNom, m_rsPRNominals[3], "FullDescription");
    if (strName == cboPRPNom->Name()) return inDaoList(cboPRPNom, m_rsPRNominals[4], "FullDescription");
    if (strName == cboPRHighNote->Name()) return inAdoList(cboPRHighNote, m_rsPRHighNotes);
    if (strName == cboPRPensionDeductPoint->Name()) return inAdoList(cboPRPensionDeductPoint, m_rsPRDeductPoints);
    if (strName == cboPRLNICSNom->Name()) return inDaoList(cboPRLNICSNom, m_rsPRNominals[0], "FullNomCode");
    if (strName == cboPRLPAYENom->Name()) return inDaoList(cboPRLPAYENom, m_rsPRNominals[1], "FullNomCode");
    if (strName == cboPRENom->Name()) return inDaoList(cboPRENom, m_rsPRNominals[2], "FullNomCode");
    if (strName == cboIncentiveNom->Name()) return inDaoList(cboIncentiveNom, m_rsPRNominals[5], "FullNomCode");
    if (strName == txtPRNoCopies->Name()) {
        double v = 0;
        return OptionsTextIsNumber(txtPRNoCopies->Text(), &v) && v >= 1 && v <= 10 ? true : fail();
    }
    // The market and abattoir page.
    if (strName == txtNoCopies->Name()) return numberAtLeast(txtNoCopies, xavora::g->g_blnUlvorOfficeUser ? 0 : 1);
    if (strName == txtMKillDays->Name()) return numberAtLeast(txtMKillDays, 0);
    for (forms::TextBox* t : {txtCutOffAge, txtSampleAge, txtSSampleAgeAfter, txtDecRqdAgeBelow})
        if (strName == t->Name()) return OptionsTextIsNumber(t->Text()) ? true : fail();
    return true;
}

// Redraws the eight rows from m_checks, but only if the screen differs from what the last refresh
// remembered or blnForce is set. blnClear resets the remembered values first; blnKeepTypes leaves
// the type boxes as they are.
void frmProgramOptions::RefreshCheckRows(bool blnKeepTypes, bool blnClear, bool blnForce)
{
    if (m_checks.size() < 24) return;
    if (blnClear)
        for (int n = 1; n <= 8; ++n) {
            m_rememberedName[n].clear();
            m_rememberedType[n].clear();
            m_rememberedDP[n] = QStringLiteral("0");
        }
    bool differs = false;
    for (int n = 1; n <= 8 && !differs; ++n)
        differs = txtCheckName[n]->Text() != m_rememberedName[n] || cboType[n]->Text() != m_rememberedType[n] ||
                  cboDP[n]->Text() != m_rememberedDP[n];
    if (!differs && !blnForce) return;
    {
        API_Calls::LockedWindowGuard frozen(this);
        m_refillRunning = true;
        auto show = [](forms::ComboBox* c, const QString& text) {
            for (int i = 0; i < c->ListCount(); ++i)
                if (c->List(i) == text) {
                    if (c->ListIndex() != i) c->ListIndex(i);
                    return;
                }
        };
        for (int n = 1; n <= 8; ++n) {
            const int i = 3 * (n - 1);
            txtCheckName[n]->Text(m_checks[i]);
            // A row without a name has nothing to set up, so its decimals go to 0, its type to
            // Text unless types are kept, and both boxes are disabled.
            if (m_checks[i].trimmed().isEmpty()) {
                if (!blnKeepTypes) show(cboType[n], QStringLiteral("Text"));
                show(cboDP[n], QStringLiteral("0"));
                wrapCombo(cboType[n]).Enabled(false);
                wrapCombo(cboDP[n]).Enabled(false);
                continue;
            }
            wrapCombo(cboType[n]).Enabled(true);
            // "T" and "Text" give Text; "N", "Numeric" and an empty entry give Numeric.
            const bool text = m_checks[i + 1].startsWith(QLatin1Char('T'));
            if (!blnKeepTypes) show(cboType[n], text ? QStringLiteral("Text") : QStringLiteral("Numeric"));
            if (text) {
                show(cboDP[n], QStringLiteral("0"));
                wrapCombo(cboDP[n]).Enabled(false);
            } else {
                show(cboDP[n], m_checks[i + 2].trimmed());
                wrapCombo(cboDP[n]).Enabled(true);
            }
        }
        m_refillRunning = false;
    }
    for (int n = 1; n <= 8; ++n) {
        m_rememberedName[n] = txtCheckName[n]->Text().trimmed();
        m_rememberedType[n] = cboType[n]->Text();
        m_rememberedDP[n] = cboDP[n]->Text();
    }
}

// Reads the controls into m_checks and returns 24 fields in one comma-separated line. A first row
// of Temp, Numeric, 1 followed by blank rows gives Temp,N,1,,T,0,,T,0 and so on.
QString frmProgramOptions::BuildPSWCDef()
{
    while (m_checks.size() < 24) m_checks << QString();
    for (int n = 1; n <= 8; ++n) {
        const int i = 3 * (n - 1);
        m_checks[i] = txtCheckName[n]->Text().trimmed();
        m_checks[i + 1] = cboType[n]->Text() == QLatin1String("Text") ? QStringLiteral("T") : QStringLiteral("N");
        m_checks[i + 2] = OptionsTextIsNumber(cboDP[n]->Text()) ? cboDP[n]->Text() : QStringLiteral("0");
    }
    return m_checks.mid(0, 24).join(QLatin1Char(','));
}
