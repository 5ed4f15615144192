// Customer helpers: names, sort codes and country codes; single fields, whole
// records and contacts on a scratch data set; an amendment in one transaction.
#include "libs/shared/customers/clsCustomerFunctions.h"

#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using Table = clsCustomerFunctions::VariantTable;

// The loader builds the object from two texts, so this case covers the registration of the class
// and not just its constructor.
TEST(clsCustomerFunctionsNames, IsMadeByClassNameFromTheSharedLibrary)
{
    // The cast checks that the name is bound to this very class. A name bound to some other class
    // would give null, and the ASSERT below then stops the case before the pointer is used.
    auto cf = std::dynamic_pointer_cast<clsCustomerFunctions>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("clsCustomerFunctions")));
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->identifyClass(), cf->identifyClass());
}

// ---- Contact names

struct SplitCase {
    // The name to split; SCOPED_TRACE also prints it, so a failing row can be told from the rest.
    const char* name;
    const char* title;
    // The first two forenames have places of their own and any further ones go to others: "Anne
    // Mary Jane Jones" gives Anne, Mary and then "Kate Jane".
    const char* fore1;
    const char* fore2;
    const char* sur;
    const char* others;   // what strOtherFores holds afterwards (it starts as "Kate")
};

TEST(clsCustomerFunctionsNames, SplitContactNameSplitsTitleForenamesAndSurname)
{
    // The rows fix the order of the split. Number words drop out, a known title is taken from the
    // front, the last word is the surname, and what lies between is forenames. With "Mr Veduz" one
    // word is left after the title, so it is the surname and both forenames come back empty.
    const SplitCase cases[] = {
        {"Mr John Veduz", "Mr", "John", "", "Veduz", "Kate"},
        {"John Veduz", "", "John", "", "Veduz", "Kate"},
        {"Dr. Anne Mary Jane Clare Jones", "Dr.", "Anne", "Mary", "Jones", "Kate Jane Clare"},
        {"Mr & Mrs John Veduz", "Mr & Mrs", "John", "", "Veduz", "Kate"},
        // Written in capitals the joined title is not recognised.
        {"MR & MRS JOHN VEDUZ", "MR", "&", "MRS", "VEDUZ", "Kate JOHN"},
        {"Veduz", "", "", "", "Veduz", "Kate"},
        {"John 12 Veduz", "", "John", "", "Veduz", "Kate"},
        {"John Veduz 3.5", "", "John", "", "Veduz", "Kate"},
        {"  John    Veduz ", "", "John", "", "Veduz", "Kate"},
        {"Mr Veduz", "Mr", "", "", "Veduz", "Kate"},
        {"Anne Mary Jane Jones", "", "Anne", "Mary", "Jones", "Kate Jane"},
        // More than ten words are all kept.
        {"Rev A B C D E F G H I J K Smith", "Rev", "A", "B", "Smith", "Kate C D E F G H I J K"},
    };
    clsCustomerFunctions cf;
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each output starts as "?", so an expected empty text proves that the method cleared it
        // and did not merely leave it alone.
        QString title = QStringLiteral("?"), fore1 = QStringLiteral("?"), fore2 = QStringLiteral("?"),
                sur = QStringLiteral("?"), others = QStringLiteral("Kate");
        // The last argument is a pointer and is added to, not replaced: "Kate" stays in front of
        // the forenames that found no place.
        cf.SplitContactName(QString::fromUtf8(c.name), title, fore1, fore2, sur, &others);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(fore1, QString::fromUtf8(c.fore1));
        EXPECT_EQ(fore2, QString::fromUtf8(c.fore2));
        EXPECT_EQ(sur, QString::fromUtf8(c.sur));
        EXPECT_EQ(others, QString::fromUtf8(c.others));
    }
}

TEST(clsCustomerFunctionsNames, SplitContactNameLeavesOutputsForAnEmptyOrAllNumberName)
{
    clsCustomerFunctions cf;
    // A name of blanks has no words either, so it must behave like the empty one: all four outputs
    // keep their starting letters. The call also leaves out the pointer for further forenames,
    // which is therefore optional.
    for (const char* name : {"", "    "}) {
        QString title = QStringLiteral("t"), fore1 = QStringLiteral("f1"), fore2 = QStringLiteral("f2"),
                sur = QStringLiteral("s");
        cf.SplitContactName(QString::fromUtf8(name), title, fore1, fore2, sur);
        EXPECT_EQ(QStringList({title, fore1, fore2, sur}), QStringList({"t", "f1", "f2", "s"}));
    }
    // Every word a number: only the title is set (to empty).
    QString title = QStringLiteral("t"), fore1 = QStringLiteral("f1"), fore2 = QStringLiteral("f2"),
            sur = QStringLiteral("s");
    // The "-4" shows that a signed number counts as a number too. No word is left to be a surname,
    // so the old one stays.
    cf.SplitContactName(QStringLiteral("12 -4"), title, fore1, fore2, sur);
    EXPECT_EQ(QStringList({title, fore1, fore2, sur}), QStringList({"", "f1", "f2", "s"}));
}

// ---- Business names and sort codes

TEST(clsCustomerFunctionsNames, RemoveInfoFromBusNameStripsBusinessWordsAndTitles)
{
    struct Case {
        const char* in;
        const char* out;
        bool firstOut;
    };
    // Titles, business words, dots, commas, ampersands and bracketed words all go. "J. Veduz &
    // Sons Ltd" loses its dot, the ampersand, Sons and Ltd and leaves "J Veduz".
    const Case cases[] = {
        {"Veduz Farms Ltd", "Veduz", false},
        {"Westco", "West", false},   // no regard to word boundaries
        {"Co", "Co", false},         // nothing left: the name comes back
        {"Mrs Jones", "Jones", false},
        {"Mr & Mrs Jones", "Jones", false},
        {"J. Veduz & Sons Ltd", "J Veduz", false},
        {"(Old) Mill Farm", "Mill", false},
        {"Veduz, Brown and Partners Limited", "Veduz Brown", false},
        {"...", "...", true},
        {"", "", true},
    };
    clsCustomerFunctions cf;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The flag starts as the opposite of the expected value, so a call that never wrote to it
        // would fail in every row.
        bool firstOut = !c.firstOut;
        // The flag is not the same as getting the name back unchanged: "Co" also comes back as
        // given but expects false, while "..." and the empty name expect true.
        EXPECT_EQ(cf.RemoveInfoFromBusName(QString::fromUtf8(c.in), &firstOut), QString::fromUtf8(c.out));
        EXPECT_EQ(firstOut, c.firstOut);
    }
}

TEST(clsCustomerFunctionsNames, CreateSortCodeTakesTheLastWordOfTheCleanedName)
{
    struct Case {
        const char* in;
        // The greatest length of the code. Zero or less means no cut, which is why "Brownlow"
        // comes back whole for both 0 and -1.
        int len;
        const char* code;
    };
    // Tracing "Hill Top Farm": cleaning drops Farm, the last word left is Top, and capitals make
    // it TOP. With a length of 1 only T remains.
    const Case cases[] = {
        {"Hill Top Farm", 3, "TOP"},
        {"(Old) Mill Farm", 3, "MIL"},
        {"Mrs Jane Brown", 3, "BRO"},
        // The algorithm's answer (the last word left after cleaning).
        {"J. Veduz & Sons Ltd", 3, "VED"},
        {"", 3, ""},
        {"Hill Top Farm", 0, "TOP"},
        {"Mrs Jane Brownlow", 0, "BROWNLOW"},
        {"Mrs Jane Brownlow", -1, "BROWNLOW"},
        {"Hill Top Farm", 1, "T"},
        // Nothing left after cleaning: the first word of the name as given.
        {"(a b)", 3, "(A"},
    };
    clsCustomerFunctions cf;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(cf.CreateSortCode(QString::fromUtf8(c.in), c.len), QString::fromUtf8(c.code));
    }
    // The length has a default, so callers may pass the name alone.
    EXPECT_EQ(cf.CreateSortCode(QStringLiteral("Hill Top Farm")), QStringLiteral("TOP"));
}

// ---- Country codes

TEST(clsCustomerFunctionsNames, CountryCodesNameTheirCountries)
{
    // Codes are matched whole and by exact case, so "e" and "EE" are as unknown as an empty code.
    // An unknown code gives a text and not an error.
    const std::pair<const char*, const char*> cases[] = {
        {"E", "England"}, {"X", "Ireland (Eire)"}, {"I", "Northern Ireland"}, {"S", "Scotland"},
        {"W", "Wales"},   {"O", "Other"},          {"e", "Unknown"},          {"", "Unknown"},
        {"EE", "Unknown"},
    };
    clsCustomerFunctions cf;
    for (const auto& [code, text] : cases) EXPECT_EQ(cf.GetCountryCodeText(QString::fromUtf8(code)), QString::fromUtf8(text)) << code;

    auto rs = cf.GetCountryCodesRS();
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("Code")).Value().ToString(), QStringLiteral("O"));   // stands on the last row
    QStringList codes, texts;
    // MoveFirst is needed because the recordset is handed over standing on its last row. Without
    // it the loop would collect "O" and nothing else.
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        codes << rs->Fields(QStringLiteral("Code")).Value().ToString();
        // The description is trimmed before it is compared, so blanks around it do not matter
        // here.
        texts << rs->Fields(QStringLiteral("FullDescription")).Value().ToString().trimmed();
    }
    // The order of the rows is part of the check, and it is not alphabetical: a list filled from
    // this recordset shows the countries in this order.
    EXPECT_EQ(codes, QStringList({"E", "X", "I", "S", "W", "O"}));
    EXPECT_EQ(texts, QStringList({"England", "Ireland (Eire)", "Northern Ireland", "Scotland", "Wales", "Other"}));
}

// ---- Records on a scratch data set

struct clsCustomerFunctionsRecords : ulvtest::ScratchDataSet {
    // Answers are queued before the call that raises a box, and each box shown is recorded in
    // Asked. That record is not emptied between steps, so the sizes checked in a case are running
    // totals.
    forms::ScriptedDialogs script;
    clsCustomerFunctions cf;

    void SetUp() override
    {
        // The base set-up has to come first, since the next statement already dereferences db.
        ScratchDataSet::SetUp();
        xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QStringLiteral("Customers")));
        // Columns that later data versions add to the customer table.
        for (const char* f : {"NAGroup LONG", "NACost CURRENCY", "NADiscount SINGLE", "NAInvType LONG",
                              "NAStatus TEXT(1)", "NAParent LONG"})
            run(QStringLiteral("ALTER TABLE Customers ADD COLUMN ") + QLatin1String(f));
        // The widths matter to the cases below: a contact type of more than ten characters is how
        // they make a row fail. The counter numbers the rows in the order they were added, which
        // contactsOf sorts by.
        run("CREATE TABLE Contact (CNAContactID COUNTER, CNAAddressID LONG, CNAID LONG, CNAContactType TEXT(10), "
            "CNAContactName TEXT(35), CNAContactNo TEXT(20), CNAContactComments TEXT(50))");
        // These are 17 columns, and the second array of NA_Load_Customer_Array follows their
        // order: element 0 is ZDBNAID, 2 is ZDBName and 4 is ZDBSLevel.
        run("CREATE TABLE UlvorDB (ZDBNAID LONG, ZDBRecType TEXT(4), ZDBName TEXT(35), ZDBSecretary TEXT(35), "
            "ZDBSLevel LONG, ZDBSPMode TEXT(4), ZDBSExpiryDate DATETIME, ZDBSComment TEXT(50), "
            "ZDBOtherEMail TEXT(45), ZDBBCMS TEXT(10), ZDBNetwork TEXT(10), ZDBDOSProgs TEXT(10), "
            "ZDBOrvexProgs TEXT(10), ZDBUpdateMode TEXT(4), ZDBOrvexVer TEXT(10), ZDBOtherProgs TEXT(10), "
            "ZDBGeneral TEXT(50))");
        // The amendment's message box takes its title from this name, and a later case compares
        // it.
        g->g_strProgName = QStringLiteral("Xavora");
        // Customers 1 and 2 share the town Ayr while 3 has Troon. The search for an existing
        // customer needs both a town with two matches and columns with one.
        run("INSERT INTO Customers (NAID, NARecType, NASeq, NABusName, NAEMailAdd, NATown, NAStatus) "
            "VALUES (1, 'B', 'HOM', 'Home Farm', 'home@farm.example', 'Ayr', 'A')");
        // The doubled apostrophe stores O'Brien & Sons, so every look-up by this name also tests
        // the quoting. NAAdd1 is not given and serves as the Null field.
        run("INSERT INTO Customers (NAID, NARecType, NASeq, NABusName, NATown) VALUES (2, 'S', 'OBR', 'O''Brien & Sons', 'Ayr')");
        run("INSERT INTO Customers (NAID, NARecType, NASeq, NABusName, NATown) VALUES (3, 'S', 'VED', 'Veduz Ltd', 'Troon')");
        // Only customer 1 gets an extension row. Customer 2 is thus the case with none to load and
        // one to insert when amended.
        run("INSERT INTO UlvorDB (ZDBNAID, ZDBRecType, ZDBName, ZDBSLevel) VALUES (1, 'C', 'Home DB', 4)");
        // A contact belongs either to a customer or to an address, and the other number is 0. The
        // first three rows are customer 1's, the last one address 5's.
        for (const char* row : {"0, 1, 'Phone', 'Ann', '01', 'day'", "0, 1, 'Mobile', 'Ann', '07', ''",
                                "0, 1, 'Email', 'Bob', 'b@x', ''", "5, 0, 'Phone', 'Yard', '02', ''"})
            run(QStringLiteral("INSERT INTO Contact (CNAAddressID, CNAID, CNAContactType, CNAContactName, "
                               "CNAContactNo, CNAContactComments) VALUES (") + QLatin1String(row) + QLatin1Char(')'));
    }

    // Gives the first column of the first row as text, read straight from the data set so that
    // checks do not lean on the class under test.
    QString field(const QString& sql)
    {
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        // A marker instead of an empty text keeps a missing row apart from a row whose field is
        // empty.
        if (rs->EOF_()) return QStringLiteral("<none>");
        return vb::CStr(rs->Fields(0).Value());
    }
    // Lists a customer's contacts as "type/name" in the order they were added, so one comparison
    // covers their number, order and content.
    QStringList contactsOf(int naid)
    {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT CNAID, CNAContactType, CNAContactName FROM Contact WHERE CNAID = %1 "
                                                   "ORDER BY CNAContactID").arg(naid),
                                    jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::CStr(rs->Fields(1).Value()) + QLatin1Char('/') + vb::CStr(rs->Fields(2).Value());
        return out;
    }
    // A customer detail array as loaded, for the amendments to change.
    vb::VariantArray details(int naid)
    {
        vb::VariantArray d;
        // A number without a row would raise a box and leave the array empty, so callers use the
        // customers that SetUp made.
        cf.NA_Load_Customer_Array(naid, d);
        return d;
    }
    // Builds the table column first and row second, both counted from 1 with slot 0 unused. Each
    // input row holds owner, type, name, number and comment, so the "Phone" at rows[0][1] lands in
    // t[2][1].
    static Table contactTable(const std::vector<std::array<const char*, 5>>& rows)
    {
        // Five columns and the unused one make 6. With two contacts each column has 3 elements.
        Table t(6, std::vector<vb::Variant>(rows.size() + 1));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c) {
                const char* v = rows[r][c];
                // A nullptr becomes Null while "" becomes an empty text; the skipping of rows
                // without a type is tested with both.
                t[c + 1][r + 1] = v ? vb::Variant(QString::fromUtf8(v)) : vb::Variant::Null();
            }
        return t;
    }
};

TEST_F(clsCustomerFunctionsRecords, GetNAFieldReadsOneFieldAndReportsMissingRows)
{
    EXPECT_EQ(cf.NA_GetNAField(1, QStringLiteral("NABusName")), QStringLiteral("Home Farm"));
    // The column name is given in small letters on purpose: it is looked up without regard to
    // case.
    EXPECT_EQ(cf.NA_GetNAField(1, QStringLiteral("naemailadd")), QStringLiteral("home@farm.example"));
    EXPECT_TRUE(script.Asked().empty());

    // Three answers are queued at once for the three boxes of this case: the missing row, the Null
    // value and the rejected name.
    script.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_EQ(cf.NA_GetNAField(99, QStringLiteral("NABusName")), QString());
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("Error - 33410")));
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("NA_GetNAField (No Record returned for NAID 99)")));

    // The third argument is the silent flag. The missing row still gives an empty text, but the
    // count of boxes stays at 1.
    EXPECT_EQ(cf.NA_GetNAField(99, QStringLiteral("NABusName"), true), QString());
    EXPECT_EQ(script.Asked().size(), 1u);
    // A Null value is an error even when silent.
    EXPECT_EQ(cf.NA_GetNAField(2, QStringLiteral("NAAdd1"), true), QString());
    // The count rises although the flag was set, which is how the Null value differs from the
    // missing row above.
    EXPECT_EQ(script.Asked().size(), 2u);
    // A name that is not a column of Customers never reaches the query.
    EXPECT_EQ(cf.NA_GetNAField(1, QStringLiteral("NAID FROM Customers; --")), QString());
    EXPECT_EQ(script.Asked().size(), 3u);
}

TEST_F(clsCustomerFunctionsRecords, GetUlvorDBFieldReportsInAPlainBox)
{
    EXPECT_EQ(cf.GetUlvorDBField(1, QStringLiteral("ZDBName")), QStringLiteral("Home DB"));
    script.Answer(forms::vbOK);
    // Customer 2 exists but has no extension row, so it is the row in UlvorDB that counts here and
    // not the one in Customers.
    EXPECT_EQ(cf.GetUlvorDBField(2, QStringLiteral("ZDBName")), QString());
    ASSERT_EQ(script.Asked().size(), 1u);
    // The prompt is the error number, a hyphen and the text, without the method name that
    // NA_GetNAField puts in its box.
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("33410-No Record returned for NAID 2"));
}

TEST_F(clsCustomerFunctionsRecords, BusinessNameFindsTheCustomerNumber)
{
    EXPECT_EQ(cf.GetCustomerNAIDFromNABusName(QStringLiteral("O'Brien & Sons")), 2);
    // Zero stands for "not found", and no box is raised for it.
    EXPECT_EQ(cf.GetCustomerNAIDFromNABusName(QStringLiteral("Nobody")), 0);
    // The close has to be the last step, because any later query in this case would need the data
    // set.
    g->DBDll->Close();   // an empty name never touches the data set
    EXPECT_EQ(cf.GetCustomerNAIDFromNABusName(QString()), 0);
}

TEST_F(clsCustomerFunctionsRecords, UpdateStatusAnswersWhetherARowChanged)
{
    EXPECT_TRUE(cf.NA_Update_NAStatus(2, QStringLiteral("X")));
    EXPECT_EQ(field(QStringLiteral("SELECT NAStatus FROM Customers WHERE NAID = 2")), QStringLiteral("X"));
    EXPECT_FALSE(cf.NA_Update_NAStatus(99, QStringLiteral("X")));
    // The count covers the whole table, so it also shows that the first update touched no row but
    // customer 2's.
    EXPECT_EQ(field(QStringLiteral("SELECT COUNT(*) FROM Customers WHERE NAStatus = 'X'")), QStringLiteral("1"));
    // A status the column cannot take fails without a message.
    EXPECT_FALSE(cf.NA_Update_NAStatus(2, QStringLiteral("It's too long")));
    // No answer was queued in this case, and none was needed: both failures are told by the return
    // value alone.
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(clsCustomerFunctionsRecords, LoadCustomerArrayFillsBothArrays)
{
    vb::VariantArray d, z;
    cf.NA_Load_Customer_Array(1, d, &z);
    // The elements count from 0. NAStatus, the fifth of the six columns that SetUp adds, is found
    // at 36, that is 38 - 6 + 4.
    ASSERT_EQ(d.size(), 38u);
    EXPECT_EQ(d[0].ToLong(), 1);
    EXPECT_EQ(d[2].ToString(), QStringLiteral("B"));
    EXPECT_EQ(d[5].ToString(), QStringLiteral("Home Farm"));
    EXPECT_EQ(d[16].ToString(), QStringLiteral("home@farm.example"));
    EXPECT_EQ(d[36].ToString(), QStringLiteral("A"));
    ASSERT_EQ(z.size(), 17u);
    EXPECT_EQ(z[0].ToLong(), 1);
    EXPECT_EQ(z[2].ToString(), QStringLiteral("Home DB"));
    EXPECT_EQ(z[4].ToLong(), 4);

    // No extension row: the second array keeps what was passed.
    vb::VariantArray kept{vb::Variant(QStringLiteral("keep"))};
    // The array d still holds customer 1 here, so the name checked next shows that a load replaces
    // old content.
    cf.NA_Load_Customer_Array(2, d, &kept);
    EXPECT_EQ(d[5].ToString(), QStringLiteral("O'Brien & Sons"));
    ASSERT_EQ(kept.size(), 1u);
    // Without the second array the extension table is never read.
    run("DROP TABLE UlvorDB");
    cf.NA_Load_Customer_Array(3, d);
    EXPECT_EQ(d[5].ToString(), QStringLiteral("Veduz Ltd"));
    EXPECT_TRUE(script.Asked().empty());

    // A customer with no row: a plain box, the array as passed.
    script.Answer(forms::vbOK);
    // The load before this one put customer 3 into d. A failed load must not clear it, and the old
    // name is still there afterwards.
    cf.NA_Load_Customer_Array(99, d);
    EXPECT_EQ(d[5].ToString(), QStringLiteral("Veduz Ltd"));
    EXPECT_EQ(script.Asked().size(), 1u);
}

TEST_F(clsCustomerFunctionsRecords, LoadContactArrayGivesColumnsByRows)
{
    Table t;
    // With true the number is matched against CNAID, with false against CNAAddressID.
    cf.NA_Load_Contact_Array(1, true, &t);
    // The seven Contact columns sit at 1 to 7 and slot 0 stays empty. In the same way three
    // contacts give columns of 4 elements.
    ASSERT_EQ(t.size(), 8u);
    ASSERT_EQ(t[0].size(), 4u);
    EXPECT_TRUE(t[0][1].IsEmpty());
    EXPECT_TRUE(t[4][0].IsEmpty());
    EXPECT_EQ(t[1][1].ToLong(), 1);   // CNAContactID
    EXPECT_EQ(t[2][1].ToLong(), 0);
    EXPECT_EQ(t[3][1].ToLong(), 1);
    EXPECT_EQ(t[4][2].ToString(), QStringLiteral("Mobile"));
    EXPECT_EQ(t[5][3].ToString(), QStringLiteral("Bob"));
    EXPECT_EQ(t[7][1].ToString(), QStringLiteral("day"));

    // The table from the first load is passed in again and must shrink from 4 to 2 elements a
    // column, so rows are replaced and not appended.
    cf.NA_Load_Contact_Array(5, false, &t);   // an address's contacts
    ASSERT_EQ(t[0].size(), 2u);
    EXPECT_EQ(t[2][1].ToLong(), 5);
    EXPECT_EQ(t[3][1].ToLong(), 0);
    EXPECT_EQ(t[5][1].ToString(), QStringLiteral("Yard"));

    // Customer 2 has no contacts. The table still has its 8 columns, each with only the unused
    // slot, so a loop from row 1 simply finds nothing.
    cf.NA_Load_Contact_Array(2, true, &t);
    EXPECT_EQ(t.size(), 8u);
    EXPECT_EQ(t[0].size(), 1u);
}

TEST_F(clsCustomerFunctionsRecords, AddNewContactSkipsRowsWithoutATypeAndUsesTheGivenAddress)
{
    // Rows with an empty or a Null type are passed over without counting as a failure: two of the
    // four are stored and the answer is still true.
    EXPECT_TRUE(cf.NA_Add_New_Contact(contactTable({{"2", "Phone", "Cy", "03", ""},
                                                    {"2", "", "Skip", "", ""},
                                                    {"2", nullptr, "Skip", "", ""},
                                                    {"2", "Fax", "Di", "04", "night"}}),
                                      true));
    EXPECT_EQ(contactsOf(2), QStringList({"Phone/Cy", "Fax/Di"}));

    // The rows name the addresses 8 and 9, but the number given as the last argument wins and both
    // are stored under 7.
    EXPECT_TRUE(cf.NA_Add_New_Contact(contactTable({{"8", "Phone", "Gate", "", ""}, {"9", "Fax", "Shed", "", ""}}),
                                      false, 7));
    EXPECT_EQ(field(QStringLiteral("SELECT COUNT(*) FROM Contact WHERE CNAAddressID = 7 AND CNAID = 0")),
              QStringLiteral("2"));
    EXPECT_TRUE(script.Asked().empty());

    // A failing row: the error box and False; rows saved before it stay.
    script.Answer(forms::vbOK);
    // On its own this method has no transaction around its rows, so Ed stays although the next row
    // fails. Inside NA_Amend_Customer the same failure takes back everything.
    EXPECT_FALSE(cf.NA_Add_New_Contact(contactTable({{"3", "Phone", "Ed", "", ""},
                                                     {"3", "Much too long a type", "Fi", "", ""}}),
                                       true));
    EXPECT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(contactsOf(3), QStringList({"Phone/Ed"}));
}

TEST_F(clsCustomerFunctionsRecords, AmendCustomerWritesCustomerExtensionAndContacts)
{
    // The array is loaded first and then changed in a few places, because an amendment writes the
    // whole row; the unchanged business name is checked below.
    vb::VariantArray d = details(2);
    d[2] = vb::Variant(QStringLiteral("C"));
    d[9] = vb::Variant(QStringLiteral("Girvan"));
    d[11] = vb::Variant::Null();   // a Null takes the column's default
    // Element 0, the owner's number, is left empty. The row is nevertheless found under customer
    // 2, so the number comes from the first argument.
    vb::VariantArray z(17);
    z[2] = vb::Variant(QStringLiteral("Brien DB"));
    z[4] = vb::Variant(std::int32_t(2));
    // The owner column names another customer: the contacts still go to this one.
    const Table contacts = contactTable({{"77", "Phone", "Gil", "05", ""}, {"77", "Email", "Hal", "h@x", ""}});
    // This older contact has to be gone afterwards, which shows that given contacts replace the
    // stored ones.
    run("INSERT INTO Contact (CNAAddressID, CNAID, CNAContactType, CNAContactName) VALUES (0, 2, 'Old', 'Ivy')");

    EXPECT_TRUE(cf.NA_Amend_Customer(2, d, &z, &contacts));
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_EQ(field(QStringLiteral("SELECT NATown FROM Customers WHERE NAID = 2")), QStringLiteral("Girvan"));
    EXPECT_EQ(field(QStringLiteral("SELECT NARecType FROM Customers WHERE NAID = 2")), QStringLiteral("C"));
    EXPECT_EQ(field(QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = 2")), QStringLiteral("O'Brien & Sons"));
    EXPECT_EQ(field(QStringLiteral("SELECT ZDBName FROM UlvorDB WHERE ZDBNAID = 2")), QStringLiteral("Brien DB"));
    EXPECT_EQ(contactsOf(2), QStringList({"Phone/Gil", "Email/Hal"}));
    EXPECT_EQ(contactsOf(77), QStringList());

    // Herd mode keeps the record type; an existing extension row is edited.
    d[2] = vb::Variant(QStringLiteral("Z"));
    d[9] = vb::Variant(QStringLiteral("Maybole"));
    z[2] = vb::Variant(QStringLiteral("Second"));
    // The three flags are silent, caller's transaction and herd mode, in that order. A null
    // contact table means "leave the contacts", unlike a table that is given.
    EXPECT_TRUE(cf.NA_Amend_Customer(2, d, &z, nullptr, false, false, true));
    EXPECT_EQ(field(QStringLiteral("SELECT NARecType FROM Customers WHERE NAID = 2")), QStringLiteral("C"));
    EXPECT_EQ(field(QStringLiteral("SELECT NATown FROM Customers WHERE NAID = 2")), QStringLiteral("Maybole"));
    // One row in all shows that the second amendment edited the extension row and did not insert
    // another.
    EXPECT_EQ(field(QStringLiteral("SELECT COUNT(*) FROM UlvorDB WHERE ZDBNAID = 2")), QStringLiteral("1"));
    EXPECT_EQ(field(QStringLiteral("SELECT ZDBName FROM UlvorDB WHERE ZDBNAID = 2")), QStringLiteral("Second"));
    EXPECT_EQ(contactsOf(2), QStringList({"Phone/Gil", "Email/Hal"}));   // no contacts given: kept
}

TEST_F(clsCustomerFunctionsRecords, AmendCustomerFailingAnywhereLeavesTheDataSetAsItWas)
{
    const vb::VariantArray before = details(1);
    vb::VariantArray d = before;
    d[9] = vb::Variant(QStringLiteral("Changed"));
    vb::VariantArray z(17);
    z[2] = vb::Variant(QStringLiteral("Changed"));
    const QStringList oldContacts = contactsOf(1);
    // Run after each failed amendment. Besides the three tables it looks at the transaction level,
    // since a transaction left open would swallow the caller's later changes.
    auto unchanged = [&] {
        EXPECT_EQ(field(QStringLiteral("SELECT NATown FROM Customers WHERE NAID = 1")), QStringLiteral("Ayr"));
        EXPECT_EQ(field(QStringLiteral("SELECT ZDBName FROM UlvorDB WHERE ZDBNAID = 1")), QStringLiteral("Home DB"));
        EXPECT_EQ(contactsOf(1), oldContacts);
        EXPECT_EQ(db->TransactionLevel(), 0);
    };

    // A contact that cannot be added: its own error box only, all rolled back.
    const Table badContacts = contactTable({{"1", "Phone", "New", "", ""}, {"1", "Much too long a type", "X", "", ""}});
    script.Answer(forms::vbOK);
    // The first contact is good and the second is not, so by the time of the failure there is
    // already work in the transaction to undo.
    EXPECT_FALSE(cf.NA_Amend_Customer(1, d, &z, &badContacts));
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.LastAsked().prompt.startsWith(QStringLiteral("Error - 3163")));
    unchanged();

    // A value the customer row cannot take: the amendment's own message.
    vb::VariantArray tooLong = d;
    // Element 5 is the business name, and 60 characters are more than its column takes. The
    // contacts are good this time, so the customer row alone causes the failure.
    tooLong[5] = vb::Variant(QString(60, QLatin1Char('x')));
    const Table contacts = contactTable({{"1", "Phone", "New", "", ""}});
    script.Answer(forms::vbOK);
    EXPECT_FALSE(cf.NA_Amend_Customer(1, tooLong, &z, &contacts));
    // The total is 2 because the box of the first failure is still counted; this failure adds
    // exactly one.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_TRUE(script.LastAsked().prompt.startsWith(
        QStringLiteral("An error occurred whilst amending the customer.\n\nCustomer NOT Amended! - (")));
    EXPECT_EQ(script.LastAsked().title, QStringLiteral("Xavora"));
    unchanged();

    // No such customer: False, silently when asked.
    EXPECT_FALSE(cf.NA_Amend_Customer(99, d, nullptr, nullptr, true));
    // The silent flag was set, so the missing customer added no box to the two before.
    EXPECT_EQ(script.Asked().size(), 2u);
    // Too short a detail array never writes.
    EXPECT_FALSE(cf.NA_Amend_Customer(1, vb::VariantArray(5), nullptr, nullptr, true));
    unchanged();
}

TEST_F(clsCustomerFunctionsRecords, AmendCustomerInTheCallersTransactionLeavesItOpen)
{
    vb::VariantArray d = details(3);
    d[9] = vb::Variant(QStringLiteral("Irvine"));
    db->BeginTrans();
    // The sixth argument says that the caller has a transaction open, so the method must neither
    // begin nor commit one.
    EXPECT_TRUE(cf.NA_Amend_Customer(3, d, nullptr, nullptr, false, true));
    EXPECT_EQ(db->TransactionLevel(), 1);
    // Rolling back from outside brings Troon back, which proves that the amendment had not been
    // committed on its own.
    db->Rollback();
    EXPECT_EQ(field(QStringLiteral("SELECT NATown FROM Customers WHERE NAID = 3")), QStringLiteral("Troon"));
}

TEST_F(clsCustomerFunctionsRecords, CustomerExistsMatchesTextAndNumberColumns)
{
    EXPECT_EQ(cf.NA_Customer_Exists(QStringLiteral("NABusName"), vb::Variant(QStringLiteral("O'Brien & Sons"))), 2);
    // The value has to be compared as a number here and as a quoted text in the line above; the
    // method chooses by column and value.
    EXPECT_EQ(cf.NA_Customer_Exists(QStringLiteral("NAID"), vb::Variant(std::int32_t(3))), 3);
    EXPECT_EQ(cf.NA_Customer_Exists(QStringLiteral("NATown"), vb::Variant(QStringLiteral("Nowhere"))), 0);
    EXPECT_TRUE(script.Asked().empty());

    // Two matches: 0, with the box unless silent; the first with multiple records allowed.
    script.Answer(forms::vbOK);
    EXPECT_EQ(cf.NA_Customer_Exists(QStringLiteral("NATown"), vb::Variant(QStringLiteral("Ayr"))), 0);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("Multiple records exists, unable to run function in selected mode"));
    // The fourth argument silences the box, and two matches still answer 0. The third one, set in
    // the next call, allows several matches.
    EXPECT_EQ(cf.NA_Customer_Exists(QStringLiteral("NATown"), vb::Variant(QStringLiteral("Ayr")), false, true), 0);
    const std::int32_t first = cf.NA_Customer_Exists(QStringLiteral("NATown"), vb::Variant(QStringLiteral("Ayr")), true);
    // No order is asked for, so either of the two customers in Ayr may come first.
    EXPECT_TRUE(first == 1 || first == 2);
    EXPECT_EQ(script.Asked().size(), 1u);

    // An unknown column is thrown to the caller, unlike a value without a match, which answers 0.
    EXPECT_THROW(cf.NA_Customer_Exists(QStringLiteral("NoSuchColumn"), vb::Variant(1)), vb::Error);
}

} // namespace
