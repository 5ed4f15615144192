/*
 * Runs one dialog that does two jobs, chosen by the mode passed at set-up: "DSP" picks the active
 * modules of a dataset, and other modes set, change or delete a login's password and its access
 * areas. The caller runs frmPasswordControlSetUpParams first, which resets the state, fills the
 * tick list and sizes the form. Ticks by mouse or by the Y and N keys then pass through
 * tickChanged to the rules of that mode, which tick, untick or grey related items. Commit checks
 * the boxes and turns the ticks into a twelve-digit string, one position per area, for the login
 * or the dataset. The control lock is taken and released here only when the caller does not
 * already hold it.
 */
#include "app/main/frmPasswordControl.h"

#include "app/main/frmIntroEntry.h"

#include "app/Globals.h"
#include "app/main/PasswordFormEvents.h"
#include "app/startup/Logins.h"
#include "app/records/Data_Handling.h"
#include "app/startup/Security.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QPalette>
#include <QTreeWidget>

namespace {

// Shown in both password boxes for a stored password: the stored form never
// goes into a box.  Characters nobody types.
const QString kStoredPlaceholder(8, QChar(0xE000));

// The design geometry the layouts start from (twips).
constexpr double kOptionsFrameHeight = 2460, kListHeight = 2100, kDetailTop = 2580;

// The hourglass while a commit works.
class Hourglass {
public:
    // Qt keeps override cursors on a stack, so this push needs exactly one matching pop. The
    // destructor gives it on early returns, such as a refused lock.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { restore(); }
    void restore()
    {
        // The flag makes a second call harmless. The commit methods call restore before showing a
        // message, and the destructor calls it again; without the flag that would pop a cursor
        // some other code had set.
        if (m_on) QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Brings the main screen up to date with the options now in force.
void refreshMainScreen()
{
    // Does nothing while there is no main screen. The login options are applied before the
    // reminders are regenerated, so the reminders are built after the new options are in force.
    if (xavora::MainScreenForm()) {
        xavora::SetMainScreenToLoginOptions();
        bool regenerate = true;
        Data_Handling::RefreshIntroReminders(regenerate);
    }
}

QString digit(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmPasswordControl::frmPasswordControl() : forms::Form(QStringLiteral("frmPasswordControl"))
{
    Caption(QStringLiteral("Change Password Options"));
    BorderStyle(forms::vbFixedDialog);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    ScaleWidth(4530);
    ScaleHeight(5460);

    fraOptions = Add<forms::Frame>(QStringLiteral("fraOptions"));
    fraOptions->Caption(QStringLiteral("Access Options"));
    fraOptions->Move(60, 60, 4305, kOptionsFrameHeight);
    lvOptions = Add<forms::ListView>(QStringLiteral("lvOptions"), fraOptions);
    lvOptions->Checkboxes(true);
    lvOptions->FullRowSelect(true);
    lvOptions->ColumnHeaders().Add(0, QStringLiteral("Area"), QStringLiteral("Area"), 1900);
    lvOptions->Move(120, 240, 2055, kListHeight);
    rtbInstruct = Add<forms::RichTextBox>(QStringLiteral("rtbInstruct"), fraOptions);
    rtbInstruct->Move(2280, 240, 1905, kListHeight);
    fraDetail = Add<forms::Frame>(QStringLiteral("fraDetail"));
    fraDetail->Caption(QStringLiteral("Password"));
    fraDetail->Move(60, kDetailTop, 4305, 1575);
    lblWhosePWD = Add<forms::Label>(QStringLiteral("lblWhosePWD"), fraDetail);
    lblWhosePWD->Move(120, 420, 1980, 255);
    txtPwd = Add<forms::TextBox>(QStringLiteral("txtPwd"), fraDetail);
    txtPwd->PasswordChar(QStringLiteral("*"));
    // Eight characters also fit the placeholder for a stored password. It has to come back from
    // the box whole, because commitPassword compares the full text to see that the password was
    // left alone.
    txtPwd->MaxLength(8);
    txtPwd->Move(2160, 360, 1500, 315);
    lblConfirm = Add<forms::Label>(QStringLiteral("lblConfirm"), fraDetail);
    lblConfirm->Caption(QStringLiteral("Confirm Password"));
    lblConfirm->Move(120, 960, 1980, 255);
    txtPwdConf = Add<forms::TextBox>(QStringLiteral("txtPwdConf"), fraDetail);
    txtPwdConf->PasswordChar(QStringLiteral("*"));
    txtPwdConf->MaxLength(8);
    txtPwdConf->Move(2160, 900, 1500, 315);
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(60, 4650, 1335, 375);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(1545, 4650, 1335, 375);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(3030, 4650, 1335, 375);

    m_wPwd.Client(txtPwd);
    m_wPwdConf.Client(txtPwdConf);
    m_wCommit.Client(cmdCommit);
    m_wAbandon.Client(cmdAbandon);
    m_wHelp.Client(cmdHelp);
    m_wHelp.Use(QStringLiteral("HELP"));

    // Qt sends itemChanged for every change to an item, its text and colour included, not just its
    // tick. The m_applying flag therefore has to be set around each change made by code, or the
    // rules would run on it and call themselves again. The slot stays connected for as long as the
    // tree lives.
    QObject::connect(lvOptions->tree(), &QTreeWidget::itemChanged, lvOptions->tree(),
                     [this](QTreeWidgetItem* item, int) {
                         if (m_applying) return;
                         if (forms::ListItem* li = lvOptions->itemOf(item)) tickChanged(li);
                     });
    lvOptions->ItemClick = [this](forms::ListItem*) { m_keyboardMove = false; };
    lvOptions->KeyDown = [this](int& KeyCode, int Shift) { listKey(KeyCode, Shift); };
    lvOptions->KeyPress = [](int& KeyAscii) {
        // Y and N tick and untick (see the key handling); the letters never reach the list.
        if (KeyAscii == 'Y' || KeyAscii == 'y' || KeyAscii == 'N' || KeyAscii == 'n') KeyAscii = 0;
    };
    txtPwdConf->GotFocus = [this] {
        // Entering the confirmation validates the password box before it.
        if (txtPwd->Visible() && txtPwd->Enabled() && txtPwd->Text().size() <= 3) {
            forms::Beep();
            txtPwd->SetFocus();
        }
    };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmPasswordControl"); };
    WirePasswordFormEvents(*this, *cmdCommit, *cmdAbandon, [this] { cmdCommit_Click(); },
                           [this] { cmdAbandon_Click(); });
}

frmPasswordControl::~frmPasswordControl()
{
    txtPwd->Text(QString());
    txtPwdConf->Text(QString());
    ProgramLog::Write(QStringLiteral("frmPasswordControl Terminated"));
}

int frmPasswordControl::message(const QString& text, int buttons)
{
    return modResize::MsgBoxCenterOnForm(text, buttons, xavora::g->g_strProgName, this);
}

// Gives the level of one option within what the dataset allows, and so the ceiling for an
// operator's areas. Module set-up does not use it: there the ceiling is the program's own maximum,
// g_strOptionsProgramMax.
int frmPasswordControl::dataLevel(int option) const
{
    return xavora::pf->TranslateParamString(xavora::g->g_strOptionsDataMax, option);
}

// Arranges the form as "S" (password only), "L" (list above password) or "SO" (list only), with e
// as the extra height in twips for added list rows. Any other code raises an error before the
// buttons or the form are touched. The visibility of fraDetail set here also decides whether
// validatePasswords checks the boxes.
void frmPasswordControl::SetLayout(const QString& strCode, double e)
{
    double width = 0, height = 0, buttonsTop = 0;
    if (strCode == QLatin1String("S")) {
        width = 4530;
        height = 2640;
        fraDetail->Move(60, 60, 4305, 1575);
        fraDetail->Visible(true);
        fraOptions->Visible(false);
        buttonsTop = 1830;
    } else if (strCode == QLatin1String("L")) {
        width = 4530;
        // With e at 420 the options frame is 2460 + 420 + 420 = 3300 high and ends at 3360, the
        // password frame runs from 3420 to 4995, and the buttons sit at 5070 in a form 5880 high.
        // The fixed 420 and the e must stay the same in all the moves below, or the frames
        // overlap.
        height = 5460 + e;
        fraOptions->Visible(true);
        fraOptions->Move(60, 60, 4305, kOptionsFrameHeight + e + 420);
        lvOptions->Move(120, 240, 2055, kListHeight + e + 420);
        rtbInstruct->Move(2280, 240, 1905, kListHeight + e + 420);
        fraDetail->Move(60, kDetailTop + e + 420, 4305, 1575);
        fraDetail->Visible(true);
        buttonsTop = 4650 + e;
    } else if (strCode == QLatin1String("SO")) {
        width = 4730;
        // Here e already includes the row for All Purchased Modules. With e at 1050 the frame is
        // 3510 high and ends at 3570, and the buttons start at 3600.
        height = 3360 + e;
        fraDetail->Visible(false);
        fraOptions->Visible(true);
        fraOptions->Move(60, 60, 4505, kOptionsFrameHeight + e);
        lvOptions->Move(120, 240, 2255, kListHeight + e);
        rtbInstruct->Move(2480, 240, 1905, kListHeight + e);
        buttonsTop = 2550 + e;
    } else {
        vb::Raise(43255, QStringLiteral("Password Control Setup"), QStringLiteral("Invalid Call to Form Sizer"));
    }
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdHelp}) b->Top(buttonsTop);
    Resizer::SmallForm_SetSize(*this, width, height, true);
}

// ---- The list ----------------------------------------------------------------------

void frmPasswordControl::addItem(const QString& key, const QString& caption)
{
    // Adding a row can raise itemChanged before the caller has greyed or ticked it, so the rules
    // are held off meanwhile.
    m_applying = true;
    lvOptions->ListItems().Add(0, key, caption);
    m_applying = false;
}

bool frmPasswordControl::IsListed(const QString& key) const
{
    // ListItems counts from 1. The other helpers ask this before fetching an item by key, because
    // which keys are in the list depends on the modules offered.
    for (int i = 1; i <= lvOptions->ListItems().Count(); ++i)
        if (lvOptions->ListItems().Item(i)->Key() == key) return true;
    return false;
}

bool frmPasswordControl::IsTicked(const QString& key) const
{
    // An item that is not listed counts as unticked, so the commit code can ask about every area
    // without first checking whether it was offered.
    return IsListed(key) && lvOptions->ListItems().Item(key)->Checked();
}

bool frmPasswordControl::IsGreyed(const QString& key) const
{
    return m_greyed.contains(key);
}

QString frmPasswordControl::ItemTag(const QString& key) const
{
    return IsListed(key) ? lvOptions->ListItems().Item(key)->Tag() : QString();
}

// Greying is kept in m_greyed, and the colour only shows it: the item stays clickable, and
// tickChanged refuses the click. The tick itself is left as it is, so a rule can tick an item and
// then grey it to show that another item implies it.
void frmPasswordControl::grey(const QString& key, bool greyed)
{
    if (!IsListed(key)) return;
    if (greyed) m_greyed.insert(key);
    else m_greyed.remove(key);
    forms::ListItem* li = lvOptions->ListItems().Item(key);
    const QPalette pal = lvOptions->tree()->palette();
    m_applying = true;
    // ListItem indexes start at 1 and the tree's at 0, hence the subtraction. Changing the
    // foreground raises itemChanged, so this too runs under m_applying.
    if (QTreeWidgetItem* it = lvOptions->tree()->topLevelItem(li->Index() - 1))
        it->setForeground(0, pal.color(greyed ? QPalette::Button : QPalette::ButtonText));
    m_applying = false;
}

// Changes a tick without running the rules, so one rule's effects do not set off another's. A rule
// that needs a further effect has to apply it itself, as the LMA rule does by ticking both LMI and
// DBU. Keys that are not listed are ignored.
void frmPasswordControl::setTickQuiet(const QString& key, bool ticked)
{
    if (!IsListed(key)) return;
    m_applying = true;
    lvOptions->ListItems().Item(key)->Checked(ticked);
    m_applying = false;
}

// Acts like a click by the user: the rules of the current mode follow, and a greyed item ends up
// unticked with a beep. It is called when stored permissions are loaded and for the Y and N keys.
void frmPasswordControl::SetTick(const QString& key, bool ticked)
{
    if (!IsListed(key)) return;
    setTickQuiet(key, ticked);
    tickChanged(lvOptions->ListItems().Item(key));
}

// Both real clicks and SetTick arrive here, after the tick has already changed, so refusing a
// change means setting the tick back.
void frmPasswordControl::tickChanged(forms::ListItem* item)
{
    const QString key = item->Key();
    if (m_greyed.contains(key)) {
        // A greyed item cannot be ticked; one a rule ticked is unticked by a click.
        setTickQuiet(key, false);
        forms::Beep();
        return;
    }
    // The row becomes the selected one, so that Y, N and the arrow keys carry on from the item
    // just ticked.
    m_applying = true;
    lvOptions->SelectedItem(item);
    m_applying = false;
    if (m_mode == QLatin1String("DSP")) rulesModules(key, item->Checked());
    else rulesPassword(key, item->Checked());
}

// Keeps an operator's areas consistent: reporting only and payroll exclude each other, ledger
// admin includes ledger input, amending the customer database includes using it, and either ledger
// area brings in customer database use.
void frmPasswordControl::rulesPassword(const QString& key, bool ticked)
{
    auto tickUnlessGreyed = [this](const QString& k) {
        if (!m_greyed.contains(k)) setTickQuiet(k, true);
    };
    if (key == QLatin1String("RPT")) {
        if (ticked) {
            setTickQuiet(QStringLiteral("PR"), false);
            grey(QStringLiteral("PR"), true);
        } else if (dataLevel(6) > 0) {
            // Payroll comes back only if the dataset has it. Set-up greyed it for good when its
            // level was below 1, and unticking reporting must not undo that.
            grey(QStringLiteral("PR"), false);
        }
    } else if (key == QLatin1String("PR")) {
        if (ticked) {
            setTickQuiet(QStringLiteral("RPT"), false);
            grey(QStringLiteral("RPT"), true);
        } else {
            // No level check is needed here, because set-up never greys RPT; only a payroll tick
            // does.
            grey(QStringLiteral("RPT"), false);
        }
    } else if (key == QLatin1String("LMI")) {
        // Customer database use is skipped when greyed: either the dataset does not have it, or a
        // ticked DBA already governs it. Unticking LMI later leaves DBU ticked.
        if (ticked) tickUnlessGreyed(QStringLiteral("DBU"));
    } else if (key == QLatin1String("LMA")) {
        if (ticked) {
            setTickQuiet(QStringLiteral("LMI"), true);
            grey(QStringLiteral("LMI"), true);
            tickUnlessGreyed(QStringLiteral("DBU"));
        } else {
            grey(QStringLiteral("LMI"), false);
        }
    } else if (key == QLatin1String("DBA")) {
        if (ticked) {
            setTickQuiet(QStringLiteral("DBU"), true);
            grey(QStringLiteral("DBU"), true);
        } else {
            // DBA can be unticked by the user only if it was not greyed, which means the dataset's
            // level is at least 2. DBU is then available as well and can be released without a
            // check.
            grey(QStringLiteral("DBU"), false);
        }
    }
}

// All Purchased Modules stands alone and clears every other item. Otherwise at most one of SOP,
// CD, RS and LMA is ticked, and a user cannot untick the last of the main modules.
void frmPasswordControl::rulesModules(const QString& key, bool ticked)
{
    static const QStringList mainModules = {"ACC", "DBA", "FM", "BM", "SM", "PR"};
    static const QStringList exclusive = {"SOP", "CD", "RS", "LMA"};
    if (key == QLatin1String("APM")) {
        if (!ticked) {
            // All Purchased Modules is left only by ticking another item.
            setTickQuiet(key, true);
            return;
        }
        for (int i = 1; i <= lvOptions->ListItems().Count(); ++i) {
            forms::ListItem* li = lvOptions->ListItems().Item(i);
            if (li->Key() != key) setTickQuiet(li->Key(), false);
        }
        return;
    }
    if (ticked) {
        setTickQuiet(QStringLiteral("APM"), false);
        if (exclusive.contains(key))
            for (const QString& other : exclusive)
                if (other != key) setTickQuiet(other, false);
        return;
    }
    // The new state is already in the list, so this looks for any main module still ticked. If FM
    // was the only one and is unticked, none is found and FM is ticked again with a beep. SOP, CD,
    // RS and LMA do not count as main modules.
    for (const QString& m : mainModules)
        if (IsTicked(m)) return;
    setTickQuiet(key, true);
    forms::Beep();
}

void frmPasswordControl::listKey(int& KeyCode, int Shift)
{
    (void)Shift;
    switch (KeyCode) {
    case forms::vbKeyReturn:
        // Return moves on to the next control, as Tab does.
        Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
        break;
    case forms::vbKeyPageUp:
    case forms::vbKeyPageDown:
    case forms::vbKeyUp:
    case forms::vbKeyDown:
        m_keyboardMove = true;
        break;
    case 'Y':
    case 'N': {
        const bool tick = KeyCode == 'Y';
        // The key is used up here, so the list does not act on the letter as well. An item already
        // in the wanted state is left alone, which keeps Y on a ticked item from running its rules
        // again; either way the selection moves down a row, so a list can be answered with a run
        // of Y and N.
        KeyCode = 0;
        forms::ListItem* li = lvOptions->SelectedItem();
        if (li && li->Checked() != tick) SetTick(li->Key(), tick);
        Public_Functions::DoSendKeys(QStringLiteral("{DOWN}"));
        break;
    }
    default:
        break;
    }
}

// ---- Set-up ----------------------------------------------------------------------

bool frmPasswordControl::frmPasswordControlSetUpParams(long& lngPWDIDNoIn, bool blnControlLockedIn,
                                                        const QString& strModeIn, bool blnFromConfigIn,
                                                        long lngCDis1LMis2OPis3RSis4In, const QString& strDataParamsIn)
{
    // The mode and the user must be stored before the set-up methods below, which read them. A
    // user of 0 means the administrator is being created, the home number means amending the
    // administrator, and any other number is an operator. The result is always true.
    m_mode = strModeIn;
    m_fromConfig = blnFromConfigIn;
    m_user = lngPWDIDNoIn;
    m_callerHoldsLock = blnControlLockedIn;
    m_stored.clear();
    // Greying is remembered by key and the two modes share keys such as ACC and PR, so marks left
    // from an earlier set-up would block items in the new list.
    m_greyed.clear();
    m_applying = true;
    lvOptions->ListItems().Clear();
    m_applying = false;
    if (m_mode == QLatin1String("DSP")) setUpModules(lngCDis1LMis2OPis3RSis4In, strDataParamsIn);
    else setUpPassword();
    // The title is finished last because each set-up path first puts its own caption in place.
    Caption(xavora::pf->SetTitle(Caption()));
    return true;
}

// Fills the form for a password. Creating or amending the administrator stops at the small layout
// with an empty list and empty boxes, so m_stored stays empty too; only operators get areas to
// tick.
void frmPasswordControl::setUpPassword()
{
    auto& g = *xavora::g;
    lblWhosePWD->Caption(QStringLiteral("Administrator Password"));
    if (m_user == 0) {
        Caption(QStringLiteral("Create Administrator"));
        HelpContextID(1004);
        SetLayout(QStringLiteral("S"));
        return;
    }
    if (m_user == g.g_lngHomeNAID) {
        Caption(QStringLiteral("Amend Administrator"));
        HelpContextID(1005);
        SetLayout(QStringLiteral("S"));
        return;
    }
    if (g.C_customerFunctions) {
        m_userName = g.C_customerFunctions->NA_GetNAField(static_cast<std::int32_t>(m_user), QStringLiteral("NABusName"), true);
    } else {
        auto rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = ") + QString::number(m_user), jet::dbOpenSnapshot);
        if (!rs->EOF_()) m_userName = vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
    }
    m_userName = m_userName.trimmed();
    Caption(QStringLiteral("Amend Operator Options"));
    HelpContextID(1006);
    m_cd = dataLevel(32);
    m_rs = dataLevel(52);
    m_lm = dataLevel(41);
    m_sop = dataLevel(25);
    // Each unit adds 210 twips to the height. The ledger counts twice because it lists two rows,
    // so a dataset with the ledger and the contractors' diary gives 3 units, or 630 twips.
    const int offered = (m_cd != 0) + (m_rs != 0) + (m_sop != 0) + (m_lm != 0 ? 2 : 0);
    SetLayout(QStringLiteral("L"), 210.0 * offered);
    lblWhosePWD->Caption(QStringLiteral("Operators Password"));

    // Only one of these four is listed, in the order ledger, diary, retail sales, order
    // processing. With both the ledger and retail sales in the dataset, only the ledger rows
    // appear. commitPassword tests the same order again when it writes the digits, so the two must
    // change together.
    const bool ledger = m_lm >= 1;
    const bool cd = !ledger && m_cd != 0;
    const bool rs = !ledger && !cd && m_rs != 0;
    const bool sop = !ledger && !cd && !rs && m_sop != 0;
    addItem(QStringLiteral("RPT"), QStringLiteral("Reporting Only"));
    addItem(QStringLiteral("ACC"), QStringLiteral("Accounts"));
    // Areas the dataset lacks are listed but greyed. This has to happen before the login's
    // permissions are loaded, because the loading skips greyed items.
    if (dataLevel(1) < 1) grey(QStringLiteral("ACC"), true);
    if (ledger) {
        addItem(QStringLiteral("LMI"), QStringLiteral("Ledger Input"));
        addItem(QStringLiteral("LMA"), QStringLiteral("Ledger Admin"));
    }
    if (cd) addItem(QStringLiteral("CD"), QStringLiteral("Contractors Diary"));
    if (rs) addItem(QStringLiteral("RS"), QStringLiteral("Retail Sales"));
    if (sop) addItem(QStringLiteral("SOP"), QStringLiteral("Order Processing"));
    addItem(QStringLiteral("DBU"), QStringLiteral("Customer DB Use"));
    if (dataLevel(44) < 1) grey(QStringLiteral("DBU"), true);
    addItem(QStringLiteral("DBA"), QStringLiteral("Customer DB Amend"));
    if (dataLevel(44) < 2) grey(QStringLiteral("DBA"), true);
    addItem(QStringLiteral("FM"), QStringLiteral("Field"));
    if (dataLevel(4) < 1) grey(QStringLiteral("FM"), true);
    addItem(QStringLiteral("BM"), QStringLiteral("Bovine"));
    if (dataLevel(2) < 1) grey(QStringLiteral("BM"), true);
    addItem(QStringLiteral("SM"), QStringLiteral("Sheep"));
    if (dataLevel(5) < 1) grey(QStringLiteral("SM"), true);
    addItem(QStringLiteral("PR"), QStringLiteral("Payroll"));
    if (dataLevel(6) < 1) grey(QStringLiteral("PR"), true);

    auto rsLogin = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Logins WHERE LONAID = ") + QString::number(m_user), jet::dbOpenSnapshot);
    // An operator with no login row yet starts with empty boxes and no ticks.
    if (!rsLogin->EOF_()) {
        m_stored = vb::NzStr(rsLogin->Fields(QStringLiteral("LOPassword")).Value()).trimmed();
        const QString options =
            VarSet::LoginPermissionsToOptions(vb::NzStr(rsLogin->Fields(QStringLiteral("LOPermissions")).Value()), false);
        auto level = [&](int option) { return xavora::pf->TranslateParamString(options, option); };
        auto tick = [&](const QString& key, bool on) {
            // Ticks go through SetTick so that the rules also shape what is loaded. A login with
            // ledger level 1 and customer database level 0 therefore opens with DBU ticked as
            // well, if the dataset offers it. Items already greyed, by the dataset or by an
            // earlier tick, are passed over without a beep.
            if (on && IsListed(key) && !m_greyed.contains(key)) SetTick(key, true);
        };
        if (!m_stored.isEmpty()) {
            txtPwd->Text(kStoredPlaceholder);
            txtPwdConf->Text(kStoredPlaceholder);
        }
        tick(QStringLiteral("RPT"), level(23) > 0);
        tick(QStringLiteral("ACC"), level(1) > 0);
        if (ledger) {
            // Level 1 ticks input only and level 2 ticks both. LMI has to come first: the LMA rule
            // greys it, and a greyed item would be skipped.
            tick(QStringLiteral("LMI"), level(41) > 0);
            tick(QStringLiteral("LMA"), level(41) > 1);
        } else {
            tick(QStringLiteral("CD"), level(32) > 0);
            tick(QStringLiteral("RS"), level(52) > 0);
            tick(QStringLiteral("SOP"), level(25) > 0);
        }
        tick(QStringLiteral("DBU"), level(44) > 0);
        tick(QStringLiteral("DBA"), level(44) > 1);
        tick(QStringLiteral("FM"), level(4) > 0);
        tick(QStringLiteral("BM"), level(2) > 0);
        tick(QStringLiteral("SM"), level(5) > 0);
        // RPT was loaded first and wins: once it is ticked, payroll is greyed and stays unticked.
        tick(QStringLiteral("PR"), level(6) > 0 && !IsTicked(QStringLiteral("RPT")));
    }
    rsLogin->Close();

    const QString text = QStringLiteral("Tick off the Areas you want to allow ") + m_userName +
                         QStringLiteral(" to have access to.\r\n\r\nN.B. Reporting Only is not available with Payroll");
    rtbInstruct->Text(text);
    // The fixed words before the name are 37 characters long, so this selects exactly the name.
    // Changing that wording means changing this number.
    rtbInstruct->SelStart(37);
    rtbInstruct->SelLength(m_userName.size());
    rtbInstruct->SelBold(true);
    rtbInstruct->SelColor(0x0000FF);
    rtbInstruct->SelStart(text.indexOf(QStringLiteral("N.B.")));
    rtbInstruct->SelLength(4);
    rtbInstruct->SelBold(true);
    rtbInstruct->SelLength(0);
}

// Fills the list from the dataset's module string, taken from the caller or, when that is empty,
// from the Control table. A string that is still empty means all purchased modules. Everything is
// ticked quietly, so the rule about a last main module does not interfere while the list is half
// built.
void frmPasswordControl::setUpModules(long lngNewModule, const QString& strDataParams)
{
    auto& g = *xavora::g;
    Caption(QStringLiteral("Select Active Modules"));
    QString params = strDataParams;
    if (params.isEmpty()) {
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        if (!rs->EOF_()) params = vb::NzStr(rs->Fields(QStringLiteral("CFDataParameters")).Value());
        rs->Close();
    }
    params = params.trimmed();
    m_paramsAtOpening = params;
    const QString converted = VarSet::LoginPermissionsToOptions(params, true);
    auto offered = [&](int option) { return xavora::pf->TranslateParamString(g.g_strOptionsProgramMax, option); };
    auto has = [&](int option) { return xavora::pf->TranslateParamString(converted, option) > 0; };
    // Positions count from 1, and only a '1' means active. The '9' that commitModules writes for a
    // module switched off, the '0' for one not offered, and a string that is too short all give
    // false.
    auto at = [&](int position) { return params.size() >= position && params.at(position - 1) == QLatin1Char('1'); };
    const int sopOffered = offered(25), cdOffered = offered(32), rsOffered = offered(52), lmOffered = offered(41);
    const int count = (sopOffered != 0) + (cdOffered != 0) + (rsOffered != 0) + (lmOffered != 0);
    // One row's height for each optional module offered, plus one for All Purchased Modules. With
    // all four offered that is 840 + 210 = 1050 twips.
    SetLayout(QStringLiteral("SO"), 210.0 * count + 210);

    addItem(QStringLiteral("APM"), QStringLiteral("All Purchased Modules"));
    setTickQuiet(QStringLiteral("APM"), params.isEmpty());
    auto mainItem = [&](const QString& key, const QString& caption, int option, bool active) {
        addItem(key, caption);
        forms::ListItem* li = lvOptions->ListItems().Item(key);
        // The tag "N" marks a module the program does not offer, and commitModules writes '0' for
        // it. "NA" marks one that is offered but not active in this dataset.
        if (offered(option) < 1) {
            grey(key, true);
            li->Tag(QStringLiteral("N"));
        } else if (!params.isEmpty()) {
            setTickQuiet(key, active);
            if (!active) li->Tag(QStringLiteral("NA"));
        }
    };
    auto optional = [&](const QString& key, const QString& caption, int option, long code) {
        addItem(key, caption);
        if (params.isEmpty()) return;
        // When the caller names a newly chosen module, only that one is ticked among the optional
        // modules that are active. With code 2, an active order processing is left unticked while
        // an active ledger is ticked. Code 0 ticks all the active ones, and the loop further down
        // then reduces them to one.
        if (has(option)) setTickQuiet(key, lngNewModule == 0 || lngNewModule == code);
        else lvOptions->ListItems().Item(key)->Tag(QStringLiteral("NA"));
    };
    mainItem(QStringLiteral("ACC"), QStringLiteral("Accounts"), 1, at(1));
    if (sopOffered > 0) optional(QStringLiteral("SOP"), QStringLiteral("Order Processing"), 25, 3);
    if (cdOffered > 0) optional(QStringLiteral("CD"), QStringLiteral("Contractors Diary"), 32, 1);
    if (rsOffered > 0) optional(QStringLiteral("RS"), QStringLiteral("Retail Sales"), 52, 4);
    if (lmOffered > 0) optional(QStringLiteral("LMA"), QStringLiteral("Ledger Management"), 41, 2);
    mainItem(QStringLiteral("DBA"), QStringLiteral("Customer Database"), 44, has(44));
    mainItem(QStringLiteral("FM"), QStringLiteral("Field"), 4, at(4));
    mainItem(QStringLiteral("BM"), QStringLiteral("Bovine"), 2, at(2));
    mainItem(QStringLiteral("SM"), QStringLiteral("Sheep"), 5, at(5));
    mainItem(QStringLiteral("PR"), QStringLiteral("Payroll"), 6, at(6));
    // Kept for the commit, which compares it with the new choice to decide on the warning and on
    // resetting the year end dates. An empty string counts as accounts on, provided the program
    // offers them.
    m_accountsAtOpening = offered(1) >= 1 && (params.isEmpty() || at(1));

    // At most one of order processing, retail sales, contractors' diary and ledger.
    bool kept = false;
    for (const char* key : {"SOP", "RS", "CD", "LMA"}) {
        const QString k = QString::fromLatin1(key);
        if (!IsTicked(k)) continue;
        // The first one ticked in this order stays. With order processing and the diary both
        // active, the diary is unticked.
        if (kept) setTickQuiet(k, false);
        kept = true;
    }
    if (params.isEmpty()) rulesModules(QStringLiteral("APM"), true);

    const QString text = QStringLiteral("Tick off the Modules you want to activate in this dataset.\r\n\r\n"
                                        "N.B. Selecting All Purchased Modules will reset the selection.");
    rtbInstruct->Text(text);
    // The first sentence has 58 characters and the two line breaks add 4, so "N.B." starts at 62.
    // The number depends on the wording above.
    rtbInstruct->SelStart(62);
    rtbInstruct->SelLength(4);
    rtbInstruct->SelBold(true);
    rtbInstruct->SelLength(0);
}

// ---- Commit --------------------------------------------------------------------------

bool frmPasswordControl::validatePasswords()
{
    xavora::g->strCurValidationList = QStringLiteral("frmPasswordControl");
    for (forms::TextBox* box : {txtPwd, txtPwdConf}) {
        // In module mode the password frame is hidden, so both boxes are skipped and the commit
        // goes ahead. Otherwise each box needs at least four characters; the placeholder has
        // eight, so an unchanged password passes.
        if (!fraDetail->Visible() || !box->Enabled()) continue;
        if (box->Text().size() <= 3) {
            forms::Beep();
            box->SetFocus();
            return false;
        }
    }
    return true;
}

// A caller that holds the lock already gets true without a second attempt. Each success is paired
// with unlockControl, which in the same way leaves the caller's lock alone.
bool frmPasswordControl::lockControl(const QString& reason)
{
    if (m_callerHoldsLock) return true;
    return xavora::pf->LockControl(reason, xavora::g->g_strCurrentDataSet);
}

void frmPasswordControl::unlockControl()
{
    if (!m_callerHoldsLock) xavora::pf->UnlockControl();
}

void frmPasswordControl::cmdCommit_Click()
{
    if (!validatePasswords()) return;
    if (m_mode == QLatin1String("DSP")) commitModules();
    else commitPassword();
}

void frmPasswordControl::cmdAbandon_Click()
{
    forms::Unload(*this);
}

// Checks run from cheapest to most binding: matching boxes, reserved words, the warning about an
// open login, the system password, and only then the lock. Every exit before the lock leaves the
// form open with nothing changed in the data.
void frmPasswordControl::commitPassword()
{
    auto& g = *xavora::g;
    // Upper-casing means the case typed does not matter, for the password or for the reserved
    // words: "abcd" is passed on as "ABCD".
    const QString typed = txtPwd->Text().trimmed().toUpper();
    const QString confirm = txtPwdConf->Text().trimmed().toUpper();
    const bool administrator = m_user == 0 || m_user == g.g_lngHomeNAID;
    const QString noPassword = Logins::NoPasswordWord();
    const QString deleteWord = Logins::DeleteWord();
    if (typed != confirm) {
        message(QStringLiteral("Passwords do not match!"), forms::vbExclamation);
        return;
    }
    // An administrator may not go without a password, and the delete word makes no sense while the
    // administrator is still being created. This also means deletePassword is never reached with a
    // user of 0.
    if ((administrator && confirm == noPassword) || (m_user == 0 && confirm == deleteWord)) {
        message(QStringLiteral("Invalid Password\r\rChoose a Different Password!"), forms::vbInformation);
        return;
    }
    if (confirm == deleteWord) {
        deletePassword();
        return;
    }
    // The placeholder cannot be typed, so finding it shows that the stored password is to be kept
    // and only the areas may have changed. The raw text is compared; the match with the
    // confirmation box was already settled above.
    const bool unchanged = !m_stored.isEmpty() && txtPwd->Text() == kStoredPlaceholder;
    // The warning is repeated when an operator who already has no password is saved again, not
    // just when the word is newly typed. Cancelling empties both boxes, so the placeholder is gone
    // and a new password has to be typed before the next commit.
    if (!administrator && ((unchanged && Logins::IsNoPasswordValue(m_stored)) || confirm == noPassword)) {
        if (message(QStringLiteral("Warning - This setting will allow anyone to Login as ") + m_userName +
                        QStringLiteral(" without a password.\r\rDo you wish to continue?"),
                    forms::vbOKCancel + forms::vbExclamation) == forms::vbCancel) {
            txtPwd->Text(QString());
            txtPwdConf->Text(QString());
            txtPwd->SetFocus();
            return;
        }
    }
    if (m_user == 0 &&
        !Public_Functions::GetSysPwd(QStringLiteral("Set Main Password"), this, 0,
                                     QStringLiteral("You must enter the System Password before setting your first "
                                                    "Main Password"))) {
        cmdAbandon->SetFocus();
        return;
    }
    Hourglass hourglass;
    if (!lockControl(QStringLiteral("Add Password"))) {
        cmdAbandon->SetFocus();
        return;
    }
    QString reason;
    bool saved = false;
    if (administrator) {
        // The home number is used even when m_user is 0, since a new administrator is stored under
        // it.
        saved = DataBase_Update_Functions::SaveLogin(g.g_lngHomeNAID, typed, VarSet::OptionsToLoginPermissions(g.g_strOptionsAllowed));
        if (saved) {
            try {
                // When the caller holds the lock, Edit and Update are both skipped: the field is
                // only assigned here, and storing the record is left to the caller.
                if (!m_callerHoldsLock) g.g_rsControl->Edit();
                g.g_rsControl->Fields(QStringLiteral("CFLoginMethod")) = vb::Variant(QStringLiteral("P"));
                if (!m_callerHoldsLock) g.g_rsControl->Update();
            } catch (const vb::Error&) {
                saved = false;
            }
        }
        if (!saved) reason = QStringLiteral("An Error occurred setting the Password");
    } else {
        const bool ledger = m_lm >= 1;
        // Twelve digits in a fixed order: accounts, bovine, a constant 0, field, sheep, payroll,
        // reporting only, diary, order processing, ledger, customer database, retail sales. An
        // operator with just accounts and customer database use gets "100000000010". The order has
        // to match the positions in commitModules.
        QString areas;
        areas += digit(IsTicked(QStringLiteral("ACC")));
        areas += digit(IsTicked(QStringLiteral("BM")));
        areas += QStringLiteral("0");
        areas += digit(IsTicked(QStringLiteral("FM")));
        areas += digit(IsTicked(QStringLiteral("SM")));
        areas += digit(IsTicked(QStringLiteral("PR")));
        areas += digit(IsTicked(QStringLiteral("RPT")));
        areas += digit(m_cd >= 1 && !ledger && IsTicked(QStringLiteral("CD")));
        areas += digit(!ledger && m_rs == 0 && m_cd == 0 && m_sop != 0 && IsTicked(QStringLiteral("SOP")));
        // The higher level is tested first, so ledger admin gives 2 even if the user has unticked
        // the greyed ledger input row. Customer database below works the same way.
        areas += !ledger ? QStringLiteral("0")
                 : IsTicked(QStringLiteral("LMA")) ? QStringLiteral("2")
                 : IsTicked(QStringLiteral("LMI")) ? QStringLiteral("1")
                                                    : QStringLiteral("0");
        areas += dataLevel(44) <= 0 ? QStringLiteral("0")
                 : IsTicked(QStringLiteral("DBA")) ? QStringLiteral("2")
                 : IsTicked(QStringLiteral("DBU")) ? QStringLiteral("1")
                                                    : QStringLiteral("0");
        areas += digit(m_rs >= 1 && !ledger && m_cd == 0 && IsTicked(QStringLiteral("RS")));
        // Indexes 5 and 6 are payroll and reporting only. The list rules keep the two apart; this
        // check stops the save should both be set all the same.
        if (areas.at(5) == QLatin1Char('1') && areas.at(6) == QLatin1Char('1')) {
            reason = QStringLiteral("Access area choice Invalid - Payroll & Reporting Only Set");
        } else {
            // The stored value goes along only when the password was left alone, because the typed
            // text is then just the placeholder.
            saved = DataBase_Update_Functions::SaveLogin(m_user, typed, VarSet::NormaliseLoginPermissions(areas),
                                             unchanged ? m_stored : QString());
            if (!saved) reason = QStringLiteral("An Error occurred setting the Password");
        }
    }
    // The waiting cursor goes before the message box, which has to be answered.
    hourglass.restore();
    if (!reason.isEmpty()) message(reason + QStringLiteral("\r\rPassword NOT Set!"), forms::vbCritical);
    finishPasswordCommit(saved);
}

// Ends both a successful and a failed save: the lock is released first, so neither the error
// raised below nor a slow refresh can leave it held, and the form is unloaded on every path.
void frmPasswordControl::finishPasswordCommit(bool blnSaved)
{
    auto& g = *xavora::g;
    unlockControl();
    // Only a change that was stored counts as amended: the options screen
    // stores a password login method only after one.
    if (blnSaved) g.g_strLastAmendedItem = QStringLiteral("Password");
    // Only a change to the user now logged in affects the running program. The test for 0 matters
    // because m_user is also 0 while the administrator is being created, and two zeros would
    // otherwise count as a match.
    if (g.g_lngEffectiveUserNAID != 0 && g.g_lngEffectiveUserNAID == m_user) {
        ProgramLog::Write(QStringLiteral("Parameter Reset for changed PWD Options"));
        QString params;
        if (g.g_rsControl && g.g_rsControl->Fields().Contains(QStringLiteral("CFDataParameters")))
            params = vb::NzStr(g.g_rsControl->Fields(QStringLiteral("CFDataParameters")).Value());
        // The dataset's options are set again first and the login's permissions applied after
        // them, so the new areas work on a fresh base. If the control record or the field is
        // absent, an empty string is passed.
        Security::SetDataSetOptions(params);
        if (!Security::ApplyLoginPermissions()) {
            // The form is unloaded before the error is raised, since the raise skips the unload at
            // the end.
            forms::Unload(*this);
            vb::Raise(999000, QStringLiteral("Password Options Commit"),
                      QStringLiteral("An Error Occured resetting Parameters for Operator"));
        }
        refreshMainScreen();
    }
    forms::Unload(*this);
}

// Removes one operator's login or, for the administrator, every login in the dataset. It is
// reached by typing the delete word in both boxes, and it asks first.
void frmPasswordControl::deletePassword()
{
    auto& g = *xavora::g;
    const bool administrator = m_user == g.g_lngHomeNAID;
    const QString question =
        administrator ? QStringLiteral("Confirm delete of Administrator Password!\r\rAll operator passwords will be "
                                       "deleted and no\rpassword will be required to enter ") +
                            g.g_strProgName + QStringLiteral("!")
                      : QStringLiteral("Confirm delete of Password\r\rThis User will be removed from the Login List!");
    // The second button, Cancel, is the default, so pressing Enter without reading deletes
    // nothing. Refusing clears the boxes and leaves the form open.
    if (message(question, forms::vbOKCancel + forms::vbQuestion + forms::vbDefaultButton2) != forms::vbOK) {
        txtPwd->Text(QString());
        txtPwdConf->Text(QString());
        txtPwd->SetFocus();
        return;
    }
    Hourglass hourglass;
    if (!lockControl(QStringLiteral("Delete Password"))) {
        cmdAbandon->SetFocus();
        return;
    }
    bool deleted = DataBase_Update_Functions::DeleteLogin(m_user);
    if (deleted && administrator) {
        try {
            // With dbFailOnError a failed delete raises an error, which the catch below turns into
            // the failure message; without it the login method could be changed while logins
            // remained.
            xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Logins"), jet::dbFailOnError);
            if (!m_callerHoldsLock) g.g_rsControl->Edit();
            g.g_rsControl->Fields(QStringLiteral("CFLoginMethod")) = vb::Variant(QStringLiteral("O"));
            if (!m_callerHoldsLock) g.g_rsControl->Update();
        } catch (const vb::Error&) {
            deleted = false;
        }
    }
    // From here success and failure share one path: the lock is released and the form closes, but
    // only a real deletion is recorded as an amendment.
    hourglass.restore();
    if (!deleted)
        message(QStringLiteral("An error occurred removing the Password\r\rPassword NOT Removed!"), forms::vbCritical);
    unlockControl();
    if (deleted) g.g_strLastAmendedItem = QStringLiteral("Password");
    forms::Unload(*this);
}

// Turns the ticks into the dataset's module string and has it stored. A refused question or a
// failed store leaves the form open with the focus on Abandon.
void frmPasswordControl::commitModules()
{
    const bool apm = IsTicked(QStringLiteral("APM"));
    const bool acc = IsTicked(QStringLiteral("ACC"));
    // The warning appears only when accounts were on at opening and are now going off. All
    // Purchased Modules counts as on, so choosing it asks nothing. Both questions default to
    // Cancel, and the second is shown only after OK to the first.
    if (!acc && !apm && m_accountsAtOpening) {
        const bool sure =
            message(QStringLiteral("Switching off the Accounts module will reset Accountancy Year Control.\r\r"
                                   "You SHOULD NOT switch off the Accounts as a temporary measure.\r"
                                   "Previous years accountancy reports WILL be lost!\r\r"
                                   "Are you sure you no longer wish to run the Accounts module in this data?"),
                    forms::vbOKCancel + forms::vbExclamation + forms::vbDefaultButton2) == forms::vbOK &&
            message(QStringLiteral("Are you really sure you never wish to run the Accounts on this data again?"),
                    forms::vbOKCancel + forms::vbQuestion + forms::vbDefaultButton2) == forms::vbOK;
        if (!sure) {
            cmdAbandon->SetFocus();
            return;
        }
    }
    Hourglass hourglass;
    QString params;
    // With All Purchased Modules ticked the string stays empty, which is how setUpModules
    // recognises that choice when the form is next opened.
    if (!apm) {
        auto moduleDigit = [this](const QString& key) {
            // Writes 0 for a module not listed or not offered, 1 for active and 9 for offered but
            // switched off.
            if (!IsListed(key) || ItemTag(key) == QLatin1String("N")) return QStringLiteral("0");
            return IsTicked(key) ? QStringLiteral("1") : QStringLiteral("9");
        };
        // The positions are those of a login's areas; the third repeats bovine and the seventh,
        // reporting only, is a constant 0. Accounts and field ticked, payroll and the four
        // optional modules not offered, and the rest unticked give "199190000090".
        params = moduleDigit(QStringLiteral("ACC")) + moduleDigit(QStringLiteral("BM")) +
                 moduleDigit(QStringLiteral("BM")) + moduleDigit(QStringLiteral("FM")) +
                 moduleDigit(QStringLiteral("SM")) + moduleDigit(QStringLiteral("PR")) + QStringLiteral("0") +
                 moduleDigit(QStringLiteral("CD")) + moduleDigit(QStringLiteral("SOP")) +
                 moduleDigit(QStringLiteral("LMA")) + moduleDigit(QStringLiteral("DBA")) +
                 moduleDigit(QStringLiteral("RS"));
    }
    bool changed = false;
    // This path does not call lockControl; it passes on whether the caller already holds the lock
    // instead.
    if (!Security::SetDataSetActiveModules(params, !m_callerHoldsLock, &changed)) {
        hourglass.restore();
        cmdAbandon->SetFocus();
        return;
    }
    // The main screen is brought up to date only when the form was opened from configuration and
    // the stored modules really changed.
    if (m_fromConfig && changed) refreshMainScreen();
    const bool accountsOn = acc || apm;
    // The year end dates are set again only when accounts went from off to on or from on to off,
    // and after the new modules have been stored.
    if (accountsOn != m_accountsAtOpening) VarSet::SetYearEndDates(false);
    hourglass.restore();
    forms::Unload(*this);
}
