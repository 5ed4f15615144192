/*
 * Turns milk recording rows into the figures behind three displays: a quality table, a scatter
 * plot and rolling yield rows. ReadMilkRecords copies a recordset into MilkRecord values, which
 * BuildQualityTable and BuildScatterPlot then filter by the letter Q or R in recordType. Both look
 * their code up in a constant table, and an unknown code gives zeros instead of an error.
 * BuildYieldSummary stands apart and reads its monthly figures through a callback. No state is
 * kept between calls. Several results are formatted to text and converted back, so that axes and
 * follow-on figures rest on the rounded value shown.
 */
#include "libs/animals/milk/MilkProductionAnalysis.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace milkanalysis {

namespace {

// Keeps "no value" apart from zero: empty, null and blank text come back unset, while a stored 0
// comes back as 0. The counts and averages further down depend on that difference.
std::optional<double> milkNumber(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return std::nullopt;
    if (v.IsString() && v.StringRef().trimmed().isEmpty()) return std::nullopt;
    return vb::CDbl(v);
}

// An unset value fails both tests, so a negated test is true for it. The filters written as
// !milkBelow(m.dim, ...) rely on this to drop rows without days in milk.
bool milkAbove(const std::optional<double>& v, double limit) { return v && *v > limit; }
bool milkBelow(const std::optional<double>& v, double limit) { return v && *v < limit; }

double milkWholeUp(double v) { return v == std::floor(v) ? v : std::floor(v) + 1; }

// Raises v to a multiple of step as the axes do: by what its nearest whole
// number lacks of one.
double milkRaiseToMultiple(double v, double step)
{
    // With v 47 and step 5 the rest is 2, so the result is 47 - 2 + 5 = 50. A fraction in v would
    // survive into the result, so callers pass values that are already whole.
    const long rest = std::lround(v) % static_cast<long>(step);
    return rest == 0 ? v : v - static_cast<double>(rest) + step;
}

// Rounds instead of truncating, so a quotient a hair below a whole number does not lose a
// division.
int milkDivisions(double v) { return static_cast<int>(std::lround(v)); }

QString milkFormat(double v, const char* pattern) { return vb::Format(vb::Variant(v), QString::fromLatin1(pattern)); }

// The plotted value of a recording row and whether it is plotted.
double milkScatterValue(const QString& code, const MilkRecord& m, bool& plotted)
{
    // An unknown code leaves plotted false. BuildScatterPlot depends on this: it skips such rows
    // before it uses the indicator pointer, which is null for the same codes. A code added here
    // therefore needs an entry in kScatterIndicators too.
    plotted = false;
    const std::optional<double>* field = nullptr;
    if (code == QLatin1String("YL")) field = &m.yield;
    else if (code == QLatin1String("FT")) field = &m.fat;
    else if (code == QLatin1String("PT")) field = &m.protein;
    else if (code == QLatin1String("SC")) field = &m.scc;
    else if (code == QLatin1String("FP")) {
        // Both parts must be above 0, which also keeps the division from meeting a zero or unset
        // protein.
        plotted = milkAbove(m.fat, 0) && milkAbove(m.protein, 0);
        return plotted ? *m.fat / *m.protein : 0;
    } else {
        return 0;
    }
    // A zero reading is treated like a missing one and gets no point.
    plotted = milkAbove(*field, 0);
    return field->value_or(0);
}

// The value of a row at a neighbouring recording, as its animal line shows it.
QString milkNeighbourValue(const QString& code, const ScatterIndicator* ind, const MilkRecord& m)
{
    if (!ind) return QStringLiteral("0");
    if (code == QLatin1String("FP")) {
        // Unlike a plotted point, a neighbour always yields some text: "0.00" without a usable
        // protein, an empty text without a fat.
        if (!milkAbove(m.protein, 0)) return QStringLiteral("0.00");
        return m.fat ? milkFormat(*m.fat / *m.protein, ind->format) : QString();
    }
    const std::optional<double>& v = code == QLatin1String("YL")   ? m.yield
                                     : code == QLatin1String("FT") ? m.fat
                                     : code == QLatin1String("PT") ? m.protein
                                                                   : m.scc;
    return v ? milkFormat(*v, ind->format) : QString();
}

QString milkText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : vb::CStr(v); }

// The limits named in these texts (41 days, 1.4, 5.5%, 0.8 Kg and so on) are repeated as literals
// in BuildQualityTable, so a limit has to be changed in both places.
const QualityIndicator kQualityIndicators[] = {
    {"FP",
     {"% Cows With High F/P Ratio", "MAR (min)", "MAR (max)", "%", "No. Cows < 41 DiM F/P > 1.4",
      "No. Cows less than 41 DiM"},
     45, true, 25, 40},
    {"HF",
     {"% Cows With High Fat", "MAR (min)", "MAR (max)", "%", "No. Cows < 71 DiM Fat > 5.5%",
      "No. Cows less than 71 DiM"},
     15, true, 5, 10},
    {"LF", {"% Cows With Low Fat", "MAR (min)", "MAR (max)", "%", "No. Cows Fat < 2.5%", "No. Cows"}, 6, true, 2.5, 5},
    {"PK",
     {"% Cows 50 to 85 DiM", "Average Prot. Kg", "No. Cows 50 - 85 DiM Prot. < 0.8 Kg",
      "No. Cows 50 - 85 DiM Prot. 0.8 - 0.9 Kg", "No. Cows 50 - 85 DiM Prot. > 0.9 Kg", "Average Prot. Kg"},
     100, false, 0, 0},
};

const ScatterIndicator kScatterIndicators[] = {
    {"YL", "Recorded Yield", "Daily Yield", "###0.0", {0, 255, 255}, {0, 0, 255}, "Yield", false},
    {"FT", "Recorded Fat %", "Fat %", "###0.00", {255, 163, 70}, {236, 120, 0}, "Fat", false},
    {"PT", "Recorded Protein", "Protein %", "###0.00", {0, 255, 0}, {0, 128, 0}, "Protein", false},
    {"SC", "Recorded SCC", "SCC", "###0", {255, 166, 210}, {255, 0, 255}, "SCC", true},
    {"FP", "Fat % to Protein % Ratio", "Fat % to Protein % Ratio", "###0.00", {0, 128, 0}, {128, 64, 0},
     "Fat % to Protein % Ratio", false},
};

} // namespace

std::vector<MilkRecord> ReadMilkRecords(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<MilkRecord> out;
    // A null recordset and a count of zero or less both give an empty result, and the recordset is
    // then not moved.
    if (!rs || rs->RecordCount() <= 0) return out;
    auto field = [&rs](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        MilkRecord m;
        m.lsid = static_cast<std::int32_t>(vb::CLng(field("LSIDNo")));
        m.mgtCode = vb::NzStr(field("LSMgtCode")).trimmed();
        m.recordingDate = vb::NzStr(field("RecordingDate"));
        m.recordType = vb::NzStr(field("RecordType"));
        m.day = vb::NzDbl(field("RecordingDateSort"));
        m.period = field("RecordingPeriod");
        m.dimText = field("Dim");
        m.lactNo = field("LactNoAtDate");
        // The number drives filtering, sorting and plotting, while dimText keeps the field as it
        // was read for the animal lines.
        m.dim = milkNumber(m.dimText);
        m.yield = milkNumber(field("Yield"));
        m.fat = milkNumber(field("Fat"));
        m.protein = milkNumber(field("Protein"));
        m.scc = milkNumber(field("SCC"));
        out.push_back(std::move(m));
    }
    return out;
}

// ---- Quality indicators -----------------------------------------------------------------------

const QualityIndicator* FindQualityIndicator(const QString& code)
{
    for (const QualityIndicator& q : kQualityIndicators)
        if (code == QLatin1String(q.code)) return &q;
    return nullptr;
}

// A largest value of 23 gives a top of 25 with 5 divisions, and 101 gives 110 with 11. The value
// is made whole first because the raising step needs a whole number.
Axis QualityPrimaryAxis(double h)
{
    h = milkWholeUp(h);
    if (h == 0) h = 1;
    if (h <= 20) return {h, milkDivisions(h)};
    const double step = h <= 100 ? 5 : 10;
    h = milkRaiseToMultiple(h, step);
    return {h, milkDivisions(h / step)};
}

Axis QualitySecondaryAxis(double s, bool blnProteinKg)
{
    // Besides giving an empty chart a visible axis, this keeps the top above 0, and
    // BuildQualityTable divides by it.
    if (s == 0) s = 1;
    // An average of 1.2 is handled as 12, gets 12 divisions, and is scaled back to a top of 1.2 at
    // the end.
    if (blnProteinKg) s *= 10;
    int divisions = 0;
    if (s <= 20) {
        divisions = milkDivisions(s);
    } else {
        // The step widens with the size: 23 goes to 25, 61 to 70 and 210 to 250.
        const double step = s <= 50 ? 5 : (s <= 200 ? 10 : 50);
        s = milkRaiseToMultiple(s, step);
        divisions = milkDivisions(s / step);
    }
    if (blnProteinKg) s /= 10;
    return {s, divisions};
}

QualityTable BuildQualityTable(const QString& code, const std::vector<vb::Date>& dates,
                               const std::vector<MilkRecord>& records, bool blnPeriodOutsideRunRaises)
{
    const QualityIndicator* ind = FindQualityIndicator(code);
    const bool pk = code == QLatin1String("PK");
    const long n = static_cast<long>(dates.size());
    // Counting cells by column 1 to 6 (column 1 unused).
    std::vector<std::array<double, 7>> t(size_t(n), std::array<double, 7>{});
    QualityTable out;
    out.rows.resize(size_t(n));
    for (long r = 0; r < n; ++r) {
        const vb::Date d = dates[size_t(r)];
        out.rows[size_t(r)][0] = d.serial != 0 ? vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("DD-MMM-YY")))
                                               : vb::Variant(QString());
        if (ind && ind->hasReferences) {
            t[size_t(r)][2] = ind->reference1;
            t[size_t(r)][3] = ind->reference2;
        }
    }

    // Finds the counting row of a record from its period, which counts from 1. An empty or null
    // period becomes 0 and so lies outside the run. Callers apply their days-in-milk filter first,
    // so a record that would not be counted cannot raise the error.
    auto row = [&](const MilkRecord& m) -> std::array<double, 7>* {
        const long r = m.period.IsEmpty() || m.period.IsNull() ? 0 : vb::CLng(m.period);
        if (r >= 1 && r <= n) return &t[size_t(r - 1)];
        if (blnPeriodOutsideRunRaises)
            vb::Raise(9, QStringLiteral("FormatMilkProduction"), QStringLiteral("Subscript out of range"));
        return nullptr;
    };
    for (const MilkRecord& m : records) {
        if (!ind || !m.recordType.contains(QLatin1Char('Q'))) continue;
        if (code == QLatin1String("FP")) {
            if (!milkBelow(m.dim, 41)) continue;
            auto* r = row(m);
            if (!r) continue;
            (*r)[4] += 1;
            // The row already counts in column 4, the divisor of the percentage, even when its fat
            // or protein is missing; only column 5 needs both values.
            if (milkAbove(m.protein, 0) && m.fat && *m.fat / *m.protein > 1.4) (*r)[5] += 1;
        } else if (code == QLatin1String("HF")) {
            if (!milkBelow(m.dim, 71)) continue;
            auto* r = row(m);
            if (!r) continue;
            (*r)[4] += 1;
            if (milkAbove(m.fat, 5.5)) (*r)[5] += 1;
        } else if (code == QLatin1String("LF")) {
            // No days-in-milk limit applies here, so every quality row within the run counts in
            // the divisor.
            auto* r = row(m);
            if (!r) continue;
            (*r)[4] += 1;
            if (milkBelow(m.fat, 2.5)) (*r)[5] += 1;
        } else if (pk) {
            // A record without a yield or a protein has no protein weight.
            if (!m.yield || !m.protein || !m.dim) continue;
            // Protein is a percentage of the yield: a yield of 25 at 3.4% gives 0.85, which falls
            // in the middle band below.
            const double w = *m.yield * *m.protein / 100;
            const double dim = *m.dim;
            // Records up to day 50 feed the average (sum in column 2, number in column 6), and
            // those over 49 and under 86 feed the three bands. A record at day 50 enters both.
            if (dim <= 50) {
                if (auto* r = row(m)) {
                    (*r)[2] += w;
                    (*r)[6] += 1;
                }
            }
            if (dim > 49 && dim < 86) {
                if (auto* r = row(m)) (*r)[w < 0.8 ? 3 : (w <= 0.9 ? 4 : 5)] += 1;
            }
        }
    }

    // The percentage axis starts from the indicator's own minimum and only grows. For "PK" it is
    // never raised, so it stays at 100.
    double m1 = ind ? ind->startMax : 0, m2 = 0;
    for (long r = 0; r < n; ++r) {
        auto& c = t[size_t(r)];
        auto& cells = out.rows[size_t(r)];
        if (pk) {
            // Band counts become shares of their total: 2, 3 and 5 turn into 20, 30 and 50. A row
            // with no counts gets zeros instead of a division by zero.
            const double total = std::round(c[3] + c[4] + c[5]);
            for (int k = 3; k <= 5; ++k) c[size_t(k)] = total >= 1 ? c[size_t(k)] / total * 100 : 0;
            if (c[6] > 0) {
                const QString avg = milkFormat(c[2] / c[6], "###0.0");
                cells[1] = vb::Variant(avg);
                // The axis follows the rounded text that is charted, not the exact average.
                m2 = std::max(m2, vb::CDbl(vb::Variant(avg)));
            } else {
                cells[1] = vb::Variant(std::int32_t(0));
            }
            for (int k = 3; k <= 5; ++k) cells[size_t(k - 1)] = vb::Variant(c[size_t(k)]);
        } else {
            // For the other indicators the second axis is sized by the largest column 5 count of
            // any row.
            m2 = std::max(m2, c[5]);
            if (c[4] > 0) {
                const QString pct = milkFormat(c[5] / c[4] * 100, "###0");
                cells[3] = vb::Variant(pct);
                m1 = std::max(m1, vb::CDbl(vb::Variant(pct)));
            } else {
                cells[3] = vb::Variant(std::int32_t(0));
            }
            if (ind && ind->hasReferences) {
                cells[1] = vb::Variant(c[2]);
                cells[2] = vb::Variant(c[3]);
            }
        }
    }
    out.primary = QualityPrimaryAxis(m1);
    out.secondary = QualitySecondaryAxis(m2, pk);
    // Counts are rescaled to be drawn against the percentage axis: with tops of 45 and 9, a count
    // of 3 is stored as 15. Both axes must be final before this runs, hence the separate pass.
    if (!pk)
        for (long r = 0; r < n; ++r)
            out.rows[size_t(r)][4] = vb::Variant(t[size_t(r)][5] * out.primary.top / out.secondary.top);
    return out;
}

// ---- Scatter plot ------------------------------------------------------------------------------

const ScatterIndicator* FindScatterIndicator(const QString& code)
{
    for (const ScatterIndicator& s : kScatterIndicators)
        if (code == QLatin1String(s.code)) return &s;
    return nullptr;
}

std::vector<double> MovingAverage(const std::vector<double>& v)
{
    const long n = static_cast<long>(v.size());
    std::vector<double> out(size_t(n), 0);
    if (n == 0) return out;
    // With nine points or fewer the window covers them all, so each point gets the overall mean.
    const long w = std::min(9L, n);
    auto mean = [&v, w](long from) {
        double sum = 0;
        for (long i = from; i < from + w; ++i) sum += v[size_t(i)];
        return sum / double(w);
    };
    for (long i = 0; i < n; ++i) {
        // For the values 1 to 10 the two windows have means 5 and 6: the first point gets 5, the
        // last 6, and those between 5.5. The clamped starts keep each window inside the list.
        const double trailing = i >= w - 1 ? mean(i - w + 1) : mean(0);
        const double leading = i + w - 1 <= n - 1 ? mean(i) : mean(n - w);
        out[size_t(i)] = (trailing + leading) / 2;
    }
    return out;
}

ScatterPlot BuildScatterPlot(const QString& code, const std::vector<MilkRecord>& records, double chosen,
                             double previous, double next)
{
    const ScatterIndicator* ind = FindScatterIndicator(code);
    ScatterPlot out;
    out.pointLists = std::make_shared<vb::Dictionary>();
    out.pointIndex = std::make_shared<vb::Dictionary>();
    // Only the chosen day is rounded; previous and next must equal a row's day exactly to match.
    const double chosenDay = std::round(chosen);

    // Rows in order of recording date and days in milk (no days first).
    std::vector<const MilkRecord*> rows;
    rows.reserve(records.size());
    for (const MilkRecord& m : records)
        if (m.recordType.contains(QLatin1Char('R'))) rows.push_back(&m);
    std::stable_sort(rows.begin(), rows.end(), [](const MilkRecord* a, const MilkRecord* b) {
        if (a->day != b->day) return a->day < b->day;
        const double da = a->dim.value_or(-1e300), db = b->dim.value_or(-1e300);
        return da < db;
    });

    // Each animal's first row at the recordings either side.
    std::map<std::int32_t, QString> before, after;
    if (previous > 0 || next > 0) {
        for (const MilkRecord* m : rows) {
            const bool atPrevious = previous > 0 && m->day == previous;
            const bool atNext = next > 0 && m->day == next;
            if (!atPrevious && !atNext) continue;
            // Should previous and next be the same day, the row goes to the earlier side only.
            auto& into = atPrevious ? before : after;
            if (!into.count(m->lsid))
                into[m->lsid] = m->recordingDate + QLatin1Char(',') + milkNeighbourValue(code, ind, *m);
        }
    }

    for (const MilkRecord* m : rows) {
        if (m->day != chosenDay) continue;
        bool plotted = false;
        const double v = milkScatterValue(code, *m, plotted);
        if (!plotted) continue;
        out.dims.push_back(m->dim.value_or(0));
        out.values.push_back(v);
        // Taken after the push, so numbering starts at 1.
        const std::int32_t point = static_cast<std::int32_t>(out.values.size());
        const std::int32_t d = static_cast<std::int32_t>(vb::CLng(vb::Variant(m->dim.value_or(0))));
        const auto p = before.find(m->lsid);
        const auto x = after.find(m->lsid);
        // A line has ten comma-separated parts: animal number, code, lactation, days, then date
        // and value for the previous, chosen and next recordings. A missing neighbour contributes
        // a lone comma, two empty parts, so the later positions do not shift.
        const QString line = QString::number(m->lsid) + QLatin1Char(',') + m->mgtCode + QLatin1Char(',') +
                             milkText(m->lactNo) + QLatin1Char(',') + milkText(m->dimText) + QLatin1Char(',') +
                             (p != before.end() ? p->second : QStringLiteral(",")) + QLatin1Char(',') +
                             m->recordingDate + QLatin1Char(',') + milkFormat(v, ind->format) + QLatin1Char(',') +
                             (x != after.end() ? x->second : QStringLiteral(","));
        // The entry is held by reference, so assigning to it updates the dictionary. Points that
        // round to the same day share one entry, their lines joined by "|".
        vb::Variant& list = out.pointLists->Item(vb::Variant(d));
        const QString was = vb::NzStr(list);
        list = vb::Variant(was.isEmpty() ? line : was + QLatin1Char('|') + line);
        out.pointIndex->SetItem(vb::Variant(point),
                                vb::Variant(QString::number(d) + QLatin1Char('|') + vb::CStr(vb::Variant(v))));
    }
    out.plotted = static_cast<long>(out.values.size());
    // The filler zeros leave plotted at 0, which is how a caller can tell them from real points.
    if (out.plotted == 0) {
        out.dims.assign(250, 0);
        out.values.assign(250, 0);
    }
    out.average = MovingAverage(out.values);
    return out;
}

// ---- Rolling yields ----------------------------------------------------------------------------

std::vector<YieldRow> BuildYieldSummary(vb::Date dtmFirst, long n, long lngLastRow,
                                        const std::function<double(long, long)>& cell, bool blnWindowPastEndRaises)
{
    std::vector<YieldRow> out(24);
    const vb::Variant zero(std::int32_t(0));
    for (long i = 1; i <= 24; ++i) {
        YieldRow& row = out[size_t(i - 1)];
        row.perCow365 = row.yield305 = row.lactation = zero;
        if (dtmFirst.serial == 0) {
            row.label = QStringLiteral("????");
            continue;
        }
        // The label names the window's last month: a first month of January with n of 12 gives
        // December for the first row.
        row.label = vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), n - 1 + (i - 1), dtmFirst)),
                               QStringLiteral("MMM-YY"));
        const long last = i + n - 1;
        if (blnWindowPastEndRaises) {
            // The row keeps its label and the zeros set above.
            if (lngLastRow < i) continue;
            if (last > lngLastRow || last < 1)
                vb::Raise(9, QStringLiteral("FormatMilkProduction"), QStringLiteral("Subscript out of range"));
        } else if (last > lngLastRow || last < 1) {
            continue;
        }
        double litres = 0, cowDays = 0;
        for (long k = i; k <= last; ++k) {
            litres += cell(k, 1);
            // The running total is rounded at each month, not once at the end, so fractions do not
            // accumulate.
            cowDays = std::nearbyint(cowDays + cell(k, 3));
        }
        // Litres per cow day; below one cow day it is 0, which avoids dividing by zero.
        const double a = cowDays >= 1 ? litres / cowDays : 0;
        const QString y305 = milkFormat(a * 305, "###0");
        // Starts from the rounded 305-day text and adjusts for the lactation length in the
        // window's last month. At 30 litres a day, 305 days give 9150, and a length of 345 adds 30
        // * 0.65 * 40 = 780, making 9930. A length under 305 lowers the figure.
        const QString lactation =
            milkFormat(vb::CDbl(vb::Variant(y305)) + a * 0.65 * (cell(last, 5) - 305), "###0");
        row.yield305 = vb::Variant(y305);
        row.lactation = vb::Variant(lactation);
        const double interval = cell(last, 4);
        // An interval of 0 leaves the number 0 in place and avoids the division. Otherwise 9930
        // with an interval of 400 gives 9930 * 365 / 400, shown as 9061.
        if (interval != 0)
            row.perCow365 = vb::Variant(milkFormat(vb::CDbl(vb::Variant(lactation)) * 365 / interval, "###0"));
    }
    return out;
}

} // namespace milkanalysis
