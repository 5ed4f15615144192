// The pre-import tidy-up as a whole: exclusions, the counts handed to the
// writing steps, reference animals, pedigree files and the file's sex codes.
#include "app/imports/driver/tests/TidyUpFixture.h"

using vb::DateSerial;

namespace xavtest {
namespace {

class CImportFileTidyUp : public TidyUpTest {};

TEST_F(CImportFileTidyUp, ExclusionsFollowTheOptions)
{
    // An animal sold, bought back and still on the farm; one born on the
    // cut-off date and one after it; one with an empty sex code.
    struct Case {
        const char* name;
        bool deadSold;
        vb::Date offFarmTo, dobFrom;
        const char* sexOnly;
        QStringList kept;
    } cases[] = {
        {"dead or sold", true, {}, {}, "", {"BORNON", "BORNAFTER", "NOSEX"}},
        {"off farm up to", false, DateSerial(2024, 1, 1), {}, "", {"BACK", "BORNON", "BORNAFTER", "NOSEX"}},
        {"born from", false, {}, DateSerial(2020, 5, 1), "", {"BACK", "BORNON"}},
        {"sex only", false, {}, {}, "H", {"NOSEX"}},
        {"sex only, several", false, {}, {}, "CH", {"BACK", "BORNON", "BORNAFTER", "NOSEX"}},
    };
    for (const auto& c : cases) {
        imp = std::make_unique<TidyImport>();
        imp->RecordingsLoad(true);
        auto back = imp->Add(QStringLiteral("BACK"), DateSerial(2018, 1, 1));
        back->Movements()->Movements()->Create(DateSerial(2019, 1, 1), QStringLiteral("Y"), QString());
        back->Movements()->Movements()->Create(DateSerial(2019, 6, 1), QStringLiteral("P"), QString());
        imp->Add(QStringLiteral("BORNON"), DateSerial(2020, 5, 1));
        imp->Add(QStringLiteral("BORNAFTER"), DateSerial(2020, 5, 2), QStringLiteral("C"));
        imp->Add(QStringLiteral("NOSEX"), DateSerial(2020, 5, 3), QString());
        imp->ExcludeDeadSold(c.deadSold);
        imp->ExcludeOffFarmTo(c.offFarmTo);
        imp->ExcludeDOBFrom(c.dobFrom);
        imp->IncludeSexOnly(QString::fromLatin1(c.sexOnly));
        imp->TidyUp();
        QStringList kept;
        for (const auto& a : imp->m_ImportedAnimals->Animals()->NewEnum()) kept << a->Identifier;
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST_F(CImportFileTidyUp, AnExclusionBySexReadsTheDataSetsCodeOfTheFilesCode)
{
    // The file's "2" is a female code (seen with calvings): the cow becomes
    // a cow and the calf without calvings a heifer before "heifers only" is
    // applied; "1" becomes the sire code.
    auto cow = imp->Add(QStringLiteral("UK123456700021"), DateSerial(2018, 1, 1), QStringLiteral("2"));
    cow->Calvings()->Usages()->Create(DateSerial(2023, 9, 1), 1, QStringLiteral("B"));
    auto heifer = imp->Add(QStringLiteral("UK123456700022"), DateSerial(2023, 1, 1), QStringLiteral("2"));
    imp->Add(QStringLiteral("UK123456700023"), DateSerial(2023, 2, 1), QStringLiteral("1"));
    imp->IncludeSexOnly(QStringLiteral("H"));
    const auto out = imp->TidyUp();
    const auto kept = imp->m_ImportedAnimals->Animals()->NewEnum();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front(), heifer);
    EXPECT_EQ(heifer->Sex, QStringLiteral("H"));
    EXPECT_EQ(out.animals, 1);
}

TEST_F(CImportFileTidyUp, RecordingsOnlyImportCountsRecordingsOfImportedAndBulkTankAnimals)
{
    imp->RecordingsLoad(true);
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    cow->LactNo = 3;
    cow->Usages()->Usages()->Create(DateSerial(2024, 1, 5), 4, QStringLiteral("H"));
    cow->MilkRecordings()->Recordings()->Create(DateSerial(2024, 3, 1), 20);
    cow->MilkRecordings()->Recordings()->Create(DateSerial(2024, 4, 1), 22);
    auto tank = imp->Add(QStringLiteral("TANK"), DateSerial(2000, 1, 1), QStringLiteral("C"), imp->m_BulkTank);
    tank->MilkRecordings()->Recordings()->Create(DateSerial(2024, 4, 2), 900);

    const auto out = imp->TidyUp();
    EXPECT_EQ(out.animals, 0);
    EXPECT_EQ(out.events, 0);
    EXPECT_EQ(out.recordings, 3);
    EXPECT_EQ(out.johnes, 0);
    EXPECT_EQ(imp->LastRecordingDate(), DateSerial(2024, 4, 1));
    ASSERT_TRUE(out.unmatched);
    EXPECT_EQ(out.unmatched->Count(), 0);
}

TEST_F(CImportFileTidyUp, FullImportCountsUsagesCalvingsAndMissingCalvings)
{
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    cow->LactNo = 3;
    cow->Calvings()->Usages()->Create(DateSerial(2023, 9, 1), 1, QStringLiteral("B"));
    cow->Usages()->Usages()->Create(DateSerial(2024, 1, 5), 4, QStringLiteral("H"));
    cow->Usages()->Usages()->Create(DateSerial(2024, 2, 5), 3, QStringLiteral("P"));
    auto reference = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2017, 1, 1));
    reference->LSDeleteInd = QStringLiteral("R");
    reference->LSIDNo = 77;
    reference->LactNo = 4;

    const auto out = imp->TidyUp();
    EXPECT_EQ(out.animals, 2);
    // 2 usages + 1 calving + 2 missing calvings; the reference animal none.
    EXPECT_EQ(out.events, 5);
    EXPECT_EQ(out.recordings, 0);
}

TEST_F(CImportFileTidyUp, ReferenceAnimalKeepsStoredRecordsAndLosesNewOnes)
{
    imp->RecordingsLoad(true);
    auto ref = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2017, 1, 1));
    ref->LSDeleteInd = QStringLiteral("R");
    ref->LSIDNo = 77;
    ref->MilkRecordings()->Recordings()->Create(DateSerial(2024, 1, 1), 20, 0, 0, 0, 0, 0, 0, QString(), 501);
    ref->MilkRecordings()->Recordings()->Create(DateSerial(2024, 2, 1), 21);
    ref->Usages()->Usages()->Create(DateSerial(2024, 1, 5), 4, QStringLiteral("H"), QString(), 601);
    ref->Usages()->Usages()->Create(DateSerial(2024, 1, 25), 4, QStringLiteral("H"));
    ref->Calvings()->Usages()->Create(DateSerial(2023, 1, 5), 1, QStringLiteral("B"));

    const auto out = imp->TidyUp();
    ASSERT_EQ(ref->MilkRecordings()->Recordings()->count(), 1);
    EXPECT_EQ(ref->MilkRecordings()->Recordings()->Item(1L)->MAID, 501);
    ASSERT_EQ(ref->Usages()->Usages()->count(), 1);
    EXPECT_EQ(ref->Usages()->Usages()->Item(1L)->UseID, 601);
    EXPECT_EQ(ref->Calvings()->Usages()->count(), 0);
    EXPECT_EQ(out.recordings, 1);
}

TEST_F(CImportFileTidyUp, PedigreeFileKeepsKnownAnimalsAndThoseWithAStatusOnly)
{
    imp->Init(CImportFile::kBreedPlan);
    imp->Add(QStringLiteral("NEW"), DateSerial(2020, 1, 1))->LSIDNo = 0;
    imp->Add(QStringLiteral("KNOWN"), DateSerial(2020, 1, 1))->LSIDNo = 12;
    imp->Add(QStringLiteral("STATUS"), DateSerial(2020, 1, 1))->LSDeleteInd = QStringLiteral("R");
    bool qualityEvent = false;
    imp->QualityStarted = [&](long) { qualityEvent = true; };
    imp->QualityResultsUpdated = [&](const vb::Variant&, bool) { qualityEvent = true; };

    const auto out = imp->TidyUp();
    EXPECT_EQ(out.animals, 2);
    EXPECT_EQ(out.events, -1);
    EXPECT_EQ(out.recordings, -1);
    EXPECT_FALSE(imp->m_ImportedAnimals->Animals()->Exists(QStringLiteral("NEW")));
    EXPECT_FALSE(qualityEvent);
}

TEST_F(CImportFileTidyUp, FileSexCodesBecomeTheDataSetsCodes)
{
    // "2" is seen on a cow with calvings, so it is a female code: the heifer
    // with it becomes a heifer, the cow a cow.  "1" is seen only on animals
    // without female events: a sire's code.  "9" is seen first with a
    // castration: a steer only where the animal itself was castrated.
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1), QStringLiteral("2"));
    cow->Calvings()->Usages()->Create(DateSerial(2023, 9, 1), 1, QStringLiteral("B"));
    // Sheep among the cattle take their own kind's codes for each class.
    const auto sheep = [&](const QString& tag, vb::Date dob, const QString& sex) {
        auto a = imp->Add(tag, dob, sex);
        a->LSIDType = QStringLiteral("S1");
        return a;
    };
    auto ewe = sheep(QStringLiteral("UK123456700011"), DateSerial(2019, 1, 1), QStringLiteral("2"));
    ewe->Calvings()->Usages()->Create(DateSerial(2023, 4, 1), 1, QStringLiteral("B"));
    auto heifer = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2023, 1, 1), QStringLiteral("2"));
    auto gimmer = sheep(QStringLiteral("UK123456700012"), DateSerial(2023, 1, 2), QStringLiteral("2"));
    auto bull = imp->Add(QStringLiteral("UK123456700003"), DateSerial(2023, 2, 1), QStringLiteral("1"));
    auto ram = sheep(QStringLiteral("UK123456700013"), DateSerial(2023, 2, 2), QStringLiteral("1"));
    auto wether = sheep(QStringLiteral("UK123456700014"), DateSerial(2023, 2, 3), QStringLiteral("9"));
    wether->Usages()->Usages()->Create(DateSerial(2023, 4, 4), 8, QStringLiteral("C"));
    auto steer = imp->Add(QStringLiteral("UK123456700004"), DateSerial(2023, 3, 1), QStringLiteral("9"));
    steer->Usages()->Usages()->Create(DateSerial(2023, 4, 1), 8, QStringLiteral("C"));
    auto entire = imp->Add(QStringLiteral("UK123456700005"), DateSerial(2023, 3, 2), QStringLiteral("9"));
    // A later female event does not change a class once given.
    entire->Usages()->Usages()->Create(DateSerial(2023, 5, 1), 4, QStringLiteral("H"));
    // Within one animal's events the first that tells a class decides it.
    auto castratedFirst = imp->Add(QStringLiteral("UK123456700006"), DateSerial(2023, 3, 3), QStringLiteral("7"));
    castratedFirst->Usages()->Usages()->Create(DateSerial(2023, 4, 2), 8, QStringLiteral("C"));
    castratedFirst->Usages()->Usages()->Create(DateSerial(2023, 6, 1), 4, QStringLiteral("H"));
    auto heatFirst = imp->Add(QStringLiteral("UK123456700007"), DateSerial(2023, 3, 4), QStringLiteral("6"));
    heatFirst->Usages()->Usages()->Create(DateSerial(2023, 4, 3), 4, QStringLiteral("H"));
    heatFirst->Usages()->Usages()->Create(DateSerial(2023, 6, 2), 8, QStringLiteral("C"));

    imp->TidyUp();
    EXPECT_EQ(cow->Sex, QStringLiteral("C"));
    EXPECT_EQ(heifer->Sex, QStringLiteral("H"));
    EXPECT_EQ(bull->Sex, QStringLiteral("B"));
    EXPECT_EQ(steer->Sex, QStringLiteral("S"));
    EXPECT_EQ(entire->Sex, QStringLiteral("B"));
    EXPECT_EQ(castratedFirst->Sex, QStringLiteral("S"));
    EXPECT_EQ(heatFirst->Sex, QStringLiteral("H"));
    EXPECT_EQ(ewe->Sex, QStringLiteral("E"));
    EXPECT_EQ(gimmer->Sex, QStringLiteral("G"));
    EXPECT_EQ(ram->Sex, QStringLiteral("R"));
    // Sheep have no steer code: a castrated male is unclassified.
    EXPECT_EQ(wether->Sex, QStringLiteral("U"));
}

} // namespace
} // namespace xavtest
