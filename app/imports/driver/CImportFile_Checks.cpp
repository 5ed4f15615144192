#include "app/imports/driver/CImportFile.h"

#include "platform/vb/Error.h"

bool CImportFile::ValidCDLFile() { throw vb::Error(429); }
bool CImportFile::CheckParlourFile(bool&) { throw vb::Error(429); }
QString CImportFile::CreateImportAnimalKey(const QString&, const QString&, const QString&, const QString&,
                                           const QString&)
{
    throw vb::Error(429);
}
void CImportFile::LoadExistingSemenItems() { throw vb::Error(429); }
void CImportFile::TidySemenItems() { throw vb::Error(429); }
void CImportFile::LoadUsageKeywords() { throw vb::Error(429); }
void CImportFile::SetEventFromTreatment(const QString&, const QString&) { throw vb::Error(429); }
