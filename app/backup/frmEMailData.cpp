// The e-mail details form: see frmEMailData.h.
#include "app/backup/frmEMailData.h"
#include "app/backup/frmEMailDataEntry.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace {

// Accepts null and does nothing for a control that is hidden, disabled or on a form not yet shown,
// since setting the focus there is an error in VB forms.
void focusIfShown(forms::Control* c)
{
    if (c && c->Parent() && c->Parent()->Visible() && c->Visible() && c->Enabled()) c->SetFocus();
}

} // namespace

QString frmEMailData::SupportEntry() { return QStringLiteral("Xavora (Technical Vet Support)"); }

QString frmEMailData::SupportAddress()
{
    // A stored setting takes precedence; the address given here is only the default.
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Settings"), QStringLiteral("TechnicalVetSupportEmail"),
                          QStringLiteral("vetsupport@xavora.co.uk"));
}

frmEMailData::frmEMailData() : forms::Form(QStringLiteral("frmEMailData"))
{
    Caption(QStringLiteral("Email Data Details"));
    BorderStyle(forms::vbFixedDialog);
    // A dialog: a close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);

    fraMain = Add<forms::Frame>(QStringLiteral("fraMain"));
    fraMain->BorderStyle(0);
    fraMain->Move(30, 30, 7620, 5430);
    // Labels sit 60 units below the top of their box to line up with its text: a top of 480 puts
    // the label at 540.
    auto label = [this](const char* name, const char* caption, double top) {
        auto* l = Add<forms::Label>(QString::fromLatin1(name), fraMain);
        l->Caption(QString::fromLatin1(caption));
        l->Move(60, top + 60, 900, 255);
        return l;
    };
    lblTo = label("lblTo", "To:", 60);
    txtTo = Add<forms::TextBox>(QStringLiteral("txtTo"), fraMain);
    txtTo->Move(1020, 60, 6480, 315);
    cboTo = Add<forms::ComboBox>(QStringLiteral("cboTo"), fraMain);
    // Lies exactly over txtTo. Only one of the two is visible at a time, and the PDF mode swaps
    // them.
    cboTo->Move(1020, 60, 6480, 315);
    cboTo->Visible(false);
    lblFrom = label("lblFrom", "From:", 480);
    txtFrom = Add<forms::TextBox>(QStringLiteral("txtFrom"), fraMain);
    txtFrom->Move(1020, 480, 6480, 315);
    lblSubject = label("lblSubject", "Subject:", 900);
    txtSubject = Add<forms::TextBox>(QStringLiteral("txtSubject"), fraMain);
    txtSubject->Move(1020, 900, 6480, 315);
    lblMessage = label("lblMessage", "Message:", 1320);
    rtbBodyText = Add<forms::RichTextBox>(QStringLiteral("rtbBodyText"), fraMain);
    rtbBodyText->Move(1020, 1320, 6480, 2535);
    rtbDataExplain = Add<forms::RichTextBox>(QStringLiteral("rtbDataExplain"), fraMain);
    rtbDataExplain->Move(1020, 3960, 6480, 1395);
    rtbDataExplain->Locked(true);
    rtbDataExplain->TabStop(false);

    const double top = 5520;
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Send"));
    cmdCommit->Move(90, top, 1215, 435);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(5160, top, 1215, 435);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    cmdAbandon->Move(6435, top, 1215, 435);

    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cboTo->Click = [this] { cboTo_Change(); };
    // Picking from the list and typing both lead to the same handler.
    cboTo->Change = [this] { cboTo_Change(); };
    rtbBodyText->GotFocus = [this] {
        rtbBodyText->BackColor(long(xavora::g->colHighlightBackColour));
        ValidateUpTo(rtbBodyText);
    };
    // Entering a field checks the ones before it (the wrappers attached on
    // loading keep these).
    for (forms::TextBox* box : {txtTo, txtFrom, txtSubject})
        box->GotFocus = [this, box] { ValidateUpTo(box); };
    rtbBodyText->LostFocus = [this] { rtbBodyText->BackColor(forms::vbWindowBackground); };
    KeyDown = [this](int& KeyCode, int) {
        if (xavora::pf && xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode), ActiveControl())) {
            // Zeroed so that the key goes no further, then the button's own click does the
            // leaving, with its checks.
            KeyCode = 0;
            cmdAbandon->Value(true);
        }
    };
    QueryUnload = [this](int& Cancel, int UnloadMode) {
        if (UnloadMode == forms::vbFormControlMenu && Visible()) {
            // The close box hides the form instead of unloading it, because the caller still reads
            // its fields after Show returns. Unloads from code pass through.
            Cancel = 1;
            // The unload is already cancelled at this point, so closing during a send has no
            // effect.
            if (m_sending) return;   // the send in hand ends first
            pm_blnAbandoned = true;
            Hide();
        }
    };
    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    // The first empty box takes the focus when the details come up, once: the
    // window system handing the activation back later (another program's
    // window closing, say) leaves the focus where the user put it.
    Activate = [this] {
        focusIfShown(m_firstFocus);
        m_firstFocus = nullptr;
    };
}

frmEMailData::~frmEMailData()
{
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmEMailData Terminated"));
}

// The wrappers let go of their controls first, and the combo's wrapper goes before the recordset
// it was given is closed. Clearing the list's owner name makes the next form that checks it build
// its own.
void frmEMailData::Form_Unload()
{
    for (auto& t : m_txt) t.reset();
    for (auto& c : m_cmd) c.reset();
    m_cboTo.reset();
    if (m_rsCustomers && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(m_rsCustomers)) m_rsCustomers->Close();
    m_rsCustomers.reset();
    if (xavora::g) {
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
}

// Jet's LIKE takes * as its wildcard. Rows where the address or the business name is Null drop out
// too, since a comparison with Null is not true.
void frmEMailData::LoadCustomerEmails()
{
    // The customers with an e-mail address, the program makers' own left out.
    m_rsCustomers = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NAID, NABusName, NAEMailAdd FROM Customers WHERE NAEMailAdd LIKE '*@*' AND "
                       "UCase(NABusName) NOT LIKE 'ULVOR COMPUTER*'"),
        jet::dbOpenSnapshot);
}

void frmEMailData::BuildValidationList()
{
    auto& g = *xavora::g;
    // Removed from the last to the first, so the 1-based indexes still to come stay right.
    for (long i = g.ValidationObjList->Count(); i >= 1; --i) g.ValidationObjList->Remove(vb::Variant(i));
    // This is the order of checking. cmdCommit stands last, so that validating up to it covers
    // every field.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboTo, txtTo, txtFrom, txtSubject, rtbBodyText, cmdCommit})
        g.ValidationObjList->Add(vb::Variant(c->Name()));
    // The list is shared by the program's forms; this name marks whose controls it holds at
    // present.
    g.strCurValidationList = Name();
}

// Checks the fields that stand before the given control in the list and sends the focus back to
// the first that fails. True means all of them passed, or that no check was made because one is
// already running or there are no globals.
bool frmEMailData::ValidateUpTo(forms::Control* ctl)
{
    if (m_validating || !xavora::g) return true;
    auto& g = *xavora::g;
    // Another form may have filled the shared list in the meantime; its names would not be found
    // here.
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    const long count = g.ValidationObjList->Count();
    // A null control, or one not in the list, counts as standing after the last, so everything is
    // checked.
    long place = count + 1;
    for (long i = 1; i <= count; ++i)
        if (ctl && vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctl->Name()) place = i;
    forms::Control* failed = nullptr;
    // Moving the focus to a failed field fires that field's GotFocus, which calls this method
    // again. The flag makes that inner call return at once, so it must stay set until the focus
    // has moved.
    m_validating = true;
    // Runs backwards without stopping, so the last failure stored is the earliest field. If txtTo
    // (2) and txtFrom (3) both fail, txtTo gets the focus.
    for (long i = place - 1; i >= 1; --i) {
        forms::Control* c = Find(vb::CStr(g.ValidationObjList->Item(vb::Variant(i))));
        // Hidden fields are passed over, so of cboTo and txtTo only the one in use is checked.
        if (c && c->Visible() && c->Enabled() && !IsControlValid(c)) failed = c;
    }
    if (failed) {
        forms::Beep();
        focusIfShown(failed);
    }
    m_validating = false;
    return failed == nullptr;
}

void frmEMailData::Form_Load()
{
    Resizer::SmallForm_SetSize(*this, 7740, 6480, true);
    forms::TextBox* boxes[3] = {txtTo, txtFrom, txtSubject};
    for (int i = 0; i < 3; ++i) {
        // The wrappers attach here, after the constructor has set the fields' own GotFocus
        // handlers.
        m_txt[i] = std::make_unique<UlvTextBox>();
        m_txt[i]->Client(boxes[i]);
    }
    forms::CommandButton* buttons[3] = {cmdCommit, cmdAbandon, cmdHelp};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = std::make_unique<UlvCommand>();
        m_cmd[i]->Client(buttons[i]);
    }
    m_cmd[2]->Use(QStringLiteral("HELP"));
    // The text for sending data; the PDF set-up replaces it and so has to come after loading.
    rtbDataExplain->Text(VarSet::GetDataEmailText());
}

QString frmEMailData::supportSender() const
{
    const auto& g = *xavora::g;
    return g.MY_USER_NO + QLatin1Char('@') + vb::NzStr(g.ULVHQ_EADDRESS);
}

// Mode "PDF" offers the customers in a combo in place of the plain address box; other modes keep
// the box. The caller's sender is remembered, because cboTo_Change fills in a sender only where
// none was given.
void frmEMailData::frmEMailDataSetUpParams(const QString& strToIn, long lngNAIDToIn, const QString& strFromIn,
                                           const QString& strSubjectIn, const QString& strModeIn)
{
    m_strFromGiven = strFromIn;
    txtTo->Text(strToIn);
    txtFrom->Text(strFromIn);
    txtSubject->Text(strSubjectIn);
    rtbDataExplain->Height(1395);
    HelpContextID(0);
    fraMain->Move(30, 30);
    QString caption = QStringLiteral("Email Data Details");
    m_reportMode = strModeIn == QLatin1String("PDF");
    if (m_reportMode) {
        cboTo->Left(txtTo->Left());
        cboTo->Visible(true);
        txtTo->Visible(false);
        LoadCustomerEmails();
        m_cboTo = std::make_unique<ulvCombo>();
        m_cboTo->Client(cboTo);
        m_cboTo->ListField(QStringLiteral("NABusName"));
        // The support entry takes row 0 and the customers follow from row 1; cboTo_Change relies
        // on this.
        m_cboTo->EXTRA_FIRST_ITEM(SupportEntry());
        m_cboTo->Data_Group(1);
        m_cboTo->DAORecordset(m_rsCustomers);
        QString chosen;
        // BOF and EOF together mean an empty recordset, on which MoveFirst would raise an error.
        if (lngNAIDToIn != 0 && !(m_rsCustomers->BOF_() && m_rsCustomers->EOF_())) {
            for (m_rsCustomers->MoveFirst(); !m_rsCustomers->EOF_(); m_rsCustomers->MoveNext())
                if (vb::NzLng(m_rsCustomers->Fields(QStringLiteral("NAID")).Value()) == lngNAIDToIn) {
                    chosen = vb::NzStr(m_rsCustomers->Fields(QStringLiteral("NABusName")).Value());
                    break;
                }
        }
        // A customer found by its number shows by name; an unknown number or 0 leaves the address
        // passed in.
        cboTo->Text(chosen.isEmpty() ? strToIn : chosen);
        // The first thing still missing gets the focus: the recipient, then the sender, otherwise
        // the message. Outside the PDF mode nothing is set here and the focus is left alone.
        if (cboTo->Text().isEmpty()) m_firstFocus = cboTo;
        else m_firstFocus = txtFrom->Text().isEmpty() ? static_cast<forms::Control*>(txtFrom) : rtbBodyText;
        caption = QStringLiteral("Email PDF File");
        rtbDataExplain->Text(VarSet::GetReportEmailText());
    }
    Caption(xavora::pf ? xavora::pf->SetTitle(caption) : caption);
}

// Keeps the sender in step with the recipient. Choosing support fills an empty sender, unless the
// caller gave one or the user number is "1". Choosing a customer afterwards clears the sender only
// if it is still that filled-in address. Text that matches no row, such as an address half typed,
// changes nothing.
void frmEMailData::cboTo_Change()
{
    const QString text = cboTo->Text();
    if (text == SupportEntry()) {
        if (txtFrom->Text().isEmpty() && m_strFromGiven.isEmpty() && xavora::g->MY_USER_NO != QLatin1String("1"))
            txtFrom->Text(supportSender());
        return;
    }
    // Row 0 is the support entry, dealt with above.
    for (int i = 1; i < cboTo->ListCount(); ++i)
        if (cboTo->List(i) == text) {
            if (txtFrom->Text() == supportSender()) txtFrom->Text(QString());
            return;
        }
}

// For cboTo this does more than check: it writes the resolved address into the hidden txtTo, which
// is where the callers read the recipient. The validation must therefore run before txtTo is read,
// as cmdCommit_Click makes sure. Subject and message pass even when empty.
bool frmEMailData::IsControlValid(forms::Control* c)
{
    if (c == cboTo) {
        const QString text = cboTo->Text().trimmed();
        if (text.isEmpty()) return false;
        if (text == SupportEntry()) {
            txtTo->Text(SupportAddress());
            return true;
        }
        // Text that matches no customer is taken as the address itself.
        QString address = text;
        // No customer with an address: the list is empty and the text typed is the address.
        if (m_rsCustomers && !(m_rsCustomers->BOF_() && m_rsCustomers->EOF_())) {
            for (m_rsCustomers->MoveFirst(); !m_rsCustomers->EOF_(); m_rsCustomers->MoveNext())
                if (vb::NzStr(m_rsCustomers->Fields(QStringLiteral("NABusName")).Value()) == cboTo->Text()) {
                    // Where several customers share a name, the first in the recordset gives the
                    // address.
                    address = vb::NzStr(m_rsCustomers->Fields(QStringLiteral("NAEMailAdd")).Value());
                    break;
                }
        }
        txtTo->Text(address);
        return Shared_Functions::IsValidEmailAddress(address);
    }
    if (c == txtTo || c == txtFrom) {
        const QString text = static_cast<forms::TextBox*>(c)->Text().trimmed();
        return !text.isEmpty() && Shared_Functions::IsValidEmailAddress(text);
    }
    return true;
}

void frmEMailData::cmdCommit_Click()
{
    // The first test keeps a second click from starting another send while one is running.
    if (m_sending || !ValidateUpTo(cmdCommit)) return;
    // Stored before pm_send is called, as the send functions take the message from here and not
    // from the box.
    pm_strBodyText = rtbBodyText->Text();
    if (pm_send) {
        // Sent from here, the form up: a failure leaves what was typed.
        m_sending = true;
        cmdCommit->Enabled(false);
        cmdAbandon->Enabled(false);
        // Stays true when pm_send throws, so the form hides and the caller can pass the error on.
        bool close = true;
        try {
            close = pm_send();
        } catch (...) {
            // Held here because an exception must not travel through Qt's event loop; the
            // functions that show the form rethrow it once Show has returned.
            pm_sendError = std::current_exception();
        }
        cmdCommit->Enabled(true);
        cmdAbandon->Enabled(true);
        m_sending = false;
        // A send that answers false leaves the form up for another try.
        if (!close) {
            focusIfShown(cmdCommit);
            return;
        }
    }
    Hide();
}

void frmEMailData::cmdAbandon_Click()
{
    if (m_sending) return;
    const QString caption = cmdAbandon->Caption();
    // The button leaves the form only under these two captions; under another one the click is
    // ignored.
    if (caption != QLatin1String("&Exit") && caption != QLatin1String("&Abandon")) return;
    pm_blnAbandoned = true;
    Hide();
}

// ---- Entry --------------------------------------------------------------------------

bool frmEMailDataAsk(Report_Functions::EmailDetails& details, forms::Form* owner)
{
    frmEMailData form;
    // Loaded before the set-up: Form_Load writes the data text into rtbDataExplain and, coming
    // later, would overwrite the PDF text.
    forms::Load(form);
    form.frmEMailDataSetUpParams(details.To, details.RecipientNAID, details.From, details.Subject, details.Mode);
    // Without a Send function the button only validates and hides, and the caller works with the
    // details returned.
    if (details.Send)
        form.pm_send = [&form, &details] {
            // A copy carries what was typed to the send. The caller's own addresses, subject and
            // message stay as they were until the form is closed without being abandoned.
            Report_Functions::EmailDetails typed = details;
            typed.To = form.txtTo->Text();
            typed.From = form.txtFrom->Text();
            typed.Subject = form.txtSubject->Text();
            typed.Body = form.pm_strBodyText;
            details.Outcome = details.Send(typed, &form);
            // Every outcome but Failed closes the form.
            return *details.Outcome != Report_Functions::EmailSendOutcome::Failed;
        };
    form.Show(forms::vbModal, owner);
    if (form.pm_sendError) {
        // Unloaded before the error goes on to the caller; the details keep the addresses, subject
        // and message they came with.
        if (form.Loaded()) forms::Unload(form);
        std::rethrow_exception(form.pm_sendError);
    }
    details.Abandoned = form.pm_blnAbandoned;
    // An abandoned form leaves the caller's details untouched apart from the flag.
    if (!form.pm_blnAbandoned) {
        details.To = form.txtTo->Text();
        details.From = form.txtFrom->Text();
        details.Subject = form.txtSubject->Text();
        details.Body = form.pm_strBodyText;
    }
    // The form is normally only hidden by now, so it is still loaded and its unload must be run
    // here.
    if (form.Loaded()) forms::Unload(form);
    return !details.Abandoned;
}

QString frmEMailDataSupportAddress() { return frmEMailData::SupportAddress(); }

// Asks for the details of a transfer mail and, given a send function, sends it from the open form.
// The mail is overwritten with what was typed only when the form was not abandoned.
bool frmEMailDataAskTransfer(EMailDataTransferMail& mail, forms::Form* owner,
                             const std::function<bool(const EMailDataTransferMail& typed, forms::Form* over)>& send)
{
    frmEMailData dialog;
    // Mode "DS" is not "PDF", so the recipient stays a plain box and the explaining text is the
    // one Form_Load sets.
    dialog.frmEMailDataSetUpParams(mail.to, 0, mail.from, mail.subject, QStringLiteral("DS"));
    const auto typed = [&dialog] {
        return EMailDataTransferMail{dialog.txtTo->Text(), dialog.txtFrom->Text(), dialog.txtSubject->Text(),
                                     dialog.pm_strBodyText};
    };
    bool sent = false;
    if (send)
        dialog.pm_send = [&] {
            // Kept outside the lambda, as the answer is needed again after the form has closed.
            sent = send(typed(), &dialog);
            return sent;
        };
    dialog.Show(forms::vbModal, owner);
    if (dialog.pm_sendError) std::rethrow_exception(dialog.pm_sendError);
    if (dialog.pm_blnAbandoned) return false;
    mail = typed();
    // Without a send function, confirming the form is enough for true; with one, the mail must
    // have gone.
    return !send || sent;
}

// Until this has run, Report_Functions has not been given this form as its way of asking for
// e-mail details.
void frmEMailDataRegister() { Report_Functions::SetEmailDetailsAsker(&frmEMailDataAsk); }
