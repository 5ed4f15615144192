// The report queries' error box.
#include "app/reports/queries/Animal_Reports_Box.h"

#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"

namespace Animal_Reports {

void ShowReportError(const vb::Error& error)
{
    // The number, source and description make up the prompt. The answer is not read, since OK is
    // the only button.
    const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(error.Number(), error.Source(), error.Description());
    forms::MsgBox(box.prompt, forms::vbCritical | forms::vbOKOnly);
}

} // namespace Animal_Reports
