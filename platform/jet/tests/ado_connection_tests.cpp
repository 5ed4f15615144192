// The ADO connection face over a data set: statements, and report
// recordsets whose fields carry the engine's types.
#include "platform/jet/Database.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ado_connection_tests {

using namespace jet::ado;

namespace {

struct AdoConnectionTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = jet::Database::Create(dir.filePath("ado.vdf"), QStringLiteral("pw"));
        db->Execute("CREATE TABLE Herd (Code TEXT(10), Born DATETIME, Milk DOUBLE, Price CURRENCY)");
        db->Execute("INSERT INTO Herd VALUES ('AB1', #08/24/2021#, 21.5, 10)", jet::dbFailOnError);
        db->Execute("INSERT INTO Herd VALUES ('AC2', #01/02/2020#, 30, 12.5)", jet::dbFailOnError);
        // The star is part of the stored code, so a pattern can be tested against a literal
        // wildcard character. Born is Null here, so the Max(Born) of this group has no date to
        // return.
        db->Execute("INSERT INTO Herd VALUES ('A*B', Null, 5, 1)", jet::dbFailOnError);
        cn = std::make_shared<Connection>(db);
    }
    QTemporaryDir dir;
    jet::DatabasePtr db;
    std::shared_ptr<Connection> cn;
};

} // namespace

TEST_F(AdoConnectionTest, ReportRecordsetCarriesTheEngineTypes)
{
    auto rs = std::make_shared<Recordset>();
    rs->setCursorLocation(adUseClient);
    rs->Open("SELECT Code, Max(Born) AS Latest, Sum(Price) AS Total FROM Herd GROUP BY Code ORDER BY Code", *cn,
             adOpenStatic, adLockOptimistic);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Fields("Code").Type(), adVarWChar);
    EXPECT_EQ(rs->Fields("Latest").Type(), adDate);
    EXPECT_EQ(rs->Fields("Total").Type(), adCurrency);
    // Setting the sort also moves to the first record of the new order, so AC2 is read without a
    // MoveFirst.
    rs->setSort("Code DESC");
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), "AC2");
    EXPECT_EQ(rs->Fields("Latest").Value().Type(), vb::VarType::Date);
    // The optimistic lock asked for in Open is not granted: a grouped query comes back read-only,
    // and the assignment below raises.
    EXPECT_EQ(rs->LockType(), adLockReadOnly);
    EXPECT_THROW(rs->Fields("Code") = "X", vb::Error);
}

TEST_F(AdoConnectionTest, LikeTakesAnsiWildcards)
{
    // 'A_1%' takes AB1 but not AC2, whose third character is 2. In '%*B' the star stands for
    // itself, so A*B matches and AB1 does not.
    auto rs = cn->OpenRecordset("SELECT Code FROM Herd WHERE Code LIKE 'A_1%' OR Code LIKE '%*B'");
    QStringList codes;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        codes << rs->Fields(0).Value().ToString();
    // The query has no ORDER BY, so the codes are sorted before they are compared.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"A*B", "AB1"}));
}

TEST_F(AdoConnectionTest, ExecuteChangesWholeOrNothing)
{
    long affected = -1;
    // All three codes begin with A, so three rows are changed. A statement that returns no rows
    // still hands back a recordset, in the closed state.
    auto none = cn->Execute("UPDATE Herd SET Milk = Milk + 1 WHERE Code LIKE 'A%'", &affected);
    EXPECT_EQ(none->State(), adStateClosed);
    EXPECT_EQ(affected, 3);
    auto rows = cn->Execute("SELECT * FROM Herd", &affected);
    EXPECT_EQ(rows->RecordCount(), 3);
    EXPECT_THROW(cn->Execute("SELECT * FROM NoSuchTable"), vb::Error);
    cn->Close();
    EXPECT_EQ(cn->State(), adStateClosed);
    try {
        cn->Execute("SELECT * FROM Herd");
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), adErrObjectClosed);
    }
}

} // namespace ado_connection_tests
