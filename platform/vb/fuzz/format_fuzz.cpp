// Fuzz entry for Format: the first byte chooses the kind of value, the rest
// is split at the first NUL into the value's text (read into that kind by the
// runtime's own conversion) and the picture (UTF-8).  A raised error is a
// normal answer; a text that is no value of the kind is passed over.
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

vb::Variant valueOf(std::uint8_t kind, const QByteArray& bytes)
{
    const vb::Variant text(QString::fromUtf8(bytes));
    switch (kind % 12) {
    case 0: return vb::Variant();
    case 1: return vb::Variant::Null();
    case 2: return text;
    case 3: return vb::Variant(vb::CDbl(text));
    case 4: return vb::Variant(vb::CLng(text));
    case 5: return vb::Variant(vb::CInt(text));
    case 6: return vb::Variant(vb::CByte(text));
    case 7: return vb::Variant(vb::CSng(text));
    case 8: return vb::Variant(vb::CCur(text));
    case 9: return vb::Variant(vb::CDate(text));
    case 10: return vb::Variant(vb::CBool(text));
    default: {
        // The bits of a double, for the far ends of the range the texts seldom reach.
        double d = 0;
        std::memcpy(&d, bytes.constData(), std::min<std::size_t>(sizeof d, static_cast<std::size_t>(bytes.size())));
        if (!std::isfinite(d))
            vb::Raise(6);
        return vb::Variant(d);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const qsizetype nul = rest.indexOf('\0');
    const QByteArray valueText = nul < 0 ? rest : rest.left(nul);
    const QString picture = nul < 0 ? QString() : QString::fromUtf8(rest.mid(nul + 1));

    vb::Variant value;
    try {
        value = valueOf(data[0], valueText);
    } catch (const vb::Error&) {
        return 0;
    }
    try {
        (void)vb::Format(value, picture);
    } catch (const vb::Error&) {
    }
    try {
        (void)vb::Format(value);
        (void)vb::Str(value);
    } catch (const vb::Error&) {
    }
    return 0;
}
