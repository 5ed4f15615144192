#pragma once
// Running outside programs.  Programs are started directly with an argument
// list, never through a shell, so no text given to them is ever read as a
// command.  The program may be a path in either form (Path.h) or a bare name
// looked up in PATH.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace os {

struct ProcessResult {
    bool started = false;    // false: the program could not be started (see error)
    bool timedOut = false;   // the limit passed and the process was killed
    bool crashed = false;    // ended by a signal (killed processes count here too)
    int exitCode = -1;       // the exit code when it ended normally, else -1
    QByteArray standardOutput;
    QByteArray standardError;
    QString error;           // why it failed to start or ended abnormally; empty otherwise

    // Started, ended by itself and exit code 0.
    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs program with arguments and waits for it.  workingFolder empty: the
// current folder.  timeoutMs < 0: no limit; when the limit passes the process is
// killed and timedOut set.  Standard output and error are captured separately;
// standard input is closed.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         const QString& workingFolder = {}, int timeoutMs = -1);

// Starts program without waiting; it runs on after this process ends.  Returns
// false with a reason in *error when it cannot be started; *pid gets the
// process number when asked for.
bool startDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder = {}, qint64* pid = nullptr, QString* error = nullptr);

// Standard output of a run as text lines (LF or CR LF), trailing empty line
// dropped.
QStringList outputLines(const QByteArray& output);

} // namespace os
