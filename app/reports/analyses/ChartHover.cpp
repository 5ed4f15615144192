// The report screen's charts under the mouse: see ChartHover.h.
#include "app/reports/analyses/ChartHover.h"

#include "app/reports/analyses/clsGraphCrosshairs.h"
#include "platform/chart/MSChart.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "app/utilities/CodeLists.h"

#include <cmath>

namespace chart_hover {
namespace {

constexpr int kPointerDefault = 0, kPointerCross = 2, kPointerHourglass = 11;
// A scatter point's neighbours lie within this many days in milk.
constexpr long kScatterDays = 5;

bool isLine(int type) { return type == chart::VtChSeriesType2dLine || type == chart::VtChSeriesType3dLine; }
bool isBar(int type) { return type == chart::VtChSeriesType2dBar || type == chart::VtChSeriesType3dBar; }
using xavora::isOneOf;

// The part under the pointer, and the crosshairs drawn; a lookup that fails
// counts as no part.
chart::ChartPart lookUp(chart::MSChart& graph, clsGraphCrosshairs& crosshairs, double x, double y)
{
    chart::ChartPart found;
    try {
        graph.TwipsToChartPart(x, y, found.part, found.index1, found.index2, found.index3, found.index4);
    } catch (const vb::Error&) {
        // The failed call may have filled some of the fields, so the whole result is reset.
        found = {};
    }
    try {
        // The crosshairs are drawn even when the lookup failed, and a failure here does not lose
        // the part already found.
        crosshairs.drawCrosshairs(long(x), long(y));
    } catch (const vb::Error&) {
    }
    return found;
}

// The series type of the point's series, made the chart's current column.
int seriesTypeOf(chart::MSChart& graph, int series)
{
    try {
        graph.Column(series);
        return graph.Plot().SeriesCollection(graph.Column()).SeriesType();
    } catch (const vb::Error&) {
        // The default type is neither line, bar nor scatter, so it meets none of the callers'
        // exceptions and the point counts as an ordinary one.
        return chart::VtChSeriesTypeDefault;
    }
}

void highlight(chart::MSChart& graph, const HoverState& state, const chart::ChartPart& part)
{
    graph.MousePointer(state.blnBuildingDrillDown ? kPointerHourglass : kPointerCross);
    graph.SelectPart(part.part, part.index1, part.index2, part.index3, part.index4);
}

void clearHighlight(chart::MSChart& graph)
{
    // Selecting the chart itself takes the selection off the point highlighted before.
    graph.MousePointer(kPointerDefault);
    graph.SelectPart(chart::VtChPartTypeChart, 0, 0, 0, 0);
}

// Rounds to two decimals by way of the format text, so 3.3333 becomes 3.33. The limits and the
// cows' values both pass through here and so compare at the same precision.
double rounded(double v) { return vb::CDbl(vb::Variant(vb::Format(vb::Variant(v), QStringLiteral("###0.00")))); }

// "x|y" of a scatter point; false when either part is not a number.
bool pointXY(const vb::Dictionary& dicPoints, long point, double& x, double& y)
{
    // The key is made a 32-bit Long because that is the type the dictionary's keys have.
    const vb::Variant* entry = dicPoints.Find(vb::Variant(std::int32_t(point)));
    if (!entry) return false;
    const QStringList parts = vb::CStr(*entry).split(QLatin1Char('|'));
    if (parts.size() < 2 || !vb::IsNumeric(vb::Variant(parts[0])) || !vb::IsNumeric(vb::Variant(parts[1])))
        return false;
    x = vb::CDbl(vb::Variant(parts[0]));
    y = vb::CDbl(vb::Variant(parts[1]));
    return true;
}

} // namespace

void MouseMoveSecondChart(chart::MSChart& chart, clsGraphCrosshairs& crosshairs, const HoverState& state, double x,
                          double y)
{
    // The lookup also draws the crosshairs, so it comes before every return and they follow the
    // mouse wherever it is.
    const chart::ChartPart part = lookUp(chart, crosshairs, x, y);
    if (part.part != chart::VtChPartTypePoint) {
        clearHighlight(chart);
        return;
    }
    const int type = seriesTypeOf(chart, part.index1);
    // Returning here changes neither pointer nor selection; only a move off the points clears
    // them.
    if (isLine(type)) return;
    if (isBar(type) && state.strRpt == QLatin1String("HPMA") && state.strTab == QLatin1String("MAS") &&
        part.index2 == 7)
        return;
    highlight(chart, state, part);
}

void MouseMoveMainChart(chart::MSChart& chart, clsGraphCrosshairs& crosshairs, const HoverState& state, double x,
                        double y, const std::function<QString(long lngPoint)>& scatterTip)
{
    // Clearing the tip ahead of all the returns keeps the last cow's tip from lingering over
    // another part of the chart.
    chart.ToolTipText(QString());
    const chart::ChartPart part = lookUp(chart, crosshairs, x, y);
    if (part.part != chart::VtChPartTypePoint) {
        clearHighlight(chart);
        return;
    }
    const int series = part.index1, point = part.index2;
    const int type = seriesTypeOf(chart, series);
    const QString& rpt = state.strRpt;
    const QString& tab = state.strTab;
    // These three views turn the usual rule round: the line of series 1 responds and the bars do
    // not, whereas elsewhere lines never respond and bars do, apart from the exceptions below.
    const bool mastitisLines = rpt == QLatin1String("HPMA") && isOneOf(tab, {"LOCM", "DOCM", "OOCM"});
    if (isLine(type)) {
        if (!(mastitisLines && series == 1)) return;
    } else if (isBar(type)) {
        if (mastitisLines) return;
        if (rpt == QLatin1String("HPMA") && tab == QLatin1String("MAS") && point == 7) return;
        if (rpt == QLatin1String("FTSH") && tab == QLatin1String("TIMING") && series == 4) return;
        if (rpt == QLatin1String("MOLA") &&
            isOneOf(tab, {"NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES", "CURERATES"}) && series == 2)
            return;
    } else if (type == chart::VtChSeriesType2dXY && rpt == QLatin1String("MMP") &&
               tab == QLatin1String("SCATTERPLOT")) {
        if (series != 1) return;
        // The caller may pass an empty function, and an empty tip leaves the tool tip cleared.
        if (scatterTip) {
            const QString tip = scatterTip(point);
            if (!tip.isEmpty()) chart.ToolTipText(tip);
        }
    }
    // A chart tagged DISABLED still gets its crosshairs and scatter tip, but no highlight or
    // change of pointer.
    if (chart.Tag() != QLatin1String("DISABLED")) highlight(chart, state, part);
}

void FindScatterPointCows(const vb::Dictionary& dicPoints, const vb::Dictionary& dicCows, double dblAxisMax,
                          long lngPoint, vb::DictionaryPtr& dicOut, long& lngLastCow)
{
    // Both results are set before the first return, so an unknown point gives the caller an empty
    // dictionary and 0, not a null pointer or an old cow.
    dicOut = std::make_shared<vb::Dictionary>();
    lngLastCow = 0;
    double x = 0, y = 0;
    if (!pointXY(dicPoints, lngPoint, x, y)) return;
    const long x0 = long(std::lround(x));
    // With an axis up to 100 the tolerance is 3.33, so a point at 24.5 takes in cows from 21.17 to
    // 27.83, both ends included.
    const double tolerance = rounded(dblAxisMax / 30.0);
    const double low = rounded(y - tolerance), high = rounded(y + tolerance);

    // Takes the cows recorded at one day in milk whose current value lies within the limits. It
    // works by day, not by point, so one call can add several cows.
    auto takeCowsAt = [&](double px) {
        const vb::Variant* records = dicCows.Find(vb::Variant(std::int32_t(std::lround(px))));
        if (!records) return;
        for (const QString& record : vb::CStr(*records).split(QLatin1Char('|'))) {
            const QStringList f = record.split(QLatin1Char(','));
            // Field 6 is the label of the current recording and field 7 its value; a record
            // lacking either has nothing plotted and is passed over.
            if (f.size() < 8 || f[6].trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(f[7]))) continue;
            const double value = rounded(vb::CDbl(vb::Variant(f[7])));
            if (value < low || value > high) continue;
            const vb::Variant cow{std::int32_t(vb::CLng(vb::Variant(f[0])))};
            // Points on the same day fetch the same records again, so a cow already taken is
            // skipped and lngLastCow stays as it was.
            if (dicOut->Exists(cow)) continue;
            vb::VariantArray fieldsOut;
            for (const QString& field : f) fieldsOut.emplace_back(field);
            dicOut->Add(cow, vb::Variant(std::move(fieldsOut)));
            lngLastCow = vb::CLng(cow);
        }
    };
    // Up from the point, then down from the one before it, while the points
    // stay within a few days of it.
    auto walk = [&](long from, long step) {
        // The walk ends at the first point that is missing or more than 5 days away, so it relies
        // on points being numbered in order of days in milk. For a point at day 150 it covers days
        // 145 to 155.
        for (long p = from; p >= 1; p += step) {
            double px = 0, py = 0;
            if (!pointXY(dicPoints, p, px, py)) break;
            if (px < x0 - kScatterDays || px > x0 + kScatterDays) break;
            takeCowsAt(px);
        }
    };
    walk(lngPoint, +1);
    // Starting one below avoids visiting the point itself twice; for point 1 this walk starts at 0
    // and does nothing. As it runs second, any cow it adds becomes lngLastCow.
    walk(lngPoint - 1, -1);
}

QString GetScatterPointTipText(const QString& strIndicatorCode, const QStringList& fields)
{
    // A record with fewer fields than expected reads as empty texts instead of running past the
    // end of the list.
    auto f = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    QString name;
    if (strIndicatorCode == QLatin1String("YL")) name = QStringLiteral("Yield");
    else if (strIndicatorCode == QLatin1String("FT")) name = QStringLiteral("Fat");
    else if (strIndicatorCode == QLatin1String("PT")) name = QStringLiteral("Protein");
    else if (strIndicatorCode == QLatin1String("SC")) name = QStringLiteral("SCC");
    else if (strIndicatorCode == QLatin1String("FP")) name = QStringLiteral("Fat % to Protein % Ratio");

    QString text = QStringLiteral("Cow: ") + f(1).trimmed() + QStringLiteral("; LC: ") + f(2).trimmed() +
                   QStringLiteral("; DiM: ") + f(3).trimmed() + QStringLiteral("; ");
    // Each number is the field holding a recording's label, with its value in the field after it.
    // For code FT, a label of 12/05 and a value of 4.1 in fields 6 and 7 give "Curr Fat (12/05):
    // 4.1; ".
    const struct { const char* word; int label; } recordings[] = {{"Prev ", 4}, {"Curr ", 6}, {"Next ", 8}};
    for (const auto& r : recordings) {
        if (f(r.label).trimmed().isEmpty()) continue;
        text += QString::fromLatin1(r.word) + name + QStringLiteral(" (") + f(r.label) + QStringLiteral("): ") +
                f(r.label + 1) + QStringLiteral("; ");
    }
    // Trimming first removes the space after the last semicolon, so that the semicolon ends the
    // text and can be cut.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text;
}

} // namespace chart_hover
