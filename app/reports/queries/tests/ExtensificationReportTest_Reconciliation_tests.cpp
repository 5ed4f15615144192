// The herd reconciled against official records: on a small scenario herd
// through the report screen's selection, and the comparison rules on
// hand-made movement rows.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/startup/HerdFixture.h"
#include "app/startup/InMemoryLists.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace ExtensificationReportTest_Reconciliation_tests {

namespace {

using namespace ExtensificationReportTest;

// The records as "field=value" texts of the fields asked for, trimmed.
std::vector<std::string> Rows(jet::ado::Recordset& rs, const QStringList& fields)
{
    std::vector<std::string> out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        QStringList parts;
        for (const QString& f : fields) {
            const vb::Variant v = rs.Fields(f).Value();
            parts << (v.IsNull() ? QStringLiteral("-") : vb::NzStr(v).trimmed());
        }
        out.push_back(parts.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// An official file record set in the reader's layout.
std::shared_ptr<jet::ado::Recordset> NewFile()
{
    using namespace jet::ado;
    return VarSet::NewInMemoryList({{"RecType", adChar, 1},       {"LSIDNo", adBigInt, 0},   {"LSEarTag", adChar, 30},
                                    {"Breed", adChar, 5},         {"Sex", adChar, 1},        {"DOB", adChar, 10},
                                    {"GeneticDam", adChar, 30},   {"SurrogateDam", adChar, 30}, {"Sire", adChar, 30},
                                    {"OnDate", adChar, 10},       {"Status", adChar, 60}});
}
void AddFile(jet::ado::Recordset& rs, const char* type, long lsid, const char* tag, const char* breed, const char* sex,
             const char* dob, const char* dam, const char* surrogate, const char* sire, const char* on,
             const char* status = "")
{
    VarSet::AddListRow(rs, {vb::Variant(QString::fromLatin1(type)), vb::Variant(double(lsid)),
                            vb::Variant(QString::fromLatin1(tag)), vb::Variant(QString::fromLatin1(breed)),
                            vb::Variant(QString::fromLatin1(sex)), vb::Variant(QString::fromLatin1(dob)),
                            vb::Variant(QString::fromLatin1(dam)), vb::Variant(QString::fromLatin1(surrogate)),
                            vb::Variant(QString::fromLatin1(sire)), vb::Variant(QString::fromLatin1(on)),
                            vb::Variant(QString::fromLatin1(status))});
}

TEST(Reconciliation, EarTagSortKeyLeavesOutTheCheckDigit)
{
    const struct {
        const char* tag;
        const char* key;
    } cases[] = {{"UK123456700123", "UK12345600123"},
                 {"XUK123456700123", "UK12345600123"},   // a longer tag keeps its last 14
                 {"1234", "         1234"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReconciliationEarTagSort(QString::fromLatin1(c.tag)), QString::fromLatin1(c.key)) << c.tag;
    EXPECT_EQ(Animal_Reports::ReconciliationOrderBy(),
              QStringLiteral("ReconciliationFlag ASC, DateOnSort ASC, SexDesc ASC, LSEarTagSort ASC"));
}

// Hand-made rows of the herd movement query, so that every comparison rule
// can be set up exactly.
class ReconciliationRules : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        Run("CREATE TABLE MV (MoveDate DATETIME, MoveIDType TEXT(2), LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSSex TEXT(1), LSDOB DATETIME, BrdOfficial TEXT(5), GenDamLSID LONG, GenDamEarTag TEXT(20), DamLSID LONG, "
            "DamEarTag TEXT(20), SireLSID LONG, SireEarTag TEXT(20), BSPSStatus TEXT(15), SexReal TEXT(1), "
            "SexOff TEXT(1), SexDesc TEXT(15), Under6MthOnDate DATETIME, Under6MthEndDate DATETIME, "
            "SixMthPlusEndDate DATETIME, TwelveMthPlusEndDate DATETIME, CalfDateIfAny DATETIME, CalfDate DATETIME, "
            "EarlyCalf YESNO, Factor LONG)");
    }
    // An animal bought on 01/03/2020, born 01/01/2020: breed, real sex,
    // genetic dam and dam tags.
    void Animal(long id, const char* tag, const char* breed, const char* sex, const char* genDam = "",
                const char* dam = "")
    {
        Run(QStringLiteral("INSERT INTO MV VALUES (#03/01/2020#, 'PE', %1, '%2', '', '%4', #01/01/2020#, '%3', 0, '%5', "
                           "0, '%6', 0, 'UK100000100001', '', '%4', '%4', 'Female', #03/02/2020#, #06/30/2020#, "
                           "#12/31/2020#, #12/31/2021#, Null, #01/01/2022#, False, 1)")
                .arg(id)
                .arg(QLatin1String(tag), QLatin1String(breed), QLatin1String(sex), QLatin1String(genDam),
                     QLatin1String(dam)));
    }
    std::vector<std::string> Reconcile(long type, const std::shared_ptr<jet::ado::Recordset>& file)
    {
        jet::RecordsetPtr mv = db->OpenRecordset(QStringLiteral("SELECT * FROM MV ORDER BY MoveDate"), jet::dbOpenSnapshot);
        auto rs = BuildReconciliationRecords(vb::DateSerial(2024, 6, 15), mv, type, file, false);
        QStringList fields{"ReconciliationFlag", "LSIDNo", "Breed", "BreedError", "SexDesc", "SexDescError",
                           "SurrogateDamID", "SurrogateDamIDError"};
        if (type == ERT_NI_HERD_FILE) fields << QStringLiteral("FileStatus");
        return Rows(*rs, fields);
    }
};

TEST_F(ReconciliationRules, BreedSexStatusAndSurrogateComparisons)
{
    Animal(1, "UK123456100001", "HF", "F");
    Animal(2, "UK123456100002", "HF", "M");
    Animal(3, "UK123456100003", "HF", "F", "UK123456100090", "UK123456100091");   // genetic dam and dam
    Animal(4, "UK123456100004", "HF", "F");
    Animal(5, "UK123456100005", "HF", "F");
    Animal(6, "UK123456100006", "HF", "F");
    for (long type : {long(ERT_BCMS_STATEMENT), long(ERT_NI_HERD_FILE)}) {
        SCOPED_TRACE(type);
        auto file = NewFile();
        AddFile(*file, "A", 1, "UK123456100001", "FRX", "F", "01/01/2020", "", "", "UK100000100001", "01/03/2020");
        AddFile(*file, "A", 2, "UK123456100002", "HF", "B", "01/01/2020", "", "", "UK100000100001", "01/03/2020");
        // The file's surrogate dam repeats the genetic dam: no error.
        AddFile(*file, "A", 3, "UK123456100003", "HF", "F", "01/01/2020", "UK123456100090", "UK123456100090",
                "UK100000100001", "01/03/2020");
        AddFile(*file, "A", 4, "UK123456100004", "HF", "F", "01/01/2020", "", "", "UK100000100001", "01/03/2020",
                "LNO|FQ|BMT");
        AddFile(*file, "A", 5, "UK123456100005", "HF", "F", "01/01/2020", "", "", "UK100000100001", "01/03/2020", "FQ");
        AddFile(*file, "Q", 6, "UK123456100006", "HF", "F", "01/01/2020", "", "", "UK100000100001", "01/03/2020");
        AddFile(*file, "A", 0, "UK999999900001", "HF", "F", "01/01/2021", "", "", "", "15/06/2024");
        if (type == ERT_BCMS_STATEMENT) {
            // FRX matches HF; "B" is no sex here; status codes are not read.
            EXPECT_EQ(Reconcile(type, file),
                      (std::vector<std::string>{"1|0|HF|-|F|-||-", "3|2|HF|False|B|True||False",
                                                "7|6|HF|False|F|False||False"}));
        } else {
            // FRX is a breed error; "B" counts as "M"; LNO and BMT are shown, FQ alone lists nothing.
            EXPECT_EQ(Reconcile(type, file),
                      (std::vector<std::string>{"1|0|HF|-|F|-||-|-", "3|1|FRX|True|F|False||False|",
                                                "5|4|HF|False|F|False||False|Late Birth Notification, Bad Movement Trace",
                                                "7|6|HF|False|F|False||False|"}));
        }
    }
}

TEST_F(ReconciliationRules, WithoutFileRecordsEveryAnimalIsListedUncompared)
{
    Animal(1, "UK123456100001", "HF", "F");
    EXPECT_EQ(Reconcile(ERT_USER_CONTROLLED, nullptr), (std::vector<std::string>{"0|1|HF|False|F|False||False"}));
    // A file animal the program knows but never moved before the date.
    auto file = NewFile();
    AddFile(*file, "A", 1, "UK123456100001", "HF", "F", "01/01/2020", "", "", "UK100000100001", "01/03/2020");
    AddFile(*file, "A", 9, "UK123456100009", "HF", "F", "01/01/2020", "", "", "", "14/06/2024");
    EXPECT_EQ(Reconcile(ERT_BCMS_STATEMENT, file), (std::vector<std::string>{"6|9|HF|-|F|-||-"}));
}

TEST_F(ReconciliationRules, AgeDatesWorkedOutAsTheQueryWritesThem)
{
    // The same rows without the age-band dates: the reconciliation works
    // them out; the query's own expressions give the rows with them.
    Run("CREATE TABLE MVL (MoveDate DATETIME, MoveIDType TEXT(2), LSIDNo LONG, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
        "LSSex TEXT(1), LSDOB DATETIME, BrdOfficial TEXT(5), GenDamLSID LONG, GenDamEarTag TEXT(20), DamLSID LONG, "
        "DamEarTag TEXT(20), SireLSID LONG, SireEarTag TEXT(20), BSPSStatus TEXT(15), SexReal TEXT(1), "
        "SexOff TEXT(1), SexDesc TEXT(15), CalfDateIfAny DATETIME, Factor LONG)");
    const struct {
        long id;
        const char* moved;
        const char* dob;
        const char* calf;
    } rows[] = {
        {1, "#07/01/2022#", "#08/31/2020#", "#05/20/2022#"},   // calved at 20 months, before the move: early
        {2, "#07/01/2022#", "#08/31/2020#", "#07/02/2022#"},   // calved after the move
        {3, "#07/01/2022#", "#01/15/2020#", "#03/01/2022#"},   // calved at 25 months
        {4, "#07/01/2022#", "Null", "#03/01/2022#"},           // no birth date
        {5, "#12/31/2021#", "#01/05/2022#", "Null"},           // moved before its birth date
        {6, "#03/01/2024#", "#02/29/2024#", "Null"},           // born on the 29th of February
        {7, "#06/14/2024 10:30:00#", "#12/14/2023 18:00:00#", "Null"},   // times of day
    };
    for (const auto& r : rows)
        Run(QStringLiteral("INSERT INTO MVL VALUES (%2, 'PE', %1, 'UK12345610000%1', '', 'F', %3, 'HF', 0, '', 0, '', 0, "
                           "'', '', 'F', 'F', 'Female', %4, 1)")
                .arg(r.id)
                .arg(QLatin1String(r.moved), QLatin1String(r.dob), QLatin1String(r.calf)));
    Run("INSERT INTO MV SELECT MoveDate, MoveIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex, LSDOB, BrdOfficial, GenDamLSID, "
        "GenDamEarTag, DamLSID, DamEarTag, SireLSID, SireEarTag, BSPSStatus, SexReal, SexOff, SexDesc, "
        "DateAdd('d', 1, IIf(MoveDate > LSDOB, MoveDate, LSDOB)), DateAdd('d', -1, DateAdd('m', 6, LSDOB)), "
        "DateAdd('d', -1, DateAdd('m', 12, LSDOB)), DateAdd('d', -1, DateAdd('m', 24, LSDOB)), CalfDateIfAny, "
        "IIf(IsNull(CalfDateIfAny), DateAdd('m', 24, LSDOB), CalfDateIfAny), "
        "IIf(NOT IsNull(CalfDateIfAny) AND CalfDateIfAny < DateAdd('m', 24, LSDOB) AND CalfDateIfAny <= MoveDate, "
        "True, False), Factor FROM MVL");
    auto records = [this](const char* table, vb::Date day) {
        jet::RecordsetPtr mv = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY MoveDate, LSIDNo").arg(QLatin1String(table)),
                                                 jet::dbOpenSnapshot);
        auto rs = BuildReconciliationRecords(day, mv, ERT_USER_CONTROLLED, nullptr, true);
        QStringList fields;
        for (long i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(i).Name();
        return Rows(*rs, fields);
    };
    for (const vb::Date day : {vb::DateSerial(2022, 7, 1), vb::DateSerial(2022, 7, 2), vb::DateSerial(2022, 8, 31),
                               vb::DateSerial(2024, 6, 14), vb::DateSerial(2024, 6, 15), vb::DateSerial(2025, 2, 28),
                               vb::DateSerial(2025, 3, 1)}) {
        SCOPED_TRACE(vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yyyy")).toStdString());
        EXPECT_EQ(records("MVL", day), records("MV", day));
    }
    // Only the heifer that calved at 20 months, by the move, is early.
    auto early = Rows(*BuildReconciliationRecords(vb::DateSerial(2022, 7, 2),
                                                  db->OpenRecordset(QStringLiteral("SELECT * FROM MVL ORDER BY MoveDate, LSIDNo"),
                                                                    jet::dbOpenSnapshot),
                                                  ERT_USER_CONTROLLED, nullptr, false),
                      {"LSIDNo", "EarlyCalf"});
    std::sort(early.begin(), early.end());
    EXPECT_EQ(early, (std::vector<std::string>{"1|True", "2|False", "3|False", "4|False", "5|False"}));
}

// A scenario herd on a blank data set on 15/06/2024, with the selection the
// report screen saves for the reconciliation.
class ReconciledScenarioHerd : public xavtest::ScratchDataSetTest {
protected:
    void OpenHerd(const char* scenario)
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 6, 15));
        xavora::g->g_strPCID = QStringLiteral("PC1");
        ASSERT_NO_FATAL_FAILURE(
            xavtest::BuildScenarioHerd(dir.filePath(QStringLiteral("herd.txt")), scenario, xavora::g->g_dtmToday));
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        for (bool* flag : {&sel.Returns->DamDetail, &sel.Returns->GenDamDetail, &sel.Returns->SireDetail,
                           &sel.Returns->BSPSStatus})
            *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sel.sql());
    }
};

// A small herd on the scenario fixture, reconciled through the selection the
// report screen saves.
class HerdReconciliation : public ReconciledScenarioHerd {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenHerd(
            "2021-03-10 purchase UK123456100099 sex=C dob=2019-04-02\n"
            "2022-02-08 calving UK123456100099 calf=UK123456100120 sex=H\n"
            "2022-05-01 purchase UK123456100153 sex=C dob=2020-01-01\n"
            "2023-03-11 sale UK123456100099\n"
            "2024-06-14 purchase UK123456100131 sex=B dob=2023-06-15\n"
            "2024-06-14 sale UK123456100153\n"
            "2024-06-15 purchase UK123456100142 sex=H dob=2024-01-01\n"));
    }
    std::shared_ptr<jet::ado::Recordset> Reconcile(long type, const std::shared_ptr<jet::ado::Recordset>& file = nullptr)
    {
        return Animal_Reports::GetReconciliationRS(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), vb::DateSerial(2024, 6, 15),
                                                   QString(), type, file);
    }
};

TEST_F(HerdReconciliation, FarmAuditListsTheHerdOnTheDay)
{
    auto rs = Reconcile(ERT_FARM_AUDIT);
    // The cow sold last year is gone; the cow sold the day before stays with
    // count 0 ("L"); the bull bought the day before joined ("A") and turns 12
    // months on the day; the heifer bought on the day is not counted yet.
    EXPECT_EQ(Rows(*rs, {"MainType", "LSEarTag", "Count", "MoveType", "X", "Today", "Age", "DOB", "DateOn"}),
              (std::vector<std::string>{"A|UK123456100131|1|PE|5|-1|12|15/06/2023|14/06/2024",
                                        "E|UK123456100120|1|B|8|0|28|08/02/2022|08/02/2022",
                                        "L|UK123456100153|0|YI|8|0|53|01/01/2020|01/05/2022"}));
}

TEST_F(HerdReconciliation, StatementAgainstTheHerdFile)
{
    // A file made from the program's own records of the animals still on
    // the holding matches them: only the bull's breed differs; the cow that
    // left the day before is not in it; the file holds an animal unknown here.
    auto own = Reconcile(ERT_USER_CONTROLLED);
    auto file = NewFile();
    for (own->MoveFirst(); !own->EOF_(); own->MoveNext()) {
        auto t = [&](const char* n) { return vb::NzStr(own->Fields(n).Value()).trimmed(); };
        const QString tag = t("LSEarTag");
        if (t("MainType") == QLatin1String("L")) continue;
        const bool bull = tag == QLatin1String("UK123456100131");
        VarSet::AddListRow(*file, {vb::Variant(QStringLiteral("A")), vb::Variant(own->Fields("LSIDNo").Value()), vb::Variant(tag),
                                   vb::Variant(bull ? QStringLiteral("LIM") : t("Breed")), vb::Variant(t("SexDesc")),
                                   vb::Variant(t("DOB")), vb::Variant(t("GeneticDamID")), vb::Variant(t("SurrogateDamID")),
                                   vb::Variant(t("SireID")), vb::Variant(t("DateOn")), vb::Variant(QString())});
    }
    AddFile(*file, "A", 0, "UK999999900001", "HF", "F", "01/01/2021", "", "", "", "15/06/2024");
    auto rs = Reconcile(ERT_BCMS_STATEMENT, file);
    EXPECT_EQ(Rows(*rs, {"ReconciliationFlag", "LSEarTag", "Breed", "BreedError", "MainType", "Count"}),
              (std::vector<std::string>{"1|UK999999900001|HF|-|A|0", "2|UK123456100153|HO|False|L|0",
                                        "3|UK123456100131|LIM|True|A|1"}));
}

TEST_F(HerdReconciliation, AHoldingNumberOfAnotherFormIsRefused)
{
    EXPECT_THROW(HerdMovementQuery(QStringLiteral("12/345' OR 1=1"), QString(), QString(), false), vb::Error);
    // A well-formed number runs; none of the fixture's places carries it.
    jet::RecordsetPtr rs = db->OpenRecordset(HerdMovementQuery(QStringLiteral("12/345/6789"), QString(), QString(), false),
                                             jet::dbOpenSnapshot);
    long nonZero = 0;
    for (; !rs->EOF_(); rs->MoveNext()) nonZero += vb::NzLng((*rs)(QStringLiteral("Factor"))) != 0;
    EXPECT_EQ(nonZero, 0);
}

// The reconciliation reads the movements without the query's age-band dates
// and works them out itself: the same records as from the query's own
// columns, for an early and a late first calving, a bull, a calf born on the
// farm and birth dates at a month's end.
class ReconciliationAgeDates : public ReconciledScenarioHerd {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenHerd(
            "2021-03-10 purchase UK123456100099 sex=C dob=2019-04-02\n"
            "2021-04-01 purchase UK123456100204 sex=H dob=2020-08-31\n"
            "2022-02-08 calving UK123456100099 calf=UK123456100120 sex=H\n"
            "2022-05-20 calving UK123456100204 calf=UK123456100215 sex=B\n"
            "2022-05-01 purchase UK123456100153 sex=C dob=2020-02-29\n"
            "2023-03-11 sale UK123456100099\n"
            "2024-02-29 purchase UK123456100131 sex=B dob=2023-12-31\n"
            "2024-06-14 sale UK123456100153\n"));
    }
    // Every field of every record, built from the movements read with or
    // without the age-band dates.
    std::vector<std::string> Records(long type, vb::Date day, bool ageDates)
    {
        jet::RecordsetPtr mv = db->OpenRecordset(
            HerdMovementQuery(QString(), vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yyyy")),
                              QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), true, ageDates),
            jet::dbOpenSnapshot);
        auto rs = BuildReconciliationRecords(day, mv, type, nullptr, true);
        QStringList fields;
        for (long i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(i).Name();
        return Rows(*rs, fields);
    }
};

TEST_F(ReconciliationAgeDates, TheRecordsAreTheSameAsFromTheQuerysOwnDates)
{
    for (long type : {long(ERT_USER_CONTROLLED), long(ERT_FARM_AUDIT)}) {
        for (const vb::Date day : {vb::DateSerial(2022, 5, 20), vb::DateSerial(2022, 5, 21), vb::DateSerial(2022, 8, 31),
                                   vb::DateSerial(2024, 6, 15)}) {
            SCOPED_TRACE(testing::Message() << type << " " << vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yyyy")).toStdString());
            const auto own = Records(type, day, true);
            EXPECT_FALSE(own.empty());
            EXPECT_EQ(Records(type, day, false), own);
        }
    }
}

} // namespace

} // namespace ExtensificationReportTest_Reconciliation_tests
