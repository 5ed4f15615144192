#pragma once
// A temporary program folder (XAVORA_HOME) with fresh global objects, put
// back as it was when the test ends.
#include "app/Globals.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace xavtest {

class ProgramFolder {
public:
    ProgramFolder()
        : m_oldHome(qgetenv("XAVORA_HOME"))
    {
        qputenv("XAVORA_HOME", m_home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
    }
    ~ProgramFolder() { qputenv("XAVORA_HOME", m_oldHome); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }
    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace xavtest
