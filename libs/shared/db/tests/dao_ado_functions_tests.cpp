/*
 * Exercises the DAO_ADO_Functions helper on a scratch data set whose tables are made anew before
 * each test. Tables are created through DAO, and an ADO connection over the same database lets the
 * last test read the same rows by the other route. The tests cover table and field probes,
 * clean-up of temporary tables and queries, the invoice duplicate check, default values for new
 * rows, and finding a row by a field's value. The clean-up works by computer identity, so the
 * identity set in the fixture and the names of its temporary tables have to agree.
 */
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"

#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A small data set made through the engine: Control, Invoice, NominalCodes
// and a few temporary tables and queries.
struct DataSetFixture : ulvtest::ScratchDataSet {
    DAO_ADO_Functions dao;
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        // This is the tail of TEMP_A0123456789AB made below. The clean-up test relies on the match
        // to tell that table from TEMP_BFFFFFFFFFFFF.
        g->g_strPCID = QStringLiteral("0123456789AB");
        // The connection is built on g->DBDll, so the base SetUp has to come first.
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
        run("CREATE TABLE Control (CFID LONG, CFLastYE DATETIME, CFNextNA LONG)");
        run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomDesc TEXT(50))");
        // The defaults of InvNet, InvLoc, InvOFDate and InvNote are what
        // NullFieldsGetTheirDefaults expects to find in new rows. InvNAID has none, so it can show
        // that such a field stays Null.
        run("CREATE TABLE Invoice (InvID COUNTER, InvType TEXT(1), InvNAID LONG, InvDate DATETIME, "
            "InvRef TEXT(20), InvNom TEXT(10), InvNet CURRENCY DEFAULT 0, InvLoc LONG DEFAULT 1, "
            "InvOFDate DATETIME DEFAULT #1/1/1961#, InvNote TEXT(20) DEFAULT \"none\")");
        // The doubled quote is SQL escaping: the stored reference is Ewe's 1, with one quote,
        // which the duplicate test has to match.
        run("INSERT INTO Invoice (InvType, InvNAID, InvDate, InvRef, InvNom) "
            "VALUES ('P', 7, #03/15/2024#, 'Ewe''s 1', 'E100')");
        run("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('E', 100, 'Feed')");
        for (const char* t : {"TEMP_A0123456789AB", "TEMP_BFFFFFFFFFFFF", "Paste Errors", "Keep"})
            run(QStringLiteral("CREATE TABLE [%1] (X LONG)").arg(QString::fromLatin1(t)));
    }
    void TearDown() override
    {
        // The ADO connection was made from g->DBDll, so it is let go before the base class takes
        // the data set down.
        g->ADOcnDll.reset();
        ScratchDataSet::TearDown();
    }
};
} // namespace

TEST_F(DataSetFixture, TableAndFieldProbes)
{
    EXPECT_TRUE(dao.DBFieldExists());
    // Control has CFLastYE, yet the name in small letters is expected not to be found, whereas the
    // table probes below find their names in another letter case.
    EXPECT_FALSE(dao.DBFieldExists(QStringLiteral("cflastye")));
    EXPECT_TRUE(dao.TempTableExists(QStringLiteral("control")));
    EXPECT_TRUE(dao.DBTempTableExists(g->DBDll, QStringLiteral("INVOICE")));
    jet::DatabasePtr empty;
    // The null handle is passed by address and filled in by the call: it ends up at g->DBDll even
    // though the table is not found.
    EXPECT_FALSE(dao.TempTableExists(QStringLiteral("Nothing"), &empty));
    EXPECT_EQ(empty, g->DBDll);
    try {
        dao.TableDefsX(QStringLiteral("Missing"));
        // FAIL() returns from the test, so it is reached only when TableDefsX throws nothing.
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22);
        EXPECT_EQ(e.Description(), QStringLiteral("Can't Recreate Table Def After 200 Attempts: Missing"));
    }
}

TEST_F(DataSetFixture, TemporaryObjectsGoByPrefixAndSuffix)
{
    // The answer is true even though no table went, so the result does not tell whether something
    // was deleted.
    EXPECT_TRUE(dao.DBDeleteTempTable(QStringLiteral("keep")));   // other letter case: nothing deleted
    EXPECT_TRUE(dao.TempTableExists(QStringLiteral("Keep")));
    // TEMP_A goes because its name ends in the given identity, and Paste Errors goes without such
    // an ending. TEMP_B carries another ending and has to survive.
    dao.DeleteTempTables(nullptr, g->g_strPCID);
    EXPECT_FALSE(dao.TempTableExists(QStringLiteral("TEMP_A0123456789AB")));
    EXPECT_FALSE(dao.TempTableExists(QStringLiteral("PASTE ERRORS")));
    EXPECT_TRUE(dao.TempTableExists(QStringLiteral("TEMP_BFFFFFFFFFFFF")));

    dao.CreateQueryDefX(QStringLiteral("TEMP_Q") + g->g_strPCID, QStringLiteral("SELECT * FROM Keep"));
    try {
        // The name is taken since the call before, so a second definition is an error and does not
        // replace the first.
        dao.CreateQueryDefX(QStringLiteral("TEMP_Q") + g->g_strPCID, QStringLiteral("SELECT * FROM Keep"));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22);
    }
    // Without arguments the call removes the query ending in this computer's identity. A count of
    // zero also shows that the refused second call left nothing behind.
    dao.DeleteTempQueries();
    EXPECT_EQ(g->DBDll->QueryDefs().Count(), 0);
}

TEST_F(DataSetFixture, InvoiceDuplicateTest)
{
    const vb::Date d = vb::FromQDate(QDate(2024, 3, 15));
    EXPECT_TRUE(dao.DoesInvExist(7, d, QStringLiteral("Ewe's 1"), QStringLiteral("S")));   // a purchase counts
    EXPECT_FALSE(dao.DoesInvExist(7, d, QStringLiteral("Ewe's 1"), QStringLiteral("Q")));
    // Joined into the SQL unescaped, this reference would turn the condition into one that is true
    // for the stored row. The answer stays false because the quotes are part of the value.
    EXPECT_FALSE(dao.DoesInvExist(7, d, QStringLiteral("x' OR '1'='1"), QStringLiteral("P")));
}

TEST_F(DataSetFixture, NullFieldsGetTheirDefaults)
{
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("Invoice"));
    // The row is never saved: CancelUpdate drops it after the checks, so Invoice keeps its single
    // row for the recordsets opened later.
    rs->AddNew();
    dao.NoNullRecordLine(rs, QStringLiteral("inv"));
    EXPECT_EQ(rs->Fields(QStringLiteral("InvLoc")).Value().ToLong(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("InvNote")).Value().ToString(), QStringLiteral("none"));
    rs->CancelUpdate();

    // Recordsets whose fields stand in other places, taking turns: each row
    // of each gets its own fields' defaults.
    auto few = g->DBDll->OpenRecordset(QStringLiteral("SELECT InvNote, InvLoc FROM Invoice"));
    // The second round comes back to each recordset after the other was used. InvLoc is field 7 of
    // the table but field 1 of the selection, so positions remembered from the wrong recordset
    // would fail here.
    for (int round = 0; round < 2; ++round) {
        for (const auto& r : {rs, few}) {
            r->AddNew();
            dao.NoNullRecordLine(r, QStringLiteral("inv"));
            EXPECT_EQ(r->Fields(QStringLiteral("InvLoc")).Value().ToLong(), 1) << round;
            EXPECT_EQ(r->Fields(QStringLiteral("InvNote")).Value().ToString(), QStringLiteral("none")) << round;
            r->CancelUpdate();
        }
    }

    // More recordsets than the rules are kept for, taking turns, the fields
    // of each in other places: each row of each still gets its own fields'
    // defaults, a recordset gone making room for another.
    {
        const QStringList selections{QStringLiteral("SELECT InvNote, InvLoc FROM Invoice"),
                                     QStringLiteral("SELECT InvLoc, InvNote FROM Invoice"),
                                     QStringLiteral("SELECT InvNAID, InvNote, InvLoc FROM Invoice"),
                                     QStringLiteral("SELECT InvLoc, InvNAID, InvNote FROM Invoice")};
        std::vector<jet::RecordsetPtr> many;
        // Taking the selections by k % 4 gives neighbours a different field order: recordsets 0, 4
        // and 8 share the first selection, 3 and 7 the last.
        for (int k = 0; k < 11; ++k) many.push_back(g->DBDll->OpenRecordset(selections[k % selections.size()]));
        for (int round = 0; round < 3; ++round) {
            // Recordsets 3, 4 and 5 are released before the last round, which leaves eight and
            // moves the later ones down.
            if (round == 2) many.erase(many.begin() + 3, many.begin() + 6);
            for (std::size_t k = 0; k < many.size(); ++k) {
                const jet::RecordsetPtr& r = many[k];
                r->AddNew();
                dao.NoNullRecordLine(r, QStringLiteral("inv"));
                EXPECT_EQ(r->Fields(QStringLiteral("InvLoc")).Value().ToLong(), 1) << round << k;
                EXPECT_EQ(r->Fields(QStringLiteral("InvNote")).Value().ToString(), QStringLiteral("none")) << round << k;
                // InvNAID has no default, so it has to stay Null and not pick up a value from a
                // neighbouring field.
                if (r->Fields().Count() == 3) EXPECT_TRUE(r->Fields(QStringLiteral("InvNAID")).Value().IsNull()) << k;
                r->CancelUpdate();
            }
        }
    }

    // Further rows of one recordset take each default of the first row, of
    // the same kind: a number, a sum of money, a date, a text.
    std::vector<vb::Variant> first;
    for (int row = 0; row < 3; ++row) {
        rs->AddNew();
        dao.NoNullRecordLine(rs, QStringLiteral("inv"));
        int k = 0;
        // This order fixes the places in first: 1 is InvNet and 2 is InvOFDate, as the checks
        // after the loop assume.
        for (const char* name : {"InvLoc", "InvNet", "InvOFDate", "InvNote"}) {
            const vb::Variant v = rs->Fields(QString::fromLatin1(name)).Value();
            if (row == 0) {
                first.push_back(v);
            } else {
                // The type is compared as well as the text, because values of different types can
                // read the same as text.
                EXPECT_EQ(v.Type(), first[k].Type()) << name << row;
                EXPECT_EQ(v.ToString(), first[k].ToString()) << name << row;
            }
            ++k;
        }
        rs->CancelUpdate();
    }
    EXPECT_EQ(first[1].Type(), vb::VarType::Currency);
    EXPECT_EQ(first[2].Type(), vb::VarType::Date);
    EXPECT_EQ(vb::ToQDate(vb::CDate(first[2])), QDate(1961, 1, 1));
}

TEST_F(DataSetFixture, AligningRecordsets)
{
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM NominalCodes"), jet::dbOpenSnapshot);
    EXPECT_TRUE(dao.AlignDAORS(rs, QStringLiteral("E"), QStringLiteral("NomType")));
    // Text that is no number, looked for in a LONG field, gives false and not an error.
    EXPECT_FALSE(dao.AlignDAORS(rs, QStringLiteral("abc"), QStringLiteral("NomNo")));
    EXPECT_TRUE(dao.AlignDAORS(rs, QStringLiteral("100"), QStringLiteral("NomNo")));

    std::shared_ptr<jet::ado::Recordset> ado;
    QString err;
    EXPECT_TRUE(dao.OpenReportADORecordset(ado, QStringLiteral("SELECT * FROM NominalCodes"), false, false, &err));
    EXPECT_TRUE(dao.ADORecordsExistNew(ado));
    EXPECT_TRUE(dao.AlignADORS(ado, QStringLiteral("Feed"), QStringLiteral("NomDesc")));
    EXPECT_FALSE(dao.AlignADORS(ado, QStringLiteral("  "), QStringLiteral("NomDesc")));
    // Malformed SQL is reported by the result and the error text; the call does not throw.
    EXPECT_FALSE(dao.OpenReportADORecordset(ado, QStringLiteral("SELECT FROM WHERE"), false, false, &err));
    EXPECT_FALSE(err.isEmpty());
}
