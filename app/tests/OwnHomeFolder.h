#pragma once
// A home folder of the test's own (HOME and the settings folder under it),
// so that the Documents folder the program finds is inside it; put back as
// it was when the test ends.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace xavtest {

class OwnHomeFolder {
public:
    OwnHomeFolder() : m_oldHome(qgetenv("HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    }
    ~OwnHomeFolder()
    {
        qputenv("HOME", m_oldHome);
        if (m_oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    OwnHomeFolder(const OwnHomeFolder&) = delete;
    OwnHomeFolder& operator=(const OwnHomeFolder&) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }
    // The Documents folder as the program finds it, inside this home.
    QString documents() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome, m_oldConfig;
};

} // namespace xavtest
