// The event recorders of single animals on a small data set: refusals and
// their flags, the event code "LSP", the elements each recorder sets, and the
// follow-up records of abortions and pregnancy diagnoses.
#include "app/animals/rules/EventRecording.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace EventRecording_tests {

namespace {

using namespace Animal_Functions;

// Runs the recorders of single-animal events and checks their return values, flags, message boxes,
// usage arrays and the rows they write. The fixture creates the tables and holds the same five
// animals in memory, so a recorder is given a row number of that table together with a usage
// array. A test usually fills the array for one event, calls a recorder and reads the newest usage
// row back. Message boxes are answered by a script that must be prepared before the call that
// asks. Row counts add up within a test, because the calls in it share one usage table.
vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class EventRecording : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the statements below work on its data set.
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        // The numbers 100 to 104 must match the first element of the in-memory table below, since
        // recorders are given the table row but stored types are found by animal number.
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('BD', 100, 'UK100', 'C')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('BD', 101, 'UK101', 'B')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('BB', 102, 'UK102', 'C')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('BD', 103, 'UK103', 'C')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex) VALUES ('SE', 104, '#104', 'E')");
        // Items 50 and 51 serve as sires and 52 to 54 as events; the tests refer to them by these
        // numbers.
        Run("INSERT INTO Deadstock VALUES ('ZI', 50, False, 'Bull A', '', 'B')");
        Run("INSERT INTO Deadstock VALUES ('ZI', 51, False, 'Tup B', '', 'S')");
        Run("INSERT INTO Deadstock VALUES ('ZZ', 52, False, 'Aborted', 'A', 'B')");
        Run("INSERT INTO Deadstock VALUES ('ZZ', 53, False, 'On Heat', 'H', 'B')");
        Run("INSERT INTO Deadstock VALUES ('ZZ', 54, False, 'Vet Action Required', 'X', 'B')");
        // The service finder reads the sire and the semen's days of each item.
        Run("ALTER TABLE Deadstock ADD COLUMN DSAddInfo1 LONG");
        Run("ALTER TABLE Deadstock ADD COLUMN DSMilkQDays LONG");
        // Animals 100 (female, dairy), 101 (male), 102 (female, beef), 103 (female), 104 (a flock of ewes).
        animals = NewAnimalsTable(6, 5);
        // The columns are number, sex, kind letter and the name that message boxes show.
        const char* const rows[][4] = {{"100", "F", "C", "UK100"}, {"101", "M", "B", "UK101"},
                                       {"102", "F", "C", "UK102"}, {"103", "F", "C", "UK103"},
                                       {"104", "F", "E", "Flock 104"}};
        // The table counts from 1 and takes the element before the row, while this array counts
        // from 0, hence the two subtractions.
        for (int r = 1; r <= 5; ++r) {
            // The number is stored as an integer, not as text, because it is copied into usage
            // arrays as the animal's number.
            animals[1][r] = QString::fromLatin1(rows[r - 1][0]).toInt();
            for (int e = 2; e <= 4; ++e) animals[e][r] = QString::fromLatin1(rows[r - 1][e - 1]);
        }
        // This is the flock's head count; a group treatment of 2 a head becomes 40 through it.
        animals[6][5] = 20;
    }
    // A usage array of an event of the item for the animal of table row r.
    UsageArray Event(std::int32_t item, int r, vb::Date date = vb::DateSerial(2024, 3, 1))
    {
        UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = item;
        // This is BD whatever the row, so tests on the flock in row 5 must overwrite it with SE.
        u[3] = QStringLiteral("BD");
        u[4] = animals[1][r];
        // The record layer accepts this usage type; the last test puts X here to provoke its
        // error.
        u[5] = QStringLiteral("U");
        // Both dates start out equal, which makes it an event of a single day.
        u[7] = date;
        u[8] = date;
        return u;
    }
    // Counts the rows of all animals, so an expected number includes what earlier calls in the
    // same test wrote.
    long Rows() { return Long("SELECT COUNT(*) FROM Usage"); }
    QString Last(const char* field)
    {
        // The highest UseID is the newest row. When a recorder adds a follow-up, this reads the
        // follow-up and not the event itself.
        return Text(QStringLiteral("SELECT TOP 1 %1 FROM Usage ORDER BY UseID DESC").arg(QLatin1String(field)));
    }
    // Loads a stored row so that it can be handed to a recorder for amending.
    jet::RecordsetPtr Row(std::int32_t useID)
    {
        jet::RecordsetPtr rs;
        EXPECT_TRUE(Data_Handling::LoadUsageRecord(rs, useID));
        return rs;
    }

    AnimalsTable animals;
    // Handed over when an event is added, since there is then no stored row to amend.
    jet::RecordsetPtr none;
};

TEST_F(EventRecording, FemaleOnlyRecordersRefuseAMaleWithTheirTexts)
{
    // Wraps recorders with different argument lists in one call shape, so that a single loop can
    // try each of them with each code. The three references are the refusal, the PE flag and the
    // PE refusal.
    struct Recorder {
        const char* text;
        std::function<bool(const QString&, bool&, bool&, bool&)> call;
    };
    const vb::Variant q;
    // The lambdas capture this by reference, so refilling it in the loop changes what the next
    // call receives.
    UsageArray u;
    const std::vector<Recorder> recorders = {
        {"Cannot record 'On Heat' against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) { return RecordHeat(c, false, animals, 2, u, {}, none, r, pe, per); }},
        {"Cannot Record Californian Mastitis Test against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) { return RecordCMT(c, false, animals, 2, u, q, q, q, q, none, r, pe, per); }},
        {"Cannot Recorded Run against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) {
             return RecordRun(c, false, animals, 2, u, Day(2024, 3, 1), Day(2024, 3, 1), q, {}, none, r, pe, per);
         }},
        {"Cannot Record Mastitis against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) {
             return RecordMastitis(c, false, animals, 2, u, q, q, q, q, false, 2, none, r, pe, per);
         }},
        {"Cannot Dry Off a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) { return RecordDryOff(c, false, animals, 2, u, none, r, pe, per); }},
        {"Cannot Recorded Aborted against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) {
             return RecordAbortion(c, false, animals, QStringLiteral("BD"), 2, u, Day(2024, 3, 1), false, none, r, pe, per);
         }},
        {"Cannot Recorded PD against a Male.",
         [&](const QString& c, bool& r, bool& pe, bool& per) {
             return RecordPD(c, false, animals, 2, QStringLiteral("BD"), u, true, false, 5, {}, 0, 0, 0, vb::Date(), 0,
                             none, r, pe, false, per);
         }},
    };
    struct Code { const char* code; bool peFlags; };
    // The letters after PE matter on a refusal: PEABX sets both PE flags, while PEAB and PEXYZ
    // leave them false.
    const Code codes[] = {{"PEPBM", true}, {"PEABX", true}, {"PEPLW", true}, {"PEXYZ", false}, {"PEAB", false}, {"", false}};
    for (const Recorder& rec : recorders) {
        for (const Code& c : codes) {
            // A new script each round starts the count of boxes from zero.
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK);
            // The PE flags start as true, so the codes that expect false prove that the recorder
            // clears them.
            bool refused = false, pe = true, peRefused = true;
            u = Event(53, 2);
            EXPECT_FALSE(rec.call(QString::fromLatin1(c.code), refused, pe, peRefused)) << rec.text;
            EXPECT_TRUE(refused) << rec.text;
            EXPECT_EQ(pe, c.peFlags) << rec.text << c.code;
            EXPECT_EQ(peRefused, c.peFlags) << rec.text << c.code;
            // Stops the test here if no box appeared, because the next lines read the last one.
            ASSERT_EQ(dialogs.Asked().size(), 1u);
            EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Animal - UK101\r\r") + QString::fromLatin1(rec.text));
            EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
            // Buttons and icon share one number, so only the bits of the icon are compared.
            EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbInformation, forms::vbInformation);
        }
    }
    // Insemination refuses the same way but sets no flag.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // Starts as true, so the false below shows that the recorder clears it even for PEPBM.
    bool pe = true;
    EXPECT_FALSE(RecordInsemination(QStringLiteral("PEPBM"), false, animals, {}, 2, u, QStringLiteral("ZI"), 50,
                                    Day(2024, 3, 1), {}, {}, 0, {}, 0, none, pe));
    EXPECT_FALSE(pe);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Animal - UK101\r\rCannot Inseminate a Male."));
    // Covers 43 refused calls: seven recorders with six codes each, and the insemination.
    EXPECT_EQ(Rows(), 0);
}

TEST_F(EventRecording, DryingOffANonDairyCowForThePECode)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // Each flag starts opposite to the value expected after the first call.
    bool refused = true, pe = false, peRefused = false;
    UsageArray u = Event(53, 3);
    EXPECT_FALSE(RecordDryOff(QStringLiteral("PEPBM"), false, animals, 3, u, none, refused, pe, peRefused));
    // The general refusal flag stays false here; unlike the refusal of a male, this one is
    // reported only through the PE refusal flag.
    EXPECT_FALSE(refused);
    EXPECT_TRUE(pe);
    EXPECT_TRUE(peRefused);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Animal - UK102\r\rCannot Dry Off a Non-Dairy Cow."));
    // Another code dries the same cow off; a dairy cow with the PE code too.
    EXPECT_TRUE(RecordDryOff(QStringLiteral("PEPSM"), false, animals, 3, u, none, refused, pe, peRefused));
    EXPECT_TRUE(pe);
    // The flag was true from the first call, so an accepted event has to clear it.
    EXPECT_FALSE(peRefused);
    u = Event(53, 1);
    EXPECT_TRUE(RecordDryOff(QStringLiteral("PEPBM"), false, animals, 1, u, none, refused, pe, peRefused));
    // Only the two accepted calls wrote a row.
    EXPECT_EQ(Rows(), 2);
    // Still the one box from the refusal, so neither accepted call asked anything.
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST_F(EventRecording, AnAnimalBeingBoughtInIsOnlyPrepared)
{
    const QString lsp = QStringLiteral("LSP");
    const vb::Variant q(1);
    bool r = false, pe = false, per = false, f1 = false, f2 = false;
    UsageArray u = Event(53, 1);
    EXPECT_TRUE(RecordCMT(lsp, false, animals, 1, u, q, q, q, q, none, r, pe, per));
    // The values of the quarters are put into the array even though no row is written, so the
    // caller can write the event later.
    EXPECT_EQ(u[33].ToLong(), 1);
    // A fresh array keeps elements of the previous recorder from being taken for those of the
    // next.
    u = Event(53, 1);
    EXPECT_TRUE(RecordMastitis(lsp, false, animals, 1, u, q, q, q, q, true, 3, none, r, pe, per));
    // This is the true passed to the mastitis recorder, stored as 1; passing false gives 0 in the
    // last test.
    EXPECT_EQ(u[26].ToLong(), 1);
    EXPECT_TRUE(RecordDryOff(lsp, false, animals, 1, u, none, r, pe, per));
    EXPECT_TRUE(RecordInsemination(lsp, false, animals, QStringLiteral("BX"), 1, u, QStringLiteral("ZI"), 50,
                                   Day(2024, 3, 1), {}, QStringLiteral("AI"), 7, QStringLiteral("BATCH"), 3, none, pe));
    // Element 26 was in use just before, so a size of 25 shows that the insemination does not keep
    // the larger array.
    EXPECT_EQ(u.size(), 25u);
    EXPECT_EQ(u[3].ToString(), QStringLiteral("BX"));   // the type given, not the record's
    EXPECT_EQ(u[9].ToLong(), 1);                       // no straws given
    EXPECT_EQ(u[14].ToString(), QStringLiteral("BATCH"));
    EXPECT_TRUE(RecordTreatment(lsp, false, false, animals, QStringLiteral("BX"), 1, u, QStringLiteral("ZM"), 41,
                                Day(2024, 3, 1), false, false, 5, 3, {}, 0, {}, 0, 0, {}, none, pe));
    EXPECT_TRUE(RecordCostedTreatment(lsp, false, false, animals, QStringLiteral("BX"), 1, u, QStringLiteral("ZM"), 41,
                                      Day(2024, 3, 1), false, true, true, {}, 0, {}, 0, {}, false, 5,
                                      vb::Currency::FromDouble(12), none, pe, q, q, q, q));
    u = Event(53, 1);
    EXPECT_TRUE(RecordQuarterEvent(lsp, false, {}, {}, u, q, q, q, q, 9, none, pe));
    // Seven recorders returned true without writing anything, so true means that the event was
    // accepted, not that a row exists.
    EXPECT_EQ(Rows(), 0);
    u = Event(54, 1);
    // This recorder answers the code with false instead of preparing the array, and it writes
    // nothing either.
    EXPECT_FALSE(RecordVetActionRequired(lsp, false, {}, {}, u, {}, true, none, f1, pe, f2));
    EXPECT_EQ(Rows(), 0);
    // A recorder that does not know the code writes the event.
    u = Event(53, 1);
    EXPECT_TRUE(RecordHeat(lsp, false, animals, 1, u, {}, none, r, pe, per));
    EXPECT_EQ(Rows(), 1);
}

TEST_F(EventRecording, RunsDiagnosesAndThePEFlag)
{
    bool r = false, pe = false, per = false;
    struct Run { vb::Date last; long days; };
    // Both end days count: 1 March to 1 March is 1 day, and 1 March to 10 March is 10.
    for (const Run& c : {Run{Day(2024, 3, 1), 1}, Run{Day(2024, 3, 10), 10}}) {
        UsageArray u = Event(53, 1);
        // PEXX is enough to set the PE flag once the run is written, whereas PEXYZ left it false
        // in the refusals above.
        ASSERT_TRUE(RecordRun(QStringLiteral("PEXX"), false, animals, 1, u, Day(2024, 3, 1), c.last, 4,
                              QStringLiteral("Ran"), none, r, pe, per));
        EXPECT_TRUE(pe);
        EXPECT_EQ(Last("UseDays").toLong(), c.days);
        EXPECT_EQ(Last("UseDSLoc"), QStringLiteral("4"));
    }
    // Positive in weeks: 35 days; negative: 1.
    UsageArray u = Event(3, 1);
    // The true before the last argument marks the 5 as weeks, so 5 times 7 gives 35 days. The
    // amendment further down passes false there and its 40 is stored as given.
    ASSERT_TRUE(RecordPD(QString(), false, animals, 1, QStringLiteral("BD"), u, true, false, 5, QStringLiteral("PD+"),
                         0, 0, 0, vb::Date(), 0, none, r, pe, true, per));
    EXPECT_FALSE(pe);
    EXPECT_EQ(Last("UseDays"), QStringLiteral("35"));
    EXPECT_EQ(Last("UseSubType"), QStringLiteral("+"));
    u = Event(3, 1);
    // A service is asked for and a sire is given, but the negative result wins: the days become 1
    // whatever was passed, and no service follows.
    ASSERT_TRUE(RecordPD(QString(), false, animals, 1, QStringLiteral("BD"), u, false, true, 5, {}, 0, 50, 0,
                         Day(2024, 1, 1), 0, none, r, pe, true, per));
    EXPECT_EQ(Last("UseDays"), QStringLiteral("1"));
    EXPECT_EQ(Last("UseSubType"), QStringLiteral("-"));
    // Two runs and two diagnoses.
    EXPECT_EQ(Rows(), 4);   // no service for a negative diagnosis

    // Amending sets no PE flag.
    const std::int32_t id = Last("UseID").toInt();
    jet::RecordsetPtr rs = Row(id);
    u = Event(3, 1);
    ASSERT_TRUE(RecordPD(QStringLiteral("PEPBM"), true, animals, 1, QStringLiteral("BD"), u, true, false, 40,
                         QStringLiteral("Amended"), 0, 0, 0, vb::Date(), 0, rs, r, pe, false, per));
    EXPECT_FALSE(pe);
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDays FROM Usage WHERE UseID = %1").arg(id)), QStringLiteral("40"));
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseID = %1").arg(id)), QStringLiteral("Amended"));
    // The count is unchanged, because the amendment rewrites the row in place.
    EXPECT_EQ(Rows(), 4);
}

TEST_F(EventRecording, APositiveDiagnosisWithASireWritesTheService)
{
    bool r = false, pe = false, per = false;
    UsageArray u = Event(3, 1);
    ASSERT_TRUE(RecordPD(QStringLiteral("PEALM"), false, animals, 1, QStringLiteral("BD"), u, true, true, 60, {}, 50,
                         50, 0, Day(2024, 1, 2), 9, none, r, pe, false, per));
    EXPECT_TRUE(pe);
    // The diagnosis is written first and the service after it, so the checks below read the
    // service.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Last("UseDesc"), QStringLiteral("System Generated by PD+"));
    EXPECT_EQ(Last("UseDSIDType"), QStringLiteral("ZI"));
    EXPECT_EQ(Last("UseDSID"), QStringLiteral("50"));
    EXPECT_EQ(Last("UseNAID"), QStringLiteral("9"));
    EXPECT_EQ(Last("UseDSLoc"), QStringLiteral("1"));
    // The date is the one passed in, day first. Counting 60 days back from 1 March 2024 would have
    // given 1 January instead.
    EXPECT_EQ(Last("UseDate"), QStringLiteral("02/01/2024"));

    // A flock's earlier service by the same sire gives way to the generated one.
    UsageArray service = Event(51, 5, Day(2023, 11, 1));
    // The helper fills in ZZ for events; a service needs the type of the sire's item.
    service[1] = QStringLiteral("ZI");
    service[3] = QStringLiteral("SE");
    std::int32_t earlier = 0;
    // The new row's number comes back through the last argument, and the diagnosis needs it to
    // know which service to replace.
    Data_Handling::CreateSimpleUsageRecord(service, nullptr, false, false, false, &earlier);
    u = Event(3, 5);
    u[3] = QStringLiteral("SE");
    ASSERT_TRUE(RecordPD(QString(), false, animals, 5, QStringLiteral("SE"), u, true, true, 8, {}, 51, 51, earlier,
                         Day(2023, 11, 20), 0, none, r, pe, true, per));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseID = %1").arg(earlier)), 0);
    // Three rows were written for the flock and the earlier service was removed, which leaves the
    // diagnosis and the generated service.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 104"), 2);
}

TEST_F(EventRecording, AbortionsAreFollowedByACalvingOrANegativeDiagnosis)
{
    bool r = false, pe = false, per = false;
    // No service found.
    UsageArray u = Event(52, 1, Day(2024, 3, 6));
    ASSERT_TRUE(RecordAbortion(QString(), false, animals, QStringLiteral("BD"), 1, u, Day(2024, 3, 6), false, none, r,
                               pe, per));
    // The abortion itself and its follow-up.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Last("UseDesc"), QStringLiteral("Aborted - No of Weeks Unknown."));
    // With false after the date the follow-up is item 3, a negative diagnosis; with true, as in
    // the loop below, it is item 1.
    EXPECT_EQ(Last("UseDSID"), QStringLiteral("3"));
    EXPECT_EQ(Last("UseSubType"), QStringLiteral("-"));

    // A service in the calendar week before: the singular; three weeks: the plural.
    struct Case { vb::Date service; const char* text; };
    // Weeks are counted by the calendar: 29 February to 6 March is only 6 days but crosses into
    // the next week, so it counts as 1. From 14 February it is 21 days, which gives 3.
    const Case cases[] = {{Day(2024, 2, 29), "Aborted at 1 week."}, {Day(2024, 2, 14), "Aborted at 3 weeks."}};
    // Row 4 is animal 103, the one whose rows are deleted after each round.
    const int row = 4;
    for (const Case& c : cases) {
        UsageArray s = Event(50, row, c.service);
        s[1] = QStringLiteral("ZI");
        Data_Handling::CreateSimpleUsageRecord(s);
        u = Event(52, row, Day(2024, 3, 6));
        ASSERT_TRUE(RecordAbortion(QStringLiteral("PEABQ"), false, animals, QStringLiteral("BD"), row, u,
                                   Day(2024, 3, 6), true, none, r, pe, per));
        EXPECT_TRUE(pe);
        EXPECT_EQ(Last("UseDesc"), QString::fromLatin1(c.text));
        EXPECT_EQ(Last("UseDSID"), QStringLiteral("1"));   // the calving
        // Without this, the service of 29 February would still be stored in the second round,
        // nearer to the abortion than the one of 14 February.
        Run("DELETE FROM Usage WHERE UseLSID = 103");
    }
    // A calving between the service and the abortion hides the service.
    UsageArray s = Event(50, 4, Day(2024, 1, 10));
    s[1] = QStringLiteral("ZI");
    Data_Handling::CreateSimpleUsageRecord(s);
    // 1 February lies between the service of 10 January and the abortion of 6 March, so that
    // service belongs to a pregnancy already ended.
    UsageArray calving = Event(1, 4, Day(2024, 2, 1));
    Data_Handling::CreateSimpleUsageRecord(calving);
    u = Event(52, 4, Day(2024, 3, 6));
    ASSERT_TRUE(RecordAbortion(QString(), false, animals, QStringLiteral("BD"), 4, u, Day(2024, 3, 6), false, none, r,
                               pe, per));
    EXPECT_EQ(Last("UseDesc"), QStringLiteral("Aborted - No of Weeks Unknown."));
}

TEST_F(EventRecording, TreatmentQuantitiesAndValuesPerAnimalAndPerGroup)
{
    bool pe = false;
    UsageArray u;
    // Overall 10 for the 5 animals of the table: 2 each.
    ASSERT_TRUE(RecordTreatment(QString(), false, false, animals, {}, 1, u, QStringLiteral("ZM"), 41, Day(2024, 3, 1),
                                false, true, 10, 3, QStringLiteral("Wormed"), 0, QStringLiteral("B1"), 2, 0, {}, none,
                                pe));
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("2"));
    EXPECT_EQ(Last("UseDays"), QStringLiteral("3"));
    // No type was passed, so it is taken from the stored animal.
    EXPECT_EQ(Last("UseLSIDType"), QStringLiteral("BD"));
    // A group record of 20 at 2 a head: 40 and size 20.
    ASSERT_TRUE(RecordTreatment(QString(), true, false, animals, {}, 5, u, QStringLiteral("ZM"), 41, Day(2024, 3, 1),
                                false, false, 2, 1, {}, 0, {}, 0, 0, QStringLiteral("Red"), none, pe));
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("40"));
    EXPECT_EQ(Last("UseLSSize"), QStringLiteral("20"));
    EXPECT_EQ(Last("UseIDMark"), QStringLiteral("Red"));
    // The explicit size wins.
    ASSERT_TRUE(RecordTreatment(QString(), true, false, animals, {}, 5, u, QStringLiteral("ZM"), 41, Day(2024, 3, 1),
                                true, false, 2, 1, {}, 0, {}, 0, 12, {}, none, pe));
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("24"));

    // A value given for 10 head, recorded for the group of 20.
    ASSERT_TRUE(RecordCostedTreatment(QString(), true, false, animals, {}, 5, u, QStringLiteral("ZM"), 41,
                                      Day(2024, 3, 1), false, true, true, {}, 0, {}, 10, {}, true, 7,
                                      vb::Currency::FromDouble(100), none, pe, 0, 0, 0, 0));
    EXPECT_EQ(Last("UseValue").toDouble(), 200.0);
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("7"));
    // An individual animal: value shared over the 5 animals unless an explicit size is set.
    ASSERT_TRUE(RecordCostedTreatment(QString(), false, false, animals, {}, 1, u, QStringLiteral("ZM"), 41,
                                      Day(2024, 3, 1), false, true, true, {}, 0, {}, 0, {}, true, 10,
                                      vb::Currency::FromDouble(50), none, pe, 1, 0, 0, 1));
    EXPECT_EQ(Last("UseValue").toDouble(), 10.0);
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("2"));
    EXPECT_EQ(Last("UseQuarterBR"), QStringLiteral("1"));
    // The same call with only the flag after the date changed to true: nothing is divided, and 50
    // and 10 are stored in full.
    ASSERT_TRUE(RecordCostedTreatment(QString(), false, false, animals, {}, 1, u, QStringLiteral("ZM"), 41,
                                      Day(2024, 3, 1), true, true, true, {}, 0, {}, 0, {}, true, 10,
                                      vb::Currency::FromDouble(50), none, pe, 1, 0, 0, 1));
    EXPECT_EQ(Last("UseValue").toDouble(), 50.0);
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("10"));

    // The general event array.
    FillEventUsageArray(u, QStringLiteral("ZZ"), 53, 100, Day(2024, 3, 1), QStringLiteral("Heat"), 3, true,
                        vb::Currency::FromDouble(4.5), QString());
    EXPECT_EQ(u.size(), 25u);
    EXPECT_EQ(u[3].ToString(), QStringLiteral("BD"));
    EXPECT_EQ(u[12].ToDouble(), 4.5);
    // With LSP the type is left blank instead of being read from animal 100, and the false keeps
    // the value out of element 12.
    FillEventUsageArray(u, QStringLiteral("ZZ"), 53, 100, Day(2024, 3, 1), {}, 3, false, {}, QStringLiteral("LSP"));
    EXPECT_EQ(u[3].ToString(), QString());
    EXPECT_TRUE(u[12].IsEmpty());
}

TEST_F(EventRecording, AmendingALinkedVetActionAsksFirst)
{
    // The two outer flags start as true, so the checks below show that the recorder clears them.
    bool f1 = true, pe = false, f2 = true;
    UsageArray heat = Event(53, 1, Day(2024, 3, 1));
    std::int32_t heatID = 0;
    Data_Handling::CreateSimpleUsageRecord(heat, nullptr, false, false, false, &heatID);
    UsageArray u = Event(54, 1, Day(2024, 3, 2));
    u[11] = QStringLiteral("Check her");
    ASSERT_TRUE(RecordVetActionRequired(QStringLiteral("PEX"), false, {}, {}, u, {}, true, none, f1, pe, f2));
    EXPECT_TRUE(pe);
    EXPECT_FALSE(f1);
    EXPECT_FALSE(f2);
    const std::int32_t id = Last("UseID").toInt();
    EXPECT_EQ(Last("UseChecked"), QStringLiteral("True"));
    // The link is set directly in the table, to give the amendments below something to ask about.
    Run(QStringLiteral("UPDATE Usage SET UseLink = %1 WHERE UseID = %2").arg(heatID).arg(id));

    // The name and date are those of the linked heat of 1 March, not of the vet action dated 2
    // March. The year is shown with two digits.
    const QString question = QStringLiteral(
        "This Vet Action Required record is linked to a 'On Heat' record on 01/03/24.\r\n"
        "Changing it will not break this link - Are you sure you wish to save your changes?");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        u = Event(54, 1, Day(2024, 3, 2));
        u[11] = QStringLiteral("Changed");
        // Cancel makes the recorder return false and leaves the stored description as it was.
        EXPECT_FALSE(RecordVetActionRequired(QString(), true, {}, {}, u, {}, false, Row(id), f1, pe, f2));
        EXPECT_FALSE(pe);
        EXPECT_EQ(dialogs.LastAsked().prompt, question);
        EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Amend Vet Action Requiured"));
        // The second button is the default, so pressing Enter on the question cancels the change.
        EXPECT_EQ(dialogs.LastAsked().buttons,
                  forms::vbOKCancel | forms::vbQuestion | forms::vbDefaultButton2);
        EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseID = %1").arg(id)), QStringLiteral("Check her"));
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // The array still carries the text "Changed" from the cancelled attempt. OK saves it and
        // keeps the link.
        EXPECT_TRUE(RecordVetActionRequired(QString(), true, {}, {}, u, {}, false, Row(id), f1, pe, f2));
        EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseID = %1").arg(id)), QStringLiteral("Changed"));
        EXPECT_EQ(Long(QStringLiteral("SELECT UseLink FROM Usage WHERE UseID = %1").arg(id)), heatID);
    }
    // Unchanged date and description: no question.
    forms::ScriptedDialogs dialogs;
    // The array now matches the stored date and description. Only the checked mark differs from
    // the call before, and that alone raises no question.
    EXPECT_TRUE(RecordVetActionRequired(QString(), true, {}, {}, u, {}, true, Row(id), f1, pe, f2));
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(EventRecording, QuarterAndQuantityEvents)
{
    bool pe = true, f1 = true, f2 = true;
    UsageArray u = Event(53, 1);
    ASSERT_TRUE(RecordEventQuantityFlags(QString(), false, {}, {}, u, QStringLiteral("12.5"), none, pe, f1, f2));
    // All three started as true, so a plain event has to clear them.
    EXPECT_FALSE(pe || f1 || f2);
    EXPECT_EQ(Last("UseQtyPerDay"), QStringLiteral("12.5"));
    u = Event(53, 1);
    // Cut down on purpose: the recorder must enlarge the array to 37 before it can place the
    // quarters, which lie beyond element 25.
    u.resize(25);
    ASSERT_TRUE(RecordQuarterEvent(QString(), false, {}, {}, u, 1, 2, 3, 4, 6, none, pe));
    EXPECT_EQ(u.size(), 37u);
    // The third of the four quarter values goes to this field.
    EXPECT_EQ(Last("UseQuarterBL"), QStringLiteral("3"));
    EXPECT_EQ(Last("UseDSLoc"), QStringLiteral("6"));
    u = Event(53, 1);
    ASSERT_TRUE(RecordMastitis(QString(), false, animals, 1, u, 1, 0, 0, 0, false, 3, none, f1, pe, f2));
    EXPECT_EQ(Last("UseDSLoc"), QStringLiteral("3"));
    // The false passed before the 3 is stored as 0.
    EXPECT_EQ(Last("UseAddInfo1"), QStringLiteral("0"));
    // An error of the record layer passes to the caller unchanged.
    u = Event(53, 1);
    // A usage type that the record layer cannot handle, used to make it raise its error from
    // beneath the recorder.
    u[5] = QStringLiteral("X");
    try {
        // If nothing is raised, the next statement reports a failure, so a recorder that swallowed
        // the error would be noticed.
        RecordEvent(QString(), false, {}, {}, u, none, pe);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 2056);
        EXPECT_EQ(e.Description(), QStringLiteral("Can't handle usage type X"));
    }
}

} // namespace

} // namespace EventRecording_tests
