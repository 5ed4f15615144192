#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/digests/FileSeal.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/loader/Loader.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"
#include <QFile>

using ulvshared::G;

namespace {

struct IniKind {
    const char* file;
    const char* label;
    const char* version;
    const char* lastHeader;
};

const IniKind* kindOf(std::int32_t IniFile)
{
    static const IniKind kinds[] = {
        {"favreports.ulv", "#Favourite Reports Data Version :", "0.0.001", "#Favourite Reports Follow"},
        {"filedata.ulv", "#FileData Data Version :", "0.0.004", "#File Data Follows"},
        {nullptr, nullptr, nullptr, nullptr},
        {"xavsettings.ulv", "#XavSettings Data Version :", "0.0.001", "#Vet Settings Follow"},
        {"benchmark.ulv", "#Benchmark Control Data Version :", "0.0.001", "#Benchmark Settings Follow"}};
    if (IniFile < 0 || IniFile > 4 || IniFile == 2) vb::Raise(5, QStringLiteral("FileAndPath"));
    return &kinds[IniFile];
}

bool fileDataValid() { return ulvshared::g && ulvshared::g->g_bIsFileDataValid; }

// The folder a member works in, with its trailing backslash (original form).
QString resolveFolder(QString* spath)
{
    QString folder = spath ? *spath : QString();
    if (folder.isEmpty()) folder = os::toOriginal(ulvshared::AppPath());
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    if (spath) *spath = folder;
    return folder;
}

QString fullPath(const QString& folder, std::int32_t IniFile)
{
    return os::nativePath(folder + FileAndPath::IniFileName(IniFile, fileDataValid()));
}

bool isVersionLine(const QString& line, const QString& label)
{
    QString removed = line;
    removed.remove(label);
    return removed.trimmed() != line.trimmed();
}

// Dotted version as comparable text: each part as a number.
QString versionKey(const QString& v)
{
    QStringList out;
    for (const QString& p : v.trimmed().split(QLatin1Char('.'))) out << QString::number(p.trimmed().toLong());
    return out.join(QLatin1Char('.'));
}

// Rewrites a file through a temporary file and a rename, so a failure never
// leaves it half written or missing.
void writeLinesAtomically(const QString& nativeFile, const QStringList& lines, std::int32_t IniFile)
{
    os::replaceFile(nativeFile, vb::ToCp1252(vb::JoinLinesCrLf(lines)));
    // The data-set list names the farms and holds their mail addresses:
    // readable by its owner alone.
    if (IniFile == INI_FILEDATA) QFile::setPermissions(nativeFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString FileAndPath::IniFileName(std::int32_t IniFile, bool fileDataValid)
{
    const IniKind* k = kindOf(IniFile);
    if (IniFile == INI_FILEDATA && !fileDataValid) return QStringLiteral("filedata.tmp");
    return QString::fromLatin1(k->file);
}

bool FileAndPath::checkIniExists(std::int32_t IniFile, QString* spath)
{
    const IniKind* k = kindOf(IniFile);
    const QString folder = resolveFolder(spath);
    const QString file = fullPath(folder, IniFile);
    Checked& c = m_checked[static_cast<size_t>(IniFile)];
    const bool compared = c.done && c.folder == folder;

    if (!os::fileExists(file)) {
        Declarations& g = G();
        QString saved = g.g_strProgName;
        if (g.conXavora > 0) {
            saved.remove(QStringLiteral("(Lite)"));
            saved.remove(QStringLiteral("(Bench)"));
            saved = saved.trimmed();
            // The favourite reports are marked as kept on this computer unless the
            // folder is the server location, whatever the vet module level.
            QString marker = QStringLiteral(" SV");
            if (IniFile == INI_FAVREPORTS || g.g_intXavLevel == 1 || g.g_intXavLevel == 4) {
                marker = QStringLiteral(" RV");
                if (IniFile != INI_XavSETTINGS) {
                    vb::DictionaryPtr d = GetIniSectionDictionary(QStringLiteral("onfarm"), INI_XavSETTINGS);
                    if (d) {
                        const vb::Variant* item = d->Find(QStringLiteral("Server Location"));
                        if (item && item->IsArray() && item->ArrayRef().size() > 1) {
                            QString server = vb::Trim(item->ArrayRef()[1].ToString());
                            if (!server.endsWith(QLatin1Char('\\'))) server += QLatin1Char('\\');
                            if (folder == server) marker = QStringLiteral(" SV");
                        }
                    }
                }
            }
            saved += marker;
        }
        QStringList lines{QStringLiteral("#Saved From ") + saved,
                          QStringLiteral("#Orvex Data Version :7.4.051"),
                          QString::fromLatin1(k->label) + QString::fromLatin1(k->version),
                          QString::fromLatin1(k->lastHeader)};
        if (IniFile == INI_FILEDATA) lines << QStringLiteral("[checksum]") << QStringLiteral("PROVISONAL FILEDATA");
        writeLinesAtomically(file, lines, IniFile);
        return false;
    }
    if (compared) return false;

    c.done = true;
    c.folder = folder;
    const QString label = QString::fromLatin1(k->label);
    for (const QString& line : vb::ReadTextLines(file)) {
        if (!isVersionLine(line, label)) continue;
        QString found = line;
        found.remove(label);
        if (versionKey(found) == versionKey(QString::fromLatin1(k->version))) continue;
        switch (IniFile) {
        case INI_FILEDATA: G().g_blnUpdateFileData = true; break;
        case INI_XavSETTINGS: forms::MsgBox(QStringLiteral("Your XavSettings is old!")); break;
        case INI_BENCHDATA: forms::MsgBox(QStringLiteral("Your Benchmark.ulv is old!")); break;
        default: break;
        }
    }
    return true;
}

namespace {

QString buildSection(const QStringList& fileLines, const QString& section, const QString& code, bool wholeFile)
{
    const QString heading = QLatin1Char('[') + section + QLatin1Char(']');
    QString t = heading + QStringLiteral("\r\n");
    bool open = wholeFile;
    for (const QString& line : fileLines) {
        if (!wholeFile && line.startsWith(QLatin1Char('['))) {
            open = line == heading;
            continue;
        }
        if (line.isEmpty() || !open) continue;
        if (line.split(QLatin1Char(','))[0] != code) t += QStringLiteral("\r\n") + line;
    }
    return t;
}

} // namespace

QString FileAndPath::addLineToIni(const QString& section, const QString& code, std::int32_t IniFile,
                                  const QString& sAdditionalParams, QString* spath)
{
    const QString folder = resolveFolder(spath);
    QString f = folder;
    checkIniExists(IniFile, &f);
    QString t = buildSection(vb::ReadTextLines(fullPath(folder, IniFile)), section, code, false);
    t += QStringLiteral("\r\n") + code;
    if (!sAdditionalParams.isEmpty()) t += QLatin1Char(',') + sAdditionalParams;
    return t;
}

QString FileAndPath::removeLineFromIni(const QString& section, const QString& code, std::int32_t IniFile,
                                       QString* spath)
{
    const QString folder = resolveFolder(spath);
    return buildSection(vb::ReadTextLines(fullPath(folder, IniFile)), section, code,
                        section == QStringLiteral("FAV"));
}

void FileAndPath::updateini(const QString& strsection, const QString& strdata, std::int32_t IniFile,
                            QString* spath)
{
    const QString folder = resolveFolder(spath);
    QString f = folder;
    checkIniExists(IniFile, &f);
    const QString file = fullPath(folder, IniFile);
    const QString heading = QLatin1Char('[') + strsection + QLatin1Char(']');
    QStringList kept{QString()};
    bool keep = true;
    for (const QString& line : vb::ReadTextLines(file)) {
        if (line.startsWith(QLatin1Char('['))) keep = true;
        const QString trimmed = vb::Trim(line);
        if (trimmed == QStringLiteral("[checksum]") || trimmed == heading || strsection == QStringLiteral("FAV"))
            keep = false;
        if (keep && !line.isEmpty()) kept << line;
    }
    // strdata carries its own CR LF line ends.
    kept << vb::SplitLines(strdata);
    if (IniFile == INI_FILEDATA) kept << QString() << QStringLiteral("[checksum]") << QStringLiteral("xxxxx");
    writeLinesAtomically(file, kept, IniFile);
    // The vet program keeps a valid data-set list sealed; elsewhere it keeps
    // the placeholder.
    if (IniFile == INI_FILEDATA && G().conXavora > 0 && fileDataValid())
        ulvshared::WriteUlvFileChecksum(QString(), file);
}

vb::DictionaryPtr FileAndPath::GetIniSectionDictionary(const QString& section, std::int32_t IniFile, QString* spath,
                                                       bool bUniformData, bool bsilent, const QString& sFilename)
{
    try {
        const QString folder = resolveFolder(spath);
        QString file;
        if (sFilename.isEmpty()) {
            QString f = folder;
            checkIniExists(IniFile, &f);
            file = fullPath(folder, IniFile);
        } else {
            file = os::nativePath(folder + sFilename);
        }
        auto dic = std::make_shared<vb::Dictionary>();
        const QString heading = QLatin1Char('[') + section + QLatin1Char(']');
        bool inSection = false;
        int maxUpper = -1;
        for (const QString& line : vb::ReadTextLines(file)) {
            if (line.startsWith(QLatin1Char('['))) {
                inSection = vb::Trim(line) == heading;
                continue;
            }
            if (!inSection || line.isEmpty()) continue;
            vb::VariantArray a;
            for (const QString& part : line.split(QLatin1Char(','))) a.push_back(vb::Variant(part));
            maxUpper = std::max(maxUpper, static_cast<int>(a.size()) - 1);
            const QString key = line.split(QLatin1Char(','))[0];
            dic->SetItem(key, vb::Variant(a));
        }
        if (bUniformData) {
            for (const vb::Variant& key : dic->Keys()) {
                vb::VariantArray a = dic->Item(key).ArrayRef();
                while (static_cast<int>(a.size()) - 1 < maxUpper) a.push_back(vb::Variant(QString()));
                dic->SetItem(key, vb::Variant(a));
            }
        }
        return dic;
    } catch (const vb::Error& e) {
        if (!bsilent)
            forms::MsgBox(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" (")
                          + e.Description() + QStringLiteral(") Your ini file may be corrupt"));
        return nullptr;
    }
}

vb::DictionaryPtr FileAndPath::GetDicInfDiseasesFromXavSettings()
{
    vb::DictionaryPtr d = GetIniSectionDictionary(QStringLiteral("InfDiseases"), INI_XavSETTINGS);
    if (!d) vb::Raise(91, QStringLiteral("GetDicInfDiseasesFromXavSettings"));
    if (d->Count() == 0) {
        static const char* defaults[][2] = {{"BVD", "BVD|1|Vaccination"},   {"IBR", "IBR|1|Vaccination"},
                                            {"LEPTO", "LEPTO|1|Vaccination"}, {"JOHNS", "Johnes|1|Check"},
                                            {"LUNGW", "Lungworm|1|Vaccination"}, {"FLUKE", "Fluke|1|Check"}};
        for (const auto& dv : defaults) {
            const QString t = addLineToIni(QStringLiteral("InfDiseases"), QString::fromLatin1(dv[0]), INI_XavSETTINGS,
                                           QString::fromLatin1(dv[1]));
            updateini(QStringLiteral("InfDiseases"), t, INI_XavSETTINGS);
        }
        d = GetIniSectionDictionary(QStringLiteral("InfDiseases"), INI_XavSETTINGS);
    }
    return d;
}

vb::DictionaryPtr FileAndPath::GetDicFertexFromXavSettings()
{
    vb::DictionaryPtr d = GetIniSectionDictionary(QStringLiteral("Fertex"), INI_XavSETTINGS);
    if (!d) vb::Raise(91, QStringLiteral("GetDicFertexFromXavSettings"));
    static const char* defaults[][2] = {{"FTexCItarget", "380"}, {"FTexSCtarget", "2.2"},
                                        {"FTexFCCtarget", "10"}, {"FTexCIcost", "3.3"},
                                        {"FTexSCcost", "20"},    {"FTexFCCcost", "1000"}};
    for (const auto& dv : defaults) {
        if (d->Exists(QString::fromLatin1(dv[0]))) continue;
        const QString t = addLineToIni(QStringLiteral("Fertex"), QString::fromLatin1(dv[0]), INI_XavSETTINGS,
                                       QString::fromLatin1(dv[1]));
        updateini(QStringLiteral("Fertex"), t, INI_XavSETTINGS);
    }
    return GetIniSectionDictionary(QStringLiteral("Fertex"), INI_XavSETTINGS);
}

vb::Variant FileAndPath::UpdateIniVersionNumber(std::int32_t IniFile, QString* spath)
{
    const IniKind* k = kindOf(IniFile);
    const QString folder = resolveFolder(spath);
    const QString file = fullPath(folder, IniFile);
    const QString label = QString::fromLatin1(k->label);
    QStringList out;
    for (const QString& line : vb::ReadTextLines(file))
        out << (isVersionLine(line, label) ? label + QString::fromLatin1(k->version) : line);
    // Written beside the file and renamed over it: the file is never missing.
    writeLinesAtomically(file, out, IniFile);
    if (IniFile == INI_FILEDATA && fileDataValid())
        ulvshared::WriteUlvFileChecksum(QString(), file);
    G().g_blnUpdateFileData = false;
    return vb::Variant();
}

XAVORA_REGISTER_CLASS(UlvShared, FileAndPath, FileAndPath)
