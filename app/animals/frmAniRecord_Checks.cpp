// The animal record's edit machinery: the change check, the focus and field
// checks, the electronic identifier check and the (empty) commit step; and
// the control wrappers and lists the record opens.
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniRecord_Impl.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/startup/VarSet.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

using namespace frmAniRecordDetail;

namespace {

// The check list's controls, in tab order.
QStringList checkOrder()
{
    // The order carries meaning: FocusCheck tests only the entries that stand before the control
    // being entered. An element of a control array is written with its index in brackets, the form
    // controlKey produces.
    return {QStringLiteral("txtEarTag"),    QStringLiteral("txtCode"),      QStringLiteral("txtEID"),
            QStringLiteral("dtpDOB"),       QStringLiteral("txtCondition"), QStringLiteral("txtGroup"),
            QStringLiteral("cmdGroup"),     QStringLiteral("dbcboSex"),     QStringLiteral("txtPinNo"),
            QStringLiteral("dbcboBreed"),   QStringLiteral("cboISBreed"),   QStringLiteral("txtComment"),
            QStringLiteral("txtHealthStatus"), QStringLiteral("dbcboColour"), QStringLiteral("tabRecords"),
            QStringLiteral("picPedOverview"), QStringLiteral("picAniPed"),  QStringLiteral("picSurDamPed"),
            QStringLiteral("picSirePed"),   QStringLiteral("picDamPed"),    QStringLiteral("picGSSPed"),
            QStringLiteral("picGDSPed"),    QStringLiteral("picGSDPed"),    QStringLiteral("picGDDPed"),
            QStringLiteral("flexHealth"),   QStringLiteral("cboGraphItem"), QStringLiteral("optGraphView(0)"),
            QStringLiteral("optGraphView(1)"), QStringLiteral("graReport"), QStringLiteral("flexGraphData"),
            QStringLiteral("cmdCommit")};
}

// Gives a control the spelling used in checkOrder: element 1 of optGraphView becomes
// "optGraphView(1)", while a negative Index, meaning no array, gives the bare name.
QString controlKey(forms::Control* c)
{
    return c->Index() >= 0 ? c->Name() + QStringLiteral("(%1)").arg(c->Index()) : c->Name();
}

// Climbs through the containers, since a box inside a hidden or disabled frame cannot be reached
// even when its own two flags are set.
bool shownAndEnabled(forms::Control* c)
{
    for (forms::Control* p = c; p; p = p->Container())
        if (!p->Visible() || !p->Enabled()) return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Wrappers and lists

void frmAniRecord::Impl::wrapControls(frmAniRecord& f)
{
    // Each wrapper list is emptied before it is filled, so a second call replaces the wrappers
    // instead of adding a second set for the same controls.
    texts.clear();
    auto text = [this](forms::TextBox* box, const QString& use, bool right) {
        auto w = std::make_unique<UlvTextBox>();
        w->Client(box);
        if (!use.isEmpty()) w->Use(use);
        if (right) box->Alignment(1);
        texts.push_back(std::move(w));
    };
    for (forms::TextBox* t : {f.txtEarTag, f.txtCode, f.txtEID, f.txtHealthStatus, f.txtGroup, f.txtComment,
                              f.txtCondition})
        text(t, QString(), false);
    text(f.txtPinNo, QStringLiteral("Q0"), false);
    for (forms::TextBox* t : {f.txtBWEBV, f.txtGLEBV, f.txtCEEBV, f.txtMSEBV, f.txtMDEBV, f.txtBFEBV})
        text(t, QStringLiteral("Q1"), true);
    for (forms::TextBox* t : {f.txtCV, f.txt2DMEBV, f.txt2DGEBV, f.txt4DGEBV, f.txtBV, f.txtPV})
        text(t, QStringLiteral("Q"), true);
    dob = std::make_unique<UlvDTPicker>();
    dob->Client(f.dtpDOB);
    dob->Cover(f.picDOBCover);
    combos.clear();
    // The order of this loop fixes the positions used from here on: 0 sex, 1 breed, 2 colour, 3
    // the sheep record's breed box, 4 the graph item. openLists and buildGraphItems address the
    // combos by these numbers, so a new box belongs at the end.
    for (forms::ComboBox* c : {f.dbcboSex, f.dbcboBreed, f.dbcboColour, f.cboISBreed, f.cboGraphItem}) {
        auto w = std::make_unique<ulvCombo>();
        w->Client(c);
        combos.push_back(std::move(w));
    }
    combos[0]->ListField(QStringLiteral("SexDesc"));
    combos[1]->ListField(QStringLiteral("BrdDesc"));
    combos[2]->ListField(QStringLiteral("ClrDesc"));
    combos[3]->ListField(QStringLiteral("BrdDesc"));
    combos[4]->ListField(QStringLiteral("FullDescription"));
    f.cboGraphItem->Enabled(false);
    grids.clear();
    for (forms::FlexGrid* g : {f.flexHealth, f.flexReport, f.flexReport1, f.flexReport2, f.flexGraphData}) {
        auto w = std::make_unique<ulvHGrid>();
        w->Client(g);
        // The graph data grid is left out of sorting; the other four grids get it.
        if (g != f.flexGraphData) {
            w->AllowSort(true);
            w->SortLinks(QStringLiteral("1,0,3,2"));
        }
        grids.push_back(std::move(w));
    }
    buttons.clear();
    for (forms::CommandButton* b : {f.cmdAbandon, f.cmdCommit, f.cmdDelete, f.cmdPrint, f.cmdHelp}) {
        auto w = std::make_unique<UlvCommand>();
        w->Client(b);
        buttons.push_back(std::move(w));
    }
    // Relies on cmdHelp being the last button in the loop above.
    buttons.back()->Use(QStringLiteral("HELP"));
}

void frmAniRecord::Impl::openLists(frmAniRecord& f, const QString& strType)
{
    // Drops the lists of the previous animal first, so the members never hold a mixture of two
    // animals' types.
    closeLists();
    QString type = strType;
    // Breeds, colours and sexes are loaded by the first letter of the type alone; only the groups
    // are loaded with the whole type.
    const QString first = strType.left(1);
    xavora::pf->LoadLSGroups(rsGroups, type);
    xavora::pf->LoadBreeds(rsBreeds, first);
    rsColours = VarSet::LoadColours(first);
    // A parent's sex list offers only the sexes of its role.
    const QString role = Public_Functions::GetParentRole(f.m_lngLSIDNo);
    // Stays an empty Variant for an animal with none of the four roles below. A role of "GD", for
    // example, passes "F" to the sex list.
    vb::Variant real;
    if (role == QLatin1String("D") || role == QLatin1String("GD")) real = vb::Variant(QStringLiteral("F"));
    else if (role == QLatin1String("S") || role == QLatin1String("I")) real = vb::Variant(QStringLiteral("M"));
    xavora::pf->LoadSex(rsSex, first, real);
    // Without wrapped combos the lists are still opened, since ChangeCheck and the field checks
    // search them directly; only the binding is skipped. A list that came back null is not bound.
    if (!combos.empty()) {
        if (rsSex) combos[0]->DAORecordset(rsSex);
        if (rsBreeds) {
            // Both breed boxes share one recordset, so they also share its current position.
            combos[1]->DAORecordset(rsBreeds);
            combos[3]->DAORecordset(rsBreeds);
        }
        if (rsColours) combos[2]->DAORecordset(rsColours);
    }
}

void frmAniRecord::Impl::closeLists()
{
    // Goes through pointers to the members so that the reset reaches the members themselves and
    // not copies.
    for (jet::RecordsetPtr* rs : {&rsGroups, &rsBreeds, &rsSex, &rsColours}) {
        if (*rs) {
            // An error on closing one list is swallowed so that the remaining lists are still
            // closed and each pointer still ends up null.
            try {
                (*rs)->Close();
            } catch (const vb::Error&) {
            }
        }
        rs->reset();
    }
}

void frmAniRecord::Impl::buildGraphItems(frmAniRecord& f)
{
    // The two-line list is built once per record and then kept, but the selection goes back to
    // "Johne's Results" on each call. The codes 1 and 2 are the ones graphItemCode returns for the
    // same texts.
    if (!f.m_rsGraphItems) {
        f.m_rsGraphItems = jet::ado::MakeReportRecordset(
            {QStringLiteral("Code"), QStringLiteral("FullDescription")}, {jet::JetType::Double, jet::JetType::Text},
            {{vb::Variant(1.0), vb::Variant(QStringLiteral("Johne's Statuses"))},
             {vb::Variant(2.0), vb::Variant(QStringLiteral("Johne's Results"))}},
            {0, 25});
        if (combos.size() > 4) combos[4]->ADORecordset(f.m_rsGraphItems);
    }
    Public_Functions::SetTextQuiet(f.cboGraphItem, QStringLiteral("Johne's Results"));
}

long frmAniRecord::Impl::graphItemCode(frmAniRecord& f)
{
    // Works from the exact text, case included, so the wording must stay equal to that in
    // buildGraphItems. Any other text gives 0, which FieldCheck treats as a failure.
    const QString text = f.cboGraphItem->Text();
    if (text == QLatin1String("Johne's Statuses")) return 1;
    if (text == QLatin1String("Johne's Results")) return 2;
    return 0;
}

// ---------------------------------------------------------------------------
// Change check

bool frmAniRecord::ValuesEqual(const QString& a, const QString& b, int intDecimals)
{
    // Blank equals blank, but blank and "0" count as different: an unentered value is not a zero.
    const bool ea = a.trimmed().isEmpty(), eb = b.trimmed().isEmpty();
    if (ea && eb) return true;
    if (ea != eb) return false;
    // Both numbers are compared as formatted text, so differences beyond the wanted decimals do
    // not count. With intDecimals 2 the format becomes "#0.00", and "1.2" and "1.204" both give
    // "1.20", hence equal. With 0 decimals it stays "#0".
    QString fmt = QStringLiteral("#0");
    if (intDecimals > 0) fmt += QStringLiteral(".0") + QString(intDecimals - 1, QLatin1Char('0'));
    return vb::Format(vb::Variant(a.trimmed().toDouble()), fmt) == vb::Format(vb::Variant(b.trimmed().toDouble()), fmt);
}

// Called for its side effects on the lists and buttons; it reports no result. With fewer than 38
// row elements (index 0 plus 1 to 37) no animal row is in place, and it leaves everything
// untouched.
void frmAniRecord::ChangeCheck()
{
    // The comparisons leave each list on the entry shown; nothing else
    // follows from them in a record that edits nothing.
    if (m_vntRow.size() < 38) return;
    // Only receives what the look-ups return and is never read; the calls are made to position the
    // lists.
    QString code;
    ListHolds(d->rsSex, QStringLiteral("SexDesc"), dbcboSex->Text(), &code, QStringLiteral("Sex"));
    ListHolds(d->rsGroups, QStringLiteral("SLGDesc"), txtGroup->Text(), &code, QStringLiteral("SLGNo"));
    ListHolds(d->rsBreeds, QStringLiteral("BrdDesc"), (m_blnSheep ? cboISBreed : dbcboBreed)->Text(), &code,
              QStringLiteral("BrdCode"));
    if (dbcboColour->Visible())
        ListHolds(d->rsColours, QStringLiteral("ClrDesc"), dbcboColour->Text(), &code, QStringLiteral("ClrCode"));
    // Commit goes off whatever the comparisons gave. The exit button reads "Return" only while
    // there is an animal to go back to.
    cmdCommit->Enabled(false);
    cmdAbandon->Caption(m_lngReturnLSIDNo != 0 ? QStringLiteral("R&eturn") : QStringLiteral("&Exit"));
}

// ---------------------------------------------------------------------------
// Focus and field checks

bool frmAniRecord::FocusCheck(forms::Control* ctrl)
{
    // Tests the fields that come before ctrl in the check order and returns false, with the focus
    // sent back, when one of them fails.
    auto& g = *xavora::g;
    vb::Collection& list = *g.ValidationObjList;
    // The list lives in the globals and carries the name of the form that filled it, so it is
    // rebuilt when it is empty or belongs to another form.
    if (list.Count() == 0 || g.strCurValidationList != Name()) {
        list.Clear();
        for (const QString& n : checkOrder()) list.Add(vb::Variant(n));
        g.strCurValidationList = Name();
    }
    // Starts one past the end, so a null control or one that is not in the list has every entry
    // checked. Entering txtEID, the third entry, checks only entries 2 and 1.
    long pos = list.Count() + 1;
    const QString key = ctrl ? controlKey(ctrl) : QString();
    for (long i = 1; i <= list.Count(); ++i)
        if (vb::NzStr(list.Item(vb::Variant(static_cast<std::int32_t>(i)))).compare(key, Qt::CaseInsensitive) == 0) {
            pos = i;
            break;
        }
    forms::Control* failed = nullptr;
    // Runs backwards without stopping at a failure, so the last one stored is the earliest in the
    // order. If txtPinNo (9) and txtEarTag (1) both fail, the focus goes to txtEarTag.
    for (long i = pos - 1; i >= 1; --i) {
        const QString name = vb::NzStr(list.Item(vb::Variant(static_cast<std::int32_t>(i))));
        // Splits an array entry into name and index: "optGraphView(1)" gives "optGraphView", and
        // "1)" without its last character gives 1.
        const int paren = name.indexOf(QLatin1Char('('));
        forms::Control* c = paren < 0 ? Find<forms::Control>(name)
                                      : Find<forms::Control>(name.left(paren), name.mid(paren + 1).chopped(1).toInt());
        // A control that is not found, or that the user cannot reach, is passed over and cannot
        // block the move.
        if (!c || !shownAndEnabled(c)) continue;
        if (!FieldCheck(name)) failed = c;
    }
    if (failed) {
        forms::Beep();
        // Only the PIN number has a message of its own, the refusal text of its reading; other
        // fields are marked by the beep and the focus.
        if (failed == txtPinNo)
            modResize::MsgBoxCenterOnForm(PinNumber().refusal, forms::vbInformation, xavora::g->g_strProgName, this);
        // While the form is not showing, the focus is left alone but the failure is still
        // returned.
        if (Visible()) failed->SetFocus();
        return false;
    }
    return true;
}

ulvshared::FieldNumber frmAniRecord::PinNumber() const
{
    // The one place where the box is turned into a number. FieldCheck, the message in FocusCheck
    // and CopyBoxesToArray all go through it, so they agree on what fits.
    return ulvshared::ReadFieldNumber(jet::JetType::Long, txtPinNo->Text(), lblDLWGPin->Caption().trimmed());
}

bool frmAniRecord::FieldCheck(const QString& strControl)
{
    // Takes a name as spelt in checkOrder and returns true when the field may be left. A name
    // without a rule falls through to the end and passes, as buttons, panes and grids do.
    const QString n = strControl;
    QString other;
    if (n == QLatin1String("txtEarTag")) return !txtEarTag->Text().trimmed().isEmpty();
    if (n == QLatin1String("txtGroup")) {
        if (ListHolds(d->rsGroups, QStringLiteral("SLGDesc"), txtGroup->Text(), &other, QStringLiteral("SLGNo")))
            return true;
        forms::Beep();
        return false;
    }
    if (n == QLatin1String("dbcboSex"))
        return ListHolds(d->rsSex, QStringLiteral("SexDesc"), dbcboSex->Text(), &other, QStringLiteral("Sex"));
    if (n == QLatin1String("txtPinNo")) return PinNumber().fits;
    if (n == QLatin1String("dbcboBreed") || n == QLatin1String("cboISBreed")) {
        const bool sheepBox = n == QLatin1String("cboISBreed");
        // Only the breed box that matches the kind of animal is tested. On a record that is not a
        // sheep's, cboISBreed passes whatever it contains.
        if (sheepBox != m_blnSheep) return true;
        forms::ComboBox* box = sheepBox ? cboISBreed : dbcboBreed;
        const QString t = box->Text().trimmed();
        if (ListHolds(d->rsBreeds, QStringLiteral("BrdDesc"), t, &other, QStringLiteral("BrdCode"))) return true;
        // A breed may also be typed by its BrdOfficial value. The box is then rewritten with the
        // description, because ChangeCheck and CopyBoxesToArray look the breed up by BrdDesc
        // alone.
        if (ListHolds(d->rsBreeds, QStringLiteral("BrdOfficial"), t, &other, QStringLiteral("BrdDesc"))) {
            Public_Functions::SetTextQuiet(box, other);
            return true;
        }
        return false;
    }
    if (n == QLatin1String("dbcboColour")) {
        const QString t = dbcboColour->Text();
        if (ListHolds(d->rsColours, QStringLiteral("ClrDesc"), t, &other, QStringLiteral("ClrCode"))) return true;
        // The same second chance for colours: a typed ClrCode is replaced by its ClrDesc, the text
        // by which CopyBoxesToArray later finds the code.
        if (ListHolds(d->rsColours, QStringLiteral("ClrCode"), t, &other, QStringLiteral("ClrDesc"))) {
            Public_Functions::SetTextQuiet(dbcboColour, other);
            return true;
        }
        return false;
    }
    if (n == QLatin1String("cboGraphItem")) return d->graphItemCode(*this) > 0;
    return true;
}

void frmAniRecord::txtEID_Validate(bool& Cancel)
{
    const QString eid = txtEID->Text().trimmed();
    std::int32_t other = 0;
    // A blank identifier is not looked up, so any number of animals may have none.
    if (!eid.isEmpty() && Animal_Functions::GetLSIDNoByEID(eid, static_cast<std::int32_t>(m_lngLSIDNo), other)) {
        lblInvalidEID->Caption(QStringLiteral("*USED*"));
        lblInvalidEID->ForeColor(forms::vbRed);
        lblInvalidEID->Visible(true);
        forms::Beep();
        Cancel = true;
    }
    // Cancel is never cleared here, so a true value brought in by the caller also ends in this
    // branch. Selecting the whole text lets the next keystroke replace it.
    if (Cancel) {
        cmdCommit->Enabled(false);
        txtEID->SelStart(0);
        txtEID->SelLength(txtEID->Text().size());
    }
}

void frmAniRecord::cmdCommit_Click()
{
    // The record edits nothing: the commit step is empty.
    if (xavora::g->g_blnRPT) cmdCommit->Enabled(false);
}

void frmAniRecord::CopyBoxesToArray()
{
    // Writes the boxes into the row in memory. Growing it to 38 makes indexes up to 37 valid and
    // keeps the elements already there.
    if (m_vntRow.size() < 38) m_vntRow.resize(38);
    QString v;
    m_vntRow[3] = vb::Variant(txtEarTag->Text());
    m_vntRow[4] = vb::Variant(txtCode->Text());
    m_vntRow[7] = vb::Variant(txtEID->Text());
    // The row holds codes while the boxes show descriptions. A text that is not in its list leaves
    // the old code standing, here and for sex, breed and colour below.
    if (ListHolds(d->rsGroups, QStringLiteral("SLGDesc"), txtGroup->Text(), &v, QStringLiteral("SLGNo")))
        m_vntRow[12] = vb::Variant(v);
    m_vntRow[13] = dtpDOB->Value();
    if (ListHolds(d->rsSex, QStringLiteral("SexDesc"), dbcboSex->Text(), &v, QStringLiteral("Sex")))
        m_vntRow[14] = vb::Variant(v);
    if (ListHolds(d->rsBreeds, QStringLiteral("BrdDesc"), (m_blnSheep ? cboISBreed : dbcboBreed)->Text(), &v,
                  QStringLiteral("BrdCode")))
        m_vntRow[15] = vb::Variant(v);
    // The number as its check read it; one it refused leaves the row's as it was.
    if (const ulvshared::FieldNumber pin = PinNumber(); pin.fits) m_vntRow[17] = pin.Stored(jet::JetType::Long);
    m_vntRow[18] = vb::Variant(txtCondition->Text());
    m_vntRow[22] = vb::Variant(txtComment->Text());
    forms::TextBox* ebv[] = {txtBWEBV, txtGLEBV, txtCEEBV, txtCV, txt2DMEBV, txt2DGEBV,
                             txt4DGEBV, txtMSEBV, txtMDEBV, txtBFEBV, txtBV, txtPV};
    // The array order is the row order: box 0, txtBWEBV, goes to element 26 and box 11, txtPV, to
    // element 37, the last one. Reordering the boxes would store values under the wrong elements.
    for (int i = 0; i < 12; ++i) m_vntRow[static_cast<std::size_t>(26 + i)] = vb::Variant(ebv[i]->Text());
    // A colour box that is hidden or disabled does not touch element 24.
    if (dbcboColour->Visible() && dbcboColour->Enabled() &&
        ListHolds(d->rsColours, QStringLiteral("ClrDesc"), dbcboColour->Text(), &v, QStringLiteral("ClrCode")))
        m_vntRow[24] = vb::Variant(v);
    if (txtHealthStatus->Visible()) m_vntRow[25] = vb::Variant(txtHealthStatus->Text());
}

bool frmAniRecord::BreedingValuesComplete()
{
    // The twelve values must be all filled or all blank. A record without the "EBV" tab has
    // nothing to complete and passes.
    if (!TabKeys().contains(QStringLiteral("EBV"))) return true;
    forms::TextBox* ebv[] = {txtBWEBV, txtGLEBV, txtCEEBV, txtCV, txt2DMEBV, txt2DGEBV,
                             txt4DGEBV, txtMSEBV, txtMDEBV, txtBFEBV, txtBV, txtPV};
    int empty = 0;
    for (forms::TextBox* t : ebv) empty += t->Text().trimmed().isEmpty() ? 1 : 0;
    // 12 is the size of the array above and must change with it. One blank among eleven filled
    // boxes gives empty = 1 and fails.
    if (empty == 0 || empty == 12) return true;
    forms::Beep();
    for (forms::TextBox* t : ebv)
        if (t->Text().trimmed().isEmpty()) {
            // The loop ends at the first blank box even when that box cannot take the focus; the
            // result is false either way.
            if (Visible() && shownAndEnabled(t)) t->SetFocus();
            break;
        }
    return false;
}
