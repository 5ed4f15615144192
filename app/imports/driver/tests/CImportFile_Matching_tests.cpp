// Matching of imported animals by line number and management code, and the
// birth records of a usage file.
#include "app/imports/driver/ImportTidyUp.h"
#include "app/imports/driver/tests/TidyUpFixture.h"

#include "libs/shared/db/SqlLiterals.h"

using vb::DateSerial;

namespace xavtest {
namespace {

// Runs the whole tidy-up on a small herd and checks which existing cow each imported animal ends
// up as. Cows go in twice, as database rows and as entries of the import under test, and imported
// animals carry only a code and some events. TidyUp() then writes its result into the same shared
// objects, so a test keeps its pointers and reads LSIDNo from them afterwards, 0 meaning no match.
// Options and animals must be in place before TidyUp(). Rows outlast an import object, so a test
// that loops over cases clears them and makes a new import each time.
class CImportFileMatching : public TidyUpTest {
protected:
    // Filled by position, so the order of the fields matters to every AddCow call. A date left as
    // {} has serial 0 and means that the movement did not happen.
    struct Cow {
        long lsid;
        const char* mgt;
        const char* mro;
        vb::Date dob, on, off;
        std::vector<vb::Date> calvings;
    };
    // A data-set cow: her Livestock row, register movements and calvings,
    // and her entry among the existing animals.
    std::shared_ptr<CLivestock> AddCow(const Cow& c)
    {
        // The number is padded to five digits, so cow 170 gets UK100000000170; the parlour test
        // relies on that exact tag.
        const QString tag = QStringLiteral("UK1000000%1").arg(c.lsid, 5, 10, QLatin1Char('0'));
        // The four texts go into one arg() call, which fills %2 to %5 in a single pass, so a
        // percent sign inside a value cannot be taken for a placeholder.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSName, LSDOB, LSBreed)"
                           " VALUES ('B1', %1, %2, %3, %4, %5, 'HO')")
                .arg(c.lsid)
                .arg(ulvshared::SqlQuote(tag), ulvshared::SqlQuote(QString::fromLatin1(c.mgt)),
                     ulvshared::SqlQuote(QStringLiteral("Daisy %1").arg(c.lsid)), ulvshared::SqlDate(c.dob)));
        // Arrival and departure differ only in MoveIDType: B puts her on the farm, Y takes her off
        // it.
        auto move = [&](vb::Date d, const char* kind) {
            Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveIDType, MoveDate)"
                               " VALUES ('B1', %1, 'M', '%2', %3)")
                    .arg(c.lsid)
                    .arg(QLatin1String(kind), ulvshared::SqlDate(d)));
        };
        if (c.on.serial) move(c.on, "B");
        if (c.off.serial) move(c.off, "Y");
        for (const vb::Date d : c.calvings)
            Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate)"
                               " VALUES ('ZZ', 1, 'B1', %1, 'U', %2)")
                    .arg(c.lsid)
                    .arg(ulvshared::SqlDate(d)));
        // The management code is held both here and in the Livestock row, but the line number only
        // here, as the INSERT does not store it. The name works the other way round: it is written
        // to the row alone.
        auto a = imp->Add(QStringLiteral("EX%1").arg(c.lsid), c.dob, QStringLiteral("C"), imp->m_ExistingAnimals);
        a->LSIDNo = static_cast<std::int32_t>(c.lsid);
        a->MgtCode = QString::fromLatin1(c.mgt);
        a->MROID = QString::fromLatin1(c.mro);
        return a;
    }
    // ClearCows() leaves this row in place, so one call serves all later cases of the same test.
    void UseLineNumbers() { Run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (1, 1)")); }
    // Takes out the cows of an earlier case.
    void ClearCows()
    {
        // Rows numbered 100 or less survive, so cows added by a test need numbers from 101 up. The
        // existing animals held by the import are not touched; a new import has to replace the old
        // one as well.
        Run(QStringLiteral("DELETE FROM Livestock WHERE LSIDNo > 100"));
        Run(QStringLiteral("DELETE FROM Movements"));
        Run(QStringLiteral("DELETE FROM Usage"));
    }
};

// The code is trimmed, filled with zeros on the left to six characters, and cut to its last six if
// longer: " 7 " gives 000007 and 1234567 gives 234567. Letters keep their case. The prefix keeps
// line numbers and management codes apart, so the same digits never meet across the two.
TEST_F(CImportFileMatching, MatchingKeyPadsAndCutsTheCode)
{
    struct Case {
        const char* prefix;
        const char* code;
        const char* key;
    } cases[] = {
        {"MRO", "12", "MRO000012"},
        {"MRO", "000012", "MRO000012"},
        {"MGT", " 7 ", "MGT000007"},
        {"MGT", "1234567", "MGT234567"},
        {"MGT", "ab1", "MGT000ab1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportTidyUp::MatchingKey(QString::fromLatin1(c.prefix), QString::fromLatin1(c.code)),
                  QString::fromLatin1(c.key))
            << c.code;
}

// All three cows hold line number 12 and the first new recording is of 1 March 2023. Cow 101 left
// in 2020 and drops out. Cow 103 qualifies only if she calved before that recording; if she did,
// her birth in 2014 beats that of 102 in 2016, otherwise 102 is the only one left.
TEST_F(CImportFileMatching, LineNumberSharedByTwoCowsGoesToTheOneOnTheFarmAndInMilk)
{
    struct Case {
        const char* name;
        bool olderCowInMilk;
        long expected;
    } cases[] = {
        {"only one qualifies", false, 102},
        {"both qualify: the older", true, 103},
    };
    for (const auto& c : cases) {
        ClearCows();
        imp = std::make_unique<TidyImport>();
        imp->RecordingsLoad(true);
        imp->AdvancedAnimalMatching(true);
        // True for the first case only, since c refers to the array element itself.
        if (&c == cases) UseLineNumbers();
        // Sold before the imported records begin, though born first.
        AddCow({101, "", "12", DateSerial(2013, 1, 1), DateSerial(2013, 1, 1), DateSerial(2020, 1, 1), {DateSerial(2015, 1, 1)}});
        AddCow({102, "", "12", DateSerial(2016, 1, 1), DateSerial(2016, 1, 1), {}, {DateSerial(2022, 1, 1)}});
        if (c.olderCowInMilk)
            AddCow({103, "", "12", DateSerial(2014, 1, 1), DateSerial(2014, 1, 1), {}, {DateSerial(2021, 1, 1)}});
        else // calved only after the recordings began
            AddCow({103, "", "12", DateSerial(2014, 1, 1), DateSerial(2014, 1, 1), {}, {DateSerial(2023, 4, 1)}});
        auto imported = imp->Add(QStringLiteral("LINE12"), DateSerial(2000, 1, 1));
        // Written with zeros on purpose: it meets the cows' plain "12" only through the padded
        // key.
        imported->MROID = QStringLiteral("000012");
        imported->MilkRecordings()->Recordings()->Create(DateSerial(2023, 3, 1), 20);
        imported->MilkRecordings()->Recordings()->Create(DateSerial(2023, 6, 1), 22);
        // Only stored records: nothing to judge by, never matched.
        auto stored = imp->Add(QStringLiteral("STORED"), DateSerial(2000, 1, 1));
        stored->MROID = QStringLiteral("12");
        // The final argument, 5, is what sets this recording apart from the imported ones above,
        // which leave it at its default.
        stored->MilkRecordings()->Recordings()->Create(DateSerial(2023, 3, 1), 20, 0, 0, 0, 0, 0, 0, QString(), 5);

        imp->TidyUp();
        EXPECT_EQ(imported->LSIDNo, c.expected) << c.name;
        // Her code would fit the same cows, so a 0 here shows that it is the lack of new
        // recordings that keeps her out.
        EXPECT_EQ(stored->LSIDNo, 0) << c.name;
    }
}

// Cow 140 calved in 2022, before the recording of 1 March 2023, so only her time on the farm is in
// doubt. Arriving on 1 May 2023 she fails the strict check; counted from her birth in 2016 she
// passes.
TEST_F(CImportFileMatching, RelaxedPassTakesTheBirthDateForTheFirstStayOnTheFarm)
{
    // Bought in after the first imported record, or with no register
    // movements at all: found only once her birth date opens her first stay.
    struct Case {
        const char* name;
        vb::Date on;
    } cases[] = {
        {"bought in later", DateSerial(2023, 5, 1)},
        {"no movements", {}},
    };
    for (const auto& c : cases) {
        ClearCows();
        imp = std::make_unique<TidyImport>();
        imp->RecordingsLoad(true);
        imp->AdvancedAnimalMatching(true);
        AddCow({140, "40", "", DateSerial(2016, 1, 1), c.on, {}, {DateSerial(2022, 1, 1)}});
        auto imported = imp->Add(QStringLiteral("MGT40"), DateSerial(2000, 1, 1));
        // "040" and the cow's "40" both become 000040, so the spelling does not hinder the match.
        imported->MgtCode = QStringLiteral("040");
        imported->MilkRecordings()->Recordings()->Create(DateSerial(2023, 3, 1), 20);
        imp->TidyUp();
        EXPECT_EQ(imported->LSIDNo, 140) << c.name;
    }
}

// Two cows that both qualify are not settled by age here, unlike in the line number test: the
// result is rejected and the animal stays at 0. Only a single candidate is taken.
TEST_F(CImportFileMatching, ResultsFileReportsWhatItCannotMatch)
{
    struct Case {
        const char* name;
        int candidates;
        long matched;
        // A null key means that nothing may be rejected. Otherwise the third field holds the code
        // and the imported animal's key, and the last one ends with the test date as day, month
        // and year: 1 March 2023 gives 01032023. M marks several matches, N none.
        const char* key;
        const char* value;
    } cases[] = {
        {"two qualify", 2, 0, "1|M|L|55,TAG55|UML01032023", "Results with Multiple Matches||0.5|2"},
        {"one qualifies", 1, 155, nullptr, nullptr},
        {"none has the code", 0, 0, "1|N|L|55,TAG55|UML01032023", "Unable to match Line Number||0.5|2"},
    };
    for (const auto& c : cases) {
        ClearCows();
        imp = std::make_unique<TidyImport>();
        imp->Init(CImportFile::kResults);
        imp->JohnesLoad(true);
        imp->AdvancedAnimalMatching(true);
        // With no candidates the loop adds nothing, so code 55 is unknown to the herd.
        for (int i = 0; i < c.candidates; ++i)
            AddCow({155 + i, "55", "", DateSerial(2015, 1, 1 + i), DateSerial(2015, 1, 1), {}, {DateSerial(2018, 1, 1)}});
        auto imported = imp->Add(QStringLiteral("TAG55"), DateSerial(2000, 1, 1));
        imported->MgtCode = QStringLiteral("55");
        imported->JohnesResults()->JohnesTests()->Create(DateSerial(2023, 3, 1), 0.5f, 2);

        imp->TidyUp();
        EXPECT_EQ(imported->LSIDNo, c.matched) << c.name;
        const auto rejected = imp->RejectedLines();
        // The list has to exist even when every result was matched; it is then empty rather than
        // null.
        ASSERT_TRUE(rejected) << c.name;
        if (!c.key) {
            EXPECT_EQ(rejected->Count(), 0) << c.name;
            continue;
        }
        // An ASSERT, because front() on an empty list below would be undefined.
        ASSERT_EQ(rejected->Count(), 1) << c.name;
        EXPECT_EQ(rejected->Keys().front().ToString(), QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(rejected->Items().front().ToString(), QString::fromLatin1(c.value)) << c.name;
    }
}

// Both links carry code 7, but a cow can be given away only once: the first link takes her and the
// second stays at 0, although it would fit just as well.
TEST_F(CImportFileMatching, ParlourLinkTakesAnExistingCowOnceAndHerTag)
{
    imp->Init(CImportFile::kATL);
    imp->RecordingsLoad(true);
    imp->ParlourLinksLoad(true);
    imp->AdvancedAnimalMatching(true);
    AddCow({170, "7", "", DateSerial(2015, 1, 1), DateSerial(2015, 1, 1), {}, {DateSerial(2018, 1, 1)}});
    std::shared_ptr<CLivestock> links[2];
    for (int i = 0; i < 2; ++i) {
        links[i] = imp->Add(QStringLiteral("PARLOUR%1").arg(i), DateSerial(2000, 1, 1));
        links[i]->MgtCode = QStringLiteral("7");
        links[i]->MilkRecordings()->Recordings()->Create(DateSerial(2023, 3, 1 + i), 20);
    }
    imp->TidyUp();
    EXPECT_EQ(links[0]->LSIDNo, 170);
    EXPECT_EQ(links[0]->EarTag, QStringLiteral("UK100000000170"));
    // AddCow writes this name to the Livestock row only, so finding it here shows that the link
    // was filled from the database.
    EXPECT_EQ(links[0]->PedName, QStringLiteral("Daisy 170"));
    EXPECT_EQ(links[1]->LSIDNo, 0);
}

// Of three imported events two repeat stored ones and are taken out, which leaves the drying off.
// Those taken out are listed under the animal's Identifier, joined by a bar, each as code, date,
// item name and reason.
TEST_F(CImportFileMatching, UsageFileReportsDuplicateAndUnmatchedEvents)
{
    imp->Init(CImportFile::kUsageCsv);
    imp->AdvancedAnimalMatching(true);
    auto existing = AddCow({121, "21", "", DateSerial(2015, 1, 1), DateSerial(2015, 1, 1), {}, {DateSerial(2020, 1, 1)}});
    // The non-zero last argument marks this event and the calving below as stored already; the
    // imported events leave it out.
    existing->Usages()->Usages()->Create(DateSerial(2023, 5, 1), 4, QStringLiteral("H"), QString(), 900);
    existing->Calvings()->Usages()->Create(DateSerial(2022, 2, 1), 1, QStringLiteral("B"), QString(), 901);

    auto matched = imp->Add(QStringLiteral("USE21"), DateSerial(2000, 1, 1));
    matched->MgtCode = QStringLiteral("21");
    matched->Usages()->Usages()->Create(DateSerial(2023, 5, 1), 4, QStringLiteral("H"));
    matched->Usages()->Usages()->Create(DateSerial(2023, 6, 1), 2, QStringLiteral("D"));
    // A calving already stored: named by its own item, not by the fixed
    // code "1" that is also a key of the item list.
    matched->Usages()->Usages()->Create(DateSerial(2022, 2, 1), 1, QStringLiteral("B"));
    auto stray = imp->Add(QStringLiteral("USE99"), DateSerial(2000, 1, 1));
    // No cow has code 99, so the event is reported as UNMATCHED and LSIDNo plays no part.
    stray->MgtCode = QStringLiteral("99");
    stray->Usages()->Usages()->Create(DateSerial(2023, 5, 2), 4, QStringLiteral("H"));

    const auto out = imp->TidyUp();
    EXPECT_EQ(matched->LSIDNo, 121);
    ASSERT_EQ(matched->Usages()->Usages()->count(), 1);
    // Item() with a long takes a position counted from 1. Number 2 is the drying off of 1 June,
    // the one new event.
    EXPECT_EQ(matched->Usages()->Usages()->Item(1L)->UseDSID, 2);
    ASSERT_TRUE(out.unmatched);
    EXPECT_EQ(out.unmatched->Item(vb::Variant(matched->Identifier)).ToString(), QStringLiteral("21,01/05/2023,Heat,DUPLICATE|21,01/02/2022,Birth,DUPLICATE"));
    EXPECT_EQ(out.unmatched->Item(vb::Variant(stray->Identifier)).ToString(), QStringLiteral("99,02/05/2023,Heat,UNMATCHED"));
}

// Codes are compared without regard to case, so AB1 finds the dam coded ab1. A code that no dam
// has gets a made-up tag beginning with INVALID, and calves sharing that code must share the tag,
// or twins would end up with different mothers.
TEST_F(CImportFileMatching, BirthRecordsLinkOffspringToTheirDams)
{
    imp->Init(CImportFile::kUsageCsv);
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSBreed) VALUES ('B1', 130, 'UK100000000130', 'HO')"));
    // Day and month are both 1, so the literal reads the same in either date order.
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate)"
                       " VALUES ('ZZ', 1, 'B1', 130, 'U', #01/01/2023#)"));
    auto dam = imp->Add(QStringLiteral("UK100000000130"), DateSerial(2015, 1, 1));
    // Set in advance, so the dam needs no matching and the test covers the birth records alone.
    dam->LSIDNo = 130;
    dam->MgtCode = QStringLiteral("ab1");
    dam->Usages()->Usages()->Create(DateSerial(2024, 3, 1), 1, QStringLiteral("B"));
    // Repeats the calving just added to Usages; it has to go, or one birth would count twice.
    dam->Calvings()->Usages()->Create(DateSerial(2024, 3, 1), 1, QStringLiteral("B"), QString(), 0, QStringLiteral("ZZ"),
                                      QStringLiteral("repeated"));
    dam->Calvings()->Usages()->Create(DateSerial(2023, 1, 1), 1, QStringLiteral("B"));   // already stored

    // Each calf starts at LSIDNo -1 and knows its dam by code only; the surrogate dam is left for
    // the tidy-up to fill.
    auto offspring = [&](const QString& key, const QString& damCode, vb::Date dob) {
        auto a = imp->Add(key, dob, QStringLiteral("H"));
        a->LSIDNo = -1;
        a->GeneticDam()->Identifier = damCode;
        return a;
    };
    auto calf = offspring(QStringLiteral("CALF1"), QStringLiteral("AB1"), DateSerial(2024, 3, 1));
    auto twin1 = offspring(QStringLiteral("CALF2"), QStringLiteral("ZZ9"), DateSerial(2024, 4, 1));
    auto twin2 = offspring(QStringLiteral("CALF3"), QStringLiteral("zz9"), DateSerial(2024, 4, 1));

    // The two birth record tests pass true; the other tests here use the default.
    imp->TidyUp(true);

    EXPECT_EQ(dam->Usages()->Usages()->count(), 1);
    // Both entries are gone, one as a repeat of the Usages event of 1 March 2024, the other
    // because the database holds a calving on 1 January 2023.
    EXPECT_EQ(dam->Calvings()->Usages()->count(), 0);
    EXPECT_EQ(calf->GeneticDam()->LSIDNo, 130);
    EXPECT_EQ(calf->SurrogateDam()->LSIDNo, 130);
    // The calf was given no breed, so HO can only have come from the dam's row.
    EXPECT_EQ(calf->Breed(), QStringLiteral("HO"));
    EXPECT_TRUE(twin1->GeneticDam()->EarTag.startsWith(QStringLiteral("INVALID")));
    EXPECT_EQ(twin2->GeneticDam()->EarTag, twin1->GeneticDam()->EarTag);
    EXPECT_EQ(twin2->SurrogateDam()->EarTag, twin1->GeneticDam()->EarTag);
}

// Uses the same unknown code ZZ9 as the twins above, but with the option on no INVALID tag is
// made: LSIDNo goes from -1 to 0 and both dam codes are emptied.
TEST_F(CImportFileMatching, BirthRecordWithoutDamIsDroppedWhenAsked)
{
    imp->Init(CImportFile::kUsageCsv);
    imp->ExcludeCalvedNoDam(true);
    auto calf = imp->Add(QStringLiteral("CALF1"), DateSerial(2024, 4, 1), QStringLiteral("H"));
    calf->LSIDNo = -1;
    calf->GeneticDam()->Identifier = QStringLiteral("ZZ9");
    calf->SurrogateDam()->Identifier = QStringLiteral("ZZ9");
    imp->TidyUp(true);
    EXPECT_EQ(calf->LSIDNo, 0);
    EXPECT_EQ(calf->GeneticDam()->Identifier, QString());
    EXPECT_EQ(calf->SurrogateDam()->Identifier, QString());
}

} // namespace
} // namespace xavtest
