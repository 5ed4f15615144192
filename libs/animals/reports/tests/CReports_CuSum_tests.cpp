// The CuSum of services: the walk of the coloured cell, its wraps, the
// period, the columns shown and the empty grid.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

class CReports_CuSum : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        r.m_flexReport = &flex;
        serves = std::make_shared<jet::ado::Recordset>();
        using namespace jet::ado;
        for (const char* f : {"EventType", "EventDate", "ServiceSuccess", "LineNo"}) serves->Fields().Append(QString::fromLatin1(f), adVarChar, 20);
        for (const char* f : {"EventDateSort", "LSIDNo", "LactNo", "AgeDays", "DaysFromCalve", "SrvNo", "DaysPrevSrvCalve"})
            serves->Fields().Append(QString::fromLatin1(f), adInteger);
        serves->Fields().Append(QStringLiteral("Cancelled"), adBoolean);
        serves->Open();
    }
    // One event, day numbers counted from 1 January 2026.
    void event(int day, const char* type, const char* success, bool cancelled = false, int lact = 2, int srvNo = 1)
    {
        const double serial = vb::DateSerial(2026, 1, 1).serial + day;
        serves->AddNew();
        serves->Fields("EventType") = vb::Variant(QString::fromLatin1(type));
        serves->Fields("EventDateSort") = vb::Variant(std::int32_t(serial));
        serves->Fields("EventDate") = vb::Variant(QStringLiteral("d%1").arg(day));
        serves->Fields("ServiceSuccess") = vb::Variant(QString::fromLatin1(success));
        serves->Fields("Cancelled") = vb::Variant(cancelled);
        serves->Fields("LSIDNo") = vb::Variant(std::int32_t(day + 100));
        serves->Fields("LineNo") = vb::Variant(QStringLiteral("C%1").arg(day));
        serves->Fields("LactNo") = vb::Variant(std::int32_t(lact));
        serves->Fields("AgeDays") = vb::Variant(std::int32_t(400));
        serves->Fields("DaysFromCalve") = vb::Variant(std::int32_t(60));
        serves->Fields("SrvNo") = vb::Variant(std::int32_t(srvNo));
        serves->Fields("DaysPrevSrvCalve") = vb::Variant(std::int32_t(21));
        serves->Update();
    }
    // The chart column painted on a row and its colour.
    std::pair<long, long> painted(long row) const
    {
        for (long c = 7; c <= 80; ++c)
            if (const long colour = flex.cellFormat(row, c).backColor; colour >= 0) return {c, colour};
        return {-1, -1};
    }
    void draw(bool useDates = false, int from = 0, int to = 0, const QString& lact = QStringLiteral("ALL"),
              bool detailed = false)
    {
        const vb::Date base = vb::DateSerial(2026, 1, 1);
        r.FormatCuSum(serves, useDates, vb::Variant(base + from), vb::Variant(base + to), lact, detailed);
    }

    forms::FlexGrid flex;
    std::shared_ptr<jet::ado::Recordset> serves;
};

TEST_F(CReports_CuSum, EachServiceStepsTheCellByItsOutcome)
{
    event(1, "S", "S");          // first: start 40, left to 39, its own step right to 40
    event(2, "H", "");           // a heat: no row, no step
    event(3, "S", "F");          // failed, not cancelled: right, green
    event(4, "S", "F", true);    // failed and cancelled: left, red
    event(5, "S", "U");          // not known yet: stays, blue
    event(6, "RS", "S", false, 0, 2);
    draw();
    ASSERT_EQ(flex.Rows(), 6);
    EXPECT_EQ(flex.Cols(), 81);
    EXPECT_EQ(flex.FixedCols(), 7);
    EXPECT_EQ(painted(1), std::make_pair(40L, 0xFF00L));
    EXPECT_EQ(painted(2), std::make_pair(41L, 0xFF00L));
    EXPECT_EQ(painted(3), std::make_pair(40L, 255L));
    EXPECT_EQ(painted(4), std::make_pair(40L, 0xFF0000L));
    EXPECT_EQ(painted(5), std::make_pair(41L, 0xFF00L));
    EXPECT_EQ(flex.TextMatrix(2, 1), QStringLiteral("C3"));
    EXPECT_EQ(flex.TextMatrix(2, 2), QStringLiteral("d3"));
    // A maiden heifer's days are her age; the days from the previous service only from the second.
    EXPECT_EQ(flex.TextMatrix(5, 4), QStringLiteral("400"));
    EXPECT_EQ(flex.TextMatrix(5, 5), QStringLiteral("21"));
    EXPECT_EQ(flex.TextMatrix(1, 5), QString());
    // Not detailed: the code, the date and the chart only.
    EXPECT_EQ(flex.ColWidth(3), 0);
    EXPECT_EQ(flex.ColWidth(6), 0);
    EXPECT_EQ(flex.ColWidth(1), 700);
    EXPECT_EQ(flex.ScrollBars(), 2);
    EXPECT_EQ(flex.TextMatrix(0, 4), QStringLiteral("DiM"));
}

TEST_F(CReports_CuSum, TheCellWrapsBackToTheMiddleAndCountsTheWraps)
{
    event(0, "S", "S");   // ends on 40
    for (int i = 1; i <= 41; ++i) event(i, "S", "S");
    draw();
    EXPECT_EQ(painted(41), std::make_pair(80L, 0xFF00L));
    EXPECT_EQ(painted(42).first, 40);
    for (long c = 41; c <= 43; ++c) EXPECT_EQ(flex.TextMatrix(42, c), QStringLiteral("1"));
    EXPECT_TRUE(flex.MergeRow(42));
    EXPECT_FALSE(flex.MergeRow(41));
}

TEST_F(CReports_CuSum, FailuresWrapLeftAndCountTheWrapsDown)
{
    event(0, "S", "F", true);   // start 40, first step right to 41, its own left to 40
    for (int i = 1; i <= 34; ++i) event(i, "S", "F", true);
    draw();
    EXPECT_EQ(painted(34), std::make_pair(7L, 255L));
    EXPECT_EQ(painted(35).first, 40);
    EXPECT_EQ(flex.TextMatrix(35, 41), QStringLiteral("-1"));
}

TEST_F(CReports_CuSum, ThePeriodChoosesTheRowsAndTheDetailShowsItsColumns)
{
    event(1, "S", "S");
    event(10, "S", "S");
    event(20, "S", "S");
    draw(true, 5, 15, QStringLiteral("0"), true);
    ASSERT_EQ(flex.Rows(), 2);
    EXPECT_EQ(flex.TextMatrix(1, 2), QStringLiteral("d10"));
    // The first service of all still set off the walk: 39, then right to 40.
    EXPECT_EQ(painted(1).first, 40);
    EXPECT_EQ(flex.TextMatrix(0, 4), QStringLiteral("Age"));
    EXPECT_EQ(flex.ColWidth(3), 800);
    EXPECT_EQ(flex.ColWidth(6), 400);
    EXPECT_EQ(flex.ScrollBars(), 3);
}

TEST_F(CReports_CuSum, NoServiceInThePeriodGivesOneMergedMessageRow)
{
    event(1, "H", "");
    event(30, "S", "S");
    for (bool useDates : {true, false}) {
        if (!useDates) serves = std::make_shared<jet::ado::Recordset>();   // nothing at all
        draw(useDates, 0, 10);
        ASSERT_EQ(flex.Rows(), 2);
        EXPECT_EQ(flex.TextMatrix(1, 0), QStringLiteral("No Services Found"));
        EXPECT_EQ(flex.TextMatrix(1, 80), QStringLiteral("No Services Found"));
        EXPECT_TRUE(flex.MergeRow(1));
        EXPECT_EQ(r.m_dicDef->Count(), 7);
    }
}

} // namespace
