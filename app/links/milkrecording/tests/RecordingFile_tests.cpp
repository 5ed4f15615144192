// The recording file objects: cow codes, the current cow, test-day numbers,
// summary dates, ear tags and the PIN figure; and the date estimates of a cow.
#include "app/links/milkrecording/RecordingDates.h"
#include "app/links/milkrecording/RecordingFile.h"

#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace RecordingFile_tests {

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// With trimming on, a code is stored by its last four characters, padded with zeros, so "12"
// becomes "0012". CowExists does not do the same to its argument: it looks for the stored form,
// which is why "12" is not found.
TEST(RecordingFileCows, CodesAreKeptByTheirLastFourDigitsWhileTrimmingIsOn)
{
    clsNMRFileContents file;
    auto cow = file.AddCow(QStringLiteral("12"), true);
    EXPECT_FALSE(file.CowExists(QStringLiteral("12")));
    EXPECT_TRUE(file.CowExists(QStringLiteral("0012")));
    EXPECT_FALSE(cow->blnNMRAlive);
    // Letters and spaces in front, same last four digits: the same cow.
    auto a = file.AddCow(QStringLiteral("UK 3451234"), true);
    // "991234" and "UK 3451234" both come down to "1234", so AddCow hands back the cow already
    // held instead of making a second. With "0012" that leaves two cows in the list.
    auto b = file.AddCow(QStringLiteral("991234"), true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(file.oCowsClass()->NumberOfCows(), 2);
    // Off: the code trimmed, nothing more.
    auto c = file.AddCow(QStringLiteral("  AB12 "), false);
    EXPECT_TRUE(file.CowExists(QStringLiteral("AB12")));
    EXPECT_EQ(file.oCowsClass()->Keys(), (std::vector<QString>{"0012", "1234", "AB12"}));
    // AddCow also makes the cow it returns the current one.
    EXPECT_EQ(file.CurrentCow(), c);
}

TEST(RecordingFileCows, RemovingTheCurrentCowRemovesHerNotTheOneCreatedLast)
{
    clsNMRFileContents file;
    auto older = file.AddCow(QStringLiteral("1001"), true);
    file.AddCow(QStringLiteral("1002"), true);
    // Moves the current cow back to 1001 although 1002 was created later. The two notions differ:
    // RemoveCurrentCow goes by the current cow, the list's own Remove by the last creation.
    file.SetCurrentCow(QStringLiteral("1001"));
    EXPECT_EQ(file.CurrentCow(), older);
    file.RemoveCurrentCow();
    EXPECT_FALSE(file.CowExists(QStringLiteral("1001")));
    EXPECT_TRUE(file.CowExists(QStringLiteral("1002")));
    // No current cow in the list any more: the map's missing-key error.
    try {
        file.RemoveCurrentCow();
        // Without this line a removal that raised nothing would let the test pass unnoticed.
        ADD_FAILURE() << "removed a cow that is not there";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 32811);
    }
    // The list's own Remove takes the cow created last, once.
    clsNMRCows cows;
    // Nothing has been created yet, so there is no last-created cow to take and Remove raises.
    EXPECT_THROW(cows.Remove(), vb::Error);
    cows.Cow(QStringLiteral("7"));
    cows.Cow(QStringLiteral("8"));
    // Finding a cow does not make it the last created. The next Remove therefore takes "0008" and
    // leaves "0007".
    cows.Cow(QStringLiteral("7"));   // found, not created
    cows.Remove();
    EXPECT_EQ(cows.Keys(), std::vector<QString>{"0007"});
    // "0007" is still in the list, yet Remove raises: the memory of the last creation is used up
    // by one removal and does not step back to the cow before.
    EXPECT_THROW(cows.Remove(), vb::Error);
}

// Quantity is given in tenths and the percentages in hundredths, so "253" reads 25.3 and "412"
// reads 4.12. A text that is no number gives zero rather than an error.
TEST(RecordingFileRecords, TestDayNumbersComeFromTextWithTheirDivisors)
{
    clsNMRRecording r;
    EXPECT_FALSE(r.blnMilkRecording());
    r.SetCellCountFromString(QStringLiteral("n/a"));
    EXPECT_EQ(r.lngCellCount(), 0);
    EXPECT_TRUE(r.blnMilkRecording()) << "marked even for a text that is no number";
    r.SetQtyFromString(QStringLiteral("253"));
    r.SetFatFromString(QStringLiteral("412"));
    r.SetProteinFromString(QStringLiteral("331"));
    r.SetLactoseFromString(QStringLiteral("x"));
    r.SetCellCountFromString(QStringLiteral("182.5"));
    EXPECT_FLOAT_EQ(r.sngQty(), 25.3f);
    EXPECT_FLOAT_EQ(r.sngFat(), 4.12f);
    EXPECT_FLOAT_EQ(r.sngProtein(), 3.31f);
    EXPECT_FLOAT_EQ(r.sngLactose(), 0.0f);
    EXPECT_EQ(r.lngCellCount(), 182) << "a half goes to the even neighbour";
    // The calves object is the same on each call, so what a caller puts into it is still there for
    // the next one.
    EXPECT_EQ(r.oNMRCalves(), r.oNMRCalves());

    clsNMRLactation l;
    // Yields are kept as whole numbers with halves going to the even neighbour: 7250.5 goes down
    // to 7250 while 7251.5 goes up to 7252.
    l.LactationYield305(7250.5);
    l.LactationYieldFull(7251.5);
    EXPECT_EQ(l.LactationYield305(), 7250.0);
    EXPECT_EQ(l.LactationYieldFull(), 7252.0);
}

// The steps share one cow and build on each other, so the counts and dates expected near the end
// depend on each AddRecording and AddLactation call before them.
TEST(RecordingFileCowDates, SummaryDatesKeepTheEarliestAndLatestByFlag)
{
    clsNMRCowDetails cow;
    cow.dtmLastCalved(D(2021, 3, 1));
    cow.dtmLastCalved(D(2020, 3, 1));
    EXPECT_EQ(cow.dtmLastCalved(), D(2021, 3, 1)) << "an earlier date leaves it";
    cow.dtmFirstRecording = D(2021, 5, 1);
    // Unlike dtmLastCalved, this is a plain field: assigning replaces the value whichever date is
    // earlier. Keeping the earliest is the work of AddRecording, as the next calls show.
    cow.dtmFirstRecording = D(2021, 6, 1);
    EXPECT_EQ(cow.dtmFirstRecording, D(2021, 6, 1)) << "stored as given";

    // 10 April is earlier than the 1 June stored above, so it becomes the first recording. 10 July
    // then moves the last recording and leaves the first alone.
    cow.AddRecording(D(2021, 4, 10), QStringLiteral("M"));
    cow.AddRecording(D(2021, 7, 10), QStringLiteral("M"));
    EXPECT_EQ(cow.dtmFirstRecording, D(2021, 4, 10));
    EXPECT_EQ(cow.dtmLastRecording, D(2021, 7, 10));
    cow.AddRecording(D(2021, 5, 5), QStringLiteral("S"));
    // An earlier service added later does not pull the last service back from 5 May.
    cow.AddRecording(D(2021, 4, 5), QStringLiteral("S"));
    EXPECT_EQ(cow.dtmLastServed(), D(2021, 5, 5));
    cow.AddRecording(D(2022, 1, 5), QStringLiteral("D"));
    // Drying off keeps both ends: the 2022 date stays as the last and this 2020 date becomes the
    // first.
    cow.AddRecording(D(2020, 1, 5), QStringLiteral("D"));
    EXPECT_EQ(cow.dtmFirstDry(), D(2020, 1, 5));
    EXPECT_EQ(cow.dtmLastDry(), D(2022, 1, 5));
    cow.AddRecording(D(2019, 1, 1), QStringLiteral("c"));   // flags are exact
    EXPECT_EQ(cow.lngNumCalvingsRecorded(), 0);
    cow.AddLactation(D(2019, 2, 1));
    // The same calving date twice gives one lactation, because lactations are keyed by date, but
    // it raises the calving count twice. With the "C" recording below the count is 3.
    cow.AddLactation(D(2019, 2, 1));
    cow.AddRecording(D(2022, 3, 1), QStringLiteral("C"));
    EXPECT_EQ(cow.lngNumCalvingsRecorded(), 3) << "each call counts";
    EXPECT_EQ(cow.dtmFirstCalved(), D(2019, 2, 1));
    EXPECT_EQ(cow.dtmLastCalved(), D(2022, 3, 1));
    // The "C" recording of 1 March 2022 counts as a calving and moves the last calving date, but
    // adds no lactation.
    EXPECT_EQ(cow.Lactations()->Keys(), std::vector<vb::Date>{D(2019, 2, 1)});
    // Eight different dates were added. The one with the unknown flag "c" is among them: it is
    // stored as a recording although it changes no calving figure.
    EXPECT_EQ(cow.Recordings()->Keys().size(), 8u);
    // The working recording is the one added last.
    EXPECT_EQ(cow.WorkingRecording(), cow.Recordings()->Recording(D(2022, 3, 1)));

    cow.SetDaysInMilkForCalving(D(2019, 2, 1), 280);
    // A second value for the same calving replaces the first. A calving with no value reads as 0,
    // so 0 does not tell whether one was stored.
    cow.SetDaysInMilkForCalving(D(2019, 2, 1), 305);
    EXPECT_EQ(cow.GetDaysInMilkForCalving(D(2019, 2, 1)), 305);
    EXPECT_EQ(cow.GetDaysInMilkForCalving(D(2020, 2, 1)), 0);
    EXPECT_TRUE(cow.strSexIfACalf().isEmpty());
    // Setting a blank text gives "D", whereas a sex that was never set stays empty.
    cow.strSexIfACalf(QStringLiteral("  "));
    EXPECT_EQ(cow.strSexIfACalf(), "D");
}

TEST(RecordingFileCowIdentity, EarTagsAndThePinFigure)
{
    // Each row gives a stored tag, the identity and its type, the birth date and the tag expected
    // back. The same stored "1234567/8901" is rewritten with UK for a cow born in 2001 and left as
    // it is for one born in 1995. A tag of twelve zeros gives way to the type 2 identity, while an
    // empty tag with a type 1 identity stays empty.
    struct Case {
        const char* stored;
        const char* id;
        long idType;
        vb::Date dob;
        const char* tag;
    } cases[] = {
        {"1234567/8901", "", 0, D(2001, 5, 1), "UK1234567 8901"},
        {"1234567/8901", "", 0, D(1995, 5, 1), "1234567/8901"},
        {" 123456/7890 ", "", 0, D(1996, 6, 1), "UK 123456 7890"},
        {"000000000000", "UK123456100001", 2, D(2001, 5, 1), "UK123456100001"},
        {"000000000000", "123456/10000", 2, D(2001, 5, 1), "UK123456 10000"},
        {"", "123456100001", 1, D(2001, 5, 1), ""},
    };
    for (const Case& c : cases) {
        clsNMRCowDetails cow;
        cow.strNMREarTag(QString::fromLatin1(c.stored));
        cow.strNMRID = QString::fromLatin1(c.id);
        cow.lngNMRIDType = c.idType;
        cow.dtmNMRDoB = c.dob;
        EXPECT_EQ(cow.strNMREarTag(), QString::fromLatin1(c.tag)) << c.stored << " " << c.id;
    }
    clsNMRCowDetails cow;
    cow.strNMRID = QStringLiteral("HOLUK000123");
    cow.lngNMRIDType = 1;
    // With type 1 the whole identity is the pedigree number and the line number stays empty.
    EXPECT_EQ(cow.strNMRPedNo(), "HOLUK000123");
    EXPECT_TRUE(cow.strNMRLineNo().isEmpty());

    // One text that is no number leaves the PIN unset, even though the other two are good.
    cow.calcNMRPinNoFromStrings(QStringLiteral("100"), QStringLiteral("x"), QStringLiteral("20"));
    EXPECT_FALSE(cow.blnPinSet());
    cow.calcNMRPinNoFromStrings(QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("20"));
    EXPECT_TRUE(cow.blnPinSet());
    EXPECT_EQ(cow.lngNMRPinNo(), 8);   // 8.08 + 3 - 3
    EXPECT_EQ(cow.oNMRSire(), cow.oNMRSire());
    // Sire and dam are each one lasting object and never the same one, so filling one in does not
    // change the other.
    EXPECT_NE(cow.oNMRSire(), cow.oNMRDam());
}

// ---- Date estimates

struct CowDates {
    // A date left out of the braces has serial zero, which CowWith takes as not given.
    vb::Date served, dry, calved, firstRecording;
};

// Builds a cow holding just the dates a case names. The setters are skipped for empty dates; the
// first recording is a plain field and is assigned even when empty.
clsNMRCowDetails CowWith(const CowDates& d)
{
    clsNMRCowDetails cow;
    if (d.served.serial) cow.dtmLastServed(d.served);
    if (d.dry.serial) cow.dtmLastDry(d.dry);
    if (d.calved.serial) cow.dtmLastCalved(d.calved);
    cow.dtmFirstRecording = d.firstRecording;
    return cow;
}

// The order is service, drying off, calving, first recording. The first row has all four dates and
// still uses the service: 1 March 2021 plus 283 days is 9 December. A negative period gives no due
// date instead of passing on to the next rule. With 305 days the figure counts from calving to
// drying off, so the due date becomes the calving plus the 365-day interval. A first recording
// alone gives a date 334 days later.
TEST(RecordingDateEstimates, TheDueDateTakesTheFirstRuleItsDatesAllow)
{
    struct Case {
        const char* what;
        CowDates dates;
        long gest, dryDays, ci;
        vb::Date due;
    } cases[] = {
        {"served", {D(2021, 3, 1), D(2021, 5, 10), D(2020, 1, 1), D(2020, 2, 1)}, 283, 60, 365, D(2021, 12, 9)},
        {"dried off, a dry period", {{}, D(2021, 5, 10), D(2020, 9, 1), {}}, 283, 60, 365, D(2021, 7, 9)},
        {"dried off, a negative dry period", {{}, D(2021, 5, 10), D(2020, 9, 1), {}}, 283, -5, 365, {}},
        {"dried off, days to drying off: the calving", {{}, D(2021, 5, 10), D(2020, 9, 1), {}}, 283, 305, 365,
         D(2021, 9, 1)},
        {"calved, a negative interval", {{}, {}, D(2020, 9, 1), D(2020, 10, 1)}, 283, 60, -1, {}},
        {"a first recording alone", {{}, {}, {}, D(2021, 4, 15)}, 283, 60, 365, D(2022, 3, 15)},
        {"no dates", {}, 283, 60, 365, {}},
    };
    for (const Case& c : cases) {
        clsNMRCowDetails cow = CowWith(c.dates);
        cow.CalcDueDate(c.gest, c.dryDays, c.ci);
        EXPECT_EQ(cow.dtmDue(), c.due) << c.what;
    }
}

TEST(RecordingDateEstimates, ThePredictedDryingOff)
{
    // A due date already set is used as it is.
    clsNMRCowDetails due;
    due.dtmLastServed(D(2020, 12, 22));
    due.CalcDueDate(283, 60, 365);
    // The figures below rest on this due date, so the test stops here if it is wrong. 22 December
    // 2020 plus 283 days is 1 October 2021, and 60 days less is 2 August.
    ASSERT_EQ(due.dtmDue(), D(2021, 10, 1));
    EXPECT_EQ(due.CalcPredictedDryDate(283, 60, 365), D(2021, 8, 2));
    due.dtmLastServed(D(2021, 2, 1));   // later service, due date not worked out again
    // Worked out afresh, the new service would give a due date of 11 November and a drying off on
    // 12 September. The answer stays 2 August because the stored due date is used, so CalcDueDate
    // must be called again after a service changes.
    EXPECT_EQ(due.CalcPredictedDryDate(283, 60, 365), D(2021, 8, 2));

    clsNMRCowDetails calved = CowWith({{}, {}, D(2021, 1, 1), {}});
    // Here 305 is a span from calving, so it is added to the calving date: 1 January plus 305 days
    // is 2 November.
    EXPECT_EQ(calved.CalcPredictedDryDate(283, 305, 365), D(2021, 11, 2));
    clsNMRCowDetails none;
    EXPECT_EQ(none.CalcPredictedDryDate(283, 60, 365), vb::Date());
    // A span from calving with only a due date: the due date less the interval, plus the span.
    clsNMRCowDetails served = CowWith({D(2021, 1, 1), {}, {}, {}});
    // 1 January plus 283 days is 11 October; the 60 days between 365 and 305 come off, giving 12
    // August 2021.
    EXPECT_EQ(served.CalcPredictedDryDate(283, 305, 365), D(2021, 1, 1) + 283 + (305 - 365));
}

TEST(RecordingDateEstimates, TheFirstCalving)
{
    clsNMRCowDetails twice;
    twice.dtmFirstCalved(D(2021, 1, 1));
    // CalcFirstCalved works from the first calving already stored and writes its answer back
    // there, so it must not be called again just to read the value. The result is read through
    // dtmFirstCalved; the call itself returned 0.
    EXPECT_EQ(twice.CalcFirstCalved(283, 60, 365), 0);
    twice.CalcFirstCalved(283, 60, 365);
    EXPECT_EQ(twice.dtmFirstCalved(), D(2021, 1, 1) - 730) << "moved back one interval each call";

    clsNMRCowDetails served = CowWith({D(2021, 3, 1), {}, {}, {}});
    served.CalcFirstCalved(283, 60, 365);
    // Service plus gestation is the next calving, and one interval back is the estimate: 283 less
    // 365 is 82 days before 1 March 2021, that is 9 December 2020.
    EXPECT_EQ(served.dtmFirstCalved(), D(2021, 3, 1) + (283 - 365));

    // A drying off: exactly 120 is a dry period here.
    for (long dryDays : {120L, 121L}) {
        clsNMRCowDetails dry;
        dry.AddRecording(D(2021, 6, 1), QStringLiteral("D"));
        dry.CalcFirstCalved(283, dryDays, 365);
        // At 120 the days are added to reach the next calving and an interval is taken off, giving
        // 29 September 2020. At 121 they are the days since calving and are subtracted, giving 31
        // January 2021.
        EXPECT_EQ(dry.dtmFirstCalved(), dryDays > 120 ? D(2021, 6, 1) - dryDays : D(2021, 6, 1) + (dryDays - 365))
            << dryDays;
    }
    clsNMRCowDetails born;
    born.dtmNMRDoB = D(2018, 2, 10);
    born.lngLactationNumber = 2;
    born.CalcFirstCalved(283, 60, 365);
    EXPECT_EQ(born.dtmFirstCalved(), D(2020, 2, 10) + 730);
}

TEST(RecordingDateWindow, StartFallsBackToTheSecondAndAnEmptyEndIsNoWindow)
{
    // Both ends belong to the window and times of day are ignored, so 18:00 on 1 May is inside a
    // window ending at 06:00 that day. The second start counts when the first is empty; with both
    // starts empty the answer is false.
    struct Case {
        vb::Date test, start, start2, end;
        bool in;
    } cases[] = {
        {D(2021, 5, 1), D(2021, 5, 1), {}, D(2021, 5, 1), true},
        {D(2021, 5, 1) + 0.75, D(2021, 5, 1), {}, D(2021, 5, 1) + 0.25, true},   // whole days
        {D(2021, 5, 1), D(2021, 5, 1), {}, {}, false},
        {D(2021, 5, 1), {}, D(2021, 4, 1), D(2021, 6, 1), true},
        {D(2021, 3, 1), {}, D(2021, 4, 1), D(2021, 6, 1), false},
        {D(2021, 5, 1), {}, {}, D(2021, 6, 1), false},
        {D(2021, 6, 2), D(2021, 4, 1), D(2020, 1, 1), D(2021, 6, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NMR_Handling::IsDateInPeriod(c.test, c.start, c.start2, c.end), c.in)
            << vb::Format(vb::Variant(c.test), QStringLiteral("dd/mm/yyyy")).toStdString();
}

} // namespace

} // namespace RecordingFile_tests
