// Speed of the conversions report code leans on: Format of dates and numbers,
// the default number text and reading dates from text.
#include "platform/vb/Format.h"

#include <benchmark/benchmark.h>

namespace bench_format {

using namespace vb;

namespace {

// 5 March 2024, 13:07:09, a serial of about 45356.55: the whole part is the day, the fraction the
// time.
const Date kDate = DateSerial(2024, 3, 5) + TimeSerial(13, 7, 9).serial;

void BM_FormatDate(benchmark::State& state, const char* pattern)
{
    const Variant v(kDate);
    // Value and picture are built before the loop, so their construction is not in the measured
    // time.
    const QString pic = QString::fromLatin1(pattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(v, pic));
}
BENCHMARK_CAPTURE(BM_FormatDate, dd_mm_yyyy, "dd/mm/yyyy");
BENCHMARK_CAPTURE(BM_FormatDate, dd_mmm_yyyy_hh_nn, "dd mmm yyyy hh:nn");
BENCHMARK_CAPTURE(BM_FormatDate, long_date, "Long Date");

void BM_FormatNumber(benchmark::State& state, const char* pattern)
{
    const Variant v(1234567.891);
    const QString pic = QString::fromUtf8(pattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(v, pic));
}
BENCHMARK_CAPTURE(BM_FormatNumber, fixed, "0.00");
BENCHMARK_CAPTURE(BM_FormatNumber, grouped, "#,##0.00");
BENCHMARK_CAPTURE(BM_FormatNumber, currency, "Currency");
// Sections are for positive, negative and zero values in that order; 1234567.891 is positive and
// takes the first.
BENCHMARK_CAPTURE(BM_FormatNumber, sections, "#,##0.00;(#,##0.00);\"-\"");

void BM_FormatTextDate(benchmark::State& state)
{
    // The value is a string and not a Date, so this measures Format given text with a date
    // picture.
    const Variant v(QStringLiteral("05/03/2024"));
    const QString pic = QStringLiteral("yyyymmdd");
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(v, pic));
}
BENCHMARK(BM_FormatTextDate);

void BM_DoubleToString(benchmark::State& state)
{
    double d = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoubleToString(d));
        // The number changes on each pass (0.1, 1.47, 2.84 and so on), so the digits to be written
        // vary.
        d += 1.37;
    }
}
BENCHMARK(BM_DoubleToString);

void BM_TryParseDate(benchmark::State& state, const char* text)
{
    const QString s = QString::fromLatin1(text);
    Date d;
    for (auto _ : state)
        benchmark::DoNotOptimize(TryParseDate(s, d));
}
BENCHMARK_CAPTURE(BM_TryParseDate, day_first, "05/03/2024");
BENCHMARK_CAPTURE(BM_TryParseDate, with_time, "05/03/2024 13:45:10");
BENCHMARK_CAPTURE(BM_TryParseDate, month_name, "5 March 2024");
// Text with no date in it, to time a refusal beside the successful readings.
BENCHMARK_CAPTURE(BM_TryParseDate, not_a_date, "hello world");

void BM_DateParts(benchmark::State& state)
{
    Date d = kDate;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Year(d) + Month(d) + Day(d) + Weekday(d));
        d += 1.0;
        // Starting near 45356.55 and moving a day a pass, the date returns to its start after
        // 14,644 passes, so a long run stays within a fixed span of dates.
        if (d.serial > 60000)
            d = kDate;
    }
}
BENCHMARK(BM_DateParts);

void BM_DateAddMonths(benchmark::State& state)
{
    const QString iv = QStringLiteral("m");
    // In VB's interval codes "m" is the month ("n" is the minute), so each pass goes from 5 March
    // to 5 April.
    for (auto _ : state)
        benchmark::DoNotOptimize(DateAdd(iv, 1, kDate));
}
BENCHMARK(BM_DateAddMonths);

void BM_DateDiffDays(benchmark::State& state)
{
    const QString iv = QStringLiteral("d");
    // The extra half day carries 13:07 past midnight: whole serials go from 45356 to 45757, 401
    // calendar days apart though only 400.5 days pass.
    const Date other = kDate + 400.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(DateDiff(iv, kDate, other));
}
BENCHMARK(BM_DateDiffDays);

} // namespace


} // namespace bench_format

BENCHMARK_MAIN();
