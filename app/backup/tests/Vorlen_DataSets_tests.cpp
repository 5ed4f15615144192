// Deleting and recovering a data set of the installation: the data set
// chosen in the data-set choice dialog by a click and "&OK", the open data
// set never offered; a deletion takes the recovery copies with it and marks the data-set list's entry, a refused one (not
// confirmed, held by another program) leaves every file; a recovery brings
// the newest recovery copy back, also for a data set whose file is gone.
#include "app/backup/Vorlen_DataSets.h"

#include "app/backup/BackupPInternal.h"
#include "app/backup/frmDataSetChoice.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/LockFile.h"

#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

namespace Vorlen_DataSets_tests {

// Two data sets stand ready for each test: the open one, and OTHER with its file and two recovery
// copies. The dialog is answered by a handler that chooseInDialog queues and that runs only once
// DeleteDataset or RecoverDataset opens the dialog. A test therefore scripts every answer before
// that call, and reads caption and offered after it.
class DataSetHousekeeping : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        // FARM is open; OTHER is a client's data set with two recovery copies.
        auto other = jet::Database::Create(home(QStringLiteral("OTHER.VDF")), ulvshared::DataSetPassword());
        other->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        other->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK2')"), jet::dbFailOnError);
        // Closed before the backups, so that the fixture's own connection is not open on the file
        // while it is copied.
        other->Close();
        // Each call adds one copy; the tests look for them as OTHER.b00 and OTHER.b01. A failed
        // assertion here also keeps the test body from running.
        ASSERT_TRUE(BackupPInternal::BackupInternal(home(QStringLiteral("OTHER.VDF"))));
        ASSERT_TRUE(BackupPInternal::BackupInternal(home(QStringLiteral("OTHER.VDF"))));
        registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UID-FARM")}, {QStringLiteral("OTHER"), QStringLiteral("UID-OTHER")}});
    }
    // The dialog answered by a user: the data set's row clicked, then "&OK"
    // (or "&Cancel" when name is empty); what it offered is kept.
    void chooseInDialog(forms::ScriptedDialogs& dialogs, const QString& name, const QString& picture = {})
    {
        // The handler outlives this call, so name and picture are captured by value; caption and
        // offered are members for the same reason.
        dialogs.WhileModal([this, name, picture](forms::Form& f) {
            // The cast to a reference throws if some other form opens, so a wrong dialog cannot
            // pass unnoticed.
            auto& choice = dynamic_cast<frmDataSetChoice&>(f);
            xavtest::WaitUntilActive(choice);
            caption = choice.Caption();
            offered.clear();
            // The rows are copied out before any click, because the click on a button ends the
            // dialog.
            for (int i = 0; i < choice.lstDataSets->ListCount(); ++i) offered << choice.lstDataSets->List(i);
            if (!picture.isEmpty()) xavtest::KeepScreenPicture(choice, picture);
            if (name.isEmpty()) {
                ASSERT_TRUE(xavtest::Click(choice.cmdCancel));
                return;
            }
            auto* list = qobject_cast<QListWidget*>(choice.lstDataSets->widget());
            ASSERT_NE(list, nullptr);
            // The match is by prefix because a row can carry a suffix, as in "OTHER - (file
            // missing)". With -1 left in row no entry matched, and the assertion below ends the
            // handler, not the calling test.
            int row = -1;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().startsWith(name)) row = i;
            ASSERT_GE(row, 0) << name.toStdString();
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the list widget around it.
            ASSERT_TRUE(xavtest::Click(list->viewport(), list->visualItemRect(list->item(row)).center()));
            ASSERT_TRUE(xavtest::Click(choice.cmdOK));
        });
    }
    QString caption;
    QStringList offered;
};

TEST_F(DataSetHousekeeping, DeletingTakesTheRecoveryAndTemporaryCopiesAndMarksTheListEntry)
{
    forms::ScriptedDialogs dialogs;
    chooseInDialog(dialogs, QStringLiteral("OTHER"), QStringLiteral("delete_data_set_choice.png"));
    // The answers are used in the order they are queued: Yes to the confirmation, then OK to the
    // message that reports the deletion.
    dialogs.Answer(forms::vbYes).Answer(forms::vbOK);
    EXPECT_TRUE(Vorlen::DeleteDataset(nullptr));
    EXPECT_EQ(caption, QStringLiteral("Delete Orvex Dataset"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("OTHER")}) << "the open data set is not offered";
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Data set 'OTHER' deleted."));
    for (const char* gone : {"OTHER.VDF", "OTHER.b00", "OTHER.b01"})
        EXPECT_FALSE(exists(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(exists(QStringLiteral("FARM.VDF")));
    // The open data set is read again, not just looked for, to show that its rows came through the
    // deletion of its neighbour.
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    const QString list = QString::fromLatin1(read(home(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid))));
    const QString deleted = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The entry stays in the list and gets the deletion date in its fourth field: deleted on 5
    // March 2024, it would read "OTHER,01/01/2020,,05/03/2024".
    EXPECT_TRUE(list.contains(QStringLiteral("OTHER,01/01/2020,,") + deleted)) << list.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Data Set Deleted: OTHER"))) << log().toStdString();
}

TEST_F(DataSetHousekeeping, ADeletionNotConfirmedOrRefusedLeavesEveryFile)
{
    const struct {
        const char* name;
        bool chosen, confirmed, held;
        const char* said;   // the last message, "" for none after the question
    } cases[] = {
        {"cancelled in the dialog", false, false, false, ""},
        {"not confirmed", true, false, false, "Are you sure you wish to delete the data set 'OTHER' with its backups?\r\n\r\nThis cannot be undone."},
        {"held by another program", true, true, true, "Cannot get Exclusive Lock on Data"},
    };
    // SetUp runs once for the whole table, so each case relies on the one before it having left
    // all three files in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os::LockFile other;
        // Holding OTHER.lck stands in for the other program. The refusal comes only after the user
        // has chosen and confirmed, hence the Yes in this case.
        if (c.held) ASSERT_TRUE(other.tryAcquire(home(QStringLiteral("OTHER.lck"))));
        forms::ScriptedDialogs dialogs;
        // An empty name makes the handler press Cancel, and then no question follows, so no answer
        // is queued for one.
        chooseInDialog(dialogs, c.chosen ? QStringLiteral("OTHER") : QString());
        if (c.chosen) dialogs.Answer(c.confirmed ? forms::vbYes : forms::vbNo);
        if (c.held) dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(Vorlen::DeleteDataset(nullptr));
        // Nothing may be left over: in the held case the choice, the Yes and the OK must all have
        // been used, which shows that the refusal was really announced.
        EXPECT_EQ(dialogs.Pending(), 0);
        // After a No the last message is the question itself; after Cancel there is no message to
        // compare, so the check is skipped.
        if (*c.said) EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.said));
        for (const char* kept : {"OTHER.VDF", "OTHER.b00", "OTHER.b01"})
            EXPECT_TRUE(exists(QString::fromLatin1(kept))) << kept;
        other.release(true);
    }
}

TEST_F(DataSetHousekeeping, RecoveryBringsBackTheNewestCopyAlsoOfADataSetWhoseFileIsGone)
{
    // Only the data file goes; the two copies made in SetUp remain and are what the recovery works
    // from.
    QFile::remove(home(QStringLiteral("OTHER.VDF")));
    EXPECT_EQ(Vorlen::DataSetsWithRecoveryCopy(), QStringList{QStringLiteral("OTHER")});
    forms::ScriptedDialogs dialogs;
    chooseInDialog(dialogs, QStringLiteral("OTHER"), QStringLiteral("recover_data_set_choice.png"));
    dialogs.Answer(forms::vbYes).Answer(forms::vbOK);
    EXPECT_TRUE(Vorlen::RecoverDataset(nullptr));
    EXPECT_EQ(caption, QStringLiteral("Attempt Dataset Recovery"));
    // The suffix tells the user that the file is gone; FARM, which is open and has no copy made
    // here, is not in the list.
    EXPECT_EQ(offered, QStringList{QStringLiteral("OTHER - (file missing)")});
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Data set 'OTHER' recovered."));
    EXPECT_EQ(cows(home(QStringLiteral("OTHER.VDF"))), QStringList{QStringLiteral("UK2")});
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
}

TEST_F(DataSetHousekeeping, WithNothingToOfferTheUserIsTold)
{
    // Without OTHER.VDF only the open data set is left, which is not offered for deletion; without
    // the two copies there is nothing to recover either.
    for (const char* f : {"OTHER.VDF", "OTHER.b00", "OTHER.b01"}) QFile::remove(home(QString::fromLatin1(f)));
    forms::ScriptedDialogs dialogs;
    // One OK for each of the two calls. No choice is scripted, since the message takes the place
    // of the dialog.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(Vorlen::DeleteDataset(nullptr));
    EXPECT_EQ(dialogs.Asked().at(0).prompt, QStringLiteral("There are no other data sets to delete."));
    EXPECT_FALSE(Vorlen::RecoverDataset(nullptr));
    EXPECT_EQ(dialogs.Asked().at(1).prompt, QStringLiteral("There is no data set with a recovery copy."));
}

} // namespace Vorlen_DataSets_tests
