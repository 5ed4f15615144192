// The conversion schema helper on a scratch data set: where fields go, what
// re-creating a field keeps, statements with and without fail-on-error, and
// the answers of the questions and the lookup.
#include "app/conversion/schema/ConversionSchema.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using namespace Update_DataSet::schema;
using jet::JetType;

class ConversionSchema : public xavtest::ScratchDataSetTest {
protected:
    // The table's field names in the order of their positions, each with it.
    QStringList Positions(const QString& table)
    {
        std::vector<std::pair<jet::ColumnDef, int>> fields = db->FieldsOf(table);
        std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        QStringList out;
        for (const auto& [column, ordinal] : fields) out << QStringLiteral("%1@%2").arg(column.name).arg(ordinal);
        return out;
    }
    // A table T with fields at positions 1, 2 and 5 (a gap after a dropped
    // field); B may be Null.
    void GappedTable()
    {
        CreateTable(*db, Table(QStringLiteral("T"), {LongField(QStringLiteral("A")), NotRequired(LongField(QStringLiteral("B"))),
                                                    At(TextField(QStringLiteral("C"), 10), 5)}));
    }
};

TEST_F(ConversionSchema, AddFieldPositions)
{
    // Field count 3, highest position 5: the position rules differ on a gap.
    const struct { int ordinal; int expected; } cases[] = {
        {0, 6},            // one past the highest position
        {kAfterCount, 4},  // field count + 1
        {kAtCount, 3},     // the field count
        {kPositionZero, 0},
        {7, 7},
    };
    for (const auto& c : cases) {
        OpenScratchDataSet();
        GappedTable();
        FieldSpec n = LongField(QStringLiteral("N"));
        n.ordinal = c.ordinal;
        AddField(*db, QStringLiteral("T"), n);
        EXPECT_EQ(OrdinalOf(*db, QStringLiteral("T"), QStringLiteral("N")), c.expected) << c.ordinal;
    }
    // At(f, 0) is position 0, not the natural place.
    EXPECT_EQ(At(LongField(QStringLiteral("N")), 0).ordinal, kPositionZero);
}

TEST_F(ConversionSchema, CreateTableNumbersFromTheFirstOrdinalAndKeepsExplicitPositions)
{
    GappedTable();
    EXPECT_EQ(Positions(QStringLiteral("T")), (QStringList{"A@1", "B@2", "C@5"}));
    CreateTable(*db, Table(QStringLiteral("U"), {LongField(QStringLiteral("A")), LongField(QStringLiteral("B"))}), 0);
    EXPECT_EQ(Positions(QStringLiteral("U")), (QStringList{"A@0", "B@1"}));
    EXPECT_THROW(GappedTable(), vb::Error);
}

TEST_F(ConversionSchema, RecreateFieldKeepsPositionAndValuesAndTakesTheNewDefinition)
{
    GappedTable();
    Run("INSERT INTO T (A, B, C) VALUES (1, 2, 'abc')");
    RecreateField(*db, QStringLiteral("T"), TextField(QStringLiteral("C"), 40), true);
    EXPECT_EQ(Positions(QStringLiteral("T")), (QStringList{"A@1", "B@2", "C@5"}));
    EXPECT_EQ(db->FieldSchema(QStringLiteral("T"), QStringLiteral("C"))->size, 40);
    EXPECT_EQ(Text("SELECT C FROM T"), "abc");
    EXPECT_FALSE(FieldExists(*db, QStringLiteral("T"), QStringLiteral("COld")));

    // Its own copy statement, and a place after the field count.
    RecreateField(*db, QStringLiteral("T"), At(LongField(QStringLiteral("B")), kAfterCount), false,
                  QStringLiteral("UPDATE T SET B = BOld * 10"));
    EXPECT_EQ(Long("SELECT B FROM T"), 20);
    EXPECT_EQ(OrdinalOf(*db, QStringLiteral("T"), QStringLiteral("B")), 4);

    EXPECT_THROW(RecreateField(*db, QStringLiteral("T"), LongField(QStringLiteral("Missing")), true), vb::Error);
}

TEST_F(ConversionSchema, ExecSkipsRowsThatBreakARuleAndExecFailUndoesTheStatement)
{
    CreateTable(*db, Table(QStringLiteral("K"), {LongField(QStringLiteral("ID")), LongField(QStringLiteral("V"))},
                           {PrimaryKey({QStringLiteral("ID")})}));
    Run("INSERT INTO K VALUES (1, 0)");
    Run("INSERT INTO K VALUES (2, 0)");
    EXPECT_THROW(ExecFail(*db, QStringLiteral("UPDATE K SET ID = 1, V = 5")), vb::Error);
    EXPECT_EQ(Long("SELECT Sum(V) FROM K"), 0);
    EXPECT_NO_THROW(Exec(*db, QStringLiteral("UPDATE K SET ID = 1, V = 5")));
}

TEST_F(ConversionSchema, QuestionsAndLookup)
{
    GappedTable();
    Run("INSERT INTO T (A, B, C) VALUES (1, Null, 'x')");
    EXPECT_TRUE(TableExists(*db, QStringLiteral("t")));
    EXPECT_TRUE(FieldExists(*db, QStringLiteral("T"), QStringLiteral("c")));
    EXPECT_FALSE(FieldExists(*db, QStringLiteral("Nope"), QStringLiteral("C")));
    EXPECT_TRUE(FieldExistsExactCase(*db, QStringLiteral("T"), QStringLiteral("C")));
    EXPECT_FALSE(FieldExistsExactCase(*db, QStringLiteral("T"), QStringLiteral("c")));
    EXPECT_THROW(FieldExistsExactCase(*db, QStringLiteral("Nope"), QStringLiteral("C")), vb::Error);
    EXPECT_EQ(FieldNames(*db, QStringLiteral("T")), (QStringList{"A", "B", "C"}));

    // No row gives Empty, a Null field gives Null; LookupLong reads both as 0.
    EXPECT_TRUE(Lookup(*db, QStringLiteral("SELECT A FROM T WHERE A = 9")).IsEmpty());
    EXPECT_TRUE(Lookup(*db, QStringLiteral("SELECT B FROM T")).IsNull());
    EXPECT_EQ(LookupLong(*db, QStringLiteral("SELECT B FROM T")), 0);
    EXPECT_EQ(LookupLong(*db, QStringLiteral("SELECT A FROM T")), 1);

    AddIndex(*db, QStringLiteral("T"), Index(QStringLiteral("AIdx"), {QStringLiteral("A")}, xavdefs::Unique));
    EXPECT_TRUE(IndexExists(*db, QStringLiteral("T"), QStringLiteral("aidx")));
    DropIndexes(*db, QStringLiteral("T"));
    EXPECT_FALSE(IndexExists(*db, QStringLiteral("T"), QStringLiteral("AIdx")));

    DropTable(*db, QStringLiteral("T"));
    EXPECT_NO_THROW(DropTable(*db, QStringLiteral("T")));
    EXPECT_FALSE(TableExists(*db, QStringLiteral("T")));
}

} // namespace
