#pragma once
// "Do Action": a small modal dialog that carries out one action chosen by its
// caller.  Mode "LSG" moves one animal to a new management group (or amends
// or deletes one group-move record); mode "ETO" creates an observation event
// for every animal treated with a chosen treatment or observation item; mode
// "SAB" exports a herd's events to a milk-recording organisation.
// After it closes, g_strLastAmendedItem names what was written.
#include "platform/forms/Form.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <memory>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class DTPicker;
class Frame;
class Label;
class ProgressBar;
class TextBox;
}
namespace jet::ado { class Recordset; }
class CImportFile;
class CProgressBar;
class ulvCombo;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;
class ulvCheckBox;

class frmDoAction : public forms::Form {
public:
    frmDoAction();
    ~frmDoAction() override;

    // Prepares the dialog for the mode; True when it is ready to be shown,
    // False when it must not be (the caller then unloads it).
    bool frmDoActionSetUpParams(const QString& strMode, bool blnParameterOne, long lngParameterOne,
                                const QString& strParameterOne, long lngParameterTwo);

    // ---- Controls
    forms::Frame *fraLSGroup = nullptr, *fraCreateFrom = nullptr, *fraProcessing = nullptr;
    forms::DTPicker* dtpLSGroupDate = nullptr;
    forms::ComboBox *cboLSGroupOperator = nullptr, *cboLSGroup = nullptr, *cboLSGroupFrom = nullptr;
    forms::TextBox* txtLSGroupComment = nullptr;
    forms::ComboBox *cboCreateFromCreate = nullptr, *cboCreateFromFrom = nullptr;
    forms::ProgressBar* prgProgress = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::CommandButton *cmdCommit = nullptr, *cmdAbandon = nullptr, *cmdDelete = nullptr, *cmdHelp = nullptr;
    forms::CommonDialog* CD = nullptr;
    // Recorder export ("SAB").
    forms::Frame* fraRecorderExport = nullptr;
    forms::ComboBox *cboSABOrganisation = nullptr, *cboSABHerds = nullptr;
    forms::DTPicker *dtpSABRecDate = nullptr, *dtpSABRecsFrom = nullptr;
    forms::CheckBox* chkSABReOutput = nullptr;
    // The labels of all frames, by index.
    forms::Label* lblDoAction(int index) const;

    QString Mode() const { return m_strMode; }

    void cmdCommit_Click();
    void cmdDelete_Click();
    // The focus check as the focus enters ctrl: the controls in use before it
    // must pass; on a failure beeps, focuses the earliest failing one and
    // gives false.
    bool FocusCheck(forms::Control* ctrl);

private:
    void buildControls();
    void wrap();
    void unwrap();
    bool setUpGroupMove();
    bool setUpEventsFromTreatment();
    void fillGroupList();
    void refreshGroupFrom();
    bool checkControl(forms::Control* ctrl);
    bool positionOn(const jet::RecordsetPtr& rs, const QString& field, const QString& text);
    bool positionOn(const std::shared_ptr<jet::ado::Recordset>& rs, const QString& field, const QString& text);
    void proceedGroupMove();
    void proceedEventsFromTreatment();
    void showBusy(const QString& text);
    void hideBusy();
    void finish(const QString& result);
    // Recorder export ("SAB").
    void buildRecorderExportControls();
    bool setUpRecorderExport();
    void herdSetUp(const QString& strHerd);
    void reOutputClick();
    bool checkRecorderExportControl(forms::Control* ctrl);
    void recorderExportCtrlO();
    void proceedRecorderExport();
    void showRejected();

    QString m_strMode;
    bool m_blnParameterOne = false;
    long m_lngParameterOne = 0;
    QString m_strParameterOne;
    long m_lngParameterTwo = 0;
    bool m_loading = false, m_amend = false;
    int m_groupScope = 0;

    jet::RecordsetPtr m_rsOperators, m_rsOtherMoves, m_rsCreate, m_rsFrom;
    std::shared_ptr<jet::ado::Recordset> m_rsGroups;
    std::vector<forms::Label*> m_labels;

    std::unique_ptr<ulvCombo> m_cbo[5];
    std::unique_ptr<UlvDTPicker> m_dtp;
    std::unique_ptr<UlvTextBox> m_txtComment;
    std::unique_ptr<UlvCommand> m_cmd[4];
    std::unique_ptr<CProgressBar> m_progress;
    std::unique_ptr<CImportFile> m_CImport;

    // Recorder export ("SAB"): lists, the herd's watermark and the dialog dates.
    std::shared_ptr<jet::ado::Recordset> m_rsMRO, m_rsHerds;
    Animal_Functions::SABHerdDictionary m_dicHerds;
    bool m_sabFound = false, m_sabFirstExport = false;
    long m_sabLast[3] = {0, 0, 0}, m_sabPrev[3] = {0, 0, 0};
    vb::Date m_sabLastDate, m_sabPrevFrom, m_sabDefaultRecDate, m_sabFallbackFrom;
    std::unique_ptr<ulvCombo> m_cboSAB[2];
    std::unique_ptr<UlvDTPicker> m_dtpSAB[2];
    std::unique_ptr<ulvCheckBox> m_chkSAB;
};
