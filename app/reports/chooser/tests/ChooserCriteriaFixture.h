#pragma once
// A report chooser on a scratch data set of its own, with a few cattle
// enterprises, for the tests of its criteria panel and report dispatch.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <memory>

namespace xavtest {

class ChooserCriteriaFixture : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        xavora::g->g_dtmToday = vb::DateSerial(2026, 12, 15);
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g_strReportCriteriaValues.clear();
        if (blankDataSet) {
            ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
            Run(QStringLiteral("DELETE FROM StockTypes WHERE STType Like 'B*'"));
        } else {
            Run(QStringLiteral("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STBNoFlag YESNO)"));
        }
        forms::SetBeepHandler([this] { ++beeps; });
        ErrorHandling::SetProgramEndHandler([this] { ++programEnds; });
        form = std::make_unique<frmReportTest>();
        forms::Load(*form);
        form->ConnectCriteriaPanel();
    }
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        forms::SetBeepHandler({});
        ErrorHandling::SetProgramEndHandler({});
        ScratchDataSetTest::TearDown();
    }

    void enterprise(const char* type, const char* name, bool beef = false)
    {
        Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('%1', '%2', %3)")
                .arg(QLatin1String(type), QLatin1String(name), beef ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // Cattle enterprises as the report set-ups list them.
    jet::RecordsetPtr enterprises()
    {
        return db->OpenRecordset(QStringLiteral("SELECT * FROM StockTypes ORDER BY STName"), jet::dbOpenSnapshot);
    }
    // A list entry chosen in the report list.
    void listed(const char* key, const char* text)
    {
        forms::ListItems& items = form->lvListView->ListItems();
        forms::ListItem* item = nullptr;
        for (int i = 1; i <= items.Count() && !item; ++i)
            if (items.Item(i)->Key() == QLatin1String(key)) item = items.Item(i);
        if (!item) item = items.Add(0, QString::fromLatin1(key), QString::fromLatin1(text));
        form->lvListView->SelectedItem(item);
    }
    // What the dialogs were asked while act ran (message boxes answered OK,
    // modal forms closed at once): kind and prompt, or the modal form's name.
    QStringList asked(const std::function<void()>& act)
    {
        QStringList out;
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&out](const forms::DialogRequest& r) {
            out << (r.kind == forms::DialogKind::ModalForm && r.form
                        ? r.form->Name()
                        : forms::DialogKindName(r.kind) + QLatin1Char(':') + r.prompt);
            return forms::DialogAnswer{};
        });
        act();
        return out;
    }

    // The generated blank data set (all tables) in place of a scratch one.
    bool blankDataSet = false;
    std::unique_ptr<frmReportTest> form;
    int beeps = 0;
    int programEnds = 0;
};

} // namespace xavtest
