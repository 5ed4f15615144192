#include "app/reports/output/designers/rptGenericReport.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/main/frmIntroEntry.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Resizer.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/modResize.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/report/Twips.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Twips kept clear of text at each side of a printed column.
constexpr int kColumnPad = 45;
// The least room kept clear at each side of a column's texts, so that those
// of neighbouring columns stand apart.
constexpr int kColumnApart = 20;

// The fonts a printed column's cells and headings take.
struct ColumnFonts {
    QFont cell, heading;
    explicit ColumnFonts(double fontSize) : cell(QStringLiteral("Arial"))
    {
        cell.setPointSizeF(fontSize);
        heading = cell;
        heading.setBold(true);
    }
};

// Whether a heading row's caption of the column prints across a merged run
// of columns rather than in the column alone.
bool HeadingInMergedRun(const forms::FlexGridModel& g, long r, long col)
{
    const QString caption = g.TextMatrix(r, col);
    const bool run = (col > 0 && g.TextMatrix(r, col - 1) == caption) ||
                     (col + 1 < g.Cols() && g.TextMatrix(r, col + 1) == caption);
    return run && g.MergeRow(r);
}

// Which columns of the grid the print shows.
using ShownColumns = std::vector<bool>;

// Whether a row's cell of the column is one of a run of cells alike, which
// the print shows once for the run (a heading, a wide row), not in this
// column alone. Below the headings only the columns the print shows count
// (a hidden sort column beside a value holding the same text makes no run),
// and a row that is not a wide one runs only as one text over every column
// (a code that repeats the ear tag beside it is the column's own).
bool CellInRun(const forms::FlexGridModel& g, long r, long col, const ShownColumns& shown)
{
    const QString text = g.TextMatrix(r, col);
    if (text.isEmpty()) return false;
    const bool heading = r < g.FixedRows();
    const auto prints = [&](long k) { return heading || size_t(k) >= shown.size() || shown[size_t(k)]; };
    const auto sameBeside = [&](long step) {
        for (long k = col + step; k >= 0 && k < g.Cols(); k += step) {
            if (!prints(k)) continue;
            return g.TextMatrix(r, k) == text;
        }
        return false;
    };
    if (!sameBeside(-1) && !sameBeside(1)) return false;
    if (heading || (g.RowData(r) > 0 && g.MergeRow(r))) return true;
    for (long k = 0; k < g.Cols(); ++k)
        if (prints(k) && g.TextMatrix(r, k) != text) return false;
    return true;
}

// The width of the longest word of the column's own headings and cells (a
// word never wraps, so a narrower column cuts it); the search stops once it
// reaches `enough`.
int ColumnWidestWord(const forms::FlexGridModel& g, long col, const ColumnFonts& fonts, int enough,
                     const ShownColumns& shown)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int widest = 0;
    for (long r = 0; r < g.Rows() && widest < enough; ++r) {
        if (CellInRun(g, r, col, shown)) continue;
        // (A bold cell prints in the headings' bold.)
        const QFont& font = r < g.FixedRows() || g.cellFormat(r, col).bold == 1 ? fonts.heading : fonts.cell;
        for (const QString& word : g.TextMatrix(r, col).split(blanks, Qt::SkipEmptyParts))
            widest = std::max(widest, report::TextWidth(word, font));
    }
    return widest;
}

// The narrowest text width at which every heading and cell of the column
// prints whole: its longest word, and each heading in no more lines than its
// heading row is high (a heading label does not grow).
int ColumnTextNeeds(const forms::FlexGridModel& g, long col, const ColumnFonts& fonts, const ShownColumns& shown)
{
    int need = ColumnWidestWord(g, col, fonts, std::numeric_limits<int>::max(), shown);
    for (long r = 0; r < g.FixedRows(); ++r) {
        const QString caption = g.TextMatrix(r, col);
        const int high = int(g.RowHeight(r));
        if (caption.trimmed().isEmpty() || high <= 0 || CellInRun(g, r, col, shown)) continue;
        const auto fits = [&](int w) { return report::TextHeight(caption, fonts.heading, w, true) <= high; };
        int lo = need, hi = std::max(need, report::TextWidth(caption, fonts.heading));
        if (fits(lo) || !fits(hi)) continue;
        while (lo + 1 < hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) hi = mid;
            else lo = mid;
        }
        need = hi;
    }
    return need;
}

// The room a column of that printed width keeps clear at each side: the pad,
// or less when the longest word of its headings and cells needs the room, or
// when a heading would otherwise wrap into more lines than its heading row
// is high.
int ColumnPad(const forms::FlexGridModel& g, long col, int width, double fontSize, const ShownColumns& shown)
{
    const ColumnFonts fonts(fontSize);
    const int widest = ColumnWidestWord(g, col, fonts, width, shown);
    int pad = std::clamp((width - widest) / 2, 0, kColumnPad);
    for (long r = 0; r < g.FixedRows() && pad > 0; ++r) {
        const QString caption = g.TextMatrix(r, col);
        const int high = int(g.RowHeight(r));
        if (caption.trimmed().isEmpty() || high <= 0 || HeadingInMergedRun(g, r, col)) continue;
        const auto fits = [&](int p) { return report::TextHeight(caption, fonts.heading, width - 2 * p, true) <= high; };
        if (fits(pad)) continue;
        // The widest pad at which it fits (none when it fits at no pad).
        int lo = 0, hi = pad - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
        pad = lo;
    }
    return pad;
}

// The second generation of the designer is part of the program: the start-up
// probe makes one and lets it go.
const bool g_designerProbeRegistered = [] {
    Vorlen::ReportDesignerMaker() = [] { rptGenericReport2 probe; };
    return true;
}();

constexpr long kShadeColour = 0xE0E0E0; // RGB(224, 224, 224)

std::vector<long> numberList(const QString& text)
{
    std::vector<long> out;
    if (text.trimmed().isEmpty()) return out;
    for (const QString& part : text.split(QLatin1Char(','))) out.push_back(long(std::lround(part.trimmed().toDouble())));
    return out;
}

} // namespace

rptGenericGridDesigner::rptGenericGridDesigner(const QString& strName, Variant variant)
    : ReportDesigner(strName, (variant == Variant::Flex2 || variant == Variant::Grid2) ? 2 : 1), m_variant(variant)
{
    report::Report& r = Report();
    const bool v1 = isV1();
    r.ReportHeader().Height = 360;
    r.PageHeader().Height = v1 ? 855 : 360;
    m_grpSectionTitle = &r.AddGroup(QStringLiteral("grpSectionTitle"), QStringLiteral("ftrSectionTitle"),
                                    QStringLiteral("SectionTitle"));
    m_ftrSectionTitle = r.GroupFooterOf(*m_grpSectionTitle);
    m_grpSectionTitle->Height = variant == Variant::Flex2 ? 15 : 0;
    m_ftrSectionTitle->Height = 0;
    m_groupHeader1 = &r.AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"));
    m_groupFooter1 = r.GroupFooterOf(*m_groupHeader1);
    m_groupHeader1->Height = 360;
    m_groupFooter1->Height = 360;
    r.Detail().Height = v1 ? 540 : 2880;
    r.PageFooter().Height = v1 ? 285 : 480;
    r.ReportFooter().Height = 0;
    r.PrintWidth = v1 ? 9915 : 9360;
    r.Detail().Format = [this](report::Section& s) { detailFormat(s); };
    m_grpSectionTitle->Format = [this](report::Section& s) { sectionTitleFormat(s); };
    rptGenericGridDesigner::ActiveReport_Initialize();
}

rptGenericGridDesigner::~rptGenericGridDesigner() = default;

void rptGenericGridDesigner::ActiveReport_Initialize()
{
    // The creation probe leaves the printer alone.
    if (m_variant == Variant::Grid2 && Vorlen::IsProbingReportDesigner()) return;
    ReportDesigner::ActiveReport_Initialize();
}

void rptGenericGridDesigner::WidthAdjust(const QString& strList)
{
    m_widthAdjustText = strList;
    m_widthAdjust = numberList(strList);
}

void rptGenericGridDesigner::CtrlSpacing(const QString& strList)
{
    m_ctrlSpacing = numberList(strList);
}

void rptGenericGridDesigner::LetWideCol(long lngCol, const QString& strText)
{
    m_wideCol = lngCol;
    m_wideText = strText;
}

void rptGenericGridDesigner::SetShadedLines(long lngCount, long lngStep)
{
    m_shadeStep = lngStep <= 0 ? 1 : lngStep;
    m_shadeCount = lngCount;
    m_shading = lngCount > 0;
}

void rptGenericGridDesigner::WarnIfNoPrint(bool blnWarn, QString& strMessage)
{
    if (strMessage.isEmpty()) strMessage = QStringLiteral("Would you like to print this report before closing?");
    m_warning = strMessage;
    m_warnIfNoPrint = blnWarn;
}

void rptGenericGridDesigner::ShowAsDropChild(bool on)
{
    if (WindowResizer()) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Too Late - Resizer Already Created"), forms::vbCritical,
                                      xavora::g->g_strProgName);
        return;
    }
    m_showAsDropChild = on;
}

bool rptGenericGridDesigner::DropChildFor(const QString& strName, forms::Form*& parent) const
{
    switch (m_variant) {
    case Variant::Grid:
        return m_showAsDropChild;
    case Variant::Flex:
        if (strName.compare(QStringLiteral("frmFeedHandling"), Qt::CaseInsensitive) == 0) {
            if (forms::Form* intro = xavora::MainScreenForm()) parent = intro;
            return true;
        }
        if (strName.compare(QStringLiteral("frmGenericAniReport"), Qt::CaseInsensitive) == 0 && parent) {
            try {
                return FormResizerOf(*parent).IsFormDropChild();
            } catch (...) {
                return false;
            }
        }
        return false;
    default:
        return false;
    }
}

bool rptGenericGridDesigner::ShowReturnFormOnClose() const
{
    if (m_variant != Variant::Flex) return true;
    // A drop-down child of the form does not show it again.
    const QString name = FormToReturnTo();
    if (name.compare(QStringLiteral("frmFeedHandling"), Qt::CaseInsensitive) == 0) return false;
    if (name.compare(QStringLiteral("frmGenericAniReport"), Qt::CaseInsensitive) == 0)
        if (forms::Form* f = OpenForm(name)) {
            try {
                return !FormResizerOf(*f).IsFormDropChild();
            } catch (...) {
                return true;
            }
        }
    return true;
}

long rptGenericGridDesigner::HelpKeyContext() const
{
    if (isFlex()) {
        const auto& h = xavora::g->g_cnstPrintHH;
        return h.IsEmpty() ? 36 : h.ToLong();
    }
    return HelpContext();
}

long rptGenericGridDesigner::ExportTickTextCol() const
{
    return m_variant == Variant::Grid && m_tickCount > 0 ? m_tagTextCol : -1;
}

ReportDesigner::HeadingExtras rptGenericGridDesigner::PageHeaderExtras()
{
    HeadingExtras e;
    if (m_variant == Variant::Flex || m_variant == Variant::Grid) {
        if (m_hasLhs) e.LeftBlock = &m_lhs;
        if (m_hasRhs) e.RightBlock = &m_rhs;
    }
    if (m_variant == Variant::Flex) {
        if (m_hasLastNote) e.LastNote = &m_lastNote;
        e.ColourTableDef = m_colourTableDef;
        if (m_hasAdditional) e.AdditionalHeaderLines = &m_additionalHeaderLines;
        e.SplitCriteriaItems = m_splitCriteriaItems;
    }
    return e;
}

void rptGenericGridDesigner::AfterPageFooter()
{
    if (m_variant != Variant::Flex) return;
    if (FormToReturnTo().compare(QStringLiteral("frmBankRec"), Qt::CaseInsensitive) == 0) return;
    report::Section& target = m_footerIsGroup ? *m_groupFooter1 : Report().ReportFooter();
    Active_Reports_Functions::AddReportFooterLines(target, Report().PrintWidth,
                                                   m_hasFooterLines ? &m_reportFooterLines : nullptr, false,
                                                   m_colourTableDef, m_compactFooter);
}

bool rptGenericGridDesigner::ActiveReport_QueryClose()
{
    if (m_variant != Variant::Grid || m_pagesPrinted != 0 || !m_warnIfNoPrint) return true;
    const int answer = modResize::MsgBoxCenterOnForm(m_warning, forms::vbYesNo | forms::vbQuestion, Caption(), this);
    if (answer == forms::vbYes) report::PrintReport(Report());
    return true;
}

void rptGenericGridDesigner::ActiveReport_PrintProgress(long lngPageNumber)
{
    if (m_variant == Variant::Grid) m_pagesPrinted = lngPageNumber;
}

void rptGenericGridDesigner::RestoreCaller()
{
    if (!m_grid) return;
    if (m_savedRow >= 0 && m_savedCol >= 0 && m_savedRow < m_grid->Rows() && m_savedCol < m_grid->Cols()) {
        m_grid->Row(m_savedRow);
        m_grid->Col(m_savedCol);
    }
    if (!m_grid->Redraw()) m_grid->Redraw(true);
}

int rptGenericGridDesigner::printAlignment(long code, int current)
{
    if (code >= 0 && code <= 2) return 0;
    if (code >= 3 && code <= 5) return 2;
    if (code >= 6 && code <= 8) return 1;
    return current;
}

// ---------------------------------------------------------------------------
// Layout

void rptGenericGridDesigner::hgrid(forms::FlexGridModel* grid)
{
    m_grid = grid;
    if (m_grid) layOut();
}

void rptGenericGridDesigner::layOut()
{
    forms::FlexGridModel& g = *m_grid;
    report::Report& r = Report();
    const long fixed = g.FixedRows();
    const bool sections = sectionHeaders();
    const bool coloured = !m_colouredLines.isEmpty() && (m_variant == Variant::Flex || m_variant == Variant::Grid);
    const bool shading = m_shading && m_variant != Variant::Flex2;
    const int fieldHeight = coloured ? 230 : 200;
    const bool secondTick = m_variant != Variant::Grid2;

    // 1-2. Sections.
    report::Section* headingBand = &r.PageHeader();
    if (!sections) {
        r.PageHeader().Height = int(fixed * 220 + 100);
        m_groupHeader1->Height = 0;
    } else {
        r.PageHeader().Height = 0;
        headingBand = m_groupHeader1;
        m_groupHeader1->Height = m_variant == Variant::Grid ? int(fixed * 220 + 100) : 350;
        m_grpSectionTitle->Repeat = report::ddRepeatOnPage;
        m_groupHeader1->Repeat = report::ddRepeatOnPage;
        if (m_variant == Variant::Flex && m_columnCount >= 1) {
            r.Detail().ColumnCount = int(m_columnCount);
            m_grpSectionTitle->Repeat = report::ddRepeatAll;
            m_groupHeader1->Repeat = report::ddRepeatAll;
        }
    }
    m_groupFooter1->Height = 15;
    r.Detail().Height = 220;

    // 3.
    m_savedRow = g.Row();
    m_savedCol = g.Col();

    // 4. Columns.
    const long cols = g.Cols();
    m_columns.clear();
    m_columns.reserve(size_t(cols));
    int x = int(m_inset);
    std::vector<int> rowTops(size_t(fixed), 0);
    for (long j = 1; j < fixed; ++j) rowTops[size_t(j)] = rowTops[size_t(j - 1)] + int(g.RowHeight(j - 1));
    std::vector<std::vector<report::Label*>> headings(static_cast<std::size_t>(fixed));
    // The printed widths: the grid's with the print's rules applied, and no
    // column that prints narrower than its texts need, apart from its
    // neighbours (the print's rules take only the room its texts leave).
    // Where the room given back would take the print past its width, it is
    // taken from the columns wider than their texts need.
    std::vector<int> planned(size_t(cols), 0);
    // The room across: the print's width, and no more than the paper holds.
    const long widthLimit =
        std::min<long>(m_printWidthLimit, report::PaperSizeTwips(r.Printer.PaperSize, m_orientation).width() -
                                              LeftMarginFor(m_pgLeftMargin) - 360);
    // The columns the print shows: those its rules leave any width.
    ShownColumns shown(size_t(cols), false);
    for (long c = 0; c < cols; ++c) {
        const bool isTick1 = c == m_tagCol && m_tagCol != -1;
        const bool isTick2 = secondTick && c == m_tagCol2 && m_tagCol2 != -1;
        const bool tickShown = (isTick1 && m_showTagCol) || (isTick2 && m_showTagCol2);
        long width = tickShown ? g.ColWidth(c) + 350 : ((isTick1 || isTick2) ? 0 : g.ColWidth(c));
        if (!tickShown && width > 0) width += 100;
        if (size_t(c) < m_widthAdjust.size() && width > 0)
            width = m_widthAdjust[size_t(c)] == -1 ? 0 : width + m_widthAdjust[size_t(c)];
        shown[size_t(c)] = width > 0;
    }
    // The widths at a font size; how far the print then passes its width
    // (before any room given back to a text is taken again), and whether any
    // room was given back to a text. With `cutTexts`, room given back is
    // taken again as far as the print's width needs.
    const auto plan = [&](double fontSize, bool cutTexts, long& over, long& apartGivenBack) {
        const ColumnFonts fonts(fontSize);
        std::vector<int> spare(size_t(cols), 0), back_(size_t(cols), 0);
        long total = m_inset, givenBack = 0;
        apartGivenBack = 0;
        for (long c = 0; c < cols; ++c) {
            const bool isTick1 = c == m_tagCol && m_tagCol != -1;
            const bool isTick2 = secondTick && c == m_tagCol2 && m_tagCol2 != -1;
            const bool tickShown = (isTick1 && m_showTagCol) || (isTick2 && m_showTagCol2);
            int width = tickShown ? int(g.ColWidth(c)) + 350 : ((isTick1 || isTick2) ? 0 : int(g.ColWidth(c)));
            if (!tickShown && width > 0) width += 100;
            if (size_t(c) < m_widthAdjust.size()) {
                const long adj = m_widthAdjust[size_t(c)];
                if (adj == -1) width = 0;
                else if (width > 0) width += int(adj);
            }
            if (width < 0) width = 0;
            if (!tickShown && width > 0 && !(isTick1 || isTick2)) {
                const int need = ColumnTextNeeds(g, c, fonts, shown) + 2 * kColumnApart;
                if (width < need) {
                    back_[size_t(c)] = need - width;
                    givenBack += need - width;
                    apartGivenBack += std::min(need - width, 2 * kColumnApart);
                    width = need;
                }
                spare[size_t(c)] = std::max(0, width - need);
            }
            planned[size_t(c)] = width;
            total += width;
            if (size_t(c) < m_ctrlSpacing.size() && m_ctrlSpacing[size_t(c)] > 0 && width > 0) total += m_ctrlSpacing[size_t(c)];
        }
        // A heading repeated over neighbouring columns keeps its room: across
        // the run where its row spreads it over them, else in the column
        // that shows it.
        for (long r = 0; r < fixed; ++r)
            for (long c = 0; c < cols;) {
                const QString caption = g.TextMatrix(r, c);
                long end = c;
                while (end + 1 < cols && g.TextMatrix(r, end + 1) == caption) ++end;
                if (end > c && !caption.trimmed().isEmpty()) {
                    long runWidth = 0, runSpare = 0;
                    for (long k = c; k <= end; ++k) {
                        runWidth += planned[size_t(k)];
                        runSpare += spare[size_t(k)];
                    }
                    const long keep = g.MergeRow(r)
                                          ? std::max(0L, runWidth - (report::TextWidth(caption, fonts.heading) +
                                                                     2 * kColumnApart + 2 * kColumnPad))
                                          : 0;
                    if (runSpare > keep)
                        for (long k = c; k <= end; ++k)
                            spare[size_t(k)] = int(double(spare[size_t(k)]) * double(keep) / double(runSpare));
                }
                c = end + 1;
            }
        long spareTotal = 0;
        for (const int sp : spare) spareTotal += sp;
        // Past the print's width, the columns wider than their texts need give
        // up their spare room as far as the width needs, whatever made the
        // print too wide (room given back to texts or the print's own rules).
        const long take = std::min(total - widthLimit, spareTotal);
        if (take > 0)
            for (long c = 0; c < cols; ++c) {
                const int cut = int(std::ceil(double(spare[size_t(c)]) * double(take) / double(spareTotal)));
                planned[size_t(c)] -= cut;
                total -= cut;
            }
        over = total - widthLimit;
        // Still past it: the room given back is shared out as far as the
        // print's width allows, as the print's rules meant it to fit.
        if (!cutTexts) return;
        if (const long still = std::min(total - widthLimit, givenBack); still > 0) {
            const long given = givenBack;
            for (long c = 0; c < cols; ++c) {
                const int back = back_[size_t(c)];
                if (back <= 0) continue;
                const int cut = int(std::ceil(double(back) * double(still) / double(given)));
                planned[size_t(c)] -= std::min(back, cut);
                total -= std::min(back, cut);
            }
        }
    };
    {
        // A grid whose texts need more room than the paper has prints in a
        // smaller font, down to the least that still reads well, before any
        // of its texts is cut.
        constexpr long kLeastReadableFont = 7;
        // (Where no more than the room kept apart about the texts given back
        // would go, the texts stay whole at the print's own font.)
        long over = 0, apart = 0;
        plan(double(m_fontSize), false, over, apart);
        if (over > apart) {
            long size = m_fontSize;
            while (over > apart && size > kLeastReadableFont) plan(double(--size), false, over, apart);
            if (size < m_fontSize) m_fontSize = size;
        }
        plan(double(m_fontSize), true, over, apart);
    }
    for (long c = 0; c < cols; ++c) {
        ColumnLayout col;
        col.col = c;
        col.left = x;
        const bool isTick1 = c == m_tagCol && m_tagCol != -1;
        const bool isTick2 = secondTick && c == m_tagCol2 && m_tagCol2 != -1;
        const bool tickShown = (isTick1 && m_showTagCol) || (isTick2 && m_showTagCol2);
        int width;
        if (tickShown) {
            auto* img = static_cast<report::Image*>(r.Detail().Add(ControlClass(QStringLiteral("Image"))));
            img->Picture = frmMenusGeneralPicture(QStringLiteral("Tick")).toImage();
            img->Left = x;
            img->Top = 0;
            img->Height = 200;
            img->SizeMode = 2;
            img->Tag = isTick1 && m_showTagCol ? vb::Variant(QString::number(c)) : vb::Variant(QStringLiteral("2"));
            width = int(g.ColWidth(c)) + 350;
            col.tick = img;
        } else {
            auto* f = static_cast<report::Field*>(r.Detail().Add(ControlClass(QStringLiteral("Field"))));
            width = (isTick1 || isTick2) ? 0 : int(g.ColWidth(c));
            if (width > 0) width += 100;
            f->Left = x;
            f->Top = 0;
            f->Height = fieldHeight;
            f->Font.setPointSize(int(m_fontSize));
            f->BackStyle = (shading || coloured) ? 1 : 0;
            f->CanGrow = !m_noGrow;
            f->WordWrap = true;
            f->Alignment = printAlignment(g.effectiveAlignment(0, c), 0);
            f->Tag = vb::Variant(c);
            col.field = f;
        }
        width = planned[size_t(c)];
        // Each column keeps a little room clear at either side, so that a
        // right-aligned figure and the left-aligned text of the column after
        // it never run together; as much of it as the column's longest word
        // leaves, so that no text is cut for it.
        const int pad = width > 0 && !tickShown ? ColumnPad(g, c, width, m_fontSize, shown) : 0;
        if (col.field) {
            col.field->Left = x + pad;
            col.field->Width = width - 2 * pad;
        }
        if (col.tick) col.tick->Width = width;
        col.width = width;
        col.pad = pad;

        // Headings.
        for (long j = 0; j < fixed; ++j) {
            auto* l = static_cast<report::Label*>(headingBand->Add(ControlClass(QStringLiteral("Label"))));
            l->Left = x + pad;
            l->Top = rowTops[size_t(j)];
            l->Height = int(g.RowHeight(j));
            l->Width = width - 2 * pad;
            l->Font.setPointSize(int(m_fontSize));
            l->Caption = g.TextMatrix(j, c);
            const forms::FlexCellFormat& fmt = g.cellFormat(j, c);
            if (isV1()) {
                l->ForeColor = fmt.foreColor >= 0 ? fmt.foreColor : 0;
                l->Font.setBold(fmt.bold == 1);
            }
            l->Alignment = printAlignment(g.effectiveAlignment(j, c), 0);
            headingBand->Height = std::max(headingBand->Height, l->Top + l->Height);
            headings[size_t(j)].push_back(l);
        }
        x += width;
        if (size_t(c) < m_ctrlSpacing.size() && m_ctrlSpacing[size_t(c)] > 0 && width > 0) x += int(m_ctrlSpacing[size_t(c)]);
        r.PrintWidth = x;
        m_columns.push_back(col);
    }
    // Captions repeated over adjacent columns print once, in the last of them
    // that prints (a hidden column has no room for it); a merged heading row
    // spreads that label over the whole run.
    for (long j = 0; j < fixed; ++j) {
        const bool merge = g.MergeRow(j);
        long c = 0;
        while (c < cols) {
            const QString caption = g.TextMatrix(j, c);
            long end = c;
            while (end + 1 < cols && g.TextMatrix(j, end + 1) == caption) ++end;
            long keep = end;
            if (!merge)
                while (keep > c && headings[size_t(j)][size_t(keep)]->Width <= 0) --keep;
            for (long k = c; k <= end; ++k)
                if (k != keep) headings[size_t(j)][size_t(k)]->Caption.clear();
            if (merge && end > c) {
                report::Label* last = headings[size_t(j)][size_t(end)];
                const int right = last->Left + last->Width;
                last->Left = m_columns[size_t(c)].left + m_columns[size_t(c)].pad;
                last->Width = right - last->Left;
            }
            c = end + 1;
        }
    }
    const int rightEdge = x;

    // 5. Running fields.
    for (ColumnLayout& col : m_columns) {
        const int fw = col.field ? col.field->Width : 0;
        auto* rf = static_cast<report::Field*>(r.Detail().Add(ControlClass(QStringLiteral("Field"))));
        rf->Tag = vb::Variant(col.col + 100);
        rf->Left = col.left + col.pad;
        rf->Top = 0;
        rf->Width = fw == 0 ? 0 : rightEdge - rf->Left;
        rf->Height = fieldHeight;
        rf->Alignment = 0;
        rf->WordWrap = false;
        rf->CanGrow = false;
        rf->Font.setPointSize(int(m_fontSize));
        rf->BackStyle = 0;
        rf->Visible = false;
        col.right = rf;
    }
    for (ColumnLayout& col : m_columns) {
        const int fw = col.field ? col.field->Width : 0;
        auto* lf = static_cast<report::Field*>(r.Detail().Add(ControlClass(QStringLiteral("Field"))));
        lf->Tag = vb::Variant(col.col + 200);
        lf->Left = 0;
        lf->Top = 0;
        lf->Width = fw == 0 ? 0 : col.left + col.width - col.pad;
        lf->Height = fieldHeight;
        lf->Alignment = 1;
        lf->WordWrap = false;
        lf->CanGrow = false;
        lf->Font.setPointSize(int(m_fontSize));
        lf->BackStyle = 0;
        lf->Visible = false;
        col.left_ = lf;
    }

    // 6. (The grid's current cell was never moved.)
    // 7. Rules.
    auto* rule = static_cast<report::Line*>(headingBand->Add(ControlClass(QStringLiteral("Line"))));
    rule->X1 = int(m_inset);
    rule->Y1 = rule->Y2 = headingBand->Height - 70;
    rule->X2 = rightEdge;
    auto* foot = static_cast<report::Line*>(m_groupFooter1->Add(ControlClass(QStringLiteral("Line"))));
    foot->X1 = int(m_inset);
    foot->Y1 = foot->Y2 = 7;
    foot->X2 = rightEdge;

    // 8.
    r.PrintWidth = int(m_printWidthLimit);
}

void rptGenericGridDesigner::CreateAdditionalFields(const QString& strReportCode)
{
    report::Report& r = Report();
    const bool flex = m_variant == Variant::Flex || m_variant == Variant::Flex2;
    const bool grid = m_variant == Variant::Grid || m_variant == Variant::Grid2;
    if ((strReportCode == QLatin1String("CACC") && m_variant == Variant::Flex) ||
        (strReportCode == QLatin1String("DORC") && grid)) {
        m_grpSectionTitle->Height = 390;
        auto* l = static_cast<report::Label*>(m_grpSectionTitle->Add(ControlClass(QStringLiteral("Label")), QStringLiteral("lblSectionTitle")));
        l->Left = 0;
        l->Top = 0;
        l->Width = r.PrintWidth;
        l->Height = 220;
        l->Alignment = 2;
        l->Font = QFont(QStringLiteral("Arial"), 10);
        l->Font.setBold(true);
        return;
    }
    if (strReportCode != QLatin1String("BREC") || !flex) return;
    const bool v2 = m_variant == Variant::Flex2;
    r.ReportFooter().Height = 2235;
    struct Item { const char* v1; const char* v2; bool label; int left, top, width, height; bool bold, italic; };
    const Item items[] = {
        {"Computer \xC2\xA3:", "Computer : \xC2\xA3", true, 3260, 283, 1417, 284, false, false},
        {"Unreconciled :     ", "Unreconciled :   ", true, 3260, 567, 1417, 283, true, true},
        {"Credits \xC2\xA3:", "Credits : \xC2\xA3", true, 3260, 850, 1417, 284, false, false},
        {"Debits \xC2\xA3:", "Debits : \xC2\xA3", true, 3260, 1134, 1417, 283, false, false},
        {"Total \xC2\xA3:", nullptr, true, 3260, 1417, 1417, 283, true, false},
        {"Bank Statement \xC2\xA3:", "Bank Statement : \xC2\xA3", true, 3260, 1701, 1417, 283, false, false},
        {"Computer", "Computer", false, 6236, 283, 1134, 284, false, false},
        {"Credits", "Credits", false, 4961, 850, 1275, 283, false, false},
        {"Debits", "Debits", false, 4961, 1134, 1275, 284, false, false},
        {"Unreconciled", "Unreconciled", false, 6236, 1417, 1134, 283, false, false},
        {"BankStatement", "BankStatement", false, 6236, 1701, 1134, 284, false, false},
    };
    for (const Item& it : items) {
        const char* text = v2 ? it.v2 : it.v1;
        if (!text) continue;
        report::TextControl* t;
        if (it.label) {
            auto* l = static_cast<report::Label*>(r.ReportFooter().Add(ControlClass(QStringLiteral("Label"))));
            l->Caption = QString::fromUtf8(text);
            t = l;
        } else {
            auto* f = static_cast<report::Field*>(r.ReportFooter().Add(ControlClass(QStringLiteral("Field")), QString::fromUtf8(text)));
            f->DataField = QString::fromUtf8(text);
            t = f;
        }
        t->Left = it.left;
        t->Top = it.top;
        t->Width = it.width;
        t->Height = it.height;
        t->Alignment = 1;
        t->Font = QFont(QStringLiteral("Arial"), 8);
        t->Font.setBold(it.bold);
        t->Font.setItalic(it.italic);
    }
}

// ---------------------------------------------------------------------------
// Row feeding

void rptGenericGridDesigner::ActiveReport_DataInitialize()
{
    m_row = m_grid ? m_grid->FixedRows() - 1 : 0;
    m_pendingPageBreak = false;
    m_firstPageBreak = true;
    m_lineAfterTitle = false;
    m_sectionTitleSet = false;
    m_continuation = false;
    m_lineNumber = 0;
    m_shadedCounter = 1;
    m_sectionTitle.clear();
    m_printedRows.clear();
    m_printedBack.clear();
    Report().Fields(QStringLiteral("SectionTitle")) = vb::Variant(QString());
    if (m_grid) {
        m_redrawWas = m_grid->Redraw();
        m_grid->Redraw(false);
    }
}

bool rptGenericGridDesigner::isWide(long row) const
{
    return m_grid->RowData(row) > 0 && m_grid->MergeRow(row);
}

bool rptGenericGridDesigner::rowPrints(long row) const
{
    if (m_tickCount == 0) return true;
    if (m_grid->RowData(row) != 0) return true;
    const bool secondFilter = m_variant != Variant::Grid2;
    if (m_tagTextCol == -1 && (!secondFilter || m_tagTextCol2 == -1)) return true;
    if (m_tagTextCol != -1 && m_grid->TextMatrix(row, m_tagTextCol) == QLatin1String("Y")) return true;
    if (secondFilter && m_tagTextCol2 != -1 && m_grid->TextMatrix(row, m_tagTextCol2) == QLatin1String("Y")) return true;
    return false;
}

bool rptGenericGridDesigner::ActiveReport_FetchData()
{
    forms::FlexGridModel* g = m_grid;
    auto endOfData = [&] {
        if (g && m_redrawWas) g->Redraw(true);
        return true;
    };
    if (!g || m_row >= g->Rows() - 1) return endOfData();
    const bool titleRows = m_variant == Variant::Flex || m_variant == Variant::Grid;
    for (;;) {
        if (m_row + 1 >= g->Rows()) return endOfData();
        ++m_row;
        if (g->RowHeight(m_row) == 0) continue;
        if (m_hiddenRowData != -1 && g->RowData(m_row) == m_hiddenRowData) continue;
        if (!sectionHeaders()) {
            if (g->RowData(m_row) == 10 && titleRows) m_pendingPageBreak = true;
            break;
        }
        const QString marker = g->TextMatrix(m_row, m_sectionHdrMarkerCol);
        const bool title = marker == QLatin1String("H") || (titleRows && marker == QLatin1String("HS"));
        if (!title) {
            if (titleRows && m_lineAfterTitle) {
                m_lineAfterTitle = false;
                continue;
            }
            break;
        }
        m_grpSectionTitle->NewPage = m_sectionTitleSet ? report::ddNPBefore : report::ddNPNone;
        m_sectionTitle = g->TextMatrix(m_row, m_sectionHdrCol);
        m_sectionTitleSet = true;
        Report().Fields(QStringLiteral("SectionTitle")) = vb::Variant(m_sectionTitle);
        if (titleRows) m_lineAfterTitle = m_suppressLineAfterTitle;
        if (marker == QLatin1String("HS")) break;
    }
    m_printRow = rowPrints(m_row);
    if (m_printRow) fillRow(m_row);
    return false;
}

void rptGenericGridDesigner::fillRow(long row)
{
    const forms::FlexGridModel& g = *m_grid;
    const long cols = g.Cols();
    const long last = cols - 1;
    const bool wide = isWide(row);
    const bool lastRow = row == g.Rows() - 1;
    const long w = m_wideCol;
    const long rowData = g.RowData(row);
    const bool spreadSize = isV1() ? (rowData == 6 || rowData == 10) : rowData == 6;
    const float gridFont = g.FontSize();
    const bool secondTick = m_variant != Variant::Grid2;

    auto text = [&](long c) -> const QString& { return g.TextMatrix(row, c); };
    auto shown = [&](long c) { return m_columns[size_t(c)].width > 0; };

    for (long c = 0; c < cols; ++c) {
        ColumnLayout& col = m_columns[size_t(c)];
        if (col.tick) {
            const bool second = col.tick->Tag.ToString() == QLatin1String("2");
            if (second) {
                col.tick->Visible = secondTick && m_tagCol2 != -1 && m_showTagCol2 && m_tagTextCol2 != -1 &&
                                    g.TextMatrix(row, m_tagTextCol2) == QLatin1String("Y");
            } else {
                col.tick->Visible = m_tagTextCol != -1 && g.TextMatrix(row, m_tagTextCol) == QLatin1String("Y");
            }
        }
        col.right->Visible = false;
        col.left_->Visible = false;
        if (col.field) {
            col.field->Text.clear();
            col.field->Visible = col.field->Width > 0;
        }
        if (!col.field || col.field->Width == 0) continue;

        const QString& t = text(c);
        const forms::FlexCellFormat& fmt = g.cellFormat(row, c);
        const long align = g.effectiveAlignment(row, c);
        const bool rightAligned = align >= 6 && align <= 8;
        const bool fromW = c >= w;

        // The texts of the nearest shown columns either side.
        long prev = c - 1;
        while (prev >= 0 && !shown(prev)) --prev;
        if (prev < 0) prev = c - 1;
        long next = c + 1;
        while (next <= last && !shown(next)) ++next;
        if (next > last) next = last;

        auto style = [&](report::Field* f) {
            f->ForeColor = fmt.foreColor >= 0 ? fmt.foreColor : (g.ForeColor() >= 0 ? g.ForeColor() : 0);
            f->Font.setBold(fmt.bold == 1);
            f->Font.setUnderline(fmt.underline == 1);
            f->Font.setItalic(fmt.italic == 1);
            f->Alignment = printAlignment(align, f->Alignment);
        };

        // 1. The start of a run spreads rightwards.
        if (wide && c > 0 && fromW && prev >= 0 && text(prev) != t && !rightAligned) {
            if (lastRow || (c != last && text(c + 1) == t)) {
                col.right->Text = t;
                col.right->Visible = !t.isEmpty();
                const float cellSize = fmt.fontSize > 0 ? fmt.fontSize : gridFont;
                col.right->Font.setPointSizeF(spreadSize ? cellSize + float(m_fontSizeAdjust) : float(m_fontSize));
            }
        }
        // 2. The end of a run of right-aligned text ends at its last column.
        if (rightAligned && wide) {
            bool take = false;
            if (fromW && c != last) take = text(next) != t;
            else if (c == last || !fromW) take = c == 0 || text(c - 1) == t;
            if (take) {
                col.left_->Text = t;
                col.left_->Visible = !t.isEmpty();
            }
        }
        // 3. The column's own field, unless the cell belongs to a run.
        const bool inRun = wide && fromW && ((c >= 1 && text(c - 1) == t) || (c != last && text(c + 1) == t));
        if (!inRun) col.field->Text = t;
        col.field->Visible = !col.field->Text.isEmpty();
        // 4.
        style(col.field);
        style(col.right);
        style(col.left_);
        col.right->Alignment = 0;
        col.left_->Alignment = 1;
        if (rightAligned) col.left_->Alignment = 1;
    }
    // A line of one text over every column that prints (a list's "No
    // Animals Found") prints it once, from the first of them across, not
    // broken up in each.
    ColumnLayout* first = nullptr;
    long shownFields = 0;
    bool oneText = true;
    for (long c = 0; c < cols && oneText; ++c) {
        const ColumnLayout& col = m_columns[size_t(c)];
        if (!col.field || col.field->Width <= 0) continue;
        if (!first) first = &m_columns[size_t(c)];
        ++shownFields;
        oneText = !text(c).isEmpty() && text(c) == text(first->col);
    }
    if (first && oneText && shownFields > 1) {
        for (ColumnLayout& col : m_columns) {
            if (!col.field) continue;
            col.field->Text.clear();
            col.field->Visible = false;
            col.right->Visible = false;
            col.left_->Visible = false;
        }
        first->right->Text = text(first->col);
        first->right->Font.setPointSizeF(float(m_fontSize));
        first->right->Visible = true;
    }
}

void rptGenericGridDesigner::detailFormat(report::Section& s)
{
    // 1.
    if (!m_printRow) s.LayoutAction = report::ddLANextRecord;
    const bool shading = m_shading && m_variant != Variant::Flex2;
    const bool coloured = !m_colouredLines.isEmpty() && (m_variant == Variant::Flex || m_variant == Variant::Grid);
    long back = -1;
    if (shading) {
        // 2.
        const double q = double(m_lineNumber) / double(m_shadeStep) - double(m_shadedCounter - 1);
        if (q == 0 && m_shadedCounter <= m_shadeCount) {
            back = kShadeColour;
            ++m_shadedCounter;
        } else {
            back = forms::vbWindowBackground;
        }
        ++m_lineNumber;
    } else if (coloured) {
        // 3.
        const long line = m_lineNumber + 1;
        back = m_colouredLines.contains(line) ? m_colouredLines.value(line) : forms::vbWindowBackground;
        ++m_lineNumber;
    }
    if (back != -1) {
        // A line on the window's own background needs no fill: only filled
        // lines paint their empty cells.
        const bool filled = back != forms::vbWindowBackground;
        for (ColumnLayout& col : m_columns) {
            for (report::Field* f : {col.field, col.right, col.left_}) {
                if (!f) continue;
                f->BackColor = back;
                f->BackStyle = filled ? 1 : 0;
            }
            if (col.field && col.field->Width > 0 && col.field->Text.isEmpty()) col.field->Visible = filled;
        }
    }
    // 4. Page breaks.
    if (m_variant == Variant::Flex || m_variant == Variant::Grid) {
        if (m_pendingPageBreak) {
            if (m_firstPageBreak) {
                s.NewPage = report::ddNPNone;
                m_firstPageBreak = false;
            } else {
                s.NewPage = report::ddNPBefore;
            }
            m_pendingPageBreak = false;
        } else {
            s.NewPage = report::ddNPNone;
        }
    }
    if (m_printRow) {
        m_printedRows.push_back(m_row);
        m_printedBack.push_back(back);
    }
}

void rptGenericGridDesigner::sectionTitleFormat(report::Section& s)
{
    if (m_sectionHdrMarkerCol == -1) return;
    if (m_variant == Variant::Flex2) return;
    if (m_variant == Variant::Grid2 && FormToReturnTo().compare(QStringLiteral("frmDCReport"), Qt::CaseInsensitive) != 0)
        return;
    const QString title = m_sectionTitle + (isV1() ? m_additionalSectionTitle : QString());
    auto* label = dynamic_cast<report::Label*>(s.Item(QStringLiteral("lblSectionTitle")));
    if (!label) return;
    const QString cont = title + QStringLiteral(" (Cont)");
    if (label->Caption == title || label->Caption == cont) {
        m_continuation = true;
        label->Caption = cont;
    } else {
        label->Caption = title;
    }
}
