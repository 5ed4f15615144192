// The report object's chart settings, colour splitter and axis scaler.
#include "libs/animals/reports/CReports.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The using declarations make these members public in the derived type, so the tests reach them
// without any change to CReports.
struct SettingsReports : CReports {
    using CReports::GetRGBFromColour;
    using CReports::m_dicChartSettings;
    using CReports::SetDefaultChartSettings;
};

// The scaler returns a new maximum together with a number of divisions that gives whole steps. 21
// becomes 25 in 5 steps of 5, 51 becomes 60 in 6 steps of 10, and 151 becomes 165 in 15 steps of
// 11. Zero and negative maxima stay as they are with 5 divisions. 300 goes on to 315 although 15
// divides it already, while 150 stays.
TEST(CReports_Settings, SetGraphScaleRoundsEachMaximumToWholeDivisions)
{
    struct Case {
        std::int32_t max, newMax, divisions;
    } cases[] = {{0, 0, 5},     {1, 1, 5},     {-3, -3, 5},    {2, 2, 10},    {7, 7, 7},
                 {20, 20, 20},  {21, 25, 5},   {49, 50, 10},   {50, 50, 10},  {51, 60, 6},
                 {150, 150, 15}, {151, 165, 15}, {300, 315, 15}};
    CReports r;
    for (const Case& c : cases) {
        // The second pair is worked out on its own: 7 stays 7 beside every case.
        std::int32_t max1 = c.max, scale1 = -1, max2 = 7, scale2 = -1;
        // All four arguments are both read and written, so fresh variables are needed for each
        // case.
        r.SetGraphScale(max1, scale1, max2, scale2);
        EXPECT_EQ(max1, c.newMax) << c.max;
        EXPECT_EQ(scale1, c.divisions) << c.max;
        EXPECT_EQ(max2, 7) << c.max;
        EXPECT_EQ(scale2, 7) << c.max;
        // The same maximum as the second pair.
        std::int32_t a = 3, sa = 0, b = c.max, sb = 0;
        r.SetGraphScale(a, sa, b, sb);
        EXPECT_EQ(b, c.newMax) << c.max;
        EXPECT_EQ(sb, c.divisions) << c.max;
    }
}

TEST(CReports_Settings, SetGraphScaleOverflowsPastTheLargestWholeNumber)
{
    CReports r;
    // This is 2,147,483,644. The next multiple of 15 is 2,147,483,655, which no longer fits into
    // 32 bits, so rounding up must raise the error instead of wrapping to a negative maximum.
    std::int32_t max1 = std::numeric_limits<std::int32_t>::max() - 3, s1 = 0, max2 = 1, s2 = 0;
    try {
        r.SetGraphScale(max1, s1, max2, s2);
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

// Red sits in the lowest byte and blue in the third, the reverse of the usual web notation:
// 0x123456 gives red 0x56, green 0x34 and blue 0x12, and 16711680, which is 0xFF0000, is pure
// blue.
TEST(CReports_Settings, GetRGBFromColourSplitsRedGreenBlue)
{
    struct Case {
        std::int32_t colour, red, green, blue;
    } cases[] = {{255, 255, 0, 0}, {16711680, 0, 0, 255}, {0, 0, 0, 0}, {0x00FF00, 0, 255, 0}, {0x123456, 0x56, 0x34, 0x12}};
    for (const Case& c : cases) {
        std::int32_t r = -1, g = -1, b = -1;
        SettingsReports::GetRGBFromColour(c.colour, r, g, b);
        EXPECT_EQ(r, c.red) << c.colour;
        EXPECT_EQ(g, c.green) << c.colour;
        EXPECT_EQ(b, c.blue) << c.colour;
    }
}

TEST(CReports_Settings, DefaultChartSettingsAskTheScreenForTheEnumerationsAndHoldOneEntryPerKey)
{
    SettingsReports r;
    auto helper = std::make_shared<CReportsEvents>();
    QStringList asked;
    // The three callbacks stand in for the screen, note the order in which they are asked and fill
    // the dictionary they are handed. They hold asked by reference, so they may run only while
    // this test does. Each empties the dictionary first, so a second round leaves just its own
    // entries.
    helper->InitChartType = [&asked](vb::DictionaryPtr& d) {
        asked << QStringLiteral("type");
        d->RemoveAll();
        d->Add(QStringLiteral("3DBAR"), 0);
        d->Add(QStringLiteral("2DBAR"), 1);
    };
    helper->InitAxisOrientation = [&asked](vb::DictionaryPtr& d) {
        asked << QStringLiteral("orientation");
        d->RemoveAll();
        d->Add(QStringLiteral("HORIZONTAL"), 0);
        d->Add(QStringLiteral("UP"), 2);
    };
    helper->InitLegendLocation = [&asked](vb::DictionaryPtr& d) {
        asked << QStringLiteral("legend");
        d->RemoveAll();
        d->Add(QStringLiteral("TOPRIGHT"), 2);
    };
    // The helper has to be in place before the defaults are set, since the enumeration values come
    // from it.
    r.HelperClass(helper);
    r.SetDefaultChartSettings();
    // A changed title between the two calls shows that the second call puts the defaults back
    // instead of keeping what was there.
    r.m_dicChartSettings->SetItem(QStringLiteral("CHARTTITLE"), QStringLiteral("Old title"));
    r.SetDefaultChartSettings();

    EXPECT_EQ(asked, (QStringList{"type", "orientation", "legend", "type", "orientation", "legend"}));
    const vb::Dictionary& d = *r.m_dicChartSettings;
    // Still 32 after two calls: the second one replaced the entries and added none.
    EXPECT_EQ(d.Count(), 32);
    // These numbers come from the callbacks above: 1 is their "2DBAR", 0 their "HORIZONTAL" and 2
    // both their "UP" and their "TOPRIGHT".
    EXPECT_EQ(vb::CLng(*d.Find(QStringLiteral("CHARTTYPE"))), 1);
    EXPECT_EQ(vb::CLng(*d.Find(QStringLiteral("CHARTXAXISORIENTATION"))), 0);
    EXPECT_EQ(vb::CLng(*d.Find(QStringLiteral("CHARTYAXISORIENTATION"))), 2);
    EXPECT_EQ(vb::CLng(*d.Find(QStringLiteral("CHARTLEGENDLOCATION"))), 2);
    EXPECT_EQ(vb::CStr(*d.Find(QStringLiteral("CHARTTITLE"))), QString());
    EXPECT_TRUE(vb::CBool(*d.Find(QStringLiteral("CHARTVALUESCALEAUTO"))));
    EXPECT_EQ(vb::CDbl(*d.Find(QStringLiteral("CHARTVALUESCALEMAX"))), 10.0);
    EXPECT_EQ(vb::CLng(*d.Find(QStringLiteral("CHARTVALUESCALEMAJORY2"))), 1);
    const vb::VariantArray& data = d.Find(QStringLiteral("CHARTDATA"))->ArrayRef();
    // Must stop the test on failure, because front and back of an empty array may not be read.
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(vb::CLng(data.front()), 1);
    EXPECT_EQ(vb::CLng(data.back()), 9);
    EXPECT_TRUE(d.Exists(QStringLiteral("CHARTLEGENDTEXT6")));
    EXPECT_TRUE(d.Exists(QStringLiteral("CHARTDONTSETGRAPHDATA")));
}

} // namespace
