// The program log: lines by control number, renewed when old.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace {

// Drives WriteLogFile against a log in a temporary folder and reads the file back, so the checks
// rest on what reached the disk. The fixture points XAVORA_HOME at that folder before a test and
// puts the former value back after it. The log's age comes from a ".created" note beside it, which
// makeOldLog backdates. The Escape test stands apart: it sends key events to the controls of a
// form and records what their handlers see and what DoEscapeOrNot answers.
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
    // The note holds the creation day as a whole day serial, so with today at 45000 and daysOld 31
    // it reads 44969. A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    void makeOldLog(int daysOld)
    {
        vb::WriteTextLines(logFile(), {QStringLiteral("<0>old line")});
        QFile marker(logFile() + QStringLiteral(".created"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(QByteArray::number(vb::Int(vb::Today().serial) - daysOld, 'f', 0));
    }
};

// Nine calls follow the close of an unopened log and six leave a line: "too late" comes after the
// start is marked, "not yet" before the end is, and "never" needs debug. The order of the calls is
// therefore part of the test.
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
    // Closing the log does not forget that the program has ended, so this line is still accepted
    // and lands after the closing one.
    pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("closing form"));

    const QStringList got = lines();
    ASSERT_EQ(got.size(), 6) << got.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(got[0], QStringLiteral("<3>before"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<1>Start On \\d\\d-\\d\\d-\\d{4} At \\d\\d:\\d\\d:\\d\\d$")).match(got[1]).hasMatch()) << got[1].toStdString();
    EXPECT_EQ(got[2], QStringLiteral("<0>event"));
    // Only the fixed part is compared, as the time follows it; the data set name and version come
    // from the Declarations handed over by Setg.
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("<2>End: Data=HOMEFARM|7.6: On "))) << got[3].toStdString();
    EXPECT_EQ(got[4], QStringLiteral("<6>sending"));
    EXPECT_EQ(got[5], QStringLiteral("<4>closing form"));
    // Read as raw bytes, since lines() splits the text and would hide which line ending was
    // written.
    EXPECT_TRUE(vb::FromCp1252([&] { QFile f(logFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }()).contains(QStringLiteral("\r\n")));
}

// The limit lies between the two cases: a log 30 days old is still appended to, one of 31 days is
// replaced. Each write uses its own PublicFunctions, so nothing held by the first object reaches
// the second.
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

// Escape on a form: the combo box that has it gets F14 instead and the form
// stays open; anywhere else Escape closes the form.
TEST(EscapeKey, ComboBoxGetsF14AndKeepsTheFormOpen)
{
    PublicFunctions pf;
    forms::Form frm(QStringLiteral("frmEscape"));
    auto* cbo = frm.Add<forms::ComboBox>("cboBreed");
    auto* txt = frm.Add<forms::TextBox>("txtName");
    QStringList seen;
    // ctrl is captured by value because it is a parameter that ends when the outer lambda returns;
    // seen and pf outlive the handlers' use and are taken by reference.
    auto handler = [&](forms::Control* ctrl) {
        return [&, ctrl](int& KeyCode, int) {
            seen << QStringLiteral("%1 %2").arg(ctrl->Name()).arg(KeyCode);
            // Code 125 is the F14 that DoEscapeOrNot itself sends, so it is recorded but not
            // passed on. It arrives while that call is still running, which is why Escape on the
            // combo box gives 27, then 125, and only then "stay".
            if (KeyCode != 125)
                seen << (pf.DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ctrl) ? QStringLiteral("close") : QStringLiteral("stay"));
        };
    };
    cbo->KeyDown = handler(cbo);
    txt->KeyDown = handler(txt);
    // sendEvent delivers the key before it returns, so seen is complete when press ends and the
    // event can live on the stack.
    auto press = [](forms::Control* ctrl, int qtKey) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(ctrl->widget(), &e);
    };
    struct Case {
        forms::Control* ctrl;
        int qtKey;
        QStringList expected;
    } cases[] = {
        {cbo, Qt::Key_Escape, {"cboBreed 27", "cboBreed 125", "stay"}},
        {cbo, Qt::Key_F13, {"cboBreed 124", "close"}},
        {cbo, Qt::Key_Return, {"cboBreed 13", "stay"}},
        {txt, Qt::Key_Escape, {"txtName 27", "close"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        press(c.ctrl, c.qtKey);
        EXPECT_EQ(seen, c.expected) << seen.join(QLatin1Char('|')).toStdString();
    }
    cbo->Style(forms::vbComboDropdownList);
    seen.clear();
    press(cbo, Qt::Key_Escape);
    EXPECT_EQ(seen, (QStringList{"cboBreed 27", "cboBreed 125", "stay"}));
    // Without an active control Escape closes the form.
    EXPECT_TRUE(pf.DoEscapeOrNot(27));
}

// The log and the note of its creation day are readable by their owner
// alone: made afresh, and an older log written readable by anyone once the
// program writes to it again.
TEST_F(ProgramLog, ReadableByItsOwnerAlone)
{
    // A file that is missing gives 0, which fails the comparison with 0600 instead of passing
    // unnoticed.
    auto mode = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older log" : "new log");
        QFile::remove(logFile());
        QFile::remove(logFile() + QStringLiteral(".created"));
        if (older) {
            // Two days is well under the renewal limit, so the existing files are kept and it is
            // their permissions that must be narrowed, not those of new ones.
            makeOldLog(2);
            for (const QString& path : {logFile(), logFile() + QStringLiteral(".created")})
                QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        {
            PublicFunctions pf;
            pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("line"));
        }
        EXPECT_EQ(mode(logFile()), 0600u);
        EXPECT_EQ(mode(logFile() + QStringLiteral(".created")), 0600u);
    }
}

// A log that cannot be opened (a folder in its place) or cannot grow (a
// file-size limit below its size, as a disk filled to the byte) loses its
// lines and nothing else: no call raises, the start and the end are still
// marked, and once the log can be written the next line is there.
TEST_F(ProgramLog, ALogThatCannotBeWrittenLosesItsLinesAndNeverRaises)
{
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
    };
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // By default this signal ends the process when a write passes the size limit; ignored, the
    // write fails with an error that the log code has to cope with.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    const Case cases[] = {
        {"a folder in the log's place", [&] { QDir().mkpath(logFile()); }, [&] { QDir(logFile()).removeRecursively(); }},
        {"a log that cannot grow",
         [&] {
             // The 9000 characters must be written before the limit of 4096 bytes is set. The log
             // then already stands past the limit, so nothing can be appended. Only the soft limit
             // is lowered, which lets mendIt raise it again.
             vb::WriteTextLines(logFile(), {QString(9000, QLatin1Char('x'))});
             rlimit small = before;
             small.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(logFile()).removeRecursively();
        QFile::remove(logFile());
        QFile::remove(logFile() + QStringLiteral(".created"));
        PublicFunctions pf;
        pf.Setg(g);
        c.breakIt();
        // The last control comes after the close, so a write that has to open the log again is
        // tried while it is still broken.
        for (const std::int32_t control : {OVL_PROG_STARTING, OVL_ALWAYS_LOG, OVL_PROG_ENDING, OVL_ONLY_AFTER_END,
                                           OVL_CLOSE_LOG_FILE, OVL_ALWAYS_LOG})
            EXPECT_NO_THROW(pf.WriteLogFile(control, QStringLiteral("lost"))) << control;
        c.mendIt();
        // The same object is used after mending: this line must be dropped and the next one kept,
        // which shows that start and end were marked although their own lines were lost.
        pf.WriteLogFile(OVL_ONLY_BEFORE_START, QStringLiteral("before the start"));
        pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("after the end"));
        pf.WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
        const QStringList written = lines();
        EXPECT_FALSE(written.filter(QStringLiteral("lost")).size()) << written.join(u'|').toStdString();
        EXPECT_FALSE(written.contains(QStringLiteral("<3>before the start"))) << "the start was marked";
        EXPECT_TRUE(written.contains(QStringLiteral("<4>after the end"))) << written.join(u'|').toStdString();
    }
    // The limit and the signal handling belong to the whole process, so tests run later would
    // inherit them.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
}
