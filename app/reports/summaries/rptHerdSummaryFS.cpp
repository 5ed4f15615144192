#include "app/reports/summaries/rptHerdSummaryFS.h"

#include "app/Globals.h"
#include "app/main/Dashboard.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/report/Controls.h"
#include "platform/report/Report.h"
#include "platform/report/Section.h"
#include "platform/vb/Format.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The designed page (twips, in the detail band).
constexpr int kFrameTop = 1000;        // top of the graphs' frames
constexpr int kRoom = 5000;            // height of the stacked graphs' frames
constexpr int kBaseline = kFrameTop + kRoom;
constexpr int kStackedWidth = 1000;    // a stacked graph's frame
constexpr int kAxisWidth = 700;        // its value labels, right of the frame
constexpr int kIndicatorWidth = 1150;
constexpr int kGap = 150;

struct Stacked {
    int number;
    const char* prefix;   // "Herd" gives lblHerd, shpHerdGraph, imgHerd1 ...
    const char* caption;
    int segments;
    const char* texts[6];
};
const Stacked kStacked[] = {
    {1, "Herd", "Herd Profile", 6, {"", "", "", "", "", ""}},
    {2, "StoC", "No. Serves --> Conception", 6, {"1st", "2nd", "3rd", "4th", "5th", ""}},
    {10, "LPMed", "Lactation Profile (Median)", 4, {"C -> 1S", "1S -> LS", "LS -> Dry", "Dry -> Due", "", ""}},
    {11, "LPMean", "Lactation Profile (Mean)", 4, {"C -> 1S", "1S -> LS", "LS -> Dry", "Dry -> Due", "", ""}},
};
struct Indicator {
    int number;
    const char* prefix;   // "ICR" gives lblICR, imgICR1 ..., lblICRValue
    const char* caption;
};
const Indicator kIndicators[] = {
    {3, "ICR", "100d In-Calf Rate"},  {4, "SI", "Service Interval"},  {5, "MI", "Mastitis Incidence"},
    {6, "SCC", "SCC > 200 Rate"},     {7, "LI", "Lameness Incidence"}, {8, "CS", "Condition Score Change"},
    {9, "305d", "305d Yield"},
};

const Stacked* stackedOf(int number)
{
    for (const Stacked& s : kStacked)
        if (s.number == number) return &s;
    return nullptr;
}
const Indicator* indicatorOf(int number)
{
    for (const Indicator& i : kIndicators)
        if (i.number == number) return &i;
    return nullptr;
}

QString S(const char* s) { return QString::fromLatin1(s); }

report::Label* label(report::Section& s, const QString& name, const QString& caption, int left, int top, int width,
                     int height, bool bold = false, int alignment = 0, double points = 8)
{
    auto* l = s.add<report::Label>();
    l->Name = name;
    l->Caption = caption;
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Alignment = alignment;
    l->Font.setPointSizeF(points);
    l->Font.setBold(bold);
    return l;
}

report::Image* picture(report::Section& s, const QString& name, int left, int top, int width, int height)
{
    auto* im = s.add<report::Image>();
    im->Name = name;
    im->Left = left;
    im->Top = top;
    im->Width = width;
    im->Height = height;
    im->BackStyle = 0;
    im->Visible = false;
    return im;
}

void frame(report::Section& s, const QString& name, int left, int top, int width, int height)
{
    auto* sh = s.add<report::Shape>();
    sh->Name = name;
    sh->Left = left;
    sh->Top = top;
    sh->Width = width;
    sh->Height = height;
    sh->LineColor = forms::RGB(128, 128, 128);
}

bool isNumber(const vb::Variant& v)
{
    if (v.IsNumericType()) return true;
    if (!v.IsString()) return false;
    bool ok = false;
    vb::CStr(v).trimmed().toDouble(&ok);
    return ok;
}

vb::Variant at(const vb::VariantArray& a, size_t i) { return i < a.size() ? a[i] : vb::Variant(); }

// A picture of one colour (a colour number, red in the low byte), stretched
// over its control.
QImage solid(long colour)
{
    QImage im(1, 1, QImage::Format_RGB32);
    im.fill(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    return im;
}

// Moves a graph's labels, each placed beside its own segment, as little as
// they must so that none covers another and all lie between top and bottom:
// a small segment's label beside a neighbour's is pushed up past it, and
// labels pushed over the top come back down in turn.  They keep the order of
// their segments.
void keepApart(std::vector<report::Label*> labels, int top, int bottom)
{
    std::stable_sort(labels.begin(), labels.end(),
                     [](const report::Label* a, const report::Label* b) { return a->Top > b->Top; });
    for (report::Label* l : labels) l->Top = std::clamp(l->Top, top, std::max(top, bottom - l->Height));
    for (size_t i = 1; i < labels.size(); ++i)
        labels[i]->Top = std::min(labels[i]->Top, labels[i - 1]->Top - labels[i]->Height);
    if (labels.empty() || labels.back()->Top >= top) return;
    labels.back()->Top = top;
    for (size_t i = labels.size() - 1; i-- > 0;)
        labels[i]->Top = std::max(labels[i]->Top, labels[i + 1]->Top + labels[i + 1]->Height);
}

} // namespace

rptHerdSummaryFS::rptHerdSummaryFS()
    : SummaryDesigner(QStringLiteral("rptHerdSummaryFS"),
                      Frame{QStringLiteral("Herd Summary"), false, 2330, true, true, false, true})
{
    report::Report& r = Rpt();
    r.PrintWidth = int(PrintWidthLimit());
    buildDesign();
    // The detail band prints once; the graphs are laid out before it.
    auto given = std::make_shared<bool>(false);
    r.DataInitialize = [this, given] {
        *given = false;
        layOutGraphs();
    };
    r.FetchData = [given](bool& eof) {
        eof = *given;
        *given = true;
    };
    r.ReportStart = [this] {
        report::Report& rp = Rpt();
        rp.PageSettings = report::PageMargins{720, 720, 720, 720};
        if (!m_framed) {
            // A report run again (the report screen runs what it is handed) keeps its frame.
            designer::AddPageHeader(rp.ReportHeader(), HeaderLines(), rp.PrintWidth);
            designer::AddPageFooter(rp.PageFooter(), designer::HeadingTitle(rp.ReportHeader()), rp.PrintWidth);
            m_framed = true;
        }
        rp.Printer.Orientation = report::ddOLandscape;
        AddSummaryTools();
    };
    r.PageStart = [this] {
        report::Report& rp = Rpt();
        Active_Reports_Functions::AddCollegeVersionLabel(rp.Pages().back(), rp.Printer.Orientation);
    };
    r.ReportEnd = [this] { EnableExportTools(); };
}

rptHerdSummaryFS::~rptHerdSummaryFS() = default;

void rptHerdSummaryFS::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
}

report::Control* rptHerdSummaryFS::Item(const QString& name) const { return Rpt().Detail().Item(name); }

report::Label* rptHerdSummaryFS::LabelOf(const QString& name) const
{
    report::Control* c = Item(name);
    return c && c->kind() == report::ControlKind::Label ? static_cast<report::Label*>(c) : nullptr;
}

QStringList rptHerdSummaryFS::HeaderLinesOf(forms::Form* frm)
{
    auto caption = [frm](const QString& name, int index = -1) {
        if (!frm) return QString();
        auto* l = frm->Find<forms::Label>(name, index);
        return l ? l->Caption() : QString();
    };
    return {QStringLiteral("Herd Summary"),
            caption(QStringLiteral("Label"), 6) + QLatin1Char(' ') + caption(QStringLiteral("lblClient_Datasource")),
            caption(QStringLiteral("Label"), 2) + QLatin1Char(' ') + caption(QStringLiteral("lblClient_LastRec")),
            caption(QStringLiteral("Label"), 3) + QLatin1Char(' ') + caption(QStringLiteral("lblClient_LastAct"))};
}

QString rptHerdSummaryFS::TrendArrowKey(long colour)
{
    if (colour == forms::RGB(255, 0, 0)) return QStringLiteral("REDARROW");
    if (colour == forms::RGB(0, 255, 0)) return QStringLiteral("GREENARROW");
    if (colour == forms::RGB(255, 126, 0)) return QStringLiteral("ORANGEARROW");
    return QStringLiteral("GREYARROW");
}

QImage rptHerdSummaryFS::TrendArrowPicture(const QString& key)
{
    QColor c(128, 128, 128);
    if (key == QLatin1String("REDARROW")) c = QColor(255, 0, 0);
    else if (key == QLatin1String("GREENARROW")) c = QColor(0, 200, 0);
    else if (key == QLatin1String("ORANGEARROW")) c = QColor(255, 126, 0);
    QImage im(64, 96, QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // An upward arrow: the head, then the shaft.
    p.drawPolygon(QPolygon({QPoint(32, 4), QPoint(60, 44), QPoint(4, 44)}));
    p.drawRect(20, 44, 24, 48);
    return im;
}

void rptHerdSummaryFS::buildDesign()
{
    report::Report& r = Rpt();
    report::Section& d = r.Detail();
    d.Height = kBaseline + 400;
    d.CanGrow = false;
    r.PageHeader().Height = 0;
    r.ReportFooter().Height = 0;

    // Left to right: Herd | Fertility | Mastitis | Health | Milking.
    int x = 0;
    auto heading = [&](const char* caption, int left, int right) {
        label(d, QString(), S(caption), left, 0, right - left, 300, true, 2, 10);
        auto* ln = d.add<report::Line>();
        ln->X1 = left;
        ln->X2 = right;
        ln->Y1 = ln->Y2 = 320;
        ln->LineWeight = 10;
    };
    auto stacked = [&](const Stacked& s, int left) {
        const QString p = S(s.prefix);
        label(d, QStringLiteral("lbl") + p, S(s.caption), left, 450, kStackedWidth + kAxisWidth, 500, true, 0);
        frame(d, QStringLiteral("shp") + p + QStringLiteral("Graph"), left, kFrameTop, kStackedWidth, kRoom);
        // The segments' pictures first: their texts print over them all, so
        // that no later segment covers the text of a thin one below it.
        for (int i = 1; i <= s.segments; ++i)
            picture(d, QStringLiteral("img") + p + QString::number(i), left, kBaseline - 200, kStackedWidth, 200);
        for (int i = 1; i <= s.segments; ++i) {
            auto* t = label(d, QStringLiteral("lbl") + p + QString::number(i), S(s.texts[i - 1]), left, kBaseline - 200,
                            kStackedWidth, 220, false, 2);
            t->Visible = false;
            auto* v = label(d, QStringLiteral("lbl") + p + QStringLiteral("Axis") + QString::number(i), QString(),
                            left + kStackedWidth + 60, kBaseline - 200, kAxisWidth - 60, 220, false, 0);
            v->Visible = false;
        }
    };
    auto indicator = [&](const Indicator& in, int left) {
        const QString p = S(in.prefix);
        label(d, QStringLiteral("lbl") + p, S(in.caption), left, 450, kIndicatorWidth, 500, true, 2);
        label(d, QStringLiteral("lbl") + p + QStringLiteral("Value"), QString(), left, kBaseline - 5 * 340 - 910 - 320,
              kIndicatorWidth, 300, true, 2, 10);
        for (int i = 1; i <= 6; ++i)
            picture(d, QStringLiteral("img") + p + QString::number(i), left + 150, kBaseline - 360, kIndicatorWidth - 300,
                    360);
    };

    const int stackedWidth = kStackedWidth + kAxisWidth;
    // Herd
    heading("Herd", x, x + stackedWidth);
    stacked(kStacked[0], x);
    x += stackedWidth + kGap;
    // Fertility
    heading("Fertility", x, x + stackedWidth + 2 * (kIndicatorWidth + kGap));
    stacked(kStacked[1], x);
    x += stackedWidth + kGap;
    indicator(kIndicators[0], x);
    x += kIndicatorWidth + kGap;
    indicator(kIndicators[1], x);
    x += kIndicatorWidth + kGap;
    // Mastitis
    heading("Mastitis", x, x + 2 * kIndicatorWidth + kGap);
    indicator(kIndicators[2], x);
    x += kIndicatorWidth + kGap;
    indicator(kIndicators[3], x);
    x += kIndicatorWidth + kGap;
    // Health
    heading("Health", x, x + 2 * kIndicatorWidth + kGap);
    indicator(kIndicators[4], x);
    x += kIndicatorWidth + kGap;
    indicator(kIndicators[5], x);
    x += kIndicatorWidth + kGap;
    // Milking: the 305-day yield and the lactation profile (median and mean
    // in one place; the page shows one of them).
    heading("Milking", x, x + kIndicatorWidth + kGap + stackedWidth);
    indicator(kIndicators[6], x);
    x += kIndicatorWidth + kGap;
    stacked(kStacked[2], x);
    stacked(kStacked[3], x);
    // The mean's controls lie under the median's and show only when it has data.
    for (const char* n : {"lblLPMean", "shpLPMeanGraph"}) Item(S(n))->Visible = false;
}

void rptHerdSummaryFS::layOutGraphs()
{
    // A run again starts from the design: a graph of fewer segments than the
    // run before shows none of that run's pictures and labels.
    for (const Stacked& s : kStacked)
        for (int i = 1; i <= s.segments; ++i)
            for (const QString& name : {QStringLiteral("img") + S(s.prefix) + QString::number(i),
                                        QStringLiteral("lbl") + S(s.prefix) + QString::number(i),
                                        QStringLiteral("lbl") + S(s.prefix) + QStringLiteral("Axis") + QString::number(i)})
                if (report::Control* c = Item(name)) c->Visible = false;
    for (const Indicator& in : kIndicators) {
        if (report::Label* v = LabelOf(QStringLiteral("lbl") + S(in.prefix) + QStringLiteral("Value"))) v->Caption.clear();
        for (int i = 1; i <= 6; ++i)
            if (auto* im = static_cast<report::Image*>(Item(QStringLiteral("img") + S(in.prefix) + QString::number(i)))) {
                im->Visible = false;
                im->Tag = vb::Variant();
            }
    }
    if (!xavora::g_dicDashboardGraphs) return;
    // The cache holds the lactation profile as the median and as the mean;
    // the page shows the one the main screen shows, under its own title.
    bool median = false, mean = false;
    for (const vb::Variant& key : xavora::g_dicDashboardGraphs->Keys()) {
        const int number = vb::CStr(key).section(QLatin1Char('|'), 0, 0).toInt();
        median = median || number == 10;
        mean = mean || number == 11;
    }
    const int profile = median && mean ? xavora::DashboardLactationProfileShown() : mean ? 11 : 10;
    for (const vb::Variant& key : xavora::g_dicDashboardGraphs->Keys()) {
        const QStringList parts = vb::CStr(key).split(QLatin1Char('|'));
        if (parts.size() < 2) continue;
        const int number = parts[0].toInt();
        if ((number == 10 || number == 11) && number != profile) continue;
        const vb::Variant* items = xavora::g_dicDashboardGraphs->Find(key);
        if (!items) continue;
        if (stackedOf(number)) layOutStacked(number, parts[1], *items);
        else if (indicatorOf(number)) layOutIndicator(number, parts[1], *items);
    }
}

void rptHerdSummaryFS::layOutStacked(int number, const QString& caption, const vb::Variant& items)
{
    const Stacked& s = *stackedOf(number);
    const QString p = S(s.prefix);
    if (number == 10 || number == 11) {
        // The other statistic's controls give way.
        const QString other = number == 10 ? QStringLiteral("LPMean") : QStringLiteral("LPMed");
        for (const QString& n : {QStringLiteral("lbl") + other, QStringLiteral("shp") + other + QStringLiteral("Graph")})
            Item(n)->Visible = false;
        Item(QStringLiteral("lbl") + p)->Visible = true;
        Item(QStringLiteral("shp") + p + QStringLiteral("Graph"))->Visible = true;
    }
    if (report::Label* cap = LabelOf(QStringLiteral("lbl") + p)) cap->Caption = caption;
    if (!items.IsArray()) return;
    const vb::VariantArray& segs = items.ArrayRef();
    report::Control* fr = Item(QStringLiteral("shp") + p + QStringLiteral("Graph"));
    const int room = fr->Height;
    int base = fr->Top + fr->Height;
    double total = 0;
    for (const vb::Variant& seg : segs) {
        if (!seg.IsArray()) continue;
        const vb::Variant v = at(seg.ArrayRef(), 0);
        if (isNumber(v)) total += vb::CDbl(v);
    }
    double running = 0;
    std::vector<report::Label*> texts, values;
    for (size_t i = 0; i < segs.size() && int(i) < s.segments; ++i) {
        if (!segs[i].IsArray()) continue;
        const vb::VariantArray& seg = segs[i].ArrayRef();
        const vb::Variant v = at(seg, 0);
        if (!isNumber(v)) continue;
        const double value = vb::CDbl(v);
        running += value;
        const int h = total != 0 ? int(std::lround(room * value / total)) : 0;
        const QString n = QString::number(i + 1);
        const long colour = vb::CLng(at(seg, 2));
        base -= h;
        if (auto* im = static_cast<report::Image*>(Item(QStringLiteral("img") + p + n))) {
            im->Top = base;
            im->Height = i == 0 ? h : h + 20;
            im->BackColor = colour;
            im->BackStyle = 1;
            im->Picture = solid(colour);
            im->SizeMode = 1;
            im->Visible = h > 0;
        }
        if (report::Label* t = LabelOf(QStringLiteral("lbl") + p + n)) {
            QString text = vb::CStr(at(seg, 1));
            if (number == 2) {
                const QString share =
                    vb::Format(vb::Variant(total != 0 ? value / total * 100 : 0.0), QStringLiteral("###0")) +
                    QLatin1Char('%');
                text.replace(QStringLiteral("%%"), share);
            }
            t->Caption = text;
            t->Top = base + h / 2 - t->Height / 2;
            t->ForeColor = colour ^ 0x999999;
            // A segment thinner than its text: the text stands on a patch of
            // the segment's colour, over the neighbours, and shows whole.
            t->BackStyle = h > 0 && h < t->Height ? 1 : 0;
            t->BackColor = colour;
            // A segment of nothing shows no text, as on the screen.
            t->Visible = h > 0;
            if (t->Visible && !text.isEmpty()) texts.push_back(t);
        }
        if (report::Label* a = LabelOf(QStringLiteral("lbl") + p + QStringLiteral("Axis") + n)) {
            if (number == 2)
                a->Caption = total != 0 ? vb::Format(vb::Variant(running / total * 100), QStringLiteral("###0")) +
                                              QStringLiteral(" %")
                                        : QStringLiteral("0 %");
            else
                a->Caption = vb::CStr(vb::Variant(running));
            a->Top = base;
            // A segment of nothing adds no figure of its own: the one below
            // stands for it, as on the screen.
            a->Visible = values.empty() || value != 0;
            if (a->Visible) values.push_back(a);
        }
    }
    // Segments too small for their labels would have them print over one
    // another.
    keepApart(texts, fr->Top, fr->Top + fr->Height);
    keepApart(values, fr->Top, fr->Top + fr->Height);
    // A text moved off its own segment stands out from the one it lies on
    // (a later segment's picture prints over the foot of the one before).
    for (report::Label* t : texts) {
        if (t->BackStyle == 1) continue;   // on its own colour
        const int middle = t->Top + t->Height / 2;
        for (int i = s.segments; i >= 1; --i) {
            const report::Control* im = Item(QStringLiteral("img") + p + QString::number(i));
            if (!im || !im->Visible || middle < im->Top || middle >= im->Top + im->Height) continue;
            t->ForeColor = static_cast<const report::Image*>(im)->BackColor ^ 0x999999;
            break;
        }
    }
}

void rptHerdSummaryFS::layOutIndicator(int number, const QString& caption, const vb::Variant& items)
{
    const Indicator& in = *indicatorOf(number);
    const QString p = S(in.prefix);
    if (report::Label* cap = LabelOf(QStringLiteral("lbl") + p)) cap->Caption = caption;
    if (!items.IsArray()) return;
    const vb::VariantArray& a = items.ArrayRef();
    if (report::Label* v = LabelOf(QStringLiteral("lbl") + p + QStringLiteral("Value"))) v->Caption = vb::CStr(at(a, 0));
    // Items 1 to 6 bottom-up from the herd graph's baseline; the last item
    // of the array is the trend arrow.
    report::Control* herd = Item(QStringLiteral("shpHerdGraph"));
    int base = herd->Top + herd->Height;
    const size_t last = a.size() - 1;
    for (size_t i = 1; i <= 6 && i < a.size(); ++i) {
        auto* im = static_cast<report::Image*>(Item(QStringLiteral("img") + p + QString::number(i)));
        if (!im) continue;
        const int h = i == 6 ? 930 : 360;
        base -= h;
        im->Top = base;
        im->Height = i == 1 ? h : h + 20;
        const long colour = vb::CLng(a[i]);
        if (i == last) {
            im->Picture = TrendArrowPicture(TrendArrowKey(colour));
            im->SizeMode = 2;
            im->BackStyle = 0;
            im->Tag = vb::Variant(TrendArrowKey(colour));
        } else {
            im->BackColor = colour;
            im->BackStyle = 1;
            im->Picture = solid(colour);
            im->SizeMode = 1;
        }
        im->Visible = true;
    }
}
