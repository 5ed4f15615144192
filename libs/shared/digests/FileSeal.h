#pragma once
// The checksum seal of the installation's sealed text files (the data-set
// list among them): the last line of such a file is a 16-bit check value of
// every line before it, written as four words of the seal word table.  An
// integrity mark against damage and stray edits, not a security measure.
// The program's own checksum routines forward here: one implementation.
#include <QString>
#include <cstdint>

namespace ulvshared {

// Seals a file: every line but the last is the body; when the body is not
// empty the file is rewritten as the body followed by the seal line of the
// body.  An empty body (or a missing file) leaves everything untouched.  With
// an empty fileName, path is the file's full path; otherwise the file is
// fileName in the folder path.
void WriteUlvFileChecksum(const QString& fileName, const QString& path);

// A sealed file of the program's own (the data-set list), read in the code
// page it is written in: True for an existing file, with body = all its lines
// but the last joined by CR LF and sealLine = its last line; False for a
// missing file, with an empty body and the seal line "Bogus".  A name without
// a folder is in the program folder.
bool ReadSumFile(QString& body, QString& sealLine, const QString& fileNameOrPath);
// The same for a sealed file from outside (a bulk tank or results file), read
// in the form it was written in (vb::ReadOutsideTextLines).
bool ReadOutsideSumFile(QString& body, QString& sealLine, const QString& fileNameOrPath);

// The 16-bit check value of a text (its characters in the system's code
// page): CRC-16 with the CCITT polynomial; 0 for an empty text.
std::int32_t CalcCRC16(const QString& text);

// The value that a seal line of four blank-separated words stands for, or -1
// when the line is not four words of the seal word table.
std::int32_t ReadChecksumWords(const QString& sealLine);

// The seal line of a 16-bit value: four words of the table, the highest four
// bits first.
QString ChecksumWords(std::int32_t value);

// True when the file exists and its last line is the seal of its body (a
// file of the program's own, read as ReadSumFile reads it).
bool IsFileSealValid(const QString& fileNameOrPath);

} // namespace ulvshared
