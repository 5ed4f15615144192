// The query of recorded sex changes, and an animal's latest sex change read
// through it.
#include "app/reports/queries/Animal_Reports.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Checks how recorded sex changes are read back, on three sheep in scratch tables. A change is a
// movement of type Y with the new sex as subtype and the old sex as document number, while type M
// rows are ordinary movements. SexChangeQuery returns SQL text, which Rows runs and flattens, and
// GetLatestNewSex picks one result for a single animal.
class SexChanges : public xavtest::ScratchDataSetTest {
protected:
    // The shared record tables are made first. Movements is created here with just eight columns,
    // and Move inserts without a column list, so its values must keep this order.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        Run("CREATE TABLE Movements (MoveID LONG, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveDocNo TEXT(18), MoveIDType TEXT(2))");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('SE', 1, 'EWE1', 'E')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('SE', 2, 'EWE2', 'E')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('SG', 3, '#3', 'E')");
        Move(1, 1, "M", "P", "#03/01/2020#", "", "BR");
        Move(2, 1, "Y", "G", "#09/01/2020#", "L", "");
        Move(3, 1, "Y", "E", "#03/01/2021#", "G", "");
        Move(4, 1, "M", "S", "#06/01/2021#", "", "YS");
        // Move writes 'SE' for this row too, while Livestock has animal 3 as 'SG'.
        Move(5, 3, "Y", "E", "#03/01/2021#", "L", "");   // a flock record: not counted
    }
    void Move(long id, long lsid, const char* type, const char* sub, const char* date, const char* oldSex,
              const char* idType)
    {
        Run(QStringLiteral("INSERT INTO Movements VALUES (%1, 'SE', %2, '%3', '%4', %5, '%6', '%7')")
                .arg(id)
                .arg(lsid)
                .arg(QLatin1String(type), QLatin1String(sub), QLatin1String(date), QLatin1String(oldSex),
                     QLatin1String(idType)));
    }
    // Shows a row as type, old sex, new sex and factor: "Y L>G 1". An ordinary movement has no old
    // sex, and its subtype appears as the new one, as in "M >P 1".
    QStringList Rows(const QString& sql)
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2>%3 %4")
                       .arg(vb::NzStr(rs->Fields(QStringLiteral("MoveType")).Value()),
                            vb::NzStr(rs->Fields(QStringLiteral("OldSex")).Value()),
                            vb::NzStr(rs->Fields(QStringLiteral("NewSex")).Value()))
                       .arg(vb::NzLng(rs->Fields(QStringLiteral("Factor")).Value()));
        return out;
    }
};

TEST_F(SexChanges, ChangesAndMovementsOfIndividualSheepInDateOrder)
{
    // With the fourth argument true only the changes come back, and the animal number 0 sets no
    // limit to one animal.
    EXPECT_EQ(Rows(Animal_Reports::SexChangeQuery(QString(), QString(), QString(), true, 0)),
              (QStringList{"Y L>G 1", "Y G>E 1"}));
    // The second argument is the last date and the third the first date, both as day-first text.
    // Up to 31/12/2020 gives the purchase and the first change; from 01/02/2021 gives the second
    // change and the sale, whose factor is -1.
    EXPECT_EQ(Rows(Animal_Reports::SexChangeQuery(QString(), QStringLiteral("31/12/2020"), QString(), false, 1)),
              (QStringList{"M >P 1", "Y L>G 1"}));
    EXPECT_EQ(Rows(Animal_Reports::SexChangeQuery(QString(), QString(), QStringLiteral("01/02/2021"), false, 0)),
              (QStringList{"Y G>E 1", "M >S -1"}));
    // A holding number is checked against its form, never pasted in.
    EXPECT_THROW(Animal_Reports::SexChangeQuery(QStringLiteral("1' OR '1'='1"), QString(), QString(), true, 0), vb::Error);
}

TEST_F(SexChanges, LatestNewSexOfAnAnimal)
{
    QString sex = QStringLiteral("unchanged");
    // Animal 1 changed to G in September 2020 and to E in March 2021, so E is the answer. The
    // later sale, subtype S, must not be taken for a sex.
    EXPECT_TRUE(Animal_Functions::GetLatestNewSex(1, sex));
    EXPECT_EQ(sex, QStringLiteral("E"));
    sex = QStringLiteral("unchanged");
    // Without a recorded change the result is false and the caller's text is left as it was.
    EXPECT_FALSE(Animal_Functions::GetLatestNewSex(2, sex));
    EXPECT_EQ(sex, QStringLiteral("unchanged"));
}

} // namespace
