// Johne's status texts and colours, and the colour dictionary handed back
// with an animal's Johne's data.
#include "libs/animals/fertility/CAniHandling.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of codes through JT_GetStatusString, which takes the code in its first argument and
// overwrites it with the text. Codes are case-sensitive: "P" is Positive, while "p" gives the same
// Unknown result as an empty code.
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
    // Each colour packs its first three components as r + 256 * g + 65536 * b, so Uncertain is 255
    // + 256 * 128 = 33023. Unknown is the exception: its value has the top bit set and cannot be
    // derived from 192, 192, 192. The very short text wins when both short flags are set, and the
    // bulk flag turns "PP" into a full Positive, sort 4 included.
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
        QString s = QString::fromLatin1(c.code);
        // No row expects -9, so an output left unwritten fails the comparison.
        std::int32_t sort = -9, colour = -9, r = -9, g = -9, b = -9, rt = -9, gt = -9, bt = -9;
        h.JT_GetStatusString(s, &sort, &colour, c.shortText, &r, &g, &b, c.bulk, &rt, &gt, &bt, c.veryShort);
        EXPECT_EQ(s, QLatin1String(c.text));
        EXPECT_EQ(sort, c.sort);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ((std::vector<int>{r, g, b, rt, gt, bt}), (std::vector<int>{c.r, c.g, c.b, c.rt, c.gt, c.bt}));
    }
}

TEST(CAniHandling_Johnes, AnimalDataCarryTheStatusColoursAndAYearWindow)
{
    CAniHandling h;
    std::shared_ptr<jet::ado::Recordset> tests;
    std::vector<std::vector<vb::Variant>> results, statuses;
    // Starts non-empty, so the later check proves that the call clears it.
    QString status = QStringLiteral("old");
    vb::DictionaryPtr colours;
    long months = 0;
    h.GetJohnesData(tests, results, statuses, 102, status, colours, months, 2);
    ASSERT_TRUE(tests);
    // Both ends true at once means an open recordset without rows.
    EXPECT_TRUE(tests->EOF_() && tests->BOF_());
    EXPECT_EQ(status, QString());
    EXPECT_EQ(months, 12);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->Count(), 10);
    // The entries hold colour components in red, green, blue order, matching the table above: 255
    // and 0 for Positive, and a green of 128 for the Negative text.
    const auto& pos = colours->Item(vb::Variant(QStringLiteral("POSITIVE"))).ArrayRef();
    EXPECT_EQ(pos[0].ToLong(), 255);
    EXPECT_EQ(pos[1].ToLong(), 0);
    const auto& negText = colours->Item(vb::Variant(QStringLiteral("NEGATIVE_TEXT"))).ArrayRef();
    EXPECT_EQ(negText[1].ToLong(), 128);
    // Without an open data set no result is on file.
    EXPECT_FALSE(h.JT_CheckData());
}

} // namespace
