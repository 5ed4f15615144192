// The report chooser's form: its controls, loading and unloading, the area
// tabs, the group tree, the report list, the splitter, keys and dragging
// reports onto "My Favourites".
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/ui/ImageList.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "app/ui/frmMenusEntry.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

using namespace forms;

// Holds, for each area tab that has been left, the group key, report key and criteria values
// joined by backslashes. It is static, so the entries outlive a single form and a tab can be put
// back as it was when the chooser is opened again in the same run.
QMap<QString, QString> frmReportTest::g_strAreaState;

namespace {

// Passes the events of one widget to a handler; true from the handler takes the event.
class EventHook : public QObject {
public:
    // The hook becomes a child of the widget it watches and is deleted with it, which is why
    // callers can create one with new and keep no pointer.
    EventHook(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return m_handler(e); }

private:
    std::function<bool(QEvent*)> m_handler;
};

// A format of its own lets the tree tell a dragged report from other dragged data, such as text
// from another program.
const char* const kReportMime = "application/x-xavora-report";

// Top of row k (1-16) of the criteria grid, and of its labels.
double rowTop(int k) { return 330 + 390 * (k - 1); }
// Labels sit 60 below the top of their row so that their text lines up with the taller boxes: row
// 1 has its box at 330 and its label at 390, row 2 has 720 and 780.
double labelTop(int k) { return rowTop(k) + 60; }

} // namespace

// Builds the controls and attaches the handlers, but loads no reports. The criteria controls are
// created hidden and stacked on the first row, and the tabs are added later by
// frmReportTestSetUpParams.
frmReportTest::frmReportTest() : Form(QStringLiteral("frmReportTest"))
{
    Caption(QStringLiteral("Select Report"));
    BorderStyle(vbFixedDialog);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    ScaleWidth(11445);
    ScaleHeight(6480);

    // Folder pictures come in pairs whose keys share their first two letters, such as
    // STClosedFolder and STOpenFolder. groupClick builds one key from the other, so a new folder
    // style needs both pictures under that pattern.
    imlTreeView = Add<ImageList>(QStringLiteral("imlTreeView"));
    for (const char* key : {"STClosedFolder", "Fav", "STOpenFolder", "FileAmendable", "ACClosedFolder", "ACOpenFolder",
                            "DSClosedFolder", "DSOpenFolder", "CMClosedFolder", "CMOpenFolder", "FMClosedFolder",
                            "FMOpenFolder", "BMClosedFolder", "BMOpenFolder", "SMClosedFolder", "SMOpenFolder",
                            "Printer", "NoAmend"})
        imlTreeView->Add(QString::fromLatin1(key), ProgramPicture(QString::fromLatin1(key)));

    tabArea = Add<TabStrip>(QStringLiteral("tabArea"));
    tabArea->Move(90, 120, 11235, 6255);

    // Left: the group tree, the splitter and the report list under their titles.
    fraChoose = Add<Frame>(QStringLiteral("fraChoose"));
    fraChoose->Caption(QString());
    fraChoose->Move(180, 450, 6120, 5805);
    picTitles = Add<PictureBox>(QStringLiteral("picTitles"), fraChoose);
    picTitles->Move(90, 150, 7185, 300);
    lblTitle[0] = Add<Label>(QStringLiteral("lblTitle"), picTitles, 0);
    lblTitle[0]->Caption(QStringLiteral(" General Area:"));
    lblTitle[0]->BorderStyle(1);
    lblTitle[0]->Move(0, 12, 2016, 270);
    lblTitle[1] = Add<Label>(QStringLiteral("lblTitle"), picTitles, 1);
    lblTitle[1]->Caption(QStringLiteral(" Reports:"));
    lblTitle[1]->BorderStyle(1);
    lblTitle[1]->Move(2070, 15, 3210, 270);
    lblAddToFav = Add<Label>(QStringLiteral("lblAddToFav"), picTitles);
    lblAddToFav->Caption(QStringLiteral("Add To Favourites"));
    lblAddToFav->ForeColor(0xFF0000);   // blue
    lblAddToFav->FontUnderline(true);
    lblAddToFav->BackStyle(0);
    lblAddToFav->Alignment(1);
    lblAddToFav->Move(3930, 45, 1875, 255);
    tvTreeView = Add<TreeView>(QStringLiteral("tvTreeView"), fraChoose);
    tvTreeView->Move(90, 495, 1800, 4560);
    // The groups all stand at the top level: no room is kept for branches
    // before them, which the list beside them needs.
    tvTreeView->tree()->setRootIsDecorated(false);
    imgSplitter = Add<Image>(QStringLiteral("imgSplitter"), fraChoose);
    imgSplitter->Move(2025, 480, 105, 4545);
    imgSplitter->widget()->setCursor(Qt::SplitHCursor);
    lvListView = Add<ListView>(QStringLiteral("lvListView"), fraChoose);
    lvListView->Move(2220, 480, 2820, 4560);
    lvListView->FullRowSelect(true);

    // Right: the criteria panel.
    fraRHSHolder = Add<Frame>(QStringLiteral("fraRHSHolder"));
    fraRHSHolder->Caption(QString());
    fraRHSHolder->Move(6390, 450, 4845, 3240);
    fraBasicCriteria = Add<Frame>(QStringLiteral("fraBasicCriteria"), fraRHSHolder);
    fraBasicCriteria->Caption(QStringLiteral("Basic Criteria"));
    fraBasicCriteria->Move(45, 0, 4755, 3195);

    auto label = [this](const QString& name, int index, const QString& caption, double left, double width) {
        Label* l = Add<Label>(name, fraBasicCriteria, index);
        l->Caption(caption);
        l->BackStyle(0);
        l->Move(left, labelTop(1), width, 255);
        l->Visible(false);
        l->ZOrder(1);   // labels stay behind the boxes they name
        return l;
    };
    auto combo = [this](int n) {
        ComboBox* c = Add<ComboBox>(QStringLiteral("cboEvent%1").arg(n), fraBasicCriteria);
        c->Move(1455, rowTop(1), 3045, 315);
        c->Visible(false);
        return c;
    };
    auto text = [this](const QString& name, double left, double width) {
        TextBox* t = Add<TextBox>(name, fraBasicCriteria);
        t->Move(left, rowTop(1), width, 315);
        t->Visible(false);
        return t;
    };
    auto picker = [this](const QString& name, double left) {
        DTPicker* d = Add<DTPicker>(name, fraBasicCriteria);
        d->Move(left, rowTop(1), 1275, 315);
        // The globals may not exist yet when the form is constructed, so a default date stands in
        // for today's date in that case.
        d->Value(vb::Variant(xavora::g ? xavora::g->g_dtmToday : vb::Date()));
        d->Visible(false);
        return d;
    };
    auto check = [this](const QString& name, const QString& caption, double left, double width, int value) {
        CheckBox* c = Add<CheckBox>(name, fraBasicCriteria);
        c->Caption(caption);
        c->Value(value);
        c->Move(left, labelTop(1), width, 255);
        c->Visible(false);
        return c;
    };

    // Counting starts at 1 so that the array index agrees with the number in the control's name;
    // element 0 is not filled here.
    for (int n = 1; n <= 5; ++n) {
        cboEvent[n] = combo(n);
        lblcboEvent[n] = label(QStringLiteral("lblcboEvent"), n,
                               n == 1 ? QStringLiteral("Enterprise:") : QStringLiteral("Event Group:"), 120, 1995);
    }
    // These are second names for the controls in the array, not further controls, so a change made
    // through either name shows in both.
    cboEvent1 = cboEvent[1];
    cboEvent2 = cboEvent[2];
    cboEvent3 = cboEvent[3];
    cboEvent4 = cboEvent[4];
    cboEvent5 = cboEvent[5];
    // The empty first entry only pads the array, so that textCaptions[n] belongs to txtEvent
    // number n.
    const QString textCaptions[] = {QString(), QStringLiteral("Batch No."), QStringLiteral("Comment"),
                                    QStringLiteral("Comment")};
    for (int n = 1; n <= 3; ++n) {
        txtEvent[n] = text(QStringLiteral("txtEvent%1").arg(n), 1455, 3045);
        lbltxtEvent[n] = label(QStringLiteral("lbltxtEvent"), n, textCaptions[n], 120, 1995);
    }
    txtEvent1 = txtEvent[1];
    txtEvent2 = txtEvent[2];
    txtEvent3 = txtEvent[3];
    txtRangeEventFrom = text(QStringLiteral("txtRangeEventFrom"), 1455, 765);
    txtRangeEventTo = text(QStringLiteral("txtRangeEventTo"), 2670, 765);
    lbltxtRangeEvent = label(QStringLiteral("lbltxtRangeEvent"), -1, QStringLiteral("Text Range Event 1"), 120, 1335);
    lbltxtRangeEventTo = label(QStringLiteral("lbltxtRangeEventTo"), -1, QStringLiteral("TO"), 2310, 345);
    chkEvent1 = check(QStringLiteral("chkEvent1"), QStringLiteral("View Comment"), 105, 1560, 1);
    for (int n = 1; n <= 2; ++n) {
        dtpEvent[n] = picker(QStringLiteral("dtpEvent%1").arg(n), 1455);
        lbldtpEvent[n] = label(QStringLiteral("lbldtpEvent"), n, QStringLiteral("Date Event %1").arg(n), 120, 1995);
    }
    dtpEvent1 = dtpEvent[1];
    dtpEvent2 = dtpEvent[2];
    // Three sets of date range controls are made, and the first has no number in its names:
    // chkUseDate, chkUseDate1, chkUseDate2. The third differs from the others in its caption and
    // in starting unticked.
    for (int r = 0; r <= 2; ++r) {
        const QString suffix = r == 0 ? QString() : QString::number(r);
        chkUseDateN[r] = check(QStringLiteral("chkUseDate") + suffix,
                               r == 2 ? QStringLiteral("Action Date") : QStringLiteral("Use Dates"), 95, 1335,
                               r == 2 ? 0 : 1);
        lblDateFromN[r] = label(QStringLiteral("lblDateFrom") + suffix, -1, QStringLiteral("FROM"), 2025, 390);
        dtpFromN[r] = picker(QStringLiteral("dtpFrom") + suffix, 1455);
        lblDateToN[r] = label(QStringLiteral("lblDateTo") + suffix, -1, QStringLiteral("TO"), 2835, 345);
        dtpToN[r] = picker(QStringLiteral("dtpTo") + suffix, 3240);
    }
    chkUseDate = chkUseDateN[0];
    chkUseDate1 = chkUseDateN[1];
    chkUseDate2 = chkUseDateN[2];
    lblDateFrom = lblDateFromN[0];
    lblDateFrom1 = lblDateFromN[1];
    lblDateFrom2 = lblDateFromN[2];
    dtpFrom = dtpFromN[0];
    dtpFrom1 = dtpFromN[1];
    dtpFrom2 = dtpFromN[2];
    lblDateTo = lblDateToN[0];
    lblDateTo1 = lblDateToN[1];
    lblDateTo2 = lblDateToN[2];
    dtpTo = dtpToN[0];
    dtpTo1 = dtpToN[1];
    dtpTo2 = dtpToN[2];
    lblDateNoCheck = label(QStringLiteral("lblDateNoCheck"), -1, QStringLiteral("Event Group:"), 120, 1995);
    lblNoEvents = label(QStringLiteral("lblNoEvents"), -1, QStringLiteral("This Report Has No Criteria Settings"), 105,
                        4395);
    lblNoEvents->Alignment(2);
    lblNoEvents->FontBold(true);
    lblNoEvents->WordWrap(true);
    // Replaces the one-line position given by the label helper with a box 500 high, so that the
    // wrapped text has room for a second line.
    lblNoEvents->Move(105, 390, 4395, 500);

    // The buttons below the criteria.
    auto button = [this](const QString& name, const QString& caption, double top) {
        CommandButton* b = Add<CommandButton>(name);
        b->Caption(caption);
        b->Move(7635, top, 2490, 315);
        return b;
    };
    cmdDefaults = button(QStringLiteral("cmdDefaults"), QStringLiteral("Reset Defaults"), 3740);
    cmdDefaults->Visible(false);
    cmdGoReport = button(QStringLiteral("cmdGoReport"), QStringLiteral("Show &Report"), 4230);
    cmdReportCriteria = button(QStringLiteral("cmdReportCriteria"), QStringLiteral("Show F&ull Criteria"), 4830);
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Exit"), 5340);
    // Moving to this button does not trigger validation of the control being left, so a
    // half-filled criterion cannot hold the user in the form.
    cmdExit->CausesValidation(false);
    cmdExit->Leaves(true);   // leaves, past anything refused
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("F1  Help"), 5790);
    cmdHelp->CausesValidation(false);

    // The processing panel, shown over the criteria while work runs.
    fraProcessing = Add<Frame>(QStringLiteral("fraProcessing"));
    fraProcessing->Caption(QStringLiteral("Processing"));
    fraProcessing->BorderStyle(0);
    fraProcessing->Move(60, 450, 4755, 2775);
    fraProcessing->Visible(false);
    aniPie = Add<Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(1897, 600, 960, 960);
    lblAction = Add<Label>(QStringLiteral("lblAction"), fraProcessing);
    lblAction->Alignment(2);
    lblAction->FontBold(true);
    lblAction->WordWrap(true);
    lblAction->Move(120, 1680, 4515, 495);
    prgProgress = Add<ProgressBar>(QStringLiteral("prgProgress"), fraProcessing);
    prgProgress->Move(120, 2280, 4515, 255);
    prgProgress->Visible(false);

    // This has to come after all the controls are created, since it reaches through their pointers
    // to attach the handlers.
    connectSpineEvents();
    Load = [this] { Form_Load(); };
    Activate = [] {
        if (xavora::g) xavora::g->strLastForm = QStringLiteral("frmNewSelect");
    };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
}

frmReportTest::~frmReportTest()
{
    if (xavora::pf) {
        // An exception leaving a destructor would end the program, so a failed log write is
        // dropped.
        try {
            xavora::pf->WriteLogFile(4, QStringLiteral("frmReportTest Terminated :("));
        } catch (const vb::Error&) {
        }
    }
}

void frmReportTest::connectSpineEvents()
{
    tabArea->Click = [this] { tabArea_Click(); };
    tvTreeView->NodeClick = [this](Node* node) { tvTreeView_NodeClick(node); };
    // The clicked item is ignored because lvListView_Click reads the list's selection itself. That
    // lets the mouse, the keyboard and the form's own code share one handler.
    lvListView->ItemClick = [this](ListItem*) { lvListView_Click(); };
    lvListView->DblClick = [this] { lvListView_DblClick(); };
    // Handling the release of a key lets a selection moved by the keyboard load its criteria. Keys
    // that leave the selection where it was cost nothing, as lvListView_Click returns early for an
    // unchanged report.
    lvListView->KeyUp = [this](int& KeyCode, int Shift) { lvListView_KeyUp(KeyCode, Shift); };
    lvListView->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == 13) lvListView_DblClick();
        else if (KeyCode == 46) lvListView_Delete();
    };
    lblAddToFav->Click = [this] { lblAddToFav_Click(); };
    imgSplitter->MouseDown = [this](int b, int s, double x, double y) { imgSplitter_MouseDown(b, s, x, y); };
    imgSplitter->MouseMove = [this](int b, int s, double x, double y) { imgSplitter_MouseMove(b, s, x, y); };
    imgSplitter->MouseUp = [this](int b, int s, double x, double y) { imgSplitter_MouseUp(b, s, x, y); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    connectDragToFavourites();
}

// One hook on the list starts the drag, and another on the tree judges the target and takes the
// drop; m_blnDragging links the two. Both watch the viewports, because that is where Qt delivers
// mouse and drag events for item views.
void frmReportTest::connectDragToFavourites()
{
    // A report dragged out of the list onto "My Favourites" in the tree.
    QWidget* listPort = lvListView->tree()->viewport();
    QWidget* treePort = tvTreeView->tree()->viewport();
    treePort->setAcceptDrops(true);
    // The press position is needed by later calls of the handler, after this function has
    // returned, so it is held by a shared pointer that the lambda keeps alive.
    auto pressAt = std::make_shared<QPoint>();
    new EventHook(listPort, [this, listPort, pressAt](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) {
            *pressAt = static_cast<QMouseEvent*>(e)->position().toPoint();
            // Returning false lets the list handle the press as well, which it needs to select the
            // row that may then be dragged.
            return false;
        }
        if (e->type() != QEvent::MouseMove) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        // A move starts nothing without the left button, in the user designed mode where
        // favourites are off, or when no report is selected.
        if (!(me->buttons() & Qt::LeftButton) || m_blnDisableFavs || !lvListView->SelectedItem()) return false;
        // The distance is the sideways and downward movement added together. With a start distance
        // of 10, moving 6 across and 3 down gives 9 and is still a click, while 6 and 4 begin a
        // drag.
        if ((me->position().toPoint() - *pressAt).manhattanLength() < QApplication::startDragDistance()) return false;
        lvListView_StartDrag();
        auto* drag = new QDrag(listPort);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kReportMime), selectedReportKey().toUtf8());
        drag->setMimeData(mime);
        // The call returns only when the drag has ended, so the tree's drop handler has already
        // had its turn when m_blnDragging is tested below. The drag object owns the mime data and
        // is itself deleted by Qt.
        drag->exec(Qt::CopyAction);
        if (m_blnDragging) {
            // Dropped anywhere but the tree.
            m_blnDragging = false;
            m_dropHighlight = nullptr;
            lvListView_Click();
        }
        return true;
    });
    new EventHook(treePort, [this](QEvent* e) {
        auto nodeAt = [this](const QPointF& pos) {
            return tvTreeView->nodeOf(tvTreeView->tree()->itemAt(pos.toPoint()));
        };
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto* de = static_cast<QDropEvent*>(e);
            // Data in another format is left to the tree's own handling.
            if (!de->mimeData()->hasFormat(QString::fromLatin1(kReportMime))) return false;
            if (tvTreeView_DragOver(nodeAt(de->position()))) {
                de->setDropAction(Qt::CopyAction);
                de->accept();
            } else {
                de->setDropAction(Qt::IgnoreAction);
                de->accept();   // keep receiving moves; the drop itself is refused
            }
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            // The report key carried by the drag is not read back here; tvTreeView_DragDrop is
            // given just the node under the pointer.
            tvTreeView_DragDrop(nodeAt(de->position()));
            de->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    });
}

// Binds the wrapper objects to their controls, lays out the left side, creates the progress
// objects and connects the criteria panel. The globals must exist by now, and m_blnLoaded is set
// last, once all of that is done.
void frmReportTest::Form_Load()
{
    auto& g = *xavora::g;
    if (forms::Form* menus = frmMenusForm()) Icon(menus->Icon());
    g.strLastForm = QStringLiteral("frmNewSelect");

    m_ulvExit.Client(cmdExit);
    m_ulvHelp.Client(cmdHelp);
    m_ulvHelp.Use(QStringLiteral("HELP"));
    m_ulvGoReport.Client(cmdGoReport);
    m_ulvReportCriteria.Client(cmdReportCriteria);
    m_ulvChkEvent1.Client(chkEvent1);
    for (int r = 0; r <= 2; ++r) {
        m_ulvChkUseDate[r].Client(chkUseDateN[r]);
        m_ulvDtpFrom[r].Client(dtpFromN[r]);
        m_ulvDtpTo[r].Client(dtpToN[r]);
    }
    for (int n = 1; n <= 2; ++n) m_ulvDtpEvent[n].Client(dtpEvent[n]);
    for (int n = 1; n <= 5; ++n) m_ulvCboEvent[n].Client(cboEvent[n]);
    for (int n = 1; n <= 3; ++n) m_ulvTxtEvent[n].Client(txtEvent[n]);
    m_ulvTxtRangeEventFrom.Client(txtRangeEventFrom);
    m_ulvTxtRangeEventTo.Client(txtRangeEventTo);

    // SizeControls takes its argument by reference and may correct it, so a variable is needed.
    // The starting position of 2025 lies within the limits and is kept.
    float x = static_cast<float>(imgSplitter->Left());
    SizeControls(x);

    clsShowProg = std::make_shared<CShowProgress>();
    m_clsProgressBar = std::make_unique<CProgressBar>();
    m_clsProgressBar->prgProgressBar(prgProgress);
    m_blnQLExports = g.MY_USER_NO.trimmed() == QLatin1String("1817");
    ConnectCriteriaPanel();
    m_blnLoaded = true;
}

// In RPT mode the area, group, report and criteria go into globals, from which
// frmReportTestSetUpParams reopens the chooser at the same place. RPT|UD mode empties those
// globals instead, and another mode leaves them alone.
void frmReportTest::Form_Unload(int& /*Cancel*/)
{
    auto& g = *xavora::g;
    if (m_strChooserMode == QLatin1String("RPT")) {
        g.g_strLastArea = m_strCurrentArea;
        // The values are read while the criteria controls are still registered, before the
        // clearing below. If reading fails, the global is emptied so that older values are not
        // offered with this report.
        try {
            xavora::g_strReportCriteriaValues = currentCriteriaValues();
        } catch (const vb::Error&) {
            xavora::g_strReportCriteriaValues.clear();
        }
        if (Node* node = tvTreeView->SelectedItem()) g.g_LastReportGroup = node->Key();
        // With an empty list there is no report to remember, and the earlier g_LastReport stays.
        if (lvListView->ListItems().Count() > 0) g.g_LastReport = selectedReportKey();
    } else if (m_strChooserMode == QLatin1String("RPT|UD")) {
        g.g_strLastArea.clear();
        xavora::g_strReportCriteriaValues.clear();
        g.g_LastReportGroup.clear();
        g.g_LastReport.clear();
    }
    clsShowProg.reset();
    m_clsProgressBar.reset();
    m_dicReportTitles.clear();
    m_colCriteriaControls.clear();
    g.ValidationObjList = nullptr;
    m_blnLoaded = false;
}

void frmReportTest::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // The decision on whether a key leaves the form belongs to DoEscapeOrNot, which is also told
    // which control has the focus; without pf the key is ignored here.
    if (!xavora::pf) return;
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) cmdExit_Click();
}

void frmReportTest::cmdExit_Click() { forms::Unload(*this); }

// ---------------------------------------------------------------- set-up

void frmReportTest::frmReportTestSetUpParams(const QString& strModeIn)
{
    // Builds the tabs for the given mode, then picks the area, group and report in that order,
    // since each list depends on the choice before it. The mode is stored as well, and Form_Unload
    // uses it to decide what to remember.
    auto& g = *xavora::g;
    // While this flag is set tabArea_Click returns at once, so clearing and adding tabs cannot
    // fill the tree from a half-built tab strip.
    m_blnSettingUpTabs = true;
    tabArea->Clear();
    const bool ud = strModeIn == QLatin1String("RPT|UD");
    int modules = 0;
    // A module counts when its level is not zero, whatever its sign. Levels of 1, 0, -2 and 0 with
    // no stock module give 2, which is enough for the favourites tab; a single module does not get
    // one.
    for (int level : {int(g.g_intACCLevel), int(g.g_intBMLevel), int(g.g_intFMLevel), int(g.g_intSMLevel)})
        if (std::abs(level) > 0) ++modules;
    if (!g.g_blnNoLStock || g.g_blnStockControl) ++modules;
    if (!ud && modules > 1) tabArea->Add(0, QStringLiteral("FAV"), QStringLiteral("Fa&vourites"));
    if (!ud) {
        // Here the level must be above zero, so a negative one counts as a module but brings no
        // reports tab.
        if (g.g_intBMLevel > 0) tabArea->Add(0, QStringLiteral("VET"), QStringLiteral("&Reports"));
        m_blnDisableFavs = false;
    } else {
        tabArea->Add(0, QStringLiteral("BM"), QStringLiteral("&User Designed Reports"));
        tabArea->bar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(TwipsToPixels(3000)));
        m_blnDisableFavs = true;
    }
    m_blnSettingUpTabs = false;

    try {
        // A failure with the favourites file is ignored, so that the chooser still opens.
        xavora::fp->checkIniExists(INI_FAVREPORTS);
    } catch (const vb::Error&) {
    }
    HideProcessingPanel();
    m_strChooserMode = strModeIn;
    // Without a tab there is no area to select and Item(1) below would have nothing to return, so
    // just the title is set.
    if (tabArea->Count() == 0) {
        Caption(xavora::pf->SetTitle(Caption()));
        return;
    }

    // The area left last, else the first.
    Tab* tab = nullptr;
    if (!g.g_strLastArea.isEmpty()) {
        // The remembered area may have no tab in the present mode or with the present modules. The
        // lookup then raises an error, and the first tab is used.
        try {
            tab = tabArea->Item(g.g_strLastArea);
        } catch (const vb::Error&) {
            tab = nullptr;
        }
    }
    if (!tab) tab = tabArea->Item(1);
    tabArea->SelectedItem(tab);

    // A remembered group comes first. Otherwise the favourites tab is tried, and if its list is
    // empty the second tab is opened, so that the user does not start with nothing to choose from.
    // Without a favourites tab the group already selected is used, with ALL as the fallback.
    if (!g.g_LastReportGroup.isEmpty()) {
        selectNode(g.g_LastReportGroup);
    } else if (hasTab(QStringLiteral("FAV"))) {
        tabArea->SelectedItem(tabArea->Item(QStringLiteral("FAV")));
        selectNode(QStringLiteral("ALL"));
        if (lvListView->ListItems().Count() == 0 && tabArea->Count() > 1) {
            tabArea->SelectedItem(tabArea->Item(2));
            selectNode(QStringLiteral("ALL"));
            SelectFirstReport();
        }
    } else {
        if (Node* node = tvTreeView->SelectedItem()) groupClick(node);
        if (lvListView->ListItems().Count() == 0) selectNode(QStringLiteral("ALL"));
    }
    // Whichever branch ran, the selected group is opened here; groupClick ignores the call if that
    // group is already open and the form is visible.
    if (Node* node = tvTreeView->SelectedItem(); node && !node->Text().isEmpty()) groupClick(node);

    if (!g.g_LastReport.isEmpty()) {
        try {
            ListItem* item = lvListView->ListItems().Item(g.g_LastReport);
            lvListView->SelectedItem(item);
            // The remembered key is cleared because lvListView_Click does nothing for an unchanged
            // report, and the report's criteria must be set up before RestoreCriteriaValues puts
            // the old values back.
            m_strLastReportKey.clear();
            lvListView_Click();
            RestoreCriteriaValues();
        } catch (const vb::Error&) {
        }
    } else {
        // With no earlier report to restore, the main date range covers the year up to today.
        dtpTo->Value(vb::Variant(g.g_dtmToday));
        dtpFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -1, g.g_dtmToday)));
        lvListView_Click();
    }
    Caption(xavora::pf->SetTitle(Caption()));
    // The label is created visible, and lvListView_Click does not hide it for a selected report,
    // so the mode without favourites has to do it here.
    if (m_blnDisableFavs) lblAddToFav->Visible(false);
}

bool frmReportTest::hasTab(const QString& key) const
{
    // The tabs are searched one by one, counting from 1, because looking up an absent key raises
    // an error.
    for (int i = 1; i <= tabArea->Count(); ++i)
        if (tabArea->Item(i)->Key() == key) return true;
    return false;
}

bool frmReportTest::selectNode(const QString& key)
{
    // A key that is not in the tree raises an error before the selection is touched, so on false
    // the earlier node stays selected.
    try {
        Node* node = tvTreeView->Nodes().Item(key);
        tvTreeView->SelectedItem(node);
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// ---------------------------------------------------------------- tabs, tree, list

QString frmReportTest::selectedReportKey() const
{
    // An empty string means that nothing is selected, and callers test for that instead of a null
    // item. The group and area versions below work the same way.
    ListItem* item = lvListView->SelectedItem();
    return item ? item->Key() : QString();
}

QString frmReportTest::selectedGroupKey() const
{
    Node* node = tvTreeView->SelectedItem();
    return node ? node->Key() : QString();
}

QString frmReportTest::selectedAreaKey() const
{
    Tab* tab = tabArea->SelectedItem();
    return tab ? tab->Key() : QString();
}

QString frmReportTest::currentCriteriaValues()
{
    // SetEventsSelection wants somewhere to put a message, but nobody reads it here. The two
    // buttons' present states are passed back in as they are.
    QString message;
    return SetEventsSelection(m_strCriteriaSpec, cmdGoReport->Enabled(), cmdReportCriteria->Enabled(), message,
                              QString());
}

// Saves the state of the area being left, rebuilds the tree for the new one, and then restores
// that area's group, report and criteria if it was open before. Saving has to come first, as the
// rest replaces the tree and the list it reads from.
void frmReportTest::tabArea_Click()
{
    if (m_blnSettingUpTabs) return;
    const QString area = selectedAreaKey();
    // A click on the open tab changes nothing once the form is visible. Before that the work goes
    // ahead, so the first fill is not skipped.
    if (area == m_strCurrentArea && Visible()) return;

    // Remember the area being left.
    if (lvListView->ListItems().Count() > 0 && tvTreeView->SelectedItem() && !m_strCurrentArea.isEmpty())
        g_strAreaState[m_strCurrentArea] =
            selectedGroupKey() + QLatin1Char('\\') + selectedReportKey() + QLatin1Char('\\') + currentCriteriaValues();

    const QString state = g_strAreaState.value(area);
    tvTreeView->Nodes().Clear();
    // Clearing the tree removes the node this pointer refers to. If it were kept, groupClick would
    // try to put a closed folder picture on a node that no longer exists.
    m_nodOpenFolder = nullptr;
    m_strCurrentArea = area;
    addAreaGroups(area);

    if (!m_blnDisableFavs) {
        if (area != QLatin1String("FAV")) {
            // Added after the area's own groups, it also gives dragged reports a target; the
            // favourites tab itself has no need of it.
            Node* fav = tvTreeView->Nodes().Add(nullptr, tvwLast, QStringLiteral("FAV"), QStringLiteral("My Favourites"));
            setNodeImage(fav, QStringLiteral("STClosedFolder"));
            tvTreeView->Visible(true);
            imgSplitter->Visible(true);
            lblTitle[0]->Visible(true);
            // The tree as wide as its groups' names need, the splitter with it.
            float x = static_cast<float>(std::max(imgSplitter->Left(), tvTreeView->Left() + TreeWidthForGroups()));
            // The splitter moves right for long names but not left for short ones. With the tree
            // at 90 and the splitter at 2025, a needed width of 2200 gives 2290, while 1500 gives
            // 1590 and 2025 stays. The call also undoes the wide list that the favourites tab
            // leaves behind.
            SizeControls(x);
        } else {
            // The list takes the tree's place, and the splitter goes with the tree.
            tvTreeView->Visible(false);
            imgSplitter->Visible(false);
            lblTitle[0]->Visible(false);
            // The list widens by as much as it moves left, so its right edge stays put: from 2130
            // to 90 it gains 2040. If it already stands at the tree's place the gain is 0, and
            // repeating the step does no harm.
            const double listGrow = lvListView->Left() - tvTreeView->Left();
            lvListView->Move(tvTreeView->Left(), Control::kKeep, lvListView->Width() + listGrow);
            // The title lies inside picTitles while the tree lies inside the frame around it, so
            // the picture box's own left is taken off: 90 less 90 gives 0.
            const double titleLeft = tvTreeView->Left() - picTitles->Left();
            const double titleGrow = lblTitle[1]->Left() - titleLeft;
            lblTitle[1]->Move(titleLeft, Control::kKeep, lblTitle[1]->Width() + titleGrow);
        }
    }

    const QStringList parts = state.isEmpty() ? QStringList() : splitAreaState(state);
    if (!parts.isEmpty()) {
        selectNode(parts.value(0));
    } else if (tvTreeView->Nodes().Count() > 0) {
        tvTreeView->SelectedItem(tvTreeView->Nodes().Item(1));
    }
    Node* node = tvTreeView->SelectedItem();
    if (!node) return;
    // The group must be opened before the saved report is looked up, because this call fills the
    // list.
    groupClick(node);

    if (parts.isEmpty()) {
        SelectFirstReport();
        return;
    }
    try {
        ListItem* item = lvListView->ListItems().Item(parts.value(1));
        lvListView->SelectedItem(item);
        lvListView_Click();
        // RestoreCriteriaValues takes no argument, so the saved values are handed over through the
        // global. A report that is no longer in the list raises an error above, and this step is
        // then skipped.
        xavora::g_strReportCriteriaValues = parts.value(2);
        RestoreCriteriaValues();
    } catch (const vb::Error&) {
    }
}

// Splits at the first two backslashes only, so criteria values may contain more of them:
// ALL\R12\a\b gives ALL, R12 and a\b. Missing parts come back empty, and the result always has
// three entries.
QStringList frmReportTest::splitAreaState(const QString& state)
{
    const int first = state.indexOf(QLatin1Char('\\'));
    if (first < 0) return {state, QString(), QString()};
    const int second = state.indexOf(QLatin1Char('\\'), first + 1);
    if (second < 0) return {state.left(first), state.mid(first + 1), QString()};
    return {state.left(first), state.mid(first + 1, second - first - 1), state.mid(second + 1)};
}

void frmReportTest::tvTreeView_NodeClick(Node* node) { groupClick(node); }

void frmReportTest::groupClick(Node* node)
{
    if (!node) return;
    m_dropHighlight = nullptr;
    m_blnDragging = false;
    // The area is part of the key because different tabs can hold a group with the same key: VET
    // with ALL gives VETALL, and FAV with ALL gives FAVALL. Changing tabs therefore loads the list
    // again.
    const QString nodeKey = selectedAreaKey() + node->Key();
    if (nodeKey == m_strCurrentNodeKey && Visible()) return;
    m_strCurrentNodeKey = nodeKey;
    // The first two letters of the picture's name give the folder style, so STClosedFolder becomes
    // STOpenFolder and back. The old folder is closed before the new one is opened, so that a
    // group opened twice in a row ends up open.
    if (m_nodOpenFolder) setNodeImage(m_nodOpenFolder, m_nodOpenFolder->Image().left(2) + QStringLiteral("ClosedFolder"));
    setNodeImage(node, node->Image().left(2) + QStringLiteral("OpenFolder"));
    m_nodOpenFolder = node;
    LoadGroupReports();
    SelectFirstReport();
}

void frmReportTest::SelectFirstReport()
{
    if (lvListView->ListItems().Count() == 0) return;
    lvListView->SelectedItem(lvListView->ListItems().Item(1));
    lvListView_Click();
}

void frmReportTest::lvListView_Click()
{
    // With nothing to choose, an empty specification and both flags false are passed on, instead
    // of a report's settings.
    if (lvListView->ListItems().Count() == 0) {
        QString message;
        SetEventsSelection(QString(), false, false, message, QString());
        return;
    }
    ListItem* item = lvListView->SelectedItem();
    const QString key = item ? item->Key() : QString();
    // Another click or key release on the same report stops here, so PerformReportAction does not
    // run again over criteria the user may have changed. Code that needs a fresh start clears
    // m_strLastReportKey first.
    if (key == m_strLastReportKey) return;
    if (!key.isEmpty()) {
        if (!m_blnDisableFavs) lblAddToFav->Visible(true);
        // The name of the item's picture is what marks a report as a favourite here, so the
        // picture and this caption have to change together.
        lblAddToFav->Caption(item->SmallIcon() == QLatin1String("Fav") ? QStringLiteral("Remove From Favourites")
                                                                        : QStringLiteral("Add To Favourites"));
    } else {
        lblAddToFav->Visible(false);
    }
    PerformReportAction(key, 2, 0);
    // Remembered after the action has finished, so if the action raises an error the next click on
    // the report tries again.
    m_strLastReportKey = key;
}

void frmReportTest::lvListView_KeyUp(int& /*KeyCode*/, int /*Shift*/) { lvListView_Click(); }

void frmReportTest::lvListView_DblClick()
{
    // A disabled report button blocks this route too, so a double click cannot run what the button
    // would refuse.
    if (lvListView->ListItems().Count() == 0 || selectedReportKey().isEmpty() || !cmdGoReport->Enabled()) return;
    Control::Raise(cmdGoReport->Click);
}

void frmReportTest::setNodeImage(Node* node, const QString& strImage)
{
    if (!node) return;
    // The name is stored with the icon, and groupClick reads it back to find the matching folder.
    // A name missing from the image list is still stored but shows an empty icon.
    node->Image(strImage, imlTreeView->Exists(strImage) ? QIcon(imlTreeView->ListImages(strImage).Picture) : QIcon());
}

void frmReportTest::setItemImage(ListItem* item, const QString& strImage)
{
    if (!item) return;
    // The stored name matters as much as the icon, since lvListView_Click compares it with Fav.
    item->SmallIcon(strImage, imlTreeView->Exists(strImage) ? QIcon(imlTreeView->ListImages(strImage).Picture) : QIcon());
}

// ---------------------------------------------------------------- splitter and layout

double frmReportTest::TreeWidthForGroups() const
{
    // Asks the tree's own delegate how wide each group would be drawn, and returns the widest in
    // twips with the frame and scroll bar added.
    QTreeWidget* tree = tvTreeView->tree();
    // Applies the style and font now, since measuring may happen before the tree has been shown.
    tree->ensurePolished();
    QStyleOptionViewItem opt;
    opt.initFrom(tree->viewport());
    opt.widget = tree;
    opt.font = tree->font();
    opt.fontMetrics = tree->fontMetrics();
    const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    // The tree may have no icon size of its own, and then the style's small icon size is used;
    // without it the names would be measured too narrow.
    opt.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(icon, icon);
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QModelIndex index = tree->model()->index(tree->indexOfTopLevelItem(*it), 0);
        // A child item has no top-level position, so its index is invalid and it is not measured.
        // Indentation is added only when the root level shows branches, which the constructor
        // turns off.
        if (!(*it)->parent() && index.isValid())
            widest = std::max(widest, tree->indentation() * (tree->rootIsDecorated() ? 1 : 0)
                                          + tree->itemDelegate()->sizeHint(opt, index).width());
    }
    // The frame counts on both sides, and the scroll bar only while it shows: a widest name of
    // 120, a frame of 1 and a bar of 17 make 139 pixels.
    int need = widest + 2 * tree->frameWidth();
    if (tree->verticalScrollBar()->isVisible())
        need += tree->verticalScrollBar()->sizeHint().width();
    return forms::PixelsToTwips(need);
}

// Lays out the left side around the splitter position x and hands the corrected position back
// through the reference. Later lines read sizes set by earlier ones, so their order matters.
void frmReportTest::SizeControls(float& x)
{
    if (x < 1700) x = 1700;
    // In a frame 6120 wide, x is held between 1700 and 3120, which leaves both tree and list
    // usable. This limit is applied last and wins if the frame is too narrow for both.
    if (x > fraChoose->Width() - 3000) x = static_cast<float>(fraChoose->Width() - 3000);
    tvTreeView->Width(x - tvTreeView->Left());
    imgSplitter->Left(x);
    picTitles->Width(fraChoose->Width() - picTitles->Left() - 30);
    lvListView->Left(x + imgSplitter->Width());
    // Uses the tree width set just above. For x at 2025 the tree is 1935 wide and the list gets
    // 3895; starting at 2130 it ends at 6025, just inside the frame of 6120.
    lvListView->Width(fraChoose->Width() - (tvTreeView->Width() + tvTreeView->Left() + 200));
    lblTitle[0]->Width(tvTreeView->Width());
    lblTitle[0]->Left(tvTreeView->Left() - picTitles->Left());
    // The titles are placed relative to picTitles, so its left is subtracted to bring them over
    // the tree and the list.
    lblTitle[1]->Left(lvListView->Left() + 15 - picTitles->Left());
    lblTitle[1]->Width(lvListView->Width() - 30);
    tvTreeView->Top(picTitles->Top() + picTitles->Height());
    lvListView->Top(tvTreeView->Top());
    // The titles end at 450, so in a frame 5805 high the tree gets 5255, with 100 left free below.
    // The list and the splitter copy the tree's top and height and so must come after it.
    tvTreeView->Height(fraChoose->Height() - (picTitles->Top() + picTitles->Height()) - 100);
    lvListView->Height(tvTreeView->Height());
    imgSplitter->Top(tvTreeView->Top());
    imgSplitter->Height(tvTreeView->Height());
}

// Mouse moves also arrive when nothing is being dragged, so this flag tells imgSplitter_MouseMove
// which ones should move the splitter.
void frmReportTest::imgSplitter_MouseDown(int, int, double, double) { m_blnMovingSplitter = true; }

void frmReportTest::imgSplitter_MouseUp(int, int, double, double) { m_blnMovingSplitter = false; }

void frmReportTest::imgSplitter_MouseMove(int, int, double X, double)
{
    if (!m_blnMovingSplitter) return;
    // X is measured from the splitter's own left edge, so that edge is added to get a position in
    // the frame: 2025 with an X of 230 gives 2225. The 30 taken off keeps the pointer slightly
    // inside the bar.
    double pos = imgSplitter->Left() + X - 30;
    // This is a coarse limit taken from the form's width; SizeControls then applies the narrower
    // one that depends on the frame.
    pos = std::max(500.0, std::min(pos, Width() - 500));
    float x = static_cast<float>(pos);
    SizeControls(x);
}
