// The conversion schema helper on a scratch data set: where fields go, what
// re-creating a field keeps, statements with and without fail-on-error, and
// the answers of the questions and the lookup.
#include "app/conversion/schema/ConversionSchema.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace conversion_schema_tests {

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

// While a record is kept, a statement that fails or skips a row, and a
// literal statement that changes no row, is noted with its step; the
// statements still do what they do without a record.
TEST_F(ConversionSchema, RecorderNotesFailedAndUnchangedStatementsOfItsStep)
{
    CreateTable(*db, Table(QStringLiteral("K"), {LongField(QStringLiteral("ID")), TextField(QStringLiteral("C"), 4)},
                           {PrimaryKey({QStringLiteral("ID")})}));
    Run("INSERT INTO K VALUES (1, 'A1')");

    // Without a record nothing is kept and the too-long code is skipped silently.
    SetRecordingStep(QStringLiteral("9.9.1"));
    Exec(*db, QStringLiteral("INSERT INTO K VALUES (2, 'L8601')"));
    EXPECT_EQ(Long("SELECT Count(*) FROM K"), 1);

    StatementRecorder recorder;
    SetRecordingStep(QStringLiteral("1.9.56"));
    Exec(*db, QStringLiteral("INSERT INTO K VALUES (2, 'L8601')"));          // skipped: too long
    Exec(*db, QStringLiteral("INSERT INTO K VALUES (3, 'L3')"));             // kept, not noted
    Exec(*db, QStringLiteral("INSERT INTO K (ID, C) SELECT ID + 10, 'E10' FROM K WHERE ID = 1")); // changes one row
    SetRecordingStep(QStringLiteral("6.7.62"));
    Exec(*db, QStringLiteral("UPDATE K SET C = 'X1' WHERE C = 'Q1'"));      // keyed on a code no row has
    Exec(*db, QStringLiteral("DELETE FROM K WHERE ID = 99"));               // keyed on a number no row has
    Exec(*db, QStringLiteral("UPDATE K SET C = C WHERE ID > 100 AND C = C")); // no literal key: not noted
    EXPECT_THROW(ExecFail(*db, QStringLiteral("UPDATE K SET ID = 1 WHERE ID = 3")), vb::Error);
    EXPECT_THROW(Exec(*db, QStringLiteral("UPDATE Missing SET A = 1")), vb::Error);
    EXPECT_EQ(Long("SELECT Count(*) FROM K"), 3);

    const std::vector<StatementNote>& notes = recorder.Notes();
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].step, QStringLiteral("1.9.56"));
    EXPECT_EQ(notes[0].statement, QStringLiteral("INSERT INTO K VALUES (2, 'L8601')"));
    EXPECT_FALSE(notes[0].error.isEmpty());
    EXPECT_NE(notes[0].error, QStringLiteral("no row changed"));
    EXPECT_EQ(notes[1].step, QStringLiteral("6.7.62"));
    EXPECT_EQ(notes[1].error, QStringLiteral("no row changed"));
    EXPECT_EQ(notes[2].statement, QStringLiteral("DELETE FROM K WHERE ID = 99"));
    EXPECT_EQ(notes[2].error, QStringLiteral("no row changed"));
    EXPECT_TRUE(notes[3].statement.startsWith(QStringLiteral("UPDATE K SET ID = 1"))) << notes[3].statement.toStdString();
    EXPECT_TRUE(notes[3].error.startsWith(QStringLiteral("3022"))) << notes[3].error.toStdString();
    EXPECT_EQ(notes[4].statement, QStringLiteral("UPDATE Missing SET A = 1"));
}

// Which statements count as literal ones: an INSERT of values, or an UPDATE
// or DELETE whose condition keys a field on literal texts, numbers or dates.
TEST_F(ConversionSchema, LiteralStatementsForTheRecord)
{
    const struct { const char* sql; bool literal; } cases[] = {
        {"INSERT INTO K VALUES (1, 'A')", true},
        {"insert into K (ID) values (2)", true},
        {"INSERT INTO K (ID) SELECT ID FROM J", false},
        {"UPDATE K SET C = 'X1' WHERE C = 'Q1'", true},
        {"UPDATE NominalCodes SET NomPLGroup = 80 WHERE NomType = 'P' AND NomNo = 0", true},
        {"DELETE * FROM Breed WHERE BrdCode = 'VV'", true},
        {"UPDATE K SET V = 1 WHERE (K.ID IN (1, 2))", true},
        {"UPDATE K SET V = 1 WHERE D = #1/1/1961#", true},
        {"UPDATE K SET V = 1 WHERE [Key] = -3", true},
        {"UPDATE K SET V = 1", false},
        {"UPDATE K SET V = 'A' WHERE V <> W", false},
        {"UPDATE K SET V = 1 WHERE Left(C, 1) NOT IN ('Z', 'F')", false},
        {"UPDATE Control SET P = Left(P, 2) WHERE Right(P, 1) = ','", false},
        {"UPDATE K SET V = 1 WHERE C LIKE 'M*'", false},
        {"UPDATE K SET V = 1 WHERE ID IN (SELECT ID FROM J)", false},
        {"CREATE TABLE T (A LONG)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLiteralStatement(QString::fromLatin1(c.sql)), c.literal) << c.sql;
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

} // namespace conversion_schema_tests
