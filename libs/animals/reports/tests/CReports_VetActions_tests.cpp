// The vet-action lines under the animals of "FVAR" and "FTVA": which events
// give a line, what each line shows and where the blank lines go.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include <gtest/gtest.h>

namespace {

std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

class CReports_VetActions : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        eventTables();
        run("CREATE TABLE TEMP_FERTILITYPC7 (T00 TEXT(20))");
        for (long id : {1L, 2L, 3L}) {
            animal(id, "UK");
            run(QStringLiteral("INSERT INTO TEMP_FERTILITYPC7 VALUES ('%1')").arg(id));
        }
        // Cow 1: calved 1 Jan, served 15 Jan (and treated that day), a done
        // vet action 1 Mar, an open one 10 Mar and a done one 20 Mar linked to
        // the calving; a mineral on 5 Mar.
        usage(100, 1, 1, "1/1/2026", "Bull calf");
        usage(101, 1, 3, "1/15/2026", "AI");
        usage(102, 1, 4, "1/15/2026");
        usage(103, 1, 2, "3/1/2026", "Scan", true);
        usage(104, 1, 2, "3/10/2026", "Check");
        usage(105, 1, 5, "3/5/2026");
        usage(106, 1, 2, "3/20/2026", "Re-check", true, 100);
        // Cow 2: only a done vet action.
        usage(200, 2, 2, "3/2/2026", "Old", true);
        // Heifer 3, never calved: an open vet action linked to a usage not hers.
        usage(300, 3, 2, "3/5/2026", "Lame", false, 106);
    }

    void lay(const char* code, const QString& days = {})
    {
        listRows({{{"LSID", "1"}, {"VetActionFlag", "Y"}},
                  {{"LSID", "2"}, {"VetActionFlag", "Y"}},
                  {{"LSID", "3"}, {"VetActionFlag", "Y"}}});
        r.m_strRpt = QLatin1String(code);
        r.m_strTotalLine = QStringLiteral("\tTotal");
        r.FormatFertilityGrid(false, false, false);
        CAniReports data;
        r.m_rsRptData2 = g->DBDll->CreateQueryDef(QString(), data.HealthQuery(false, {}, {}, 0,
                                                      QStringLiteral("TEMP_FERTILITYPC7"), false, {}, 0, 0, {}, {}, 0,
                                                      false, false, false, false, nullptr, true, true))
                             ->OpenRecordset(jet::dbOpenSnapshot);
        r.FormatFertilityGrid3(days);
    }

    // Each row as its kind and the cells that tell the lines apart.
    std::string rows() const
    {
        QStringList out;
        for (long row = 1; row < grid.Rows(); ++row)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(grid.RowData(row))
                       .arg(cell(row, "LSID"), cell(row, "CalvedDate"), cell(row, "CalvedDays"), cell(row, "Heat"),
                            cell(row, "FirstServe"), cell(row, "LastServedDate"));
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(CReports_VetActions, VetActionListShowsEachAnimalsVetActionsFromItsEarliestOpenOne)
{
    lay("FVAR");
    EXPECT_EQ(rows(), lines({
                          "0|1|||||",
                          "3|1|10/03/26|68|Vet Action|Check|",
                          "3|1|20/03/26|78|Vet Action|Re-check:Calving (01/01/26)-Bull calf|*** Complete ***",
                          "4||||||",
                          "0|2|||||",
                          "0|3|||||",
                          "3|3|05/03/26||Vet Action|Lame|",
                          "4||||||",
                          "1|ALL|||||",
                          "1||||||",
                      }));
    const long line = 3;
    EXPECT_EQ(cell(line, "OtherSires"), cell(line, "FirstServe"));
    EXPECT_EQ(cell(line, "Dry"), QStringLiteral("*** Complete ***"));
    EXPECT_EQ(cell(line, "DueDateSort"), QStringLiteral("EV"));
    EXPECT_EQ(cell(line, "VetActionFlag"), QStringLiteral("Y"));
    EXPECT_EQ(cell(line, "VACode"), QString());
    EXPECT_TRUE(grid.MergeRow(line));
    EXPECT_EQ(alignmentAt(line, col("CalvedDays")), forms::flexAlignRightCenter);
}

TEST_F(CReports_VetActions, VetsActionListShowsRecentEventsAndTheServicesSinceCalving)
{
    // The last 30 days from 31 March: every event but the mineral; before
    // them, since the calving, the service and the treatment given with it.
    lay("FTVA", QStringLiteral("30"));
    const std::string cow1 = lines({
                                 "0|1|||||",
                                 "3|1|15/01/26|14|Served: Bull AI|AI|",
                                 "3|1|15/01/26|14|Metacam||",
                                 "3|1|01/03/26|59|Vet Action|Scan|*** Complete ***",
                                 "3|1|10/03/26|68|Vet Action|Check|",
                                 "3|1|20/03/26|78|Vet Action|Re-check:Calving (01/01/26)-Bull calf|*** Complete ***",
                                 "4||||||",
                             }) + "\n";
    EXPECT_EQ(rows().substr(0, cow1.size()), cow1);
    EXPECT_EQ(cell(4, "VACode"), QStringLiteral("***"));
    EXPECT_EQ(cell(4, "ServiceDays"), QStringLiteral("***"));
    EXPECT_EQ(cell(2, "VACode"), QString());
}

TEST_F(CReports_VetActions, OtherListsAreLeftAlone)
{
    lay("FTNS");
    EXPECT_EQ(grid.Rows(), 6);
    for (long row = 1; row < grid.Rows(); ++row) EXPECT_NE(grid.RowData(row), 3);
}

} // namespace
