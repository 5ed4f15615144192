// The program log: lines by control number, renewed when old.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramLog : ::testing::Test {
    QTemporaryDir dir;
    QByteArray oldHome;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    void SetUp() override
    {
        oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XAVORA_HOME", oldHome); }
    QString logFile() const { return QDir(dir.path()).filePath(QStringLiteral("Orvex.Log")); }
    QStringList lines() const { return vb::ReadTextLines(logFile()); }
    void makeOldLog(int daysOld)
    {
        vb::WriteTextLines(logFile(), {QStringLiteral("<0>old line")});
        QFile marker(logFile() + QStringLiteral(".created"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(QByteArray::number(vb::Int(vb::Today().serial) - daysOld, 'f', 0));
    }
};

TEST_F(ProgramLog, LinesByControlNumber)
{
    PublicFunctions pf;
    pf.Setg(g);
    g->g_strCurrentDataSet = QStringLiteral("HOMEFARM");
    g->g_strDataVerNo = QStringLiteral("7.6");
    pf.WriteLogFile(OVL_CLOSE_LOG_FILE, QStringLiteral("nothing yet"));
    EXPECT_FALSE(QFile::exists(logFile())) << "closing an unopened log creates nothing";

    pf.WriteLogFile(OVL_ONLY_BEFORE_START, QStringLiteral("before"));
    pf.WriteLogFile(OVL_PROG_STARTING, QStringLiteral("Start"));
    pf.WriteLogFile(OVL_ONLY_BEFORE_START, QStringLiteral("too late"));
    pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("not yet"));
    pf.WriteLogFile(OVL_ONLY_IF_DEBUG, QStringLiteral("never"));
    pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("event"));
    pf.WriteLogFile(OVL_PROG_ENDING, QStringLiteral("End"));
    pf.WriteLogFile(OVL_CLOSE_LOG_FILE, QStringLiteral("sending"));
    pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("closing form"));

    const QStringList got = lines();
    ASSERT_EQ(got.size(), 6) << got.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(got[0], QStringLiteral("<3>before"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<1>Start On \\d\\d-\\d\\d-\\d{4} At \\d\\d:\\d\\d:\\d\\d$")).match(got[1]).hasMatch()) << got[1].toStdString();
    EXPECT_EQ(got[2], QStringLiteral("<0>event"));
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("<2>End: Data=HOMEFARM|7.6: On "))) << got[3].toStdString();
    EXPECT_EQ(got[4], QStringLiteral("<6>sending"));
    EXPECT_EQ(got[5], QStringLiteral("<4>closing form"));
    EXPECT_TRUE(vb::FromCp1252([&] { QFile f(logFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }()).contains(QStringLiteral("\r\n")));
}

TEST_F(ProgramLog, RenewedAfterThirtyDays)
{
    makeOldLog(30);
    {
        PublicFunctions pf;
        pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("appended"));
    }
    EXPECT_EQ(lines(), (QStringList{"<0>old line", "<0>appended"}));

    makeOldLog(31);
    {
        PublicFunctions pf;
        pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("fresh"));
    }
    EXPECT_EQ(lines(), (QStringList{"<0>fresh"}));
    PublicFunctions pf;
    vb::Date created;
    pf.GetFileWrittenTime(logFile(), 1, created);
    EXPECT_EQ(created, vb::Today()) << "the renewed log starts today";
}

} // namespace
