// The generic animal file: columns found by their headings and synonyms,
// animals with their parents, arrivals, departures and birth weights read
// into the import object's holders, and a whole import into a data set.
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "app/tests/OutsideTextForms.h"

#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Opens up the import object so that a test can call its stages one at a time: the using
// declarations make public the members the fixture must call or set itself, and Imported hands out
// the animals the read has filled in.
class GenericAnimalImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
};

// Two kinds of test share this fixture. Those that call Read stop once the file is in the import
// object's holders and look at imp; those that call Import or Shown from the base run the whole
// import and look at the data set with SQL. The second kind leaves imp null, so Animal must not be
// called there.
class GenericAnimalRead : public xavtest::ImportRunTest {
protected:
    // Each call overwrites the same animals.csv, so a path returned earlier then leads to the
    // newer lines: one file must be imported before the next is written. The lines have CR LF
    // between them and none after the last, so the last record ends at the end of the file.
    QString Write(const QStringList& lines)
    {
        const QString path = home.filePath(QStringLiteral("animals.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written as the makers of such files write them, in the Windows code page.
        f.write(vb::ToCp1252(lines.join(QStringLiteral("\r\n"))));
        return path;
    }
    // Runs the stages one after another: settings, file, the animals already in the data set, the
    // check of the headings, and last the reading into the holders. Nothing is merged. An ASSERT
    // that fails here returns from Read alone and not from the test, so the callers still check
    // that Animal found something before they use it.
    void Read(const QStringList& lines, bool advanced = false)
    {
        imp = std::make_unique<GenericAnimalImport>();
        imp->Init(CImportFile::kGenericAnimal);
        imp->Enterprise(QStringLiteral("B1"));
        imp->AdvancedAnimalMatching(advanced);
        imp->m_lngProgressTotal = 9;
        imp->ImportFile(Write(lines));
        imp->LoadExistingAnimals();
        QString message;
        ASSERT_TRUE(imp->ValidGenericFile(message)) << message.toStdString();
        imp->ImportGenericData(2);
    }
    std::shared_ptr<CLivestock> Animal(const QString& tag)
    {
        for (const auto& a : imp->Imported()->NewEnum())
            if (a->EarTag == tag) return a;
        return nullptr;
    }
    // Writes an animal's movements as one text, in the holder's order and without sorting: date
    // and type, then source or destination, first holding, grade and dead weight, parted by bars,
    // with semicolons between movements. An empty text keeps its bars and a dead weight not given
    // shows as 0, so a birth at 12/345/0001 reads 01/01/2019 B|12/345/0001|12/345/0001||0.
    static QString Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + m->MoveType +
                       QLatin1Char('|') + m->MoveSorDest + QLatin1Char('|') + m->MoveFirstHolding + QLatin1Char('|') +
                       m->MoveGrade + QLatin1Char('|') + QString::number(m->MoveDeadWeight);
        return out.join(QLatin1Char(';'));
    }
    std::unique_ptr<GenericAnimalImport> imp;
};

TEST_F(GenericAnimalRead, HeadingsAreFoundByTheirNamesAndSynonyms)
{
    struct Case {
        const char* name;
        QStringList lines;
        const char* tag;      // the ear tag read
        const char* field;    // which value is checked
        const char* value;
    };
    // In the third row the tags differ so that the column taken shows: the line UK2,UK1 must give
    // UK1, from the second column. Without a SEX column the lactation decides, none giving H and 2
    // giving C. BREED is taken at three letters (HOL) but not at eight (Holstein), and where BREED
    // CODE stands beside it, fr gives FR and Friesian is passed over.
    const Case cases[] = {
        {"blank lines before the headings, a lower-case heading with blanks",
         {QString(), QStringLiteral("   "), QStringLiteral(" eartag ,DOB"), QStringLiteral("UK1,01/02/2020")}, "UK1",
         "dob", "01/02/2020"},
        {"an empty second heading", {QStringLiteral("EARTAG,,DOB"), QStringLiteral("UK1,x,01/02/2020")}, "UK1", "dob",
         "01/02/2020"},
        {"EARTAG wins over ANIMAL EARTAG", {QStringLiteral("ANIMAL EARTAG,EARTAG"), QStringLiteral("UK2,UK1")}, "UK1",
         "sex", "H"},
        {"no SEX column: female", {QStringLiteral("EARTAG,LACT NO"), QStringLiteral("UK1,2")}, "UK1", "sex", "C"},
        {"a male", {QStringLiteral("EARTAG,SEX"), QStringLiteral("UK1,m")}, "UK1", "sex", "B"},
        {"a short BREED", {QStringLiteral("EARTAG,BREED"), QStringLiteral("UK1,HOL")}, "UK1", "breed", "HOL"},
        {"a long BREED sets nothing", {QStringLiteral("EARTAG,BREED"), QStringLiteral("UK1,Holstein")}, "UK1", "breed", ""},
        {"BREED CODE, upper-cased", {QStringLiteral("EARTAG,BREED CODE,BREED"), QStringLiteral("UK1,fr,Friesian")}, "UK1",
         "breed", "FR"},
        {"pedigree synonyms", {QStringLiteral("EARTAG,HERDBOOK,NAME"), QStringLiteral("UK1,HB1,Daisy")}, "UK1", "ped",
         "HB1 Daisy"},
        {"a name with the code page's quotes and dashes",
         {QStringLiteral("EARTAG,HERDBOOK,NAME"), QStringLiteral("UK1,HB1,O’Brien “Top” – Côte Ñ €")}, "UK1", "ped",
         "HB1 O’Brien “Top” – Côte Ñ €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.lines);
        const auto a = Animal(QString::fromLatin1(c.tag));
        ASSERT_TRUE(a);
        const QString field = QString::fromLatin1(c.field);
        QString got;
        if (field == QLatin1String("dob")) got = vb::ToQDate(a->DOB).toString(QStringLiteral("dd/MM/yyyy"));
        else if (field == QLatin1String("sex")) got = a->Sex;
        else if (field == QLatin1String("breed")) got = a->Breed();
        else got = a->PedNo + QLatin1Char(' ') + a->PedName;
        // Both sides are compared as UTF-8 bytes: the row with curly quotes and dashes needs this,
        // and reading value as Latin-1, as is done for tag and field, would turn each such
        // character into several.
        EXPECT_EQ(got.toStdString(), std::string(c.value));
    }
}

TEST_F(GenericAnimalRead, ArrivalsDeparturesGradesAndParents)
{
    // Thirteen headings, and each line is padded with commas to thirteen fields, because a line
    // with fewer fields than headings refuses the file. UK1 tests the parents, UK2 an arrival and
    // a departure, UK3 a departure with no arrival given.
    Read({QStringLiteral("EARTAG,DOB,SEX,SOURCE,1ST HOLDING,DATE ON,DATE OFF,DWT,STOCK GRADE,FAT CLASS,DESTINATION,"
                         "SIRE EARTAG,DAM EARTAG"),
          // Source equals first holding: born, even with an on date.
          QStringLiteral("UK1,01/01/2019,F,12/345/0001,12/345/0001,01/03/2019,,,,,,UK9,UK8"),
          // Bought, then dead with a dead weight.
          QStringLiteral("UK2,01/01/2019,F,Market,12/345/0001,01/03/2019,01/06/2020,250,R,4L,Knacker,,"),
          // Sold: no dead weight; fat class alone.
          QStringLiteral("UK3,01/01/2019,F,,,,01/06/2020,,,4L,Butcher,,")});
    const auto a = Animal(QStringLiteral("UK1")), b = Animal(QStringLiteral("UK2")), c = Animal(QStringLiteral("UK3"));
    ASSERT_TRUE(a && b && c);
    // The birth is dated from DOB, 01/01/2019, and not from DATE ON, 01/03/2019.
    EXPECT_EQ(Moves(*a).toStdString(), "01/01/2019 B|12/345/0001|12/345/0001||0");
    // The dead weight of 250 makes the departure a Z and is held on both movements, the arrival
    // too. The grade joins STOCK GRADE and FAT CLASS with a blank, R 4L, and stands on the
    // departure alone; source and destination come out in capitals.
    EXPECT_EQ(Moves(*b).toStdString(), "01/03/2019 P|MARKET|12/345/0001||250;01/06/2020 Z|KNACKER||R 4L|250");
    // With neither source nor DATE ON the animal counts as born on its DOB. No dead weight makes
    // the departure a Y, and the fat class alone gives 4L with no blank before it.
    EXPECT_EQ(Moves(*c).toStdString(), "01/01/2019 B||||0;01/06/2020 Y|BUTCHER||4L|0");
    EXPECT_EQ(a->Sire()->EarTag, QStringLiteral("UK9"));
    EXPECT_EQ(a->GeneticDam()->EarTag, QStringLiteral("UK8"));
    EXPECT_EQ(a->SurrogateDam()->EarTag, QStringLiteral("UK8"));
    // Every animal read weighs 50 on its date of birth.
    for (const auto& x : {a, b, c}) {
        const auto uses = x->Usages()->Usages()->NewEnum();
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses.front()->DSIdentifier, QStringLiteral("V"));
        EXPECT_EQ(uses.front()->UseQtyPerDay, 50);
        EXPECT_TRUE(uses.front()->UseDate == vb::DateSerial(2019, 1, 1));
    }
}

TEST_F(GenericAnimalRead, AMaleSoldYoungIsASteerOnlyUnderAdvancedMatching)
{
    // Twenty months lie between birth and leaving, 01/01/2019 to 01/09/2020, and the same lines
    // are read twice so that only the matching setting differs. The expected sexes are asked of
    // the program and not written as letters, so the test follows its sex codes.
    const QStringList lines = {QStringLiteral("EARTAG,DOB,SEX,DATE OFF"), QStringLiteral("UK1,01/01/2019,M,01/09/2020")};
    Read(lines, true);
    ASSERT_TRUE(Animal(QStringLiteral("UK1")));
    EXPECT_EQ(Animal(QStringLiteral("UK1"))->Sex, xavora::pf->GetSteerSex(QStringLiteral("B")));
    Read(lines, false);
    EXPECT_EQ(Animal(QStringLiteral("UK1"))->Sex, xavora::pf->GetSireSex(QStringLiteral("B")));
}

TEST_F(GenericAnimalRead, AnAnimalFileLandsAndAShortLineIsRefusedNamingIt)
{
    const QString ok = Write({QStringLiteral("EARTAG,DOB,SEX,PED NAME"), QStringLiteral("UK123456100001,01/01/2019,F,Daisy"),
                              QStringLiteral("UK123456100002,01/02/2019,M,Bob")});
    Import(CImportFile::kGenericAnimal, ok, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSName FROM Livestock WHERE LSEarTag = 'UK123456100001'")), QStringLiteral("Daisy"));
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());

    const long animals = Count(QStringLiteral("Livestock"));
    CImportFile run;
    run.Init(CImportFile::kGenericAnimal);
    run.Enterprise(QStringLiteral("B1"));
    run.ImportFile(Write({QStringLiteral("EARTAG,DOB,SEX,PED NAME"), QStringLiteral("UK123456100003,01/01/2019,F,Ann"),
                          QStringLiteral("UK123456100004,01/02/2019")}));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    run.ImportFileData();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("The selected Generic file is invalid for this import.\r\n"
                             "Line 3 of the file has 2 fields, but its headings name 4.\r\n"
                             "Please select another file and try again."));
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);

    // Columns the reader does not know count as well: a line too short for
    // them is told in the same box, and nothing is written.
    const QString before = Dump();
    const QStringList shown =
        Shown(CImportFile::kGenericAnimal, Write({QStringLiteral("EARTAG,DOB,NOTES,REMARKS"), QStringLiteral("UK123456100005,01/01/2019")}));
    EXPECT_EQ(shown.join(u'|').toStdString(), "The selected Generic file is invalid for this import.\r\n"
                                              "Line 2 of the file has 2 fields, but its headings name 4.\r\n"
                                              "Please select another file and try again.");
    EXPECT_EQ(Dump(), before);
}

// Every column is checked against the data set's field it goes into: a text
// longer than its field, or a number past what its field holds, refuses its
// line alone, told with the reason; the other lines are imported.  A value
// that fills its field exactly, or is the largest it holds, is taken whole.
TEST_F(GenericAnimalRead, AValueLongerThanItsFieldRefusesItsLineAndTheRestIsImported)
{
    const QString name40(40, QLatin1Char('N')), name41 = name40 + QLatin1Char('X');
    // The ear tag's room is the data set's (widened by its conversions).
    const int tagRoom = db->TableDefs(QStringLiteral("Livestock"))->Fields(QStringLiteral("LSEarTag")).Size();
    // Two letters and tagRoom - 2 nines fill the field exactly; one more nine is too many. With a
    // room of 20, for example, that is UK and 18 nines.
    const QString tagFits = QStringLiteral("UK") + QString(tagRoom - 2, QLatin1Char('9'));
    const QString tagTooLong = tagFits + QLatin1Char('9');
    const QString long1 = QStringLiteral("is longer than the %1 characters it may have.");
    const QString number = QStringLiteral("is beyond the range of numbers it may have.");
    struct Case {
        const char* heading;
        const char* what;   // as the refusal names it
        QString tooBig, fits, reason;
        const char* stored;   // the field the fitting value is read back from, whole
    };
    // The two values of a row lie close around the limit where they can: pedigree numbers of 21
    // and 20 characters, grades of 16 and 15, whole numbers 2147483648 and 2147483647. The limit
    // near -922337203685477 is that of a 64-bit whole number counting ten-thousandths, and 3.5E+38
    // is past the largest single, about 3.4E+38.
    const Case cases[] = {
        {"PED NAME", "pedigree name", name41, name40, long1.arg(40), "LSName"},
        {"PED NO", "pedigree number", QStringLiteral("HB1234567890123456789"), QStringLiteral("HB123456789012345678"), long1.arg(20), "LSPedNo"},
        {"MGT CODE", "management code", QStringLiteral("1234567"), QStringLiteral("123456"), long1.arg(6), "LSMgtCode"},
        {"EID", "electronic id", QStringLiteral("826000123456789012345"), QStringLiteral("82600012345678901234"), long1.arg(20), "LSEID"},
        {"ELECTRONIC ID", "electronic id", QString(40, QLatin1Char('8')), QString(20, QLatin1Char('8')), long1.arg(20), "LSEID"},
        {"COLOUR", "colour", QStringLiteral("BLACK&WHITE"), QStringLiteral("Black&Whit"), long1.arg(10), "LSColour"},
        {"ANIMAL ID", "animal id", QStringLiteral("12345678901"), QStringLiteral("1234567890"), long1.arg(10), nullptr},
        {"SIRE EARTAG", "sire's ear tag", tagTooLong, tagFits, long1.arg(tagRoom), nullptr},
        {"SIRE ID", "sire id", tagTooLong, tagFits, long1.arg(tagRoom), nullptr},
        {"GENETIC DAM ID", "dam id", tagTooLong, tagFits, long1.arg(tagRoom), nullptr},
        {"SURROGATE DAM ID", "surrogate dam id", tagTooLong, tagFits, long1.arg(tagRoom), nullptr},
        {"DESTINATION", "destination", QString(36, QLatin1Char('D')), QString(35, QLatin1Char('D')), long1.arg(35), nullptr},
        {"GRADE", "grade", QStringLiteral("R4L-U3-E5H-O2-PX"), QStringLiteral("R4L-U3-E5H-O2-P"), long1.arg(15), nullptr},
        // A breed code and a lactation are whole numbers: past 32 bits they refused the whole file.
        {"BREED CODE", "breed code", QStringLiteral("2147483648"), QStringLiteral("2147483647"), number, nullptr},
        {"LACT NO", "lactation number", QStringLiteral("99999999999"), QStringLiteral("2147483647"), number, nullptr},
        {"PURCHASE NET", "purchase net", QStringLiteral("1E+15"), QStringLiteral("999999999"), number, nullptr},
        {"SALE GROSS", "sale gross", QStringLiteral("-922337203685478"), QStringLiteral("-922337203685477"), number, nullptr},
        {"SALE LWT", "live weight", QStringLiteral("3.5E+38"), QStringLiteral("650"), number, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Each row gets tags of its own, so animals left by earlier rows cannot change its counts.
        // The first row, n being 1, writes UK12345610011 for the line refused and UK12345610012
        // for the line taken.
        const QString tag = QStringLiteral("UK1234561%1").arg(++n, 3, 10, QLatin1Char('0'));
        const QString heading = QStringLiteral("EARTAG,DOB,") + QString::fromLatin1(c.heading);
        const QStringList shown = Shown(CImportFile::kGenericAnimal,
                                        Write({heading, tag + QStringLiteral("1,01/01/2019,") + c.tooBig,
                                               tag + QStringLiteral("2,01/02/2019,") + c.fits}));
        EXPECT_EQ(shown, QStringList{QStringLiteral("This line of the file was not imported:\r\nLine 2: the %1 \"%2\" %3")
                                         .arg(QString::fromUtf8(c.what), c.tooBig, c.reason)});
        EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = '%1'").arg(tag + u'1')), 0);
        EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = '%1'").arg(tag + u'2')), 1);
        // Rows with a null stored are checked only for the animal's being there. Colours are kept
        // in capitals, so Black&Whit is expected back as BLACK&WHIT.
        if (c.stored)
            EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM Livestock WHERE LSEarTag = '%2'")
                               .arg(QString::fromLatin1(c.stored), tag + u'2')),
                      QString::fromLatin1(c.stored) == QLatin1String("LSColour") ? c.fits.toUpper() : c.fits);
    }

    // A file whose every line is refused writes nothing and tells each.
    const QString before = Dump();
    const QStringList shown = Shown(CImportFile::kGenericAnimal,
                                    Write({QStringLiteral("EARTAG,PED NAME"), QStringLiteral("UK123456100091,") + name41,
                                           QStringLiteral("UK123456100092,") + name41}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("2 lines of the file were not imported:\r\nLine 2: the pedigree name")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("\r\nLine 3: the pedigree name"))) << shown[0].toStdString();
    EXPECT_EQ(Dump(), before);
}

// An animal the merge cannot create (her sex is not one the data set knows
// for her kind) is left out with her records and told with the reason, after
// the lines refused; the other animals are imported.
TEST_F(GenericAnimalRead, AnAnimalTheImportCannotCreateIsListedWithItsReason)
{
    const QString heifer = xavora::pf->GetLact0Sex(QStringLiteral("B"));
    Run(QStringLiteral("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = %1").arg(ulvshared::SqlQuote(heifer)));
    const QStringList shown =
        Shown(CImportFile::kGenericAnimal,
              Write({QStringLiteral("EARTAG,MGT CODE,DOB,LACT NO,PED NAME"),
                     QStringLiteral("UK123456100001,17,01/01/2019,0,Daisy"),
                     QStringLiteral("UK123456100002,,01/01/2019,2,Ann"),
                     QStringLiteral("UK123456100003,,01/01/2019,2,") + QString(41, QLatin1Char('N'))}));
    // The refused line is told first though it comes last in the file, and an empty line parts the
    // two kinds. The animal is named by her ear tag with her management code, 17, behind it.
    EXPECT_EQ(shown, QStringList{QStringLiteral("This line of the file was not imported:\r\n"
                                                "Line 4: the pedigree name \"%1\" is longer than the 40 characters it may have."
                                                "\r\n\r\n"
                                                "This animal of the file was not imported, nor any of its records:\r\n"
                                                "UK123456100001 (management code 17): Unable to Create Animal Record - %2 is "
                                                "not a valid Sex.")
                                     .arg(QString(41, QLatin1Char('N')), heifer)})
        << shown.join(u'|').toStdString();
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UK123456100001'")), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UK123456100002'")), 1);
}

// A spreadsheet's "Unicode text" (UTF-16 with its mark) is imported as
// written, as the other forms outside programs save in are.
TEST_F(GenericAnimalRead, AnAnimalFileInEveryFormItIsSavedInLandsWithItsNames)
{
    // The curly apostrophe exists in the Windows code page, but the Y with circumflex (U+0176)
    // does not. Forms in that code page can hold only a question mark in its place, which is why
    // two names are expected below.
    const QString text = QStringLiteral("EARTAG,DOB,PED NAME\r\nUK123456100001,01/01/2019,O\u2019Brien LL\u0176N\r\n");
    const QString path = home.filePath(QStringLiteral("animals.txt"));
    for (const auto& c : xavtest::OutsideTextForms(text)) {
        SCOPED_TRACE(c.form);
        // The same tag is imported once for each form, so the animal of the form before is removed
        // first; otherwise her name could pass for the one just read.
        Run(QStringLiteral("DELETE FROM Livestock WHERE LSEarTag = 'UK123456100001'"));
        ASSERT_TRUE(xavtest::WriteFileBytes(path, c.bytes));
        const QStringList shown = Shown(CImportFile::kGenericAnimal, path);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        const QString expected = c.utf8 ? QStringLiteral("O\u2019Brien LL\u0176N") : QStringLiteral("O\u2019Brien LL?N");
        EXPECT_EQ(Text(QStringLiteral("SELECT LSName FROM Livestock WHERE LSEarTag = 'UK123456100001'")), expected);
    }
}

} // namespace
