// Lameness and mastitis score files: the load into the temporary table and
// the match of its lines with the animals on the farm.
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/tests/OutsideTextForms.h"
#include "app/animals/rules/UsageCsv.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes small score files into the scratch folder, loads them into the temporary table and reads
// that table back with SQL. Write, Load and LoadError are the steps most tests share: put the
// bytes on disk, run the load, then look at the rows or at the error number. The matching test
// adds animals and movements first, because a line finds its animal by line number, date and
// event. The last test uses the same movement helpers to check which enterprise each milk
// recording date is given.
class UsageCsv : public xavtest::MovementDataSetTest {
protected:
    // ASSERT_TRUE leaves only this helper when the file cannot be opened, so the calling test
    // would carry on and fail later at its load.
    void Write(const QString& name, const QByteArray& text)
    {
        // Opening for writing only truncates an older file of that name, and the file is closed
        // when f goes out of scope, so Load sees the full text.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString Load(const QString& name)
    {
        QString table;
        Vorlen::CopyUsageCSVToTable(name, dir.path(), table);
        return table;
    }
    // Asks by the fixed table name and not by the one Load returns, because a load that throws
    // returns no name.
    bool TableExists() { return xavora::DAO_ADO->TempTableExists(Vorlen::UsageCSVTableName()); }
    // Gives 0 when the load succeeds. The text is written only on an error, so it keeps the
    // caller's value otherwise.
    long LoadError(const QString& name, QString* text = nullptr)
    {
        try {
            Load(name);
        } catch (const vb::Error& e) {
            if (text) *text = e.Description();
            return e.Number();
        }
        return 0;
    }
};

TEST_F(UsageCsv, FieldsAreReadByTheirHeaders)
{
    // The empty line and the one with only blanks and commas use up no ID, so the last two records
    // are 2 and 3. Dates are read day first with dots or dashes: 03.04.2009 is 3 April.
    Write("scores.csv",
          "DATE,LINENO,EVENT,SCORE,Note\r\n"
          "03.04.2009,0042,Mastitis,2.34,first\r\n"
          "\r\n"
          " , ,\r\n"
          "31-12-2008,A12,lame,n/a,it's sore\r\n"
          "rubbish,12345678901234,Lame,3\r\n");
    // SCORE, the last event-or-score column, is the one read for the sex.
    const QString table = Load("scores.csv");
    EXPECT_EQ(table, QStringLiteral("TEMP_CSV_USAGE_IMPORTPC1"));
    // 0042 loses its leading zeros, the 14-digit number is cut to its first ten characters, and
    // the last record, a field short, gets an empty note. The apostrophe in "it's sore" must
    // survive the insert.
    EXPECT_EQ(Column("SELECT ID & '|' & EventSex & '|' & [LINENO] & '|' & EVENT & '|' & Note FROM " + table + " ORDER BY ID"),
              (QStringList{"1||42|Mastitis|first", "2||A12|lame|it's sore", "3||1234567890|Lame|"}));
    // A date that cannot be read becomes 01/01/1961 and does not stop the load.
    EXPECT_EQ(Column("SELECT Format([DATE], 'dd/mm/yyyy') FROM " + table + " ORDER BY ID"),
              (QStringList{"03/04/2009", "31/12/2008", "01/01/1961"}));
    // 2.34 is kept to one decimal place as 2.3, and a score that is no number, n/a, becomes -1.
    EXPECT_NEAR(Num("SELECT SCORE FROM " + table + " WHERE ID = 1"), 2.3, 1e-6);
    EXPECT_EQ(Num("SELECT SCORE FROM " + table + " WHERE ID = 2"), -1.0);
    EXPECT_EQ(Num("SELECT SCORE FROM " + table + " WHERE ID = 3"), 3.0);
}

// The same file in the Windows code page, in UTF-8 with the byte-order mark
// and in UTF-8 without it: the first heading is found after the mark, and
// the notes are read as written (a code-page file is no Latin-1 one).
TEST_F(UsageCsv, AFileIsReadAsItWasWritten)
{
    const QString text = QStringLiteral("LINENO,EVENT,Note\r\n42,Mastitis,O\u2019Brien\u2019s \u2013 Si\u00e2n\r\n");
    // Each form overwrites the same file and reloads the table. Finding exactly one row each time
    // also shows that a load replaces the earlier rows and does not add to them.
    for (const auto& c : xavtest::OutsideTextForms(text)) {
        SCOPED_TRACE(c.form);
        Write("scores.csv", c.bytes);
        const QString table = Load("scores.csv");
        // The curly apostrophe is byte 0x92 in the Windows code page but a control character in
        // Latin-1, so a wrong decoding shows up here.
        EXPECT_EQ(Column("SELECT [LINENO] & '|' & EVENT & '|' & Note FROM " + table + " ORDER BY ID"),
                  (QStringList{QStringLiteral("42|Mastitis|O\u2019Brien\u2019s \u2013 Si\u00e2n")}));
    }
}

TEST_F(UsageCsv, EventSexFollowsTheFileName)
{
    // A mastitis file name gives F to both rows whatever their event, and LAME.CSV gives it to
    // neither. With the other two names the event of each row decides, so lameness.csv does not
    // count as a lame file.
    const struct {
        const char* file;
        const char* sexes;
    } cases[] = {{"Mastitis2009.csv", "F,F"}, {"LAME.CSV", ","}, {"scores.csv", "F,"}, {"lameness.csv", "F,"}};
    for (const auto& c : cases) {
        Write(c.file, "LINENO,EVENT\r\n1,MASTITIS\r\n2,Lame\r\n");
        const QString table = Load(c.file);
        // Joining keeps the empty values visible: a lone comma means two rows without a sex.
        EXPECT_EQ(Column("SELECT EventSex FROM " + table + " ORDER BY ID").join(','), QString::fromLatin1(c.sexes)) << c.file;
    }
}

TEST_F(UsageCsv, ShortLinesTakeDefaults)
{
    // The only record has one of four fields. It is still loaded, with the defaults an unreadable
    // date or score would get.
    Write("short.csv", "LINENO,DATE,SCORE,EVENT\r\n7\r\n");
    const QString table = Load("short.csv");
    EXPECT_EQ(Text("SELECT [LINENO] FROM " + table), QStringLiteral("7"));
    EXPECT_EQ(Text("SELECT Format([DATE], 'dd/mm/yyyy') FROM " + table), QStringLiteral("01/01/1961"));
    EXPECT_EQ(Num("SELECT SCORE FROM " + table), -1.0);
    EXPECT_EQ(Text("SELECT EVENT FROM " + table), QString());
}

TEST_F(UsageCsv, BadFilesStopTheLoadAndLeaveNoTable)
{
    // An earlier good load is replaced even when the new one fails.
    Write("good.csv", "LINENO\r\n1\r\n");
    // Only the first bad file meets a table left by a good load. From then on the table is already
    // gone, and the later cases show that none is left half built.
    Load("good.csv");
    ASSERT_TRUE(TableExists());
    const struct {
        const char* file;
        QByteArray text;
        long number;
        const char* description;
    } cases[] = {
        {"blank.csv", "LINENO,,SCORE\r\n1,2,3\r\n", Vorlen::kErrBlankCsvHeader, "Blank Column Header Entered in File"},
        {"empty.csv", "", Vorlen::kErrBlankCsvHeader, "Blank Column Header Entered in File"},
        {"long.csv", "LINENO,SCORE\r\n1,2\r\n3,4,,5\r\n", Vorlen::kErrCsvInvalidColumn,
         "Data entered in invalid column (4) on line 2.\r\n\r\n3,4,,5"},
        {"inject.csv", "LINENO,x] TEXT); DROP TABLE Livestock; --\r\n1,2\r\n", Vorlen::kErrBlankCsvHeader,
         "Invalid Column Header Entered in File (x] TEXT); DROP TABLE Livestock; --)"},
        {"twice.csv", "LINENO,lineno\r\n1,2\r\n", Vorlen::kErrBlankCsvHeader, "Invalid Column Header Entered in File (lineno)"},
        {"own.csv", "LINENO,EventSex\r\n1,2\r\n", Vorlen::kErrBlankCsvHeader, "Invalid Column Header Entered in File (EventSex)"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.text);
        QString text;
        EXPECT_EQ(LoadError(c.file, &text), c.number) << c.file;
        EXPECT_EQ(text, QString::fromLatin1(c.description)) << c.file;
        EXPECT_FALSE(TableExists()) << c.file;
    }
    // 53 is Visual Basic's own number for a file not found, not one of the module's.
    EXPECT_EQ(LoadError("missing.csv"), 53);
    EXPECT_EQ(Long("SELECT Count(*) FROM Livestock"), 0);   // the table the header named is untouched
}

TEST_F(UsageCsv, HasAnyValue)
{
    // Blanks and commas alone are no value, but a blank and a comma inside quotes are.
    EXPECT_FALSE(Vorlen::HasAnyValue(""));
    EXPECT_FALSE(Vorlen::HasAnyValue(" , ,,"));
    EXPECT_TRUE(Vorlen::HasAnyValue("\" , \""));
    EXPECT_TRUE(Vorlen::HasAnyValue(",,x"));
}

TEST_F(UsageCsv, MatchesAnimalsOnTheFarmOnTheDate)
{
    // Deleting first leaves one row for H whether or not the data set already has it. Animal 3 can
    // then count as female.
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'H'");
    Run("INSERT INTO Sex VALUES ('B', 'H', 'Heifer', 'F')");
    // 1: cow 42, on 2009; 2: bull 42 (no mastitis); 3: cow 0042 younger, sold
    // before the second record; 4: cow 43 arrived after the records.
    Animal(1, "BD", D(2004, 1, 1));
    Animal(2, "BD", D(2006, 1, 1), {}, {}, "B");
    Animal(3, "BD", D(2005, 1, 1), {}, {}, "H");
    Animal(4, "BD", D(2004, 1, 1));
    Run("UPDATE Livestock SET LSMgtCode = '42' WHERE LSIDNo IN (1, 2)");
    Run("UPDATE Livestock SET LSMgtCode = '0042' WHERE LSIDNo = 3");
    Run("UPDATE Livestock SET LSMgtCode = '43' WHERE LSIDNo = 4");
    Move(1, "M", "A", D(2008, 1, 1), 1, 0, "BE");
    Move(2, "M", "A", D(2008, 1, 1), 1, 0, "PE");
    Move(3, "M", "A", D(2008, 1, 1), 1, 0, "PE");
    // The sale falls between the records of 1 April and 1 June, so animal 3 can match only the
    // first.
    Move(3, "M", "Y", D(2009, 5, 1), 4, 0, "YE");
    Move(4, "M", "A", D(2010, 1, 1), 1, 0, "PE");
    // Two dates are given so that FirstCalved has to pick the earlier, 1 March 2006.
    Use(1, "U", "", D(2006, 3, 1), 1);
    Use(1, "U", "", D(2007, 4, 1), 1);
    Write("scores.csv",
          "DATE,LINENO,EVENT\r\n"
          "01/04/2009,42,Lame\r\n"
          "01/06/2009,42,Mastitis\r\n"
          "01/06/2009,43,Lame\r\n");
    jet::RecordsetPtr rs;
    Vorlen::MatchUsageCSVToAnimals(rs, "scores.csv", dir.path());
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << vb::NzStr(rs->Fields("ID").Value()) + "|" + vb::NzStr(rs->Fields("LineNo").Value()) + "|" +
                    vb::NzStr(rs->Fields("LSIDNo").Value()) + "|" + vb::Format(rs->Fields("FirstCalved").Value(), "dd/mm/yyyy");
    EXPECT_EQ(rows, (QStringList{"1|42|2|", "1|42|3|", "1|42|1|01/03/2006", "2|42|1|01/03/2006"}));

    Write("nolines.csv", "DATE,SCORE\r\n01/04/2009,2\r\n");
    // Without a LINENO heading there is nothing to match on, so the call throws.
    EXPECT_THROW(Vorlen::MatchUsageCSVToAnimals(rs, "nolines.csv", dir.path()), vb::Error);
}

} // namespace

namespace {

class RecordingEnterprises : public xavtest::MovementDataSetTest {};

TEST_F(RecordingEnterprises, EachDateTakesTheEnterpriseOfARecordedCow)
{
    Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME)");
    // 1 bought into BD, moved to B2 by an enterprise move; 2 bought into BD;
    // 3 only ever sold (no arrival that counts).
    for (int i = 1; i <= 3; ++i) Animal(i, "BD", D(2015, 1, 1));
    Move(1, "M", "A", D(2019, 1, 1), 1, 0, "PE");
    // Jet reads date literals month first, so this is 1 June. The asterisks in MoveDocNo set it
    // apart from the next movement, which would otherwise make August B3.
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo, MoveIDType) "
        "VALUES ('B2', 1, 'M', 'B', #06/01/2019#, '**BD to B2**', 'TE')");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo, MoveIDType) "
        "VALUES ('B3', 1, 'M', 'B', #07/01/2019#, 'BD to B3', 'TE')");   // not an enterprise move
    Move(2, "M", "A", D(2019, 1, 1), 1, 0, "PE");
    Move(3, "M", "Y", D(2019, 1, 1), 4, 0, "YE");
    const struct {
        long lsid;
        vb::Date date;
    } recordings[] = {{3, D(2019, 2, 1)}, {1, D(2019, 2, 1)}, {2, D(2019, 2, 1)}, {1, D(2019, 8, 1)},
                      {2, D(2019, 8, 1)}, {3, D(2019, 9, 1)}, {1, D(2018, 12, 1)}};
    for (const auto& r : recordings)
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate) VALUES (%1, %2)").arg(r.lsid).arg(Lit(r.date)));
    auto list = Vorlen::LoadRecordingEnterpriseList();
    QStringList rows;
    for (; !list->EOF_(); list->MoveNext())
        rows << vb::Format(vb::Variant(vb::Date{vb::NzDbl(list->Fields("RecDateLong").Value())}), "dd/mm/yyyy") + " " +
                    vb::NzStr(list->Fields("Enterprise").Value());
    // On 1 February animal 3 is passed over and animal 1 gives BD. On 1 August animal 1, recorded
    // before animal 2, gives B2. The other two dates have no row: animal 3 has no arrival, and
    // animal 1 was not there yet in December 2018.
    EXPECT_EQ(rows, (QStringList{"01/02/2019 BD", "01/08/2019 B2"}));
    EXPECT_EQ(Vorlen::BuildRecordingEnterpriseList(), 0);
}

} // namespace
