// The fertility action chart: one line per run of a cow's rows, past events
// by week, planned actions by day.
#include "app/Globals.h"
#include "app/reports/summaries/rptFertilityActionChart.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace rptFertilityActionChart_tests {

namespace {

using Rs = std::shared_ptr<jet::ado::Recordset>;

// Gives each test its own open, empty recordset with the six fields that row() fills by name. The
// fields are appended before Open, and a field renamed here must be renamed in row() too.
Rs actions()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adVarWChar, 20);
    rs->Fields().Append(QStringLiteral("EventDate"), jet::ado::adDate);
    rs->Fields().Append(QStringLiteral("Event"), jet::ado::adVarWChar, 2);
    rs->Fields().Append(QStringLiteral("Planned"), jet::ado::adVarWChar, 1);
    rs->Fields().Append(QStringLiteral("DaysFromCalving"), jet::ado::adVarWChar, 10);
    rs->Open();
    return rs;
}

// Appends one record and commits it with Update. Planned is "A" for an event that took place and
// "P" for a planned one. DaysFromCalving is "40" on each row, which is what the DFC=40 check reads
// back.
void row(const Rs& rs, int cow, const char* code, vb::Date when, const char* event, const char* planned)
{
    rs->AddNew(QStringList{QStringLiteral("LSIDNo"), QStringLiteral("Code"), QStringLiteral("EventDate"),
                           QStringLiteral("Event"), QStringLiteral("Planned"), QStringLiteral("DaysFromCalving")},
               vb::VariantArray{vb::Variant(std::int32_t(cow)), vb::Variant(QString::fromLatin1(code)), vb::Variant(when),
                                vb::Variant(QString::fromLatin1(event)), vb::Variant(QString::fromLatin1(planned)),
                                vb::Variant(QStringLiteral("40"))});
    rs->Update();
}

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The whole-day serial of a date as text. It serves twice: as the left side of the "key=value"
// pairs in PrintedRows, and as the name handed to DetailField.
QString key(vb::Date d) { return QString::number(long(d.serial)); }

TEST(rptFertilityActionChart, PastEventsByWeekPlannedActionsByDay)
{
    xavora::CreateGlobalObjects();
    const vb::Date monday = D(2024, 6, 10);
    Rs rs = actions();
    row(rs, 1, "101", D(2024, 6, 5), "S", "A");    // Wednesday of a past week
    row(rs, 1, "101", D(2024, 6, 6), "H", "A");    // Thursday of the same week: the last one shows
    row(rs, 1, "101", D(2024, 5, 31), "A", "A");   // a Friday
    row(rs, 1, "101", D(2024, 6, 11), "D", "A");   // an actual event in the period
    row(rs, 1, "101", D(2024, 6, 12), "C", "P");   // planned
    row(rs, 2, "202", D(2024, 6, 17), "+", "P");
    row(rs, 1, "101", D(2024, 6, 20), "S", "P");   // the cow's second run: a line of its own
    // Adding rows leaves the cursor on the last one, so it is put back to the first before the
    // chart gets the recordset.
    rs->MoveFirst();

    rptFertilityActionChart chart;
    chart.rptFertilityActionReportSetUpParams(rs, monday, QStringLiteral("frmIntro"), QStringLiteral("ALL"), 2,
                                              QString(), QStringLiteral("Breed"));
    EXPECT_EQ(chart.HeaderLines(), (QStringList{QStringLiteral("Fertility Action Chart"), QStringLiteral("Enterprise: ALL")}));
    chart.RunUnseen();
    // Three lines from two cows: the count goes by runs of rows, so cow 1 counts again when she
    // returns after cow 2.
    EXPECT_EQ(chart.Cows(), 3);
    const QStringList printed = chart.PrintedRows();
    ASSERT_EQ(printed.size(), 3);
    // A past week is keyed by its Monday: 5 and 6 June both fall under 3 June, and 31 May under 27
    // May. The spaces in the expected values count as well, since they fix where the letter stands
    // in the week's cell.
    const QString pastWeek = key(D(2024, 6, 3)), weekBefore = key(D(2024, 5, 27));
    EXPECT_TRUE(printed[0].contains(pastWeek + QStringLiteral("=        H"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(weekBefore + QStringLiteral("=A      "))) << printed[0].toStdString();
    // The date picks the column, not the Planned flag: this event is an actual one but lies in the
    // period, so it has a day of its own.
    EXPECT_TRUE(printed[0].contains(key(D(2024, 6, 11)) + QStringLiteral("=D")));
    EXPECT_TRUE(printed[0].contains(key(D(2024, 6, 12)) + QStringLiteral("=C")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("CC=101")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("DFC=40")));
    EXPECT_TRUE(printed[1].contains(key(D(2024, 6, 17)) + QStringLiteral("=+")));
    EXPECT_TRUE(printed[2].contains(key(D(2024, 6, 20)) + QStringLiteral("=S")));
    // Cow 1's planned "C" belongs to her first run and must not carry over into her second.
    // "CC=101" does not upset the check, as it holds "C=" and not "=C".
    EXPECT_FALSE(printed[2].contains(QStringLiteral("=C")));

    // Two weeks of day columns; the last line's planned service is blue on white text.
    EXPECT_NE(chart.DetailField(key(D(2024, 6, 23))), nullptr);
    // Two weeks from Monday 10 June are 14 day columns, 10 to 23 June, so the 24th has no field.
    EXPECT_EQ(chart.DetailField(key(D(2024, 6, 24))), nullptr);
    // The detail fields are shared by all lines and keep the state of the last one printed, here
    // the run with "S" on 20 June.
    EXPECT_EQ(chart.DetailField(key(D(2024, 6, 20)))->BackColor, forms::RGB(0, 0, 255));
    EXPECT_EQ(chart.DetailField(key(D(2024, 6, 20)))->ForeColor, forms::RGB(255, 255, 255));
    struct Colour {
        const char* event;
        long colour;
    };
    // "A" stands for an event without a colour of its own, which gives 0.
    for (const Colour& c : {Colour{"C", forms::RGB(255, 0, 0)}, Colour{"B", forms::RGB(0, 255, 255)},
                            Colour{"-", forms::RGB(0, 255, 0)}, Colour{"D", forms::RGB(255, 0, 255)},
                            Colour{"A", 0}})
        EXPECT_EQ(rptFertilityActionChart::EventColour(QString::fromLatin1(c.event)), c.colour) << c.event;
}

TEST(rptFertilityActionChart, PagesBreakAfter27CowsThen33)
{
    xavora::CreateGlobalObjects();
    Rs rs = actions();
    // Each cow has a single row, so 70 cows make 70 runs and 70 lines.
    for (int cow = 1; cow <= 70; ++cow) row(rs, cow, "1", D(2024, 6, 12), "C", "P");
    rs->MoveFirst();
    rptFertilityActionChart chart;
    chart.rptFertilityActionReportSetUpParams(rs, D(2024, 6, 10), QStringLiteral("frmIntro"), QString(), 4, QString(),
                                              QStringLiteral("Breed"));
    chart.RunUnseen();
    // 27 rows on the first page (24 under a tall report header), then 33.
    EXPECT_TRUE(chart.FirstPageRows() == 27 || chart.FirstPageRows() == 24) << chart.FirstPageRows();
    EXPECT_EQ(chart.Cows(), 70);
    // Both first page sizes lead to three pages: 27 + 33 leaves 10 lines for the third, 24 + 33
    // leaves 13.
    EXPECT_EQ(chart.Rpt().Pages().size(), 3u);
    for (const QString& f : xavtest::TextsCutOff(chart.Rpt().Pages())) ADD_FAILURE() << f.toStdString();
}

} // namespace

} // namespace rptFertilityActionChart_tests
