// The SQLite core under the engine: the version cmake/sqlite-core.txt pins,
// built to read a double-quoted text as a name only, which the engine's SQL
// never relies on (Jet's double-quoted texts are written as strings).
#include "JetFixture.h"

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>

using namespace jet;

namespace {

class EngineCore : public jettest::JetFixture {};

TEST_F(EngineCore, RunsOnThePinnedVersion)
{
    QFile pins(QStringLiteral(XAVORA_SOURCE_DIR "/cmake/sqlite-core.txt"));
    ASSERT_TRUE(pins.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^SQLITE_CORE_SQLITE_VERSION=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(pins.readAll()));
    ASSERT_TRUE(m.hasMatch());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT sqlite_version()", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), m.captured(1));
    sqlite3_finalize(st);
    EXPECT_EQ(QString::fromLatin1(sqlite3_libversion()), m.captured(1));
}

TEST_F(EngineCore, DoubleQuotedTextsAreStringsInJetAndNamesInTheCore)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal WHERE Tag = \"UK101\" OR Tag Like \"UK2*\" "
                                               "ORDER BY Tag"),
                                dbOpenSnapshot);
    QStringList tags;
    for (; !rs->EOF_(); rs->MoveNext()) tags << rs->Fields(0L).Value().ToString();
    EXPECT_EQ(tags, QStringList({QStringLiteral("UK101"), QStringLiteral("UK200"), QStringLiteral("UK201")}));
    db->Execute(QStringLiteral("UPDATE Herd SET Region = \"West\" WHERE HerdName = \"Hill Farm\""), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Herd WHERE Region = 'West'")), 1);
    // The core itself takes no string in double quotes.
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT \"no such column\"", -1, &st, nullptr), SQLITE_ERROR);
    sqlite3_finalize(st);
}

} // namespace
