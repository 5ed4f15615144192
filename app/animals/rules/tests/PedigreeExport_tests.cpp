// The pedigree export and the ancestor table on a small family in the
// reference data set: a heifer whose rearing dam differs from her genetic dam,
// grandparents on the dam's side, and an animal with no parents.
#include "app/animals/rules/PedigreeExport.h"

#include "app/Globals.h"
#include "app/tests/CsvReadBack.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ReferenceDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace PedigreeExport_tests {

namespace {

using namespace Animal_Functions;

class PedigreeExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xavtest::OpenDataSetWithoutLogins(home, QStringLiteral("HERD")));
        ulvanimals::g = xavora::g;
        xavora::g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        // 910 heifer: sire 911 (his dam 915), genetic dam 912 (her sire 913), reared on 914; 920 no parents.
        Animal(910, "UK123456100010", "C", 914, 912, 911, "Daisy \"Two\"", "PED10");
        Animal(911, "BULL1", "B", 0, 915, 0, "Big Bull", "HB11");
        Animal(912, "UK123456300012", "C", 0, 0, 913, "", "");
        Animal(913, "BULL2", "B", 0, 0, 0, "O\u2019Brien\u2019s \u201CSire\u201D", "HB13");
        Animal(914, "UK123456300014", "C", 0, 0, 0, "Nurse", "");
        Animal(915, "UK123456300015", "C", 0, 0, 0, "Granny", "");
        Animal(920, "UK123456100020", "C", 0, 0, 0, "", "");
    }
    void TearDown() override { ulvanimals::g.reset(); }

    void Animal(long id, const char* tag, const char* sex, long dam, long genDam, long sire, const char* name,
                const char* pedNo)
    {
        xavora::g_dbDataSet->Execute(
            QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSName, LSPedNo, LSDeleteInd, "
                           "LSDamID, LSGenDamID, LSSireID, LSDOB, LSSex) VALUES ('B1', %1, '%2', '%1', %3, '%4', '', "
                           "%5, %6, %7, #5/1/2019#, '%8')")
                .arg(id)
                .arg(QLatin1String(tag))
                .arg(QStringLiteral("'") + QString::fromUtf8(name) + QStringLiteral("'"))
                .arg(QLatin1String(pedNo))
                .arg(dam)
                .arg(genDam)
                .arg(sire)
                .arg(QLatin1String(sex)),
            jet::dbFailOnError);
    }
    QStringList Lines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {"<missing>"};
        QString text = vb::FromCp1252(f.readAll());   // as the farm software reads it
        if (text.isEmpty()) return {};
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }
    static QStringList Cells(const QString& line)
    {
        // The file's own quoting: no commas inside the test's values.
        return line.split(',');
    }
    xavtest::ProgramFolder home;
};

TEST_F(PedigreeExport, PathKeysInOrder)
{
    std::vector<QString> keys;
    LoadAncestorPathKeys(keys, false);
    EXPECT_EQ(QStringList(keys.begin(), keys.end()).join(','),
              QStringLiteral("S,SS,SD,SSS,SSD,SDS,SDD,D,DS,DD,DSS,DSD,DDS,DDD"));
    LoadAncestorPathKeys(keys, true);
    ASSERT_EQ(keys.size(), 30u);
    EXPECT_EQ(keys[7], QStringLiteral("SSSS"));
    EXPECT_EQ(keys[15], QStringLiteral("D"));
    EXPECT_EQ(keys[29], QStringLiteral("DDDD"));
}

TEST_F(PedigreeExport, AncestorsFollowTheGeneticDam)
{
    AncestorTable t;
    LoadAncestors(910, t);
    EXPECT_EQ(t.size(), 30u);
    const struct {
        const char* key;
        long id;
        const char* tag;
    } cases[] = {{"S", 911, "BULL1"}, {"SD", 915, "UK123456300015"}, {"SS", 0, ""}, {"D", 912, "UK123456300012"},
                 {"DS", 913, "BULL2"}, {"DD", 0, ""}, {"DSSS", 0, ""}, {"SDDD", 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(t[c.key].lngLSIDNo, c.id) << c.key;
        EXPECT_EQ(t[c.key].strEarTag, QString::fromLatin1(c.tag)) << c.key;
    }
    EXPECT_EQ(t["S"].strPedNo, QStringLiteral("HB11"));
    EXPECT_EQ(t["S"].strMgtCode, QStringLiteral("911"));

    // Number 0 and an unknown animal give the unknown entries, replacing old ones.
    AddParentsToAncestors(0, QStringLiteral("S"), t);
    AddParentsToAncestors(999, QStringLiteral("D"), t);
    for (const char* k : {"SS", "SD", "DS", "DD"}) EXPECT_EQ(t[k].lngLSIDNo, 0) << k;
}

TEST_F(PedigreeExport, FileOfTwoAnimals)
{
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    const QString folder = home.filePath("out");
    // An old animal: its birth year in full, not read back from two digits.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Livestock SET LSDOB = #5/1/1925# WHERE LSIDNo = 920"),
                                 jet::dbFailOnError);
    ExportPedigreeCSV(QStringLiteral("910,920"), nullptr, folder, QStringLiteral("ped.csv"));
    const QString path = folder + "/ped.csv";
    EXPECT_EQ(script.LastAsked().prompt, "Data successfully exported to " + path + ".");
    EXPECT_EQ(script.LastAsked().buttons, forms::vbInformation);
    EXPECT_EQ(script.LastAsked().title, QStringLiteral("Xavora"));

    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = Cells(lines[0]);
    ASSERT_EQ(header.size(), 8 + 90);
    EXPECT_EQ(header.mid(0, 11).join(','),
              QStringLiteral("DOB,Sex,BWeightKgs,CScore,EarTag,Code,PedName,PedNo,SEarTag,SPedName,SPedNo"));
    EXPECT_EQ(header.last(), QStringLiteral("DDDDPedNo"));

    // The rows come in the selection's order; find each by its ear tag.
    const QString heifer = lines[1].contains("UK123456100010") ? lines[1] : lines[2];
    const QString orphan = lines[1].contains("UK123456100010") ? lines[2] : lines[1];
    QStringList h = Cells(heifer);
    ASSERT_EQ(h.size(), 98);
    EXPECT_EQ(h.mid(0, 2).join(','), QStringLiteral("01/05/2019,F"));
    EXPECT_EQ(h.mid(4, 4).join(','), QStringLiteral("\"UK123456100010\",\"910\",\"Daisy \"\"Two\"\"\",\"PED10\""));
    EXPECT_EQ(h.mid(8, 3).join(','), QStringLiteral("\"BULL1\",\"Big Bull\",\"HB11\""));
    const int d = 8 + 3 * 15;   // the dam's side starts with "D"
    EXPECT_EQ(h.mid(d, 3).join(','), QStringLiteral("\"UK123456300012\",\"\",\"\""));
    EXPECT_EQ(h.mid(d + 3, 3).join(','), QStringLiteral("\"BULL2\",\"O\u2019Brien\u2019s \u201CSire\u201D\",\"HB13\""));

    QStringList o = Cells(orphan);
    ASSERT_EQ(o.size(), 98);
    EXPECT_EQ(o[0], QStringLiteral("01/05/1925"));
    EXPECT_EQ(o.mid(6, 2).join(','), QStringLiteral("\"\",\"\""));   // no name, no pedigree number
    for (int i = 8; i < 98; ++i) EXPECT_EQ(o[i], QStringLiteral("\"\"")) << i;
}

// The file is for spreadsheets, which take quotes: an ear tag, a name and a
// pedigree number with a comma, a quote, ’ and € come back whole in their
// columns, the animal's own and its ancestors'.
TEST_F(PedigreeExport, ACommaOrQuoteInATextComesBackWholeInItsColumn)
{
    const QString text = QStringLiteral("Smith, \"Top\" O\u2019Brien \u20ac");
    const QString q = QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
    xavora::g_dbDataSet->Execute(
        QStringLiteral("UPDATE Livestock SET LSEarTag = LSEarTag & ',\"\u2019\u20ac', LSName = %1, LSPedNo = 'HB,\u20ac' "
                       "WHERE LSIDNo IN (910, 911)")
            .arg(q),
        jet::dbFailOnError);
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    const QString folder = home.filePath("out");
    ExportPedigreeCSV(QStringLiteral("910"), nullptr, folder, QStringLiteral("ped.csv"));
    QFile f(folder + "/ped.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = xavtest::CsvRows(f.readAll());
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), rows[0].size()) << rows[1].join(u'|').toStdString();
    const QString tagEnd = QStringLiteral(",\"\u2019\u20ac");
    EXPECT_EQ(rows[1].mid(4, 7), (QStringList{QStringLiteral("UK123456100010") + tagEnd, QStringLiteral("910"), text,
                                              QStringLiteral("HB,\u20ac"), QStringLiteral("BULL1") + tagEnd, text,
                                              QStringLiteral("HB,\u20ac")}));
}

TEST_F(PedigreeExport, AskedForTheFileAndFailures)
{
    const QString folder = home.filePath("spool");
    QDir().mkpath(folder);
    {
        // The save dialog: its defaults; a cancel ends quietly.
        forms::ScriptedDialogs script;
        script.Cancel();
        ExportPedigreeCSV(QStringLiteral("910"), nullptr, folder, QString());
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.LastAsked().kind, forms::DialogKind::SaveFile);
        EXPECT_EQ(script.LastAsked().title, QStringLiteral("Please enter path and location to save file to"));
        EXPECT_EQ(script.LastAsked().fileName, QStringLiteral("PedData"));
        EXPECT_EQ(script.LastAsked().filter, QStringLiteral("CSV File|*.CSV"));
        EXPECT_EQ(script.LastAsked().initDir, folder);
    }
    {
        // A chosen file; an empty list writes an empty file.
        forms::ScriptedDialogs script;
        const QString chosen = folder + "/empty.csv";
        script.AnswerText(chosen).Answer(forms::vbOK);
        ExportPedigreeCSV(QString(), nullptr, folder, QString());
        EXPECT_TRUE(Lines(chosen).isEmpty());
        EXPECT_EQ(script.LastAsked().prompt, "Data successfully exported to " + chosen + ".");
    }
    {
        // A file that cannot be replaced (here a folder of that name) is reported as open elsewhere.
        forms::ScriptedDialogs script;
        QDir().mkpath(folder + "/busy.csv");
        script.Answer(forms::vbOK);
        ExportPedigreeCSV(QStringLiteral("910"), nullptr, folder, QStringLiteral("busy.csv"));
        EXPECT_EQ(script.LastAsked().prompt, "Export file " + folder + "/busy.csv already open.\r\n"
                                             "Please close it and try export again.");
        EXPECT_EQ(script.LastAsked().buttons, forms::vbCritical);
    }
    {
        // A list that is not a list of numbers is refused by the selection and reported.
        forms::ScriptedDialogs script;
        script.Answer(forms::vbOK);
        ExportPedigreeCSV(QStringLiteral("910) OR (1=1"), nullptr, folder, QStringLiteral("bad.csv"));
        EXPECT_TRUE(script.LastAsked().prompt.startsWith("Export to " + folder + "/bad.csv failed.\r\nError: "));
        EXPECT_EQ(script.LastAsked().buttons, forms::vbCritical);
        EXPECT_TRUE(Lines(folder + "/bad.csv").isEmpty());
    }
}

} // namespace

} // namespace PedigreeExport_tests
