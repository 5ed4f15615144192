// The report designer's focus-order validation: a typed criterion is checked
// when a control further on in the screen's fixed order takes the focus;
// every enabled, visible control before it is checked then, and a failure
// beeps and puts the focus back on the failing box.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

using namespace designerscreen;

namespace {

// The screen's order, by control name.
const char* const kOrder[] = {
    "cboBasicSel1",  "cboBasicSel2",  "cboBasicSel3",  "cboBasicSel4",   "cboBasicSel5", "cboBasicSel6",
    "cboBasicSel7",  "cboBasicSel10", "chkBasic4",     "dtpBasicFrom4",  "dtpBasicTo4",  "chkBasic1",
    "dtpBasicFrom1", "dtpBasicTo1",   "txtBasicSel1",  "txtBasicSel2",   "txtBasicSel3", "txtBasicSel4",
    "txtBasicSel5",  "cboBasicSel8",  "chkBasic2",     "dtpBasicFrom2",  "dtpBasicTo2",  "cboBasicSel9",
    "chkBasic3",     "dtpBasicFrom3", "dtpBasicTo3",   "txtContact",     "txtBusName",   "cboNARecType",
    "cboNAStatus",   "txtAddress1or2", "txtVillage",   "txtTown",        "txtPostCode",  "cboCounty",
    "flexAddInfo",   "txtRptTitle",   "txtRptInset",   "flexReport",     "tabReport",    "cmdCommit",
    "cmdPrint"};

} // namespace

void frmReportingModule::BuildValidationList()
{
    // Names that Find does not return are left out, so a position in this list can differ from the
    // position in kOrder. The list must be emptied first, or a rebuild would hold each control
    // twice.
    m_validationList.clear();
    for (const char* name : kOrder) {
        forms::Control* c = Find(QString::fromLatin1(name));
        if (c) m_validationList.push_back(c);
    }
    // The shared global names the form whose list was built last. When another form puts its own
    // name there, the next check on this screen sees the difference and rebuilds.
    xavora::g->strCurValidationList = Name();
}

// Checks the listed controls before ctlIn and returns false if one fails. A null or unlisted ctlIn
// leaves position at the list's size, so the whole list is checked.
bool frmReportingModule::ValidatePrecedingControls(forms::Control* ctlIn)
{
    // ValidateControl can move the focus, which fires GotFocus and leads back here. The nested
    // call answers true at once, so a failure does not start a second round of checks.
    if (m_blnValidating) return true;
    if (xavora::g->strCurValidationList != Name() || m_validationList.empty()) BuildValidationList();
    size_t position = m_validationList.size();
    if (ctlIn)
        for (size_t i = 0; i < m_validationList.size(); ++i)
            if (m_validationList[i]->Name() == ctlIn->Name()) {
                position = i;
                break;
            }
    m_blnValidating = true;
    // Clears the flag on every way out, an exception included. A flag left set would make all
    // later checks pass unseen.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_blnValidating};
    bool ok = true;
    // Runs backwards and does not stop at a failure: each failing box takes the focus in turn, so
    // the earliest one in the order holds it at the end. With position 3 it checks 2, 1 and 0;
    // with position 0 it checks nothing.
    for (size_t i = position; i-- > 0;) {
        forms::Control* c = m_validationList[i];
        if (!c->Visible() || !c->Enabled()) continue;
        if (!ValidateControl(c->Name(), false)) {
            forms::Beep();
            ok = false;
        }
    }
    return ok;
}

// Finds the rule by the control's name; a name without a rule, such as a date picker's, passes.
// blnSilent holds back the message and the focus move, but the breed text, the report title and
// the margin are still updated.
bool frmReportingModule::ValidateControl(const QString& strName, bool blnSilent)
{
    auto& g = *xavora::g;
    auto fail = [&](forms::Control* c) {
        if (!blnSilent && c && c->Visible() && c->Enabled()) c->SetFocus();
        return false;
    };
    // A client list reads none of the animal criteria: their boxes, empty
    // and without lists there, hold nothing back.
    const bool clients = m_strSubjectType == QLatin1String("CUST");
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        if (strName != QStringLiteral("cboBasicSel") + QString::number(n)) continue;
        if (clients) return true;
        forms::ComboBox* box = cboBasicSel[n];
        const QString text = box->Text();
        // Without a list helper this text is empty, so an empty box passes below. Box 2 skips that
        // shortcut and is judged by its own helper.
        const QString extra = ulvcboBasicSel[n] ? ulvcboBasicSel[n]->EXTRA_FIRST_ITEM() : QString();
        if (n != 2 && text == extra) return true;
        bool pass = false;
        switch (n) {
        case 1: {
            if (xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, text, QStringLiteral("STName"))) {
                pass = true;
                break;
            }
            Temp_Shared_Stuff::AnimalMatch match;
            bool found = Temp_Shared_Stuff::FindAnimalByEarTag(text, match);
            // The management code is tried when the ear tag finds nothing. A tag with several
            // matches is not tried again and fails, since exactly one match is required; the first
            // letter of its type must also equal the subject's.
            if (!found || match.lngMatches == 0) found = Animal_Functions::FindAnimalByMgtCode(text, match);
            pass = found && match.lngMatches == 1 && match.strLSIDType.left(1) == m_strSubjectType.left(1) &&
                   !match.blnDiary;
            break;
        }
        case 2:
            pass = ulvcboBasicSel[2] ? ulvcboBasicSel[2]->Validate(true) : true;
            break;
        case 3:
            pass = xavora::DAO_ADO->AlignDAORS(m_rsBreeds, text, QStringLiteral("BrdDesc"));
            // A text found under BrdOfficial is accepted and replaced by that record's BrdDesc, so
            // the next check already succeeds on the first look-up.
            if (!pass && xavora::DAO_ADO->AlignDAORS(m_rsBreeds, text, QStringLiteral("BrdOfficial"))) {
                pass = true;
                box->Text(FieldText(m_rsBreeds, "BrdDesc").trimmed());
            }
            break;
        case 4:
            pass = xavora::DAO_ADO->AlignADORS(m_rsSex, text, QStringLiteral("SexDesc"));
            break;
        case 5:
            pass = xavora::DAO_ADO->AlignADORS(m_rsStatus, text, QStringLiteral("FullDescription"));
            break;
        case 6:
        case 7:
        case 10:
            pass = xavora::DAO_ADO->AddRangeToQueryNew(true, text);
            break;
        case 8:
            pass = xavora::DAO_ADO->AlignDAORS(m_rsSources, text, QStringLiteral("NABusName"));
            break;
        case 9:
            pass = xavora::DAO_ADO->AlignDAORS(m_rsDestinations, text, QStringLiteral("NABusName"));
            break;
        default:
            pass = true;
        }
        return pass ? true : fail(box);
    }
    for (int n = 1; n <= 5; ++n) {
        if (strName != QStringLiteral("txtBasicSel") + QString::number(n)) continue;
        if (clients) return true;
        const QString text = txtBasicSel[n]->Text().trimmed();
        if (IsSearchableText(text)) return true;
        // Must be worked out before the next line stores the text. The same refused text in the
        // box that still has the focus fails again without a second message; a changed text, or a
        // return from another box, shows it again.
        const bool again = m_strRefusedPattern == text && ActiveControl() == txtBasicSel[n];
        if (!blnSilent) m_strRefusedPattern = text;
        if (!blnSilent && !again)
            modResize::MsgBoxCenterOnForm(lblBasicSel[14 + n]->Caption() + QStringLiteral(" '") + text +
                                              QStringLiteral("' cannot be searched for: a [ must be closed by a ], as "
                                                             "in [A-C].\r\nTo find a [ itself, type [[]."),
                                          forms::vbExclamation, g.g_strProgName, this);
        return fail(txtBasicSel[n]);
    }
    if (strName == QLatin1String("cboNAStatus")) {
        const QString text = cboNAStatus->Text();
        if (text == QLatin1String("ANY")) return true;
        return xavora::DAO_ADO->AlignADORS(m_rsNAStatus, text, QStringLiteral("FullDescription")) ? true
                                                                                                   : fail(cboNAStatus);
    }
    if (strName == QLatin1String("txtRptTitle")) {
        const QString title = txtRptTitle->Text().trimmed();
        if (title != m_strReportTitle) m_strReportTitle = title;
        // Delete is on while the title still names the loaded definition: typing a different title
        // turns it off, and typing the old one back turns it on.
        if (!m_strDefinitionFile.isEmpty() && !m_blnWeighScaleMode)
            // Report names compare without regard to case, as the chooser
            // names a saved report in capitals.
            cmdDelete->Enabled(m_strDefinitionFile.compare(DefinitionPrefix() + title, Qt::CaseInsensitive) == 0);
        return true;
    }
    if (strName == QLatin1String("txtRptInset")) {
        // An emptied or unreadable margin keeps the previous one.
        double margin = 0;
        if (ReadLeftMargin(txtRptInset->Text(), margin)) m_dblLeftMargin = margin;
        return true;
    }
    (void)g;
    return true;
}

void frmReportingModule::WireFocusValidation()
{
    for (const char* name : kOrder) {
        forms::Control* c = Find(QString::fromLatin1(name));
        // This box gets no handler of its own, but it stays in the list and is passed over by name
        // when a later control takes the focus.
        if (!c || c == cboNARecType) continue;
        chain(c->GotFocus, [this, c] {
            // Focus moves while the screen is hidden or being filled must not judge half-loaded
            // boxes. The result of the check is dropped, as the beep and the focus move are its
            // whole effect.
            if (!Visible() || m_blnSettingUp) return;
            ValidatePrecedingControls(c);
        });
    }
}
