#pragma once
// CRC-32 (the zip format's) of a byte array or of a whole file.
#include "libs/shared/state/Identify.h"
#include "libs/shared/files/cBinaryFileStream.h"
#include "platform/vb/Object.h"

#include <cstdint>
#include <vector>

class cCRC32 : public vb::Object, public HasIdentify {
public:
    // The 32 bits of the checksum in a signed integer.
    std::int32_t GetByteArrayCrc32(const std::vector<std::uint8_t>& buffer) const;
    // Reads the stream in 8192-byte chunks to its end.
    std::int32_t GetFileCrc32(cBinaryFileStream& stream) const;
};
