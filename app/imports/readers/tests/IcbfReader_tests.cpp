// The ICBF record file: its column layouts, the check of a new file, the
// layout version, the herd, animals and pedigree read into the import
// object's holders, their recordings and events, and the whole import into
// a fresh data set.
#include "app/imports/driver/CImportFile.h"
#include "app/tests/OutsideTextForms.h"
#include "app/imports/readers/IcbfFile.h"

#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// One record of a kind: the named columns set, the others empty.
QString Rec(const char* kind, std::map<QString, QString> values, double version = icbf::kFirstLayout)
{
    // The layout's column names serve as a template: each name is swapped in place for its value,
    // so a field lands at the position the layout gives it. A key in values that the chosen layout
    // lacks is dropped silently. FRAME with version 1.0, for example, writes nothing.
    QStringList fields = icbf::Columns(QString::fromLatin1(kind), version);
    for (QString& f : fields) {
        const auto it = values.find(f);
        f = it == values.end() ? QString() : it->second;
    }
    // RECORDID is column 0 and no caller sets it, so the loop has just blanked it. The kind has to
    // be written after the loop, and the column list must not be empty.
    fields[0] = QString::fromLatin1(kind);
    // Values are joined without quoting, so a value holding a comma would push every later field
    // one column on.
    return fields.join(QLatin1Char(','));
}

// Type N is a new file and U an update. With the default empty version the reader has to work out
// the layout from the records.
QString Header(const QString& type = QStringLiteral("N"), const QString& version = QString())
{
    return Rec("FIL", {{"TYPE", type}, {"DATE", "20210501"}, {"VERSION", version}});
}
// Written in the first layout, which gives twelve fields. The version tests rely on that count,
// since a thirteen-field herd line marks the second layout.
QString HerdLine(const QString& country = QStringLiteral("Ireland"))
{
    return Rec("HRD", {{"HERDNUMBER", "Y1234567"}, {"OWNER", "Mary Byrne"}, {"HERDNAME", "Hill Farm"},
                       {"TOWN", "Kilkenny"}, {"COUNTRY", country}, {"PHONE", "056 1234"}});
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The text goes out in the Windows code page with a CRLF after the last line too. An empty
    // list still writes one CRLF, so the "an empty file" case further down is a file of one blank
    // line.
    f.write(vb::ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return true;
}

// Pins positions where the layouts differ. Version 1.2 puts FRAME at 28 in PDS and so moves
// CONDITION from 28 to 29; HERDPLUS at 12 makes the herd record thirteen fields long. A reader
// using the wrong layout would take one column's value for another's.
TEST(IcbfLayout, ColumnPositionsFollowTheLayoutVersion)
{
    struct Case {
        const char* kind;
        double version;
        const char* column;
        long position;   // -1: not in the layout
    };
    // The column names are lookup keys and must be spelled as the layouts spell them, odd
    // spellings included; a corrected name would be looked up in vain and give -1. The lower-case
    // "aid" shows that the kind is matched without regard to case.
    const Case cases[] = {
        {"PDS", 1.0, "CONDITION", 28},  {"PDS", 1.0, "FRAME", -1},       {"PDS", 1.2, "FRAME", 28},
        {"PDS", 1.2, "CONDITION", 29},  {"PDS", 1.2, "TEMPERAMENT", 31}, {"HRD", 1.0, "HERDPLUS", -1},
        {"HRD", 1.2, "HERDPLUS", 12},   {"AWT", 1.0, "WTTECH", 5},       {"AWT", 1.2, "FATSCORE", 5},
        {"AWT", 1.2, "UNRELIABLE", 8},  {"SIR", 1.0, "COUNTRY", 9},      {"DAM", 1.0, "GRADEUP", 9},
        {"DDD", 1.0, "COUNTRY", 10},    {"AIS", 1.0, "UNRELIABILE", 16}, {"AIS", 1.0, "JUMBOTAG", -1},
        {"EMI", 1.0, "ANIMALTAG_D", 18}, {"EMI", 1.0, "IMPLANTTECH", 30}, {"LAC", 1.0, "NETRERTURNS", 17},
        {"BLR", 1.2, "DEVELPOMENTHINQTR", 10}, {"BET", 1.2, "CARCWT", 8}, {"PBU", 1.2, "UNRELIABILE", 14},
        {"CLS", 1.0, "CONDITION", 29},  {"aid", 1.0, "CASTRATEDATE", 22}, {"FIL", 1.0, "TYPE", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.version) + " " + c.column);
        const vb::DictionaryPtr cols = CImportFile::GetICBFColumns(QString::fromLatin1(c.kind), c.version);
        EXPECT_EQ(cols->Item(vb::Variant(QStringLiteral("RECORDID"))).ToLong(), 0);
        // Find gives a null pointer for a column the layout does not have, which becomes the -1 of
        // the table. That keeps an absent column apart from RECORDID at position 0.
        const vb::Variant* at = cols->Find(vb::Variant(QString::fromLatin1(c.column)));
        EXPECT_EQ(at ? at->ToLong() : -1, c.position);
    }
    // A kind the version does not have, and an unknown kind: RECORDID alone.
    for (const auto& [kind, version] : std::vector<std::pair<const char*, double>>{
             {"BET", 1.0}, {"BLR", 1.0}, {"PBU", 1.0}, {"XYZ", 1.2}}) {
        SCOPED_TRACE(kind);
        // A count of 1 means an unreadable kind still gets a usable dictionary rather than a null
        // one, so a caller can look up a column and simply not find it.
        EXPECT_EQ(CImportFile::GetICBFColumns(QString::fromLatin1(kind), version)->Count(), 1);
    }
}

// Recognising the version needs only a path, so this fixture sets up no data set and no import
// object.
class IcbfFileTest : public ::testing::Test {
protected:
    QString Write(const QStringList& lines)
    {
        // The counter is raised before use, giving herd1.csv, herd2.csv and so on. Each case has a
        // file of its own and cannot read what an earlier one left.
        const QString path = dir.filePath(QStringLiteral("herd%1.csv").arg(++files));
        EXPECT_TRUE(WriteLines(path, lines));
        return path;
    }
    // The directory and the files in it are removed when the fixture is destroyed, after each
    // test.
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(IcbfFileTest, TheVersionIsTheHeadersOrThatOfTheFirstSecondLayoutRecord)
{
    const QString aid = Rec("AID", {{"ANIMALID", "1"}});
    const QString herd12 = HerdLine();   // the 1.0 herd line: 12 fields
    const QString herd13 = Rec("HRD", {{"HERDNUMBER", "Y1"}, {"HERDPLUS", "X"}}, icbf::kSecondLayout);
    struct Case {
        const char* name;
        QStringList lines;
        double version;
    };
    // A header of 1.2 settles the matter, even over a twelve-field herd line. A header of 1.0 or
    // 1, an empty one or one that is no number leaves it to the records: a BET or PBU record, or a
    // herd line of thirteen fields, raises the result to 1.2. The BET case has it after the
    // animals, so the search must go past the herd line.
    const Case cases[] = {
        {"header 1.2", {Header(QStringLiteral("N"), QStringLiteral("1.2")), herd12, aid}, 1.2},
        {"header 1.24 rounds to 1.2", {Header(QStringLiteral("N"), QStringLiteral("1.24")), herd12}, 1.2},
        {"header 1.0, twelve-field herd", {Header(QStringLiteral("N"), QStringLiteral("1.0")), herd12, aid}, 1.0},
        {"header 1, a BET record later", {Header(QStringLiteral("N"), QStringLiteral("1")), herd12, aid,
                                          Rec("BET", {{"ANIMALID", "1"}}, 1.2)}, 1.2},
        {"no version, a pbu record", {Header(), herd12, QStringLiteral("pbu,1")}, 1.2},
        {"version not a number, thirteen-field herd", {Header(QStringLiteral("N"), QStringLiteral("new")), herd13}, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(icbf::RecogniseVersion(Write(c.lines)), c.version);
    }
}

// The check runs on a CImportFile, so this fixture builds on the data set one and writes into the
// directory inherited from it.
class IcbfCheckTest : public xavtest::TradeDataSetTest {
protected:
    QString Write(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("herd%1.csv").arg(++files));
        EXPECT_TRUE(WriteLines(path, lines));
        return path;
    }
    int files = 0;
};

TEST_F(IcbfCheckTest, OnlyANewFileWithItsHerdSecondPassesTheCheck)
{
    // The refusal text contains the program's name, so the name is set before any case runs; the
    // expected message spells it out.
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    const QString update = QStringLiteral("Can only import a New file into Xavora - this is an Update file.");
    struct Case {
        const char* name;
        QStringList lines;
        bool valid;
        QString message;
    };
    // A reason is given only for a wrong type, and an empty type counts as an update. Files whose
    // first two lines are not FIL and HRD are refused with an empty message. Blank lines are not
    // skipped: one before the header or between header and herd is enough for refusal.
    const Case cases[] = {
        {"a new file", {Header(), HerdLine()}, true, {}},
        {"kinds in lower case, blanks around fields", {QStringLiteral(" fil , n ,,,20210501,1.0"), QStringLiteral("hrd ,Y1")}, true, {}},
        {"an update file", {Header(QStringLiteral("U")), HerdLine()}, false, update},
        {"an empty type", {Header(QString()), HerdLine()}, false, update},
        {"the herd first", {HerdLine(), Header()}, false, {}},
        {"no herd second", {Header(), Rec("AID", {{"ANIMALID", "1"}}), HerdLine()}, false, {}},
        {"an empty second line", {Header(), QString(), HerdLine()}, false, {}},
        {"an empty file", {}, false, {}},
        {"an empty first line", {QString(), Header(), HerdLine()}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImportFile imp;
        imp.Init(CImportFile::kICBF);
        imp.ImportFile(Write(c.lines));
        // Starting from a filled string shows that the check clears the message itself, on success
        // as well as on a refusal without a reason. With an empty start those cases would pass
        // even if it never touched the string.
        QString message = QStringLiteral("left over");
        EXPECT_EQ(imp.ValidICBFFile(message), c.valid);
        EXPECT_EQ(message.toStdString(), c.message.toStdString());
    }
}

// The reader run on its own over a file, its holders looked at.
class IcbfImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    // Looks into the holder the reader fills, before anything is merged into the data set. Tests
    // find animals here by import key, not by database id.
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
    // Dereferences the holder and its list, so both must exist by then; the tests call it after
    // Read.
    CDeadstockList& Items() { return *m_Deadstock->DeadstockList(); }
};

class IcbfReaderTest : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up would otherwise return only from that function, and
        // the import object would be made over a data set that is not there.
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        imp = std::make_unique<IcbfImport>();
        imp->Init(CImportFile::kICBF);
        // The enterprise ends up as LSIDType on herd animals and outside animals alike, which the
        // tests check as B1.
        imp->Enterprise(QStringLiteral("B1"));
        // These tests call the reader directly and not ImportFileData, so the number of the last
        // section is set by hand. It matches the 21 at which the whole import ends.
        imp->m_lngProgressTotal = 21;
    }
    void TearDown() override
    {
        // The import object goes first, while the data set it was working with is still there.
        imp.reset();
        TradeDataSetTest::TearDown();
    }
    // Runs the reader's steps in the order they depend on: name the file, load the animals already
    // in the data set, then read the records. Without the middle step an ancestor already on file
    // would be made anew instead of copied from its stored row.
    void Read(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("icbf.csv"));
        // A fatal assertion here leaves only Read, not the test that called it; the test then goes
        // on with nothing imported.
        ASSERT_TRUE(WriteLines(path, lines));
        imp->ImportFile(path);
        imp->LoadExistingAnimals();
        sections.clear();
        // The callback is set after the existing animals are loaded, so the list holds just the
        // sections reported by the reader itself.
        imp->ReadingFileUpdated = [this](long s, const QString&, float) { sections << s; };
        // The argument is the section number to begin at; the first three belong to the
        // initialising and validating steps of the whole import.
        imp->ImportICBFData(4);
    }
    std::shared_ptr<CLivestock> HerdAnimal(const char* animalId)
    {
        // Herd animals are keyed by the file's ANIMALID, not by ear tag. For "101" the identifier
        // is 00000001010000000001, that is 101 and 1, each padded to ten digits. An animal that is
        // not there gives null, so callers assert before using the result.
        return imp->Imported()->Item(CImportFile::CreateImportAnimalKey(QString::fromLatin1(animalId),
                                                                       QStringLiteral("1"), {}, {}, {}));
    }
    std::shared_ptr<CLivestock> Outside(const char* tag)
    {
        // Outside animals have no ANIMALID of their own, since that field names the herd animal
        // they belong to. Their key is "ID" followed by the tag.
        return imp->Imported()->Item(QStringLiteral("ID") + QString::fromLatin1(tag));
    }
    static QStringList Moves(const CLivestock& a)
    {
        QStringList out;
        // The movements come out in the order the collection holds them, so a comparison checks
        // the order too. A weight of 0 is left out of the text: a plain death reads "2020-03-10
        // Z", one with a weight "2021-03-01 Z dead 350".
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(Qt::ISODate) + QLatin1Char(' ') + m->MoveType +
                       (m->MoveDeadWeight ? QStringLiteral(" dead %1").arg(m->MoveDeadWeight) : QString()) +
                       (m->MoveLiveWeight ? QStringLiteral(" live %1").arg(m->MoveLiveWeight) : QString());
        return out;
    }
    // Date, identifier, subtype, type, quantity, batch and description of each usage.
    static QStringList Uses(const CUsagesMain& usages)
    {
        QStringList out;
        // The chained calls fill the lowest markers still open: four texts take %1 to %4, the
        // quantity %5, then batch and description %6 and %7. A castration thus reads "2019-06-01
        // C||ZZ|0||ICBF Event", with empty subtype and batch.
        for (const auto& u : usages.Usages()->NewEnum())
            out << QStringLiteral("%1 %2|%3|%4|%5|%6|%7")
                       .arg(vb::ToQDate(u->UseDate).toString(Qt::ISODate), u->DSIdentifier, u->UseSubType,
                            u->UseDSIDType)
                       .arg(u->UseQtyPerDay)
                       .arg(u->UseBatchNo, u->UseDesc);
        return out;
    }

    std::unique_ptr<IcbfImport> imp;
    // Filled by the progress callback while Read runs, and cleared by each Read before it starts.
    QList<long> sections;
};

// The stored sex is derived from several fields. F with lactation 2 gives C and with lactation 0
// gives H; M with a castration date gives S and without one B. The four animals cover one outcome
// each.
TEST_F(IcbfReaderTest, HerdAnimalsTheirSexesMovementsAndPedigreeNumbers)
{
    Read({Header(),
          HerdLine(QStringLiteral("eIRE")),
          // A cow in her second lactation, bought in, born 2016.
          Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}, {"JUMBOTAG", "0042"}, {"SEX", "F"},
                      {"PEDIGREENAME", "Hill Daisy"}, {"BIRTHDATE", "20160304"}, {"COLOUR", "rlw"},
                      {"BREED1", "HO"}, {"ARRIVALDATE", "20170101"}, {"LACTATION", "2"}, {"HERDBOOK", "HB77"}}),
          // A heifer (lactation 0) that left on 1 March and died on 10 March: a death only.
          Rec("AID", {{"ANIMALID", "102"}, {"ANIMALTAG", "UK123456100102"}, {"SEX", "F"}, {"LACTATION", "0"},
                      {"BIRTHDATE", "20190101"}, {"DEPARTDATE", "20200301"}, {"DATEDIED", "20200310"},
                      {"COLOUR", "WH"}, {"BREED2", "FR"}, {"TATTOO", "T9"}}),
          // A steer whose tag is a herd-book number, without a birth date; died before it left: a sale.
          Rec("AID", {{"ANIMALID", "103"}, {"ANIMALTAG", "HB5555"}, {"TAGTYPE", "4"}, {"SEX", "M"},
                      {"CASTRATEDATE", "20190601"}, {"DEPARTDATE", "20200301"}, {"DATEDIED", "20200201"},
                      {"COLOUR", "lro"}}),
          // A bull kept as a reference animal.
          Rec("AID", {{"ANIMALID", "104"}, {"ANIMALTAG", "UK123456100104"}, {"ANIMALTYPE", "ai"}, {"SEX", "M"}})});

    const CHerdDetails& h = *imp->HerdDetails();
    EXPECT_EQ(h.HerdNumber(), QStringLiteral("Y1234567"));
    // The file has no prefix of its own, so the herd number serves as both.
    EXPECT_EQ(h.HerdPrefix(), QStringLiteral("Y1234567"));
    EXPECT_EQ(h.ContactName(), QStringLiteral("Mary Byrne"));
    EXPECT_EQ(h.HerdAddress1(), QStringLiteral("Hill Farm"));
    // The country is turned into a code, and the odd capitals of "eIRE" do not stop the match.
    EXPECT_EQ(h.HerdCountry(), QStringLiteral("X"));

    const auto cow = HerdAnimal("101");
    ASSERT_TRUE(cow);
    EXPECT_EQ(cow->EarTag, QStringLiteral("UK123456100101"));
    EXPECT_EQ(cow->Identifier, QStringLiteral("00000001010000000001"));
    EXPECT_EQ(cow->Sex, QStringLiteral("C"));
    // The jumbo tag is kept as written in MgtCode, while MROID drops the leading zeros: "0042" and
    // "42".
    EXPECT_EQ(cow->MgtCode, QStringLiteral("0042"));
    EXPECT_EQ(cow->MROID, QStringLiteral("42"));
    EXPECT_EQ(cow->LSIDType, QStringLiteral("B1"));
    EXPECT_EQ(cow->LSDeleteInd, QString());
    EXPECT_EQ(cow->LactNo, 2);
    EXPECT_EQ(cow->DOB, D(2016, 3, 4));
    EXPECT_EQ(cow->PedNo, QStringLiteral("HB77"));
    EXPECT_EQ(cow->PedName, QStringLiteral("Hill Daisy"));
    // Colour codes are translated and not copied, whatever their case: rlw gives RW, WH gives BW
    // and lro gives RN.
    EXPECT_EQ(cow->Colour, QStringLiteral("RW"));
    EXPECT_EQ(cow->Breed(), QStringLiteral("HO"));
    // The arrival takes the place of a birth movement. Although the birth date is known, there is
    // a P on the arrival date and no B.
    EXPECT_EQ(Moves(*cow), QStringList{QStringLiteral("2017-01-01 P")});

    const auto heifer = HerdAnimal("102");
    ASSERT_TRUE(heifer);
    EXPECT_EQ(heifer->Sex, QStringLiteral("H"));
    // With no HERDBOOK the tattoo becomes the pedigree number. The breed works the same way:
    // BREED1 is empty, so BREED2 supplies FR.
    EXPECT_EQ(heifer->PedNo, QStringLiteral("T9"));
    EXPECT_EQ(heifer->Colour, QStringLiteral("BW"));
    EXPECT_EQ(heifer->Breed(), QStringLiteral("FR"));
    // The death on 10 March comes after the departure on 1 March, so the departure gives no
    // movement and the death alone ends the animal's stay.
    EXPECT_EQ(Moves(*heifer), (QStringList{QStringLiteral("2019-01-01 B"), QStringLiteral("2020-03-10 Z")}));

    const auto steer = HerdAnimal("103");
    ASSERT_TRUE(steer);
    // Tag type 4 says the tag is a herd-book number. It moves to PedNo, and the ear tag gets a
    // made-up value beginning with INVALID instead of being left empty.
    EXPECT_TRUE(steer->EarTag.startsWith(QStringLiteral("INVALID"))) << steer->EarTag.toStdString();
    EXPECT_EQ(steer->PedNo, QStringLiteral("HB5555"));
    EXPECT_EQ(steer->Sex, QStringLiteral("S"));
    EXPECT_EQ(steer->Colour, QStringLiteral("RN"));
    // Without a birth date the birth movement falls on 1985-01-01. The death on 1 February lies
    // before the departure on 1 March, so here the departure wins and is written as a Y.
    EXPECT_EQ(Moves(*steer), (QStringList{QStringLiteral("1985-01-01 B"), QStringLiteral("2020-03-01 Y")}));
    EXPECT_EQ(Uses(*steer->Usages()), QStringList{QStringLiteral("2019-06-01 C||ZZ|0||ICBF Event")});

    const auto bull = HerdAnimal("104");
    ASSERT_TRUE(bull);
    EXPECT_EQ(bull->Sex, QStringLiteral("B"));
    // A reference animal is marked R in LSDeleteInd; an ordinary herd animal such as the cow has
    // it empty.
    EXPECT_EQ(bull->LSDeleteInd, QStringLiteral("R"));

    // Sections 4 to 21, one after each stage.
    QList<long> expected;
    // Eighteen sections in rising order; a stage that reports twice, or not at all, makes the
    // lists differ.
    for (long s = 4; s <= 21; ++s) expected << s;
    EXPECT_EQ(sections, expected);
}

// Names written in the Windows code page, as the file's makers write it,
// and the same file in UTF-8 with and without the byte-order mark: the file
// passes the check, and the owner's and the cow's names are read as written,
// not with control characters or as UTF-8's bytes.
TEST_F(IcbfReaderTest, NamesAreReadAsTheFileWasWritten)
{
    // The curly quotes, the dash and the euro sign sit at 0x80 to 0x9F in the Windows code page,
    // where Latin-1 has control characters. The ô has the same byte in both, so it alone would not
    // tell the two readings apart, but it does show up UTF-8 taken for a one-byte code page.
    const QStringList lines = {
        Header(), Rec("HRD", {{"HERDNUMBER", "Y1234567"}, {"OWNER", "Mary O’Byrne"}, {"HERDNAME", "Hill Farm"}}),
        Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}, {"SEX", "F"},
                    {"PEDIGREENAME", "Côte “Top” – O’Brien €"}, {"BIRTHDATE", "20160304"}})};
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString path = dir.filePath(QStringLiteral("icbf.csv"));
    for (const auto& c : xavtest::OutsideTextForms(text)) {
        SCOPED_TRACE(c.form);
        // The bytes are written as given. WriteLines would turn every form into the Windows code
        // page and the loop would test one form three times.
        ASSERT_TRUE(xavtest::WriteFileBytes(path, c.bytes));
        // Each form gets a new import object, set up as in SetUp; otherwise the animal and herd
        // read from the form before could satisfy the checks.
        imp = std::make_unique<IcbfImport>();
        imp->Init(CImportFile::kICBF);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 21;
        imp->ImportFile(path);
        QString message;
        EXPECT_TRUE(imp->ValidICBFFile(message)) << message.toStdString();
        imp->LoadExistingAnimals();
        imp->ImportICBFData(4);
        EXPECT_EQ(imp->HerdDetails()->ContactName(), QStringLiteral("Mary O’Byrne"));
        const auto cow = HerdAnimal("101");
        ASSERT_TRUE(cow);
        EXPECT_EQ(cow->PedName, QStringLiteral("Côte “Top” – O’Brien €"));
    }
}

// Each record kind names one place in the pedigree of the herd animal in ANIMALID: SIR and DAM are
// its parents, ASS and ASD the sire's parents, ADD the dam's dam and DDS that animal's sire. The
// links are made between the ancestors themselves, so the third generation is reached through the
// second.
TEST_F(IcbfReaderTest, AncestorsAreOutsideAnimalsLinkedUpThreeGenerations)
{
    // The dam's dam is in the data set already, with her own details.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSBreed, LSDOB, LSDeleteInd) VALUES "
        "(900, 'B1', 'UK123456100900', 'C', 'FR', #2010-02-02#, '')");
    // The map is taken by value, so filling in the two ids changes only this record. ANIMALID is
    // the descendant in the herd, ANIMALTAG the ancestor's own tag.
    auto anc = [](const char* kind, const char* tag, std::map<QString, QString> more = {}) {
        more["ANIMALID"] = QStringLiteral("101");
        more["ANIMALTAG"] = QString::fromLatin1(tag);
        return Rec(kind, more);
    };
    Read({Header(), HerdLine(),
          Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}, {"SEX", "F"}, {"LACTATION", "1"}}),
          anc("SIR", "IE SIRE1", {{"PEDIGREENAME", "Big Bull"}, {"BIRTHDATE", "20100101"}, {"HERDBOOK", "HB1"},
                                  {"COUNTRY", "CAN"}, {"BREED1", "HO"}}),
          anc("DAM", "UK123456100050", {{"PEDIGREENAME", "Old Daisy"}}),
          anc("ADD", "UK123456100900", {{"BREED1", "HO"}, {"BIRTHDATE", "20000101"}}),
          anc("DDS", "IE GRANDSIRE", {{"TAGTYPE", "3"}}),
          // Two nameless ancestors share one animal.
          anc("ASS", ""), anc("ASD", ""),
          // An ancestor of an animal the file does not hold is made but linked to nothing.
          Rec("SIR", {{"ANIMALID", "999"}, {"ANIMALTAG", "IE SIRE9"}})});

    const auto cow = HerdAnimal("101");
    ASSERT_TRUE(cow);
    const auto sire = Outside("IE SIRE1");
    ASSERT_TRUE(sire);
    EXPECT_EQ(sire->Sex, QStringLiteral("B"));
    EXPECT_EQ(sire->LSDeleteInd, QStringLiteral("R"));
    EXPECT_EQ(sire->LSIDType, QStringLiteral("B1"));
    EXPECT_EQ(sire->DOB, D(2010, 1, 1));
    EXPECT_EQ(sire->PedNo, QStringLiteral("HB1"));
    EXPECT_EQ(sire->PedName, QStringLiteral("Big Bull"));
    // An ancestor's country goes into the comment as text, unlike the herd's country, which is
    // turned into a code.
    EXPECT_EQ(sire->LSComment, QStringLiteral("Country=CAN"));
    EXPECT_EQ(cow->Sire()->Identifier, sire->Identifier);

    const auto dam = Outside("UK123456100050");
    ASSERT_TRUE(dam);
    EXPECT_EQ(dam->Sex, QStringLiteral("C"));
    EXPECT_EQ(cow->GeneticDam()->Identifier, dam->Identifier);
    // The file names one dam, and she is entered both as genetic and as surrogate dam.
    EXPECT_EQ(cow->SurrogateDam()->Identifier, dam->Identifier);

    // Found in the data set: a copy, not a reference animal, its own details kept.
    const auto granddam = Outside("UK123456100900");
    ASSERT_TRUE(granddam);
    // The match is by ear tag, and the number 900 shows that the stored animal was taken. The
    // record's breed HO and birth year 2000 do not replace the stored FR and 2010.
    EXPECT_EQ(granddam->LSIDNo, 900);
    EXPECT_EQ(granddam->LSDeleteInd, QString());
    EXPECT_EQ(granddam->Breed(), QStringLiteral("FR"));
    EXPECT_EQ(granddam->DOB, D(2010, 2, 2));
    EXPECT_EQ(dam->GeneticDam()->Identifier, granddam->Identifier);

    // The dam's dam's sire, with its herd-book tag as pedigree number.
    const auto greatGrandsire = Outside("IE GRANDSIRE");
    ASSERT_TRUE(greatGrandsire);
    // Tag type 3 also makes the tag a pedigree number, yet the animal is still found under the key
    // built from that tag.
    EXPECT_EQ(greatGrandsire->PedNo, QStringLiteral("IE GRANDSIRE"));
    EXPECT_EQ(granddam->Sire()->Identifier, greatGrandsire->Identifier);

    // The sire's sire and dam, both nameless, are one animal.
    ASSERT_FALSE(sire->Sire()->Identifier.isEmpty());
    // The assertion before this one is needed: two empty identifiers would compare equal as well,
    // and the test would pass with no ancestor linked.
    EXPECT_EQ(sire->Sire()->Identifier, sire->GeneticDam()->Identifier);
    ASSERT_TRUE(Outside("IE SIRE9"));
}

TEST_F(IcbfReaderTest, RecordingsEventsServicesAndWeights)
{
    // The layout defaults to the first even though this file's header says 1.2. A kind may be
    // written that way only if the columns set here stand at the same positions in both layouts;
    // AID, PDS, BLR, AWT and BET are given 1.2 expressly.
    auto of = [](const char* kind, std::map<QString, QString> values, double version = icbf::kFirstLayout) {
        values["ANIMALID"] = QStringLiteral("101");
        return Rec(kind, values, version);
    };
    // The cow leaves and dies on the same day, which counts as a death. No birth date is given, so
    // her birth movement falls on 1985-01-01. The graded weight of that day belongs to the death
    // movement and must not turn up among the usages as well.
    Read({Header(QStringLiteral("N"), QStringLiteral("1.2")), Rec("HRD", {{"HERDNUMBER", "Y1"}}, 1.2),
          Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}, {"SEX", "F"}, {"LACTATION", "2"},
                      {"DEPARTDATE", "20210301"}, {"DATEDIED", "20210301"}}, 1.2),
          // Recordings: all values 0 or missing gives none; a cell count alone gives one.
          of("MMR", {{"RECDATE", "20200401"}, {"YIELD", "0"}, {"FAT", "x"}}),
          of("MMR", {{"RECDATE", "20200501"}, {"SCC", "145.6"}}),
          of("MMR", {{"RECDATE", "20200601"}, {"YIELD", "31.26"}, {"FAT", "4.125"}, {"PROTEIN", "3.3"},
                     {"LACTOSE", "4.6"}, {"SCC", "90"}}),
          of("MMR", {{"RECDATE", "2020061"}, {"YIELD", "30"}}),
          // Lactations: assisted calving, an easy one with a dry-off, and a bad calving date.
          of("LAC", {{"CALVEDATE", "20190310"}, {"CALVEDIFF", "3"}, {"DRIEDDATE", "20200110"}}),
          of("LAC", {{"CALVEDATE", "20200305"}, {"CALVEDIFF", "1"}}),
          of("LAC", {{"CALVEDATE", "20201399"}, {"CALVEDIFF", "5"}, {"DRIEDDATE", "20201201"}}),
          // Scores: locomotion 0 and condition 3.26 gives a condition score of 3.3 only.
          of("CLS", {{"CLASSDATE", "20200701"}, {"LOCOMOTION", "0"}, {"CONDITION", "3.26"}}),
          of("PDS", {{"PDDATE", "20200801"}, {"LOCOMOTION", "2"}, {"CONDITION", "2.75"}, {"FRAME", "9"}}, 1.2),
          of("BLR", {{"SCOREDATE", "20200901"}, {"LOCOMOTION", "4.04"}}, 1.2),
          // Two services by one bull named in different cases, one by a bull named by tag alone.
          of("AIS", {{"AIDATE", "20200601"}, {"PEDIGREENAME", "Golden Boy"}, {"ANIMALTAG", "IE B1"},
                     {"TATTOO", "GB1"}}),
          of("AIS", {{"AIDATE", "20200622"}, {"PEDIGREENAME", "GOLDEN BOY"}}),
          of("AIS", {{"AIDATE", "20200701"}, {"ANIMALTAG", "IE B2"}, {"HERDBOOK", "HB2"}}),
          of("AIS", {{"AIDATE", "20200702"}}),
          // Weights: a live weight; a graded weight on the day the cow died; a carcass weight of 0.
          of("AWT", {{"WEIGHTDATE", "20200115"}, {"WEIGHT", "612"}}, 1.2),
          of("AWT", {{"WEIGHTDATE", "20210301"}, {"WEIGHT", "350"}, {"CARCASSEGRADE", "O+"}}, 1.2),
          of("BET", {{"EVALUATIONDATE", "20200120"}, {"CARCWT", "0"}}, 1.2),
          of("EMF", {{"FLUSHDATE", "20201010"}}),
          of("EMI", {{"IMPLANTDATE", "20201111"}, {"ANIMALTAG_S", "IE ES"}, {"ANIMALTAG_D", "IE ED"}}),
          // A record of an animal the file does not hold.
          Rec("LAC", {{"ANIMALID", "555"}, {"CALVEDATE", "20200101"}})});

    const auto cow = HerdAnimal("101");
    ASSERT_TRUE(cow);
    QStringList recs;
    for (const auto& r : cow->MilkRecordings()->Recordings()->NewEnum())
        recs << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(vb::ToQDate(r->RecordingDate).toString(Qt::ISODate))
                    .arg(vb::SingleToString(r->Qty1), vb::SingleToString(r->Fat), vb::SingleToString(r->Protein),
                         vb::SingleToString(r->Lactose))
                    .arg(r->CellCount);
    // Values are rounded as they are read: a cell count of 145.6 gives 146, a yield of 31.26 gives
    // 31.3, and fat of 4.125 gives 4.13, the half going up. The April record has no usable value
    // ("x" counts as none) and the seven-digit date cannot be read, so neither gives a recording.
    EXPECT_EQ(recs, (QStringList{QStringLiteral("2020-05-01 0 0 0 0 146"),
                                 QStringLiteral("2020-06-01 31.3 4.13 3.3 4.6 90")}));

    // Difficulty 3 adds a description and difficulty 1 leaves it empty. The record with month 13
    // gives no calving, though its dry-off date is good and still counts below.
    EXPECT_EQ(Uses(*cow->Calvings()), (QStringList{QStringLiteral("2019-03-10 B||ZZ|0||ICBF-Considerable difficulty"),
                                                   QStringLiteral("2020-03-05 B||ZZ|0||")}));
    const QStringList uses = Uses(*cow->Usages());
    // The order is that of the reader's stages, not of dates or lines: the BET event comes before
    // the BLR one, which stands earlier in the file. Scores are rounded to one decimal (2.75 to
    // 2.8, 4.04 to 4), and a score of 0 gives no event. A carcass weight of 0 still gives its
    // event, with quantity 0. The service naming no bull is left out.
    const QStringList expected = {
        QStringLiteral("2020-01-10 D||ZZ|0||ICBF Event"),
        QStringLiteral("2020-12-01 D||ZZ|0||ICBF Event"),
        QStringLiteral("2020-07-01 Q||ZZ|3.3||ICBF Event"),
        QStringLiteral("2020-08-01 1||ZZ|2||ICBF Event"),
        QStringLiteral("2020-08-01 Q||ZZ|2.8||ICBF Event"),
        QStringLiteral("2020-01-20 V|D|ZZ|0||ICBF Event"),
        QStringLiteral("2020-09-01 1||ZZ|4||ICBF Event"),
        QStringLiteral("2020-06-01 Golden Boy||ZI|1||ICBF Service"),
        QStringLiteral("2020-06-22 GOLDEN BOY||ZI|1||ICBF Service"),
        QStringLiteral("2020-07-01 IE B2||ZI|1||ICBF Service"),
        QStringLiteral("2020-01-15 V|L|ZZ|612||ICBF Event"),
        QStringLiteral("2020-10-10 Embryo Flush||ZZ|0||ICBF Event"),
        QStringLiteral("2020-11-11 U||ZZ|0||ICBF Event"),
    };
    // Joined into one text, so a failure shows both lists line by line.
    EXPECT_EQ(uses.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // The loop would check nothing if there were no implant, but the comparison above has already
    // required one. Only tags were given for the donors, so the tags serve as their names.
    for (const auto& u : cow->Usages()->Usages()->NewEnum())
        if (u->DSIdentifier == QLatin1String("U")) {
            EXPECT_EQ(u->ImplantSireName, QStringLiteral("IE ES"));
            EXPECT_EQ(u->ImplantDamName, QStringLiteral("IE ED"));
        }
    // The graded weight on the day of death is the death's dead weight.
    EXPECT_EQ(Moves(*cow), (QStringList{QStringLiteral("1985-01-01 B"), QStringLiteral("2021-03-01 Z dead 350")}));

    // One semen item a bull, and the flush item.
    const auto golden = imp->Items().Item(vb::Variant(QStringLiteral("GOLDEN BOY")));
    // Items are keyed by the bull's name in capitals, so "Golden Boy" and "GOLDEN BOY" share one.
    // The description keeps the spelling of the first service, as do the tag and number, which the
    // second lacks.
    ASSERT_TRUE(golden);
    EXPECT_EQ(golden->DSIDType(), QStringLiteral("ZI"));
    EXPECT_EQ(golden->DSDesc(), QStringLiteral("Golden Boy"));
    EXPECT_EQ(golden->SireEarTag(), QStringLiteral("IE B1"));
    EXPECT_EQ(golden->SireAINumber(), QStringLiteral("GB1"));
    const auto b2 = imp->Items().Item(vb::Variant(QStringLiteral("IE B2")));
    ASSERT_TRUE(b2);
    // The herd-book number fills the AI number here; the first bull had only a tattoo, and that
    // was used instead.
    EXPECT_EQ(b2->SireAINumber(), QStringLiteral("HB2"));
    EXPECT_TRUE(imp->Items().Exists(vb::Variant(QStringLiteral("EMBRYO FLUSH"))));
    // In a 1.2 file the AI bulls are outside animals too.
    EXPECT_TRUE(Outside("IE B1"));
}

// A header of 1.1 is taken at its word, unlike a header of 1, which a BET record in the file
// raises to 1.2.
TEST_F(IcbfReaderTest, BelowTheSecondLayoutBeefRecordsAreNotReadNorBullsMade)
{
    // A header version of 1.1 ends the recognition below 1.2: the beef
    // records present are passed over, the service is read all the same.
    Read({Header(QStringLiteral("N"), QStringLiteral("1.1")), HerdLine(),
          Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}}),
          Rec("BLR", {{"ANIMALID", "101"}, {"SCOREDATE", "20200901"}, {"LOCOMOTION", "4"}}, 1.2),
          Rec("BET", {{"ANIMALID", "101"}, {"EVALUATIONDATE", "20200901"}, {"CARCWT", "300"}}, 1.2),
          Rec("AIS", {{"ANIMALID", "101"}, {"AIDATE", "20200601"}, {"ANIMALTAG", "IE B1"}})});
    const auto cow = HerdAnimal("101");
    ASSERT_TRUE(cow);
    // In a 1.2 file the locomotion score and the carcass weight would each have added an event to
    // this list.
    EXPECT_EQ(Uses(*cow->Usages()), QStringList{QStringLiteral("2020-06-01 IE B1||ZI|1||ICBF Service")});
    // The service names its bull by tag, but an outside animal for him is made from the second
    // layout on.
    EXPECT_FALSE(Outside("IE B1"));
}

TEST_F(IcbfReaderTest, RecordingsAloneMakeTheHerdAnimalsAndTheirRecordingsOnly)
{
    // Has to be set before Read, which runs the whole reading.
    imp->RecordingsLoad(true);
    Read({Header(), HerdLine(),
          Rec("AID", {{"ANIMALID", "101"}, {"ANIMALTAG", "UK123456100101"}, {"JUMBOTAG", "12"}, {"SEX", "F"},
                      {"LACTATION", "1"}, {"CASTRATEDATE", "20200101"}, {"BIRTHDATE", "20160101"}}),
          Rec("SIR", {{"ANIMALID", "101"}, {"ANIMALTAG", "IE SIRE1"}}),
          Rec("MMR", {{"ANIMALID", "101"}, {"RECDATE", "20200601"}, {"YIELD", "20"}}),
          Rec("LAC", {{"ANIMALID", "101"}, {"CALVEDATE", "20200101"}}),
          Rec("AIS", {{"ANIMALID", "101"}, {"AIDATE", "20200601"}, {"PEDIGREENAME", "Golden Boy"}})});
    const auto cow = HerdAnimal("101");
    ASSERT_TRUE(cow);
    // Matching by code and sex comes with recordings alone.
    EXPECT_EQ(cow->MgtCode, QStringLiteral("12"));
    EXPECT_EQ(cow->Sex, QStringLiteral("C"));
    // The birth date would give a B movement in a full import, and the castration date a C event;
    // both are passed over here.
    EXPECT_EQ(cow->Movements()->Movements()->count(), 0);
    EXPECT_EQ(cow->MilkRecordings()->Recordings()->count(), 1);
    EXPECT_EQ(cow->Calvings()->Usages()->count(), 0) << "no event items are loaded";
    // Only the semen and flush items made by the reader, and the service.
    EXPECT_EQ(Uses(*cow->Usages()), QStringList{QStringLiteral("2020-06-01 Golden Boy||ZI|1||ICBF Service")});
}

// ---- The whole import ----

class IcbfImportRun : public xavtest::ImportRunTest {
protected:
    QString WriteFile(const QStringList& lines)
    {
        const QString path = home.filePath(QStringLiteral("icbf.csv"));
        EXPECT_TRUE(WriteLines(path, lines));
        return path;
    }
    // A herd of three: two cows with a sire, calvings and recordings, and a heifer.
    static QStringList ThreeAnimals()
    {
        QStringList lines = {Header(), HerdLine()};
        // Numbers 1 and 2 are cows and 3 is the heifer. The ids run from 201 to 203, and all three
        // name the same sire.
        for (int n = 1; n <= 3; ++n) {
            const QString id = QString::number(200 + n);
            const QString tag = QStringLiteral("UK12345620000") + QString::number(n);
            const bool cow = n < 3;
            lines << Rec("AID", {{"ANIMALID", id}, {"ANIMALTAG", tag}, {"SEX", "F"}, {"BREED1", "HO"},
                                 {"BIRTHDATE", cow ? "20160301" : "20200301"}, {"LACTATION", cow ? "2" : "0"},
                                 {"JUMBOTAG", QString::number(n)}});
            lines << Rec("SIR", {{"ANIMALID", id}, {"ANIMALTAG", "IE SIREA"}, {"PEDIGREENAME", "Sire A"},
                                 {"BREED1", "HO"}});
            if (!cow) continue;
            lines << Rec("LAC", {{"ANIMALID", id}, {"CALVEDATE", "20210301"}, {"CALVEDIFF", "1"}});
            // Two test days for each of two cows make the four MilkAn rows the import test counts.
            for (const char* day : {"20210410", "20210510"})
                lines << Rec("MMR", {{"ANIMALID", id}, {"RECDATE", day}, {"YIELD", "28.5"}, {"FAT", "4.1"},
                                     {"PROTEIN", "3.3"}, {"SCC", "120"}});
        }
        return lines;
    }
};

TEST_F(IcbfImportRun, AThreeAnimalFileLandsAndTheHerdListShowsItsAnimals)
{
    const QString path = WriteFile(ThreeAnimals());
    {
        // The inner block ends the import object's life before the tables are looked at, so the
        // checks see what was stored and not what it still holds.
        CImportFile imp;
        imp.Init(CImportFile::kICBF);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(path);
        // The file is checked before it is read, and the reading ends at the last section.
        QStringList progress;
        // Sections without a caption are left out, except the last one. The expected list
        // therefore ends in "21 ", with a blank and no caption.
        imp.ReadingFileUpdated = [&](long section, const QString& caption, float) {
            if (!caption.isEmpty() || section == imp.ProgressTotal())
                progress << QString::number(section) + QLatin1Char(' ') + caption;
        };
        // Boxes are answered by this object for as long as it lives, so it must be made before the
        // import runs. Anything it was asked is reported as a failure, since a good file should
        // raise no question.
        forms::ScriptedDialogs dialogs;
        imp.ImportFileData();
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
        EXPECT_EQ(progress, (QStringList{"1 Initialising Data", "2 Initialising Data", "3 Validating File", "21 "}));
    }
    // Level 0 means that the import closed its own transaction, on success here and on refusal in
    // the next test.
    EXPECT_EQ(db->TransactionLevel(), 0);
    const QStringList tags =
        Column(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSEarTag LIKE 'UK12345620000*' ORDER BY LSEarTag"));
    ASSERT_EQ(tags.size(), 3) << tags.join(u',').toStdString();
    // One sire, a reference animal, for all three.
    const QString herd = QStringLiteral(" FROM Livestock WHERE LSEarTag LIKE 'UK12345620000*'");
    // The largest and the smallest sire id of the herd are compared: being equal and above 0, they
    // show one stored sire and not a copy for each animal.
    const long sire = Long(QStringLiteral("SELECT MAX(LSSireID)") + herd);
    EXPECT_GT(sire, 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT MIN(LSSireID)") + herd), sire);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(sire)), QStringLiteral("R"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
    EXPECT_EQ(Column(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSEarTag LIKE 'UK12345620000*' ORDER BY LSEarTag")),
              (QStringList{"C", "C", "H"}));

    const QStringList listed = HerdListTags(QStringLiteral("icbf_import_herd_list.png"));
    for (const QString& t : tags) EXPECT_TRUE(listed.contains(t)) << t.toStdString();

    // A second run adds nothing.
    const long animals = Count(QStringLiteral("Livestock"));
    Import(CImportFile::kICBF, path, false);
    // The count takes in the sire, so a second outside animal under his tag would show up as well
    // as a doubled herd animal.
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
}

TEST_F(IcbfImportRun, ARefusedFileIsToldAndLeavesTheDataSetAsItWas)
{
    // The marker takes the reason together with its own line break, or nothing at all, so a
    // refusal without a reason leaves no blank line in the box.
    const QString box = QStringLiteral("The selected ICBF file is invalid for this import.\r\n%1"
                                       "Please select another file and try again.");
    QStringList shortLine = ThreeAnimals();
    shortLine.insert(4, QStringLiteral("AID,299,,UK123456200009,,,,,F"));
    struct Case {
        const char* name;
        QStringList lines;
        QString said;
    };
    const Case cases[] = {
        {"an update file", QStringList{Header(QStringLiteral("U")), HerdLine()} + ThreeAnimals().mid(2),
         box.arg(QStringLiteral("Can only import a New file into Xavora - this is an Update file.\r\n"))},
        {"no herd line", QStringList{Header()} + ThreeAnimals().mid(2), box.arg(QString())},
        {"a record cut short", shortLine,
         box.arg(QStringLiteral("Line 5 of the file (record AID) has 9 fields where the record needs 25.\r\n"))},
    };
    // Taken once before the loop, so every refusal is measured against the untouched data set and
    // a change made by one case cannot become the norm for the next.
    const QString before = Dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All boxes shown are joined, so a second one after the refusal would make the text
        // differ.
        EXPECT_EQ(Shown(CImportFile::kICBF, WriteFile(c.lines)).join(u'|').toStdString(), c.said.toStdString());
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(IcbfImportRun, AMergeThatFailsLeavesTheDataSetAsItWasAndTheLockFree)
{
    // The same lines go in whole in the three-animal test, so the file itself gives the merge no
    // cause to fail.
    ExpectAFailedMergeChangesNothing(CImportFile::kICBF, WriteFile(ThreeAnimals()));
}

} // namespace
