// Fuzz entry for the runtime's readers of dates in text: TryParseDate,
// DateValue, TimeValue, CDate and IsDate, and the parts and text of any date
// read.  The bytes are read both as UTF-8 and one character a byte.  A raised
// error (13 Type mismatch) is a normal answer.
#include "platform/vb/Date.h"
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

void takeApart(vb::Date d)
{
    guarded([&] {
        (void)vb::Year(d);
        (void)vb::Month(d);
        (void)vb::Day(d);
        (void)vb::Hour(d);
        (void)vb::Minute(d);
        (void)vb::Second(d);
        (void)vb::Weekday(d);
    });
    guarded([&] { (void)vb::CStr(vb::Variant(d)); });
}

void readAll(const QString& text)
{
    const vb::Variant v(text);
    guarded([&] {
        vb::Date d;
        if (vb::TryParseDate(text, d))
            takeApart(d);
    });
    guarded([&] { takeApart(vb::DateValue(text)); });
    guarded([&] { takeApart(vb::TimeValue(text)); });
    guarded([&] { takeApart(vb::CDate(v)); });
    guarded([&] { (void)vb::IsDate(v); });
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
