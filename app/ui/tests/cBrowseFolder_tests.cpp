// The folder browser through the dialog seam.
#include "app/ui/cBrowseFolder.h"

#include "app/ui/API_Calls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

// Runs one browse object through two scripted dialogs, first a chosen folder and then a cancel,
// and checks the returned path, the cancelled flag and what the dialog was asked for.
TEST(cBrowseFolder, GivesTheChosenFolderOrSaysItWasCancelled)
{
    forms::Form owner(QStringLiteral("frmOwner"));
    forms::ScriptedDialogs dialogs;
    // The answers are used up in order, one for each ShowBrowse: the path goes to the first call,
    // the cancel to the second.
    dialogs.AnswerText(QStringLiteral("/data/backup")).Cancel();
    cBrowseFolder browse;
    browse.lHwnd = API_Calls::WindowHandle(&owner);
    browse.sTitle = QStringLiteral("Select the backup folder");
    browse.sFolder = QStringLiteral("/data");
    browse.lFlags = 1;
    EXPECT_EQ(browse.ShowBrowse(), QStringLiteral("/data/backup"));
    EXPECT_FALSE(browse.bCancelled);
    const forms::DialogRequest& r = dialogs.LastAsked();
    EXPECT_EQ(r.kind, forms::DialogKind::Folder);
    EXPECT_EQ(r.title, QStringLiteral("Select the backup folder"));
    EXPECT_EQ(r.initDir, QStringLiteral("/data"));
    EXPECT_EQ(r.form, &owner);
    EXPECT_EQ(browse.ShowBrowse(), QString());
    EXPECT_TRUE(browse.bCancelled);
}
