// Parameter labels, event sex rules, recent comments and the small combo lists.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/animals/rules/PickLists.h"
#include "libs/shared/state/Declarations.h"

#include <gtest/gtest.h>

namespace {

// Reads one element of the array stored under a key. In the checks below element 1 is the label
// and element 2 the parameter's value as text. Keys are asked for in capitals even where the
// stored name has mixed case, such as BMFIICRate.
QString Label(const vb::DictionaryPtr& d, const char* key, int element)
{
    const vb::Variant item = d->Item(vb::Variant(QString::fromLatin1(key)));
    return vb::NzStr(item.ArrayRef().at(element));
}

// Walks the list from its first row and leaves it past the last one. A caller that wants a current
// row afterwards has to move back first. Values are trimmed, so padding in a field does not count
// as a difference.
QStringList Values(const Vorlen::PickListPtr& rs, const char* field)
{
    QStringList out;
    // An empty list returns here, before MoveFirst is asked to find a row that does not exist.
    if (rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value()).trimmed();
    return out;
}

class VorlenPickLists : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base class comes first because Run needs its data set to be open.
        xavtest::ScratchDataSetTest::SetUp();
        // PARAMETERS is also a Jet SQL keyword, hence the brackets. The table starts empty, and a
        // test adds the rows it needs.
        Run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    }
};

// The pattern chooses the rows by the start of their name: of the five inserted here, BM takes
// three and leaves SMVWP and SCCEarlyThresh out. A name without a known label is still loaded,
// with the label "Not Set".
TEST_F(VorlenPickLists, ParameterLabelsByPattern)
{
    Run("INSERT INTO [Parameters] VALUES ('BMVWP', '42')");
    Run("INSERT INTO [Parameters] VALUES ('SMVWP', '30')");
    Run("INSERT INTO [Parameters] VALUES ('SCCEarlyThresh', '300')");
    Run("INSERT INTO [Parameters] VALUES ('BMFIICRate', '100')");
    Run("INSERT INTO [Parameters] VALUES ('BMAssumePD', '50')");
    vb::DictionaryPtr d;
    Vorlen::LoadParameterLabels(d, "BM");
    EXPECT_EQ(d->Count(), 3);
    EXPECT_EQ(Label(d, "BMVWP", 1), QStringLiteral("Voluntary Waiting Period"));
    EXPECT_EQ(Label(d, "BMVWP", 2), QStringLiteral("42"));
    EXPECT_EQ(Label(d, "BMFIICRATE", 1), QStringLiteral("Not Set"));
    Vorlen::LoadParameterLabels(d, "SM");
    EXPECT_EQ(Label(d, "SMVWP", 1), QStringLiteral("Not Set"));

    Vorlen::LoadParameterLabels(d, "OZRI");
    EXPECT_TRUE(d->Exists(vb::Variant(QStringLiteral("BMVWP"))));
    // The same dictionary held this key after the BM call, so its absence shows that a load does
    // not leave earlier entries behind.
    EXPECT_FALSE(d->Exists(vb::Variant(QStringLiteral("BMFIICRATE"))));
    EXPECT_FALSE(d->Exists(vb::Variant(QStringLiteral("BMASSUMEPD"))));
    EXPECT_EQ(Label(d, "SCCEARLYTHRESH", 2), QStringLiteral("300"));   // stored value kept
    // No DCTPREVENT row was inserted, so this value is a default supplied by the load, unlike the
    // stored 300 above.
    EXPECT_EQ(Label(d, "DCTPREVENT", 2), QStringLiteral("Select for Prevent"));
    EXPECT_EQ(Label(d, "CMRELAPSE", 1), QStringLiteral("CM Recurrance Lapse"));
    EXPECT_EQ(d->Count(), 13);   // BMVWP and the twelve udder-health entries

    // An empty pattern takes the five stored rows and adds none of the udder-health defaults.
    Vorlen::LoadParameterLabels(d, "");
    EXPECT_EQ(d->Count(), 5);
}

// The sex comes from DSFixed or, for the ZI item, from its type, since its DSFixed is blank. Six
// items are stored but five are loaded for B1, because item 6 is used for S alone.
TEST_F(VorlenPickLists, EventSexRules)
{
    Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(30), DSFixed TEXT(2), DSLTypeUse TEXT(10))");
    Run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Castration', 'C', 'B')");
    Run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'Drying Off', 'D', 'B')");
    Run("INSERT INTO Deadstock VALUES (3, 'ZM', 'Penicillin', '', 'BS')");
    Run("INSERT INTO Deadstock VALUES (4, 'ZI', 'Bull semen', '', 'B')");
    Run("INSERT INTO Deadstock VALUES (5, 'ZZ', 'Calving', 'B', 'B')");
    Run("INSERT INTO Deadstock VALUES (6, 'ZZ', 'Tupping', 'U', 'S')");
    vb::DictionaryPtr d;
    Vorlen::LoadEventSexRules("B1", d);
    EXPECT_EQ(d->Count(), 5);
    // Joins elements 1 and 2 of an item's rule with a slash: "F/L" is F with a second code L, and
    // "/" is an item with no restriction.
    auto rule = [&](int item) {
        const vb::VariantArray& a = d->Item(vb::Variant(item)).ArrayRef();
        return vb::NzStr(a.at(1)) + "/" + vb::NzStr(a.at(2));
    };
    EXPECT_EQ(rule(1), QStringLiteral("M/"));
    EXPECT_EQ(rule(2), QStringLiteral("F/L"));
    EXPECT_EQ(rule(3), QStringLiteral("/"));
    EXPECT_EQ(rule(4), QStringLiteral("F/"));
    EXPECT_EQ(rule(5), QStringLiteral("F/"));

    xavora::g->g_cnstValidAniLSTypes = vb::Variant(QStringLiteral("B,S"));
    EXPECT_FALSE(Vorlen::IsItemForValidAniTypes(0, QString(), true));
    EXPECT_TRUE(Vorlen::IsItemForValidAniTypes(3));
    // Every letter of the type string has to be among B and S: "SB" passes, while "BG" fails on
    // its G although B is valid.
    EXPECT_TRUE(Vorlen::IsItemForValidAniTypes(0, "SB"));
    EXPECT_FALSE(Vorlen::IsItemForValidAniTypes(0, "BG"));
    Run("INSERT INTO Deadstock VALUES (7, 'ZM', 'Anything', '', '')");
    // A stored item with an empty DSLTypeUse passes, whereas number 0 with an empty type string
    // was refused above.
    EXPECT_TRUE(Vorlen::IsItemForValidAniTypes(7));
}

// Jet reads these date literals month first, so row 6 is 3 October 2024 and falls outside the
// three months before 31 March 2025. Rows 1 and 2 differ by a trailing space and a time of day,
// yet give a single "Market".
TEST_F(VorlenPickLists, RecentCommentsOfDeparturesLoseTheExitReason)
{
    Run("CREATE TABLE Movements (MoveID LONG, MoveLSIDType TEXT(2), MoveType TEXT(1), MoveSubType TEXT(1), "
        "MoveDate DATETIME, MoveIDType TEXT(2), MoveDesc TEXT(30))");
    Run("INSERT INTO Movements VALUES (1, 'B1', 'M', 'Y', #03/01/2025 10:30:00#, 'YE', 'Sold:Market')");
    Run("INSERT INTO Movements VALUES (2, 'B1', 'M', 'Y', #03/02/2025#, 'YE', 'Sold:Market ')");
    Run("INSERT INTO Movements VALUES (3, 'B1', 'M', 'Z', #03/03/2025#, 'ZE', 'Died:Bloat')");
    Run("INSERT INTO Movements VALUES (4, 'B1', 'M', 'A', #03/03/2025#, 'PE', 'From Mart')");
    Run("INSERT INTO Movements VALUES (5, 'S1', 'M', 'Y', #03/03/2025#, 'YE', 'Sheep sale')");
    Run("INSERT INTO Movements VALUES (6, 'B1', 'M', 'Y', #10/03/2024#, 'YE', 'Too old')");
    Vorlen::PickListPtr rs;
    Vorlen::LoadRecentComments(rs, vb::DateSerial(2025, 3, 31), 0, 3, "B", true, false);
    QStringList got = Values(rs, "UsageComment");
    // Sorted so that the check does not depend on the order in which the comments are loaded.
    got.sort();
    EXPECT_EQ(got, (QStringList{"Bloat", "Market"}));
    // With the last argument true the arrival, type A, is returned in place of the departures,
    // types Y and Z.
    Vorlen::LoadRecentComments(rs, vb::DateSerial(2025, 3, 31), 0, 3, "B1", true, true);
    EXPECT_EQ(Values(rs, "UsageComment"), QStringList{"From Mart"});
}

TEST(VorlenSmallLists, WeekdaysAndFixedLists)
{
    QString shortName = "keep";
    EXPECT_EQ(Vorlen::GetWeekdayName(1, &shortName), QStringLiteral("Sunday"));
    EXPECT_EQ(shortName, QStringLiteral("Sun"));
    // Set back to a known text, so the next check can tell an untouched argument from one that was
    // cleared: weekday 8 returns an empty name and leaves the short name alone.
    shortName = "keep";
    EXPECT_EQ(Vorlen::GetWeekdayName(8, &shortName), QString());
    EXPECT_EQ(shortName, QStringLiteral("keep"));
    EXPECT_EQ(Values(Vorlen::LoadWeekdayList(), "ShortDescription"),
              (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    EXPECT_EQ(Values(Vorlen::LoadPredictOptionList(), "Code"), (QStringList{"2", "4"}));
    EXPECT_EQ(Values(Vorlen::LoadActiveStatusList(), "FullDescription"), (QStringList{"Active", "Retired", "Non-Active"}));
    EXPECT_EQ(Values(Vorlen::LoadPaymentMethodList(), "FullDescription"), (QStringList{"BACS", "Cheque", "Direct Debit"}));
    auto johnes = Vorlen::LoadJohnesResultList();
    // Read without a MoveFirst, so the list has to come back already standing on this row.
    EXPECT_EQ(vb::NzStr(johnes->Fields("FullDescription").Value()).trimmed(), QStringLiteral("0 (Negative)"));
}

} // namespace
