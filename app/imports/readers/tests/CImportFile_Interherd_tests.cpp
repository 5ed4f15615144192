// A whole import of a herd-health database into a fresh data set: the herd's
// animals written once however often the file is imported, and a file the
// reading library cannot take or crashes on ended with the error box,
// nothing written.
#include "app/imports/readers/tests/OutsideHerdDatabase.h"

#include "app/Globals.h"
#include "app/imports/driver/CImportFile.h"
#include "app/tests/ProgramFolder.h"
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"
#include "app/startup/VarSet.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"

#include <QFile>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

using xavtest::OutsideHerdDatabase;

// A dairy herd's data set with the import's lock free.
class InterherdImport : public xavtest::ImportAnimalsDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_NO_FATAL_FAILURE(ImportAnimalsDataSetTest::SetUp());
        while (xavora::g->g_dicControlLocked->Count() > 0) xavora::pf->UnlockControl();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        // The fertility windows an opened data set has; the import regathers
        // the fertility data when it ends.
        VarSet::LoadFertilityDefaultDays();
    }
    long Rows(const QString& sql)
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long n = vb::CLng(rs->Fields(0L).Value());
        rs->Close();
        return n;
    }
    void Import(const QString& path)
    {
        CImportFile imp;
        imp.Init(CImportFile::kInterherd);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(path);
        imp.ImportFileData(false);
    }
    xavtest::ProgramFolder home;
};

// A file in the outside program's own format, read through the library to
// the end: the herd-health import's fuzz seed (app/fuzz/seeds/interherd_import.py).
TEST_F(InterherdImport, AFileInTheOutsideFormatIsImportedWhole)
{
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    Import(QStringLiteral(XAVORA_SOURCE_DIR "/app/fuzz/corpus/interherd_import/herd.edb"));
    for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();   // no message at all
    EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE LSEarTag IN ('UK123456100011', 'UK123456100022', "
                   "'UK123456100033')"),
              3);
    EXPECT_GE(Rows("SELECT Count(*) FROM Livestock") - animalsBefore, 3);
    EXPECT_EQ(Rows("SELECT Count(*) FROM MilkAn"), 1);
}

// Texts holding a NUL character, which no text of the data set keeps: each
// is imported as far as the NUL, and once the file is in the user is told
// which texts of which animals were cut.  Through the library (the fuzz
// seed nul_texts.edb, whose library gives a text only up to its NUL) and
// from a source that gives the whole text.
TEST_F(InterherdImport, TextsHoldingANulAreCutThereAndTold)
{
    const QString heading = QStringLiteral("These texts of the file held a NUL character, which no text of the data set "
                                           "can hold; each was imported as far as that character:\r\n");
    {
        SCOPED_TRACE("the library's file");
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        Import(QStringLiteral(XAVORA_SOURCE_DIR "/app/fuzz/corpus/interherd_import/nul_texts.edb"));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  heading + QStringLiteral("The name of animal UK123456100011: \"Daisy\"\r\n"
                                           "The remarks of animal UK123456100022: \"lame\"\r\n"
                                           "The Description of the EventDefs row 1: \"Lame\""));
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE LSEarTag = 'UK123456100011' AND LSName = 'Daisy'"), 1);
        auto rs = xavora::g_dbDataSet->OpenRecordset(
            "SELECT LSComment FROM Livestock WHERE LSEarTag = 'UK123456100022'", jet::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(vb::NzStr(rs->Fields(0L).Value()), QStringLiteral("Interherd Load Cow lame"));
        rs->Close();
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE InStr(LSName, Chr(0)) > 0 OR InStr(LSComment, Chr(0)) > 0"), 0);
    }
    SCOPED_TRACE("a source giving the whole text");
    OutsideHerdDatabase outside;
    outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Number", "11"}, {"Sex", 1},
                         {"Ref", QStringLiteral("Bella") + QChar(0) + QStringLiteral("y")},
                         {"Birth", vb::Variant(vb::DateSerial(2019, 3, 4))}});
    outside.Install();
    const QString path = home.filePath(QStringLiteral("HERD.EDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    Import(path);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, heading + QStringLiteral("The name of animal UK100001: \"Bella\""));
    EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE LSEarTag = 'UK100001' AND LSName = 'Bella'"), 1);
}

TEST_F(InterherdImport, AHerdImportedTwiceIsWrittenOnce)
{
    OutsideHerdDatabase outside;
    outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Number", "11"}, {"Sex", 1}, {"Parity", 1},
                         {"Birth", vb::Variant(vb::DateSerial(2019, 3, 4))}})
        .Add("Animals", {{"ID", "2"}, {"Herd", 1}, {"ATag", "UK100002"}, {"Number", "12"}, {"Sex", 2},
                         {"Birth", vb::Variant(vb::DateSerial(2023, 4, 5))}, {"Foster", 1}})
        .Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(vb::DateSerial(2024, 1, 10))}, {"Yield", 2500}});
    outside.Install();
    // The file must be there; its contents come from the database above.
    const QString path = home.filePath(QStringLiteral("HERD.EDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    for (int run = 0; run < 2; ++run) {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        Import(path);
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();   // no message at all
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock") - animalsBefore, 2) << run;
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE LSEarTag IN ('UK100001', 'UK100002')"), 2) << run;
        EXPECT_EQ(Rows("SELECT Count(*) FROM MilkAn"), 1) << run;
    }
}

// A file the library refuses, and one it crashes on (found by the fuzz
// entry): the import ends with the error box, nothing written, and the
// program goes on.
TEST_F(InterherdImport, AFileTheLibraryCannotReadEndsTheImport)
{
    const QString junk = home.filePath(QStringLiteral("HERD.EDB"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x01'));
    f.close();
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    for (const QString& path : {junk, QStringLiteral(XAVORA_SOURCE_DIR "/app/fuzz/corpus/interherd_import/library_crash.edb")}) {
        SCOPED_TRACE(path.toStdString());
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        Import(path);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Unrecognized database format '%1'.").arg(path)))
            << dialogs.LastAsked().prompt.toStdString();
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock"), animalsBefore);
        EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
        EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 0);
    }
}

// A database that holds tables but not the herds and their animals is no
// herd-health database: told so in a word, never as a failed statement,
// and nothing is imported.
TEST_F(InterherdImport, ADatabaseWithoutTheHerdTablesIsToldItHoldsNoHerdData)
{
    const QString path = home.filePath(QStringLiteral("OTHER.EDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    const struct {
        const char* name;
        QStringList dropped;
    } cases[] = {
        {"no table the import reads", interherd::ImportTables()},
        {"neither herds nor animals", {QStringLiteral("Herds"), QStringLiteral("Animals")}},
        {"herds without their animals", {QStringLiteral("Animals")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutsideHerdDatabase outside;
        outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}});
        outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Sex", 1}});
        outside.Add("Breeds", {{"ID", 1}, {"Name", "Holstein"}});
        for (const QString& t : c.dropped) outside.Drop(t);
        outside.Install();
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        Import(path);
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The selected file holds no herd-health data.\r\n"
                                                             "Please select another file and try again."));
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock"), animalsBefore);
        EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
        EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 0);
    }
}

// Tables of the right names that are not as the import reads them, and
// reader output the copy cannot take, are found before any of their rows is
// taken in: told as a file of no herd-health data, and nothing is imported.
TEST_F(InterherdImport, TablesNotAsTheImportReadsThemAreToldItHoldsNoHerdData)
{
    const QString path = home.filePath(QStringLiteral("OTHER.EDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    using Table = interherd::Table;
    // A column added to a table, Null in each of its rows.
    const auto addColumn = [](Table& t, const QString& name) {
        t.columns.push_back({name, interherd::ColumnKind::Text});
        for (auto& row : t.rows) row.push_back(vb::Variant::Null());
    };
    const auto dropColumn = [](Table& t, const QString& name) {
        for (std::size_t i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name == name) {
                t.columns.erase(t.columns.begin() + qsizetype(i));
                for (auto& row : t.rows) row.erase(row.begin() + qsizetype(i));
                return;
            }
        FAIL() << name.toStdString();
    };
    const struct {
        const char* name;
        std::function<void(OutsideHerdDatabase&)> change;
    } cases[] = {
        {"the animals without their ear tags", [&](OutsideHerdDatabase& o) { dropColumn(o.Table("Animals"), "ATag"); }},
        {"the yields without their dates", [&](OutsideHerdDatabase& o) { dropColumn(o.Table("Yields"), "Date"); }},
        {"no column the import reads", [&](OutsideHerdDatabase& o) {
             Table& t = o.Table("Herds");
             t.columns = {{QStringLiteral("Other"), interherd::ColumnKind::Long}};
             for (auto& row : t.rows) row = {vb::Variant(1)};
         }},
        {"two columns of one name", [&](OutsideHerdDatabase& o) { addColumn(o.Table("Herds"), "owner"); }},
        {"an empty column name", [&](OutsideHerdDatabase& o) { addColumn(o.Table("Animals"), QString()); }},
        {"a NUL in a column name",
         [&](OutsideHerdDatabase& o) { addColumn(o.Table("Animals"), QStringLiteral("Notes") + QChar(0)); }},
        {"a name closing a bracket",
         [&](OutsideHerdDatabase& o) { addColumn(o.Table("Sires"), "Name] TEXT(255), [Evil"); }},
        {"a table with no columns", [&](OutsideHerdDatabase& o) {
             o.Table("Groups").columns.clear();
             o.Table("Groups").rows.clear();
         }},
        {"a 300-letter text", [&](OutsideHerdDatabase& o) {
             o.Add("Animals", {{"ID", "2"}, {"Herd", 1}, {"ATag", "UK100002"}, {"Sex", 2}, {"Name", QString(300, u'A')}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutsideHerdDatabase outside;
        outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}});
        outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Sex", 1}});
        outside.Add("Groups", {{"id", 1}, {"Group", "Milkers"}, {"Herd", 1}});
        outside.Add("Yields", {{"Animal", 1}, {"Date", vb::Variant(vb::DateSerial(2024, 1, 10))}, {"Yield", 2500}});
        c.change(outside);
        outside.Install();
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        Import(path);
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The selected file holds no herd-health data.\r\n"
                                                             "Please select another file and try again."));
        EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock"), animalsBefore);
        EXPECT_EQ(Rows("SELECT Count(*) FROM MilkAn"), 0);
        EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
        EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 0);
    }
    // The same herd as the outside program makes it is imported.
    OutsideHerdDatabase outside;
    outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}});
    outside.Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Sex", 1}, {"Name", QString(255, u'A')}});
    outside.Install();
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    Import(path);
    for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock WHERE LSEarTag = 'UK100001'"), 1);
}

// A figure past what the import keeps it in (a genetic index past a single)
// ends the import with the runtime's Overflow, nothing written.
TEST_F(InterherdImport, AFigurePastItsRangeEndsTheImport)
{
    OutsideHerdDatabase outside;
    outside.Add("Herds", {{"ID", 1}, {"Ref", "Home"}})
        .Add("Animals", {{"ID", "1"}, {"Herd", 1}, {"ATag", "UK100001"}, {"Number", "11"}, {"Sex", 1}, {"PIN", 1e300},
                         {"Birth", vb::Variant(vb::DateSerial(2019, 3, 4))}});
    outside.Install();
    const QString path = home.filePath(QStringLiteral("HERD.EDB"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const long animalsBefore = Rows("SELECT Count(*) FROM Livestock");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    Import(path);
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Overflow"))) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(Rows("SELECT Count(*) FROM Livestock"), animalsBefore);
    EXPECT_EQ(xavora::g_dbDataSet->TransactionLevel(), 0);
}

} // namespace
