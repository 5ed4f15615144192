#pragma once
// A temporary program folder (XAVORA_HOME) with fresh global objects, put
// back as it was when the test ends.
#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    // Copies the reference data set made with the build (Blank.000 beside
    // the test program) into the folder; false when it cannot.
    bool CopyReferenceDataSet() const
    {
        const QString name = QStringLiteral("Blank.000");
        return QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(name), filePath(name));
    }

    // Marks the folder's data set of that name as set up (Control.CFSetup),
    // as a farm that has been through the set-up wizard: it then opens on
    // its main screen.
    void MarkSetUp(const QString& dataSet) const
    {
        jet::DatabasePtr db = jet::Database::Open(filePath(dataSet + QStringLiteral(".VDF")), ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Control SET CFSetup = True"), jet::dbFailOnError);
        db->Close();
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace xavtest
