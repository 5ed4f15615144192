#pragma once
// Lines of a milk-recording herd file written by a test: comma-separated
// records of a code and fields by position.
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>

namespace xavtest::cdl {

// The herd number of the tests' herd 1.
inline const QString kHerd = QStringLiteral("123456789");

// One record of the file: the code, the number of fields and the fields
// given by position.
inline QString Rec(const char* code, int fields, const std::map<int, QString>& values)
{
    QStringList f(fields);
    f[0] = QString::fromLatin1(code);
    for (const auto& [pos, v] : values) f[pos] = v;
    return f.join(QLatin1Char(','));
}

// An animal record of herd 1: line number, ear tag, birth date and any
// further fields.
inline QString Animal(const QString& line, const QString& tag, const QString& dob, std::map<int, QString> more = {})
{
    std::map<int, QString> f = {{1, line}, {8, dob}, {10, tag}, {16, kHerd}, {24, QStringLiteral("1")},
                                {25, line}, {28, QStringLiteral("1")}};
    for (const auto& [pos, v] : more) f[pos] = v;
    return Rec("990002", 33, f);
}

// Writes the lines as "CDL.DAT" in the folder, each ended by CR LF; the
// file's path, empty when it cannot be written.
inline QString WriteFile(const QDir& folder, const QStringList& lines)
{
    const QString path = folder.filePath(QStringLiteral("CDL.DAT"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(vb::ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

} // namespace xavtest::cdl
