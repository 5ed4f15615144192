#pragma once
// The data-refresh screen: "Add New Data" makes a new client data set from
// the farm's file, "Refresh Data" imports the farm's newer file into the open
// data set, "Edit Client Details" edits the main screen's client panel.  The
// import reports its stages through the progress panel.
#include "libs/animals/imports/ImportProgressOwner.h"
#include "platform/forms/Form.h"

#include <QStringList>

namespace forms {
class ComboBox;
class CommonDialog;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace forms

class frmVetNewRefresh : public forms::Form, public ulvanimals::ImportProgressOwner {
public:
    frmVetNewRefresh();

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
    forms::CommandButton *cmdSave = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

private:
    void browseForFile();
    void placeFor(int intMode);
    bool m_cancelled = true;
    int m_intMode = 0;
    QString m_strNewDataSet;
    // Code and file filter of each source offered, in list order.
    QStringList m_sourceCodes, m_sourceFilters;
};
