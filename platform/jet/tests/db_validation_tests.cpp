// A field's validation rule refuses what breaks it, through every way a row
// is written, and leaves the rows stored before it alone.
#include "JetFixture.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/TableInserter.h"

#include <sqlite3.h>

namespace db_validation_tests {

using namespace jet;
using jettest::ErrorOf;

// Each test starts from a Shares table of one row, whose Part of 5 lies outside the rule set on
// that field afterwards. A test then writes through db and judges the outcome by the error number,
// by the number and text that Refusal returns, or by the row count.
class DbValidation : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        jettest::JetFixture::SetUp();
        db->Execute(QStringLiteral("CREATE TABLE Shares (CC LONG, Part SINGLE, Note TEXT(20))"), dbFailOnError);
        // A row stored before the rule, which the rule does not let through.
        db->Execute(QStringLiteral("INSERT INTO Shares (CC, Part, Note) VALUES (1, 5, 'old')"), dbFailOnError);
        // Set last, because the insert of 5 above would be refused with the rule in place. The
        // rule names no field: it opens with its comparison and is read as being about Part.
        db->TableDefs(QStringLiteral("Shares"))->Fields("Part").SetValidationRule(QStringLiteral("BETWEEN 0 AND 1"));
    }
    // The error a write raises: number and text.
    static std::pair<long, QString> Refusal(const std::function<void()>& f)
    {
        // Only a vb::Error is turned into a result; anything else thrown goes on up to the test. A
        // write that goes through gives number 0 and an empty text.
        try { f(); } catch (const vb::Error& e) { return {e.Number(), e.Description()}; }
        return {0, {}};
    }
    long Rows() { return Count(QStringLiteral("Shares")); }
};

TEST_F(DbValidation, EveryWayOfWritingIsRefusedWithTheRuleAndTheRowsBeforeStay)
{
    const QString told = QStringLiteral("One or more values are prohibited by the validation rule 'BETWEEN 0 AND 1' set for "
                                        "'Shares.Part'. Enter a value that the expression for this field can accept.");
    struct Case { const char* what; std::function<void()> write; };
    // The writes run in the loop below, not here. Each must leave the table at its one row, since
    // the next is checked against the same count.
    const Case refused[] = {
        {"insert statement", [&] { db->Execute(QStringLiteral("INSERT INTO Shares (CC, Part) VALUES (2, 1.5)"), dbFailOnError); }},
        {"insert without fail-on-error", [&] { db->Execute(QStringLiteral("INSERT INTO Shares (CC, Part) VALUES (2, -1)")); }},
        {"update statement", [&] { db->Execute(QStringLiteral("UPDATE Shares SET Part = 2 WHERE CC = 1"), dbFailOnError); }},
        {"recordset AddNew", [&] {
             auto rs = db->OpenRecordset(QStringLiteral("Shares"), dbOpenDynaset);
             rs->AddNew();
             rs->Fields("CC") = vb::Variant(3);
             rs->Fields("Part") = vb::Variant(1.01);
             rs->Update();
         }},
        {"recordset Edit", [&] {
             // The recordset stands on the only row, whose Part of 5 already breaks the rule.
             // Changing it to 7 is a write of Part, so it is refused like a new row.
             auto rs = db->OpenRecordset(QStringLiteral("Shares"), dbOpenDynaset);
             rs->Edit();
             rs->Fields("Part") = vb::Variant(7);
             rs->Update();
         }},
        {"bulk inserter", [&] {
             // Set counts by position in this list: 0 is CC, 1 is Part. The first row, with 0.5,
             // satisfies the rule and the second, with 3, does not. The count of 1 checked
             // afterwards shows that the good row is not kept either when the batch fails.
             TableInserter ins(db, QStringLiteral("Shares"), {QStringLiteral("CC"), QStringLiteral("Part")});
             ins.Set(0, vb::Variant(4));
             ins.Set(1, vb::Variant(0.5));
             ins.Insert();
             ins.Set(0, vb::Variant(5));
             ins.Set(1, vb::Variant(3));
             ins.Insert();
             ins.Commit();
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const auto [number, text] = Refusal(c.write);
        EXPECT_EQ(number, 3317);
        EXPECT_EQ(text, told);
        EXPECT_EQ(Rows(), 1);
    }
    // What the rule lets through, and a value it gives no answer for.
    db->Execute(QStringLiteral("INSERT INTO Shares (CC, Part) VALUES (6, 0.25)"), dbFailOnError);
    // Null BETWEEN 0 AND 1 is Null rather than false, and only a false answer refuses a row. The
    // next insert leaves Part out, which stores Null as well.
    db->Execute(QStringLiteral("INSERT INTO Shares (CC, Part) VALUES (7, Null)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Shares (CC) VALUES (8)"), dbFailOnError);
    // The row stored before the rule keeps its value, and a change of its
    // other fields is taken.
    db->Execute(QStringLiteral("UPDATE Shares SET Note = 'kept' WHERE CC = 1"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Part, Note FROM Shares WHERE CC = 1"), dbOpenSnapshot);
    EXPECT_EQ(vb::CDbl(rs->Fields("Part").Value()), 5.0);
    EXPECT_EQ(rs->Fields("Note").Value().ToString(), QStringLiteral("kept"));
    // The row from SetUp and those with CC 6, 7 and 8. The inserter's row with CC 4 would make it
    // five.
    EXPECT_EQ(Rows(), 4);
}

TEST_F(DbValidation, TheFieldsValidationTextIsWhatIsTold)
{
    // The field's own text replaces the whole built message, while the number stays 3317 and the
    // rule is still the one from SetUp.
    db->TableDefs(QStringLiteral("Shares"))->Fields("Part").SetValidationText(QStringLiteral("A share is between 0 and 1."));
    const auto [number, text] = Refusal([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (2)"), dbFailOnError); });
    EXPECT_EQ(number, 3317);
    EXPECT_EQ(text, QStringLiteral("A share is between 0 and 1."));
}

TEST_F(DbValidation, RulesAreReadWithTheFieldBeforeEachComparison)
{
    struct Case { const char* rule; double good, bad; };
    // The first rule is read as Part > 0 And Part < 10, so 5 passes and 10 fails at the open end.
    // The last two name the field themselves and must not get it a second time: Part * 2 < 9 gives
    // 8 for 4 and 10 for 5.
    const Case cases[] = {
        {"> 0 And < 10", 5, 10},
        {">=2 or <=-2", -3, 1},
        {"Not Between 1 And 2", 3, 1.5},
        {"In (1, 2, 4)", 4, 3},
        {"[Part] <> 3", 2, 3},
        {"Part * 2 < 9", 4, 5},
    };
    auto td = db->TableDefs(QStringLiteral("Shares"));
    Field& field = td->Fields("Part");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each rule replaces the one before: -3, good for the second, would fail the first. Rows
        // already stored do not hinder a new rule, as that same -3 stays in the table while In (1,
        // 2, 4) is set.
        field.SetValidationRule(QString::fromLatin1(c.rule));
        EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (%1)").arg(c.good), dbFailOnError); }), 0);
        EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (%1)").arg(c.bad), dbFailOnError); }), 3317);
    }
    // These inserts leave Part Null, which its last rule lets through, so the refusal of 'Pear'
    // comes from the rule on Note alone.
    td->Fields("Note").SetValidationRule(QStringLiteral("Like 'A*' Or Is Null"));
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Note) VALUES ('Apple')"), dbFailOnError); }), 0);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Note) VALUES ('Pear')"), dbFailOnError); }), 3317);
}

TEST_F(DbValidation, ARuleThatIsNoExpressionIsRefusedAndTheOldOneStays)
{
    auto td = db->TableDefs(QStringLiteral("Shares"));
    EXPECT_NE(ErrorOf([&] { td->Fields("Part").SetValidationRule(QStringLiteral("BETWEEN AND )")); }), 0);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Shares"))->Fields("Part").ValidationRule(), QStringLiteral("BETWEEN 0 AND 1"));
    // The rule's text could survive while its enforcement was lost, so a write is tried as well.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (2)"), dbFailOnError); }), 3317);
}

TEST_F(DbValidation, TheRuleHoldsThroughSchemaChangesCompactionAndTheOutsideCheck)
{
    auto td = db->TableDefs(QStringLiteral("Shares"));
    td->Fields().Append(td->CreateField(QStringLiteral("Extra"), JetType::Long, 0));
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (2)"), dbFailOnError); }), 3317);
    db->Close();
    // A data set with a rule is one the engine wrote: it passes the check of
    // files from outside, and its compacted copy (the row stored before the
    // rule with it) keeps the rule.
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    const QString compacted = dir.filePath(QStringLiteral("compacted.vdf"));
    Database::CompactDatabase(path, compacted, password);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(compacted, password); }), 0);
    // From here db is the compacted copy, and the count and inserts below are about that file.
    db = Database::Open(compacted, password);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (2)"), dbFailOnError); }), 3317);
    // BETWEEN takes in both its ends, so 1 passes.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (1)"), dbFailOnError); }), 0);
}

TEST_F(DbValidation, ADataSetMadeBeforeTheRulesWereKeptGetsThemWhenOpenedForWriting)
{
    // As an older release left it: the rule in the catalogue, no triggers.
    ASSERT_EQ(sqlite3_exec(db->handle(), "DROP TRIGGER \"jv:Shares:Part:i\"; DROP TRIGGER \"jv:Shares:Part:u\"",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    // With both triggers gone, 3 goes in although the catalogue still holds the rule. This proves
    // the starting state; without it the refusal after reopening would show nothing.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (3)"), dbFailOnError); }), 0);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Shares (Part) VALUES (2)"), dbFailOnError); }), 3317);
    // The rows with 5 and 3 both break the rule and both stay: getting the triggers back does not
    // touch stored rows.
    EXPECT_EQ(Rows(), 2);
}

} // namespace db_validation_tests
