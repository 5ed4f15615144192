/*
 * Runs the modal login dialog in its three modes. The set-up call must come first: it arranges the
 * controls and, outside "RTN", opens the recordset that the combo lists and whose current row
 * later names the chosen user. Proceed, once the combo validates, and the leave path both set
 * m_flag and only hide the form, so the caller can still read the result. The Unload handler then
 * closes the recordset and clears the shared validation list.
 */
#include "app/startup/frmPassword.h"

#include "app/Globals.h"
#include "app/startup/Logins.h"
#include "app/records/Data_Handling.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

namespace {

// The design places: the user row, the password row and the buttons.
constexpr double kUserLabelTop = 180, kUserComboTop = 120;
constexpr double kPasswordLabelTop = 660, kPasswordBoxTop = 600;

} // namespace

frmPassword::frmPassword() : forms::Form(QStringLiteral("frmPassword"))
{
    BorderStyle(forms::vbFixedDialog);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    ScaleWidth(4440);
    ScaleHeight(1545);

    lblLogin = Add<forms::Label>(QStringLiteral("lblLogin"));
    lblLogin->Caption(QStringLiteral("&User Name:"));
    lblLogin->Move(120, kUserLabelTop, 1155, 255);
    cboLogin = Add<forms::ComboBox>(QStringLiteral("cboLogin"));
    cboLogin->Move(1320, kUserComboTop, 1635, 315);
    lblPassword = Add<forms::Label>(QStringLiteral("lblPassword"));
    lblPassword->Caption(QStringLiteral("&Password:"));
    lblPassword->Move(120, kPasswordLabelTop, 1155, 255);
    txtPassword = Add<forms::TextBox>(QStringLiteral("txtPassword"));
    txtPassword->PasswordChar(QStringLiteral("*"));
    txtPassword->MaxLength(8);
    txtPassword->Move(1320, kPasswordBoxTop, 1635, 315);
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Proceed"));
    cmdCommit->Default(true);
    cmdCommit->Move(3120, 60, 1155, 315);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    cmdAbandon->Move(3120, 420, 1155, 315);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(3120, 780, 1155, 315);

    m_wLogin.Client(cboLogin);
    m_wPassword.Client(txtPassword);
    m_wCommit.Client(cmdCommit);
    m_wAbandon.Client(cmdAbandon);
    m_wHelp.Client(cmdHelp);
    m_wHelp.Use(QStringLiteral("HELP"));

    Caption(xavora::pf->SetTitle(QStringLiteral("Login")));

    Activate = [this] {
        xavora::g->strLastForm = QStringLiteral("frmPassword");
        // With one user listed there is nothing to choose, so the focus goes straight to the
        // password. "RTN" has no recordset and "OPR" hides the box, so neither gets past this
        // test.
        if (m_rsUsers && m_userCount == 1 && txtPassword->Visible() && txtPassword->Enabled())
            txtPassword->SetFocus();
    };
    // Entering the password box checks the combo first; if that fails, validateBefore sends the
    // focus back to the combo.
    txtPassword->GotFocus = [this] { validateBefore(2); };
    cmdCommit->Click = [this] { proceed(); };
    cmdAbandon->Click = [this] { leave(); };
    KeyDown = [this](int& KeyCode, int) {
        if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
            // KeyCode is passed by reference: zeroing it marks the key as used before the dialog
            // is hidden.
            KeyCode = 0;
            leave();
        }
    };
    Unload = [this](int&) {
        if (m_rsUsers) {
            // An error from Close is swallowed so that it cannot stop the unloading. The reset
            // below also makes a second unload skip this block.
            try {
                m_rsUsers->Close();
            } catch (const vb::Error&) {
            }
            m_rsUsers.reset();
        }
        xavora::g->strCurValidationList.clear();
    };
}

frmPassword::~frmPassword()
{
    txtPassword->Text(QString());
    ProgramLog::Write(QStringLiteral("frmPassword Terminate"));
}

// Controls hidden or moved here are not put back, so each mode needs a newly made form.
void frmPassword::frmPasswordSetUpParams(const QString& strModeIn)
{
    m_mode = strModeIn;
    m_flag = false;
    if (m_mode == QLatin1String("OPR")) {
        lblPassword->Visible(false);
        txtPassword->Visible(false);
        lblLogin->Top(400);
        cboLogin->Top(340);
    } else if (m_mode == QLatin1String("RTN")) {
        lblLogin->Visible(false);
        cboLogin->Visible(false);
        // Centres the password row between the two design rows: the label at (660 + 180) / 2 =
        // 420, the box at (600 + 120) / 2 = 360. The return leaves m_rsUsers null, which the
        // Activate and Unload handlers test for.
        lblPassword->Top((kPasswordLabelTop + kUserLabelTop) / 2);
        txtPassword->Top((kPasswordBoxTop + kUserComboTop) / 2);
        return;
    }
    bool allUsers = false;
    m_rsUsers = m_mode == QLatin1String("PWD") ? Data_Handling::GetLoginUsersRS(allUsers)
                                               : Data_Handling::GetOperatorsRS(QStringLiteral("NASeq"));
    m_userCount = 0;
    if (!m_rsUsers->EOF_()) {
        // A DAO recordset may count only the rows visited so far, so it is run to the end before
        // RecordCount is read. Without this a longer list could count as 1 and Activate would skip
        // the choice of user. Both moves need at least one row, hence the EOF_ test.
        m_rsUsers->MoveLast();
        m_rsUsers->MoveFirst();
        m_userCount = m_rsUsers->RecordCount();
    }
    m_wLogin.ListField(QStringLiteral("NABusName"));
    m_wLogin.DAORecordset(m_rsUsers);
    if (m_userCount > 0) {
        // Puts the recordset on the same row as the name shown, because proceed reads the user
        // from the current row and not from the combo's text.
        m_rsUsers->MoveFirst();
        cboLogin->Text(vb::NzStr(m_rsUsers->Fields(QStringLiteral("NABusName")).Value()).trimmed());
    }
}

bool frmPassword::validateBefore(int upTo)
{
    xavora::g->strCurValidationList = QStringLiteral("frmPassword");
    // The password box always passes: only the user combo is checked.
    if (upTo > 1 && cboLogin->Visible() && cboLogin->Enabled() && !m_wLogin.Validate()) {
        forms::Beep();
        cboLogin->SetFocus();
        return false;
    }
    return true;
}

void frmPassword::proceed()
{
    if (!validateBefore(3)) return;
    auto& g = *xavora::g;
    if (m_mode == QLatin1String("PWD")) {
        const long naid = vb::CLng(m_rsUsers->Fields(QStringLiteral("LONAID")).Value());
        const QString stored = vb::NzStr(m_rsUsers->Fields(QStringLiteral("LOPassword")).Value()).trimmed();
        // A wrong password leaves g_lngEffectiveUserNAID as it was, yet the dialog still hides
        // with m_flag false; another try is up to the caller.
        m_flag = Logins::CheckUserPassword(naid, txtPassword->Text(), stored);
        if (m_flag) g.g_lngEffectiveUserNAID = naid;
    } else if (m_mode == QLatin1String("OPR")) {
        g.g_lngEffectiveUserNAID = vb::CLng(m_rsUsers->Fields(QStringLiteral("NAID")).Value());
        m_flag = true;
    } else {
        // Nothing is compared here: acceptance means only that Proceed was pressed, and judging
        // the typed text is left to the caller.
        m_flag = true;
    }
    Hide();
}

void frmPassword::leave()
{
    m_flag = false;
    Hide();
}
