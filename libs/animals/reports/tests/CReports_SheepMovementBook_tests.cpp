// The sheep and goat movement book on the report grid: the register grouped
// by animal, the movement lines with their running numbers and total lines,
// and the latest lines of sheep and goats together.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_SheepMovementBook_tests {

using ulvtest::GridRows;

// Formats the bound grid by report code and checks what each code makes of it: the register
// grouped by animal, the movement lines with totals, and the latest lines drawn from two
// recordsets. The register and movement lines come from rows bound to the grid, whereas the latest
// view starts from an empty grid and takes its lines from m_rsADORptData and m_rsADORptData1.
// Positions in the two field lists matter, because sort links and total lines are checked by
// column number. FormatMerivoReports2 is called on a grid that FormatMerivoReports has already
// laid out.
const std::vector<const char*> kRegisterFields = {
    "LSIDNo",     "MoveID",   "MoveDate", "MoveDateSort", "EID",        "DOB",    "DOBSort",    "BreedCode",
    "BreedDesc",  "EventType", "EventTypeSort", "HaulierName", "SourceNAID", "SourceName", "DestNAID", "DestName",
    "OnDate",     "OnDateSort"};
// These 24 positions are relied on below: 3 and 4 are the move date and its sort value, 7 and 8
// the event pair, 9 the head, and 22 and 23 the fixed sort columns.
const std::vector<const char*> kLineFields = {
    "MoveOrdinal", "TotalHome",  "TotalKeep", "MoveDate",   "MoveDateSort", "NumberOn",  "NumberOff", "EventType",
    "EventTypeSort", "Head",     "BreedCode", "BreedDesc",  "SourceNAID",   "SourceName", "DestNAID", "DestName",
    "HaulierName", "Comment",    "HomeOrKeep", "MoveDocNo", "HaulierReg",   "HaulierHours", "Sort",   "SubSort1"};

class SheepMovementBookGrid : public ulvtest::MovementGridFixture {
protected:
    // A movement line as the screen binds it: date, event, numbers and totals.
    static std::map<QString, QString> Line(const char* date, const char* event, int on, int off, int home, int keep)
    {
        // The head is the number on, or the number off when nothing came on. A line with 2 on and
        // 2 off therefore has a head of 2, and one with neither has 0.
        const int head = on ? on : off;
        return {{"MoveDate", date},
                {"EventType", event},
                {"NumberOn", QString::number(on)},
                {"NumberOff", QString::number(off)},
                {"Head", QString::number(head)},
                {"TotalHome", QString::number(home)},
                {"TotalKeep", QString::number(keep)}};
    }
    // Movement lines of one species in book order: day number, event order and
    // the line's number.
    static std::shared_ptr<jet::ado::Recordset> Lines(const std::vector<std::array<int, 3>>& lines)
    {
        // Carries the fields of kLineFields except Sort and SubSort1, as text. Lines are stored in
        // the order given, so a caller has to pass them in book order.
        auto rs = std::make_shared<jet::ado::Recordset>();
        for (const char* f : {"MoveOrdinal", "TotalHome", "TotalKeep", "MoveDate", "MoveDateSort", "NumberOn",
                              "NumberOff", "EventType", "EventTypeSort", "Head", "BreedCode", "BreedDesc", "SourceNAID",
                              "SourceName", "DestNAID", "DestName", "HaulierName", "Comment", "HomeOrKeep",
                              "MoveDocNo", "HaulierReg", "HaulierHours"})
            rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 40);
        rs->Open();
        for (const auto& [day, sort, ordinal] : lines) {
            rs->AddNew();
            // Each field gets an empty text first, so that the ones not set below are not left
            // without a value.
            for (long i = 0; i < rs->Fields().Count(); ++i) rs->Fields(int(i)) = vb::Variant(QString());
            rs->Fields("MoveOrdinal") = vb::Variant(QString::number(ordinal));
            rs->Fields("MoveDateSort") = vb::Variant(QString::number(day));
            rs->Fields("EventTypeSort") = vb::Variant(QString::number(sort));
            rs->Fields("Head") = vb::Variant(QStringLiteral("0"));
            rs->Update();
        }
        return rs;
    }
    QStringList Cells(long c) const { return column(flex, c); }
    static std::string S(const QStringList& l) { return l.join(QLatin1Char('|')).toStdString(); }
    static std::string S(const QString& s) { return s.toStdString(); }
};

// The call must return before it touches anything: the dictionary keeps its single entry, the grid
// its columns and its bound heading. "stm_smov" differs from a working code in case alone, so
// codes are matched case-sensitively.
TEST_F(SheepMovementBookGrid, AnUnknownCodeOrOneInLowerCaseChangesNothing)
{
    bind(flex, kLineFields, {Line("01/03/24", "Purchase", 5, 0, 5, 0)}, 2);
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    r.m_dicDef->Add(QStringLiteral("Mine"), 7);
    for (const char* code : {"STM_XXX", "stm_smov", ""}) {
        r.FormatMerivoReports(QString::fromLatin1(code));
        EXPECT_EQ(r.m_dicDef->Count(), 1);
        EXPECT_EQ(flex.Cols(), long(kLineFields.size()));
        EXPECT_EQ(S(flex.TextMatrix(0, 1)), "TotalHome");
    }
}

TEST_F(SheepMovementBookGrid, TheRegisterShowsEachAnimalOnceWithABlankRowBetweenAnimals)
{
    auto move = [](const char* eid, const char* date) {
        return std::map<QString, QString>{{"EID", eid}, {"DOB", "05/03/20"}, {"BreedDesc", "Texel"}, {"MoveDate", date}};
    };
    // Three moves of one animal and two of another, under a single fixed row. The two share a
    // birth date on purpose of the check below: it must appear again for the second animal, so
    // blanking goes by animal and not by equal neighbouring text.
    bind(flex, kRegisterFields,
         {move("826A", "01/03/24"), move("826A", "01/04/24"), move("826A", "01/05/24"), move("826B", "02/03/24"),
          move("826B", "02/04/24")},
         1);
    r.FormatMerivoReports(QStringLiteral("STM_SREG"));
    // Five moves become six rows: 826A, two blanked repeats, the separating row, 826B and one
    // blanked repeat.
    EXPECT_EQ(S(Cells(col("EID"))), "826A||||826B|");
    EXPECT_EQ(S(Cells(col("DOB"))), "05/03/20||||05/03/20|");
    EXPECT_EQ(S(Cells(col("MovementDate"))), "01/03/24|01/04/24|01/05/24||02/03/24|02/04/24");
    EXPECT_EQ(S(shown(flex)), "Date=850|D-o-B=850|Breed=1500|Event=900|Haulier=1500|Source=1400|Destination=1400");
    EXPECT_EQ(S(flex.TextMatrix(0, col("EID"))), "Sheep EID");
    // The links pair a shown column with its sort column: 2 with 3 for the move date, 9 with 10
    // for the event.
    EXPECT_EQ(S(screen->flexWrapper.links), "2,3,9,10");
    EXPECT_EQ(screen->flexWrapper.fixedCol, 0);
    EXPECT_EQ(screen->flexWrapper.fixedCount, 0);
    EXPECT_TRUE(flex.Redraw());
    // The goat code is run over the grid the sheep code has just formatted, and the heading has to
    // change with it.
    r.FormatMerivoReports(QStringLiteral("STM_GREG"));
    EXPECT_EQ(S(flex.TextMatrix(0, col("EID"))), "Goat EID");
}

TEST_F(SheepMovementBookGrid, TheMovementLinesCarryTheOwnedAndNetTotalLines)
{
    struct TotalsCase {
        const char* name;
        GridRows rows;
        std::string line1, line2;
    };
    auto expectLine = [](const QStringList& cells) { return cells.join(QLatin1Char('\t')).toStdString(); };
    // One cell for each of the 24 bound columns. The owned text stands in cells 1 to 3, the net
    // caption in the event pair 7 and 8, and the net number under the head in 9.
    QStringList owned50(24), net50(24), netOff5(24), owned0(24);
    for (int c : {1, 2, 3}) owned50[c] = owned0[c] = QStringLiteral("Owned: 50");
    for (int c : {1, 2, 3}) owned0[c] = QStringLiteral("Owned: 0");
    net50 = owned50;
    net50[7] = net50[8] = QStringLiteral("Net ON:");
    net50[9] = QStringLiteral("50");
    netOff5 = owned0;
    netOff5[7] = netOff5[8] = QStringLiteral("Net OFF:");
    netOff5[9] = QStringLiteral("5");
    // Owned agrees with home plus keep on the last line, 40 + 10 = 50, and net with on less off,
    // 70 - 20 = 50. In the second case they part: owned is 0 while 5 off shows as "Net OFF:" with
    // the number unsigned. The case without lines runs last, so its empty strings also show that
    // totals from the case before are not carried over.
    const std::vector<TotalsCase> cases = {
        {"on and off", {Line("01/03/24", "Purchase", 70, 0, 60, 10), Line("05/03/24", "Sale", 0, 20, 40, 10)},
         expectLine(owned50), expectLine(net50)},
        {"a net loss", {Line("01/03/24", "Death", 0, 5, 0, 0)}, expectLine(owned0), expectLine(netOff5)},
        {"no lines", {}, "", ""},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        bind(flex, kLineFields, c.rows, 2);
        r.FormatMerivoReports(QStringLiteral("STM_SMOV"));
        EXPECT_EQ(S(r.m_strTotalLine), c.line1);
        EXPECT_EQ(S(r.m_strTotalLine2), c.line2);
        // The default sort state hides the running numbers and their heading row.
        EXPECT_EQ(flex.RowHeight(0), 0);
        EXPECT_EQ(flex.ColWidth(col("TotalHome")), 0);
        EXPECT_TRUE(flex.Redraw());
    }
    EXPECT_EQ(S(screen->flexWrapper.links), "3,4,7,8");
    EXPECT_EQ(screen->flexWrapper.fixedCol, 22);
    EXPECT_EQ(screen->flexWrapper.fixedCount, 1);
}

TEST_F(SheepMovementBookGrid, RunningNumbersShowOnlyInDateOrderAndTheKeepOnlyWhenUsed)
{
    bind(flex, kLineFields, {Line("01/03/24", "Purchase", 5, 0, 5, 0), Line("02/03/24", "To Keep", 2, 2, 3, 2)}, 2);
    g->g_bMerivoUseKeep = false;
    // Column 3 is the move date, the order in which running numbers make sense. With the keep
    // switched off its column stays hidden, even though the second line has a keep total of 2.
    r.FormatMerivoReports(QStringLiteral("STM_SMOV"), 3, true);
    EXPECT_EQ(S(flex.TextMatrix(0, col("TotalHome"))), "Total");
    EXPECT_EQ(flex.ColWidth(col("TotalHome")), 550);
    EXPECT_EQ(flex.ColWidth(col("TotalKeep")), 0);
    EXPECT_GT(flex.RowHeight(0), 0);
    g->g_bMerivoUseKeep = true;
    // The second line has neither on nor off, which gives the head of 0 that must come out blank
    // below.
    bind(flex, kLineFields, {Line("01/03/24", "Purchase", 5, 0, 5, 0), Line("02/03/24", "Sale", 0, 0, 5, 0)}, 2);
    r.FormatMerivoReports(QStringLiteral("STM_GMOV"), 3, true);
    EXPECT_EQ(S(flex.TextMatrix(0, col("TotalHome"))), "Running Total");
    EXPECT_EQ(S(flex.TextMatrix(0, col("TotalKeep"))), "Running Total");
    EXPECT_EQ(S(flex.TextMatrix(1, col("TotalKeep"))), "Keep");
    EXPECT_EQ(flex.ColWidth(col("TotalKeep")), 550);
    // A line with no head shows none.
    EXPECT_EQ(S(Cells(col("Head"))), "5|");
    // Sorted another way: the numbers go.
    r.FormatMerivoReports2(QStringLiteral("STM_GMOV"), col("EventType"), true);
    EXPECT_EQ(flex.ColWidth(col("TotalKeep")), 0);
    EXPECT_EQ(flex.RowHeight(0), 0);
}

TEST_F(SheepMovementBookGrid, TheLatestLinesAreTheEightLastOfTheTypesInUseOldestFirst)
{
    std::vector<std::array<int, 3>> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back({45000 + i, 2, i});
    struct LatestCase {
        const char* types;
        std::shared_ptr<jet::ado::Recordset> sheep, goats;
        std::string ordinals, animals;
        long aniWidth;
    };
    const std::vector<LatestCase> cases = {
        {"S", Lines(twelve), Lines({}), "5|6|7|8|9|10|11|12", "S|S|S|S|S|S|S|S", 0},
        {"B", Lines({{45001, 2, 1}, {45003, 9, 2}, {45005, 2, 3}}), Lines({{45003, 9, 4}, {45004, 1, 5}}),
         "1|2|4|5|3", "S|S|G|G|S", 325},
        {"G", Lines({{45001, 2, 1}}), Lines({}), "", "", 0},
    };
    for (const LatestCase& c : cases) {
        SCOPED_TRACE(c.types);
        g->g_sMerivoAnimalType = QString::fromLatin1(c.types);
        bind(flex, kLineFields, {}, 2);
        r.m_rsADORptData = c.sheep;
        r.m_rsADORptData1 = c.goats;
        r.FormatMerivoReports(QStringLiteral("STM_STATS"));
        // One more than the 24 bound columns, as this view adds the animal type.
        EXPECT_EQ(flex.Cols(), 25);
        EXPECT_EQ(S(Cells(col("MovementOrdinal"))), c.ordinals);
        EXPECT_EQ(S(Cells(col("AnimalType"))), c.animals);
        EXPECT_EQ(flex.ColWidth(col("AnimalType")), c.aniWidth);
        EXPECT_EQ(flex.ColWidth(col("Comment")), 0);
        EXPECT_TRUE(r.m_strTotalLine.isEmpty());
    }
    // Lines of the latest view keep a head of 0.
    g->g_sMerivoAnimalType = QStringLiteral("S");
    // Formatted without a new bind, over the 25-column grid left by the last case.
    r.m_rsADORptData = Lines({{45001, 2, 1}});
    r.FormatMerivoReports(QStringLiteral("STM_STATS"));
    EXPECT_EQ(S(flex.TextMatrix(flex.FixedRows(), col("Head"))), "0");
}

} // namespace CReports_SheepMovementBook_tests
