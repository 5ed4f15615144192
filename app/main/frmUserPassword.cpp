/*
 * Lets the user enter or change the sign-in details of an outside service, chosen by mode.
 * frmUserPasswordSetUpParams has to run before the form is shown: it sets captions and length
 * limits, fills the boxes from the stored parameters and picks the layout and the box to focus.
 * Commit takes a lock, writes through store and unloads; Abandon unloads without writing. A stored
 * password is represented by a placeholder, and store leaves the password as it was while that
 * placeholder is still in the box.
 */
#include "app/main/frmUserPassword.h"

#include "app/Globals.h"
#include "app/main/PasswordFormEvents.h"
#include "app/ui/Resizer.h"
#include "app/utilities/ProgramLog.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

#include <QApplication>

const QString frmUserPassword::kCTSSenderID = QStringLiteral("CTSSenderID");
const QString frmUserPassword::kCTSPwd = QStringLiteral("CTSPwd");
const QString frmUserPassword::kGGSenderIDVAT = QStringLiteral("GGSenderIDVAT");
const QString frmUserPassword::kGGPwdVAT = QStringLiteral("GGPwdVAT");
const QString frmUserPassword::kGGSenderIDPAYE = QStringLiteral("GGSenderIDPAYE");
const QString frmUserPassword::kGGPwdPAYE = QStringLiteral("GGPwdPAYE");

namespace {

// Shown in the password box while a password is stored: the stored password
// never goes back into the box.  Characters nobody types.
const QString kUserStoredPlaceholder(8, QChar(0xE000));

} // namespace

// A missing value comes back as an empty string and is not passed to UnHash.
QString frmUserPassword::StoredValue(const QString& strName)
{
    const QString scrambled = xavora::pf->GetParameterField(strName);
    return scrambled.isEmpty() ? QString() : xavora::pf->UnHash(scrambled);
}

// Builds the controls in the positions of the small layout. The third label and the two check
// boxes start hidden and reach below the 1200 high frame until SetLayout enlarges it.
frmUserPassword::frmUserPassword() : forms::Form(QStringLiteral("frmUserPassword"))
{
    BorderStyle(forms::vbFixedDialog);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 4770, 2025);

    fraIRPasswordDetail = Add<forms::Frame>(QStringLiteral("fraIRPasswordDetail"));
    fraIRPasswordDetail->Move(60, 0, 4545, 1200);
    lblID0 = Add<forms::Label>(QStringLiteral("lblID"), fraIRPasswordDetail, 0);
    lblID0->Move(120, 300, 1215, 255);
    txtSenderID = Add<forms::TextBox>(QStringLiteral("txtSenderID"), fraIRPasswordDetail);
    txtSenderID->Move(1440, 240, 2895, 315);
    lblID1 = Add<forms::Label>(QStringLiteral("lblID"), fraIRPasswordDetail, 1);
    lblID1->Caption(QStringLiteral("Password"));
    lblID1->Move(120, 720, 1215, 255);
    txtPassWord = Add<forms::TextBox>(QStringLiteral("txtPassWord"), fraIRPasswordDetail);
    txtPassWord->PasswordChar(QStringLiteral("*"));
    txtPassWord->Move(1440, 660, 2895, 315);
    lblID2 = Add<forms::Label>(QStringLiteral("lblID"), fraIRPasswordDetail, 2);
    lblID2->Caption(QStringLiteral("Valid For:"));
    lblID2->Move(120, 1140, 1215, 255);
    lblID2->Visible(false);
    chkVAT = Add<forms::CheckBox>(QStringLiteral("chkVAT"), fraIRPasswordDetail);
    chkVAT->Caption(QStringLiteral("VAT Returns"));
    chkVAT->Move(1440, 1110, 1335, 255);
    chkVAT->Visible(false);
    chkPAYE = Add<forms::CheckBox>(QStringLiteral("chkPAYE"), fraIRPasswordDetail);
    chkPAYE->Caption(QStringLiteral("PAYE Returns"));
    chkPAYE->Move(2880, 1110, 1455, 255);
    chkPAYE->Visible(false);
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(60, 1305, 1455, 375);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Cancel(true);
    cmdAbandon->Move(1605, 1305, 1455, 375);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(3150, 1305, 1455, 375);

    m_wCommit.Client(cmdCommit);
    m_wAbandon.Client(cmdAbandon);
    m_wHelp.Client(cmdHelp);
    m_wHelp.Use(QStringLiteral("HELP"));
    m_wSenderID.Client(txtSenderID);
    m_wPassWord.Client(txtPassWord);
    m_wVAT.Client(chkVAT);
    m_wPAYE.Client(chkPAYE);
    chkVAT->Value(0);
    chkPAYE->Value(0);

    Activate = [this] {
        xavora::g->strLastForm = QStringLiteral("frmUserPassword");
        Caption(xavora::pf->SetTitle(m_title));
        // Focus is set on the first activation only, so coming back to the form does not move the
        // user to another box. Set-up with an unknown mode leaves m_focus null, hence the second
        // test.
        if (!m_focusDone && m_focus) {
            m_focusDone = true;
            m_focus->SetFocus();
        }
    };
    WirePasswordFormEvents(*this, *cmdCommit, *cmdAbandon, [this] { cmdCommit_Click(); },
                           [this] { cmdAbandon_Click(); });
}

frmUserPassword::~frmUserPassword()
{
    txtPassWord->Text(QString());
    ProgramLog::Write(QStringLiteral("frmUserPassword Terminated"));
}

// Code M makes the frame 1560 high, room for the check boxes, which end at 1365; S keeps 1200, for
// use while they are hidden.
void frmUserPassword::SetLayout(const QString& strCode)
{
    double height = 0, frame = 0, buttons = 0;
    if (strCode == QLatin1String("M")) {
        height = 2472;
        frame = 1560;
        buttons = 1635;
    } else if (strCode == QLatin1String("S")) {
        height = 2148;
        frame = 1200;
        buttons = 1305;
    } else {
        // Raises before anything is resized, so the zero heights are never applied.
        vb::Raise(221221, QStringLiteral("User Password Setup"), QStringLiteral("Invalid Call to Form Sizer"));
    }
    fraIRPasswordDetail->Height(frame);
    for (forms::CommandButton* b : {cmdCommit, cmdAbandon, cmdHelp}) b->Top(buttons);
    Height(height);
    Resizer::SmallForm_SetSize(*this, Width(), height, true);
}

// True only on an exact match: emptying the box or typing something else makes this false, and
// store then writes the new content.
bool frmUserPassword::PasswordKept() const
{
    return txtPassWord->Text() == kUserStoredPlaceholder;
}

void frmUserPassword::frmUserPasswordSetUpParams(const QString& strModeIn, long lngFocus1IsUser2IsPwdIn, bool bSpecial)
{
    m_mode = strModeIn;
    auto fill = [this](const QString& idName, const QString& pwdName) {
        txtSenderID->Text(StoredValue(idName));
        // The password box shows that a password is stored, never the password.
        txtPassWord->Text(StoredValue(pwdName).trimmed().isEmpty() ? QString() : kUserStoredPlaceholder);
    };
    if (m_mode == QLatin1String("CTS")) {
        lblID0->Caption(QStringLiteral("User ID"));
        // Eleven characters hold a nine-character id with the two dashes that Commit puts in.
        txtSenderID->MaxLength(11);
        lblID1->Caption(QStringLiteral("Password"));
        // Has to be at least 8, the placeholder's length: if the placeholder were cut short,
        // PasswordKept would be false and Commit would store what was left of it as the password.
        txtPassWord->MaxLength(15);
        fill(kCTSSenderID, kCTSPwd);
        m_title = QStringLiteral("CTS Web Service Password");
        SetLayout(QStringLiteral("S"));
    } else if (m_mode == QLatin1String("VAT") || m_mode == QLatin1String("PAYE")) {
        const bool vat = m_mode == QLatin1String("VAT");
        lblID0->Caption(QStringLiteral("Sender ID"));
        lblID1->Caption(QStringLiteral("Password"));
        txtSenderID->MaxLength(20);
        txtPassWord->MaxLength(20);
        m_title = QStringLiteral("Get Gov. Gateway Password");
        fill(vat ? kGGSenderIDVAT : kGGSenderIDPAYE, vat ? kGGPwdVAT : kGGPwdPAYE);
        (vat ? chkVAT : chkPAYE)->Value(1);
        // One service alone: the check boxes stay hidden, but the one ticked above still tells
        // Commit what to store.
        if (bSpecial) {
            SetLayout(QStringLiteral("S"));
        } else {
            SetLayout(QStringLiteral("M"));
            lblID2->Visible(true);
            chkVAT->Visible(true);
            chkPAYE->Visible(true);
            const QString otherId = StoredValue(vat ? kGGSenderIDPAYE : kGGSenderIDVAT);
            // When both services hold the same id both boxes are ticked, so one Commit writes to
            // the two of them. An empty id never counts as a match.
            if (!otherId.isEmpty() && otherId == txtSenderID->Text()) (vat ? chkPAYE : chkVAT)->Value(1);
        }
    } else {
        // Any other mode leaves the title and focus unset, and Commit then stores nothing.
        return;
    }
    Caption(xavora::pf->SetTitle(m_title));
    // With an id shown, 1 picks the id box and 2 the password box; with no id it is the id box
    // whatever was asked.
    m_focus = !txtSenderID->Text().trimmed().isEmpty() && lngFocus1IsUser2IsPwdIn != 1 ? txtPassWord : txtSenderID;
}

void frmUserPassword::store(const QString& idName, const QString& pwdName, const QString& id)
{
    auto& pf = *xavora::pf;
    pf.Add_Amend_Parameter_Field(idName, pf.HASH(id));
    if (!PasswordKept()) pf.Add_Amend_Parameter_Field(pwdName, pf.HASH(txtPassWord->Text().trimmed()));
}

void frmUserPassword::cmdCommit_Click()
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool cts = m_mode == QLatin1String("CTS");
    const bool gateway = m_mode == QLatin1String("VAT") || m_mode == QLatin1String("PAYE");
    // An unknown mode fails the first test, so no lock is asked for.
    if ((cts || gateway) &&
        xavora::pf->LockControl(cts ? QStringLiteral("Amend CTSWS Login") : QStringLiteral("Amend Gateway Login"),
                                g.g_strCurrentDataSet)) {
        try {
            QString id = txtSenderID->Text().trimmed();
            if (cts) {
                // Nine characters without a dash: three groups of three.
                if (id.size() == 9 && !id.contains(QLatin1Char('-')))
                    id = id.left(3) + QLatin1Char('-') + id.mid(3, 3) + QLatin1Char('-') + id.mid(6);
                store(kCTSSenderID, kCTSPwd, id);
                g.g_strLastAmendedItem = QStringLiteral("CTS Login");
            } else {
                if (chkVAT->Value() == 1) store(kGGSenderIDVAT, kGGPwdVAT, id);
                if (chkPAYE->Value() == 1) store(kGGSenderIDPAYE, kGGPwdPAYE, id);
                g.g_strLastAmendedItem = QStringLiteral("Gateway Login");
            }
        } catch (const vb::Error&) {
            // Gives back the lock and the wait cursor before passing the error on, since the
            // normal clean-up below is not reached.
            xavora::pf->UnlockControl();
            QApplication::restoreOverrideCursor();
            forms::Unload(*this);
            throw;
        }
        xavora::pf->UnlockControl();
    }
    QApplication::restoreOverrideCursor();
    forms::Unload(*this);
}

void frmUserPassword::cmdAbandon_Click()
{
    // Left empty to show that nothing was amended, where Commit names the login it dealt with.
    xavora::g->g_strLastAmendedItem.clear();
    forms::Unload(*this);
}
