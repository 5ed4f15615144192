// The Put Data On Server page: a data set goes onto the server once; one
// whose identity a copy there already carries is not put there again under
// another name, and the user is told that synchronisation keeps it in step.
// A same-named copy there of another farm's data set is not this one's.
#include "app/backup/frmMaintenance.h"

#include "app/backup/Xav_Functions.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/tests/RealInput.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace frmMaintenance_Commit_tests {

class ServerPut : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        xavtest::BackupFixture::SetUp();
        ASSERT_TRUE(m_server.isValid());
        xavora::g->g_intXavLevel = 4;
        xavora::g->g_bIsFileDataValid = true;
        xavora::ClearOpenDataSet();
        db.reset();
        setIdentity(m_farm, QStringLiteral("{FARM-UID}"));
        QFile::copy(m_farm, home(QStringLiteral("HILL.VDF")));
        setIdentity(home(QStringLiteral("HILL.VDF")), QStringLiteral("{HILL-UID}"));
        registerDataSets({{QStringLiteral("FARM"), QStringLiteral("{FARM-UID}")},
                          {QStringLiteral("HILL"), QStringLiteral("{HILL-UID}")}});
        const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                                   INI_XavSETTINGS, m_server.path());
        xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
    }
    QString onServer(const QString& name) const { return QDir(m_server.path()).filePath(name); }
    QStringList serverFiles() const
    {
        return QDir(m_server.path()).entryList({QStringLiteral("*.VDF")}, QDir::Files, QDir::Name);
    }
    // The page's box of a data set.
    static forms::CheckBox* boxOf(frmMaintenance& form, const QString& name)
    {
        for (std::size_t i = 1; i < form.chkData.size(); ++i)
            if (form.chkData[i]->Caption() == name) return form.chkData[i];
        return nullptr;
    }

    QTemporaryDir m_server;
};

TEST_F(ServerPut, ADataSetWhoseIdentityIsOnTheServerIsNotPutThereAgain)
{
    frmMaintenance form;
    forms::Load(form);
    form.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(form));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.picInit[4]));
    ASSERT_EQ(form.m_strCurTabKey, QStringLiteral("SRVPUT"));
    ASSERT_NE(boxOf(form, QStringLiteral("FARM")), nullptr);
    ASSERT_NE(boxOf(form, QStringLiteral("HILL")), nullptr);
    ASSERT_TRUE(xavtest::Click(boxOf(form, QStringLiteral("FARM"))));
    // Meanwhile FARM went onto the server (from this page earlier, or
    // another computer's): it is there under its name.
    ASSERT_TRUE(QFile::copy(m_farm, onServer(QStringLiteral("FARM.VDF"))));
    const QByteArray farmThere = read(onServer(QStringLiteral("FARM.VDF")));
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));

    EXPECT_EQ(serverFiles(), QStringList{QStringLiteral("FARM.VDF")});
    EXPECT_EQ(read(onServer(QStringLiteral("FARM.VDF"))), farmThere);
    QStringList prompts;
    for (const forms::DialogRequest& r : dialogs.Asked()) prompts << r.prompt;
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_EQ(prompts[1], QStringLiteral("Already on the server, and kept in step with it by synchronisation, so not "
                                         "put there again:\r\n\r\nFARM - on the server as FARM"));
    // Set up again, the page offers HILL alone.
    EXPECT_EQ(form.m_strCurTabKey, QStringLiteral("SRVPUT"));
    EXPECT_EQ(boxOf(form, QStringLiteral("FARM")), nullptr);
    EXPECT_NE(boxOf(form, QStringLiteral("HILL")), nullptr);
    forms::Unload(form);
}

// Tab and Down from the last data-set box the page loaded from its template
// go on to a control that shows the focus, never to the window itself; each
// box ticks by a click and by Space.  (By real clicks and keys, at a display
// in the pictures run.)
TEST_F(ServerPut, TabFromTheLastDataSetBoxReachesAControl)
{
    frmMaintenance form;
    forms::Load(form);
    form.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(form));
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(xavtest::Click(form.picInit[4]));
    ASSERT_EQ(form.m_strCurTabKey, QStringLiteral("SRVPUT"));
    std::vector<forms::CheckBox*> shown;
    for (std::size_t i = 1; i < form.chkData.size(); ++i)
        if (form.chkData[i]->widget()->isVisible()) shown.push_back(form.chkData[i]);
    ASSERT_EQ(shown.size(), 2u);
    // Each tick of a box shown in red (a data set flagged as a risk) warns
    // once; a tick taken off warns of nothing.
    std::size_t warnings = 0;
    const auto expectAWarningIfItTicks = [&](forms::CheckBox* c) {
        if (c->Value() != forms::vbChecked && c->ForeColor() == 255) {
            dialogs.Answer(forms::vbOK);
            ++warnings;
        }
    };
    for (forms::CheckBox* c : shown) {
        const int before = c->Value();
        expectAWarningIfItTicks(c);
        ASSERT_TRUE(xavtest::Click(c->widget(), QPoint(8, c->widget()->height() / 2)));
        EXPECT_NE(c->Value(), before) << "a click ticks " << c->Caption().toStdString();
        expectAWarningIfItTicks(c);
        xavtest::Press(c->widget(), Qt::Key_Space);
        EXPECT_EQ(c->Value(), before) << "Space ticks " << c->Caption().toStdString() << " back";
    }
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Down");
        expectAWarningIfItTicks(shown.back());
        ASSERT_TRUE(xavtest::Click(shown.back()->widget(), QPoint(8, shown.back()->widget()->height() / 2)));
        xavtest::Press(shown.back()->widget(), key);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != &form && focus->window() == &form)
            << "the focus is on " << xavtest::WidgetName(focus);
        EXPECT_FALSE(focus && shown.back()->widget()->isAncestorOf(focus));
    }
    ASSERT_EQ(dialogs.Asked().size(), warnings);
    for (const forms::DialogRequest& r : dialogs.Asked()) EXPECT_EQ(r.title, QStringLiteral("Possible Data Fragmentation"));
    xavtest::KeepScreenPicture(form, QStringLiteral("frmMaintenance-put-data-on-server-tab.png"));
    forms::Unload(form);
}

// A data set put there under another name (by another computer, or before
// it had its name here) is known by the identity its file carries; a
// same-named copy of another farm's data set is not this one.
TEST_F(ServerPut, TheServersFilesTellWhatIsThereWhateverTheirNames)
{
    ASSERT_TRUE(QFile::copy(m_farm, onServer(QStringLiteral("OLDFARM.VDF"))));
    ASSERT_TRUE(QFile::copy(m_farm, onServer(QStringLiteral("HILL.VDF"))));
    setIdentity(onServer(QStringLiteral("HILL.VDF")), QStringLiteral("{OTHER-FARM}"));
    forms::ScriptedDialogs dialogs;
    vb::DictionaryPtr notOnServer;
    ASSERT_TRUE(Xav_Functions::DoSyncAction(notOnServer));
    QStringList names;
    for (const vb::Variant& k : notOnServer->Keys()) names << k.ToString();
    EXPECT_EQ(names, QStringList{QStringLiteral("HILL")});
    EXPECT_EQ(Xav_Functions::ServerCopyOfIdentity(m_server.path(), QStringLiteral("{farm-uid}")), QStringLiteral("OLDFARM"));
}

// A copy the server's folder does not take (gone, full, no permission) is
// told, leaves nothing there, and the data set stays this computer's own:
// it is not on the server.
TEST_F(ServerPut, ACopyTheServerDoesNotTakeIsToldAndStaysItsOwn)
{
    const QString gone = QDir(m_server.path()).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                               INI_XavSETTINGS, gone);
    xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
    const QString o = xavora::fp->addLineToIni(QStringLiteral("OwnedData"), QStringLiteral("FARM"), INI_FILEDATA,
                                               QStringLiteral("1"));
    xavora::fp->updateini(QStringLiteral("OwnedData"), o, INI_FILEDATA);
    frmMaintenance form;
    forms::Load(form);
    form.Show();
    ASSERT_TRUE(xavtest::WaitUntilActive(form));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.picInit[4]));
    ASSERT_NE(boxOf(form, QStringLiteral("FARM")), nullptr);
    ASSERT_TRUE(xavtest::Click(boxOf(form, QStringLiteral("FARM"))));
    // The server's folder goes meanwhile (a share dropped).
    ASSERT_TRUE(QDir(gone).removeRecursively());
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));

    EXPECT_FALSE(QDir(gone).exists());
    QStringList prompts;
    for (const forms::DialogRequest& r : dialogs.Asked()) prompts << r.prompt;
    const QStringList told = prompts.filter(QStringLiteral("Could not be put on the server ("));
    ASSERT_EQ(told.size(), 1) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("):\r\n\r\nFARM - "))) << told[0].toStdString();
    // Still this computer's own, not one sent to a server.
    vb::DictionaryPtr owned = xavora::fp->GetIniSectionDictionary(QStringLiteral("OwnedData"), INI_FILEDATA, nullptr,
                                                                  false, true);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(owned->Exists(vb::Variant(QStringLiteral("FARM"))));
    forms::Unload(form);
}

} // namespace frmMaintenance_Commit_tests
