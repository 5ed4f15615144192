// The sheep and goat movement book over a small farm: the register and its
// labels, the movement lines and how movements merge into them, the running
// totals and filters, the numbers at the month ends, and the movements
// behind a line for amending it.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "tests/TestSupport.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace CAniReports_SheepMovementBook_tests {

using AdoRs = std::shared_ptr<jet::ado::Recordset>;

// Fixture that plays a small farm into a scratch database and compares the resulting books as
// plain text. SetUp creates the tables and fixed customers; a test then adds rows through Animal
// and Move, calls Build, and reads the recordsets, month tables and movement dictionary that Build
// leaves in the members. Rows flattens a recordset and J joins the expected lines the same way, so
// a failure shows whole books side by side. Animals and movements refer to one another by number:
// a movement names its animal, its previous movement and its invoice, and the source shown in a
// book is found through the last two.
class MovementBook : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = "PC9";
        // The working date decides the last month of the numbers when a test gives Build no
        // reference day, so row 30 is then June 2024.
        g->g_dtmToday = vb::DateSerial(2024, 6, 15);
        // Animals of type S1 make up the sheep book and those of G1 the goat book. An S2 animal is
        // in neither until an internal movement brings it into S1.
        g->g_sPrimaryEnterprise = "S1";
        g->g_sSecondaryEnterprise = "G1";
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEID TEXT(20), LSEarTag TEXT(20), LSDOB DATETIME, "
            "LSBreed TEXT(5))");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdDesc TEXT(30))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("CREATE TABLE Movements (MoveID LONG, MoveLSID LONG, MoveLSIDType TEXT(2), MoveDate DATETIME, "
            "MoveType TEXT(1), MoveIDType TEXT(2), MoveTrans TEXT(30), MoveTransReg TEXT(20), MoveTransHours SINGLE, "
            "MoveDesc TEXT(50), MoveDocNo TEXT(30), MoveDestination LONG, MovePrevID LONG, MoveInvID LONG)");
        run("CREATE TABLE Invoice (InvID LONG, InvSorDestID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), "
            "InvType TEXT(1))");
        run("CREATE TABLE Customers (NAID LONG, NAMAFFHold TEXT(20), NABusName TEXT(40), NARecType TEXT(10))");
        run("INSERT INTO StockTypes VALUES ('S1', True)");
        run("INSERT INTO StockTypes VALUES ('S2', True)");
        run("INSERT INTO StockTypes VALUES ('G1', True)");
        run("INSERT INTO StockTypes VALUES ('SF', False)");
        run("INSERT INTO Breed VALUES ('TEX', 'Texel')");
        run("INSERT INTO Breed VALUES ('SUF', 'Suffolk')");
        // Customer 1 is the home holding and customer 2 the keep: ten animals moved from 1 to 2
        // lower TotalHome by ten and raise TotalKeep by ten. The totals and month-end tests rest
        // on these two rows.
        run("INSERT INTO Customers VALUES (1, '11/111/1111', 'Home Farm', '^B')");
        run("INSERT INTO Customers VALUES (2, '22/222/2222', 'Hill Keep', 'K')");
        // The empty holding number matters: the register names a place by its holding number and
        // falls back to the business name, so this customer appears there as "Market Ltd" where
        // customer 4 appears as "44/444/4444".
        run("INSERT INTO Customers VALUES (3, '', 'Market Ltd', 'B')");
        run("INSERT INTO Customers VALUES (4, '44/444/4444', 'Dealer', 'B')");
        run("INSERT INTO Customers VALUES (5, '55/555/5555', 'Butcher', 'B')");
        // Purchases in these tests carry invoice 70, whose party is customer 4. That is how a
        // purchase with no previous movement still shows Dealer as its source.
        run("INSERT INTO Invoice VALUES (70, 4, 4, #03/01/2024#, 'INV70', 'P')");
        // What the flock's movement lines read besides.
        run("ALTER TABLE Livestock ADD COLUMN LSSex TEXT(1)");
        run("ALTER TABLE Livestock ADD COLUMN LSDeleteInd TEXT(1)");
        for (const char* c : {"MoveQty SINGLE", "MoveSubType TEXT(1)", "MoveSource LONG", "MoveIDMark TEXT(20)"})
            run(QStringLiteral("ALTER TABLE Movements ADD COLUMN %1").arg(QLatin1String(c)));
        run("ALTER TABLE Breed ADD COLUMN BrdLiveType TEXT(1)");
        run("CREATE TABLE Sex (Sex TEXT(1), SexAT TEXT(1), SexDesc TEXT(20))");
    }
    void TearDown() override
    {
        // These pointers live outside the fixture object and would carry this test's objects into
        // the next one, so they are cleared before the base class takes the data set down.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

public:
    // Adds one animal. A nullptr eid or breed is stored as Null and "" as an empty text, a
    // difference the identification tests need. The birth date is month first, as the engine's #
    // literals read it. The texts go into the statement as given, so they must not hold a single
    // quote. Animal and Move are public because the case functions of the merging test call them
    // through a MovementBook reference, which protected access from a derived test class does not
    // allow.
    void Animal(int id, const char* type, const char* eid, const char* tag, const char* dob, const char* breed)
    {
        run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEID, LSEarTag, LSDOB, LSBreed) VALUES (%1, '%2', %3, "
                           "'%4', #%5#, %6)")
                .arg(id)
                .arg(QString::fromLatin1(type))
                .arg(eid ? QStringLiteral("'%1'").arg(QString::fromLatin1(eid)) : QStringLiteral("Null"))
                .arg(QString::fromLatin1(tag), QString::fromLatin1(dob))
                .arg(breed ? QStringLiteral("'%1'").arg(QString::fromLatin1(breed)) : QStringLiteral("Null")));
    }
    // A movement: kind, date (mm/dd/yyyy), destination, previous movement,
    // invoice; the haulier fields and comment follow.
    void Move(int id, int lsid, const char* lsType, const char* date, const char* type, const char* idType, int dest,
              int prev = 0, int inv = 0, const char* desc = "", const char* docNo = "", const char* trans = "Haulier A")
    {
        // A prev or inv of 0 is stored as Null, meaning no previous movement or no invoice. Quotes
        // are doubled in desc alone, which lets a test use "O'Brien's" there. The vehicle
        // registration and the 2 hours are the same for each movement, so they never split a line,
        // and the amendment test has to ask for exactly these values.
        run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSID, MoveLSIDType, MoveDate, MoveType, MoveIDType, "
                           "MoveTrans, MoveTransReg, MoveTransHours, MoveDesc, MoveDocNo, MoveDestination, MovePrevID, "
                           "MoveInvID) VALUES (%1, %2, '%3', #%4#, '%5', '%6', '%7', 'AB12 CDE', 2, '%8', '%9', %10, %11, "
                           "%12)")
                .arg(id)
                .arg(lsid)
                .arg(QString::fromLatin1(lsType), QString::fromLatin1(date), QString::fromLatin1(type),
                     QString::fromLatin1(idType), QString::fromLatin1(trans), QString::fromLatin1(desc).replace(QLatin1Char('\''), QStringLiteral("''")),
                     QString::fromLatin1(docNo))
                .arg(dest)
                .arg(prev ? QString::number(prev) : QStringLiteral("Null"))
                .arg(inv ? QString::number(inv) : QStringLiteral("Null")));
    }

protected:
    // Runs the whole book and leaves its results in the fixture's members, so a later call in the
    // same test replaces what the checks read. The defaults mean no filter: an empty date leaves
    // that end of the window open, and 0 accepts every source and destination. Without upTo the
    // months end at the working date.
    void Build(vb::Date from = {}, vb::Date to = {}, const QString& direction = {}, const QString& eid = {},
               std::int32_t sourceOrDest = 0, vb::Date upTo = {})
    {
        reports.GetMerivoMovementData(regSheep, regGoats, linesSheep, linesGoats, numSheep, numGoats, from, to, direction,
                                      eid, sourceOrDest, upTo, &animalMoves);
    }

    // The lines of a movement-line or register recordset in its order, the
    // fields named joined by ",".
    static std::string Rows(const AdoRs& rs, const QStringList& fields)
    {
        // An empty recordset returns before MoveFirst, which raises an error when there is no
        // record. The result is then the same empty text that J gives for an empty list, so an
        // expected empty book needs no special case. A Null field shows as nothing between its
        // commas.
        QStringList out;
        if (rs->RecordCount() == 0) return {};
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            out << cells.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    static std::string J(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

    CAniReports reports;
    AdoRs regSheep, regGoats, linesSheep, linesGoats;
    CAniReports::MovementBookNumbers numSheep, numGoats;
    vb::Dictionary animalMoves;
};

// The order of these fields is the key to the expected lines below. "05/03/24,To
// Keep,10,10,10,40,10,H" reads: on 5 March ten on and ten off, ten head, leaving 40 at home and 10
// on the keep, on a line of the home holding.
const QStringList kLineFields = {"MoveDate", "EventType", "NumberOn", "NumberOff", "Head", "TotalHome", "TotalKeep",
                                 "HomeOrKeep"};

TEST_F(MovementBook, AnEmptyFarmGivesFourEmptyBooksOfTheirLayoutsAndLabelledMonths)
{
    // The reference day lies in March 2024, which becomes row 30. The rows go back a month at a
    // time, so row 29 is February 2024 and row 1, 29 months earlier, is October 2021.
    Build({}, {}, {}, {}, 0, vb::DateSerial(2024, 3, 15));
    const QStringList registerFields = {"LSIDNo", "MoveID", "MoveDate", "MoveDateSort", "EID", "DOB", "DOBSort",
                                        "BreedCode", "BreedDesc", "EventType", "EventTypeSort", "HaulierName",
                                        "SourceNAID", "SourceName", "DestNAID", "DestName", "OnDate", "OnDateSort"};
    const QStringList lineFields = {"MoveOrdinal", "TotalHome", "TotalKeep", "MoveDate", "MoveDateSort", "NumberOn",
                                    "NumberOff", "EventType", "EventTypeSort", "Head", "BreedCode", "BreedDesc",
                                    "SourceNAID", "SourceName", "DestNAID", "DestName", "HaulierName", "Comment",
                                    "HomeOrKeep", "MoveDocNo", "HaulierReg", "HaulierHours"};
    // A book without movements still has to be an open recordset with its full layout. Fields are
    // compared by index, so a changed order fails here as well as a changed name.
    for (const AdoRs& rs : {regSheep, regGoats}) {
        ASSERT_EQ(rs->Fields().Count(), registerFields.size());
        for (int i = 0; i < registerFields.size(); ++i) EXPECT_EQ(rs->Fields(i).Name(), registerFields[i]);
        EXPECT_EQ(rs->State(), jet::ado::adStateOpen);
        EXPECT_EQ(rs->RecordCount(), 0);
    }
    for (const AdoRs& rs : {linesSheep, linesGoats}) {
        ASSERT_EQ(rs->Fields().Count(), lineFields.size());
        for (int i = 0; i < lineFields.size(); ++i) EXPECT_EQ(rs->Fields(i).Name(), lineFields[i]);
        EXPECT_EQ(rs->RecordCount(), 0);
    }
    // The birth date is text because it holds either a date such as 05/03/09 or the word
    // "Unknown", both of which fit in 8 characters. Sorting relies on the separate number in
    // DOBSort.
    EXPECT_EQ(regSheep->Fields("DOB").Type(), jet::ado::adVarChar);
    EXPECT_EQ(regSheep->Fields("DOB").DefinedSize(), 8);
    EXPECT_EQ(regSheep->Fields("LSIDNo").Type(), jet::ado::adBigInt);
    EXPECT_EQ(linesSheep->Fields("HomeOrKeep").DefinedSize(), 1);
    EXPECT_EQ(linesSheep->Fields("HaulierHours").Type(), jet::ado::adSingle);
    EXPECT_EQ(vb::NzStr(numSheep[30][1]), "Mar-24");
    EXPECT_EQ(vb::NzStr(numSheep[29][1]), "Feb-24");
    EXPECT_EQ(vb::NzStr(numGoats[1][1]), "Oct-21");
    // Rows and columns are used from 1: column 1 is the month label, column 2 the animals at home
    // and column 3 those on the keep. With no animals the counts must read as zero.
    for (int row = 1; row <= 30; ++row) {
        EXPECT_EQ(vb::CLng(numSheep[row][2]), 0);
        EXPECT_EQ(vb::CLng(numGoats[row][3]), 0);
    }
    EXPECT_EQ(animalMoves.Count(), 0);

    // A month end as the reference day is its own month; no day given: the
    // working date's month.
    Build({}, {}, {}, {}, 0, vb::DateSerial(2024, 1, 31));
    EXPECT_EQ(vb::NzStr(numSheep[30][1]), "Jan-24");
    Build();
    EXPECT_EQ(vb::NzStr(numSheep[30][1]), "Jun-24");
}

TEST_F(MovementBook, TheRegisterShowsEachMovementWithItsLabelIdentityAndArrival)
{
    // A birth date of 1 January 1961 is shown as "Unknown", though DOBSort keeps its day number
    // 22282. The next animal, born a day later, shows 02/01/61 and 22283, which pins the rule to
    // that single day. With a Null or blank EID the ear tag is shown as the identification.
    Animal(10, "S1", nullptr, "UK0123 00010", "01/01/1961", "TEX");  // unknown birth date, no EID
    Animal(11, "S1", "   ", "UK0123 00011", "01/02/1961", "TEX");    // blank EID
    // The spaces around this EID must come through unchanged. Animals 11 and 12 both arrived on 5
    // March 2009, so their order is settled by the identification: the leading space sorts before
    // the "U" of the other's ear tag. Animal 10 arrived in 2024 and comes last although its number
    // is the lowest.
    Animal(12, "S1", " 826 0001 ", "UK0123 00012", "03/05/2009", nullptr);
    Move(100, 10, "S1", "03/01/2024", "M", "p", 1, 0, 70);     // lower-case purchase letter
    // A sale takes its source from the destination of the previous movement: 101 points to 100,
    // which ended at customer 1, so Home Farm's holding number is shown as the source.
    Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
    Move(110, 11, "S1", "03/05/2009", "M", "B", 1);
    Move(111, 11, "S1", "05/01/2024", "m", "Z", 0, 110);        // lower-case movement type
    Move(120, 12, "S1", "03/05/2009", "M", "B", 1);
    Move(121, 12, "S1", "05/02/2024", "N", "B", 1, 120);        // a retag of no known letter
    Move(122, 12, "S1", "05/03/2024", "N", "D", 1, 120);
    Build();
    // The arrival in OnDate belongs to the animal and is repeated on each of its rows. Animal 10's
    // sale of 1 April therefore shows 01/03/24 and sorts directly after its purchase.
    const QStringList fields = {"LSIDNo", "MoveID", "MoveDate", "EID", "DOB", "DOBSort", "BreedCode", "EventType",
                                "EventTypeSort", "SourceNAID", "SourceName", "DestNAID", "DestName", "OnDate",
                                "OnDateSort"};
    // Ordered by arrival date, identification, animal, date and event.
    EXPECT_EQ(Rows(regSheep, fields), J(QStringList{
                  // A kind "B" has no source, whatever its movement type.
                  "12,120,05/03/09, 826 0001 ,05/03/09,39877,,Birth,1,0,,1,11/111/1111,05/03/09,39877",
                  "12,121,02/05/24, 826 0001 ,05/03/09,39877,,??????,1,0,,1,11/111/1111,05/03/09,39877",
                  "12,122,03/05/24, 826 0001 ,05/03/09,39877,,Retag Off,8,1,11/111/1111,1,11/111/1111,05/03/09,39877",
                  "11,110,05/03/09,UK0123 00011,02/01/61,22283,TEX,Birth,1,0,,1,11/111/1111,05/03/09,39877",
                  "11,111,01/05/24,UK0123 00011,02/01/61,22283,TEX,??????,10,1,11/111/1111,0,,05/03/09,39877",
                  "10,100,01/03/24,UK0123 00010,Unknown,22282,TEX,Purchase,2,4,44/444/4444,1,11/111/1111,01/03/24,45352",
                  "10,101,01/04/24,UK0123 00010,Unknown,22282,TEX,Sold,9,1,11/111/1111,3,Market Ltd,01/03/24,45352",
              }));
}

TEST_F(MovementBook, MovementsMergeIntoLinesByDaySpeciesKindSourceDestinationAndDetails)
{
    // The cases share one database and differ in the movements that add makes. A list left empty
    // means that the book must have no lines, not that it goes unchecked.
    struct MergeCase {
        const char* name;
        std::function<void(MovementBook&)> add;
        QStringList sheepLines, goatLines;
    };
    // A difference in buyer or comment splits the sales of one day into two lines, and the running
    // total then falls line by line: 2, then 1, then 0. Merged into one line, the same sales take
    // it from 2 to 0 at once. Source and destination are compared by customer, hence the change
    // from 3 to 5 in the second case.
    const std::vector<MergeCase> cases = {
        {"two sales to one buyer: one line",
         [](MovementBook& t) {
             t.Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
             t.Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(111, 11, "S1", "04/01/2024", "M", "Y", 3, 110);
         },
         {"01/03/24,Purchase,2,0,2,2,0,H", "01/04/24,Sale,0,2,2,0,0,H"},
         {}},
        {"two buyers on one day: two lines",
         [](MovementBook& t) {
             t.Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
             t.Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(111, 11, "S1", "04/01/2024", "M", "Y", 5, 110);
         },
         {"01/03/24,Purchase,2,0,2,2,0,H", "01/04/24,Sale,0,1,1,1,0,H", "01/04/24,Sale,0,1,1,0,0,H"},
         {}},
        {"two comments: two lines",
         [](MovementBook& t) {
             t.Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100, 0, "lame");
             t.Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(111, 11, "S1", "04/01/2024", "M", "Y", 3, 110, 0, "cull");
         },
         {"01/03/24,Purchase,2,0,2,2,0,H", "01/04/24,Sale,0,1,1,1,0,H", "01/04/24,Sale,0,1,1,0,0,H"},
         {}},
        {"a sheep and a goat: a line each",
         [](MovementBook& t) {
             t.Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(200, 20, "G1", "03/01/2024", "M", "P", 1, 0, 70);
         },
         {"01/03/24,Purchase,1,0,1,1,0,H"},
         {"01/03/24,Purchase,1,0,1,1,0,H"}},
        {"moved out of the primary type and into it",
         [](MovementBook& t) {
             t.Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             // For an internal movement the document number carries the two types, read without
             // regard to case. Leaving S1 counts as off and entering it as on, so the home total
             // runs 2, 0, 1.
             t.Move(101, 10, "S1", "04/01/2024", "M", "I", 1, 100, 0, "", "**s1 to s2**");
             t.Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70);
             t.Move(111, 11, "S1", "04/01/2024", "M", "I", 1, 110, 0, "", "**s1 to s2**");
             t.Move(112, 11, "S1", "04/02/2024", "M", "I", 1, 111, 0, "", "**S2 TO S1**");
             // Neither type here is S1, so the movement changes no number: its line is still
             // listed, with 0 on, 0 off, 0 head and the total unchanged at 1.
             t.Move(113, 11, "S1", "04/03/2024", "M", "I", 1, 112, 0, "", "**S2 TO S3**");
         },
         {"01/03/24,Purchase,2,0,2,2,0,H", "01/04/24,Internal,0,2,2,0,0,H", "02/04/24,Internal,1,0,1,1,0,H",
          "03/04/24,Internal,0,0,0,1,0,H"},
         {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same animal and movement numbers, so rows left from the case before
        // would double the counts or join the wrong movements.
        run("DELETE FROM Movements");
        run("DELETE FROM Livestock");
        Animal(10, "S1", "826000000000010", "T10", "03/05/2020", "TEX");
        Animal(11, "S1", "826000000000011", "T11", "03/05/2020", "TEX");
        Animal(20, "G1", "826000000000020", "T20", "03/05/2020", "TEX");
        c.add(*this);
        Build();
        EXPECT_EQ(Rows(linesSheep, kLineFields), J(c.sheepLines));
        EXPECT_EQ(Rows(linesGoats, kLineFields), J(c.goatLines));
    }
    // Goat lines are met first and numbered first.
    run("DELETE FROM Movements");
    cases[3].add(*this);
    Build();
    EXPECT_EQ(Rows(linesGoats, {"MoveOrdinal"}), J(QStringList{"1"}));
    EXPECT_EQ(Rows(linesSheep, {"MoveOrdinal"}), J(QStringList{"2"}));
}

TEST_F(MovementBook, ALineNamesItsBreedOrMixedAndListsItsAnimalsAndMovements)
{
    Animal(10, "S1", "826000000000010", "T10", "03/05/2020", "TEX");
    Animal(11, "S1", "826000000000011", "T11", "03/05/2020", "TEX");
    Animal(12, "S1", "826000000000012", "T12", "03/05/2020", "SUF");
    Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
    Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70);
    Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
    Move(111, 11, "S1", "04/01/2024", "M", "Y", 3, 110);
    Move(120, 12, "S1", "03/02/2024", "M", "P", 1, 0, 70);
    Move(121, 12, "S1", "04/01/2024", "M", "Y", 3, 120);
    Build();
    // These names are business names, unlike the register, which prefers holding numbers. The sale
    // covers two Texels and one Suffolk and is therefore "Mixed Breed", while the purchases on two
    // different days keep a breed each.
    EXPECT_EQ(Rows(linesSheep, {"EventType", "BreedCode", "BreedDesc", "SourceNAID", "SourceName", "DestNAID", "DestName"}), J(QStringList{"Purchase,TEX,Texel,4,Dealer,1,Home Farm", "Purchase,SUF,Suffolk,4,Dealer,1,Home Farm",
                           "Sale,MIXED,Mixed Breed,1,Home Farm,3,Market Ltd"}));
    QStringList moveIDs;
    for (std::int32_t ordinal = 1; ordinal <= 3; ++ordinal) {
        QString list;
        reports.GetMerivoMoveIDList(animalMoves, ordinal, list);
        moveIDs << list;
    }
    EXPECT_EQ(moveIDs.join(QLatin1Char(' ')).toStdString(), "100,110 101,111,121 120");
    // The dictionary is keyed by the ordinal as a 32-bit integer. Its value is an array with the
    // animals at 1 and the movements at 2, separated by "|", which GetMerivoMoveIDList turns into
    // a comma list.
    const vb::VariantArray& pair = animalMoves.Find(vb::Variant(std::int32_t(2)))->ArrayRef();
    EXPECT_EQ(vb::NzStr(pair[1]).toStdString(), "10|11|12");
    EXPECT_EQ(vb::NzStr(pair[2]).toStdString(), "101|111|121");
    // Filled beforehand so that the check shows an unknown ordinal clearing the list rather than
    // leaving the caller's old text in place.
    QString none = "x";
    reports.GetMerivoMoveIDList(animalMoves, 99, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(MovementBook, RunningTotalsFollowHomeAndKeepAndSurviveTheFilters)
{
    // 50 bought in, 10 to the keep, 4 back, 3 sold off the keep, 5 sold at home.
    for (int i = 0; i < 50; ++i) {
        const int id = 1000 + i;
        // The number ends the EID, so animal 1000 gets 82600001000. That is the one EID holding
        // the filter text "00001000"; the next, 82600001001, does not match. The temporary byte
        // array lasts until the call ends, which keeps the pointer valid inside Animal.
        Animal(id, "S1", QStringLiteral("8260000%1").arg(id).toLatin1().constData(), "T", "03/05/2020", "TEX");
        Move(id * 10, id, "S1", "03/01/2024", "M", "P", 1, 0, 70);
        // Movement numbers are the animal number times ten plus a step, which lets later movements
        // name their predecessor without a lookup. Animals 0 to 9 go to the keep, 0 to 3 return, 4
        // to 6 are sold from there, and 20 to 24 are sold from home.
        if (i < 10) Move(id * 10 + 1, id, "S1", "03/05/2024", "M", "T", 2, id * 10);
        if (i < 4) Move(id * 10 + 2, id, "S1", "03/08/2024", "M", "R", 1, id * 10 + 1);
        // The previous movement is the one to the keep, so this sale starts from customer 2: its
        // line is marked K and lowers the keep total from 6 to 3 while home stays at 44. The sale
        // below follows the purchase instead and lowers home from 44 to 39.
        if (i >= 4 && i < 7) Move(id * 10 + 3, id, "S1", "03/09/2024", "M", "Y", 5, id * 10 + 1);
        if (i >= 20 && i < 25) Move(id * 10 + 4, id, "S1", "03/10/2024", "M", "Y", 3, id * 10);
    }
    struct TotalsCase {
        const char* name;
        vb::Date from;
        QString direction, eid;
        std::int32_t sourceOrDest;
        QStringList lines;
    };
    // Totals are run over the unfiltered movements and lines are hidden afterwards, so the book
    // from 9 March opens at 44 and 3 instead of starting from zero. Moves to and from the keep
    // count both on and off and thus appear under either direction. The direction is read without
    // regard to case or surrounding spaces.
    const std::vector<TotalsCase> cases = {
        {"no filter", {}, {}, {}, 0,
         {"01/03/24,Purchase,50,0,50,50,0,H", "05/03/24,To Keep,10,10,10,40,10,H", "08/03/24,Return,4,4,4,44,6,H",
          "09/03/24,Sale,0,3,3,44,3,K", "10/03/24,Sale,0,5,5,39,3,H"}},
        {"from 9 March", vb::DateSerial(2024, 3, 9), {}, {}, 0,
         {"09/03/24,Sale,0,3,3,44,3,K", "10/03/24,Sale,0,5,5,39,3,H"}},
        {"arrivals", {}, QStringLiteral(" on "), {}, 0,
         {"01/03/24,Purchase,50,0,50,50,0,H", "05/03/24,To Keep,10,10,10,40,10,H", "08/03/24,Return,4,4,4,44,6,H"}},
        {"departures", {}, QStringLiteral("OFF"), {}, 0,
         {"05/03/24,To Keep,10,10,10,40,10,H", "08/03/24,Return,4,4,4,44,6,H", "09/03/24,Sale,0,3,3,44,3,K",
          "10/03/24,Sale,0,5,5,39,3,H"}},
        // One animal of each line carries the piece: the line keeps the count
        // of the matching animals, its head count and the true totals.
        {"one identification", {}, {}, QStringLiteral("00001000"), 0,
         {"01/03/24,Purchase,1,0,50,50,0,H", "05/03/24,To Keep,1,1,10,40,10,H", "08/03/24,Return,1,1,4,44,6,H"}},
        {"customer 5", {}, {}, {}, 5, {"09/03/24,Sale,0,3,3,44,3,K"}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.from, {}, c.direction, c.eid, c.sourceOrDest);
        EXPECT_EQ(Rows(linesSheep, kLineFields), J(c.lines));
    }
}

TEST_F(MovementBook, ALongCommentOrAMissingBreedDoesNotStopTheBook)
{
    Animal(10, "S1", "E10", "T10", "03/05/2020", nullptr);
    // The table's column takes the whole comment, but the line keeps its first 30 characters; a
    // longer text must be cut, not raise an error. The missing breed leaves both breed fields
    // empty.
    Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70, "a comment of forty-five characters, far too long");
    Build();
    EXPECT_EQ(Rows(linesSheep, {"Comment", "BreedCode", "BreedDesc"}), "a comment of forty-five charac,,");
    EXPECT_EQ(Rows(regSheep, {"BreedCode", "BreedDesc"}), ",");
}

TEST_F(MovementBook, TheEidFilterCountsAnimalsWithoutAnIdentificationAndSimilarOnes)
{
    Animal(10, "S1", nullptr, "T10", "03/05/2020", "TEX");
    Animal(11, "S1", "", "T11", "03/05/2020", "TEX");
    Animal(12, "S1", "91234", "T12", "03/05/2020", "TEX");
    Animal(13, "S1", "123", "T13", "03/05/2020", "TEX");
    Animal(15, "S1", "   ", "T15", "03/05/2020", "TEX");
    // All five share a day, source and destination and so form one line. Filtered, it shows 2 on,
    // for animals 12 and 13, but still 5 head and a home total of 5. The filter looks at the EID
    // itself and not at the ear tag shown in its place, or "?*" would also find T10.
    for (int id : {10, 11, 12, 13, 15}) Move(id * 10, id, "S1", "03/01/2024", "M", "P", 1, 0, 70);
    // "*" and "?*" match any identification, and still none of the three
    // animals without one.
    for (const char* filter : {"123", "*", "?*"}) {
        SCOPED_TRACE(filter);
        Build({}, {}, {}, QString::fromLatin1(filter));
        EXPECT_EQ(Rows(linesSheep, kLineFields), J(QStringList{"01/03/24,Purchase,2,0,5,5,0,H"}));
        EXPECT_EQ(Rows(regSheep, {"LSIDNo"}), J(QStringList{"13", "12"}));
    }
}

// The identification filter's "?", "#", "*" and lists are wildcards; a filter
// that is no pattern (an unclosed "[") is sought as written.
TEST_F(MovementBook, TheEidFilterTakesItsWildcardsAndAnythingElseAsWritten)
{
    Animal(12, "S1", "91234", "T12", "03/05/2020", "TEX");
    Animal(13, "S1", "123", "T13", "03/05/2020", "TEX");
    Animal(14, "S1", "12[3", "T14", "03/05/2020", "TEX");
    for (int id = 12; id <= 14; ++id) Move(id * 10, id, "S1", "03/01/2024", "M", "P", 1, 0, 70);
    // A pattern may match anywhere inside the EID. "9#2" finds 912 in 91234, with # standing for
    // one digit, and "2?3" finds "2[3" in "12[3", with ? standing for one character. "[9]1*4"
    // shows that a closed bracket is a list, in contrast to the unclosed one before it.
    const std::pair<const char*, QStringList> cases[] = {
        {"9#2", {"12"}}, {"2?3", {"14"}}, {"12[3", {"14"}}, {"[9]1*4", {"12"}},
    };
    for (const auto& [filter, animals] : cases) {
        SCOPED_TRACE(filter);
        Build({}, {}, {}, QString::fromLatin1(filter));
        EXPECT_EQ(Rows(regSheep, {"LSIDNo"}), J(animals));
    }
}

TEST_F(MovementBook, TheWindowListsWholeAnimalsInTheRegister)
{
    Animal(10, "S1", "826000000000010", "T10", "03/05/2020", "TEX");
    Animal(11, "S1", "826000000000011", "T11", "03/05/2020", "TEX");
    Animal(30, "SF", "826000000000030", "T30", "03/05/2020", "TEX");  // not individually recorded
    Animal(31, "S2", "826000000000031", "T31", "03/05/2020", "TEX");  // another type than the book's
    Move(100, 10, "S1", "03/01/2023", "M", "P", 1, 0, 70);
    Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
    Move(110, 11, "S1", "03/01/2023", "M", "P", 1, 0, 70);
    Move(300, 30, "SF", "03/01/2024", "M", "P", 1, 0, 70);
    Move(310, 31, "S2", "03/01/2024", "M", "P", 1, 0, 70);
    Move(999, 77, "S1", "03/01/2024", "M", "P", 1, 0, 70);  // no such animal
    // One movement inside the window brings in the animal's full history: the sale of April 2024
    // also lists the purchase of March 2023. Animal 11 did nothing in 2024 and is left out
    // altogether.
    Build(vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 12, 31));
    EXPECT_EQ(Rows(regSheep, {"LSIDNo", "MoveID"}), J(QStringList{"10,100", "10,101"}));
    // Direction and window must be met by the same movement. Animal 10's arrival lies before the
    // window and its one movement inside it is a departure, so nothing is listed.
    Build(vb::DateSerial(2024, 1, 1), {}, QStringLiteral("on"));
    EXPECT_EQ(Rows(regSheep, {"LSIDNo"}), J(QStringList{}));
    // Even without filters, movements 300, 310 and 999 stay out: their animals are of a type whose
    // flag is off, of a type other than S1, or not stored at all.
    Build();
    EXPECT_EQ(Rows(regSheep, {"MoveID"}), J(QStringList{"100", "101", "110"}));
}

TEST_F(MovementBook, MonthlyNumbersCountAnimalsAtHomeAndOnTheKeepAtEachMonthEnd)
{
    // Reference June 2024: row 1 is January 2022, row 5 May 2022, row 10
    // October 2022, row 12 December 2022.
    Animal(10, "S1", "E10", "T10", "03/05/2018", "TEX");
    Animal(11, "S1", "E11", "T11", "03/05/2018", "TEX");
    Animal(12, "S2", "E12", "T12", "03/05/2018", "TEX");
    Animal(20, "G1", "E20", "T20", "03/05/2018", "TEX");
    Move(100, 10, "S1", "03/01/2019", "M", "P", 1, 0, 70);
    // A sale on the last day of a month already counts at that month's end, so row 5 drops from 3
    // to 2.
    Move(101, 10, "S1", "05/31/2022", "M", "Y", 3, 100);
    Move(110, 11, "S1", "03/01/2019", "M", "P", 1, 0, 70);
    Move(111, 11, "S1", "10/10/2022", "M", "T", 2, 110);
    Move(112, 11, "S1", "12/01/2022", "M", "R", 1, 111);
    Move(113, 11, "S1", "07/01/2024", "M", "Y", 3, 112);  // after row 30
    Move(120, 12, "S2", "03/01/2019", "M", "P", 1, 0, 70);  // not under the book
    // Animal 12 is still stored as S2, but this movement puts it under the sheep book from
    // February 2022: row 1 has 2 animals and row 2 has 3.
    Move(121, 12, "S2", "02/10/2022", "M", "I", 1, 0, 0, "", "**S2 TO S1**");
    Move(200, 20, "G1", "03/01/2019", "M", "B", 1);
    Move(201, 20, "G1", "03/01/2023", "N", "D", 1, 200);
    Move(202, 20, "G1", "03/01/2023", "N", "A", 1, 200);
    Build({}, {}, {}, {}, 0, vb::DateSerial(2024, 6, 15));
    EXPECT_EQ(vb::NzStr(numSheep[1][1]), "Jan-22");
    auto column = [](const CAniReports::MovementBookNumbers& n, int col, std::initializer_list<int> rows) {
        QList<int> out;
        for (int r : rows) out << vb::CLng(n[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]);
        return out;
    };
    // Animal 11 leaves for the keep in October 2022 and returns on 1 December, so home reads 1 in
    // rows 10 and 11 while the keep reads 1, and both change back in row 12. Its sale on 1 July
    // 2024 falls after the last month end, which leaves row 30 at 2.
    EXPECT_EQ(column(numSheep, 2, {1, 2, 4, 5, 9, 10, 11, 12, 30}), (QList<int>{2, 3, 3, 2, 2, 1, 1, 2, 2}));
    EXPECT_EQ(column(numSheep, 3, {1, 9, 10, 11, 12, 30}), (QList<int>{0, 0, 1, 1, 0, 0}));
    // The goat counts up to row 14, February 2023, and no longer from row 15, the month of its two
    // retag movements.
    EXPECT_EQ(column(numGoats, 2, {1, 14, 15, 30}), (QList<int>{1, 1, 0, 0}));
}

TEST_F(MovementBook, TheAmendmentConditionSelectsTheMovementsOfALine)
{
    // Arguments that are 0 or empty add no condition, and a negative day number such as -3 is left
    // out too. Day 45352 is 1 March 2024. The event is passed as its sort number and compared with
    // the place of the letter in BPATEIRDYZ, so 2 means P. The source is the invoice's party for a
    // purchase and the previous movement's destination otherwise, as in the books.
    EXPECT_EQ(reports.GetMerivoAmendMovementWhere(), "");
    EXPECT_EQ(reports.GetMerivoAmendMovementWhere(0, {}, 45352), " Clng(Movements.MoveDate) = 45352 ");
    EXPECT_EQ(reports.GetMerivoAmendMovementWhere(0, {}, -3, 0, 0, {}, {}, 0, "O'Brien's", {}),
              " Movements.MoveDesc = 'O''Brien''s' ");
    EXPECT_EQ(reports.GetMerivoAmendMovementWhere(0, {}, 45352, 2, 4, {}, {}, 2.5f),
              " Clng(Movements.MoveDate) = 45352 AND  Instr(1, 'BPATEIRDYZ', Left$(Movements.MoveIDType, 1)) = 2 AND  "
              "iif(Movements.MoveIDType LIKE 'P*', Invoice.InvSOrDestID, MoveFrom.MoveDestination) = 4 AND  "
              "Movements.MoveTransHours = 2.5 ");

    Animal(10, "S1", "E10", "T10", "03/05/2020", "TEX");
    Animal(11, "S1", "E11", "T11", "03/05/2020", "TEX");
    Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70, "O'Brien's");
    Move(110, 11, "S1", "03/01/2024", "M", "P", 1, 0, 70, "O'Brien's");
    Move(101, 10, "S1", "04/01/2024", "M", "Y", 3, 100);
    jet::RecordsetPtr rs;
    // Takes the text built above through the engine: both purchases fit day, event, source,
    // haulier and the comment with its quote, while the sale of 1 April does not.
    reports.GetMerivoAmendMovementsRS2(
        rs, reports.GetMerivoAmendMovementWhere(0, {}, 45352, 2, 4, "Haulier A", "AB12 CDE", 2, "O'Brien's"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(vb::CLng((*rs)("PurchNAID")), 4);
    EXPECT_EQ(vb::NzStr((*rs)("InvRef")), "INV70");
    rs->Close();
    reports.GetMerivoAmendMovementsRS2(rs, {});
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->Close();
    // Through the line's movement numbers: the sale, with the place it left.
    reports.GetMerivoAmendMovementsRS(rs, "101");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(vb::CLng((*rs)("FromNAID")), 1);
    EXPECT_EQ(vb::NzStr((*rs)("LSEID")), "E10");
    // The recordset combines movement, animal and previous place, yet an edit has to reach the
    // Movements table. The separate query at the end reads the table afresh to prove it.
    rs->Edit();
    rs->Fields(QStringLiteral("MoveTrans")) = vb::Variant(QStringLiteral("Haulier B"));
    rs->Update();
    rs->Close();
    // A blank list is accepted and gives an open recordset with its fields but no records, where a
    // malformed list raises an error.
    reports.GetMerivoAmendMovementsRS(rs, "   ");
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_GE(rs->Fields().Count(), 5 + 14 + 7);
    rs->Close();
    jet::RecordsetPtr check = db->OpenRecordset("SELECT MoveTrans FROM Movements WHERE MoveID = 101", jet::dbOpenSnapshot);
    EXPECT_EQ(vb::NzStr((*check)("MoveTrans")).toStdString(), "Haulier B");
    check->Close();
}

TEST_F(MovementBook, OnlyMovementNumbersAndItsOwnConditionsReachTheAmendmentQuery)
{
    Animal(10, "S1", "E10", "T10", "03/05/2020", "TEX");
    Move(100, 10, "S1", "03/01/2024", "M", "P", 1, 0, 70);
    const auto errorOf = xavtest::ErrorOf;
    jet::RecordsetPtr rs;
    for (const char* list : {"100) OR (1=1", "100;DELETE FROM Movements", "1,,2", "abc"})
        EXPECT_EQ(errorOf([&] { reports.GetMerivoAmendMovementsRS(rs, list); }), 5) << list;
    // Text that merely contains a known condition is refused as well. In the last one the doubled
    // quotes keep the first OR inside the literal, so it is the trailing AND 1=1 that does not
    // belong.
    for (const char* where : {"1=1", " Movements.MoveLSID = 10 OR 1=1 ", " Movements.MoveDesc = 'x' OR 'a'='a' ",
                              " Movements.MoveDesc = 'x'' OR ''a''=''a' AND 1=1"})
        EXPECT_EQ(errorOf([&] { reports.GetMerivoAmendMovementsRS2(rs, where); }), 5) << where;
    // The refusal comes before a recordset is opened, so the caller's pointer is still empty.
    EXPECT_FALSE(rs);
    // A quote inside a value stays inside its literal.
    reports.GetMerivoAmendMovementsRS2(rs, reports.GetMerivoAmendMovementWhere(0, {}, 0, 0, 0, {}, {}, 0, "x' OR 'a'='a"));
    EXPECT_EQ(rs->RecordCount(), 0);
    rs->Close();
    // Spaces around the numbers are allowed, and a number with no movement, here 7, is passed over
    // without an error.
    reports.GetMerivoAmendMovementsRS(rs, " 100 , 7 ");
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->Close();
}

} // namespace CAniReports_SheepMovementBook_tests
