#pragma once
// The diary: the farm's, the payroll's or the ledger's notes and reminders in
// a taggable grid with filters by type, text and dates; a note is added or
// amended in the reminder detail form, a system entry is run, and the herd's
// infectious diseases are shown as tiles on the right.
#include "app/main/frmScheduleEntry.h"
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class PictureBox;
class VScrollBar;
class TextBox;
} // namespace forms

class clsBlockDisplay;
class ulvCheckBox;
class ulvCombo;
class ulvGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;


class frmSchedule : public forms::Form, public ResizableForm {
public:
    // The grid's columns.
    enum DiaryColumn {
        colSchID = 0, colTagText, colTag, colSchDate, colGroupDesc, colComplete, colSchDesc, colSchSys,
        colSchDone, colSchDateLng, colSchSysType, colCompleteText, kDiaryColumns
    };
    // Row data of the add row.
    static constexpr long kAddRowData = 3;
    static inline const QString kAddRowText = QStringLiteral("***ADD A NEW REMINDER***");
    // The disease panel's width (twips).
    static constexpr double kNotesPanelWidth = 3135;

    frmSchedule();
    ~frmSchedule() override;

    // Prepares the loaded diary for its owner (farm diary, or the payroll or
    // ledger diary for owners "frmPRIntro" and "frmLMIntro") and loads it.
    void frmScheduleSetUpParams(forms::Form* owner);
    // Loads the diary again after a system entry started from it has finished.
    void frmScheduleReload();

    // Fills the grid from the diary query; without force only when a filter
    // changed since the last load.
    void LoadDiary(bool blnForce);
    void FormatDiaryGrid();
    void AddNewReminderRow();
    void HoldButtons(bool blnHold);
    void CreateDiseasePanel();

    // Focus validation of the filters.
    void BuildValidationList();
    bool ValidateControlsBefore(forms::Control* ctl);
    bool ValidateFilterControl(forms::Control* ctl);

    // A double-click (or Enter) on the grid's current row.
    void msgSchedule_DblClick();

    bool pm_blnPRMode = false;
    bool pm_blnLMMode = false;
    // How often the grid was filled (for the checks that a filter reloads once).
    int LoadCount() const { return m_loadCount; }
    bool SystemEntryWaiting() const { return m_sysEntryWaiting; }
    ulvGrid* GridWrapper() const { return m_grid.get(); }
    // The block display of the disease panel.
    std::shared_ptr<clsBlockDisplay> BlockDisplay() const { return m_blockDisplay; }
    forms::Form* OwnerForm() const { return m_owner; }
    // The column map, rebuilt at each load.
    int Column(const QString& name) const { return m_columns.value(name, -1); }

    // Controls.
    forms::Frame* Frame1 = nullptr;
    forms::Label* lblType = nullptr;
    forms::ComboBox* cboType = nullptr;
    forms::Label* lblSearch = nullptr;
    forms::TextBox* txtSearchText = nullptr;
    forms::CheckBox* chkUseDate = nullptr;
    forms::Label* lblFrom = nullptr;
    forms::DTPicker* dtpSelDFrom = nullptr;
    forms::Label* lblTo = nullptr;
    forms::DTPicker* dtpSelDTo = nullptr;
    forms::Frame* fraSchedule = nullptr;
    forms::FlexGrid* msgSchedule = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    // The disease panel and its tile template.
    forms::PictureBox* picNotesHolder = nullptr;
    forms::VScrollBar* scrNotes = nullptr;
    forms::PictureBox* picInnerNoteHolder = nullptr;
    forms::PictureBox* PicNote = nullptr;
    forms::Label* lblInfName = nullptr;
    forms::PictureBox* PicInfDetails = nullptr;
    forms::Label* lblInfInfected = nullptr;
    forms::Label* lblInfTick = nullptr;
    forms::Label* lblInfLast = nullptr;
    forms::Label* lblInfLastDate = nullptr;
    forms::Label* lblInfNext = nullptr;
    forms::Label* lblInfNextDate = nullptr;

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_KeyDown(int& KeyCode, int Shift);
    void fixModeGroup();
    void openTypeList();
    QString currentTypeFilter() const;
    jet::RecordsetPtr& modeRecordset();
    void fillGridFromRecordset(const jet::RecordsetPtr& rs);
    void scrollSelectedRowToTop();
    void updateTagCaption();
    void chkUseDate_Click();
    void cmdPrint_Click();
    void controlGotFocus(forms::Control* ctl);
    void releaseWrappers();
    void dockNotesPanel();

    forms::Form* m_owner = nullptr;
    jet::RecordsetPtr m_rsTypes;
    bool m_loaded = false;
    QString m_lastType, m_lastSearch, m_lastFrom, m_lastTo;
    bool m_sysEntryWaiting = false;
    bool m_heldEnabled[5] = {false, false, false, false, false};
    QHash<QString, int> m_columns;
    std::shared_ptr<clsBlockDisplay> m_blockDisplay;
    std::vector<forms::Control*> m_validationList;
    bool m_validating = false;
    int m_loadCount = 0;
    long m_recordCount = 0;

    std::unique_ptr<ulvCombo> m_cboType;
    std::unique_ptr<UlvTextBox> m_txtSearch;
    std::unique_ptr<ulvCheckBox> m_chkUseDate;
    std::unique_ptr<UlvDTPicker> m_dtpFrom, m_dtpTo;
    std::unique_ptr<ulvGrid> m_grid;
    std::unique_ptr<UlvCommand> m_buttons[5];
};

namespace xavora {

// The loaded diary, or nullptr.
frmSchedule* ScheduleForm();

} // namespace xavora
