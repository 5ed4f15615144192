// Fuzz entry for the import of the outside herd-health database, read by the reader program: the bytes are the
// file of a whole import on a scratch data set, rolled back (ImportRun.h).
#include "app/fuzz/ImportRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    importfuzz::Import(data, size, {CImportFile::kInterherd}, ".edb");
    return 0;
}
