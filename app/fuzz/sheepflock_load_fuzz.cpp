// Fuzz entry for the sheep flock load: the bytes are the flock file of a
// whole load (the file type of a flock disk) for the sheep flock of a scratch
// data set, rolled back (ImportRun.h).
#include "app/fuzz/ImportRun.h"
#include "app/imports/loaders/SheepFlockLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    importfuzz::ScratchImport& scratch = importfuzz::Scratch();
    // The sheep flock's business and asset nominal, once for the run.
    static const bool flock = [&] {
        for (const char* sql :
             {"INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 3, 'S1', 'Sheep')",
              "UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S3' WHERE STType = 'S1'"})
            scratch.Database().Execute(QString::fromLatin1(sql), jet::dbFailOnError);
        return true;
    }();
    (void)flock;
    const QString path = scratch.Write(data, size, ".TXT");
    scratch.RolledBack([&] {
        Animal_Functions::LoadSheepFlockFile(Animal_Functions::kSheepFlockFileType, path, QStringLiteral("S1"), false, nullptr);
    });
    return 0;
}
