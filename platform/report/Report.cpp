/*
 * Turns records into finished pages of positioned items, all measured in twips. Run is the driver:
 * it fetches a record, compares its group keys with the last record's, and sends footers, headers
 * and the detail through printBand. There layout measures a band into a Laid, and place or
 * placeDetail puts its items on the current page, calling finishPage and startPage when room runs
 * out. These methods share the cursor m_y and the body limits m_bodyTop and m_bodyBottom, which
 * startPage sets, so a page must be started before a band is placed. A sub-report goes the same
 * way through runInline, on one very tall page.
 */
#include "platform/report/Report.h"

#include "platform/forms/Colors.h"
#include "platform/forms/rtf/Rtf.h"
#include "platform/report/Twips.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <climits>

namespace report {

// Sizes are paper measures at 1440 twips to the inch: Letter is 8.5 by 11 inches, so 8.5 * 1440 =
// 12240 and 11 * 1440 = 15840. The table holds portrait sizes; landscape swaps the two, and any
// other orientation number counts as portrait.
QSize PaperSizeTwips(int paperSize, int orientation)
{
    QSize s;
    switch (paperSize) {
    case ddPaperLetter: s = QSize(12240, 15840); break;
    case ddPaperLegal: s = QSize(12240, 20160); break;
    case ddPaperA3: s = QSize(16838, 23811); break;
    case ddPaperA5: s = QSize(8391, 11906); break;
    default: s = QSize(11906, 16838); break;
    }
    if (orientation == ddOLandscape)
        s.transpose();
    return s;
}

// The five fixed bands exist for the report's whole life, so the accessors that dereference them
// need no null check.
Report::Report()
    : m_reportHeader(std::make_unique<Section>(QStringLiteral("ReportHeader"), SectionType::ReportHeader)),
      m_pageHeader(std::make_unique<Section>(QStringLiteral("PageHeader"), SectionType::PageHeader)),
      m_detail(std::make_unique<Section>(QStringLiteral("Detail"), SectionType::Detail)),
      m_pageFooter(std::make_unique<Section>(QStringLiteral("PageFooter"), SectionType::PageFooter)),
      m_reportFooter(std::make_unique<Section>(QStringLiteral("ReportFooter"), SectionType::ReportFooter))
{
}

Report::~Report() = default;

Section& Report::AddGroup(const QString& headerName, const QString& footerName, const QString& dataField)
{
    auto h = std::make_unique<Section>(headerName, SectionType::GroupHeader);
    auto f = std::make_unique<Section>(footerName, SectionType::GroupFooter);
    h->DataField = dataField;
    // m_groups holds plain pointers, while m_groupSections owns the sections. Each section has its
    // own allocation, so the pointers and the returned reference stay good when either vector
    // grows. Add groups before Run: the key lists are sized by m_groups, and startPage walks it
    // while handlers run.
    m_groups.push_back({h.get(), f.get(), false});
    Section& ref = *h;
    m_groupSections.push_back(std::move(h));
    m_groupSections.push_back(std::move(f));
    return ref;
}

// The header is matched by address, not by name, so it has to be the section AddGroup returned. A
// fixed band or another report's header gives nullptr.
Section* Report::GroupFooterOf(const Section& header) const
{
    for (const Group& g : m_groups)
        if (g.header == &header)
            return g.footer;
    return nullptr;
}

// Case is ignored and the first match wins. The fixed bands are tried before the groups, so a
// group band that shares a fixed band's name is not found here.
Section* Report::Sections(const QString& name) const
{
    for (Section* s : {m_reportHeader.get(), m_pageHeader.get(), m_detail.get(), m_pageFooter.get(),
                       m_reportFooter.get()})
        if (s->Name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    for (const auto& s : m_groupSections)
        if (s->Name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Asking for an unknown name creates the field with an empty value, after which HasField is true
// for it. Names differing only in case share one value, and the first spelling is the one
// remembered. Do not keep the reference: a later insertion can move the values, and Run swaps the
// whole table while it prints group footers.
vb::Variant& Report::Fields(const QString& name)
{
    const QString key = name.toLower();
    if (!m_fieldNames.contains(key))
        m_fieldNames.insert(key, name);
    return m_fields[key];
}

bool Report::HasField(const QString& name) const { return m_fields.contains(name.toLower()); }

// ---------------------------------------------------------------------------
// Laying out one band

static QColor colour(long c) { return forms::ToQColor(c); }

// Number 1, like every number not listed, draws a solid line.
static Qt::PenStyle penStyle(int lineStyle)
{
    switch (lineStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

static void textItem(const TextControl& c, PageItem& it)
{
    it.font = c.Font;
    it.alignment = c.Alignment;
    it.verticalAlignment = c.VerticalAlignment;
    it.wordWrap = c.WordWrap && c.MultiLine;
    it.foreColor = colour(c.ForeColor);
    it.backColor = colour(c.BackColor);
    it.opaque = c.BackStyle != 0;
}

void Report::addControl(const Control& c, int width, Laid& out)
{
    Q_UNUSED(width);
    PageItem it;
    it.name = c.Name;
    it.rect = QRect(c.Left, c.Top, c.Width, c.Height);
    // Growing and shrinking are allowed separately: a text needing 480 in a control 240 high gets
    // 480 only with CanGrow, and one needing 120 gets 120 only with CanShrink. Otherwise the
    // designed height stays.
    auto grow = [&](const TextControl& t, int needed) {
        if ((t.CanGrow && needed > it.rect.height()) || (t.CanShrink && needed < it.rect.height()))
            it.rect.setHeight(needed);
    };
    switch (c.kind()) {
    case ControlKind::Label: {
        const auto& l = static_cast<const Label&>(c);
        textItem(l, it);
        it.text = l.Caption;
        if (l.CanGrow || l.CanShrink)
            grow(l, TextHeight(it.text, l.Font, c.Width, it.wordWrap));
        break;
    }
    case ControlKind::Field: {
        const auto& f = static_cast<const Field&>(c);
        textItem(f, it);
        it.text = f.Text;
        if (f.SummaryType == ddSMPageCount) {
            it.pageNumberKind = f.SummaryRunning == ddSRNone ? 2 : 1;
            it.format = f.OutputFormat;
            it.text = QString::number(std::max(1, PageNumber()));
        }
        if (f.CanGrow || f.CanShrink)
            grow(f, TextHeight(it.text, f.Font, c.Width, it.wordWrap));
        break;
    }
    case ControlKind::RichText: {
        const auto& r = static_cast<const RichText&>(c);
        textItem(r, it);
        it.kind = ItemKind::RichText;
        it.rtf = r.Text;
        it.text = forms::RtfToPlainText(r.Text);
        if (r.CanGrow || r.CanShrink)
            grow(r, RichTextHeight(r.Text, c.Width));
        break;
    }
    case ControlKind::Image: {
        const auto& im = static_cast<const Image&>(c);
        it.kind = ItemKind::Image;
        it.image = im.Picture;
        it.sizeMode = im.SizeMode;
        it.backColor = colour(im.BackColor);
        it.opaque = im.BackStyle != 0;
        break;
    }
    case ControlKind::Line: {
        const auto& l = static_cast<const Line&>(c);
        it.kind = ItemKind::Line;
        it.line = QLine(l.X1, l.Y1, l.X2, l.Y2);
        // The end points may come in either order, so the box is built from the smaller
        // coordinates. A line from (900, 100) to (300, 100) gets a box at (300, 100), 600 wide and
        // 0 high. The box serves measuring and page cuts, while it.line keeps the direction.
        it.rect = QRect(QPoint(std::min(l.X1, l.X2), std::min(l.Y1, l.Y2)),
                        QSize(std::abs(l.X2 - l.X1), std::abs(l.Y2 - l.Y1)));
        it.lineWeight = l.LineWeight;
        it.lineColor = colour(l.LineColor);
        it.lineStyle = penStyle(l.LineStyle);
        break;
    }
    case ControlKind::Shape: {
        const auto& s = static_cast<const Shape&>(c);
        it.kind = ItemKind::Shape;
        it.shape = s.Style;
        it.lineWeight = s.LineWeight;
        it.lineColor = colour(s.LineColor);
        it.lineStyle = penStyle(s.LineStyle);
        it.backColor = colour(s.BackColor);
        it.opaque = s.BackStyle != 0;
        break;
    }
    case ControlKind::SubReport: {
        const auto& s = static_cast<const SubReport&>(c);
        if (!s.Object)
            return;
        // This catches a report that directly holds itself. A longer loop, A in B in A, is refused
        // by Run, because A is still marked as running.
        if (s.Object.get() == this)
            vb::Raise(5, QStringLiteral("Report.SubReport"), QStringLiteral("A report cannot hold itself as a sub-report"));
        std::vector<PageItem> items;
        int h = 0;
        s.Object->runInline(c.Width, items, h);
        out.items.reserve(out.items.size() + items.size() + 1);
        for (PageItem& sub : items) {
            // The sub-report's items start at its own top left corner. Box and line end points
            // have to move together, here and wherever items are shifted, or a line would part
            // from its box.
            sub.rect.translate(c.Left, c.Top);
            sub.line.translate(c.Left, c.Top);
            out.items.push_back(std::move(sub));
        }
        // An empty item keeps the sub-report's extent for the band's height.
        PageItem extent;
        extent.kind = ItemKind::Custom;
        extent.name = c.Name;
        extent.rect = QRect(c.Left, c.Top, c.Width, s.CanGrow ? std::max(h, c.Height) : c.Height);
        out.items.push_back(std::move(extent));
        return;
    }
    case ControlKind::Drawing: {
        const auto& d = static_cast<const Drawing&>(c);
        it.kind = ItemKind::Custom;
        it.paint = d.Paint;
        break;
    }
    }
    out.items.push_back(std::move(it));
}

// Formats and measures one band without touching the page. It returns false when the band is
// hidden or its Format handler took away PrintSection; printBand then places nothing, and the band
// takes no room.
bool Report::layout(Section& s, int width, Laid& out)
{
    out = Laid();
    // Every layout starts with all three actions allowed, so a handler that withholds one has to
    // do so each time the band is formatted.
    s.LayoutAction = ddLAMoveLayout | ddLANextRecord | ddLAPrintSection;
    // Bound fields take their values before the band is formatted.
    for (const auto& c : s.controls()) {
        if (c->kind() != ControlKind::Field)
            continue;
        auto* f = static_cast<Field*>(c.get());
        if (f->DataField.isEmpty() || f->SummaryType != ddSMNone)
            continue;
        auto it = m_fields.constFind(f->DataField.toLower());
        // A field name that has no value yet shows as empty rather than keeping the previous
        // record's text.
        f->DataValue = it == m_fields.constEnd() ? vb::Variant() : *it;
        f->Text = f->OutputFormat.isEmpty() ? vb::NzStr(f->DataValue) : vb::Format(f->DataValue, f->OutputFormat);
    }
    // Format runs after the bound values are in and before Visible is read and controls are
    // measured, so a handler can change texts, sizes or the visibility of the band and still have
    // it count.
    if (s.Format)
        s.Format(s);
    out.layoutAction = s.LayoutAction;
    if (!s.Visible)
        return false;
    // A sub-report that grows beyond its control pushes the controls that
    // start below the control down by as much, so that they follow it.
    std::vector<std::pair<int, int>> pushes; // (designed bottom, growth)
    for (const auto& c : s.controls()) {
        if (!c->Visible)
            continue;
        const size_t first = out.items.size();
        addControl(*c, width, out);
        int dy = 0;
        for (const auto& p : pushes)
            if (c->Top >= p.first)
                dy += p.second;
        if (dy != 0)
            for (size_t i = first; i < out.items.size(); ++i) {
                out.items[i].rect.translate(0, dy);
                out.items[i].line.translate(0, dy);
            }
        // The last item added is the sub-report's extent, so its height tells the growth. A
        // control at top 200, 300 high, whose sub-report needs 1000 grows by 700: a later control
        // at top 600 moves to 1300, while one at top 400 starts above the designed bottom of 500
        // and stays. Pushes act on controls that come after the sub-report in the list.
        if (c->kind() == ControlKind::SubReport && out.items.size() > first) {
            const int growth = out.items.back().rect.height() - c->Height;
            if (growth > 0)
                pushes.emplace_back(c->Top + c->Height, growth);
        }
    }
    int bottom = 0;
    // QRect's bottom is top + height - 1, hence the + 1 here and in the page cuts. The extents
    // must still be in the list at this point, or a sub-report's blank room would not count.
    for (const PageItem& it : out.items)
        bottom = std::max(bottom, it.rect.bottom() + 1);
    out.height = s.Height;
    if (s.CanGrow && bottom > out.height)
        out.height = bottom;
    if (s.CanShrink && bottom < out.height)
        out.height = bottom;
    // Drop the placeholders that only kept a sub-report's extent.
    out.items.erase(std::remove_if(out.items.begin(), out.items.end(),
                                   [](const PageItem& it) { return it.kind == ItemKind::Custom && !it.paint; }),
                    out.items.end());
    // The background is made once the height is final, so that it covers a grown band, and goes in
    // front of the band's other items.
    if (s.BackStyle != 0 && out.height > 0) {
        PageItem back;
        back.kind = ItemKind::Shape;
        back.rect = QRect(0, 0, width, out.height);
        back.lineStyle = Qt::NoPen;
        back.opaque = true;
        back.backColor = colour(s.BackColor);
        out.items.insert(out.items.begin(), std::move(back));
    }
    // The items are already built here, so changes to the controls no longer show in this band.
    // The layout actions for placing it were copied earlier too.
    if (s.BeforePrint)
        s.BeforePrint(s);
    return (out.layoutAction & ddLAPrintSection) != 0;
}

// ---------------------------------------------------------------------------
// Pages

// The report whose first page is being started: its report header goes above
// its page header.
static thread_local const Report* t_reportHeaderFirst = nullptr;

// Works on copies, so the caller's list is unchanged. The offsets turn band coordinates into page
// coordinates on the last page started.
void Report::putItems(const std::vector<PageItem>& items, int dx, int dy, PagePart part)
{
    Page& page = m_pages.back();
    for (PageItem it : items) {
        it.rect.translate(dx, dy);
        it.line.translate(dx, dy);
        it.part = part;
        page.add(std::move(it));
    }
}

void Report::startPage()
{
    // An inline run uses one page of nearly endless height. A quarter of INT_MAX leaves headroom,
    // so that adding a band's height to m_y does not overflow.
    QSize size = m_inline ? QSize(PrintWidth, INT_MAX / 4) : PageSize();
    m_pages.emplace_back(size.width(), size.height());
    m_pendingNewPage = false;
    m_columns = false;
    m_left = m_inline ? 0 : PageSettings.LeftMargin;
    m_y = m_inline ? 0 : PageSettings.TopMargin;
    // The footer's room is set aside up front, from its designed height. These limits are fixed
    // before PageStart is raised, so margins changed in that handler do not alter this page's
    // body.
    m_bodyBottom = m_inline ? INT_MAX / 4
                            : size.height() - PageSettings.BottomMargin -
                                  (m_pageFooter->Visible ? m_pageFooter->Height : 0);
    if (PageStart)
        PageStart();
    int headerTaken = 0;
    if (t_reportHeaderFirst == this) {
        // The report header opens the report: on the first page it stands
        // above the page header, and the room it takes counts as used.
        t_reportHeaderFirst = nullptr;
        // The marker is cleared before the header is laid out, so the report header comes out
        // once, on the first page.
        Laid laid;
        if (layout(*m_reportHeader, PrintWidth, laid)) {
            putItems(laid.items, m_left, m_y);
            m_y += laid.height;
            headerTaken = laid.height;
        }
    }
    if (!m_inline) {
        Laid laid;
        if (layout(*m_pageHeader, PrintWidth, laid) && (laid.layoutAction & ddLAPrintSection)) {
            putItems(laid.items, m_left, m_y, PagePart::Heading);
            m_y += laid.height;
        }
    }
    // Headers of the groups in progress that repeat on every page.
    for (Group& g : m_groups) {
        if (!g.open || g.header->Repeat == ddRepeatNone)
            continue;
        Laid laid;
        if (layout(*g.header, PrintWidth, laid)) {
            putItems(laid.items, m_left, m_y, PagePart::Heading);
            m_y += laid.height;
        }
    }
    // m_y > m_bodyTop is the test for a page that already holds something. With a top margin of
    // 1440, a report header of 1000 and a page header of 500, m_y is 2940 and m_bodyTop 1940, so a
    // band that asks for a new page gets one after the report header. With page headings alone the
    // two are equal and no blank page is made.
    m_bodyTop = m_y - headerTaken;
}

void Report::finishPage()
{
    endColumns();
    if (!m_inline) {
        Laid laid;
        if (layout(*m_pageFooter, PrintWidth, laid)) {
            // The footer stands at a fixed place above the bottom margin, however far the body
            // came.
            int top = PageSize().height() - PageSettings.BottomMargin - m_pageFooter->Height;
            putItems(laid.items, m_left, top, PagePart::Footer);
        }
    }
    if (PageEnd)
        PageEnd();
}

// Moves the cursor below the tallest column, so that the next full-width band does not print over
// the columns. Does nothing when no columns are open.
void Report::endColumns()
{
    if (!m_columns)
        return;
    m_columns = false;
    m_y = std::max(m_colBottom, m_y);
}

void Report::printBand(Section& s, int extraKeep)
{
    Laid laid;
    // The gaps come off before the division: 9360 wide with 3 columns and a spacing of 180 gives
    // (9360 - 360) / 3 = 3000. placeDetail has to use the same formula, because the items were
    // laid out to this width.
    const int width = s.Type() == SectionType::Detail && s.ColumnCount > 1
                          ? (PrintWidth - s.ColumnSpacing * (s.ColumnCount - 1)) / s.ColumnCount
                          : PrintWidth;
    if (!layout(s, width, laid))
        return;
    if (s.Type() == SectionType::Detail && s.ColumnCount > 1)
        placeDetail(laid, s);
    else
        place(laid, s, extraKeep);
}

void Report::place(Laid& laid, Section& s, int extraKeep)
{
    endColumns();
    // An empty band takes no room and starts no page.
    if (laid.height == 0 && laid.items.empty() && s.NewPage == ddNPNone)
        return;
    // A page break asked for after a band waits until another band needs room, so a break after
    // the last band leaves no empty page at the end.
    if (m_pendingNewPage) {
        finishPage();
        startPage();
    }
    if ((s.NewPage == ddNPBefore || s.NewPage == ddNPBeforeAfter) && m_y > m_bodyTop) {
        finishPage();
        startPage();
    }
    const bool movesLayout = (laid.layoutAction & ddLAMoveLayout) != 0;
    int height = laid.height;
    std::vector<PageItem> items = std::move(laid.items);
    // A band kept whole (and a group header kept with its first detail) starts
    // the next page when it would not fit in the room left here.
    if ((s.KeepTogether || extraKeep > 0) && m_y + height + extraKeep > m_bodyBottom && m_y > m_bodyTop) {
        finishPage();
        startPage();
    }
    // What does not fit is carried to the next page.  The band is cut where
    // no item is cut through, so that the items of one line stay together (a
    // row whose one cell grew to two lines goes over whole, its other cells
    // with it): the items above the cut print here, the rest move up to the
    // top of the next page.  A band with no such cut inside the room starts
    // the next page; on a page of its own, where it still cannot fit, it is
    // cut at the page end: the items that end inside the room print there.
    // A band taller than a page (a long sub-report) goes on over as many
    // pages as it needs; only an item taller than a whole page is left as it is.
    while (m_y + height > m_bodyBottom) {
        const int room = m_bodyBottom - m_y;
        int cut = room;
        // Lifting the cut past one item can make it run through another, so the search repeats
        // until nothing moves. With a room of 1000 and items at 600-950 and 700-1100, the second
        // lifts the cut to 700, which now splits the first, and the next pass lifts it to 600.
        for (bool moved = true; moved && cut > 0;) {
            moved = false;
            for (const PageItem& it : items)
                if (it.rect.top() < cut && it.rect.bottom() + 1 > cut) {
                    cut = it.rect.top();
                    moved = true;
                }
        }
        if (cut <= 0) {
            if (m_y > m_bodyTop) {
                finishPage();
                startPage();
                continue;
            }
            cut = room;
        }
        std::vector<PageItem> here, rest;
        // Reserved, so that the items are moved and never copied on growth.
        here.reserve(items.size());
        rest.reserve(items.size());
        for (PageItem& it : items)
            (it.rect.bottom() + 1 <= cut ? here : rest).push_back(std::move(it));
        // Nothing ends above the cut. On a used page the items try again on a fresh one; on a
        // fresh page another try would change nothing, so the loop stops and they print as they
        // are.
        if (here.empty()) {
            items = std::move(rest);
            if (m_y <= m_bodyTop)
                break;
            finishPage();
            startPage();
            continue;
        }
        putItems(here, m_left, m_y);
        int shift = cut;
        // The rest moves up by the cut, or by less when an item that was cut through starts
        // higher; its top then lands at the top of the next page instead of above it. With a cut
        // of 600 and a band 1400 high, 800 remain, and an item at 700 goes to 100.
        for (const PageItem& it : rest)
            shift = std::min(shift, it.rect.top());
        for (PageItem& it : rest) {
            it.rect.translate(0, -shift);
            it.line.translate(0, -shift);
        }
        height = std::max(0, height - shift);
        items = std::move(rest);
        finishPage();
        startPage();
    }
    putItems(items, m_left, m_y);
    // Without MoveLayout the cursor stays, so the next band prints from the same top as this one.
    if (movesLayout)
        m_y += height;
    if (s.NewPage == ddNPAfter || s.NewPage == ddNPBeforeAfter)
        m_pendingNewPage = true;
}

void Report::placeDetail(Laid& laid, Section& s)
{
    const int n = s.ColumnCount;
    const int colWidth = (PrintWidth - s.ColumnSpacing * (n - 1)) / n;
    if (m_pendingNewPage) {
        finishPage();
        startPage();
    }
    // The first detail after a full-width band or a new page opens a fresh set of columns at the
    // cursor.
    if (!m_columns) {
        m_columns = true;
        m_col = 0;
        m_colTop = m_y;
        m_colBottom = m_y;
        m_rowHeight = 0;
    }
    const int height = laid.height;
    // Across first: details fill a row from left to right, and m_y moves on by the tallest of them
    // once the row is full. Room is checked at the start of a row, so that its cells share one
    // page.
    if (s.ColumnDirection == ddCDAcrossDown) {
        if (m_col == 0 && m_y + height > m_bodyBottom && m_y > m_bodyTop) {
            finishPage();
            startPage();
            // finishPage and startPage both close the columns, so their state has to be set up
            // again on the new page.
            m_columns = true;
            m_col = 0;
            m_colTop = m_colBottom = m_y;
            m_rowHeight = 0;
        }
        putItems(laid.items, m_left + m_col * (colWidth + s.ColumnSpacing), m_y);
        m_rowHeight = std::max(m_rowHeight, height);
        // A last row that is not full has not moved m_y yet. m_colBottom remembers its bottom for
        // endColumns.
        m_colBottom = std::max(m_colBottom, m_y + m_rowHeight);
        if (++m_col == n) {
            m_col = 0;
            m_y += m_rowHeight;
            m_rowHeight = 0;
        }
        return;
    }
    // Down first: a detail that does not fit goes to the top of the next column, and from the last
    // column to a new page. One too tall for an empty column prints there anyway, since moving it
    // would not help.
    if (m_y + height > m_bodyBottom && m_y > m_colTop) {
        if (m_col + 1 < n) {
            ++m_col;
            m_y = m_colTop;
        } else {
            finishPage();
            startPage();
            m_columns = true;
            m_col = 0;
            m_colTop = m_colBottom = m_y;
        }
    }
    putItems(laid.items, m_left + m_col * (colWidth + s.ColumnSpacing), m_y);
    m_y += height;
    m_colBottom = std::max(m_colBottom, m_y);
}

// ---------------------------------------------------------------------------
// Records

bool Report::fetch(long& record, bool first)
{
    bool eof = true;
    if (DataSource) {
        if (!first)
            ++record;
        eof = record >= DataSource->recordCount();
        if (!eof)
            for (const QString& name : DataSource->fieldNames())
                Fields(name) = DataSource->value(record, name);
    }
    // The handler has the last word: it can end the run early or carry on past the data source's
    // rows. At the end of the rows no field is written from the source, so the closing footers
    // find the last record's values.
    if (FetchData)
        FetchData(eof);
    return eof;
}

void Report::groupKeys(std::vector<QString>& keys)
{
    keys.clear();
    for (const Group& g : m_groups) {
        // A group without a data field gets a key that never changes, so it breaks only together
        // with a group outside it.
        if (g.header->DataField.isEmpty()) {
            keys.emplace_back();
            continue;
        }
        auto it = m_fields.constFind(g.header->DataField.toLower());
        const vb::Variant v = it == m_fields.constEnd() ? vb::Variant() : *it;
        // The type name is part of the key, so the number 1 and the text 1 count as different
        // groups.
        keys.push_back(vb::TypeName(v) + QLatin1Char(':') + vb::NzStr(v));
    }
}

void Report::Run()
{
    // Handlers run in the middle of a run, and a second one would clear the pages being filled.
    if (m_running)
        vb::Raise(5, QStringLiteral("Report.Run"), QStringLiteral("The report is already running"));
    m_running = true;
    m_pages.clear();
    for (Group& g : m_groups)
        g.open = false;
    try {
        if (ReportStart)
            ReportStart();
        if (DataInitialize)
            DataInitialize();
        // Normally startPage prints the report header, above the page header. An inline run has no
        // page header and prints it as an ordinary band just below.
        t_reportHeaderFirst = m_inline ? nullptr : this;
        startPage();
        if (m_inline)
            printBand(*m_reportHeader);

        long record = 0;
        bool first = true;
        bool any = false;
        std::vector<QString> keys, lastKeys;
        QHash<QString, vb::Variant> lastFields;
        while (!fetch(record, first)) {
            first = false;
            groupKeys(keys);
            // Index of the outermost group that must be opened anew. With groups region and city,
            // a new city gives 1 and leaves the region open; a new region gives 0 and restarts
            // both, even when the city's key is the same. The first record also gives 0, and no
            // change gives keys.size().
            size_t changed = any ? keys.size() : 0;
            if (any)
                for (size_t i = 0; i < keys.size(); ++i)
                    if (keys[i] != lastKeys[i]) {
                        changed = i;
                        break;
                    }
            if (any && changed < keys.size()) {
                // The footers close on the values of the group's last record.
                QHash<QString, vb::Variant> current = m_fields;
                m_fields = lastFields;
                // Footers close from the innermost group outwards. A group stays open while its
                // footer prints, so if the footer moves to a new page, its repeating header
                // appears there, still with the old record's values.
                for (size_t i = keys.size(); i-- > changed;) {
                    printBand(*m_groups[i].footer);
                    m_groups[i].open = false;
                }
                m_fields = std::move(current);
            }
            for (size_t i = changed; i < keys.size(); ++i) {
                Section& h = *m_groups[i].header;
                const int keep = h.GroupKeepTogether != ddGrpNone ? m_detail->Height : 0;
                printBand(h, keep);
                // Marked open after its header has printed; otherwise a header that itself starts
                // a new page would appear twice there, once as a repeat.
                m_groups[i].open = true;
            }
            any = true;
            // A Format handler that withholds NextRecord prints the detail again for the same record.
            for (int again = 0; again < 100000; ++again) {
                printBand(*m_detail);
                // Read after printBand, because each layout resets the actions. A handler that
                // withholds NextRecord twice prints the detail three times, and the limit on the
                // loop stops one that never gives it back.
                if (m_detail->LayoutAction & ddLANextRecord)
                    break;
            }
            lastKeys = keys;
            lastFields = m_fields;
        }
        if (any)
            for (size_t i = m_groups.size(); i-- > 0;) {
                printBand(*m_groups[i].footer);
                m_groups[i].open = false;
            }
        printBand(*m_reportFooter);
        finishPage();
        // Second pass over the finished document: page numbers and counts.
        const int count = int(m_pages.size());
        for (int p = 0; p < count; ++p)
            for (PageItem& it : m_pages[size_t(p)].items()) {
                if (it.pageNumberKind == 0)
                    continue;
                const int n = it.pageNumberKind == 1 ? p + 1 : count;
                it.text = it.format.isEmpty() ? QString::number(n) : vb::Format(vb::Variant(n), it.format);
            }
        if (ReportEnd)
            ReportEnd();
    } catch (...) {
        m_running = false;
        throw;
    }
    m_running = false;
}

// Runs this report as a sub-report and hands its items to the caller. The width and the inline
// flag are put back on both ways out, since the same object can also be run by itself.
void Report::runInline(int width, std::vector<PageItem>& items, int& height)
{
    const int savedWidth = PrintWidth;
    PrintWidth = width;
    m_inline = true;
    try {
        Run();
    } catch (...) {
        m_inline = false;
        PrintWidth = savedWidth;
        throw;
    }
    m_inline = false;
    PrintWidth = savedWidth;
    items.clear();
    height = 0;
    if (!m_pages.empty()) {
        // The sub-report's one page is handed over whole (its items are not copied).
        items = std::move(m_pages.front().items());
        m_pages.clear();
        for (const PageItem& it : items)
            height = std::max(height, it.rect.bottom() + 1);
    }
    // The cursor also counts, so blank room at the foot of the last band is part of the height.
    height = std::max(height, m_y);
}

QString Report::dump() const
{
    QString out;
    for (size_t p = 0; p < m_pages.size(); ++p)
        out += QStringLiteral("Page %1\n").arg(p + 1) + m_pages[p].dump();
    return out;
}

} // namespace report
