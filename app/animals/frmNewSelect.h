#pragma once
// The action and report launcher ("Select Actions"): area buttons on the left,
// the list of codes of the current area, up to two rows of parameter controls
// and "&Go ---->".  Mode "ACT" runs actions that change data, mode "RPT"
// reports; an other mode narrows the form to one special list under the
// Others area.  The form remembers the area, the entry and the parameter
// values of its last use in the global state object and restores them the
// next time it opens.
#include "app/animals/frmNewSelectEntry.h"
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class ProgressBar;
class TextBox;
}
namespace jet::ado { class Recordset; }
class CImportFile;
class CProgressBar;
class clsCTS_CattleHoldings;
class ulvCheckBox;
class ulvCombo;
class ulvGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

class frmNewSelect : public forms::Form {
public:
    frmNewSelect();
    ~frmNewSelect() override;

    // Prepares the form after it is loaded and before it is shown: mode "ACT"
    // or "RPT", whether an other mode is used, the other mode ("XavSL",
    // "EXPR", ...), the all-options flag and a flag that is kept and unused.
    vb::Variant frmNewSelectSetUpParams(const QString& strMode, bool blnUseOther, const QString& strOtherMode,
                                        bool blnAllOptions, bool blnFlag5 = false);
    // Puts the remembered parameter values back into the enabled parameter controls.
    void FillInBoxes();

    // Extracts a recording organisation's self-extracting archive into the
    // folder, in-process: every file entry is written under its cleaned file
    // name alone (no folders, no characters a file name may not hold), and
    // nothing from the archive is run.  False when the archive cannot be read.
    static bool ExtractRecordingArchive(const QString& strArchive, const QString& strFolder);

    // ---- Controls
    forms::CommandButton *cmdAccounts = nullptr, *cmdCattle = nullptr, *cmdField = nullptr, *cmdSheep = nullptr,
                         *cmdDeadstock = nullptr, *cmdOther = nullptr, *cmdAbandon = nullptr, *cmdHelp = nullptr,
                         *cmdCommit = nullptr;
    forms::Frame* fraStats = nullptr;
    forms::FlexGrid* msgStats = nullptr;
    forms::ComboBox *cboParamOne = nullptr, *cboParamTwo = nullptr;
    forms::Label *lblParamOne = nullptr, *lblParamTwo = nullptr, *lblDateFrom = nullptr, *lblDateTo = nullptr,
                 *lblExtraDate = nullptr, *lblExtraInfo = nullptr, *lblParam1 = nullptr, *lblParam2 = nullptr,
                 *lblAction = nullptr;
    forms::DTPicker *dtpFrom = nullptr, *dtpTo = nullptr, *dtpExtraDate = nullptr;
    forms::TextBox *txtActionAmount = nullptr, *txtParam1 = nullptr, *txtParam2 = nullptr, *txtProgress = nullptr,
                   *txtTabFocus = nullptr;
    forms::CheckBox* chkUseDate = nullptr;
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::ProgressBar* prgProgress = nullptr;
    forms::Frame* fraDairyEnts = nullptr;
    forms::FlexGrid* msgDairyEnts = nullptr;
    forms::CommonDialog* CD = nullptr;

    // ---- State the caller and the tests read
    QString Mode() const { return m_mode; }
    QString OtherMode() const { return m_otherMode; }
    QString CurrentArea() const { return m_area; }
    QString CurrentCode() const { return m_currentCode; }
    bool DataChanged() const { return m_dataChanged; }
    QString ParamOneMode() const { return m_cboParamOneMode; }

    // ---- Event handlers
    void cmdCommit_Click();
    void areaButton_GotFocus(forms::CommandButton* button);
    void msgStats_GotFocus();
    void msgStats_RowColChange();
    void cboParamOne_Click();
    void cboParamOne_KeyDown(int& KeyCode, int Shift);
    // The per-code set-up (forced: as if the list had the focus).
    void SetUpForCode(bool blnForce);
    // Validates one parameter control (true = valid).
    bool ValidateControl(forms::Control* ctrl);
    // Validates the visible, enabled controls before ctrl in tab order; on a
    // failure beeps, focuses the earliest failing one and gives false.
    bool ValidationSweep(forms::Control* ctrl);

    // Progress of the import object.
    void StartProgress(const QString& strDesc, long lngMin, long lngMax);
    void UpdateProgress(long lngValue, const QString& strDesc);
    void EndProgress(const QString& strDesc);
    void ShowMax(const QString& strDesc);

private:
    void buildControls();
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_Activate();
    void wrap();
    void unwrap();
    void showArea(const QString& area);
    void buildList();
    void fillGrid();
    void markArea();
    forms::CommandButton* areaButton(const QString& area) const;
    QString areaOf(forms::CommandButton* button) const;
    int areaTabIndex(const QString& area) const;
    void selectRow(long row);
    bool positionOnCode(const QString& code);
    bool listActive() const;
    void resetParameters();
    void placeDateRange(int row);
    void applySource(long source);
    void loadSources();
    void loadHoldings();
    void loadUserReports();
    long chosenSource() const;
    bool findSource(const QString& title, long* code = nullptr) const;
    void showBusy(const QString& text, bool blnNoPrefix = false, bool blnFullHeight = false);
    void hideBusy();
    void runAction();
    void runReconciliation();
    void runEventMerge();
    void runEventsFromTreatments();
    void runRecordingMerge();
    void openReconciliationReport(const QString& code, const vb::Variant& from, const QString& file, long recType,
                                  const QString& extra);
    bool refuseReportingOnly();
    void storeMemory();
    void releaseImport();
    void hookImportEvents();

    QString m_mode, m_otherMode, m_area;
    bool m_allOptions = false, m_flag5 = false;
    std::shared_ptr<jet::ado::Recordset> m_rsList, m_rsSources, m_rsParamList;
    QStringList m_holdings;
    QStringList m_reportFiles;
    long m_rememberedPos = 1;
    bool m_activationPending = false, m_firstFocus = false, m_otherLayout = false, m_dataChanged = false,
         m_reopenPending = false, m_setUpPending = false;
    forms::Control* m_focusAtActivation = nullptr;
    QString m_cboParamOneMode;
    QString m_cacheArea, m_cacheCode, m_cacheParamArea, m_cacheParamCode;
    QString m_currentCode;

    std::unique_ptr<UlvCommand> m_cmd[9];
    std::unique_ptr<ulvGrid> m_gridStats, m_gridEnts;
    std::unique_ptr<ulvCombo> m_cboOne, m_cboTwo;
    std::unique_ptr<UlvDTPicker> m_dtpFrom, m_dtpTo, m_dtpExtra;
    std::unique_ptr<UlvTextBox> m_txtAmount, m_txtParam1, m_txtParam2;
    std::unique_ptr<ulvCheckBox> m_chkUseDate;
    std::unique_ptr<CProgressBar> m_progress;
    std::unique_ptr<CImportFile> m_CImport;
    std::shared_ptr<clsCTS_CattleHoldings> m_clsCTS_CattleHoldings;
};

namespace xavora {
} // namespace xavora
