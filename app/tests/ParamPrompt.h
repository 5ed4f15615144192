#pragma once
// Answers the one-field prompt (frmGetParams) that the code under test shows
// next: types the text and commits; the prompt's caption goes to *prompt
// when given (which must outlive the prompt).
#include "app/reports/chooser/frmGetParams.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

namespace xavtest {

inline forms::ScriptedDialogs& TypeInParamPrompt(forms::ScriptedDialogs& dialogs, const QString& typed,
                                                 QString* prompt = nullptr)
{
    return dialogs.WhileModal([typed, prompt](forms::Form& f) {
        auto& dlg = dynamic_cast<frmGetParams&>(f);
        if (prompt)
            *prompt = dlg.lblParamOne->Caption();
        dlg.txtParamOne->Text(typed);
        dlg.cmdCommit->Value(true);
    });
}

} // namespace xavtest
