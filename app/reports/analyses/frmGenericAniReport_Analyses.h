#pragma once
// What the report screen's herd analyses share while they draw a view: the
// hourglass and the frozen window for the drawing's life, the chart reset to
// the report frame's size, the chart settings handed to the screen's chart
// drawing, and the formatting of single grid cells.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/ui/API_Calls.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"

#include <QApplication>

#include <algorithm>

namespace analysisviews {

// The hourglass on the screen and its chart, and the screen's window frozen,
// for the scope's life; both put back on every way out.
class Rebuilding {
public:
    explicit Rebuilding(frmGenericAniReport& f) : m_form(f), m_frozen(&f)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (f.graReport) f.graReport->MousePointer(11);
    }
    ~Rebuilding()
    {
        if (m_form.graReport) m_form.graReport->MousePointer(0);
        QApplication::restoreOverrideCursor();
    }
    Rebuilding(const Rebuilding&) = delete;
    Rebuilding& operator=(const Rebuilding&) = delete;

private:
    frmGenericAniReport& m_form;
    API_Calls::LockedWindowGuard m_frozen;
};

// Both charts blank, without legend, disabled, visible and not stacked, as
// wide as the report frame less 240 twips and as high as it less 320; the
// second chart hidden.
void ResetBothCharts(frmGenericAniReport& f);
// One chart so reset.
void ResetAnalysisChart(frmGenericAniReport& f, chart::MSChart& c);

// Sets a chart up from settings under the keys of the screen's chart
// requests, the data as rows of a label and one value per series.
void DrawFromSettings(chart::MSChart& c, const vb::Dictionary& settings);

// A chart's settings for the screen's chart drawing (the keys it reads).
class ChartSettings {
public:
    ChartSettings() : m_dic(std::make_shared<vb::Dictionary>()) {}
    ChartSettings& set(const char* key, const vb::Variant& value)
    {
        m_dic->SetItem(QString::fromLatin1(key), value);
        return *this;
    }
    // Rows of a label and one value per series.
    ChartSettings& data(vb::VariantArray rows) { return set("CHARTDATA", vb::Variant(std::move(rows))); }
    ChartSettings& legends(std::initializer_list<const char*> texts)
    {
        int n = 0;
        for (const char* t : texts)
            m_dic->SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(++n), QString::fromLatin1(t));
        return set("CHARTSHOWLEGEND", true);
    }
    // A fixed value axis from 0 (the second one with blnSecond).
    ChartSettings& yScale(double dblTop, long lngMajor, bool blnSecond = false)
    {
        if (blnSecond)
            return set("CHARTVALUESCALEAUTOY2", false)
                .set("CHARTVALUESCALEMINY2", std::int32_t(0))
                .set("CHARTVALUESCALEMAXY2", dblTop)
                .set("CHARTVALUESCALEMINORY2", std::int32_t(0))
                .set("CHARTVALUESCALEMAJORY2", std::int32_t(lngMajor));
        return set("CHARTVALUESCALEAUTO", false)
            .set("CHARTVALUESCALEMIN", std::int32_t(0))
            .set("CHARTVALUESCALEMAX", dblTop)
            .set("CHARTVALUESCALEMINOR", std::int32_t(0))
            .set("CHARTVALUESCALEMAJOR", std::int32_t(lngMajor));
    }
    // Sets the chart up from the settings (every series tidied).
    void draw(chart::MSChart& c) const;

private:
    vb::DictionaryPtr m_dic;
};

// Axis title orientations of the chart settings.
constexpr std::int32_t kHorizontal = 0;
constexpr std::int32_t kUpwards = 2;

inline void SetCell(forms::FlexGrid& grid, long row, long col, long alignment)
{
    grid.Row(row);
    grid.Col(col);
    grid.CellAlignment(alignment);
}

// The column of a name in the report object's column map.
inline long ColumnOf(const frmGenericAniReport& f, const char* name) { return f.ColOf(QString::fromLatin1(name)); }

// The count line of a drill-down list: empty before the first shown column,
// then "Total of <n> Animal(s)" in every column.
QString CountLine(const forms::FlexGrid& grid, long lngAnimals);

// The key of the selected view tab (empty when none).
QString SelectedTabKey(const frmGenericAniReport& f);

} // namespace analysisviews
