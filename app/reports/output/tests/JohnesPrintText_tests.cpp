// The Johne's reports' printed extras: the colour table of the test
// statuses, the interpretation notes and the herd summary blocks.
#include "app/reports/output/JohnesPrintText.h"

#include <gtest/gtest.h>

namespace {

// Each status has its own RGB triple, so an entry taken from the wrong key or put in the wrong
// place changes the string the tests compare.
vb::DictionaryPtr colours()
{
    auto d = std::make_shared<vb::Dictionary>();
    // A colour is one Variant holding a three-element array in the order red, green, blue: 255,
    // 128, 0 must come out as \red255\green128\blue0.
    const auto rgb = [](int r, int g, int b) { return vb::Variant(vb::VariantArray{r, g, b}); };
    d->SetItem(QStringLiteral("POSITIVE_TEXT"), rgb(255, 0, 0));
    d->SetItem(QStringLiteral("UNCERTAIN_TEXT"), rgb(255, 128, 0));
    d->SetItem(QStringLiteral("NEGATIVE_TEXT"), rgb(0, 128, 0));
    d->SetItem(QStringLiteral("UNKNOWN_TEXT"), rgb(128, 128, 128));
    d->SetItem(QStringLiteral("PROVISIONALLYPOSITIVE_TEXT"), rgb(200, 0, 200));
    return d;
}

} // namespace

TEST(JohnesPrintText, ColourTablesByCode)
{
    // The empty entry before the first semicolon is RTF's default colour 0, so positive, uncertain
    // and negative become \cf1 to \cf3. The closing red is not read from the dictionary: the null
    // case below still prints it.
    EXPECT_EQ(johnesprint::ColourTable(QStringLiteral("JFTD"), colours()),
              QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;\\red255\\green128\\blue0;\\red0\\green128\\blue0;"
                             "\\red255\\green0\\blue0;}"));
    // This code adds unknown as \cf4 and provisionally positive as \cf5, and has no closing red
    // entry.
    EXPECT_EQ(johnesprint::ColourTable(QStringLiteral("JHSG"), colours()),
              QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;\\red255\\green128\\blue0;\\red0\\green128\\blue0;"
                             "\\red128\\green128\\blue128;\\red200\\green0\\blue200;}"));
    // No colours kept: every status black, the table still whole.
    EXPECT_EQ(johnesprint::ColourTable(QStringLiteral("JCSR"), nullptr),
              QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;"
                             "\\red255\\green0\\blue0;}"));
}

TEST(JohnesPrintText, InterpretationNotesAndHerdSummaryBlocks)
{
    const QStringList notes = johnesprint::InterpretationFooter();
    // Fatal on a wrong count, because the checks below index as far as entry 12.
    ASSERT_EQ(notes.size(), 13);
    EXPECT_EQ(notes[0], QStringLiteral("{\\b Interpretation \\b0}"));
    for (int i : {1, 3, 5, 7, 9, 11}) EXPECT_TRUE(notes[i].isEmpty()) << i;
    EXPECT_TRUE(notes[4].startsWith(QStringLiteral("{\\cf1 Cows that are confirmed POSITIVE")));
    EXPECT_TRUE(notes[12].contains(QStringLiteral("Further tests such a faecal PCR")));

    // Values are picked by position, not by name: index 1 is the bulk value, 5 the positive
    // percentage and 8 the negative one.
    const std::vector<QString> v{{}, QStringLiteral("0.12"), QStringLiteral("Negative"), QStringLiteral("01/03/2021"),
                                 {},  QStringLiteral("15"),  QStringLiteral("0"),        QStringLiteral("5"),
                                 QStringLiteral("80"), QStringLiteral("0")};
    const QStringList grid = johnesprint::HerdSummaryBlock(QStringLiteral("JHSF"), v);
    ASSERT_EQ(grid.size(), 8);
    EXPECT_EQ(grid[0], QStringLiteral("{\\ql Bulk Value:  \\par}|{\\ql 0.12 \\par}"));
    EXPECT_EQ(grid[3], QStringLiteral("\\SPLIT"));
    // v[5] is printed inside \cf1, which is the positive colour in the tables above.
    EXPECT_EQ(grid[4], QStringLiteral("{\\ql Percentage of Tests Positive:  \\par}|{\\qr \\cf1 15 \\cf0 \\par}"));
    EXPECT_EQ(grid[7], QStringLiteral("\\SIZES 1500|7650|1000|8750|4000|11100|500|13650"));

    const QStringList chart = johnesprint::HerdSummaryBlock(QStringLiteral("JHSG"), v);
    ASSERT_EQ(chart.size(), 10);
    // \cf5 exists only because the JHSG table has a fifth colour, so the table's order and these
    // blocks must change together.
    EXPECT_EQ(chart[5],
              QStringLiteral("{\\qr Percentage of Herd {\\b0 {\\cf5 Provisionally Positive \\cf0} \\b0}:  \\par}|{\\qr 0 \\par}"));
    EXPECT_EQ(chart[7], QStringLiteral("{\\qr Percentage of Herd {\\b0 {\\cf3 Negative \\cf0} \\b0}:  \\par}|{\\qr 80 \\par}"));
    EXPECT_EQ(chart[9], QStringLiteral("\\SIZES 1500|7500|1000|8600|3400|10700|500|14050"));

    // Having a colour table does not mean having a summary: this code gets an empty list.
    EXPECT_TRUE(johnesprint::HerdSummaryBlock(QStringLiteral("JFTD"), v).isEmpty());
    // value(0) gives an empty string if the list is empty, so a lost block fails the comparison
    // instead of indexing out of range.
    EXPECT_EQ(johnesprint::HerdSummaryBlock(QStringLiteral("JHSF"), {}).value(0),
              QStringLiteral("{\\ql Bulk Value:  \\par}|{\\ql  \\par}"))
        << "missing values print empty";
}
