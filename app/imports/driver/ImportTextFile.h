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

// While one lives, ReadLines reads each file once: a further call for the
// same path gives the lines the first call read.  Held by a caller that reads
// one file twice in a row (its check, then its reading), the file not
// written between.
class KeptLines {
public:
    KeptLines();
    ~KeptLines();
    KeptLines(const KeptLines&) = delete;
    KeptLines& operator=(const KeptLines&) = delete;
};
// Whether a KeptLines lives.
bool LinesKept();

// Text for inside a LIKE pattern between apostrophes: apostrophes doubled and
// the pattern characters * ? # [ taken literally.
QString LikeLiteral(const QString& text);

} // namespace ImportText
