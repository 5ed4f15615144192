// The Johne's report data of each mode on a small herd, the single-cow chart,
// the rows of rejected result lines and the sample-line marks of the
// milk-quality manager flavour.
#include "libs/animals/johnes/tests/JohnesHerd.h"

#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <algorithm>

namespace johnes_test {
namespace {

long dayNo(vb::Date d) { return static_cast<long>(d.serial); }
QString n(long v) { return QString::number(v); }

// The herd builders, the report call and the members the tests read after it (rs, data1, data2,
// months, colours, status) come from the base. GoogleTest constructs a new object for each test.
class GetJohnesData : public JohnesHerd {};

TEST_F(GetJohnesData, CurrentStatusGivesOneRowPerCowOnTheFarmByStatus)
{
    herd();
    report(CAniHandling::JR_CURRENT_STATUS, QStringLiteral("01/03/2023"));
    EXPECT_EQ(months, 16);
    ASSERT_EQ(colours->Count(), 10);
    EXPECT_EQ(names(rs).mid(5, 3), (QStringList{"DOB", "DOBSort", "LactNo"}));
    const QStringList fields{"LSIDNo", "LactNo", "PrevTestDate", "PrevResult", "LastTestDate", "LastValue",
                             "TestDate", "Value", "ValueSort", "Result", "Status", "StatusSort", "DiM"};
    // Both end days count, hence the + 1. Cow 1 runs from her calving to her last test: 1 March
    // 2020 to 1 February 2023 is 1067 days, so 1068. Cow 3 has no test, so her count runs to the
    // report's date instead: 304 + 1 = 305.
    const long dim1 = dayNo(day(2023, 2, 1)) - dayNo(day(2020, 3, 1)) + 1;
    const long dim3 = dayNo(day(2023, 3, 1)) - dayNo(day(2022, 5, 1)) + 1;
    // The bull, the cow sold in December and the bulk tank have no row.
    const std::vector<QStringList> want{
        {"2", "1", "", "", "01/08/22", "0.50", "01/02/23", "0.60", "0.6", "Pos", "Positive", "4",
         n(dayNo(day(2023, 2, 1)) - dayNo(day(2021, 3, 1)) + 1)},
        {"1", "1", "01/02/22", "Neg", "01/08/22", "0.40", "01/02/23", "0.10", "0.1", "Neg", "Uncertain", "2", n(dim1)},
        {"3", "1", "", "", "", "", "", "", "-1", "", "Unknown", "0", n(dim3)},
    };
    // The order is compared as well: StatusSort falls from 4 to 0. Cow 1 is Uncertain after a
    // negative because her August result was positive. A missing value sorts as -1.
    EXPECT_EQ(rows(rs, fields), want);
}

TEST_F(GetJohnesData, CalvingsAndMovementsCountInDateOrderWhateverOrderTheyWereWrittenIn)
{
    // Cow 1: two calvings and a drying-off written latest first. Cow 2: sold
    // and bought back, written latest first, so on the farm at the end.
    // Cow 3: sold after she was bought back, so off the farm.
    animal(1, "C", day(2018, 1, 1));
    move(1, 'B', day(2018, 1, 1));
    // Taken in written order, the calving of March 2021 would pass for the latest. By date it is
    // that of April 2022, so she is in her second lactation, at 334 + 1 = 335 days on 1 March
    // 2023.
    use(1, kCalving, day(2022, 4, 1));
    use(1, kDryOff, day(2022, 1, 1));
    use(1, kCalving, day(2021, 3, 1));
    animal(2, "C", day(2018, 1, 1));
    move(2, 'P', day(2021, 6, 1));
    move(2, 'Y', day(2021, 1, 1));
    move(2, 'B', day(2018, 1, 1));
    use(2, kCalving, day(2020, 3, 1));
    animal(3, "C", day(2018, 1, 1));
    move(3, 'Y', day(2022, 1, 1));
    move(3, 'P', day(2021, 6, 1));
    move(3, 'B', day(2018, 1, 1));
    use(3, kCalving, day(2020, 3, 1));
    const QStringList fields{"LSIDNo", "LactNo", "DiM", "EarTagSort"};
    const long end = dayNo(day(2023, 3, 1)) + 1;
    // The key of the tag UK10000n: right-aligned in fourteen, its first
    // eight and last five characters; a Northern Ireland herd's key, worked
    // out through the ear-tag join, is the same for a tag without herd and
    // animal numbers.
    const QString key = QStringLiteral("      UK0000%1");
    for (const char* country : {"", "I"}) {
        SCOPED_TRACE(country);
        g->g_strHomeCountry = QString::fromLatin1(country);
        // UK100001 is padded with six blanks to fourteen characters. The first eight are the
        // blanks and UK, the last five are 00001, so the key has thirteen characters and the 1
        // after UK drops out.
        const std::vector<QStringList> want{{"1", "2", n(end - dayNo(day(2022, 4, 1))), key.arg(1)},
                                            {"2", "1", n(end - dayNo(day(2020, 3, 1))), key.arg(2)}};
        report(CAniHandling::JR_CURRENT_STATUS, QStringLiteral("01/03/2023"));
        EXPECT_EQ(rows(rs, fields), want);
        // One cow asked for by number reads her own rows alone.
        report(CAniHandling::JR_CURRENT_STATUS, QStringLiteral("01/03/2023"), 1);
        EXPECT_EQ(rows(rs, fields), std::vector<QStringList>{want[0]});
    }
}

TEST_F(GetJohnesData, FullTestDetailsOfTheHerdGiveOneRowPerTestOfCowsOnTheFarm)
{
    herd();
    report(CAniHandling::JR_FULL_TEST_DETAILS);
    EXPECT_EQ(names(rs), (QStringList{"LSIDNo", "Code", "CodeSort", "EarTag", "EarTagSort", "LactNo", "TestDate",
                                      "TestDateSort", "AgeD", "AgeDSort", "AgeM", "AgeMSort", "Value", "ValueSort",
                                      "Result", "ResultSort", "Status", "StatusSort", "RecordType",
                                      "RecordTypeSort"}));
    // AgeM is the age in days divided by 30.4 and cut to a whole number: 1492 / 30.4 = 49.08 gives
    // 49. The 181 and 365 added below are the days from the first test to the second and third.
    const long age = dayNo(day(2022, 2, 1)) - dayNo(day(2018, 1, 1));
    const std::vector<QStringList> want{
        {"1", "UK100001", "01/02/22", n(age), n(static_cast<long>(age / 30.4f)), "Neg", "Currently Negative", "1"},
        {"1", "UK100001", "01/08/22", n(age + 181), n(static_cast<long>((age + 181) / 30.4f)), "Pos",
         "Provisionally Positive", "3"},
        {"1", "UK100001", "01/02/23", n(age + 365), n(static_cast<long>((age + 365) / 30.4f)), "Neg", "Uncertain", "2"},
        {"2", "UK100002", "01/08/22", n(dayNo(day(2022, 8, 1)) - dayNo(day(2019, 1, 1))), "43", "Pos",
         "Provisionally Positive", "3"},
        {"2", "UK100002", "01/02/23", n(dayNo(day(2023, 2, 1)) - dayNo(day(2019, 1, 1))), "49", "Pos", "Positive", "4"},
    };
    EXPECT_EQ(rows(rs, {"LSIDNo", "EarTag", "TestDate", "AgeD", "AgeM", "Result", "Status", "StatusSort"}), want);
    EXPECT_EQ(status, QStringLiteral("-"));   // the last animal worked on: the sold cow, walked but not listed
}

TEST_F(GetJohnesData, HerdSummaryGraphCountsEachCowAtEachHerdTestDate)
{
    herd();
    rs = nullptr;
    report(CAniHandling::JR_HERD_SUMMARY_GRAPHICAL, QStringLiteral("01/03/2023"));
    EXPECT_FALSE(rs);
    ASSERT_EQ(data1.size(), 4u);
    // Label, then positive, provisionally positive, uncertain, negative and not yet tested.
    EXPECT_EQ(cells(data1[1]), (QStringList{"Feb'22", "0", "0", "0", "2", "1"}));
    EXPECT_EQ(cells(data1[2]), (QStringList{"Aug'22", "0", "2", "0", "1", "1"}));
    // The cow sold in December has left the count, which falls from four in August to three: cow 2
    // positive, cow 1 uncertain and cow 3 not yet tested.
    EXPECT_EQ(cells(data1[3]), (QStringList{"Feb'23", "1", "0", "1", "0", "1"}));
    // After the bulk tank's value, result and date come the number of cows and the share of each
    // group, in the order of the graph's columns: 1 of 3 is 33.3.
    EXPECT_EQ(cells(data2[1]),
              (QStringList{"0.02", "Negative", "01/02/2023", "3", "33.3", "0.0", "33.3", "0.0", "33.3"}));
}

TEST_F(GetJohnesData, HerdSummaryGraphWithoutTestDatesEndsAtOnce)
{
    cow(1, day(2018, 1, 1), day(2020, 3, 1));
    // Column 0 of a row is unused, so the text sits in column 1. It shows that the early end
    // leaves the second array as it was, while the first gets one placeholder row of zeros.
    data2 = {{}, {vb::Variant(), vb::Variant(QStringLiteral("kept"))}};
    report(CAniHandling::JR_HERD_SUMMARY_GRAPHICAL);
    ASSERT_EQ(data1.size(), 2u);
    EXPECT_EQ(cells(data1[1]), (QStringList{"???", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(cells(data2[1]), QStringList{"kept"});
}

TEST_F(GetJohnesData, ResultsByListEveryTestAndTheBulkTankResult)
{
    herd();
    report(CAniHandling::JR_RESULTS_BY, QStringLiteral("01/03/2023"));
    EXPECT_EQ(names(rs).mid(5, 4), (QStringList{"LactNo", "TestDate", "TestDateSort", "AgeD"}));
    EXPECT_EQ(cells(data2[1]), (QStringList{"0.02", "Negative", "01/02/2023"}));
    // No period or farm filter: the sold cow is listed too, the bull is not.
    const std::vector<QStringList> want{{"1", "01/02/22"}, {"1", "01/08/22"}, {"1", "01/02/23"},
                                        {"2", "01/08/22"}, {"2", "01/02/23"}, {"5", "01/02/22"}};
    // Cow 3 has no test and so no row, although the current status and the herd summary list her
    // as Unknown.
    EXPECT_EQ(rows(rs, {"LSIDNo", "TestDate"}), want);
}

TEST_F(GetJohnesData, HerdSummaryGivesEachCowsLastEightHerdTests)
{
    herd();
    report(CAniHandling::JR_HERD_SUMMARY, QStringLiteral("01/03/2023"));
    EXPECT_EQ(cells(data1[1]), (QStringList{"01/02/2023", "01/08/2022", "01/02/2022", "", "", "", "", ""}));
    // The total is 2 here against 3 in the graph, because the untested cow 3 is left out, so one
    // cow of two makes 50.0. She still gets a row of her own below.
    EXPECT_EQ(cells(data2[1]), (QStringList{"0.02", "Negative", "01/02/2023", "2", "50.0", "0.0", "50.0"}));
    const QStringList fields{"LSIDNo", "TestMinus2Date", "TestMinus2Result", "TestMinus1Date", "TestMinus1Value",
                             "TestMinus1Result", "TestDate", "Value", "Result", "Status", "StatusSort"};
    // The columns belong to herd test dates, not to a cow's own count of tests: cow 2 has no
    // result for 1 February 2022, so her TestMinus2 fields stay empty and her later results keep
    // their places.
    const std::vector<QStringList> want{
        {"1", "01/02/22", "Neg", "01/08/22", "0.40", "Pos", "01/02/23", "0.10", "Neg", "Uncertain", "2"},
        {"2", "", "", "01/08/22", "0.50", "Pos", "01/02/23", "0.60", "Pos", "Positive", "4"},
        {"3", "", "", "", "", "", "", "", "", "Unknown", "0"},
    };
    EXPECT_EQ(rows(rs, fields), want);
    EXPECT_EQ(names(rs).at(6), QStringLiteral("TestMinus7Date"));
}

TEST_F(GetJohnesData, OneCowsChartShowsHerResultsAgainstTheThreshold)
{
    cow(1, day(2018, 1, 1), day(2020, 3, 1));
    // Value and result of each month; threshold 0.25.
    test(1, day(2023, 1, 10), 0.30f, 2);
    test(1, day(2023, 2, 5), 0.10f, 0);
    test(1, day(2023, 2, 20), 0.26f, 2);   // the later result of February is the one shown
    test(1, day(2023, 3, 10), 0.24f, 0);
    test(1, day(2023, 4, 10), 0.10f, 0);
    test(1, day(2023, 5, 10), 1.00f, 2);
    test(1, day(2023, 6, 10), 0.50f, 3);
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 1);
    EXPECT_EQ(names(rs).mid(5, 10), (QStringList{"TestDate", "TestDateSort", "AgeD", "AgeDSort", "AgeM", "AgeMSort",
                                                 "LactNo", "DiM", "DiMSort", "Value"}));
    EXPECT_EQ(status, QStringLiteral("P"));
    // Row 0 is unused and sixteen columns follow. They are filled up to the right-hand end, so six
    // months take rows 11 to 16 and ten blank columns come before.
    ASSERT_EQ(data2.size(), 17u);
    for (std::size_t r = 1; r <= 10; ++r) EXPECT_EQ(cells(data2[r]), (QStringList{" ", "0", "0", "0", "0"}));
    // Label, 0, then the negative, uncertain and positive values.
    const std::vector<QStringList> values{
        {"Jan-23", "0", "0", "0", "20"},  {"Feb-23", "0", "0", "0", "8"},   {"Mar-23", "0", "-8", "0", "0"},
        {"Apr-23", "0", "-60", "0", "0"}, {"May-23", "0", "0", "0", "200"}, {"Jun-23", "0", "0", "0", "0"},
    };
    // Label, then the bars of negative, uncertain, provisionally positive and positive.
    const std::vector<QStringList> statuses{
        {"Jan-23", "0", "0", "4", "0"}, {"Feb-23", "0", "0", "0", "5"}, {"Mar-23", "0", "0", "0", "5"},
        {"Apr-23", "0", "0", "0", "5"}, {"May-23", "0", "0", "0", "5"}, {"Jun-23", "0", "0", "0", "5"},
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A bar is the distance from the threshold in percent: 0.30 against 0.25 gives 20, and
        // 0.10 gives -60. The 4 percent of 0.26 and 0.24 is raised to 8 either way, and the 300 of
        // value 1.00 is cut to 200. June's result of 3 draws no bar, although its value is twice
        // the threshold.
        EXPECT_EQ(cells(data2[11 + i]), values[i]);
        // January's single positive gives a bar of 4 in the provisional column. The second, on 20
        // February, makes her positive at 5, and the later negatives do not lower it.
        EXPECT_EQ(cells(data1[11 + i]), statuses[i]);
    }
}

TEST_F(GetJohnesData, ChartLeavesAGapColumnPerEmptyStretchAndNoValueWithoutAThreshold)
{
    cow(1, day(2018, 1, 1), day(2020, 3, 1));
    test(1, day(2022, 1, 10), 0.30f, 2);
    // The last argument sets a threshold of 0, against which no percentage can be worked out, so
    // December's value cell is empty, not 0. The status needs no threshold: this second positive
    // still gives a bar of 5.
    test(1, day(2022, 12, 10), 0.30f, 2, 0.0f);
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 1);
    ASSERT_EQ(data2.size(), 17u);
    EXPECT_EQ(cells(data2[13]), (QStringList{"Jan-22", "0", "0", "0", "20"}));
    // The ten months without a test shrink to two columns, labelled three and six months after
    // January.
    EXPECT_EQ(cells(data2[14]), (QStringList{"Apr-22", "0", "0", "0", "0"}));
    EXPECT_EQ(cells(data2[15]), (QStringList{"Jul-22", "0", "0", "0", "0"}));
    EXPECT_EQ(cells(data2[16]), (QStringList{"Dec-22", "0", "0", "0", ""}));
    EXPECT_EQ(cells(data1[16]), (QStringList{"Dec-22", "0", "0", "0", "5"}));
}

TEST_F(GetJohnesData, EmptyResultFieldsAreNoResult)
{
    cow(1, day(2018, 1, 1), day(2020, 3, 1));
    test(1, day(2022, 1, 10), 0.30f, 2);
    // A missing value does not stop the result from counting: this negative gets a row, with
    // ValueSort -1, and turns the status from provisionally positive to uncertain.
    run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (1, #02/10/2022#, Null, 0, Null)");
    // A missing result does, even with a value present: March gets neither a row nor a chart
    // column, so February stays in the last place.
    run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (1, #03/10/2022#, 0.5, Null, 0.25)");
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 1);
    EXPECT_EQ(rows(rs, {"TestDate", "Value", "ValueSort", "Result", "Status"}),
              (std::vector<QStringList>{{"10/01/22", "0.30", "0.3", "Pos", "Provisionally Positive"},
                                        {"10/02/22", "", "-1", "Neg", "Uncertain"}}));
    EXPECT_EQ(cells(data2[16]), (QStringList{"Feb-22", "0", "", "0", "0"}));
}

TEST_F(GetJohnesData, RejectedResultLinesGetRowsOfTheirOwn)
{
    auto rejected = std::make_shared<vb::Dictionary>();
    auto add = [&](const char* key, const char* item) {
        rejected->Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(QString::fromLatin1(item)));
    };
    // Parts are split at the bar. In the key the second part picks the record type, blanks around
    // it ignored, the fourth gives the code up to a comma (12), and the last eight digits are day,
    // month and year: 1 February 2009. In the item the third part is the value and the fourth the
    // result.
    add("1| n |x|12,INVALID77|ABC01022009", "x|x|0.55|2");
    // The text abc is no number, so the value stays empty and sorts as -1, yet the result 0 still
    // makes the line negative.
    add("2|D|L|15|ABC01022009", "x|x|abc|0");
    // With E the fourth part is shown as the ear tag and the code stays empty. The x is no result
    // code and gives an empty result with the status Uncertain.
    add("3|D|E|UK123|ABC08022009", "x|x|0.10|x");
    add("4|B|x|x|ABC08022009", "x|x|0.20|0");
    add("5|M|x|7", "x|x|0.20|0");             // no date part: a line without a date
    add("6|M|x|8|ABC31022009", "x|x|0.20|0");  // no such date
    report(CAniHandling::JR_FULL_TEST_DETAILS, QString(), 0, &rejected);
    const QStringList fields{"LSIDNo", "Code", "EarTag", "TestDate", "Value", "ValueSort", "Result", "Status",
                             "RecordType", "RecordTypeSort"};
    // Sorted by record type sort, then code.
    const std::vector<QStringList> want{
        {"0", "", "UK123", "08/02/09", "0.10", "0.1", "", "Uncertain", "2", "4"},
        {"0", "15", "On 01/02/09", "01/02/09", "", "-1", "Neg", "Currently Negative", "2", "4"},
        {"0", "", "On 08/02/09", "08/02/09", "0.20", "0.2", "Neg", "Currently Negative", "3", "5"},
        {"0", "12", "On 01/02/09", "01/02/09", "0.55", "0.55", "Pos", "Provisionally Positive", "4", "6"},
        {"0", "7", "", "", "0.20", "0.2", "Neg", "Currently Negative", "6", "8"},
        {"0", "8", "", "", "0.20", "0.2", "Neg", "Currently Negative", "6", "8"},
    };
    // Each line is judged alone, so the positive of code 12 does not turn the negatives of the
    // other lines into Uncertain.
    EXPECT_EQ(rows(rs, fields), want);
}

TEST_F(GetJohnesData, PlateMarksOfTheFlavourAreStoredAndLinksLeftAlone)
{
    g->conOZRIM = 1;
    const vb::Date sampled = day(2023, 3, 1);
    // On 1 March 2023 she is 62 months old, an age at which a negative cow with three tests is due
    // after 160 days.
    cow(1, day(2018, 1, 1), day(2020, 3, 1));   // negative, three tests, the last 100 days before: not due
    test(1, day(2022, 6, 1), 0.1f, 0);
    test(1, day(2022, 9, 1), 0.1f, 0);
    test(1, day(2022, 11, 21), 0.1f, 0);
    // Counted, it would make her provisionally positive, a status that is due for testing, and her
    // mark would not be NT.
    test(1, sampled, 0.9f, 2);                 // on the sample date: not taken
    cow(2, day(2019, 1, 1), day(2021, 3, 1));   // never tested: due
    cow(3, day(2019, 1, 1), day(2021, 3, 1));   // a line of class 4
    sample(1, sampled, "101", "1", 1, 1, "OLD");
    sample(1, sampled, "102", "1", 1, 1, "OLD");   // her second line keeps its mark
    sample(2, sampled, "103", "2", 2);
    sample(3, sampled, "104", "3", 4);
    sample(0, sampled, "105", "99", 3);
    sample(0, sampled, "106", "98", 2);
    sample(0, sampled, "107", "BLANK", 4);
    report(CAniHandling::JR_XMILKAN_UPDATE, QString());
    jet::RecordsetPtr lines = db->OpenRecordset(
        QStringLiteral("SELECT XMASampleID, XMAJAPlateLoc, XMALSID FROM XMilkAn ORDER BY XMASampleID"), jet::dbOpenSnapshot);
    std::vector<QStringList> got;
    for (; !lines->EOF_(); lines->MoveNext())
        got.push_back({vb::NzStr((*lines)(QStringLiteral("XMASampleID"))), vb::NzStr((*lines)(QStringLiteral("XMAJAPlateLoc"))),
                       vb::CStr((*lines)(QStringLiteral("XMALSID")))});
    const std::vector<QStringList> want{{"101", "NT", "1"},  {"102", "OLD", "1"}, {"103", "TST", "2"}, {"104", "TST", "3"},
                                        {"105", "TST", "0"}, {"106", "", "0"},    {"107", "", "0"}};
    EXPECT_EQ(got, want);
}

TEST_F(GetJohnesData, PseudoAnimalsOfProgrammeTypeNLinkLinesForTheCallOnly)
{
    g->conOZRIM = 1;
    const vb::Date sampled = day(2023, 3, 1);
    sample(0, sampled, "201", "12", 1);
    sample(0, sampled, "202", "BULK1", 1);
    test(0, day(2022, 9, 1), 0.5f, 2, 0.25f, "12");
    test(0, sampled, 0.6f, 2, 0.25f, "12");
    vb::Date sampleDate;
    h.GetJohnesData(rs, data1, data2, QString(), 0, QString(), QString(), QString(), false, false, &status, &colours,
                    &months, false, false, CAniHandling::JR_RESULTS_BY, nullptr, QStringLiteral("N"), &sampleDate);
    EXPECT_EQ(sampleDate.serial, sampled.serial);
    // The test adds no cow, so LSIDNo 1 is a number lent to code 12 for this call. Both results
    // fall to it in one series, which is why the second positive reads Positive. BULK1 has no
    // results and no row.
    EXPECT_EQ(rows(rs, {"LSIDNo", "Code", "TestDate", "LactNo", "Status"}),
              (std::vector<QStringList>{{"1", "12", "01/09/22", "", "Provisionally Positive"},
                                        {"1", "12", "01/03/23", "", "Positive"}}));
    // A link left behind in either table would raise the sum above 0. The outer table merely
    // supplies a row to carry the two sums.
    jet::RecordsetPtr links = db->OpenRecordset(
        QStringLiteral("SELECT (SELECT Sum(XMALSID) FROM XMilkAn) + (SELECT Sum(JALSID) FROM JohnesAn) AS L FROM "
                       "StockTypes WHERE STType = 'B1'"),
        jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng((*links)(QStringLiteral("L"))), 0);
}

TEST_F(GetJohnesData, FullTestDetailsOfTheFlavourShowTheSampleLinesOfTheRecording)
{
    g->conOZRIM = 1;
    const vb::Date sampled = day(2023, 3, 1);
    cow(1, day(2018, 1, 1), day(2020, 3, 1));
    test(1, day(2023, 1, 10), 0.1f, 0);   // before the recording: outside the report's day
    test(1, sampled, 0.4f, 2);
    cow(2, day(2018, 1, 1), day(2020, 3, 1));
    sample(1, sampled, "S1", "1", 4);      // an unknown cow's sample matched to cow 1
    sample(0, sampled, "S2", "77", 1);     // a line no cow matches
    sample(0, sampled, "S3", "12", 1);     // a line number two samples share
    sample(2, sampled, "S4", "12", 1);
    report(CAniHandling::JR_FULL_TEST_DETAILS);
    std::vector<QStringList> got = rows(rs, {"LSIDNo", "Code", "EarTag", "TestDate", "Value", "Status", "RecordType"});
    // Sorted by their texts, so the comparison does not depend on the order the report gives.
    std::sort(got.begin(), got.end());
    // Sharing the line number 12 puts both samples in record type 2, even the one that names cow
    // 2. Cow 1 is Provisionally Positive because this is her first positive.
    const std::vector<QStringList> want{
        {"0", "12", "", "01/03/23", "", "", "2"},
        {"0", "77", "Unknown", "01/03/23", "", "", "1"},
        {"1", "1", "Unknown Cow", "01/03/23", "0.40", "Provisionally Positive", "1"},
        {"2", "12", "", "01/03/23", "", "", "2"},
    };
    EXPECT_EQ(got, want);
    // The ear-tag sort of a cow shown by her match class stays her own.
    rs->setFilter(QStringLiteral("LSIDNo = 1"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("EarTagSort")).Value()), pf->AnimalTagSort(QStringLiteral("UK100001"), true));
    // With the current-status flag the lines are not grouped: the cows' rows only, by status.
    report(CAniHandling::JR_FULL_TEST_DETAILS_CUR_STATUS);
    EXPECT_EQ(rs->Sort(), QStringLiteral("StatusSort DESC, CodeSort"));
    // Cow 2 has a sample but no result, so without the lines she has no row.
    EXPECT_EQ(rows(rs, {"LSIDNo", "RecordType"}), (std::vector<QStringList>{{"1", "1"}}));
}

TEST_F(GetJohnesData, RecordingExceptionsListLinesWithoutACowAndCowsWithoutALine)
{
    g->conOZRIM = 1;
    const vb::Date herdTest = day(2023, 3, 1), before = day(2023, 1, 10);
    cow(2, day(2019, 1, 1), day(2021, 3, 1));   // in milk, tested at the herd test before, no sample now
    test(2, before, 0.1f, 0);
    // She has a result on the earlier date but no herd record, so she must not turn up among the
    // cows without a line.
    test(9, before, 0.1f, 0);                    // an animal outside the herd
    sample(0, herdTest, "301", "55", 1);
    sample(0, herdTest, "302", "BLANK", 1);
    report(CAniHandling::JR_RECORDING_EXCEPTIONS);
    EXPECT_EQ(data1[1][1].ToDouble(), herdTest.serial);
    EXPECT_EQ(data1[1][2].ToDouble(), before.serial);
    const QStringList fields{"LSIDNo", "Code", "SequenceNo", "TestDate", "Status", "LastTestDate", "LastResult",
                             "LastStatus", "TestNow", "RecordType", "RecordTypeSort"};
    // Rows go by RecordTypeSort: 3, 5, 7. Cow 2 was in the herd test before and has no sample now;
    // a negative cow with fewer than three tests is due whatever the interval, so TestNow is True.
    // The BLANK line loses its code and sorts last.
    const std::vector<QStringList> want{
        {"0", "55", "301", "01/03/23", "", "", "", "", "False", "4", "3"},
        {"2", "2", "", "01/03/23", "", "10/01/23", "Neg", "Currently Negative", "True", "8", "5"},
        {"0", "", "302", "01/03/23", "", "", "", "", "False", "3", "7"},
    };
    EXPECT_EQ(rows(rs, fields), want);
}

TEST_F(GetJohnesData, ResultsAreReachedDirectly)
{
    EXPECT_FALSE(h.JT_CheckData());
    std::shared_ptr<jet::ado::Recordset> lines;
    // With no sample lines stored, the pointer stays null rather than becoming an empty recordset,
    // so a caller has to test it before use.
    h.JT_LoadRSXMA(lines);
    EXPECT_FALSE(lines);
    test(5, day(2022, 1, 1), 0.5f, 2);
    test(5, day(2022, 6, 1), 0.5f, 2);
    test(6, day(2022, 6, 1), 0.5f, -1);
    EXPECT_TRUE(h.JT_CheckData());
    jet::RecordsetPtr results;
    h.JT_GetResultsData(results);
    // A DAO recordset counts just the rows visited so far, so the count is right only after moving
    // to the last.
    results->MoveLast();
    EXPECT_EQ(results->RecordCount(), 2);   // a negative result code is left out
    // Asked for one animal, the query keeps her result of -1, which the call for the whole herd
    // leaves out.
    h.JT_GetResultsData(results, 6);
    results->MoveLast();
    EXPECT_EQ(results->RecordCount(), 1);
    // The status rules run over the results of the animals the sample lines name.
    sample(5, day(2022, 7, 1), "401", "5", 1, 0);
    run("UPDATE XMilkAn SET XMAJAPlateID = Null");
    h.JT_LoadRSXMA(lines);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->RecordCount(), 1);
    EXPECT_TRUE(lines->Fields(QStringLiteral("PlateLoc")).Value().IsNull());
    EXPECT_EQ(lines->Fields(QStringLiteral("Seq")).Value().ToDouble(), 401.0);
    h.JT_ProcessSelection();
    // Animal 5 has had two positives run through the object, so this negative continues her series
    // and she stays P. Had nothing been run, a lone negative would give the negative status.
    EXPECT_EQ(h.JT_GetStatus(5, 0, day(2022, 8, 1)), QStringLiteral("P"));
}

} // namespace
} // namespace johnes_test
