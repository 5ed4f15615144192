// Creating and amending animal records through the livestock field array,
// and reading them back through the record layer.
#include "app/Globals.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/LivestockAmendBatch.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/records/Data_Handling.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <array>

namespace LivestockRecords_tests {

namespace {

using namespace IndividualAnimalStatusModule;

class LivestockRecords : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
    }
    LSFieldArray Animal(const char* type, const char* tag)
    {
        LSFieldArray f = NewLSFieldArray();
        f[lsfIDType] = QString::fromLatin1(type);
        f[lsfEarTag] = QString::fromLatin1(tag);
        f[lsfSex] = QStringLiteral("F");
        f[lsfBreed] = QStringLiteral("HO");
        f[lsfDOB] = vb::DateSerial(2020, 3, 1);
        return f;
    }
    // An animal's Livestock and LSAddInfo rows, each field's type and value
    // (its number and ear tag left out), for comparing two like animals.
    QStringList RowsOf(int id)
    {
        QStringList out;
        for (const auto& [table, key] : {std::pair<const char*, const char*>{"Livestock", "LSIDNo"}, {"LSAddInfo", "LSALSID"}}) {
            jet::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(QLatin1String(table), QLatin1String(key)).arg(id),
                jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList cells;
                for (long i = 0; i < rs->Fields().Count(); ++i) {
                    const jet::Field& f = rs->Fields().Item(i);
                    if (f.Name() == QLatin1String(key) || f.Name() == QLatin1String("LSEarTag")) continue;
                    const vb::Variant v = f.Value();
                    cells << f.Name() + QLatin1Char('=') + QString::number(static_cast<int>(v.Type())) + QLatin1Char(':') +
                                 vb::NzStr(v);
                }
                out << cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    QString Field(const char* field, long id)
    {
        return Text(QStringLiteral("SELECT %1 FROM Livestock WHERE LSIDNo = %2").arg(QLatin1String(field)).arg(id));
    }
};

TEST_F(LivestockRecords, CreatedRecordsTakeConsecutiveNumbersAndTheirTags)
{
    struct Case { const char* type; const char* tag; bool placeholder; const char* stored; };
    const Case cases[] = {
        {"BD", "UK123456100099", false, "UK123456100099"},
        {"BD", "", false, ""},          // no tag and no placeholder wanted
        {"BD", "", true, "#102"},       // the placeholder carries the new number
        {"SG", "IGNORED", false, "#103"}, // a batch record never keeps a tag
    };
    long expected = 100;
    for (const Case& c : cases) {
        const std::int32_t id = CreateLSRecord(Animal(c.type, c.tag), c.placeholder);
        EXPECT_EQ(id, expected) << c.tag;
        EXPECT_EQ(Field("LSEarTag", id), QString::fromLatin1(c.stored)) << c.tag;
        ++expected;
    }
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), 104);
    // The batch record keeps only type, sex, breed and additional information.
    EXPECT_EQ(Field("LSDOB", 103), QStringLiteral("01/01/1961"));
    EXPECT_EQ(Field("LSSex", 103), QStringLiteral("F"));
    // The Control lock is given back.
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());
}

TEST_F(LivestockRecords, UnderTheLockHeldHereARecordIsMadeAndTheLockStaysAsItWas)
{
    // An import holds the Control lock throughout its new records.
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Import"), xavora::g->g_strPCID, false, true));
    for (const char* tag : {"UK1", "UK2"}) {
        const std::int32_t id = CreateLSRecord(Animal("BD", tag));
        EXPECT_EQ(Field("LSEarTag", id), QString::fromLatin1(tag));
        EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), id + 1);
        EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 1) << "no level left taken";
        EXPECT_TRUE(xavora::g->g_rsControl);
        EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QStringLiteral("Import"));
    }
    xavora::pf->UnlockControl();
    EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());
    // Without it, each record takes the lock and gives it back.
    const std::int32_t id = CreateLSRecord(Animal("BD", "UK3"));
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), id + 1);
    EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());
}

TEST_F(LivestockRecords, LongIdentityAndColourAreCutEmptyFieldsTakeTheirDefaults)
{
    LSFieldArray f = Animal("BD", "UK123456100099");
    f[lsfEID] = QStringLiteral("  1234567890123456789012345 ");
    f[lsfColour] = QStringLiteral("BLACKWHITE12");
    f[lsfSex] = vb::Variant();
    f[lsfDamID] = QString();   // an empty text in a number field
    const std::int32_t id = CreateLSRecord(f);
    EXPECT_EQ(Field("LSEID", id), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(Field("LSColour", id), QStringLiteral("BLACKWHITE"));
    EXPECT_EQ(Field("LSSex", id), QStringLiteral("Z"));
    EXPECT_EQ(Field("LSDamID", id), QStringLiteral("0"));
}

TEST_F(LivestockRecords, CreateErrorsCarryTheOperationAndThePreviousSource)
{
    Run("DROP TABLE Livestock");
    try {
        CreateLSRecord(Animal("BD", "X"));
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Source(), QStringLiteral("<3> CreateLSRecord"));
        EXPECT_TRUE(e.Description().contains(QLatin1Char('('))) << e.Description().toStdString();
    }
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), 100);
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());
}

// Under a NewAnimalRows batch the new rows go through one prepared insert:
// each row is stored as a recordset's added row stores it (value and type of
// every field, defaults for Empty, Null and blank fields, the numbers and
// placeholder tags), and a row the table refuses raises the same error and
// is left out, the rows before it kept and the next one written.
TEST_F(LivestockRecords, UnderANewAnimalBatchRowsAreStoredAsARecordsetAddsThem)
{
    Run("CREATE UNIQUE INDEX LSEarTag ON Livestock (LSEarTag)");
    struct Case { LSFieldArray f; bool placeholder; };
    std::vector<Case> cases;
    cases.push_back({Animal("BD", "UK123456100091"), false});
    {
        LSFieldArray f = Animal("BD", "UK123456100092");
        f[lsfSex] = vb::Variant();
        f[lsfDamID] = QString();                  // an empty text in a number field
        f[lsfSize] = QStringLiteral("  ");        // blanks in a number field
        f[lsfComment] = vb::Variant::Null();
        f[lsfName] = QStringLiteral(" Kept Blanks ");
        f[lsfEID] = QStringLiteral("  1234567890123456789012345 ");
        f[lsfColour] = QStringLiteral("BLACKWHITE12");
        f[lsfDOB] = QString();
        cases.push_back({f, false});
    }
    {
        LSFieldArray f = Animal("BD", "UK123456100093");
        f[lsfDamID] = QStringLiteral("14");       // numbers and a date as texts
        f[lsfSize] = QStringLiteral("2.5");
        f[lsfGroup] = 3.0;
        f[lsfDOB] = QStringLiteral("2021-06-30");
        f[lsfDepRate] = 12;
        f[lsfHealthInd] = QStringLiteral("ABC");
        f[lsfBreed] = QString();                  // an empty text stays empty
        cases.push_back({f, false});
    }
    {
        LSFieldArray f = Animal("F1", "FARM1");   // a colour of its own, the kind's depreciation
        f[lsfDepType] = QString();
        cases.push_back({f, false});
    }
    cases.push_back({Animal("BD", ""), true});   // the placeholder tag
    cases.push_back({Animal("SG", "IGNORED"), false});   // a batch record
    {
        LSFieldArray f(4);                        // a short array
        f[lsfIDType] = QStringLiteral("BD");
        f[lsfEarTag] = QStringLiteral("SHORT1");
        cases.push_back({f, false});
    }
    // Each field's type and value, the rows in number order.
    auto stored = [&] {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Livestock ORDER BY LSIDNo"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList line;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const vb::Variant v = rs->Fields(i).Value();
                line << v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : v.ToString());
            }
            out << line.join(QLatin1Char('|'));
        }
        return out;
    };
    // The cases, then a name too long for its field and a tag on file twice,
    // each refused, then one more row.
    struct Outcome { QStringList rows; QStringList errors; long next; };
    auto writeAll = [&] {
        Outcome o;
        for (const Case& c : cases) CreateLSRecord(c.f, c.placeholder);
        LSFieldArray tooLong = Animal("BD", "UK123456100094");
        tooLong[lsfName] = QString(41, QLatin1Char('n'));
        for (const LSFieldArray& refused : {tooLong, Animal("BD", "UK123456100091")}) {
            try {
                CreateLSRecord(refused);
                o.errors << QStringLiteral("no error");
            } catch (const vb::Error& e) {
                o.errors << QStringLiteral("%1 %2 %3").arg(e.Number()).arg(e.Source(), e.Description());
            }
        }
        CreateLSRecord(Animal("BD", "UK123456100095"));
        o.rows = stored();
        o.next = Long("SELECT CFNextStockID FROM Control");
        return o;
    };
    const Outcome plain = writeAll();
    Run("DELETE FROM Livestock");
    Run("UPDATE Control SET CFNextStockID = 100");
    Outcome batched;
    {
        const NewAnimalRows batch;
        batched = writeAll();
    }
    EXPECT_EQ(batched.rows, plain.rows);
    EXPECT_EQ(batched.errors, plain.errors);
    EXPECT_EQ(batched.next, plain.next);
    ASSERT_EQ(plain.rows.size(), static_cast<qsizetype>(cases.size() + 1));
    EXPECT_TRUE(plain.errors[0].startsWith(QStringLiteral("3163 "))) << plain.errors[0].toStdString();
    EXPECT_FALSE(plain.errors[1].startsWith(QStringLiteral("no error")));
}

TEST_F(LivestockRecords, AmendRewritesTheRowAndAMissingAnimalIsRefused)
{
    const std::int32_t id = CreateLSRecord(Animal("F1", "FIELD 1"));
    std::vector<vb::Variant> row;
    vb::DictionaryPtr dic;
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(id, row, &dic));
    ASSERT_EQ(row.size(), 38u);
    EXPECT_EQ(dic->Item(QStringLiteral("LSColour")).ToLong(), 24);
    EXPECT_EQ(row[lsfIDNo].ToLong(), id);
    // The field record's colour was stored as "0000" at creation too.
    EXPECT_EQ(row[lsfColour].ToString(), QStringLiteral("0000"));
    row[lsfName] = QStringLiteral("Top field");
    row[lsfColour] = QString();
    row.resize(26);   // no breeding values
    EXPECT_TRUE(AmendLSRecord(row, id));
    EXPECT_EQ(Field("LSName", id), QStringLiteral("Top field"));
    EXPECT_EQ(Field("LSColour", id), QStringLiteral("0000"));

    try {
        AmendLSRecord(row, 999);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 60451);
        EXPECT_EQ(e.Source(), QStringLiteral("<3> AmendLSRecord|Amend Livestock Record"));
        EXPECT_EQ(e.Description(), QStringLiteral("Cannot Locate Record"));
    }
}

TEST_F(LivestockRecords, BreedingValueRowIsAddedKeptOrDeletedByTheArray)
{
    const std::int32_t id = CreateLSRecord(Animal("BD", "UK123456100099"));
    auto bvCount = [&] { return Long(QStringLiteral("SELECT Count(*) FROM LSAddInfo WHERE LSALSID = %1").arg(id)); };
    std::vector<vb::Variant> row;
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(id, row));
    for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) row[i] = QString();
    row[lsfFirstBreedingValue] = 12.5;
    AmendLSRecord(row, id);
    EXPECT_EQ(bvCount(), 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT LSABWEBV FROM LSAddInfo WHERE LSALSID = %1").arg(id)), 12.5);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSAHealthInd FROM LSAddInfo WHERE LSALSID = %1").arg(id)), QStringLiteral("0"));

    // 25 elements leave the row alone.
    std::vector<vb::Variant> shortRow(row.begin(), row.begin() + 26);
    for (int i = lsfFirstBreedingValue; i < 26; ++i) shortRow[i] = QString();
    AmendLSRecord(shortRow, id);
    EXPECT_EQ(bvCount(), 1);

    // Only LSAPV given: the row is kept.
    row[lsfFirstBreedingValue] = QString();
    row[lsfLastBreedingValue] = 7;
    AmendLSRecord(row, id);
    EXPECT_EQ(bvCount(), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSAPV FROM LSAddInfo WHERE LSALSID = %1").arg(id)), 7);
    EXPECT_EQ(Num(QStringLiteral("SELECT LSABWEBV FROM LSAddInfo WHERE LSALSID = %1").arg(id)), 0);

    // All empty: deleted.
    row[lsfLastBreedingValue] = QString();
    AmendLSRecord(row, id);
    EXPECT_EQ(bvCount(), 0);
}

TEST_F(LivestockRecords, UnderABatchRecordsAndBreedingValueRowsAreWrittenAndReadAsWithout)
{
    const animalrules::KeptNewRows newRows;
    const LivestockAmendBatch batch;
    const std::int32_t a = CreateLSRecord(Animal("BD", "UK123456100098"));
    const std::int32_t b = CreateLSRecord(Animal("BD", "UK123456100099"));
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(Field("LSEarTag", b), QStringLiteral("UK123456100099"));
    auto bvCount = [&](std::int32_t id) {
        return Long(QStringLiteral("SELECT Count(*) FROM LSAddInfo WHERE LSALSID = %1").arg(id));
    };
    auto firstValue = [&](std::int32_t id) {
        return Num(QStringLiteral("SELECT LSABWEBV FROM LSAddInfo WHERE LSALSID = %1").arg(id));
    };

    std::vector<vb::Variant> row;
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(a, row));
    EXPECT_EQ(row[lsfFirstBreedingValue].ToString(), QString());
    row[lsfFirstBreedingValue] = 12.5;
    AmendLSRecord(row, a);
    EXPECT_EQ(bvCount(a), 1);
    // The row just added is read with the animal and edited, not added twice.
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(a, row));
    EXPECT_EQ(row[lsfFirstBreedingValue].ToDouble(), 12.5);
    row[lsfFirstBreedingValue] = 3.0;
    AmendLSRecord(row, a);
    EXPECT_EQ(bvCount(a), 1);
    EXPECT_EQ(firstValue(a), 3.0);
    // All empty: deleted; a value given later adds it again.
    for (int i = lsfFirstBreedingValue; i <= lsfLastBreedingValue; ++i) row[i] = QString();
    AmendLSRecord(row, a);
    EXPECT_EQ(bvCount(a), 0);
    row[lsfFirstBreedingValue] = 4.0;
    AmendLSRecord(row, a);
    EXPECT_EQ(bvCount(a), 1);
    EXPECT_EQ(firstValue(a), 4.0);
    // An animal without a row amended with no values gets one of defaults.
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(b, row));
    AmendLSRecord(row, b);
    EXPECT_EQ(bvCount(b), 1);
    EXPECT_EQ(firstValue(b), 0.0);
    EXPECT_EQ(Long("SELECT Count(*) FROM LSAddInfo"), 2);
}

TEST_F(LivestockRecords, AnAmendmentAsReadWritesTheRowsOfALoadAndAnAmendmentReadAheadOrNot)
{
    // Two like animals of Null fields, written without the record layer.
    for (int id : {301, 302})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDamID, LSSex) "
                           "VALUES (%1, 'B1', 'UK12345630%1', 14, 'F')")
                .arg(id));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex) VALUES (303, 'B1', 'UK1', 'F')"));
    Run(QStringLiteral("INSERT INTO LSAddInfo (LSALSID, LSABWEBV) VALUES (303, 2.5)"));
    const QString sireBefore = Field("LSSireID", 303);
    const auto link = [](LSFieldArray& row) {
        row[lsfSireID] = 15;
        if (vb::NzLng(row[lsfDamID]) == 14) row[lsfDamID] = 16;
    };
    auto rowOf = [&](const QString& table, const QString& key, int id) {
        QStringList out;
        jet::RecordsetPtr rs =
            db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, key).arg(id), jet::dbOpenSnapshot);
        EXPECT_FALSE(rs->EOF_()) << table.toStdString() << " " << id;
        if (rs->EOF_()) return out;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            const jet::Field& f = rs->Fields().Item(i);
            if (f.Name() == key || f.Name() == QLatin1String("LSEarTag")) continue;
            const vb::Variant v = f.Value();
            out << f.Name() + QLatin1Char('=') + QString::number(static_cast<int>(v.Type())) + QLatin1Char(':')
                       + vb::NzStr(v);
        }
        return out;
    };
    {
        const LivestockAmendBatch batch;
        // 301 and 303 read ahead (and a number of no animal): 301 is amended
        // from the row read ahead, 302 the usual way, to the same rows.
        ReadRowsToAmend({301, 303, 999});
        EXPECT_TRUE(AmendLSRecordAsRead(301, link));
        std::vector<vb::Variant> row;
        ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(302, row));
        link(row);
        AmendLSRecord(row, 302);
        // An animal with breeding values, and one that is not there, are left
        // to the caller untouched.
        bool changed = false;
        EXPECT_FALSE(AmendLSRecordAsRead(303, [&](LSFieldArray&) { changed = true; }));
        EXPECT_FALSE(AmendLSRecordAsRead(999, [&](LSFieldArray&) { changed = true; }));
        EXPECT_FALSE(changed);
    }
    EXPECT_EQ(Field("LSSireID", 301), QStringLiteral("15"));
    EXPECT_EQ(Field("LSDamID", 301), QStringLiteral("16"));
    EXPECT_EQ(rowOf(QStringLiteral("Livestock"), QStringLiteral("LSIDNo"), 301),
              rowOf(QStringLiteral("Livestock"), QStringLiteral("LSIDNo"), 302));
    EXPECT_EQ(rowOf(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID"), 301),
              rowOf(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID"), 302));
    EXPECT_EQ(Field("LSSireID", 303), sireBefore);
    // Without a batch nothing is known of the breeding values.
    EXPECT_FALSE(AmendLSRecordAsRead(301, link));
}

TEST_F(LivestockRecords, AnAmendmentWhereChangedWritesWhatALoadAndAnAmendmentWriteAndNothingUnchanged)
{
    // Pairs of like animals: the first of each amended through the rows it
    // reads, the second loaded and amended the usual way.  Without breeding
    // values, with one row of them (a Null among them), with two rows, and
    // one left unchanged; in a batch (rows read ahead or not) and outside.
    struct Pair { int first; int second; int addRows; };
    const Pair pairs[] = {{401, 402, 0}, {403, 404, 1}, {405, 406, 2}};
    for (const Pair& p : pairs)
        for (int id : {p.first, p.second}) {
            Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDamID, LSSex, LSMgtCode) "
                               "VALUES (%1, 'B1', 'UK12345640%1', 14, 'F', '7')")
                    .arg(id));
            for (int r = 0; r < p.addRows; ++r)
                Run(QStringLiteral("INSERT INTO LSAddInfo (LSALSID, LSABWEBV, LSAGLEBV, LSACV) VALUES (%1, %2, Null, 3)")
                        .arg(id)
                        .arg(r + 1.5));
        }
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex) VALUES (407, 'B1', 'UK7', 'F')"));
    const auto change = [](LSFieldArray& row) {
        const bool changed = vb::NzStr(row[lsfMgtCode]) != QLatin1String("8") || vb::NzLng(row[lsfDamID]) == 14;
        row[lsfMgtCode] = QStringLiteral("8");
        row[lsfDamID] = 16;
        return changed;
    };
    auto usual = [&](int id) {
        std::vector<vb::Variant> row;
        ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(id, row));
        if (change(row)) AmendLSRecord(row, id);
    };
    {
        const LivestockAmendBatch batch;
        ReadRowsToAmend({401, 405});
        for (const Pair& p : pairs) {
            EXPECT_TRUE(AmendLSRecordWhereChanged(p.first, change)) << p.first;
            usual(p.second);
        }
        // Changed already: neither way writes again.
        EXPECT_TRUE(AmendLSRecordWhereChanged(403, change));
        usual(404);
        // No such animal: left to the caller, who is told nothing was read.
        bool asked = false;
        EXPECT_FALSE(AmendLSRecordWhereChanged(999, [&](LSFieldArray&) { return asked = true; }));
        EXPECT_FALSE(asked);
    }
    for (const Pair& p : pairs) {
        EXPECT_EQ(Field("LSMgtCode", p.first), QStringLiteral("8"));
        EXPECT_EQ(RowsOf(p.first), RowsOf(p.second)) << p.first;
    }
    // Outside a batch, and a change that answers false writes nothing: the
    // animal without breeding values gets no row of them.
    const QStringList before = RowsOf(407);
    EXPECT_TRUE(AmendLSRecordWhereChanged(407, [](LSFieldArray& row) {
        row[lsfMgtCode] = QStringLiteral("9");
        return false;
    }));
    EXPECT_EQ(RowsOf(407), before);
    EXPECT_TRUE(AmendLSRecordWhereChanged(407, change));
    EXPECT_EQ(Field("LSMgtCode", 407), QStringLiteral("8"));
    EXPECT_EQ(Long("SELECT Count(*) FROM LSAddInfo WHERE LSALSID = 407"), 1);
}

TEST_F(LivestockRecords, AParentsOnlyAmendmentLeavesTheRowsAnAmendmentWhereChangedLeaves)
{
    // Pairs of like animals, the first linked through the parents alone, the
    // second through the whole row: an identity and a colour with blanks
    // about them (written trimmed), a field's animal without a colour
    // (written "0000"), a sire left Null, parents already linked.  Once in a
    // table whose fields may hold Null (the rows read ahead), once in one
    // whose fields are all required (the parents read ahead where tidy).
    struct Case { int first; const char* type; const char* eid; const char* colour; const char* sire; };
    const Case cases[] = {{501, "B1", " 826 0001 ", " BR ", "15"},
                          {503, "F1", "", "", "15"},
                          {505, "B1", "826", "BW", "Null"},
                          {507, "B1", "", "", "15"},
                          {511, "B1", "UK 1", "", "0"}};
    // The dam becomes 16 and the genetic dam 16; true where that changes the row.
    const auto link = [](const std::array<vb::Variant*, 3>& at) {
        bool changed = false;
        for (std::size_t i = 1; i < 3; ++i)
            if (vb::NzLng(*at[i]) != 16) {
                *at[i] = std::int32_t{16};
                changed = true;
            }
        return changed;
    };
    const auto wholeRow = [&](LSFieldArray& row) { return link({&row[lsfSireID], &row[lsfGenDamID], &row[lsfDamID]}); };
    const auto parentsOnly = [&](LSParents& p) { return link({&p[0], &p[1], &p[2]}); };
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "all fields required" : "fields may hold Null");
        Run(QStringLiteral("DROP TABLE LSAddInfo"));
        Run(QStringLiteral("DROP TABLE Livestock"));
        const QString n = required ? QStringLiteral(" NOT NULL") : QString();
        Run(QStringLiteral("CREATE TABLE LSAddInfo (LSALSID LONG DEFAULT 0%1, LSABWEBV SINGLE DEFAULT 0%1, "
                           "LSAGLEBV SINGLE DEFAULT 0%1, LSACEEBV SINGLE DEFAULT 0%1, LSACV LONG DEFAULT 0%1, "
                           "LSA2DMEBV LONG DEFAULT 0%1, LSA2DGEBV LONG DEFAULT 0%1, LSA4DGEBV LONG DEFAULT 0%1, "
                           "LSAMSEBV SINGLE DEFAULT 0%1, LSAMDEBV SINGLE DEFAULT 0%1, LSABFEBV SINGLE DEFAULT 0%1, "
                           "LSABV LONG DEFAULT 0%1, LSAHealthInd TEXT(7) DEFAULT \"0\"%1, LSAPV LONG DEFAULT 0%1)")
                .arg(n));
        Run(QStringLiteral("CREATE TABLE Livestock (LSIDType TEXT(2)%1, LSIDNo LONG%1, LSEarTag TEXT(20)%1, "
                           "LSMgtCode TEXT(6) DEFAULT \"\"%1, LSName TEXT(40) DEFAULT \"\"%1, LSPedNo TEXT(20) DEFAULT \"\"%1, "
                           "LSEID TEXT(20)%1, LSDeleteInd TEXT(1) DEFAULT \"\"%1, LSDamID LONG%1, LSGenDamID LONG%1, "
                           "LSSireID LONG DEFAULT 0%1, LSGroup LONG DEFAULT 0%1, LSDOB DATETIME DEFAULT #1/1/1961#%1, "
                           "LSSex TEXT(1)%1, LSBreed TEXT(5) DEFAULT \"ZZZZZ\"%1, LSSize SINGLE DEFAULT 0%1, "
                           "LSDepRate SINGLE DEFAULT 0%1, LSDepType TEXT(6) DEFAULT \"\"%1, LSAddInfo1 LONG DEFAULT 0%1, "
                           "LSAddInfo2 LONG DEFAULT 0%1, LSAddInfo3 LONG DEFAULT 0%1, LSComment TEXT(35) DEFAULT \"\"%1, "
                           "LSIACSArea SINGLE DEFAULT 0%1, LSColour TEXT(10)%1, LSHealthInd TEXT(7) DEFAULT \"\"%1)")
                .arg(n));
        std::vector<std::int32_t> all;
        for (const Case& c : cases)
            for (int id : {c.first, c.first + 1}) {
                const bool nullSire = QLatin1String(c.sire) == QLatin1String("Null");
                if (required && nullSire) continue;
                Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSEID, LSColour, LSDamID, "
                                   "LSGenDamID%7, LSSex) VALUES (%1, '%2', 'UK5%1', '%3', '%4', %5, %6%8, 'F')")
                        .arg(id)
                        .arg(QLatin1String(c.type), QLatin1String(c.eid), QLatin1String(c.colour))
                        .arg(c.first == 507 ? 16 : 14)
                        .arg(c.first == 507 ? 16 : 0)
                        .arg(nullSire ? QString() : QStringLiteral(", LSSireID"),
                             nullSire ? QString() : QStringLiteral(", ") + QLatin1String(c.sire)));
                if (nullSire) Run(QStringLiteral("UPDATE Livestock SET LSSireID = Null WHERE LSIDNo = %1").arg(id));
                all.push_back(id);
            }
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSEID, LSColour, LSDamID, LSGenDamID, "
                           "LSSex) VALUES (509, 'B1', 'UK509', '', '', 0, 0, 'F')"));
        Run(QStringLiteral("INSERT INTO LSAddInfo (LSALSID, LSABWEBV) VALUES (509, 2.5)"));
        all.push_back(509);
        all.push_back(999);
        {
            const LivestockAmendBatch batch;
            // The kind's rows as read, handed back where they are read.
            std::vector<std::pair<std::int32_t, LSParents>> kindRows;
            bool kindRead = true;
            const std::vector<std::int32_t> some = ReadParentsToAmend(QStringLiteral("B1"), all, &kindRows, &kindRead);
            EXPECT_EQ(kindRead, required);
            if (required) {
                QStringList given, stored;
                const auto text = [](const vb::Variant& v) { return v.IsNull() ? QStringLiteral("Null") : vb::CStr(v); };
                for (const auto& [lsid, p] : kindRows)
                    given << QStringLiteral("%1 %2 %3 %4").arg(lsid).arg(text(p[0]), text(p[1]), text(p[2]));
                const jet::ResultSet rs = db->Query(
                    QStringLiteral("SELECT LSIDNo, LSSireID, LSGenDamID, LSDamID FROM Livestock WHERE LSIDType = 'B1'"));
                for (const auto& row : rs.rows)
                    stored << QStringLiteral("%1 %2 %3 %4").arg(text(row[0]), text(row[1]), text(row[2]), text(row[3]));
                given.sort();
                stored.sort();
                EXPECT_EQ(given, stored);
                EXPECT_FALSE(given.isEmpty());
            } else {
                EXPECT_TRUE(kindRows.empty());
            }
            const std::vector<std::int32_t> rest = ReadParentsToAmend(QStringLiteral("F1"), some);
            // Untidy, with further details or not on file: their rows instead.
            const std::vector<std::int32_t> untidy{501, 502, 503, 504, 509, 999};
            EXPECT_EQ(rest, required ? untidy : all);
            ReadRowsToAmend(rest);
            for (const Case& c : cases) {
                if (required && QLatin1String(c.sire) == QLatin1String("Null")) continue;
                EXPECT_TRUE(AmendLSParentsWhereChanged(c.first, parentsOnly)) << c.first;
                EXPECT_TRUE(AmendLSRecordWhereChanged(c.first + 1, wholeRow)) << c.first;
            }
            // Amended already, with a row of breeding values, or not on file:
            // left to the caller, who is told nothing was read.
            bool asked = false;
            const auto ask = [&](LSParents&) { return asked = true; };
            EXPECT_FALSE(AmendLSParentsWhereChanged(503, ask));
            EXPECT_FALSE(AmendLSParentsWhereChanged(509, ask));
            EXPECT_FALSE(AmendLSParentsWhereChanged(999, ask));
            EXPECT_FALSE(asked);
        }
        for (const Case& c : cases) EXPECT_EQ(RowsOf(c.first), RowsOf(c.first + 1)) << c.first;
        EXPECT_EQ(Field("LSEID", 501), QStringLiteral("826 0001"));
        EXPECT_EQ(Field("LSColour", 503), QStringLiteral("0000"));
        EXPECT_EQ(Field("LSGenDamID", 511), QStringLiteral("16"));
        // Already linked: neither way writes, and no row of breeding values is made.
        EXPECT_EQ(Long("SELECT Count(*) FROM LSAddInfo WHERE LSALSID IN (507, 508)"), 0);
        EXPECT_EQ(Long("SELECT Count(*) FROM LSAddInfo WHERE LSALSID IN (511, 512)"), 2);
    }
}

TEST_F(LivestockRecords, LoadingAMissingAnimalRaisesUnlessQuiet)
{
    std::vector<vb::Variant> row;
    EXPECT_FALSE(Data_Handling::LoadLSIDtoArray(5, row, nullptr, true));
    try {
        Data_Handling::LoadLSIDtoArray(5, row);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 99091);
        EXPECT_EQ(e.Source(), QStringLiteral("LoadLSIDtoArray"));
        EXPECT_EQ(e.Description(), QStringLiteral("LSID 5 NOT Found"));
    }
}

TEST_F(LivestockRecords, DateOfBirthIsSetOnlyForAnExistingAnimal)
{
    const std::int32_t id = CreateLSRecord(Animal("BD", "UK123456100099"));
    Animal_Functions::SetAnimalDOB(id, vb::DateSerial(2019, 12, 31));
    Animal_Functions::SetAnimalDOB(999, vb::DateSerial(2019, 12, 31));
    EXPECT_EQ(Field("LSDOB", id), QStringLiteral("31/12/2019"));
    EXPECT_EQ(Long("SELECT Count(*) FROM Livestock"), 1);
}

} // namespace

} // namespace LivestockRecords_tests
