/*
 * Holds a chart's grid of values and labels, together with the settings of its series, axes and
 * selected part, and keeps them in step. Cells, labels and counts live in ChartModel; the data
 * grid, the series and the series collection hold a pointer back to it and read or write its state
 * through that. Size changes go through resize(), which keeps one label per row and column and at
 * least one series object per column. Indexes are 1-based outside and shifted by one on access,
 * and a blank cell is stored as NaN. Edits to cells, labels or size end in the changed() hook,
 * which a derived class can override.
 */
#include "platform/chart/ChartModel.h"

#include "platform/vb/Error.h"

#include <cmath>
#include <limits>

namespace chart {

namespace {
const QString kSource = QStringLiteral("MSChart");
// NaN compares unequal to itself, so a blank is found with std::isnan and not with ==.
constexpr double kBlank = std::numeric_limits<double>::quiet_NaN();

[[noreturn]] void invalidIndex() { vb::Raise(9, kSource, QStringLiteral("Subscript out of range")); }
[[noreturn]] void invalidValue() { vb::Raise(380, kSource, QStringLiteral("Invalid property value")); }

bool knownChartType(int t)
{
    // Accepts 0 to 9, 14 and 16; the numbers between, such as 10 or 15, name no chart type.
    return (t >= 0 && t <= 9) || t == VtChChartType2dPie || t == VtChChartType2dXY;
}

// A cell value from a Variant: numbers and numeric texts; anything else blank.
double cellValue(const vb::Variant& v)
{
    // Tested before any conversion, so an Empty or Null cell stays blank and cannot turn into a
    // number such as 0.
    if (v.IsEmpty() || v.IsNull() || v.IsArray() || v.IsObject())
        return kBlank;
    if (v.IsString()) {
        double d = 0;
        return vb::TryParseNumber(v.StringRef(), d) ? d : kBlank;
    }
    try {
        // A failed conversion raises vb::Error; it is caught here so that one bad cell becomes
        // blank and the rest of the grid still loads.
        return v.ToDouble();
    } catch (const vb::Error&) {
        return kBlank;
    }
}
} // namespace

// ---------------------------------------------------------------- series

int ChartSeries::SeriesType() const
{
    // The series' own type counts only in a combination chart; elsewhere the chart type decides. A
    // series left at the default in a combination is drawn as bars, 3D or 2D to match the chart.
    const int chartType = m_owner->chartType();
    if (m_type != VtChSeriesTypeDefault
        && (chartType == VtChChartType2dCombination || chartType == VtChChartType3dCombination))
        return m_type;
    switch (chartType) {
    case VtChChartType3dBar: return VtChSeriesType3dBar;
    case VtChChartType2dBar: return VtChSeriesType2dBar;
    case VtChChartType3dLine: return VtChSeriesType3dLine;
    case VtChChartType2dLine: return VtChSeriesType2dLine;
    case VtChChartType3dArea: return VtChSeriesType3dArea;
    case VtChChartType2dArea: return VtChSeriesType2dArea;
    case VtChChartType3dStep: return VtChSeriesType3dStep;
    case VtChChartType2dStep: return VtChSeriesType2dStep;
    case VtChChartType2dPie: return VtChSeriesType2dPie;
    case VtChChartType2dXY: return VtChSeriesType2dXY;
    case VtChChartType3dCombination: return VtChSeriesType3dBar;
    default: return VtChSeriesType2dBar;
    }
}

void ChartSeries::SeriesType(int v)
{
    // Checked before anything is stored, so a refused type leaves both series and chart as they
    // were.
    static const int known[] = {-1, 0, 1, 5, 6, 7, 8, 9, 10, 11, 24};
    bool ok = false;
    for (int k : known)
        ok = ok || k == v;
    if (!ok)
        invalidValue();
    m_type = v;
    // Giving a series of a plain chart a type of its own makes it a combination.
    const int chartType = m_owner->chartType();
    // SeriesType() still answers from the chart type here, because the chart is not yet a
    // combination. Setting 6 (2D line) on a 2D bar chart compares 6 with 1 and switches the chart
    // to 9; setting 1 changes nothing. On a pie or XY chart the type is stored but has no effect
    // until the chart is made a combination.
    if (v != VtChSeriesTypeDefault && chartType != VtChChartType2dCombination
        && chartType != VtChChartType3dCombination && chartType != VtChChartType2dPie
        && chartType != VtChChartType2dXY && v != SeriesType())
        m_owner->m_chartType = VtChChartType2dCombination;
}

QString ChartSeries::LegendText() const
{
    // A series object outlives its column when the grid shrinks; at() then throws
    // std::out_of_range instead of reading past the labels.
    return m_owner->m_colLabels.at(m_number - 1);
}

void ChartSeries::LegendText(const QString& v)
{
    m_owner->m_colLabels.at(m_number - 1) = v;
}

ChartDataPoint& ChartSeries::DataPoints(int index)
{
    if (index == -1)
        return m_default;
    if (index < 1 || index > m_owner->RowCount())
        invalidIndex();
    // Reaching a point creates its entry, even if the caller only reads, and later changes to the
    // default no longer affect it. Use pointLook() to look without creating. Map entries do not
    // move, so a returned reference survives later insertions.
    auto it = m_points.find(index);
    if (it == m_points.end())
        it = m_points.emplace(index, m_default).first;
    return it->second;
}

const ChartDataPoint& ChartSeries::pointLook(int index) const
{
    auto it = m_points.find(index);
    return it == m_points.end() ? m_default : it->second;
}

// Taken from the column count, since the model may keep more series objects than there are
// columns.
int ChartSeriesCollection::Count() const { return m_owner->ColumnCount(); }

ChartSeries& ChartSeriesCollection::Item(int index) { return m_owner->series(index); }
const ChartSeries& ChartSeriesCollection::Item(int index) const { return m_owner->series(index); }

// ---------------------------------------------------------------- axes, plot

ChartAxis::ChartAxis()
{
    // Set() also ends the automatic state of the colour, so this grey counts as a colour that was
    // set.
    m_grid.MajorPen().VtColor().Set(192, 192, 192);
    m_grid.MinorPen().Style(VtPenStyleNull);
}

ChartAxis& ChartPlot::Axis(int axisId)
{
    if (axisId < 0 || axisId > 3)
        invalidIndex();
    return m_axes[axisId];
}

const ChartAxis& ChartPlot::Axis(int axisId) const
{
    if (axisId < 0 || axisId > 3)
        invalidIndex();
    return m_axes[axisId];
}

// ---------------------------------------------------------------- data grid

void ChartDataGrid::SetData(int row, int column, double value, bool nullFlag)
{
    m_owner->checkCell(row, column);
    // Infinite values are stored as blank too, so cells written here are either finite or NaN.
    m_owner->m_data[row - 1][column - 1] = nullFlag || !std::isfinite(value) ? kBlank : value;
    m_owner->changed();
}

void ChartDataGrid::GetData(int row, int column, double& value, bool& nullFlag) const
{
    m_owner->checkCell(row, column);
    const double v = m_owner->m_data[row - 1][column - 1];
    nullFlag = std::isnan(v);
    // A blank reads as 0 with nullFlag true, so callers must test the flag to tell it from a real
    // zero.
    value = nullFlag ? 0.0 : v;
}

int ChartDataGrid::RowCount() const { return m_owner->RowCount(); }
int ChartDataGrid::ColumnCount() const { return m_owner->ColumnCount(); }

void ChartDataGrid::SetSize(int, int, int rowCount, int columnCount)
{
    if (rowCount < 0 || columnCount < 0)
        invalidValue();
    m_owner->resize(rowCount, columnCount);
}

// ---------------------------------------------------------------- model

ChartModel::ChartModel() : m_grid(this), m_plot(this)
{
    // Calls to changed() made during construction run the empty base version, as a derived class
    // does not exist yet.
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPixelSize(160);   // 8 points in twips
    m_plot.Axis(VtChAxisIdX).AxisGrid().MajorPen().Style(VtPenStyleNull);
    resize(5, 4);   // the control's grid on a new chart
    // Sample values from 1 to 10: row 1, column 2 gives (7 + 26) % 10 + 1 = 4.
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_cols; ++c)
            m_data[r - 1][c - 1] = (r * 7 + c * 13) % 10 + 1;
}

ChartModel::~ChartModel() = default;

void ChartModel::chartType(int v)
{
    if (!knownChartType(v))
        invalidValue();
    m_chartType = v;
    // Types set on series would otherwise reappear when the chart next became a combination.
    if (v != VtChChartType2dCombination && v != VtChChartType3dCombination)
        for (auto& s : m_series)
            s->m_type = VtChSeriesTypeDefault;
    changed();
}

// Callers must refuse negative sizes first, since the vectors would take them as huge unsigned
// ones. Cells and labels inside both the old and new size are kept.
void ChartModel::resize(int rows, int cols)
{
    m_data.resize(rows);
    for (auto& r : m_data)
        r.resize(cols, kBlank);
    // Old sizes come from the label vectors, not m_rows, because ChartData() clears the labels
    // beforehand and relies on all of them being made anew. Growing from 2 to 4 rows adds only R3
    // and R4.
    const int oldRows = static_cast<int>(m_rowLabels.size());
    const int oldCols = static_cast<int>(m_colLabels.size());
    m_rowLabels.resize(rows);
    m_colLabels.resize(cols);
    for (int r = oldRows; r < rows; ++r)
        m_rowLabels[r] = QStringLiteral("R%1").arg(r + 1);
    for (int c = oldCols; c < cols; ++c)
        m_colLabels[c] = QStringLiteral("C%1").arg(c + 1);
    // Series are added but never removed, so a column that is dropped and added again gets its
    // pens and points back, though not its values or label.
    while (static_cast<int>(m_series.size()) < cols)
        m_series.push_back(std::make_unique<ChartSeries>(this, static_cast<int>(m_series.size()) + 1));
    m_rows = rows;
    m_cols = cols;
    // The current cell never goes below 1, even in an empty grid; checkCell() then refuses it when
    // a value is read or written.
    if (m_row > std::max(1, rows))
        m_row = std::max(1, rows);
    if (m_col > std::max(1, cols))
        m_col = std::max(1, cols);
    changed();
}

void ChartModel::RowCount(int v)
{
    if (v < 0)
        invalidValue();
    resize(v, m_cols);
}

void ChartModel::ColumnCount(int v)
{
    if (v < 0)
        invalidValue();
    resize(m_rows, v);
}

void ChartModel::Row(int v)
{
    if (v < 1 || v > m_rows)
        invalidValue();
    m_row = v;
}

void ChartModel::Column(int v)
{
    if (v < 1 || v > m_cols)
        invalidValue();
    m_col = v;
}

void ChartModel::checkCell(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > m_cols)
        invalidIndex();
}

QString ChartModel::Data() const
{
    checkCell(m_row, m_col);
    const double v = m_data[m_row - 1][m_col - 1];
    return std::isnan(v) ? QString() : vb::CStr(vb::Variant(v));
}

void ChartModel::Data(const QString& v)
{
    checkCell(m_row, m_col);
    m_data[m_row - 1][m_col - 1] = cellValue(vb::Variant(v));
    changed();
}

QString ChartModel::RowLabel() const
{
    checkCell(m_row, std::max(1, m_col));
    return m_rowLabels[m_row - 1];
}

void ChartModel::RowLabel(const QString& v)
{
    if (m_row < 1 || m_row > m_rows)
        invalidIndex();
    m_rowLabels[m_row - 1] = v;
    changed();
}

QString ChartModel::ColumnLabel() const
{
    if (m_col < 1 || m_col > m_cols)
        invalidIndex();
    return m_colLabels[m_col - 1];
}

void ChartModel::ColumnLabel(const QString& v)
{
    if (m_col < 1 || m_col > m_cols)
        invalidIndex();
    m_colLabels[m_col - 1] = v;
    changed();
}

double ChartModel::cell(int row, int column) const
{
    // Unlike Data(), a position outside the grid reads as blank and raises nothing.
    if (row < 1 || row > m_rows || column < 1 || column > m_cols)
        return kBlank;
    return m_data[row - 1][column - 1];
}

bool ChartModel::cellIsBlank(int row, int column) const { return std::isnan(cell(row, column)); }

ChartGrid ChartModel::ChartData() const
{
    ChartGrid g(m_rows + 1, std::vector<vb::Variant>(m_cols + 1));
    for (int c = 1; c <= m_cols; ++c)
        g[0][c] = m_colLabels[c - 1];
    for (int r = 1; r <= m_rows; ++r) {
        g[r][0] = m_rowLabels[r - 1];
        for (int c = 1; c <= m_cols; ++c) {
            const double v = m_data[r - 1][c - 1];
            if (!std::isnan(v))
                g[r][c] = v;
        }
    }
    return g;
}

void ChartModel::ChartData(const ChartGrid& data)
{
    if (data.empty()) {
        resize(0, 0);
        return;
    }
    // Rows may differ in length: the widest sets the column count, and at() supplies Empty for
    // cells a shorter row lacks.
    std::size_t width = 0;
    for (const auto& row : data)
        width = std::max(width, row.size());
    auto at = [&](std::size_t r, std::size_t c) -> const vb::Variant& {
        static const vb::Variant empty;
        return c < data[r].size() ? data[r][c] : empty;
    };
    // Labels: a first row of texts names the columns, a first column of texts the rows.
    bool headerRow = width > 1;
    // Cell [0][0] is not examined. Numeric texts count as texts here, so a first row of 5, "10",
    // "20" is taken as labels, not values.
    for (std::size_t c = 1; c < width && headerRow; ++c)
        headerRow = at(0, c).IsString();
    const std::size_t firstDataRow = headerRow ? 1 : 0;
    // Only rows below the header are tested, and a grid with nothing but a header row has no label
    // column.
    bool labelColumn = firstDataRow < data.size();
    for (std::size_t r = firstDataRow; r < data.size() && labelColumn; ++r)
        labelColumn = at(r, 0).IsString();
    const std::size_t firstDataCol = labelColumn ? 1 : 0;

    // With a header Empty, "A", "B" above a row "x", 1, 2, both offsets are 1, leaving 1 row and 2
    // columns.
    const int rows = static_cast<int>(data.size() - firstDataRow);
    const int cols = static_cast<int>(width > firstDataCol ? width - firstDataCol : 0);
    // Cleared first so that resize() starts from blanks and default labels; otherwise old labels
    // would survive where the new grid brings none. resize() calls changed() before the new values
    // are in, and the call at the end reports the filled grid.
    m_rowLabels.clear();
    m_colLabels.clear();
    m_data.clear();
    resize(rows, cols);
    for (int r = 0; r < rows; ++r) {
        if (labelColumn)
            m_rowLabels[r] = at(r + firstDataRow, 0).StringRef();
        for (int c = 0; c < cols; ++c)
            m_data[r][c] = cellValue(at(r + firstDataRow, c + firstDataCol));
    }
    if (headerRow)
        for (int c = 0; c < cols; ++c)
            m_colLabels[c] = at(0, c + firstDataCol).StringRef();
    changed();
}

void ChartModel::ChartData(const vb::Variant& data)
{
    if (!data.IsArray())
        vb::Raise(13, kSource);
    ChartGrid g;
    // An array of 3, 4, 5 becomes three rows of one column; nested arrays and single values may be
    // mixed.
    for (const vb::Variant& row : data.ArrayRef()) {
        if (row.IsArray())
            g.emplace_back(row.ArrayRef().begin(), row.ArrayRef().end());
        else
            g.push_back({row});   // a one-dimensional array: one value per row
    }
    ChartData(g);
}

ChartSeries& ChartModel::series(int n)
{
    // Checked against m_cols, not the size of m_series, so series kept from dropped columns stay
    // out of reach.
    if (n < 1 || n > m_cols)
        invalidIndex();
    return *m_series[n - 1];
}

const ChartSeries& ChartModel::series(int n) const
{
    if (n < 1 || n > m_cols)
        invalidIndex();
    return *m_series[n - 1];
}

void ChartModel::SelectPart(int part, int index1, int index2, int index3, int index4)
{
    // Only the part number is checked; the four indexes are stored as given.
    if (part < 0 || part > VtChPartTypeAxisTitle)
        invalidValue();
    m_selected = ChartPart{part, index1, index2, index3, index4};
    changed();
}

void ChartModel::GetSelectedPart(int& part, int& index1, int& index2, int& index3, int& index4) const
{
    part = m_selected.part;
    index1 = m_selected.index1;
    index2 = m_selected.index2;
    index3 = m_selected.index3;
    index4 = m_selected.index4;
}

QColor ChartModel::paletteColour(int series)
{
    static const QColor palette[] = {
        {0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
        {0, 0, 128}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 128, 128}, {128, 0, 128},
        {128, 128, 255}, {255, 128, 128}, {128, 255, 128}, {255, 128, 0}};
    const int n = static_cast<int>(sizeof palette / sizeof palette[0]);
    // Wraps round the 16 colours: series 17 gets the first again. Adding n before the second
    // remainder keeps the index from being negative, so series 0 gives (-1 + 16) % 16 = 15.
    return palette[((series - 1) % n + n) % n];
}

} // namespace chart
