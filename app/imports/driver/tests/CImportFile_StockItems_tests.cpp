// Stock items an import's events need: groups, units and the bulls of
// semen items.
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"

#include "libs/animals/model/CDeadstock.h"

#include <gtest/gtest.h>

namespace {

// Checks how CreateImportDeadstockItem files the stock items that an import's events name. The
// tests build items by description, pass them through the import, then read the number written
// back on the item and the rows left in the data set. The sire and semen dictionaries and the
// placeholder counter belong to the fixture, so calls within one test build on each other, while
// gtest gives the next test a new fixture. The cases go from groups and units, through bulls that
// need a made-up animal, to the unknown sire and a bull on the semen list.
class ImportStockItems : public xavtest::ImportAnimalsDataSetTest {
protected:
    std::shared_ptr<CDeadstock> item(const QString& desc, const QString& type = QStringLiteral("ZZ"))
    {
        auto d = std::make_shared<CDeadstock>();
        d->SetDSDesc(desc);
        d->SetDSIDType(type);
        return d;
    }
    // The same dictionaries and counter go into each call, so a later item can be matched to an
    // earlier one of the same test. Results are read from d afterwards.
    void make(std::shared_ptr<CDeadstock>& d)
    {
        imp->CreateImportDeadstockItem(d, sires, tags, breeds, names, placeholders, semen, QStringLiteral("B1"));
    }
    vb::DictionaryPtr sires = std::make_shared<vb::Dictionary>(), tags = std::make_shared<vb::Dictionary>(),
                      breeds = std::make_shared<vb::Dictionary>(), names = std::make_shared<vb::Dictionary>(),
                      semen = std::make_shared<vb::Dictionary>();
    long placeholders = 0;
};

TEST_F(ImportStockItems, GroupsAndUnitsAreFoundOrAddedOnce)
{
    const long items = Count(QStringLiteral("Deadstock")), units = Count(QStringLiteral("UoM"));
    auto known = item(QStringLiteral("Known"));
    // A number already on the item marks it as found, so no stock row is added for it.
    known->SetDSIDNo(5);
    make(known);
    EXPECT_EQ(Count(QStringLiteral("Deadstock")), items);

    auto a = item(QStringLiteral("Teat dip"));
    a->SetDSGroupDescription(QStringLiteral("Parlour O'Brien"));
    // Unit 0 with a description is resolved by its text. Both units have the same text, so one UoM
    // row is added and both get its number. The apostrophes here and in the group name would end
    // an SQL string that was not quoted properly.
    a->SetDSUseUoM(0);
    a->SetDSPurchUoM(0);
    a->SetDSUseUoMDesc(QStringLiteral("Drum'litre"));
    a->SetDSPurchUoMDesc(QStringLiteral("Drum'litre"));
    make(a);
    ASSERT_GT(a->DSIDNo(), 0);
    EXPECT_EQ(a->DSGroup(), 300);
    EXPECT_EQ(Count(QStringLiteral("UoM")), units + 1);
    EXPECT_EQ(a->DSUseUoM(), a->DSPurchUoM());
    EXPECT_GT(a->DSUseUoM(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT SLGDesc FROM StockLocGroup WHERE SLGNo = 300")), QStringLiteral("Parlour O'Brien"));

    auto b = item(QStringLiteral("Udder cream"));
    b->SetDSGroupDescription(QStringLiteral("Udder care"));
    make(b);
    // New groups are numbered on from 300, so the second gets 301, and the stored row must carry
    // the same number as the object.
    EXPECT_EQ(b->DSGroup(), 301);
    EXPECT_EQ(Long(QStringLiteral("SELECT DSGroup FROM Deadstock WHERE DSIDNo = %1").arg(b->DSIDNo())), 301);

    // A description is matched as written, capitals aside: the engine's
    // pattern characters in it match only themselves.
    struct Case { const char* group; int found; };
    // The order of the rows matters, because a new group takes the next number. "Udder*" would fit
    // "Udder care" as a pattern, yet gets 302; its repeat finds 302 again, which leaves 304 for
    // the last row.
    const Case cases[] = {{"UDDER CARE", 301}, {"Udder*", 302}, {"Udder?care", 303}, {"Udder*", 302}, {"[U]dder care", 304}};
    for (const Case& c : cases) {
        auto d = item(QStringLiteral("Item in ") + QString::fromLatin1(c.group));
        d->SetDSGroupDescription(QString::fromLatin1(c.group));
        make(d);
        EXPECT_EQ(d->DSGroup(), c.found) << c.group;
    }
}

TEST_F(ImportStockItems, SemenOfAnUnknownBullGetsAPlaceholderSireUniqueInTheImport)
{
    // Numbering goes on from the highest suffix read as a number: 12 beats 7, although "7" sorts
    // after "12" as text, and the tag without digits does not disturb it. The next placeholder is
    // therefore 13.
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 801, 'DUPLICATESIRE7', 'R')");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 802, 'DUPLICATESIRE12', 'R')");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 803, 'DUPLICATESIRE', 'R')");
    auto first = item(QStringLiteral("GREENFIELD MAJESTIC BOY"), QStringLiteral("ZI"));
    make(first);
    ASSERT_GT(first->DSIDNo(), 0);
    // A semen item keeps the number of its sire in DSAddInfo1, which is how the tests get from the
    // item to the animal.
    const long sire1 = Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(first->DSIDNo()));
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), sire1), QStringLiteral("GREENFIELD MAJESTIC"));
    EXPECT_EQ(Field(QStringLiteral("LSDeleteInd"), sire1), QStringLiteral("R"));

    // This description differs from the first only from the 21st character on, so its shortened
    // tag would again be "GREENFIELD MAJESTIC". As that tag is taken, a numbered one is made.
    auto second = item(QStringLiteral("GREENFIELD MAJESTIC LAD"), QStringLiteral("ZI"));
    make(second);
    const long sire2 = Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(second->DSIDNo()));
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), sire2), QStringLiteral("DUPLICATESIRE13"));
    EXPECT_EQ(placeholders, 13);
    // Known to the rest of the import by the text its bull was looked up by,
    // not by the tag made for it.
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QString(), QStringLiteral("GREENFIELD MAJESTIC LAD"), QString()), sire2);
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QString(), QStringLiteral("DUPLICATESIRE13"), QString()), 0);

    // The same description again takes the first item's number.
    const long items = Count(QStringLiteral("Deadstock"));
    // Neither the outer blanks nor the lower case may keep the item from being matched.
    auto again = item(QStringLiteral(" greenfield majestic boy "), QStringLiteral("ZI"));
    make(again);
    EXPECT_EQ(again->DSIDNo(), first->DSIDNo());
    EXPECT_EQ(Count(QStringLiteral("Deadstock")), items);
}

TEST_F(ImportStockItems, SemenOfTheUnknownSireOrAListedBull)
{
    // With the unknown sire's number set, semen that names this sire points to animal 4 and adds
    // no animal.
    imp->m_lngUnknownSireID = 4;
    const long animals = Count(QStringLiteral("Livestock"));
    auto unknown = item(QStringLiteral("Any bull"), QStringLiteral("ZI"));
    unknown->SetSireEarTag(QStringLiteral("Unknown Sire"));
    make(unknown);
    ASSERT_GT(unknown->DSIDNo(), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(unknown->DSIDNo())), 4);
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
    // Without an ear tag the description counts only written in capitals.
    auto described = item(QStringLiteral("UNKNOWN SIRE"), QStringLiteral("ZI"));
    make(described);
    EXPECT_EQ(Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(described->DSIDNo())), 4);
    // Out of the import that made the item above, whose description would
    // otherwise name the item and its sire.
    semen->RemoveAll();
    sires->RemoveAll();
    // Nor is the import's own "UNKNOWN SIRE" animal on file: the bull so
    // described is one the data set does not know.
    Run("DELETE FROM Livestock WHERE LSEarTag = 'UNKNOWN SIRE'");
    // Counted after the delete, so that the later difference of one is the new placeholder alone.
    const long onFile = Count(QStringLiteral("Livestock"));
    auto lower = item(QStringLiteral("Unknown Sire"), QStringLiteral("ZI"));
    make(lower);
    ASSERT_GT(lower->DSIDNo(), 0);
    const long placeholder = Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(lower->DSIDNo()));
    EXPECT_NE(placeholder, 4);
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), placeholder), QStringLiteral("Unknown Sire"));
    EXPECT_EQ(Count(QStringLiteral("Livestock")), onFile + 1);

    SemenListBull(QStringLiteral("LISTED BULL"), QStringLiteral("HO"), QStringLiteral("HB123"), QStringLiteral("HO1234"));
    // The AI number finds the listed bull, and the bull's name then replaces this description on
    // the stock item.
    auto listed = item(QStringLiteral("straw of HO1234"), QStringLiteral("ZI"));
    listed->SetSireAINumber(QStringLiteral("HO1234"));
    make(listed);
    ASSERT_GT(listed->DSIDNo(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT DSDesc FROM Deadstock WHERE DSIDNo = %1").arg(listed->DSIDNo())), QStringLiteral("LISTED BULL"));
    EXPECT_EQ(Text(QStringLiteral("SELECT DSUserRef FROM Deadstock WHERE DSIDNo = %1").arg(listed->DSIDNo())), QStringLiteral("HO1234"));
    const long sire = Long(QStringLiteral("SELECT DSAddInfo1 FROM Deadstock WHERE DSIDNo = %1").arg(listed->DSIDNo()));
    EXPECT_EQ(Field(QStringLiteral("LSName"), sire), QStringLiteral("LISTED BULL"));
    EXPECT_EQ(Field(QStringLiteral("LSPedNo"), sire), QStringLiteral("HB123"));
    // The new sire is also entered under its AI number, so later rows that give just that number
    // reach the same animal.
    EXPECT_EQ(imp->FindSireNumber(sires, QStringLiteral("HO1234"), QString(), QString(), QString()), sire);
}

} // namespace
