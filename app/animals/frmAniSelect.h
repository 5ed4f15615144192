#pragma once
// The animal chooser (herd list): the user types part of an ear tag,
// management code, pedigree name or number or electronic identifier, sees the
// matching cattle, opens an animal's record, prints the list and puts animals
// into the report groups A, B and C.  The diary opens it on a fixed list of
// animals (a fertility list, the last arrivals) with a cover label in place
// of the search box.  Always shown modally.
#include "app/ui/Resizer.h"
#include "platform/forms/Form.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class Menu;
class PictureBox;
class TextBox;
} // namespace forms

class ulvGrid;
class UlvCommand;
class UlvTextBox;

class frmAniSelect : public forms::Form, public ResizableForm {
public:
    frmAniSelect();
    ~frmAniSelect() override;

    // Prepares the loaded form for a caller: caption (empty: unchanged), cover
    // label (non-empty: hides the search and shows the label), the animals to
    // list (a dictionary of LSIDNo keys; anything else is ignored) and the
    // unexpected-events mode; then lists the animals.
    vb::Variant frmAniSelectSetupParams(const QString& strCaption, const QString& strCoverLabel,
                                        const vb::Variant& dicAnimalLimiter, bool bUnexpectedEvents);
    // Called by the animal record when it closes after a change: the list is
    // not refreshed.
    void frmAniSelectReload() {}

    // The search: by Enter in the search box, "Check &All >>" (check-all) and
    // the set-up.
    void DoSearch(bool blnCheckAll, bool blnValidation);
    // Opens the record of the animal on a grid row (beeps when the row holds none).
    void OpenRowAnimal(long lngRow);
    // The report-group menu for the animal on a grid row: prepares the
    // one-animal dictionary and returns the menu (nullptr when the row holds no animal).
    forms::Menu* PrepareGroupMenu(long lngRow);
    // Switches the age columns between days and months (F6).
    void SwitchDaysView();
    void cmdPrint_Click();
    void cmdGoUser_Click();
    // The focus check as ctl takes the focus: the controls before it are
    // checked, nearest first; on a failure the form beeps and the earliest
    // failing control gets the focus.  False when one failed.
    bool ValidateControlsBefore(forms::Control* ctl);

    // What is listed, and the column map.
    long AnimalsFound() const { return long(m_results.size()); }
    long ColumnOf(const QString& strKey) const;
    QString TotalLine() const { return m_strTotalLine; }
    bool UnexpectedEvents() const { return m_bUnexpectedEvents; }

    // How an animal's record is opened in place of the animal record screen
    // (a test's seam; empty: the record screen); given this form and the
    // animal's number.
    using RecordOpener = std::function<void(frmAniSelect&, long)>;
    static RecordOpener& AnimalRecordOpener();

    forms::Frame* fraTop = nullptr;
    forms::Label* lblSearch = nullptr;
    forms::TextBox* txtEarTag = nullptr;
    forms::CommandButton* cmdGoUser = nullptr;
    forms::PictureBox* picControlCover = nullptr;
    forms::Label* lblControlCover = nullptr;
    forms::Frame* fraSelect = nullptr;
    forms::FlexGrid* msgAniSelect = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;
    forms::Menu* MnuXavGpMain = nullptr;

    // The grid's wrapper (bar-code matching, click sorting), made at load.
    std::unique_ptr<ulvGrid> ulvmsgAniSelect;

private:
    void buildControls();
    void buildMenu();
    void Form_Load();
    void Form_Activate();
    void Form_Unload(int& Cancel);
    void Form_KeyDown(int& KeyCode, int Shift);
    void FillGrid(bool blnFirstLoad, bool blnShowEID);
    void FillUnexpectedEvents();
    void ApplyDaysView();
    void RemoveTotalLine();
    void AddTotalLine();
    void ShowBusy(const QString& strMessage);
    void HideBusy();
    void OpenAnimal(long lngLSIDNo);
    void GroupCommand(const QString& strGroup, char chAction);
    void BuildValidationList();

    std::vector<forms::Control*> m_validationList;
    bool m_validating = false;

    struct Found {
        vb::Variant v[17];   // values 1..16
    };
    std::vector<Found> m_results;
    std::map<QString, long> m_colMap;
    std::shared_ptr<vb::Dictionary> m_dicLimiter;
    std::shared_ptr<vb::Dictionary> m_dicOneAnimal;
    bool m_bUnexpectedEvents = false;
    QString m_strLastSearch;
    QString m_strLastMode;
    int m_intDaysView = 0;   // 1 days, 2 months, 0 not applied
    QString m_strTotalLine;
    QString m_strCoverLabel;

    std::unique_ptr<UlvTextBox> m_txtEarTag;
    std::vector<std::unique_ptr<UlvCommand>> m_commands;
};
