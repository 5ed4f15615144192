// The catalogue's remembered translations: statements that differ only in the
// whole numbers they compare with, or the texts they find with =, share one
// translation of their shape, and each still translates exactly as on its own.
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/tests/JetFixture.h"

#include <QRegularExpression>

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
        // A remembered shape's numbers are bound to its parameters :jn1 ...,
        // its texts to :jt1 ...
        QStringList statements = remembered.statements;
        if (!remembered.numbers.empty() || !remembered.texts.empty()) {
            ASSERT_EQ(statements.size(), 1) << sql.toStdString();
            // In one pass, so that a text looking like a parameter stays as it is.
            static const QRegularExpression parameter(QStringLiteral(":j([nt])(\\d+)"));
            QString filled;
            qsizetype from = 0;
            for (auto it = parameter.globalMatch(statements[0]); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                filled += QStringView(statements[0]).mid(from, m.capturedStart() - from);
                const std::size_t k = m.captured(2).toULongLong() - 1;
                if (m.captured(1) == QLatin1String("n")) {
                    filled += QString::number(remembered.numbers.at(k));
                } else {
                    QString text = remembered.texts.at(k);
                    text.replace(u'\'', QStringLiteral("''"));
                    filled += u'\'' + text + u'\'';
                }
                from = m.capturedEnd();
            }
            statements[0] = filled + statements[0].mid(from);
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

    // The same with the plain options and with those of a write that fails
    // on error and reads the row numbers.
    void ExpectSameAsAfreshEitherWay(const QString& sql)
    {
        ExpectSameAsAfresh(sql);
        jet::TranslateOptions options;
        options.failOnError = true;
        options.includeRowIds = true;
        ExpectSameAsAfresh(sql, options);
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
        QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk, DOB) VALUES (%1, 'UK%1', %1, %1)"),
        QStringLiteral("INSERT INTO Animal (HerdID, Milk) VALUES (%1 + 1, -%1)"),
        // letters and digits beyond ASCII beside the numbers
        QStringLiteral("SELECT Tag AS Gr\u00f6%1 FROM Animal WHERE Tag = 'Zo\u00eb%1' AND AnID = %1"),
        QStringLiteral("SELECT Tag FROM Animal WHERE AnID = \u0663%1 OR HerdID = %1\u0663"),
        // stand-ins' own digits, alone and inside longer numbers and words
        QStringLiteral("SELECT Tag FROM Animal WHERE AnID IN (%1, 130011, 30018, 9700000011, 90011) AND "
                       "Tag <> 'x30025' AND DOB > #01/15/2020#"),
    };
    const QStringList numbers = {QStringLiteral("1"),     QStringLiteral("7"),     QStringLiteral("0"),
                                 QStringLiteral("30011"), QStringLiteral("32767"), QStringLiteral("32768"),
                                 QStringLiteral("700000011"), QStringLiteral("123456789"), QStringLiteral("1234567890"),
                                 QStringLiteral("007")};
    for (const QString& shape : shapes)
        for (const QString& n : numbers) ExpectSameAsAfreshEitherWay(shape.arg(n));
}

// The numbers, dates and texts compared with are found wherever they stand
// among the characters around them (the reading passes over runs of plain
// characters several at a time): each place of an eight-character run, after
// a letter not of ASCII, a digit that is not ASCII, and a name ending in digits.
TEST_F(DbCatalog, ComparedValuesAreFoundWhereverTheyStand)
{
    for (int pad = 0; pad < 17; ++pad) {
        const QString blanks(pad, u' ');
        for (const QString& number : {QStringLiteral("7"), QStringLiteral("30011"), QStringLiteral("123456789")}) {
            ExpectSameAsAfreshEitherWay(QStringLiteral("SELECT Tag FROM Animal WHERE%1 AnID = %2").arg(blanks, number));
            ExpectSameAsAfreshEitherWay(
                QStringLiteral("SELECT Tag AS Gr\u00f6ss%1e FROM Animal WHERE AnID =%1%2 AND Tag = 'Zo\u00eb%2'").arg(blanks, number));
            ExpectSameAsAfreshEitherWay(
                QStringLiteral("SELECT Tag AS T\u06631 FROM Animal WHERE AnID%1= %2 OR DOB <#01/0%3/2020#%1AND HerdID IN (%2)")
                    .arg(blanks, number).arg(pad % 9 + 1));
        }
    }
}

TEST_F(DbCatalog, StatementsWithDifferentDatesTranslateAsEachOnItsOwn)
{
    // %1 is a date literal; the first of each shape works the shape out.
    // Dates with a time, before 30/12/1899 or not compared stay as written.
    const QStringList shapes = {
        QStringLiteral("SELECT Tag FROM Animal WHERE DOB > %1"),
        QStringLiteral("SELECT Tag FROM Animal WHERE DOB IN (%1, #03/05/2020#) AND AnID <> 2 ORDER BY AnID"),
        QStringLiteral("SELECT Tag, DateDiff('d', %1, DOB) AS Days FROM Animal WHERE DOB >= %1 AND AnID = 3"),
        QStringLiteral("SELECT TOP 1 * FROM Animal WHERE HerdID = 2 AND DOB<=%1 ORDER BY DOB"),
        QStringLiteral("SELECT Tag FROM Animal WHERE DOB = %1 OR Tag = '%1' OR DOB + 1 > %1"),
        QStringLiteral("UPDATE Animal SET DOB = %1 WHERE DOB < %1 AND AnID = 9"),
        QStringLiteral("INSERT INTO Animal (HerdID, Tag, DOB) VALUES (1, 'UK9', %1)"),
    };
    const QStringList dates = {QStringLiteral("#01/05/2024#"), QStringLiteral("#1/5/24#"),
                               QStringLiteral("#2024-01-05#"), QStringLiteral("#13/01/2024#"),
                               QStringLiteral("#12/30/1899#"), QStringLiteral("#12/31/1899#"),
                               QStringLiteral("#01/01/1800#"), QStringLiteral("#01/05/2024 10:30#"),
                               QStringLiteral("#10:30#"),      QStringLiteral("#06/15/2146#"),
                               QStringLiteral("#12/31/9999#")};
    for (const QString& shape : shapes)
        for (const QString& date : dates) ExpectSameAsAfreshEitherWay(shape.arg(date));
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

// A long list of numbers (a report's own list of the animals it shows) is run
// as written, as often as it comes: the rows of the numbers in it, at any
// length, the same list again and another list of its length alike.
TEST_F(DbCatalog, LongNumberListsReadTheirRowsEachTime)
{
    for (const int length : {2, 250, 251, 1000, 1500}) {
        for (int run = 0; run < 3; ++run) {
            // Numbers past the herd's own, then animals 1 and 3 (and 2 on the last run).
            QStringList numbers;
            for (int k = 0; k < length - 2; ++k) numbers << QString::number(1000 + run * 7 + k);
            numbers << QStringLiteral("3") << (run == 2 ? QStringLiteral("2") : QStringLiteral("1"));
            const QString sql = QStringLiteral("SELECT AnID, Tag FROM Animal WHERE AnID IN (%1) ORDER BY AnID")
                                    .arg(numbers.join(QStringLiteral(", ")));
            auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
            QStringList rows;
            for (; !rs->EOF_(); rs->MoveNext())
                rows << vb::CStr(rs->Fields(0L).Value()) + u'|' + vb::CStr(rs->Fields(1L).Value());
            const QStringList expected = run == 2 ? QStringList{QStringLiteral("2|UK101"), QStringLiteral("3|UK200")}
                                                  : QStringList{QStringLiteral("1|UK100"), QStringLiteral("3|UK200")};
            EXPECT_EQ(rows, expected) << length << " numbers, run " << run;
            ExpectSameAsAfresh(sql);
        }
    }
}

TEST_F(DbCatalog, EachStatementOfADateReadsItsOwnRows)
{
    // Born 07/01/2019, 03/05/2020, 15/01/2021, 31/12/2022.
    const std::pair<const char*, const char*> cases[] = {
        {"#01/01/2019#", "UK200 UK100 UK101 UK201"}, {"#03/05/2020#", "UK101 UK201"}, {"#2021-01-14#", "UK101 UK201"},
        {"#01/15/2021#", "UK201"}, {"#31/12/2022#", ""}, {"#03/04/2020#", "UK100 UK101 UK201"},
        {"#03/05/2020 00:00:01#", "UK101 UK201"}, {"#01/01/1800#", "UK200 UK100 UK101 UK201"}};
    for (const auto& [date, tags] : cases) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal WHERE DOB > %1 ORDER BY DOB")
                                        .arg(QString::fromLatin1(date)),
                                    jet::dbOpenSnapshot);
        QStringList found;
        for (; !rs->EOF_(); rs->MoveNext()) found << vb::CStr(rs->Fields(0L).Value());
        EXPECT_EQ(found.join(u' '), QString::fromLatin1(tags)) << date;
    }
    // A date written by one statement of a shape after another.
    for (const char* date : {"#02/03/2018#", "#11/12/2017#"})
        db->Execute(QStringLiteral("UPDATE Animal SET DOB = %1 WHERE AnID = 4").arg(QString::fromLatin1(date)),
                    jet::dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT DOB FROM Animal WHERE AnID = 4"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    const vb::Variant dob = rs->Fields(0L).Value();
    EXPECT_EQ(dob.Type(), vb::VarType::Date);
    EXPECT_EQ(vb::CStr(dob), QStringLiteral("12/11/2017"));
}

TEST_F(DbCatalog, StatementsFindingDifferentTextsTranslateAsEachOnItsOwn)
{
    // %1 is a text as the statement quotes it; each shape meets every text,
    // the first working the shape out.
    const QStringList shapes = {
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = '%1'"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag='%1' AND HerdID = 2 ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = \"%1\""),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = '%1' OR Tag = '%1' OR Tag <> '%1'"),
        QStringLiteral("SELECT AnID FROM Animal WHERE HerdID = '%1' OR Milk = '%1'"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag LIKE '%1' OR Tag >= '%1' OR Tag <= '%1'"),
        QStringLiteral("SELECT IIf(Tag = '%1', 'Y', 'N') AS Found FROM Animal WHERE Tag = 'UK' & '%1'"),
        QStringLiteral("SELECT AnID FROM Animal WHERE DOB = '%1'"),
        QStringLiteral("UPDATE Animal SET Tag = '%1' WHERE Tag = '%1' AND AnID = 3"),
        QStringLiteral("SELECT Herd.HerdName FROM Herd INNER JOIN Animal ON Herd.HerdID = Animal.HerdID "
                       "WHERE Animal.Tag = '%1' AND Herd.Region = 'North'"),
        QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk, DOB) VALUES (2, '%1', '%1', '%1')"),
        QStringLiteral("INSERT INTO Animal VALUES (9, 2,'%1', '%1' & 'x', '%1')"),
    };
    const QStringList texts = {QStringLiteral("UK100"), QStringLiteral("O''Brien's"), QStringLiteral("''"),
                               QStringLiteral("123"),   QStringLiteral(""),            QStringLiteral("1.5"),
                               QStringLiteral("jtxq50011q"), QStringLiteral(":jt1"),  QStringLiteral("03/05/2020"),
                               QStringLiteral("UK*"),   QStringLiteral("a\"b")};
    for (const QString& shape : shapes)
        for (const QString& text : texts) {
            // A double-quoted text doubles its double quotes, not its apostrophes.
            QString quoted = text;
            if (shape.contains(u'"')) quoted.replace(QStringLiteral("''"), QStringLiteral("'")).replace(u'"', QStringLiteral("\"\""));
            ExpectSameAsAfreshEitherWay(shape.arg(quoted));
        }
}

TEST_F(DbCatalog, EachStatementFindingATextReadsItsOwnRows)
{
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'O''Brien' WHERE AnID = 4"), jet::dbFailOnError);
    const std::pair<const char*, int> cases[] = {{"'UK100'", 1}, {"'UK200'", 3}, {"'O''Brien'", 4}, {"\"UK101\"", 2},
                                                 {"'uk100'", 1},  {"''", 0},      {"'UK1'", 0},        {"'UK200'", 3}};
    for (const auto& [tag, id] : cases) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT AnID FROM Animal WHERE Tag = %1").arg(QString::fromLatin1(tag)),
                                    jet::dbOpenDynaset);
        if (id == 0) {
            EXPECT_TRUE(rs->EOF_()) << tag;
            continue;
        }
        ASSERT_FALSE(rs->EOF_()) << tag;
        EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), id) << tag;
    }
    // They did share one translation, the text bound to it.
    jet::TranslateOptions dynaset;
    dynaset.includeRowIds = true;
    const jet::Translation shared =
        db->catalog().TranslateRemembered(QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK5'"), dynaset);
    EXPECT_EQ(shared.texts, (std::vector<QString>{QStringLiteral("UK5")}));
    // The same shape changing rows: each statement writes its own text where its own text stands.
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'UK9' WHERE Tag = 'UK101'"), jet::dbFailOnError);
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'It''s' WHERE Tag = 'UK200'"), jet::dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY AnID"), jet::dbOpenSnapshot);
    QStringList tags;
    for (; !rs->EOF_(); rs->MoveNext()) tags << vb::CStr(rs->Fields(0L).Value());
    EXPECT_EQ(tags, (QStringList{QStringLiteral("UK100"), QStringLiteral("UK9"), QStringLiteral("It's"),
                                 QStringLiteral("O'Brien")}));
}

// The rows an INSERT's VALUES write, each statement of one shape with its own
// numbers and texts, are those it writes translated on its own.
TEST_F(DbCatalog, EachInsertOfAShapeWritesItsOwnValues)
{
    const char* values[][3] = {{"5", "'UK5'", "'12'"}, {"6", "''", "Null"}, {"7", "'O''Brien'", "'1.5'"},
                               {"32768", "'UK8'", "7"}, {"9", "'UK9'", "Null"}};
    for (const auto& v : values)
        db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) VALUES (%1, %2, %3)")
                        .arg(QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromLatin1(v[2])),
                    jet::dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT HerdID, Tag, Milk FROM Animal WHERE AnID > 4 ORDER BY AnID"),
                                jet::dbOpenSnapshot);
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant milk = rs->Fields(2L).Value();
        rows << QStringLiteral("%1|%2|%3").arg(vb::CStr(rs->Fields(0L).Value()), vb::CStr(rs->Fields(1L).Value()),
                                               milk.IsNull() ? QStringLiteral("Null") : vb::CStr(milk));
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("5|UK5|12"), QStringLiteral("6||Null"), QStringLiteral("7|O'Brien|1.5"),
                                 QStringLiteral("32768|UK8|7"), QStringLiteral("9|UK9|Null")}));
    // They shared one translation, the values bound to it.
    jet::TranslateOptions write;
    write.failOnError = true;
    const jet::Translation shared = db->catalog().TranslateRemembered(
        QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) VALUES (3, 'UK3', '4')"), write);
    EXPECT_EQ(shared.texts, (std::vector<QString>{QStringLiteral("UK3"), QStringLiteral("4")}));
}

// Statements of many shapes, each met with several values and in turns with
// the others, read through the remembered translations the rows (names,
// types, values, order) that a connection of their own, translating each
// afresh, reads; each translation also agrees with its own afresh.
TEST_F(DbCatalog, RecordsetsOfRememberedShapesReadTheRowsOfTheirOwnTranslation)
{
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'O''Brien' WHERE AnID = 4"), jet::dbFailOnError);
    const QStringList texts = {
        // numbers, small and large, negative, beside a text that looks like one
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 1"),
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 3"),
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 70000"),
        // ... and statements that begin as those but read otherwise
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 02"),
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 1234567890"),
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 2 OR AnID = 3"),
        QStringLiteral("SELECT * FROM Animal WHERE AnID = 4 ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK100' OR Tag = 'UK200' ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK100' OR Tag = 'O''Brien' OR Tag = 'UK200' ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK100'' OR Tag = ''UK200' ORDER BY AnID"),
        QStringLiteral("SELECT AnID, Tag FROM Animal WHERE AnID > -1 AND HerdID <> -2 ORDER BY AnID DESC"),
        QStringLiteral("SELECT AnID, Tag FROM Animal WHERE AnID > -3 AND HerdID <> -1 ORDER BY AnID DESC"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = '2' AND AnID = 2"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = '3' AND AnID = 3"),
        // texts with quotes, found with = and written before a number
        QStringLiteral("SELECT AnID, Milk FROM Animal WHERE Tag = 'O''Brien' AND HerdID = 2"),
        QStringLiteral("SELECT AnID, Milk FROM Animal WHERE Tag = 'UK200' AND HerdID = 2"),
        QStringLiteral("SELECT AnID, Milk FROM Animal WHERE Tag = \"UK100\" AND HerdID = 1"),
        QStringLiteral("SELECT AnID, Milk FROM Animal WHERE Tag = '' AND HerdID = 1"),
        // texts that differ only in a value inside a text
        QStringLiteral("SELECT AnID, 'AnID = 1' AS Note FROM Animal WHERE Tag <> 'AnID = 1' AND AnID = 1"),
        QStringLiteral("SELECT AnID, 'AnID = 2' AS Note FROM Animal WHERE Tag <> 'AnID = 2' AND AnID = 1"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK1' & '00'"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK2' & '00'"),
        // dates
        QStringLiteral("SELECT Tag, DOB FROM Animal WHERE DOB > #03/05/2020# ORDER BY DOB"),
        QStringLiteral("SELECT Tag, DOB FROM Animal WHERE DOB > #01/01/2019# ORDER BY DOB"),
        QStringLiteral("SELECT Tag, DOB FROM Animal WHERE DOB > #2021-01-14# ORDER BY DOB"),
        QStringLiteral("SELECT Tag, DOB FROM Animal WHERE DOB >= #03/05/2020 00:00:01# ORDER BY DOB"),
        QStringLiteral("SELECT Tag, DOB FROM Animal WHERE DOB > #1899-12-29# ORDER BY DOB"),
        // LIKE patterns
        QStringLiteral("SELECT Tag FROM Animal WHERE Tag LIKE 'UK1*' AND HerdID = 1 ORDER BY Tag"),
        QStringLiteral("SELECT Tag FROM Animal WHERE Tag LIKE 'UK2*' AND HerdID = 2 ORDER BY Tag"),
        QStringLiteral("SELECT Tag FROM Animal WHERE Tag LIKE 'O''*' AND HerdID = 2 ORDER BY Tag"),
        // IN lists
        QStringLiteral("SELECT AnID FROM Animal WHERE AnID IN (1, 3) ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE AnID IN (2, 4) ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE AnID IN (4, 2, 1) ORDER BY AnID"),
        QStringLiteral("SELECT AnID FROM Animal WHERE Tag IN ('UK100', 'O''Brien') ORDER BY AnID"),
        // TOP n
        QStringLiteral("SELECT TOP 1 Tag FROM Animal WHERE AnID > 1 ORDER BY AnID"),
        QStringLiteral("SELECT TOP 3 Tag FROM Animal WHERE AnID > 1 ORDER BY AnID"),
        QStringLiteral("SELECT TOP 2 Tag FROM Animal WHERE AnID > 0 ORDER BY AnID"),
        // a join, and statements of no value at all
        QStringLiteral("SELECT Herd.HerdName, Animal.Tag FROM Herd INNER JOIN Animal ON Herd.HerdID = Animal.HerdID "
                       "WHERE Animal.AnID = 3 AND Herd.Region = 'South'"),
        QStringLiteral("SELECT Herd.HerdName, Animal.Tag FROM Herd INNER JOIN Animal ON Herd.HerdID = Animal.HerdID "
                       "WHERE Animal.AnID = 1 AND Herd.Region = 'South'"),
        QStringLiteral("SELECT Tag FROM Animal ORDER BY Tag"),
        QStringLiteral("SELECT Count(*) AS N FROM Animal"),
    };
    auto rowsOf = [](const jet::DatabasePtr& from, const QString& sql, int type) {
        auto rs = from->OpenRecordset(sql, type);
        QStringList rows;
        QStringList names;
        for (long f = 0; f < rs->Fields().Count(); ++f)
            names << rs->Fields(f).Name() + u':' + QString::number(static_cast<int>(rs->Fields(f).Type()));
        rows << names.join(u',');
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                values << QString::number(static_cast<int>(v.Type())) + u'=' + (v.IsNull() ? QStringLiteral("Null") : vb::CStr(v));
            }
            rows << values.join(u',');
        }
        return rows;
    };
    std::vector<QStringList> afresh;
    for (const QString& sql : texts) {
        jet::DatabasePtr fresh = jet::Database::Open(path, password, true);
        afresh.push_back(rowsOf(fresh, sql, jet::dbOpenDynaset));
        fresh->Close();
    }
    for (int turn = 0; turn < 3; ++turn) {
        for (std::size_t k = 0; k < afresh.size(); ++k) {
            const int type = turn == 1 ? jet::dbOpenSnapshot : jet::dbOpenDynaset;
            EXPECT_EQ(rowsOf(db, texts[qsizetype(k)], type), afresh[k]) << texts[k].toStdString() << " turn " << turn;
            ExpectSameAsAfreshEitherWay(texts[k]);
        }
    }
}

} // namespace

// A query over a table the file does not hold is saved as its text, as Jet
// saves it; reading it names the missing table, and once the table is made
// the query reads.
TEST_F(DbCatalog, AQueryOverAMissingTableIsSavedAndReadOnceTheTableIsThere)
{
    db->CreateQueryDef(QStringLiteral("Drugs"), QStringLiteral("SELECT DrugName FROM Drug ORDER BY DrugName"));
    db->Close();
    db = jet::Database::Open(path, password);
    bool saved = false;
    for (long i = 0; i < db->QueryDefs().Count(); ++i) saved = saved || db->QueryDefs().Item(i)->Name() == QStringLiteral("Drugs");
    EXPECT_TRUE(saved);
    EXPECT_EQ(jettest::ErrorOf([&] { db->OpenRecordset(QStringLiteral("Drugs"), jet::dbOpenSnapshot); }), 3078);
    db->Execute(QStringLiteral("CREATE TABLE Drug (DrugName TEXT(30))"), jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Drug VALUES ('Penicillin')"), jet::dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("Drugs"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0L).Value().ToString(), QStringLiteral("Penicillin"));
}
