// Files an import cannot read: an empty file, a binary file and another
// type's file taken by every import, a parlour file whose definition line is
// malformed and files whose last line is cut short.  The user is told why, in
// one message, and nothing is written: no customer made, no number handed
// out, no animal.
#include "app/imports/readers/tests/AdisFile.h"
#include "app/imports/readers/tests/CdlFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "platform/jet/Database.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using xavtest::AdisFile;

class ImportBadFiles : public xavtest::ImportRunTest {
protected:
    // What an import may write, in a line.
    QString Written()
    {
        return QStringLiteral("customers %1 next %2 animals %3 usages %4 recordings %5")
            .arg(Count(QStringLiteral("Customers")))
            .arg(Long(QStringLiteral("SELECT CFNextNA FROM Control")))
            .arg(Count(QStringLiteral("Livestock")))
            .arg(Count(QStringLiteral("Usage")))
            .arg(Count(QStringLiteral("MilkAn")));
    }
    // The rows of one dump of the data set that the other lacks, each marked
    // "-" (gone) or "+" (new) under its table; empty when the two agree.
    static QString Changed(const QString& before, const QString& after)
    {
        const auto rows = [](const QString& dump) {
            QStringList out;
            QString table;
            for (const QString& line : dump.split(u'\n')) {
                if (line.startsWith(u'[')) table = line;
                else out << table + line;
            }
            return out;
        };
        const QStringList was = rows(before), is = rows(after);
        QStringList changed;
        for (const QString& r : was)
            if (!is.contains(r)) changed << QStringLiteral("-") + r;
        for (const QString& r : is)
            if (!was.contains(r)) changed << QStringLiteral("+") + r;
        if (changed.isEmpty() && before != after) changed << QStringLiteral("rows in another order");
        return changed.join(u'\n');
    }
};

// Every import type given a file it reads no record from: an empty file, a
// binary one, a milk-recording herd file (animals with a calving and a
// recording) given to the other types, and a milk-recording file of a herd
// and no animal.  Each is told in one message, and every table of the data
// set keeps its rows.
TEST_F(ImportBadFiles, EveryImportOfAFileWithNoRecordsLeavesEveryRowAsItWas)
{
    using xavtest::cdl::Rec;
    const QString empty = WriteBytes(QStringLiteral("empty.txt"), QByteArray());
    const QString binary =
        WriteBytes(QStringLiteral("binary.dat"), QByteArray::fromHex("0001fffe7f504b030400000d0a9c00ff0d0a"));
    const QString cdl = xavtest::cdl::WriteFile(
        QDir(home.path()),
        {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
         Rec("091006", 20, {{1, xavtest::cdl::kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}}),
         xavtest::cdl::Animal(QStringLiteral("7"), QStringLiteral("UK123456100007"), QStringLiteral("20160301"),
                              {{4, QStringLiteral("2")}}),
         xavtest::cdl::Animal(QStringLiteral("8"), QStringLiteral("UK123456100008"), QStringLiteral("20170301"),
                              {{3, QStringLiteral("20180101")}, {4, QStringLiteral("1")}, {19, QStringLiteral("HO")}}),
         Rec("990011", 15, {{1, QStringLiteral("7")}, {2, QStringLiteral("20200310")}, {13, QStringLiteral("1")},
                            {14, QStringLiteral("7")}}),
         Rec("990005", 20, {{1, QStringLiteral("7")}, {10, QStringLiteral("20200501")}, {14, QStringLiteral("1")},
                            {15, QStringLiteral("7")}, {17, QStringLiteral("20.5")}})});
    const QString herdOnly = WriteBytes(
        QStringLiteral("HERD.DAT"),
        (Rec("990001", 13, {{1, QStringLiteral("DD002")}}) + QStringLiteral("\r\n") +
         Rec("091006", 20, {{1, xavtest::cdl::kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}}) +
         QStringLiteral("\r\n"))
            .toLatin1());
    const char* const noRecords = "No records were found in the selected file.\r\nPlease select another file and try again.";
    enum Kind { Empty, Binary, Cdl, HerdOnly };
    const QString files[] = {empty, binary, cdl, herdOnly};
    const char* const fileNames[] = {"empty", "binary", "milk-recording file", "milk-recording file of a herd and no animal"};
    // What each type tells of each file (the start of its one message);
    // nullptr where the file is the type's own and has records.
    struct Type {
        int type;
        const char* name;
        const char* told[4];
    };
    const char* const cdlInvalid = "The selected CDL file is invalid for this import.";
    const char* const usage = "The selected usage file is invalid for this import.";
    const char* const icbf = "The selected ICBF file is invalid for this import.";
    const char* const results = "The selected Results file is invalid for this import.";
    const char* const atl = "The selected ATL file is invalid for this import.";
    const char* const notADatabase = "Error - 3343";
    const Type types[] = {
        {CImportFile::kCDLMilkRecording, "milk recording", {cdlInvalid, cdlInvalid, nullptr, noRecords}},
        {CImportFile::kWestfalia, "Westfalia", {noRecords, noRecords, noRecords, noRecords}},
        {CImportFile::kEDIDAP, "EDI-DAP", {noRecords, noRecords, noRecords, noRecords}},
        {CImportFile::kInterherd, "Interherd", {notADatabase, notADatabase, notADatabase, notADatabase}},
        {CImportFile::kUsageCsv, "usage", {usage, usage, usage, usage}},
        {CImportFile::kATL, "ATL parlour", {noRecords, atl, atl, atl}},
        {CImportFile::kDairymaster, "Dairymaster",
         {"Invalid Norvell import file.", "Invalid Norvell import file.", "Invalid Norvell import file.",
          "Invalid Norvell import file."}},
        {CImportFile::kBreedPlan, "pedigree", {noRecords, noRecords, noRecords, noRecords}},
        {CImportFile::kLely, "Lely", {noRecords, noRecords, noRecords, noRecords}},
        {CImportFile::kICBF, "ICBF", {icbf, icbf, icbf, icbf}},
        {CImportFile::kGenericAnimal, "generic animal", {noRecords, noRecords, noRecords, noRecords}},
        {CImportFile::kResults, "results", {results, results, results, results}},
        {CImportFile::kBrisant, "generic event",
         {noRecords, noRecords, "The selected Brisant file is invalid for this import.", noRecords}},
    };
    for (const Type& t : types)
        for (int k : {Empty, Binary, Cdl, HerdOnly}) {
            if (!t.told[k]) continue;
            SCOPED_TRACE(std::string(t.name) + ", " + fileNames[k]);
            const QString before = Dump();
            const QStringList shown = Shown(t.type, files[k]);
            EXPECT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            if (shown.size() == 1) {
                EXPECT_TRUE(shown.front().startsWith(QString::fromLatin1(t.told[k]))) << shown.front().toStdString();
            }
            EXPECT_EQ(Changed(before, Dump()).toStdString(), "");
            EXPECT_EQ(db->TransactionLevel(), 0);
            EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
        }
}

TEST_F(ImportBadFiles, AMalformedDefinitionLineOrACutLastLineIsNamed)
{
    auto herd = [](AdisFile& f) {
        f.Define("786480", {{"00900080", 14}, {"00900070", 6}, {"00900046", 1}, {"00900034", 8}});
        f.Value({QStringLiteral("UK123456100201"), QStringLiteral("201"), QStringLiteral("C"), QStringLiteral("20190101")});
    };
    AdisFile lengthNotANumber;
    lengthNotANumber.Line(QStringLiteral("DN78648000900080X40009000700600"));
    lengthNotANumber.Line(QStringLiteral("VN786480UK123456100201201   "));
    AdisFile codeTwice;
    codeTwice.Define("786480", {{"00900080", 14}, {"00900080", 6}});
    codeTwice.Value({QStringLiteral("UK123456100201"), QStringLiteral("201")});
    AdisFile itemCutShort;
    itemCutShort.Line(QStringLiteral("DN78648000900080140009000"));
    AdisFile lastLineCut;
    herd(lastLineCut);
    lastLineCut.Line(QStringLiteral("VN786480UK123456100202202"));

    struct Case {
        const char* name;
        const AdisFile& file;
        QString said;
        int type = CImportFile::kWestfalia;
    };
    AdisFile milkingsCut;   // not ADIS: the parlour's comma-separated export, its last line cut
    milkingsCut.Line(QStringLiteral("COWID,RECDATE,YIELDAM,YIELDPM"));
    milkingsCut.Line(QStringLiteral("12,01/06/2021,10.5,11.0"));
    milkingsCut.Line(QStringLiteral("13,01/06/2021,9"));
    const Case cases[] = {
        {"a length that is not a number", lengthNotANumber,
         QStringLiteral("Line 1 of the import file is not a valid ADIS definition line")},
        {"a code given twice", codeTwice, QStringLiteral("Line 1 of the import file is not a valid ADIS definition line")},
        {"an item cut short", itemCutShort, QStringLiteral("Line 1 of the import file is not a valid ADIS definition line")},
        {"the last line cut short", lastLineCut,
         QStringLiteral("Line 3, the last line of the import file, is cut short: the file is incomplete.")},
        {"the parlour export's last line cut short", milkingsCut,
         QStringLiteral("Line 3, the last line of the import file, is cut short: the file is incomplete."),
         CImportFile::kDairymaster},
    };
    const QString before = Written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList shown = Shown(c.type, c.file.Write(home.filePath(QStringLiteral("parlour.txt"))));
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.front().contains(c.said)) << shown.front().toStdString();
        EXPECT_EQ(Written().toStdString(), before.toStdString());
    }
}

} // namespace
