// The herd udder-health reports run whole through the engine on a small
// scenario herd: the run driver's options of each report reach the engine
// and the report data read what it wrote.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "app/startup/HerdFixture.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Five cows calved on 1 January 2024 and recorded on 10 February, 10 March
// and 10 April: cow 1 rises over 200 and stays, cow 3 is absent at the last
// recording, cows 4 and 5 give samples without a count, cow 5 five days after
// a mild clinical case in her front left quarter.
const char* const kHerd = "2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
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
                          "2024-04-10 milk UK700005 yield=20 fat=4 protein=3.2 cells=0\n";

class modOZRI_HerdReportRuns : public xavtest::UdderReportTables {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpHerd(kHerd)); }
    void SetUpHerd(const char* herd)
    {
        UdderReportTables::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 4, 30));
        xavora::g->g_strPCID = QStringLiteral("PC1");
        const QString path = dir.filePath(QStringLiteral("herd.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(herd);
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        o.endDate = xavora::g->g_dtmToday;
        HerdFixture::BuildHerd(o);
        // The report screen's selection of the cows.
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        for (bool* flag : {&sel.Returns->DestinationData, &sel.Returns->SaleData, &sel.Returns->SourceData,
                           &sel.Returns->DueDate, &sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode,
                           &sel.Returns->PedDetail})
            *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        db->CreateQueryDef(Selection(), sel.sql());
    }
    static QString Selection() { return QStringLiteral("TEMP_ANI_SELECT_BASEPC1"); }
    // The herd's cows as a selection of their numbers alone, saved; its name.
    QString NumbersSelection()
    {
        clsAniSelectSQL numbers;
        numbers.SubQueryName = QStringLiteral("TEMP_HS_NUMBERS_SUBPC1");
        numbers.Selection->LSIDType = QStringLiteral("B1");
        db->CreateQueryDef(QStringLiteral("TEMP_HS_NUMBERS_PC1"), numbers.sql());
        return QStringLiteral("TEMP_HS_NUMBERS_PC1");
    }
    static vb::Date RecDate() { return vb::DateSerial(2024, 4, 10); }
    // Text of a cell of a table in the screen's shape.
    static QString Cell(const vb::Variant& table, int row, int col)
    {
        return vb::NzStr(table.ArrayRef()[std::size_t(row)].ArrayRef()[std::size_t(col)]);
    }
};

TEST_F(modOZRI_HerdReportRuns, ActionListAndCowPerformance)
{
    jet::RecordsetPtr rs;
    modOZRI_Indices::RunUHALReport(RecDate(), QStringLiteral("B1"), Selection(), rs, QString(), QString(), QString());
    // Cow 2 (150, uninfected) needs no attention; the uncertain cows come by count.
    EXPECT_EQ(rows(rs, {"AnimalID", "SCCCurrent", "SCCMinus1", "SCCMinus2", "CurrentStatus", "Over200Count"}),
              (std::vector<std::string>{"UK700001|350|250|120|Chronic|2", "UK700005|Mastitis|90|100|New (Milk)|0",
                                        "UK700003|Absent|100|100|Uncertain|0 (+1)", "UK700004|No Test|120|100|Uncertain|0"}));

    modOZRI_Indices::RunMCPSReport(RecDate(), QStringLiteral("B1"), Selection(), rs, QString(), QString(), QString());
    EXPECT_EQ(rows(rs, {"AnimalID", "LactationNo", "DiM", "CurrentYield", "CurrentCellCount", "CurrentStatus", "CMCases"}),
              (std::vector<std::string>{"UK700001|1|100|25.0|350|Chronic|0", "UK700002|1|100|25.0|150|Uninfected|0",
                                        "UK700003|1|100|0.0|Absent|Uncertain|0", "UK700004|1|100|25.0||Uncertain|0",
                                        "UK700005|1|100|20.0|Mastitis|New (Milk)|1"}));
}

TEST_F(modOZRI_HerdReportRuns, HerdCellCountAndMastitisAnalyses)
{
    vb::Variant lnir, hscc, dpir, dpnir, dpcr;
    modOZRI_Indices::RunHPSCCReport(RecDate(), QStringLiteral("B1"), Selection(), lnir, hscc, dpir, dpnir, dpcr,
                                    QStringLiteral(">= 1"), QString(), QString(), true);
    // April: cow 5 newly infected of the two at risk; cow 1 chronic and over 200.
    const QStringList april{Cell(lnir, 18, 1), Cell(lnir, 18, 2), Cell(lnir, 18, 3), Cell(lnir, 18, 4),
                            Cell(hscc, 18, 2), Cell(hscc, 18, 3), Cell(hscc, 18, 4)};
    EXPECT_EQ(april, (QStringList{"10-Apr-24", "50.00", "16.67", "1", "20.00", "20.00", "1"}));
    EXPECT_EQ(Cell(lnir, 17, 2), "20.00");

    modOZRI_Indices::AdoRecordsetPtr lines;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rsAnimals;
    auto levels = [&] {
        QStringList out;
        for (lines->MoveFirst(); !lines->EOF_(); lines->MoveNext())
            out << QStringLiteral("%1 %2 x%3")
                       .arg(lines->Fields("RecordingDate").Value().ToString(), lines->Fields("Level").Value().ToString())
                       .arg(lines->Fields().Count() > 8 ? vb::CLng(lines->Fields("Cases").Value()) : 1);
        return out;
    };
    modOZRI_Indices::GetHPSCCAnimalLines(Selection(), lines, animals, rsAnimals, QStringLiteral(">= 1"), QString(), QString());
    EXPECT_EQ(animals->Count(), 10);   // the cows and their heifer calves
    EXPECT_EQ(levels(), (QStringList{"Apr-24 H1 x1", "Apr-24 H2 x1", "Mar-24 L1 x1", "Mar-24 H2 x1", "Apr-24 L1 x1"}));

    vb::Variant cow, quarter, sev, herdMonthly, lact, dry, overall, origin;
    bool noRecordings = true;
    modOZRI_Indices::RunHPMAReport(RecDate(), QStringLiteral("B1"), Selection(), cow, quarter, sev, herdMonthly, lact, dry,
                                   overall, origin, QString(), QString(), QString(), noRecordings);
    EXPECT_FALSE(noRecordings);
    // Cow 5's lactation case in April; the five calvings in January.  With no
    // calving interval in the herd the lactation rate takes 420 days.
    EXPECT_EQ(Cell(cow, 18, 1), "Apr-24");
    EXPECT_EQ(Cell(cow, 18, 4), "1");
    EXPECT_EQ(Cell(herdMonthly, 18, 2), "1");
    EXPECT_EQ(Cell(herdMonthly, 15, 3), "5");
    EXPECT_EQ(Cell(herdMonthly, 18, 4), "5");
    EXPECT_EQ(Cell(lact, 18, 2), "7.80");
    EXPECT_EQ(Cell(lact, 18, 3), "5.00");
    modOZRI_Indices::GetHPMAAnimalLines(Selection(), lines, animals, rsAnimals, QString());
    EXPECT_EQ(levels(), (QStringList{"Apr-24 L1 x1", "Apr-24 MI x1"}));
}

// The mastitis run adds its months up from the rows as it makes them and
// keeps in its table only the rows of the drill-down lines: the same tables
// and lines as a table holding every row gives, whatever the criteria.
TEST_F(modOZRI_HerdReportRuns, MastitisRunMatchesTheTableOfEveryRow)
{
    auto text = [](const vb::Variant& table) {
        QStringList out;
        const vb::VariantArray& rows = table.ArrayRef();
        for (std::size_t r = 1; r < rows.size(); ++r)
            for (const vb::Variant& v : rows[r].ArrayRef())
                out << v.TypeName() + QLatin1Char(':') + (v.IsNull() || v.IsEmpty() ? QString() : v.ToString());
        return out.join(QLatin1Char('|'));
    };
    auto lineRows = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long f = 0; f < rs->Fields().Count(); ++f) row << rs->Fields(f).Value().ToString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const struct {
        const char *lact, *dim, *inf;
    } criteria[] = {{"", "", ""}, {">= 1", "", ""}, {"2", "", ""}, {"1:3", "< 60", ""}, {"", "100+", ""},
                    {"3:1", "", ""}, {"", "", "COLIMI"}, {"1", "", "COUNINF"}};
    for (const auto& c : criteria) {
        const QString lact = QLatin1String(c.lact), dim = QLatin1String(c.dim), inf = QLatin1String(c.inf);
        vb::Variant t[8];
        bool noRecordings = false;
        modOZRI_Indices::RunHPMAReport(RecDate(), QStringLiteral("B1"), Selection(), t[0], t[1], t[2], t[3], t[4],
                                       t[5], t[6], t[7], lact, dim, inf, noRecordings);
        const QStringList lines = lineRows(modOZRI_Indices::BuildHPMALines(inf));
        // The same run leaving every row in its table.
        std::int32_t lastYear = 0, last3 = 0;
        vb::DictionaryPtr details, map;
        modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("HPMA"), RecDate(), QStringLiteral("B1"), Selection(),
                                                   true, false, false, lact, dim, 30, true, false, lastYear, last3,
                                                   true, true, details, map, nullptr, noRecordings);
        modOZRI_Indices::OZRIReportTable b[8];
        modOZRI_Indices::BuildHPMATables(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], lact, dim, inf);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(text(t[i]), text(modOZRI_Indices::ReportTableVariant(b[i])))
                << "table " << i << " for " << c.lact << " / " << c.dim << " / " << c.inf;
        EXPECT_EQ(lines, lineRows(modOZRI_Indices::BuildHPMALines(inf))) << c.lact << " / " << c.dim << " / " << c.inf;
    }
    EXPECT_FALSE(modOZRI_Indices::UdderHealthRunActive());
}

// The drill-down's animals are the selection the run read: the same rows and
// animals as reading the query afresh, and never the run's rows once the
// saved query has been changed since.
TEST_F(modOZRI_HerdReportRuns, DrillDownAnimalsAreTheSelectionOfTheRun)
{
    auto shown = [](const vb::DictionaryPtr& animals, const jet::RecordsetPtr& rs) {
        QStringList out;
        for (const vb::Variant& key : animals->Keys()) out << key.ToString();
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                row << v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : v.ToString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    auto run = [this] {
        vb::Variant t[8];
        bool noRecordings = false;
        modOZRI_Indices::RunHPMAReport(RecDate(), QStringLiteral("B1"), Selection(), t[0], t[1], t[2], t[3], t[4],
                                       t[5], t[6], t[7], QString(), QString(), QString(), noRecordings);
    };
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rs;
    run();
    modOZRI_Indices::LoadSelectedAnimals(Selection(), animals, rs);
    const QStringList ofTheRun = shown(animals, rs);
    EXPECT_EQ(animals->Count(), 10);
    modOZRI_Indices::LoadSelectedAnimals(Selection(), animals, rs);
    EXPECT_EQ(shown(animals, rs), ofTheRun);

    // The saved query narrowed to one cow between the run and its drill-down.
    const QString whole = db->QueryDefs(Selection())->SQL();
    db->CreateQueryDef(QStringLiteral("TEMP_WHOLE_SELECTION"), whole);
    run();
    rs->MoveFirst();
    const long cow = vb::CLng(rs->Fields(QStringLiteral("XLSIDNo")).Value());
    db->QueryDefs(Selection())->SetSQL(QStringLiteral("SELECT * FROM TEMP_WHOLE_SELECTION WHERE XLSIDNo = %1").arg(cow));
    modOZRI_Indices::LoadSelectedAnimals(Selection(), animals, rs);
    EXPECT_EQ(animals->Count(), 1);
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST_F(modOZRI_HerdReportRuns, HerdSummary)
{
    vb::Variant figures, counts, infection, chart;
    double lactNTI = -1, dryNTI = -1;
    modOZRI_Indices::GetHerdSummaryUdderHealth(QStringLiteral("B1"), RecDate(), vb::DateSerial(2023, 4, 10), Selection(),
                                               figures, counts, infection, chart, lactNTI, dryNTI,
                                               vb::Currency::FromDouble(0.3), nullptr);
    // Butterfat and the tested cows' cell count: the March and the April
    // recording, and the year's three.
    EXPECT_EQ(Cell(figures, 12, 1), "4.00");
    EXPECT_EQ((QStringList{Cell(figures, 14, 1), Cell(figures, 14, 2), Cell(figures, 14, 3), Cell(figures, 14, 4)}),
              (QStringList{"136", "250", "139", "139"}));
    // The five heifers in milk; milk lost over 200 at 30p, and one mild case
    // at the blank data set's cost.
    EXPECT_EQ(Cell(counts, 1, 1), "5");
    EXPECT_TRUE(counts.ArrayRef()[4].ArrayRef()[1].IsEmpty());
    EXPECT_EQ(Cell(counts, 6, 1), "0.39");
    EXPECT_EQ(Cell(counts, 7, 1), "110.00");
    // The chart's latest recording: every cow with a yield, untested ones too.
    EXPECT_EQ((QStringList{Cell(chart, 1, 18), Cell(chart, 2, 18), Cell(chart, 3, 18)}),
              (QStringList{"10-Apr-24", "124", "132"}));
    EXPECT_EQ(Cell(infection, 1, 1), "50.0");
    EXPECT_DOUBLE_EQ(lactNTI, 1.1);
    EXPECT_DOUBLE_EQ(dryNTI, 0);
}

// Two cows served after their calving and one not, a fourth sold in March:
// the herd summary projects the calving interval from the due dates of the
// cows in the herd, whether the selection gives them or the run finds them.
const char* const kServedHerd = "2023-01-10 purchase UK700011 sex=C dob=2020-03-01\n"
                                "2023-01-10 purchase UK700012 sex=C dob=2020-03-02\n"
                                "2023-01-10 purchase UK700013 sex=C dob=2020-03-03\n"
                                "2023-01-10 purchase UK700014 sex=C dob=2020-03-04\n"
                                "2024-01-01 calving UK700011 calf=UK800011 sex=H\n"
                                "2024-01-01 calving UK700012 calf=UK800012 sex=H\n"
                                "2024-01-01 calving UK700013 calf=UK800013 sex=H\n"
                                "2024-01-01 calving UK700014 calf=UK800014 sex=H\n"
                                "2024-01-15 service UK700011\n"
                                "2024-01-15 service UK700014\n"
                                "2024-01-29 service UK700012\n"
                                "2024-02-10 milk UK700011 yield=30 fat=4 protein=3.2 cells=120\n"
                                "2024-02-10 milk UK700012 yield=30 fat=4 protein=3.2 cells=100\n"
                                "2024-02-10 milk UK700013 yield=30 fat=4 protein=3.2 cells=100\n"
                                "2024-02-10 milk UK700014 yield=30 fat=4 protein=3.2 cells=100\n"
                                "2024-03-01 pd UK700011 result=+\n"
                                "2024-03-01 pd UK700012 result=+\n"
                                "2024-03-01 pd UK700014 result=+\n"
                                "2024-03-05 sale UK700014\n"
                                "2024-03-10 milk UK700011 yield=28 fat=4 protein=3.2 cells=250\n"
                                "2024-03-10 milk UK700012 yield=28 fat=4 protein=3.2 cells=120\n"
                                "2024-03-10 milk UK700013 yield=28 fat=4 protein=3.2 cells=100\n"
                                "2024-04-10 milk UK700011 yield=25 fat=4 protein=3.2 cells=350\n"
                                "2024-04-10 milk UK700012 yield=25 fat=4 protein=3.2 cells=150\n"
                                "2024-04-10 milk UK700013 yield=25 fat=4 protein=3.2 cells=110\n";

class modOZRI_HerdSummaryDueDates : public modOZRI_HerdReportRuns {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpHerd(kServedHerd)); }
};

TEST_F(modOZRI_HerdSummaryDueDates, FoundByTheRunAsTheSelectionGivesThem)
{
    struct Figures {
        vb::Variant figures, counts, infection, chart;
        double lactNTI = -1, dryNTI = -1;
        QStringList texts() const
        {
            QStringList out;
            for (const vb::Variant* t : {&figures, &counts, &infection, &chart})
                for (const vb::Variant& row : t->ArrayRef())
                    if (row.IsArray())
                        for (const vb::Variant& cell : row.ArrayRef()) out << cell.TypeName() + QLatin1Char(':') + vb::NzStr(cell);
            out << QString::number(lactNTI) << QString::number(dryNTI);
            return out;
        }
    };
    auto summary = [this](const QString& selection) {
        Figures f;
        modOZRI_Indices::GetHerdSummaryUdderHealth(QStringLiteral("B1"), RecDate(), vb::DateSerial(2023, 4, 10),
                                                   selection, f.figures, f.counts, f.infection, f.chart, f.lactNTI,
                                                   f.dryNTI, vb::Currency::FromDouble(0.3), nullptr);
        return f;
    };
    // The report's own selection: the cows' numbers alone.
    const QString numbers = NumbersSelection();

    const Figures given = summary(Selection());
    const Figures found = summary(numbers);
    // The two served cows in the herd (the sold one is not counted): the
    // blank data set's service gives no gestation, so each is due on her
    // service day, 15 and 29 days into the lactation.
    EXPECT_EQ(Cell(given.figures, 8, 1), QLatin1String("22"));
    EXPECT_EQ(found.texts(), given.texts());
    // The run's own selection of the cows is gone with it.
    QStringList queries;
    for (long i = 0; i < db->QueryDefs().Count(); ++i) queries << db->QueryDefs().Item(i)->Name();
    EXPECT_FALSE(queries.contains(QStringLiteral("TEMP_HERD_SUMMARY_DUE_QPC1"), Qt::CaseInsensitive));
    EXPECT_FALSE(queries.contains(QStringLiteral("TEMP_HERD_SUMMARY_DUE_SUBQPC1"), Qt::CaseInsensitive));
    EXPECT_FALSE(queries.contains(QStringLiteral("TEMP_HERD_SUMMARY_COWS_QPC1"), Qt::CaseInsensitive));
}

// Cows the run may leave out of its due-date selection, or may not: one
// served after her calving, one calved again after her last service (no due
// date), one whose later calving is not counted as a lactation (her service
// after the counted one still dates her), one served only after the
// recording date and one with no service at all.
const char* const kDueOrNotHerd = "2022-06-10 purchase UK700021 sex=C dob=2020-03-01\n"
                                  "2022-06-10 purchase UK700022 sex=C dob=2020-03-02\n"
                                  "2022-06-10 purchase UK700023 sex=C dob=2020-03-03\n"
                                  "2022-06-10 purchase UK700024 sex=C dob=2020-03-04\n"
                                  "2022-06-10 purchase UK700025 sex=C dob=2020-03-05\n"
                                  "2023-02-01 calving UK700022 calf=UK800122 sex=H\n"
                                  "2023-03-01 service UK700022\n"
                                  "2023-12-01 calving UK700023 calf=UK800123 sex=H\n"
                                  "2023-12-20 service UK700023\n"
                                  "2024-01-01 calving UK700021 calf=UK800021 sex=H\n"
                                  "2024-01-01 calving UK700022 calf=UK800022 sex=H\n"
                                  "2024-01-01 calving UK700023 calf=UK800023 sex=H\n"
                                  "2024-01-01 calving UK700024 calf=UK800024 sex=H\n"
                                  "2024-01-01 calving UK700025 calf=UK800025 sex=H\n"
                                  "2024-01-15 service UK700021\n"
                                  "2024-02-10 milk UK700021 yield=30 fat=4 protein=3.2 cells=120\n"
                                  "2024-02-10 milk UK700022 yield=30 fat=4 protein=3.2 cells=100\n"
                                  "2024-02-10 milk UK700023 yield=30 fat=4 protein=3.2 cells=100\n"
                                  "2024-02-10 milk UK700024 yield=30 fat=4 protein=3.2 cells=100\n"
                                  "2024-02-10 milk UK700025 yield=30 fat=4 protein=3.2 cells=100\n"
                                  "2024-03-10 milk UK700021 yield=28 fat=4 protein=3.2 cells=250\n"
                                  "2024-03-10 milk UK700022 yield=28 fat=4 protein=3.2 cells=120\n"
                                  "2024-03-10 milk UK700023 yield=28 fat=4 protein=3.2 cells=100\n"
                                  "2024-03-10 milk UK700024 yield=28 fat=4 protein=3.2 cells=100\n"
                                  "2024-03-10 milk UK700025 yield=28 fat=4 protein=3.2 cells=100\n"
                                  "2024-04-10 milk UK700021 yield=25 fat=4 protein=3.2 cells=350\n"
                                  "2024-04-10 milk UK700022 yield=25 fat=4 protein=3.2 cells=150\n"
                                  "2024-04-10 milk UK700023 yield=25 fat=4 protein=3.2 cells=110\n"
                                  "2024-04-10 milk UK700024 yield=25 fat=4 protein=3.2 cells=110\n"
                                  "2024-04-10 milk UK700025 yield=25 fat=4 protein=3.2 cells=110\n"
                                  "2024-04-25 service UK700024\n";

class modOZRI_HerdSummaryDueOrNot : public modOZRI_HerdReportRuns {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpHerd(kDueOrNotHerd));
        // The third cow's latest calving is not counted as a lactation.
        db->Execute(QStringLiteral("UPDATE Usage SET UseType = 'X' WHERE UseLSID = %1 AND UseDate = #2024-01-01# AND "
                                   "UseDSID IN (SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B')")
                        .arg(animal("UK700023")),
                    jet::dbFailOnError);
    }
    long animal(const char* tag)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)), jet::dbOpenSnapshot);
        return rs->EOF_() ? 0 : vb::CLng(rs->Fields(0L).Value());
    }
    // The due dates the report's full selection gives, by cow.
    QStringList selectionDueDates()
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT XLSIDNo, DueDateSort FROM [") + Selection() +
                                                     QStringLiteral("] ORDER BY XLSIDNo"),
                                                 jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields(0L).Value()) + QLatin1Char(':') + vb::NzStr(rs->Fields(1L).Value());
        return out;
    }
};

// The calving interval projected from the due dates is the same whether the
// selection gives every cow's due date or the run asks for those of the
// cows that may have one: the cow calved again after her service is the one
// left out (the selection gives her none), the cow whose later calving is
// not counted and the cow served after the recording date are kept.
TEST_F(modOZRI_HerdSummaryDueOrNot, CowsLeftOutOfTheDueDatesHaveNone)
{
    const QStringList due = selectionDueDates();
    auto dueOf = [&](const char* tag) {
        const QString id = QString::number(animal(tag));
        for (const QString& d : due)
            if (d.section(QLatin1Char(':'), 0, 0) == id) return d.section(QLatin1Char(':'), 1);
        return QStringLiteral("?");
    };
    // (The scenario as meant: three cows due, two not.)
    EXPECT_NE(dueOf("UK700021"), QLatin1String("0"));
    EXPECT_EQ(dueOf("UK700022"), QLatin1String("0"));
    EXPECT_NE(dueOf("UK700023"), QLatin1String("0"));
    EXPECT_NE(dueOf("UK700024"), QLatin1String("0"));
    EXPECT_EQ(dueOf("UK700025"), QLatin1String("0"));

    auto summary = [this](const QString& selection) {
        vb::Variant figures, counts, infection, chart;
        double lactNTI = -1, dryNTI = -1;
        modOZRI_Indices::GetHerdSummaryUdderHealth(QStringLiteral("B1"), RecDate(), vb::DateSerial(2023, 4, 10),
                                                   selection, figures, counts, infection, chart, lactNTI, dryNTI,
                                                   vb::Currency::FromDouble(0.3), nullptr);
        QStringList out;
        for (const vb::Variant* t : {&figures, &counts, &infection, &chart})
            for (const vb::Variant& row : t->ArrayRef())
                if (row.IsArray())
                    for (const vb::Variant& cell : row.ArrayRef()) out << cell.TypeName() + QLatin1Char(':') + vb::NzStr(cell);
        return out;
    };
    const QString numbers = NumbersSelection();
    const QStringList given = summary(Selection());
    // The calving interval: the three due cows' projected (15, -11 and 116
    // days) and the cow calved again her last one (335 days).
    EXPECT_EQ(given[7 * 5 + 1].section(QLatin1Char(':'), 1), QLatin1String("114"));
    EXPECT_EQ(summary(numbers), given);
}

// The due dates the run works out from its own events, against the
// selection's: a service confirmed in calf, a service diagnosed empty, a
// service again after an empty diagnosis, a service followed by an
// abortion, an implant dated by its sire, an empty diagnosis followed by
// one in calf, a cow sold after the recording date and a cow never served.  (The heats stand for the abortion and the implant: their rows are
// given those products.)
const char* const kDueRuleHerd = "2023-01-10 purchase UK700031 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700032 sex=C dob=2020-03-02\n"
                                 "2023-01-10 purchase UK700033 sex=C dob=2020-03-03\n"
                                 "2023-01-10 purchase UK700034 sex=C dob=2020-03-04\n"
                                 "2023-01-10 purchase UK700035 sex=C dob=2020-03-05\n"
                                 "2023-01-10 purchase UK700036 sex=C dob=2020-03-06\n"
                                 "2023-01-10 purchase UK700037 sex=C dob=2020-03-07\n"
                                 "2023-01-10 purchase UK700038 sex=C dob=2020-03-08\n"
                                 "2024-01-01 calving UK700031 calf=UK800031 sex=H\n"
                                 "2024-01-01 calving UK700032 calf=UK800032 sex=H\n"
                                 "2024-01-01 calving UK700033 calf=UK800033 sex=H\n"
                                 "2024-01-01 calving UK700034 calf=UK800034 sex=H\n"
                                 "2024-01-01 calving UK700035 calf=UK800035 sex=H\n"
                                 "2024-01-01 calving UK700036 calf=UK800036 sex=H\n"
                                 "2024-01-01 calving UK700037 calf=UK800037 sex=H\n"
                                 "2024-01-01 calving UK700038 calf=UK800038 sex=H\n"
                                 "2024-01-15 service UK700031\n"
                                 "2024-01-15 service UK700032\n"
                                 "2024-01-15 service UK700033\n"
                                 "2024-01-15 service UK700034\n"
                                 "2024-01-20 heat UK700035\n"
                                 "2024-01-15 service UK700036\n"
                                 "2024-01-15 service UK700037\n"
                                 "2024-02-10 milk UK700031 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700032 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700033 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700034 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700035 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700036 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700037 yield=30 cells=100\n"
                                 "2024-02-10 milk UK700038 yield=30 cells=100\n"
                                 "2024-02-20 pd UK700032 result=-\n"
                                 "2024-02-20 pd UK700033 result=-\n"
                                 "2024-02-20 pd UK700036 result=-\n"
                                 "2024-02-25 heat UK700034\n"
                                 "2024-03-01 pd UK700031 result=+\n"
                                 "2024-03-01 pd UK700036 result=+\n"
                                 "2024-03-05 service UK700033\n"
                                 "2024-04-10 milk UK700031 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700032 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700033 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700034 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700035 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700036 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700037 yield=25 cells=100\n"
                                 "2024-04-10 milk UK700038 yield=25 cells=100\n"
                                 "2024-04-20 sale UK700037\n";

class modOZRI_HerdSummaryDueRule : public modOZRI_HerdSummaryDueOrNot {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpHerd(kDueRuleHerd));
        // The services carry 280 days, and the species two days of gestation
        // (the data set's settings are read afresh for each test).
        db->Execute(QStringLiteral("UPDATE Deadstock SET DSMilkQDays = 280 WHERE DSIDType = 'ZI'"), jet::dbFailOnError);
        xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(QStringLiteral("2")));
        const long service = product("DSIDType = 'ZI'");
        const long abortion = product("DSFixed = 'A'"), implant = product("DSFixed = 'U'");
        ASSERT_GT(service, 0);
        ASSERT_GT(abortion, 0);
        ASSERT_GT(implant, 0);
        auto heatOf = [&](const char* tag, long item, const QString& also) {
            db->Execute(QStringLiteral("UPDATE Usage SET UseDSID = %1%2 WHERE UseLSID = %3 AND UseDSID IN (SELECT "
                                       "DSIDNo FROM Deadstock WHERE DSFixed = 'H')")
                            .arg(item)
                            .arg(also)
                            .arg(animal(tag)),
                        jet::dbFailOnError);
        };
        heatOf("UK700034", abortion, QString());
        heatOf("UK700035", implant, QStringLiteral(", UseDSLoc = %1").arg(service));
    }
    long product(const char* where)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT Min(DSIDNo) AS N FROM Deadstock WHERE ") + QLatin1String(where), jet::dbOpenSnapshot);
        return rs->EOF_() ? 0 : vb::CLng(vb::Variant(vb::NzDbl(rs->Fields(0L).Value())));
    }
    // The run's notes of every cow's events.
    modOZRI_Indices::CowLatestEventsMap RunNotes()
    {
        if (m_numbers.isEmpty()) m_numbers = NumbersSelection();
        modOZRI_Indices::CowLatestEventsMap notes;
        vb::DictionaryPtr details, map;
        std::vector<OZRIPassedOverCow> passed;
        std::int32_t N = 3, last3 = 0;
        bool none = false;
        modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("HDSUM"), RecDate(), QStringLiteral("B1"),
                                                   m_numbers, false, false, false, QString(), QString(), N + 21,
                                                   true, true, N, last3, false, true, details, map, nullptr, none, {},
                                                   &passed, &notes);
        return notes;
    }
    // Each cow's due date as "number:date", from the events or from the selection.
    QStringList fromEvents(const modOZRI_Indices::CowLatestEventsMap& notes, const std::vector<std::int32_t>& cows,
                           bool* told = nullptr)
    {
        std::vector<std::pair<std::int32_t, vb::Variant>> due;
        const bool ok = modOZRI_Indices::detail::DueDatesFromEvents(*db, QStringLiteral("B1"), cows, notes, due);
        if (told) *told = ok;
        QStringList out;
        for (const auto& [cow, date] : due) out << QString::number(cow) + QLatin1Char(':') + date.TypeName() + vb::NzStr(date);
        return out;
    }
    QStringList fromSelection(const std::vector<std::int32_t>& cows)
    {
        QStringList list, out;
        for (const std::int32_t c : cows) list << QString::number(c);
        modOZRI_Indices::detail::ReadDueDateSelection(
            QStringLiteral("B1"), list.join(QLatin1Char(',')), QStringLiteral("TEMP_HS_DUE_RULE"),
            [&out](jet::Database& d, const QString& query) {
                jet::RecordsetPtr rs = d.OpenRecordset(
                    QStringLiteral("SELECT XLSIDNo, DueDateSort FROM [") + query + QStringLiteral("] ORDER BY XLSIDNo"),
                    jet::dbOpenSnapshot);
                for (; !rs->EOF_(); rs->MoveNext())
                    out << vb::NzStr(rs->Fields(0L).Value()) + QLatin1Char(':') + rs->Fields(1L).Value().TypeName() +
                               vb::NzStr(rs->Fields(1L).Value());
            });
        return out;
    }
    QString m_numbers;
    std::vector<std::int32_t> cows()
    {
        std::vector<std::int32_t> out;
        for (const char* tag : {"UK700031", "UK700032", "UK700033", "UK700034", "UK700035", "UK700036", "UK700037",
                                "UK700038"})
            out.push_back(std::int32_t(animal(tag)));
        return out;
    }
};

TEST_F(modOZRI_HerdSummaryDueRule, EventsGiveTheSelectionsDueDates)
{
    const std::vector<std::int32_t> herd = cows();
    const modOZRI_Indices::CowLatestEventsMap notes = RunNotes();
    bool told = false;
    const QStringList found = fromEvents(notes, herd, &told);
    ASSERT_TRUE(told);
    const QStringList given = fromSelection(herd);
    EXPECT_EQ(found, given);
    // (The cases as meant: due 282 days after the service or implant; none
    // after an empty diagnosis, an abortion, a sale or no service.)
    const long service = vb::CLng(vb::Variant(vb::DateSerial(2024, 1, 15))) + 282;
    const QStringList expected = {QString::number(service), QStringLiteral("0"),
                                  QString::number(vb::CLng(vb::Variant(vb::DateSerial(2024, 3, 5))) + 282),
                                  QStringLiteral("0"),
                                  QString::number(vb::CLng(vb::Variant(vb::DateSerial(2024, 1, 20))) + 282),
                                  QString::number(service), QStringLiteral("0"), QStringLiteral("0")};
    ASSERT_EQ(given.size(), qsizetype(expected.size()));
    static const QRegularExpression typeName(QStringLiteral("^[A-Za-z]+"));
    for (qsizetype i = 0; i < given.size(); ++i)
        EXPECT_EQ(given[i].section(QLatin1Char(':'), 1).remove(typeName), expected[std::size_t(i)]) << i;
}

// Where the events cannot tell a due date as the selection would, the
// selection is asked: a diagnosis product coded in small letters, days to
// predict, gestation days that are no whole number, an implant whose sire
// is no product.
TEST_F(modOZRI_HerdSummaryDueRule, EventsThatCannotTellLeaveItToTheSelection)
{
    const std::vector<std::int32_t> herd = cows();
    auto sireOfImplant = [&](const QString& sire) {
        db->Execute(QStringLiteral("UPDATE Usage SET UseDSLoc = %1 WHERE UseLSID = %2 AND UseDSID IN (SELECT DSIDNo FROM "
                                   "Deadstock WHERE DSFixed = 'U')")
                        .arg(sire)
                        .arg(animal("UK700035")),
                    jet::dbFailOnError);
    };
    struct Case {
        const char* what;
        std::function<void()> make, undo;
    };
    const std::vector<Case> cases = {
        {"a code in small letters",
         [&] { db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = 'p' WHERE DSFixed = 'P'"), jet::dbFailOnError); },
         [&] { db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = 'P' WHERE DSFixed = 'p'"), jet::dbFailOnError); }},
        {"days to predict",
         [&] { xavora::g->g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(QStringLiteral("10"))); },
         [&] { xavora::g->g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(QString())); }},
        {"gestation in part days",
         [&] { xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(QStringLiteral("2.5"))); },
         [&] { xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(QStringLiteral("2"))); }},
        {"an implant whose sire is no product",
         [&] { sireOfImplant(QStringLiteral("999999")); }, [&] { sireOfImplant(QString::number(product("DSIDType = 'ZI'"))); }},
    };
    for (const Case& c : cases) {
        c.make();
        bool told = true;
        EXPECT_TRUE(fromEvents(RunNotes(), herd, &told).isEmpty()) << c.what;
        EXPECT_FALSE(told) << c.what;
        c.undo();
    }
    bool told = false;
    fromEvents(RunNotes(), herd, &told);
    EXPECT_TRUE(told);
}

// The statement of a selection's numbers alone gives the numbers of the
// selection's rows, in the same order: the builder's selection of every
// column and of none, of cows and of every female (the sold cow and the
// calves too), and one of every breed by a pattern; and their due dates.
TEST_F(modOZRI_HerdSummaryDueDates, SelectionNumbersAreTheSelectionsOwn)
{
    auto numbers = [this](const QString& sql) {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(QStringLiteral("XLSIDNo")).Value().ToString();
        return out;
    };
    auto save = [this](const QString& name, const QString& type, const QString& breed, bool everyColumn) {
        clsAniSelectSQL sel;
        sel.SubQueryName = name + QStringLiteral("_SUB");
        sel.Selection->LSIDType = type;
        sel.Selection->RealSex = QStringLiteral("F");
        if (!breed.isEmpty()) sel.Selection->BreedCode = breed;
        if (everyColumn)
            for (bool* flag : {&sel.Returns->DestinationData, &sel.Returns->SaleData, &sel.Returns->SourceData,
                               &sel.Returns->DueDate, &sel.Returns->LactNo, &sel.Returns->EarTag,
                               &sel.Returns->MgtCode, &sel.Returns->PedDetail})
                *flag = true;
        db->CreateQueryDef(name, sel.sql());
        return name;
    };
    const QStringList selections = {Selection(), save(QStringLiteral("TEMP_HS_COWS_PC1"), QStringLiteral("B1"), {}, false),
                                    save(QStringLiteral("TEMP_HS_FEMALES_PC1"), QStringLiteral("B"), {}, true),
                                    save(QStringLiteral("TEMP_HS_BREED_PC1"), QStringLiteral("B"), QStringLiteral("*"), false)};
    for (const QString& selection : selections) {
        SCOPED_TRACE(qPrintable(selection));
        const QString sql = modOZRI_Indices::detail::SelectionNumbersSQL(*db, selection);
        ASSERT_FALSE(sql.isEmpty());
        const QStringList whole = numbers(QStringLiteral("SELECT XLSIDNo FROM [") + selection + QStringLiteral("] ORDER BY XLSIDNo"));
        EXPECT_FALSE(whole.isEmpty());
        EXPECT_EQ(numbers(QStringLiteral("SELECT XLSIDNo FROM (") + sql + QStringLiteral(") AS TQ ORDER BY XLSIDNo")), whole);
        EXPECT_EQ(modOZRI_Indices::detail::SaveSelectionNumbers(*db, selection, QStringLiteral("TEMP_HS_N_PC1")),
                  QStringLiteral("TEMP_HS_N_PC1"));
    }
    // The due dates of the selections that give them: the same values of the
    // same types, the two served cows' among them.
    for (const QString& selection : {selections[0], selections[2]}) {
        SCOPED_TRACE(qPrintable(selection));
        const QString sql = modOZRI_Indices::detail::SelectionColumnsSQL(
            *db, selection, {QStringLiteral("XLSIDNo"), QStringLiteral("DueDateSort")});
        ASSERT_FALSE(sql.isEmpty());
        auto due = [this](const QString& from) {
            QStringList out;
            int dates = 0;
            jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT XLSIDNo, DueDateSort FROM ") + from +
                                                         QStringLiteral(" ORDER BY XLSIDNo"),
                                                     jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                const vb::Variant d = rs->Fields(QStringLiteral("DueDateSort")).Value();
                dates += !d.IsNull() && d.ToDouble() > 0;
                out << rs->Fields(QStringLiteral("XLSIDNo")).Value().ToString() + QLatin1Char(' ') + d.TypeName() +
                           QLatin1Char(':') + vb::NzStr(d);
            }
            out << QString::number(dates);
            return out;
        };
        const QStringList whole = due(QStringLiteral("[") + selection + QStringLiteral("]"));
        EXPECT_EQ(whole.last(), QLatin1String("2"));
        EXPECT_EQ(due(QStringLiteral("(") + sql + QStringLiteral(") AS TQ")), whole);
    }
    // A condition reading a joined column by its name alone: the statement
    // without that join cannot be saved, and the selection is read whole.
    db->CreateQueryDef(QStringLiteral("TEMP_HS_BARE_PC1"),
                       QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Sex.SexDesc AS D FROM Livestock LEFT JOIN Sex "
                                      "ON Livestock.LSSex = Sex.Sex WHERE SexReal = 'F' OR SexReal IS NULL GROUP BY "
                                      "Livestock.LSIDNo"));
    EXPECT_EQ(modOZRI_Indices::detail::SaveSelectionNumbers(*db, QStringLiteral("TEMP_HS_BARE_PC1"),
                                                            QStringLiteral("TEMP_HS_N_PC1")),
              QStringLiteral("TEMP_HS_BARE_PC1"));
    EXPECT_FALSE(numbers(QStringLiteral("SELECT XLSIDNo FROM [TEMP_HS_BARE_PC1]")).isEmpty());
}

// The cow performance list shows a served cow's due date as the selection
// works it out (a day number), whether the selection gives the due dates or
// the report finds them for the cows it lists.
TEST_F(modOZRI_HerdSummaryDueDates, CowPerformanceShowsTheDueDatesOfItsCows)
{
    // The screen's selection of the list: the cows' tags and codes alone.
    clsAniSelectSQL listed;
    listed.SubQueryName = QStringLiteral("TEMP_MCPS_TAGS_SUBPC1");
    listed.Selection->LSIDType = QStringLiteral("B1");
    listed.Selection->RealSex = QStringLiteral("F");
    listed.Returns->EarTag = true;
    listed.Returns->MgtCode = true;
    db->CreateQueryDef(QStringLiteral("TEMP_MCPS_TAGS_PC1"), listed.sql());

    const QString d11 = QString::number(long(vb::DateSerial(2024, 1, 15).serial)),
                  d12 = QString::number(long(vb::DateSerial(2024, 1, 29).serial));
    // The blank data set's service gives no gestation: each served cow is due
    // on her service day; the cow never served has none, nor the served cow
    // sold before the recording.
    const std::vector<std::string> expected{"UK700011|15/01/24|" + d11.toStdString(),
                                            "UK700012|29/01/24|" + d12.toStdString(), "UK700013||0", "UK700014||0"};
    for (const QString& selection : {Selection(), QStringLiteral("TEMP_MCPS_TAGS_PC1")}) {
        SCOPED_TRACE(selection.toStdString());
        jet::RecordsetPtr rs;
        modOZRI_Indices::RunMCPSReport(RecDate(), QStringLiteral("B1"), selection, rs, QString(), QString(), QString());
        EXPECT_EQ(rows(rs, {"AnimalID", "DueDate", "DueDateSort"}), expected);
        rs->Close();
    }
    // The list's own selection of its cows and their table are gone with it.
    QStringList queries;
    for (long i = 0; i < db->QueryDefs().Count(); ++i) queries << db->QueryDefs().Item(i)->Name();
    EXPECT_FALSE(queries.contains(QStringLiteral("TEMP_OZRI_DUE_QPC1"), Qt::CaseInsensitive));
    EXPECT_FALSE(queries.contains(QStringLiteral("TEMP_OZRI_DUE_SUBQPC1"), Qt::CaseInsensitive));
    QStringList tables;
    for (long i = 0; i < db->TableDefs().Count(); ++i) tables << db->TableDefs().Item(i)->Name();
    EXPECT_FALSE(tables.contains(QStringLiteral("TEMP_OZRI_DUEPC1"), Qt::CaseInsensitive));
}

// A selection copied with only the columns the lists read holds the rows of
// the selection copied whole, value for value and of the same types, for the
// cow lists' columns of the screen's selections (every column, tags alone,
// every female with her due date, a breed pattern); a selection whose
// statement cannot be read so (its condition reads a joined column by its
// name alone) is copied whole.
TEST_F(modOZRI_HerdSummaryDueDates, SelectionCopiedWithTheListsColumnsAloneHoldsTheWholeCopysRows)
{
    auto save = [this](const QString& name, const QString& type, const QString& breed, bool tags, bool due) {
        clsAniSelectSQL sel;
        sel.SubQueryName = name + QStringLiteral("_SUB");
        sel.Selection->LSIDType = type;
        sel.Selection->RealSex = QStringLiteral("F");
        if (!breed.isEmpty()) sel.Selection->BreedCode = breed;
        sel.Returns->EarTag = tags;
        sel.Returns->MgtCode = tags;
        sel.Returns->DueDate = due;
        sel.Returns->LactNo = due;
        db->CreateQueryDef(name, sel.sql());
        return name;
    };
    db->CreateQueryDef(QStringLiteral("TEMP_COPY_BARE_PC1"),
                       QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag AS XLSEarTag, Sex.SexDesc "
                                      "AS D FROM Livestock LEFT JOIN Sex ON Livestock.LSSex = Sex.Sex WHERE SexReal = "
                                      "'F' OR SexReal IS NULL GROUP BY Livestock.LSIDNo"));
    auto copied = [this](const QString& selection, const QStringList& columns, bool alone) {
        const modOZRI_Indices::detail::SelectionCopy copy(selection, columns, alone);
        QStringList out;
        jet::TableDefPtr t = db->TableDefs(copy.Name());
        for (long i = 0; i < t->Fields().Count(); ++i)
            out << t->Fields().Item(i).Name() + QLatin1Char(' ') + QString::number(int(t->Fields().Item(i).Type()));
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [") + copy.Name() +
                                                     QStringLiteral("] ORDER BY XLSIDNo"),
                                                 jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString row;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const vb::Variant v = rs->Fields(i).Value();
                row += v.TypeName() + QLatin1Char(':') + vb::NzStr(v) + QLatin1Char('|');
            }
            out << row;
        }
        rs->Close();
        return out;
    };
    const QStringList cowPerformance{QStringLiteral("XLSMgtCode"), QStringLiteral("XLSName"), QStringLiteral("XLSEarTag"),
                                     QStringLiteral("XLSEarTagSort"), QStringLiteral("XLSMgtCodeSort")};
    const QStringList actionList{QStringLiteral("LactNo"), QStringLiteral("XLSMgtCode"), QStringLiteral("XLSName"),
                                 QStringLiteral("XLSEarTag"), QStringLiteral("XLSEarTagSort")};
    const QStringList withDueDays = QStringList(cowPerformance) << QStringLiteral("DueDateCalc");
    const struct {
        QString selection;
        QStringList columns;
        int rows;
    } cases[] = {
        {Selection(), cowPerformance, 8},
        {Selection(), actionList, 8},
        {save(QStringLiteral("TEMP_COPY_TAGS_PC1"), QStringLiteral("B1"), {}, true, false), cowPerformance, 8},
        {save(QStringLiteral("TEMP_COPY_FEMALES_PC1"), QStringLiteral("B"), {}, true, true), withDueDays, 8},
        {save(QStringLiteral("TEMP_COPY_BREED_PC1"), QStringLiteral("B"), QStringLiteral("*"), true, true), actionList, 8},
        {QStringLiteral("TEMP_COPY_BARE_PC1"), {QStringLiteral("XLSEarTag")}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.selection + QLatin1Char(' ') + c.columns.join(QLatin1Char(','))));
        const QStringList whole = copied(c.selection, c.columns, false);
        ASSERT_EQ(whole.size(), c.columns.size() + 1 + c.rows);
        EXPECT_EQ(copied(c.selection, c.columns, true), whole);
    }
    // (The due days copied are the selection's: the two served cows have one.)
    const QStringList due = copied(QStringLiteral("TEMP_COPY_FEMALES_PC1"), withDueDays, true);
    EXPECT_EQ(std::count_if(due.begin(), due.end(), [](const QString& r) { return r.endsWith(QLatin1String("|Double:0|")); }), 6);
}

} // namespace

namespace {

// The drying-off list shows a served cow's due date as the selection works
// it out (a day number, copied as its digits with the list's cows).
TEST_F(modOZRI_HerdSummaryDueDates, DryingOffListShowsTheDueDatesOfItsCows)
{
    db->Execute(QStringLiteral("CREATE TABLE FERT (T00 TEXT(20), T01 TEXT(20), T02 TEXT(20), T03 TEXT(10), "
                               "T05 TEXT(30), TNS TEXT(5), T11 TEXT(12), T12 TEXT(12), TLSD TEXT(12), T17 TEXT(10), "
                               "T19 TEXT(12), T20 TEXT(12))"),
                jet::dbFailOnError);
    for (const char* tag : {"UK700011", "UK700012", "UK700013"})
        db->Execute(QStringLiteral("INSERT INTO FERT SELECT CStr(LSIDNo), LSEarTag, LSEarTag, '', '', '0', '', '0', "
                                   "'', '', '', '0' FROM Livestock WHERE LSEarTag = '%1'")
                        .arg(QLatin1String(tag)),
                    jet::dbFailOnError);
    jet::RecordsetPtr rs;
    modOZRI_Indices::RunDOLRReport(RecDate(), QStringLiteral("B1"), Selection(), QStringLiteral("FERT"), rs, QString(),
                                   QString(), QString());
    const QString d11 = QString::number(long(vb::DateSerial(2024, 1, 15).serial)),
                  d12 = QString::number(long(vb::DateSerial(2024, 1, 29).serial));
    // The blank data set's service gives no gestation: each served cow is due
    // on her service day; the cow never served has none.
    EXPECT_EQ(rows(rs, {"AnimalID", "DueDate", "DueDateSort"}),
              (std::vector<std::string>{"UK700011|15/01/24|" + d11.toStdString(),
                                        "UK700012|29/01/24|" + d12.toStdString(), "UK700013||0"}));
    rs->Close();
}

} // namespace

