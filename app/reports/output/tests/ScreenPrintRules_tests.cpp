// The report screen's print rules by report code: the grid designer and its
// settings in order, and the column width adjustments worked out from a
// report's column map.
#include "app/reports/output/ScreenPrintRules.h"

#include <gtest/gtest.h>

#include <QHash>

namespace ScreenPrintRules_tests {

using namespace screenprint;

namespace {

// A column map and grid of the given columns (name -> index) and widths.
struct Grid {
    // Holds just the columns a case cares about; a name left out is reported as missing by
    // factsOf.
    QHash<QString, long> map;
    // Current widths by column index, needed only where a rule depends on them; other columns
    // count as 1000 wide.
    QHash<long, long> widths;
    // Given separately because the map need not name each column, and the adjustment list may have
    // to cover the unnamed ones.
    long cols = 0;
};

// Turns a case's grid into the facts the rules ask for. The type starts as B1, and a case that
// needs another value changes it in its tweak.
WidthFacts factsOf(const QString& code, const Grid& g)
{
    WidthFacts f;
    f.code = code;
    f.columnCount = g.cols;
    f.lsType = QStringLiteral("B1");
    // Local copies that the two lambdas capture by value, so the facts stay usable after the grid
    // passed in has gone.
    const QHash<QString, long> map = g.map;
    const QHash<long, long> widths = g.widths;
    // A missing name gives nullopt and not 0, since 0 is a real column. In the FTVA case only
    // Group is mapped, at 3, and the result 0,0,0,-200,0 shows that the absent columns' rules did
    // not land on column 0.
    f.column = [map](const QString& n) -> std::optional<long> {
        if (!map.contains(n)) return std::nullopt;
        return map.value(n);
    };
    f.width = [widths](long c) { return widths.value(c, 1000); };
    return f;
}

} // namespace

TEST(ScreenPrintWidths, WorkedCases)
{
    struct Case {
        const char* what;
        const char* code;
        Grid grid;
        // Changes facts that the grid cannot express, such as the tab key or long tags. A null
        // entry means the defaults are used as they are.
        std::function<void(WidthFacts&)> tweak;
        // One signed adjustment per column, joined by commas. An empty string means no rules
        // apply, which differs from a list of zeros: NIHL with long tags gives 0,0 while WEIG
        // gives nothing.
        const char* expected;
    };
    // Entry n belongs to column n. For DLLS, DIM at index 6 ends the list after seven entries
    // although the grid has 12 columns. For CAF, Wt100 at 10 and Wt300 at 13 give -250 to columns
    // 10, 11, 12 and 13. For LREC, the tag column's width of 1200 is cancelled by -1200. The
    // foster column's current width matters too: at 600 the comment gets -680, at 0 it gets -325.
    const std::vector<Case> cases = {
        {"one entry per grid column, the named column's at its index", "STM",
         {{{"DestName", 2}}, {}, 5}, nullptr, "0,0,1000,0,0"},
        {"the list ends at the DIM column whatever the grid's width", "DLLS",
         {{{"DIM", 6}, {"LSMgtCode", 1}, {"CDate", 3}, {"LCNo", 4}}, {}, 12}, nullptr, "0,-300,0,-200,100,0,-250"},
        {"the other lactation list keeps its calving date column unchanged", "DLHS",
         {{{"DIM", 3}, {"CDate", 1}, {"Yield", 2}}, {}, 9}, nullptr, "0,0,-200,-200"},
        {"every column from Wt100 to Wt300 takes the weight adjustment", "CAF",
         {{{"Wt100", 10}, {"Wt300", 13}, {"LCNo", 0}}, {}, 15}, nullptr, "-50,0,0,0,0,0,0,0,0,0,-250,-250,-250,-250,0"},
        {"the tag column prints with no width", "LREC", {{{"Tag", 1}, {"LSEarTag", 2}}, {{1, 1200}}, 4}, nullptr,
         "0,-1200,400,0"},
        {"the code-3 layout of the holding list", "LREC", {{{"LSEarTag", 0}, {"LSMgtCode", 1}}, {}, 3},
         [](WidthFacts& f) { f.lrecCode3 = true; }, "300,100,0"},
        {"long tags take the narrower ear-tag rules", "LREC", {{{"LSEarTag", 0}, {"DamID", 1}}, {}, 2},
         [](WidthFacts& f) { f.longTags = true; }, "200,300"},
        {"the herd-file list without long tags", "NIHL", {{{"LSEarTag", 0}, {"SireID", 1}}, {}, 2}, nullptr, "175,210"},
        {"the herd-file list with long tags", "NIHL", {{{"LSEarTag", 0}, {"SireID", 1}}, {}, 2},
         [](WidthFacts& f) { f.longTags = true; }, "0,0"},
        {"a column the map does not hold takes no rule (column 0 stays)", "FTVA", {{{"Group", 3}}, {}, 5}, nullptr,
         "0,0,0,-200,0"},
        {"cattle fertility list name column", "FTNS", {{{"Name", 1}, {"Heat", 2}}, {}, 3}, nullptr, "0,1000,-500"},
        {"sheep fertility list name column", "SFNS", {{{"Name", 1}}, {}, 2},
         [](WidthFacts& f) { f.lsType = QStringLiteral("S1"); }, "0,800"},
        {"herd health details of a lameness event", "HHA", {{{"XLSName", 0}, {"Comment", 1}, {"Quarter", 2}}, {}, 3},
         nullptr, "100,135,250"},
        {"herd health details of another event", "HHA", {{{"XLSName", 0}, {"Comment", 1}, {"Quarter", 2}}, {}, 3},
         [](WidthFacts& f) { f.hhaOtherEvent = true; }, "300,1385,0"},
        {"cell-count detail months run from Month18 down to Month1", "HPSCC",
         {{{"Item", 0}, {"Month18", 1}, {"Month1", 3}}, {}, 5},
         [](WidthFacts& f) { f.tabKey = QStringLiteral("SCCDETAIL"); }, "-400,-205,-205,-205,0"},
        {"contribution detail months run from Month1 up to Month18", "MACON",
         {{{"Description", 0}, {"Month1", 1}, {"Month18", 2}}, {}, 3},
         [](WidthFacts& f) { f.tabKey = QStringLiteral("MACONDETAIL"); }, "-10,-188,-188"},
        {"a chart tab of the same codes has no rules", "HPSCC", {{{"Item", 0}}, {}, 3},
         [](WidthFacts& f) { f.tabKey = QStringLiteral("LNIR"); }, ""},
        {"calves at foot comment with the foster column shown", "CAF",
         {{{"Comment", 0}, {"FosterCol", 1}}, {{1, 600}}, 2}, nullptr, "-680,0"},
        {"calves at foot comment with the foster column hidden", "CAF",
         {{{"Comment", 0}, {"FosterCol", 1}}, {{1, 0}}, 2}, nullptr, "-325,0"},
        {"movement notifications outside home country I with comments", "MMN",
         {{{"ReceiptID", 0}, {"Holding", 1}}, {}, 2}, [](WidthFacts& f) { f.viewComment = true; }, "-300,-160"},
        {"movement notifications without comments have no rules", "MMN", {{{"ReceiptID", 0}}, {}, 2}, nullptr, ""},
        {"a code without rules gives no list", "WEIG", {{{"Tag", 0}}, {}, 4}, nullptr, ""},
    };
    for (const Case& c : cases) {
        WidthFacts f = factsOf(QString::fromLatin1(c.code), c.grid);
        // Calling an empty std::function throws, so rows with a null tweak have to be skipped
        // here.
        if (c.tweak) c.tweak(f);
        EXPECT_EQ(WidthAdjustFor(f), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST(ScreenPrintPlans, DesignerSettingsAndScreenByCode)
{
    struct Case {
        const char* what;
        // Required in each row, because the loop calls it without a check; it sets at least the
        // report code.
        std::function<void(GridFacts&)> facts;
        const char* designer;
        // The settings in the order the plan lists them. Order is part of the check: COST puts its
        // header lines before the orientation, while most other rows put them after it.
        const char* settings;
        // Whether the plan hides the screen. It does not follow from the designer: WEIG and COST
        // share one, but only WEIG hides.
        bool hides;
    };
    const char* ret = "FormToReturnTo=frmGenericAniReport";
    // Puts the return-screen setting in front of a row's text, so the table need not repeat it.
    const auto s = [ret](const char* rest) { return QString::fromLatin1(ret) + QStringLiteral("; ") + QString::fromLatin1(rest); };
    // Where the computed widths are set to the bare text 9, WidthAdjust=9 shows that the plan
    // passed them on unchanged. The BRINK row supplies them too, yet expects an inset and no
    // WidthAdjust. Rows in pairs mark where a choice turns: SFGN prints portrait with 9 columns
    // and landscape with 10, and HHA details gain Inset=532 only for the other event.
    const std::vector<Case> cases = {
        {"holding list, code-3 item: portrait without inset",
         [](GridFacts& f) { f.code = "LREC"; f.lrecCode3 = true; f.computedWidths = "9"; },
         "rptGenericFlexReport", "OrientationPortrait; HeaderLines=HeaderLines; Inset=0; WidthAdjust=9", false},
        {"holding list, other item: landscape inset 847",
         [](GridFacts& f) { f.code = "LREC"; f.computedWidths = "9"; }, "rptGenericFlexReport",
         "OrientationLandscape; HeaderLines=HeaderLines; Inset=847; WidthAdjust=9", false},
        {"herd-file list: landscape inset 0", [](GridFacts& f) { f.code = "NIHL"; f.computedWidths = "9"; },
         "rptGenericFlexReport", "OrientationLandscape; HeaderLines=HeaderLines; Inset=0; WidthAdjust=9", false},
        {"costs: header lines before the orientation, fixed widths",
         [](GridFacts& f) { f.code = "COST"; }, "rptGenericReport",
         "HeaderLines=HeaderLines; OrientationLandscape; Inset=222; WidthAdjust=0,0,0,0,0,0,0,0,0,1000", false},
        {"weights hide the screen", [](GridFacts& f) { f.code = "WEIG"; }, "rptGenericReport",
         "OrientationLandscape; HeaderLines=HeaderLines; Inset=272", true},
        {"relations keep the designer's orientation", [](GridFacts& f) { f.code = "ANIR"; }, "rptGenericReport",
         "HeaderLines=HeaderLines; Inset=920", false},
        {"genetics list with 9 columns prints portrait", [](GridFacts& f) { f.code = "SFGN"; f.msgReportCols = 9; },
         "rptGenericReport", "OrientationPortrait; HeaderLines=HeaderLines", false},
        {"genetics list with 10 columns prints landscape", [](GridFacts& f) { f.code = "SFGN"; f.msgReportCols = 10; },
         "rptGenericReport", "OrientationLandscape; HeaderLines=HeaderLines", false},
        {"yield list on BRINK: inset only",
         [](GridFacts& f) { f.code = "DYPR"; f.tabKey = "BRINK"; f.computedWidths = "9"; }, "rptGenericFlexReport",
         "OrientationLandscape; HeaderLines=HeaderLines; Inset=400", false},
        {"yield list on another tab: font and widths",
         [](GridFacts& f) { f.code = "DYPR"; f.tabKey = "REPORT"; f.computedWidths = "9"; }, "rptGenericFlexReport",
         "OrientationLandscape; HeaderLines=HeaderLines; FontSize=8; WidthAdjust=9", false},
        {"group list with a group chosen: no section headers", [](GridFacts& f) { f.code = "GPM"; },
         "rptGenericReport", "OrientationPortrait; HeaderLines=HeaderLines", false},
        {"group list for all groups: section headers on the map's columns",
         [](GridFacts& f) { f.code = "GPM"; f.gpmAllGroups = true; f.groupSortCol = 7; f.headerIndCol = 8; },
         "rptGenericReport",
         "OrientationPortrait; HeaderLines=HeaderLines; ShowSectionHdr=True; SectionHdrCol=7; SectionHdrMarkerCol=8; "
         "SuppressLineAfterTitle=False",
         false},
        {"movement notifications, other country, no comments: inset 105 only", [](GridFacts& f) { f.code = "MMN"; },
         "rptGenericFlexReport", "OrientationPortrait; Inset=105; HeaderLines=HeaderLines", false},
        {"movement notifications, home country I",
         [](GridFacts& f) { f.code = "MMN"; f.homeCountry = "I"; f.computedWidths = "9"; }, "rptGenericFlexReport",
         "OrientationPortrait; WidthAdjust=9; HeaderLines=HeaderLines", false},
        {"passport notifications: inset by country and comments",
         [](GridFacts& f) { f.code = "PPN"; f.viewComment = true; }, "rptGenericFlexReport",
         "Inset=870; OrientationLandscape; HeaderLines=HeaderLines", false},
        {"herd health details of the lameness event: no inset",
         [](GridFacts& f) { f.code = "HHA"; f.tabKey = "DETAILS"; f.computedWidths = "9"; }, "rptGenericReport",
         "OrientationLandscape; HeaderLines=HeaderLines; WidthAdjust=9", true},
        {"herd health details of another event: inset 532",
         [](GridFacts& f) { f.code = "HHA"; f.tabKey = "DETAILS"; f.hhaOtherEvent = true; f.computedWidths = "9"; },
         "rptGenericReport", "OrientationLandscape; HeaderLines=HeaderLines; WidthAdjust=9; Inset=532", true},
        {"vets' action list splits its criteria",
         [](GridFacts& f) { f.code = "FTVA"; f.computedWidths = "9"; }, "rptGenericFlexReport",
         "HeaderLines=HeaderLines; FormToReturnTo=frmGenericAniReport; OrientationPortrait; SplitCriteriaItems=True; "
         "WidthAdjust=9",
         false},
        {"contribution drill-down of clinical cases: landscape with inset",
         [](GridFacts& f) { f.code = "MACON"; f.tabKey = "MACONDRILLDOWN"; f.maconCaseC = true; }, "rptGenericReport",
         "OrientationLandscape; Inset=1247; FontSize=8; HeaderLines=HeaderLines", true},
        {"score drill-down prints landscape", [](GridFacts& f) { f.code = "MBCS"; f.tabKey = "SCOREDETAIL"; },
         "rptGenericReport", "OrientationLandscape; FontSize=8; HeaderLines=HeaderLines", true},
        {"service drill-down by the current view",
         [](GridFacts& f) { f.code = "FTSH"; f.tabKey = "REPORT"; f.view = "FTSHDRILLDOWN"; }, "rptGenericReport",
         "OrientationPortrait; FontSize=8; HeaderLines=HeaderLines", false},
        {"flock medicines of diary-kept sheep", [](GridFacts& f) { f.code = "SMED"; }, "rptGenericReport",
         "OrientationLandscape; FontSize=10; HeaderLines=HeaderLines; WidthAdjust=0,0,0,0,100,0,0,500,100; Inset=450",
         false},
        {"dispersal list by code family", [](GridFacts& f) { f.code = "FDSE8"; }, "rptGenericReport",
         "OrientationPortrait; FontSize=9; HeaderLines=HeaderLines; Inset=2000", false},
    };
    for (const Case& c : cases) {
        // New facts for each row, so nothing set by an earlier case carries over.
        GridFacts f;
        c.facts(f);
        const GridPlan p = GridPlanFor(f);
        EXPECT_EQ(p.designer, QString::fromLatin1(c.designer)) << c.what;
        // Every row names the screen to return to; most name it first.
        const QString expected = QString::fromLatin1(c.settings);
        // A row that already mentions FormToReturnTo is compared as written. That is needed for
        // FTVA, where the setting comes second, after the header lines; other rows get it added in
        // front.
        EXPECT_EQ(p.describe(), expected.contains(QLatin1String("FormToReturnTo")) ? expected : s(c.settings)) << c.what;
        EXPECT_EQ(p.hides, c.hides) << c.what;
    }
}

// An empty designer name is how a plan says there is no grid to print, so a caller has to test for
// it before using the plan.
TEST(ScreenPrintPlans, ViewsAndTabsThatPrintNoGrid)
{
    struct Case {
        const char* code;
        const char* tab;
        const char* view;
    };
    // The code alone does not decide this. FTSH gives a plan in the table above when its view is
    // FTSHDRILLDOWN, but none for HEAT. HPSCC on LNIR also has no width adjustments in the worked
    // cases.
    for (const Case& c : std::vector<Case>{{"STM", "STM_SNOS", ""},
                                           {"STM", "REPORT", ""},
                                           {"FTSH", "HEAT", "HEAT"},
                                           {"SVPF", "CUSUM", "CUSUM"},
                                           {"HPSCC", "LNIR", ""},
                                           {"LCSR", "GRAPH", ""},
                                           {"MMP", "QUALITY", "QUALITY"}}) {
        GridFacts f;
        f.code = QString::fromLatin1(c.code);
        f.tabKey = QString::fromLatin1(c.tab);
        f.view = QString::fromLatin1(c.view);
        EXPECT_TRUE(GridPlanFor(f).designer.isEmpty()) << c.code << " " << c.tab;
    }
}

TEST(ScreenPrintPlans, KnownCodes)
{
    // Mixes plain codes with families that end in a digit, such as FDSE1 and FDSE8.
    for (const char* c : {"STM", "FTVA", "FDSE1", "FDSE8", "FDSS8", "FDCS5", "FDCN1", "JHSG", "FTAT", "HLAL", "RECS",
                          "MED", "NOAHH"})
        EXPECT_TRUE(IsPrintableCode(QString::fromLatin1(c))) << c;
    // A family needs a digit it knows: FDSE8 is accepted, but FDSE9 and the bare FDSE are not.
    // Matching is case-sensitive, so "stm" fails where "STM" passes, and an empty code is refused.
    for (const char* c : {"MOVE", "MHPS", "FDSE9", "FDCN6", "FDSE", "", "stm"})
        EXPECT_FALSE(IsPrintableCode(QString::fromLatin1(c))) << c;
}

} // namespace ScreenPrintRules_tests
