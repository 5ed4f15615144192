/*
 * Runs small reports through the layout engine and checks where each printed item lands, in twips.
 * Records come either from a rows data source with bound fields or from a FetchData callback that
 * sets the controls' text itself and raises eof once the records are used up. After Run the tests
 * look up items by control name on the finished pages and compare their text and rectangles. Many
 * expected positions are sums that start from the 1440 twip margin, so a changed default margin,
 * font or growth rule shows up here. QRect's bottom is the last twip inside, hence the added 1
 * where an edge is meant.
 */
#include "platform/report/Report.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ReportEngineTests {

using namespace report;

namespace {

// A report on a short page so that a few records fill it: body from 1440 to
// 8000 - 1440 - footer.
std::unique_ptr<Report> makeReport(int records, const QStringList& groups = {})
{
    // The report is returned before it is run, so that each test can still change paper, sections
    // and callbacks.
    auto r = std::make_unique<Report>();
    auto src = std::make_shared<RowsDataSource>(QStringList{QStringLiteral("Herd"), QStringLiteral("Animal")});
    // Herd names are dealt out in turn: with two groups, records 0, 1, 2 get the first, the second
    // and the first again. With no groups every record gets "A".
    for (int i = 0; i < records; ++i)
        src->addRow({groups.isEmpty() ? vb::Variant(QStringLiteral("A")) : vb::Variant(groups[i % groups.size()]),
                     vb::Variant(QStringLiteral("Cow %1").arg(i + 1))});
    r->DataSource = src;
    r->PrintWidth = 9000;
    r->Detail().Height = 300;
    // Add picks the control's type from the class name, and the cast is unchecked, so the two must
    // agree. The name is accepted with or without a library prefix.
    auto* f = static_cast<Field*>(r->Detail().Add(QStringLiteral("DDActiveReports.Field"), QStringLiteral("fldAnimal")));
    f->DataField = QStringLiteral("Animal");
    f->Left = 100;
    f->Width = 3000;
    f->Height = 250;
    // Fields grow unless told otherwise. Fixed ones keep every row at the band's 300 twips, which
    // the tests' sums depend on.
    f->CanGrow = false;
    return r;
}

// Returns the items in the order the page holds them, empty when there are none. The pointers lead
// into the page's own items, so look them up again after another Run.
std::vector<const PageItem*> named(const Page& p, const QString& name)
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : p.items())
        if (it.name == name)
            out.push_back(&it);
    return out;
}

void addPageFooter(Report& r)
{
    Section& pf = r.PageFooter();
    pf.Height = 400;
    auto* lbl = static_cast<Label*>(pf.Add(QStringLiteral("DDActiveReports2.Label"), QStringLiteral("lblPage")));
    lbl->Caption = QStringLiteral("Page");
    lbl->Left = 300, lbl->Top = 130, lbl->Width = 450, lbl->Height = 300;
    auto* n = static_cast<Field*>(pf.Add(QStringLiteral("DDActiveReports2.Field"), QStringLiteral("fldPage")));
    // Running over the whole report, the page count gives the number of the current page, the N of
    // "N of M".
    n->SummaryType = ddSMPageCount;
    n->SummaryRunning = ddSRAll;
    n->Left = 700, n->Top = 130, n->Width = 300, n->Height = 300;
    auto* m = static_cast<Field*>(pf.Add(QStringLiteral("DDActiveReports2.Field"), QStringLiteral("PageTo")));
    // The same count without running gives the total, the M. It is known only when the last page
    // has been made, yet it must stand on the first page too.
    m->SummaryType = ddSMPageCount;
    m->SummaryRunning = ddSRNone;
    m->Left = 1210, m->Top = 130, m->Width = 500, m->Height = 300;
}

} // namespace

TEST(ReportEngine, PageNOfMAcrossThreePages)
{
    // The body holds 11906 - 1440 - 1440 - 400 = 8626 twips, or 28 whole rows of 300. Sixty
    // records therefore fill pages of 28, 28 and 4.
    auto r = makeReport(60);
    r->Printer.PaperSize = ddPaperA5; // 11906 high: body 1440 .. 11906 - 1440 - 400
    addPageFooter(*r);
    r->Run();
    ASSERT_EQ(r->Pages().size(), 3u) << r->dump().toStdString();
    int printed = 0;
    for (size_t p = 0; p < 3; ++p) {
        const Page& page = r->Pages()[p];
        ASSERT_EQ(named(page, QStringLiteral("fldPage")).size(), 1u);
        EXPECT_EQ(named(page, QStringLiteral("fldPage"))[0]->text, QString::number(p + 1));
        EXPECT_EQ(named(page, QStringLiteral("PageTo"))[0]->text, QStringLiteral("3"));
        // The footer sits at the bottom of the printable area.
        EXPECT_EQ(named(page, QStringLiteral("lblPage"))[0]->rect, QRect(1440 + 300, 11906 - 1440 - 400 + 130, 450, 300));
        for (const PageItem* d : named(page, QStringLiteral("fldAnimal"))) {
            ++printed;
            // No row may reach into the footer, which starts at 11906 - 1440 - 400 = 10066.
            EXPECT_LE(d->rect.bottom(), 11906 - 1440 - 400);
        }
    }
    // Counted over all pages, so a row lost or printed twice at a page break is noticed.
    EXPECT_EQ(printed, 60);
    // Rows run down the page 300 twips apart, starting at the top margin.
    const auto first = named(r->Pages()[0], QStringLiteral("fldAnimal"));
    // The left edge is the margin plus the field's own Left: 1440 + 100 = 1540.
    EXPECT_EQ(first[0]->rect, QRect(1540, 1440, 3000, 250));
    EXPECT_EQ(first[1]->rect.top(), 1740);
    EXPECT_EQ(first[0]->text, QStringLiteral("Cow 1"));
}

TEST(ReportEngine, GroupHeaderRepeatsOnNewPageAndFootersCloseOnTheirOwnRecord)
{
    // Only the layout of this report is used; its records are replaced just below by a source
    // sorted by herd.
    auto r = makeReport(40);
    auto src = std::make_shared<RowsDataSource>(QStringList{QStringLiteral("Herd"), QStringLiteral("Animal")});
    // Records 1 to 35 are North and 36 to 40 South. About 28 rows fit beneath the header on a
    // page, so North runs over to a second page and South begins part way down.
    for (int i = 0; i < 40; ++i)
        src->addRow({vb::Variant(i < 35 ? QStringLiteral("North") : QStringLiteral("South")),
                     vb::Variant(QStringLiteral("Cow %1").arg(i + 1))});
    r->DataSource = src;
    r->Printer.PaperSize = ddPaperA5;
    Section& gh = r->AddGroup(QStringLiteral("ghHerd"), QStringLiteral("gfHerd"), QStringLiteral("Herd"));
    gh.Height = 400;
    gh.Repeat = ddRepeatOnPage;
    auto* title = static_cast<Label*>(gh.Add(QStringLiteral("Label"), QStringLiteral("lblSectionTitle")));
    title->Width = 4000, title->Height = 300;
    // Format runs each time the header is printed. If the caption already names this herd, with or
    // without the suffix, the header is a repeat and gets "(Cont)"; a new herd sets the plain name
    // again. The second comparison keeps a third page from dropping the suffix.
    gh.Format = [title, &r](Section&) {
        const QString t = vb::NzStr(r->Fields(QStringLiteral("Herd")));
        title->Caption = (title->Caption == t || title->Caption == t + QStringLiteral(" (Cont)"))
                             ? t + QStringLiteral(" (Cont)") : t;
    };
    Section* gf = r->GroupFooterOf(gh);
    ASSERT_NE(gf, nullptr);
    gf->Height = 300;
    auto* total = static_cast<Field*>(gf->Add(QStringLiteral("Field"), QStringLiteral("fldFooterHerd")));
    // Bound to the grouping field itself, so the footer's text tells which record was current when
    // it printed.
    total->DataField = QStringLiteral("Herd");
    total->Width = 2000, total->Height = 250;
    r->Run();
    ASSERT_GE(r->Pages().size(), 2u) << r->dump().toStdString();
    std::vector<QString> titles;
    for (const Page& p : r->Pages())
        for (const PageItem* it : named(p, QStringLiteral("lblSectionTitle")))
            titles.push_back(it->text);
    // One title heads each page, and South adds one more in the middle of a page.
    ASSERT_EQ(titles.size(), r->Pages().size() + 1) << r->dump().toStdString();
    EXPECT_EQ(titles[0], QStringLiteral("North"));
    EXPECT_EQ(titles[1], QStringLiteral("North (Cont)"));
    EXPECT_EQ(titles.back(), QStringLiteral("South"));
    // The repeated header stands at the top of the page's body.
    EXPECT_EQ(named(r->Pages()[1], QStringLiteral("lblSectionTitle"))[0]->rect.top(), 1440);
    std::vector<QString> footers;
    for (const Page& p : r->Pages())
        for (const PageItem* it : named(p, QStringLiteral("fldFooterHerd")))
            footers.push_back(it->text);
    // The engine learns that North has ended only by meeting the first South record, yet North's
    // footer must still show North. A repeated header must not bring a footer of its own.
    EXPECT_EQ(footers, (std::vector<QString>{QStringLiteral("North"), QStringLiteral("South")}));
}

TEST(ReportEngine, CanGrowPushesTheNextBandDown)
{
    Report r;
    r.Detail().Height = 300;
    auto* f = static_cast<Field*>(r.Detail().Add(QStringLiteral("Field"), QStringLiteral("fldNote")));
    f->Width = 2000, f->Height = 250;
    int n = 0;
    const QString longText = QStringLiteral("a note long enough to need several lines in a narrow field of two thousand twips");
    // No data source is bound here: the callback writes the field's text before the band is laid
    // out. The first record gets the long note and the second a short one.
    r.FetchData = [&](bool& eof) {
        eof = n >= 2;
        f->Text = n == 0 ? longText : QStringLiteral("short");
        ++n;
    };
    r.Run();
    const auto items = named(r.Pages()[0], QStringLiteral("fldNote"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0]->rect.height(), 500);
    // The field starts at the top of its band and outgrows it, so the band ends where the field
    // does and the next one follows without a gap.
    EXPECT_EQ(items[1]->rect.top(), items[0]->rect.bottom() + 1);

    // Without CanGrow the field keeps its height and the band its own.
    n = 0;
    // The counter was set back by hand because this report has no DataInitialize to do it;
    // otherwise the second run would have no records.
    f->CanGrow = false;
    r.Run();
    const auto fixed = named(r.Pages()[0], QStringLiteral("fldNote"));
    EXPECT_EQ(fixed[0]->rect.height(), 250);
    // The step is the band's 300, not the field's 250: a band does not shrink to its contents
    // here.
    EXPECT_EQ(fixed[1]->rect.top(), fixed[0]->rect.top() + 300);
}

TEST(ReportEngine, KeepTogetherMovesTheWholeBand)
{
    for (bool keep : {false, true}) {
        Report r;
        r.Printer.PaperSize = ddPaperA5;
        // The header takes 11906 - 2880 - 800 = 8226 twips, so the 1600 twip detail band cannot
        // fit in what is left on the first page.
        r.ReportHeader().Height = 11906 - 2 * 1440 - 800; // leaves 800 twips
        Section& d = r.Detail();
        d.Height = 1600;
        d.KeepTogether = keep;
        auto* top = static_cast<Label*>(d.Add(QStringLiteral("Label"), QStringLiteral("lblTop")));
        top->Caption = QStringLiteral("top"), top->Width = 1000, top->Height = 300;
        auto* low = static_cast<Label*>(d.Add(QStringLiteral("Label"), QStringLiteral("lblLow")));
        // The upper label ends at 300, inside the 800 twips left, while this one starts at 1200,
        // beyond them. Where each is printed tells whether the band was cut or moved.
        low->Caption = QStringLiteral("low"), low->Top = 1200, low->Width = 1000, low->Height = 300;
        bool given = false;
        // Gives exactly one record: the first call reports data, the second the end.
        r.FetchData = [&](bool& eof) { eof = given; given = true; };
        r.Run();
        ASSERT_EQ(r.Pages().size(), 2u) << keep;
        EXPECT_EQ(named(r.Pages()[0], QStringLiteral("lblTop")).size(), keep ? 0u : 1u);
        EXPECT_EQ(named(r.Pages()[1], QStringLiteral("lblLow")).size(), 1u);
        // Moved whole, the label keeps its 1200 below the margin. Cut, the band has used 800 of
        // its height on the first page, so the label lands at 1200 - 800 = 400.
        EXPECT_EQ(named(r.Pages()[1], QStringLiteral("lblLow"))[0]->rect.top(), keep ? 1440 + 1200 : 1440 + 400);
        // Without KeepTogether the band is cut at the page end and runs on.
    }
}

// A medicine book: each treatment one line of cells, the administrator's
// name wrapping to two lines in its narrow cell.  Wherever the page ends, a
// treatment's cells are on one page, side by side.
TEST(ReportEngine, ARowWhoseCellGrewToTwoLinesGoesOverWhole)
{
    const QString longName = QStringLiteral("Your Busines/Trading Name");
    // Each round puts the first two-line row one place further down, so the page end meets the
    // rows at many different offsets and not just at one lucky position.
    for (int before = 0; before < 24; ++before) {
        SCOPED_TRACE(before);
        Report r;
        r.Printer.PaperSize = ddPaperA5;
        Section& d = r.Detail();
        d.Height = 220;
        // Adds one cell to the row. The cells keep the default growth, so a long text makes its
        // cell taller than the 200 given.
        auto cell = [&](const char* name, int left, int width) {
            auto* f = static_cast<Field*>(d.Add(QStringLiteral("Field"), QString::fromLatin1(name)));
            f->Left = left, f->Width = width, f->Height = 200;
            return f;
        };
        Field* medicine = cell("fldMedicine", 0, 1500);
        Field* day = cell("fldDate", 1500, 900);
        Field* who = cell("fldBy", 2400, 900);
        Field* line = cell("fldLine", 3300, 600);
        // A box line down the cell's right edge, as tall as the band.
        auto* rule = static_cast<Line*>(d.Add(QStringLiteral("Line"), QStringLiteral("linBox")));
        // The line spans the whole ungrown band, so the row also holds an item that reaches lower
        // than the cells' set height.
        rule->X1 = rule->X2 = 2400, rule->Y1 = 0, rule->Y2 = 220;
        const int rows = 40;
        int k = 0;
        // The counter is raised before the texts are set, so they see row numbers from 1. With 3
        // rows before, rows 1 to 3 carry the short name and row 4 is the first with the long one.
        r.FetchData = [&](bool& eof) {
            eof = k >= rows;
            ++k;
            medicine->Text = k == before + 1 ? QStringLiteral("Penicillin") : QStringLiteral("Oxytetracycline");
            day->Text = QStringLiteral("01/02/26");
            who->Text = k > before ? longName : QStringLiteral("Vet");
            line->Text = QString::number(k);
        };
        r.Run();
        ASSERT_GE(r.Pages().size(), 2u);
        int seen = 0;
        for (const Page& p : r.Pages()) {
            const auto lines = named(p, QStringLiteral("fldLine"));
            const auto names = named(p, QStringLiteral("fldBy"));
            const auto meds = named(p, QStringLiteral("fldMedicine"));
            // The loop below uses one index for all three lists, so their sizes must agree before
            // it starts.
            ASSERT_EQ(names.size(), lines.size()) << "each treatment's person on its page";
            ASSERT_EQ(meds.size(), lines.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                // Equal tops show that the cells of one treatment stayed side by side; a name
                // pushed to the next page on its own would break the pairing.
                EXPECT_EQ(names[i]->rect.top(), lines[i]->rect.top()) << lines[i]->text.toStdString();
                EXPECT_EQ(meds[i]->rect.top(), lines[i]->rect.top());
                EXPECT_LE(names[i]->rect.bottom() + 1, p.Height() - r.PageSettings.BottomMargin);
            }
            seen += int(lines.size());
        }
        // Forty line numbers over all pages: a row moved to the next page must neither vanish nor
        // be left behind as a copy.
        EXPECT_EQ(seen, rows);
        // Only in this round does the very first row have the long name, so only here can the
        // first item on page one be checked for growth.
        if (before == 0) {
            // The two-line cell made the rows taller than the band.
            EXPECT_GT(named(r.Pages()[0], QStringLiteral("fldBy"))[0]->rect.height(), 300);
        }
    }
}

TEST(ReportEngine, SkippedRecordsNewPageAndColumns)
{
    // Format withholding PrintSection skips the record without taking room.
    auto r = makeReport(6);
    // The action is chosen for each record as its band is formatted, so the field's current value
    // decides which one is left out.
    r->Detail().Format = [&](Section& s) {
        if (vb::NzStr(r->Fields(QStringLiteral("Animal"))) == QStringLiteral("Cow 2"))
            s.LayoutAction = ddLAMoveLayout | ddLANextRecord;
    };
    r->Run();
    auto rows = named(r->Pages()[0], QStringLiteral("fldAnimal"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->text, QStringLiteral("Cow 3"));
    // The third record stands directly below the first, one band of 300 lower.
    EXPECT_EQ(rows[1]->rect.top(), rows[0]->rect.top() + 300);

    // NewPage after each detail gives a page a record.
    r->Detail().Format = nullptr;
    r->Detail().NewPage = ddNPAfter;
    r->Run();
    // Six and not seven: the break after the last record leaves no empty page behind.
    EXPECT_EQ(r->Pages().size(), 6u);

    // Three columns across then down.
    r->Detail().NewPage = ddNPNone;
    r->Detail().ColumnCount = 3;
    // With no spacing each column is a third of the print width, 9000 / 3 = 3000 twips.
    r->Detail().ColumnSpacing = 0;
    r->Detail().ColumnDirection = ddCDAcrossDown;
    r->Run();
    rows = named(r->Pages()[0], QStringLiteral("fldAnimal"));
    ASSERT_EQ(rows.size(), 6u);
    // The second record is one column to the right on the same line; the fourth goes back to the
    // first column, 300 twips lower.
    EXPECT_EQ(rows[1]->rect.topLeft(), QPoint(1540 + 3000, 1440));
    EXPECT_EQ(rows[3]->rect.topLeft(), QPoint(1540, 1740));
}

TEST(ReportEngine, UnboundFetchSubReportAndRichText)
{
    auto sub = std::make_shared<Report>();
    sub->Detail().Height = 200;
    auto* sf = static_cast<Field*>(sub->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldSub")));
    sf->Width = 1000, sf->Height = 200, sf->CanGrow = false;
    int k = 0;
    sub->FetchData = [&](bool& eof) {
        eof = k >= 3;
        // The counter moves on within the text, so the rows read 1, 2 and 3, and the fourth call
        // finds 3 and ends.
        sf->Text = QString::number(++k);
    };
    Report r;
    r.ReportHeader().Height = 100;
    auto* sr = static_cast<SubReport*>(r.ReportHeader().Add(QStringLiteral("SubReport"), QStringLiteral("sub")));
    // The host report lays out the sub-report itself, so Run is called only on the host.
    sr->Object = sub;
    sr->Left = 500, sr->Top = 50, sr->Width = 3000, sr->Height = 100;
    auto* rt = static_cast<RichText*>(r.ReportFooter().Add(QStringLiteral("DDActiveReports.RichEdit"), QStringLiteral("rtb")));
    rt->Text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Bold} plain\\par}");
    rt->Width = 3000, rt->Height = 100;
    r.Run();
    const Page& p = r.Pages()[0];
    const auto subs = named(p, QStringLiteral("fldSub"));
    ASSERT_EQ(subs.size(), 3u);
    // The third row lies two rows of 200 below the control's top. Rows are placed from the
    // control's corner, with no second margin for the sub-report.
    EXPECT_EQ(subs[2]->rect, QRect(1440 + 500, 1440 + 50 + 400, 1000, 200));
    const auto rich = named(p, QStringLiteral("rtb"));
    ASSERT_EQ(rich.size(), 1u);
    // The item's text is the plain text of the RTF, with the font table and formatting codes gone.
    EXPECT_TRUE(rich[0]->text.startsWith(QStringLiteral("Bold plain")));
    // The header was set to 100 twips but grows to hold the sub-report: 50 + 3 * 200 = 650.
    EXPECT_GE(rich[0]->rect.top(), 1440 + 650); // below the grown header
    EXPECT_GT(rich[0]->rect.height(), 100);     // grown to its text

    // A class name the engine has no control for is refused with an error, not ignored.
    EXPECT_THROW(r.ReportHeader().Add(QStringLiteral("DDActiveReports.Chartx")), vb::Error);
}

TEST(ReportEngine, AGrowingSubReportPushesTheControlsBelowItDown)
{
    auto sub = std::make_shared<Report>();
    sub->Detail().Height = 200;
    auto* sf = static_cast<Field*>(sub->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldSub")));
    sf->Width = 1000, sf->Height = 200, sf->CanGrow = false;
    int k = 0;
    sub->FetchData = [&](bool& eof) {
        eof = k >= 5;
        sf->Text = QString::number(++k);
    };
    Report r;
    Section& d = r.Detail();
    d.Height = 1000;
    auto* above = static_cast<Label*>(d.Add(QStringLiteral("Label"), QStringLiteral("lblAbove")));
    above->Top = 0, above->Width = 1000, above->Height = 200;
    auto* sr = static_cast<SubReport*>(d.Add(QStringLiteral("SubReport"), QStringLiteral("sub")));
    sr->Object = sub;
    sr->Top = 300, sr->Width = 3000, sr->Height = 200;
    auto* beside = static_cast<Label*>(d.Add(QStringLiteral("Label"), QStringLiteral("lblBeside")));
    // Same top as the sub-report but to its right, so it is not below it and must not move.
    beside->Left = 4000, beside->Top = 300, beside->Width = 1000, beside->Height = 200;
    auto* below = static_cast<Label*>(d.Add(QStringLiteral("Label"), QStringLiteral("lblBelow")));
    // Starts at 720, under the sub-report's set end of 300 + 200 = 500, which is what makes it
    // move.
    below->Top = 720, below->Width = 1000, below->Height = 200;
    bool given = false;
    r.FetchData = [&](bool& eof) {
        eof = given;
        given = true;
    };
    r.Run();
    const Page& p = r.Pages()[0];
    // The sub-report's five rows need 1000 where its control has 200: the
    // label below it moves down by 800; those above and beside stay.
    EXPECT_EQ(named(p, QStringLiteral("lblAbove"))[0]->rect.top(), 1440);
    EXPECT_EQ(named(p, QStringLiteral("lblBeside"))[0]->rect.top(), 1440 + 300);
    EXPECT_EQ(named(p, QStringLiteral("lblBelow"))[0]->rect.top(), 1440 + 720 + 800);
    // The rows must really be printed: room made for them without their items would pass the
    // checks above.
    EXPECT_EQ(named(p, QStringLiteral("fldSub")).size(), 5u);
}


TEST(ReportEngine, ABandTallerThanAPageGoesOnOverAsManyPagesAsItNeeds)
{
    auto sub = std::make_shared<Report>();
    sub->Detail().Height = 200;
    auto* sf = static_cast<Field*>(sub->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldSub")));
    sf->Width = 1000, sf->Height = 200, sf->CanGrow = false;
    int k = 0;
    sub->FetchData = [&](bool& eof) {
        eof = k >= 300;
        sf->Text = QString::number(++k);
    };
    Report r;
    auto* sr = static_cast<SubReport*>(r.Detail().Add(QStringLiteral("SubReport"), QStringLiteral("sub")));
    sr->Object = sub;
    // The control is given the height of a single row, so nearly all of the band's height comes
    // from growth.
    sr->Width = 3000, sr->Height = 200;
    bool given = false;
    r.FetchData = [&](bool& eof) {
        eof = given;
        given = true;
    };
    r.Run();
    // 300 rows of 200 twips: 60,000 twips, more than four A4 bodies; no page header.
    ASSERT_GE(r.Pages().size(), 5u);
    int rows = 0;
    for (const Page& p : r.Pages())
        for (const PageItem* it : named(p, QStringLiteral("fldSub"))) {
            ++rows;
            // Each row has to end within the body, so a break falls between rows and not through
            // one.
            EXPECT_LE(it->rect.bottom() + 1, p.Height() - r.PageSettings.BottomMargin) << it->text.toStdString();
        }
    // A row cut in two would be counted on both pages, and one dropped at a break not at all;
    // either way the sum would differ.
    EXPECT_EQ(rows, 300);
}

} // namespace ReportEngineTests
