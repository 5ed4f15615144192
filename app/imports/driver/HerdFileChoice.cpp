#include "app/imports/driver/HerdFileChoice.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"

namespace Animal_Functions {

QString FindImportFile(forms::CommonDialog& CD, bool blnNIHerdList)
{
    CD.DialogTitle = blnNIHerdList ? QStringLiteral("Select NI Herd List File") : QStringLiteral("Select BCMS File");
    CD.Filter = blnNIHerdList ? QStringLiteral("Herd List Files (*.CSV;*.TXT)|*.CSV;*.TXT|All Files (*.*)|*.*")
                              : QStringLiteral("BCMS Files (*.CSV;*.TXT)|*.CSV;*.TXT|All Files (*.*)|*.*");
    CD.FilterIndex = 1;
    CD.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    CD.CancelError = false;
    CD.FileName.clear();
    CD.ShowOpen();
    return CD.FileName;
}

} // namespace Animal_Functions
