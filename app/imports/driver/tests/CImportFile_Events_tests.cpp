// Events and calvings of an import written as Usage rows.
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CUsages.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"

#include <gtest/gtest.h>

using vb::DateSerial;

namespace {

// Checks which Usage rows an import makes from the events and calvings of its animals, and which
// progress steps it reports. EventImport opens the importer's inner lists so that a test can fill
// them by hand, and ImportEvents supplies a blank data set with the numbers of its fixed items. A
// test calls stockList first, so that event codes can be turned into item numbers, then adds
// animals and events, runs the batch or the one-by-one form, and reads the rows back by animal
// number.
class EventImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_dicSemenItems;
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
    using CImportFile::m_lngUnknownDamID;
    // The animal is put only in the import's list, with its number set by hand as if it had been
    // stored; a test that needs a Livestock row inserts one itself. A number of 0 stands for an
    // animal that is not in the data set. With lact left at 0 no extra calvings are made, so only
    // the events a test adds can give rows.
    std::shared_ptr<CLivestock> animal(long lsid, QString tag, vb::Date dob = DateSerial(2015, 1, 1), long lact = 0)
    {
        QString id = tag;
        auto a = m_ImportedAnimals->Animals()->Create(tag, QString(), id);
        a->LSIDNo = lsid;
        a->LSIDType = QStringLiteral("B1");
        a->DOB = dob;
        a->LactNo = lact;
        return a;
    }
    // Each call passes new, empty dictionaries, so nothing found in one run carries over to the
    // next through them.
    void runSingly(long total = 100)
    {
        vb::DictionaryPtr sires = std::make_shared<vb::Dictionary>(), tags = std::make_shared<vb::Dictionary>(),
                          semen = std::make_shared<vb::Dictionary>();
        CreateImportEventsSingly(sires, tags, std::make_shared<vb::Dictionary>(), total, semen, QStringLiteral("B1"), usageFile);
    }
    // The batch form. It reports total as its last progress step, whereas the one-by-one form ends
    // on the last event counted.
    void run(long total = 100)
    {
        vb::DictionaryPtr sires = std::make_shared<vb::Dictionary>(), tags = std::make_shared<vb::Dictionary>(),
                          semen = std::make_shared<vb::Dictionary>();
        CreateImportEvents(sires, tags, std::make_shared<vb::Dictionary>(), total, semen, QStringLiteral("B1"), usageFile);
    }
    // When true, no calvings are made up for a lactation number the stored calvings do not reach.
    bool usageFile = false;
};

// One Usage row as read back. What loc and size hold depends on the event: for a fostering the dam
// before and the dam after, for an implant the semen item and the dam.
struct Use {
    long item;
    double date;
    long loc;
    double size;
    QString desc;
    long naid;
};

class ImportEvents : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        for (const char* code : {"B", "D", "P", "H", "F", "U"})
            fixed[QString::fromLatin1(code)] = xavora::pf->GetDSFixedNo(QString::fromLatin1(code));
        // The data set has "Run with Bull" and "Run with Ram": the step takes the cattle one.
        fixed[QStringLiteral("R")] = xavora::pf->GetDSFixedNo(QStringLiteral("R"), QStringLiteral("B"));
        // Semen events in these tests point at this item by its number, 700, and carry no event
        // code.
        db->Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc) VALUES ('ZI', 700, 'BULL STRAW')"),
                    jet::dbFailOnError);
    }
    // Lists each fixed item with its code as both description and code. Events created with item 0
    // and a code such as H get their item number from here, so this has to come before the run.
    void stockList(EventImport& imp)
    {
        const auto list = imp.m_Deadstock->DeadstockList();
        for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
            list->Create(it.key(), it.key(), it.value());
    }
    // Newest first, with UseID settling rows of the same day, so got[0] is the latest event and
    // the last element the earliest.
    std::vector<Use> usages(long lsid)
    {
        std::vector<Use> out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseLSID = %1 ORDER BY UseDate DESC, UseID").arg(lsid),
                                    jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const auto v = [&](const char* f) { return rs->Fields(QString::fromLatin1(f)).Value(); };
            out.push_back({long(vb::CLng(v("UseDSID"))), vb::CDate(v("UseDate")).serial, long(vb::CLng(v("UseDSLoc"))),
                           vb::CDbl(v("UseLSSize")), v("UseDesc").ToString(), long(vb::CLng(v("UseNAID")))});
        }
        return out;
    }
    QHash<QString, long> fixed;
};

TEST_F(ImportEvents, ExtraLactationCalvingsFillTheMissingLactations)
{
    // The expected dates run newest first, as usages returns them. Lactation 3 with one calving on
    // 10 March 2020 lacks two, which are made at yearly steps back: 2019 and 2018, the latter
    // still after her second birthday. With no calving at all, a cow born on 1 January 2018 gets
    // the first on her second birthday in 2020 and the second a year later. The last two cases
    // would give the same dates, but the usage file flag and the delete mark R each stop it.
    struct Case {
        long lact;
        vb::Date dob;
        std::vector<vb::Date> calvings;
        bool usageFile;
        const char* deleteInd;
        std::vector<vb::Date> expected;
    } cases[] = {
        {3, DateSerial(2016, 1, 1), {DateSerial(2020, 3, 10)}, false, "",
         {DateSerial(2020, 3, 10), DateSerial(2019, 3, 10), DateSerial(2018, 3, 10)}},
        {2, DateSerial(2018, 1, 1), {}, false, "", {DateSerial(2021, 1, 1), DateSerial(2020, 1, 1)}},
        // A calving at eight months old: a year before it she was not born,
        // and no calving is made before her second birthday.
        {2, DateSerial(2020, 1, 1), {DateSerial(2020, 9, 1)}, false, "", {DateSerial(2020, 9, 1)}},
        {2, DateSerial(2018, 1, 1), {}, true, "", {}},
        {2, DateSerial(2018, 1, 1), {}, false, "R", {}},
    };
    long lsid = 100;
    for (const auto& c : cases) {
        EventImport imp;
        stockList(imp);
        imp.usageFile = c.usageFile;
        // All cases share one data set, so each needs its own animal number for usages to see its
        // rows alone. The first case is 101, which is the number a failure message shows.
        ++lsid;
        auto a = imp.animal(lsid, QStringLiteral("UK10000010%1").arg(lsid), c.dob, c.lact);
        a->LSDeleteInd = QString::fromLatin1(c.deleteInd);
        for (const auto d : c.calvings) a->Calvings()->Usages()->Create(d, 0, QStringLiteral("B"));
        imp.run();
        std::vector<vb::Date> got;
        for (const auto& u : usages(lsid)) {
            // Calvings given and calvings made up must both carry the fixed calving item, though
            // those given were created with item 0.
            EXPECT_EQ(u.item, fixed[QStringLiteral("B")]);
            got.push_back(vb::Date(u.date));
        }
        EXPECT_EQ(got, c.expected) << "case " << lsid;
    }
}

TEST_F(ImportEvents, IncludeListsFilterEventsByCodeIdentifierAndStockType)
{
    EventImport imp;
    stockList(imp);
    // There is no || in this list, so it limits nothing: it reads back empty after the run and the
    // H event is written along with D and P.
    imp.IncludeEventOnly(QStringLiteral("D,P"));
    auto a = imp.animal(201, QStringLiteral("UK100000200001"));
    for (const char* code : {"D", "P", "H"}) a->Usages()->Usages()->Create(DateSerial(2021, 5, 1), 0, QString::fromLatin1(code));
    imp.run();
    EXPECT_TRUE(imp.IncludeEventOnly().isEmpty());
    EXPECT_EQ(usages(201).size(), 3u);

    EventImport filtered;
    stockList(filtered);
    // Codes stand before the || and stock types after it, and small letters match too. D and P
    // pass by code and the semen use by its type ZI, while H matches neither part and is dropped.
    filtered.IncludeEventOnly(QStringLiteral("d,p,z||zi"));
    auto b = filtered.animal(202, QStringLiteral("UK100000200002"));
    for (const char* code : {"D", "P", "H"}) b->Usages()->Usages()->Create(DateSerial(2021, 5, 1), 0, QString::fromLatin1(code));
    b->Usages()->Usages()->Create(DateSerial(2021, 5, 2), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    filtered.run();
    // Three of the events share a date, so the items are compared as a set and not by their order.
    std::set<long> items;
    for (const auto& u : usages(202)) items.insert(u.item);
    EXPECT_EQ(items, (std::set<long>{fixed[QStringLiteral("D")], fixed[QStringLiteral("P")], 700}));
}

TEST_F(ImportEvents, LastTwoLactationsKeepSemenFromTheLastButOneCalving)
{
    EventImport imp;
    stockList(imp);
    // Only the stock type ZI is named, so only semen is held to the last two lactations. The last
    // but one calving is 1 March 2020 once the dates are sorted: semen of 1 February is dropped,
    // semen of the calving day itself is kept, and the heat of 2019 stays although it is older.
    imp.IncludeLastTwoLactationEventOnly(QStringLiteral("||ZI"));
    auto a = imp.animal(301, QStringLiteral("UK100000300001"));
    // Calvings out of date order, already stored.
    for (const auto d : {DateSerial(2021, 3, 1), DateSerial(2019, 3, 1), DateSerial(2020, 3, 1)})
        a->Calvings()->Usages()->Create(d, 0, QStringLiteral("B"), QString(), 9);
    auto& ev = *a->Usages()->Usages();
    ev.Create(DateSerial(2020, 2, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    ev.Create(DateSerial(2020, 3, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    ev.Create(DateSerial(2019, 1, 1), 0, QStringLiteral("H"));
    auto b = imp.animal(302, QStringLiteral("UK100000300002"));
    // With a single calving there is no last but one to count from, so even semen from 2015 is
    // kept.
    b->Calvings()->Usages()->Create(DateSerial(2021, 3, 1), 0, QStringLiteral("B"), QString(), 9);
    b->Usages()->Usages()->Create(DateSerial(2015, 2, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    imp.run();
    std::vector<double> dates;
    for (const auto& u : usages(301)) dates.push_back(u.date);
    EXPECT_EQ(dates, (std::vector<double>{DateSerial(2020, 3, 1).serial, DateSerial(2019, 1, 1).serial}));
    EXPECT_EQ(usages(302).size(), 1u);
}

TEST_F(ImportEvents, FosteringChainsDamsAndLeavesTheLastFosterDam)
{
    // The calf needs a real row here, because the run also changes LSDamID in Livestock.
    db->Execute(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDamID, LSGenDamID) VALUES ('B1', 401, 'UK100000400001', 50, 50)"),
                jet::dbFailOnError);
    EventImport imp;
    stockList(imp);
    const long foster = fixed[QStringLiteral("F")];
    auto calf = imp.animal(401, QStringLiteral("UK100000400001"));
    calf->GeneticDam()->LSIDNo = 50;
    auto f1 = calf->Usages()->Usages()->Create(DateSerial(2022, 1, 1), foster, QStringLiteral("F"));
    f1->UseLSSize = 0;
    // No animal is called 61, so the name is taken as the dam's number. The second fostering names
    // an ear tag instead, which is looked up among the animals.
    f1->ImplantDamName = QStringLiteral("61");
    auto f2 = calf->Usages()->Usages()->Create(DateSerial(2022, 1, 5), foster, QStringLiteral("F"));
    f2->UseLSSize = 0;
    f2->ImplantDamName = QStringLiteral("UK100000400062");
    // Added after the event that names it, which works because names are resolved during the run.
    imp.animal(62, QStringLiteral("UK100000400062"));
    // No genetic dam and no name: skipped.
    auto orphan = imp.animal(402, QStringLiteral("UK100000400002"));
    auto f3 = orphan->Usages()->Usages()->Create(DateSerial(2022, 1, 1), foster, QStringLiteral("F"));
    f3->ImplantDamName = QStringLiteral("61");
    imp.run();

    const auto got = usages(401);
    ASSERT_EQ(got.size(), 2u);
    // The earlier fostering goes from the genetic dam 50 to 61, and the next starts where it
    // ended, from 61 to 62. The calf's LSDamID then becomes 62, the last in the chain.
    EXPECT_EQ(got[1].loc, 50);
    EXPECT_EQ(got[1].size, 61);
    EXPECT_EQ(got[0].loc, 61);
    EXPECT_EQ(got[0].size, 62);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = 401"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("LSDamID")).Value()), 62);
    EXPECT_TRUE(usages(402).empty());
}

TEST_F(ImportEvents, ImplantsBullsOperatorsDescriptionsAndStoredEvents)
{
    EventImport imp;
    stockList(imp);
    // Set by hand so that the fallback can be recognised: the implant's dam name is found nowhere,
    // and 88 is written in its place.
    imp.m_lngUnknownDamID = 88;
    imp.m_Deadstock->DeadstockList()->Create(QStringLiteral("BULL STRAW"), QStringLiteral("STRAW1"), 700, QStringLiteral("ZI"));
    auto a = imp.animal(501, QStringLiteral("UK100000500001"));
    auto implant = a->Usages()->Usages()->Create(DateSerial(2022, 2, 1), fixed[QStringLiteral("U")], QStringLiteral("U"));
    implant->UseLSSize = 0;
    implant->ImplantSireName = QStringLiteral("STRAW1");
    implant->ImplantDamName = QStringLiteral("NOT IN THE LIST");
    auto bull = a->Usages()->Usages()->Create(DateSerial(2022, 2, 2), fixed[QStringLiteral("R")], QStringLiteral("R"));
    bull->ImplantSireName = QStringLiteral("UK100000500099");
    auto lost = a->Usages()->Usages()->Create(DateSerial(2022, 2, 3), fixed[QStringLiteral("R")], QStringLiteral("R"));
    // A bull that cannot be found means no row at all, unlike the implant's dam, which falls back
    // to the unknown dam.
    lost->ImplantSireName = QStringLiteral("NOBODY");
    auto heat = a->Usages()->Usages()->Create(DateSerial(2022, 2, 4), 0, QStringLiteral("H"));
    heat->UseDesc = QStringLiteral("1234567890123456789012345678901234567890");
    // The 77 marks the event as stored already, so it is counted as progress but not written
    // again.
    a->Usages()->Usages()->Create(DateSerial(2022, 2, 5), 0, QStringLiteral("P"), QString(), 77);
    QString tag = QStringLiteral("UK100000500099"), id = tag;
    // The bull is only among the existing animals, not the imported ones, so its tag has to be
    // looked up there as well.
    imp.m_ExistingAnimals->Animals()->Create(tag, QString(), id)->LSIDNo = 99;
    std::vector<long> steps;
    imp.EventsUpdated = [&](long n, float) { steps.push_back(n); };
    imp.run(10);

    const auto got = usages(501);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].loc, 700);
    EXPECT_EQ(got[2].size, 88);
    EXPECT_EQ(got[1].loc, 99);
    // The description of 40 characters is cut to its first 30.
    EXPECT_EQ(got[0].desc, QStringLiteral("123456789012345678901234567890"));
    auto ops = Data_Handling::GetOperatorsRS(QStringLiteral("NAID"));
    // An event without an operator gets the first one listed, or the home number when the data set
    // has none.
    EXPECT_EQ(got[0].naid, ops->EOF_() ? xavora::g->g_lngHomeNAID : vb::CLng(ops->Fields(QStringLiteral("NAID")).Value()));
    // Five events counted, then the closing step at the total.
    EXPECT_EQ(steps, (std::vector<long>{1, 2, 3, 4, 5, 10}));
    // Counts the rows written, not the events passed: five events less the unknown bull and the
    // stored one.
    EXPECT_EQ(imp.UsageFileProcessedLines(), 3);
}

TEST_F(ImportEvents, SemenUseMarksItemsUsedInTheLastNineMonths)
{
    // Fixes the day the nine months are counted back from, so they begin at about the end of April
    // 2022. The January use falls outside and those of June and July inside; the older use must
    // not keep the item from being marked.
    xavora::g->g_dtmToday = DateSerial(2023, 1, 31);
    EventImport imp;
    stockList(imp);
    auto a = imp.animal(601, QStringLiteral("UK100000600001"));
    a->Usages()->Usages()->Create(DateSerial(2022, 1, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    a->Usages()->Usages()->Create(DateSerial(2022, 6, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    a->Usages()->Usages()->Create(DateSerial(2022, 7, 1), 700, QString(), QString(), 0, QStringLiteral("ZI"));
    imp.run();
    ASSERT_TRUE(imp.m_dicSemenItems->Exists(vb::Variant(700)));
    EXPECT_TRUE(imp.m_dicSemenItems->Item(vb::Variant(700)).ToBool());
}

TEST_F(ImportEvents, AnimalNotInTheDataSetGetsNothingAndCountsNoProgress)
{
    EventImport imp;
    stockList(imp);
    // Lactation 2 without calvings would normally have calvings made for it, so both these and the
    // heat must be held back by the number 0. Only the closing step is reported.
    auto a = imp.animal(0, QStringLiteral("UK100000700001"), DateSerial(2015, 1, 1), 2);
    a->Usages()->Usages()->Create(DateSerial(2022, 1, 1), 0, QStringLiteral("H"));
    std::vector<long> steps;
    imp.EventsUpdated = [&](long n, float) { steps.push_back(n); };
    imp.run(5);
    EXPECT_EQ(steps, (std::vector<long>{5}));
    EXPECT_TRUE(usages(0).empty());
}

TEST_F(ImportEvents, OneByOneFormWritesFostersAsTheyStandAndSendsNoClosingStep)
{
    EventImport imp;
    stockList(imp);
    auto a = imp.animal(801, QStringLiteral("UK100000800001"));
    a->GeneticDam()->LSIDNo = 50;
    auto f = a->Usages()->Usages()->Create(DateSerial(2022, 1, 1), fixed[QStringLiteral("F")], QStringLiteral("F"));
    // The size is already filled in and no dam is named. The one-by-one form writes the 7 as it is
    // and does not work out a chain from the genetic dam.
    f->UseLSSize = 7;
    a->Usages()->Usages()->Create(DateSerial(2022, 1, 2), 0, QStringLiteral("H"));
    std::vector<long> steps;
    imp.EventsUpdated = [&](long n, float) { steps.push_back(n); };
    imp.runSingly(10);
    const auto got = usages(801);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].item, fixed[QStringLiteral("F")]);
    EXPECT_EQ(got[1].size, 7);
    EXPECT_EQ(steps, (std::vector<long>{1, 2}));
}

} // namespace
