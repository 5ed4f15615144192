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
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include <QFontMetrics>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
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
struct IntendedClip {
    const char* form;
    const char* container;
    const char* reason;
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

inline bool Clips(const std::vector<IntendedClip>& clips, const QString& form, const forms::Control* c)
{
    for (const IntendedClip& k : clips)
        if (form.compare(QLatin1String(k.form), Qt::CaseInsensitive) == 0
            && c->Name().compare(QLatin1String(k.container), Qt::CaseInsensitive) == 0)
            return true;
    return false;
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

// A grid heading (a cell of its fixed rows) that carries a picture (the
// sort arrow of the sorted column) keeps its text whole beside it, as the
// grid paints them.  Headings without one keep the widths the design gives.
inline bool GridHeadingsFit(const forms::FlexGrid& g, QString& why)
{
    if (g.WordWrap())
        return true;
    QFont base(g.FontName());
    base.setPointSizeF(g.FontSize() > 0 ? g.FontSize() : 8.25);
    for (long r = 0; r < g.FixedRows() && r < g.Rows(); ++r) {
        for (long c = 0; c < g.Cols(); ++c) {
            const int room = forms::FlexTwipsToPixels(g.ColWidth(c));
            const QString& text = g.TextMatrix(r, c);
            const forms::FlexCellFormat& f = g.cellFormat(r, c);
            const QRect block = g.mergedRange(r, c);
            if (room <= 0 || text.isEmpty() || f.picture.isNull() || block.width() > 1 || block.height() > 1)
                continue;
            QFont font = base;
            if (f.bold >= 0)
                font.setBold(f.bold == 1);
            // Margins of 2 px each side, the picture and 2 px after it, then
            // what the letters cover up to the right edge of the last glyph.
            const int need = 4 + f.picture.width() + 2 + QFontMetrics(font).boundingRect(text).right() + 1;
            if (need > room) {
                why = QStringLiteral("heading \"%1\" of column %2 needs %3 px beside its picture, has %4")
                          .arg(text).arg(c).arg(need).arg(room);
                return false;
            }
        }
    }
    return true;
}

// The faults of a shown form, one line each: "form: control: what".
inline QStringList LayoutFaults(forms::Form& form, const std::vector<IntendedOverlap>& allowed = {},
                                const std::vector<IntendedClip>& clips = {})
{
    using namespace layoutcheck;
    QStringList faults;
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
            if (order.indexOf(a->widget()) > order.indexOf(b->widget()) && ra.contains(rb))
                laidOver.push_back(b->widget());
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
        if (auto* grid = dynamic_cast<const forms::FlexGrid*>(c); grid && !GridHeadingsFit(*grid, why))
            faults << who + QStringLiteral("heading cut: ") + why;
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
            const bool intended = over && Intended(allowed, formName, ControlLabel(c), ControlLabel(over));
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

} // namespace xavtest
