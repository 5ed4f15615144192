#include "app/imports/driver/ImportTextFile.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QFile>

namespace ImportText {

QStringList ReadLines(const QString& strPath)
{
    QFile file(os::nativePath(strPath));
    if (strPath.isEmpty() || !file.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("CImportFile"));
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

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
