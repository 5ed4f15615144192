// The animal selection builder: the outer query, the builder's base and
// outer conditions, the form chosen by stock type, the helper queries, the
// group-recorded and sheep-mix queries run on a small herd, and the checks
// on what callers hand in.
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <ostream>
#include "tests/TestSupport.h"

namespace clsAniSelectSQL_tests {


namespace {

// The tests use this one name for the base query that the builder saves. It ends in the same PC01
// that SetUp puts into g_strPCID, as the TEMP_ helper queries do, and savedCount(kSub) tells
// whether a base query stands in the data set.
const QString kSub = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC01");

// Builds a small herd in the scratch data set for each test and hands the shared g and pf to the
// animal code. The helpers fall into two groups: animal() and use() write test data, while
// saved(), made(), savedCount(), rows() and grouped() read back what the builder saved or
// selected.
class clsAniSelectSQLTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: the lines after it use the data set, g and pf that
        // belong to the base fixture.
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = QStringLiteral("PC01");
        // Today is fixed at 1 June 2021, so nothing worked out from this date changes with the day
        // the tests run.
        g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        // Message boxes are answered at once with a default answer and their prompts kept in
        // boxes, so a test can count them and read their text. The function holds a pointer to
        // this fixture, so TearDown has to take it away again.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(4), LSColour TEXT(4), LSComment TEXT(50), LSGroup LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20), SexOff TEXT(1))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(20), BrdEngEqu TEXT(4))");
        run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1))");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseType TEXT(1), UseSubType TEXT(1), "
            "UseDSIDType TEXT(2), UseDate DATETIME, UseQtyPerDay SINGLE)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSIDType TEXT(2))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2))");
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MACellCount LONG)");
        // The group-recorded query asks for STBNoFlag = false. B1 is False, so cattle 1-4 can be
        // read through that query when CallForDiarySide is set. S1 is True, so ewe 14 stays out of
        // it even when the type asked for is just "S".
        for (const char* t : {"('B1', False)", "('B2', True)", "('S1', True)", "('S2', False)", "('G1', False)",
                              "('F1', False)"})
            run(QStringLiteral("INSERT INTO StockTypes VALUES ") + t);
        // Sex codes belong to a kind of stock, so E occurs for both S and G. The real sex can
        // differ from the code: B and R are M, while C, E and L are F. The descriptions turn up
        // again in the made-up ear tags, such as "TEX Ewes".
        for (const char* s : {"('B', 'C', 'F', 'Cow', 'F')", "('B', 'B', 'M', 'Bull', 'M')",
                              "('S', 'E', 'F', 'Ewe', 'F')", "('S', 'R', 'M', 'Ram', 'M')",
                              "('S', 'L', 'F', 'Lamb', 'F')", "('G', 'E', 'F', 'Doe', 'F')"})
            run(QStringLiteral("INSERT INTO Sex VALUES ") + s);
        // TEX is the one breed on file. Animal 12 is a BFL, which has no row here, so queries that
        // look up the breed must still return it, with an empty official code.
        run("INSERT INTO Breed VALUES ('TEX', 'S', 'Texel', 'TX')");
        run("INSERT INTO Deadstock VALUES (1, 'B', 'ZB')");   // calving
        run("INSERT INTO Deadstock VALUES (2, 'H', 'ZH')");   // heat
        run("INSERT INTO Deadstock VALUES (3, '', 'ZI')");    // a service straw
        run("INSERT INTO Deadstock VALUES (4, 'P', 'ZP')");   // pregnancy diagnosis
        // Individually recorded cattle 1-4, group-recorded sheep 10-13, an
        // individually recorded ewe 14, group-recorded goats 20, a feed type 30.
        animal(1, "B1", "UK100001", "1", "C", "", "Holly's");
        // The star is part of the stored ear tag. An exact match on "UK1000*2" must find this
        // animal and must not treat the star as a wildcard.
        animal(2, "B1", "UK1000*2", "2", "C");
        animal(3, "B1", "UK100003", "O'Dea", "B");
        // The N in LSDeleteInd marks an animal as unknown: Unknown_Select finds animal 4 through
        // it, and Exclude_Unknowns leaves animal 4 out.
        animal(4, "B1", "UK100004", "4", "C", "N");
        animal(10, "S2", "", "", "E", "", "", "TEX");
        animal(11, "S2", "", "", "R", "", "", "TEX");
        animal(12, "S2", "", "", "L", "", "", "BFL");
        // This animal has a D in LSDeleteInd, yet the group-recorded query still returns it when
        // no status is asked for.
        animal(13, "S2", "", "", "E", "D", "", "TEX");
        animal(14, "S1", "UK0123", "", "E", "", "", "TEX");
        animal(20, "G1", "", "", "E");
        // Feed type F1 has STBNoFlag False like the group-recorded stock, so what keeps this row
        // out of a selection of "F" is the condition on the first letter of the type.
        animal(30, "F1", "", "", "E");
        run("UPDATE Livestock SET LSEID = '826000' WHERE LSIDNo = 2");
        // animal() gives each row the birth date 1 January 2018. Moving 2 and 11 to 15 March 2020
        // gives the born-from and born-by cases something to tell apart.
        run("UPDATE Livestock SET LSDOB = #03/15/2020# WHERE LSIDNo IN (2, 11)");
        selectiontest::AddBaseQuerySources(*db);
    }
    void TearDown() override
    {
        // The answering function points at this fixture and must go before the fixture does.
        forms::Dialogs::SetAnswerer({});
        // The shared pointers are let go before the base fixture clears up, so the animal code
        // keeps no hold on this test's objects into the next one.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    void animal(int id, const char* type, const char* tag, const char* mgt, const char* sex, const char* ind = "",
                const char* comment = "", const char* breed = "HO")
    {
        // Apostrophes are doubled only in the management code and the comment, so a tag, type, sex
        // or breed passed in must not contain one. The seven texts are filled in by a single arg
        // call, so a percent sign and digit inside one of them is not taken for a place marker.
        run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSSex, LSDeleteInd, LSComment, "
                           "LSBreed, LSDOB, LSName, LSPedNo, LSEID) VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', '%8', "
                           "#01/01/2018#, '', '', '')")
                .arg(id)
                .arg(QString::fromLatin1(type), QString::fromLatin1(tag), QString::fromLatin1(mgt).replace("'", "''"),
                     QString::fromLatin1(sex), QString::fromLatin1(ind), QString::fromLatin1(comment).replace("'", "''"),
                     QString::fromLatin1(breed)));
    }
    void use(int id, int item, const char* usDate, const char* dsType = "")
    {
        // usDate goes between # signs and is read month first, while results come back day first:
        // use(1, 1, "01/05/2021") records 5 January and reads back as 05/01/2021. dsType matters
        // for services, because the last-service query looks for UseDSIDType = 'ZI'.
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDSIDType, UseDate) VALUES (%1, %2, 'U', "
                           "'%3', #%4#)")
                .arg(id)
                .arg(item)
                .arg(QString::fromLatin1(dsType), QString::fromLatin1(usDate)));
    }
    // The saved query's text, or "" when there is none of that name.
    QString saved(const QString& name)
    {
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name() == name) return db->QueryDefs().Item(i)->SQL();
        return {};
    }
    // The names of the saved queries the selection made (the data set's
    // own MgtCodeSort left out).
    QStringList made()
    {
        QStringList names;
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name() != QStringLiteral("MgtCodeSort")) names << db->QueryDefs().Item(i)->Name();
        // Sorted, so the order in which the builder saves its queries does not matter. Expected
        // lists must therefore be written in alphabetical order.
        names.sort();
        return names;
    }
    int savedCount(const QString& name)
    {
        int n = 0;
        // Each match adds one, so 0 shows that a query is gone and 2 would show a second copy
        // under the same name.
        for (long i = 0; i < db->QueryDefs().Count(); ++i) n += db->QueryDefs().Item(i)->Name() == name;
        return n;
    }
    // "id" or "id:field" of every row of the text, by animal number.
    QStringList rows(const QString& sql, const char* field = nullptr, const char* key = "XLSIDNo")
    {
        QStringList out;
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // A null becomes an empty text, so a missing value shows as the number and a bare
            // colon, such as "12:" for the breed without an official code.
            QString row = vb::NzStr(rs->Fields(QString::fromLatin1(key)).Value());
            if (field) row += ":" + vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
            out << row;
        }
        rs->Close();
        // The rows are sorted as text, not as numbers. "10" comes before "2", and "14:..." comes
        // before "1:..." because a digit sorts ahead of the colon. Expected lists have to follow
        // this.
        out.sort();
        return out;
    }
    // A group-recorded selection of the given type with the criteria set by fill.
    QStringList grouped(const std::function<void(clsAniSelectSelections&)>& fill, const char* type = "B1")
    {
        clsAniSelectSQL s;
        // This flag makes the builder use the group-recorded form even for individually recorded
        // cattle. That form saves no base query, so no SubQueryName is needed and the base
        // conditions can be run directly on the herd.
        s.CallForDiarySide = true;
        s.Selection->LSIDType = QString::fromLatin1(type);
        // fill runs after the stock type is set, so a case may replace the type as well as add
        // criteria.
        fill(*s.Selection);
        auto rs = db->OpenRecordset(s.sql(), jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QStringLiteral("LSIDNo")).Value());
        rs->Close();
        out.sort();
        return out;
    }
    // The prompts shown since the test began, or since it last cleared the list. Tests that expect
    // a box per case clear it between cases.
    QStringList boxes;
};

std::pair<long, QString> errorOf(const std::function<void()>& f)
{
    // Returns the error number with "source|description", or 0 and an empty text when f throws
    // nothing. Other kinds of exception are not caught and fail the test.
    try {
        f();
    } catch (const vb::Error& e) {
        return {e.Number(), e.Source() + "|" + e.Description()};
    }
    return {0, {}};
}

// ---- the outer query

TEST_F(clsAniSelectSQLTest, OuterQueryTexts)
{
    // Each case fills a new builder and compares the whole text it returns, blanks included. The
    // uneven spacing in the expected texts is therefore part of what is checked, and a change to
    // the blanks in the builder breaks these cases.
    struct Case {
        const char* what;
        std::function<void(clsAniSelectSQL&)> fill;
        QString expected;
    };
    // The usual text begins with four blanks and ends with one. The text for a must-return list
    // without an outer condition is built differently and has no leading blanks, so that case
    // spells out its own start.
    const QString head = "    SELECT * FROM " + kSub + " ";
    const Case cases[] = {
        {"no criteria: the query name and one blank", [](clsAniSelectSQL&) {}, head},
        {"must-return list and no outer condition: the listed animals",
         [](clsAniSelectSQL& s) { s.Selection->LSIDNoMustReturnList = "3,4"; },
         "SELECT * FROM " + kSub + " WHERE XLSIDNo IN (3,4) "},
        {"must-return list beside an outer condition",
         [](clsAniSelectSQL& s) {
             // The outer condition is put in brackets and the list joined to it with OR, so animal
             // 5 comes back even if it has a management code.
             s.Selection->LSIDNoMustReturnList = "5";
             s.Selection->NoMgtCode = true;
         },
         head + "WHERE ( (isnull(XLSMgtCode) OR XLSMgtCode = '')  ) OR (XLSIDNo IN (5) ) "},
        {"served once",
         [](clsAniSelectSQL& s) { s.Selection->Status = ASL_SERVED_ONE; },
         head + "WHERE (FertLevel = 3 OR FertLevel = 4)  AND  (NoServes = 1)  "},
        {"four services or more",
         [](clsAniSelectSQL& s) { s.Selection->Status = ASL_SERVED_FOUR_PLUS; },
         head + "WHERE (FertLevel = 3 OR FertLevel = 4)  AND  (NoServes >= 4)  "},
        {"in calf", [](clsAniSelectSQL& s) { s.Selection->Status = ASL_IN_CALF; }, head + "WHERE InCalf  "},
        {"quarantined",
         [](clsAniSelectSQL& s) { s.Selection->Status = ASL_QUARANTINED; },
         head + "WHERE ((MeatQuarantine <> '' OR MilkQuarantine <> '') ) "},
        {"no passport", [](clsAniSelectSQL& s) { s.Selection->Status = ASL_NO_PASSPORT; }, head + "WHERE (BSPSStatus = '') "},
        {"lactation range 1:5",
         [](clsAniSelectSQL& s) { s.Selection->LactRange("1:5"); },
         head + "WHERE  ( (LactNo >= 1) AND (LactNo <= 5) )  "},
        {"weight range in lower case restricts nothing", [](clsAniSelectSQL& s) { s.Selection->WeightRange("any"); }, head},
        {"age in months, then in days",
         [](clsAniSelectSQL& s) { s.Selection->AgeRange("24+"); },
         head + "WHERE  (AgeInMonths >=24)  "},
        {"calved or 24 months old",
         [](clsAniSelectSQL& s) {
             s.Selection->DUZRelevantCows = true;
             s.Returns->LactNo = true;
         },
         head + "WHERE ( (LactNo >0)  OR  (AgeInMonths >=24) ) "},
        {"milk-recording identifier without its column restricts nothing",
         [](clsAniSelectSQL& s) { s.Selection->MROID = "12"; }, head},
        {"milk-recording identifier, part match",
         [](clsAniSelectSQL& s) {
             // The part match puts a star on each side and doubles the apostrophe, so 1'2 becomes
             // '*1''2*'. The case above shows that the same criterion is dropped when the
             // identifier column is not asked for.
             s.Selection->MROID = "1'2";
             s.Returns->MROID = MRO_ID_ONLY;
         },
         head + "WHERE (XLSMROID LIKE '*1''2*')  "},
        {"sampled and unsampled: only sampled",
         [](clsAniSelectSQL& s) {
             // The two flags contradict each other. The sampled one wins; they are neither joined
             // nor cancelled out.
             s.Selection->TR_SampledOnly = true;
             s.Selection->TR_UnSampledOnly = true;
         },
         head + "WHERE (Trim(OnIDMark) <> '' )  "},
        {"TB transport codes",
         [](clsAniSelectSQL& s) { s.Selection->TR_TBs = true; },
         head + "WHERE (OnTransport = 'S24' Or OnTransport = 'OVR24'Or OnTransport = 'SR' Or OnTransport = 'OVRR')  "},
        {"recording dates",
         [](clsAniSelectSQL& s) { s.Selection->RecordingDates = "01/05/2021,02/06/2021"; },
         head + "WHERE (XLSIDNo IN (SELECT MALSID FROM MilkAn WHERE MADate = #05/01/2021 00:00:00# OR MADate = "
                "#06/02/2021 00:00:00#  GROUP BY MALSID)) "},
        {"sources, dam and first calving in order",
         [](clsAniSelectSQL& s) {
             // Criteria dates are given day first and written month first, so 01/02/2021 becomes
             // #02/01/2021 00:00:00#, which is 1 February. The comparison is "less than", so a
             // first calving on that day does not count.
             s.Selection->SourceID = 7;
             s.Selection->DamEarTag = "O'1";
             s.Selection->FirstCalvedBy = "01/02/2021";
         },
         head + "WHERE (SourceNAID = 7) AND (DamEarTag LIKE '*O''1*')  AND (FirstCalvedDate < #02/01/2021 00:00:00#)  "},
        {"an id list leaves the criteria out",
         [](clsAniSelectSQL& s) {
             // With an id list the criteria are dropped and the outer text names no ids either.
             // Choosing the listed animals is left to the query underneath.
             s.Selection->LSIDNoList = "1,2";
             s.Selection->NoMgtCode = true;
         },
         head},
        {"unless the criteria apply as well",
         [](clsAniSelectSQL& s) {
             s.Selection->LSIDNoList = "1,2";
             s.Selection->UseSelection_And_ID_List = true;
             s.Selection->NoMgtCode = true;
         },
         head + "WHERE (isnull(XLSMgtCode) OR XLSMgtCode = '')  "},
    };
    for (const Case& c : cases) {
        // A builder keeps its criteria and column flags from one call of sql() to the next, so
        // each case needs its own.
        clsAniSelectSQL s;
        s.SubQueryName = kSub;
        c.fill(s);
        EXPECT_EQ(s.sql().toStdString(), c.expected.toStdString()) << c.what;
    }
    clsAniSelectSQL days;
    days.SubQueryName = kSub;
    days.Selection->AgeRange("<100");
    // The flag is set after AgeRange and still takes effect, so the unit is chosen when sql()
    // runs: "<100" becomes AgeInDays <100, while "24+" in the cases above becomes AgeInMonths
    // >=24. Those cases have to run before the flag is set.
    g->g_blnDaysView = true;
    EXPECT_EQ(days.sql().toStdString(), (head + "WHERE  (AgeInDays <100)  ").toStdString());
}

TEST_F(clsAniSelectSQLTest, StatusSwitchesOnTheColumnItTests)
{
    // A status condition in the outer query can test a column only if the query underneath
    // supplies it. sql() therefore writes to the caller's Returns object, and each pair here names
    // a status and the flag that must be on afterwards.
    const std::pair<std::int32_t, bool clsAniSelectReturns::*> cases[] = {
        {ASL_RETAINED, &clsAniSelectReturns::RetentionStatus},
        {ASL_QUARANTINED, &clsAniSelectReturns::QuaranteenStatus},
        {ASL_REQUIRES_TREAT, &clsAniSelectReturns::TreatmentRequired},
        {ASL_ON_SUCKLER, &clsAniSelectReturns::BSPSStatus},
        {ASL_IN_CALF, &clsAniSelectReturns::InCalf},
        {ASL_DRY, &clsAniSelectReturns::MilkStatus},
        {ASL_WEANED, &clsAniSelectReturns::LastWeaned},
        {ASL_PD_NEG, &clsAniSelectReturns::FertilityStatus},
        {ASL_MILKING_SUSPENDED, &clsAniSelectReturns::MilkingSuspended},
    };
    for (const auto& [status, flag] : cases) {
        clsAniSelectSQL s;
        s.SubQueryName = kSub;
        s.Selection->Status = status;
        s.sql();
        EXPECT_TRUE((*s.Returns).*flag) << status;
        // Going back to no status does not undo the change: a builder used again keeps returning
        // the extra column.
        s.Selection->Status = 0;   // switched-on flags stay
        s.sql();
        EXPECT_TRUE((*s.Returns).*flag) << status;
    }
}

// ---- the builder's base conditions, as saved in the base query

TEST_F(clsAniSelectSQLTest, BaseConditionTexts)
{
    struct Case {
        const char* what;
        std::function<void(clsAniSelectSelections&)> fill;
        QString expected;   // the conditions between WHERE and GROUP BY
    };
    // This condition opens each expected text. It keeps out types beginning with F or M, and the
    // test also uses it to find where the conditions start.
    const QString always = "(Left(Livestock.LSIDType,1) LIKE '[!FM]') ";
    const QString typed = always + "AND (Livestock.LSIDType = 'S2') ";
    const Case cases[] = {
        {"always", [](clsAniSelectSelections&) {}, typed},
        {"stock types listed",
         [](clsAniSelectSelections& s) { s.LSIDType = "B1,B2"; },
         always + "AND (Livestock.LSIDType IN ('B1','B2')) "},
        {"one letter", [](clsAniSelectSelections& s) { s.LSIDType = "B"; }, always + "AND (Livestock.LSIDType LIKE 'B*') "},
        {"new object: exact ear tag, part management code",
         [](clsAniSelectSelections& s) { s.EarTag = "O'D*"; },
         typed + "AND ((Livestock.LSEarTag = 'O''D*') OR (Livestock.LSMgtCode LIKE '*O''D[*]*')) "},
        {"part ear tag keeps its wildcard",
         [](clsAniSelectSelections& s) {
             // One EarTag value is tried against both the ear tag and the management code, each
             // with its own exact flag. From "12*" the part match keeps the star as a wildcard,
             // giving LIKE '*12**', while the exact management code takes it literally as '12[*]'.
             s.EarTag = "12*";
             s.ExactEarTagMatch = false;
             s.ExactMCodeMatch = true;
         },
         typed + "AND ((Livestock.LSEarTag LIKE '*12**') OR (Livestock.LSMgtCode = '12[*]')) "},
        {"part ear tag: a bracket typed stands for itself",
         [](clsAniSelectSelections& s) {
             // Brackets have a meaning of their own in a LIKE pattern, so each is wrapped in
             // brackets: [ becomes [[] and ] becomes []]. In the ear tag the star after them still
             // works as a wildcard.
             s.EarTag = "UK[1]*";
             s.ExactEarTagMatch = false;
             s.ExactMCodeMatch = true;
         },
         typed + "AND ((Livestock.LSEarTag LIKE '*UK[[]1[]]**') OR (Livestock.LSMgtCode = 'UK[[]1[]][*]')) "},
        {"management code only",
         [](clsAniSelectSelections& s) {
             s.EarTag = "7";
             s.MatchManagementCodeOnly = true;
         },
         typed + "AND ((Livestock.LSMgtCode LIKE '*7*')) "},
        {"arrival from a date",
         [](clsAniSelectSelections& s) { s.DateOnFarmFrom = "01/02/2021"; },
         typed + "AND (MoveOn.MoveDate >= #02/01/2021 00:00:00#) "},
        {"arrival end alone restricts nothing", [](clsAniSelectSelections& s) { s.DateOnFarmTo("01/02/2021"); }, typed},
        {"departure between two dates, the whole last day",
         [](clsAniSelectSelections& s) {
             // The end date is stretched to 23:59:59, so a departure at any time on 28 February
             // falls inside the range. With midnight instead, departures later that day would be
             // lost.
             s.DateOffFarmFrom = "01/02/2021";
             s.DateOffFarmTo("28/02/2021");
         },
         typed + "AND (MoveOff.MoveDate BETWEEN #02/01/2021 00:00:00# AND #02/28/2021 23:59:59#) "},
        {"group, breed pattern and sexes",
         [](clsAniSelectSelections& s) {
             // The sexes to leave out are split at the comma and each gets a condition of its own,
             // so "B,S" gives two Not conditions joined by AND.
             s.Group = 3;
             s.BreedCode = "HO*";
             s.RealSex = "F";
             s.ExcludeSex = "B,S";
         },
         typed + "AND (Livestock.LSGroup = 3) AND (Livestock.LSBreed LIKE 'HO*') AND (Sex.SexReal Like 'F') AND  Not "
                  "(Livestock.LSSex like 'B') AND  Not (Livestock.LSSex like 'S') "},
        {"group name pattern", [](clsAniSelectSelections& s) { s.PartGroupName = "Hei'f*"; },
         typed + "AND    SLGDesc LIKE 'Hei''f*' "},
        {"unknowns, EID and comment",
         [](clsAniSelectSelections& s) {
             // The conditions come out in the builder's order, not the order of these writes: the
             // comment test stands before the status test although the status is set first. The
             // unknown status becomes a test for N in LSDeleteInd.
             s.Status = ASL_UNKNOWN;
             s.HasEID = true;
             s.PartComment = "[x]";
         },
         typed + "AND (Livestock.LSComment LIKE '*[[]x[]]*') AND (Livestock.LSDeleteInd = 'N') AND "
                  "(Trim$(Livestock.LSEID) <> '') "},
    };
    // Read from the group-recorded text, which ends with them (the
    // individual base query puts its own conditions first).
    for (const Case& c : cases) {
        clsAniSelectSQL s;
        s.CallForDiarySide = true;
        s.Selection->LSIDType = "S2";
        c.fill(*s.Selection);
        const QString text = s.sql();
        const qsizetype from = text.indexOf(always);
        // A text without the opening condition gives -1 here. The test stops then, because the
        // comparison below would start from a meaningless position.
        ASSERT_GE(from, 0) << c.what;
        EXPECT_EQ(text.mid(from).toStdString(), c.expected.toStdString()) << c.what;
    }
}

TEST_F(clsAniSelectSQLTest, MustReturnListAtTheBaseLevel)
{
    // Cows are 1, 2 and 4, and animal 3 is a bull, so 3 can come back only through the must-return
    // list.
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->Sex = "C";
    s.Selection->LSIDNoMustReturnList = "3";
    // This call saves the base query and settles the candidate table, so the table's name and
    // contents are read after it.
    s.sql();
    // The cows or animal 3, among the candidate animals (which hold both).
    const QString candidates = s.CandidateTable();
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_TRUE(saved(kSub).contains(" WHERE Livestock.LSIDNo + 0 IN (SELECT CandLSID FROM " + candidates + ") AND (( "))
        << saved(kSub).toStdString();
    // The list is joined by OR inside the brackets while the candidate test stands outside them
    // with AND. An animal on the list but missing from the candidates would be lost, which is why
    // the table is checked for 3 as well.
    EXPECT_TRUE(saved(kSub).contains("(Livestock.LSSex like 'C') ) OR (Livestock.LSIDNo IN (3) ) ) GROUP BY "))
        << saved(kSub).toStdString();
    jet::RecordsetPtr rs = db->OpenRecordset("SELECT Count(*) AS N FROM " + candidates + " WHERE CandLSID = 3", jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng((*rs)("N")), 1);
    rs->Close();
    // No outer condition: the outer query keeps the listed animal alone.
    EXPECT_EQ(rows(s.sql()), QStringList{"3"});
}

// An unreadable range is reported in a message box and then ignored: sql() does not throw, the
// text gains no condition and the selection stays as wide as without the range.
TEST_F(clsAniSelectSQLTest, RangeOfNoKnownFormShowsTheBoxAndRestrictsNothing)
{
    const QString box = "Error - 10000\r\rError Source - AddRangeToQueryNew - Case Type (Unknown Range Selector Type)";
    const std::function<void(clsAniSelectSelections&)> cases[] = {
        [](clsAniSelectSelections& s) { s.WeightRange("abc"); },
        [](clsAniSelectSelections& s) { s.AgeRange("12:x"); },
        [](clsAniSelectSelections& s) { s.LactRange("1-2-3"); },
    };
    clsAniSelectSQL all;
    all.SubQueryName = kSub;
    // The rows are read now because the builders below save their own base query under the same
    // name.
    const QStringList everyAnimal = rows(all.sql());
    ASSERT_FALSE(everyAnimal.isEmpty());
    for (const auto& fill : cases) {
        // Each case must show exactly one box, so the count starts again from nothing.
        boxes.clear();
        clsAniSelectSQL s;
        s.SubQueryName = kSub;
        fill(*s.Selection);
        QString text;
        ASSERT_NO_THROW(text = s.sql());
        EXPECT_EQ(text, "    SELECT * FROM " + kSub + " ");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], box);
        EXPECT_EQ(rows(text), everyAnimal);
    }
    // Beside another condition the condition stands alone.
    boxes.clear();
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->WeightRange("abc");
    s.Selection->LactRange("1:5");
    // The dropped weight range leaves no stray AND behind, and the good lactation range after it
    // is still applied.
    EXPECT_EQ(s.sql(), "    SELECT * FROM " + kSub + " WHERE  ( (LactNo >= 1) AND (LactNo <= 5) )  ");
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(clsAniSelectSQLTest, ReadingTwiceGivesTheSameTextAndOneCopyOfEach)
{
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->LSIDType = "B";
    s.Returns->LastServe = true;
    const QString first = s.sql();
    // sql() saves its queries again each time it is called, so it has to replace those of the same
    // name. Failing to would raise an error or leave a second copy.
    EXPECT_EQ(s.sql(), first);
    EXPECT_EQ(savedCount(kSub), 1);
    EXPECT_EQ(savedCount("TEMP_LAST_CALVED_QPC01"), 1);
    EXPECT_EQ(savedCount("TEMP_LAST_SERVE_QPC01"), 1);
}

// ---- form, errors and what callers hand in

TEST_F(clsAniSelectSQLTest, StockTypesChooseTheForm)
{
    struct Case {
        const char* types;
        bool individualStyle;
        bool diarySide;
        long error;
    };
    // A bare "G" covers group-recorded goats and is refused in individual style, but accepted
    // without it. "B1,S2" mixes both ways of recording and is refused unless CallForDiarySide
    // counts the lot as group-recorded.
    const Case cases[] = {
        {"B1,S", true, false, 0},   // B1 individual; "S" alone is no type: individual too
        {"G", true, false, 94993},
        {"G", false, false, 0},
        {"B1,S2", false, false, 94994},
        {"B1,S2", false, true, 0},
    };
    for (const Case& c : cases) {
        clsAniSelectSQL s;
        s.SubQueryName = kSub;
        s.IndividualStyle = c.individualStyle;
        s.CallForDiarySide = c.diarySide;
        s.Selection->LSIDType = c.types;
        EXPECT_EQ(errorOf([&] { s.sql(); }).first, c.error) << c.types;
    }
    // These builders have no SubQueryName, yet the error is about the stock types, so the types
    // are judged before the name is.
    EXPECT_EQ(errorOf([&] {
                  clsAniSelectSQL s;
                  s.IndividualStyle = true;
                  s.Selection->LSIDType = "G";
                  s.sql();
              }).second,
              "CreateAniLSIDQuery|Partial LSIDType Supplied - Cannot Handle!");
    EXPECT_EQ(errorOf([&] {
                  clsAniSelectSQL s;
                  s.Selection->LSIDType = "B1,S2";
                  s.sql();
              }).second,
              "CreateAniLSIDQuery|Request for Mixed Individual & Diary Type Records - Cannot Handle!");

    // Mixed types counted as group-recorded give the group-recorded query:
    // the base query of that name is gone afterwards.
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.sql();
    ASSERT_EQ(savedCount(kSub), 1);
    s.CallForDiarySide = true;
    s.Selection->LSIDType = "B1,S2";
    // The group-recorded query is returned as the text itself rather than saved and wrapped, which
    // is why the old base query can be removed.
    EXPECT_TRUE(s.sql().contains("(StockTypes.STBNoFlag = false)"));
    EXPECT_EQ(savedCount(kSub), 0);
}

TEST_F(clsAniSelectSQLTest, AnIdListChoosesTheFormByItsFirstAnimal)
{
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->LSIDNoList = "10,11";
    // Animal 11 is a ram and is still returned, which shows that the sex was ignored.
    s.Selection->Sex = "E";   // left out: the list alone selects
    EXPECT_EQ(rows(s.sql(), nullptr, "LSIDNo"), (QStringList{"10", "11"}));
    s.Selection->LSIDNoList = "99";   // no such animal: the library box, then the individual form
    EXPECT_TRUE(s.sql().startsWith("    SELECT * FROM "));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("No Record returned for LSIDNo 99"));
}

TEST_F(clsAniSelectSQLTest, UnsafeInputIsRefusedBeforeAnythingIsSaved)
{
    // The lists go into the query text as they stand, so their form is strict: even a blank after
    // a comma or an empty entry between two commas is refused.
    const std::function<void(clsAniSelectSQL&)> cases[] = {
        [](clsAniSelectSQL& s) { s.Selection->LSIDNoList = "1) OR (1=1"; },
        [](clsAniSelectSQL& s) { s.Selection->LSIDNoMustReturnList = "1; DROP TABLE Livestock"; },
        [](clsAniSelectSQL& s) { s.Selection->LSIDNoList = "1, 2"; },
        [](clsAniSelectSQL& s) { s.Selection->LSIDNoMustReturnList = "1,,2"; },
        [](clsAniSelectSQL& s) { s.SubQueryName = "X] UNION SELECT"; },
    };
    for (const auto& fill : cases) {
        clsAniSelectSQL s;
        s.SubQueryName = kSub;
        // In an ordinary run this flag makes helper queries. Finding none saved after the error
        // shows that the input is checked before the first query is written.
        s.Returns->LastServe = true;
        fill(s);
        const auto [number, text] = errorOf([&] { s.sql(); });
        EXPECT_EQ(number, 5);
        EXPECT_TRUE(text.endsWith("Invalid Animal List") || text.endsWith("Invalid Sub Query Name")) << text.toStdString();
        EXPECT_EQ(made(), QStringList{});
    }
    // A herd's whole list of animals is no unsafe input, however long.
    QStringList many;
    // Twenty thousand six-digit numbers and their commas come to 139,999 characters, and the text
    // is handed in as both lists, so the check has to cope with that length twice in one call.
    for (int i = 1; i <= 20000; ++i) many << QString::number(100000 + i);
    clsAniSelectSQL listed;
    listed.SubQueryName = kSub;
    listed.Selection->LSIDNoList = many.join(QLatin1Char(','));
    listed.Selection->LSIDNoMustReturnList = listed.Selection->LSIDNoList;
    EXPECT_NO_THROW(listed.sql());
    clsAniSelectSQL unnamed;
    EXPECT_EQ(errorOf([&] { unnamed.sql(); }).second, "clsAniSelectSQL: sql|Invalid Sub Query Name");
    // The group-recorded form saves no base query and needs no name.
    clsAniSelectSQL grouped;
    grouped.Selection->LSIDType = "S2";
    EXPECT_NO_THROW(grouped.sql());
}

// ---- criteria and column flags as stored

TEST_F(clsAniSelectSQLTest, CriteriaWrites)
{
    clsAniSelectSelections s;
    EXPECT_TRUE(s.ExactEarTagMatch);
    EXPECT_EQ(s.StatusAtDate(), ASL_ALIVE);
    // ASL_ALIVE comes last on purpose: it is the value that must still be there after the refused
    // write below.
    for (std::int32_t ok : {ASL_SOLD, ASL_DEAD, ASL_UNKNOWN, ASL_ALIVE}) {
        s.StatusAtDate(ok);
        EXPECT_EQ(s.StatusAtDate(), ok);
    }
    const auto [number, text] = errorOf([&] { s.StatusAtDate(ASL_ON_FARM); });
    EXPECT_EQ(number, -2147217504);
    EXPECT_EQ(text, "clsAniSelectSelections - StatusAtDate|Status can only be Alive, Dead, Sold or Unknown!");
    // The refused write leaves the earlier status in place.
    EXPECT_EQ(s.StatusAtDate(), ASL_ALIVE);

    s.WeightRange("ANY");
    EXPECT_EQ(s.WeightRange(), "");
    // Only the capital form is turned into an empty range. The lower-case word is stored as typed,
    // though the outer query then places no restriction for it.
    s.WeightRange("any");
    EXPECT_EQ(s.WeightRange(), "any");
    s.AgeRange("ALL");
    s.LactRange("ANY");
    EXPECT_EQ(s.AgeRange() + s.LactRange(), "");
    // The end of the day is added when the date is stored, not when the query is built. An empty
    // date stays empty instead of becoming a bare time.
    s.DateOnFarmTo("05/03/2021");
    EXPECT_EQ(s.DateOnFarmTo(), "05/03/2021 23:59:59");
    s.DateOnFarmTo("");
    EXPECT_EQ(s.DateOnFarmTo(), "");
    s.DateOffFarmTo("05/03/2021");
    EXPECT_EQ(s.DateOffFarmTo(), "05/03/2021 23:59:59");
    // The arrival time is stored in a fixed form with leading zeros and no seconds.
    s.DateTimeOfArrival("5/3/2021 7:05");
    EXPECT_EQ(s.DateTimeOfArrival(), "05/03/2021 07:05");
}

TEST_F(clsAniSelectSQLTest, ColumnFlagWritesSwitchOthersOn)
{
    clsAniSelectReturns r;
    EXPECT_EQ(r.MROID, MRO_NONE);
    // Daily gain needs a first and a last weight, so asking for it switches both columns on.
    r.DLWG(true);
    EXPECT_TRUE(r.FirstLWeight && r.LastLWeight);
    // The weight flags are plain fields, so clearing one afterwards does not switch DLWG off. A
    // caller who does this is left with DLWG on and one of its weights missing.
    r.FirstLWeight = false;
    EXPECT_TRUE(r.DLWG());
    EXPECT_FALSE(r.FirstLWeight);
    r.DaysOnFarm(true);
    EXPECT_TRUE(r.SourceData && r.DestinationData);
    r.DaysOnFarm(false);   // never switches off
    EXPECT_TRUE(r.SourceData && r.DestinationData);
    r.AgeAtSource(true);
    r.LastMilkRecording(true);
    // LastCalved is not set directly in this test, so it is on because of one of the writes above.
    EXPECT_TRUE(r.AgeAtSource() && r.LastMilkRecording() && r.LastCalved);
}

// ---- helper queries

TEST_F(clsAniSelectSQLTest, HelperQueriesMadeForTheirFlags)
{
    // The five flags that concern fertility, drying off or cell counts each need the latest
    // calving, so the last-calved query is made for them too. MgtCode needs no helper at all.
    const std::pair<bool clsAniSelectReturns::*, QStringList> cases[] = {
        {&clsAniSelectReturns::LastServe, {"TEMP_LAST_CALVED_QPC01", "TEMP_LAST_SERVE_QPC01"}},
        {&clsAniSelectReturns::PrevDry, {"TEMP_LAST_CALVED_QPC01", "TEMP_PREV_CALVED_QPC01"}},
        {&clsAniSelectReturns::LastDry, {"TEMP_LAST_CALVED_QPC01"}},
        {&clsAniSelectReturns::LastPDResult, {"TEMP_LAST_CALVED_QPC01", "TEMP_LAST_PDRESULT_QPC01"}},
        {&clsAniSelectReturns::LastSCCRec, {"TEMP_LAST_CALVED_QPC01", "TEMP_LAST_SCCREC_QPC01"}},
        {&clsAniSelectReturns::MgtCode, {}},
    };
    for (const auto& [flag, expected] : cases) {
        // Saved queries outlast the builder that made them, so those of the previous case are
        // deleted first. made() returns a list of its own, which makes deleting during the loop
        // possible.
        for (const QString& name : made()) db->QueryDefs().Delete(name);
        clsAniSelectSQL s;
        s.CallForDiarySide = true;   // the group-recorded form saves no base query
        s.Selection->LSIDType = "B1";
        (*s.Returns).*flag = true;
        s.sql();
        EXPECT_EQ(made(), expected);
    }
}

TEST_F(clsAniSelectSQLTest, HelperQueriesOnAHerd)
{
    // 1 calved twice, served and heated since; 2 never calved, served twice,
    // diagnosed; 3 calved once; 14, a ewe, calved (left out when only cattle).
    use(1, 1, "01/10/2019");
    // This service of 1 April 2020 lies before the calving of 5 January 2021. The one of 20
    // February 2021 is the service expected back.
    use(1, 3, "04/01/2020", "ZI");
    use(1, 1, "01/05/2021");
    use(1, 3, "02/20/2021", "ZI");
    use(1, 2, "02/01/2021");
    use(1, 2, "01/01/2021");   // before the last calving
    use(2, 3, "03/01/2021", "ZI");
    use(2, 3, "03/22/2021", "ZI");
    use(2, 4, "05/01/2021");
    use(3, 1, "01/01/2020");
    use(14, 1, "04/01/2021");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (1, #02/10/2021#, 120)");
    // The later recording has a cell count of 0 and is passed over, so the last cell count of
    // animal 1 is the one of 10 February.
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (1, #03/10/2021#, 0)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (1, #12/10/2020#, 90)");
    // Animal 2 has a cell count but has never calved, and it gets no row in the cell count query.
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (2, #03/10/2021#, 50)");

    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->LSIDType = "B";
    auto& r = *s.Returns;
    r.PrevDry = r.LastFertilityDate = r.LastServe = r.LastHeat = r.LastPD = r.LastSCCRec = true;
    s.sql();
    auto q = [](const char* stem) { return QStringLiteral("SELECT * FROM ") + stem + "PC01"; };
    EXPECT_EQ(rows(q("TEMP_LAST_CALVED_Q"), "Lacts", "XLSID"), (QStringList{"1:2", "3:1"}));
    EXPECT_EQ(rows(q("TEMP_LAST_CALVED_Q"), "LastCalved", "XLSID"), (QStringList{"1:05/01/2021", "3:01/01/2020"}));
    EXPECT_EQ(rows(q("TEMP_PREV_CALVED_Q"), "PrevCalved", "XLSID"), QStringList{"1:10/01/2019"});
    // Services do not depend on a calving: animal 2 has never calved and still shows its later
    // service, 22 March.
    EXPECT_EQ(rows(q("TEMP_LAST_SERVE_Q"), "LZIDate", "XLSID"), (QStringList{"1:20/02/2021", "2:22/03/2021"}));
    EXPECT_EQ(rows(q("TEMP_LAST_HEAT_Q"), "LHTDate", "XLSID"), QStringList{"1:01/02/2021"});
    EXPECT_EQ(rows(q("TEMP_LAST_PDRESULT_Q"), "LPDDate", "XLSID"), QStringList{"2:01/05/2021"});
    // The latest event of any kind counts: a service for 1, a pregnancy diagnosis for 2 and a
    // calving for 3 and 14. This query is not narrowed to the stock type asked for, so the ewe
    // appears although the selection is for cattle.
    EXPECT_EQ(rows(q("TEMP_LAST_FERTDATE_Q"), "LFDate", "XLSID"),
              (QStringList{"14:01/04/2021", "1:20/02/2021", "2:01/05/2021", "3:01/01/2020"}));
    EXPECT_EQ(rows(q("TEMP_LAST_SCCREC_Q"), "LSCCDate", "XLSID"), QStringList{"1:10/02/2021"});
}

// The calvings are grouped by animal before the animal is looked up: the
// calvings of an animal the data set does not hold, and of a stock type not
// asked for, stay out, and each animal's first and last calving and count
// are its own.
TEST_F(clsAniSelectSQLTest, LatestCalvingsOfTheAnimalsHeldOfTheTypesAsked)
{
    use(1, 1, "01/10/2019");
    use(1, 1, "01/05/2021");
    // Entered after the 2021 calving but earlier in date, so the last calving has to be found by
    // date and not by the order of the rows.
    use(1, 1, "03/03/2020");
    use(3, 1, "01/01/2020");
    use(14, 1, "04/01/2021");   // a ewe
    use(99, 1, "02/01/2021");   // no such animal
    use(99, 1, "02/01/2022");
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Selection->LSIDType = "B";
    s.Returns->LastServe = true;
    s.sql();
    const QString q = QStringLiteral("SELECT * FROM TEMP_LAST_CALVED_QPC01");
    EXPECT_EQ(rows(q, "Lacts", "XLSID"), (QStringList{"1:3", "3:1"}));
    EXPECT_EQ(rows(q, "FirstCalved", "XLSID"), (QStringList{"1:10/01/2019", "3:01/01/2020"}));
    EXPECT_EQ(rows(q, "LastCalved", "XLSID"), (QStringList{"1:05/01/2021", "3:01/01/2020"}));
    // The animal number must still be a Long after the grouping, not a text or another number
    // type.
    EXPECT_EQ(db->OpenRecordset(q, jet::dbOpenSnapshot)->Fields(QStringLiteral("XLSID")).Value().Type(),
              vb::VarType::Long);
}

TEST_F(clsAniSelectSQLTest, HelperQueriesInTheAdoForm)
{
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    // The ADO form writes % as the wildcard where the other form writes a star, so "B" becomes
    // LIKE 'B%' in the helper and base queries alike. A star left in would be taken literally
    // there and match no type.
    s.ADOQuery = true;
    s.Selection->LSIDType = "B";
    s.Returns->LastServe = true;
    const QString out = s.sql();
    const QString calved = saved("TEMP_LAST_CALVED_QPC01");
    EXPECT_TRUE(calved.contains("WHERE (L.LSIDType LIKE 'B%') ")) << calved.toStdString();
    EXPECT_TRUE(calved.contains("[Usage] U ")) << calved.toStdString();
    EXPECT_TRUE(saved("TEMP_LAST_SERVE_QPC01").contains("[Usage].UseDSIDType = 'ZI'"));
    EXPECT_TRUE(saved(kSub).contains("LIKE 'B%'"));
    EXPECT_EQ(out, "    SELECT * FROM " + kSub + " ");
}

// ---- group-recorded and sheep-mix queries on the herd

TEST_F(clsAniSelectSQLTest, GroupRecordedQuery)
{
    clsAniSelectSQL s;
    s.Selection->LSIDType = "S2";
    EXPECT_FALSE(s.sql().contains("GROUP BY"));
    EXPECT_EQ(rows(s.sql(), nullptr, "LSIDNo"), (QStringList{"10", "11", "12", "13"}));

    // The diary style returns the number as XLSIDNo, which is why rows() needs no other key from
    // here on, and marks each row with the animal type D.
    s.DiaryStyle = true;
    EXPECT_EQ(rows(s.sql(), "AnimalType"), (QStringList{"10:D", "11:D", "12:D", "13:D"}));
    auto rs = db->OpenRecordset(s.sql(), jet::dbOpenSnapshot);
    EXPECT_FALSE(rs->Fields().Contains("XLSEarTag"));
    rs->Close();
    s.Returns->DiaryEarTag = true;
    // These animals have no ear tag of their own, so one is made up from the breed code and the
    // plural of the sex description. Animal 12 gets its text too, although its breed is not on
    // file.
    EXPECT_EQ(rows(s.sql(), "XLSEarTag"), (QStringList{"10:TEX Ewes", "11:TEX Rams", "12:BFL Lambs", "13:TEX Ewes"}));
    EXPECT_EQ(rows(s.sql(), "BrdOfficial"), (QStringList{"10:TX", "11:TX", "12:", "13:TX"}));
}

TEST_F(clsAniSelectSQLTest, BaseConditionsSelectOnTheHerd)
{
    struct Case {
        const char* what;
        std::function<void(clsAniSelectSelections&)> fill;
        QStringList ids;
    };
    const Case cases[] = {
        {"every animal of the type", [](clsAniSelectSelections&) {}, {"1", "2", "3", "4"}},
        {"ear tag with a literal star, exactly", [](clsAniSelectSelections& s) { s.EarTag = "UK1000*2"; }, {"2"}},
        {"management code with an apostrophe", [](clsAniSelectSelections& s) { s.EarTag = "O'Dea"; }, {"3"}},
        {"part ear tag",
         [](clsAniSelectSelections& s) {
             // "0003" is found inside UK100003. With the exact match that a new selection starts
             // with, it would find nothing.
             s.EarTag = "0003";
             s.ExactEarTagMatch = false;
         },
         {"3"}},
        {"real sex", [](clsAniSelectSelections& s) { s.RealSex = "M"; }, {"3"}},
        {"sexes left out", [](clsAniSelectSelections& s) { s.ExcludeSex = "B"; }, {"1", "2", "4"}},
        {"born from", [](clsAniSelectSelections& s) { s.DOBFrom = "01/01/2020"; }, {"2"}},
        {"born by", [](clsAniSelectSelections& s) { s.DOBTo = "01/01/2018"; }, {"1", "3", "4"}},
        {"comment with an apostrophe", [](clsAniSelectSelections& s) { s.PartComment = "y's"; }, {"1"}},
        {"no ear tag recorded", [](clsAniSelectSelections& s) { s.Unknown_Select = true; }, {"4"}},
        {"unknowns left out", [](clsAniSelectSelections& s) { s.Exclude_Unknowns = true; }, {"1", "2", "3"}},
        {"with an EID", [](clsAniSelectSelections& s) { s.HasEID = true; }, {"2"}},
        {"breed pattern", [](clsAniSelectSelections& s) { s.BreedCode = "H*"; }, {"1", "2", "3", "4"}},
    };
    // These cases run the conditions whose text is checked further up, to show that the escaping
    // and the dates also pick the right animals. "Born by" 1 January 2018 includes animals born on
    // that very day.
    for (const Case& c : cases) EXPECT_EQ(grouped(c.fill), c.ids) << c.what;
    // Stock types beginning with F or M are never selected.
    EXPECT_EQ(grouped([](clsAniSelectSelections&) {}, "F"), QStringList{});
    // Type "S" covers S1 and S2, but ewe 14 is missing because her type has STBNoFlag True.
    EXPECT_EQ(grouped([](clsAniSelectSelections&) {}, "S"), (QStringList{"10", "11", "12", "13"}));
}

TEST_F(clsAniSelectSQLTest, SheepMixQuery)
{
    clsAniSelectSQL s;
    s.SubQueryName = kSub;
    s.Sheep_Mix_Selection = true;
    s.Selection->LSIDType = "S2";   // group-recorded, yet the sheep mix is saved and wrapped
    const QString text = s.sql();
    EXPECT_EQ(text, "    SELECT * FROM " + kSub + " ");
    EXPECT_EQ(savedCount(kSub), 1);
    // The sort text is the breed code followed by a number for the sex: 1 for the lamb, 4 for the
    // ewes and 5 for the ram. Within a breed, ewes therefore sort ahead of rams.
    EXPECT_EQ(rows(text, "XLSEarTagSort"), (QStringList{"10:TEX  4", "11:TEX  5", "12:BFL  1", "13:TEX  4"}));

    s.IndividualStyle = true;
    s.Selection->LSIDType = "S";
    // In individual style the same selection turns to the individually recorded sheep. Ewe 14 is
    // shown by breed and sex here, not by her own tag UK0123.
    EXPECT_EQ(rows(s.sql(), "XLSEarTag"), QStringList{"14:TEX Ewes"});

    // Animal 14 is a ewe and fails this condition, so she can come back only through the
    // must-return list.
    s.Selection->Sex = "R";
    s.Selection->LSIDNoMustReturnList = "14";
    s.IndividualStyle = false;
    // With no outer condition the outer query keeps the listed animal alone.
    EXPECT_EQ(rows(s.sql()), QStringList{"14"}) << saved(kSub).toStdString();
}

} // namespace

} // namespace clsAniSelectSQL_tests
