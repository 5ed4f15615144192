// Speed of writing text in the Windows code page, as the large exports do:
// a plain export, one with a few quotes and euro signs, and one whose every
// line holds a character the code page cannot hold, each of 5,000 and of
// 20,000 lines (the cost grows with the text, line for line).
#include "platform/vb/Text.h"

#include <benchmark/benchmark.h>

namespace bench_text {

namespace {

QString ExportText(const QString& name, int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("990002,%1,UK1234561%2,20160301,F,").arg(i).arg(i, 5, 10, QLatin1Char('0')) + name +
                QStringLiteral(",000123456,1\r\n");
    return text;
}

void BM_ToCp1252(benchmark::State& state, const char16_t* name)
{
    const QString text = ExportText(QString::fromUtf16(name), int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::ToCp1252(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK_CAPTURE(BM_ToCp1252, plain, u"Home Farm Daisy")->Arg(5000)->Arg(20000);
BENCHMARK_CAPTURE(BM_ToCp1252, code_page_quotes, u"O\u2019Brien \u201CTop\u201D \u20AC5")->Arg(5000)->Arg(20000);
BENCHMARK_CAPTURE(BM_ToCp1252, beyond_the_code_page, u"Ll\u0177n Farm")->Arg(5000)->Arg(20000);

void BM_FromCp1252(benchmark::State& state)
{
    const QByteArray bytes = vb::ToCp1252(ExportText(QStringLiteral("O\u2019Brien"), int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::FromCp1252(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FromCp1252)->Arg(5000)->Arg(20000);

} // namespace

} // namespace bench_text
