#pragma once
// Checksum seals of the installation's sealed settings files (the data-set
// list among them) and the program's reversible scrambling.  The seal is the
// one UlvShared writes when it rewrites the data-set list: both go through
// the same code.
#include <QString>
#include <cstdint>

namespace CRCStuff {

// Seals a file: with an empty file name, path is the file's full path; every
// line but the last is the body, and the last line becomes the seal of the
// body.  An empty body or a missing file leaves everything untouched.
void WriteUlvFileChecksum(const QString& strFileName, const QString& strPath);

// A sealed file of the program's own (the data-set list), read in the code
// page it is written in: True for an existing file, with the body (every line
// but the last, joined by CR LF) and the last line; False for a missing file,
// seal line "Bogus".
bool ReadSumFile(QString& strBody, QString& strSealLine, const QString& strFileNameOrPath);
// The same for a sealed file from outside (bulk tank, results), read in the
// form it was written in.
bool ReadOutsideSumFile(QString& strBody, QString& strSealLine, const QString& strFileNameOrPath);

// The 16-bit check value of a text (CRC-16/CCITT over its Windows-1252
// bytes); 0 for an empty text.
std::int32_t CalcCRC16(const QString& strText);

// The value a seal line of four words stands for; -1 when it is not one.
std::int32_t ReadChecksumWords(const QString& strSealLine);

// True when the file exists and its last line is the seal of its body.
bool IsSealValid(const QString& strFileNameOrPath);

// The program's reversible scrambling (PublicFunctions.HASH / UnHash).
QString HASH(const QString& strText);
QString UnHash(const QString& strText);

} // namespace CRCStuff
