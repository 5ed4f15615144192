/*
 * Runs the login screen, where the user picks a data set to open, makes a new one, goes to
 * maintenance or synchronises with a server folder. DataSetList, the hidden list box and the tiles
 * share one numbering: entry n, row n and tile n + 1 are the same data set, and the list box holds
 * the selection that Continue opens. Tile mode 2 shows this machine's list and mode 3 the
 * server's, where Continue is disabled and Synchronise and Exit take on other meanings.
 * ShowLoginForm settles the list's seal before loading the form, because the seal decides which
 * list file is read, and shows the form only once the screen, date and password checks have
 * passed.
 */
#include "app/startup/frmLogin.h"
#include "app/startup/frmPasswordEntry.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/frmMaintenanceEntry.h"
#include "app/config/frmSetUpEntry.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/main/frmIntroEntry.h"
#include "app/main/frmVetNewRefreshEntry.h"
#include "app/ui/modResize.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Passwords.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

const QString kListFile = QStringLiteral("filedata.ulv");
const QString kProvisionalSeal = QStringLiteral("PROVISONAL FILEDATA");
const QString kSettingsSection = QStringLiteral("Settings");
const QString kPasswordCode = QStringLiteral("Password");

// Held inside a function so that it exists at its first use. It stays empty until
// SetScreenSizeSource fills it, and while it is empty the primary screen is measured.
std::function<QSize()>& screenSource()
{
    static std::function<QSize()> source;
    return source;
}

std::function<void()>& endHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The fallback name serves while the global state is not there yet or has no name in it; the
// form's constructor already asks for this to make its caption.
QString progName()
{
    return xavora::g && !xavora::g->g_strProgName.isEmpty() ? xavora::g->g_strProgName : QStringLiteral("Xavora");
}

int message(forms::Form* owner, const QString& text, int buttons)
{
    return modResize::MsgBoxCenterOnForm(text, buttons, progName(), owner);
}

// True when the installation synchronises with a server folder.
bool syncServerLocationSet()
{
    if (!xavora::fp) return false;
    vb::DictionaryPtr onfarm =
        xavora::fp->GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS, nullptr, false, true);
    // A settings line arrives as an array with its value in element 1. A missing key, a line
    // without a value and a value of blanks alone all count as no server, which keeps the
    // Synchronise button hidden.
    if (!onfarm || !onfarm->Exists(vb::Variant(QStringLiteral("Server Location")))) return false;
    const vb::Variant v = onfarm->Item(vb::Variant(QStringLiteral("Server Location")));
    return v.IsArray() && v.ArrayRef().size() >= 2 && !v.ArrayRef()[1].ToString().trimmed().isEmpty();
}

// The program password, typed into the login dialog in its program-password
// mode; False when the user left it.
bool promptPassword(forms::Form* owner, QString& typed)
{
    return frmPasswordAskProgramPassword(owner, typed);
}

// The program password stored in [Settings] of the data-set list ("[comma]"
// standing for the commas a settings line cannot hold); empty when none.
QString storedProgramPassword()
{
    if (!xavora::fp)
        return {};
    // The file name depends on g_bIsFileDataValid: a list that failed its seal is replaced by
    // another file, with its own settings. The seal must therefore be checked before the password
    // is asked for, as ShowLoginForm does.
    const QString file = os::joinPath(os::appPath(),
                                      FileAndPath::IniFileName(INI_FILEDATA, xavora::g && xavora::g->g_bIsFileDataValid));
    if (!QFileInfo::exists(file))
        return {};
    const vb::DictionaryPtr section = xavora::fp->GetIniSectionDictionary(kSettingsSection, INI_FILEDATA, nullptr,
                                                                          false, true);
    if (!section)
        return {};
    const vb::Variant* line = section->Find(vb::Variant(kPasswordCode));
    if (!line || !line->IsArray() || line->ArrayRef().size() < 2)
        return {};
    return vb::NzStr(line->ArrayRef()[1]).replace(QStringLiteral("[comma]"), QStringLiteral(","));
}

void storeProgramPassword(const QString& stored)
{
    // Commas are written in words here and turned back in storedProgramPassword, so the two must
    // change together: "a,b" is stored as "a[comma]b". A failed write raises an error that
    // AskProgramPassword catches.
    QString value = stored;
    value.replace(QLatin1Char(','), QStringLiteral("[comma]"));
    const QString text = xavora::fp->addLineToIni(kSettingsSection, kPasswordCode, INI_FILEDATA, value);
    xavora::fp->updateini(kSettingsSection, text, INI_FILEDATA);
}

// The program's one login form, made when first shown and kept for the run
// (a form is a window: it must not outlive the application at exit).
frmLogin*& instance()
{
    // Handed out by reference so that ShowLoginForm can put the new form in it. The same object is
    // loaded again after an unload, so its members keep their values until the Load handler resets
    // them.
    static frmLogin* form = nullptr;
    return form;
}

} // namespace

// The figures in this text are the limits tested in CheckScreenAndDateSettings; change both
// together.
const QString frmLogin::cnstScreenTooSmall =
    QStringLiteral("This program needs a screen of at least 1024 by 768 pixels.\r\r"
                   "Please change the screen resolution and start the program again.");
const QString frmLogin::cnstDatesNotTranslated =
    QStringLiteral("The computer's date setting does not translate dates correctly.\r\r"
                   "Please set the short date format to dd/mm/yyyy and start the program again.");

// Builds the controls in code and connects their events. It reads no data: the list is fetched in
// the Load handler, so making the form does not need a list already checked.
frmLogin::frmLogin() : forms::Form(QStringLiteral("frmLogin"))
{
    Caption(progName());
    BorderStyle(forms::vbFixedSingle);
    StartUpPosition(forms::vbStartUpScreen);
    ScaleWidth(14280);
    ScaleHeight(5880);

    picVetDataSetHolder = Add<forms::PictureBox>(QStringLiteral("picVetDataSetHolder"));
    // Four tiles across; what stands right of them is laid out from its edge.
    picVetDataSetHolder->Move(120, 120, 9900, 5160);
    picVetDataSetHolder->BackColor(forms::vbWindowBackground);
    // Not shown to the user, but it holds the selection: clicking a tile sets its row, and
    // Continue opens whatever row is selected here.
    lstDataSets = Add<forms::ListBox>(QStringLiteral("lstDataSets"), picVetDataSetHolder);
    lstDataSets->Move(0, 0, 9900, 5160);
    lstDataSets->Visible(false);
    // The tile template: four lines, a rule under the first, the sync symbol.
    // A line shows its text whole when the text and "..." fit its width: the
    // tile is wide enough for the longest lines the tiles carry in the
    // design's font ("Last Refreshed: " and a date, "Source: Unknown/Early").
    PicDataHolder = Add<forms::PictureBox>(QStringLiteral("PicDataHolder"), picVetDataSetHolder, 0);
    // This is element 0 of the control array, the pattern for the tiles. It stays hidden, and
    // wireTiles skips it; the tiles themselves count from 1.
    PicDataHolder->Move(60, 60, 2400, 1200);
    PicDataHolder->Visible(false);
    // The lines start at 45, 300, 570 and 840. The fourth is 1980 wide and so ends at 2040, just
    // left of the symbol, which starts at 2100.
    for (int i = 1; i <= 4; ++i) {
        auto* line = Add<forms::Label>(QStringLiteral("lblDataLine%1").arg(i), PicDataHolder, 0);
        // The last line stops short of the synchronisation symbol in the corner.
        line->Move(60, i == 1 ? 45 : 300 + (i - 2) * 270, i == 4 ? 1980 : 2280, 225);
        line->BackStyle(0);
        line->FontBold(i == 1);
    }
    auto* rule = Add<forms::Line>(QStringLiteral("lnDataLn"), PicDataHolder, 0);
    // At 270 the rule touches the bottom of the first line (45 + 225) and clears the second, which
    // starts at 300.
    rule->X1(60);
    rule->Y1(270);
    rule->X2(2340);
    rule->Y2(270);
    auto* symbol = Add<forms::PictureBox>(QStringLiteral("PicDataSyncSymbol"), PicDataHolder, 0);
    symbol->Move(2100, 900, 240, 240);
    symbol->BorderStyle(0);
    symbol->Visible(false);
    scrVetDatasetScroller = Add<forms::VScrollBar>(QStringLiteral("scrVetDatasetScroller"));
    // Stands directly against the tile holder, whose right edge is 120 + 9900 = 10020; moving or
    // widening the holder means moving this too.
    scrVetDatasetScroller->Move(10020, 120, 255, 5160);
    scrVetDatasetScroller->Enabled(false);

    fraDataSetDetail = Add<forms::Frame>(QStringLiteral("fraDataSetDetail"));
    fraDataSetDetail->Caption(QStringLiteral("Data Set Details"));
    fraDataSetDetail->Move(10440, 120, 3600, 2520);

    // The key of the synchronisation symbols the tiles copy.
    picSyncKey = Add<forms::PictureBox>(QStringLiteral("picSyncKey"));
    picSyncKey->Move(10440, 2700, 2100, 1560);
    picSyncKey->BorderStyle(0);
    picSyncKey->Visible(false);
    // Each row names the member to fill along with the symbol's control name, its explanation and
    // its colour, so one loop can make the three alike.
    struct Key { forms::PictureBox** pic; const char* name; const char* tip; int r, g, b; };
    const Key keys[] = {
        {&PicDataSyncSymbol2, "PicDataSyncSymbol2", "Synchronise and make available on this machine", 0, 160, 0},
        {&PicDataSyncSymbol3, "PicDataSyncSymbol3", "Make available on this machine", 0, 96, 224},
        {&picDataSyncSymbol4, "picDataSyncSymbol4", "Synchronise and NOT make available on this machine", 224, 96, 0},
    };
    // Rows are 510 apart, so the last caption starts at 15 + 1020 = 1035 and ends at 1535, inside
    // the holder's height of 1560. A fourth row would need a taller holder.
    for (int i = 0; i < 3; ++i) {
        forms::PictureBox* p = Add<forms::PictureBox>(QString::fromLatin1(keys[i].name), picSyncKey);
        *keys[i].pic = p;
        p->Move(60, 60 + i * 510, 240, 240);
        p->BorderStyle(0);
        p->ToolTipText(QString::fromLatin1(keys[i].tip));
        QPixmap mark(16, 16);
        mark.fill(QColor(keys[i].r, keys[i].g, keys[i].b));
        p->Picture(mark);
        auto* caption = Add<forms::Label>(QStringLiteral("lblMisc"), picSyncKey, i);
        caption->Move(390, 15 + i * 510, 1710, 500);
        caption->WordWrap(true);
        caption->FontSize(7);
        caption->Caption(QString::fromLatin1(keys[i].tip));
    }
    auto label = [this](forms::Label*& l, const char* name, const QString& caption, double top, bool bold) {
        l = Add<forms::Label>(QString::fromLatin1(name), fraDataSetDetail);
        l->Caption(caption);
        l->Move(120, top, 3360, 255);
        l->FontBold(bold);
    };
    label(lblDataSetName, "lblDataSetName", QStringLiteral("Data Set:"), 300, false);
    label(lblDataSetNameID, "lblDataSetNameID", QString(), 570, true);
    label(lblBusinessName, "lblBusinessName", QStringLiteral("Business:"), 960, false);
    label(lblBusinessNameID, "lblBusinessNameID", QString(), 1230, true);
    label(lblLastUpdated, "lblLastUpdated", QStringLiteral("Last Updated:"), 1620, false);
    label(lblLastUpdatedID, "lblLastUpdatedID", QString(), 1890, true);

    picProcessing = Add<forms::PictureBox>(QStringLiteral("picProcessing"));
    picProcessing->Move(120, 120, 12180, 3240);
    picProcessing->Visible(false);
    lblAction = Add<forms::Label>(QStringLiteral("lblAction"), picProcessing);
    lblAction->Move(240, 240, 11700, 900);
    lblAction->WordWrap(true);
    lblAction->Alignment(2);
    lblAction->FontBold(true);
    fraProgress = Add<forms::Frame>(QStringLiteral("fraProgress"), picProcessing);
    fraProgress->Caption(QStringLiteral("Progress"));
    fraProgress->Move(240, 1260, 11700, 1800);
    lblItemProgress = Add<forms::Label>(QStringLiteral("lblItemProgress"), fraProgress);
    prgItem = Add<forms::ProgressBar>(QStringLiteral("prgItem"), fraProgress);
    lblOverallProgress = Add<forms::Label>(QStringLiteral("lblOverallProgress"), fraProgress);
    prgOverall = Add<forms::ProgressBar>(QStringLiteral("prgOverall"), fraProgress);
    // Gives the bars their standard captions and places them, which is why it comes after both
    // bars and their labels have been made.
    SetUpProgress(true, QString(), true, QString());

    // The left edge given here is only a starting value. Each button is moved afterwards, to 12600
    // for the right-hand column or to 10440 for Help and Add New Data.
    auto button = [this](forms::CommandButton*& b, const char* name, const QString& caption, double top) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(caption);
        b->Move(10860, top, 1440, 405);
    };
    button(cmdContinue, "cmdContinue", QStringLiteral("&Continue"), 3480);
    button(cmdMaintenance, "cmdMaintenance", QStringLiteral("&Maintenance"), 3960);
    button(cmdHelp, "cmdHelp", QStringLiteral("&Help"), 4440);
    button(cmdExit, "cmdExit", QStringLiteral("E&xit"), 4920);
    button(cmdSync, "cmdSync", QStringLiteral("S&ynchronise"), 4440);
    cmdSync->Left(12600);
    // Stays hidden until RefreshDataSets finds a server folder in the settings.
    cmdSync->Visible(false);
    for (auto* b : {cmdContinue, cmdMaintenance, cmdExit})
        b->Left(12600);
    cmdHelp->Move(10440, 4920);
    button(cmdAddNewData, "cmdAddNewData", QStringLiteral("&Add New Data"), 4440);
    cmdAddNewData->Left(10440);
    cmdAddNewData->Click = [this] { cmdAddNewData_Click(); };
    // Enter acts as Continue and Escape as Exit. While synchronisation is being chosen, Escape
    // therefore goes back to the list instead of ending the program.
    cmdContinue->Default(true);
    cmdExit->Cancel(true);

    cmdContinue->Click = [this] { cmdContinue_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    cmdMaintenance->Click = [this] { cmdMaintenance_Click(); };
    cmdSync->Click = [this] { cmdSync_Click(); };
    cmdHelp->Click = [this] { Shared_Functions::ShowHelpPage(this, HelpContextID()); };
    // A tile is tagged only in mode 2. In mode 3 the tiles show the server's list, and a row
    // number of this machine's list would point at the wrong tile.
    lstDataSets->Click = [this] {
        const int index = lstDataSets->ListIndex();
        showDetail(index);
        // The selected data set's tile is the one tagged.
        if (m_clsDataSets && m_intTileMode == 2 && index >= 0)
            m_clsDataSets->DoDataSetAction(QString::number(index + 1));
    };
    lstDataSets->DblClick = [this] {
        if (lstDataSets->ListIndex() >= 0)
            cmdContinue_Click();
    };

    // The form is reused, and a successful open leaves it with the processing panel up and its
    // buttons disabled, so each load first puts the normal view back. RefreshDataSets follows
    // because it sets Continue from the list just read.
    Load = [this] {
        m_exiting = false;
        SetProcessingFrame(false, true, QString(), false);
        RefreshDataSets();
    };
    // The close box is Exit.
    QueryUnload = [this](int& Cancel, int UnloadMode) {
        // The unload is cancelled and cmdExit_Click does the work, unloading the form itself at
        // the end. m_exiting is set by then, so that second unload is not caught here again.
        if (UnloadMode == forms::vbFormControlMenu && !m_exiting) {
            Cancel = 1;
            cmdExit_Click();
        }
    };
}

// Works in two presses. The first checks the server folder and shows its data sets as tiles to
// choose from; the second, when the button reads "&Proceed", carries out what was chosen.
void frmLogin::cmdSync_Click()
{
    if (m_intTileMode == 3 && m_syncView) {
        // Proceed: what each tile kept was chosen for.
        std::vector<std::pair<QString, int>> choices;
        // The choices live in the tiles, and LeaveSyncChoice collects them before it rebuilds the
        // normal list, so they have to be taken at this point.
        for (const SyncChoice& c : LeaveSyncChoice()) choices.emplace_back(c.DataSetFileName, c.SyncTag);
        // A copy, because endSyncChoiceButtons releases m_syncView and the synchronisation below
        // still needs what it held.
        const Xav_Functions::SyncServerView view = *m_syncView;
        endSyncChoiceButtons();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Holds either the result or the error's description. An error becomes the text shown, so
        // the waiting cursor is put back and the list read again in both cases.
        QString text;
        try {
            text = Xav_Functions::SynchroniseChosen(view, choices);
        } catch (const vb::Error& e) {
            text = QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() +
                   QStringLiteral(") in procedure cmdSync_Click of Form frmLogin");
        }
        QApplication::restoreOverrideCursor();
        // LeaveSyncChoice has already refreshed the list, but that was before the synchronisation;
        // data sets it brought in appear only after this second reading.
        RefreshDataSets();
        message(this, text, forms::vbInformation);
        return;
    }
    // Filled apart from m_syncView, so that when the server folder cannot be used the form is left
    // as it was, still in its normal mode.
    auto view = std::make_unique<Xav_Functions::SyncServerView>();
    // The server folder is checked first; the user is told why it cannot be used.
    if (!Xav_Functions::GetSyncServerView(*view)) return;
    m_syncView = std::move(view);
    EnterSyncChoice(m_syncView->serverList, m_syncView->serverFolder, m_syncView->bothList);
    cmdSync->Caption(QStringLiteral("&Proceed"));
    cmdExit->Caption(QStringLiteral("&Back"));
    // The hidden selection still belongs to this machine's list while the tiles show the server's,
    // so Continue would open something other than what the user sees.
    cmdContinue->Enabled(false);
    cmdMaintenance->Enabled(false);
}

// Restores the buttons but not the tile mode. It is called after LeaveSyncChoice, which sets the
// mode back and rereads DataSetList, on which Continue's state depends.
void frmLogin::endSyncChoiceButtons()
{
    m_syncView.reset();
    cmdSync->Caption(QStringLiteral("S&ynchronise"));
    cmdExit->Caption(QStringLiteral("E&xit"));
    cmdMaintenance->Enabled(true);
    cmdContinue->Enabled(!DataSetList.empty());
}

frmLogin::~frmLogin()
{
    // The tiles go before the controls they are drawn with.
    m_clsDataSets.reset();
}

// Rereads the list, returns the tiles to mode 2 and selects an entry: the name passed in, else
// pm_strDataToShow, else the last data set used, else the first. An empty list leaves nothing
// selected (-1).
void frmLogin::RefreshDataSets(const QString& strDataSetName, int* intIndexOut)
{
    DataSetList = VarSet::GetDataSetList();
    m_intTileMode = 2;
    picSyncKey->Visible(false);
    lstDataSets->Clear();
    for (const auto& e : DataSetList) {
        QString text = e.name;
        if (!e.fullName.isEmpty())
            text += QStringLiteral(" - ") + e.fullName;
        lstDataSets->AddItem(text);
    }
    // Letter case is ignored, so "farm" finds "FARM". An empty name gives -1, which lets the
    // search pass on to the next candidate.
    auto find = [this](const QString& name) {
        for (std::size_t i = 0; i < DataSetList.size(); ++i)
            if (!name.isEmpty() && DataSetList[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    };
    // The caller is told about the name it asked for alone. If that name is not listed it gets -1,
    // even though another entry is then selected below.
    const int named = find(strDataSetName);
    if (intIndexOut)
        *intIndexOut = named;
    int select = named;
    if (select < 0)
        select = find(pm_strDataToShow);
    if (select < 0 && xavora::g)
        select = find(xavora::g->strLastDataSet);
    if (select < 0 && !DataSetList.empty())
        select = 0;
    buildTiles(DataSetList, QString(),
               select >= 0 ? DataSetList[static_cast<std::size_t>(select)].name : QString());
    lstDataSets->ListIndex(select);
    showDetail(select);
    if (select >= 0)
        m_clsDataSets->DoDataSetAction(QString::number(select + 1));
    cmdContinue->Enabled(!DataSetList.empty());
    cmdSync->Visible(syncServerLocationSet());
}

// Draws tiles for whichever list it is given, the local one or the server's. The caller sets
// m_intTileMode first, since it is passed on to the display here; strAutoScroll names the data set
// to bring into view and may be empty.
void frmLogin::buildTiles(const std::vector<VarSet::DataSetListEntry>& list, const QString& strFolder,
                          const QString& strAutoScroll)
{
    // The old tiles go first, so the new ones are drawn from element 1 and
    // each tile's index is its place in the list.
    m_clsDataSets.reset();
    std::vector<ulvshared::BlockDataSet> sets;
    sets.reserve(list.size());
    for (const auto& e : list)
        sets.push_back({e.name, e.fullName, e.businessName, e.lastWritten, e.demoData});
    m_clsDataSets = std::make_unique<clsBlockDisplay>();
    m_clsDataSets->SetMode(static_cast<std::int16_t>(m_intTileMode));
    m_clsDataSets->CreateNotes(QString(), &sets, strFolder);
    m_clsDataSets->MiniNoteForm(this);
    m_clsDataSets->PicNoteTemplate(PicDataHolder);
    m_clsDataSets->scroller(scrVetDatasetScroller);
    m_clsDataSets->createMiniVis(4, strAutoScroll);
    // Comes last because it looks up the tile controls by name and index, and those must have been
    // created first.
    wireTiles();
}

// Runs after each rebuild, as new tiles have no handlers of their own.
void frmLogin::wireTiles()
{
    // Each tile, and the lines over it, answer for the tile's index.
    for (forms::Control* tile : ControlArray(PicDataHolder->Name())) {
        const int index = tile->Index();
        if (index < 1)
            continue;
        tile->Click = [this, index] { PicDataHolder_Click(index); };
        // Opening a data set may rebuild the tiles, so it runs after the
        // double-click's event is over.
        tile->DblClick = [this, index] {
            QMetaObject::invokeMethod(this, [this, index] { PicDataHolder_DblClick(index); }, Qt::QueuedConnection);
        };
        // The labels cover much of the tile and would take the mouse themselves, so they get the
        // tile's own handlers. A click on the text then does the same as one beside it.
        for (int i = 1; i <= 4; ++i) {
            if (forms::Control* line = Find(QStringLiteral("lblDataLine%1").arg(i), index)) {
                line->Click = tile->Click;
                line->DblClick = tile->DblClick;
            }
        }
    }
}

// In mode 2 only the row is set, and the list box's Click handler updates the details and the tag;
// tile 3 selects row 2. In mode 3 the click goes straight to the display and the hidden selection
// is left alone.
void frmLogin::PicDataHolder_Click(int Index)
{
    if (!m_clsDataSets)
        return;
    if (m_intTileMode == 3) {
        m_clsDataSets->DoDataSetAction(QString::number(Index));
        return;
    }
    if (Index >= 1 && Index <= static_cast<int>(DataSetList.size()))
        lstDataSets->ListIndex(Index - 1);
}

void frmLogin::PicDataHolder_DblClick(int Index)
{
    if (!m_clsDataSets)
        return;
    // A double-click opens nothing while synchronisation is being chosen; it counts as one more
    // action on the tile.
    if (m_intTileMode == 3) {
        m_clsDataSets->DoDataSetAction(QString::number(Index));
        return;
    }
    if (!m_clsDataSets->DoDataSetAction(QString::number(Index)))
        return;
    if (Index < 1 || Index > static_cast<int>(DataSetList.size()))
        return;
    if (xavora::g)
        xavora::g->strLastDataSet = DataSetList[static_cast<std::size_t>(Index - 1)].name;
    // The row must be selected before cmdContinue_Click, which takes the data set from the list
    // box and knows nothing of the tile.
    lstDataSets->ListIndex(Index - 1);
    cmdContinue_Click();
}

void frmLogin::EnterSyncChoice(const std::vector<VarSet::DataSetListEntry>& serverList,
                               const QString& strServerFolder, const QString& strBothList)
{
    // Set before buildTiles, which passes the mode to the display. DataSetList is not replaced: it
    // keeps this machine's list until the choice is left.
    m_intTileMode = 3;
    picSyncKey->Visible(true);
    buildTiles(serverList, strServerFolder, QString());
    m_clsDataSets->TagDatasets(strBothList);
}

// Returns what the tiles were tagged for and goes back to the normal list. Outside mode 3 the
// result is empty, though the list is still refreshed. "&Back" uses it only for the return and
// ignores the choices.
std::vector<frmLogin::SyncChoice> frmLogin::LeaveSyncChoice()
{
    // The values are copied out of the tiles because RefreshDataSets below destroys them.
    std::vector<SyncChoice> chosen;
    if (m_clsDataSets && m_intTileMode == 3) {
        m_clsDataSets->RemoveNotesBySyncTag();
        for (const auto& [key, tile] : m_clsDataSets->dicNotes())
            chosen.push_back({tile->NoteVisID(), tile->SyncTag(), tile->DataSetFileName()});
    }
    RefreshDataSets();
    return chosen;
}

void frmLogin::showDetail(int index)
{
    // An index outside the list, such as the -1 of an empty list, clears the details so that those
    // of an earlier selection do not remain.
    if (index < 0 || index >= static_cast<int>(DataSetList.size())) {
        lblDataSetNameID->Caption(QString());
        lblBusinessNameID->Caption(QString());
        lblLastUpdatedID->Caption(QString());
        return;
    }
    const auto& e = DataSetList[static_cast<std::size_t>(index)];
    // A single "&" in a caption marks an access key, so it is doubled to be shown: "Smith & Sons"
    // is set as "Smith && Sons".
    lblDataSetNameID->Caption(QString(e.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    const QString business = e.businessName.isEmpty() ? e.fullName : e.businessName;
    lblBusinessNameID->Caption(e.readable ? QString(business).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                          : QStringLiteral("(cannot be read)"));
    // In this format "nn" stands for the minutes, since "mm" is the month.
    lblLastUpdatedID->Caption(vb::Format(vb::Variant(e.lastWritten), QStringLiteral("dd/mm/yyyy hh:nn")));
}

// With blnReset it restores the normal view and ignores the other arguments. Otherwise it covers
// the screen with the processing panel, with the progress bars only for a conversion. A caller
// that shows the panel has to reset it when the work fails.
void frmLogin::SetProcessingFrame(bool blnConvert, bool blnReset, const QString& strCaption, bool blnLoadDataSet)
{
    if (blnReset) {
        picProcessing->Visible(false);
        picVetDataSetHolder->Visible(true);
        fraDataSetDetail->Visible(true);
        for (auto* b : {cmdContinue, cmdMaintenance, cmdHelp, cmdExit})
            b->Enabled(true);
        cmdAddNewData->Enabled(true);
        // Overrides the loop above: with no data sets listed there is nothing for Continue to
        // open.
        cmdContinue->Enabled(!DataSetList.empty());
        Refresh();
        return;
    }
    // The name comes from the global state, so g_strCurrentDataSet must be set before the panel is
    // shown, as cmdContinue_Click does.
    const QString name =
        QString(xavora::g ? xavora::g->g_strCurrentDataSet : QString()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    picVetDataSetHolder->Visible(false);
    fraDataSetDetail->Visible(false);
    for (auto* b : {cmdContinue, cmdMaintenance, cmdHelp, cmdExit})
        b->Enabled(false);
    cmdAddNewData->Enabled(false);
    picProcessing->Visible(true);
    if (blnConvert) {
        lblAction->Caption(strCaption + QStringLiteral(" ") + QStringLiteral("Converting ") + name +
                           QStringLiteral(" data.") + QStringLiteral("\n"));
        fraProgress->Visible(true);
    } else {
        (void)blnLoadDataSet;
        lblAction->Caption(QStringLiteral("Loading ") + name + QStringLiteral(" data - Please Wait..."));
        fraProgress->Visible(false);
    }
    Refresh();
    // The work that follows keeps this thread busy, so the panel is painted now. User input is
    // left out, so a click cannot start a second action in the middle of the first.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmLogin::InitialiseOverallProgress(long lngMax)
{
    // Two limits are kept: the count itself, which may be 0, and the bar's maximum, which is at
    // least 1. With 0 items UpdateProgress holds the value at 0, so the bar stays empty rather
    // than filling up.
    m_overallMax = std::max(0L, lngMax);
    prgOverall->Value(0);
    prgOverall->Max(static_cast<double>(std::max(1L, m_overallMax)));
}

void frmLogin::InitialiseItemProgress(long lngMax)
{
    m_itemMax = std::max(0L, lngMax);
    prgItem->Value(0);
    prgItem->Max(static_cast<double>(std::max(1L, m_itemMax)));
}

// An empty caption gives the standard one. Visibility is set before placeProgress, which leaves
// space only for the bars that are shown.
void frmLogin::SetUpProgress(bool blnShowItem, const QString& strItemCaption, bool blnShowOverall,
                             const QString& strOverallCaption)
{
    lblItemProgress->Caption(strItemCaption.isEmpty() ? QStringLiteral("Current File") : strItemCaption);
    lblOverallProgress->Caption(strOverallCaption.isEmpty() ? QStringLiteral("Overall Progress") : strOverallCaption);
    lblItemProgress->Visible(blnShowItem);
    prgItem->Visible(blnShowItem);
    lblOverallProgress->Visible(blnShowOverall);
    prgOverall->Visible(blnShowOverall);
    placeProgress();
}

void frmLogin::placeProgress()
{
    // The bars shown stand one under the other from the top of the frame.
    double top = 300;
    // With both bars shown the labels stand at 300 and 990 and the bars at 570 and 1260, the last
    // ending at 1545 within the frame's 1800. If the first is hidden, the second moves up to 300.
    auto place = [&](forms::Label* l, forms::ProgressBar* p) {
        if (!p->Visible())
            return;
        l->Move(240, top, 11220, 255);
        p->Move(240, top + 270, 11220, 285);
        top += 690;
    };
    place(lblItemProgress, prgItem);
    place(lblOverallProgress, prgOverall);
}

void frmLogin::UpdateProgress(long lngItemIncrement, long lngOverallIncrement)
{
    // The value is held between 0 and the count given at the start, so an underestimated total
    // does no harm: at 8 of 10, a step of 5 stops at 10.
    auto advance = [](forms::ProgressBar* bar, long max, long inc) {
        const double value = std::clamp(bar->Value() + static_cast<double>(inc), 0.0, static_cast<double>(max));
        bar->Value(value);
    };
    advance(prgItem, m_itemMax, lngItemIncrement);
    advance(prgOverall, m_overallMax, lngOverallIncrement);
    // The work runs on this thread: the bars are drawn as they move.
    Refresh();
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Opens the selected data set and, once it has loaded, replaces this form with the main screen.
// Returns false when nothing is selected or the load fails, and the login screen then stays.
bool frmLogin::cmdContinue_Click()
{
    const int index = lstDataSets->ListIndex();
    if (index < 0 || index >= static_cast<int>(DataSetList.size())) {
        message(this, QStringLiteral("Please select a Data Set to open."), forms::vbExclamation);
        return false;
    }
    // A copy rather than a reference, because RefreshDataSets replaces DataSetList while the name
    // is still in use after a failed load.
    const QString name = DataSetList[static_cast<std::size_t>(index)].name;
    auto& g = *xavora::g;
    g.g_strCurrentDataSet = name;
    g.strLastDataSet = name;
    SetProcessingFrame(false, false, QString(), true);
    if (!VarSet::LoadDataSet(QString())) {
        // The panel is taken down and the list read again with the same data set selected, so the
        // user can retry or choose another.
        SetProcessingFrame(false, true, QString(), false);
        RefreshDataSets(name);
        return false;
    }
    // A new data set is set up before its main screen.
    Hide();
    frmSetUpOfferOnNewDataSet();
    xavora::ShowMainScreen();
    Hide();
    m_exiting = true;  // unloaded by the program, not by the user
    forms::Unload(*this);
    m_exiting = false;
    return true;
}

// Ends the program in a fixed order: the log entry, the timers, the other forms, this form and
// then the event loop. While synchronisation is being chosen it only returns to the list.
void frmLogin::cmdExit_Click()
{
    // While choosing what to synchronise, Exit reads "&Back" and leaves the choice.
    if (m_intTileMode == 3) {
        LeaveSyncChoice();
        endSyncChoiceButtons();
        return;
    }
    m_exiting = true;
    // A log that cannot be written must not keep the program from ending, so that error is
    // dropped.
    try {
        if (xavora::pf)
            xavora::pf->WriteLogFile(OVL_PROG_ENDING, QStringLiteral("End"));
    } catch (const vb::Error&) {
    }
    // The timers of every form stop first, so nothing runs while the forms go.
    for (forms::Form* f : forms::Form::Forms())
        for (forms::Control* c : f->controlList())
            if (auto* t = dynamic_cast<forms::Timer*>(c))
                t->Enabled(false);
    // Unloading changes which forms are loaded, so the loop runs over a list taken beforehand and
    // tests Loaded() again for each one.
    const std::vector<forms::Form*> others = forms::Form::Forms();
    for (forms::Form* f : others) {
        // This form is passed over so that it goes last, after the others have been logged and
        // unloaded.
        if (f == this || !f->Loaded())
            continue;
        ProgramLog::Write(f->Name() + QStringLiteral(" not closed down properly"));
        forms::Unload(*f);
    }
    forms::Unload(*this);
    endProgram();
}

// Lends the maintenance form this screen's controls, a way to refresh the list and the address of
// pm_strDataToShow, through which it can name the data set to select afterwards.
void frmLogin::cmdMaintenance_Click()
{
    frmMaintenanceLogin login;
    login.form = this;
    login.picVetDataSetHolder = picVetDataSetHolder;
    login.cmdHelp = cmdHelp;
    login.fraDataSetDetail = fraDataSetDetail;
    login.lblDataSetNameID = lblDataSetNameID;
    login.lblBusinessNameID = lblBusinessNameID;
    login.lblLastUpdatedID = lblLastUpdatedID;
    login.RefreshDataSets = [this] { RefreshDataSets(); };
    login.pm_strDataToShow = &pm_strDataToShow;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    frmMaintenanceShow(login);
    if (!pm_strDataToShow.isEmpty()) {
        if (xavora::g)
            xavora::g->strLastDataSet = pm_strDataToShow;
        RefreshDataSets(pm_strDataToShow);
        // Cleared after use, because RefreshDataSets prefers this name to the last data set used
        // and would otherwise go on selecting it at later refreshes.
        pm_strDataToShow.clear();
    }
}

namespace xavora {

// Sets g_bIsFileDataValid on each path through it. Code that asks for the list's file name with
// that flag then works on the sealed list or on the one that replaces it, so this runs before the
// list is read.
void CheckDataSetListSeal()
{
    auto& g = *xavora::g;
    // Only the vet program seals the list (its writers reseal it only there).
    if (g.conXavora <= 0) {
        g.g_bIsFileDataValid = true;
        return;
    }
    const QString file = os::joinPath(os::appPath(), kListFile);
    QString body, seal;
    if (!CRCStuff::ReadSumFile(body, seal, file)) {
        // A new installation: the list is made, and sealed, when first written.
        g.g_bIsFileDataValid = true;
        return;
    }
    // A provisional list is sealed here only if it holds nothing but blank lines, lines starting
    // with "#" and "[checksum]". A single other line, such as "[Settings]", sends it to the
    // ordinary seal test below.
    if (seal.trimmed() == kProvisionalSeal) {
        // Made but never written: only its header lines and the seal section.
        bool empty = true;
        for (const QString& line : body.split(QStringLiteral("\r\n"))) {
            const QString t = line.trimmed();
            if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')) && t != QStringLiteral("[checksum]"))
                empty = false;
        }
        if (empty) {
            CRCStuff::WriteUlvFileChecksum(QString(), file);
            // Tested again from the file rather than assumed, so a seal that was not written
            // properly leaves the list marked as not valid.
            g.g_bIsFileDataValid = CRCStuff::IsSealValid(file);
            return;
        }
    }
    g.g_bIsFileDataValid = CRCStuff::IsSealValid(file);
    if (!g.g_bIsFileDataValid)
        ProgramLog::Write(QStringLiteral("Data Set List failed its checksum - working on ") +
                          FileAndPath::IniFileName(INI_FILEDATA, false));
}

} // namespace xavora

void frmLogin::CheckFileDataSeal()
{
    xavora::CheckDataSetListSeal();
}

bool frmLogin::CheckScreenAndDateSettings()
{
    // Starts out as an invalid size with negative sides, so when no screen can be found the test
    // below fails as if the screen were too small.
    QSize screen;
    if (screenSource())
        screen = screenSource()();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    // Both sides must reach their limit: 1024 by 768 passes, while 1280 by 720 is refused for its
    // height.
    if (screen.width() < 1024 || screen.height() < 768) {
        ProgramLog::Write(QStringLiteral("Screen too small: %1 x %2").arg(screen.width()).arg(screen.height()));
        message(this, cnstScreenTooSmall, forms::vbCritical);
        return false;
    }
    if (!DateSettingTranslatesDates()) {
        ProgramLog::Write(QStringLiteral("Date setting does not translate dates"));
        message(this, cnstDatesNotTranslated, forms::vbCritical);
        return false;
    }
    return true;
}

// Returns true at once when no password is stored. Otherwise it asks again after each wrong entry,
// until the right one is typed or the user leaves the dialog, which gives false and makes
// ShowLoginForm end the program.
bool frmLogin::AskProgramPassword()
{
    const QString stored = storedProgramPassword();
    if (stored.isEmpty())
        return true;
    for (;;) {
        QString typed;
        if (!promptPassword(this, typed))
            return false;
        bool rehash = false;
        if (xavora::Passwords::VerifyPassword(typed, stored, &rehash)) {
            if (rehash) {
                // A hash can only be made from the password itself, and this is the moment when
                // the typed text is known to be right.
                const QString hashed = xavora::Passwords::HashPassword(typed);
                // A list that cannot be written keeps the old form until the next time.
                try {
                    // An empty result is not stored, because an empty entry means that there is no
                    // program password and would let the next start through without asking.
                    if (!hashed.isEmpty()) {
                        storeProgramPassword(hashed);
                        ProgramLog::Write(QStringLiteral("Program Password stored in its new form"));
                    }
                } catch (const vb::Error& e) {
                    ProgramLog::Write(QStringLiteral("Program Password not stored in its new form (") +
                                      QString::number(e.Number()) + QStringLiteral(": ") + e.Description() +
                                      QLatin1Char(')'));
                }
            }
            return true;
        }
        message(this, QStringLiteral("Invalid Password Please Try Again"), forms::vbExclamation);
    }
}

void frmLogin::cmdAddNewData_Click()
{
    frmVetNewRefreshArgs args;
    args.intMode = 1;
    args.owner = this;
    QString made;
    // Leaves the name empty when the form was cancelled, in which case the list and the selection
    // stay as they are.
    args.afterShow = [&made](const frmVetNewRefreshDetails& d) {
        if (!d.blnCancelled) made = d.newDataSet;
    };
    frmVetNewRefreshShow(args);
    if (!made.isEmpty()) RefreshDataSets(made);
}

// True means that a data set was made, even if opening it then fails. False means that the user
// declined, or left the name empty.
bool frmLogin::OfferNewDataSet()
{
    if (message(this,
                QStringLiteral("There are no Data Sets to open.\r\r"
                               "Would you like to make a new Data Set from the blank data now?"),
                forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
        return false;
    QString made, offered = QStringLiteral("FARM");
    while (made.isEmpty()) {
        // Each turn offers the latest suggestion: "FARM" at first, later a corrected name or the
        // one that was just tried.
        const QString name = forms::InputBox(QStringLiteral("Please enter a name for the new Data Set:"),
                                             QStringLiteral("New Data Set"), offered, this);
        if (name.trimmed().isEmpty())
            return false;
        // A name the data-set list cannot hold is asked for again, set right
        // (the user told to what and why); one of which nothing is left is
        // asked for again as it was.
        if (!Temp_Shared_Stuff::ListableDataSetName(name, &offered)) {
            message(this,
                    QStringLiteral("Unable to make the Data Set:\r\rInvalid Data Set Name - ") + name +
                        QStringLiteral("\r\n") +
                        (offered.isEmpty() ? Temp_Shared_Stuff::DataSetNameRule()
                                           : Temp_Shared_Stuff::DataSetNameSetRight(name, offered)),
                    forms::vbExclamation);
            if (offered.isEmpty()) offered = name;
            continue;
        }
        offered = name.trimmed();
        try {
            // An error is shown and leaves the made name empty, so the loop asks again with the
            // same name offered.
            VarSet::NewDataSet(name);
            made = name.trimmed();
        } catch (const vb::Error& e) {
            message(this, QStringLiteral("Unable to make the Data Set:\r\r") + e.Description(), forms::vbExclamation);
        }
    }
    // Selects the new data set first, since cmdContinue_Click opens whichever row is selected.
    RefreshDataSets(made);
    cmdContinue_Click();
    return true;
}

// Decides what follows the first showing. Maintenance opens after an update, when it was asked
// for, or when there is nothing to open. With a server folder set, an empty list does not count as
// nothing to open, because synchronising could fill it.
void frmLogin::FirstShown()
{
    const bool update = xavora::g && xavora::g->g_blnUpdate;
    const bool nothingToOpen = DataSetList.empty() && !syncServerLocationSet();
    if (update || pm_blnMaintenanceMode || nothingToOpen) {
        // Cleared before the maintenance form opens, so one request opens it once.
        pm_blnMaintenanceMode = false;
        cmdMaintenance_Click();
        // What the maintenance form brought in (a restore, a transfer in) is listed.
        if (!Loaded())
            return;
        if (DataSetList.empty())
            RefreshDataSets();
    }
    // Reached with an empty list when maintenance brought nothing in, or when only the server
    // folder could supply data sets.
    if (DataSetList.empty())
        OfferNewDataSet();
}

// Passing an empty function goes back to measuring the primary screen.
void frmLogin::SetScreenSizeSource(std::function<QSize()> source)
{
    screenSource() = std::move(source);
}

void frmLogin::SetProgramEndHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

void frmLogin::endProgram()
{
    // A handler that has been set takes the place of quitting altogether; the application is then
    // left running.
    if (endHandler()) {
        endHandler()();
        return;
    }
    // The quit is queued, not called directly. ShowLoginForm can reach this during the start,
    // before the event loop runs, when a direct quit would have no effect; the queued one waits
    // and ends the loop as soon as it starts.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// Writes test dates in the computer's short format and reads them back; the setting passes only if
// each returns unchanged.
bool DateSettingTranslatesDates()
{
    // 3 February shows up a swapped day and month: "03/02/2001" read with the month first comes
    // back as 2 March. The others cover days above 12, a year of the previous century and a leap
    // day.
    const vb::Date dates[] = {vb::DateSerial(2001, 2, 3), vb::DateSerial(2001, 12, 31), vb::DateSerial(1999, 1, 13),
                              vb::DateSerial(2024, 2, 29)};
    try {
        for (const vb::Date d : dates) {
            const QString text = vb::Format(vb::Variant(d), QStringLiteral("Short Date"));
            if (vb::CDate(vb::Variant(text)) != d)
                return false;
        }
    } catch (const vb::Error&) {
        // Text that cannot be read back as a date at all counts as a setting that does not work.
        return false;
    }
    return true;
}

namespace xavora {

// Does nothing if the login screen is already visible. Otherwise it checks the list, loads the
// form, makes the start checks and shows the form; a failed check or a password dialog left by the
// user ends the program through cmdExit_Click.
void ShowLoginForm(bool blnMaintenanceMode)
{
    auto& form = instance();
    if (!form)
        form = new frmLogin();
    frmLogin& f = *form;
    if (f.Loaded() && f.isVisible())
        return;
    // Comes before Load, whose handler reads the data-set list, and before the password check,
    // which reads its settings from the same file.
    f.CheckFileDataSeal();
    // A restore stopped between its data set's rename and its registration
    // is finished once the data-set list is known sound.
    if (xavora::g->g_bIsFileDataValid) BackupPMain::FinishStoppedArrivals();
    forms::Load(f);
    if (!f.CheckScreenAndDateSettings() || !f.AskProgramPassword()) {
        f.cmdExit_Click();
        return;
    }
    f.pm_blnMaintenanceMode = blnMaintenanceMode;
    // Shown before FirstShown, which may open the maintenance form or ask questions over this one.
    f.Show();
    f.FirstShown();
}

// Gives null when the form is not loaded, although the object itself still exists, so callers do
// not reach a login screen that has been closed.
frmLogin* LoginForm()
{
    auto& form = instance();
    return form && form->Loaded() ? form : nullptr;
}

namespace {

// The code below the screens finds the login screen and its processing panel
// through the seam (app/ui/LoginScreen.h).
const bool g_loginScreenRegistered = (RegisterLoginScreen([]() -> forms::Form* { return LoginForm(); },
                                                          []() -> ProcessingPanel* { return LoginForm(); }),
                                      true);

} // namespace

} // namespace xavora
