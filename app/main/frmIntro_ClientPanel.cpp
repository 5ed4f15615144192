// The main screen's client panel: whose data set is open and how fresh it is.
#include "app/main/frmIntro.h"

#include "app/reports/summaries/HerdSummaryData.h"
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/Xav_Functions_Client.h"
#include "app/main/frmVetNewRefreshEntry.h"
#include "app/ui/modResize.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace {

// Red sits in the low byte, then green, then blue: 192, 255, 192 gives 0xC0FFC0 here, and 255,
// 192, 192 gives 0xC0C0FF below.
constexpr long kFresh = 192 + (255 << 8) + (192 << 16);   // light green
constexpr long kStale = 255 + (192 << 8) + (192 << 16);   // light red
constexpr double kFitWidth = 2415;

// A label takes a single ampersand as the mark of an access key, so text from the data must have
// it doubled to show: "Hill & Dale" becomes "Hill && Dale". Works on a copy, leaving the plain
// text free for the tags.
QString doubled(const QString& s)
{
    QString t = s;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Creates the panel's controls inside fraClientInfo, which must already exist. Run it before
// LoadClientPanel or MainScreenClientDetails, as both use the label pointers without a null test.
// Each picture box is made before the labels placed in it, because a control's parent is passed
// when it is added.
void frmIntro::buildClientPanel()
{
    auto label = [this](const char* name, forms::Control* in, double l, double t, double w, double h) {
        auto* lbl = Add<forms::Label>(QString::fromLatin1(name), in);
        lbl->Move(l, t, w, h);
        // Transparent background, so the fresh or stale colour of the box behind shows through the
        // text.
        lbl->BackStyle(0);
        lbl->DblClick = [this] { ClientPanel_DblClick(); };
        return lbl;
    };
    // Fixed captions share the name "Label" and are told apart by index. No pointer is kept, since
    // this code never changes them afterwards.
    auto arrayLabel = [this](int index, const char* caption, forms::Control* in, double l, double t) {
        auto* lbl = Add<forms::Label>(QStringLiteral("Label"), in, index);
        lbl->Caption(QString::fromLatin1(caption));
        lbl->AutoSize(true);
        lbl->Move(l, t);
        lbl->BackStyle(0);
        lbl->DblClick = [this] { ClientPanel_DblClick(); };
    };
    // Equal Y1 and Y2 make the line horizontal.
    auto line = [this](const char* name, int index, double y) {
        auto* ln = Add<forms::Line>(QString::fromLatin1(name), fraClientInfo, index);
        ln->X1(120);
        ln->X2(2370);
        ln->Y1(y);
        ln->Y2(y);
        return ln;
    };
    fraClientInfo->DblClick = [this] { ClientPanel_DblClick(); };
    lblClient_ref = label("lblClient_ref", fraClientInfo, 990, 150, 1395, 195);
    lblClient_ref->FontBold(true);
    arrayLabel(0, "Client :", fraClientInfo, 90, 240);
    lblClient_name = label("lblClient_name", fraClientInfo, 600, 450, 1305, 240);
    lblClient_FarmName = label("lblClient_FarmName", fraClientInfo, 285, 720, 1935, 240);
    lblClient_FarmName->FontBold(true);
    line("lnMisc", 2, 1050);
    line("lnMisc", 0, 1080);
    arrayLabel(1, "Phone Nos. :", fraClientInfo, 90, 1170);
    lblClient_Tel1 = label("lblClient_Tel1", fraClientInfo, 540, 1410, 1425, 240);
    lblClient_Tel2 = label("lblClient_Tel2", fraClientInfo, 540, 1680, 1425, 240);
    line("lnMisc", 1, 2040);
    lblClient_Comment1 = label("lblClient_Comment1", fraClientInfo, 30, 2100, 2415, 585);
    lblClient_Comment1->WordWrap(true);
    lnCom = line("lnCom", -1, 2700);
    lblClient_Comment2 = label("lblClient_Comment2", fraClientInfo, 30, 2760, 2415, 585);
    lblClient_Comment2->WordWrap(true);
    picDataSourceQuality = Add<forms::PictureBox>(QStringLiteral("picDataSourceQuality"), fraClientInfo);
    picDataSourceQuality->Move(30, 3390, 2445, 330);
    picDataSourceQuality->BackColor(kFresh);
    picDataSourceQuality->DblClick = [this] { ClientPanel_DblClick(); };
    arrayLabel(6, "Data Source :", picDataSourceQuality, 60, 90);
    lblClient_Datasource = Add<forms::Label>(QStringLiteral("lblClient_Datasource"), picDataSourceQuality);
    lblClient_Datasource->Move(1080, 60, 1305, 240);
    lblClient_Datasource->BackStyle(0);
    picDataSourceLastDates = Add<forms::PictureBox>(QStringLiteral("picDataSourceLastDates"), fraClientInfo);
    picDataSourceLastDates->Move(30, 3720, 2445, 705);
    picDataSourceLastDates->BackColor(kFresh);
    picDataSourceLastDates->DblClick = [this] { ClientPanel_DblClick(); };
    arrayLabel(3, "Last Action :", picDataSourceLastDates, 60, 435);
    lblClient_LastAct = label("lblClient_LastAct", picDataSourceLastDates, 990, 435, 1395, 240);
    picDataSourceLastDatesLastRec =
        Add<forms::PictureBox>(QStringLiteral("picDataSourceLastDatesLastRec"), picDataSourceLastDates);
    // Lies over the top of picDataSourceLastDates, ending at 315 (-30 + 345), above the "Last
    // Action" labels at 435. The two halves can therefore be coloured separately: this box for the
    // last recording, its parent for the last action.
    picDataSourceLastDatesLastRec->Move(-30, -30, 2505, 345);
    picDataSourceLastDatesLastRec->BackColor(kFresh);
    arrayLabel(2, "Last Rec. :", picDataSourceLastDatesLastRec, 90, 120);
    lblClient_LastRec = label("lblClient_LastRec", picDataSourceLastDatesLastRec, 960, 120, 1455, 240);
    lblClient_UID = Add<forms::Label>(QStringLiteral("lblClient_UID"), fraClientInfo);
    lblClient_UID->Move(30, 4440, 615, 195);
    // Never shown by this code; the label just holds the UID for MainScreenClientDetails. The
    // holding label below does the same through its tag.
    lblClient_UID->Visible(false);
    lblClient_holding = Add<forms::Label>(QStringLiteral("lblClient_holding"), fraClientInfo);
    lblClient_holding->Move(630, 4440, 615, 195);
    lblClient_holding->Visible(false);
}

// Fills the panel from the data set's tables, the parameters and the global dates. Captions get
// display text with doubled ampersands, while tags keep the plain text that
// MainScreenClientDetails hands to other screens. The data set must be open, and buildClientPanel
// must have run.
void frmIntro::LoadClientPanel()
{
    auto& g = *xavora::g;
    auto& db = *xavora::g_dbDataSet;
    staStatus->Panels()(QStringLiteral("CODE"))->Text(QStringLiteral("Code : ") + g.g_strCurrentDataSet);
    staStatus->Panels()(QStringLiteral("NAME"))->Text(QStringLiteral("Name : ") + g.g_strCurrentDataSetName);

    const QString caption = Xav_Functions_Vorlen::GetDataSetCaption();
    // In Jet's LIKE the asterisk stands for any run of characters, so this finds records whose
    // type contains a caret anywhere. Only the first row is used; with none, the client labels
    // stay as they were.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NARecType LIKE '*^*'"),
                                            jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        auto field = [&rs](const char* name) { return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()); };
        // Not passed through doubled(), unlike the fields below: the tag set further down turns
        // each "&&" of this caption back into "&".
        lblClient_ref->Caption(caption);
        lblClient_FarmName->Caption(doubled(field("NABusName")));
        lblClient_name->Caption(doubled(field("NAName")));
        lblClient_holding->Caption(field("NAMAFFHold"));
        lblClient_holding->Tag(field("NAMAFFHold"));
        lblClient_Tel1->Caption(doubled(field("NAWorkTel")));
        lblClient_Tel2->Caption(doubled(field("NAMobileTel")));
        const QString com1 = xavora::pf->GetParameterField(QStringLiteral("XavClientCom1"));
        const QString com2 = xavora::pf->GetParameterField(QStringLiteral("XavClientCom2"));
        lblClient_Comment1->Caption(doubled(com1));
        lblClient_Comment2->Caption(doubled(com2));
        // The divider is shown only when there is a second comment to set apart.
        lnCom->Visible(!com2.isEmpty());
        // Fitting comes after the captions are set, as it works on the label's current text. The
        // two comment labels wrap instead and are left out.
        for (auto* lbl : {lblClient_name, lblClient_FarmName, lblClient_Tel1, lblClient_Tel2})
            Xav_Functions::FitLabelCaption(*lbl, kFitWidth, false);
        lblClient_Comment1->Tag(com1);
        lblClient_Comment2->Tag(com2);
        lblClient_ref->Tag(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    rs->Close();

    rs = db.OpenRecordset(QStringLiteral("SELECT CFXavDataSource, CFXavUID FROM Control"), jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        const QString source = vb::NzStr(rs->Fields(QStringLiteral("CFXavDataSource")).Value());
        QString code = source;
        // One trailing "$" is dropped for the lookup only: "AB$" is searched as "AB", but source
        // keeps the full text for the fallback caption.
        if (code.endsWith(QLatin1Char('$'))) code.chop(1);
        bool found = false;
        if (m_importSources) {
            // A failed lookup counts as not found, so the panel still fills and shows the raw
            // source code.
            try {
                found = xavora::DAO_ADO->AlignADORS(m_importSources, code, QStringLiteral("Code"));
            } catch (const vb::Error&) {
                found = false;
            }
        }
        if (found) {
            // Reads the row on which the lookup left m_importSources, so nothing may move that
            // recordset in between.
            lblClient_Datasource->Caption(doubled(vb::NzStr(m_importSources->Fields(QStringLiteral("ShortDescription")).Value()).trimmed()));
            lblClient_Datasource->Tag(vb::NzStr(m_importSources->Fields(QStringLiteral("Code")).Value()).trimmed());
        } else {
            lblClient_Datasource->Caption(doubled(source));
        }
        lblClient_UID->Caption(vb::NzStr(rs->Fields(QStringLiteral("CFXavUID")).Value()));
    }
    rs->Close();

    // Both boxes start as fresh on each load; otherwise a stale colour from an earlier load would
    // remain after newer data came in.
    picDataSourceLastDates->BackColor(kFresh);
    picDataSourceLastDatesLastRec->BackColor(kFresh);
    const vb::Date computerToday = vb::Today();
    // 42 days back from the computer's date: on 30 June the limit is 19 May. The tests below are
    // strict, so 19 May still counts as fresh and 18 May is stale.
    const vb::Date sixWeeksAgo = computerToday - 42;
    // A block report run has its own milk recording date, which replaces the data set's last one.
    const vb::Date lastRec = xavora::g_blnBlockReportRun ? xavora::g_dtmBlockRunMilkRecording : xavora::g_dtmLastMilkRecording;
    if (lastRec.serial > 0) {
        lblClient_LastRec->Caption(vb::ToQDate(lastRec).toString(QStringLiteral("dd/MM/yyyy")));
        if (vb::DateOnly(lastRec) < sixWeeksAgo) picDataSourceLastDatesLastRec->BackColor(kStale);
    } else {
        // A zero or negative serial means no recording date, which is shown as "None" and coloured
        // stale.
        lblClient_LastRec->Caption(QStringLiteral("None"));
        picDataSourceLastDatesLastRec->BackColor(kStale);
    }
    lblClient_LastAct->Caption(vb::ToQDate(g.g_dtmToday).toString(QStringLiteral("dd/MM/yyyy")));
    // The data set's own current date is measured against the computer's; measured against itself
    // it could never turn stale.
    if (vb::DateOnly(g.g_dtmToday) < sixWeeksAgo) picDataSourceLastDates->BackColor(kStale);
}

// Lets the client details be edited in a dialog and copies the accepted values straight into the
// labels, without running LoadClientPanel again. The client reference, data source and dates are
// not touched.
void frmIntro::ClientPanel_DblClick()
{
    auto& g = *xavora::g;
    // Tested before the reporting-only flag, so a user at another level hears just the beep, even
    // with reporting-only access.
    if (g.g_intXavLevel != 1) {
        forms::Beep();
        return;
    }
    if (g.g_blnRPT) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("You have Reporting Only access: the client details cannot be changed."),
                                      forms::vbInformation, g.g_strProgName);
        return;
    }
    frmVetNewRefreshArgs args;
    args.intMode = 3;
    args.owner = this;
    args.blnShowWhenNotSetUp = true;
    args.afterShow = [&](const frmVetNewRefreshDetails& frm) {
        // After a cancel every label and tag keeps its value.
        if (!frm.blnCancelled) {
            lblClient_name->Caption(doubled(frm.name));
            lblClient_FarmName->Caption(doubled(frm.busName));
            lblClient_Tel1->Caption(doubled(frm.tel1));
            lblClient_Tel2->Caption(doubled(frm.tel2));
            lblClient_Comment1->Caption(doubled(frm.comment1));
            lblClient_Comment2->Caption(doubled(frm.comment2));
            lblClient_UID->Caption(frm.uid);
            lblClient_holding->Caption(frm.holding);
            lblClient_holding->Tag(frm.holding);
            // An error here is shown to the user and goes no further, so the fitting, tags and
            // divider below still follow the new details.
            try {
                Xav_Functions::SetDemoClientDetails();
            } catch (const vb::Error& e) {
                modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, g.g_strProgName);
            }
            for (auto* lbl : {lblClient_name, lblClient_FarmName, lblClient_Tel1, lblClient_Tel2})
                Xav_Functions::FitLabelCaption(*lbl, kFitWidth, false);
            // As in LoadClientPanel, the tags take the plain text: "Cows & calves" stays as typed
            // here, while the caption holds "Cows && calves".
            lblClient_Comment1->Tag(frm.comment1);
            lblClient_Comment2->Tag(frm.comment2);
            lnCom->Visible(!frm.comment2.isEmpty());
        }
    };
    // The callback must be in args before this call, which is what opens the dialog.
    frmVetNewRefreshShow(args);
}
