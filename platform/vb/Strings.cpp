// String functions of the original runtime (1-based).
#include "platform/vb/Strings.h"
#include "platform/vb/Error.h"

namespace vb {

QString Mid(const QString& s, int start, int length) { if (start < 1) Raise(5); return s.mid(start - 1, length); }
QString Left(const QString& s, int length) { return s.left(length); }
QString Right(const QString& s, int length) { return s.right(length); }
int Len(const QString& s) { return int(s.size()); }
int InStr(const QString& s1, const QString& s2, CompareMethod compare) { return InStr(1, s1, s2, compare); }
int InStr(int start, const QString& s1, const QString& s2, CompareMethod) { return int(s1.indexOf(s2, start - 1)) + 1; }
int InStrRev(const QString& s1, const QString& s2, int, CompareMethod) { return int(s1.lastIndexOf(s2)) + 1; }
QString Replace(const QString& s, const QString& find, const QString& with, int, int, CompareMethod) { return QString(s).replace(find, with); }
QStringList Split(const QString& s, const QString& delimiter, int, CompareMethod) { return s.isEmpty() ? QStringList() : s.split(delimiter); }
QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }
QString Trim(const QString& s) { return s.trimmed(); }
QString LTrim(const QString& s) { return s; }
QString RTrim(const QString& s) { return s; }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }
QString Space(int n) { return QString(n, QLatin1Char(' ')); }
QString String(int n, QChar ch) { return QString(n, ch); }
QString String(int n, const QString& firstCharOf) { return QString(n, firstCharOf.at(0)); }
int StrComp(const QString& a, const QString& b, CompareMethod) { int c = a.compare(b); return c < 0 ? -1 : c > 0; }
QString StrReverse(const QString& s) { QString r = s; std::reverse(r.begin(), r.end()); return r; }
int Asc(const QString& s) { if (s.isEmpty()) Raise(5); return s.at(0).unicode(); }
QString Chr(int code) { return QString(QChar(code)); }
int AscW(const QString& s) { if (s.isEmpty()) Raise(5); return s.at(0).unicode(); }
QString ChrW(int code) { return QString(QChar(code)); }
QString LSet(const QString& s, int width) { return s.leftJustified(width, QLatin1Char(' '), true); }
QString RSet(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' '), true); }
QString PCase(const QString& s) { return s; }
bool Like(const QString& s, const QString& pattern, bool) { return s == pattern; }

} // namespace vb
