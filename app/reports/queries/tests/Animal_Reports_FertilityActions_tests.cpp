// The fertility action chart's data: the period of whole weeks, each cow's
// recent events and her planned actions, and which cows are kept.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/tests/AnimalQueryData.h"

#include "platform/vb/Format.h"

namespace {

class PlannedActions : public xavtest::AnimalQueryData {
protected:
    void SetUp() override
    {
        AnimalQueryData::SetUp();
        for (auto [name, value] : {std::pair{"BMVWP", "42"}, {"BMSrv2PD", "35"}, {"BMFATRetP", "21"},
                                   {"BMFRNSB1", "25"}, {"BMDryPLen", "60"}, {"BMFRPDLimit", "0"}})
        {
            Run(QStringLiteral("DELETE FROM Parameters WHERE PRMName = '%1'").arg(QLatin1String(name)));
            Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('%1', '%2')")
                    .arg(QLatin1String(name), QLatin1String(value)));
        }
        item(9001, "ZZ", "Calved", "B");
        item(9002, "ZI", "Semen", "");
        item(9003, "ZZ", "Aborted", "A");
        item(9004, "ZZ", "Cull", "O");
        item(9005, "ZZ", "Dried Off", "D");
        item(9006, "ZZ", "PD", "P");
    }
    QStringList plan(vb::Date reference, int weeks, vb::Date* start = nullptr)
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        vb::Date periodStart;
        Animal_Reports::GetPlannedFertilityActions(rs, reference, periodStart, QString(), weeks);
        if (start) *start = periodStart;
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto f = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).Value(); };
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(vb::NzStr(f("Code")), vb::Format(f("EventDate"), QStringLiteral("dd/mm")),
                            vb::NzStr(f("Event")), vb::NzStr(f("Planned")), vb::NzStr(f("DaysFromCalving")),
                            vb::NzStr(f("ExpectedActionDateLong")));
        }
        return out;
    }
    static QString dayNo(int y, int m, int d) { return QString::number(long(vb::DateSerial(y, m, d).serial)); }
};

TEST_F(PlannedActions, EachCowGetsHerRecentEventsAndPlansOverThePeriod)
{
    animal(1, "B1", "C", day(2020, 1, 1), "A");      // calved six weeks ago, not served
    use(1, 1, 9001, day(2026, 5, 1));
    animal(2, "B1", "H", day(2024, 1, 1), "B");      // a served heifer
    use(2, 2, 9002, day(2026, 5, 20));
    animal(3, "B1", "C", day(2020, 1, 1), "C");      // aborted two weeks ago
    use(3, 3, 9001, day(2025, 6, 1));
    use(4, 3, 9002, day(2025, 9, 1));
    use(5, 3, 9003, day(2026, 6, 1));
    animal(4, "B1", "C", day(2020, 1, 1), "D");      // culled: nothing planned, nothing recent
    use(6, 4, 9001, day(2025, 12, 1));
    use(7, 4, 9004, day(2026, 1, 1));
    animal(5, "B1", "B", day(2020, 1, 1), "E");      // a bull
    animal(6, "B1", "C", day(2020, 1, 1), "F");      // sold
    use(8, 6, 9001, day(2026, 5, 1));
    move(1, 6, "M", "YE", day(2026, 5, 20), QStringLiteral("MoveLastType = 'M'"));

    // A Saturday: the period starts on the Monday after and days count to it.
    vb::Date start;
    const QStringList rows = plan(vb::DateSerial(2026, 6, 13), 2, &start);
    EXPECT_EQ(start.serial, vb::DateSerial(2026, 6, 15).serial);
    EXPECT_EQ(rows, QStringList({
                        // A heifer shows "H" and sorts first; her service gives a calving due
                        // date (beyond the period, yet her latest date) and no dry-off.
                        "B|20/05|S|A|H|" + dayNo(2027, 2, 27),
                        "B|24/06|P|P|H|" + dayNo(2027, 2, 27),
                        "A|01/05|C|A|45|" + dayNo(2026, 6, 12),
                        "A|15/06|B|P|45|" + dayNo(2026, 6, 12),
                        "A|15/06|S|P|45|" + dayNo(2026, 6, 12),
                        "A|16/06|B|P|45|" + dayNo(2026, 6, 12),
                        "A|16/06|S|P|45|" + dayNo(2026, 6, 12),
                        "A|17/06|B|P|45|" + dayNo(2026, 6, 12),
                        "A|17/06|S|P|45|" + dayNo(2026, 6, 12),
                        // After an abortion: service on the period start and two days
                        // after, no bulling row (her watch date is the period start).
                        "C|01/06|A|A|379|" + dayNo(2026, 6, 15),
                        "C|15/06|S|P|379|" + dayNo(2026, 6, 15),
                        "C|16/06|S|P|379|" + dayNo(2026, 6, 15),
                        "C|17/06|S|P|379|" + dayNo(2026, 6, 15),
                    }));
}

TEST_F(PlannedActions, AnEventOfTheWeekBeforeKeepsACowOnlyOverFourWeeks)
{
    animal(1, "B1", "C", day(2020, 1, 1), "G");
    use(1, 1, 9005, day(2026, 6, 10));                // a dry-off, nothing planned
    EXPECT_EQ(plan(vb::DateSerial(2026, 6, 16), 2), QStringList());
    EXPECT_EQ(plan(vb::DateSerial(2026, 6, 16), 4), QStringList({"G|10/06|D|A|H|999999"}));
}

} // namespace
