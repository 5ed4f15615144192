// Routines of the import steps whose own sources are not in yet: each
// raises 429 until the real routine, a strong definition, replaces it at
// link time.  Goes once every step has its own source.
#include "app/imports/driver/CImportFile.h"

#include "platform/vb/Error.h"

namespace {
// Every stub below ends here. The routine's name travels as the second argument of the error,
// while the number and message are the same for them all, so the name is what tells one stub from
// another. Because of [[noreturn]], the stubs that return a value need no return statement;
// without it the compiler would see a path running off their end.
[[noreturn]] void notYet(const char* what)
{
    throw vb::Error(429, QString::fromLatin1(what), QStringLiteral("ActiveX component can't create object"));
}
} // namespace

// A strong definition takes over just when its class, name and parameter types match these
// exactly. With one type changed it is another overload, and calls made with the old signature
// still land here. A linker also doesn't search a static library for a name that a weak definition
// has already met, so the real routine should be linked as an object.
__attribute__((weak)) void CImportFile::CreateLivestockRecords(const QString&, vb::DictionaryPtr&, vb::DictionaryPtr&, long, const vb::DictionaryPtr&, vb::DictionaryPtr&)
{
    notYet("CreateLivestockRecords");
}

__attribute__((weak)) void CImportFile::CreateLivestockRecordsDirect(const QString&, vb::DictionaryPtr&, vb::DictionaryPtr&, long, const vb::DictionaryPtr&, vb::DictionaryPtr&)
{
    notYet("CreateLivestockRecordsDirect");
}

__attribute__((weak)) void CImportFile::UpdateGenealogy(const QString&, vb::DictionaryPtr&, vb::DictionaryPtr&, long, long, long, const vb::DictionaryPtr&, const vb::DictionaryPtr&)
{
    notYet("UpdateGenealogy");
}

// The caller never gets a number from this stub, not even 0, so it cannot mistake the stub for a
// search without a result.
__attribute__((weak)) long CImportFile::FindSireNumber(const vb::DictionaryPtr&, const QString&, const QString&, const QString&, const QString&)
{
    notYet("FindSireNumber");
}

__attribute__((weak)) void CImportFile::RegisterSireNumber(vb::DictionaryPtr&, long, const QString&, const QString&, const QString&)
{
    notYet("RegisterSireNumber");
}

__attribute__((weak)) void CImportFile::CreateImportEvents(vb::DictionaryPtr&, vb::DictionaryPtr&, const vb::DictionaryPtr&, long, vb::DictionaryPtr&, const QString&, bool)
{
    notYet("CreateImportEvents");
}

__attribute__((weak)) void CImportFile::CreateImportEventsSingly(vb::DictionaryPtr&, vb::DictionaryPtr&, const vb::DictionaryPtr&, long, vb::DictionaryPtr&, const QString&, bool)
{
    notYet("CreateImportEventsSingly");
}

// The throw comes before any parameter is touched: the deadstock pointer, the dictionaries and the
// counter passed by reference keep the values the caller gave them.
__attribute__((weak)) void CImportFile::CreateImportDeadstockItem(std::shared_ptr<CDeadstock>&, vb::DictionaryPtr&, vb::DictionaryPtr&, const vb::DictionaryPtr&, vb::DictionaryPtr&, long&, vb::DictionaryPtr&, const QString&)
{
    notYet("CreateImportDeadstockItem");
}

// CImportFile_Recordings.cpp defines this same signature without the weak attribute, so with both
// objects linked that definition is the one called.
__attribute__((weak)) void CImportFile::CreateImportRecordings(long, long)
{
    notYet("CreateImportRecordings");
}

__attribute__((weak)) void CImportFile::TransEventWordToDSIdentifier(const QString&, QString&, QString&, const QString&)
{
    notYet("TransEventWordToDSIdentifier");
}

__attribute__((weak)) void CImportFile::TranslateEventText(const QString&, QString&, QString&, const QString&)
{
    notYet("TranslateEventText");
}

__attribute__((weak)) void CImportFile::SetUsageDetailsFromText(const std::shared_ptr<CUsage>&, const QString&)
{
    notYet("SetUsageDetailsFromText");
}

__attribute__((weak)) std::shared_ptr<CLivestock> CImportFile::CloneAnimal(const std::shared_ptr<CLivestock>&)
{
    notYet("CloneAnimal");
}

__attribute__((weak)) void CImportFile::NormaliseImportEarTags()
{
    notYet("NormaliseImportEarTags");
}

__attribute__((weak)) void CImportFile::GetOnFarmPeriods(Periods&, long)
{
    notYet("GetOnFarmPeriods");
}

__attribute__((weak)) void CImportFile::GetLactationPeriods(Periods&, long)
{
    notYet("GetLactationPeriods");
}

// The counters are passed by reference and stay as they were, since nothing is assigned before the
// error.
__attribute__((weak)) void CImportFile::PreImportTidyUp(long&, long&, long&, vb::DictionaryPtr&, long&, vb::DictionaryPtr&, bool)
{
    notYet("PreImportTidyUp");
}

__attribute__((weak)) void CImportFile::ImportCDLData(vb::DictionaryPtr&, long)
{
    notYet("ImportCDLData");
}

__attribute__((weak)) void CImportFile::ImportWestfaliaData(vb::DictionaryPtr&, long)
{
    notYet("ImportWestfaliaData");
}

__attribute__((weak)) void CImportFile::ImportEDIDAPData(long)
{
    notYet("ImportEDIDAPData");
}

// The error is not the same as a result of false: the caller gets no answer, and the string stays
// unchanged.
__attribute__((weak)) bool CImportFile::ChooseInterherdHerd(QString&)
{
    notYet("ChooseInterherdHerd");
}

__attribute__((weak)) void CImportFile::ImportInterherdData(const vb::DictionaryPtr&, bool, const QString&, const QString&, long)
{
    notYet("ImportInterherdData");
}

__attribute__((weak)) void CImportFile::ImportLelyData(vb::DictionaryPtr&, long)
{
    notYet("ImportLelyData");
}

__attribute__((weak)) void CImportFile::ImportDairymasterData(long)
{
    notYet("ImportDairymasterData");
}

__attribute__((weak)) void CImportFile::ImportATLData(long)
{
    notYet("ImportATLData");
}

// An import that gets this far ends in an exception, so it can't pass for one that found no data.
__attribute__((weak)) void CImportFile::ImportBreedPlanData(long)
{
    notYet("ImportBreedPlanData");
}
