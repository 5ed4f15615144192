// Results files imported into a fresh data set: cows' recordings and
// Johne's results by line number and ear tag, the lines rejected and why,
// the laboratory's sealed file with its parameter lines.
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ResultsFileTest : public xavtest::ImportRunTest {
protected:
    // Imports the file as a results file; the messages shown, and the
    // rejected lines' texts in key order.
    QStringList Import(const QString& path, QStringList* rejected = nullptr, QStringList* resultRows = nullptr)
    {
        CImportFile imp;
        imp.Init(CImportFile::kResults);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        imp.ImportFileData();
        if (rejected && imp.RejectedLines())
            for (const vb::Variant& k : imp.RejectedLines()->Keys())
                *rejected << k.ToString() + QStringLiteral(" => ") + imp.RejectedLines()->Find(k)->ToString();
        // "file line, line number, ear tag -> animal, its ear tag now"
        if (resultRows)
            for (const auto& r : imp.JohnesResultRows())
                *resultRows << QStringLiteral("%1 %2 %3 -> %4 %5")
                                   .arg(r.fileLine)
                                   .arg(r.bulkTank ? QStringLiteral("tank") : r.lineNo, r.earTag)
                                   .arg(r.lsid)
                                   .arg(r.bulkTank ? QString() : r.revisedEarTag);
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    QStringList Rows(const QString& sql)
    {
        QStringList out;
        for (const auto& row : db->Query(sql).rows) {
            QStringList cells;
            for (const auto& v : row) cells << (v.IsDateType() ? vb::Format(v, QStringLiteral("dd/mm/yyyy")) : vb::NzStr(v));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

TEST_F(ResultsFileTest, RecordingsAndJohnesResultsByLineNumberAndEarTag)
{
    AddCow(501, "12");
    AddCow(502, "13");
    AddCow(503, "14");
    // An earlier result of cow 501 on the first test day is updated, not doubled.
    Run("INSERT INTO JohnesAn (JALSID, JADate, JAValue, JAResult, JAThresholdP) VALUES (501, #06/20/2020#, 0.1, 0, 0.2)");
    const QString path = Write(QStringLiteral("RESULTS.CSV"),
                               {QStringLiteral("HDR,123456,15/06/2020,"),
                                QStringLiteral("LRA,,12,Daisy,4.12345,3.3,4.6,120.4,25.5"),
                                QStringLiteral("LRA,,13,Bella,4.0,3.2,4.5,abc,0"),
                                QStringLiteral("LRA,,14,X,4.0,3.2,4.5,90,20"),
                                QStringLiteral("LRA,,0014,X,4.0,3.2,4.5,90,20"),
                                QStringLiteral("LRA,,,,1,1,1,1,1"),
                                QStringLiteral("ARJ,12,UK123456100501,0.9,+"),
                                QStringLiteral("HRJ,LAB,123456,20/06/2020,S/P,0.3"),
                                QStringLiteral("ARJ,12,UK123456100501,0.45,+"),
                                QStringLiteral("ARJ,,UK999999999999,0.1,-"),
                                QStringLiteral("ARJ,13,,0.2,?"),
                                QStringLiteral("BRJ,1,2,0.05,-"),
                                QStringLiteral("HRJ,LAB,123456,31/02/2020,S/P,0.7"),
                                QStringLiteral("ARJ,13,,0.9,+"),
                                QStringLiteral("HRJ,LAB,123456,01/07/2020"),
                                QStringLiteral("ARJ,,UK123456100501,0.5,NEG")});
    QStringList rejected, resultRows;
    EXPECT_EQ(Import(path, &rejected, &resultRows), QStringList{});
    // Each result line read, with the animal it went to and that animal's ear tag.
    EXPECT_EQ(resultRows, (QStringList{QStringLiteral("9 12 UK123456100501 -> 501 UK123456100501"),
                                       QStringLiteral("11 13  -> 502 UK123456100502"),
                                       QStringLiteral("12 tank  -> 24 "),
                                       QStringLiteral("16  UK123456100501 -> 501 UK123456100501")}));

    EXPECT_EQ(Rows(QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MACellCount FROM MilkAn ORDER BY MALSID")),
              (QStringList{QStringLiteral("501 15/06/2020 25.5 0 0 4.123 120"),
                           QStringLiteral("502 15/06/2020 0 0 0 4 0")}));
    // The bulk tank's result goes on the data set's bulk-tank animal (24).
    EXPECT_EQ(Rows(QStringLiteral("SELECT JALSID, JADate, JAValue, JAResult, JAThresholdP FROM JohnesAn ORDER BY JALSID, JADate")),
              (QStringList{QStringLiteral("24 20/06/2020 0.05 0 0.3"), QStringLiteral("501 20/06/2020 0.45 2 0.3"),
                           QStringLiteral("501 01/07/2020 0.5 0 0.3"), QStringLiteral("502 20/06/2020 0.2 1 0.3")}));
    const QStringList want = {
        QStringLiteral("1|B|L|BLANK|LRA15062020 => No Eartag or Line No. Set|LRA,,,,1,1,1,1,1|0|0"),
        QStringLiteral("1|D|L|14|LRA15062020 => Duplicate|LRA,,14,X,4.0,3.2,4.5,90,20|0|0"),
        QStringLiteral("2|D|L|0014|LRA15062020 => Duplicate|LRA,,0014,X,4.0,3.2,4.5,90,20|0|0"),
        QStringLiteral("1|N|E|,UK999999999999|ARJ20062020 => Unable to match Eartag|UK999999999999|0.1|0"),
    };
    rejected.sort();
    QStringList sortedWant = want;
    sortedWant.sort();
    EXPECT_EQ(rejected.join(u'\n').toStdString(), sortedWant.join(u'\n').toStdString());
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
}

// The laboratory's file: sealed, its parameter lines kept only for the
// udder-health settings and the target; a broken seal refuses the file.
TEST_F(ResultsFileTest, TheLaboratorysSealedFileAndItsParameters)
{
    AddCow(501, "12");
    const QStringList body = {QStringLiteral("HDR,123456,15/06/2020"),
                              QStringLiteral("LRA,,12,Daisy,4.1,3.3,4.6,120,,10"),
                              QStringLiteral("TARGET = 150"),
                              QStringLiteral("SCCLimit=250"),
                              QStringLiteral("1234BMSAB = 1,2,3"),
                              QStringLiteral("A=B=C"),
                              QStringLiteral("=5"),
                              QStringLiteral("# IMPORTANT OZRI NOTE:,do not edit")};
    const QString path = Write(QStringLiteral("lab.csv"), body + QStringList{QStringLiteral("seal")});
    CRCStuff::WriteUlvFileChecksum(QString(), path);
    QStringList rejected;
    EXPECT_EQ(Import(path, &rejected), QStringList{});
    EXPECT_EQ(Rows(QStringLiteral("SELECT MALSID, MAQty1, MAQty2, MAQty3 FROM MilkAn")),
              QStringList{QStringLiteral("501 0 10 0")});
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("TARGET")), QStringLiteral("150"));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("SCCLimit")), QStringLiteral("250"));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("1234BMSAB")), QString());
    EXPECT_EQ(rejected, QStringList{QStringLiteral("1|P|1234BMSAB => Parameter not accepted|1234BMSAB|1,2,3|")});

    // The same file with a figure changed after sealing: the seal no longer fits.
    const QString bad = Write(QStringLiteral("RESULTSOZRI.CSV"), body + QStringList{QStringLiteral("seal")});
    CRCStuff::WriteUlvFileChecksum(QString(), bad);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes.replace("4.6,120,", "4.6,999,");
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.close();
    const long rows = Count(QStringLiteral("MilkAn"));
    EXPECT_EQ(Import(bad), QStringList{QStringLiteral("The selected Results file is invalid for this import.\r\n"
                                                      "OZRI Results file has failed security checks.\r\n"
                                                      "Please select another file and try again.")});
    EXPECT_EQ(Count(QStringLiteral("MilkAn")), rows);
}

TEST_F(ResultsFileTest, FilesWithoutHeadersOrWithShortRecordsAreRefused)
{
    AddCow(501, "12");
    const QString start = QStringLiteral("The selected Results file is invalid for this import.\r\n");
    const QString again = QStringLiteral("Please select another file and try again.");
    struct Case {
        const char* name;
        QStringList lines;
        QString said;
    } cases[] = {
        {"only cow lines", {QStringLiteral("LRA,,12,Daisy,4.1,3.3,4.6,120,20")}, start + again},
        {"a cow line cut short",
         {QStringLiteral("HDR,123456,15/06/2020"), QStringLiteral("LRA,,12,Daisy,4.1")},
         start + QStringLiteral("Line 2 has fewer fields than its record needs.\r\n") + again},
        {"a header cut short", {QStringLiteral("HRJ,LAB,123456")},
         start + QStringLiteral("Line 1 has fewer fields than its record needs.\r\n") + again},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Import(Write(QStringLiteral("RESULTS.CSV"), c.lines)), QStringList{c.said});
        EXPECT_EQ(Count(QStringLiteral("MilkAn")) + Count(QStringLiteral("JohnesAn")), 0);
    }
}

TEST(ResultsFileRules, OnlyUdderHealthParametersAndTheTargetMayBeSet)
{
    for (const char* name : {"SCCThreshold", "cmRate", "DCTMode", "DPCLimit", "TARGET", "target"})
        EXPECT_TRUE(CImportFile::ResultsParameterAllowed(QString::fromLatin1(name))) << name;
    for (const char* name : {"123456BMSAB", "CalvingInterval", "TARGETS", "XSCC", ""})
        EXPECT_FALSE(CImportFile::ResultsParameterAllowed(QString::fromLatin1(name))) << name;
}

} // namespace
