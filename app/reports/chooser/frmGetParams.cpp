// The general parameter dialog.
#include "app/reports/chooser/frmGetParams.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/ui/DialogAnswers.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <cmath>

using namespace forms;

namespace {

// Asks the user for up to three parameters and a free text, and hands the answers back through the
// global variables g_vntAnswerOne to g_vntAnswerFour and g_strExtraText. The constructor lays
// alternative controls on top of each other, loading puts wrappers on them, and
// frmGetParamsSetUpParams then shows the kind the caller wants and stores limits and field names.
// From there visibility is the state that counts: commit checks and reads the controls that are
// showing. The same checks run when the focus leaves a box. Abandon and Other empty the first
// three answers instead.
bool given(const vb::Variant& v) { return !v.IsEmpty(); }

// Null and Empty both become an empty text, so a field without a value is answered as a blank and
// does not reach CStr.
QString trimmedValue(const vb::Variant& v) { return (v.IsNull() || v.IsEmpty()) ? QString() : vb::CStr(v).trimmed(); }

// Exact matches only. The caption serves as a code word here; the set-up later replaces it with
// "Backups" and keeps the word as the mode.
bool isBackupPage(const QString& caption)
{
    return caption == QLatin1String("OLB") || caption == QLatin1String("OLBS1") || caption == QLatin1String("OLBS2")
           || caption == QLatin1String("OLBS3");
}

// The help topic a caption chooses; -1 leaves the topic as it is.
int helpTopicOfCaption(const QString& caption)
{
    struct Topic {
        const char* caption;
        int topic;
    };
    // The first match wins. Topic 0 is a real entry, distinct from -1: "Month End Stock Transfer"
    // sets the topic to 0, while an unlisted caption leaves it alone.
    static const Topic topics[] = {
        {"Hand-Held Com-Port", 1032},       {"Amend Analysis Heading", 1045}, {"Add Analysis Heading", 1046},
        {"Adjust P60 Print Margins", 348},  {"Recording Date", 100},          {"Check & Reset System", 1086},
        {"Change DS Trading A/c", 1085},    {"Delete Orvex Dataset", 1093},   {"Attempt Dataset Recovery", 1093},
        {"Month End Stock Transfer", 0},    {"Select User Defined Report", 0},
    };
    for (const Topic& t : topics)
        if (caption == QLatin1String(t.caption)) return t.topic;
    if (isBackupPage(caption)) return 17;
    return -1;
}

// A date default: a whole day number or a date text; anything else gives no date.
vb::Variant dateOf(const QString& text)
{
    // The whole number is tried before the date text. "45000" becomes day 45000, a text that
    // IsDate accepts becomes its date without the time, and "abc" or a blank gives an Empty value.
    const QString t = text.trimmed();
    if (t.isEmpty()) return vb::Variant();
    bool whole = false;
    const long days = t.toLong(&whole);
    if (whole) return vb::Variant(vb::Date(static_cast<double>(days)));
    if (vb::IsDate(vb::Variant(t))) return vb::Variant(vb::DateOnly(vb::CDate(vb::Variant(t))));
    return vb::Variant();
}

} // namespace

// Builds the text box, list, date picker and check box of a parameter in the same row, with the
// alternatives to the text box hidden. The set-up picks one of them, so a new kind of control
// needs its place here, its branch there and its reading in commit.
frmGetParams::frmGetParams() : Form(QStringLiteral("frmGetParams"))
{
    Caption(QStringLiteral("Get Parameters"));
    BorderStyle(vbFixedSingle);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    Move(0, 0, 4440, 2265);

    auto label = [this](const char* name, const char* caption, double left, double top) {
        Label* l = Add<Label>(QString::fromLatin1(name));
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, 1515, 195);
        l->AutoSize(true);
        return l;
    };
    auto text = [this](const char* name, double top) {
        TextBox* t = Add<TextBox>(QString::fromLatin1(name));
        t->Move(1680, top, 1545, 315);
        return t;
    };
    auto combo = [this](const char* name, double top) {
        ComboBox* c = Add<ComboBox>(QString::fromLatin1(name));
        c->Move(1680, top, 1545, 315);
        c->Visible(false);
        return c;
    };
    auto picker = [this](const char* name, double top) {
        DTPicker* d = Add<DTPicker>(QString::fromLatin1(name));
        d->Move(1680, top, 1335, 315);
        d->Visible(false);
        return d;
    };
    // The limit message beside a box. It stays hidden until a check puts "Min = " or "Max = " with
    // the limit into it.
    auto invalid = [this](const char* name, double top) {
        Label* l = Add<Label>(QString::fromLatin1(name));
        l->Caption(QStringLiteral("*INVALID*"));
        l->ForeColor(vbRed);
        l->Move(3270, top, 1125, 195);
        l->Visible(false);
        return l;
    };
    auto check = [this](const char* name, const char* caption, double top) {
        CheckBox* c = Add<CheckBox>(QString::fromLatin1(name));
        c->Caption(QString::fromLatin1(caption));
        c->Alignment(1);   // caption left of the box
        c->Move(100, top, 1770, 195);
        c->Visible(false);
        return c;
    };
    auto button = [this](const char* name, const char* caption, double left, double top) {
        CommandButton* b = Add<CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, top, 1275, 315);
        return b;
    };

    lblParamOne = label("lblParamOne", "Parameter One", 120, 210);
    txtParamOne = text("txtParamOne", 150);
    cboParamOne = combo("cboParamOne", 150);
    dtpParamOne = picker("dtpParamOne", 150);
    chkParamOne = check("chkParamOne", "Parameter One", 210);
    lblInvalidParamOne = invalid("lblInvalidParamOne", 210);
    lblParamTwo = label("lblParamTwo", "Parameter Two", 120, 600);
    txtParamTwo = text("txtParamTwo", 540);
    cboParamTwo = combo("cboParamTwo", 540);
    dtpParamTwo = picker("dtpParamTwo", 540);
    chkParamTwo = check("chkParamTwo", "Parameter Two", 600);
    lblInvalidParamTwo = invalid("lblInvalidParamTwo", 600);
    lblParamThree = label("lblParamThree", "Parameter Three", 120, 990);
    txtParamThree = text("txtParamThree", 930);
    chkParamThree = check("chkParamThree", "Parameter Three", 990);
    lblInvalidParamThree = invalid("lblInvalidParamThree", 1000);

    txtTextBox1 = Add<TextBox>(QStringLiteral("txtTextBox1"));
    txtTextBox1->MultiLine(true);
    txtTextBox1->ScrollBars(2);
    txtTextBox1->Text(QStringLiteral("Text1"));
    txtTextBox1->Move(120, 1035, 4200, 675);
    txtTextBox1->Visible(false);

    fraReason = Add<Frame>(QStringLiteral("fraReason"));
    fraReason->Move(105, 510, 4305, 1185);
    fraReason->Visible(false);
    rtfReason = Add<RichTextBox>(QStringLiteral("rtfReason"), fraReason);
    rtfReason->Move(90, 180, 4095, 885);
    // Locked, so the text can be read but not edited.
    rtfReason->Locked(true);

    cmdCommit = button("cmdCommit", "&Proceed", 158, 1830);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1583, 1830);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdHelp = button("cmdHelp", "F1  Help", 3008, 1830);
    cmdOther = button("cmdOther", "Other", 2232, 2088);
    cmdOther->Visible(false);
    // Leaving a box towards these buttons does not check it.
    for (CommandButton* b : {cmdAbandon, cmdHelp, cmdOther}) b->CausesValidation(false);

    fraProcessing = Add<Frame>(QStringLiteral("fraProcessing"));
    // The busy panel waits far off the form. Its Enabled property doubles as the mark that it is
    // up: ShowProcessing sets it and the Unload handler reads it.
    fraProcessing->Move(-20000, 30, 4305, 1605);
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    aniPie = Add<Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(180, 360, 1125, 975);
    lblAction = Add<Label>(QStringLiteral("lblAction"), fraProcessing);
    lblAction->Caption(QStringLiteral("Collating Report Data for Trial Balance"));
    lblAction->Alignment(2);
    lblAction->WordWrap(true);
    lblAction->FontName(QStringLiteral("MS Sans Serif"));
    lblAction->FontSize(9.75);
    lblAction->FontBold(true);
    lblAction->Move(1500, 570, 2535, 525);

    // The form's own handlers; the wrappers put theirs in front when attached.
    txtParamOne->Validate = [this](bool& Cancel) { Cancel = !validateTextOne(); };
    // The limits are read through the form when the check runs, not when the handler is made, so
    // values stored later by the set-up apply.
    txtParamTwo->Validate = [this](bool& Cancel) {
        Cancel = !validateTextTwoOrThree(txtParamTwo, lblInvalidParamTwo, m_minTwo, m_maxTwo, m_strTextFmtTwo);
    };
    // The empty format means that the third box is not turned to upper case.
    txtParamThree->Validate = [this](bool& Cancel) {
        Cancel = !validateTextTwoOrThree(txtParamThree, lblInvalidParamThree, m_minThree, m_maxThree, QString());
    };
    // Typing hides the limit message again.
    txtParamOne->KeyPress = [this](int&) { lblInvalidParamOne->Visible(false); };
    txtParamTwo->KeyPress = [this](int&) { lblInvalidParamTwo->Visible(false); };
    txtParamThree->KeyPress = [this](int&) { lblInvalidParamThree->Visible(false); };
    cboParamOne->Validate = [this](bool& Cancel) { Cancel = !validateCombo(1); };
    cboParamTwo->Validate = [this](bool& Cancel) { Cancel = !validateCombo(2); };
    // Typing and picking from the list lead to the same handler, as the dependent second parameter
    // must follow either way.
    cboParamOne->Change = [this] { paramOneComboChanged(); };
    cboParamOne->Click = [this] { paramOneComboChanged(); };
    // In the mode "LREC" the two check boxes exclude each other: ticking the first clears and
    // disables the second, and unticking it enables the second again without restoring its tick.
    // The flag keeps the set-up's own assignment of a default from acting like a user's click.
    chkParamOne->Click = [this] {
        if (m_strMode != QLatin1String("LREC") || m_blnCheckBoxSetting) return;
        if (chkParamOne->Value() == vbChecked) {
            chkParamTwo->Value(vbUnchecked);
            m_chk[1]->Enabled(false);
        } else {
            m_chk[1]->Enabled(true);
        }
    };

    cmdCommit->Click = [this] { commit(); };
    cmdAbandon->Click = [this] { abandon(); };
    cmdOther->Click = [this] { other(); };

    // The wrappers must exist before the set-up goes on, because it calls Use on them straight
    // away. That is why the set-up loads the form first.
    Load = [this] { wrap(); };
    Activate = [this] {
        if (xavora::g) xavora::g->strLastForm = QStringLiteral("frmGetParams");
        // Done at activation because a control can take the focus only once the form is shown. The
        // pointer is cleared afterwards, so coming back to the dialog later does not pull the
        // focus away from where the user was.
        if (m_firstFocus && Shared_Functions::Exists(m_firstFocus) && m_firstFocus->Visible() && m_firstFocus->Enabled())
            focusOn(m_firstFocus);
        m_firstFocus = nullptr;
        // A one-time check in the mode "HDSUM": the flag is dropped before the check, so a refusal
        // does not repeat at the next activation.
        if (m_blnValidateComboOneAtActivate) {
            m_blnValidateComboOneAtActivate = false;
            if (!validateCombo(1)) focusOn(cboParamOne);
        }
    };
    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == 126) {   // the program's help key
            // Zeroing the key code marks the key as used, so the control with the focus does not
            // handle it as well.
            KeyCode = 0;
            Shared_Functions::ShowHelpPage(this, HelpContextID());
            return;
        }
        // The key is the letter O (65 + 14 = 79), with Ctrl and no other modifier, while the first
        // date picker has the focus. It answers with a marker word in place of a date and closes
        // without running commit, so answers two to four keep what they held.
        if (m_blnMaxDateOverrideOne && KeyCode == vbKeyA + ('O' - 'A') && Shift == vbCtrlMask
            && ActiveControl() == dtpParamOne) {
            KeyCode = 0;
            xavora::g_vntAnswerOne = vb::Variant(QStringLiteral("MAXDATEOVERRIDE"));
            closeDialog();
            return;
        }
        // Leaving by key goes through the Abandon button, so it has the same effect as a click and
        // does nothing while that button is disabled.
        if (xavora::pf && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())
            && cmdAbandon->Enabled()) {
            KeyCode = 0;
            cmdAbandon->Value(true);
        }
    };
    // Disabling Abandon also blocks the window's close box. Other ways of unloading are let
    // through.
    QueryUnload = [this](int& Cancel, int UnloadMode) {
        if (UnloadMode == vbFormControlMenu && !cmdAbandon->Enabled()) Cancel = 1;
    };
    Unload = [this](int&) {
        // The busy panel is put away first, which stops its animation, and the wrappers are
        // released last.
        if (fraProcessing->Enabled()) HideProcessing();
        unwrap();
    };
}

frmGetParams::~frmGetParams()
{
    // A password typed into the dialog does not outlive it.
    txtParamOne->Text(QString());
    if (xavora::pf) {
        // An exception that escapes a destructor ends the program, so a log that cannot be written
        // is ignored.
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmGetParams Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

// A control takes the focus only on a shown form.
void frmGetParams::focusOn(Control* c)
{
    if (Visible() && c->Visible() && c->Enabled()) c->SetFocus();
}

// ---- Wrappers ----------------------------------------------------------------

void frmGetParams::wrap()
{
    // The array positions are relied on elsewhere: 0 to 2 are the boxes of parameters one to
    // three, 3 is the free text. The null tests let this run again without replacing a wrapper
    // already attached, and after unwrap it makes new ones.
    TextBox* boxes[] = {txtParamOne, txtParamTwo, txtParamThree, txtTextBox1};
    for (int i = 0; i < 4; ++i) {
        if (!m_txt[i]) {
            m_txt[i] = std::make_unique<UlvTextBox>();
            m_txt[i]->Client(boxes[i]);
        }
    }
    m_txt[3]->NoReturnTab(true);
    ulvGPcboParamOne();
    ulvGPcboParamTwo();
    if (!m_dtpOne) {
        m_dtpOne = std::make_unique<UlvDTPicker>();
        m_dtpOne->Client(dtpParamOne);
    }
    ulvdtpParamTwo();
    // Position 1 is the second check box, which the "LREC" handler enables and disables through
    // its wrapper.
    CheckBox* checks[] = {chkParamOne, chkParamTwo, chkParamThree};
    for (int i = 0; i < 3; ++i) {
        if (!m_chk[i]) {
            m_chk[i] = std::make_unique<ulvCheckBox>();
            m_chk[i]->Client(checks[i]);
        }
    }
    // The order matters, since position 2 is given the use "HELP" below.
    CommandButton* buttons[] = {cmdCommit, cmdAbandon, cmdHelp, cmdOther};
    for (int i = 0; i < 4; ++i) {
        if (!m_cmd[i]) {
            m_cmd[i] = std::make_unique<UlvCommand>();
            m_cmd[i]->Client(buttons[i]);
        }
    }
    m_cmd[2]->Use(QStringLiteral("HELP"));
}

// Releases the wrappers while the controls still exist. Pointers handed out earlier by the three
// accessors are dangling from here on; a fresh call to an accessor makes a new wrapper.
void frmGetParams::unwrap()
{
    for (auto& t : m_txt) t.reset();
    m_cboOne.reset();
    m_cboTwo.reset();
    m_dtpOne.reset();
    m_dtpTwo.reset();
    for (auto& c : m_chk) c.reset();
    for (auto& c : m_cmd) c.reset();
}

// Makes the wrapper on first request, so it can be had before or after the form loads. The form
// keeps ownership of what is returned.
ulvCombo* frmGetParams::ulvGPcboParamOne()
{
    if (!m_cboOne) {
        m_cboOne = std::make_unique<ulvCombo>();
        m_cboOne->Client(cboParamOne);
    }
    return m_cboOne.get();
}

ulvCombo* frmGetParams::ulvGPcboParamTwo()
{
    // Created on demand like the wrapper of the first list; wrap then finds it in place and keeps
    // it.
    if (!m_cboTwo) {
        m_cboTwo = std::make_unique<ulvCombo>();
        m_cboTwo->Client(cboParamTwo);
    }
    return m_cboTwo.get();
}

UlvDTPicker* frmGetParams::ulvdtpParamTwo()
{
    // The second date picker has an accessor of its own, whereas the first is wrapped directly in
    // wrap.
    if (!m_dtpTwo) {
        m_dtpTwo = std::make_unique<UlvDTPicker>();
        m_dtpTwo->Client(dtpParamTwo);
    }
    return m_dtpTwo.get();
}

// ---- Set-up ------------------------------------------------------------------

void frmGetParams::placeCaption(Label* lbl, const QString& caption, double top, long lngLblAutoSizeMax)
{
    // The caption is first set on one unwrapped line to measure it. If it is wider than the
    // maximum, the label becomes a wrapped box of fixed size: with a maximum of 1515, a caption
    // 1800 wide ends up 1515 wide and 405 high at the given top. A caption that fits keeps its
    // present position.
    lbl->WordWrap(false);
    lbl->AutoSize(true);
    lbl->Caption(caption);
    if (lbl->Width() > lngLblAutoSizeMax) {
        lbl->AutoSize(false);
        lbl->WordWrap(true);
        lbl->Move(lbl->Left(), top, lngLblAutoSizeMax, 405);
    }
}

// Turns the caller's description into the visible dialog, from top to bottom: caption and help,
// parameter one, parameter two, third row, free text, backup page, size. Lists are not filled
// here; only their field names and flags are stored. Parameter one chooses its control by the
// first letter of the box type, parameter two by a whole word in its format, and the third row by
// one letter for each row.
void frmGetParams::frmGetParamsSetUpParams(
    const QString& strFormCaption, const QString& strParamOneIn, const QString& strParamOneDefaultIn,
    const QString& strParamOneFormatIn, const vb::Variant& vntParamOneMinIn, const vb::Variant& vntParamOneMaxIn,
    long lngCommit0Proceed1, const vb::Variant& vntParamTwoIn, const QString& strParamTwoDefaultIn,
    const QString& strParamTwoFormatIn, const vb::Variant& vntParamTwoMinIn, const vb::Variant& vntParamTwoMaxIn,
    bool blnAllowBlankParamOne, const QString& strParamOneBoxTypeIn, bool blnFocusToCtrlTwoIn, const QString& strModeIn,
    bool blnDAOParamOne, bool blnParamOneHasExtraFirstItem, bool blnAllowBlankParamTwo, bool blnCollectExtraText,
    bool blnDAOParamTwo, bool blnParamTwoHasExtraFirstItem, const QString& strParamOneCodeField,
    const QString& strParamOneDescField, const QString& strParamTwoCodeField, const QString& strParamTwoDescField,
    const QString& strParamThreeIn, long lngHelpContextIDIn, long lngLblAutoSizeMax,
    const QString& strParamThreeBoxTypeIn, const QString& strParamThreeFormatIn, const QString& strParamThreeDefaultIn,
    const vb::Variant& vntParamThreeMinIn, const vb::Variant& vntParamThreeMaxIn, const QString& strParamOneTextFmt,
    const QString& strParamTwoTextFmt, const QString& /*strParamThreeTextFmt*/, const QString& /*strParamFourTextFmt*/)
{
    if (!Loaded()) forms::Load(*this);
    // Checks set through NumberCheck are dropped, so a caller has to set them after this call.
    for (auto& check : m_numberCheck) check = nullptr;

    // Caption and mode word.
    Caption(strFormCaption);
    m_strMode = strModeIn;
    // Empty, Null and an empty text all mean that there is no second parameter.
    const bool paramTwo = given(vntParamTwoIn) && !vntParamTwoIn.IsNull() && !vb::CStr(vntParamTwoIn).isEmpty();
    if (given(vntParamTwoIn)) m_strParamTwoCaption = vntParamTwoIn.IsNull() ? QString() : vb::CStr(vntParamTwoIn);
    if (m_strMode == QLatin1String("HDSUM")) m_blnValidateComboOneAtActivate = true;

    // Help topic.
    if (strParamOneIn == QLatin1String("Enter SYSTEM Password")) HelpContextID(38);
    // Later sources override earlier ones: the password prompt, then the caption, then a topic
    // passed by the caller. "Recording Date" gives 100, but with 250 passed in the topic becomes
    // 250.
    const int topic = helpTopicOfCaption(strFormCaption);
    if (topic >= 0) HelpContextID(topic);
    if (isBackupPage(strFormCaption)) {
        Caption(QStringLiteral("Backups"));
        // Replaces the mode the caller passed. The code below goes on testing strFormCaption,
        // because the visible caption no longer holds the page word.
        m_strMode = strFormCaption;
    }
    if (lngHelpContextIDIn > 0) HelpContextID(static_cast<int>(lngHelpContextIDIn));

    // Caption of parameter one.
    placeCaption(lblParamOne, strParamOneIn, 150, lngLblAutoSizeMax);

    // Parameter one.
    for (Control* c : std::initializer_list<Control*>{txtParamOne, cboParamOne, dtpParamOne, chkParamOne})
        c->Visible(false);
    // Old limits are cleared because just one branch below fills them again.
    m_minOne = vb::Variant();
    m_maxOne = vb::Variant();
    // One letter decides, in either case: "Combo" and "c" both give a list, and a word that starts
    // with none of C, D and K gives a text box.
    const QString kindOne = strParamOneBoxTypeIn.left(1).toUpper();
    if (kindOne == QLatin1String("C")) {
        // Stored before the text goes into the list box, since the change handler and
        // validateCombo read them.
        m_blnDAOOne = blnDAOParamOne;
        m_blnExtraFirstOne = blnParamOneHasExtraFirstItem;
        m_strCodeFieldOne = strParamOneCodeField;
        m_strDescFieldOne = strParamOneDescField;
        if (m_strMode == QLatin1String("ZGGD")) {
            ulvGPcboParamOne()->Data_Group(8);
            ulvGPcboParamOne()->STR1stAmendParam(QStringLiteral("ZG"));
        }
        cboParamOne->Visible(true);
        cboParamOne->Text(strParamOneDefaultIn);
    } else if (kindOne == QLatin1String("D")) {
        dtpParamOne->Value(dateOf(strParamOneDefaultIn));
        dtpParamOne->Visible(true);
    } else if (kindOne == QLatin1String("K")) {
        // A check box carries its own caption, so the separate label would repeat it.
        lblParamOne->Visible(false);
        chkParamOne->Caption(strParamOneIn);
        if (!strParamOneDefaultIn.trimmed().isEmpty()) {
            // Keeps the click handler quiet while the default is put in. A blank default leaves
            // the box as it was.
            m_blnCheckBoxSetting = true;
            chkParamOne->Value(static_cast<int>(vb::CLng(vb::Variant(strParamOneDefaultIn.trimmed()))));
            m_blnCheckBoxSetting = false;
        }
        chkParamOne->Visible(true);
    } else {
        m_txt[0]->Use(strParamOneFormatIn);
        // With the format "T" the maximum is a length: 20 means at most 20 characters, and no
        // number check applies. With another format the same 20 is the highest value allowed.
        if (strParamOneFormatIn == QLatin1String("T")) {
            if (given(vntParamOneMaxIn)) txtParamOne->MaxLength(static_cast<int>(vb::CLng(vntParamOneMaxIn)));
        } else {
            m_minOne = vntParamOneMinIn;
            m_maxOne = vntParamOneMaxIn;
        }
        txtParamOne->Text(strParamOneDefaultIn);
        m_strTextFmtOne = strParamOneTextFmt;
        txtParamOne->Visible(true);
    }
    if (kindOne != QLatin1String("K")) lblParamOne->Visible(true);

    // Parameter two.
    for (Control* c : std::initializer_list<Control*>{txtParamTwo, cboParamTwo, dtpParamTwo, chkParamTwo})
        c->Visible(false);
    m_minTwo = vb::Variant();
    m_maxTwo = vb::Variant();
    if (!paramTwo) {
        lblParamTwo->Visible(false);
        // With a single parameter the row moves 90 down from where it stands; the text box goes
        // from 150 to 240. The list and the date picker take their place from the text box so that
        // the alternatives stay aligned.
        for (Control* c : std::initializer_list<Control*>{lblParamOne, txtParamOne, lblInvalidParamOne})
            c->Top(c->Top() + 90);
        cboParamOne->Top(txtParamOne->Top());
        dtpParamOne->Top(txtParamOne->Top());
    } else {
        placeCaption(lblParamTwo, m_strParamTwoCaption, 540, lngLblAutoSizeMax);
        lblParamTwo->Visible(true);
        // The kind comes from the format argument; a word that is none of the three is passed on
        // to the text box as its format.
        if (strParamTwoFormatIn == QLatin1String("Combo")) {
            m_blnDAOTwo = blnDAOParamTwo;
            m_blnExtraFirstTwo = blnParamTwoHasExtraFirstItem;
            m_strCodeFieldTwo = strParamTwoCodeField;
            m_strDescFieldTwo = strParamTwoDescField;
            cboParamTwo->Visible(true);
            cboParamTwo->Text(strParamTwoDefaultIn);
        } else if (strParamTwoFormatIn == QLatin1String("DatePicker")) {
            dtpParamTwo->Visible(true);
            dtpParamTwo->Value(dateOf(strParamTwoDefaultIn));
        } else if (strParamTwoFormatIn == QLatin1String("CheckBox")) {
            lblParamTwo->Visible(false);
            chkParamTwo->Caption(m_strParamTwoCaption);
            if (!strParamTwoDefaultIn.trimmed().isEmpty())
                chkParamTwo->Value(static_cast<int>(vb::CLng(vb::Variant(strParamTwoDefaultIn.trimmed()))));
            chkParamTwo->Visible(true);
        } else {
            m_txt[1]->Use(strParamTwoFormatIn);
            if (strParamTwoFormatIn == QLatin1String("T") && given(vntParamTwoMaxIn))
                txtParamTwo->MaxLength(static_cast<int>(vb::CLng(vntParamTwoMaxIn)));
            txtParamTwo->Text(strParamTwoDefaultIn);
            // Limits are taken when a minimum is given, and not for the use "Q". The use is asked
            // back from the wrapper instead of being read from the argument.
            if (given(vntParamTwoMinIn) && m_txt[1]->Use() != QLatin1String("Q")) {
                m_minTwo = vntParamTwoMinIn;
                m_maxTwo = vntParamTwoMaxIn;
            }
            // A wish only: the focus moves at activation, and the free text further down takes
            // precedence if it is collected.
            if (blnFocusToCtrlTwoIn) m_firstFocus = txtParamTwo;
            m_strTextFmtTwo = strParamTwoTextFmt;
            txtParamTwo->Visible(true);
        }
    }

    // The third row.
    chkParamThree->Visible(false);
    lblParamThree->Visible(false);
    txtParamThree->Visible(false);
    m_minThree = vb::Variant();
    m_maxThree = vb::Variant();
    if (!strParamThreeIn.isEmpty()) {
        // Captions are separated by a bar and paired with the letters of the box type. "KT" with
        // "Include dry|Weeks" puts a check box on the first row and a text box on the next. A
        // missing caption is left blank.
        const QStringList captions = strParamThreeIn.split(QLatin1Char('|'));
        const QString kinds = strParamThreeBoxTypeIn.toUpper();
        // Rows are 390 apart, like those above. With the second label at 600 the first extra row
        // is at 990 and the next at 1380. A letter other than K and T still uses up its row.
        double row = lblParamTwo->Top() + 390;
        for (int i = 0; i < kinds.size(); ++i, row += 390) {
            const QString caption = i < captions.size() ? captions[i] : QString();
            if (kinds[i] == QLatin1Char('K')) {
                chkParamThree->Top(row);
                chkParamThree->Caption(caption);
                // Puts the control behind the second list in the tab order, in the order of the
                // letters.
                chkParamThree->TabIndex(cboParamTwo->TabIndex() + i + 1);
                chkParamThree->Visible(true);
            } else if (kinds[i] == QLatin1Char('T')) {
                lblParamThree->Top(row);
                lblParamThree->Caption(caption);
                // The box sits 60 above its label so that their texts line up, as in the first two
                // rows.
                txtParamThree->Top(row - 60);
                txtParamThree->TabIndex(cboParamTwo->TabIndex() + i + 1);
                lblParamThree->Visible(true);
                txtParamThree->Visible(true);
                txtParamThree->Text(strParamThreeDefaultIn);
                // Without a format the wrapper keeps the use it has.
                if (!strParamThreeFormatIn.isEmpty()) m_txt[2]->Use(strParamThreeFormatIn);
                if (given(vntParamThreeMinIn) && m_txt[2]->Use() != QLatin1String("Q")) {
                    m_minThree = vntParamThreeMinIn;
                    m_maxThree = vntParamThreeMaxIn;
                }
                lblInvalidParamThree->Top(lblParamThree->Top());
            }
        }
    }

    // The commit button's caption.
    if (lngCommit0Proceed1 == 0) cmdCommit->Caption(QStringLiteral("&Commit"));

    // The free text: laid out here, shown by the caller.
    if (blnCollectExtraText) {
        // Starts below the second caption, or in its row when there is no second parameter. The
        // focus request for this box takes effect only if the box has been made visible by the
        // time the form is activated.
        const double top = paramTwo ? lblParamTwo->Top() + lblParamTwo->Height() + 200 : lblParamTwo->Top();
        txtTextBox1->Move(60, top, fraReason->Width(), 1800);
        m_firstFocus = txtTextBox1;
    }

    m_blnAllowBlankOne = blnAllowBlankParamOne;
    m_blnAllowBlankTwo = blnAllowBlankParamTwo;
    cmdOther->Visible(false);

    // The on-line backup pages.
    if (m_strMode.startsWith(QLatin1String("OLB"))) {
        // In the backup modes the first parameter is not typed. With no control showing for it,
        // commit leaves answer one as it was until the page sets its own.
        txtParamOne->Visible(false);
        rtfReason->FontSize(9);
        // The mode can also come from the caller, but a page is built only when the caption itself
        // names it.
        if (isBackupPage(strFormCaption)) buildBackupPage(strFormCaption, strParamOneDefaultIn);
    }

    // Title and size.
    if (xavora::pf) Caption(xavora::pf->SetTitle(Caption()));
    Resizer::SmallForm_SetSize(*this, Width(), Height(), true);
}

// ---- Checks when the focus moves ------------------------------------------------

void frmGetParams::NumberCheck(int param, std::function<QString(const QString&)> refusalOf)
{
    // Attaches a caller's own check to box one, two or three; other numbers are ignored. The
    // function returns the reason for refusing, or an empty text to accept.
    if (param < 1 || param > 3) return;
    // Noted before the move, because refusalOf can no longer be tested once its content has been
    // moved away.
    const bool checked = bool(refusalOf);
    m_numberCheck[std::size_t(param - 1)] = std::move(refusalOf);
    // The wrapper's format is cleared so that the caller's function judges the text. Passing an
    // empty function removes the check but does not bring the former format back.
    if (checked && m_txt[std::size_t(param - 1)]) m_txt[std::size_t(param - 1)]->Use(QString());
}

// The parameter counts from 0 here, while NumberCheck counts from 1. No function set means
// accepted, and the text is handed over untrimmed.
bool frmGetParams::numberCheckPasses(int param, TextBox* txt)
{
    const auto& check = m_numberCheck[std::size_t(param)];
    if (!check) return true;
    const QString refusal = check(txt->Text());
    if (refusal.isEmpty()) return true;
    Beep();
    modResize::MsgBoxCenterOnForm(refusal, forms::vbInformation, xavora::g ? xavora::g->g_strProgName : QString(), this);
    // Selects the whole text, so the next key replaces it.
    txt->SelStart(0);
    txt->SelLength(static_cast<int>(txt->Text().size()));
    return false;
}

bool frmGetParams::validateTextOne()
{
    // The caller's own check comes first, and its refusal ends the matter without a second beep.
    if (!numberCheckPasses(0, txtParamOne)) return false;
    bool ok = true;
    // One limit is enough to demand a number here, unlike the other two boxes, which need both.
    // Text that is no number, a blank included, is refused with a beep and no label.
    if (given(m_minOne) || given(m_maxOne)) {
        const QString text = txtParamOne->Text().trimmed();
        if (!vb::IsNumeric(vb::Variant(text))) {
            ok = false;
        } else {
            const double value = vb::CDbl(vb::Variant(text));
            auto refuse = [this](const QString& what, const vb::Variant& limit) {
                Shared_Functions::SetStatusLabel(lblInvalidParamOne, true, what + vb::CStr(limit));
                txtParamOne->SelStart(0);
                txtParamOne->SelLength(static_cast<int>(txtParamOne->Text().size()));
            };
            // The limits themselves are allowed. With 5 and 60, a 3 shows "Min = 5", a 61 shows
            // "Max = 60", and both 5 and 60 pass.
            if (given(m_minOne) && value < vb::CDbl(m_minOne)) {
                refuse(QStringLiteral("Min = "), m_minOne);
                ok = false;
            }
            if (given(m_maxOne) && value > vb::CDbl(m_maxOne)) {
                refuse(QStringLiteral("Max = "), m_maxOne);
                ok = false;
            }
        }
    }
    // A format that starts with ">" asks for capitals, whatever the limits said. The text is
    // written back only if it changes, which avoids needless change events.
    if (m_strTextFmtOne.startsWith(QLatin1Char('>'))) {
        const QString upper = txtParamOne->Text().toUpper();
        if (upper != txtParamOne->Text()) txtParamOne->Text(upper);
    }
    if (!ok) Beep();
    return ok;
}

bool frmGetParams::validateTextTwoOrThree(TextBox* txt, Label* lblInvalid, const vb::Variant& min,
                                          const vb::Variant& max, const QString& textFmt)
{
    // The box itself tells which parameter is being checked, so passing another text box here
    // would use the check of the third.
    if (!numberCheckPasses(txt == txtParamTwo ? 1 : 2, txt)) return false;
    const bool limits = given(min) && given(max);
    bool ok = true;
    if (limits) {
        const QString text = txt->Text().trimmed();
        if (!vb::IsNumeric(vb::Variant(text))) {
            ok = false;
        } else {
            // Value and limits are all brought to single precision, so a typed 0.1 equals a limit
            // of 0.1 instead of missing it by a rounding difference.
            const float value = vb::CSng(vb::Variant(text));
            auto refuse = [&](const QString& what, const vb::Variant& limit) {
                Shared_Functions::SetStatusLabel(lblInvalid, true, what + vb::CStr(limit));
                txt->SelStart(0);
                txt->SelLength(static_cast<int>(txt->Text().size()));
                ok = false;
            };
            if (value < vb::CSng(min)) refuse(QStringLiteral("Min = "), min);
            else if (value > vb::CSng(max)) refuse(QStringLiteral("Max = "), max);
        }
    } else if (textFmt.startsWith(QLatin1Char('>'))) {
        // Reached when there is no pair of limits: a box with limits is treated as numeric and its
        // letters are left alone.
        const QString upper = txt->Text().toUpper();
        if (upper != txt->Text()) txt->Text(upper);
    }
    if (!ok) Beep();
    return ok;
}

// Looks the text up in the description field of the list. The lookup also moves the recordset to
// the matching record, and commit depends on this: it reads the code from the current record
// straight afterwards.
bool frmGetParams::validateCombo(int param)
{
    ComboBox* cbo = param == 1 ? cboParamOne : cboParamTwo;
    ulvCombo* wrapper = param == 1 ? ulvGPcboParamOne() : ulvGPcboParamTwo();
    const bool dao = param == 1 ? m_blnDAOOne : m_blnDAOTwo;
    const bool extraFirst = param == 1 ? m_blnExtraFirstOne : m_blnExtraFirstTwo;
    const QString descField = param == 1 ? m_strDescFieldOne : m_strDescFieldTwo;
    bool ok = true;
    // The extra first item is not a record of the list, so it is accepted by its text before any
    // lookup. A DAO list without a recordset is refused, while the other kind without one accepts
    // what was typed.
    if (dao) {
        if (!(extraFirst && !wrapper->EXTRA_FIRST_ITEM().isEmpty() && cbo->Text() == wrapper->EXTRA_FIRST_ITEM()))
            ok = wrapper->DAORecordset() && xavora::DAO_ADO->AlignDAORS(wrapper->DAORecordset(), cbo->Text(), descField);
    } else if (wrapper->ADORecordset()) {
        ok = xavora::DAO_ADO->AlignADORS(wrapper->ADORecordset(), cbo->Text(), descField);
    }
    // Without a list any text stands, for parameter two as for parameter one.
    if (!ok) Beep();
    return ok;
}

// Adapts the second parameter to the choice in the first list, in two modes; in others it does
// nothing.
void frmGetParams::paramOneComboChanged()
{
    if (m_strMode == QLatin1String("ZGGD")) {
        if (!m_blnDAOOne) return;
        ulvCombo* wrapper = ulvGPcboParamOne();
        if (!wrapper->EXTRA_FIRST_ITEM().isEmpty() && cboParamOne->Text() == wrapper->EXTRA_FIRST_ITEM()) return;
        // Starts from the stored caption and not from the label, so units do not pile up:
        // "Quantity (kg)" becomes "Quantity (l)" on the next choice. When no record matches, the
        // plain caption is shown.
        QString caption = m_strParamTwoCaption;
        if (wrapper->DAORecordset()
            && xavora::DAO_ADO->AlignDAORS(wrapper->DAORecordset(), cboParamOne->Text(), m_strDescFieldOne))
            caption += QStringLiteral(" (") + trimmedValue(wrapper->DAORecordset()->Fields(QStringLiteral("UoU")).Value())
                       + QStringLiteral(")");
        lblParamTwo->Caption(caption);
    } else if (m_strMode == QLatin1String("RPTTO")) {
        if (m_blnDAOOne || cboParamOne->Text().isEmpty() || !m_txt[1]) return;
        // The part before the bracket decides: "HERD (Main)" counts as "HERD".
        const QString who = cboParamOne->Text().section(QLatin1Char('('), 0, 0).trimmed();
        static const QString kSetByContact = QStringLiteral("Set by contact details");
        if (who == QLatin1String("CLIENT") || who == QLatin1String("HERD") || who == QLatin1String("HERDSMAN")
            || who == QLatin1String("VET")) {
            // The box shows a fixed text and is disabled. Commit recognises the disabled state and
            // answers with an empty text, so this wording does not reach the caller.
            txtParamTwo->Text(kSetByContact);
            m_txt[1]->Enabled(false);
        } else {
            // Removes the fixed text but keeps anything the user typed.
            if (txtParamTwo->Text() == kSetByContact) txtParamTwo->Text(QString());
            m_txt[1]->Enabled(true);
        }
    }
}

// ---- Closing -------------------------------------------------------------------

void frmGetParams::closeDialog() { forms::Unload(*this); }

// Works in three stages: check what is showing, collect answers one and two in local variables,
// then store them and close or move on. A refusal beeps, puts the focus on the control concerned
// and leaves the dialog open.
void frmGetParams::commit()
{
    auto refuse = [this](Control* c) {
        Beep();
        focusOn(c);
    };
    // Every shown box is checked as leaving it towards this button would.
    if (txtParamOne->Visible() && !validateTextOne()) return refuse(txtParamOne);
    // Also places the list on the chosen record for the answer below, so it is needed even if the
    // box was checked on leaving.
    if (cboParamOne->Visible() && !validateCombo(1)) return refuse(cboParamOne);
    // A disabled second box is passed over, as its text was put there by the program.
    if (txtParamTwo->Visible() && txtParamTwo->Enabled()
        && !validateTextTwoOrThree(txtParamTwo, lblInvalidParamTwo, m_minTwo, m_maxTwo, m_strTextFmtTwo))
        return refuse(txtParamTwo);
    // (An empty list of parameter two in the mode "HDSUM" is refused below, emptying answer one.)
    const bool emptySummaryList = m_strMode == QLatin1String("HDSUM")
                                  && !xavora::DAO_ADO->ADORecordsExistNew(ulvGPcboParamTwo()->ADORecordset());
    // The empty "HDSUM" list skips this check so that the later refusal, which also clears answer
    // one, is the one that happens.
    if (cboParamTwo->Visible() && !emptySummaryList && !validateCombo(2)) return refuse(cboParamTwo);
    if (txtParamThree->Visible()
        && !validateTextTwoOrThree(txtParamThree, lblInvalidParamThree, m_minThree, m_maxThree, QString()))
        return refuse(txtParamThree);

    // Parameters one and two.
    auto answer = [this](int param, vb::Variant& out) -> bool {
        TextBox* txt = param == 1 ? txtParamOne : txtParamTwo;
        ComboBox* cbo = param == 1 ? cboParamOne : cboParamTwo;
        DTPicker* dtp = param == 1 ? dtpParamOne : dtpParamTwo;
        CheckBox* chk = param == 1 ? chkParamOne : chkParamTwo;
        ulvCombo* wrapper = param == 1 ? ulvGPcboParamOne() : ulvGPcboParamTwo();
        const bool allowBlank = param == 1 ? m_blnAllowBlankOne : m_blnAllowBlankTwo;
        const QString& fmt = param == 1 ? m_strTextFmtOne : m_strTextFmtTwo;
        // The first visible control supplies the value. If none is visible, out keeps the value it
        // came in with.
        if (txt->Visible()) {
            // Comes before the blank test, so the fixed text counts as an empty answer even where
            // a blank is not allowed.
            if (param == 2 && m_strMode == QLatin1String("RPTTO") && !txt->Enabled()) {
                out = vb::Variant(QString());
                return true;
            }
            // Blanks at the ends do not count: three spaces are refused like an empty box unless a
            // blank is allowed.
            QString text = txt->Text().trimmed();
            if (text.isEmpty() && !allowBlank) {
                Beep();
                focusOn(txt);
                return false;
            }
            if (fmt.startsWith(QLatin1Char('>'))) text = text.toUpper();
            out = vb::Variant(text);
        } else if (dtp->Visible()) {
            out = dtp->Value();
        } else if (cbo->Visible()) {
            if (param == 2 && m_strMode == QLatin1String("HDSUM")
                && !xavora::DAO_ADO->ADORecordsExistNew(wrapper->ADORecordset())) {
                // Emptied directly, although the dialog stays open, so no earlier answer remains
                // with a list that has nothing to choose. The focus goes to the first list, not to
                // the empty one.
                xavora::g_vntAnswerOne = vb::Variant();
                Beep();
                focusOn(cboParamOne);
                return false;
            }
            const bool dao = param == 1 ? m_blnDAOOne : m_blnDAOTwo;
            const bool extraFirst = param == 1 ? m_blnExtraFirstOne : m_blnExtraFirstTwo;
            const QString& codeField = param == 1 ? m_strCodeFieldOne : m_strCodeFieldTwo;
            if (dao) {
                // The extra first item has no record and therefore no code; it is answered with
                // the number 0, where a record gives its code as text.
                if (extraFirst && !wrapper->EXTRA_FIRST_ITEM().isEmpty() && cbo->Text() == wrapper->EXTRA_FIRST_ITEM())
                    out = vb::Variant(0);
                else
                    out = vb::Variant(trimmedValue(wrapper->DAORecordset()->Fields(codeField).Value()));
            } else if (wrapper->ADORecordset()) {
                out = vb::Variant(trimmedValue(wrapper->ADORecordset()->Fields(codeField).Value()));
            } else {
                // Without a recordset the typed text itself is the answer.
                out = vb::Variant(cbo->Text().trimmed());
            }
        } else if (chk->Visible()) {
            out = vb::Variant(static_cast<std::int32_t>(chk->Value()));
        }
        return true;
    };
    // Starts from the present globals, so a parameter that is not showing keeps its old answer.
    // Both are stored together below, so a refused second parameter does not leave a new first
    // answer behind.
    vb::Variant one = xavora::g_vntAnswerOne, two = xavora::g_vntAnswerTwo;
    if (!answer(1, one)) return;
    if (!answer(2, two)) return;
    xavora::g_vntAnswerOne = one;
    xavora::g_vntAnswerTwo = two;

    // The third row (its text is not trimmed).
    if (chkParamThree->Visible() && txtParamThree->Visible()) {
        // With both controls showing, the check box gives answer three and the text answer four. A
        // text box alone gives answer three, so the caller must know which row kinds it asked for.
        xavora::g_vntAnswerThree = vb::Variant(static_cast<std::int32_t>(chkParamThree->Value()));
        xavora::g_vntAnswerFour = vb::Variant(txtParamThree->Text());
    } else if (chkParamThree->Visible()) {
        xavora::g_vntAnswerThree = vb::Variant(static_cast<std::int32_t>(chkParamThree->Value()));
    } else if (txtParamThree->Visible()) {
        xavora::g_vntAnswerThree = vb::Variant(txtParamThree->Text());
    }

    // The free text.
    if (txtTextBox1->Visible() && xavora::g) xavora::g->g_strExtraText = txtTextBox1->Text();

    // The backup pages move on or answer 6; anything else closes.
    if (m_strMode == QLatin1String("OLB") || m_strMode == QLatin1String("OLBS3")) {
        // Replaces whatever was collected for answer one on these two pages.
        xavora::g_vntAnswerOne = vb::Variant(6);
    } else if (m_strMode == QLatin1String("OLBS1")) {
        // Moves to the next page in the same dialog and returns, so the form is not unloaded.
        showBackupPage(QStringLiteral("OLBS2"));
        return;
    } else if (m_strMode == QLatin1String("OLBS2")) {
        showBackupPage(QStringLiteral("OLBS3"));
        return;
    }
    closeDialog();
}

void frmGetParams::abandon()
{
    // Clears what an earlier dialog or page may have stored. Answer four and the extra text are
    // left as they are.
    xavora::g_vntAnswerOne = vb::Variant();
    xavora::g_vntAnswerTwo = vb::Variant();
    xavora::g_vntAnswerThree = vb::Variant();
    // On the last backup page this button steps back one page; elsewhere it closes.
    if (m_strMode == QLatin1String("OLBS3")) {
        showBackupPage(QStringLiteral("OLBS2"));
        return;
    }
    closeDialog();
}

void frmGetParams::other()
{
    xavora::g_vntAnswerOne = vb::Variant();
    xavora::g_vntAnswerTwo = vb::Variant();
    xavora::g_vntAnswerThree = vb::Variant();
    // On this page the button gives the answer 7, set after the clearing so that it survives. In
    // other modes the result is three empty answers.
    if (m_strMode == QLatin1String("OLBS2")) xavora::g_vntAnswerOne = vb::Variant(7);
    closeDialog();
}

// ---- The busy panel -------------------------------------------------------------

void frmGetParams::ShowProcessing(const QString& strTitle)
{
    // Marks the panel as up, so that an unload in the meantime puts it away.
    fraProcessing->Enabled(true);
    // Brings the panel in from its waiting place off the form, and the next call puts it in front
    // of the parameter controls it covers.
    fraProcessing->Left(60);
    fraProcessing->ZOrder(0);
    if (xavora::g) {
        try {
            aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
            aniPie->Play();
        } catch (const vb::Error&) {
            // The animation is only decoration: the panel shows without it.
        }
    }
    fraProcessing->Visible(true);
    QString title = strTitle;
    // A single "&" in a caption marks an access key and is not drawn. Doubled, "Profit & Loss"
    // shows as written.
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    lblAction->Caption(QStringLiteral("Collating Report Data for ") + title);
    // Lets the panel paint before the caller starts work that keeps the event loop busy. Other
    // waiting events run here too, so handlers of this form can be called before this returns.
    QCoreApplication::processEvents();
}

void frmGetParams::HideProcessing()
{
    // Takes back the mark that the panel is up, so the Unload handler does not hide it a second
    // time. The panel stays at its place on the form and is merely invisible.
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(60);
    aniPie->Stop();
}
