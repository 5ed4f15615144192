// The udder-health engine's cow members: a cow's infection status from her
// cell counts, cures after a case, dry-period outcomes, a calving opening a
// lactation, mastitis cases by quarter, origin and severity, the events of
// drying-off, reproduction and movement, absent recordings, and the two
// set-up errors.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/milk/MilkCommon.h"
#include "libs/animals/milk/tests/MilkHerd.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// The engine with the cow in hand's state in reach of the tests.
class CowProbe : public clsOZRIReports {
public:
    using clsOZRIReports::m_adtmMonthEnds;
    using clsOZRIReports::m_alngInfSCCs;
    using clsOZRIReports::m_blnDry;
    using clsOZRIReports::m_blnHerdRecordingsExist;
    using clsOZRIReports::m_dicMonthlyDetails;
    using clsOZRIReports::m_dicRecordingDates;
    using clsOZRIReports::m_dtmDryDate;
    using clsOZRIReports::m_dtmLactEnd;
    using clsOZRIReports::m_dtmLast305Start;
    using clsOZRIReports::m_lngDCTThresh;
    using clsOZRIReports::m_lngLactNo;
    using clsOZRIReports::m_lngLSID;
    using clsOZRIReports::m_rsHerdRecordings;
    using clsOZRIReports::m_rsRecordings;
    using clsOZRIReports::m_strCurrentINF;
    using clsOZRIReports::m_strDCTStatus;
    using clsOZRIReports::m_vntDryOffHistory;
    using clsOZRIReports::BuildBlankMonthTemplate;
    using clsOZRIReports::BuildMonthlyFieldMap;

    // A month slot of the cow in hand: a number, or a code trimmed.
    int num(const char* field, std::int32_t m) const
    {
        return CowMonthSlot(QString::fromLatin1(field), m).trimmed().toInt();
    }
    QString txt(const char* field, std::int32_t m) const
    {
        return CowMonthSlot(QString::fromLatin1(field), m).trimmed();
    }
};

class UdderCow : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        milk_test::MilkHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        for (const auto& [name, value] : {std::pair{"SCCEarlyThresh", "400"}, std::pair{"SCCMainThresh", "200"},
                                          std::pair{"DCTMainThresh", "200"}, std::pair{"DCTHeiferThresh", "150"},
                                          std::pair{"BMDryPLen", "56"}, std::pair{"CMRElapse", "7"}})
            parameter(name, value);
        run("CREATE TABLE Ev (UseLSID LONG, UseDate DATETIME, UseDSIDType TEXT(2), DSFixed TEXT(1), UseSubType TEXT(5))");
        run("CREATE TABLE Off (MoveLSID LONG, MoveDate DATETIME)");
    }
    void TearDown() override
    {
        e.reset();
        ulvanimals::DAO_ADO.reset();
        milk_test::MilkHerd::TearDown();
    }

    // An engine for a report type over calendar months ending with December
    // 2024 (months 0 to 11 = December back to January), the recording date
    // 31 December 2024, with cow 1 in hand and on the farm since 2020.
    void start(const char* type, bool predictHigh = false, jet::RecordsetPtr recordings = nullptr,
               bool currentLactOnly = false)
    {
        e = std::make_unique<CowProbe>();
        std::shared_ptr<jet::ado::Recordset> none;
        e->SetReportDetail(QString::fromLatin1(type), day(2024, 12, 31), QStringLiteral("B1"), 11, false, predictHigh,
                           currentLactOnly, none);
        e->m_adtmMonthEnds.clear();
        for (int i = 0; i <= 11; ++i) e->m_adtmMonthEnds.push_back(vb::DateSerial(2024, 13 - i, 0));
        e->m_dicMonthlyDetails = std::make_shared<vb::Dictionary>();
        e->BuildMonthlyFieldMap();
        e->BuildBlankMonthTemplate();
        std::int32_t out = 0, cur = 0;
        e->SetLSIDNo(1, out, 0, cur, 0, recordings);
        e->ProcessOnFarm(day(2020, 1, 1), 11);
    }

    // The month an event date falls in, as the herd loop works it out.
    std::int32_t monthOf(vb::Date d) const
    {
        const auto& ends = e->m_adtmMonthEnds;
        if (d > ends.front()) return -1;
        std::int32_t m = 0;
        while (m + 1 < std::int32_t(ends.size()) && d <= ends[std::size_t(m + 1)]) ++m;
        return d < ends.back() ? 12 : m;
    }
    std::int32_t thisMonth(vb::Date d) const { return std::min(monthOf(d), 11); }

    void event(vb::Date d, const char* type, const char* fixed, const char* sub = "")
    {
        run(QStringLiteral("INSERT INTO Ev VALUES (1, %1, '%2', '%3', '%4')")
                .arg(ulvshared::SqlDate(d), QString::fromLatin1(type), QString::fromLatin1(fixed),
                     QString::fromLatin1(sub)));
    }
    // Calves the cow in hand on d (with the calving row added to her events
    // unless it is there), the three streams standing as the herd loop leaves them.
    // (The events stream's columns as listed.)
    void calve(vb::Date d, bool addRow = true, const char* columns = "*")
    {
        if (addRow) event(d, "ZZ", "B");
        ev = db->OpenRecordset(QStringLiteral("SELECT %1 FROM Ev ORDER BY UseLSID, UseDate").arg(QLatin1String(columns)),
                               jet::dbOpenSnapshot);
        while (!(vb::CDate(ev->Fields(QStringLiteral("UseDate")).Value()) == d &&
                 vb::CStr(ev->Fields(QStringLiteral("DSFixed")).Value()) == QLatin1String("B")))
            ev->MoveNext();
        recs = db->OpenRecordset(QStringLiteral("SELECT * FROM MilkAn ORDER BY MALSID, MADate"), jet::dbOpenSnapshot);
        while (!recs->EOF_() && vb::CDate(recs->Fields(QStringLiteral("MADate")).Value()) < d) recs->MoveNext();
        offs = db->OpenRecordset(QStringLiteral("SELECT * FROM Off ORDER BY MoveLSID, MoveDate"), jet::dbOpenSnapshot);
        e->ProcessCalving(ev, recs, offs, thisMonth(d), 0);
    }
    // A milk recording of the cow in hand on a herd recording day.
    void record(vb::Date d, double cells, double yield = 25)
    {
        e->m_dicRecordingDates.insert(std::int32_t(std::floor(d.serial)));
        std::int32_t cur = monthOf(d);
        e->ProcessRecording(d, yield, cells, 4.1, 3.3, 4.6, thisMonth(d), cur, 0);
    }
    void dry(vb::Date d)
    {
        e->ProcessDry(d, thisMonth(d), monthOf(d), 0);
    }
    void mastitis(vb::Date d, int fl, int fr, int bl, int br, bool sub = false, int severity = 1,
                  const char* lactRange = "", const char* dimRange = "")
    {
        std::int32_t cur = monthOf(d);
        e->ProcessMastitis(d, fl, fr, bl, br, sub, severity, thisMonth(d), cur, QString::fromLatin1(lactRange),
                           QString::fromLatin1(dimRange));
    }

    std::unique_ptr<CowProbe> e;
    jet::RecordsetPtr ev, recs, offs;
};

// ---- Infection status --------------------------------------------------------

// Counts of recordings a month apart, the status after each, and the month
// codes of the last one (calved 1 January, so no recording is the thirty-day one).
TEST_F(UdderCow, InfectionStatusFromCounts)
{
    struct Case {
        std::vector<double> counts;
        std::vector<const char*> status;
        const char* monthStatus;
        const char* limi;
        std::array<std::int32_t, 3> history;
    };
    const Case cases[] = {
        {{150, 250}, {"COUNINF", "COINF"}, "COLIMI", "COLIMI", {250, -1, -1}},
        {{250, 300}, {"COINF", "COCHRON"}, "COCHRON", "", {250, 300, -1}},
        {{250, 80, 90}, {"COINF", "COUNCERT", "CORECV"}, "CORECV", "", {-1, -1, -1}},
        {{250, 150}, {"COINF", "COUNCERT"}, "COUNCERT", "", {250, 150, -1}},
        {{250, 150, 260}, {"COINF", "COUNCERT", "COCHRON"}, "COCHRON", "", {250, 150, 260}},
        // two of the last three below the threshold: uncertain becomes infected again
        {{250, 150, 120, 260}, {"COINF", "COUNCERT", "COUNCERT", "COINF"}, "COINF", "", {150, 120, 260}},
        {{250, 300, 310, 320}, {"COINF", "COCHRON", "COCHRON", "COCHRON"}, "COCHRON", "", {300, 310, 320}},
        // an uncertain recording enters the history as 0
        {{250, 0, 300}, {"COINF", "COUNCERT", "COCHRON"}, "COCHRON", "", {250, 0, 300}},
        // after a recovery a new infection is a new infection in lactation
        {{250, 80, 90, 400}, {"COINF", "COUNCERT", "CORECV", "COINF"}, "COLIMI", "COLIMI", {400, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counts starting " << c.counts.front() << ", " << c.counts.size());
        run("DELETE FROM Ev");
        start("HPSCC");
        calve(day(2024, 1, 1));
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            record(day(2024, 2 + int(i), 15), c.counts[i]);
            EXPECT_EQ(e->m_strCurrentINF, QLatin1String(c.status[i])) << "after recording " << i;
        }
        const std::int32_t m = monthOf(day(2024, 1 + int(c.counts.size()), 15));
        EXPECT_EQ(e->txt("CurrentStatus", m), QLatin1String(c.monthStatus));
        EXPECT_EQ(e->txt("CurrentLIMI", m), QLatin1String(c.limi));
        EXPECT_EQ(e->txt("CurrentINF", m), QLatin1String(c.status.back()));
        EXPECT_EQ(e->m_alngInfSCCs, c.history);
    }
}

// The thresholds: within three days of calving the early one; the
// thirty-day recording gives no new infection in lactation.
TEST_F(UdderCow, EarlyThresholdAndThirtyDayRecording)
{
    start("HPSCC");
    calve(day(2024, 3, 1));
    record(day(2024, 3, 3), 350);   // 2 days: 350 < 400
    EXPECT_EQ(e->m_strCurrentINF, QLatin1String("COUNINF"));
    record(day(2024, 3, 20), 350);  // within 30 days: infected, thirty-day result set by the first only
    EXPECT_EQ(e->m_strCurrentINF, QLatin1String("COINF"));
    const std::int32_t march = monthOf(day(2024, 3, 20));
    EXPECT_EQ(e->txt("ThirtyDay", march), QLatin1String("COUNINF"));
    EXPECT_EQ(e->txt("CurrentLIMI", march), QString());
    EXPECT_EQ(e->num("SCCOver200", march), 1);
}

// ---- Cures -------------------------------------------------------------------

// A clinical case in March ("HPMA"), then counts a month apart: whether and
// when the case is cured, counted into the case's month.
TEST_F(UdderCow, CuresAfterAClinicalCase)
{
    struct Case {
        std::vector<double> counts;
        int curedAfter; // recording index, -1 none
        bool repeatCase;
    };
    const Case cases[] = {
        {{150, 80, 90}, 2, false},     // 150 then 80: 150 not below 100; 80, 90: cured
        {{80, 90}, 1, false},          // two below 100
        {{180, 150, 190}, 2, false},   // three below 200
        {{80, 99999, 90}, -1, false},  // an absent recording breaks the run
        {{250, 300, 150}, -1, false},
        {{80, 90}, 1, true},           // a repeat case of its quarter also counts into CMRCure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counts starting " << c.counts.front() << " repeat " << c.repeatCase);
        run("DELETE FROM Ev");
        start("HPMA");
        calve(day(2024, 1, 1));
        if (c.repeatCase) mastitis(day(2024, 2, 10), 1, 0, 0, 0);
        mastitis(day(2024, 3, 10), 1, 0, 0, 0);
        const std::int32_t caseMonth = monthOf(day(2024, 3, 10));
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            record(day(2024, 4 + int(i), 15), c.counts[i]);
            const bool cured = c.curedAfter >= 0 && int(i) >= c.curedAfter;
            EXPECT_EQ(e->num("CMCure", caseMonth), cured ? 1 : 0) << "after recording " << i;
            EXPECT_EQ(e->num("CMRCure", caseMonth), cured && c.repeatCase ? 1 : 0) << "after recording " << i;
        }
    }
}

// ---- Dry-period outcome --------------------------------------------------------

// Infected or not at drying-off against the thirty-day recording of the next
// lactation ("HPSCC").
TEST_F(UdderCow, DryPeriodOutcomes)
{
    struct Case {
        std::vector<double> lactation; // counts before the drying-off
        double thirtyDay;
        const char* dried;
        const char* dp;
        const char* success;
        const char* monthStatus;
    };
    const Case cases[] = {
        {{150}, 250, "COUNINF", "CODPNEW", "CODPFAIL", "CODPNEW"},
        {{250, 300}, 90, "COCHRON", "CODPCUR", "CODPSUC", "COUNINF"},
        {{150}, 100, "COUNINF", "CODPUNINF", "CODPSUC", "COUNINF"},
        {{250}, 300, "COINF", "CODPNOCU", "CODPFAIL", "CODPNOCU"},
        {{250, 80, 90}, 120, "CORECV", "CODPUNINF", "CODPSUC", "COUNINF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dried " << c.dried << " thirty-day " << c.thirtyDay);
        run("DELETE FROM Ev");
        event(day(2024, 7, 1), "ZZ", "D");
        event(day(2024, 9, 1), "ZZ", "B");
        start("HPSCC");
        calve(day(2024, 1, 1));
        for (std::size_t i = 0; i < c.lactation.size(); ++i) record(day(2024, 2 + int(i), 15), c.lactation[i]);
        dry(day(2024, 7, 1));
        EXPECT_EQ(e->m_strCurrentINF, QLatin1String("COUNINF"));
        EXPECT_EQ(e->m_vntDryOffHistory[1], QLatin1String(c.dried));
        EXPECT_TRUE(e->m_blnDry);
        calve(day(2024, 9, 1), false);
        record(day(2024, 9, 20), c.thirtyDay);
        const std::int32_t sept = monthOf(day(2024, 9, 20));
        EXPECT_EQ(e->txt("CurrentDP", sept), QLatin1String(c.dp));
        EXPECT_EQ(e->txt("CurrentDPSuccess", sept), QLatin1String(c.success));
        EXPECT_EQ(e->txt("CurrentStatus", sept), QLatin1String(c.monthStatus));
        EXPECT_EQ(e->txt("ThirtyDay", sept), QLatin1String(c.thirtyDay >= 200 ? "COINF" : "COUNINF"));
    }
}

// Dry-cow therapy: a high count, or an absent recording, within three months
// before the drying-off date; the heifer threshold in the first lactation.
TEST_F(UdderCow, DryCowTherapyCode)
{
    struct Case {
        vb::Date on;
        double count;
        const char* want;
    };
    const Case cases[] = {
        {day(2024, 4, 15), 180, "CODCTINF"},   // 180 >= the heifer threshold 150
        {day(2024, 4, 15), 140, "CODCTUNI"},
        {day(2024, 4, 15), 150, "CODCTINF"},   // the threshold itself
        {day(2024, 3, 31), 900, "CODCTUNI"},   // before 1 April, three months before 1 July
        {day(2024, 4, 1), 99999, "CODCTINF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count);
        run("DELETE FROM Ev");
        event(day(2024, 7, 1), "ZZ", "D");
        start("DOLR");
        calve(day(2024, 1, 1));
        EXPECT_EQ(e->m_lngDCTThresh, 150);
        record(c.on, c.count);
        EXPECT_EQ(e->m_strDCTStatus, QLatin1String(c.want));
        EXPECT_EQ(e->txt("CurrentDCT", monthOf(c.on)), QLatin1String(c.want));
    }
}

// The three months before the drying-off follow the drying-off date of the
// lactation in hand: a count high enough in the first lactation's window is
// not high in the second's before its own window opens.
TEST_F(UdderCow, DryCowTherapyWindowFollowsEachLactationsDryingOff)
{
    event(day(2024, 5, 1), "ZZ", "D");
    event(day(2024, 12, 1), "ZZ", "D");
    event(day(2024, 6, 1), "ZZ", "B");
    start("DOLR");
    calve(day(2024, 2, 1));
    record(day(2024, 2, 20), 900);
    EXPECT_EQ(e->m_strDCTStatus, QLatin1String("CODCTINF"));
    dry(day(2024, 5, 1));
    calve(day(2024, 6, 1), false);
    record(day(2024, 7, 15), 900);
    EXPECT_EQ(e->m_strDCTStatus, QLatin1String("CODCTUNI"));
    record(day(2024, 8, 31), 900);
    EXPECT_EQ(e->m_strDCTStatus, QLatin1String("CODCTUNI"));
    record(day(2024, 9, 1), 900);
    EXPECT_EQ(e->m_strDCTStatus, QLatin1String("CODCTINF"));
}

// ---- Calving -------------------------------------------------------------------

// Events may carry their product's number in place of its code: the look
// ahead of a calving finds the codes by the numbers (a number of no product
// gives none), and ends the lactation at the drying-off as by the codes.
TEST_F(UdderCow, CalvingLooksAheadByProductNumbers)
{
    run("CREATE TABLE EvN (UseLSID LONG, UseDate DATETIME, UseDSIDType TEXT(2), UseDSID LONG, UseSubType TEXT(5))");
    for (const auto& [d, type, product] : {std::tuple{day(2023, 6, 1), "ZZ", 1}, std::tuple{day(2023, 9, 1), "ZZ", 99},
                                           std::tuple{day(2024, 3, 10), "ZZ", 2}, std::tuple{day(2024, 5, 6), "ZZ", 1}})
        run(QStringLiteral("INSERT INTO EvN VALUES (1, %1, '%2', %3, '')")
                .arg(ulvshared::SqlDate(d), QString::fromLatin1(type))
                .arg(product));
    start("HPMA");
    e->SetEventProductCodes(std::make_shared<const std::unordered_map<std::int32_t, QString>>(
        std::unordered_map<std::int32_t, QString>{{1, QStringLiteral("B")}, {2, QStringLiteral("D")}}));
    ev = db->OpenRecordset(QStringLiteral("SELECT * FROM EvN ORDER BY UseLSID, UseDate"), jet::dbOpenSnapshot);
    recs = db->OpenRecordset(QStringLiteral("SELECT * FROM MilkAn ORDER BY MALSID, MADate"), jet::dbOpenSnapshot);
    offs = db->OpenRecordset(QStringLiteral("SELECT * FROM Off ORDER BY MoveLSID, MoveDate"), jet::dbOpenSnapshot);
    e->ProcessCalving(ev, recs, offs, thisMonth(day(2023, 6, 1)), 0);
    EXPECT_EQ(e->m_dtmDryDate, day(2024, 3, 10));
    EXPECT_EQ(e->m_dtmLactEnd, day(2024, 3, 10));
    EXPECT_EQ(vb::CDate(ev->Fields(QStringLiteral("UseDate")).Value()), day(2023, 6, 1));
}

// A second calving opens a lactation: the month slots of the calving month and
// after, the drying-off found ahead, and the streams left where they stood.
TEST_F(UdderCow, CalvingOpensALactation)
{
    // "HPMA": a first calving before the window, a drying-off, the second calving in May.
    event(day(2023, 6, 1), "ZZ", "B");
    event(day(2024, 3, 10), "ZZ", "D");
    event(day(2024, 5, 6), "ZZ", "B");
    event(day(2024, 7, 1), "ZI", "");
    event(day(2024, 12, 20), "ZZ", "D");
    start("HPMA");
    calve(day(2023, 6, 1), false);
    EXPECT_EQ(e->m_dtmDryDate, day(2024, 3, 10));
    EXPECT_EQ(e->m_dtmLast305Start, vb::Date());   // 1 June 2023 to 10 March 2024: 284 days
    dry(day(2024, 3, 10));
    // Another events stream, its fields in another order: read by their names again.
    calve(day(2024, 5, 6), false, "DSFixed, UseSubType, UseDate, UseDSIDType, UseLSID");
    const std::int32_t may = monthOf(day(2024, 5, 6));
    EXPECT_EQ(may, 7);
    EXPECT_EQ(e->m_lngLactNo, 2);
    EXPECT_EQ(e->num("LactationNo", may), 2);
    EXPECT_EQ(e->num("LactationNo", 0), 2);
    EXPECT_EQ(e->num("LactationNo", may + 1), 1);
    EXPECT_EQ(e->num("CowInMilk", may), 1);
    EXPECT_EQ(e->num("CowInMilk", 0), 1);
    EXPECT_EQ(e->num("Calved", may), 1);
    EXPECT_EQ(e->num("Calved", may - 1), 0);
    EXPECT_EQ(e->num("CI", may), 1 + 340);        // 1 June 2023 to 6 May 2024
    EXPECT_EQ(e->num("DryDays", monthOf(day(2024, 3, 10))), 1 + 57);
    EXPECT_EQ(e->num("CalvedDate", 0), int(day(2024, 5, 6).serial));
    EXPECT_EQ(e->num("DiM", may), 25);            // to 31 May, the calving day not counted
    EXPECT_EQ(e->num("DaysInMilk", may), 26);
    EXPECT_EQ(e->num("DaysAtRisk", may), 0);      // only for the first calving met
    EXPECT_EQ(e->m_dtmDryDate, day(2024, 12, 20));
    EXPECT_EQ(e->m_dtmLactEnd, day(2024, 12, 20));
    EXPECT_EQ(e->m_lngDCTThresh, 200);
    EXPECT_EQ(vb::CDate(ev->Fields(QStringLiteral("UseDate")).Value()), day(2024, 5, 6));

    // The drying-off estimate from the service ("UHAL"), and the last
    // recording pushing an implied drying-off ("MCPS").
    struct Case {
        const char* type;
        std::vector<std::pair<vb::Date, const char*>> later; // events after the calving: date, fixed code or "ZI"
        std::vector<vb::Date> recordings;
        const char* field;
        double want;
        vb::Date dryDate;
    };
    const vb::Date calved = day(2024, 2, 1);
    const Case cases[] = {
        // the service + 283 days' gestation - 56 days' dry period
        {"UHAL", {{day(2024, 4, 1), "ZI"}}, {}, "EstDryDate", day(2024, 4, 1).serial + 227, day(2025, 1, 1)},
        {"UHAL", {{day(2024, 4, 1), "ZI"}, {day(2024, 5, 20), "P-"}}, {}, "EstDryDate", 0, day(2025, 1, 1)},
        {"UHAL", {{day(2024, 4, 1), "ZI"}, {day(2024, 5, 20), "A"}, {day(2024, 6, 1), "U"}}, {}, "EstDryDate",
         day(2024, 6, 1).serial + 227, day(2025, 1, 1)},
        {"MCPS", {{day(2024, 8, 1), "D"}}, {}, "DryDate", day(2024, 8, 1).serial, day(2024, 8, 1)},
        // a next calving after a service: the expected drying-off, moved past her last recording
        {"MCPS", {{day(2024, 3, 1), "ZI"}, {day(2024, 12, 1), "B"}}, {day(2024, 11, 20)}, "DryDate", 0,
         day(2024, 11, 21)},
        // a next calving without a service: the day before it
        {"DOLR", {{day(2024, 11, 1), "B"}}, {}, "EstDryDate", 0, day(2024, 10, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.field);
        run("DELETE FROM Ev");
        run("DELETE FROM MilkAn");
        for (const auto& [on, code] : c.later) {
            const QString k = QString::fromLatin1(code);
            if (k == QLatin1String("ZI")) event(on, "ZI", "");
            else event(on, "ZZ", k.left(1).toLatin1().constData(), k.mid(1).toLatin1().constData());
        }
        for (vb::Date r : c.recordings) rec(1, r, 20);
        start(c.type);
        calve(calved);
        const std::int32_t slot = QLatin1String(c.field) == QLatin1String("DryDate") ? 0 : monthOf(calved);
        EXPECT_EQ(e->num(c.field, slot), int(c.want));
        EXPECT_EQ(e->m_dtmDryDate, c.dryDate);
    }
}

// A calving after the recording date only counts the lactation.
TEST_F(UdderCow, CalvingAfterTheRecordingDate)
{
    start("HPSCC");
    calve(day(2024, 3, 1));
    calve(day(2025, 1, 5));
    EXPECT_EQ(e->m_lngLactNo, 2);
    EXPECT_EQ(e->num("LactationNo", 0), 1);
    record(day(2024, 12, 10), 250);     // the cow still counts from her March calving
    EXPECT_EQ(e->txt("CurrentINF", 0), QLatin1String("COINF"));
}

// ---- Mastitis cases --------------------------------------------------------------

// Cases of one period ("HPMA"): new or running by quarter, dry-period origin
// when the period's first case falls within 30 days of calving, repeats.
TEST_F(UdderCow, MastitisByQuarterOriginAndSeverity)
{
    struct Event {
        int dayAfterCalving;
        int fl, fr, bl, br;
        bool sub;
        int severity;
    };
    struct Want {
        const char* field;
        int value;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<Want> want; // in the month of the last event
    };
    // Calved 1 March; days 10 to 30 fall in March (month 9).
    const Case cases[] = {
        {"two quarters at once, dry origin",
         {{10, 1, 0, 0, 1, false, 2}},
         {{"CM", 2}, {"CMD", 2}, {"CMModerate", 2}, {"CMCowCase", 1}, {"CMCowCaseD", 1}, {"CMCowAffected", 1},
          {"CMDR", 0}, {"CMCowCaseDR", 0}}},
        {"first case on day 30 is of dry-period origin", {{30, 1, 0, 0, 0, false, 3}}, {{"CMD", 1}, {"CMSevere", 1}}},
        {"first case on day 31 is of lactation origin", {{31, 1, 0, 0, 0, false, 4}}, {{"CMD", 0}, {"CMToxic", 1}}},
        {"a record within the case period is the same case",
         {{35, 1, 0, 0, 0, false, 1}, {42, 1, 0, 0, 0, false, 1}},
         {{"CM", 1}, {"CMMild", 1}, {"CMCowCase", 1}}},
        {"a record a day later is a repeat of lactation origin",
         {{35, 1, 0, 0, 0, false, 0}, {43, 1, 0, 0, 0, false, 0}},
         {{"CM", 2}, {"CMLR", 1}, {"CMUnknown", 2}, {"CMCowCase", 2}, {"CMCowCaseLR", 1}, {"CMCowAffected", 1}}},
        {"another quarter later in the period inherits the dry origin",
         {{5, 1, 0, 0, 0, false, 1}, {25, 0, 1, 0, 0, false, 1}},
         {{"CM", 2}, {"CMD", 2}, {"CMDR", 0}, {"CMCowCaseD", 2}, {"CMCowCaseDR", 1}}},
        {"no quarter given counts once", {{12, 0, 0, 0, 0, false, 1}}, {{"CM", 1}}},
        {"a sub-clinical repeat of dry origin",
         {{5, 1, 0, 0, 0, true, 1}, {20, 1, 0, 0, 0, true, 1}},
         {{"SM", 2}, {"SMDR", 1}, {"SMCowCase", 2}, {"SMCowCaseDR", 1}, {"CM", 0}, {"CMCowAffected", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("DELETE FROM Ev");
        start("HPMA");
        const vb::Date calved = day(2024, 3, 1);
        calve(calved);
        for (const Event& x : c.events)
            mastitis(calved + x.dayAfterCalving, x.fl, x.fr, x.bl, x.br, x.sub, x.severity);
        const std::int32_t m = monthOf(calved + c.events.back().dayAfterCalving);
        for (const Want& w : c.want) EXPECT_EQ(e->num(w.field, m), w.value) << w.field;
    }
}

// The list reports count cases to date and name the quarters; the ranges of
// the report keep cases out.
TEST_F(UdderCow, MastitisCountsOfTheListReports)
{
    const vb::Date calved = day(2024, 3, 1);
    {
        start("ISCC");
        calve(calved);
        mastitis(calved + 40, 1, 0, 0, 1);
        EXPECT_EQ(e->num("CMCowCasesToDate", 0), 1);
        EXPECT_EQ(e->num("CMLastDate", 0), int((calved + 40).serial));
        mastitis(calved + 60, 0, 1, 0, 0);
        EXPECT_EQ(e->num("CMCowCasesToDate", 0), 2);
        dry(day(2024, 11, 10));
        EXPECT_EQ(e->num("CMCowCasesToDate", 0), 0);   // the month after the drying-off starts again
        EXPECT_EQ(e->num("CMCowCasesToDate", 1), 2);
    }
    {
        run("DELETE FROM Ev");
        start("UHAL");
        calve(calved);
        mastitis(calved + 40, 1, 0, 0, 0);
        mastitis(calved + 60, 0, 0, 0, 1);
        mastitis(calved + 80, 1, 0, 0, 0);
        mastitis(calved + 100, 0, 0, 0, 0);
        EXPECT_EQ(e->txt("CMQuartersAffected", 0), QStringLiteral("LF\\RH\\UK"));
        EXPECT_EQ(e->num("CMCasesToDate", 0), 4);
    }
    struct Range {
        const char* lact;
        const char* dim;
        bool counted;
    };
    // The case on day 30 after calving: 31 days in milk.
    for (const Range& r : {Range{"", "<=30", false}, Range{"", "31", true}, Range{"2+", "", false},
                           Range{"1", "ANY", true}, Range{"*D1:3", "", true}}) {
        SCOPED_TRACE(testing::Message() << r.lact << " / " << r.dim);
        run("DELETE FROM Ev");
        start("HPMA");
        calve(calved);
        mastitis(calved + 30, 1, 0, 0, 0, false, 1, r.lact, r.dim);
        EXPECT_EQ(e->num("CM", monthOf(calved + 30)), r.counted ? 1 : 0);
    }
}

// A range text that cannot be read refuses the run once, before any cow,
// and never through an error box per case.
TEST_F(UdderCow, UnreadableRangeRefusesTheRun)
{
    for (const auto& [lact, dim] : {std::pair{"1:x", ""}, std::pair{"", "abc"}}) {
        try {
            clsOZRIReports::CheckMastitisRanges(QString::fromLatin1(lact), QString::fromLatin1(dim));
            ADD_FAILURE() << "accepted " << lact << dim;
        } catch (const vb::Error& err) {
            EXPECT_EQ(err.Number(), 10000);
            EXPECT_EQ(err.Description(), QStringLiteral("Unknown Range Selector Type"));
        }
    }
    EXPECT_NO_THROW(clsOZRIReports::CheckMastitisRanges(QStringLiteral("2+"), QStringLiteral(">=10")));

    start("HPMA");
    calve(day(2024, 3, 1));
    EXPECT_THROW(mastitis(day(2024, 3, 20), 1, 0, 0, 0, false, 1, "1:x"), vb::Error);
    EXPECT_EQ(e->num("CM", 9), 0);
}

// ---- Drying-off, reproduction and movement ----------------------------------------

TEST_F(UdderCow, DryingOffReproductionAndMovements)
{
    // A drying-off in "HDSUM" ends milk from the month after; services and a
    // positive diagnosis are written from the service's month.
    start("HDSUM");
    calve(day(2024, 2, 1));
    e->ProcessServed(day(2024, 4, 10), thisMonth(day(2024, 4, 10)), monthOf(day(2024, 4, 10)), 0);
    e->ProcessServed(day(2024, 5, 2), thisMonth(day(2024, 5, 2)), monthOf(day(2024, 5, 2)), 0);
    e->ProcessPD(day(2024, 7, 1), QStringLiteral("+"), 1, thisMonth(day(2024, 7, 1)), monthOf(day(2024, 7, 1)), 0);
    const std::int32_t april = monthOf(day(2024, 4, 10)), may = april - 1;
    EXPECT_EQ(e->num("FirstServeDate", april), int(day(2024, 4, 10).serial));
    EXPECT_EQ(e->num("FirstServeDate", 0), int(day(2024, 4, 10).serial));
    EXPECT_EQ(e->num("LastServeDate", may), int(day(2024, 5, 2).serial));
    EXPECT_EQ(e->num("NoServes", april), 1);
    EXPECT_EQ(e->num("NoServes", 0), 2);
    EXPECT_EQ(e->num("PDResult", may), 1);
    EXPECT_EQ(e->num("PDResult", april), 0);
    EXPECT_EQ(e->num("PregnancyDate", may), int(day(2024, 7, 1).serial));
    // The day of each service stands in its own month and in the current one.
    EXPECT_EQ(e->num("ServeDate", april), int(day(2024, 4, 10).serial));
    EXPECT_EQ(e->num("ServeDate", may), int(day(2024, 5, 2).serial));
    EXPECT_EQ(e->num("ServeDate", 0), int(day(2024, 5, 2).serial));
    EXPECT_EQ(e->num("ServeDate", april + 1), 0);
    e->ProcessAbort(thisMonth(day(2024, 8, 1)));
    EXPECT_EQ(e->num("PregnancyDate", 0), 0);

    dry(day(2024, 9, 10));
    const std::int32_t sept = monthOf(day(2024, 9, 10));
    EXPECT_EQ(e->num("CowInMilk", sept), 1);
    EXPECT_EQ(e->num("CowInMilk", sept - 1), 0);
    EXPECT_EQ(e->num("DiM", sept), 222);          // 1 February to 10 September
    EXPECT_EQ(e->num("DaysAtRisk", sept), 10);
    EXPECT_EQ(e->num("CowInMilkAtRec", sept), 0);

    // Departures: a death from mastitis within a week of the last case.
    struct Death {
        int daysAfterCase;
        const char* sub;
        const char* comment;
        int fatal;
    };
    for (const Death& d : {Death{6, "Z", "Died - mastitis", 1}, Death{7, "Z", "MASTITIS", 0},
                           Death{3, "Y", "mastitis", 0}, Death{2, "Z", "lame", 0}}) {
        SCOPED_TRACE(testing::Message() << d.daysAfterCase << d.sub << d.comment);
        run("DELETE FROM Ev");
        start("HDSUM");
        calve(day(2024, 2, 1));
        mastitis(day(2024, 6, 3), 1, 0, 0, 0);
        const vb::Date off = day(2024, 6, 3) + d.daysAfterCase;
        e->ProcessOffFarm(off, QLatin1String(d.sub), QLatin1String(d.comment), thisMonth(off), 0);
        const std::int32_t m = monthOf(off);
        EXPECT_EQ(e->num("CMCowFatal", m), d.fatal);
        EXPECT_EQ(e->num("CowInHerd", m), 1);
        EXPECT_EQ(e->num("CowInHerd", m - 1), 0);
        EXPECT_EQ(e->num("DiM", m), int(off.serial - day(2024, 2, 1).serial) + 1);
    }
}

// An implant is a service that fixes the pregnancy: its day stands as the
// implant's and the service's in its month and the current one.
TEST_F(UdderCow, AnImplantStandsAsAServiceOnItsDay)
{
    start("HDSUM");
    calve(day(2024, 2, 1));
    const vb::Date implanted = day(2024, 4, 12);
    const std::int32_t april = monthOf(implanted);
    e->ProcessImplant(implanted, thisMonth(implanted), april, 0);
    for (const char* field : {"ImplantDate", "ServeDate", "FirstServeDate", "LastServeDate", "PregnancyDate"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(e->num(field, april), int(implanted.serial));
        EXPECT_EQ(e->num(field, 0), int(implanted.serial));
    }
    EXPECT_EQ(e->num("ImplantDate", april + 1), 0);
    EXPECT_EQ(e->num("NoServes", april), 1);
}

// Lameness and diagnoses of the action list count for its current month when
// within a month of the recording date, or, when the report counts only the
// current lactation's events, when they are of her current lactation.
TEST_F(UdderCow, CurrentEventsOfTheActionList)
{
    struct Case {
        const char* type;
        bool currentLactOnly;
        vb::Date on;
        std::int32_t lactNo; // the animal record's current lactation
        bool current;
    };
    const Case cases[] = {
        {"UHAL", false, day(2024, 11, 30), 1, true},    // 31 December less a month
        {"UHAL", false, day(2024, 11, 29), 1, false},
        {"UHAL", true, day(2024, 6, 3), 1, true},
        {"UHAL", true, day(2024, 6, 3), 2, false},
        {"ISCC", false, day(2024, 6, 3), 1, true},      // the individual report always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.on.serial << " " << c.currentLactOnly);
        run("DELETE FROM Ev");
        start(c.type, false, nullptr, c.currentLactOnly);
        calve(day(2024, 3, 1));
        std::int32_t cur = monthOf(c.on);
        e->ProcessLame(c.on, c.lactNo, thisMonth(c.on), cur, 0);
        EXPECT_EQ(e->num("LameDate", cur), int(c.on.serial));
        EXPECT_EQ(e->num("LameDate", 0), cur == 0 || c.current ? int(c.on.serial) : 0);
        if (QLatin1String(c.type) == QLatin1String("UHAL")) {
            e->ProcessPD(c.on, QStringLiteral("+"), c.lactNo, thisMonth(c.on), cur, 0);
            EXPECT_EQ(e->num("PDResult", cur), 1);
            EXPECT_EQ(e->num("PDResult", 0), cur == 0 || c.current ? 1 : 0);
        }
    }
}

// ---- Absent recordings ---------------------------------------------------------------

// Calved 1 March; herd recording days 2, 10 and 20 March, her own on 20 March:
// 2 March (within three days) only marks her, 10 March is absent ("ISCC").
TEST_F(UdderCow, AbsentRecordingsOnHerdDays)
{
    for (const bool caseBefore : {false, true}) {
        SCOPED_TRACE(caseBefore);
        run("DELETE FROM Ev");
        start("ISCC", true);
        auto days = std::make_shared<jet::ado::Recordset>();
        days->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        days->Open();
        for (const vb::Date d : {day(2024, 3, 20), day(2024, 3, 10), day(2024, 3, 2)}) {
            days->AddNew();
            days->Fields(QStringLiteral("MADate")).setValue(vb::Variant(d));
            days->Update();
            e->m_dicRecordingDates.insert(std::int32_t(d.serial));
        }
        days->MoveFirst();
        e->m_rsHerdRecordings = days;
        e->m_blnHerdRecordingsExist = true;
        calve(day(2024, 3, 1));
        days->MoveLast();
        if (caseBefore) mastitis(day(2024, 3, 5), 1, 0, 0, 0);
        std::int32_t cur = 0;
        e->CheckPseudoRecordings(day(2024, 3, 20), 9, cur, 0);
        const std::int32_t march = 9;
        EXPECT_EQ(e->num("AbsentCountLact", march), 1);
        EXPECT_EQ(e->num("AbsentCountLact", 0), 1);
        EXPECT_EQ(e->num("CurrentCellCount", march), 99999);
        EXPECT_EQ(e->num("MastitisInSevenDays", march), caseBefore ? 1 : 0);
        EXPECT_EQ(e->m_strCurrentINF, QLatin1String(caseBefore ? "COINF" : "COUNCERT"));
        record(day(2024, 3, 20), 120);
        EXPECT_EQ(e->num("CurrentCellCount", march), 120);
        EXPECT_EQ(e->num("CurrentRecording", march), 1);
    }
}

// Each walk over the herd days goes on from where the last one stopped: past
// the earliest day it finds nothing more until the list is walked from its
// end again, and a list put in place of the first (as long) is read afresh.
TEST_F(UdderCow, AbsentRecordingWalksResumeWhereTheyStopped)
{
    auto herdDays = [&](std::initializer_list<vb::Date> dates) {
        auto days = std::make_shared<jet::ado::Recordset>();
        days->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        days->Open();
        for (const vb::Date d : dates) {
            days->AddNew();
            days->Fields(QStringLiteral("MADate")).setValue(vb::Variant(d));
            days->Update();
            e->m_dicRecordingDates.insert(std::int32_t(d.serial));
        }
        days->MoveLast();
        e->m_rsHerdRecordings = days;
        e->m_blnHerdRecordingsExist = true;
        return days;
    };
    run("DELETE FROM Ev");
    start("ISCC");
    calve(day(2024, 3, 1));
    auto days = herdDays({day(2024, 3, 20), day(2024, 3, 10), day(2024, 3, 2)});
    std::int32_t cur = 0;
    e->CheckPseudoRecordings(day(2024, 3, 11), 9, cur, 0);
    EXPECT_EQ(e->num("AbsentCountLact", 9), 1);
    EXPECT_EQ(days->AbsolutePosition(), 1);   // stopped on 20 March
    e->CheckPseudoRecordings(day(2024, 3, 31), 9, cur, 0);
    EXPECT_EQ(e->num("AbsentCountLact", 9), 2);
    EXPECT_TRUE(days->BOF_());
    e->CheckPseudoRecordings(day(2024, 4, 30), 8, cur, 0);
    days->MoveLast();
    e->CheckPseudoRecordings(day(2024, 4, 30), 8, cur, 0);
    EXPECT_EQ(e->num("AbsentCountLact", 8), 2);   // days already passed count once

    herdDays({day(2024, 5, 20), day(2024, 5, 10), day(2024, 4, 10)});
    e->CheckPseudoRecordings(day(2024, 5, 15), 7, cur, 0);
    EXPECT_EQ(e->num("AbsentCountLact", 7), 4);
    EXPECT_EQ(e->m_rsHerdRecordings->AbsolutePosition(), 1);
}

// ---- Lactation yields -----------------------------------------------------------------

// Finishing an "MCPS" cow writes her lactation to date in the current month,
// read from her first recording; the herd loop's stream is put back.
TEST_F(UdderCow, LactationYieldsWhenACowIsFinished)
{
    auto herdDays = [&] {
        auto days = std::make_shared<jet::ado::Recordset>();
        days->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        days->Open();
        for (int month = 1; month <= 12; ++month) {
            days->AddNew();
            days->Fields(QStringLiteral("MADate")).setValue(vb::Variant(day(2024, month, 12)));
            days->Update();
        }
        days->setSort(QStringLiteral("MADate ASC"));
        days->MoveFirst();
        return days;
    };
    rec(1, day(2024, 1, 12), 30, 0, 0, 4.0, 3.2, 4.5, 150);   // the lactation before
    for (int month = 3; month <= 12; ++month) rec(1, day(2024, month, 12), 20 + month, 0, 0, 4.2, 3.4, 4.6, 120);
    rec(3, day(2024, 3, 12), 40);
    const QString sql = QStringLiteral("SELECT MilkAn.*, %1 FROM MilkAn ORDER BY MALSID, MADate")
                            .arg(QLatin1String(milk::kRecordingFlags));
    jet::RecordsetPtr stream = db->OpenRecordset(sql, jet::dbOpenSnapshot);

    start("MCPS", false, stream);
    e->m_rsRecordings = herdDays();
    calve(day(2024, 3, 1));
    record(day(2024, 4, 12), 120, 24);
    // The loop has applied her rows and stands on the next cow's.
    while (vb::CLng(stream->Fields(QStringLiteral("MALSID")).Value()) == 1) stream->MoveNext();
    std::int32_t out = 0, cur = 0;
    e->SetLSIDNo(0, out, 0, cur, 0, stream);
    EXPECT_EQ(vb::CLng(stream->Fields(QStringLiteral("MALSID")).Value()), 3);

    CAniHandling direct;
    std::int32_t kg = 0;
    float fat = 0, protein = 0;
    jet::RecordsetPtr own = db->OpenRecordset(sql, jet::dbOpenSnapshot);
    own->MoveNext();   // past the recording of the lactation before
    direct.GetCowLactationMilkDetails(1, QStringLiteral("B1"), day(2024, 3, 1), day(2024, 12, 31), &kg, nullptr,
                                      nullptr, nullptr, &fat, &protein, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, false, nullptr, false, nullptr, false, herdDays(), own);
    ASSERT_GT(kg, 0);
    ASSERT_TRUE(e->m_dicMonthlyDetails->Exists(vb::Variant(1)));
    const auto& details = *e->m_dicMonthlyDetails->Find(vb::Variant(1));
    auto stored = [&](const char* field) {
        const std::int32_t pos = vb::CLng(*e->GetMDMap()->Find(vb::Variant(QString::fromLatin1(field))));
        return vb::CStr(details.ArrayRef()[std::size_t(pos)]).left(10).toLongLong();
    };
    EXPECT_EQ(stored("YieldToDate"), kg * 1000LL);
    EXPECT_EQ(stored("FatToDate"), std::llround(fat * 1000.0));
    EXPECT_EQ(stored("ProteinToDate"), std::llround(protein * 1000.0));
}

// ---- Starting a cow ------------------------------------------------------------------

TEST_F(UdderCow, SetUpErrorsWhenACowStarts)
{
    struct Case {
        const char* type;
        std::int32_t months;
        long number;
        const char* text;
    };
    const Case cases[] = {
        {"", 11, -2147217504, "No Report Type Set!"},
        {"", 0, -2147217504, "No Report Type Set!"},   // the type is tested first
        {"ISCC", 0, -2147217503, "No Months to Return Set!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.months);
        CowProbe probe;
        std::shared_ptr<jet::ado::Recordset> none;
        probe.SetReportDetail(QString::fromLatin1(c.type), day(2024, 12, 31), QStringLiteral("B1"), c.months, false,
                              false, false, none);
        std::int32_t out = 0, cur = 0;
        jet::RecordsetPtr noRecordings;
        try {
            probe.SetLSIDNo(5, out, 0, cur, 0, noRecordings);
            ADD_FAILURE() << "the cow started";
        } catch (const vb::Error& err) {
            EXPECT_EQ(err.Number(), c.number);
            EXPECT_EQ(err.Source(), QStringLiteral("clsOZRICowDetail"));
            EXPECT_EQ(err.Description(), QLatin1String(c.text));
        }
    }
}

// Finishing a cow: a cow without data is dropped unless every animal is
// kept; a cow that never calved closes as "DRY"; the same number twice does nothing.
TEST_F(UdderCow, FinishingACow)
{
    start("HPSCC");
    std::int32_t out = 0, cur = 0;
    jet::RecordsetPtr noRecordings;
    e->SetLSIDNo(1, out, 0, cur, 0, noRecordings);   // the same cow: nothing happens
    EXPECT_EQ(e->m_lngLSID, 1);
    e->SetLSIDNo(2, out, 0, cur, 0, noRecordings);
    EXPECT_EQ(e->m_dicMonthlyDetails->Count(), 0);   // cow 1 produced nothing

    calve(day(2024, 3, 1));
    record(day(2024, 4, 15), 250);
    e->SetLSIDNo(0, out, 0, cur, 0, noRecordings);
    ASSERT_TRUE(e->m_dicMonthlyDetails->Exists(vb::Variant(2)));
    EXPECT_EQ(e->m_lngLSID, 0);

    CowProbe all;
    std::shared_ptr<jet::ado::Recordset> none;
    all.SetReportDetail(QStringLiteral("HPSCC"), day(2024, 12, 31), QStringLiteral("B1"), 11, true, false, false,
                        none);
    all.m_adtmMonthEnds = e->m_adtmMonthEnds;
    all.m_dicMonthlyDetails = std::make_shared<vb::Dictionary>();
    all.BuildMonthlyFieldMap();
    all.BuildBlankMonthTemplate();
    all.SetLSIDNo(7, out, 0, cur, 0, noRecordings);
    EXPECT_EQ(all.txt("CurrentStatus", 0), QString());
    all.SetLSIDNo(0, out, 0, cur, 0, noRecordings);
    ASSERT_TRUE(all.m_dicMonthlyDetails->Exists(vb::Variant(7)));
    const vb::Variant& months = *all.m_dicMonthlyDetails->Find(vb::Variant(7));
    EXPECT_EQ(vb::CStr(months.ArrayRef()[2]).left(10).trimmed(), QStringLiteral("DRY"));
}

} // namespace
