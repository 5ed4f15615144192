// The printed accounts document on a copy of the blank data set: its columns
// by document kind and layout, the lines a grid of order lines gives, the
// totals block of each kind, the page parameters, the letterhead of each
// page with its pictures, the merge of the letterhead under the pages, and
// the preview driven as a user would (export to PDF, Escape).
#include "app/business/accounts/rptInvoice.h"
#include "app/business/accounts/rptInvoice2.h"

#include "app/records/Accounts_Functions.h"
#include "app/reports/summaries/HerdSummaryPrint.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/reports/summaries/rptPRPeriodEnd.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmMenusEntry.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/report/Controls.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"
#include "platform/vb/Rounding.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rptInvoice_tests {

// One order line as the document screen's grid holds it.
struct GridLine {
    // Each field is the cell text exactly as the grid holds it, amounts included, so "1,800.00"
    // keeps its thousands separator. FillGrid writes this one to the column keyed "Array"; it
    // decides how the designer prints the row and where the run of lines ends.
    const char* kind;
    const char* qty;
    const char* desc;
    const char* unit;
    const char* disc;
    const char* vat;
    const char* vatVal;
    const char* net;
    // The last two fields default to empty text, so a line that has no wanted date or colour can
    // be written with eight values, as kFeed is.
    const char* rqd = "";
    const char* colour = "";
};

// The order-line grid: a heading row, then one row per line.
void FillGrid(forms::FlexGrid& grid, const vb::DictionaryPtr& map, const std::vector<GridLine>& lines)
{
    // The column count comes from the same map that later gives each key its column number, so the
    // grid, the map and the designer, which gets the map through dicDef, must agree.
    grid.Cols(long(map->Count()));
    grid.FixedRows(1);
    // The heading row counts in Rows, so two lines make three rows and an empty list leaves the
    // heading alone. Setting the count on each call also drops rows left by a longer earlier case,
    // since the fixture's grid is reused.
    grid.Rows(long(lines.size()) + 1);
    // Cells are addressed by key and not by number, so the tests keep working if the column order
    // in the map changes.
    auto col = [&map](const char* key) { return vb::CLng(map->Item(vb::Variant(QString::fromLatin1(key)))); };
    long row = 1;
    for (const GridLine& l : lines) {
        grid.TextMatrix(row, col("Array"), QString::fromLatin1(l.kind));
        grid.TextMatrix(row, col("Qty"), QString::fromLatin1(l.qty));
        grid.TextMatrix(row, col("Desc"), QString::fromLatin1(l.desc));
        grid.TextMatrix(row, col("UnitVal"), QString::fromLatin1(l.unit));
        grid.TextMatrix(row, col("LineDiscount"), QString::fromLatin1(l.disc));
        grid.TextMatrix(row, col("VAT"), QString::fromLatin1(l.vat));
        grid.TextMatrix(row, col("VATVal"), QString::fromLatin1(l.vatVal));
        grid.TextMatrix(row, col("NetVal"), QString::fromLatin1(l.net));
        grid.TextMatrix(row, col("DateRqd"), QString::fromLatin1(l.rqd));
        grid.TextMatrix(row, col("Colour"), QString::fromLatin1(l.colour));
        ++row;
    }
}

// The page parameters of a plain test layout (inches): letterhead at 0.5,
// title 2, recipient 2.5 at 0.5 from the left, the lines from 4 for 6
// inches, terms at 10.5, the VAT number at 11.2.
std::vector<vb::Variant> PlainParameters(bool roundedBox = false, const char* terms = "10.5")
{
    // The order of the fourteen values is the contract with ConvertParameters: a value moved by
    // one place lands in another setting. Only the terms position and the rounded box flag vary
    // between tests; a terms position of "0" switches the terms off.
    std::vector<vb::Variant> v;
    for (const char* p : {"2", "0.5", "2", "2.5", "0.5", "4", "6", terms, "0.5", "11.2", "0", roundedBox ? "1" : "0",
                          "0", "0"})
        v.emplace_back(QString::fromLatin1(p));
    return v;
}

// Each test gets a fresh data set, column map, grid and program folder. Make builds a configured
// designer into rpt, and Totals, Rules and LineText then read back the items it printed, so they
// need a report that has been run.
class InvoiceDesigner : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        // A failed check here ends the set-up at once, and so does a fatal failure in the base
        // class. The lines below dereference xavora::g, so they must not be reached with the base
        // only half set up.
        ASSERT_TRUE(home.isValid());
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        auto& g = *xavora::g;
        // The symbol ends in a space on purpose: the tests tell "Net £", which is trimmed, from
        // "Unit £ ", which is not.
        g.g_strCurSymbol = QStringLiteral("£ ");
        g.strCurFormat = QStringLiteral("#,##0.00");
        // The table is emptied first so that the rates the line tests expect come from these three
        // rows alone and not from whatever the data set already holds.
        Run("DELETE FROM VatCodes");
        Run("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('S1', 20, 'Standard')");
        Run("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('S2', 5, 'Reduced')");
        Run("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('S3', 17.5, '@Empty')");
        // The map is filled by the program's own loader, not written out here, so the grid is laid
        // out by the same column numbers the designer looks up.
        map = std::make_shared<vb::Dictionary>();
        Accounts_Functions::LoadOrderLineColumnMap(map);
    }
    void TearDown() override
    {
        // A designer that a failed test left open is unloaded and destroyed before the base class
        // tears down, because it may still be using the data set and the program's globals.
        if (rpt && rpt->Loaded()) forms::Unload(*rpt);
        rpt.reset();
        LookupEditorTest::TearDown();
    }

    // A designer set up as the document screen sets it up, run.
    rptInvoice& Make(const char* kind, long layout, const std::vector<GridLine>& lines, vb::Currency net,
                     vb::Currency discount = {}, vb::Currency credit = {}, bool lineDiscount = false,
                     std::vector<vb::Variant> params = PlainParameters(), bool run = true)
    {
        // Every call replaces the designer in rpt, so a reference returned by an earlier call is
        // dead after the next one. Callers that need something from two runs must copy it out
        // first.
        rpt = std::make_unique<rptInvoice>();
        rpt->strInvoiceType(QString::fromLatin1(kind));
        rpt->lngLayoutType(layout);
        rpt->blnShowLineDiscount(lineDiscount);
        // An empty list means InvParams is not called at all, which makes the designer fall back
        // on the list stored in the data set.
        if (!params.empty()) rpt->InvParams(params);
        rpt->dicDef(map);
        rpt->curNetTot(net);
        rpt->curDiscount(discount);
        rpt->curCreditCharge(credit);
        rpt->strSupplierVATNo(QStringLiteral("GB 123 4567 89"));
        rpt->strTerms(QString());
        rpt->strInvRef(QStringLiteral("INV0042"));
        // The blank entries are deliberate: the recipient has one in the middle and the business
        // has one at the end, so the letterhead test can see that blank lines leave no gap. The
        // final 7 is the recipient's number, which the e-mail details carry later.
        rpt->HeaderLines(QStringLiteral("Invoice"), QStringLiteral("15/06/2024"),
                         {QStringLiteral("Riverside Dairy"), QString(), QStringLiteral("Mill Lane"), QStringLiteral("Ashby")},
                         {QStringLiteral("Hill Farm"), QStringLiteral("Top Road"), QStringLiteral("Barton"), QString()},
                         QStringLiteral("GB 987 6543 21"), 7);
        FillGrid(grid, map, lines);
        rpt->mshg(&grid);
        // With run false the caller gets a configured designer that has not printed yet, and can
        // still change the title, terms or pictures before calling RunReport itself.
        if (run) rpt->RunReport();
        return *rpt;
    }
    // The shown totals rows: "label|value" of each visible row, top to bottom.
    QStringList Totals() const
    {
        QStringList rows;
        // Labels have odd field numbers and values the even number after them: row 0 is Field1 and
        // Field2, row 6 is Field13 and Field14. Seven rows are the most a block shows, reached by
        // an invoice with both discount and credit charge.
        for (int row = 0; row < 7; ++row) {
            const auto labels = xavtest::ItemsNamed(rpt->Report(), QStringLiteral("Field%1").arg(row * 2 + 1));
            const auto values = xavtest::ItemsNamed(rpt->Report(), QStringLiteral("Field%1").arg(row * 2 + 2));
            // A row that was not printed has no items and is skipped, so the list holds just the
            // visible rows and its length gives the number of the last one.
            if (labels.empty() || values.empty()) continue;
            rows << labels.front().text + QLatin1Char('|') + values.front().text;
        }
        return rows;
    }
    // The rules drawn in the totals block: "Line<n>@y" relative to the
    // first totals row's top (283 below the block's top).
    std::vector<report::PageItem> Rules(const char* name) const
    {
        // An empty result means the rule was not drawn, which is how the tests tell a hidden rule
        // from a shown one.
        return xavtest::ItemsNamed(rpt->Report(), QString::fromLatin1(name));
    }
    // What the line fields of a line show, by tag (txtCol<tag>), on the line's row.
    QString LineText(const char* tag, int line) const
    {
        // The items come in printing order, so the index is the line number. This holds because a
        // field that prints blank still leaves an item, as the note line in the expected tables
        // shows.
        const auto items = xavtest::ItemsNamed(rpt->Report(), QStringLiteral("txtCol") + QLatin1String(tag));
        // The marker for a missing item differs from empty text, so a line that was never printed
        // cannot pass for a line with a blank field.
        return line < int(items.size()) ? items[size_t(line)].text : QStringLiteral("<none>");
    }

    // Files the tests write, such as pictures and exported PDFs, go under this folder and not into
    // a real program folder.
    xavtest::ProgramFolder home;
    vb::DictionaryPtr map;
    forms::FlexGrid grid;
    // Declared after the grid and therefore destroyed before it, since the designer is handed a
    // pointer to that grid.
    std::unique_ptr<rptInvoice> rpt;
};

// The amounts agree with each other: 10 at 25.00 is 250.00, and VAT at the 20 per cent of code S1
// is 50.00. Many expected totals rest on this line.
const GridLine kFeed{"STD", "10", "Dairy nuts", "25.00", "", "S1", "50.00", "250.00"};
// A text-only row: it prints its description among the lines but has no amounts to add.
const GridLine kNote{"NA", "", "Delivered to the yard", "", "", "", "", ""};

TEST_F(InvoiceDesigner, ColumnsFollowTheKindTheLayoutAndTheLineDiscount)
{
    // The columns are packed leftwards from a right edge at 10620, and the description takes what
    // is left. In the first case 9320 - 700 = 8620, - 1000 = 7620, - 330 = 7290, - 1000 = 6290;
    // the quantity ends at 1300, so the description is 6290 - 1300 = 4990 wide.
    const struct {
        const char* kind;
        long layout;
        bool disc;
        const char* columns; // tag:left:width, right to left as laid out
    } cases[] = {
        {"S", 2, true, "5:9320:1300 4:8620:700 7:7620:1000 14:7290:330 13:6290:1000 11:300:1000 2:1300:4990"},
        {"S", 1, false, "5:9320:1300 4:8620:700 2:300:8320"},
        {"Q", 1, false, "5:9320:1300 14:8990:330 13:7990:1000 6:6990:1000 11:300:1000 2:1300:5690"},
        {"O", 1, true, "5:9320:1300 7:8320:1000 14:7990:330 13:6990:1000 6:5990:1000 11:300:1000 2:1300:4690"},
        {"G", 0, false, "5:9320:1300 14:8990:330 13:7990:1000 11:300:1000 2:1300:6690"},
        {"", 1, false, "5:9320:1300 2:300:9020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind '" << c.kind << "' layout " << c.layout << " disc " << c.disc);
        // The report is not run here: the columns are already in place once the designer has been
        // configured, and the loop reads the controls of the detail section and not printed items.
        rptInvoice& r = Make(c.kind, c.layout, {kFeed}, vb::Currency::FromDouble(250), {}, {}, c.disc, PlainParameters(),
                             false);
        QStringList laid;
        // The expected text depends on the order of the controls in the section as well as on
        // their positions, so adding a column in another order fails the test even if the page
        // looks the same.
        for (const auto& control : r.Report().Detail().controls()) {
            laid << QStringLiteral("%1:%2:%3").arg(vb::NzStr(control->Tag)).arg(control->Left).arg(control->Width);
            // Each detail field has a heading named by the same tag in the group header. The two
            // must share left and width, or the headings would no longer stand over their columns.
            auto* heading = r.Report().Sections(QStringLiteral("grpHdrCols"))->Item(QStringLiteral("lblCol") + vb::NzStr(control->Tag));
            ASSERT_TRUE(heading);
            EXPECT_EQ(heading->Left, control->Left);
            EXPECT_EQ(heading->Width, control->Width);
        }
        EXPECT_EQ(laid.join(QLatin1Char(' ')), QLatin1String(c.columns));
    }
    // The headings carry the currency symbol, trimmed after "Net".
    rptInvoice& r = Make("S", 2, {kFeed}, vb::Currency::FromDouble(250));
    EXPECT_EQ(xavtest::CountText(r.Report(), QStringLiteral("Net £")), 1);
    EXPECT_EQ(xavtest::CountText(r.Report(), QStringLiteral("Unit £ ")), 1);
    EXPECT_EQ(r.lngLayoutType(), 2);
    // The kind is changed after the layout was set, then the layout is set again to 1. Reading 2
    // afterwards shows that an order overrides the layout it is given.
    r.strInvoiceType(QStringLiteral("O"));
    r.lngLayoutType(1);
    EXPECT_EQ(r.lngLayoutType(), 2) << "an order keeps the full layout whichever is set first";
}

TEST_F(InvoiceDesigner, LinesShowWhatTheirKindPrintsAndAddUpTheirVAT)
{
    // The net passed in is the sum of the line nets: 250 + 60 + 38 + 1,800 = 2,148. The designer
    // is told this figure, whereas the VAT in the expected totals comes from the lines.
    Make("S", 2,
                         {kFeed,
                          {"ORD", "2", "Mineral buckets", "30.00", "0", "G2", "3.00", "60.00"},
                          {"ORD", "1", "Teat dip", "40.00", "5", "N3", "7.60", "38.00"},
                          kNote,
                          {"LSS", "3", "Store cattle", "600.00", "", "Z0", "0.00", "1,800.00"}},
                         vb::Currency::FromDouble(2148), {}, {}, true);
    // One row per column tag, one entry per line. A line discount of "0" prints blank while "5"
    // prints "5%", and the note line stays blank in every column but the description. A VAT code
    // starting with G puts "(G)" in the narrow column 14.
    const struct {
        const char* tag;
        const char* shown[5];
    } columns[] = {
        {"11", {"10", "2", "1", "", "3"}},
        {"2", {"Dairy nuts", "Mineral buckets", "Teat dip", "Delivered to the yard", "Store cattle"}},
        {"13", {"25.00", "30.00", "40.00", "", "600.00"}},
        {"7", {"", "", "5%", "", ""}},
        {"4", {"1", "5%", "%", "", "0"}},
        {"5", {"250.00", "60.00", "38.00", "", "1,800.00"}},
        {"14", {"", "(G)", "", "", ""}},
    };
    // The loop names the tag and line on failure, because a bare mismatch between two short texts
    // would not show which cell was wrong.
    for (const auto& c : columns)
        for (int line = 0; line < 5; ++line)
            EXPECT_EQ(LineText(c.tag, line), QLatin1String(c.shown[line])) << "tag " << c.tag << " line " << line;
    // The VAT of the priced lines: 50 + 3 + 7.60 + 0.
    EXPECT_EQ(Totals(), (QStringList{"Total Net : £|2,148.00", "plus V.A.T. : £|60.60", "Total Invoice : £|2,208.60"}));
}

TEST_F(InvoiceDesigner, TheTotalsBlockFollowsTheKindDiscountAndCreditCharge)
{
    const vb::Currency net = vb::Currency::FromDouble(250);
    const vb::Currency none;
    // The totals are worked from net, discount and credit. For the invoice 250 - 25 = 225, + 50
    // VAT = 275, + 4.50 = 279.50, with the VAT taken from the line as it stands and not reduced by
    // the discount. The quote shows one row, 250 + 5 = 255, and the order 250 - 10 = 240 without
    // VAT.
    const struct {
        const char* name;
        const char* kind;
        std::vector<GridLine> lines;
        vb::Currency discount, credit;
        QStringList totals;
        std::vector<int> rules;   // rule numbers shown above rows (besides the closing rule)
        // The left end of the closing rule, measured from the left margin. The invoice case
        // expects it 200 twips further right than the other kinds.
        int closingLeft;
    } cases[] = {
        {"a quote without discount", "Q", {kFeed}, none, vb::Currency::FromDouble(5),
         {"Total Quote Net : £|255.00"}, {5}, 7620},
        {"an invoice with discount and credit charge", "S", {kFeed}, vb::Currency::FromDouble(25),
         vb::Currency::FromDouble(4.5),
         {"Total Net : £|250.00", "less Discount : £|25.00", "|225.00", "plus V.A.T. : £|50.00", "|275.00",
          "plus Credit Charge : £|4.50", "Total Invoice : £|279.50"},
         {1, 2, 3, 4, 5}, 7820},
        {"an order with discount", "O", {kFeed}, vb::Currency::FromDouble(10), none,
         {"Total Net : £|250.00", "less Discount : £|10.00", "Total Order Net : £|240.00"}, {1, 5}, 7620},
        {"a goods note whose lines end at the last row", "G", {kFeed, kNote}, none, none,
         {"Total Net : £|250.00", "plus V.A.T. : £|0.00", "Total Goods Net : £|250.00"}, {1, 5}, 7620},
        {"a goods note whose lines end before another kind of row", "G",
         {kFeed, {"SUB", "", "Sub-total", "", "", "", "", "250.00"}, kFeed}, none, none,
         {"Total Goods Net : £|250.00"}, {5}, 7620},
    };
    // After the loop rpt still holds the last case, and the check at the end relies on that: its
    // grid has the feed line both before and after the sub-total row, yet it must print once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rptInvoice& r = Make(c.kind, 2, c.lines, net, c.discount, c.credit);
        EXPECT_EQ(Totals(), c.totals);
        // Each rule 40 twips above its row's label; the closing rule 40 under the grand total.
        std::vector<int> shown;
        // The rules are looked up by name, and the numbers found form a list to compare with the
        // expected one. The temporary name lives until the end of the whole condition, so passing
        // its characters on is valid.
        for (int n = 1; n <= 5; ++n)
            if (!Rules(qPrintable(QStringLiteral("Line%1").arg(n))).empty()) shown.push_back(n);
        EXPECT_EQ(shown, c.rules);
        // The grand total is the last visible row, so its label number follows from the row count:
        // seven rows give Field13, one row gives Field1.
        const auto grand = xavtest::ItemsNamed(r.Report(), QStringLiteral("Field%1").arg(c.totals.size() * 2 - 1));
        const auto five = Rules("Line5");
        const auto closing = Rules("Line6");
        // These stop the test before front() is called on an empty list, which would be undefined
        // behaviour.
        ASSERT_EQ(grand.size(), 1u);
        ASSERT_EQ(five.size(), 1u);
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_EQ(five.front().line.y1(), grand.front().rect.top() - 40);
        // The row is 195 twips high, so the rule lies 195 + 40 = 235 below the top of the grand
        // total's label.
        EXPECT_EQ(closing.front().line.y1(), grand.front().rect.top() + 195 + 40);
        // Printed items are placed on the page and so include the left margin; taking it off gives
        // the position inside the section.
        EXPECT_EQ(closing.front().line.x1() - r.Report().PageSettings.LeftMargin, c.closingLeft);
        EXPECT_EQ(closing.front().lineWeight, 5);
    }
    // The lines end at the row of another kind.
    EXPECT_EQ(xavtest::CountText(rpt->Report(), QStringLiteral("Dairy nuts")), 1);
}

TEST_F(InvoiceDesigner, AGridWithoutLinesPrintsOnlyTheClosingRule)
{
    // The grid then has its heading row and nothing else, so the designer must cope with having no
    // first line to read.
    rptInvoice& r = Make("S", 2, {}, vb::Currency());
    EXPECT_TRUE(Totals().isEmpty());
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5"}) EXPECT_TRUE(Rules(name).empty()) << name;
    const auto closing = Rules("Line6");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(r.Report().Pages().size(), 1u);
    // 40 twips below the top of the totals block, which follows the headings.
    const auto heading = xavtest::ItemsNamed(r.Report(), QStringLiteral("lblCol5"));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(closing.front().line.y1(), heading.front().rect.top() + 500 + 15 + 40);
    EXPECT_TRUE(xavtest::ItemsNamed(r.Report(), QStringLiteral("txtCol2")).empty());
}

TEST_F(InvoiceDesigner, PageParametersAreInchesTurnedIntoTwips)
{
    // Builds a list of any length from text, so that lists shorter than fourteen and entries that
    // are not numbers can be tried as well.
    auto list = [](std::initializer_list<const char*> values) {
        std::vector<vb::Variant> v;
        for (const char* p : values) v.emplace_back(QString::fromLatin1(p));
        return v;
    };
    // Most entries are multiplied by 1440: ".5" gives 720, "3.7" gives 5328 and "10.75" gives
    // 15480. The first and seventh are rounded to whole numbers instead, so "4.5" gives 4 and
    // "5.5" gives 6, and the eleventh comes out 0 even for "9.9".
    const struct {
        std::vector<vb::Variant> in;
        std::array<long, 14> out;
    } cases[] = {
        {list({"2", ".5", "3.7", "2.2", ".5", "4.2", "4.5", "10", "0.500", "10.75", "9.9", "1", "0", "11"}),
         {2, 720, 5328, 3168, 720, 6048, 4, 14400, 720, 15480, 0, 1, 0, 15840}},
        // Halves go to the even number, missing values count 0, text that is no number too.
        {list({"2.5", "0.00034722222", "", "x", "0", "0", "5.5"}), {2, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}},
        {{}, {}},
    };
    // The conversion is a static function, so these cases need neither a designer nor a report
    // run. An empty list gives fourteen zeros.
    for (const auto& c : cases) EXPECT_EQ(rptInvoice::ConvertParameters(c.in), c.out);

    // Without InvParams the data set's own list and the two picture parameters.
    Run("UPDATE Control SET CFInvoiceParams = '2,.5,3.7,2.2,.5,4.2,4.5,10,0.500,10.75,0,1,0'");
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("ACInvHeader"), QStringLiteral("letterhead.png"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("ACInvFooter"), QStringLiteral("footer.png"));
    // The explicit empty list replaces Make's default layout; leaving the argument out would
    // supply PlainParameters, and the stored list would never be read.
    rptInvoice& r = Make("S", 2, {kFeed}, vb::Currency::FromDouble(250), {}, {}, false, {}, false);
    EXPECT_EQ(r.PageParameters()[1], 720);
    // The stored text says 4.5 inches, and the converted value is 4 because the half goes to the
    // even number.
    EXPECT_EQ(r.PageParameters()[6], 4);
    // The stored list has thirteen entries, so the fourteenth reads as 0.
    EXPECT_EQ(r.PageParameters()[13], 0);
    EXPECT_EQ(r.HeaderPicture(), "letterhead.png");
    EXPECT_EQ(r.FooterPicture(), "footer.png");
    // The page header is as high as the start of the lines, 4.2 inches or 6048 twips, so the lines
    // begin below the space the letterhead needs.
    EXPECT_EQ(r.Report().PageHeader().Height, 6048);
    r.RunReport();
    // The bottom margin is what the page has left below the lines area: 16667.717 - 6048 - 5760 +
    // 50 = 4909.717, which rounds to 4910. It is read after the run.
    EXPECT_EQ(r.Report().PageSettings.BottomMargin, int(vb::RoundEven(16667.717 - 6048 - 4 * 1440 + 50)));
    EXPECT_EQ(r.Report().PageSettings.LeftMargin, 360);
    EXPECT_EQ(r.Report().PrintWidth, 11415);

    // Given InvParams, the pictures are the caller's.
    rptInvoice& given = Make("S", 2, {kFeed}, vb::Currency::FromDouble(250), {}, {}, false, PlainParameters(), false);
    // The two picture parameters are still stored from the steps above, so an empty name here
    // shows that they are not read once the caller has given a list.
    EXPECT_TRUE(given.HeaderPicture().isEmpty());
}

TEST_F(InvoiceDesigner, TheLetterheadPlacesTheAddressesDateReferenceAndVATNumber)
{
    // The kinds differ in two ways: the quote has its own wording for the reference, with no space
    // after the colon, and the invoice alone prints the business's VAT number.
    const struct {
        const char* kind;
        const char* reference;
        bool vatNumber;
    } cases[] = {{"S", "Invoice No. : INV0042", true},
                 {"Q", "Quote Ref. :INV0042", false},
                 {"O", "Invoice No. : INV0042", false},
                 {"G", "Invoice No. : INV0042", false},
                 {"", "Invoice No. : INV0042", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        rptInvoice& r = Make(c.kind, 2, {kFeed}, vb::Currency::FromDouble(250));
        // Letterhead pages are numbered from 1, whereas the list of report pages is indexed from
        // 0.
        const report::Page* head = r.Letterhead(1);
        ASSERT_TRUE(head);
        // Finds the item by its exact text and returns a copy. When there is none the copy has a
        // null rectangle, which callers check with isNull before trusting the position.
        auto at = [head](const QString& text) {
            for (const report::PageItem& it : head->items())
                if (it.text == text) return it;
            report::PageItem none;
            none.rect = QRect();
            return none;
        };
        // The business's address, centred across the print width: 600, then 300 apart.
        const report::PageItem first = at(QStringLiteral("Hill Farm"));
        ASSERT_FALSE(first.rect.isNull());
        // Letterhead text lies one text height below its set position, so the checks here add or
        // subtract the item's own height. The set position of this line is 0.5 inch, 720 twips.
        EXPECT_EQ(first.rect.top(), 720 + first.rect.height());
        EXPECT_EQ(first.alignment, 2);
        EXPECT_EQ(first.rect.width(), 11415);
        EXPECT_EQ(first.font.pointSizeF(), 15);
        const report::PageItem second = at(QStringLiteral("Top Road"));
        // The first line is larger, 15 point against 10, and the step below it is 600 where the
        // next is 300.
        EXPECT_EQ(second.rect.top() - second.rect.height(), 720 + 600);
        EXPECT_EQ(second.font.pointSizeF(), 10);
        const report::PageItem third = at(QStringLiteral("Barton"));
        EXPECT_EQ(third.rect.top() - third.rect.height(), 720 + 900);
        // The title, bold at position 2.
        const report::PageItem title = at(QStringLiteral("Invoice"));
        EXPECT_TRUE(title.font.bold());
        EXPECT_EQ(title.rect.top() - title.rect.height(), 2880);
        // Date and reference: their labels end at 10040.
        const report::PageItem date = at(QStringLiteral("Date : 15/06/2024"));
        ASSERT_FALSE(date.rect.isNull());
        QFont f = date.font;
        // The label is measured in the item's own font, since its width depends on the font.
        // Ending each label at the same place lines up the values after them.
        EXPECT_EQ(date.rect.left() + report::TextWidth(QStringLiteral("Date : "), f), 10040);
        EXPECT_EQ(date.rect.top() - date.rect.height(), 3600);
        const QString expected = QString::fromLatin1(c.reference);
        const report::PageItem ref = at(c.kind == QLatin1String("O") || c.kind == QLatin1String("G")
                                            ? QStringLiteral("Invoice No. : INV0042")
                                            : expected);
        ASSERT_FALSE(ref.rect.isNull()) << "the reference line";
        EXPECT_EQ(ref.rect.top() - ref.rect.height(), 4200);
        // The recipient's lines from position 3 at position 4, blank lines left out; the VAT number a blank line lower.
        const report::PageItem to1 = at(QStringLiteral("Riverside Dairy"));
        const report::PageItem to3 = at(QStringLiteral("Ashby"));
        EXPECT_EQ(to1.rect.left(), 720);
        EXPECT_EQ(to1.rect.top() - to1.rect.height(), 3600);
        // The recipient has four entries with the second blank, so the last is the third line
        // printed: two steps of 300 below the first.
        EXPECT_EQ(to3.rect.top() - to3.rect.height(), 3600 + 600);
        const report::PageItem theirVAT = at(QStringLiteral("VAT No. : GB 123 4567 89"));
        // Four steps of 300: three address lines, one line left empty, then the VAT number.
        EXPECT_EQ(theirVAT.rect.top() - theirVAT.rect.height(), 3600 + 1200);
        // The business's own VAT number only on an invoice.
        EXPECT_EQ(!at(QStringLiteral("VAT No. : GB 987 6543 21")).rect.isNull(), c.vatNumber);
    }
}

TEST_F(InvoiceDesigner, AnOrderAndAGoodsNoteNameTheirReferenceByTheTitle)
{
    // The shared line is a constant, so the wanted date is set on a copy.
    GridLine wanted = kFeed;
    wanted.rqd = "15/06/2024";
    rptInvoice& r = Make("O", 2, {wanted}, vb::Currency::FromDouble(250), {}, {}, false, PlainParameters(), false);
    // The title is replaced before the run, because the reference wording of an order is made from
    // it: "Purchase Order" gives "Purchase Order No. : ".
    r.HeaderLines(QStringLiteral("Purchase Order"), QStringLiteral("15/06/2024"), {}, {}, QString(), 0);
    r.RunReport();
    bool found = false;
    for (const report::PageItem& it : r.Letterhead(1)->items())
        found = found || it.text == QLatin1String("Purchase Order No. : INV0042");
    EXPECT_TRUE(found);
    // The date the line is wanted by, short.
    EXPECT_EQ(LineText("6", 0), "15/06/24");
}

TEST_F(InvoiceDesigner, TermsPrintInTheirBoxOrAreReportedSwitchedOffOnEveryPage)
{
    // Enough lines for more than one page.
    std::vector<GridLine> lines(60, kFeed);
    {
        // The net is 60 times 250, to match the sixty lines. The run is held back because Make
        // clears the terms, and they have to be set before printing.
        rptInvoice& r = Make("S", 2, lines, vb::Currency::FromDouble(15000), {}, {}, false, PlainParameters(false, "10.5"), false);
        r.strTerms(QStringLiteral("Payment within 30 days"));
        r.RunReport();
        ASSERT_GE(r.Report().Pages().size(), 2u);
        // The terms belong to the letterhead, so every page's letterhead is looked at, not only
        // the first.
        for (size_t page = 1; page <= r.Report().Pages().size(); ++page) {
            bool found = false;
            for (const report::PageItem& it : r.Letterhead(int(page))->items())
                if (it.text == QLatin1String("Payment within 30 days")) {
                    found = true;
                    // The box starts half an inch in, 10.5 inches down (15120 twips), and is the
                    // print width less an inch wide: 11415 - 1440 = 9975.
                    EXPECT_EQ(it.rect, QRect(720, 15120, 11415 - 1440, 2000));
                    EXPECT_EQ(it.alignment, 0);
                }
            EXPECT_TRUE(found) << "page " << page;
        }
        // The column headings at the top of every page of lines.
        for (const report::Page& page : r.Report().Pages()) {
            // The counter hides the vector of the same name outside. A comparison adds 1 when it
            // is true, so both counters grow by the matching items.
            int lines = 0, headings = 0;
            for (const report::PageItem& it : page.items()) {
                lines += it.name == QLatin1String("txtCol2");
                headings += it.name == QLatin1String("lblCol2");
            }
            // A page that holds only the totals has no headings, so the expected number follows
            // from whether any line was printed on it.
            EXPECT_EQ(headings, lines > 0 ? 1 : 0);
        }
    }
    // Created only now, so that the messages it records come from the second report alone.
    forms::ScriptedDialogs dialogs;
    rptInvoice& r = Make("S", 2, lines, vb::Currency::FromDouble(15000), {}, {}, false, PlainParameters(false, "0"), false);
    r.strTerms(QStringLiteral("Payment within 30 days"));
    // The answers are queued before the run because the messages appear while it prints. One is
    // used per page, and ten leave room for more pages than the lines are expected to need.
    for (int i = 0; i < 10; ++i) dialogs.Answer(forms::vbOK);
    r.RunReport();
    const size_t pages = r.Report().Pages().size();
    ASSERT_GE(pages, 2u);
    // The message is given once for each page and not once for the report, because it comes from
    // laying out each page's letterhead.
    ASSERT_EQ(dialogs.Asked().size(), pages);
    EXPECT_EQ(dialogs.Asked().front().prompt,
              "Terms cannot be printed as they have been switched off\r\rYou need to set their position in "
              "Configuration/Accounts Parameters/OfficeParameters");
    EXPECT_EQ(dialogs.Asked().front().buttons, forms::vbInformation);
    EXPECT_EQ(dialogs.Asked().front().title, xavora::g->g_strProgName);
}

TEST_F(InvoiceDesigner, PicturesArePlainNamesOfTheGraphicsFolder)
{
    QDir().mkpath(home.filePath(QStringLiteral("Graphics")));
    // At 4.8 twips to the pixel, 100 by 50 pixels become the 480 by 240 the cases expect.
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(home.filePath(QStringLiteral("Graphics/logo.png"))));
    // A red picture one level above the Graphics folder. Its colour gives it away if a name with a
    // path in it were ever followed.
    QImage outside(10, 10, QImage::Format_RGB32);
    outside.fill(Qt::red);
    ASSERT_TRUE(outside.save(home.filePath(QStringLiteral("outside.png"))));

    EXPECT_FALSE(rptInvoice::GraphicsFile(QStringLiteral("LOGO.PNG")).isEmpty()) << "names are found whatever their case";
    // A name that carries a folder, a parent step or a drive gives an empty path, just like an
    // empty name or a file that does not exist, even where it points at a real picture.
    for (const char* name : {"", "..", "..\\outside.png", "../outside.png", "Graphics\\logo.png", "C:outside.png",
                             "missing.png"})
        EXPECT_TRUE(rptInvoice::GraphicsFile(QString::fromLatin1(name)).isEmpty()) << name;

    // A header name that cannot be resolved prints this picture instead, so the expected sizes are
    // worked from its own dimensions.
    const QImage placeholder = frmMenusPlaceholderPicture().toImage();
    ASSERT_FALSE(placeholder.isNull());
    const struct {
        const char* header;
        const char* footer;
        QSize headerSize;   // twips: pixels times 4.8
        bool placeholderHeader;
        int pictures;
    } cases[] = {
        {"logo.png", "", QSize(480, 240), false, 1},
        {"..\\outside.png", "", QSize(placeholder.width() * 48 / 10, placeholder.height() * 48 / 10), true, 1},
        {"missing.png", "logo.png", QSize(placeholder.width() * 48 / 10, placeholder.height() * 48 / 10), true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        std::vector<vb::Variant> params = PlainParameters();
        // The fourteenth parameter is the footer picture's position: 11 inches, the 15840 twips
        // checked below.
        params[13] = vb::Variant(QStringLiteral("11"));
        rptInvoice& r = Make("S", 2, {kFeed}, vb::Currency::FromDouble(250), {}, {}, false, params, false);
        // The names are given after Make and before the run, so they are in place when the
        // letterhead is laid out.
        r.Header(QString::fromLatin1(c.header));
        r.Footer(QString::fromLatin1(c.footer));
        r.InvParams(params);
        r.mshg(&grid);
        r.RunReport();
        // The pictures are collected in drawing order, so the header comes first and the footer,
        // when there is one, second.
        std::vector<report::PageItem> pictures;
        bool address = false;
        for (const report::PageItem& it : r.Letterhead(1)->items()) {
            if (it.kind == report::ItemKind::Image) pictures.push_back(it);
            address = address || it.text == QLatin1String("Hill Farm");
        }
        EXPECT_FALSE(address) << "a header picture takes the place of the address";
        // Fatal on purpose, because the checks below index the list directly.
        ASSERT_EQ(int(pictures.size()), c.pictures);
        EXPECT_EQ(pictures[0].rect.size(), c.headerSize);
        EXPECT_EQ(pictures[0].rect.top(), 720);
        // Centred in the print width by whole-number division: the logo gives (11415 - 480) / 2 =
        // 5467.
        EXPECT_EQ(pictures[0].rect.left(), (11415 - c.headerSize.width()) / 2);
        EXPECT_EQ(pictures[0].image == placeholder, c.placeholderHeader);
        EXPECT_NE(pictures[0].image.pixel(0, 0), QColor(Qt::red).rgb()) << "nothing outside the Graphics folder is read";
        if (c.pictures == 2) {
            EXPECT_EQ(pictures[1].rect.top(), 15840);
            EXPECT_EQ(pictures[1].rect.size(), QSize(480, 240));
        }
    }
}

TEST_F(InvoiceDesigner, DoOverlayPutsEachPagesLetterheadUnderIt)
{
    std::vector<GridLine> lines(60, kFeed);
    rptInvoice& r = Make("S", 2, lines, vb::Currency::FromDouble(15000), {}, {}, false, PlainParameters(true));
    const size_t pages = r.Report().Pages().size();
    ASSERT_GE(pages, 2u);
    std::vector<size_t> before;
    // The counts are taken before the merge, because DoOverlay changes the pages themselves and
    // the original number of items could not be told afterwards.
    for (const report::Page& p : r.Report().Pages()) before.push_back(p.items().size());
    EXPECT_EQ(xavtest::CountText(r.Report(), QStringLiteral("Hill Farm")), 0) << "the letterhead waits for the overlay";
    r.DoOverlay();
    ASSERT_EQ(r.Report().Pages().size(), pages);
    for (size_t i = 0; i < pages; ++i) {
        const report::Page& page = r.Report().Pages()[i];
        const report::Page* head = r.Letterhead(int(i) + 1);
        ASSERT_TRUE(head);
        // The merge must neither drop nor repeat items: each page ends up with its letterhead's
        // items plus those it had.
        ASSERT_EQ(page.items().size(), head->items().size() + before[i]);
        // The letterhead first (underneath), then the page as it was printed.
        EXPECT_EQ(page.items().front().text, head->items().front().text);
        EXPECT_EQ(page.Height(), r.Report().PageSize().height());
        bool box = false;
        for (const report::PageItem& it : head->items())
            if (it.name == QLatin1String("shpLinesBox")) {
                box = true;
                // The box begins 250 twips below the start of the lines area and is 250 shorter,
                // so its foot stays at the end of the area: 6010 + 8390 = 14400, which is 5760 + 6
                // × 1440.
                EXPECT_EQ(it.rect, QRect(360, 5760 + 250, 10820, 6 * 1440 - 250));
            }
        EXPECT_TRUE(box) << "the rounded box round the lines area";
    }
    EXPECT_EQ(size_t(xavtest::CountText(r.Report(), QStringLiteral("Hill Farm"))), pages);
}

TEST_F(InvoiceDesigner, TheSecondGenerationKeepsItsEmptyToolAfterExportAndEmail)
{
    const struct {
        bool second;
        const char* tools; // captions from 14
    } cases[] = {{false, "Sep1|Export|Sep2|Email"}, {true, "|Export||Email|"}};
    for (const auto& c : cases) {
        // Both generations are driven through the base class pointer, so the same steps set up
        // either and only the version and the tools differ.
        std::unique_ptr<rptInvoice> r = c.second ? std::make_unique<rptInvoice2>() : std::make_unique<rptInvoice>();
        EXPECT_EQ(r->Version(), c.second ? 2 : 1);
        r->strInvoiceType(QStringLiteral("S"));
        r->lngLayoutType(2);
        r->InvParams(PlainParameters());
        r->dicDef(map);
        r->HeaderLines(QStringLiteral("Invoice"), QStringLiteral("15/06/2024"), {}, {}, QString(), 0);
        FillGrid(grid, map, {kFeed});
        r->mshg(&grid);
        r->RunReport();
        report::ReportPreview* p = r->Preview();
        QStringList captions;
        // The joined text shows empty captions as nothing between two bars: the second form stands
        // for five tools, of which the first, third and last have no caption.
        for (int i = 14; i < p->ToolCount(); ++i) captions << p->ToolItem(i).Caption;
        EXPECT_EQ(captions.join(QLatin1Char('|')), QLatin1String(c.tools));
        EXPECT_TRUE(r->ToolEnabled(ReportDesigner::ToolExport));
        EXPECT_TRUE(r->ToolEnabled(ReportDesigner::ToolEmail));
    }
}

// What the e-mail details form was asked last (it is abandoned).
Report_Functions::EmailDetails g_askedMail;
// The asker is installed as a plain function that cannot hold state of its own, so what it saw is
// kept in these globals. A test must reset the counter before using it.
int g_mailAsked = 0;
bool AbandonMail(Report_Functions::EmailDetails& details, forms::Form*)
{
    // Copied so that the details can still be examined after the call returns. Returning false
    // then abandons the mail, so nothing is sent.
    g_askedMail = details;
    ++g_mailAsked;
    return false;
}

// The document screen that drives the designer: a window with its line grid.
class DocumentScreen : public forms::Form {
public:
    DocumentScreen() : forms::Form(QStringLiteral("frmInvoiceTestCaller"))
    {
        Move(1500, 1200, 15000, 11000);
        flexLines = Add<forms::HFlexGrid>(QStringLiteral("flexLines"));
        flexLines->Move(120, 120, 14500, 9800);
    }
    forms::HFlexGrid* flexLines = nullptr;
};

// A user previews an invoice, exports it through the preview's Export tool
// and closes the preview with Escape.
TEST_F(InvoiceDesigner, AUserExportsTheInvoiceAndClosesThePreview)
{
    DocumentScreen caller;
    forms::Load(caller);
    caller.Show();
    // The grid of a real form is filled by the same helper as the fixture's own. The nets of 250
    // and 50 make the 300 given below.
    FillGrid(*caller.flexLines, map,
             {kFeed, {"ORD", "2", "Mineral buckets", "30.00", "0", "G1", "10.00", "50.00"}, kNote});

    // Set up by hand and not through Make, because this designer needs an owner form and is shown
    // in a preview, where Make would run it unseen on the fixture's grid.
    rpt = std::make_unique<rptInvoice>();
    rpt->frmOwner(&caller);
    rpt->strInvoiceType(QStringLiteral("S"));
    rpt->lngLayoutType(2);
    rpt->InvParams(PlainParameters(true));
    rpt->dicDef(map);
    rpt->curNetTot(vb::Currency::FromDouble(300));
    rpt->strSupplierVATNo(QStringLiteral("GB 123 4567 89"));
    rpt->strTerms(QStringLiteral("Payment within 30 days of the invoice date"));
    rpt->strInvRef(QStringLiteral("INV0042"));
    rpt->HeaderLines(QStringLiteral("Invoice"), QStringLiteral("15/06/2024"),
                     {QStringLiteral("Riverside Dairy"), QStringLiteral("Mill Lane"), QStringLiteral("Ashby")},
                     {QStringLiteral("Hill Farm"), QStringLiteral("Top Road"), QStringLiteral("Barton")},
                     QStringLiteral("GB 987 6543 21"), 7);
    rpt->mshg(caller.flexLines);
    rpt->ShowPreview();
    // The letterhead is merged once the preview has run the report, so the pictures kept below
    // show complete pages.
    rpt->DoOverlay();
    // The clicks and the key press are real input, which needs the preview to be the active
    // window.
    ASSERT_TRUE(xavtest::WaitUntilActive(*rpt));
    EXPECT_EQ(rpt->Caption(), xavora::pf->SetTitle(QStringLiteral("Invoice"), true));
    xavtest::KeepScreenPicture(*rpt, QStringLiteral("rptInvoice_preview.png"));

    QToolBar* bar = rpt->Preview()->findChild<QToolBar*>();
    ASSERT_TRUE(bar);
    // The toolbar buttons have to be found through their actions' captions. An unknown caption
    // gives a null pointer.
    auto button = [bar](const char* caption) -> QWidget* {
        for (QAction* a : bar->actions())
            if (a->text() == QLatin1String(caption)) return bar->widgetForAction(a);
        return nullptr;
    };
    // The whole page, letterhead, lines, totals and terms.
    ASSERT_TRUE(xavtest::Click(button("Whole Page")));
    xavtest::KeepScreenPicture(*rpt, QStringLiteral("rptInvoice_wholepage.png"));
    QWidget* exportButton = button("Export");
    ASSERT_TRUE(exportButton);
    EXPECT_TRUE(exportButton->isEnabled());

    const QString pdf = home.filePath(QStringLiteral("Export/INV0042.pdf"));
    QDir().mkpath(home.filePath(QStringLiteral("Export")));
    forms::ScriptedDialogs dialogs;
    // The answer must be waiting before the click, because the save dialog is asked for while the
    // click is being handled.
    dialogs.AnswerText(pdf);
    ASSERT_TRUE(xavtest::Click(exportButton));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().front().kind, forms::DialogKind::SaveFile);
    EXPECT_TRUE(dialogs.Asked().front().filter.contains(QStringLiteral("pdf"), Qt::CaseInsensitive));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the PDF was written";
    // Every PDF file begins with these characters, so this shows that a real document was written
    // and not just an empty file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // Email mails the PDF to the invoice's recipient.
    const Report_Functions::EmailDetailsAsker previous = Report_Functions::GetEmailDetailsAsker();
    Report_Functions::SetEmailDetailsAsker(&AbandonMail);
    g_mailAsked = 0;
    // The result is kept and checked only after the previous asker is back. A fatal check fails by
    // leaving the function, and would otherwise leave this test's asker installed for later tests.
    const bool clicked = xavtest::Click(button("Email"));
    Report_Functions::SetEmailDetailsAsker(previous);
    ASSERT_TRUE(clicked);
    ASSERT_EQ(g_mailAsked, 1);
    // The number given as the last argument of HeaderLines has travelled through the designer to
    // the mail details.
    EXPECT_EQ(g_askedMail.RecipientNAID, 7);
    EXPECT_TRUE(g_askedMail.AnyAddress);
    // Beside the exported file, the one made for the mail.
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("Export"))).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);

    // Escape closes the preview.
    xavtest::Press(rpt.get(), Qt::Key_Escape);
    // Closing the preview must unload the designer alone; the screen that opened it stays up.
    EXPECT_FALSE(rpt->Loaded());
    EXPECT_TRUE(caller.Visible());
    forms::Unload(caller);
}

// Every print of a college data set is stamped "College Version" in large
// light italic lettering on its first page, placed by its orientation; a
// data set that is not a college one prints without the stamp.
TEST_F(InvoiceDesigner, PrintsOfACollegeDataSetAreStampedCollegeVersion)
{
    using FirstPage = std::function<report::Page()>;
    struct Print {
        const char* name;
        // Returned by value, because the designers that make these pages are destroyed or replaced
        // before the page is examined.
        FirstPage firstPage;
        QPoint place;
    };
    // Each entry prints afresh when it is called, so the same list can be used after every change
    // to the data set. The stamp's place differs between the invoice and the two summaries.
    const std::vector<Print> prints = {
        {"invoice", [this] { return Make("S", 2, {}, vb::Currency()).Report().Pages().front(); }, {600, 9500}},
        {"dashboard herd summary",
         [] {
             rptHerdSummaryFS rpt;
             rpt.HeaderLines({QStringLiteral("Herd Summary")});
             rpt.RunUnseen();
             return rpt.Rpt().Pages().front();
         },
         {2500, 9000}},
        {"block summary",
         [] {
             // The block summary prints the pages of the summaries it holds.
             rptHerdSummaryFS dashboard;
             dashboard.HeaderLines({QStringLiteral("Herd Summary")});
             dashboard.RunUnseen();
             // The dashboard's pages are collected into a shared list, and the block summary
             // prints from it. The stamp is then looked for on the block's own first page.
             auto sheets = std::make_shared<rptPRPeriodEnd::SheetList>();
             Xav_Functions_Vorlen::AddPagesToSheets(dashboard.Rpt(), *sheets);
             rptPRPeriodEnd block;
             block.Sheets(sheets);
             block.RunReport();
             report::Page page = block.Rpt().Pages().at(0);
             // The form is a local object, so it is unloaded here if the run left it loaded; the
             // page has already been copied.
             if (block.Loaded()) forms::Unload(block);
             return page;
         },
         {2500, 9000}},
    };
    auto stamps = [](const report::Page& page) {
        std::vector<report::PageItem> found;
        for (const report::PageItem& it : page.items())
            if (it.text == QLatin1String("College Version")) found.push_back(it);
        return found;
    };
    for (const bool college : {true, false}) {
        // The setting is changed before the prints are made, so each designer meets the new value
        // on its next run.
        Run(QStringLiteral("UPDATE Control SET CFCollegeData = %1").arg(college ? "True" : "False"));
        for (const Print& print : prints) {
            SCOPED_TRACE(std::string(print.name) + (college ? " on a college data set" : " on another data set"));
            const auto found = stamps(print.firstPage());
            if (!college) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            // Exactly one, so a block summary built from pages that are stamped already must not
            // show the stamp twice.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].rect.topLeft(), print.place);
            EXPECT_TRUE(found[0].font.italic());
            EXPECT_GE(found[0].font.pointSizeF(), 36.0);
            // A grey value above 128 is lighter than the middle of the scale, so the lettering
            // stays pale behind the text of the page.
            EXPECT_GT(qGray(found[0].foreColor.rgb()), 128);
        }
    }
    // A data set without the field is not a college one.
    Run(QStringLiteral("ALTER TABLE Control DROP COLUMN CFCollegeData"));
    // Only the invoice is printed again here; the run must get through without the column as well
    // as leave the stamp out.
    EXPECT_TRUE(stamps(prints[0].firstPage()).empty());
}

} // namespace rptInvoice_tests
