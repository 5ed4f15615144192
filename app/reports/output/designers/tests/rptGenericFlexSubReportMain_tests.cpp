// The animal record print: its sections (heading labels and sub-reports) in
// order and paired with their grids, the grid copy of a sub-report (headings,
// width adjustments, merged headings and rows), the genealogy tree, the
// animal's identity and location blocks, and the preview's tools.
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"

#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/output/designers/rptGenericFlexSubReport.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using xavtest::ItemWithText;

// A grid of one heading row (300 high) and the given rows; every column 1000 wide.
void fill(forms::FlexGridModel& g, const QStringList& heads, const std::vector<QStringList>& rows)
{
    g.Rows(1 + long(rows.size()));
    g.FixedRows(1);
    g.FixedCols(0);
    g.Cols(long(heads.size()));
    g.RowHeight(0, 300);
    // Each entry of rows needs at least as many texts as heads, since both are indexed by the same
    // column number.
    for (long c = 0; c < g.Cols(); ++c) {
        g.ColWidth(c, 1000);
        g.TextMatrix(0, c, heads[int(c)]);
    }
    // Data starts at grid row 1, below the heading, hence the + 1.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (long c = 0; c < g.Cols(); ++c) g.TextMatrix(long(r) + 1, c, rows[r][int(c)]);
}

class rptGenericFlexSubReportMainTest : public xavtest::MainScreenFixture {
protected:
    // Runs the designer as loading it does.
    static report::Report& run(rptGenericFlexSubReportMain& rpt)
    {
        // Loading runs the report, so the returned report already holds its finished pages. Tests
        // that look only at the layout skip this and read the sections directly.
        forms::Load(rpt);
        return rpt.Rpt();
    }
    // The pointers are borrowed from the detail section, in the order the controls were added, and
    // are valid only while rpt lives.
    static std::vector<report::Control*> detailControls(rptGenericFlexSubReportMain& rpt)
    {
        std::vector<report::Control*> out;
        for (const auto& c : rpt.Rpt().Detail().controls()) out.push_back(c.get());
        return out;
    }
};

// Each grid is handed over right after the section it belongs to. The heading labels in between
// must not count as sub-reports, or the second grid would miss Movements. The switch to landscape
// comes halfway on purpose: sections added before it keep the portrait width of 10450, later ones
// take 15300.
TEST_F(rptGenericFlexSubReportMainTest, SectionsFollowOneAnotherAndEachGridGoesToItsOwnSubReport)
{
    rptGenericFlexSubReportMain rpt;
    forms::FlexGridModel first, second;
    fill(first, {"Date", "Event"}, {{"01/02/21", "Calved"}});
    fill(second, {"Moved", "To"}, {{"10/03/21", "Hill Farm"}});
    rpt.SetSubReportDetail(QString(), false, QStringLiteral("Criteria"), true, false, true, true);
    rpt.SetSubReportDetail(QString(), false, QStringLiteral("Events"));
    rpt.SubReportGrid(&first);
    rpt.OrientationLandscape();
    rpt.SetSubReportDetail(QString(), false, QStringLiteral("Statistics"), true, true);
    rpt.SetSubReportDetail(QString(), false, QStringLiteral("Movements"));
    rpt.SubReportGrid(&second);
    rpt.HeaderLines({QStringLiteral("Fertility Indices")});

    // Labels take no entry; a big gap puts 620 between items, else 420; a
    // sub-report is as wide as the print width of its time + 1000.
    const auto c = detailControls(rpt);
    // Stops the test here if a control is missing, because the loop and the cast below index c
    // without a check.
    ASSERT_EQ(c.size(), 4u);
    const struct {
        report::ControlKind kind;
        int top, width;
        const char* name;
    } expected[] = {{report::ControlKind::Label, 0, 10450, ""},
                    {report::ControlKind::SubReport, 420, 11450, "SubRpt 1"},
                    {report::ControlKind::Label, 1040, 15300, ""},
                    {report::ControlKind::SubReport, 1460, 16300, "SubRpt 2"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i]->kind(), expected[i].kind);
        EXPECT_EQ(c[i]->Top, expected[i].top);
        EXPECT_EQ(c[i]->Width, expected[i].width);
        // Compared only where the table gives a name.
        if (*expected[i].name) EXPECT_EQ(c[i]->Name, QString::fromLatin1(expected[i].name));
    }
    // The last two arguments given for Criteria turn on bold and underline. The cast relies on the
    // loop above having confirmed that the first control is a label.
    auto* criteria = static_cast<report::Label*>(c[0]);
    EXPECT_TRUE(criteria->Font.bold());
    EXPECT_TRUE(criteria->Font.underline());

    report::Report& r = run(rpt);
    EXPECT_EQ(r.Printer.Orientation, report::ddOLandscape);
    const auto events = ItemWithText(r, QStringLiteral("Events"));
    const auto calved = ItemWithText(r, QStringLiteral("Calved"));
    const auto stats = ItemWithText(r, QStringLiteral("Statistics"));
    const auto moved = ItemWithText(r, QStringLiteral("Hill Farm"));
    // A text that was not printed comes back with a null rectangle, whose top is 0. Without this
    // check a missing Events heading could still pass as lying above Calved.
    ASSERT_FALSE(events.rect.isNull());
    ASSERT_FALSE(moved.rect.isNull());
    // The first sub-report's rows push the later items down: everything
    // follows in the order given.
    EXPECT_LT(events.rect.top(), calved.rect.top());
    EXPECT_LT(calved.rect.top(), stats.rect.top());
    EXPECT_LT(stats.rect.top(), moved.rect.top());
    EXPECT_TRUE(events.font.bold());
}

// Grids and genealogy data attach to a section that SetSubReportDetail has added, so calling
// either first is an error. Number 9 is Visual Basic's subscript out of range.
TEST_F(rptGenericFlexSubReportMainTest, AGridOrGenealogyWithoutASectionIsAnIndexOutOfRange)
{
    rptGenericFlexSubReportMain rpt;
    forms::FlexGridModel grid;
    try {
        rpt.SubReportGrid(&grid);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 9);
    }
    EXPECT_THROW(rpt.SetGenealogyData({}), vb::Error);
}

TEST_F(rptGenericFlexSubReportMainTest, ExportAndEmailWaitForTheEndOfTheReport)
{
    rptGenericFlexSubReportMain rpt;
    rpt.HeaderLines({QStringLiteral("Fertility Indices")});
    // The tools are not there until the report runs; setting the header lines does not add them.
    EXPECT_FALSE(rpt.HasTool(QStringLiteral("Export")));
    bool enabledAtEnd = false;
    report::Report& r = rpt.Rpt();
    // The designer's own handler is copied before it is replaced. The wrapper calls this copy;
    // calling r.ReportEnd there would make it call itself without end.
    const auto end = r.ReportEnd;
    r.ReportEnd = [&] {
        // At this moment the pages are done but the designer's handler has not run, so both tools
        // must exist and still be disabled. The call to end() is what enables them.
        EXPECT_FALSE(rpt.ToolEnabled(QStringLiteral("Export")));
        EXPECT_FALSE(rpt.ToolEnabled(QStringLiteral("Email")));
        end();
        // Shows that the wrapper was reached, since its checks would otherwise be skipped
        // unnoticed. The enabled state itself is read after the run.
        enabledAtEnd = true;
    };
    run(rpt);
    EXPECT_TRUE(enabledAtEnd);
    const QStringList tools{QStringLiteral("Sep1"), QStringLiteral("Export"), QStringLiteral("Sep2"), QStringLiteral("Email")};
    // The four added tools take places 14 to 17 of the preview's toolbar, each separator ahead of
    // its button.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rpt.Preview()->ToolItem(14 + i).Caption, tools[i]);
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Export")));
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Email")));
    // A report of heading labels only: the labels and the footer's title.
    EXPECT_FALSE(ItemWithText(r, QStringLiteral("Fertility Indices")).rect.isNull());
}

// --- the sub-report's grid copy ---------------------------------------------

TEST_F(rptGenericFlexSubReportMainTest, TheGridCopyPlacesHeadingsColumnsAndRules)
{
    // Printed columns are 100 wider than in the grid, so 1000 becomes 1100. With the adjustments
    // 200, -1 and -50 the widths are 1300, 0 and 1050, and the third column starts at 1300, the
    // same place as the hidden second one.
    const struct {
        const char* label;
        const char* widthAdjust;
        int headerHeight, headingTop, ruleY;
        std::vector<int> lefts, widths;
    } cases[] = {
        // One fixed row of 300: 220 + 100 = 320 high, labels at 0, the rule 70 above the bottom.
        {"", "", 320, 0, 250, {0, 1100, 2200}, {1100, 1100, 1100}},
        // With a heading: labels 250 lower, the section 100 more.
        {"Events", "", 650, 250, 580, {0, 1100, 2200}, {1100, 1100, 1100}},
        // -1 hides a column; the next starts at its left; others are added to.
        {"", "200,-1,-50", 320, 0, 250, {0, 1300, 1300}, {1300, 0, 1050}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.widthAdjust);
        forms::FlexGridModel grid;
        fill(grid, {"Date", "Code", "Event"}, {{"01/02/21", "99", "Calved"}});
        rptGenericFlexSubReport sub;
        // The label and the adjustments go in before the grid, because the positions checked below
        // are read straight after hgrid, without loading the sub-report.
        sub.SubReportLabel(QString::fromLatin1(k.label));
        sub.WidthAdjust(QString::fromLatin1(k.widthAdjust));
        sub.hgrid(&grid);
        EXPECT_EQ(sub.GroupHeader1().Height, k.headerHeight);
        for (long c = 0; c < 3; ++c) {
            auto* f = sub.Detail().Item(QStringLiteral("fldCol%1").arg(c));
            // A hidden column still has its field and heading, only with width 0, so the lookup by
            // name must succeed for all three columns.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Left, k.lefts[size_t(c)]) << c;
            EXPECT_EQ(f->Width, k.widths[size_t(c)]) << c;
            auto* h = sub.GroupHeader1().Item(QStringLiteral("lblHead0_%1").arg(c));
            EXPECT_EQ(h->Top, k.headingTop);
            EXPECT_EQ(h->Width, k.widths[size_t(c)]);
        }
        auto* rule = static_cast<report::Line*>(sub.GroupHeader1().Item(QStringLiteral("lnHeadRule")));
        EXPECT_EQ(rule->Y1, k.ruleY);
        // The rule ends at the right edge of the last column: 2200 + 1100 = 3300 without
        // adjustments, 1300 + 1050 = 2350 with them. The print width below stays the same in each
        // case.
        EXPECT_EQ(rule->X2, k.lefts[2] + k.widths[2]);
        EXPECT_EQ(sub.PrintWidth, 10450);
    }
}

// The label of the last column in the run carries the text: lblHead0_1 moves back to left 0 and
// spans 1100 + 1100 = 2200, while lblHead0_0 is left blank. Code that looks for a merged heading
// by its first column will find an empty caption.
TEST_F(rptGenericFlexSubReportMainTest, MergedHeadingsPrintOnceAcrossTheirRun)
{
    forms::FlexGridModel grid;
    fill(grid, {"Milk", "Milk", "Fat"}, {{"30.1", "28.4", "4.1"}});
    grid.MergeCells(1);
    // The merge needs both settings: MergeCells turns merging on for the grid, MergeRow marks the
    // row that takes part.
    grid.MergeRow(0, true);
    rptGenericFlexSubReport sub;
    sub.hgrid(&grid);
    auto head = [&](int c) { return static_cast<report::Label*>(sub.GroupHeader1().Item(QStringLiteral("lblHead0_%1").arg(c))); };
    EXPECT_EQ(head(0)->Caption, QString());
    EXPECT_EQ(head(1)->Caption, QStringLiteral("Milk"));
    EXPECT_EQ(head(1)->Left, 0);
    EXPECT_EQ(head(1)->Width, 2200);
    EXPECT_EQ(head(2)->Caption, QStringLiteral("Fat"));
    EXPECT_EQ(head(2)->Left, 2200);
}

TEST_F(rptGenericFlexSubReportMainTest, RowsPrintWithTheirLookAndAMergedRowPrintsItsTextOnce)
{
    forms::FlexGridModel grid;
    fill(grid, {"Date", "Event", "Detail", "More"},
         {{"01/02/21", "Served", "Bull", "AI"}, {"02/02/21", "Note", "Note", "Note"}, {"03/02/21", "PD", "+", ""}});
    grid.MergeCells(1);
    grid.MergeRow(2, true);
    grid.RowData(2, 1);
    // Row and Col pick the current cell, and the two Cell settings after them act on that cell
    // alone, here the one holding Served. Colour 255 is pure red, as the low byte of a Visual
    // Basic colour is red.
    grid.Row(1);
    grid.Col(1);
    grid.CellForeColor(255);
    grid.CellFontBold(true);
    rptGenericFlexSubReportMain rpt;
    rpt.SetSubReportDetail(QString(), false, QString());
    rpt.SubReportGrid(&grid);
    report::Report& r = run(rpt);
    const auto served = ItemWithText(r, QStringLiteral("Served"));
    EXPECT_EQ(served.foreColor, QColor(255, 0, 0));
    EXPECT_TRUE(served.font.bold());
    // The three equal cells in columns 1 to 3 print as one item. It is named fldRun1 after the
    // first column of the run, and the date in column 0 stays outside it.
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Note")), 1);
    const auto note = ItemWithText(r, QStringLiteral("Note"));
    // Three columns of 1100 each make 3300.
    EXPECT_EQ(note.name, QStringLiteral("fldRun1"));
    // From the run's first column to the print width.
    EXPECT_EQ(note.rect.width(), 4400 - 1100);
    EXPECT_FALSE(ItemWithText(r, QStringLiteral("PD")).rect.isNull());
    // The rows come in grid order.
    EXPECT_LT(served.rect.top(), note.rect.top());
    EXPECT_LT(note.rect.top(), ItemWithText(r, QStringLiteral("PD")).rect.top());
}

// --- the genealogy tree -----------------------------------------------------

QStringList pedigree(bool surrogate, bool sireRecorded, const QString& sex)
{
    // Builds the flat list of 32 texts that the genealogy calls take. Positions are written from
    // 1, so put() subtracts 1. The identifiers stand 4 apart, from 2 to 30, one for each of the
    // tree's eight boxes: 2 is the animal, 6 the sire, 10 the dam, 14 the surrogate. Position 14
    // stays blank without a surrogate.
    QStringList d;
    for (int i = 0; i < 32; ++i) d << QString();
    auto put = [&](int index, const QString& v) { d[index - 1] = v; };
    put(1, sex);
    put(2, QStringLiteral("UK100"));
    put(3, QStringLiteral("Daisy"));
    put(6, sireRecorded ? QStringLiteral("UK200") : QStringLiteral("No Record"));
    put(10, QStringLiteral("UK300"));
    if (surrogate) put(14, QStringLiteral("UK400"));
    for (int i : {18, 22, 26, 30}) put(i, QStringLiteral("UK%1").arg(i));
    return d;
}

// Only a surrogate changes the number of boxes. The sire is unrecorded in both rounds, yet its box
// stays and shows No Record in blue (16711680) instead of black. The section height is the same
// with seven boxes as with eight.
TEST_F(rptGenericFlexSubReportMainTest, TheGenealogyTreeShowsItsBoxesByWhatIsRecorded)
{
    for (bool surrogate : {false, true}) {
        SCOPED_TRACE(surrogate);
        rptGenericFlexSubReport sub;
        sub.OrientationLandscape();
        sub.SetGenealogyReport(pedigree(surrogate, false, QStringLiteral("F")));
        EXPECT_TRUE(sub.GenealogyMode());
        int boxes = 0;
        // Boxes are the shape controls. Hidden ones remain in the section, so visibility has to be
        // tested as well as kind.
        for (const auto& c : sub.Detail().controls())
            if (c->kind() == report::ControlKind::Shape && c->Visible) ++boxes;
        EXPECT_EQ(boxes, surrogate ? 8 : 7);
        EXPECT_EQ(sub.Detail().Item(QStringLiteral("lblSurrogate"))->Visible, surrogate);
        EXPECT_EQ(sub.Detail().Item(QStringLiteral("lnSD"))->Visible, surrogate);
        EXPECT_TRUE(sub.Detail().Item(QStringLiteral("lblGenetic"))->Visible);
        auto* sire = static_cast<report::Label*>(sub.Detail().Item(QStringLiteral("lblSET")));
        EXPECT_EQ(sire->Caption, QStringLiteral("No Record"));
        EXPECT_EQ(sire->ForeColor, 16711680);
        auto* dam = static_cast<report::Label*>(sub.Detail().Item(QStringLiteral("lblGDET")));
        EXPECT_EQ(dam->Caption, QStringLiteral("UK300"));
        EXPECT_EQ(dam->ForeColor, 0);
        EXPECT_EQ(sub.Detail().Height, 7095);
    }
    const struct {
        const char* sex;
        const char* animal;
    } sexes[] = {{"M", "MALE"}, {"F", "FEMALE"}};
    // Only the animal's own picture follows the sex in the first entry. The ancestors' pictures
    // are fixed by their place in the tree, so they must not change between the two rounds.
    for (const auto& s : sexes) {
        rptGenericFlexSubReport sub;
        sub.SetGenealogyReport(pedigree(true, true, QString::fromLatin1(s.sex)));
        EXPECT_EQ(sub.SexPictureKey(QStringLiteral("shpAni")), QString::fromLatin1(s.animal));
        EXPECT_EQ(sub.SexPictureKey(QStringLiteral("shpS")), QStringLiteral("MALE"));
        EXPECT_EQ(sub.SexPictureKey(QStringLiteral("shpGD")), QStringLiteral("FEMALE"));
        EXPECT_EQ(sub.SexPictureKey(QStringLiteral("shpGDD")), QStringLiteral("FEMALE"));
        EXPECT_EQ(sub.SexPictureKey(QStringLiteral("shpGSD")), QStringLiteral("MALE"));
    }
}

TEST_F(rptGenericFlexSubReportMainTest, TheGenealogyPrintsThroughTheRecordPrintInLandscape)
{
    rptGenericFlexSubReportMain rpt;
    rpt.OrientationLandscape();
    rpt.SetSubReportDetail(QString(), true, QString());
    // The section has to exist first: the data goes to the section added just above, whose second
    // argument marks it as genealogy.
    rpt.SetGenealogyData(pedigree(false, true, QStringLiteral("F")));
    rpt.AniDetailsIn({}, QStringLiteral("Genealogy"), {});
    forms::ScriptedDialogs dialogs;
    QString text;
    // Must be set before Show, which does not return while the form is modal. The callback takes
    // the text while the form is still loaded, then unloads it, and that ends the Show. The cast
    // throws if some other form is the modal one.
    dialogs.WhileModal([&](forms::Form& f) {
        text = dynamic_cast<rptGenericFlexSubReportMain&>(f).Rpt().dump();
        forms::Unload(f);
    });
    forms::Load(rpt);
    rpt.Show(forms::vbModal, nullptr);
    // Nothing left waiting means the callback did run; otherwise text would be empty and the
    // checks for absent words would prove nothing.
    EXPECT_EQ(dialogs.Pending(), 0);
    for (const char* t : {"UK100", "Daisy", "UK200", "UK300", "UK30", "- Genetic"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
    EXPECT_FALSE(text.contains(QLatin1String("- Surrogate")));
    EXPECT_EQ(rpt.Rpt().Printer.Orientation, report::ddOLandscape);
    // No location block without the animal's details asking for it.
    EXPECT_FALSE(rpt.LocationPrinted());
}

// --- the animal's identity and location blocks -----------------------------

struct Animal {
    // details() reads the first letter of type to decide whether to give a breed; the identity
    // test reads the first letter of deleted, where R marks a removed animal.
    const char* type;
    const char* sex;
    const char* deleted;
};

// Returns the values in key order and fills names with the position of each key, the pair that
// AniDetailsIn takes. Keys that are not put keep an empty Variant. The same names must go along
// with the vector, as the values can be found only through it.
std::vector<vb::Variant> details(const Animal& a, QHash<QString, int>& names, bool location, int lines)
{
    const QStringList keys{"LSEarTag", "LSEID", "LSMgtCode", "LSGroup", "LSIDType", "LSSex", "LSBreed", "LSComment",
                           "LSDOB", "LSDeleteInd", "LactNo", "LSDepType", "LSDepRate", "Weight", "WeightGain", "DLWG",
                           "Status", "Age", "CIDStatus", "FilingID", "LSHealthInd", "IncludeLocationDetail",
                           "NumberLocationLines", "OnFarm", "OnHolding", "AtAddress", "AddressDetail"};
    std::vector<vb::Variant> v(size_t(keys.size()));
    for (int i = 0; i < keys.size(); ++i) names.insert(keys[i], i);
    // An unknown key would give position 0 and overwrite the ear tag, so each name used here has
    // to be in keys.
    auto put = [&](const char* k, const vb::Variant& x) { v[size_t(names.value(QString::fromLatin1(k)))] = x; };
    put("LSEarTag", vb::Variant(QStringLiteral("UK123456100099")));
    put("LSEID", vb::Variant(QStringLiteral("982000123")));
    put("LSMgtCode", vb::Variant(QStringLiteral("99")));
    put("LSIDType", vb::Variant(QString::fromLatin1(a.type)));
    put("LSSex", vb::Variant(QString::fromLatin1(a.sex)));
    if (*a.type == 'B') put("LSBreed", vb::Variant(QStringLiteral("AA")));
    put("LSComment", vb::Variant(QStringLiteral("Quiet")));
    put("LSDOB", vb::Variant(vb::DateSerial(2019, 3, 1)));
    put("LSDeleteInd", vb::Variant(QString::fromLatin1(a.deleted)));
    put("Status", vb::Variant(QStringLiteral("ALIVE")));
    put("Age", vb::Variant(QStringLiteral("1")));
    put("FilingID", vb::Variant(QStringLiteral("7")));
    put("IncludeLocationDetail", vb::Variant(location));
    put("NumberLocationLines", vb::Variant(std::int32_t(lines)));
    put("OnFarm", vb::Variant(QStringLiteral("12")));
    // Two lines in one value. The location block prints them as a single text, while DetailLines()
    // lists them separately.
    put("AddressDetail", vb::Variant(QStringLiteral("Hill Top Farm\r\nUpton")));
    return v;
}

// The captions of the identity block by their left and top.
QHash<QString, QPoint> captions(const report::Section& s)
{
    // Keyed by caption, so if a caption occurs twice the later control replaces the earlier one.
    QHash<QString, QPoint> out;
    for (const auto& c : s.controls())
        if (c->kind() == report::ControlKind::Label)
            out.insert(static_cast<report::Label*>(c.get())->Caption, QPoint(c->Left, c->Top));
    return out;
}

TEST_F(rptGenericFlexSubReportMainTest, TheIdentityBlockLaysOutItsColumnsByKindOfAnimal)
{
    // The captions expected below carry the unit (Day), which depends on this global, so it is set
    // before the block is built.
    xavora::g->g_blnDaysView = true;
    // Left and top of the block in portrait. Rows are 265 apart: Filing ID in row 4 of the fourth
    // column of the first case is at 50 + 7400 = 7450 across and 1500 + 3 * 265 = 2295 down.
    const int x = 50, y = 1500;
    const struct {
        Animal animal;
        int fourth;                        // left of the fourth column from x
        std::vector<const char*> present;  // captions in the block
        std::vector<const char*> absent;
        std::vector<std::pair<const char*, int>> rows;  // caption and its row (1-based) in the fourth column
    } cases[] = {
        {{"B1", "C", ""}, 7400, {"Lactation No.", "Cond. Score", "Age (Day)"}, {"Weight (Kgs)", "Index"},
         {{"Status", 1}, {"CID Status", 3}, {"Filing ID", 4}}},
        {{"B1", "S", ""}, 7500, {"Weight (Kgs)", "Gain     (Kgs)", "DLWG  (Kg/Day)"}, {"Lactation No."},
         {{"CID Status", 3}, {"Filing ID", 4}}},
        {{"S1", "R", ""}, 7500, {"Weight (Kgs)"}, {"CID Status", "Season No."},
         {{"Filing ID", 3}, {"Index", 4}, {"Health Status", 5}}},
        {{"S1", "E", ""}, 7400, {"Season No.", "Index"}, {"CID Status"}, {{"Filing ID", 3}, {"Health Status", 4}}},
        // A removed animal: the age caption has no unit.
        {{"B1", "S", "R"}, 7500, {"Age"}, {"Age (Day)"}, {{"Status", 1}}},
    };
    // The fourth column closes up when a caption is missing. For the S1 animals there is no CID
    // Status, so Filing ID moves from row 4 to row 3, and Health Status is in row 5 or 4 depending
    // on whether Index stands in that column.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.animal.type) + k.animal.sex + k.animal.deleted);
        QHash<QString, int> names;
        const auto v = details(k.animal, names, false, 1);
        rptGenericFlexSubReportMain rpt;
        // The block is built by this call, so its captions can be read without loading the report.
        rpt.AniDetailsIn(v, QStringLiteral("Animal Events"), names);
        const auto caps = captions(rpt.Rpt().ReportHeader());
        for (const char* p : k.present) EXPECT_TRUE(caps.contains(QString::fromLatin1(p))) << p;
        for (const char* a : k.absent) EXPECT_FALSE(caps.contains(QString::fromLatin1(a))) << a;
        for (const auto& [cap, row] : k.rows) {
            ASSERT_TRUE(caps.contains(QString::fromLatin1(cap))) << cap;
            EXPECT_EQ(caps.value(QString::fromLatin1(cap)), QPoint(x + k.fourth, y + 265 * (row - 1))) << cap;
        }
        EXPECT_EQ(caps.value(QStringLiteral("EarTag")), QPoint(x, y));
        EXPECT_EQ(caps.value(QStringLiteral("Code")), QPoint(x + 2900, y));
        // Portrait: the report header grows by 750.
        EXPECT_EQ(rpt.RptHeaderHeightAdjust(), 750);
        const QStringList lines = rpt.DetailLines();
        EXPECT_TRUE(lines.contains(QStringLiteral("EarTag : UK123456100099")));
        EXPECT_EQ(lines.contains(QStringLiteral("Breed : Aberdeen Angus")), *k.animal.type == 'B');
        EXPECT_TRUE(lines.contains(QStringLiteral("Comment : Quiet")));
        // A removed animal loses the EID, date of birth and code lines, although details() still
        // supplies the values. The ear tag, comment and breed lines remain.
        const bool removed = *k.animal.deleted == 'R';
        EXPECT_EQ(lines.contains(QStringLiteral("EID : 982000123")), !removed);
        EXPECT_EQ(lines.contains(QStringLiteral("D-O-B : 01/03/2019")), !removed);
        EXPECT_EQ(lines.contains(QStringLiteral("Code : 99")), !removed);
        // The frames: the right edge 2800 beyond the fourth column.
        auto* outer = rpt.Rpt().ReportHeader().Item(QStringLiteral("shpDetailsOuter"));
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->Left, x - 150);
        EXPECT_EQ(outer->Top, y - 150);
        // The frame starts 150 left of the block and is 250 wider than its content, so 100 is left
        // on the right. For a fourth column at 7400 it runs from -100 to 10350.
        EXPECT_EQ(outer->Width, k.fourth + 2800 + 250);
        EXPECT_EQ(outer->Height, 1600);
    }
}

TEST_F(rptGenericFlexSubReportMainTest, InLandscapeTheBlockStartsAFifthOfTheWidthAcross)
{
    QHash<QString, int> names;
    const auto v = details({"B1", "C", ""}, names, false, 1);
    rptGenericFlexSubReportMain rpt;
    rpt.OrientationLandscape();
    rpt.AniDetailsIn(v, QStringLiteral("History"), names);
    const auto caps = captions(rpt.Rpt().ReportHeader());
    // A fifth of 15300 is 3060. The block also starts 750 higher than in portrait, which matches
    // the header not growing by 750 here.
    EXPECT_EQ(caps.value(QStringLiteral("EarTag")), QPoint(3060, 750));
    EXPECT_EQ(rpt.RptHeaderHeightAdjust(), 0);
    EXPECT_EQ(rpt.Title(), QStringLiteral("History"));
}

TEST_F(rptGenericFlexSubReportMainTest, TheLocationBlockPrintsOnlyWhenAskedAndFitsItsAddress)
{
    const struct {
        bool location;
        int lines;
        int footer, frame;
    } cases[] = {{false, 1, 15, 0}, {true, 1, 1800, 950}, {true, 3, 2700, 1850}};
    // Each further address line adds 450 to both footer and frame: from one line to three, 1800
    // becomes 2700 and 950 becomes 1850. The number of lines given sets the height, not the text,
    // which has two lines in each case.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lines);
        xavora::g->g_blnDaysView = true;
        QHash<QString, int> names;
        const auto v = details({"B1", "C", ""}, names, k.location, k.lines);
        rptGenericFlexSubReportMain rpt;
        rpt.AniDetailsIn(v, QStringLiteral("Animal Events"), names);
        EXPECT_EQ(rpt.LocationPrinted(), k.location);
        EXPECT_EQ(rpt.GroupFooter1().Height, k.footer);
        // Without the location the footer shrinks to 15 and there is no frame to measure, so the 0
        // in the first case is never compared.
        if (!k.location) continue;
        const auto caps = captions(rpt.GroupFooter1());
        // A fifth of the portrait width (2090) from the inset.
        EXPECT_EQ(caps.value(QStringLiteral("On Farm      (Day)")), QPoint(2090, 500));
        EXPECT_EQ(caps.value(QStringLiteral("At Cur Add  (Day)")), QPoint(2090, 1030));
        EXPECT_EQ(rpt.GroupFooter1().Item(QStringLiteral("shpLocationAddress"))->Height, k.frame);
        EXPECT_TRUE(rpt.DetailLines().contains(QStringLiteral("Upton")));
        EXPECT_TRUE(rpt.DetailLines().contains(QStringLiteral("On Farm      (Day) : 12")));
        // Run only after the layout checks, to show that the address reaches the page as one text
        // with its line break kept.
        report::Report& r = run(rpt);
        EXPECT_FALSE(ItemWithText(r, QStringLiteral("Hill Top Farm\r\nUpton")).rect.isNull());
    }
}

} // namespace
