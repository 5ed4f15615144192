// The accounts report-group editor: its controls, set-up by report type, the
// heading's nominal types and the checks in focus order.  The shares grid,
// the commit and the delete are in frmAmendRptDetail_Commit.cpp.
#include "app/business/accounts/frmAmendRptDetail.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/records/Accounts_Functions.h"
#include "app/startup/InMemoryLists.h"
#include "app/startup/VarSet.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace {

// ValidateUpToControl walks this list, and the constructor hooks GotFocus on the fields it names.
// The P, B and G fields can share one list because hidden or disabled controls are passed over.
// The names must match the control names, as the controls are looked up by Find.
const char* const kRptDetailValidationOrder[] = {"txtDescription", "cboHeading", "cboNomTypes", "txtSeq",
                                                 "cboCostUnit",    "txtNoOfUnits", "cmdCommit"};

// Trimming lets callers compare the text directly with codes such as "AB" or with the "@Empty"
// mark, without padding getting in the way.
QString rptDetailText(const jet::RecordsetPtr& rs, const char* field)
{
    return vb::NzStr((*rs)(QString::fromLatin1(field))).trimmed();
}

} // namespace

// One form serves the three report types, so some controls are laid over each other: cboHeading
// and cboCostUnit both sit at 1500, 660. Which of them show is settled later by setUpPB or setUpG.
// Positions inside a frame are relative to that frame.
frmAmendRptDetail::frmAmendRptDetail() : forms::Form(QStringLiteral("frmAmendRptDetail"))
{
    Caption(QStringLiteral("Amend Report Item"));
    BorderStyle(forms::vbFixedDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form must see keys before its controls do, or the KeyDown handler below could not catch
    // Escape while a field has the focus.
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 4545, 5550);

    fraDefinition = Add<forms::Frame>(QStringLiteral("fraDefinition"));
    fraDefinition->Caption(QStringLiteral("Definition"));
    fraDefinition->Move(60, 0, 4335, 1485);
    // Here top is the top of the box beside the label. The label goes 60 lower to line up with the
    // box's text, so 240 puts it at 300.
    auto label = [this](const char* name, const char* caption, double top) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), fraDefinition);
        l->Caption(QString::fromLatin1(caption));
        l->Move(120, top + 60, 1335, 255);
        return l;
    };
    lblDescription = label("lblDescription", "Description", 240);
    txtDescription = Add<forms::TextBox>(QStringLiteral("txtDescription"), fraDefinition);
    txtDescription->Move(1500, 240, 2715, 315);
    // The same limit of 30 is applied to strDesc in frmAmendRptDetailSetUpParams, so a suggested
    // description fits the box.
    txtDescription->MaxLength(30);
    lblHeading = label("lblHeading", "Inc. in Heading", 660);
    cboHeading = Add<forms::ComboBox>(QStringLiteral("cboHeading"), fraDefinition);
    cboHeading->Move(1500, 660, 2715, 315);
    lblNomTypes = label("lblNomTypes", "Nominal Types", 1080);
    cboNomTypes = Add<forms::ComboBox>(QStringLiteral("cboNomTypes"), fraDefinition);
    cboNomTypes->Move(1500, 1080, 2715, 315);
    lblSeq = label("lblSeq", "Sequence", 1080);
    lblSeq->Move(120, 1140, 1335, 255);
    txtSeq = Add<forms::TextBox>(QStringLiteral("txtSeq"), fraDefinition);
    txtSeq->MaxLength(1);
    lblCostUnit = label("lblCostUnit", "Management Unit", 660);
    cboCostUnit = Add<forms::ComboBox>(QStringLiteral("cboCostUnit"), fraDefinition);
    cboCostUnit->Move(1500, 660, 1335, 315);
    lblCostUnitWarn = Add<forms::Label>(QStringLiteral("lblCostUnitWarn"), fraDefinition);
    lblCostUnitWarn->Caption(QStringLiteral("(Max length of 10)"));
    lblCostUnitWarn->ForeColor(0x0000FF);
    lblCostUnitWarn->Move(2880, 720, 1335, 255);
    lblCostUnitWarn->Visible(false);
    lblNoOfUnits = label("lblNoOfUnits", "Number of Units", 1080);
    txtNoOfUnits = Add<forms::TextBox>(QStringLiteral("txtNoOfUnits"), fraDefinition);
    txtNoOfUnits->Move(1500, 1080, 1335, 315);
    txtNoOfUnits->MaxLength(10);

    fraNomsInc = Add<forms::Frame>(QStringLiteral("fraNomsInc"));
    fraNomsInc->Caption(QStringLiteral("Nominal Codes Included"));
    fraNomsInc->Move(60, 1620, 4335, 2955);
    msgNomsInc = Add<forms::FlexGrid>(QStringLiteral("msgNomsInc"), fraNomsInc);
    msgNomsInc->Move(120, 240, 3645, 2595);
    // One hidden box serves as the editor for the whole grid. OpenShareEdit moves it over the
    // current cell, and StoreShareEdit or DropShareEdit hides it again. Three characters are
    // enough for the largest share, 100.
    txtGridAmend = Add<forms::TextBox>(QStringLiteral("txtGridAmend"), fraNomsInc);
    txtGridAmend->Visible(false);
    txtGridAmend->MaxLength(3);
    msgNomsInc->CellEditor(txtGridAmend);

    auto button = [this](const char* name, const char* caption, double left) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 4740, 1035, 375);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 60);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1155);
    cmdAbandon->Cancel(true);
    cmdDelete = button("cmdDelete", "&Delete", 2250);
    // Delete stays off until the set-up has looked at what the group contains.
    cmdDelete->Enabled(false);
    cmdHelp = button("cmdHelp", "F1  Help", 3345);
    // Leaving a field for one of these buttons must not run validation, or a half-filled form
    // could hold the user back from abandoning it.
    for (forms::CommandButton* b : {cmdAbandon, cmdHelp, cmdDelete}) b->CausesValidation(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmAmendRptDetail"); };
    KeyDown = [this](int& KeyCode, int) {
        // While a share is being typed, Escape belongs to editKeyPress, which drops just that
        // edit. Without this return the same key would close the whole editor.
        if (txtGridAmend->Visible() && ActiveControl() == txtGridAmend) return;
        if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            KeyCode = 0;
            cmdAbandon_Click();
        }
    };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    // Typing in the combo raises Change and picking from its list raises Click, so both lead to
    // the same handler.
    cboHeading->Change = [this] { cboHeading_Change(); };
    cboHeading->Click = [this] { cboHeading_Change(); };
    cboCostUnit->Change = [this] {
        // Ten characters pass without a warning and eleven show it. The text is not cut while
        // typing; ValidateControl does that when the user moves on.
        lblCostUnitWarn->Visible(cboCostUnit->Text().size() > 10);
    };
    for (const char* name : kRptDetailValidationOrder) {
        forms::Control* c = Find(QString::fromLatin1(name));
        // Entering a field checks the ones ahead of it, so a bad entry cannot be skipped by
        // clicking further down. The Commit button is left out because cmdCommit_Click runs the
        // same check itself.
        if (c && c != cmdCommit) c->GotFocus = [this, c] { ValidateUpToControl(c); };
    }
    msgNomsInc->GotFocus = [this] {
        // The grid is not in the validation order, so ValidateUpToControl treats it as standing
        // last and checks all six fields. For a management group the cursor is then brought to a
        // data row and to the share column.
        ValidateUpToControl(msgNomsInc);
        if (m_type != QLatin1String("G")) return;
        if (msgNomsInc->Row() < msgNomsInc->FixedRows() && msgNomsInc->Rows() > msgNomsInc->FixedRows())
            msgNomsInc->Row(msgNomsInc->FixedRows());
        if (msgNomsInc->Col() < shareColumn()) msgNomsInc->Col(shareColumn());
    };
    msgNomsInc->KeyPress = [this](int& KeyAscii) { gridKeyPress(KeyAscii); };
    msgNomsInc->DblClick = [this] { gridDblClick(); };
    txtGridAmend->KeyPress = [this](int& KeyAscii) { editKeyPress(KeyAscii); };
    txtGridAmend->GotFocus = [this] { txtGridAmend->BackColor(xavora::g->colHighlightBackColour); };
    txtGridAmend->LostFocus = [this] {
        // Leaving the box stores the share unless DropShareEdit has just cancelled it. The flag
        // covers a single loss of focus and is cleared at once, so the next edit is stored
        // normally.
        if (!m_editCancelled) StoreShareEdit();
        m_editCancelled = false;
    };
}

frmAmendRptDetail::~frmAmendRptDetail()
{
    // Unloading here, in the destructor's body, lets the Unload handler call Form_Unload while the
    // recordsets and wrappers it releases still exist.
    if (Loaded()) forms::Unload(*this);
}

// Creates the wrapper objects around the controls. They must exist before setUpPB or setUpG runs,
// since both fill combos through them; that is why frmAmendRptDetailSetUpParams loads the form
// first.
void frmAmendRptDetail::Form_Load()
{
    m_wDescription = std::make_unique<UlvTextBox>();
    m_wDescription->Client(txtDescription);
    m_wSeq = std::make_unique<UlvTextBox>();
    m_wSeq->Client(txtSeq);
    m_wNoOfUnits = std::make_unique<UlvTextBox>();
    m_wNoOfUnits->Client(txtNoOfUnits);
    m_wNoOfUnits->Use(QStringLiteral("Q0"));
    m_wHeading = std::make_unique<ulvCombo>();
    m_wHeading->Client(cboHeading);
    m_wNomTypes = std::make_unique<ulvCombo>();
    m_wNomTypes->Client(cboNomTypes);
    m_wCostUnit = std::make_unique<ulvCombo>();
    m_wCostUnit->Client(cboCostUnit);
    m_wGrid = std::make_unique<ulvGrid>();
    m_wGrid->Client(msgNomsInc);
    for (forms::CommandButton* b : {cmdHelp, cmdAbandon, cmdDelete, cmdCommit}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdDelete, cmdHelp}) b->Top(4740);
    Height(5550);
    fraDefinition->Height(1485);
    fraNomsInc->Top(1620);
    // This place is provisional: setUpPB moves the box down to 1080, and setUpG hides it.
    cboNomTypes->Top(660);
    Resizer::SmallForm_SetSize(*this, Width(), Height(), true);
}

void frmAmendRptDetail::Form_Unload()
{
    // These are the recordsets the form keeps open for its whole life; those opened just for
    // set-up are closed where they are read. A failing Close is swallowed so that the remaining
    // ones are still released.
    for (jet::RecordsetPtr* rs : {&m_rsHeadings, &m_rsGroup, &m_rsIncluded, &m_rsUnits}) {
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) {
            try {
                (*rs)->Close();
            } catch (const std::exception&) {
            }
        }
        rs->reset();
    }
    m_rsNomTypes.reset();
    m_wHeading.reset();
    m_wNomTypes.reset();
    m_wCostUnit.reset();
    m_wDescription.reset();
    m_wSeq.reset();
    m_wNoOfUnits.reset();
    m_wGrid.reset();
    m_wCmd.clear();
    if (xavora::g) {
        // The validation list is shared by the whole program. Clearing both it and its owner's
        // name makes the next ValidateUpToControl build the list afresh.
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
}

// Normalises the type, records the group's identity in m_type, m_id and m_new, then hands over to
// setUpG or setUpPB, which read those members. They must therefore be set before either call.
void frmAmendRptDetail::frmAmendRptDetailSetUpParams(std::int32_t lngDetailIDIn, const QString& strRptTypeIn,
                                                     const QString& strDesc)
{
    const QString type = strRptTypeIn.trimmed().toUpper();
    // On a first call m_type is still empty at this point and stays so, which
    // frmAmendRptDetailShow takes as a sign that there is nothing to show.
    if (type != QLatin1String("P") && type != QLatin1String("B") && type != QLatin1String("G")) return;
    if (!Loaded()) forms::Load(*this);
    m_type = type;
    m_id = lngDetailIDIn;
    m_new = lngDetailIDIn == -1;
    m_newText = strDesc.left(30);
    QString title;
    if (m_type == QLatin1String("P")) {
        HelpContextID(m_new ? 1019 : 1018);
        title = (m_new ? QStringLiteral("Add New ") : QStringLiteral("Amend ")) + QStringLiteral("P&L Group");
    } else if (m_type == QLatin1String("B")) {
        HelpContextID(m_new ? 1021 : 1020);
        title = (m_new ? QStringLiteral("Add New ") : QStringLiteral("Amend ")) + QStringLiteral("Balance Sheet Group");
    } else {
        HelpContextID(1022);
        // Group 5, for example, is titled "Amend Management A/c Group - G5". There is no "Add New"
        // form of this title, because a management group is always an existing row that setUpG
        // must find.
        title = QStringLiteral("Amend Management A/c Group - G") + QString::number(m_id);
    }
    if (m_type == QLatin1String("G")) {
        setUpG();
    } else {
        // The nominal types a group of the report may gather.
        m_rsNomTypes = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 2}, {"FullDescription", jet::ado::adVarChar, 35}});
        // The row order matters: cboHeading_Change falls back to the first row when it has no code
        // to show, so "Expenses" is the default for P and "Assets & Stocks" for B.
        const std::pair<const char*, const char*> profit[] = {{"E", "Expenses"}, {"R", "Revenues"}};
        const std::pair<const char*, const char*> balance[] = {{"AS", "Assets & Stocks"}, {"A", "Assets"},
                                                               {"S", "Stocks"},          {"BC", "Bank & Cash A/c's"},
                                                               {"B", "Bank A/c's"},      {"C", "Cash A/c's"},
                                                               {"L", "Liabilities"}};
        if (m_type == QLatin1String("P"))
            for (const auto& [code, desc] : profit)
                VarSet::AddListRow(*m_rsNomTypes, {vb::Variant(QString::fromLatin1(code)), vb::Variant(QString::fromLatin1(desc))});
        else
            for (const auto& [code, desc] : balance)
                VarSet::AddListRow(*m_rsNomTypes, {vb::Variant(QString::fromLatin1(code)), vb::Variant(QString::fromLatin1(desc))});
        VarSet::ToFirstRow(*m_rsNomTypes);
        m_wNomTypes->ListField(QStringLiteral("FullDescription"));
        m_wNomTypes->ADORecordset(m_rsNomTypes);
        // The type list has to be filled before this call, because setUpPB runs cboHeading_Change,
        // which searches it.
        setUpPB();
    }
    Caption(xavora::pf->SetTitle(title));
}

// Lays out the fields for a P or B group, loads headings, group row and gathered codes, then
// decides what may be edited or deleted. m_rsHeadings and m_rsGroup stay open because commitPB
// later searches the one and writes through the other.
void frmAmendRptDetail::setUpPB()
{
    auto& g = *xavora::g;
    fraDefinition->Height(1515);
    fraNomsInc->Caption(QStringLiteral("Nominal Codes Included"));
    fraNomsInc->Move(60, 1620, 4335, 2955);
    msgNomsInc->Move(120, 240, 3645, 2595);
    // Hiding the management-group fields also takes them out of validation, as ValidateUpToControl
    // skips what is not visible.
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblCostUnit, cboCostUnit, lblCostUnitWarn, lblNoOfUnits, txtNoOfUnits})
        c->Visible(false);
    // Sequence shares a row with the nominal types. That combo ends at 1500 + 1080 = 2580, the
    // label starts at 2640, and the box ends at 3480 + 735 = 4215, the right edge of the boxes
    // above.
    txtSeq->Move(3480, 1080, 735, 315);
    lblSeq->Move(2640, 1140, 795, 255);
    cboNomTypes->Width(1080);
    cboNomTypes->Top(1080);
    lblNomTypes->Top(1140);
    VarSet::LoadPLBSRptHeadings(m_rsHeadings, m_type);
    m_wHeading->ListField(QStringLiteral("RHDesc"));
    m_wHeading->DAORecordset(m_rsHeadings);
    // This is loaded for a new group too, with the number -1, because commitPB needs an open
    // recordset to call AddNew on.
    VarSet::LoadPLGroups(m_rsGroup, QString(), QString(), m_id, true);
    if (m_new) {
        txtDescription->Text(m_newText);
        txtSeq->Text(QStringLiteral("A"));
        Public_Functions::SetTextQuiet(cboHeading, QString());
    } else {
        // An existing group must have its row. Without one there would be nothing to show or
        // amend, so the set-up stops with an error.
        if (m_rsGroup->EOF_())
            vb::Raise(60451, QStringLiteral("frmAmendRptDetailSetUpParams"), QStringLiteral("Cannot Locate Record"));
        txtDescription->Text(rptDetailText(m_rsGroup, "PLDesc"));
        txtSeq->Text(rptDetailText(m_rsGroup, "PLSeq"));
        // Balance-sheet group 0 is shown under heading 32 whatever its own row holds; other groups
        // use their stored heading number.
        const std::int32_t heading = m_id == 0 && m_type == QLatin1String("B") ? 32 : vb::NzLng((*m_rsGroup)(QStringLiteral("PLRptHeadNo")));
        QString text;
        // EOF and BOF together mean the recordset has no rows, so the search is skipped. The text
        // stays empty when the heading is not found.
        if (m_rsHeadings && !(m_rsHeadings->EOF_() && m_rsHeadings->BOF_())) {
            m_rsHeadings->FindFirst(QStringLiteral("RHNo = ") + QString::number(heading));
            if (!m_rsHeadings->NoMatch()) text = rptDetailText(m_rsHeadings, "RHDesc");
        }
        Public_Functions::SetTextQuiet(cboHeading, text);
    }
    // One call serves both branches. It comes after the heading text is set and m_rsGroup is
    // loaded, since it works out the nominal types from both.
    cboHeading_Change();
    // The codes the group gathers, shown and never assigned here.
    xavora::pf->LoadNominalCodes(m_rsIncluded, vb::NzStr(g.g_cnstAllValidNoms), false, false, false,
                                 vb::Variant(std::int32_t(m_id)));
    msgNomsInc->Cols(2);
    msgNomsInc->FixedCols(0);
    msgNomsInc->FixedRows(1);
    // The grid starts with its header and one blank row, and grows when a code has no row to go
    // in. Three codes end with four rows; no codes leave the blank one.
    msgNomsInc->Rows(2);
    msgNomsInc->TextMatrix(0, 1, QStringLiteral("Description"));
    long row = 1;
    if (m_rsIncluded && !(m_rsIncluded->EOF_() && m_rsIncluded->BOF_())) {
        for (m_rsIncluded->MoveFirst(); !m_rsIncluded->EOF_(); m_rsIncluded->MoveNext(), ++row) {
            if (row >= msgNomsInc->Rows()) msgNomsInc->Rows(row + 1);
            msgNomsInc->TextMatrix(row, 0, rptDetailText(m_rsIncluded, "Code"));
            msgNomsInc->TextMatrix(row, 1, rptDetailText(m_rsIncluded, "FullNomCode"));
        }
    }
    // The counter is still 1 if no code was written, so this is true exactly when the group
    // gathers at least one.
    const bool includes = row > 1;
    // A width of zero hides the code column while its text stays in the grid.
    msgNomsInc->ColWidth(0, 0);
    msgNomsInc->ColWidth(1, 3645 - 90);
    xavora::pf->CalcFinalColWidth(*msgNomsInc, 1);
    // A group that still gathers codes cannot be deleted. cmdDelete_Click asks the data again, so
    // this is a first guide and not the final check.
    cmdDelete->Enabled(!includes);
    msgNomsInc->Enabled(includes);
    // Groups the program itself relies on keep everything but their sequence.
    const QString nomTypes = m_new ? QString() : rptDetailText(m_rsGroup, "PLNomTypes").toUpper();
    // One of these letters anywhere in the stored types is enough: a B group holding "AP" is
    // locked, one holding "AS" is not. Group 0 is locked in both reports, and a new group never
    // is.
    m_locked = !m_new && ((m_type == QLatin1String("P") && nomTypes.contains(QLatin1Char('W'))) ||
                          (m_type == QLatin1String("B") &&
                           (nomTypes.contains(QLatin1Char('P')) || nomTypes.contains(QLatin1Char('X')) ||
                            nomTypes.contains(QLatin1Char('V')) || nomTypes.contains(QLatin1Char('Y')))) ||
                          m_id == 0);
    // This must follow cboHeading_Change, which ran before m_locked was worked out and may have
    // enabled the nominal types.
    if (m_locked) {
        // The disabled description is also what cmdDelete_Click tests to recognise a locked group,
        // so enabling it here would open the way to deletion.
        txtDescription->Enabled(false);
        m_wHeading->Enabled(false);
        m_wNomTypes->Enabled(false);
        cmdDelete->Enabled(false);
    }
}

// Shows a management group: its own row first, then one grid row for each management account in
// the summary, then the unit fields. Nothing is written; the shares live in the grid until commitG
// reads them back.
void frmAmendRptDetail::setUpG()
{
    // The description on the first row, the unit and its number beneath;
    // the heading, nominal types and sequence are not a management group's.
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblHeading, cboHeading, lblNomTypes, cboNomTypes, lblSeq, txtSeq})
        c->Visible(false);
    txtSeq->Enabled(false);
    fraNomsInc->Caption(QStringLiteral("Management Accounts Included"));
    // The group's description, read once: a missing or doubled row is an error.
    jet::RecordsetPtr grp = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT CCGDesc, CCGCostUnit, CCGNoOfUnits FROM CostCentreGroup WHERE CCGNo = ") + QString::number(m_id),
        jet::dbOpenSnapshot);
    // A snapshot's RecordCount covers just the rows visited so far, so it is moved to the end
    // before the count is trusted to be exactly one.
    if (!grp->EOF_()) grp->MoveLast();
    if (grp->RecordCount() != 1)
        vb::Raise(60451, QStringLiteral("GetCostCentreGroupField"),
                  QStringLiteral("Cannot Locate Cost Centre Group ") + QString::number(m_id));
    grp->MoveFirst();
    const QString desc = rptDetailText(grp, "CCGDesc");
    const QString unit = rptDetailText(grp, "CCGCostUnit");
    const std::int32_t units = vb::NzLng((*grp)(QStringLiteral("CCGNoOfUnits")));
    grp->Close();
    lblCostUnit->Top(720);
    cboCostUnit->Top(660);
    lblCostUnitWarn->Top(720);
    lblNoOfUnits->Top(1140);
    txtNoOfUnits->Top(1080);
    fraDefinition->Height(1515);
    fraNomsInc->Move(60, 1620, 4335, 2955);
    msgNomsInc->Move(120, 240, 4095, 2595);
    // "@Empty" is the mark cmdDelete_Click writes on a cleared group. It is shown as a blank, and
    // since a blank description is refused, the user must type one before the group can be
    // committed.
    txtDescription->Text(desc == QLatin1String("@Empty") ? QString() : desc);

    // The shares of every management account in this and the other groups.
    vb::ObjectPtr object = modDLLCore::CreateDLLObject(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsReports"));
    auto reports = std::dynamic_pointer_cast<clsReports>(object);
    // The cast gives null when the object is missing or of another class. That is raised as error
    // 429, the usual Visual Basic number for an object that cannot be created.
    if (!reports) vb::Raise(429, QStringLiteral("frmAmendRptDetail"), QStringLiteral("ActiveX component can't create object"));
    jet::RecordsetPtr summary;
    reports->LoadCostGroupSummary(summary, m_id);
    msgNomsInc->Cols(5);
    msgNomsInc->FixedRows(1);
    // With four fixed columns, the share in column 4 is the one column left to edit, in step with
    // shareColumn().
    msgNomsInc->FixedCols(4);
    msgNomsInc->Rows(2);
    const QString n = QString::number(m_id);
    // For group 3 the last two heads read "NOT G3 %" and "G3 %". StoreShareEdit also uses the last
    // one to name the field when it refuses a share.
    const QString heads[] = {QStringLiteral("CCNo"), QStringLiteral("Management A/c"), QStringLiteral("TOT %"),
                             QStringLiteral("NOT G") + n + QStringLiteral(" %"), QStringLiteral("G") + n + QStringLiteral(" %")};
    for (long c = 0; c < 5; ++c) msgNomsInc->TextMatrix(0, c, heads[c]);
    long row = 1;
    bool anyShare = false;
    if (summary && !(summary->EOF_() && summary->BOF_())) {
        for (summary->MoveFirst(); !summary->EOF_(); summary->MoveNext(), ++row) {
            if (row >= msgNomsInc->Rows()) msgNomsInc->Rows(row + 1);
            // The summary's first five fields are copied by position, so their order must match
            // the heads above.
            for (long c = 0; c < 5; ++c) msgNomsInc->TextMatrix(row, c, vb::NzStr(summary->Fields(c).Value()).trimmed());
            if (vb::NzLng(summary->Fields(4L).Value()) != 0) anyShare = true;
        }
        summary->Close();
    }
    // Columns 0 and 3 are hidden but still needed: commitG reads the account number from the
    // first, and StoreShareEdit adds the other groups' share from the second.
    const double widths[] = {0, 1750, 800, 0, 800};
    for (long c = 0; c < 5; ++c) msgNomsInc->ColWidth(c, widths[c]);
    msgNomsInc->Row(1);
    msgNomsInc->Col(shareColumn());
    // Delete is offered when no account has a share here and the group is not already marked
    // empty.
    cmdDelete->Enabled(!anyShare && desc != QLatin1String("@Empty"));

    m_rsUnits = Accounts_Functions::LoadCostUnitsRS();
    m_wCostUnit->ListField(QStringLiteral("CostUnit"));
    m_wCostUnit->DAORecordset(m_rsUnits);
    for (forms::Control* c : std::initializer_list<forms::Control*>{lblCostUnit, cboCostUnit, lblNoOfUnits, txtNoOfUnits}) c->Visible(true);
    Public_Functions::SetTextQuiet(cboCostUnit, unit);
    txtNoOfUnits->Text(QString::number(units));
    showUnitCaption();
}

void frmAmendRptDetail::showUnitCaption()
{
    // The caption follows the unit: "Beds" gives "Number of Beds", and a blank gives the general
    // wording. NumberOfUnits passes this caption on as the field's name, so a refusal uses the
    // same words.
    const QString unit = cboCostUnit->Text().trimmed();
    lblNoOfUnits->Caption(unit.isEmpty() ? QStringLiteral("Number of Units") : QStringLiteral("Number of ") + unit);
}

// Sets the nominal types box from the heading, the report type and what the group has stored. It
// runs from the combo's events and once from setUpPB.
void frmAmendRptDetail::cboHeading_Change()
{
    // A management group has no nominal types, and m_rsNomTypes is filled just for P and B, so
    // going on could reach an empty pointer.
    if (m_type != QLatin1String("P") && m_type != QLatin1String("B")) return;
    // A successful search leaves m_rsHeadings on the matching row, which is read next. Text that
    // matches no heading, such as a half-typed one, leaves the nominal types as they were.
    if (!m_rsHeadings || (m_rsHeadings->EOF_() && m_rsHeadings->BOF_()) ||
        !xavora::DAO_ADO->AlignDAORS(m_rsHeadings, cboHeading->Text().trimmed(), QStringLiteral("RHDesc")))
        return;
    const std::int32_t heading = vb::NzLng((*m_rsHeadings)(QStringLiteral("RHNo")));
    const QString stored = m_new || !m_rsGroup || m_rsGroup->EOF_() ? QString() : rptDetailText(m_rsGroup, "PLNomTypes");
    // Shows the description for a code, or the first row's when the code is empty or not in the
    // list. A stored "ER" is not in the P list, for example, so it shows as "Expenses".
    auto show = [this](const QString& code) {
        VarSet::ToFirstRow(*m_rsNomTypes);
        if (!code.isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsNomTypes, code, QStringLiteral("Code")))
            Public_Functions::SetTextQuiet(cboNomTypes, vb::NzStr(m_rsNomTypes->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
        else {
            VarSet::ToFirstRow(*m_rsNomTypes);
            Public_Functions::SetTextQuiet(cboNomTypes, vb::NzStr(m_rsNomTypes->Fields(QStringLiteral("FullDescription")).Value()).trimmed());
        }
    };
    if (m_type == QLatin1String("P")) {
        // Heading 1 takes both kinds, which the list cannot express. The text set here would fail
        // the list check, so the box has to be disabled for validation to skip it; commitPB stores
        // the types from the heading instead.
        if (heading == 1) {
            Public_Functions::SetTextQuiet(cboNomTypes, QStringLiteral("Expense & Revenue"));
            m_wNomTypes->Enabled(false);
        } else {
            m_wNomTypes->Enabled(!m_locked);
            show(m_new ? QString() : stored);
        }
        return;
    }
    if (m_new) {
        m_wNomTypes->Enabled(true);
        show(QString());
        return;
    }
    // A balance-sheet group may hold a combination that is not in the list. It is then shown in
    // words, or as the bare code, and the box is disabled, which makes commitPB leave the stored
    // types alone.
    if (!stored.isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsNomTypes, stored, QStringLiteral("Code"))) {
        show(stored);
        m_wNomTypes->Enabled(!m_locked);
    } else {
        m_wNomTypes->Enabled(false);
        Public_Functions::SetTextQuiet(cboNomTypes, stored == QLatin1String("AB")    ? QStringLiteral("Assets and Bank A/c's")
                                                    : stored == QLatin1String("LBC") ? QStringLiteral("Liabilities, Bank and Cash A/c's")
                                                                                     : stored);
    }
}

bool frmAmendRptDetail::ValidateUpToControl(forms::Control* ctl)
{
    auto& g = *xavora::g;
    // Another form may have filled the shared list, so it is rebuilt when it is empty or carries
    // another name. Setting it to nullptr drops the old entries, and the Add calls then rely on
    // the holder starting a new list.
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) {
        g.ValidationObjList = nullptr;
        for (const char* name : kRptDetailValidationOrder) g.ValidationObjList->Add(vb::Variant(QString::fromLatin1(name)));
        g.strCurValidationList = Name();
    }
    long place = 0;
    for (long i = 1; i <= g.ValidationObjList->Count(); ++i)
        if (vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctl->Name()) place = i;
    // A control outside the list counts as the last place. With seven names that is place 7, so
    // places 6 down to 1 are checked.
    if (place == 0) place = g.ValidationObjList->Count();
    bool ok = true;
    // Going backwards matters because each failure takes the focus. If both the description and
    // the number of units fail, the units box gets it first and the description last, where it
    // stays.
    for (long i = place - 1; i >= 1; --i) {
        const QString name = vb::CStr(g.ValidationObjList->Item(vb::Variant(i)));
        forms::Control* c = Find(name);
        bool shown = c != nullptr;
        // A control counts as shown only if it and every container around it are visible and
        // enabled, so a field in a disabled frame is not checked either.
        for (forms::Control* at = c; at && shown; at = at->Container()) shown = at->Visible() && at->Enabled();
        if (shown && !ValidateControl(name)) ok = false;
    }
    return ok;
}

// Checks one field by name. A name with no branch here, such as txtSeq, passes.
bool frmAmendRptDetail::ValidateControl(const QString& strControl)
{
    forms::Control* c = Find(strControl);
    auto refuse = [c](bool beep = true) {
        if (beep) forms::Beep();
        // The focus is moved only when the control can take it, as setting it on a hidden or
        // disabled control is an error in Visual Basic forms.
        if (c && c->Visible() && c->Enabled() && c->Parent() && c->Parent()->Visible()) c->SetFocus();
        return false;
    };
    if (strControl == QLatin1String("txtDescription")) {
        if (txtDescription->Text().trimmed().isEmpty()) return refuse();
    } else if (strControl == QLatin1String("cboHeading")) {
        if (!m_rsHeadings || (m_rsHeadings->EOF_() && m_rsHeadings->BOF_()) ||
            !xavora::DAO_ADO->AlignDAORS(m_rsHeadings, cboHeading->Text().trimmed(), QStringLiteral("RHDesc")))
            return refuse();
    } else if (strControl == QLatin1String("cboNomTypes")) {
        if (!m_rsNomTypes ||
            !xavora::DAO_ADO->AlignADORS(m_rsNomTypes, cboNomTypes->Text().trimmed(), QStringLiteral("FullDescription")))
            return refuse();
    } else if (strControl == QLatin1String("cboCostUnit")) {
        // The unit is cut to ten characters and never refused, so it may be one that is not in the
        // list. The caption is renewed after the cut so that both show the same text.
        if (cboCostUnit->Text().size() > 10) Public_Functions::SetTextQuiet(cboCostUnit, cboCostUnit->Text().left(10));
        lblCostUnitWarn->Visible(false);
        showUnitCaption();
    } else if (strControl == QLatin1String("txtNoOfUnits")) {
        const ulvshared::FieldNumber units = NumberOfUnits();
        if (!units.fits) {
            // An empty box that is refused gets the focus back without a message. The beep is left
            // out in both cases.
            if (!txtNoOfUnits->Text().trimmed().isEmpty())
                modResize::MsgBoxCenterOnForm(units.refusal, forms::vbInformation, xavora::g->g_strProgName, this);
            return refuse(false);
        }
    }
    return true;
}

// Validation and commitG both read the box through here, so the number that was checked is the
// number that is saved.
ulvshared::FieldNumber frmAmendRptDetail::NumberOfUnits() const
{
    ulvshared::NumberRule rule;
    rule.least = 0;
    return ulvshared::ReadFieldNumber(jet::JetType::Long, txtNoOfUnits->Text(), lblNoOfUnits->Caption().trimmed(), rule);
}

// Closing is enough to abandon, since entries stay in the controls and grid until a commit writes
// them.
void frmAmendRptDetail::cmdAbandon_Click() { forms::Unload(*this); }
