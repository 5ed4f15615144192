// Stock item writes: adding and amending from the field array, the reminder
// intervals with the user's say, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/StockItemRecords.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace StockItemRecords_tests {

// Checks adding and amending stock items from a field array, along with the questions put to the
// user when reminder intervals change. NewItem builds an array for an add, while Amended loads a
// stored item and alters only its two intervals. ScriptedDialogs supplies the answers in advance
// and records each prompt, so a test can check both what was asked and what the answer did. The
// results are then read from Deadstock, Usage and the Control counter.
class StockItemRecords : public xavtest::TradeDataSetTest {
protected:
    // The size is the highest field number; one more element is made because element 0 is unused.
    // It must be at least 33, the last field set here.
    vb::VariantArray NewItem(int size, const char* desc)
    {
        vb::VariantArray f(static_cast<std::size_t>(size + 1));
        f[1] = QStringLiteral("ZM");
        f[3] = true;
        f[6] = QString::fromLatin1(desc);
        f[16] = 2.5;
        f[26] = QString();
        f[27] = QString();
        f[33] = D(2021, 1, 1);
        return f;
    }
    // An item with the given intervals, added without messages.
    std::int32_t ItemWithIntervals(std::int32_t followUp, std::int32_t vet)
    {
        // The add goes without fields 34 and 35, and the intervals are then set by SQL, since
        // giving them to the writer would bring up the reminder messages.
        const std::int32_t id = DataBase_Update_Functions::AddNewDSItem(NewItem(33, "Lame Spray"));
        Run(QStringLiteral("UPDATE Deadstock SET DSChkInterval = %1, DSVetChkInterval = %2 WHERE DSIDNo = %3")
                .arg(followUp)
                .arg(vet)
                .arg(id));
        return id;
    }
    // A link of 0 makes a plain event; otherwise it is the UseID of the event that a vet action
    // belongs to. The date is written in US order, as Jet expects between # signs.
    void AddUsage(std::int32_t useId, std::int32_t item, std::int32_t link, const vb::Date& date, bool checked = false)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseLSID, UseType, UseDate, UseLink, "
                           "UseChecked) VALUES (%1, %2, 'ZM', 42, 'U', #%3#, %4, %5)")
                .arg(useId)
                .arg(item)
                .arg(xavora::pf->DateToUSstr(date))
                .arg(link)
                .arg(checked ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // Starts from the stored fields, so that nothing but the intervals differs. The array is
    // brought to 36 elements because 34 (follow-up) and 35 (vet action) must exist before they are
    // set.
    vb::VariantArray Amended(std::int32_t id, const vb::Variant& followUp, const vb::Variant& vet)
    {
        vb::VariantArray f;
        DeadStockTest::LoadDSIDtoArray(id, f);
        f.resize(36);
        f[34] = followUp;
        f[35] = vet;
        return f;
    }
};

TEST_F(StockItemRecords, AddTakesTheNextNumberAnnouncingOnlyTheRemindersSwitchedOn)
{
    const long next = Long("SELECT CFNextStockID FROM Control");
    {
        // 33 elements: both intervals left at their defaults, nothing said.
        forms::ScriptedDialogs dialogs;
        EXPECT_EQ(DataBase_Update_Functions::AddNewDSItem(NewItem(33, "Wormer")), next);
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    // Fields beyond the array are stored as 0, not Null; Nulls would join to "|||".
    EXPECT_EQ(Text(QStringLiteral("SELECT DSLerapsMaxDose & '|' & DSLerapsRating & '|' & DSChkInterval & '|' & "
                                  "DSVetChkInterval FROM Deadstock WHERE DSIDNo = %1")
                       .arg(next)),
              "0|0|0|0");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // The trailing blank is deliberate input: the prompt below must show the name trimmed.
    vb::VariantArray f = NewItem(35, "Mastitis Tube ");
    f[34] = 7;
    // A vet interval of 0 is not announced, so the single dialog is for the follow-up alone.
    f[35] = 0;
    EXPECT_EQ(DataBase_Update_Functions::AddNewDSItem(f), next + 1);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].prompt,
              "Follow up reminder activated.\r\n\r\nAny new 'Mastitis Tube' events recorded will trigger a follow up "
              "reminder if relevant.");
    // Two items were added, so the counter has moved on by two.
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), next + 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(next + 1)), 7);
}

// A failed add keeps nothing: no item, the counter as it was, and the error
// named by the writer.
TEST_F(StockItemRecords, FailedAddKeepsNothing)
{
    const long next = Long("SELECT CFNextStockID FROM Control");
    const long items = Count(QStringLiteral("Deadstock"));
    vb::VariantArray f = NewItem(33, "Bad");
    // Text in a numeric field makes the write fail with a vb::Error.
    f[13] = QStringLiteral("not a number");
    // Shared by both lock situations below. ADD_FAILURE records a missing error but goes on, so
    // the counts and the counter are still checked.
    auto addFails = [&] {
        try {
            DataBase_Update_Functions::AddNewDSItem(f);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3> AddNewDSItem|"))) << e.Source().toStdString();
        }
        EXPECT_EQ(Count(QStringLiteral("Deadstock")), items);
        EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), next);
    };
    // Under the caller's lock: the Control row is left out of edit and the
    // lock stays the caller's.
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Add/Amend DeadStock"), xavora::g->g_strPCID, true));
    addFails();
    // Stops the test before the pointer is used, should the failed add have released the caller's
    // lock.
    ASSERT_TRUE(xavora::g->g_rsControl);
    // 0 is DAO's state for no edit pending. A row left in edit would carry half-made changes into
    // the caller's next update.
    EXPECT_EQ(xavora::g->g_rsControl->EditMode(), 0);
    // Ends the caller's lock, so that the second failure runs with the writer taking its own.
    xavora::pf->UnlockControl();
    // Without one: the lock it took for the number is free again.
    addFails();
    EXPECT_FALSE(xavora::g->g_rsControl);
    EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
}

TEST_F(StockItemRecords, AmendOfAMissingItemNamesBothProcedures)
{
    try {
        DataBase_Update_Functions::AmendDSItem(NewItem(33, "None"), 987654);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 60451);
        // The text after the bar names the inner step that raised the error, the part before it
        // the procedure it passed through.
        EXPECT_EQ(e.Source(), "<3> AmendDSItem|Amend Deadstock Record");
    }
}

TEST_F(StockItemRecords, AmendWritesTheArrayButTypeAndNumber)
{
    const std::int32_t id = DataBase_Update_Functions::AddNewDSItem(NewItem(33, "Wormer"));
    vb::VariantArray f;
    ASSERT_TRUE(DeadStockTest::LoadDSIDtoArray(id, f));
    f[1] = QStringLiteral("ZM");
    // Element 2 is changed, yet the row must still be found under its old number afterwards.
    f[2] = 1;
    f[6] = QStringLiteral("Wormer 5l");
    f[26] = QString();
    EXPECT_TRUE(DataBase_Update_Functions::AmendDSItem(f, id));
    // Joined without separators: an item numbered 31 would read "31Wormer 5l0", the last 0 being
    // DSLerapsMaxDose.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSIDNo & DSDesc & DSLerapsMaxDose FROM Deadstock WHERE DSIDNo = %1").arg(id)),
              QString::number(id) + QStringLiteral("Wormer 5l0"));
}

// Switching the follow-up reminder off asks first: Cancel keeps it and every
// usage row as it was; OK ticks off every usage row of the item.
TEST_F(StockItemRecords, FollowUpSwitchedOffOnlyWhenConfirmed)
{
    const std::int32_t id = ItemWithIntervals(14, 0);
    AddUsage(9001, id, 0, D(2021, 5, 1));
    AddUsage(9002, id, 0, D(2021, 5, 2));
    const QString prompt = QStringLiteral("Please confirm you wish to mark all 'Lame Spray' Events as followed up and "
                                          "that you wish to switch off the follow up reminder?");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        // Going from 14 to 0 is what raises the question.
        DataBase_Update_Functions::AmendDSItem(Amended(id, 0, 0), id);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, prompt);
        // The buttons value combines several flags, so only the bit for OK and Cancel is tested.
        EXPECT_TRUE(dialogs.Asked()[0].buttons & forms::vbOKCancel);
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 14);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseDSID = %1 AND UseChecked").arg(id)), 0);
    {
        // A new script in its own block, after the first has gone, so the answers and the record
        // of prompts start afresh.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        DataBase_Update_Functions::AmendDSItem(Amended(id, 0, 0), id);
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 0);
    // Both events are ticked off, not just the latest.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseDSID = %1 AND UseChecked").arg(id)), 2);
}

// Changing the vet-action days: No stores them and leaves the outstanding
// vet actions dated as they were; Cancel changes nothing; switching them off
// with Yes deletes the outstanding ones only.
TEST_F(StockItemRecords, VetActionDaysChangeAsAnswered)
{
    const std::int32_t id = ItemWithIntervals(0, 5);
    // Vet actions are usage rows of the fixed item '2', whose stock number is looked up since it
    // belongs to the data set.
    const std::int32_t vet = xavora::pf->GetDSFixedNo(QStringLiteral("2"));
    ASSERT_GT(vet, 0);
    AddUsage(9101, id, 0, D(2021, 5, 1));
    // Dated five days after the event, in keeping with the interval of 5, and linked to it. The
    // next row is the same but already ticked off, so it is not outstanding.
    AddUsage(9102, vet, 9101, D(2021, 5, 6));
    AddUsage(9103, vet, 9101, D(2021, 5, 6), true);
    const QString dates = QStringLiteral("SELECT Format(UseDate, 'yyyy-mm-dd') FROM Usage WHERE UseID = 9102");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        DataBase_Update_Functions::AmendDSItem(Amended(id, 0, 10), id);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("Future Vet Action days have changed.....")));
        // The third button, Cancel, is the default, so pressing Enter by mistake changes nothing.
        // Masking first ignores the other flags.
        EXPECT_EQ(dialogs.Asked()[0].buttons & forms::vbDefaultButton3, forms::vbDefaultButton3);
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT DSVetChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 5);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        DataBase_Update_Functions::AmendDSItem(Amended(id, 0, 10), id);
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT DSVetChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 10);
    // With the new interval the action would fall on 11 May; answering No leaves it on the 6th
    // although 10 is stored.
    EXPECT_EQ(Text(dates), "2021-05-06");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);
        // The stored interval is 10 by now, so 0 switches the reminder off and brings up a
        // different question.
        DataBase_Update_Functions::AmendDSItem(Amended(id, 0, 0), id);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].prompt,
                  "You have chosen to no longer trigger a vet action reminder for 'Lame Spray'.\r\n\r\nDo you wish to "
                  "delete all outstanding vet action required records linked to 'Lame Spray'?\r\n\r\n(Press Cancel to "
                  "cancel the change to Future Vet Action days)");
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT DSVetChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(id)), 0);
    // The event and the completed action remain; the next check shows that the outstanding action
    // is the one that went.
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseID IN (9101, 9102, 9103)"), 2);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseID = 9102"), 0);
}

} // namespace StockItemRecords_tests
