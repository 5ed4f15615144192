// Windows-1252 text files with CR LF lines.
#include "platform/vb/Text.h"
#include "platform/vb/Error.h"

namespace vb {

QByteArray ToCp1252(const QString& text) { return text.toLatin1(); }
QString FromCp1252(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
QStringList SplitLines(const QString& text) { return text.split(QLatin1Char('\n')); }
QString JoinLinesCrLf(const QStringList& lines) { QString r; for (const auto& l : lines) r += l + QStringLiteral("\r\n"); return r; }
QString ReadTextFile(const QString&) { Raise(53); }
QStringList ReadTextLines(const QString&) { Raise(53); }
void WriteTextFile(const QString&, const QString&) { Raise(75); }
void WriteTextLines(const QString&, const QStringList&) { Raise(75); }
void AppendTextLines(const QString&, const QStringList&) { Raise(75); }

} // namespace vb
