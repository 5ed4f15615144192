// The dairy performance report data: the dairy cost records of a selection
// (the calvings and dryings-off of each cow's current lactation), the latest
// milk-recording date and the milk performance records with the bulk tanks.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace CAniReports_DairyPerformance_tests {

namespace {

using namespace fertility_test;

class DairyData : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("PC01");
        g->g_dtmToday = day(2023, 3, 15);
    }
    void TearDown() override
    {
        ulvanimals::DAO_ADO.reset();
        FertilityHerd::TearDown();
    }
    std::shared_ptr<clsAniSelectSQL> cows()
    {
        selectiontest::AddBaseQuerySources(*db);
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
        s->Selection->LSIDType = QStringLiteral("B1");
        return s;
    }
    static QStringList rows(jet::Recordset& rs, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (const char* f : fields) {
                const vb::Variant v = rs.Fields(QString::fromLatin1(f)).Value();
                cells << (v.IsDateType() ? vb::Format(v, QStringLiteral("dd/mm/yy")) : vb::NzStr(v));
            }
            out << cells.join(u'|');
        }
        return out;
    }
    bool queryExists(const QString& name) const
    {
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    CAniReports reports;
};

TEST_F(DairyData, CostRecordsHoldTheEventsOfTheCurrentLactation)
{
    animal(1, "C", day(2018, 1, 1));
    animal(2, "C", day(2019, 1, 1));
    animal(3, "H", day(2021, 1, 1));
    run("UPDATE Livestock SET LSName = 'Daisy' WHERE LSIDNo = 2");
    // Cow 1: a calving, a drying off and the next calving; only the last counts.
    use(1, kCalving, day(2021, 10, 1));
    use(1, kDryOff, day(2022, 8, 1));
    use(1, kCalving, day(2022, 10, 1));
    use(1, kService, day(2022, 12, 1));
    // Cow 2: calved and dried off.
    use(2, kCalving, day(2022, 9, 1));
    use(2, kDryOff, day(2023, 2, 1));
    auto selection = cows();
    jet::RecordsetPtr rs = reports.GetDairyCostPeformanceData(selection);
    EXPECT_FALSE(selection);   // the selection is released
    ASSERT_TRUE(rs);
    const QStringList got = rows(*rs, {"LSIDNo", "LSMgtCode", "NameTag", "DSFixed", "UseDate"});
    EXPECT_EQ(got, (QStringList{"1|1|UK100001|B|01/10/22", "2|2|Daisy|B|01/09/22", "2|2|Daisy|D|01/02/23", "3|3|UK100003||"}))
        << got.join(u'\n').toStdString();
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASEPC01")));
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_SEL_SUBPC01")));
}

TEST_F(DairyData, AnErrorNamesTheClassAndMember)
{
    auto selection = cows();
    run("DROP TABLE Deadstock");
    try {
        reports.GetDairyCostPeformanceData(selection);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3> CAniReports (UlvAnimals): GetDairyCostPeformanceData|")))
            << e.Source().toStdString();
    }
}

} // namespace

} // namespace CAniReports_DairyPerformance_tests
