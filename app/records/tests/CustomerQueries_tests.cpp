// The customer list and search SQL and the delivery addresses, run on a copy
// of the reference data set.
#include "app/Globals.h"
#include "app/records/CustomerQueries.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace CustomerQueries_tests {

// Runs the customer list and search SQL against eight known customers and compares the numbers
// that come back. SetUp replaces the Customers table with rows that differ in type, town, post
// code and sequence, so each expected list can be read off that table. The tests let Data_Handling
// build the SQL and pass it to Ids, which sorts by NAID and joins the numbers with commas. The
// delivery address test loads its recordset directly and relies on row 8 having row 4 as its
// parent.
class CustomerQueries : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The table is emptied first, so that no customer of the blank data set can turn up in the
        // expected lists.
        Run("DELETE FROM Customers");
        const struct { int id; const char* type; const char* name; const char* town; const char* post; } rows[] = {
            {1, "^", "The Farm", "Ayr", "KA1 1AA"},       {2, "~", "Bank", "Ayr", "KA1 2BB"},
            {3, "O", "Operator", "Ayr", "KA1 3CC"},       {4, "B", "Vet's 100% Practice", "Troon", "KA10 6XX"},
            {5, "BR", "Dairy Shop", "Ayr", "KA7 1DD"},    {6, "S", "Feed Co*", "Irvine", "KA12 0EE"},
            {7, "", "No type", "Ayr", "KA1 1ZZ"},         {8, "BN", "Hauliers", "Prestwick", "KA9 2FF"},
        };
        // NASeq is ten times the number, so customer 5 has "50"; customer 8 gets parent 4 and the
        // others 0. The name is filled in before the later arg calls, which search the whole text
        // again: "100% Practice" passes because no digit follows its percent sign, but a name with
        // "%5" in it would be taken for a place marker.
        for (const auto& r : rows)
            Run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NATown, NAPostCode, NASeq, NAParent) "
                               "VALUES (%1, '%2', %3, '%4', '%5', '%6', %7)")
                    .arg(r.id)
                    .arg(QLatin1String(r.type))
                    .arg(ulvshared::SqlQuote(QString::fromLatin1(r.name)))
                    .arg(QLatin1String(r.town), QLatin1String(r.post), QString::number(r.id * 10))
                    .arg(r.id == 8 ? 4 : 0));
    }
    // The ORDER BY is added to the end of the text, so the SQL under test must not bring one of
    // its own.
    QString Ids(const QString& sql) { return Column(sql + " ORDER BY Customers.NAID").join(','); }
};

// The list leaves out the main address, bank and operator rows and rows
// without a type; order customers are those marked "R".
TEST_F(CustomerQueries, ListLeavesOutMainBankAndOperatorRows)
{
    // Of the eight rows, 1, 2 and 3 drop out by their types "^", "~" and "O", and 7 by its empty
    // type.
    EXPECT_EQ(Ids(Data_Handling::GetCustomerListSQL(true, true, false, false)), "4,5,6,8");
    // Customer 5 is the only one whose type, "BR", contains an "R".
    EXPECT_EQ(Ids(Data_Handling::GetCustomerListSQL(false, false, false, true)), "5");
    // Without order processing there are no last actions.
    EXPECT_EQ(Ids(Data_Handling::GetCustomerListSQL(false, false, true, false)), "4,5,6,8");
    // There is no Orders table yet. The SQL must still run, and asking for actions since a date
    // then finds nobody.
    EXPECT_EQ(Ids(Data_Handling::GetCustomerListSQL(false, false, true, false, vb::Variant("01/01/2024"))), "");
    Run("CREATE TABLE Orders (OrdID LONG, OrdNAID LONG, OrdActionDate DATETIME)");
    // Dates between # signs are read month first, so these are 1 May 2024, 2 June 2024 and 2
    // January 2023. The last lies before the date asked for, which leaves customer 5 out.
    Run("INSERT INTO Orders VALUES (1, 4, #05/01/2024#)");
    Run("INSERT INTO Orders VALUES (2, 4, #06/02/2024#)");
    Run("INSERT INTO Orders VALUES (3, 5, #01/02/2023#)");
    const QString sql = Data_Handling::GetCustomerListSQL(false, false, true, false, vb::Variant("01/01/2024"));
    EXPECT_EQ(Ids(sql), "4");
    EXPECT_EQ(Text(sql), "4");
    // Customer 4 has two orders but comes back once, with the later date, 2 June 2024, written day
    // first.
    EXPECT_EQ(Text("SELECT LastAction FROM (" + sql + ")"), "02/06/24");
}

TEST_F(CustomerQueries, SearchMatchesValuesAsTheyStand)
{
    struct Case {
        const char* name;
        Data_Handling::CustomerSearchValues search;
        const char* ids;
    };
    // Starts from empty search values and sets only those a case needs; an empty value does not
    // narrow the list.
    const auto with = [](auto set) {
        Data_Handling::CustomerSearchValues s;
        set(s);
        return s;
    };
    // The rules of the plain list still hold in a search: "ayr" matches whatever the case, yet of
    // the five customers in Ayr only 5 is left. "KA1" finds KA10 and KA12 because the post code
    // only has to begin with it. Types "R,N" takes "BR" and "BN", and the sequence range includes
    // both its ends, 50 and 60.
    const Case cases[] = {
        {"nothing searched", {}, "4,5,6,8"},
        {"town", with([](auto& s) { s.strTown = "ayr"; }), "5"},
        {"apostrophe", with([](auto& s) { s.strBusName = "Vet's"; }), "4"},
        {"percent is a plain character", with([](auto& s) { s.strBusName = "100%"; }), "4"},
        {"star is a plain character", with([](auto& s) { s.strBusName = "*"; }), "6"},
        {"question mark matches nothing", with([](auto& s) { s.strBusName = "?"; }), ""},
        {"bracket", with([](auto& s) { s.strBusName = "[a-z]"; }), ""},
        {"post code begins", with([](auto& s) { s.strPostCode = "KA1"; }), "4,6"},
        {"types any of", with([](auto& s) { s.strTypes = "R,N"; }), "5,8"},
        {"sequence range", with([](auto& s) { s.strSeqFrom = "50"; s.strSeqTo = "60"; }), "5,6"},
        {"two values", with([](auto& s) { s.strTown = "Ayr"; s.strTypes = "B"; }), "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(Data_Handling::BuildCustomerSearchSQL(false, true, false, false, c.search)), c.ids) << c.name;
        // Given for the ADO connection the values are not translated.
        const QString ado = Data_Handling::BuildCustomerSearchSQL(false, true, false, false, c.search, {}, {}, true);
        // Only the first three characters are looked for, which for "Vet's" stops short of the
        // apostrophe, so the check does not depend on how a quote is written in the SQL.
        if (!c.search.strBusName.isEmpty()) {
            EXPECT_TRUE(ado.contains(c.search.strBusName.left(3))) << c.name;
        }
    }
}

TEST_F(CustomerQueries, DeliveryAddressesOfAParent)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    ASSERT_TRUE(Data_Handling::LoadDeliveryAddressesRS(4, rs));
    // Without this stop the next line would read a field where there is no current row.
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CLng(rs->Fields("NAID").Value()), 8);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
}

} // namespace CustomerQueries_tests
