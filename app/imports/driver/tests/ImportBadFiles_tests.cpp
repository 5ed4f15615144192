// Files an import cannot read: an empty file, a binary file and another
// type's file taken by the parlour, EDI-DAP and pedigree imports, a parlour
// file whose definition line is malformed and files whose last line is cut
// short.  The user is told why, in one message, and nothing is written: no
// customer made, no number handed out, no animal.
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
};

TEST_F(ImportBadFiles, AFileWithNothingToReadWritesNothingAndSaysSo)
{
    const QString noRecords =
        QStringLiteral("No records were found in the selected file.\r\nPlease select another file and try again.");
    const QString empty = WriteBytes(QStringLiteral("empty.txt"), QByteArray());
    static const char kBinary[] = "\x00\x01\xff\xfe\x7f" "PK\x03\x04\x00\x00\r\n\x9c";
    const QString binary = WriteBytes(QStringLiteral("binary.dat"), QByteArray(kBinary, sizeof kBinary - 1));
    const QString cdl = xavtest::cdl::WriteFile(QDir(home.path()),
                                                {xavtest::cdl::Animal(QStringLiteral("7"), QStringLiteral("UK123456100007"),
                                                                      QStringLiteral("20160301"))});
    struct Case {
        int type;
        const char* name;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {CImportFile::kWestfalia, "parlour, empty", empty, noRecords},
        {CImportFile::kWestfalia, "parlour, binary", binary, noRecords},
        {CImportFile::kWestfalia, "parlour, milk-recording file", cdl, noRecords},
        {CImportFile::kEDIDAP, "EDI-DAP, empty", empty, noRecords},
        {CImportFile::kEDIDAP, "EDI-DAP, binary", binary, noRecords},
        {CImportFile::kEDIDAP, "EDI-DAP, milk-recording file", cdl, noRecords},
        {CImportFile::kBreedPlan, "pedigree, empty", empty, noRecords},
        {CImportFile::kBreedPlan, "pedigree, binary", binary, noRecords},
        {CImportFile::kBreedPlan, "pedigree, milk-recording file", cdl, noRecords},
        {CImportFile::kLely, "Lely, empty", empty, noRecords},
        {CImportFile::kLely, "Lely, binary", binary, noRecords},
        {CImportFile::kLely, "Lely, milk-recording file", cdl, noRecords},
        {CImportFile::kDairymaster, "Dairymaster, empty", empty, QStringLiteral("Invalid Norvell import file.")},
        {CImportFile::kDairymaster, "Dairymaster, binary", binary, QStringLiteral("Invalid Norvell import file.")},
        {CImportFile::kDairymaster, "Dairymaster, milk-recording file", cdl, QStringLiteral("Invalid Norvell import file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Written();
        EXPECT_EQ(Shown(c.type, c.file).join(u'|').toStdString(), c.message.toStdString());
        EXPECT_EQ(Written().toStdString(), before.toStdString());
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
