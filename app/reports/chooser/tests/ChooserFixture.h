#pragma once
// The report chooser on a copy of the blank data set in a program folder of
// its own (where "favreports.ulv" and the designs folder live), with message
// boxes and modal forms answered and recorded instead of shown.
#include "app/reports/chooser/frmReportTest.h"
#include "app/tests/ProgramFolder.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/vb/Date.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace xavtest {

class ChooserFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<ProgramFolder>();
        ASSERT_TRUE(home->isValid());
        ASSERT_TRUE(home->CopyReferenceDataSet()) << "Blank.000 is generated with the build";
        QFile(home->filePath(QStringLiteral("Blank.000"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = xavora::OpenDataSet(home->filePath(QStringLiteral("Blank.000")));
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_intBMLevel = 1;
        g.g_strPCID = QStringLiteral("TESTPC");
        g.g_dtmToday = vb::DateSerial(2026, 12, 15);
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        xavora::g_strReportCriteriaValues.clear();
        frmReportTest::g_strAreaState.clear();
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            if (r.kind == forms::DialogKind::ModalForm) {
                modal << r.prompt;
                if (r.form) forms::Unload(*r.form);
            } else {
                shown << r.prompt;
            }
            forms::DialogAnswer a;
            a.button = answer;
            return a;
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        close();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        xavora::ClearOpenDataSet();
        home.reset();
    }

    frmReportTest& open(const QString& mode = QStringLiteral("RPT"))
    {
        close();
        form = std::make_unique<frmReportTest>();
        forms::Load(*form);
        form->frmReportTestSetUpParams(mode);
        return *form;
    }
    void close()
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
    }

    // What the chooser shows.
    QStringList tabs() const
    {
        QStringList out;
        for (int i = 1; i <= form->tabArea->Count(); ++i) out << form->tabArea->Item(i)->Key();
        return out;
    }
    QString area() const { return form->tabArea->SelectedItem() ? form->tabArea->SelectedItem()->Key() : QString(); }
    QStringList groups() const
    {
        QStringList out;
        for (int i = 1; i <= form->tvTreeView->Nodes().Count(); ++i) out << form->tvTreeView->Nodes().Item(i)->Text();
        return out;
    }
    QString group() const
    {
        return form->tvTreeView->SelectedItem() ? form->tvTreeView->SelectedItem()->Key() : QString();
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 1; i <= form->lvListView->ListItems().Count(); ++i) out << form->lvListView->ListItems().Item(i)->Text();
        return out;
    }
    QStringList keys() const
    {
        QStringList out;
        for (int i = 1; i <= form->lvListView->ListItems().Count(); ++i) out << form->lvListView->ListItems().Item(i)->Key();
        return out;
    }
    QString report() const
    {
        return form->lvListView->SelectedItem() ? form->lvListView->SelectedItem()->Key() : QString();
    }
    QString imageOf(const QString& key) const { return form->lvListView->ListItems().Item(key)->SmallIcon(); }

    // Chooses a group or a report as the user does.
    void chooseGroup(const QString& key)
    {
        forms::Node* node = form->tvTreeView->Nodes().Item(key);
        form->tvTreeView->SelectedItem(node);
        form->tvTreeView_NodeClick(node);
    }
    void chooseReport(const QString& key)
    {
        form->lvListView->SelectedItem(form->lvListView->ListItems().Item(key));
        form->lvListView_Click();
    }
    void chooseTab(const QString& key) { form->tabArea->SelectedItem(form->tabArea->Item(key)); }

    // The favourites file, as text, and written as given.
    QString favourites() const
    {
        return vb::FromCp1252(os::readFile(frmReportTest::FavouritesFile()));
    }
    void writeFavourites(const QString& text) const
    {
        os::replaceFile(frmReportTest::FavouritesFile(), vb::ToCp1252(text));
    }
    // A design file in the designs folder.
    QString designsFolder() const { return home->filePath(QStringLiteral("Advanced Reports")); }
    void makeDesign(const QString& fileName) const
    {
        QDir().mkpath(designsFolder());
        QFile f(QDir(designsFolder()).filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("design");
    }

    std::unique_ptr<ProgramFolder> home;
    jet::DatabasePtr db;
    std::unique_ptr<frmReportTest> form;
    QStringList shown;   // message boxes
    QStringList modal;   // modal forms shown
    int answer = forms::vbOK;
    int ends = 0;
};

} // namespace xavtest
