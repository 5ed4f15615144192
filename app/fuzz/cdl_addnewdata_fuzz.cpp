// Fuzz entry for "Add New Data" from the milk-recording organisation's herd
// file: the bytes are the farm's file, from which a new client data set is
// made in a scratch program folder holding a copy of the reference data set
// made with the build.  Whatever the bytes, the data set is either made
// whole and listed or not there at all, nothing of its making is left in the
// working folder and no data set stays open; a made one is removed again
// (with the data-set list) so that every input meets the same folder.
// Every message and form is answered OK.
#include "app/Globals.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/startup/VarSet.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class ScratchFolder {
public:
    ScratchFolder()
    {
        if (!m_home.isValid()) fail("no temporary folder");
        qputenv("XAVORA_HOME", m_home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        const QString blank = m_home.filePath(QStringLiteral("Blank.000"));
        if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), blank))
            fail("Blank.000 is made with the build (XAVORA_GENERATE_BLANK)");
        QFile(blank).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    }

    void Run(const std::uint8_t* data, std::size_t size)
    {
        const QString file = m_home.filePath(QStringLiteral("herd.txt"));
        {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write the farm's file");
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        }
        Xav_Functions::ClientDataImport request;
        request.strSourceCode = QStringLiteral("CDL");
        request.strFile = file;
        QString why;
        const bool made = Xav_Functions::AddNewClientData(QStringLiteral("FUZZ"), request, &why);

        const QString own = m_home.filePath(QStringLiteral("FUZZ.VDF"));
        bool listed = false;
        for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList())
            if (e.name == QLatin1String("FUZZ")) listed = e.readable;
        if (made != QFile::exists(own) || made != listed) fail("a data set made is listed whole; one refused is not there");
        if (xavora::g_dbDataSet) fail("a data set was left open");
        if (!os::listFolder(m_home.filePath(QStringLiteral("Adding")), QStringLiteral("*"), os::Files | os::Folders).isEmpty())
            fail("the working folder was left with something in it");
        if (made) {
            for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(own + QString::fromLatin1(suffix));
            QFile::remove(m_home.filePath(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid)));
        }
    }

private:
    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "add new data fuzz: %s\n", why);
        std::abort();
    }

    QTemporaryDir m_home;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchFolder scratch;
    scratch.Run(data, size);
    return 0;
}
