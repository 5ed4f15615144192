// Johne's status rules, texts and colours.
#include "libs/animals/fertility/CAniHandling.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

TEST(CAniHandling_Johnes, StatusCodesGiveTheirTextsSortsAndColours)
{
    struct Case {
        const char* code;
        bool shortText, veryShort, bulk;
        const char* text;
        int sort;
        std::int32_t colour;
        int r, g, b, rt, gt, bt;
    };
    // The colour packs red + 256 * green + 65536 * blue, so it must agree with the row's r, g and
    // b: U has 255 + 256 * 128 for 255, 128, 0. The Unknown colour is no such sum, and the cast
    // makes it negative. Very short wins over short and also works without it. A lower-case p is
    // Unknown, as codes are matched by case.
    const Case cases[] = {
        {"-", false, false, false, "Currently Negative", 1, 0 + 256 * 255, 0, 255, 0, 0, 128, 0},
        {"-", true, false, false, "Currently Neg", 1, 0 + 256 * 255, 0, 255, 0, 0, 128, 0},
        {"-", true, true, false, "Negative", 1, 0 + 256 * 255, 0, 255, 0, 0, 128, 0},
        {"U", false, false, false, "Uncertain", 2, 255 + 256 * 128, 255, 128, 0, 234, 117, 0},
        {"PP", true, false, false, "Provisionally Pos", 3, 255 + 256 * 128 + 65536 * 255, 255, 128, 255, 255, 80, 255},
        {"PP", false, true, false, "Prov Pos", 3, 255 + 256 * 128 + 65536 * 255, 255, 128, 255, 255, 80, 255},
        {"PP", false, false, true, "Positive", 4, 255, 255, 0, 0, 255, 0, 0},   // bulk tank
        {"P", true, false, false, "Positive", 4, 255, 255, 0, 0, 255, 0, 0},
        {"", false, false, false, "Unknown", 0, static_cast<std::int32_t>(0x8000000F), 192, 192, 192, 80, 80, 80},
        {"p", false, false, false, "Unknown", 0, static_cast<std::int32_t>(0x8000000F), 192, 192, 192, 80, 80, 80},
    };
    CAniHandling h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The text comes back in the string that carried the code in, hence a new one for each
        // case.
        QString s = QString::fromLatin1(c.code);
        // No case expects -9, so an output that the call leaves unset fails the comparison.
        std::int32_t sort = -9, colour = -9, r = -9, g = -9, b = -9, rt = -9, gt = -9, bt = -9;
        h.JT_GetStatusString(s, &sort, &colour, c.shortText, &r, &g, &b, c.bulk, &rt, &gt, &bt, c.veryShort);
        EXPECT_EQ(s, QLatin1String(c.text));
        EXPECT_EQ(sort, c.sort);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ((std::vector<int>{r, g, b, rt, gt, bt}), (std::vector<int>{c.r, c.g, c.b, c.rt, c.gt, c.bt}));
    }
}

TEST(CAniHandling_Johnes, StatusFollowsTheResultsFedInDateOrder)
{
    struct Case {
        std::vector<std::int16_t> results;
        std::vector<const char*> statuses;
    };
    // A second positive gives P even with a negative between, and P then stays. After a single
    // positive, or a result of 3, two negatives still read U and the third returns her to
    // negative.
    const Case cases[] = {
        {{2, 0, 2}, {"PP", "U", "P"}},
        {{2, 0, 2, 0, 0, 0}, {"PP", "U", "P", "P", "P", "P"}},   // positive for the rest of the series
        {{0, 2, 0, 0, 0}, {"-", "PP", "U", "U", "-"}},
        {{2, 2}, {"PP", "P"}},
        {{1, 1, 1}, {"U", "U", "U"}},
        {{0, 1}, {"-", "U"}},
        {{3, 0, 0, 0}, {"U", "U", "U", "-"}},
    };
    // One object serves all the cases and remembers the series between calls. The flag passed as i
    // == 0 starts a new one; without it animal 7 would carry her earlier results into the next
    // case.
    CAniHandling h;
    for (const Case& c : cases) {
        std::vector<QString> got;
        for (std::size_t i = 0; i < c.results.size(); ++i)
            got.push_back(h.JT_GetStatus(7, c.results[i], vb::Date(), i == 0));
        std::vector<QString> want;
        for (const char* w : c.statuses) want.push_back(QString::fromLatin1(w));
        EXPECT_EQ(got, want);
    }
    // Another animal starts a series of her own; animal 0 judges each result alone.
    h.JT_GetStatus(7, 2, vb::Date(), true);
    // Animal 7 has just had a positive, so if 8 shared her series this one would give P. No flag
    // is passed: the change of number is enough.
    EXPECT_EQ(h.JT_GetStatus(8, 2, vb::Date()), QStringLiteral("PP"));
    EXPECT_EQ(h.JT_GetStatus(0, 2, vb::Date()), QStringLiteral("PP"));
    EXPECT_EQ(h.JT_GetStatus(0, 2, vb::Date()), QStringLiteral("PP"));
    QString word;
    // The word describes the single result, not the status: result 2 gives Pos where the status
    // would be PP. The last flag asks for the long word, Uncertain in place of Unc.
    h.JT_GetStatus(1, 3, vb::Date(), true, &word, true);
    EXPECT_EQ(word, QStringLiteral("Uncertain"));
    h.JT_GetStatus(1, 1, vb::Date(), true, &word);
    EXPECT_EQ(word, QStringLiteral("Unc"));
    h.JT_GetStatus(1, 2, vb::Date(), true, &word);
    EXPECT_EQ(word, QStringLiteral("Pos"));
}

TEST(CAniHandling_Johnes, TestIsDueByStatusTestsAgeAndInterval)
{
    const vb::Date last = vb::DateSerial(2023, 1, 1);
    const vb::Date dob60 = vb::DateSerial(2018, 1, 1);   // 60 to 65 months at the new tests of 2023
    struct Case {
        const char* name;
        vb::Date last;
        int days;
        const char* status;
        int tests;
        vb::Date dob;
        int lactation;
        bool due;
    };
    // Having no earlier test decides before the status does: P is due there, yet not due 400 days
    // after a test. For a negative cow with three tests, age sets the wait, and the pairs a day
    // apart pin the limits. 1 January plus 159 days is 9 June 2023, when a cow born on 1 January
    // 2018 is 65 months old; she falls due on the 10th. Without a birth date the lactation number
    // stands in for the age.
    const Case cases[] = {
        {"never tested, positive", vb::Date(), 10, "P", 5, dob60, 2, true},
        {"positive", last, 400, "P", 5, dob60, 2, false},
        {"uncertain", last, 1, "U", 5, dob60, 2, true},
        {"provisional", last, 1, "PP", 5, dob60, 2, true},
        {"no status", last, 1, "", 5, dob60, 2, true},
        {"negative, two tests", last, 1, "-", 2, dob60, 2, true},
        {"65 months, 159 days", last, 159, "-", 3, dob60, 2, false},
        {"65 months, 160 days", last, 160, "-", 3, dob60, 2, true},
        {"over 67 months, 359 days", last, 359, "-", 3, vb::DateSerial(2017, 3, 1), 2, false},
        {"over 67 months, 360 days", last, 360, "-", 3, vb::DateSerial(2017, 3, 1), 2, true},
        {"48 months", last, 5, "-", 3, vb::DateSerial(2019, 1, 1), 2, true},
        {"third lactation, no birth date, 159 days", last, 159, "-", 3, vb::Date(), 3, false},
        {"third lactation, no birth date, 160 days", last, 160, "-", 3, vb::Date(), 3, true},
        {"second lactation, no birth date", last, 20, "-", 3, vb::Date(), 2, true},
        {"fourth lactation, no birth date", last, 300, "-", 3, vb::Date(), 4, false},
    };
    CAniHandling h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vb::Date next{(c.last.serial == 0 ? last.serial : c.last.serial) + c.days};
        EXPECT_EQ(h.JT_TestNow(c.lactation, c.last, next, QString::fromLatin1(c.status),
                               static_cast<std::int16_t>(c.tests), c.dob),
                  c.due);
    }
}

} // namespace
