#pragma once
// A text in each form outside programs save it in: the Windows code page,
// UTF-8 with the byte-order mark (a spreadsheet's "CSV UTF-8"), UTF-8
// without it, and UTF-16 with its mark in either byte order (a spreadsheet's
// "Unicode text"); and a file written with exactly those bytes.  utf8: read
// as UTF-8 (a UTF-16 file's bytes are read as UTF-8).
#include "platform/vb/Text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace xavtest {

struct OutsideTextForm {
    const char* form;
    QByteArray bytes;
    bool utf8;
};

inline QByteArray Utf16Bytes(const QString& text, bool littleEndian)
{
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        out.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return out;
}

inline std::vector<OutsideTextForm> OutsideTextForms(const QString& text)
{
    return {{"the code page", vb::ToCp1252(text), false},
            {"UTF-8 with the mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), true},
            {"UTF-8", text.toUtf8(), true},
            {"UTF-16 with the mark", Utf16Bytes(text, true), true},
            {"UTF-16 big-endian with the mark", Utf16Bytes(text, false), true}};
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

} // namespace xavtest
