// The options editor's single-field rules (checked as the user leaves a
// field: a refused field keeps the focus and stops the click that moved
// it), the check boxes that switch other controls or the program's view
// settings, the fertility boxes that follow each other, the produce-store
// type lists, and the arrows of the payment period and of the nominal-account
// counts.
#include "app/config/frmProgramOptions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/helpers/ParameterLimits.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Path.h"
#include "platform/vb/Strings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>

namespace {

// Returns false for blank or non-numeric text and then leaves v untouched, so callers must test
// the result before using v.
bool OptionsRuleNumber(const QString& s, double& v)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return false;
    v = vb::CDbl(vb::Variant(t));
    return true;
}

} // namespace

// Takes over the control's GotFocus; assigning that event again elsewhere would drop the pass.
void frmProgramOptions::WireFocusPass(forms::Control* c)
{
    c->GotFocus = [this, c] { ValidatePrecedingControls(c); };
}

void frmProgramOptions::WireRules()
{
    // The controls whose focus runs the pass of the controls before them.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             chkMain, chkStats, chkVAT, chkDCs, chkAniMAFF, chkHectares, chkMonths, chkJobView, cboLoginMethod,
             txtCurSymbol, txtDP, chkCDJobView, chkCDSortJobLinesAlpha, cboCDPayNom, txtSOPName, cboSOPRunDay,
             chkSOPAnyDay, chkSoPRounds, txtSoPDelNoteQ, chkSOPBatchNo, chkOrvexMaster, chkSendYoungstock,
             chkParlourSame})
        WireFocusPass(c);
    // m_checks is a flat list of 24 strings, three to a row, with the name first and the type
    // second. Row 6 therefore has its name at index 15 and its type at 16. The size test stops
    // writes before the list has been filled.
    for (int n = 1; n <= 8; ++n) {
        WireFocusPass(txtCheckName[n]);
        WireFocusPass(cboType[n]);
        WireFocusPass(cboDP[n]);
        txtCheckName[n]->LostFocus = [this, n] {
            if (m_checks.size() < 24) return;
            QString name = txtCheckName[n]->Text();
            if (n == 6 || n == 7) name = name.trimmed();
            m_checks[3 * (n - 1)] = name;
            RefreshCheckRows(false, false, false);
        };
        cboType[n]->Click = [this, n] {
            // A click raised while the lists are being refilled is not the user's choice and must
            // not be written back to m_checks.
            if (m_refillRunning || m_checks.size() < 24) return;
            m_checks[3 * (n - 1) + 1] = cboType[n]->Text();
            RefreshCheckRows(true, false, false);
        };
    }

    // Field rules, run as the focus leaves the field.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txtCFFullName, txtCFBusinessName, txtDSN, txtDP, txtCurSymbol, dtpCFThisYE, txtDefPayPeriod, txtNextSalesNo,
             txtNextQuoteNo, txtNextOrderNo, txtNextGoodsNo, txtNextCreditNo, dbcboDefPay, cboDepNom})
        c->Validate = [this, c](bool& Cancel) {
            // Cancel keeps the focus in the field, and m_refusedField records which control
            // refused until a later check passes.
            Cancel = FieldRuleRefuses(c);
            m_refusedField = Cancel ? c : nullptr;
        };

    // The fertility page's days, each as its parameter's readers can take it.
    std::vector<forms::TextBox*> dayBoxes = {txtVWP, txtServe2PD, txtPredictDue, txtDryPeriod};
    // All seven ranges are wired whatever the set-up type. The type is looked up at validation
    // time, and a box it doesn't use is never refused.
    for (int r = 1; r <= 7; ++r) dayBoxes.insert(dayBoxes.end(), {txtRFrom[r], txtRTo[r]});
    for (forms::TextBox* t : dayBoxes)
        t->Validate = [this, t](bool& Cancel) {
            Cancel = FertilityBoxRefuses(t);
            m_refusedField = Cancel ? t : nullptr;
        };

    chkMain->Click = [this] { chkMain_Click(); };
    chkMonths->Click = [this] { xavora::g->g_blnDaysView = chkMonths->Value() != 1; };
    chkHectares->Click = [this] { xavora::g->g_blnAcresView = chkHectares->Value() != 1; };
    // chkJobView and chkCDJobView drive one global, in the same inverted sense: ticked switches
    // the list view off.
    chkJobView->Click = [this] { xavora::g->g_blnCDListView = chkJobView->Value() != 1; };
    chkCDJobView->Click = [this] { xavora::g->g_blnCDListView = chkCDJobView->Value() != 1; };
    // One-way: ticking the master ticks the other box, but unticking it changes nothing.
    chkOrvexMaster->Click = [this] {
        if (chkOrvexMaster->Value() == 1) chkSendYoungstock->Value(1);
    };
    lblInfo52->Click = [this] {
        if (chkCFArchive->Enabled()) chkCFArchive->Value(chkCFArchive->Value() == 1 ? 0 : 1);
    };
    // The range boxes that follow another box take its text on every keystroke. They are absent
    // from FertilityBoxes, so only the source box is checked. The copy goes one way; editing the
    // follower does not alter the source.
    txtVWP->Change = [this] { (m_setUpType == QLatin1String("SMP") ? txtRFrom[1] : txtRFrom[2])->Text(txtVWP->Text()); };
    txtServe2PD->Change = [this] {
        (m_setUpType == QLatin1String("SMP") ? txtRFrom[2] : txtRFrom[4])->Text(txtServe2PD->Text());
    };
    txtDryPeriod->Change = [this] {
        if (m_setUpType != QLatin1String("SMP")) txtRTo[5]->Text(txtDryPeriod->Text());
    };
    for (forms::OptionButton* o : {optVatMonthly, optVATQuarterly, optVATOnInvoice, optVATonPayment})
        o->KeyPress = [](int& KeyAscii) {
            // Enter moves on like Tab. Zeroing KeyAscii swallows the original key so that it is
            // not handled as well.
            if (KeyAscii == 13) {
                KeyAscii = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
            }
        };
    updDefPayPeriod->UpClick = [this] { PayPeriodStep(true); };
    updDefPayPeriod->DownClick = [this] { PayPeriodStep(false); };

    for (int k = 1; k <= 9; ++k) {
        txtCount[k]->Change = [this, k] { CountBox_Change(k); };
        txtCount[k]->Validate = [this, k](bool& Cancel) {
            CountBox_Validate(k, Cancel);
            m_refusedField = Cancel ? txtCount[k] : nullptr;
        };
        updCount[k]->Change = [this, k] {
            m_countChangedThisStep[k] = true;
            CountUpDown_Change(k);
        };
        // An arrow pressed at the end of the range changes nothing, yet it
        // counts as a change at that end.
        auto atEnd = [this, k] {
            // A press that moves the value raises Change first, which sets the flag and does the
            // work; the click then only clears the flag. A click that finds it clear calls the
            // handler itself.
            if (!m_countChangedThisStep[k]) CountUpDown_Change(k);
            m_countChangedThisStep[k] = false;
        };
        updCount[k]->UpClick = atEnd;
        updCount[k]->DownClick = atEnd;
    }
}

// Pairs each checked box with the parameter whose limits apply to it under the current set-up
// type. Other types give an empty list, which makes the fertility check pass everything.
std::vector<std::pair<forms::TextBox*, QString>> frmProgramOptions::FertilityBoxes() const
{
    std::vector<std::pair<forms::TextBox*, const char*>> boxes;
    if (m_setUpType == QLatin1String("BMP"))
        boxes = {{txtVWP, "BMVWP"},           {txtServe2PD, "BMSrv2PD"},       {txtPredictDue, "BMPredictDue"},
                 {txtDryPeriod, "BMDryPLen"}, {txtRFrom[1], "BMFRNSB1"},       {txtRTo[1], "BMFRNSB2"},
                 {txtRTo[2], "BMFRNSrvLimit"}, {txtRFrom[3], "BMFRRet1"},      {txtRTo[3], "BMFRRet2"},
                 {txtRTo[4], "BMFRPDLimit"},  {txtRFrom[5], "BMFRDryDueBy"},   {txtRFrom[6], "BMFRDryCalve1"},
                 {txtRTo[6], "BMFRDryCalve2"}, {txtRFrom[7], "BMFRDue1"},      {txtRTo[7], "BMFRDue2"}};
    else if (m_setUpType == QLatin1String("SMP"))
        boxes = {{txtVWP, "SMVWP"},           {txtServe2PD, "SMSrv2Scan"},     {txtPredictDue, "SMPredictDue"},
                 {txtRTo[1], "SMFRNSrvLimit"}, {txtRTo[2], "SMFRScanLimit"},   {txtRFrom[3], "SMFRDue1"},
                 {txtRTo[3], "SMFRDue2"},     {txtRFrom[4], "SMFRToTup1"},     {txtRTo[4], "SMFRToTup2"}};
    std::vector<std::pair<forms::TextBox*, QString>> out;
    for (const auto& [box, name] : boxes) out.emplace_back(box, QString::fromLatin1(name));
    return out;
}

// Gives the name used for a box in refusal messages. Both ends of a range share the row's title,
// less a closing colon, so "Due:" becomes "Due". Boxes without such a caption use their Tag.
QString frmProgramOptions::NumberBoxName(forms::TextBox* box) const
{
    if (box == txtServe2PD) return lblServe2PD->Caption().trimmed();
    if (box == txtDryPeriod) return lblDryPeriod->Caption().trimmed();
    for (int r = 1; r <= 7; ++r)
        if (box == txtRFrom[r] || box == txtRTo[r]) {
            QString title = lblRTitle[r]->Caption().trimmed();
            if (title.endsWith(QLatin1Char(':'))) title.chop(1);
            return title.trimmed();
        }
    return box->Tag();
}

// Returns true when the box must keep the focus, after telling the user why and selecting the text
// for retyping. A box not listed for the current type is accepted.
bool frmProgramOptions::FertilityBoxRefuses(forms::TextBox* box)
{
    for (const auto& [b, name] : FertilityBoxes()) {
        if (b != box) continue;
        const ulvshared::FieldNumber n = ulvshared::ReadParameterNumber(name, box->Text(), NumberBoxName(box));
        if (n.fits) return false;
        forms::Beep();
        modResize::MsgBoxCenterOnForm(n.refusal, forms::vbInformation, QString(), this);
        box->SelStart(0);
        box->SelLength(int(box->Text().size()));
        return true;
    }
    return false;
}

// Checks all number boxes of the current set-up type in one go, for values that no focus change
// has tested. It stops at the first refusal, so the user sees one message at a time.
bool frmProgramOptions::NumberBoxesTakeTheirValues()
{
    std::vector<forms::TextBox*> boxes;
    for (const auto& b : FertilityBoxes()) boxes.push_back(b.first);
    if (m_setUpType == QLatin1String("ACP"))
        boxes.insert(boxes.end(), {txtNextSalesNo, txtNextGoodsNo, txtNextOrderNo, txtNextQuoteNo, txtNextCreditNo});
    for (forms::TextBox* box : boxes) {
        // Boxes not on show are skipped, since the user could not correct them.
        if (!OnShow(box)) continue;
        // Both rules can be asked about any box, because each returns false for a box it doesn't
        // know.
        if (!(FertilityBoxRefuses(box) || FieldRuleRefuses(box))) continue;
        // Focus is moved only while the form is visible; a refusal is still returned when it is
        // not.
        if (Visible()) box->SetFocus();
        return false;
    }
    return true;
}

void frmProgramOptions::chkMain_Click()
{
    const bool on = chkMain->Value() == 1;
    for (forms::CheckBox* c : {chkStats, chkVAT, chkDCs, chkAniMAFF}) wrapCheck(c).Enabled(on);
    // Automatic deposit needs more than the main tick: both the program and the data option
    // strings must give at least 2. With 2 in one and 1 in the other it stays disabled. Only the
    // enabled state changes here, not any tick.
    wrapCheck(chkAutoDep)
        .Enabled(on && xavora::pf->TranslateParamString(xavora::g->g_strOptionsProgramMax, 1) >= 2 &&
                 xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, 1) >= 2);
}

// Returns the message to show, or an empty string when the code can be used. The name test comes
// first, so the file search below only gets a code that has passed it.
QString frmProgramOptions::DataSetCodeProblem(const QString& code) const
{
    if (code.isEmpty() || !Temp_Shared_Stuff::ListableDataSetName(code)) return QStringLiteral("Invalid");
    if (code.startsWith(QLatin1String("DEMO"), Qt::CaseInsensitive))
        return QStringLiteral("Cannot rename data to \"DEMO*\"");
    // Hidden and system files are included, so a data set marked that way still counts as taken.
    const QStringList found =
        QDir(os::appPath()).entryList({code + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (!found.isEmpty()) {
        // The whole list is searched for the .VDF file before backups are blamed. For code FARM,
        // FARM.VDF beside FARM.001 reports existing data, while FARM.001 alone reports backup
        // files.
        for (const QString& f : found)
            if (f.compare(code + QStringLiteral(".VDF"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("There is another set of data already under this name.");
        return QStringLiteral("There are already backup files for data under this name.");
    }
    return {};
}

bool frmProgramOptions::CheckDataSetCode()
{
    const QString code = txtDSN->Text().trimmed();
    // The code that was loaded passes at once; otherwise the set's own files would make its name
    // look taken.
    if (code == m_loadedDataSetCode) return true;
    QString cleaned;
    if (!Temp_Shared_Stuff::ListableDataSetName(code, &cleaned)) {
        // The corrected code goes into the box, yet the check still fails, so the user sees the
        // change and must leave the field again to accept it.
        txtDSN->Text(cleaned);
        forms::Beep();
        modResize::MsgBoxCenterOnForm(cleaned.isEmpty() ? Temp_Shared_Stuff::DataSetNameRule()
                                                        : Temp_Shared_Stuff::DataSetNameSetRight(code, cleaned),
                                      forms::vbOKOnly, QString(), this);
        return false;
    }
    const QString problem = DataSetCodeProblem(code);
    if (problem.isEmpty()) return true;
    forms::Beep();
    modResize::MsgBoxCenterOnForm(problem, forms::vbOKOnly, QString(), this);
    return false;
}

// Returns true when the field must not be left, and false for a control without a rule. Some rules
// also tidy the text, so a field that passes may read differently afterwards.
bool frmProgramOptions::FieldRuleRefuses(forms::Control* c)
{
    auto& dao = *xavora::DAO_ADO;
    // Beeps and returns true, so a rule can refuse within a single expression.
    auto refuse = [] {
        forms::Beep();
        return true;
    };
    if (c == txtCFFullName) return txtCFFullName->Text().trimmed().isEmpty() ? refuse() : false;
    if (c == txtCFBusinessName) {
        const QString name = txtCFBusinessName->Text().trimmed();
        if (name.isEmpty()) return refuse();
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            forms::Beep();
            modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot have '*' or '?' in your business name"),
                                          forms::vbInformation, QString(), this);
            return true;
        }
        return false;
    }
    if (c == txtDSN) return !CheckDataSetCode();
    if (c == txtDP) return txtDP->Text().trimmed().isEmpty() ? refuse() : false;
    // The currency symbol may be blank only while txtDP is enabled.
    if (c == txtCurSymbol) return !txtDP->Enabled() && txtCurSymbol->Text().trimmed().isEmpty() ? refuse() : false;
    // This year end must fall after the last one; an equal date is refused.
    if (c == dtpCFThisYE)
        return vb::CDbl(dtpCFThisYE->Value()) <= vb::CDbl(dtpCFLastYE->Value()) ? refuse() : false;
    if (c == txtDefPayPeriod) {
        if (txtDefPayPeriod->Text().trimmed().isEmpty()) txtDefPayPeriod->Text(QStringLiteral("0"));
        double v = 0;
        // The range is tested before the fraction is cut off: 6.5 is refused although it would
        // truncate to 6, while 5.9 passes and is rewritten as 5.
        if (!OptionsRuleNumber(txtDefPayPeriod->Text(), v) || v > 6 || v < 0) return refuse();
        txtDefPayPeriod->Text(QString::number(static_cast<long>(vb::Fix(v))));
        return false;
    }
    for (forms::TextBox* t : {txtNextSalesNo, txtNextQuoteNo, txtNextOrderNo, txtNextGoodsNo, txtNextCreditNo})
        if (c == t) {
            // A blank next number is accepted and becomes 1.
            if (t->Text().trimmed().isEmpty()) {
                t->Text(QStringLiteral("1"));
                return false;
            }
            // Each is kept in a Long of the Control row.
            const ulvshared::FieldNumber n = ulvshared::ReadFieldNumber(jet::JetType::Long, t->Text(), NumberBoxName(t));
            if (!n.fits) {
                // Called only for its beep; the message with the reason follows.
                refuse();
                modResize::MsgBoxCenterOnForm(n.refusal, forms::vbInformation, QString(), this);
                return true;
            }
            t->Text(QString::number(qint64(n.value)));
            return false;
        }
    // The text must match a row exactly as listed, and the match also places the recordset on that
    // row.
    if (c == dbcboDefPay)
        return dao.AlignADORS(m_rsBankNominals, dbcboDefPay->Text(), QStringLiteral("FullDescription")) ? false : refuse();
    if (c == cboDepNom) {
        // "NOT SET", in any case, is accepted only if no deposit account was loaded. Once one has
        // been loaded, the text must match a nominal like any other.
        if (cboDepNom->Text().trimmed().compare(QLatin1String("NOT SET"), Qt::CaseInsensitive) == 0 &&
            m_loadedDepNom.isEmpty())
            return false;
        return dao.AlignDAORS(m_rsDepNominals, cboDepNom->Text(), QStringLiteral("FullNomCode")) ? false : refuse();
    }
    return false;
}

// Steps the payment period by one within 0 to 6. Going up, blank becomes 0 and other non-numeric
// text 6; going down, both become 0.
void frmProgramOptions::PayPeriodStep(bool up)
{
    if (ActiveControl() != txtDefPayPeriod) txtDefPayPeriod->SetFocus();
    const QString t = txtDefPayPeriod->Text().trimmed();
    double v = 0;
    // Fractions are dropped after the step, so 5.5 goes up to 6, and 0.5 goes down to 0 rather
    // than below it.
    const bool number = OptionsRuleNumber(t, v);
    if (up) {
        if (t.isEmpty())
            txtDefPayPeriod->Text(QStringLiteral("0"));
        else if (!number)
            txtDefPayPeriod->Text(QStringLiteral("6"));
        else if (v < 6)
            txtDefPayPeriod->Text(QString::number(static_cast<long>(vb::Fix(v + 1))));
    } else {
        if (!number)
            txtDefPayPeriod->Text(QStringLiteral("0"));
        else if (v > 0)
            txtDefPayPeriod->Text(QString::number(static_cast<long>(vb::Fix(v - 1))));
    }
}

// Carries a typed count over to its up-down control, whose own Change handler then runs. Text that
// is not a number leaves the arrows at their last value.
void frmProgramOptions::CountBox_Change(int key)
{
    if (txtCount[key]->Tag().isEmpty()) return;
    m_pendingCountBound[key] = -1;
    double v = 0;
    if (!OptionsRuleNumber(txtCount[key]->Text(), v)) return;
    const long whole = static_cast<long>(vb::Fix(v));
    forms::UpDown* u = updCount[key];
    if (whole < u->Min() || whole > u->Max()) {
        // An out-of-range count is left in the box, and its nearest bound is kept for the next
        // arrow press. With a range of 0 to 10, typing 25 stores 10. The value -1 means nothing is
        // pending, so bounds must not be negative.
        m_pendingCountBound[key] = whole > u->Max() ? u->Max() : u->Min();
        return;
    }
    // This must return before m_typedCount is set: an unchanged value raises no Change, so nothing
    // would clear the flag and the next arrow press would be taken for typing.
    if (whole == u->Value()) return;
    m_typedCount = true;
    u->Value(static_cast<int>(whole));
}

// Runs for arrow presses and for values set from typing, with m_typedCount telling them apart.
// Both bring the box text into line; only an arrow press moves the focus and tracks the ends of
// the range.
void frmProgramOptions::CountUpDown_Change(int key)
{
    forms::UpDown* u = updCount[key];
    if (u->Tag().isEmpty()) return;
    // The arrows of a box holding a count out of range take its bound.
    if (const int bound = m_pendingCountBound[key]; bound >= 0 && !m_typedCount) {
        // Clearing the pending bound and raising m_typedCount first keeps the nested Change from
        // entering this branch again. With a range of 0 to 10, 25 typed and the arrows at 4, a
        // press up or down ends at 10, not at 5 or 3.
        m_pendingCountBound[key] = -1;
        m_typedCount = true;
        if (u->Value() != bound) u->Value(bound);
        // Cleared here too, because no Change comes when the value already equals the bound.
        m_typedCount = false;
        txtCount[key]->Text(QString::number(bound));
        m_pendingCountBound[key] = -1;
        return;
    }
    // Writing the text runs CountBox_Change, which finds the values equal and returns, so the two
    // handlers don't chase each other.
    if (txtCount[key]->Text() != QString::number(u->Value())) txtCount[key]->Text(QString::number(u->Value()));
    if (m_typedCount) {
        m_typedCount = false;
        return;
    }
    if (!Visible()) return;
    if (ActiveControl() != txtCount[key]) txtCount[key]->SetFocus();
    if (u->Value() == u->Min() || u->Value() == u->Max()) {
        // Reaching an end sets its flag silently; another press there beeps. With a maximum of 5,
        // going from 4 to 5 is quiet and the next press up sounds. Any value in between resets
        // both flags.
        bool& flag = u->Value() == u->Min() ? m_atMin[key] : m_atMax[key];
        if (flag)
            forms::Beep();
        else
            flag = true;
    } else {
        m_atMin[key] = m_atMax[key] = false;
    }
}

// Lets the focus leave only with a number whose whole part is in range, so 10.9 passes a maximum
// of 10. Otherwise it beeps and cancels, unless the mouse is over the box's own arrows.
void frmProgramOptions::CountBox_Validate(int key, bool& Cancel)
{
    if (txtCount[key]->Tag().isEmpty()) return;
    forms::UpDown* u = updCount[key];
    double v = 0;
    if (OptionsRuleNumber(txtCount[key]->Text(), v)) {
        const long whole = static_cast<long>(vb::Fix(v));
        if (whole >= u->Min() && whole <= u->Max()) return;
        const int bound = whole > u->Max() ? u->Max() : u->Min();
        // Leaving for the box's own arrows takes the bound.
        const QPoint at = u->widget()->mapFromGlobal(QCursor::pos());
        if (u->widget()->rect().contains(at)) {
            // Waiting events are handled before the bound is written, so the bound is what remains
            // whatever they changed.
            QCoreApplication::processEvents();
            // Marks the change as not coming from the arrows, so CountUpDown_Change leaves the
            // focus and the end flags alone.
            m_typedCount = true;
            u->Value(bound);
            m_typedCount = false;
            txtCount[key]->Text(QString::number(bound));
            return;
        }
    }
    forms::Beep();
    Cancel = true;
}
