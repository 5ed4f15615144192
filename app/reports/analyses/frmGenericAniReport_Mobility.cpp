// The mobility analysis ("MOLA") of the report screen: the run that builds the
// herd's score records, the data-integrity chart and the five rate charts
// over a window of 24 scoring occasions, the one-page herd overview of the
// latest two occasions, and the list of the cows behind a chart point.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/analyses/MobilityRates.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

using namespace analyses;
using namespace AnalysisCharts;

namespace {

// The drill-down list's columns, in order: the column map of every view.
const char* const kMobilityColumns[] = {"LSID",       "Name",           "NameSort",  "Code",          "CodeSort",
                                        "Breed",      "Sex",            "LactNo",    "ScoreDate",     "ScoreDateSort",
                                        "DaysInMilk", "DaysInMilkSort", "Score",     "ScoreSort",     "LastScore",
                                        "LastScoreSort", "ScoreStatus", "Sort",      "SubSort1",      "SubSort2"};
// Has to equal the number of names in kMobilityColumns: it bounds the loop over that array and
// sets the list grid's width and the size of each row's cell vector.
constexpr long kMobilityColumnCount = 20;

// The keys drawn as charts, which are also the views that show the back and forward buttons. Five
// of them need an entry in rateLook; DATAINTEGRITY is drawn by its own branch before rateLook is
// asked.
bool isChartKey(const QString& key)
{
    // The comparison is exact and case-sensitive, so the key must arrive in capitals.
    for (const char* k : {"DATAINTEGRITY", "NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES", "CURERATES"})
        if (key == QLatin1String(k)) return true;
    return false;
}

// The wording and colours of one rate chart. The rolling figure is drawn as a line in the line
// colour, the single occasion's figure as a bar in the fill colour, both as red, green and blue
// from 0 to 255.
struct RateLook {
    const char* key;
    const char* yTitle;
    const char* rolling;
    const char* single;
    int line[3];
    int fill[3];
};

// Returns null for a key without an entry. FormatMobilityAnalysis dereferences the result
// unchecked, so a rate key added to isChartKey has to be added here as well.
const RateLook* rateLook(const QString& key)
{
    // Static storage lets the returned pointer outlive the call.
    static const RateLook looks[] = {
        {"NEWLAME", "% New Lame", "3 Month Rolling New Lame", "New Lame", {255, 255, 0}, {250, 200, 0}},
        {"LAMERATES", "% All Lame", "3 Month Rolling All Lame", "All Lame", {255, 150, 45}, {255, 128, 0}},
        {"SOUNDRATES", "% Sound", "3 Month Rolling Sound", "Sound", {100, 255, 100}, {0, 250, 0}},
        {"CHRONICRATES", "% Chronic", "3 Month Rolling Chronic", "Chronic", {255, 130, 50}, {255, 100, 0}},
        {"CURERATES", "% Cure", "3 Month Rolling Cure", "Cure", {60, 230, 0}, {50, 200, 0}},
    };
    for (const RateLook& l : looks)
        if (key == QLatin1String(l.key)) return &l;
    return nullptr;
}

// The score recordset read by position, in its present order, without
// moving it: the analyses read every record of a drawing once.
class ScoreReader {
public:
    // When the recordset holds no records the reader keeps a null pointer, a count of 0 and an
    // empty field index. The at calls go straight to the recordset, so a caller must stay below
    // count(), as the loops here do.
    explicit ScoreReader(const std::shared_ptr<jet::ado::Recordset>& rs)
        : m_rs(xavora::DAO_ADO->ADORecordsExistNew(rs) ? rs : nullptr)
    {
        if (!m_rs) return;
        m_count = m_rs->RecordCount();
        // The field names are indexed once and matched exactly, including case. Of two fields with
        // the same name the later position would win.
        for (int i = 0; i < m_rs->Fields().Count(); ++i) m_index.insert(m_rs->Fields(i).Name(), i);
    }
    long count() const { return m_count; }
    // Looks the name up on each call. Loops over many rows resolve the position with field() first
    // and use the overload by position.
    vb::Variant at(long row, const char* name) const
    {
        // A name that is not in the index is passed on as position -1.
        return m_rs->ValueAt(row, m_index.value(QString::fromLatin1(name), -1));
    }
    // The position of a field, for reading it row after row.
    int field(const char* name) const { return m_index.value(QString::fromLatin1(name), -1); }
    vb::Variant at(long row, int field) const { return m_rs->ValueAt(row, field); }

private:
    std::shared_ptr<jet::ado::Recordset> m_rs;
    long m_count = 0;
    QHash<QString, int> m_index;
};

// The occasion records of the score recordset ("S" records), read once.
std::vector<mobilityrates::OccasionRecord> occasionRecords(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<mobilityrates::OccasionRecord> out;
    const ScoreReader r(rs);
    if (r.count() == 0) return out;
    // Positions are resolved before the loop so that no name is looked up per record.
    const int type = r.field("RecordType"), period = r.field("ScorePeriod"), flag = r.field("ScoreFlag"),
              status = r.field("MobilityStatus"), cure = r.field("CureStatus");
    out.reserve(std::size_t(r.count()));
    for (long row = 0; row < r.count(); ++row) {
        // Records of other types share the recordset and must not count towards the rates.
        if (vb::NzStr(r.at(row, type)) != QLatin1String("S")) continue;
        mobilityrates::OccasionRecord o;
        // A null period becomes 0, which lies outside the occasion numbers, as these start at 1
        // for the latest.
        o.period = vb::CLng(vb::Nz(r.at(row, period), 0));
        o.missing = vb::NzStr(r.at(row, flag)) == QLatin1String("M");
        const QString st = vb::NzStr(r.at(row, status));
        // Only the first letter of the status is kept; an empty status becomes the null character,
        // so that at(0) is not called on an empty string.
        o.status = st.isEmpty() ? QChar() : st.at(0);
        o.cured = vb::NzStr(r.at(row, cure)) == QLatin1String("C");
        out.push_back(o);
    }
    return out;
}

// An entry of an animal's line (1 name ... 6 breed).
QString lineEntry(const vb::DictionaryPtr& lines, long lsid, int i)
{
    // The animal number is wrapped as a 32-bit integer, the type this file uses for its dictionary
    // keys. A missing dictionary or animal gives a null line and then an empty text.
    const vb::Variant* line = lines ? lines->Find(vb::Variant(std::int32_t(lsid))) : nullptr;
    // Lines may be shorter than the entry asked for; the length check turns that into an empty
    // text instead of a read past the end.
    if (!line || !line->IsArray() || i >= static_cast<int>(line->ArrayRef().size())) return QString();
    return vb::NzStr(line->ArrayRef()[std::size_t(i)]);
}

// Occasions are numbered backwards in time: 1 is the latest, 2 the one before. An occasion without
// a date gives an empty text.
QString occasionDate(const vb::DictionaryPtr& dates, long n, const QString& format)
{
    const vb::Variant* d = dates ? dates->Find(vb::Variant(std::int32_t(n))) : nullptr;
    return d ? vb::Format(*d, format) : QString();
}

// The missing marker is an ordinary number supplied by the data load, so it has to be recognised
// before formatting or it would show as a score. The exact comparison works because the marker is
// carried unchanged in the records.
QString scoreText(double score, double missing)
{
    return score == missing ? QStringLiteral("Missing") : QString::number(score, 'g', 6);
}

} // namespace

// Prepares the query, has the occasion dates, score records and animal lines built, and hands over
// to FormatMobilityAnalysis for the first drawing. The members filled here are what the charts,
// the overview and the list read later without loading again.
void frmGenericAniReport::LoadMobilityAnalysis(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    // A new run starts at the window that ends with the latest occasion.
    m_lngMonthStart[1] = 0;
    // These switches must be set before CreateBaseQuery is called, as they are part of the
    // selection the query is made from.
    clsAniSelect.Returns->DOBDetail = true;
    clsAniSelect.Returns->EarTag = true;
    clsAniSelect.Returns->MgtCode = true;
    clsAniSelect.Returns->LSType = true;
    clsAniSelect.Returns->LactNo = true;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    // The herd's scoring occasions, kept while the stock type stays.
    std::int32_t latest = 0, coverage = 50;
    Xav_Functions_Vorlen::GetMobilityScoreSessions(m_dicMobilitySessions, xavora::g_strFirstBovineType, false, latest,
                                                   coverage);
    std::shared_ptr<jet::ado::Recordset> scores;
    // Besides the score records this call receives the animal lines (m_dicReportData), the missing
    // marker and the occasion dates (m_dicReportData1). The drawing methods use them together, so
    // they have to come from the same run.
    Xav_Functions_Vorlen::BuildMobilityData(baseQuery, m_dicMobilitySessions, scores, m_dicReportData,
                                            m_dblMissingScore, m_dicReportData1, vb::Date(), QString());
    // Stored before the drawing call below, because the views read the records from the report
    // object and not from the local variable.
    r.m_rsADORptData = scores;
    // Forced, since the tab may be the one drawn last while its data is new.
    FormatMobilityAnalysis(QString(), true);
}

// Draws the view for a tab key. The shared steps come first: the buttons, the chart reset and the
// column map. The list and the overview then go to their own methods, and the charts are drawn
// here. A key that is none of these leaves after the shared steps.
void frmGenericAniReport::FormatMobilityAnalysis(const QString& strKey, bool blnForce)
{
    if (!m_Reports) return;
    CReports& r = *m_Reports;
    const QString key = ResolveKey(*this, strKey);
    // The same tab is not drawn twice unless forced. Moving the window or changing the data leaves
    // the key as it is, so such callers have to pass blnForce.
    if (key == m_strLastMobilityTab && !blnForce) return;
    Rebuilding rebuilding(*this);

    // Number of occasions that have a date; it limits how far back the window can go.
    const long known = m_dicReportData1 ? m_dicReportData1->Count() : 0;
    // Window offset in steps of 12 occasions: 0 covers occasions 1 to 24, 1 covers 13 to 36, so
    // neighbouring windows share 12.
    const long start = m_lngMonthStart[1];
    const bool periodView = isChartKey(key);
    for (forms::CommandButton* b : {cmdGraphBack, cmdGraphForward})
        if (b) b->Visible(periodView);
    if (cmdGraphForward) cmdGraphForward->Enabled(mobilityrates::CanGoForward(start));
    if (cmdGraphBack) cmdGraphBack->Enabled(mobilityrates::CanGoBack(start, known));

    // During simulation the charts are not reset and the tab is not remembered, so a later real
    // request for the same tab is not taken for a repeat.
    if (!r.m_bTabSimulating) {
        ResetCharts(*this);
        m_strLastMobilityTab = key;
    }
    // The map from column name to position is rebuilt for each drawing, because the other analyses
    // use the same dictionary with their own columns. It must stand before the drill-down runs,
    // which finds its columns by name.
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    for (long c = 0; c < kMobilityColumnCount; ++c)
        r.m_dicDef->SetItem(QString::fromLatin1(kMobilityColumns[c]), std::int32_t(c));

    if (key == QLatin1String("MOLADRILLDOWN")) {
        FormatMobilityDrillDown();
        return;
    }
    if (key == QLatin1String("MOBOVERVIEW")) {
        FormatMobilityOverview();
        return;
    }
    if (!periodView) return;

    // The part of the occasions to draw. Without data the records stay empty and the labels become
    // question marks, so a chart is still drawn.
    const mobilityrates::Window w = mobilityrates::OccasionWindow(start, known);
    const std::vector<mobilityrates::OccasionRecord> records =
        w.data ? occasionRecords(r.m_rsADORptData) : std::vector<mobilityrates::OccasionRecord>{};
    auto label = [&](long row) {
        // Chart rows run from oldest to newest while occasions count back from the latest. With
        // w.last at 24, row 1 gets occasion 24 and row 24 gets occasion 1.
        return w.data ? occasionDate(m_dicReportData1, w.last - row + 1, QStringLiteral("dd mmm yy"))
                      : QStringLiteral("????");
    };

    if (key == QLatin1String("DATAINTEGRITY")) {
        // One row per chart position, with the scored and missing figures for the two bar series.
        const auto rows = mobilityrates::IntegrityRows(records, w);
        vb::VariantArray data;
        for (std::size_t i = 0; i < rows.size(); ++i)
            data.emplace_back(vb::VariantArray{vb::Variant(label(long(i) + 1)), vb::Variant(rows[i].scored),
                                               vb::Variant(rows[i].missing)});
        ChartSettings()
            .data(std::move(data))
            .set("CHARTTYPE", std::int32_t(chart::VtChChartType2dBar))
            .set("CHARTXAXISTITLE", QStringLiteral("Date of Score"))
            .set("CHARTYAXISTITLE", QStringLiteral("%"))
            .set("CHARTXAXISORIENTATION", kHorizontal)
            .set("CHARTYAXISORIENTATION", kHorizontal)
            .legends({"No. Scored", "No. Missing"})
            .set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTopRight))
            .yScale(100, 20)
            .set("CHARTSHOWY2AXIS", false)
            .draw(*graReport);
        chart::MSChart& c = *graReport;
        // The two series are stacked, so scored and missing share one bar against the fixed axis
        // of 100.
        c.Stacking(true);
        auto& series = c.Plot().SeriesCollection();
        // The colours are set only once both series exist, as Item(2) would otherwise ask for a
        // series the chart does not have.
        if (series.Count() >= 2) {
            series.Item(1).DataPoints(-1).Brush().FillColor().Set(0, 255, 0);
            series.Item(2).DataPoints(-1).Brush().FillColor().Set(255, 0, 0);
        }
        c.Enabled(true);
        c.Visible(true);
        msgReport->Visible(false);
        return;
    }

    // Reached only with one of the five rate keys, as the other views have returned by now, so the
    // lookup finds an entry.
    const RateLook& look = *rateLook(key);
    // Each row carries the rolling rate, the occasion's own rate and the number of cows, which
    // become the three series.
    const auto rows = mobilityrates::RateRows(key, records, w);
    // The two rates share the left axis, so its top comes from the larger of them; the cow count
    // has an axis of its own.
    double yLargest = 0, y2Largest = 0;
    for (const auto& row : rows) {
        yLargest = std::max({yLargest, row.rolling, row.single});
        y2Largest = std::max(y2Largest, row.cows);
    }
    const mobilityrates::Axis y = mobilityrates::RateAxis(yLargest);
    const mobilityrates::Axis y2 = mobilityrates::CountAxis(y2Largest);
    vb::VariantArray data;
    // The cow count is scaled to the left axis so that its bar meets the right axis at the true
    // number. With a left top of 50 and a right top of 200, 80 cows are plotted at 80 * 50 / 200 =
    // 20, level with 80 on the right.
    for (std::size_t i = 0; i < rows.size(); ++i)
        data.emplace_back(vb::VariantArray{vb::Variant(label(long(i) + 1)), vb::Variant(rows[i].rolling),
                                           vb::Variant(rows[i].single), vb::Variant(rows[i].cows * y.top / y2.top)});
    ChartSettings()
        .data(std::move(data))
        .set("CHARTTYPE", std::int32_t(chart::VtChChartType2dCombination))
        .set("CHARTXAXISTITLE", QStringLiteral("Date of Score"))
        .set("CHARTYAXISTITLE", QString::fromLatin1(look.yTitle))
        .set("CHARTXAXISORIENTATION", kHorizontal)
        .set("CHARTYAXISORIENTATION", kUpwards)
        .legends({look.rolling, look.single, "The Cows"})
        .set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTopRight))
        .yScale(y.top, y.divisions)
        .set("CHARTSHOWY2AXIS", true)
        .set("CHARTY2AXISTITLE", QStringLiteral("The Cows"))
        .set("CHARTAXISORIENTATIONY2", kUpwards)
        .yScale(y2.top, y2.divisions, true)
        .draw(*graReport);
    chart::MSChart& c = *graReport;
    auto& series = c.Plot().SeriesCollection();
    // Series order follows the data columns: the rolling rate as a line, then the single rate and
    // the cows as bars.
    if (series.Count() >= 3) {
        series.Item(1).SeriesType(chart::VtChSeriesType2dLine);
        series.Item(1).Pen().VtColor().Set(look.line[0], look.line[1], look.line[2]);
        series.Item(2).SeriesType(chart::VtChSeriesType2dBar);
        series.Item(2).DataPoints(-1).Brush().FillColor().Set(look.fill[0], look.fill[1], look.fill[2]);
        series.Item(3).SeriesType(chart::VtChSeriesType2dBar);
        series.Item(3).DataPoints(-1).Brush().FillColor().Set(128, 128, 255);
    }
    c.Enabled(true);
    // Again now that the first series is a line: its zero rates drop out.
    Report_Functions::ScrubChartData(*graReport);
    c.Visible(true);
    msgReport->Visible(false);
}

// Sorts the cows scored on both of the latest two occasions into four quadrants by lame (2 or
// more) or sound on each, and writes their codes into a grid laid out as a diagram. The records
// are counted and listed first, then the grid is cleared, framed, filled and merged.
void frmGenericAniReport::FormatMobilityOverview()
{
    CReports& r = *m_Reports;
    forms::FlexGrid& g = *msgReport;
    const double missing = m_dblMissingScore;

    // Counting over the records of the latest occasion.
    struct Cow {
        long lsid;
        QString code;
    };
    // compared is the sum of wasLame and wasSound, and also of the four results; the percentages
    // below use these as their bases.
    long compared = 0, wasLame = 0, wasSound = 0, cured = 0, sound = 0, chronic = 0, newLame = 0;
    std::map<QString, std::vector<Cow>> lists;
    // The scored records of the latest occasion in code order (a stable
    // sort keeps the recordset's order among equal codes).
    struct Latest {
        long lsid;
        QString codeSort;
        double score, last;
    };
    // Copied out of the recordset because the cows are wanted in code order and the recordset must
    // keep its own.
    std::vector<Latest> latest;
    const ScoreReader reader(r.m_rsADORptData);
    {
        const int type = reader.field("RecordType"), period = reader.field("ScorePeriod"),
                  id = reader.field("LSIDNo"), code = reader.field("MgtCodeSort"), score = reader.field("Score"),
                  last = reader.field("LastScore");
        for (long row = 0; row < reader.count(); ++row) {
            // Period 1 is the latest occasion. Its records also carry the previous score, so the
            // older occasion need not be read.
            if (vb::CLng(vb::Nz(reader.at(row, period), 0)) != 1 ||
                vb::NzStr(reader.at(row, type)) != QLatin1String("S"))
                continue;
            latest.push_back(Latest{vb::CLng(reader.at(row, id)), vb::NzStr(reader.at(row, code)),
                                    vb::NzDbl(reader.at(row, score)), vb::NzDbl(reader.at(row, last))});
        }
        // Compares without regard to case.
        std::stable_sort(latest.begin(), latest.end(), [](const Latest& a, const Latest& b) {
            return QString::compare(a.codeSort, b.codeSort, Qt::CaseInsensitive) < 0;
        });
    }
    for (const Latest& rec : latest) {
        const double score = rec.score, last = rec.last;
        // A cow missing from either occasion cannot be placed, so she counts in neither the lists
        // nor the percentages.
        if (score == missing || last == missing) continue;
        ++compared;
        (last >= 2 ? wasLame : wasSound) += 1;
        const char* list;
        // Last 3 and now 1 is a cure, 1 and 1 is sound, 2 and 3 is chronic, 0 and 2 is new lame.
        // The order of the tests matters: the second branch relies on the cures having been taken
        // out already.
        if (last >= 2 && score < 2) {
            ++cured;
            list = "CURED";
        } else if (score < 2) {
            ++sound;
            list = "SOUND";
        } else if (last >= 2) {
            ++chronic;
            list = "CHRONIC";
        } else {
            ++newLame;
            list = "NEW";
        }
        // Entry 3 of the animal's line is the code shown in the diagram. Appending in sorted order
        // keeps each quadrant in code order.
        lists[QString::fromLatin1(list)].push_back(Cow{rec.lsid, lineEntry(m_dicReportData, rec.lsid, 3)});
    }
    // An empty base gives 0 instead of a division by zero. 3 of 12 reads as 25.
    auto percent = [](long part, long whole) {
        return vb::Format(vb::Variant(whole > 0 ? 100.0 * double(part) / double(whole) : 0.0), QStringLiteral("###0"));
    };

    // The diagram: 37 rows, 34 columns; each half eight visible cells a row,
    // each after a hidden cell holding the animal number.
    g.Redraw(false);
    // Neighbouring cells with equal text are joined in the rows switched on with MergeRow, which
    // is how the headings come to span many columns.
    g.MergeCells(forms::flexMergeRestrictRows);
    g.FixedRows(0);
    g.FixedCols(0);
    g.Rows(37);
    g.Cols(34);
    g.RowHeight(0, 350);
    // Row 18 and column 17 are narrow and painted red below; they are the cross that separates the
    // quadrants.
    g.RowHeight(18, 100);
    g.ColWidth(0, 1100);
    // In the left half the odd columns have no width and hold the animal number, and the even ones
    // beside them show the code. The right half starts at an even column, so there it is the other
    // way round.
    for (long c = 1; c <= 16; ++c) g.ColWidth(c, c % 2 == 0 ? 750 : 0);
    g.ColWidth(17, 100);
    for (long c = 18; c <= 33; ++c) g.ColWidth(c, c % 2 == 1 ? 750 : 0);
    // The grid is shared with the other views, so text, colours, fonts and alignment left by them
    // are reset cell by cell.
    for (long row = 0; row < 37; ++row) {
        g.MergeRow(row, false);
        for (long c = 0; c < 34; ++c) {
            g.TextMatrix(row, c, QString());
            g.Row(row);
            g.Col(c);
            g.CellBackColor(forms::vbWindowBackground);
            g.CellFontBold(false);
            g.CellForeColor(0);
            g.CellAlignment(forms::flexAlignCenterCenter);
            g.CellFontSize(8);
        }
    }
    // Cell formatting applies to the current cell, so row and column have to be set before the
    // colour.
    auto paint = [&g](long row, long col) {
        g.Row(row);
        g.Col(col);
        g.CellBackColor(forms::vbRed);
    };
    for (long row = 1; row <= 36; ++row) paint(row, 17);
    for (long c = 1; c <= 33; ++c) paint(18, c);
    // Writes the same text into each cell of the span; the merge at the end turns the span into
    // one heading.
    auto text = [&g](long row, long from, long to, const QString& t, bool bold, double size = 8) {
        for (long c = from; c <= to; ++c) {
            g.TextMatrix(row, c, t);
            g.Row(row);
            g.Col(c);
            g.CellFontBold(bold);
            g.CellFontSize(size);
        }
    };
    text(0, 1, 33, QStringLiteral("Herd Overview (of Cows Scored on both occasions)"), true, 12);
    // Cures are measured against the cows that were lame before, and new lame cows against those
    // that were sound before. Chronic and sound use all the cows compared.
    text(1, 1, 16, QStringLiteral("Apparent Cure (") + percent(cured, wasLame) + QStringLiteral("%)"), true);
    text(1, 18, 33, QStringLiteral("Apparent Chronic (") + percent(chronic, compared) + QStringLiteral("%)"), true);
    text(8, 0, 0, QStringLiteral("Score"), false);
    text(9, 0, 0, QStringLiteral("2 or 3"), false);
    text(17, 0, 0, QStringLiteral("Last Score"), true);
    // The row label on the left is the date of the earlier occasion; the date of the latest stands
    // along the bottom row.
    text(19, 0, 0, occasionDate(m_dicReportData1, 2, QStringLiteral("dd/mm/yy")), true);
    text(19, 1, 16, QStringLiteral("Apparent Sound (") + percent(sound, compared) + QStringLiteral("%)"), true);
    text(19, 18, 33, QStringLiteral("Apparent New Lame (") + percent(newLame, wasSound) + QStringLiteral("%)"), true);
    text(27, 0, 0, QStringLiteral("Score"), false);
    text(28, 0, 0, QStringLiteral("0 or 1"), false);
    // The empty cells between the texts of row 36 keep them apart as three merged blocks.
    text(36, 7, 10, QStringLiteral("Score 0 or 1"), false);
    text(36, 13, 21, QStringLiteral("This Score ") + occasionDate(m_dicReportData1, 1, QStringLiteral("dd/mm/yy")), true);
    text(36, 24, 27, QStringLiteral("Score 2 or 3"), false);

    // The cows of each quadrant by code, at most 16 rows of eight.
    const struct {
        // Key of the list, which must match the names used when the cows were sorted above.
        const char* list;
        long firstRow;
        long firstCol;
    } quadrants[] = {{"CURED", 2, 1}, {"CHRONIC", 2, 18}, {"SOUND", 20, 1}, {"NEW", 20, 18}};
    for (const auto& q : quadrants) {
        const auto it = lists.find(QString::fromLatin1(q.list));
        // A result without cows has no entry in the map, and its quadrant stays empty.
        if (it == lists.end()) continue;
        const std::vector<Cow>& cows = it->second;
        // The limit of 128 is 16 rows of eight, which fills rows 2 to 17 or 20 to 35. Further cows
        // are not shown, though they still count in the percentages.
        for (std::size_t i = 0; i < cows.size() && i < 128; ++i) {
            // Two columns are used per cow. Cow 9 (counting from 0) of the CURED list goes to row
            // 2 + 1 = 3 and column 1 + 2 = 3, with its code in column 4.
            const long row = q.firstRow + long(i / 8), col = q.firstCol + 2 * long(i % 8);
            // The hidden cell ties the visible code beside it to its animal.
            g.TextMatrix(row, col, QString::number(cows[i].lsid));
            g.Row(row);
            g.Col(col);
            g.CellAlignment(forms::flexAlignLeftCenter);
            const QString code = cows[i].code.trimmed();
            // A cow without a code still gets a visible cell.
            g.TextMatrix(row, col + 1, code.isEmpty() ? QStringLiteral("No Code") : code);
            g.Col(col + 1);
            g.CellFontBold(true);
        }
    }
    // Merging is limited to the heading rows: in the quadrants two neighbours with equal text,
    // such as two cows without a code, would otherwise be drawn as one.
    for (long row : {0L, 1L, 19L, 36L}) g.MergeRow(row, true);
    g.ScrollBars(3);
    g.Enabled(true);
    // The diagram from its top left, the current cell on its empty corner.
    g.Row(0);
    g.Col(0);
    g.TopRow(0);
    g.LeftCol(0);
    g.Redraw(true);
    ulvmsgReport->ClearSortColArrow(-1);
    // Sorting would tear the diagram apart, so it is switched off here; the drill-down list
    // switches it on again.
    ulvmsgReport->AllowSort(false);
    ulvmsgReport->NoHighlight(true);
    graReport->Visible(false);
    // The list grid of the other reports would stand over the diagram.
    if (flexReport) flexReport->Visible(false);
    g.Visible(true);
}

// Lists the records behind a chart point. The grid is cleared and given its headings, the point is
// turned into an occasion number, and the occasion's records are then filtered by the kind of rate
// that was chosen.
void frmGenericAniReport::FormatMobilityDrillDown()
{
    CReports& r = *m_Reports;
    forms::FlexGrid& g = *msgReport;
    const double missing = m_dblMissingScore;
    auto col = [this](const char* name) { return Col(*this, name); };

    g.Redraw(false);
    g.MergeCells(forms::flexMergeRestrictRows);
    g.ScrollBars(2);
    g.FixedCols(0);
    g.Cols(kMobilityColumnCount);
    // Columns start with no width, so those without a heading, such as LSID and the sort columns,
    // stay hidden.
    for (long c = 0; c < kMobilityColumnCount; ++c) g.ColWidth(c, 0);
    // Runs over the rows the previous view left, before the row count is cut, so that old text and
    // formatting do not show through.
    for (long row = 0; row < g.Rows(); ++row) {
        g.MergeRow(row, false);
        for (long c = 0; c < kMobilityColumnCount; ++c) {
            g.TextMatrix(row, c, QString());
            g.Row(row);
            g.Col(c);
            g.CellForeColor(forms::vbButtonText);
            g.CellFontUnderline(false);
            g.CellFontBold(false);
            g.CellFontSize(8);
            g.CellAlignment(forms::flexAlignLeftCenter);
            g.CellBackColor(row == 0 ? forms::vbButtonFace : forms::vbWindowBackground);
        }
    }
    // One heading row and one data row must exist before the heading row can be fixed.
    g.Rows(2);
    g.FixedRows(1);
    g.RowHeight(0, 240);
    // Clears the row data that an earlier list may have left on the first data row.
    g.RowData(1, 0);
    static const ListHeading kHeadings[] = {
        {"Name", 2500, "Name", forms::flexAlignLeftCenter},
        {"Code", 800, "Code", forms::flexAlignLeftCenter},
        {"Breed", 600, "Breed", forms::flexAlignLeftCenter},
        {"Sex", 400, "Sex", forms::flexAlignCenterCenter},
        {"LactNo", 400, "LC", forms::flexAlignRightCenter},
        {"ScoreDate", 900, "Date", forms::flexAlignCenterCenter},
        {"DaysInMilk", 600, "DiM", forms::flexAlignRightCenter},
        {"Score", 975, "This Score", forms::flexAlignRightCenter},
        {"ScoreSort", 0, "", forms::flexAlignRightCenter},
        {"LastScore", 975, "Last Score", forms::flexAlignRightCenter},
        {"LastScoreSort", 0, "", forms::flexAlignRightCenter},
        {"ScoreStatus", 1275, "Score", forms::flexAlignLeftCenter}};
    Headings(*this, kHeadings);
    QStringList links;
    // Names in pairs: the visible column, then the column that gives its sort order, so that dates
    // and scores sort by value and not by their text.
    for (const char* k : {"Name", "NameSort", "Code", "CodeSort", "ScoreDate", "ScoreDateSort", "Score", "ScoreSort",
                          "LastScore", "LastScoreSort", "DaysInMilk", "DaysInMilkSort"})
        links << QString::number(col(k));
    ulvmsgReport->SortLinks(links.join(QLatin1Char(',')));
    ulvmsgReport->AllowSort(true);
    ulvmsgReport->NoHighlight(false);
    ulvmsgReport->SortRow(0);
    ulvmsgReport->ClearSortColArrow(-1);

    // The occasion of the chosen point.
    const long known = m_dicReportData1 ? m_dicReportData1->Count() : 0;
    // The same window as the chart's. With offset 1 and 30 occasions known, first is 13 and last
    // is min(36, 30) = 30.
    const long first = m_lngMonthStart[1] * 12 + 1;
    const long last = std::min(first + 23, known);
    // Points count from the oldest on the left. In that window point 1 is occasion 30 and point 18
    // is occasion 13. The offset must not change between drawing the chart and listing the point.
    const long occasion = last - m_lngDrillDownPeriod + 1;
    const QString code = m_strDrillDownKind;

    r.m_strTotalLine.clear();
    // Counts different animals for the total line, however many rows are listed.
    QSet<long> animals;
    bool firstRow = true;
    const ScoreReader reader(r.m_rsADORptData);
    {
        const int periodField = reader.field("ScorePeriod"), typeField = reader.field("RecordType");
        for (long row = 0; row < reader.count(); ++row) {
            if (vb::CLng(vb::Nz(reader.at(row, periodField), 0)) != occasion ||
                vb::NzStr(reader.at(row, typeField)) != QLatin1String("S"))
                continue;
            auto field = [&reader, row](const char* name) { return reader.at(row, name); };
            const QString status = vb::NzStr(field("MobilityStatus"));
            const QString flag = vb::NzStr(field("ScoreFlag"));
            bool listed = false;
            if (code == QLatin1String("I"))
                listed = m_lngParameter1 == -1 || (m_lngParameter1 == 1 ? flag.isEmpty() : flag == QLatin1String("M"));
            else if (code == QLatin1String("N"))
                listed = status == QLatin1String("N");
            else if (code == QLatin1String("L"))
                listed = status == QLatin1String("N") || status == QLatin1String("L") || status == QLatin1String("C");
            else if (code == QLatin1String("S"))
                listed = status == QLatin1String("S");
            else if (code == QLatin1String("CH"))
                listed = status == QLatin1String("C");
            else if (code == QLatin1String("C"))
                listed = vb::NzStr(field("CureStatus")) == QLatin1String("C");
            if (!listed) continue;

            const long lsid = vb::CLng(field("LSIDNo"));
            animals.insert(lsid);
            const double score = vb::NzDbl(field("Score")), lastScore = vb::NzDbl(field("LastScore"));
            const long scoreDay = vb::CLng(vb::Nz(field("ScoreDateSort"), 0));
            const long calved = vb::CLng(vb::Nz(field("LastCalvedLong"), 0));
            // Days in milk need a real score and both dates; a missing date was read as 0 above.
            const bool dim = score != missing && scoreDay > 0 && calved > 0;
            std::vector<QString> cells(static_cast<std::size_t>(kMobilityColumnCount));
            // Places a text by column name, so the order of the calls does not matter.
            auto put = [&](const char* k, const QString& v) { cells[std::size_t(col(k))] = v; };
            put("LSID", QString::number(lsid));
            // The names stand in the order of the line entries 1 to 6, which i + 1 relies on.
            // Reordering them would put values under the wrong headings.
            const char* lineKeys[] = {"Name", "NameSort", "Code", "CodeSort", "Sex", "Breed"};
            for (int i = 0; i < 6; ++i) put(lineKeys[i], lineEntry(m_dicReportData, lsid, i + 1));
            put("LactNo", vb::NzStr(field("LactNo")));
            put("ScoreDate", vb::Format(field("ScoreDate"), QStringLiteral("dd/mm/yy")));
            put("ScoreDateSort", QString::number(scoreDay));
            // The day of calving counts as day 1, so a score 30 days after calving shows 31.
            put("DaysInMilk", dim ? QString::number(scoreDay - calved + 1) : QString());
            // Gets a 0 where the visible cell is blank, so the sort column holds a number in every
            // row.
            put("DaysInMilkSort", dim ? QString::number(scoreDay - calved + 1) : QStringLiteral("0"));
            put("Score", scoreText(score, missing));
            put("ScoreSort", QString::number(score, 'g', 10));
            put("LastScore", scoreText(lastScore, missing));
            put("LastScoreSort", QString::number(lastScore, 'g', 10));
            // Statuses without a branch of their own, an empty one included, read as Sound.
            put("ScoreStatus", status == QLatin1String("N")   ? QStringLiteral("New Lame")
                               : status == QLatin1String("C") ? QStringLiteral("Chronic Lame")
                               : status == QLatin1String("L") ? QStringLiteral("Lame")
                               : status == QLatin1String("U") ? QStringLiteral("Uncertain")
                                                              : QStringLiteral("Sound"));
            AddListRow(g, 1, firstRow, cells);
        }
    }
    r.m_strTotalLine = TotalLine(*this, animals.size());
    xavora::pf->DoCellAlignment(g);
    // The list opens in code order, whatever order the records came in.
    ulvmsgReport->SortColumn(QString::number(col("Code")));
    g.Redraw(true);
    ulvmsgReport->AllowSort(true);
    // In simulation the list is filled, but what is visible on the screen is left alone.
    if (r.m_bTabSimulating) return;
    if (flexReport) flexReport->Visible(false);
    g.Visible(true);
    graReport->Visible(false);
}
