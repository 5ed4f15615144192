#pragma once
// A file the program writes for a spreadsheet or another program, read back
// as such a reader takes it: the bytes decoded in the Windows code page by
// the toolkit's own codec (not the program's), the lines split at CR LF and
// each line taken apart by a CSV reader (a field in double quotes may hold
// commas, a doubled quote inside it stands for one).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCodec>

#include <vector>

namespace xavtest {

inline QString Cp1252Decoded(const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForName("windows-1252");
    return codec ? codec->toUnicode(bytes) : QString();
}

inline QStringList CsvFields(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return out;
}

// Every line of the file, taken apart.
inline std::vector<QStringList> CsvRows(const QByteArray& bytes)
{
    QStringList lines = Cp1252Decoded(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    std::vector<QStringList> rows;
    for (const QString& l : lines) rows.push_back(CsvFields(l));
    return rows;
}

} // namespace xavtest
