// The date criteria and the tick boxes of every report the chooser's animal
// groups offer, each changed once on the screen's criteria tab as a user
// changes it (the box clicked, the dates typed over, "Show Report"), then put
// back: the views that read them move and the others stay, each for its
// reason; a list keeps only what the dates take in (worked from the herd);
// and the criteria put back give the figures as opened again.  The birth
// date of the animals frame is read by the calves at foot alone: ticked on
// any other report, nothing moves.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace frmReportTest_DatesAndTickBoxesSweep_tests {

namespace {

// Beef animals bought and sold on both sides of 2025, group feeds in 2024
// and 2025, a steer and a ewe treated in each year.
const char* const kTwoYearsHerd = R"(
2023-01-10 purchase UK440001 sex=S dob=2022-01-01 price=500
2023-01-10 purchase UK440002 sex=S dob=2022-02-01 price=550
2023-01-10 purchase UK440003 sex=S dob=2022-03-01 price=600
2024-05-01 sale UK440001 buyer="County Market" price=1100 weight=600
2025-07-01 sale UK440002 buyer="County Market" price=1200 weight=650
2024-03-01 groupfeed Milking feed=Hay qty=10 days=30 value=100
2025-03-01 groupfeed Milking feed=Hay qty=10 days=30 value=100
2024-09-01 sheep UK0144400001 sex=E dob=2021-03-01 breed=TEX
2024-10-01 treatment UK0144400001 medicine=Penicillin qty=1 days=1
2025-04-01 treatment UK0144400001 medicine=Penicillin qty=1 days=1
2024-10-01 treatment UK440003 medicine=Penicillin qty=1 days=1
2025-04-01 treatment UK440003 medicine=Penicillin qty=1 days=1
)";

// A cow with recordings before and after a case of mastitis, the one of
// 05/03/25 without a cell count four days after the case; and two
// treatments after her calving, before she is due to be served.
const char* const kUdderHerd = R"(
2023-01-10 purchase UK550001 sex=C dob=2019-03-01
2024-10-01 calving UK550001 calf=UK550011 sex=H
2024-11-20 treatment UK550001 medicine=Penicillin qty=1 days=1
2024-11-25 treatment UK550001 medicine=Oxytet qty=1 days=1
2025-01-05 milk UK550001 yield=30 fat=4.0 protein=3.2 cells=100
2025-02-05 milk UK550001 yield=30 fat=4.0 protein=3.2 cells=120
2025-03-01 mastitis UK550001 quarters=FL severity=mild
2025-03-05 milk UK550001 yield=28 fat=4.0 protein=3.2
2025-04-05 milk UK550001 yield=29 fat=4.0 protein=3.2 cells=110
)";

// One change of a report's criteria, and what it must do.
struct Change {
    const char* group = "";
    const char* code = "";
    // Clicks on tick boxes ("chkUseDate") and dates typed into pickers
    // ("dtpFrom=01/01/2025"), in order.
    const char* steps = "";
    // The view tabs whose figures move; every other view stays as it was.
    const char* moves = "";
    // For a list: the ear tags it shows afterwards, worked from the herd
    // (empty: not a list of animals).
    const char* tags = "";
    // For a list of events: the heading of its date column, whose every
    // date must lie between the dates typed into dtpFrom and dtpTo.
    const char* dateColumn = "";
    // Why the views not named in moves stay.
    const char* why = "";
    // Steps taken, and the report shown, before the figures to compare with.
    const char* given = "";
    // A text the first moved view shows more often afterwards ("+text"), or
    // no longer shows ("-text", every row it shows then being one it showed
    // before).
    const char* shows = "";
};

const Change kEveryReportCases[] = {
    // The conception analysis: each date serves one view, as its notice says.
    // The calvings of 2023 were followed by no service in their lactations:
    // none served or in calf by day 50.
    {"FER", "FTCO", "dtpFrom=01/01/2023 dtpTo=31/12/2023", "PERFORM", "", "",
     "the calved dates serve Fertility Performance only", "", "+\" 50\",0,0,0,0"},
    {"FER", "FTCO", "chkUseDate", "PERFORM", "", "", "the calved dates serve Fertility Performance only"},
    {"FER", "FTCO", "dtpEvent1=01/01/2025", "REPRO", "", "", "the start month serves Reproductive Efficiency only"},
    {"FER", "FTCO", "dtpEvent2=31/12/2024", "EFFICIENCY", "", "", "the end date serves Fertility Efficiency only"},
    // Heat detection: the served dates bound the gathered services (with
    // "1st Served" ticked too) and the service intervals; the 1st served
    // dates bound the gathered services and the first-service timing.  The
    // first-service submission rate counts services due, whatever the dates.
    {"FER", "FTSH", "dtpFrom=01/10/2024 dtpTo=15/11/2024", "HEAT,FAILED,INTERVALS", "", "",
     "services due and the first-service timing do not read the served dates"},
    {"FER", "FTSH", "chkUseDate", "HEAT,FAILED", "", "",
     "one of the two boxes clear: no service window; the intervals are counted over every service either way"},
    {"FER", "FTSH", "dtpFrom1=01/10/2024 dtpTo1=15/11/2024", "HEAT,FAILED,TIMING", "", "",
     "services due and the intervals do not read the 1st served dates"},
    {"FER", "FTSH", "chkUseDate1", "HEAT,FAILED,TIMING", "", "", "services due and the intervals do not read them"},
    // The pregnancy rate: the served dates are the CuSum's, the start month
    // the rates'.
    {"FER", "FTPR", "dtpFrom=01/10/2024 dtpTo=15/11/2024", "SHCUSUM", "", "", "the served dates serve the CuSum only"},
    {"FER", "FTPR", "chkUseDate", "SHCUSUM", "", "", "the served dates serve the CuSum only"},
    {"FER", "FTPR", "dtpEvent1=01/01/2025", "CONCEPTION,RATESUMMARY", "", "",
     "the CuSum does not read the start month"},
    // The vets' action list as at a date a year back: UK330001 due for her
    // diagnosis, 91 days calved and 42 days served.
    {"FER", "FTVA", "dtpVALDate=01/12/2024", "REPORT", "", "", "", "", "+1|Milking|PD|01/09/24|91|1|30|S|42|1"},
    // Events of the cattle between the action dates: 2025 to the end of May
    // leaves out the calvings, the first services and the treatment of June.
    {"GAS", "MED", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/05/2025", "REPORT", "UK330001,UK330002,UK330003", "Date",
     ""},
    // The calves at foot born from 15/09/2024: the calf of 01/10/24 alone,
    // beside its dam.
    {"GAS", "CAF", "chkDOB dtpDoBFrom=15/09/2024", "REPORT", "UK330003,UK330032", "", ""},
    // The fertility indices: the season start moves the submission periods
    // over the calvings (three cows eligible, UK330001 alone first served
    // within 21 days of her waiting period); the report date judges the
    // services.
    {"DPF", "FIND", "dtpEvent2=30/06/2024", "REPORT", "", "", "", "", "+Total|3|1|33.33"},
    {"DPF", "FIND", "dtpEvent1=15/01/2025", "REPORT", "", "", ""},
    // The Johne's current status as at a date before the tests: all unknown.
    {"JOH", "JCSR", "dtpEvent1=01/01/2025", "REPORT", "", "", "", "", "+3 Cows Unknown"},
    // The mastitis analyses up to a date before the only case (01/04/25):
    // the cell count views of the contribution do not count cases.
    {"MAS", "HPMA", "dtpEvent1=01/03/2025", "CMAC,MAS,LOCM,DOCM,OOCM,MADETAIL", "", "", ""},
    {"MAS", "MACON", "dtpEvent1=01/03/2025", "CLINICAL,MACONDETAIL", "", "",
     "the subclinical and cell count views read the recordings, of February and March"},
};

// The tick boxes of the criteria tabs, each clicked once.
const Change kTickBoxCases[] = {
    // "Assume PD+": UK330003's first service (10/11/24, day 40) has no
    // diagnosis, and counts as in calf: every cow of the calvings in calf.
    {.group = "FER",
     .code = "FTCO",
     .steps = "chkEvent1",
     .moves = "PERFORM,EFFICIENCY,100D",
     .why = "the reproductive efficiency multiplies each month's conception and submission rates, and no month of "
            "the herd has a first service due",
     .shows = "+0,100,100,0,0"},
    {.group = "FER",
     .code = "FTPR",
     .steps = "chkEvent1",
     .moves = "CONCEPTION,RATESUMMARY",
     .why = "the one service without a diagnosis (10/11/24) lies before the CuSum's served dates"},
    {.group = "FER",
     .code = "FTSH",
     .steps = "chkEvent1",
     .moves = "FAILED",
     .why = "services due, the intervals and first-service timing read no diagnosis (no first service lies in the "
            "1st served dates); the overall rate loses one return in November and one in December, and its bars, "
            "drawn to its count axis, stay"},
    {.group = "FER",
     .code = "FTSH",
     .steps = "chkEvent2",
     .moves = "HEAT,FAILED,INTERVALS",
     .why = "services due and the first-service timing count first services alone either way"},
    // The fertility action table without one of its four kinds of action.
    {.group = "DPF", .code = "FTAT", .steps = "chkEvent1", .moves = "REPORT", .shows = "-1st Heat/Bulling"},
    {.group = "DPF", .code = "FTAT", .steps = "chkEvent2", .moves = "REPORT", .shows = "-Due to PD"},
    {.group = "DPF", .code = "FTAT", .steps = "chkEvent3", .moves = "REPORT", .shows = "-Due to Dry"},
    {.group = "DPF", .code = "FTAT", .steps = "chkEvent4", .moves = "REPORT", .shows = "-Due to Calve"},
    // The vets' action list detailed: alone it shows each animal's first
    // treatment as the plain list does; with the fertility, UK330001's
    // calving and service with her.
    {.group = "FER",
     .code = "FTVA",
     .steps = "chkVALDetailed",
     .moves = "",
     .why = "detailed without medication or fertility lists what the plain list lists",
     .given = "dtpVALDate=01/12/2024"},
    {.group = "FER",
     .code = "FTVA",
     .steps = "chkVALDetailed chkVALFertility",
     .moves = "REPORT",
     .given = "dtpVALDate=01/12/2024",
     .shows = "+20/10/24|Bull Alpha"},
    // "View Comment" brings the comment column.
    {.group = "GAS", .code = "MED", .steps = "chkEvent1", .moves = "REPORT", .shows = "+Comment"},
    {.group = "GAS", .code = "NOAHH", .steps = "chkEvent1", .moves = "REPORT", .shows = "+Comment"},
    {.group = "GAS", .code = "FEED", .steps = "chkEvent1", .moves = "REPORT", .shows = "+Comment"},
    {.group = "SHP", .code = "SMED", .steps = "chkEvent1", .moves = "REPORT", .shows = "+Comment"},
    // "Report Treatments" adds the treatments under the cases of the details
    // list a chart point opens (its own test clicks one); no view tab moves.
    {.group = "OTH",
     .code = "HHA",
     .steps = "chkEvent1",
     .moves = "",
     .why = "the treatments go under the cases of the details list only"},
    {.group = "LMN",
     .code = "HHAL",
     .steps = "chkEvent1",
     .moves = "",
     .why = "the treatments go under the cases of the details list only"},
    {.group = "MAS",
     .code = "HHAZ",
     .steps = "chkEvent1",
     .moves = "",
     .why = "the treatments go under the cases of the details list only"},
    // "Predict High SCC" on this herd: its one case (01/04/25) came after
    // the last recording.
    {.group = "MAS",
     .code = "HPSCC",
     .steps = "chkEvent1",
     .moves = "",
     .why = "no recording follows the herd's one case of mastitis"},
};

const Change kUdderCases[] = {
    // "Predict High SCC" cleared: the recording without a count four days
    // after the case no longer counts as a new infection in March.
    {.group = "MAS",
     .code = "HPSCC",
     .steps = "chkEvent1",
     .moves = "SCCDETAIL,LNIR",
     .why = "a count predicted high counts for the infection status, never as a count over 200K",
     .shows = "+Lactation New Infection Rate (LIMI)|0.00|0.00|0.00|0.00|0.00"},
    // The vets' action list detailed with the medication: both treatments.
    {.group = "FER",
     .code = "FTVA",
     .steps = "chkVALDetailed chkVALMedication",
     .moves = "REPORT",
     .given = "dtpVALDate=01/12/2024",
     .shows = "+Oxytet"},
};

const Change kTwoYearsCases[] = {
    // Sold in 2025: UK440002, not UK440001 sold in May 2024.
    {"GAS", "SALE", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "UK440002", "", ""},
    {"GAS", "PPR", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "UK440002", "", ""},
    {"GAS", "MARG", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "UK440002", "", ""},
    // The feeds and the ewe's treatments of 2025 alone.
    {"GAS", "FEED", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "", "Start", ""},
    {"GAS", "NOAHH", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "UK440003", "Date of Use", ""},
    {"SHP", "SMED", "chkUseDate dtpFrom=01/01/2025 dtpTo=31/12/2025", "REPORT", "UK0144400001", "Date", ""},
};

// The codes of the nine groups and their criteria tab's dates, beside the
// birth date every criteria tab shows.  None: the report's set-up asks for no
// date row (its dates, if any, are in the filter panel over the report), or
// it shows no criteria tab.
const std::map<std::string, const char*> kDatesShown = {
    {"FTCO", "chkUseDate,dtpFrom,dtpTo,dtpEvent1,dtpEvent2"},
    {"FTSH", "chkUseDate,dtpFrom,dtpTo,chkUseDate1,dtpFrom1,dtpTo1"},
    {"FTPR", "chkUseDate,dtpFrom,dtpTo,dtpEvent1"},
    {"FTVA", "dtpVALDate"},
    {"MARG", "chkUseDate,dtpFrom,dtpTo"},
    {"PPR", "chkUseDate,dtpFrom,dtpTo"},
    {"SALE", "chkUseDate,dtpFrom,dtpTo"},
    {"FEED", "chkUseDate,dtpFrom,dtpTo"},
    {"MED", "chkUseDate,dtpFrom,dtpTo"},
    {"NOAHH", "chkUseDate,dtpFrom,dtpTo"},
    {"SMED", "chkUseDate,dtpFrom,dtpTo"},
    {"FIND", "dtpEvent1,dtpEvent2"},
    {"JCSR", "dtpEvent1"},
    {"HPMA", "dtpEvent1"},
    {"MACON", "dtpEvent1"},
};

// The codes whose criteria tab shows tick boxes of their own (beyond the
// dates' boxes above and the birth date's), each clicked in the tables above.
const std::map<std::string, const char*> kTicksShown = {
    {"FTCO", "chkEvent1"},
    {"FTPR", "chkEvent1"},
    {"FTSH", "chkEvent1,chkEvent2"},
    {"FTAT", "chkEvent1,chkEvent2,chkEvent3,chkEvent4"},
    {"FTVA", "chkVALDetailed,chkVALMedication,chkVALFertility"},
    {"MED", "chkEvent1"},
    {"NOAHH", "chkEvent1"},
    {"FEED", "chkEvent1"},
    {"SMED", "chkEvent1"},
    {"HHA", "chkEvent1"},
    {"HHAL", "chkEvent1"},
    {"HHAZ", "chkEvent1"},
    {"HPSCC", "chkEvent1"},
};

// The reports that read no birth date: the animal selection takes it for
// the calves at foot alone.
const char* const kBirthDateIgnoredBy[] = {
    "CALM", "FTCO",  "FTSH", "FTPR",  "FTVA",  "MBCS",  "MMP",  "MCPS", "HLAL", "HHAL", "MOLA", "HLMOB", "ISCC",
    "HPMA", "MACON", "HHAZ", "HPSCC", "SCCAL", "HHA",   "JCSR", "JFTD", "JHSG", "JHSF", "MARG", "ANIR",  "WEIG",
    "PPR",  "SALE",  "COST", "FEED",  "MED",   "NOAHH", "DCPR", "FTAT", "FIND", "DLHS", "DLLS", "DMPR",  "DYPR",
    "SEHS", "SFIN",  "SFGN", "SMED",  "SLDN",  "SLSW",  "SLDT", "SLAM", "SMVT", "SSVP", "SSAL",
};

QString dateText(const vb::Variant& v)
{
    return vb::ToQDateTime(vb::CDate(v)).toString(QStringLiteral("dd/MM/yyyy"));
}

class frmReportTest_DatesAndTickBoxesSweep : public xavtest::ChooserReportScreenTest {
protected:
    void open(const char* herd) { ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(herd, QStringLiteral("DR.VDF"))); }

    static forms::Control* named(frmGenericAniReport& r, const QString& name)
    {
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 r.chkDOB,           r.chkEvent1,       r.chkEvent2,  r.chkEvent3,   r.chkEvent4,   r.chkVALDetailed,
                 r.chkVALMedication, r.chkVALFertility, r.chkUseDate, r.chkUseDate1, r.chkUseDate2, r.dtpDoBFrom,
                 r.dtpFrom,          r.dtpTo,           r.dtpFrom1,   r.dtpTo1,      r.dtpFrom2,    r.dtpTo2,
                 r.dtpEvent1,        r.dtpEvent2,       r.dtpVALDate})
            if (c && c->Name() == name) return c;
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    static QStringList viewTabs(frmGenericAniReport& r)
    {
        QStringList keys;
        for (int i = 1; i <= r.tabRptView->Count(); ++i)
            if (r.tabRptView->Item(i)->Key() != QLatin1String("CRITERIA")) keys << r.tabRptView->Item(i)->Key();
        return keys;
    }
    // The figures of every view, each opened by a click on its tab: the shown
    // grids (the second grid too) and the charts' data.
    std::map<QString, QString> everyView(frmGenericAniReport& r)
    {
        std::map<QString, QString> out;
        for (const QString& key : viewTabs(r)) {
            EXPECT_TRUE(xavtest::ClickTab(*r.tabRptView, key));
            QStringList text;
            for (forms::FlexGrid* g : {r.msgReport, r.flexReport, r.flexReport1})
                if (g && g->Visible())
                    for (long row = 0; row < g->Rows(); ++row) text << shownRow(*g, row);
            // A chart cell of no value holds 0 after one run and nothing after
            // another (the milk and cell count charts, the run at opening
            // against a later one): both read as 0.
            for (chart::MSChart* c : {r.graReport, r.graReport1})
                if (c && c->Visible())
                    for (const auto& row : c->ChartData()) {
                        QStringList cells;
                        for (const vb::Variant& v : row)
                            cells << (vb::NzStr(v).isEmpty() ? QStringLiteral("0") : vb::NzStr(v));
                        text << cells.join(u',');
                    }
            out[key] = text.join(u'\n');
        }
        return out;
    }
    // "Show Report" pressed on the criteria tab.
    void showReport(frmGenericAniReport& r)
    {
        ASSERT_TRUE(xavtest::ClickTab(*r.tabRptView, QStringLiteral("CRITERIA")));
        ASSERT_TRUE(xavtest::Click(r.cmdCommit));
    }
    // A tick box clicked, a date typed over the one a picker shows and the
    // picker left by Tab.
    static void apply(frmGenericAniReport& r, const QString& step)
    {
        const QStringList kv = step.split(u'=');
        forms::Control* c = named(r, kv[0]);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->widget()->isVisible()) << step.toStdString();
        if (kv.size() == 1) {
            auto* box = static_cast<forms::CheckBox*>(c);
            const int was = box->Value();
            ASSERT_TRUE(xavtest::Click(c->widget(), QPoint(6, c->widget()->height() / 2)));
            ASSERT_NE(box->Value(), was) << step.toStdString();
            return;
        }
        auto* picker = static_cast<forms::DTPicker*>(c);
        ASSERT_TRUE(picker->widget()->isEnabled()) << step.toStdString();
        ASSERT_TRUE(xavtest::Click(picker));
        xavtest::Type(picker, kv[1]);
        xavtest::Press(picker->widget(), Qt::Key_Tab);
        ASSERT_EQ(dateText(picker->Value()), kv[1]);
    }
    // The same controls as they were before the steps, by the same input.
    static QStringList undoSteps(frmGenericAniReport& r, const QStringList& steps)
    {
        QStringList undo;
        for (const QString& step : steps) {
            const QStringList kv = step.split(u'=');
            if (kv.size() == 1)
                undo.prepend(step);
            else if (auto* p = static_cast<forms::DTPicker*>(named(r, kv[0])))
                undo.prepend(kv[0] + u'=' + dateText(p->Value()));
        }
        return undo;
    }
    // The dates of a grid column, below its fixed rows, found by its heading.
    static std::vector<vb::Date> columnDates(const forms::FlexGrid& g, const QString& heading)
    {
        long col = -1;
        for (long c = 0; c < g.Cols() && col < 0; ++c)
            if (g.ColWidth(c) > 0)
                for (long row = 0; row < g.FixedRows(); ++row)
                    if (g.TextMatrix(row, c).trimmed() == heading) col = c;
        EXPECT_GE(col, 0) << "no column " << heading.toStdString();
        std::vector<vb::Date> dates;
        static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d(\\d\\d)?$"));
        for (long row = g.FixedRows(); col >= 0 && row < g.Rows(); ++row) {
            const QString t = g.TextMatrix(row, col).trimmed();
            if (date.match(t).hasMatch()) dates.push_back(vb::CDate(vb::Variant(t)));
        }
        return dates;
    }
    static std::set<QString> tagsIn(const QString& text)
    {
        static const QRegularExpression tag(QStringLiteral("\\bUK\\d{6,}\\b"));
        std::set<QString> tags;
        for (auto it = tag.globalMatch(text); it.hasNext();) tags.insert(it.next().captured());
        return tags;
    }

    void sweep(const Change& c)
    {
        SCOPED_TRACE(std::string(c.code) + " " + c.steps);
        frmGenericAniReport* r = runFrom(QString::fromLatin1(c.group), QString::fromLatin1(c.code));
        ASSERT_NE(r, nullptr);
        if (*c.given) {
            ASSERT_NO_FATAL_FAILURE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
            for (const QString& step : QString::fromLatin1(c.given).split(u' '))
                ASSERT_NO_FATAL_FAILURE(apply(*r, step));
            ASSERT_NO_FATAL_FAILURE(showReport(*r));
        }
        const std::map<QString, QString> asOpened = everyView(*r);
        const QStringList steps = QString::fromLatin1(c.steps).split(u' ');
        ASSERT_NO_FATAL_FAILURE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
        const QStringList undo = undoSteps(*r, steps);
        for (const QString& step : steps) ASSERT_NO_FATAL_FAILURE(apply(*r, step));
        ASSERT_NO_FATAL_FAILURE(showReport(*r));
        const std::map<QString, QString> changed = everyView(*r);
        const QStringList moves = QString::fromLatin1(c.moves).split(u',', Qt::SkipEmptyParts);
        for (const auto& [key, figures] : asOpened) {
            if (moves.contains(key))
                EXPECT_NE(changed.at(key).toStdString(), figures.toStdString())
                    << key.toStdString() << " did not move:\n"
                    << figures.toStdString();
            else
                EXPECT_EQ(changed.at(key).toStdString(), figures.toStdString())
                    << key.toStdString() << " moved, where " << c.why;
        }
        if (*c.tags) {
            const QString key = moves.value(0);
            const std::set<QString> before = tagsIn(asOpened.at(key)), after = tagsIn(changed.at(key));
            std::set<QString> expected;
            for (const QString& t : QString::fromLatin1(c.tags).split(u',')) expected.insert(t);
            EXPECT_EQ(after, expected) << changed.at(key).toStdString();
            for (const QString& t : after) EXPECT_TRUE(before.count(t)) << t.toStdString() << " was not listed before";
        }
        if (*c.shows) {
            const QString text = QString::fromLatin1(c.shows + 1);
            const QString before = asOpened.at(moves.value(0)), after = changed.at(moves.value(0));
            if (*c.shows == '+') {
                EXPECT_GT(after.count(text), before.count(text)) << before.toStdString() << "\nthen\n"
                                                                 << after.toStdString();
            } else {
                EXPECT_TRUE(before.contains(text)) << before.toStdString();
                EXPECT_FALSE(after.contains(text)) << after.toStdString();
                QStringList left = before.split(u'\n');
                for (const QString& row : after.split(u'\n'))
                    EXPECT_TRUE(left.removeOne(row)) << row.toStdString() << " is new";
            }
        }
        if (*c.dateColumn) {
            ASSERT_NO_FATAL_FAILURE(xavtest::ClickTab(*r->tabRptView, moves.value(0)));
            const forms::FlexGrid& g = r->msgReport->Visible() ? *r->msgReport : *r->flexReport;
            const vb::Date from = vb::CDate(r->dtpFrom->Value()), to = vb::CDate(r->dtpTo->Value());
            const std::vector<vb::Date> dates = columnDates(g, QString::fromLatin1(c.dateColumn));
            EXPECT_FALSE(dates.empty());
            for (const vb::Date& d : dates)
                EXPECT_TRUE(d.serial >= std::floor(from.serial) && d.serial < std::floor(to.serial) + 1)
                    << dateText(vb::Variant(d)).toStdString() << " outside the dates";
        }
        // Put back: the figures as opened.
        ASSERT_NO_FATAL_FAILURE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
        for (const QString& step : undo) ASSERT_NO_FATAL_FAILURE(apply(*r, step));
        ASSERT_NO_FATAL_FAILURE(showReport(*r));
        const std::map<QString, QString> back = everyView(*r);
        for (const auto& [key, figures] : asOpened)
            EXPECT_EQ(back.at(key).toStdString(), figures.toStdString()) << key.toStdString() << " put back";
        QStringList errors;
        for (const QString& s : shown)
            if (s.startsWith(QStringLiteral("Error - "))) errors << s;
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        shown.clear();
        EXPECT_EQ(ends, 0);
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
};

// Every code of the groups: the criteria tab shows the dates and tick boxes
// the tables above change, and no others; the birth date, ticked and set between the cows' births, moves the
// figures of none but the calves at foot.
TEST_F(frmReportTest_DatesAndTickBoxesSweep, BirthDateAndTheCriteriaEachReportShows)
{
    ASSERT_NO_FATAL_FAILURE(open(xavtest::kEveryReportHerd));
    const std::set<std::string> ignoring(std::begin(kBirthDateIgnoredBy), std::end(kBirthDateIgnoredBy));
    for (const char* group : xavtest::kEveryReportGroups) {
        frmReportTest& f = openChooser();
        ASSERT_TRUE(xavtest::ClickNode(*f.tvTreeView, QString::fromLatin1(group)));
        QStringList codes;
        for (long i = 1; i <= f.lvListView->ListItems().Count(); ++i) codes << f.lvListView->ListItems().Item(i)->Key();
        forms::Unload(f);
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            frmGenericAniReport* r = runFrom(QString::fromLatin1(group), code);
            ASSERT_NE(r, nullptr);
            const bool criteria = r->tabRptView->widget()->isVisible() && viewTabs(*r).size() < r->tabRptView->Count();
            QStringList dates, ticks;
            if (criteria) {
                ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
                for (forms::Control* c : std::initializer_list<forms::Control*>{
                         r->chkUseDate, r->dtpFrom, r->dtpTo, r->chkUseDate1, r->dtpFrom1, r->dtpTo1, r->chkUseDate2,
                         r->dtpFrom2, r->dtpTo2, r->chkLastCalved, r->dtpLCFrom, r->dtpLCTo, r->dtpEvent1, r->dtpEvent2,
                         r->dtpVALDate})
                    if (c->widget()->isVisible()) dates << c->Name();
                for (forms::CheckBox* c :
                     {r->chkEvent1, r->chkEvent2, r->chkEvent3, r->chkEvent4, r->chkVALDetailed, r->chkVALMedication,
                      r->chkVALFertility, r->chkPMBCriteria, r->chkPMBUseDates, r->chkShowLast6WeeksOnly})
                    if (c->widget()->isVisible()) ticks << c->Name();
            }
            const auto listed = kDatesShown.find(code.toStdString());
            EXPECT_EQ(dates.join(u','), listed == kDatesShown.end() ? QString() : QString::fromLatin1(listed->second));
            const auto boxes = kTicksShown.find(code.toStdString());
            EXPECT_EQ(ticks.join(u','), boxes == kTicksShown.end() ? QString() : QString::fromLatin1(boxes->second));
            if (!criteria || code == QLatin1String("CAF")) {
                forms::Unload(*r);
                forms::Unload(*chooser);
                continue;
            }
            EXPECT_TRUE(ignoring.count(code.toStdString())) << "a code not in the table";
            ASSERT_TRUE(r->chkDOB->widget()->isVisible() && r->chkDOB->widget()->isEnabled());
            ASSERT_NO_FATAL_FAILURE(showReport(*r));
            const std::map<QString, QString> asOpened = everyView(*r);
            ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
            ASSERT_NO_FATAL_FAILURE(apply(*r, QStringLiteral("chkDOB")));
            ASSERT_NO_FATAL_FAILURE(apply(*r, QStringLiteral("dtpDoBFrom=01/01/2020")));
            ASSERT_NO_FATAL_FAILURE(showReport(*r));
            const std::map<QString, QString> changed = everyView(*r);
            for (const auto& [key, figures] : asOpened)
                EXPECT_EQ(changed.at(key).toStdString(), figures.toStdString()) << key.toStdString();
            shown.clear();
            forms::Unload(*r);
            forms::Unload(*chooser);
        }
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_DatesAndTickBoxesSweep, EveryReportHerd)
{
    ASSERT_NO_FATAL_FAILURE(open(xavtest::kEveryReportHerd));
    for (const Change& c : kEveryReportCases) ASSERT_NO_FATAL_FAILURE(sweep(c));
}

TEST_F(frmReportTest_DatesAndTickBoxesSweep, TickBoxes)
{
    ASSERT_NO_FATAL_FAILURE(open(xavtest::kEveryReportHerd));
    for (const Change& c : kTickBoxCases) ASSERT_NO_FATAL_FAILURE(sweep(c));
}

// The fertility action table lists at least one kind of action: with its
// last box cleared "Show Report" runs nothing, the list stays, and the first
// box takes the focus.
TEST_F(frmReportTest_DatesAndTickBoxesSweep, FertilityActionTableKeepsOneKindOfAction)
{
    ASSERT_NO_FATAL_FAILURE(open(xavtest::kEveryReportHerd));
    frmGenericAniReport* r = runFrom(QStringLiteral("DPF"), QStringLiteral("FTAT"));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    for (const char* box : {"chkEvent1", "chkEvent2", "chkEvent3"})
        ASSERT_NO_FATAL_FAILURE(apply(*r, QString::fromLatin1(box)));
    ASSERT_NO_FATAL_FAILURE(showReport(*r));
    const QString dueToCalve = everyView(*r).at(QStringLiteral("REPORT"));
    EXPECT_TRUE(dueToCalve.contains(QStringLiteral("Due to Calve"))) << dueToCalve.toStdString();
    EXPECT_FALSE(dueToCalve.contains(QStringLiteral("Due to PD"))) << dueToCalve.toStdString();
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_NO_FATAL_FAILURE(apply(*r, QStringLiteral("chkEvent4")));
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    EXPECT_EQ(r->tabRptView->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
    EXPECT_NE(xavtest::FocusIn(r->chkEvent1->widget()), nullptr);
    EXPECT_EQ(everyView(*r).at(QStringLiteral("REPORT")).toStdString(), dueToCalve.toStdString());
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_DatesAndTickBoxesSweep, TickBoxesOnACowWithMastitisAndTreatments)
{
    ASSERT_NO_FATAL_FAILURE(open(kUdderHerd));
    for (const Change& c : kUdderCases) ASSERT_NO_FATAL_FAILURE(sweep(c));
}

TEST_F(frmReportTest_DatesAndTickBoxesSweep, SalesFeedsAndTreatmentsOfTwoYears)
{
    ASSERT_NO_FATAL_FAILURE(open(kTwoYearsHerd));
    for (const Change& c : kTwoYearsCases) ASSERT_NO_FATAL_FAILURE(sweep(c));
}

}   // namespace

}   // namespace frmReportTest_DatesAndTickBoxesSweep_tests
