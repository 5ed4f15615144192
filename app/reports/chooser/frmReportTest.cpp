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
#include "platform/jet/ado/Recordset.h"

using namespace forms;

QMap<QString, QString> frmReportTest::g_strAreaState;

namespace {

// Top of row k (1-16) of the criteria grid, and of its labels.
double rowTop(int k) { return 330 + 390 * (k - 1); }
double labelTop(int k) { return rowTop(k) + 60; }

} // namespace

frmReportTest::frmReportTest() : Form(QStringLiteral("frmReportTest"))
{
    Caption(QStringLiteral("Select Report"));
    BorderStyle(vbFixedDialog);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    Move(0, 0, 11445, 6480);

    imlTreeView = Add<ImageList>(QStringLiteral("imlTreeView"));
    for (const char* key : {"STClosedFolder", "Fav", "STOpenFolder", "FileAmendable", "ACClosedFolder", "ACOpenFolder",
                            "DSClosedFolder", "DSOpenFolder", "CMClosedFolder", "CMOpenFolder", "FMClosedFolder",
                            "FMOpenFolder", "BMClosedFolder", "BMOpenFolder", "SMClosedFolder", "SMOpenFolder",
                            "Printer", "NoAmend"})
        imlTreeView->Add(QString::fromLatin1(key), PlaceholderPicture(QString::fromLatin1(key)));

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
        l->Move(left, labelTop(1), width, 255);
        l->Visible(false);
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

    for (int n = 1; n <= 5; ++n) {
        cboEvent[n] = combo(n);
        lblcboEvent[n] = label(QStringLiteral("lblcboEvent"), n,
                               n == 1 ? QStringLiteral("Enterprise:") : QStringLiteral("Event Group:"), 120, 1995);
    }
    cboEvent1 = cboEvent[1];
    cboEvent2 = cboEvent[2];
    cboEvent3 = cboEvent[3];
    cboEvent4 = cboEvent[4];
    cboEvent5 = cboEvent[5];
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
    cmdExit->CausesValidation(false);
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

}

frmReportTest::~frmReportTest() = default;
