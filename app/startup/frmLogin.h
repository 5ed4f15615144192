#pragma once
// The login screen: the data sets of the program folder, Continue, Exit and
// Maintenance, the program password, and the processing panel a conversion
// reports its progress on.
#include "app/startup/VarSet.h"
#include "platform/forms/Form.h"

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
}

class frmLogin : public forms::Form {
public:
    frmLogin();

    // The data-set panel and its details.
    forms::PictureBox* picVetDataSetHolder = nullptr;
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

    // The data sets listed, in list order.
    std::vector<VarSet::DataSetListEntry> DataSetList;
    // The data set the login selects when it shows again (written by the
    // maintenance form).
    QString pm_strDataToShow;

    // Reads the data-set list afresh and rebuilds the list; the index of the
    // named data set when given and listed, else -1.
    void RefreshDataSets(const QString& strDataSetName = QString(), int* intIndexOut = nullptr);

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
    void placeProgress();
    void endProgram();

    long m_itemMax = 0;
    long m_overallMax = 0;
    bool m_exiting = false;
};

// True when dates written in the program's short date form read back as the
// same dates.
bool DateSettingTranslatesDates();

namespace xavora {

// Shows the login screen (the run's window until a data set is opened).
void ShowLoginForm();

// The login form while it is loaded, else nullptr (the conversion reports its
// progress on it).
frmLogin* LoginForm();

} // namespace xavora
