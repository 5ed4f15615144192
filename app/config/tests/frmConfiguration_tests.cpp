// The configuration explorer on a new data set: opened from the main screen
// and from a lookup combo, its areas' lists, the item actions and settings,
// the system tools and the set-up pop-up menu.
#include "app/config/frmConfiguration.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <iostream>

namespace frmConfiguration_tests {

class frmConfigurationTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        forms::SetBeepHandler([this] { ++beeps; });
        // A second between the main screen's activations.
        frmIntro::SetTickCountSource([this] { return m_ticks += 1000; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        frmIntro::SetTickCountSource({});
        if (forms::Form* f = xavora::ConfigurationExplorer()) forms::Unload(*f);
        m_form.reset();
        MainScreenFixture::TearDown();
    }
    // The explorer as the main screen opens it, without showing it.
    frmConfiguration& open(bool payroll = false)
    {
        m_form = std::make_unique<frmConfiguration>();
        forms::Load(*m_form);
        m_form->frmConfigurationSetUpParams(0, 0, false, 0, QString(), QString(), QString(), QString(), QString(),
                                            payroll);
        return *m_form;
    }
    // Selects an area of that key (added when no area carries it) and fills its list.
    void fillFor(frmConfiguration& f, const QString& key)
    {
        forms::Node* node = nullptr;
        try {
            node = f.tvTreeView->Nodes().Item(key);
        } catch (const vb::Error&) {
            node = f.tvTreeView->Nodes().Add(nullptr, forms::tvwLast, key, key);
        }
        f.tvTreeView->SelectedItem(node);
        f.FillListForSelectedNode(true);
    }
    static QStringList keys(frmConfiguration& f)
    {
        QStringList out;
        for (int i = 1; i <= f.lvListView->ListItems().Count(); ++i) out << f.lvListView->ListItems().Item(i)->Key();
        return out;
    }
    static QString sub(frmConfiguration& f, const QString& key)
    {
        return f.lvListView->ListItems().Item(key)->SubItems(1);
    }
    void select(frmConfiguration& f, const QString& key)
    {
        f.lvListView->SelectedItem(f.lvListView->ListItems().Item(key));
    }
    QString parameter(const QString& name)
    {
        return Text(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = ") + ulvshared::SqlQuote(name));
    }
    void setParameter(const QString& name, const QString& value)
    {
        xavora::pf->Add_Amend_Parameter_Field(name, value, value.isEmpty());
    }

    std::unique_ptr<frmConfiguration> m_form;
    int beeps = 0;
    qint64 m_ticks = 0;
};

// The way a person goes: Configuration on the main screen, the voluntary
// waiting period amended in its dialog, a CDL export from System Tools, and
// Escape back to the main screen.
TEST_F(frmConfigurationTest, APersonAmendsTheWaitingPeriodAndExportsACDLFromTheMainScreen)
{
    for (const char* p : {"BMVWP", "BMSrv2PD", "BMAssumePD"}) setParameter(QString::fromLatin1(p), QString());
    // A few cows, the herd's default breed and the semen list the CDL export needs.
    HerdFixture::Options herd;
    herd.cows = 3;
    herd.years = 1;
    herd.healthEvents = false;
    herd.johnesTests = false;
    herd.endDate = xavora::g->g_dtmToday;
    ASSERT_NO_THROW(HerdFixture::BuildHerd(herd));
    const QString breed = Text(QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1"));
    Run(QStringLiteral("UPDATE StockTypes SET STDFBreed = ") + ulvshared::SqlQuote(breed) +
        QStringLiteral(" WHERE STType = 'B1'"));
    {
        QFile semen(QDir(os::appPath()).filePath(QStringLiteral("SemenList.ulv")));
        ASSERT_TRUE(semen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        semen.write("# bulls\r\n");
    }
    xavora::g->g_blnCDLExport = true;
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    xavtest::Click(intro->cmdConfiguration);
    auto* f = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(f, nullptr) << "the explorer is open";
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(intro->Visible()) << "the main screen hides itself";
    ASSERT_NE(f->tvTreeView->SelectedItem(), nullptr);
    EXPECT_EQ(f->tvTreeView->SelectedItem()->Text(), QStringLiteral("Parameters"));
    EXPECT_EQ(sub(*f, QStringLiteral("BMPVWP")), QStringLiteral("0 days")) << "no parameter yet";
    ASSERT_TRUE(xavtest::WaitUntilActive(*f));
    xavtest::KeepScreenshot(*f, QStringLiteral("configuration_parameters.png"));

    {
        forms::ScriptedDialogs dialogs;
        QString shown[3];
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Parameters")));
            shown[0] = dlg.txtParamOne->Text();
            shown[1] = dlg.txtParamTwo->Text();
            shown[2] = dlg.txtParamThree->Text();
            xavtest::WaitUntilActive(dlg);
            xavtest::Click(dlg.txtParamOne);
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_End);
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_Home, Qt::ShiftModifier);
            xavtest::Type(dlg.txtParamOne, QStringLiteral("42"));
            xavtest::KeepScreenshot(dlg, QStringLiteral("configuration_fertility_days.png"));
            xavtest::Click(dlg.cmdCommit);
        });
        xavtest::ClickListItem(*f->lvListView, QStringLiteral("BMPVWP"), true);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(shown[0], QStringLiteral("45"));
        EXPECT_EQ(shown[1], QStringLiteral("50"));
        EXPECT_EQ(shown[2], QStringLiteral("50"));
    }
    EXPECT_EQ(parameter(QStringLiteral("BMVWP")), QStringLiteral("42"));
    EXPECT_EQ(sub(*f, QStringLiteral("BMPVWP")), QStringLiteral("42 days"));
    ASSERT_NE(f->lvListView->SelectedItem(), nullptr);
    EXPECT_EQ(f->lvListView->SelectedItem()->Key(), QStringLiteral("BMPVWP")) << "reselected";
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString()) << "opened from the main screen: emptied";

    // System Tools: the CDL export of the one dairy herd.
    xavtest::ClickNode(*f->tvTreeView, QStringLiteral("ST"));
    EXPECT_EQ(f->tvTreeView->SelectedItem()->Key(), QStringLiteral("ST"));
    ASSERT_TRUE(keys(*f).contains(QStringLiteral("SYTCDLB1")));
    EXPECT_EQ(f->lvListView->ListItems().Item(QStringLiteral("SYTCDLB1"))->Text(),
              QStringLiteral("Double click here to export a CDL."));
    xavtest::KeepScreenshot(*f, QStringLiteral("configuration_system_tools.png"));
    const QString target = QDir(os::appPath()).filePath(QStringLiteral("cdl.zip"));
    {
        forms::ScriptedDialogs dialogs;
        bool busyMeanwhile = false;
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            busyMeanwhile = busyMeanwhile || f->Busy();
            std::cerr << forms::DialogKindName(r.kind).toStdString() << ": " << r.prompt.toStdString() << "\n";
            forms::DialogAnswer a;
            if (r.kind == forms::DialogKind::SaveFile) a.text = target;
            return a;
        });
        for (int i = 0; i < 8; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest& r) {
                std::cerr << forms::DialogKindName(r.kind).toStdString() << ": " << r.prompt.toStdString() << "\n";
                return forms::DialogAnswer{};
            });
        xavtest::ClickListItem(*f->lvListView, QStringLiteral("SYTCDLB1"), true);
        EXPECT_TRUE(busyMeanwhile) << "the explorer cannot close while the export runs";
        EXPECT_FALSE(f->Busy());
    }
    EXPECT_TRUE(QFile::exists(target)) << "the CDL export is packed where the user chose";

    // Escape closes the explorer and the main screen comes back.
    f->lvListView->SetFocus();
    xavtest::Press(f->lvListView->widget(), Qt::Key_Escape);
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr);
    EXPECT_TRUE(intro->Visible());
}

} // namespace frmConfiguration_tests
