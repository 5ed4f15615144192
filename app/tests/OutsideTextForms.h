#pragma once
// A text in each form outside programs save it in: the Windows code page,
// UTF-8 with the byte-order mark (a spreadsheet's "CSV UTF-8") and UTF-8
// without it; and a file written with exactly those bytes.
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

inline std::vector<OutsideTextForm> OutsideTextForms(const QString& text)
{
    return {{"the code page", vb::ToCp1252(text), false},
            {"UTF-8 with the mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), true},
            {"UTF-8", text.toUtf8(), true}};
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

} // namespace xavtest
