// Fuzz entry for the reader of the settings files (".ULV"): the bytes become
// the settings file of a temporary program folder, whose version line is
// checked and whose sections are read (the section named by the file's first
// heading, and one that is missing) and rebuilt without a line.  Messages are
// answered OK; a raised error is a normal answer.
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

struct Setting {
    QTemporaryDir dir;
    QString folder;   // original form, with its trailing backslash
    Setting()
    {
        auto g = std::make_shared<Declarations>();
        g->g_strProgName = QStringLiteral("Xavora");
        ulvshared::g = g;
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        folder = os::toOriginal(dir.path()) + QStringLiteral("\\");
    }
};

template <class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const vb::Error&) {
    }
}

// The first "[section]" of the file, with the first key under it.
void firstSection(const QByteArray& bytes, QString& section, QString& key)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.startsWith('[') || !line.endsWith(']'))
            continue;
        section = QString::fromLatin1(line.mid(1, line.size() - 2));
        if (i + 1 < lines.size())
            key = QString::fromLatin1(lines[i + 1].split(',').value(0).trimmed());
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setting setting;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(setting.dir.filePath(QStringLiteral("xavsettings.ulv")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    QString section = QStringLiteral("misc"), key = QStringLiteral("X");
    firstSection(bytes, section, key);

    FileAndPath fp;
    QString p = setting.folder;
    guarded([&] { (void)fp.checkIniExists(INI_XavSETTINGS, &p); });
    for (const QString& s : {section, QStringLiteral("InfDiseases"), QStringLiteral("FAV")}) {
        for (bool uniform : {false, true})
            guarded([&] { (void)fp.GetIniSectionDictionary(s, INI_XavSETTINGS, &p, uniform, true); });
        guarded([&] { (void)fp.removeLineFromIni(s, key, INI_XavSETTINGS, &p); });
    }
    return 0;
}
