#pragma once
// A program folder holding FARM.VDF made from the blank data set of the
// build and opened the way the login opens a data set, ready for the main
// screen; restarts and the program's end are recorded instead of happening.
#include "app/Globals.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/main/frmIntro.h"
#include "app/startup/VarSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace xavtest {

class MainScreenFixture : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        db.reset();
        QFile::remove(m_farm);
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                m_farm))
            << "Blank.000 is generated with the build";
        QFile::setPermissions(m_farm, QFile::ReadOwner | QFile::WriteOwner);
        VarSet::SetLoginHook([] {
            xavora::g->g_lngEffectiveUserNAID = xavora::g->g_lngHomeNAID;
            return true;
        });
        ASSERT_TRUE(VarSet::LoadDataSet(m_farm));
        db = xavora::g_dbDataSet;
        xavora::g_blnSplitInProgress = false;
        xavora::g_blnHandedOver = false;
        xavora::SetRestartProgramHandler([this](const QString& program, const QStringList& arguments) {
            m_restarts << (QStringList{program} + arguments);
            return true;
        });
        xavora::SetQuitProgramHandler([this] { ++m_quits; });
    }
    void TearDown() override
    {
        xavora::SetRestartProgramHandler({});
        xavora::SetQuitProgramHandler({});
        if (frmIntro* f = xavora::MainScreen()) {
            xavora::g->g_blnNoReloadOnClosedown = true;
            forms::Unload(*f);
        }
        VarSet::SetLoginHook({});
        xavora::g_blnSplitInProgress = false;
        xavora::g_blnHandedOver = false;
        BackupFixture::TearDown();
    }
    frmIntro* show()
    {
        xavora::ShowMainScreen();
        frmIntro* f = xavora::MainScreen();
        EXPECT_NE(f, nullptr);
        return f;
    }

    QList<QStringList> m_restarts;
    int m_quits = 0;
};

} // namespace xavtest
