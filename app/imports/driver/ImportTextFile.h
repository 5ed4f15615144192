#pragma once
// Reading an import file as text lines, and LIKE patterns built from outside
// text.
#include <QString>
#include <QStringList>

namespace ImportText {

// The lines of a text file (CR LF, LF or CR ends a line; no trailing empty
// line for a final line end).  A file that cannot be opened raises 53 "File
// not found".
QStringList ReadLines(const QString& strPath);

// Text for inside a LIKE pattern between apostrophes: apostrophes doubled and
// the pattern characters * ? # [ taken literally.
QString LikeLiteral(const QString& text);

} // namespace ImportText
