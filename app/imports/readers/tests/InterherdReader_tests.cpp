// The herd-health database reader: the herd choice, the herd and its
// animals with birth dates, names, breeds and movements, bulls matched to the
// outside sire records, parents, events, parity calvings, exits and yields.
#include "app/imports/readers/tests/OutsideHerdDatabase.h"

#include "app/imports/driver/tests/ImportAnimalsDataSet.h"
#include "app/ui/frmGridChoice.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/CommandButton.h"

#include <gtest/gtest.h>

namespace {

using xavtest::OutsideHerdDatabase;

// Fixture for the tests below: a test adds rows to the outside database, calls Read to run the
// import over them, then looks at the animals left in imp. Herd 1 is already there from SetUp, so
// an animal row with Herd 1 belongs somewhere, and a test that adds one more herd has two.
class InterherdReader : public xavtest::ImportAnimalsDataSetTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the called function returns from that function alone. The wrapper
        // makes it stop this one too, before imp is dereferenced.
        ASSERT_NO_FATAL_FAILURE(ImportAnimalsDataSetTest::SetUp());
        imp->Init(CImportFile::kInterherd);
        imp->ImportFile(QStringLiteral("HERD.EDB"));
        // The postal text repeats the owner and the contact as its first two lines, and ends with
        // the post code. The first test relies on that layout to check how the lines are shared
        // out.
        outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}, {"Owner", "Hill Farm"}, {"Contact", "J Moss"},
                              {"Postal", "Hill Farm\r\nJ Moss\r\nLane End\r\nUpper Hill\r\nLeek\r\nStaffs\r\nST13 1AA"},
                              {"PHONE", "01538 123"}, {"TagPref", "UK123456"}});
    }

    // Runs the reader over the rows added so far. Herds is the choice as ChooseInterherdHerd
    // returns it, where "0" takes in all herds and "1" just that herd; ozri turns on the reduced
    // udder health load. Options set on imp, such as RecordingsLoad, have to be set before this
    // call.
    void Read(const QString& herds = QStringLiteral("0"), bool ozri = false)
    {
        // Installed ahead of the import, so that the reader finds these rows when it runs.
        outside.Install();
        imp->ImportInterherdData(breeds, ozri, herds, QString(), 1);
    }
    // Uses the importer's own key function, so that a lookup here agrees with the key the reader
    // filed the animal under. A key put together by hand would miss the animal if the format
    // changed.
    static QString Key(long id) { return CImportFile::CreateImportAnimalKey(QString::number(id), "1", {}, {}, {}); }
    // Gives null for an animal that was not imported. Tests use that to show that a row was left
    // out, and should assert the pointer first where a missing animal is possible.
    std::shared_ptr<CLivestock> Animal(long id) { return imp->m_ImportedAnimals->Animals()->Item(Key(id)); }
    // The order matters to the callers: they expect the birth or purchase first and the sale after
    // it.
    static std::vector<std::shared_ptr<CMovement>> Moves(const std::shared_ptr<CLivestock>& a)
    {
        return a->Movements()->Movements()->NewEnum();
    }
    static std::vector<std::shared_ptr<CUsage>> Uses(const std::shared_ptr<CLivestock>& a)
    {
        return a->Usages()->Usages()->NewEnum();
    }

    OutsideHerdDatabase outside;
    // Stays empty in these tests, but the import takes a breed dictionary as its first argument.
    vb::DictionaryPtr breeds = std::make_shared<vb::Dictionary>();
};

TEST_F(InterherdReader, HerdDetailsAndAnimals)
{
    // Place 4 has an Owner of blanks, so its Ref has to serve as the name. Animal 1 comes from
    // place 9, which does not exist, and animal 2 goes to place 4. Animals 2 to 4 have no Birth,
    // and X5 and 6 are the rows to be left out.
    outside.Add("OrigDest", {{"id", 4}, {"Owner", "  "}, {"Ref", "Leek Market"}})
        .Add("Groups", {{"id", 2}, {"Group", " Heifers "}, {"Herd", 1}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", " uk'1001 "}, {"Number", "000042"}, {"Ref", "Daisy"},
                         {"Birth", vb::Variant(D(2019, 3, 4))}, {"Sex", 1}, {"Parity", 2}, {"PIN", -9999.0},
                         {"Group", 2}, {"Remarks", " quiet "}, {"Purch", vb::Variant(D(2020, 5, 6))},
                         {"PVal", vb::Variant(vb::CCur(vb::Variant(850.0)))}, {"Orig", 9}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 1}, {"ATag", "UK1002"}, {"Number", "7"}, {"Name", "7"}, {"Sex", 1},
                         {"FirstReg", vb::Variant(D(1983, 3, 3))}, {"Exit", vb::Variant(D(2023, 1, 9))},
                         {"sval", vb::Variant(vb::CCur(vb::Variant(400.0)))}, {"Dest", 4}})
        .Add("Animals", {{"ID", "3"}, {"Herd", 1}, {"ATag", "UK1003"}, {"Number", "0"}, {"Ref", "Tilly"}, {"Sex", 4},
                         {"FirstReg", vb::Variant(D(1990, 1, 1))}, {"Castr", vb::Variant(D(2000, 1, 1))}})
        .Add("Animals", {{"ID", "4"}, {"Herd", 1}, {"ATag", "UK1004"}, {"Sex", 1},
                         {"FirstReg", vb::Variant(D(1980, 1, 1))}, {"Exit", vb::Variant(D(1984, 6, 5))}})
        .Add("Animals", {{"ID", "X5"}, {"Herd", 1}, {"ATag", "UK1005"}})
        .Add("Animals", {{"ID", "6"}, {"Herd", 1}, {"ATag", "UK1006"}, {"Discontinued", vb::Variant(D(2021, 1, 1))}});
    Read();

    const CHerdDetails& h = *imp->HerdDetails();
    EXPECT_EQ(h.HerdName1(), QStringLiteral("Hill Farm"));
    // Lines one and two of the postal text match the owner and the contact, so the address proper
    // begins at the third line.
    EXPECT_EQ(h.HerdAddress1(), QStringLiteral("Lane End"));
    EXPECT_EQ(h.HerdAddressPostCode(), QStringLiteral("ST13 1AA"));
    EXPECT_EQ(h.ContactTelephoneNo(), QStringLiteral("01538 123"));
    EXPECT_EQ(h.HerdPrefix(), QStringLiteral("UK123456"));

    // Not numeric, or discontinued: never imported.
    EXPECT_EQ(imp->m_ImportedAnimals->Animals()->count(), 4);
    // X5 has no number to build a key from, so the count of 4 above is what shows that it was left
    // out. Animal 6 can be looked up directly.
    EXPECT_FALSE(Animal(6));

    const auto daisy = Animal(1);
    ASSERT_TRUE(daisy);
    // The tag " uk'1001 " is trimmed, put in capitals and loses its apostrophe.
    EXPECT_EQ(daisy->EarTag, QStringLiteral("UK1001"));
    // The line number is kept as text. Read as a number, it would lose its leading zeros and come
    // out as 42.
    EXPECT_EQ(daisy->MgtCode, QStringLiteral("000042"));
    // There is no Name on this row, so the name comes from Ref.
    EXPECT_EQ(daisy->PedName, QStringLiteral("Daisy"));
    // Sex 1 with a parity of 2 makes a cow. Animals 2 and 4 below have the same sex code but no
    // parity, and come out as heifers, "H".
    EXPECT_EQ(daisy->Sex, QStringLiteral("C"));
    // A PIN of -9999 must end as a rate of 0 and not be carried over as a figure.
    EXPECT_EQ(daisy->LSDepRate, 0.0f);
    EXPECT_EQ(daisy->LSGroupDesc, QStringLiteral("Heifers"));
    EXPECT_EQ(daisy->LSComment, QStringLiteral("quiet"));
    EXPECT_EQ(daisy->LactNo, 2);
    EXPECT_EQ(daisy->LSIDType, QStringLiteral("B1"));
    // The purchase date gives one "P" movement in place of a birth movement, not in addition to
    // it.
    ASSERT_EQ(Moves(daisy).size(), 1u);
    EXPECT_EQ(Moves(daisy)[0]->MoveType, QStringLiteral("P"));
    EXPECT_EQ(Moves(daisy)[0]->MoveSorDest, QString());   // seller not among the places
    EXPECT_EQ(Moves(daisy)[0]->MoveValue, vb::CCur(vb::Variant(850.0)));

    // Birth dates standing in for an unrecorded one; names equal to the line
    // number, or beside line "0", are no names.
    struct Case {
        // One animal without a Birth date, with the birth date, name and sex the reader should
        // settle on.
        long id;
        vb::Date born;
        QString name, sex;
    };
    for (const Case& c : {Case{2, D(1983, 3, 3), QString(), "H"}, Case{3, D(1985, 1, 1), QString(), "S"},
                          Case{4, D(1984, 6, 5), QString(), "H"}}) {
        const auto a = Animal(c.id);
        ASSERT_TRUE(a) << c.id;
        EXPECT_EQ(a->DOB, c.born) << c.id;
        EXPECT_EQ(a->PedName, c.name) << c.id;
        EXPECT_EQ(a->Sex, c.sex) << c.id;
        EXPECT_EQ(Moves(a).front()->MoveType, QStringLiteral("B")) << c.id;
    }

    // An exit no event claimed becomes a sale with the place and value.
    const auto moves = Moves(Animal(2));
    // The birth movement comes first, so the sale is at index 1. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1]->MoveType, QStringLiteral("Y"));
    EXPECT_EQ(moves[1]->MoveDate, D(2023, 1, 9));
    EXPECT_EQ(moves[1]->MoveSorDest, QStringLiteral("Leek Market"));
    EXPECT_EQ(moves[1]->MoveValue, vb::CCur(vb::Variant(400.0)));
}

TEST_F(InterherdReader, AnAnimalOfTheDataSetIsImportedAsItsCopy)
{
    QString tag = QStringLiteral("UK2001"), key = QStringLiteral("E1");
    // The known animal and the imported row have different keys and share just the ear tag, so the
    // tag is what has to join them.
    auto known = imp->m_ExistingAnimals->Animals()->Create(tag, QString(), key, 55);
    known->LSComment = QStringLiteral("bought in");
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK2001"}, {"Sex", 1}, {"Remarks", "lame 2023"}});
    Read();
    const auto a = Animal(1);
    ASSERT_TRUE(a);
    // The number 55 shows that the import went on with the existing animal. The new remark is then
    // added after the old comment with a space between, and does not overwrite it.
    EXPECT_EQ(a->LSIDNo, 55);
    EXPECT_EQ(a->LSComment, QStringLiteral("bought in lame 2023"));
}

TEST_F(InterherdReader, ChosenHerdsAndParents)
{
    // Herd 1 will be the one chosen. Cow 2, in herd 2, is dam to animal 1, and row 5, in herd 2
    // and without a tag, is dam to animals 6 and 7. Animals 3 and 4 name the same dam by tag, once
    // with blanks round it. Animal 4 also points at sire 8, which does not exist.
    outside.Add("Herds", {{"ID", 2}, {"Ref", "Out"}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK1"}, {"Sex", 1}, {"Foster", 2}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 2}, {"ATag", "UK2"}, {"Number", "12"}, {"Sex", 2}})
        .Add("Animals", {{"ID", "3"}, {"Herd", 1}, {"ATag", "UK3"}, {"Sex", 1}, {"FosterRef", " UK999 "}})
        .Add("Animals", {{"ID", "4"}, {"Herd", 1}, {"ATag", "UK4"}, {"Sex", 1}, {"FosterRef", "UK999"}, {"SireSys", 8},
                         {"SireRef", "HOL77"}})
        .Add("Animals", {{"ID", "5"}, {"Herd", 2}, {"ATag", ""}, {"Sex", 2}})
        .Add("Animals", {{"ID", "6"}, {"Herd", 1}, {"ATag", "UK6"}, {"Sex", 1}, {"Foster", 5}})
        .Add("Animals", {{"ID", "7"}, {"Herd", 1}, {"ATag", "UK7"}, {"Sex", 1}, {"Foster", 5}});
    Read(QStringLiteral("1"));

    EXPECT_FALSE(Animal(2));
    // A dam of another herd still gives her details.
    const auto dam = Animal(1)->GeneticDam();
    EXPECT_EQ(dam->EarTag, QStringLiteral("UK2"));
    // Her key is the one she would have had if imported, although she is not in the collection
    // herself.
    EXPECT_EQ(dam->Identifier, Key(2));
    EXPECT_EQ(dam->MgtCode, QStringLiteral("12"));
    // The one Foster id fills both the genetic and the surrogate dam.
    EXPECT_EQ(Animal(1)->SurrogateDam()->EarTag, QStringLiteral("UK2"));
    // Dams known only by tag share one placeholder born 1 January 1985.
    for (long id : {3L, 4L}) {
        EXPECT_EQ(Animal(id)->GeneticDam()->EarTag, QStringLiteral("UK999")) << id;
        EXPECT_EQ(Animal(id)->GeneticDam()->DOB, D(1985, 1, 1)) << id;
    }
    // A dam row without a tag gets one made-up tag for all her calves.
    const QString made = Animal(6)->GeneticDam()->EarTag;
    // Just the start of the made-up tag is fixed. The rest is compared with the tag animal 7
    // receives, which must be the same because both calves point at row 5.
    EXPECT_TRUE(made.startsWith(QStringLiteral("INVALID"))) << made.toStdString();
    EXPECT_EQ(Animal(7)->GeneticDam()->EarTag, made);
    // A sire id the sire records do not hold loses the sire, reference and all.
    EXPECT_EQ(Animal(4)->Sire()->LSIDNo, 0);
    EXPECT_EQ(Animal(4)->Sire()->EarTag, QString());
}

TEST_F(InterherdReader, BullsMatchTheSireRecords)
{
    // Bull 1 should find record 1 by name, whatever the case or outer blanks. Bulls 2 and 3 should
    // find records 2 and 3 by tag. Bull 4 has the same name as bull 1 but comes later, when record
    // 1 is taken. Calves 10 and 11 point at a matched and an unmatched record.
    outside.Add("Sires", {{"id", 1}, {"LongName", "BIG BOB"}, {"Name", "BOB"}, {"AINumber", " hol123 "},
                          {"HerdBook", "HB1"}})
        .Add("Sires", {{"id", 2}, {"Ref", "UK123 45"}, {"AINumber", "AI2"}})
        .Add("Sires", {{"id", 3}, {"Ref", "UK12345X"}, {"AINumber", "AI3"}})
        .Add("Sires", {{"id", 4}, {"LongName", " "}, {"Name", "Nameless one"}, {"PIN", -9999.0}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK500"}, {"Name", " big bob "}, {"Sex", 3}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 1}, {"ATag", "UK 123/45"}, {"Sex", 3}})
        .Add("Animals", {{"ID", "3"}, {"Herd", 1}, {"ATag", "UK 123/45X"}, {"Sex", 3}})
        .Add("Animals", {{"ID", "4"}, {"Herd", 1}, {"ATag", "UK600"}, {"Name", "BIG BOB"}, {"Sex", 3}})
        .Add("Animals", {{"ID", "10"}, {"Herd", 1}, {"ATag", "UK10"}, {"Sex", 1}, {"SireSys", 1}})
        .Add("Animals", {{"ID", "11"}, {"Herd", 1}, {"ATag", "UK11"}, {"Sex", 1}, {"SireSys", 4}});
    Read();

    const auto bob = Animal(1);
    // The AI number " hol123 " is trimmed and put in capitals. The bull also takes the record's
    // long name and its herd book number.
    EXPECT_EQ(bob->FHNo, QStringLiteral("HOL123"));
    EXPECT_EQ(bob->PedName, QStringLiteral("BIG BOB"));
    EXPECT_EQ(bob->PedNo, QStringLiteral("HB1"));
    // A tag with a space and a slash: the slash read as a space, or dropped.
    EXPECT_EQ(Animal(2)->FHNo, QStringLiteral("AI2"));
    EXPECT_EQ(Animal(3)->FHNo, QStringLiteral("AI3"));
    // A record a bull already claimed is not taken again.
    EXPECT_EQ(Animal(4)->FHNo, QString());
    // Calves of a matched record get the bull himself as sire.
    const auto sire = Animal(10)->Sire();
    // UK500 is the tag of bull 1, and the sire record holds no tag, so this shows the link goes to
    // the imported bull.
    EXPECT_EQ(sire->EarTag, QStringLiteral("UK500"));
    EXPECT_EQ(sire->FHNo, QStringLiteral("HOL123"));
    // A record without an AI code: a made-up tag, its name in upper case.
    const auto other = Animal(11)->Sire();
    EXPECT_TRUE(other->EarTag.startsWith(QStringLiteral("INVALID")));
    // The LongName of record 4 is a single blank, so Name is used instead.
    EXPECT_EQ(other->PedName, QStringLiteral("NAMELESS ONE"));
    EXPECT_EQ(other->DOB, D(1985, 1, 1));
    EXPECT_EQ(other->LSDepRate, 0.0f);
}

TEST_F(InterherdReader, EventsBecomeUsagesAndMovements)
{
    const vb::Date day = D(2024, 3, 1);
    // The values in cflags pick categories by bit: 3 has the first two bits set and picks
    // sequences 1 and 2, while 5 has the first and third set and picks sequences 1 and 3. Event
    // code "lame" is in small letters on purpose, as codes must match whatever their case.
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK1"}, {"Sex", 1}, {"Parity", 2},
                            {"Exit", vb::Variant(D(2024, 6, 1))}, {"sval", vb::Variant(vb::CCur(vb::Variant(500.0)))},
                            {"Dest", 3}})
        .Add("OrigDest", {{"id", 3}, {"Code", "ABP"}})
        .Add("EventDefs", {{"id", 1}, {"Code", "lame"}, {"Description", "Lameness"}})
        .Add("EventDefs", {{"id", 2}, {"Code", "DRY"}, {"Description", "Dried off"}})
        .Add("EventDefs", {{"id", 3}, {"Code", "MAST"}, {"Description", "Mastitis"}})
        .Add("EventDefs", {{"id", 4}, {"Code", "WEIGH"}, {"Description", "Weighing"}})
        .Add("EventDefs", {{"id", 5}, {"Code", "SERVE"}, {"Description", "Service"}})
        .Add("EventDefs", {{"id", 6}, {"Code", "ET"}, {"Description", "Embryo"}})
        .Add("EventDefs", {{"id", 7}, {"Code", "SOLD"}, {"Description", "Sold"}})
        .Add("EventDefs", {{"id", 8}, {"Code", "HEAT"}, {"Description", ""}})
        .Add("EvCatNames", {{"EventDef", 1}, {"Sequence", 1}, {"Name", "BL"}})
        .Add("EvCatNames", {{"EventDef", 1}, {"Sequence", 2}, {"Name", "Digital"}})
        .Add("EvResNames", {{"EventDef", 1}, {"Sequence", 1}, {"Name", "Sole ulcer"}})
        .Add("EvCatNames", {{"EventDef", 2}, {"Sequence", 1}, {"Name", "ALL QUARTERS"}})
        .Add("EvCatNames", {{"EventDef", 3}, {"Sequence", 1}, {"Name", "FR"}})
        .Add("EvCatNames", {{"EventDef", 3}, {"Sequence", 3}, {"Name", "SEVERE"}})
        .Add("Events", {{"Event", 1}, {"Animal", 1}, {"DateA", vb::Variant(day)}, {"Result", 1}, {"cflags", 3}})
        .Add("Events", {{"Event", 2}, {"Animal", 1}, {"DateA", vb::Variant(day + 1)}, {"cflags", 1}})
        .Add("Events", {{"Event", 3}, {"Animal", 1}, {"DateA", vb::Variant(day + 2)}, {"cflags", 5}})
        .Add("Events", {{"Event", 4}, {"Animal", 1}, {"DateA", vb::Variant(day + 3)}, {"Class", 14}, {"Sire", 250},
                        {"Record", 520.0}})
        .Add("Events", {{"Event", 4}, {"Animal", 1}, {"DateA", vb::Variant(day + 4)}, {"Class", 78}, {"Sire", 1200},
                        {"Record", 530.0}})
        .Add("Events", {{"Event", 5}, {"Animal", 1}, {"DateA", vb::Variant(day + 5)}, {"Class", 4}, {"Sire", 77}})
        .Add("Events", {{"Event", 6}, {"Animal", 1}, {"DateA", vb::Variant(day + 6)}, {"Sire", 77}})
        .Add("Events", {{"Event", 7}, {"Animal", 1}, {"DateA", vb::Variant(D(2024, 6, 1))}})
        .Add("Events", {{"Event", 8}, {"Animal", 1}, {"DateA", vb::Variant(day + 8)}})
        .Add("Events", {{"Event", 8}, {"Animal", 1}, {"DateA", vb::Variant(vb::Date())}})
        .Add("Events", {{"Event", 8}, {"Animal", 99}, {"DateA", vb::Variant(day)}});
    Read();

    const auto cow = Animal(1);
    std::map<QString, std::vector<std::shared_ptr<CUsage>>> byItem;
    // Grouped by identifier, so a check does not depend on the order of the other events. Looking
    // up a missing identifier makes an empty list, which is why the size is asserted before an
    // element is read.
    for (const auto& u : Uses(cow)) byItem[u->DSIdentifier].push_back(u);

    ASSERT_EQ(byItem["L"].size(), 1u);
    const CUsage& lame = *byItem["L"][0];
    // Flags are -1 for set and 0 for clear. Category "BL" becomes the back left flag and stays out
    // of the description, which has the result name "Sole ulcer" and then the other category,
    // "Digital".
    EXPECT_EQ(lame.UseQuarterBL, -1);
    EXPECT_EQ(lame.UseQuarterBR, 0);
    EXPECT_EQ(lame.UseDesc, QStringLiteral("IH Ev: Sole ulcer Digital"));

    ASSERT_EQ(byItem["D"].size(), 1u);
    const CUsage& dry = *byItem["D"][0];
    // Four flags of -1 add up to -4, so the single category "ALL QUARTERS" has set every quarter.
    // The description lists the four quarters in place of the category name.
    EXPECT_EQ(dry.UseQuarterBL + dry.UseQuarterBR + dry.UseQuarterFL + dry.UseQuarterFR, -4);
    EXPECT_EQ(dry.UseDesc, QStringLiteral("IH Ev: BR,BL,FR,FL"));

    ASSERT_EQ(byItem["Z"].size(), 1u);
    const CUsage& mast = *byItem["Z"][0];
    // Here cflags 5 picks "FR" and "SEVERE". The first sets the quarter, and neither name reaches
    // the description, which stays at the plain "IH Event".
    EXPECT_EQ(mast.UseQuarterFR, -1);
    EXPECT_EQ(mast.UseDSLoc, 3);
    EXPECT_EQ(mast.UseDesc, QStringLiteral("IH Event"));

    // A score of 2.5 and a weight of 520 from one row; a score over 9 is no score.
    ASSERT_EQ(byItem["Q"].size(), 1u);
    // The score is held in hundredths: 250 gives 2.5. The second row's 1200 would give 12, so it
    // makes no score, but its weight of 530 is still kept.
    EXPECT_DOUBLE_EQ(byItem["Q"][0]->UseQtyPerDay, 2.5);
    ASSERT_EQ(byItem["V"].size(), 2u);
    EXPECT_DOUBLE_EQ(byItem["V"][0]->UseQtyPerDay, 520);
    EXPECT_EQ(byItem["V"][0]->UseSubType, QStringLiteral("L"));
    EXPECT_DOUBLE_EQ(byItem["V"][1]->UseQtyPerDay, 530);

    // Sires the sire records do not hold.
    ASSERT_EQ(byItem["Unspecified Sire"].size(), 1u);
    // A service whose sire, 77, is not on record is still kept, under a general identifier and
    // with a quantity of 1. The embryo event below keeps its own identifier and is given an
    // unknown sire name instead.
    EXPECT_DOUBLE_EQ(byItem["Unspecified Sire"][0]->UseQtyPerDay, 1);
    EXPECT_EQ(byItem["Unspecified Sire"][0]->UseDSIDType, QStringLiteral("ZI"));
    ASSERT_EQ(byItem["U"].size(), 1u);
    EXPECT_EQ(byItem["U"][0]->ImplantSireName, QStringLiteral("UNKNOWN SIRE"));

    // Heats: the zero date and animals not imported make nothing.
    EXPECT_EQ(byItem["H"].size(), 1u);

    // Sold on the exit date: the exit's place and value, and no second sale.
    const auto moves = Moves(cow);
    // Birth and one sale. The event falls on the exit date, 1 June 2024, so it uses up the exit;
    // otherwise the same sale would be entered twice.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1]->MoveType, QStringLiteral("Y"));
    EXPECT_EQ(moves[1]->MoveSorDest, QStringLiteral("ABP"));
    EXPECT_EQ(moves[1]->MoveValue, vb::CCur(vb::Variant(500.0)));
}

TEST_F(InterherdReader, ParityCalvingsAndYields)
{
    // Parity 1 has the same date as the calving event and must not add a second calving. Number 0
    // is no calving, and number 4 is beyond the animal's own Parity of 3. The last yield row has
    // the date 31 December 9999 and must be dropped.
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK1"}, {"Sex", 1}, {"Parity", 3}})
        .Add("EventDefs", {{"id", 1}, {"Code", "CALV"}, {"Description", "Calving"}})
        .Add("Events", {{"Event", 1}, {"Animal", 1}, {"DateA", vb::Variant(D(2020, 2, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 1}, {"DateP1", vb::Variant(D(2020, 2, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 2}, {"DateP1", vb::Variant(D(2021, 3, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 0}, {"DateP1", vb::Variant(D(2021, 9, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 3}, {"DateP1", vb::Variant(D(2022, 4, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 4}, {"DateP1", vb::Variant(D(2023, 4, 1))}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(2024, 1, 10))}, {"YldAM", 1234}, {"YldPM", 987},
                        {"Fat", 412}, {"Protein", 333}, {"Lactose", 455}, {"sCC", 120}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(2024, 2, 10))}, {"YldAM", 0}, {"YldPM", 900},
                        {"Yield", 2500}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(9999, 12, 31))}, {"Yield", 2000}});
    Read();

    const auto cow = Animal(1);
    std::vector<vb::Date> calved;
    std::vector<QString> descs;
    for (const auto& c : cow->Calvings()->Usages()->NewEnum()) {
        calved.push_back(c->UseDate);
        descs.push_back(c->UseDesc);
    }
    // Five parity rows and one event come down to three calvings, in date order. This has to be an
    // assertion because descs[1] is read next.
    ASSERT_EQ(calved, (std::vector<vb::Date>{D(2020, 2, 1), D(2021, 3, 1), D(2022, 4, 1)}));
    // The second calving has no event behind it, so its description shows that it was made from
    // the parity row.
    EXPECT_EQ(descs[1], QStringLiteral("Interherd Parity Calving"));

    const auto recs = cow->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 2u);
    // Yields are in hundredths and are rounded to one decimal: 1234 gives 12.34 and then 12.3, and
    // 987 gives 9.9. Fat and protein are divided by 100 too but keep both decimals, so 412 gives
    // 4.12.
    EXPECT_FLOAT_EQ(recs[0]->Qty1, 12.3f);
    EXPECT_FLOAT_EQ(recs[0]->Qty2, 9.9f);
    EXPECT_FLOAT_EQ(recs[0]->Fat, 4.12f);
    EXPECT_FLOAT_EQ(recs[0]->Protein, 3.33f);
    EXPECT_EQ(recs[0]->CellCount, 120);
    // The morning yield is 0, so the day's total is used instead: 2500 gives 25.0, split into two
    // halves of 12.5. The evening figure of 900 is not used.
    EXPECT_FLOAT_EQ(recs[1]->Qty1, 12.5f);
    EXPECT_FLOAT_EQ(recs[1]->Qty2, 12.5f);
}

TEST_F(InterherdReader, RecordingsOnlyIdentifiesAnimals)
{
    // Both options are read during the import, so they are set before Read. The row has a name, a
    // parity, an exit and a calving, to show that these are passed over.
    imp->RecordingsLoad(true);
    imp->AdvancedAnimalMatching(true);
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK1"}, {"Number", "42"}, {"Ref", "Daisy"}, {"Sex", 1},
                            {"Parity", 2}, {"Exit", vb::Variant(D(2024, 5, 1))}})
        .Add("Parities", {{"Animal", 1}, {"Number", 1}, {"DateP1", vb::Variant(D(2022, 2, 1))}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(2024, 1, 10))}, {"Yield", 2000}});
    Read();
    const auto cow = Animal(1);
    ASSERT_TRUE(cow);
    EXPECT_EQ(cow->MgtCode, QStringLiteral("42"));
    EXPECT_EQ(cow->MROID, QStringLiteral("42"));
    // The parity still decides between cow and heifer, although the lactation number itself is
    // left at 0 below.
    EXPECT_EQ(cow->Sex, QStringLiteral("C"));
    EXPECT_EQ(cow->PedName, QString());
    EXPECT_EQ(cow->LactNo, 0);
    EXPECT_TRUE(Moves(cow).empty());
    EXPECT_EQ(cow->Calvings()->Usages()->count(), 0);
    // The milk recording is what this kind of load is for, so it must survive while movements and
    // calvings do not.
    EXPECT_EQ(cow->MilkRecordings()->Recordings()->count(), 1);
}

TEST_F(InterherdReader, AnUdderHealthSchemeLoadKeepsFemalesRecentDataAndUdderEvents)
{
    xavora::g->g_dtmToday = D(2024, 6, 1);   // services from 1 June 2023, yields from 1 June 2020
    // The dates come in pairs on either side of a limit: exits and yields on 31 May and 1 June
    // 2020, services on 31 May and 1 June 2023. The limit day itself counts as inside. Animals 2
    // and 3, with sex codes 3 and 4, are there to be left out.
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK1"}, {"Sex", 1}, {"Parity", 1}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 1}, {"ATag", "UK2"}, {"Sex", 3}})
        .Add("Animals", {{"ID", "3"}, {"Herd", 1}, {"ATag", "UK3"}, {"Sex", 4}})
        .Add("Animals", {{"ID", "4"}, {"Herd", 1}, {"ATag", "UK4"}, {"Sex", 2}, {"Exit", vb::Variant(D(2020, 5, 31))}})
        .Add("Animals", {{"ID", "5"}, {"Herd", 1}, {"ATag", "UK5"}, {"Sex", 2}, {"Exit", vb::Variant(D(2020, 6, 1))}})
        .Add("EventDefs", {{"id", 1}, {"Code", "SERVE"}, {"Description", "Service"}})
        .Add("EventDefs", {{"id", 2}, {"Code", "HEAT"}, {"Description", "Heat"}})
        .Add("EventDefs", {{"id", 3}, {"Code", "LAME"}, {"Description", "Lameness"}})
        .Add("Events", {{"Event", 1}, {"Animal", 1}, {"DateA", vb::Variant(D(2023, 5, 31))}, {"Class", 4}, {"Sire", 9}})
        .Add("Events", {{"Event", 1}, {"Animal", 1}, {"DateA", vb::Variant(D(2023, 6, 1))}, {"Class", 4}, {"Sire", 9}})
        .Add("Events", {{"Event", 2}, {"Animal", 1}, {"DateA", vb::Variant(D(2024, 1, 1))}})
        .Add("Events", {{"Event", 3}, {"Animal", 1}, {"DateA", vb::Variant(D(2024, 1, 2))}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(2020, 5, 31))}, {"Yield", 2000}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(D(2020, 6, 1))}, {"Yield", 2000}});
    Read(QStringLiteral("0"), true);

    for (long id : {2L, 3L, 4L}) EXPECT_FALSE(Animal(id)) << id;
    // Her exit falls on the limit day, one day later than that of animal 4, so she is kept.
    ASSERT_TRUE(Animal(5));
    const auto cow = Animal(1);
    ASSERT_TRUE(cow);
    std::vector<QString> kept;
    for (const auto& u : Uses(cow)) kept.push_back(u->DSIdentifier + "@" + QString::number(vb::Year(u->UseDate)));
    // One of the two services is left, the heat is dropped although it is recent, and the lameness
    // is kept.
    EXPECT_EQ(kept, (std::vector<QString>{"Unspecified Sire@2023", "L@2024"}));
    const auto recs = cow->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0]->RecordingDate, D(2020, 6, 1));
}

TEST_F(InterherdReader, HerdChoice)
{
    outside.Install();
    QString herds;
    // With a single herd there is nothing to choose, so no screen is scripted here.
    ASSERT_TRUE(imp->ChooseInterherdHerd(herds));
    EXPECT_EQ(herds, QStringLiteral("0"));   // one herd: all of it

    // Added after Install and still seen by the next call. Herd 7 has two animals, one of which
    // has left.
    outside.Add("Herds", {{"ID", 7}, {"Ref", "Hill"}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 7}})
        .Add("Animals", {{"ID", "3"}, {"Herd", 7}, {"Exit", vb::Variant(D(2020, 1, 1))}});
    // The same choice is made twice, once confirmed and once cancelled. The list of rows shown is
    // declared inside the loop, so it starts empty on both passes.
    for (const bool pick : {true, false}) {
        QStringList shown;
        forms::ScriptedDialogs dialogs;
        // The handler runs while the choice screen is open. It has to press a button, or the modal
        // call would not return.
        dialogs.WhileModal([&](forms::Form& f) {
            // Casting to a reference throws if some other form is opened, so the wrong screen
            // cannot pass unnoticed.
            auto& form = dynamic_cast<frmGridChoice&>(f);
            auto& rows = form.lvwChoice->ListItems();
            // The list counts from 1, as in Visual Basic.
            for (int i = 1; i <= rows.Count(); ++i) {
                shown << rows.Item(i)->Text() + "/" + rows.Item(i)->SubItems(1) + "/" + rows.Item(i)->SubItems(2);
                // Sets the tick on both rows, on or off, so the result does not depend on which
                // rows were ticked when the screen opened.
                rows.Item(i)->Checked(rows.Item(i)->Text() == QLatin1String("7"));
            }
            (pick ? form.cmdOK : form.cmdCancel)->Value(true);
        });
        EXPECT_EQ(imp->ChooseInterherdHerd(herds), pick);
        // The columns are the herd id, its reference and its number of animals. Herd 7 shows 1 and
        // not 2, because the animal with an exit date is not counted.
        EXPECT_EQ(shown, (QStringList{"1/Home/1", "7/Hill/1"}));
        if (pick) {
            EXPECT_EQ(herds, QStringLiteral("7"));
        }
    }

    // No herds at all: nothing to import.
    OutsideHerdDatabase empty;
    // Installed after the first database, so this one, with no rows, is what the reader now finds.
    empty.Install();
    EXPECT_FALSE(imp->ChooseInterherdHerd(herds));
}

} // namespace
