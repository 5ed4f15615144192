// The lactation milk summary on a small scenario herd: a cow in her third
// lactation and one in her first, the latest closed lactation and the per-cow
// summary with their total lines, and the animal types it refuses (raised to
// the caller, with no rows half made).
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace CAniReports_MilkSummary_tests {

// Runs GetMilkSummary2 on a herd whose dates are chosen so that days, services and intervals can
// be worked out by hand. The fixture plays a text scenario into a blank data set, and Select
// prepares the choice of cows that a test passes in. The results come back as a recordset with a
// row per cow and, apart from it, a total line with tabs between its items. The tests also look
// for the temporary query, which must be gone after success and after an error.
class MilkSummary : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The fixture date and the end date given to BuildScenarioHerd are the same day, 1 June
        // 2022, and all scenario events lie before it.
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2022, 6, 1));
        // This PC name ends the names of the temporary queries, so the names in Select and
        // HasQuery's callers must change with it.
        xavora::g->g_strPCID = QStringLiteral("MSPC");
        // UK200001 calves three times, which closes two lactations; UK200002 calves once and so
        // has none closed. Management numbers 11 and 12 are what the report shows as CowCode.
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("milk.txt")),
            "2020-01-10 purchase UK200001 sex=C dob=2017-01-01 mgt=11\n"
            "2020-01-10 purchase UK200002 sex=C dob=2018-01-01 mgt=12\n"
            "2020-03-01 calving UK200001 calf=UK200101 sex=B\n"
            "2020-04-01 milk UK200001 yield=30 fat=4.0 protein=3.2 cells=100\n"
            "2020-05-01 service UK200001\n"
            "2020-05-22 service UK200001\n"
            "2020-07-01 milk UK200001 yield=25 fat=4.2 protein=3.3 cells=120\n"
            "2020-07-10 pd UK200001 result=+\n"
            "2020-10-01 milk UK200001 yield=20 fat=4.4 protein=3.5 cells=150\n"
            "2020-12-15 dryoff UK200001\n"
            "2021-01-01 calving UK200002 calf=UK200102 sex=B\n"
            "2021-02-20 calving UK200001 calf=UK200103 sex=B\n"
            "2021-03-20 milk UK200001 yield=32 fat=4.0 protein=3.2 cells=90\n"
            "2021-03-20 milk UK200002 yield=28 fat=4.1 protein=3.3 cells=90\n"
            "2021-04-10 service UK200001\n"
            "2021-06-20 milk UK200001 yield=27 fat=4.3 protein=3.4 cells=110\n"
            "2021-06-20 milk UK200002 yield=24 fat=4.2 protein=3.4 cells=90\n"
            "2021-11-30 dryoff UK200001\n"
            "2022-01-25 calving UK200001 calf=UK200104 sex=B\n",
            vb::DateSerial(2022, 6, 1)));
        Run("UPDATE [Parameters] SET PRMValue = '0' WHERE PRMName = 'BMHdForValidRec'");
        // Drops the recordset held in the globals, so that nothing read before the parameter was
        // changed is used by the report.
        xavora::g->g_rsRecordingsByEnterprise.reset();
    }
    // A selection of the herd's cows, as the report screen makes one.
    void Select(clsAniSelectSQL& s)
    {
        s.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_BASEMSPC");
        s.Selection->LSIDType = QStringLiteral("B1");
        s.Selection->RealSex = QStringLiteral("F");
    }
    // Walks the query definitions from 0 to Count - 1 and compares names exactly.
    bool HasQuery(const QString& name)
    {
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name() == name) return true;
        return false;
    }
    static QString Cell(const std::shared_ptr<jet::ado::Recordset>& rs, const char* field)
    {
        return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
    }
    CAniReports reports;
};

// Lactation 2 of cow 11 runs from 20/02/21, and the calving on 25/01/22 closes it. That closing
// date is the one in CalfDate.
TEST_F(MilkSummary, LatestClosedLactationOfEachCow)
{
    clsAniSelectSQL s;
    Select(s);
    std::shared_ptr<jet::ado::Recordset> rs;
    QString total = QStringLiteral("unchanged");
    reports.GetMilkSummary2(rs, QStringLiteral("B1"), s, false, &total);
    // The first-lactation cow gives no row.
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(Cell(rs, "CowCode"), QStringLiteral("11"));
    EXPECT_EQ(Cell(rs, "LCNo"), QStringLiteral("2"));
    EXPECT_EQ(Cell(rs, "CalfDate"), QStringLiteral("25/01/22"));
    // The date's serial number is padded with zeros to 12 digits, so sorting the text gives date
    // order, which the day-first CalfDate would not.
    EXPECT_EQ(Cell(rs, "CalfDateSort"), QStringLiteral("%1").arg(long(vb::DateSerial(2022, 1, 25).serial), 12, 10, QLatin1Char('0')));
    EXPECT_EQ(Cell(rs, "DiM"), QStringLiteral("283"));                // 20/02/21 to the drying off on 30/11/21
    // From calving on 20/02/21 to the service on 10/04/21 is 49 days, and to the next calving on
    // 25/01/22 is 339.
    EXPECT_EQ(Cell(rs, "DaysToFirstService"), QStringLiteral("49"));
    EXPECT_EQ(Cell(rs, "NoServices"), QStringLiteral("1"));
    EXPECT_EQ(Cell(rs, "CI"), QStringLiteral("339"));
    const double yield = vb::CDbl(rs->Fields(QStringLiteral("Yield")).Value());
    EXPECT_GT(yield, 0);
    // The yield is taken from the row itself, so this checks that the daily figure is yield
    // divided by the 283 days, to two decimals.
    EXPECT_EQ(Cell(rs, "KgPerDay"), vb::Format(vb::Variant(yield / 283.0), QStringLiteral("0.00")));
    // The line begins with a tab, so item 0 is empty and the caption is item 1.
    EXPECT_EQ(total.section(QLatin1Char('\t'), 1, 1), QStringLiteral("Average Over 1 Cows:"));
    EXPECT_EQ(total.split(QLatin1Char('\t')).size(), 18);
    EXPECT_FALSE(HasQuery(QStringLiteral("TEMP_MILK_SUMMARY_BASEMSPC")));

    // The counting form of the total line.
    clsAniSelectSQL again;
    Select(again);
    reports.GetMilkSummary2(rs, QStringLiteral("B1"), again, false, &total, true);
    // With the last argument true the total holds the count three times instead of averages.
    EXPECT_EQ(total, QStringLiteral("\t1 Animal Listed\t1 Animal Listed\t1 Animal Listed"));
}

// With the fourth argument true the closed lactations of a cow are merged into one row, while LCNo
// and CalfDate stay those of the latest.
TEST_F(MilkSummary, SummaryAveragesEveryClosedLactationOfACow)
{
    clsAniSelectSQL s;
    Select(s);
    std::shared_ptr<jet::ado::Recordset> rs;
    QString total;
    reports.GetMilkSummary2(rs, QStringLiteral("B1"), s, true, &total);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    // Lactations of 289 and 283 days, 2 and 1 services after 61 and 49 days,
    // calving intervals of 356 and 339 days; the latest lactation's calving.
    EXPECT_EQ(Cell(rs, "LCNo"), QStringLiteral("2"));
    EXPECT_EQ(Cell(rs, "CalfDate"), QStringLiteral("25/01/22"));
    // (289 + 283) / 2 = 286 days, (61 + 49) / 2 = 55 days to first service, and (356 + 339) / 2 =
    // 347.5, shown as 348.
    EXPECT_EQ(Cell(rs, "DiM"), QStringLiteral("286"));
    EXPECT_EQ(Cell(rs, "DaysToFirstService"), QStringLiteral("55"));
    EXPECT_EQ(Cell(rs, "NoServices"), QStringLiteral("1.50"));
    EXPECT_EQ(Cell(rs, "CI"), QStringLiteral("348"));
    const QStringList items = total.split(QLatin1Char('\t'));
    ASSERT_EQ(items.size(), 18);
    // The count in the caption is of the two lactations averaged, though they belong to one cow.
    EXPECT_EQ(items[1], QStringLiteral("Average Over 2 Cows:"));
    EXPECT_EQ(items[6], QStringLiteral("286"));
    EXPECT_EQ(items[15], QStringLiteral("55"));
    // The total writes the average services as 1.5, where the row has 1.50.
    EXPECT_EQ(items[16], QStringLiteral("1.5"));
    EXPECT_EQ(items[17], QStringLiteral("348"));
}

// Sheep have their own error number, and other types share the next one. The lower-case "b1" is
// among them, so the type is matched by case.
TEST_F(MilkSummary, TypesItCannotReportRaiseToTheCaller)
{
    struct Case { const char* type; long number; const char* says; };
    const Case cases[] = {{"S1", 98540, "Cannot Process Sheep Yet"}, {"b1", 98541, "Unknown Animal Type"},
                          {"", 98541, "Unknown Animal Type"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clsAniSelectSQL s;
        Select(s);
        std::shared_ptr<jet::ado::Recordset> rs;
        QString total = QStringLiteral("unchanged");
        try {
            reports.GetMilkSummary2(rs, QString::fromLatin1(c.type), s, false, &total);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), QStringLiteral("GetMilkSummary2"));
            EXPECT_EQ(e.Description(), QString::fromLatin1(c.says));
        }
        // The caller gets an empty recordset even when the call fails, so it can read the count
        // without a null check. The total keeps its old text.
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_EQ(total, QStringLiteral("unchanged"));
        EXPECT_FALSE(HasQuery(QStringLiteral("TEMP_MILK_SUMMARY_BASEMSPC")));
    }
}

} // namespace CAniReports_MilkSummary_tests
