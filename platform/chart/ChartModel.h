#pragma once
// The chart control's model: a data grid of labelled rows (categories) and
// columns (series), the plot with its series, axes and value scales, the
// legend, the title and the footnote.  Member names and constant values are
// those the system's code sets on its charts.  The model carries no widget:
// the chart control (MSChart.h) wraps one for forms, and a report page or a
// PDF draws it straight through render().
//
// Units: lengths (pen widths, marker sizes, positions) are twips.  Colours
// are set by their red, green and blue parts.
#include "platform/vb/Variant.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QPainter;

namespace chart {

// Chart types (chartType).
enum ChartTypeConst {
    VtChChartType3dBar = 0, VtChChartType2dBar = 1, VtChChartType3dLine = 2, VtChChartType2dLine = 3,
    VtChChartType3dArea = 4, VtChChartType2dArea = 5, VtChChartType3dStep = 6, VtChChartType2dStep = 7,
    VtChChartType3dCombination = 8, VtChChartType2dCombination = 9, VtChChartType2dPie = 14,
    VtChChartType2dXY = 16
};
// Series types (SeriesType).
enum SeriesTypeConst {
    VtChSeriesTypeDefault = -1, VtChSeriesType3dBar = 0, VtChSeriesType2dBar = 1,
    VtChSeriesType3dLine = 5, VtChSeriesType2dLine = 6, VtChSeriesType3dArea = 7,
    VtChSeriesType2dArea = 8, VtChSeriesType3dStep = 9, VtChSeriesType2dStep = 10,
    VtChSeriesType2dXY = 11, VtChSeriesType2dPie = 24
};
// Parts of the chart (TwipsToChartPart, SelectPart).
enum PartTypeConst {
    VtChPartTypeChart = 0, VtChPartTypeTitle = 1, VtChPartTypeFootnote = 2, VtChPartTypeLegend = 3,
    VtChPartTypePlot = 4, VtChPartTypeSeries = 5, VtChPartTypeSeriesLabel = 6, VtChPartTypePoint = 7,
    VtChPartTypePointLabel = 8, VtChPartTypeAxis = 9, VtChPartTypeAxisLabel = 10,
    VtChPartTypeAxisTitle = 11
};
// Axes of the plot.
enum AxisIdConst { VtChAxisIdX = 0, VtChAxisIdY = 1, VtChAxisIdY2 = 2, VtChAxisIdZ = 3 };
// Legend locations.
enum LocationTypeConst {
    VtChLocationTypeTopLeft = 0, VtChLocationTypeTop = 1, VtChLocationTypeTopRight = 2,
    VtChLocationTypeLeft = 3, VtChLocationTypeRight = 4, VtChLocationTypeBottomLeft = 5,
    VtChLocationTypeBottom = 6, VtChLocationTypeBottomRight = 7, VtChLocationTypeCustom = 8
};
// Text orientation of axis titles.
enum OrientationConst {
    VtOrientationHorizontal = 0, VtOrientationVertical = 1, VtOrientationUp = 2, VtOrientationDown = 3
};
// Pen styles.
enum PenStyleConst {
    VtPenStyleNull = 0, VtPenStyleSolid = 1, VtPenStyleDashed = 2, VtPenStyleDotted = 3,
    VtPenStyleDashDot = 4, VtPenStyleDashDotDot = 5
};
// Fill (brush) styles.
enum BrushStyleConst { VtBrushStyleNull = 0, VtBrushStyleSolid = 1, VtBrushStylePattern = 2, VtBrushStyleHatched = 3 };
// Marker styles.
enum MarkerStyleConst {
    VtMarkerStyleDash = 0, VtMarkerStylePlus = 1, VtMarkerStyleX = 2, VtMarkerStyleStar = 3,
    VtMarkerStyleCircle = 4, VtMarkerStyleSquare = 5, VtMarkerStyleDiamond = 6,
    VtMarkerStyleUpTriangle = 7, VtMarkerStyleDownTriangle = 8, VtMarkerStyleFilledCircle = 9,
    VtMarkerStyleFilledSquare = 10, VtMarkerStyleFilledDiamond = 11,
    VtMarkerStyleFilledUpTriangle = 12, VtMarkerStyleFilledDownTriangle = 13,
    VtMarkerStyle3dBall = 14, VtMarkerStyleNull = 15
};
// Data point label locations.
enum LabelLocationConst {
    VtChLabelLocationTypeNone = 0, VtChLabelLocationTypeAbove = 1, VtChLabelLocationTypeBelow = 2,
    VtChLabelLocationTypeCenter = 3, VtChLabelLocationTypeBase = 4, VtChLabelLocationTypeInside = 5,
    VtChLabelLocationTypeOutside = 6, VtChLabelLocationTypeLeft = 7, VtChLabelLocationTypeRight = 8
};
// Axis scale types.
enum ScaleTypeConst { VtChScaleTypeLinear = 0, VtChScaleTypeLogarithmic = 1, VtChScaleTypePercent = 2 };

class ChartModel;

// A colour set by parts (VtColor, FillColor ...).
class VtColor {
public:
    VtColor() = default;
    VtColor(int r, int g, int b) : m_c(r, g, b) {}
    void Set(int red, int green, int blue) { m_c.setRgb(clamp(red), clamp(green), clamp(blue)); m_auto = false; }
    int Red() const { return m_c.red(); }
    void Red(int v) { m_c.setRed(clamp(v)); m_auto = false; }
    int Green() const { return m_c.green(); }
    void Green(int v) { m_c.setGreen(clamp(v)); m_auto = false; }
    int Blue() const { return m_c.blue(); }
    void Blue(int v) { m_c.setBlue(clamp(v)); m_auto = false; }
    // True while the colour has not been set: the chart's palette applies.
    bool Automatic() const { return m_auto; }
    void Automatic(bool v) { m_auto = v; }
    QColor qcolor() const { return m_c; }
private:
    static int clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
    QColor m_c{0, 0, 0};
    bool m_auto = true;
};

class ChartPen {
public:
    chart::VtColor& VtColor() { return m_color; }
    const chart::VtColor& VtColor() const { return m_color; }
    double Width() const { return m_width; }          // twips
    void Width(double v) { m_width = v < 0 ? 0 : v; }
    int Style() const { return m_style; }             // PenStyleConst
    void Style(int v) { m_style = v; }
private:
    chart::VtColor m_color;
    double m_width = 15;
    int m_style = VtPenStyleSolid;
};

class ChartBrush {
public:
    chart::VtColor& FillColor() { return m_fill; }
    const chart::VtColor& FillColor() const { return m_fill; }
    chart::VtColor& PatternColor() { return m_pattern; }
    const chart::VtColor& PatternColor() const { return m_pattern; }
    int Style() const { return m_style; }             // BrushStyleConst
    void Style(int v) { m_style = v; }
    int Index() const { return m_index; }             // pattern or hatch number
    void Index(int v) { m_index = v; }
private:
    chart::VtColor m_fill, m_pattern;
    int m_style = VtBrushStyleSolid;
    int m_index = 0;
};

class ChartMarker {
public:
    bool Visible() const { return m_visible; }
    void Visible(bool v) { m_visible = v; m_visibleSet = true; }
    bool VisibleSet() const { return m_visibleSet; }
    double Size() const { return m_size; }            // twips
    void Size(double v) { m_size = v < 0 ? 0 : v; }
    int Style() const { return m_style; }             // MarkerStyleConst
    void Style(int v) { m_style = v; }
    ChartPen& Pen() { return m_pen; }
    const ChartPen& Pen() const { return m_pen; }
    ChartBrush& FillColorBrush() { return m_brush; }
    const ChartBrush& FillColorBrush() const { return m_brush; }
private:
    bool m_visible = false, m_visibleSet = false;
    double m_size = 120;
    int m_style = VtMarkerStyleFilledSquare;
    ChartPen m_pen;
    ChartBrush m_brush;
};

class ChartFrame {
public:
    int Style() const { return m_style; }             // 0 none, 1 single line ...
    void Style(int v) { m_style = v; }
private:
    int m_style = 0;
};

class ChartFill {
public:
    int Style() const { return m_style; }             // 0 none, 1 brush
    void Style(int v) { m_style = v; }
    ChartBrush& Brush() { return m_brush; }
    const ChartBrush& Brush() const { return m_brush; }
private:
    int m_style = 0;
    ChartBrush m_brush;
};

class ChartBackdrop {
public:
    ChartFrame& Frame() { return m_frame; }
    const ChartFrame& Frame() const { return m_frame; }
    ChartFill& Fill() { return m_fill; }
    const ChartFill& Fill() const { return m_fill; }
private:
    ChartFrame m_frame;
    ChartFill m_fill;
};

class ChartDataPointLabel {
public:
    int LocationType() const { return m_location; }   // LabelLocationConst
    void LocationType(int v) { m_location = v; }
    ChartBackdrop& Backdrop() { return m_backdrop; }
    const ChartBackdrop& Backdrop() const { return m_backdrop; }
private:
    int m_location = VtChLabelLocationTypeNone;
    ChartBackdrop m_backdrop;
};

class ChartDataPoint {
public:
    ChartBrush& Brush() { return m_brush; }
    const ChartBrush& Brush() const { return m_brush; }
    ChartMarker& Marker() { return m_marker; }
    const ChartMarker& Marker() const { return m_marker; }
    ChartDataPointLabel& DataPointLabel() { return m_label; }
    const ChartDataPointLabel& DataPointLabel() const { return m_label; }
private:
    ChartBrush m_brush;
    ChartMarker m_marker;
    ChartDataPointLabel m_label;
};

class ChartSeriesPosition {
public:
    int Order() const { return m_order; }
    void Order(int v) { m_order = v; }
    bool Hidden() const { return m_hidden; }
    void Hidden(bool v) { m_hidden = v; }
    bool Excluded() const { return m_excluded; }
    void Excluded(bool v) { m_excluded = v; }
private:
    int m_order = 0;
    bool m_hidden = false, m_excluded = false;
};

class ChartSeriesMarker {
public:
    bool Auto() const { return m_auto; }
    void Auto(bool v) { m_auto = v; }
    bool Show() const { return m_show; }
    void Show(bool v) { m_show = v; }
private:
    bool m_auto = true, m_show = false;
};

// One series: one column of the data grid.
class ChartSeries {
public:
    ChartSeries(ChartModel* owner, int number) : m_owner(owner), m_number(number) {}

    // The drawing type: the type set on the series, or the one its chart type gives.
    int SeriesType() const;
    void SeriesType(int v);
    bool SecondaryAxis() const { return m_secondary; }
    void SecondaryAxis(bool v) { m_secondary = v; }
    ChartPen& Pen() { return m_pen; }
    const ChartPen& Pen() const { return m_pen; }
    // Legend text: the column's label.
    QString LegendText() const;
    void LegendText(const QString& v);
    bool ShowLine() const { return m_showLine; }
    void ShowLine(bool v) { m_showLine = v; }
    ChartSeriesPosition& Position() { return m_position; }
    const ChartSeriesPosition& Position() const { return m_position; }
    ChartSeriesMarker& SeriesMarker() { return m_seriesMarker; }
    const ChartSeriesMarker& SeriesMarker() const { return m_seriesMarker; }
    // Points: -1 is the default of every point of the series; 1.. one point,
    // which starts as a copy of the default the first time it is reached.
    ChartDataPoint& DataPoints(int index);
    // The look a point is drawn with.
    const ChartDataPoint& pointLook(int index) const;
    int number() const { return m_number; }

private:
    ChartModel* m_owner;
    int m_number;
    int m_type = VtChSeriesTypeDefault;
    bool m_secondary = false;
    bool m_showLine = true;
    ChartPen m_pen;
    ChartSeriesPosition m_position;
    ChartSeriesMarker m_seriesMarker;
    ChartDataPoint m_default;
    std::map<int, ChartDataPoint> m_points;
    friend class ChartModel;
};

class ChartSeriesCollection {
public:
    explicit ChartSeriesCollection(ChartModel* owner) : m_owner(owner) {}
    int Count() const;
    // 1-based; a number outside 1..Count raises error 9.
    ChartSeries& Item(int index);
    const ChartSeries& Item(int index) const;
    ChartSeries& operator()(int index) { return Item(index); }
private:
    ChartModel* m_owner;
};

class ChartValueScale {
public:
    bool Auto() const { return m_auto; }
    void Auto(bool v) { m_auto = v; }
    double Minimum() const { return m_min; }
    void Minimum(double v) { m_min = v; m_auto = false; }
    double Maximum() const { return m_max; }
    void Maximum(double v) { m_max = v; m_auto = false; }
    int MajorDivision() const { return m_major; }
    void MajorDivision(int v) { m_major = v; m_auto = false; }
    int MinorDivision() const { return m_minor; }
    void MinorDivision(int v) { m_minor = v; m_auto = false; }
private:
    bool m_auto = true;
    double m_min = 0, m_max = 100;
    int m_major = 5, m_minor = 0;
};

class ChartAxisScale {
public:
    bool Hide() const { return m_hide; }
    void Hide(bool v) { m_hide = v; m_hideSet = true; }
    bool HideSet() const { return m_hideSet; }
    int Type() const { return m_type; }               // ScaleTypeConst
    void Type(int v) { m_type = v; }
    int LogBase() const { return m_logBase; }
    void LogBase(int v) { m_logBase = v < 2 ? 10 : v; }
private:
    bool m_hide = false, m_hideSet = false;
    int m_type = VtChScaleTypeLinear;
    int m_logBase = 10;
};

class ChartCategoryScale {
public:
    bool Auto() const { return m_auto; }
    void Auto(bool v) { m_auto = v; }
    int DivisionsPerLabel() const { return m_perLabel; }
    void DivisionsPerLabel(int v) { m_perLabel = v < 1 ? 1 : v; m_auto = false; }
    int DivisionsPerTick() const { return m_perTick; }
    void DivisionsPerTick(int v) { m_perTick = v < 1 ? 1 : v; m_auto = false; }
    bool LabelTick() const { return m_labelTick; }
    void LabelTick(bool v) { m_labelTick = v; }
private:
    bool m_auto = true;
    int m_perLabel = 1, m_perTick = 1;
    bool m_labelTick = false;
};

class ChartTextLayout {
public:
    int Orientation() const { return m_orientation; } // OrientationConst
    void Orientation(int v) { m_orientation = v; }
private:
    int m_orientation = VtOrientationHorizontal;
};

class ChartAxisTitle {
public:
    QString Text() const { return m_text; }
    void Text(const QString& v) { m_text = v; }
    bool Visible() const { return m_visible; }
    void Visible(bool v) { m_visible = v; }
    ChartTextLayout& TextLayout() { return m_layout; }
    const ChartTextLayout& TextLayout() const { return m_layout; }
private:
    QString m_text;
    bool m_visible = true;
    ChartTextLayout m_layout;
};

class ChartAxisGrid {
public:
    ChartPen& MajorPen() { return m_major; }
    const ChartPen& MajorPen() const { return m_major; }
    ChartPen& MinorPen() { return m_minor; }
    const ChartPen& MinorPen() const { return m_minor; }
private:
    ChartPen m_major, m_minor;
};

class ChartAxis {
public:
    ChartAxis();
    ChartValueScale& ValueScale() { return m_value; }
    const ChartValueScale& ValueScale() const { return m_value; }
    ChartAxisScale& AxisScale() { return m_scale; }
    const ChartAxisScale& AxisScale() const { return m_scale; }
    ChartCategoryScale& CategoryScale() { return m_category; }
    const ChartCategoryScale& CategoryScale() const { return m_category; }
    ChartAxisTitle& AxisTitle() { return m_title; }
    const ChartAxisTitle& AxisTitle() const { return m_title; }
    ChartAxisGrid& AxisGrid() { return m_grid; }
    const ChartAxisGrid& AxisGrid() const { return m_grid; }
private:
    ChartValueScale m_value;
    ChartAxisScale m_scale;
    ChartCategoryScale m_category;
    ChartAxisTitle m_title;
    ChartAxisGrid m_grid;
};

class ChartPlot {
public:
    explicit ChartPlot(ChartModel* owner) : m_series(owner) {}
    ChartSeriesCollection& SeriesCollection() { return m_series; }
    const ChartSeriesCollection& SeriesCollection() const { return m_series; }
    ChartSeries& SeriesCollection(int index) { return m_series.Item(index); }
    // Axis by id (AxisIdConst); an unknown id raises error 9.
    ChartAxis& Axis(int axisId);
    const ChartAxis& Axis(int axisId) const;
    // Space between bar clusters as a share of one bar's width.
    double xGap() const { return m_xGap; }
    void xGap(double v) { m_xGap = v < 0 ? 0 : v; }
    double zGap() const { return m_zGap; }
    void zGap(double v) { m_zGap = v < 0 ? 0 : v; }
    bool UniformAxis() const { return m_uniform; }
    void UniformAxis(bool v) { m_uniform = v; }
private:
    ChartSeriesCollection m_series;
    ChartAxis m_axes[4];
    double m_xGap = 0.5, m_zGap = 1.0;
    bool m_uniform = true;
};

class ChartLocation {
public:
    int LocationType() const { return m_type; }       // LocationTypeConst
    void LocationType(int v) { m_type = v; }
    bool Visible() const { return m_visible; }
    void Visible(bool v) { m_visible = v; }
private:
    int m_type = VtChLocationTypeRight;
    bool m_visible = true;
};

class ChartLegend {
public:
    ChartLocation& Location() { return m_location; }
    const ChartLocation& Location() const { return m_location; }
private:
    ChartLocation m_location;
};

class ChartTitle {
public:
    QString Text() const { return m_text; }
    void Text(const QString& v) { m_text = v; }
    ChartLocation& Location() { return m_location; }
    const ChartLocation& Location() const { return m_location; }
private:
    QString m_text;
    ChartLocation m_location;
};

// Rows of cells; see ChartModel::ChartData.
using ChartGrid = std::vector<std::vector<vb::Variant>>;

class ChartDataGrid {
public:
    explicit ChartDataGrid(ChartModel* owner) : m_owner(owner) {}
    // Writes one cell (1-based); nullFlag true leaves the cell blank.
    void SetData(int row, int column, double value, bool nullFlag);
    void GetData(int row, int column, double& value, bool& nullFlag) const;
    int RowCount() const;
    int ColumnCount() const;
    void SetSize(int rowLabelCount, int columnLabelCount, int rowCount, int columnCount);
private:
    ChartModel* m_owner;
};

// One part of the chart found under a point or selected.
struct ChartPart {
    int part = VtChPartTypeChart;
    int index1 = 0, index2 = 0, index3 = 0, index4 = 0;
    bool operator==(const ChartPart&) const = default;
};

class ChartModel {
public:
    ChartModel();
    virtual ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    int chartType() const { return m_chartType; }
    // Changing to a type other than combination puts every series back to
    // the type the chart gives it.  An unknown type raises error 380.
    void chartType(int v);

    int RowCount() const { return m_rows; }
    void RowCount(int v);
    int ColumnCount() const { return m_cols; }
    void ColumnCount(int v);
    // The current cell; a number outside 1..RowCount (ColumnCount) raises error 380.
    int Row() const { return m_row; }
    void Row(int v);
    int Column() const { return m_col; }
    void Column(int v);
    // The current cell's value as text ("" for a blank cell); setting "" blanks it.
    QString Data() const;
    void Data(const QString& v);
    QString RowLabel() const;
    void RowLabel(const QString& v);
    QString ColumnLabel() const;
    void ColumnLabel(const QString& v);
    ChartDataGrid& DataGrid() { return m_grid; }

    // The whole grid.  Set: row 0 holds column labels when its cells beyond
    // the first are texts, column 0 row labels when its cells are texts; the
    // other cells are values (numbers, numeric texts; anything else is blank).
    // Read: always a label row and a label column (cell [0][0] is Empty),
    // blank cells Empty.  A Variant holding an array of row arrays is taken too.
    ChartGrid ChartData() const;
    void ChartData(const ChartGrid& data);
    void ChartData(const vb::Variant& data);

    bool Stacking() const { return m_stacking; }
    void Stacking(bool v) { m_stacking = v; }
    bool ShowLegend() const { return m_showLegend; }
    void ShowLegend(bool v) { m_showLegend = v; }
    ChartLegend& Legend() { return m_legend; }
    const ChartLegend& Legend() const { return m_legend; }
    ChartTitle& Title() { return m_title; }
    const ChartTitle& Title() const { return m_title; }
    QString TitleText() const { return m_title.Text(); }
    void TitleText(const QString& v) { m_title.Text(v); }
    ChartTitle& Footnote() { return m_footnote; }
    const ChartTitle& Footnote() const { return m_footnote; }
    QString FootnoteText() const { return m_footnote.Text(); }
    void FootnoteText(const QString& v) { m_footnote.Text(v); }
    ChartPlot& Plot() { return m_plot; }
    const ChartPlot& Plot() const { return m_plot; }
    // Background of the whole chart (&H00BBGGRR).
    QColor backgroundColour() const { return m_background; }
    void backgroundColour(const QColor& c) { m_background = c; }
    QFont baseFont() const { return m_font; }
    void baseFont(const QFont& f) { m_font = f; }

    // The selected part (SelectPart / GetSelectedPart); part 0 = the chart as a whole.
    void SelectPart(int part, int index1, int index2, int index3, int index4);
    void GetSelectedPart(int& part, int& index1, int& index2, int& index3, int& index4) const;
    ChartPart selectedPart() const { return m_selected; }

    // Draws the chart into target (in the painter's units).  unitsPerTwip is
    // the size of one twip in those units: 1 for painters that work in twips
    // (report pages, PDF at 1440 dpi), 1/15 for screen pixels at 96 dpi.
    void render(QPainter& painter, const QRectF& target, double unitsPerTwip = 1.0) const;
    // The part under (x, y), in twips from the top left of a chart of the
    // given size in twips.
    ChartPart partAt(double x, double y, double widthTwips, double heightTwips) const;

    // Cell access for the renderer and callers in C++ (1-based; NaN = blank).
    double cell(int row, int column) const;
    bool cellIsBlank(int row, int column) const;
    // The default colour of a series when none is set.
    static QColor paletteColour(int series);

protected:
    virtual void changed() {}

private:
    void resize(int rows, int cols);
    void checkCell(int row, int column) const;
    ChartSeries& series(int n);
    const ChartSeries& series(int n) const;

    int m_chartType = VtChChartType2dBar;
    int m_rows = 0, m_cols = 0;
    int m_row = 1, m_col = 1;
    std::vector<std::vector<double>> m_data;   // [row-1][col-1]
    std::vector<QString> m_rowLabels, m_colLabels;
    std::vector<std::unique_ptr<ChartSeries>> m_series;
    ChartDataGrid m_grid;
    bool m_stacking = false;
    bool m_showLegend = false;
    ChartLegend m_legend;
    ChartTitle m_title, m_footnote;
    ChartPlot m_plot;
    QColor m_background{255, 255, 255};
    QFont m_font;
    ChartPart m_selected;

    friend class ChartSeries;
    friend class ChartSeriesCollection;
    friend class ChartDataGrid;
};

} // namespace chart
