#include "platform/os/Settings.h"

#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>

namespace os {
namespace {

QMutex g_settingsMutex;
QString g_settingsFile;  // empty: the default in the program folder

QString currentFile()
{
    return g_settingsFile.isEmpty() ? joinPath(appPath(), QStringLiteral("Xavora.ini")) : g_settingsFile;
}

// A section name may hold "\" for sub-keys, as registry key paths did.
QStringList sectionParts(const QString& section)
{
    QString s = section;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Enters the groups named by parts, matching existing names without regard to
// case; a missing one is entered with the spelling given when create is true.
// Returns false (with nothing entered) when a group is missing and create is false.
bool enterGroups(QSettings& s, const QStringList& parts, bool create)
{
    int entered = 0;
    for (const QString& part : parts) {
        QString actual;
        for (const QString& g : s.childGroups())
            if (g.compare(part, Qt::CaseInsensitive) == 0) {
                actual = g;
                break;
            }
        if (actual.isEmpty()) {
            if (!create) {
                while (entered-- > 0)
                    s.endGroup();
                return false;
            }
            actual = part;
        }
        s.beginGroup(actual);
        ++entered;
    }
    return true;
}

QString actualKey(QSettings& s, const QString& key)
{
    for (const QString& k : s.childKeys())
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

QString valueText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// The file holds the data-set key and the mail password: it is made readable
// by its owner alone, and one made before that is tightened when it is next
// written.  The settings are written through a new file put in its place,
// which takes the permissions of the file it replaces.
void ownerOnly(const QString& file)
{
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (QFile::exists(file)) {
        QFile::setPermissions(file, owner);
        return;
    }
    QFile made(file);
    if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner)) made.close();
}

void syncOrFail(QSettings& s, const char* source)
{
    s.sync();
    if (s.status() != QSettings::NoError)
        throw vb::Error(75, QString::fromLatin1(source),
                        QStringLiteral("Cannot write settings file: %1").arg(s.fileName()));
}

} // namespace

QString settingsFile()
{
    QMutexLocker lock(&g_settingsMutex);
    return currentFile();
}

void setSettingsFile(const QString& path)
{
    QMutexLocker lock(&g_settingsMutex);
    g_settingsFile = path.isEmpty() ? QString() : mapToNative(path);
}

QString getSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QMutexLocker lock(&g_settingsMutex);
    QSettings s(currentFile(), QSettings::IniFormat);
    if (!enterGroups(s, QStringList{appName} + sectionParts(section), false))
        return defaultValue;
    const QString k = actualKey(s, key);
    return k.isEmpty() ? defaultValue : valueText(s.value(k));
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QMutexLocker lock(&g_settingsMutex);
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        throw vb::Error(5, QStringLiteral("saveSetting"), QStringLiteral("Invalid procedure call or argument"));
    ownerOnly(currentFile());
    QSettings s(currentFile(), QSettings::IniFormat);
    enterGroups(s, QStringList{appName} + sectionParts(section), true);
    const QString k = actualKey(s, key);
    s.setValue(k.isEmpty() ? key : k, value);
    while (!s.group().isEmpty())
        s.endGroup();
    syncOrFail(s, "saveSetting");
}

void deleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QMutexLocker lock(&g_settingsMutex);
    QSettings s(currentFile(), QSettings::IniFormat);
    QStringList parts{appName};
    if (!section.isEmpty())
        parts += sectionParts(section);
    if (!enterGroups(s, parts, false))
        return;
    ownerOnly(currentFile());
    if (key.isEmpty()) {
        s.remove(QString());  // the current group with everything in it
    } else {
        const QString k = actualKey(s, key);
        if (k.isEmpty())
            return;
        s.remove(k);
    }
    while (!s.group().isEmpty())
        s.endGroup();
    syncOrFail(s, "deleteSetting");
}

QList<QPair<QString, QString>> getAllSettings(const QString& appName, const QString& section)
{
    QMutexLocker lock(&g_settingsMutex);
    QSettings s(currentFile(), QSettings::IniFormat);
    QList<QPair<QString, QString>> out;
    if (!enterGroups(s, QStringList{appName} + sectionParts(section), false))
        return out;
    for (const QString& k : s.childKeys())
        out.push_back({k, valueText(s.value(k))});
    return out;
}

} // namespace os
