// The communications settings: see CEmailPUlv.h.
#include "app/comms/CEmailPUlv.h"

#include "app/utilities/CRCStuff.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Text.h"

#include "platform/vb/Error.h"

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kEmailPNames[] = {"",          "NODIAL",     "DIALPREFIX", "TELNO",     "LOGIN",
                                     "OBSPWD",    "POP3HOST",   "SMTPHOST",   "POP3LOGIN", "OBSPOP3PWD",
                                     "SMTPLOGIN", "OBSSMTPPWD", "HANGUPDELAY"};
constexpr int kEmailPCount = 13;
const QString kEmailPHeader = QStringLiteral("#EmailP Settings,1");

// The settings kept obscured in the file.
bool emailPObscured(int n) { return n == CEmailPUlv::OBSPWD || n == CEmailPUlv::OBSPOP3PWD || n == CEmailPUlv::OBSSMTPPWD; }

// The installation's built-in servers and server login (section "Comms" of
// the installation's settings store); empty until configured.
QString emailPBuiltIn(int n)
{
    const char* key = nullptr;
    switch (n) {
    case CEmailPUlv::POP3HOST: key = "BuiltInPOP3Host"; break;
    case CEmailPUlv::SMTPHOST: key = "BuiltInSMTPHost"; break;
    case CEmailPUlv::SMTPLOGIN: key = "BuiltInSMTPLogin"; break;
    case CEmailPUlv::OBSSMTPPWD: key = "BuiltInSMTPPassword"; break;
    default: return {};
    }
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QString::fromLatin1(key));
}

} // namespace

QString CEmailPUlv::SettingsFile() { return os::joinPath(os::appPath(), QStringLiteral("EmailP.ulv")); }

QString CEmailPUlv::SettingName(int intSetting)
{
    if (intSetting < 1 || intSetting >= kEmailPCount) return {};
    return QString::fromLatin1(kEmailPNames[intSetting]);
}

CEmailPUlv::CEmailPUlv()
{
    const QString path = SettingsFile();
    if (!os::fileExists(path)) return;
    QString text = vb::FromCp1252(os::readFile(path));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('['))) continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma <= 0) continue;
        const QString name = line.left(comma).trimmed().toUpper();
        for (int n = 1; n < kEmailPCount; ++n) {
            if (name != QLatin1String(kEmailPNames[n])) continue;
            const QString value = line.mid(comma + 1);
            m_values[n] = emailPObscured(n) && !value.isEmpty() ? CRCStuff::UnHash(value) : value;
        }
    }
}

QString CEmailPUlv::GetEmailPValue(int intSetting) const
{
    const auto it = m_values.find(intSetting);
    if (it == m_values.end()) return {};
    return intSetting == NODIAL ? it->second.toUpper() : it->second;
}

void CEmailPUlv::SetEmailPValue(int intSetting, const QString& strValue)
{
    if (intSetting < 1 || intSetting >= kEmailPCount) return;
    // One line per setting: a line break would start another.
    QString value = strValue;
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    m_values[intSetting] = value;
}

void CEmailPUlv::WriteEmailP()
{
    QString text = kEmailPHeader + QStringLiteral("\r\n[EmailP]\r\n");
    for (int n = 1; n < kEmailPCount; ++n) {
        const QString value = GetEmailPValue(n);
        text += QString::fromLatin1(kEmailPNames[n]) + QLatin1Char(',') +
                (emailPObscured(n) && !value.isEmpty() ? CRCStuff::HASH(value) : value) + QStringLiteral("\r\n");
    }
    // Written under a working name made for its owner alone, then put in
    // place: the passwords are never readable by others, not even briefly.
    const QString native = os::nativePath(SettingsFile());
    const QByteArray bytes = vb::ToCp1252(text);
    const QByteArray working = QFile::encodeName(native + QStringLiteral(".new"));
    ::unlink(working.constData());
    const int fd = ::open(working.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) vb::Raise(70, QStringLiteral("WriteEmailP"), QStringLiteral("Permission denied: ") + SettingsFile());
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(working.constData(), QFile::encodeName(native).constData()) != 0) {
        ::unlink(working.constData());
        vb::Raise(75, QStringLiteral("WriteEmailP"), QStringLiteral("Path/File access error: ") + SettingsFile());
    }
}

QString CEmailPUlv::SessionValue(int intSetting) const
{
    const QString own = GetEmailPValue(intSetting);
    if (!own.isEmpty()) return own;
    return emailPBuiltIn(intSetting);
}

bool CEmailPUlv::IsBroadband() const { return GetEmailPValue(NODIAL) == QLatin1String("TRUE"); }

bool CEmailPUlv::DialPrefixAsked(QString* strDefault) const
{
    const QString prefix = GetEmailPValue(DIALPREFIX);
    if (!prefix.startsWith(QStringLiteral("ASK"), Qt::CaseInsensitive)) return false;
    if (strDefault) *strDefault = prefix.mid(4);
    return true;
}
