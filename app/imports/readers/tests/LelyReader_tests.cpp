// The milking-robot herd file read into imported animals: identity, groups,
// events, weighings and one average recording per cow.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using vb::DateSerial;

namespace {

// The using-declarations make the inherited m_Deadstock, m_ExistingAnimals and m_ImportedAnimals
// public, so the tests can put animals on file before a read and look at the results after it
// without a change to CImportFile.
class LelyImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
};

// ADIS elements as (code, width); a definition line announces them and a
// value line gives each value in its width.
using Layout = std::vector<std::pair<QString, int>>;

// Joins DN, the entity and one group per column: the code, the width padded to two digits, and a
// closing 0. Column 00201896 of width 8 becomes 00201896080. A width must stay below 100, because
// the padding sets a minimum length and a third digit would shift the columns after it.
QString definition(const QString& entity, const Layout& layout)
{
    QString line = QStringLiteral("DN") + entity;
    for (const auto& [code, width] : layout) line += code + QStringLiteral("%1").arg(width, 2, 10, QLatin1Char('0')) + QStringLiteral("0");
    return line;
}

// Walks the layout, not the fields, so a short row is filled up with blank columns and fields past
// the layout are dropped. Text is right-aligned: "12" in a width of 8 gets six spaces before it.
// Text longer than its column is cut at the width and keeps its left part, so the columns after it
// stay in place.
QString values(const QString& entity, const Layout& layout, const QStringList& fields)
{
    QString line = QStringLiteral("VN") + entity;
    for (int i = 0; i < int(layout.size()); ++i) {
        const QString v = i < fields.size() ? fields[i] : QString();
        line += v.rightJustified(layout[i].second, QLatin1Char(' '), true);
    }
    return line;
}

// The 13 columns stand in the same order as the members of Cow and the list built in cowSection.
// The three must change together, or values land under another column's code without any error.
const Layout cowLayout = {
    {"00201896", 8}, {"00201812", 16}, {"00200064", 3}, {"00201695", 8}, {"00900058", 2},
    {"00200042", 8}, {"00200513", 8}, {"00201743", 8}, {"00900059", 8}, {"00900085", 1},
    {"00200050", 8}, {"00203875", 8}, {"00200981", 5},
};
// The first three columns of cowLayout: number, EID and group. With no cell count columns the read
// asks no question, so tests using it need no scripted answer.
const Layout cowLayoutNoCells = {{"00201896", 8}, {"00201812", 16}, {"00200064", 3}};
// Cow number, date and weight. The weight column holds four characters.
const Layout weighLayout = {{"00201896", 8}, {"00200273", 8}, {"00200278", 4}};
const Layout yieldLayout = {{"00201896", 8}, {"00201729", 8}, {"00200488", 4}};

// All members are text as it will stand in the file, dates as yyyymmdd. An empty member becomes a
// column of spaces, which is how a row says that a value is absent.
struct Cow {
    QString number, eid, group, dob, lact, calving, dryOff, heat, pd, pdResult, service, cellDate, cells;
};

// The definition line comes first, because the widths it announces are what the value lines below
// it are cut by.
QStringList cowSection(const std::vector<Cow>& cows)
{
    QStringList out{definition(QStringLiteral("201863"), cowLayout)};
    for (const Cow& c : cows)
        out << values(QStringLiteral("201863"), cowLayout,
                      {c.number, c.eid, c.group, c.dob, c.lact, c.calving, c.dryOff, c.heat, c.pd, c.pdResult, c.service,
                       c.cellDate, c.cells});
    return out;
}

// The general form of cowSection, for any entity and layout. Rows may be shorter than the layout;
// values() blanks the rest.
QStringList section(const QString& entity, const Layout& layout, const std::vector<QStringList>& rows)
{
    QStringList out{definition(entity, layout)};
    for (const auto& r : rows) out << values(entity, layout, r);
    return out;
}

class LelyReaderTest : public xavtest::ScratchDataSetTest {
protected:
    // The data set is opened before the import object is made, and the enterprise is set after
    // Init. Tests that replace imp repeat Init and Enterprise in this order.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // A result of 0 means that no Deadstock row has the fixed code V, which the weighing
        // usages are expected to carry. The row is inserted just in that case, so a data set that
        // already has one does not get a second.
        if (xavora::pf->GetDSFixedNo(QStringLiteral("V"), QStringLiteral("B"), true) == 0)
            db->Execute(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSDesc, DSIDType, DSFixed) VALUES (9901, 'Weight', 'ZZ', 'V')"),
                        jet::dbFailOnError);
        imp = std::make_unique<LelyImport>();
        imp->Init(CImportFile::kLely);
        imp->Enterprise(QStringLiteral("B1"));
    }
    void TearDown() override
    {
        // The import goes before the base class takes the data set down, so no import object
        // outlives the data it was made on.
        imp.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Runs the two steps of a Lely import on the lines given: ImportFile takes the path, then
    // ImportLelyData fills m_ImportedAnimals and groups. Options such as RecordingsLoad or the
    // recording window must be set on imp before this call.
    void read(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("herd.2"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // Closed before the import opens the path, so that the buffered text is on disk.
        f.close();
        imp->ImportFile(path);
        // Starts from no dictionary, so the groups a test looks at come from this read and not
        // from an earlier one.
        groups.reset();
        imp->ImportLelyData(groups, 1);
    }
    // The key an imported cow is filed under: a fixed prefix and the last six characters of her
    // number, padded on the left. "12" gives four spaces and 12. 1000077 and 2000077 both give
    // 000077, the clash that the first test relies on.
    static QString key(const QString& cow) { return QStringLiteral("LN        1") + cow.right(6).rightJustified(6); }
    std::shared_ptr<CLivestock> animal(const QString& k) { return imp->m_ImportedAnimals->Animals()->Item(k); }
    // (identifier, sub-type, date, quantity) of an animal's usages.
    struct Use {
        QString id, subType;
        vb::Date date;
        double qty;
        // Lets whole vectors of Use be compared in one expectation, with exact equality on the
        // quantity.
        bool operator==(const Use&) const = default;
    };
    // Keeps the order of the collection, so the expected lists check the order of the usages as
    // well as their content.
    static std::vector<Use> uses(const std::shared_ptr<CUsagesMain>& m)
    {
        std::vector<Use> out;
        for (const auto& u : m->Usages()->NewEnum()) out.push_back({u->DSIdentifier, u->UseSubType, u->UseDate, u->UseQtyPerDay});
        return out;
    }
    static std::vector<std::pair<vb::Date, float>> recordings(const std::shared_ptr<CLivestock>& a)
    {
        std::vector<std::pair<vb::Date, float>> out;
        for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum()) out.push_back({r->RecordingDate, r->Qty1});
        return out;
    }

    // The birth date a newly made animal holds.
    static vb::Date newAnimalDOB()
    {
        CLivestock fresh;
        fresh.Init(QStringLiteral("T"), QString(), QStringLiteral("T"));
        // Read from a real object rather than written as a constant, so the expectations follow
        // whatever date Init leaves.
        return fresh.DOB;
    }

    QTemporaryDir dir;
    std::unique_ptr<LelyImport> imp;
    vb::DictionaryPtr groups;
};

TEST_F(LelyReaderTest, CowsGetIdentityGroupsEventsWeighingsAndOneAverageRecording)
{
    QStringList file{QStringLiteral("ZN comment")};
    // Six rows for four cows. The fifth repeats cow 12 with most values blank, and the sixth
    // repeats 2000077, whose key already belongs to 1000077. Cow "ab" is in lower case, has an EID
    // of 0 and no birth date.
    file << cowSection({
        {"12", "826000000000012", "3", "20180402", "2", "20200310", "20210101", "20200401", "20200501", "0", "20200415", "", ""},
        {"ab", "0", "HF", "", "", "", "", "", "20200601", "2", "", "", ""},
        {"1000077", "", "3", "20190101", "", "", "", "", "", "", "", "", ""},
        {"2000077", "", "3", "20190102", "", "", "", "", "", "", "", "", ""},
        {"12", "826000000000012", "3", "20180402", "2", "", "", "", "", "", "", "", ""},
        {"2000077", "", "3", "20190102", "", "", "", "", "", "", "", "", ""},
    });
    file << QStringLiteral("EN end");
    // One weighing to keep and two to pass over: a weight of 0, and cow 99, who is not in the cow
    // section and must not be made into an animal.
    file << section(QStringLiteral("201867"), weighLayout, {{"12", "20200601", "612"}, {"12", "20200602", "0"}, {"99", "20200601", "500"}});
    file << QStringLiteral("EN end");
    std::vector<QStringList> yields;
    // The day fills a single digit of the date, so this loop cannot run past 9.
    for (int d = 1; d <= 7; ++d) yields.push_back({"12", QStringLiteral("2020060%1").arg(d), "20"});
    yields.push_back({"2000077", "20200603", "10"});
    file << section(QStringLiteral("201866"), yieldLayout, yields);
    file << QStringLiteral("DN201866") << QStringLiteral("VN201866 later section is not read");
    read(file);

    // The dictionary is keyed by the group as the file has it. A number gets the word Group before
    // it, while a text such as HF is kept as it is.
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("3"))).ToString(), QStringLiteral("Group 3"));
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("HF"))).ToString(), QStringLiteral("HF"));
    ASSERT_EQ(imp->m_ImportedAnimals->Animals()->count(), 4) << "a cow met twice is one animal, also one whose key another cow took";

    const auto cow12 = animal(key(QStringLiteral("12")));
    ASSERT_TRUE(cow12);
    EXPECT_EQ(cow12->MgtCode, QStringLiteral("12"));
    EXPECT_EQ(cow12->MROID, QStringLiteral("12"));
    EXPECT_EQ(cow12->EID, QStringLiteral("826000000000012"));
    EXPECT_EQ(cow12->LSIDType, QStringLiteral("B1"));
    EXPECT_EQ(cow12->LSGroupDesc, QStringLiteral("Group 3"));
    EXPECT_EQ(cow12->DOB, DateSerial(2018, 4, 2));
    EXPECT_EQ(cow12->LactNo, 2);
    EXPECT_EQ(cow12->Movements()->Movements()->count(), 1) << "the second line's birth replaces the first";
    // The repeated row has no calving date, and the calving from the first row stays, once.
    // Calvings are held apart from the other usages.
    EXPECT_EQ(uses(cow12->Calvings()), (std::vector<Use>{{"B", "", DateSerial(2020, 3, 10), 0}}));
    // A pregnancy result of 0 becomes sub-type "-"; cow AB's result of 2 becomes "+". The service
    // names no bull, so it is a usage of Unspecified Sire with quantity 1. The zero weighing of 2
    // June leaves no entry.
    EXPECT_EQ(uses(cow12->Usages()), (std::vector<Use>{{"D", "", DateSerial(2021, 1, 1), 0},
                                                      {"H", "", DateSerial(2020, 4, 1), 0},
                                                      {"P", "-", DateSerial(2020, 5, 1), 0},
                                                      {"Unspecified Sire", "", DateSerial(2020, 4, 15), 1},
                                                      {"V", "L", DateSerial(2020, 6, 1), 612}}));
    // The list is searched by the name in capitals, although the usage above carries it in mixed
    // case.
    const auto sire = imp->m_Deadstock->DeadstockList()->Item(vb::Variant(QStringLiteral("UNSPECIFIED SIRE")));
    ASSERT_TRUE(sire);
    EXPECT_EQ(sire->DSIDType(), QStringLiteral("ZI"));
    // Seven days adding up to 140 over five: 28.0, on the file's latest yield date.
    EXPECT_EQ(recordings(cow12), (std::vector<std::pair<vb::Date, float>>{{DateSerial(2020, 6, 7), 28.0f}}));

    const auto cowAB = animal(key(QStringLiteral("AB")));
    ASSERT_TRUE(cowAB);
    // An EID of 0 in the file means none.
    EXPECT_TRUE(cowAB->EID.isEmpty());
    EXPECT_EQ(cowAB->LSGroupDesc, QStringLiteral("HF"));
    EXPECT_EQ(uses(cowAB->Usages()), (std::vector<Use>{{"P", "+", DateSerial(2020, 6, 1), 0}}));
    ASSERT_EQ(cowAB->Movements()->Movements()->count(), 1);
    EXPECT_EQ(cowAB->Movements()->Movements()->NewEnum().front()->MoveDate, newAnimalDOB()) << "no birth date: the one it holds";

    // Two cow numbers ending alike: the second is filed under a placeholder
    // tag, and its yields reach it.
    const auto first = animal(key(QStringLiteral("1000077")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MgtCode, QStringLiteral("1000077"));
    std::shared_ptr<CLivestock> second;
    // Searched by management code, since key() for 2000077 would return the animal of 1000077.
    for (const auto& a : imp->m_ImportedAnimals->Animals()->NewEnum())
        if (a->MgtCode == QLatin1String("2000077")) second = a;
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Identifier.startsWith(QLatin1String("IDINVALID"))) << second->Identifier.toStdString();
    EXPECT_EQ(second->DOB, DateSerial(2019, 1, 2));
    // Her one yield of 10 is still divided by five, giving 2.0, and is dated 7 June, the latest
    // yield date in the file, not 3 June when she gave it.
    EXPECT_EQ(recordings(second), (std::vector<std::pair<vb::Date, float>>{{DateSerial(2020, 6, 7), 2.0f}}));
}

// The cow is matched by EID, not by tag or number, yet is filed under the key made from her number
// in the file.
TEST_F(LelyReaderTest, ACowWhoseEIDIsOnFileComesInAsACopyOfThatAnimal)
{
    QString tag = QStringLiteral("UK123456700012"), id = tag;
    auto known = imp->m_ExistingAnimals->Animals()->Create(tag, QStringLiteral("826000000000012"), id, 4321);
    known->LSIDNo = 4321;
    known->DOB = DateSerial(2017, 2, 2);
    read(cowSection({{"12", "826000000000012", "1", "", "", "", "", "", "", "", "", "", ""}}));
    const auto a = animal(key(QStringLiteral("12")));
    ASSERT_TRUE(a);
    // A separate object, so what the import sets on the cow does not alter the animal on file. The
    // equal LSIDNo below is what ties the two together.
    EXPECT_NE(a.get(), known.get());
    EXPECT_EQ(a->LSIDNo, 4321);
    EXPECT_EQ(a->EarTag, QStringLiteral("UK123456700012"));
    EXPECT_EQ(a->DOB, DateSerial(2017, 2, 2)) << "no birth date in the file keeps the animal's own";
}

TEST_F(LelyReaderTest, RecordingsLoadReadsOnlyIdentityAndRecordings)
{
    struct Case {
        bool cellColumns;
        bool advanced;
    } cases[] = {{true, false}, {false, true}};
    // Each case gets a new import object, so neither its options nor its animals carry over to the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellColumns);
        imp = std::make_unique<LelyImport>();
        imp->Init(CImportFile::kLely);
        imp->Enterprise(QStringLiteral("B1"));
        imp->RecordingsLoad(true);
        imp->AdvancedAnimalMatching(c.advanced);
        QStringList file;
        if (c.cellColumns)
            file << cowSection({{"12", "", "3", "20180402", "2", "20200310", "", "", "", "", "", "20200605", "150"}});
        else
            file << section(QStringLiteral("201863"), cowLayoutNoCells, {{"12", "", "3"}});
        file << QStringLiteral("EN");
        file << section(QStringLiteral("201866"), yieldLayout, {{"12", "20200605", "50"}});
        forms::ScriptedDialogs dialogs;
        // Queued before read(), because the question comes up during the read. Pending() at 0
        // afterwards shows that the answer was used, and in the case without cell columns that
        // none was queued.
        if (c.cellColumns) dialogs.Answer(forms::vbOK);
        read(file);
        EXPECT_EQ(dialogs.Pending(), 0);
        if (c.cellColumns) EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QLatin1String("SCC's have been detected")));
        EXPECT_EQ(groups->Count(), 0);
        const auto a = animal(key(QStringLiteral("12")));
        ASSERT_TRUE(a);
        // The cow number is kept as management code here just when advanced matching is on.
        EXPECT_EQ(a->MgtCode, c.advanced ? QStringLiteral("12") : QString());
        // The first case has a birth date, a calving and a group in its row, so these expectations
        // show that such values are passed over in a recordings load.
        EXPECT_EQ(a->DOB, newAnimalDOB());
        EXPECT_EQ(a->Calvings()->Usages()->count(), 0);
        EXPECT_EQ(a->Movements()->Movements()->count(), 0);
        const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
        ASSERT_EQ(recs.size(), 1u);
        // One yield of 50 over five days.
        EXPECT_EQ(recs.front()->Qty1, 10.0f);
        EXPECT_EQ(recs.front()->CellCount, c.cellColumns ? 150 : 0);
    }
}

// The window is 10 to 20 June. A yield on the 21st still counts and one on the 22nd does not,
// while at the start the 9th is already outside. The cow herself is imported in every case, with
// or without a recording.
TEST_F(LelyReaderTest, YieldsCountUpToTheDayAfterTheWindowEnds)
{
    struct Case {
        const char* date;
        bool counted;
    } cases[] = {{"20200609", false}, {"20200610", true}, {"20200620", true}, {"20200621", true}, {"20200622", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        imp = std::make_unique<LelyImport>();
        imp->Init(CImportFile::kLely);
        imp->Enterprise(QStringLiteral("B1"));
        imp->MilkRecordingsFrom(DateSerial(2020, 6, 10));
        imp->MilkRecordingsTo(DateSerial(2020, 6, 20));
        QStringList file = section(QStringLiteral("201863"), cowLayoutNoCells, {{"12", "", "1"}});
        file << QStringLiteral("EN");
        file << section(QStringLiteral("201866"), yieldLayout, {{"12", QString::fromLatin1(c.date), "50"}});
        read(file);
        const auto a = animal(key(QStringLiteral("12")));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->MilkRecordings()->Recordings()->count(), c.counted ? 1 : 0);
    }
}

// A Lely herd file imported whole into a fresh data set: its cows are
// written with their recordings; a second run adds no animals and no rows.
class LelyImportRunTest : public xavtest::ImportRunTest {};

TEST_F(LelyImportRunTest, AHerdFileLandsWholeAndASecondRunAddsNothing)
{
    QStringList file{QStringLiteral("ZN comment")};
    file << cowSection({
        {"12", "826000000000012", "3", "20180402", "2", "20200310", "", "", "", "", "", "", ""},
        {"13", "826000000000013", "3", "20180403", "2", "20200311", "", "", "", "", "", "", ""},
    });
    file << QStringLiteral("EN end");
    std::vector<QStringList> yields;
    for (int d = 1; d <= 7; ++d) {
        yields.push_back({"12", QStringLiteral("2020060%1").arg(d), "20"});
        yields.push_back({"13", QStringLiteral("2020060%1").arg(d), "25"});
    }
    file << section(QStringLiteral("201866"), yieldLayout, yields);
    const QString path = home.filePath(QStringLiteral("herd.2"));
    {
        // The inner block ends the life of the file object, which closes it, before Import reads
        // the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((file.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    const long before = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    Import(CImportFile::kLely, path, false);
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    // A lower bound on the total; the exact count of two is taken on the file's own cow numbers in
    // the next check.
    EXPECT_GE(animals, before + 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSMgtCode IN ('12', '13')")), 2);
    const long recordings = Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn"));
    // One average for each cow, not one row for each of the fourteen yields.
    EXPECT_EQ(recordings, 2);
    // The herd list screen lists the new cows under the tags they were given.
    const QStringList listed = HerdListTags(QStringLiteral("herd_list_after_import.png"));
    // The file gives no ear tags, so the tags are read back from the table and then looked for in
    // the list.
    const QStringList tags = Column(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSMgtCode IN ('12', '13')"));
    ASSERT_EQ(tags.size(), 2);
    for (const QString& t : tags) EXPECT_TRUE(listed.contains(t)) << t.toStdString();
    // The same file again. The cows must be recognised as those already stored, so both counts are
    // compared with the ones taken after the first run.
    Import(CImportFile::kLely, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), recordings);
    // Both runs have closed every transaction they opened on this connection.
    EXPECT_EQ(db->TransactionLevel(), 0);
}

} // namespace
