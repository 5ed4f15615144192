// System utilities: running programs, drives, files, loaded forms, error texts.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/state/Identify.h"
#include "libs/shared/forms/cGridSearch.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so the temporary folder and the dialog
// script start fresh. The drive mapping is set through a free function and would outlive the
// fixture, so TearDown removes it even when a test has ended early.
struct SystemUtils : ::testing::Test {
    PublicFunctions pf;
    QTemporaryDir dir;
    forms::ScriptedDialogs script;
    void TearDown() override { os::removeRootMapping(QStringLiteral("Q:")); }
    // The assertion returns from touch only, so the calling test goes on after a failure. The file
    // is left empty and is closed when f goes out of scope.
    void touch(const QString& name) { QFile f(dir.filePath(name)); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
};

TEST_F(SystemUtils, ShellAndWaitRunsWithoutAShell)
{
    // A shell would split this name at the blanks and the semicolon; here it goes over as one
    // element of the argument list.
    const QString marker = dir.filePath(QStringLiteral("made; rm -rf x"));
    EXPECT_EQ(pf.ShellAndWait(QStringLiteral("touch"), {marker}), 1.0);
    EXPECT_TRUE(QFile::exists(marker));   // the whole text was one file name
    // FAIL marks the case where no error was raised. Error 53 is Visual Basic's "File not found".
    try { pf.ShellAndWait(QStringLiteral("no-such-program-here")); FAIL(); }
    catch (const vb::Error& e) { EXPECT_EQ(e.Number(), 53); }
}

TEST_F(SystemUtils, DriveReadyAsksAndKillFileDeletesMatches)
{
    // Answers are queued before the call, because the dialog is answered while DriveReady is still
    // running.
    script.Answer(forms::vbOK);
    EXPECT_FALSE(pf.DriveReady(QStringLiteral("Q:")));
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("The specified drive (Q:) does not exist."));
    EXPECT_FALSE(pf.DriveReady(QStringLiteral("Q:"), true));

    // The mapped folder does not exist yet, which stands for a drive without a disk and brings the
    // second message.
    os::setRootMapping(QStringLiteral("Q:"), dir.filePath(QStringLiteral("disk")));
    script.Answer(forms::vbCancel);
    EXPECT_FALSE(pf.DriveReady(QStringLiteral("Q:")));
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("There is no disk in drive Q:.\rPlease insert a disk to continue."));
    // This answer is worked out while the dialog is being asked: it makes the folder first and
    // then presses Retry, so the next look at the drive finds it.
    script.AnswerWith([&](const forms::DialogRequest&) {
        QDir(dir.path()).mkdir(QStringLiteral("disk"));
        forms::DialogAnswer retry;
        retry.button = forms::vbRetry;
        return retry;
    });
    EXPECT_TRUE(pf.DriveReady(QStringLiteral("Q:")));
    // Nothing left over means that the queued answers were all used up.
    EXPECT_EQ(script.Pending(), 0);

    touch(QStringLiteral("a.tmp"));
    touch(QStringLiteral("b.tmp"));
    touch(QStringLiteral("c.txt"));
    pf.KillFile(dir.filePath(QStringLiteral("*.tmp")));
    // A name that matches nothing must pass without an error.
    pf.KillFile(dir.filePath(QStringLiteral("none.dat")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.tmp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.tmp"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("c.txt"))));
}

TEST_F(SystemUtils, FormsControlsAndErrorTexts)
{
    // CallerGlobal is shared beyond this test, so its value is kept and put back. While it is
    // empty, IsFormLoaded raises 91, object variable not set.
    const vb::ObjectPtr saved = ulvshared::CallerGlobal;
    ulvshared::CallerGlobal.reset();
    try { pf.IsFormLoaded(QStringLiteral("frmLogin")); FAIL(); } catch (const vb::Error& e) { EXPECT_EQ(e.Number(), 91); }
    ulvshared::CallerGlobal = std::make_shared<vb::Object>();
    // Other forms may already be loaded, so the later check compares with this text and not with
    // an empty one.
    const QString before = pf.whatFormsAreLoaded();
    {
        forms::Form login(QStringLiteral("frmLogin"));
        forms::Load(login);
        EXPECT_TRUE(pf.IsFormLoaded(QStringLiteral("FRMLOGIN")));
        EXPECT_TRUE(pf.whatFormsAreLoaded().endsWith(QStringLiteral("frmLogin\r\n")));
        forms::Unload(login);
    }
    EXPECT_FALSE(pf.IsFormLoaded(QStringLiteral("frmLogin")));
    EXPECT_EQ(pf.whatFormsAreLoaded(), before);
    ulvshared::CallerGlobal = saved;

    forms::Form host(QStringLiteral("frmHost"));
    forms::TextBox* named = host.Add<forms::TextBox>(QStringLiteral("txtName"));
    forms::TextBox unnamed;
    EXPECT_TRUE(pf.Exists(named));
    EXPECT_FALSE(pf.Exists(&unnamed));
    EXPECT_FALSE(pf.Exists(nullptr));

    std::vector<forms::OptionButton*> opts;
    // The three buttons share one name and differ by i, 0 to 2. With none chosen the result is -1.
    for (int i = 0; i < 3; ++i) opts.push_back(host.Add<forms::OptionButton>(QStringLiteral("optKind"), nullptr, i));
    EXPECT_EQ(pf.GetOptionIndex(opts), -1);
    opts[2]->Value(true);
    EXPECT_EQ(pf.GetOptionIndex(opts), 2);
    // The chosen button now sits at position 3, but the walk stops at the null in position 0.
    opts.insert(opts.begin(), nullptr);   // a missing element ends the walk
    EXPECT_EQ(pf.GetOptionIndex(opts), -1);

    cGridSearch search;
    const auto binding = search.identifyClass();
    ASSERT_TRUE(binding);
    EXPECT_EQ(search.identifyClass(), binding);

    // System messages keep their closing line break; a number without a message gives a fixed text
    // that has none.
    EXPECT_EQ(pf.GetErrorString(0), QStringLiteral("The operation completed successfully.\r\n"));
    EXPECT_EQ(pf.GetErrorString(5), QStringLiteral("Access is denied.\r\n"));
    EXPECT_EQ(pf.GetErrorString(987654), QStringLiteral("Error Finding Error Message Error"));
}

} // namespace
