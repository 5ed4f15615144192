// The official herd files read from small hand-made files of both formats.
#include "app/reports/queries/Animal_Reports.h"
#include "app/tests/OutsideTextForms.h"

#include "app/animals/rules/AnimalLookups.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString DataFile(const char* name)
{
    // The app's folder lies four levels above the conversion test data.
    return QDir(QStringLiteral(XAVORA_APP_TEST_DATA "/../../../../reports/queries/tests/data"))
        .absoluteFilePath(QLatin1String(name));
}

class HerdListFile : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', 11, 'UK123456700123')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', 12, 'UK9 123456 00007')");
        xavora::g->g_strHomeCountry = QStringLiteral("E");
        xavora::g->g_dtmToday = vb::DateSerial(2011, 6, 1);
    }
    // Each record as "field=value" texts of the fields asked for, trimmed.
    static std::vector<std::string> Rows(jet::ado::Recordset& rs, const QStringList& fields)
    {
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList parts;
            for (const QString& f : fields) parts << vb::NzStr(rs.Fields(f).Value()).trimmed();
            out.push_back(parts.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
};

TEST_F(HerdListFile, NationalFileRecordsUpToTheTrailer)
{
    vb::Date fileDate = vb::DateSerial(2000, 1, 1);
    auto rs = Animal_Reports::ReadHerdListFile(DataFile("national_herd.csv"), fileDate, false);
    EXPECT_EQ(fileDate, vb::DateSerial(2011, 4, 5)) << "the header's date";
    // The M record, the short line and the line after the trailer add nothing;
    // 11/11/1111 and an on-date that is no date take the default date.
    EXPECT_EQ(Rows(*rs, {"RecType", "LSIDNo", "LSEarTag", "Breed", "Sex", "DOB", "GeneticDam", "SurrogateDam", "Sire",
                         "OnDate", "LSEID", "Status", "MgtCode"}),
              (std::vector<std::string>{
                  "A|11|UK123456700123|HF|F|02/03/2009|UK123456100011||UK100000100001|10/03/2009|||",
                  "Q|0|UK123456700130|FRX|M|01/01/1985|UK123456100011|UK123456100022||01/01/1985|||",
                  "A|0|UK123456200142|HF|F|01/06/2010|UK123456100011|||01/06/2010|||" +
                      Animal_Functions::MgtCodeFromEarTag(QStringLiteral("UK123456200142")).toStdString(),
              }));
    rs->MoveFirst();
    rs->Move(1);
    EXPECT_EQ(vb::NzLng(rs->Fields("DOBSort").Value()), long(vb::DateSerial(1985, 1, 1).serial));
    EXPECT_EQ(vb::NzLng(rs->Fields("OnDateSort").Value()), long(vb::DateSerial(1985, 1, 1).serial));
}

TEST_F(HerdListFile, NorthernIrelandFileByItsHeadings)
{
    vb::Date fileDate = vb::DateSerial(2000, 1, 1);
    auto rs = Animal_Reports::ReadHerdListFile(DataFile("ni_herd_list.csv"), fileDate, true);
    EXPECT_EQ(fileDate, xavora::g->g_dtmToday);
    // The line before the heading and the blank lines are skipped; a sex
    // column holding breed codes is read exchanged ("AA" breed, "B" sex); the
    // dam is both genetic and surrogate dam.
    const std::string bull = Animal_Functions::MgtCodeFromEarTag(QStringLiteral("UK9 123456 00008")).toStdString();
    const std::string heifer = Animal_Functions::MgtCodeFromEarTag(QStringLiteral("UK9 123456 00009")).toStdString();
    EXPECT_EQ(Rows(*rs, {"RecType", "LSIDNo", "LSEarTag", "LSEID", "LSColour", "Breed", "Sex", "DOB", "GeneticDam",
                         "SurrogateDam", "Sire", "OnDate", "LastCalved", "Status", "MgtCode"}),
              (std::vector<std::string>{
                  "A|12|UK9 123456 00007||BLK|HF|F|12/05/2009|UK9 123456 00001|UK9 123456 00001|UK9 100000 00001|"
                  "12/05/2009|12/03/2010|LNO|BMT|",
                  "A|0|UK9 123456 00008|982000123456789|BW|AA|B|01/06/2010|UK9 123456 00002|UK9 123456 00002||"
                  "02/06/2010|||" + bull,
                  "A|0|UK9 123456 00009||RED|LIM|F|03/03/2011|UK9 123456 00003|UK9 123456 00003||03/03/2011|||" + heifer,
              }));
}

// The same file in the Windows code page, as UTF-8 with the byte-order mark
// and as UTF-8 without it gives the same records: the heading found after
// the mark, and letters past ASCII read as written.
TEST_F(HerdListFile, AFileIsReadInTheFormItWasWrittenIn)
{
    QFile data(DataFile("ni_herd_list.csv"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    QString text = vb::FromCp1252(data.readAll());
    data.close();
    // The heading first, as a spreadsheet program leaves it; a colour past ASCII.
    text = text.mid(text.indexOf(QStringLiteral("Animal Number")));
    ASSERT_TRUE(text.contains(QStringLiteral(",BLK, F ,")));
    text.replace(QStringLiteral(",BLK, F ,"), QStringLiteral(",O\u2019D GR\u00c9, F ,"));
    const QString path = dir.filePath(QStringLiteral("herd_list.csv"));
    for (const auto& c : xavtest::OutsideTextForms(text)) {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(xavtest::WriteFileBytes(path, c.bytes));
        vb::Date fileDate;
        auto rs = Animal_Reports::ReadHerdListFile(path, fileDate, true);
        const std::vector<std::string> rows = Rows(*rs, {"LSEarTag", "LSColour", "Breed", "DOB"});
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(QString::fromStdString(rows[0]), QStringLiteral("UK9 123456 00007|O\u2019D GR\u00c9|HF|12/05/2009"));
        EXPECT_EQ(rows[2], "UK9 123456 00009|RED|LIM|03/03/2011");
    }
}

TEST_F(HerdListFile, YoungStockGetAManagementCode)
{
    // Born after the working date less 13 months (females) or 30 (males).
    const struct {
        const char* sex;
        int monthsOld;
        bool coded;
    } cases[] = {{"F", 12, true}, {"F", 14, false}, {"M", 29, true}, {"M", 31, false}, {"X", 1, false}};
    const QString path = dir.filePath(QStringLiteral("young.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    int n = 0;
    for (const auto& c : cases) {
        const vb::Date dob = vb::DateAdd(QStringLiteral("m"), -c.monthsOld, xavora::g->g_dtmToday);
        ++n;
        f.write(QStringLiteral("%1,A,01,UK12345670%2,HF,%3,%4,,,,%4\n")
                    .arg(n)
                    .arg(n, 4, 10, QLatin1Char('0'))
                    .arg(QLatin1String(c.sex), vb::Format(vb::Variant(dob), QStringLiteral("dd/mm/yyyy")))
                    .toLatin1());
    }
    f.close();
    // A tag kept in other letter case is the same animal.
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', 13, 'uk123456700001')");
    vb::Date fileDate;
    auto rs = Animal_Reports::ReadHerdListFile(path, fileDate, false);
    rs->MoveFirst();
    EXPECT_EQ(vb::NzLng(rs->Fields("LSIDNo").Value()), 13);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + " " + std::to_string(c.monthsOld));
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(!vb::NzStr(rs->Fields("MgtCode").Value()).trimmed().isEmpty(), c.coded);
        rs->MoveNext();
    }
}

TEST_F(HerdListFile, AMissingFileIsReportedAndChangesNothing)
{
    vb::Date fileDate = vb::DateSerial(2011, 1, 2);
    try {
        Animal_Reports::ReadHerdListFile(dir.filePath(QStringLiteral("none.csv")), fileDate, false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("File not found: ")));
    }
    EXPECT_EQ(fileDate, vb::DateSerial(2011, 1, 2));
}

} // namespace
