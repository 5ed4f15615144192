// A data set sent by mail and collected again through small servers on the
// loopback address (goal for a 50 MB data set: under 5 s for both): the copy
// of the data set that XAVORA_BENCH_HERD names, zipped as the transfer zips
// it, spooled with the transfer's message file, sent by a mail run (kind 1)
// and fetched by another (kind 2, deleted on the server).  Run at three
// sizes: the herd as it is, and data sets of about 12 MB and 50 MB made of
// the herd's milk recordings (a new data set filled with them a block at a
// time, whatever the herd's own size); the cost per megabyte is reported
// beside the time.
#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/startup/bench/BenchDataSet.h"
#include "app/tests/LoopbackMailServers.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace EmailPTransfers_bench {

// Replaces the open data set's file by a new data set of about megabytes:
// the open herd's milk recordings copied into it a block at a time (the
// same first block again and again, whatever the herd's size).
void emailPBenchMakeDataSet(const QString& path, double megabytes)
{
    const QString made = path + QStringLiteral(".new");
    jet::Database::Create(made, ulvshared::DataSetPassword())->Close();
    auto& db = *xavora::g_dbDataSet;
    const QString target = QStringLiteral("BenchMilkCopy IN ") + ulvshared::SqlQuote(made);
    db.Execute(QStringLiteral("SELECT * INTO ") + target + QStringLiteral(" FROM MilkAn WHERE False"), jet::dbFailOnError);
    const std::int32_t rows =
        vb::CLng(db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM MilkAn"), jet::dbOpenSnapshot)->Fields(0L).Value());
    if (rows == 0) vb::Raise(3021, QStringLiteral("EmailPTransfers_bench"), QStringLiteral("The herd has no milk recordings."));
    while (double(QFileInfo(made).size()) / (1024.0 * 1024.0) < megabytes)
        db.Execute(QStringLiteral("INSERT INTO ") + target + QStringLiteral(" SELECT TOP 4000 * FROM MilkAn"),
                   jet::dbFailOnError);
    xavora::ClearOpenDataSet();
    QFile::remove(path);
    if (!QFile::rename(made, path))
        vb::Raise(75, QStringLiteral("EmailPTransfers_bench"), QStringLiteral("Path/File access error"));
}

bool emailPBenchRun(int kind, const QString& recipient = {})
{
    std::vector<EmailPMain::TransferRequest> requests(1);
    requests[0].kind = kind;
    requests[0].recipient = recipient;
    requests[0].deleteOnServer = true;
    return EmailPMain::EmailPTransmit(requests, nullptr);
}

void BM_DataSetSentAndCollectedByMail(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    const QString file = herd.home.filePath(QStringLiteral("HERD.VDF"));
    try {
        if (state.range(0) > 0) emailPBenchMakeDataSet(file, double(state.range(0)));
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    xavora::ClearOpenDataSet();
    const double megabytes = double(QFileInfo(file).size()) / (1024.0 * 1024.0);

    xavtest::LoopbackMailbox box;
    xavtest::LoopbackSmtpServer smtp(box);
    xavtest::LoopbackPop3Server pop3(box);
    smtp.RequireLogin(QStringLiteral("123@data.xavora.example"), QStringLiteral("bench-password"));
    pop3.RequireLogin(QStringLiteral("123@data.xavora.example"), QStringLiteral("bench-password"));
    if (!smtp.Start() || !pop3.Start()) {
        state.SkipWithError("no loopback socket");
        return;
    }
    {
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::NODIAL, QStringLiteral("TRUE"));
        e.SetEmailPValue(CEmailPUlv::SMTPHOST, smtp.Address());
        e.SetEmailPValue(CEmailPUlv::POP3HOST, pop3.Address());
        e.SetEmailPValue(CEmailPUlv::SMTPLOGIN, QStringLiteral("123@data.xavora.example"));
        e.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, QStringLiteral("bench-password"));
        e.WriteEmailP();
    }
    // The transfer's zip, as the transfer page writes it (untimed).
    const QString app = os::toOriginal(herd.home.path());
    QDir().mkpath(herd.home.filePath(QStringLiteral("backup")));
    QDir().mkpath(herd.home.filePath(QStringLiteral("SPOOL")));
    const QString zip = app + QStringLiteral("\\backup\\HERD.VDZ");
    if (!xavora::fp->zipfile(app + QStringLiteral("\\HERD.VDF"), vb::Variant(zip))) {
        state.SkipWithError("the data set could not be zipped");
        return;
    }
    const QByteArray message = "To: 000000.000123@data.xavora.example\r\nFrom: 123@data.xavora.example\r\nCc:\r\n"
                               "X-ulvor-attachment: " +
                               zip.toLatin1() + "\r\n\r\nAttachments\r\n";
    double seconds = 0;
    for (auto _ : state) {
        os::replaceFile(herd.home.filePath(QStringLiteral("SPOOL/TRANSFER.OUT")), message);
        QFile::remove(herd.home.filePath(QStringLiteral("SPOOL/HERD.VDZ.at")));
        QElapsedTimer clock;
        clock.start();
        const bool sent = emailPBenchRun(EmailPMain::SendSpool);
        const bool fetched = emailPBenchRun(EmailPMain::CheckMail, QStringLiteral("000000.000123"));
        seconds += double(clock.nsecsElapsed()) / 1e9;
        if (!sent || !fetched || !QFile::exists(herd.home.filePath(QStringLiteral("SPOOL/HERD.VDZ.at")))) {
            const QByteArray log = os::fileExists(herd.home.filePath(QStringLiteral("emailp.log")))
                                       ? os::readFile(herd.home.filePath(QStringLiteral("emailp.log"))).right(600)
                                       : QByteArray("no log");
            state.SkipWithError(("the mail run failed: " + log).constData());
            return;
        }
    }
    state.counters["MB"] = megabytes;
    state.counters["s_per_MB"] =
        benchmark::Counter(seconds / double(state.iterations()) / std::max(megabytes, 0.001));
}
BENCHMARK(BM_DataSetSentAndCollectedByMail)->Arg(0)->Arg(12)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace EmailPTransfers_bench
