#pragma once
// The configuration explorer on a copy of the blank data set in a program
// folder of its own, with message boxes and modal forms answered and
// recorded instead of shown; an area is chosen by its key as a node of the
// tree, and the list's rows are read back.
#include "app/config/frmConfiguration.h"
#include "app/tests/ProgramFolder.h"

#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include "tests/TestSupport.h"

#include <memory>

namespace xavtest {

class ConfigurationListsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<ProgramFolder>();
        ASSERT_TRUE(home->isValid());
        ASSERT_TRUE(home->CopyReferenceDataSet()) << "Blank.000 is generated with the build";
        QFile(home->filePath(QStringLiteral("Blank.000"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = xavora::OpenDataSet(home->filePath(QStringLiteral("Blank.000")));
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("TESTPC");
        g.g_dtmToday = vb::DateSerial(2026, 12, 15);
        g.g_strCurSymbol = QStringLiteral("\u00a3 ");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            if (r.kind == forms::DialogKind::ModalForm) {
                modal << r.prompt;
                if (r.form) forms::Unload(*r.form);
            } else {
                shown << r.prompt;
            }
            forms::DialogAnswer a;
            a.button = 1;
            return a;
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        xavora::ClearOpenDataSet();
        home.reset();
    }

    void Run(const QString& sql) { db->Execute(sql, jet::dbFailOnError); }

    frmConfiguration& explorer()
    {
        if (!form) {
            form = std::make_unique<frmConfiguration>();
            forms::Load(*form);
        }
        return *form;
    }
    // Chooses the area of the key (a node added for it when the tree has
    // none) and fills its list: the active list, or with full the full list.
    void fill(const QString& key, bool full = false, const QString& caption = {})
    {
        // The active list is the one a freshly opened explorer shows.
        if (!full && form && form->FullList()) {
            forms::Unload(*form);
            form.reset();
        }
        frmConfiguration& f = explorer();
        forms::Node* node = nullptr;
        for (int i = 1; i <= f.tvTreeView->Nodes().Count(); ++i)
            if (f.tvTreeView->Nodes().Item(i)->Key() == key) node = f.tvTreeView->Nodes().Item(i);
        if (!node) node = f.tvTreeView->Nodes().Add(nullptr, forms::tvwLast, key, caption.isEmpty() ? key : caption);
        if (full) {
            f.SetListNode(key);
        } else {
            f.tvTreeView->SelectedItem(node);
            f.FillListForSelectedNode(true);
        }
    }

    forms::ListView& list() { return *explorer().lvListView; }
    QStringList columns()
    {
        QStringList out;
        for (int i = 1; i <= list().ColumnHeaders().Count(); ++i) {
            forms::ColumnHeader* h = list().ColumnHeaders().Item(i);
            out << h->Text() + QLatin1Char('@') + QString::number(qRound(h->Width() / 15.0) * 15);
        }
        return out;
    }
    // Every row as "key|text|sub-item 1|...", trailing empty sub-items dropped.
    QStringList rows()
    {
        QStringList out;
        const int cols = list().ColumnHeaders().Count();
        for (int i = 1; i <= list().ListItems().Count(); ++i) {
            forms::ListItem* item = list().ListItems().Item(i);
            QStringList parts{item->Key(), item->Text()};
            for (int c = 1; c < cols; ++c) parts << item->SubItems(c);
            while (parts.size() > 2 && parts.last().isEmpty()) parts.removeLast();
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList keys()
    {
        QStringList out;
        for (int i = 1; i <= list().ListItems().Count(); ++i) out << list().ListItems().Item(i)->Key();
        return out;
    }
    forms::ListItem* item(const QString& key) { return list().ListItems().Item(key); }
    QString icon(const QString& key) { return item(key)->SmallIcon(); }
    bool grey(const QString& key) { return item(key)->Ghosted() && item(key)->ForeColor() == forms::vbButtonFace; }
    bool red(const QString& key) { return item(key)->ForeColor() == forms::vbRed; }
    // The texts of the bold rows without a key, in order.
    QStringList headings()
    {
        QStringList out;
        for (int i = 1; i <= list().ListItems().Count(); ++i) {
            forms::ListItem* it = list().ListItems().Item(i);
            if (it->Bold() && it->Key().isEmpty()) out << it->Text();
        }
        return out;
    }

    std::unique_ptr<ProgramFolder> home;
    jet::DatabasePtr db;
    std::unique_ptr<frmConfiguration> form;
    QStringList shown, modal;
    int ends = 0;
};

} // namespace xavtest
