// Fuzz entry point of the engine's reading of a data-set file: any bytes are
// written as a plain file (the file's own pages, as the core parses them once
// deciphered), checked as a file from outside, then opened through the engine,
// every table read, one row added and the file compacted.  An error of the
// engine (vb::Error) is a normal answer; a crash, a sanitizer report or a hang
// is a fault.
#include "platform/jet/Database.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("fuzz.db"));
    for (const char* side : {"", "-journal", "-wal", "-shm", ".compacting", ".old"})
        QFile::remove(path + QLatin1String(side));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        jet::CheckFileFromOutside(path, QString());
    } catch (const vb::Error&) {
        // refused: what follows opens it all the same, as a careless caller would
    }
    try {
        jet::DatabasePtr db = jet::Database::Open(path, QString());
        for (const QString& table : db->TableNames()) {
            try {
                auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']'), jet::dbOpenSnapshot);
                for (int n = 0; !rs->EOF_() && n < 200; ++n) rs->MoveNext();
            } catch (const vb::Error&) {
            }
        }
        try {
            db->Execute(QStringLiteral("CREATE TABLE FuzzAdded (A LONG, B TEXT(10))"), jet::dbFailOnError);
            db->Execute(QStringLiteral("INSERT INTO FuzzAdded VALUES (1, 'x')"), jet::dbFailOnError);
        } catch (const vb::Error&) {
        }
        db->Close();
        jet::Database::CompactDatabase(path, QString(), QString());
    } catch (const vb::Error&) {
    }
    return 0;
}
