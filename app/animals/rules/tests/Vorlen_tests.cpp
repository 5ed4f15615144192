// Bulk-tank daily yields, the lactation curve and the small helpers of the
// module, on a small data set holding the tables they read.
#include "app/animals/rules/Vorlen.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace Vorlen_tests {

namespace {

// Runs the module's functions against a scratch database that holds only the tables a test needs.
// The fixture creates the livestock and milk tables, and the tests add collections, nominal codes,
// usage or control rows and compare what the functions return or change. The curve and rate tests
// need no database and stand outside the fixture. The later tests build recordsets and forms in
// memory and swap the report designer's maker for their own.
vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }
// The yields are keyed by the whole day number of the date, so neighbouring days have neighbouring
// keys.
std::int32_t Key(int y, int m, int d) { return static_cast<std::int32_t>(Day(y, m, d).serial); }

// The fixture's name hides the namespace of the module inside this scope, which is why the calls
// below are written with a leading ::Vorlen.
class Vorlen : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base opens the database the tables go into, so it must run first.
        xavtest::ScratchDataSetTest::SetUp();
        MakeTables();
    }
    void MakeTables()
    {
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2))");
        Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, "
            "MAQty3 SINGLE)");
        // The type M1 marks animal 5 as the bulk tank. Animal 6 is an ordinary one whose yields
        // must not be counted.
        Run("INSERT INTO Livestock VALUES (5, 'M1')");
        Run("INSERT INTO Livestock VALUES (6, 'BD')");
    }
    // A collection of the bulk tank (split over the three quantities) on a month-first date.
    void Collect(const char* date, double qty, long lsid = 5)
    {
        // The first two quantities add up to qty, so a load that read only MAQty1 would come out
        // 100 short.
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (%1, #%2#, %3, %4, 0)")
                .arg(lsid)
                .arg(QLatin1String(date))
                .arg(qty - 100)
                .arg(100));
    }
};

TEST_F(Vorlen, CollectionsAreSpreadOverTheDaysSinceTheOneBefore)
{
    Collect("05/01/2024", 5000);
    Collect("05/03/2024", 4000);
    Collect("05/06/2024", 6600);
    Collect("05/04/2024", 999, 6);   // not the bulk tank
    ::Vorlen::DailyYields days;
    vb::Date end, start;
    ::Vorlen::LoadDailyBulkTankYields(days, end, start, 1, Day(2024, 5, 1), Day(2024, 5, 31));
    // The period comes back through two arguments, the end before the start.
    EXPECT_EQ(start, Day(2024, 5, 1));
    EXPECT_EQ(end, Day(2024, 5, 31));
    // Every day of the period has an entry, even without milk. The size is checked before the
    // lookups below, since indexing would add a missing day.
    EXPECT_EQ(days.size(), 31u);
    EXPECT_EQ(days[Key(2024, 5, 1)][1], 0.0);   // the first collection covers nothing
    // The 4000 collected on 3 May covers the 2nd and 3rd, 2000 a day. The 6600 of 6 May covers the
    // three days from the 4th, 2200 each.
    EXPECT_EQ(days[Key(2024, 5, 2)][1], 2000.0);
    EXPECT_EQ(days[Key(2024, 5, 3)][1], 2000.0);
    for (int d = 4; d <= 6; ++d) EXPECT_EQ(days[Key(2024, 5, d)][1], 2200.0) << d;
    EXPECT_EQ(days[Key(2024, 5, 7)][1], 0.0);

    // A yield that does not divide evenly is kept to one decimal place.
    OpenScratchDataSet();
    // The reopened data set is empty, so the tables have to be made again before collecting.
    MakeTables();
    Collect("05/01/2024", 100);
    Collect("05/04/2024", 1000);
    ::Vorlen::LoadDailyBulkTankYields(days, end, start, 1, Day(2024, 5, 1), Day(2024, 5, 31));
    // 1000 over three days is 333.33, kept as 333.3. The 2000 left in the dictionary by the first
    // load is gone.
    EXPECT_DOUBLE_EQ(days[Key(2024, 5, 2)][1], 333.3);
}

TEST_F(Vorlen, WithoutDatesThePeriodIsTheWholeMonthsUpToTheLastCollection)
{
    Collect("04/20/2023", 1000);
    Collect("06/15/2024", 1000);
    ::Vorlen::DailyYields days;
    vb::Date end, start;
    ::Vorlen::LoadDailyBulkTankYields(days, end, start, 12);
    // The last collection, on 15 June, leaves June unfinished, so the twelve months end with May
    // 2024 and begin on 1 June 2023.
    EXPECT_EQ(start, Day(2023, 6, 1));
    EXPECT_EQ(end, Day(2024, 5, 31));
    EXPECT_EQ(days.size(), static_cast<size_t>(Day(2024, 5, 31) - Day(2023, 6, 1) + 1));
    // The pair that starts before the period is spread from the start.
    const double daily = vb::Val(vb::Format(vb::Variant(1000.0 / (Day(2024, 6, 15) - Day(2023, 4, 20))),
                                            QStringLiteral("###0.0")));
    // The two collections are 422 days apart, and 1000 / 422 gives 2.4 a day. The first and last
    // days of the period both lie between them.
    EXPECT_DOUBLE_EQ(days[Key(2023, 6, 1)][1], daily);
    EXPECT_DOUBLE_EQ(days[Key(2024, 5, 31)][1], daily);

    // A last collection on the last day of its month ends the period there.
    Collect("06/30/2024", 1000);
    ::Vorlen::LoadDailyBulkTankYields(days, end, start, 2);
    // Now June is complete and counts as the second of the two months.
    EXPECT_EQ(start, Day(2024, 5, 1));
    EXPECT_EQ(end, Day(2024, 6, 30));

    // Reusing the dictionary keeps the caller's entries and figures.
    ::Vorlen::DailyYields mine;
    // The last argument, true, keeps what is already there. The load fills only element 1, so the
    // 7 in element 2 must remain; 20 June lies between the collections of the 15th and 30th and
    // gets 1000 / 15.
    mine[Key(2024, 6, 20)] = {0, 0, 7, 0};
    ::Vorlen::LoadDailyBulkTankYields(mine, end, start, 0, Day(2024, 6, 20), Day(2024, 6, 20), true);
    EXPECT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[Key(2024, 6, 20)][2], 7.0);
    EXPECT_GT(mine[Key(2024, 6, 20)][1], 0.0);
}

TEST_F(Vorlen, NoCollectionsLeaveThePeriodAndTheDaysEmpty)
{
    ::Vorlen::DailyYields days;
    // A leftover entry, to show that the dictionary is cleared even when there is nothing to load.
    days[1] = {};
    // 9 is an arbitrary day that shows whether the end date was written to.
    vb::Date end(9), start(9);
    ::Vorlen::LoadDailyBulkTankYields(days, end, start, 12);
    EXPECT_TRUE(days.empty());
    EXPECT_EQ(end, vb::Date(9));
}

TEST(VorlenCurve, LactationCurveBands)
{
    ::Vorlen::LactationCurveTable t;
    // The range starts before day 0, so the table has to accept negative days.
    t.lngFirstDay = -1;
    t.lngLastDay = 305;
    ::Vorlen::FillLactationCurveTable(t);
    struct Case { int day; int first; int second; };
    // The days sit on the band edges: 0 and 1, 3 and 4, 273 and 274. Days up to 0 take the same
    // figures as those from 274 on, while days 1 to 3 are zero.
    const Case cases[] = {{-1, 65, 71}, {0, 65, 71}, {1, 0, 0},     {3, 0, 0},    {4, 108, 111},
                          {34, 130, 131}, {93, 126, 126}, {153, 108, 106}, {183, 100, 96}, {213, 91, 86},
                          {243, 82, 81},  {273, 74, 76},  {274, 65, 71},   {300, 65, 71}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.Value(1, c.day), c.first) << c.day;
        EXPECT_EQ(t.Value(2, c.day), c.second) << c.day;
    }
    // A third column or a day past lngLastDay reads as 0 and is no error.
    EXPECT_EQ(t.Value(3, 50), 0);
    EXPECT_EQ(t.Value(1, 306), 0);
}

TEST(VorlenCurve, WarrenRate)
{
    // 30 / (50 + 8.6) is about 0.512. The expected value uses the same float 0.86f, as the double
    // 0.86 differs enough to fail the comparison.
    EXPECT_DOUBLE_EQ(::Vorlen::CalcWarrenIndex(nullptr, 0, 0, 0.86f, 30, 50, 10), 30 / (50 + 0.86f * 10.0));
    // With both parts of the divisor zero the result is 0, not a division by zero.
    EXPECT_EQ(::Vorlen::CalcWarrenIndex(nullptr, 0, 0, 0.86f, 30, 0, 0), 0.0);
}

TEST_F(Vorlen, NominalLookupBatchNumbersStatusesAndTaxOfficeNumber)
{
    Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomDesc TEXT(30))");
    Run("INSERT INTO NominalCodes VALUES ('S', 100, 'Milk')");
    Run("INSERT INTO NominalCodes VALUES ('S', 200, 'Calves')");
    Run("INSERT INTO NominalCodes VALUES ('E', 200, 'Feed')");
    Run("INSERT INTO NominalCodes VALUES ('E', 200, 'Feed again')");
    vb::Variant v;
    // The code is the type letter followed by the number. Both are needed, since 200 exists under
    // S and under E.
    EXPECT_TRUE(::Vorlen::LookupNominalField(QStringLiteral("S100"), QStringLiteral("NomDesc"), v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Milk"));
    EXPECT_FALSE(::Vorlen::LookupNominalField(QStringLiteral("E200"), QStringLiteral("NomDesc"), v));   // two rows
    // A failed lookup also empties the result, which still held Milk from the call before.
    EXPECT_EQ(v.ToString(), QString());
    // An unknown field name or a quote in the code gives false and does not throw.
    EXPECT_FALSE(::Vorlen::LookupNominalField(QStringLiteral("S100"), QStringLiteral("NoSuchField"), v));
    EXPECT_FALSE(::Vorlen::LookupNominalField(QStringLiteral("S1'00"), QStringLiteral("NomDesc"), v));

    Run("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseDSIDType TEXT(2), UseType TEXT(1), UseDate DATETIME, "
        "UseBatchNo TEXT(15), UseStatus INTEGER)");
    EXPECT_TRUE(::Vorlen::AreUsageStatusesSet(QStringLiteral("Z")));   // no rows at all
    EXPECT_EQ(::Vorlen::GetLastBatchNo(7), QString());
    Run("INSERT INTO Usage VALUES (1, 7, 'ZM', 'U', #03/01/2024#, 'B1', 1)");
    Run("INSERT INTO Usage VALUES (2, 7, 'ZM', 'U', #03/05/2024#, 'B2', 3)");
    Run("INSERT INTO Usage VALUES (3, 7, 'ZM', 'U', #03/05/2024#, 'B3', 2)");
    Run("INSERT INTO Usage VALUES (4, 8, 'ZG', 'P', #03/09/2024#, 'B4', 0)");
    // B2 and B3 share the latest date, 5 March, and the later entry is the one returned.
    EXPECT_EQ(::Vorlen::GetLastBatchNo(7), QStringLiteral("B3"));
    EXPECT_TRUE(::Vorlen::AreUsageStatusesSet(QStringLiteral("ZM")));
    // Z alone takes in both ZM and ZG, and the ZG row has status 0. Limiting the check to use type
    // U leaves that row out, so the next call is true.
    EXPECT_FALSE(::Vorlen::AreUsageStatusesSet(QStringLiteral("Z")));
    EXPECT_TRUE(::Vorlen::AreUsageStatusesSet(QStringLiteral("Z"), QStringLiteral("U")));

    Run("CREATE TABLE Customers (NAID LONG, NAOtherRef TEXT(20))");
    Run("INSERT INTO Customers VALUES (1, '')");
    Run("INSERT INTO Customers VALUES (2, '')");
    Run("INSERT INTO Customers VALUES (2, '')");
    EXPECT_TRUE(::Vorlen::SetTaxOfficeNumber(QStringLiteral("123/AB'C"), 1));
    EXPECT_EQ(Text("SELECT NAOtherRef FROM Customers WHERE NAID = 1"), QStringLiteral("123/AB'C"));
    // The number is set only when exactly one customer has the ID: 2 occurs twice and 3 not at
    // all, and neither call may write anything.
    EXPECT_FALSE(::Vorlen::SetTaxOfficeNumber(QStringLiteral("X"), 2));
    EXPECT_FALSE(::Vorlen::SetTaxOfficeNumber(QStringLiteral("X"), 3));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NAOtherRef = 'X'"), 0);
}

TEST_F(Vorlen, FieldValuesDifferAndCloneOfAnInMemoryRecordset)
{
    // Builds a recordset without a connection, so the fields must be appended before Open. T is
    // never filled and stays Null, which the clone is checked for below.
    auto list = [](std::initializer_list<int> values) {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("N"), jet::ado::adInteger);
        rs->Fields().Append(QStringLiteral("T"), jet::ado::adVarChar, 10);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        for (int v : values) {
            rs->AddNew();
            rs->Fields(0) = vb::Variant(v);
            rs->Update();
        }
        return rs;
    };
    EXPECT_FALSE(::Vorlen::FieldValuesDiffer(QStringLiteral("N"), false, nullptr, list({5, 5, 5})));
    EXPECT_TRUE(::Vorlen::FieldValuesDiffer(QStringLiteral("N"), false, nullptr, list({5, 6})));
    // A zero is left out of the comparison, so 0, 7, 7 counts as one value.
    EXPECT_FALSE(::Vorlen::FieldValuesDiffer(QStringLiteral("N"), false, nullptr, list({0, 7, 7})));
    EXPECT_FALSE(::Vorlen::FieldValuesDiffer(QStringLiteral("N"), false, nullptr, list({})));

    Run("CREATE TABLE T (N LONG)");
    Run("INSERT INTO T VALUES (5)");
    Run("INSERT INTO T VALUES (6)");
    // The flag says which recordset is read: true for the DAO one, false for the ADO one. The
    // other may be null.
    EXPECT_TRUE(::Vorlen::FieldValuesDiffer(QStringLiteral("N"), true, db->OpenRecordset(QStringLiteral("SELECT N FROM T"), jet::dbOpenSnapshot), nullptr));

    auto empty = list({});
    // A source without rows still passes on its fields and their sizes.
    auto copy = ::Vorlen::CloneADORecordset(*empty);
    EXPECT_EQ(copy->RecordCount(), 0);
    ASSERT_EQ(copy->Fields().Count(), 2);
    EXPECT_EQ(copy->Fields(1).Name(), QStringLiteral("T"));
    EXPECT_EQ(copy->Fields(1).DefinedSize(), 10);

    auto three = list({1, 2, 3});
    copy = ::Vorlen::CloneADORecordset(*three);
    // Cloning reads the source through to its end, so a caller that needs it again must move it
    // back.
    EXPECT_TRUE(three->EOF_());
    ASSERT_EQ(copy->RecordCount(), 3);
    copy->MoveLast();
    EXPECT_EQ(copy->Fields(0).Value().ToLong(), 3);
    EXPECT_TRUE(copy->Fields(1).Value().IsNull());
}

TEST_F(Vorlen, ReportDesignerProbeAndTextFields)
{
    // The second-generation grid designer is part of the program: yes.
    EXPECT_TRUE(::Vorlen::CanCreateReportDesigner(false));
    EXPECT_FALSE(::Vorlen::IsProbingReportDesigner());
    // The maker is shared by the whole program, so a copy is kept and put back at the end for
    // later tests.
    auto saved = ::Vorlen::ReportDesignerMaker();
    bool probing = false;
    ::Vorlen::ReportDesignerMaker() = [&] { probing = ::Vorlen::IsProbingReportDesigner(); };
    EXPECT_TRUE(::Vorlen::CanCreateReportDesigner(false));
    // The probing mark is set only while the maker runs, so it has to be caught inside the
    // replacement.
    EXPECT_TRUE(probing);
    ::Vorlen::ReportDesignerMaker() = [] { vb::Raise(5, QStringLiteral("x"), QStringLiteral("other")); };
    // With true an error from the maker becomes a plain no; with false it reaches the caller.
    EXPECT_FALSE(::Vorlen::CanCreateReportDesigner(true));
    EXPECT_THROW(::Vorlen::CanCreateReportDesigner(false), vb::Error);
    ::Vorlen::ReportDesignerMaker() = saved;

    Run("CREATE TABLE Z (A TEXT(5) NOT NULL, B LONG)");
    // AlterColumn takes a whole column definition, so the present one is copied and only the
    // zero-length setting changed.
    db->AlterColumn(QStringLiteral("Z"), QStringLiteral("A"), [&] {
        auto c = *db->FieldSchema(QStringLiteral("Z"), QStringLiteral("A"));
        c.allowZeroLength = false;
        return c;
    }());
    EXPECT_FALSE(db->FieldSchema(QStringLiteral("Z"), QStringLiteral("A"))->allowZeroLength);
    ::Vorlen::AllowZeroLengthTextFields(QStringLiteral("Z"));
    EXPECT_TRUE(db->FieldSchema(QStringLiteral("Z"), QStringLiteral("A"))->allowZeroLength);
    // The column is NOT NULL, so an empty string is the only way to leave it blank.
    Run("INSERT INTO Z VALUES ('', 1)");
}

} // namespace

namespace {

TEST_F(Vorlen, WorkingAnimationAndThePrintSetting)
{
    forms::Form form(QStringLiteral("frmBusy"));
    auto* frame = form.Add<forms::Frame>(QStringLiteral("fraProcessing"));
    auto* ani = form.Add<forms::Animation>(QStringLiteral("aniPie"));
    auto* label = form.Add<forms::Label>(QStringLiteral("lblProcessing"));
    frame->Left(-20000);
    frame->Enabled(false);
    ::Vorlen::ShowWorkingAnimation(*frame, *ani, *label, 60, QStringLiteral("  Working  "));
    EXPECT_EQ(frame->Left(), 60);
    EXPECT_TRUE(frame->Enabled());
    EXPECT_TRUE(ani->Playing());
    EXPECT_EQ(label->Caption(), QStringLiteral("Working"));
    ::Vorlen::HideWorkingAnimation(*frame, *ani);
    // This differs from the -20000 set above, so the move is shown to come from the hiding itself.
    EXPECT_EQ(frame->Left(), -20000000);
    EXPECT_FALSE(frame->Enabled());
    EXPECT_FALSE(frame->Visible());
    EXPECT_FALSE(ani->Playing());

    Run("CREATE TABLE Control (CFPrintParams TEXT(50))");
    Run("INSERT INTO Control VALUES ('True|1|2')");
    xavora::g->g_rsControl = nullptr;
    EXPECT_TRUE(::Vorlen::IsDotMatrixOptimised());
    Run("UPDATE Control SET CFPrintParams = '0|True'");
    // Only the part before the first bar counts: the True in second place does not switch the
    // setting on. The changed row is seen at once, so the first answer was not kept.
    EXPECT_FALSE(::Vorlen::IsDotMatrixOptimised());
}

} // namespace

} // namespace Vorlen_tests
