// The herd's valid milk-recording dates: which cows count for which
// enterprise, the head-count threshold, cell-count-only days, the fallback to
// every date, the object's cache, and the picker lists.
#include "libs/animals/milk/MilkCommon.h"
#include "libs/animals/milk/tests/MilkHerd.h"

#include "libs/shared/state/Declarations.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

class CAniHandlingMilkDates : public milk_test::MilkHerd {
protected:
    static QStringList dates(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << vb::Format(rs->Fields(QStringLiteral("MADate")).Value(), QStringLiteral("dd/mm/yy"));
        return out;
    }
    static QStringList picker(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const long code = static_cast<long>(rs->Fields(QStringLiteral("Code")).Value().ToDouble());
            const QString text = rs->Fields(QStringLiteral("FullDescription")).Value().ToString().trimmed();
            EXPECT_EQ(vb::Format(vb::Variant(vb::Date(double(code))), QStringLiteral("dd/mm/yy")), text.right(8));
            out << text;
        }
        return out;
    }
    // A complete recording (a yield and a fat percentage).
    void complete(int id, vb::Date when) { rec(id, when, 20, 0, 0, 4.0); }
    // A caller's snapshot of every recording, as the udder-health run reads them.
    jet::RecordsetPtr recordingsRead()
    {
        return db->OpenRecordset(QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, "
                                                "MALactose, MACellCount FROM MilkAn"),
                                 jet::dbOpenSnapshot);
    }
    // The cattle recording days by enterprise: "IORD QORD" by day number
    // (with blnGiven, worked out afresh from recordingsRead()).
    std::map<long, QString> countedDays(bool blnGiven = false)
    {
        CAniHandling h;
        if (blnGiven) {
            g->g_rsRecordingsByEnterprise = nullptr;
            h.ReadRecordingsFrom(recordingsRead());
        }
        h.GetMilkRecordingDatesRS("B1", false);
        auto& rs = *g->g_rsRecordingsByEnterprise;
        std::map<long, QString> counted;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            counted[milk::DayNumber(vb::CDate(rs(QStringLiteral("MADate"))))] =
                QStringLiteral("%1 %2").arg(vb::NzDbl(rs(QStringLiteral("IORD")))).arg(vb::NzDbl(rs(QStringLiteral("QORD"))));
        return counted;
    }
    // The cattle recording days by enterprise worked out afresh, a row each:
    // "<day> <enterprise> <IORD>" in the table's order, the day in the picture
    // given (left out without one).
    QStringList enterpriseRows(const QString& dayPicture = QString())
    {
        g->g_rsRecordingsByEnterprise = nullptr;
        CAniHandling h;
        h.GetMilkRecordingDatesRS("B1", false);
        auto& rs = *g->g_rsRecordingsByEnterprise;
        QStringList rows;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            rows << (dayPicture.isEmpty() ? QString() : vb::Format(rs(QStringLiteral("MADate")), dayPicture) + QLatin1Char(' ')) +
                        rs(QStringLiteral("LSIDTypeAtRecording")).ToString() +
                        QStringLiteral(" %1").arg(vb::NzDbl(rs(QStringLiteral("IORD"))));
        return rows;
    }
};

TEST_F(CAniHandlingMilkDates, CowsCountForTheirEnterpriseAtTheRecording)
{
    for (int id : {1, 2, 3, 4, 5, 6}) animal(id);
    for (int id : {1, 2, 3, 4, 5}) move(id, day(2020, 1, 1));
    move(4, day(2022, 2, 1), "B2");            // moved to another stock type
    move(5, day(2022, 1, 15), "B1", "Y");      // sold
    complete(1, day(2022, 3, 1));
    complete(2, day(2022, 3, 1));
    complete(4, day(2022, 3, 1));
    complete(1, day(2022, 3, 8));
    complete(5, day(2022, 3, 8));
    complete(6, day(2022, 3, 8));              // no management movement
    for (int id : {1, 2, 3}) rec(id, day(2022, 3, 15), 0, 0, 0, 0, 0, 0, 120);   // cell counts only

    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), (QStringList{"08/03/22", "01/03/22"}));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", true)), (QStringList{"15/03/22", "08/03/22", "01/03/22"}));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B2", false)), QStringList{"01/03/22"});
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("b1", false)).isEmpty());   // codes compared exactly

    // More cows than the head count: one complete recording is no longer enough.
    parameter("BMHdForValidRec", "1");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", true)), (QStringList{"15/03/22", "01/03/22"}));
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("B2", false)).isEmpty());
}

// Every row of the shared table: day, enterprise at the recording, IORD, QORD.
TEST_F(CAniHandlingMilkDates, EachRecordingCountsUnderItsNewestManagementMovement)
{
    complete(1, day(2022, 1, 10));
    move(1, day(2020, 1, 1));
    move(1, day(2022, 2, 1), "B2");            // two moves on one day with the same sub-type:
    move(1, day(2022, 2, 1), "B3");            // the higher enterprise
    complete(1, day(2022, 2, 1));              // a move on the recording's own day counts
    rec(1, day(2022, 2, 15), 20);              // a yield alone: not analysed
    rec(1, day(2022, 2, 22), 0, 0, 0, 0, 0, 0, 150);   // a cell count alone
    move(2, day(2022, 2, 1), "B2", "C");       // the higher sub-type wins over the higher enterprise
    move(2, day(2022, 2, 1), "B4", "A");
    complete(2, day(2022, 2, 1));
    move(3, day(2020, 1, 1));
    move(3, day(2022, 2, 1), "B1", "Y");       // sold on the recording's day
    complete(3, day(2022, 1, 10));
    complete(3, day(2022, 2, 1));
    move(4, day(2021, 6, 1), "B1", "Z");       // died, then brought back
    move(4, day(2022, 1, 20), "B2");
    complete(4, day(2022, 1, 10));
    complete(4, day(2022, 2, 1));
    run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate) "
        "VALUES ('B1', 5, 'D', 'A', #01/01/2020#)");   // not a management movement
    move(5, day(2022, 3, 1));                  // after the recording
    complete(5, day(2022, 2, 1));
    move(6, day(2020, 1, 1), "");
    complete(6, day(2022, 2, 1));

    const auto table = [&] {
        g->g_rsRecordingsByEnterprise = nullptr;
        CAniHandling h;
        h.GetMilkRecordingDatesRS("B1", false);
        auto& rs = *g->g_rsRecordingsByEnterprise;
        QStringList rows;
        double previous = 1e9;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const vb::Date d = vb::CDate(rs(QStringLiteral("MADate")));
            EXPECT_LE(d.serial, previous);   // newest first
            previous = d.serial;
            const vb::Variant ent = rs(QStringLiteral("LSIDTypeAtRecording"));
            rows << vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) + QLatin1Char(' ') +
                        (ent.IsNull() ? QStringLiteral("null") : QLatin1Char('[') + ent.ToString() + QLatin1Char(']')) +
                        QStringLiteral(" %1 %2").arg(vb::NzDbl(rs(QStringLiteral("IORD"))))
                            .arg(vb::NzDbl(rs(QStringLiteral("QORD"))));
        }
        rows.sort();
        return rows.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(table(), "2022-01-10 [B1] 2 0, 2022-02-01 [B2] 2 0, 2022-02-01 [B3] 1 0, 2022-02-01 [] 1 0, "
                       "2022-02-22 [B3] 0 1");
    // Analyses more than ten weeks old: every recording counts.
    rec(1, day(2022, 6, 1), 20);
    EXPECT_EQ(table(), "2022-01-10 [B1] 2 0, 2022-02-01 [B2] 2 0, 2022-02-01 [B3] 1 0, 2022-02-01 [] 1 0, "
                       "2022-02-15 [B3] 0 0, 2022-02-22 [B3] 0 1, 2022-06-01 [B3] 0 0");
    // A newer analysis on a row without an animal makes the analyses recent
    // again; the row itself is no recording.
    run(QStringLiteral("INSERT INTO MilkAn (MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount) "
                       "VALUES (%1, 20, 0, 0, 4, 0, 0, 0)")
            .arg(ulvshared::SqlDate(day(2022, 6, 2))));
    EXPECT_EQ(table(), "2022-01-10 [B1] 2 0, 2022-02-01 [B2] 2 0, 2022-02-01 [B3] 1 0, 2022-02-01 [] 1 0, "
                       "2022-02-22 [B3] 0 1");
}

// Recordings and movements read out of day order, and animals interleaved,
// come out alike whether the animal numbers lie close together or far apart.
TEST_F(CAniHandlingMilkDates, RecordingsAndMovementsAreTakenInAnimalAndDayOrder)
{
    for (const int far : {3, 3000000}) {
        run("DELETE FROM MilkAn");
        run("DELETE FROM Movements");
        const int first = 2, second = far;
        complete(second, day(2022, 3, 1));
        complete(first, day(2022, 3, 1));
        move(first, day(2022, 2, 1), "B2");
        move(second, day(2022, 2, 1), "B3");
        complete(first, day(2022, 1, 10));
        move(first, day(2020, 1, 1));
        move(second, day(2020, 1, 1), "B2");
        complete(second, day(2022, 1, 10));
        complete(second, day(2022, 2, 1));
        QStringList rows = enterpriseRows(QStringLiteral("yyyy-mm-dd"));
        rows.sort();
        EXPECT_EQ(rows.join(QStringLiteral(", ")).toStdString(),
                  "2022-01-10 B1 1, 2022-01-10 B2 1, 2022-02-01 B3 1, 2022-03-01 B2 1, 2022-03-01 B3 1")
            << "second animal " << far;
    }
}

// Movement codes are compared as the engine compares text: case ignored.
TEST_F(CAniHandlingMilkDates, MovementCodesFollowTheEnginesTextRules)
{
    run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate) "
        "VALUES ('B1', 1, 'm', 'A', #01/01/2022#)");   // a management movement in lower case
    complete(1, day(2022, 2, 1));
    move(2, day(2022, 1, 1), "B1", "y");           // sold, in lower case
    complete(2, day(2022, 2, 1));
    move(4, day(2022, 1, 1), "b2");                // the higher enterprise with case ignored
    move(4, day(2022, 1, 1), "B3");
    complete(4, day(2022, 2, 1));

    QStringList rows = enterpriseRows();
    rows.sort();
    EXPECT_EQ(rows.join(QStringLiteral(", ")).toStdString(), "B1 1, B3 1");
    jet::TableDefs& defs = g->DBDll->TableDefs();
    for (long i = 0; i < defs.Count(); ++i)   // the working table is gone
        EXPECT_FALSE(defs.Item(i)->Name().startsWith(QStringLiteral("TEMP_RECS_BY_ENT")));
}

// A movement before the calendar's day nought has a key with a minus sign,
// and keys are compared as texts: of two such movements the one whose digits
// after the sign read higher counts (here the older), and a movement from day
// nought on counts over one before it.
TEST_F(CAniHandlingMilkDates, MovementsBeforeDayNoughtCompareByTheirKeysText)
{
    move(1, day(1899, 12, 20), "B2");
    move(1, day(1899, 12, 25), "B3");
    complete(1, day(2022, 2, 1));
    move(2, day(1899, 12, 20), "B4");
    move(2, day(2020, 1, 1), "B1");
    complete(2, day(2022, 2, 1));
    QStringList rows = enterpriseRows();
    rows.sort();
    EXPECT_EQ(rows.join(QStringLiteral(", ")).toStdString(), "B1 1, B2 1");
}

// Enterprises written in two cases on one day are one row of the shared
// table, as the engine groups text; each day's other enterprises keep theirs.
TEST_F(CAniHandlingMilkDates, EnterprisesDifferingInCaseShareTheirDaysRow)
{
    const char* const types[] = {"b2", "B2", "B1", "b2", "B3"};
    for (int i = 0; i < static_cast<int>(std::size(types)); ++i) {
        move(i + 1, day(2020, 1, 1), types[i]);
        complete(i + 1, day(2022, 3, 1));
        complete(i + 1, day(2022, 3, 8 + (i % 2)));
    }
    const QStringList rows = enterpriseRows(QStringLiteral("dd/mm"));
    EXPECT_EQ(rows.join(QStringLiteral(", ")).toStdString(),
              "09/03 b2 2, 08/03 B1 1, 08/03 b2 1, 08/03 B3 1, 01/03 B1 1, 01/03 b2 3, 01/03 B3 1");
}

TEST_F(CAniHandlingMilkDates, TheListIsKeptUntilTheSharedTableIsDropped)
{
    animal(1);
    move(1, day(2020, 1, 1));
    complete(1, day(2022, 3, 1));
    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    complete(1, day(2022, 3, 8));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    EXPECT_EQ(h.GetMilkRecordingDatesRS("B1", false, true), nullptr);
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});   // from the shared table
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), (QStringList{"08/03/22", "01/03/22"}));
    // An empty data set: no dates, and no second pass.
    run("DELETE FROM MilkAn");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)).isEmpty());
}

// Which parts of a recording are above nought make it complete (two of the
// quantities together, fat, protein and lactose) or cell-count-only (a cell
// count and none of fat, protein and lactose); with recent analyses a
// recording whose four analysis parts come to nought is not counted at all.
TEST_F(CAniHandlingMilkDates, RecordingsCountByTheirPartsAboveNought)
{
    struct Case {
        double q1, q2, fat, protein, lactose;
        long cells;
        const char* counted;   // "IORD QORD", or "" when the day is left out
    } const cases[] = {
        {10, 0, 4, 0, 0, 0, "1 0"},       {5, 5, 0, 3, 0, 0, "1 0"},    {0, 0, 0, 3, 4.5, 0, "1 0"},
        {0, 0, 4, 0, 0, 0, "0 0"},        {0, 0, 0, 0, 0, 150, "0 1"},  {0, 0, 4, 0, 0, 150, "0 0"},
        {0, 0, 0, 0, 5, 150, "0 0"},      {10, -20, 4, 0, 0, 0, "0 0"}, {20, 0, 0, 0, 0, 0, ""},
        {0, 0, 0, 0, 5, -10, ""},         {10, 0, -1, 0, 0, 150, "0 1"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        move(i + 1, day(2020, 1, 1));
        rec(i + 1, day(2022, 3, 1) + i, c.q1, c.q2, 0, c.fat, c.protein, c.lactose, c.cells);
    }
    const std::map<long, QString> counted = countedDays();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto it = counted.find(milk::DayNumber(day(2022, 3, 1) + i));
        EXPECT_EQ(it == counted.end() ? QString() : it->second, QString::fromLatin1(cases[i].counted)) << "case " << i;
    }
    // The same from the recordings a caller read already.
    EXPECT_EQ(countedDays(true), counted);
}

// A Null part is not above nought, and leaves the analysis parts' sum Null:
// with recent analyses such a recording is not counted at all.
TEST_F(CAniHandlingMilkDates, NullPartsAreNotAboveNought)
{
    struct Case {
        const char* values;    // MAQty1 to MACellCount
        const char* counted;   // "IORD QORD", or "" when the day is left out
    } const cases[] = {
        {"Null, 10, 0, 4, 0, 0, 0", "0 0"},        // no quantity, fat alone
        {"10, 0, 0, 4, 0, 0, 0", "1 0"},
        {"0, 0, 0, Null, 3, 4, 0", ""},            // complete, but the analysis sum is Null
        {"10, 0, 0, 4, 0, 0, Null", ""},
        {"0, 0, 0, 0, 0, 0, 150", "0 1"},
        {"0, 0, 0, 0, 0, Null, 150", ""},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        move(i + 1, day(2020, 1, 1));
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (%1, %2, %3)")
                .arg(i + 1).arg(ulvshared::SqlDate(day(2022, 3, 1) + i)).arg(QString::fromLatin1(cases[i].values)));
    }
    const std::map<long, QString> counted = countedDays();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto it = counted.find(milk::DayNumber(day(2022, 3, 1) + i));
        EXPECT_EQ(it == counted.end() ? QString() : it->second, QString::fromLatin1(cases[i].counted)) << "case " << i;
    }
    // The same from the recordings a caller read already.
    EXPECT_EQ(countedDays(true), counted);
}

// A caller's copy of the recordings read: those after its day, in stored
// order, each value as a recordset of them gives it (a quantity of no exact
// single as the single it reads as); a Null value among them leaves the copy
// incomplete, one before its day does not, nor a recording without a date.
// The table is the same with it.
TEST_F(CAniHandlingMilkDates, TheRecordingsReadAreKeptAsARecordsetGivesThem)
{
    for (int id : {1, 2}) move(id, day(2020, 1, 1));
    auto insert = [&](int id, vb::Date when, const char* values) {
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (%1, %2, %3)")
                .arg(id).arg(ulvshared::SqlDate(when)).arg(QString::fromLatin1(values)));
    };
    insert(2, day(2022, 3, 1), "10.1, 0.3, 0, 4.1, 3.3, 0, 120");
    insert(1, day(2022, 3, 1), "Null, 10, 0, 4, 0, 0, 0");           // before the day asked
    insert(1, day(2022, 3, 8), "12.7, 0.1, 1e-3, 3.9, 3.2, 4.7, 0");
    insert(2, day(2022, 3, 8), "0, 0, 0, 0, 0, 0, 150");
    // A recording without a date is passed over: not counted, not kept.
    run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount) "
        "VALUES (1, Null, 30, 0, 0, 4.2, 3.1, 4.6, 0)");
    const double from = day(2022, 3, 1).serial;
    const std::map<long, QString> without = countedDays();
    EXPECT_EQ(without, (std::map<long, QString>{{milk::DayNumber(day(2022, 3, 1)), QStringLiteral("1 0")},
                                                {milk::DayNumber(day(2022, 3, 8)), QStringLiteral("1 1")}}));

    g->g_rsRecordingsByEnterprise = nullptr;
    CAniHandling h;
    CAniHandling::RecordingsRead kept;
    kept.fromDay = from;
    h.KeepRecordingsRead(&kept);
    h.GetMilkRecordingDatesRS("B1", false);
    ASSERT_TRUE(kept.complete);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, "
                                                 "MALactose, MACellCount FROM MilkAn WHERE MADate > %1 ORDER BY MAID")
                                      .arg(ulvshared::SqlDate(day(2022, 3, 1))),
                                  jet::dbOpenSnapshot);
    size_t i = 0;
    for (; !rs->EOF_(); rs->MoveNext(), ++i) {
        ASSERT_LT(i, kept.rows.size());
        const CAniHandling::PlainRecording& k = kept.rows[i];
        double v[9] = {};
        for (long f = 0; f < 9; ++f) ASSERT_TRUE(rs->Fields(f).NumberValue(v[f]));
        const double got[9] = {double(k.lsid), k.day, k.q1, k.q2, k.q3, k.fat, k.protein, k.lactose, k.cells};
        for (int f = 0; f < 9; ++f) EXPECT_EQ(got[f], v[f]) << "row " << i << " field " << f;
    }
    EXPECT_EQ(i, kept.rows.size());
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(kept.rows[0].q2, double(0.1f));
    std::map<long, QString> with;
    auto& r = *g->g_rsRecordingsByEnterprise;
    for (r.MoveFirst(); !r.EOF_(); r.MoveNext())
        with[milk::DayNumber(vb::CDate(r(QStringLiteral("MADate"))))] =
            QStringLiteral("%1 %2").arg(vb::NzDbl(r(QStringLiteral("IORD")))).arg(vb::NzDbl(r(QStringLiteral("QORD"))));
    EXPECT_EQ(with, without);

    // Kept the same from the recordings a caller read already.
    g->g_rsRecordingsByEnterprise = nullptr;
    CAniHandling given;
    CAniHandling::RecordingsRead keptGiven;
    keptGiven.fromDay = from;
    given.KeepRecordingsRead(&keptGiven);
    given.ReadRecordingsFrom(recordingsRead());
    given.GetMilkRecordingDatesRS("B1", false);
    ASSERT_TRUE(keptGiven.complete);
    ASSERT_EQ(keptGiven.rows.size(), kept.rows.size());
    for (size_t j = 0; j < kept.rows.size(); ++j) {
        const CAniHandling::PlainRecording &a = kept.rows[j], &b = keptGiven.rows[j];
        EXPECT_TRUE(a.lsid == b.lsid && a.day == b.day && a.q1 == b.q1 && a.q2 == b.q2 && a.q3 == b.q3 &&
                    a.fat == b.fat && a.protein == b.protein && a.lactose == b.lactose && a.cells == b.cells)
            << "row " << j;
    }
    EXPECT_EQ(countedDays(true), without);

    // A Null among the rows kept: none are of use.
    insert(1, day(2022, 3, 15), "10, 0, 0, Null, 3, 0, 0");
    g->g_rsRecordingsByEnterprise = nullptr;
    CAniHandling again;
    again.KeepRecordingsRead(&kept);
    again.GetMilkRecordingDatesRS("B1", false);
    EXPECT_FALSE(kept.complete);
    EXPECT_TRUE(kept.rows.empty());
}

TEST_F(CAniHandlingMilkDates, OldAnalysesBringInEveryRecordingDate)
{
    animal(1);
    move(1, day(2020, 1, 1));
    complete(1, day(2022, 1, 3));
    rec(1, day(2022, 3, 21), 20);   // a yield alone, eleven weeks after the last analysis
    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"03/01/22"});
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)), (QStringList{"21/03/22", "03/01/22"}));
    // Ten weeks: the yield-only day is not in the shared table at all.
    run("UPDATE MilkAn SET MADate = #03/14/2022# WHERE MAFat = 0");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)), QStringList{"03/01/22"});
}

TEST_F(CAniHandlingMilkDates, PickerLists)
{
    animal(1);
    move(1, day(2020, 1, 1));
    for (const vb::Date d : {day(2021, 3, 20), day(2021, 3, 5), day(2021, 3, 1), day(2021, 2, 25), day(2021, 2, 10),
                             day(2021, 1, 15)})
        complete(1, d);
    CAniHandling h;
    std::shared_ptr<jet::ado::Recordset> these, all;
    h.GetRecordingDatesRS1("B1", these, all);
    EXPECT_EQ(picker(these).size(), 6);
    EXPECT_EQ(dates(all).size(), 6);
    EXPECT_EQ(picker(these).first(), QStringLiteral("To 20/03/21"));
    h.GetRecordingDatesRS1("B1", these, all, false, false, 3);   // one more than asked
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 05/03/21", "To 01/03/21", "To 25/02/21"}));
    EXPECT_EQ(dates(all).size(), 6);
    h.GetRecordingDatesRS1("B1", these, all, false, false, 0, "01/03/2021", "20/03/2021", true);
    EXPECT_EQ(picker(these), (QStringList{"20/03/21", "05/03/21", "01/03/21"}));
    h.GetRecordingDatesRS1("B1", these, all, false, false, 0, "not a date", "28/02/2021");
    EXPECT_EQ(picker(these), (QStringList{"To 25/02/21", "To 10/02/21", "To 15/01/21"}));
    h.GetRecordingDatesRS1("B1", these, all, true);
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 05/03/21", "To 01/03/21", "To 28/02/21", "To 31/01/21"}));
    h.GetRecordingDatesRS1("B1", these, all, true, true, 0, "", "", true);
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 28/02/21", "To 31/01/21"}));
    h.GetRecordingDatesRS1("B2", these, all);
    EXPECT_TRUE(picker(these).isEmpty());
    EXPECT_TRUE(dates(all).isEmpty());
}

} // namespace
