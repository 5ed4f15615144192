// The animal pick lists: statuses, movement kinds, bands, devices, groups and
// places of disposal.
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/animals/rules/AnimalPickLists.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace AnimalPickLists_tests {

namespace {

using namespace Animal_Functions;

// Every row as "code|text" (texts trimmed), or the single column given.
QStringList Rows(const PickListPtr& rs, const char* code = "Code", const char* text = "FullDescription")
{
    QStringList out;
    // An empty list is answered here, so MoveFirst is called only when there is a row to stand on.
    // The walk below leaves the list at its end, so a test that reads a field directly must do so
    // without calling Rows first.
    if (rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QString row = vb::NzStr(rs->Fields(QString::fromLatin1(code)).Value()).trimmed();
        // With a null text column the row is the code column alone, such as "<30". A blank code
        // still leaves the bar in front of the text, as in "|Burial", so the two shapes can't be
        // confused.
        if (text) row += "|" + vb::NzStr(rs->Fields(QString::fromLatin1(text)).Value()).trimmed();
        out << row;
    }
    return out;
}

QStringList Texts(const QStringList& rows)
{
    QStringList out;
    // Takes all that follows the first bar: "A|Alive" gives "Alive". A row without a bar would
    // give an empty text, so the rows must have been read with a text column.
    for (const QString& r : rows) out << r.section('|', 1);
    return out;
}

// Adds stock types and location groups to the scratch data set and sets the two program globals
// the lists under test depend on. The base SetUp has to run first, because Run needs the data set
// to be there.
class AnimalPickLists : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // The two cattle types differ in STBNoFlag, off for B1 and on for B2. The status test
        // expects the dairy rows for B1 and none for B2.
        Run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STName TEXT(30))");
        Run("INSERT INTO StockTypes VALUES ('B1', False, 'Dairy')");
        Run("INSERT INTO StockTypes VALUES ('B2', True, 'Beef')");
        Run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30), SLGDFalt YESNO, SLGType TEXT(2), SLGNAID LONG, "
            "SLGCC TEXT(4), SLGRevNom TEXT(4))");
        // The trailing blanks of "Milkers" show that the name is trimmed before its type is put
        // behind it. Group 5 shares type B1 with group 101 but is expected in no group list, so
        // the number decides whether a row counts as a group.
        Run("INSERT INTO StockLocGroup VALUES (101, 'Milkers  ', False, 'B1', 0, '', '')");
        Run("INSERT INTO StockLocGroup VALUES (102, 'Bullocks', False, 'B2', 0, '', '')");
        Run("INSERT INTO StockLocGroup VALUES (5, 'A location', False, 'B1', 0, '', '')");
        // G and P are among these letters, yet the status lists refuse both. Being listed here is
        // therefore not enough for a kind to have statuses.
        xavora::g->g_cnstValidLSTypes = vb::Variant(QStringLiteral("B,G,P,D,S,V,O"));
        // The status test sets this global to 1 and it outlives the test, so it is put back before
        // each one.
        xavora::g_intCattleHerdKind = 0;
    }
};

TEST_F(AnimalPickLists, StatusListsFollowKindDairyRuleAndDisposals)
{
    // One list variable serves every load in this test, so each load must replace the rows of the
    // one before and not add to them.
    PickListPtr rs;
    LoadAniStatusList(rs, "B");
    EXPECT_EQ(Rows(rs), (QStringList{"A|Alive", "O|On Farm", "F|Off Farm", "Y|Sold", "Z|Dead", "R|Retained",
                                     "Q|Quarantined", "T|Require Treatment", "1|On 1st Claim", "2|On 2nd Claim",
                                     "B|On Bull Claim", "D|Dry", "M|In Milk"}));
    // The third argument drops Sold, Dead, Retained and the three claim rows for cattle. For
    // sheep, further down, Sold and Dead stay in the list with the same argument.
    LoadAniStatusList(rs, "B", true);
    EXPECT_EQ(Texts(Rows(rs)), (QStringList{"Alive", "On Farm", "Off Farm", "Quarantined", "Require Treatment", "Dry",
                                            "In Milk"}));
    LoadAniStatusList(rs, "B", false, "F");
    EXPECT_FALSE(Texts(Rows(rs)).contains("On 1st Claim"));
    EXPECT_TRUE(Texts(Rows(rs)).contains("Sold"));
    LoadAniStatusList(rs, "S", true);
    EXPECT_EQ(Texts(Rows(rs)), (QStringList{"Alive", "On Farm", "Off Farm", "Sold", "Dead", "Quarantined",
                                            "Require Treatment"}));

    // Only beef herds: no dairy rows for "B"; a two-letter dairy type has them whatever the herd.
    xavora::g_intCattleHerdKind = 1;
    // For the single letter "B" the herd kind decides about the dairy rows. For a two-letter type
    // its own row in StockTypes decides, so "B1" keeps them under the same herd kind.
    LoadAniStatusListNew(rs, "B");
    QStringList texts = Texts(Rows(rs));
    EXPECT_FALSE(texts.contains("Dry") || texts.contains("In Milk") || texts.contains("Milking Suspended"));
    EXPECT_EQ(texts.last(), QStringLiteral("In Calf"));
    LoadAniStatusListNew(rs, "B1");
    // Skips the first eleven rows and pins the order of the rest. The codes run 28, 18, 17, 16,
    // 30, 15, so the order is that of the list and not of the numbers; sorting by code would break
    // it.
    EXPECT_EQ(Rows(rs).mid(11), (QStringList{"20|Calved", "21|Bulling", "22|Served", "23|Served x1", "24|Served x2",
                                             "25|Served x3", "26|Served 4+", "27|PD+", "28|PD-", "18|Weaned", "17|Dry",
                                             "16|In Milk", "30|Milking Suspended", "15|In Calf"}));
    LoadAniStatusListNew(rs, "B2");
    EXPECT_FALSE(Texts(Rows(rs)).contains("Dry"));
    LoadAniStatusListNew(rs, "S");
    EXPECT_EQ(Rows(rs), (QStringList{"1|Alive", "2|On Farm", "3|Off Farm", "4|Sold", "5|Dead", "7|Quarantined",
                                     "8|Require Treatment", "18|Weaned"}));

    // The same code is looked up within the list of the kind given: 30 has a text for B1, but the
    // sheep list above has no such row and the answer is empty, not an error.
    EXPECT_EQ(GetAniStatusDesc("B1", 30), QStringLiteral("Milking Suspended"));
    EXPECT_EQ(GetAniStatusDesc("S", 30), QString());

    try {
        LoadAniStatusList(rs, "G");
        FAIL() << "expected 203455";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 203455);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid LSType"));
        EXPECT_EQ(e.Source(), QStringLiteral("LoadAniStatusList"));
        // The variable held the sheep rows before this call. After the error it must hold a list
        // with no rows, so a caller that catches the error isn't left showing the previous kind's
        // statuses.
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 0);
    }
    EXPECT_THROW(LoadAniStatusListNew(rs, "P"), vb::Error);
}

TEST_F(AnimalPickLists, MovementKinds)
{
    struct Case {
        const char* kind;
        const char* filter;
        bool directions, arrivalKill, leaveOutInternal;
        QStringList expected;
    };
    // The first two cases differ only in leaveOutInternal, which cuts five rows to two by dropping
    // YI, YE and TE. The filter is trimmed, as " INT " shows, and an unknown one gives an empty
    // list and no error. With directions on, the codes are those the filter takes, and arrivalKill
    // rewords them and leaves two.
    const Case cases[] = {
        {"B", "OFF", false, false, true, {"Y*|Sale", "Z*|Death"}},
        {"B", "OFF", false, false, false, {"Y*|Sale", "YI|Sale (Internal)", "YE|Sale (External)", "Z*|Death", "TE|Off (Alive)"}},
        {"B", "", false, false, false, {"B|Birth", "P*|Purchase", "Y*|Sale", "Z*|Death", "I|Internal", "TE|Off (Alive)",
                                        "RE|Return (Alive)", "EE|Inter-External"}},
        {"S", "ON", false, false, false, {"B|Birth", "P|Purchase", "ER|Return (Alive)"}},
        {"S", " INT ", false, false, false, {"I|Internal"}},
        {"B", "IEXT", false, false, true, {"EE|Inter-External"}},
        {"B", "SIDEWAYS", false, false, false, {}},
        {"B", "", true, true, false, {"ON|Arrival", "OFF|Kill"}},
        {"B", "", true, false, false, {"ON|On", "OFF|Off", "INT|Internal", "IEXT|Inter-External"}},
        {"S", "", true, false, true, {"ON|On", "OFF|Off"}},
    };
    for (const Case& c : cases) {
        // Each case begins with an unset list, so the loader has to make one even when no row
        // matches.
        PickListPtr rs;
        LoadMovementTypeList(rs, c.kind, c.filter, c.directions, c.arrivalKill, c.leaveOutInternal);
        EXPECT_EQ(Rows(rs), c.expected) << c.kind << " " << c.filter;
    }
}

TEST_F(AnimalPickLists, SmallFixedLists)
{
    EXPECT_EQ(Rows(LoadNoOfRecordingsList()), (QStringList{"0|0", "1|1", "2|2", "3|3"}));
    // The argument drops the zero row and leaves the others unchanged.
    EXPECT_EQ(Rows(LoadNoOfRecordingsList(true)), (QStringList{"1|1", "2|2", "3|3"}));
    EXPECT_EQ(Rows(LoadCowIDMethodList()), (QStringList{"MGT|Management Code", "MRO|MRO Line Number"}));
    // A known code gives its text padded to thirty characters, here twelve of text and eighteen
    // blanks, so callers that compare it must allow for the padding. An unknown code gives an
    // empty text without padding.
    EXPECT_EQ(GetWeighingDeviceDesc("TT3"), QStringLiteral("TruTest 3000").leftJustified(30));
    EXPECT_EQ(GetWeighingDeviceDesc("XX"), QString());

    PickListPtr rs;
    // This global splits the one milk row in two, by code and by line number, and brings Line No
    // into the sort fields. It is read at each load, so switching it between loads is enough.
    xavora::g->g_blnHMMROInput = true;
    LoadEntryTypeList(rs, true, false, false, true);
    EXPECT_EQ(Rows(rs, "Code", "Text"), (QStringList{"S|Standard", "M|Milk (by Mgt Code)", "L|Milk (by MRO Line No)"}));
    LoadSortFieldList(rs, "B1");
    EXPECT_TRUE(Rows(rs, "Code", "Text").contains("LNE|Line No"));
    xavora::g->g_blnHMMROInput = false;
    LoadEntryTypeList(rs, true, false, false, true);
    EXPECT_EQ(Rows(rs, "Code", "Text"), (QStringList{"S|Standard", "M|Milk"}));
    // With the two middle arguments on as well, the list shrinks to a single row and neither the
    // standard nor the milk entry is offered.
    LoadEntryTypeList(rs, true, true, true, true);
    EXPECT_EQ(Rows(rs, "Code", "Text"), (QStringList{"E|No EarTag"}));
    LoadSortFieldList(rs, "B1");
    EXPECT_EQ(Rows(rs, "Code", "Text").size(), 8);

    // The age bands follow this global at each load: the first band is "<30" with it on and "<1"
    // with it off.
    xavora::g->g_blnDaysView = true;
    Temp_Shared_Stuff::LoadAgeBandList(rs);
    EXPECT_EQ(Rows(rs, "Text", nullptr).first(), QStringLiteral("<30"));
    xavora::g->g_blnDaysView = false;
    Temp_Shared_Stuff::LoadAgeBandList(rs);
    EXPECT_EQ(Rows(rs, "Text", nullptr), (QStringList{"<1", "1:6", "7:20", "21:27", ">=28", "21", "25:5"}));
    Temp_Shared_Stuff::LoadWeightBandList(rs, "S");
    EXPECT_EQ(Rows(rs, "Text", nullptr), (QStringList{"<10", "10:30", "30:50", ">=50", "31", "42:15"}));
    Temp_Shared_Stuff::LoadMovableList(rs);
    // Reads the field without moving first, so the loader must leave the list standing on a row.
    EXPECT_EQ(vb::NzStr(rs->Fields("Code").Value()), QStringLiteral("M"));
}

TEST_F(AnimalPickLists, GroupsOfAKindCarryTheirType)
{
    // A single letter gathers the groups of all its types, so each name carries its type in
    // brackets. A full type needs no such mark. The rows come sorted by name, since Milkers was
    // inserted before Bullocks.
    EXPECT_EQ(Rows(LoadLocGroupListRS("B"), "SLGNo"), (QStringList{"102|Bullocks (B2)", "101|Milkers (B1)"}));
    EXPECT_EQ(Rows(LoadLocGroupListRS("B1"), "SLGNo"), (QStringList{"101|Milkers"}));
}

TEST(AnimalDisposalPlaces, SectionsOfTheFile)
{
    // Gives the test a program folder of its own, which has no list file until write puts one
    // there.
    xavtest::ProgramFolder home;
    // Without the file the list is empty.
    EXPECT_EQ(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "D")->RecordCount(), 0);

    auto write = [&](const QByteArray& text) {
        QFile f(home.filePath("APHIS.ULV"));
        // Truncating makes each write replace the whole file, so sections of an earlier text can't
        // leak into the next check. A failed assertion here leaves just the lambda, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // The first line gives two rows, one for each place after the first comma, with the blanks
    // trimmed and the laboratory's name shortened and put in capitals. The line without a comma is
    // dropped. Lines within a section of another name are skipped, and reading goes on after its
    // end mark.
    write("Veterinary Laboratory for Post Mortem, Omagh , Stormont\n"
          "Knackery, Ballymena\n"
          "A line without a comma\n"
          "---START OTHER---\n"
          "Ignored, place\n"
          "---END---\n"
          "Hunt kennels, Lisburn\n");
    EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "D"), "Disposal", "Place"),
              (QStringList{"VETERINARY LABORATORY|Omagh", "VETERINARY LABORATORY|Stormont", "Knackery|Ballymena",
                           "Hunt kennels|Lisburn"}));
    // Without places each way of disposal appears once, so the laboratory's two rows become one.
    EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(true, "D"), "Disposal", "Place"),
              (QStringList{"VETERINARY LABORATORY|", "Knackery|", "Hunt kennels|"}));
    // No still-birth section: the built-in text.
    EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "S")),
              (QStringList{"|Calf Stillborn/Aborted or died within 1 day of birth"}));

    // With a section of its own, each kind reads just that section. In the still-birth list a line
    // without a comma is kept as a text with a blank code ("|Burial"), while the death list above
    // dropped such a line.
    write("---START DEATH---\nKnackery, Ballymena\n---END---\n---START STILLBORN---\nLab, Omagh\nBurial\n---END---\n");
    EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "S")), (QStringList{"Lab|Omagh", "|Burial"}));
    EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "D"), "Disposal", "Place"),
              (QStringList{"Knackery|Ballymena"}));

    // The list in the code page, and saved again as UTF-8 with the mark or
    // without it: the same places, read as written.
    const QString places = QStringLiteral("Knackery, D\u00fan Laoghaire\u2019s\r\nHunt kennels, Lisburn\r\n");
    // In the code page the accented letter is a single byte followed by a plain "n", which is not
    // valid UTF-8, so the bytes themselves tell the encodings apart. The mark must not stay in
    // front of the first name, nor the carriage return behind a place.
    for (const QByteArray& bytes : {vb::ToCp1252(places), "\xEF\xBB\xBF" + places.toUtf8(), places.toUtf8()}) {
        write(bytes);
        EXPECT_EQ(Rows(Temp_Shared_Stuff::LoadAPHISDisposalList(false, "D"), "Disposal", "Place"),
                  (QStringList{QStringLiteral("Knackery|D\u00fan Laoghaire\u2019s"), "Hunt kennels|Lisburn"}))
            << bytes.left(3).toHex().toStdString();
    }
}

} // namespace

} // namespace AnimalPickLists_tests
