/*
 * Lets the user find animals in the shared herd-list recordset and open one animal's record. A
 * search text, or a dictionary of ids handed in by the caller, marks recordset rows; the marked
 * rows are copied into m_results, and FillGrid builds the grid from that copy. The grid has two
 * layouts, a normal one and one for unexpected events, and m_colMap holds the column numbers of
 * the layout in use, so columns are looked up by key after each fill. Column 0 holds the animal id
 * in both layouts, and opening a record, the group menu and the event lookup all read it from
 * there. A total line may stand as the last grid row and has to be taken off before the rows are
 * sorted or refilled.
 */
#include "app/animals/frmAniSelect.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/animals/frmAniRecordEntry.h"
#include "app/main/ReportGroups.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

constexpr long kSelectBlue = 16711680;
constexpr long kTotalBack = 15922164;

// The order sets the column numbers, and FillGrid relies on it: value k of a Found goes to column
// k - 1. A column added or moved here needs the same change in the names list of DoSearch. The
// Sort columns have no entry in kHeadings and so stay at width 0.
const char* const kNormalCols[] = {"LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "AgeDays",
                                   "AgeMonths", "DateOffFarm", "DateOffFarmSort", "Sex", "LactNo", "LactNoSort",
                                   "LSPedName", "LSPedNo", "LSEID", "CurrentStatus"};
// The first five keys match kNormalCols, so FillGrid can copy values 1 to 5 in either layout. From
// column 5 on the layouts differ; apart from the status, those cells are written by
// FillUnexpectedEvents.
const char* const kEventCols[] = {"LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "LactNo",
                                  "FirstPDPlus", "FirstPDPlusSort", "DaysFromCalving", "Event", "EventDate",
                                  "EventDateSort", "DaysFromPDPlus", "CurrentStatus"};

// Headings: column, width, heading, alignment (0 left, 1 right, 2 centre),
// mode (0 both, 1 normal, 2 unexpected events).
struct Heading {
    const char* key;
    long width;
    const char* text;
    int align;
    int mode;
};
// Row order here does not place the columns; kNormalCols and kEventCols do. LactNo is listed twice
// because each layout takes its own entry. A column left out of this table keeps width 0 and is
// hidden, yet its cells can still be read.
const Heading kHeadings[] = {
    {"LSEarTag", 1800, "UK Ear Tag", 0, 0},      {"LSMgtCode", 750, "Code", 0, 0},
    {"LactNo", 400, "LC", 1, 2},                 {"FirstPDPlus", 850, "1st PD+", 2, 2},
    {"DaysFromCalving", 650, "DfC", 1, 2},       {"Event", 1000, "Event", 0, 2},
    {"EventDate", 850, "Date", 2, 2},            {"DaysFromPDPlus", 650, "DfPD+", 1, 2},
    {"AgeDays", 650, "Age (D)", 1, 1},           {"AgeMonths", 650, "Age (M)", 1, 1},
    {"DateOffFarm", 850, "Off Farm", 2, 1},      {"Sex", 400, "Sex", 0, 1},
    {"LactNo", 400, "LC", 1, 1},                 {"LSPedName", 2800, "Pedigree Name", 1, 1},
    {"LSPedNo", 1000, "Pedigree No.", 0, 1},     {"LSEID", 1800, "EID", 0, 1},
    {"CurrentStatus", 900, "Status", 0, 0},
};

long flexAlign(int a)
{
    // Left-centre, right-centre, centre-centre.
    return a == 0 ? 1 : a == 1 ? 7 : 4;
}

QString field(const jet::RecordsetPtr& rs, const char* name)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value());
}

// Blank text is refused before IsNumeric is asked. Callers use this to tell an animal row from the
// total line, whose first cell is empty.
bool isNumericText(const QString& s) { return !s.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(s)); }

// A VB dictionary treats the text "12" and the number 12 as different keys, so the id is tried as
// text, then as a 32-bit integer, then as a double. An id that is not a whole number is tried as
// text only.
bool limiterHas(const vb::Dictionary& dic, const QString& id)
{
    bool ok = false;
    const long n = id.toLong(&ok);
    return dic.Exists(vb::Variant(id)) || (ok && (dic.Exists(vb::Variant(std::int32_t(n))) ||
                                                  dic.Exists(vb::Variant(double(n)))));
}

// Takes a VB date serial: 45000 gives 15/03/23.
QString ddmmyy(long day) { return vb::Format(vb::Variant(vb::Date(double(day))), QStringLiteral("dd/mm/yy")); }

} // namespace

// Hands out a reference to one shared function object, so assigning to the result installs a
// handler for all instances of the form. While it is empty, OpenAnimal uses frmAniRecordShow.
frmAniSelect::RecordOpener& frmAniSelect::AnimalRecordOpener()
{
    static RecordOpener opener;
    return opener;
}

frmAniSelect::frmAniSelect() : forms::Form(QStringLiteral("frmAniSelect"))
{
    Caption(QStringLiteral("Select Animal to View"));
    ScaleWidth(11310);
    ScaleHeight(7200);
    buildControls();
    buildMenu();
    // Lets the form see keys before the focused control does, which F6, F9 and the escape handling
    // in Form_KeyDown depend on.
    KeyPreview(true);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Resize = [this] {
        // The resizer exists only from Form_Load to Form_Unload, and a resize may come outside
        // that time.
        if (fobjResizer) fobjResizer->resizeControls();
    };
}

frmAniSelect::~frmAniSelect()
{
    // The global may already be gone when the form is destroyed, hence the test.
    if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmAniSelect Terminate"));
}

void frmAniSelect::buildControls()
{
    fraTop = Add<forms::Frame>(QStringLiteral("fraStandard"));
    fraTop->Move(120, 60, 11070, 600);
    lblSearch = Add<forms::Label>(QStringLiteral("lblSearch"), fraTop);
    lblSearch->Caption(QStringLiteral("Search For :"));
    lblSearch->Move(150, 240, 1000, 240);
    txtEarTag = Add<forms::TextBox>(QStringLiteral("txtEarTag"), fraTop);
    txtEarTag->Move(1200, 180, 2200, 315);
    txtEarTag->MaxLength(14);
    txtEarTag->ForeColor(kSelectBlue);
    txtEarTag->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            // Clearing the key stops Enter from being handled further by the text box.
            KeyAscii = 0;
            DoSearch(false, false);
        }
    };
    cmdGoUser = Add<forms::CommandButton>(QStringLiteral("cmdGoUser"), fraTop);
    cmdGoUser->Caption(QStringLiteral("Check &All >>"));
    cmdGoUser->Move(3550, 165, 1400, 345);
    cmdGoUser->Click = [this] { cmdGoUser_Click(); };
    // This picture box lies over the search controls inside the top frame. It stays hidden until
    // frmAniSelectSetupParams is given a cover label.
    picControlCover = Add<forms::PictureBox>(QStringLiteral("picControlCover"), fraTop);
    picControlCover->Move(60, 120, 10950, 420);
    picControlCover->Visible(false);
    lblControlCover = Add<forms::Label>(QStringLiteral("lblControlCover"), picControlCover);
    lblControlCover->Move(0, 60, 10950, 300);
    lblControlCover->FontBold(true);
    lblControlCover->ForeColor(kSelectBlue);
    lblControlCover->Alignment(2);

    fraSelect = Add<forms::Frame>(QStringLiteral("fraSelect"));
    fraSelect->Move(120, 720, 11070, 5700);
    msgAniSelect = Add<forms::FlexGrid>(QStringLiteral("msgAniSelect"), fraSelect);
    msgAniSelect->Move(120, 240, 10830, 5340);
    msgAniSelect->DblClick = [this] { OpenRowAnimal(msgAniSelect->Row()); };
    // Enter is acted on in KeyDown below; the key press that follows it is swallowed here.
    msgAniSelect->KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 13) KeyAscii = 0;
    };
    msgAniSelect->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == 13) {
            KeyCode = 0;
            OpenRowAnimal(msgAniSelect->Row());
        }
    };
    msgAniSelect->MouseDown = [this](int Button, int, double, double) {
        if (Button != 2) return;
        // The row under the pointer becomes the current one first.
        if (msgAniSelect->MouseRow() >= msgAniSelect->FixedRows()) msgAniSelect->Row(msgAniSelect->MouseRow());
        // Lets the grid show the newly selected row before the popup menu takes over.
        // PrepareGroupMenu returns null for a row without an animal id, and then no menu appears.
        QCoreApplication::processEvents();
        if (forms::Menu* menu = PrepareGroupMenu(msgAniSelect->Row())) PopupMenu(menu);
    };

    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    cmdAbandon->Move(9810, 6600, 1380, 405);
    cmdAbandon->Click = [this] { forms::Unload(*this); };
    cmdPrint = Add<forms::CommandButton>(QStringLiteral("cmdPrint"));
    cmdPrint->Caption(QStringLiteral("&Print Preview"));
    cmdPrint->Move(8310, 6600, 1380, 405);
    cmdPrint->Click = [this] { cmdPrint_Click(); };
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(120, 6600, 1380, 405);

    fraProcessing = Add<forms::Frame>(QStringLiteral("fraProcessing"));
    // The busy panel is parked far off to the left; ShowBusy brings it in and HideBusy sends it
    // back.
    fraProcessing->Move(-20000, 2400, 5000, 1500);
    fraProcessing->Visible(false);
    fraProcessing->Enabled(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraProcessing);
    aniPie->Move(2100, 200, 800, 800);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), fraProcessing);
    lblAction->Move(100, 1050, 4800, 300);
    lblAction->Alignment(2);
}

void frmAniSelect::buildMenu()
{
    MnuXavGpMain = AddMenu(QStringLiteral("MnuXavGpMain"), QStringLiteral("Grouping"));
    // Hidden because it serves as a popup for the grid's right click, not as an entry in the menu
    // bar.
    MnuXavGpMain->Visible(false);
    const QString endings[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const QString groups[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    AddMenu(QStringLiteral("MnuXavGpAddAll"), QStringLiteral("Add All"), MnuXavGpMain)->Visible(false);
    // Builds a separator and four commands for each of the groups A, B and C. The name ending
    // tells the groups apart: with i = 1 the replace item is MnuXavGpReplace1 and acts on group B.
    for (int i = 0; i < 3; ++i) {
        AddMenu(QStringLiteral("MnuXavGpsp") + QString::number(i), QStringLiteral("-"), MnuXavGpMain);
        const struct {
            const char* base;
            char action;
        } items[] = {{"MnuXavGpAdd", 'A'}, {"MnuXavGpReplace", 'R'}, {"MnuXavGpMove", 'M'}, {"MnuXavGpClear", 'C'}};
        for (const auto& it : items) {
            forms::Menu* m = AddMenu(QLatin1String(it.base) + endings[i], QString::fromLatin1(it.base), MnuXavGpMain);
            // Copies for the click handler, which runs long after the loop's own variables are
            // gone.
            const QString group = groups[i];
            const char action = it.action;
            m->Click = [this, group, action] { GroupCommand(group, action); };
        }
    }
}

// Gives -1 for a key that the current layout lacks, for example AgeDays while unexpected events
// are shown. The answer is valid only until the next FillGrid, which rebuilds the map.
long frmAniSelect::ColumnOf(const QString& strKey) const
{
    const auto it = m_colMap.find(strKey);
    return it == m_colMap.end() ? -1 : it->second;
}

// ---- Load, activation, keys, unload -------------------------------------------------

void frmAniSelect::Form_Load()
{
    if (forms::Form* menus = frmMenusForm()) Icon(menus->Icon());
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 7200, 11310);
    Caption(xavora::pf->SetTitle(QStringLiteral("Select Animal to View")));
    ulvmsgAniSelect = std::make_unique<ulvGrid>();
    ulvmsgAniSelect->Client(msgAniSelect);
    ulvmsgAniSelect->AllowBarCodeMatch(true);
    ulvmsgAniSelect->AllowSort(true);
    // The total line is an ordinary grid row and would be sorted in among the animals, so it is
    // removed before a sort and put back at the end afterwards.
    ulvmsgAniSelect->SortChanging = [this] { RemoveTotalLine(); };
    ulvmsgAniSelect->SortChange = [this](long&, bool&) { AddTotalLine(); };
    // One handler serves both tagging and untagging, as it asks for the current count each time
    // instead of keeping its own.
    auto tagged = [this](long) {
        const long n = ulvmsgAniSelect->TagCount();
        fraSelect->Caption(QString::number(n) + QLatin1Char(' ') + xavora::pf->DoPlural(n, QStringLiteral("Animal%\\s%")) +
                           QStringLiteral(" Tagged"));
    };
    ulvmsgAniSelect->TagCell = tagged;
    ulvmsgAniSelect->UnTagCell = tagged;
    m_txtEarTag = std::make_unique<UlvTextBox>();
    m_txtEarTag->Client(txtEarTag);
    for (auto* cmd : {cmdAbandon, cmdPrint, cmdHelp, cmdGoUser}) {
        auto w = std::make_unique<UlvCommand>();
        w->Client(cmd);
        if (cmd == cmdHelp) w->Use(QStringLiteral("HELP"));
        // The wrappers are kept as members so that they last as long as the form is loaded;
        // Form_Unload drops them.
        m_commands.push_back(std::move(w));
    }
    msgAniSelect->MergeCells(2);   // within rows
    // The focus check runs on entry to the search box or the grid.
    for (forms::Control* c : {static_cast<forms::Control*>(txtEarTag), static_cast<forms::Control*>(msgAniSelect)})
        c->GotFocus = [this, c] {
            // ValidateControlsBefore can run a search, and with it code that moves the focus. The
            // flag keeps such a move from starting a second check inside the first.
            if (!m_validating) ValidateControlsBefore(c);
        };
    FillGrid(true, false);
    txtEarTag->Text(QString());
    modResize::ApplyRulesAndWake(*this);
}

void frmAniSelect::Form_Activate()
{
    auto& g = *xavora::g;
    g.strLastForm = Name();
    // The days/months choice is global and may have been switched elsewhere while this form was in
    // the background.
    ApplyDaysView();
    API_Calls::SetLockedWindow(0);
}

void frmAniSelect::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (!Enabled()) return;
    if (KeyCode == 117) {   // F6
        KeyCode = 0;
        // Setting KeyCode to 0 first, as in the other branches, keeps the focused control from
        // acting on the same key.
        SwitchDaysView();
        return;
    }
    if (KeyCode == 120) {   // F9
        KeyCode = 0;
        if (msgAniSelect->Enabled() && Visible()) msgAniSelect->SetFocus();
        return;
    }
    if (xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode), ActiveControl())) {
        KeyCode = 0;
        // Leaves through the Exit button, so the escape key and a click take the same path.
        cmdAbandon->Value(true);
    }
}

void frmAniSelect::Form_Unload(int& /*Cancel*/)
{
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();
    ulvmsgAniSelect.reset();
    m_txtEarTag.reset();
    m_commands.clear();
    xavora::g->ValidationObjList = nullptr;
    // The name is cleared only if this form still owns the list; another form may have claimed it
    // since.
    if (xavora::g->strCurValidationList == Name()) xavora::g->strCurValidationList.clear();
}

// ---- Set-up -------------------------------------------------------------------------

vb::Variant frmAniSelect::frmAniSelectSetupParams(const QString& strCaption, const QString& strCoverLabel,
                                                  const vb::Variant& dicAnimalLimiter, bool bUnexpectedEvents)
{
    // Call this after the form has loaded, because Form_Load ends by filling the grid with the
    // prompt text and would wipe the list produced here. The limiter is dropped first, so a call
    // without a dictionary goes back to searching by text. The result is an empty Variant.
    m_dicLimiter.reset();
    if (dicAnimalLimiter.IsObject() && !vb::IsNothing(dicAnimalLimiter))
        m_dicLimiter = dicAnimalLimiter.As<vb::Dictionary>();
    if (!strCaption.isEmpty()) Caption(xavora::pf->SetTitle(strCaption));
    m_strCoverLabel = strCoverLabel;
    if (!strCoverLabel.isEmpty()) {
        txtEarTag->Visible(false);
        cmdGoUser->Visible(false);
        lblControlCover->Caption(strCoverLabel);
        picControlCover->Visible(true);
        picControlCover->ZOrder(0);
    }
    // Must be set before the search, since FillGrid chooses the column layout from it.
    m_bUnexpectedEvents = bUnexpectedEvents;
    DoSearch(false, false);
    return vb::Variant();
}

// ---- The search -----------------------------------------------------------------------

void frmAniSelect::DoSearch(bool blnCheckAll, bool blnValidation)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on each way out of the function, including the early returns and an
    // exception.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    API_Calls::LockedWindowGuard freeze(this);

    const QString text = txtEarTag->Text().trimmed().toUpper();
    const QString mode = blnCheckAll ? QStringLiteral("1") : QStringLiteral("0");
    // Skips a search that would give the list already shown. A focus check ignores the mode: after
    // Check All on "123", moving into the grid asks for mode "0", and without this exception it
    // would replace the full list with the narrower one. With a limiter the search is always run,
    // because the ids may have changed while the text has not.
    if (!m_dicLimiter && text == m_strLastSearch && (blnValidation || mode == m_strLastMode)) return;

    if (!Xav_Functions_Vorlen::HerdListRS()) Xav_Functions_Vorlen::BuildHerdListRS();
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    const QString herdType = xavora::g_strFirstBovineType;

    // Marks are collected first and rows copied later, so the matching can be done twice without
    // leaving half a result behind. Entry i belongs to the i-th recordset row, which is why a mark
    // is pushed for rows of another type too.
    std::vector<bool> take;   // per recordset row, in order
    bool showEID = false;
    if (!text.isEmpty()) {
        // Up to four characters that form a number are first taken as a management code.
        const bool shortNumber = text.size() < 5 && isNumericText(text);
        // Its "*", "?", "#" and lists are wildcards; a text Like cannot take
        // as a pattern is sought as written.
        const QString pattern = QStringLiteral("*") + vb::LikeTyped(text) + QStringLiteral("*");
        auto pass = [&](bool numberRule) {
            take.clear();
            long found = 0;
            // BOF and EOF are both true only for an empty recordset, where MoveFirst would fail.
            // The recordset is shared, so its position on entry is unknown.
            if (!rs->EOF_() || !rs->BOF_()) rs->MoveFirst();
            for (; !rs->EOF_(); rs->MoveNext()) {
                bool add = false;
                if (field(rs, "LSIDType") == herdType) {
                    // Compares as numbers, so "12" finds code "012" if NumericMgtCode accepts it.
                    // Without Check All the animal must also be live.
                    if (numberRule) {
                        const QString code = field(rs, "LSMgtCode");
                        const bool live = vb::CBool(rs->Fields(QStringLiteral("LiveFlag")).Value());
                        if ((blnCheckAll || live) && xavora::pf->NumericMgtCode(code) && isNumericText(code) &&
                            code.trimmed().toDouble() == text.toDouble())
                            add = true;
                    }
                    // In a number pass without Check All the wildcard test is skipped, so "12"
                    // does not also bring up code "1234". With Check All both tests apply in the
                    // same pass.
                    if (!add && !(numberRule && !blnCheckAll)) {
                        const bool eid = vb::Like(field(rs, "LSEID").toUpper(), pattern);
                        if (vb::Like(field(rs, "LSEarTag").toUpper(), pattern) ||
                            vb::Like(field(rs, "LSMgtCode").toUpper(), pattern) ||
                            vb::Like(field(rs, "LSPedName").toUpper(), pattern) ||
                            vb::Like(field(rs, "LSPedNo").toUpper(), pattern) || eid) {
                            add = true;
                            showEID = eid;
                        }
                    }
                }
                take.push_back(add);
                if (add) ++found;
            }
            return found;
        };
        // When no live animal has that code, the short number is sought again as plain text in the
        // tag, code, pedigree and EID fields, and animals no longer live are then found as well.
        if (pass(shortNumber) == 0 && shortNumber) pass(false);
    } else if (!m_dicLimiter) {
        forms::Beep();
        if (txtEarTag->Visible() && Visible()) txtEarTag->SetFocus();
        return;
    } else {
        // With a limiter and no text, the ids alone decide; neither the animal type nor the live
        // flag is looked at.
        if (!rs->EOF_() || !rs->BOF_()) rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) take.push_back(limiterHas(*m_dicLimiter, field(rs, "LSIDNo")));
    }

    // The result table, in recordset order.
    m_results.clear();
    if (!rs->EOF_() || !rs->BOF_()) rs->MoveFirst();
    for (std::size_t i = 0; !rs->EOF_(); rs->MoveNext(), ++i) {
        if (i >= take.size() || !take[i]) continue;
        Found f;
        // Slot 0 is unused so that the numbers match v[1] to v[16]. LactNo is read twice, once for
        // the visible column and once for its sort column.
        const char* names[] = {nullptr,    "LSIDNo",    "LSEarTag",        "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort",
                               "AgeInDays", "AgeInMonths", "DateOffFarm",  "DateOffFarmSort", "Sex",     "LactNo",
                               "LactNo",    "LSPedName", "LSPedNo",        "LSEID",        "CurrentStatus"};
        for (int k = 1; k <= 16; ++k) f.v[k] = rs->Fields(QString::fromLatin1(names[k])).Value();
        m_results.push_back(std::move(f));
    }
    FillGrid(false, showEID);
    // A single hit goes straight to the animal's record, also when the search came from the focus
    // check. A list given by the caller stays on screen even if it holds one animal.
    if (m_results.size() == 1 && !m_dicLimiter) OpenAnimal(long(vb::CDbl(m_results[0].v[1])));
    m_strLastSearch = text;
    // A focus check leaves the mode alone, so the mode of the last search the user asked for is
    // kept.
    if (!blnValidation) m_strLastMode = mode;
}

void frmAniSelect::cmdGoUser_Click()
{
    if (!txtEarTag->Text().trimmed().isEmpty()) {
        DoSearch(true, false);
        return;
    }
    forms::Beep();
    if (txtEarTag->Visible() && Visible()) txtEarTag->SetFocus();
}

// ---- Focus check ---------------------------------------------------------------------

void frmAniSelect::BuildValidationList()
{
    auto& g = *xavora::g;
    // The global list holds only names; the control pointers stay in m_validationList, in the same
    // order. That order is what "before" means in ValidateControlsBefore.
    g.ValidationObjList = std::make_shared<vb::Collection>();
    m_validationList = {txtEarTag, cmdGoUser, msgAniSelect, cmdPrint};
    for (forms::Control* c : m_validationList) g.ValidationObjList->Add(vb::Variant(c->Name()));
    g.strCurValidationList = Name();
}

// Checks the controls that stand ahead of ctl in the list, from the nearest back to the first. For
// the grid, at place 2, these are the button and then the search box: an empty box fails, a filled
// one is searched if its text has changed. Hidden or disabled controls are passed over, so a
// covered search box does not block the grid.
bool frmAniSelect::ValidateControlsBefore(forms::Control* ctl)
{
    auto& g = *xavora::g;
    if (m_validationList.empty() || g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name())
        BuildValidationList();
    // A control that is not in the list counts as standing after all of them, so the whole list is
    // checked.
    long place = long(m_validationList.size());
    for (std::size_t i = 0; i < m_validationList.size(); ++i)
        if (m_validationList[i] == ctl) place = long(i);
    m_validating = true;
    forms::Control* failed = nullptr;
    for (long i = place - 1; i >= 0; --i) {
        forms::Control* c = m_validationList[std::size_t(i)];
        if (!c->Visible() || !c->Enabled()) continue;
        if (c == txtEarTag) {
            if (txtEarTag->Text().trimmed().isEmpty()) failed = c;
            else DoSearch(false, true);
        }
    }
    m_validating = false;
    if (!failed) return true;
    forms::Beep();
    // Focus on the search box triggers this check again, but nothing stands before place 0, so it
    // ends there.
    if (Visible()) failed->SetFocus();
    return false;
}

// ---- The grid -------------------------------------------------------------------------

void frmAniSelect::FillGrid(bool blnFirstLoad, bool blnShowEID)
{
    auto& grid = *msgAniSelect;
    RemoveTotalLine();
    // Cleared so that a sort on an empty or prompt-only grid finds no text and adds no total line.
    m_strTotalLine.clear();
    m_colMap.clear();
    long c = 0;
    if (m_bUnexpectedEvents)
        for (const char* k : kEventCols) m_colMap[QString::fromLatin1(k)] = c++;
    else
        for (const char* k : kNormalCols) m_colMap[QString::fromLatin1(k)] = c++;
    grid.Redraw(false);
    grid.Clear();
    grid.FixedRows(1);
    grid.FixedCols(0);
    const long n = long(m_results.size());
    // Keeps one row below the heading even with no results, as the message needs a row to stand
    // in.
    grid.Rows(grid.FixedRows() + (n == 0 ? 1 : n));
    grid.Cols(long(m_colMap.size()));
    // Hides everything first; the loop below then opens only the columns of this layout, and LSEID
    // only on request.
    for (long i = 0; i < grid.Cols(); ++i) grid.ColWidth(i, 0);
    for (const Heading& h : kHeadings) {
        if ((h.mode == 1 && m_bUnexpectedEvents) || (h.mode == 2 && !m_bUnexpectedEvents)) continue;
        if (QLatin1String(h.key) == QLatin1String("LSEID") && !blnShowEID) continue;
        const long col = ColumnOf(QString::fromLatin1(h.key));
        if (col < 0) continue;
        grid.ColWidth(col, h.width);
        grid.TextMatrix(0, col, QString::fromLatin1(h.text));
        grid.ColAlignmentFixed(col, flexAlign(h.align));
    }
    // A heading wider than its column's width widens the column.
    forms::FlexWidenColumnsToTexts(grid);
    grid.ScrollBars(blnShowEID ? 3 : 2);
    // Both age columns have just been given a width. 0 matches neither view number, so
    // ApplyDaysView cannot return early as "unchanged" and hides one of them again.
    m_intDaysView = 0;
    ApplyDaysView();
    // The first row may still be the message row of the last fill ("No
    // Animals Found"): its marks go, or the print spreads its cells.
    grid.Row(1);
    grid.RowData(1, 0);
    grid.MergeRow(1, false);
    for (long col = 0; col < grid.Cols(); ++col) {
        grid.Col(col);
        grid.CellForeColor(0);
        grid.CellAlignment(1);
    }
    if (blnFirstLoad) {
        xavora::pf->SetNoRecordsGrid(grid, forms::vbRed, false, QStringLiteral("Please enter animal detail to search for"));
        grid.Redraw(true);
        return;
    }
    if (ulvmsgAniSelect) {
        // Each pair names a shown column and the column that holds its sort value:
        // 1,2,3,4,7,8,10,11 in the normal layout and 1,2,3,4,6,7,10,11 for events. Text such as
        // 15/03/23 would sort by day of the month, while the sort column for event dates holds the
        // day number.
        if (m_bUnexpectedEvents)
            ulvmsgAniSelect->SortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                                  .arg(ColumnOf(QStringLiteral("LSEarTag")))
                                  .arg(ColumnOf(QStringLiteral("LSEarTagSort")))
                                  .arg(ColumnOf(QStringLiteral("LSMgtCode")))
                                  .arg(ColumnOf(QStringLiteral("LSMgtCodeSort")))
                                  .arg(ColumnOf(QStringLiteral("FirstPDPlus")))
                                  .arg(ColumnOf(QStringLiteral("FirstPDPlusSort")))
                                  .arg(ColumnOf(QStringLiteral("EventDate")))
                                  .arg(ColumnOf(QStringLiteral("EventDateSort"))));
        else
            ulvmsgAniSelect->SortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                                  .arg(ColumnOf(QStringLiteral("LSEarTag")))
                                  .arg(ColumnOf(QStringLiteral("LSEarTagSort")))
                                  .arg(ColumnOf(QStringLiteral("LSMgtCode")))
                                  .arg(ColumnOf(QStringLiteral("LSMgtCodeSort")))
                                  .arg(ColumnOf(QStringLiteral("DateOffFarm")))
                                  .arg(ColumnOf(QStringLiteral("DateOffFarmSort")))
                                  .arg(ColumnOf(QStringLiteral("LactNo")))
                                  .arg(ColumnOf(QStringLiteral("LactNoSort"))));
    }
    if (n == 0) {
        xavora::pf->SetNoRecordsGrid(grid, forms::vbRed, false, QStringLiteral("No Animals Found"));
        grid.Redraw(true);
        return;
    }
    const long statusCol = ColumnOf(QStringLiteral("CurrentStatus"));
    for (long i = 0; i < n; ++i) {
        const long row = grid.FixedRows() + i;
        const Found& f = m_results[std::size_t(i)];
        if (m_bUnexpectedEvents) {
            for (int k = 1; k <= 5; ++k) grid.TextMatrix(row, k - 1, vb::NzStr(f.v[k]));
            grid.TextMatrix(row, statusCol, vb::NzStr(f.v[16]));
        } else {
            for (int k = 1; k <= 16; ++k) grid.TextMatrix(row, k - 1, vb::NzStr(f.v[k]));
        }
        grid.Row(row);
        grid.Col(statusCol);
        grid.CellForeColor(vb::NzStr(f.v[16]).toUpper() == QLatin1String("ALIVE") ? kSelectBlue : forms::vbRed);
    }
    // Adds rows, so it has to run before the total line is appended. The total still counts
    // animals, as n was taken from m_results.
    if (m_bUnexpectedEvents) FillUnexpectedEvents();
    xavora::pf->DoCellAlignment(grid);
    if (ulvmsgAniSelect) ulvmsgAniSelect->SortColumn_DataAlreadySorted(QString::number(ColumnOf(QStringLiteral("LSMgtCode"))));

    QStringList cells;
    const QString total = QString::number(n) + QLatin1Char(' ') + xavora::pf->DoPlural(n, QStringLiteral("Animal%\\s%")) +
                          QStringLiteral(" Listed");
    // The same text goes into columns 1 to 3, ear tag to code, so that merging within the row
    // shows it as one wide cell. Column 0 stays empty, which marks the line as not being an
    // animal.
    for (long col = 0; col < grid.Cols(); ++col)
        cells << (col >= ColumnOf(QStringLiteral("LSEarTag")) && col <= ColumnOf(QStringLiteral("LSMgtCode")) ? total
                                                                                                             : QString());
    m_strTotalLine = cells.join(QLatin1Char('\t'));
    AddTotalLine();
    // In the events layout an animal's further rows carry only its id and the event cells, without
    // tag or code, so sorting would part them from their first row.
    if (ulvmsgAniSelect) ulvmsgAniSelect->AllowSort(!m_bUnexpectedEvents);
    grid.Redraw(true);
}

// Spreads each animal's events over one row per event. A dictionary key reads "code|day" and its
// item "lactation|PD+ date|calving date". Key "H|45050" with a PD+ date of serial 45040 and a
// calving of 45000 gives Bulling, DfC 41 and DfPD+ 11, as both counts include the first day.
void frmAniSelect::FillUnexpectedEvents()
{
    auto& grid = *msgAniSelect;
    auto& events = *xavora::g->g_dicEventAfterPDPlus;
    const long cId = ColumnOf(QStringLiteral("LSIDNo"));
    // Rows() is read anew on each turn because AddItem makes the grid longer inside the loop.
    for (long row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QString id = grid.TextMatrix(row, cId);
        if (!isNumericText(id)) continue;
        const vb::Variant* entry = events.Find(vb::Variant(id));
        // The ids may be stored as text or as integers, so the second form is tried when the first
        // is not found.
        if (!entry) entry = events.Find(vb::Variant(std::int32_t(id.toLong())));
        if (!entry || !entry->IsObject()) continue;
        auto dic = entry->As<vb::Dictionary>();
        if (!dic || dic->Count() == 0) continue;
        bool first = true;
        long r = row;
        for (const vb::Variant& key : dic->Keys()) {
            const QStringList k = vb::NzStr(key).split(QLatin1Char('|'));
            const QStringList item = vb::NzStr(dic->Item(key)).split(QLatin1Char('|'));
            if (!first) {
                // The first event uses the animal's own row; later ones go directly beneath it
                // with only the id filled in.
                grid.AddItem(id, r + 1);
                ++r;
            }
            const QString code = k.value(0).trimmed().toUpper();
            // Stays empty for a code not listed below; the row is still written with its date and
            // day count.
            QString ev;
            if (code == QLatin1String("PD+")) ev = QStringLiteral("PD+ve");
            else if (code == QLatin1String("PD-")) ev = QStringLiteral("PD-ve");
            else if (code == QLatin1String("A")) ev = QStringLiteral("Aborted");
            else if (code == QLatin1String("ZI")) ev = QStringLiteral("Served");
            else if (code == QLatin1String("H")) ev = QStringLiteral("Bulling");
            const long eventDay = k.value(1).toLong();
            const vb::Date pd = vb::CDate(vb::Variant(item.value(1)));
            const vb::Date calved = vb::CDate(vb::Variant(item.value(2)));
            const long pdDay = long(pd.serial);
            grid.TextMatrix(r, ColumnOf(QStringLiteral("Event")), ev);
            grid.TextMatrix(r, ColumnOf(QStringLiteral("EventDate")), ddmmyy(eventDay));
            grid.TextMatrix(r, ColumnOf(QStringLiteral("EventDateSort")), QString::number(eventDay));
            // Lactation, days from calving and the PD+ date belong to the animal rather than the
            // event, so they are shown once.
            if (first) {
                grid.TextMatrix(r, ColumnOf(QStringLiteral("LactNo")), item.value(0));
                grid.TextMatrix(r, ColumnOf(QStringLiteral("DaysFromCalving")),
                                QString::number(pdDay - long(calved.serial) + 1));
                grid.TextMatrix(r, ColumnOf(QStringLiteral("FirstPDPlus")), ddmmyy(pdDay));
            }
            grid.TextMatrix(r, ColumnOf(QStringLiteral("FirstPDPlusSort")), QString::number(pdDay));
            grid.TextMatrix(r, ColumnOf(QStringLiteral("DaysFromPDPlus")), QString::number(eventDay - pdDay + 1));
            first = false;
        }
        // Jumps over the rows just added. They carry the same id, so visiting them would expand
        // the same events again without end.
        row = r;
    }
}

void frmAniSelect::RemoveTotalLine()
{
    auto& grid = *msgAniSelect;
    // RowData 1 is the mark of the total line, set in AddTotalLine. Without the mark nothing is
    // removed, so calling this twice does no harm.
    if (grid.Rows() > grid.FixedRows() && grid.RowData(grid.Rows() - 1) == 1) {
        if (grid.Rows() - 1 == grid.FixedRows()) grid.Rows(grid.Rows() - 1);
        else grid.RemoveItem(grid.Rows() - 1);
    }
}

void frmAniSelect::AddTotalLine()
{
    auto& grid = *msgAniSelect;
    if (m_strTotalLine.trimmed().isEmpty() || grid.Rows() <= grid.FixedRows()) return;
    // The cell properties act on the current cell, so the loop has to move it; the user's position
    // is kept here and restored at the end.
    const long row = grid.Row(), col = grid.Col();
    grid.AddItem(m_strTotalLine);
    const long last = grid.Rows() - 1;
    grid.RowData(last, 1);
    grid.MergeRow(last, true);
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.Row(last);
        grid.Col(c);
        grid.CellAlignment(1);
        grid.CellForeColor(kSelectBlue);
        grid.CellFontUnderline(true);
        grid.CellBackColor(kTotalBack);
    }
    grid.Row(row);
    grid.Col(col);
}

void frmAniSelect::ApplyDaysView()
{
    const bool days = xavora::g->g_blnDaysView;
    const int view = days ? 1 : 2;
    // Nothing to do when this view is already applied, or in the events layout, which has no age
    // columns.
    if (view == m_intDaysView || m_bUnexpectedEvents) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        std::unique_ptr<API_Calls::LockedWindowGuard> freeze;
        if (Visible()) freeze = std::make_unique<API_Calls::LockedWindowGuard>(this);
        const long d = ColumnOf(QStringLiteral("AgeDays")), m = ColumnOf(QStringLiteral("AgeMonths"));
        if (d >= 0 && m >= 0) {
            msgAniSelect->ColWidth(d, days ? 650 : 0);
            msgAniSelect->ColWidth(m, days ? 0 : 650);
        }
    }
    m_intDaysView = view;
    QApplication::restoreOverrideCursor();
}

void frmAniSelect::SwitchDaysView()
{
    // Flips the global choice even when this grid shows events and does not change itself.
    xavora::g->g_blnDaysView = !xavora::g->g_blnDaysView;
    ApplyDaysView();
}

// ---- Opening an animal's record ---------------------------------------------------------

void frmAniSelect::OpenRowAnimal(long lngRow)
{
    auto& grid = *msgAniSelect;
    // The range is tested before the cell is read, as the row comes from the grid's current
    // position. Headings, the total line and rows outside the range end in a beep.
    const QString id = lngRow >= grid.FixedRows() && lngRow < grid.Rows() ? grid.TextMatrix(lngRow, 0) : QString();
    if (!isNumericText(id)) {
        forms::Beep();
        return;
    }
    OpenAnimal(id.toLong());
}

void frmAniSelect::OpenAnimal(long lngLSIDNo)
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString type = vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSIDType")));
    // The busy panel is used only while g_rsRecordingsByEnterprise is still unset and the animal
    // is of a dairy type with sex "C". Later openings go ahead without it.
    if (type.startsWith(QLatin1Char('B')) && !g.g_rsRecordingsByEnterprise &&
        vb::NzStr(xavora::pf->GetLSField(lngLSIDNo, QStringLiteral("LSSex"))) == QLatin1String("C") &&
        xavora::pf->IsBovTypeDairy(type))
        ShowBusy(QStringLiteral("Loading Individual Animal Record"));
    if (msgAniSelect->Rows() > msgAniSelect->FixedRows() && ulvmsgAniSelect) ulvmsgAniSelect->StoreState(0);
    QApplication::restoreOverrideCursor();
    if (AnimalRecordOpener()) {
        HideBusy();
        AnimalRecordOpener()(*this, lngLSIDNo);
    } else {
        const bool shown = frmAniRecordShow({lngLSIDNo, this, QStringLiteral("HOME"), QString(), vb::Variant(0),
                                             [this](const vb::Error* e) {
                                                 // The panel is taken down before the message box,
                                                 // which would otherwise appear with the animation
                                                 // still running. HideBusy is called whether or not
                                                 // ShowBusy was.
                                                 HideBusy();
                                                 if (e) forms::MsgBox(e->Description(), forms::vbExclamation, xavora::g->g_strProgName);
                                             }});
        if (!shown) return;
    }
    if (g.g_strLastAmendedItem == QLatin1String("Animal")) g.g_strLastAmendedItem.clear();
}

void frmAniSelect::ShowBusy(const QString& strMessage)
{
    fraProcessing->Left(60);
    fraProcessing->ZOrder(0);
    fraProcessing->Enabled(true);
    fraProcessing->Visible(true);
    aniPie->Open(os::appPath() + QLatin1Char('/') + xavora::g->g_strRotatePieLocation);
    aniPie->Left((fraProcessing->Width() - aniPie->Width()) / 2);
    aniPie->Play();
    QString msg = strMessage;
    // A single & in a caption marks the access key; doubling it shows the character itself.
    lblAction->Caption(msg.replace(QStringLiteral("&"), QStringLiteral("&&")));
    // Gives the panel a chance to paint before the loading that follows keeps the thread busy.
    QCoreApplication::processEvents();
}

void frmAniSelect::HideBusy()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(-20000);
    aniPie->Stop();
}

// ---- Report groups --------------------------------------------------------------------

forms::Menu* frmAniSelect::PrepareGroupMenu(long lngRow)
{
    auto& grid = *msgAniSelect;
    const QString id = lngRow >= grid.FixedRows() && lngRow < grid.Rows() ? grid.TextMatrix(lngRow, 0) : QString();
    if (!isNumericText(id)) return nullptr;
    // A fresh dictionary with just this animal, kept as a member because GroupCommand needs it
    // later, when a menu item is clicked.
    m_dicOneAnimal = std::make_shared<vb::Dictionary>();
    m_dicOneAnimal->Add(vb::Variant(id), vb::Variant(id));
    return Xav_Functions::Xav_rptGrpSetMenu(1, this);
}

void frmAniSelect::GroupCommand(const QString& strGroup, char chAction)
{
    // Clearing acts on the whole group and needs no animal. Add, move and replace use the animal
    // last prepared by PrepareGroupMenu and differ only in the two flags: 'A' sets neither, 'M'
    // the first, 'R' the second.
    if (chAction == 'C') {
        Xav_Functions::Xav_rptGrpClear(strGroup);
    } else if (m_dicOneAnimal) {
        Xav_Functions::Xav_rptGrpAdd(strGroup, QString(), chAction == 'M', chAction == 'R', m_dicOneAnimal.get());
    }
    Xav_Functions::Xav_rptGrpCount();
}

// ---- Print preview ----------------------------------------------------------------------

void frmAniSelect::cmdPrint_Click()
{
    QStringList header;
    if (!m_strCoverLabel.isEmpty()) {
        header << m_strCoverLabel;
    } else {
        const QString criteria = txtEarTag->Text().trimmed();
        header << QStringLiteral("Herd List")
               << (criteria.isEmpty() ? QString() : QStringLiteral("Criteria : ") + criteria);
    }
    // One entry per grid column, hidden ones included, so the positions stay in step. The normal
    // layout gives 200 at column 1, 1400 at column 12 and 0 elsewhere.
    QStringList widths;
    for (long c = 0; c < msgAniSelect->Cols(); ++c) {
        if (c == ColumnOf(QStringLiteral("LSEarTag"))) widths << QStringLiteral("200");
        else if (!m_bUnexpectedEvents && c == ColumnOf(QStringLiteral("LSPedName"))) widths << QStringLiteral("1400");
        else widths << QStringLiteral("0");
    }
    rptGenericReport rpt;
    rpt.FormToReturnTo(QStringLiteral("frmIntro"));
    rpt.OrientationLandscape();
    rpt.HeaderLines(header);
    rpt.WidthAdjust(widths.join(QLatin1Char(',')));
    rpt.Inset(1370);
    rpt.GridControl(msgAniSelect);
    rpt.hgrid(msgAniSelect);
    // The report is a local object that works on the live grid, so the preview is modal: it must
    // be closed before this function ends and the report is destroyed.
    rpt.ShowPreview(forms::vbModal, this);
}
