// The group moves of a small herd: the thirty columns in their order, the
// window's edges, the open leave date, the group type and group filters,
// ages in months by the months factor; and the TB movement status list with
// the kill-detail column map.
#include "libs/animals/movements/tests/MovementsHerd.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace CAniReports_GroupMoveRecords_tests {

// Checks the group-move report, the TB movement status list and the kill-detail column map against
// a three-animal herd. SetUp writes the groups, animals and moves, and each test then calls the
// report and compares rows flattened to text, so a wrong order, column or filter shows up as a
// plain string difference. The TB test adds its own selection query, because that report reads its
// animals from a named query instead of the group moves.
class GroupMoveRecords : public movements_test::MovementsHerd {
protected:
    void SetUp() override
    {
        // The base herd must be set up first, since the inserts below write into its database.
        MovementsHerd::SetUp();
        run("INSERT INTO StockLocGroup VALUES ('B1', 1, 'Calves')");
        run("INSERT INTO StockLocGroup VALUES ('B1', 2, 'Heifers')");
        run("INSERT INTO StockLocGroup VALUES ('B2', 3, 'Beef')");
        Animal(1, "UK100001", D(2024, 1, 1), "H");
        Animal(2, "UK100002", D(2024, 1, 1), "B");
        Animal(3, "UK100003", D(2024, 1, 1), "H");   // never in a group
        move(1, 1, D(2024, 1, 1), D(2024, 3, 1), true);
        // 1 January 1961 stands for a move that has not ended: the report shows it with a blank
        // DateOut and a DateOutSort of 0.
        move(1, 2, D(2024, 3, 1), D(1961, 1, 1), false);
        move(2, 3, D(2024, 3, 2), D(1961, 1, 1), true);
        // Puts animal 2 among the Calves with GPMSysDel set. No expected list holds
        // "UK100002|Calves", so a report that stopped testing the flag would fail here. The
        // literals are month first: #02/01/2024# is 1 February.
        run("INSERT INTO GroupMove (GPMLSID, GPMGroup, GPMDate, GPMLDate, GPMPrimary, GPMSysDel) "
            "VALUES (2, 1, #01/01/2024#, #02/01/2024#, False, True)");   // deleted by the system
    }
    // Adds one move that is not deleted; the dates go in as SQL literals, and the last three
    // values are filled in together by one arg call.
    void move(long lsid, long group, vb::Date in, vb::Date out, bool primary)
    {
        run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMGroup, GPMDate, GPMLDate, GPMPrimary, GPMSysDel) "
                           "VALUES (%1, %2, %3, %4, %5, False)")
                .arg(lsid)
                .arg(group)
                .arg(Lit(in), Lit(out), primary ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // Reads from the current row to the end and then closes the recordset, so it works once per
    // recordset, and anything else wanted from it, such as the field names, must be read
    // beforehand.
    std::string List(const jet::RecordsetPtr& rs, const QStringList& fields)
    {
        QStringList rows;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            rows << cells.join(QLatin1Char('|'));
        }
        rs->Close();
        return rows.join(QStringLiteral(", ")).toStdString();
    }
    CAniReports reports;
};

TEST_F(GroupMoveRecords, ColumnsAndEveryMoveWithoutAWindow)
{
    // No arguments means no window and no filters, so all three live moves appear, and animal 3,
    // which has none, does not. GroupSort is the group type followed by the group number: type B1
    // with group 2 gives "B12".
    auto rs = reports.GetGroupMoveRecords();
    QStringList names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(),
              "LSIDNo,LSMgtCode,MgtCodeSort,LSEarTag,EarTagSort,LSSex,AgeInDaysAtFromDate,AgeInDaysAtFromDateSort,"
              "AgeInMonthsAtFromDate,AgeInMonthsAtFromDateSort,GPMID,GPMPrimary,AgeInDaysAtGroupMove,"
              "AgeInMonthsAtGroupMove,DateInPre,DateInPreSort,DateIn,DateInSort,DateOut,DateOutSort,DateOutPost,"
              "DateOutPostSort,GroupSort,SLGType,SLGNo,SLGDesc,STName,Sort,SubSort1,SubSort2");
    // Ages on the working date (1 June 2024: 152 days, 5 months of 30.4 days);
    // 60 days make 1 month, 61 make 2.
    EXPECT_EQ(List(rs, {QStringLiteral("LSEarTag"), QStringLiteral("SLGDesc"), QStringLiteral("AgeInMonthsAtFromDate"),
                        QStringLiteral("AgeInDaysAtGroupMove"), QStringLiteral("AgeInMonthsAtGroupMove"),
                        QStringLiteral("DateInPre"), QStringLiteral("DateIn"), QStringLiteral("DateOut"),
                        QStringLiteral("DateOutSort"), QStringLiteral("GroupSort")}),
              QStringLiteral("UK100001|Calves|5|0|0||01/01/24|01/03/24|%1|B11, UK100001|Heifers|5|60|1||01/03/24||0|B12, "
                             "UK100002|Beef|5|61|2||02/03/24||0|B23")
                  .arg(long(D(2024, 3, 1).serial))
                  .toStdString());
}

TEST_F(GroupMoveRecords, TheWindowAndTheFilters)
{
    // An empty date, an empty type, and 0 for the animal or group each leave that filter out.
    // Dates are text, day first.
    struct Case { const char* name; const char* from; const char* to; long lsid; const char* type; long group; const char* rows; };
    // The window decides which column carries a date. For 1 January to 1 February the Calves move
    // starts on the first day, so it is in DateIn and not DateInPre, while its leave date of 1
    // March falls later and goes to DateOutPost. With only a last day of 2 March, the Calves move
    // has already ended and drops out, but Beef, which starts that very day, stays.
    const Case cases[] = {
        // A move that ended before the first day is left out; the open ones count as current.
        {"from a day", "15/03/2024", "", 0, "", 0, "UK100001|Heifers|01/03/24||, UK100002|Beef|02/03/24||"},
        {"a window", "01/01/2024", "01/02/2024", 0, "", 0, "UK100001|Calves||01/01/24|01/03/24"},
        {"only a last day: the moves current on it", "", "02/03/2024", 0, "", 0,
         "UK100001|Heifers||01/03/24|, UK100002|Beef||02/03/24|"},
        {"not a date counts as absent", "soon", "", 1, "", 0, "UK100001|Calves||01/01/24|, UK100001|Heifers||01/03/24|"},
        {"a group type of one letter", "", "", 0, "B", 0,
         "UK100001|Calves||01/01/24|, UK100001|Heifers||01/03/24|, UK100002|Beef||02/03/24|"},
        {"one type, quoted", "", "", 0, "B1' OR 'x'='x", 0, ""},
        {"one group", "", "", 0, "B2", 3, "UK100002|Beef||02/03/24|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = reports.GetGroupMoveRecords(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.lsid, {},
                                              QString::fromLatin1(c.type), c.group);
        EXPECT_EQ(List(rs, {QStringLiteral("LSEarTag"), QStringLiteral("SLGDesc"), QStringLiteral("DateInPre"),
                            QStringLiteral("DateIn"), QStringLiteral("DateOutPost")}),
                  c.rows);
    }
    // A move that leaves after the last day shows its leave date after the window.
    auto rs = reports.GetGroupMoveRecords(QStringLiteral("01/02/2024"), QStringLiteral("15/02/2024"));
    // The move began on 1 January, before the window, so DateInPre holds it and DateOut stays
    // blank. The age is taken at the first day of the window: 1 January to 1 February is 31 days.
    EXPECT_EQ(List(rs, {QStringLiteral("SLGDesc"), QStringLiteral("DateInPre"), QStringLiteral("DateOut"),
                        QStringLiteral("DateOutPost"), QStringLiteral("AgeInDaysAtFromDate")}),
              "Calves|01/01/24||01/03/24|31");
}

TEST_F(GroupMoveRecords, TBMovementStatusAndTheKillDetailColumns)
{
    // Supplies the XLS and TB columns the status SQL reads. Animal 1 is dated 45500, animal 2 has
    // 0 and a "+" result, animal 3 is dated 45400. Only animal 1 has operator 3; the others point
    // at 77.
    db->CreateQueryDef(QStringLiteral("TBSEL"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEarTag AS XLSEarTagSort, "
                                      "LSMgtCode AS XLSMgtCode, LSMgtCode AS XLSMgtCodeSort, 0 AS AgeInDays, 0 AS AgeInMonths, "
                                      "'' AS XLSDOB, 0 AS XLSDOBSort, True AS TBRestrict, "
                                      "iif(LSIDNo = 1, 45500, iif(LSIDNo = 2, 0, 45400)) AS TBLatestMDDateLong, "
                                      "'' AS TBLatestMDDateDisp, 0 AS TBLastTestDateLong, '' AS TBLastTestDateDisp, "
                                      "iif(LSIDNo = 2, '+', '-') AS TBLastTestResult, '' AS TBLastTestResultOperatorName, "
                                      "iif(LSIDNo = 1, 3, 77) AS TBLastTestResultOperatorNAID FROM Livestock"));
    // Gives operator 3 the number that the join to Customers should bring back for animal 1.
    run("UPDATE Customers SET NASeq = 12 WHERE NAID = 3");
    // The action date 45450 lies between the dates of animals 3 and 1, so each status value splits
    // the herd differently.
    auto list = [&](const QString& status) {
        std::shared_ptr<jet::ado::Recordset> rs;
        reports.TBMovementStatusReportData(QStringLiteral("TBSEL"), rs, vb::Date(45450), status);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields(QStringLiteral("LSIDNo")).Value()) + QLatin1Char('|') +
                       vb::NzStr(rs->Fields(QStringLiteral("TBLastMDDate")).Value()) + QLatin1Char('|') +
                       vb::NzStr(rs->Fields(QStringLiteral("TBLastTestOperatorNASeq")).Value());
        return out.join(QStringLiteral(", ")).toStdString();
    };
    // Rows come in day order, 0, 45400, 45500, hence animals 2, 3, 1. The "+" result replaces
    // animal 2's date text, and the LEFT JOIN keeps the two rows that get no operator number.
    EXPECT_EQ(list({}), "2|Don`t Move|, 3||, 1||12");
    EXPECT_EQ(list(QStringLiteral("M")), "1||12");
    EXPECT_EQ(list(QStringLiteral("X")), "2|Don`t Move|, 3||");

    vb::Dictionary dic;
    // An entry left over from earlier use would start the count at 1 and move every position up,
    // so the map must be emptied first.
    dic.Add(vb::Variant(QStringLiteral("stale")), vb::Variant(99));
    EXPECT_EQ(reports.BuildMMCDDictionary(dic), nullptr);
    EXPECT_EQ(dic.Count(), 19);
    EXPECT_FALSE(dic.Exists(vb::Variant(QStringLiteral("stale"))));
    EXPECT_EQ(vb::NzLng(dic.Item(vb::Variant(QStringLiteral("eartag")))), 0);
    EXPECT_EQ(vb::NzLng(dic.Item(vb::Variant(QStringLiteral("ageinmonts")))), 4);
    EXPECT_EQ(vb::NzLng(dic.Item(vb::Variant(QStringLiteral("XLSDoBSort")))), 18);
}

} // namespace CAniReports_GroupMoveRecords_tests
