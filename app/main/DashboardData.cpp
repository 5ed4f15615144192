/*
 * Turns the monthly animal records into the content of the dashboard's graphs, as values,
 * captions, tooltips and benchmark fields, and draws nothing itself. GatherFigures walks the
 * global record and service tables and returns all its counts and sums in one Figures, which the
 * slot builders then read without changing. BuildSlotGraphs needs Figures gathered with
 * blnProfileOnly false, while LactationProfile works from either kind. In the monthly arrays index
 * 0 is the current month and higher indexes go back in time. The functions at the end translate
 * between slot numbers, receptor indexes and control names.
 */
#include "app/main/DashboardData.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace xavora::dashboard {

namespace {

// A piece of a fixed-width record (1-based columns); shorter records give
// what they hold.
QStringView Col(const QString& rec, int start, int len)
{
    // The result is a view into rec, so the record must outlive it. A start beyond the end gives
    // an empty view, and a field cut off by the end of the record gives the part that is there.
    const int from = start - 1;
    if (from >= rec.size()) return {};
    return QStringView(rec).mid(from, std::min(len, static_cast<int>(rec.size()) - from));
}

bool IsBlank(const QString& rec) { return rec.trimmed().isEmpty(); }

// The columns read as a whole number; false when they are blank or not a number.
bool Num(const QString& rec, int start, int len, std::int32_t& out)
{
    // On false, out keeps its old value, so callers set it beforehand or ignore it. The text is
    // read as a double, so a decimal is accepted and then rounded: 2.5 gives 2 and 3.5 gives 4.
    const QStringView v = Col(rec, start, len).trimmed();
    if (v.isEmpty()) return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return false;
    out = static_cast<std::int32_t>(std::nearbyint(d));   // half to even
    return true;
}

// A flag column counts as set only when it holds the digit 1; a blank, a letter or a record too
// short to reach it all mean not set.
bool IsOne(const QString& rec, int col)
{
    std::int32_t n = 0;
    return Num(rec, col, 1, n) && n == 1;
}

bool IsFemale(const QString& rec1) { return Col(rec1, 74, 1).toString().toUpper() == QLatin1String("F"); }

// Uses the global pf when there is one. Without it an "s" is added for every count but 1, so 0
// also takes the plural.
QString Plural(std::int32_t n, const QString& word)
{
    if (pf) return pf->DoPlural(n, word, true);
    return n == 1 ? word : word + QLatin1Char('s');
}

// The argument type picks the overload. A size_t fits both equally well and would not compile,
// which is why loop indexes are cast to int32 before they are passed here.
QString N(std::int32_t n) { return QString::number(n); }
QString N(double n) { return vb::DoubleToString(n); }
// Narrows to single precision before making the text, so a tooltip shows the same number as the
// float stored in the gauge.
QString Sng(double v) { return vb::SingleToString(static_cast<float>(v)); }
QString Fmt0(double v) { return vb::Format(vb::Variant(v), QStringLiteral("###0")); }

// Red is in the lowest byte and blue in the highest, as in a VB colour: Rgb(0, 0, 128) is 8388608.
long Rgb(int r, int g, int b) { return r + g * 256L + b * 65536L; }

const long kColours[6] = {Rgb(0, 0, 128), Rgb(204, 255, 255), Rgb(0, 255, 255),
                          Rgb(0, 204, 255), Rgb(51, 102, 255), Rgb(204, 153, 255)};

// A section is read by position: value, caption, colour, an element left Empty, then the tooltip.
// Keep the Empty one, or the tooltip moves into its place.
vb::Variant Section(double value, const QString& caption, long colour, const QString& toolTip)
{
    return vb::Variant(vb::VariantArray{vb::Variant(value), vb::Variant(caption), vb::Variant(static_cast<std::int32_t>(colour)),
                                        vb::Variant(), vb::Variant(toolTip)});
}

// Rec returns a reference, so a missing month needs a string that lives on after the call.
const QString& EmptyRecord()
{
    static const QString empty;
    return empty;
}

// Months count from 0 but record numbers from 1. A month the animal has no records for reads as a
// blank record, while the record number must exist within the month; the callers here pass 1 to 3.
const QString& Rec(const MonthlyAnimalRecords& recs, int month, int record)
{
    if (month < 0 || month >= static_cast<int>(recs.size())) return EmptyRecord();
    return recs[static_cast<size_t>(month)][static_cast<size_t>(record - 1)];
}

} // namespace

// The yield factors come first because the pass over the animals multiplies by them. A
// profile-only run still fills the interval figures but leaves the herd, monthly and service
// counts at zero.
Figures GatherFigures(bool blnProfileOnly)
{
    Figures f;
    const bool full = !blnProfileOnly;

    // Bulk-tank yield factors (only when the data set has no individual recordings).
    double bulk = 0;
    // One month with a bulk-tank figure is enough to switch all six months to the bulk-tank
    // method.
    for (int i = 0; i <= 5; ++i) bulk += g_sngBulkTankMilk4Month[static_cast<size_t>(i)];
    if (bulk > 0) {
        f.bulkTank = true;
        std::array<double, 10> mature{}, first{};
        for (const auto& [id, recs] : g_dicMonthlyAnimalRecords) {
            const QString& r10 = Rec(recs, 0, 1);
            if (IsBlank(r10) || !IsFemale(r10)) continue;
            // Month i's factor sums months i to i + 3, so the totals must reach further back than
            // the six months shown: month 5 needs index 8.
            for (int i = 0; i <= 9; ++i) {
                std::int32_t lact = 0, days = 0;
                if (!Num(Rec(recs, i, 1), 147, 2, lact)) continue;
                const QString& r3 = Rec(recs, i, 3);
                // The columns are divided by 1000 before they are summed, so 2500 adds 2.5. The
                // two column groups are kept in separate totals because CalcWarrenIndex takes them
                // as separate arguments.
                if (Num(r3, 9, 5, days)) mature[static_cast<size_t>(i)] += days / 1000.0;
                if (Num(r3, 14, 5, days)) first[static_cast<size_t>(i)] += days / 1000.0;
            }
        }
        for (int i = 0; i <= 5; ++i) {
            double b = 0, c = 0;
            // For month 2 this adds months 2, 3, 4 and 5. The total is rounded to a whole number
            // only when it is passed on, so the fractions of single animals are not lost one by
            // one.
            for (int k = i; k <= i + 3 && k <= 9; ++k) {
                b += mature[static_cast<size_t>(k)];
                c += first[static_cast<size_t>(k)];
            }
            f.yieldFactor[static_cast<size_t>(i)] = Vorlen::CalcWarrenIndex(
                nullptr, 9, 12, 0.86f, static_cast<std::int32_t>(std::nearbyint(g_sngBulkTankMilk4Month[static_cast<size_t>(i)])),
                static_cast<std::int32_t>(std::nearbyint(b)), static_cast<std::int32_t>(std::nearbyint(c)));
        }
    }

    for (const auto& [id, recs] : g_dicMonthlyAnimalRecords) {
        const QString& r10 = Rec(recs, 0, 1);
        // Whether an animal is on the farm is judged by its current month alone. One that has left
        // drops out of the past months of these figures too, but still counts in the cow-days and
        // cases further down.
        if (!IsBlank(r10) && Col(r10, 149, 5).toString().toUpper() == QLatin1String("ALIVE")) {
            const QString sex = Col(r10, 74, 1).toString().toUpper();
            std::int32_t lact0 = 0;
            const bool lact0Numeric = Num(r10, 147, 2, lact0);
            const QString& r20 = Rec(recs, 0, 2);
            if (sex == QLatin1String("M")) {
                // Entry 0 is the catch-all for non-dairy stock: males, females without a lactation
                // number, and lactation 0 females with no valid date in columns 16 to 25 of record
                // 2.
                if (full) ++f.profile[0];
            } else if (sex == QLatin1String("F")) {
                if (full) {
                    if (!lact0Numeric) {
                        ++f.profile[0];
                    } else if (lact0 == 0) {
                        ++f.profile[vb::IsDate(vb::Variant(Col(r20, 16, 10).toString())) ? 1 : 0];
                    } else if (lact0 > 0) {
                        // Lactation 1 goes to entry 2, lactation 3 to entry 4, and 4 or more all
                        // to entry 5. Entries 2 to 5 together are the milking herd that
                        // HerdProfile takes as its 100%.
                        ++f.profile[static_cast<size_t>(std::min(lact0, 4) + 1)];
                    }
                    std::int32_t serves = 0;
                    // One service goes to entry 0 and five to entry 4, while 6, 7 and more share
                    // entry 5. A blank or zero count is left out, so it does not enter the
                    // percentages either.
                    if (lact0Numeric && Num(r20, 1, 2, serves) && serves >= 1)
                        ++f.services[static_cast<size_t>(std::min(serves, 6) - 1)];
                    for (int i = 0; i <= 5; ++i) {
                        std::int32_t lact = 0;
                        // The lactation number is read afresh for each month, so an animal that
                        // has calved since counts only in the months when it was already in a
                        // lactation.
                        if (!Num(Rec(recs, i, 1), 147, 2, lact) || lact <= 0) continue;
                        const QString& r2 = Rec(recs, i, 2);
                        const QString& r3 = Rec(recs, i, 3);
                        const size_t m = static_cast<size_t>(i);
                        // These flags come in pairs, the first giving the top of a rate and the
                        // second the number of animals it is divided by.
                        if (IsOne(r2, 3)) ++f.inCalf[m];
                        if (IsOne(r2, 4)) ++f.inCalfCounted[m];
                        if (IsOne(r3, 7)) ++f.sccHigh[m];
                        if (IsOne(r3, 8)) ++f.sccRecorded[m];
                        // Column 15 decides whether the animal counts this month; the two score
                        // sums are later subtracted and divided by this number of cows.
                        if (IsOne(r2, 15)) {
                            ++f.bcsCows[m];
                            std::int32_t score = 0;
                            if (Num(r2, 11, 2, score)) f.bcsCalving[m] += score;
                            if (Num(r2, 13, 2, score)) f.bcsLatest[m] += score;
                        }
                        if (f.bulkTank) {
                            std::int32_t days = 0;
                            // With bulk-tank figures the cows of a month share one estimate, and
                            // the day count only decides who is included. A factor of 20 gives 305
                            // * 20 = 6100, or 5246 in a first lactation after the 0.86 reduction.
                            if (Num(r3, 9, 5, days) && days > 0) {
                                ++f.yieldCows[m];
                                double y = 305.0 * f.yieldFactor[m];
                                if (lact < 2) y *= 0.86;
                                f.yieldSum[m] += std::nearbyint(y);
                            }
                        } else if (IsOne(r3, 6)) {
                            // With individual recordings the cow's own yield is added, provided
                            // column 6 marks it as usable this month.
                            ++f.yieldCows[m];
                            std::int32_t y = 0;
                            if (Num(r3, 1, 5, y)) f.yieldSum[m] += y;
                        }
                    }
                }
                // The lactation intervals, in every build.
                if (lact0Numeric && lact0 > 0) {
                    // Each interval takes six columns: five for the days and one for a flag. The
                    // first is in columns 26 to 30 with its flag in 31, the next starts at 32.
                    static const int kStart[4] = {26, 32, 38, 44};
                    for (size_t k = 0; k < 4; ++k) {
                        // The flag and the days are read independently. IntervalMeans divides the
                        // sum by the number of flags, while IntervalMedians works from the list of
                        // days and ignores the flags.
                        if (IsOne(r20, kStart[k] + 5)) ++f.intervalCount[k];
                        std::int32_t v = 0;
                        if (Num(r20, kStart[k], 5, v)) {
                            f.intervalSum[k] += v;
                            f.intervalList[k].push_back(v);
                        }
                    }
                }
            }
        }
        if (!full) continue;
        // Cow-days and cases of every animal, on the farm now or not.
        for (int i = 0; i <= 7; ++i) {
            // Eight months are gathered although six are shown, because Incidence adds three
            // months for each point and the oldest point, 5, reads months 5, 6 and 7.
            const QString& r1 = Rec(recs, i, 1);
            if (IsBlank(r1) || !IsFemale(r1)) continue;
            std::int32_t lact = 0, days = 0, cases = 0;
            if (!Num(r1, 147, 2, lact) || lact <= 0) continue;
            // An animal without days in the month is skipped before its cases are read, so cases
            // and cow-days cover the same animals.
            if (!Num(r1, 174, 2, days) || days <= 0) continue;
            const size_t m = static_cast<size_t>(i);
            f.cowDays[m] += days;
            const QString& r2 = Rec(recs, i, 2);
            if (Num(r2, 5, 3, cases)) f.mastitis[m] += cases;
            if (Num(r2, 8, 3, cases)) f.lameness[m] += cases;
        }
    }

    if (full) {
        // Services by interval band and month.
        for (const auto& [id, services] : g_dicAnimalServices) {
            for (const AnimalService& s : services) {
                // The first entry without a date ends this animal's list, so dated services must
                // come before undated ones to be counted.
                if (!s.dtmService.IsDateType()) break;
                // Skips the entry but not the rest of the list, and keeps the month within the
                // eight columns of serviceBands.
                if (s.intMonth > 7 || s.intMonth < 0) continue;
                // Without a previous service the full date serial is taken as the interval. For a
                // present-day date that is tens of thousands of days, which puts a first service
                // in band 5.
                const double days = vb::CDate(s.dtmService).serial -
                                    (s.dtmPrevious.IsDateType() ? vb::CDate(s.dtmPrevious).serial : 0.0);
                const long d = static_cast<long>(std::floor(days));
                // Bands are numbered from 1: under 18 days, 18 to 24, 25 to 35, 36 to 48, and 49
                // or more. A 21-day interval falls in band 2 and a 42-day one in band 4, the two
                // bands WarrenRate counts in its favour.
                int band = 5;
                if (d < 18) band = 1;
                else if (d <= 24) band = 2;
                else if (d <= 35) band = 3;
                else if (d <= 48) band = 4;
                ++f.serviceBands[static_cast<size_t>(band)][static_cast<size_t>(s.intMonth)];
            }
        }
    }
    return f;
}

QString SlotGraph::CacheKey() const
{
    // The first slot gives "1|Herd Profile|SG". The mean and median profiles get different keys,
    // since both their slot number and their title differ.
    return QString::number(slot) + QLatin1Char('|') + title + (stacked ? QStringLiteral("|SG") : QStringLiteral("|AG"));
}

namespace {

QString IsAre(std::int32_t n) { return n == 1 ? QStringLiteral("is") : QStringLiteral("are"); }

SlotGraph HerdProfile(const Figures& f)
{
    SlotGraph s;
    s.slot = 1;
    s.title = QStringLiteral("Herd Profile");
    s.stacked = true;
    s.axisMode = 0;
    s.titleToolTip = QStringLiteral("The current 'age' Profile of the whole herd");
    // Percentages are of the milking herd, not of all animals. With 100 milking and 20 in-calf
    // maiden heifers, MH shows 20% on top of the 100% shared by L1 to L4+.
    const std::int32_t milking = f.profile[2] + f.profile[3] + f.profile[4] + f.profile[5];
    // Divides by milking without a check, so call it only when milking is above 0.
    auto pct = [&](std::int32_t n) { return Fmt0(static_cast<double>(n) / milking * 100.0); };
    static const char* kNames[6] = {"", "MH", "L1", "L2", "L3", "L4+"};
    vb::VariantArray secs;
    for (size_t k = 0; k < 6; ++k) {
        const std::int32_t n = f.profile[k];
        const QString there = QStringLiteral("There ") + IsAre(n) + QLatin1Char(' ') + N(n);
        QString caption, tip;
        if (k == 0) {
            caption = QStringLiteral("Non-Dairy");
            tip = there + QLatin1Char(' ') + Plural(n, QStringLiteral("animal")) + QStringLiteral(" (Bulls, Beef & other Youngstock)");
        } else {
            caption = QLatin1String(kNames[k]) + QStringLiteral(" = ") + (milking > 0 ? pct(n) : QStringLiteral("0")) + QLatin1Char('%');
            switch (k) {
            case 1:
                tip = there + QStringLiteral(" Maiden ") + Plural(n, QStringLiteral("Heifer")) + QStringLiteral(" in-calf");
                if (milking > 0) tip += QStringLiteral(" (") + pct(n) + QStringLiteral("% of the current Milking Herd)");
                break;
            case 2:
                tip = there + QLatin1Char(' ') + Plural(n, QStringLiteral("Heifer")) + QStringLiteral(" in ") +
                      (milking > 0 && n == 1 ? QStringLiteral("its") : QStringLiteral("their")) + QStringLiteral(" 1st Lactation");
                break;
            case 3: tip = there + QLatin1Char(' ') + Plural(n, QStringLiteral("Cow")) + QStringLiteral(" in Lactation 2"); break;
            case 4: tip = there + QLatin1Char(' ') + Plural(n, QStringLiteral("Cow")) + QStringLiteral(" in Lactation 3"); break;
            default: tip = there + QLatin1Char(' ') + Plural(n, QStringLiteral("Cow")) + QStringLiteral(" above Lactation 3"); break;
            }
        }
        secs.push_back(Section(n, caption, kColours[k], tip));
    }
    s.sections = vb::Variant(std::move(secs));
    // Benchmark fields are numbered in tens by slot: slot 1 uses 1 to 6, slot 2 starts at 11, and
    // so on to slot 9 at 81. The benchmarking store knows a figure by this number, so it must not
    // shift.
    for (size_t k = 0; k < 6; ++k) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(k + 1)), vb::Variant(f.profile[k]));
    return s;
}

SlotGraph ServicesToConception(const Figures& f)
{
    SlotGraph s;
    s.slot = 2;
    s.title = QStringLiteral("No. Serves --> Conception");
    s.stacked = true;
    s.axisMode = 1;
    s.titleToolTip = QStringLiteral("The number of services/cow required for cow to be in-calf (excludes M.Heifers)");
    static const char* kCaptions[6] = {"1st = %%", "2nd = %%", "3rd = %%", "4th = %%", "5th = %%", "6+ = %%"};
    static const char* kPieces[6] = {" held to 1st Service", " held to 2nd Service", " held to 3rd Service",
                                     " held to 4th Service", " held to 5th Service", " required more than 5 services"};
    std::int32_t total = 0;
    for (std::int32_t n : f.services) total += n;
    vb::VariantArray secs;
    for (size_t k = 0; k < 6; ++k) {
        const std::int32_t n = f.services[k];
        QString tip;
        // The percentage is of all animals with at least one service, so 30 of 120 shows as 25%.
        // With no services at all the division is avoided and a plain zero text is used.
        if (total > 0)
            tip = N(n) + QLatin1Char(' ') + (n == 1 ? QStringLiteral("Cow or Heifer") : QStringLiteral("Cows + Heifers")) +
                  QLatin1String(kPieces[k]) + QStringLiteral(" (") + Fmt0(static_cast<double>(n) / total * 100.0) + QStringLiteral("%)");
        else
            tip = QStringLiteral("0 Cows + Heifers") + QLatin1String(kPieces[k]);
        // The section carries the raw count and its caption goes out with the %% still in it; the
        // percentage worked out here appears only in the tooltip.
        secs.push_back(Section(n, QLatin1String(kCaptions[k]), kColours[k], tip));
        s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(k + 11)), vb::Variant(n));
    }
    s.sections = vb::Variant(std::move(secs));
    return s;
}

vb::Variant Strings(const std::array<QString, 6>& a)
{
    vb::VariantArray v;
    for (const QString& s : a) v.push_back(vb::Variant(s));
    return vb::Variant(std::move(v));
}

// A gauge; thresholds set only when some value differs from 0.
SlotGraph Gauge(int slot, const QString& title, const vb::VariantArray& values, const std::array<QString, 6>& tips,
                const vb::Variant& good, const vb::Variant& bad, const QString& titleTip)
{
    SlotGraph s;
    s.slot = slot;
    s.title = title;
    s.titleToolTip = titleTip;
    bool data = false;
    // CDbl is needed because WarrenRate passes its values as text. A value that was formatted to
    // "0.00" therefore counts as zero, and if all six do, both thresholds stay Empty.
    for (const vb::Variant& v : values) data = data || vb::CDbl(v) != 0;
    // The gauge is read by position: title, good threshold, bad threshold, six values, six
    // tooltips. Yield305 builds the same layout by hand, so change both together.
    s.gauge = vb::Variant(vb::VariantArray{vb::Variant(title), data ? good : vb::Variant(), data ? bad : vb::Variant(),
                                           vb::Variant(values), Strings(tips)});
    return s;
}

// Entry 0 is empty because the current month has its own sentence.
const char* const kAgo[6] = {"", "1 month ago", "2 month ago", "3 month ago", "4 month ago", "5 month ago"};

SlotGraph InCalfRate(const Figures& f)
{
    vb::VariantArray values;
    std::array<QString, 6> tips;
    SlotGraph s;
    std::array<double, 6> rate{};
    for (size_t i = 0; i < 6; ++i) {
        // The same rate is kept at three precisions. For 45 of 130 the benchmark field gets 34.62,
        // the gauge gets the fraction 0.35 and the tooltip says 35%. A month with no animals
        // counted stays at 0.
        if (f.inCalfCounted[i] > 0) rate[i] = vb::Round(static_cast<double>(f.inCalf[i]) / f.inCalfCounted[i] * 100.0, 2);
        values.push_back(vb::Variant(static_cast<float>(vb::Round(rate[i] / 100.0, 2))));
        const QString pct = N(vb::Round(rate[i], 0)) + QLatin1Char('%');
        tips[i] = i == 0 ? QStringLiteral("The current 100 day In-Calf rate = ") + pct
                         : QStringLiteral("In-Calf rate ") + QLatin1String(kAgo[i]) + QStringLiteral(" = ") + pct;
    }
    // This replaces the whole of s, so the benchmark fields have to be added after it.
    s = Gauge(3, QStringLiteral("100d In-Calf Rate"), values, tips, vb::Variant(0.52f), vb::Variant(0.32f),
              QStringLiteral("The % of Cows + Heifers \"In-Calf\" @ 100 days from calving"));
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(21 + i)), vb::Variant(static_cast<float>(rate[i])));
    return s;
}

SlotGraph WarrenRate(const Figures& f)
{
    vb::VariantArray values;
    std::array<QString, 6> tips;
    std::array<QString, 6> texts;
    for (size_t i = 0; i < 6; ++i) {
        // Each point is a rolling three months, so month 5 reaches back to month 7, the last one
        // gathered.
        std::array<std::int32_t, 6> sb{};
        for (size_t b = 1; b <= 5; ++b)
            for (size_t m = i; m <= i + 2; ++m) sb[b] += f.serviceBands[b][m];
        // Long intervals weigh double in the divisor. With 10, 40, 10, 15 and 5 services in bands
        // 1 to 5 it is 60 + 2 * 20 = 100, and the rate is (40 + 15) / 100 = 0.55.
        const std::int32_t denom = sb[1] + sb[2] + sb[3] + 2 * (sb[4] + sb[5]);
        double rate = 0;
        if (denom != 0) rate = static_cast<double>(sb[2] + sb[4]) / denom;
        const std::int32_t serves = sb[1] + sb[2] + sb[3] + sb[4] + sb[5];
        // The formatted text serves as gauge value, tooltip and benchmark field, so all three show
        // the same two decimals.
        texts[i] = vb::Format(vb::Variant(rate), QStringLiteral("###0.00"));
        values.push_back(vb::Variant(texts[i]));
        const QString tail = texts[i] + QStringLiteral(" (") + N(serves) + QLatin1Char(' ') + Plural(serves, QStringLiteral("serve")) + QLatin1Char(')');
        tips[i] = i == 0 ? QStringLiteral("The current Warren Rate = ") + tail
                         : QStringLiteral("Warren Rate ") + QLatin1String(kAgo[i]) + QStringLiteral(" = ") + tail;
    }
    SlotGraph s = Gauge(4, QStringLiteral("Service interval"), values, tips, vb::Variant(0.6f), vb::Variant(0.2f),
                        QStringLiteral("The \"Warren Rate\" Service Interval Measure"));
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(31 + i)), vb::Variant(texts[i]));
    return s;
}

SlotGraph Incidence(const Figures& f, bool mastitis)
{
    const std::array<double, 8>& cases = mastitis ? f.mastitis : f.lameness;
    const QString what = mastitis ? QStringLiteral("Mastitis") : QStringLiteral("Lameness");
    vb::VariantArray values;
    std::array<QString, 6> tips;
    std::array<float, 6> rates{};
    static const char* kAt[6] = {"", "1 months ago", "2 months ago", "3 months ago", "4 month ago", "5 months ago"};
    for (size_t i = 0; i < 6; ++i) {
        const double c = cases[i] + cases[i + 1] + cases[i + 2];
        const double d = f.cowDays[i] + f.cowDays[i + 1] + f.cowDays[i + 2];
        // Gives cases per cow per year: 12 cases in 18250 cow-days is 12 * 365 / 18250 = 0.24.
        // Without cow-days the rate is 0.
        const double rate = d != 0 ? vb::Round(c * 365.0 / d, 2) : 0.0;
        rates[i] = static_cast<float>(rate);
        values.push_back(vb::Variant(rates[i]));
        const QString tail = QStringLiteral(" = ") + Sng(rate) + QStringLiteral(" (") + N(c) + QStringLiteral(" Incidences)");
        tips[i] = i == 0 ? QStringLiteral("The ") + what + QStringLiteral(" Incidence rate over the last 3 months") + tail
                         : QStringLiteral("The rolling 3 months ") + what + QStringLiteral(" Incidence rate as at ") + QLatin1String(kAt[i]) + tail;
    }
    // The good threshold is below the bad one because a lower incidence is better, the reverse of
    // the in-calf and service interval gauges.
    SlotGraph s = Gauge(mastitis ? 5 : 7, what + QStringLiteral(" Incidence"), values, tips, vb::Variant(0.24f), vb::Variant(0.51f),
                        QStringLiteral("The rolling-3-months Incidence rate of ") + what);
    const int base = mastitis ? 41 : 61;
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(base + i)), vb::Variant(rates[i]));
    return s;
}

SlotGraph CellCounts(const Figures& f)
{
    vb::VariantArray values;
    std::array<QString, 6> tips;
    std::array<float, 6> rates{};
    static const char* kAt[6] = {"", "1 months ago", "2 months ago", "3 months ago", "4 month ago", "5 months ago"};
    for (size_t i = 0; i < 6; ++i) {
        // The rate is a fraction, although the texts speak of a percentage: 30 of 150 animals
        // gives 0.2.
        const double rate = f.sccRecorded[i] > 0 ? vb::Round(static_cast<double>(f.sccHigh[i]) / f.sccRecorded[i], 2) : 0.0;
        rates[i] = static_cast<float>(rate);
        values.push_back(vb::Variant(rates[i]));
        const QString tail = QStringLiteral(" = ") + Sng(rate) + QStringLiteral(" (") + N(f.sccHigh[i]) + QLatin1Char(' ') +
                             Plural(f.sccHigh[i], QStringLiteral("occurance")) + QLatin1Char(')');
        tips[i] = i == 0 ? QStringLiteral("The current month's % of Cows + Heifers where SCC>200") + tail
                         : QStringLiteral("% of Cows + Heifers where SCC>200 ") + QLatin1String(kAt[i]) + tail;
    }
    // Both thresholds are passed as text holding two numbers joined by a bar, as in
    // ConditionScore, where the other gauges pass a single number.
    SlotGraph s = Gauge(6, QStringLiteral("SCC>200 Rate"), values, tips, vb::Variant(QStringLiteral("0.10|0.20")),
                        vb::Variant(QStringLiteral("0.04|0.31")),
                        QStringLiteral("The % of Cows + heifers In-milk where Somatic Cell Count was > 200 ppm"));
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(51 + i)), vb::Variant(rates[i]));
    return s;
}

SlotGraph ConditionScore(const Figures& f)
{
    vb::VariantArray values;
    std::array<QString, 6> tips;
    std::array<float, 6> changes{};
    static const char* kAt[6] = {"Current month condition score change for cows + heifers in early lactation = ",
                                 "1 month ago condition score change  for cows + heifers in early lactation = ",
                                 "2 months ago condition score change for cows + heifers in early lactation = ",
                                 "3 months ago condition score change for cows + heifers in early lactation = ",
                                 "4 months ago condition score change for cows + heifers in early lactation = ",
                                 "5 months ago condition score change for cows + heifers in early lactation = "};
    for (size_t i = 0; i < 6; ++i) {
        const std::int32_t n = f.bcsCows[i];
        // A negative change means the later scores add up to less than those at calving.
        const double change = n > 0 ? vb::Round((f.bcsLatest[i] - f.bcsCalving[i]) / n, 2) : 0.0;
        changes[i] = static_cast<float>(change);
        values.push_back(vb::Variant(changes[i]));
        tips[i] = QLatin1String(kAt[i]) + Sng(change) + QStringLiteral(" (") + N(n) + QLatin1Char(' ') + Plural(n, QStringLiteral("animal")) + QLatin1Char(')');
    }
    SlotGraph s = Gauge(8, QStringLiteral("Condition  Score  Change"), values, tips, vb::Variant(QStringLiteral("-0.4|0.4")),
                        vb::Variant(QStringLiteral("-0.76|0.76")),
                        QStringLiteral("The change in Body Condition Scores between Calving and \"Early Lactation\" (40-100 days from calving)"));
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(71 + i)), vb::Variant(changes[i]));
    return s;
}

SlotGraph Yield305(const Figures& f)
{
    std::array<double, 6> v{};
    for (size_t i = 0; i < 6; ++i)
        if (f.yieldCows[i] > 0) v[i] = vb::Round(f.yieldSum[i] / f.yieldCows[i], 0);
    // The value -9999 marks that no month has been read yet, so the first month sets the lowest.
    // The highest starts from 0.
    double highest = 0, lowest = -9999;
    for (double x : v) {
        highest = std::max(highest, x);
        lowest = lowest == -9999 ? x : std::min(lowest, x);
    }
    float good = 0, bad = 0;
    if (highest != 0 || lowest != 0) {
        // The oldest month is the yardstick, and the thresholds are set around it according to how
        // the later yields have moved.
        const double r = v[5];
        // The limits are narrowed to single precision before comparing. Without this a yield lying
        // right on a limit could fall into a different case.
        const auto sng = [](double x) { return static_cast<double>(static_cast<float>(x)); };
        bool fromR = true;
        double g = 0, b = 0;
        // All six months are within 2% of the oldest, so both thresholds take the highest yield.
        // With r = 8000 this holds while every yield is between 7840 and 8160.
        if (lowest >= sng(0.98 * r) && highest <= sng(1.02 * r)) {
            g = b = highest;
            fromR = false;
        } else if (r == highest) {
            // The oldest month is the highest, so yields have dropped. With r = 8000 the
            // thresholds are 7840 and 7680.
            if (r == 0) { g = highest; b = lowest; fromR = false; }
            else { g = 0.98 * r; b = 0.96 * r; }
        } else if (r == lowest) {
            // A zero oldest month would make every multiple zero, so the highest and lowest yields
            // are used instead. Otherwise, with r = 8000, a highest yield under 8320 gives 8160
            // and 7840, and a higher one gives 8320 and 8160.
            if (r == 0) { g = highest; b = lowest; fromR = false; }
            else if (highest < sng(1.04 * r)) { g = 1.02 * r; b = 0.98 * r; }
            else { g = 1.04 * r; b = 1.02 * r; }
        } else if (sng(1.02 * r) > highest) {
            // The oldest month lies between the extremes here. If no month is 2% or more above it
            // the lower pair is used, 7840 and 7680 for r = 8000; otherwise the pair is 8160 and
            // 7840.
            g = 0.98 * r; b = 0.96 * r;
        } else {
            g = 1.02 * r; b = 0.98 * r;
        }
        // Only thresholds worked out as multiples of r need rounding, as the highest and lowest
        // are already whole numbers.
        if (fromR) { g = vb::Round(g, 2); b = vb::Round(b, 2); }
        good = static_cast<float>(g);
        bad = static_cast<float>(b);
    }
    vb::VariantArray values;
    std::array<QString, 6> tips;
    static const char* kAt[6] = {"The current 305 day milk yield = ", "The 305 day milk yield as at 1 months ago = ",
                                 "The 305 day milk yield as at 2 months ago = ", "The 305 day milk yield as at 3 months ago = ",
                                 "The 305 day milk yield as at 4 month ago = ", "The 305 day milk yield as at 5 months ago = "};
    for (size_t i = 0; i < 6; ++i) {
        values.push_back(vb::Variant(static_cast<float>(v[i])));
        tips[i] = QLatin1String(kAt[i]) + Sng(v[i]);
    }
    SlotGraph s;
    s.slot = 9;
    s.title = QStringLiteral("305d Yield");
    s.titleToolTip = QStringLiteral("The average 305 day yield (Cows + Heifers)");
    // Unlike the gauges made by Gauge, this one always carries numeric thresholds; when every
    // yield is 0 they are both 0.
    s.gauge = vb::Variant(vb::VariantArray{vb::Variant(s.title), vb::Variant(good), vb::Variant(bad), vb::Variant(values), Strings(tips)});
    for (size_t i = 0; i < 6; ++i) s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>(81 + i)), vb::Variant(static_cast<float>(v[i])));
    return s;
}

} // namespace

std::vector<SlotGraph> BuildSlotGraphs(const Figures& f)
{
    // The order is not the slot order: Incidence for lameness is slot 7 but comes before
    // CellCounts, which is slot 6. Find a graph by its slot member, not by its position. The
    // lactation profile is built separately.
    return {HerdProfile(f), ServicesToConception(f), InCalfRate(f), WarrenRate(f), Incidence(f, true),
            Incidence(f, false), CellCounts(f), ConditionScore(f), Yield305(f)};
}

std::array<QString, 4> IntervalMeans(const Figures& f)
{
    std::array<QString, 4> out;
    for (size_t k = 0; k < 4; ++k) {
        // An interval with no flagged animals gives 0, and a negative mean is also raised to 0, so
        // a section never gets a negative size.
        double v = f.intervalCount[k] > 0 ? vb::Round(f.intervalSum[k] / f.intervalCount[k], 0) : 0.0;
        if (v < 0) v = 0;
        out[k] = N(v);
    }
    return out;
}

std::array<QString, 4> IntervalMedians(const Figures& f)
{
    std::array<QString, 4> out;
    for (size_t k = 0; k < 4; ++k) {
        // Sorts a copy, because the figures are shared and read-only.
        std::vector<std::int32_t> list = f.intervalList[k];
        std::sort(list.begin(), list.end());
        const size_t n = list.size();
        double v = 0;
        QString text;
        if (n == 0) {
            text = QStringLiteral("0");
        } else if (n % 2 == 1) {
            v = list[n / 2];
            text = N(v);
        } else {
            // An even count takes the average of the two middle values: 40, 50, 60 and 80 days
            // give 55. The sum is made in double so that a half is not cut off before formatting.
            v = (static_cast<double>(list[n / 2 - 1]) + list[n / 2]) / 2.0;
            text = Fmt0(v);
        }
        if (v < 0) text = QStringLiteral("0");
        out[k] = text;
    }
    return out;
}

SlotGraph LactationProfile(const Figures& f, bool blnMean)
{
    SlotGraph s;
    // The two versions have their own numbers, 10 and 11, but share one place on the screen, so 11
    // is not a receptor slot.
    s.slot = blnMean ? 11 : 10;
    s.stacked = true;
    s.title = QStringLiteral("Lactation Profile (") + (blnMean ? QStringLiteral("Mean") : QStringLiteral("Median")) + QLatin1Char(')');
    s.titleToolTip = QStringLiteral("The Median/Mean breakdown of the current 'average' lactation");
    const std::array<QString, 4> vals = blnMean ? IntervalMeans(f) : IntervalMedians(f);
    static const char* kCaptions[4] = {"C->1S=", "1S->LS=", "LS->Dry=", "Dry->Due="};
    static const char* kTips[4] = {" average No.of days from Calving --> 1st Service = ",
                                   " average No.of days from 1st Service --> Last Service = ",
                                   " average No.of days from Last Service --> Drying Off = ",
                                   " average No.of days from Drying Off --> Due-to-Calf = "};
    // Picks four of the six shared colours, skipping entries 2 and 3.
    static const size_t kColour[4] = {0, 1, 4, 5};
    const QString stat = blnMean ? QStringLiteral("mean") : QStringLiteral("median");
    vb::VariantArray secs;
    for (size_t k = 0; k < 4; ++k) {
        // The size is read back from the finished text, so the section, its caption and its
        // benchmark field agree on the same rounded number of days.
        secs.push_back(Section(vals[k].toDouble(), QLatin1String(kCaptions[k]) + vals[k], kColours[kColour[k]],
                               QStringLiteral("The ") + stat + QLatin1String(kTips[k]) + vals[k]));
        // The field numbers do not follow the slots here: the mean, slot 11, uses 91 to 94 and the
        // median, slot 10, uses 101 to 104.
        s.benchmarkFields.emplace_back(N(static_cast<std::int32_t>((blnMean ? 91 : 101) + k)),
                                       vb::Variant(static_cast<float>(vals[k].toDouble())));
    }
    s.sections = vb::Variant(std::move(secs));
    return s;
}

namespace {
// The position in this list is the slot number less 1, and both lookups below depend on that
// order.
const char* const kTitleLabels[10] = {"lblsgherd1", "lblsgFert1", "lblsgFert2", "lblsgFert3", "lblsgMas1",
                                      "lblsgMas2",  "lblsgHlt1",  "lblsgHlt2",  "lblsgMlk1",  "lblsgMlk2"};
}

// Receptors count from 0 and slots from 1. The slot is not checked, so pass 1 to 10.
int ReceptorIndexOfSlot(int slot) { return slot - 1; }

QString TitleLabelOfSlot(int slot)
{
    return slot >= 1 && slot <= 10 ? QLatin1String(kTitleLabels[slot - 1]) : QString();
}

int SlotOfControl(const QString& strName)
{
    // A title label stands for its graph, so its name leads to the same slot as the receptor. The
    // result is 0 when the control belongs to no graph.
    for (int k = 1; k <= 10; ++k)
        if (strName.compare(QLatin1String(kTitleLabels[k - 1]), Qt::CaseInsensitive) == 0) return k;
    QString n = strName.trimmed();
    if (!n.startsWith(QLatin1String("picGraph"), Qt::CaseInsensitive)) return 0;
    n = n.mid(8);
    bool ok = false;
    int idx = -1;
    if (n.startsWith(QLatin1Char('(')) && n.endsWith(QLatin1Char(')'))) {
        // The number in brackets is the receptor index, counted from 0: picGraph(3) is slot 4.
        idx = n.mid(1, n.size() - 2).toInt(&ok);
    } else {
        // A control a graph drew in the receptor: picGraph<index + 1>... (see the graph object's names).
        int digits = 0;
        while (digits < n.size() && n.at(digits).isDigit()) ++digits;
        // Here the number is already one higher than the index, so a name starting with picGraph4
        // is also slot 4. With no digits the conversion fails and ok sends the result to 0.
        idx = n.left(digits).toInt(&ok) - 1;
    }
    // Indexes outside 0 to 9 are refused, so picGraph0 and picGraph11 both give 0, as picGraph(10)
    // does.
    return ok && idx >= 0 && idx <= 9 ? idx + 1 : 0;
}

} // namespace xavora::dashboard
