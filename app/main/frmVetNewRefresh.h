#pragma once
// The data-refresh screen: "Add New Data" makes a new client data set from
// the farm's file, "Refresh Data" imports the farm's newer file into the open
// data set, "Edit Client Details" edits the main screen's client panel.  The
// import reports its stages through the progress panel and a bar per stage,
// and the quality of the farm's recent records on the quality gauges; once
// the file is in, the screen shows them until it is closed.
#include "libs/animals/imports/ImportProgressOwner.h"
#include "platform/forms/Form.h"

#include <QStringList>

#include <memory>

class cImport_Functions;
class clsSimpleGraphs;
namespace vb { class Variant; }

namespace forms {
class ComboBox;
class CommonDialog;
class CommandButton;
class Frame;
class Label;
class PictureBox;
class TextBox;
} // namespace forms

class frmVetNewRefresh : public forms::Form, public ulvanimals::ImportProgressOwner {
public:
    frmVetNewRefresh();
    ~frmVetNewRefresh() override;

    // Mode 1 "Add New Data", 2 "Refresh Data", 3 "Edit Client Details".  Mode
    // 3 fills the boxes from the main screen's client panel; modes 1 and 2
    // offer the import sources (mode 2 the data set's own first) and the
    // farm's file.  False (nothing to show) for any other mode.
    bool SetUpParams(int& intMode);
    int Mode() const { return m_intMode; }
    // The data set "Add New Data" made (its name), empty before.
    QString NewDataSetName() const { return m_strNewDataSet; }
    // "&Proceed" of modes 1 and 2: the farm's file imported; True when it was
    // (the screen then closes), otherwise the reason is told and the screen
    // stays.
    bool ProceedWithImport();
    bool wasCancelled() const { return m_cancelled; }
    // Shows the main and the second progress line on the progress panel,
    // makes the panel visible and lets the screen repaint.
    void UpdateProgress(const QString& strMajor, const QString& strMinor) override;

    forms::Frame* fraEdit = nullptr;
    forms::TextBox *txtUniqueClientRef = nullptr, *txtName = nullptr, *txtBusName = nullptr, *txtHolding = nullptr,
                   *txtTel1 = nullptr, *txtTel2 = nullptr, *txtCom1 = nullptr, *txtCom2 = nullptr,
                   *txtUID = nullptr;
    // Modes 1 and 2: the data source, the farm's file and the data set's name.
    forms::Frame* fraImport = nullptr;
    forms::Label *lblSource = nullptr, *lblFileLocation = nullptr, *lblDataSetName = nullptr;
    forms::ComboBox* cboSource = nullptr;
    forms::TextBox *txtFileLocation = nullptr, *txtDataSetName = nullptr;
    forms::CommandButton* cmdBrowse = nullptr;
    forms::CommonDialog* dlgFile = nullptr;
    forms::Frame* fraProgress = nullptr;
    forms::Label *lblProgressMajor = nullptr, *lblProgressMinor = nullptr;
    // Modes 1 and 2: a bar for each of the import's six stages (reading the
    // file, checking its quality, the animals, their genealogy, the events,
    // the recordings), and the quality of the farm's data of the last two
    // years: the overall gauge and the five part gauges (PicQuality 0 to 4;
    // a sixth, 5, is never drawn and stays hidden).  Refreshing rates the
    // open data set's records when the screen is prepared.
    forms::Frame* fraStages = nullptr;
    forms::PictureBox* picProgressBar[6] = {};
    forms::Label* lblStage[6] = {};
    forms::Frame* fraQuality = nullptr;
    forms::PictureBox* picQualityGraph = nullptr;
    forms::Label* lblQualityGraph = nullptr;
    forms::PictureBox* PicQuality[6] = {};
    forms::Label* lblQuality[6] = {};
    forms::CommandButton *cmdSave = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

    // Stage intStage (1 to 6) of the import at intPercent.
    void ShowStage(int intStage, int intPercent);
    // The quality results (the overall quality and the five parts at 1 to
    // 6) on the gauges; before the final call they move a little about them.
    void ShowQuality(const vb::Variant& vntQuality, bool bFinalCall);
    // What stage intStage's bar shows (0 to 100), -1 before the stage began.
    int StagePercent(int intStage) const;
    // The quality results the gauges were last drawn from exactly (the
    // overall quality and the five parts at 1 to 6); Empty before.
    const vb::Variant& QualityShown() const;
    // True once the farm's file is in: the screen then shows the stages and
    // the gauges, and its one button left closes it.
    bool Imported() const { return m_imported; }

private:
    void rateOpenDataSet();
    void showImportDone(const QString& strFile);
    void browseForFile();
    void placeFor(int intMode);
    bool m_cancelled = true;
    int m_intMode = 0;
    QString m_strNewDataSet;
    // Code and file filter of each source offered, in list order.
    QStringList m_sourceCodes, m_sourceFilters;
    // The import helper that draws the stage bars, and the one that draws
    // the gauges (each remembers the last value it drew).
    std::shared_ptr<cImport_Functions> m_stageBars, m_gauges;
    std::shared_ptr<clsSimpleGraphs> m_sgPB[6], m_sgMain, m_sg[6];
    int m_stagePercent[6] = {-1, -1, -1, -1, -1, -1};
    std::unique_ptr<vb::Variant> m_qualityShown;
    bool m_imported = false;
};
