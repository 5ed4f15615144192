// An animal's descendants over generations on a small family.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"

#include <gtest/gtest.h>

namespace {

class Relations : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(6), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSDamID LONG, LSGenDamID LONG, LSSireID LONG, LSDOB DATETIME, "
            "LSHealthInd TEXT(7))");
        // 1 the animal asked for (a reference bull); 2 and 4 its calves (4 a
        // reference animal); 3 reared by 1 but bred by 10; 5, 6 and 9 the
        // grandchildren; 8 and again 9 (through its genetic dam 5) the third
        // generation; 7 a lamb sired by 1.
        animal(1, "B1", 0, 0, 0, "01/01/2010", "R");
        animal(2, "B1", 1, 0, 0, "01/01/2016");
        animal(3, "B1", 0, 10, 1, "01/01/2016");
        animal(4, "B1", 1, 0, 0, "01/01/2015", "R");
        animal(5, "B1", 0, 4, 4, "01/01/2018");
        animal(6, "B1", 2, 4, 4, "01/01/2019");
        animal(7, "S1", 1, 0, 0, "01/01/2017");
        animal(8, "B2", 6, 0, 0, "01/01/2020");
        animal(9, "B1", 2, 5, 5, "01/01/2021");
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    void animal(int id, const char* type, int sire, int genDam, int dam, const char* dob, const char* ind = "")
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', 'UK%1', '%1', 'Name%1', 'P%1', '%3', %4, %5, %6, #%7#, 'H')")
                .arg(id).arg(type, ind).arg(dam).arg(genDam).arg(sire).arg(dob));
    }
    // "generation:animal" of every row, in the order returned.
    static std::string rows(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("Generation").Value()) + ":" + vb::NzStr(rs->Fields("LSIDNo").Value());
        return out.join(' ').toStdString();
    }
};

TEST_F(Relations, GenerationsBySireAndGeneticDam)
{
    CAniReports reports;
    struct Case {
        std::int32_t generations;
        bool excludeReference;
        const char* prefix;
        const char* rows;
    };
    const Case cases[] = {
        {5, true, "B", "0:1 1:2 2:5 2:6 2:9 3:8 3:9"},
        {5, false, "B", "0:1 1:4 1:2 2:5 2:6 2:9 3:8 3:9"},
        {1, true, "B", "0:1 1:2"},
        {0, true, "B", "0:1"},
        {5, true, "B1", "0:1 1:2 2:5 2:6 2:9 3:9"},
        {5, true, "S", "1:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generations << c.excludeReference << c.prefix);
        auto rs = reports.AnimalRelationsRecordset(1, c.generations, c.excludeReference, QString::fromLatin1(c.prefix));
        EXPECT_EQ(rows(rs), c.rows);
    }
    // An animal without offspring: itself alone; the sheep list carries the health column.
    auto rs = reports.AnimalRelationsRecordset(8);
    EXPECT_EQ(rows(rs), "0:8");
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("LSDoB").Value(), vb::Variant("01/01/20"));
    EXPECT_EQ(vb::NzLng(rs->Fields("LSDoBSort").Value()), 43831);
    EXPECT_EQ(rs->Fields("LSEarTagSort").Value(), vb::Variant(""));
    EXPECT_FALSE(rs->Fields().Contains("LSHealthInd"));
    EXPECT_TRUE(reports.AnimalRelationsRecordset(1, 5, true, "S")->Fields().Contains("LSHealthInd"));
    // No animal: no rows, the columns of Livestock.
    rs = reports.AnimalRelationsRecordset(0);
    EXPECT_TRUE(rs->EOF_());
    EXPECT_TRUE(rs->Fields().Contains("LSHealthInd"));
    EXPECT_EQ(rs->Fields().Count(), 12);
}

} // namespace
