#pragma once
// Chart set-up of the report screen's service, milk and score analyses: the
// settings each view gives its chart (type, titles, legend, both value
// axes), laid onto the chart through the report functions' chart routines,
// and the plain look every view starts from.
#include "app/reports/queries/Report_Functions.h"
#include "platform/vb/Collections.h"

#include <QString>
#include <QStringList>

namespace chart { class MSChart; class ChartSeries; }

namespace AnalysisCharts {

struct ChartSetUp {
    int chartType = 1;
    QString title, xTitle, yTitle;
    bool legend = false;
    QStringList legends;            // series 1 onwards; an empty text keeps the column's own
    int legendLocation = 2;
    bool autoScale = true;
    double yMin = 0, yMax = 0;
    int yMinor = 0, yMajor = 0;
    int xOrientation = 0, yOrientation = 2;
    bool secondAxis = false;
    QString secondTitle;
    bool secondAuto = true;
    double secondMin = 0, secondMax = 0;
    int secondMinor = 0, secondMajor = 0;
    int secondOrientation = 2;
    bool keepData = false;          // the data grid is filled by the caller
};

// Lays the settings and (unless keepData) the data onto the chart, then
// cleans its data grid; a chart whose Tag is empty gets the Tag "1".
void SetUpChart(chart::MSChart& chart, const Report_Functions::ChartArray& data, const ChartSetUp& s);

// The look a view starts from: no legend, not stacked, no title, the given
// width and height (twips; a width of 0 or less is left alone), every series
// back to its plain pen, fill, markers and axis, the value scale shown and
// the second axis hidden.
void ResetChart(chart::MSChart& chart, bool blnEnabled, bool blnVisible, double dblWidth, double dblHeight);

// Series helpers: a solid fill, a line pen, the drawing type.
void FillSeries(chart::MSChart& chart, int series, int r, int g, int b);
void LineSeries(chart::MSChart& chart, int series, int r, int g, int b);
void SeriesType(chart::MSChart& chart, int series, int type);
void SecondAxis(chart::MSChart& chart, int series, bool on = true);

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

// A 1-based chart array of rows by columns (row 0 and column 0 unused).
Report_Functions::ChartArray NewArray(int rows, int columns);

// Shows the busy pointer over the program while it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace AnalysisCharts
