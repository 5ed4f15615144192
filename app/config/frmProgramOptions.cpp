// The options editor's window: its pages and controls, the opening by set-up
// type, the window sizes, the title and first focus, the busy panel, the keys
// and the unload.
#include "app/config/frmProgramOptions.h"

#include "app/Globals.h"
#include "app/ui/Resizer.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

// Where a page that is not in use waits.
constexpr double kOptionsPageAway = -20000000;
// Left edge of the page in use. ShowBusyPanel compares a page's Left with this exact value to tell
// whether it is in use, so a page placed anywhere else would not be hidden under the panel.
constexpr double kOptionsPageLeft = 60;

} // namespace

// Makes the controls of the window, page by page, at their design places.
struct frmProgramOptionsBuilder {
    using CheckBox = forms::CheckBox;
    using ComboBox = forms::ComboBox;
    using Frame = forms::Frame;
    using Label = forms::Label;
    using TextBox = forms::TextBox;

    // The form being built. The builder keeps no controls of its own: it adds them to the form and
    // stores the pointers other code needs in the form's members. It is needed only while the
    // constructor runs.
    frmProgramOptions& f;

    // A null container puts the frame on the window itself, which is how the pages are made;
    // groups pass their page. The index tells apart frames that share a name, such as fraCheck 1
    // to 8.
    Frame* frame(const char* name, forms::Control* in, const QString& caption, double l, double t, double w, double h,
                 int index = -1)
    {
        Frame* fr = f.Add<Frame>(QString::fromLatin1(name), in, index);
        fr->Caption(caption);
        fr->Move(l, t, w, h);
        return fr;
    }
    // A label given no name joins the shared "lblOption" series under the next free index. Pass a
    // name, or keep the returned pointer, for a label that other code must find again.
    Label* label(forms::Control* in, const QString& caption, double l, double t, double w, const char* name = nullptr,
                 int index = -1)
    {
        // Static, so the numbering runs on from page to page and into later windows of the same
        // run. The index of an unnamed label therefore differs from one opening to the next and
        // must not be relied on.
        static int seq = 0;
        Label* lb = name ? f.Add<Label>(QString::fromLatin1(name), in, index)
                         : f.Add<Label>(QStringLiteral("lblOption"), in, ++seq);
        lb->Caption(caption);
        lb->Move(l, t, w, 255);
        return lb;
    }
    TextBox* text(const char* name, forms::Control* in, double l, double t, double w)
    {
        TextBox* b = f.Add<TextBox>(QString::fromLatin1(name), in);
        b->Move(l, t, w, 315);
        return b;
    }
    CheckBox* check(const char* name, forms::Control* in, const QString& caption, double l, double t, double w)
    {
        CheckBox* c = f.Add<CheckBox>(QString::fromLatin1(name), in);
        c->Caption(caption);
        c->Move(l, t, w, 255);
        return c;
    }
    // The default style lets the user type as well as choose. The store checks page makes its
    // boxes itself in the list style, where the text has to be one of the entries.
    ComboBox* combo(const char* name, forms::Control* in, double l, double t, double w, int style = forms::vbComboDropdown)
    {
        ComboBox* c = f.Add<ComboBox>(QString::fromLatin1(name), in);
        c->Style(style);
        c->Move(l, t, w, 315);
        return c;
    }
    forms::DTPicker* date(const char* name, forms::Control* in, double l, double t, double w)
    {
        auto* d = f.Add<forms::DTPicker>(QString::fromLatin1(name), in);
        d->Move(l, t, w, 315);
        return d;
    }
    forms::OptionButton* option(const char* name, forms::Control* in, const QString& caption, double l, double t,
                                double w)
    {
        auto* o = f.Add<forms::OptionButton>(QString::fromLatin1(name), in);
        o->Caption(caption);
        o->Move(l, t, w, 255);
        return o;
    }
    forms::UpDown* updown(const char* name, forms::Control* in, double l, double t)
    {
        auto* u = f.Add<forms::UpDown>(QString::fromLatin1(name), in);
        u->Move(l, t, 255, 315);
        return u;
    }
    // Buttons sit on the window and not on a page, so the same ones serve every page. The top of
    // 3390 is that of the small window; SizeForm moves them for the other sizes.
    forms::CommandButton* button(const char* name, const QString& caption, double l)
    {
        auto* b = f.Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(caption);
        b->Move(l, 3390, 1455, 375);
        return b;
    }

    void dataSetDetail()
    {
        Frame* p = f.fraDataSetDetail = frame("fraDataSetDetail", nullptr, QString(), 60, 0, 7740, 3300);
        label(p, QStringLiteral("DataSet Code (Short Name)"), 120, 300, 2400);
        f.txtDSN = text("txtDSN", p, 2640, 240, 1800);
        label(p, QStringLiteral("DataSet Description"), 120, 720, 2400);
        f.txtCFFullName = text("txtCFFullName", p, 2640, 660, 4920);
        label(p, QStringLiteral("Business Name"), 120, 1140, 2400);
        f.txtCFBusinessName = text("txtCFBusinessName", p, 2640, 1080, 4920);
        label(p, QStringLiteral("Sign On Date"), 120, 1560, 2400);
        f.dtpSignOn = date("dtpSignOn", p, 2640, 1500, 1800);
        f.chkCFArchive = check("chkCFArchive", p, QStringLiteral("Archive Data"), 2640, 1980, 1800);
        // Carries the same text as the check box before it and lies over that box's caption, 300
        // to the right of its left edge. It starts hidden.
        f.lblInfo52 = label(p, QStringLiteral("Archive Data"), 2940, 1980, 1500, "lblInfo", 52);
        f.lblInfo52->Visible(false);
        f.chkTempArchive = check("chkTempArchive", p, QStringLiteral("Temp. Unlock Archive Data"), 4560, 1980, 3000);
    }

    void dataSetParameters()
    {
        // The page is 3700 high where the plain small pages are 3300. The extra 400 matches the
        // 400 in the DAP row of the set-up table, which moves the buttons down by the same amount;
        // change both together.
        Frame* p = f.fraGenParams = frame("fraGenParams", nullptr, QString(), 60, 0, 7740, 3700);
        label(p, QStringLiteral("Currency"), 120, 300, 900);
        f.txtCurSymbol = text("txtCurSymbol", p, 1080, 240, 600);
        label(p, QStringLiteral("Decimal Places"), 1860, 300, 1380);
        f.txtDP = text("txtDP", p, 3300, 240, 600);
        label(p, QStringLiteral("Login Method"), 4200, 300, 1300);
        f.cboLoginMethod = combo("cboLoginMethod", p, 5580, 240, 1980);
        f.chkMain = check("chkMain", p, QStringLiteral("Allow System Generated Events"), 120, 720, 4600);
        Frame* sys = frame("fraSystemChecks", p, QString(), 120, 1020, 4800, 2560);
        f.chkEmpBirthday = check("chkEmpBirthday", sys, QStringLiteral("Add Reminder for Employees Birthdays"), 120, 240, 4560);
        f.chkAutoDep = check("chkAutoDep", sys, QStringLiteral("Auto Calculate Asset Depreciation"), 120, 630, 4560);
        f.chkStats = check("chkStats", sys, QStringLiteral("Update Stats / System Reminders on Entry"), 120, 1020, 4560);
        f.chkVAT = check("chkVAT", sys, QStringLiteral("Check for VAT Update"), 120, 1410, 4560);
        f.chkDCs = check("chkDCs", sys, QStringLiteral("Check for Debtors / Creditors"), 120, 1800, 4560);
        f.chkAniMAFF = check("chkAniMAFF", sys, QStringLiteral("Check for Passport / Movement Notifications Rqd."), 120,
                             2190, 4560);
        Frame* views = frame("fraDefaultViews", p, QStringLiteral("Default Views"), 5040, 1020, 2580, 1400);
        f.chkHectares = check("chkHectares", views, QStringLiteral("Area in Hectares"), 120, 300, 2400);
        f.chkMonths = check("chkMonths", views, QStringLiteral("Animal Ages in Months"), 120, 660, 2400);
        f.chkJobView = check("chkJobView", views, QStringLiteral("Customer Job View"), 120, 1020, 2400);
    }

    void fieldParameters()
    {
        Frame* p = f.fraFMParams = frame("fraFMParams", nullptr, QString(), 60, 0, 7740, 3300);
        f.chkRB209 = check("chkRB209", p, QStringLiteral("Record RB209 Information"), 240, 360, 4000);
        f.chkLERAPS = check("chkLERAPS", p, QStringLiteral("Record Leraps"), 240, 780, 4000);
    }

    // One page serves both cattle (BMP) and sheep (SMP). The groups and the labels that are kept
    // in members can be reached by the loading code, which is told which of the two it is filling.
    void fertilityParameters()
    {
        Frame* p = f.fraBMParams = frame("fraBMParams", nullptr, QString(), 60, 0, 7740, 5950);
        Frame* gen = f.fraFertGeneral = frame("fraFertGeneral", p, QStringLiteral("General Fertility"), 60, 120, 7620, 1150);
        label(gen, QStringLiteral("Voluntary Waiting"), 120, 300, 1560);
        f.txtVWP = text("txtVWP", gen, 1740, 240, 555);
        // The tag holds a readable name for the box, worded like the label beside it. Keep the two
        // in step when the caption changes.
        f.txtVWP->Tag(QStringLiteral("Voluntary Waiting"));
        label(gen, QStringLiteral("(Days from Calving)"), 2360, 300, 1680);
        f.lblServe2PD = label(gen, QStringLiteral("Service to PD"), 4100, 300, 1380);
        f.txtServe2PD = text("txtServe2PD", gen, 5520, 240, 555);
        label(gen, QStringLiteral("(Days from Service)"), 6120, 300, 1470);
        label(gen, QStringLiteral("Predict Due Date"), 120, 700, 1560);
        f.txtPredictDue = text("txtPredictDue", gen, 1740, 640, 555);
        f.txtPredictDue->Tag(QStringLiteral("Predict Due Date"));
        label(gen, QStringLiteral("(Days)"), 2360, 700, 1680);
        f.lblDryPeriod = label(gen, QStringLiteral("Dry Period"), 4100, 700, 1380);
        f.txtDryPeriod = text("txtDryPeriod", gen, 5520, 640, 555);
        f.lblDryPeriodDays = label(gen, QStringLiteral("(Days)"), 6120, 700, 1470);

        Frame* rep = f.fraFertReportDefaults =
            frame("fraFertReportDefaults", p, QStringLiteral("Fertility Report Defaults"), 60, 1360, 7620, 2900);
        // Row 0 is blank so that a row's number is also its index in lblRTitle, txtRFrom, txtRTo
        // and the other arrays, which are used from 1 to 7. The four texts are the title, the
        // event, and the words after the first and second box.
        static const char* const rows[8][4] = {
            {"", "", "", ""},
            {"Not Seen Bulling :", "Calved", "Days before Today to", "Days before Today"},
            {"Not Served :", "Calved", "Days before Today to", "Days before Today"},
            {"Bulling/Return :", "Srv/Ht", "Days before Today to", "Days before Today"},
            {"Due for PD :", "Served", "Days before Today to", "Days before Today"},
            {"Due to be Dry :", "Due by", "Days from Today using", "Days Dry"},
            {"Due to be Dry :", "Calved", "Days before Today to", "Days before Today"},
            {"Due to Calve :", "Due", "Days before Today to", "Days after Today"},
        };
        for (int r = 1; r <= 7; ++r) {
            // Rows are 360 apart: row 1 starts at 300 and row 7 at 300 + 6 * 360 = 2460. With a
            // box height of 315 the last row ends at 2775, inside the frame's 2900. Another row
            // would need a taller frame and the group below moved down.
            const double top = 300 + (r - 1) * 360;
            f.lblRTitle[r] = label(rep, QString::fromLatin1(rows[r][0]), 120, top + 30, 1500, "lblRTitle", r);
            f.lblREvent[r] = label(rep, QString::fromLatin1(rows[r][1]), 1680, top + 30, 700, "lblREvent", r);
            // The boxes carry the row number in their name, "txtRFrom1" to "txtRFrom7", while the
            // labels of a row share one name and differ by index. Code that looks a control up by
            // name has to follow this difference.
            f.txtRFrom[r] = f.Add<TextBox>(QStringLiteral("txtRFrom%1").arg(r), rep);
            f.txtRFrom[r]->Move(2440, top, 555, 315);
            f.lblRMiddle[r] = label(rep, QString::fromLatin1(rows[r][2]), 3060, top + 30, 1860, "lblRMiddle", r);
            f.txtRTo[r] = f.Add<TextBox>(QStringLiteral("txtRTo%1").arg(r), rep);
            f.txtRTo[r]->Move(4980, top, 555, 315);
            f.lblRClosing[r] = label(rep, QString::fromLatin1(rows[r][3]), 5600, top + 30, 1900, "lblRClosing", r);
        }

        Frame* dry = f.fraDryCowTherapy = frame("fraDryCowTherapy", p, QStringLiteral("Dry Cow Therapy"), 60, 4350, 7620, 1350);
        label(dry, QStringLiteral("Cure Therapy"), 120, 330, 1600);
        f.txtCureTherapy = text("txtCureTherapy", dry, 1800, 270, 5640);
        label(dry, QStringLiteral("Prevention Therapy"), 120, 730, 1600);
        f.txtPreventionTherapy = text("txtPreventionTherapy", dry, 1800, 670, 5640);
        label(dry, QStringLiteral("Please consult with your Vet before setting these values"), 120, 1040, 7300);
    }

    void accountsParameters()
    {
        Frame* p = f.fraACCParams = frame("fraACCParams", nullptr, QString(), 60, 0, 7740, 5240);
        Frame* dep = frame("fraDepreciation", p, QStringLiteral("Depreciation"), 60, 120, 3780, 1050);
        label(dep, QStringLiteral("Nominal A/c"), 120, 330, 1100);
        f.cboDepNom = combo("cboDepNom", dep, 1260, 270, 2400);
        f.chkCalcMonthly = check("chkCalcMonthly", dep, QStringLiteral("Calc Monthly"), 1260, 700, 2000);
        Frame* ye = frame("fraYearEnds", p, QStringLiteral("Year End Dates"), 3900, 120, 3780, 1050);
        label(ye, QStringLiteral("Last Year End"), 120, 330, 1400);
        f.dtpCFLastYE = date("dtpCFLastYE", ye, 1620, 270, 1560);
        label(ye, QStringLiteral("Next Year End"), 120, 690, 1400);
        f.dtpCFThisYE = date("dtpCFThisYE", ye, 1620, 630, 1560);

        Frame* vat = frame("fraVAT", p, QStringLiteral("VAT"), 60, 1260, 3780, 1500);
        label(vat, QStringLiteral("Claim Period"), 120, 300, 1200);
        // Each pair of option buttons has a borderless frame of its own. Option buttons exclude
        // one another within their container, as in VB forms, so in one shared frame choosing
        // Invoice would clear Monthly or Quarterly.
        Frame* period = frame("fraVATPeriod", vat, QString(), 1320, 240, 2400, 315);
        period->BorderStyle(0);
        f.optVatMonthly = option("optVatMonthly", period, QStringLiteral("Monthly"), 0, 30, 1100);
        f.optVATQuarterly = option("optVATQuarterly", period, QStringLiteral("Quarterly"), 1140, 30, 1200);
        label(vat, QStringLiteral("Claim On - "), 120, 700, 1200);
        Frame* basis = frame("fraVATBasis", vat, QString(), 1320, 640, 2400, 315);
        basis->BorderStyle(0);
        f.optVATOnInvoice = option("optVATOnInvoice", basis, QStringLiteral("Invoice"), 0, 30, 1100);
        f.optVATonPayment = option("optVATonPayment", basis, QStringLiteral("Payment"), 1140, 30, 1200);
        f.chkVatSplit = check("chkVatSplit", vat, QStringLiteral("Breakdown Report"), 120, 1100, 1760);
        f.chkVATOnLine = check("chkVATOnLine", vat, QStringLiteral("Submit On-Line"), 1980, 1100, 1700);
        // Starts hidden, though it is made and placed with the rest, so later code can show it
        // without building anything.
        f.chkVATOnLine->Visible(false);

        Frame* refs = frame("fraReferenceNos", p, QStringLiteral("Reference Nos."), 3900, 1260, 3780, 2520);
        // Each entry holds the address of a form member, so the loop can make the box and store
        // its pointer in one step. The order of the entries is the order down the page.
        struct {
            TextBox** box;
            const char* name;
            const char* caption;
        } numbers[] = {{&f.txtNextSalesNo, "txtNextSalesNo", "Next Sales No."},
                       {&f.txtNextGoodsNo, "txtNextGoodsNo", "Next Goods No."},
                       {&f.txtNextOrderNo, "txtNextOrderNo", "Next Order No."},
                       {&f.txtNextQuoteNo, "txtNextQuoteNo", "Next Quote No."},
                       {&f.txtCreditPrefix, "txtCreditPrefix", "Credit Note Prefix (2 Char)"},
                       {&f.txtNextCreditNo, "txtNextCreditNo", "Next Credit No."}};
        double top = 300;
        for (auto& n : numbers) {
            label(refs, QString::fromLatin1(n.caption), 120, top + 30, 2300);
            *n.box = text(n.name, refs, 2500, top, 1140);
            // The name its refusals give it.
            (*n.box)->Tag(QString::fromLatin1(n.caption));
            // Six rows 360 apart put the last box at 300 + 5 * 360 = 2100. It ends at 2415, just
            // inside the frame's height of 2520.
            top += 360;
        }
        // Keeps the prefix to the two characters its caption promises. This has to follow the
        // loop, which is where the box is made.
        f.txtCreditPrefix->MaxLength(2);

        Frame* inv = frame("fraInvoices", p, QStringLiteral("Invoices"), 60, 2850, 3780, 1050);
        label(inv, QStringLiteral("Default Mnths to Due Date"), 120, 330, 2200);
        f.txtDefPayPeriod = text("txtDefPayPeriod", inv, 2400, 270, 600);
        // The arrows start at 3000, where the box ends (2400 + 600), so the two look like one
        // control.
        f.updDefPayPeriod = updown("updDefPayPeriod", inv, 3000, 270);
        f.chkClockInv = check("chkClockInv", inv, QStringLiteral("Clock on Invoice Refs"), 120, 700, 3000);

        Frame* pay = frame("fraPayments", p, QStringLiteral("Payments"), 3900, 3870, 3780, 1300);
        label(pay, QStringLiteral("Default Payment Account"), 120, 260, 3500);
        f.dbcboDefPay = combo("dbcboDefPay", pay, 120, 540, 3540);
        f.chkClockChq = check("chkClockChq", pay, QStringLiteral("Clock on Pay Refs"), 120, 950, 3000);

        // Not a page: PageFrames does not list it, so the loops that park and hide pages never
        // touch it. It is parked and hidden here by hand for that reason.
        f.fraDataControls = frame("fraDataControls", nullptr, QString(), kOptionsPageAway, 0, 1000, 500);
        f.fraDataControls->Visible(false);
    }

    // Makes the nine account counts from one table. Every box ends up both in a member of its own
    // and in txtCount, so code can handle a count by name or go through them all by number.
    void nominalCounts()
    {
        Frame* p = f.fraNoNominals = frame("fraNoNominals", nullptr, QStringLiteral("Parameters"), 60, 0, 7740, 3300);
        f.fraMainNominals = frame("fraMainNominals", p, QStringLiteral("Main Nominals"), 120, 240, 3700, 1935);
        f.fraManAccounts = frame("fraManAccounts", p, QStringLiteral("Management Accounting"), 3960, 240, 3660, 1140);
        f.fraPayAccounts = frame("fraPayAccounts", p, QStringLiteral("Payment Accounts"), 3960, 1470, 3660, 1535);
        // The position in this table is the number of the count. It must agree with m_countMax,
        // filled in Load: entry 5, Banks, has a limit of 9 there and entry 9, Groups, has 20.
        // Moving an entry here without moving its limit would check it against the wrong one.
        struct {
            TextBox** box;
            const char* name;
            const char* ud;
            const char* caption;
            Frame* in;
            int row;
        } counts[] = {
            {nullptr, "", "", "", nullptr, 0},
            {&f.txtStocks, "txtStocks", "updStocks", "Stocks (Max 99)", f.fraMainNominals, 0},
            {&f.txtExpenses, "txtExpenses", "updExpenses", "Expenses (Max 99)", f.fraMainNominals, 1},
            {&f.txtRevenues, "txtRevenues", "updRevenues", "Revenues (Max 99)", f.fraMainNominals, 2},
            {&f.txtAssets, "txtAssets", "updAssets", "Assets (Max 99)", f.fraMainNominals, 3},
            {&f.txtBanks, "txtBanks", "updBanks", "Bank Accounts (Max 9)", f.fraPayAccounts, 0},
            {&f.txtCash, "txtCash", "updCash", "Cash Accounts (Max 9)", f.fraPayAccounts, 1},
            {&f.txtLiabilities, "txtLiabilities", "updLiabilities", "Liabilities (Max 99)", f.fraPayAccounts, 2},
            {&f.txtCentres, "txtCentres", "updCentres", "Mgt Accounts (Max 99)", f.fraManAccounts, 0},
            {&f.txtGroups, "txtGroups", "updGroups", "Mgt A/c Groups (Max 20)", f.fraManAccounts, 1},
        };
        // Starts at 1 because entry 0 is a placeholder with a null box and a null frame; both
        // would be dereferenced below.
        for (int k = 1; k <= 9; ++k) {
            // The row counts within the entry's own frame and not through the whole table. Assets,
            // row 3, lies at 300 + 3 * 400 = 1500 in the main frame, and Stocks, Banks and Centres
            // all start at 300 in theirs.
            const double top = 300 + counts[k].row * 400;
            label(counts[k].in, QString::fromLatin1(counts[k].caption), 120, top + 30, 2100);
            f.txtCount[k] = *counts[k].box = text(counts[k].name, counts[k].in, 2300, top, 700);
            f.updCount[k] = updown(counts[k].ud, counts[k].in, 3000, top);
        }
    }

    // Lays out eight equal check groups, numbered from 1 as in txtCheckName, cboType and cboDP.
    // The same numbers serve as focus keys, so key "3" leads to the name box of check 3.
    void storeChecks()
    {
        Frame* p = f.fraPSWCParams = frame("fraPSWCParams", nullptr, QString(), 60, 0, 7740, 5240);
        for (int n = 1; n <= 8; ++n) {
            // Checks 1 to 4 fill the left column and 5 to 8 the right. Check 6 gets left 3900 and
            // top 60 + (5 % 4) * 1260 = 1320. The step of 1260 leaves 60 between frames that are
            // 1200 high.
            const double l = n <= 4 ? 60 : 3900, t = 60 + ((n - 1) % 4) * 1260;
            Frame* g = frame("fraCheck", p, QStringLiteral("Check %1").arg(n), l, t, 3780, 1200, n);
            label(g, QStringLiteral("Name"), 120, 330, 600);
            f.txtCheckName[n] = f.Add<TextBox>(QStringLiteral("txtCheckName%1").arg(n), g);
            f.txtCheckName[n]->Move(780, 270, 2880, 315);
            label(g, QStringLiteral("Type"), 120, 750, 500);
            f.cboType[n] = f.Add<ComboBox>(QStringLiteral("cboType%1").arg(n), g);
            f.cboType[n]->Style(forms::vbComboDropdownList);
            f.cboType[n]->Move(660, 690, 1300, 315);
            // The order fixes the list positions: Numeric is 0 and Text is 1. An entry put in
            // front of them would shift both.
            f.cboType[n]->AddItem(QStringLiteral("Numeric"));
            f.cboType[n]->AddItem(QStringLiteral("Text"));
            label(g, QStringLiteral("No. DPs"), 2060, 750, 800);
            f.cboDP[n] = f.Add<ComboBox>(QStringLiteral("cboDP%1").arg(n), g);
            f.cboDP[n]->Style(forms::vbComboDropdownList);
            f.cboDP[n]->Move(2900, 690, 760, 315);
            // Adds 0 to 4 in order, so the position in the list equals the number of decimal
            // places.
            for (int d = 0; d <= 4; ++d) f.cboDP[n]->AddItem(QString::number(d));
        }
    }

    void contractor()
    {
        Frame* p = f.fraCDParams = frame("fraCDParams", nullptr, QString(), 60, 0, 7740, 3300);
        Frame* v = frame("fraCDDefaultView", p, QStringLiteral("Default View"), 60, 120, 7620, 1000);
        f.chkCDJobView = check("chkCDJobView", v, QStringLiteral("Customer Job View"), 120, 300, 3400);
        // Made without a caption, so the box shows no text until one is set.
        f.chkCDSortJobLinesAlpha = check("chkCDSortJobLinesAlpha", v, QString(), 120, 640, 7300);
        Frame* pay = frame("fraCDPayment", p, QStringLiteral("Payment System"), 60, 1200, 7620, 2000);
        label(pay, QStringLiteral("Payment A/c"), 120, 330, 1300);
        f.cboCDPayNom = combo("cboCDPayNom", pay, 1500, 270, 3600);
        f.rtbNotes = f.Add<forms::RichTextBox>(QStringLiteral("rtbNotes"), pay);
        f.rtbNotes->Move(120, 720, 7380, 1160);
        // Locked, so the notes can be read but not typed over.
        f.rtbNotes->Locked(true);
    }

    void orderProcessing()
    {
        Frame* p = f.fraSOPParams = frame("fraSOPParams", nullptr, QString(), 60, 0, 7740, 3300);
        Frame* gen = frame("fraSOPGeneral", p, QStringLiteral("General"), 60, 120, 7620, 1650);
        label(gen, QStringLiteral("Order Processing Name"), 120, 310, 2100);
        f.txtSOPName = text("txtSOPName", gen, 2300, 250, 3000);
        label(gen, QStringLiteral("Main Invoice Run Day"), 120, 690, 2100);
        f.cboSOPRunDay = combo("cboSOPRunDay", gen, 2300, 630, 1900);
        f.chkSOPAnyDay = check("chkSOPAnyDay", gen, QStringLiteral("Allow Any Day Invoicing"), 4400, 660, 3100);
        f.chkSoPRounds = check("chkSoPRounds", gen, QStringLiteral("Use Delivery Rounds"), 120, 1040, 3000);
        label(gen, QStringLiteral("(First Letter of Customer Sequence signifies Round)"), 420, 1320, 7100);
        Frame* del = frame("fraSOPDelivery", p, QStringLiteral("Delivery Notes"), 60, 1860, 7620, 1380);
        label(del, QStringLiteral("Additional Info Question"), 120, 310, 2100);
        f.txtSoPDelNoteQ = text("txtSoPDelNoteQ", del, 2300, 250, 5200);
        label(del, QStringLiteral("(Will appear at the bottom of Note)"), 2300, 620, 5200);
        f.chkSOPBatchNo = check("chkSOPBatchNo", del, QStringLiteral("Allow Batch No Input when generating"), 120, 960, 5000);
    }

    void parlourLinks()
    {
        Frame* p = f.fraParlourLinksParams = frame("fraParlourLinksParams", nullptr, QString(), 60, 0, 7740, 3300);
        f.chkParlourSame = check("chkParlourSame", p, QStringLiteral("Parlour Software on Same PC"), 240, 360, 5000);
        f.chkSendYoungstock =
            check("chkSendYoungstock", p, QStringLiteral("Send Youngstock Records to Parlour"), 240, 780, 5000);
        f.chkOrvexMaster = check("chkOrvexMaster", p, QStringLiteral("Orvex is Master Program"), 240, 1200, 5000);
    }

    // Builds the panel that ShowBusyPanel puts in place of the page. Its frame is listed in
    // PageFrames and so starts parked and hidden like the pages. Message, animation and Continue
    // button are children of the frame and go out of view with it.
    void busyPanel()
    {
        Frame* p = f.fraIntro = frame("fraIntro", nullptr, QString(), 60, 0, 7740, 3300);
        f.rtbMessage = f.Add<forms::RichTextBox>(QStringLiteral("rtbMessage"), p);
        f.rtbMessage->Move(120, 240, 7500, 900);
        f.rtbMessage->Locked(true);
        f.aniPie = f.Add<forms::Animation>(QStringLiteral("aniPie"), p);
        f.aniPie->Move(3390, 1260, 960, 960);
        f.cmdContinue = f.Add<forms::CommandButton>(QStringLiteral("cmdContinue"), p);
        f.cmdContinue->Caption(QStringLiteral("&Continue"));
        f.cmdContinue->Move(6165, 2400, 1455, 375);
    }

    // Builds the payroll page. At 5800 high it fits above the buttons only in the XL size, which
    // puts them at 5910. No set-up type in frmProgramOptionsSetUpParams places it;
    // cmdContinue_Click brings it in after the busy panel.
    void payroll()
    {
        Frame* p = f.fraPRParams = frame("fraPRParams", nullptr, QString(), 60, 0, 7740, 5800);
        // The groups of this page and of the market page share the name "fraInfo" and are told
        // apart by index. This page uses 10 to 16 and the market page 6 to 9 and 17, so a new
        // group needs a number outside these.
        Frame* acc = frame("fraInfo", p, QStringLiteral("Accounting Defaults"), 60, 120, 4600, 2620, 10);
        struct {
            ComboBox** box;
            const char* name;
            const char* caption;
        } combos[] = {{&f.cboPRAccLinkMode, "cboPRAccLinkMode", "Accounts Link"},
                      {&f.cboPRLNICSNom, "cboPRLNICSNom", "Liability A/c (NICs)"},
                      {&f.cboPRLPAYENom, "cboPRLPAYENom", "Liability A/c (PAYE)"},
                      {&f.cboPRENom, "cboPRENom", "Default Expense A/c"},
                      {&f.cboPRMNom, "cboPRMNom", "Default Cost A/c"},
                      {&f.cboPRPNom, "cboPRPNom", "Default Pay A/c"}};
        double top = 300;
        // Runs through all the "lblPROption" labels of the page in the order they are made. The
        // six account captions take 0 to 5, the year end caption 6, and the last note of the
        // incentive group 15. A label inserted midway renumbers those after it.
        int idx = 0;
        for (auto& c : combos) {
            label(acc, QString::fromLatin1(c.caption), 120, top + 30, 1800, "lblPROption", idx++);
            *c.box = combo(c.name, acc, 2000, top, 2480);
            // Six boxes 380 apart: the last starts at 300 + 5 * 380 = 2200 and ends at 2515,
            // inside the frame's 2620.
            top += 380;
        }
        Frame* dates = frame("fraInfo", p, QStringLiteral("Dates"), 4740, 120, 2940, 1000, 13);
        label(dates, QStringLiteral("Last Year End Date"), 120, 260, 2700, "lblPROption", idx++);
        f.dtpPRLastYE = date("dtpPRLastYE", dates, 120, 560, 1500);
        // Made empty and kept in a member, beside the year end date, so that its text can be set
        // later.
        f.lblPRLYEDay = label(dates, QString(), 1700, 600, 1160, "lblPRLYEDay");
        Frame* pen = frame("fraInfo", p, QStringLiteral("Pensions"), 4740, 1200, 2940, 1540, 11);
        label(pen, QStringLiteral("Deduct"), 120, 330, 900, "lblPROption", idx++);
        f.cboPRPensionDeductPoint = combo("cboPRPensionDeductPoint", pen, 1080, 270, 1740);
        // Sets a starting text without adding entries to the list. The combo's default style
        // accepts this because its text need not come from the list.
        f.cboPRPensionDeductPoint->Text(QStringLiteral("Before Tax"));
        label(pen, QStringLiteral("ECON No."), 120, 730, 900, "lblPROption", idx++);
        f.txtPRECON = text("txtPRECON", pen, 1080, 670, 1400);
        f.txtPRECON->MaxLength(9);
        label(pen, QStringLiteral("SCON No."), 120, 1130, 900, "lblPROption", idx++);
        f.txtPRSCON = text("txtPRSCON", pen, 1080, 1070, 1400);
        f.txtPRSCON->MaxLength(9);
        Frame* gen = frame("fraInfo", p, QStringLiteral("General"), 60, 2830, 2900, 1040, 12);
        f.chkPRSmall = check("chkPRSmall", gen, QStringLiteral("SMP Small Employer"), 120, 290, 2660);
        f.chkPRSVR = check("chkPRSVR", gen, QStringLiteral("Scottish Variable Rate"), 120, 650, 2660);
        Frame* slips = frame("fraInfo", p, QStringLiteral("Payslips"), 3040, 2830, 4640, 1040, 14);
        label(slips, QStringLiteral("No. Copies"), 120, 330, 1000, "lblPROption", idx++);
        f.txtPRNoCopies = text("txtPRNoCopies", slips, 1260, 270, 500);
        f.txtPRNoCopies->Text(QStringLiteral("1"));
        f.chkPRPrnTSheet = check("chkPRPrnTSheet", slips, QStringLiteral("Print Timesheet"), 2000, 300, 2400);
        label(slips, QStringLiteral("Highest Note"), 120, 690, 1100, "lblPROption", idx++);
        f.cboPRHighNote = combo("cboPRHighNote", slips, 1260, 630, 1500);
        f.cboPRHighNote->Text(QStringLiteral("P50"));
        Frame* paye = frame("fraInfo", p, QStringLiteral("PAYE Reference"), 60, 3960, 7620, 700, 15);
        label(paye, QStringLiteral("Tax Office / PAYE Ref "), 120, 330, 2000, "lblPROption", idx++);
        f.txtPRPAYERef = text("txtPRPAYERef", paye, 2160, 270, 1500);
        f.txtPRPAYERef->MaxLength(9);
        label(paye, QStringLiteral("(eg: 074/CH1922)"), 3800, 330, 1900, "lblPROption", idx++);
        Frame* inc = frame("fraInfo", p, QStringLiteral("Electronic Filing Incentive for Small Employers"), 60, 4750, 7620,
                           1000, 16);
        f.chkPRIncentiveRcd =
            check("chkPRIncentiveRcd", inc, QStringLiteral("Tax Free Incentive received for YE 04/05"), 120, 290, 4400);
        label(inc, QStringLiteral("Revenue A/c for Incentive"), 120, 650, 2100, "lblPROption", idx++);
        f.cboIncentiveNom = combo("cboIncentiveNom", inc, 2300, 590, 2000);
        label(inc, QStringLiteral("(£250 to be credited to PAYE Account)"), 4400, 650, 3150, "lblPROption", idx++);
        // The four boxes start ticked. Code that fills the page has to clear a box explicitly
        // where the stored setting is off, or the tick stays.
        for (CheckBox* c : {f.chkPRSmall, f.chkPRSVR, f.chkPRPrnTSheet, f.chkPRIncentiveRcd}) c->Value(1);
    }

    void marketAndAbattoir()
    {
        Frame* p = f.fraMMGenParams = frame("fraMMGenParams", nullptr, QString(), 60, 0, 7740, 5970);
        Frame* sys = frame("fraInfo", p, QStringLiteral("System Checks"), 60, 120, 3780, 600, 7);
        f.chkMMSysMovements = check("chkMMSysMovements", sys, QStringLiteral("Check for Movements to Email"), 120, 270, 3540);
        Frame* views = frame("fraInfo", p, QStringLiteral("Default Views"), 3900, 120, 3780, 600, 9);
        f.chkMMMonths = check("chkMMMonths", views, QStringLiteral("Animal Ages in Months"), 120, 270, 3540);
        Frame* bus = frame("fraInfo", p, QStringLiteral("Business Type"), 60, 780, 7620, 900, 6);
        // The option buttons here have no caption and are only 255 wide. Their text is a separate
        // label named "lbl_for_" plus the button's name, and it has to be shown, hidden or moved
        // along with the button.
        f.optMMBusTypeM = option("optMMBusTypeM", bus, QString(), 120, 290, 255);
        f.lbl_for_optMMBusTypeM =
            label(bus, QStringLiteral("Market (Email ON/OFF movement on same day)."), 420, 290, 7000, "lbl_for_optMMBusTypeM");
        f.optMMBusTypeA = option("optMMBusTypeA", bus, QString(), 120, 590, 255);
        f.lbl_for_optMMBusTypeA =
            label(bus, QStringLiteral("Abattoir (Email ON movement only)."), 420, 590, 7000, "lbl_for_optMMBusTypeA");
        Frame* vin = frame("fraInfo", p, QStringLiteral("Customer/Vendor Input Method"), 60, 1740, 7620, 900, 8);
        f.optMMVInText = option("optMMVInText", vin, QString(), 120, 290, 255);
        f.lbl_for_optMMVInText = label(vin, QStringLiteral("Text Input"), 420, 290, 7000, "lbl_for_optMMVInText");
        f.optMMVInCombo = option("optMMVInCombo", vin, QString(), 120, 590, 255);
        f.lbl_for_optMMVInCombo =
            label(vin, QStringLiteral("Drop Down List Selection"), 420, 590, 7000, "lbl_for_optMMVInCombo");
        Frame* ds = f.fraMMDataSettings = frame("fraInfo", p, QStringLiteral("Data Settings"), 60, 2760, 7620, 2400, 17);
        f.chkArrivalTime = check("chkArrivalTime", ds, QStringLiteral("Record Arrival Time"), 120, 300, 3500);
        f.chkKillTime = check("chkKillTime", ds, QStringLiteral("Record Kill Time"), 120, 660, 3500);
        label(ds, QStringLiteral("No. Lairage Report Copies"), 120, 1050, 2900);
        f.txtNoCopies = text("txtNoCopies", ds, 3100, 990, 600);
        // One character limits the copies to a single digit, 9 at most. The kill history below
        // takes three characters, so up to 999 days.
        f.txtNoCopies->MaxLength(1);
        label(ds, QStringLiteral("Kill History for Metrologic (Days)"), 120, 1450, 2900);
        f.txtMKillDays = text("txtMKillDays", ds, 3100, 1390, 600);
        f.txtMKillDays->MaxLength(3);
        label(ds, QStringLiteral("Oldest Animal Date of Birth"), 120, 1840, 2200);
        f.dtpOldestAnimal = date("dtpOldestAnimal", ds, 2400, 1780, 1300);
        // The same table pattern as on the accounts page, here for the right-hand column. Five
        // rows 400 apart put the last box at 1900, ending at 2215 inside the frame's 2400.
        struct {
            TextBox** box;
            const char* name;
            const char* caption;
        } right[] = {{&f.txtCutOffAge, "txtCutOffAge", "VC Removal Age (Ovr x Months)"},
                     {&f.txtCutOffLabel, "txtCutOffLabel", "VC Removal Group Label"},
                     {&f.txtSampleAge, "txtSampleAge", "Casualty Sample From (Mnths)"},
                     {&f.txtSSampleAgeAfter, "txtSSampleAgeAfter", "Standard Sample (Ovr x Months)"},
                     {&f.txtDecRqdAgeBelow, "txtDecRqdAgeBelow", "Dec. Rqd. Below (Mnths)"}};
        double top = 300;
        for (auto& r : right) {
            label(ds, QString::fromLatin1(r.caption), 3900, top + 30, 2900);
            *r.box = text(r.name, ds, 6900, top, 600);
            top += 400;
        }
        // Gives each option pair a starting choice, so that one button of the pair is set even
        // before stored values are loaded. The two time boxes start ticked in the same way.
        f.optMMBusTypeA->Value(true);
        f.optMMVInText->Value(true);
        f.chkArrivalTime->Value(1);
        f.chkKillTime->Value(1);
    }

    void milkRecording()
    {
        Frame* p = f.fraMRecDefault = frame("fraMRecDefault", nullptr, QString(), 60, 0, 7740, 2400);
        label(p, QStringLiteral("No. of Recordings"), 120, 300, 1800);
        f.cboNoRecs = combo("cboNoRecs", p, 2000, 240, 1500);
        f.chkFatProtein = check("chkFatProtein", p, QStringLiteral("Analyse Fat/Protein"), 120, 720, 3000);
        f.chkLactose = check("chkLactose", p, QStringLiteral("Analyse Lactose"), 120, 1080, 3000);
        f.chkCellCounts = check("chkCellCounts", p, QStringLiteral("Analyse Cell Counts"), 120, 1440, 3000);
        f.chkSampleID = check("chkSampleID", p, QStringLiteral("Record Sample IDs"), 120, 1800, 3000);
        // All four analyses start ticked, so an unticked setting has to be applied explicitly.
        for (CheckBox* c : {f.chkFatProtein, f.chkLactose, f.chkCellCounts, f.chkSampleID}) c->Value(1);
    }
};

// Builds all pages at once, whichever one will be shown, and leaves them parked. The controls must
// exist before the parking loop, the click handlers and the wiring calls, since all of these use
// the member pointers the builder fills. Which page appears is decided later by
// frmProgramOptionsSetUpParams.
frmProgramOptions::frmProgramOptions() : forms::Form(QStringLiteral("frmProgramOptions"))
{
    BorderStyle(forms::vbFixedDialog);
    // Lets the window see a key before the control with the focus does; the KeyDown handler below
    // depends on it.
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Caption(QStringLiteral("Options"));
    // The same width and height as size "S" in SizeForm without extra, which is also where the
    // button row is first placed.
    Move(0, 0, 7920, 4260);

    frmProgramOptionsBuilder b{*this};
    b.dataSetDetail();
    b.dataSetParameters();
    b.fieldParameters();
    b.fertilityParameters();
    b.accountsParameters();
    b.nominalCounts();
    b.storeChecks();
    b.contractor();
    b.orderProcessing();
    b.parlourLinks();
    b.payroll();
    b.marketAndAbattoir();
    b.milkRecording();
    b.busyPanel();
    cmdCommit = b.button("cmdCommit", QStringLiteral("&Commit"), 60);
    cmdPrint = b.button("cmdPrint", QStringLiteral("&Print Preview"), 1605);
    // Print and Delete are made for every page but start hidden. Their places in the row stay
    // reserved, so showing one later needs no new layout.
    cmdPrint->Visible(false);
    cmdDelete = b.button("cmdDelete", QStringLiteral("&Delete"), 3150);
    cmdDelete->Visible(false);
    cmdAbandon = b.button("cmdAbandon", QStringLiteral("&Abandon"), 4695);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdHelp = b.button("cmdHelp", QStringLiteral("F1 Help"), 6240);

    // PageFrames hands out plain pointers and this loop uses every one, so each page on the list
    // must have been built above.
    for (forms::Frame* page : PageFrames()) {
        page->Left(kOptionsPageAway);
        page->Visible(false);
    }

    // The handlers capture this window, which owns the buttons. cmdContinue belongs to the busy
    // panel, so busyPanel has to run before its handler is set.
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdContinue->Click = [this] { cmdContinue_Click(); };
    WireRules();
    WireOtherPages();

    // Ties the wrapper objects to the buttons when the window loads. The limits set at the end are
    // indexed by the numbers nominalCounts gives the boxes, with 0 as an unused first place.
    Load = [this] {
        m_wCommit.Client(cmdCommit);
        m_wAbandon.Client(cmdAbandon);
        m_wHelp.Client(cmdHelp);
        m_wHelp.Use(QStringLiteral("HELP"));
        m_wPrint.Client(cmdPrint);
        m_wDelete.Client(cmdDelete);
        m_wContinue.Client(cmdContinue);
        // The most accounts of each kind the ledger can hold.
        m_countMax = {0, 99, 99, 99, 99, 9, 9, 99, 99, 20};
    };
    // Runs at each activation and not just the first, so the focus returns to the control of the
    // opening key whenever the window is activated anew. The title comes from m_pageTitle, which
    // the set-up call must have filled by then.
    Activate = [this] {
        xavora::g->strLastForm = Name();
        Caption(xavora::pf->SetTitle(m_pageTitle));
        SetFirstFocus();
    };
    // DoEscapeOrNot decides, from the key and the control in use, whether the key means leaving.
    // Zeroing KeyCode then stops the key from reaching that control, and setting the button's
    // Value acts as a click, so the keyboard and the mouse leave by the same route.
    KeyDown = [this](int& KeyCode, int) {
        if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            KeyCode = 0;
            cmdAbandon->Value(true);
        }
    };
    // All clean-up hangs on the unload, so it happens whether the window is left by the button, by
    // the key or by the set-up unloading it.
    Unload = [this](int&) { ReleaseAll(); };
}

frmProgramOptions::~frmProgramOptions()
{
    // Uses the shared pf object, which therefore has to outlive every window of this kind.
    xavora::pf->WriteLogFile(4, QStringLiteral("frmProgramOptions Terminated"));
}

// The one list of pages, used to park them at construction and at set-up and to find the page in
// use under the busy panel. A new page must be added here, or it would stay visible where it was
// built. The order has no meaning to the callers. The busy panel is included, so ShowBusyPanel has
// to skip it by name.
std::vector<forms::Frame*> frmProgramOptions::PageFrames() const
{
    return {fraIntro,     fraACCParams,  fraNoNominals, fraDataSetDetail, fraFMParams,   fraGenParams, fraBMParams,
            fraPRParams,  fraPSWCParams, fraMMGenParams, fraCDParams,     fraMRecDefault, fraSOPParams,
            fraParlourLinksParams};
}

// Undoes both halves of the parking, the position and the visibility. ShowBusyPanel looks for
// both, so a page should be brought in with the two set together.
void frmProgramOptions::PlacePage(forms::Frame* page)
{
    page->Left(kOptionsPageLeft);
    page->Visible(true);
}

// Prepares the window for one kind of options: opens the Control row, picks the table entry, sets
// help, title and size, then places and fills the page. False means the window has already
// unloaded itself and must not be shown; an unknown type raises an error. The second argument is
// ignored.
bool frmProgramOptions::frmProgramOptionsSetUpParams(const QString& strOptSet, bool /*blnPRSetUp*/)
{
    auto& g = *xavora::g;
    // Opened before the type is tested, so the unknown-type path has to close it again. On the
    // normal path it stays open in the shared g_rsControl, and ReleaseAll deals with it at unload.
    g.g_rsControl = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("Select * FROM Control"), jet::dbOpenSnapshot);
    // The text joins a three-letter type and a focus key: "ACPCFDefPay" opens the accounts page
    // with the focus on the default payment account. With nothing after the type the key is empty
    // and no control is picked.
    m_setUpType = strOptSet.left(3);
    m_focusKey = strOptSet.mid(3);
    // Parks every page again, so a second set-up on the same window does not leave the earlier
    // page on view beside the new one.
    for (forms::Frame* page : PageFrames()) {
        page->Visible(false);
        page->Left(kOptionsPageAway);
    }
    struct PageOfType {
        const char* type;
        int help;
        const char* size;
        // Added to both the window height and the button position, for a page somewhat taller than
        // its size class.
        double extra;
        // Left empty for CDP, whose title is put together below from the name held in g_strCDName.
        const char* title;
    };
    // One row per type that can be opened. A new type needs a row here and also a branch in the
    // chain below: with the row alone it would be sized and titled but show no page. The size and
    // extra of the BMP row are not used in this function, because the sizing call leaves that type
    // out.
    static const PageOfType pages[] = {
        {"DAD", 1002, "S", 0, "Amend DataSet Detail"},       {"DAP", 1003, "S", 400, "Amend DataSet Parameters"},
        {"FMP", 1023, "S", 0, "Amend Field Parameters"},     {"BMP", 1028, "L", 710, "Amend Bovine Parameters"},
        {"SMP", 1089, "M", 0, "Amend Sheep Parameters"},     {"ACP", 1010, "L", 0, "Amend Accounts Parameters"},
        {"ACN", 0, "S", 0, "Amend Nominal Accounts"},        {"PSC", 1024, "L", 0, "Produce Store Weekly Checks"},
        {"CDP", 1097, "S", 0, ""},                           {"SOP", 0, "S", 0, "Amend Order Processing Parameters"},
        {"BPL", 1102, "S", 0, "Amend Parlour Links Parameters"},
    };
    const PageOfType* page = nullptr;
    // The types in the table differ from one another, so at most one row can match although the
    // loop runs to the end.
    for (const PageOfType& p : pages)
        if (m_setUpType == QLatin1String(p.type)) page = &p;
    if (!page) {
        // The window is of no use without a known type, so the recordset is closed and the shared
        // pointer cleared before the error goes to the caller.
        g.g_rsControl->Close();
        g.g_rsControl = nullptr;
        vb::Raise(88001, QStringLiteral("Program Options"), QStringLiteral("Unknown SetUp Type"));
    }
    HelpContextID(page->help);
    m_pageTitle = QString::fromUtf8(page->title);
    if (m_setUpType == QLatin1String("CDP"))
        m_pageTitle = QStringLiteral("Amend ") + QString(g.g_strCDName).remove(QLatin1Char('&')) +
                      QStringLiteral(" Parameters");
    // The cattle page sizes itself by whether it shows the dry-cow group.
    if (m_setUpType != QLatin1String("BMP")) SizeForm(QString::fromLatin1(page->size), page->extra);

    // Each branch places its page first and fills it afterwards, so the loading routines work on a
    // page that is already in position and visible.
    if (m_setUpType == QLatin1String("DAD")) {
        PlacePage(fraDataSetDetail);
        LoadDataSetDetail();
    } else if (m_setUpType == QLatin1String("DAP")) {
        PlacePage(fraGenParams);
        LoadDataSetParameters();
    } else if (m_setUpType == QLatin1String("FMP")) {
        PlacePage(fraFMParams);
        LoadFieldParameters();
    } else if (m_setUpType == QLatin1String("BMP") || m_setUpType == QLatin1String("SMP")) {
        PlacePage(fraBMParams);
        // Cattle and sheep share the page; the argument is true for sheep. Sheep have been sized
        // from the table by now, while cattle depend on the loading for their size.
        LoadFertilityParameters(m_setUpType == QLatin1String("SMP"));
    } else if (m_setUpType == QLatin1String("ACP")) {
        PlacePage(fraACCParams);
        LoadAccountsParameters();
    } else if (m_setUpType == QLatin1String("ACN")) {
        PlacePage(fraNoNominals);
        if (!LoadNominalCounts()) {
            // The counts could not be opened, so the window closes from inside its own set-up. The
            // flag records that it did so, and the false result tells the caller. The unload runs
            // ReleaseAll, which frees what has been opened so far.
            m_unloadedItself = true;
            forms::Unload(*this);
            return false;
        }
    } else if (m_setUpType == QLatin1String("PSC")) {
        PlacePage(fraPSWCParams);
        LoadStoreChecks();
    } else if (m_setUpType == QLatin1String("CDP")) {
        PlacePage(fraCDParams);
        LoadContractorParameters();
    } else if (m_setUpType == QLatin1String("SOP")) {
        PlacePage(fraSOPParams);
        LoadOrderProcessing();
    } else if (m_setUpType == QLatin1String("BPL")) {
        PlacePage(fraParlourLinksParams);
        LoadParlourLinks();
    }
    return true;
}

// Sets the window height and the button row from a size letter plus an extra amount; the width
// stays 7920. "S" with 400 extra gives 4260 + 400 = 4660 and buttons at 3790, the same as a plain
// "M". "L" with 710 gives 6930 and 6050. The button figure has to stay below the bottom of the
// page shown.
void frmProgramOptions::SizeForm(const QString& strSize, double dblExtra)
{
    double height = 0, buttons = 0;
    if (strSize == QLatin1String("L")) {
        height = 6220;
        buttons = 5340;
    } else if (strSize == QLatin1String("M")) {
        height = 4660;
        buttons = 3790;
    } else if (strSize == QLatin1String("S")) {
        height = 4260;
        buttons = 3390;
    } else if (strSize == QLatin1String("XL")) {
        height = 6690;
        buttons = 5910;
    } else {
        // Raised before anything is moved, so a wrong size letter leaves the window as it was.
        vb::Raise(43255, QStringLiteral("Program Options Setup"), QStringLiteral("Invalid Call to Form Sizer"));
    }
    height += dblExtra;
    buttons += dblExtra;
    // Hidden buttons are moved too, so Print or Delete is already in line with the others if it is
    // shown later.
    for (forms::CommandButton* c : {cmdHelp, cmdAbandon, cmdPrint, cmdDelete, cmdCommit}) c->Top(buttons);
    Resizer::SmallForm_SetSize(*this, 7920, height, true);
}

// Hides the page in use and the buttons and shows a message with a turning animation.
// HideBusyPanel or the Continue button must end it before it is shown again: a second call in a
// row would find no page visible and so forget which one to bring back.
void frmProgramOptions::ShowBusyPanel(const QString& strMessage, bool blnShowContinue)
{
    // The panel stands in the page's place while it is up.
    m_pagesUnderBusyPanel.clear();
    for (forms::Frame* page : PageFrames())
        if (page != fraIntro && page->Visible() && page->Left() == kOptionsPageLeft) {
            // Records just the pages hidden here, so that HideBusyPanel does not reveal one that
            // was out of use before.
            m_pagesUnderBusyPanel.push_back(page);
            page->Visible(false);
        }
    fraIntro->Left(kOptionsPageLeft);
    // Stretches the panel down to the lower edge of the button row, so it also fills the space of
    // the hidden buttons. In the small window that is 3390 + 375 - 0 = 3765.
    fraIntro->Height(cmdCommit->Top() + cmdCommit->Height() - fraIntro->Top());
    fraIntro->Visible(true);
    fraIntro->ZOrder(0);
    // A text that starts with a brace is taken as finished RTF and passed unchanged. Other text is
    // wrapped, so "Please wait" becomes "{\rtf1 Please wait}". Backslashes and braces inside such
    // plain text would be read as RTF codes.
    rtbMessage->TextRTF(strMessage.startsWith(QLatin1Char('{')) ? strMessage
                                                                 : QStringLiteral("{\\rtf1 ") + strMessage + u'}');
    // The two parts are joined without a separator, so the stored location has to begin with its
    // own slash.
    aniPie->Open(QCoreApplication::applicationDirPath() + xavora::g->g_strRotatePieLocation);
    aniPie->Play();
    // With the buttons gone the user cannot commit or abandon while the work runs. Continue is
    // offered only if the caller asks for it.
    for (forms::CommandButton* c : {cmdCommit, cmdAbandon, cmdPrint, cmdDelete, cmdHelp}) c->Visible(false);
    cmdContinue->Visible(blnShowContinue);
    // The caller is likely to keep this thread busy next; without this the panel might not be
    // painted until the work is over.
    QApplication::processEvents();
}

// Ends the busy state and returns to the page that was there before. The window size is not
// touched, since ShowBusyPanel does not change it either.
void frmProgramOptions::HideBusyPanel()
{
    fraIntro->Visible(false);
    fraIntro->Left(kOptionsPageAway);
    aniPie->Stop();
    for (forms::Frame* page : m_pagesUnderBusyPanel) page->Visible(true);
    m_pagesUnderBusyPanel.clear();
    // Print and Delete are left out and stay hidden, as they were from the start. Continue needs
    // no line here because it disappears with the panel.
    for (forms::CommandButton* c : {cmdCommit, cmdAbandon, cmdHelp}) c->Visible(true);
}

// The other way out of the busy panel: it goes on to the payroll page and does not return to the
// earlier one.
void frmProgramOptions::cmdContinue_Click()
{
    // Forgets the page that was hidden, which stays hidden, so that a later HideBusyPanel cannot
    // bring it up on top of payroll.
    m_pagesUnderBusyPanel.clear();
    // The payroll page needs the largest window.
    SizeForm(QStringLiteral("XL"), 0);
    // The payroll page is put in place before the panel goes, so the window is not empty in
    // between.
    fraPRParams->Left(kOptionsPageLeft);
    fraPRParams->Visible(true);
    fraIntro->Visible(false);
    fraIntro->Left(kOptionsPageAway);
    aniPie->Stop();
    // Shows all five buttons, Print and Delete included, unlike HideBusyPanel.
    for (forms::CommandButton* c : {cmdCommit, cmdAbandon, cmdPrint, cmdDelete, cmdHelp}) c->Visible(true);
}

// Turns a focus key into the control it stands for, or null if the key is empty or unknown. The
// caller has to allow for null, and also for a control on a page that is not in use, since keys of
// all pages are looked up here.
forms::Control* frmProgramOptions::ControlOfFocusKey(const QString& key) const
{
    // For an option pair the focus goes to the button that is chosen. Focusing the other one could
    // change the choice, as option buttons in VB forms are selected when they receive the focus.
    if (key == QLatin1String("CFVATQuarterly"))
        return optVATQuarterly->Value() ? static_cast<forms::Control*>(optVATQuarterly) : optVatMonthly;
    if (key == QLatin1String("CFVATBasis"))
        return optVATOnInvoice->Value() ? static_cast<forms::Control*>(optVATOnInvoice) : optVATonPayment;
    // The plain numbers "1" to "8" lead to the store checks. "0" or "9" falls through to the
    // table, finds nothing and ends as null.
    for (int n = 1; n <= 8; ++n)
        if (key == QString::number(n)) return txtCheckName[n];
    // Built afresh at every call because it holds pointers to this window's controls. Made static,
    // it would keep the controls of the first window after that window was gone.
    const std::vector<std::pair<const char*, forms::Control*>> named = {
        {"CFVATSplit", chkVatSplit},
        {"VATOnLine", chkVATOnLine},
        {"CFDefPay", dbcboDefPay},
        {"CFDefPayPeriod", txtDefPayPeriod},
        {"CFClockChq", chkClockChq},
        {"CFClockInv", chkClockInv},
        {"CFNextSalesNo", txtNextSalesNo},
        {"CFNextGoodsNo", txtNextGoodsNo},
        {"CFNextOrderNo", txtNextOrderNo},
        {"CFNextQuoteNo", txtNextQuoteNo},
        {"CFCreditPrefix", txtCreditPrefix},
        {"CFNextCreditNo", txtNextCreditNo},
        {"DSN", txtDSN},
        {"CFFullName", txtCFFullName},
        {"CFBusinessName", txtCFBusinessName},
        {"CFLastYE", dtpCFLastYE},
        {"CFThisYE", dtpCFThisYE},
        {"CFArchive", chkCFArchive},
        {"SignOnDate", dtpSignOn},
        {"CFDepNom", cboDepNom},
        {"CFDepMonthly", chkCalcMonthly},
        {"JV", chkCDJobView},
        {"SJA", chkCDSortJobLinesAlpha},
        {"CFCDDefPay", cboCDPayNom},
        {"LOG", cboLoginMethod},
        {"CURSY", txtCurSymbol},
        {"CURDP", txtCurSymbol},
        {"SOPName", txtSOPName},
        {"SOPInvDay", cboSOPRunDay},
        {"SOPAnyDay", chkSOPAnyDay},
        {"SOPBatchNos", chkSOPBatchNo},
        {"SOPRounds", chkSoPRounds},
        {"SOPAddDelInfo", txtSoPDelNoteQ},
        {"Due", txtPredictDue},
        {"VWP", txtVWP},
        {"DRY", txtDryPeriod},
        {"S2P", txtServe2PD},
        {"S2S", txtServe2PD},
        {"PRCFDefL", cboPRLNICSNom},
        {"PRCFDefLNICS", cboPRLNICSNom},
        {"PRCFDefLPAYE", cboPRLPAYENom},
        {"PRCFDefE", cboPRENom},
        {"PRCFDefM", cboPRMNom},
        {"PRCFDefP", cboPRPNom},
        {"PRCFLastYE", dtpPRLastYE},
        {"PRCFNoCopies", txtPRNoCopies},
        {"PRCFTSheet", chkPRPrnTSheet},
        {"PRCFHighNote", cboPRHighNote},
        {"PRCFPensionBATax", cboPRPensionDeductPoint},
        {"PRCFSmall", chkPRSmall},
        {"PRCFScottish", chkPRSVR},
        {"PRCFECON", txtPRECON},
        {"PRCFSCON", txtPRSCON},
        {"PRCFTaxPAYE", txtPRPAYERef},
        {"PRCFIncentive", chkPRIncentiveRcd},
        {"PRCFIncentiveNom", cboIncentiveNom},
    };
    // The comparison is exact and minds upper and lower case, so "dsn" does not find "DSN". The
    // first match wins.
    for (const auto& [name, control] : named)
        if (key == QLatin1String(name)) return control;
    return nullptr;
}


// Applies the second part of the opening text. Without a matching control, or with one that OnShow
// turns down, the focus stays where the window put it.
void frmProgramOptions::SetFirstFocus()
{
    forms::Control* c = ControlOfFocusKey(m_focusKey);
    if (c && OnShow(c)) c->SetFocus();
}

void frmProgramOptions::cmdAbandon_Click()
{
    // Nothing is saved or asked here. The unload runs ReleaseAll, which also gives back the lock
    // of the nominal counts if they were not committed.
    forms::Unload(*this);
}

// Returns the wrapper of a text box and makes it on the first request. The map holds pointers, so
// a reference stays good when more boxes are added, but it ends when ReleaseAll clears the map.
UlvTextBox& frmProgramOptions::wrapText(forms::TextBox* box, const QString& use)
{
    // Looking up an unknown box adds an empty entry, which the test below then fills. A known box
    // gets its existing wrapper back and is not tied to the control a second time.
    auto& w = m_wText[box];
    if (!w) {
        w = std::make_unique<UlvTextBox>();
        w->Client(box);
    }
    // An empty use leaves an earlier one in force, so later callers can fetch the wrapper without
    // repeating it.
    if (!use.isEmpty()) w->Use(use);
    return *w;
}

// Works as wrapText does, without a use: one wrapper for each check box, made when first asked for
// and valid until ReleaseAll.
ulvCheckBox& frmProgramOptions::wrapCheck(forms::CheckBox* box)
{
    auto& w = m_wCheck[box];
    if (!w) {
        w = std::make_unique<ulvCheckBox>();
        w->Client(box);
    }
    return *w;
}

// The same arrangement for combo boxes, kept in a map of their own.
ulvCombo& frmProgramOptions::wrapCombo(forms::ComboBox* box)
{
    auto& w = m_wCombo[box];
    if (!w) {
        w = std::make_unique<ulvCombo>();
        w->Client(box);
    }
    return *w;
}

// The same arrangement for date pickers. A new kind of wrapper needs its map cleared in ReleaseAll
// as well.
UlvDTPicker& frmProgramOptions::wrapDate(forms::DTPicker* picker)
{
    auto& w = m_wDate[picker];
    if (!w) {
        w = std::make_unique<UlvDTPicker>();
        w->Client(picker);
    }
    return *w;
}

// Runs from the Unload handler and gives back what the window took: the lock, the recordsets, the
// wrappers and the shared globals. The set-up can unload the window half way, so each part has to
// cope with things that were never opened.
void frmProgramOptions::ReleaseAll()
{
    auto& g = *xavora::g;
    // The lock belongs to this window only for the nominal counts, and only while they are
    // uncommitted. The flag is cleared before unlocking, so a second run cannot release a lock
    // that is no longer held here.
    if (m_setUpType == QLatin1String("ACN") && m_lockHeldForCounts && !m_nominalCommitted) {
        m_lockHeldForCounts = false;
        xavora::pf->UnlockControl();
    }
    for (AdoRs* rs : {&m_rsLoginMethods, &m_rsBankNominals, &m_rsCDBankNominals, &m_rsWeekdays, &m_rsNoRecs,
                      &m_rsPRLinkModes, &m_rsPRHighNotes, &m_rsPRDeductPoints}) {
        if (xavora::DAO_ADO->RSADOExistsNew(*rs)) {
            // A failure to close one recordset is swallowed so that the remaining ones are still
            // released. The pointer is dropped afterwards in either case.
            try { (*rs)->Close(); } catch (const vb::Error&) {}
        }
        rs->reset();
    }
    if (xavora::DAO_ADO->RSExistsNew(m_rsDepNominals)) m_rsDepNominals->Close();
    m_rsDepNominals.reset();
    // The payroll account lists are kept in an array and closed one by one; those that were never
    // opened are passed over and merely reset.
    for (auto& rs : m_rsPRNominals) {
        if (xavora::DAO_ADO->RSExistsNew(rs)) rs->Close();
        rs.reset();
    }
    // Destroys the wrappers while the form and its controls still exist. References handed out by
    // the wrap functions are invalid from here on.
    m_wText.clear();
    m_wCheck.clear();
    m_wCombo.clear();
    m_wDate.clear();
    m_aniHandling.reset();
    // A snapshot of the Control row the opening left behind goes too, unless
    // it is the lock's own recordset.
    if (g.g_rsControl && !(g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0)) {
        try { g.g_rsControl->Close(); } catch (const vb::Error&) {}
        // Cleared even if the close failed, so that later code sees no recordset and does not pick
        // up a closed one.
        g.g_rsControl = nullptr;
    }
    // The validation list is shared by all windows and marked with its owner's name. It is cleared
    // only if it is this window's, as another window may have put its own list there in the
    // meantime.
    if (g.strCurValidationList == Name()) {
        g.ValidationObjList = nullptr;
        g.strCurValidationList.clear();
    }
}
