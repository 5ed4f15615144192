// The animal selection on a small herd: statuses from movements, milk status
// from calvings and dryings-off, columns asked for, and checked criteria.
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

class AniSelect : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(6), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveIDType TEXT(2))");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseType TEXT(1), UseSubType TEXT(1), "
            "UseDate DATETIME, UseQtyPerDay SINGLE)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2))");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("INSERT INTO StockTypes VALUES ('B1', False)");
        run("INSERT INTO StockTypes VALUES ('B2', True)");
        run("INSERT INTO Sex VALUES ('B', 'C', 'F')");
        run("INSERT INTO Sex VALUES ('B', 'H', 'F')");
        run("INSERT INTO Sex VALUES ('B', 'B', 'M')");
        run("INSERT INTO Deadstock VALUES (1, 'B')");   // calving
        run("INSERT INTO Deadstock VALUES (2, 'D')");   // drying off
        run("INSERT INTO Deadstock VALUES (3, 'Q')");   // condition score
        // 1 a milking cow, 2 a dry cow, 3 a sold heifer, 4 a dead bull, 5 a
        // reference dam, 6 a beef cow, 7 never moved, 8 a cow sent away.
        animal(1, "B1", "UK123456100001", "12", "C");
        animal(2, "B1", "UK123456100002", "3", "C");
        animal(3, "B1", "UK123456100003", "", "H");
        animal(4, "B1", "UK123456100004", "7", "B");
        animal(5, "B1", "UK123456300011", "", "C", "R");
        animal(6, "B2", "UK123456100006", "1", "C");
        animal(7, "B1", "UK123456100007", "8", "C");
        animal(8, "B1", "UK123456100008", "9", "C");
        for (int id : {1, 2, 3, 4, 6, 8}) move(id, "A", "2019-01-01", "PE");
        move(3, "Y", "2021-03-11", "YE");
        move(4, "Z", "2021-04-01", "ZE");
        move(8, "B", "2021-05-01", "TE");
        use(1, 1, "2020-01-01");
        use(1, 2, "2020-11-01");
        use(1, 1, "2021-01-01");
        use(2, 1, "2020-02-01");
        use(2, 2, "2020-12-01");
        run("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay) VALUES (1, 3, 'U', #05/01/2021#, 2.5)");
        run("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate) VALUES (2, 'S', 'P', #01/01/2019#)");
        run("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate) VALUES (2, 'S', 'C', #01/01/2019#)");
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    void animal(int id, const char* type, const char* tag, const char* mgt, const char* sex, const char* ind = "")
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', '%3', '%4', '', '', '', '%5', #01/01/2018#, '%6')")
                .arg(id).arg(type, tag, mgt, ind, sex));
    }
    void move(int id, const char* sub, const char* date, const char* idType)
    {
        run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) "
                           "VALUES ('B1', %1, 'M', '%2', #%3#, '%4')")
                .arg(id).arg(sub, QString::fromLatin1(date).replace('-', '/').mid(5) + "/" + QString::fromLatin1(date).left(4), idType));
    }
    void use(int id, int item, const char* date)
    {
        const QString d = QString::fromLatin1(date);
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate) VALUES (%1, %2, 'U', #%3/%4/%5#)")
                .arg(id).arg(item).arg(d.mid(5, 2), d.mid(8, 2), d.left(4)));
    }
    // "id:field" of every row, by management-code order.
    QStringList rows(clsAniSelectSQL& s, const char* field)
    {
        QStringList out;
        auto rs = db->OpenRecordset(s.sql() + " ORDER BY XLSMgtCodeSort, XLSIDNo", jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("XLSIDNo").Value()) + ":" + vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
        rs->Close();
        return out;
    }
};

TEST_F(AniSelect, StatusesAndColumns)
{
    clsAniSelectSQL s;
    s.SubQueryName = "PC1TEMP_TEST_SUBQ";
    s.Selection->LSIDType = "B";
    s.Returns->CurrentStatus = true;
    EXPECT_EQ(rows(s, "CurrentStatus"),
              (QStringList{"3:SOLD", "6:ALIVE", "2:ALIVE", "4:DEAD", "7:", "8:OFF FARM", "1:ALIVE"}));
    s.Selection->IncludeReference = true;
    EXPECT_TRUE(rows(s, "CurrentStatus").contains("5:REFERENCE"));
    s.Selection->IncludeReference = false;

    struct Case {
        std::int32_t status;
        const char* sex;
        const char* type;
        bool dairy;
        QStringList ids;
    };
    const Case cases[] = {
        {ASL_ALIVE, "", "B", false, {"6", "2", "1"}},
        {ASL_ALIVE, "F", "B1", false, {"2", "1"}},
        {ASL_SOLD, "", "B", false, {"3"}},
        {ASL_DEAD, "M", "B", false, {"4"}},
        {ASL_OFF_FARM, "", "B", false, {"8"}},
        {ASL_IN_MILK, "F", "B", true, {"1"}},
        {ASL_DRY, "", "B", false, {"2"}},
        {ASL_PD_PLUS, "", "B", false, {}},
    };
    for (const Case& c : cases) {
        clsAniSelectSQL q;
        q.SubQueryName = "PC1TEMP_TEST_SUBQ";
        q.Selection->Status = c.status;
        q.Selection->RealSex = c.sex;
        q.Selection->LSIDType = c.type;
        q.Selection->DairyOnly = c.dairy;
        QStringList ids;
        for (const QString& r : rows(q, "XLSIDNo")) ids << r.section(':', 0, 0);
        EXPECT_EQ(ids, c.ids) << c.status;
    }

    clsAniSelectSQL m;
    m.SubQueryName = "PC1TEMP_TEST_SUBQ";
    m.Selection->LSIDNoList = "1, 2";
    m.Selection->DateStatusAt = QStringLiteral("01/06/2020");
    m.Returns->MilkStatus = true;
    m.Returns->LactNo = true;
    EXPECT_EQ(rows(m, "MilkStatus"), (QStringList{"2:M", "1:M"}));   // both milking in June 2020
    EXPECT_EQ(rows(m, "LactNo"), (QStringList{"2:1", "1:1"}));
    m.Selection->DateStatusAt.clear();
    m.Selection->LactRange(QStringLiteral(">=2"));
    EXPECT_EQ(rows(m, "LactNo"), QStringList{"1:2"});

    clsAniSelectSQL c;
    c.SubQueryName = "PC1TEMP_TEST_SUBQ";
    c.Selection->Status = ASL_ALIVE;
    c.Selection->LSIDNoMustReturnList = "3";
    c.Returns->EarTag = true;
    c.Returns->BSPSStatus = true;
    c.Returns->ConditionScore = true;
    c.Returns->DestinationData = true;
    EXPECT_EQ(rows(c, "XLSEarTag"), (QStringList{"3:UK123456100003", "6:UK123456100006", "2:UK123456100002",
                                                 "1:UK123456100001"}));
    EXPECT_EQ(rows(c, "BSPSStatus"), (QStringList{"3: ", "6: ", "2:C", "1: "}));
    EXPECT_EQ(rows(c, "LastConditionScore").last(), QStringLiteral("1:2.5"));
    EXPECT_EQ(rows(c, "XLSDateOffFarm").first(), QStringLiteral("3:11/03/2021"));
}

TEST_F(AniSelect, UnsafeNamesAndListsAreRefused)
{
    for (const char* name : {"", "PC1 TEMP", "x]; DROP TABLE Livestock"}) {
        clsAniSelectSQL s;
        s.SubQueryName = name;
        EXPECT_THROW(s.sql(), vb::Error) << name;
    }
    clsAniSelectSQL s;
    s.SubQueryName = "PC1TEMP_TEST_SUBQ";
    s.Selection->LSIDNoList = "1) OR (1=1";
    EXPECT_THROW(s.sql(), vb::Error);
    s.Selection->LSIDNoList.clear();
    s.Selection->LSIDType = "B' OR 'x'='x";
    EXPECT_NO_THROW(rows(s, "XLSIDNo"));
    EXPECT_TRUE(rows(s, "XLSIDNo").isEmpty());
}

} // namespace
