#pragma once
// A read-only stream over one file, read from the start in chunks.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class cBinaryFileStream : public vb::Object, public HasIdentify {
public:
    ~cBinaryFileStream() override { Dispose(); }
    QString File() const { return m_name; }
    // Opens the file (error 53 "UlvShared.File" when it does not exist).
    void File(const QString& name);
    std::int32_t Length() const { return m_length; }
    // Fills buffer (of readSize bytes) from the read position; 0 at the end,
    // which also closes the file.
    std::int32_t Read(std::vector<std::uint8_t>& buffer, std::int32_t readSize);
    void Dispose();

private:
    QString m_name;
    std::unique_ptr<QFile> m_file;
    std::int32_t m_length = 0;
    std::int32_t m_pos = 0;
};
