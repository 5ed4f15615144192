#pragma once
// For tests of data sets written before cipher pages were 4 KB: the page size
// a file has, and a closed data set rewritten with 1 KB pages, both through
// connections of their own.
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/sql/SqlFunctions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace jettest {

// A raw connection keyed with the password and reading with the page size.
inline sqlite3* OpenKeyed(const QString& path, const QString& password, int pageSize, int flags)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    const QByteArray key = password.toUtf8();
    sqlite3mc_config_cipher(raw, "sqlcipher", "legacy_page_size", pageSize);
    sqlite3_key(raw, key.constData(), key.size());
    return raw;
}

// The page size with which the file's first page decrypts, or 0.
inline int CipherPageSizeOf(const QString& path, const QString& password)
{
    for (const int size : {1024, 4096}) {
        sqlite3* raw = OpenKeyed(path, password, size, SQLITE_OPEN_READONLY);
        const int rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        if (rc == SQLITE_OK) return size;
    }
    return 0;
}

// Rewrites a closed data set with 1 KB cipher pages, as data sets were
// written before.  Call through ASSERT_NO_FATAL_FAILURE.
inline void RewriteWithOldPages(const QString& path, const QString& password)
{
    const QString old = path + QStringLiteral(".1k");
    QFile::remove(old);
    ASSERT_TRUE(QFile(old).open(QIODevice::WriteOnly));   // attached files are not created
    sqlite3* raw = OpenKeyed(path, password, 4096, SQLITE_OPEN_READWRITE);
    jet::RegisterSqlFunctions(raw);   // the text columns' collation
    try {
        jet::detail::AttachKeyed(raw, old, QStringLiteral("old"), password, 1024);
        ASSERT_EQ(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        jet::detail::CopyInto(raw, QStringLiteral("old"));
        ASSERT_EQ(sqlite3_exec(raw, "COMMIT; DETACH DATABASE old", nullptr, nullptr, nullptr), SQLITE_OK);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    sqlite3_close(raw);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(old, path));
    ASSERT_EQ(CipherPageSizeOf(path, password), 1024);
}

// Pads a file with 1 KB pages with zeros (past the pages its header counts)
// so that its length is, or is not, a whole number of 4 KB pages: opening
// tries the 4 KB page size first on the one, the 1 KB size on the other.
inline void PadToFourKilobytes(const QString& path, bool whole)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 length = file.size();
    const qint64 padded = whole ? (length + 4095) / 4096 * 4096 : (length % 4096 ? length : length + 1024);
    ASSERT_TRUE(file.resize(padded));
}

} // namespace jettest
