// Fuzz entry for the runtime's readers of numbers in text: Val, the
// conversions (CDbl, CLng, CInt, CByte, CSng, CCur, CBool), IsNumeric and
// TryParseNumber.  The bytes are read both as UTF-8 and one character a byte
// (so "£" and the other Windows-1252 characters are met).  A raised error
// (13 Type mismatch, 6 Overflow) is a normal answer.
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

template <class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const vb::Error&) {
    }
}

void readAll(const QString& text)
{
    const vb::Variant v(text);
    guarded([&] { (void)vb::Val(text); });
    guarded([&] {
        double d = 0;
        (void)vb::TryParseNumber(text, d);
    });
    guarded([&] { (void)vb::IsNumeric(v); });
    guarded([&] { (void)vb::CDbl(v); });
    guarded([&] { (void)vb::CLng(v); });
    guarded([&] { (void)vb::CInt(v); });
    guarded([&] { (void)vb::CByte(v); });
    guarded([&] { (void)vb::CSng(v); });
    guarded([&] { (void)vb::CCur(v); });
    guarded([&] { (void)vb::CBool(v); });
    // What a number read from the text reads back as.
    guarded([&] { (void)vb::CStr(vb::Variant(vb::Val(text))); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const auto n = static_cast<qsizetype>(size);
    readAll(QString::fromUtf8(bytes, n));
    readAll(QString::fromLatin1(bytes, n));
    return 0;
}
