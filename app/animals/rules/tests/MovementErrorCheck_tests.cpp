// The movement error check and its error file.
#include "app/animals/rules/MovementErrorCheck.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/tests/ProgramFolder.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/vb/Text.h"

#include <gtest/gtest.h>

namespace {

// Runs ToolKit::CheckMovements over small hand-written histories and checks its two results: the
// messages it shows and the text file it leaves under the program folder. Each test writes its
// rows through the fixture's helpers and sets up its scripted dialogs before the check runs, since
// the check may ask at once. The rows go straight into the tables, so a history can be as wrong as
// a test needs.
class MovementErrorCheck : public xavtest::MovementDataSetTest {
protected:
    QString ErrorFile() const { return home.filePath(QStringLiteral("ERROR/Movement Errors.txt")); }
    // A member rather than a local, so it exists before SetUp and lasts until TearDown has run,
    // and each test gets its own.
    xavtest::ProgramFolder home;
};

TEST_F(MovementErrorCheck, ConsistentHistoriesLeaveNoFile)
{
    forms::ScriptedDialogs dialogs;  // any message would fail the test
    Animal(1, "BD", D(2020, 1, 1));
    Move(1, "M", "A", D(2020, 1, 1), 1, 0, "B");
    Move(1, "M", "Y", D(2020, 6, 1), 4, 0, "YI");
    Animal(2, "BD", D(2019, 1, 1));
    // On, off and on again alternate properly, so the second purchase is no error here; animal 3
    // of the next test has two purchases with no sale between them.
    Move(2, "M", "A", D(2020, 1, 1), 1, 0, "PE");
    Move(2, "M", "Y", D(2020, 6, 1), 4, 0, "YI");
    Move(2, "M", "A", D(2020, 9, 1), 1, 0, "PE");  // bought back
    ToolKit::CheckMovements();
    EXPECT_FALSE(QFile::exists(ErrorFile()));
}

TEST_F(MovementErrorCheck, ListsAnimalsWhoseHistoryDoesNotAddUp)
{
    // 1: sold only; 2: moved after its sale; 3: bought twice; 4: arrived
    // through a type N record and never bought.
    Invoice(20, "S", 4);
    // The Invoice helper stores an empty paid mark and a VAT claim of 0, so both are set here to
    // bring out the "InvPaidInd = Y - VAT Claimed" line.
    Run("UPDATE Invoice SET InvPaidInd = 'Y', InvVATClaim = 1 WHERE InvID = 20");
    Animal(1, "BD", D(2019, 1, 1), QStringLiteral("UK111111100001"));
    // The MoveID is kept because the counter chooses it and the report quotes it.
    const long sold = Move(1, "M", "Y", D(2020, 6, 1), 4, 20, "Y");
    Animal(2, "BD", D(2019, 1, 1), QStringLiteral("UK111111100002"));
    Move(2, "M", "A", D(2020, 1, 1), 1, 0, "PE");
    Move(2, "M", "Y", D(2020, 6, 1), 4, 0, "YI");
    Move(2, "M", "A", D(2020, 7, 1), 2, 0, "I");
    Animal(3, "BD", D(2019, 1, 1), QStringLiteral("UK111111100003"));
    Move(3, "M", "A", D(2020, 1, 1), 1, 0, "PE");
    Move(3, "M", "A", D(2020, 2, 1), 1, 0, "PE");
    Animal(4, "BD", D(2019, 1, 1), QStringLiteral("UK111111100004"));
    const long taken = Move(4, "N", "A", D(2020, 1, 1), 1, 0, "A");

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ToolKit::CheckMovements();
    // An assertion that stops the test, as LastAsked below needs a question to have been asked.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith("Movement Error File Exported to '"));
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith("Movement Errors.txt'"));
    ASSERT_TRUE(QFile::exists(ErrorFile()));
    // Animals come in number order, each block closed by an empty line, with the total last.
    // Animal 2 counts 1 movement after leaving: sold on 1 June, moved on 1 July.
    const QStringList expected = {
        "Bovine #1\t - UK111111100001\tOriginally Purchased",
        "1 movement/s located before 1st Birth/Purchase",
        "No Birth/Purchase Recorded",
        "More Death/Sales movements than Birth/Purchases movements",
        QStringLiteral("MoveID #%1 - Sold Before On Farm").arg(sold),
        "InvID #20 - InvPaidInd = Y - VAT Claimed",
        "",
        "Bovine #2\t - UK111111100002\tOriginally Purchased",
        "1 Movements Recorded after the Animal left",
        "",
        "Bovine #3\t - UK111111100003\tOriginally Purchased",
        "Order of Births/Purchases/Sales/Deaths not correct",
        "",
        "Bovine #4\t - UK111111100004\tOriginally Purchased",
        "1 movement/s located before 1st Birth/Purchase",
        "No Birth/Purchase Recorded",
        QStringLiteral("MoveID #%1 - A Movement Before On Farm").arg(taken),
        "",
        "Total Bovines with Errors = 4",
    };
    // Compares the whole file, so a changed tab, an extra line or a different order fails too.
    EXPECT_EQ(vb::ReadTextLines(ErrorFile()), expected);
}

TEST_F(MovementErrorCheck, NoMovementsAtAll)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // The tables exist but hold no movements, so the check reports that in a message.
    ToolKit::CheckMovements();
    EXPECT_EQ(dialogs.LastAsked().prompt, "CheckMovements - No Movements Found");
}

} // namespace
