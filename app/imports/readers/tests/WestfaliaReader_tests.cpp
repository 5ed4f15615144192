// The parlour software's herd export read into the import object's holders.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/AdisFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <gtest/gtest.h>

namespace {

using xavtest::AdisFile;

// Opens up the import object for the tests: the using declarations make inherited members callable
// from outside, and the two accessors reach into the holders the reader fills. It adds no state or
// behaviour, so what the tests see is CImportFile's own result.
class WestfaliaImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    // The animals are looked up in here by "ID" followed by the ear tag, for example "IDUK123".
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
    // Returns a reference into the import's own holder, so it must not be kept beyond NewImport()
    // or TearDown(), which destroy that import.
    CDeadstockList& Items() { return *m_Deadstock->DeadstockList(); }
};

class WestfaliaReaderTest : public xavtest::TradeDataSetTest {
protected:
    // The macro leaves SetUp at once when the base fixture fails fatally, so no import object is
    // made without the data set it works on.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        NewImport();
    }
    // Replaces the import object with a fresh one, so nothing read before is left in its holders.
    // The looping tests call it for each case. Options set on the old object are lost with it, so
    // RecordingsLoad must be called after this. The groups dictionary belongs to the fixture and
    // is not reset here.
    void NewImport()
    {
        imp = std::make_unique<WestfaliaImport>();
        imp->Init(CImportFile::kWestfalia);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 17;
        // The milk recording expectations depend on this two: a recording is made up of the last
        // milking of one day and the first of the next. Another number here would change the
        // expected quantities.
        imp->RecordingsPerDay(2);
    }
    // The import object goes first, while the data set of the base fixture is still there, and
    // only then is the base taken down.
    void TearDown() override
    {
        imp.reset();
        TradeDataSetTest::TearDown();
    }
    // Writes the file and runs the reading steps in order. The path has to be set first because
    // ImportWestfaliaData is not given one. The reading also fills groups, which the caller can
    // check afterwards.
    void Read(const AdisFile& file)
    {
        imp->ImportFile(file.Write(dir.filePath(QStringLiteral("parlour.txt"))));
        imp->LoadExistingAnimals();
        imp->ImportWestfaliaData(groups, 1);
    }
    // Writes one block of animals. A row holds its values in the order of the eleven fields
    // defined here, so a value that does not matter to a test is still given, as an empty string.
    static void Animals(AdisFile& f, std::initializer_list<QStringList> rows)
    {
        f.Define("786480", {{"00900080", 14}, {"00900070", 6}, {"00201812", 15}, {"00900046", 1}, {"00002012", 2},
                            {"00002010", 12}, {"00002011", 14}, {"00900033", 3}, {"00900034", 8}, {"00900038", 8},
                            {"00900092", 3}});
        for (const QStringList& r : rows) f.Value(r);
        // TN closes a block with more to follow, while ZN closes the last block of a file. A test
        // that calls Animals therefore has to add a further block and end that one with ZN.
        f.Line(QStringLiteral("TN"));
    }
    // Gives the movements as "date type" joined by semicolons, in the order the holder lists them,
    // so a comparison checks their order as well as their content. An animal without movements
    // gives an empty string.
    static QString Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(Qt::ISODate) + QLatin1Char(' ') + m->MoveType;
        return out.join(QLatin1Char(';'));
    }
    // The usages (or calvings) of an imported animal, one per line:
    // "date identifier/subtype type qty desc".
    std::string Uses(const QString& key, bool calvings = false)
    {
        QStringList out;
        const auto a = imp->Imported()->Item(key);
        // A text of its own keeps a missing animal apart from one that was imported but has no
        // usages, which gives an empty string. It also avoids following a null pointer.
        if (!a) return "no animal";
        // The first four values go in with one call, then the quantity takes %5 and the
        // description %6. Trimming drops the blank left by an empty description, so a heat reads
        // "2020-03-11 H/ ZZ 0".
        for (const auto& u : (calvings ? a->Calvings() : a->Usages())->Usages()->NewEnum())
            out << QStringLiteral("%1 %2/%3 %4 %5 %6")
                       .arg(vb::ToQDate(u->UseDate).toString(Qt::ISODate), u->DSIdentifier, u->UseSubType, u->UseDSIDType)
                       .arg(u->UseQtyPerDay)
                       .arg(u->UseDesc)
                       .trimmed();
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // The milk recordings of an imported animal, one per line:
    // "date time qty1 qty2 qty3 fat" (fat only when there is one).
    std::string Recordings(const QString& key)
    {
        QStringList out;
        const auto a = imp->Imported()->Item(key);
        // As in Uses, a missing animal must not look like an imported one without recordings: the
        // milking cases expect an empty string for a cow that is there but has none.
        if (!a) return "no animal";
        // The lines keep the order of the holder and are not sorted by date. One milking case
        // expects 11 June before 10 June for this reason.
        for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum()) {
            QString line = vb::ToQDateTime(r->RecordingDate).toString(QStringLiteral("yyyy-MM-dd hh:mm")) +
                           QStringLiteral(" %1 %2 %3").arg(r->Qty1).arg(r->Qty2).arg(r->Qty3);
            // The number is written in its shortest form, so an analysis given as "4.0" shows as
            // "fat 4".
            if (r->Fat != 0) line += QStringLiteral(" fat %1").arg(r->Fat);
            out << line;
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // Finds the first usage with exactly this date, or null when there is none. The animal itself
    // must have been imported, since the result of Item is used without a check.
    std::shared_ptr<CUsage> Use(const QString& key, vb::Date date)
    {
        for (const auto& u : imp->Imported()->Item(key)->Usages()->Usages()->NewEnum())
            if (u->UseDate == date) return u;
        return nullptr;
    }
    std::unique_ptr<WestfaliaImport> imp;
    // Group code to group description, set by the reader during Read(). The codes are looked up in
    // capitals: the file's "a" is found as "A".
    vb::DictionaryPtr groups;
};

// Two cows of the herd, UK123 (12) and UK124 (13).
void TwoCows(AdisFile& f)
{
    // Tag and management code are the two fields that open each block of animal data in these
    // tests, and the later blocks refer back to a cow by both.
    f.Define("786480", {{"00900080", 14}, {"00900070", 6}});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12")});
    f.Value({QStringLiteral("UK124"), QStringLiteral("13")});
    f.Line(QStringLiteral("TN"));
}

TEST_F(WestfaliaReaderTest, AnimalsGroupsBirthDatesAndLactations)
{
    AdisFile f;
    f.Define("786489", {{"00008001", 3}, {"00008002", 20}});
    // A group without a name is expected as "Group" and its code, here "Group 3". The next one has
    // a bare number for a name and is expected as "Group 5".
    f.Value({QStringLiteral("3"), QString()});
    f.Value({QStringLiteral("a"), QStringLiteral("5")});
    f.Value({QStringLiteral("b"), QStringLiteral("Dry cows")});
    f.Line(QStringLiteral("TN"));
    // The first two rows share the tag UK123 and differ in their codes, 12 and 47, so the tag
    // alone cannot tell them apart. The row ending in 015 is expected to be marked for culling,
    // the one ending in 14 is not.
    Animals(f, {{"UK123", "12", "0", "C", "HO", "SIRE1", "UK99", "3", "", "", "015"},
                {"UK123", "47", "0", "C", "HO", "", "", "A", "20200101", "20210101", "14"},
                {"UK124", "0013", "", "F", "HO", "", "", "x", "", "", ""}});
    // The birth dates come in the opposite order to the animals, with 47 before 12, so matching by
    // tag alone or by position would give the two animals each other's dates.
    f.Define("786481", {{"00900080", 14}, {"00900070", 6}, {"00900053", 8}});
    f.Value({QStringLiteral("UK123"), QStringLiteral("47"), QStringLiteral("20180505")});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20170404")});
    f.Line(QStringLiteral("TN"));
    f.Define("786482", {{"00900080", 14}, {"00900070", 6}, {"00900035", 2}});
    // The lactations are out of order, so the expected 3 is the highest number and neither the
    // first nor the last one read.
    for (const char* lact : {"1", "3", "2"}) f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QLatin1String(lact)});
    f.Line(QStringLiteral("ZN"));
    Read(f);

    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("3"))).ToString(), QStringLiteral("Group 3"));
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("A"))).ToString(), QStringLiteral("Group 5"));

    const auto first = imp->Imported()->Item(QStringLiteral("IDUK123"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MgtCode, QStringLiteral("12"));
    EXPECT_EQ(first->LSGroupDesc, QStringLiteral("Group 3"));
    EXPECT_TRUE(first->SelectToCull);
    EXPECT_EQ(first->DOB, D(2017, 4, 4));
    EXPECT_EQ(Moves(*first).toStdString(), "2017-04-04 B") << "the birth movement follows the birth date";
    EXPECT_EQ(first->LactNo, 3);
    EXPECT_EQ(first->Sire()->EarTag, QStringLiteral("SIRE1"));
    EXPECT_EQ(first->SurrogateDam()->EarTag, QStringLiteral("UK99"));

    // The second animal under the same tag gets a made-up tag, and its birth date finds it.
    std::shared_ptr<CLivestock> second;
    // The made-up tag is not known beforehand, so there is no key to look up and the animal is
    // searched for by its management code.
    for (const auto& a : imp->Imported()->NewEnum())
        if (a->MgtCode == QLatin1String("47")) second = a;
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->EarTag.startsWith(QStringLiteral("INVALID")));
    EXPECT_FALSE(second->SelectToCull);
    EXPECT_EQ(second->DOB, D(2018, 5, 5));
    EXPECT_EQ(second->LSGroupDesc, QStringLiteral("Group 5"));
    // This animal has a birth date too, but no birth movement is expected: the two dates of its
    // own row, 1 January 2020 and 1 January 2021, give its movements instead.
    EXPECT_EQ(Moves(*second).toStdString(), "2020-01-01 P;2021-01-01 Y");

    const auto third = imp->Imported()->Item(QStringLiteral("IDUK124"));
    ASSERT_TRUE(third);
    // The file has "0013"; the leading zeros are gone.
    EXPECT_EQ(third->MROID, QStringLiteral("13"));
    EXPECT_EQ(third->LSGroupDesc, QStringLiteral("x")) << "a code without group is taken as it is";
    // Both animals tagged UK123 count, so the second was added beside the first and not merged
    // into it.
    EXPECT_EQ(imp->Imported()->count(), 3);
}

TEST_F(WestfaliaReaderTest, DailyYieldsEarlyInTheMonthStandForItsFirstDay)
{
    imp->RecordingsLoad(true);
    AdisFile f;
    Animals(f, {{"UK123", "12", "", "C", "", "", "", "", "", "", ""}});
    f.Define("786488", {{"00900080", 14}, {"00900070", 6}, {"00005108", 8}, {"00005107", 5}});
    // The two yields fall in the same month, 25 June with 31 kg and 3 June with 28 kg. A single
    // recording is expected, dated 1 June with 28 kg, so the late one is left out.
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20200625"), QStringLiteral("31")});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20200603"), QStringLiteral("28")});
    f.Value({QStringLiteral("UK999"), QStringLiteral("50"), QStringLiteral("20200603"), QStringLiteral("20")});
    f.Line(QStringLiteral("ZN"));
    Read(f);

    ASSERT_EQ(imp->Imported()->count(), 1) << "an animal only in the milk entities is passed over";
    const auto recs = imp->Imported()->Item(QStringLiteral("IDUK123"))->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0]->RecordingDate, D(2020, 6, 1));
    // The sum is compared, so the test does not depend on how the day's yield is divided over the
    // milkings.
    EXPECT_FLOAT_EQ(recs[0]->Qty1 + recs[0]->Qty2 + recs[0]->Qty3, 28.0f);
}

TEST_F(WestfaliaReaderTest, EventsBecomeUsagesAndCalvingsWithTheirItems)
{
    AdisFile f;
    TwoCows(f);
    f.Define("786485", {{"00900080", 14}, {"00900070", 6}, {"00003101", 8}, {"00003109", 12}, {"00003104", 10},
                        {"00003108", 10}, {"00003105", 1}, {"00003102", 8}});
    // tag, code, date, event, first text, second text, result, contact
    const std::vector<QStringList> events = {
        {"UK123", "12", "20200301", "PD", "", "", "0", "Vet A"},
        {"UK124", "13", "20200302", "PD", "", "", "1", ""},
        {"UK123", "12", "20200303", "SERVE", "Holstein1", "good", "", ""},
        {"UK124", "13", "20200304", "EST BREED", "Angus", "", "", ""},
        {"UK123", "12", "20200305", "BCS", "3.5", "", "", ""},
        {"UK124", "13", "20200306", "MOB", "good", "2", "", ""},
        {"UK123", "12", "20200307", "CALVED", "bull", "", "", ""},
        {"UK123", "12", "20200308", "BIRTH", "", "", "", ""},
        {"UK123", "12", "20200230", "HEAT", "", "", "", ""},
        {"UK999", "50", "20200309", "HEAT", "", "", "", ""},
        {"UK124", "13", "20200310", "DEHORN", "", "12.5", "", ""},
        {"UK124", "13", "20200311", "HEAT", "", "", "", ""},
        {"UK124", "13", "20200312", "SERVE", "", "", "", ""},
        {"UK123", "12", "????????", "HEAT", "", "", "", ""},
    };
    // Rows go in by field order. 30 February and a date of question marks both count as undated.
    // The results 0 and 1 of a PD become "P/-" and "P/+", a BCS of 3.5 is both quantity and
    // description, and MOB "good" with "2" gives quantity 2 and "good 2".
    for (const QStringList& e : events) f.Value(e);
    f.Line(QStringLiteral("ZN"));
    Read(f);

    // The birth, the undated events and the animal not imported give nothing;
    // the calving goes to the calvings, without a quantity.
    EXPECT_EQ(Uses(QStringLiteral("IDUK123")), "2020-03-01 P/- ZZ 0\n"
                                               "2020-03-03 Holstein1/ ZI 1 good\n"
                                               "2020-03-05 Q/ ZZ 3.5 3.5");
    EXPECT_EQ(Uses(QStringLiteral("IDUK123"), true), "2020-03-07 B/ ZZ 0 bull");
    // A breed estimate and a service without a sire go to the placeholder sire.
    EXPECT_EQ(Uses(QStringLiteral("IDUK124")), "2020-03-02 P/+ ZZ 0\n"
                                               "2020-03-04 Unspecified Sire/ ZI 1 Est Breed\n"
                                               "2020-03-06 1/ ZZ 2 good 2\n"
                                               "2020-03-10 De-Horn/ ZZ 0 12.5\n"
                                               "2020-03-11 H/ ZZ 0\n"
                                               "2020-03-12 Unspecified Sire/ ZI 1");
    // The heat of UK999 must not create an animal: the two cows of the animal block remain the
    // whole herd.
    EXPECT_EQ(imp->Imported()->count(), 2);
    EXPECT_EQ(Use(QStringLiteral("IDUK123"), D(2020, 3, 1))->UseNAIDDesc, QStringLiteral("Vet A"));
    // The second text of the dehorning, 12.5, serves twice: it is the usage's value in money here
    // and its description above, while the quantity stays 0.
    EXPECT_EQ(Use(QStringLiteral("IDUK124"), D(2020, 3, 10))->UseValue, vb::Currency::FromDouble(12.5));

    // The items: the sire, the placeholder sire and a new observation made
    // for the import; a fixed code is the data set's item.
    struct Item {
        // The item list is searched by the identifier in capitals, although the usage itself keeps
        // the spelling of the file: "Holstein1" is found as "HOLSTEIN1".
        const char* key;
        const char* type;
        const char* group;
        const char* unit;
    } items[] = {{"HOLSTEIN1", "ZI", "Semen", "Straws"},
                 {"UNSPECIFIED SIRE", "ZI", "Semen", "Straws"},
                 {"DE-HORN", "ZZ", "Livestock Observations", ""}};
    for (const Item& i : items) {
        SCOPED_TRACE(i.key);
        const auto item = imp->Items().Item(vb::Variant(QString::fromLatin1(i.key)));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->DSIDType(), QString::fromLatin1(i.type));
        EXPECT_EQ(item->DSGroupDescription(), QString::fromLatin1(i.group));
        EXPECT_EQ(item->DSUseUoMDesc(), QString::fromLatin1(i.unit));
        // An item made for the import has no number yet, in contrast to the fixed heat item below,
        // whose number is above zero.
        EXPECT_EQ(item->DSIDNo(), 0);
    }
    // The breed named in an estimate does not become an item of its own; that service was booked
    // on the placeholder sire.
    EXPECT_FALSE(imp->Items().Exists(vb::Variant(QStringLiteral("ANGUS"))));
    const std::int32_t heat = xavora::pf->GetDSFixedNo(QStringLiteral("H"), QStringLiteral("B"), true);
    // Without this check a failed lookup giving 0 could match a usage that has no item number, and
    // the comparison below would pass for the wrong reason.
    ASSERT_GT(heat, 0);
    EXPECT_EQ(Use(QStringLiteral("IDUK124"), D(2020, 3, 11))->UseDSID, heat);
}

TEST_F(WestfaliaReaderTest, WeightsAndConditionScoresOfImportedAnimals)
{
    using Rows = std::vector<QStringList>;
    // tag, code, date, value.
    const Rows weights = {{"UK123", "12", "20200401", "550"}, {"UK124", "13", "20200401", "0"},
                          {"UK123", "12", "20200231", "600"}, {"UK999", "50", "20200402", "500"},
                          {"UK124", "13", "20200405", "????"}, {"UK124", "13", "20200406", "480"}};
    const Rows scores = {{"UK123", "12", "20200402", "3.25"}, {"UK124", "13", "20200403", "????"},
                         {"UK124", "13", "20200407", "2.5"}};
    // What is left of the rows above: 550 and 3.25 for this cow. The zero weight, the impossible
    // 31 February, the unreadable values and the cow not imported add no usage.
    const std::string both123 = "2020-04-01 V/L ZZ 550\n2020-04-02 Q/ ZZ 3.25";
    const std::string both124 = "2020-04-06 V/L ZZ 480\n2020-04-07 Q/ ZZ 2.5";
    const struct Case {
        const char* name;
        QStringList firstWeight, firstScore;   // a first line put before the rows; none when empty
        // The fixed code to blank for the case, "V" for the weights or "Q" for the scores; an
        // empty string leaves the data set as it is.
        const char* dropFixed;                 // fixed items taken out of the data set
        std::string uk123, uk124;
    } cases[] = {
        {"the rows", {}, {}, "", both123, both124},
        {"weights whose first date is bars", {"UK123", "12", "||||||||", "700"}, {}, "",
         "2020-04-02 Q/ ZZ 3.25", "2020-04-07 Q/ ZZ 2.5"},
        {"weights whose first weight is bars", {"UK123", "12", "20200301", "||||"}, {}, "",
         "2020-04-02 Q/ ZZ 3.25", "2020-04-07 Q/ ZZ 2.5"},
        {"scores whose first date is bars", {}, {"UK123", "12", "||||||||", "300"}, "",
         "2020-04-01 V/L ZZ 550", "2020-04-06 V/L ZZ 480"},
        {"scores whose first score is a bar", {}, {"UK123", "12", "20200301", "|"}, "",
         "2020-04-01 V/L ZZ 550", "2020-04-06 V/L ZZ 480"},
        {"a first line that is no guard is read", {"UK123", "12", "20200301", "540"}, {}, "",
         "2020-03-01 V/L ZZ 540\n" + both123, both124},
        {"no weight item", {}, {}, "V", "2020-04-02 Q/ ZZ 3.25", "2020-04-07 Q/ ZZ 2.5"},
        {"no score item", {}, {}, "Q", "2020-04-01 V/L ZZ 550", "2020-04-06 V/L ZZ 480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewImport();
        // A data set without the fixed item: its code is taken off for this case.
        const std::int32_t dropped =
            *c.dropFixed ? xavora::pf->GetDSFixedNo(QLatin1String(c.dropFixed), QStringLiteral("B"), true) : 0;
        // Stops the test when the item is not in the data set to begin with, since the case would
        // then remove nothing and prove nothing.
        if (*c.dropFixed) ASSERT_GT(dropped, 0);
        // Done before Read() so that the reader meets a data set without the code. The item's
        // number was looked up beforehand, because once the code is blank it cannot be found by it
        // any more.
        if (dropped) Run(QStringLiteral("UPDATE Deadstock SET DSFixed = '' WHERE DSIDNo = %1").arg(dropped));
        AdisFile f;
        TwoCows(f);
        f.Define("786483", {{"00900080", 14}, {"00900070", 6}, {"00900039", 8}, {"00900040", 4}});
        // The guard line has to be the first value line of its block. With bars in its date or
        // value the whole block is expected to give nothing, while the other block is still read;
        // an ordinary first line is read like the rest.
        if (!c.firstWeight.isEmpty()) f.Value(c.firstWeight);
        for (const QStringList& r : weights) f.Value(r);
        f.Line(QStringLiteral("TN"));
        f.Define("786484", {{"00900080", 14}, {"00900070", 6}, {"00005159", 8}, {"00005157", 4}});
        if (!c.firstScore.isEmpty()) f.Value(c.firstScore);
        for (const QStringList& r : scores) f.Value(r);
        f.Line(QStringLiteral("ZN"));
        Read(f);
        // The code is put back before the next case: "no score item" follows "no weight item" and
        // expects its weights to be booked again.
        if (dropped)
            Run(QStringLiteral("UPDATE Deadstock SET DSFixed = '%1' WHERE DSIDNo = %2").arg(QLatin1String(c.dropFixed)).arg(dropped));
        EXPECT_EQ(Uses(QStringLiteral("IDUK123")), c.uk123);
        EXPECT_EQ(Uses(QStringLiteral("IDUK124")), c.uk124);
        EXPECT_EQ(imp->Imported()->count(), 2);
    }
}

TEST_F(WestfaliaReaderTest, MilkRecordingsKeepTheRecentMilkingsAndTheOlderDailyYields)
{
    using Rows = std::vector<QStringList>;
    // Newest first, as the parlour writes them. Analyses: tag, code, date,
    // fat, protein, lactose, cells; yields: tag, code, date, kg; milkings:
    // tag, code, date, time, kg.
    const Rows twoMonthsOfMilkings = {{"UK123", "12", "20200630", "0500", "10"}, {"UK123", "12", "20200629", "1700", "11"},
                                      {"UK123", "12", "20200629", "0500", "12"}, {"UK123", "12", "20200601", "0500", "13"},
                                      {"UK123", "12", "20200531", "1700", "14"}, {"UK123", "12", "20200531", "0500", "15"}};
    // A recording day opens with the last milking of a day and takes the next
    // day's milkings (two a day here); an animal's first day gives only its last.
    const struct Case {
        const char* name;
        // Passed to RecordingsLoad. The first two cases have the same milkings and differ in this
        // alone: without it 31 May is cut off and 1 June opens a recording with 13 kg; with it the
        // evening of 31 May opens one with 14 and 1 June supplies the 13.
        bool recordingsOnly;
        // An example from the first case: 29 June 17:00 with 11 kg opens a recording and 30 June
        // 05:00 adds 10, giving "11 10 0". The 12 kg of 29 June 05:00 appear nowhere, as they are
        // not that day's last milking and 28 June has none to open with.
        Rows analyses, yields, milkings;
        // An empty string means the cow was imported and has no recordings.
        std::string uk123, uk124;
    } cases[] = {
        // The newest milking on 30 June: 1 June on is kept, 31 May and older not.
        {"milkings only", false, {}, {}, twoMonthsOfMilkings,
         "2020-06-01 00:00 13 0 0\n2020-06-29 00:00 11 10 0", ""},
        {"milkings only, recordings load", true, {}, {}, twoMonthsOfMilkings,
         "2020-05-31 00:00 14 13 0\n2020-06-29 00:00 11 10 0", ""},
        // The latest analysis on 10 June: milkings from then on; a milking
        // without a time is at midnight, before the evening one.
        {"analyses cut the milkings",
         false,
         {{"UK123", "12", "20200610", "4.1", "3.2", "4.6", "120"}},
         {},
         {{"UK123", "12", "20200611", "0500", "20"},
          {"UK123", "12", "20200610", "1700", "21"},
          {"UK123", "12", "20200610", "????", "22"},
          {"UK123", "12", "20200609", "1700", "23"}},
         "2020-06-10 00:00 21 20 0 fat 4.1",
         ""},
        // No milkings: the latest analysis is the cut-off and gets no yield;
        // the older one takes the last yield within ten days after it; an
        // early yield before the analyses stands for its month's first day.
        {"analyses and yields without milkings",
         false,
         {{"UK123", "12", "20200610", "4.1", "3.2", "4.6", "120"}, {"UK123", "12", "20200510", "4.0", "3.1", "4.5", "100"}},
         {{"UK123", "12", "20200615", "30"}, {"UK123", "12", "20200518", "28"}, {"UK123", "12", "20200515", "27"},
          {"UK123", "12", "20200403", "25"}},
         {},
         "2020-04-01 00:00 25 0 0\n2020-05-10 00:00 28 0 0 fat 4\n2020-06-10 00:00 0 0 0 fat 4.1",
         ""},
        // An analysis of nothing is not kept, yet its date starts the window:
        // the yield of 5 May is not taken for its month.
        {"an empty analysis moves the window",
         false,
         {{"UK123", "12", "20200610", "4.1", "3.2", "4.6", "120"}, {"UK123", "12", "20200510", "0", "0", "0", "0"}},
         {{"UK123", "12", "20200505", "27"}, {"UK123", "12", "20200403", "25"}},
         {},
         "2020-04-01 00:00 25 0 0\n2020-06-10 00:00 0 0 0 fat 4.1",
         ""},
        // No daily yields: both streams are read to their ends; a cow not
        // imported is read past.
        {"a cow only in the milkings is passed over; no daily yields",
         false,
         {{"UK124", "13", "20200610", "4.1", "3.2", "4.6", "120"}},
         {},
         {{"UK100", "5", "20200611", "0500", "99"},
          {"UK123", "12", "20200611", "0500", "20"},
          {"UK124", "13", "20200612", "0500", "30"},
          {"UK124", "13", "20200611", "1700", "31"}},
         "2020-06-11 00:00 20 0 0",
         "2020-06-11 00:00 31 30 0\n2020-06-10 00:00 0 0 0 fat 4.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewImport();
        // Set after NewImport(), which would discard it, and before Read(), which depends on it.
        imp->RecordingsLoad(c.recordingsOnly);
        AdisFile f;
        TwoCows(f);
        f.Define("786487", {{"00900080", 14}, {"00900070", 6}, {"00900032", 8}, {"00900077", 4}, {"00900031", 4},
                            {"00900048", 4}, {"00900047", 5}});
        for (const QStringList& r : c.analyses) f.Value(r);
        f.Line(QStringLiteral("TN"));
        // Without yields the block is left out entirely, definition included. The analyses and
        // milkings keep their definitions even when they have no rows, so the reader also meets
        // empty blocks.
        if (!c.yields.empty()) {
            f.Define("786488", {{"00900080", 14}, {"00900070", 6}, {"00005108", 8}, {"00005107", 5}});
            for (const QStringList& r : c.yields) f.Value(r);
            f.Line(QStringLiteral("TN"));
        }
        // This block is written in each case, which lets it carry the closing ZN.
        f.Define("786486", {{"00900080", 14}, {"00900070", 6}, {"00201729", 8}, {"00900078", 4}, {"00900042", 5}});
        for (const QStringList& r : c.milkings) f.Value(r);
        f.Line(QStringLiteral("ZN"));
        Read(f);
        EXPECT_EQ(Recordings(QStringLiteral("IDUK123")), c.uk123);
        EXPECT_EQ(Recordings(QStringLiteral("IDUK124")), c.uk124);
    }
}

class WestfaliaImportRunTest : public xavtest::ImportRunTest {};

TEST_F(WestfaliaImportRunTest, AHerdFileLandsWholeAndASecondRunAddsNothing)
{
    AdisFile f;
    f.Define("786480", {{"00900080", 14}, {"00900070", 6}, {"00900046", 1}, {"00900034", 8}});
    f.Value({QStringLiteral("UK123456100201"), QStringLiteral("201"), QStringLiteral("C"), QStringLiteral("20190101")});
    f.Value({QStringLiteral("UK123456100202"), QStringLiteral("202"), QStringLiteral("C"), QStringLiteral("20190101")});
    f.Line(QStringLiteral("TN"));
    f.Define("786488", {{"00900080", 14}, {"00900070", 6}, {"00005108", 8}, {"00005107", 5}});
    // Two cows with two days each make the four recordings expected below. The last three digits
    // of the tag are the cow's code in the animal block. Both days are early in their months, and
    // the months differ, so neither yield displaces the other.
    for (const char* tag : {"UK123456100201", "UK123456100202"})
        for (const char* day : {"20200703", "20200603"})
            f.Value({QLatin1String(tag), QLatin1String(tag).right(3), QLatin1String(day), QStringLiteral("27")});
    f.Line(QStringLiteral("ZN"));
    const QString path = f.Write(home.filePath(QStringLiteral("parlour.txt")));

    Import(CImportFile::kWestfalia, path, false);
    // The asterisk is the wildcard, so the pattern covers both tags of the file.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610020*'")), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
    // Counted after the first run instead of being a fixed number, so animals already in the data
    // set do not matter.
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    // The same file again: its animals and recordings must be recognised as present, leaving both
    // counts unchanged.
    Import(CImportFile::kWestfalia, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
}

} // namespace
