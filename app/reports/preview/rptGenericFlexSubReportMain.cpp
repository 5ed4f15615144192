/*
 * Flattens an animal's details, its grid sections and its genealogy into one list of lines, then
 * prints each line as one pass of the report's detail section. Grids are copied into their section
 * as they arrive, while the layout waits for Build. Loading the form runs Build and gives the
 * result to the preview, so anything set after that does not reach the loaded report. The form
 * owns the report and the preview gets a plain pointer to it.
 */
#include "app/reports/preview/rptGenericFlexSubReportMain.h"

#include "app/Globals.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The detail section gets this many fields once, and every line reuses them, so a cell past the
// fortieth is not printed.
constexpr int kCellsPerLine = 40;
constexpr int kLineHeight = 255;

// One printed line: cells at their lefts and widths.
struct Cell {
    int left = 0, width = 0;
    QString text;
};
// gapBefore moves the line's cells 120 twips down to set a block apart from the one above.
struct Line {
    std::vector<Cell> cells;
    bool bold = false;
    bool gapBefore = false;
};

// The detail names printed above the sections, with their captions.
const struct {
    const char* name;
    const char* caption;
} kDetailNames[] = {
    {"LSEarTag", "Ear Tag"},      {"LSMgtCode", "Code"},        {"LSName", "Name"},
    {"LSPedNo", "Pedigree No."}, {"LSEID", "EID"},             {"Status", "Status"},
    {"Age", "Age"},               {"LactNo", "Lactations"},    {"CIDStatus", "Claim Status"},
    {"Weight", "Weight"},         {"WeightGain", "Weight Gain"}, {"DLWG", "DLWG"},
    {"BirthWeight", "Birth Weight"}, {"FilingID", "Filing ID"}, {"OnFarm", "Days On Farm"},
    {"OnHolding", "Days On Holding"}, {"AtAddress", "Days At Address"}, {"Breeder", "Breeder"},
};

} // namespace

rptGenericFlexSubReportMain::rptGenericFlexSubReportMain() : forms::Form(QStringLiteral("rptGenericFlexSubReportMain"))
{
    Width(12000);
    Height(9000);
    m_preview = new report::ReportPreview(clientArea());
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    Load = [this] {
        m_report = Build();
        Caption(xavora::pf->SetTitle(m_title, true));
        m_preview->setReport(m_report.get());
    };
}

rptGenericFlexSubReportMain::~rptGenericFlexSubReportMain()
{
    // m_report is destroyed before the base form and its child widgets, so the preview must let go
    // of the report first.
    if (m_preview) m_preview->setReport(nullptr);
}

void rptGenericFlexSubReportMain::SetSubReportDetail(const QString& strWidthAdjust, bool blnGenealogy,
                                                     const QString& strHeading)
{
    SectionInfo s;
    s.widthAdjust = strWidthAdjust;
    s.genealogy = blnGenealogy;
    s.heading = strHeading;
    m_sections.push_back(std::move(s));
}

void rptGenericFlexSubReportMain::SubReportGrid(const forms::FlexGridModel* grid)
{
    // Without a started section there is nowhere to put the grid, so the call does nothing.
    if (m_sections.empty() || !grid) return;
    SectionInfo& s = m_sections.back();
    const QStringList adjust = s.widthAdjust.split(QLatin1Char(','));
    std::vector<long> cols;
    // A second grid for the same section replaces the first.
    s.headings.clear();
    s.rows.clear();
    s.widths.clear();
    for (long c = 0; c < grid->Cols(); ++c) {
        if (grid->ColWidth(c) <= 0) continue;
        // Adjustments are matched by grid column number, hidden columns included: "-100,0,250" on
        // widths 1000, 0, 1000 gives 900 and 1250. A missing or non-numeric entry counts as 0.
        const int width = std::max(0, int(grid->ColWidth(c)) + adjust.value(int(c)).trimmed().toInt());
        if (width <= 0) continue;
        cols.push_back(c);
        s.widths.push_back(width);
    }
    // With several fixed rows the lowest one supplies the headings; with none the headings are
    // empty texts, one per printed column.
    const long headingRow = grid->FixedRows() > 0 ? grid->FixedRows() - 1 : -1;
    for (long c : cols) s.headings << (headingRow >= 0 ? grid->TextMatrix(headingRow, c) : QString());
    for (long r = grid->FixedRows(); r < grid->Rows(); ++r) {
        QStringList row;
        bool any = false;
        for (long c : cols) {
            row << grid->TextMatrix(r, c);
            any = any || !row.back().trimmed().isEmpty();
        }
        // Rows whose printed cells are all blank are dropped, even if a hidden column holds text.
        if (any) s.rows.push_back(row);
    }
}

// One list serves the whole report: every genealogy section prints these same texts.
void rptGenericFlexSubReportMain::SetGenealogyData(const QStringList& strData) { m_genealogy = strData; }

void rptGenericFlexSubReportMain::AniDetailsIn(const std::vector<vb::Variant>& vntDetails, const QString& strTitle,
                                               const QHash<QString, int>& dicFields)
{
    m_title = strTitle;
    Caption(xavora::pf->SetTitle(strTitle, true));
    // An unknown name, a negative index or one past the end gives an empty value, so callers may
    // supply any subset of the details.
    auto value = [&](const QString& name) -> vb::Variant {
        const auto it = dicFields.find(name);
        if (it == dicFields.end() || it.value() < 0 || std::size_t(it.value()) >= vntDetails.size()) return {};
        return vntDetails[std::size_t(it.value())];
    };
    m_detailLines.clear();
    // The lines follow the order of the table above, not that of the dictionary, and blank values
    // take no line.
    for (const auto& d : kDetailNames) {
        const QString text = vb::NzStr(value(QString::fromLatin1(d.name))).trimmed();
        if (text.isEmpty()) continue;
        m_detailLines << QString::fromLatin1(d.caption) + QStringLiteral(" : ") +
                             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    }
    m_location = vb::CBool(value(QStringLiteral("IncludeLocationDetail")).IsEmpty() ? vb::Variant(false)
                                                                                   : value(QStringLiteral("IncludeLocationDetail")));
    if (m_location) {
        const QString where = vb::NzStr(value(QStringLiteral("AddressDetail"))).trimmed();
        // Splitting on runs of CR and LF accepts any line ending and skips blank lines: "A:\r\nB"
        // gives "A:" and "B".
        for (const QString& l : where.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
            m_detailLines << l.trimmed();
    }
}

// Changes nothing in the form, so it can be called repeatedly; each call returns a separate
// report, already run, that the caller owns.
std::unique_ptr<report::Report> rptGenericFlexSubReportMain::Build() const
{
    auto rpt = std::make_unique<report::Report>();
    rpt->Caption = m_title;
    rpt->Printer.Orientation = m_landscape ? report::ddOLandscape : report::ddOPortrait;
    // A positive inset widens the left margin, to no less than 360 twips: a margin of 100 with an
    // inset of 200 becomes 360, not 300. Zero or a negative inset leaves the margin alone.
    if (m_inset > 0) rpt->PageSettings.LeftMargin = std::max(360, rpt->PageSettings.LeftMargin + m_inset);
    const int pageWidth = rpt->PageSize().width() - rpt->PageSettings.LeftMargin - rpt->PageSettings.RightMargin;
    rpt->PrintWidth = std::max(4000, pageWidth);

    // The lines: details, then each section.
    std::vector<Line> lines;
    const int half = rpt->PrintWidth / 2;
    for (int i = 0; i < m_detailLines.size(); ++i) {
        // Details print two to a line: 0 and 1 share the first, 2 opens the next. The even index
        // must add the line before back() is used.
        if (i % 2 == 0) lines.push_back({});
        lines.back().cells.push_back({(i % 2) * half, half, m_detailLines[i]});
    }
    for (const SectionInfo& s : m_sections) {
        if (!s.heading.isEmpty()) {
            Line h;
            h.bold = true;
            h.gapBefore = true;
            h.cells.push_back({0, rpt->PrintWidth, s.heading});
            lines.push_back(h);
        }
        if (s.genealogy) {
            // This order must match the groups of four in the genealogy data, as position alone
            // links a role to its texts.
            const char* roles[] = {"Animal", "Sire", "Dam", "Surrogate Dam", "Sire's Sire", "Sire's Dam", "Dam's Sire",
                                   "Dam's Dam"};
            const int indent[] = {0, 600, 600, 600, 1200, 1200, 1200, 1200};
            for (int a = 0; a < 8; ++a) {
                Line l;
                // A section heading already brings the gap, so the first line needs one only
                // without it.
                l.gapBefore = a == 0 && s.heading.isEmpty();
                const int x = indent[a];
                l.cells.push_back({x, 1500, QString::fromLatin1(roles[a])});
                for (int k = 0; k < 4; ++k) {
                    const int widths[] = {1300, 2000, 3000, 1800};
                    int left = x + 1500;
                    // Sums the widths of the columns before this one: for the sire's third text,
                    // 600 + 1500 + 1300 + 2000 puts it at 5400.
                    for (int j = 0; j < k; ++j) left += widths[j];
                    // The dam is animal 2, so her name is text 2 * 4 + 2 = 10. Texts beyond the
                    // end of a short list print blank.
                    l.cells.push_back({left, widths[k], m_genealogy.value(a * 4 + k)});
                }
                lines.push_back(l);
            }
            // A genealogy section ends here, so a grid given to it is not printed.
            continue;
        }
        // The column headings print even when the section has no rows.
        Line head;
        head.bold = true;
        head.gapBefore = s.heading.isEmpty();
        int left = 0;
        for (std::size_t c = 0; c < s.widths.size(); ++c) {
            head.cells.push_back({left, s.widths[c], s.headings.value(int(c))});
            left += s.widths[c];
        }
        lines.push_back(head);
        for (const QStringList& row : s.rows) {
            Line l;
            int x = 0;
            for (std::size_t c = 0; c < s.widths.size() && int(c) < kCellsPerLine; ++c) {
                l.cells.push_back({x, s.widths[c], row.value(int(c))});
                x += s.widths[c];
            }
            lines.push_back(l);
        }
    }

    report::Section& page = rpt->PageHeader();
    auto* title = page.add<report::Label>(QStringLiteral("lblTitle"));
    title->Caption = m_title;
    title->Width = rpt->PrintWidth;
    title->Height = 360;
    title->Font.setPointSizeF(m_fontSize + 3);
    title->Font.setBold(true);
    page.Height = 420;

    report::Section& detail = rpt->Detail();
    detail.Height = kLineHeight;
    std::vector<report::Field*> fields;
    for (int i = 0; i < kCellsPerLine; ++i) {
        auto* f = detail.add<report::Field>(QStringLiteral("fld%1").arg(i));
        f->Height = kLineHeight - 15;
        // Growing and wrapping are off so that a long text stays on its single line.
        f->CanGrow = false;
        f->WordWrap = false;
        f->Font.setPointSizeF(m_fontSize);
        fields.push_back(f);
    }
    // Position and lines are shared because FetchData runs after they would have gone out of
    // scope. Nothing rewinds the position, so one report reads its lines once.
    auto next = std::make_shared<std::size_t>(0);
    auto shared = std::make_shared<std::vector<Line>>(std::move(lines));
    rpt->FetchData = [fields, next, shared](bool& eof) {
        if (*next >= shared->size()) {
            eof = true;
            return;
        }
        const Line& l = (*shared)[(*next)++];
        const int top = l.gapBefore ? 120 : 0;
        // Every field is set for every line, used or not, since it still holds the previous line's
        // text, place and weight.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            report::Field* f = fields[i];
            const bool used = i < l.cells.size();
            f->Visible = used;
            f->Text = used ? l.cells[i].text : QString();
            f->Left = used ? l.cells[i].left : 0;
            f->Width = used ? std::max(1, l.cells[i].width) : 1;
            f->Top = top;
            f->Font.setBold(l.bold);
        }
        eof = false;
    };
    // Must come last: it pulls the lines through FetchData into the fields created above.
    rpt->Run();
    return rpt;
}
