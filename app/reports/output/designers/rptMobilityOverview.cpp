/*
 * Draws the fixed parts of a four-quadrant page in the constructor, then fills in captions and
 * codes from a grid handed over later. The constructor only stores the report handlers; they read
 * the members when the report runs, so the header lines and the grid have to be set by then.
 * Reading the grid also notes its current cell, and the hand-back handler returns the grid to it.
 * The grid is a plain pointer that is not deleted here, so it has to outlive the toolbar and
 * hand-back handlers.
 */
#include "app/reports/output/designers/rptMobilityOverview.h"

#include "app/Globals.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <QApplication>

namespace {

// The hourglass while something is read or laid out, and the grid's drawing
// held; both are put back however the work ends.
class BusyGuard {
public:
    explicit BusyGuard(forms::FlexGridModel* grid) : m_grid(grid)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_grid) {
            // Remembers whether the grid was drawing, so a grid whose caller had already stopped
            // it stays stopped afterwards.
            m_redraw = m_grid->Redraw();
            m_grid->Redraw(false);
        }
    }
    ~BusyGuard()
    {
        if (m_grid && m_redraw) m_grid->Redraw(true);
        QApplication::restoreOverrideCursor();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    forms::FlexGridModel* m_grid;
    bool m_redraw = false;
};

report::Label* designLabel(report::Section& s, const char* name, int left, int top, int width, int height,
                           const char* text, double points, bool bold)
{
    auto* l = s.add<report::Label>(QString::fromLatin1(name));
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Caption = QString::fromLatin1(text);
    l->Font = QFont(QStringLiteral("Arial"));
    l->Font.setPointSizeF(points);
    l->Font.setBold(bold);
    return l;
}

} // namespace

rptMobilityOverview::rptMobilityOverview() : DesignerWindow(QStringLiteral("rptMobilityOverview"))
{
    report::Report& r = Rpt();
    r.PrintWidth = 15150;
    r.ReportHeader().Height = 270;
    r.PageHeader().Height = 0;
    r.PageFooter().Height = 0;
    r.ReportFooter().Height = 0;
    r.Printer.Orientation = report::ddOLandscape;
    m_pgLeftMargin = int(xavora::g_lngDefaultPageLeft);
    report::Section& d = r.Detail();
    d.Height = 7410;
    designLabel(d, "lblCure", 1276, 0, 6661, 283, "Cure", 9.75, true);
    designLabel(d, "lblChronic", 8220, 0, 6804, 283, "Chronic", 9.75, true);
    designLabel(d, "lblSound", 1276, 3600, 6661, 284, "Sound", 9.75, true);
    designLabel(d, "lblNew", 8220, 3600, 6804, 250, "New", 9.75, true);
    auto line = [&](const char* name, int x1, int y1, int x2, int y2) {
        auto* l = d.add<report::Line>(QString::fromLatin1(name));
        l->X1 = x1;
        l->Y1 = y1;
        l->X2 = x2;
        l->Y2 = y2;
    };
    line("Line1", 8079, 0, 8079, 6945);
    line("Line2", 1134, 3543, 15024, 3543);
    designLabel(d, "lblThisScore", 142, 3260, 850, 850, "This Score 18/06/09", 8.25, true);
    designLabel(d, "Label513", 283, 1559, 567, 567, "Score 2 or 3", 8.25, false);
    designLabel(d, "Label514", 283, 5102, 567, 567, "Score 0 or 1", 8.25, false);
    designLabel(d, "lblLastScore", 6945, 7087, 1984, 283, "Last Score 18/06/09", 8.25, true);
    designLabel(d, "Label516", 3685, 7087, 1701, 283, "Score 0 or 1", 8.25, false);
    designLabel(d, "Label517", 10772, 7087, 1700, 283, "Score 2 or 3", 8.25, false);

    // The header is built before the footer because the footer's title is taken from the report
    // header section.
    r.ReportStart = [this] {
        report::Report& rpt = Rpt();
        // 720 is the least left margin: a setting of 360 gives 720, while 1000 is kept.
        rpt.PageSettings.LeftMargin = std::max(720, m_pgLeftMargin);
        rpt.PageSettings.RightMargin = 720;
        rpt.PageSettings.TopMargin = 720;
        rpt.PageSettings.BottomMargin = 720;
        designer::AddPageHeader(rpt.ReportHeader(), m_headerLines, rpt.PrintWidth);
        designer::AddPageFooter(rpt.PageFooter(), designer::HeadingTitle(rpt.ReportHeader()), rpt.PrintWidth);
        AddExportTools(true);
    };
    // The detail prints once.
    designer::PrintDetailOnce(r);
    r.ReportEnd = [this] { EnableExportTools(); };
    ToolbarClick = [this](const report::Tool& tool) { designer::ExportOrEmail(*this, tool, m_grid, false, false); };
    HandBack = [this] {
        // The starting values of -1 mean no cell was saved, and the upper checks cover a grid that
        // has lost rows or columns since it was read.
        if (m_grid && m_savedRow >= 0 && m_savedCol >= 0 && m_savedRow < m_grid->Rows() && m_savedCol < m_grid->Cols()) {
            m_grid->Row(m_savedRow);
            m_grid->Col(m_savedCol);
        }
        if (m_grid && !m_grid->Redraw()) m_grid->Redraw(true);
    };
}

rptMobilityOverview::~rptMobilityOverview() = default;

void rptMobilityOverview::FormToReturnTo(const QString& strName)
{
    m_returnTo = strName;
    forms::Form* f = OpenForm(strName);
    ReturnForm(f);
    MakeResizer(f, false);
}

void rptMobilityOverview::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
    // value(0) gives an empty title for an empty list, where indexing would run out of range.
    SetWindowTitle(lines.value(0));
}

void rptMobilityOverview::hgrid(forms::FlexGridModel* grid)
{
    m_grid = grid;
    // Returning before the guard and the lookups leaves the design captions in place when there is
    // no grid.
    if (!grid) return;
    BusyGuard busy(grid);
    m_savedRow = grid->Row();
    m_savedCol = grid->Col();
    report::Section& d = Rpt().Detail();
    // Positions outside the grid read as empty text, so a small grid gives blank captions and
    // short quadrants rather than a read out of bounds.
    auto cell = [&](long row, long col) -> QString {
        if (row < 0 || col < 0 || row >= grid->Rows() || col >= grid->Cols()) return {};
        return grid->TextMatrix(row, col);
    };
    // The cast and the pointer are used unchecked, so each name has to match a label the
    // constructor added.
    auto label = [&](const char* name) { return static_cast<report::Label*>(d.Item(QString::fromLatin1(name))); };
    label("lblCure")->Caption = cell(1, 1);
    label("lblChronic")->Caption = cell(1, 18);
    label("lblSound")->Caption = cell(19, 1);
    label("lblNew")->Caption = cell(19, 18);
    label("lblThisScore")->Caption = QStringLiteral("This Score ") + cell(19, 0);
    label("lblLastScore")->Caption = cell(36, 13);
    const struct {
        const char* title;
        long r0, c0;
        bool left;
    } quadrants[] = {{"lblCure", 2, 2, true}, {"lblSound", 20, 2, true}, {"lblNew", 20, 19, false}, {"lblChronic", 2, 19, false}};
    m_codes = 0;
    // Each quadrant holds at most 16 rows of 8 codes, taken from every second column: Cure reads
    // rows 2 to 17 and columns 2, 4 and so on up to 16.
    for (const auto& q : quadrants) {
        report::Label* t = label(q.title);
        int y = t->Top + t->Height + 10;
        // Eight codes span 7 * 860 + 850 = 6870. Starting 100 left of the title, at 1176, the left
        // quadrants end at 8046, just short of the vertical line at 8079.
        const int x0 = q.left ? t->Left - 100 : t->Left;
        bool ended = false;
        for (long r = q.r0; r <= q.r0 + 15 && !ended; ++r) {
            int x = x0;
            for (long c = q.c0; c <= q.c0 + 14; c += 2, x += 860) {
                const QString text = cell(r, c);
                // The first empty cell ends the whole quadrant, not only its row, so codes after a
                // gap are not read.
                if (text.isEmpty()) {
                    ended = true;
                    break;
                }
                // The number runs on through all four quadrants, which keeps the field names
                // distinct and leaves the total in m_codes.
                auto* f = d.add<report::Field>(QStringLiteral("fldCode%1").arg(++m_codes));
                f->Left = x;
                f->Top = y;
                f->Width = 850;
                f->Height = 200;
                f->Font = QFont(QStringLiteral("Arial"));
                f->Font.setPointSize(8);
                f->Font.setBold(true);
                f->Alignment = 2;
                f->CanGrow = false;
                f->BackColor = 255;
                f->Text = text;
            }
            y += 210;
        }
    }
    ZoomSetting(-1);
}
