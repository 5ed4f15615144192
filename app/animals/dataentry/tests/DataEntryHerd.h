#pragma once
// A small dairy herd for the bulk data entry screen's tests: the blank data
// set with the animals of a scenario (docs/fixtures.md), and the screen
// loaded over it.
#include "app/Globals.h"
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace xavtest {

class DataEntryHerdTest : public ScratchDataSetTest {
protected:
    // The herd of the scenario lines on a copy of the blank data set, the
    // working date 15/03/2024.
    void MakeHerd(const QStringList& lines)
    {
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        const QString path = dir.filePath(QStringLiteral("herd.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << lines.join(QLatin1Char('\n')) << '\n';
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        o.endDate = vb::DateSerial(2024, 3, 15);
        HerdFixture::SetFixtureGlobals(o.endDate);
        HerdFixture::BuildHerd(o);
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_blnRPT = false;
        g.g_strLastAmendedItem.clear();
        g.g_dtmToday = o.endDate;
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        CloseForm();
        forms::SetBeepHandler({});
        ScratchDataSetTest::TearDown();
    }
    frmDataEntry& OpenForm()
    {
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        return *form;
    }
    void CloseForm()
    {
        if (form && form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        form.reset();
    }
    void Show()
    {
        form->Show();
        form->activateWindow();
        QElapsedTimer t;
        t.start();
        while (!form->isActiveWindow() && t.elapsed() < 5000) QApplication::processEvents();
    }
    // The text of a data row's cell under a column key.
    QString Cell(long row, const char* key) const
    {
        return form->msgStock->TextMatrix(row, form->ColOf(QString::fromLatin1(key)));
    }
    void SetCell(long row, const char* key, const QString& text)
    {
        form->msgStock->TextMatrix(row, form->ColOf(QString::fromLatin1(key)), text);
    }
    // The data row whose name cell (or code cell) reads text; -1 when none.
    long RowOf(const char* key, const QString& text) const
    {
        for (long r = form->msgStock->FixedRows(); r < form->msgStock->Rows(); ++r)
            if (Cell(r, key) == text) return r;
        return -1;
    }
    // The rows of a table as text, for comparing a data set before and after.
    QStringList Rows(const QString& sql)
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long f = 0; f < rs->Fields().Count(); ++f) row << vb::NzStr(rs->Fields(f).Value());
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }
    std::unique_ptr<frmDataEntry> form;
    int beeps = 0;
};

} // namespace xavtest
