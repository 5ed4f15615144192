#include "app/imports/driver/CImportFile.h"

#include "app/imports/driver/HerdFileChoice.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "platform/forms/CommonDialog.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

CImportFile::CImportFile()
{
    m_HerdDetails = std::make_shared<CHerdDetails>();
    m_ImportFunctions = std::make_shared<cImport_Functions>();
    m_ExistingAnimals = std::make_shared<CAnimalsMain>();
    m_ImportedAnimals = std::make_shared<CAnimalsMain>();
    m_Deadstock = std::make_shared<CDeadstockMain>();
    m_Recordings = std::make_shared<CRecordingsMain>();
    m_BulkTank = std::make_shared<CAnimalsMain>();
    m_dicUsageKeywords = std::make_shared<vb::Dictionary>();
    m_dicEventFromTreatment = std::make_shared<vb::Dictionary>();
    m_dicSemenList = std::make_shared<vb::Dictionary>();
    m_dicSemenItems = std::make_shared<vb::Dictionary>();
}

CImportFile::~CImportFile() = default;

void CImportFile::Init(int intImportType)
{
    m_intImportType = intImportType;
}

void CImportFile::GetImportFile(forms::CommonDialog&)
{
    throw vb::Error(429, QStringLiteral("CImportFile"), QStringLiteral("ActiveX component can't create object"));
}

void CImportFile::ImportFileData(bool blnParameterOne)
{
    bool quit = false;
    ImportFileData(blnParameterOne, quit);
}

void CImportFile::ImportFileData(bool, bool& bImportQuit)
{
    bImportQuit = false;
    throw vb::Error(429, QStringLiteral("CImportFile"), QStringLiteral("ActiveX component can't create object"));
}

void CImportFile::RecordingsLoad(bool v) { m_blnRecordingsLoad = v; }
void CImportFile::JohnesLoad(bool v) { m_blnJohnesLoad = v; }
void CImportFile::OZRImJohnesLoad(bool v) { m_blnOZRImJohnesLoad = v; }
void CImportFile::TreatmentsLoad(bool v) { m_blnTreatmentsLoad = v; }
void CImportFile::SpecialRecordingsLoad(bool v) { m_blnSpecialRecordingsLoad = v; }

float CImportFile::ProgressPercent(long lngCount, long lngTotal)
{
    if (lngTotal <= 0) return 0.0f;
    return float(qRound(double(lngCount) / double(lngTotal) * 1000.0) / 10.0);
}

bool CImportFile::ReadImportData(long&, MergeState&, bool) { return false; }
void CImportFile::RunMergeSteps(MergeState&) {}
void CImportFile::RaiseReadingFile(long, const QString&) {}
void CImportFile::RaiseReadingFileUpdated(long, const QString&) {}
