#include "platform/os/Process.h"

#include "platform/os/Path.h"

#include <QFileInfo>
#include <QProcess>

namespace os {
namespace {

// A program given as a path is mapped; a bare name is left for the PATH search.
QString programPath(const QString& program)
{
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char(':')))
        return nativePath(program);
    return program;
}

} // namespace

ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QString& workingFolder, int timeoutMs)
{
    ProcessResult r;
    QProcess p;
    p.setProgram(programPath(program));
    p.setArguments(arguments);
    if (!workingFolder.isEmpty()) {
        const QString folder = nativePath(workingFolder);
        if (!QFileInfo(folder).isDir()) {
            r.error = QStringLiteral("Working folder not found: %1").arg(workingFolder);
            return r;
        }
        p.setWorkingDirectory(folder);
    }
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(-1)) {
        r.error = QStringLiteral("Cannot run program %1: %2").arg(program, p.errorString());
        return r;
    }
    r.started = true;
    if (!p.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        if (p.state() != QProcess::NotRunning) {
            r.timedOut = true;
            p.kill();
            p.waitForFinished(-1);
            r.error = QStringLiteral("Program has not terminated within %1 ms: %2").arg(timeoutMs).arg(program);
        }
    }
    r.standardOutput = p.readAllStandardOutput();
    r.standardError = p.readAllStandardError();
    if (p.exitStatus() == QProcess::CrashExit) {
        r.crashed = true;
        r.exitCode = -1;
        if (r.error.isEmpty())
            r.error = QStringLiteral("Program ended abnormally: %1").arg(program);
    } else {
        r.exitCode = p.exitCode();
    }
    return r;
}

bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder, qint64* pid, QString* error)
{
    QProcess p;
    p.setProgram(programPath(program));
    p.setArguments(arguments);
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(nativePath(workingFolder));
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 id = 0;
    if (!p.startDetached(&id)) {
        if (error)
            *error = QStringLiteral("Cannot run program %1: %2").arg(program, p.errorString());
        return false;
    }
    if (pid)
        *pid = id;
    return true;
}

QStringList outputLines(const QByteArray& output)
{
    QString text = QString::fromLocal8Bit(output);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace os
