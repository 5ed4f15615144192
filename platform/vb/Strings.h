#pragma once
// String functions of the original runtime, 1-based.
#include <QString>
#include <QStringList>

namespace vb {

enum CompareMethod { vbBinaryCompare = 0, vbTextCompare = 1 };

// Raise 5 (Invalid procedure call or argument) for start < 1 or negative lengths.
QString Mid(const QString& s, int start, int length = -1);
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
int Len(const QString& s);
// InStr(start, s1, s2): 1-based position or 0; InStr("abc", "") is start.
int InStr(const QString& s1, const QString& s2, CompareMethod compare = vbBinaryCompare);
int InStr(int start, const QString& s1, const QString& s2, CompareMethod compare = vbBinaryCompare);
int InStrRev(const QString& s1, const QString& s2, int start = -1, CompareMethod compare = vbBinaryCompare);
QString Replace(const QString& s, const QString& find, const QString& with, int start = 1,
                int count = -1, CompareMethod compare = vbBinaryCompare);
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  CompareMethod compare = vbBinaryCompare);  // Split("") is an empty list
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));
QString Trim(const QString& s);   // blanks (spaces) only, as the original
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Space(int n);
QString String(int n, QChar ch);
QString String(int n, const QString& firstCharOf);
int StrComp(const QString& a, const QString& b, CompareMethod compare = vbBinaryCompare); // -1, 0, 1
QString StrReverse(const QString& s);
int Asc(const QString& s);        // Windows-1252 code of the first character; raises 5 on ""
QString Chr(int code);            // Windows-1252 code to character; raises 5 outside 0-255
int AscW(const QString& s);
QString ChrW(int code);
QString LSet(const QString& s, int width);  // padded or cut to width, text at the left
QString RSet(const QString& s, int width);
QString PCase(const QString& s);            // vbProperCase

// The Like operator: "*", "?", "#", "[A-Z]", "[!x]", "[ABD]"; "[" "]" escapes as
// "[[]"; "^" inside brackets is a literal.  Case-sensitive unless textCompare.
bool Like(const QString& s, const QString& pattern, bool textCompare = false);
// Whether Like can take the pattern: every "[" list is closed and its ranges
// run upwards.  Like raises 93 on any other pattern once it reaches the list.
bool IsLikePattern(const QString& pattern);
// A typed text as a Like pattern that matches only that text: each "*", "?",
// "#" and "[" goes between brackets, so that it stands for itself.  Wrapped in
// "*" on both sides it finds whatever holds the text; for SQL the result
// still goes through the quoting helper.
QString LikeLiteral(const QString& text);
// A text typed where its "*", "?", "#" and bracketed lists are wildcards: the
// text itself when Like can take it as a pattern, else (an unclosed "[", a
// list whose range runs downwards) LikeLiteral of it, so that it is searched
// for as written.
QString LikeTyped(const QString& text);

} // namespace vb
