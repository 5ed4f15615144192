// Speed of writing text in the Windows code page, as the large exports do:
// a plain export, one with a few quotes and euro signs, and one whose every
// line holds a character the code page cannot hold, each of 5,000 and of
// 20,000 lines (the cost grows with the text, line for line); and reading a
// file from outside in each form it comes in.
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

// A file from outside read whole: its form found, then read in it.  Plain
// ASCII (the whole file looked through for a byte past it), the code page
// (given up at its first quote) and UTF-8 with and without the mark.
void BM_FromOutsideText(benchmark::State& state, const char* form)
{
    const QString text = ExportText(QStringLiteral("O\u2019Brien Si\u00e2n"), int(state.range(0)));
    const QString plain = ExportText(QStringLiteral("Home Farm Daisy"), int(state.range(0)));
    const std::string f(form);
    const QByteArray bytes = f == "ascii"       ? plain.toLatin1()
                             : f == "code_page" ? vb::ToCp1252(text)
                             : f == "utf8_mark" ? "\xEF\xBB\xBF" + text.toUtf8()
                                                : text.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::FromOutsideText(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK_CAPTURE(BM_FromOutsideText, ascii, "ascii")->Arg(5000)->Arg(20000);
BENCHMARK_CAPTURE(BM_FromOutsideText, code_page, "code_page")->Arg(5000)->Arg(20000);
BENCHMARK_CAPTURE(BM_FromOutsideText, utf8_mark, "utf8_mark")->Arg(5000)->Arg(20000);
BENCHMARK_CAPTURE(BM_FromOutsideText, utf8, "utf8")->Arg(5000)->Arg(20000);

} // namespace

} // namespace bench_text
