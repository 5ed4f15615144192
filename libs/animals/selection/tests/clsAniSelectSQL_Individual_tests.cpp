// The individual base query on a small herd: its column list, its joins and
// conditions, and columns worked out by hand for the animals of the fixture.
#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/animals/selection/SelectionServices.h"
#include "libs/animals/selection/tests/IndividualHerd.h"
#include "libs/animals/selection/tests/SelectionDump.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include "libs/animals/selection/clsAniSelectSQL.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>

namespace {

using Row = std::map<QString, vb::Variant>;

class AniSelectIndividual : public selectiontest::IndividualHerd {
protected:
    QString subQuery() const { return QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + pcid(); }

    // A builder for cattle with the sub-query name set.
    std::unique_ptr<clsAniSelectSQL> builder(const char* type = "B")
    {
        auto s = std::make_unique<clsAniSelectSQL>();
        s->SubQueryName = subQuery();
        s->Selection->LSIDType = QString::fromLatin1(type);
        return s;
    }

    // A cattle builder that joins each animal's arrival and final departure.
    std::unique_ptr<clsAniSelectSQL> builderWithMoves()
    {
        auto s = builder();
        s->Returns->SourceData = true;
        s->Returns->DestinationData = true;
        return s;
    }

    // The selection's rows by animal number, and the column names in order.
    std::map<int, Row> rows(clsAniSelectSQL& s, QStringList* columns = nullptr)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(s.sql(), jet::dbOpenSnapshot);
        if (columns) {
            columns->clear();
            for (long i = 0; i < rs->Fields().Count(); ++i) *columns << rs->Fields(i).Name();
        }
        std::map<int, Row> out;
        while (!rs->EOF_()) {
            Row row;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                try {
                    row[rs->Fields(i).Name()] = rs->Fields(i).Value();
                } catch (const vb::Error& e) {
                    ADD_FAILURE() << "column " << rs->Fields(i).Name().toStdString() << ": " << e.Description().toStdString();
                }
            }
            const int id = vb::CLng(row[QStringLiteral("XLSIDNo")]);
            EXPECT_EQ(out.count(id), 0u) << "animal " << id << " twice";
            out[id] = row;
            rs->MoveNext();
        }
        rs->Close();
        return out;
    }

    QString baseText() { return db->QueryDefs()(subQuery())->SQL(); }

    // The last selection built holds one usage table, and its rows give every
    // column of the rows selected before the same value and type.
    void ExpectOneUsageTableWithTheSameRows(const std::map<int, Row>& alone, const std::map<int, Row>& with,
                                            const QStringList& columns)
    {
        EXPECT_TRUE(baseText().contains(QStringLiteral(") AS UA1 ON ")));
        EXPECT_FALSE(baseText().contains(QStringLiteral(") AS UA2 ON ")));
        ASSERT_EQ(alone.size(), with.size());
        for (const auto& [id, row] : alone) {
            ASSERT_EQ(with.count(id), 1u) << id;
            for (const QString& c : columns)
                EXPECT_EQ(selectiondump::FieldText(with.at(id).at(c)), selectiondump::FieldText(row.at(c)))
                    << "animal " << id << ", " << c.toStdString();
        }
    }

    static QString text(const Row& row, const char* column)
    {
        const auto it = row.find(QString::fromLatin1(column));
        if (it == row.end()) return QStringLiteral("<no column ") + QString::fromLatin1(column) + QLatin1Char('>');
        return it->second.IsNull() ? QStringLiteral("<Null>") : vb::CStr(it->second);
    }
    static double number(const Row& row, const char* column)
    {
        const auto it = row.find(QString::fromLatin1(column));
        if (it == row.end() || it->second.IsNull()) return -99999;
        try {
            if (it->second.IsDateType() || (it->second.Type() == vb::VarType::String && vb::IsDate(it->second)))
                return vb::CDate(it->second).serial;
            return vb::CDbl(it->second);
        } catch (const vb::Error&) {
            ADD_FAILURE() << column << " is not a number: " << vb::CStr(it->second).toStdString();
            return -88888;
        }
    }
    static double day(int y, int m, int d) { return vb::DateSerial(y, m, d).serial; }
};

// With no flags and no criteria: the fixed columns, the joins every
// selection has, balanced parentheses and reference animals left out.
TEST_F(AniSelectIndividual, PlainSelectionHasTheFixedColumnsAndJoins)
{
    auto s = builder("");
    QStringList columns;
    const auto all = rows(*s, &columns);
    EXPECT_EQ(columns.join(QLatin1Char(',')),
              QStringLiteral("XLSIDNo,XLSEarTagSort,XLSMgtCode,XLSMgtCodeSort,AgeInDays,AgeInMonths,SexDesc,Sex,SexReal,"
                             "BrdOfficial,BrdDesc,BrdNMREqu,ClrCode,ClrDesc,XLSName,XLSNameSort,SLGDesc"));
    EXPECT_EQ(all.size(), 10u);
    EXPECT_EQ(all.count(9), 0u);   // the reference animal

    const QString base = baseText();
    const qsizetype from = base.indexOf(QStringLiteral(" FROM "));
    ASSERT_GT(from, 0);
    EXPECT_TRUE(base.mid(from).startsWith(QStringLiteral(" FROM ") + QString(47, QLatin1Char('(')) + QStringLiteral("Livestock")));
    EXPECT_TRUE(base.left(from).trimmed().endsWith(QStringLiteral("AS SLGDesc")));
    EXPECT_EQ(base.count(QLatin1Char('(')), base.count(QLatin1Char(')')));
    for (const char* join : {"LEFT JOIN Sex ON", "LEFT JOIN Breed ON", "LEFT JOIN Colour ON", "LEFT JOIN StockLocGroup ON",
                             "Movements AS MoveOff",
                             "LEFT JOIN (SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort FROM MgtCodeSort) AS MgtCodeSort ON"})
        EXPECT_TRUE(base.contains(QString::fromLatin1(join))) << join;
    // The ear-tag key is worked out on the animal's own row outside Northern
    // Ireland; no column reads the arrival.
    for (const char* absent : {"UsageUsage", "AS MoveOn ", "AS MoveLast ", "StockTypes", "Calvings", "MoveStatusAtDate", "XavRG",
                               "AS LSET ON"})
        EXPECT_FALSE(base.contains(QString::fromLatin1(absent))) << absent;
    EXPECT_TRUE(base.contains(QStringLiteral("Livestock.LSDeleteInd <> 'R'")));

    // Ages: to the working date while on the farm, to the departure after.
    EXPECT_EQ(number(all.at(1), "AgeInDays"), day(2021, 6, 1) - day(2015, 1, 1));
    EXPECT_EQ(number(all.at(4), "AgeInDays"), day(2021, 5, 1) - day(2015, 1, 1));
    EXPECT_EQ(number(all.at(1), "AgeInMonths"), 77);   // 2343 days / 30.4
    EXPECT_EQ(text(all.at(1), "XLSName"), QStringLiteral("UK100001"));
}

// The ear-tag key is the ear-tag join's in each home country: joined for a
// Northern Ireland data set's cattle (keyed by their tags' herd and animal
// numbers), worked out on the animal's own row elsewhere.
TEST_F(AniSelectIndividual, EarTagKeyIsTheEarTagJoinsInEachHomeCountry)
{
    for (const char* country : {"I", "E"}) {
        g->g_strHomeCountry = QString::fromLatin1(country);
        auto s = builder();
        const auto all = rows(*s);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(baseText().contains(QStringLiteral(" AS LSET ON ")), g->g_strHomeCountry == QStringLiteral("I")) << country;
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT Livestock.LSIDNo, LSET.EarTagSort FROM Livestock ")
                                                     + pf->EarTagSortJoin(QStringLiteral("Livestock"), QStringLiteral("B")),
                                                 jet::dbOpenSnapshot);
        int compared = 0;
        while (!rs->EOF_()) {
            const auto row = all.find(vb::CLng((*rs)(QStringLiteral("LSIDNo"))));
            if (row != all.end()) {
                EXPECT_EQ(text(row->second, "XLSEarTagSort"), vb::CStr((*rs)(QStringLiteral("EarTagSort")))) << country;
                ++compared;
            }
            rs->MoveNext();
        }
        rs->Close();
        EXPECT_EQ(compared, int(all.size())) << country;
    }
}

TEST_F(AniSelectIndividual, ReferenceAnimalsAndTheDiaryStyleList)
{
    auto s = builder("");
    s->Selection->IncludeReference = true;
    EXPECT_EQ(rows(*s).size(), 11u);
    EXPECT_FALSE(baseText().contains(QStringLiteral("LSDeleteInd <> 'R'")));

    auto diary = builder();
    diary->DiaryStyle = true;
    diary->Returns->EarTag = true;
    diary->Returns->LactNo = true;
    diary->Returns->DamDetail = true;
    QStringList columns;
    const auto all = rows(*diary, &columns);
    EXPECT_EQ(columns.join(QLatin1Char(',')), QStringLiteral("XLSIDNo,XLSEarTag,XLSEarTagSort,BrdOfficial,AnimalType"));
    EXPECT_EQ(text(all.at(1), "AnimalType"), QStringLiteral("I"));
    EXPECT_FALSE(baseText().contains(QStringLiteral("MgtCodeSort")));
}

// Every column flag, both date criteria, the slaughter flavour and report
// groups: about fifty sources in one query, one row per animal.
TEST_F(AniSelectIndividual, EveryColumnFlagRunsOnTheEngine)
{
    g->conTrasco = 1;
    g->conXavora = 1;
    run(QStringLiteral("CREATE TABLE TEMP_XavRG_%1 (XavRGLSID LONG, XavRGA YESNO, XavRGB YESNO, XavRGC YESNO)").arg(pcid()));
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 11})
        run(QStringLiteral("INSERT INTO TEMP_XavRG_%1 VALUES (%2, True, False, False)").arg(pcid()).arg(id));
    run(QStringLiteral("INSERT INTO TEMP_XavRG_%1 VALUES (10, False, True, False)").arg(pcid()));
    run("INSERT INTO GroupMove VALUES (1, 3, #01/01/2021#, #01/01/1961#)");

    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    selectiondump::EveryColumnFlag(r);
    r.MRecPrevCalvedDate = true;
    r.DLWG(true);
    r.DaysOnFarm(true);
    r.AgeAtSource(true);
    r.LastMilkRecording(true);
    r.MROID = MRO_WITH_MCODE;
    clsAniSelectSelections& sel = *s->Selection;
    sel.DateStatusAt = QStringLiteral("01/06/2021");
    sel.StatusAtDate(ASL_UNKNOWN);
    sel.DateGroupAt = QStringLiteral("01/06/2021");
    sel.ReportGroupA = true;
    sel.TR_CategoryDesc = QStringLiteral("iif(OnTransport = 'N', 'Normal', 'Other')");

    QStringList columns;
    const auto all = rows(*s, &columns);
    EXPECT_EQ(all.size(), 9u);   // report group A: the cattle but the reference animal
    EXPECT_EQ(all.count(10), 0u);
    EXPECT_GT(columns.size(), 180);
    for (const char* c : {"CategoryText", "DateTimeOnFarmSort", "KillDaysSort", "GroupAtDate", "2DMEBV", "TBLatestMDDateDisp"})
        EXPECT_TRUE(columns.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(number(all.at(1), "GroupAtDate"), 3);
    EXPECT_EQ(number(all.at(2), "GroupAtDate"), -99999);   // no membership on the date
    EXPECT_EQ(text(all.at(1), "CategoryText"), QStringLiteral("Other"));
    // The age limit is 0 months: cow 1 reached it on her arrival day, heifer 5
    // before she was born on the farm's books.
    EXPECT_EQ(text(all.at(1), "KillDays"), QStringLiteral("0"));
    EXPECT_EQ(text(all.at(5), "KillDays"), QString());

    // Hand-checked columns of the joins not tested on their own.
    const Row& cow1 = all.at(1);
    EXPECT_EQ(number(cow1, "LactNoToDate"), 2);
    EXPECT_EQ(number(cow1, "LactNoAtOnFarm"), 0);   // none before the arrival
    EXPECT_EQ(number(cow1, "MRecPrevCalvedDate"), day(2021, 1, 10));
    EXPECT_EQ(text(cow1, "LastRecordingDate"), QStringLiteral("01/03/21"));
    EXPECT_EQ(number(cow1, "LastRecordingDateSort"), day(2021, 3, 1));   // the date itself, for sorting
    EXPECT_EQ(text(cow1, "LastRecordingYield"), QStringLiteral("30.00"));
    EXPECT_EQ(number(cow1, "LastSCCDate"), day(2021, 2, 1));
    EXPECT_EQ(number(cow1, "LastSCCCellCount"), 150);
    // Her milk recordings do not multiply her services.
    EXPECT_EQ(number(cow1, "NoServes"), 3);
    EXPECT_EQ(text(cow1, "FertilityStatus"), QStringLiteral("S3"));
    EXPECT_EQ(text(cow1, "BWEBV"), QStringLiteral("5"));
    EXPECT_EQ(text(cow1, "2DMEBV"), QStringLiteral("7"));
    EXPECT_EQ(text(all.at(2), "BWEBV"), QString());
    EXPECT_EQ(text(cow1, "MilkingSuspended"), QStringLiteral(" "));   // no suspension
    EXPECT_EQ(text(all.at(3), "MilkingSuspended"), QStringLiteral("Y"));
    EXPECT_EQ(text(all.at(3), "MilkStatus"), QStringLiteral("D"));
    EXPECT_EQ(text(all.at(2), "CurrentFeedDesc"), QStringLiteral("Nuts"));
    EXPECT_EQ(number(all.at(2), "CurrentFeedDailyAmount"), 3);
    EXPECT_EQ(number(all.at(4), "DaysOnFarm"), day(2021, 5, 1) - day(2015, 1, 1));
    EXPECT_EQ(number(cow1, "DaysOnFarm"), day(2021, 6, 1) - day(2015, 1, 1));
    EXPECT_EQ(number(all.at(5), "AgeAtSourceDays"), day(2015, 1, 1) - day(2019, 1, 1));
    EXPECT_EQ(text(all.at(4), "DestName"), QStringLiteral("Mart"));
}

// The calvings up to a date: counted in the calvings' own pass when those
// are joined for other columns, in a pass of their own when not, the same
// either way; a date between two calvings counts the first, one before every
// calving none (0, as for an animal that never calved).
TEST_F(AniSelectIndividual, LactationsToADateWithAndWithoutTheCalvings)
{
    struct Case {
        const char* date;
        int cow1, cow2, heifer5;
    };
    for (const Case& c : {Case{"01/06/2020", 1, 1, 0}, Case{"01/01/2020", 0, 0, 0}, Case{"10/01/2021", 2, 1, 0}}) {
        for (const bool withCalvings : {false, true}) {
            SCOPED_TRACE(std::string(c.date) + (withCalvings ? " with the calvings" : " alone"));
            auto s = builder();
            s->Returns->LactNoToDate = true;
            s->Returns->LactNo = withCalvings;
            s->Selection->LactNoAtDate = QString::fromLatin1(c.date);
            const auto all = rows(*s);
            EXPECT_EQ(number(all.at(1), "LactNoToDate"), c.cow1);
            EXPECT_EQ(number(all.at(2), "LactNoToDate"), c.cow2);
            EXPECT_EQ(number(all.at(5), "LactNoToDate"), c.heifer5);
            EXPECT_EQ(all.at(5).at(QStringLiteral("LactNoToDate")).Type(), vb::VarType::Long);
        }
    }
}

// The fertility picture of the current lactation.
TEST_F(AniSelectIndividual, FertilityStatusInCalfAndDueDate)
{
    auto s = builder();
    s->Returns->FertilityStatus = true;
    s->Returns->DueDate = true;
    s->Returns->MilkStatus = true;
    const auto all = rows(*s);
    struct Case {
        int id;
        const char* status;
        int lact;
        bool inCalf;
        double due;
        const char* milk;
    };
    const Case cases[] = {
        {1, "S3", 2, true, day(2021, 4, 10) + 285, "M"},    // three services since calving
        {2, "Dry ", 1, true, day(2020, 5, 1) + 285, "D"},   // served, scanned in calf, dried off
        {3, "S4+", 1, true, day(2020, 12, 1) + 285, "D"},   // five services, milking suspended
        {4, "", 1, false, 0, " "},                          // sold: nothing while off the farm
        {5, "PD+ ", 0, true, day(2020, 9, 1) + 285, " "},   // served and scanned on one day: the higher code
        {6, "", 0, false, 0, " "},                          // a bull
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Row& row = all.at(c.id);
        EXPECT_EQ(text(row, "FertilityStatus"), QString::fromLatin1(c.status));
        EXPECT_EQ(number(row, "LactNo"), c.lact);
        EXPECT_EQ(number(row, "InCalf") != 0, c.inCalf);
        EXPECT_EQ(number(row, "DueDateSort"), c.due);
        EXPECT_EQ(text(row, "MilkStatus"), QString::fromLatin1(c.milk));
    }
    EXPECT_EQ(number(all.at(1), "NoServes"), 3);
    // A heifer's calving index counts from her birth, a cow's from her last calving.
    EXPECT_EQ(number(all.at(5), "CalvingIndex"), day(2020, 9, 1) + 285 - day(2019, 1, 1));
    EXPECT_EQ(number(all.at(1), "CalvingIndex"), day(2021, 4, 10) + 285 - day(2021, 1, 10));

    auto ewes = builder("S");
    ewes->Returns->FertilityStatus = true;
    EXPECT_EQ(text(rows(*ewes).at(10), "FertilityStatus"), QStringLiteral("SC+ "));
}

// The later of the last positive diagnosis and the last service, each 0 off
// the farm, whichever of the two came last, and with a prediction period or
// without one.
TEST_F(AniSelectIndividual, LastInCalfEventIsTheLaterOfDiagnosisAndService)
{
    for (int wait : {0, 60}) {
        SCOPED_TRACE(wait);
        g->g_dicPredictDue->SetItem(QStringLiteral("B"), wait);
        auto s = builder();
        s->Returns->DueDate = true;
        const auto all = rows(*s);
        int diagnosisLater = 0, serviceLater = 0;
        for (const auto& [id, row] : all) {
            SCOPED_TRACE(id);
            const vb::Variant pd = row.at(QStringLiteral("NewLastPDPLUSDate"));
            const vb::Variant service = row.at(QStringLiteral("NewLastInseminateDate"));
            const vb::Variant later = row.at(QStringLiteral("NewLastInFertDate"));
            const vb::Variant expected = vb::CDbl(pd) > vb::CDbl(service) ? pd : service;
            EXPECT_EQ(later.TypeName(), expected.TypeName());
            EXPECT_EQ(vb::CDbl(later), vb::CDbl(expected));
            if (vb::CDbl(pd) > vb::CDbl(service)) ++diagnosisLater;
            if (vb::CDbl(service) > vb::CDbl(pd)) ++serviceLater;
        }
        EXPECT_GT(diagnosisLater, 0);
        EXPECT_GT(serviceLater, 0);
        EXPECT_EQ(number(all.at(4), "NewLastInFertDate"), 0);   // sold: nothing while off the farm
        EXPECT_EQ(number(all.at(4), "DueDateSort"), 0);
    }
}

// With a prediction period the due date waits for a diagnosis or the period.
TEST_F(AniSelectIndividual, DueDateWaitsForThePredictionPeriod)
{
    g->g_dicPredictDue->SetItem(QStringLiteral("B"), 60);
    g->g_dtmToday = vb::DateSerial(2021, 5, 10);   // 30 days after cow 1's last service
    auto s = builder();
    s->Returns->DueDate = true;
    auto all = rows(*s);
    EXPECT_NE(number(all.at(1), "InCalf"), 0);
    EXPECT_EQ(text(all.at(1), "DueDate"), QString());
    EXPECT_EQ(number(all.at(2), "DueDateSort"), day(2020, 5, 1) + 285);   // diagnosed in calf

    g->g_dtmToday = vb::DateSerial(2021, 6, 9);   // 60 days
    all = rows(*s);
    EXPECT_EQ(number(all.at(1), "DueDateSort"), day(2021, 4, 10) + 285);
}

TEST_F(AniSelectIndividual, LastEventsOfTheLactation)
{
    run("UPDATE Usage SET UseDays = 42 WHERE UseLSID = 5 AND UseDSID = 5");
    auto s = builder("");
    clsAniSelectReturns& r = *s->Returns;
    r.LastFertilityDate = true;
    r.LastServe = true;
    r.LastPDResult = true;
    r.LastPD = true;
    r.LastWeaned = true;
    r.PrevCalved = true;
    r.LastDry = true;
    const auto all = rows(*s);
    EXPECT_EQ(text(all.at(1), "LastFertAction"), QStringLiteral("Inseminate - Bull AI"));
    EXPECT_EQ(number(all.at(1), "LastFertDateSort"), day(2021, 4, 10));
    EXPECT_EQ(number(all.at(1), "LastServeDate"), day(2021, 4, 10));
    EXPECT_EQ(text(all.at(5), "LastFertAction"), QStringLiteral("PD+ (6 weeks)"));
    EXPECT_EQ(text(all.at(5), "LastPDResult"), QStringLiteral("+"));
    EXPECT_EQ(text(all.at(2), "LastFertAction"), QStringLiteral("Dry Off"));
    EXPECT_EQ(number(all.at(2), "LastDryDate"), day(2020, 12, 1));
    EXPECT_EQ(number(all.at(1), "PrevCalvedDate"), day(2020, 1, 10));
    EXPECT_EQ(text(all.at(6), "LastFertDateDiplay"), QString());
    // A weaning counts after the last calving; an animal that never calved
    // has its weaning counted.
    EXPECT_EQ(text(all.at(1), "LastWeanedDate"), QString());
    EXPECT_EQ(number(all.at(7), "LastWeanedDate"), day(2021, 4, 1));
}

// The last events of an animal are the same when the pass goes through the
// candidates only (an animal list of one cow with services and diagnoses,
// one dried off, and one with no events) as over the whole herd.
TEST_F(AniSelectIndividual, LastEventsOfTheCandidatesAsOverTheHerd)
{
    const auto flags = [](clsAniSelectReturns& r) {
        for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.LastHeat, &r.LastPD, &r.LastPDResult, &r.PrevCalved,
                           &r.LastDry, &r.FertilityStatus})
            *flag = true;
    };
    auto herd = builder();
    flags(*herd->Returns);
    const auto all = rows(*herd);
    auto listed = builder();
    flags(*listed->Returns);
    listed->Selection->LSIDNoList = QStringLiteral("1,2,6");
    const auto some = rows(*listed);
    EXPECT_TRUE(baseText().contains(QStringLiteral(" AND LEA.LSIDNo IN (SELECT CandLSID FROM ")));
    ASSERT_EQ(some.size(), 3u);
    for (const char* column : {"LastFertDateSort", "LastFertAction", "LastFertComment", "LastServeDate", "LastHeatDate",
                               "LastPDDate", "LastPDResult", "PrevCalvedDate", "LastDryDate", "FertilityStatus"})
        for (int id : {1, 2, 6}) EXPECT_EQ(text(some.at(id), column), text(all.at(id), column)) << column << " of " << id;
}

// The last fertility event asked for without the last service: the events'
// pass tests each row's item number alone, as the rows are read in stored
// order; its answers are those of the pass that tests the services' usage
// type too.  A heat of an earlier lactation entered after cow 3's calving
// (a larger usage number on an earlier day) is left out, heifer 5 (never
// calved) has her latest event of any day, bull 6 without events none.
TEST_F(AniSelectIndividual, LastFertilityEventReadByTheItemNumberAlone)
{
    use(3, 4, "2019-06-01", "", "late entry");
    use(5, 4, "2020-10-01", "", "bulling");
    auto alone = builder();
    alone->Returns->LastFertilityDate = true;
    const auto one = rows(*alone);
    EXPECT_TRUE(baseText().contains(QStringLiteral("LEU.UseDSID + 0 IN (")));
    EXPECT_EQ(number(one.at(3), "LastFertDateSort"), day(2020, 12, 1));
    EXPECT_EQ(text(one.at(3), "LastFertAction"), QStringLiteral("Inseminate - Bull AI"));
    EXPECT_EQ(number(one.at(5), "LastFertDateSort"), day(2020, 10, 1));
    EXPECT_EQ(text(one.at(5), "LastFertAction"), QStringLiteral("Heat"));
    EXPECT_EQ(text(one.at(5), "LastFertComment"), QStringLiteral("bulling"));
    EXPECT_EQ(text(one.at(6), "LastFertDateDiplay"), QString());
    auto served = builder();
    served->Returns->LastFertilityDate = true;
    served->Returns->LastServe = true;
    const auto both = rows(*served);
    EXPECT_TRUE(baseText().contains(QStringLiteral(" OR LEU.UseDSIDType = 'ZI')")));
    ASSERT_EQ(both.size(), one.size());
    for (const auto& [id, row] : one)
        for (const char* column : {"LastFertDate", "LastFertDateDiplay", "LastFertAction", "LastFertComment"})
            EXPECT_EQ(text(both.at(id), column), text(row, column)) << column << " of " << id;
}

// The description of a negative diagnosis, plain and in the flavour that
// shows an abortion noted in its comment.
// An event row whose item is gone from the items: it is no fertility event
// of any kind the items name; a service by its own usage type is the latest
// service, whose date needs its item (none is shown).  The events' pass
// reads the row's item number without the item joined.
TEST_F(AniSelectIndividual, LastEventsPassOverARowWhoseItemIsGone)
{
    use(1, 999, "2021-05-01");
    use(2, 998, "2021-05-02", "", "", 0, 1, 0, "U", "ZI");
    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    r.LastFertilityDate = true;
    r.LastServe = true;
    r.LastDry = true;
    const auto all = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("AS LEDS ")));
    EXPECT_EQ(number(all.at(1), "LastFertDateSort"), day(2021, 4, 10));
    EXPECT_EQ(text(all.at(1), "LastFertAction"), QStringLiteral("Inseminate - Bull AI"));
    EXPECT_EQ(text(all.at(2), "LastServeDate"), QString());
    EXPECT_EQ(number(all.at(2), "LastFertDateSort"), day(2020, 12, 1));
    EXPECT_EQ(number(all.at(2), "LastDryDate"), day(2020, 12, 1));
}

TEST_F(AniSelectIndividual, NegativeDiagnosisDescription)
{
    use(3, 5, "2021-01-01", "-", "Abort risk");
    auto s = builder();
    s->Returns->LastFertilityDate = true;
    EXPECT_EQ(text(rows(*s).at(3), "LastFertAction"), QStringLiteral("PD (Neg)"));
    g->conPemble = 1;
    EXPECT_EQ(text(rows(*s).at(3), "LastFertAction"), QStringLiteral("PD (Neg - Abort risk)"));
}

TEST_F(AniSelectIndividual, TreatmentsWithdrawalsAndClaims)
{
    auto s = builder("");
    clsAniSelectReturns& r = *s->Returns;
    r.TreatmentRequired = true;
    r.TreatmentToday = true;
    r.QuaranteenStatus = true;
    r.BSPSStatus = true;
    r.RetentionStatus = true;
    const auto all = rows(*s);
    // Cow 1: three days from 30/05; cow 2: starts tomorrow.
    EXPECT_EQ(number(all.at(1), "TreatmentToday"), 1);
    EXPECT_EQ(number(all.at(1), "TreatmentNeeded"), 1);
    EXPECT_EQ(text(all.at(1), "MeatQuarantine"), QStringLiteral("10/06/21"));
    EXPECT_EQ(text(all.at(1), "MilkQuarantine"), QStringLiteral("05/06/21"));
    // Each shown date's companion is the date itself, for sorting; none is 0.
    EXPECT_EQ(number(all.at(1), "MeatQuarantineSort"), day(2021, 6, 10));
    EXPECT_EQ(number(all.at(1), "MilkQuarantineSort"), day(2021, 6, 5));
    EXPECT_EQ(number(all.at(3), "MeatQuarantineSort"), 0);
    EXPECT_EQ(number(all.at(2), "TreatmentToday"), 0);
    EXPECT_EQ(number(all.at(2), "TreatmentNeeded"), 1);
    EXPECT_EQ(text(all.at(3), "MeatQuarantine"), QString());
    EXPECT_EQ(number(all.at(3), "TreatmentNeeded"), 0);
    // A suckler claim 5 months ago is retained 6 months; a first claim 3
    // months ago only 2.
    EXPECT_EQ(text(all.at(6), "BSPSStatus"), QStringLiteral("S"));
    EXPECT_EQ(text(all.at(6), "BSPSDesc"), QStringLiteral("Suckler Claim"));
    EXPECT_EQ(text(all.at(6), "BSPSRetained"), QStringLiteral("01/07/21"));
    EXPECT_EQ(number(all.at(6), "BSPSRetainedSort"), day(2021, 7, 1));
    EXPECT_EQ(text(all.at(7), "BSPSDesc"), QStringLiteral("1st Claim"));
    EXPECT_EQ(text(all.at(7), "BSPSRetained"), QString());
    EXPECT_EQ(number(all.at(7), "BSPSRetainedSort"), 0);
    EXPECT_EQ(text(all.at(1), "BSPSStatus"), QStringLiteral(" "));
}

// Each scheme status has its name, the highest claim of an animal counting;
// a claim of no known kind, or an animal without usage rows, has none.
TEST_F(AniSelectIndividual, SchemeStatusNames)
{
    animal(30, "B1", "UK100030", "30", "C", "2019-01-01");
    const struct {
        std::vector<const char*> claims;
        const char* status;
        const char* name;
    } cases[] = {
        {{"P"}, "P", "Passport"},           {{"1"}, "1", "1st Claim"},      {{"2"}, "2", "2nd Claim"},
        {{"B"}, "B", "Bull Claim"},         {{"S"}, "S", "Suckler Claim"},  {{"C"}, "C", "CPP12"},
        {{"X"}, " ", ""},                   {{"1", "B", "P"}, "B", "Bull Claim"},
    };
    for (const auto& c : cases) {
        run("DELETE FROM Usage WHERE UseType = 'S'");
        for (const char* claim : c.claims) use(6, 0, "2021-01-01", claim, "", 0, 1, 0, "S");
        auto s = builder("");
        s->Returns->BSPSStatus = true;
        const auto all = rows(*s);
        EXPECT_EQ(text(all.at(6), "BSPSStatus"), QString::fromLatin1(c.status)) << c.claims.back();
        EXPECT_EQ(text(all.at(6), "BSPSDesc"), QString::fromLatin1(c.name)) << c.claims.back();
        EXPECT_EQ(text(all.at(30), "BSPSStatus"), QStringLiteral(" "));
        EXPECT_EQ(text(all.at(30), "BSPSDesc"), QString());
    }
}

TEST_F(AniSelectIndividual, WeightsAndSaleWeights)
{
    auto s = builder("");
    clsAniSelectReturns& r = *s->Returns;
    r.DLWG(true);
    r.LastSLWeight = true;
    r.DestinationData = true;
    const auto all = rows(*s);
    EXPECT_EQ(number(all.at(5), "FirstLWeight"), 100);
    EXPECT_EQ(number(all.at(5), "LWeight"), 200);
    EXPECT_EQ(text(all.at(5), "FirstLWeightComment"), QStringLiteral("first"));
    EXPECT_EQ(text(all.at(5), "DLWG"), QStringLiteral("0.66"));   // 100 kg in 152 days
    // No gain from one weighing, two on one day, or none.
    use(7, 3, "2021-01-01", "", "", 80);
    use(7, 3, "2021-01-01", "", "", 90);
    const auto more = rows(*s);
    for (int animal : {4, 7, 1}) EXPECT_EQ(text(more.at(animal), "DLWG"), QString()) << animal;
    EXPECT_EQ(text(more.at(5), "DLWG"), QStringLiteral("0.66"));
    // The last live weight within 30 days of the departure is the sale weight.
    EXPECT_EQ(number(all.at(4), "SLWeight"), 600);
    EXPECT_EQ(number(all.at(6), "SLWeight"), 0);
    EXPECT_EQ(text(all.at(6), "SLWeightDate"), QString());
    EXPECT_EQ(number(all.at(4), "DestNAIDNumeric"), 2);
    EXPECT_EQ(text(all.at(1), "DestName"), QStringLiteral(" "));
}

// The sale weight of an animal gone without a weighing, and of one weighed
// within 30 days after leaving (the days apart either way).
TEST_F(AniSelectIndividual, SaleWeightWithoutAWeighingOrWeighedAfterLeaving)
{
    run("UPDATE Movements SET MoveLastType = 'P' WHERE MoveLSID = 11");
    move(11, "SM", "2021-05-01", "YE", "Y", 2);
    use(6, 3, "2021-04-20", "", "after", 950);
    auto s = builder("");
    s->Returns->LastSLWeight = true;
    const auto all = rows(*s);
    // Without a weighing every sale weight column is 0 (not a blank).
    for (const char* column : {"SLWeight", "SLWeightDate", "SLWeightGrade", "SLWeightComment"})
        EXPECT_EQ(text(all.at(11), column), QStringLiteral("0")) << column;
    EXPECT_EQ(number(all.at(6), "SLWeight"), 950);
    EXPECT_EQ(number(all.at(6), "SLWeightDate"), day(2021, 4, 20));
    EXPECT_EQ(text(all.at(6), "SLWeightComment"), QStringLiteral("after"));
    EXPECT_EQ(number(all.at(4), "SLWeight"), 600);
}

// Where every animal has one arrival, one final departure and one location
// group, the base query's rows are one an animal and it takes no First of
// them; an animal with a second row of any of them brings First back, and
// the animal's first row is the one shown.
TEST_F(AniSelectIndividual, LookupsOfSeveralRowsKeepTheFirstRow)
{
    auto build = [&] { return builderWithMoves(); };
    auto s = build();
    const auto before = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive)) << baseText().left(600).toStdString();
    const QString arrival = text(before.at(1), "DateOnFarm");
    const QString group = text(before.at(1), "SLGDesc");

    struct Case {
        const char* name;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"second arrival", [&] { move(1, "P", "2016-06-01", "B", "", 1); }},
        {"second group of the number", [&] { run("INSERT INTO StockLocGroup VALUES ('S', 1, 'Ewe flock')"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add();
        auto again = build();
        const auto after = rows(*again);
        EXPECT_TRUE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(text(after.at(1), "DateOnFarm"), arrival);
        EXPECT_EQ(text(after.at(1), "SLGDesc"), group);
    }
}

// The rows read for the last calving's comment and for the last negative
// diagnosis or abortion are among those of the wider test (every fertility
// row from the last calving on), so that their own tests are left out of the
// rows read; the values stay those of the formulas: the comment of the
// calving on the last calving day, the latest negative diagnosis or abortion
// since it, and for a heifer without calvings (no last calving) her
// negative diagnosis, every row of hers read.
TEST_F(AniSelectIndividual, RowTestsCoveredByTheLastCalvingOnwardsAreLeftOut)
{
    use(3, 5, "2020-11-15", "-");
    use(3, 6, "2020-12-15");
    use(3, 5, "2020-05-01", "-");
    use(5, 5, "2020-10-01", "-");
    auto s = builder();
    s->Returns->LastCalved = true;
    s->Returns->InCalf = true;
    s->Returns->FertilityStatus = true;
    const auto all = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("(UsageUsage.UseDate = Calvings.LastCalved)"))) << baseText().toStdString();
    EXPECT_FALSE(baseText().contains(QStringLiteral("and UsageUsage.UseSubType = '-') OR (UsageUsage.UseDSID IN (")));
    EXPECT_EQ(text(all.at(1), "LastCalvedComment"), QStringLiteral("Easy"));
    EXPECT_EQ(number(all.at(3), "NewLastOutFertDate"), day(2020, 12, 15));
    EXPECT_EQ(number(all.at(5), "NewLastOutFertDate"), day(2020, 10, 1));
    EXPECT_EQ(number(all.at(1), "NewLastOutFertDate"), 0);
}

// With the final departure the one kind of move joined, its moves are
// counted by animal: one departure each takes no First; a second departure
// of one animal brings First back, and the animal shows its first one.
TEST_F(AniSelectIndividual, ASecondDepartureOfOneAnimalKeepsItsFirstRow)
{
    auto build = [&] {
        auto s = builder();
        s->Returns->DestinationData = true;
        return s;
    };
    auto s = build();
    const auto before = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive)) << baseText().left(600).toStdString();
    EXPECT_EQ(number(before.at(6), "DestNAIDNumeric"), 2);

    move(6, "S", "2021-06-01", "YE", "Y", 3);
    auto again = build();
    const auto after = rows(*again);
    EXPECT_TRUE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(text(after.at(6), "DateOffFarm"), text(before.at(6), "DateOffFarm"));
    EXPECT_EQ(number(after.at(6), "DestNAIDNumeric"), 2);
}

// With the arrival and the final departure joined, a second departure of
// one animal brings First back as a second arrival does; the animal shows
// its first departure.
TEST_F(AniSelectIndividual, ASecondDepartureWithTheArrivalsJoinedKeepsTheFirstRow)
{
    auto build = [&] { return builderWithMoves(); };
    auto s = build();
    const auto before = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
    move(6, "S", "2021-06-01", "YE", "Y", 3);
    auto again = build();
    const auto after = rows(*again);
    EXPECT_TRUE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(text(after.at(6), "DateOffFarm"), text(before.at(6), "DateOffFarm"));
    EXPECT_EQ(number(after.at(6), "DestNAIDNumeric"), 2);
    EXPECT_EQ(text(after.at(6), "DateOnFarm"), text(before.at(6), "DateOnFarm"));
}

// With the arrival and the final departure joined, each move's kinds are
// read from its last type as the engine's Like reads them (case-blind, a type
// of both kinds counting for both): only a second move of one kind for one
// animal brings First back, and the animal shows its first moves.
TEST_F(AniSelectIndividual, TheKindsOfAMoveAreThoseItsLastTypeMatches)
{
    auto build = [&] { return builderWithMoves(); };
    auto plain = build();
    const auto before = rows(*plain);
    ASSERT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
    // (Animals 4 and 6 have moved on "P" and off "SM"; animal 5 on "PM" alone.)
    const struct {
        int animal;
        const char* lastType;
        bool first;
    } cases[] = {{4, "sm", true},  {6, "pS", true}, {5, "Ps", true},     {5, "s", false},
                 {4, "XM", false}, {4, "", false},  {4, nullptr, false}};   // (nullptr: a Null last type)
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.animal) + " " + (c.lastType ? c.lastType : "Null"));
        move(c.animal, c.lastType ? c.lastType : "S", "2022-02-01", "YE", "Y", 3);
        if (!c.lastType) run(QStringLiteral("UPDATE Movements SET MoveLastType = Null WHERE MoveDate = %1").arg(d("2022-02-01")));
        auto s = build();
        const auto after = rows(*s);
        EXPECT_EQ(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive), c.first);
        ASSERT_EQ(after.size(), before.size());
        // Animals 4 and 6 show their first arrival and departure still.
        if (c.animal != 5) {
            for (const char* column : {"DateOnFarm", "DateOffFarm", "DestNAIDNumeric"})
                EXPECT_EQ(text(after.at(c.animal), column), text(before.at(c.animal), column)) << column;
        }
        run(QStringLiteral("DELETE FROM Movements WHERE MoveDate = %1").arg(d("2022-02-01")));
    }
}

// Two sex rows of one code that fit a kind of animal bring First back only
// where an animal of that kind has that sex; the heifer keeps the first
// row's description.
TEST_F(AniSelectIndividual, TwoSexRowsOfOneCodeKeepTheFirstRowOnlyWhereAnAnimalHasIt)
{
    auto s = builder();
    const auto before = rows(*s);
    EXPECT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));

    run("INSERT INTO Sex VALUES ('B', 'Q', 'F', 'Spare')");
    run("INSERT INTO Sex VALUES ('B', 'q', 'F', 'Spare too')");
    auto unused = builder();
    ASSERT_EQ(rows(*unused).size(), before.size());
    EXPECT_FALSE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));

    run("INSERT INTO Sex VALUES ('B', 'h', 'F', 'Young heifer')");
    auto again = builder();
    const auto after = rows(*again);
    EXPECT_TRUE(baseText().contains(QStringLiteral("first("), Qt::CaseInsensitive));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(text(after.at(11), "SexDesc"), QStringLiteral("Heifer"));
}

// The move look-ups no column, condition or other join reads are left out,
// and an animal with several moves of such a kind keeps its one row and its
// values; a look-up read by a column, a condition or a join stays.
TEST_F(AniSelectIndividual, UnreadMoveLookupsAreLeftOut)
{
    auto build = [&](int status = 0) {
        auto s = builder();
        s->Returns->DestinationData = true;
        s->Returns->CurrentStatus = true;
        s->Returns->LactNo = true;
        s->Selection->Status = status;
        return s;
    };
    auto s = build();
    const auto before = rows(*s);
    for (const char* absent : {"AS MoveOn ", "AS MoveLast ", "AS CustomersLast ", "AS InvoicePurch ", "AS CustomersPurch "})
        EXPECT_FALSE(baseText().contains(QString::fromLatin1(absent))) << absent;
    EXPECT_TRUE(baseText().contains(QStringLiteral("AS CustomersOff ")));
    EXPECT_EQ(baseText().count(QLatin1Char('(')), baseText().count(QLatin1Char(')')));

    // A second arrival and a second main move of the sold cow.
    move(4, "P", "2016-06-01", "B", "", 1);
    move(4, "M", "2017-06-01", "B", "", 1);
    auto again = build();
    const auto after = rows(*again);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, row] : before)
        for (const auto& [column, value] : row)
            EXPECT_EQ(text(after.at(id), column.toLatin1().constData()), text(row, column.toLatin1().constData()))
                << "animal " << id << " " << column.toStdString();

    // Read by the arrival columns and by the condition on the holding.
    auto arrival = builder();
    arrival->Returns->SourceData = true;
    rows(*arrival);
    for (const char* kept : {"AS MoveOn ", "AS InvoicePurch ", "AS CustomersPurch "})
        EXPECT_TRUE(baseText().contains(QString::fromLatin1(kept))) << kept;
    auto onFarm = build(ASL_ON_FARM);
    rows(*onFarm);
    for (const char* kept : {"AS MoveLast ", "AS CustomersLast "})
        EXPECT_TRUE(baseText().contains(QString::fromLatin1(kept))) << kept;
}

// With no heat, diagnosis or weaning items at all the other events of the
// lactation are still found, and the missing kinds give nothing.
TEST_F(AniSelectIndividual, LastEventsWithoutItemsOfAKind)
{
    run("DELETE FROM Deadstock WHERE DSFixed IN ('H', 'P', 'W')");
    auto s = builder("");
    clsAniSelectReturns& r = *s->Returns;
    r.LastServe = true;
    r.LastHeat = true;
    r.LastPDResult = true;
    r.LastWeaned = true;
    const auto all = rows(*s);
    EXPECT_EQ(number(all.at(1), "LastServeDate"), day(2021, 4, 10));
    EXPECT_EQ(text(all.at(5), "LastPDResult"), text(all.at(6), "LastPDResult"));
    EXPECT_EQ(text(all.at(7), "LastWeanedDate"), QString());
}

// A column worked out from other columns works on its own, giving what it
// gives beside them, and leaves the caller's flags as they were.
TEST_F(AniSelectIndividual, DerivedColumnsWorkOnTheirOwn)
{
    struct Case {
        const char* name;
        void (*set)(clsAniSelectReturns&);
    };
    const Case cases[] = {
        {"sale weight alone", [](clsAniSelectReturns& r) { r.LastSLWeight = true; }},
        {"sale weight with the departure", [](clsAniSelectReturns& r) { r.LastSLWeight = r.DestinationData = true; }},
        {"days on the farm alone", [](clsAniSelectReturns& r) {
             r.DaysOnFarm(true);
             r.SourceData = r.DestinationData = false;
         }},
        {"days on the farm without the departure", [](clsAniSelectReturns& r) {
             r.DaysOnFarm(true);
             r.DestinationData = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = builder("");
        c.set(*s->Returns);
        const clsAniSelectReturns before = *s->Returns;
        const auto all = rows(*s);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(s->Returns->SourceData, before.SourceData);
        EXPECT_EQ(s->Returns->DestinationData, before.DestinationData);
        EXPECT_EQ(s->Returns->LastLWeight, before.LastLWeight);
        if (before.LastSLWeight) {
            EXPECT_EQ(number(all.at(4), "SLWeight"), 600);
            EXPECT_EQ(number(all.at(6), "SLWeight"), 0);
            EXPECT_EQ(text(all.at(6), "SLWeightDate"), QString());
        } else {
            EXPECT_EQ(number(all.at(4), "DaysOnFarm"), day(2021, 5, 1) - day(2015, 1, 1));
        }
    }
}

TEST_F(AniSelectIndividual, ParentsAndOffspring)
{
    auto s = builder("");
    s->Selection->IncludeReference = true;
    clsAniSelectReturns& r = *s->Returns;
    r.DamDetail = true;
    r.GenDamDetail = true;
    r.SireDetail = true;
    r.NoOfOffspring = true;
    const auto all = rows(*s);
    // The placeholder dam is shown but not her breed.
    EXPECT_EQ(number(all.at(8), "DamLSID"), 9);
    EXPECT_EQ(text(all.at(8), "DamEarTag"), QStringLiteral("Unknown Dam"));
    EXPECT_EQ(text(all.at(8), "DamBrdCode"), QString());
    EXPECT_EQ(text(all.at(7), "DamBrdCode"), QStringLiteral("HO"));
    // A genetic dam who is the dam counts as absent.
    EXPECT_EQ(number(all.at(7), "GenDamLSID"), 0);
    EXPECT_EQ(text(all.at(7), "GenDamEarTag"), QString());
    EXPECT_EQ(number(all.at(8), "GenDamLSID"), 1);
    EXPECT_EQ(text(all.at(8), "GenDamBrdDesc"), QStringLiteral("Holstein"));
    EXPECT_EQ(number(all.at(7), "SireLSID"), 6);
    EXPECT_EQ(number(all.at(1), "SireLSID"), 0);
    // Offspring by genetic dam for a cow, by sire for a bull.
    EXPECT_EQ(number(all.at(1), "NoHeiferCalves"), 2);
    EXPECT_EQ(number(all.at(1), "NoBullCalves"), 1);
    EXPECT_EQ(number(all.at(6), "NoHeiferCalves"), 1);
    EXPECT_EQ(number(all.at(6), "NoBullCalves"), 1);
    // None counts 0; a calf of a sex the herd does not know counts for neither.
    EXPECT_EQ(number(all.at(2), "NoHeiferCalves"), 0);
    EXPECT_EQ(number(all.at(2), "NoBullCalves"), 0);
    animal(12, "B1", "UK100012", "12", "X", "2021-02-01", 2, 2, 6);
    // A calf of a sire the herd does not hold counts for her genetic dam
    // alone.
    animal(13, "B1", "UK100013", "13", "H", "2021-03-01", 1, 1, 99);
    const auto more = rows(*s);
    EXPECT_EQ(number(more.at(6), "NoHeiferCalves"), 1);
    EXPECT_EQ(number(more.at(6), "NoBullCalves"), 1);
    EXPECT_EQ(number(more.at(2), "NoHeiferCalves"), 0);
    EXPECT_EQ(number(more.at(1), "NoHeiferCalves"), 3);
    EXPECT_EQ(number(more.at(1), "NoBullCalves"), 1);
    // The placeholder sire, its tag written in any case, is shown but not
    // his breed, beside the placeholder dam.
    animal(14, "B1", "unknown SIRE", "", "B", "2000-01-01", 0, 0, 0, "R");
    animal(15, "B1", "UK100015", "15", "H", "2021-04-01", 9, 1, 14);
    const auto placeholders = rows(*s);
    EXPECT_EQ(number(placeholders.at(15), "SireLSID"), 14);
    EXPECT_EQ(text(placeholders.at(15), "SireEarTag"), QStringLiteral("unknown SIRE"));
    EXPECT_EQ(text(placeholders.at(15), "SireBrdCode"), QString());
    EXPECT_EQ(text(placeholders.at(15), "DamBrdCode"), QString());
    EXPECT_EQ(text(placeholders.at(15), "GenDamBrdCode"), QStringLiteral("HO"));
    EXPECT_EQ(text(placeholders.at(7), "SireBrdCode"), QStringLiteral("HO"));
    // With no dam on record (Null) the genetic dam is shown, with her breed;
    // with another dam too.
    db->Execute(QStringLiteral("UPDATE Livestock SET LSDamID = Null WHERE LSIDNo = 13"), jet::dbFailOnError);
    db->Execute(QStringLiteral("UPDATE Livestock SET LSDamID = 9 WHERE LSIDNo = 12"), jet::dbFailOnError);
    const auto noDam = rows(*s);
    EXPECT_EQ(number(noDam.at(13), "GenDamLSID"), 1);
    EXPECT_EQ(text(noDam.at(13), "GenDamBrdDesc"), QStringLiteral("Holstein"));
    EXPECT_EQ(number(noDam.at(12), "GenDamLSID"), 2);
    EXPECT_EQ(number(noDam.at(7), "GenDamLSID"), 0);
}

// Where every join gives each animal at most one row (look-ups on unique
// keys, per-animal tables grouped by the animal, the look-ups the data set
// holds one row of each), the base query puts its rows in the numbers'
// order in place of grouping them: the same rows, in that order.  A look-up
// whose key is not unique keeps the grouping.
TEST_F(AniSelectIndividual, AnimalsOfOneRowEachAreOrderedInPlaceOfGrouped)
{
    for (const char* index : {"CREATE UNIQUE INDEX LSIDNo ON Livestock (LSIDNo)",
                              "CREATE UNIQUE INDEX BrdIndex ON Breed (BrdCode, BrdLiveType)",
                              "CREATE UNIQUE INDEX ClrIndex ON Colour (ClrCode, ClrLiveType)",
                              "CREATE UNIQUE INDEX STType ON StockTypes (STType)",
                              "CREATE UNIQUE INDEX InvID ON Invoice (InvID)", "CREATE UNIQUE INDEX NAID ON Customers (NAID)",
                              "CREATE UNIQUE INDEX MAID ON MilkAn (MAID)", "CREATE UNIQUE INDEX MROLSID ON MROLineNos (MROLSID)"})
        run(index);
    const auto grouped = [this](QString text) {
        text.replace(text.lastIndexOf(QStringLiteral("ORDER BY")), 8, QStringLiteral("GROUP BY"));
        return selectiondump::Rows(*db, text);
    };
    std::vector<long> plainIds;
    for (const bool everyColumn : {false, true}) {
        auto s = builder("");
        s->Selection->IncludeReference = true;
        if (everyColumn) selectiondump::EveryColumnFlag(*s->Returns);
        else s->Returns->SourceData = s->Returns->DestinationData = s->Returns->LastCalved = true;
        const QString sql = s->sql();
        const QString base = baseText();
        ASSERT_TRUE(base.trimmed().endsWith(QStringLiteral("ORDER BY    Livestock.LSIDNo"))) << everyColumn;
        // The usage table of the formulas, a row for every animal, is read
        // first and joined to its animal: the rows of the grouped query with
        // the table joined after the animals.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" FROM \\(+SELECT Livestock\\.LSIDNo AS XLSID")).match(base).hasMatch());
        const QString joinedAfter = aniselect::UsageTableJoinedAfterTheAnimals(base);
        EXPECT_NE(joinedAfter, base);
        EXPECT_EQ(selectiondump::Rows(*db, base), grouped(joinedAfter)) << everyColumn;
        // Read as the selection hands it on: one row an animal, in order,
        // the same animals whichever columns are asked.
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        std::vector<long> ids;
        for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(vb::CLng(rs->Fields(QStringLiteral("XLSIDNo")).Value()));
        rs->Close();
        EXPECT_EQ(ids.size(), rows(*s).size());
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && std::adjacent_find(ids.begin(), ids.end()) == ids.end());
        if (everyColumn) EXPECT_EQ(ids, plainIds);
        else plainIds = ids;
    }
    // Two breeds of one code and kind: grouped again, each animal once.
    run("DROP INDEX BrdIndex ON Breed");
    run("INSERT INTO Breed SELECT TOP 1 * FROM Breed WHERE BrdCode = 'HO'");
    auto s = builder("");
    s->Selection->IncludeReference = true;
    s->Returns->SourceData = true;
    const auto all = rows(*s);
    EXPECT_TRUE(baseText().trimmed().endsWith(QStringLiteral("GROUP BY    Livestock.LSIDNo")));
    EXPECT_EQ(all.size(), 11u);
}

TEST_F(AniSelectIndividual, LatestTBTestTakesTheGravestResultOfTheLatestDate)
{
    auto s = builder();
    s->Returns->TBTesting = true;
    const auto all = rows(*s);
    // Clear on the latest date after a positive the day before.
    EXPECT_EQ(text(all.at(1), "TBLastTestResult"), QStringLiteral("-"));
    EXPECT_EQ(text(all.at(1), "TBLastTestResultOperatorName"), QStringLiteral("Vet One"));
    EXPECT_EQ(text(all.at(1), "TBLastTestResultComment"), QStringLiteral("clear"));
    EXPECT_EQ(number(all.at(1), "TBLatestMDDateLong"), day(2021, 3, 1) + 59);
    // Clear and positive on one date.
    EXPECT_EQ(text(all.at(2), "TBLastTestResult"), QStringLiteral("+"));
    EXPECT_EQ(text(all.at(2), "TBLastTestResultOperatorName"), QStringLiteral("Vet Two"));
    EXPECT_EQ(text(all.at(2), "TBLastTestResultComment"), QStringLiteral("pos"));
    EXPECT_EQ(number(all.at(2), "TBLatestMDDateLong"), 0);
    EXPECT_EQ(text(all.at(2), "TBLatestMDDateDisp"), QString());
    // Never tested: 42 days after birth.
    EXPECT_EQ(number(all.at(5), "TBLatestMDDateLong"), day(2019, 1, 1) + 42);
    EXPECT_NE(number(all.at(5), "TBRestrict"), 0);
}

TEST_F(AniSelectIndividual, MilkRecordingIdentityConditionScoreAndStatusText)
{
    struct Case {
        MRO_MROID_RETURN mroid;
        const char* lineNumbered;
        const char* unnumbered;
    };
    for (const Case& c : {Case{MRO_ID_ONLY, "0007", ""}, Case{MRO_WITH_MCODE, "0007", "2"}, Case{MRO_MCODE_ONLY, "1", "2"}}) {
        SCOPED_TRACE(int(c.mroid));
        auto s = builder();
        s->Returns->MROID = c.mroid;
        const auto all = rows(*s);
        EXPECT_EQ(text(all.at(1), "XLSMROID"), QString::fromLatin1(c.lineNumbered));
        EXPECT_EQ(text(all.at(2), "XLSMROID"), QString::fromLatin1(c.unnumbered));
    }

    auto s = builder();
    s->Returns->ConditionScore = true;
    s->Returns->CurrentStatus = true;
    const auto all = rows(*s);
    EXPECT_EQ(number(all.at(1), "LastConditionScore"), 2.5);
    EXPECT_EQ(number(all.at(2), "LastConditionScore"), 3);   // a cow never scored
    EXPECT_EQ(number(all.at(6), "LastConditionScore"), 0);   // a bull
    EXPECT_EQ(text(all.at(1), "CurrentStatus"), QStringLiteral("Alive"));
    EXPECT_EQ(text(all.at(4), "CurrentStatus"), QStringLiteral("Sold"));
    EXPECT_EQ(text(all.at(6), "CurrentStatus"), QStringLiteral("Dead"));
}

// The status criteria on the final departure and on the status date.
TEST_F(AniSelectIndividual, StatusConditions)
{
    auto ids = [&](clsAniSelectSQL& s) {
        QList<int> out;
        for (const auto& [id, row] : rows(s)) out << id;
        return out;
    };
    auto sold = builder();
    sold->Selection->Status = ASL_SOLD;
    EXPECT_EQ(ids(*sold), QList<int>({4}));
    auto dead = builder();
    dead->Selection->Status = ASL_DEAD;
    EXPECT_EQ(ids(*dead), QList<int>({6}));
    auto both = builder();
    both->Selection->Status = ASL_SOLD_DEAD;
    EXPECT_EQ(ids(*both), QList<int>({4, 6}));

    // On the farm: the latest main movement went to one of the farm's holdings.
    auto onFarm = builder("");
    onFarm->Selection->Status = ASL_ON_FARM;
    EXPECT_EQ(ids(*onFarm), QList<int>({1, 2, 3, 5, 7, 8, 10, 11}));
    EXPECT_TRUE(baseText().contains(QStringLiteral("Customers AS CustomersLast")));

    // On 01/04/2021 the cow sold in May was still on the farm; the bull died that day.
    auto then = builder();
    then->Selection->DateStatusAt = QStringLiteral("01/04/2021");
    EXPECT_EQ(ids(*then), QList<int>({1, 2, 3, 4, 5, 7, 8, 11}));
    auto soldBy = builder();
    soldBy->Selection->DateStatusAt = QStringLiteral("01/06/2021");
    soldBy->Selection->StatusAtDate(ASL_SOLD);
    EXPECT_EQ(ids(*soldBy), QList<int>({4}));
    auto any = builder();
    any->Selection->DateStatusAt = QStringLiteral("01/06/2021");
    any->Selection->StatusAtDate(ASL_UNKNOWN);
    EXPECT_EQ(ids(*any).size(), 9);
    EXPECT_TRUE(baseText().contains(QStringLiteral("MoveStatusAtDate")));
}

// The routine's own conditions on the stock type and the management code.
TEST_F(AniSelectIndividual, StockTypeAndLineNumberConditions)
{
    struct Case {
        const char* name;
        const char* type;
        void (*set)(clsAniSelectSQL&);
        const char* condition;
        QList<int> ids;
    };
    const Case cases[] = {
        {"TB stock types", "", [](clsAniSelectSQL& s) { s.Selection->LSIDTypeTB = true; },
         "(StockTypes.STNoLocs > 0 AND StockTypes.STNoLocs <= 3)", {1, 2, 3, 4, 5, 6, 7, 8, 11}},
        {"dairy cattle", "B", [](clsAniSelectSQL& s) { s.Selection->DairyOnly = true; }, "NOT StockTypes.STBNoFlag",
         {1, 2, 3, 4, 5, 6, 7, 8, 11}},
        {"individually recorded", "", [](clsAniSelectSQL& s) { s.Selection->IndividualOnly = true; },
         "iif(left(Livestock.LSIDType,1) = 'B',TRUE,StockTypes.STBNoFlag) = TRUE", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
        {"individual sheep", "S", [](clsAniSelectSQL& s) { s.IndividualStyle = true; }, "(StockTypes.STBNoFlag = TRUE)",
         {10}},
        {"numeric line numbers", "", [](clsAniSelectSQL& s) { s.Selection->NumericLineNo = true; },
         "isnumeric(Livestock.LSMgtCode)", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
    };
    run("UPDATE StockTypes SET STNoLocs = 0 WHERE STType = 'S1'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = builder(c.type);
        c.set(*s);
        QList<int> ids;
        for (const auto& [id, row] : rows(*s)) ids << id;
        EXPECT_EQ(ids, c.ids);
        const QString base = baseText();
        EXPECT_TRUE(base.contains(QString::fromLatin1(c.condition))) << base.mid(base.indexOf(" WHERE ")).toStdString();
        EXPECT_TRUE(base.contains(QStringLiteral("LEFT JOIN StockTypes ON")) || c.set == cases[4].set);
    }
}

TEST_F(AniSelectIndividual, UnknownBreedShowsQuestionMarks)
{
    run("UPDATE Livestock SET LSBreed = 'ZZ' WHERE LSIDNo = 11");
    auto s = builder();
    const auto all = rows(*s);
    EXPECT_EQ(text(all.at(11), "BrdOfficial"), QStringLiteral("???"));
    EXPECT_EQ(text(all.at(11), "BrdDesc"), QStringLiteral("?????"));
    EXPECT_EQ(text(all.at(11), "BrdNMREqu"), QStringLiteral("??"));
    EXPECT_EQ(text(all.at(1), "BrdOfficial"), QStringLiteral("HOL"));

    // The ADO form keeps the question marks through its conversion.
    s->ADOQuery = true;
    s->sql();
    const QString base = baseText();
    EXPECT_TRUE(base.contains(QStringLiteral("'?\?\?',Breed.BrdEngEqu) AS BrdOfficial"))) << base.left(900).toStdString();
    EXPECT_TRUE(base.contains(QStringLiteral("'?\?\?\?\?',Breed.BrdDesc) AS BrdDesc")));
}

TEST_F(AniSelectIndividual, AnimalListTakesNumbersOnly)
{
    auto s = builder();
    s->Selection->LSIDNoList = QStringLiteral("1,2");
    s->Selection->Status = ASL_SOLD;   // not applied with a list alone
    const auto all = rows(*s);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(baseText().contains(QStringLiteral("Livestock.LSIDNo IN (1,2)")));

    auto bad = builder();
    bad->Selection->LSIDNoList = QStringLiteral("1) OR (1=1");
    EXPECT_THROW(bad->sql(), vb::Error);
}

} // namespace

// The last milk recording of each cow: the figures of her latest recording
// date only, blank for a cow never recorded.
TEST_F(AniSelectIndividual, LastMilkRecordingOfEachCow)
{
    auto s = builder();
    s->Returns->MilkDetail = true;
    const auto all = rows(*s);
    EXPECT_EQ(text(all.at(1), "LastRecordingDate"), QStringLiteral("01/03/21"));
    EXPECT_EQ(text(all.at(1), "LastRecordingYield"), QStringLiteral("30.00"));
    EXPECT_EQ(text(all.at(1), "LastRecordingFat"), QStringLiteral("4.00"));
    EXPECT_EQ(text(all.at(1), "LastRecordingProtein"), QStringLiteral("3.30"));
    EXPECT_EQ(text(all.at(1), "LastRecordingCellCount"), QStringLiteral("0"));
    EXPECT_EQ(text(all.at(2), "LastRecordingDate"), QString());
    EXPECT_EQ(text(all.at(2), "LastRecordingYield"), QString());
}

// The last recording with a cell count counts from the latest calving on
// (the calving day itself too); a recording without a cell count, one before
// the latest calving and one of an animal that never calved give none.
TEST_F(AniSelectIndividual, LastCellCountFromTheLatestCalvingOn)
{
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (1, #12/01/2020#, 300)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (2, #02/01/2020#, 400)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (2, #04/01/2020#, 0)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (3, #06/01/2020#, 80)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (5, #01/01/2021#, 99)");
    // Two with a cell count from the latest calving on: the later one.
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (4, #07/01/2020#, 120)");
    run("INSERT INTO MilkAn (MALSID, MADate, MACellCount) VALUES (4, #08/01/2020#, 90)");
    auto s = builder();
    s->Returns->LastSCCRec = true;
    const auto all = rows(*s);
    const struct {
        int animal;
        double date;
        const char* cellCount;
    } cases[] = {
        {1, day(2021, 2, 1), "150"},
        {2, -1, ""},
        {3, day(2020, 6, 1), "80"},
        {4, day(2020, 8, 1), "90"},
        {5, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animal);
        if (c.date < 0) EXPECT_EQ(text(all.at(c.animal), "LastSCCDate"), QString());
        else EXPECT_EQ(number(all.at(c.animal), "LastSCCDate"), c.date);
        EXPECT_EQ(text(all.at(c.animal), "LastSCCCellCount"), QString::fromLatin1(c.cellCount));
    }
}

// Milking state on the status date: the latest suspension since the latest
// calving decides "Y" or "N" by the least mark of that day's suspensions;
// drying off after the calving, or a suspension, makes a calved cow dry.
TEST_F(AniSelectIndividual, MilkingSuspendedByTheLatestSuspensionSinceCalving)
{
    // A suspension (item 11) with its mark, Null for none.
    auto suspend = [&](int id, const char* date, const char* mark) {
        run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseDSLoc, UseType, UseSubType, UseDate, UseDSIDType, "
                           "UseNAID, UseDesc, UseQtyPerDay, UseDays, UseBatchNo, UseAddInfo1) VALUES (%1, 11, 0, 'U', '', "
                           "%2, '', 0, '', 0, 1, '', %3)")
                .arg(id)
                .arg(d(date), QString::fromLatin1(mark)));
    };
    for (int id = 20; id <= 30; ++id) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)),
               id == 27 ? "H" : "C", "2017-01-01");
        move(id, "PM", "2017-01-01", "B", "", 1);
        if (id != 27) use(id, 1, "2021-01-10");
    }
    suspend(20, "2021-02-01", "1");   // a later suspension with mark 0 decides
    suspend(20, "2021-03-01", "0");
    suspend(21, "2021-03-01", "1");   // two on one day: the least mark
    suspend(21, "2021-03-01", "0");
    suspend(22, "2021-03-01", "1");
    suspend(22, "2021-03-01", "2");
    suspend(23, "2021-03-01", "Null");   // no mark
    suspend(24, "2021-03-01", "Null");   // no mark beside a mark
    suspend(24, "2021-03-01", "1");
    suspend(25, "2020-12-01", "1");   // before the latest calving
    suspend(26, "2021-01-10", "1");   // on the calving day
    suspend(27, "2021-03-01", "1");   // never calved
    use(28, 2, "2021-02-01");         // dried off, then a suspension marked 0
    suspend(28, "2021-03-01", "0");
    suspend(29, "2021-07-01", "1");   // after the status date, as is a calving
    use(29, 1, "2021-06-15");
    use(30, 2, "2021-01-10");         // dried off on the calving day

    auto s = builder();
    s->Returns->MilkStatus = true;
    s->Returns->MilkingSuspended = true;
    struct Case {
        int id;
        const char* suspended;
        const char* milk;
    };
    const Case today[] = {{20, "N", "M"}, {21, "N", "M"}, {22, "Y", "D"}, {23, "N", "M"}, {24, "Y", "D"}, {25, " ", "M"},
                          {26, "Y", "D"}, {27, " ", " "}, {28, "N", "D"}, {29, " ", "M"}, {30, " ", "M"}, {3, "Y", "D"},
                          {1, " ", "M"},  {4, " ", " "}};
    auto all = rows(*s);
    for (const Case& c : today) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text(all.at(c.id), "MilkingSuspended"), QString::fromLatin1(c.suspended));
        EXPECT_EQ(text(all.at(c.id), "MilkStatus"), QString::fromLatin1(c.milk));
    }

    // On an earlier status date the suspensions and calvings after it do not count.
    s->Selection->DateStatusAt = QStringLiteral("15/02/2021");
    const Case earlier[] = {{20, "Y", "D"}, {21, " ", "M"}, {26, "Y", "D"}, {28, " ", "D"}, {3, "Y", "D"}};
    all = rows(*s);
    for (const Case& c : earlier) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text(all.at(c.id), "MilkingSuspended"), QString::fromLatin1(c.suspended));
        EXPECT_EQ(text(all.at(c.id), "MilkStatus"), QString::fromLatin1(c.milk));
    }
}

// A weaning counts only when later than the animal's latest calving.
TEST_F(AniSelectIndividual, LastWeaningAfterTheLatestCalving)
{
    animal(20, "B1", "UK100020", "20", "C", "2017-01-01");
    animal(21, "B1", "UK100021", "21", "C", "2017-01-01");
    for (int id : {20, 21}) move(id, "PM", "2017-01-01", "B", "", 1);
    use(20, 1, "2021-01-10");
    use(20, 10, "2021-01-10");   // on the calving day
    use(21, 1, "2020-01-10");
    use(21, 10, "2020-06-01");
    use(21, 10, "2021-02-01");
    use(21, 1, "2021-01-10");
    use(21, 10, "2021-03-01", "", "", 0, 1, 0, "S");   // not a usage of type "U"
    auto s = builder();
    s->Returns->LastWeaned = true;
    const auto all = rows(*s);
    EXPECT_EQ(text(all.at(20), "LastWeanedDate"), QString());
    EXPECT_EQ(number(all.at(21), "LastWeanedDate"), day(2021, 2, 1));
    EXPECT_EQ(number(all.at(7), "LastWeanedDate"), day(2021, 4, 1));
}

// The formulas over an animal's usage rows with everything asked for at
// once, on the animals where working them out per animal could go astray:
// no usage rows at all, off the farm, several lactations, events tied on one
// day, a usage row without its item and an item without a code.
TEST_F(AniSelectIndividual, UsageFormulasOnAwkwardAnimals)
{
    animal(12, "B1", "UK100012", "12", "C", "2016-01-01");   // no usage rows
    animal(13, "B1", "UK100013", "13", "C", "2016-01-01");
    animal(14, "B1", "UK100014", "14", "C", "2016-01-01");
    animal(15, "B1", "UK100015", "15", "C", "2016-01-01");
    for (int id : {12, 13, 14, 15}) move(id, "PM", "2016-01-01", "B", "", 1);
    // Cow 13: three lactations, dried off in each; on her last event day a
    // service and a heat, entered in that order; a course of a medicine
    // whose item has no fixed code, and a row whose item is gone.
    run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSMeatQDays, DSMilkQDays, DSAddInfo1, DSAddInfo2) VALUES "
        "(23, 'ZM', 'Uncoded', 0, 0, 0, 0)");
    use(13, 1, "2019-01-10", "", "first");
    use(13, 2, "2019-11-01");
    use(13, 1, "2020-01-10", "", "second");
    use(13, 2, "2020-10-01");
    use(13, 2, "2020-11-01");
    use(13, 1, "2021-01-10", "", "third");
    use(13, 20, "2021-03-01", "", "AI", 0, 1, 0, "U", "ZI");
    use(13, 4, "2021-03-01", "", "bulling");
    use(13, 23, "2021-05-30", "", "", 1, 5);
    use(13, 99, "2021-05-31", "", "", 1, 5);
    // Cow 14: two services on her last day, the later entered one with its
    // own comment.
    use(14, 1, "2021-01-10");
    use(14, 20, "2021-04-01", "", "one", 0, 1, 0, "U", "ZI");
    use(14, 20, "2021-04-01", "", "two", 0, 1, 0, "U", "ZI");
    // Cow 15: calved, then a heat and a service entered without a date.
    use(15, 1, "2021-01-10");
    use(15, 4, "2021-03-01");
    use(15, 20, "2021-03-02", "", "", 0, 1, 0, "U", "ZI");
    run("UPDATE Usage SET UseDate = Null WHERE UseLSID = 15 AND UseDSID <> 1");

    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.LastHeat, &r.LastPD, &r.LastPDResult, &r.PrevCalved,
                       &r.LastDry, &r.PrevDry, &r.FirstCalved, &r.LastCalved, &r.LactNo, &r.FertilityStatus, &r.InCalf,
                       &r.DueDate, &r.TreatmentRequired, &r.QuaranteenStatus, &r.BSPSStatus, &r.LastLWeight,
                       &r.ConditionScore, &r.CurrentDailyFeed, &r.LastServeOrHeat})
        *flag = true;
    const auto all = rows(*s);

    struct Case {
        int id;
        const char* column;
        const char* value;   // as text; "<Null>" for a null
    };
    const Case cases[] = {
        // Never a usage row: every formula as on one empty row.
        {12, "LactNo", "0"}, {12, "FertilityStatus", ""}, {12, "NoServes", "0"}, {12, "LWeight", "0"},
        {12, "TreatmentNeeded", "0"}, {12, "MeatQuarantine", ""}, {12, "BSPSStatus", " "},
        {12, "LastConditionScore", "3"}, {12, "LastFertDateDiplay", ""}, {12, "LastServeDate", ""},
        {12, "PrevDryDate", ""}, {12, "DueDate", ""}, {12, "CurrentFeedDSID", "0"},
        // Off the farm: no fertility status, no services counted.
        {4, "FertilityStatus", ""}, {4, "NoServes", "0"}, {4, "LactNo", "1"},
        // Three lactations: the dry-off between the two latest calvings is
        // the later of that lactation's two.
        {13, "LactNo", "3"}, {13, "FirstCalvedComment", "first"}, {13, "PrevCalvedComment", "second"},
        {13, "LastCalvedComment", "third"}, {13, "LastDryDate", ""},
        // Service and heat on one day: the last event is the one entered last.
        {13, "LastFertAction", "Heat"}, {13, "LastFertComment", "bulling"}, {13, "NoServes", "1"},
        // A course on an item without a fixed code counts as no treatment
        // (its code is unknown), nor does a row whose item is gone.
        {13, "TreatmentNeeded", "0"},
        // Two services on one day: the one entered last.
        {14, "LastFertComment", "two"}, {14, "NoServes", "2"}, {14, "FertilityStatus", "S2"},
        // Events without a date count no date: the dates stay empty texts.
        {15, "LastHeatDate", ""}, {15, "LastServeDate", ""}, {15, "LastServeOrHeatDate", ""},
        {15, "LastPDDate", ""}, {15, "LastCalvedComment", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.column);
        EXPECT_EQ(text(all.at(c.id), c.column), QString::fromLatin1(c.value));
    }
    EXPECT_EQ(number(all.at(13), "PrevDryDate"), day(2020, 11, 1));
    EXPECT_EQ(number(all.at(13), "PrevCalvedDate"), day(2020, 1, 10));
    EXPECT_EQ(number(all.at(13), "LastServeDate"), day(2021, 3, 1));
    EXPECT_EQ(number(all.at(13), "LastHeatDate"), day(2021, 3, 1));
    EXPECT_EQ(number(all.at(13), "LastServeOrHeatDate"), day(2021, 3, 1));
    EXPECT_EQ(number(all.at(14), "LastServeDate"), day(2021, 4, 1));
}

// Events with a time of day: the last event is the one of the latest time,
// and on one time the one entered last, for an animal with such events as
// for one whose events all fall on whole days, in the same selection.
TEST_F(AniSelectIndividual, LastEventsWithATimeOfDay)
{
    animal(15, "B1", "UK100015", "15", "C", "2016-01-01");
    animal(16, "B1", "UK100016", "16", "C", "2016-01-01");
    for (int id : {15, 16}) {
        move(id, "PM", "2016-01-01", "B", "", 1);
        use(id, 1, "2021-01-10");
    }
    // Cow 15: a service at eight in the morning, then one entered later at
    // midnight of the same day; a diagnosis at noon twice, the second
    // entered with its own comment.
    use(15, 20, "2021-04-01", "", "morning", 0, 1, 0, "U", "ZI");
    use(15, 20, "2021-04-01", "", "midnight", 0, 1, 0, "U", "ZI");
    use(15, 5, "2021-03-01", "+", "first");
    use(15, 5, "2021-03-01", "-", "second");
    run("UPDATE Usage SET UseDate = UseDate + 1 / 3 WHERE UseDesc = 'morning'");
    run("UPDATE Usage SET UseDate = UseDate + 0.5 WHERE UseLSID = 15 AND UseDSID = 5");
    // Cow 16: whole days, two services on her last day.
    use(16, 20, "2021-04-01", "", "one", 0, 1, 0, "U", "ZI");
    use(16, 20, "2021-04-01", "", "two", 0, 1, 0, "U", "ZI");

    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.LastPD, &r.LastPDResult, &r.FertilityStatus})
        *flag = true;
    const auto all = rows(*s);
    EXPECT_EQ(text(all.at(15), "LastFertComment"), QStringLiteral("morning"));
    EXPECT_DOUBLE_EQ(number(all.at(15), "LastServeDate"), day(2021, 4, 1) + 1.0 / 3);
    EXPECT_EQ(text(all.at(15), "LastPDResult"), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(number(all.at(15), "LastPDDate"), day(2021, 3, 1) + 0.5);
    EXPECT_EQ(text(all.at(16), "LastFertComment"), QStringLiteral("two"));
    EXPECT_EQ(number(all.at(16), "LastServeDate"), day(2021, 4, 1));
}

// The last heat's and diagnosis's dates, with the other last events and on
// their own: a heifer's heat and diagnosis before the day 0 count no date
// (before the lactation's start), a heifer's later ones do, and a cow's
// heat and diagnosis before her latest calving count none.
TEST_F(AniSelectIndividual, LastHeatAndDiagnosisDates)
{
    for (int id : {22, 23, 24}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "1898-01-01");
        move(id, "PM", "1898-01-01", "B", "", 1);
    }
    use(22, 4, "1899-06-01");
    use(22, 5, "1899-07-01", "+");
    use(23, 4, "1899-06-01");
    use(23, 4, "2021-02-01");
    use(23, 5, "2021-03-01", "-");
    use(24, 4, "2021-02-01");
    use(24, 5, "2021-03-01", "+");
    use(24, 1, "2021-05-01");
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "with the other last events" : "on their own");
        auto s = builder();
        clsAniSelectReturns& r = *s->Returns;
        r.LastHeat = true;
        r.LastPD = true;
        if (all)
            for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.LastPDResult, &r.FertilityStatus, &r.PrevCalved})
                *flag = true;
        const auto rs = rows(*s);
        EXPECT_EQ(text(rs.at(22), "LastHeatDate"), QString());
        EXPECT_EQ(text(rs.at(22), "LastPDDate"), QString());
        EXPECT_EQ(number(rs.at(23), "LastHeatDate"), day(2021, 2, 1));
        EXPECT_EQ(number(rs.at(23), "LastPDDate"), day(2021, 3, 1));
        EXPECT_EQ(text(rs.at(24), "LastHeatDate"), QString());
        EXPECT_EQ(text(rs.at(24), "LastPDDate"), QString());
    }
}

// The drying-off and previous-calving columns are the same whether the last
// events are asked for with them (one shared pass) or not, for every animal:
// one dried off at a time of day, one dried off before her first calving,
// one with events but no calving, one with a drying off only.
TEST_F(AniSelectIndividual, DryingOffTheSameWithAndWithoutTheLastEvents)
{
    animal(17, "B1", "UK100017", "17", "C", "2016-01-01");
    animal(18, "B1", "UK100018", "18", "C", "2016-01-01");
    animal(19, "B1", "UK100019", "19", "C", "2016-01-01");
    for (int id : {17, 18, 19}) move(id, "PM", "2016-01-01", "B", "", 1);
    use(17, 2, "2018-12-01");
    use(17, 1, "2019-01-10", "", "first");
    use(17, 2, "2019-11-01", "", "dry");
    use(17, 1, "2020-01-10", "", "second");
    use(17, 2, "2020-10-01");
    use(17, 20, "2020-04-01", "", "", 0, 1, 0, "U", "ZI");
    run("UPDATE Usage SET UseDate = UseDate + 0.25 WHERE UseLSID = 17 AND UseDesc = 'dry'");
    use(18, 20, "2021-04-01", "", "", 0, 1, 0, "U", "ZI");
    use(18, 5, "2021-05-01", "+");
    use(19, 2, "2020-10-01");

    const char* const columns[] = {"LastDryDate", "PrevDryDate", "PrevCalvedDate", "PrevCalvedComment"};
    auto dryOnly = builder();
    dryOnly->Returns->LastDry = dryOnly->Returns->PrevDry = dryOnly->Returns->PrevCalved = true;
    const auto alone = rows(*dryOnly);
    auto withEvents = builder();
    clsAniSelectReturns& r = *withEvents->Returns;
    for (bool* flag : {&r.LastDry, &r.PrevDry, &r.PrevCalved, &r.LastServe, &r.LastPD})
        *flag = true;
    const auto shared = rows(*withEvents);
    ASSERT_EQ(alone.size(), shared.size());
    for (const auto& [id, row] : alone)
        for (const char* column : columns) {
            SCOPED_TRACE(std::to_string(id) + " " + column);
            EXPECT_EQ(text(shared.at(id), column), text(row, column));
        }
    EXPECT_DOUBLE_EQ(number(shared.at(17), "PrevDryDate"), day(2019, 11, 1) + 0.25);
    EXPECT_EQ(number(shared.at(17), "LastDryDate"), day(2020, 10, 1));
    EXPECT_EQ(text(shared.at(17), "PrevCalvedComment"), QStringLiteral("first"));
    EXPECT_EQ(text(shared.at(18), "LastDryDate"), QString());
    EXPECT_EQ(text(shared.at(19), "PrevDryDate"), QString());
}

// The usage table reads only the rows on which a formula's condition may
// hold.  A formula whose default would have come from a row left out still
// takes it in: cow 12's only weighing (a correction of -5 kg without a
// comment) sits beside a weaning no formula reads, so her weight is 0 and
// her comment empty, as over all her rows; cow 13, weighed alone, keeps the
// -5 kg and the missing comment; cow 14's old service before her latest
// calving counts no service.
TEST_F(AniSelectIndividual, RowsLeftOutOfTheUsageTableKeepTheDefaults)
{
    for (int id : {12, 13, 14}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "2016-01-01");
        move(id, "PM", "2016-01-01", "B", "", 1);
    }
    for (int id : {12, 13}) use(id, 3, "2021-05-01", "", "", -5);
    run("UPDATE Usage SET UseDesc = Null WHERE UseDSID = 3 AND UseLSID IN (12, 13)");
    use(12, 10, "2021-04-01");
    use(14, 20, "2020-06-01", "", "", 0, 1, 0, "U", "ZI");
    use(14, 1, "2021-01-10");

    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    for (bool* flag : {&r.FirstLWeight, &r.LastLWeight, &r.LastServe, &r.FertilityStatus, &r.LastFertilityDate})
        *flag = true;
    const auto all = rows(*s);
    EXPECT_EQ(number(all.at(12), "FirstLWeight"), 0);
    EXPECT_EQ(number(all.at(12), "LWeight"), 0);
    EXPECT_EQ(text(all.at(12), "FirstLWeightComment"), QString());
    EXPECT_EQ(number(all.at(13), "FirstLWeight"), -5);
    EXPECT_EQ(text(all.at(13), "FirstLWeightComment"), QStringLiteral("<Null>"));
    EXPECT_EQ(number(all.at(14), "NoServes"), 0);
    EXPECT_EQ(text(all.at(14), "LastServeDate"), QString());
    EXPECT_DOUBLE_EQ(number(all.at(14), "LastFertDate"), day(2021, 1, 10));
    EXPECT_EQ(text(all.at(1), "LastFertComment"), QString());
    // The animal's rows are counted in the usage table, where a value is missing.
    EXPECT_TRUE(baseText().contains(QStringLiteral("(SELECT Count(*) FROM Usage AS UN WHERE UN.UseLSID = Livestock.LSIDNo)")));
}

// The fertility usage table holds only the animals with fertility rows (or
// with a calving or a last-events row): the rest take the values of one
// empty row.  An animal without usage rows, one with a weight alone and one
// whose only heat is before the day 0 (a last-events row, no row of the
// table) get, in every fertility column, the same value and type as they
// did when every animal had a row of its own; a cow with rows keeps hers;
// so does each of them when she is one of a list of candidates.
TEST_F(AniSelectIndividual, AnimalsWithoutFertilityRowsTakeTheEmptyRowsValues)
{
    for (int id : {30, 31, 32, 33}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "1898-01-01");
        move(id, "PM", "1898-01-01", "B", "", 1);
    }
    use(31, 10, "2021-04-01", "", "", 400);
    use(32, 4, "1899-06-01");
    use(33, 1, "2020-03-01", "", "Easy");
    use(33, 20, "2020-06-01", "", "", 0, 1, 0, "U", "ZI");
    use(33, 5, "2020-08-01", "+");
    const char* const columns[] = {"LactNo", "LactNoToDate", "LastCalvedDate", "LastCalvedComment", "FirstCalvedComment",
                                   "PrevCalvedDate", "PrevCalvedComment", "LastServeOrHeatDate", "LastServeDate", "LastHeatDate",
                                   "LastPDDate", "LastPDResult", "LastFertDate", "LastFertAction", "LastFertComment", "FertLevel",
                                   "NoServes", "FertilityStatus", "NewLastPDPLUSDate", "NewLastInFertDate", "NewLastOutFertDate",
                                   "InCalf", "PredictDueDate", "DueDate", "LastDryDate", "PrevDryDate"};
    const auto shown = [&](const Row& row) {
        QStringList out;
        for (const char* c : columns) {
            const auto it = row.find(QString::fromLatin1(c));
            out << QString::fromLatin1(c) + QLatin1Char('=')
                       + (it == row.end() ? QStringLiteral("<no column>")
                                          : it->second.TypeName() + QLatin1Char(':') + text(row, c));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    };
    for (bool candidates : {false, true}) {
        SCOPED_TRACE(candidates ? "among candidates" : "over the herd");
        auto s = builder();
        selectiondump::EveryColumnFlag(*s->Returns);
        if (candidates) s->Selection->LSIDNoList = QStringLiteral("30,31,32,33");
        const auto all = rows(*s);
        const std::string none =
            "LactNo=Long:0 LactNoToDate=Long:0 LastCalvedDate=Null:<Null> LastCalvedComment=String: "
            "FirstCalvedComment=String: PrevCalvedDate=Null:<Null> PrevCalvedComment=String: LastServeOrHeatDate=String: "
            "LastServeDate=String: LastHeatDate=String: LastPDDate=String: LastPDResult=String: LastFertDate=Double:0 "
            "LastFertAction=String: LastFertComment=String: FertLevel=String:0 NoServes=Double:0 FertilityStatus=String: "
            "NewLastPDPLUSDate=Double:0 NewLastInFertDate=Double:0 NewLastOutFertDate=Double:0 InCalf=Long:0 "
            "PredictDueDate=Long:-1 DueDate=String: LastDryDate=String: PrevDryDate=String:";
        EXPECT_EQ(shown(all.at(30)), none);
        EXPECT_EQ(shown(all.at(31)), none);
        std::string heat = none;
        heat.replace(heat.find("LastFertDate=Double:0 LastFertAction=String:"), 44,
                     "LastFertDate=Double:" + std::to_string(int(day(1899, 6, 1))) + " LastFertAction=String:Heat");
        EXPECT_EQ(shown(all.at(32)), heat);
        const int service = int(day(2020, 6, 1)), pd = int(day(2020, 8, 1));
        EXPECT_EQ(shown(all.at(33)),
                  QStringLiteral("LactNo=Long:1 LactNoToDate=Long:1 LastCalvedDate=Date:01/03/2020 LastCalvedComment=String:Easy "
                                 "FirstCalvedComment=String:Easy PrevCalvedDate=Null:<Null> PrevCalvedComment=String: "
                                 "LastServeOrHeatDate=Double:%1 LastServeDate=Double:%1 LastHeatDate=String: LastPDDate=Double:%2 "
                                 "LastPDResult=String:+ LastFertDate=Double:%2 LastFertAction=String:PD+  LastFertComment=String: "
                                 "FertLevel=String:5 NoServes=Double:1 FertilityStatus=String:PD+  NewLastPDPLUSDate=Double:%2 "
                                 "NewLastInFertDate=Double:%2 NewLastOutFertDate=Double:0 InCalf=Long:-1 PredictDueDate=Long:-1 "
                                 "DueDate=Double:%3 LastDryDate=String: PrevDryDate=String:")
                      .arg(service)
                      .arg(pd)
                      .arg(int(day(2021, 3, 13)))
                      .toStdString());
    }
}

// Every row and field (value and type) of the selection with every column
// flag, for the criteria sets that narrow the animals in different ways, as
// recorded from the selection before its per-animal tables were reworked.
// Setting XAVORA_RECORD_SELECTION_DUMPS writes the records anew.
TEST_F(AniSelectIndividual, EveryColumnTheSameAsRecorded)
{
    // Animals on which the per-animal tables could go astray: no usage rows;
    // three lactations with a service and a heat on her last event day, an
    // item without a code and a usage row whose item is gone; events at a
    // time of day; a drying off before her first calving.
    run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSMeatQDays, DSMilkQDays, DSAddInfo1, DSAddInfo2) VALUES "
        "(23, 'ZM', 'Uncoded', 0, 0, 0, 0)");
    for (int id : {12, 13, 15, 17}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "2016-01-01");
        move(id, "PM", "2016-01-01", "B", "", 1);
    }
    use(13, 1, "2019-01-10", "", "first");
    use(13, 2, "2019-11-01");
    use(13, 1, "2020-01-10", "", "second");
    use(13, 2, "2020-10-01");
    use(13, 1, "2021-01-10", "", "third");
    use(13, 20, "2021-03-01", "", "AI", 0, 1, 0, "U", "ZI");
    use(13, 4, "2021-03-01", "", "bulling");
    use(13, 23, "2021-05-30", "", "", 1, 5);
    use(13, 99, "2021-05-31", "", "", 1, 5);
    use(15, 1, "2021-01-10");
    use(15, 20, "2021-04-01", "", "morning", 0, 1, 0, "U", "ZI");
    use(15, 20, "2021-04-01", "", "midnight", 0, 1, 0, "U", "ZI");
    use(15, 5, "2021-03-01", "+", "first");
    run("UPDATE Usage SET UseDate = UseDate + 1 / 3 WHERE UseDesc = 'morning'");
    use(17, 2, "2018-12-01");
    use(17, 1, "2019-01-10", "", "first");
    use(17, 2, "2019-11-01", "", "dry");
    use(17, 1, "2020-01-10", "", "second");
    use(17, 3, "2020-02-01", "", "light", 550);
    use(17, 3, "2020-02-01", "D", "dead", 300);
    // Two location groups; a group membership on the date.
    run("UPDATE Livestock SET LSGroup = 2 WHERE LSIDNo IN (2, 5, 10, 13)");
    run("INSERT INTO GroupMove VALUES (1, 3, #01/01/2021#, #01/01/1961#)");

    const bool record = qEnvironmentVariableIsSet("XAVORA_RECORD_SELECTION_DUMPS");
    const QString folder = QStringLiteral(XAVORA_SOURCE_DIR "/libs/animals/selection/tests/data/");
    for (const selectiondump::Criteria& c : selectiondump::CriteriaSets(2, QStringLiteral("4,6,10,13"), QStringLiteral("01/04/2021"))) {
        SCOPED_TRACE(c.name.toStdString());
        QString candidates;
        const QString dump = selectiondump::Dump(*db, c, subQuery(), QString(), &candidates);
        EXPECT_FALSE(baseText().contains(QLatin1Char('{'))) << "a placeholder left";
        // The per-animal tables read only the candidates where the criteria
        // leave out many animals (a group of four, a list of four).
        if (c.name == QLatin1String("group") || c.name == QLatin1String("idlist")) {
            EXPECT_EQ(candidates, QStringLiteral("TEMP_ANI_SELECT_ANIMALS_") + subQuery() + QLatin1Char('_') + pcid());
            EXPECT_GT(baseText().count(QStringLiteral(" IN (SELECT CandLSID FROM ") + candidates + QLatin1Char(')')), 20);
            EXPECT_TRUE(dao->TempTableExists(candidates));
            EXPECT_TRUE(baseText().contains(QStringLiteral("UsageUsage.UseLSID + 0 IN (SELECT CandLSID FROM ") + candidates));
        } else if (c.name == QLatin1String("none") || c.name == QLatin1String("mustreturn")) {
            // Nearly every animal: no table, and the last build's table gone.
            EXPECT_EQ(candidates, QString());
            EXPECT_FALSE(baseText().contains(QStringLiteral("CandLSID")));
            EXPECT_FALSE(dao->TempTableExists(QStringLiteral("TEMP_ANI_SELECT_ANIMALS_") + subQuery() + QLatin1Char('_') + pcid()));
        }
        QFile file(folder + QStringLiteral("selection_every_column_") + c.name + QStringLiteral(".txt"));
        if (record) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(dump.toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QStringList got = dump.split(QLatin1Char('\n'));
        EXPECT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < std::min(got.size(), expected.size()); ++i) {
            if (got.at(i) == expected.at(i)) continue;
            // The first field that differs, for a readable message.
            const QStringList a = got.at(i).split(QLatin1Char('|')), b = expected.at(i).split(QLatin1Char('|'));
            for (qsizetype j = 0; j < std::max(a.size(), b.size()); ++j)
                if (a.value(j) != b.value(j)) {
                    ADD_FAILURE() << "line " << i << ": " << a.value(j).toStdString() << " expected "
                                  << b.value(j).toStdString();
                    break;
                }
        }
    }
}

// A build that stops on an error leaves no table of candidate animals: here
// the candidates are made, then the base query cannot be saved (a table has
// taken its name).
TEST_F(AniSelectIndividual, NoCandidatesTableOutlivesAFailedBuild)
{
    run("UPDATE Livestock SET LSGroup = 2 WHERE LSIDNo IN (2, 5)");
    auto s = builder();
    s->Selection->Group = 2;
    s->Returns->MilkDetail = true;
    const QString table = QStringLiteral("TEMP_ANI_SELECT_ANIMALS_") + subQuery() + QLatin1Char('_') + pcid();
    s->sql();
    EXPECT_EQ(s->CandidateTable(), table);
    EXPECT_TRUE(dao->TempTableExists(table));
    db->QueryDefs().Delete(subQuery());
    run(QStringLiteral("CREATE TABLE %1 (A LONG)").arg(subQuery()));
    EXPECT_THROW(s->sql(), vb::Error);
    EXPECT_EQ(s->CandidateTable(), QString());
    EXPECT_FALSE(dao->TempTableExists(table));
}
// The weights and the condition scores are read with the fertility rows,
// by the animal, in the one usage table: each row tested on the formulas'
// own tests alone (their item compared first), with no table of their own
// reading their items.
TEST_F(AniSelectIndividual, UsageRowsReadByTheAnimalAreTestedOnTheFormulasTestsAlone)
{
    auto s = builder();
    clsAniSelectReturns& r = *s->Returns;
    for (bool* flag : {&r.LastServe, &r.FertilityStatus, &r.FirstLWeight, &r.LastDWeight, &r.ConditionScore}) *flag = true;
    const auto all = rows(*s);
    EXPECT_FALSE(all.empty());
    const QString base = baseText();
    EXPECT_TRUE(base.contains(QStringLiteral(
        " ON Livestock.LSIDNo = UsageUsage.UseLSID AND ((UsageUsage.UseDSID IN (3)) AND (UsageUsage.UseDate = LW.FirstLWDate) AND "
        "(UsageUsage.UseSubType <> 'D') OR ")));
    EXPECT_TRUE(base.contains(QStringLiteral(
        " OR (UsageUsage.UseDSID IN (8)) AND (UsageUsage.UseDate = ConditionScore.LastBodyConditionScoreDate))) LEFT JOIN Deadstock")));
    EXPECT_FALSE(base.contains(QStringLiteral(" FROM Usage AS UsageUsage WHERE UsageUsage.UseDSID IN (8)")));
    EXPECT_FALSE(base.contains(QStringLiteral(" FROM Usage AS UsageUsage WHERE UsageUsage.UseDSID IN (3)")));
}

// Without a feed or a withdrawal item, the current feed and the withdrawal
// columns read one empty row for every animal: the defaults, whether or not
// the animal has usage rows, and no count of every animal's rows is joined
// for them.
TEST_F(AniSelectIndividual, ColumnsOfNoItemTakeTheDefaultsWithoutCountingRows)
{
    run("DELETE FROM Deadstock WHERE DSIDType IN ('ZG', 'ZM')");
    animal(12, "B1", "UK100012", "12", "C", "2016-01-01");
    move(12, "PM", "2016-01-01", "B", "", 1);
    auto s = builder();
    s->Returns->CurrentDailyFeed = s->Returns->QuaranteenStatus = true;
    const auto all = rows(*s);
    for (int id : {2, 12}) {
        EXPECT_EQ(number(all.at(id), "CurrentFeedStart"), 0) << id;
        EXPECT_EQ(number(all.at(id), "CurrentFeedDSID"), 0) << id;
        EXPECT_EQ(text(all.at(id), "CurrentFeedDesc"), QString()) << id;
        EXPECT_EQ(text(all.at(id), "MeatQuarantine"), QString()) << id;
        EXPECT_EQ(text(all.at(id), "MilkQuarantine"), QString()) << id;
    }
    EXPECT_FALSE(baseText().contains(QStringLiteral(" AS UN ON ")));
}

// The formulas of the weights, condition scores, treatments and scheme
// claims, worked out in the fertility table (which reads every usage row of
// each animal) when fertility columns are asked for too, give each animal
// the same value and type as in tables of their own: two comments of one
// weighing day the same but for case (the first met is kept), a negative
// score, a course of treatment, a claim, an animal with weights alone and
// one without usage rows.
TEST_F(AniSelectIndividual, UsageFormulasInTheFertilityTableKeepTheirValues)
{
    for (int id : {12, 13, 14, 15}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "2016-01-01");
        move(id, "PM", "2016-01-01", "B", "", 1);
    }
    use(12, 1, "2020-01-10", "", "calved");
    use(12, 3, "2020-03-01", "", "first", 500);
    use(12, 3, "2021-03-01", "", "heavy", 610);
    use(12, 3, "2021-03-01", "", "HEAVY", 600);
    use(12, 3, "2021-04-01", "D", "dead", 300);
    use(12, 8, "2021-02-01", "", "", 3.5);
    use(12, 20, "2020-04-01", "", "AI", 0, 1, 0, "U", "ZI");
    use(13, 3, "2021-01-01", "", "light", 400);
    use(13, 21, "2021-05-30", "", "", 1, 5);
    use(13, 22, "2021-02-01", "1", "", 0, 1, 0, "S");
    use(14, 1, "2021-01-10");
    use(14, 8, "2021-03-01", "", "", -1);

    const auto select = [&](bool fertility) {
        auto s = builder();
        clsAniSelectReturns& r = *s->Returns;
        for (bool* flag : {&r.FirstLWeight, &r.LastLWeight, &r.LastDWeight, &r.ConditionScore, &r.TreatmentRequired,
                           &r.TreatmentToday, &r.BSPSStatus, &r.RetentionStatus})
            *flag = true;
        if (fertility)
            for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.FertilityStatus, &r.LactNo}) *flag = true;
        QStringList columns;
        auto all = rows(*s, &columns);
        return std::make_pair(all, columns);
    };
    const auto [alone, columns] = select(false);
    const auto [with, unused] = select(true);
    ExpectOneUsageTableWithTheSameRows(alone, with, columns);
    EXPECT_EQ(text(with.at(12), "LWeightComment"), QStringLiteral("heavy"));
    EXPECT_EQ(number(with.at(12), "LWeight"), 610);
}
// The last fertility event's formulas, worked out in the calvings' table
// when the lactation columns are asked for too (both tables read every usage
// row of each animal through the animal index, in the same order), give each
// animal the same value and type as in the last events' own table: a last
// service without a comment, a calving as the last event, a later event of
// another usage type, a service before 1900 of a heifer never calved (a row
// the calvings' table did not read), an animal without usage rows.
TEST_F(AniSelectIndividual, LastEventFormulasInTheCalvingsTableKeepTheirValues)
{
    for (int id : {20, 21, 22, 23, 24}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "1898-01-01");
        move(id, "PM", "1899-01-01", "B", "", 1);
    }
    use(20, 1, "2021-01-10", "", "calved");
    use(20, 20, "2021-02-01", "", "", 0, 1, 0, "U", "ZI");
    run("UPDATE Usage SET UseDesc = Null WHERE UseDSID = 20 AND UseLSID = 20");
    use(21, 20, "2020-05-01", "", "served", 0, 1, 0, "U", "ZI");
    use(21, 1, "2021-01-10", "", "calved");
    use(22, 1, "2020-01-10");
    use(22, 4, "2020-05-01", "", "bulling");
    use(22, 4, "2021-03-01", "", "other type", 0, 1, 0, "X");
    use(23, 20, "1899-12-01", "", "early", 0, 1, 0, "U", "ZI");

    const auto select = [&](bool calvings) {
        auto s = builder();
        clsAniSelectReturns& r = *s->Returns;
        r.LastFertilityDate = true;
        if (calvings)
            for (bool* flag : {&r.LactNo, &r.LastCalved, &r.FertilityStatus}) *flag = true;
        QStringList columns;
        auto all = rows(*s, &columns);
        return std::make_pair(all, columns);
    };
    const auto [alone, columns] = select(false);
    EXPECT_FALSE(baseText().contains(QStringLiteral(") AS Calvings ON ")));
    const auto [with, unused] = select(true);
    ExpectOneUsageTableWithTheSameRows(alone, with, columns);
    EXPECT_EQ(text(with.at(21), "LastFertAction"), QStringLiteral("Calving"));
    EXPECT_EQ(text(with.at(21), "LastFertComment"), QStringLiteral("calved"));
    EXPECT_EQ(text(with.at(22), "LastFertComment"), QStringLiteral("bulling"));
    EXPECT_EQ(text(with.at(23), "LastFertComment"), QStringLiteral("early"));
    EXPECT_EQ(text(with.at(24), "LastFertAction"), QString());
}

// The calvings' table's formulas of the current lactation, worked out in
// the last events' pass when the last events are asked for too (each with
// its own test on the pass's rows, which are those of the usage type "U"
// from the latest calving on), give each animal the same value and type as
// in the calvings' table: a calving of another usage type on the day of the
// latest calving and one after it, events before the latest calving, two
// calvings on a day whose comments differ only in case, a heifer's service
// before 1900 beside a weight, an animal whose only events are of another
// usage type, one without usage rows; over the herd and among candidates.
TEST_F(AniSelectIndividual, LactationFormulasInTheLastEventsPassKeepTheirValues)
{
    for (int id : {40, 41, 42, 43, 44, 45}) {
        animal(id, "B1", qPrintable(QStringLiteral("UK1000%1").arg(id)), qPrintable(QString::number(id)), "C", "1898-01-01");
        move(id, "PM", "1898-01-01", "B", "", 1);
    }
    use(40, 1, "2020-01-10", "", "calved");
    use(40, 1, "2020-01-10", "", "other", 0, 1, 0, "X");
    use(40, 20, "2020-03-01", "", "", 0, 1, 0, "U", "ZI");
    use(40, 5, "2020-05-01", "+");
    use(40, 1, "2021-02-01", "", "later", 0, 1, 0, "X");
    use(40, 4, "2021-03-01", "", "", 0, 1, 0, "X");
    use(41, 20, "2019-05-01", "", "", 0, 1, 0, "U", "ZI");
    use(41, 5, "2019-07-01", "+");
    use(41, 1, "2020-02-01", "", "Easy");
    use(41, 1, "2020-02-01", "", "EASY");
    use(41, 4, "2020-04-01");
    use(41, 5, "2020-06-01", "-");
    use(43, 20, "1899-12-01", "", "", 0, 1, 0, "U", "ZI");
    use(43, 3, "2021-01-01", "", "", 300);
    use(44, 20, "2021-01-01", "", "", 0, 1, 0, "X", "ZI");
    use(44, 5, "2021-03-01", "+", "", 0, 1, 0, "X");
    use(45, 1, "1898-06-01", "", "young");
    use(45, 5, "1899-06-01", "+");

    for (bool candidates : {false, true}) {
        SCOPED_TRACE(candidates ? "among candidates" : "over the herd");
        const auto select = [&](bool events) {
            auto s = builder();
            clsAniSelectReturns& r = *s->Returns;
            for (bool* flag : {&r.LactNo, &r.LastCalved, &r.FertilityStatus, &r.InCalf, &r.DueDate}) *flag = true;
            if (events) r.LastFertilityDate = r.LastServe = true;
            if (candidates) s->Selection->LSIDNoList = QStringLiteral("40,41,42,43,44,45");
            QStringList columns;
            auto all = rows(*s, &columns);
            return std::make_pair(all, columns);
        };
        const auto [alone, columns] = select(false);
        EXPECT_FALSE(baseText().contains(QStringLiteral(" AS PassRows")));
        const auto [with, unused] = select(true);
        EXPECT_TRUE(baseText().contains(QStringLiteral("Count(*) AS PassRows")));
        // Among candidates the pass goes through the candidates alone.
        EXPECT_EQ(baseText().contains(QStringLiteral(" INNER JOIN Usage AS LEU ON LEU.UseLSID = LEA.LSIDNo)")), candidates);
        ExpectOneUsageTableWithTheSameRows(alone, with, columns);
        EXPECT_EQ(text(with.at(40), "LastCalvedComment"), QStringLiteral("other"));
        EXPECT_EQ(text(with.at(41), "LastCalvedComment"), QStringLiteral("Easy"));
        EXPECT_EQ(text(with.at(40), "FertilityStatus"), text(alone.at(40), "FertilityStatus"));
        EXPECT_EQ(text(with.at(44), "LastFertDate"), QStringLiteral("0"));
    }
}

// An abortion after the last service ends the pregnancy whether or not the
// fertility status, whose own items list the abortion, is asked for too (the
// abortion is one alternative of a kind of rows whose other is a diagnosis).
TEST_F(AniSelectIndividual, AnAbortionAfterTheLastServiceEndsInCalfWhateverElseIsAsked)
{
    use(3, 6, "2021-01-15");
    for (const bool withStatus : {false, true}) {
        SCOPED_TRACE(withStatus);
        auto s = builder();
        s->Returns->InCalf = true;
        s->Returns->FertilityStatus = withStatus;
        const auto all = rows(*s);
        EXPECT_EQ(number(all.at(3), "InCalf"), 0);
        EXPECT_NE(number(all.at(1), "InCalf"), 0);
    }
}

// With the saved query MgtCodeSort as the conversions write it, the sort key
// of each animal is worked out on its own row (a code of digits alone) or
// read from the saved query for it (any other code), as the join gave it;
// the join goes, the recording line's key worked out on the animal's own
// line row.
TEST_F(AniSelectIndividual, TheStandardCodeSortKeyIsTheJoinedQuerysKey)
{
    db->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
    db->CreateQueryDef(QStringLiteral("MgtCodeSort"), aniselect::StandardMgtCodeSortSql(true));
    const char* codes[] = {"12", "1234567", "A12", "12 B", "", "0", "7B"};
    for (int id = 1; id <= 7; ++id)
        db->Execute(QStringLiteral("UPDATE Livestock SET LSMgtCode = '%1' WHERE LSIDNo = %2").arg(QLatin1String(codes[id - 1])).arg(id),
                    jet::dbFailOnError);
    db->Execute(QStringLiteral("UPDATE Livestock SET LSMgtCode = Null WHERE LSIDNo = 8"), jet::dbFailOnError);
    // The keys as the saved query works them out.
    std::map<int, QString> keys, lineKeys;
    jet::RecordsetPtr saved = db->OpenRecordset(QStringLiteral("SELECT LSIDNo, MgtCodeSort, MROCodeSort FROM MgtCodeSort"),
                                                jet::dbOpenSnapshot);
    for (; !saved->EOF_(); saved->MoveNext()) {
        keys[vb::CLng(saved->Fields(0L).Value())] = vb::NzStr(saved->Fields(1L).Value());
        lineKeys[vb::CLng(saved->Fields(0L).Value())] = vb::NzStr(saved->Fields(2L).Value());
    }
    saved->Close();
    for (const bool lines : {false, true}) {
        SCOPED_TRACE(lines);
        auto s = builder();
        if (lines) s->Returns->MROID = MRO_WITH_MCODE;
        const auto all = rows(*s);
        ASSERT_FALSE(all.empty());
        for (const auto& [id, row] : all) {
            EXPECT_EQ(text(row, "XLSMgtCodeSort"), keys.count(id) ? keys.at(id) : QString()) << id;
            if (lines) EXPECT_EQ(text(row, "XLSMROIDSort"), lineKeys.count(id) ? lineKeys.at(id) : QString()) << id;
        }
        EXPECT_EQ(text(all.at(1), "XLSMgtCodeSort"), QStringLiteral("000012@@"));
        EXPECT_EQ(text(all.at(2), "XLSMgtCodeSort"), QStringLiteral("234567@@"));
        if (lines) {
            EXPECT_EQ(text(all.at(1), "XLSMROIDSort"), QStringLiteral("000007@@"));
            EXPECT_EQ(text(all.at(2), "XLSMROIDSort"), QString());
        }
        EXPECT_FALSE(baseText().contains(QStringLiteral(" AS MgtCodeSort ON ")));
    }
    // A line number of 0 gives no key, as the saved query's rule does.
    db->Execute(QStringLiteral("INSERT INTO MROLineNos VALUES (2, 0)"), jet::dbFailOnError);
    auto s = builder();
    s->Returns->MROID = MRO_WITH_MCODE;
    const auto withZero = rows(*s);
    EXPECT_EQ(text(withZero.at(2), "XLSMROIDSort"), QString());
    EXPECT_EQ(text(withZero.at(2), "XLSMROID"), QStringLiteral("0000"));
}

// The items of a kind whose numbers run with gaps (inseminations 101, 102
// and 104 besides 20, a feed numbered 103 between them): an event of the
// item in a gap is none of the kind, in the fertility table's formulas and
// in the last events alike, with every column asked for or the fertility
// columns alone.
TEST_F(AniSelectIndividual, AnItemNumberedBetweenAKindsItemsIsNoneOfThem)
{
    for (const char* item : {"101, 'ZI', 'Bull A', 0, 2", "102, 'ZI', 'Bull B', 0, 2", "103, 'ZG', 'Cake', 0, 0",
                             "104, 'ZI', 'Bull C', 0, 2"})
        run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSMeatQDays, DSMilkQDays, DSAddInfo1, "
                           "DSAddInfo2) VALUES (%1, 0, 0)").arg(QLatin1String(item)));
    animal(30, "B1", "UK100030", "30", "C", "2016-01-01");
    move(30, "PM", "2016-01-01", "B", "", 1);
    use(30, 1, "2020-01-10", "", "calved");
    use(30, 101, "2020-03-01", "", "first", 0, 1, 0, "U", "ZI");
    use(30, 104, "2020-04-01", "", "second", 0, 1, 0, "U", "ZI");
    use(30, 103, "2020-05-01", "", "cake", 2, 1, 0, "U", "ZG");
    for (bool every : {false, true}) {
        auto s = builder();
        clsAniSelectReturns& r = *s->Returns;
        if (every) selectiondump::EveryColumnFlag(r);
        for (bool* flag : {&r.LastFertilityDate, &r.LastServe, &r.FertilityStatus, &r.LactNo, &r.DueDate}) *flag = true;
        const auto all = rows(*s);
        const auto& cow = all.at(30);
        EXPECT_EQ(number(cow, "LastFertDateSort"), day(2020, 4, 1)) << every;
        EXPECT_EQ(number(cow, "LastServeDate"), day(2020, 4, 1)) << every;
        EXPECT_EQ(text(cow, "LastFertComment"), QStringLiteral("second")) << every;
        EXPECT_EQ(text(cow, "FertilityStatus"), QStringLiteral("S2")) << every;
    }
}
