// The standard-description editor (see frmDescription.h).
#include "app/config/editors/frmDescription.h"

#include "app/Globals.h"
#include "app/config/editors/EditorKeys.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

const QString kDescriptionSource = QStringLiteral("Description Amend - Load Description");

// True for a text holding * or ?, such as "Net 30 days?". The box's KeyPress drops these
// characters as they are typed; this test, run from Validate, catches text that arrived in another
// way, such as pasting.
bool descriptionHasWildcard(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

} // namespace

// Builds the controls and hooks up the handlers but reads no data. Form_Load fills the area list
// afterwards, then frmDescriptionSetUpParams fills the boxes; the two have to run in that order.
frmDescription::frmDescription() : forms::Form(QStringLiteral("frmDescription"))
{
    Caption(QStringLiteral("Amend Description"));
    BorderStyle(forms::vbFixedDialog);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 7575, 3780);

    fraActionProps = Add<forms::Frame>(QStringLiteral("fraActionProps"));
    fraActionProps->Caption(QStringLiteral("Properties"));
    fraActionProps->Move(60, 0, 7335, 2715);
    lblDescription = Add<forms::Label>(QStringLiteral("lblDescription"), fraActionProps);
    lblDescription->Caption(QStringLiteral("Description"));
    lblDescription->Move(120, 300, 1455, 255);
    txtDescription = Add<forms::TextBox>(QStringLiteral("txtDescription"), fraActionProps);
    txtDescription->MultiLine(true);
    txtDescription->ScrollBars(2);
    txtDescription->Move(1680, 240, 5535, 1395);
    lblDescUse = Add<forms::Label>(QStringLiteral("lblDescUse"), fraActionProps);
    lblDescUse->Caption(QStringLiteral("Area of Use"));
    lblDescUse->Move(120, 1800, 1455, 255);
    datacboDescUse = Add<forms::ComboBox>(QStringLiteral("datacboDescUse"), fraActionProps);
    datacboDescUse->Move(1680, 1740, 3015, 315);
    lblDescSeq = Add<forms::Label>(QStringLiteral("lblDescSeq"), fraActionProps);
    lblDescSeq->Caption(QStringLiteral("Sequence (A-Z)"));
    lblDescSeq->Move(120, 2250, 1455, 255);
    txtDescSeq = Add<forms::TextBox>(QStringLiteral("txtDescSeq"), fraActionProps);
    txtDescSeq->MaxLength(1);
    txtDescSeq->Move(1680, 2190, 495, 315);
    fraDataControls = Add<forms::Frame>(QStringLiteral("fraDataControls"));
    fraDataControls->Caption(QStringLiteral("Data Controls"));
    fraDataControls->Move(60, 2760, 1455, 375);
    fraDataControls->Visible(false);
    fraDataControls->Enabled(false);

    const double top = 2820;
    auto button = [this, top](const char* name, const char* caption, double left) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, top, 1395, 375);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 60);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1545);
    cmdAbandon->Cancel(true);
    cmdDelete = button("cmdDelete", "&Delete", 3030);
    // Stays off for a new description; frmDescriptionSetUpParams turns it on once an existing
    // record has been loaded.
    cmdDelete->Enabled(false);
    cmdDelete->Tag(QStringLiteral("CVFalse"));
    cmdPrint = button("cmdPrint", "&Print Preview", 4515);
    cmdPrint->Enabled(false);
    cmdHelp = button("cmdHelp", "F1  Help", 6000);
    // Moving to these two does not run the Validate of the box being left. Otherwise an empty
    // description would keep the focus and the user could neither abandon nor ask for help.
    for (forms::CommandButton* b : {cmdAbandon, cmdHelp}) b->CausesValidation(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    Activate = [this] {
        xavora::g->strLastForm = QStringLiteral("frmDescription");
        Caption(xavora::pf->SetTitle(m_title.isEmpty() ? Caption() : m_title));
    };
    KeyPress = [](int& KeyAscii) { EditorClosingKeyPress(KeyAscii); };
    // The help key is tried first and ends the handling. A closing key is zeroed so that it does
    // nothing more, then takes the same way out as the Abandon button.
    KeyDown = [this](int& KeyCode, int) {
        if (EditorHelpKey(KeyCode, *this)) return;
        if (EditorClosingKey(KeyCode, ActiveControl())) {
            KeyCode = 0;
            cmdAbandon_Click();
        }
    };
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };

    txtDescription->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == '*' || KeyAscii == '?') {
            KeyAscii = 0;
            forms::Beep();
        }
    };
    txtDescription->Validate = [this](bool& Cancel) {
        const QString text = txtDescription->Text().trimmed();
        if (text.isEmpty()) {
            forms::Beep();
            Cancel = true;
        } else if (descriptionHasWildcard(text)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("* or ? are invalid characters in a description"),
                                          forms::vbInformation, xavora::g->g_strProgName, this);
            Cancel = true;
        }
    };
    // Turns a typed "b" into "B", so that it passes the A to Z test in Validate.
    txtDescSeq->KeyPress = [](int& KeyAscii) { KeyAscii = QChar(KeyAscii).toUpper().unicode(); };
    txtDescSeq->Validate = [this](bool& Cancel) {
        const QString seq = txtDescSeq->Text().trimmed();
        if (seq.size() != 1 || seq[0] < QLatin1Char('A') || seq[0] > QLatin1Char('Z')) {
            forms::Beep();
            Cancel = true;
        }
    };
    datacboDescUse->Validate = [this](bool& Cancel) {
        // alignArea does more than check: it makes the chosen area the current row of m_rsUses,
        // and ApplyLengthRule takes the area's code from that row.
        if (!alignArea(datacboDescUse->Text().trimmed(), QStringLiteral("FullDescription"))) {
            forms::Beep();
            Cancel = true;
            return;
        }
        ApplyLengthRule();
    };
}

// An error from the log is swallowed, because an exception leaving a destructor would end the
// program.
frmDescription::~frmDescription()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmDescription Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

// Fills the area list and ties the wrappers to their controls. It has to run before
// frmDescriptionSetUpParams, whose calls of alignArea find nothing while m_rsUses is null.
void frmDescription::Form_Load()
{
    Resizer::SmallForm_SetSize(*this, 7575, 3780, true);
    VarSet::LoadDescriptionUses(m_rsUses);
    datacboDescUse->Clear();
    if (m_rsUses && !(m_rsUses->BOF_() && m_rsUses->EOF_())) {
        for (m_rsUses->MoveFirst(); !m_rsUses->EOF_(); m_rsUses->MoveNext())
            datacboDescUse->AddItem(vb::NzStr(m_rsUses->Fields("FullDescription").Value()));
        m_rsUses->MoveFirst();
    }
    m_wUse = std::make_unique<UlvDataCombo>();
    m_wUse->Client(datacboDescUse);
    m_wUse->DataSource(m_rsUses);
    m_wSeq = std::make_unique<UlvTextBox>();
    m_wSeq->Client(txtDescSeq);
    m_wText = std::make_unique<UlvTextBox>();
    m_wText->Client(txtDescription);
    for (forms::CommandButton* b : {cmdHelp, cmdAbandon, cmdPrint, cmdDelete, cmdCommit}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }
}

void frmDescription::Form_Unload()
{
    if (m_rsUses) m_rsUses->Close();
    m_rsUses.reset();
    if (m_rsDesc && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(m_rsDesc)) m_rsDesc->Close();
    m_rsDesc.reset();
    m_wUse.reset();
    m_wText.reset();
    m_wSeq.reset();
    m_wCmd.clear();
}

// Looks for strText in the column strField of the area list; on success the callers read the
// matching row from m_rsUses. With no list or an empty text it returns false without searching.
bool frmDescription::alignArea(const QString& strText, const QString& strField)
{
    return m_rsUses && !strText.isEmpty() && xavora::DAO_ADO->AlignADORS(m_rsUses, strText, strField);
}

// Each string in the table is a set of one-letter codes sharing a length: "S" is found in "TSDOQ"
// and gives 200, "V" gives 20, and "X" is in none and gives -1.
int frmDescription::MaxLengthOfArea(const QString& strCode)
{
    static const struct {
        const char* codes;
        int length;
    } rules[] = {{"EI", 100}, {"AH", 30}, {"TSDOQ", 200}, {"LRMF", 300}, {"GWV", 20}};
    // Needed because contains() looks for a substring: an empty code would match the first rule
    // and give 100, and "TS" would give 200.
    if (strCode.size() != 1) return -1;
    for (const auto& r : rules)
        if (QString::fromLatin1(r.codes).contains(strCode)) return r.length;
    return -1;
}

// Limits the description box by the current row of m_rsUses, so alignArea must have succeeded just
// before. With no current row, or a code the table does not know, limit and text stay as they
// were.
void frmDescription::ApplyLengthRule()
{
    if (!m_rsUses || m_rsUses->EOF_() || m_rsUses->BOF_()) return;
    const int length = MaxLengthOfArea(vb::NzStr(m_rsUses->Fields("Code").Value()));
    if (length < 0) return;
    txtDescription->MaxLength(length);
    // Text already in the box is cut as well. Going from an area of 300 to one of 30 shortens 120
    // characters to the first 30, and going back does not restore the rest.
    if (txtDescription->Text().size() > length) txtDescription->Text(txtDescription->Text().left(length));
}

bool frmDescription::frmDescriptionSetUpParams(bool blnNew, long lngDesID, const QString& strText,
                                               const QString& strUse)
{
    try {
        m_new = blnNew;
        // For a new description the query asks for DesID 0, which is expected to find nothing and
        // so yields an empty recordset to add to. The commit and the delete work on this same
        // recordset.
        m_rsDesc = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM Description ") +
                (blnNew ? QStringLiteral("WHERE DesID = 0") : QStringLiteral("WHERE DesID = ") + QString::number(lngDesID)),
            jet::dbOpenDynaset);
        if (blnNew) {
            m_title = QStringLiteral("Add New Description");
            HelpContextID(1008);
            if (!m_rsDesc->EOF_()) vb::Raise(34051, kDescriptionSource, QStringLiteral("DesID of Zero found"));
            txtDescription->Text(strText);
            txtDescSeq->Text(QStringLiteral("A"));
            Public_Functions::SetTextQuiet(datacboDescUse, QString());
            // strUse is the short code but the box shows the full wording, so the row is found by
            // Code and its FullDescription displayed. An unknown code leaves the box empty.
            if (alignArea(strUse, QStringLiteral("Code")))
                Public_Functions::SetTextQuiet(datacboDescUse, vb::NzStr(m_rsUses->Fields("FullDescription").Value()));
        } else {
            m_title = QStringLiteral("Amend Description");
            HelpContextID(1007);
            // A dynaset's RecordCount covers just the rows visited so far, so the last row has to
            // be reached before the count can show a duplicate. MoveLast would fail on an empty
            // recordset, hence the test.
            if (!m_rsDesc->EOF_()) m_rsDesc->MoveLast();
            if (m_rsDesc->RecordCount() > 1)
                vb::Raise(34052, kDescriptionSource,
                          QStringLiteral("Multiple Records found for DesID ") + QString::number(lngDesID));
            if (m_rsDesc->EOF_() && m_rsDesc->BOF_()) vb::Raise(3021, kDescriptionSource);
            // Descriptions filed under "&" may not be changed. Returning false before the boxes
            // are filled keeps frmDescriptionShow from showing the form.
            if (vb::NzStr(m_rsDesc->Fields(QStringLiteral("DesUse")).Value()) == QLatin1String("&")) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot Amend this Description"), forms::vbInformation,
                                              xavora::g->g_strProgName, this);
                return false;
            }
            txtDescription->Text(vb::NzStr(m_rsDesc->Fields(QStringLiteral("DesDesc")).Value()));
            txtDescSeq->Text(vb::NzStr(m_rsDesc->Fields(QStringLiteral("DesSeq")).Value()));
            // An area the list does not offer now leaves the area box empty: the user chooses one.
            Public_Functions::SetTextQuiet(datacboDescUse, QString());
            if (alignArea(vb::NzStr(m_rsDesc->Fields(QStringLiteral("DesUse")).Value()), QStringLiteral("Code")))
                Public_Functions::SetTextQuiet(datacboDescUse, vb::NzStr(m_rsUses->Fields("FullDescription").Value()));
            else if (m_rsUses && !(m_rsUses->BOF_() && m_rsUses->EOF_()))
                m_rsUses->MoveFirst();
            cmdDelete->Enabled(true);
        }
        Caption(xavora::pf->SetTitle(m_title));
        // An empty box means no area was matched; the rule would then take the code of whatever
        // row the list stands on and could cut the text to the wrong length.
        if (!datacboDescUse->Text().isEmpty()) ApplyLengthRule();
        return true;
    } catch (const vb::Error& e) {
        vb::Error error = e;
        ErrorHandling::ShowErrorAndEnd(error.AddSource(QStringLiteral("frmDescriptionSetUpParams")));
        return false;
    }
}

// Saves under the control lock and inside a transaction. After the attempt the transaction is
// ended, the lock freed and the cursor restored, in that order, before a failure is reported.
void frmDescription::cmdCommit_Click()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Repeated here because the code to be stored is read from the current row of m_rsUses, not
    // from the box.
    if (!alignArea(datacboDescUse->Text().trimmed(), QStringLiteral("FullDescription"))) {
        forms::Beep();
        datacboDescUse->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!pf.LockControl(QStringLiteral("Add/Amend Description"), QString())) {
        // Qt stacks override cursors, so each way out has to undo the one set above.
        QApplication::restoreOverrideCursor();
        cmdAbandon->SetFocus();
        return;
    }
    QString text = txtDescription->Text().trimmed();
    const int length = MaxLengthOfArea(vb::NzStr(m_rsUses->Fields("Code").Value()));
    if (length > 0) text = text.left(length);
    const QString use = vb::NzStr(m_rsUses->Fields("Code").Value());
    const QString seq = txtDescSeq->Text().trimmed();
    bool saved = false;
    g.WSDll->BeginTrans();
    try {
        if (m_new) {
            // AddDescription reports failure by its result, the amendment below by an exception;
            // both end up in saved.
            saved = DataBase_Update_Functions::AddDescription(m_rsDesc, text, use, seq);
        } else {
            // A DAO recordset takes new field values only between Edit and Update.
            m_rsDesc->Edit();
            m_rsDesc->Fields(QStringLiteral("DesDesc")).SetValue(vb::Variant(text));
            m_rsDesc->Fields(QStringLiteral("DesUse")).SetValue(vb::Variant(use));
            m_rsDesc->Fields(QStringLiteral("DesSeq")).SetValue(vb::Variant(seq));
            m_rsDesc->Update();
            saved = true;
        }
    } catch (const vb::Error&) {
        try {
            // Drops the pending edit. This can itself fail when no edit had begun, and that second
            // error is ignored.
            m_rsDesc->CancelUpdate();
        } catch (const vb::Error&) {
        }
        saved = false;
    }
    if (saved) {
        g.WSDll->CommitTrans();
    } else {
        // Nothing of the failed save stays: rolled back and the lock free before the box.
        g.WSDll->Rollback();
    }
    pf.UnlockControl();
    QApplication::restoreOverrideCursor();
    if (!saved) {
        modResize::MsgBoxCenterOnForm(m_new ? QStringLiteral("An Error occurred whilst adding your description")
                                            : QStringLiteral("An Error occurred whilst saving your amendments"),
                                      forms::vbInformation, g.g_strProgName, this);
        // A failed addition closes the form; after a failed amendment it stays open with the
        // user's text, so the save can be tried again.
        if (m_new) forms::Unload(*this);
        return;
    }
    // Tells frmDescriptionShow that something was saved, so it is set on the successful path
    // alone.
    g.g_strLastAmendedItem = text;
    forms::Unload(*this);
}

// The button is enabled just for an existing record, so m_rsDesc stands on the row to delete.
// Declining, not getting the lock or an error in the delete leaves the form open.
void frmDescription::cmdDelete_Click()
{
    auto& g = *xavora::g;
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Confirm Delete of Standard Description"),
                                      forms::vbOKCancel | forms::vbQuestion, g.g_strProgName, this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!xavora::pf->LockControl(QStringLiteral("Delete Desc"), QString())) {
        cmdAbandon->SetFocus();
        QApplication::restoreOverrideCursor();
        return;
    }
    try {
        m_rsDesc->Delete();
    } catch (const vb::Error& e) {
        xavora::pf->UnlockControl();
        QApplication::restoreOverrideCursor();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmDescription.cmdDelete"));
        return;
    }
    xavora::pf->UnlockControl();
    QApplication::restoreOverrideCursor();
    // Not a description but a marker: being non-empty, it makes frmDescriptionShow return true for
    // a deletion as well.
    g.g_strLastAmendedItem = QStringLiteral("Desc Delete");
    forms::Unload(*this);
}

// Leaves g_strLastAmendedItem untouched, by which frmDescriptionShow sees that nothing changed.
void frmDescription::cmdAbandon_Click() { forms::Unload(*this); }
