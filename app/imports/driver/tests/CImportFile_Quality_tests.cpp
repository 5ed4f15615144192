// The data-quality counts of an import: the reference date and its window,
// quarter boundaries, the animal checks and the quality events.
#include "app/imports/driver/ImportTidyUp.h"
#include "app/imports/driver/tests/TidyUpFixture.h"
#include "app/ui/CShowProgress.h"

using vb::DateSerial;

namespace xavtest {
namespace {

// Checks the figures that an import reports about the quality of its data. Some tests go through
// Counts(), which runs the tidy-up object itself and gives access to its counts and reference
// date; the others call TidyUp() on the import and listen to its progress events. The counts
// depend on a reference date taken from the dated events, so a test first places events that fix
// this date and then judges the animals and events against it.
class CImportFileQuality : public TidyUpTest {
protected:
    // The tidy-up run directly, so that its counts can be read.
    const ImportTidyUp::QualityCounts& Counts()
    {
        // Kept in the member because the returned reference points into this object. Another call
        // replaces it, and counts taken from the earlier one must not be used after that.
        run = std::make_unique<ImportTidyUp>(*imp);
        // Run() requires these arguments, but nothing here reads them afterwards.
        long a = 0, e = 0, r = 0, j = 0;
        vb::DictionaryPtr unmatched;
        auto semen = std::make_shared<vb::Dictionary>();
        run->Run(a, e, r, unmatched, j, semen, false);
        return run->Quality();
    }
    // Lives on after Counts(), so that a test can also ask for ReferenceDate().
    std::unique_ptr<ImportTidyUp> run;
};

// The window's first day is treated in two ways. Calvings and heats on 30 June 2022 are counted,
// while a mastitis event on that day falls into no quarter. A day earlier nothing counts.
TEST_F(CImportFileQuality, EventsCountInTheWindowAndQuartersByTheirBoundaries)
{
    // A heat after the working date: the reference date is the working date,
    // 30 June 2024; the window opens on 30 June 2022, quarter 1 on 30 March
    // 2024 and quarter 8 on the window's first day.
    imp->m_Deadstock->DeadstockList()->Create(QStringLiteral("Bull Semen"), QStringLiteral("SEMEN1"), 0,
                                              QStringLiteral("ZI"));
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    auto usages = cow->Usages()->Usages();
    usages->Create(DateSerial(2025, 1, 1), 4, QStringLiteral("H"));
    usages->Create(DateSerial(2022, 6, 30), 4, QStringLiteral("H"));
    usages->Create(DateSerial(2022, 6, 29), 4, QStringLiteral("H"));
    // Exactly on the opening day of quarter 1, so it goes to quarter 2; the event one day later is
    // the first to count in quarter 1.
    usages->Create(DateSerial(2024, 3, 30), 29, QStringLiteral("Z"));
    usages->Create(DateSerial(2024, 3, 31), 29, QStringLiteral("Z"));
    usages->Create(DateSerial(2022, 6, 30), 29, QStringLiteral("Z"));
    usages->Create(DateSerial(2023, 1, 1), 28, QStringLiteral("L"));
    usages->Create(DateSerial(2024, 1, 1), 0, QStringLiteral("SEMEN1"), QString(), 0, QStringLiteral("ZI"));
    usages->Create(DateSerial(2024, 2, 1), 3, QStringLiteral("P"));
    usages->Create(DateSerial(2024, 2, 2), 2, QStringLiteral("D"));
    usages->Create(DateSerial(2024, 2, 3), 37, QStringLiteral("1"));
    cow->Calvings()->Usages()->Create(DateSerial(2022, 6, 30), 1, QStringLiteral("B"));
    cow->Calvings()->Usages()->Create(DateSerial(2022, 6, 29), 1, QStringLiteral("B"));
    auto recs = cow->MilkRecordings()->Recordings();
    recs->Create(DateSerial(2024, 1, 1), 20, 0, 0, 4.1f, 0, 0, 150);   // yield, fat, cells: 3
    recs->Create(DateSerial(2024, 2, 1), 20);                          // yield only: none
    recs->Create(DateSerial(2022, 6, 1), 20, 0, 0, 4.1f, 0, 3.2f, 0);  // before the window

    const auto& q = Counts();
    EXPECT_EQ(run->ReferenceDate(), DateSerial(2024, 6, 30));
    EXPECT_EQ(q.position[4], 1);  // calving on the window's first day counts
    EXPECT_EQ(q.position[5], 2);  // heats: after the working date and on the first day
    EXPECT_EQ(q.position[6], 1);
    EXPECT_EQ(q.position[7], 1);
    EXPECT_EQ(q.position[8], 1);
    // All three come from the recording of 1 January 2024; the other two recordings add nothing.
    EXPECT_EQ(q.position[9], 3);
    EXPECT_EQ(q.position[12], 1);
    EXPECT_EQ(q.mastitis.firstDay[1], static_cast<std::int32_t>(DateSerial(2024, 3, 30).serial));
    EXPECT_EQ(q.mastitis.firstDay[8], static_cast<std::int32_t>(DateSerial(2022, 6, 30).serial));
    // On a boundary: the next older quarter; on the window's first day: none.
    EXPECT_EQ(q.mastitis.events[1], 1);
    EXPECT_EQ(q.mastitis.events[2], 1);
    int mastitis = 0, lameness = 0;
    // Quarters are numbered from 1, so element 0 is left out. Of the three mastitis events the one
    // on the window's first day is missing from the sum.
    for (int i = 1; i <= 8; ++i) {
        mastitis += q.mastitis.events[static_cast<std::size_t>(i)];
        lameness += q.lameness.events[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(mastitis, 2);
    EXPECT_EQ(lameness, 1);
    // In steps of three months back from 30 June 2024, quarter 6 opens on 30 December 2022, just
    // before the event of 1 January 2023.
    EXPECT_EQ(q.lameness.events[6], 1);
}

// OLDHEIFER is 31 months old on the reference date and counts as not calved; YOUNGHEIFER is
// exactly 30 months and does not. OLDBIRTH scores 2 where BACKAGAIN, of the same sex but born in
// 2018, scores 1, so the very early birth date adds one. An animal off the farm scores nothing,
// whatever its age.
TEST_F(CImportFileQuality, AnimalChecksUseTheLatestMovementsOnAndOffTheFarm)
{
    // Beside each animal a cow calved on 1 June 2024, the reference date;
    // she is not on the farm, so she counts nowhere.
    struct Case {
        const char* tag;
        const char* sex;
        // Dates of arrival and departure decide who is on the farm: BACKAGAIN returned after
        // leaving, and SOLDLATER leaves only after the reference date, so both count. NODATE left
        // on an unknown day and is treated as gone.
        vb::Date dob, on, off;
        double noCalving, suspect;
    } cases[] = {
        {"OLDHEIFER", "H", DateSerial(2021, 11, 1), DateSerial(2021, 11, 1), {}, 1, 0},
        {"YOUNGHEIFER", "H", DateSerial(2021, 12, 1), DateSerial(2021, 12, 1), {}, 0, 0},
        {"OLDBULL", "B", DateSerial(2022, 1, 1), DateSerial(2022, 1, 1), {}, 0, 1},
        {"OLDBIRTH", "X", DateSerial(1989, 1, 1), DateSerial(1989, 1, 1), {}, 0, 2},
        {"NOMOVES", "H", DateSerial(1980, 1, 1), {}, {}, 0, 0},
        {"BACKAGAIN", "X", DateSerial(2018, 1, 1), DateSerial(2020, 1, 1), DateSerial(2019, 1, 1), 0, 1},
        {"SOLDLATER", "X", DateSerial(2018, 1, 1), DateSerial(2018, 1, 1), DateSerial(2024, 7, 1), 0, 1},
        {"NODATE", "X", DateSerial(2018, 1, 1), DateSerial(2018, 1, 1), DateSerial(9999, 12, 31), 0, 0},
    };
    for (const auto& c : cases) {
        imp = std::make_unique<TidyImport>();
        imp->RecordingsLoad(true);
        auto ref = imp->Add(QStringLiteral("CALVED"), DateSerial(2019, 1, 1));
        ref->Calvings()->Usages()->Create(DateSerial(2024, 6, 1), 1, QStringLiteral("B"));
        auto a = imp->Add(QString::fromLatin1(c.tag), c.dob, QString::fromLatin1(c.sex));
        // An empty date adds no movement, which leaves NOMOVES without any and therefore out of
        // the counts.
        if (c.on.serial) a->Movements()->Movements()->Create(c.on, QStringLiteral("B"), QString());
        if (c.off.serial) a->Movements()->Movements()->Create(c.off, QStringLiteral("Y"), QString());
        const auto& q = Counts();
        EXPECT_EQ(q.position[2], c.noCalving) << c.tag;
        EXPECT_EQ(q.position[3], c.suspect) << c.tag;
    }
}

// A birth date is not a dated event, so the one from 2018 does not move the reference date away
// from serial 0.
TEST_F(CImportFileQuality, WithoutDatedEventsTheReferenceDateIsDayZero)
{
    imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    Counts();
    EXPECT_EQ(run->ReferenceDate(), vb::Date());
}

// Progress comes in steps of five per cent, not per animal: 45 animals give 20 updates and a
// closing 100. With recordings loaded alone, the results are reported just once, at the end.
TEST_F(CImportFileQuality, EventsReportProgressAtMostTwentyTimesAndAFinalReport)
{
    struct Report {
        float percent;
        bool final;
    };
    for (const bool partial : {false, true}) {
        imp = std::make_unique<TidyImport>();
        imp->RecordingsLoad(partial);
        for (int i = 1; i <= 45; ++i)
            imp->Add(QStringLiteral("UK1234567%1").arg(i, 5, 10, QLatin1Char('0')), DateSerial(2020, 1, 1));
        long started = -1;
        std::vector<float> updates;
        std::vector<Report> results;
        // The handlers write to local variables by reference, so they have to be set before
        // TidyUp() and used only within this pass of the loop.
        imp->QualityStarted = [&](long n) { started = n; };
        imp->QualityUpdated = [&](long n, float pct) {
            EXPECT_EQ(n, 45);
            updates.push_back(pct);
        };
        imp->QualityResultsUpdated = [&](const vb::Variant& v, bool fin) {
            EXPECT_GE(v.ArrayRef().size(), 7u);
            results.push_back({0, fin});
        };
        imp->TidyUp();
        EXPECT_EQ(started, 45);
        ASSERT_FALSE(results.empty());
        EXPECT_TRUE(results.back().final);
        EXPECT_EQ(updates.back(), 100.0f);
        if (partial) {
            EXPECT_EQ(results.size(), 1u);
        } else {
            EXPECT_EQ(updates.size(), 21u);   // 5, 10, ... 100 and the final 100
            // Two of 45 animals would be 4.4 per cent and three 6.7, so the value reported is the
            // step and not the exact share.
            EXPECT_EQ(updates.front(), 5.0f);
            // Stops before the last report, which is the only one allowed to be final.
            for (std::size_t i = 0; i + 1 < results.size(); ++i) EXPECT_FALSE(results[i].final);
        }
    }
}

// With a display attached, each animal is announced by its running number and an empty text, and
// the results event fires once, as final.
TEST_F(CImportFileQuality, ProgressDisplayTakesEachAnimalInPlaceOfIntermediateReports)
{
    CShowProgress progress;
    std::vector<long> values;
    progress.UpdateProgress = [&](long v, const QString& desc) {
        values.push_back(v);
        EXPECT_TRUE(desc.isEmpty());
    };
    // The display is passed by address, so it must live until TidyUp() has finished.
    imp->ShowProgess(&progress);
    for (int i = 1; i <= 3; ++i)
        imp->Add(QStringLiteral("UK1234567%1").arg(i, 5, 10, QLatin1Char('0')), DateSerial(2020, 1, 1));
    std::vector<bool> finals;
    imp->QualityResultsUpdated = [&](const vb::Variant&, bool fin) { finals.push_back(fin); };
    imp->TidyUp();
    EXPECT_EQ(values, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(finals, std::vector<bool>{true});
}

} // namespace
} // namespace xavtest
