// The progeny summary of a cow and of a ewe on a small herd: calf rows,
// weights at age, breeding figures from the dam's events, still births,
// lambing rows, the average row, the calf-at-foot line, and the error box.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace {

using Rs = std::shared_ptr<jet::ado::Recordset>;

// Runs GetProgenySummary on a scratch database and compares the returned rows as text. SetUp
// creates the tables and shares the scratch data set through ulvanimals::g. A test then fills them
// with cattleHerd or eweAndLambs, or row by row with animal and use, calls summary for one dam or
// the report itself for young at foot, and flattens the result with rows. ScriptedDialogs takes
// the place of the message box, so a test can tell whether one was raised. The herd helpers use
// fixed ids and the tables have no keys, so each helper may run just once per test.
class Progeny : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base goes first, because g and the database that run writes to come from it.
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        g->strCurFormat = "0.00";
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSDamID LONG, LSGenDamID LONG, LSSireID LONG, LSDOB DATETIME, "
            "LSSex TEXT(1), LSBreed TEXT(5))");
        run("CREATE TABLE Usage (UseID LONG, UseDSIDType TEXT(2), UseDSID LONG, UseLSID LONG, UseType TEXT(1), "
            "UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDesc TEXT(30), UseBatchNo TEXT(15), "
            "UseDSLoc LONG)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(50), DSFixed TEXT(1), DSAddInfo1 LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1))");
        run("CREATE TABLE Movements (MoveID LONG, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), MoveDate DATETIME)");
        for (const char* s : {"('B','C','Cow','F')", "('B','H','Heifer','F')", "('B','B','Bull','M')",
                              "('S','E','Ewe','F')", "('S','L','Lamb','M')"})
            run(QStringLiteral("INSERT INTO Sex VALUES ") + s);
        // The ids 1 to 5 are what the herd helpers pass to use as item: 1 calving, 2 weaning, 3
        // service, 4 foster, 5 weighing. DSFixed holds a different letter for each kind.
        run("INSERT INTO Deadstock VALUES (1, 'BC', 'Calving', 'B', 0)");
        run("INSERT INTO Deadstock VALUES (2, 'BW', 'Weaning', 'W', 0)");
        run("INSERT INTO Deadstock VALUES (3, 'BS', 'Service', 'U', 0)");
        run("INSERT INTO Deadstock VALUES (4, 'BF', 'Foster', 'F', 0)");
        run("INSERT INTO Deadstock VALUES (5, 'BL', 'Weighing', 'L', 0)");
        // DSAddInfo1 50 ties this item to sire 50, so calf 201 is expected to show AI Bull Max as
        // its sire. Calf 202 has sire 51, which no item names, and shows the ear tag UK SIRE 51.
        run("INSERT INTO Deadstock VALUES (10, 'ZI', 'AI Bull Max', 'Z', 50)");
    }
    void TearDown() override
    {
        // Drops the global's reference before the base takes the data set down, so it is not
        // carried into the next test.
        ulvanimals::g.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    // Inserts one Livestock row. dam fills LSDamID, the animal that reared it, and genDam fills
    // LSGenDamID, the one that bore it; a negative genDam means the same animal as dam. Dates are
    // month first, as Jet reads a # literal, so 03/01/2017 is 1 March.
    void animal(int id, const char* type, const char* tag, const char* dob, const char* sex, int dam = 0,
                int genDam = -1, int sire = 0)
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', '%3', '', 'P%1', '', %4, %5, %6, #%7#, '%8', 'HF')")
                .arg(id).arg(type, tag).arg(dam).arg(genDam < 0 ? dam : genDam).arg(sire).arg(dob, sex));
    }
    // An event; subType "L" weighings and "D" dead weights carry a quantity.
    void use(int id, int lsid, int item, const char* date, const char* sub = "", double qty = 0,
             const char* desc = "", const char* grade = "", int loc = 0)
    {
        // Two values land in columns whose names do not suggest them: grade goes to UseBatchNo,
        // and loc to UseDSLoc, which on a calving is the number born dead.
        run(QStringLiteral("INSERT INTO Usage VALUES (%1, 'BX', %2, %3, 'U', '%4', #%5#, %6, '%7', '%8', %9)")
                .arg(id).arg(item).arg(lsid).arg(sub, date).arg(qty).arg(desc, grade).arg(loc));
    }
    // A cow born 1 Jan 2015: calvings 1 Mar 2017 (calf 201), 1 Apr 2018
    // (twins 202 and 203, 203 reared by cow 300) and 1 May 2019 (two born
    // dead, no live calf); two services after the first calving, a weaning.
    void cattleHerd()
    {
        animal(50, "B1", "UK SIRE 50", "01/01/2010", "B");
        animal(51, "B1", "UK SIRE 51", "01/01/2010", "B");
        animal(100, "B1", "UK100", "01/01/2015", "C");
        animal(300, "B1", "UK300", "01/01/2014", "C");
        animal(201, "B1", "UK201", "03/01/2017", "B", 100, 100, 50);
        animal(202, "B1", "UK202", "04/01/2018", "H", 100, 100, 51);
        // Reared by 300 but born to 100, this is the foster case: ON in the summary of cow 300,
        // OFF in that of cow 100. Sire 0 matches no animal and is expected as UNKNOWN.
        animal(203, "B1", "UK203", "04/01/2018", "H", 300, 100, 0);
        use(1, 100, 1, "03/01/2017", "", 0, "easy");
        use(2, 100, 1, "04/01/2018", "", 0, "assisted");
        use(3, 100, 1, "05/01/2019", "", 0, "", "", 2);
        // Services count toward the calving that follows them. The first is 92 days after 1 Mar
        // 2017, so calf 202 shows DaysToService 92 and NoServes 2. The weaning counts for the
        // calving before it and gives calf 201 DaysToWean 214.
        use(4, 100, 3, "06/01/2017");
        use(5, 100, 3, "06/20/2017");
        use(6, 100, 2, "10/01/2017");
        // Calf 201 weighed on days 0, 90 and 150, dead weight on day 400.
        use(7, 201, 5, "03/01/2017", "L", 40);
        use(8, 201, 5, "05/30/2017", "L", 130);
        use(9, 201, 5, "07/29/2017", "L", 190, "", "G1");
        // KO is the dead weight as a percentage of the last live weight, 100 / 190 = 52.63.
        // DWtGrade takes R3 from this event, not G1 from the live weighing.
        use(10, 201, 5, "04/05/2018", "D", 100, "", "R3");
        use(11, 202, 5, "04/01/2018", "L", 45);
        use(12, 203, 4, "04/02/2018");
    }
    // A ewe born 1 Jan 2018: twins 401 and 402 on 1 Mar 2020 with one born
    // dead (402 died nine days old), two born dead a year later.
    void eweAndLambs()
    {
        animal(400, "S1", "EWE400", "01/01/2018", "E");
        animal(401, "S1", "LAMB401", "03/01/2020", "L", 400);
        animal(402, "S1", "LAMB402", "03/01/2020", "L", 400);
        use(1, 400, 1, "03/01/2020", "", 0, "twins one dead", "", 1);
        use(2, 400, 1, "03/01/2021", "", 0, "", "", 2);
        use(3, 401, 5, "03/01/2020", "L", 4.5);
        use(4, 401, 5, "05/01/2020", "L", 20, "", "G2");
        use(5, 402, 5, "03/01/2020", "L", 4);
        // This movement marks the lamb as dead. The summary then shows "Died:" under DLWG and the
        // date under DWtGrade.
        run("INSERT INTO Movements VALUES (1, 402, 'M', 'Z', #03/10/2020#)");
    }
    Rs summary(int dam, const char* type, const char* dob, bool foster = true)
    {
        Rs rs;
        CAniReports reports;
        // The dates of birth passed here all fall on 1 January, so it does not matter whether
        // DateValue reads the day or the month first.
        reports.GetProgenySummary(rs, dam, QString::fromLatin1(type), vb::Variant(vb::DateValue(QString::fromLatin1(dob))),
                                  foster);
        return rs;
    }
    // "field=value" of the listed fields, one text per row.
    static std::string rows(const Rs& rs, const QStringList& fields)
    {
        QStringList out;
        // A null recordset and an empty one give the same empty text, so a test that must tell
        // them apart checks the pointer itself.
        if (!rs || rs->RecordCount() == 0) return {};
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // Null also becomes an empty cell. Where null or the stored type matters, the tests
            // read the field directly.
            for (const QString& f : fields) cells << vb::CStr(vb::Nz(rs->Fields(f).Value(), vb::Variant("")));
            out << cells.join('|');
        }
        return out.join('\n').toStdString();
    }
};

// Pins the cattle layout: one row per calf, one per calving with still births, whose LSIDNo is the
// UseID of the event (3 here), and the average row last with LSIDNo 0.
TEST_F(Progeny, CowCalvesStillBirthsAndAverageRow)
{
    cattleHerd();
    forms::ScriptedDialogs noBox;
    const Rs rs = summary(100, "B1", "01/01/2015");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->Fields().Count(), 24);
    EXPECT_EQ(rs->Fields(2).Name(), "CalfDate");
    EXPECT_EQ(rs->Fields(8).Name(), "Wt100");
    EXPECT_EQ(rs->Fields(21).Name(), "FosterCol");
    // Calf 203's calving number counts the calvings of cow 300, which reared it.
    const QStringList f{"LSIDNo", "LCNo", "CalfDate", "CalfDateSort", "CI", "Sex", "CalfEarTag", "BirthWeight", "Wt100",
                        "Wt200", "CurWeight", "DLWG", "DWtGrade", "KO", "Sire", "DaysToService", "NoServes",
                        "DaysToWean", "FosterCol", "PedNo", "CalvingComment"};
    // CI counts from the previous calving, or from the dam's birth for the first: 790 days to 1
    // Mar 2017, then 396. For calf 201, DLWG is (190 - 40) / 150 = 1.00 and Wt100 is 130 + 60 * 10
    // / 60 = 140. Averages leave out zeros and blanks: birth weight is (40 + 45) / 2 = 42.5, shown
    // as 43, without the 0 of calf 203.
    EXPECT_EQ(rows(rs, f), (QStringList{
                  "201|0|01/03/17|A000000042795|790|Bull|UK201|40|140||190|1.00|R3|52.63|AI Bull Max||0|214||P201|easy",
                  "202|1|01/04/18|A000000043191|396|Heifer|UK202|45|||45|0.00|||UK SIRE 51|92|2|||P202|assisted",
                  "203|0|01/04/18|A000000043191|396|Heifer|UK203|0|||0|0.00|||UNKNOWN|92|2||OFF|P203|assisted",
                  "3|2|01/05/19|43586|0||Still Births:|2|||||||||||||",
                  "0||Av:|ZZZZZZZZZZZZZ|527|||43|140||118|1.00||53||92|2|214|||"}.join('\n').toStdString()));
    // NoServes 0 of the first calf is written as a number.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("NoServes").Value(), vb::Variant(0));
    EXPECT_EQ(rs->Fields("BirthWeight").Value(), vb::Variant(40.0));
    rs->MoveLast();
    // Calf rows hold numbers in this column, while the average row holds formatted text.
    EXPECT_EQ(rs->Fields("BirthWeight").Value(), vb::Variant("43"));
    EXPECT_TRUE(rs->Fields("Wt200").Value().IsNull());   // a band never reached stays unwritten
    EXPECT_TRUE(noBox.Asked().empty());
}

// With foster off, cow 100 loses calf 203, which she bore, but cow 300, which reared it, keeps it.
// The types B, B1 and BD all give the cattle run.
TEST_F(Progeny, FosterCalvesOnlyWhenAskedAndTypeDecidesTheRun)
{
    cattleHerd();
    forms::ScriptedDialogs noBox;
    EXPECT_EQ(rows(summary(100, "B1", "01/01/2015", false), {"LSIDNo"}), (QStringList{"201", "202", "3", "0"}.join('\n').toStdString()));
    EXPECT_EQ(rows(summary(100, "BD", "01/01/2015"), {"LSIDNo"}), (QStringList{"201", "202", "203", "3", "0"}.join('\n').toStdString()));
    // Calf 203 was reared by cow 300: fostered on, its services, comment and
    // birth weight are not hers to count.
    EXPECT_EQ(rows(summary(300, "B", "01/01/2014"), {"LSIDNo", "FosterCol", "NoServes", "CalvingComment", "BirthWeight"}), (QStringList{"203|ON|||0", "0||||"}.join('\n').toStdString()));
    EXPECT_EQ(rows(summary(300, "B", "01/01/2014", false), {"LSIDNo"}), (QStringList{"203", "0"}.join('\n').toStdString()));
    EXPECT_EQ(rows(summary(999, "B", "01/01/2014"), {"LSIDNo"}), (QStringList{}.join('\n').toStdString()));
    // The calving events stay when the calves go, so the still birth row is left alone. An average
    // row needs at least one calf.
    run("DELETE FROM Livestock WHERE LSDamID = 100 OR LSGenDamID = 100");
    EXPECT_EQ(rows(summary(100, "B", "01/01/2015"), {"LSIDNo", "BirthWeight", "CalfEarTag"}), (QStringList{"3|2|Still Births:"}.join('\n').toStdString()));
    EXPECT_TRUE(noBox.Asked().empty());

    // An unknown type raises one box, yet the caller still gets an empty recordset with the full
    // 24 columns.
    for (const char* type : {"G1", ""}) {
        SCOPED_TRACE(type);
        forms::ScriptedDialogs box;
        // The answer is set up before the call because the box is raised inside it.
        box.Answer(forms::vbOK);
        const Rs rs = summary(100, type, "01/01/2015");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_EQ(rs->Fields().Count(), 24);
        ASSERT_EQ(box.Asked().size(), 1u);
        EXPECT_TRUE(box.LastAsked().prompt.contains("98541")) << box.LastAsked().prompt.toStdString();
        EXPECT_TRUE(box.LastAsked().prompt.contains("Unknown Animal Type"));
    }
}

// A weight at age is read off the straight line between the weighings on either side of that day,
// and stays blank past the last weighing.
TEST_F(Progeny, WeightsAtAgeFollowTheLineBetweenWeighings)
{
    animal(100, "B1", "UK100", "01/01/2015", "C");
    struct Case {
        std::vector<std::pair<int, double>> weighings;   // day after birth, kg
        const char* bands;                               // Wt100..Wt500
    };
    // Day 100 between days 97 and 150 gives 137 + 53 * 3 / 53 = 140. A gap across several bands
    // fills only the last one: from day 0 to 250, Wt100 stays blank and Wt200 is 40 + 250 * 200 /
    // 250 = 240. In the final case Wt400 is 40 + 260 * 400 / 470 = 261, and Wt500 is 300 + 200 *
    // 30 / (730 - 470) = 323.
    const Case cases[] = {
        {{{0, 40}, {90, 130}, {150, 190}}, "140||||"},
        {{{0, 40}, {97, 137}, {150, 190}}, "140||||"},
        {{{0, 40}, {250, 290}}, "|240|||"},
        {{{0, 40}}, "||||"},
        {{{0, 40}, {100, 140}, {200, 240}, {300, 340}, {400, 440}, {500, 540}}, "140|240|340|440|540"},
        // Past 730 days the span ends at day 730 and the whole gain counts.
        {{{0, 40}, {470, 300}, {830, 500}}, "|||261|323"},
    };
    int calf = 500;
    for (const Case& c : cases) {
        ++calf;
        SCOPED_TRACE(calf);
        // Removes the previous case's calf but keeps cow 100, the dam being summarised.
        run(QStringLiteral("DELETE FROM Livestock WHERE LSIDNo > 100"));
        run(QStringLiteral("DELETE FROM Usage"));
        animal(calf, "B1", "UKC", "03/01/2017", "B", 100);
        int id = 0;
        // The temporary byte array behind constData lives until the end of the whole statement, so
        // the pointer stays valid during the call to use.
        for (const auto& [day, kg] : c.weighings)
            use(++id, calf, 5, vb::Format(vb::Variant(vb::DateSerial(2017, 3, 1) + day), "mm/dd/yyyy").toLatin1().constData(), "L",
                kg);
        const Rs rs = summary(100, "B1", "01/01/2015");
        ASSERT_TRUE(rs);
        rs->MoveFirst();
        QStringList got;
        for (const char* f : {"Wt100", "Wt200", "Wt300", "Wt400", "Wt500"})
            got << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
        EXPECT_EQ(got.join('|'), QString::fromLatin1(c.bands));
    }
}

// From column 8 on, sheep have other fields than cattle, such as LWDate in place of Wt100. Each
// lambing closes with its own SN average row, before the overall one.
TEST_F(Progeny, EweLambsLambingRowsAndDeathsInTheFirstFortnight)
{
    eweAndLambs();
    forms::ScriptedDialogs noBox;
    const Rs rs = summary(400, "S1", "01/01/2018");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(8).Name(), "LWDate");
    EXPECT_EQ(rs->Fields(12).Name(), "Blank2");
    const QStringList f{"LSIDNo", "LCNo", "CalfDate", "CI", "Sex", "BirthWeight", "LWDate", "LWWeight", "LWGrade",
                        "CurWeight", "DLWG", "DWtGrade", "CalvingComment"};
    // Lamb 401 gains (20 - 4.5) / 61 days = 0.25. The birth weights average (4.5 + 4) / 2 = 4.25,
    // shown as 4.3. The second lambing has no live lamb, so its SN 1 row has CI 0 and blanks.
    EXPECT_EQ(rows(rs, f), (QStringList{
                               "401|0|01/03/20|790|Lamb|4.5|01/05/20|20.0|G2||0.25||twins one dead",
                               "402|0|01/03/20|790|Lamb|4.0|01/03/20|4.0|||Died:|10/03/20|twins one dead",
                               "1|0|01/03/20|0|Still Births:|1|||||||",
                               "0||SN 0 Av:|790||4.3||12.0|||0.25||",
                               "2|1|01/03/21|0|Still Births:|2|||||||",
                               "0||SN 1 Av:|0|||||||||",
                               "0||Av:|790||4.3||12.0|||0.25||",
                           }.join('\n').toStdString()));
    EXPECT_TRUE(noBox.Asked().empty());
}

// At foot, the two named queries choose the animals and dam is passed as 0. For cattle the
// averages go into the text line and not into a row.
TEST_F(Progeny, CalvesAtFootGroupedByCowWithTheAverageLine)
{
    cattleHerd();
    run("CREATE TABLE CowQ (XLSIDNo LONG)");
    run("INSERT INTO CowQ VALUES (100)");
    run("CREATE TABLE CalfQ (XLSIDNo LONG, XLSEarTagSort TEXT(20), AgeInDays LONG, AgeInMonths LONG, CowLSID LONG, "
        "CowEarTag TEXT(20), CowEarTagSort TEXT(20), CowCode TEXT(6), CowCodeSort TEXT(10), CowDOB DATETIME)");
    // The ages 60 and 2 are passed through to AgeD and AgeM. As CowCode is empty here, the ear tag
    // UK100 and its sort text SUK100 are expected in its place.
    run("INSERT INTO CalfQ VALUES (202, 'S202', 60, 2, 100, 'UK100', 'SUK100', '', '', #01/01/2015#)");
    db->CreateQueryDef("TEMP_COW_QPC1", "SELECT * FROM CowQ");
    db->CreateQueryDef("TEMP_CALF_QPC1", "SELECT * FROM CalfQ");
    forms::ScriptedDialogs noBox;
    Rs rs;
    QString line = "untouched";
    CAniReports reports;
    reports.GetProgenySummary(rs, 0, "B1", vb::Variant(), false, true, "TEMP_COW_QPC1", "TEMP_CALF_QPC1", &line, true, 1);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields().Count(), 31);
    EXPECT_EQ(rows(rs, {"LSIDNo", "CowLSIDNo", "CowCode", "CowCodeSort", "CI", "DoB", "AgeD", "AgeM", "CalfEarTagSort",
                        "CurWeight", "DaysToService", "NoServes"}), (QStringList{"202|100|UK100|SUK100|396|01/04/18|60|2|S202|45|92|2"}.join('\n').toStdString()));
    // CI is still 396 although calf 201 is not in the query, so the interval comes from the cow's
    // events and not from the calves listed.
    EXPECT_EQ(line, "0\t\t\tAv. over 1 calf:\t\t396\t\t\t\t\t\t\t\t45\t\t\t\t\t\t45\t\t\t\t\t92\t2\t\t\t\t");
    EXPECT_EQ(line.count('\t'), 29);
    EXPECT_TRUE(noBox.Asked().empty());

    // No calf: the line keeps what the caller passed.
    run("DELETE FROM CalfQ");
    line = "untouched";
    reports.GetProgenySummary(rs, 0, "B1", vb::Variant(), false, true, "TEMP_COW_QPC1", "TEMP_CALF_QPC1", &line, true, 1);
    EXPECT_EQ(line, "untouched");
    EXPECT_EQ(rs->RecordCount(), 0);

    // A query name that is not a plain name reaches no SQL.
    forms::ScriptedDialogs box;
    box.Answer(forms::vbOK);
    // Cleared because the earlier calls left a recordset in it. A refused query name must leave it
    // null, unlike an unknown type, which returns an empty recordset.
    rs = nullptr;
    reports.GetProgenySummary(rs, 0, "B1", vb::Variant(), false, true, "TEMP_COW_QPC1", "x] WHERE 1=1 --", &line);
    EXPECT_EQ(box.Asked().size(), 1u);
    EXPECT_FALSE(rs);
}


// At foot the sheep run drops the still birth rows and the overall average row, but keeps the SN
// row of the lambing.
TEST_F(Progeny, LambsAtFootKeepTheirLambingRowUnderTheBirthDate)
{
    eweAndLambs();
    run("CREATE TABLE CowQ (XLSIDNo LONG)");
    run("INSERT INTO CowQ VALUES (400)");
    run("CREATE TABLE CalfQ (XLSIDNo LONG, XLSEarTagSort TEXT(20), AgeInDays LONG, AgeInMonths LONG, CowLSID LONG, "
        "CowEarTag TEXT(20), CowEarTagSort TEXT(20), CowCode TEXT(6), CowCodeSort TEXT(10), CowDOB DATETIME)");
    for (int lamb : {401, 402})
        run(QStringLiteral("INSERT INTO CalfQ VALUES (%1, 'S%1', 92, 3, 400, 'EWE400', 'SEWE400', '', '', #01/01/2018#)")
                .arg(lamb));
    db->CreateQueryDef("TEMP_COW_QPC1", "SELECT * FROM CowQ");
    db->CreateQueryDef("TEMP_CALF_QPC1", "SELECT * FROM CalfQ");
    forms::ScriptedDialogs noBox;
    Rs rs;
    QString line;
    CAniReports reports;
    reports.GetProgenySummary(rs, 0, "S1", vb::Variant(), false, true, "TEMP_COW_QPC1", "TEMP_CALF_QPC1", &line, true, 1);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields().Count(), 31);
    // No still-birth rows at foot; the lambing row's label sits under DoB.
    EXPECT_EQ(rows(rs, {"LSIDNo", "CowCode", "DoB", "CI", "BirthWeight", "LWWeight"}),
              (QStringList{"401|EWE400|01/03/20|790|4.5|20.0", "402|EWE400|01/03/20|790|4.0|4.0", "0||SN 0 Av:|790|4.3|12.0"}
                   .join('\n')
                   .toStdString()));
    // The sheep line has 26 cells against 30 for cattle, though both recordsets have 31 columns.
    // Its label says calves for lambs too.
    EXPECT_EQ(line.count('\t'), 25);
    EXPECT_TRUE(line.startsWith("0\t\t\tAv. over 2 calves:\t\t790\t"));
    EXPECT_TRUE(noBox.Asked().empty());
}

} // namespace
