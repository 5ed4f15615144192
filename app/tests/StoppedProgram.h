#pragma once
// The kill tests' child: this test program run again as a process of its
// own, running only the disabled test named (which stops itself outright at
// the moment its environment names), without the sharding of the run that
// started it.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace xavtest {

struct StoppedProgram {
    bool finished = false;  // it ended within the time allowed
    bool killed = false;    // and it ended by a kill
    QString output;
};

inline StoppedProgram RunStoppedProgram(const QString& test, const std::vector<std::pair<QString, QString>>& vars,
                                        int waitMs = 120000)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : vars) env.insert(name, value);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    StoppedProgram run;
    run.finished = program.waitForFinished(waitMs);
    run.killed = run.finished && program.exitStatus() == QProcess::CrashExit;
    run.output = QString::fromLocal8Bit(program.readAll());
    return run;
}

} // namespace xavtest
