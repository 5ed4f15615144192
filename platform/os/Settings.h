#pragma once
// The installation's settings store, for what the original kept in the
// registry under the program's key: one INI file per installation, by default
// "Xavora.ini" in the program folder (appPath()).  Values are texts addressed by
// application name, section and key, compared without regard to case (the
// spelling first written is kept).  The file is rewritten through a temporary
// file, and concurrent programs sharing the folder take turns through a lock.
#include <QList>
#include <QPair>
#include <QString>

namespace os {

// The settings file in use (native path).
QString settingsFile();
// Points the store at another file (tests, a second installation); empty goes
// back to the default.
void setSettingsFile(const QString& path);

// The value, or defaultValue when there is none.
QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// Writes a value.  Raises 75 when the store cannot be written.
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Deletes one key, or with an empty key the whole section, or with an empty
// section every section of the application.  Deleting what is not there is no
// error.  Raises 75 when the store cannot be written.
void deleteSetting(const QString& appName, const QString& section = {}, const QString& key = {});
// Every key and value of a section, sorted by key; empty when none.
QList<QPair<QString, QString>> getAllSettings(const QString& appName, const QString& section);

} // namespace os
