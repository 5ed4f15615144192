// Herd numbers, the semen list, the bulk-tank animal and small helpers.
#include "app/ui/FileViewer.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "app/animals/rules/HerdNumbers.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace HerdNumbers_tests {

namespace {

using namespace Animal_Functions;

// Checks herd-number parsing, the bulk-tank lookup, the month count and the loading of the semen
// list. The first two need database tables, so this fixture makes small ones and sets the home
// customer and country in the shared globals. The semen list tests use a program folder on disk
// instead: each writes SemenList.ulv, loads it, then reads the recordset, the dictionary or the
// error report.
class HerdNumbers : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the statements below need its data set.
        xavtest::ScratchDataSetTest::SetUp();
        Run("CREATE TABLE Customers (NAID LONG, NAComment TEXT(50))");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STNAID LONG)");
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20))");
        Run("CREATE TABLE Control (CFMRecDefault TEXT(20))");
        xavora::g->g_lngHomeNAID = 1;
        xavora::g->g_strHomeCountry = "E";
    }
};

TEST_F(HerdNumbers, OfficialAndMilkRecordingNumbers)
{
    // The bar divides the two numbers: 123456 is the official one, 9876 the milk recording one.
    Run("INSERT INTO Customers VALUES (1, 'UK123456|9876')");
    Run("INSERT INTO Customers VALUES (2, 'UK9 12345')");
    Run("INSERT INTO Customers VALUES (3, '123456')");
    Run("INSERT INTO StockTypes VALUES ('B1', 2)");
    Run("INSERT INTO StockTypes VALUES ('B2', 3)");
    EXPECT_EQ(GetOfficialHerdNumber("", true), QStringLiteral("123456"));
    EXPECT_EQ(GetMROHerdNumber("", true), QStringLiteral("9876"));
    // With false, the stock type leads to the customer: B2 has STNAID 3, whose comment is 123456.
    EXPECT_EQ(GetOfficialHerdNumber("B2", false), QStringLiteral("123456"));
    // Customer 3 has no bar in its comment, so the milk recording number is empty.
    EXPECT_EQ(GetMROHerdNumber("B2", false), QString());
    // Under country E only the UK prefix goes, and the 9 with its blank stays. Under I, below, the
    // same text gives 12345.
    EXPECT_EQ(GetOfficialHerdNumber("B1", false), QStringLiteral("9 12345"));
    xavora::g->g_strHomeCountry = "I";
    EXPECT_EQ(GetOfficialHerdNumber("B1", false), QStringLiteral("12345"));
    Run("UPDATE Customers SET NAComment = 'UK 9 54321' WHERE NAID = 2");
    EXPECT_EQ(GetOfficialHerdNumber("B1", false), QStringLiteral("54321"));
}

TEST_F(HerdNumbers, BulkTankDefaultsAndMonths)
{
    EXPECT_EQ(GetBulkTankLSIDNo(), 0);
    Run("INSERT INTO Livestock VALUES (7, 'B1', 'UK1')");
    Run("INSERT INTO Livestock VALUES (9, 'M1', 'TANK')");
    // Animal 7 of type B1 is passed over; the M1 animal is the tank.
    EXPECT_EQ(GetBulkTankLSIDNo(), 9);
    Run("INSERT INTO Control VALUES ('3,1,0')");
    EXPECT_EQ(GetMilkRecordingDefault(), 3);
    EXPECT_TRUE(CanViewIndividualAnimals());
    // Months count from 1 at the start month and are held within 1 to 12. January 2022 would be
    // month 18 and gives 12; January 2019 lies before the start and gives 1.
    const vb::Date start = vb::DateSerial(2020, 8, 1);
    EXPECT_EQ(GetMonthNumberFrom(vb::DateSerial(2020, 8, 31), start), 1);
    EXPECT_EQ(GetMonthNumberFrom(vb::DateSerial(2020, 9, 1), start), 2);
    EXPECT_EQ(GetMonthNumberFrom(vb::DateSerial(2021, 7, 31), start), 12);
    EXPECT_EQ(GetMonthNumberFrom(vb::DateSerial(2022, 1, 1), start), 12);
    EXPECT_EQ(GetMonthNumberFrom(vb::DateSerial(2019, 1, 1), start), 1);
}

TEST(SemenList, AcceptedLinesDictionaryAndReport)
{
    xavtest::ProgramFolder home;
    std::shared_ptr<jet::ado::Recordset> bulls;
    // Without a list file the load fails and leaves the recordset pointer null.
    EXPECT_FALSE(LoadSemenList(bulls, nullptr, true));
    EXPECT_FALSE(bulls);
    {
        QFile f(home.filePath("SemenList.ulv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comment, dashes and blank line are skipped without an error. The O'BRIEN line fails
        // twice: X1 is not a number, and its pedigree number has 13 characters against a limit of
        // 12. The literal is split after \x92 because the B would otherwise be read as another hex
        // digit.
        f.write("# bulls\n"
                "------\n"
                "\n"
                "GOLDWYN,01,HB123,PED1\n"
                "O\x92" "BRIEN\x92S BULL,X1,HB9,1234567890123\n"   // the list's own code page
                "OTHER,1,HB123,PED2\n");
    }
    // No program opens the report: the user is told the file that holds it.
    QStringList opened;
    ui::SetFileViewer([&](const QString& p) {
        opened << p;
        return false;
    });
    vb::Dictionary dic;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        EXPECT_TRUE(LoadSemenList(bulls, &dic, false));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].title, xavora::g->g_strProgName + " - Semen List Anomalies");
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(dialogs.Asked()[1].prompt,
                  QStringLiteral("No program could be started to show the anomalies of the SemenList.Ulv file.\n\n"
                                 "They are in the file ") +
                      opened[0] + QLatin1Char('.'));
    }
    // The viewer holds a reference to the local list, so it must not outlive this test.
    ui::SetFileViewer({});
    ASSERT_EQ(bulls->RecordCount(), 2);
    bulls->MoveFirst();
    EXPECT_EQ(vb::NzStr(bulls->Fields("PedName").Value()), QStringLiteral("GOLDWYN"));
    EXPECT_EQ(bulls->Fields("BreedCode").Value().ToLong(), 1);
    // The first line keeps a shared herd-book number; the other keys follow.
    EXPECT_EQ(vb::NzStr(dic.Item(vb::Variant(QStringLiteral("HB123"))).ArrayRef().at(1)), QStringLiteral("GOLDWYN"));
    // This key joins pedigree number and breed code; the code 01 has become 1.
    EXPECT_EQ(vb::NzStr(dic.Item(vb::Variant(QStringLiteral("PED1|1"))).ArrayRef().at(2)), QStringLiteral("1"));
    EXPECT_TRUE(dic.Exists(vb::Variant(QStringLiteral("OTHER"))));
    EXPECT_FALSE(dic.Exists(vb::Variant(QStringLiteral("O\u2019BRIEN\u2019S BULL"))));

    ASSERT_EQ(opened.size(), 1);
    const QString report = vb::ReadTextLines(home.filePath("SemenFileErrors.txt")).join("\n");
    EXPECT_EQ(report, QStringLiteral("Errors within the Semen.ulv file\n\nError for Pedegree name O\u2019BRIEN\u2019S BULL\n"
                                     "\tBreed Code is non numeric\n\tPedegree Number is longer than 12 Characters"));
    // Quiet: no box, nothing opened.
    opened.clear();
    ui::SetFileViewer([&](const QString& p) {
        opened << p;
        return true;
    });
    EXPECT_TRUE(LoadSemenList(bulls, nullptr, true));
    EXPECT_TRUE(opened.isEmpty());
    ui::SetFileViewer({});
}

// The list saved again as UTF-8, with the byte-order mark or without: the
// same bulls under the same names.
TEST(SemenList, TheListIsReadInTheFormItWasWrittenIn)
{
    xavtest::ProgramFolder home;
    const QString text = QStringLiteral("O\u2019BRIEN\u2019S BULL,1,HB9,PED9\r\nGOLDWYN,01,HB123,PED1\r\n");
    // Without the mark, only the bytes themselves tell UTF-8 from the code page.
    for (const QByteArray& bytes : {vb::ToCp1252(text), "\xEF\xBB\xBF" + text.toUtf8(), text.toUtf8()}) {
        // The trace names the failing form: 4f9242 for the code page, efbbbf for the mark, 4fe280
        // for bare UTF-8.
        SCOPED_TRACE(bytes.left(3).toHex().toStdString());
        {
            QFile f(home.filePath("SemenList.ulv"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        std::shared_ptr<jet::ado::Recordset> bulls;
        vb::Dictionary dic;
        ASSERT_TRUE(LoadSemenList(bulls, &dic, true));
        ASSERT_EQ(bulls->RecordCount(), 2);
        bulls->MoveFirst();
        // Rows keep the file's order, not the alphabet's, so O'BRIEN comes before GOLDWYN.
        EXPECT_EQ(vb::NzStr(bulls->Fields("PedName").Value()), QStringLiteral("O\u2019BRIEN\u2019S BULL"));
        EXPECT_EQ(vb::NzStr(dic.Item(vb::Variant(QStringLiteral("HB9"))).ArrayRef().at(1)),
                  QStringLiteral("O\u2019BRIEN\u2019S BULL"));
    }
}

} // namespace

} // namespace HerdNumbers_tests
