// Fuzz entry for the import of the Westfalia parlour's (ADIS) file: the bytes are the
// file of a whole import on a scratch data set, rolled back (ImportRun.h).
#include "app/fuzz/ImportRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    importfuzz::Import(data, size, {CImportFile::kWestfalia}, ".txt");
    return 0;
}
