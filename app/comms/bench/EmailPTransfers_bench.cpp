// A data set sent by mail and collected again through small servers on the
// loopback address (goal for a 50 MB data set: under 5 s for both): the copy
// of the data set that XAVORA_BENCH_HERD names, zipped as the transfer zips
// it, spooled with the transfer's message file, sent by a mail run (kind 1)
// and fetched by another (kind 2, deleted on the server).  Run at three
// sizes: the herd as it is, and its copy grown to about 12 MB and 50 MB by
// copying its milk recordings into a table of the bench's own; the cost per
// megabyte is reported beside the time.
#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/startup/bench/BenchDataSet.h"
#include "app/tests/LoopbackMailServers.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace EmailPTransfers_bench {

// Grows the open data set's file to at least megabytes.
void emailPBenchGrowTo(const QString& path, double megabytes)
{
    auto& db = *xavora::g_dbDataSet;
    db.Execute(QStringLiteral("SELECT * INTO BenchMilkCopy FROM MilkAn"), jet::dbFailOnError);
    while (double(QFileInfo(path).size()) / (1024.0 * 1024.0) < megabytes)
        db.Execute(QStringLiteral("INSERT INTO BenchMilkCopy SELECT * FROM MilkAn"), jet::dbFailOnError);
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
        if (state.range(0) > 0) emailPBenchGrowTo(file, double(state.range(0)));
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
