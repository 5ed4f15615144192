#pragma once
// The layout check of a shown form, as a user would find it: every visible
// control inside the client area, every caption fitting its control in the
// form's font, no two visible siblings overlapping unless one holds the
// other, and at the centre of every visible, enabled control that control
// itself (nothing invisible on top).  Each fault names the form and control.
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>

namespace xavtest {

// An overlap the design intends: two controls of a form (names as the
// controls give them, "name(index)" for an element of an array; a "*" in a
// name stands for any run of characters, for the controls a form or a graph
// adds at run time) and why.  With upToPixels above 0 only an overlap whose
// thinner side is at most that many pixels is intended.  When one lies
// wholly over the other and above it, the one below and what it holds are
// out of sight and not checked.
struct IntendedOverlap {
    const char* form;
    const char* first;
    const char* second;
    const char* reason;
    int upToPixels = 0;
};

// A container that cuts off by design what its controls lay past its edges
// (named as the control gives its name, without an index: every element of
// an array), and why.  What lies in it, at any depth, is checked by the part
// on show; a control wholly cut away is not on show.  Elsewhere a control is
// checked whole, so that one pushed past its frame's edge is still found.
//
// With upToPixels above 0 the container only cuts by design a strip of at
// most that many pixels off what it holds (a border laid past its edge);
// what lies in it is still judged whole.
struct IntendedClip {
    const char* form;
    const char* container;
    const char* reason;
    int upToPixels = 0;
};

inline QString ControlLabel(const forms::Control* c)
{
    return c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

namespace layoutcheck {

// A control the system parks out of sight (far to the left or above, or far
// beyond any screen to the right) is not on show.
inline bool Parked(const forms::Control* c)
{
    return c->Left() <= -1000 || c->Top() <= -1000 || c->Left() >= 20000;
}

inline QRect RectIn(const QWidget* w, const QWidget* area)
{
    return QRect(w->mapTo(area, QPoint(0, 0)), w->size());
}

inline QString Shown(const QString& caption, bool mnemonic = true)
{
    QString s = caption;
    if (mnemonic) {
        s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        s.remove(QLatin1Char('&'));
        s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return s;
}

// Whether the container cuts by design: wholly (upTo 0), or a strip of at
// most upTo pixels.
inline bool Clips(const std::vector<IntendedClip>& clips, const QString& form, const forms::Control* c, int upTo = 0)
{
    for (const IntendedClip& k : clips)
        if (form.compare(QLatin1String(k.form), Qt::CaseInsensitive) == 0
            && c->Name().compare(QLatin1String(k.container), Qt::CaseInsensitive) == 0
            && (k.upToPixels == 0 || (upTo > 0 && upTo <= k.upToPixels)))
            return true;
    return false;
}

// The part of a label that its caption covers, in the label's own place: the
// lines from its top, across its width when they wrap, else as wide as the
// widest line where the alignment puts it.  Empty for a label without a caption.
inline QRect LabelTextRect(const forms::Label& l, const QRect& r)
{
    const QString text = Shown(l.Caption(), l.UseMnemonic());
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics fm(l.widget()->font());
    if (l.WordWrap()) {
        const QRect need = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, text);
        return QRect(r.left(), r.top(), r.width(), need.height());
    }
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    widest = std::min(widest, r.width());
    const int left = l.Alignment() == 1 ? r.right() + 1 - widest
                   : l.Alignment() == 2 ? r.left() + (r.width() - widest) / 2 : r.left();
    return QRect(left, r.top(), widest, std::min<int>(fm.height() * lines.size(), r.height()));
}

// The part of a control a user sees: its rectangle, cut by each container it
// lies in that cuts by design.
inline QRect ShownRectIn(const forms::Control* c, const QWidget* area, const QString& form,
                         const std::vector<IntendedClip>& clips)
{
    QRect r = RectIn(c->widget(), area);
    for (const forms::Control* p = c->Container(); p; p = p->Container())
        if (p->widget() && Clips(clips, form, p))
            r &= RectIn(p->widget(), area);
    return r;
}

inline bool OnShow(const forms::Control* c, const QWidget* area, const QString& form,
                   const std::vector<IntendedClip>& clips)
{
    const QWidget* w = c->widget();
    if (!w || c->IsLine() || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
        return false;
    for (const forms::Control* p = c; p; p = p->Container())
        if (Parked(p))
            return false;
    return !ShownRectIn(c, area, form, clips).isEmpty();
}

// A ghost keeps a frame's place for the layout and takes no input: it is no
// control of its own for the check (what lies on top is found through (d)).
inline bool LayoutHelper(const forms::Control* c)
{
    return c->widget() && c->widget()->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// The width a caption needs in the control's font; 0 when the control shows no caption.
inline bool CaptionFits(const forms::Control* c, QString& why)
{
    const QWidget* w = c->widget();
    const QFontMetrics fm(w->font());
    const int width = w->width();
    const int height = w->height();
    auto tooWide = [&](const QString& text, int room) {
        int widest = 0;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= room)
            return false;
        why = QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(widest).arg(room);
        return true;
    };
    if (auto* l = dynamic_cast<const forms::Label*>(c)) {
        const QString text = Shown(l->Caption(), l->UseMnemonic());
        if (text.trimmed().isEmpty() || l->AutoSize())
            return true;
        // A text shortened with "..." to the label's width (the whole text in
        // its tool tip, as the data-set tiles keep it) is cut all the same.
        const QString whole = l->ToolTipText();
        if (whole.size() > text.size()
            && ((text.endsWith(QLatin1String("...")) && whole.startsWith(text.chopped(3)))
                || (text.startsWith(QLatin1String("...")) && whole.endsWith(text.mid(3))))) {
            why = QStringLiteral("\"%1\" shows as \"%2\" in %3 px").arg(whole, text).arg(width);
            return false;
        }
        const int border = l->BorderStyle() == 1 ? 2 : 0;
        if (l->WordWrap()) {
            const QRect need = fm.boundingRect(QRect(0, 0, width - border, 100000), Qt::TextWordWrap, text);
            if (need.height() > height - border + 1 || need.width() > width - border) {
                why = QStringLiteral("\"%1\" needs %2x%3 px wrapped, has %4x%5")
                          .arg(text).arg(need.width()).arg(need.height()).arg(width).arg(height);
                return false;
            }
            return true;
        }
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        if (tooWide(text, width - border))
            return false;
        if (fm.height() * lines > height - border + 2) {
            why = QStringLiteral("\"%1\" needs %2 px high, has %3").arg(text).arg(fm.height() * lines).arg(height);
            return false;
        }
        return true;
    }
    if (auto* b = dynamic_cast<const forms::CommandButton*>(c))
        return !tooWide(Shown(b->Caption()), width - 6);
    if (auto* k = dynamic_cast<const forms::CheckBox*>(c))
        return Shown(k->Caption()).isEmpty() || !tooWide(Shown(k->Caption()), width - 17);
    if (auto* o = dynamic_cast<const forms::OptionButton*>(c))
        return Shown(o->Caption()).isEmpty() || !tooWide(Shown(o->Caption()), width - 17);
    if (auto* t = dynamic_cast<const forms::TabStrip*>(c)) {
        const QTabBar* bar = t->bar();
        if (!bar)
            return true;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = Shown(bar->tabText(i));
            const QRect r = bar->tabRect(i);
            if (fm.horizontalAdvance(text) > r.width() || r.right() >= width) {
                why = QStringLiteral("tab \"%1\" needs %2 px at %3, strip is %4 px")
                          .arg(text).arg(fm.horizontalAdvance(text)).arg(r.left()).arg(width);
                return false;
            }
        }
    }
    return true;
}

inline bool NameMatches(const QString& name, const char* pattern)
{
    const QString p = QLatin1String(pattern);
    if (!p.contains(QLatin1Char('*')))
        return name == p;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p));
    return re.match(name).hasMatch();
}

// Whether the overlap of a and b (of the size given; empty: any) is intended.
inline bool Intended(const std::vector<IntendedOverlap>& allowed, const QString& form, const QString& a,
                     const QString& b, QSize overlap = {})
{
    for (const IntendedOverlap& o : allowed) {
        if (form.compare(QLatin1String(o.form), Qt::CaseInsensitive) != 0)
            continue;
        if (!((NameMatches(a, o.first) && NameMatches(b, o.second))
              || (NameMatches(a, o.second) && NameMatches(b, o.first))))
            continue;
        if (o.upToPixels > 0 && overlap.isValid()
            && std::min(overlap.width(), overlap.height()) > o.upToPixels)
            continue;
        return true;
    }
    return false;
}

} // namespace layoutcheck

// The grid rows whose texts the check reads: the fixed rows and the rows
// shown first below them, as a user finds the grid when it opens.
constexpr long kGridRowsChecked = 12;

// The texts of a grid that its columns cut, one line each: the headings
// (the cells of its fixed rows) and the cells of the rows on show at its top,
// each in its cell's font, beside its picture when it has one, over the
// whole width of a merged block.  A column or row the grid hides (width or
// height 0) shows nothing and is not read.
inline QStringList GridTextsCut(const forms::FlexGrid& g, long rowsBelowFixed = kGridRowsChecked)
{
    QStringList cut;
    std::vector<long> rows;
    for (long r = 0; r < g.FixedRows() && r < g.Rows(); ++r)
        rows.push_back(r);
    for (long r = std::max(g.TopRow(), g.FixedRows()); r < g.Rows() && r < g.TopRow() + rowsBelowFixed; ++r)
        rows.push_back(r);
    for (long r : rows) {
        if (forms::FlexTwipsToPixels(g.RowHeight(r)) <= 0)
            continue;
        for (long c = 0; c < g.Cols(); ++c) {
            const QRect block = g.mergedRange(r, c);
            // A merged block is read once, at its first cell on show.
            long firstShown = block.left();
            while (firstShown < block.right() && forms::FlexTwipsToPixels(g.ColWidth(firstShown)) <= 0)
                ++firstShown;
            if (c != firstShown || (block.top() != r && r != rows.front() && r != g.FixedRows()))
                continue;
            int room = 0, high = 0;
            for (long k = block.left(); k <= block.right(); ++k)
                room += forms::FlexTwipsToPixels(g.ColWidth(k));
            for (long k = block.top(); k <= block.bottom(); ++k)
                high += forms::FlexTwipsToPixels(g.RowHeight(k));
            QString shown = g.TextMatrix(block.top(), block.left());
            while (!shown.isEmpty() && shown.back().isSpace())
                shown.chop(1);
            if (room <= 0 || shown.isEmpty())
                continue;
            const QFontMetrics fm(forms::FlexCellFont(g, block.top(), block.left()));
            const bool fixed = r < g.FixedRows() || c < g.FixedCols();
            const QString where = QStringLiteral("%1 \"%2\" of column %3%4")
                                      .arg(fixed ? QStringLiteral("heading") : QStringLiteral("cell"), shown)
                                      .arg(c)
                                      .arg(fixed ? QString() : QStringLiteral(", row %1").arg(r));
            if (g.WordWrap()) {
                const int inner = std::max(room - 4, 1);
                const QRect need = fm.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap, shown);
                if (need.height() > high + 1 || need.width() > inner)
                    cut << where + QStringLiteral(" needs %1x%2 px wrapped, has %3x%4")
                                       .arg(need.width()).arg(need.height()).arg(inner).arg(high);
                continue;
            }
            const int need = forms::FlexCellTextWidth(g, block.top(), block.left());
            const qsizetype lines = shown.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size();
            if (need > room)
                cut << where + QStringLiteral(" needs %1 px, has %2").arg(need).arg(room);
            else if (lines > 1 && fm.height() * lines > high + 2)
                cut << where + QStringLiteral(" needs %1 px high, has %2").arg(fm.height() * lines).arg(high);
        }
    }
    return cut;
}

// The items of a tree or list (a tree widget, as both are shown) that their
// cells cut, one line each: the column headings when shown, and each item on
// show in the first rows (a tree's open branches in the order shown), as the
// view's delegate measures them beside their pictures and check boxes.  A
// column of width 0 is hidden; a tree of one column cuts at its window.
inline QStringList ItemTextsCut(const QTreeWidget& view, int rowsChecked = 40)
{
    QStringList cut;
    const QHeaderView* header = view.header();
    if (!view.isHeaderHidden()) {
        for (int s = 0; s < header->count(); ++s) {
            const int have = header->sectionSize(s);
            const QString text = view.headerItem()->text(s).trimmed();
            if (header->isSectionHidden(s) || have <= 0 || text.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(header);
            opt.section = s;
            opt.text = text;
            opt.fontMetrics = header->fontMetrics();
            const int need = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
            if (need > have)
                cut << QStringLiteral("column heading \"%1\" needs %2 px, has %3").arg(text).arg(need).arg(have);
        }
    }
    const QAbstractItemModel* model = view.model();
    const QAbstractItemDelegate* delegate = view.itemDelegate();
    int shownRows = 0;
    for (QTreeWidgetItem* item = view.topLevelItemCount() ? view.topLevelItem(0) : nullptr;
         item && shownRows < rowsChecked; item = view.itemBelow(item)) {
        if (item->isHidden())
            continue;
        ++shownRows;
        for (int col = 0; col < view.columnCount(); ++col) {
            const QString text = item->text(col).trimmed();
            if (text.isEmpty() || header->isSectionHidden(col) || header->sectionSize(col) <= 0)
                continue;
            const QModelIndex index = model->index(view.indexFromItem(item, col).row(), col,
                                                   view.indexFromItem(item, col).parent());
            QRect cell = view.visualRect(index);
            if (view.columnCount() == 1)
                cell.setRight(std::min(cell.right(), view.viewport()->width() - 1));
            QStyleOptionViewItem opt;
            opt.initFrom(view.viewport());
            opt.widget = &view;
            opt.font = view.font();
            opt.fontMetrics = view.fontMetrics();
            const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
            opt.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
            opt.rect = cell;
            const int need = delegate->sizeHint(opt, index).width();
            if (need > cell.width())
                cut << QStringLiteral("item \"%1\"%2 needs %3 px, has %4")
                           .arg(text)
                           .arg(view.columnCount() > 1 ? QStringLiteral(" in column %1").arg(col) : QString())
                           .arg(need).arg(cell.width());
        }
    }
    return cut;
}

// The place of a frame's caption in the frame, as its style draws it (empty
// when the frame has none).
inline QRect FrameCaptionRect(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
}

// The window's frame (title bar, borders and close box as the window
// manager draws them) not wholly on the available area of its screen, one
// line; none for a window the platform does not frame (the offscreen runs),
// nor for a hidden, maximized or minimized one.
inline QStringList FrameFaults(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!window.isWindow() || !window.isVisible() || !handle || handle->frameMargins().isNull() ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return {};
    const QScreen* screen = handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect avail = screen->availableGeometry();
    const QRect frame = handle->frameGeometry();
    if (avail.contains(frame))
        return {};
    return {window.objectName() +
            QStringLiteral(": frame at %1,%2 %3x%4 not wholly on the screen's %5,%6 %7x%8")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(avail.x()).arg(avail.y()).arg(avail.width()).arg(avail.height())};
}

// The faults of a shown form, one line each: "form: control: what".
inline QStringList LayoutFaults(forms::Form& form, const std::vector<IntendedOverlap>& allowed = {},
                                const std::vector<IntendedClip>& clips = {})
{
    using namespace layoutcheck;
    QStringList faults = FrameFaults(form);
    QWidget* area = form.clientArea();
    const QRect client = area->rect();
    const QString formName = form.Name();
    // A control that an intended overlap lays wholly over another (a page
    // over a panel of the other pages) hides that one and what it holds.
    std::vector<const QWidget*> laidOver;
    for (forms::Control* a : form.controlList()) {
        if (!OnShow(a, area, formName, clips))
            continue;
        for (forms::Control* b : form.controlList()) {
            if (a == b || !OnShow(b, area, formName, clips) || a->Container() != b->Container())
                continue;
            const QRect ra = ShownRectIn(a, area, formName, clips), rb = ShownRectIn(b, area, formName, clips);
            if (!Intended(allowed, formName, ControlLabel(a), ControlLabel(b), ra.intersected(rb).size()))
                continue;
            const QWidget* parent = a->widget()->parentWidget();
            const QObjectList& order = parent->children();
            if (order.indexOf(a->widget()) > order.indexOf(b->widget()) && ra.contains(rb)) {
                laidOver.push_back(b->widget());
                // What is laid over another hides it: it paints a background
                // of its own, or the one under it shows through.
                if (!a->widget()->autoFillBackground() && !a->widget()->testAttribute(Qt::WA_OpaquePaintEvent)
                    && !a->widget()->testAttribute(Qt::WA_StyledBackground)
                    && !a->widget()->inherits("QAbstractScrollArea"))   // a grid or list paints its whole view
                    faults << formName + QStringLiteral(": ") + ControlLabel(a) + QStringLiteral(": laid over ")
                                  + ControlLabel(b) + QStringLiteral(", which shows through it");
            }
        }
    }
    const auto underAnother = [&](const forms::Control* c) {
        for (const QWidget* w : laidOver)
            if (w == c->widget() || w->isAncestorOf(c->widget()))
                return true;
        return false;
    };
    std::vector<forms::Control*> shown;
    for (forms::Control* c : form.controlList())
        if (OnShow(c, area, formName, clips) && !LayoutHelper(c) && !underAnother(c))
            shown.push_back(c);

    for (forms::Control* c : shown) {
        const QString who = formName + QStringLiteral(": ") + ControlLabel(c) + QStringLiteral(": ");
        const QRect r = ShownRectIn(c, area, formName, clips);
        // (a) inside the client area (a control cut off by its container is
        // judged by what the container shows of it)
        if (!client.contains(r))
            faults << who + QStringLiteral("outside the client area (%1,%2 %3x%4 in %5x%6)")
                                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                .arg(client.width()).arg(client.height());
        // (b) the caption fits
        QString why;
        if (!CaptionFits(c, why))
            faults << who + QStringLiteral("caption cut: ") + why;
        if (auto* grid = dynamic_cast<const forms::FlexGrid*>(c)) {
            for (const QString& text : GridTextsCut(*grid))
                faults << who + QStringLiteral("text cut: ") + text;
            // Without a horizontal scroll bar the columns keep inside the
            // grid's window, else the last ones are never seen whole.
            if (grid->ScrollBars() != 1 && grid->ScrollBars() != 3 && grid->viewport()) {
                int across = 0;
                for (long k = 0; k < grid->Cols(); ++k)
                    across += forms::FlexTwipsToPixels(grid->ColWidth(k));
                if (across > grid->viewport()->width())
                    faults << who + QStringLiteral("columns reach %1 px past the grid's window of %2 px")
                                        .arg(across - grid->viewport()->width()).arg(grid->viewport()->width());
            }
        }
        if (auto* view = qobject_cast<const QTreeWidget*>(c->widget()))
            for (const QString& text : ItemTextsCut(*view))
                faults << who + QStringLiteral("text cut: ") + text;
        // (e) inside its container, which would cut it off; a frame's caption
        // seen whole, uncovered by what the frame holds
        // (a label by the part its caption covers)
        if (const forms::Control* p = c->Container();
            p && p->widget() && !Clips(clips, formName, p) && !LayoutHelper(p)) {
            const QRect in = RectIn(p->widget(), area);
            const auto* label = dynamic_cast<const forms::Label*>(c);
            const QRect judged = label ? LabelTextRect(*label, r) : r;
            const QRect kept = in.intersected(judged);
            const int cut = std::max({in.left() - judged.left(), in.top() - judged.top(),
                                      judged.right() - in.right(), judged.bottom() - in.bottom()});
            if (!judged.isEmpty() && !kept.isEmpty() && kept != judged && !Clips(clips, formName, p, cut))
                faults << who + QStringLiteral("cut off by its container %1 (%2%3,%4 %5x%6 in %7x%8)")
                                    .arg(ControlLabel(p), label ? QStringLiteral("caption at ") : QString())
                                    .arg(judged.x() - in.x()).arg(judged.y() - in.y())
                                    .arg(judged.width()).arg(judged.height()).arg(in.width()).arg(in.height());
        }
        if (auto* box = qobject_cast<const QGroupBox*>(c->widget()); box && !box->title().trimmed().isEmpty()) {
            const QRect caption = FrameCaptionRect(*box);
            if (caption.right() >= box->width())
                faults << who + QStringLiteral("caption cut: \"%1\" needs %2 px from %3, frame is %4 px")
                                    .arg(box->title()).arg(caption.width()).arg(caption.left()).arg(box->width());
            if (!caption.isEmpty())
                for (forms::Control* o : shown) {
                    // A frame laid over its holder from the corner with the
                    // same caption shows that caption in its place.
                    const auto* over = qobject_cast<const QGroupBox*>(o->widget());
                    const bool sameCaption = over && over->title() == box->title() && over->pos() == QPoint(0, 0);
                    if (o->Container() == c && !LayoutHelper(o) && !sameCaption
                        && RectIn(o->widget(), box).intersects(caption))
                        faults << who + QStringLiteral("caption \"%1\" (%3 px high) covered by %2 from %4 px down")
                                            .arg(box->title(), ControlLabel(o))
                                            .arg(caption.bottom() + 1)
                                            .arg(RectIn(o->widget(), box).top());
                }
        }
        // (d) the control itself under the pointer at its centre (for a tab
        // strip, whose page holds other controls, the centre of its tabs)
        QPoint centre = r.center();
        if (auto* strip = dynamic_cast<const forms::TabStrip*>(c)) {
            const QTabBar* bar = strip->bar();
            if (!bar || bar->count() == 0)
                continue;
            centre = bar->mapTo(area, bar->tabRect(0).center());
        }
        if (c->widget()->isEnabled() && client.contains(centre)) {
            QWidget* hit = area->childAt(centre);
            const forms::Control* over = nullptr;
            for (forms::Control* o : shown)
                if (hit && (o->widget() == hit || o->widget()->isAncestorOf(hit)) && o->Container() == c->Container())
                    over = o;
            bool intended = over && Intended(allowed, formName, ControlLabel(c), ControlLabel(over));
            // A control inside a container that another lies over by design
            // is covered by design too.
            for (const forms::Control* inner = c; !intended && !over && inner->Container(); inner = inner->Container()) {
                const forms::Control* frame = inner->Container();
                for (forms::Control* o : shown)
                    if (hit && o != frame && (o->widget() == hit || o->widget()->isAncestorOf(hit)) &&
                        o->Container() == frame->Container() &&
                        Intended(allowed, formName, ControlLabel(frame), ControlLabel(o)))
                        intended = true;
            }
            if (!intended && hit != c->widget() && !(hit && c->widget()->isAncestorOf(hit)))
                faults << who + QStringLiteral("covered at its centre by %1")
                                    .arg(hit ? hit->objectName() : QStringLiteral("nothing"));
        }
    }
    // (c) visible siblings do not overlap
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            forms::Control* a = shown[i];
            forms::Control* b = shown[j];
            if (a->Container() != b->Container())
                continue;
            const QRect ra = ShownRectIn(a, area, formName, clips), rb = ShownRectIn(b, area, formName, clips);
            const QRect both = ra.intersected(rb);
            if (both.width() <= 0 || both.height() <= 0)
                continue;
            // Controls laid over a tab strip sit on its page, as the design places them.
            const bool overStrip = (a->TypeName() == u"TabStrip" && ra.contains(rb))
                                   || (b->TypeName() == u"TabStrip" && rb.contains(ra));
            if (overStrip)
                continue;
            const QString na = ControlLabel(a), nb = ControlLabel(b);
            if (Intended(allowed, formName, na, nb, both.size()))
                continue;
            faults << formName + QStringLiteral(": ") + na + QStringLiteral(": overlaps ") + nb
                          + QStringLiteral(" by %1x%2 px").arg(both.width()).arg(both.height());
        }
    }
    return faults;
}

// ---- Access keys ------------------------------------------------------------

// An access key that a caption shows (each letter or digit after a single
// "&"), and the control it is for: a tab of a strip, a command button, check
// box or option button, a label, a frame, or a title of the form's menu bar.
struct AccessKeyTarget {
    enum Kind { Tab, Button, Label, Frame, Menu };
    QChar key;
    Kind kind = Button;
    forms::Control* control = nullptr;   // the strip for a tab, the menu for a title
    int tab = 0;                         // the tab's place in its strip, from 1
    QString caption;
    std::string Name() const
    {
        QString name = ControlLabel(control);
        if (kind == Tab) name += QStringLiteral(" tab %1").arg(tab);
        return (name + QStringLiteral(" \"") + caption + u'"').toStdString();
    }
};

// The letters and digits a caption marks, upper case, each once.
inline QString MarkedKeys(const QString& caption)
{
    QString keys;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&') continue;
        const QChar c = caption.at(++i);
        if (c != u'&' && c.unicode() < 0x80 && c.isLetterOrNumber() && !keys.contains(c.toUpper())) keys += c.toUpper();
    }
    return keys;
}

// Every access key of the form's captions, in the order of the controls.
// With onShow, only those a user can reach as the form stands: the control
// (the tab, the menu title) shown and enabled, its window active or not.
inline std::vector<AccessKeyTarget> AccessKeyTargets(forms::Form& form, bool onShow)
{
    std::vector<AccessKeyTarget> out;
    const auto reachable = [onShow](const QWidget* w) { return !onShow || (w && w->isVisible() && w->isEnabled()); };
    const auto add = [&out](AccessKeyTarget::Kind kind, forms::Control* c, const QString& caption, int tab = 0) {
        for (const QChar k : MarkedKeys(caption)) out.push_back({k, kind, c, tab, caption});
    };
    for (forms::Control* c : form.controlList()) {
        QWidget* w = c->widget();
        if (auto* strip = dynamic_cast<forms::TabStrip*>(c)) {
            QTabBar* bar = strip->bar();
            for (int i = 0; i < bar->count(); ++i)
                if (reachable(bar) && (!onShow || (bar->isTabEnabled(i) && bar->isTabVisible(i))))
                    add(AccessKeyTarget::Tab, c, bar->tabText(i), i + 1);
            continue;
        }
        if (auto* menu = dynamic_cast<forms::Menu*>(c)) {
            QAction* a = menu->action();
            if (a && form.menuBar() && form.menuBar()->actions().contains(a)
                && (!onShow || (form.menuBar()->isVisible() && a->isVisible() && a->isEnabled())))
                add(AccessKeyTarget::Menu, c, menu->Caption());
            continue;
        }
        if (!reachable(w)) continue;
        if (auto* b = dynamic_cast<forms::CommandButton*>(c)) add(AccessKeyTarget::Button, c, b->Caption());
        else if (auto* k = dynamic_cast<forms::CheckBox*>(c)) add(AccessKeyTarget::Button, c, k->Caption());
        else if (auto* o = dynamic_cast<forms::OptionButton*>(c)) add(AccessKeyTarget::Button, c, o->Caption());
        else if (auto* f = dynamic_cast<forms::Frame*>(c)) add(AccessKeyTarget::Frame, c, f->Caption());
        else if (auto* l = dynamic_cast<forms::Label*>(c); l && l->UseMnemonic()) add(AccessKeyTarget::Label, c, l->Caption());
    }
    return out;
}

} // namespace xavtest
