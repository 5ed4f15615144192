// Daily recordings built from parlour milkings and samples, and the look-up
// of an animal by its milk-recorder line.
#include "app/imports/driver/ImportFile.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <vector>

using jet::ado::Recordset;

namespace {

const vb::Date D1 = vb::DateSerial(2024, 3, 4);
const vb::Date D2 = D1 + 1;
const vb::Date D3 = D1 + 2;
const vb::Date D4 = D1 + 3;
// Times as fractions of a day, 0.25 and 0.75, added to a whole date.
const double morning = 6.0 / 24, evening = 18.0 / 24;

struct Day {
    vb::Date date;
    double r1, r2, r3;
    double fat;
    QString sampleID;
};

class Staging {
public:
    // The pointers are still empty here and CreateRecordingTables fills them. Its order is daily,
    // yields, samples, while BuildDailyRecordings takes yields before daily.
    Staging() { ImportFile::CreateRecordingTables(daily, yields, samples); }
    void milking(vb::Date when, double milk, long line = 7, bool averages = false, const char* id = "COW7")
    {
        yields->AddNew();
        yields->Fields("LineNo") = vb::Variant(line);
        yields->Fields("RecDate") = vb::Variant(when);
        yields->Fields("Milk") = vb::Variant(milk);
        yields->Fields("AveragesRecording") = vb::Variant(averages);
        yields->Fields("AnimalID") = vb::Variant(QString::fromLatin1(id));
        yields->Update();
    }
    void sample(vb::Date when, double fat, const char* sid, long line = 7, const char* id = "COW7")
    {
        samples->AddNew();
        samples->Fields("LineNo") = vb::Variant(line);
        samples->Fields("RecDate") = vb::Variant(when);
        samples->Fields("Fat") = vb::Variant(fat);
        // Starts as false; the build sets it on the samples it uses, which the samples test
        // counts.
        samples->Fields("Processed") = vb::Variant(false);
        samples->Fields("AnimalID") = vb::Variant(QString::fromLatin1(id));
        samples->Fields("SampleID") = vb::Variant(QString::fromLatin1(sid));
        samples->Update();
    }
    std::vector<Day> build(long perDay, bool keepSurplus)
    {
        ImportFile::BuildDailyRecordings(*yields, *daily, *samples, false, nullptr, perDay, nullptr, true, true,
                                         keepSurplus);
        std::vector<Day> out;
        // Sorted by date, so that days[0] is the earliest day whatever order the rows were written
        // in.
        daily->setSort(QStringLiteral("RecDate ASC"));
        for (daily->MoveFirst(); !daily->EOF_(); daily->MoveNext())
            out.push_back({vb::CDate(daily->Fields("RecDate").Value()), daily->Fields("Rec1").Value().ToDouble(),
                           daily->Fields("Rec2").Value().ToDouble(), daily->Fields("Rec3").Value().ToDouble(),
                           daily->Fields("Fat").Value().ToDouble(), daily->Fields("SampleID").Value().ToString()});
        return out;
    }
    std::shared_ptr<Recordset> daily, yields, samples;
};

// A recording day is dated by its evening: D1 is 10 in the evening and 11 the next morning. The
// first morning's 9 belongs to no day, and the last evening's 14 starts none: it is added to the
// second milking of D2 (13 + 14 = 27) or dropped, as keepSurplus says.
TEST(ImportFileDailyRecordings, TwoMilkingsADayRunFromEveningToNextMorning)
{
    for (const bool keep : {false, true}) {
        Staging s;
        s.milking(D1 + morning, 9);
        s.milking(D1 + evening, 10);
        s.milking(D2 + morning, 11);
        s.milking(D2 + evening, 12);
        s.milking(D3 + morning, 13);
        s.milking(D3 + evening, 14);
        const auto days = s.build(2, keep);
        // ASSERT rather than EXPECT, since the lines below index into days and must not run when
        // it is too short.
        ASSERT_EQ(days.size(), 2u) << keep;
        EXPECT_EQ(days[0].date, D1);
        EXPECT_EQ(days[0].r1, 10);
        EXPECT_EQ(days[0].r2, 11);
        EXPECT_EQ(days[1].date, D2);
        EXPECT_EQ(days[1].r1, 12);
        EXPECT_EQ(days[1].r2, keep ? 13 + 14 : 13);
    }
}

// Each block has a Staging of its own, so no rows carry over from one case to the next.
TEST(ImportFileDailyRecordings, DecisionsOfTheWalk)
{
    // A day with no milkings: the morning after the gap is passed over and
    // the evening starts a new day.
    {
        Staging s;
        s.milking(D1 + morning, 9);
        s.milking(D1 + evening, 10);
        s.milking(D3 + morning, 11);
        s.milking(D3 + evening, 12);
        const auto days = s.build(2, false);
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[0].date, D1);
        EXPECT_EQ(days[0].r1, 10);
        // The 11 of D3's morning is not taken as the second milking of D1, because D2 lies between
        // them.
        EXPECT_EQ(days[0].r2, 0);
        EXPECT_EQ(days[1].date, D3);
        EXPECT_EQ(days[1].r1, 12);
    }
    // One recording a day: the next morning is surplus, kept in Rec1 or dropped.
    for (const bool keep : {false, true}) {
        Staging s;
        s.milking(D1 + evening, 10);
        s.milking(D2 + morning, 11);
        s.milking(D2 + evening, 12);
        s.milking(D3 + morning, 13);
        const auto days = s.build(1, keep);
        ASSERT_EQ(days.size(), 2u);
        // Kept surplus is added to the milking before it: 10 + 11 = 21, and below 12 + 13 = 25.
        EXPECT_EQ(days[0].r1, keep ? 21 : 10);
        EXPECT_EQ(days[1].r1, keep ? 25 : 12);
    }
    // An averages recording is a day of its own; the next day's milkings
    // other than its last are surplus.
    {
        Staging s;
        s.milking(D1 + evening, 25, 7, true);
        s.milking(D2 + morning, 11);
        s.milking(D2 + evening, 12);
        const auto days = s.build(2, false);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].r1, 25);
        // D2's last milking, 12, becomes the second milking of the averages day, and the 11 before
        // it is dropped because keepSurplus is false.
        EXPECT_EQ(days[0].r2, 12);
    }
    // A first milking of 0 kg with no sample starts nothing; milkings that
    // are not the last of their day are passed over until one is.
    {
        Staging s;
        s.milking(D1 + evening, 0);
        s.milking(D3 + morning, 11);
        s.milking(D3 + evening, 12);
        const auto days = s.build(2, true);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].date, D3);
        // 12 and not 23, although keepSurplus is true: the morning's 11 came before any day had
        // started, so there was nothing to add it to.
        EXPECT_EQ(days[0].r1, 12);
        EXPECT_EQ(days[0].r2, 0);
    }
    // A cow with a single milking on her first day starts with it.
    {
        Staging s;
        s.milking(D1 + evening, 10);
        s.milking(D2 + morning, 11);
        const auto days = s.build(2, false);
        ASSERT_EQ(days.size(), 1u);
        // Unlike the 9 in the cases above, this milking has no later one on its day, so it is the
        // day's last and can start the walk.
        EXPECT_EQ(days[0].r1, 10);
        EXPECT_EQ(days[0].r2, 11);
    }
}

// A sample dated D1 joins the row dated D1, even though that row's second milking was on D2.
// Samples on days without a row get rows of their own, provided the cow has milkings somewhere.
TEST(ImportFileDailyRecordings, SamplesJoinTheirDayOrBecomeDaysOfTheirOwn)
{
    Staging s;
    s.milking(D1 + morning, 9);
    s.milking(D1 + evening, 10);
    s.milking(D2 + morning, 11);
    s.sample(D1, 4.1, "S1");
    // Two samples after the cow's last recording day: both are written.
    s.sample(D3, 4.3, "S3");
    s.sample(D4, 4.4, "S4");
    // A line with no milkings at all is never written.
    s.sample(D1, 3.9, "X1", 99, "COW99");
    const auto days = s.build(2, false);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].date, D1);
    EXPECT_EQ(days[0].r1, 10);
    EXPECT_EQ(days[0].r2, 11);
    EXPECT_DOUBLE_EQ(days[0].fat, 4.1);
    EXPECT_EQ(days[0].sampleID, QStringLiteral("S1"));
    EXPECT_EQ(days[1].sampleID, QStringLiteral("S3"));
    // A day made from a sample alone carries no milk.
    EXPECT_EQ(days[1].r1 + days[1].r2 + days[1].r3, 0);
    EXPECT_EQ(days[2].sampleID, QStringLiteral("S4"));
    long processed = 0;
    for (s.samples->MoveFirst(); !s.samples->EOF_(); s.samples->MoveNext())
        processed += s.samples->Fields("Processed").Value().ToBool();
    EXPECT_EQ(processed, 3);
}

// With 0 recordings a day both milkings are left out, even with keepSurplus true, but they still
// show that the line has milkings, so S2 is written. Without any milkings, the same sample writes
// nothing.
TEST(ImportFileDailyRecordings, NoRecordingsADayLeavesOnlySamplesAndNoMilkingsWritesNothing)
{
    Staging s;
    s.milking(D1 + evening, 10);
    s.milking(D2 + evening, 12);
    s.sample(D2, 4.0, "S2");
    const auto days = s.build(0, true);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].sampleID, QStringLiteral("S2"));
    EXPECT_EQ(days[0].r1, 0);

    Staging none;
    none.sample(D2, 4.0, "S2");
    EXPECT_TRUE(none.build(2, true).empty());
}

// The function has to look at later rows to answer, so the test checks that the recordset still
// stands on the row it was asked about.
TEST(ImportFileDailyRecordings, LastMilkingOfDayLeavesTheRowWhereItWas)
{
    Staging s;
    s.milking(D1 + morning, 9);
    s.milking(D1 + evening, 10);
    s.milking(D3 + morning, 11);
    s.milking(D3 + morning, 12, 8);
    s.yields->MoveFirst();
    bool later = false;
    long next = 0;
    // The evening milking of D1 still follows, so the morning's is not the last.
    EXPECT_FALSE(ImportFile::IsLastMilkingOfDay(*s.yields, later, next));
    EXPECT_EQ(s.yields->Fields("Milk").Value().ToDouble(), 9);
    s.yields->MoveNext();
    EXPECT_TRUE(ImportFile::IsLastMilkingOfDay(*s.yields, later, next));
    EXPECT_TRUE(later);
    // The next day with a milking, as a whole date serial: D3, since D2 has none.
    EXPECT_EQ(next, long(D3.serial));
    s.yields->MoveNext();
    EXPECT_TRUE(ImportFile::IsLastMilkingOfDay(*s.yields, later, next));
    EXPECT_FALSE(later);
}

// Builds the animal list in memory from tuples of number, line, age in days and milk status. The
// line is a text field, so "42" and "0042" stay different values.
std::shared_ptr<Recordset> animalList(std::initializer_list<std::tuple<long, const char*, double, const char*>> rows)
{
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("XLSIDNo"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("XLSMROID"), jet::ado::adVarWChar, 10);
    rs->Fields().Append(QStringLiteral("AgeInDays"), jet::ado::adDouble);
    rs->Fields().Append(QStringLiteral("MilkStatus"), jet::ado::adVarWChar, 1);
    rs->Open();
    for (const auto& [id, line, age, status] : rows) {
        rs->AddNew();
        rs->Fields("XLSIDNo") = vb::Variant(id);
        rs->Fields("XLSMROID") = vb::Variant(QString::fromLatin1(line));
        rs->Fields("AgeInDays") = vb::Variant(age);
        rs->Fields("MilkStatus") = vb::Variant(QString::fromLatin1(status));
        rs->Update();
    }
    return rs;
}

// The line is passed by reference and may come back in the spelling of the animal found, so it is
// set afresh before each call.
TEST(ImportFileLineLookUp, NumericLinesCompareAsNumbersAndAgeSettlesSeveral)
{
    auto list = animalList({{1, "42", 400, "M"}, {2, "0042", 900, "M"}, {3, "A42", 500, "D"}, {4, "43", 700, "D"}});
    long matches = 0;
    QString line = QStringLiteral("42");
    // "42" and "0042" are both the number 42, hence two matches. With no flag set the younger
    // animal wins, 400 days against 900.
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *list, false, false, false, false, matches), 1);
    EXPECT_EQ(matches, 2);
    line = QStringLiteral("42");
    // The third flag turns the choice to the older animal, and the line takes her spelling.
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *list, false, false, true, false, matches), 2);
    EXPECT_EQ(line, QStringLiteral("0042"));
    line = QStringLiteral("42");
    // With the last flag set, several matches give 0 instead of a choice by age.
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *list, false, false, false, true, matches), 0);
    // The spaces around the line are ignored, and a line with a letter in it compares as text, so
    // it matches one animal only.
    line = QStringLiteral(" A42 ");
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *list, false, false, false, false, matches), 3);
    EXPECT_EQ(matches, 1);
    line = QStringLiteral("44");
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *list, false, true, false, false, matches), 0);

    // Prefer in milk: only dry cows match, so the search falls back to all.
    auto dry = animalList({{5, "8", 300, "D"}, {6, "8", 800, "D"}});
    line = QStringLiteral("8");
    // Both cows are dry, so the preference drops away and age decides: 300 days before 800.
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *dry, false, true, false, false, matches), 5);
    line = QStringLiteral("8");
    // The first flag is strict where the second only prefers: dry cows are refused and nothing is
    // found.
    EXPECT_EQ(Animal_Functions::FindAnimalByLineNo(line, *dry, true, false, false, false, matches), 0);
}

// The number is tried again with zeros in front until the list holds it, and the line keeps the
// form that was found.
TEST(ImportFileLineLookUp, MilkRecorderNumberTriesLeadingZeros)
{
    auto list = animalList({{1, "0042", 400, "M"}, {2, "7", 400, "M"}, {3, "7", 500, "D"}});
    QString line = QStringLiteral("42");
    EXPECT_EQ(Animal_Functions::FindAnimalByMROID(line, *list, false, false), 1);
    EXPECT_EQ(line, QStringLiteral("0042"));
    line = QStringLiteral("7");
    // Two animals hold "7". Either flag on its own settles on animal 2, the one in milk; with
    // neither set the answer is 0, as for no match.
    EXPECT_EQ(Animal_Functions::FindAnimalByMROID(line, *list, true, false), 2);
    line = QStringLiteral("7");
    EXPECT_EQ(Animal_Functions::FindAnimalByMROID(line, *list, false, true), 2);
    line = QStringLiteral("7");
    EXPECT_EQ(Animal_Functions::FindAnimalByMROID(line, *list, false, false), 0);
    line = QStringLiteral("55");
    EXPECT_EQ(Animal_Functions::FindAnimalByMROID(line, *list, false, false), 0);
    // A failed search changes the line too: it comes back padded to six characters, so a caller
    // that needs the original must keep a copy.
    EXPECT_EQ(line, QStringLiteral("000055"));
}

} // namespace
