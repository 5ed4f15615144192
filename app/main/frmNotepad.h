#pragma once
// The note editor: one vet note as rich text with the name and position of
// the person who wrote it.  A plain editor: the block list fills it through
// its properties, shows it modally and reads back what the user chose; the
// form itself reads and writes no data.
#include "libs/shared/blocks/BlockEditors.h"
#include "platform/forms/Form.h"

#include <map>
#include <memory>

namespace forms {
class Button;
class ComboBox;
class CommandButton;
class Control;
class Frame;
class Label;
class PictureBox;
class RichTextBox;
class Toolbar;
}
class ulvCombo;
class UlvCommand;

class frmNotepad : public forms::Form, public ulvshared::BlockNoteEditor {
public:
    frmNotepad();
    ~frmNotepad() override;

    // The lists of the name and position boxes, and every note (latest
    // amended first) for suggesting a writer's position.
    void rsOperators(const jet::RecordsetPtr& rs) override;
    void rsPositions(const jet::RecordsetPtr& rs) override;
    void rsMasterOperators(const jet::RecordsetPtr& rs) override { m_rsMasterOperators = rs; }
    // Writing fills the box; reading gives what was saved.
    QString OperatorName() const override { return m_strOperatorName; }
    void OperatorName(const QString& v) override;
    QString OperatorPosition() const override { return m_strOperatorPosition; }
    void OperatorPosition(const QString& v) override;
    QString NoteContents() const override { return m_strNoteContents; }
    void NoteContents(const QString& v) override;
    bool blnSaved() const override { return m_blnSaved; }
    bool blnDelete() const override { return m_blnDelete; }

    forms::Label* lblOperatorName = nullptr;
    forms::ComboBox* cboOperatorName = nullptr;
    forms::Label* lblOperatorPosition = nullptr;
    forms::ComboBox* cboOperatorPosition = nullptr;
    forms::Frame* fraNote = nullptr;
    forms::Toolbar* Toolbar = nullptr;
    forms::RichTextBox* rtbNoteContents = nullptr;
    forms::PictureBox* picFontContainer = nullptr;
    forms::ComboBox* cboFont = nullptr;
    forms::ComboBox* cboFontSize = nullptr;
    forms::CommandButton* cmdSave = nullptr;
    forms::CommandButton* cmdExit = nullptr;
    forms::CommandButton* cmdDelete = nullptr;

    void cmdSave_Click();
    void cmdExit_Click();
    void cmdDelete_Click();
    // A tool bar button by its key ("clear", "bold", ... "fonts").
    void Toolbar_ButtonClick(const QString& key);

private:
    void wrap();
    void nameChosen();
    void enterText();
    void leaveText();

    jet::RecordsetPtr m_rsOperators, m_rsMasterOperators;
    QString m_strOperatorName, m_strOperatorPosition, m_strNoteContents;
    bool m_blnSaved = false;
    bool m_blnDelete = false;
    bool m_inText = false;
    std::map<forms::Control*, bool> m_savedTabStops;
    std::unique_ptr<ulvCombo> m_cbo[4];
    std::unique_ptr<UlvCommand> m_cmd[3];
};
