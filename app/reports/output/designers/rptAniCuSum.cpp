/*
 * Prints a grid as a report with one text field per column, a rule down the middle column and a
 * wide field for merged rows. Grid builds the controls from the column widths and gives each field
 * a number in its Tag; fetch later uses that number to find the cell for each row. Orientation
 * must be chosen before Grid, which applies the print width. The grid is held by pointer and read
 * during the run, so it must live until the run ends.
 */
#include "app/reports/output/designers/rptAniCuSum.h"

#include "app/Globals.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

namespace {

// Back colours that print filled: button text and pure red, green and blue.
bool printsBackColour(long c)
{
    return c == forms::kSysColorButtonText || c == 255 || c == 65280 || c == 16711680;
}

} // namespace

rptAniCuSum::rptAniCuSum() : DesignerWindow(QStringLiteral("rptAniCuSum"))
{
    report::Report& r = Rpt();
    r.ReportHeader().Height = 360;
    r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    r.PageFooter().Height = 360;
    r.ReportFooter().Height = 15;
    r.Printer.Orientation = report::ddOPortrait;
    m_printLimit = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
    r.PrintWidth = m_printLimit;
    // The preview hangs from the report screen and takes its place.
    if (forms::Form* screen = OpenForm(QStringLiteral("frmGenericAniReport"))) {
        MakeResizer(screen, true);
        ReturnForm(screen);
        Move(screen->Left(), screen->Top());
    }
    Caption(xavora::pf->SetTitle(QStringLiteral("Service CuSum"), true));

    // Replaces the frame's own report start, so margins, heading and footer all come from here.
    // The heading comes first because the footer takes its title from it.
    r.ReportStart = [this] {
        report::Report& rpt = Rpt();
        rpt.PageSettings.LeftMargin = int(xavora::g_lngDefaultPageLeft);
        rpt.PageSettings.TopMargin = 360;
        rpt.PageSettings.BottomMargin = 720;
        designer::AddPageHeader(rpt.ReportHeader(), m_headerLines, rpt.PrintWidth);
        designer::AddPageFooter(rpt.PageFooter(), designer::HeadingTitle(rpt.ReportHeader()), rpt.PrintWidth);
        rpt.Printer.Orientation = m_orientation == 2 ? report::ddOLandscape : report::ddOPortrait;
    };
    // Each run starts over. fetch advances before reading, so row 0, a heading row, is never
    // printed as data.
    r.DataInitialize = [this] { m_row = 0; };
    r.FetchData = [this](bool& eof) { fetch(eof); };
    ToolbarClick = [this](const report::Tool& tool) {
        if (tool.Caption == QLatin1String("Export")) designer::ExportReport(*this, m_grid, false, false, -1);
    };
}

rptAniCuSum::~rptAniCuSum() = default;

// Only stores the choice: the width reaches the report in Grid and the orientation at report
// start.
void rptAniCuSum::OrientationPortrait()
{
    m_orientation = 1;
    m_printLimit = xavora::g ? std::max(1, int(xavora::g->g_lngMaxPrintPortrait)) : 10450;
}

void rptAniCuSum::OrientationLandscape()
{
    m_orientation = 2;
    m_printLimit = int(xavora::g_lngMaxPrintLandscape);
}

void rptAniCuSum::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
    // An empty list clears the lines but leaves the window title as it was.
    if (!lines.isEmpty()) SetWindowTitle(lines.value(0));
}

void rptAniCuSum::Grid(const forms::FlexGridModel* grid)
{
    m_grid = grid;
    if (!grid) return;
    report::Report& r = Rpt();
    report::Section& page = r.PageHeader();
    report::Section& detail = r.Detail();
    report::Section& footer = *r.Sections(QStringLiteral("GroupFooter1"));
    page.Height = 350;
    r.Sections(QStringLiteral("GroupHeader1"))->Height = 0;
    footer.Height = 50;
    detail.Height = 220;
    r.PageSettings.RightMargin = 0;
    const long n = grid->Cols();
    // Nine columns give 4, the fifth column, counted from 0.
    m_middle = n / 2;
    int x = 100;
    int centre = 0;
    auto field = [&](const QString& name, int left, int width, long tag) {
        auto* f = detail.add<report::Field>(name);
        f->Left = left;
        f->Top = 0;
        f->Width = width;
        f->Height = 220;
        f->Font.setPointSize(9);
        f->Alignment = 2;
        f->CanGrow = false;
        f->WordWrap = false;
        // Tags below n are grid columns; the wide field's tag is its source column plus n, so
        // fetch can tell them apart.
        f->Tag = vb::Variant(std::int32_t(tag));
        f->DataField = name;
        f->Visible = width > 0;
        return f;
    };
    for (long j = 0; j < n; ++j) {
        // A column of no width still gets its field, hidden, so the tags keep matching the grid's
        // columns.
        const int w = int(std::max<long>(0, grid->ColWidth(j)));
        field(QStringLiteral("fldCol%1").arg(j), x, w, j);
        for (long i = 0; i < grid->FixedRows(); ++i) {
            auto* l = page.add<report::Label>(QStringLiteral("lblHead%1_%2").arg(i).arg(j));
            l->Top = int(i * 200);
            l->Left = x;
            l->Width = w;
            l->Height = 200;
            l->Font.setPointSize(9);
            l->ForeColor = 0;
            l->Alignment = 2;
            l->WordWrap = false;
            l->Caption = grid->TextMatrix(i, j);
            l->Visible = w > 0;
        }
        if (j == m_middle) centre = x + w / 2;
        x += w;
        // Here x is already past this column, so x - w is its left edge. With nine columns of
        // 1100, the wide field starts at 5600, is 3300 wide, covers columns 5 to 7 and has tag 14.
        if (j == m_middle + 1) {
            field(QStringLiteral("fldWide"), x - w, 3 * w, (m_middle + 1) + n);
        }
        r.PrintWidth = m_printLimit;
    }
    auto line = [](report::Section& s, const QString& name, int x1, int y1, int x2, int y2) {
        auto* l = s.add<report::Line>(name);
        l->X1 = x1;
        l->Y1 = y1;
        l->X2 = x2;
        l->Y2 = y2;
    };
    line(page, QStringLiteral("lnHead"), 100, 270, r.PrintWidth, 270);
    line(footer, QStringLiteral("lnFoot"), 100, footer.Height - 5, r.PrintWidth, footer.Height - 5);
    // As tall as the detail band, so the pieces of successive rows meet in one line. With nine
    // columns of 1100 it stands at 4500 + 550 = 5050.
    line(detail, QStringLiteral("lnMiddle"), centre, 0, centre, 220);
    ZoomSetting(-1);
}

void rptAniCuSum::fetch(bool& eof)
{
    // A grid of 401 rows gives rows 1 to 400, then the end; no grid ends at once.
    if (!m_grid || m_row >= m_grid->Rows() - 1) {
        eof = true;
        return;
    }
    ++m_row;
    const forms::FlexGridModel& g = *m_grid;
    const long n = g.Cols();
    const bool merged = m_row >= g.FixedRows() && g.MergeRow(m_row);
    for (const auto& c : Rpt().Detail().controls()) {
        if (c->kind() != report::ControlKind::Field) continue;
        auto* f = static_cast<report::Field*>(c.get());
        const long tag = f->Tag.ToLong();
        if (tag < n) {
            const designer::CellLook look = designer::LookOf(g, m_row, tag);
            QString text = g.TextMatrix(m_row, tag);
            f->ForeColor = look.foreColor;
            f->Font.setBold(look.bold);
            f->Font.setUnderline(look.underline);
            f->BackColor = look.backColor;
            f->BackStyle = printsBackColour(look.backColor) ? 1 : 0;
            // The wide field prints over these three columns in a merged row, so their text and
            // fill are removed.
            if (merged && (tag == m_middle + 1 || tag == m_middle + 2 || tag == m_middle + 3)) {
                text.clear();
                f->BackStyle = 0;
            }
            Rpt().Fields(f->Name) = vb::Variant(text);
        } else {
            const long col = tag - n;
            // Tag 14 with nine columns reads column 5. Other rows write an empty value, or the
            // last merged row's text would remain.
            Rpt().Fields(f->Name) = vb::Variant(merged && col < n ? g.TextMatrix(m_row, col) : QString());
        }
    }
    eof = false;
}
