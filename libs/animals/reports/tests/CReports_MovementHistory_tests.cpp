// The movement history grid: the herd layout's re-tag pairs and holding
// rows, its widths and breed heading; the market and abattoir layout's
// headings by mode, its sexes, holding rows and count line, and the keys a
// holding row takes around a sort; the days and months toggle.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_MovementHistory_tests {

namespace {

// The herd layout's column keys in grid order. The position matters: the report's own map must
// have the same 33 keys, with UseIDMark last at 32.
const std::vector<const char*> kHerd = {
    "LSIDNo",      "MovementDate",  "MovementDateSort", "AgeInDays",       "AgeInMonths",   "LSIDType",
    "LSEarTag",    "LSEarTagSort",  "LSMgtCode",        "LSDoB",           "LSDoBSort",     "LSSex",
    "BrdOfficial", "ClrCode",       "LSEarTagDam",      "LSEarTagDamSort", "MovementType",  "NABusNameSource",
    "NAMAFFHoldSource", "NABusNameDest", "NAMAFFHoldDest", "LSEarTagSire", "UseBatchNo",   "MoveDesc",
    "UseLSIDNo",   "UseType",       "UseSubType",       "UseLSSize",       "UseID",         "MoveIDType",
    "MoveSource",  "MoveDest",      "UseIDMark"};

// The market layout's columns (market order).
const std::vector<const char*> kMarket = {
    "LSIDNo", "MovementDate", "MovementDateSort", "MovementDateTimeSort", "MovementDateActual", "LotNo", "LotNoSort",
    "LSEarTag", "LSEarTagSort", "LSIDTypeDisp", "LSDoB", "LSDoBSort", "AgeInDays", "AgeInMonths", "LSSex",
    "BrdOfficial", "ClrCode", "ClaimStatus", "FullCategory", "NABusNameSource", "MovementDateOther",
    "MovementDateOtherSort", "MovementDateTimeOtherSort", "MovementDateOtherActual", "SampleID", "DestNAID",
    "DestBusName", "LSIDType", "NAMAFFHoldSource", "NABusNameDest", "NAMAFFHoldDest", "LSEarTagSire", "UseBatchNo",
    "UseLSIDNo", "UseType", "UseSubType", "UseLSSize", "UseID", "MoveIDType", "MoveSource", "MoveDest", "UseIDMark",
    "InvNet", "MoveRegStatus", "CarcassOwner", "ScannedInd", "NAFABBL", "NAOrganic", "NAOtherRef", "Sort", "SubSort1"};

// The kill order of kills: the same keys, the first 27 in another order.
const std::vector<const char*> kKill = [] {
    // Only the leading 27 keys are spelled out; the rest are appended from kMarket, which must
    // therefore be defined above this list. A key moved across that boundary in kMarket would be
    // doubled or lost here.
    std::vector<const char*> keys = {
        "LSIDNo", "MovementDate", "MovementDateSort", "MovementDateTimeSort", "MovementDateActual", "AgeInDays",
        "AgeInMonths", "LotNo", "LotNoSort", "SampleID", "DestNAID", "DestBusName", "LSEarTag", "LSEarTagSort",
        "LSIDTypeDisp", "LSDoB", "LSDoBSort", "LSSex", "BrdOfficial", "ClrCode", "ClaimStatus", "FullCategory",
        "MovementDateOther", "MovementDateOtherSort", "MovementDateTimeOtherSort", "MovementDateOtherActual",
        "NABusNameSource"};
    keys.insert(keys.end(), kMarket.begin() + 27, kMarket.end());
    return keys;
}();

// Adds to the shared grid fixture a table of sexes with three codes. A code outside them, such as
// Q, has no row and is used to test the unknown case.
class CReports_MovementHistory : public ulvtest::MovementGridFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements after it work with what the base
        // fixture provides.
        MovementGridFixture::SetUp();
        g->g_cnstValidAniLSTypes = vb::Variant(QStringLiteral("B,S"));
        run("CREATE TABLE Sex (Sex TEXT(2), SexDesc TEXT(30), SexReal TEXT(1), SexOff TEXT(1), SexAT TEXT(1))");
        run("INSERT INTO Sex VALUES ('B', 'Bull', 'M', 'M', 'B')");
        run("INSERT INTO Sex VALUES ('C', 'Cow', 'F', 'F', 'B')");
        run("INSERT INTO Sex VALUES ('S', 'Steer', 'M', 'M', 'B')");
    }
    QStringList sourceAndDest() const
    {
        QStringList out;
        // Starts at row 1 to leave out the heading. Each row becomes one text, so rows that were
        // added and cells that moved show up in a single comparison.
        for (long i = 1; i < flex.Rows(); ++i)
            out << fcell(i, "NABusNameSource") + u'|' + fcell(i, "NABusNameDest");
        return out;
    }
};

TEST_F(CReports_MovementHistory, HerdLayoutAddsReTagAndHoldingRows)
{
    // Four movements become seven rows. The purchase gets a row for its source holding and the
    // sale one for its destination holding; the re-tag turns into an old and a new tag row, and
    // its own holding number adds none. The birth has no holding and stays alone.
    bind(flex, kHerd,
         {{{"LSIDNo", "7"}, {"MovementType", "Purchase"}, {"NABusNameSource", "Hill Farm"},
           {"NAMAFFHoldSource", "12/345/6789"}, {"NABusNameDest", "Home"}, {"UseType", "M"}},
          {{"LSIDNo", "7"}, {"MovementType", "Re-Tag"}, {"UseType", "R"}, {"UseBatchNo", "UK100"},
           {"UseIDMark", "UK200"}, {"UseID", "55"}, {"UseLSIDNo", "7"}, {"NAMAFFHoldDest", "12/345/6789"}},
          {{"LSIDNo", "7"}, {"MovementType", "Sold"}, {"NAMAFFHoldDest", "99/999/9999"}, {"UseType", "M"}},
          {{"LSIDNo", "8"}, {"MovementType", "Birth"}, {"UseType", "M"}, {"LSDoB", "01/02/2024"}}});
    r.FormatMovements();
    EXPECT_EQ(sourceAndDest(), QStringList({"Hill Farm|Home", "12/345/6789|", "OldTag:|UK100", "NewTag:|UK200", "|",
                                            "|99/999/9999", "|"}));
    EXPECT_EQ(fcell(3, "UseBatchNo"), QString()) << "the old tag moves to Destination";
    // The new tag row is an added one, so it must carry the identifiers of the re-tag itself to
    // remain linked to it.
    EXPECT_EQ(fcell(4, "UseID"), QStringLiteral("55"));
    EXPECT_EQ(fcell(4, "UseLSIDNo"), QStringLiteral("7"));
    // Alignment 7 is right and centred vertically, used for the two tag captions; 4 is centred
    // both ways.
    EXPECT_EQ(flex.cellFormat(3, fcol("NABusNameSource")).alignment, 7);
    EXPECT_EQ(flex.cellFormat(4, fcol("NABusNameSource")).alignment, 7);
    EXPECT_EQ(flex.cellFormat(7, fcol("LSDoB")).alignment, 4);
    EXPECT_EQ(r.m_dicDef->Count(), 33);
    EXPECT_EQ(fcol("UseIDMark"), 32);
    EXPECT_EQ(flex.Cols(), 33);
    EXPECT_TRUE(flex.Redraw());
    // The herd layout writes no count line and sets no sort links, unlike the market layout.
    EXPECT_EQ(screen->totals, 0);
    EXPECT_EQ(screen->flexWrapper.links, QString());
}

TEST_F(CReports_MovementHistory, HerdLayoutWidthsAndBreedHeading)
{
    // The first row passes a replacement heading without pemble and still expects Breed; the last
    // passes pemble with an empty text and expects Breed too. Both conditions are needed for the
    // heading to change. A tag length of 15 instead of 14 widens the tag columns from 1400 to
    // 1800.
    struct Case {
        long tagLength;
        bool pemble;
        const char* breedReplace;
        long tagWidth;
        const char* breed;
        long typeWidth, docWidth, commentWidth;
    } cases[] = {{14, false, "Race", 1400, "Breed", 300, 800, 0},
                 {15, false, "", 1800, "Breed", 300, 800, 0},
                 {14, true, "Race", 1400, "Race", 0, 0, 2000},
                 {14, true, "", 1400, "Breed", 0, 0, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagLength * 10 + c.pemble);
        // Set before the call, as the report reads the tag length from the shared state while it
        // sizes the columns.
        g->g_lngETagLength = c.tagLength;
        // No rows are needed: headings and widths are set for an empty grid as well.
        bind(flex, kHerd, {});
        r.FormatMovements({}, {}, false, false, false, c.pemble, QString::fromLatin1(c.breedReplace));
        EXPECT_EQ(flex.ColWidth(fcol("LSEarTag")), c.tagWidth);
        EXPECT_EQ(flex.ColWidth(fcol("LSEarTagDam")), c.tagWidth);
        EXPECT_EQ(fcell(0, "BrdOfficial"), QString::fromLatin1(c.breed));
        EXPECT_EQ(flex.ColWidth(fcol("LSIDType")), c.typeWidth);
        EXPECT_EQ(flex.ColWidth(fcol("UseBatchNo")), c.docWidth);
        EXPECT_EQ(flex.ColWidth(fcol("MoveDesc")), c.commentWidth);
        EXPECT_EQ(flex.ColWidth(fcol("NABusNameSource")), c.pemble ? 1500 : 1100);
    }
    // The days view shows the days column only, and the toggle swaps back.
    g->g_blnDaysView = true;
    r.FormatMovements();
    EXPECT_EQ(flex.ColWidth(fcol("AgeInDays")), 500);
    EXPECT_EQ(flex.ColWidth(fcol("AgeInMonths")), 0);
    g->g_blnDaysView = false;
    // Kept to show that the toggle swaps the two age columns and leaves the other widths alone.
    const long source = flex.ColWidth(fcol("NABusNameSource"));
    r.FormatMovements2();
    EXPECT_EQ(flex.ColWidth(fcol("AgeInDays")), 0);
    EXPECT_EQ(flex.ColWidth(fcol("AgeInMonths")), 500);
    EXPECT_EQ(flex.ColWidth(fcol("NABusNameSource")), source);
}

TEST_F(CReports_MovementHistory, MarketAndKillHeadingsByMode)
{
    // A date column is 1300 wide with a time and 800 without. In these cases a market sale follows
    // arrivalTime, an OFF kill follows killTime, an ON kill follows arrivalTime, and a kill
    // without a direction stays at 800 though both are set. The ear tag column shows that kills
    // use two column orders, 12 for OFF or no direction and 8 for ON.
    struct Case {
        const char* moveType;
        const char* mode;
        bool killTime, arrivalTime;
        const char* date;
        long dateWidth;
        const char* other;
        long otherWidth;
        const char* lot;
        long earTagCol;
    } cases[] = {{"OFF", "M", true, false, "Date", 800, "Sale Date", 0, "Lot No.", 7},
                 {"OFF", "M", false, true, "Date", 1300, "Sale Date", 0, "Lot No.", 7},
                 {"OFF", "K", true, false, "Kill Date", 1300, "Arr. Date", 1300, "Kill No.", 12},
                 {"ON", "K", true, false, "Arr. Date", 800, "Kill Date", 800, "Kill No.", 8},
                 {"ON", "K", false, true, "Arr. Date", 1300, "Kill Date", 1300, "Kill No.", 8},
                 {"", "K", true, true, "Arr. Date", 800, "Kill Date", 800, "Kill No.", 12}};
    r.m_strLSType.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moveType) + c.mode);
        // No data is bound, so the order of kMarket needn't match the layout that the mode
        // selects; the checks below go through the report's map.
        bind(flex, kMarket, {});
        // The last argument selects the market and abattoir layout with its 51 columns; the herd
        // calls leave it false.
        r.FormatMovements(QString::fromLatin1(c.moveType), QString::fromLatin1(c.mode), c.killTime, c.arrivalTime, true);
        EXPECT_EQ(r.m_dicDef->Count(), 51);
        EXPECT_EQ(fcol("LSEarTag"), c.earTagCol);
        EXPECT_EQ(fcell(0, "MovementDate"), QString::fromLatin1(c.date));
        EXPECT_EQ(flex.ColWidth(fcol("MovementDate")), c.dateWidth);
        EXPECT_EQ(fcell(0, "MovementDateOther"), QString::fromLatin1(c.other));
        EXPECT_EQ(flex.ColWidth(fcol("MovementDateOther")), c.otherWidth);
        EXPECT_EQ(fcell(0, "LotNo"), QString::fromLatin1(c.lot));
        EXPECT_EQ(screen->flexWrapper.fixedCol, fcol("Sort"));
        EXPECT_EQ(screen->flexWrapper.fixedCount, 1);
        // The two modes show opposite columns: a market has the claim status and hides the
        // category, a kill the reverse.
        const bool market = c.mode[0] == 'M';
        EXPECT_EQ(flex.ColWidth(fcol("FullCategory")), market ? 0 : 1200);
        EXPECT_EQ(flex.ColWidth(fcol("ClaimStatus")), market ? 1200 : 0);
        EXPECT_EQ(flex.ColWidth(fcol("NABusNameSource")), market ? 1700 : 1850);
        EXPECT_EQ(flex.ColWidth(fcol("AgeInMonths")), 900);
    }
}

TEST_F(CReports_MovementHistory, MarketRowsSexesHoldingRowsAndSort)
{
    // Kill mode of kills: the sexes as Male and Female, unknown codes.
    bind(flex, kKill,
         {{{"LSIDNo", "1"}, {"LSSex", "C"}, {"LSEarTagSort", "A1"}, {"SubSort1", "A1B"},
           {"NAMAFFHoldSource", " 12/3 "}, {"MovementDateTimeSort", "900"}},
          {{"LSIDNo", "2"}, {"LSSex", "S"}, {"LSEarTagSort", "A2"}, {"SubSort1", "A2B"}, {"MovementDateTimeSort", "800"}},
          {{"LSIDNo", "x"}, {"LSSex", "Q"}}});
    r.FormatMovements(QStringLiteral("OFF"), QStringLiteral("K"), false, false, true);
    // Four rows from three movements: the second is the holding row added under animal 1. Cow and
    // steer are reduced to Female and Male, and Q, which isn't in the table, becomes Unknown.
    EXPECT_EQ(column(flex, fcol("LSSex")), QStringList({"Female", "[8] ", "Male", "Unknown"}));
    EXPECT_EQ(fcell(2, "NABusNameSource"), QStringLiteral("12/3"));
    // The last letter of the movement's A1B is raised by one, so that in an ascending sort the
    // holding row falls directly after its movement.
    EXPECT_EQ(fcell(2, "SubSort1"), QStringLiteral("A1C"));
    QStringList total = r.m_strTotalLine.split(u'\t');
    ASSERT_EQ(total.size(), 51);
    const long first = fcol("MovementDate");
    EXPECT_EQ(total[first - 1], QString());
    // Two, not four: neither the holding row nor the movement whose LSIDNo is x is counted.
    EXPECT_EQ(total[first], QStringLiteral("2 Animals Selected"));
    EXPECT_EQ(total[50], QStringLiteral("2 Animals Selected"));
    EXPECT_EQ(screen->totals, 1);
    EXPECT_EQ(screen->flexWrapper.links.split(u',').size(), 10);

    // Around a descending sort by the date: the holding row takes the
    // movement's key and a sub-key after it, and gives the key back after.
    const long date = fcol("MovementDate"), dateSort = fcol("MovementDateTimeSort");
    // The visible date is sorted through its partner column, so the holding row needs its key
    // there and not in the date cell.
    screen->flexWrapper.partners = {{date, dateSort}};
    screen->flexWrapper.ascending = false;
    r.FormatMovements4(date, false);
    EXPECT_EQ(fcell(2, "MovementDateTimeSort"), QStringLiteral("900"));
    // In a descending sort a smaller sub-key comes later, so the letter goes down instead, from
    // A1B to A1A, and the holding row still follows its movement.
    EXPECT_EQ(fcell(2, "SubSort1"), QStringLiteral("A1A"));
    // The third argument marks the call after the sort. Both calls are needed: without this one
    // the borrowed key would stay in the holding row.
    r.FormatMovements4(date, false, true);
    EXPECT_EQ(fcell(2, "MovementDateTimeSort"), QString());
    // By the source column the holding number comes back into its cell.
    const long source = fcol("NABusNameSource");
    // For the sort the holding number leaves the cell, since it would otherwise be sorted as if it
    // were a business name. It returns with its blanks, whereas the first formatting showed it
    // trimmed.
    r.FormatMovements4(source, false);
    EXPECT_EQ(fcell(2, "NABusNameSource"), QString());
    r.FormatMovements4(source, false, true);
    EXPECT_EQ(fcell(2, "NABusNameSource"), QStringLiteral(" 12/3 "));

    // One animal in the market: the singular, and the sex's own text.
    bind(flex, kMarket, {{{"LSIDNo", "1"}, {"LSSex", "B"}}});
    r.FormatMovements(QString(), QStringLiteral("M"), false, false, true);
    EXPECT_EQ(fcell(1, "LSSex"), QStringLiteral("Bull"));
    total = r.m_strTotalLine.split(u'\t');
    // value() gives an empty text for a position outside the list, so a shorter line fails the
    // comparison without stopping the test.
    EXPECT_EQ(total.value(fcol("MovementDate")), QStringLiteral("1 Animal Selected"));
    EXPECT_EQ(flex.Rows(), 2) << "no holding row without a holding number";
}

} // namespace

} // namespace CReports_MovementHistory_tests
