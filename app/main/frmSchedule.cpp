/*
 * Shows the diary of notes and reminders in a tagged, sortable grid and lets the user filter,
 * print, add, open or run its entries. The filter controls feed LoadDiary, which queries, fills
 * and formats the grid, and returns early when no filter has changed. A double click leads to the
 * reminder editor or, for most system entries, to an unload that runs the entry. ShowSchedule
 * keeps a single form object, whose general, payroll or ledger mode comes from its owner's name;
 * that set-up must run before rows are loaded.
 */
#include "app/main/frmSchedule.h"

#include "app/Globals.h"
#include "app/main/DiaryDiseasePanel.h"
#include "app/main/DiaryEntries.h"
#include "app/main/DiaryPrint.h"
#include "app/main/frmReminderDetailEntry.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet_Reminders.h"
#include "app/ui/Screen_Handling.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace xavora {

// Keeps at most one diary row open in the shared g_rsScheduleRecord: the earlier one is closed and
// dropped before the next is opened. An error from Close is swallowed, so a recordset that will
// not close cannot stop the new row from opening. An id of 0 is passed for a new note.
bool OpenScheduleRecord(long lngSchID)
{
    if (g_rsScheduleRecord) {
        try {
            g_rsScheduleRecord->Close();
        } catch (const vb::Error&) {
        }
        g_rsScheduleRecord.reset();
    }
    return Data_Handling::OpenScheduleRecord(lngSchID, g_rsScheduleRecord);
}

} // namespace xavora

namespace {

// Returns the owning pointer by reference, so ShowSchedule can replace the form as well as reach
// it. The pointer is empty until the diary is first shown.
std::unique_ptr<frmSchedule>& scheduleForm()
{
    static std::unique_ptr<frmSchedule> form;
    return form;
}

// Colours carry red in the lowest byte and blue in the third, so 255 is red and 0xFF0000 is blue.
constexpr long kRed = 255, kBlue = 0xFF0000, kBlack = 0;

// The picker's date as the diary query takes it (month first); "" when none.
QString dateText(const forms::DTPicker* picker)
{
    // 3 February 2025 at 14:30 gives 02/03/2025. The time is dropped, so LoadDiary compares and
    // passes whole days.
    const vb::Variant v = picker->Value();
    if (v.IsNull() || v.IsEmpty()) return {};
    return vb::Format(vb::Variant(vb::DateOnly(vb::CDate(v))), QStringLiteral("mm/dd/yyyy"));
}

// Field values reach the grid as text through CStr, so a Boolean has to be read back from its
// spelling. An empty cell, which is also what a Null field leaves, counts as false.
bool cellIsTrue(const QString& text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1");
}

} // namespace

// Builds the controls and wires the events only; the wrappers follow in Form_Load, and the type
// list and rows in frmScheduleSetUpParams. A frame or picture box is added before the controls
// inside it, because they are given its pointer as their parent.
frmSchedule::frmSchedule() : forms::Form(QStringLiteral("frmSchedule"))
{
    Caption(QStringLiteral("Key Herd Reminders"));
    ScaleWidth(14565);
    ScaleHeight(7335);
    KeyPreview(true);

    Frame1 = Add<forms::Frame>(QStringLiteral("Frame1"));
    Frame1->Caption(QStringLiteral("Only Show Reminders With - "));
    Frame1->Move(120, 60, 11100, 735);
    lblType = Add<forms::Label>(QStringLiteral("lblType"), Frame1);
    lblType->Caption(QStringLiteral("Type"));
    lblType->Move(120, 330, 450, 255);
    cboType = Add<forms::ComboBox>(QStringLiteral("cboType"), Frame1);
    cboType->Move(600, 270, 2400, 315);
    lblSearch = Add<forms::Label>(QStringLiteral("lblSearch"), Frame1);
    lblSearch->Caption(QStringLiteral("Containing Text"));
    lblSearch->Move(3060, 330, 1500, 255);
    txtSearchText = Add<forms::TextBox>(QStringLiteral("txtSearchText"), Frame1);
    txtSearchText->Move(4590, 270, 2400, 315);
    // The dates end inside the frame's right border.
    chkUseDate = Add<forms::CheckBox>(QStringLiteral("chkUseDate"), Frame1);
    chkUseDate->Caption(QStringLiteral("Date"));
    chkUseDate->Move(7080, 300, 735, 255);
    lblFrom = Add<forms::Label>(QStringLiteral("lblFrom"), Frame1);
    lblFrom->Caption(QStringLiteral("FROM"));
    lblFrom->Move(7860, 330, 495, 255);
    dtpSelDFrom = Add<forms::DTPicker>(QStringLiteral("dtpSelDFrom"), Frame1);
    dtpSelDFrom->Move(8380, 270, 1155, 315);
    lblTo = Add<forms::Label>(QStringLiteral("lblTo"), Frame1);
    lblTo->Caption(QStringLiteral("TO"));
    lblTo->Move(9600, 330, 255, 255);
    dtpSelDTo = Add<forms::DTPicker>(QStringLiteral("dtpSelDTo"), Frame1);
    dtpSelDTo->Move(9870, 270, 1155, 315);

    fraSchedule = Add<forms::Frame>(QStringLiteral("fraSchedule"));
    fraSchedule->Caption(QStringLiteral("0 Records Tagged"));
    fraSchedule->Move(120, 840, 11100, 5640);
    msgSchedule = Add<forms::FlexGrid>(QStringLiteral("msgSchedule"), fraSchedule);
    msgSchedule->Move(90, 240, 10920, 5310);

    const double buttonTop = 6600;
    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(120, buttonTop, 1215, 435);
    cmdPrint = Add<forms::CommandButton>(QStringLiteral("cmdPrint"));
    cmdPrint->Caption(QStringLiteral("&Print Preview"));
    cmdPrint->Move(1440, buttonTop, 1215, 435);
    cmdDelete = Add<forms::CommandButton>(QStringLiteral("cmdDelete"));
    cmdDelete->Caption(QStringLiteral("&Delete"));
    cmdDelete->Move(2760, buttonTop, 1215, 435);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1 Help"));
    cmdHelp->Move(8700, buttonTop, 1215, 435);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    cmdAbandon->Move(10005, buttonTop, 1215, 435);
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdCommit->Enabled(false);
    cmdDelete->Enabled(false);

    // The disease panel, kept to the right edge at its width, with the inner
    // holder that carries the tiles beside its scroll bar and the hidden tile
    // template.
    picNotesHolder = Add<forms::PictureBox>(QStringLiteral("picNotesHolder"));
    picNotesHolder->Move(11430, 0, kNotesPanelWidth, 7335);
    scrNotes = Add<forms::VScrollBar>(QStringLiteral("scrNotes"), picNotesHolder);
    scrNotes->Move(2880, 0, 255, 7335);
    scrNotes->SmallChange(300);
    scrNotes->LargeChange(1000);
    picInnerNoteHolder = Add<forms::PictureBox>(QStringLiteral("picInnerNoteHolder"), picNotesHolder);
    picInnerNoteHolder->Move(0, 0, 2880, 7335);
    PicNote = Add<forms::PictureBox>(QStringLiteral("PicNote"), picInnerNoteHolder, 0);
    PicNote->Move(60, 60, 2775, 1155);
    PicNote->BackColor(0xC0FFC0);
    PicNote->Visible(false);
    lblInfName = Add<forms::Label>(QStringLiteral("lblInfName"), PicNote, 0);
    lblInfName->Move(60, 30, 2655, 255);
    lblInfName->FontBold(true);
    PicInfDetails = Add<forms::PictureBox>(QStringLiteral("PicInfDetails"), PicNote, 0);
    PicInfDetails->Move(60, 300, 2655, 795);
    lblInfInfected = Add<forms::Label>(QStringLiteral("lblInfInfected"), PicInfDetails, 0);
    lblInfInfected->Caption(QStringLiteral("Status :"));
    lblInfInfected->Move(0, 0, 1335, 255);
    lblInfTick = Add<forms::Label>(QStringLiteral("lblInfTick"), PicInfDetails, 0);
    lblInfTick->Move(1380, 0, 1215, 255);
    lblInfTick->FontBold(true);
    lblInfTick->ForeColor(0xC000);
    lblInfLast = Add<forms::Label>(QStringLiteral("lblInfLast"), PicInfDetails, 0);
    lblInfLast->Caption(QStringLiteral("Last Vaccination :"));
    lblInfLast->Move(0, 270, 1335, 255);
    lblInfLastDate = Add<forms::Label>(QStringLiteral("lblInfLastDate"), PicInfDetails, 0);
    lblInfLastDate->Move(1380, 270, 1215, 255);
    lblInfNext = Add<forms::Label>(QStringLiteral("lblInfNext"), PicInfDetails, 0);
    lblInfNext->Caption(QStringLiteral("Next Vaccination :"));
    lblInfNext->Move(0, 540, 1335, 255);
    lblInfNextDate = Add<forms::Label>(QStringLiteral("lblInfNextDate"), PicInfDetails, 0);
    lblInfNextDate->Move(1380, 540, 1215, 255);

    cmdAbandon->Click = [this] { forms::Unload(*this); };
    cmdPrint->Click = [this] { cmdPrint_Click(); };
    chkUseDate->Click = [this] { chkUseDate_Click(); };
    msgSchedule->DblClick = [this] { msgSchedule_DblClick(); };
    // Enter on the grid does the work of a double click; zeroing KeyCode marks the key as used.
    msgSchedule->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode != forms::vbKeyReturn) return;
        KeyCode = 0;
        msgSchedule_DblClick();
    };
    // Arriving on one of these controls checks the filters that come before it, which is how a
    // changed filter reaches the grid without a search button.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cboType, txtSearchText, chkUseDate, dtpSelDFrom,
                                                                     dtpSelDTo, msgSchedule, cmdCommit,
                                                                     cmdPrint, cmdAbandon})
        c->GotFocus = [this, c] { controlGotFocus(c); };

    Load = [this] { Form_Load(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmSchedule"); };
    // The panel is moved to the new right edge before the resizer goes over the controls. The
    // resizer is made in Form_Load and dropped in Form_Unload, so it can be null here.
    Resize = [this] {
        dockNotesPanel();
        if (fobjResizer) fobjResizer->resizeControls();
    };
    Terminate = [] {
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmSchedule Terminate"));
    };
}

frmSchedule::~frmSchedule()
{
    releaseWrappers();
}

// The left position is held at 0 or more: on a form narrower than the panel, the panel starts at
// the left edge instead of outside the form.
void frmSchedule::dockNotesPanel()
{
    // Aligned right: the form's full height at the panel's own width.
    picNotesHolder->Move(std::max(0.0, ScaleWidth() - kNotesPanelWidth), 0, kNotesPanelWidth, ScaleHeight());
}

// The wrappers work on controls that belong to the form, so they are dropped while those controls
// still exist. Form_Unload and the destructor both call this; a second call finds empty pointers
// and does nothing.
void frmSchedule::releaseWrappers()
{
    m_cboType.reset();
    m_txtSearch.reset();
    m_chkUseDate.reset();
    m_dtpFrom.reset();
    m_dtpTo.reset();
    m_grid.reset();
    for (auto& b : m_buttons) b.reset();
}

// Attaches the wrappers and sets the starting dates but loads no rows, since the mode is not known
// until frmScheduleSetUpParams has seen the owner. The 7335 and 14565 given to the resizer match
// the size set in the constructor, so the two places must change together.
void frmSchedule::Form_Load()
{
    auto& g = *xavora::g;
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 7335, 14565);
    picNotesHolder->Visible(true);

    m_cboType = std::make_unique<ulvCombo>();
    m_cboType->Client(cboType);
    m_cboType->ListField(QStringLiteral("SLGDesc"));
    m_cboType->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
    m_cboType->Data_Group(6);
    m_cboType->STR1stAmendParam(QStringLiteral("NR"));
    m_cboType->NoF2(true);
    m_txtSearch = std::make_unique<UlvTextBox>();
    m_txtSearch->Client(txtSearchText);
    m_chkUseDate = std::make_unique<ulvCheckBox>();
    m_chkUseDate->Client(chkUseDate);
    m_dtpFrom = std::make_unique<UlvDTPicker>();
    m_dtpFrom->Client(dtpSelDFrom);
    m_dtpTo = std::make_unique<UlvDTPicker>();
    m_dtpTo->Client(dtpSelDTo);
    m_grid = std::make_unique<ulvGrid>();
    m_grid->Client(msgSchedule);
    m_grid->AllowSort(true);
    m_grid->TagGrid(true);
    // Runs before a sort. A RowData other than 0 marks the add row; going from the bottom up means
    // a removal does not shift the rows still to be visited. The last remaining row under the
    // heading is kept, and with no records nothing is removed.
    m_grid->SortChanging = [this] {
        // The add row stays out of the sort.
        if (m_recordCount <= 0) return;
        for (long r = msgSchedule->Rows() - 1; r >= msgSchedule->FixedRows(); --r)
            if (msgSchedule->RowData(r) != 0 && msgSchedule->Rows() > msgSchedule->FixedRows() + 1)
                msgSchedule->RemoveItem(r);
    };
    // Puts the add row back at the bottom once the rows are in their new order. LoadDiary depends
    // on this: when there are records it sorts and does not add the row itself.
    m_grid->SortChange = [this](long&, bool&) { AddNewReminderRow(); };
    m_grid->TagCell = [this](long) { updateTagCaption(); };
    m_grid->UnTagCell = [this](long) { updateTagCaption(); };
    forms::CommandButton* buttons[5] = {cmdCommit, cmdAbandon, cmdPrint, cmdDelete, cmdHelp};
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = std::make_unique<UlvCommand>();
        m_buttons[i]->Client(buttons[i]);
    }
    m_buttons[4]->Use(QStringLiteral("HELP"));

    // The range runs from two months back to 14 days ahead: on 10 March 2025 it is 10 January to
    // 24 March. It has no effect on the query until chkUseDate is ticked.
    dtpSelDFrom->Value(vb::Variant(vb::DateAdd(QStringLiteral("m"), -2, g.g_dtmToday)));
    dtpSelDTo->Value(vb::Variant(vb::DateAdd(QStringLiteral("d"), 14, g.g_dtmToday)));
}

// Opens the list of types for the filter without the groups that belong to another mode. With
// payroll group 7 and ledger group 8, payroll mode leaves out 8, ledger mode leaves out 7 and the
// general diary leaves out 7,8. The mode flags must therefore be set first.
void frmSchedule::openTypeList()
{
    auto& g = *xavora::g;
    QString type = QStringLiteral("NR");
    QString exclude;
    if (pm_blnPRMode) exclude = QString::number(g.g_lngLMNRGroup);
    else if (pm_blnLMMode) exclude = QString::number(g.g_lngPRNRGroup);
    else exclude = QString::number(g.g_lngPRNRGroup) + QLatin1Char(',') + QString::number(g.g_lngLMNRGroup);
    xavora::pf->LoadLSGroups(m_rsTypes, type, false, false, QString(), false, exclude);
    m_cboType->DAORecordset(m_rsTypes);
}

// Payroll and ledger mode show their own group and lock the type. The group's name is looked up in
// m_rsTypes, so openTypeList must have run; if the group is not found, the text stays as it was
// but is still locked.
void frmSchedule::fixModeGroup()
{
    auto& g = *xavora::g;
    if (pm_blnPRMode || pm_blnLMMode) {
        const long group = pm_blnPRMode ? g.g_lngPRNRGroup : g.g_lngLMNRGroup;
        m_rsTypes->FindFirst(QStringLiteral("SLGNo = ") + QString::number(group));
        if (!m_rsTypes->NoMatch())
            Public_Functions::SetTextQuiet(cboType, vb::NzStr(m_rsTypes->Fields(QStringLiteral("SLGDesc")).Value()));
        m_cboType->Enabled(false);
    } else {
        Public_Functions::SetTextQuiet(cboType, QStringLiteral("ALL"));
    }
}

// Prepares the form for its owner, in an order that counts: the owner's name settles the mode, the
// mode settles which groups openTypeList leaves out, and fixModeGroup needs that list. A null
// owner, or one with any other name, gives the general diary. The resizer sleeps until the grid is
// filled.
void frmSchedule::frmScheduleSetUpParams(forms::Form* owner)
{
    if (!Loaded()) forms::Load(*this);
    modResize::ApplyRulesAndWake(*this);
    if (fobjResizer) fobjResizer->Sleep();
    CreateDiseasePanel();
    m_owner = owner;
    pm_blnPRMode = owner && owner->Name().compare(QStringLiteral("frmPRIntro"), Qt::CaseInsensitive) == 0;
    pm_blnLMMode = owner && owner->Name().compare(QStringLiteral("frmLMIntro"), Qt::CaseInsensitive) == 0;
    openTypeList();
    QString caption;
    if (pm_blnPRMode) {
        caption = QStringLiteral("View Payroll Notes/Reminders");
        HelpContextID(320);
    } else if (pm_blnLMMode) {
        caption = QStringLiteral("View Ledger Notes/Reminders");
        HelpContextID(1200);
    } else {
        caption = QStringLiteral("Key Herd Reminders");
        HelpContextID(402);
    }
    fixModeGroup();
    Caption(xavora::pf->SetTitle(caption));
    // On a newly loaded form m_loaded is still false, so the click handler only hides the date
    // controls and the rows come from the forced load below.
    chkUseDate->Value(0);
    chkUseDate_Click();
    LoadDiary(true);
    if (fobjResizer) fobjResizer->WakeUp(false);
}

// Brings back a hidden diary without a new set-up, so its mode and filters stay. The load is
// forced because a system entry may have changed the rows while the filters stayed the same.
void frmSchedule::frmScheduleReload()
{
    if (!m_rsTypes || m_rsTypes->RecordCount() == 0 || (m_rsTypes->EOF_() && m_rsTypes->BOF_())) {
        openTypeList();
        fixModeGroup();
    }
    LoadDiary(true);
}

// Returns the SLGNo of the record m_rsTypes stands on; it does not look the name up. The list must
// already be on the chosen type, where ValidateFilterControl puts it. Empty text means no type
// filter, and the payroll and ledger modes return it because LoadDiary sets their groups itself.
QString frmSchedule::currentTypeFilter() const
{
    if (pm_blnPRMode || pm_blnLMMode) return {};
    const QString text = cboType->Text().trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || !m_rsTypes) return {};
    if (m_rsTypes->EOF_() || m_rsTypes->BOF_()) return {};
    return vb::NzStr(m_rsTypes->Fields(QStringLiteral("SLGNo")).Value());
}

// Returned by reference, so that LoadDiary stores its new recordset in the global of the current
// mode and leaves the other two alone.
jet::RecordsetPtr& frmSchedule::modeRecordset()
{
    if (pm_blnPRMode) return xavora::g_rsPRSchedule;
    if (pm_blnLMMode) return xavora::g_rsLMSchedule;
    return xavora::g->g_rsSchedule;
}

// Reloads when blnForce is set or a filter differs from the last load. With the date box unticked
// both dates count as empty text, so the hidden pickers play no part in the comparison. Callers
// force it when the rows may have changed under the same filters.
void frmSchedule::LoadDiary(bool blnForce)
{
    auto& g = *xavora::g;
    const QString type = currentTypeFilter();
    const QString search = txtSearchText->Text();
    const bool useDate = chkUseDate->Value() == 1;
    const QString from = useDate ? dateText(dtpSelDFrom) : QString();
    const QString to = useDate ? dateText(dtpSelDTo) : QString();
    if (!blnForce && m_loaded && type == m_lastType && search == m_lastSearch && from == m_lastFrom &&
        to == m_lastTo)
        return;

    // While loading: one red row reading "Searching .....".
    msgSchedule->Clear();
    msgSchedule->FixedCols(0);
    msgSchedule->Cols(kDiaryColumns);
    msgSchedule->Rows(2);
    msgSchedule->FixedRows(1);
    for (long c = 0; c < kDiaryColumns; ++c) msgSchedule->TextMatrix(1, c, QStringLiteral("Searching ....."));
    msgSchedule->MergeCells(forms::flexMergeFree);
    msgSchedule->MergeRow(1, true);
    msgSchedule->FillStyle(forms::flexFillRepeat);
    msgSchedule->select(1, 0, 1, kDiaryColumns - 1);
    msgSchedule->CellForeColor(kRed);
    if (fobjResizer) fobjResizer->ControlSize_ResetToDefault(QStringLiteral("msgSchedule"), false);
    // Lets the searching row be painted before the query keeps the thread busy. User input is held
    // back, so a click or key cannot start another load in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The two special modes replace the type with their own group and the birthdays: groups 7 and
    // 12 give 7,12. In the general diary the text stays empty when ALL is chosen.
    QString groups = type;
    if (pm_blnPRMode) groups = QString::number(g.g_lngPRNRGroup) + QLatin1Char(',') + QString::number(g.g_lngBDayNRGroup);
    if (pm_blnLMMode) groups = QString::number(g.g_lngLMNRGroup) + QLatin1Char(',') + QString::number(g.g_lngBDayNRGroup);
    jet::RecordsetPtr& target = modeRecordset();
    target = VarSet::LoadReminders(false, groups, search, from, to, pm_blnPRMode, pm_blnLMMode, false);
    fillGridFromRecordset(target);
    ++m_loadCount;

    FormatDiaryGrid();
    if (fobjResizer) fobjResizer->ControlSize_Restore(QStringLiteral("msgSchedule"), false);

    const QString dateSort = QString::number(colSchDate);
    // With no records there is no earlier row to go back to, so the stored state is dropped and
    // the add row is put in directly.
    if (m_recordCount == 0) {
        m_grid->ResetStoredState();
        AddNewReminderRow();
        m_grid->SortColumn_DataAlreadySorted(dateSort);
    } else if (!m_grid->StoredState().isEmpty() && m_grid->SetToStoredState(false, true)) {
        // The same sort and row as before the note was opened.
    } else {
        // Without a usable stored state the diary is sorted by date and its last row is selected,
        // which is the add row that SortChange has put back.
        m_grid->SortColumn(dateSort);
        msgSchedule->Row(msgSchedule->Rows() - 1);
    }
    scrollSelectedRowToTop();

    // Remembered only once the rows are in the grid. If the query throws, the old values remain,
    // so the same new filters still count as a change at the next call.
    m_lastType = type;
    m_lastSearch = search;
    m_lastFrom = from;
    m_lastTo = to;
    m_loaded = true;
    m_grid->UpdateTags(1);
    updateTagCaption();
}

void frmSchedule::scrollSelectedRowToTop()
{
    // As far as the grid scrolls: the last rows fill the grid's bottom.
    const long row = msgSchedule->Row();
    if (row < msgSchedule->FixedRows()) return;
    // With rows and heading 240 high and a grid 5310 high, 21 whole rows fit. In a grid of 100
    // rows the top row is then at most 79: row 50 goes to the top, while row 99 is shown with row
    // 79 at the top. The minimum of 1 avoids dividing by a zero height.
    const long rowHeight = std::max(1L, msgSchedule->RowHeight(msgSchedule->Rows() - 1));
    const long shown = std::max(1L, (long(msgSchedule->Height()) - msgSchedule->RowHeight(0)) / rowHeight);
    const long lastTop = std::max(msgSchedule->FixedRows(), msgSchedule->Rows() - shown);
    msgSchedule->TopRow(std::min(row, lastTop));
}

// Reads all rows into memory first, so the grid can be given its final size before any cell is
// written. It also sets m_recordCount, on which the formatting, the sort and the add row depend. A
// null or empty recordset leaves just the heading row.
void frmSchedule::fillGridFromRecordset(const jet::RecordsetPtr& rs)
{
    msgSchedule->Redraw(false);
    // The searching row was merged across its columns. If merging stayed on, neighbouring cells
    // with equal text in a real row could be drawn as one.
    for (long r = 0; r < msgSchedule->Rows(); ++r) msgSchedule->MergeRow(r, false);
    msgSchedule->MergeCells(forms::flexMergeNever);
    msgSchedule->Clear();
    std::vector<QStringList> rows;
    if (rs && !(rs->EOF_() && rs->BOF_())) {
        rs->MoveFirst();
        // The last column has no field behind it, as FormatDiaryGrid works out its Y or N. A
        // recordset with fewer fields is padded with empty cells, so each row can be read to the
        // full width.
        const long fields = std::min<long>(rs->Fields().Count(), kDiaryColumns - 1);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long f = 0; f < fields; ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                row << (v.IsNull() ? QString() : vb::CStr(v));
            }
            while (row.size() < kDiaryColumns) row << QString();
            rows.push_back(row);
        }
    }
    m_recordCount = long(rows.size());
    msgSchedule->Rows(long(rows.size()) + 1);
    msgSchedule->FixedRows(1);
    for (long r = 0; r < long(rows.size()); ++r) {
        // 0 marks a diary row, as opposed to the add row's kAddRowData; the sort handler tells
        // them apart by this.
        msgSchedule->RowData(r + 1, 0);
        for (long c = 0; c < kDiaryColumns; ++c) msgSchedule->TextMatrix(r + 1, c, rows[size_t(r)][c]);
    }
    msgSchedule->Redraw(true);
}

// Turns the loaded text into the visible diary. It belongs after each fill and before the add row
// goes in: it reads the date cells as loaded, then overwrites them in a shorter form, and it
// colours rows 1 to m_recordCount only.
void frmSchedule::FormatDiaryGrid()
{
    auto& g = *xavora::g;
    static const char* const names[kDiaryColumns] = {"SchID", "TagText", "Tag", "SchDate", "GroupDesc", "Complete",
                                                     "SchDesc", "SchSys", "SchDone", "SchDateLng", "SchSysType",
                                                     "CompleteText"};
    m_columns.clear();
    for (int c = 0; c < kDiaryColumns; ++c) m_columns.insert(QString::fromLatin1(names[c]), c);
    m_grid->TagTextCol(colTagText);
    m_grid->TagCol(colTag);
    m_grid->TagCol2(colComplete);
    m_grid->TagTextCol2(colCompleteText);
    // Pairs the date column with SchDateLng. The dates are shown as dd/mm/yy, which does not sort
    // by time as text: 01/02/25 comes before 02/01/25 although it is the later day.
    m_grid->SortLinks(QStringLiteral("%1,%2").arg(colSchDate).arg(colSchDateLng));
    m_grid->UnTagAll();

    msgSchedule->Cols(kDiaryColumns);
    // Columns start at width 0, which hides them, and the ones listed below are then opened.
    // Description is listed with 0 because CalcFinalColWidth deals with it after the others have
    // their widths.
    for (long c = 0; c < kDiaryColumns; ++c) msgSchedule->ColWidth(c, 0);
    struct Shown { int col; const char* heading; long width; };
    const Shown shown[] = {{colTag, "Tag", 510}, {colSchDate, "Date", 825}, {colGroupDesc, "Type", 1400},
                           {colComplete, "Done", 500}, {colSchDesc, "Description", 0}};
    for (const Shown& s : shown) {
        msgSchedule->TextMatrix(0, s.col, QString::fromLatin1(s.heading));
        if (s.width) msgSchedule->ColWidth(s.col, s.width);
    }
    xavora::pf->CalcFinalColWidth(*msgSchedule, colSchDesc);
    if (m_recordCount > 0) msgSchedule->ColAlignment(colGroupDesc, forms::flexAlignLeftCenter);
    msgSchedule->ColAlignment(colComplete, forms::flexAlignCenterTop);

    const vb::Date today = vb::DateOnly(g.g_dtmToday);
    msgSchedule->FillStyle(forms::flexFillRepeat);
    for (long r = 1; r <= m_recordCount; ++r) {
        const bool done = cellIsTrue(msgSchedule->TextMatrix(r, colSchDone));
        // This is the text column paired with the second tag column, so it is filled before
        // UpdateTags(2) at the end.
        msgSchedule->TextMatrix(r, colCompleteText, done ? QStringLiteral("Y") : QStringLiteral("N"));
        const bool sys = cellIsTrue(msgSchedule->TextMatrix(r, colSchSys));
        const QString code = msgSchedule->TextMatrix(r, colSchSysType).trimmed();
        vb::Date when;
        const bool hasDate = vb::TryParseDate(msgSchedule->TextMatrix(r, colSchDate), when);
        long colour = kBlack;
        bool bold = false;
        // A note that is not done turns red on its day: if today is 10 March, one dated 10 March
        // is red and one dated 11 March is black. A done note, or one without a readable date,
        // stays black. System entries disregard date and tick: red and bold for the codes
        // IsShownRedAndBold accepts, blue for the rest.
        if (sys) {
            colour = Diary::IsShownRedAndBold(code) ? kRed : kBlue;
            bold = Diary::IsShownRedAndBold(code);
        } else if (!done && hasDate && vb::DateOnly(when) <= today) {
            colour = kRed;
        }
        if (colour != kBlack) {
            msgSchedule->select(r, 0, r, kDiaryColumns - 1);
            msgSchedule->CellForeColor(colour);
        }
        if (bold) {
            msgSchedule->select(r, colGroupDesc, r, kDiaryColumns - 1);
            msgSchedule->CellFontBold(true);
        }
        if (hasDate) msgSchedule->TextMatrix(r, colSchDate, vb::Format(vb::Variant(when), QStringLiteral("dd/mm/yy")));
    }
    m_grid->UpdateTags(2);
}

void frmSchedule::AddNewReminderRow()
{
    const long rows = msgSchedule->Rows();
    const long last = rows - 1;
    // Stops a second add row. With 3 records, the heading and the add row there are 5 rows, and 5
    // - 1 equals 3 + 1.
    if (last >= msgSchedule->FixedRows() && msgSchedule->RowData(last) > 0 && rows - 1 == m_recordCount + 1) return;
    long row;
    if (m_recordCount == 0 && rows == msgSchedule->FixedRows() + 1 && msgSchedule->RowData(last) == 0) {
        row = last;   // the grid's only (empty) row becomes the add row
    } else {
        msgSchedule->AddItem(QString());
        row = msgSchedule->Rows() - 1;
    }
    // The same text in all cells of a merged row reads as one line across the grid.
    // msgSchedule_DblClick knows the row by its first cell, so kAddRowText must contain ***ADD.
    for (long c = 0; c < msgSchedule->Cols(); ++c) msgSchedule->TextMatrix(row, c, kAddRowText);
    msgSchedule->RowData(row, kAddRowData);
    msgSchedule->FillStyle(forms::flexFillRepeat);
    msgSchedule->select(row, 0, row, msgSchedule->Cols() - 1);
    msgSchedule->CellForeColor(kRed);
    msgSchedule->CellAlignment(forms::flexAlignLeftCenter);
    msgSchedule->CellFontBold(false);
    msgSchedule->MergeCells(forms::flexMergeFree);
    msgSchedule->MergeRow(row, true);
    msgSchedule->Row(row);
}

void frmSchedule::updateTagCaption()
{
    fraSchedule->Caption(QString::number(m_grid ? m_grid->TagCount() : 0) + QStringLiteral(" Records Tagged"));
}

// Calls must come in pairs. Holding twice in a row would record the buttons as disabled, and the
// release would then leave them so.
void frmSchedule::HoldButtons(bool blnHold)
{
    forms::CommandButton* buttons[5] = {cmdCommit, cmdAbandon, cmdPrint, cmdDelete, cmdHelp};
    for (int i = 0; i < 5; ++i) {
        if (blnHold) {
            m_heldEnabled[i] = buttons[i]->Enabled();
            buttons[i]->Enabled(false);
        } else {
            buttons[i]->Enabled(m_heldEnabled[i]);
        }
    }
}

void frmSchedule::chkUseDate_Click()
{
    const bool on = chkUseDate->Value() == 1;
    dtpSelDFrom->Visible(on);
    dtpSelDTo->Visible(on);
    lblFrom->Visible(on);
    lblTo->Visible(on);
    // During set-up there is nothing to reload yet. Afterwards the date controls are shown or
    // hidden first, because ValidateControlsBefore passes over hidden ones.
    if (!m_loaded || m_validating) return;
    if (ValidateControlsBefore(chkUseDate)) LoadDiary(false);
}

// ---- Focus validation --------------------------------------------------------

void frmSchedule::BuildValidationList()
{
    m_validationList = {cboType, txtSearchText, chkUseDate, dtpSelDFrom, dtpSelDTo, msgSchedule, cmdCommit,
                        cmdPrint};
    xavora::g->strCurValidationList = Name();
}

// Checks the filters in front of ctl, nearest first, and stops at the first refusal. For the grid,
// at place 5, it goes from 4 down to 0; with the dates off, 4 and 3 are hidden and skipped. A
// control outside the list, such as cmdAbandon, counts as coming after the last, so the whole list
// is checked.
bool frmSchedule::ValidateControlsBefore(forms::Control* ctl)
{
    // The global holds the name of the form whose list was built last, so the list is built again
    // after another form has put its own name there.
    if (m_validationList.empty() || xavora::g->strCurValidationList != Name()) BuildValidationList();
    long place = long(m_validationList.size());
    for (size_t i = 0; i < m_validationList.size(); ++i)
        if (m_validationList[i] == ctl) place = long(i);
    // A refusal moves the focus back to cboType, and that raises GotFocus; the flag keeps
    // controlGotFocus from starting a second check inside this one.
    m_validating = true;
    bool ok = true;
    for (long i = place - 1; i >= 0 && ok; --i) {
        forms::Control* c = m_validationList[size_t(i)];
        if (!c->Visible() || !c->Enabled()) continue;
        ok = ValidateFilterControl(c);
    }
    m_validating = false;
    return ok;
}

bool frmSchedule::ValidateFilterControl(forms::Control* ctl)
{
    // The type must be ALL or a name in the list; empty or unknown text is refused with a beep.
    // FindFirst does more than test the name: it moves m_rsTypes to the record currentTypeFilter
    // reads, so it has to come before LoadDiary.
    if (ctl == cboType) {
        const QString text = cboType->Text().trimmed();
        bool found = text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
        if (!found && m_rsTypes && !text.isEmpty()) {
            m_rsTypes->FindFirst(QStringLiteral("SLGDesc = ") + ulvshared::SqlQuote(text));
            found = !m_rsTypes->NoMatch();
        }
        if (!found) {
            forms::Beep();
            if (Visible()) cboType->SetFocus();
            return false;
        }
        LoadDiary(false);
        return true;
    }
    // Whatever these hold is accepted. The unforced load costs a query only when one of the
    // filters has really changed.
    if (ctl == txtSearchText || ctl == chkUseDate || ctl == dtpSelDFrom || ctl == dtpSelDTo) {
        LoadDiary(false);
        return true;
    }
    return true;   // the grid and the buttons
}

void frmSchedule::controlGotFocus(forms::Control* ctl)
{
    if (!m_loaded || m_validating) return;
    ValidateControlsBefore(ctl);
}

// ---- The grid ----------------------------------------------------------------

void frmSchedule::msgSchedule_DblClick()
{
    auto& g = *xavora::g;
    if (g.g_blnRPT) {
        forms::Beep();
        return;
    }
    const long row = msgSchedule->Row();
    if (row < msgSchedule->FixedRows() || row >= msgSchedule->Rows()) return;
    // The add row has text in its id column too, so it is told apart before the id is read and is
    // given 0.
    const bool addRow = msgSchedule->TextMatrix(row, 0).contains(QLatin1String("***ADD"));
    const long schId = addRow ? 0 : msgSchedule->TextMatrix(row, colSchID).toLong();
    if (!addRow && cellIsTrue(msgSchedule->TextMatrix(row, colSchSys))) {
        if (!xavora::OpenScheduleRecord(schId)) {
            forms::MsgBox(QStringLiteral("Unable to Run this System Entry"), forms::vbInformation, g.g_strProgName);
            return;
        }
        // Set before the unload below, because Form_Unload looks at this flag to decide whether to
        // run the record just opened.
        m_sysEntryWaiting = true;
        g.g_strSysEntryRunFrom = QStringLiteral("frmSchedule");
        if (msgSchedule->TextMatrix(row, colSchSysType).trimmed().startsWith(QLatin1Char('I'))) {
            // A disease due: its tile is already on the screen.
            m_sysEntryWaiting = false;
            g.g_strSysEntryRunFrom.clear();
            return;
        }
        // The entry runs as the diary closes.
        forms::Unload(*this);
        return;
    }
    if (addRow) {
        xavora::OpenScheduleRecord(0);
    } else {
        if (!xavora::OpenScheduleRecord(schId)) {
            forms::MsgBox(QStringLiteral("Unable to open this Note / Reminder for editing"), forms::vbInformation,
                          g.g_strProgName);
            return;
        }
        // Keyed by SchID, so that after a save LoadDiary can return to the same sort and note.
        // Adding a note stores no state here.
        m_grid->StoreState(colSchID);
    }
    // The buttons are held only while the editor is up, and get back the state each had before.
    frmReminderDetailShow({addRow, pm_blnPRMode, pm_blnLMMode, this, [this] { HoldButtons(true); },
                           [this] { HoldButtons(false); }});
    // The editor leaves this word only after a save or delete, so an abandoned edit causes no
    // reload. It is cleared so that the next editor closed without a change is not taken for a
    // save.
    if (g.g_strLastAmendedItem == QLatin1String("Reminder")) {
        g.g_strLastAmendedItem.clear();
        LoadDiary(true);
    }
}

// ---- Print, keys and closing ----------------------------------------------------

void frmSchedule::cmdPrint_Click()
{
    // Runs the filter checks first, so the printed grid matches what the filters say; a refused
    // type stops the print.
    if (!ValidateControlsBefore(cmdPrint)) return;
    Diary::PrintDiaryGrid(*this);
}

// The key is used up even when cmdAbandon is disabled, so while HoldButtons is in force it does
// not close the diary.
void frmSchedule::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        if (cmdAbandon->Enabled()) cmdAbandon->Value(true);
    }
}

// Either runs a waiting system entry or closes the diary for good. After an entry the unload is
// normally cancelled and the form only hidden, so that ShowSchedule can bring it back with its
// filters.
void frmSchedule::Form_Unload(int& Cancel)
{
    auto& g = *xavora::g;
    if (m_sysEntryWaiting) {
        // Cleared before the entry runs, so that another unload of this form during the run does
        // not start it again.
        m_sysEntryWaiting = false;
        bool reshow = false;
        bool ran = false;
        try {
            ran = Public_Functions::RunSystemEntry(xavora::g_rsScheduleRecord, this, pm_blnPRMode, reshow);
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("frmSchedule: system entry failed: ") + e.Description());
            reshow = true;
        }
        if (!ran) g.g_strSysEntryRunFrom.clear();
        // Unless g_blnUpdate is set, the form stays loaded. With reshow, which is also set when
        // the entry threw, the diary returns at once with fresh rows; otherwise it waits, hidden,
        // for ShowSchedule.
        if (!g.g_blnUpdate) {
            Cancel = 1;
            Hide();
            if (reshow) {
                g.g_strSysEntryRunFrom.clear();
                LoadDiary(true);
                Show();
            }
            return;
        }
    }
    // The tile display and the wrappers go while the form's controls still exist.
    m_blockDisplay.reset();
    if (fobjResizer) fobjResizer->Kill();
    fobjResizer.reset();
    releaseWrappers();
    m_validationList.clear();
    if (g.strCurValidationList == Name()) g.strCurValidationList.clear();
    if (m_rsTypes) {
        try {
            m_rsTypes->Close();
        } catch (const vb::Error&) {
        }
        m_rsTypes.reset();
    }
    // Only the general diary goes back to the main screen from here. A failed refresh is logged
    // and does not stop that return.
    if (!pm_blnPRMode && !pm_blnLMMode && !g.g_blnUpdate) {
        // The main screen's reminders show the notes as they are now.
        bool regenerate = false;
        try {
            Data_Handling::RefreshIntroReminders(regenerate);
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("frmSchedule: reminders not refreshed: ") + e.Description());
        }
        Screen_Handling::ReturnToMainScreen(Name());
    }
    // Keeps late focus or click events from loading rows through the wrappers that were dropped
    // above.
    m_loaded = false;
}

// The old display is destroyed before the new one is made. A plain assignment would build the new
// one first, with both on the same panel for a moment.
void frmSchedule::CreateDiseasePanel()
{
    // The tiles are drawn by the block display of the shared library.
    m_blockDisplay.reset();
    m_blockDisplay = Diary::CreateDiseasePanel(*this);
}

namespace xavora {

// Reloads a diary that is hidden but loaded for the same owner, and sets it up afresh in any other
// case, including when it is visible or has a new owner. The owner is hidden only after the diary
// is up, and not if it is the diary itself.
void ShowSchedule(forms::Form* owner)
{
    auto& form = scheduleForm();
    if (form && form->Loaded() && !form->Visible() && form->OwnerForm() == owner) {
        // Back from a system entry run from the diary.
        form->frmScheduleReload();
    } else {
        // A form that has been unloaded is replaced by a new object, not loaded again.
        if (!form || !form->Loaded()) form = std::make_unique<frmSchedule>();
        form->frmScheduleSetUpParams(owner);
    }
    form->Show();
    if (owner && owner != form.get()) owner->Hide();
}

// Gives null before the first showing and after a real unload. A diary hidden behind a system
// entry is still returned. The pointer stays owned here and ends when ShowSchedule replaces the
// form.
frmSchedule* ScheduleForm()
{
    auto& form = scheduleForm();
    return form && form->Loaded() ? form.get() : nullptr;
}

} // namespace xavora
