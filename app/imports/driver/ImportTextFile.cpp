#include "app/imports/driver/ImportTextFile.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>

#include <algorithm>

namespace ImportText {

namespace {

int g_keptDepth = 0;
struct Kept {
    bool read = false;
    QString path;
    QStringList lines;
};
Kept g_kept;

QStringList ReadFileLines(const QString& strPath);

} // namespace

KeptLines::KeptLines()
{
    if (g_keptDepth++ == 0) g_kept = Kept();
}

KeptLines::~KeptLines()
{
    if (--g_keptDepth == 0) g_kept = Kept();
}

bool LinesKept() { return g_keptDepth > 0; }

QStringList ReadLines(const QString& strPath)
{
    if (g_keptDepth == 0) return ReadFileLines(strPath);
    if (g_kept.read && g_kept.path == strPath) return g_kept.lines;
    QStringList lines = ReadFileLines(strPath);
    g_kept.read = true;
    g_kept.path = strPath;
    g_kept.lines = lines;
    return lines;
}

namespace {

QStringList ReadFileLines(const QString& strPath)
{
    QFile file(os::nativePath(strPath));
    if (strPath.isEmpty() || !file.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("CImportFile"));
    const QByteArray bytes = file.readAll();
    file.close();
    // Each line cut straight from the bytes: a line ends at CR LF, a CR or an
    // LF, and the one ending of the last line is no further empty line.
    const char* p = bytes.constData();
    qsizetype end = bytes.size();
    if (end >= 2 && p[end - 2] == '\r' && p[end - 1] == '\n')
        end -= 2;
    else if (end >= 1 && (p[end - 1] == '\n' || p[end - 1] == '\r'))
        end -= 1;
    if (end == 0) return {};
    QStringList lines;
    lines.reserve(std::count(p, p + end, '\n') + 1);
    qsizetype from = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = p[i];
        if (c != '\n' && c != '\r') continue;
        lines.append(QString::fromLatin1(p + from, i - from));
        if (c == '\r' && i + 1 < end && p[i + 1] == '\n') ++i;
        from = i + 1;
    }
    lines.append(QString::fromLatin1(p + from, end - from));
    return lines;
}

} // namespace

QString LikeLiteral(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return ulvshared::SqlEscape(out);
}

} // namespace ImportText
