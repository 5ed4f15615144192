// The udder-health run on a small scenario herd: the herd event loop feeding
// a recording stand-in of the engine (what reaches it, in which order, in
// which month), and one whole individual cell-count run through the engine.
#include "app/reports/udder/modOZRI_HerdEventLoop.h"
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "app/animals/rules/EventRecording.h"
#include "app/records/Data_Handling.h"
#include "app/startup/HerdFixture.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/udder/clsOZRIReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QFile>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using xavtest::UdderReportTables;

// Gives the date as yyyy-MM-dd whatever the locale, the form in which the logged events and the
// first counted day are compared.
QString iso(vb::Date d) { return vb::ToQDate(d).toString(Qt::ISODate); }

// Writes down every member call the loop makes, apart from the checks that
// precede each row; the month an event falls in is the slot the loop's
// month-end cursor stands at.
struct RecordingEngine {
    // One text for each logged call, in the order the calls arrive. Comparing the whole vector
    // therefore checks the order and the absence of extra calls as well as the content.
    std::vector<std::string> log;
    // Has to be filled before the loop runs, because animal numbers are given out when the herd is
    // built and the log is written in tags.
    std::map<std::int32_t, QString> names;   // animal number to its tag
    void note(const QString& s) { log.push_back(s.toStdString()); }

    // The two checks are accepted and left out of the log. They must still exist with these
    // parameters: the class shares no base with clsOZRIReports, so the loop can take it only if
    // its members can be called in the same way.
    void CheckPseudoRecordings(vb::Date, std::int32_t, std::int32_t&, std::int32_t) {}
    void CheckDryDate(vb::Date, std::int32_t) {}
    // Hands the slot given as m straight back through cur, without working out a month from the
    // date. The month later logged with a recording is thus the loop's own choice.
    void SetEventMonth(vb::Date, std::int32_t m, vb::Date, bool, std::int32_t& cur, bool) { cur = m; }
    // Sets the current animal as the loop expects and logs the change of cow. Number 0 is written
    // as "0" without a lookup; it is how the loop closes the last cow, so a complete log ends in
    // "cow 0". A number missing from names would log an empty tag.
    void SetLSIDNo(std::int32_t l, std::int32_t& out, std::int32_t, std::int32_t&, std::int32_t, jet::RecordsetPtr&,
                   vb::Date = vb::Date())
    {
        out = l;
        note(QStringLiteral("cow ") + (l ? names[l] : QStringLiteral("0")));
    }
    void ProcessOnFarm(vb::Date d, std::int32_t) { note(QStringLiteral("on ") + iso(d)); }
    void ProcessServed(vb::Date d, std::int32_t, std::int32_t, std::int32_t) { note(QStringLiteral("served ") + iso(d)); }
    // A calving arrives as the event record rather than as a date, so the day is read from its
    // UseDate field while the loop still stands on that row.
    void ProcessCalving(jet::RecordsetPtr& e, jet::RecordsetPtr&, jet::RecordsetPtr&, std::int32_t, std::int32_t)
    {
        note(QStringLiteral("calved ") + iso(vb::CDate((*e)(QStringLiteral("UseDate")))));
    }
    void ProcessPD(vb::Date d, const QString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
    {
        note(QStringLiteral("pd ") + iso(d));
    }
    void ProcessDry(vb::Date d, std::int32_t, std::int32_t, std::int32_t) { note(QStringLiteral("dry ") + iso(d)); }
    void ProcessMastitis(vb::Date d, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t,
                         std::int32_t, std::int32_t&, const QString&, const QString&)
    {
        note(QStringLiteral("mastitis ") + iso(d));
    }
    // Heat, run with and abort are handed over without a date, so their log lines hold the bare
    // word. An implant does bring a date, but it is logged in the same short way.
    void ProcessHeat() { note(QStringLiteral("heat")); }
    void ProcessImplant(vb::Date, std::int32_t, std::int32_t, std::int32_t) { note(QStringLiteral("implant")); }
    void ProcessRunWith() { note(QStringLiteral("run with")); }
    void ProcessLame(vb::Date d, std::int32_t, std::int32_t, std::int32_t&, std::int32_t)
    {
        note(QStringLiteral("lame ") + iso(d));
    }
    void ProcessAbort(std::int32_t) { note(QStringLiteral("abort")); }
    // The departure's comment comes as a function to be called when needed. It is not called here,
    // so the log shows the departure without any lookup of the comment.
    void ProcessOffFarm(vb::Date d, const QString&, const std::function<QString()>&, std::int32_t, std::int32_t)
    {
        note(QStringLiteral("off ") + iso(d));
    }
    // Logs the day, the cell count and the month slot, and drops yield and the other figures. The
    // slot is what shows that a recording was put in the right month.
    void ProcessRecording(vb::Date d, double, double scc, double, double, double, std::int32_t m, std::int32_t&,
                          std::int32_t)
    {
        note(QStringLiteral("milk %1 cells %2 month %3").arg(iso(d)).arg(scc).arg(m));
    }
};

// Gives the run tests a blank data set, a way to build a herd from a written scenario, and helpers
// for the calls they share. The herds are built by the application's own herd maker, so the runs
// read tables filled by real event recording.
class UdderRun : public UdderReportTables {
protected:
    void SetUp() override
    {
        UdderReportTables::SetUp();
        // A fatal assertion in a called function ends that function and not its caller. The
        // wrapper stops SetUp here, so that nothing below works on a data set that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 4, 30));
        // The computer's identity ends the names of the temporary tables and queries. The tests
        // below spell those names out with PC1, as in TEMP_OZRI_TABLEPC1, so the two must agree.
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    // Writes the scenario to a file in the test's own directory and builds the herd from it, with
    // the random herd switched off so that the expected lists can be exact. It can fail fatally,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void herd(const char* scenario)
    {
        const QString path = dir.filePath(QStringLiteral("herd.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scenario);
        // Closing writes out what is still buffered; the herd maker opens the file by its path and
        // would otherwise find it empty or cut short.
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        // The end date is the fixture's own today, which SetUp has put in place before any test
        // body calls this.
        o.endDate = xavora::g->g_dtmToday;
        HerdFixture::BuildHerd(o);
    }
    // The herd summary's run for 10 April 2024 over herd B1: its monthly
    // details and the map of their fields.
    void herdSummary(vb::DictionaryPtr& details, vb::DictionaryPtr& map)
    {
        // These are passed by reference and may be changed by the run. They are local because the
        // callers look only at details and map.
        std::int32_t lastYear = 2, last3 = 0;
        bool noRecordings = true;
        modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("HDSUM"), vb::DateSerial(2024, 4, 10),
                                                   QStringLiteral("B1"), QString(), false, false, false, QString(),
                                                   QString(), 23, true, true, lastYear, last3, false, true, details, map,
                                                   nullptr, noRecordings);
    }
    // A mild mastitis case in one quarter (0 front left to 3 back right) of
    // a cow that has left, as an import can bring one: the recorder writes
    // it where the herd maker refuses it.
    void caseAfterLeaving(const char* tag, vb::Date date, int quarter)
    {
        // The table is addressed from one, field first and cow second: field 1 is the animal
        // number, 2 the sex and 4 the tag, all for cow 1.
        Animal_Functions::AnimalsTable cow = Animal_Functions::NewAnimalsTable(4, 1);
        cow[1][1] = animal(tag);
        cow[2][1] = QStringLiteral("F");
        cow[4][1] = QString::fromLatin1(tag);
        Animal_Functions::UsageArray u;
        // The usage record has to be filled before RecordMastitis, which takes it as input along
        // with the cow's table. The date is the caller's, and nothing in this helper compares it
        // with the day she left.
        Animal_Functions::FillEventUsageArray(u, QStringLiteral("ZZ"), Data_Handling::LookUpDSFixed(QStringLiteral("Z")),
                                              animal(tag), date, QString(), xavora::g->g_lngHomeNAID, false, vb::Currency(),
                                              QString());
        bool refused = false, pe = false, peRefused = false;
        // The quarter number becomes four flags, of which one is true for 0 to 3; quarter 1, for
        // instance, sets the second. Another number would set none. The assertion is fatal, so
        // callers wrap this method too.
        ASSERT_TRUE(Animal_Functions::RecordMastitis(QString(), false, cow, 1, u, quarter == 0, quarter == 1, quarter == 2,
                                                     quarter == 3, false, 1, nullptr, refused, pe, peRefused));
    }
    // Looks up the number the herd maker gave to a tag, so it can be used only after herd(). An
    // unknown tag gives 0, which is also the number that closes the loop; a mistyped tag therefore
    // shows up as 0 in a comparison and does not raise an error.
    std::int32_t animal(const char* tag)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)),
                                    jet::dbOpenSnapshot);
        return rs->EOF_() ? 0 : (*rs)(QStringLiteral("LSIDNo")).ToLong();
    }
};

TEST_F(UdderRun, HerdLoopFeedsEachCowsRowsUpToTheRecordingDateInDayOrder)
{
    // The scenario puts three events of one cow on 10 August, a heat on the recording date itself
    // and a service and a recording after it. The second cow is sold within the period, which
    // gives a departure to log.
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-04-01\n"
                                 "2023-06-01 calving UK700001 calf=UK800011 sex=H\n"
                                 "2023-07-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=150\n"
                                 "2023-08-10 milk UK700001 yield=20 fat=4 protein=3.2 cells=250\n"
                                 "2023-08-10 mastitis UK700001 quarters=FL severity=mild\n"
                                 "2023-08-10 dryoff UK700001\n"
                                 "2023-09-01 sale UK700002\n"
                                 "2023-09-30 heat UK700001\n"
                                 "2023-10-05 service UK700001\n"
                                 "2023-10-10 milk UK700001 yield=20 fat=4 protein=3.2 cells=90\n"));
    RecordingEngine engine;
    engine.names = {{animal("UK700001"), QStringLiteral("UK700001")}, {animal("UK700002"), QStringLiteral("UK700002")}};
    // The loop is given the name of a saved query. The constant columns supply names it can ask
    // for, and the tag pattern keeps the calf UK800011 out, so just the two purchased cows are
    // fed.
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 1 AS LactNo, 0 AS DateOffFarmSort, 0 AS DueDateSort "
                                      "FROM Livestock WHERE LSEarTag LIKE 'UK7*'"));
    // Month ends, oldest first: July (2), August (1), September (0).
    auto ends = std::make_shared<jet::ado::Recordset>();
    // The month ends are a recordset held in memory. Its fields have to be appended before Open,
    // and rows can be added only after it.
    ends->Fields().Append(QStringLiteral("RecordingDate"), jet::ado::adBigInt);
    ends->Fields().Append(QStringLiteral("Month"), jet::ado::adBigInt);
    ends->Open();
    for (const auto& [date, month] : {std::pair{vb::DateSerial(2023, 7, 31), 2}, std::pair{vb::DateSerial(2023, 8, 31), 1},
                                      std::pair{vb::DateSerial(2023, 9, 30), 0}}) {
        // Each pass adds one month end as a whole day number with its slot. The recording of 10
        // July falls under 31 July and is logged as month 2; that of 10 August falls under 31
        // August, month 1.
        ends->AddNew();
        ends->Fields(QStringLiteral("RecordingDate")) = vb::Variant(static_cast<long>(date.serial));
        ends->Fields(QStringLiteral("Month")) = vb::Variant(month);
        ends->Update();
    }
    std::int32_t first = 0;
    modOZRI_Indices::detail::RunHerdEventLoop(engine, *db, QStringLiteral("ISCC"), QStringLiteral("SELQ"),
                                              vb::DateSerial(2023, 9, 30), ends, 22, first, false, QString(),
                                              QString(), nullptr, 0);
    // On the day of the drying-off the mastitis case comes first (events in
    // their order, drying-off last) and the recording goes in before the
    // drying-off; the heat on the recording date is fed, the later service
    // and recording are not.
    EXPECT_EQ(engine.log, (std::vector<std::string>{"cow UK700001", "on 2023-01-10", "calved 2023-06-01",
                                                    "milk 2023-07-10 cells 150 month 2", "mastitis 2023-08-10",
                                                    "milk 2023-08-10 cells 250 month 1", "dry 2023-08-10", "heat",
                                                    "cow UK700002", "on 2023-01-10", "off 2023-09-01", "cow 0"}));
}

// Checks three ways of reading the same events against each other: a plain join with the products,
// the loop's own statement, and that statement with product numbers in place of codes. The loop's
// statement has to give the same rows as the join, in the same order, or cows would be fed
// different events.
TEST_F(UdderRun, HerdEventsAreThoseOfTheHerdsEventProductsInTheirStoredOrder)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-06-01 calving UK700001 calf=UK800011 sex=H\n"
                                 "2023-08-10 mastitis UK700001 quarters=FL severity=mild\n"
                                 "2023-08-10 dryoff UK700001\n"
                                 "2023-10-05 service UK700001\n"));
    const std::int32_t cow = animal("UK700001");
    // Products at the edges of the filter: a treatment with no fixed code, a
    // code for another kind of stock, a fixed code not taken, and an
    // implant product that counts only against an animal.
    for (const char* sql : {"INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZI', 9001, '', 'B')",
                            "INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZZ', 9002, 'B', 'S')",
                            "INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZZ', 9003, 'X', 'B')",
                            "INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZZ', 9004, '', 'BS')"})
        db->Execute(QLatin1String(sql), jet::dbFailOnError);
    // Product 9001 is used against the cow and against no animal, and only the first use may pass.
    // 9002 is for other stock, 9003 has the code X, 9004 has no fixed code and is no implant, and
    // 9999 has no product row, so its joined columns are null and fail the filter.
    for (const auto& [lsid, product] : {std::pair{cow, 9001}, std::pair{0, 9001}, std::pair{cow, 9002},
                                        std::pair{cow, 9003}, std::pair{cow, 9004}, std::pair{cow, 9999}})
        db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseDSID, UseDSIDType, UseType) "
                                   "VALUES (%1, #2023-08-10#, %2, 'ZI', 'U')")
                        .arg(lsid)
                        .arg(product),
                    jet::dbFailOnError);
    // The rows as the events' own products filter them, in stored order.
    const QString plain = QStringLiteral(
        "SELECT UseLSID, UseDate, UseDSID, DSFixed FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
        "WHERE DSLTypeUse LIKE '*B*' AND (DSFixed LIKE '[BPHURDZLA]' OR (DSIDType = 'ZI' AND UseLSID <> 0))");
    // Writes each row as animal, day and code. Inside this test it hides the fixture's own rows,
    // which takes a recordset and column names. A null code is written as "null" to keep it apart
    // from an empty one.
    auto rows = [&](const QString& sql) {
        std::vector<std::string> out;
        for (auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot); !rs->EOF_(); rs->MoveNext())
            out.push_back(QStringLiteral("%1 %2 %3")
                              .arg((*rs)(QStringLiteral("UseLSID")).ToLong())
                              .arg(iso(vb::CDate((*rs)(QStringLiteral("UseDate")))))
                              .arg((*rs)(QStringLiteral("DSFixed")).IsNull()
                                       ? QStringLiteral("null")
                                       : (*rs)(QStringLiteral("DSFixed")).ToString())
                              .toStdString());
        return out;
    };
    const std::vector<std::string> expected = rows(plain);
    EXPECT_EQ(rows(modOZRI_Indices::detail::HerdEventsSQL(*db)), expected);
    // Only the implant against the cow is among the added events.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), std::to_string(cow) + " 2023-08-10 "), 1);
    // A lower bound, so that the equality above cannot be met by two lists that are empty or
    // nearly so.
    EXPECT_GE(expected.size(), 4u);

    // The fixed code and the rank each event is given by its product number
    // are those a join with the products gives, for codes in either letter
    // case, an implant product with a code and one with none, entered as
    // either kind of event; the sorted stream is the same field by field.
    for (const char* sql : {"INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZI', 9005, 'D', 'B')",
                            "INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSLTypeUse) VALUES ('ZZ', 9006, 'p', 'B')"})
        db->Execute(QLatin1String(sql), jet::dbFailOnError);
    // The type entered with the usage and the type of the product differ in some of these pairs,
    // for example 9001 entered as ZZ and 9006 as ZI. The rank follows the usage's type, while the
    // filter looks at the product's.
    for (const auto& [product, type] : {std::pair{9001, "ZZ"}, std::pair{9005, "ZI"}, std::pair{9005, "ZZ"},
                                        std::pair{9006, "ZZ"}, std::pair{9006, "ZI"}})
        db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseDSID, UseDSIDType, UseType, UseSubType) "
                                   "VALUES (%1, #2023-08-10#, %2, '%3', 'U', '-')")
                        .arg(cow)
                        .arg(product)
                        .arg(QLatin1String(type)),
                    jet::dbFailOnError);
    // Takes the text after the last WHERE of the loop's statement, so both statements select by
    // one and the same condition and can differ only in how they get the code and the rank.
    const QString where = modOZRI_Indices::detail::HerdEventsSQL(*db).section(QStringLiteral(" WHERE "), -1);
    // The rank is the code's place in 'BPH URWZLAD': B is 1, Z is 8 and D is 11, so on one day a
    // drying-off follows a mastitis case. Place 4 is a blank, left free for usages entered as ZI.
    const QString joined = QStringLiteral(
                               "SELECT   UseLSID,   UseDate,   UseDSIDType,   DSFixed,   UseQuarterFL,   UseQuarterFR,   "
                               "UseQuarterBL,   UseQuarterBR,   UseDSLoc,   UseAddInfo1,   UseSubType,   "
                               "iif(Usage.UseDSIDType = 'ZI', 4, instr('BPH URWZLAD',Deadstock.DSFixed)) AS EventRank "
                               "FROM   Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE ") +
                           where;
    // Reads a statement through the loop's own opener and sort, and writes every field as name,
    // value and value type. With the type in the text, a column that keeps its value but changes
    // its type also fails the comparison.
    auto stream = [&](const QString& sql) {
        std::vector<std::string> out;
        auto rs = modOZRI_Indices::detail::OpenHerdStream(*db, sql, modOZRI_Indices::detail::HerdEventsSort());
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString row;
            for (int f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                row += rs->Fields(f).Name() + QLatin1Char('=') +
                       (v.IsNull() ? QStringLiteral("null") : v.ToString() + QLatin1Char(':') + QString::number(int(v.Type()))) +
                       QLatin1Char(' ');
            }
            out.push_back(row.toStdString());
        }
        return out;
    };
    const std::vector<std::string> byJoin = stream(joined);
    EXPECT_EQ(stream(modOZRI_Indices::detail::HerdEventsSQL(*db)), byJoin);
    // Read with each product's number in place of its code, the events are
    // the same rows in the same order, and the number gives the code (trimmed).
    modOZRI_Indices::detail::HerdEventCodes codes;
    // The last argument asks for product numbers and fills codes, the table that turns a number
    // back into its fixed code. Both of its parts must be set before the loop below looks anything
    // up.
    std::vector<std::string> byNumber = stream(modOZRI_Indices::detail::HerdEventsSQL(*db, QString(), false, false, &codes));
    ASSERT_TRUE(codes.byNumber && codes.codes);
    ASSERT_EQ(byNumber.size(), byJoin.size());
    for (std::size_t i = 0; i < byNumber.size(); ++i) {
        const QString row = QString::fromStdString(byNumber[i]);
        // Finds the product number in the row's text. The type number and the blank after it
        // belong to the match, so that cutting the match out removes the whole field.
        static const QRegularExpression number(QStringLiteral("UseDSID=(\\d+):\\d+ "));
        const QRegularExpressionMatch m = number.match(row);
        ASSERT_TRUE(m.hasMatch()) << byNumber[i];
        const auto code = codes.codes->find(m.captured(1).toInt());
        ASSERT_NE(code, codes.codes->end()) << byNumber[i];
        const QString joinedRow = QString::fromStdString(byJoin[i]);
        // The second group is the code without its type number. For a null code that group takes
        // no part and reads as an empty text, which is what the number's entry must then hold.
        static const QRegularExpression fixed(QStringLiteral("DSFixed=(null|(\\S*):\\d+) "));
        const QRegularExpressionMatch f = fixed.match(joinedRow);
        ASSERT_TRUE(f.hasMatch()) << byJoin[i];
        EXPECT_EQ(code->second, f.captured(2).trimmed()) << byJoin[i];
        // With the number cut from one row and the code from the other, the rest must be equal,
        // field for field. The rows are copied first because replace changes the text it is called
        // on.
        EXPECT_EQ(QString(row).replace(m.capturedStart(), m.capturedLength(), QString()),
                  QString(joinedRow).replace(f.capturedStart(), f.capturedLength(), QString()));
    }
    // Product 9006 has a lower-case code and was entered twice, once under each type. Both must
    // pass the filter, which lists its letters in capitals.
    EXPECT_GE(std::count_if(byJoin.begin(), byJoin.end(),
                            [](const std::string& r) { return r.find("DSFixed=p") != std::string::npos; }), 2);
}

// A death within a week of a clinical case whose invoice's comment names
// mastitis counts as a fatal case; a sale, a later death and a death without
// a case do not, whatever their invoices say.  The comment is that of the
// departure's own invoice, looked up by its number.
TEST_F(UdderRun, HerdSummaryCountsADeathFromMastitisByItsInvoicesComment)
{
    // Cases are on 1 March. UK700001 dies three days later and counts; UK700002 is sold; UK700003
    // dies after 19 days; UK700004 dies without a case. UK700005 stays on and is recorded up to 10
    // April, which gives the run its recording date.
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-04-01\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-05-01\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-06-01\n"
                                 "2023-01-10 purchase UK700005 sex=C dob=2020-07-01\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=B\n"
                                 "2024-01-01 calving UK700002 calf=UK800002 sex=B\n"
                                 "2024-01-01 calving UK700003 calf=UK800003 sex=B\n"
                                 "2024-01-01 calving UK700004 calf=UK800004 sex=B\n"
                                 "2024-01-01 calving UK700005 calf=UK800005 sex=B\n"
                                 "2024-02-10 milk UK700001 yield=28 fat=4 protein=3.2 cells=250\n"
                                 "2024-02-10 milk UK700005 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-01 mastitis UK700001 quarters=FL severity=severe\n"
                                 "2024-03-01 mastitis UK700002 quarters=FL severity=severe\n"
                                 "2024-03-01 mastitis UK700003 quarters=FL severity=severe\n"
                                 "2024-03-04 death UK700001\n"
                                 "2024-03-04 sale UK700002\n"
                                 "2024-03-20 death UK700003\n"
                                 "2024-03-04 death UK700004\n"
                                 "2024-03-10 milk UK700005 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-04-10 milk UK700005 yield=25 fat=4 protein=3.2 cells=150\n"));
    run("INSERT INTO Invoice (InvID, InvBatchNo) VALUES (7001, ' Died mastitis ')");
    run("INSERT INTO Invoice (InvID, InvBatchNo) VALUES (7002, 'Mastitis')");
    // Ties the invoice to the cow's movement of type M whose identity type starts with Y or Z. The
    // first arg fills %1, the animal, although %2 stands earlier in the text.
    auto invoice = [&](const char* tag, int number) {
        db->Execute(QStringLiteral("UPDATE Movements SET MoveInvID = %2 WHERE MoveLSID = %1 AND MoveType = 'M' AND "
                                   "left(MoveIDType, 1) LIKE '[YZ]'")
                        .arg(animal(tag))
                        .arg(number),
                    jet::dbFailOnError);
    };
    invoice("UK700001", 7001);
    invoice("UK700002", 7002);
    invoice("UK700003", 7002);
    invoice("UK700004", 7002);
    namespace d = modOZRI_Indices::detail;
    // The stored comment has a blank at both ends and comes back trimmed. An invoice number that
    // is not there and a null number both give an empty text and raise no error.
    EXPECT_EQ(d::HerdDepartureComment(*db, vb::Variant(7001)), QStringLiteral("Died mastitis"));
    EXPECT_EQ(d::HerdDepartureComment(*db, vb::Variant(7999)), QString());
    EXPECT_EQ(d::HerdDepartureComment(*db, vb::Variant::Null()), QString());

    vb::DictionaryPtr details, map;
    herdSummary(details, map);
    ASSERT_TRUE(details && map);
    // The map gives the place of a field within a cow's array, and FieldWidth the number of
    // characters one month takes there. Both are needed to read a figure out of the details.
    const std::int32_t pos = vb::CLng(*map->Find(QStringLiteral("CMCowFatal")));
    const int width = clsOZRIReports::FieldWidth(QStringLiteral("CMCowFatal"));
    // Adds up a cow's fatal cases over all months. The array entry is one long text of equal
    // pieces, one for each month, so it is cut every width characters and the pieces are summed. A
    // cow without details gives -1, so that a missing cow cannot pass for one with no fatal case.
    auto fatal = [&](const char* tag) {
        const vb::Variant* cow = details->Find(vb::Variant(animal(tag)));
        if (!cow) return -1;
        const QString months = cow->ArrayRef().at(std::size_t(pos)).ToString();
        int total = 0;
        for (qsizetype at = 0; at + width <= months.size(); at += width) total += months.mid(at, width).toInt();
        return total;
    };
    EXPECT_EQ(fatal("UK700001"), 1);
    EXPECT_EQ(fatal("UK700002"), 0);
    // Her invoice's comment does name mastitis; it is the 19 days between case and death that keep
    // her out.
    EXPECT_EQ(fatal("UK700003"), 0);
    EXPECT_EQ(fatal("UK700004"), 0);
}

TEST_F(UdderRun, CellCountRunListsTheHerdsCowsAtTheirRecording)
{
    // Five cows calved on 1 January 2024, recorded on 10 February, 10 March
    // and 10 April: on the last day one count over 200, one under, one cow
    // absent, one sample without a count and one without a count five days
    // after a clinical case.
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-03-04\n"
                                 "2023-01-10 purchase UK700005 sex=C dob=2020-03-05\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-01-01 calving UK700003 calf=UK800003 sex=H\n"
                                 "2024-01-01 calving UK700004 calf=UK800004 sex=H\n"
                                 "2024-01-01 calving UK700005 calf=UK800005 sex=H\n"
                                 "2024-02-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=120\n"
                                 "2024-02-10 milk UK700002 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700003 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700004 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700005 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-03-10 milk UK700001 yield=28 fat=4 protein=3.2 cells=250\n"
                                 "2024-03-10 milk UK700002 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-10 milk UK700003 yield=28 fat=4 protein=3.2 cells=100\n"
                                 "2024-03-10 milk UK700004 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-10 milk UK700005 yield=28 fat=4 protein=3.2 cells=90\n"
                                 "2024-04-05 mastitis UK700005 quarters=FL severity=mild\n"
                                 "2024-04-10 milk UK700001 yield=25 fat=4 protein=3.2 cells=350\n"
                                 "2024-04-10 milk UK700002 yield=25 fat=4 protein=3.2 cells=150\n"
                                 "2024-04-10 milk UK700004 yield=25 fat=4 protein=3.2 cells=0\n"
                                 "2024-04-10 milk UK700005 yield=20 fat=4 protein=3.2 cells=0\n"));
    // The report screen's selection of the cows.
    clsAniSelectSQL sel;
    // The selection is made of an outer query and an inner one, each saved under a name that ends
    // in the computer's identity.
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
    for (bool* flag : {&sel.Returns->DestinationData, &sel.Returns->SaleData, &sel.Returns->SourceData,
                       &sel.Returns->DueDate, &sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode,
                       &sel.Returns->PedDetail})
        *flag = true;
    sel.Selection->LSIDType = QStringLiteral("B1");
    sel.Selection->RealSex = QStringLiteral("F");
    // The run is given the name of the saved query and not its text, so the query has to exist
    // before the call below.
    db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sel.sql());

    jet::RecordsetPtr rs;
    modOZRI_Indices::RunISCCReport(vb::DateSerial(2024, 4, 10), QStringLiteral("B1"),
                                   QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), rs, QString(), QString(), QString());
    // The shares come from 350 x 25 = 8750 and 150 x 25 = 3750, together 12500: 70 and 30 per
    // cent. UK700001 was over 200 twice, at 250 and 350. UK700003 has no line on 10 April, so she
    // is Absent, with one absence in brackets and no share. The heifer calves are not listed.
    EXPECT_EQ(rows(rs, {"AnimalID", "ISCC", "ISCCSort", "Over200Count", "ContribnToHerd", "LactationNo", "CMCowCase"}),
              (std::vector<std::string>{"UK700001|350|350|2|70.0|1|0", "UK700002|150|150|0|30.0|1|0",
                                        "UK700004|No Test|-1|0|0.0|1|0", "UK700005|Mastitis|-1|0|0.0|1|1",
                                        "UK700003|Absent|-3|0 (+1)||1|0"}));
    // The marker of a running report must be cleared at the end; left set, it would have the next
    // run refused.
    EXPECT_FALSE(modOZRI_Indices::UdderHealthRunActive());
}

// The individual cell-count list is the same whether the screen's selection
// works out the other cow lists' columns (due dates, lactation numbers,
// source, sale, destination and pedigree) or not (its screen leaves them
// out), under criteria read in the selection's own query and in its outer
// one: cows of a fertility status, a lactation range, the status at the
// recording date, a must-return list.
TEST_F(UdderRun, CellCountRunGivesTheSameListWithOrWithoutTheOtherCowListsColumns)
{
    // The cows are set apart by their histories: UK700001 is served and diagnosed, UK700002 is
    // served and in her second lactation, UK700003 is sold two days after the recording, and
    // UK700005 dies before it.
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-03-04\n"
                                 "2023-01-10 purchase UK700005 sex=C dob=2020-03-05\n"
                                 "2023-02-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-01 calving UK700002 calf=UK800012 sex=B\n"
                                 "2024-01-02 calving UK700003 calf=UK800003 sex=H\n"
                                 "2024-01-03 calving UK700004 calf=UK800004 sex=H\n"
                                 "2024-01-03 calving UK700005 calf=UK800005 sex=H\n"
                                 "2024-02-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700002 yield=30 fat=4 protein=3.2 cells=300\n"
                                 "2024-02-10 milk UK700003 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700004 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-10 milk UK700005 yield=30 fat=4 protein=3.2 cells=100\n"
                                 "2024-02-20 service UK700001\n"
                                 "2024-02-25 service UK700002\n"
                                 "2024-03-01 death UK700005\n"
                                 "2024-03-10 milk UK700001 yield=28 fat=4 protein=3.2 cells=250\n"
                                 "2024-03-10 milk UK700002 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-10 milk UK700003 yield=28 fat=4 protein=3.2 cells=100\n"
                                 "2024-03-10 milk UK700004 yield=28 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-25 pd UK700001 result=+\n"
                                 "2024-04-05 mastitis UK700002 quarters=FL severity=mild\n"
                                 "2024-04-10 milk UK700001 yield=25 fat=4 protein=3.2 cells=350\n"
                                 "2024-04-10 milk UK700002 yield=25 fat=4 protein=3.2 cells=150\n"
                                 "2024-04-10 milk UK700003 yield=25 fat=4 protein=3.2 cells=0\n"
                                 "2024-04-12 sale UK700003\n"));
    // The numbers are read once the herd exists. The must-return list is made of them, and the
    // criteria below refer to these two variables.
    const QString dead = QString::number(animal("UK700005")), sold = QString::number(animal("UK700003"));
    struct Case {
        const char* what;
        std::function<void(clsAniSelectSelections&)> criteria;
        // The number of cows the list must hold. Without it, a criterion that let nobody through
        // would pass, since two empty lists are equal.
        std::size_t cows;
    };
    const Case cases[] = {
        {"every female", [](clsAniSelectSelections&) {}, 5},
        {"in calf", [](clsAniSelectSelections& s) { s.Status = ASL_IN_CALF; }, 2},
        {"served", [](clsAniSelectSelections& s) { s.Status = ASL_SERVED; }, 1},
        {"second lactation", [](clsAniSelectSelections& s) { s.LactRange(QStringLiteral("2+")); }, 1},
        {"alive at the recording",
         [](clsAniSelectSelections& s) {
             // On 10 April UK700005 is already dead, while UK700003, sold on the 12th, is still on
             // the farm. That leaves four of the five.
             s.DateStatusAt = QStringLiteral("10/04/2024");
             s.StatusAtDate(ASL_ALIVE);
         },
         4},
        {"in calf or listed",
         [&](clsAniSelectSelections& s) {
             // Two cows are in calf, and the dead and the sold one are added whatever their
             // status, which gives four.
             s.Status = ASL_IN_CALF;
             s.LSIDNoMustReturnList = dead + QStringLiteral(",") + sold;
         },
         4},
    };
    // Builds the selection for one case, runs the report over it and returns each row with its
    // field names. The flag decides whether the columns for the other cow lists are worked out;
    // the tag and the management code are asked for either way.
    auto list = [&](const Case& c, bool allColumns) {
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        sel.Returns->EarTag = sel.Returns->MgtCode = true;
        if (allColumns)
            for (bool* flag : {&sel.Returns->DestinationData, &sel.Returns->SaleData, &sel.Returns->SourceData,
                               &sel.Returns->DueDate, &sel.Returns->LactNo, &sel.Returns->PedDetail})
                *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        // The criteria are applied on top of type and sex, and before sql() is called, because the
        // statement is made from what is set at that moment.
        c.criteria(*sel.Selection);
        const QString sql = sel.sql();
        // Each case calls this twice, and a saved query cannot be created under a name already in
        // use, so the one from the previous call is dropped first.
        xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"));
        db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sql);
        jet::RecordsetPtr rs;
        modOZRI_Indices::RunISCCReport(vb::DateSerial(2024, 4, 10), QStringLiteral("B1"),
                                       QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), rs, QString(), QString(), QString());
        std::vector<std::string> out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // Takes in all columns, so a difference in any of them shows. NzStr gives a null as a
            // plain text, so a null cannot be told from an empty text here.
            for (long f = 0; f < rs->Fields().Count(); ++f)
                cells << rs->Fields(f).Name() + QStringLiteral("=") + vb::NzStr(rs->Fields(f).Value());
            out.push_back(cells.join(u'|').toStdString());
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> with = list(c, true);
        EXPECT_EQ(with.size(), c.cows);
        EXPECT_EQ(list(c, false), with);
    }
}

// Says whether a saved query of this name exists, without regard to letter case, by going through
// the database's list. No error has to be caught when the query is absent, the answer the callers
// expect.
bool queryExists(jet::Database& db, const QString& name)
{
    for (long i = 0; i < db.QueryDefs().Count(); ++i)
        if (db.QueryDefs().Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Two cows calved on the same day and recorded twice. On 10 April one count is above 200 and the
// other below. Their calves are heifers, so the herd has four females, which the tests below count
// on.
const char* const kTwoCows = "2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                             "2023-01-10 purchase UK700002 sex=C dob=2020-03-02\n"
                             "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                             "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                             "2024-03-10 milk UK700001 yield=28 fat=4 protein=3.2 cells=250\n"
                             "2024-03-10 milk UK700002 yield=28 fat=4 protein=3.2 cells=120\n"
                             "2024-04-10 milk UK700001 yield=25 fat=4 protein=3.2 cells=350\n"
                             "2024-04-10 milk UK700002 yield=25 fat=4 protein=3.2 cells=150\n";

TEST_F(UdderRun, DriverBuildsAndDropsItsDefaultSelectionAndRefusesASecondRun)
{
    ASSERT_NO_FATAL_FAILURE(herd(kTwoCows));
    std::int32_t lastYear = 0, last3 = 0;
    vb::DictionaryPtr details, map;
    bool noRecordings = true;
    // A run started while another goes on (here from the first run's
    // progress, as the screens' events would) is refused; the first goes on.
    CShowProgress progress;
    int refused = 0;
    // Starts a second run from within the first, while the first is still at work. It has output
    // variables of its own, so the refused call cannot disturb the results of the outer run.
    progress.UpdateProgress = [&](long, const QString&) {
        std::int32_t a = 0, b = 0;
        vb::DictionaryPtr d, m;
        bool n = false;
        try {
            modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("ISCC"), vb::DateSerial(2024, 4, 10),
                                                       QStringLiteral("B1"), QString(), false, true, true, QString(),
                                                       QString(), 22, false, false, a, b, false, true, d, m, nullptr, n);
        } catch (const vb::Error& e) {
            // Only the error for a run already in progress is counted. Another vb::Error would be
            // swallowed here, but the count of four would then fall short and fail the test.
            if (e.Number() == clsOZRIReports::ErrRunInProgress) ++refused;
        }
    };
    // The selection name is left empty, which makes the driver build its own selection. The
    // progress object is passed here and not to the inner call, so the nesting stops at one level.
    modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("ISCC"), vb::DateSerial(2024, 4, 10), QStringLiteral("B1"),
                                               QString(), false, true, true, QString(), QString(), 22, false, false,
                                               lastYear, last3, false, true, details, map, &progress, noRecordings);
    // Once per female of the default selection: the two cows and their calves.
    EXPECT_EQ(refused, 4);
    // It was set to true beforehand, so this shows that the run itself found recordings and
    // cleared it.
    EXPECT_FALSE(noRecordings);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT LSIDNo, CurrentCellCount FROM TEMP_OZRI_TABLEPC1 WHERE Month = 0 "
                                               "ORDER BY LSIDNo"),
                                jet::dbOpenSnapshot);
    // The working table is still there after the run. The calves were gone through but have no
    // recordings, so month 0 holds just the two cows.
    EXPECT_EQ(rows(rs, {"CurrentCellCount"}), (std::vector<std::string>{"350", "150"}));
    EXPECT_FALSE(queryExists(*db, QStringLiteral("TEMP_OZRI_INDICES_QPC1")));
    EXPECT_FALSE(queryExists(*db, QStringLiteral("TEMP_OZRI_INDICES_SUBQPC1")));
    EXPECT_FALSE(modOZRI_Indices::UdderHealthRunActive());

    // A range text that is no range refuses the run before anything is made.
    EXPECT_THROW(modOZRI_Indices::ProcessUdderHealthIndices(
                     QStringLiteral("HPSCC"), vb::DateSerial(2024, 4, 10), QStringLiteral("B1"), QString(), false, false,
                     false, QStringLiteral("1) OR (1=1"), QString(), 22, false, false, lastYear, last3, false, true,
                     details, map, nullptr, noRecordings),
                 vb::Error);
    // A refused run must leave the marker clear as well, or no later report could be started.
    EXPECT_FALSE(modOZRI_Indices::UdderHealthRunActive());
}

TEST_F(UdderRun, CellCountRunDropsItsCopyOfTheSelectionHoweverItEnds)
{
    ASSERT_NO_FATAL_FAILURE(herd(kTwoCows));
    // Beyond the columns the loop asks for, this selection gives the tag, code, name and sort
    // columns that the list itself shows and sorts by.
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEarTag AS XLSEarTagSort, "
                                      "LSMgtCode AS XLSMgtCode, LSMgtCode AS XLSMgtCodeSort, '' AS XLSName, 1 AS LactNo, "
                                      "0 AS DateOffFarmSort, 0 AS DueDateSort FROM Livestock WHERE LSEarTag LIKE 'UK7*'"));
    const QString copy = QStringLiteral("TEMP_OZRI_SELPC1");
    jet::RecordsetPtr rs;
    modOZRI_Indices::RunISCCReport(vb::DateSerial(2024, 4, 10), QStringLiteral("B1"), QStringLiteral("SELQ"), rs,
                                   QString(), QString(), QString());
    // The result is read to its end although the copy it was made from is meant to be gone: the
    // list must not depend on the copy once it has been handed back.
    EXPECT_EQ(rows(rs, {"AnimalID", "ISCC"}), (std::vector<std::string>{"UK700001|350", "UK700002|150"}));
    EXPECT_FALSE(db->TableExists(copy));

    // Refused because another run goes on: the copy made before the refusal goes too.
    CShowProgress progress;
    int refused = 0, left = 0;
    progress.UpdateProgress = [&](long, const QString&) {
        jet::RecordsetPtr r;
        try {
            modOZRI_Indices::RunISCCReport(vb::DateSerial(2024, 4, 10), QStringLiteral("B1"), QStringLiteral("SELQ"), r,
                                           QString(), QString(), QString());
        } catch (const vb::Error& e) {
            if (e.Number() == clsOZRIReports::ErrRunInProgress) ++refused;
        }
        // Checked straight after each refused call, while the outer run goes on. The outer run is
        // started through the driver and not through RunISCCReport, so a copy found here would be
        // the refused call's.
        if (db->TableExists(copy)) ++left;
    };
    std::int32_t lastYear = 0, last3 = 0;
    vb::DictionaryPtr details, map;
    bool noRecordings = true;
    modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("ISCC"), vb::DateSerial(2024, 4, 10), QStringLiteral("B1"),
                                               QString(), false, true, true, QString(), QString(), 22, false, false,
                                               lastYear, last3, false, true, details, map, &progress, noRecordings);
    // Shows that the refusal did take place. Without it, a progress function that was not called
    // at all would leave both counters at 0 and the next check would pass.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(left, 0);
}

// The engine as the driver runs it, counting the cows it is handed, and the
// same engine with no day before which a cow is passed over.
struct CountingEngine : clsOZRIReports {
    int cows = 0;
    void SetLSIDNo(std::int32_t l, std::int32_t& out, std::int32_t m, std::int32_t& cur, std::int32_t first,
                   jet::RecordsetPtr& recs, vb::Date due = vb::Date())
    {
        // Number 0 closes the last cow and is not a cow, so it is passed on without being counted.
        if (l != 0) ++cows;
        clsOZRIReports::SetLSIDNo(l, out, m, cur, first, recs, due);
    }
};
// Serves as the yardstick: whatever the loop saves by passing over cows, its results must equal
// those of this engine, which is handed them all.
struct EveryCowEngine : CountingEngine {
    // Gives the empty date, which lies before all the events, so no cow can have left before it.
    vb::Date FirstCountedDay() const { return vb::Date(); }
};

// One run of the loop through the engine ("ISCC" unless another report is
// named), as the driver sets it up; the rows the engine makes for the
// working table, one text each.  With blnRecordingsRead the loop is handed
// every recording read already, as the driver hands it the read the herd's
// recording dates were worked out from.
template <class Engine>
std::vector<std::string> loopRows(Engine& engine, jet::Database& db, vb::Date at, vb::Date* firstCounted = nullptr,
                                  const QString& type = QStringLiteral("ISCC"), bool blnRecordingsRead = false)
{
    ulvanimals::g = xavora::g;
    bool noRecordings = false;
    // The herd's recording dates come first, because SetReportDetail takes them, and the month
    // ends and the data structure are then made from what the engine has been told. The order of
    // the calls down to the loop has to stay.
    auto recordings = CAniHandling().GetMilkRecordingDatesRS(QStringLiteral("B1"), false);
    engine.SetReportDetail(type, at, QStringLiteral("B1"), 22, false, true, true, recordings, &noRecordings);
    engine.AniSelectQuery(QStringLiteral("SELQ"));
    std::shared_ptr<jet::ado::Recordset> ends;
    std::int32_t lastYear = 0, last3 = 0, first = 0;
    engine.CreateOZRIMonthEndDates(false, false, true, false, lastYear, last3, &ends);
    engine.SetReportDataStructure();
    // Read after the month ends are made, since the first counted day is the oldest of them.
    if (firstCounted) *firstCounted = engine.FirstCountedDay();
    // A null recordset leaves the loop to read the recordings itself. Handing one over must not
    // change the rows, which the tests check by calling both ways.
    const jet::RecordsetPtr read =
        blnRecordingsRead
            ? db.OpenRecordset(modOZRI_Indices::detail::HerdRecordingsSQL(true), jet::dbOpenSnapshot)
            : nullptr;
    modOZRI_Indices::detail::RunHerdEventLoop(engine, db, type, QStringLiteral("SELQ"), at, ends, 22, first, false,
                                              QString(), QString(), nullptr, 0, nullptr, read);
    std::vector<std::string> out;
    // Has to be set before the rows are written, as it receives them one at a time with their
    // columns. A null is written as Null, which keeps it apart from an empty text when two runs
    // are compared.
    engine.OnWrittenRow([&out](const std::vector<QString>& columns, const std::vector<vb::Variant>& values) {
        QStringList row;
        for (std::size_t i = 0; i < columns.size(); ++i)
            row << columns[i] + QLatin1Char('=') + (values[i].IsNull() ? QStringLiteral("Null") : values[i].ToString());
        out.push_back(row.join(QLatin1Char('|')).toStdString());
        return false;
    });
    engine.WriteOZRIDataToFile();
    return out;
}

TEST_F(UdderRun, HerdLoopPassesOverOnlyTheCowsGoneBeforeTheFirstCountedDay)
{
    // The herd is recorded on the 10th of every month, so that the oldest of
    // the run's 23 month ends is 10 June 2022.  UK700002 left in 2021 and is
    // passed over; the others are handed to the engine: UK700003 was
    // recorded after she left, UK700004 had a case after she left, UK700005
    // left on the first counted day itself, UK700006 never left.
    QString scenario;
    // The same number goes into the tag, the birth date and the calf's tag, so each cow has a line
    // of her own that is easy to trace; cow 3 is UK700003, born on 3 March 2019, with calf
    // UK800003.
    for (int c = 1; c <= 6; ++c)
        scenario += QStringLiteral("2021-01-10 purchase UK70000%1 sex=C dob=2019-03-0%1\n"
                                   "2021-03-01 calving UK70000%1 calf=UK80000%1 sex=B\n").arg(c);
    // Steps month by month from April 2021 to April 2024; after December the year goes up and the
    // month returns to 1. The cells of UK700001 follow 100 + 30 * (m % 5), so they run from 100 to
    // 220 and cross 200 in April and September.
    for (int y = 2021, m = 4; y < 2024 || (y == 2024 && m <= 4); m == 12 ? (++y, m = 1) : ++m) {
        const QString day = QStringLiteral("%1-%2-10").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        scenario += QStringLiteral("%1 milk UK700001 yield=25 cells=%2\n").arg(day).arg(100 + 30 * (m % 5));
        // The other five cows are recorded until September 2021, all with counts above 200: 270
        // for cow 2 up to 510 for cow 6. So the cow passed over does have data that would show if
        // it were wrongly used.
        if (y == 2021 && m <= 9)
            for (int c = 2; c <= 6; ++c)
                scenario += QStringLiteral("%1 milk UK70000%2 yield=20 cells=%3\n").arg(day).arg(c).arg(150 + 60 * c);
        if (y == 2022 && m >= 1 && m <= 5)
            scenario += QStringLiteral("%1 milk UK700005 yield=18 cells=240\n").arg(day);
    }
    scenario += QStringLiteral("2021-06-01 mastitis UK700002 quarters=FL severity=mild\n"
                               "2021-10-01 sale UK700002\n"
                               "2021-10-01 sale UK700003\n"
                               "2022-07-10 milk UK700003 yield=15 cells=300\n"
                               "2021-10-01 sale UK700004\n"
                               "2022-06-10 sale UK700005\n");
    QStringList lines = scenario.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The lines were put together cow by cow and have to be in date order for the herd maker. The
    // first ten characters are the ISO date, so comparing texts compares days. The sort is stable:
    // on 10 June 2022 the recording of UK700001 stays ahead of the sale of UK700005.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.left(10) < b.left(10); });
    ASSERT_NO_FATAL_FAILURE(herd(lines.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8().constData()));
    // Comes after the herd is built, as the cow must exist and have left. It is this late case
    // that keeps UK700004 from being passed over.
    ASSERT_NO_FATAL_FAILURE(caseAfterLeaving("UK700004", vb::DateSerial(2022, 8, 1), 1));
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 1 AS LactNo, 0 AS DateOffFarmSort, 0 AS DueDateSort "
                                      "FROM Livestock WHERE LSEarTag LIKE 'UK7*'"));
    const vb::Date at = vb::DateSerial(2024, 4, 10);
    std::vector<std::string> passed, kept;
    vb::Date firstCounted;
    int handed = 0;
    {
        // Each run has an engine of its own in its own block, so no counts or rows are carried
        // from one to the next.
        CountingEngine engine;
        passed = loopRows(engine, *db, at, &firstCounted);
        handed = engine.cows;
    }
    {
        EveryCowEngine engine;
        kept = loopRows(engine, *db, at);
        EXPECT_EQ(engine.cows, 6);
    }
    // Month 0 is April 2024, and 22 months back from it is June 2022. UK700005, who left on that
    // very day, must still be handed over: the test is for leaving before the day.
    EXPECT_EQ(iso(firstCounted), "2022-06-10");
    EXPECT_EQ(handed, 5);
    EXPECT_EQ(passed, kept);
    // As the engine has it, a cow gone before the window makes no row even
    // when handed to it, unless a recording falls in the window.
    std::vector<std::string> cows;
    // Cuts the animal number out of the row's text, from behind "LSIDNo=", which is seven
    // characters long, to the next bar. The comparison below thereby also shows that there is one
    // row for each cow.
    for (const std::string& r : passed) {
        const std::size_t from = r.find("LSIDNo=") + 7;
        cows.push_back(r.substr(from, r.find('|', from) - from));
    }
    // UK700003 has a row through her recording of July 2022. UK700004, with only a case in the
    // window, and UK700005, who left on its first day, are handed over but make none.
    EXPECT_EQ(cows, (std::vector<std::string>{std::to_string(animal("UK700001")), std::to_string(animal("UK700003")),
                                              std::to_string(animal("UK700006"))}));

    // The cow performance run, whose recordings carry the lactation-to-date
    // fields, passes over the same cow and makes the same rows.
    std::vector<std::string> performance, performanceKept;
    {
        CountingEngine engine;
        performance = loopRows(engine, *db, at, nullptr, QStringLiteral("MCPS"));
        EXPECT_EQ(engine.cows, 5);
    }
    {
        EveryCowEngine engine;
        performanceKept = loopRows(engine, *db, at, nullptr, QStringLiteral("MCPS"));
        EXPECT_EQ(engine.cows, 6);
    }
    EXPECT_FALSE(performance.empty());
    EXPECT_EQ(performance, performanceKept);

    // Handed the recordings read already (the gone cow's too): the same.
    for (const QString& type : {QStringLiteral("ISCC"), QStringLiteral("MCPS")}) {
        // Compared with the rows of the runs above, in which the loop read the recordings itself,
        // for both report types.
        CountingEngine engine;
        EXPECT_EQ(loopRows(engine, *db, at, nullptr, type, true), type == QLatin1String("ISCC") ? passed : performance)
            << type.toStdString();
        EXPECT_EQ(engine.cows, 5);
    }
}

TEST_F(UdderRun, HerdLoopReadsTheGoneCowsOutsideTheOthersNumbersOnlyFromTheFirstCountedDay)
{
    // Read only from the day before the first counted day (10 June 2022) on
    // are the cows numbered below UK720003 and above UK720005, the first and
    // last cows still on the farm: UK720001 and UK720006 left in 2021 and
    // are passed over; UK720002, recorded after she left, and UK720007, with
    // a case after she left, are read whole again.
    QString scenario;
    for (int c = 1; c <= 7; ++c)
        scenario += QStringLiteral("2021-01-10 purchase UK72000%1 sex=C dob=2019-03-0%1\n"
                                   "2021-03-01 calving UK72000%1 calf=UK82000%1 sex=B\n").arg(c);
    for (int y = 2021, m = 4; y < 2024 || (y == 2024 && m <= 4); m == 12 ? (++y, m = 1) : ++m) {
        const QString day = QStringLiteral("%1-%2-10").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        // Three cows stay and are recorded throughout. Adding c makes their counts differ, so a
        // recording credited to the wrong cow would change the rows; in April they are 223, 224
        // and 225.
        for (int c : {3, 4, 5})
            scenario += QStringLiteral("%1 milk UK72000%2 yield=25 cells=%3\n").arg(day).arg(c).arg(100 + 30 * (m % 5) + c);
        if (y == 2021 && m <= 9)
            for (int c : {1, 2, 6, 7})
                scenario += QStringLiteral("%1 milk UK72000%2 yield=20 cells=%3\n").arg(day).arg(c).arg(150 + 60 * c);
    }
    // Of each pair of cows that left, one has a later entry and one has none, below the numbers of
    // the remaining cows and above them alike.
    scenario += QStringLiteral("2021-06-01 mastitis UK720001 quarters=FL severity=mild\n"
                               "2021-06-02 mastitis UK720006 quarters=FR severity=mild\n"
                               "2021-10-01 sale UK720001\n"
                               "2021-10-01 sale UK720002\n"
                               "2022-07-10 milk UK720002 yield=15 cells=300\n"
                               "2021-10-01 sale UK720006\n"
                               "2021-10-01 sale UK720007\n");
    QStringList lines = scenario.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.left(10) < b.left(10); });
    ASSERT_NO_FATAL_FAILURE(herd(lines.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8().constData()));
    ASSERT_NO_FATAL_FAILURE(caseAfterLeaving("UK720007", vb::DateSerial(2022, 8, 1), 2));
    // The animal numbers come from the herd maker. The case tested needs these cows to lie outside
    // the range of those still on the farm, so the test stops if the numbers fall otherwise.
    ASSERT_LT(animal("UK720002"), animal("UK720003"));
    ASSERT_GT(animal("UK720007"), animal("UK720005"));
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 1 AS LactNo, 0 AS DateOffFarmSort, 0 AS DueDateSort "
                                      "FROM Livestock WHERE LSEarTag LIKE 'UK72*'"));
    const vb::Date at = vb::DateSerial(2024, 4, 10);
    std::vector<std::string> passed, kept;
    {
        CountingEngine engine;
        passed = loopRows(engine, *db, at);
        EXPECT_EQ(engine.cows, 5);
    }
    {
        EveryCowEngine engine;
        kept = loopRows(engine, *db, at);
        EXPECT_EQ(engine.cows, 7);
    }
    EXPECT_EQ(passed, kept);
    // The three cows still on the farm and UK720002 with her recording of July 2022. UK720007 is
    // handed over for her late case but makes no row.
    EXPECT_EQ(passed.size(), 4u);
    {
        // The recordings read beforehand cover the gone cows in full, so the loop must arrive at
        // the same five cows by a different way of reading.
        CountingEngine engine;
        EXPECT_EQ(loopRows(engine, *db, at, nullptr, QStringLiteral("ISCC"), true), passed);
        EXPECT_EQ(engine.cows, 5);
    }
}

TEST_F(UdderRun, HerdLoopReadsTheGoneCowsAmongTheOthersNumbersOnlyFromTheFirstCountedDay)
{
    // UK730002 and UK730004, numbered between cows still on the farm, left
    // in 2021: UK730002 is passed over; UK730004, recorded after she left,
    // is read whole again.  The rows are those of a run keeping every cow.
    QString scenario;
    for (int c = 1; c <= 5; ++c)
        scenario += QStringLiteral("2021-01-10 purchase UK73000%1 sex=C dob=2019-03-0%1\n"
                                   "2021-03-01 calving UK73000%1 calf=UK83000%1 sex=B\n").arg(c);
    for (int y = 2021, m = 4; y < 2024 || (y == 2024 && m <= 4); m == 12 ? (++y, m = 1) : ++m) {
        const QString day = QStringLiteral("%1-%2-10").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        for (int c : {1, 3, 5})
            scenario += QStringLiteral("%1 milk UK73000%2 yield=25 cells=%3\n").arg(day).arg(c).arg(100 + 30 * (m % 5) + c);
        // Cows 2 and 4 stop being recorded before they are sold in October 2021, while their
        // neighbours in number go on to April 2024.
        if (y == 2021 && m <= 9)
            for (int c : {2, 4})
                scenario += QStringLiteral("%1 milk UK73000%2 yield=20 cells=%3\n").arg(day).arg(c).arg(150 + 60 * c);
    }
    scenario += QStringLiteral("2021-06-01 mastitis UK730002 quarters=FL severity=mild\n"
                               "2021-10-01 sale UK730002\n"
                               "2021-10-01 sale UK730004\n"
                               "2022-07-10 milk UK730004 yield=15 cells=300\n");
    QStringList lines = scenario.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.left(10) < b.left(10); });
    ASSERT_NO_FATAL_FAILURE(herd(lines.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8().constData()));
    // Both cows that left must have numbers inside the range of the remaining ones, so that no
    // limit on the lowest and highest number could leave them out.
    ASSERT_LT(animal("UK730001"), animal("UK730002"));
    ASSERT_LT(animal("UK730004"), animal("UK730005"));
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 1 AS LactNo, 0 AS DateOffFarmSort, 0 AS DueDateSort "
                                      "FROM Livestock WHERE LSEarTag LIKE 'UK73*'"));
    const vb::Date at = vb::DateSerial(2024, 4, 10);
    // Both report types are run, since the cow performance run reads further fields with its
    // recordings.
    for (const QString& type : {QStringLiteral("ISCC"), QStringLiteral("MCPS")}) {
        SCOPED_TRACE(type.toStdString());
        std::vector<std::string> passed, kept;
        {
            CountingEngine engine;
            passed = loopRows(engine, *db, at, nullptr, type);
            EXPECT_EQ(engine.cows, 4);
        }
        {
            EveryCowEngine engine;
            kept = loopRows(engine, *db, at, nullptr, type);
            EXPECT_EQ(engine.cows, 5);
        }
        EXPECT_FALSE(passed.empty());
        EXPECT_EQ(passed, kept);
        {
            CountingEngine engine;
            // The rows must equal those of the first run in this pass, whether the loop reads the
            // recordings or is given them.
            EXPECT_EQ(loopRows(engine, *db, at, nullptr, type, true), passed);
            EXPECT_EQ(engine.cows, 4);
        }
    }
}

// A herd-summary run as the driver sets it up (23 months, last year's date
// added, every cow kept), through the engine given: its figures tables, one
// text each.
template <class Engine>
std::vector<std::string> summaryFigures(Engine& engine, jet::Database& db, vb::Date at, bool withPassedOver = true)
{
    ulvanimals::g = xavora::g;
    bool noRecordings = false;
    auto recordings = CAniHandling().GetMilkRecordingDatesRS(QStringLiteral("B1"), false);
    // Comes to 35, and goes both to the engine and to the loop; the two must be given the same
    // length.
    const std::int32_t months = 13 + 21 + 1;
    engine.SetReportDetail(QStringLiteral("HDSUM"), at, QStringLiteral("B1"), months, true, true, false, recordings,
                           &noRecordings);
    engine.AniSelectQuery(QStringLiteral("SELQ"));
    std::shared_ptr<jet::ado::Recordset> ends;
    std::int32_t lastYear = 0, last3 = 0, first = 1;
    engine.CreateOZRIMonthEndDates(false, true, false, false, lastYear, last3, &ends);
    engine.SetReportDataStructure();
    // The month ends have been made by now, so lastYear holds what CreateOZRIMonthEndDates put
    // there.
    modOZRI_Indices::detail::RunHerdEventLoop(engine, db, QStringLiteral("HDSUM"), QStringLiteral("SELQ"), at, ends,
                                              months, first, true, QString(), QString(), nullptr, lastYear);
    // The details are completed here, before GetMonthlyDetails and the map are read for the
    // figures.
    engine.FinalizeArray();
    modOZRI_Indices::HerdSummaryInputs in;
    in.lngLastYearsMonth = 13;
    in.dtmThisRecDate = at;
    // The cows passed over are not in the monthly details, so their services reach the figures
    // only through this list. Leaving it out shows what they contribute.
    if (withPassedOver) in.passedOverCows = engine.PassedOverCows();
    modOZRI_Indices::OZRIReportTable figures, counts, infection, chart;
    double lact = 0, dry = 0;
    modOZRI_Indices::BuildHerdSummaryFigures(engine.GetMonthlyDetails(), engine.GetMDMap(), in, figures, counts,
                                             infection, chart, lact, dry);
    std::vector<std::string> out;
    // The four tables are written one after another in a fixed order, so two runs can be compared
    // as one list. The two averages follow as a last line, rounded to the six decimals that
    // to_string gives.
    for (const auto* t : {&figures, &counts, &infection, &chart})
        for (const auto& row : *t) {
            QStringList cells;
            for (const vb::Variant& v : row) cells << vb::NzStr(v);
            out.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
    out.push_back(std::to_string(lact) + " " + std::to_string(dry));
    return out;
}

TEST_F(UdderRun, HerdSummaryPassesOverGoneCowsKeepingTheirServicesInTheFertilityFigures)
{
    // Recorded on the 10th of every month from April 2019; the run's oldest
    // month end is in 2021.  UK740002 (served twice after calving),
    // UK740003 (never served) and UK740005 (numbered after every cow still
    // read, served twice, diagnosed and seen bulling) left in 2019 and are
    // passed over; UK740004, recorded after she left, and UK740001, still on
    // the farm, are not.
    QString scenario;
    for (int c = 1; c <= 5; ++c)
        scenario += QStringLiteral("2019-01-10 purchase UK74000%1 sex=C dob=2016-03-0%1\n"
                                   "2019-03-01 calving UK74000%1 calf=UK84000%1 sex=B\n").arg(c);
    // UK740005 has a heat on 12 May before her first service on 2 June, and a positive diagnosis
    // after her second. Neither is a service, so her number of services must stay at two.
    scenario += QStringLiteral("2019-05-01 service UK740002\n2019-05-22 service UK740002\n2019-05-03 service UK740004\n"
                               "2019-05-12 heat UK740005\n2019-06-02 service UK740005\n2019-06-25 service UK740005\n"
                               "2019-07-30 pd UK740005 result=+\n"
                               "2019-10-01 sale UK740002\n2019-10-01 sale UK740003\n2019-10-01 sale UK740004\n"
                               "2019-10-01 sale UK740005\n"
                               "2022-07-10 milk UK740004 yield=15 cells=300\n"
                               "2023-01-05 calving UK740001 calf=UK850001 sex=H\n"
                               "2023-03-01 service UK740001\n2023-03-22 service UK740001\n");
    for (int y = 2019, m = 4; y < 2024 || (y == 2024 && m <= 4); m == 12 ? (++y, m = 1) : ++m) {
        const QString day = QStringLiteral("%1-%2-10").arg(y).arg(m, 2, 10, QLatin1Char('0'));
        // The counts of the remaining cow run from 100 to 300 as m % 6 goes from 0 to 5, so her
        // months fall on both sides of 200.
        scenario += QStringLiteral("%1 milk UK740001 yield=25 cells=%2\n").arg(day).arg(100 + 40 * (m % 6));
        if (y == 2019 && m <= 9)
            for (int c = 2; c <= 5; ++c)
                scenario += QStringLiteral("%1 milk UK74000%2 yield=20 cells=%3\n").arg(day).arg(c).arg(150 + 60 * c);
    }
    QStringList lines = scenario.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.left(10) < b.left(10); });
    ASSERT_NO_FATAL_FAILURE(herd(lines.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8().constData()));
    // UK740005 has to be numbered after the last cow who is read in full, or the case of a gone
    // cow at the end of the numbers would not arise.
    ASSERT_GT(animal("UK740005"), animal("UK740004"));
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 1 AS LactNo, 0 AS DateOffFarmSort, 0 AS DueDateSort "
                                      "FROM Livestock WHERE LSEarTag LIKE 'UK74*'"));
    const vb::Date at = vb::DateSerial(2024, 4, 10);
    // Whole day numbers, the form in which the engine keeps the dates of the cows it passes over.
    auto day = [](int y, int m, int d) { return std::floor(vb::DateSerial(y, m, d).serial); };
    std::vector<std::string> passed, withoutThem, kept;
    {
        CountingEngine engine;
        passed = summaryFigures(engine, *db, at);
        EXPECT_EQ(engine.cows, 2);
        EXPECT_EQ(engine.GetMonthlyDetails()->Count(), 2);
        // A reference into the engine, so it is read inside the block in which the engine lives.
        const auto& gone = engine.PassedOverCows();
        // Fatal, because the loop below takes the first three entries by position.
        ASSERT_EQ(gone.size(), 3u);
        struct Expected {
            const char* cow;
            double first, last, serves;
        };
        // The order is that of the animal numbers. A cow without services is kept in the list with
        // zeros, as her calving still counts as a calving not followed by a service.
        const Expected expected[] = {{"UK740002", day(2019, 5, 1), day(2019, 5, 22), 2},
                                     {"UK740003", 0, 0, 0},
                                     {"UK740005", day(2019, 6, 2), day(2019, 6, 25), 2}};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].cow);
            EXPECT_EQ(gone[i].lngLSID, animal(expected[i].cow));
            EXPECT_EQ(gone[i].dblCalvedDate, day(2019, 3, 1));
            EXPECT_EQ(gone[i].dblFirstServeDate, expected[i].first);
            EXPECT_EQ(gone[i].dblLastServeDate, expected[i].last);
            EXPECT_EQ(gone[i].dblNoServes, expected[i].serves);
        }
    }
    {
        CountingEngine engine;
        // The same run with the list of passed-over cows held back. It is there to prove that the
        // comparison of the other two can fail.
        withoutThem = summaryFigures(engine, *db, at, false);
    }
    {
        EveryCowEngine engine;
        kept = summaryFigures(engine, *db, at);
        EXPECT_EQ(engine.cows, 5);
        // With no cow passed over, the services all come from the monthly details, so the figures
        // are reached by the other route.
        EXPECT_TRUE(engine.PassedOverCows().empty());
    }
    EXPECT_EQ(passed, kept);
    // The figures do read the gone cows: their services count in them.
    EXPECT_NE(withoutThem, kept);
}

TEST_F(UdderRun, HerdSummaryRunHandsBackTheMonthlyDetailsWithLastYearsSlot)
{
    ASSERT_NO_FATAL_FAILURE(herd(kTwoCows));
    vb::DictionaryPtr details, map;
    herdSummary(details, map);
    ASSERT_TRUE(details && map);
    EXPECT_EQ(details->Count(), 4);   // every female kept, the calves too
    // 23 months asked for and last year's date added: slots 0 to 24.
    const long pos = vb::CLng(*map->Find(QStringLiteral("CurrentCellCount")));
    // Any cow will do, as the text has the same length for all: one piece of fixed width for each
    // slot, filled or not.
    const vb::Variant cow = details->Items().front();
    EXPECT_EQ(cow.ArrayRef().at(size_t(pos)).ToString().size(),
              25 * clsOZRIReports::FieldWidth(QStringLiteral("CurrentCellCount")));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM TEMP_OZRI_TABLEPC1"), jet::dbOpenSnapshot);
    // The herd summary is handed back in the two dictionaries, so this run must leave the working
    // table without rows.
    EXPECT_EQ((*rs)(QStringLiteral("N")).ToLong(), 0);
}

TEST_F(UdderRun, DryingOffRunJoinsTheFertilityListToTheLastThreeRecordings)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-02-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-10 milk UK700001 yield=28 fat=4 protein=3.2 cells=250\n"
                                 "2024-04-10 milk UK700001 yield=25 fat=4 protein=3.2 cells=350\n"));
    const std::int32_t cow = animal("UK700001");
    // This run asks for the sort code and the due date as well. The due date is null, and the dry
    // date listed below comes from the fertility list.
    db->CreateQueryDef(QStringLiteral("SELQ"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSMgtCode AS XLSMgtCodeSort, 1 AS LactNo, "
                                      "0 AS DateOffFarmSort, 0 AS DueDateSort, Null AS DueDate FROM Livestock "
                                      "WHERE LSEarTag = 'UK700001'"));
    run("CREATE TABLE FERT (T00 TEXT(20), T01 TEXT(20), T02 TEXT(20), T03 TEXT(10), T05 TEXT(30), TNS TEXT(5), "
        "T11 TEXT(12), T12 TEXT(12), TLSD TEXT(12), T17 TEXT(10), T19 TEXT(12), T20 TEXT(12))");
    // The cow's number is stored as text in the first column, and that is what joins her to her
    // recordings. The dry date of 1 September 2024 is the one the list must show.
    run(QStringLiteral("INSERT INTO FERT VALUES ('%1', 'UK700001', 'UK700001', '1', '', '0', '', '', '', '', "
                       "'01/09/2024', '0001')")
            .arg(cow));
    jet::RecordsetPtr rs;
    modOZRI_Indices::RunDOLRReport(vb::DateSerial(2024, 4, 10), QStringLiteral("B1"), QStringLiteral("SELQ"),
                                   QStringLiteral("FERT"), rs);
    // The three recordings fill the columns from the oldest to the latest: February is two back,
    // March one back and April the current one. Dates are shown day first with a two-figure year.
    EXPECT_EQ(rows(rs, {"AnimalID", "SCCMinus2", "SCCMinus2Date", "SCCMinus1", "SCCCurrent", "DryDate"}),
              (std::vector<std::string>{"UK700001|120|10/02/24|250|350|01/09/24"}));
}

} // namespace
