#include "app/imports/driver/CImportFile.h"

#include "app/utilities/Public_Functions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"

void CImportFile::Init(int intImportType)
{
    m_type = intImportType;
    m_file.clear();
    m_processedLines = 0;
    m_recordingsImported = 0;
}

void CImportFile::GetImportFile(forms::CommonDialog& CD)
{
    switch (m_type) {
    case kCDLMilkRecording:
        CD.DialogTitle = QStringLiteral("Select CDL Milk Recording File");
        CD.Filter = QStringLiteral("CDL Files (*.DAT;*.EXE)|*.DAT;*.EXE|All Files (*.*)|*.*");
        break;
    case kUsageCsv:
        CD.DialogTitle = QStringLiteral("Select Event Data File");
        CD.Filter = QStringLiteral("CSV Files (*.CSV)|*.CSV|All Files (*.*)|*.*");
        break;
    default:
        CD.DialogTitle = QStringLiteral("Select Import File");
        CD.Filter = QStringLiteral("All Files (*.*)|*.*");
        break;
    }
    CD.FilterIndex = 1;
    CD.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    CD.CancelError = false;
    CD.FileName.clear();
    CD.ShowOpen();
    m_file = CD.FileName;
}

bool CImportFile::ImportFileData(int, bool)
{
    m_processedLines = 0;
    m_recordingsImported = 0;
    Public_Functions::ShowNotYetAvailable(m_owner);
    return false;
}
