// The lambing-side report data read back from scenario data sets: lamb by
// lamb with weighings, sales, dam and sire, the tup and sire filters, the
// ewes' lambing events, the pedigree, and the flock lambings and money.
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace CAniReports_SheepLambingQueries_tests {

// Two ewes and a ram bought; the first ewe lambs a ewe lamb and a ram lamb,
// the ewe lamb is sold.  A Texel flock recorded as groups beside them.
const char* const kLambingScenario =
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller=\"Ram Breeders\" price=400\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95\n"
    "2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\" price=5000\n"
    "2024-10-01 flock S1 move=bought sex=R breed=SUF count=2 seller=\"Ram Breeders\" price=800\n"
    "2024-06-01 flock S1 move=sold sex=E breed=TEX count=10 buyer=\"County Market\" price=900\n";

class LambingData : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(kLambingScenario, QStringLiteral("L.VDF")));
        ewe = Id("UK0123450001");
        ram = Id("UK0123450009");
        eweLamb = Id("UK0123450101");
        ramLamb = Id("UK0123450102");
        // The lambs' sire, and two weighings of the ewe lamb.
        Run(QStringLiteral("UPDATE Livestock SET LSSireID = %1 WHERE LSIDNo IN (%2, %3)").arg(ram).arg(eweLamb).arg(ramLamb));
        weighing = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'V'"));
        AddUsage(eweLamb, weighing, "2024-05-01", "UseQtyPerDay, UseSubType", "18, 'L'");
        AddUsage(eweLamb, weighing, "2024-07-01", "UseQtyPerDay, UseSubType", "32.5, 'L'");
        // A size on the ewe's lambing (the birth routine keeps the count of
        // young in another field): her lambing still counts one dam.
        Run(QStringLiteral("UPDATE Usage SET UseLSSize = 2 WHERE UseLSID = %1 AND UseDSID IN (SELECT DSIDNo FROM Deadstock "
                           "WHERE DSFixed = 'B')")
                .arg(ewe));
        sheep = QStringLiteral("TEMP_SILAMBS") + Pc();
        db->CreateQueryDef(sheep, QStringLiteral("SELECT LSIDNo, LSIDNo AS XLSIDNo FROM Livestock WHERE LSEarTag LIKE 'UK01234*'"));
    }
    void Run(const QString& sql) { db->Execute(sql); }
    std::int32_t Id(const char* tag)
    {
        return static_cast<std::int32_t>(Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(tag)));
    }
    // A usage of the item on the animal, with further columns and values.
    void AddUsage(std::int32_t lsid, long item, const char* isoDate, const char* cols = "", const char* values = "")
    {
        const QDate d = QDate::fromString(QString::fromLatin1(isoDate), Qt::ISODate);
        const QString more = *cols ? QStringLiteral(", ") + QString::fromLatin1(cols) : QString();
        const QString vals = *cols ? QStringLiteral(", ") + QString::fromLatin1(values) : QString();
        Run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate") + more + QStringLiteral(") VALUES (%1, %2, 'U', #%3#")
                .arg(lsid)
                .arg(item)
                .arg(d.toString(QStringLiteral("MM/dd/yyyy")))
            + vals + QStringLiteral(")"));
    }
    std::string Lines(const QString& sql, const QStringList& fields)
    {
        return Rows(db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot), fields);
    }
    QString Report(const QString& code, const vb::Variant& from = {}, const vb::Variant& to = {}, std::int32_t tup = 0,
                   std::int32_t sire = 0, const QString& sexCode = {}, const QString& realSex = {})
    {
        return reports.SIReportQueryString(sheep, code, {}, from, to, {}, 0, {}, sexCode, realSex, {}, {}, {}, 0, 0, {}, {}, 0,
                                           0, {}, {}, 0, {}, false, false, true, QStringLiteral("ANY"), false, {}, false, tup,
                                           sire);
    }
    QStringList QueryNames()
    {
        QStringList names;
        for (long i = 0; i < db->QueryDefs().Count(); ++i) names << db->QueryDefs()[i]->Name();
        names.sort();
        return names;
    }

    CAniReports reports;
    QString sheep;
    std::int32_t ewe = 0, ram = 0, eweLamb = 0, ramLamb = 0;
    long weighing = 0;
};

TEST_F(LambingData, EachLambIsListedWithItsWeighingsSaleDamAndSire)
{
    // Ewe by ewe: the ewe lamb's two weighings and its sale, the ram lamb
    // without a weighing; the other ewe has no lambs and is listed with
    // empty lamb columns, the ram and the lambs are no dams.
    EXPECT_EQ(Lines(Report("SLDT"), {"DamEarTag", "LSEarTag", "EventDate", "EventType", "Weight", "LambValue",
                                     "LambDestination", "SireEarTag", "SexDesc"}),
              "UK0123450001|UK0123450101|01/05/24|L|18|0||UK0123450009|Ewe Lamb "
              "UK0123450001|UK0123450101|01/07/24|L|32.5|0||UK0123450009|Ewe Lamb "
              "UK0123450001|UK0123450101|01/08/24|SD|0|95|County Market|UK0123450009|Ewe Lamb "
              "UK0123450001|UK0123450102|||0|0||UK0123450009|Ram Lamb "
              "UK0123450002||||0|0|||");
    // The lamb weights: weighings only, no sale; the ewes and the ram bought
    // in are no lambs.
    EXPECT_EQ(Lines(Report("SLSW"), {"LSEarTag", "EventDateSort", "Weight"}),
              "UK0123450101|45413|18 UK0123450101|45474|32.5 UK0123450102|0|0");
    // The ram's lambs, with their dams; the ewes and the lambs are no sires.
    EXPECT_EQ(Lines(Report("SSVP"), {"SireEarTag", "LSEarTag", "EventType"}),
              "UK0123450009|UK0123450101|L UK0123450009|UK0123450101|L UK0123450009|UK0123450102|");
}

TEST_F(LambingData, TheFiltersPickTheLambs)
{
    const vb::Variant april(vb::DateSerial(2024, 4, 1)), may(vb::DateSerial(2024, 5, 1));
    const std::int32_t otherRam = Id("UK0123450002");
    // The ewe was served by the ram on 20 October: the season before 1 April
    // reaches back the gestation and 20 days (167 days, to 17 October).
    const long insemination = 901;
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse, "
                       "DSAddInfo1) VALUES ('ZI', %1, False, True, 'Suffolk semen', 0, '', 'S', %2)")
            .arg(insemination)
            .arg(ram));
    AddUsage(ewe, insemination, "2023-10-20");
    ulvanimals::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("S")), vb::Variant(147));
    struct Case {
        const char* code;
        vb::Variant from;
        std::int32_t tup, sire;
        const char* sexCode;
        const char* realSex;
        const char* lambs;
    };
    const Case cases[] = {
        {"SEHS", {}, ram, 0, "", "", "UK0123450101 UK0123450101 UK0123450101 UK0123450102"},
        {"SEHS", april, ram, 0, "", "", "UK0123450101 UK0123450101 UK0123450101 UK0123450102"},
        {"SEHS", {}, otherRam, 0, "", "", ""},
        // Born before the period: none.
        {"SEHS", may, ram, 0, "", "", ""},
        {"SLDN", {}, 0, ram, "", "", "UK0123450101 UK0123450101 UK0123450101 UK0123450102"},
        {"SLDN", {}, 0, otherRam, "", "", ""},
        // The sex filters apply to the lamb for SLDN, to the dam for SEHS.
        {"SLDN", {}, 0, ram, "M", "", "UK0123450102"},
        {"SLDN", {}, 0, ram, "[LM]", "F", "UK0123450101 UK0123450101 UK0123450101"},
        {"SEHS", {}, ram, 0, "E", "", "UK0123450101 UK0123450101 UK0123450101 UK0123450102"},
        {"SEHS", {}, ram, 0, "R", "", ""},
        {"SLDN", {}, 0, ram, "x' OR 'a'='a", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " tup " + std::to_string(c.tup) + " sire " + std::to_string(c.sire) + " " + c.sexCode);
        EXPECT_EQ(Lines(Report(QString::fromLatin1(c.code), c.from, {}, c.tup, c.sire, QString::fromLatin1(c.sexCode),
                               QString::fromLatin1(c.realSex)),
                        {"LSEarTag"}),
                  c.lambs);
    }
    // A service before the season does not count.
    Run(QStringLiteral("UPDATE Usage SET UseDate = #10/10/2023# WHERE UseDSID = %1").arg(insemination));
    EXPECT_EQ(Lines(Report("SEHS", april, {}, ram), {"LSEarTag"}), "");
}

TEST_F(LambingData, TwoEqualWeighingsAreOneRowWhenTheSalesArePartOfTheQuery)
{
    AddUsage(eweLamb, weighing, "2024-07-01", "UseQtyPerDay, UseSubType", "32.5, 'L'");
    EXPECT_EQ(Lines(Report("SLSW", {}, {}, 0, ram), {"EventDateSort"}), "45413 45474 45474 0");
    EXPECT_EQ(Lines(Report("SLDN", {}, {}, 0, ram), {"EventDateSort"}), "45413 45474 45505 0");
}

TEST_F(LambingData, TheEwesLambingEventsAndThePedigree)
{
    // The lambing: the ewe's sex on the day, the day and one dam lambed.
    EXPECT_EQ(Lines(Report("SLAM"), {"LSSex", "UseLSSize"}), "E|1");
    EXPECT_EQ(Lines(Report("SLAM", vb::Variant(vb::DateSerial(2024, 4, 2))), {"LSSex"}), "");
    // A sex change after the lambing: the sex she had then.
    Run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDocNo, MoveIDType, MoveDate) "
                       "VALUES (%1, 'Y', 'G', 'E', 'X', #10/01/2024#)")
            .arg(ewe));
    Run(QStringLiteral("UPDATE Livestock SET LSSex = 'G' WHERE LSIDNo = %1").arg(ewe));
    EXPECT_EQ(Lines(Report("SLAM"), {"LSSex"}), "E");

    // Pedigree of the sheep on the farm: the sold ewe lamb is left out.
    const QString lines = reports.SIReportQueryString(sheep, QStringLiteral("SFGN"));
    EXPECT_EQ(Lines(lines, {"LSEarTag", "FLSIDNo", "MLSIDNo", "PFLSIDNo"}),
              "UK0123450001||| UK0123450002||| UK0123450009||| UK0123450102|" + std::to_string(ram) + "|"
                  + std::to_string(ewe) + "|");
    // Status "S" for rams: the semen sires only; "ANY" the sheep on the farm
    // or semen sires; a tag: that sheep.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse, "
                       "DSAddInfo1) VALUES ('ZI', 901, False, True, 'Suffolk semen', 0, '', 'S', %1)")
            .arg(ram));
    const auto genetics = [&](bool female, const char* status) {
        return Lines(reports.SIReportQueryString(sheep, QStringLiteral("SFGN"), {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, 0, {},
                                                 {}, 0, 0, {}, {}, 0, {}, false, false, female, QString::fromLatin1(status)),
                     {"LSEarTag"});
    };
    EXPECT_EQ(genetics(false, "S"), "UK0123450009");
    EXPECT_EQ(genetics(false, "ANY"), "UK0123450001 UK0123450002 UK0123450009 UK0123450102");
    EXPECT_EQ(genetics(false, "UK0123450102"), "UK0123450102");
    EXPECT_EQ(genetics(false, "x' OR 'a'='a"), "");
    EXPECT_EQ(genetics(true, "S"), "UK0123450001 UK0123450002 UK0123450009 UK0123450102");
}

TEST_F(LambingData, AStoredLambingQueryTakesNoSexCodeCondition)
{
    const QString name = QStringLiteral("TEMP_SIREPORT") + Pc();
    const QString sql = reports.SIReportQueryString(sheep, QStringLiteral("SLDN"), name, {}, {}, {}, 0, {}, QStringLiteral("M"));
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" "));
    EXPECT_EQ(Lines(sql, {"LSEarTag"}), "UK0123450102");
}

TEST_F(LambingData, TheFullSelectionQueryIsJoinedOnItsXLSIDNo)
{
    const QString full = QStringLiteral("TEMP_SIFULL") + Pc();
    db->CreateQueryDef(full, QStringLiteral("SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450001'"));
    const auto lambing = [&](const char* code, bool blnXLSID) {
        const bool lambCode = QString::fromLatin1(code) != QLatin1String("SLAM");
        return Lines(reports.SIReportQueryString(full, QString::fromLatin1(code), {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0, 0,
                                                 {}, {}, 0, 0, {}, {}, 0, {}, false, false, true, QStringLiteral("ANY"),
                                                 lambCode && blnXLSID, {}, !lambCode && blnXLSID),
                     {lambCode ? QStringLiteral("LSEarTag") : QStringLiteral("UseLSSize")});
    };
    EXPECT_EQ(lambing("SEHS", true), "UK0123450101 UK0123450101 UK0123450101 UK0123450102");
    EXPECT_EQ(lambing("SLAM", true), "1");
    // The same query read by LSIDNo: the engine refuses the missing column.
    EXPECT_THROW(lambing("SEHS", false), vb::Error);
    EXPECT_THROW(lambing("SLAM", false), vb::Error);
}

TEST_F(LambingData, FlockLambingsAndIndividualOnesInDateOrder)
{
    const long birth = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B' AND DSLTypeUse LIKE '*S*'"));
    const std::int32_t flockEwes = static_cast<std::int32_t>(
        Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1' AND LSSex = 'E'")));
    AddUsage(flockEwes, birth, "2024-03-20", "UseLSSize", "30");
    AddUsage(flockEwes, birth, "2024-04-10", "UseLSSize", "12");
    const QString flock = QStringLiteral("TEMP_SDFLOCK") + Pc();
    db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
    EXPECT_EQ(Rows(reports.SDLambingData(flock), {"LSSex", "UseLSSize"}), "E|30 E|12");
    EXPECT_EQ(Rows(reports.SDLambingData(flock, vb::Variant(vb::DateSerial(2024, 3, 20)), vb::Variant(vb::DateSerial(2024, 4, 1))),
                   {"UseLSSize"}),
              "30");
    EXPECT_EQ(Rows(reports.SDLambingData(flock, {}, {}, true, sheep), {"LSSex", "UseLSSize"}), "E|30 E|1 E|12");
    EXPECT_EQ(Rows(reports.SDLambingData(flock, vb::Variant(vb::DateSerial(2025, 1, 1))), {"UseLSSize"}), "");
}

TEST_F(LambingData, TheFlocksMoneyBySex)
{
    const QString flock = QStringLiteral("TEMP_SDFLOCK") + Pc();
    db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
    const std::int32_t ewes = static_cast<std::int32_t>(
        Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1' AND LSSex = 'E'")));
    // Items of a stock type each: feed, a medicine, a sale item.
    const char* const items[][2] = {{"ZG", "811"}, {"ZM", "812"}, {"ZR", "813"}};
    for (const auto& it : items)
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, DSFixed, DSLTypeUse) "
                           "VALUES ('%1', %2, False, True, 'Item %2', 0, '', 'S')")
                .arg(QString::fromLatin1(it[0]), QString::fromLatin1(it[1])));
    AddUsage(ewes, 811, "2024-05-01", "UseDSIDType, UseValue", "'ZG', 100");
    AddUsage(ewes, 812, "2024-05-02", "UseDSIDType, UseValue", "'ZM', 40");
    // The same line twice counts once (the lines are a union).
    AddUsage(ewes, 812, "2024-05-09", "UseDSIDType, UseValue", "'ZM', 40");
    AddUsage(ewes, 813, "2024-05-03", "UseDSIDType, UseValue", "'ZR', 25");
    // The sale's deductions (a sale of type D): 10, 2, 1 and 0, in place of
    // the empty analysis row the sale wrote.
    Run(QStringLiteral("DELETE FROM InvoiceAn WHERE IAInvID IN (SELECT InvID FROM Invoice WHERE InvStkID = %1 AND InvType "
                       "LIKE '[SD]')")
            .arg(ewes));
    Run(QStringLiteral("INSERT INTO InvoiceAn (IAInvID, IACur1, IACur2, IACur3, IACur4) SELECT InvID, 10, 2, 1, 0 FROM Invoice "
                       "WHERE InvStkID = %1 AND InvType LIKE '[SD]'")
            .arg(ewes));
    const QStringList f = {"LSSex", "PurchCost", "HealthEtcCost", "FeedCost", "LSCost", "SaleValue", "OtherSalesValue"};
    EXPECT_EQ(Rows(reports.SDCostData(flock), f), "E|5000|40|100|13|900|25 R|800|0|0|0|0|0");
    // The period: June on, the sale and its deductions only.
    EXPECT_EQ(Rows(reports.SDCostData(flock, vb::Variant(vb::DateSerial(2024, 6, 1)), vb::Variant(vb::DateSerial(2024, 6, 30))), f),
              "E|0|0|0|13|900|0");
    // Nothing in the period: no rows.
    EXPECT_EQ(Rows(reports.SDCostData(flock, vb::Variant(vb::DateSerial(2023, 1, 1)), vb::Variant(vb::DateSerial(2023, 12, 31))), f),
              "");
    // A flock record marked deleted keeps its invoice lines, not its usages.
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'D' WHERE LSIDNo = %1").arg(ewes));
    EXPECT_EQ(Rows(reports.SDCostData(flock), f), "E|5000|0|0|13|900|0 R|800|0|0|0|0|0");
    EXPECT_FALSE(QueryNames().contains(QStringLiteral("TEMP_SDUSAGEDATA") + Pc()));
}

TEST_F(LambingData, TheRecordedSheepsMoneyIsAddedToTheFlocks)
{
    const QString flock = QStringLiteral("TEMP_SDFLOCK") + Pc();
    db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
    const QStringList f = {"LSSex", "PurchCost", "HealthEtcCost", "FeedCost", "LSCost", "SaleValue", "OtherSalesValue"};
    // The two ewes bought at 150 each, the ram at 400, the ewe lamb sold at
    // 95: equal lines of two sheep both count.
    EXPECT_EQ(Rows(reports.SDCostData(flock, {}, {}, true, sheep), f),
              "E|5300|0|0|0|900|0 L|0|0|0|0|95|0 M|0|0|0|0|0|0 R|1200|0|0|0|0|0");
    // The sex filters act on the recorded sheep only.
    EXPECT_EQ(Rows(reports.SDCostData(flock, {}, {}, true, sheep, QStringLiteral("TEMP_SIREPORT") + Pc(), QStringLiteral("R")), f),
              "E|5000|0|0|0|900|0 R|1200|0|0|0|0|0");
    EXPECT_FALSE(QueryNames().contains(QStringLiteral("TEMP_SDUSAGEDATA") + Pc()));
}

TEST_F(LambingData, ARefusedCostQueryLeavesTheDataSetAsItWas)
{
    const QString flock = QStringLiteral("TEMP_SDFLOCK") + Pc();
    // A flock query without the key column asked for.
    db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
    const QStringList before = QueryNames();
    const std::string usage = Lines(QStringLiteral("SELECT * FROM Usage ORDER BY UseID"), {"UseID", "UseLSID", "UseDate"});
    EXPECT_THROW(reports.SDCostData(flock, {}, {}, false, {}, {}, {}, {}, {}, true), vb::Error);
    EXPECT_THROW(reports.SDLambingData(flock, {}, {}, false, {}, true), vb::Error);
    EXPECT_EQ(QueryNames(), before);
    EXPECT_EQ(Lines(QStringLiteral("SELECT * FROM Usage ORDER BY UseID"), {"UseID", "UseLSID", "UseDate"}), usage);
    // The next call finds no leftover work query in its way.
    EXPECT_EQ(Rows(reports.SDCostData(flock), {"LSSex"}), "E R");
    // Names that are not this computer's work queries: error 5 first.
    const auto errorOf = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return static_cast<long>(e.Number());
        }
        return 0L;
    };
    EXPECT_EQ(errorOf([&] { reports.SDCostData(QStringLiteral("Livestock")); }), 5);
    EXPECT_EQ(errorOf([&] { reports.SDLambingData(QStringLiteral("TEMP_X; DROP TABLE Usage")); }), 5);
    EXPECT_EQ(errorOf([&] { reports.SDLambingData(flock, {}, {}, true, QStringLiteral("Livestock")); }), 5);
    EXPECT_EQ(errorOf([&] { reports.SIReportQueryString(QStringLiteral("Livestock"), QStringLiteral("SLDT")); }), 5);
    EXPECT_EQ(QueryNames(), before);
}

} // namespace CAniReports_SheepLambingQueries_tests
