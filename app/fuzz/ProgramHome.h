#pragma once
// A program folder of its own for the fuzz entries that take files from
// outside into the installation: XAVORA_HOME points at a temporary folder,
// the global objects are made afresh, and every message and form is
// answered OK.  Fail() stops the run (libFuzzer and the replay report it).
#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzhome {

class ProgramHome {
public:
    ProgramHome()
    {
        if (!m_home.isValid()) Fail("no temporary folder");
        qputenv("XAVORA_HOME", m_home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    }

    QString Path(const QString& name = {}) const { return name.isEmpty() ? m_home.path() : m_home.filePath(name); }

    // Every file under the folder, as paths relative to it.
    QStringList Files() const
    {
        QStringList out;
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const QDir root(m_home.path());
        while (it.hasNext()) out << root.relativeFilePath(it.next());
        return out;
    }

    // Removes a folder under the program folder with all it holds.
    void Clear(const QString& folder) const { QDir(m_home.filePath(folder)).removeRecursively(); }

    [[noreturn]] static void Fail(const char* why, const QString& what = {})
    {
        std::fprintf(stderr, "fuzz: %s %s\n", why, qPrintable(what));
        std::abort();
    }

private:
    QTemporaryDir m_home;
};

} // namespace fuzzhome
