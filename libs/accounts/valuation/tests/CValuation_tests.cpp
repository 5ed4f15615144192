// The stock record queries run on a scratch data set with a few stock takes,
// invoice lines, usages and order lines around the accounting year
// 01/04/2023 - 31/03/2024.
#include "libs/accounts/valuation/CValuation.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"

#include <QStringList>

namespace {

// Takes the day first, while DateSerial wants year, month, day. The result is a Variant because
// the queries read an empty one as a date not given.
vb::Variant date(int d, int m, int y) { return vb::Variant(vb::DateSerial(y, m, d)); }

// Each test builds a query with v, runs it through ids and compares the keys in order, so both the
// selection and the sorting are checked. The rows sit on or next to the year ends, where a wrong
// bound shows at once.
class StockQueries : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // Year ordinals are resolved from these dates: 0 is the year ending 31/03/2024 and -1 the
        // one ending 31/03/2023.
        pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QStringLiteral("31/03/2022"));
        g->g_strOptionsDataMax = QStringLiteral("0000");

        run("CREATE TABLE StockTake (STKNo LONG, STKDSID LONG, STKDate DATETIME, STKDSLoc LONG, "
            "STKQtyGain SINGLE, STKYERec BIT)");
        // Take 1 falls on last year end and serves as opening stock, and take 2 falls on the first
        // day of this year. Takes 3 and 4 share this year end, but only 3 is flagged, which
        // separates a test by flag from one by date. Take 5 is the only one for item 2 and
        // location 2.
        stockTake(1, 1, "03/31/2023", 1, 0, true);
        stockTake(2, 1, "04/01/2023", 1, 0, false);
        stockTake(3, 1, "03/31/2024", 1, -1, true);
        stockTake(4, 1, "03/31/2024", 1, 2, false);
        stockTake(5, 2, "06/15/2023", 2, 0, false);

        run("CREATE TABLE Deadstock (DSIDNo LONG)");
        run("INSERT INTO Deadstock VALUES (1)");
        run("INSERT INTO Deadstock VALUES (2)");
        run("CREATE TABLE Invoice (InvID LONG, InvStkID LONG, InvLoc LONG, InvBatchNo TEXT(20), InvDate DATETIME, "
            "InvOFDate DATETIME, InvType TEXT(1), InvQty SINGLE, InvNet CURRENCY)");
        invoice(10, "P", "05/10/2023", "05/10/2023");
        invoice(11, "R", "06/01/2023", "06/01/2023");
        invoice(12, "S", "03/20/2024", "04/05/2024");   // goods of this year, invoiced after it
        invoice(13, "D", "07/01/2023", "07/01/2023");
        invoice(14, "S", "03/31/2024", "03/31/2024");
        invoice(15, "P", "03/31/2023", "03/31/2023");

        run("CREATE TABLE Orders (OrdID LONG, OrdDSID LONG, OrdActionDate DATETIME, OrdLoc LONG, OrdStkControl BIT)");
        // Order 30 is the plain match, 31 differs only in the stock control flag, and 32 is a year
        // older.
        run("INSERT INTO Orders VALUES (30, 1, #05/01/2023#, 1, True)");
        run("INSERT INTO Orders VALUES (31, 1, #05/01/2023#, 1, False)");
        run("INSERT INTO Orders VALUES (32, 1, #05/01/2022#, 1, True)");
    }

    void TearDown() override
    {
        // The globals let go of their objects before the base takes the data set down, so none of
        // them is carried into the next test.
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }

    // The date is given month first, as Jet reads a literal between # signs. With ye true the take
    // is flagged as a year end record.
    void stockTake(int no, int item, const char* usDate, int loc, int gain, bool ye)
    {
        run(QStringLiteral("INSERT INTO StockTake VALUES (%1, %2, #%3#, %4, %5, %6)")
                .arg(no).arg(item).arg(QLatin1String(usDate)).arg(loc).arg(gain)
                .arg(ye ? QStringLiteral("True") : QStringLiteral("False")));
    }

    void invoice(int id, const char* type, const char* ofDate, const char* invDate)
    {
        // The arguments come goods date first, but the table has InvDate before InvOFDate, so the
        // two are swapped when the values are filled in. Every line is for item 1 at location 1,
        // with quantity 1 and net 10.
        run(QStringLiteral("INSERT INTO Invoice VALUES (%1, 1, 1, 'B1', #%2#, #%3#, '%4', 1, 10)")
                .arg(id).arg(QLatin1String(invDate), QLatin1String(ofDate), QLatin1String(type)));
    }

    // The usage rows, with or without the status field of later data versions.
    void makeUsage(bool withStatus)
    {
        // The status column goes last, so its value can simply be appended to each row below. The
        // table is made here and not in SetUp because its shape differs between tests; a test
        // calls this once, before its first usage query.
        run(QStringLiteral("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseDSLoc LONG, UseType TEXT(1), "
                           "UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseLSIDType TEXT(2), UseLSSize LONG%1)")
                .arg(withStatus ? QStringLiteral(", UseStatus INTEGER") : QString()));
        const char* rows[] = {
            "20, 1, 1, 'U', #05/01/2023#, 2, 1, 'B', 0",
            "21, 1, 1, 'U', #05/02/2023#, 2, 1, 'F1', 0",   // an estimated field use
            "22, 1, 1, 'U', #06/02/2023#, 2, 1, 'F1', 0",
            "23, 1, 1, 'P', #04/05/2024#, 1, 1, 'B', 12",   // profit of sale 12
            "24, 1, 1, 'U', #08/01/2023#, -1, 1, 'B', 0",   // a return
            "25, 1, 1, 'T', #09/01/2023#, 1, 1, 'B', 0",
            "26, 1, 1, 'U', #04/02/2024#, 1, 1, 'B', 0",    // next year
        };
        // Runs parallel to the rows above: row 21 gets status 1 and row 22 gets 2, so two field
        // uses of the same type differ only in status and date.
        const int status[] = {0, 1, 2, 0, 0, 0, 0};
        for (size_t i = 0; i < std::size(rows); ++i)
            run(QStringLiteral("INSERT INTO Usage VALUES (%1%2)")
                    .arg(QLatin1String(rows[i]), withStatus ? QStringLiteral(", %1").arg(status[i]) : QString()));
    }

    // The first field of every row the query gives, in order.
    QString ids(const QString& sql, const QString& field)
    {
        // No rows gives an empty string, which is how the tests express that nothing was found.
        QStringList out;
        auto rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        while (!rs->EOF_()) {
            out << rs->Fields(field).Value().ToString();
            rs->MoveNext();
        }
        rs->Close();
        return out.join(QLatin1Char(' '));
    }

    CValuation v;
};

} // namespace

// Item 0 and location 0 stand for all, and an empty date is one not given. Year end record 1 asks
// for takes on this year end, and 2 or -1 for those on the last one.
TEST_F(StockQueries, StockTakesOfTheYearTheYearEndAndTheOpeningStock)
{
    struct Case {
        const char* name;
        int ordinal, item, loc;
        vb::Variant last, thisYE;
        int yearEndRecord;
        bool ignoreYE;
        const char* expected;
    };
    // Gains come before takes without a gain, and losses last, which gives 4 2 3 although take 4
    // is dated on the final day. With the flag ignored, take 4 joins take 3 because both are dated
    // 31/03/2024. The two dates count only as a pair: 31/03/2022 with 31/03/2023 selects take 1,
    // while one alone is ignored.
    const Case cases[] = {
        {"the year: gains, none, losses", 0, 1, 0, {}, {}, 0, false, "4 2 3"},
        {"every item, grouped by item", 0, 0, 0, {}, {}, 0, false, "4 2 3 5"},
        {"a location", 0, 0, 2, {}, {}, 0, false, "5"},
        {"year end marked", 0, 1, 0, {}, {}, 1, false, "3"},
        {"year end, flag ignored", 0, 1, 0, {}, {}, 1, true, "4 3"},
        {"opening stock (2)", 0, 1, 0, {}, {}, 2, false, "1"},
        {"opening stock (-1)", 0, 1, 0, {}, {}, -1, false, "1"},
        {"last year by its ordinal", -1, 1, 0, {}, {}, 0, false, "1"},
        {"both dates given: the ordinal ignored", 0, 1, 0, date(31, 3, 2022), date(31, 3, 2023), 0, false, "1"},
        {"one date given: both from the ordinal", 0, 1, 0, date(31, 3, 2022), {}, 0, false, "4 2 3"},
    };
    for (const Case& c : cases) {
        // The false before the last argument is the future year switch, which the check after the
        // loop turns on.
        const QString sql = v.StockTakeRecordsQuery(c.ordinal, c.item, c.loc, c.last, c.thisYE, c.yearEndRecord,
                                                    false, c.ignoreYE);
        EXPECT_EQ(ids(sql, QStringLiteral("STKNo")), QString::fromLatin1(c.expected)) << c.name << "\n" << qPrintable(sql);
    }
    // A future year has no upper bound: last year's with this year's.
    EXPECT_EQ(ids(v.StockTakeRecordsQuery(-1, 1, 0, {}, {}, 0, true), QStringLiteral("STKNo")),
              QStringLiteral("4 1 2 3"));

    // Take 3 answers for this year and take 1 for the last. Item 2 was only counted in June, so it
    // has no year end record.
    EXPECT_TRUE(v.DoYEStocktakeRecordsExist(0, 1));
    EXPECT_TRUE(v.DoYEStocktakeRecordsExist(-1));
    EXPECT_FALSE(v.DoYEStocktakeRecordsExist(0, 2));
    // Without flags the year end takes no longer count, unless the last argument says to go by the
    // date alone.
    run("UPDATE StockTake SET STKYERec = False");
    EXPECT_FALSE(v.DoYEStocktakeRecordsExist(0, 1));
    EXPECT_TRUE(v.DoYEStocktakeRecordsExist(0, 1, 0, true));
}

TEST_F(StockQueries, InvoiceLinesGoodsOutAndContractors)
{
    // Accounts level 0: goods notes count as purchases and sales.
    QString sql = v.StockInvoiceLinesQuery(1, 0, {}, {}, false);
    EXPECT_EQ(ids(sql, QStringLiteral("InvID")), QStringLiteral("10 11 13 14"));
    // The Type column gives R as P and D as S, so callers need not know the goods note types.
    EXPECT_EQ(ids(sql, QStringLiteral("Type")), QStringLiteral("P P S S"));
    // With this options string the goods notes 11 and 13 drop out and only the true purchase and
    // sale remain.
    g->g_strOptionsDataMax = QStringLiteral("1000");
    EXPECT_EQ(ids(v.StockInvoiceLinesQuery(1, 0, {}, {}, false), QStringLiteral("InvID")), QStringLiteral("10 14"));
    // This query takes the item first and the year ordinal second, the reverse of the goods out,
    // contractor and usage queries below.
    EXPECT_EQ(ids(v.StockInvoiceLinesQuery(1, -1, {}, {}, false), QStringLiteral("InvID")), QStringLiteral("15"));

    EXPECT_EQ(ids(v.StockGoodsOutRecordsQuery(0, 1, 1), QStringLiteral("InvID")), QStringLiteral("13"));
    EXPECT_EQ(ids(v.StockGoodsOutRecordsQuery(0, 1, 2), QStringLiteral("InvID")), QString());
    // Order 31 has the same date, item and location but no stock control, so it is not returned.
    // The call after this one starts from last year with no upper bound, which brings in 32 as
    // well.
    EXPECT_EQ(ids(v.StockContractorsRecordsQuery(0, 1), QStringLiteral("OrdID")), QStringLiteral("30"));
    EXPECT_EQ(ids(v.StockContractorsRecordsQuery(-1, 0, 0, {}, {}, true), QStringLiteral("OrdID")),
              QStringLiteral("32 30"));
}

TEST_F(StockQueries, UsageRecordsByTypeSignAndStatus)
{
    makeUsage(true);
    struct Case {
        const char* name;
        const char* types;
        int sign;
        const char* expected;
    };
    // Row 21 is missing throughout because of its status 1, and row 26 belongs to next year. Row
    // 23 is dated 05/04/2024 but counts through sale 12, whose goods left on 20/03/2024, and it
    // passes both sign filters although its quantity is positive. In "U, P" the second piece keeps
    // its space and matches nothing, so 23 drops out.
    const Case cases[] = {
        {"all; profit on its sale's goods date", "", 0, "20 22 24 25 23"},
        {"a type list", "U,P", 0, "20 22 24 23"},
        {"pieces are not trimmed", "U, P", 0, "20 22 24"},
        {"returns", "", -1, "24 23"},
        {"uses", "", 1, "20 22 25 23"},
        {"a quote in a type stays text", "U'", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(v.StockUsageRecordsQuery(0, 1, 1, {}, {}, QString::fromLatin1(c.types), false, c.sign),
                      QStringLiteral("UseID")),
                  QString::fromLatin1(c.expected))
            << c.name;
    // With no upper bound row 26 of 02/04/2024 joins in. Row 23 still comes before it, since it is
    // sorted by the goods date of its sale and not by its own later date.
    EXPECT_EQ(ids(v.StockUsageRecordsQuery(0, 1, 1, {}, {}, {}, true), QStringLiteral("UseID")),
              QStringLiteral("20 22 24 25 23 26"));
}

// Row 21 is returned here because no status can mark it as estimated, so the query has to cope
// with a Usage table that lacks the field.
TEST_F(StockQueries, WithoutTheStatusFieldEstimatedFieldUsesCount)
{
    makeUsage(false);
    EXPECT_EQ(ids(v.StockUsageRecordsQuery(0, 1), QStringLiteral("UseID")), QStringLiteral("20 21 22 24 25 23"));
}

// The cast gives null both when the loader finds nothing and when it makes an object of another
// type, so the one check covers both.
TEST(CValuation, TheLoaderMakesItByName)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts"), QStringLiteral("CValuation"))));
}
