// Milk recordings of an import written into MilkAn.
#include "app/imports/driver/CImportFile.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"

#include <gtest/gtest.h>

#include <initializer_list>

using vb::DateSerial;

namespace {

class RecordingImport : public CImportFile {
public:
    using CImportFile::m_BulkTank;
    using CImportFile::m_dtmLastRecordingDate;
    using CImportFile::m_ImportedAnimals;
    using CImportFile::m_Recordings;
    std::shared_ptr<CLivestock> cow(long lsid, QString tag)
    {
        QString id = tag;
        auto a = m_ImportedAnimals->Animals()->Create(tag, QString(), id);
        a->LSIDNo = lsid;
        return a;
    }
    // Each of the herd's cows `lsids` recorded on day d with fat % `fat`.
    void recorded(std::initializer_list<long> lsids, vb::Date d, float fat)
    {
        for (long lsid : lsids)
            cow(lsid, QStringLiteral("UK10000010000%1").arg(lsid))->MilkRecordings()->Recordings()->Create(
                d, 10, 12, 0, fat, 0, 0, 150);
    }
};

struct Row {
    long lsid;
    double day;
    float q1, q2, q3, fat, cells;
    QString tbc, sample;
};

class ImportRecordings : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM MilkAn ORDER BY MALSID, MADate"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const auto v = [&](const char* f) { return rs->Fields(QString::fromLatin1(f)).Value(); };
            out.push_back({long(vb::CLng(v("MALSID"))), vb::CDate(v("MADate")).serial, vb::CSng(v("MAQty1")),
                           vb::CSng(v("MAQty2")), vb::CSng(v("MAQty3")), vb::CSng(v("MAFat")),
                           vb::CSng(v("MACellCount")), v("MATBC").ToString(), v("MASampleID").ToString()});
        }
        return out;
    }
};

TEST_F(ImportRecordings, DateRulesAndTheWindowChooseTheRecordings)
{
    const vb::Date may31 = DateSerial(2020, 5, 31), jun1 = DateSerial(2020, 6, 1), jun9 = DateSerial(2020, 6, 9);
    struct Case {
        bool recordingsLoad, previous;
        vb::Date from;
        std::vector<double> days;
    } cases[] = {
        {true, false, vb::Date(), {jun9.serial}},
        {true, true, vb::Date(), {may31.serial, jun1.serial, jun9.serial}},
        {false, false, jun1, {jun1.serial, jun9.serial}},
        {true, true, jun1, {jun1.serial, jun9.serial}},
    };
    for (const auto& c : cases) {
        db->Execute(QStringLiteral("DELETE FROM MilkAn"));
        RecordingImport imp;
        imp.RecordingsLoad(c.recordingsLoad);
        imp.LoadPreviousLactations(c.previous);
        imp.MilkRecordingsFrom(c.from);
        imp.m_dtmLastRecordingDate = jun9;
        auto a = imp.cow(5, QStringLiteral("UK100000100001"));
        for (const auto d : {may31, jun1, jun9}) a->MilkRecordings()->Recordings()->Create(d, 10, 11);
        imp.CreateImportRecordings(3, 0);
        std::vector<double> days;
        for (const auto& r : rows()) days.push_back(r.day);
        EXPECT_EQ(days, c.days) << c.recordingsLoad << c.previous << c.from.serial;
        EXPECT_EQ(imp.TotalRecordingsImported(), long(c.days.size()));
    }
}

TEST_F(ImportRecordings, OnlyRecordedMilkingsCountAndAreWritten)
{
    RecordingImport imp;
    auto a = imp.cow(5, QStringLiteral("UK100000100001"));
    auto recs = a->MilkRecordings()->Recordings();
    recs->Create(DateSerial(2021, 1, 1), 0, 0, 0);
    recs->Create(DateSerial(2021, 1, 2), 1, -1, 0);
    recs->Create(DateSerial(2021, 1, 3), -1, -1, -1);
    recs->Create(DateSerial(2021, 1, 4), -1, -1, -1, 0, 0, 0, 0, QStringLiteral("S4"));
    auto none = imp.cow(0, QStringLiteral("UK100000100002"));
    none->MilkRecordings()->Recordings()->Create(DateSerial(2021, 1, 2), 9, 9, 9);
    std::vector<std::pair<long, float>> progress;
    imp.RecordingsUpdated = [&](long n, float pct) { progress.emplace_back(n, pct); };
    imp.CreateImportRecordings(4, 0);

    const auto got = rows();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].day, DateSerial(2021, 1, 2).serial);
    EXPECT_EQ(got[0].q1, 1);
    EXPECT_EQ(got[0].q2, 0);
    EXPECT_EQ(got[1].sample, QStringLiteral("S4"));
    EXPECT_EQ(got[1].q1, 0);
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress.back(), std::make_pair(4L, 100.0f));
}

// Rows of different milkings recorded, given in turn and more of them than
// are written to one statement, are numbered in the order the recordings
// give them, each with its own figures.
TEST_F(ImportRecordings, NewRowsAreNumberedInTheOrderOfTheRecordings)
{
    RecordingImport imp;
    std::vector<std::pair<long, double>> given;
    for (long lsid : {5L, 7L}) {
        auto recs = imp.cow(lsid, QStringLiteral("UK10000010000%1").arg(lsid))->MilkRecordings()->Recordings();
        for (int i = 0; i < 40; ++i) {
            const vb::Date d = DateSerial(2021, 1, 1 + i);
            const float q = float(i + 1);
            // All three milkings, the first alone, the first and third, the
            // first alone again in runs of various lengths.
            const int kind = i < 35 ? i % 3 : 1;
            recs->Create(d, q, kind == 0 ? q : -1.0f, kind == 2 ? q : -1.0f, 4.0f + float(i) / 8.0f);
            given.emplace_back(lsid, d.serial);
        }
    }
    imp.CreateImportRecordings(80, 0);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat FROM MilkAn ORDER BY MAID"),
                                jet::dbOpenSnapshot);
    std::vector<std::pair<long, double>> written;
    long previous = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long id = vb::CLng(rs->Fields(0L).Value());
        EXPECT_GT(id, previous);
        previous = id;
        written.emplace_back(vb::CLng(rs->Fields(1L).Value()), vb::CDate(rs->Fields(2L).Value()).serial);
        const int i = int(written.size() - 1) % 40;
        const int kind = i < 35 ? i % 3 : 1;
        const float q = float(i + 1);
        EXPECT_EQ(vb::CSng(rs->Fields(3L).Value()), q) << i;
        EXPECT_EQ(vb::CSng(rs->Fields(4L).Value()), kind == 0 ? q : 0.0f) << i;
        EXPECT_EQ(vb::CSng(rs->Fields(5L).Value()), kind == 2 ? q : 0.0f) << i;
        EXPECT_EQ(vb::CSng(rs->Fields(6L).Value()), 4.0f + float(i) / 8.0f) << i;
    }
    EXPECT_EQ(written, given);
}

TEST_F(ImportRecordings, ReimportMatchesStoredDaysAndUpdatesOnlyWhatDiffers)
{
    const vb::Date d = DateSerial(2022, 3, 1);
    {
        RecordingImport imp;
        imp.cow(5, QStringLiteral("UK100000100001"))->MilkRecordings()->Recordings()->Create(d, 10, 12, 0, 4.0f, 0, 0, 150);
        imp.CreateImportRecordings(1, 0);
    }
    RecordingImport again;
    auto recs = again.cow(5, QStringLiteral("UK100000100001"))->MilkRecordings()->Recordings();
    recs->Create(d, 12, 10, 0, 4.5f, 0, 0, 150);
    recs->Create(d + 1, 0, -1, 0);
    again.CreateImportRecordings(2, 0);
    EXPECT_EQ(again.TotalRecordingsImported(), 1);
    const auto got = rows();
    ASSERT_EQ(got.size(), 1u);
    // The same amount split differently keeps the stored milkings.
    EXPECT_EQ(got[0].q1, 10);
    EXPECT_EQ(got[0].q2, 12);
    EXPECT_FLOAT_EQ(got[0].fat, 4.5f);
    EXPECT_EQ(got[0].cells, 150);

    RecordingImport changed;
    changed.cow(5, QStringLiteral("UK100000100001"))->MilkRecordings()->Recordings()->Create(d, 15, -1, 0, 4.5f, 0, 0, 150);
    changed.CreateImportRecordings(1, 0);
    const auto after = rows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].q1, 15);
    EXPECT_EQ(after[0].q2, 12);
}

// The stored days are matched for the animals at both ends of the import's
// numbers; an animal between them that the import leaves out keeps its row,
// and one past every stored animal gets a new row.
TEST_F(ImportRecordings, StoredDaysOfTheFirstAndLastAnimalsAreMatched)
{
    const vb::Date d = DateSerial(2022, 3, 1);
    {
        RecordingImport imp;
        imp.recorded({5L, 7L, 9L}, d, 4.0f);
        imp.CreateImportRecordings(3, 0);
    }
    RecordingImport again;
    again.recorded({5L, 9L, 12L}, d, 4.5f);
    again.CreateImportRecordings(3, 0);
    const auto got = rows();
    ASSERT_EQ(got.size(), 4u);
    const std::vector<std::pair<long, float>> expected{{5, 4.5f}, {7, 4.0f}, {9, 4.5f}, {12, 4.5f}};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].lsid, expected[i].first);
        EXPECT_FLOAT_EQ(got[i].fat, expected[i].second) << got[i].lsid;
        EXPECT_EQ(got[i].q1, 10) << got[i].lsid;
    }
}

// The stored days are read by the animal index when the import's animals
// hold few of the table's rows, else from the whole table: either way the
// days of the import's animals are matched and amended, and the rows of
// animals below and above them are neither matched nor written.
TEST_F(ImportRecordings, StoredDaysAreMatchedWhetherFewOrMostRowsAreTheImports)
{
    const vb::Date d = DateSerial(2022, 3, 1);
    for (const int others : {0, 1, 12}) {
        SCOPED_TRACE(others);
        db->Execute(QStringLiteral("DELETE * FROM MilkAn"), jet::dbFailOnError);
        {
            RecordingImport imp;
            imp.recorded({5L, 9L}, d, 4.0f);
            // Days of animals outside the import's range, on the same day and others.
            for (long lsid : {2L, 30L}) {
                auto c = imp.cow(lsid, QStringLiteral("UK20000010000%1").arg(lsid));
                for (int k = 0; k < others; ++k)
                    c->MilkRecordings()->Recordings()->Create(d - double(k), 8, 8, 0, 3.0f, 0, 0, 100);
            }
            imp.CreateImportRecordings(2 + 2 * others, 0);
        }
        RecordingImport again;
        again.recorded({5L, 7L, 9L}, d, 4.5f);
        again.CreateImportRecordings(3, 0);
        const auto got = rows();
        ASSERT_EQ(got.size(), std::size_t(3 + 2 * others));
        for (const Row& r : got) {
            const bool imported = r.lsid >= 5 && r.lsid <= 9;
            EXPECT_FLOAT_EQ(r.fat, imported ? 4.5f : 3.0f) << r.lsid;
            EXPECT_EQ(r.q1, imported ? 10 : 8) << r.lsid;
        }
    }
}

// A stored day is amended as a statement of its animal and date amends it:
// its row dated the day itself takes each figure as the figure's text gives
// it; a row of another time that day is compared with but never written; a
// day the file gives twice is written new and then amended.
TEST_F(ImportRecordings, StoredDaysAreAmendedAsTheirAnimalAndDateName)
{
    const vb::Date d = DateSerial(2022, 3, 1);
    db->Execute(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat) VALUES (5, #03/01/2022#, 10, 4)"));
    db->Execute(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat) VALUES (6, #03/01/2022 12:00:00#, 10, 4)"));
    RecordingImport imp;
    imp.cow(5, QStringLiteral("UK100000100001"))->MilkRecordings()->Recordings()->Create(d, 10, 0, 0, 4.1234567f);
    imp.cow(6, QStringLiteral("UK100000100002"))->MilkRecordings()->Recordings()->Create(d, 10, 0, 0, 4.5f);
    auto twice = imp.cow(7, QStringLiteral("UK100000100003"));
    twice->MilkRecordings()->Recordings()->Create(d, 8, 0, 0, 3.0f);
    auto second = std::make_shared<CRecording>();
    second->RecordingDate = d;
    second->Qty1 = 9;
    second->Fat = 3.5f;
    twice->MilkRecordings()->Recordings()->Add(second, QStringLiteral("again"));
    imp.CreateImportRecordings(4, 0);
    const auto got = rows();
    ASSERT_EQ(got.size(), 3u);
    // 4.1234567 is written as its text of seven figures, and read back from it.
    const QString text = vb::CStr(vb::Variant(4.1234567f));
    EXPECT_EQ(text.size(), 8);
    EXPECT_EQ(got[0].fat, float(text.toDouble()));
    EXPECT_NE(got[0].fat, 4.1234567f);
    EXPECT_EQ(got[1].day, d.serial + 0.5);
    EXPECT_EQ(got[1].fat, 4.0f);
    EXPECT_EQ(got[2].q1, 9);
    EXPECT_EQ(got[2].fat, 3.5f);
}

// Each amended figure is the value its text of seven figures gives, whether
// the text is a plain decimal or a power of ten written out.
TEST_F(ImportRecordings, AmendedFiguresAreTheValuesOfTheirTexts)
{
    const vb::Date d = DateSerial(2022, 3, 1);
    const float figures[] = {4.1234567f, 0.1f, -2.75f, 1.5e-7f, 1234567.9f, 3.0e12f, 12.0f, 0.000123456789f};
    RecordingImport imp;
    long lsid = 20;
    for (const float f : figures) {
        db->Execute(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat) VALUES (%1, #03/01/2022#, 10, 99)")
                        .arg(lsid));
        imp.cow(lsid, QStringLiteral("UK1000001%1").arg(lsid))->MilkRecordings()->Recordings()->Create(d, 10, 0, 0, f);
        ++lsid;
    }
    imp.CreateImportRecordings(long(std::size(figures)), 0);
    const auto got = rows();
    ASSERT_EQ(got.size(), std::size(figures));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const QString text = vb::CStr(vb::Variant(figures[i]));
        EXPECT_EQ(got[i].fat, float(text.toDouble())) << text.toStdString();
    }
}

TEST_F(ImportRecordings, BulkTankCountGoesToTotalBacteria)
{
    RecordingImport imp;
    auto r = imp.m_Recordings->Recordings()->Create(DateSerial(2022, 5, 5), 0, 0, 0, 4.2f, 0, 3.3f, 25);
    (void)r;
    long started = 0;
    imp.RecordingsStarted = [&](long total) { started = total; };
    imp.CreateImportRecordings(0, 77);
    EXPECT_EQ(started, 1);
    const auto got = rows();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lsid, 77);
    EXPECT_EQ(got[0].tbc, QStringLiteral("25"));
    EXPECT_EQ(got[0].cells, 0);
}

// A day the import writes and meets again (another animal under the same
// number, two times of one day, the bulk tank's own number) is amended, not
// written twice.
TEST_F(ImportRecordings, ADayWrittenAndMetAgainIsAmended)
{
    const vb::Date jun1 = DateSerial(2021, 6, 1);
    enum Kind { kTwoAnimals, kTwoTimes, kBulkTankNumber, kOnceEach };
    for (const Kind kind : {kTwoAnimals, kTwoTimes, kBulkTankNumber, kOnceEach}) {
        SCOPED_TRACE(int(kind));
        Run(QStringLiteral("DELETE * FROM MilkAn"));
        RecordingImport imp;
        auto a = imp.cow(5, QStringLiteral("UK100000100001"));
        long bulkTank = 0;
        switch (kind) {
        case kTwoAnimals:
            a->MilkRecordings()->Recordings()->Create(jun1, 10, 0, 0, 3.5f);
            imp.cow(5, QStringLiteral("UK100000100002"))->MilkRecordings()->Recordings()->Create(jun1, 11, 0, 0, 4.5f);
            break;
        case kTwoTimes:
            // Kept under two keys (their days rounded), written as one day.
            a->MilkRecordings()->Recordings()->Create(vb::Date(jun1.serial + 0.25), 10, 0, 0, 3.5f);
            a->MilkRecordings()->Recordings()->Create(vb::Date(jun1.serial + 0.75), 11, 0, 0, 4.5f);
            break;
        case kBulkTankNumber:
            bulkTank = 5;
            a->MilkRecordings()->Recordings()->Create(jun1, 10, 0, 0, 3.5f);
            imp.m_Recordings->Recordings()->Create(jun1, 11, 0, 0, 4.5f, 0, 0, 25);
            break;
        case kOnceEach:
            a->MilkRecordings()->Recordings()->Create(jun1, 10, 0, 0, 3.5f);
            a->MilkRecordings()->Recordings()->Create(jun1 + 1.0, 11, 0, 0, 4.5f);
            imp.cow(6, QStringLiteral("UK100000100002"))->MilkRecordings()->Recordings()->Create(jun1, 12, 0, 0, 4.0f);
            break;
        }
        ASSERT_NO_THROW(imp.CreateImportRecordings(2, bulkTank));
        const auto got = rows();
        if (kind == kOnceEach) {
            ASSERT_EQ(got.size(), 3u);
            EXPECT_EQ(got[1].fat, 4.5f);
            EXPECT_EQ(got[2].lsid, 6);
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].day, jun1.serial);
        EXPECT_EQ(got[0].q1, 11);
        EXPECT_EQ(got[0].fat, 4.5f);
    }
}

TEST_F(ImportRecordings, NothingVisitedEndsAtAHundredPercent)
{
    RecordingImport imp;
    std::vector<std::pair<long, float>> progress;
    imp.RecordingsUpdated = [&](long n, float pct) { progress.emplace_back(n, pct); };
    imp.CreateImportRecordings(0, 0);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], std::make_pair(0L, 100.0f));
}

} // namespace
