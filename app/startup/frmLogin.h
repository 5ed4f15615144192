#pragma once
// The login screen: the data sets of the program folder, Continue, Exit and
// Maintenance, the program password, and the processing panel a conversion
// reports its progress on.
#include "app/startup/VarSet.h"
#include "app/startup/frmLoginEntry.h"
#include "app/ui/LoginScreen.h"
#include "platform/forms/Form.h"

#include <memory>

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace forms {
class CommandButton;
class Frame;
class Label;
class ListBox;
class PictureBox;
class ProgressBar;
class VScrollBar;
}
class clsBlockDisplay;
namespace Xav_Functions { struct SyncServerView; }

class frmLogin : public forms::Form, public xavora::ProcessingPanel {
public:
    frmLogin();
    ~frmLogin() override;

    // The data-set panel: one tile per data set (the template PicDataHolder
    // element 0 and its line arrays), the scroll bar beside them, and the key
    // of the synchronisation symbols shown while the user chooses what to
    // synchronise.  The hidden list backs the tiles: its selection is the
    // data set Continue opens.
    forms::PictureBox* picVetDataSetHolder = nullptr;
    forms::PictureBox* PicDataHolder = nullptr;
    forms::VScrollBar* scrVetDatasetScroller = nullptr;
    forms::PictureBox* picSyncKey = nullptr;
    forms::PictureBox* PicDataSyncSymbol2 = nullptr;
    forms::PictureBox* PicDataSyncSymbol3 = nullptr;
    forms::PictureBox* picDataSyncSymbol4 = nullptr;
    forms::ListBox* lstDataSets = nullptr;
    forms::Frame* fraDataSetDetail = nullptr;
    forms::Label* lblDataSetName = nullptr;
    forms::Label* lblDataSetNameID = nullptr;
    forms::Label* lblBusinessName = nullptr;
    forms::Label* lblBusinessNameID = nullptr;
    forms::Label* lblLastUpdated = nullptr;
    forms::Label* lblLastUpdatedID = nullptr;
    // The processing panel shown while a data set is loaded or converted.
    forms::PictureBox* picProcessing = nullptr;
    forms::Label* lblAction = nullptr;
    forms::Frame* fraProgress = nullptr;
    forms::Label* lblItemProgress = nullptr;
    forms::ProgressBar* prgItem = nullptr;
    forms::Label* lblOverallProgress = nullptr;
    forms::ProgressBar* prgOverall = nullptr;
    // Buttons.
    forms::CommandButton* cmdContinue = nullptr;
    forms::CommandButton* cmdMaintenance = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::CommandButton* cmdExit = nullptr;
    // Shown when the installation synchronises with a server folder
    // ([onfarm] "Server Location"): "S&ynchronise" opens the choice of what to
    // synchronise, "&Proceed" then carries it out (Exit, reading "&Back",
    // leaves the choice).
    forms::CommandButton* cmdSync = nullptr;
    // A new client data set made from the farm's file.
    forms::CommandButton* cmdAddNewData = nullptr;

    // The data sets listed, in list order.
    std::vector<VarSet::DataSetListEntry> DataSetList;
    // The data set the login selects when it shows again (written by the
    // maintenance form).
    QString pm_strDataToShow;

    // Reads the data-set list afresh and rebuilds the list; the index of the
    // named data set when given and listed, else -1.
    void RefreshDataSets(const QString& strDataSetName = QString(), int* intIndexOut = nullptr);

    // The tiles of the data sets, rebuilt with the list (nullptr before).
    clsBlockDisplay* DataSetTiles() const { return m_clsDataSets.get(); }
    // A click on the tile with that index selects its data set; a
    // double-click opens it (while choosing what to synchronise, both step
    // the tile's choice).
    void PicDataHolder_Click(int Index);
    void PicDataHolder_DblClick(int Index);

    // Choosing what to synchronise: the server's data sets as tiles (the
    // data-set list of strServerFolder), those named in strBothList (the comma
    // list of the data sets registered both here and on the server) marked
    // to synchronise.  Leaving gives the choice made on each tile kept and
    // puts the local tiles back.
    struct SyncChoice {
        int NoteVisID = 0;
        int SyncTag = 0;
        QString DataSetFileName;
    };
    void EnterSyncChoice(const std::vector<VarSet::DataSetListEntry>& serverList, const QString& strServerFolder,
                         const QString& strBothList);
    std::vector<SyncChoice> LeaveSyncChoice();
    bool InSyncChoice() const { return m_intTileMode == 3; }

    // The processing panel: reset puts the data-set panel back; convert shows
    // the converting text and the progress frame; otherwise (load) a loading
    // text without progress bars.
    void SetProcessingFrame(bool blnConvert, bool blnReset, const QString& strCaption, bool blnLoadDataSet);
    void InitialiseOverallProgress(long lngMax);
    void InitialiseItemProgress(long lngMax);
    // Shows or hides the two bars with their captions (empty: "Current File",
    // "Overall Progress") and places the ones shown.
    void SetUpProgress(bool blnShowItem, const QString& strItemCaption, bool blnShowOverall,
                       const QString& strOverallCaption);
    // Advances both bars, never beyond their maxima nor below 0.
    void UpdateProgress(long lngItemIncrement, long lngOverallIncrement);

    // The buttons' work.
    // Opens the chosen data set and shows the main screen; True when opened.
    bool cmdContinue_Click();
    void cmdExit_Click();
    void cmdMaintenance_Click();
    void cmdSync_Click();
    // "Add New Data": the data-refresh screen makes a client data set from a
    // farm's file; its tile is then listed and selected.
    void cmdAddNewData_Click();

    // Start-up checks, in the order the login runs them.
    // The data-set list file's seal: sets g.g_bIsFileDataValid.
    void CheckFileDataSeal();
    // False (after saying why) below 1024 x 768 pixels or with a date setting
    // that does not translate dates.
    bool CheckScreenAndDateSettings();
    // The program password when the data-set list has one: False when the
    // user leaves without the right one.
    bool AskProgramPassword();
    // With no data set listed: offers a new one made from the reference data
    // set and opens it.  True when one was made.
    bool OfferNewDataSet();
    // What the login does by itself when it has come up: it presses
    // Maintenance when a program update has just run (g.g_blnUpdate), in its
    // maintenance mode, and when no data set is listed and the installation
    // does not take its data sets from a server (a newcomer may restore a
    // backup or take a transfer in there); then, while still no data set is
    // listed, it offers a new one.
    void FirstShown();

    // The maintenance mode: the login opens the maintenance form by itself
    // when it comes up (once).
    bool pm_blnMaintenanceMode = false;

    // The refusal texts.
    static const QString cnstScreenTooSmall;
    static const QString cnstDatesNotTranslated;

    // Seams: the screen size checked (the primary screen's by default) and
    // what ends the program after Exit or a refusal (quits the application
    // by default).  Empty restores the default.
    static void SetScreenSizeSource(std::function<QSize()> source);
    static void SetProgramEndHandler(std::function<void()> handler);

private:
    void showDetail(int index);
    void buildTiles(const std::vector<VarSet::DataSetListEntry>& list, const QString& strFolder,
                    const QString& strAutoScroll);
    void wireTiles();
    void placeProgress();
    void endProgram();
    // The buttons put back as they are outside the choice of what to synchronise.
    void endSyncChoiceButtons();

    std::unique_ptr<clsBlockDisplay> m_clsDataSets;
    // The server side of the choice of what to synchronise while it is open.
    std::unique_ptr<Xav_Functions::SyncServerView> m_syncView;
    int m_intTileMode = 2;
    long m_itemMax = 0;
    long m_overallMax = 0;
    bool m_exiting = false;
};

namespace xavora {

// The login form while it is loaded, else nullptr (the conversion reports its
// progress on it).
frmLogin* LoginForm();

} // namespace xavora
