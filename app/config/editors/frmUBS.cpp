// The unit, breed and sex editor (see frmUBS.h).
#include "app/config/editors/frmUBS.h"

#include "app/Globals.h"
#include "app/config/editors/EditorKeys.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QApplication>

using ulvshared::SqlQuote;

namespace {

// The source name the set-up gives its own errors and adds to an error it catches.
const QString kUBSSource = QStringLiteral("frmUBSSetUpParams");

// The name of a livestock kind ("Sheep"), empty when the data set has none.
QString ubsKindName(const QString& letter)
{
    // A blank letter gives an empty name without a query; the breed titles then read plain
    // "Breed".
    if (letter.isEmpty()) return QString();
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT LDSDesc FROM LDTypes WHERE LDSType = 'L' AND LDSCode = ") + SqlQuote(letter),
        jet::dbOpenSnapshot);
    // No row and a null description both come out as an empty name.
    const QString name = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value()).trimmed();
    rs->Close();
    return name;
}

// Jet's LIKE reads both characters as wildcards, so text holding one could match other rows when
// used as a pattern.
bool ubsWildcard(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

// Area units, which the field module reads: saved only when confirmed.
bool ubsIsAreaUnit(const QString& code)
{
    // Trimmed and upper-cased, so "ha" and " Acres" both count: the first equals HA, the second
    // starts with ACRE. HECTAR is as much of "hectares" as the six-character code box takes.
    const QString c = code.trimmed().toUpper();
    return c == QLatin1String("HA") || c == QLatin1String("HC") || c == QLatin1String("HCTR") ||
           c == QLatin1String("AC") || c.startsWith(QLatin1String("HECTAR")) || c.startsWith(QLatin1String("HCTR")) ||
           c.startsWith(QLatin1String("ACRE"));
}

} // namespace

// Builds the controls and their handlers before the mode is known. The handlers therefore read
// m_mode when they run, and the mode's lengths, titles and visible boxes are left to
// frmUBSSetUpParams.
frmUBS::frmUBS() : forms::Form(QStringLiteral("frmUBS"))
{
    Caption(QStringLiteral("Amend Unit of Measure"));
    BorderStyle(forms::vbFixedDialog);
    // CustomizeWindowHint turns off the default title bar buttons, so just the title and the close
    // button are left.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form sees each key before the focused control does, so its help and closing keys work
    // from either box.
    KeyPreview(true);
    StartUpPosition(forms::vbStartUpOwner);
    Move(0, 0, 7575, 2160);

    fraActionProps = Add<forms::Frame>(QStringLiteral("fraActionProps"));
    fraActionProps->Caption(QStringLiteral("Properties"));
    fraActionProps->Move(60, 0, 7335, 1095);
    lblCode = Add<forms::Label>(QStringLiteral("lblCode"), fraActionProps);
    lblCode->Caption(QStringLiteral("Code"));
    lblCode->Move(120, 330, 1095, 255);
    txtCode = Add<forms::TextBox>(QStringLiteral("txtCode"), fraActionProps);
    txtCode->Move(1260, 270, 1215, 315);
    lblDesc = Add<forms::Label>(QStringLiteral("lblDesc"), fraActionProps);
    lblDesc->Caption(QStringLiteral("Description"));
    lblDesc->Move(2640, 330, 1095, 255);
    txtDesc = Add<forms::TextBox>(QStringLiteral("txtDesc"), fraActionProps);
    txtDesc->Move(3780, 270, 3375, 315);

    // The buttons share one size and top. Each left edge is 1485 past the last, the width of 1395
    // plus a gap of 90: 60, 1545, 3030, 4515, 6000.
    auto button = [this](const char* name, const char* caption, double left) {
        auto* b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(QString::fromLatin1(caption));
        b->Move(left, 1200, 1395, 375);
        return b;
    };
    cmdCommit = button("cmdCommit", "&Commit", 60);
    cmdAbandon = button("cmdAbandon", "&Abandon", 1545);
    // Esc acts as a click on this button.
    cmdAbandon->Cancel(true);
    cmdDelete = button("cmdDelete", "&Delete", 3030);
    // Stays off unless the set-up loads an existing breed and finds that it can be deleted.
    cmdDelete->Enabled(false);
    cmdDelete->Tag(QStringLiteral("CVFalse"));
    cmdPrint = button("cmdPrint", "&Print Preview", 4515);
    cmdPrint->Enabled(false);
    cmdHelp = button("cmdHelp", "F1  Help", 6000);
    // Going to one of these buttons does not run the Validate of the box being left. Without this
    // an empty code would hold the user in the box, unable even to abandon.
    for (forms::CommandButton* b : {cmdAbandon, cmdHelp, cmdDelete}) b->CausesValidation(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    // The title is set again on each activation. Until the set-up has chosen m_title, the form's
    // current caption is used.
    Activate = [this] {
        xavora::g->strLastForm = QStringLiteral("frmUBS");
        Caption(xavora::pf->SetTitle(m_title.isEmpty() ? Caption() : m_title));
    };
    KeyPress = [](int& KeyAscii) { EditorClosingKeyPress(KeyAscii); };
    // The help key is tried first. A closing key is zeroed before the form unloads, so the
    // keystroke is not handled a second time.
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

    // Setting KeyAscii to 0 drops the character. Text put in by the set-up does not pass through
    // here, which is why Validate looks for wildcards again.
    txtCode->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == '*' || KeyAscii == '?') {
            KeyAscii = 0;
            forms::Beep();
            return;
        }
        // Breed codes take letters only. Backspace (8), Tab (9), line feed (10) and Enter (13)
        // also arrive as key presses and must get through for editing and moving on.
        if (m_mode == QLatin1String("B")) {
            const bool letter = (KeyAscii >= 'A' && KeyAscii <= 'Z') || (KeyAscii >= 'a' && KeyAscii <= 'z');
            const bool control = KeyAscii == 8 || KeyAscii == 9 || KeyAscii == 10 || KeyAscii == 13;
            if (!letter && !control) {
                KeyAscii = 0;
                forms::Beep();
            }
        }
    };
    // Setting Cancel keeps the focus in the box. The description is looked up just for a breed and
    // just while its box is empty, so typed text is not overwritten. A description borrowed from
    // another livestock type is no duplicate later, as otherRowHas compares within one type.
    txtCode->Validate = [this](bool& Cancel) {
        const QString code = txtCode->Text().trimmed();
        if (code.isEmpty()) {
            forms::Beep();
            Cancel = true;
            return;
        }
        if (ubsWildcard(code)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("* or ? are invalid characters in a ") +
                                              (m_mode == QLatin1String("U") ? QStringLiteral("Unit of Measure")
                                                                            : QStringLiteral("Breed Code")),
                                          forms::vbInformation, xavora::g->g_strProgName, this);
            Cancel = true;
            return;
        }
        // A code another livestock type has already brings its description.
        if (m_mode == QLatin1String("B") && txtDesc->Text().trimmed().isEmpty() && m_rsOthers &&
            xavora::DAO_ADO->AlignDAORS(m_rsOthers, code, QStringLiteral("BrdCode")))
            txtDesc->Text(vb::NzStr(m_rsOthers->Fields(QStringLiteral("BrdDesc")).Value()));
    };
    // Runs for breeds and sexes; in unit mode the description box is hidden and cannot be left.
    txtDesc->Validate = [this](bool& Cancel) {
        const QString desc = txtDesc->Text().trimmed();
        if (desc.isEmpty()) {
            forms::Beep();
            Cancel = true;
        } else if (ubsWildcard(desc)) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("* or ? are invalid characters in a Description"),
                                          forms::vbInformation, xavora::g->g_strProgName, this);
            Cancel = true;
        }
    };
}

// An error escaping a destructor would end the program, so a failed log write is swallowed. The
// log is skipped when pf is already gone.
frmUBS::~frmUBS()
{
    if (xavora::pf) {
        try {
            xavora::pf->WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("frmUBS Terminated"));
        } catch (const vb::Error&) {
        }
    }
}

// Must run before frmUBSSetUpParams, which calls CapsOnly through m_wCode for breeds and sexes;
// until this point that pointer is null.
void frmUBS::Form_Load()
{
    m_wCode = std::make_unique<UlvTextBox>();
    m_wCode->Client(txtCode);
    m_wDesc = std::make_unique<UlvTextBox>();
    m_wDesc->Client(txtDesc);
    // Each button gets its own wrapper, held in m_wCmd until the form unloads.
    for (forms::CommandButton* b : {cmdHelp, cmdAbandon, cmdPrint, cmdDelete, cmdCommit}) {
        m_wCmd.push_back(std::make_unique<UlvCommand>());
        m_wCmd.back()->Client(b);
        if (b == cmdHelp) m_wCmd.back()->Use(QStringLiteral("HELP"));
    }
    cmdDelete->Enabled(false);
    Resizer::SmallForm_SetSize(*this, Width(), Height(), true);
}

// Closes what the set-up opened, including a row left open by a refusal or an abandoned edit.
void frmUBS::Form_Unload()
{
    for (jet::RecordsetPtr* rs : {&m_rsEntry, &m_rsOthers}) {
        // A recordset may be null here, as after a delete or in a mode that does not use it. The
        // pointer is reset either way, so a second pass finds nothing to close.
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) (*rs)->Close();
        rs->reset();
    }
    // The wrappers go while the controls they are attached to still exist.
    m_wCode.reset();
    m_wDesc.reset();
    m_wCmd.clear();
}

// Opens the row to edit and fills the boxes according to the mode. False covers both a refusal,
// already explained in a box, and an error, already shown; the caller must not show the form in
// either case.
bool frmUBS::frmUBSSetUpParams(const QString& strMode, bool blnNew, long lngUoMNo, const QString& strCode,
                               const QString& strLSType, const QString& strText)
{
    try {
        auto& g = *xavora::g;
        auto& db = *xavora::g_dbDataSet;
        m_mode = strMode;
        m_new = blnNew;
        m_uomNo = lngUoMNo;
        // Just the first letter counts: "sheep" becomes "S".
        m_lsType = strLSType.left(1).toUpper();
        // Kept apart from the code box, whose text may change. Commit finds the animals to move by
        // this code, and delete finds the breed by it.
        m_oldCode = strCode;
        auto refuse = [this, &g](const QString& text) {
            modResize::MsgBoxCenterOnForm(text, forms::vbInformation, g.g_strProgName, this);
            return false;
        };
        if (m_mode == QLatin1String("U")) {
            txtCode->MaxLength(6);
            lblDesc->Visible(false);
            txtDesc->Visible(false);
            m_title = blnNew ? QStringLiteral("Add New Unit of Measure") : QStringLiteral("Amend Unit of Measure");
            // Units 1 to 5 are fixed: 5 is refused, 6 goes on. A new unit skips the test, as its
            // number is not yet given.
            if (!blnNew && lngUoMNo >= 1 && lngUoMNo <= 5)
                return refuse(QStringLiteral("Cannot amend this Unit of Measure - Fixed Item"));
            // For a new unit the query asks for number 0, which no row should have. That gives an
            // empty but updatable set to add to, and a row found there raises an error.
            m_rsEntry = db.OpenRecordset(QStringLiteral("SELECT * FROM UoM ") +
                                             (blnNew ? QStringLiteral("WHERE UoMNo = 0")
                                                     : QStringLiteral("WHERE UoMNo= ") + QString::number(lngUoMNo)),
                                         jet::dbOpenDynaset);
            if (blnNew) {
                if (!m_rsEntry->EOF_()) vb::Raise(34051, QStringLiteral("Add UoM - Load UoM"), QStringLiteral("UoMNo of Zero found"));
                txtCode->Text(QString());
                txtCode->Text(strText);
            } else {
                // A dynaset counts only the rows visited so far, so the move to the last row must
                // come before RecordCount is read. A count of 0 raises the same error as a count
                // of 2.
                if (!m_rsEntry->EOF_()) m_rsEntry->MoveLast();
                if (m_rsEntry->RecordCount() != 1)
                    vb::Raise(34052, kUBSSource, QStringLiteral("Multiple Records found for UoMNo ") +
                                                     QString::number(lngUoMNo));
                // Back to the one row, which the later edit works on.
                m_rsEntry->MoveFirst();
                txtCode->Text(vb::NzStr(m_rsEntry->Fields(QStringLiteral("UoMCode")).Value()));
            }
        } else if (m_mode == QLatin1String("B")) {
            txtCode->MaxLength(5);
            m_wCode->CapsOnly(true);
            txtDesc->MaxLength(30);
            // Used in the title, as in "Amend Sheep Breed".
            const QString kind = ubsKindName(m_lsType);
            m_title = kind.isEmpty() ? (blnNew ? QStringLiteral("Add New Breed") : QStringLiteral("Amend Breed"))
                                     : (blnNew ? QStringLiteral("Add New ") : QStringLiteral("Amend ")) + kind +
                                           QStringLiteral(" Breed");
            // Type S has its own help topics for adding and amending.
            if (m_lsType == QLatin1String("S")) HelpContextID(blnNew ? 1039 : 1038);
            if (blnNew) {
                // The placeholder code '$' is never a breed: the set opens empty.
                m_rsEntry = db.OpenRecordset(QStringLiteral("SELECT * FROM Breed WHERE BrdCode = '$'"), jet::dbOpenDynaset);
                if (!m_rsEntry->EOF_())
                    vb::Raise(34051, QStringLiteral("Add Breed - Load Breed"), QStringLiteral("Breed of '$' found"));
            } else {
                // Code and livestock type together pick the row, because two types may use the
                // same code.
                m_rsEntry = db.OpenRecordset(QStringLiteral("SELECT * FROM Breed WHERE BrdCode = ") + SqlQuote(strCode) +
                                                 QStringLiteral(" AND BrdLiveType = ") + SqlQuote(m_lsType),
                                             jet::dbOpenDynaset);
                if (!m_rsEntry->EOF_()) m_rsEntry->MoveLast();
                if (m_rsEntry->RecordCount() != 1)
                    vb::Raise(34052, QStringLiteral("Breed Amend - Load Breed"),
                              QStringLiteral("Multiple Records found for Breed ") + strCode);
                m_rsEntry->MoveFirst();
            }
            // Holds the breeds of all livestock types whose code differs from the one being
            // amended, so the row cannot clash with itself. For a new breed the '$' excludes no
            // real row. otherRowHas later narrows the set to one type.
            m_rsOthers = db.OpenRecordset(QStringLiteral("SELECT * FROM Breed WHERE BrdCode <> ") +
                                              SqlQuote(blnNew ? QStringLiteral("$") : strCode),
                                          jet::dbOpenSnapshot);
            if (blnNew) {
                txtCode->Text(QString());
                // The code box takes five characters, so shorter text is read as a code and longer
                // text as a description: "Suff" gives the code SUFF, while "Suffolk" goes to the
                // description.
                if (strText.size() < 6) txtCode->Text(strText.toUpper());
                else txtDesc->Text(strText);
            } else {
                txtCode->Text(vb::NzStr(m_rsEntry->Fields(QStringLiteral("BrdCode")).Value()));
                txtDesc->Text(vb::NzStr(m_rsEntry->Fields(QStringLiteral("BrdDesc")).Value()));
                // The stored type decides here, after the row is loaded; the open recordsets are
                // closed when the form unloads.
                if (vb::NzStr(m_rsEntry->Fields(QStringLiteral("BrdLiveType")).Value()).trimmed() == QLatin1String("B"))
                    return refuse(QStringLiteral("Cannot amend Bovine Breeeds - Fixed Item"));
                QString reasons;
                // Passing true only asks whether the breed can go; cmdDelete_Click passes false to
                // have it removed. The reasons are not shown here.
                cmdDelete->Enabled(Public_Functions::CanDeleteBreed(strCode, m_lsType, true, reasons));
            }
        } else if (m_mode == QLatin1String("S")) {
            txtCode->MaxLength(1);
            m_wCode->CapsOnly(true);
            // The sex code is shown but cannot be typed over; only its description is editable.
            txtCode->Locked(true);
            txtDesc->MaxLength(15);
            m_title = QStringLiteral("Amend Sex Description");
            if (m_lsType == QLatin1String("S")) HelpContextID(1042);
            // Refused before a recordset is opened, so m_rsEntry is still null on this path.
            if (blnNew || m_lsType == QLatin1String("B"))
                return refuse(QStringLiteral("Invalid Operation - You cannot Generate your own Sexes/Amend Bovine Sexes"));
            m_rsEntry = db.OpenRecordset(QStringLiteral("SELECT * FROM Sex WHERE Sex = ") + SqlQuote(strCode) +
                                             QStringLiteral(" AND SexAT = ") + SqlQuote(m_lsType),
                                         jet::dbOpenDynaset);
            if (!m_rsEntry->EOF_()) m_rsEntry->MoveLast();
            if (m_rsEntry->RecordCount() != 1)
                vb::Raise(34052, QStringLiteral("Sex Amend - Load Sex"), QStringLiteral("Multiple Records found for Sex ") + strCode);
            m_rsEntry->MoveFirst();
            txtCode->Text(vb::NzStr(m_rsEntry->Fields(QStringLiteral("Sex")).Value()));
            txtDesc->Text(vb::NzStr(m_rsEntry->Fields(QStringLiteral("SexDesc")).Value()));
        } else {
            // Caught below like the other errors of the set-up, so an unknown mode also ends in
            // false.
            vb::Raise(44244, kUBSSource, QStringLiteral("Unknown Mode"));
        }
        Caption(xavora::pf->SetTitle(m_title));
        return true;
    } catch (const vb::Error& e) {
        // The caught error is const, so the source name is added to a copy.
        vb::Error error = e;
        ErrorHandling::ShowErrorAndEnd(error.AddSource(kUBSSource));
        return false;
    }
}

// True when another breed of this livestock type has the value in the field, ignoring case and
// outer spaces in the stored text. The value itself must come in trimmed.
bool frmUBS::otherRowHas(const QString& field, const QString& value)
{
    // Both ends at once means an empty set, on which MoveFirst would raise an error. A missing set
    // counts as having no match.
    if (!m_rsOthers || (m_rsOthers->BOF_() && m_rsOthers->EOF_())) return false;
    for (m_rsOthers->MoveFirst(); !m_rsOthers->EOF_(); m_rsOthers->MoveNext())
        if (vb::NzStr(m_rsOthers->Fields(QStringLiteral("BrdLiveType")).Value()) == m_lsType &&
            vb::NzStr(m_rsOthers->Fields(field).Value()).trimmed().compare(value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The unit written into the open entry (a new one numbered by the record
// layer, which reports its own failure).  False when nothing was saved.
bool frmUBS::commitUnit()
{
    // A unit keeps the case it was typed in; the upper-cased copy in cmdCommit_Click serves the
    // area test and its question.
    const QString code = txtCode->Text().trimmed();
    if (m_new) {
        std::int32_t no = 0;
        // A refusal is passed on as false, and cmdCommit_Click then rolls the transaction back.
        if (!DataBase_Update_Functions::AddUnitOfMeasure(m_rsEntry, code, no, false)) return false;
    } else {
        // An error from Update, such as a duplicate code, is left to cmdCommit_Click.
        m_rsEntry->Edit();
        m_rsEntry->Fields(QStringLiteral("UoMCode")).SetValue(vb::Variant(code));
        m_rsEntry->Update();
    }
    // Adding a row does not make it the current one. The set was opened for one unit at most, so
    // its first row is the one just saved.
    if (!m_rsEntry->EOF_() || !m_rsEntry->BOF_()) m_rsEntry->MoveFirst();
    xavora::g->g_strLastAmendedItem = m_rsEntry->EOF_() ? code : vb::NzStr(m_rsEntry->Fields(QStringLiteral("UoMCode")).Value());
    return true;
}

// The breed's checks before anything is locked; the focus goes to the box at fault.
bool frmUBS::breedStands()
{
    auto& g = *xavora::g;
    const QString code = txtCode->Text().trimmed().toUpper();
    const QString desc = txtDesc->Text().trimmed();
    // An empty message means a beep alone. The focus is moved only to a box that can take it,
    // since setting it on a hidden or disabled control fails.
    auto refuse = [this](forms::TextBox* box, const QString& message) {
        if (message.isEmpty()) forms::Beep();
        else modResize::MsgBoxCenterOnForm(message, forms::vbExclamation, xavora::g->g_strProgName, this);
        if (box->Visible() && box->Enabled()) box->SetFocus();
        return false;
    };
    // ZZZZZ is refused with a beep, just as an empty code is.
    if (code.isEmpty() || code == QLatin1String("ZZZZZ")) return refuse(txtCode, QString());
    if (desc.isEmpty()) return refuse(txtDesc, QString());
    // Both checks look at this livestock type alone, so another type may hold the same code or
    // description.
    if (otherRowHas(QStringLiteral("BrdCode"), code)) return refuse(txtCode, QStringLiteral("Breed Code already used!"));
    if (otherRowHas(QStringLiteral("BrdDesc"), desc)) return refuse(txtDesc, QStringLiteral("Breed Description already used!"));
    (void)g;
    return true;
}

// Runs inside the transaction of cmdCommit_Click, so the animals and the breed change together or
// not at all. Changing SUF to SUFF for type S first rewrites the livestock rows with SUF whose
// LSIDType starts with S, then the breed row.
bool frmUBS::commitBreed()
{
    const QString code = txtCode->Text().trimmed().toUpper();
    const QString desc = txtDesc->Text().trimmed();
    // The animals of that type move to the new code before the breed does.
    if (!m_new && code != m_oldCode.trimmed())
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Livestock SET LSBreed = ") + SqlQuote(code) +
                                         QStringLiteral(" WHERE Left(LSIDType,1) = ") + SqlQuote(m_lsType) +
                                         QStringLiteral(" AND LSBreed = ") + SqlQuote(m_oldCode),
                                     jet::dbFailOnError);
    // The livestock type is written only on a new row; an amended breed keeps the one it was found
    // by.
    if (m_new) {
        m_rsEntry->AddNew();
        m_rsEntry->Fields(QStringLiteral("BrdLiveType")).SetValue(vb::Variant(m_lsType));
    } else {
        m_rsEntry->Edit();
    }
    m_rsEntry->Fields(QStringLiteral("BrdCode")).SetValue(vb::Variant(code));
    m_rsEntry->Fields(QStringLiteral("BrdDesc")).SetValue(vb::Variant(desc));
    // These four fields take the breed code on each save, replacing whatever they held.
    for (const char* f : {"BrdEngEqu", "BrdScoEqu", "BrdWelEqu", "BrdIreEqu"})
        m_rsEntry->Fields(QString::fromLatin1(f)).SetValue(vb::Variant(code));
    m_rsEntry->Update();
    xavora::g->g_strLastAmendedItem = QStringLiteral("SBR") + code;
    return true;
}

// Writes the description alone; the code and livestock type of the sex stay as they are.
bool frmUBS::commitSex()
{
    m_rsEntry->Edit();
    m_rsEntry->Fields(QStringLiteral("SexDesc")).SetValue(vb::Variant(txtDesc->Text().trimmed()));
    m_rsEntry->Update();
    xavora::g->g_strLastAmendedItem = QStringLiteral("SBR") + txtCode->Text().trimmed();
    return true;
}

// Asks and checks first, then locks, then saves in one transaction. A save that succeeds closes
// the editor; an error leaves it open with the typed text still in the boxes.
void frmUBS::cmdCommit_Click()
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Qt stacks override cursors, so they are popped until none is left. The focus then goes to
    // Abandon.
    auto stopped = [this] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (cmdAbandon->Visible() && cmdAbandon->Enabled()) cmdAbandon->SetFocus();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    if (m_mode == QLatin1String("U")) {
        reason = QStringLiteral("Add/Amend Unit of Measure");
        const QString code = txtCode->Text().trimmed().toUpper();
        // Cancel is the default button, so pressing Enter without reading does not create the
        // unit.
        if (ubsIsAreaUnit(code) &&
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("You do not need to set up a measurement for Acres/Hctrs.\r\n\r\n") +
                    QStringLiteral("All jobs measured in Acres/Hctrs are autamatically switched to the other using the F6 "
                                   "Key.\r\n\r\n") +
                    QStringLiteral("Are you sure you wish to create a Unit of Measure of ") + code + QLatin1Char('?'),
                forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbQuestion, g.g_strProgName, this) != forms::vbOK)
            return stopped();
    } else if (m_mode == QLatin1String("B")) {
        reason = QStringLiteral("Add/Amend Breed");
        // Does not go through stopped(), which would take the focus away from the box breedStands
        // has just put it in.
        if (!breedStands()) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            return;
        }
    } else {
        reason = QStringLiteral("Amend Sex Description");
        // The set-up already refuses a new sex; this guards a form that was shown regardless.
        if (m_new) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid"), forms::vbOKOnly, g.g_strProgName, this);
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            forms::Unload(*this);
            return;
        }
        if (modResize::MsgBoxCenterOnForm(
                QStringLiteral("WARNING - Changing the Descripion of a Sex will not change the way this sex is handled in "
                               "Reports etc!\r\n\r\nDo you wish to continue with the changes?"),
                forms::vbOKCancel | forms::vbExclamation, g.g_strProgName, this) != forms::vbOK)
            return stopped();
    }
    // Taken after the questions, so the lock is not held while the user thinks. From here on each
    // way out must free it.
    if (!pf.LockControl(reason, QString())) return stopped();
    // Put back after an error, so that a failed save is not reported to the opener as a change.
    const QString before = g.g_strLastAmendedItem;
    bool saved = false;
    QString failure;
    g.WSDll->BeginTrans();
    try {
        // A commit method returning false has saved nothing, and the transaction is rolled back
        // without an exception.
        saved = m_mode == QLatin1String("U") ? commitUnit() : m_mode == QLatin1String("B") ? commitBreed() : commitSex();
        if (saved) g.WSDll->CommitTrans();
        else g.WSDll->Rollback();
    } catch (const vb::Error& e) {
        // Rolled back and the lock free before the box; the editor stays open.
        try {
            // Drops a half-made Edit or AddNew. It can itself fail when none is pending, for
            // instance if the livestock update was what failed, so that error is ignored and the
            // rollback still runs.
            m_rsEntry->CancelUpdate();
        } catch (const vb::Error&) {
        }
        g.WSDll->Rollback();
        g.g_strLastAmendedItem = before;
        pf.UnlockControl();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // 3022 is Jet's error for a duplicate value in a unique index, here a unit code already in
        // use.
        if (m_mode == QLatin1String("U"))
            modResize::MsgBoxCenterOnForm(e.Number() == 3022 ? QStringLiteral("Unit of Measure already exists!")
                                                             : QStringLiteral("An Error occurred whilst saving your amendments"),
                                          forms::vbInformation, g.g_strProgName, this);
        else
            ErrorHandling::ShowHandledError(e, QStringLiteral("frmUBS.Commit"));
        return stopped();
    }
    pf.UnlockControl();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Reads the open row, so it must come before the unload that closes it. The sheep sex
    // descriptions held in memory are loaded again to match the new text.
    if (saved && m_mode == QLatin1String("S") &&
        vb::NzStr(m_rsEntry->Fields(QStringLiteral("SexAT")).Value()).trimmed() == QLatin1String("S"))
        VarSet::LoadSheepSexDictionary();
    // A unit the record layer refused has had its message: the editor closes.
    if (saved || (m_mode == QLatin1String("U") && m_new)) forms::Unload(*this);
}

// Removes the breed as it was loaded. The lock is taken after the user confirms and freed on both
// the failed and the successful path.
void frmUBS::cmdDelete_Click()
{
    auto& g = *xavora::g;
    // Units and sexes have no delete here, even if the button were enabled.
    if (m_mode != QLatin1String("B")) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Invalid Delete"), forms::vbExclamation, g.g_strProgName, this);
        return;
    }
    if (m_new) {
        forms::Beep();
        return;
    }
    if (modResize::MsgBoxCenterOnForm(QStringLiteral("Are you sure you want to delete this breed?"),
                                      forms::vbOKCancel | forms::vbQuestion, g.g_strProgName, this) != forms::vbOK) {
        cmdAbandon->SetFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!xavora::pf->LockControl(QStringLiteral("Delete Breed"), QString())) {
        cmdAbandon->SetFocus();
        QApplication::restoreOverrideCursor();
        return;
    }
    // The breed's rows are closed first: the delete removes the row under them.
    for (jet::RecordsetPtr* rs : {&m_rsEntry, &m_rsOthers}) {
        // The pointers are left null, which Form_Unload allows for.
        if (*rs) (*rs)->Close();
        rs->reset();
    }
    try {
        QString reasons;
        // Goes by the code the breed was opened with, so a different code typed into the box does
        // not delete another breed.
        Public_Functions::CanDeleteBreed(m_oldCode, m_lsType, false, reasons);
    } catch (const vb::Error& e) {
        // The lock and the wait cursor go before the error box, which may stay open for a long
        // time.
        xavora::pf->UnlockControl();
        QApplication::restoreOverrideCursor();
        ErrorHandling::ShowHandledError(e, QStringLiteral("frmUBS.cmdDelete"));
        return;
    }
    // A non-empty text here is what makes frmUBSShow return true.
    g.g_strLastAmendedItem = QStringLiteral("Delete Breed");
    xavora::pf->UnlockControl();
    QApplication::restoreOverrideCursor();
    forms::Unload(*this);
}

// Nothing needs undoing: what was typed lives only in the boxes until Commit.
void frmUBS::cmdAbandon_Click() { forms::Unload(*this); }
