#pragma once
// The fuzz run of a whole import: the bytes become the file of an import of
// the types given (one after the other, each on the same data set), as the
// user starts it for the dairy herd.  The data set is a copy of the
// reference data set made with the build, set up as the program leaves it
// for an import and held open in one transaction that is rolled back after
// every input, so that each input meets the same data set.  Every message
// and form is answered OK; an import that refuses the file or fails says so
// through them, which is a normal answer.
#include "app/Globals.h"
#include "app/imports/driver/CImportFile.h"
#include "app/startup/VarSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace importfuzz {

class ScratchImport {
public:
    ScratchImport()
    {
        if (!m_home.isValid()) fail("no temporary folder");
        qputenv("XAVORA_HOME", m_home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        const QString copy = m_home.filePath(QStringLiteral("Blank.000"));
        if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), copy))
            fail("Blank.000 is made with the build (XAVORA_GENERATE_BLANK)");
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_db = xavora::OpenDataSet(copy);
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        xavora::g->g_lngHomeNAID = 1;
        xavora::g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        // The dairy herd's business and asset nominal, a neighbour and a
        // group, as a data set in use has them.
        for (const char* sql :
             {"INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (5, 'B', 'Neighbour')",
              "INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 2, 'B1', "
              "'Dairy Cows')",
              "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 201, 'Heifers')",
              "UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'",
              "UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000"})
            m_db->Execute(QString::fromLatin1(sql), jet::dbFailOnError);
        VarSet::LoadFertilityDefaultDays();
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    }

    // Imports the bytes as a file of each type in turn; the data set is
    // as it was afterwards.
    void Run(const std::uint8_t* data, std::size_t size, std::initializer_list<int> types, const char* suffix)
    {
        const QString path = Write(data, size, suffix);
        for (const int type : types)
            RolledBack([&] {
                CImportFile imp;
                imp.Init(type);
                imp.Enterprise(QStringLiteral("B1"));
                imp.ImportFile(path);
                imp.ImportFileData();
            });
    }

    // The bytes as a file of the scratch program folder (named import<suffix>).
    QString Write(const std::uint8_t* data, std::size_t size, const char* suffix)
    {
        const QString path = m_home.filePath(QStringLiteral("import") + QString::fromLatin1(suffix));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write the import file");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        return path;
    }

    // Runs what is given in a transaction that is rolled back afterwards:
    // the data set is as it was.
    template <class Work>
    void RolledBack(Work&& work)
    {
        m_db->BeginTrans();
        try {
            work();
        } catch (const vb::Error&) {
            // Raised to the caller: the import's own refusal.
        }
        m_db->Rollback();
        if (m_db->TransactionLevel() != 0) fail("the import left a transaction open");
    }

    jet::Database& Database() { return *m_db; }

private:
    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "import fuzz: %s\n", why);
        std::abort();
    }

    QTemporaryDir m_home;
    jet::DatabasePtr m_db;
};

// One scratch import per program, made at the first input.
inline ScratchImport& Scratch()
{
    static ScratchImport scratch;
    return scratch;
}

inline void Import(const std::uint8_t* data, std::size_t size, std::initializer_list<int> types,
                   const char* suffix = ".txt")
{
    Scratch().Run(data, size, types, suffix);
}

} // namespace importfuzz
