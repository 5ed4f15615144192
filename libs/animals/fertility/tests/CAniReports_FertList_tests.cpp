// The fertility list table: its statements, the rows of the list codes on a
// small herd, the vets' action list's passes and the total lines.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniReports_FertListRun.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace fertility_test;

QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

class FertList : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        g->g_strPCID = QStringLiteral("PC01");
        today = g->g_dtmToday;
        // Due dates stand at once after a service.
        g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(0));
    }

    std::shared_ptr<clsAniSelectSQL> females()
    {
        selectiontest::AddBaseQuerySources(*db);
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
        s->Selection->LSIDType = QStringLiteral("B1");
        return s;
    }

    // The rows of the list by animal number: column name to text.
    using Row = std::map<QString, QString>;
    std::map<int, Row> list(const QString& code, vb::Date from = {}, vb::Date to = {})
    {
        auto s = females();
        rs = reports.GetFertilityReportData(code, from, to, s, line1, line2);
        return rows(*rs);
    }
    static std::map<int, Row> rows(jet::Recordset& r)
    {
        std::map<int, Row> out;
        if (r.EOF_()) return out;
        for (r.MoveFirst(); !r.EOF_(); r.MoveNext()) {
            Row row;
            for (long i = 0; i < r.Fields().Count(); ++i)
                row[r.Fields(i).Name()] = vb::NzStr(r.Fields(i).Value());
            out[row[QStringLiteral("T00")].toInt()] = row;
        }
        return out;
    }

    CAniReports reports;
    jet::RecordsetPtr rs;
    QString line1, line2;
    vb::Date today;
};

TEST_F(FertList, NotServedListsCalvedCowsWithoutService)
{
    animal(1, "C", day(2019, 1, 1));
    move(1, 'B', day(2019, 1, 1), true);
    use(1, kCalving, today - 30.0);
    animal(2, "C", day(2019, 1, 1));
    move(2, 'B', day(2019, 1, 1), true);
    use(2, kCalving, today - 80.0);
    use(2, kService, today - 10.0);
    const auto r = list(QStringLiteral("FTNS"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(1).at("T06"), dmy(today - 30.0));
    EXPECT_EQ(r.at(1).at("T08"), "30");
    EXPECT_EQ(line1.split('\t').at(3), "1 Cow");
}

} // namespace
