#pragma once
// MD5 and SHA-256 digests of texts, as lower-case hexadecimal.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <vector>

class MD5 : public vb::Object, public HasIdentify {
public:
    // MD5 of the text's bytes in the ANSI code page (error 6 past 32767 characters
    // or for a character the code page lacks).
    QString CalculateMD5(const QString& strMessage);
    // The ANSI bytes of the text followed by one 0.
    std::vector<std::uint8_t> MD5StringArray(const QString& strInput);
    // SHA-256 of the low eight bits of each character.
    vb::Variant SHA256(const vb::Variant& sMessage);
    bool compareStrings(const QString& strToCompare, const QString& strOriginal);
    void loadArrayValues() {}
};
