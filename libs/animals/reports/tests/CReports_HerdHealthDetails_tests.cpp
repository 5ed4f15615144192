// The herd health event lists: the detail grid's layout, the events a
// drill-down code selects with their total line, and the treatment rows under
// the events, on a small herd of three cows with mastitis cases.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace CReports_HerdHealthDetails_tests {

namespace {

using jet::ado::Recordset;

// The grid wrapper's side: what the list asked of it.
class Wrapper : public CReportsGridWrapper {
public:
    void SortLinks(const QString& s) override { links = s; }
    // Keeps both arguments as they come; the initial pair of -1 means the call was not made.
    void SetFixedSortColumns(long c, long n) override { fixed = {c, n}; }
    void SortColumn(const QString& s) override { sortedBy = s; }
    void AllowSort(bool on) override { allowSort = on; }
    // Empty unless a test sets it, which stands for a user who has not chosen a sort.
    QString StoredSortColumn() const override { return stored; }
    // Answers true, as if the stored state had been applied, and notes the call so that a test can
    // tell this path from SortColumn.
    bool SetToStoredState(bool, bool) override { restored = true; return true; }
    QString links, sortedBy, stored;
    std::pair<long, long> fixed{-1, -1};
    bool allowSort = true, restored = false;
};

// Hands out the recording wrapper for the one grid name the list uses and counts the requests to
// remove and add totals. The wrapper is a member, so the pointer is valid as long as this object
// lives.
class Events : public CReportsEvents {
public:
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvmsgReport") ? &wrapper : nullptr;
    }
    void Helper_AddTotals() override { ++added; }
    void Helper_RemoveTotals() override { ++removed; }
    Wrapper wrapper;
    int added = 0, removed = 0;
};

// A form with the two controls the tests look at: the chart that the list hides and the tick box
// that asks for treatment rows. The names passed to Add are the ones the controls are known by, so
// they must stay as they are.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        graReport = Add<chart::MSChart>("graReport");
        chkEvent1 = Add<forms::CheckBox>("chkEvent1");
    }
    chart::MSChart* graReport;
    forms::CheckBox* chkEvent1;
};

long day(int y, int m, int d) { return static_cast<long>(vb::DateSerial(y, m, d).serial); }

// One event of the analysis as the event data hands it out.
struct Event {
    // The brace lists below fill these members by position, so a reordering here has to be carried
    // into every list.
    long animal;
    int y, m, d;
    bool isNew;
    // month is not a calendar month: the February events carry 1 and the March ones 0. It goes
    // into EventMonth as given, and code "M" selects on it.
    long month, thisLact, incidences;
    const char *quarter, *season, *severity;
    double score;
};

// The position of a name is its column number. The layout test also expects bare numbers, such as
// 24 for AgeInDays, 25 for AgeInMonths and 35 for Sort, so those change when this order does.
const char* const kColumns[] = {"LSIDNo", "LSIDType", "XLSName", "XLSNameSort", "XLSMgtCode", "XLSMgtCodeSort",
                                "Breed", "Sex", "LSDOB", "LSDOBSort", "EventDate", "EventDateSort", "Score",
                                "DayOfWeek", "DayOfWeekSort", "Operator", "QuarterText", "Quarter",
                                "MastitisSeverity", "LameLesion", "LactNo", "LCDate", "DaysFromLastCalve",
                                "DaysFromLastCalveSort", "AgeInDays", "AgeInMonths", "Cost", "CostSort", "Comment",
                                "LastCalved", "PrevCalved", "UseID", "UseDSID", "UseDSLoc", "SpecialString", "Sort",
                                "SubSort1", "SubSort2"};

// Lays out the detail grid for a small herd whose events, animal details and settings are built in
// memory. A test may replace the events with setEvents(), calls list() to run the report once, and
// then reads the grid through listed() and cell() and the sorting and totals requests through
// events.
class CReports_HerdHealthDetails : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        // Runs first, so that the settings below are applied on top of the base fixture's and not
        // overwritten by them.
        ReportGridFixture::SetUp();
        g->g_lngETagLength = 12;
        g->g_strCurSymbol = QStringLiteral("£ ");
        g->strCurFormat = QStringLiteral("#,##0.00");
        r.frmWorking = &screen;
        r.HelperClass(events);
        r.m_strRpt = QStringLiteral("HHA");
        r.m_dicDef = std::make_shared<vb::Dictionary>();
        for (const char* c : kColumns) r.m_dicDef->SetItem(QString::fromLatin1(c), r.m_dicDef->Count());
        // Cow 1: a case on 01/02/2024, its repeat on 05/02 and a new case on
        // 20/02; cow 2: a case on 10/03/2024; cow 3 has no events.
        events->wrapper = Wrapper();
        // Two of cow 1's three events are new, and her third falls in a later lactation month (4
        // instead of 3). That is what makes the counts of incidences and occurrences differ
        // between the codes.
        setEvents({{1, 2024, 2, 1, true, 1, 3, 2, "Q1-24", "WIN-23", "Mild", 2.5},
                   {1, 2024, 2, 5, false, 1, 3, 2, "Q1-24", "WIN-23", "Mild", 3.0},
                   {1, 2024, 2, 20, true, 1, 4, 2, "Q1-24", "WIN-23", "Severe", 3.5},
                   {2, 2024, 3, 10, true, 0, 1, 1, "Q1-24", "SPR-24", "", 1.0}});
        details = std::make_shared<vb::Dictionary>();
        // Cow 3 gets details although she has no event here, because the score test gives her
        // some.
        for (long a : {1, 2, 3}) {
            // Indexed from 1 to 9; slot 0 stays empty.
            vb::VariantArray d(10);
            d[1] = QStringLiteral("UK1 0000%1").arg(a);   // name
            d[2] = QStringLiteral("NAME%1").arg(a);      // name sort
            d[3] = QString::number(a * 10);             // code
            d[4] = QStringLiteral("%1").arg(a * 10, 6, 10, QLatin1Char('0'));
            d[5] = QStringLiteral("F");
            d[6] = QStringLiteral("HO");
            d[7] = QStringLiteral("C");
            d[8] = QStringLiteral("01/01/20");
            // The sort value is the day serial as a number, 43831 for 1 January 2020, next to the
            // text that is displayed.
            d[9] = static_cast<std::int32_t>(day(2020, 1, 1));
            details->SetItem(vb::Variant(static_cast<std::int32_t>(a)), vb::Variant(d));
        }
    }

    void setEvents(std::initializer_list<Event> list)
    {
        using namespace jet::ado;
        auto rs = std::make_shared<Recordset>();
        const std::pair<const char*, DataTypeEnum> fields[] = {
            {"LSIDNo", adBigInt},      {"EventDate", adVarWChar},     {"EventDateSort", adBigInt},
            {"EventMonth", adBigInt},  {"NewIncidence", adBoolean},   {"ThisLactMonth", adBigInt},
            {"LastLactMonth", adBigInt}, {"BirthMonth", adBigInt},    {"Incidences", adBigInt},
            {"Quarter", adVarWChar},   {"Season", adVarWChar},        {"Score", adDouble},
            {"DayOfWeek", adVarWChar}, {"DayOfWeekSort", adVarWChar}, {"LactNo", adBigInt},
            {"LCDate", adVarWChar},    {"Operator", adVarWChar},      {"QuarterText", adVarWChar},
            {"Quarters", adVarWChar},  {"SeverityLesion", adVarWChar}, {"DaysCalved", adVarWChar},
            {"DaysCalvedSort", adBigInt}, {"AgeDays", adBigInt},      {"AgeMonths", adBigInt},
            {"Cost", adVarWChar},      {"CostSort", adCurrency},      {"Comment", adVarWChar},
            {"LastCalved", adVarWChar}, {"PrevCalved", adVarWChar},   {"UseID", adBigInt},
            {"UseDSID", adBigInt},     {"UseDSLoc", adBigInt}};
        // The same size of 30 is passed for all types. The fields have to be appended before Open,
        // as ADO does not take new ones on an open recordset.
        for (const auto& [name, type] : fields)
            rs->Fields().Append(QString::fromLatin1(name), type, 30, adFldIsNullable);
        rs->Open();
        long use = 0;
        for (const Event& e : list) {
            rs->AddNew();
            // Gives every field a neutral value first: empty text, false or -1. Fields that Event
            // does not carry, such as BirthMonth, LactNo and Cost, keep it.
            for (const auto& [name, type] : fields) {
                const QString n = QString::fromLatin1(name);
                if (type == adVarWChar) rs->Fields(n) = vb::Variant(QString());
                else if (type == adBoolean) rs->Fields(n) = vb::Variant(false);
                else rs->Fields(n) = vb::Variant(static_cast<std::int32_t>(-1));
            }
            const long d = day(e.y, e.m, e.d);
            rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(static_cast<std::int32_t>(e.animal));
            // Day and month are padded to two digits and the year is cut to its last two, so 1
            // February 2024 reads "01/02/24".
            rs->Fields(QStringLiteral("EventDate")) = vb::Variant(QStringLiteral("%1/%2/%3")
                                                                      .arg(e.d, 2, 10, QLatin1Char('0'))
                                                                      .arg(e.m, 2, 10, QLatin1Char('0'))
                                                                      .arg(e.y % 100));
            rs->Fields(QStringLiteral("EventDateSort")) = vb::Variant(static_cast<std::int32_t>(d));
            rs->Fields(QStringLiteral("EventMonth")) = vb::Variant(static_cast<std::int32_t>(e.month));
            rs->Fields(QStringLiteral("NewIncidence")) = vb::Variant(e.isNew);
            rs->Fields(QStringLiteral("ThisLactMonth")) = vb::Variant(static_cast<std::int32_t>(e.thisLact));
            rs->Fields(QStringLiteral("Incidences")) = vb::Variant(static_cast<std::int32_t>(e.incidences));
            rs->Fields(QStringLiteral("Quarter")) = vb::Variant(QString::fromLatin1(e.quarter));
            rs->Fields(QStringLiteral("Season")) = vb::Variant(QString::fromLatin1(e.season));
            rs->Fields(QStringLiteral("SeverityLesion")) = vb::Variant(QString::fromLatin1(e.severity));
            rs->Fields(QStringLiteral("Quarters")) = vb::Variant(QStringLiteral("FR"));
            rs->Fields(QStringLiteral("Score")) = vb::Variant(e.score);
            // The events are numbered from 1 in list order, afresh for each call.
            rs->Fields(QStringLiteral("UseID")) = vb::Variant(static_cast<std::int32_t>(++use));
            rs->Update();
        }
        r.m_rsADORptData = rs;
    }

    // One call of the detail views; returns the code as the caller's variable holds it after.
    QString list(const QString& code, long number = 0, const QString& label = QString(), long layout = 0,
                 const QString& view = QStringLiteral("DETAILS"), const QString& sEvent = QStringLiteral("Z"),
                 float band = -1.0f, vb::Variant scores = vb::Variant(), bool fromXavora = false,
                 bool fromOrvex = false)
    {
        // Local copies, because the report may write back through these arguments. Just the code
        // is handed back to the test; changes to the others are dropped.
        QString p1 = code, p2 = label;
        // Five score series starting at 1 make bands 1 to 5, which the score graph test relies on
        // for its lowest and highest band.
        long p2n = number, series = 5, seriesMin = 1;
        float s1 = band;
        bool dontAdd = false;
        // Mind the order: the report takes fromOrvex before fromXavora, while list() declares them
        // the other way round. Both are bool, so the compiler would not notice a mix-up.
        r.FormatHerdHealthDetails(view, fromOrvex, fromXavora, false, sEvent, layout, p1, p2, p2n, s1, scores,
                                  series, seriesMin, details, dontAdd, QString(), true);
        return p1;
    }

    // The animal numbers listed, row by row (treatment rows as "-").
    std::vector<QString> listed() const
    {
        std::vector<QString> out;
        for (long row = 1; row < grid.Rows(); ++row) {
            // A treatment row is told by an empty animal number together with row data 8. An empty
            // number alone stays "", which is how the blank row of a list without events shows up
            // as {""}.
            const QString a = cell(row, "LSIDNo");
            out.push_back(a.isEmpty() && grid.RowData(row) == 8 ? QStringLiteral("-") : a);
        }
        return out;
    }

    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    vb::DictionaryPtr details;
};

using Rows = std::vector<QString>;

TEST_F(CReports_HerdHealthDetails, DrillDownCodesSelectTheirEventsAndCountThemInTheTotalLine)
{
    // For "Q" the layout decides what the label is compared with: 1 and 3 match the quarter, 2 and
    // 4 the season. "Q1-24" under layout 2 therefore finds nothing, though all four events lie in
    // that quarter.
    struct Case {
        const char* code;
        long number;
        const char* label;
        long layout;
        Rows rows;
        const char* total;
    } cases[] = {
        {"M", 1, "", 0, {"1", "1", "1"}, "Total of 1 animal with 2 incidences (3 occurances)"},
        {"M", 0, "", 0, {"2"}, "Total of 1 animal with 1 incidence (1 occurance)"},
        {"I", 2, "", 0, {"1", "1", "1"}, "Total of 1 animal with 2 incidences (3 occurances)"},
        {"TL", 3, "", 0, {"1", "1"}, "Total of 1 animal with 1 incidence (2 occurances)"},
        {"Q", 0, "Q1-24", 1, {"1", "1", "1", "2"}, "Total of 2 animals with 3 incidences (4 occurances)"},
        {"Q", 0, "Q1-24", 3, {"1", "1", "1", "2"}, "Total of 2 animals with 3 incidences (4 occurances)"},
        {"Q", 0, "SPR-24", 2, {"2"}, "Total of 1 animal with 1 incidence (1 occurance)"},
        {"Q", 0, "SPR-24", 4, {"2"}, "Total of 1 animal with 1 incidence (1 occurance)"},
        {"Q", 0, "Q1-24", 2, {""}, "Total of 0 animals with 0 incidences (0 occurances)"},
        {"Q", 0, "Q1-24", 5, {""}, "Total of 0 animals with 0 incidences (0 occurances)"},
        {"B", 7, "", 0, {""}, "Total of 0 animals with 0 incidences (0 occurances)"},
    };
    // Traced for "TL" with 3: the events of 1 and 5 February match, both of cow 1 and one of them
    // new, which gives 1 animal, 1 incidence and 2 occurrences.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.label + " " + std::to_string(c.layout));
        // A marker that has to be replaced even when nothing matches, since an empty selection by
        // a known code still writes its zero counts.
        r.m_strTotalLine = QStringLiteral("before");
        EXPECT_EQ(list(QString::fromLatin1(c.code), c.number, QString::fromLatin1(c.label), c.layout),
                  QString::fromLatin1(c.code));
        EXPECT_EQ(listed(), c.rows);
        EXPECT_EQ(r.m_strTotalLine, QString::fromLatin1(c.total));
        // A drill-down is sorted by management code, whereas the list without a code is sorted by
        // event date.
        EXPECT_EQ(events->wrapper.sortedBy, QString::number(col("XLSMgtCode")));
    }
    // One removal and one addition for each of the eleven cases, including those that list
    // nothing.
    EXPECT_EQ(events->removed, 11);
    EXPECT_EQ(events->added, 11);
}

TEST_F(CReports_HerdHealthDetails, DetailTabListsEveryEventByDateAndLeavesTheCodeEmpty)
{
    // No code means no selection: all four events are listed and the code comes back still empty.
    EXPECT_EQ(list(QString()), QString());
    EXPECT_EQ(listed(), (Rows{"1", "1", "1", "2"}));
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("Total of 2 animals with 3 incidences (4 occurances)"));
    EXPECT_EQ(events->wrapper.sortedBy, QString::number(col("EventDate")));
    EXPECT_TRUE(events->wrapper.allowSort);
    EXPECT_FALSE(screen.graReport->Visible());

    // A sort the user chose on the list is put back instead.
    events->wrapper.sortedBy.clear();
    // Any non-empty text marks a stored sort. The list then calls SetToStoredState and leaves
    // SortColumn alone, which is why sortedBy was cleared after the first call.
    events->wrapper.stored = QStringLiteral("4");
    list(QString());
    EXPECT_TRUE(events->wrapper.restored);
    EXPECT_TRUE(events->wrapper.sortedBy.isEmpty());

    // The score report's drill-down with no code lists nothing; an unknown
    // code keeps the total line as it was.
    r.m_strTotalLine = QStringLiteral("kept");
    list(QString(), 0, QString(), 0, QStringLiteral("LCSRDRILLDOWN"));
    EXPECT_EQ(listed(), (Rows{""}));
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("kept"));
    list(QStringLiteral("X"));
    EXPECT_EQ(listed(), (Rows{""}));
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("kept"));
}

TEST_F(CReports_HerdHealthDetails, ARowCarriesTheEventAndItsAnimalsDetails)
{
    list(QStringLiteral("M"), 1);
    EXPECT_EQ(cell(1, "XLSName"), QStringLiteral("UK1 00001"));
    EXPECT_EQ(cell(1, "XLSMgtCode"), QStringLiteral("10"));
    EXPECT_EQ(cell(1, "Breed"), QStringLiteral("HO"));
    EXPECT_EQ(cell(1, "Sex"), QStringLiteral("F"));
    EXPECT_EQ(cell(1, "LSIDType"), QStringLiteral("C"));
    EXPECT_EQ(cell(1, "EventDate"), QStringLiteral("01/02/24"));
    EXPECT_EQ(cell(1, "EventDateSort"), QString::number(day(2024, 2, 1)));
    // The sub sort columns carry the name's sort text and the date serial, so rows can be put in
    // order of animal and then date.
    EXPECT_EQ(cell(1, "SubSort2"), QString::number(day(2024, 2, 1)));
    EXPECT_EQ(cell(1, "SubSort1"), QStringLiteral("NAME1"));
    EXPECT_EQ(cell(1, "Quarter"), QStringLiteral("FR"));
    // Row 3 is cow 1's case of 20 February, the one event with severity "Severe".
    EXPECT_EQ(cell(3, "MastitisSeverity"), QStringLiteral("Severe"));
    // The same field fills both columns whatever the event; the layout shows one of them by its
    // width.
    EXPECT_EQ(cell(3, "LameLesion"), QStringLiteral("Severe"));
    // The severity is only listed for mastitis and lameness.
    list(QStringLiteral("M"), 1, QString(), 0, QStringLiteral("DETAILS"), QStringLiteral("X"));
    EXPECT_EQ(cell(3, "MastitisSeverity"), QString());

    // An event of an animal without details ends the call.
    details->Remove(vb::Variant(static_cast<std::int32_t>(2)));
    EXPECT_THROW(list(QStringLiteral("M"), 0), vb::Error);
}

TEST_F(CReports_HerdHealthDetails, ScoreGraphPointListsTheDatesScoresOfItsBand)
{
    // Scores 2.5, 3.0 and 3.5 on three dates; the chart's rows name the dates.
    setEvents({{1, 2024, 2, 1, true, 1, 3, 2, "Q1-24", "WIN-23", "", 2.5},
               {2, 2024, 2, 1, true, 1, 3, 1, "Q1-24", "WIN-23", "", 3.0},
               {3, 2024, 2, 1, true, 1, 3, 1, "Q1-24", "WIN-23", "", 4.5},
               {3, 2024, 3, 1, true, 0, 3, 1, "Q1-24", "SPR-24", "", 3.0}});
    // Three of the scores, 2.5, 3.0 and 4.5, belong to 1 February. The 3.0 of 1 March lies on a
    // date the chart row below does not name, so no case may list it.
    r.m_strRpt = QStringLiteral("LCSR");
    // The score chart's rows, each an array of cells, both from 1.
    const vb::VariantArray row1{vb::Variant(), vb::Variant(QStringLiteral("01/02/2024"))};
    // The graph point is row number 1, so its date is read from chart[1][1]; the empty Variants
    // fill the unused index 0.
    const vb::Variant chart(vb::VariantArray{vb::Variant(), vb::Variant(row1)});
    // A band of -1 takes all scores of the date. For event "1" band 3 lists cow 2 alone, since 2.5
    // is cut to 2 and 4.5 to 4; for "Q" the 2.5 is a band of its own.
    struct Case {
        float band;
        const char* sEvent;
        Rows rows;
    } cases[] = {
        {-1.0f, "1", {"1", "2", "3"}},
        {3.0f, "1", {"2"}},     // fractions cut: 2.5 is band 2, 4.5 band 4
        {1.0f, "1", {""}},     // the lowest band takes lower scores too
        {2.0f, "1", {"1"}},
        {5.0f, "1", {""}},     // the highest band (1 + 5 - 1) and above
        {4.0f, "1", {"3"}},
        {3.0f, "Q", {"2"}},    // halves kept, ties to the even whole: 2.5 stays 2.5
        {2.5f, "Q", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        list(QStringLiteral("G"), 1, QString(), 0, QStringLiteral("LCSRDRILLDOWN"), QString::fromLatin1(c.sEvent),
             c.band, chart);
        EXPECT_EQ(listed(), c.rows);
    }
    // Checked once after the loop, so it belongs to the last case, band 2.5 with its single row.
    // The score report counts scores here, not incidences.
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("Total of 1 Animal with 1 Score"));
    // The score list is never re-sorted by the list itself.
    EXPECT_TRUE(events->wrapper.sortedBy.isEmpty());
}

TEST_F(CReports_HerdHealthDetails, LayoutShowsTheColumnsOfTheReportAndEvent)
{
    // The numbers are column widths, and 0 hides a column. The name column grows from 1600 to 1800
    // when the tag length goes from 14 to 15, but is 1400 in the two rows that set fromXavora or
    // fromOrvex, which also narrow the comment to 1200.
    struct Case {
        const char* rpt;
        const char* sEvent;
        long tagLength;
        bool fromXavora, fromOrvex, daysView;
        long type, name, day, quarter, severity, lesion, score, cost, comment, ageDays, ageMonths;
    } cases[] = {
        {"HHA", "Z", 14, false, false, false, 400, 1600, 1050, 1200, 450, 0, 0, 900, 1600, 0, 700},
        {"HHA", "L", 15, false, false, true, 400, 1800, 1050, 1200, 0, 450, 0, 900, 1600, 700, 0},
        {"HHA", "X", 14, true, false, false, 400, 1400, 1050, 0, 0, 0, 0, 0, 1200, 0, 700},
        {"LCSR", "Z", 14, false, false, false, 0, 1600, 0, 0, 0, 0, 700, 0, 1600, 0, 700},
        {"LCSR", "1", 14, false, true, false, 400, 1400, 0, 0, 0, 0, 700, 0, 1200, 0, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rpt) + " " + c.sEvent);
        // These settings are read during the layout, so they have to be in place before list() is
        // called.
        r.m_strRpt = QString::fromLatin1(c.rpt);
        g->g_lngETagLength = c.tagLength;
        g->g_blnDaysView = c.daysView;
        list(QStringLiteral("D"), 0, QString(), 0, QStringLiteral("DETAILS"), QString::fromLatin1(c.sEvent), -1.0f,
             vb::Variant(), c.fromXavora, c.fromOrvex);
        // The grid has all 38 columns in every layout; a report or event changes their widths but
        // not their numbers.
        EXPECT_EQ(grid.Cols(), 38);
        EXPECT_EQ(grid.ColWidth(col("LSIDType")), c.type);
        EXPECT_EQ(grid.ColWidth(col("XLSName")), c.name);
        EXPECT_EQ(grid.ColWidth(col("DayOfWeek")), c.day);
        // The operator column is shown and hidden together with the day of the week.
        EXPECT_EQ(grid.ColWidth(col("Operator")), c.day ? 1340 : 0);
        EXPECT_EQ(grid.ColWidth(col("Quarter")), c.quarter);
        EXPECT_EQ(grid.ColWidth(col("MastitisSeverity")), c.severity);
        EXPECT_EQ(grid.ColWidth(col("LameLesion")), c.lesion);
        EXPECT_EQ(grid.ColWidth(col("Score")), c.score);
        EXPECT_EQ(grid.ColWidth(col("Cost")), c.cost);
        EXPECT_EQ(grid.ColWidth(col("Comment")), c.comment);
        EXPECT_EQ(grid.ColWidth(col("AgeInDays")), c.ageDays);
        EXPECT_EQ(grid.ColWidth(col("AgeInMonths")), c.ageMonths);
        EXPECT_EQ(grid.ColWidth(col("EventDateSort")), 0);
        EXPECT_EQ(grid.TextMatrix(0, col("LSIDType")), QStringLiteral("T"));
        EXPECT_EQ(grid.TextMatrix(0, col("DaysFromLastCalve")), QStringLiteral("Days Calved"));
    }
    EXPECT_EQ(grid.TextMatrix(0, col("EventDate")), QStringLiteral("Date"));
    EXPECT_EQ(alignmentAt(0, col("EventDate")), 4);
    EXPECT_EQ(alignmentAt(1, col("XLSName")), 7);
    // The loop ended on "LCSR", which hides the cost, so the report is set back before the cost
    // heading is checked.
    r.m_strRpt = QStringLiteral("HHA");
    // This type changes the wording from "Days Calved" to "Days Lambed".
    r.m_strLSType = QStringLiteral("S");
    list(QStringLiteral("D"));
    // The symbol is set as "£ " and has to be trimmed to fit the brackets.
    EXPECT_EQ(grid.TextMatrix(0, col("Cost")), QStringLiteral("Cost (£)"));
    EXPECT_EQ(grid.TextMatrix(0, col("DaysFromLastCalve")), QStringLiteral("Days Lambed"));
    EXPECT_EQ(grid.ColWidth(col("DaysFromLastCalve")), 1050);
    // Pairs of a shown column and the column it is sorted by: 2,3 is XLSName by XLSNameSort, and
    // 25,24 sorts the age in months by the finer age in days.
    EXPECT_EQ(events->wrapper.links, QStringLiteral("2,3,4,5,10,11,25,24,26,27,22,23,13,14"));
    EXPECT_EQ(events->wrapper.fixed, (std::pair<long, long>{35, 2}));

    // The days/months switch alone.
    g->g_blnDaysView = true;
    // The last layout had the age in months showing. This call swaps the two age columns on the
    // grid as it stands, without listing the events again.
    r.FormatHerdHealthAnalysis2();
    EXPECT_EQ(grid.ColWidth(24), 700);
    EXPECT_EQ(grid.ColWidth(25), 0);
    EXPECT_TRUE(grid.Redraw());
}

// Adds a treatment table to the same herd and ticks the box, so the lists get treatment rows
// beneath their events.
class CReports_HerdHealthTreatments : public CReports_HerdHealthDetails {
protected:
    void SetUp() override
    {
        CReports_HerdHealthDetails::SetUp();
        // Seq exists to give the query a fixed order, as treatments of one date are expected in
        // the order they were entered.
        run("CREATE TABLE Treat (Seq LONG, LSIDNo LONG, DSDesc TEXT(40), EventDate DATETIME, Operator TEXT(35), "
            "Qty DOUBLE, UseDays LONG, UoM TEXT(10), Cost CURRENCY, Comment TEXT(30))");
        // Cow 1: a three-day tube on her first case, one on her new case;
        // none on the repeat.  Cow 2: two items on her case.  Cow 3 is
        // treated without an event listed.
        run("INSERT INTO Treat VALUES (1, 1, 'Tube A', #02/01/2024#, 'Vet One', 3, 3, 'tube', 12.5, 'left')");
        // Date literals between # signs are read month first, so this is 20 February, the date of
        // cow 1's second case.
        run("INSERT INTO Treat VALUES (2, 1, 'Tube B', #02/20/2024#, '', 1, 1, 'tube', 4, '')");
        run("INSERT INTO Treat VALUES (3, 2, 'Jab C', #03/10/2024#, '', 10, 1, 'ml', 2, '')");
        run("INSERT INTO Treat VALUES (4, 2, 'Tube A', #03/10/2024#, '', 2, 2, 'tube', 8, '')");
        run("INSERT INTO Treat VALUES (5, 3, 'Tube A', #03/10/2024#, '', 1, 1, 'tube', 4, '')");
        // Opened after the inserts, because a snapshot holds the rows as they were when it was
        // opened.
        r.m_rsRptData2 = g->DBDll->OpenRecordset(
            "SELECT LSIDNo, DSDesc, EventDate, Operator, Qty, UseDays, UoM, Cost, Comment FROM Treat ORDER BY Seq",
            jet::dbOpenSnapshot);
        screen.chkEvent1->Value(1);
    }
    // The column names do not describe treatment rows: the item's description stands under Breed
    // and EventDate, its span of days under DayOfWeek, and its quantity under Quarter or
    // DaysFromLastCalve, depending on the event.
    QString treatment(long row, const char* key) const { return cell(row, key); }
};

TEST_F(CReports_HerdHealthTreatments, TreatmentsOfAnEventsDateFollowTheAnimalsEventsOfThatDate)
{
    list(QString());
    // Cow 1's middle event, the repeat of 5 February, has no treatment and so no row beneath it.
    // Cow 3's treatment is left out because she has no event in the list.
    EXPECT_EQ(listed(), (Rows{"1", "-", "1", "1", "-", "2", "-", "-"}));
    EXPECT_EQ(treatment(2, "Breed"), QStringLiteral("Tube A"));
    // Breed and EventDate hold the same text on purpose: with MergeRow set, the grid joins
    // neighbouring cells of equal content into one wide description.
    EXPECT_EQ(treatment(2, "EventDate"), QStringLiteral("Tube A"));
    // The last day is the start plus the days less one: three days from 1 February end on the 3rd.
    EXPECT_EQ(treatment(2, "DayOfWeek"), QStringLiteral("01..03/02/24"));
    EXPECT_EQ(treatment(2, "Quarter"), QStringLiteral("3 tube"));
    EXPECT_EQ(treatment(2, "DaysFromLastCalve"), QString());
    EXPECT_EQ(treatment(2, "Operator"), QStringLiteral("Vet One"));
    EXPECT_EQ(treatment(2, "Cost"), QStringLiteral("12.50"));
    EXPECT_EQ(treatment(2, "Comment"), QStringLiteral("left"));
    EXPECT_EQ(alignmentAt(2, col("Cost")), 7);
    EXPECT_TRUE(grid.MergeRow(2));
    EXPECT_EQ(treatment(5, "DayOfWeek"), QString());   // one day: no span
    EXPECT_EQ(treatment(7, "Breed"), QStringLiteral("Jab C"));
    EXPECT_EQ(treatment(8, "Breed"), QStringLiteral("Tube A"));
    // A list with treatment rows is not re-sorted.
    EXPECT_FALSE(events->wrapper.allowSort);
    // The count is of events alone.
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("Total of 2 animals with 3 incidences (4 occurances)"));
}

TEST_F(CReports_HerdHealthTreatments, TwoEventsOfOneDateGetTheTreatmentsOnceAndOtherEventsPutTheQuantityInTheDaysColumn)
{
    // A new case and its repeat on the same date. The treatments must wait until both events are
    // listed, and then appear a single time.
    setEvents({{2, 2024, 3, 10, true, 0, 1, 1, "Q1-24", "SPR-24", "", 1.0},
               {2, 2024, 3, 10, false, 0, 1, 1, "Q1-24", "SPR-24", "", 1.0}});
    list(QString(), 0, QString(), 0, QStringLiteral("DETAILS"), QStringLiteral("X"));
    EXPECT_EQ(listed(), (Rows{"2", "2", "-", "-"}));
    EXPECT_EQ(treatment(3, "DaysFromLastCalve"), QStringLiteral("10 ml"));
    EXPECT_EQ(treatment(3, "Quarter"), QString());
    // Two days from 10 March, counting the first, end on the 11th.
    EXPECT_EQ(treatment(4, "DayOfWeek"), QStringLiteral("10..11/03/24"));

    // Unticked: no treatment rows, and the list sorts again.
    screen.chkEvent1->Value(0);
    // The previous call listed treatment rows and so switched sorting off; this one has to switch
    // it on again, not merely leave it alone.
    list(QString());
    EXPECT_EQ(listed(), (Rows{"2", "2"}));
    EXPECT_TRUE(events->wrapper.allowSort);
}

} // namespace

} // namespace CReports_HerdHealthDetails_tests
