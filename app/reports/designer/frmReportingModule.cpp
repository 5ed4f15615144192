// The report designer screen's controls, its entry, the tabs with their
// panels and buttons, its keys and its life cycle.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "app/animals/rules/PickLists.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/startup/VarSet.h"
#include "app/ui/ImageList.h"
#include "app/ui/Screen_Handling.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFont>
#include <QTreeWidget>

using namespace designerscreen;

namespace {

// The program log's control code for a line written only once the program's
// end has been logged.
constexpr std::int32_t kLogOnlyAfterEnd = 4;
// Where a panel that is not shown is put, and where the shown one stands.
constexpr double kHiddenLeft = -20000000;
constexpr double kPanelLeft = 180;

// A list's wrapper bound to its record set, with its extra first item.
void BindDAO(ulvCombo* w, const jet::RecordsetPtr& rs, const QString& field, const QString& extra)
{
    // With no wrapper or no record set the list is left as it stands, so callers may pass a lookup
    // result straight in without testing it.
    if (!w || !rs) return;
    // The field name is blanked before the record set changes and given last, so the new set is
    // never paired with a field name left over from the old one.
    w->ListField(QString());
    w->DAORecordset(rs);
    w->EXTRA_FIRST_ITEM(extra);
    w->ListField(field);
}
// The ADO twin of BindDAO, with the same four steps in the same order; a change to one belongs in
// the other as well.
void BindADO(ulvCombo* w, const std::shared_ptr<jet::ado::Recordset>& rs, const QString& field, const QString& extra)
{
    if (!w || !rs) return;
    w->ListField(QString());
    w->ADORecordset(rs);
    w->EXTRA_FIRST_ITEM(extra);
    w->ListField(field);
}

// Takes the 1-based index of ListItems while the tree beneath counts from 0, so index 3 is
// top-level item 2. An index outside the list finds no item and is ignored, and a row that already
// has the wanted weight is not touched, which keeps repeated calls from RefreshListIcons cheap.
void setBold(forms::ListView& lv, int index, bool bold)
{
    QTreeWidgetItem* item = lv.tree() ? lv.tree()->topLevelItem(index - 1) : nullptr;
    if (!item) return;
    QFont f = item->font(0);
    if (f.bold() == bold) return;
    f.setBold(bold);
    item->setFont(0, f);
}

// The picture is fetched on the first call and kept in a function static, so every row of the
// three lists shares one icon and refreshing them does not load it again.
QIcon amendableIcon()
{
    static const QIcon icon(ProgramPicture(QStringLiteral("FileAmendable")));
    return icon;
}

} // namespace

// Builds the controls and the life-cycle handlers only. The wrappers, the engine and the control
// handlers come in Form_Load, so anything that uses them needs the form loaded first.
frmReportingModule::frmReportingModule() : forms::Form(QStringLiteral("frmReportingModule"))
{
    Caption(QStringLiteral("Reporting Module"));
    buildControls();
    Load = [this] { Form_Load(); };
    Activate = [this] { xavora::g->strLastForm = Name(); };
    Resize = [this] {
        // A resize can come before Form_Load has made the resizer or after Form_Unload has dropped
        // it, hence the test.
        if (fobjResizer) fobjResizer->resizeControls();
    };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(kLogOnlyAfterEnd, QStringLiteral("frmReportingModule Terminated"));
    };
    // With KeyPreview on, the form sees a key before the control that has the focus; Escape, F6
    // and F9 in Form_KeyDown depend on it.
    KeyPreview(true);
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
}

// Defaulted here, where the includes above give the wrapper types in full, as destroying a
// unique_ptr requires.
frmReportingModule::~frmReportingModule() = default;

// ---- Controls ---------------------------------------------------------------------------

void frmReportingModule::buildControls()
{
    // The whole layout is drawn on a surface of 12000 by 8160. Form_Load gives the resizer the
    // same two figures, so they must change together.
    ScaleWidth(12000);
    ScaleHeight(8160);

    tabReport = Add<forms::TabStrip>(QStringLiteral("tabReport"));
    tabReport->Move(120, 120, 11760, 7200);
    // SelectTab and tabReport_Click compare the keys, not the captions: a caption can be reworded
    // freely, a key cannot.
    tabReport->Add(0, QStringLiteral("BASIC"), QStringLiteral("&Basic Cri&teria"));
    tabReport->Add(0, QStringLiteral("FIELDS"), QStringLiteral("Report &Fields"));
    tabReport->Add(0, QStringLiteral("REPORT"), QStringLiteral("&Report"));

    // The four panels share one place and size. ShowPanel later changes only their left edge, so
    // exactly this top, width and height must suit all of them.
    auto panel = [this](forms::Frame*& f, const char* name, const QString& caption) {
        f = Add<forms::Frame>(QString::fromLatin1(name));
        f->Move(kPanelLeft, 480, 11640, 6780);
        f->Caption(caption);
    };
    panel(fraBasicSelection, "fraBasicSelection", QStringLiteral("Basic Animal Selection: "));
    panel(fraBasicSelectionDB, "fraBasicSelectionDB", QString());
    panel(fraRptFields, "fraRptFields", QString());
    panel(fraRptView, "fraRptView", QString());
    fraRptFields->BorderStyle(0);
    fraRptView->BorderStyle(0);
    fraBasicSelectionDB->BorderStyle(0);
    // The criteria and field controls are added as children of the frames just made, so the frames
    // have to exist first.
    buildBasicPanel();
    buildClientPanel();
    buildFieldsPanel();
    // The criteria panel is the one shown until a tab is chosen.
    for (forms::Frame* f : {fraBasicSelectionDB, fraRptFields, fraRptView}) ShowPanel(f, false);

    flexReport = Add<forms::HFlexGrid>(QStringLiteral("flexReport"), fraRptView);
    flexReport->Move(0, 60, 11640, 6660);
    // Two rows are asked for before one is fixed, which leaves a data row under the heading row.
    flexReport->Rows(2);
    flexReport->FixedRows(1);
    flexReport->Cols(1);

    // The buttons differ only in their left edge. Their top of 7500 clears the tab strip, which
    // ends at 120 + 7200 = 7320.
    auto button = [this](forms::CommandButton*& b, const char* name, const char* caption, double left) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Move(left, 7500, 1335, 435);
        b->Caption(QString::fromLatin1(caption));
    };
    button(cmdHelp, "cmdHelp", "F1 Help", 120);
    button(cmdPrint, "cmdPrint", "&Print Preview", 5760);
    button(cmdDelete, "cmdDelete", "&Delete", 7140);
    button(cmdCommit, "cmdCommit", "&Commit", 8520);
    button(cmdAbandon, "cmdAbandon", "&Exit", 10545);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    // Delete stays off until frmReportingModuleSetUpParams has loaded a saved report, or until the
    // REPORT tab is shown in weigh-scale mode.
    cmdDelete->Enabled(false);
    // Print Preview is switched on by the REPORT tab and off again by the other two, since only
    // REPORT shows the built rows.
    cmdPrint->Enabled(false);

    // The progress frame of a report run, away from the screen until a run.
    fraCalculating = Add<forms::Frame>(QStringLiteral("fraCalculating"));
    fraCalculating->Move(kHiddenLeft, 2880, 11640, 1200);
    fraCalculating->Caption(QString());
    fraCalculating->Visible(false);
    fraCalculating->Enabled(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraCalculating);
    aniPie->Move(240, 240, 720, 720);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraCalculating);
    lblAction->Move(1200, 480, 9960, 300);
}

void frmReportingModule::buildBasicPanel()
{
    forms::Control* p = fraBasicSelection;
    // A label is 255 high and starts 60 below its row, so it ends at 315, level with the bottom of
    // the box beside it.
    auto label = [this, p](int index, const char* caption, double left, double top, double width) {
        lblBasicSel[index] = Add<forms::Label>(QStringLiteral("lblBasicSel"), p, index);
        lblBasicSel[index]->Move(left, top + 60, width, 255);
        lblBasicSel[index]->Caption(QString::fromLatin1(caption));
        return lblBasicSel[index];
    };
    auto combo = [this, p](int n, double left, double top, double width) {
        cboBasicSel[n] = Add<forms::ComboBox>(QStringLiteral("cboBasicSel") + QString::number(n), p);
        cboBasicSel[n]->Move(left, top, width, 315);
    };
    // The left column: the lists.
    struct Row {
        // The list's number and its label's index agree except for the lactation row, where list
        // 10 has label 14. Later code addresses that label as lblBasicSel[14].
        int n, labelIndex;
        const char* caption;
    };
    const Row rows[] = {{1, 1, "Enterprise / Animal"}, {2, 2, "Group"},  {3, 3, "Breed"},
                        {4, 4, "Sex"},                 {5, 5, "Status"}, {6, 6, "Age"},
                        {7, 7, "Weight"},              {10, 14, "Lactation No."},
                        {8, 8, "Source"},              {9, 9, "Destination"}};
    double top = 360;
    for (const Row& r : rows) {
        label(r.labelIndex, r.caption, 180, top, 1755);
        // Age, weight and lactation get narrow boxes that end at 1980 + 1500 = 3480, which leaves
        // room for the age unit at 3600.
        combo(r.n, 1980, top, r.n == 6 || r.n == 7 || r.n == 10 ? 1500 : 3000);
        top += 420;
    }
    lblAgeUnit = Add<forms::Label>(QStringLiteral("lblAgeUnit"), p);
    // Age is the sixth row, so its top is 360 + 5 * 420 = 2460, and the label sits 60 lower.
    // Adding or removing a row above Age means changing the 5.
    lblAgeUnit->Move(3600, 360 + 5 * 420 + 60, 1200, 255);
    lblAgeUnit->Caption(QStringLiteral("(Months)"));

    // The right column: the date ranges, the texts and the report groups.
    const char* dateCaptions[] = {"", "D-o-B", "On Farm", "Off Farm", "Last Calved"};
    // The number ties together a row's tick box, its From and To pickers and its caption.
    // Numbering starts at 1, which is why the caption array has a blank element 0.
    const int dateOrder[] = {1, 2, 3, 4};
    top = 360;
    for (int i : dateOrder) {
        chkBasic[i] = Add<forms::CheckBox>(QStringLiteral("chkBasic") + QString::number(i), p);
        chkBasic[i]->Move(5400, top + 30, 1635, 255);
        chkBasic[i]->Caption(QString::fromLatin1(dateCaptions[i]));
        dtpBasicFrom[i] = Add<forms::DTPicker>(QStringLiteral("dtpBasicFrom") + QString::number(i), p);
        dtpBasicFrom[i]->Move(7080, top, 1995, 315);
        dtpBasicTo[i] = Add<forms::DTPicker>(QStringLiteral("dtpBasicTo") + QString::number(i), p);
        dtpBasicTo[i]->Move(9180, top, 1995, 315);
        top += 420;
    }
    const char* textCaptions[] = {"", "Pedigree Name", "Pedigree Number", "Dam EarTag", "Genetic Dam EarTag",
                                  "Sire EarTag"};
    top += 120;
    for (int i = 1; i <= 5; ++i) {
        // The five texts take labels 15 to 19, following the lactation label at 14, so none of
        // them overwrites a label of the left column.
        label(14 + i, textCaptions[i], 5400, top, 1635);
        txtBasicSel[i] = Add<forms::TextBox>(QStringLiteral("txtBasicSel") + QString::number(i), p);
        txtBasicSel[i]->Move(7080, top, 4095, 315);
        top += 420;
    }
    // Four date rows, a gap, five text rows and this gap put the list at 360 + 1680 + 120 + 2100 +
    // 120 = 4380. With a height of 975 it ends at 5355, inside the 6780 of the frame.
    top += 120;
    lblDUZCriteriaGrp = Add<forms::Label>(QStringLiteral("lblDUZCriteriaGrp"), p);
    lblDUZCriteriaGrp->Move(5400, top + 60, 1635, 255);
    lblDUZCriteriaGrp->Caption(QStringLiteral("Limit To"));
    lvDUZCriteriaGrp = Add<forms::ListView>(QStringLiteral("lvDUZCriteriaGrp"), p);
    lvDUZCriteriaGrp->Move(7080, top, 4095, 975);
    lvDUZCriteriaGrp->Checkboxes(true);
    // Both stay hidden until frmReportingModuleSetUpParams fills the list and shows them.
    lblDUZCriteriaGrp->Visible(false);
    lvDUZCriteriaGrp->Visible(false);
}

void frmReportingModule::buildFieldsPanel()
{
    forms::Control* p = fraRptFields;
    lblRptTitle = Add<forms::Label>(QStringLiteral("lblRptTitle"), p);
    lblRptTitle->Move(120, 180, 1215, 255);
    lblRptTitle->Caption(QStringLiteral("Report Title"));
    txtRptTitle = Add<forms::TextBox>(QStringLiteral("txtRptTitle"), p);
    txtRptTitle->Move(1380, 120, 4215, 315);
    lblRptInset = Add<forms::Label>(QStringLiteral("lblRptInset"), p);
    lblRptInset->Move(5820, 180, 1935, 255);
    lblRptInset->Caption(QStringLiteral("Left Margin (Inches)"));
    txtRptInset = Add<forms::TextBox>(QStringLiteral("txtRptInset"), p);
    txtRptInset->Move(7800, 120, 900, 315);
    chkPrintCriteria = Add<forms::CheckBox>(QStringLiteral("chkPrintCriteria"), p);
    chkPrintCriteria->Move(9000, 150, 1935, 255);
    chkPrintCriteria->Caption(QStringLiteral("Print Criteria"));

    auto list = [this, p](forms::ListView*& lv, const char* name, forms::Label*& lbl, const char* lblName,
                          const char* caption, double left, double width) {
        lbl = Add<forms::Label>(QString::fromLatin1(lblName), p);
        lbl->Move(left, 600, width, 255);
        lbl->Caption(QString::fromLatin1(caption));
        lv = Add<forms::ListView>(QString::fromLatin1(name), p);
        lv->Move(left, 870, width, 2850);
        lv->FullRowSelect(true);
        // The first column shows the text. The second has no width and carries the category, which
        // the code reads as SubItems(1). Form_Load sets both widths again once the scroll bar size
        // is at hand.
        lv->ColumnHeaders().Add(0, QString(), QString(), width - 300);
        lv->ColumnHeaders().Add(0, QString(), QString(), 0);
        if (lv->tree()) lv->tree()->setHeaderHidden(true);
    };
    list(lvFrom, "lvFrom", lblSeclectFrom, "lblSeclectFrom", "Choose", 120, 3735);
    list(lvTo, "lvTo", lblSelected, "lblSelected", "To Print", 4560, 3300);
    list(lvSort, "lvSort", lblSortBy, "lblSortBy", "Sequence", 8580, 2940);
    // The Choose list sorts on the hidden category and not on the text shown. A category of 2000
    // thus stands ahead of 2001, which keeps a heading above the fields of its group whatever
    // order they were added in.
    lvFrom->Sorted(true);
    lvFrom->SortKey(1);
    auto arrow = [this, p](forms::CommandButton*& b, const char* name, const char* caption, double left, double top) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name), p);
        b->Move(left, top, 480, 435);
        b->Caption(QString::fromLatin1(caption));
    };
    // The arrows stand in the gaps between the lists: Choose ends at 120 + 3735 = 3855, the button
    // runs from 3975 to 4455, and To Print starts at 4560. The second pair fits between 7860 and
    // 8580 in the same way.
    arrow(cmdAdd, "cmdAdd", ">", 3975, 1620);
    arrow(cmdRemove, "cmdRemove", "<", 3975, 2220);
    arrow(cmdSortAdd, "cmdSortAdd", ">", 7980, 1620);
    arrow(cmdSortRemove, "cmdSortRemove", "<", 7980, 2220);
    lblToFrom = Add<forms::Label>(QStringLiteral("lblToFrom"), p);
    lblToFrom->Move(3915, 1320, 585, 255);
    lblToFrom->Caption(QStringLiteral("Move"));

    lblQuickView = Add<forms::Label>(QStringLiteral("lblQuickView"), p);
    lblQuickView->Move(120, 4140, 2400, 255);
    lblQuickView->Caption(QStringLiteral("Example Output"));
    MSG1 = Add<forms::HFlexGrid>(QStringLiteral("MSG1"), p);
    MSG1->Move(120, 4410, 11400, 2250);
}

// ---- Load ---------------------------------------------------------------------------------

void frmReportingModule::Form_Load()
{
    // 1.
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 8160, 12000);
    // 2. The three lists take the program's small pictures (RefreshListIcons).
    // 3. The example grid starts empty and disabled.
    MSG1->Rows(2);
    MSG1->FixedRows(1);
    MSG1->Cols(0);
    // The example grid is switched on after a saved report has loaded, or through
    // SetExampleGridEnabled.
    MSG1->Enabled(false);
    // Marks widths dragged since the report was last shown. tabReport_Click reads it on entering
    // FIELDS and clears it on entering REPORT.
    m_blnColWidthsChange = false;

    // 4. Wrappers, then the engine.
    for (int n = 1; n <= 10; ++n) {
        // The list wrappers have to exist before the criteria are filled: BindDAO and BindADO skip
        // a missing wrapper without a word, and the list would simply stay empty.
        ulvcboBasicSel[n] = std::make_unique<ulvCombo>();
        ulvcboBasicSel[n]->Client(cboBasicSel[n]);
    }
    for (int i = 1; i <= 4; ++i) {
        ulvchkBasic[i] = std::make_unique<ulvCheckBox>();
        ulvchkBasic[i]->Client(chkBasic[i]);
    }
    ulvchkPrintCriteria = std::make_unique<ulvCheckBox>();
    ulvchkPrintCriteria->Client(chkPrintCriteria);
    auto command = [](std::unique_ptr<UlvCommand>& w, forms::CommandButton* b) {
        w = std::make_unique<UlvCommand>();
        w->Client(b);
    };
    command(ulvcmdAbandon, cmdAbandon);
    command(ulvcmdHelp, cmdHelp);
    ulvcmdHelp->Use(QStringLiteral("HELP"));
    command(ulvcmdCommit, cmdCommit);
    command(ulvcmdDelete, cmdDelete);
    command(ulvcmdPrint, cmdPrint);
    for (int i = 1; i <= 4; ++i) {
        ulvdtpBasicFrom[i] = std::make_unique<UlvDTPicker>();
        ulvdtpBasicFrom[i]->Client(dtpBasicFrom[i]);
        ulvdtpBasicTo[i] = std::make_unique<UlvDTPicker>();
        ulvdtpBasicTo[i]->Client(dtpBasicTo[i]);
    }
    ulvMSG1 = std::make_unique<ulvHGrid>();
    ulvMSG1->Client(MSG1);
    ulvflexReport = std::make_unique<ulvHGrid>();
    ulvflexReport->Client(flexReport);
    // Only the report grid can be sorted by its headings, and the totals handling in WireHandlers
    // hangs on that sort.
    ulvflexReport->AllowSort(true);
    // A null use leaves the wrapper's own default in place; of the boxes wrapped here, only the
    // left margin names one.
    auto text = [](std::unique_ptr<UlvTextBox>& w, forms::TextBox* t, const char* use) {
        w = std::make_unique<UlvTextBox>();
        w->Client(t);
        if (use) w->Use(QString::fromLatin1(use));
    };
    for (int i = 1; i <= 5; ++i) text(ulvtxtBasicSel[i], txtBasicSel[i], nullptr);
    text(ulvtxtRptTitle, txtRptTitle, nullptr);
    text(ulvtxtRptInset, txtRptInset, "Q3");
    // The entry method calls the engine without testing for it, so it must be made here, before
    // frmReportingModuleSetUpParams runs.
    m_cRepModule = std::make_shared<CReportingModule>();

    // 6. Client controls.
    ulvcboNAStatus = std::make_unique<ulvCombo>();
    // The client controls are wrapped whatever the report is about, because the subject type
    // arrives only with frmReportingModuleSetUpParams, after the load.
    ulvcboNAStatus->Client(cboNAStatus);
    ulvflexAddInfo = std::make_unique<ulvHGrid>();
    ulvflexAddInfo->Client(flexAddInfo);
    text(ulvtxtContact, txtContact, nullptr);
    text(ulvtxtBusName, txtBusName, nullptr);
    text(ulvtxtAddress1or2, txtAddress1or2, nullptr);
    text(ulvtxtVillage, txtVillage, nullptr);
    text(ulvtxtTown, txtTown, nullptr);
    ulvcboCounty = std::make_unique<ulvCombo>();
    ulvcboCounty->Client(cboCounty);
    ulvcboCounty->MatchLen(1);
    try {
        m_rsCounties = LoadDistinctCounties();
        BindDAO(ulvcboCounty.get(), m_rsCounties, QStringLiteral("Name"), QStringLiteral("ANY"));
    } catch (const vb::Error&) {
        // No client table in this data set: the county stays unlimited.
    }
    // Set outside the try block, so the box reads ANY whether or not the counties could be loaded.
    cboCounty->Text(QStringLiteral("ANY"));
    text(ulvtxtPostCode, txtPostCode, nullptr);
    flexCustType->ZOrder(0);

    // 7. The lists' columns.
    m_blnChooseLoaded = false;
    // The text column takes the list's width less the scroll bar and 60 to spare, so a vertical
    // bar does not force a horizontal one. With a bar of 240, the 3735 wide Choose list gets a
    // column of 3435.
    for (forms::ListView* lv : {lvFrom, lvTo, lvSort}) {
        lv->ColumnHeaders().Item(1)->Width(lv->Width() - xavora::g->g_lngScrollBarSize - 60);
        lv->ColumnHeaders().Item(2)->Width(0);
    }
    // 8.
    m_dicTruTestMap = std::make_shared<vb::Dictionary>();

    // This has to follow the wrappers: WireHandlers sets the sort callbacks on ulvflexReport at
    // once, without testing that it exists.
    WireHandlers();
    WireFocusValidation();
    // 5. Column widths dragged in either grid.
    WatchColumnWidths();
}

// Runs the work at once and turns a vb::Error into a message box, then returns normally. The
// caller therefore cannot tell that the work failed, and whatever was done before the fault stays
// done. Exceptions of other types pass through.
void frmReportingModule::RunGuarded(const QString& strProcedure, const std::function<void()>& work)
{
    try {
        work();
    } catch (vb::Error& e) {
        // A fault of the screen is shown and the screen goes on: no report
        // error ends the program.
        const QString source = QStringLiteral("frmReportingModule.") + strProcedure +
                               (e.source.isEmpty() ? QString() : QStringLiteral(", ") + e.source);
        // An error raised with source X while printing is reported as coming from
        // "frmReportingModule.cmdPrint_Click, X"; with an empty source the comma and what follows
        // are left off.
        const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(e.number, source, e.description);
        // The lowest three bits of a message box style choose its buttons. Clearing them leaves a
        // lone OK and keeps the icon: 21, critical with Retry and Cancel, becomes 16, critical
        // with OK.
        modResize::MsgBoxCenterOnForm(box.prompt, box.buttons & ~0x7, xavora::g->g_strProgName, this);
    }
}

void frmReportingModule::WireHandlers()
{
    // A plain assignment, so it replaces any handler the tab strip had before.
    tabReport->Click = [this] { RunGuarded(QStringLiteral("tabReport_Click"), [this] { tabReport_Click(); }); };
    chain(cmdAbandon->Click, [this] { cmdAbandon_Click(); });
    chain(cmdCommit->Click, [this] { RunGuarded(QStringLiteral("cmdCommit_Click"), [this] { cmdCommit_Click(); }); });
    chain(cmdDelete->Click, [this] { RunGuarded(QStringLiteral("cmdDelete_Click"), [this] { cmdDelete_Click(); }); });
    chain(cmdPrint->Click, [this] { RunGuarded(QStringLiteral("cmdPrint_Click"), [this] { cmdPrint_Click(); }); });
    chain(chkPrintCriteria->Click, [this] { chkPrintCriteria_Click(); });
    // The number is captured by value, so each box still reports its own row after the loop has
    // ended.
    for (int i = 1; i <= 4; ++i) chain(chkBasic[i]->Click, [this, i] { chkBasic_Click(i); });
    // A VB-style combo raises Change for typed text and Click for a pick from its list, so both
    // lead to the same method.
    chain(cboBasicSel1->Change, [this] { cboBasicSel1_Change(); });
    chain(cboBasicSel1->Click, [this] { cboBasicSel1_Change(); });
    chain(cboBasicSel4->Change, [this] { cboBasicSel4_Change(); });
    chain(cboBasicSel4->Click, [this] { cboBasicSel4_Change(); });
    // Enter in the To picker of the Off Farm row moves on to the field lists. The key is zeroed
    // first so that it is not handled a second time.
    chain(dtpBasicTo[3]->KeyDown, [this](int& KeyCode, int) {
        if (KeyCode != forms::vbKeyReturn) return;
        KeyCode = 0;
        // This goes through the same check as a click on the tab, so a criteria box that fails it
        // brings the user back to BASIC.
        SelectTab(QStringLiteral("FIELDS"));
        if (lvFrom->Enabled() && lvFrom->Visible()) lvFrom->SetFocus();
    });

    // The field lists.
    chain(cmdAdd->Click, [this] { RunGuarded(QStringLiteral("cmdAdd_Click"), [this] { AddToPrint(); }); });
    chain(cmdRemove->Click, [this] { RunGuarded(QStringLiteral("cmdRemove_Click"), [this] { RemoveFromPrint(); }); });
    chain(cmdSortAdd->Click, [this] { RunGuarded(QStringLiteral("cmdSortAdd_Click"), [this] { AddToSequence(); }); });
    chain(cmdSortRemove->Click,
          [this] { RunGuarded(QStringLiteral("cmdSortRemove_Click"), [this] { RemoveFromSequence(); }); });
    // A double-click in a list does the work of the arrow button beside it, through the same
    // method.
    chain(lvFrom->DblClick, [this] { RunGuarded(QStringLiteral("lvFrom_DblClick"), [this] { AddToPrint(); }); });
    chain(lvTo->DblClick, [this] { RunGuarded(QStringLiteral("lvTo_DblClick"), [this] { RemoveFromPrint(); }); });
    chain(lvFrom->KeyDown, [this](int& KeyCode, int Shift) { lvFrom_KeyDown(KeyCode, Shift); });
    chain(lvTo->KeyDown, [this](int& KeyCode, int Shift) { lvTo_KeyDown(KeyCode, Shift); });
    chain(lvSort->KeyDown, [this](int& KeyCode, int Shift) { lvSort_KeyDown(KeyCode, Shift); });

    // The report grid: its totals stay at the bottom through a header sort,
    // and a double-click opens the animal.
    ulvflexReport->SortChanging = [this] { RemoveTotalLines(*flexReport); };
    // Puts back the total lines that SortChanging took off, once the rows are in their new order.
    // The two callbacks belong together: without the first the totals would be sorted in among the
    // animals, without the second they would be gone.
    ulvflexReport->SortChange = [this](long&, bool&) { AddTotalLines(*flexReport); };
    chain(flexReport->DblClick, [this] { RunGuarded(QStringLiteral("flexReport_DblClick"), [this] { flexReport_DblClick(); }); });
    WireDragAndDrop();
    WireReportGroupsMenu();
}

// ---- Entry --------------------------------------------------------------------------------

bool frmReportingModule::frmReportingModuleSetUpParams(const QString& strTypeIn, const QString& strSavedReportName,
                                                      bool blnFromLedger, bool blnShowCriteria)
{
    // Needs a loaded form, since it uses the engine and the wrappers untested. The order matters:
    // the type and its field list come first, then the default criteria, then a saved report that
    // may replace them, and the first tab last, because showing REPORT builds the report from all
    // of these.
    auto& g = *xavora::g;
    // 1.
    modResize::ApplyRulesAndWake(*this);
    // The resizer sleeps while lists are filled and captions change. WakeUp near the end is its
    // counterpart, so an early return put in between would leave it asleep.
    if (fobjResizer) fobjResizer->Sleep();

    // 2. The report-group limit list.
    lvDUZCriteriaGrp->Visible(true);
    lblDUZCriteriaGrp->Visible(true);
    // Emptied first, so that a second entry on the same form does not add the keys A, B and C
    // again.
    lvDUZCriteriaGrp->ListItems().Clear();
    lvDUZCriteriaGrp->ColumnHeaders().Clear();
    lvDUZCriteriaGrp->ColumnHeaders().Add(0, QString(), QStringLiteral("Report Name"), lvDUZCriteriaGrp->Width() - 100);
    if (lvDUZCriteriaGrp->tree()) lvDUZCriteriaGrp->tree()->setHeaderHidden(true);
    // Left unsorted, so the groups keep the positions 1 to 3 given below.
    lvDUZCriteriaGrp->Sorted(false);
    lvDUZCriteriaGrp->ListItems().Add(1, QStringLiteral("A"), QStringLiteral("Report Group 'A'"));
    lvDUZCriteriaGrp->ListItems().Add(2, QStringLiteral("B"), QStringLiteral("Report Group 'B'"));
    lvDUZCriteriaGrp->ListItems().Add(3, QStringLiteral("C"), QStringLiteral("Report Group 'C'"));
    RefreshReportGroupCounts();

    // 3.
    m_strDefinitionFile.clear();
    m_strSubjectType = strTypeIn;
    m_blnFromLedger = blnFromLedger;
    m_strFormTitle = QStringLiteral("User Designed Report ");

    // A type other than B, S or CUST gets no field list, no criteria and no saved report, only the
    // title and the BASIC tab.
    const bool animals = strTypeIn == QLatin1String("B") || strTypeIn == QLatin1String("S");
    const bool clients = strTypeIn == QLatin1String("CUST");
    if (animals) {
        // 4.
        HelpContextID(strTypeIn == QLatin1String("B") ? 872 : 874);
        // The engine is told the type before LoadChooseList asks it which fields are available.
        m_cRepModule->LivestockType(strTypeIn);
        LoadChooseList();
        fraBasicSelection->Caption(QStringLiteral("Basic Animal Selection: "));
        m_strFormTitle += strTypeIn == QLatin1String("B") ? QStringLiteral("(Bovine)") : QStringLiteral("(Sheep)");
        m_strReportTitle = m_strFormTitle;
        m_strDefaultTitle = QStringLiteral("New Report");
        FillAnimalCriteria();
        lblAgeUnit->Visible(true);
        lblAgeUnit->Caption(g.g_blnDaysView ? QStringLiteral("(Days)") : QStringLiteral("(Months)"));
        lblBasicSel[14]->Caption(strTypeIn == QLatin1String("S") ? QStringLiteral("Season No.")
                                                                  : QStringLiteral("Lactation No."));
        // The date criteria.
        const vb::Date today = g.g_dtmToday;
        const int year = vb::Year(today);
        const vb::Date jan1 = vb::DateSerial(year, 1, 1), dec31 = vb::DateSerial(year, 12, 31);
        chkBasic[4]->Caption(strTypeIn == QLatin1String("S") ? QStringLiteral("Last Lambed")
                                                              : QStringLiteral("Last Calved"));
        for (int i = 1; i <= 4; ++i) {
            // Birth dates run from six years back to today, the other three ranges over the
            // current calendar year. With today at 31 December 2025, the first is 31 December 2019
            // to 31 December 2025 and the rest 1 January to 31 December 2025. Only the birth date
            // row starts ticked.
            dtpBasicFrom[i]->Value(vb::Variant(i == 1 ? vb::DateAdd(QStringLiteral("yyyy"), -6, today) : jan1));
            dtpBasicTo[i]->Value(vb::Variant(i == 1 ? today : dec31));
            chkBasic[i]->Value(i == 1 ? 1 : 0);
            // Called directly, so the row is settled whether or not setting the value raised a
            // Click.
            chkBasic_Click(i);
        }
        cboBasicSel4_Change();
        txtRptTitle->Text(m_strDefaultTitle);
        // The margin always shows three decimals, so 0.5 appears as 0.500.
        txtRptInset->Text(vb::Format(vb::Variant(m_dblLeftMargin), QStringLiteral("###0.000")));
        chkPrintCriteria->Value(1);
    } else if (clients) {
        // 5.
        HelpContextID(0);
        m_dicClientFields = std::make_shared<vb::Dictionary>();
        m_cRepModule->LivestockType(strTypeIn);
        LoadChooseList();
        SetUpClientPanel();
        m_vntColFormat = m_cRepModule->GetColumnFormatArray();
        // Formats are applied only where there is one for each column. Straight after Form_Load
        // the example grid has 0 columns and the report grid 1, so a longer format array passes
        // both by.
        for (forms::FlexGrid* grid : {MSG1, flexReport})
            if (grid->Cols() == static_cast<long>(m_vntColFormat.size())) FormatReportGrid(*grid);
        m_strFormTitle += QStringLiteral("(Customer)");
        m_strReportTitle = m_strFormTitle;
        m_strDefaultTitle = QStringLiteral("New Report");
        txtRptTitle->Text(m_strDefaultTitle);
        txtRptInset->Text(vb::Format(vb::Variant(m_dblLeftMargin), QStringLiteral("###0.000")));
    }

    QString firstTab = QStringLiteral("BASIC");
    if (animals || clients) {
        // 7.
        QString name = strSavedReportName;
        if (name.compare(QStringLiteral("TTCSV.ULV"), Qt::CaseInsensitive) == 0) {
            // The weigh-scale mode: its field map sets the mode.
            ReadTruTestFieldMap();
            // Cleared whether or not the map switched the mode on, so this name is never loaded as
            // a saved report below.
            name.clear();
            if (m_blnWeighScaleMode) {
                // The Delete button gets another caption in this mode; tabReport_Click then
                // enables it on REPORT and disables it on the other tabs.
                cmdDelete->Caption(QStringLiteral("TruTest CSV"));
                if (!m_strTruTestFile.isEmpty()) txtRptTitle->Text(m_strTruTestFile);
            }
        }
        if (!name.isEmpty()) {
            // LoadSavedReport takes no argument, so the name has to be in place before the call.
            // For bovines a report called Herd becomes BMARHerd.
            m_strDefinitionFile = DefinitionPrefix() + name;
            if (LoadSavedReport()) {
                m_strFormTitle = name;
                cmdDelete->Enabled(true);
                MSG1->Enabled(true);
                RefreshListIcons();
                // A report that loaded opens on its result unless the caller asked to see the
                // criteria; one that did not load stays on BASIC.
                if (!blnShowCriteria) firstTab = QStringLiteral("REPORT");
            }
        }
        // 8.
        if (animals) SwitchDaysView(true);
    }
    // 9.
    Caption(xavora::pf->SetTitle(m_strFormTitle));
    // 10.
    m_blnSettingUp = true;
    // While m_blnSettingUp is set, tabReport_Click skips the check of the boxes and draws the
    // panel even if its key is already the current one. Without it a second entry could keep a
    // stale panel.
    SelectTab(firstTab);
    // Cleared here as well, because of the three tabs only REPORT clears it itself.
    m_blnSettingUp = false;
    // 11.
    if (fobjResizer) fobjResizer->WakeUp(true);
    // True on every path: a saved report that could not be loaded is not reported through the
    // return value.
    return true;
}

void frmReportingModule::FillAnimalCriteria()
{
    // Each list is bound before its starting text is set. The record sets are members because the
    // lists go on using them after this method; Form_Unload drops the wrappers first and the sets
    // afterwards.
    auto& g = *xavora::g;
    const QString type = m_strSubjectType;
    // Enterprise / Animal: the individually recorded stock types.
    xavora::pf->LoadStockTypes(m_rsStockTypes, QStringLiteral("STName"), type, {}, {}, false, false, 0, true);
    BindDAO(ulvcboBasicSel[1].get(), m_rsStockTypes, QStringLiteral("STName"), QStringLiteral("ALL"));
    // AlignDAORS moves the set to the row whose STType equals g_strFirstBovineSTType, and
    // FieldText then reads the name from that row. Without a match the box falls back to ALL.
    if (m_rsStockTypes && xavora::DAO_ADO->AlignDAORS(m_rsStockTypes, xavora::g_strFirstBovineSTType,
                                                      QStringLiteral("STType")))
        cboBasicSel1->Text(FieldText(m_rsStockTypes, "STName").trimmed());
    else
        cboBasicSel1->Text(QStringLiteral("ALL"));
    cboBasicSel1->Enabled(false);
    // Group, breed, sex, status.
    QString groupType = type;
    xavora::pf->LoadLSGroups(m_rsGroups, groupType);
    BindDAO(ulvcboBasicSel[2].get(), m_rsGroups, QStringLiteral("SLGDesc"), QStringLiteral("ANY"));
    cboBasicSel2->Text(QStringLiteral("ANY"));
    xavora::pf->LoadBreeds(m_rsBreeds, type);
    BindDAO(ulvcboBasicSel[3].get(), m_rsBreeds, QStringLiteral("BrdDesc"), QStringLiteral("ANY"));
    cboBasicSel3->Text(QStringLiteral("ANY"));
    VarSet::LoadSexCodes(m_rsSex, type);
    BindADO(ulvcboBasicSel[4].get(), m_rsSex, QStringLiteral("SexDesc"), QStringLiteral("ANY"));
    cboBasicSel4->Text(QStringLiteral("ANY"));
    Animal_Functions::LoadAniStatusListNew(m_rsStatus, type);
    BindADO(ulvcboBasicSel[5].get(), m_rsStatus, QStringLiteral("FullDescription"), QStringLiteral("ANY"));
    // Status is the one list here that starts on a real choice instead of its extra item, so a new
    // report covers live animals until the user changes it.
    cboBasicSel5->Text(QStringLiteral("Alive"));
    // Age and weight bands.
    Temp_Shared_Stuff::LoadAgeBandList(m_rsAgeBands);
    BindADO(ulvcboBasicSel[6].get(), m_rsAgeBands, QStringLiteral("Text"), QStringLiteral("ANY"));
    cboBasicSel6->Text(QStringLiteral("ANY"));
    Temp_Shared_Stuff::LoadWeightBandList(m_rsWeightBands, type);
    BindADO(ulvcboBasicSel[7].get(), m_rsWeightBands, QStringLiteral("Text"), QStringLiteral("ANY"));
    cboBasicSel7->Text(QStringLiteral("ANY"));
    // Source and destination, each on a list of its own.
    xavora::pf->LoadCustomers(m_rsSources, QStringLiteral("^@KHB"));
    BindDAO(ulvcboBasicSel[8].get(), m_rsSources, QStringLiteral("NABusName"), QStringLiteral("ALL"));
    cboBasicSel8->Text(QStringLiteral("ALL"));
    // Loaded a second time on purpose: two boxes on one record set would share its current row,
    // and a pick in one would move the other.
    xavora::pf->LoadCustomers(m_rsDestinations, QStringLiteral("^@KHB"));
    BindDAO(ulvcboBasicSel[9].get(), m_rsDestinations, QStringLiteral("NABusName"), QStringLiteral("ALL"));
    cboBasicSel9->Text(QStringLiteral("ALL"));
    // Lactation (season) number bands.
    m_rsLactNo = frmGenericAniReportNumberBandChoices(1);
    BindADO(ulvcboBasicSel[10].get(), m_rsLactNo, QStringLiteral("Text"), QStringLiteral("ANY"));
    cboBasicSel10->Text(QStringLiteral("ANY"));
    (void)g;
}

// ---- The Choose list and the lists' pictures ------------------------------------------------

void frmReportingModule::LoadChooseList()
{
    // The list is filled once per load of the form. Later calls return at once, so fields already
    // moved to To Print are not offered a second time.
    if (m_blnChooseLoaded) return;
    lvFrom->ListItems().Clear();
    auto rs = m_cRepModule->GetAvailableFieldsRS();
    if (xavora::DAO_ADO->ADORecordsExistNew(rs)) {
        rs->MoveFirst();
        int n = 1;
        for (; !rs->EOF_(); rs->MoveNext(), ++n) {
            const QString code = vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
            const QString category = vb::NzStr(rs->Fields(QStringLiteral("Catagory")).Value());
            // The key is the code with a letter in front, as a VB-style list does not take a
            // purely numeric key: code 38 becomes A38.
            forms::ListItem* item = lvFrom->ListItems().Add(
                0, QStringLiteral("A") + code, vb::NzStr(rs->Fields(QStringLiteral("Description")).Value()).trimmed());
            // The category goes into the hidden column, where it decides the sort position and
            // whether the row is a heading. A row without one counts as an ordinary field.
            if (!category.isEmpty()) item->SubItems(1, category);
        }
        // Leaves the set on its first row and not at its end, for whoever reads it next.
        rs->MoveFirst();
    }
    RefreshListIcons();
    m_blnChooseLoaded = true;
}

void frmReportingModule::RefreshListIcons()
{
    // Can be run at any time and as often as needed, because it only changes rows whose weight or
    // picture is not yet right. It has to run again after rows are added, since a new row comes
    // without either.
    for (int i = 1; i <= lvFrom->ListItems().Count(); ++i) {
        forms::ListItem* item = lvFrom->ListItems().Item(i);
        // A category ending in 000 marks a heading, shown bold and without a picture: 3000 would
        // be a heading, 3010 a field.
        const bool heading = item->SubItems(1).endsWith(QLatin1String("000"));
        setBold(*lvFrom, i, heading);
        if (heading) {
            if (!item->SmallIcon().isEmpty()) item->SmallIcon(QString(), QIcon());
        } else if (item->SmallIcon().isEmpty()) {
            item->SmallIcon(QStringLiteral("FileAmendable"), amendableIcon());
        }
    }
    // Rows in these two lists are treated as fields without looking at their category, so all of
    // them get the picture and normal weight.
    for (forms::ListView* lv : {lvTo, lvSort})
        for (int i = 1; i <= lv->ListItems().Count(); ++i) {
            forms::ListItem* item = lv->ListItems().Item(i);
            setBold(*lv, i, false);
            if (item->SmallIcon().isEmpty()) item->SmallIcon(QStringLiteral("FileAmendable"), amendableIcon());
        }
}

// ---- Tabs ---------------------------------------------------------------------------------

void frmReportingModule::ShowPanel(forms::Frame* frame, bool show)
{
    if (!frame) return;
    // A panel is put away by moving it far to the left and disabling it; its Visible property is
    // not changed. Disabling matters as much as moving, since otherwise the Tab key could reach
    // boxes nobody can see.
    frame->Left(show ? kPanelLeft : kHiddenLeft);
    frame->Enabled(show);
    if (show) frame->ZOrder(0);
}

void frmReportingModule::SelectTab(const QString& strKey)
{
    forms::Tab* tab = tabReport->Item(strKey);
    // Choosing the tab that is already selected would raise no Click, so the handler is called
    // directly. That call does not pass through RunGuarded, so an error in it reaches the caller
    // of SelectTab.
    if (tabReport->SelectedItem() == tab) {
        tabReport_Click();
        return;
    }
    tabReport->SelectedItem(tab);   // raises Click
}

void frmReportingModule::tabReport_Click()
{
    // When this runs the strip already shows the new tab, while m_strCurTab still names the one
    // whose panel is on the screen. The difference between the two drives the checks below.
    forms::Tab* tab = tabReport->SelectedItem();
    if (!tab) return;
    // 1.
    if (Visible() && !m_blnSettingUp && !m_blnFocusBusy) {
        // Checked only on a visible screen that is neither being set up nor already on its way
        // back to the criteria.
        if (!ValidatePrecedingControls(tabReport)) {
            // Back to the criteria, where the failing box is, without checking again.
            m_blnFocusBusy = true;
            // Going back runs this method again from within itself, and the flag keeps that inner
            // run from checking and failing once more. The destructor clears it even if the inner
            // run throws, as a flag left set would switch the check off for good.
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{m_blnFocusBusy};
            // From FIELDS or REPORT the strip itself has to go back to BASIC. If BASIC was the tab
            // clicked, the strip is already there and only the panel must follow; if that panel is
            // showing too, nothing is left to do.
            if (tab->Key() != QLatin1String("BASIC")) SelectTab(QStringLiteral("BASIC"));
            else if (m_strCurTab != QLatin1String("BASIC")) tabReport_Click();
            return;
        }
    }
    // A click on the tab already shown ends here, which saves building the report again. During
    // set-up it goes on, so the first tab is drawn in any case.
    const QString key = tab->Key();
    // 2.
    if (key == m_strCurTab && !m_blnSettingUp) return;
    // 3.
    for (forms::Frame* f : {fraBasicSelection, fraBasicSelectionDB, fraRptFields, fraRptView}) ShowPanel(f, false);
    // Commit is enabled for every tab first; only REPORT in weigh-scale mode takes that back
    // further down.
    cmdCommit->Enabled(true);
    if (m_blnWeighScaleMode) cmdDelete->Enabled(false);
    m_strCurTab = key;
    // 4.
    if (key == QLatin1String("REPORT")) {
        // One button with two meanings: it saves on REPORT and leads to the report from the other
        // two tabs.
        cmdCommit->Caption(QStringLiteral("&Save"));
        if (m_blnWeighScaleMode) {
            cmdCommit->Enabled(false);
            cmdDelete->Enabled(true);
        }
        cmdPrint->Enabled(true);
        ShowPanel(fraRptView, true);
        // With nothing chosen to print, the second row of Choose is moved over so that the report
        // has a column. The first row is passed by because the sort puts a heading at the top.
        // With fewer than two rows nothing is moved.
        if (lvTo->ListItems().Count() == 0 && lvFrom->ListItems().Count() >= 2) {
            lvFrom->SelectedItem(lvFrom->ListItems().Item(2));
            TransferListItem(*lvTo, 1, *lvFrom, 2, true);
            ApplyFieldChanges();
        }
        // The flag is an argument here and is cleared right after; clearing it first would make
        // the first showing look like any later one.
        RefreshReportData(m_blnSettingUp, false);
        m_blnSettingUp = false;
        m_blnColWidthsChange = false;
    } else if (key == QLatin1String("BASIC")) {
        cmdCommit->Caption(QStringLiteral("Report"));
        cmdPrint->Enabled(false);
        ShowPanel(m_strSubjectType == QLatin1String("CUST") ? fraBasicSelectionDB : fraBasicSelection, true);
    } else if (key == QLatin1String("FIELDS")) {
        cmdCommit->Caption(QStringLiteral("Report"));
        cmdPrint->Enabled(false);
        ShowPanel(fraRptFields, true);
        // The flag means that a column was dragged since REPORT was last entered. The engine's
        // current formats are fetched again and put on the example grid before it is refreshed, so
        // both grids agree.
        if (m_blnColWidthsChange) {
            m_vntColFormat = m_cRepModule->GetColumnFormatArray();
            FormatReportGrid(*MSG1);
            RefreshReportData(false, true);
        }
    }
}

// ---- Buttons and keys -----------------------------------------------------------------------

void frmReportingModule::cmdAbandon_Click() { forms::Unload(*this); }

void frmReportingModule::chkPrintCriteria_Click() { SetExampleGridEnabled(); }

void frmReportingModule::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // 1. Escape in the additional-information cell editor cancels the edit
    // (its own key handling), not the whole screen.
    const bool editing = KeyCode == forms::vbKeyEscape && ActiveControl() == txtGridAmend && txtGridAmend->Visible();
    if (!editing && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        // The key is used up before the form unloads, and the method returns at once because the
        // engine and the wrappers are gone by then.
        KeyCode = 0;
        forms::Unload(*this);
        return;
    }
    // 2.
    if (KeyCode == forms::vbKeyF6) {
        KeyCode = 0;
        SwitchDaysView(false);
        return;
    }
    // 3.
    if (KeyCode == forms::vbKeyF9) {
        KeyCode = 0;
        // F9 puts the focus in the grid of the current tab. BASIC has no such grid, so there the
        // key is just used up.
        if (m_strCurTab == QLatin1String("FIELDS") && MSG1->Enabled() && MSG1->Visible()) MSG1->SetFocus();
        if (m_strCurTab == QLatin1String("REPORT") && flexReport->Enabled() && flexReport->Visible())
            flexReport->SetFocus();
    }
}

// Gives BMAR for B, SMAR for S and UDDR for CUST. CUST is tested first, because its first letter
// alone would give CMAR.
QString frmReportingModule::DefinitionPrefix() const
{
    if (m_strSubjectType == QLatin1String("CUST")) return QStringLiteral("UDDR");
    return m_strSubjectType.left(1) + QStringLiteral("MAR");
}

// ---- Closing --------------------------------------------------------------------------------

void frmReportingModule::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Cancel is left as it came, so this method never keeps the screen open.
    auto& g = *xavora::g;
    // 1. The engine goes first: its temporary queries go with it.
    fobjResizer.reset();
    // The list wrappers go before the record sets are closed below, so no bound list is left
    // reading a closed set.
    for (auto& w : ulvcboBasicSel) w.reset();
    ulvcboNAStatus.reset();
    ulvcboCounty.reset();
    // The engine is held by a shared_ptr, so it is destroyed at this point only if nobody else
    // still holds it.
    m_cRepModule.reset();
    m_vntColFormat.clear();
    m_dicClientFields.reset();
    m_dicTruTestMap.reset();
    // 2.
    for (auto* rs : {&m_rsSex, &m_rsStatus, &m_rsAgeBands, &m_rsWeightBands, &m_rsLactNo, &m_rsNAStatus, &m_rsAddInfo,
                     &m_rsRptData}) {
        // Only a set that exists and passes the test is closed, but the pointer is dropped either
        // way, so a lookup that was never loaded does no harm here.
        if (*rs && xavora::DAO_ADO->RSADOExistsNew(*rs)) (*rs)->Close();
        rs->reset();
    }
    // The DAO sets are not closed explicitly, just released.
    for (auto* rs : {&m_rsStockTypes, &m_rsGroups, &m_rsBreeds, &m_rsSources, &m_rsDestinations, &m_rsCounties})
        rs->reset();
    // 3.
    m_validationList.clear();
    // Cleared only while it still names this form; if another screen has taken it over, its entry
    // stays.
    if (g.strCurValidationList == Name()) g.strCurValidationList.clear();
    // 5.
    g.strLastForm = Name();
    // Comes last, when the form has released everything it held and has noted itself as the last
    // form.
    Screen_Handling::ReturnToMainScreen(*this);
}
