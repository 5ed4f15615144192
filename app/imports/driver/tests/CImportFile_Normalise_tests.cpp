// The per-animal rules of the tidy-up: herd-book and pedigree numbers,
// movements and their customers, placeholder parents, groups and units made
// when new, re-dated off-farm movements and cull events.
#include "app/imports/driver/tests/TidyUpFixture.h"

#include "libs/animals/model/CDeadstockList.h"

using vb::DateSerial;

namespace xavtest {
namespace {

// Feeds imported animals through TidyUp() and checks what the clean-up rules make of them.
// Customers, groups and units that are new are written to the database, and their numbers come
// back into the in-memory objects, so several tests compare the two sides. Numbers for new groups
// come from a counter in the Control table, which a test sets and re-reads before the run.
// Animals, movements and events are changed in place, so the pointers taken when they were created
// show the outcome, except for entries that are removed or re-keyed.
class CImportFileNormalise : public TidyUpTest {};

// Spaces and hyphens are ignored when the pedigree number is compared with the tag, so "UK
// 123456-700001" counts as equal and is cleared. A purely numeric one stays even when it is equal.
// The herd-book number loses its inner spaces too, not just those at the ends.
TEST_F(CImportFileNormalise, PedigreeNumberEqualToTheTagIsClearedAndHerdBookNumberCompacted)
{
    struct Case {
        const char* tag;
        const char* pedNo;
        const char* expected;
    } cases[] = {
        {"UK123456700001", "UK 123456-700001", ""},
        {"UK123456700001", "UK123456700002", "UK123456700002"},
        {"123456", "123456", "123456"}, // a numeric pedigree number stays
        {"UK123456700001", "", ""},
    };
    for (const auto& c : cases) {
        // Three cases share a tag, so the index is added to keep the keys apart: the first becomes
        // UK1234567000010. The real tag is then set separately.
        auto a = imp->Add(QString::fromLatin1(c.tag) + QString::number(&c - cases), DateSerial(2020, 1, 1));
        a->EarTag = QString::fromLatin1(c.tag);
        a->PedNo = QString::fromLatin1(c.pedNo);
        a->FHNo = QStringLiteral(" HB 12 34 ");
    }
    imp->RecordingsLoad(true);
    imp->TidyUp();
    // The results are checked by index, which relies on the animals coming back in the order they
    // were added.
    const auto animals = imp->m_ImportedAnimals->Animals()->NewEnum();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(animals[i]->PedNo, QString::fromLatin1(cases[i].expected)) << cases[i].pedNo;
        EXPECT_EQ(animals[i]->FHNo, QStringLiteral("HB1234"));
    }
}

// An animal with no movements gets a birth on her birth date, without a customer. One that already
// has a purchase gets nothing added, as the count of 1 for bought shows.
TEST_F(CImportFileNormalise, MovementsGetCustomersAndAnAnimalWithoutOneABirth)
{
    // Compared as a difference, so customers already in the database do not disturb the check.
    const long before = Long(QStringLiteral("SELECT Count(*) FROM Customers"));
    auto born = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2021, 3, 4));
    auto bought = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2020, 1, 1));
    auto p = bought->Movements()->Movements()->Create(DateSerial(2021, 5, 1), QStringLiteral("P"), QStringLiteral("Hill Farm"));
    // A purchase can name two places, the seller and the first holding, and each gets a customer
    // number of its own.
    p->MoveFirstHolding = QStringLiteral("Dale Farm");
    p->MoveFirstHoldingType = QStringLiteral("B");
    auto sold = imp->Add(QStringLiteral("UK123456700003"), DateSerial(2020, 1, 1));
    // Differs from the first purchase only in capitals and must not lead to a second customer.
    sold->Movements()->Movements()->Create(DateSerial(2020, 2, 1), QStringLiteral("P"), QStringLiteral("hill farm"));
    auto sale = sold->Movements()->Movements()->Create(DateSerial(2022, 2, 1), QStringLiteral("Y"), QString());

    imp->TidyUp();

    ASSERT_EQ(born->Movements()->Movements()->count(), 1);
    const auto birth = born->Movements()->Movements()->Item(1L);
    EXPECT_EQ(birth->MoveType, QStringLiteral("B"));
    EXPECT_EQ(birth->MoveDate, DateSerial(2021, 3, 4));
    EXPECT_EQ(birth->MoveSorDestNAID, 0);
    EXPECT_EQ(bought->Movements()->Movements()->count(), 1);

    // One new customer per new name, the second spelling found in the look-up.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Customers")), before + 3);
    const long hill = Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'Hill Farm'"));
    EXPECT_GT(hill, 0);
    EXPECT_EQ(p->MoveSorDestNAID, hill);
    EXPECT_EQ(sold->Movements()->Movements()->Item(1L)->MoveSorDestNAID, hill);
    EXPECT_EQ(p->MoveFirstHoldingNAID, Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'Dale Farm'")));
    // A sale without a destination goes to the not-recorded customer.
    EXPECT_EQ(sale->MoveSorDestNAID, Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'Not Recorded'")));
}

// Only a drying off on the very day of the purchase, 1 May, is dropped; the one of 1 September is
// a real later event and must stay.
TEST_F(CImportFileNormalise, PurchaseDropsADryingOffOnTheSameDay)
{
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    cow->LactNo = 1;
    cow->Movements()->Movements()->Create(DateSerial(2022, 5, 1), QStringLiteral("P"), QStringLiteral("Hill Farm"));
    cow->Usages()->Usages()->Create(DateSerial(2022, 5, 1), 2, QStringLiteral("D"));
    cow->Usages()->Usages()->Create(DateSerial(2022, 9, 1), 2, QStringLiteral("D"));
    imp->TidyUp();
    ASSERT_EQ(cow->Usages()->Usages()->count(), 1);
    EXPECT_EQ(cow->Usages()->Usages()->Item(1L)->UseDate, DateSerial(2022, 9, 1));
}

// Names are compared without regard to case, so both spellings get group 140 and the counter moves
// on once, to 141. Two animals reach 115 by different routes: plain has no group and takes the
// default, known finds Main Herd by its name.
TEST_F(CImportFileNormalise, NewGroupIsMadeOnceAndAnimalWithoutGroupGoesToTheDefault)
{
    Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('B1', 115, 'Main Herd', True)"));
    Run(QStringLiteral("UPDATE Control SET CFNextSLGNo = 140"));
    // The Control recordset is already open and would otherwise still hold the old counter.
    xavora::g->g_rsControl->Requery();
    auto first = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2021, 1, 1));
    // The apostrophes check that the name is quoted properly when it is put into SQL.
    first->LSGroupDesc = QStringLiteral("Heifers 'A'");
    auto second = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2021, 1, 2));
    second->LSGroupDesc = QStringLiteral("heifers 'a'");
    auto plain = imp->Add(QStringLiteral("UK123456700003"), DateSerial(2021, 1, 3));
    auto known = imp->Add(QStringLiteral("UK123456700004"), DateSerial(2021, 1, 4));
    known->LSGroupDesc = QStringLiteral("MAIN HERD");

    imp->TidyUp();

    EXPECT_EQ(first->LSGroup, 140);
    EXPECT_EQ(second->LSGroup, 140);
    EXPECT_EQ(plain->LSGroup, 115);
    EXPECT_EQ(known->LSGroup, 115);
    // The doubled quotes stand for single ones, so this looks for the name exactly as first spelt.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM StockLocGroup WHERE SLGDesc = 'Heifers ''A'''")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT SLGType FROM StockLocGroup WHERE SLGNo = 140")), QStringLiteral("B1"));
    EXPECT_EQ(Long(QStringLiteral("SELECT CFNextSLGNo FROM Control")), 141);
}

// "Bottles of 10" is cut to "Bottle", which is also the unit of the second item, so the two share
// one row. With Box that makes two new units. The two spellings of the group likewise lead to
// group 160 once.
TEST_F(CImportFileNormalise, NewItemGetsGroupAndUnitsMadeOnceWithTheUseUnitCutToSixCharacters)
{
    Run(QStringLiteral("UPDATE Control SET CFNextSLGNo = 160"));
    xavora::g->g_rsControl->Requery();
    // Taken before the run, since the table already holds units of its own.
    const long units = Long(QStringLiteral("SELECT Count(*) FROM UoM"));
    auto list = imp->m_Deadstock->DeadstockList();
    auto drug = list->Create(QStringLiteral("Wonder Drug"), QStringLiteral("WD"), 0, QStringLiteral("ZM"), 0,
                             QStringLiteral("Bottles of 10"), 0, QString(), QStringLiteral("Antibiotic"));
    auto other = list->Create(QStringLiteral("Other Drug"), QStringLiteral("OD"), 0, QStringLiteral("ZM"), 0,
                              QStringLiteral("Bottle"), 0, QStringLiteral("Box"), QStringLiteral("ANTIBIOTIC"));
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    // The events name their items by code and carry number 0.
    cow->Usages()->Usages()->Create(DateSerial(2024, 1, 2), 0, QStringLiteral("WD"));
    cow->Usages()->Usages()->Create(DateSerial(2024, 1, 3), 0, QStringLiteral("OD"));

    imp->TidyUp();

    EXPECT_EQ(drug->DSUseUoMDesc(), QStringLiteral("Bottle"));
    EXPECT_EQ(drug->DSUseUoM(), other->DSUseUoM());
    // An item without a purchase unit falls back to unit 1.
    EXPECT_EQ(drug->DSPurchUoM(), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM UoM")), units + 2);
    EXPECT_EQ(other->DSPurchUoM(), Long(QStringLiteral("SELECT UoMNo FROM UoM WHERE UoMCode = 'Box'")));
    EXPECT_EQ(drug->DSGroup(), 160);
    EXPECT_EQ(other->DSGroup(), 160);
    EXPECT_EQ(Text(QStringLiteral("SELECT SLGType FROM StockLocGroup WHERE SLGNo = 160")), QStringLiteral("ZM"));
    // New items' numbers stay 0 until the events step makes them.
    for (const auto& u : cow->Usages()->Usages()->NewEnum()) EXPECT_EQ(u->UseDSID, 0);
}

// A placeholder name is recognised in any case and replaced by the number set on the import, 901
// for the sire and 902 for the dam. The surrogate dam has a real tag, so she keeps number 0 and
// her tag is only put in capitals.
TEST_F(CImportFileNormalise, PlaceholderParentsBecomeTheDataSetsPlaceholderAnimals)
{
    imp->m_lngUnknownSireID = 901;
    imp->m_lngUnknownDamID = 902;
    auto calf = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2023, 1, 1));
    calf->Sire()->EarTag = QStringLiteral("unknown sire");
    // Key and herd-book number are filled so that the test can see them emptied along with the
    // tag.
    calf->Sire()->Identifier = QStringLiteral("SIREKEY");
    calf->Sire()->FHNo = QStringLiteral("HB 1");
    calf->GeneticDam()->EarTag = QStringLiteral("Unknown Dam");
    calf->SurrogateDam()->EarTag = QStringLiteral("uk123456700009");
    // Tags in capitals whatever their letters: an accented one alone, plain
    // ones, already so.
    auto second = imp->Add(QStringLiteral("FR12345"), DateSerial(2023, 1, 2));
    // A small e with an acute accent must become its capital, so a conversion limited to plain
    // letters would fail here.
    second->EarTag = QString::fromUtf8("FR12\u00e94");
    second->GeneticDam()->EarTag = QStringLiteral("de01234");
    second->Sire()->EarTag = QStringLiteral("DE01235");
    imp->TidyUp();
    EXPECT_EQ(second->EarTag, QString::fromUtf8("FR12\u00c94"));
    EXPECT_EQ(second->GeneticDam()->EarTag, QStringLiteral("DE01234"));
    EXPECT_EQ(second->Sire()->EarTag, QStringLiteral("DE01235"));
    EXPECT_EQ(calf->Sire()->LSIDNo, 901);
    EXPECT_EQ(calf->Sire()->EarTag, QString());
    EXPECT_EQ(calf->Sire()->Identifier, QString());
    EXPECT_EQ(calf->Sire()->FHNo, QString());
    EXPECT_EQ(calf->GeneticDam()->LSIDNo, 902);
    EXPECT_EQ(calf->SurrogateDam()->LSIDNo, 0);
    EXPECT_EQ(calf->SurrogateDam()->EarTag, QStringLiteral("UK123456700009"));
}

// Movements are stored under date and type, so giving one a new date also means giving it a new
// key: the old key must be gone and the new one must find it. If the new key is taken, the undated
// movement is discarded and the existing sale keeps its own destination.
TEST_F(CImportFileNormalise, OffFarmMovementWithoutDateTakesTheLastActivity)
{
    // This far-off date stands for a movement whose date is not known.
    const vb::Date noDate = DateSerial(9999, 12, 31);
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2018, 1, 1));
    // The calving is her last activity, so the sale is moved to 1 September 2023.
    cow->Calvings()->Usages()->Create(DateSerial(2023, 9, 1), 1, QStringLiteral("B"));
    cow->Movements()->Movements()->Create(noDate, QStringLiteral("Y"), QStringLiteral("Mart"), 0, vb::Currency(), 0);
    // The same, where a sale on that day is already held: only removed.
    auto other = imp->Add(QStringLiteral("UK123456700002"), DateSerial(2018, 1, 1));
    other->Calvings()->Usages()->Create(DateSerial(2023, 9, 2), 1, QStringLiteral("B"));
    other->Movements()->Movements()->Create(DateSerial(2023, 9, 2), QStringLiteral("Y"), QStringLiteral("Abattoir"));
    other->Movements()->Movements()->Create(noDate, QStringLiteral("Y"), QStringLiteral("Mart"));

    imp->TidyUp();

    auto moves = cow->Movements()->Movements();
    EXPECT_FALSE(moves->Exists(CMovements::MovementKey(noDate, QStringLiteral("Y"))));
    const auto sale = moves->Item(CMovements::MovementKey(DateSerial(2023, 9, 1), QStringLiteral("Y")));
    ASSERT_TRUE(sale);
    // The destination has to survive the re-dating, and it still gets a customer number.
    EXPECT_EQ(sale->MoveSorDest, QStringLiteral("Mart"));
    EXPECT_GT(sale->MoveSorDestNAID, 0);
    auto others = other->Movements()->Movements();
    EXPECT_FALSE(others->Exists(CMovements::MovementKey(noDate, QStringLiteral("Y"))));
    EXPECT_EQ(others->Item(CMovements::MovementKey(DateSerial(2023, 9, 2), QStringLiteral("Y")))->MoveSorDest,
              QStringLiteral("Abattoir"));
}

// A fertility event wins even over a later treatment: with a service on 1 February and a treatment
// on 1 March the cull is dated 1 February. Without either it takes the birth date, but in a
// treatments-only import it takes the working date, 30 June 2024.
TEST_F(CImportFileNormalise, CullEventIsDatedByFertilityThenActivityThenToday)
{
    struct Case {
        const char* name;
        bool treatmentsOnly;
        bool withService;
        bool withTreatment;
        vb::Date expected;
    } cases[] = {
        {"fertility event", false, true, true, DateSerial(2024, 2, 1)},
        {"activity", false, false, true, DateSerial(2024, 3, 1)},
        {"birth date", false, false, false, DateSerial(2022, 1, 1)},
        {"treatments only, usage", true, false, true, DateSerial(2024, 3, 1)},
        {"treatments only, nothing", true, false, false, DateSerial(2024, 6, 30)},
    };
    for (const auto& c : cases) {
        imp = std::make_unique<TidyImport>();
        // A new import has no item list, and the cull event needs its item from there; the next
        // test leaves this call out and gets an error.
        imp->m_Deadstock->DeadstockList()->LoadExistingDeadstock(QStringLiteral("B1"));
        imp->TreatmentsLoad(c.treatmentsOnly);
        auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2022, 1, 1));
        cow->SelectToCull = true;
        if (c.withService) cow->Usages()->Usages()->Create(DateSerial(2024, 2, 1), 4, QStringLiteral("H"));
        if (c.withTreatment) cow->Usages()->Usages()->Create(DateSerial(2024, 3, 1), 0, QStringLiteral("MEDX"));
        imp->TidyUp();
        // The flag is turned into an event and then reset.
        EXPECT_FALSE(cow->SelectToCull) << c.name;
        // Without this flag the checks in the loop would pass unnoticed if no cull event had been
        // made.
        bool found = false;
        for (const auto& u : cow->Usages()->Usages()->NewEnum())
            if (u->UseDSID == 34) {
                found = true;
                EXPECT_EQ(u->UseDate, c.expected) << c.name;
                EXPECT_EQ(u->DSIdentifier, QStringLiteral("Select to Cull")) << c.name;
            }
        EXPECT_TRUE(found) << c.name;
    }
}

// Replaces the import with one whose item list was never loaded, so there is no cull item to build
// the event from. The tidy-up must throw rather than lose the flag silently.
TEST_F(CImportFileNormalise, CullFlagWithoutTheCullItemEndsTheTidyUpWithAnError)
{
    imp = std::make_unique<TidyImport>();
    imp->RecordingsLoad(true);
    auto cow = imp->Add(QStringLiteral("UK123456700001"), DateSerial(2022, 1, 1));
    cow->SelectToCull = true;
    EXPECT_THROW(imp->TidyUp(), vb::Error);
}

} // namespace
} // namespace xavtest
