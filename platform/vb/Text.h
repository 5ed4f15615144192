#pragma once
// Windows-1252 text files with CR LF lines, as the system reads and writes them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vb {

QByteArray ToCp1252(const QString& text);     // characters outside the code page become "?"
QString FromCp1252(const QByteArray& bytes);

// Lines ended by CR LF, CR or LF.  A last line without an ending is kept; a
// final ending does not make an empty last line.
QStringList SplitLines(const QString& text);
// Each line followed by CR LF.
QString JoinLinesCrLf(const QStringList& lines);

// Whole files.  Errors: 53 (File not found), 75 (Path/File access error), 76 (Path not found),
// 52 (Bad file name or number) for an empty path.
QString ReadTextFile(const QString& path);
QStringList ReadTextLines(const QString& path);
void WriteTextFile(const QString& path, const QString& text);          // replaces the file
void WriteTextLines(const QString& path, const QStringList& lines);    // CR LF after every line
void AppendTextLines(const QString& path, const QStringList& lines);

} // namespace vb
