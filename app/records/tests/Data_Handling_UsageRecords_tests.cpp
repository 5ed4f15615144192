// The usage writers and their services on a small data set with stocked
// items, nominals, groups with cost centres and two accounting years.
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace Data_Handling_UsageRecords_tests {

using Data_Handling::UsageArray;

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Writes usage rows against a few prepared items and animals and reads them back by UseID. The
// revaluation service is replaced by a recorder, so the tests see which item was to be revalued
// and for which year, without a valuation running.
class UsageWriters : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        // The inserts into Deadstock below give their values by position, so these three columns
        // have to be added in this order: nominal, cost, follow-up days.
        Run("ALTER TABLE Deadstock ADD COLUMN DSTradNom TEXT(4)");
        Run("ALTER TABLE Deadstock ADD COLUMN DSCost CURRENCY");
        Run("ALTER TABLE Deadstock ADD COLUMN DSChkInterval LONG");
        Run("ALTER TABLE StockTypes ADD COLUMN STAssetNom TEXT(4)");
        // The asset nominals differ, A3 for medicines and A4 for revenue items, so a row shows
        // which type its entry was taken from.
        Run("INSERT INTO StockTypes (STType, STBNoFlag, STCC, STNoLocs, STAssetNom) VALUES ('ZC', False, 'M9', 1, 'A3')");
        Run("INSERT INTO StockTypes (STType, STBNoFlag, STCC, STNoLocs, STAssetNom) VALUES ('ZR', False, 'M8', 1, 'A4')");
        // A stocked medicine with a follow-up of 14 days, revenue items and
        // a medicine wrongly on a revenue nominal.
        Run("INSERT INTO Deadstock VALUES ('ZC', 50, True, 'Penicillin', '', 'B', 'E5', 2.5, 14)");
        Run("INSERT INTO Deadstock VALUES ('ZR', 51, True, 'Straw sold', '', '', 'R2', 4, 0)");
        Run("INSERT INTO Deadstock VALUES ('ZR', 52, True, 'Odd revenue', '', '', 'E7', 1, 0)");
        Run("INSERT INTO Deadstock VALUES ('ZC', 53, True, 'Odd medicine', '', '', 'R4', 1, 0)");
        // This item is not stocked. Tests use it where a row should have no double entry and cause
        // no revaluation.
        Run("INSERT INTO Deadstock VALUES ('ZC', 54, False, 'Unstocked', '', '', 'E6', 9, 0)");
        Run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGType TEXT(2), SLGDesc TEXT(30), SLGCC TEXT(4))");
        // Group 7 has a cost centre of its own and group 8 has none, which gives the two ways a
        // cost centre is found for an animal.
        Run("INSERT INTO StockLocGroup VALUES (7, 'BD', 'Milkers', 'M7')");
        Run("INSERT INTO StockLocGroup VALUES (8, 'BD', 'Heifers', '')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSGroup) VALUES ('BD', 1, 'CALF', 7)");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSGroup) VALUES ('BD', 2, 'COW2', 8)");
        xavora::g->strCurFormat = QStringLiteral("0.00");
        xavora::g->g_cnstValidAniLSTypes = QStringLiteral("B,S,P,G,D,V,O");
        xavora::g->g_dtmToday = D(2021, 6, 1);
        // With these year ends a date in 2021 falls in the current year and a date in 2020 in the
        // last one. Today is 1 June 2021 unless a test changes it.
        xavora::pf->SetPreviousYEDates(D(2021, 12, 31), D(2020, 12, 31), QStringLiteral("31/12/2019"));
        revalued.clear();
        // Each request is kept as "item mode year", for example "50 Usage -1" for item 50 in the
        // last year.
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t year) {
            revalued << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(year);
        };
    }
    void TearDown() override
    {
        // The recorder points at this fixture, so the services are put back before it is gone.
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Fills the places a plain use needs: 1 and 2 the item, 3 and 4 the animal, 5 and 6 the usage
    // type and sub type, 7 the date, 9 the quantity a day and 10 the days. As it stands this is 2
    // a day for 3 days, so 6 units. Tests overwrite single places afterwards.
    UsageArray Use(const char* itemType, long item, const char* sub, vb::Date date = D(2021, 3, 10))
    {
        UsageArray a = Data_Handling::NewUsageArray();
        a[1] = QString::fromLatin1(itemType);
        a[2] = item;
        a[3] = QStringLiteral("BD");
        a[4] = 1;
        a[5] = QStringLiteral("U");
        a[6] = QString::fromLatin1(sub);
        a[7] = date;
        a[9] = 2;
        a[10] = 3;
        return a;
    }
    // Takes the array by value, so the caller's copy stays as it was, and returns the UseID of the
    // new row.
    std::int32_t Add(UsageArray a)
    {
        std::int32_t id = 0;
        Data_Handling::CreateSimpleUsageRecord(a, nullptr, false, false, false, &id);
        return id;
    }
    QString Field(std::int32_t id, const char* field)
    {
        return Text(QStringLiteral("SELECT %1 FROM Usage WHERE UseID = %2").arg(QLatin1String(field)).arg(id));
    }
    double Number(std::int32_t id, const char* field)
    {
        return Num(QStringLiteral("SELECT %1 FROM Usage WHERE UseID = %2").arg(QLatin1String(field)).arg(id));
    }
    // Opens the row for the amend and delete calls, which work on a recordset and not on a UseID.
    jet::RecordsetPtr Row(std::int32_t id)
    {
        jet::RecordsetPtr rs;
        EXPECT_TRUE(Data_Handling::LoadUsageRecord(rs, id));
        return rs;
    }
    QStringList revalued;
};

TEST_F(UsageWriters, SubTypesAreJudgedByTheTradingNominal)
{
    // A case without a refusal text has to be stored. One with a text has to raise exactly that
    // text.
    struct Case { const char* type; long item; const char* usage; const char* sub; const char* refusal; };
    const Case cases[] = {
        {"ZR", 52, "U", "", "Attemped -ve usage for Expense"},   // a revenue item is always a negative use
        {"ZR", 52, "U", "+", "Attemped -ve usage for Expense"},
        {"ZC", 53, "U", "+", "Attempted +ve usage for Revenue"},
        {"ZC", 50, "U", "X", "UseSubType (index 6) not valid - X"},
        {"ZC", 50, "X", "", "Can't handle usage type X"},
        {"ZC", 50, "U", "-", "Attemped -ve usage for Expense"},   // E5 is an expense nominal
        {"ZC", 50, "U", "D", nullptr},
        {"ZC", 50, "", "", nullptr},     // an empty usage type passes
        {"ZR", 51, "U", "+", nullptr},   // a revenue item on R2 becomes "-"
    };
    for (const Case& c : cases) {
        UsageArray a = Use(c.type, c.item, c.sub);
        a[5] = QString::fromLatin1(c.usage);
        // Counted before each attempt, because a refused use must leave the table as it was and an
        // accepted one must add a single row.
        const double before = Num("SELECT Count(*) FROM Usage");
        try {
            Add(a);
            EXPECT_EQ(c.refusal, nullptr) << c.refusal;
            EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before + 1);
        } catch (const vb::Error& e) {
            // Stops here when a use that should pass is refused, since the lines below need a
            // refusal text to compare with.
            ASSERT_NE(c.refusal, nullptr) << e.Description().toStdString();
            EXPECT_EQ(e.Number(), 2056);
            EXPECT_EQ(e.Description(), QString::fromLatin1(c.refusal));
            // The source carries the procedure's name and the text again, joined by a bar.
            EXPECT_EQ(e.Source(), QStringLiteral("CreateSimpleUsageRecord|") + QString::fromLatin1(c.refusal));
            EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), before) << c.refusal;
        }
    }
    // The highest UseID belongs to the last case. It was entered with "+" and is stored as "-",
    // since a revenue item counts as a negative use.
    EXPECT_EQ(Field(static_cast<std::int32_t>(Num("SELECT Max(UseID) FROM Usage")), "UseSubType"), QStringLiteral("-"));
}

TEST_F(UsageWriters, AStockedUseCarriesItsDoubleEntryAndCostCentre)
{
    struct Case { const char* sub; long animal; const char* assetNom; const char* negAsset; const char* cc; const char* negCC; };
    // An expense use puts the stock type's asset nominal A3 on the negative side and the cost
    // centre on the positive one. Animal 1 is in group 7 with M7, and animal 2 is in group 8,
    // which has none of its own.
    const Case cases[] = {
        {"D", 1, "", "A3", "M7", ""},     // the cow's group's cost centre
        {"", 2, "", "A3", "CC1", ""},     // a group without one: the cow's stock type's
    };
    for (const Case& c : cases) {
        UsageArray a = Use("ZC", 50, c.sub);
        a[4] = c.animal;
        const std::int32_t id = Add(a);
        EXPECT_EQ(Field(id, "UseTradNom"), QStringLiteral("E5"));
        EXPECT_EQ(Field(id, "UseAssetNom"), QString::fromLatin1(c.assetNom));
        EXPECT_EQ(Field(id, "UseNegAsset"), QString::fromLatin1(c.negAsset));
        EXPECT_EQ(Field(id, "UseCCNo"), QString::fromLatin1(c.cc));
        EXPECT_EQ(Field(id, "UseNegCC"), QString::fromLatin1(c.negCC));
        EXPECT_EQ(Number(id, "UseAvValue"), 15);   // 2.5 x 2 a day x 3 days
        EXPECT_EQ(Number(id, "UseStatus"), 2);
    }
    // A revenue item is a negative use: the asset side debited, the cost
    // centre on the negative side.
    const std::int32_t sold = Add(Use("ZR", 51, ""));
    EXPECT_EQ(Field(sold, "UseAssetNom"), QStringLiteral("A4"));
    EXPECT_EQ(Field(sold, "UseNegCC"), QStringLiteral("M7"));
    EXPECT_EQ(Field(sold, "UseCCNo"), QString());
    // A group usage takes the cost centre of the group in position 26 and
    // keeps its season.
    UsageArray g = Use("ZC", 50, "");
    // Without an animal the row belongs to a group, so the cost centre can only come from place
    // 26. Place 25 is the season.
    g[3] = QString();
    g[4] = 0;
    g[25] = 4;
    g[26] = 7;
    const std::int32_t group = Add(g);
    EXPECT_EQ(Field(group, "UseCCNo"), QStringLiteral("M7"));
    EXPECT_EQ(Number(group, "UseSeasonNo"), 4);
    // Not stocked: no entries, no value at cost, no revaluation.
    revalued.clear();
    const std::int32_t plain = Add(Use("ZC", 54, ""));
    EXPECT_EQ(Field(plain, "UseTradNom"), QString());
    EXPECT_EQ(Number(plain, "UseAvValue"), 0);
    EXPECT_TRUE(revalued.isEmpty());
}

TEST_F(UsageWriters, StockedRowsAreRevaluedInTheirYear)
{
    Add(Use("ZC", 50, ""));
    Add(Use("ZC", 50, "", D(2020, 5, 1)));
    // The year is given relative to the current one: 10 March 2021 is 0 and 1 May 2020 is -1.
    EXPECT_EQ(revalued, (QStringList{QStringLiteral("50 Usage 0"), QStringLiteral("50 Usage -1")}));
}

TEST_F(UsageWriters, AnEstimateKeepsOnlyItsEstimates)
{
    UsageArray a = Use("ZC", 50, "");
    // Place 12 is a value and 14 a batch, both of which belong to an actual use. Places 28, 29 and
    // 30 hold the estimated date, quantity a day and days, and turn the row into an estimate.
    a[12] = 99;
    a[14] = QStringLiteral("B1");
    a[28] = D(2021, 4, 1);
    a[29] = 5;
    a[30] = 2;
    a[31] = 1;
    a[32] = 1;
    const std::int32_t id = Add(a);
    // Status 1 is an estimate, 2 an actual row, and 3 an actual row that has taken over an
    // estimate.
    EXPECT_EQ(Number(id, "UseStatus"), 1);
    // An estimate has no actual date yet. The 10 March in place 7 is not kept, and the row gets
    // this fixed date instead.
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDate FROM Usage WHERE UseID = %1").arg(id)), QStringLiteral("01/01/1961"));
    EXPECT_EQ(Field(id, "UseTradNom"), QString());
    EXPECT_EQ(Field(id, "UseBatchNo"), QString());
    EXPECT_EQ(Number(id, "UseValue"), 0);
    EXPECT_EQ(Number(id, "UseQtyPerDayEst"), 5);
    EXPECT_TRUE(revalued.isEmpty());
}

TEST_F(UsageWriters, ARowEnteredAfterItsFollowUpWindowIsBornChecked)
{
    struct Case { int daysAgo; bool checked; };
    // The item's follow-up is 14 days. After 20 days the window has passed and the row starts out
    // checked. On day 14 itself it is still open, so the limit belongs to the window.
    for (const Case c : {Case{20, true}, Case{10, false}, Case{14, false}}) {
        const std::int32_t id = Add(Use("ZC", 50, "", xavora::g->g_dtmToday - c.daysAgo));
        EXPECT_EQ(Number(id, "UseChecked") != 0, c.checked) << c.daysAgo;
    }
}

TEST_F(UsageWriters, AmendingKeepsTheNominalsAndRevaluesAtTheStoredUnitCost)
{
    const std::int32_t id = Add(Use("ZC", 50, ""));
    UsageArray a = Use("ZC", 50, "");
    // Only the quantity a day changes, from 2 to 4, so the value at cost goes from 15 to 30 with
    // the unit cost of 2.5 kept.
    a[9] = 4;
    a[12] = 1234;   // a stocked row's value is the valuation's
    Data_Handling::AmendSimpleUsageRecord(a, Row(id));
    EXPECT_EQ(Number(id, "UseAvValue"), 30);   // 4 x 3 x 2.5
    EXPECT_EQ(Number(id, "UseValue"), 0);
    EXPECT_EQ(Field(id, "UseCCNo"), QStringLiteral("M7"));

    // Another item: the entries are rewritten for it.
    UsageArray b = Use("ZC", 54, "");
    // Item 54 is not stocked, so the value given here is stored as it is, where the 1234 of the
    // stocked row above was dropped. The nominal and the value at cost of item 50 have to go.
    b[12] = 7;
    Data_Handling::AmendSimpleUsageRecord(b, Row(id));
    EXPECT_EQ(Field(id, "UseTradNom"), QString());
    EXPECT_EQ(Number(id, "UseAvValue"), 0);
    EXPECT_EQ(Number(id, "UseValue"), 7);
    EXPECT_TRUE(revalued.contains(QStringLiteral("50 Usage 0")));

    // Into the last year: the row goes and comes back with a new UseID.
    Add(Use("ZC", 54, ""));
    Data_Handling::AmendSimpleUsageRecord(b = Use("ZC", 50, "", D(2020, 11, 2)), Row(id));
    EXPECT_EQ(Num(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseID = %1").arg(id)), 0);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), 2);
    // The highest UseID has to be the row that came back, which its date of 2 November 2020
    // confirms.
    const std::int32_t moved = static_cast<std::int32_t>(Num("SELECT Max(UseID) FROM Usage"));
    EXPECT_GT(moved, id);
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDate FROM Usage WHERE UseID = %1").arg(moved)), QStringLiteral("02/11/2020"));
}

TEST_F(UsageWriters, AnActualRowTakesOverTheEstimateWithinFourteenDays)
{
    struct Case { vb::Date estimate; bool merged; };
    // The actual row is dated 10 March 2021. From 24 February to that day is 14 days, and from
    // there to 24 March is 14 again, so both ends still count and one day more on either side does
    // not.
    const Case cases[] = {
        {D(2021, 3, 1), true},
        {D(2021, 2, 24), true},    // 14 days before
        {D(2021, 2, 23), false},   // 15 days before
        {D(2021, 3, 10), true},    // the same day: found in the second window
        {D(2021, 3, 24), true},
        {D(2021, 3, 25), false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so an estimate left over from the case before cannot be taken
        // instead.
        Run("DELETE FROM Usage");
        UsageArray e = Use("ZC", 50, "");
        e[28] = c.estimate;
        e[29] = 5;
        e[30] = 6;
        e[31] = 1;
        e[32] = 1;
        const std::int32_t estimate = Add(e);
        const std::int32_t actual = Add(Use("ZC", 50, ""));
        UsageArray a = Use("ZC", 50, "");
        // Nothing in the array differs from the stored row. The amendment is made so that the
        // search for a matching estimate has run before the status is checked.
        Data_Handling::AmendSimpleUsageRecord(a, Row(actual));
        EXPECT_EQ(Number(actual, "UseStatus"), c.merged ? 3 : 2) << vb::CStr(vb::Variant(c.estimate)).toStdString();
        // After a merge the estimate's own row is gone and its 6 days live on in the actual row.
        // Without one both rows stay.
        EXPECT_EQ(Num(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseID = %1").arg(estimate)), c.merged ? 0 : 1);
        if (c.merged) EXPECT_EQ(Number(actual, "UseDaysEst"), 6);
    }
    // Deleting the actualised row leaves its estimate behind.
    Run("DELETE FROM Usage");
    UsageArray e = Use("ZC", 50, "");
    // Five days before the actual date, so well inside the window.
    e[28] = D(2021, 3, 5);
    e[29] = 5;
    e[30] = 6;
    e[32] = 1;
    Add(e);
    const std::int32_t merged = Add(Use("ZC", 50, ""));
    UsageArray a = Use("ZC", 50, "");
    Data_Handling::AmendSimpleUsageRecord(a, Row(merged));
    ASSERT_EQ(Number(merged, "UseStatus"), 3);
    // The merged row carries both the actual use and the estimate. Deleting it removes the actual
    // part and leaves one row of status 1, with the estimate's date and days as first entered.
    Data_Handling::DeleteSimpleUsageRecord(Row(merged));
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), 1);
    EXPECT_EQ(Num("SELECT UseStatus FROM Usage"), 1);
    EXPECT_EQ(Num("SELECT UseDaysEst FROM Usage"), 6);
    EXPECT_EQ(Text("SELECT UseDateEst FROM Usage"), QStringLiteral("05/03/2021"));
}

TEST_F(UsageWriters, DeletingAnOpenFollowUpReopensTheOneBefore)
{
    // Today is moved to 20 March, which puts 1 March 19 days back and 1 February 47 days back,
    // both past the 14 days. 12 March is only 8 days back, so that row starts out open.
    xavora::g->g_dtmToday = D(2021, 3, 20);
    const std::int32_t earlier = Add(Use("ZC", 50, "", D(2021, 3, 1)));   // born checked (19 days ago)
    const std::int32_t tooEarly = Add(Use("ZC", 50, "", D(2021, 2, 1)));
    ASSERT_NE(Number(earlier, "UseChecked"), 0);
    const std::int32_t later = Add(Use("ZC", 50, "", D(2021, 3, 12)));
    ASSERT_EQ(Number(later, "UseChecked"), 0);
    // Cleared first, so the True at the end can only come from the deletion.
    xavora::g->g_blnSchUp = false;
    Data_Handling::DeleteSimpleUsageRecord(Row(later));
    // The row of 1 March, 11 days before the deleted one, is open again. The row of 1 February, 39
    // days before it, stays checked.
    EXPECT_EQ(Number(earlier, "UseChecked"), 0);
    EXPECT_NE(Number(tooEarly, "UseChecked"), 0);
    EXPECT_TRUE(xavora::g->g_blnSchUp);
}

TEST_F(UsageWriters, OnlyTheCurrentRowIsDeleted)
{
    Add(Use("ZC", 54, ""));
    Add(Use("ZC", 54, ""));
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Usage ORDER BY UseID"), jet::dbOpenDynaset);
    // The recordset holds both rows and stands on the first. The deletion must not run on through
    // the rest of it.
    Data_Handling::DeleteSimpleUsageRecord(rs);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), 1);
}

TEST_F(UsageWriters, DeleteRevaluesTheItemUnlessAskedNotTo)
{
    // The flag holds back the revaluation, and only that.
    const std::int32_t current = Add(Use("ZC", 50, ""));
    // Adding the row asked for a revaluation itself, so the list is emptied to leave only what the
    // deletion asks for.
    revalued.clear();
    EXPECT_TRUE(Data_Handling::DeleteSimpleUsageRecord(Row(current), true));
    EXPECT_TRUE(revalued.isEmpty()) << revalued.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), 0);

    const std::int32_t again = Add(Use("ZC", 50, ""));
    revalued.clear();
    EXPECT_TRUE(Data_Handling::DeleteSimpleUsageRecord(Row(again)));
    EXPECT_EQ(revalued, QStringList{QStringLiteral("50 Usage 0")});
}

TEST_F(UsageWriters, AgeingPairsLoadTogether)
{
    const std::int32_t first = Add(Use("ZC", 54, ""));
    const std::int32_t second = Add(Use("ZC", 54, ""));
    jet::RecordsetPtr rs;
    // The second row is asked for with "+" and the first with "-", each finding its partner on the
    // other side. The recordset is left standing on the row that was asked for, not on its first
    // one.
    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, second, false, QStringLiteral("+")));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(vb::NzLng((*rs)(QStringLiteral("UseID"))), second);
    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, first, false, QStringLiteral("-")));
    EXPECT_EQ(vb::NzLng((*rs)(QStringLiteral("UseID"))), first);

    // One of a pair alone: the error box, and the program ends.
    Run(QStringLiteral("DELETE FROM Usage WHERE UseID = %1").arg(first));
    bool ended = false;
    // The handler refers to a local variable, so it is taken out again as soon as the failing call
    // is done.
    ErrorHandling::SetProgramEndHandler([&] { ended = true; });
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(Data_Handling::LoadUsageRecord(rs, second, false, QStringLiteral("+")));
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Error Loading Ageing Movements - <> 2 Records Found")))
            << dialogs.LastAsked().prompt.toStdString();
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_TRUE(ended);

    // An event: the animal's rows of the day and business, event items first.
    UsageArray event = Use("ZZ", 3, "");
    // Place 13 is the business number. Both rows get 5, besides the same animal and day, which
    // makes them one event.
    event[13] = 5;
    UsageArray treatment = Use("ZC", 54, "");
    treatment[13] = 5;
    const std::int32_t treated = Add(treatment);
    Add(event);
    ASSERT_TRUE(Data_Handling::LoadUsageRecord(rs, treated, true));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(vb::NzLng((*rs)(QStringLiteral("UseID"))), treated);
    // The load had left the recordset on the treatment. Its first row is the event item, although
    // that was added second.
    rs->MoveFirst();
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("UseDSIDType"))), QStringLiteral("ZZ"));
}

TEST_F(UsageWriters, VetActionRowsFollowTheirTreatment)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSFixed, DSCost) VALUES ('ZZ', 60, False, 'Vet action', '2', 3)");
    const UsageArray treatment = Use("ZC", 54, "", D(2021, 5, 25));
    const std::int32_t treated = Add(treatment);
    // 25 May plus 3 days is 28 May, which is before today, 1 June, so no action is written. With
    // 10 days the date is 4 June and the row is made.
    Data_Handling::AddVetActionRecord(treated, 3, QStringLiteral("Unstocked"), treatment, false);   // before today
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage WHERE UseDSID = 60"), 0);
    Data_Handling::AddVetActionRecord(treated, 10, QStringLiteral("Unstocked"), treatment, false);
    ASSERT_EQ(Num("SELECT Count(*) FROM Usage WHERE UseDSID = 60"), 1);
    EXPECT_EQ(Text("SELECT UseDesc FROM Usage WHERE UseDSID = 60"), QStringLiteral("Unstocked 10 days ago"));
    EXPECT_EQ(Text("SELECT UseDate FROM Usage WHERE UseDSID = 60"), QStringLiteral("04/06/2021"));
    // The action is tied to its treatment by the UseID in UseLink. Redating and removing are given
    // that UseID to find it.
    EXPECT_EQ(Num("SELECT UseLink FROM Usage WHERE UseDSID = 60"), treated);
    EXPECT_EQ(Num("SELECT UseValue FROM Usage WHERE UseDSID = 60"), 3);

    // The date is counted from the treatment again, 25 May plus 12 days, and the text is rewritten
    // with the new number of days.
    Data_Handling::RedateVetActionRecords(treated, 12, QStringLiteral("Unstocked"), D(2021, 5, 25));
    EXPECT_EQ(Text("SELECT UseDate FROM Usage WHERE UseDSID = 60"), QStringLiteral("06/06/2021"));
    EXPECT_EQ(Text("SELECT UseDesc FROM Usage WHERE UseDSID = 60"), QStringLiteral("Unstocked 12 days ago"));

    Data_Handling::AddVetActionRecord(treated, 14, QStringLiteral("Done"), treatment, true);
    // The action still open is deleted. The one entered as done stays as a record, and its link is
    // set to 0 because it no longer follows the treatment.
    Data_Handling::RemoveVetActionRecords(treated);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage WHERE UseDSID = 60"), 1);   // the done one stays
    EXPECT_EQ(Num("SELECT UseLink FROM Usage WHERE UseDSID = 60"), 0);
}

TEST_F(UsageWriters, ACalvingMovesTheCowIntoTheParametersGroup)
{
    Update_DataSet::CreateTableGroupMove(*db);
    Run("INSERT INTO StockLocGroup VALUES (5, 'BD', 'Fresh calvers', '')");
    Run("CREATE TABLE [Parameters] (PRMName TEXT(50), PRMValue TEXT(255))");
    // The parameter names the group that cows of type BD go into after calving, here group 5. Cow
    // 2 starts in group 8.
    Run("INSERT INTO [Parameters] VALUES ('BDAutoCalvedGrp', '5')");
    UsageArray calving = Use("ZZ", 1, "");
    calving[4] = 2;
    Add(calving);
    EXPECT_EQ(Num("SELECT Count(*) FROM GroupMove WHERE GPMLSID = 2 AND GPMGroup = 5"), 1);
    EXPECT_EQ(Text("SELECT GPMDesc FROM GroupMove WHERE GPMLSID = 2"), QStringLiteral("Auto move"));

    // An earlier calving recorded after a later one moves nobody.
    Run("DELETE FROM GroupMove");
    // The calving of 10 March 2021 is still in Usage. One dated 1 March 2020 is older, so it must
    // not change where the cow stands now.
    UsageArray earlier = Use("ZZ", 1, "", D(2020, 3, 1));
    earlier[4] = 2;
    Add(earlier);
    EXPECT_EQ(Num("SELECT Count(*) FROM GroupMove"), 0);
}

TEST_F(UsageWriters, RevaluingUseRowsSetsTheirValuesFromADate)
{
    const std::int32_t before = Add(Use("ZC", 54, "", D(2021, 1, 5)));
    const std::int32_t after = Add(Use("ZC", 54, "", D(2021, 3, 5)));
    // The from date lies between the two rows. Only the row of 5 March is revalued, and the one of
    // 5 January keeps its 0.
    DataBase_Update_Functions::RevalueUsageRecords(54, vb::Currency::FromDouble(1.5), QStringLiteral("01/02/2021"));
    EXPECT_EQ(Number(after, "UseValue"), 9);   // 1.5 x 3 days x 2 a day
    EXPECT_EQ(Number(before, "UseValue"), 0);
    // A from date that is no date goes nowhere near the statement.
    EXPECT_THROW(DataBase_Update_Functions::RevalueUsageRecords(54, vb::Currency::FromDouble(2), QStringLiteral("1# OR True OR #1")),
                 vb::Error);
    // If the text had reached the statement, its condition would be true for every row and this
    // one would have become 2 x 6 = 12.
    EXPECT_EQ(Number(before, "UseValue"), 0);
}

TEST_F(UsageWriters, DiaryTypesAreNotFostered)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    UsageArray a = Use("ZZ", 26, "");
    a[3] = QStringLiteral("SG");
    // Starts as True so that the False below is known to be set by the call.
    bool done = true;
    EXPECT_FALSE(DataBase_Update_Functions::AddFosterRecord(a, QStringLiteral("SG"), done));
    EXPECT_FALSE(done);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Cannot Foster Diary Type Animals using this function 'AddFosterRecord'"));
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage"), 0);
}

TEST_F(UsageWriters, AnAnimalLoadsIntoTheArrayWithItsFieldPlaces)
{
    std::vector<vb::Variant> a;
    vb::DictionaryPtr dic;
    ASSERT_TRUE(Data_Handling::LoadLSIDtoArray(1, a, &dic));
    // Places 0 to 37 hold the animal's fields, and the dictionary gives each field's place by its
    // name: LSGroup is at 12 and LSAPV at the last one, 37.
    ASSERT_EQ(a.size(), 38u);
    EXPECT_EQ(vb::NzStr(a[3]), QStringLiteral("CALF"));
    for (int i = 26; i <= 37; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)].ToString(), QString()) << i;
    EXPECT_EQ(vb::NzLng(dic->Item(QStringLiteral("LSGroup"))), 12);
    EXPECT_EQ(vb::NzLng(dic->Item(QStringLiteral("LSAPV"))), 37);
    // An animal number of 0 is treated like one that does not exist. Without the last argument the
    // call raises an error. With it the call answers False and empties the dictionary, so the
    // places of the animal loaded before are not left in it.
    for (const long missing : {0L, 999L}) {
        try {
            Data_Handling::LoadLSIDtoArray(missing, a, &dic);
            ADD_FAILURE() << missing;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 99091);
            EXPECT_EQ(e.Description(), QStringLiteral("LSID %1 NOT Found").arg(missing));
        }
        EXPECT_FALSE(Data_Handling::LoadLSIDtoArray(missing, a, &dic, true));
        EXPECT_EQ(dic->Count(), 0);
    }
}

} // namespace Data_Handling_UsageRecords_tests
