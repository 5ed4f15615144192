// The lambing records on a scenario data set: the lambing query of the
// recorded sheep for a report code, walked into the report's rows.
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace HerdFixture_LambRecords_tests {

// Two ewes and a ram; the first ewe lambs twice (a ewe lamb and a ram lamb,
// then one more lamb a year on), the ewe lamb is sold; the second ewe has
// no lambs.
const char* const kLambRecordsScenario =
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller=\"Ram Breeders\" price=400\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95\n"
    "2025-04-02 lambing UK0123450001 lambs=UK0123450103 sexes=M\n";

class LambRecordsRoad : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(kLambRecordsScenario, QStringLiteral("L.VDF")));
        const long ram = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450009'"));
        db->Execute(QStringLiteral("UPDATE Livestock SET LSSireID = %1 WHERE LSDamID > 0").arg(ram));
        // Two weighings of the ewe lamb.
        const long lamb = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450101'"));
        const long weighing = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'V'"));
        for (const auto& [date, kg] : {std::pair{"05/01/2024", 18.0}, std::pair{"07/01/2024", 32.5}})
            db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay, UseSubType) "
                                       "VALUES (%1, %2, 'U', #%3#, %4, 'L')")
                            .arg(lamb)
                            .arg(weighing)
                            .arg(QString::fromLatin1(date))
                            .arg(kg));
        sheep = QStringLiteral("TEMP_SILAMBS") + xavora::g->g_strPCID;
        db->CreateQueryDef(sheep, QStringLiteral("SELECT LSIDNo, LSIDNo AS XLSIDNo FROM Livestock WHERE LSEarTag LIKE 'UK01234*'"));
    }
    // The named columns of every row, trimmed, "a|b" joined by blanks.
    static std::string AdoRows(jet::ado::Recordset& rs, const QStringList& columns)
    {
        QStringList out;
        if (rs.RecordCount() == 0) return {};
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList row;
            for (const QString& c : columns) row << vb::NzStr(rs.Fields(c).Value()).trimmed();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }
    std::string Report(const char* code, const QStringList& columns, const QString& animals = {})
    {
        const QString c = QString::fromLatin1(code);
        const QString sql = reports.SIReportQueryString(animals.isEmpty() ? sheep : animals, c);
        return AdoRows(*reports.SILambsRecordset(c, sql), columns);
    }
    QString sheep;
    CAniReports reports;
};

TEST_F(LambRecordsRoad, TheLambingQueryOfACodeWalksIntoItsReport)
{
    EXPECT_EQ(Report("SLDT", {"EweEarTag", "EweSeason", "NumLambs", "LambEarTag", "RamEarTag", "LambWt1", "LambWt2",
                              "LambDestination", "LambValue"}),
              "UK0123450001|0|1|UK0123450101|UK0123450009|18|32.5|County Market|95 "
              "UK0123450001|0|1|UK0123450102|UK0123450009|0|0||0 "
              "UK0123450001|1|1|UK0123450103|UK0123450009|0|0||0");
    // The ewes chosen: the one without lambs is listed with none.
    const QString ewes = QStringLiteral("TEMP_SIEWES") + xavora::g->g_strPCID;
    db->CreateQueryDef(ewes, QStringLiteral("SELECT LSIDNo, LSIDNo AS XLSIDNo FROM Livestock WHERE LSEarTag IN "
                                            "('UK0123450001', 'UK0123450002')"));
    EXPECT_EQ(Report("SEHS", {"EweEarTag", "EweSeason", "NumLambs", "AvLWt1", "AvLWt2", "AvLValue", "LambPercent"}, ewes),
              "UK0123450001|0|3|18|32.5|95|300 UK0123450002|0|0|0|0|0|0");
}

// Each lamb report lists the chosen sheep of its kind: the ewe history its
// ewes (a gimmer among them), with or without lambs, the ram performance its
// rams, the lamb destination and the lamb weights the lambs, born to a ewe of
// the flock or bought in as young stock.  A lamb is no ewe or ram unless
// lambs of its own make it one, and a ewe or ram bought in is no lamb.
TEST_F(LambRecordsRoad, EachLambReportListsTheSheepOfItsKind)
{
    const auto id = [&](const char* tag) {
        return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QString::fromLatin1(tag)));
    };
    const char* const kLambs = "UK0123450101 UK0123450102 UK0123450103";
    struct Case {
        const char* why;
        const char* change;   // SET ... WHERE of Livestock, %1 the ewe lamb's number, %2 the ram lamb's
        const char* undo;
        const char* ewes;
        const char* rams;
        const char* lambs;
    };
    const Case cases[] = {
        {"the two ewes, the ram and the three lambs", "", "", "UK0123450001|3 UK0123450002|0", "UK0123450009|3", kLambs},
        {"a gimmer without lambs is a ewe", "SET LSSex = 'G' WHERE LSEarTag = 'UK0123450002'",
         "SET LSSex = 'E' WHERE LSEarTag = 'UK0123450002'", "UK0123450001|3 UK0123450002|0", "UK0123450009|3", kLambs},
        {"a store bought in is a lamb, no ewe", "SET LSSex = 'S' WHERE LSEarTag = 'UK0123450002'",
         "SET LSSex = 'E' WHERE LSEarTag = 'UK0123450002'", "UK0123450001|3", "UK0123450009|3",
         "UK0123450002 UK0123450101 UK0123450102 UK0123450103"},
        {"a ewe lamb kept as a ewe stays one of the lambs", "SET LSSex = 'E' WHERE LSEarTag = 'UK0123450101'",
         "SET LSSex = 'L' WHERE LSEarTag = 'UK0123450101'", "UK0123450001|3 UK0123450002|0 UK0123450101|0",
         "UK0123450009|3", kLambs},
        {"a ewe lamb with a lamb of her own is a ewe", "SET LSGenDamID = %1 WHERE LSEarTag = 'UK0123450103'",
         "SET LSGenDamID = LSDamID WHERE LSEarTag = 'UK0123450103'", "UK0123450001|2 UK0123450002|0 UK0123450101|1",
         "UK0123450009|3", kLambs},
        {"a ram lamb that sired a lamb is a ram", "SET LSSireID = %2 WHERE LSEarTag = 'UK0123450103'", "",
         "UK0123450001|3 UK0123450002|0", "UK0123450009|2 UK0123450102|1", kLambs},
    };
    const auto update = [&](const char* change) {
        if (*change) {
            QString sql = QStringLiteral("UPDATE Livestock ") + QString::fromLatin1(change);
            sql.replace(QStringLiteral("%1"), QString::number(id("UK0123450101")));
            sql.replace(QStringLiteral("%2"), QString::number(id("UK0123450102")));
            db->Execute(sql);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        update(c.change);
        EXPECT_EQ(Report("SEHS", {"EweEarTag", "NumLambs"}), c.ewes);
        EXPECT_EQ(Report("SSVP", {"RamEarTag", "TotLambs"}), c.rams);
        EXPECT_EQ(Report("SLDN", {"LambEarTag"}), c.lambs);
        EXPECT_EQ(Report("SLSW", {"EarTag"}), c.lambs);
        update(c.undo);
    }
}

// A lamb bought in and kept for breeding: the ewe lamb becomes a ewe, the ram
// lamb a ram, each by a sex change.  Each stays one of the season's lambs in
// the lamb destination and the lamb weights, as a home-bred one does; a ewe
// bought in as a ewe stays out.
TEST_F(LambRecordsRoad, ALambBoughtInAndKeptForBreedingStaysALamb)
{
    struct Case {
        const char* why;
        const char* tag;
        const char* lambSex;
        const char* breedingSex;
    };
    const Case cases[] = {{"a ewe lamb kept as a ewe", "UK0123450101", "L", "E"},
                          {"a ram lamb kept as a ram", "UK0123450102", "M", "R"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString tag = QString::fromLatin1(c.tag);
        db->Execute(QStringLiteral("UPDATE Livestock SET LSSex = '%1', LSDamID = 0, LSGenDamID = 0 WHERE LSEarTag = '%2'")
                        .arg(QString::fromLatin1(c.breedingSex), tag));
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDocNo, MoveIDType, MoveDate) "
                                   "SELECT LSIDNo, 'Y', '%1', '%2', 'X', #03/01/2025# FROM Livestock WHERE LSEarTag = '%3'")
                        .arg(QString::fromLatin1(c.breedingSex), QString::fromLatin1(c.lambSex), tag));
        EXPECT_EQ(Report("SLDN", {"LambEarTag"}), "UK0123450101 UK0123450102 UK0123450103");
        EXPECT_EQ(Report("SLSW", {"EarTag"}), "UK0123450101 UK0123450102 UK0123450103");
    }
}

} // namespace HerdFixture_LambRecords_tests
