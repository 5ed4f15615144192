// The catalogue's remembered translations: statements that differ only in the
// whole numbers they compare with share one translation of their shape, and
// each still translates exactly as on its own.
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/tests/JetFixture.h"

namespace {

using jettest::JetFixture;

class DbCatalog : public JetFixture {
protected:
    // The remembered translation of a statement and its translation afresh
    // agree in every part the engine uses, or both fail alike.
    void ExpectSameAsAfresh(const QString& sql, const jet::TranslateOptions& options = {})
    {
        jet::Translation remembered, afresh;
        const long rememberedError = jettest::ErrorOf([&] { remembered = db->catalog().TranslateRemembered(sql, options); });
        const long afreshError = jettest::ErrorOf([&] { afresh = jet::Translate(sql, db->catalog(), options); });
        EXPECT_EQ(rememberedError, afreshError) << sql.toStdString();
        if (afreshError) return;
        // A remembered shape's numbers are bound to its parameters :jn1 ...
        QStringList statements = remembered.statements;
        if (!remembered.numbers.empty()) {
            ASSERT_EQ(statements.size(), 1) << sql.toStdString();
            for (std::size_t k = remembered.numbers.size(); k > 0; --k)
                statements[0].replace(QStringLiteral(":jn") + QString::number(k), QString::number(remembered.numbers[k - 1]));
        }
        EXPECT_EQ(statements, afresh.statements) << sql.toStdString();
        EXPECT_EQ(remembered.kind, afresh.kind) << sql.toStdString();
        EXPECT_EQ(remembered.baseTables, afresh.baseTables) << sql.toStdString();
        EXPECT_EQ(remembered.targetTable, afresh.targetTable) << sql.toStdString();
        ASSERT_EQ(remembered.columns.size(), afresh.columns.size()) << sql.toStdString();
        for (std::size_t i = 0; i < afresh.columns.size(); ++i) {
            EXPECT_EQ(remembered.columns[i].name, afresh.columns[i].name) << sql.toStdString();
            EXPECT_EQ(remembered.columns[i].type, afresh.columns[i].type) << sql.toStdString();
        }
    }
};

TEST_F(DbCatalog, StatementsOfOneShapeTranslateAsEachOnItsOwn)
{
    // Each shape comes with several numbers, small and large, the first
    // call working the shape out and the later ones using it.
    const QStringList shapes = {
        QStringLiteral("SELECT Tag FROM Animal WHERE AnID = %1"),
        QStringLiteral("SELECT * FROM Animal WHERE HerdID IN (%1, 2) AND AnID <> %1 ORDER BY AnID"),
        QStringLiteral("SELECT Tag FROM Animal WHERE AnID >= %1 AND Tag <> '%1' AND DOB < #01/15/2020#"),
        QStringLiteral("SELECT [Tag] AS [Col%1], %1 AS N FROM Animal WHERE AnID=%1"),
        QStringLiteral("UPDATE Animal SET Milk = %1, Tag = 'UK%1' WHERE AnID = %1 AND Milk > %1.5"),
        QStringLiteral("DELETE FROM Animal WHERE AnID = -%1 OR HerdID IN (SELECT HerdID FROM Herd WHERE HerdID = %1)"),
        QStringLiteral("SELECT TOP %1 Tag FROM Animal WHERE AnID < %1 ORDER BY %1"),
    };
    const QStringList numbers = {QStringLiteral("1"),     QStringLiteral("7"),     QStringLiteral("0"),
                                 QStringLiteral("30011"), QStringLiteral("32767"), QStringLiteral("32768"),
                                 QStringLiteral("700000011"), QStringLiteral("123456789"), QStringLiteral("1234567890"),
                                 QStringLiteral("007")};
    for (const QString& shape : shapes)
        for (const QString& n : numbers) {
            ExpectSameAsAfresh(shape.arg(n));
            jet::TranslateOptions options;
            options.failOnError = true;
            options.includeRowIds = true;
            ExpectSameAsAfresh(shape.arg(n), options);
        }
}

TEST_F(DbCatalog, EachStatementOfAShapeReadsItsOwnRows)
{
    const std::pair<int, const char*> cases[] = {{1, "UK100"}, {3, "UK200"}, {2, "UK101"}, {4, "UK201"}, {1, "UK100"}};
    for (const auto& [id, tag] : cases) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal WHERE AnID = %1").arg(id), jet::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF_()) << id;
        EXPECT_EQ(vb::CStr(rs->Fields(0L).Value()), QString::fromLatin1(tag)) << id;
    }
    db->Execute(QStringLiteral("UPDATE Animal SET Milk = 1 WHERE AnID = 2"), jet::dbFailOnError);
    db->Execute(QStringLiteral("UPDATE Animal SET Milk = 40000 WHERE AnID = 3"), jet::dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT AnID, Milk FROM Animal WHERE AnID IN (2, 3) ORDER BY AnID"),
                                jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_DOUBLE_EQ(vb::CDbl(rs->Fields(1L).Value()), 1.0);
    rs->MoveNext();
    EXPECT_DOUBLE_EQ(vb::CDbl(rs->Fields(1L).Value()), 40000.0);
}

} // namespace
