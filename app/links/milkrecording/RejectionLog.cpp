/*
 * Collects the animals an export reports and writes them out as a text log with one line per
 * animal. Callers fill a RejectedAnimals table, where the first entry for a key wins, and hand it
 * to WriteRejectedAnimalsLog. That splits each joined item back into its parts, builds the whole
 * text in memory, and only then replaces the file at the path RejectedAnimalsLogPath gives. The
 * "|" that joins the parts in the table also separates the fields in the file.
 */
#include "app/links/milkrecording/RejectionLog.h"

#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QStringList>

namespace Animal_Functions {

bool RejectedAnimals::Add(const QString& strKey, const QString& strItem)
{
    if (Exists(strKey)) return false;
    m_entries.emplace_back(strKey, strItem);
    return true;
}

// None of the first three texts may contain "|": an extra one moves the later parts along, and the
// writer would take the wrong part as the reason.
bool RejectedAnimals::Add(const QString& strKey, const QString& strInfo1, const QString& strInfo2,
                          const QString& strInfo3, const QString& strReason)
{
    const QChar bar = QLatin1Char('|');
    return Add(strKey, strInfo1 + bar + strInfo2 + bar + strInfo3 + bar + strReason);
}

bool RejectedAnimals::Exists(const QString& strKey) const
{
    for (const auto& entry : m_entries)
        if (entry.first == strKey) return true;
    return false;
}

// An entry stored with an empty item looks the same as a missing key here; Exists tells them
// apart.
QString RejectedAnimals::Item(const QString& strKey) const
{
    for (const auto& entry : m_entries)
        if (entry.first == strKey) return entry.second;
    return {};
}

QString RejectedAnimalsLogPath(const QString& strFileName)
{
    const QString name = strFileName.isEmpty() ? QString::fromLatin1(kDefaultRejectedLogName) : strFileName;
    return os::appPath() + QStringLiteral("\\Rejected\\") + name;
}

namespace {

// An unknown type yields an empty list, so the writer's loop adds no lines for it.
QStringList descriptiveBlock(const QString& strFileType)
{
    if (strFileType == QLatin1String("CIS"))
        return {QStringLiteral("# FILE TYPE = CIS"),
                QStringLiteral("# This file contains rejected animals from CIS export."),
                QStringLiteral("# The reasons for animals being in this file are:"),
                QStringLiteral("#      D - Duplicate Animal "),
                QStringLiteral("#      N - Non-Numeric Code "),
                QStringLiteral("#      W - Warning "),
                QStringLiteral("# Additional Information: "),
                QStringLiteral("#      1 - Line Number ")};
    if (strFileType == QLatin1String("CDL"))
        return {QStringLiteral("# FILE TYPE = CDL"),
                QStringLiteral("# This file contains rejected animals from CDL export."),
                QStringLiteral("# The reasons for animals being in this file are:"),
                QStringLiteral("#      N - Non-Numeric Code "),
                QStringLiteral("#      W - Warning "),
                QStringLiteral("# Additional Information: "),
                QStringLiteral("#      1 - Ear Tag ")};
    return {};
}

} // namespace

bool WriteRejectedAnimalsLog(const RejectedAnimals& dicRejected, const QString& strFileName,
                             const QString& strFileType, bool& blnWarningsOnly)
{
    if (dicRejected.IsEmpty()) return false;

    xavora::fp->checkBackupDir(QStringLiteral("Rejected"));
    // Starts true and is cleared by the first entry with another reason. A raise further down
    // leaves it changed although no log was completed.
    blnWarningsOnly = true;

    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const QString& line : descriptiveBlock(strFileType)) text += line + crlf;
    text += QStringLiteral("# The file is in the format: ") + crlf;
    text += QStringLiteral("#      LSIDNo|Add Info 1|Add Info 2|Add Info 3|Reason") + crlf;
    const long count = dicRejected.Count();
    text += QStringLiteral("# ") + QString::number(count) + (count != 1 ? QStringLiteral("s") : QString()) + crlf;

    // The entries are built whole before the file is opened, so a bad item
    // leaves an older log as it was.
    for (const auto& [key, item] : dicRejected.Entries()) {
        // Empty parts are kept by the split, so "12|||W" still gives four: "12", two empty ones
        // and "W". Parts beyond the fourth are ignored.
        const QStringList parts = item.split(QLatin1Char('|'));
        if (parts.size() < 4) vb::Raise(9, QStringLiteral("WriteRejectedAnimalsLog"), QStringLiteral("Subscript out of range"));
        const QString reason = parts[3].trimmed();
        text += key + QLatin1Char('|') + parts[0].trimmed() + QLatin1Char('|') + parts[1].trimmed() +
                QLatin1Char('|') + parts[2].trimmed() + QLatin1Char('|') + reason + crlf;
        // The reason is compared after trimming and with case, so " W " counts as a warning while
        // "w" or a blank does not.
        if (reason != QLatin1String("W")) blnWarningsOnly = false;
    }

    QFile file(os::nativePath(RejectedAnimalsLogPath(strFileName)));
    // Opening empties an older log, so from here on a failure no longer leaves it intact.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        vb::Raise(75, QStringLiteral("WriteRejectedAnimalsLog"), QStringLiteral("Path/File access error"));
    const QByteArray bytes = vb::ToCp1252(text);
    // The comparison uses the encoded bytes, as write reports bytes and not characters; a short
    // write counts as a failure, just like an error result of -1.
    if (file.write(bytes) != bytes.size())
        vb::Raise(57, QStringLiteral("WriteRejectedAnimalsLog"), QStringLiteral("Device I/O error"));
    file.close();
    return true;
}

} // namespace Animal_Functions
