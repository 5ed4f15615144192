// The generic event file: its check (layout, line numbers, dates, blocks,
// departures, the error file), its reader into the import object's holders,
// and whole imports through the import object into a fresh data set.
#include "app/imports/readers/GenericEventFile.h"
#include "app/imports/readers/PlainDecimal.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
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
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// A record of n fields, the given ones set, the others empty.
QString Rec(int n, std::initializer_list<std::pair<int, QString>> fields)
{
    // The values are joined as they are, with no quoting, so one with a comma in it would shift
    // the fields after it; and each field number must be below n. Four fields with x in field 1
    // give ,x,, as the record.
    QStringList f;
    for (int i = 0; i < n; ++i) f << QString();
    for (const auto& [i, v] : fields) f[i] = v;
    return f.join(QLatin1Char(','));
}

// An event of the animal on its line number: code, date and further fields.
QString Ev(const QString& line, const QString& code, const QString& date, int n = 4,
           std::initializer_list<std::pair<int, QString>> more = {})
{
    QString r = Rec(n, more);
    QStringList f = r.split(QLatin1Char(','));
    f[0] = line;
    f[2] = code;
    f[3] = date;
    return f.join(QLatin1Char(','));
}

// An Entered Herd record of the first layout (22 fields): line number, entry
// date and ear tag, the two-letter dam breed in field 15, and further fields.
QString Entered(const QString& line, const QString& entry, const QString& tag,
                std::initializer_list<std::pair<int, QString>> more = {})
{
    // Code 11 marks the record. Field 15 tells the layout in the check, so it is filled with HO,
    // two letters, unless the caller gives something; a field of blanks counts as given and stays.
    // A test that wants the second layout passes a longer text there, such as an ear tag.
    QStringList f = Rec(22, more).split(QLatin1Char(','));
    f[0] = line;
    f[2] = QStringLiteral("11");
    f[3] = entry;
    f[8] = tag;
    if (f[15].isEmpty()) f[15] = QStringLiteral("HO");
    return f.join(QLatin1Char(','));
}

const QString kHerdLine = QStringLiteral("123456,Hill Farm");

// The check's errors as "line:message", joined by "|".
std::string Errors(const QStringList& lines, const QString& stockType = QStringLiteral("B1"))
{
    // An empty text means no line has an error. A record too short for its code is reported apart,
    // in lngShortLine of the result, which this text leaves out.
    const genericevents::CheckResult r = genericevents::CheckLines(lines, stockType);
    QStringList out;
    for (const auto& e : r.errors) out << QString::number(e.lngLine) + QLatin1Char(':') + e.strMessage;
    return out.join(QLatin1Char('|')).toStdString();
}

TEST(GenericEventCheck, LinesSplitAtEveryCommaAsTextSplits)
{
    // A null text and an empty one are both here because the fields must agree in being null too,
    // not only in their characters; QString's == takes the two as equal, hence the loop over
    // isNull.
    for (const QString& line : {QString(), QStringLiteral(""), QStringLiteral(","), QStringLiteral(",,"),
                                QStringLiteral("a"), QStringLiteral("a,"), QStringLiteral(",a"), QStringLiteral("a,,b"),
                                QStringLiteral(" 12 , x ,\t,"), QStringLiteral("50001,,64,01/01/2024,,,,,,HO,AB1001")}) {
        const QStringList fields = genericevents::SplitLine(line);
        const QStringList split = line.split(QLatin1Char(','));
        ASSERT_EQ(fields, split) << line.toStdString();
        for (qsizetype i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].isNull(), split[i].isNull()) << i;
    }
}

// The records the check keeps are the lines as the reading splits and trims
// them; lines that are no record are marked so, the herd line is left to the
// reading, and the records go only with the very list checked.
TEST(GenericEventCheck, TheRecordsKeptAreTheLinesAsTheReadingSplitsThem)
{
    // Six lines with their marks below: the herd line is 0, the two records are 2, and the empty
    // line, the line with a letter for its code and the single x are 1. The blanks around 1, 90
    // and bulling are there to show that the kept fields are trimmed.
    const QStringList lines = {kHerdLine, Entered(QStringLiteral(" 1 "), QStringLiteral("01/01/2021"), QStringLiteral("UK1")),
                               QString(), QStringLiteral("not,a,record,here"), QStringLiteral("x"),
                               Ev(QStringLiteral("1"), QStringLiteral(" 90 "), QStringLiteral("02/01/2021"), 5,
                                  {{4, QStringLiteral(" bulling ")}})};
    genericevents::CheckedRecords kept;
    genericevents::CheckLines(lines, QStringLiteral("B1"), &kept);
    ASSERT_EQ(kept.kind.size(), std::size_t(lines.size()));
    EXPECT_EQ(kept.kind, (std::vector<char>{0, 2, 1, 1, 1, 2}));
    for (int i : {1, 5}) {
        QStringList f = genericevents::SplitLine(lines[i]);
        genericevents::TrimFields(f);
        EXPECT_EQ(kept.fields[std::size_t(i)], f) << i;
    }
    // A plain copy of a QStringList shares its storage with the original until one of them
    // changes, and is accepted; a list built anew from equal lines is not. The records kept must
    // therefore be used with the list that was checked, or an unchanged copy of it.
    const QStringList copy = lines;
    EXPECT_TRUE(kept.Of(copy));
    QStringList same;
    for (const QString& l : lines) same << l;
    EXPECT_FALSE(kept.Of(same)) << "another list of the same lines";
    // Sheep too pass over the herd line; other kinds check it.
    genericevents::CheckLines(lines, QStringLiteral("P1"), &kept);
    // The same holder is used for a second check, which replaces what the first left. With stock
    // type P1 the herd line is looked at like the others and, having two fields, is marked as no
    // record.
    EXPECT_EQ(kept.kind[0], 1);
}

TEST(GenericEventCheck, PlainDecimalsReadAsTheGeneralNumberReadingReadsThem)
{
    // Plain decimals: the value of the general reading, to the last bit.
    for (const char* text : {"0", "-0", "7", "007", "11", "-12.5", "4.1", "4.10", "0.1", "0.3", "2.675", "99.99",
                             "123456789012345", "-0.00000000000001", "1.23456789012345", "999999999999999"}) {
        double v = 1234;
        ASSERT_TRUE(genericevents::PlainDecimalValue(QString::fromLatin1(text), v)) << text;
        bool ok = false;
        const double general = QString::fromLatin1(text).toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        // Compared by bytes and not with ==, which would take -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&v, &general, sizeof v), 0) << text;
    }
    // Anything else is left to the general reading.
    for (const char* text : {"", "-", ".5", "5.", "+5", " 5", "5 ", "1e3", "1,000", "1.2.3", "--1", "\u00a35",
                             "1234567890123456", "0.1234567890123456", "&H10", "12a"}) {
        // The texts mark the edges of the plain form: digits on both sides of a point, a minus as
        // the only sign, no blanks, commas or exponents, and at most 15 digits, as 999999999999999
        // is read and 1234567890123456 is not. The number passed in must keep its 1234 on refusal,
        // so a caller can go on to the general reading.
        double v = 1234;
        EXPECT_FALSE(genericevents::PlainDecimalValue(QString::fromLatin1(text), v)) << text;
        EXPECT_EQ(v, 1234) << text;
    }
}

// A single's value as the program's text of it reads back (the value an
// import writes for a figure it amends), worked out without the text: the
// same double to the last bit as the text read by PlainDecimalValue, for
// figures of every size the text writes plainly, ties in the seventh digit
// and numbers of every bit pattern in range; none for the rest.
TEST(PlainDecimal, SingleValuesAsTheirTextsReadBack)
{
    // Works out the expected value the long way, single to text to double, and wants the same bits
    // from SingleTextValue. Where the text is not a plain decimal, an exponent for example, no
    // value may be given; zero is left out as well, although its text is plain. An ASSERT that
    // fails here leaves only this one call, so the loops go on.
    const auto check = [](float f) {
        const QString text = vb::CStr(vb::Variant(f));
        double fromText = 0;
        const bool plain = importtext::PlainDecimalValue(text, fromText);
        double v = 1234;
        const bool read = importtext::SingleTextValue(f, v);
        if (!plain || f == 0) {
            EXPECT_FALSE(read) << text.toStdString();
            return;
        }
        ASSERT_TRUE(read) << text.toStdString();
        EXPECT_EQ(std::memcmp(&v, &fromText, sizeof v), 0) << text.toStdString() << " " << v;
    };
    for (const float f : {0.0f, -0.0f, 1.0f, -1.0f, 4.12346f, 0.1f, 3.3f, 9999999.0f, 10000000.0f, 0.00001f,
                          0.0000099999f, 123456.75f, 1234567.5f, 0.5f, 2.5e-5f, -45.67f, 1e20f, 1e-20f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        check(f);
    // Halves in the seventh digit, below and above it.
    for (int k = 0; k < 20000; ++k) {
        // Singles of this size, from 1000000.5 to 1019999.5, hold a half exactly, so the eighth
        // digit is a true 5 and rounding to seven must settle a tie. The next two lines take steps
        // of a thousandth up to 19.999 and of a hundredth down to -199.99.
        check(float(1000000 + k) + 0.5f);
        check(float(k) / 1000.0f);
        check(-float(k) / 100.0f);
    }
    std::uint32_t bits = 12345;
    for (int k = 0; k < 200000; ++k) {
        // A fixed start and arithmetic that wraps round, as unsigned numbers do, give the same
        // 200000 patterns on each run, so a failure can be repeated. The mask keeps the sign and
        // mantissa bits; the exponent bits are put in from 50 values, 100 to 149, so 255, the one
        // of infinities and NaN, does not come up.
        bits = bits * 1664525u + 1013904223u;
        // Exponents from about 10^-6 to 10^8, any mantissa and sign.
        const std::uint32_t pattern = (bits & 0x807FFFFFu) | ((100u + (bits >> 23) % 50u) << 23);
        float f = 0;
        std::memcpy(&f, &pattern, sizeof f);
        check(f);
    }
}

TEST(GenericEventCheck, DatesInTheFilesFormReadAsTheRuntimeReadsThem)
{
    // Every day of 1899 to 2101 as the file writes it, and texts of that
    // shape that are no day (or not of the file's form), each read as the
    // runtime's date reader reads it.
    QStringList texts;
    // The span crosses 30/12/1899, day zero of the date numbers Visual Basic uses, so dates with
    // negative numbers are compared as well.
    for (QDate d(1899, 1, 1); d <= QDate(2101, 12, 31); d = d.addDays(1))
        texts << d.toString(QStringLiteral("dd/MM/yyyy"));
    texts << QStringLiteral("29/02/2023") << QStringLiteral("29/02/2000") << QStringLiteral("29/02/1900")
          << QStringLiteral("31/04/2024") << QStringLiteral("00/01/2024") << QStringLiteral("01/00/2024")
          << QStringLiteral("13/13/2024") << QStringLiteral("01/13/2024") << QStringLiteral("12/31/2024")
          << QStringLiteral("01/02/0024") << QStringLiteral("01/02/0099") << QStringLiteral("1/02/2024")
          << QStringLiteral("01-02-2024") << QStringLiteral("01/02/20a4") << QStringLiteral(" 1/02/2024")
          << QStringLiteral("01/02/24") << QStringLiteral("01/02/2024 10:30");
    for (const QString& t : texts) {
        // Both start at the same value, and both readers must agree on whether the text is a date
        // at all. The test does not say which of the texts above are dates; it ties ReadDate to
        // the runtime's answer, so a change in either one alone shows.
        vb::Date fast(-1), runtime(-1);
        const bool read = genericevents::ReadDate(t, fast);
        ASSERT_EQ(read, vb::TryParseDate(t, runtime)) << t.toStdString();
        if (read) ASSERT_EQ(std::memcmp(&fast.serial, &runtime.serial, sizeof fast.serial), 0) << t.toStdString();
    }
}

TEST(GenericEventCheck, TheLineCheckReportsOneErrorPerLineAsTheFormatSays)
{
    const QString a = QStringLiteral("UK123456100001"), b = QStringLiteral("UK123456100002");
    struct Case {
        const char* name;
        QStringList lines;
        const char* errors;
    };
    const Case cases[] = {
        {"a clean block", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "55", "01/03/2019"), Ev("1", "82", "01/06/2019")}, ""},
        {"no Entered Herd record",
         {kHerdLine, Ev("1", "55", "01/03/2019"), Ev("1", "90", "01/01/2019"), Ev("2", "90", "05/04/2019")},
         "1:Animal does not have an Entered Herd record|2:Event not entered in Date Sequence|"
         "3:Animal does not have an Entered Herd record"},
        {"sold, back, then dead",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "82", "01/06/2019"), Entered("1", "01/01/2020", a),
          Ev("1", "79", "01/06/2020")},
         ""},
        {"sold twice in one stay",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "82", "01/06/2019"), Ev("1", "82", "01/07/2019")},
         "3:Animal already has a Death or Sale record"},
        {"dead before the first Entered Herd record",
         {kHerdLine, Entered("1", "01/01/2020", a), Ev("1", "79", "01/06/2019")},
         "2:Dead record entered before first Entered Herd record"},
        {"sold before the first Entered Herd record",
         {kHerdLine, Entered("1", "01/01/2020", a), Ev("1", "82", "01/06/2019")},
         "2:Sold record entered before first Entered Herd record"},
        {"dates out of order, and a new animal starts afresh",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "90", "01/06/2020"), Ev("1", "90", "01/05/2020"),
          Entered("2", "01/01/2019", b), Ev("2", "90", "01/02/2019")},
         "3:Event not entered in Date Sequence"},
        {"no line number wins over a bad date",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("", "90", "not a date")},
         "2:No Line Number entered for the record"},
        {"a bad date", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "90", "31/02/2019")},
         "2:Invalid Event Date entered for the record"},
        {"an Entered Herd record without an ear tag", {kHerdLine, Entered("1", "01/01/2019", QString())},
         "1:Animal does not have an Eartag set"},
        {"another animal's line number",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("2", "90", "01/02/2019")},
         "2:Animal does not have an Entered Herd record"},
        {"a date out of order keeps that error only",
         {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "90", "01/06/2019"), Ev("2", "90", "01/05/2019")},
         "3:Event not entered in Date Sequence"},
        {"empty lines, short lines and text codes are no records but are counted",
         {kHerdLine, QString(), Entered("1", "01/01/2019", a), QStringLiteral("1,2,3"), QStringLiteral("1,x,AB,01/01/2019"),
          Ev("1", "90", "bad")},
         "5:Invalid Event Date entered for the record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Errors(c.lines), std::string(c.errors));
    }
}

TEST(GenericEventCheck, LineNumbersCountTheHerdLineOnlyForCattleAndSheep)
{
    const QStringList lines = {kHerdLine, Entered("1", "01/01/2019", QStringLiteral("UK1")), Ev("1", "90", "bad")};
    EXPECT_EQ(Errors(lines, QStringLiteral("B1")), "2:Invalid Event Date entered for the record");
    EXPECT_EQ(Errors(lines, QStringLiteral("S1")), "2:Invalid Event Date entered for the record");
    EXPECT_EQ(Errors(lines, QStringLiteral("P1")), "3:Invalid Event Date entered for the record");
}

TEST(GenericEventCheck, TheLayoutIsToldByTheFirstEnteredHerdRecordsField15)
{
    // Gives the layout for one entry with the text in field 15. More than two characters after
    // trimming mean the second layout: HOL within blanks is three and gives 2, HO gives 1. A file
    // with no Entered Herd record has nothing to tell it by and gets 1.
    auto layoutOf = [](const QString& field15) {
        return genericevents::CheckLines({kHerdLine, Entered("1", "01/01/2019", QStringLiteral("UK1"), {{15, field15}})},
                                         QStringLiteral("B1"))
            .intLayout;
    };
    EXPECT_EQ(layoutOf(QStringLiteral("UK123456700012")), 2);
    EXPECT_EQ(layoutOf(QStringLiteral("HO")), 1);
    EXPECT_EQ(layoutOf(QStringLiteral(" HOL ")), 2);
    EXPECT_EQ(genericevents::CheckLines({kHerdLine, Ev("1", "90", "01/01/2019")}, QStringLiteral("B1")).intLayout, 1);
}

TEST(GenericEventCheck, ARecordShorterThanItsCodeNeedsIsNamedByItsFileLine)
{
    const QString a = QStringLiteral("UK123456100001");
    struct Case {
        const char* name;
        QStringList lines;
        long line;
    };
    const Case cases[] = {
        {"a medicine of four fields", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "10001", "01/02/2019")}, 3},
        {"a mastitis record of ten fields", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "76", "01/02/2019", 10)}, 3},
        {"an Entered Herd record too short to tell its layout", {kHerdLine, Ev("1", "11", "01/01/2019", 12)}, 2},
        {"an Entered Herd record of 17 fields in the first layout",
         {kHerdLine, QString(), Entered("1", "01/01/2019", a).section(QLatin1Char(','), 0, 16)}, 3},
        {"an unknown code is no record of the format", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "50", "01/02/2019")}, 0},
        {"a milk recording of nine fields", {kHerdLine, Entered("1", "01/01/2019", a), Ev("1", "13", "01/02/2019", 9)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = genericevents::CheckLines(c.lines, QStringLiteral("B1"));
        EXPECT_EQ(r.lngShortLine, c.line);
        if (c.line > 0) {
            EXPECT_TRUE(r.strShortLine.startsWith(QStringLiteral("Line %1 of the file has").arg(c.line)))
                << r.strShortLine.toStdString();
        }
    }
}

// ---- Reading into the holders ------------------------------------------

class GenericEventImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
    CDeadstockList& Items() { return *m_Deadstock->DeadstockList(); }
};

// Read takes a file through the check and the reading and stops before the merge. Several tests
// set the import object up by hand instead, to have another stock type, to name a layout outright
// and so go without the check, or to look at the check alone.
class GenericEventRead : public xavtest::ImportRunTest {
protected:
    QString Write(const QStringList& lines, const QString& name = QStringLiteral("events.csv"))
    {
        return ImportRunTest::Write(name, lines);
    }
    // Checks and reads the file as the import run does, without merging.
    void Read(const QStringList& lines, bool recordingsOnly = false)
    {
        imp = std::make_unique<GenericEventImport>();
        imp->Init(CImportFile::kBrisant);
        imp->Enterprise(QStringLiteral("B1"));
        imp->RecordingsLoad(recordingsOnly);
        imp->m_lngProgressTotal = 14;
        imp->ImportFile(Write(lines));
        imp->LoadExistingAnimals();
        long section = 3;
        QString message;
        // The check has to come before the reading: it settles whether the general type kBrisant
        // means the first or the second layout, and hands back the section the reading is then
        // given.
        ASSERT_TRUE(imp->ValidBrisantFile(message, section)) << message.toStdString();
        std::shared_ptr<CImportFile::PedigreeLookup> sires, dams;
        imp->LoadPedigreeLookups(sires, dams);
        imp->ImportBrisantData(*sires, *dams, section);
    }
    std::shared_ptr<CLivestock> Animal(const QString& tag)
    {
        for (const auto& a : imp->Imported()->NewEnum())
            if (a->EarTag == tag) return a;
        return nullptr;
    }
    static QStringList Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + m->MoveType +
                       QLatin1Char('|') + m->MoveSorDest + QLatin1Char('|') + QString::number(m->MoveSorDestNAID) +
                       QLatin1Char('|') + m->MoveDesc;
        return out;
    }
    std::unique_ptr<GenericEventImport> imp;
};

const QString kA = QStringLiteral("UK123456100001");
const QString kB = QStringLiteral("UK123456100002");

TEST_F(GenericEventRead, ParentsByPedigreeNumberShareOnePlaceholderOrFindTheDataSetsBull)
{
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSPedNo, LSDeleteInd) "
        "VALUES (900, 'B1', 'UK999999100900', 'B', 'HOLGBM555', 'R')");
    // Second layout: field 13 the sire's pedigree number, 15 the dam, 16 her pedigree number.
    auto entered2 = [](const QString& line, const QString& tag, const QString& sirePed, const QString& dam,
                       const QString& damPed) {
        return Entered(line, QStringLiteral("01/01/2019"), tag,
                       {{7, QStringLiteral("01/01/2017")}, {13, sirePed}, {15, dam}, {16, damPed}});
    };
    const QString dam = QStringLiteral("UK123456700012");
    // Animals 1 and 2 name one sire, in small and in capital letters, and share the placeholder
    // SIRE1; animal 3 names another and gets SIRE2. Animal 4's sire is in the data set and comes
    // with his tag and his number 900, where the placeholder has 0. Animal 2 has blanks for its
    // dam's tag but a pedigree number for her, and gets DAM1.
    Read({kHerdLine, entered2("1", kA, QStringLiteral("holgbm777"), dam, QString()),
          entered2("2", kB, QStringLiteral("HOLGBM777"), QStringLiteral("  "), QStringLiteral("HOLGBF1")),
          entered2("3", QStringLiteral("UK123456100003"), QStringLiteral("HOLGBM888"), dam, QString()),
          entered2("4", QStringLiteral("UK123456100004"), QStringLiteral("holgbm555"), dam, QString())});
    ASSERT_EQ(imp->ImportType(), CImportFile::kBrisantSecondLayout);
    EXPECT_EQ(imp->HerdDetails()->HerdNumber(), QStringLiteral("123456"));
    EXPECT_EQ(imp->HerdDetails()->HerdName1(), QStringLiteral("Hill Farm"));

    const auto a = Animal(kA), b = Animal(kB), c = Animal(QStringLiteral("UK123456100003")),
               d = Animal(QStringLiteral("UK123456100004"));
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->Sire()->EarTag, QStringLiteral("SIRE1"));
    EXPECT_EQ(b->Sire()->EarTag, QStringLiteral("SIRE1"));
    EXPECT_EQ(c->Sire()->EarTag, QStringLiteral("SIRE2"));
    EXPECT_EQ(d->Sire()->EarTag, QStringLiteral("UK999999100900"));
    EXPECT_EQ(d->Sire()->LSIDNo, 900);
    EXPECT_EQ(a->Sire()->LSIDNo, 0);
    EXPECT_EQ(a->GeneticDam()->EarTag, dam);
    EXPECT_EQ(a->SurrogateDam()->EarTag, dam);
    EXPECT_EQ(b->GeneticDam()->EarTag, QStringLiteral("DAM1"));
    EXPECT_EQ(b->GeneticDam()->PedNo, QStringLiteral("HOLGBF1"));
}

TEST_F(GenericEventRead, SexCodesFollowTheStockType)
{
    struct Case {
        const char* stock;
        const char* given;   // field 20; "-" for a record without it
        const char* sex;
    };
    // Codes are matched in capitals only, so m is not M and falls to the default, C for B1. For S1
    // the default is E, which is also what B gives there, and F becomes L. The dash stands for a
    // record that ends before field 20, a different case from a field holding an unknown letter.
    const Case cases[] = {
        {"B1", "-", "C"}, {"B1", "F", "C"}, {"B1", "C", "C"}, {"B1", "M", "B"}, {"B1", "B", "B"},
        {"B1", "H", "H"}, {"B1", "S", "S"}, {"B1", "m", "C"}, {"B1", "X", "C"},
        {"S1", "-", "E"}, {"S1", "E", "E"}, {"S1", "R", "R"}, {"S1", "G", "G"}, {"S1", "S", "S"},
        {"S1", "U", "U"}, {"S1", "M", "M"}, {"S1", "F", "L"}, {"S1", "L", "L"}, {"S1", "B", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + " " + c.given);
        QString rec = Entered("1", "01/01/2019", kA, {{7, QStringLiteral("01/01/2017")}, {20, QString::fromLatin1(c.given)}});
        if (QLatin1String(c.given) == QLatin1String("-")) rec = rec.section(QLatin1Char(','), 0, 19);
        imp = std::make_unique<GenericEventImport>();
        imp->Init(CImportFile::kBrisantFirstLayout);
        imp->Enterprise(QString::fromLatin1(c.stock));
        imp->ImportFile(Write({kHerdLine, rec}));
        imp->LoadExistingAnimals();
        std::shared_ptr<CImportFile::PedigreeLookup> sires, dams;
        imp->LoadPedigreeLookups(sires, dams);
        imp->ImportBrisantData(*sires, *dams, 3);
        ASSERT_TRUE(Animal(kA));
        EXPECT_EQ(Animal(kA)->Sex.toStdString(), std::string(c.sex));
    }
}

TEST_F(GenericEventRead, ArrivalsAndLactationNumbers)
{
    const QString c = QStringLiteral("UK123456100003"), d = QStringLiteral("UK123456100004");
    // The animals differ in how they arrived and in where their calving falls. Animal 3 came in
    // lactation 3 on 01/06/2019 and has a calving on 01/03/2019, before that, which leaves her
    // arriving count at 3 - 1 = 2. Animal 4 calved on 02/06/2019, a day after coming, and stays at
    // 3.
    Read({kHerdLine,
          // Bred at home, said in lower case, with a calving.
          Entered("1", "01/01/2019", kA, {{7, QStringLiteral("01/01/2017")}, {11, QStringLiteral("1")},
                                          {18, QStringLiteral("home bred")}, {21, QStringLiteral("from the shed")}}),
          Ev("1", "43", "01/03/2019", 13, {{4, QStringLiteral("1")}, {12, QStringLiteral("easy")}}),
          // Born on the farm (entry date and birth date the same), a record
          // without a source field, with a calving.
          Entered("2", "01/01/2019", kB, {{7, QStringLiteral("01/01/2019")}}).section(QLatin1Char(','), 0, 17),
          Ev("2", "43", "01/03/2019", 13, {{4, QStringLiteral("1")}}),
          // Bought in lactation 3: a calving before her entry lowers it.
          Entered("3", "01/06/2019", c, {{7, QStringLiteral("01/01/2014")}, {11, QStringLiteral("3")},
                                         {18, QStringLiteral("Market")}, {19, QStringLiteral("1200.456")}}),
          Ev("3", "43", "01/03/2019", 13, {{4, QStringLiteral("1")}}),
          // Bought in lactation 3: a calving after her entry leaves it.
          Entered("4", "01/06/2019", d, {{7, QStringLiteral("01/01/2014")}, {11, QStringLiteral("3")},
                                         {18, QStringLiteral("Market")}}),
          Ev("4", "43", "02/06/2019", 13, {{4, QStringLiteral("1")}})});
    const auto a = Animal(kA), b = Animal(kB), cc = Animal(c), dd = Animal(d);
    ASSERT_TRUE(a && b && cc && dd);
    // Home bred in field 18, in small letters here, with birth and entry dates apart gives a P
    // with no source text and 1 as the number. The same date for birth and entry gives a B, even
    // in a record of 18 fields that ends before the source.
    EXPECT_EQ(Moves(*a).join(u';').toStdString(), "01/01/2019 P||1|from the shed");
    EXPECT_EQ(Moves(*b).join(u';').toStdString(), "01/01/2019 B||1|");
    EXPECT_EQ(Moves(*cc).join(u';').toStdString(), "01/06/2019 P|Market|0|");
    // Money is rounded to two decimals: 1200.456 becomes 1200.46.
    EXPECT_TRUE(cc->Movements()->Movements()->NewEnum().front()->MoveValue == vb::Currency::FromDouble(1200.46));
    EXPECT_EQ(a->LactNo, 1);
    EXPECT_EQ(b->LactNo, 0) << "a calving of an animal born on the farm never lowers it";
    EXPECT_EQ(cc->LactNo, 2);
    EXPECT_EQ(dd->LactNo, 3);
    EXPECT_EQ(a->Calvings()->Usages()->NewEnum().front()->UseDesc, QStringLiteral("easy"));
}

TEST_F(GenericEventRead, EventsTakeTheirValuesByCode)
{
    // A data set whose items have none named FOSTER.
    Run("UPDATE Deadstock SET DSDesc = 'Fostered' WHERE DSDesc = 'Foster'");
    // The tag is written with other in front of UK123456100001, here in small letters, and the
    // reading must take that word off; Animal finds nothing otherwise. The records run in date
    // order, one code after another, since the check would refuse them out of order.
    Read({kHerdLine, Entered("1", "01/01/2019", QStringLiteral("other") + kA, {{7, QStringLiteral("01/01/2017")}}),
          Ev("1", "76", "01/02/2019", 11,
             {{4, QStringLiteral("clots")}, {5, QStringLiteral("Y")}, {6, QStringLiteral("y")}, {8, QStringLiteral("Y")},
              {9, QStringLiteral("Y")}, {10, QStringLiteral("7")}}),
          Ev("1", "76", "02/02/2019", 11, {{10, QStringLiteral("-2")}}),
          Ev("1", "73", "03/02/2019", 9, {{4, QStringLiteral("sole ulcer")}, {7, QStringLiteral("Y")}}),
          Ev("1", "64", "04/02/2019", 11, {{9, QStringLiteral("HO")}, {10, QStringLiteral("AB1234")}}),
          Ev("1", "66", "05/03/2019", 7, {{5, QStringLiteral("30")}, {6, QStringLiteral("twins")}}),
          Ev("1", "67", "06/03/2019", 7, {{6, QStringLiteral(" late ")}}),
          Ev("1", "91", "07/03/2019", 6, {{5, QStringLiteral("1")}}),
          Ev("1", "92", "08/03/2019", 6, {{5, QStringLiteral("512.46")}}),
          Ev("1", "97", "09/03/2019", 11, {{5, QStringLiteral("1")}, {8, QStringLiteral("3")}}),
          Ev("1", "10001", "10/03/2019", 5, {{1, QStringLiteral("Penicillin")}}),
          Ev("1", "20001", "11/03/2019", 5, {{1, QStringLiteral("foster")}}),
          Ev("1", "20002", "12/03/2019", 5, {{1, QStringLiteral("FOSTER")}}),
          Ev("1", "13", "13/03/2019", 15,
             {{4, QStringLiteral("12.346")}, {5, QStringLiteral("11")}, {11, QStringLiteral("4.1")},
              {12, QStringLiteral("4.6")}, {13, QStringLiteral("3.3")}, {14, QStringLiteral("150")}}),
          Ev("1", "82", "14/03/2019", 7, {{4, QStringLiteral("Market")}, {5, QStringLiteral("950")}, {6, QStringLiteral("cull")}})});
    const auto a = Animal(kA);
    ASSERT_TRUE(a) << "a leading OTHER is dropped from the ear tag";
    QStringList uses;
    // Each arg fills the lowest marker still open: the first call takes %1 to %4 together and the
    // calls after it %5 to %13 in turn, so their order must match the text. The four quarters
    // stand side by side with nothing between them, in the order FL, FR, BL, BR.
    for (const auto& u : a->Usages()->Usages()->NewEnum())
        uses << QStringLiteral("%1 %2|%3|%4|q%5|i%6|%7%8%9%10|d%11|l%12|%13")
                    .arg(vb::ToQDate(u->UseDate).toString(QStringLiteral("dd/MM")), u->DSIdentifier, u->UseSubType,
                         u->UseDesc)
                    .arg(u->UseQtyPerDay)
                    .arg(u->UseAddInfo1)
                    .arg(u->UseQuarterFL)
                    .arg(u->UseQuarterFR)
                    .arg(u->UseQuarterBL)
                    .arg(u->UseQuarterBR)
                    .arg(u->UseDays)
                    .arg(u->UseDSLoc)
                    .arg(u->UseDSIDType);
    // For code 76, fields 5 to 8 are the quarters and 9 the flag: Y, y, empty, Y gives 1001, as a
    // small y does not count. Field 10 is held within 0 to 4. Code 92 rounds 512.46 to 512.5, and
    // code 97 keeps its quarters as numbers, 1 and 3. Codes 13 and 82 leave no line here; they
    // become a milk recording and a movement.
    const QStringList want = {
        "01/02 Z||clots|q0|i1|1001|d1|l4|ZZ",      // the flag in UseAddInfo1, severity 7 kept as 4
        "02/02 Z|||q0|i0|0000|d1|l0|ZZ",           // severity -2 as 0
        "03/02 L||sole ulcer|q0|i0|0010|d1|l0|ZZ",
        "04/02 AB1234|||q1|i0|0000|d1|l0|ZI",
        "05/03 P|+|twins|q0|i0|0000|d30|l0|ZZ",
        "06/03 O||BARREN late|q0|i0|0000|d1|l0|ZZ",
        "07/03 N|I||q0|i0|0000|d1|l0|ZZ",
        "08/03 V|L||q512.5|i0|0000|d1|l0|ZZ",
        "09/03 X|||q0|i0|1003|d1|l0|ZZ",
        "10/03 Penicillin|||q0|i0|0000|d1|l0|ZM",
        "11/03 Xfoster|||q0|i0|0000|d1|l0|ZZ",
        "12/03 XFOSTER|||q0|i0|0000|d1|l0|ZZ",
    };
    EXPECT_EQ(uses.join(u'\n').toStdString(), want.join(u'\n').toStdString());

    // Items: one semen item for the bull, the medicine, one foster item.
    const auto bull = imp->Items().Item(vb::Variant(QStringLiteral("AB1234")));
    ASSERT_TRUE(bull);
    EXPECT_EQ(bull->DSIDType(), QStringLiteral("ZI"));
    EXPECT_EQ(bull->SireAINumber(), QStringLiteral("AB1234"));
    EXPECT_EQ(bull->SireBreed(), QStringLiteral("HO"));
    EXPECT_TRUE(imp->Items().Exists(vb::Variant(QStringLiteral("PENICILLIN"))));
    long fosters = 0;
    // The two records spell the name foster and FOSTER. One item must serve both and keep the
    // first spelling, while each use above keeps its own.
    for (const auto& [key, item] : imp->Items())
        if (item->DSDesc().compare(QStringLiteral("XFOSTER"), Qt::CaseInsensitive) == 0) {
            ++fosters;
            EXPECT_EQ(item->DSDesc(), QStringLiteral("Xfoster"));
        }
    EXPECT_EQ(fosters, 1);

    const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 1u);
    // Yields are kept to two decimals, 12.346 as 12.35. The figures are compared as singles, which
    // cannot hold most such decimals exactly, hence the comparison that allows for rounding.
    EXPECT_FLOAT_EQ(recs.front()->Qty1, 12.35f);
    EXPECT_FLOAT_EQ(recs.front()->Qty2, 11.0f);
    EXPECT_FLOAT_EQ(recs.front()->Fat, 4.1f);
    EXPECT_FLOAT_EQ(recs.front()->Lactose, 4.6f);
    EXPECT_FLOAT_EQ(recs.front()->Protein, 3.3f);
    EXPECT_EQ(recs.front()->CellCount, 150);
    EXPECT_EQ(Moves(*a).join(u';').toStdString(), "01/01/2019 P||0|;14/03/2019 Y|Market|0|cull");
}

TEST_F(GenericEventRead, FostersAndBullPeriodsNameAnAnimalOfTheFileOrTheDataSet)
{
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd) VALUES (900, 'B1', 'UK999999100900', 'B', '')");
    // A named animal can turn out in three ways. One in the data set gives its number, 900, and is
    // found though written in small letters; one in this file has no number yet and gives its tag;
    // one in neither, UK000000000000, leaves no record at all. The last bull period is dropped as
    // well, since its end is no date.
    Read({kHerdLine, Entered("2", "01/01/2019", kB), Entered("1", "01/01/2019", kA),
          Ev("1", "95", "01/02/2019", 6, {{4, QStringLiteral("twin")}, {5, QStringLiteral("uk999999100900")}}),
          Ev("1", "95", "02/02/2019", 6, {{5, kB}}),
          Ev("1", "95", "03/02/2019", 6, {{5, QStringLiteral("UK000000000000")}}),
          Ev("1", "96", "01/04/2019", 7, {{4, QStringLiteral("10/04/2019")}, {5, QStringLiteral("UK999999100900")}}),
          Ev("1", "96", "11/04/2019", 7, {{4, QStringLiteral("20/04/2019")}, {5, kB}}),
          Ev("1", "96", "21/04/2019", 7, {{4, QStringLiteral("no date")}, {5, kB}})});
    const auto a = Animal(kA);
    ASSERT_TRUE(a);
    QStringList uses;
    for (const auto& u : a->Usages()->Usages()->NewEnum())
        uses << QStringLiteral("%1 %2|%3|size %4|loc %5|days %6|dam %7|sire %8")
                    .arg(vb::ToQDate(u->UseDate).toString(QStringLiteral("dd/MM")), u->DSIdentifier, u->UseDesc)
                    .arg(u->UseLSSize)
                    .arg(u->UseDSLoc)
                    .arg(u->UseDays)
                    .arg(u->ImplantDamName, u->ImplantSireName);
    // Days are counted with both ends: 01/04 and 10/04 are 9 days apart and give 10, and 11/04 to
    // 20/04 the same. The number 900 is held in UseLSSize for a foster but in UseDSLoc for a bull
    // period, where the size is 1.
    const QStringList want = {
        "01/02 F|twin|size 900|loc 0|days 1|dam |sire ",
        "02/02 F||size 0|loc 0|days 1|dam UK123456100002|sire ",
        "01/04 R|10/04/2019|size 1|loc 900|days 10|dam |sire ",
        "11/04 R|20/04/2019|size 1|loc 0|days 10|dam |sire UK123456100002",
    };
    EXPECT_EQ(uses.join(u'\n').toStdString(), want.join(u'\n').toStdString());
}

TEST_F(GenericEventRead, AnAnimalWithoutAnEarTagIsPassedOverWithItsEvents)
{
    // The check refuses such a file; read directly as the first layout.
    imp = std::make_unique<GenericEventImport>();
    imp->Init(CImportFile::kBrisantFirstLayout);
    imp->Enterprise(QStringLiteral("B1"));
    imp->ImportFile(Write({kHerdLine, Entered("1", "01/01/2019", kA), Ev("1", "90", "01/02/2019"),
                           Entered("2", "01/01/2019", QString()), Ev("2", "90", "01/03/2019")}));
    imp->LoadExistingAnimals();
    std::shared_ptr<CImportFile::PedigreeLookup> sires, dams;
    imp->LoadPedigreeLookups(sires, dams);
    imp->ImportBrisantData(*sires, *dams, 3);
    // Only the first animal may be there, and with one use: the event of line number 2 must go
    // with the animal passed over and not be added to the one before it.
    ASSERT_EQ(imp->Imported()->count(), 1);
    EXPECT_EQ(Animal(kA)->Usages()->Usages()->count(), 1);
}

TEST_F(GenericEventRead, AnAnimalThatLeavesAndComesBackKeepsBothStays)
{
    // One animal of the data set, one new: each sold and bought back.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSDeleteInd) VALUES (901, 'B1', 'UK123456100001', 'C', '')");
    QStringList lines = {kHerdLine};
    for (const QString& tag : {kA, kB}) {
        const QString line = tag.right(1);
        lines << Entered(line, "01/01/2019", tag, {{7, QStringLiteral("01/01/2017")}, {18, QStringLiteral("Market")}})
              << Ev(line, "82", "01/06/2019", 7, {{4, QStringLiteral("Dealer")}})
              << Entered(line, "01/01/2020", tag, {{7, QStringLiteral("01/01/2017")}, {18, QStringLiteral("Dealer")}})
              << Ev(line, "90", "01/02/2020");
    }
    Read(lines);
    for (const QString& tag : {kA, kB}) {
        SCOPED_TRACE(tag.toStdString());
        const auto a = Animal(tag);
        ASSERT_TRUE(a);
        // Arrivals are read before departures.
        EXPECT_EQ(Moves(*a).join(u';').toStdString(),
                  "01/01/2019 P|Market|0|;01/01/2020 P|Dealer|0|;01/06/2019 Y|Dealer|0|");
        // The second arrival must not start a second animal: the event dated after it is found on
        // the one object that holds both stays.
        EXPECT_EQ(a->Usages()->Usages()->count(), 1);
    }
    EXPECT_EQ(Animal(kA)->LSIDNo, 901);
}

TEST_F(GenericEventRead, ARecordingsLoadReadsIdentitiesAndRecordingsOnly)
{
    imp = std::make_unique<GenericEventImport>();
    imp->Init(CImportFile::kBrisant);
    imp->Enterprise(QStringLiteral("B1"));
    imp->RecordingsLoad(true);
    imp->m_lngProgressTotal = 14;
    // The file holds more than a recordings load may take: parents, an event of code 90, a sale
    // and an arrival. The checks below want only the tag, the line number 7 as management code,
    // lactation 2 and the one milk recording; the herd line's number is not taken either.
    imp->ImportFile(Write({kHerdLine,
                           Entered("7", "01/01/2019", kA, {{7, QStringLiteral("01/01/2017")}, {11, QStringLiteral("2")},
                                                           {13, QStringLiteral("UK1")}, {16, QStringLiteral("UK2")}}),
                           Ev("7", "90", "01/02/2019"), Ev("7", "13", "02/02/2019", 9, {{4, QStringLiteral("20")}}),
                           Ev("7", "82", "03/02/2019")}));
    imp->LoadExistingAnimals();
    long section = 3;
    QString message;
    ASSERT_TRUE(imp->ValidBrisantFile(message, section));
    std::shared_ptr<CImportFile::PedigreeLookup> sires, dams;
    imp->LoadPedigreeLookups(sires, dams);
    imp->ImportBrisantData(*sires, *dams, section);
    const auto a = Animal(kA);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->MgtCode, QStringLiteral("7")) << "advanced matching comes with a recordings load";
    EXPECT_EQ(a->LactNo, 2);
    EXPECT_EQ(a->MilkRecordings()->Recordings()->count(), 1);
    EXPECT_EQ(a->Usages()->Usages()->count(), 0);
    EXPECT_EQ(a->Movements()->Movements()->count(), 0);
    EXPECT_TRUE(a->Sire()->EarTag.isEmpty());
    EXPECT_TRUE(imp->HerdDetails()->HerdNumber().isEmpty());
}

// ---- The check through the import object --------------------------------

// The error file is written in the code page the import file was read in:
// a refused line's text reads back as the farm software wrote it.
TEST_F(GenericEventRead, TheErrorFileKeepsTheRefusedLineAsWritten)
{
    GenericEventImport check;
    check.Init(CImportFile::kBrisant);
    check.Enterprise(QStringLiteral("B1"));
    // Dated before the record above it, so the check refuses it. Its text holds characters that
    // the Windows code page has but Latin-1 does not, so an error file written in another coding
    // would read back differently.
    const QString refused = Ev("1", "90", "01/01/2019", 5, {{4, QStringLiteral("O\u2019Brien \u201CTop\u201D \u20AC5 \u2013 Field")}});
    check.ImportFile(Write({kHerdLine, Entered("1", "01/01/2019", kA, {{15, QStringLiteral("UK123456700012")}}),
                            Ev("1", "90", "01/02/2019", 5), refused}));
    long section = 1;
    QString message;
    EXPECT_FALSE(check.ValidBrisantFile(message, section));
    QFile f(genericevents::ErrorFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An entry is made of the line number, the error and the line itself, with an empty line after
    // them. The number is 3 because the herd line is not counted.
    EXPECT_EQ(vb::FromCp1252(f.readAll()),
              QStringLiteral("Line: 3\r\nEvent not entered in Date Sequence\r\n") + refused + QStringLiteral("\r\n\r\n"));
}

TEST_F(GenericEventRead, RefusedFilesLeaveTheirErrorsInTheErrorFile)
{
    GenericEventImport check;
    check.Init(CImportFile::kBrisant);
    check.Enterprise(QStringLiteral("B1"));
    // This record is in order; the one refused is the one after it, whose date, 01/01/2019, lies
    // before this one's 01/02/2019.
    const QString bad = Ev("1", "90", "01/02/2019", 5);
    check.ImportFile(Write({kHerdLine, Entered("1", "01/01/2019", kA, {{15, QStringLiteral("UK123456700012")}}), bad,
                            Ev("1", "90", "01/01/2019")}));
    long section = 1;
    QString message;
    EXPECT_FALSE(check.ValidBrisantFile(message, section));
    EXPECT_EQ(section, 4);
    EXPECT_EQ(check.ImportType(), CImportFile::kBrisantSecondLayout);
    const QString errorFile = QDir(home.path()).filePath(QStringLiteral("ERROR/BrisantErrors.txt"));
    EXPECT_EQ(message, QStringLiteral("The errors have been added to the file: '") +
                           genericevents::ErrorFilePath() + QStringLiteral("'."));
    EXPECT_EQ(QFileInfo(genericevents::ErrorFilePath()).canonicalFilePath(), QFileInfo(errorFile).canonicalFilePath());
    QFile f(errorFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("Line: 3\r\nEvent not entered in Date Sequence\r\n1,,90,01/01/2019\r\n\r\n"));
    f.close();

    // A clean file leaves the last error file as it was.
    GenericEventImport clean;
    clean.Init(CImportFile::kBrisant);
    clean.Enterprise(QStringLiteral("B1"));
    clean.ImportFile(Write({kHerdLine, Entered("1", "01/01/2019", kA)}, QStringLiteral("clean.csv")));
    EXPECT_TRUE(clean.ValidBrisantFile(message, section));
    // The message still held the refusal from above and must come back empty, while the error file
    // keeps its old entry: an error file on disk does not by itself mean that the last check
    // failed.
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(clean.ImportType(), CImportFile::kBrisantFirstLayout);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("Line: 3"));
}

// ---- Whole imports --------------------------------------------------------

class GenericEventRun : public GenericEventRead {
protected:
    // A herd of two cows born on the farm and one bought in, with a service,
    // a treatment, an observation and a milk recording.
    static QStringList Herd()
    {
        // Cows 1 and 2 are entered on their dates of birth and so count as born on the farm, cow 2
        // without a source; cow 3 is entered later than her birth and is bought. The refusal test
        // puts a line into this list by position, so a line added near the top would change the
        // line number it expects.
        return {kHerdLine,
                Entered("1", "01/01/2019", kA, {{4, QStringLiteral("Daisy")}, {6, QStringLiteral("HO")},
                                                {7, QStringLiteral("01/01/2019")}, {18, QStringLiteral("Home Bred")}}),
                Ev("1", "64", "01/04/2021", 11, {{10, QStringLiteral("AB1234")}}),
                Entered("2", "02/01/2019", kB, {{6, QStringLiteral("HO")}, {7, QStringLiteral("02/01/2019")}}),
                Ev("2", "10001", "03/03/2021", 5, {{1, QStringLiteral("Mastitis Tube")}}),
                Ev("2", "20001", "04/03/2021", 5, {{1, QStringLiteral("Limping")}}),
                Entered("3", "01/06/2020", QStringLiteral("UK123456100003"),
                        {{6, QStringLiteral("HO")}, {7, QStringLiteral("01/01/2018")}, {11, QStringLiteral("1")},
                         {18, QStringLiteral("Neighbour")}, {19, QStringLiteral("1500")}}),
                Ev("3", "13", "05/03/2021", 15, {{4, QStringLiteral("14")}, {5, QStringLiteral("16")}})};
    }
};

TEST_F(GenericEventRun, AGenericEventFileLandsInAFreshDataSetAndTheHerdListShowsIt)
{
    Import(CImportFile::kBrisant, Write(Herd()), false);
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*' AND LSDeleteInd = ''")), 3);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSName FROM Livestock WHERE LSEarTag = 'UK123456100001'")), QStringLiteral("Daisy"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveType = 'M' AND MoveSubType = 'A' AND MoveIDType = 'B'")), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveType = 'M' AND MoveSubType = 'A' AND MoveIDType LIKE 'P*'")), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn WHERE MAQty1 = 14 AND MAQty2 = 16")), 1);
    // The service, the treatment and the observation, each under its own item.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                  "WHERE Deadstock.DSDesc IN ('AB1234', 'Mastitis Tube', 'Limping')")),
              3);
    const QStringList tags = HerdListTags(QStringLiteral("GenericEventImport_HerdList.png"));
    for (const QString& tag : {kA, kB, QStringLiteral("UK123456100003")}) EXPECT_TRUE(tags.contains(tag)) << tag.toStdString();
}

TEST_F(GenericEventRun, AnAnimalSoldAndBoughtBackIsWrittenWithBothStays)
{
    Import(CImportFile::kBrisant,
           Write({kHerdLine,
                  Entered("1", "01/01/2019", kA, {{7, QStringLiteral("01/01/2017")}, {18, QStringLiteral("Market")}}),
                  Ev("1", "82", "01/06/2019", 7, {{4, QStringLiteral("Dealer")}}),
                  Entered("1", "01/01/2020", kA, {{7, QStringLiteral("01/01/2017")}, {18, QStringLiteral("Dealer")}})}),
           false);
    // One animal and three movements: arrival, sale, arrival. The second entry must add to the
    // first animal and not write another.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UK123456100001'")), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements INNER JOIN Livestock ON Movements.MoveLSID = "
                                  "Livestock.LSIDNo WHERE LSEarTag = 'UK123456100001' AND MoveType = 'M'")),
              3);
}

TEST_F(GenericEventRun, ARefusedFileIsToldAndNothingIsWritten)
{
    const QString before = Dump();
    QStringList lines = Herd();
    // A last record with no line number is enough to refuse the whole file, and the good records
    // before it are not written.
    lines << Ev("", "90", "01/01/2022");
    EXPECT_EQ(Shown(CImportFile::kBrisant, Write(lines)).join(u'|'),
              QStringLiteral("The selected Brisant file is invalid for this import.\r\n"
                             "The errors have been added to the file: '") +
                  genericevents::ErrorFilePath() +
                  QStringLiteral("'.\r\nPlease select another file and try again."));
    EXPECT_EQ(Dump(), before);

    QStringList shortLine = Herd();
    shortLine.insert(3, Ev("1", "10002", "02/04/2021"));
    EXPECT_EQ(Shown(CImportFile::kBrisant, Write(shortLine)).join(u'|'),
              QStringLiteral("The selected Brisant file is invalid for this import.\r\n"
                             "Line 4 of the file has 4 fields, but its record (code 10002) needs at least 5.\r\n"
                             "Please select another file and try again."));
    EXPECT_EQ(Dump(), before);

    // Read directly as a layout, the short record stops the read, naming its line.
    const QStringList shown = Shown(CImportFile::kBrisantFirstLayout, Write(shortLine));
    // With the layout named, the short record is met during the reading and not in a check before
    // it; even so one box is shown and nothing reaches the data set.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(QStringLiteral("Line 4 of the file has 4 fields"))) << shown.front().toStdString();
    EXPECT_EQ(Dump(), before);
}

TEST_F(GenericEventRun, AMergeThatFailsLeavesTheDataSetAsItWasAndTheLockFree)
{
    // This is the good file that the first test of the fixture imports whole, so the failure has
    // to come from the merge and not from the check.
    ExpectAFailedMergeChangesNothing(CImportFile::kBrisant, Write(Herd()));
}

} // namespace
