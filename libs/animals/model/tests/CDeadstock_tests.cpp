// A stock item of an import: the flags a new item gets by type, units and
// groups looked up by code and description, and the sire breed number.
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/tests/StockItemsFixture.h"

#include <gtest/gtest.h>

namespace {

using CDeadstockTest = animaltest::StockItemsFixture;

TEST_F(CDeadstockTest, NewItemsGetTheFlagsOfTheirType)
{
    struct Case { const char* type; int id; bool b, q, s, override_; bool batch, qty, stocked; };
    const Case cases[] = {
        {"ZM", 0, false, false, false, false, true, true, true},
        {"ZR", 0, false, false, false, false, true, false, true},
        {"ZI", 0, false, false, false, false, false, true, false},
        {"ZZ", 0, true, true, true, false, false, false, false},
        {"ZR", 0, false, true, true, true, false, false, true},    // override: stocked wins over counted
        {"ZM", 0, true, false, true, true, true, false, true},
        {"ZM", 7, true, true, true, false, false, false, false},   // an item in the data set gets no flags
        {"ZR", 7, true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        CDeadstock d;
        d.Init(QStringLiteral("Item"), QStringLiteral("ITEM"), c.id, QString::fromLatin1(c.type), 1, {}, 1, {}, {}, 5,
               c.b, c.q, c.s, c.override_);
        EXPECT_EQ(d.BatchNumber(), c.batch) << c.type << c.id << c.override_;
        EXPECT_EQ(d.Quantity(), c.qty) << c.type << c.id << c.override_;
        EXPECT_EQ(d.Stocked(), c.stocked) << c.type << c.id << c.override_;
    }

    CDeadstock zr;
    zr.SetDSIDType(QStringLiteral("ZR"));
    zr.SetStocked(true);
    zr.SetQuantity(true);
    EXPECT_FALSE(zr.Stocked());
    zr.SetQuantity(false);
    EXPECT_FALSE(zr.Stocked());   // unmarking changes nothing else
}

TEST_F(CDeadstockTest, UnitsAndGroupsComeFromTheDataSet)
{
    run("INSERT INTO UoM VALUES (6, 'Straws')");
    slg("ZI", 101, "Semen");
    slg("ZI", 102, "Semen Tank");
    slg("ZZ", 80, "Livestock Actions");
    slg("ZM", 101, "O'Brien's");

    CDeadstock semen;
    semen.Init(QStringLiteral("Bull A"), QStringLiteral("BULLA"), 0, QStringLiteral("ZI"), 1, QStringLiteral("Straws"),
               1, QStringLiteral("Bags"), QStringLiteral("  Semen "));
    EXPECT_EQ(semen.DSUseUoM(), 6);
    EXPECT_EQ(semen.DSPurchUoM(), 0);                    // an unknown unit code
    EXPECT_EQ(semen.DSGroupDescription(), QStringLiteral("Semen"));
    EXPECT_EQ(semen.DSGroup(), 0);                       // matched as passed, untrimmed

    struct Case { const char* type; const char* group; int given; int expected; };
    const Case cases[] = {
        {"ZI", "Semen", 0, 101},
        {"ZI", "Sem*", 0, 0},           // two groups match
        {"ZI", "", 0, 101},             // the first of the type's groups
        {"ZZ", "", 0, 80},              // event groups start at 80
        {"ZI", "Semen", 9, 9},          // a group number given is kept
        {"ZM", "O'Brien's", 0, 101},
        {"Z", "", 0, 0},                // a type that is no stock type has no group
    };
    for (const Case& c : cases) {
        CDeadstock d;
        d.Init(QStringLiteral("X"), QStringLiteral("X"), 0, QString::fromLatin1(c.type), 4, {}, 5, {},
               QString::fromLatin1(c.group), c.given);
        EXPECT_EQ(d.DSGroup(), c.expected) << c.type << " " << c.group;
        EXPECT_EQ(d.DSUseUoM(), 4);
        EXPECT_EQ(d.DSPurchUoM(), 5);
        EXPECT_EQ(d.FileIdentification(), QStringLiteral("X"));
    }
}

TEST(CDeadstock, ANumericSireBreedSetsTheBreedNumber)
{
    CDeadstock d;
    d.SetSireBreed(QStringLiteral("12.5"));
    EXPECT_EQ(d.SireBreedNMR(), 12);
    d.SetSireBreed(QStringLiteral("01"));
    EXPECT_EQ(d.SireBreedNMR(), 1);
    d.SetSireBreed(QStringLiteral("HF"));
    EXPECT_EQ(d.SireBreedNMR(), 1);
    EXPECT_EQ(d.SireBreed(), QStringLiteral("HF"));
}

} // namespace
