// Fuzz entry for the import of the generic event (Brisant) file: the bytes
// are the file of a whole import on a scratch data set, rolled back
// (ImportRun.h), checked as the data-refresh screen asks and read in either
// layout.
#include "app/fuzz/ImportRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    importfuzz::Import(data, size,
                       {CImportFile::kBrisant, CImportFile::kBrisantFirstLayout, CImportFile::kBrisantSecondLayout});
    return 0;
}
