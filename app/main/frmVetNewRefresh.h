#pragma once
// The data-refresh screen.  Only its "Edit Client Details" mode is built:
// the adding and refreshing of data show the not-yet-available notice.  The
// import helper reports its stages through the progress panel.
#include "libs/animals/imports/ImportProgressOwner.h"
#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace forms

class frmVetNewRefresh : public forms::Form, public ulvanimals::ImportProgressOwner {
public:
    frmVetNewRefresh();

    // Mode 1 "Add New Data", 2 "Refresh Data", 3 "Edit Client Details".  Mode
    // 3 fills the boxes from the main screen's client panel; the others show
    // the not-yet-available notice and answer False (nothing to show).
    bool SetUpParams(int& intMode);
    bool wasCancelled() const { return m_cancelled; }
    // Shows the main and the second progress line on the progress panel,
    // makes the panel visible and lets the screen repaint.
    void UpdateProgress(const QString& strMajor, const QString& strMinor) override;

    forms::Frame* fraEdit = nullptr;
    forms::TextBox *txtUniqueClientRef = nullptr, *txtName = nullptr, *txtBusName = nullptr, *txtHolding = nullptr,
                   *txtTel1 = nullptr, *txtTel2 = nullptr, *txtCom1 = nullptr, *txtCom2 = nullptr,
                   *txtUID = nullptr;
    forms::Frame* fraProgress = nullptr;
    forms::Label *lblProgressMajor = nullptr, *lblProgressMinor = nullptr;
    forms::CommandButton *cmdSave = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

private:
    bool m_cancelled = true;
};
