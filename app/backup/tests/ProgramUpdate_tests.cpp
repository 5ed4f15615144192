// Program updates and transfer commands: only what the makers signed is
// unpacked or run, updates land in the folder "Update" and go to the
// installation's update program.
#include "app/backup/ProgramUpdate.h"
#include "app/backup/TranInMessage.h"
#include "app/backup/frmMaintenance.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/backup/tests/MakersTestKey.h"
#include "app/comms/EmailPTransfers.h"
#include "app/comms/MakersSignature.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/RealInput.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <zip.h>

#include <gtest/gtest.h>

namespace ProgramUpdate_tests {

using TestSigningKey = xavtest::MakersTestKey;

// Runs program updates and transfer commands in a throwaway program folder and checks what lands
// on disk, what the user is told, what is logged and whether the program would end. A test writes
// an archive or message, signs its finished bytes with a key made for that test, then calls the
// updater or works the maintenance form. Scripts stand in for the update program and for
// transferred programs, and leave behind the arguments they were given. Ending the program is
// replaced by a counter, so a test can also tell whether a message box came before or after it.
class ProgramUpdateTest : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        // The update program gets this version as its second argument, so the first test compares
        // against the same text.
        xavora::g->g_strProgVerNo = QStringLiteral("4.7.2");
        // Every test has its own fresh key pair. A signature holds only if it was made with m_key
        // after this call, which is why a second TestSigningKey can play a stranger.
        MakersSignature::SetMakersPublicKey(QString::fromLatin1(m_key.publicKey()));
        QDir().mkpath(home(QStringLiteral("SPOOL")));
        // Counting instead of ending lets the test process live on and lets a test read how often
        // the end was asked for.
        ErrorHandling::SetProgramEndHandler([this] { ++m_ends; });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it has to be taken away before the
        // fixture and its counter are gone.
        ErrorHandling::SetProgramEndHandler({});
        BackupFixture::TearDown();
    }

    // An archive of named contents written straight through libzip, so that
    // names the program's own zip writer would never make can be stored.
    void rawArchive(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) const
    {
        int code = 0;
        // ZIP_TRUNCATE drops whatever stood at the path, so a test that loops over cases can write
        // to the same spool path again.
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        for (const auto& [name, data] : entries) {
            // The last argument, 0, leaves the buffer in the caller's hands: libzip neither copies
            // nor frees it and reads it only in zip_close. The entries must therefore outlive the
            // close, which they do, as the loop binds references into the caller's list.
            zip_source_t* src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
            // Once added, the source belongs to the archive, so it is not freed here.
            ASSERT_GE(zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE), 0);
        }
        // The file is written only now. Signing has to come after this helper returns, because
        // signFile reads the bytes from disk.
        ASSERT_EQ(zip_close(z), 0);
    }

    // The name under which the new program waits in the update folder: the program's own file name
    // with a suffix, so it can never be taken for the running program's file.
    QString staged() const { return ProgramUpdate::ProgramFileName() + QStringLiteral(".tarn"); }

    // The usual update: the staged program and a message saying it waits.
    QList<QPair<QByteArray, QByteArray>> updateEntries() const
    {
        // Each entry tests a different destination: the staged program belongs in the update
        // folder, the message file goes to the program folder, and the installer must not appear
        // in the program folder at all.
        return {{staged().toLatin1(), "new program"},
                {"Orvex.tarn.message", "NOUPDATE:false\r\n"},
                {"Tarnbuck.exe", "the makers' own installer"}};
    }

    // A fake update program that writes its arguments, one a line, beside itself.
    QString fakeUpdater()
    {
        const QString path = m_tools.filePath(QStringLiteral("updater.sh"));
        // printf repeats its format for each argument, so four arguments give four lines. They go
        // to a temporary name first and are then moved, so the .args file exists only once it is
        // complete; waitForLines relies on that, since it looks for nothing but existence.
        os::replaceFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    static QStringList waitForLines(const QString& path)
    {
        // The update program runs as a process of its own, so its output may come later than the
        // call that started it. The wait polls every 20 ms and gives up after ten seconds; the
        // read then goes ahead either way and the caller's comparison decides.
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
        // Skipping empty parts removes the piece after the last line break. It would also drop an
        // empty argument, so a count of four means four arguments that all hold text.
        return QString::fromLatin1(os::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    TestSigningKey m_key;
    // Holds the scripts and the archives built for serving, apart from the program folder, so they
    // cannot be mistaken for something an update put there.
    QTemporaryDir m_tools;
    // How often the code under test asked for the program to end. It is read inside dialog answers
    // as well, to fix the order of the two events.
    int m_ends = 0;
};

// Follows one update the whole way: from the spool folder through the signature check into the
// update folder, then to the update program, and once more at the next start.
TEST_F(ProgramUpdateTest, ASignedArchiveIsUnpackedIntoUpdateAndHandedToTheUpdateProgram)
{
    const QString updater = fakeUpdater();
    ProgramUpdate::SetUpdateProgram(updater);
    rawArchive(ProgramUpdate::SpoolArchive(), updateEntries());
    m_key.signFile(ProgramUpdate::SpoolArchive());

    // The user is told before the program ends.
    forms::ScriptedDialogs dialogs;
    // Starts at -1 so that three outcomes stay apart: -1 means no box was shown, 0 that the box
    // came before the end, 1 that the program had already been asked to end when the user was
    // told.
    int endsWhenTold = -1;
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        endsWhenTold = m_ends;
        return forms::DialogAnswer();
    });
    ProgramUpdate::AttemptProgramUpdate(true, nullptr, nullptr);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The Xavora update is ready to install.\r\n\r\n"
                                                         "Xavora will now close while the update is installed, and then "
                                                         "start again."));
    EXPECT_EQ(endsWhenTold, 0);

    EXPECT_EQ(read(os::joinPath(ProgramUpdate::UpdateFolder(), staged())), "new program");
    // Nothing received lands in the program folder but the message file.
    EXPECT_FALSE(exists(staged()));
    EXPECT_FALSE(exists(QStringLiteral("Tarnbuck.exe")));
    EXPECT_EQ(read(home(QStringLiteral("Orvex.tarn.message"))), "NOUPDATE:false\r\n");
    // Archive and signature are both used up. What waits from here on is the staged program with
    // its message file, and the next start below works from those alone.
    EXPECT_FALSE(QFile::exists(ProgramUpdate::SpoolArchive()));
    EXPECT_FALSE(QFile::exists(ProgramUpdate::SpoolArchive() + QStringLiteral(".sig")));
    EXPECT_EQ(m_ends, 1);
    // The order of the arguments is what an update program depends on: this process's number, the
    // running version, the program's file name, the update folder.
    EXPECT_EQ(waitForLines(updater + QStringLiteral(".args")),
              (QStringList{QString::number(QCoreApplication::applicationPid()), QStringLiteral("4.7.2"),
                           ProgramUpdate::ProgramFileName(), ProgramUpdate::UpdateFolder()}));
    EXPECT_TRUE(log().contains(QStringLiteral("Update program started: ") + updater));

    // The next start hands the waiting update over again.
    QFile::remove(updater + QStringLiteral(".args"));
    // The first run's .args file had to be removed beforehand, or waitForLines would return at
    // once with the old lines and a second start that never happened would go unnoticed.
    EXPECT_TRUE(ProgramUpdate::StartWaitingUpdateAtStart());
    EXPECT_EQ(waitForLines(updater + QStringLiteral(".args")).size(), 4);
}

// No update program is set here. The archive is still checked and unpacked, but the program is not
// asked to end and the staged file stays where the user is told to look.
TEST_F(ProgramUpdateTest, WithoutAnUpdateProgramTheUserIsToldAnUpdateWaits)
{
    rawArchive(ProgramUpdate::SpoolArchive(), updateEntries());
    m_key.signFile(ProgramUpdate::SpoolArchive());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ProgramUpdate::AttemptProgramUpdate(true, nullptr, nullptr);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("A Xavora update is waiting to be installed")));
    // The folder is named as this system has it.
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("\r\n\r\n") + ProgramUpdate::UpdateFolder() +
                                                    QStringLiteral("\r\n\r\n")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(QFile::exists(os::joinPath(ProgramUpdate::UpdateFolder(), staged())));
}

TEST_F(ProgramUpdateTest, ArchivesThatFailTheCheckAreDeletedUnpackedAndLogged)
{
    struct Case {
        const char* what;
        QList<QPair<QByteArray, QByteArray>> entries;
        // WrongBytes is a well-formed signature by the right key over other data; OtherKey signs
        // the right data with a key that is not the makers'. Both must give the same refusal,
        // while Unsigned leaves no signature file and has a reason of its own.
        enum { Signed, Unsigned, WrongBytes, OtherKey } signature;
        const char* logged;
    };
    // The last two archives are properly signed, so they pass the signature check and must be
    // stopped by their entry names. In "Update/../../evil.sh" the first .. cancels "Update" and
    // the second climbs out of the target folder, so a test of the name's beginning alone would
    // miss it.
    const Case cases[] = {
        {"no signature", updateEntries(), Case::Unsigned, "Update archive refused (the file is not signed)"},
        {"a signature of other bytes", updateEntries(), Case::WrongBytes,
         "Update archive refused (the signature does not match the file)"},
        {"a signature by another key", updateEntries(), Case::OtherKey,
         "Update archive refused (the signature does not match the file)"},
        {"a name with ..", {{"good.txt", "fine"}, {"../evil.sh", "gotcha"}}, Case::Signed,
         "Update archive not unpacked: Unsafe entry name in zip file: ../evil.sh"},
        {"a name with .. inside", {{"good.txt", "fine"}, {"Update/../../evil.sh", "gotcha"}}, Case::Signed,
         "Update archive not unpacked: Unsafe entry name in zip file: Update/../../evil.sh"},
    };
    const TestSigningKey other;
    // With an update program set up, an accepted archive would end the program. The zero count of
    // ends below therefore comes from the refusal and not from there being nobody to hand the
    // update to.
    ProgramUpdate::SetUpdateProgram(fakeUpdater());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = ProgramUpdate::SpoolArchive();
        rawArchive(archive, c.entries);
        const QString sig = MakersSignature::SignatureFileOf(archive);
        if (c.signature == Case::Signed) m_key.signFile(archive);
        if (c.signature == Case::WrongBytes) os::replaceFile(sig, m_key.sign("something else"));
        if (c.signature == Case::OtherKey) other.signFile(archive);

        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ProgramUpdate::AttemptProgramUpdate(true, nullptr, nullptr);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The update has not been installed:\r\n\r\n")))
            << dialogs.LastAsked().prompt.toStdString();

        EXPECT_FALSE(QFile::exists(archive));
        // The signature must go along with its archive. This also gives the next case a clean
        // start, as the cases share one spool path.
        EXPECT_FALSE(QFile::exists(sig));
        EXPECT_FALSE(exists(QStringLiteral("Orvex.tarn.message")));
        EXPECT_FALSE(QFile::exists(os::joinPath(ProgramUpdate::UpdateFolder(), staged())));
        // The two checks cover two possible target folders: unpacked into the update folder,
        // ../evil.sh would land in the program folder; unpacked into the program folder, it would
        // land one level above.
        EXPECT_FALSE(exists(QStringLiteral("evil.sh")));
        EXPECT_FALSE(QFile::exists(m_home.filePath(QStringLiteral("../evil.sh"))));
        EXPECT_TRUE(log().contains(QString::fromLatin1(c.logged))) << log().toStdString();
        EXPECT_EQ(m_ends, 0);
    }
    // No key set up: nothing is trusted.
    MakersSignature::SetMakersPublicKey(QString());
    rawArchive(ProgramUpdate::SpoolArchive(), updateEntries());
    m_key.signFile(ProgramUpdate::SpoolArchive());
    QString why;
    EXPECT_FALSE(ProgramUpdate::UnpackUpdateArchive(&why));
    EXPECT_EQ(why, QStringLiteral("no public key of the makers is set up"));
}

TEST_F(ProgramUpdateTest, TheMessageFilesValue)
{
    // The keyword and its value are read without regard to case, and 0 and -1 count as false and
    // true. When the line occurs twice the last one wins: true followed by false gives false. A
    // value that cannot be read counts as not found, with false as the result.
    const struct {
        const char* text;
        bool value;
        bool found;
    } cases[] = {
        {"NOUPDATE:TRUE\r\n", true, true},
        {"noupdate:false\r\n", false, true},
        {"NOUPDATE:0\r\n", false, true},
        {"NOUPDATE:-1\r\n", true, true},
        {"NOUPDATE:true\r\nother\r\nNOUPDATE:false\r\n", false, true},
        {"nothing here\r\n", false, false},
        {"NOUPDATE:perhaps\r\n", false, false},
    };
    for (const auto& c : cases) {
        write(home(QStringLiteral("m.txt")), c.text);
        // Preset to the opposite of what is expected, so the check passes only if the function
        // writes the flag itself in both directions.
        bool found = !c.found;
        EXPECT_EQ(ProgramUpdate::NoUpdateValue(home(QStringLiteral("m.txt")), &found), c.value) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
    // A start with no update waiting starts nothing.
    write(home(QStringLiteral("Orvex.tarn.message")), "NOUPDATE:TRUE\r\n");
    ProgramUpdate::SetUpdateProgram(fakeUpdater());
    // An update program is set up, so the false result cannot be put down to the lack of one.
    EXPECT_FALSE(ProgramUpdate::StartWaitingUpdateAtStart());
}

TEST_F(ProgramUpdateTest, TransferCommandsRunOnlyWhenSignedAndInTheUpdateFolder)
{
    QDir().mkpath(ProgramUpdate::UpdateFolder());
    const QString tool = os::joinPath(ProgramUpdate::UpdateFolder(), QStringLiteral("setup.sh"));
    // Each run appends one line holding its arguments, so the file records how many runs there
    // were and in what order; a run without arguments leaves an empty line.
    write(tool, "#!/bin/sh\necho \"$@\" >> \"$0.ran\"\n");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString ran = tool + QStringLiteral(".ran");
    const QString message = home(QStringLiteral("Orvex.TranIn.message"));
    const QString command = home(QStringLiteral("dothing.txt"));

    // Unsigned: the message is shown, nothing runs, both are logged.
    write(message, "execute:Update\\setup.sh\r\nEXECUTEWAIT:True\r\nHello\r\n");
    write(command, "<App.Path>/Update/setup.sh one\r\n");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(TranInMessage::RunTranInMessage());
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        // Only the text line reaches the box; the two keyword lines are taken out, even though the
        // program they name was refused.
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Hello\r\n"));
    }
    EXPECT_FALSE(QFile::exists(ran));
    EXPECT_FALSE(QFile::exists(message));
    // The message is kept under the name .last while the command file is deleted. Neither is left
    // under its own name, so a refused request is not tried again at the next call.
    EXPECT_TRUE(exists(QStringLiteral("Orvex.TranIn.message.last")));
    EXPECT_FALSE(QFile::exists(command));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer program not run (the file is not signed): Update\\setup.sh")));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer command not run (the file is not signed): <App.Path>/Update/setup.sh one")));

    // Signed: the program and the command run, waited for.
    write(message, "EXECUTE:Update\\setup.sh\r\nEXECUTEWAIT:1\r\n");
    // The signature covers the exact bytes, so a file must be signed again after every write; the
    // same holds for the command file below.
    m_key.signFile(message);
    write(command, "<App.Path>/Update/setup.sh two\r\n0\r\n");
    m_key.signFile(command);
    EXPECT_FALSE(TranInMessage::RunTranInMessage());
    // The empty line is the message's program, run without arguments, and "two" is the command
    // after it. No "one" appears, which shows that the unsigned command never ran. Reading
    // straight after the call works only because both runs are waited for.
    EXPECT_EQ(read(ran), "\ntwo\n");
    EXPECT_FALSE(QFile::exists(MakersSignature::SignatureFileOf(command)));

    // Signed but naming a program outside the update folder: refused.
    write(command, "/bin/sh -c true\r\n");
    m_key.signFile(command);
    EXPECT_FALSE(TranInMessage::RunTranInMessage());
    EXPECT_TRUE(log().contains(QStringLiteral("Command refused: the program is not in the update folder: /bin/sh")));

    // A signed command asking to end the program after starting it.
    write(command, "<App.Path>/Update/setup.sh three\r\n1\r\n");
    m_key.signFile(command);
    // The result is the request to end: false for the commands above, true when the line after the
    // command is 1 instead of 0.
    EXPECT_TRUE(TranInMessage::RunTranInMessage());
}

// Every line of the message that is not a keyword is text followed by a line
// break, and a line break is no blank: a message of one empty line, or of
// blanks, shows its box; only one without such lines shows none.
TEST_F(ProgramUpdateTest, TransferMessageShownUnlessItHoldsNoLineOfText)
{
    // The file "   " has no line break of its own and still counts as one line, shown with a break
    // added. A keyword line gives no text, so a message made only of such lines is treated like an
    // empty file.
    const struct {
        const char* file;
        const char* shown;   // nullptr: no box
    } cases[] = {
        {"\r\n", "\r\n"},
        {"   ", "   \r\n"},
        {"", nullptr},
        {"EXECUTEWAIT:False\r\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(home(QStringLiteral("Orvex.TranIn.message")), c.file);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(TranInMessage::RunTranInMessage());
        if (!c.shown) {
            EXPECT_TRUE(dialogs.Asked().empty());
            continue;
        }
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.shown));
        // The buttons value combines several choices, so the information icon is masked out before
        // comparing.
        EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbInformation, forms::vbInformation);
    }
}

// The Updates page's "Download From Internet" as the user runs it: Proceed
// says what became of the update before the form goes, and before the
// program ends for the update program to install it.
TEST_F(ProgramUpdateTest, DownloadFromInternetSaysWhatHappenedBeforeTheProgramCloses)
{
    xavtest::LoopbackHttpServer http;
    ASSERT_TRUE(http.Start());
    const QString built = m_tools.filePath(QStringLiteral("Orvex.zip"));
    rawArchive(built, updateEntries());
    const QByteArray archive = os::readFile(built);
    http.Put(QStringLiteral("/updates/Orvex.zip"), archive);
    http.Put(QStringLiteral("/updates/Orvex.zip.sig"), m_key.sign(archive));
    // The bytes served are longer than those that were signed, while the signature beside them is
    // the genuine one for the unaltered archive.
    http.Put(QStringLiteral("/tampered/Orvex.zip"), archive + "tampered");
    http.Put(QStringLiteral("/tampered/Orvex.zip.sig"), m_key.sign(archive));
    ProgramUpdate::SetUpdateProgram(fakeUpdater());
    xavora::g->g_intXavLevel = 2;
    // A memory stick as drive E: (the page lists its processes once a drive is there).
    QTemporaryDir stick;
    os::setRootMapping(QStringLiteral("E:"), stick.path());
    os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
    // Takes the drive away however the test ends, including an ASSERT that returns halfway. It is
    // declared after the stick and so destroyed before it, which means the mapping never points at
    // a deleted folder.
    struct Drives {
        ~Drives()
        {
            os::resetDrives();
            os::removeRootMapping(QStringLiteral("E:"));
        }
    } drives;
    const struct {
        const char* what;
        QString address;
        const char* told;
        int ends;
    } cases[] = {
        {"no update address", QString(), "The update could not be downloaded:\r\n\r\nNo update address is set up.", 0},
        {"nothing at the address", http.Url(QStringLiteral("/elsewhere/Orvex.zip")),
         "The update could not be downloaded:\r\n\r\nDownload failed: ", 0},
        {"an archive the makers did not sign", http.Url(QStringLiteral("/tampered/Orvex.zip")),
         "The update has not been installed:\r\n\r\nthe signature does not match the file", 0},
        {"the makers' update", http.Url(QStringLiteral("/updates/Orvex.zip")),
         "The Xavora update is ready to install.\r\n\r\nXavora will now close while the update is installed, and then "
         "start again.",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmailPMain::SetUpdateAddress(c.address);
        // All cases share one fixture, so the count must start afresh or a later case would see
        // the ends of an earlier one.
        m_ends = 0;
        frmMaintenance form;
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[2]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("PU")));
        // Nothing is chosen by hand: the internet download is what the page offers first, and
        // Proceed must already be enabled for it.
        EXPECT_EQ(form.cboUpdateDrive->Text(), QStringLiteral("Download From Internet"));
        ASSERT_TRUE(form.cmdCommit->Enabled());
        forms::ScriptedDialogs dialogs;
        int endsWhenTold = -1;
        dialogs.AnswerWith([&](const forms::DialogRequest&) {
            endsWhenTold = m_ends;
            return forms::DialogAnswer();
        });
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QString::fromLatin1(c.told)))
            << dialogs.LastAsked().prompt.toStdString();
        EXPECT_EQ(endsWhenTold, 0) << "told first";
        EXPECT_EQ(m_ends, c.ends);
        // Proceed may have unloaded the form already, so it is unloaded here only if it is still
        // there.
        if (form.Loaded()) forms::Unload(form);
    }
}

// By mouse and keys on the Updates page: "Create For Other PC" writes the
// signed update this computer unpacked, with its signature, to the stick; on
// the other computer "Download From USB Drive" takes it only because the
// signature holds, as it takes a download.  A pack altered on the stick is
// refused there.
TEST_F(ProgramUpdateTest, AnUpdateForAnotherPCCarriesTheMakersSignature)
{
    rawArchive(ProgramUpdate::SpoolArchive(), updateEntries());
    // Kept from before the unpacking, to compare with the pack on the stick and to build the
    // altered one from.
    const QByteArray signedBytes = os::readFile(ProgramUpdate::SpoolArchive());
    m_key.signFile(ProgramUpdate::SpoolArchive());
    ASSERT_TRUE(ProgramUpdate::UnpackUpdateArchive());
    xavora::g->g_intXavLevel = 2;
    QTemporaryDir stick;
    os::setRootMapping(QStringLiteral("E:"), stick.path());
    os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
    struct Drives {
        ~Drives()
        {
            os::resetDrives();
            os::removeRootMapping(QStringLiteral("E:"));
        }
    } drives;
    // The Updates page with the process typed in, then Proceed.
    auto proceed = [](const QString& process) {
        // Each call opens a fresh form, so nothing chosen on one computer carries over to the
        // other. An ASSERT in here leaves only this lambda; the checks on the dialogs after each
        // call then show that Proceed was not reached.
        frmMaintenance form;
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[2]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("PU")));
        ASSERT_TRUE(xavtest::Click(form.cboUpdateDrive));
        // Selects the text already in the box, so that the typed process replaces it instead of
        // being added to it.
        if (QWidget* w = xavtest::FocusIn(form.cboUpdateDrive->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(form.cboUpdateDrive, process);
        EXPECT_TRUE(form.cboUpdateSource->Visible());
        ASSERT_TRUE(form.cmdCommit->Enabled());
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        if (form.Loaded()) forms::Unload(form);
    };
    const QString pack = QDir(stick.path()).filePath(QStringLiteral("OrvexUI.zip"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer(); });
        proceed(QStringLiteral("Create For Other PC"));
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The update was created successfully."));
    }
    // The pack must be the signed archive byte for byte. Zipping the unpacked files again would
    // give other bytes, and the makers' signature would no longer hold on the other computer.
    EXPECT_EQ(os::readFile(pack), signedBytes);
    EXPECT_TRUE(QFile::exists(pack + QStringLiteral(".sig")));

    // The other computer: nothing unpacked yet, no update program set up.
    QDir(ProgramUpdate::UpdateFolder()).removeRecursively();
    // The same folder now plays the second computer. Whatever is found in it after the next
    // Proceed must have come from the stick.
    for (const QString& f : {home(QStringLiteral("SPOOL/OrvexUI.zip")), home(QStringLiteral("SPOOL/OrvexUI.zip.sig")),
                             ProgramUpdate::MessageFile()})
        QFile::remove(f);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer(); });
        proceed(QStringLiteral("Download From USB Drive"));
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("A Xavora update is waiting to be installed")))
            << dialogs.LastAsked().prompt.toStdString();
    }
    EXPECT_EQ(read(home(QStringLiteral("Update/") + staged())), QByteArray("new program"));

    // Altered on the way: refused, nothing unpacked.
    QDir(ProgramUpdate::UpdateFolder()).removeRecursively();
    // Only the archive is replaced; the signature on the stick remains that of the original bytes,
    // so the two no longer match.
    os::replaceFile(pack, signedBytes + "altered");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer(); });
        proceed(QStringLiteral("Download From USB Drive"));
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("The update has not been installed:\r\n\r\nthe signature does not match the file"));
    }
    EXPECT_FALSE(exists(QStringLiteral("Update/") + staged()));
    EXPECT_EQ(m_ends, 0);
}

// The automatic window's update downloaded from the update address: unpacked
// when the makers signed it, refused and deleted when the archive served is
// not the one they signed.
TEST_F(ProgramUpdateTest, ADownloadedUpdateIsUnpackedOnlyWhenItsSignatureHolds)
{
    xavtest::LoopbackHttpServer http;
    ASSERT_TRUE(http.Start());
    const QString built = m_tools.filePath(QStringLiteral("Orvex.zip"));
    rawArchive(built, updateEntries());
    const QByteArray archive = os::readFile(built);
    EmailPMain::SetUpdateAddress(http.Url(QStringLiteral("/updates/Orvex.zip")));

    http.Put(QStringLiteral("/updates/Orvex.zip"), archive + "tampered");
    // Stays the same for both rounds. Only the archive served changes, so the different results
    // come from the match between the two.
    http.Put(QStringLiteral("/updates/Orvex.zip.sig"), m_key.sign(archive));
    bool waiting = false, busy = false;
    // The return value tells whether the download went through, not whether the update was
    // accepted; that is what the waiting flag is for.
    EXPECT_TRUE(ProgramUpdate::AttemptAutomaticUpdate(nullptr, nullptr, &waiting, &busy)) << "the download itself went";
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(exists(QStringLiteral("SPOOL/Orvex.zip.at"))) << "a refused archive is deleted";
    EXPECT_FALSE(exists(QStringLiteral("Update/") + staged()));

    http.Put(QStringLiteral("/updates/Orvex.zip"), archive);
    EXPECT_TRUE(ProgramUpdate::AttemptAutomaticUpdate(nullptr, nullptr, &waiting, &busy));
    EXPECT_FALSE(busy);
    EXPECT_TRUE(waiting);
    EXPECT_EQ(read(home(QStringLiteral("Update/") + staged())), QByteArray("new program"));
    // The automatic way only leaves the update waiting: unlike the accepted update on the Updates
    // page, it does not ask the program to end.
    EXPECT_EQ(m_ends, 0);
}

} // namespace ProgramUpdate_tests
