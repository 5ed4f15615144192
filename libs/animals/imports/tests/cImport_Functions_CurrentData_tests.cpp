// The quality of the open data set's last two years: the counts, the score
// and the gauges and stage bars of the data-refresh screen.
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Fills a scratch data set with livestock rows, has the library count and rate the last two years,
// and checks the counts, the score and the drawing. CurrentData makes the tables anew for each
// test, and its row helpers write SQL into them; smallHerd uses those helpers for cases dated
// around the working day. The first two tests read the counts, while the last two pass the bars
// and gauges of RefreshScreen in and then look for the drawn sections on the form. The expected
// totals hold for smallHerd as a whole, so a row added or moved there can change several of them.
const vb::Date kToday = vb::DateSerial(2024, 6, 15);

QString date(int y, int m, int d) { return ulvshared::SqlDate(vb::DateSerial(y, m, d)); }

struct CurrentData : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        // The base set-up has to come first: the library globals are then taken from the fixture's
        // own g and pf, and the tables go into its data set.
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // A fixed working date keeps ages and periods the same on whatever day the tests run. The
        // two years reach back from here to 15 June 2022.
        g->g_dtmToday = kToday;
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(10), LSDoB DATETIME, LSSex TEXT(1))");
        run("CREATE TABLE Movements (MoveLSID LONG, MoveLSIDType TEXT(10), MoveType TEXT(1), MoveIDType TEXT(2), "
            "MoveDate DATETIME)");
        // UseDSID and UseDSIDType point at a Deadstock row, and that row's type and DSFixed say
        // what kind of event the use is.
        run("CREATE TABLE Usage (UseLSID LONG, UseLSIDType TEXT(10), UseType TEXT(1), UseDSID LONG, "
            "UseDSIDType TEXT(2), UseDate DATETIME)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSFixed TEXT(1))");
        // There is no herd column here, so a recording can be tied to a herd only by its animal's
        // number. The test data therefore gives each animal number to one herd.
        run("CREATE TABLE MilkAn (MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, MAQty3 SINGLE, "
            "MAFat SINGLE, MAProtein SINGLE, MACellCount LONG)");
    }
    void TearDown() override
    {
        // The library's references are dropped before the base tear-down runs, so no global
        // carries this test's objects into the next one.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ScratchDataSet::TearDown();
    }

    // An animal; a null birth date or sex where dob or sex is empty.
    void animal(int id, const QString& dob, const char* sex, const char* herd = "B1")
    {
        // The birth date goes in without quotes because date() returns a finished SQL literal, and
        // Null has to stand bare as well. The three texts are put in by a single arg call, so a
        // percent sign in one of them is not taken for a place marker.
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', %3, %4)")
                .arg(id)
                .arg(QString::fromLatin1(herd), dob.isEmpty() ? QStringLiteral("Null") : dob,
                     *sex ? ulvshared::SqlQuote(QString::fromLatin1(sex)) : QStringLiteral("Null")));
    }
    // In smallHerd the types B and P bring an animal on to the holding, and Y and Z take it off.
    // The date is a literal from date() and is not quoted again.
    void move(int id, const char* type, const QString& when, const char* herd = "B1")
    {
        run(QStringLiteral("INSERT INTO Movements VALUES (%1, '%2', 'M', '%3', %4)")
                .arg(id)
                .arg(QString::fromLatin1(herd), QString::fromLatin1(type), when));
    }
    // Type and fixed code work as a pair: H is a heat under both ZF and ZI, but S is a service
    // under ZI and nothing under ZD.
    void item(int no, const char* type, const char* fixed)
    {
        run(QStringLiteral("INSERT INTO Deadstock VALUES (%1, '%2', '%3')")
                .arg(no)
                .arg(QString::fromLatin1(type), QString::fromLatin1(fixed)));
    }
    // The item number and type must match a row made by item(), or the event has no kind. The herd
    // must be the one the animal was given.
    void use(int id, int item, const char* itemType, const QString& when, const char* herd = "B1")
    {
        run(QStringLiteral("INSERT INTO Usage VALUES (%1, '%2', 'U', %3, '%4', %5)")
                .arg(id)
                .arg(QString::fromLatin1(herd))
                .arg(item)
                .arg(QString::fromLatin1(itemType), when));
    }
    // The measures are six SQL values in column order: three quantities, fat, protein and cell
    // count. They are pasted in as they stand, so a missing one is written as Null.
    void recording(int id, const QString& when, const char* measures)
    {
        run(QStringLiteral("INSERT INTO MilkAn VALUES (%1, %2, %3)").arg(id).arg(when, QString::fromLatin1(measures)));
    }

    // A small herd with a finding or an event of each kind (see the test).
    void smallHerd()
    {
        // Animals 1 and 2 mark the age limit: 31 months is a finding and exactly 30 is not.
        animal(1, date(2021, 11, 15), "H"); // 31 months, never calved
        move(1, "B", date(2021, 11, 15));
        animal(2, date(2021, 12, 15), "H"); // 30 months exactly
        move(2, "B", date(2021, 12, 15));
        animal(3, date(2022, 1, 15), "B"); // bull of 29 months on the holding
        move(3, "B", date(2022, 1, 15));
        animal(4, date(2022, 1, 15), "B"); // the same, sold
        move(4, "B", date(2022, 1, 15));
        move(4, "Y", date(2024, 3, 1));
        animal(5, date(2018, 3, 1), "C"); // calved twice in the window
        move(5, "B", date(2018, 3, 1));
        animal(6, QString(), ""); // no birth date or sex; left and came back
        move(6, "P", date(2020, 1, 1));
        move(6, "Z", date(2021, 2, 1));
        move(6, "P", date(2021, 3, 1));
        animal(7, date(2020, 1, 1), "B", "B2"); // another herd
        move(7, "B", date(2020, 1, 1), "B2");
        // Animals 8 and 9 mark the birth limit: 1 January 1990 is still too early, the day after
        // is not.
        animal(8, date(1990, 1, 1), "C"); // born too early
        move(8, "P", date(1995, 1, 1));
        animal(9, date(1990, 1, 2), "C");
        move(9, "P", date(1995, 1, 1));
        animal(10, date(2023, 1, 1), "S"); // leaves after the working date
        move(10, "B", date(2023, 1, 1));
        move(10, "Y", date(2024, 7, 1));
        animal(11, date(2023, 1, 1), "S"); // other movement types only
        move(11, "X", date(2023, 1, 1));

        item(10, "ZF", "B");
        item(11, "ZF", "H");
        item(12, "ZF", "P");
        item(13, "ZF", "D");
        item(14, "ZF", "1");
        item(15, "ZF", "Z");
        item(16, "ZF", "L");
        item(17, "ZI", "S"); // a service
        item(18, "ZI", "H"); // given as a service, counted as a heat
        item(19, "ZD", "S"); // neither
        use(5, 10, "ZF", date(2023, 2, 1));
        use(5, 10, "ZF", date(2024, 3, 1));
        use(8, 10, "ZF", date(2000, 5, 1)); // before the window: only her lactation
        use(9, 10, "ZF", date(2000, 5, 1));
        use(5, 11, "ZF", date(2023, 4, 1));
        use(5, 18, "ZI", date(2023, 5, 1));
        use(5, 17, "ZI", date(2023, 5, 2));
        use(5, 17, "ZI", date(2023, 5, 3));
        use(5, 17, "ZI", date(2023, 5, 4));
        use(5, 19, "ZD", date(2023, 5, 4));
        use(5, 12, "ZF", date(2023, 6, 1));
        use(5, 13, "ZF", date(2024, 1, 1));
        use(5, 14, "ZF", date(2024, 2, 1));
        use(5, 14, "ZF", date(2024, 2, 2));
        // The periods are three months long and run backwards: column 1 starts on 15 March 2024,
        // column 2 on 15 December 2023 and column 8 on 15 June 2022.
        use(5, 15, "ZF", date(2024, 4, 15));  // column 1
        use(5, 15, "ZF", date(2022, 7, 15));  // column 8
        use(5, 15, "ZF", date(2022, 6, 15));  // the window's first day: none
        use(5, 16, "ZF", date(2024, 1, 15));  // column 2
        use(5, 11, "ZF", date(2022, 6, 14));  // before the window
        use(7, 11, "ZF", date(2024, 1, 1), "B2");

        // A measure counts when it is neither Null nor zero, so the first row gives 20, 4.1, 3.2
        // and 150. A row with a single measure is left out entirely, which makes 4 + 2 = 6
        // measures from 2 recordings.
        recording(5, date(2024, 1, 10), "20, Null, Null, 4.1, 3.2, 150"); // 4 measures
        recording(5, date(2024, 2, 10), "20, 0, 0, 0, Null, 0");          // 1: not counted
        recording(5, date(2024, 3, 10), "Null, Null, Null, 4.1, 3.2, 0"); // 2
        recording(5, date(2021, 3, 10), "20, 0, 0, 4.1, 3.2, 150");       // before the window
        recording(7, date(2024, 3, 10), "20, 0, 0, 4.1, 3.2, 150");       // another herd
    }
};

double at(const vb::Variant& data, int i) { return vb::CDbl(data.ArrayRef()[i]); }
// Tables 10 and 11 are arrays of rows. Row 1 holds the first day of each period and row 2 the
// number of events, with columns from 1 to 8.
double cell(const vb::Variant& data, int table, int row, int column)
{
    return vb::CDbl(data.ArrayRef()[table].ArrayRef()[row].ArrayRef()[column]);
}

// A form with the screen's bars and gauges, answering the progress lines.
struct RefreshScreen : forms::Form, ulvanimals::ImportProgressOwner {
    // Six bars are made although rate() passes only 1 to 5. With that, bars[i] belongs to stage i
    // + 1 of the progress lines.
    RefreshScreen() : forms::Form(QStringLiteral("frmVetNewRefresh"))
    {
        for (int i = 0; i < 6; ++i) {
            bars.push_back(gauge(QStringLiteral("picProgressBar"), i));
            gauges.push_back(gauge(QStringLiteral("PicQuality"), i));
        }
        main = gauge(QStringLiteral("picQualityGraph"), -1);
    }
    void UpdateProgress(const QString& strMajor, const QString& strMinor) override
    {
        lines.push_back(strMajor + QStringLiteral(" | ") + strMinor);
    }
    // The form owns the box and the graph only refers to it. The members are destroyed before the
    // forms::Form base, so the screen lets go of its graphs while their boxes still exist.
    std::shared_ptr<clsSimpleGraphs> gauge(const QString& name, int index)
    {
        auto* pic = Add<forms::PictureBox>(name, nullptr, index);
        pic->Move(0, 0, 3000, 1000);
        auto g = std::make_shared<clsSimpleGraphs>();
        g->Receptor(pic);
        return g;
    }
    void rate(cImport_Functions& f, bool pretend)
    {
        f.GetQualityOfCurrentData(*this, 1, 6, bars[1], bars[2], bars[3], bars[4], bars[5], main, gauges[0],
                                  gauges[1], gauges[2], gauges[3], gauges[4], gauges[5], pretend);
    }
    // The share of a gauge's first section and its colours.
    std::tuple<double, long, long> drawn(const std::shared_ptr<clsSimpleGraphs>& g)
    {
        // The sections are found by name on the form, so the answer does not depend on which graph
        // object drew them. A share of -1 means that nothing was drawn on that box.
        const QString base = ulvshared::ReceptorPrefix(*g->Receptor()) + QStringLiteral("_Section_");
        auto* first = Find<forms::PictureBox>(base + QStringLiteral("0"));
        auto* second = Find<forms::PictureBox>(base + QStringLiteral("1"));
        if (!first || !second) return {-1, 0, 0};
        return {first->Height() / (first->Height() + second->Height()) * 100, first->BackColor(),
                second->BackColor()};
    }
    std::vector<std::shared_ptr<clsSimpleGraphs>> bars, gauges;
    std::shared_ptr<clsSimpleGraphs> main;
    std::vector<QString> lines;
};

} // namespace

TEST_F(CurrentData, CountsTheLastTwoYearsOfOneHerd)
{
    smallHerd();
    const auto counts = ulvanimals::CountQualityOfCurrentData(1);
    const vb::Variant& d = counts.data;
    const struct {
        int element;
        double expected;
        const char* what;
    } cases[] = {
        {2, 1, "heifer over 30 months never calved"},
        {3, 4, "bull of 29 months, 1990 birth, back after leaving (no birth date or sex), leaving after today"},
        {4, 2, "calvings"},
        {5, 2, "heats, one given as a service"},
        {6, 3, "services"},
        {7, 1, "pregnancy diagnoses"},
        {8, 1, "dry-offs"},
        {9, 6, "milk-recording measures"},
        {12, 2, "mobility scores"},
    };
    // Elements 10 and 11 are missing from this list because they are tables, checked by column
    // below.
    for (const auto& c : cases) EXPECT_EQ(at(d, c.element), c.expected) << c.what;
    // Column 8 of table 10 holds one event and not two: 15 July 2022 falls in it, but an event on
    // its first day, 15 June 2022, belongs to no column.
    const struct {
        int table, column;
        double events;
    } periods[] = {{10, 1, 1}, {10, 2, 0}, {10, 8, 1}, {11, 2, 1}, {11, 1, 0}, {11, 8, 0}};
    for (const auto& p : periods)
        EXPECT_EQ(cell(d, p.table, 2, p.column), p.events) << "table " << p.table << " column " << p.column;
    EXPECT_EQ(cell(d, 10, 1, 1), vb::DateSerial(2024, 3, 15).serial);
    EXPECT_EQ(cell(d, 11, 1, 8), vb::DateSerial(2022, 6, 15).serial);
    // The event on the window's first day is included here although it has no column: 2 calvings,
    // 2 heats, 3 services, 1 diagnosis, 1 dry-off, 2 mobility scores, 3 mastitis and 1 lameness.
    EXPECT_EQ(counts.events, 15);    // in the window, of the herd and of the counted kinds
    // Ten animals of the herd have movements; 4 and 10 have one more each and 6 has two more, so
    // 10 + 1 + 1 + 2. The X movement of animal 11 counts as well.
    EXPECT_EQ(counts.animals, 14);   // one row per movement
    EXPECT_EQ(counts.recordings, 2);

    // Two calvings make a herd basis of 1.
    cImport_Functions f;
    // The caller supplies the array. Element 0 stays unused, 1 takes the overall score and 2 to 6
    // the parts as texts with one decimal.
    vb::Variant results(vb::VariantArray(7));
    f.CalculateDataQuality(d, results);
    const char* expected[] = {"0.0", "78.0", "7.2", "28.0", "28.0"};
    // On a basis of 1 the five findings take cow numbers down to 0. Six measures are 58 short of
    // 64, and 100 - 58 * 1.6 = 7.2 for milk recording.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(results.ArrayRef()[i + 2].ToString(), expected[i]) << i + 2;
    // The parts add up as 78 / 4 + 7.2 / 4 + 28 / 6 + 28 / 12 = 28.3. This element is a Double,
    // hence the tolerance.
    EXPECT_NEAR(vb::CDbl(results.ArrayRef()[1]), 28.3, 1e-9);
}

TEST_F(CurrentData, AnAnimalWithoutBirthDateOrSexIsStillJudged)
{
    const struct {
        const char* dob;
        const char* sex;
        double findings;
    } cases[] = {
        {"", "", 1},      // came back after leaving
        {"", "B", 1},     // no age to judge
        {"1985", "", 2},  // born too early as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dob);
        run("DELETE FROM Livestock");
        run("DELETE FROM Movements");
        // The text 1985 only marks that there is a birth date; the date itself is always 1 May
        // 1985.
        animal(6, *c.dob ? date(1985, 5, 1) : QString(), c.sex);
        move(6, "P", date(2020, 1, 1));
        move(6, "Z", date(2021, 2, 1));
        move(6, "P", date(2021, 3, 1));
        EXPECT_EQ(at(ulvanimals::CountQualityOfCurrentData(1).data, 3), c.findings);
    }
}

TEST_F(CurrentData, DrawsTheRatingOnTheGauges)
{
    smallHerd();
    RefreshScreen screen;
    cImport_Functions f;
    screen.rate(f, false);
    EXPECT_TRUE(screen.lines.empty());
    // The share is worked out from section heights, so it can only come near the rating of 28.3.
    EXPECT_NEAR(std::get<0>(screen.drawn(screen.main)), 28, 1.5);
    // Gauge 1 shows fertility, element 3 of the results, as the gauges start at element 2.
    EXPECT_NEAR(std::get<0>(screen.drawn(screen.gauges[1])), 78, 1.5);
    EXPECT_EQ(std::get<1>(screen.drawn(screen.gauges[0])), forms::RGB(255, 255, 255)); // 0: red throughout
    EXPECT_EQ(std::get<0>(screen.drawn(screen.bars[1])), -1);                            // no stage bars
}

TEST_F(CurrentData, PretendImportRunsTheStagesOverTheSameRows)
{
    // The empty pass must come first, since smallHerd adds rows and nothing removes them between
    // the passes.
    const bool herd[] = {false, true};
    for (bool withRows : herd) {
        SCOPED_TRACE(withRows);
        if (withRows) smallHerd();
        RefreshScreen screen;
        cImport_Functions f;
        // Screen and helper are new in each pass because the helper remembers the last value it
        // drew on a progress bar.
        screen.rate(f, true);
        const std::vector<QString> lines = {
            "Importing File... | Stage 2 of 6: Checking Quality.",
            "Importing File... | Stage 3 of 6: Importing Animals.",
            "Importing File... | Stage 4 of 6: Updating Genealogy.",
            "Importing File... | Stage 5 of 6: Importing Events.",
            "Importing File... | Stage 6 of 6: Importing Recordings."};
        EXPECT_EQ(screen.lines, lines);
        for (int i = 1; i <= 5; ++i) {
            const auto [share, fill, rest] = screen.drawn(screen.bars[i]);
            // Pure blue is the colour of a bar at 100, so every stage has run to its end, even
            // with no rows to go through.
            EXPECT_EQ(fill, forms::RGB(0, 0, 255)) << "stage " << i + 1; // full
        }
        // An empty herd rates as empty quality data.
        if (!withRows) {
            // With nothing recorded fertility still rates 1, not 0, so a thin green section is
            // drawn.
            const auto [share, fill, rest] = screen.drawn(screen.gauges[1]);
            EXPECT_NEAR(share, 1, 1.5);
            EXPECT_EQ(fill, forms::RGB(0, 255, 0));
        }
    }

    // A plain form does not implement ImportProgressOwner, so a pretend import cannot report its
    // stages there and raises 438. The graphs are borrowed from a proper screen to leave the form
    // as the only difference.
    forms::Form plain(QStringLiteral("frmVetNewRefresh"));
    RefreshScreen screen;
    cImport_Functions f;
    try {
        f.GetQualityOfCurrentData(plain, 1, 6, screen.bars[1], screen.bars[2], screen.bars[3], screen.bars[4],
                                  screen.bars[5], screen.main, screen.gauges[0], screen.gauges[1], screen.gauges[2],
                                  screen.gauges[3], screen.gauges[4], screen.gauges[5], true);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 438);
    }
}
