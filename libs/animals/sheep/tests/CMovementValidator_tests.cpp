// The movement validator on small flocks of tagged sheep: for each proposed
// movement its warning level, its text and the dummy movement it suggests.
#include "libs/animals/Identify.h"
#include "libs/animals/sheep/CMovementValidator.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <functional>

namespace CMovementValidator_tests {

// Customers: 1 home, 2 and 3 other holdings, 9 "Not Recorded".
class Validator : public ulvtest::ScratchDataSet {
protected:
    // The base set-up comes first because it makes the g and pf handed on here. The validator is
    // created without arguments, so the library-wide references are its way to the scratch
    // database.
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDOB DATETIME, LSEID TEXT(20), "
            "LSDeleteInd TEXT(1), LSBreed TEXT(5))");
        run("CREATE TABLE Movements (MoveID LONG, MoveLSID LONG, MoveLSIDType TEXT(2), MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveDestination LONG, MoveIDType TEXT(4), MoveLastType TEXT(4), "
            "MoveDummy YESNO)");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40), NASeq TEXT(1), NARecType TEXT(10))");
        // Holding 9 is the one the expected suggestions name where the other side of a dummy
        // movement is not known, as in "sale after a sale": from 9 to 2.
        run("INSERT INTO Customers VALUES (9, 'Not Recorded', 'X', '')");
    }
    void TearDown() override
    {
        // The library-wide references are dropped before the base class takes its data set down,
        // so they do not keep this test's objects alive into the next one.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

public:
    // Adds one animal born on 1 April 2020, since Jet reads the date literal month first. The tag
    // has no quotes around its place in the statement because SqlQuote supplies the whole literal,
    // which lets a tag such as UK0'1 through. The three texts go in with a single arg call, so a
    // percent mark inside one is not taken for a place to fill.
    void sheep(int no, const char* eid, const char* deleteInd = "", const char* type = "S1")
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', #04/01/2020#, %3, '%4', 'TEX')")
                .arg(no).arg(QLatin1String(type), ulvshared::SqlQuote(QString::fromUtf8(eid)), QLatin1String(deleteInd)));
    }
    // A movement on day d of March 2024.
    void move(int id, int animal, int d, const char* idType, int dest, bool dummy = false, const char* moveType = "M")
    {
        // The animal type is fixed at S1, so a sheep added with another type gets no movements
        // from here. idType fills MoveIDType, the kind of movement such as P or Y, while moveType
        // fills MoveType, which decides whether the row is loaded at all.
        run(QStringLiteral("INSERT INTO Movements VALUES (%1, %2, 'S1', '%3', '', #03/%4/2024#, %5, '%6', '', %7)")
                .arg(id).arg(animal).arg(QLatin1String(moveType)).arg(d).arg(dest)
                .arg(QLatin1String(idType), dummy ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // Suggested dates come back as text, so the expected ones are formatted as short dates too and
    // do not depend on a fixed spelling.
    static QString Day(int d) { return vb::FormatDateTime(vb::Variant(vb::DateSerial(2024, 3, d)), 2); }
    // Gives the number of the vb::Error that f throws, or 0 if it returns normally, so a missing
    // error fails the comparison. Exceptions of other types pass through to the test framework.
    static long ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    }
};

struct ValidatorCase {
    const char* what;
    std::function<void(Validator&)> history;   // sheep 1 tagged "UK01"
    const char* moveType;
    int day;        // of March 2024
    // Holding the proposed movement comes from; 0 means none was given.
    int source;
    int level;
    // An empty text means the validator must leave the caller's warning as it was, not that it
    // must blank it.
    const char* text;
    // Six texts when filled: movement type or action word, date, an unused blank, from holding, to
    // holding, and the number of an existing movement. {"CL", Day(14), "", "2", "3", ""} is a
    // location change from 2 to 3 the day before the proposed one; {"DREP", "", "", "", "", "7"}
    // points at movement 7.
    QStringList suggestion;   // empty: nothing suggested
};

TEST_F(Validator, LevelsTextsAndSuggestedDummyMoves)
{
    // Three shared histories: bought came to holding 2 on day 10, born was born at holding 1 on
    // day 10, sold arrived on day 5 and left for holding 2 on day 10.
    const auto bought = [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "P", 2); };
    const auto born = [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "B", 1); };
    const auto sold = [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 5, "P", 1); v.move(2, 1, 10, "Y", 2); };
    // The proposed movement always goes to holding 4. With sold, a sale on day 7 falls between the
    // purchase on 5 and the sale on 10, so the sheep must come back in between: P on day 8 from 4
    // to 2. In the case marked R, sheep 2 has the same tag and is owned, yet no "Owned - Never
    // Sold" comes back, so the search stops at the first record. In the last case a loaded sale on
    // day 8 would have led to "Purchase!" instead.
    const std::vector<ValidatorCase> cases = {
        {"birth of a tag not on file", [](Validator&) {}, "B", 10, 0, 2, "", {}},
        {"re-tag on of a tag not on file", [](Validator&) {}, "RON", 10, 0, 2, "", {}},
        {"sale of a tag not on file", [](Validator&) {}, "Y", 10, 3, 3, "Never Owned", {"B", "01/01/1961", "", "0", "3", ""}},
        {"location change of a tag not on file", [](Validator&) {}, "CL", 10, 2, 3, "Never Owned",
         {"B", "01/01/1961", "", "0", "2", ""}},
        {"unknown type for a tag not on file", [](Validator&) {}, "Q", 10, 0, -1, "", {}},
        {"first record marked R is not on file", [](Validator& v) { v.sheep(1, "UK01", "R"); v.sheep(2, "UK01"); v.move(1, 2, 5, "P", 1); },
         "P", 20, 0, 2, "", {}},
        {"same sale twice on a day", sold, "Y", 10, 0, 4, "Duplicate Record", {"DUPLICATE", "", "", "", "", "2"}},
        {"purchase after a dummy purchase", [](Validator& v) { v.sheep(1, "UK01"); v.move(7, 1, 5, "P", 1, true); },
         "P", 12, 0, 2, "", {"DREP", "", "", "", "", "7"}},
        {"purchase before a dummy purchase", [](Validator& v) { v.sheep(1, "UK01"); v.move(7, 1, 20, "P", 1, true); },
         "P", 12, 0, 2, "", {"DREP", "", "", "", "", "7"}},
        {"purchase after a sale", sold, "P", 15, 0, 2, "", {}},
        {"birth after a sale", sold, "B", 15, 0, 5, "Purchase!", {}},
        {"sale after a sale", sold, "Y", 15, 2, 5, "Never Re-Purchased", {"P", Day(15), "", "9", "2", ""}},
        {"second purchase of an owned sheep", bought, "P", 15, 3, 5, "Owned - Never Sold", {"Y", Day(14), "", "0", "3", ""}},
        {"sale of an owned sheep", bought, "Y", 15, 0, 2, "", {}},
        {"purchase before a later purchase", bought, "P", 5, 0, 5, "Owned - Never Sold", {"Y", Day(5), "", "4", "9", ""}},
        {"sale between a purchase and a later sale", sold, "Y", 7, 0, 5, "Never Re-Purchased", {"P", Day(8), "", "4", "2", ""}},
        {"sale before the purchase", sold, "Y", 3, 0, 5, "Before Purchase", {"P", "01/01/1961", "", "9", "0", ""}},
        {"sale before the birth", born, "Y", 5, 3, 5, "Before Birth", {"P", "01/01/1961", "", "9", "3", ""}},
        {"sale before found without a tag", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "A", 1); },
         "Y", 5, 3, 5, "Before Retag On", {"P", "01/01/1961", "", "9", "3", ""}},
        {"no ownership movement at all", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "CL", 2); },
         "Y", 15, 0, 1, "Move Errors", {}},
        {"sheep without movements", [](Validator& v) { v.sheep(1, "UK01"); }, "P", 15, 0, 1, "Move Errors", {}},
        {"move from the holding it went to", bought, "CL", 15, 2, 2, "", {}},
        {"move with no source given", bought, "CL", 15, 0, 2, "", {}},
        {"move from another holding", bought, "CL", 15, 3, 5, "Not at Source", {"CL", Day(14), "", "2", "3", ""}},
        {"move after a later holding", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 5, "P", 2); v.move(2, 1, 8, "CL", 3); },
         "CL", 15, 3, 2, "", {}},
        {"move after the sale", sold, "CL", 15, 2, 5, "Already Sold", {"P", Day(14), "", "9", "2", ""}},
        {"move before a dummy birth", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "B", 1, true); },
         "CL", 5, 0, 3, "", {}},
        {"move before the purchase", bought, "CL", 5, 0, 5, "Before Purchase", {}},
        {"move before a sale only", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 10, "Y", 2); },
         "CL", 5, 0, 1, "Move Errors", {}},
        {"re-tag on of a tag on file", bought, "RON", 15, 0, 1, "EID Used", {}},
        {"purchase between two sales", [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 5, "Y", 2); v.move(2, 1, 20, "Y", 3); },
         "P", 10, 0, 1, "Move Errors", {}},
        {"purchase on the day of a sale goes before it",
         [](Validator& v) { v.sheep(1, "UK01"); v.move(2, 1, 10, "Y", 2); v.move(3, 1, 15, "N", 3, false, "N"); },
         "P", 10, 0, 5, "Unknown Situation", {"P", "01/01/1961", "", "9", "0", ""}},
        {"movements of other kinds are not loaded",
         [](Validator& v) { v.sheep(1, "UK01"); v.move(1, 1, 5, "P", 1); v.move(2, 1, 8, "Y", 2, false, "X"); },
         "B", 15, 0, 5, "Owned - Never Sold", {"Y", Day(14), "", "0", "0", ""}},
    };
    for (const ValidatorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same sheep and movement numbers, so both tables are emptied before
        // the next history is written.
        run("DELETE FROM Livestock");
        run("DELETE FROM Movements");
        c.history(*this);
        CMovementValidator v;
        // Loading must follow the history, because the validator answers from what it read at this
        // point and not from the tables.
        v.Moves_PreLoad(vb::Variant(QStringLiteral("S1")));
        // The two markers tell an untouched value from a cleared one: "kept" must survive when
        // there is no text, while "stale" must be gone from the six places even when nothing is
        // suggested.
        QString warn = QStringLiteral("kept");
        CMovementValidator::DummyMoves moves;
        moves.fill(QStringLiteral("stale"));
        // The blanks around the type check that the validator trims it before comparing.
        const int level = v.MV_GetWarnFlag("UK01", QStringLiteral(" %1 ").arg(QLatin1String(c.moveType)),
                                           vb::DateSerial(2024, 3, c.day), 4, &warn, c.source, &moves);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(warn, *c.text ? QString::fromLatin1(c.text) : QStringLiteral("kept"));
        const QStringList got(moves.begin(), moves.end());
        EXPECT_EQ(got, c.suggestion.isEmpty() ? QStringList(6, QString()) : c.suggestion);
    }
}

TEST_F(Validator, LoadingIdentifyingAndErrors)
{
    // The apostrophe in the first tag tests the lookup by tag, and the second sheep's type S2
    // shows which type filters take it in.
    sheep(1, "UK0'1");
    sheep(2, "UK02", "", "S2");
    move(1, 1, 5, "P", 1);
    CMovementValidator v;
    // A refresh repeats an earlier load, so without one it has no types to work with and raises an
    // error. A type text of blanks is refused as well.
    EXPECT_EQ(ErrorOf([&] { v.Moves_Refresh(); }), 1003002);
    EXPECT_EQ(ErrorOf([&] { v.Moves_PreLoad(vb::Variant(QStringLiteral("  "))); }), 1003001);
    v.Moves_PreLoad(vb::Variant(QStringLiteral("S")));   // a type prefix takes S1 and S2

    // The starting values differ from those expected later, so a result the call forgot to write
    // would show.
    std::int32_t no = -1;
    QString type, breed;
    vb::Date dob(5);
    v.MV_IdentifyAni("UK0'1", no, type, breed, dob);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(type, "S1");
    EXPECT_EQ(breed, "TEX");
    EXPECT_EQ(dob, vb::DateSerial(2020, 4, 1));
    v.MV_IdentifyAni("UK02", no, type, breed, dob);
    EXPECT_EQ(no, 2);
    // For an unknown tag the results of the previous lookup must be cleared: number 0, empty type
    // and zero date, not those of sheep 2.
    v.MV_IdentifyAni("NONE", no, type, breed, dob);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(type.isEmpty());
    EXPECT_EQ(dob, vb::Date(0));

    // ROF fails with one number for a tag not on file and another for a known tag. Type Q raises
    // an error here because the tag is known; in the table above, an unknown tag with Q gives
    // level -1 instead.
    EXPECT_EQ(ErrorOf([&] { v.MV_GetWarnFlag("NONE", "ROF", vb::DateSerial(2024, 3, 9), 0); }), 1003003);
    EXPECT_EQ(ErrorOf([&] { v.MV_GetWarnFlag("UK0'1", "ROF", vb::DateSerial(2024, 3, 9), 0); }), 1003005);
    EXPECT_EQ(ErrorOf([&] { v.MV_GetWarnFlag("UK0'1", "Q", vb::DateSerial(2024, 3, 9), 0); }), 1003004);

    // A list of types; movements written after loading show after a refresh.
    v.Moves_PreLoad(vb::Variant(QStringLiteral("S1,S2")));
    // The same question is put three times: level 2 before the sale is written, still 2 once it is
    // in the table, and 4, a duplicate, after the refresh. The refresh takes its types from the
    // last Moves_PreLoad.
    EXPECT_EQ(v.MV_GetWarnFlag("UK0'1", "Y", vb::DateSerial(2024, 3, 9), 2), 2);
    move(2, 1, 9, "Y", 2);
    EXPECT_EQ(v.MV_GetWarnFlag("UK0'1", "Y", vb::DateSerial(2024, 3, 9), 2), 2);
    v.Moves_Refresh();
    EXPECT_EQ(v.MV_GetWarnFlag("UK0'1", "Y", vb::DateSerial(2024, 3, 9), 2), 4);
    // A type text cannot change the statement.
    v.Moves_PreLoad(vb::Variant(QStringLiteral("S1' OR 'a'='a")));
    // Put into the statement unquoted, the text would make its condition true for sheep of every
    // type and UK02 would be found as number 2. Taken as a plain type it matches nothing, hence 0.
    v.MV_IdentifyAni("UK02", no, type, breed, dob);
    EXPECT_EQ(no, 0);

    EXPECT_NE(loader::GetInstance("UlvAnimals", "CMovementValidator"), nullptr);
}

} // namespace CMovementValidator_tests
