// The udder-health engine's frame: the monthly slot writers, the field map,
// the report months from calendar months and from recording dates, the month
// of an event date, the working table per report type, the writer and the
// herd-summary completion.
#include "libs/animals/udder/clsOZRIReports.h"

#include "libs/animals/milk/tests/MilkHerd.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The engine with its inner members in reach of the tests.
class Probe : public clsOZRIReports {
public:
    using clsOZRIReports::AddCowToMonthlyDetails;
    using clsOZRIReports::BuildBlankMonthTemplate;
    using clsOZRIReports::BuildMonthlyFieldMap;
    using clsOZRIReports::FieldPos;
    using clsOZRIReports::m_adtmMonthEnds;
    using clsOZRIReports::m_dicMonthlyDetails;
    using clsOZRIReports::m_lngLastYearsMonth;
    using clsOZRIReports::m_lngCMRElapse;
    using clsOZRIReports::m_lngDryPeriodLen;
    using clsOZRIReports::m_lngLSID;
    using clsOZRIReports::m_lngSCCEarlyThresh;
    using clsOZRIReports::m_lngSCCMainThresh;
    using clsOZRIReports::m_strSpaces15;
    using clsOZRIReports::m_strZeros4;
    using clsOZRIReports::m_vntCowMonths;
    using clsOZRIReports::m_vntMonthTemplate;
    using clsOZRIReports::PutMonthText;
    using clsOZRIReports::PutMonthValue;
    using clsOZRIReports::RepeatString;
    using clsOZRIReports::ResetCowMonthData;
    using clsOZRIReports::SetMonthText;
    using clsOZRIReports::SetMonthValue;
    using clsOZRIReports::SlotMode;

    // Months 0..N of a field of the cow in hand, one slot each.
    QStringList months(const char* field) const
    {
        QStringList out;
        for (std::int32_t m = 0; m <= MonthsToReturn(); ++m) out << CowMonthSlot(QString::fromLatin1(field), m);
        return out;
    }
    void set(const char* field, std::int32_t m, double v)
    {
        const QString f = QString::fromLatin1(field);
        SetMonthValue(m, FieldPos(f), FieldWidth(f), v, 0, false, false, false);
    }
    void setText(const char* field, std::int32_t m, const char* text)
    {
        const QString f = QString::fromLatin1(field);
        SetMonthText(m, FieldPos(f), FieldWidth(f), QString::fromLatin1(text), false);
    }
};

class UdderEngine : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        milk_test::MilkHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
    }
    void TearDown() override
    {
        ulvanimals::DAO_ADO.reset();
        milk_test::MilkHerd::TearDown();
    }

    // An engine set up for a report type with the month ends given (newest
    // first) and a blank cow in hand.
    std::unique_ptr<Probe> engine(const char* type, std::vector<vb::Date> ends)
    {
        auto e = std::make_unique<Probe>();
        std::shared_ptr<jet::ado::Recordset> none;
        e->SetReportDetail(QString::fromLatin1(type), ends.front(), QStringLiteral("B1"),
                           std::int32_t(ends.size()) - 1, false, false, false, none);
        e->m_adtmMonthEnds = std::move(ends);
        e->m_dicMonthlyDetails = std::make_shared<vb::Dictionary>();
        e->BuildMonthlyFieldMap();
        e->BuildBlankMonthTemplate();
        e->ResetCowMonthData();
        return e;
    }
    // Month ends of calendar months, newest first, from the end of y/m back.
    static std::vector<vb::Date> monthEnds(int y, int m, int count)
    {
        std::vector<vb::Date> out;
        for (int i = 0; i < count; ++i) out.push_back(vb::DateSerial(y, m - i + 1, 0));
        return out;
    }
    // The working table's rows, "LSIDNo/Month" -> column -> value.
    std::map<QString, std::map<QString, vb::Variant>> tableRows()
    {
        std::map<QString, std::map<QString, vb::Variant>> out;
        auto rs = g->DBDll->OpenRecordset(clsOZRIReports::WorkingTableName(), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto& row = out[QStringLiteral("%1/%2").arg(vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value()))
                                .arg(vb::CLng(rs->Fields(QStringLiteral("Month")).Value()))];
            for (long i = 0; i < rs->Fields().Count(); ++i) row[rs->Fields(i).Name()] = rs->Fields(i).Value();
        }
        rs->Close();
        return out;
    }
    long tableColumns()
    {
        g->DBDll->TableDefs().Refresh();
        return g->DBDll->TableDefs(clsOZRIReports::WorkingTableName())->Fields().Count();
    }
};

// ---- Set-up ------------------------------------------------------------------

TEST_F(UdderEngine, SetUpReadsThresholdsAndSizesTheBlankTexts)
{
    parameter("SCCEarlyThresh", "400");
    parameter("sccmainthresh ", "200");
    parameter("CMRElapse", "7");
    auto recordings = std::make_shared<jet::ado::Recordset>();
    recordings->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    recordings->setCursorLocation(jet::ado::adUseClient);
    recordings->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    for (const vb::Date d : {day(2024, 3, 11), day(2024, 2, 12)}) {
        recordings->AddNew();
        recordings->Fields(QStringLiteral("MADate")) = vb::Variant(d);
        recordings->Update();
    }
    Probe e;
    bool noRecordings = true;
    e.SetReportDetail(QStringLiteral("ISCC"), day(2024, 3, 15), QStringLiteral("B1"), 22, false, false, false,
                      recordings, &noRecordings);
    EXPECT_FALSE(noRecordings);
    recordings->MoveFirst();
    EXPECT_EQ(vb::CDate(recordings->Fields(QStringLiteral("MADate")).Value()), day(2024, 2, 12));   // re-sorted
    EXPECT_EQ(e.m_lngSCCEarlyThresh, 400);
    EXPECT_EQ(e.m_lngSCCMainThresh, 200);
    EXPECT_EQ(e.m_lngCMRElapse, 7);
    EXPECT_EQ(e.m_lngDryPeriodLen, 0);   // a missing parameter reads 0
    EXPECT_EQ(e.m_strZeros4.size(), 92);
    EXPECT_EQ(e.m_strSpaces15.size(), 345);

    // Called again: every value replaced; no recordings, or a closed list, is told.
    std::shared_ptr<jet::ado::Recordset> none;
    e.SetReportDetail(QStringLiteral("HPSCC"), day(2024, 3, 15), QStringLiteral("B1"), 5, false, false, false, none,
                      &noRecordings);
    EXPECT_TRUE(noRecordings);
    EXPECT_EQ(e.m_strZeros4.size(), 24);
    EXPECT_EQ(e.RptType(), QStringLiteral("HPSCC"));
    recordings->Close();
    noRecordings = false;
    e.SetReportDetail(QStringLiteral("HPSCC"), day(2024, 3, 15), QStringLiteral("B1"), 5, false, false, false,
                      recordings, &noRecordings);
    EXPECT_TRUE(noRecordings);
}

// ---- Monthly slots ---------------------------------------------------------

TEST_F(UdderEngine, SlotWritesByMode)
{
    struct Case {
        const char* name;
        std::vector<int> before;   // months 0..5 of the field "CM" (width 4)
        int month;
        double value;
        bool add, carry, keep;
        QStringList after;
    };
    const std::vector<int> blank(6, 0);
    const std::vector<Case> cases = {
        {"in the month", blank, 2, 7, false, false, false, {"0000", "0000", "0007", "0000", "0000", "0000"}},
        {"too wide loses leading digits", blank, 0, 12345, false, false, false,
         {"2345", "0000", "0000", "0000", "0000", "0000"}},
        {"add in the month", {0, 3, 0, 0, 0, 0}, 1, 1, true, false, false,
         {"0000", "0004", "0000", "0000", "0000", "0000"}},
        {"from the month on", blank, 3, 9, false, true, false, {"0009", "0009", "0009", "0009", "0000", "0000"}},
        {"add from the month on, all set", {2, 2, 2, 2, 2, 2}, 5, 1, true, true, false,
         {"0003", "0003", "0003", "0003", "0003", "0003"}},
        {"add from the month on, month unset", blank, 5, 1, true, true, false,
         {"0001", "0001", "0001", "0001", "0001", "0001"}},
        {"add from the month on, reset later", {0, 0, 0, 0, 2, 2}, 5, 1, true, true, false,
         {"0001", "0001", "0001", "0001", "0003", "0003"}},
        {"first unset month on", {0, 0, 0, 4, 4, 4}, 5, 8, false, true, true,
         {"0008", "0008", "0008", "0004", "0004", "0004"}},
        {"month -1 writes nothing", {1, 1, 1, 1, 1, 1}, -1, 5, false, true, false,
         {"0001", "0001", "0001", "0001", "0001", "0001"}},
        {"a negative number keeps its sign inside the slot", blank, 1, -5, false, false, false,
         {"0000", "00-5", "0000", "0000", "0000", "0000"}},
        {"halves round away from 0", blank, 0, 2.5, false, false, false,
         {"0003", "0000", "0000", "0000", "0000", "0000"}},
        {"a sum too wide keeps its last digits", {0, 9999, 0, 0, 0, 0}, 1, 1, true, false, false,
         {"0000", "0000", "0000", "0000", "0000", "0000"}},
        {"a month past the window carries into every month", blank, 9, 6, false, true, false,
         {"0006", "0006", "0006", "0006", "0006", "0006"}},
        {"added from the month on where every month is set", {1, 2, 3, 4, 5, 6}, 3, 10, true, true, false,
         {"0011", "0012", "0013", "0014", "0005", "0006"}},
        {"a whole number as wide as the slot", blank, 2, 9999, false, false, false,
         {"0000", "0000", "9999", "0000", "0000", "0000"}},
        {"nought over a number, and minus nought", {5, 5, 5, 5, 5, 5}, 4, -0.0, false, false, false,
         {"0005", "0005", "0005", "0005", "0000", "0005"}},
        {"just under a half rounds down", blank, 0, 2.4999999, false, false, false,
         {"0002", "0000", "0000", "0000", "0000", "0000"}},
        {"a negative half rounds away from 0", blank, 0, -2.5, false, false, false,
         {"00-3", "0000", "0000", "0000", "0000", "0000"}},
    };
    for (const Case& c : cases) {
        auto e = engine("HPMA", monthEnds(2024, 6, 6));
        for (int m = 0; m < 6; ++m) e->set("CM", m, c.before[std::size_t(m)]);
        e->SetMonthValue(c.month, e->FieldPos(QStringLiteral("CM")), 4, c.value, 0, c.add, c.carry, c.keep);
        EXPECT_EQ(e->months("CM"), c.after) << c.name;
    }

    // A decimal value, and codes: trimmed, cut to the slot, blank when empty.
    auto e = engine("HPSCC", monthEnds(2024, 6, 3));
    e->SetMonthValue(1, e->FieldPos(QStringLiteral("CalvedDate")), 10, 2.5, 1, false, false, false);
    EXPECT_EQ(e->months("CalvedDate"), (QStringList{"0000000000", "00000002.5", "0000000000"}));
    const std::int32_t dp = e->FieldPos(QStringLiteral("CurrentDP"));
    e->SetMonthText(2, dp, 10, QStringLiteral("  CODPNEW "), true);
    e->SetMonthText(1, dp, 10, QStringLiteral("CODPNOCURE-LONG"), false);
    e->SetMonthText(0, dp, 10, QStringLiteral("   "), false);
    EXPECT_EQ(e->months("CurrentDP"), (QStringList{"          ", "CODPNOCURE", "CODPNEW   "}));
    e->SetMonthText(-1, dp, 10, QStringLiteral("COINF"), true);
    EXPECT_EQ(e->months("CurrentDP")[0], QStringLiteral("          "));
    EXPECT_EQ(Probe::RepeatString(3, QStringLiteral("ab")), QStringLiteral("ababab"));
    EXPECT_EQ(Probe::RepeatString(3, QString()), QString());
}

TEST_F(UdderEngine, MonthValuesFindTheirFieldByItsNameWhereverTheNameStands)
{
    auto e = engine("HPSCC", monthEnds(2024, 6, 3));
    // A literal name, the same name in a text of its own, a name the run's
    // map lacks (nothing written), and names made afresh one after another
    // (their texts may take each other's place in memory).
    e->PutMonthValue(QStringLiteral("SCCOver200"), 0, 7, Probe::SlotMode::InMonth);
    e->PutMonthValue(QString::fromLatin1("SCCOver200"), 1, 8, Probe::SlotMode::InMonth);
    const QStringList before = e->months("CalvedDate");
    e->PutMonthValue(QStringLiteral("NoSuchField"), 0, 9, Probe::SlotMode::InMonth);
    e->PutMonthText(QString::fromLatin1("NoSuchField"), 0, QStringLiteral("COINF"), false);
    EXPECT_EQ(e->months("CalvedDate"), before);
    for (int round = 0; round < 3; ++round) {
        int value = round * 3;
        for (const char* f : {"SCCOver200", "CalvedDate", "LactationNo", "DiM"})
            e->PutMonthValue(QString::fromLatin1(f), 2, value++, Probe::SlotMode::InMonth);
    }
    EXPECT_EQ(e->months("SCCOver200"), (QStringList{"7", "8", "6"}));
    EXPECT_EQ(e->months("CalvedDate")[2].toInt(), 7);
    EXPECT_EQ(e->months("LactationNo")[2].toInt(), 8);
    EXPECT_EQ(e->months("DiM")[2].toInt(), 9);
    e->PutMonthText(QStringLiteral("CurrentDP"), 1, QStringLiteral("CODPNEW"), false);
    EXPECT_EQ(e->months("CurrentDP")[1], QStringLiteral("CODPNEW   "));
    // A name read in place from text that changes under it.
    char16_t text[] = u"CalvedDate";
    e->PutMonthValue(QString::fromRawData(reinterpret_cast<const QChar*>(text), 10), 0, 4, Probe::SlotMode::InMonth);
    std::copy_n(u"SCCOver200", 10, text);
    e->PutMonthValue(QString::fromRawData(reinterpret_cast<const QChar*>(text), 10), 0, 3, Probe::SlotMode::InMonth);
    EXPECT_EQ(e->months("CalvedDate")[0].toInt(), 4);
    EXPECT_EQ(e->months("SCCOver200")[0], QStringLiteral("3"));

    // The map made afresh for another report type: the same literal names
    // find the fields where that map puts them.
    std::shared_ptr<jet::ado::Recordset> none;
    e->SetReportDetail(QStringLiteral("ISCC"), e->m_adtmMonthEnds.front(), QStringLiteral("B1"), 2, false, false,
                       false, none);
    e->BuildMonthlyFieldMap();
    e->BuildBlankMonthTemplate();
    e->ResetCowMonthData();
    ASSERT_NE(e->FieldPos(QStringLiteral("CurrentCellCount")), 0);
    e->PutMonthValue(QStringLiteral("CurrentCellCount"), 0, 321, Probe::SlotMode::InMonth);
    EXPECT_EQ(e->months("CurrentCellCount")[0].toInt(), 321);
    // A field of the former map only is written nowhere.
    const auto cow = e->m_vntCowMonths;
    e->PutMonthValue(QStringLiteral("SCCOver200"), 0, 5, Probe::SlotMode::InMonth);
    e->PutMonthText(QStringLiteral("CurrentDP"), 1, QStringLiteral("CODPNEW"), false);
    EXPECT_EQ(e->m_vntCowMonths, cow);
}

TEST_F(UdderEngine, BlankTemplateAndCowReset)
{
    // 23 months: every field's text is (N + 1) slots wide.
    auto e = engine("HPMA", monthEnds(2024, 3, 23));
    EXPECT_EQ(e->m_vntMonthTemplate[std::size_t(e->FieldPos(QStringLiteral("CM")))].size(), 92);
    EXPECT_EQ(e->m_vntMonthTemplate[std::size_t(e->FieldPos(QStringLiteral("RecordingDate")))].size(), 230);
    EXPECT_EQ(e->months("RecordingDate")[0], QStringLiteral("00000") + QString::number(vb::DateSerial(2024, 3, 31).serial));
    EXPECT_EQ(e->months("DiM")[5], QStringLiteral("    "));
    EXPECT_EQ(e->months("CurrentStatus")[5], QStringLiteral("          "));

    // Days of each month; the oldest counts from a calendar month before its end.
    struct Days { std::vector<vb::Date> ends; QStringList want; };
    const std::vector<Days> days = {
        {{vb::DateSerial(2024, 5, 31), vb::DateSerial(2024, 4, 30), vb::DateSerial(2024, 3, 31)},
         {"0031", "0030", "0031"}},
        {{vb::DateSerial(2024, 4, 30)}, {"0031"}},
        {{vb::DateSerial(2024, 5, 31)}, {"0031"}},
        {{vb::DateSerial(2024, 3, 15), vb::DateSerial(2024, 3, 1)}, {"0014", "0029"}},
    };
    for (const Days& d : days) EXPECT_EQ(engine("HPMA", d.ends)->months("DaysInPeriod"), d.want);

    // A new cow starts from the template; a stored cow keeps her months.
    auto h = engine("HPSCC", monthEnds(2024, 3, 3));
    h->m_lngLSID = 7;
    h->set("LactationNo", 0, 2);
    h->AddCowToMonthlyDetails();
    h->ResetCowMonthData();
    EXPECT_EQ(h->months("LactationNo")[0], QStringLiteral("00"));
    const vb::Variant stored = *h->GetMonthlyDetails()->Find(vb::Variant(7));
    const QString lact = stored.ArrayRef()[std::size_t(h->FieldPos(QStringLiteral("LactationNo")))].ToString();
    EXPECT_EQ(lact, QStringLiteral("020000"));
}

TEST_F(UdderEngine, FieldMapPerReportType)
{
    struct Type { const char* code; int fields; int lactationNo; };
    const std::vector<Type> types = {{"HPSCC", 13, 11}, {"HPMA", 42, 33}, {"ISCC", 18, 14}, {"MCPS", 21, 15},
                                     {"UHAL", 20, 15},  {"DOLR", 8, 8},   {"HDSUM", 58, 37}, {"BASEDETAIL", 3, 0},
                                     {"", 3, 0},        {"hpscc", 3, 0}};
    for (const Type& t : types) {
        auto e = engine(t.code, monthEnds(2024, 3, 2));
        auto map = e->GetMDMap();
        ASSERT_TRUE(map) << t.code;
        EXPECT_EQ(map->Count(), t.fields) << t.code;
        EXPECT_EQ(vb::CLng(map->Item(vb::Variant(QStringLiteral("CurrentStatus")))), 2) << t.code;
        EXPECT_EQ(vb::CLng(map->Item(vb::Variant(QStringLiteral("CowInHerd")))), 3) << t.code;
        EXPECT_EQ(e->FieldPos(QStringLiteral("LactationNo")), t.lactationNo) << t.code;
    }
    // Nothing before the run is prepared.
    clsOZRIReports fresh;
    EXPECT_FALSE(fresh.GetMonthlyDetails());
    EXPECT_FALSE(fresh.GetMDMap());
}

// ---- Report months ---------------------------------------------------------

TEST_F(UdderEngine, CalendarReportMonths)
{
    struct Case {
        const char* name;
        bool current, actual;
        std::map<int, vb::Date> want;
        int last3;
    };
    const std::vector<Case> cases = {
        {"current", true, false,
         {{0, day(2024, 3, 31)}, {1, day(2024, 2, 29)}, {12, day(2023, 3, 31)}, {22, day(2022, 5, 31)}}, 4},
        {"actual recording date", true, true, {{0, day(2024, 3, 15)}, {1, day(2024, 2, 29)}}, 4},
        {"not current", false, false,
         {{0, day(2024, 4, 1)}, {1, day(2024, 3, 31)}, {2, day(2024, 2, 29)}, {22, day(2022, 6, 30)}}, 5},
    };
    for (const Case& c : cases) {
        clsOZRIReports e;
        std::shared_ptr<jet::ado::Recordset> none, ends;
        e.SetReportDetail(QStringLiteral("HPSCC"), day(2024, 3, 15), QStringLiteral("B1"), 22, false, false, false,
                          none);
        std::int32_t lastYear = -7, last3 = -7;
        e.CreateOZRIMonthEndDates(true, false, c.current, c.actual, lastYear, last3, &ends);
        for (const auto& [slot, date] : c.want) EXPECT_EQ(e.MonthEnd(slot), date) << c.name << " slot " << slot;
        EXPECT_EQ(last3, c.last3) << c.name;
        EXPECT_EQ(lastYear, -7) << c.name;
        ASSERT_TRUE(ends);
        EXPECT_EQ(ends->RecordCount(), 23) << c.name;
        ends->MoveFirst();
        EXPECT_EQ(vb::CLng(ends->Fields(QStringLiteral("Month")).Value()), 22) << c.name;   // oldest first
    }
}

TEST_F(UdderEngine, RecordingReportMonths)
{
    animal(1);
    move(1, day(2020, 1, 1));
    const std::vector<vb::Date> recs = {day(2023, 11, 20), day(2023, 12, 18), day(2024, 1, 15), day(2024, 2, 12),
                                        day(2024, 3, 11)};
    for (const vb::Date d : recs) rec(1, d, 20, 0, 0, 4.0);

    struct Case {
        const char* name;
        vb::Date r;
        bool current;
        std::int32_t n;
        std::vector<vb::Date> want;   // slots 0..N
        std::int32_t last3;
    };
    const std::vector<Case> cases = {
        {"on a recording, current", day(2024, 3, 11), true, 3,
         {day(2024, 3, 11), day(2024, 2, 12), day(2024, 1, 15), day(2023, 12, 18)}, 3},
        {"on a recording, not current", day(2024, 3, 11), false, 3,
         {day(2024, 3, 12), day(2024, 3, 11), day(2024, 2, 12), day(2024, 1, 15)}, 3},
        {"between recordings", day(2024, 3, 1), true, 2, {day(2024, 3, 1), day(2024, 2, 12), day(2024, 1, 15)}, 2},
        // Fewer recordings than slots: one month before the last one, then empty.
        {"short herd", day(2024, 3, 11), true, 7,
         {day(2024, 3, 11), day(2024, 2, 12), day(2024, 1, 15), day(2023, 12, 18), day(2023, 11, 20),
          day(2023, 10, 20), vb::Date(), vb::Date()},
         4},
    };
    for (const Case& c : cases) {
        clsOZRIReports e;
        std::shared_ptr<jet::ado::Recordset> none, ends;
        e.SetReportDetail(QStringLiteral("ISCC"), c.r, QStringLiteral("B1"), c.n, false, false, false, none);
        std::int32_t lastYear = -7, last3 = -7;
        e.CreateOZRIMonthEndDates(false, false, c.current, false, lastYear, last3, &ends);
        for (std::int32_t m = 0; m <= c.n; ++m)
            EXPECT_EQ(e.MonthEnd(m), c.want[std::size_t(m)]) << c.name << " slot " << m;
        EXPECT_EQ(last3, c.last3) << c.name;
        std::int32_t dated = 0;
        while (dated < c.n && c.want[std::size_t(dated + 1)].serial != 0) ++dated;
        EXPECT_EQ(e.LastDatedMonth(), dated) << c.name;
        EXPECT_EQ(ends->RecordCount(), dated + 1) << c.name;
    }

    // Last year's date takes its own slot among the recordings; when the
    // recordings end before it, the first free slot.
    struct LastYear { vb::Date r; std::int32_t n; std::vector<vb::Date> want; std::int32_t slot; };
    const std::vector<LastYear> lastYears = {
        {day(2024, 12, 16), 6,
         {day(2024, 12, 16), day(2024, 3, 11), day(2024, 2, 12), day(2024, 1, 15), day(2023, 12, 18),
          day(2023, 12, 16), day(2023, 11, 20)},
         5},
        {day(2024, 3, 16), 7,
         {day(2024, 3, 16), day(2024, 3, 11), day(2024, 2, 12), day(2024, 1, 15), day(2023, 12, 18),
          day(2023, 11, 20), day(2023, 3, 16), day(2023, 2, 16)},
         6},
    };
    for (const LastYear& c : lastYears) {
        clsOZRIReports e;
        std::shared_ptr<jet::ado::Recordset> none;
        e.SetReportDetail(QStringLiteral("HDSUM"), c.r, QStringLiteral("B1"), c.n, false, false, false, none);
        std::int32_t lastYear = -7, last3 = -7;
        e.CreateOZRIMonthEndDates(false, true, true, false, lastYear, last3);
        for (std::int32_t m = 0; m <= c.n; ++m) EXPECT_EQ(e.MonthEnd(m), c.want[std::size_t(m)]) << "slot " << m;
        EXPECT_EQ(lastYear, c.slot);
    }
}

TEST_F(UdderEngine, MonthOfAnEventDate)
{
    // Month ends 31/03, 29/02, 31/01, 31/12 (N = 3).
    auto e = engine("HPSCC", monthEnds(2024, 3, 4));
    struct Case { vb::Date event; int cursor; bool onOff; int want; };
    const std::vector<Case> cases = {
        {day(2024, 3, 10), 0, false, 0},    // before the cursor's month end
        {day(2024, 2, 29), 1, false, 1},    // on it
        {day(2024, 3, 1), 1, false, 0},     // after it: the newer month
        {day(2023, 12, 31), 3, false, 3},   // on the oldest month end
        {day(2023, 12, 30), 3, false, 4},   // before the window
        {day(2023, 12, 30), 3, true, 4},
    };
    for (const Case& c : cases) {
        std::int32_t month = -9;
        e->SetEventMonth(c.event, c.cursor, vb::Date(), c.onOff, month, false);
        EXPECT_EQ(month, c.want) << vb::CStr(vb::Variant(c.event)).toStdString() << " cursor " << c.cursor;
    }
    // A cursor on an empty slot: a movement lies before the window, another
    // event in the last dated month.
    auto s = engine("HPSCC", {day(2024, 3, 31), day(2024, 2, 29), vb::Date()});
    std::int32_t month = -9;
    s->SetEventMonth(day(2024, 1, 5), 2, vb::Date(), true, month, false);
    EXPECT_EQ(month, 3);
    // Last year's date on a month end: two slots share it, the older one takes the event.
    auto ly = engine("HDSUM", {day(2024, 3, 31), day(2024, 2, 29), day(2024, 2, 29), day(2024, 1, 31)});
    ly->SetEventMonth(day(2024, 2, 29), 1, vb::Date(), false, month, true);
    EXPECT_EQ(month, 2);
    ly->SetEventMonth(day(2024, 2, 29), 1, vb::Date(), false, month, false);
    EXPECT_EQ(month, 1);
}

// ---- Working table ---------------------------------------------------------

TEST_F(UdderEngine, WorkingTableColumnsPerReportType)
{
    struct Type { const char* code; long columns; };
    const std::vector<Type> types = {{"HPSCC", 16}, {"ISCC", 19}, {"MCPS", 22}, {"UHAL", 21},
                                     {"DOLR", 10},  {"HDSUM", 37}, {"HPMA", 44}, {"BASEDETAIL", 5}};
    for (const Type& t : types) {
        Probe e;
        std::shared_ptr<jet::ado::Recordset> none;
        e.SetReportDetail(QString::fromLatin1(t.code), day(2024, 3, 15), QStringLiteral("B1"), 2, false, false,
                          false, none);
        std::int32_t ly = 0, l3 = 0;
        e.CreateOZRIMonthEndDates(true, false, true, false, ly, l3);
        e.SetReportDataStructure();   // replaces the previous type's table
        EXPECT_EQ(tableColumns(), t.columns) << t.code;
        EXPECT_TRUE(tableRows().empty()) << t.code;
    }
    EXPECT_EQ(clsOZRIReports::WorkingTableName(), QStringLiteral("TEMP_OZRI_TABLE0123456789AB"));
}

// When the old table cannot be dropped it is emptied and used only when it
// has the run's columns; another report type's table stops the run.
TEST_F(UdderEngine, WorkingTableThatStays)
{
    class Stuck : public Probe {
    protected:
        bool DropWorkingTable(jet::DatabasePtr&) override { return false; }
    };
    auto prepare = [this](clsOZRIReports& e, const char* type) {
        std::shared_ptr<jet::ado::Recordset> none;
        e.SetReportDetail(QString::fromLatin1(type), day(2024, 3, 15), QStringLiteral("B1"), 1, false, false, false,
                          none);
        e.SetReportDataStructure();
    };
    {
        Probe first;
        prepare(first, "ISCC");
    }
    run(QStringLiteral("INSERT INTO %1 (LSIDNo, [Month]) VALUES (4, 0)").arg(clsOZRIReports::WorkingTableName()));
    {
        Stuck same;
        prepare(same, "ISCC");
        EXPECT_TRUE(tableRows().empty());
    }
    run(QStringLiteral("INSERT INTO %1 (LSIDNo, [Month]) VALUES (4, 0)").arg(clsOZRIReports::WorkingTableName()));
    Stuck other;
    try {
        prepare(other, "HPSCC");
        ADD_FAILURE() << "a run went ahead on another report's table";
    } catch (const vb::Error& err) {
        EXPECT_EQ(err.Number(), clsOZRIReports::ErrWorkingTable);
    }
    EXPECT_EQ(tableRows().size(), 1u);   // nothing of it is lost
    EXPECT_EQ(tableColumns(), 19);
    EXPECT_FALSE(clsOZRIReports::RunInProgress());
}

TEST_F(UdderEngine, OneRunPerComputer)
{
    std::shared_ptr<jet::ado::Recordset> none;
    auto first = std::make_unique<Probe>();
    first->SetReportDetail(QStringLiteral("ISCC"), day(2024, 3, 15), QStringLiteral("B1"), 1, false, false, false,
                           none);
    first->SetReportDataStructure();
    EXPECT_TRUE(clsOZRIReports::RunInProgress());

    Probe second;
    second.SetReportDetail(QStringLiteral("HPSCC"), day(2024, 3, 15), QStringLiteral("B1"), 1, false, false, false,
                           none);
    try {
        second.SetReportDataStructure();
        ADD_FAILURE() << "a second run on the computer went ahead";
    } catch (const vb::Error& err) {
        EXPECT_EQ(err.Number(), clsOZRIReports::ErrRunInProgress);
    }
    EXPECT_EQ(tableColumns(), 19);   // the first run's table is untouched

    first.reset();
    EXPECT_FALSE(clsOZRIReports::RunInProgress());
    second.SetReportDataStructure();
    EXPECT_EQ(tableColumns(), 16);
}

// The writer: one row per cow and window month, days in milk carried from
// month to month, and the days at risk split into dry and lactation days.
TEST_F(UdderEngine, WriteAndReadBack)
{
    // ISCC: month 0 only; codes padded, yields in kg, the seven-day flag.
    {
        auto e = engine("ISCC", monthEnds(2024, 3, 3));
        e->SetReportDataStructure();
        e->m_lngLSID = 12;
        e->setText("CurrentStatus", 0, "COINF");
        e->setText("CurrentINF", 0, "COINF");
        e->set("CurrentCellCount", 0, 250);
        e->set("CurrentYield", 0, 31500);
        e->set("CowInMilk", 2, 1);
        e->set("CowInMilk", 1, 1);
        e->set("CowInMilk", 0, 1);
        e->set("CowInHerd", 0, 1);
        e->set("DiM", 2, 10);
        e->set("MastitisInSevenDays", 0, 1);
        e->set("LactationNo", 0, 2);
        e->AddCowToMonthlyDetails();
        e->WriteOZRIDataToFile();
        const auto rows = tableRows();
        ASSERT_EQ(rows.size(), 1u);
        const auto& r = rows.at(QStringLiteral("12/0"));
        EXPECT_EQ(r.at(QStringLiteral("CurrentStatus")).ToString(), QStringLiteral("COINF     "));
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("CurrentCellCount"))), 250);
        EXPECT_DOUBLE_EQ(vb::CDbl(r.at(QStringLiteral("CurrentYield"))), 31.5);
        EXPECT_TRUE(vb::CBool(r.at(QStringLiteral("MastitisInSevenDays"))));
        // 10 days in milk at the end of January, then February's 29 and March's 31.
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DiM"))), 70);
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DateLong"))), std::int32_t(day(2024, 3, 31).serial));
        EXPECT_TRUE(r.at(QStringLiteral("InHerd")).IsNull());
    }

    // HPMA: every month of the window; 25 days already at risk and 31 more
    // give 5 dry-period and 26 lactation days; over 30 counted, a month's 31
    // slot days count as 30, all lactation days.
    auto e = engine("HPMA", monthEnds(2024, 4, 4));   // 30/04, 31/03, 29/02, 31/01
    e->SetReportDataStructure();
    e->m_lngLSID = 5;
    for (int m = 0; m <= 3; ++m) {
        e->set("CowInHerd", m, 1);
        e->set("CowInMilk", m, 1);
        e->set("LactationNo", m, 1);
    }
    e->set("Calved", 3, 1);
    e->setText("DaysAtRisk", 3, "25");
    e->setText("DaysAtRisk", 2, "31");
    e->setText("DaysAtRisk", 1, "31");
    e->set("CowInHerd", 0, 0);
    e->AddCowToMonthlyDetails();
    e->m_lngLSID = 6;
    e->ResetCowMonthData();
    e->AddCowToMonthlyDetails();
    e->WriteOZRIDataToFile();
    const auto rows = tableRows();
    ASSERT_EQ(rows.size(), 8u);
    struct Want { const char* key; int dry, lact, herd, milk, inHerd; };
    const std::vector<Want> wants = {
        {"5/3", 25, 0, 0, 0, 1}, {"5/2", 5, 26, 29, 29, 1}, {"5/1", 0, 30, 31, 31, 1}, {"5/0", 0, 0, 0, 0, 0},
        {"6/3", 0, 0, 0, 0, 0},
    };
    for (const Want& w : wants) {
        const auto& r = rows.at(QString::fromLatin1(w.key));
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DaysAtRiskDry"))), w.dry) << w.key;
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DaysAtRiskLactation"))), w.lact) << w.key;
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DaysInHerd"))), w.herd) << w.key;
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("DaysInMilk"))), w.milk) << w.key;
        EXPECT_EQ(vb::CLng(r.at(QStringLiteral("InHerd"))), w.inHerd) << w.key;
    }
}

// The herd analyses: a cow-month that counts in no figure is written once of
// its kind (month, lactation number, days in milk, infection code); one that
// counts in any is always written.
TEST_F(UdderEngine, HerdAnalysesWriteOneCowMonthOfEachEmptyKind)
{
    struct Cow {
        int id;
        const char* field;   // what sets her apart in month 1, or nullptr
        const char* text;
        int value;
    };
    struct Case {
        const char* type;
        std::vector<Cow> cows;
        std::vector<const char*> written;   // her month-1 row; every kind of month 0 comes once
    };
    const std::vector<Case> cases = {
        {"HPMA",
         {{1, nullptr, nullptr, 0}, {2, nullptr, nullptr, 0}, {3, "CM", nullptr, 1}, {4, "CI", nullptr, 400},
          {5, "LactationNo", nullptr, 2}, {6, "CurrentDP", "CODPCUR", 0}, {7, "CurrentDP", "CODPNEW", 0},
          {8, "CurrentINF", "COCHRON", 0}},
         {"1/1", "3/1", "4/1", "5/1", "6/1", "8/1"}},
        {"HPSCC",
         {{1, nullptr, nullptr, 0}, {2, nullptr, nullptr, 0}, {3, "SCCOver200", nullptr, 1},
          {4, "ThirtyDay", "CODPCUR", 0}, {5, "CurrentLIMI", "COLIMI", 0}, {6, "CurrentINF", "coinf", 0},
          {7, "CurrentINF", "COINF", 0}, {8, "CurrentDP", "CODPCUR", 0}},
         {"1/1", "3/1", "4/1", "5/1", "6/1", "7/1"}},
    };
    for (const Case& c : cases) {
        auto e = engine(c.type, monthEnds(2024, 4, 2));
        e->SetReportDataStructure();
        for (const Cow& cow : c.cows) {
            e->m_lngLSID = cow.id;
            e->ResetCowMonthData();
            if (cow.field && cow.text)
                e->setText(cow.field, 1, cow.text);
            else if (cow.field)
                e->set(cow.field, 1, cow.value);
            e->AddCowToMonthlyDetails();
        }
        e->WriteOZRIDataToFile();
        std::set<QString> month1;
        for (const auto& [key, row] : tableRows())
            if (key.endsWith(QStringLiteral("/1"))) month1.insert(key);
        std::set<QString> want;
        for (const char* k : c.written) want.insert(QString::fromLatin1(k));
        EXPECT_EQ(month1, want) << c.type;
        // Month 0 is empty for all of them: one row.
        EXPECT_EQ(tableRows().size(), want.size() + 1) << c.type;
    }
}

TEST_F(UdderEngine, WriterAddsTheRunInOneTransaction)
{
    auto e = engine("ISCC", monthEnds(2024, 3, 2));
    e->SetReportDataStructure();
    for (int id : {1, 2, 3}) {
        e->m_lngLSID = id;
        e->ResetCowMonthData();
        e->AddCowToMonthlyDetails();
    }
    // A rule of the table that the second cow's row breaks.
    run(QStringLiteral("CREATE UNIQUE INDEX OneMonth ON %1 (Month)").arg(clsOZRIReports::WorkingTableName()));
    EXPECT_THROW(e->WriteOZRIDataToFile(), vb::Error);
    EXPECT_TRUE(tableRows().empty());
    EXPECT_EQ(g->DBDll->TransactionLevel(), 0);
}

// ---- Herd-summary completion -------------------------------------------------

TEST_F(UdderEngine, HerdSummaryCompletion)
{
    // Months 0..3: 31/03, 29/02, 31/01, 31/12; last year's month 2.
    auto e = engine("HDSUM", monthEnds(2024, 3, 4));
    e->SetReportDataStructure();
    e->m_lngLastYearsMonth = 2;
    // Cow 1: 305 days in milk in her first lactation, dry from February.
    e->m_lngLSID = 1;
    for (int m = 0; m <= 3; ++m) {
        e->set("CowInHerd", m, 1);
        e->set("LactationNo", m, 1);
    }
    e->set("CowInMilk", 3, 1);
    e->set("CowInMilk", 2, 1);
    e->setText("DiM", 3, "274");
    e->AddCowToMonthlyDetails();
    // Cow 2: first lactation, calved on 10/03, 21 days before the month end.
    e->m_lngLSID = 2;
    e->ResetCowMonthData();
    for (int m = 0; m <= 3; ++m) e->set("CowInHerd", m, 1);
    e->set("LactationNo", 0, 1);
    e->set("CowInMilk", 0, 1);
    e->set("Calved", 0, 1);
    e->set("CalvedDate", 0, day(2024, 3, 10).serial);
    e->setText("DiM", 0, "21");
    e->AddCowToMonthlyDetails();

    int steps = 0;
    e->FinalizeArray([&steps] { ++steps; });
    EXPECT_EQ(steps, 2);
    auto slot = [&e](int cow, const char* field, int m) {
        const vb::Variant arr = *e->GetMonthlyDetails()->Find(vb::Variant(cow));
        const QString text = arr.ArrayRef()[std::size_t(e->FieldPos(QString::fromLatin1(field)))].ToString();
        const std::int32_t w = clsOZRIReports::FieldWidth(QString::fromLatin1(field));
        return text.mid(m * w, w);
    };
    EXPECT_EQ(slot(1, "DiM", 2), QStringLiteral("0305"));             // last year's month
    EXPECT_EQ(slot(1, "LastFullLactDiM", 1), QStringLiteral("0305"));
    EXPECT_EQ(slot(1, "LastFullLactDiM", 0), QStringLiteral("0305"));
    EXPECT_EQ(slot(1, "DaysInHerd", 3), QStringLiteral("00000"));      // no earlier month end
    EXPECT_EQ(slot(1, "DaysInHerd", 1), QStringLiteral("00029"));
    EXPECT_EQ(slot(1, "DaysAtRiskDry", 2), QStringLiteral("30  "));
    EXPECT_EQ(slot(1, "DaysAtRiskLactation", 2), QStringLiteral("1   "));
    EXPECT_EQ(slot(2, "MastitisDaysAtRisk", 0), QStringLiteral("00022"));
    EXPECT_EQ(slot(2, "MastitisDaysAtRisk", 1), QStringLiteral("00029"));   // before her calving: days in herd

    // A lameness-list run leaves its cows as they are and reports nothing.
    e.reset();
    auto b = engine("BASEDETAIL", monthEnds(2024, 3, 2));
    b->SetReportDataStructure();
    b->m_lngLSID = 3;
    b->setText("CurrentStatus", 0, "COCHRON");
    b->AddCowToMonthlyDetails();
    steps = 0;
    b->FinalizeArray([&steps] { ++steps; });
    EXPECT_EQ(steps, 0);
    const vb::Variant arr = *b->GetMonthlyDetails()->Find(vb::Variant(3));
    EXPECT_EQ(arr.ArrayRef()[2].ToString().left(10).trimmed(), QStringLiteral("COCHRON"));
}

TEST_F(UdderEngine, HerdSummaryCompletionReadsEachSlotAsItsText)
{
    // Months 0..3: 31/03, 29/02, 31/01, 31/12; last year's month 2.  Each cow
    // is in milk in months 3 and 2 with her days in milk of month 3 as given;
    // month 2's figure adds the 31 days since month 3's end to a number the
    // slot holds, and counts from nought where it holds none.
    struct Case {
        const char* dim;
        const char* expected;
    } const cases[] = {
        {"7", "0038"},      // digits and blanks
        {"0012", "0043"},   // zero-padded
        {"-3", "0028"},     // a sign
        {"1 2", "0031"},    // no number
        {"", "0031"},       // blank
    };
    auto e = engine("HDSUM", monthEnds(2024, 3, 4));
    e->SetReportDataStructure();
    e->m_lngLastYearsMonth = 2;
    std::int32_t cow = 0;
    for (const Case& c : cases) {
        e->m_lngLSID = ++cow;
        e->ResetCowMonthData();
        for (int m = 0; m <= 3; ++m) {
            e->set("CowInHerd", m, 1);
            e->set("LactationNo", m, 1);
        }
        e->set("CowInMilk", 3, 1);
        e->set("CowInMilk", 2, 1);
        e->setText("DiM", 3, c.dim);
        e->AddCowToMonthlyDetails();
    }
    e->FinalizeArray();
    cow = 0;
    for (const Case& c : cases) {
        const vb::Variant arr = *e->GetMonthlyDetails()->Find(vb::Variant(++cow));
        const QString text = arr.ArrayRef()[std::size_t(e->FieldPos(QStringLiteral("DiM")))].ToString();
        EXPECT_EQ(text.mid(2 * 4, 4), QString::fromLatin1(c.expected)) << c.dim;
    }
}

TEST_F(UdderEngine, MadeByTheLoaderByName)
{
    auto obj = loader::GetInstance(QStringLiteral("UlvAnimals"), QStringLiteral("clsOZRIReports"));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsOZRIReports>(obj));
}

} // namespace
