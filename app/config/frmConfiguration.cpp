// The configuration explorer's window: its controls and menus, opening and
// closing, the tree of areas, the splitter, printing and the keyboard.
#include "app/config/frmConfiguration.h"

#include "app/Globals.h"
#include "app/records/Accounts_Reports.h"
#include "app/reports/output/designers/rptListViewReport.h"
#include "app/ui/API_Calls.h"
#include "app/utilities/Public_Functions.h"
#include "app/ui/ImageList.h"
#include "app/ui/Screen_Handling.h"
#include "app/ui/modResize.h"
#include "app/animals/rules/PickLists.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Image.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TreeView.h"
#include "platform/report/Printing.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The pictures of the explorer's image list, by key, in the list's order.
constexpr const char* kConfigurationImageKeys[] = {
    "STClosedFolder", "STOpenFolder", "FileAmendable", "ACClosedFolder", "ACOpenFolder", "DSClosedFolder",
    "DSOpenFolder",   "CMClosedFolder", "CMOpenFolder", "FMClosedFolder", "FMOpenFolder", "BMClosedFolder",
    "BMOpenFolder",   "SMClosedFolder", "SMOpenFolder", "Printer",       "NoAmend",      "OrvexItem",
    "lt"};

// The entries of the set-up pop-up menu, in menu order, with their design captions.
struct ConfigurationSetUpEntry {
    // The key under which buildMenus files the entry in m_setupEntries, so SetUpMenuEntry and the
    // lookups in buildMenus must spell it exactly this way.
    const char* name;
    const char* caption;
};
// buildMenus dereferences the entries it looks up by name without a null test, and QMap::value
// gives null for an absent key. Renaming or removing one of those rows therefore means changing
// the lookup as well.
constexpr ConfigurationSetUpEntry kConfigurationSetUpEntries[] = {
    {"mnuHide", "Rubbish"},
    {"mnuSetUpAddExist", "Add Existing Stock"},
    {"mnuSetUpNMR", "Start-Up Input of NMR Animals"},
    {"mnuPrevLactNMR", "Load Previous Lactations from NMR"},
    {"mnuAddNMRRecs", "Office: Load NMR Recs, Semen & Genealogy onto Existing Animals"},
    {"mnuAddBCMSAnimals", "Office: Load Animals from BCMS File"},
    {"mnuCTSImport", "Office: Load Animals from CTS Direct"},
    {"mnuAddNIHerdAnimals", "Office: Load Animals from NI Herd File"},
    {"mnuAddOrvexAnimals", "Office: Load Animals from Orvex File"},
    {"mnuSetupFlock", "Start-Up Input of Flock Book Animals"},
    {"mnuAddInterherdAnimals", "Office: Load Animals from Interherd File"},
    {"mnuAddInterherdAnimalsOZRI", "Office: Load Animals from Interherd File (OZRI)"},
    {"mnuAddWestfaliaAnimals", "Office: Load Animals from Westfalia File"},
    {"mnuAddWestfaliaAnimalsOZRI", "Office: Load Animals from Westfalia File (OZRI)"},
    {"mnuGenericImport", "Office: Generic File Import"},
    {"mnuCDLImport", "Office: Load Animals from CDL File"},
    {"mnuEDIDAPImport", "Office: Load Animals from EDI-DAP File"},
    {"mnuLelyImport", "Office: Load Animals from Lely File"},
    {"mnuGenericAnimalImport", "Office: Load Animals from Generic File"},
    {"mnuRecordingsFile", "Office: Load Recordings from File"},
    {"mnuCSVMerge", "Office: Merge of CSV Usages from File"},
};

// In twips, at 15 to the pixel as in listItemAt: 300 twips make a title bar 20 pixels high.
constexpr double kConfigurationTitlesHeight = 300;
constexpr double kConfigurationTreeLeft = 0;
// The splitter's position when the window loads. SizeControls turns it into a tree 3000 twips wide
// and a list starting at 3080, as long as the form is wide enough.
constexpr double kConfigurationDesignSplitter = 3000;

} // namespace

// The size is set before buildControls, which reads ScaleWidth() for the title bar. The event
// handlers are attached after the controls and menus exist, so a handler that runs finds its
// pointers filled.
frmConfiguration::frmConfiguration() : forms::Form(QStringLiteral("frmConfiguration"))
{
    Width(11280);
    Height(7050);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Lets the form see keys before the focused control does, which Form_KeyDown needs for the
    // closing key and F6 while the tree or list has the focus.
    KeyPreview(true);
    buildControls();
    buildMenus();
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    // Captures nothing of the form and tests the global first, so the log entry is skipped when
    // xavora::pf is null.
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmConfiguration Terminate"));
    };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    // The release of any key clears the flag, not just that of Ctrl.
    KeyUp = [this](int&, int) { m_controlKeyHeld = false; };
}

// Defined here rather than in the header because unique_ptr needs the complete ImageList type to
// destroy it, and the header only declares that class.
frmConfiguration::~frmConfiguration() = default;

void frmConfiguration::buildControls()
{
    // The images are loaded before any tree is built, since addNode and setNodeImage take their
    // icons from this list.
    m_images = std::make_unique<ImageList>();
    for (const char* key : kConfigurationImageKeys)
        m_images->Add(QString::fromLatin1(key), ProgramPicture(QString::fromLatin1(key)));

    picTitles = Add<forms::PictureBox>(QStringLiteral("picTitles"));
    picTitles->Move(0, 0, ScaleWidth(), kConfigurationTitlesHeight);
    const char* titles[2] = {"Areas:", "Details:"};
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = Add<forms::Label>(QStringLiteral("lblTitle"), picTitles, i);
        lblTitle[i]->Caption(QString::fromLatin1(titles[i]));
        // Provisional left and width: SizeControls replaces both and keeps the top of 30. With the
        // splitter at 3000 the second title ends up at 3000 + 80 + 15 = 3095.
        lblTitle[i]->Move(i == 0 ? 0 : 3100, 30, 2000, 240);
    }
    tvTreeView = Add<forms::TreeView>(QStringLiteral("tvTreeView"));
    tvTreeView->TabIndex(0);
    imgSplitter = Add<forms::Image>(QStringLiteral("imgSplitter"));
    imgSplitter->widget()->setCursor(Qt::SplitHCursor);
    lvListView = Add<forms::ListView>(QStringLiteral("lvListView"));
    lvListView->FullRowSelect(true);
    lvListView->TabIndex(1);
    sbStatusBar = Add<forms::StatusBar>(QStringLiteral("sbStatusBar"));
    sbStatusBar->Panels().Add(0, QStringLiteral("Status"), QStringLiteral("Status"));
    // While the bar is hidden, SizeControls gives its height to the tree and the list.
    sbStatusBar->Visible(false);
    dlgCommonDialog = Add<forms::CommonDialog>(QStringLiteral("dlgCommonDialog"));
    picSplitter = Add<forms::PictureBox>(QStringLiteral("picSplitter"));
    picSplitter->BackColor(0x808080);
    picSplitter->Visible(false);

    tvTreeView->NodeClick = [this](forms::Node* node) { tvTreeView_NodeClick(node); };
    tvTreeView->MouseUp = [this](int b, int s, double x, double y) { tvTreeView_MouseUp(b, s, x, y); };
    lvListView->MouseDown = [this](int b, int s, double x, double y) { lvListView_MouseDown(b, s, x, y); };
    lvListView->MouseUp = [this](int b, int s, double x, double y) { lvListView_MouseUp(b, s, x, y); };
    lvListView->MouseMove = [this](int b, int s, double x, double y) { lvListView_MouseMove(b, s, x, y); };
    lvListView->DblClick = [this] { OpenSelectedItem(); };
    lvListView->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            // Zeroing the character marks Return as handled, so the list does not process it as
            // well as opening the item.
            KeyAscii = 0;
            OpenSelectedItem();
        }
    };
    // Mouse moves shift the splitter only between this press and the release; without the flag,
    // merely passing over the bar would drag it.
    imgSplitter->MouseDown = [this](int, int, double, double) { m_splitterMoving = true; };
    imgSplitter->MouseUp = [this](int, int, double, double) { m_splitterMoving = false; };
    imgSplitter->MouseMove = [this](int, int, double X, double) {
        // X counts from the bar's own left edge, so adding Left() turns it into a form position,
        // and the 30 keeps the pointer inside the bar. With the bar at 3000 and X at 130, the new
        // position is 3100.
        if (m_splitterMoving) MoveSplitterTo(imgSplitter->Left() + X - 30);
    };
}

void frmConfiguration::buildMenus()
{
    mnuFile = AddMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFilePrint = AddMenu(QStringLiteral("mnuFilePrint"), QStringLiteral("&Print"), mnuFile);
    mnuFilePrint->action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrint->Click = [this] { PrintList(); };
    mnuFileSep = AddMenu(QStringLiteral("mnuSep"), QStringLiteral("-"), mnuFile);
    mnuFileExit = AddMenu(QStringLiteral("mnuFileExit"), QStringLiteral("&Exit"), mnuFile);
    mnuFileExit->Click = [this] { forms::Unload(*this); };
    mnuView = AddMenu(QStringLiteral("mnuView"), QStringLiteral("&View"));
    mnuViewFull = AddMenu(QStringLiteral("mnuViewFull"), QStringLiteral("&Full List"), mnuView);
    mnuViewFull->Click = [this] { SetFullList(true); };
    mnuViewActive = AddMenu(QStringLiteral("mnuViewActive"), QStringLiteral("&Active List"), mnuView);
    // Matches the initial m_fullList of false; SetFullList keeps the two check marks opposite from
    // then on.
    mnuViewActive->Checked(true);
    mnuViewActive->Click = [this] {
        SetFullList(false);
        // Brings the splitter back to the front after the list has been refilled.
        imgSplitter->ZOrder(0);
    };
    mnuHelp = AddMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpGen = AddMenu(QStringLiteral("mnuHelpGen"), QStringLiteral("&General Help"), mnuHelp);
    // F1 itself reaches the program's help key; the entry sends it.
    mnuHelpGen->Click = [this] { Public_Functions::DoSendKeys(QStringLiteral("{F1}"), false); };
    mnuSetup = AddMenu(QStringLiteral("mnuSetup"), QStringLiteral("&SetUp"));
    for (const auto& e : kConfigurationSetUpEntries) {
        forms::Menu* m = AddMenu(QString::fromLatin1(e.name), QString::fromLatin1(e.caption), mnuSetup);
        m_setupEntries.insert(QString::fromLatin1(e.name), m);
    }
    m_setupEntries.value(QStringLiteral("mnuHide"))->Enabled(false);
    m_setupEntries.value(QStringLiteral("mnuAddInterherdAnimalsOZRI"))->Enabled(false);
    m_setupEntries.value(QStringLiteral("mnuAddWestfaliaAnimalsOZRI"))->Enabled(false);
    m_setupEntries.value(QStringLiteral("mnuSetUpAddExist"))->Click = [this] { mnuSetUpAddExist_Click(); };
    // Kept off the menu bar: the right-button handlers of the tree and the list reach the set-up
    // entries through ShowSetUpMenu.
    mnuSetup->Visible(false);
    // Never shown: the medicine group switch and its two entries.
    forms::Menu* sw = AddMenu(QStringLiteral("mnuSwitchTreatmetMain"), QStringLiteral("Switch Medicine Group"));
    AddMenu(QStringLiteral("mnuSwitchTreatmentMoveTo"), QStringLiteral("Move to:"), sw);
    AddMenu(QStringLiteral("mnuSwitchTreatmentSep"), QStringLiteral("-"), sw);
    sw->Visible(false);
}

// Gives null for a name that is not in the table, so a caller with an uncertain name must test the
// result.
forms::Menu* frmConfiguration::SetUpMenuEntry(const QString& name) const { return m_setupEntries.value(name); }

// Removes every "|" wherever it stands, not just a leading one: "AB|1" becomes "AB1" and sets the
// flag to true. The flag pointer may be null when the caller does not need the answer.
QString frmConfiguration::StripNodeKeyMarker(const QString& strKey, bool* blnHadMarker)
{
    if (blnHadMarker) *blnHadMarker = strKey.contains(QLatin1Char('|'));
    QString k = strKey;
    k.remove(QLatin1Char('|'));
    return k;
}

QString frmConfiguration::SelectedNodeKey() const
{
    forms::Node* node = tvTreeView->SelectedItem();
    // An empty string stands for no selection, so callers need no null test of their own.
    return node ? StripNodeKeyMarker(node->Key()) : QString();
}

// ---- Opening ---------------------------------------------------------------------------

void frmConfiguration::Form_Load()
{
    fobjResizer = modResize::CreateFormResizer(*this);
    Caption(xavora::pf->SetTitle(QStringLiteral("Configuration")));
    // Must be read during loading: Form_Activate overwrites strLastForm with this form's name, and
    // Form_Unload needs the earlier value to decide whether to return to the main screen.
    m_lastForm = xavora::g->strLastForm;
    m_fullList = false;
    BuildListControls();
    // A named variable is needed because SizeControls takes its argument by reference and may
    // change it.
    double x = kConfigurationDesignSplitter;
    SizeControls(x);
}

// Fills an already loaded window in a fixed order: put the resizer to sleep, build the tree,
// select an area, fill its list, preselect an item, then wake the resizer and lay out again. The
// position and width arguments are ignored.
void frmConfiguration::frmConfigurationSetUpParams(long /*lngParentTop*/, long /*lngParentLeft*/, bool blnSubForm,
                                                   long /*intParentWidth*/, const QString& strTreeKey,
                                                   const QString& strEmptyListItemKey, const QString& strListItemKey,
                                                   const QString& strNewItemText, const QString& strNewItemType,
                                                   bool blnPRModeIn)
{
    // Asleep until ApplyRulesAndWake near the end, so the resizer does not act on a half-filled
    // window.
    if (fobjResizer) fobjResizer->Sleep();
    m_newItemText = strNewItemText;
    m_newItemType = strNewItemType;
    m_payrollMode = blnPRModeIn;
    m_subForm = blnSubForm;
    if (fobjResizer) fobjResizer->IsFormDropChild(blnSubForm);
    if (m_payrollMode) {
        BuildPayrollTree();
        // BuildPayrollTree has just added the key "C", so this lookup finds its node, the
        // employees.
        tvTreeView->SelectedItem(tvTreeView->Nodes().Item(QStringLiteral("C")));
        FillListForSelectedNode(true);
        HelpContextID(336);
    } else {
        BuildAreaTree();
        // The first area: "Parameters", else the older trees' first areas.
        for (const char* key : {"BMP", "PC", "DA"}) {
            // Ends the search once an area is selected. Item throws for a key the tree lacks, and
            // the empty catch lets the loop go on to the next one.
            if (tvTreeView->SelectedItem()) break;
            try {
                tvTreeView->SelectedItem(tvTreeView->Nodes().Item(QString::fromLatin1(key)));
            } catch (const vb::Error&) {
            }
        }
        if (forms::Node* node = tvTreeView->SelectedItem()) {
            node->Expanded(true);
            // The node carries "BMClosedFolder", so for the parameters area this switches the
            // picture to "BMOpenFolder".
            setNodeImage(node, QStringLiteral("OpenFolder"));
        }
        FillListForSelectedNode(true);
        // Quantities and the record of computed item types are emptied together; a type still
        // marked as computed without its quantities would make the two disagree.
        m_stockQuantities.clear();
        m_stockTypeComputed.clear();
        m_stockCacheCreated = true;
        xavora::pf->WhereCreator(true, QStringLiteral("Invoice"));
        QString sql;
        // Held in the member until Form_Unload closes it or CapitalFlowRecords replaces it.
        // Payroll mode does not come this way and leaves the member as it was.
        m_capitalFlow = Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), true, sql, true);
    }
    // Set before SetListNode, whose call of tvTreeView_NodeClick uses it to close the folder of
    // the area selected above.
    m_currentNode = tvTreeView->SelectedItem();
    // The two item keys change places here: this function receives the empty-item key first,
    // SetListNode expects the list-item key first. Both are strings, so the compiler would not
    // notice a mix-up.
    if (!strTreeKey.isEmpty()) SetListNode(strTreeKey, strListItemKey, strEmptyListItemKey);
    modResize::ApplyRulesAndWake(*this);
    // The position is read back from the control after the resizer has applied its rules, so the
    // final layout starts from where the splitter now stands.
    double x = SplitterLeft();
    SizeControls(x);
}

void frmConfiguration::SetListNode(const QString& strTreeKey, const QString& strListItemKey,
                                   const QString& strEmptyListItemKey)
{
    // The mode is set by hand instead of through SetFullList, which would fill the list for the
    // old area just before the click below fills it for the new one. Full mode comes first so that
    // the fill already uses it.
    mnuViewFull->Checked(true);
    mnuViewActive->Checked(false);
    m_fullList = true;
    forms::Node* node = nullptr;
    try {
        node = tvTreeView->Nodes().Item(strTreeKey);
    } catch (const vb::Error&) {
        node = nullptr;   // a key no area carries: the area shown stays
    }
    if (node) {
        tvTreeView->SelectedItem(node);
        tvTreeView_NodeClick(node);
    } else if (tvTreeView->SelectedItem()) {
        // The area stays the same, but its list must still be refilled because the mode has just
        // changed.
        FillListForSelectedNode(true);
    }
    auto& items = lvListView->ListItems();
    // Just the first character counts: "ewe" looks for a ghosted row whose text begins with "E".
    // Either search string may be empty, which switches its test off.
    const QString letter = strEmptyListItemKey.toUpper();
    const QString key = strListItemKey.toUpper();
    // Items count from 1. The first row that passes either test wins, so a ghosted row found by
    // its letter can come before the row with the exact key.
    for (int i = 1; i <= items.Count(); ++i) {
        forms::ListItem* it = items.Item(i);
        const bool byLetter = !letter.isEmpty() && it->Ghosted() && it->Text().left(1) == letter.left(1);
        const bool byKey = !key.isEmpty() && it->Key().toUpper() == key;
        if (byLetter || byKey) {
            lvListView->SelectedItem(it);
            // Leaves focus and scrolling to Form_Activate, because at this point the window may
            // not be on screen yet.
            m_itemPreselected = true;
            break;
        }
    }
}

void frmConfiguration::Form_Activate()
{
    xavora::g->strLastForm = QStringLiteral("frmConfiguration");
    if (m_itemPreselected && lvListView->SelectedItem()) {
        lvListView->SetFocus();
        lvListView->tree()->scrollToItem(lvListView->tree()->currentItem());
    }
}

// ---- The tree of areas -----------------------------------------------------------------

void frmConfiguration::addNode(const QString& key, const QString& caption, const QString& image)
{
    // The null relative makes the node a root, so addNode builds flat trees whose areas appear in
    // the order of the calls.
    forms::Node* node = tvTreeView->Nodes().Add(nullptr, forms::tvwLast, key, caption);
    // The image name is stored along with the icon, because setNodeImage later derives the open or
    // closed picture from its first two letters.
    node->Image(image, QIcon(m_images->ListImages(image).Picture));
}

void frmConfiguration::setNodeImage(forms::Node* node, const QString& suffix)
{
    if (!node) return;
    // Keeps the two-letter family and swaps the rest: "STClosedFolder" with the suffix
    // "OpenFolder" gives "STOpenFolder". If no such image exists, the node keeps its present
    // picture.
    const QString image = node->Image().left(2) + suffix;
    if (m_images->Exists(image)) node->Image(image, QIcon(m_images->ListImages(image).Picture));
}

void frmConfiguration::BuildAreaTree()
{
    // Node pointers taken before this call must not be used after it, which is why
    // RebuildTreeKeepingState resets m_currentNode first.
    tvTreeView->Nodes().Clear();
    addNode(QStringLiteral("DAD"), QStringLiteral("DataSet Detail"), QStringLiteral("STClosedFolder"));
    addNode(QStringLiteral("ST"), QStringLiteral("System Tools"), QStringLiteral("STClosedFolder"));
    addNode(QStringLiteral("BMP"), QStringLiteral("Parameters"), QStringLiteral("BMClosedFolder"));
}

void frmConfiguration::BuildPayrollTree()
{
    tvTreeView->Nodes().Clear();
    // The key "C" means employees in this tree but customers in the normal lists, so code that
    // acts on it has to consult the payroll flag too.
    const std::pair<const char*, const char*> areas[] = {
        {"PRP", "Payroll Parameters"}, {"EPR", "Employer Details"}, {"TAX", "Tax Office"},
        {"C", "Employees"}, {"XG", "Groups"}, {"PRC", "Calculation Files"}, {"OLC", "On-Line Configuration"}};
    for (const auto& a : areas)
        addNode(QString::fromLatin1(a.first), QString::fromLatin1(a.second), QStringLiteral("STClosedFolder"));
}

// Closes the previous area's folder, opens the new one and fills the list. Code that selects a
// node itself calls this afterwards to get the same effect as a real click.
void frmConfiguration::tvTreeView_NodeClick(forms::Node* node)
{
    // Clicks that arrive while the tree is being rebuilt are dropped, as they could refer to nodes
    // about to vanish.
    if (m_rebuilding || !node) return;
    // Closing comes before opening so that a second click on the same area ends with its folder
    // open.
    if (m_currentNode && !m_currentNode->Text().isEmpty()) setNodeImage(m_currentNode, QStringLiteral("ClosedFolder"));
    if (node->ForeColor() == forms::vbButtonFace) {
        // The passwords area while passwords are not the login method.
        m_dragSource = m_dropTarget = nullptr;
        // The drag pointers are cleared first because this removes the rows they may point to.
        lvListView->ListItems().Clear();
        mnuFilePrint->Enabled(false);
        ShowAreaMessage(true,
                        QStringLiteral("Password Login Method has not been configured.\rSet in DataSet Parameters."),
                        QStringLiteral(" "));
        // m_currentNode still names the area shown before, and the grey node's own folder stays
        // closed.
        return;
    }
    ShowAreaMessage(false);
    m_currentNode = node;
    setNodeImage(node, QStringLiteral("OpenFolder"));
    FillListForSelectedNode(true);
}

void frmConfiguration::ShowPasswordAreaState()
{
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT CFLoginMethod FROM Control"),
                                                          jet::dbOpenSnapshot);
    // With no control record the colour is left as it is.
    if (!rs->EOF_()) {
        forms::Node* node = nullptr;
        try {
            node = tvTreeView->Nodes().Item(QStringLiteral("PWD"));
        } catch (const vb::Error&) {
        }
        // The colour doubles as the area's state: tvTreeView_NodeClick refuses a node in
        // vbButtonFace. A trimmed "P" enables the area; anything else, including a null field,
        // greys it.
        if (node)
            node->ForeColor(vb::NzStr(rs->Fields(QStringLiteral("CFLoginMethod")).Value()).trimmed() ==
                                    QLatin1String("P")
                                ? forms::vbButtonText
                                : forms::vbButtonFace);
    }
    rs->Close();
    tvTreeView->widget()->update();
}

void frmConfiguration::RebuildTreeKeepingState()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Holds back painting while the nodes are replaced; the call with 0 at the end releases the
    // window again.
    API_Calls::SetLockedWindow(API_Calls::WindowHandle(this));
    m_rebuilding = true;
    m_currentNode = nullptr;
    // Selection and expansion are remembered by key, because the node objects themselves do not
    // survive the rebuild.
    const QString selected = tvTreeView->SelectedItem() ? tvTreeView->SelectedItem()->Key() : QString();
    QList<QPair<QString, bool>> expanded;
    for (int i = 1; i <= tvTreeView->Nodes().Count(); ++i) {
        forms::Node* n = tvTreeView->Nodes().Item(i);
        expanded << qMakePair(n->Key(), n->Expanded());
    }
    if (m_payrollMode)
        BuildPayrollTree();
    else
        BuildAreaTree();
    // A remembered key that the new tree lacks makes Item throw; that one is skipped and the rest
    // are still restored.
    for (const auto& e : expanded) {
        try {
            tvTreeView->Nodes().Item(e.first)->Expanded(e.second);
        } catch (const vb::Error&) {
        }
    }
    // Must be cleared before the click below, which would otherwise return at once and leave the
    // old list in place.
    m_rebuilding = false;
    try {
        forms::Node* node = tvTreeView->Nodes().Item(selected);
        tvTreeView->SelectedItem(node);
        tvTreeView_NodeClick(node);
    } catch (const vb::Error&) {
    }
    API_Calls::SetLockedWindow(0);
    QApplication::restoreOverrideCursor();
}

// ---- Layout and the splitter -----------------------------------------------------------

double frmConfiguration::SplitterLeft() const { return imgSplitter->Left(); }

// Everything follows from x, which is handed back with its clamped value so that the caller knows
// the position really used.
void frmConfiguration::SizeControls(double& x)
{
    const double formWidth = ScaleWidth();
    if (x < 1500) x = 1500;
    // Applied after the lower limit, so it wins on a narrow form: at a width of 6000, x becomes
    // 1000 even though the line above asks for 1500.
    if (x > formWidth - 5000) x = formWidth - 5000;
    picTitles->Move(0, 0, formWidth, kConfigurationTitlesHeight);
    const double treeWidth = x - kConfigurationTreeLeft;
    const double listLeft = x + 80;
    // For a form 11000 wide and x at 3000 this gives 11000 - 3200 = 7800. The list then runs from
    // 3080 to 10880 and leaves a margin of 120 on the right.
    const double listWidth = formWidth - (treeWidth + 200);
    lblTitle[0]->Move(kConfigurationTreeLeft, lblTitle[0]->Top(), treeWidth);
    lblTitle[1]->Move(listLeft + 15, lblTitle[1]->Top(), listWidth - 30);
    const double treeTop = picTitles->Height();
    double treeHeight = ScaleHeight() - (picTitles->Top() + picTitles->Height());
    if (sbStatusBar->Visible()) treeHeight -= sbStatusBar->Height();
    // The height goes below zero when the form is shorter than the title bar, so it is cut off at
    // zero here and in the moves below.
    tvTreeView->Move(kConfigurationTreeLeft, treeTop, treeWidth, std::max(0.0, treeHeight));
    // The list lines up with the tree: drawn with its own border, it needs
    // none of the 15 twips above and below that an older sunken border took.
    lvListView->Move(listLeft, treeTop, std::max(0.0, listWidth), std::max(0.0, treeHeight));
    // The bar, 75 twips wide by default, fills the gap of 80 between the tree and the list.
    imgSplitter->Move(x, treeTop, m_splitterWidth, std::max(0.0, treeHeight));
}

void frmConfiguration::MoveSplitterTo(double x)
{
    const double formWidth = ScaleWidth();
    if (x < 500)
        x = 500;
    else if (x > formWidth - 500)
        x = formWidth - 500;
    imgSplitter->Left(x);
    // SizeControls applies the tighter limits and moves the bar again. On a form 11000 wide, a
    // drag to 700 ends at 1500 and one to 9000 ends at 6000.
    SizeControls(x);
}

void frmConfiguration::Form_Resize()
{
    // The splitter's position lives in the control alone; laying out at a minimized size would
    // clamp it and lose the place the user chose.
    if (WindowState() == forms::vbMinimized) return;
    double x = SplitterLeft();
    SizeControls(x);
    if (fobjResizer) fobjResizer->resizeControls();
}

// ---- The View menu, printing and the keys ----------------------------------------------

void frmConfiguration::SetFullList(bool blnFull)
{
    // Set before the refill, since the lists read the mode through FullList(). Without a selected
    // area, just the flag and the check marks change.
    m_fullList = blnFull;
    mnuViewFull->Checked(blnFull);
    mnuViewActive->Checked(!blnFull);
    if (tvTreeView->SelectedItem()) FillListForSelectedNode(true);
}

void frmConfiguration::PrintList()
{
    forms::Node* node = tvTreeView->SelectedItem();
    if (!node || lvListView->ListItems().Count() == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A node with a parent gives "Parent - Child"; the areas built by addNode are roots, so their
    // header is the plain caption, such as "Parameters".
    const QString header = node->Parent() ? node->Parent()->Text() + QStringLiteral(" - ") + node->Text() : node->Text();
    bool printed = true;
    QString printer;
    try {
        rptListViewReport rpt;
        rpt.HeaderLines({header});
        rpt.List(lvListView);
        rpt.RunReport();
        // The list goes to the printer the user chooses; Cancel prints nothing.
        QApplication::restoreOverrideCursor();
        // A reference, so what the user chooses goes straight into the report that PrintReport
        // receives below.
        report::PrinterSettings& chosen = rpt.Report().Printer;
        // The wait cursor was taken off before the dialog, so leaving here on Cancel keeps the
        // pushes and pops of the cursor balanced.
        if (!report::ChoosePrinter(chosen, header, this)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Kept outside the try block for the failure message: the output file if one was chosen,
        // otherwise the device name. If both are empty, the message says that there is no printer.
        printer = chosen.OutputFile.isEmpty() ? chosen.DeviceName : chosen.OutputFile;
        printed = report::PrintReport(rpt.Report());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!printed)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Printing failed.\r\r") +
                                          (printer.isEmpty() ? QStringLiteral("There is no printer to print the list on.")
                                                             : QStringLiteral("The list could not be printed on '") +
                                                                   printer + QStringLiteral("'.")),
                                      forms::vbExclamation, xavora::g->g_strProgName, this);
}

void frmConfiguration::Form_KeyDown(int& KeyCode, int Shift)
{
    if (!Enabled()) return;
    // Copied because the F6 branch zeroes KeyCode before the Ctrl test at the end reads the key.
    const int key = KeyCode;
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        // Nothing of the form is touched after this call, as unloading may already have taken it
        // down.
        forms::Unload(*this);
        return;
    }
    if (KeyCode == forms::vbKeyF6) {
        KeyCode = 0;
        SetFullList(!m_fullList);
    }
    // Pressing Ctrl itself sets the flag whatever else is down. For another key, Shift must equal
    // the Ctrl mask, so Ctrl+Shift with a letter gives false.
    m_controlKeyHeld = key == forms::vbKeyControl || Shift == forms::vbCtrlMask;
}

void frmConfiguration::Form_QueryUnload(int& Cancel, int /*UnloadMode*/)
{
    // A nonzero Cancel keeps the window open while an action has marked it as busy.
    if (m_busy) Cancel = 1;
}

void frmConfiguration::Form_Unload(int& /*Cancel*/)
{
    // Stopped before the pointer is released, so the resizer can still reach the form's controls
    // during Kill.
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();
    if (m_capitalFlow) {
        try {
            // An error on closing is swallowed so that the remaining clean-up still runs, and the
            // pointer is released either way.
            m_capitalFlow->Close();
        } catch (const vb::Error&) {
        }
        m_capitalFlow.reset();
    }
    m_stockQuantities.clear();
    m_stockTypeComputed.clear();
    m_stockCacheCreated = false;
    xavora::g->g_blnConfigScreen = false;
    // Compares with the name saved in Form_Load, not with the global, which by now may hold this
    // form's own name.
    if (m_lastForm == QLatin1String("frmIntro")) {
        xavora::g->g_strLastAmendedItem.clear();
        Screen_Handling::ReturnToMainScreen(Name());
    }
}

// ---- The mouse in the tree and the list ------------------------------------------------

void frmConfiguration::lvListView_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y)
{
    // Runs for either button, so a right click selects the row that lvListView_MouseUp then reads
    // as the selected item. A press on empty space leaves m_dragSource null, and no drag can
    // start.
    forms::ListItem* hit = listItemAt(X, Y);
    if (hit) lvListView->SelectedItem(hit);
    m_dragSource = hit;
}

forms::ListItem* frmConfiguration::listItemAt(double X, double Y) const
{
    QTreeWidget* t = lvListView->tree();
    // Twips to pixels at 15 each: an X of 300 becomes 20. The point is then mapped to the
    // viewport, whose coordinates itemAt expects.
    const QPoint p(qRound(X / 15.0), qRound(Y / 15.0));
    return lvListView->itemOf(t->itemAt(t->viewport()->mapFrom(t, p)));
}

void frmConfiguration::lvListView_MouseMove(int Button, int /*Shift*/, double X, double Y)
{
    // Only a nominal code's row is dragged, onto another row.
    if (!(Button & forms::vbLeftButton) || !m_dragSource || !m_dragSource->Key().startsWith(QLatin1String("NOM")))
        return;
    // The first move with the left button down is enough to count as a drag; the release then goes
    // to the drop branch.
    m_nominalDragStarted = true;
    // Null when the pointer is over no row, so letting go there drops nothing.
    m_dropTarget = listItemAt(X, Y);
    if (m_dropTarget) lvListView->SelectedItem(m_dropTarget);   // the drop highlight
}

void frmConfiguration::lvListView_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    if (Button == forms::vbLeftButton && m_nominalDragStarted) {
        forms::ListItem* source = m_dragSource;
        forms::ListItem* target = m_dropTarget;
        // The drag state is copied and cleared before the drop is handled, so no old row pointer
        // remains if the handler changes the list. A release on the source row itself does
        // nothing.
        m_nominalDragStarted = false;
        m_dragSource = m_dropTarget = nullptr;
        if (source && target && target != source) NominalRowDropped(source, target);
        return;
    }
    if (Button != forms::vbRightButton) return;
    try {
        forms::ListItem* item = lvListView->SelectedItem();
        if (!item) return;
        const QString key = item->Key();
        // The fourth character is the type passed on and the fifth must be a digit from 1 to 9:
        // "STKA1" opens the menu for "A", while "STKA0" and the shorter "STKA" open nothing.
        if (key.startsWith(QLatin1String("STK")) && key.size() >= 5 && key.at(4).isDigit() && key.at(4) != u'0')
            ShowSetUpMenu(key.mid(3, 1));
    } catch (const vb::Error&) {
    }
}

void frmConfiguration::tvTreeView_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    if (Button != forms::vbRightButton) return;
    try {
        forms::Node* node = tvTreeView->SelectedItem();
        if (!node) return;
        const QString key = StripNodeKeyMarker(node->Key());
        // Tree keys hold the type one place earlier than list keys: after the marker is removed,
        // "XPA1" passes with P second and a digit fourth, and "A" goes to the menu. Here a 0
        // counts as a digit too.
        if (key.size() >= 4 && key.at(1) == u'P' && key.at(3).isDigit()) ShowSetUpMenu(key.mid(2, 1));
    } catch (const vb::Error&) {
    }
}

// ---- The milk-quality reporting rows of the parameters ---------------------------------

void frmConfiguration::AddOZRIReportingRows()
{
    // The heading has an empty key, which sets it apart from the parameter rows below it.
    forms::ListItem* heading = addRow(QString(), QStringLiteral("OZRI Reporting"));
    heading->Bold(true);
    vb::DictionaryPtr labels;
    Vorlen::LoadParameterLabels(labels, QStringLiteral("OZRI"));
    // Without labels the heading stands alone.
    if (!labels) return;
    for (const vb::Variant& name : labels->Keys()) {
        // Position 1 of an entry is its label and position 2 its value; a shorter array yields
        // empty text instead of an access past its end.
        const vb::VariantArray& entry = labels->Item(name).ArrayRef();
        const QString label = entry.size() > 1 ? vb::NzStr(entry[1]) : QString();
        const QString key = vb::NzStr(name);
        // An unset label says nothing about which parameter it belongs to, so the key is put in
        // front: key "K1" with label "Not Set" shows as "K1 (Not Set)". The comparison ignores
        // case.
        const QString text = label.toUpper() == QLatin1String("NOT SET")
                                 ? key + QStringLiteral(" (") + label + QLatin1Char(')')
                                 : label;
        forms::ListItem* row = addRow(key, text, QStringLiteral("NoAmend"));
        row->SubItems(1, entry.size() > 2 ? vb::NzStr(entry[2]) : QString());
    }
}
