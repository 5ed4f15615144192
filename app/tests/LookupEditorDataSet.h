#pragma once
// A copy of the blank data set opened as the program's, with what the lookup
// editors need of the program's state: the Control row, the program's name,
// a counted beep, and the questions a test asks of it (rows as text, the
// Control lock free).
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/jet/Database.h"

#include <QStringList>

namespace xavtest {

class LookupEditorTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_blnRPT = false;
        g.g_lngHomeNAID = 1;
        g.g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavora::g->g_rsControl = nullptr;
        ScratchDataSetTest::TearDown();
    }
    // Every row of the query, its fields joined by "|".
    QStringList Rows(const QString& sql)
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long i = 0; i < rs->Fields().Count(); ++i) row << vb::NzStr(rs->Fields(i).Value());
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }
    bool LockFree()
    {
        auto& g = *xavora::g;
        return !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() == 0;
    }

    int beeps = 0;
};

} // namespace xavtest
