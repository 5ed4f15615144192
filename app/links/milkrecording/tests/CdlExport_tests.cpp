// The CDL export on a small herd: the file's record kinds in order, its
// lines field by field, the lactations cut from calvings and dry-offs, the
// refusals and messages, the pack, and the file read back by the import of
// CDL files into a fresh data set.
#include "app/ui/FileViewer.h"
#include "app/links/milkrecording/CdlExport.h"
#include "app/links/milkrecording/CdlRecords.h"

#include "app/Globals.h"
#include "app/imports/readers/tests/CdlFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "app/tests/CsvReadBack.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using xavtest::cdl::Animal;
using xavtest::cdl::kHerd;
using xavtest::cdl::Rec;

const QString kCowA = QStringLiteral("UK123456200001");
const QString kCowB = QStringLiteral("UK123456200002");
const QString kHeifer = QStringLiteral("UK123456200003");

// An event of a cow of herd 1 in the record layout that carries the animal
// in fields 5 to 8.
QString Event(const char* code, const QString& line, const QString& tag, const char* date, const QString& id)
{
    return Rec("091005", 8, {{1, line}, {2, QString::fromLatin1(code)}, {3, QString::fromLatin1(date)}, {4, kHerd},
                             {5, tag}, {6, QStringLiteral("1")}, {7, id}});
}
QString Calving(const QString& line, const QString& tag, const char* date, const QString& id)
{
    return Rec("990011", 15, {{1, line}, {2, QString::fromLatin1(date)}, {10, kHerd}, {11, tag}, {12, QStringLiteral("1")},
                              {13, QStringLiteral("1")}, {14, id}});
}
QString Recording(const QString& line, const QString& tag, const char* date, const QString& id, const char* kg)
{
    return Rec("990005", 20, {{1, line}, {5, QStringLiteral("3.3")}, {6, QStringLiteral("120")}, {7, QStringLiteral("4.6")},
                              {8, QStringLiteral("4.1")}, {9, tag}, {10, QString::fromLatin1(date)}, {11, kHerd},
                              {14, QStringLiteral("1")}, {15, id}, {17, QString::fromLatin1(kg)}, {18, QStringLiteral("0")},
                              {19, QStringLiteral("0")}});
}

// The herd the tests export: two cows and a heifer, calvings, events,
// movements and milk recordings, loaded through the import of CDL files.
QStringList SmallHerd()
{
    return {
        Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
        Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {5, QStringLiteral("1")}, {17, QStringLiteral("1")}}),
        Animal(QStringLiteral("1"), kCowA, QStringLiteral("20160301"),
               {{3, QStringLiteral("20160301")}, {4, QStringLiteral("2")}, {7, QStringLiteral("F")},
                {17, QStringLiteral("Home Farm Daisy")}, {19, QStringLiteral("1")}}),
        Animal(QStringLiteral("2"), kCowB, QStringLiteral("20170415"),
               {{3, QStringLiteral("20170415")}, {4, QStringLiteral("1")}, {7, QStringLiteral("F")}}),
        Animal(QStringLiteral("3"), kHeifer, QStringLiteral("20200301"),
               {{3, QStringLiteral("20200301")}, {7, QStringLiteral("F")}, {13, kCowA}}),
        Calving(QStringLiteral("1"), kCowA, "20190301", QStringLiteral("1")),
        Calving(QStringLiteral("1"), kCowA, "20200301", QStringLiteral("1")),
        Calving(QStringLiteral("2"), kCowB, "20200601", QStringLiteral("2")),
        Event("55", QStringLiteral("1"), kCowA, "20200115", QStringLiteral("1")),
        Event("76", QStringLiteral("1"), kCowA, "20200510", QStringLiteral("1")),
        Event("73", QStringLiteral("2"), kCowB, "20201010", QStringLiteral("2")),
        Rec("990008", 8, {{1, QStringLiteral("2")}, {2, QStringLiteral("20200720")}, {4, kHerd}, {5, kCowB},
                          {6, QStringLiteral("1")}, {7, QStringLiteral("2")}}),
        Rec("990007", 9, {{1, QStringLiteral("3")}, {2, QStringLiteral("20210101")}, {4, QStringLiteral("250")},
                          {5, kHerd}, {6, kHeifer}, {7, QStringLiteral("1")}, {8, QStringLiteral("3")}}),
        Recording(QStringLiteral("1"), kCowA, "20200410", QStringLiteral("1"), "30"),
        Recording(QStringLiteral("2"), kCowB, "20200410", QStringLiteral("2"), "20"),
        Recording(QStringLiteral("1"), kCowA, "20200510", QStringLiteral("1"), "28"),
        Recording(QStringLiteral("2"), kCowB, "20200710", QStringLiteral("2"), "25"),
    };
}

class CdlExportTest : public xavtest::ImportRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ImportRunTest::SetUp());
        xavora::g->g_strProgVerNo = QStringLiteral("7.2.1");
        // The dairy herd's default breed, the one of milk-recording number 1.
        const QString breed = Text("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1");
        ASSERT_FALSE(breed.isEmpty());
        Run(QStringLiteral("UPDATE StockTypes SET STDFBreed = '%1' WHERE STType = 'B1'").arg(breed));
        WriteSemenList({});
        ASSERT_NO_FATAL_FAILURE(Import(3, xavtest::cdl::WriteFile(QDir(dir.path()), SmallHerd()), false));
    }
    void WriteSemenList(const QStringList& lines)
    {
        QFile f(home.filePath(QStringLiteral("SemenList.ulv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("# bulls\r\n") + lines.join(QStringLiteral("\r\n"))).toLatin1());
    }
    QString OutPath() const { return dir.filePath(QStringLiteral("out.dat")); }
    // Runs the export of B1 and answers every message with the answer given;
    // the lines of the file, empty when none was written.
    QStringList Export(bool numberUnnumbered = true, int answer = forms::vbOK)
    {
        dialogs.reset();
        dialogs = std::make_unique<forms::ScriptedDialogs>();
        for (int i = 0; i < 3; ++i) dialogs->Answer(answer);
        NMR_Handling::ProcessCDLExport(OutPath(), QStringLiteral("B1"), false, numberUnnumbered, false);
        return FileLines(OutPath());
    }
    static QStringList FileLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QString text = vb::FromCp1252(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    static QStringList Of(const QStringList& lines, const char* code)
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(QString::fromLatin1(code) + QLatin1Char(','))) out << l;
        return out;
    }
    // The line of that code whose field holds the value.
    static QStringList Fields(const QStringList& lines, const char* code, int field, const QString& value)
    {
        for (const QString& l : Of(lines, code)) {
            const QStringList f = l.split(QLatin1Char(','));
            if (f.value(field) == value) return f;
        }
        return {};
    }
    long IdOf(const QString& tag) { return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(tag)); }
    QStringList Prompts() const
    {
        QStringList out;
        for (const auto& r : dialogs->Asked()) out << r.prompt;
        return out;
    }
    std::unique_ptr<forms::ScriptedDialogs> dialogs;
};

TEST_F(CdlExportTest, RecordKindsComeInFileOrderWithTheHeaderFirst)
{
    const QStringList lines = Export();
    ASSERT_FALSE(lines.isEmpty()) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^990001,DD002,,20210601,\\d{6},0,Xavora,,7\\.2\\.1,,,,$"))
                    .match(lines.front())
                    .hasMatch())
        << lines.front().toStdString();
    // The codes in the order they first appear, each kind in one block.
    QStringList order;
    for (const QString& l : lines) {
        const QString code = l.left(6);
        if (order.isEmpty() || order.last() != code) order << code;
    }
    const QStringList expected = {"990001", "091006", "091007", "990002", "091005", "990011", "990004",
                                  "990008", "990007", "990005", "091003", "091008", "091017"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Of(lines, "091017").size(), 99);
    EXPECT_EQ(lines.back(), QStringLiteral("091017,99,OTHER BREEDS (SHEEP),OS") + QString(35, QLatin1Char(',')));
    EXPECT_EQ(Of(lines, "990002").size(), 3);
}

TEST_F(CdlExportTest, AnimalLinesCarryTheirNumberHerdAndParents)
{
    const QStringList lines = Export();
    const QString idA = QString::number(IdOf(kCowA));
    const QStringList a = Fields(lines, "990002", 10, kCowA);
    ASSERT_EQ(a.size(), 33) << lines.join('\n').toStdString();
    EXPECT_EQ(a[1], QStringLiteral("1"));             // the management code
    EXPECT_EQ(a[4], QStringLiteral("2"));
    EXPECT_EQ(a[6], QStringLiteral("Home Farm Daisy"));
    EXPECT_EQ(a[7], QStringLiteral("F"));
    EXPECT_EQ(a[8], QStringLiteral("20160301"));
    EXPECT_EQ(a[16], QStringLiteral("000123456"));    // no milk-recording herd number: the herd mark
    EXPECT_EQ(a[17], QStringLiteral("Home Farm Daisy"));
    EXPECT_EQ(a[24], QStringLiteral("1"));
    EXPECT_EQ(a[25], idA);
    EXPECT_EQ(a[28], QStringLiteral("1"));            // alive
    const QStringList heifer = Fields(lines, "990002", 10, kHeifer);
    ASSERT_EQ(heifer.size(), 33);
    EXPECT_EQ(heifer[13], kCowA);                     // dam ear tag

    const QStringList address = Of(lines, "091007").value(0).split(QLatin1Char(','));
    ASSERT_EQ(address.size(), 12);
    EXPECT_EQ(address[2], QStringLiteral("CC"));
    EXPECT_EQ(address[11], QStringLiteral("1"));

    const QStringList herd = Of(lines, "091006").value(0).split(QLatin1Char(','));
    ASSERT_EQ(herd.size(), 20);
    EXPECT_EQ(herd[1], QStringLiteral("000123456"));
    EXPECT_EQ(herd[4], QStringLiteral("123456"));
    EXPECT_EQ(herd[17], QStringLiteral("1"));
}

// The recorder splits each line at every comma and reads it in the Windows
// code page: the keeper's name and address with commas and curly quotes keep
// every field of the address line in its column.
TEST_F(CdlExportTest, AKeepersNameWithCommasKeepsTheAddressLineInItsColumns)
{
    const long keeper = Long(QStringLiteral("SELECT STNAID FROM StockTypes WHERE STType = 'B1'"));
    ASSERT_GT(keeper, 0);
    Run(QStringLiteral("UPDATE Customers SET NABusName = %1, NAAdd1 = %2 WHERE NAID = %3")
            .arg(ulvshared::SqlQuote(QStringLiteral("Smith, Sons")),
                 ulvshared::SqlQuote(QStringLiteral("O\u2019Brien\u2019s Yard, Moor Lane")))
            .arg(keeper));
    ASSERT_FALSE(Export().isEmpty());
    QFile f(OutPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList address;
    for (const QStringList& row : xavtest::CsvRows(f.readAll()))
        if (row.value(0) == QLatin1String("091007")) address = row;
    ASSERT_EQ(address.size(), 12) << address.join(u'|').toStdString();
    EXPECT_EQ(address[3], QStringLiteral("Smith Sons"));
    EXPECT_EQ(address[5], QStringLiteral("O\u2019Brien\u2019s Yard Moor Lane"));
    EXPECT_EQ(address[11], QStringLiteral("1"));
}

// The recorder splits each line at every comma and takes no quotes: a comma
// in any text field the file carries (the keeper's name, address and
// telephone, the herd's name, an animal's names, numbers and tags, a sire's
// name, ear tag and herd book number) is taken out and nothing else changes:
// the file is the one written for the same texts without their commas, with
// the quote, ’ and € as they stand, and every line read back by a CSV reader
// has the fields it has there.
TEST_F(CdlExportTest, ACommaInAnyTextFieldIsTakenOutAndEveryFieldKeepsItsColumn)
{
    const long keeper = Long(QStringLiteral("SELECT STNAID FROM StockTypes WHERE STType = 'B1'"));
    ASSERT_GT(keeper, 0);
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd, LSName, LSPedNo) "
        "VALUES (950, 'B1', 'UK999999100001', 'B', 'R', 'Big Bull', 'HB123')");
    Run(QStringLiteral("UPDATE Livestock SET LSSireID = 950 WHERE LSIDNo = %1").arg(IdOf(kCowA)));
    // A line break typed in an address (it would end the line) becomes a blank.
    auto fill = [&](const QString& comma, const QString& lineBreak) {
        const QString text = QStringLiteral("Smith%1 \"Top\" O\u2019Brien \u20ac").arg(comma);
        const QString q = ulvshared::SqlQuote(text);
        Run(QStringLiteral("UPDATE Customers SET NABusName = %1, NAAdd1 = %1, NAAdd2 = %2, NAVillage = %1, NATown = %1, "
                           "NACounty = %1, NAPostCode = %3, NAHomeTel = %4 WHERE NAID = %5")
                .arg(q, ulvshared::SqlQuote(QStringLiteral("Moor%1Lane").arg(lineBreak)),
                     ulvshared::SqlQuote(QStringLiteral("BT1%1 1AA").arg(comma)),
                     ulvshared::SqlQuote(QStringLiteral("01234%1 567890").arg(comma)))
                .arg(keeper));
        Run(QStringLiteral("UPDATE StockTypes SET STName = %1 WHERE STType = 'B1'").arg(q));
        Run(QStringLiteral("UPDATE Livestock SET LSName = %1, LSPedNo = %2, LSEID = %3 WHERE LSIDNo IN (%4, 950)")
                .arg(q, ulvshared::SqlQuote(QStringLiteral("HB%1 77").arg(comma)),
                     ulvshared::SqlQuote(QStringLiteral("826%1 0001").arg(comma)))
                .arg(IdOf(kCowA)));
        Run(QStringLiteral("UPDATE Livestock SET LSEarTag = %1 WHERE LSIDNo = 950")
                .arg(ulvshared::SqlQuote(QStringLiteral("UK9999%1 99100001").arg(comma))));
    };
    auto written = [&] {
        const QStringList lines = Export();
        QFile f(OutPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The header's first line carries the time of the run.
        return std::make_pair(lines.mid(1), xavtest::CsvRows(f.readAll()));
    };
    fill(QString(), QStringLiteral("  "));
    const auto [plain, plainRows] = written();
    fill(QStringLiteral(","), QStringLiteral("\r\n"));
    const auto [lines, rows] = written();
    ASSERT_FALSE(plain.isEmpty()) << Prompts().join(u'|').toStdString();
    EXPECT_EQ(lines, plain);
    ASSERT_EQ(rows.size(), plainRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), plainRows[i].size()) << rows[i].join(u'|').toStdString();
    // The texts are there, each whole in its column.
    const QStringList address = Fields(lines, "091007", 2, QStringLiteral("CC"));
    ASSERT_EQ(address.size(), 12);
    EXPECT_EQ(address[3], QStringLiteral("Smith \"Top\" O\u2019Brien \u20ac"));
    EXPECT_EQ(address[6], QStringLiteral("Moor  Lane"));
    EXPECT_EQ(address[10], QStringLiteral("01234 567890"));
    const QStringList sire = Of(lines, "091010").value(0).split(u',');
    ASSERT_EQ(sire.size(), 10) << sire.join(u'|').toStdString();
    EXPECT_EQ(sire[4], QStringLiteral("UK9999 99100001"));
    EXPECT_EQ(sire[7], QStringLiteral("Smith \"Top\" O\u2019Brien \u20ac"));
}

TEST_F(CdlExportTest, EventsCalvingsLactationsAndRecordingsFieldByField)
{
    const QStringList lines = Export();
    const QString idA = QString::number(IdOf(kCowA));
    // Events then movements, each in date order; the birth is a movement.
    QStringList codesA;
    for (const QString& l : Of(lines, "091005"))
        if (l.endsWith(QLatin1Char(',') + idA)) codesA << l.section(QLatin1Char(','), 2, 3);
    EXPECT_EQ(codesA, (QStringList{"55,20200115", "76,20200510", "10,20160301"}));

    // Calving numbers count the cow's calvings in date order.
    QStringList calvings;
    for (const QString& l : Of(lines, "990011"))
        if (l.endsWith(QLatin1Char(',') + idA)) calvings << l.section(QLatin1Char(','), 2, 2) + '#' + l.section(',', 12, 12);
    EXPECT_EQ(calvings, (QStringList{"20190301#1", "20200301#2"}));

    // Lactations: the first ends on the dry-off, the second runs to the working date.
    QStringList lactations;
    for (const QString& l : Of(lines, "990004")) {
        const QStringList f = l.split(QLatin1Char(','));
        ASSERT_EQ(f.size(), 34);
        if (f[27] != idA) continue;
        lactations << f[2] + '-' + f[17] + '#' + f[5] + " len " + f[11] + " +304 " + f[4];
    }
    EXPECT_EQ(lactations, (QStringList{"20190301-20200115#1 len 321 +304 20191230",
                                       "20200301-20210601#2 len 458 +304 20201230"}));
    // The figures of the running lactation: kg of protein, fat and lactose
    // (whole and 305 days), kg, 305-day kg, tests, cell counts, three-times milkings.
    EXPECT_EQ(Fields(lines, "990004", 2, QStringLiteral("20200301")).join(','),
              "990004,1,20200301,,20201230,2,424.91,284.46,527.92,353.42,12876.0,458,8620.0,2,592.30,396.52,,20210601,2,19,,,"
              "0,0,000123456," + kCowA + ",1," + idA + ",,,28,,,2");

    // Only recordings on herd recording dates: both 10 April lines and 10 May, 10 July.
    const QStringList rec = Fields(lines, "990005", 15, idA);
    ASSERT_EQ(rec.size(), 20);
    EXPECT_EQ(rec[5], QStringLiteral("3.3"));
    EXPECT_EQ(rec[8], QStringLiteral("4.1"));
    EXPECT_EQ(rec[10], QStringLiteral("20200410"));
    EXPECT_EQ(rec[12], QStringLiteral("0"));
    EXPECT_EQ(rec[16], QStringLiteral("30"));
    EXPECT_EQ(Of(lines, "990005").size(), 4);
    // No bulk tank: one sample line of each form per herd recording date.
    EXPECT_EQ(Of(lines, "091003").size(), 3);
    EXPECT_EQ(Of(lines, "091003").value(0), QStringLiteral("091003,000123456,20200410,1,1,,,,,,"));
    EXPECT_EQ(Of(lines, "091008").value(0), QStringLiteral("091008,000123456,20200410,,,,,,1") + QString(12, ','));
}

TEST_F(CdlExportTest, LactationsAreCutAtTheNextCalvingAndADryOffWithoutCalvingIsIgnored)
{
    const long idB = IdOf(kCowB);
    const long dryItem = Long("SELECT DSIDNo FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo WHERE DSFixed = 'D'");
    const long calvingItem = Long("SELECT DSIDNo FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo WHERE DSFixed = 'B'");
    ASSERT_GT(dryItem, 0);
    ASSERT_GT(calvingItem, 0);
    auto use = [&](long item, const char* date, const char* desc) {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDesc) "
                           "VALUES ('%5', %1, 'B1', %2, 'U', #%3#, '%4')")
                .arg(item)
                .arg(idB)
                .arg(QString::fromLatin1(date), QString::fromLatin1(desc),
                     Text(QStringLiteral("SELECT DSIDType FROM Deadstock WHERE DSIDNo = %1").arg(item))));
    };
    use(dryItem, "01/10/2020", "Barren cow");   // before her first calving: no lactation
    use(calvingItem, "03/01/2021", "");         // a second calving, no dry-off between
    const QStringList lines = Export();
    QStringList lactations;
    for (const QString& l : Of(lines, "990004"))
        if (l.section(',', 27, 27) == QString::number(idB))
            lactations << l.section(',', 2, 2) + '-' + l.section(',', 17, 17);
    EXPECT_EQ(lactations, (QStringList{"20200601-20210228", "20210301-20210601"}));
    const QStringList b = Fields(lines, "990002", 10, kCowB);
    ASSERT_EQ(b.size(), 33);
    EXPECT_EQ(b[21], vb::Variant(vb::DateSerial(2020, 1, 10)).ToString());   // latest barren date
    EXPECT_FALSE(Fields(lines, "091005", 3, QStringLiteral("20200110")).isEmpty());
    EXPECT_EQ(Fields(lines, "091005", 3, QStringLiteral("20200110")).value(2), QStringLiteral("67"));
}

TEST_F(CdlExportTest, BulkTankRowsGiveVolumesAndSamplesOnTheHerdRecordingDates)
{
    // The tank (vat 1) with a collection on the first recording date, its
    // bacteria count not set, and one on a day that is no recording date.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd) VALUES (960, 'M1', 'TANK', 'C', '')");
    Run("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount) "
        "VALUES (9001, 960, #04/10/2020#, 1000, 200, 0, 4.1, 3.25, 4.6, 150)");
    Run("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, MACellCount, MATBC) "
        "VALUES (9002, 960, #04/12/2020#, 900, 0, 0, 4, 3, 4, 100, 20)");
    const QStringList lines = Export();
    EXPECT_EQ(Of(lines, "091011"),
              (QStringList{"091011,000123456,20200410,1,1200", "091011,000123456,20200412,1,900"}));
    EXPECT_EQ(Of(lines, "091003"), (QStringList{"091003,000123456,20200410,1,,,,3.25,150,4.60,4.10",
                                                "091003,000123456,20200510,1,1,,,,,,",
                                                "091003,000123456,20200710,1,1,,,,,,"}));
    EXPECT_EQ(Of(lines, "091008").value(0),
              QStringLiteral("091008,000123456,20200410,,,,,,1,4.10,3.25,4.60,150") + QString(8, ','));
}

TEST_F(CdlExportTest, SiresAndServicesTakeTheSemenListDetails)
{
    // A reference bull, sire of cow A, linked from two semen items sold
    // under one AI code; the semen list knows that code.
    WriteSemenList({QStringLiteral("LIST NAME OF THE BULL,1,H1234,HB999")});
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd, LSName, LSPedNo) "
        "VALUES (950, 'B1', 'UK999999100001', 'B', 'R', 'Big Bull', 'HB123')");
    Run(QStringLiteral("UPDATE Livestock SET LSSireID = 950 WHERE LSIDNo = %1").arg(IdOf(kCowA)));
    for (int item : {5000, 5001})
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSAddInfo1, DSUserRef, DSLTypeUse) "
                           "VALUES (%1, 'ZI', 'Big Bull %1', '950', 'H1234', '')")
                .arg(item));
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) "
                       "VALUES ('ZI', 5001, 'B1', %1, 'U', #05/20/2020#)")
            .arg(IdOf(kCowA)));
    const QStringList lines = Export();
    const QString idA = QString::number(IdOf(kCowA));
    EXPECT_EQ(Of(lines, "990009"),
              QStringList{"990009,1,20200520,1,HB999,,,000123456," + kCowA + ",1," + idA + ",950"});
    const QStringList a = Fields(lines, "990002", 10, kCowA);
    ASSERT_EQ(a.size(), 33);
    EXPECT_EQ(a[12], QStringLiteral("HB999"));
    EXPECT_EQ(a[18], QStringLiteral("1"));
    EXPECT_EQ(a[29], QStringLiteral("950"));
    // One sire line and one link line per semen item, links after all sires;
    // a reference bull has no status letter.
    const QString sire = QStringLiteral("091010,1,HB999,1,UK999999100001,,LIST NAME OF THE BULL,LIST NAME OF THE BULL,,950");
    const QString link = QStringLiteral("091015,1,HB999,,,950,H1234");
    EXPECT_EQ(Of(lines, "091010"), (QStringList{sire, sire}));
    EXPECT_EQ(Of(lines, "091015"), (QStringList{link, link}));
    EXPECT_LT(lines.lastIndexOf(sire), lines.indexOf(link));
}

TEST_F(CdlExportTest, RefusalsAndMessagesLeaveNoFile)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool numbering;
        QStringList messages;
    } cases[] = {
        // Each case keeps what the one before it did.  No program opens the
        // error report: the user is told the file that holds it.
        {"numbering off", [this] { Run("UPDATE Livestock SET LSMgtCode = ''"); }, false,
         {"The CDL Export failed and an error report was produced.\nWould you like to view this report now?",
          "No program could be started to show the animals the CDL Export rejected.\n\nThey are in the file %1."}},
        {"no animals", [this] { Run("UPDATE Livestock SET LSIDType = 'B9' WHERE LSIDType = 'B1'"); }, true,
         {"There are no animals to export"}},
        {"no semen list", [this] { QFile::remove(home.filePath("SemenList.ulv")); }, true,
         {"ERROR: HUKI bull list not loaded - Cannot calculate sire breeds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QString viewed;
        ui::SetFileViewer([&](const QString& p) {
            viewed = p;
            return false;
        });
        EXPECT_TRUE(Export(c.numbering, forms::vbYes).isEmpty());
        EXPECT_FALSE(QFile::exists(OutPath()));
        QStringList expected = c.messages;
        if (expected.size() > 1) expected[1] = expected[1].arg(viewed);
        EXPECT_EQ(Prompts(), expected);
        ui::SetFileViewer({});
        if (!c.numbering) {
            const QStringList log = FileLines(viewed);
            ASSERT_FALSE(log.isEmpty());
            EXPECT_EQ(log.value(0), QStringLiteral("# FILE TYPE = CDL"));
            EXPECT_TRUE(log.contains(QString::number(IdOf(kHeifer)) + QLatin1Char('|') + kHeifer + QStringLiteral("|||N")));
        }
    }
}

TEST_F(CdlExportTest, ASireOutsideTheSireListStopsTheExport)
{
    // The heifer's sire is a sheep: no cattle bull of the sire list.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd) VALUES (900, 'S1', 'RAM1', 'R', 'R')");
    Run(QStringLiteral("UPDATE Livestock SET LSSireID = 900 WHERE LSIDNo = %1").arg(IdOf(kHeifer)));
    forms::ScriptedDialogs dialogs;
    try {
        NMR_Handling::ProcessCDLExport(OutPath(), QStringLiteral("B1"), false, true, false);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 999001);
        EXPECT_EQ(e.Source(), QStringLiteral("ProcessCDLExport"));
        EXPECT_EQ(e.Description(), QStringLiteral("Failure in Sire Matching"));
    }
    EXPECT_FALSE(QFile::exists(OutPath()));
    EXPECT_TRUE(QDir(dir.path()).entryList({"TEMP_CDL*"}).isEmpty());
}

TEST_F(CdlExportTest, TheWrapperPacksCdlDatIntoTheZipAndReportsErrorsWithoutEnding)
{
    const QString target = dir.filePath(QStringLiteral("cdl.zip"));
    {
        forms::ScriptedDialogs dialogs;
        NMR_Handling::CDLExportWrapper(QStringLiteral("B1"), nullptr, target);
        EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
    }
    const QList<os::ZipEntry> entries = os::zipList(target);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.front().name, QStringLiteral("CDL.DAT"));
    EXPECT_TRUE(os::zipTest(target));
    EXPECT_FALSE(QFile::exists(os::nativePath(os::appPath() + QStringLiteral("\\SPOOL\\CDL.DAT"))));

    // An existing target and the answer No: the old file stays untouched.
    const qint64 before = QFileInfo(target).size();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        NMR_Handling::CDLExportWrapper(QStringLiteral("B1"), nullptr, target);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Overwrite existing file?"));
        EXPECT_EQ(QFileInfo(target).size(), before);
    }
    // Cancel in the save dialog: nothing shown, nothing written.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Cancel();
        NMR_Handling::CDLExportWrapper(QStringLiteral("B1"), nullptr, QString());
        EXPECT_EQ(dialogs.Asked().size(), 1u);
    }
    // A pack that cannot be made: the data file stays and the error is shown.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        NMR_Handling::CDLExportWrapper(QStringLiteral("B1"), nullptr, dir.filePath(QStringLiteral("missing/cdl.zip")));
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("CDL Export Error - ("))) << dialogs.LastAsked().prompt.toStdString();
        EXPECT_TRUE(QFile::exists(os::nativePath(os::appPath() + QStringLiteral("\\SPOOL\\CDL.DAT"))));
    }
    // A stock type whose default breed is missing: an error message, not the end of the program.
    {
        Run("UPDATE StockTypes SET STDFBreed = 'ZZZ' WHERE STType = 'B1'");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes).Answer(forms::vbOK);
        NMR_Handling::CDLExportWrapper(QStringLiteral("B1"), nullptr, target);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("CDL Export Error - (34410) CDLExportWrapper|GetBreedField|")))
            << dialogs.LastAsked().prompt.toStdString();
        // The data file the failed pack left was deleted before this run began.
        EXPECT_FALSE(QFile::exists(os::nativePath(os::appPath() + QStringLiteral("\\SPOOL\\CDL.DAT"))));
    }
}

// The export read back by the import of CDL files into a fresh data set
// gives the same animals, events and recordings where the formats overlap.
TEST_F(CdlExportTest, ReadBackIntoAFreshDataSetGivesTheSameHerd)
{
    // A name with the code page's quotes goes out and comes back as written.
    Run(QStringLiteral("UPDATE Livestock SET LSName = %1 WHERE LSEarTag = %2")
            .arg(ulvshared::SqlQuote(QStringLiteral("O\u2019Brien\u2019s \u201CDaisy\u201D")), ulvshared::SqlQuote(kCowA)));
    auto snapshot = [this] {
        std::set<QString> rows;
        auto collect = [&](const char* sql) {
            auto rs = db->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList f;
                for (long i = 0; i < rs->Fields().Count(); ++i) f << vb::NzStr(rs->Fields(i).Value());
                rows.insert(QString::fromLatin1(sql).left(12) + f.join('|'));
            }
            rs->Close();
        };
        collect("SELECT LSEarTag, LSDOB, LSSex, LSName FROM Livestock WHERE LSIDType = 'B1' AND LSDeleteInd = ''");
        collect("SELECT DISTINCT L.LSEarTag, D.DSFixed, U.UseDate, U.UseSubType FROM (Usage AS U INNER JOIN Livestock AS L "
                "ON U.UseLSID = L.LSIDNo) INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo WHERE U.UseType = 'U' "
                "AND D.DSFixed IN ('B','D','H','V','Z','L')");
        collect("SELECT L.LSEarTag, M.MoveIDType, M.MoveDate FROM Movements AS M INNER JOIN Livestock AS L "
                "ON M.MoveLSID = L.LSIDNo WHERE M.MoveType = 'M'");
        collect("SELECT L.LSEarTag, M.MADate, M.MAQty1, M.MAFat, M.MAProtein FROM MilkAn AS M INNER JOIN Livestock AS L "
                "ON M.MALSID = L.LSIDNo");
        return rows;
    };
    const std::set<QString> original = snapshot();
    ASSERT_EQ(original.size(), 18u);   // 3 animals, 8 events, 3 births, 4 recordings
    ASSERT_FALSE(Export().isEmpty());
    const QString exported = dir.filePath(QStringLiteral("CDL.DAT"));
    QFile::remove(exported);
    ASSERT_TRUE(QFile::rename(OutPath(), exported));

    // A fresh data set as the tests' set-up makes it, and the file imported.
    xavora::ClearOpenDataSet();
    db.reset();
    const QString fresh = dir.filePath(QStringLiteral("fresh.000"));
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), fresh));
    QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner);
    db = jet::Database::Open(fresh, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 2, 'B1', 'Dairy Cows')");
    Run("UPDATE StockTypes SET STNAID = 1, STAssetNom = 'S2' WHERE STType = 'B1'");
    Run("UPDATE Control SET CFNextNA = 100, CFNextSLGNo = 300, CFNextStockID = 1000");
    VarSet::LoadFertilityDefaultDays();
    ASSERT_NO_FATAL_FAILURE(Import(3, exported, false));
    const std::set<QString> readBack = snapshot();

    std::vector<QString> missing, extra;
    std::set_difference(original.begin(), original.end(), readBack.begin(), readBack.end(), std::back_inserter(missing));
    std::set_difference(readBack.begin(), readBack.end(), original.begin(), original.end(), std::back_inserter(extra));
    for (const QString& m : missing) ADD_FAILURE() << "missing after the round trip: " << m.toStdString();
    for (const QString& e : extra) ADD_FAILURE() << "new after the round trip: " << e.toStdString();
}

TEST(CdlRecords, NumbersNamesAndHeader)
{
    xavtest::ProgramFolder home;
    using NMR_Handling::cdl::AnimalNumbering;
    struct Case {
        const char* mroid;
        long lact;
        const char* tag;
        const char* number;
    } cases[] = {
        {"0042", 0, "UK1", "0042"},               // leading zeros kept
        {"A12B", 3, "UK1", "12"},                 // the first run of digits
        {"12345", 2, "UK1", "9999"},              // above 9999: a calved cow takes the counter
        {"", 1, "UK1", "9998"},                   // the counter goes down
        {"", 0, " UK123456 00042 ", "00042"},     // the tag's last five digits
        {"", 0, "UK12345ABCDE", "0"},             // letters: 0
    };
    AnimalNumbering numbering(true);
    for (const Case& c : cases) {
        QString number;
        EXPECT_TRUE(numbering.Next(QString::fromLatin1(c.mroid), c.lact, QString::fromLatin1(c.tag), number));
        EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.mroid << " " << c.tag;
    }
    AnimalNumbering off(false);
    QString number;
    EXPECT_FALSE(off.Next(QString(), 1, QStringLiteral("UK1"), number));

    using NMR_Handling::cdl::ShortNameWithSeparator;
    EXPECT_EQ(ShortNameWithSeparator(QStringLiteral("Daisy")), QStringLiteral("Daisy,"));
    EXPECT_EQ(ShortNameWithSeparator(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD")),
              QStringLiteral("...KLMNOPQRSTUVWXYZABCD,"));
    EXPECT_EQ(ShortNameWithSeparator(QStringLiteral("Home,Farm")), QStringLiteral("HomeFarm,"));

    EXPECT_EQ(NMR_Handling::cdl::HeaderLine(vb::DateSerial(2021, 3, 20), vb::TimeSerial(9, 5, 7), QStringLiteral("Xavora"),
                                            QStringLiteral("7.2.1")),
              QStringLiteral("990001,DD002,,20210320,090507,0,Xavora,,7.2.1,,,,"));
    const QStringList breeds = NMR_Handling::cdl::BreedTableLines();
    ASSERT_EQ(breeds.size(), 99);
    EXPECT_EQ(breeds[2], QStringLiteral("091017,3,AYRSHIRE,A ") + QString(35, QLatin1Char(',')));
    EXPECT_EQ(breeds[90].section(',', 0, 3), QStringLiteral("091017,91,Goats (LP305),LP"));
}

} // namespace
