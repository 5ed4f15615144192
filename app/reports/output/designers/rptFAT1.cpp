/*
 * Prints a grid by building one set of Detail controls and refilling them for each grid row. The
 * table type and the column names have to be in place before hgrid, which counts the rows of each
 * action and creates fields, headings and rules tagged with a column or a pass. At run time
 * DataInitialize rewinds the counters, and fetch then copies one grid row per call. When a
 * fortnight table reaches its last row, fetch calls ShowSecondWeek to swap what is visible and
 * walks the same rows again. The grid is held by pointer and read during the run, so it must
 * outlive the printing.
 */
#include "app/reports/output/designers/rptFAT1.h"

#include "app/Globals.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace {

const long kGrey = forms::RGB(128, 128, 128);
const long kButtonText = long(forms::kSysColorButtonText);

// Adds a line to the section, which keeps it; the returned pointer lets the caller set the
// starting visibility. The tag is what ShowSecondWeek and fetch later use to pick the line out.
report::Line* rule(report::Section& s, int x1, int y1, int x2, int y2, int weight, long colour, const vb::Variant& tag)
{
    auto* l = s.add<report::Line>();
    l->X1 = x1;
    l->Y1 = y1;
    l->X2 = x2;
    l->Y2 = y2;
    l->LineWeight = weight;
    l->LineColor = colour;
    l->Tag = tag;
    return l;
}

} // namespace

// Sets up page, groups and handlers only; the columns come from hgrid. The handlers read the
// members when they run, so values set after construction still count.
rptFAT1::rptFAT1() : DesignerWindow(QStringLiteral("rptFAT1"))
{
    report::Report& r = Rpt();
    r.Printer.Orientation = report::ddOLandscape;
    r.Printer.PaperSize = report::ddPaperA4;
    // A change of PassNo starts a new outer group, which is how the headings are printed afresh
    // for the second pass.
    r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("PassNo"));
    r.AddGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("ActionPass"));
    for (const char* n : {"GroupHeader2", "GroupFooter2", "GroupFooter1"}) r.Sections(QString::fromLatin1(n))->Height = 0;
    // The headings repeat at the top of every page of a pass.
    r.Sections(QStringLiteral("GroupHeader1"))->Repeat = report::ddRepeatOnPage;
    r.ReportFooter().Height = 0;
    Caption(xavora::pf->SetTitle(QStringLiteral("Fertility Action Table"), true));

    r.ReportStart = [this] {
        report::Report& rpt = Rpt();
        rpt.PageSettings = report::PageMargins{720, 720, 720, 720};
        designer::AddPageHeader(rpt.ReportHeader(), m_headerLines, rpt.PrintWidth);
        // The footer takes its title from the report header, so the header has to be built first.
        designer::AddPageFooter(rpt.PageFooter(), designer::HeadingTitle(rpt.ReportHeader()), rpt.PrintWidth);
        rpt.Printer.Orientation = report::ddOLandscape;
        AddExportTools(true);
    };
    r.DataInitialize = [this] {
        m_pass = 1;
        m_secondPassPage = false;
        // One row before the first data row, because fetch steps forward before it reads. Without
        // a grid the value is unused, as fetch ends at once.
        m_row = m_grid ? m_grid->FixedRows() - 1 : 0;
        m_action = m_rowInAction = 0;
        // The first pass follows the report header on its page; fetch switches this to a page
        // break when the second pass begins.
        Rpt().Sections(QStringLiteral("GroupHeader1"))->NewPage = report::ddNPNone;
    };
    r.FetchData = [this](bool& eof) { fetch(eof); };
    r.PageStart = [this] {
        report::Report& rpt = Rpt();
        // The report header prints only once, so the page that opens the second pass gets an empty
        // page header of the same height. This keeps the table at the same distance from the top
        // as in the first pass. The flag is cleared here, so later pages lose the gap again.
        if (m_secondPassPage) {
            m_secondPassPage = false;
            rpt.PageHeader().Height = rpt.ReportHeader().Height;
        } else {
            rpt.PageHeader().Height = 0;
        }
    };
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, m_grid, false, false); };
    HandBack = [this] {
        m_actions.clear();
        ShowReturnFormOnClose(false);
        // The owner comes back only if it is still loaded and currently hidden.
        if (m_owner && m_owner->Loaded() && !m_owner->Visible()) m_owner->Show();
        m_owner = nullptr;
    };
}

rptFAT1::~rptFAT1() = default;

void rptFAT1::frmOwner(forms::Form* form)
{
    m_owner = form;
    MakeResizer(form, false);
}

// True when the column lies between two named columns, both ends included. A name missing from the
// dictionary gives -1 and makes the range empty instead of matching from column 0.
bool rptFAT1::inRange(long c, const QString& from, const QString& to) const
{
    const long a = col(from), b = col(to);
    return a >= 0 && b >= 0 && c >= a && c <= b;
}

// Builds the whole layout from the grid, the type and the column names. It adds controls and
// removes none, so it is meant to be called once per report. A null grid is stored, leaves the
// page without columns, and lets fetch end immediately.
void rptFAT1::hgrid(const forms::FlexGridModel* grid)
{
    m_grid = grid;
    if (!grid) return;
    report::Report& r = Rpt();
    report::Section& gh = *r.Sections(QStringLiteral("GroupHeader1"));
    report::Section& d = r.Detail();
    const long fixed = grid->FixedRows();
    // One fixed row gives a heading height of 320, two give 540.
    gh.Height = int(fixed * 220 + 100);
    gh.CanGrow = false;
    d.Height = 220;
    d.CanGrow = false;
    // An empty or non-numeric type counts as 0 and is raised to one pass; "2" gives two.
    m_passes = int(vb::Val(m_type));
    if (m_passes < 1) m_passes = 1;
    const bool fortnight = m_type == QLatin1String("2");

    // The actions: rows, middle row, name and bracket part.
    m_actions.clear();
    const long eventCol = col(QStringLiteral("Event"));
    const long codeCol = col(QStringLiteral("EventCode"));
    for (long row = fixed; row < grid->Rows(); ++row) {
        if (codeCol < 0) break;
        const QString code = grid->TextMatrix(row, codeCol).trimmed();
        // Rows without a numeric code belong to no entry here and are left out of the row count.
        if (code.isEmpty() || !vb::IsNumeric(vb::Variant(code))) continue;
        const long key = long(vb::Val(code));
        auto it = m_actions.find(key);
        if (it == m_actions.end()) {
            Action a;
            a.rows = 1;
            // Name and bracket come from the first row of an action; later rows only raise the
            // count.
            const QString text = eventCol >= 0 ? grid->TextMatrix(row, eventCol) : QString();
            const int open = text.indexOf(QLatin1Char('('));
            a.name = open < 0 ? text : text.left(open);
            if (open >= 0) {
                const int second = text.indexOf(QLatin1Char('('), open + 1);
                // The bracket part runs from the first "(" up to a second one, if there is one.
                // "Check (early) (late)" gives the name "Check " and the bracket "(early) ".
                a.bracket = QStringLiteral("(") + text.mid(open + 1, second < 0 ? -1 : second - open - 1);
            }
            m_actions.emplace(key, a);
        } else {
            ++it->second.rows;
        }
    }
    // The upper middle for an even count: five rows give 3 and four give 2. fetch prints the name
    // on that row and the bracket on the next.
    for (auto& [key, a] : m_actions) a.middle = (a.rows + 1) / 2;

    // The columns.
    const long heading = fixed - 1;
    const long day8 = col(QStringLiteral("Day8_LSID1"));
    const long bf = col(QStringLiteral("BroughtForward_LSID1"));
    struct Edge {
        int x;
        long column;
        bool both;      // prints in both passes
        bool closing;   // closes a week
    };
    // The left border of the table starts the list. Its column of -1 keeps it from being taken for
    // a week 2 edge.
    std::vector<Edge> edges{{0, -1, true, false}};
    double x = 0;
    bool week2 = false;
    report::Label* last = nullptr;
    QString lastText;
    bool first = true;
    for (long c = 0; c < grid->Cols(); ++c) {
        const long w = grid->ColWidth(c);
        // Hidden grid columns get no controls and take no room on the page.
        if (w <= 0) continue;
        // Grid widths are scaled to fit the paper, by a factor that depends on the block and the
        // table type. Columns outside the named blocks shrink to a tenth, so 1000 becomes 100,
        // while a day column of 1000 becomes 800 in the week table and 950 in the fortnight table.
        double factor = 0.1;
        if (c == eventCol)
            factor = fortnight ? 0.91 : 0.8;
        else if (inRange(c, QStringLiteral("BroughtForward_LSID1"), QStringLiteral("BroughtForward_Code6")))
            factor = fortnight ? 0.95 : 0.8;
        else if (inRange(c, QStringLiteral("NextWeek_LSID1"), QStringLiteral("NextWeek_Code4")))
            factor = fortnight ? 0.1 : 0.8;
        else
            for (int day = 1; day <= 14; ++day)
                if (inRange(c, QStringLiteral("Day%1_LSID1").arg(day), QStringLiteral("Day%1_Code2").arg(day))) {
                    factor = day <= 7 ? (fortnight ? 0.95 : 0.8) : (fortnight ? 0.95 : 0.1);
                    break;
                }
        bool startsWeek2 = false;
        // At the first visible column from day 8 on, the position jumps back to the right edge of
        // the event column, so week 2 lies on top of week 1. With an event edge at 2000 and week 1
        // ending at 14000, day 8 starts at 2000 again. The event column must therefore come before
        // day 8 in the grid.
        if (fortnight && !week2 && day8 >= 0 && c >= day8) {
            m_endWeek1 = int(std::lround(x));
            x = m_eventRight;
            week2 = true;
            startsWeek2 = true;
        }
        auto* f = d.add<report::Field>(QStringLiteral("fldCol%1").arg(c));
        f->Left = int(std::lround(x));
        f->Top = 0;
        f->Width = int(std::lround(w * factor));
        f->Height = 300;
        f->Font = QFont(QStringLiteral("Arial"));
        f->Font.setPointSizeF(fortnight ? 8 : 7.5);
        f->VerticalAlignment = bf >= 0 && c >= bf ? 1 : 0;
        f->CanGrow = false;
        f->WordWrap = false;
        // The tag ties the field to its grid column; fetch and ShowSecondWeek rely on it rather
        // than on the name.
        f->Tag = vb::Variant(std::int32_t(c));
        f->Visible = !week2;
        const QString text = heading >= 0 ? grid->TextMatrix(heading, c) : QString();
        // Neighbouring columns with the same heading share one label, which is widened column by
        // column. Week 2 begins a new label even for an equal text, otherwise a label of week 1
        // would grow over columns that lie elsewhere.
        if (first || startsWeek2 || text != lastText) {
            auto* l = gh.add<report::Label>(QStringLiteral("lblHead%1").arg(c));
            l->Top = 0;
            l->Height = 300;
            l->Left = f->Left;
            l->Width = f->Width;
            l->Tag = vb::Variant(std::int32_t(c));
            l->Caption = text;
            l->Font = f->Font;
            l->Font.setBold(true);
            l->VerticalAlignment = 1;
            l->WordWrap = false;
            l->Alignment = designer::AlignmentFromGrid(grid->effectiveAlignment(heading < 0 ? 0 : heading, c), 0);
            l->Visible = !week2;
            last = l;
        } else if (last) {
            last->Width += f->Width;
        }
        first = false;
        lastText = text;
        x += f->Width;
        // Holds the running width during the loop. The rules below use it as the right end of the
        // table before it is set to the paper limit.
        r.PrintWidth = int(std::lround(x));
        const int left = f->Left, right = f->Left + f->Width, centre = f->Left + f->Width / 2;
        const bool inWeek2 = fortnight && day8 >= 0 && c >= day8;
        // A missing name gives -1, which no column index equals, so absent columns draw no edge.
        auto named = [&](const QString& k) { return col(k) == c; };
        if (c == eventCol) {
            // Week 2 starts from this position, and it is also the border printed in both passes.
            m_eventRight = right;
            edges.push_back({right, c, true, false});
        } else if (named(QStringLiteral("NextWeek_Line")) && !fortnight) {
            edges.push_back({right, c, false, true});
        } else if (fortnight && (named(QStringLiteral("Day7_Line")) || named(QStringLiteral("Day14_Line")))) {
            edges.push_back({right, c, false, true});
        } else {
            // The separators between days are drawn through the centre of their narrow line
            // columns, while the edges that close a week sit at the right. Day 7 is an ordinary
            // separator in the week table but closes the first week in the fortnight table.
            bool narrow = named(QStringLiteral("BroughtForward_Line"));
            for (int day = 1; day <= 6; ++day) narrow = narrow || named(QStringLiteral("Day%1_Line").arg(day));
            if (!fortnight) narrow = narrow || named(QStringLiteral("Day7_Line"));
            if (fortnight)
                for (int day = 8; day <= 13; ++day) narrow = narrow || named(QStringLiteral("Day%1_Line").arg(day));
            if (narrow) edges.push_back({centre, c, false, false});
        }
        Q_UNUSED(left);
        Q_UNUSED(inWeek2);
    }
    // The week table has no second block, so its first week ends where the table ends.
    if (!fortnight) m_endWeek1 = r.PrintWidth;

    // Horizontal rules.
    for (int pass = 1; pass <= (fortnight ? 2 : 1); ++pass) {
        const int end = fortnight && pass == 1 ? m_endWeek1 : r.PrintWidth;
        if (pass == 1 || fortnight) {
            // Heading rules print in every pass: one pair to the width of the pass.
            for (int y : {0, 300})
                rule(gh, 0, y, end, y, 3, kButtonText, vb::Variant(QStringLiteral("%1H_G").arg(pass)))->Visible =
                    pass == 1;
        }
        // Both rules lie at the same height, and fetch shows at most one of them per row. The
        // first character of the tag is the pass and the last tells the two apart.
        rule(d, 0, 200, end, 200, 4, kGrey, vb::Variant(QStringLiteral("%1H_N").arg(pass)))->Visible = pass == 1;
        rule(d, 0, 200, end, 200, 5, kButtonText, vb::Variant(QStringLiteral("%1H_W").arg(pass)))->Visible = pass == 1;
    }
    // Vertical rules: tag 0 both passes, 1 week 1, 2 week 2.
    for (const Edge& e : edges) {
        const bool w2 = fortnight && day8 >= 0 && e.column >= day8;
        const std::int32_t tag = e.both ? 0 : (w2 ? 2 : 1);
        rule(gh, e.x, 0, e.x, 300, 3, 0, vb::Variant(tag))->Visible = !w2;
        const long colour = e.both || e.closing ? kButtonText : kGrey;
        // The line is drawn deeper than the 220 of the row, so the vertical rules leave no gap
        // between rows.
        rule(d, e.x, 0, e.x, 300, 3, colour, vb::Variant(tag))->Visible = !w2;
    }
    // Has to follow the rules, which still needed the actual table width.
    r.PrintWidth = int(xavora::g_lngMaxPrintLandscape);
    ZoomSetting(-1);
}

// Works on the existing controls by their tags and creates nothing, so positions stay as hgrid
// laid them. fetch calls it between the passes, before the first row of week 2 is filled.
void rptFAT1::ShowSecondWeek()
{
    report::Report& r = Rpt();
    const long bf = col(QStringLiteral("BroughtForward_LSID1"));
    const long day7 = col(QStringLiteral("Day7_Line"));
    const long day8 = col(QStringLiteral("Day8_LSID1"));
    const long day14 = col(QStringLiteral("Day14_Line"));
    const long heading = m_grid ? m_grid->FixedRows() - 1 : -1;
    // Gives 1 for the brought-forward block to day 7, 2 for days 8 to 14 and 0 for the rest. A 0
    // leaves the visibility alone: the event column stays shown, and columns laid out hidden after
    // day 14 stay hidden.
    auto week = [&](long c) { return c >= bf && c <= day7 ? 1 : (c >= day8 && c <= day14 ? 2 : 0); };
    for (const auto& c : r.Sections(QStringLiteral("GroupHeader1"))->controls()) {
        if (c->kind() == report::ControlKind::Label && c->Tag.IsNumericType()) {
            // A heading shared by several columns carries the tag of its first column and is
            // switched by that one.
            const long k = c->Tag.ToLong();
            if (week(k) == 1) c->Visible = false;
            if (week(k) == 2) c->Visible = true;
            auto* l = static_cast<report::Label*>(c.get());
            if (m_grid && heading >= 0 && k < m_grid->Cols()) {
                l->Caption = m_grid->TextMatrix(heading, k);
                l->Alignment = designer::AlignmentFromGrid(m_grid->effectiveAlignment(heading, k), l->Alignment);
            }
        } else if (c->kind() == report::ControlKind::Line) {
            // Numeric tags mark vertical rules, where 0 belongs to both weeks; text tags mark
            // horizontal rules and begin with their pass.
            if (c->Tag.IsNumericType())
                c->Visible = c->Tag.ToLong() == 0 || c->Tag.ToLong() == 2;
            else if (c->Tag.ToString().size() > 0 && c->Tag.ToString().at(0).isDigit())
                c->Visible = c->Tag.ToString().at(0) == QLatin1Char('2');
        }
    }
    for (const auto& c : r.Detail().controls()) {
        if (c->kind() == report::ControlKind::Field && c->Tag.IsNumericType()) {
            const long k = c->Tag.ToLong();
            if (week(k) == 1) c->Visible = false;
            if (week(k) == 2) c->Visible = true;
        } else if (c->kind() == report::ControlKind::Line) {
            if (c->Tag.IsNumericType())
                c->Visible = c->Tag.ToLong() == 0 || c->Tag.ToLong() == 2;
            else if (c->Tag.ToString().size() > 0 && c->Tag.ToString().at(0).isDigit())
                c->Visible = c->Tag.ToString().at(0) == QLatin1Char('2');
        }
    }
}

// Moves to the next grid row and fills the Detail controls from it, or sets eof after the last row
// of the last pass.
void rptFAT1::fetch(bool& eof)
{
    if (!m_grid) {
        eof = true;
        return;
    }
    const forms::FlexGridModel& g = *m_grid;
    report::Report& r = Rpt();
    // With one fixed row and five rows in all, m_row goes from 0 to 4 and the next call starts the
    // second pass at 0 again. It is a loop because a grid without data rows is already at its end
    // after the rewind and must run through to eof.
    while (m_row >= g.Rows() - 1) {
        if (m_pass >= m_passes) {
            eof = true;
            return;
        }
        m_secondPassPage = true;
        ++m_pass;
        r.Sections(QStringLiteral("GroupHeader1"))->NewPage = report::ddNPBefore;
        ShowSecondWeek();
        m_row = g.FixedRows() - 1;
        m_action = m_rowInAction = 0;
    }
    ++m_row;
    r.Fields(QStringLiteral("PassNo")) = vb::Variant(std::int32_t(m_pass));
    const long codeCol = col(QStringLiteral("EventCode"));
    const QString code = codeCol >= 0 ? g.TextMatrix(m_row, codeCol).trimmed() : QString();
    // A row without a numeric code continues the action above it. The position restarts whenever
    // the code changes, while the counts in m_actions cover the whole table, so the rows of one
    // action have to stand together.
    if (!code.isEmpty() && vb::IsNumeric(vb::Variant(code)) && long(vb::Val(code)) != m_action) {
        m_action = long(vb::Val(code));
        m_rowInAction = 0;
    }
    // Action 3 gives "3P1" and then "3P2", so the inner group also breaks when an action at the
    // end of one pass starts the next.
    r.Fields(QStringLiteral("ActionPass")) = vb::Variant(QStringLiteral("%1P%2").arg(m_action).arg(m_pass));
    ++m_rowInAction;
    const long eventCol = col(QStringLiteral("Event"));
    const bool week = m_type != QLatin1String("2");
    for (const auto& c : r.Detail().controls()) {
        if (c->kind() == report::ControlKind::Field && c->Tag.IsNumericType()) {
            auto* f = static_cast<report::Field*>(c.get());
            const long k = f->Tag.ToLong();
            if (k >= g.Cols()) continue;
            // The fields are reused for every row, so the shading of the previous row has to be
            // taken off first.
            f->BackStyle = 0;
            f->Height = 300;
            if (k == eventCol) {
                const auto it = m_actions.find(m_action);
                f->Text.clear();
                if (it != m_actions.end()) {
                    if (m_rowInAction == it->second.middle)
                        f->Text = it->second.name;
                    else if (m_rowInAction == it->second.middle + 1)
                        f->Text = it->second.bracket;
                }
            } else {
                f->Text = g.TextMatrix(m_row, k);
                // In the week table, actions 2 to 4 have the columns from Day7_Line to
                // NextWeek_Line shaded grey.
                if (week && inRange(k, QStringLiteral("Day7_Line"), QStringLiteral("NextWeek_Line")) && m_action >= 2 &&
                    m_action <= 4) {
                    f->BackStyle = 1;
                    f->BackColor = kGrey;
                }
            }
            const designer::CellLook look = designer::LookOf(g, m_row, k);
            f->ForeColor = look.foreColor;
            f->Font.setBold(look.bold);
            f->Font.setUnderline(look.underline);
            f->Alignment = designer::AlignmentFromGrid(look.alignment, f->Alignment);
        } else if (c->kind() == report::ControlKind::Line && c->Tag.IsString()) {
            const QString tag = c->Tag.ToString();
            // Skips text tags of another form; the vertical rules have numeric tags and do not get
            // here.
            if (tag.mid(1, 2) != QLatin1String("H_")) continue;
            // A horizontal rule needs its own pass and a row whose RowData is 4.
            if (tag.left(1).toInt() != m_pass || g.RowData(m_row) != 4) {
                c->Visible = false;
            } else {
                const long h = g.RowHeight(m_row);
                // The grid's row height chooses the rule: up to 50 the grey one, from 51 the one
                // in the button text colour.
                c->Visible = (h < 51 && tag.endsWith(QLatin1Char('N'))) || (h > 50 && tag.endsWith(QLatin1Char('W')));
            }
        }
    }
    eof = false;
}
