// The export of the dairy cows and their lactations as at 30 September 2009,
// on a small herd in the reference data set with yields put in place of the
// animal objects' own.
#include "app/animals/rules/UsageCsv.h"

#include "app/Globals.h"
#include "app/tests/CsvReadBack.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ReferenceDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CowLactationExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xavtest::OpenDataSetWithoutLogins(home, QStringLiteral("HERD")));
        ulvanimals::g = xavora::g;
        xavora::g->g_dtmToday = vb::DateSerial(2010, 6, 1);
        xavora::g->g_strCurrentDataSet = QStringLiteral("HERD");
        saved = Vorlen::LactationYields();
        Vorlen::LactationYields().lactationKg = [](std::int32_t id, std::int32_t lact) { return id * 10.0 + lact; };
        Vorlen::LactationYields().yield365Kg = [this](std::int32_t id, vb::Date end, vb::Date start) {
            calls365 << QStringLiteral("%1 %2-%3").arg(id).arg(vb::Format(vb::Variant(start), "dd/mm/yyyy"),
                                                           vb::Format(vb::Variant(end), "dd/mm/yyyy"));
            return 5000.5;
        };
        calving = xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B"), true);
        drying = xavora::pf->GetDSFixedNo(QStringLiteral("D"), QStringLiteral("B"), true);
        ASSERT_GT(calving, 0);
        ASSERT_GT(drying, 0);
    }
    void TearDown() override
    {
        Vorlen::LactationYields() = saved;
        ulvanimals::g.reset();
    }
    void Run(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }
    static QString Lit(int y, int m, int d) { return QStringLiteral("#%1/%2/%3#").arg(m).arg(d).arg(y); }
    void Cow(long id, const char* sex = "C")
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSDeleteInd, LSDOB, LSSex) "
                           "VALUES ('B1', %1, 'UK1234561%1', '%1', '', #1/1/2004#, '%2')")
                .arg(id)
                .arg(QLatin1String(sex)));
    }
    void Move(long id, const QString& date, const char* idType)
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) "
                           "VALUES ('B1', %1, 'M', 'A', %2, '%3')")
                .arg(id)
                .arg(date, QLatin1String(idType)));
    }
    void Use(long id, long item, const QString& date)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseDSID, UseType, UseDate) VALUES ('B1', %1, %2, 'U', %3)")
                .arg(id)
                .arg(item)
                .arg(date));
    }
    void Recording(long id, const QString& date)
    {
        // A whole recording (a yield and its fat), as a milk-recording file gives.
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat) VALUES (%1, %2, 12.5, 4.1)").arg(id).arg(date));
    }
    QStringList Lines(const char* name)
    {
        QFile f(home.filePath(QStringLiteral("SPOOL/HERD") + QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
        QString text = vb::FromCp1252(f.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    xavtest::ProgramFolder home;
    Vorlen::LactationYieldSource saved;
    QStringList calls365;
    long calving = 0, drying = 0;
};

TEST_F(CowLactationExport, CowsOnTheFarmAtTheDateWithTheirLactations)
{
    // A herd recording date is one with any cow recorded.
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMHdForValidRec"), QStringLiteral("0"));
    // 901: two lactations, in milk at the date, calves again after it; a
    // recording before she came is none of the herd's.
    Cow(901);
    Recording(901, Lit(2005, 3, 1));
    Move(901, Lit(2005, 6, 1), "PE");
    Use(901, calving, Lit(2006, 3, 1));
    Recording(901, Lit(2006, 4, 1));
    Use(901, drying, Lit(2006, 12, 1));
    Use(901, calving, Lit(2007, 3, 1));
    Use(901, calving, Lit(2009, 10, 5));
    // 902: born on the farm, never calved, still there.
    Cow(902);
    Move(902, Lit(2004, 1, 1), "BE");
    // 903: sold before the date; 904: arrived after it; 905: a bull.
    Cow(903);
    Move(903, Lit(2005, 1, 1), "PE");
    Use(903, calving, Lit(2006, 3, 1));
    Move(903, Lit(2009, 5, 1), "YE");
    Cow(904);
    Move(904, Lit(2010, 1, 1), "PE");
    Cow(905, "M");
    Move(905, Lit(2005, 1, 1), "PE");

    xavora::g->g_rsRecordingsByEnterprise.reset();   // the recordings put in above counted afresh
    Vorlen::WriteCowLactationDaysCSV();

    EXPECT_EQ(Lines("Cows.CSV"), (QStringList{"LSID,EarTag,Mgt Code,DOB,Current Lact No",
                                              "901,UK1234561901,901,01/01/2004,2", "902,UK1234561902,902,01/01/2004,0"}));
    EXPECT_EQ(Lines("Lactations.CSV"),
              (QStringList{"LSID,EarTag,Mgt Code,DOB,Lactation Lact No,Lactation Kg",
                           "901,UK1234561901,901,01/01/2004,1,9011.00", "901,UK1234561901,901,01/01/2004,2,5000.50"}));
    // 2100 days from 1 January 2004 to 30 September 2009, both counted; the
    // first recording on the farm on day 822.
    EXPECT_EQ(Lines("Days.CSV"),
              (QStringList{"LSID,EarTag,Mgt Code,DOB,Days Old, Days to First Recording,Lifetime Kg",
                           "901,UK1234561901,901,01/01/2004,2100,822,5000.50",
                           "902,UK1234561902,902,01/01/2004,2100,,5000.50"}));
    // The lactation in milk from its calving; the lifetime from arrival (or birth).
    EXPECT_TRUE(calls365.contains(QStringLiteral("901 01/03/2007-30/09/2009")));
    EXPECT_TRUE(calls365.contains(QStringLiteral("901 01/06/2005-30/09/2009")));
    EXPECT_TRUE(calls365.contains(QStringLiteral("902 01/01/2004-30/09/2009")));
    EXPECT_THROW(xavora::g_dbDataSet->QueryDefs(QStringLiteral("TEMP_COW_LACT_Q") + xavora::g->g_strPCID), vb::Error);
}

TEST_F(CowLactationExport, ADriedOffCowKeepsHerLactationYield)
{
    // Dried off before the date and not calved again: her lactation is the
    // recorded one, not a 365-day yield.
    Cow(901);
    Move(901, Lit(2005, 6, 1), "PE");
    Use(901, calving, Lit(2008, 3, 1));
    Use(901, drying, Lit(2009, 1, 1));
    Vorlen::WriteCowLactationDaysCSV();
    EXPECT_EQ(Lines("Lactations.CSV").mid(1), QStringList{"901,UK1234561901,901,01/01/2004,1,9011.00"});
    EXPECT_FALSE(calls365.contains(QStringLiteral("901 01/03/2008-30/09/2009")));
}

TEST_F(CowLactationExport, TheFilesAreInTheWindowsCodePageTheirReadersUse)
{
    // A management code with a typographic apostrophe goes as its one byte.
    Cow(901);
    Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = 'O\u2019B' WHERE LSIDNo = 901"));
    Move(901, Lit(2005, 6, 1), "PE");
    Use(901, calving, Lit(2008, 3, 1));
    Vorlen::WriteCowLactationDaysCSV();
    for (const char* name : {"Cows.CSV", "Lactations.CSV", "Days.CSV"}) {
        QFile f(home.filePath(QStringLiteral("SPOOL/HERD") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(QByteArray(",O\x92" "B,"))) << name << ": " << bytes.toStdString();
    }
    EXPECT_EQ(Lines("Cows.CSV").mid(1), QStringList{QStringLiteral("901,UK1234561901,O\u2019B,01/01/2004,1")});
}

// The files' readers split each line at every comma: an ear tag and a
// management code typed with a comma, a quote, ’ and € go without their
// commas, and every line of each file has its heading's columns.
TEST_F(CowLactationExport, ACommaInATagOrCodeIsTakenOutAndEveryFieldKeepsItsColumn)
{
    Cow(901);
    Run(QStringLiteral("UPDATE Livestock SET LSEarTag = 'UK12,\"3\u2019\u20ac', LSMgtCode = '\u2019,\"\u20ac' WHERE LSIDNo = 901"));
    Move(901, Lit(2005, 6, 1), "PE");
    Use(901, calving, Lit(2008, 3, 1));
    Vorlen::WriteCowLactationDaysCSV();
    for (const char* name : {"Cows.CSV", "Lactations.CSV", "Days.CSV"}) {
        SCOPED_TRACE(name);
        QFile f(home.filePath(QStringLiteral("SPOOL/HERD") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::vector<QStringList> rows = xavtest::CsvRows(f.readAll());
        ASSERT_GE(rows.size(), 2u);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].size(), rows[0].size()) << rows[r].join(u'|').toStdString();
            EXPECT_EQ(rows[r].value(1), QStringLiteral("UK12\"3\u2019\u20ac"));
            EXPECT_EQ(rows[r].value(2), QStringLiteral("\u2019\"\u20ac"));
        }
    }
}

} // namespace
