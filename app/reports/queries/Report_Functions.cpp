/*
 * Sets up and tidies charts, hands e-mails to the spool, opens report recordsets, prepares a grid
 * for a search and spells amounts in words. Chart settings arrive as a dictionary or a long
 * argument list, become one ChartSetUp and go through SetUpChart, which ends by reading the
 * chart's data back in ScrubChartData and blanking or filling cells. ResetChart belongs before the
 * next graph, since the tidying depends on series types that would otherwise carry over.
 * AmountInWords takes an amount apart with SplitOffQuotient, which returns the whole part and
 * leaves the remainder for the next group.
 */
#include "app/reports/queries/Report_Functions.h"


#include "app/Globals.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace Report_Functions {

// ---------------------------------------------------------------------------
// Charts

namespace {

// Flags are integers, so a non-zero value other than vbTrue passes the plain tests against 0
// elsewhere but not this one.
bool exactlyTrue(int v) { return v == vbTrue; }

// A value scale: exactly true zeroes the four values (else they are set as
// given), then Auto takes the flag as it stands.
void applyScale(chart::ChartAxis& axis, int autoFlag, double min, double max, int minor, int major)
{
    auto& scale = axis.ValueScale();
    if (exactlyTrue(autoFlag)) {
        scale.Maximum(0);
        scale.Minimum(0);
        scale.MinorDivision(0);
        scale.MajorDivision(0);
    } else {
        scale.Maximum(max);
        scale.Minimum(min);
        scale.MinorDivision(minor);
        scale.MajorDivision(major);
    }
    // Set last, after the four values. A non-zero flag other than vbTrue stores the given values
    // and still turns the automatic scale on.
    scale.Auto(autoFlag != 0);
}

// Rows may differ in length: the widest sets the column count and shorter ones are filled up with
// empty cells. A widest row of size 4 gives a label column and two data columns. With no data the
// grid is just its one-cell heading row.
chart::ChartGrid toGrid(const ChartArray& data)
{
    // Row 0 and column 0 of the array are unused: the chart's grid takes
    // rows 1.. with column 1 as the row labels.
    chart::ChartGrid grid;
    std::size_t cols = 0;
    for (std::size_t r = 1; r < data.size(); ++r) cols = std::max(cols, data[r].size());
    std::vector<vb::Variant> head{vb::Variant()};
    for (std::size_t c = 2; c < cols; ++c) head.emplace_back(QString());
    grid.push_back(std::move(head));
    for (std::size_t r = 1; r < data.size(); ++r) {
        std::vector<vb::Variant> row{vb::Variant(data[r].size() > 1 ? vb::NzStr(data[r][1]) : QString())};
        for (std::size_t c = 2; c < cols; ++c) row.push_back(c < data[r].size() ? data[r][c] : vb::Variant());
        grid.push_back(std::move(row));
    }
    return grid;
}

// A missing key gives an Empty variant, which the callers take as not set. Exists is asked first
// because reading a missing key from a VB dictionary would add it.
vb::Variant value(vb::Dictionary& dic, const char* key)
{
    const vb::Variant k(QString::fromLatin1(key));
    return dic.Exists(k) ? dic.Item(k) : vb::Variant();
}

} // namespace

// Keys that are absent leave the defaults of ChartSetUp in place, so a caller needs to give only
// what differs.
ChartSetUp ChartSetUpFromDictionary(const vb::Dictionary& constDic)
{
    auto& dic = const_cast<vb::Dictionary&>(constDic);
    ChartSetUp s;
    auto text = [&](const char* key, QString& out) {
        const vb::Variant v = value(dic, key);
        if (!v.IsEmpty()) out = vb::NzStr(v);
    };
    // Empty, Null and non-numeric values leave the default alone. A whole-number field drops the
    // fraction, so 2.7 becomes 2.
    auto number = [&](const char* key, auto& out) {
        const vb::Variant v = value(dic, key);
        if (v.IsEmpty() || v.IsNull()) return;
        // A Boolean is turned into vbTrue or 0 because exactlyTrue compares with vbTrue; a plain
        // conversion to 1 could miss it.
        if (v.Type() == vb::VarType::Boolean) out = v.ToBool() ? vbTrue : 0;
        else if (vb::IsNumeric(v)) out = static_cast<std::remove_reference_t<decltype(out)>>(v.ToDouble());
    };
    const vb::Variant data = value(dic, "CHARTDATA");
    if (data.IsArray()) {
        for (const vb::Variant& row : data.ArrayRef()) {
            std::vector<vb::Variant> r;
            // An entry that is not an array still adds an empty row, so the rows after it keep
            // their numbers.
            if (row.IsArray()) r = row.ArrayRef();
            s.ChartData.push_back(std::move(r));
        }
    }
    number("CHARTTYPE", s.ChartType);
    text("CHARTTITLE", s.Title);
    text("CHARTXAXISTITLE", s.XAxisTitle);
    text("CHARTYAXISTITLE", s.YAxisTitle);
    number("CHARTFORREPORT", s.ForReport);
    number("CHARTSHOWLEGEND", s.ShowLegend);
    text("CHARTLEGENDTEXT1", s.LegendText1);
    text("CHARTLEGENDTEXT2", s.LegendText2);
    number("CHARTVALUESCALEAUTO", s.ValueScaleAuto);
    number("CHARTVALUESCALEMIN", s.ValueScaleMin);
    number("CHARTVALUESCALEMAX", s.ValueScaleMax);
    number("CHARTVALUESCALEMINOR", s.ValueScaleMinor);
    number("CHARTVALUESCALEMAJOR", s.ValueScaleMajor);
    number("CHARTXAXISORIENTATION", s.XAxisOrientation);
    number("CHARTYAXISORIENTATION", s.YAxisOrientation);
    text("CHARTLEGENDTEXT3", s.LegendText3);
    text("CHARTLEGENDTEXT4", s.LegendText4);
    text("CHARTLEGENDTEXT5", s.LegendText5);
    number("CHARTLEGENDLOCATION", s.LegendLocation);
    number("CHARTSHOWY2AXIS", s.ShowY2Axis);
    text("CHARTY2AXISTITLE", s.Y2AxisTitle);
    number("CHARTVALUESCALEAUTOY2", s.ValueScaleAutoY2);
    number("CHARTVALUESCALEMINY2", s.ValueScaleMinY2);
    number("CHARTVALUESCALEMAXY2", s.ValueScaleMaxY2);
    number("CHARTVALUESCALEMINORY2", s.ValueScaleMinorY2);
    number("CHARTVALUESCALEMAJORY2", s.ValueScaleMajorY2);
    number("CHARTAXISORIENTATIONY2", s.Y2AxisOrientation);
    text("CHARTLEGENDTEXT6", s.LegendText6);
    text("CHARTNOSCRUBSERIES", s.NoScrubSeries);
    number("CHARTDONTSETGRAPHDATA", s.DontSetGraphData);
    return s;
}

// The order matters: the data must be in place before the legend texts, because the number of
// series comes from it, and the tidying comes last because it works on the data the chart then
// holds.
void SetUpChart(chart::MSChart& c, const ChartSetUp& s)
{
    if (c.Tag().isEmpty()) c.Tag(QStringLiteral("1"));
    c.TitleText(s.Title);
    c.chartType(s.ChartType);
    auto& plot = c.Plot();
    plot.Axis(chart::VtChAxisIdX).AxisTitle().Text(s.XAxisTitle);
    plot.Axis(chart::VtChAxisIdY).AxisTitle().Text(s.YAxisTitle);
    plot.Axis(chart::VtChAxisIdX).AxisTitle().TextLayout().Orientation(s.XAxisOrientation);
    plot.Axis(chart::VtChAxisIdY).AxisTitle().TextLayout().Orientation(s.YAxisOrientation);
    applyScale(plot.Axis(chart::VtChAxisIdY), s.ValueScaleAuto, s.ValueScaleMin, s.ValueScaleMax, s.ValueScaleMinor,
               s.ValueScaleMajor);
    auto& y2 = plot.Axis(chart::VtChAxisIdY2);
    if (s.ShowY2Axis != 0) {
        y2.AxisScale().Hide(false);
        y2.AxisTitle().Text(s.Y2AxisTitle);
        y2.AxisTitle().TextLayout().Orientation(s.Y2AxisOrientation);
        applyScale(y2, s.ValueScaleAutoY2, s.ValueScaleMinY2, s.ValueScaleMaxY2, s.ValueScaleMinorY2,
                   s.ValueScaleMajorY2);
    } else {
        // Hiding the second axis leaves its title and scale as they were; ResetChart is what
        // clears the title.
        y2.AxisScale().Hide(true);
    }
    // With the flag exactly true the chart keeps the data it already has, and the tidying at the
    // end still runs on that data.
    if (!exactlyTrue(s.DontSetGraphData)) c.ChartData(toGrid(s.ChartData));
    c.ShowLegend(s.ShowLegend != 0);
    if (s.ShowLegend != 0) {
        c.Legend().Location().LocationType(s.LegendLocation);
        const QString* texts[6] = {&s.LegendText1, &s.LegendText2, &s.LegendText3,
                                   &s.LegendText4, &s.LegendText5, &s.LegendText6};
        // Only the series the chart's data gives are named: a chart of no
        // rows (nothing recorded yet) has fewer than its legend texts.
        const int series = plot.SeriesCollection().Count();
        // Series are numbered from 1 and the texts from 0, so LegendText1 names series 1. An empty
        // text leaves that series' legend alone.
        for (int i = 0; i < 6 && i < series; ++i)
            if (!texts[i]->isEmpty()) plot.SeriesCollection(i + 1).LegendText(*texts[i]);
    }
    ScrubChartData(c, s.NoScrubSeries);
}

void SetUpChart(chart::MSChart& chart, const ChartArray& ChartData, int ChartType, const QString& Title,
                const QString& XAxisTitle, const QString& YAxisTitle, int ForReport, int ShowLegend,
                const QString& LegendText1, const QString& LegendText2, int ValueScaleAuto, double ValueScaleMin,
                double ValueScaleMax, int ValueScaleMinor, int ValueScaleMajor, int XAxisOrientation,
                int YAxisOrientation, const QString& LegendText3, const QString& LegendText4,
                const QString& LegendText5, int LegendLocation, int ShowY2Axis, const QString& Y2AxisTitle,
                int ValueScaleAutoY2, double ValueScaleMinY2, double ValueScaleMaxY2, int ValueScaleMinorY2,
                int ValueScaleMajorY2, int Y2AxisOrientation, const QString& LegendText6,
                const QString& NoScrubSeries, int DontSetGraphData)
{
    // The values are matched to the fields of ChartSetUp by position. A field added or moved there
    // must be added or moved here too, as neighbours of the same type would change places without
    // a compile error.
    SetUpChart(chart, ChartSetUp{ChartData, ChartType, Title, XAxisTitle, YAxisTitle, ForReport, ShowLegend,
                                 LegendText1, LegendText2, ValueScaleAuto, ValueScaleMin, ValueScaleMax,
                                 ValueScaleMinor, ValueScaleMajor, XAxisOrientation, YAxisOrientation, LegendText3,
                                 LegendText4, LegendText5, LegendLocation, ShowY2Axis, Y2AxisTitle, ValueScaleAutoY2,
                                 ValueScaleMinY2, ValueScaleMaxY2, ValueScaleMinorY2, ValueScaleMajorY2,
                                 Y2AxisOrientation, LegendText6, NoScrubSeries, DontSetGraphData});
}

void ResetChart(chart::MSChart& c, bool /*blnFlagA*/, bool blnEnabled, bool blnVisible, bool blnStacking,
                const QString& strTitle, const QString& strWidth, const QString& strLeft)
{
    // Flag A is a chart-wide switch this chart does not have; every caller passes False.
    c.Enabled(blnEnabled);
    c.Visible(blnVisible);
    c.TitleText(strTitle);
    c.Stacking(blnStacking);
    // Width and left come as text; text that is not numeric leaves the chart's own measure
    // unchanged.
    if (vb::IsNumeric(vb::Variant(strWidth))) c.Width(std::round(strWidth.toDouble()));
    if (vb::IsNumeric(vb::Variant(strLeft))) c.Left(std::round(strLeft.toDouble()));
    auto& plot = c.Plot();
    for (int s = 1; s <= plot.SeriesCollection().Count(); ++s) {
        auto& series = plot.SeriesCollection(s);
        // The type the last graph gave a series goes with it: the set-up's
        // tidying of the next graph reads each series' type, and must read
        // the chart type's own whatever was drawn before.
        series.SeriesType(chart::VtChSeriesTypeDefault);
        // Assigning fresh objects puts the pen, brush and markers back to their defaults. In
        // MSChart the data point index -1 addresses the series' points as a whole.
        series.Pen() = chart::ChartPen();
        series.DataPoints(-1).Brush() = chart::ChartBrush();
        series.DataPoints(-1).Marker() = chart::ChartMarker();
        series.DataPoints(-1).DataPointLabel().LocationType(chart::VtChLabelLocationTypeNone);
        series.SeriesMarker() = chart::ChartSeriesMarker();
        series.Position().Order(s);
        series.SecondaryAxis(false);
    }
    plot.xGap(0.5);
    plot.zGap(1);
    // The second axis is cleared here too, because SetUpChart writes its title only when that axis
    // is shown.
    for (int axis : {chart::VtChAxisIdX, chart::VtChAxisIdY, chart::VtChAxisIdY2})
        plot.Axis(axis).AxisTitle().Text(QString());
}

// Fills blanks with 0 in line series, so the line has a value at each point, and blanks out zeros
// and texts in the other series. The list of columns to leave holds array column numbers, so the
// first data column is 2. Entries are compared as written: a space after a comma prevents a match.
void ScrubChartData(chart::MSChart& c, const QString& strNoScrubSeries)
{
    const QStringList leave = strNoScrubSeries.split(QLatin1Char(','));
    chart::ChartGrid grid;
    try {
        grid = c.ChartData();
    } catch (...) {
        // A chart whose data cannot be read is left as it stands.
        return;
    }
    if (grid.empty()) return;
    // The grid read back runs from 0 with its labels in row 0 and column 0,
    // as an array from 1 would in rows 1 and columns 1: array column k is
    // grid column k - 1.  The series type is read with the chart's current
    // column set to the array column number, which stands one past the
    // series it belongs to; past the last series the setting fails and the
    // type read before it applies.
    const int cols = int(grid.front().size());
    // The starting type covers a chart whose first lookup below fails.
    int type = c.ColumnCount() >= 1 ? c.Plot().SeriesCollection(1).SeriesType() : chart::VtChSeriesType2dBar;
    for (int gc = 1; gc < cols; ++gc) {
        const int arrayCol = gc + 1;
        // A column left out does not update the type either, so a later failed lookup falls back
        // on the last column that was read.
        if (leave.contains(QString::number(arrayCol))) continue;
        try {
            c.Column(arrayCol);
            // With two series, grid column 1 reads the type of series 2; grid column 2 asks for
            // column 3, fails and keeps the type of series 2.
            type = c.Plot().SeriesCollection(arrayCol).SeriesType();
        } catch (...) {
        }
        const bool line = type == chart::VtChSeriesType3dLine || type == chart::VtChSeriesType2dLine;
        for (std::size_t r = 1; r < grid.size(); ++r) {
            if (std::size_t(gc) >= grid[r].size()) continue;
            vb::Variant& cell = grid[r][std::size_t(gc)];
            const bool empty = cell.IsEmpty() || cell.IsNull() || (cell.IsString() && cell.StringRef().isEmpty());
            if (line) {
                if (empty) cell = vb::Variant(0.0);
            } else if (empty) {
                cell = vb::Variant(QString());
            } else {
                // Starting from true means that a value whose conversion fails is blanked like a
                // zero.
                bool zero = true;
                try {
                    zero = vb::IsNumeric(cell) && cell.ToDouble() == 0;
                    if (!vb::IsNumeric(cell)) zero = true; // a text not comparable with 0
                } catch (...) {
                    zero = true;
                }
                if (zero) cell = vb::Variant(QString());
            }
        }
    }
    try {
        // If the chart refuses the tidied grid, the error is dropped and the set-up still
        // completes.
        c.ChartData(grid);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// The mail transfer file

EmailPMain::SpoolMessageFile WriteTransferFile(const TransferMessage& msg)
{
    const std::pair<const char*, const QString*> headers[] = {{"To", &msg.To},
                                                              {"From", &msg.From},
                                                              {"Cc", &msg.Cc},
                                                              {"Subject", &msg.Subject},
                                                              {"attachment", &msg.Attachment},
                                                              {"second attachment", &msg.Attachment2}};
    // A line break inside a header value would end that header and start another, so the message
    // is refused before anything is spooled. The body is not tested, since it may run over several
    // lines.
    for (const auto& [name, text] : headers)
        if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n')))
            vb::Raise(5, QStringLiteral("Report_Functions : WriteTransferFile"),
                      QStringLiteral("The e-mail's %1 holds a line break and cannot be sent.").arg(QLatin1String(name)));

    EmailPMain::SpoolMessage spooled;
    spooled.to = msg.To;
    spooled.from = msg.From;
    spooled.cc = msg.Cc;
    spooled.subject = msg.Subject;
    // The first attachment stays ahead of the second, and an empty one adds no entry.
    for (const QString* a : {&msg.Attachment, &msg.Attachment2})
        if (!a->isEmpty()) spooled.attachments << *a;
    spooled.body = msg.Body;
    return EmailPMain::NewSpoolMessage(spooled);
}

namespace {
// Null until SetEmailDetailsAsker is called, so whoever gets it has to test it before calling. A
// later setting replaces the earlier one.
EmailDetailsAsker g_asker = nullptr;
}

void SetEmailDetailsAsker(EmailDetailsAsker asker) { g_asker = asker; }
EmailDetailsAsker GetEmailDetailsAsker() { return g_asker; }

QString SupportMailbox()
{
    return QStringLiteral("support@xavora.invalid");
}

// ---------------------------------------------------------------------------
// Report utilities

bool OpenReportRS(std::shared_ptr<jet::ado::Recordset>& rs, const QString& strSQL, bool blnSort, bool blnWaitForCache,
                  bool blnSilent, QString* strError)
{
    QString err;
    const bool ok = xavora::DAO_ADO->OpenReportADORecordset(rs, strSQL, blnSort, blnWaitForCache, &err);
    // Filled whether or not the opening worked and whether or not a box is shown, so a silent
    // caller can still report the reason.
    if (strError) *strError = err;
    if (!ok && !blnSilent) {
        // A report that cannot be opened is shown as an error and comes back
        // without lines; the program goes on.
        const ErrorHandling::ErrorBoxText box =
            ErrorHandling::ErrorText(0, QStringLiteral("Error in: OpenReportADORecordset\r\nDescription: ") + err, {});
        forms::MsgBox(box.prompt, forms::vbCritical | forms::vbOKOnly);
    }
    return ok;
}

jet::RecordsetPtr GetReportGroupsRS(const QString& strKind)
{
    QString sql = QStringLiteral("SELECT RGID, RGType, RGDesc FROM ReportGroup");
    // An empty kind lists all groups. The kind goes through SqlQuote because it becomes a text
    // literal in the statement.
    if (!strKind.isEmpty()) sql += QStringLiteral(" WHERE RGType = ") + ulvshared::SqlQuote(strKind);
    sql += QStringLiteral(" ORDER BY RGDesc");
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenDynaset);
}

jet::RecordsetPtr GetReportGroupContentsRS(long lngGroup)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM ReportGroupContents WHERE RGCRGID = %1 ORDER BY RGCNo").arg(lngGroup),
        jet::dbOpenDynaset);
    // A DAO dynaset counts only the rows visited so far, so going to the last one makes
    // RecordCount complete. The caller gets the recordset standing on the last row and must move
    // to the first before reading through it; an empty one stays at its end.
    if (!rs->EOF_()) rs->MoveLast();
    return rs;
}

void ShowSearchingRow(forms::FlexGridModel& grid, long lngTextColour, bool blnBackground)
{
    grid.Redraw(false);
    // Clears the row data before the rows are cut down, so the row that stays does not carry a
    // value from an earlier result.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) grid.RowData(r, 0);
    grid.Rows(grid.FixedRows() + 1);
    const long row = grid.FixedRows();
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(row, c, QStringLiteral("Searching..."));
    // The same text stands in each cell, so the merged row shows it once across the grid.
    grid.MergeRow(row, true);
    grid.select(row, 0, row, grid.Cols() - 1);
    const long fill = grid.FillStyle();
    // With this fill style the cell settings below apply to the whole selection and not just to
    // the current cell. The earlier style is put back afterwards, as other code using the grid may
    // count on it.
    grid.FillStyle(1);
    grid.CellAlignment(1);
    grid.CellFontSize(9);
    grid.CellFontBold(false);
    grid.CellFontUnderline(false);
    grid.CellForeColor(lngTextColour);
    if (blnBackground) grid.CellBackColor(forms::vbWindowBackground);
    grid.FillStyle(fill);
    grid.Redraw(true);
}

// Returns how many whole times the divisor goes into the amount and takes that part off the amount
// itself. 1234.56 by 1000 returns 1 and leaves 234.56. A divisor of zero or less returns 0 and
// leaves the amount unchanged.
long SplitOffQuotient(vb::Currency& curAmount, long lngDivisor)
{
    if (lngDivisor <= 0) return 0;
    const vb::Currency q = vb::Currency::FromDouble(curAmount.ToDouble() / double(lngDivisor));
    QString text = QString::number(q.ToDouble(), 'f', 4);
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) text = QStringLiteral("0");
    // Cutting the text at the decimal point drops the fraction without rounding up.
    const long whole = text.section(QLatin1Char('.'), 0, 0).toLong();
    curAmount = curAmount - vb::Currency::FromDouble(double(whole) * lngDivisor);
    return whole;
}

// Works through millions, thousands and units, each on what the last one left. 1234.56 gives "One
// Thousand Two Hundred and Thirty Four Pounds 56p".
QString AmountInWords(vb::Currency curAmount)
{
    static const char* const ones[] = {"",        "One",     "Two",       "Three",    "Four",
                                       "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                       "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                       "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    static const char* const tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    // Takes 0 to 99. Zero gives no text, and other numbers end in a space, so the pieces can be
    // joined directly.
    auto words = [&](long n) {
        QString out;
        if (n < 20) {
            if (n > 0) out += QLatin1String(ones[n]) + QLatin1Char(' ');
        } else {
            out += QLatin1String(tens[n / 10]) + QLatin1Char(' ');
            if (n % 10) out += QLatin1String(ones[n % 10]) + QLatin1Char(' ');
        }
        return out;
    };
    // Kept because the loop wears the amount down, while the choice between Pound and Pounds
    // depends on the full figure.
    const double original = curAmount.ToDouble();
    vb::Currency rest = curAmount;
    QString out;
    const std::pair<long, const char*> groups[] = {{1000000, "Million "}, {1000, "Thousand "}, {1, ""}};
    for (const auto& [divisor, name] : groups) {
        const long value = SplitOffQuotient(rest, divisor);
        if (value <= 0) continue;
        const long h = value / 100, r = value % 100;
        if (h > 0) {
            out += words(h) + QStringLiteral("Hundred ");
            if (r > 0) out += QStringLiteral("and ");
        } else if (r > 0 && !out.isEmpty()) {
            // Joins a group below one hundred to the words before it: 1005 gives "One Thousand and
            // Five Pounds Only".
            out += QStringLiteral("and ");
        }
        out += words(r) + QLatin1String(name);
    }
    // Below one pound the loop has no whole pounds to name, so 0.50 reads "Zero Pounds 50p". From
    // 1 up to just under 2 the singular is used.
    if (original < 1) out = QStringLiteral("Zero Pounds ");
    else if (original < 2) out += QStringLiteral("Pound ");
    else out += QStringLiteral("Pounds ");
    if (rest.raw != 0) {
        // Two decimals keep the leading zero, so 0.05 gives "05p".
        const QString pence = QString::number(rest.ToDouble(), 'f', 2);
        out += pence.right(2) + QStringLiteral("p");
    } else {
        out += QStringLiteral("Only");
    }
    return out;
}

} // namespace Report_Functions
