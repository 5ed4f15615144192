// The animal report: sections read from grids at once with their width
// adjustments, the genealogy section, the details block with or without the
// location, and the pages it lays out.
#include "app/reports/preview/rptGenericFlexSubReportMain.h"

#include "app/Globals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace {

// Supplies the global objects and a small grid whose second column is hidden, so each test can
// tell grid column numbers from printed ones.
class rptGenericFlexSubReportMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Needed first, because AniDetailsIn and the form's Load handler both go through
        // xavora::pf.
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
    }
    // A grid of a heading row and the given rows; column widths 1000, column 1 hidden.
    static void fill(forms::FlexGridModel& g, const QStringList& heads, const std::vector<QStringList>& rows)
    {
        g.Rows(1 + long(rows.size()));
        g.FixedRows(1);
        g.Cols(long(heads.size()));
        for (long c = 0; c < g.Cols(); ++c) {
            g.ColWidth(c, c == 1 ? 0 : 1000);
            g.TextMatrix(0, c, heads[int(c)]);
        }
        // Row 0 holds the headings, so data row r lands in grid row r + 1.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(long(r) + 1, c, rows[r][int(c)]);
    }
};

// Two sections share one grid object, which shows that SubReportGrid copies the texts and keeps no
// link to the grid.
TEST_F(rptGenericFlexSubReportMainTest, SectionsKeepTheGridAsItWasWithTheirWidthAdjustments)
{
    rptGenericFlexSubReportMain rpt;
    forms::FlexGridModel grid;
    fill(grid, {"Date", "Hidden", "Event"}, {{"01/02/21", "x", "Calved"}, {"", "", ""}});
    // The entries count the hidden column: 250 belongs to "Event", the third grid column, though
    // it is the second one printed.
    rpt.SetSubReportDetail(QStringLiteral("-100,0,250"), false, QStringLiteral("Events"));
    rpt.SubReportGrid(&grid);
    // The caller refills the grid for the next section: the first keeps its rows.
    fill(grid, {"Moved", "Hidden", "To"}, {{"10/03/21", "y", "Hill Farm"}});
    // 1000 - 2000 is held at 0, which removes the "To" column from the section.
    rpt.SetSubReportDetail(QStringLiteral("0,0,-2000"), false, QStringLiteral("Movements"));
    rpt.SubReportGrid(&grid);
    const auto& s = rpt.SectionsGiven();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].headings, (QStringList{"Date", "Event"}));
    EXPECT_EQ(s[0].widths, (std::vector<int>{900, 1250}));
    ASSERT_EQ(s[0].rows.size(), 1u);   // the empty row is left out
    EXPECT_EQ(s[0].rows[0], (QStringList{"01/02/21", "Calved"}));
    // A column narrowed to nothing is not printed.
    EXPECT_EQ(s[1].headings, (QStringList{"Moved"}));
    EXPECT_EQ(s[1].rows[0], (QStringList{"10/03/21"}));

    auto built = rpt.Build();
    ASSERT_FALSE(built->Pages().empty());
    const QString text = built->dump();
    for (const char* expected : {"Events", "Calved", "Movements", "10/03/21"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // "Hill Farm" stands only in the removed column, so it must be missing from the printed pages
    // too.
    EXPECT_FALSE(text.contains(QLatin1String("Hill Farm")));
}

TEST_F(rptGenericFlexSubReportMainTest, DetailsPrintTheLocationOnlyWhenAsked)
{
    // Slot 0 stays unused; slots 2 and 5 stay empty, so "LactNo" and "Weight" are known names that
    // must give no line.
    std::vector<vb::Variant> details(6);
    QHash<QString, int> names{{QStringLiteral("Status"), 1}, {QStringLiteral("LactNo"), 2},
                              {QStringLiteral("AddressDetail"), 3}, {QStringLiteral("IncludeLocationDetail"), 4},
                              {QStringLiteral("Weight"), 5}};
    details[1] = vb::Variant(QStringLiteral("REFERENCE"));
    // A lone CR has to split the address as well, giving two lines.
    details[3] = vb::Variant(QStringLiteral("Purchased From:\rHill Farm"));
    for (bool location : {false, true}) {
        SCOPED_TRACE(location);
        details[4] = vb::Variant(location);
        rptGenericFlexSubReportMain rpt;
        rpt.AniDetailsIn(details, QStringLiteral("Animal Events"), names);
        QStringList expected{QStringLiteral("Status : REFERENCE")};
        // The address lines follow the captioned details and carry no caption of their own.
        if (location) expected << QStringLiteral("Purchased From:") << QStringLiteral("Hill Farm");
        EXPECT_EQ(rpt.DetailLines(), expected);
        EXPECT_EQ(rpt.Title(), QStringLiteral("Animal Events"));
        EXPECT_TRUE(rpt.Caption().contains(QStringLiteral("Animal Events")));
    }
}

// Runs the whole path: settings, load, modal display and unload.
TEST_F(rptGenericFlexSubReportMainTest, TheGenealogyPrintsEveryAnimalAndIsShownModally)
{
    rptGenericFlexSubReportMain rpt;
    rpt.OrientationLandscape();
    // With an empty heading, the gap falls on the first genealogy line instead.
    rpt.SetSubReportDetail(QString(), true, QString());
    QStringList data;
    for (int a = 0; a < 8; ++a) data << QStringLiteral("R%1").arg(a) << QStringLiteral("TAG%1").arg(a) << QString() << QString();
    // Animal 2 is the dam and text 1 her ear tag, so this replaces "TAG2".
    data[8 + 1] = QStringLiteral("UK123456300011");
    rpt.SetGenealogyData(data);
    // No details at all is valid input: only the title is set.
    rpt.AniDetailsIn({}, QStringLiteral("Genealogy"), {});
    forms::ScriptedDialogs dialogs;
    QString text;
    // The step runs while the form is shown: it takes the text of the loaded report, then unloads
    // the form to end the modal display.
    dialogs.WhileModal([&](forms::Form& f) {
        text = dynamic_cast<rptGenericFlexSubReportMain&>(f).Report()->dump();
        forms::Unload(f);
    });
    // Load builds the report, so every setting has to be made before it.
    forms::Load(rpt);
    rpt.Show(forms::vbModal, nullptr);
    // Zero means the scripted step was used, so the form really was shown.
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(text.contains(QLatin1String("UK123456300011")));
    EXPECT_TRUE(text.contains(QLatin1String("Dam's Dam")));
    // The last animal's tag shows that the list is printed to its end.
    EXPECT_TRUE(text.contains(QLatin1String("TAG7")));
    // The report is still there after unloading, as it lives as long as the form object.
    EXPECT_EQ(rpt.Report()->Printer.Orientation, report::ddOLandscape);
}

} // namespace
