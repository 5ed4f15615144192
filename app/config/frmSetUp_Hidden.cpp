// The set-up wizard's fields that it never shows, and the renaming of the
// data set by the name in its second data-set name box (see frmSetUp.h).
#include "app/config/frmSetUp.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"

#include <QDir>

// The controls are parented to fraProgOpts, or to Frame1 inside it, so that frame must exist
// before this runs. Captions whose pointer is not kept in a member can later be reached only
// through the form, by name and index.
void frmSetUp::buildHiddenFields()
{
    // Placed against the shown fields of the program-option frame; all hidden.
    auto hiddenLabel = [this](const QString& name, const QString& caption, double left, double top, double width,
                              int index = -1) {
        auto* l = Add<forms::Label>(name, fraProgOpts, index);
        l->Caption(caption);
        // Dropped by 45 so that the 255-high caption lies within the height of the 315-high box on
        // the same row.
        l->Move(left, top + 45, width, 255);
        l->Visible(false);
        return l;
    };
    auto hiddenBox = [this](const QString& name, double left, double top, double width, int maxLen = 0) {
        auto* t = Add<forms::TextBox>(name, fraProgOpts);
        if (maxLen > 0) t->MaxLength(maxLen);
        t->Move(left, top, width, 315);
        t->Visible(false);
        return t;
    };
    lblHerdNo = hiddenLabel(QStringLiteral("lblHerdNo"), QStringLiteral("Herd Number (MRO No.)"), 3960, 240, 1815);
    txtHerdNo = hiddenBox(QStringLiteral("txtHerdNo"), 5880, 240, 1455, 10);
    lblAPHISHerdNo = hiddenLabel(QStringLiteral("lblAPHISHerdNo"), QStringLiteral("APHIS Herd Number"), 3960, 585, 1815);
    txtAPHISHerdNo = hiddenBox(QStringLiteral("txtAPHISHerdNo"), 5880, 585, 1455, 10);
    // Index 0 starts a control array under this name; the loop below adds members 1 to 3, so the
    // indexes must stay distinct.
    hiddenLabel(QStringLiteral("lblLitres"), QStringLiteral("litres"), 3900, 585, 450, 0);
    hiddenLabel(QStringLiteral("lblFat"), QStringLiteral("%"), 3900, 930, 450, 0);
    // The array slot runs two behind the number in the name: slot 0 holds txtQLit2 and slot 2
    // holds txtQLit4. Columns are 1020 apart, so for i = 2 the box starts at 6420 and its unit
    // label at 7020, just where the 600-wide box ends.
    for (int i = 0; i < 3; ++i) {
        txtQLit[static_cast<std::size_t>(i)] = hiddenBox(QStringLiteral("txtQLit%1").arg(i + 2), 4380 + i * 1020, 585, 600);
        hiddenLabel(QStringLiteral("lblLitres"), QStringLiteral("litres"), 4980 + i * 1020, 585, 420, i + 1);
        txtQFat[static_cast<std::size_t>(i)] = hiddenBox(QStringLiteral("txtQFat%1").arg(i + 2), 4380 + i * 1020, 930, 600);
        hiddenLabel(QStringLiteral("lblFat"), QStringLiteral("%"), 4980 + i * 1020, 930, 420, i + 1);
    }
    Frame1 = Add<forms::Frame>(QStringLiteral("Frame1"), fraProgOpts);
    Frame1->BorderStyle(0);
    Frame1->Move(3960, 1275, 2400, 315);
    // The two option buttons are not hidden themselves; they stay out of sight only because their
    // frame is. Showing Frame1 shows both.
    Frame1->Visible(false);
    optQType[0] = Add<forms::OptionButton>(QStringLiteral("optQType"), Frame1, 0);
    optQType[0]->Caption(QStringLiteral("Block"));
    optQType[0]->Move(0, 0, 1095, 255);
    optQType[1] = Add<forms::OptionButton>(QStringLiteral("optQType"), Frame1, 1);
    optQType[1]->Caption(QStringLiteral("Individual"));
    optQType[1]->Move(1200, 0, 1200, 255);
    hiddenLabel(QStringLiteral("lblDryDays"), QStringLiteral("Dry Days"), 3960, 1275, 900);
    txtDryDays = hiddenBox(QStringLiteral("txtDryDays"), 4920, 1275, 600);
    hiddenLabel(QStringLiteral("lblCI"), QStringLiteral("Calving Index"), 5640, 1275, 1095);
    txtCI = hiddenBox(QStringLiteral("txtCI"), 6780, 1275, 600);
    // From here on the fields are all placed on the row at 1275 from the same left edge, so
    // showing more than one of them would lay them over each other.
    lblDSNQMM = hiddenLabel(QStringLiteral("lblDSNQMM"), QStringLiteral("Data Set Name"), 120, 1275, 1815);
    txtDSNQMM = hiddenBox(QStringLiteral("txtDSNQMM"), 2040, 1275, 1815, 16);
    chkSTUseKeeps = Add<forms::CheckBox>(QStringLiteral("chkSTUseKeeps"), fraProgOpts);
    chkSTUseKeeps->Caption(QStringLiteral("Record movements To/From Keeps"));
    chkSTUseKeeps->Alignment(1);
    chkSTUseKeeps->Move(120, 1275, 3255, 255);
    chkSTUseKeeps->Visible(false);
    hiddenLabel(QStringLiteral("lblSTEIDPrefix"), QStringLiteral("EID Prefix"), 120, 1275, 1815);
    txtSTEIDPrefix = hiddenBox(QStringLiteral("txtSTEIDPrefix"), 2040, 1275, 1815, 20);
    hiddenLabel(QStringLiteral("lblSTAnimalType"), QStringLiteral("Animal Types"), 120, 1275, 1815);
    cboSTAnimalType = Add<forms::ComboBox>(QStringLiteral("cboSTAnimalType"), fraProgOpts);
    cboSTAnimalType->Move(2040, 1275, 1815, 315);
    cboSTAnimalType->Visible(false);
    hiddenLabel(QStringLiteral("lblDataSetDesc"), QStringLiteral("Dataset Description"), 120, 1275, 1815);
    txtDataSetDesc = hiddenBox(QStringLiteral("txtDataSetDesc"), 2040, 1275, 3600, 35);
}

// Must follow buildHiddenFields, as it uses the pointers set there. Entering one of the listed
// fields tests the ones before it; the result is ignored here because ValidatePreceding itself
// moves the focus to a failing field.
void frmSetUp::wireHiddenFieldEvents()
{
    std::vector<forms::Control*> checked = {txtHerdNo, txtDryDays, txtCI, txtDSNQMM};
    for (forms::TextBox* t : txtQLit) checked.push_back(t);
    for (forms::TextBox* t : txtQFat) checked.push_back(t);
    for (forms::OptionButton* o : optQType) checked.push_back(o);
    for (forms::Control* c : checked) c->GotFocus = [this, c] { ValidatePreceding(c); };
    // An empty name fails the test as well, so it sets Cancel without any message.
    txtDSNQMM->Validate = [this](bool& Cancel) {
        if (!IsDataSetNameValid(txtDSNQMM->Text().trimmed())) Cancel = true;
    };
    for (int i = 0; i < 2; ++i) {
        forms::OptionButton* o = optQType[static_cast<std::size_t>(i)];
        o->Click = [this, i] { EnableCalvingIndex(i); };
        // Any key pressed on the button applies its choice, not just Enter. Enter (13) is then
        // cleared and replaced by a Tab, so that it moves on to the next field.
        o->KeyDown = [this, i](int& KeyCode, int) {
            EnableCalvingIndex(i);
            if (KeyCode == 13) {
                KeyCode = 0;
                Public_Functions::DoSendKeys(QStringLiteral("{Tab}"));
            }
        };
    }
    // Find File does what Continue does: no file is asked for.
    cmdFindFile->Click = [this] { cmdContinue_Click(); };
}

// Index 0 (Block) opens the calving index box; index 1 (Individual) disables it but leaves its
// text alone.
void frmSetUp::EnableCalvingIndex(int intIndex) { txtCI->Enabled(intIndex == 0); }

// Both limits are exclusive and apply after rounding to two places: 2.504 becomes 2.5 and fails,
// 2.506 becomes 2.51 and passes, 6.996 becomes 7 and fails.
bool frmSetUp::IsButterfatInRange(double dblValue)
{
    const double rounded = vb::Round(dblValue, 2);
    return rounded > 2.5 && rounded < 7;
}

// Apart from an empty name, which fails silently, each refusal beeps and shows its own message, so
// callers need not explain it. The cheap tests on the name come before the folder is read.
bool frmSetUp::IsDataSetNameValid(const QString& strName)
{
    auto& g = *xavora::g;
    if (strName.isEmpty()) return false;
    // Keeping the present name is accepted before the folder scan, which could otherwise take the
    // data set's own files for a clash.
    if (strName == g.g_strCurrentDataSet) return true;
    QString cleaned;
    if (!Temp_Shared_Stuff::ListableDataSetName(strName, &cleaned)) {
        // The box is overwritten with the corrected name, yet this call still fails: the user sees
        // the correction and has to confirm it by trying again. An empty correction means nothing
        // usable was left, so the general rule is shown instead.
        txtDSNQMM->Text(cleaned);
        forms::Beep();
        modResize::MsgBoxCenterOnForm(cleaned.isEmpty() ? Temp_Shared_Stuff::DataSetNameRule()
                                                        : Temp_Shared_Stuff::DataSetNameSetRight(strName, cleaned),
                                      forms::vbOKOnly, g.g_strProgName, this);
        return false;
    }
    // Only the first four letters count, in any case, so "demo2" is refused too.
    if (strName.left(4).compare(QLatin1String("DEMO"), Qt::CaseInsensitive) == 0) {
        forms::Beep();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Cannot rename data to \"DEMO*\""), forms::vbOKOnly,
                                      g.g_strProgName, this);
        return false;
    }
    bool any = false, database = false;
    // Files are matched on the name up to the last dot, ignoring case: "Farm.zip" blocks "FARM",
    // while "Farm.old.zip" has the base "Farm.old" and does not. Any extension blocks the name;
    // VDF only decides which message appears, so the loop runs on after a first match.
    for (const QString& f : QDir(os::appPath()).entryList(QDir::Files)) {
        const int dot = f.lastIndexOf(QLatin1Char('.'));
        const QString base = dot < 0 ? f : f.left(dot);
        if (base.compare(strName, Qt::CaseInsensitive) != 0) continue;
        any = true;
        if (f.mid(dot + 1).compare(QLatin1String("VDF"), Qt::CaseInsensitive) == 0) database = true;
    }
    if (any) {
        forms::Beep();
        modResize::MsgBoxCenterOnForm(database ? QStringLiteral("There is another set of data already under this name.")
                                               : QStringLiteral("There are already backup files for data under this name."),
                                      forms::vbOKOnly, g.g_strProgName, this);
        return false;
    }
    return true;
}

// Tests the name again rather than relying on the box's Validate event. Every path that gets past
// the first return without renaming ends in the closing message.
void frmSetUp::RenameDataSetStep()
{
    auto& g = *xavora::g;
    const QString name = txtDSNQMM->Text().trimmed();
    // An empty or unchanged box means no rename was asked for, so the step ends without a message.
    if (name.isEmpty() || name == g.g_strCurrentDataSet) return;
    QString reason;
    if (g.g_blnDemo && !g.g_blnUlvorOfficeUser) {
        reason = QStringLiteral("Cannot Rename Demo Data");
    } else if (!IsDataSetNameValid(name)) {
        // The name rules have said why; the data set keeps its name.
    } else if (Temp_Shared_Stuff::ChangeDataFileName(name)) {
        // Updated only once the files have been renamed, so after a failure the program still
        // refers to the old name.
        g.g_strCurrentDataSet = name;
        return;
    } else {
        reason = QStringLiteral("An Error occured whilst updating you DataSet Name");
    }
    // After a refusal by the name rules reason is empty, so this second message carries just the
    // closing line.
    modResize::MsgBoxCenterOnForm((reason.isEmpty() ? QString() : reason + QStringLiteral("\r\r")) +
                                      QStringLiteral("DataSet Name NOT Changed"),
                                  forms::vbOKOnly, g.g_strProgName, this);
}
