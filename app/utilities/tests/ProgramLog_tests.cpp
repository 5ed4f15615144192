// The program log where it cannot be opened (a folder in its place, as a
// program folder or log this user cannot write): the screens that log as
// they end are opened and closed, and the restores run, and the program goes
// on with each as it would with the log.
#include "app/backup/BackupPBackupSet.h"
#include "app/backup/BackupPInternal.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/FormMakers.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Zip.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ProgramLog_tests {

class ProgramLog : public xavtest::MainScreenFixture {
protected:
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        QDir(home(QStringLiteral("Orvex.Log"))).removeRecursively();
        MainScreenFixture::TearDown();
    }
    void breakTheLog()
    {
        xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
        QFile::remove(home(QStringLiteral("Orvex.Log")));
        ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("Orvex.Log"))));
    }
    bool logStillBroken() const { return QFileInfo(home(QStringLiteral("Orvex.Log"))).isDir(); }
};

// Each screen whose end is logged, opened as its opener opens it and closed
// as the user closes it: its end neither raises nor ends the program.
TEST_F(ProgramLog, ScreensThatLogTheirEndCloseWhenTheLogCannotBeOpened)
{
    breakTheLog();
    xavtest::CancelEveryBox();
    for (const char* name : {"frmAniRecord", "frmAniSelect", "frmProgramOptions", "frmEMailData", "frmGenericAmendScreen"}) {
        SCOPED_TRACE(name);
        const FormMaker* maker = nullptr;
        for (const FormMaker& m : AllForms())
            if (!maker && QLatin1String(m.name) == QLatin1String(name)) maker = &m;
        ASSERT_NE(maker, nullptr);
        std::unique_ptr<forms::Form> form = maker->make();
        xavtest::PresentForm(*form, *maker);
        EXPECT_TRUE(form->Loaded());
        xavtest::CloseForm(*form);
        EXPECT_NO_THROW(form.reset());
    }
    EXPECT_TRUE(logStillBroken());
}

// The internal restore, the backup set's from a folder and an outside
// archive's: each puts the data set back and says so as it always does.
TEST_F(ProgramLog, RestoresRunWhenTheLogCannotBeOpened)
{
    xavora::ClearOpenDataSet();
    db.reset();
    {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK1')"), jet::dbFailOnError);
        d->Close();
    }
    registerDataSets({{QStringLiteral("FARM"), QString()}});
    const QString media = home(QStringLiteral("media")) + QLatin1Char('/');
    QDir().mkpath(media);
    const QString outside = home(QStringLiteral("media/outside.zip"));
    ASSERT_TRUE(BackupPInternal::BackupInternal(m_farm));
    {
        forms::ScriptedDialogs dialogs;
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        bool nothing = false;
        ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF"), media, QString(), nothing));
    }
    os::zipAdd(outside, {m_farm});
    auto emptyTheCows = [&] {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
        d->Close();
        ASSERT_TRUE(cows(m_farm).isEmpty());
    };
    breakTheLog();

    struct Case {
        const char* what;
        std::function<bool()> restore;
        const char* told;   // what the user is told, when the restore tells it
    };
    const Case cases[] = {
        {"internal", [] { return BackupPInternal::RestoreInternal(QStringLiteral("FARM"), 0); }, nullptr},
        {"a backup set in a folder",
         [&] {
             BackupPBackupSet restore;
             restore.MyDocumentsSet(true);
             return restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), media);
         },
         "Full Restore Successful"},
        {"an outside archive", [&] { return BackupPInternal::RestoreFromExternalZip(outside, QString(), true); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTheCows();
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        bool restored = false;
        EXPECT_NO_THROW(restored = c.restore());
        EXPECT_TRUE(restored);
        EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
        if (c.told) {
            ASSERT_EQ(dialogs.Asked().size(), 1u);
            EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.told));
        } else {
            EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
        }
    }
    EXPECT_TRUE(logStillBroken());
}

} // namespace ProgramLog_tests
