// The direct generic file import: a small herd history written into a fresh
// data set (customers, animals, parents, stock items, links and events), the
// files it refuses, and files that fail part-way leaving every table as it
// was and the Control lock free.
#include "app/imports/loaders/GenericFileImport.h"
#include "app/imports/loaders/tests/LoaderDataSet.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using Animal_Functions::ImportGenericFile;

const QString kHerd = QStringLiteral("123456,Test Farm\r\n");
// Layout 1 Entered Herd records: 0 line, 2 code, 3 entry, 4 name, 6 breed,
// 7 birth, 8 tag, 9 pedigree number, 11 lactation, 12 sire breed, 13 sire,
// 14 sire pedigree number, 15 dam breed, 16 dam, 17 dam pedigree number,
// 18 source, 19 value, 20 sex, 21 arrival text.
const QString kBought =
    QStringLiteral("101,,11,01/03/2020,DAISY,,HO,01/02/2018,UK123456100101,,,1,HO,BULL1,,HO,123456100050,,Seller Farm,800,F,Bought in\r\n");
const QString kHomeBred = QStringLiteral("102,,11,15/04/2019,,,HO,15/04/2019,uk123456100102,,,0,,,,HO,,PEDDAM9,HOME BRED,,F,\r\n");

class GenericFileImport : public xavtest::LoaderDataSetTest {
protected:
    // Runs the import on the text; the messages shown.
    QStringList Import(const QString& text, const QString& stockType = QStringLiteral("B1"))
    {
        const QString path = WriteFile(QStringLiteral("herd.csv"), text);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
        ImportGenericFile(path, QStringLiteral("Generic"), stockType);
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    QString UsageOf(std::int32_t lsid, const QString& fixed, const QString& fields)
    {
        return Text(QStringLiteral("SELECT %1 FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                   "WHERE UseLSID = %2 AND DSFixed = '%3'")
                        .arg(fields)
                        .arg(lsid)
                        .arg(fixed));
    }
};

TEST_F(GenericFileImport, AHerdHistoryIsWrittenWithItsCustomersParentsItemsAndEvents)
{
    const QString file = kHerd + kBought +
                         QStringLiteral("101,,13,10/03/2020,20.5,21,0,,S1,,,4.1,4.8,3.3,150\r\n"
                                        "101,,64,20/03/2020,,,,,,HO,BULL1\r\n"
                                        "101,,76,25/03/2020,Clots,Y,N,N,N,N,3\r\n"
                                        "101,PENSTREP,10001,26/03/2020,Treat,5,3\r\n"
                                        "101,penstrep,10001,27/03/2020,Again,5,3\r\n"
                                        "101,,82,01/06/2020,Buyer Ltd,950,Sold well\r\n") +
                         kHomeBred +
                         QStringLiteral("102,,90,01/05/2020,Bulling\r\n"
                                        "102,,66,01/07/2020,42\r\n");
    EXPECT_EQ(Import(file).join(u'|').toStdString(), "");
    EXPECT_TRUE(LockFree());

    // Customers: the source and the buyer, never "HOME BRED".
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NABusName = 'Seller Farm' AND NAComment = 'Generic Import Source'"), 1);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NABusName = 'Buyer Ltd' AND NAComment = 'Generic Import Destination'"), 1);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NABusName = 'HOME BRED'"), 0);

    const std::int32_t daisy = AnimalByTag(QStringLiteral("UK123456100101"));
    const std::int32_t second = AnimalByTag(QStringLiteral("uk123456100102"));
    ASSERT_GT(daisy, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType & '|' & LSSex & '|' & LSMgtCode & '|' & LSName FROM Livestock WHERE LSIDNo = %1").arg(daisy)),
              QStringLiteral("B1|C|101|DAISY"));

    // Parents: the dam's 12 digits are created with "UK" in front, the sire
    // under its own name, the dam known only by pedigree number under a
    // placeholder name; all reference animals linked to their offspring.
    const std::int32_t dam = AnimalByTag(QStringLiteral("UK123456100050"));
    const std::int32_t sire = AnimalByTag(QStringLiteral("BULL1"));
    const std::int32_t placeholder = AnimalByTag(QStringLiteral("GENERICDAM1"));
    ASSERT_GT(dam, 0);
    ASSERT_GT(sire, 0);
    ASSERT_GT(placeholder, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(placeholder)), QStringLiteral("R"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LSPedNo FROM Livestock WHERE LSIDNo = %1").arg(placeholder)), QStringLiteral("PEDDAM9"));
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(daisy)), dam);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSSireID FROM Livestock WHERE LSIDNo = %1").arg(daisy)), sire);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(second)), placeholder);

    // Milk recording: fat, lactose and protein from fields 11, 12 and 13.
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 & '|' & MAQty2 & '|' & Format(MAFat, '0.0') & '|' & Format(MALactose, '0.0') & '|' & "
                                  "Format(MAProtein, '0.0') & '|' & "
                                  "MACellCount & '|' & MASampleID FROM MilkAn WHERE MALSID = %1").arg(daisy)),
              QStringLiteral("20.5|21|4.1|4.8|3.3|150|S1"));

    // The service on the sire's semen item, which carries the sire.
    EXPECT_EQ(Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDType = 'ZI' AND DSDesc = 'BULL1'")), sire);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                  "WHERE UseLSID = %1 AND DSIDType = 'ZI'").arg(daisy)),
              1);
    // Mastitis: front left, severity in UseDSLoc; the medicine made once
    // (its name in any case) and used.
    EXPECT_EQ(UsageOf(daisy, QStringLiteral("Z"), QStringLiteral("UseQuarterFL & UseQuarterFR & '|' & UseDSLoc & '|' & UseAddInfo1")),
              QStringLiteral("10|3|0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT UseQtyPerDay & '|' & UseDays FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                                  "Deadstock.DSIDNo WHERE UseLSID = %1 AND DSDesc = 'PENSTREP'").arg(daisy)),
              QStringLiteral("5|3"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZM' AND UCase(DSDesc) = 'PENSTREP'"), 1);
    // Sold to the buyer; the second animal's heat and positive diagnosis.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements INNER JOIN Customers ON Movements.MoveDestination = "
                                  "Customers.NAID WHERE MoveLSID = %1 AND NABusName = 'Buyer Ltd'").arg(daisy)),
              1);
    EXPECT_EQ(UsageOf(second, QStringLiteral("H"), QStringLiteral("UseDesc")), QStringLiteral("Bulling"));
    EXPECT_EQ(UsageOf(second, QStringLiteral("P"), QStringLiteral("UseSubType & UseDays")), QStringLiteral("+42"));
}

// Stock items: one semen item per sire whatever the case the file writes it
// in, a service sire nowhere on file made a reference animal that its item
// carries, observation items (Foster set apart) with their quantity flag,
// the run-with-bull days and the foster dam.
TEST_F(GenericFileImport, StockItemsAreFoundOrMadeOncePerSireAndName)
{
    const QString file = kHerd +
                         QStringLiteral("201,,11,01/01/2020,,,HO,01/06/2018,UK123456100201,,,1,HO,RUNBULL,,HO,,,,,F,\r\n"
                                        "201,,64,01/02/2020,,,,,,HO,NEWBULL\r\n"
                                        "201,,64,01/03/2020,,,,,,HO,newbull\r\n"
                                        "201,,96,05/03/2020,14/03/2020,RUNBULL,With bull\r\n"
                                        "201,Foster,20001,01/04/2020,Fostered,0,1,0\r\n"
                                        "201,Lump,20002,01/05/2020,Lump seen,0,1,2\r\n"
                                        "201,,67,01/06/2020,,,\r\n"
                                        "202,,11,01/01/2020,,,HO,01/06/2019,UK123456100202,,,0,,,,HO,,,,,F,\r\n"
                                        "202,,95,01/07/2020,Onto 201,UK123456100201\r\n");
    EXPECT_EQ(Import(file).join(u'|').toStdString(), "");
    EXPECT_TRUE(LockFree());
    const std::int32_t cow = AnimalByTag(QStringLiteral("UK123456100201"));
    const std::int32_t calf = AnimalByTag(QStringLiteral("UK123456100202"));
    const std::int32_t newBull = AnimalByTag(QStringLiteral("NEWBULL"));
    const std::int32_t runBull = AnimalByTag(QStringLiteral("RUNBULL"));
    ASSERT_GT(newBull, 0);
    ASSERT_GT(runBull, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSDeleteInd & LSSex FROM Livestock WHERE LSIDNo = %1").arg(newBull)),
              QStringLiteral("R") + xavora::pf->GetSemenSex(QStringLiteral("B")));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND UCase(DSDesc) = 'NEWBULL'"), 1);
    const long newBullItem = Long("SELECT DSIDNo FROM Deadstock WHERE DSIDType = 'ZI' AND DSDesc = 'NEWBULL'");
    EXPECT_EQ(Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(newBullItem)), newBull);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseLSID = %1 AND UseDSID = %2").arg(cow).arg(newBullItem)), 2);
    // The run with the bull: ten days, its semen item in UseDSLoc.
    const long runBullItem = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSIDType = 'ZI' AND DSAddInfo1 = %1").arg(runBull));
    EXPECT_EQ(UsageOf(cow, QStringLiteral("R"), QStringLiteral("UseDays & '|' & UseDSLoc & '|' & UseDesc")),
              QStringLiteral("10|%1|With bull").arg(runBullItem));
    // Observations: Foster under "XFoster" among the actions, without
    // quantities; a quantity of 2 makes an item record quantities.
    EXPECT_EQ(Text("SELECT DSGroup & '|' & DSQtyFlag FROM Deadstock WHERE DSDesc = 'XFoster'"),
              QStringLiteral("%1|0").arg(Long("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGDesc = 'Livestock Actions'")));
    EXPECT_TRUE(Value("SELECT DSQtyFlag FROM Deadstock WHERE DSDesc = 'Lump'").ToBool());
    // Barren: the pregnancy item, sub-type "-".
    EXPECT_EQ(UsageOf(cow, QStringLiteral("P"), QStringLiteral("UseSubType & UseDesc")), QStringLiteral("-Barren"));
    // Fostered onto the cow: the calf's dam is now the cow.
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(calf)), cow);
}

// An animal that leaves and comes back is one animal, bought back on its
// second Entered Herd record; a second import finds the animals on file.
TEST_F(GenericFileImport, AnAnimalThatLeavesAndComesBackIsOneAnimal)
{
    const QString file = kHerd +
                         QStringLiteral("103,,11,01/01/2020,,,HO,01/06/2018,UK123456100103,,,0,,,,,,,,,F,\r\n"
                                        "103,,82,01/03/2020\r\n"
                                        "103,,11,01/05/2020,,,HO,01/06/2018,UK123456100103,,,0,,,,,,,,,F,\r\n"
                                        "103,,90,01/06/2020,Back\r\n"
                                        "103,,13,01/06/2020,10,11,0,,S9,,,4.2,4.9,3.4,200\r\n");
    EXPECT_EQ(Import(file).join(u'|').toStdString(), "");
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UK123456100103'"), 1);
    const std::int32_t cow = AnimalByTag(QStringLiteral("UK123456100103"));
    // Bought, sold (to the "Not Recorded" customer) and bought back.
    EXPECT_EQ(Column(QStringLiteral("SELECT Format(MoveDate, 'dd/mm/yyyy') & ' ' & MoveDestination FROM Movements WHERE "
                                    "MoveLSID = %1 ORDER BY MoveDate")
                         .arg(cow))
                  .join(u'|'),
              QStringLiteral("01/01/2020 1|01/03/2020 %1|01/05/2020 1")
                  .arg(Long("SELECT NAID FROM Customers WHERE NABusName = 'Not Recorded'")));
    EXPECT_EQ(UsageOf(cow, QStringLiteral("H"), QStringLiteral("UseDesc")), QStringLiteral("Back"));
    EXPECT_TRUE(LockFree());

    // Imported again: the animal is found on file, and the day's recording
    // is updated, keeping the analysis the line does not give.
    const long animals = Count(QStringLiteral("Livestock"));
    EXPECT_EQ(Import(kHerd + QStringLiteral("103,,11,01/07/2021,,,HO,01/06/2018,UK123456100103,,,0,,,,,,,,,F,\r\n"
                                            "103,,13,01/06/2020,12,13,0,,S9\r\n"))
                  .join(u'|')
                  .toStdString(),
              "");
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 & '|' & MAQty2 & '|' & Format(MAFat, '0.0') FROM MilkAn WHERE MALSID = %1").arg(cow)),
              QStringLiteral("12|13|4.2"));
}

// An animal of the data set counts by its own kind: a sheep file finds the
// flock's ewe under its tag and creates nothing for it.
TEST_F(GenericFileImport, AnAnimalOnFileIsFoundByItsOwnKind)
{
    Run("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSDOB, LSSize) "
        "VALUES ('S1', 900, 'UK0700001', 'E', 'TX', #01/01/2019#, 1)");
    const long animals = Count(QStringLiteral("Livestock"));
    EXPECT_EQ(Import(kHerd + QStringLiteral("7,,11,01/03/2020,,,TX,01/01/2019,UK0700001,,,0,,,,,,,,,E,\r\n"
                                            "7,,92,01/04/2020,Spring,65.5\r\n"),
                     QStringLiteral("S1"))
                  .join(u'|')
                  .toStdString(),
              "");
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
    EXPECT_EQ(UsageOf(900, QStringLiteral("V"), QStringLiteral("UseSubType & UseQtyPerDay")), QStringLiteral("L65.5"));
}

// The look-up "any two characters followed by the identification" compares
// the end of the tag itself: pattern characters in a file match only
// themselves.
TEST_F(GenericFileImport, TheTwoCharacterLookUpComparesTheTagsEnd)
{
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSPedNo, LSSex, LSBreed, LSSize) "
        "VALUES ('B1', 901, 'UK700001', 'HOLUSA1', 'B', 'HO', 1)");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSSize) VALUES ('B1', 902, 'UK700002', 'C', 'HO', 1)");
    struct Case {
        const char* id;
        bool prefix;
        std::int32_t found;
    } const cases[] = {
        {"UK700001", false, 901}, {"700001", true, 901},  {"700001", false, 0},  {"K700001", true, 0},
        {"7*", true, 0},          {"70000?", true, 0},    {"HOLUSA1", false, 901}, {"700002", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Animal_Functions::FindSireAnimal(QString::fromLatin1(c.id), QStringLiteral("B"), c.prefix, true), c.found);
    }
}

// Files the import refuses before writing anything.
TEST_F(GenericFileImport, FilesThatAreNotInOrderAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        QString file;
        QString said;
        QString type = QStringLiteral("B1");
    } const cases[] = {
        {"second line not an Entered Herd record", kHerd + QStringLiteral("101,,90,01/05/2020,Bulling\r\n") + kBought,
         QStringLiteral("is not in the correct format.\r\n\r\nRecords are required to be ordered by animal with each block "
                        "starting with an Entered Herd record.")},
        {"an event out of date order", kHerd + kBought + QStringLiteral("101,,90,01/05/2020,A\r\n101,,90,01/04/2020,B\r\n"),
         QStringLiteral("The selected Brisant file is invalid for this import.")},
        {"an Entered Herd record cut short", kHerd + QStringLiteral("101,,11,01/03/2020,DAISY,,HO,01/02/2018,UK123456100101\r\n"),
         QStringLiteral("Line 2 of the file has 9 fields, but its record (code 11) needs at least")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Dump();
        const QStringList shown = Import(c.file, c.type);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.front().contains(c.said)) << shown.front().toStdString();
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(LockFree());
    }
    // A stock type that is neither cattle nor sheep reads nothing.
    const QString before = Dump();
    EXPECT_EQ(Import(kHerd + kBought, QStringLiteral("P1")).join(u'|').toStdString(), "");
    EXPECT_EQ(Dump(), before);
}

// A file that fails in any pass leaves every table as it was and the lock
// free, with a message naming the line.
TEST_F(GenericFileImport, AFileThatFailsPartWayLeavesNothing)
{
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSSize) VALUES ('B1', 905, 'UK123456100777', 'B', 'HO', 1)");
    struct Case {
        const char* name;
        QString file;
        QString said;
    } const cases[] = {
        {"a dam on file that is a bull (parents)",
         kHerd + kBought + QStringLiteral("104,,11,01/03/2020,,,HO,01/02/2018,UK123456100104,,,1,,,,HO,UK123456100777,,,,F,\r\n"),
         QStringLiteral("LoadGenericImportParents\r\n\r\nGeneric Import failed at Line 3 (Dam On File is not a Female)")},
        {"a medicine without its days (events)",
         kHerd + kBought + QStringLiteral("101,,82,01/06/2020,Buyer Ltd,950,Sold well,,,,\r\n") + kHomeBred +
             QStringLiteral("102,PENSTREP,10001,26/05/2020,Treat\r\n"),
         QStringLiteral("ImportGenericFile: \r\n\r\nGeneric Import failed at Line 5 (the line has 5 fields; field 5 is needed)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Dump();
        const QStringList shown = Import(c.file);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_EQ(shown.front().toStdString(), c.said.toStdString());
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(LockFree());
    }
}

} // namespace
