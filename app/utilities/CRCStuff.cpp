/*
 * Passes the seal and checksum calls straight to the ulvshared functions, so their results and
 * failure values come back unchanged. HASH and UnHash go instead to the application's
 * PublicFunctions object, or to a temporary one when none is set.
 */
#include "app/utilities/CRCStuff.h"

#include "app/Globals.h"
#include "libs/shared/digests/FileSeal.h"

namespace CRCStuff {

void WriteUlvFileChecksum(const QString& strFileName, const QString& strPath)
{
    ulvshared::WriteUlvFileChecksum(strFileName, strPath);
}

bool ReadSumFile(QString& strBody, QString& strSealLine, const QString& strFileNameOrPath)
{
    return ulvshared::ReadSumFile(strBody, strSealLine, strFileNameOrPath);
}

bool ReadOutsideSumFile(QString& strBody, QString& strSealLine, const QString& strFileNameOrPath)
{
    return ulvshared::ReadOutsideSumFile(strBody, strSealLine, strFileNameOrPath);
}

std::int32_t CalcCRC16(const QString& strText)
{
    return ulvshared::CalcCRC16(strText);
}

std::int32_t ReadChecksumWords(const QString& strSealLine)
{
    return ulvshared::ReadChecksumWords(strSealLine);
}

bool IsSealValid(const QString& strFileNameOrPath)
{
    return ulvshared::IsFileSealValid(strFileNameOrPath);
}

QString HASH(const QString& strText)
{
    // xavora::pf may be null, so the call then uses an object of its own that ends with it; UnHash
    // chooses in the same way.
    if (xavora::pf)
        return xavora::pf->HASH(strText);
    PublicFunctions pf;
    return pf.HASH(strText);
}

QString UnHash(const QString& strText)
{
    if (xavora::pf)
        return xavora::pf->UnHash(strText);
    PublicFunctions pf;
    return pf.UnHash(strText);
}

} // namespace CRCStuff
