// The calving monitor's data: the 18 months of calvings and due dates from
// the engine's lists, the events behind them, and the due-to-calve list read
// from the fertility list table.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace CAniReports_FertCalvingMonitor_tests {

namespace {

using namespace fertility_test;

// Tests the calving monitor's counts, month ends, event list and due-to-calve rows against a small
// herd with a fixed today. The first three tests fill the engine's calved and due lists by hand
// and call GetCowsHeifersCalvedDueData, which writes the chart into detail and the month ends into
// ends. The last test records services and a PD, has GetFertilityReportData build the fertility
// list table, then passes that table's name to GetCalvingMonitorReport. The list table must
// therefore be built before the monitor reads it.
QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

// Holds what the tests share: helpers that fill the engine's lists in the layout the report reads,
// and the two results it writes. Slots and rows count from 1, so index 0 is a filler in the arrays
// built here and is not checked in the results.
class CalvingMonitor : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        // The 18 months hang on this date: with 15 March 2023, slot 1 is March 2022, slot 13 the
        // current month and slot 18 August 2023.
        g->g_dtmToday = day(2023, 3, 15);
        // Working tables carry this computer code at the end of their names, and the SubQueryName
        // set in the last test ends in it too.
        g->g_strPCID = QStringLiteral("PC01");
    }
    // An animal's calvings as the engine keeps them: columns 1.. of {date, lactation}.
    void calved(int id, std::initializer_list<std::pair<vb::Date, int>> calvings)
    {
        // Starts with one empty element so that the first calving lands at index 1.
        vb::VariantArray columns(1);
        for (const auto& [d, lact] : calvings)
            columns.push_back(vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(d), vb::Variant(lact)}));
        g->g_dicCalved->Add(vb::Variant(id), vb::Variant(std::move(columns)));
    }
    // Lays out a due entry with the date at index 1 and the lactation at index 4. The lactation is
    // the one she is in before the calving that is due, so 0 means a maiden heifer.
    void due(int id, vb::Date d, int lact)
    {
        g->g_dicDue->Add(vb::Variant(id), vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(d),
                                                                       vb::Variant(QStringLiteral("S")), vb::Variant(0),
                                                                       vb::Variant(lact)}));
    }
    // Reads one figure of the chart. Going by the expected results, row 2 counts calvings into
    // lactation 2 or later, row 3 due cows, row 4 calvings into lactation 1 and row 5 due maiden
    // heifers. Row 1 is the month's label, not a number.
    long count(int slot, int row) const { return vb::CLng(detail.ArrayRef()[slot].ArrayRef()[row]); }
    // Every count of the chart, "slot:row=n" for the non-zero ones.
    QStringList counts() const
    {
        // Entries come out by slot and then by row, so expected lists must be written in that
        // order.
        QStringList out;
        for (int k = 1; k <= 18; ++k)
            for (int r = 2; r <= 5; ++r)
                if (count(k, r)) out << QStringLiteral("%1:%2=%3").arg(k).arg(r).arg(count(k, r));
        return out;
    }

    CAniReports reports;
    vb::Variant detail;
    std::vector<vb::Date> ends;
};

TEST_F(CalvingMonitor, MonthsRunFromAYearBackToFiveMonthsAhead)
{
    reports.GetCowsHeifersCalvedDueData(detail, ends);
    ASSERT_EQ(detail.ArrayRef().size(), 19u);
    ASSERT_EQ(ends.size(), 19u);
    EXPECT_EQ(vb::CStr(detail.ArrayRef()[1].ArrayRef()[1]), "Mar-22");
    EXPECT_EQ(vb::CStr(detail.ArrayRef()[13].ArrayRef()[1]), "Mar-23");
    EXPECT_EQ(vb::CStr(detail.ArrayRef()[18].ArrayRef()[1]), "Aug-23");
    EXPECT_EQ(ends[1], day(2022, 3, 31));
    // The month ends follow the calendar: February 2023 closes on the 28th.
    EXPECT_EQ(ends[12], day(2023, 2, 28));
    EXPECT_EQ(ends[18], day(2023, 8, 31));
    EXPECT_TRUE(counts().isEmpty());
    // Absent lists are skipped, not made.
    EXPECT_FALSE(g->g_dicCalved.isSet());
    EXPECT_FALSE(g->g_dicDue.isSet());
}

TEST_F(CalvingMonitor, CountsCalvingsAndDueDatesByMonthAndKind)
{
    calved(1, {{day(2022, 3, 1), 1}, {day(2023, 8, 31), 2}});    // first and last day of the chart
    calved(2, {{day(2022, 2, 28), 1}, {day(2023, 9, 1), 2}});    // a day outside at each end
    due(3, day(2023, 5, 10), 0);                                  // a maiden heifer
    due(4, day(2023, 6, 20), 3);                                  // a cow
    due(1, day(2023, 7, 1), 2);
    // Both pointers share one recordset, so comparing them after the call shows whether the report
    // replaced the caller's events.
    auto untouched = std::make_shared<jet::ado::Recordset>();
    auto events = untouched;
    reports.GetCowsHeifersCalvedDueData(detail, ends, QString(), &events);
    EXPECT_EQ(counts(), (QStringList{"1:4=1", "15:5=1", "16:3=1", "17:3=1", "18:2=1"}));
    EXPECT_EQ(events, untouched);   // no selection: no event list

    // One breed only: animal 4 is of another breed.
    animal(1, "C", day(2019, 1, 1));
    // The first call counted without any Livestock rows; the breed filter needs them. With animal
    // 4 changed to AA, filtering on HO drops only her due date of 20 June, the entry 16:3.
    animal(2, "C", day(2019, 1, 1));
    animal(3, "H", day(2021, 1, 1));
    animal(4, "C", day(2018, 1, 1));
    run("UPDATE Livestock SET LSBreed = 'AA' WHERE LSIDNo = 4");
    reports.GetCowsHeifersCalvedDueData(detail, ends, QString(), nullptr, QStringLiteral("HO"));
    EXPECT_EQ(counts(), (QStringList{"1:4=1", "15:5=1", "17:3=1", "18:2=1"}));
}

TEST_F(CalvingMonitor, SelectionListsEachCountedEventCalvingsFirst)
{
    calved(1, {{day(2022, 6, 1), 1}, {day(2023, 3, 2), 2}});
    due(1, day(2023, 7, 1), 2);
    calved(2, {{day(2022, 6, 1), 1}});   // not selected
    due(5, day(2023, 4, 1), 0);
    run("CREATE TABLE Picked (XLSIDNo LONG, XLSMgtCode TEXT(6), XLSMgtCodeSort TEXT(10), XLSName TEXT(40), "
        "XLSNameSort TEXT(40))");
    run("INSERT INTO Picked VALUES (5, '5', '000005', 'Daisy', 'DAISY')");
    run("INSERT INTO Picked VALUES (1, '1', '000001', '', '')");
    // Animal 9 is selected but has neither calvings nor a due date, so she must add no event row.
    run("INSERT INTO Picked VALUES (9, '9', '000009', '', '')");
    // The report takes its selection as the name of a stored query, so the picked animals are
    // wrapped in one.
    db->CreateQueryDef(QStringLiteral("PickedQ"), QStringLiteral("SELECT * FROM Picked"));
    std::shared_ptr<jet::ado::Recordset> events;
    reports.GetCowsHeifersCalvedDueData(detail, ends, QStringLiteral("PickedQ"), &events);
    EXPECT_EQ(counts(), (QStringList{"4:4=1", "13:2=1", "14:5=1", "17:3=1"}));
    ASSERT_TRUE(events);
    QStringList got;
    // Flattens each event to one line. The seventh part is 1 when EventDateSort equals the day
    // number of the date shown in EventDate.
    for (events->MoveFirst(); !events->EOF_(); events->MoveNext())
        got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(vb::CLng(events->Fields("LSIDNo").Value()))
                   .arg(vb::CStr(events->Fields("Name").Value()), vb::CStr(events->Fields("Sex").Value()))
                   .arg(vb::CLng(events->Fields("LactNo").Value()))
                   .arg(vb::CLng(events->Fields("EventMonth").Value()))
                   .arg(vb::CStr(events->Fields("EventDate").Value()))
                   .arg(vb::CLng(events->Fields("EventDateSort").Value()) == std::lround(vb::CDate(
                            vb::Variant(vb::DateValue(vb::CStr(events->Fields("EventDate").Value())))).serial))
                   .arg(vb::CStr(events->Fields("EventType").Value()), vb::CStr(events->Fields("EventDescription").Value()));
    // Sex follows the lactation at the event, not the animal: cow 1 is H when she calves into
    // lactation 1 in June 2022 and C from lactation 2 on. Animal 1 has an empty name, hence the
    // two spaces.
    EXPECT_EQ(got, (QStringList{"5 Daisy H 0 14 01/04/23 1 D Due", "1  H 1 4 01/06/22 1 C Calved",
                                "1  C 2 13 02/03/23 1 C Calved", "1  C 2 17 01/07/23 1 D Due"}));
    // The selection is taken by the name of a stored query only.
    EXPECT_THROW(reports.GetCowsHeifersCalvedDueData(detail, ends, QStringLiteral("PickedQ WHERE 1=1"), &events),
                 vb::Error);
}

TEST_F(CalvingMonitor, DueToCalveListReadsTheFertilityListTable)
{
    selectiontest::AddBaseQuerySources(*db);
    // With 0 days for cattle a service gives a due date at once. Animal 2 has no PD and would not
    // be listed otherwise.
    g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(0));
    run("INSERT INTO Breed (BrdCode, BrdLiveType, BrdDesc, BrdEngEqu) VALUES ('HO', 'B', 'Holstein', 'HOL')");
    // A bull of the herd and the stock item that stands for him.
    animal(9, "B", day(2017, 1, 1));
    run("UPDATE Livestock SET LSName = 'Bert' WHERE LSIDNo = 9");
    // DSAddInfo1 holds 9, the bull's Livestock number. Through it the sire shows as Bert, his
    // LSName, and not as the item's text Bull Bert, and his breed shows as HOL from the Breed row.
    run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed, DSMilkQDays, DSAddInfo1) "
        "VALUES ('ZI', 12, 'Bull Bert', '', 0, 9)");
    const vb::Date today = g->g_dtmToday;
    // Served once by AI, diagnosed in calf: due 263 days ahead.
    animal(1, "C", day(2019, 1, 1));
    move(1, 'B', day(2019, 1, 1), true);
    use(1, kCalving, today - 100.0);
    use(1, kService, today - 20.0);
    pd(1, today - 5.0, "+");
    // Served twice, the second time by the herd bull: due 273 days ahead.
    animal(2, "C", day(2019, 1, 1));
    move(2, 'B', day(2019, 1, 1), true);
    use(2, kCalving, today - 120.0);
    use(2, kService, today - 31.0);
    use(2, 12, today - 10.0);
    // Gives the usage of item 12 the type ZI, so that it matches the Deadstock row above.
    run("UPDATE Usage SET UseDSIDType = 'ZI' WHERE UseDSID = 12");

    auto selection = std::make_shared<clsAniSelectSQL>();
    selection->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
    selection->Selection->LSIDType = QStringLiteral("B1");
    QString table, l1, l2;
    // Builds the list once and hands back the table's name in the last argument. Each call of
    // listed below reads that same table with another window.
    reports.GetFertilityReportData(QStringLiteral("FTDC"), {}, {}, selection, l1, l2, QStringLiteral("B"), {}, 60, 42,
                                   21, {}, 100, 305, {}, {}, {}, {}, nullptr, nullptr, nullptr, 0, &table);
    auto listed = [&](vb::Date from, vb::Date to) {
        jet::RecordsetPtr rs;
        std::shared_ptr<jet::ado::Recordset> events;
        reports.GetCalvingMonitorReport(from, to, table, rs, detail, ends, QString(), events);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // NzStr turns Null into empty text, which is how the missing PD of animal 2 appears.
            for (const char* c : {"LSIDNo", "AnimalID", "NumberServes", "ServiceDate", "ServiceDateSort", "SireName",
                                  "SireBreed", "PDDate", "PDStatus", "DueDate", "DueDateSort", "LactNo"})
                cells << vb::NzStr(rs->Fields(QString::fromLatin1(c)).Value());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    const auto n = [](vb::Date d) { return QString::number(std::lround(d.serial)); };
    // Due dates are 283 days after the last service: 20 days ago gives 263 ahead, 10 days ago
    // gives 273. Counting from animal 2's first service, 31 days ago, would give 252.
    EXPECT_EQ(listed(today, today + 300.0),
              (QStringList{QStringList{"1", "UK100001", "1", dmy(today - 20.0), n(today - 20.0), "AI Holstein", "??",
                                       dmy(today - 5.0), "+", dmy(today + 263.0), n(today + 263.0), "1"}
                               .join('|'),
                           QStringList{"2", "UK100002", "2", dmy(today - 10.0), n(today - 10.0), "Bert", "HOL", "", "",
                                       dmy(today + 273.0), n(today + 273.0), "1"}
                               .join('|')}));
    // Both ends of the window count; a window of one day lists those due that day.
    EXPECT_EQ(listed(today + 263.0, today + 263.0).size(), 1);
    // Runs from the day after the first due date to the day before the second, so neither animal
    // may appear.
    EXPECT_EQ(listed(today + 264.0, today + 272.0).size(), 0);
    // The table name is taken as a name only.
    jet::RecordsetPtr rs;
    std::shared_ptr<jet::ado::Recordset> events;
    // The table itself exists, so the text added after its name is what makes the call fail.
    EXPECT_THROW(reports.GetCalvingMonitorReport(today, today, table + QStringLiteral("; DROP TABLE Usage"), rs, detail,
                                                 ends, QString(), events),
                 vb::Error);
}

} // namespace

} // namespace CAniReports_FertCalvingMonitor_tests
