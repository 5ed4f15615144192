// The fertility engine on a small herd: the event recordset it opens, how the
// events of one cow change her state, the due-date validation at completion,
// and the fertility lists and recordset it keeps on the global state object.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/Identify.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Stock items of the fixture herd: their numbers, fixed codes and types.
enum Item {
    Calving = 1, Heat = 2, PDiag = 3, DryOff = 4, Abortion = 5, CullItem = 6, VetItem = 7, RunWith = 8,
    Implant = 9, Mastitis = 10, Lame = 11, Score = 12, Semen = 20, OtherSemen = 21, Medicine = 30
};

class CFertilityTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_dtmToday = today;
        g->g_sngMonthsFactor = 30.4f;
        g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        g->g_dicGest->Add(vb::Variant(QStringLiteral("S")), vb::Variant(147));
        g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(0));
        g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("S")), vb::Variant(0));
        // Report windows as day offsets from the working date: FTNB, FTNS,
        // FTRL, FTPD, FDDD, FDDC, FTDC.
        const int windows[7][2] = {{-60, -21}, {-90, -30}, {-24, -18}, {-60, -35}, {80, 0}, {0, 0}, {0, 21}};
        for (int i = 0; i < 7; ++i)
            g->g_dicFertDefDays->Add(vb::Variant(i + 1), vb::Variant(vb::VariantArray{
                                                             vb::Variant(), vb::Variant(windows[i][0]),
                                                             vb::Variant(windows[i][1])}));

        run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
        run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG)");
        run("CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG, LSEarTag TEXT(20), LSName TEXT(40), "
            "LSPedNo TEXT(20))");
        run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
        const struct {
            int id;
            const char *type, *fixed, *desc;
            int factor, sire;
        } items[] = {{Calving, "ZZ", "B", "Calving", 0, 0},   {Heat, "ZZ", "H", "Heat", 0, 0},
                     {PDiag, "ZZ", "P", "PD", 0, 0},          {DryOff, "ZZ", "D", "Dry Off", 0, 0},
                     {Abortion, "ZZ", "A", "Abortion", 0, 0}, {CullItem, "ZZ", "O", "Cull", 0, 0},
                     {VetItem, "ZZ", "2", "Vet", 0, 0},       {RunWith, "ZZ", "R", "Run with bull", 0, 0},
                     {Implant, "ZZ", "U", "Implant", 0, 0},   {Mastitis, "ZZ", "Z", "Mastitis", 0, 0},
                     {Lame, "ZZ", "L", "Lame", 0, 0},         {Score, "ZZ", "Q", "Score", 0, 0},
                     {Semen, "ZI", "", "BULL ONE SEMEN", 2, 900}, {OtherSemen, "ZI", "", "BULL TWO", -3, 901},
                     {Medicine, "ZM", "", "Medicine", 0, 0}};
        for (const auto& i : items)
            run(QStringLiteral("INSERT INTO Deadstock VALUES ('%1', %2, '%3', '%4', %5, %6)")
                    .arg(QString::fromLatin1(i.type))
                    .arg(i.id)
                    .arg(QString::fromLatin1(i.desc), QString::fromLatin1(i.fixed))
                    .arg(i.factor)
                    .arg(i.sire));
        run("INSERT INTO Livestock VALUES ('B3', 900, 'UK900', 'Big Bull', 'HB900')");
        run("INSERT INTO Livestock VALUES ('B3', 901, 'UK901', '', 'HB901')");
        parameter("BMFIICRate", "100");
        parameter("BMDryPLen", "56");
        parameter("BMFRDryCalve1", "305");
        parameter("BMFRDryCalve2", "600");
        parameter("BMFRPDLimit", "60");
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }

    void parameter(const char* name, const char* value)
    {
        run(QStringLiteral("INSERT INTO [Parameters] VALUES ('%1', '%2')")
                .arg(QString::fromLatin1(name), QString::fromLatin1(value)));
    }
    // An event of an animal on a day (relative to the calving day C).
    void use(int lsid, int item, vb::Date date, const char* subType = "", const char* desc = "", bool checked = true,
             int addInfo = 0, double qty = 0, int dsLoc = 0, const char* lsType = "B1")
    {
        const char* itemType = (item == Semen || item == OtherSemen) ? "ZI" : item == Medicine ? "ZM" : "ZZ";
        run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, "
                           "UseDate, UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) VALUES "
                           "('%1', %2, '%3', %4, 'U', '%5', %6, %7, 0, '%8', %9, %10, %11)")
                .arg(QString::fromLatin1(itemType))
                .arg(item)
                .arg(QString::fromLatin1(lsType))
                .arg(lsid)
                .arg(QString::fromLatin1(subType))
                .arg(vb::Format(vb::Variant(date), QStringLiteral("\\#mm\\/dd\\/yyyy\\#")))
                .arg(qty)
                .arg(QString::fromLatin1(desc))
                .arg(dsLoc)
                .arg(addInfo)
                .arg(checked ? QStringLiteral("True") : QStringLiteral("False")));
    }

    // Starts a run and the animal, positioned on her first event.
    void begin(CFertility& f, int lsid, const QString& lsType = QStringLiteral("B"), const QString& include = {},
               bool pedigree = false, const QString& sex = QStringLiteral("F"), bool dairy = true,
               vb::Date dob = vb::DateSerial(2020, 1, 1))
    {
        f.CreateFertilityRecordset(lsid, lsType, {}, {}, include, false, pedigree);
        rs = f.FertilityRecordset();
        if (!rs->EOF_()) rs->MoveFirst();
        f.InitialiseAnimal(lsid, dob, QStringLiteral("UK%1").arg(lsid), QStringLiteral("12"), sex,
                           lsType.left(1) + QStringLiteral("1"), QStringLiteral("HO"), dairy);
    }
    // Feeds the next event; false when there is none.
    bool step(CFertility& f)
    {
        if (rs->EOF_()) return false;
        f.SetEventType();
        f.ProcessFertilityRecord();
        rs->MoveNext();
        return true;
    }
    void feedAll(CFertility& f) { while (step(f)) {} }
    // A fresh engine object for a run.
    std::unique_ptr<CFertility> engine(bool reports = false)
    {
        auto f = std::make_unique<CFertility>();
        f->Init_Class();
        f->DateToday(today);
        if (reports) {
            f->FertilityReports(true);
            f->SetUpReportsDictionaries();
        }
        return f;
    }
    static QString day(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }
    static vb::Variant key(int lsid) { return vb::Variant(static_cast<std::int32_t>(lsid)); }

    const vb::Date today = vb::DateSerial(2024, 6, 1);
    const vb::Date C = vb::DateSerial(2024, 1, 1);
    jet::RecordsetPtr rs;
};

TEST_F(CFertilityTest, IsCreatedByNameFromTheAnimalLibrary)
{
    const auto object = loader::GetInstance(QStringLiteral("UlvAnimals"), QStringLiteral("CFertility"));
    EXPECT_TRUE(std::dynamic_pointer_cast<CFertility>(object));
}

TEST_F(CFertilityTest, AnAnimalWithNoEventsStaysAtLevelZero)
{
    auto f = engine();
    begin(*f, 50);
    feedAll(*f);
    f->UpdateFertilityStatus();
    EXPECT_EQ(f->FertilityLevel(), 0);
    EXPECT_EQ(f->FertilityStatus(), QString());
    EXPECT_EQ(f->LastCalved(), vb::DateSerial(2020, 1, 1));
    EXPECT_EQ(f->LactNo(), 0);
    EXPECT_TRUE(f->Empty200());
    EXPECT_FALSE(f->InCalf100());
    EXPECT_TRUE(f->Calvings().IsEmpty());
    // Parameters read from the data set, with their fall-backs where missing.
    EXPECT_EQ(f->ICRDays(), 100);
    EXPECT_EQ(f->DaysInMilk(), 305);
    EXPECT_EQ(f->ServiceHold(), 50);
    EXPECT_EQ(f->VWP(), 45);
    EXPECT_EQ(f->AssumePD(), 50);
    EXPECT_EQ(f->Serve2PD(), 50);
    EXPECT_EQ(f->MastitisLapse(), 7);
    EXPECT_EQ(f->LameLapse(), 7);
}

// The run's events found through the animal index or in one pass over every
// usage row: the same rows in the same order (by animal, day, kind of event
// and entry), whatever order they were stored in.
TEST_F(CFertilityTest, TheRunsEventsComeAlikeThroughTheIndexAndInOnePass)
{
    run("CREATE INDEX UseLSID ON Usage (UseLSID)");
    run("INSERT INTO Livestock VALUES ('B1', 1, 'UK1', '', '')");
    const vb::Date D = C + 30.0;
    use(3, Heat, D);
    use(1, Semen, D);
    use(2, Calving, C);
    use(1, Heat, D);
    use(1, Calving, C);
    use(4, Heat, D);
    use(1, Semen, D);
    use(2, PDiag, D, "+");
    use(3, Calving, C);
    use(1, Medicine, C);
    const QString animals = QStringLiteral("(SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (1, 2, 3))");
    run("INSERT INTO Livestock VALUES ('B1', 2, 'UK2', '', '')");
    run("INSERT INTO Livestock VALUES ('B1', 3, 'UK3', '', '')");
    const auto rows = [&](bool everyUsage) {
        auto f = engine();
        f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false, {}, {}, {}, true, false, animals,
                                    everyUsage);
        QStringList out;
        for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext())
            out << vb::NzStr((*r)(QStringLiteral("UseID"))) + QLatin1Char(':') + vb::NzStr((*r)(QStringLiteral("UseLSID")));
        return out;
    };
    const QStringList indexed = rows(false);
    EXPECT_EQ(indexed, (QStringList{QStringLiteral("5:1"), QStringLiteral("4:1"), QStringLiteral("2:1"),
                                    QStringLiteral("7:1"), QStringLiteral("3:2"), QStringLiteral("8:2"),
                                    QStringLiteral("9:3"), QStringLiteral("1:3")}));
    EXPECT_EQ(rows(true), indexed);
}

// The plain read of a run's events gives the recordset's rows, fields and
// order: a day's kinds and entries, a Null day first, an item of no kind
// order (its place Null) before the others of its day, a lower-case kind, a
// semen item type on an item of another kind, implants with and without
// their sire's item, diagnoses and vets' actions with their texts, and the
// animals of the run picked in the query, in one pass or kept by the caller.
// Two items of one number, each joined to an event, come through the
// recordset itself.
TEST_F(CFertilityTest, ThePlainReadGivesTheRecordsetsRowsInItsOrder)
{
    run("CREATE INDEX UseLSID ON Usage (UseLSID)");
    run("INSERT INTO Deadstock VALUES ('ZI', 40, 'NO KIND', NULL, 5, 0)");
    run("INSERT INTO Deadstock VALUES ('ZZ', 41, 'lower calving', 'b', 0, 0)");
    for (int id : {1, 2, 3, 4})
        run(QStringLiteral("INSERT INTO Livestock VALUES ('B1', %1, 'UK%1', '', '')").arg(id));
    use(2, Heat, C + 3, "", "second heat");
    use(1, Heat, C + 7);
    use(2, Calving, C + 3);
    use(2, Semen, C + 3);
    use(2, PDiag, C + 40, "-", "barren cow");
    use(1, Calving, C);
    use(2, Heat, C + 3, "", "third heat");
    use(3, Implant, C + 2, "", "", true, 0, 0, OtherSemen);
    use(3, Implant, C + 2, "", "", true, 0, 0, 555);   // no sire's item
    use(3, Heat, C + 2);
    use(3, VetItem, C + 9, "", "check her", false);
    use(1, Medicine, C + 1);
    use(4, Heat, C + 1, "", "", true, 0, 0, 0, "S1");   // a sheep's row of a cattle run
    use(4, 40, C + 5);
    use(4, 41, C + 5);
    use(4, Heat, C + 5);
    run("UPDATE Usage SET UseDSIDType = 'ZI' WHERE UseDSID = 41");
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDays) VALUES ('ZZ', 2, 'B1', 4, 3)");
    run("UPDATE Usage SET UseDays = UseID");

    const auto shown = [](const CFertility::EventRow& e) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                   .arg(e.lsid)
                   .arg(e.date.serial)
                   .arg(e.days)
                   .arg(e.itemType, e.fixed, e.letter, e.subType, e.desc)
                   .arg(e.checked.IsEmpty() ? QStringLiteral("-") : vb::CStr(e.checked)) +
               QStringLiteral("%1|%2|%3|%4").arg(e.sireFactor).arg(e.sireDSID).arg(e.otherSireFactor).arg(e.otherSireDSID);
    };
    // The recordset's rows read as the engine reads them.
    const auto expected = [&](const QString& animals, bool everyUsage, const std::vector<std::int32_t>& keep) {
        auto f = engine();
        f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false, {}, {}, {}, false, false,
                                    animals, everyUsage);
        QStringList out;
        for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) {
            CFertility::EventRow e;
            e.lsid = vb::CLng((*r)(QStringLiteral("UseLSID")));
            if (!keep.empty() && std::find(keep.begin(), keep.end(), e.lsid) == keep.end()) continue;
            const vb::Variant date = (*r)(QStringLiteral("UseDate"));
            e.date = date.IsNull() ? vb::Date() : vb::CDate(date);
            e.days = vb::NzDbl((*r)(QStringLiteral("UseDays")));
            e.itemType = vb::NzStr((*r)(QStringLiteral("UseDSIDType")));
            e.fixed = vb::NzStr((*r)(QStringLiteral("DSFixed")));
            f->SetEventType();
            e.letter = f->EventType();
            if (e.letter == QLatin1String("P") || e.letter == QLatin1String("2")) {
                e.subType = vb::NzStr((*r)(QStringLiteral("UseSubType")));
                e.desc = vb::NzStr((*r)(QStringLiteral("UseDesc")));
                if (e.letter == QLatin1String("2")) e.checked = (*r)(QStringLiteral("UseChecked"));
            }
            e.sireFactor = vb::NzDbl((*r)(QStringLiteral("SireFactor")));
            e.sireDSID = vb::NzLng((*r)(QStringLiteral("SireDSID")));
            e.otherSireFactor = vb::NzDbl((*r)(QStringLiteral("OtherSireFactor")));
            e.otherSireDSID = vb::NzLng((*r)(QStringLiteral("OtherSireDSID")));
            out << shown(e);
        }
        return out;
    };
    const auto plain = [&](const QString& animals, bool everyUsage, const std::vector<std::int32_t>* keep) {
        auto f = engine();
        QStringList out;
        for (const CFertility::EventRow& e : f->ReadFertilityEvents(0, QStringLiteral("B"), animals, everyUsage, keep))
            out << shown(e);
        return out;
    };
    const QString three = QStringLiteral("(SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (2, 3, 4))");
    const std::vector<std::int32_t> kept{2, 4};
    const QStringList all = expected({}, false, {});
    ASSERT_EQ(all.size(), 15);
    EXPECT_EQ(plain({}, false, nullptr), all);
    EXPECT_EQ(plain(three, false, nullptr), expected(three, false, {}));
    EXPECT_EQ(plain(three, true, nullptr), expected(three, true, {}));
    EXPECT_EQ(plain(three, true, &kept), expected(three, true, kept));
    EXPECT_EQ(plain(three, false, &kept), expected(three, false, kept));
    // The Null day first, then the item of no kind place, the heat and the
    // lower-case calving under a semen item type (a service's place).
    EXPECT_TRUE(all[11].startsWith(QStringLiteral("4|0|17|ZZ|H|H|")));
    EXPECT_TRUE(all[12].startsWith(QStringLiteral("4|45297|14|ZZ|||||-|5|40|")));
    EXPECT_TRUE(all[13].startsWith(QStringLiteral("4|45297|16|ZZ|H|H|")));
    EXPECT_TRUE(all[14].startsWith(QStringLiteral("4|45297|15|ZI|b|S|")));
    // Read animal by animal through the list, the last animal's rows keep
    // the same order among themselves.
    const QStringList listed = plain(three, false, nullptr);
    ASSERT_GE(listed.size(), 4);
    EXPECT_EQ(listed.mid(listed.size() - 4), all.mid(11, 4));

    run("INSERT INTO Deadstock VALUES ('ZZ', 2, 'Heat again', 'H', 0, 0)");
    const QStringList twice = expected({}, false, {});
    EXPECT_EQ(twice.size(), all.size() + 6);
    EXPECT_EQ(plain({}, false, nullptr), twice);
}

// The usage rows an import writes, handed over as written, give the plain
// read's events again for the animals named, in the same order, without
// reading the table; the table read again once it is written any other way,
// and where a stock type's letter is told only without regard to case.
TEST_F(CFertilityTest, RowsHandedOverAsWrittenGiveTheReadsEventsAgain)
{
    // Numbered by its row number, as a data set's table is (a counter kept
    // by a trigger changes each row twice: its rows are read).
    run("DROP TABLE Usage");
    run("CREATE TABLE Usage (UseID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, "
        "UseLSIDType TEXT(2), UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, "
        "UseQtyPerDay SINGLE, UseDays LONG, UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
    for (int id = 1; id <= 5; ++id)
        run(QStringLiteral("INSERT INTO Livestock VALUES ('B1', %1, 'UK%1', '', '')").arg(id));
    const QStringList columns = {QStringLiteral("UseDSIDType"), QStringLiteral("UseDSID"),  QStringLiteral("UseLSIDType"),
                                 QStringLiteral("UseLSID"),     QStringLiteral("UseSubType"), QStringLiteral("UseDate"),
                                 QStringLiteral("UseDays"),     QStringLiteral("UseDesc"),  QStringLiteral("UseChecked"),
                                 QStringLiteral("UseDSLoc")};
    struct Shape {
        const char *type, *lsType;
        int item, lsid;
        double day;   // from the calving day C
        const char *sub, *desc;
        bool checked;
        int loc;
    };
    const Shape shapes[] = {
        {"ZZ", "B1", Heat, 2, 7, "", "", true, 0},
        {"ZZ", "B1", Calving, 2, 3, "", "", true, 0},
        {"ZI", "B1", Semen, 2, 3, "", "", true, 0},           // a service on the calving's day
        {"zi", "B1", Heat, 2, 3, "", "", true, 0},            // a semen type in small letters
        {"ZZ", "B1", Heat, 2, 3, "", "third heat", true, 0},  // written after the service
        {"ZZ", "B1", PDiag, 2, 40, "-", "barren cow", true, 0},
        {"ZZ", "B1", VetItem, 3, 9.75, "", "check her", false, 0},   // at a time of day
        {"ZZ", "B1", VetItem, 3, 9, "", "and again", true, 0},
        {"ZZ", "B1", Implant, 3, 2, "", "", true, OtherSemen},
        {"ZZ", "B1", Implant, 3, 2, "", "", true, 555},       // no sire's item
        {"ZZ", "B1", RunWith, 3, 2, "", "", true, 0},
        {"ZM", "B1", Medicine, 2, 1, "", "", true, 0},        // of no kind
        {"ZZ", "B1", 555, 2, 1, "", "", true, 0},             // no such item
        {"ZZ", "S1", Heat, 4, 1, "", "", true, 0},            // a sheep's row of a cattle run
        {"ZZ", "B1", Abortion, 4, 5, "", "", true, 0},
        {"ZZ", "B1", DryOff, 4, 5, "", "", true, 0},
        {"ZZ", "B1", Heat, 5, 5, "", "", true, 0},            // an animal not named
        {"ZZ", "B1", Heat, 1, -45292, "", "", true, 0},       // day nought
    };
    const std::vector<std::int32_t> named{1, 2, 3, 4};
    const QString onHolding = QStringLiteral("(SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (1, 2, 3, 4))");
    const auto shown = [](const CFertility::EventRow& e) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                   .arg(e.lsid)
                   .arg(e.date.serial, 0, 'g', 17)
                   .arg(e.days)
                   .arg(e.itemType, e.fixed, e.letter, e.subType, e.desc)
                   .arg(e.checked.IsEmpty() ? QStringLiteral("-") : vb::CStr(e.checked)) +
               QStringLiteral("%1|%2|%3|%4").arg(e.sireFactor).arg(e.sireDSID).arg(e.otherSireFactor).arg(e.otherSireDSID);
    };
    const auto read = [&](bool handed) {
        auto f = engine();
        if (handed) f->FromWrittenRows(&named);
        QStringList out;
        for (const CFertility::EventRow& e :
             f->ReadFertilityEvents(0, QStringLiteral("B"), onHolding, false, handed ? nullptr : &named))
            out << shown(e);
        return out;
    };
    // Rows of the shapes written as an import writes them, each handed over.
    const auto write = [&](jet::TableInserter& rows, const Shape& r) {
        rows.Set(0, vb::Variant(QString::fromLatin1(r.type)));
        rows.Set(1, vb::Variant(r.item));
        rows.Set(2, vb::Variant(QString::fromLatin1(r.lsType)));
        rows.Set(3, vb::Variant(r.lsid));
        rows.Set(4, vb::Variant(QString::fromLatin1(r.sub)));
        rows.Set(5, vb::Variant(vb::Date(C.serial + r.day)));
        rows.Set(6, vb::Variant(r.lsid * 100 + r.item));
        rows.Set(7, vb::Variant(QString::fromLatin1(r.desc)));
        rows.Set(8, vb::Variant(r.checked));
        rows.Set(9, vb::Variant(r.loc));
        rows.Insert();
        CFertility::WrittenUsageRows::Add({&rows.Bound(3), &rows.Bound(2), &rows.Bound(5), &rows.Bound(1), &rows.Bound(0),
                                           &rows.Bound(4), &rows.Bound(6), &rows.Bound(7), &rows.Bound(8), &rows.Bound(9)});
    };

    g->DBDll->BeginTrans();
    {
        const CFertility::WrittenUsageRows handed(*g->DBDll, true);
        ASSERT_TRUE(CFertility::WrittenUsageRows::Listening());
        jet::TableInserter rows(g->DBDll, QStringLiteral("Usage"), columns, jet::TableInserter::InCallersTransaction);
        for (const Shape& r : shapes) write(rows, r);
        // A claim, its item left to the table (no default here: none).
        jet::TableInserter claims(g->DBDll, QStringLiteral("Usage"),
                                  {QStringLiteral("UseLSIDType"), QStringLiteral("UseLSID"), QStringLiteral("UseDate")},
                                  jet::TableInserter::InCallersTransaction);
        claims.Set(0, vb::Variant(QStringLiteral("B1")));
        claims.Set(1, vb::Variant(2));
        claims.Set(2, vb::Variant(C));
        claims.Insert();
        CFertility::WrittenUsageRows::Add(
            {&claims.Bound(1), &claims.Bound(0), &claims.Bound(2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});

        const long taken = CFertility::WrittenUsageRows::Taken();
        const QStringList expected = read(false);
        ASSERT_EQ(expected.size(), 14);
        EXPECT_EQ(read(true), expected);
        EXPECT_EQ(CFertility::WrittenUsageRows::Taken(), taken + 1);
        // The calving day's calving, heat, then the semen rows (either case)
        // in entry order; the day's vets' actions by their time.
        EXPECT_TRUE(expected[2].startsWith(QStringLiteral("2|45295|202|ZZ|H|H|")));
        EXPECT_TRUE(expected[3].startsWith(QStringLiteral("2|45295|220|ZI||S|")));
        EXPECT_TRUE(expected[4].startsWith(QStringLiteral("2|45295|202|zi|H|H|")));
        EXPECT_TRUE(expected[11].startsWith(QStringLiteral("3|45301.75|307|ZZ|2|2||check her|False|")));

        // Written another way: the table's rows.
        run("UPDATE Usage SET UseDays = UseDays + 1000 WHERE UseDSID = 2");
        const QStringList changed = read(false);
        EXPECT_NE(changed, expected);
        EXPECT_EQ(read(true), changed);
        EXPECT_EQ(CFertility::WrittenUsageRows::Taken(), taken + 1);
    }
    EXPECT_FALSE(CFertility::WrittenUsageRows::Listening());
    g->DBDll->Rollback();

    // Not listening on a table that holds rows, nor outside a transaction.
    use(2, Heat, C);
    g->DBDll->BeginTrans();
    {
        const CFertility::WrittenUsageRows handed(*g->DBDll, true);
        EXPECT_FALSE(CFertility::WrittenUsageRows::Listening());
    }
    g->DBDll->Rollback();
    run("DELETE FROM Usage");
    {
        const CFertility::WrittenUsageRows handed(*g->DBDll, true);
        EXPECT_FALSE(CFertility::WrittenUsageRows::Listening());
    }

    // A stock type whose letter matches only without regard to case: read.
    g->DBDll->BeginTrans();
    {
        const CFertility::WrittenUsageRows handed(*g->DBDll, true);
        ASSERT_TRUE(CFertility::WrittenUsageRows::Listening());
        jet::TableInserter rows(g->DBDll, QStringLiteral("Usage"), columns, jet::TableInserter::InCallersTransaction);
        write(rows, shapes[0]);
        write(rows, {"ZZ", "b1", Heat, 2, 8, "", "", true, 0});
        const long taken = CFertility::WrittenUsageRows::Taken();
        const QStringList expected = read(false);
        EXPECT_EQ(read(true), expected);
        EXPECT_EQ(CFertility::WrittenUsageRows::Taken(), taken);
    }
    g->DBDll->Rollback();
}

// A semen item type in any case takes a service's place among the day's
// events in the plain read as in the recordset (the engine compares texts
// without regard to case); a Null or other item type takes its item's place.
TEST_F(CFertilityTest, ThePlainReadPlacesSemenRowsOfAnyCaseAsTheRecordsetDoes)
{
    run("INSERT INTO Livestock VALUES ('B1', 1, 'UK1', '', '')");
    use(1, Implant, C);
    use(1, Semen, C);
    use(1, Heat, C);
    use(1, OtherSemen, C);
    use(1, DryOff, C);
    use(1, Semen, C);
    use(1, Heat, C + 1);
    use(1, Semen, C + 1);
    run("UPDATE Usage SET UseDSIDType = 'zi' WHERE UseID = 2");
    run("UPDATE Usage SET UseDSIDType = 'zI' WHERE UseID = 4");
    run("UPDATE Usage SET UseDSIDType = NULL WHERE UseID = 6");
    run("UPDATE Usage SET UseDSIDType = 'Z' WHERE UseID = 8");
    run("UPDATE Usage SET UseDays = UseID");

    auto f = engine();
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {});
    QStringList expected;
    for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext())
        expected << QStringLiteral("%1|%2").arg(vb::NzDbl((*r)(QStringLiteral("UseDays")))).arg(vb::NzStr((*r)(QStringLiteral("UseDSIDType"))));
    QStringList plain;
    auto p = engine();
    for (const CFertility::EventRow& e : p->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr))
        plain << QStringLiteral("%1|%2").arg(e.days).arg(e.itemType);
    // The semen item of no item type (its kind none) first, the day's heat,
    // the semen rows in entry order, the implant, the dry-off; next day a
    // semen item typed 'Z' before the heat.
    EXPECT_EQ(expected.join(u' '), QStringLiteral("6| 3|ZZ 2|zi 4|zI 1|ZZ 5|ZZ 8|Z 7|ZZ"));
    EXPECT_EQ(plain, expected);
}

// With lameness and mastitis asked for besides, the plain read gives the
// recordset's rows again, each case with its lesion or its further-
// information number (a lesion of no item, one that is an item's number, a
// Null one; mastitis with and without a further number), their kinds after
// the others of the day; the engine counts a mastitis case from the plain
// row as from the recordset's.  Asking for a score is refused.
TEST_F(CFertilityTest, ThePlainReadWithLamenessAndMastitisGivesTheRecordsetsRows)
{
    for (int id : {1, 2})
        run(QStringLiteral("INSERT INTO Livestock VALUES ('B1', %1, 'UK%1', '', '')").arg(id));
    use(1, Lame, C + 4, "", "", true, 0, 0, 555);
    use(1, Heat, C + 4);
    use(1, Mastitis, C + 4, "", "", true, 1);
    use(1, Calving, C);
    use(2, Lame, C + 2, "", "", true, 0, 0, Semen);
    use(2, Lame, C + 3);
    use(2, Mastitis, C + 6);
    use(2, Mastitis, C + 5, "", "", true, 2);
    run(QStringLiteral("UPDATE Usage SET UseDSLoc = NULL WHERE UseDSID = %1 AND UseDSLoc = 0").arg(int(Lame)));
    const auto shown = [](const CFertility::EventRow& e) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(e.lsid)
            .arg(e.date.serial)
            .arg(e.letter)
            .arg(e.lesion.IsEmpty() ? QStringLiteral("-") : e.lesion.IsNull() ? QStringLiteral("null") : vb::CStr(e.lesion))
            .arg(e.addInfo1)
            .arg(e.otherSireFactor)
            .arg(e.otherSireDSID);
    };
    for (const QString& inc : {QStringLiteral("L"), QStringLiteral("LZ"), QStringLiteral("Z")}) {
        SCOPED_TRACE(inc.toStdString());
        auto f = engine();
        f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, inc);
        QStringList expected;
        std::vector<std::int32_t> mastitisCases;
        for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) {
            CFertility::EventRow e;
            e.lsid = vb::CLng((*r)(QStringLiteral("UseLSID")));
            e.date = vb::CDate((*r)(QStringLiteral("UseDate")));
            f->SetEventType();
            e.letter = f->EventType();
            if (e.letter == QLatin1String("L") && inc.contains(QLatin1Char('L'))) e.lesion = (*r)(QStringLiteral("LameLesion"));
            if (e.letter == QLatin1String("Z")) e.addInfo1 = vb::NzDbl((*r)(QStringLiteral("UseAddInfo1")));
            e.otherSireFactor = vb::NzDbl((*r)(QStringLiteral("OtherSireFactor")));
            e.otherSireDSID = vb::NzLng((*r)(QStringLiteral("OtherSireDSID")));
            if (expected.isEmpty() || e.lsid != expected.back().section(QLatin1Char('|'), 0, 0).toInt())
                f->InitialiseAnimal(e.lsid, C - 800.0, {}, {}, QStringLiteral("F"), QStringLiteral("B1"), {});
            f->ProcessFertilityRecord();
            mastitisCases.push_back(f->MastitisCowCase());
            expected << shown(e);
        }
        auto p = engine();
        QStringList plain;
        std::vector<std::int32_t> plainCases;
        for (const CFertility::EventRow& e : p->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr, inc)) {
            p->SetCurrentEvent(&e);
            p->SetEventType();
            if (plain.isEmpty() || e.lsid != plain.back().section(QLatin1Char('|'), 0, 0).toInt())
                p->InitialiseAnimal(e.lsid, C - 800.0, {}, {}, QStringLiteral("F"), QStringLiteral("B1"), {});
            p->ProcessFertilityRecord();
            plainCases.push_back(p->MastitisCowCase());
            plain << shown(e);
        }
        EXPECT_EQ(plain, expected);
        EXPECT_EQ(plainCases, mastitisCases);
    }
    auto f = engine();
    const QStringList lz = [&] {
        QStringList out;
        for (const CFertility::EventRow& e : f->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr, QStringLiteral("LZ")))
            out << shown(e);
        return out;
    }();
    const QString d4 = QString::number((C + 4).serial);
    EXPECT_EQ(lz.mid(0, 4), (QStringList{QStringLiteral("1|%1|B|-|0|0|0").arg(C.serial), QStringLiteral("1|%1|H|-|0|0|0").arg(d4),
                                         QStringLiteral("1|%1|L|555|0|0|0").arg(d4), QStringLiteral("1|%1|Z|-|1|0|0").arg(d4)}));
    EXPECT_TRUE(lz.contains(QStringLiteral("2|%1|L|%2|0|2|%2").arg((C + 2).serial).arg(int(Semen))));
    EXPECT_TRUE(lz.contains(QStringLiteral("2|%1|L|null|0|0|0").arg((C + 3).serial)));
    EXPECT_THROW(f->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr, QStringLiteral("LV")), vb::Error);
}

// Scores carry their value, and a last day leaves out the later events, on
// the plain read as on the recordset: each score becomes the current one.
TEST_F(CFertilityTest, ThePlainReadWithScoresToALastDayGivesTheRecordsetsRows)
{
    for (int id : {1, 2})
        run(QStringLiteral("INSERT INTO Livestock VALUES ('B1', %1, 'UK%1', '', '')").arg(id));
    use(1, Calving, C);
    use(1, Score, C + 3, "", "", true, 0, 2.5);
    use(1, Score, C + 3, "", "", true, 0, 3.5);
    use(1, Mastitis, C + 3);
    use(1, Score, C + 9, "", "", true, 0, 4);   // after the last day
    use(2, Score, C + 2, "", "", true, 0, 1.5);
    use(2, Lame, C + 8);                        // the last day itself
    use(2, Heat, C + 10);
    const QString lastDay = day(C + 8);
    const auto shown = [](const CFertility::EventRow& e, std::int32_t score) {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(e.lsid)
            .arg(e.date.serial)
            .arg(e.letter)
            .arg(e.score.IsEmpty() ? QStringLiteral("-") : vb::CStr(e.score))
            .arg(score);
    };
    for (const QString& to : {QString(), lastDay}) {
        SCOPED_TRACE(to.toStdString());
        auto f = engine();
        f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, to, QStringLiteral("ZLQ"));
        QStringList expected;
        for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) {
            CFertility::EventRow e;
            e.lsid = vb::CLng((*r)(QStringLiteral("UseLSID")));
            e.date = vb::CDate((*r)(QStringLiteral("UseDate")));
            f->SetEventType();
            e.letter = f->EventType();
            if (e.letter == QLatin1String("Q")) e.score = (*r)(QStringLiteral("UseQtyPerDay"));
            if (expected.isEmpty() || e.lsid != expected.back().section(QLatin1Char('|'), 0, 0).toInt())
                f->InitialiseAnimal(e.lsid, C - 800.0, {}, {}, QStringLiteral("F"), QStringLiteral("B1"), {});
            f->ProcessFertilityRecord();
            expected << shown(e, f->BCSCurrent());
        }
        auto p = engine();
        QStringList plain;
        for (const CFertility::EventRow& e :
             p->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr, QStringLiteral("ZLQ"), to)) {
            p->SetCurrentEvent(&e);
            p->SetEventType();
            if (plain.isEmpty() || e.lsid != plain.back().section(QLatin1Char('|'), 0, 0).toInt())
                p->InitialiseAnimal(e.lsid, C - 800.0, {}, {}, QStringLiteral("F"), QStringLiteral("B1"), {});
            p->ProcessFertilityRecord();
            plain << shown(e, p->BCSCurrent());
        }
        EXPECT_EQ(plain, expected);
        EXPECT_EQ(plain.size(), to.isEmpty() ? 8 : 6);
    }
    auto f = engine();
    QStringList upTo;
    for (const CFertility::EventRow& e :
         f->ReadFertilityEvents(0, QStringLiteral("B"), {}, false, nullptr, QStringLiteral("ZLQ"), lastDay))
        upTo << shown(e, 0);
    const QString d3 = QString::number((C + 3).serial);
    EXPECT_EQ(upTo, (QStringList{QStringLiteral("1|%1|B|-|0").arg(C.serial), QStringLiteral("1|%1|Z|-|0").arg(d3),
                                 QStringLiteral("1|%1|Q|2.5|0").arg(d3), QStringLiteral("1|%1|Q|3.5|0").arg(d3),
                                 QStringLiteral("2|%1|Q|1.5|0").arg((C + 2).serial),
                                 QStringLiteral("2|%1|L|-|0").arg((C + 8).serial)}));
}

TEST_F(CFertilityTest, EventQueryTextsAndTheirDefaults)
{
    auto f = engine();
    f->CreateFertilityRecordset();
    QString sql = f->FertilityRecordset()->Name();
    EXPECT_TRUE(sql.contains(QStringLiteral("UseLSIDType LIKE 'B*' "))) << qPrintable(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseDSID IN (SELECT XDS.DSIDNo FROM Deadstock AS XDS WHERE "))) << qPrintable(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("XDS.DSFixed LIKE '[ABDHPUOR2]' ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("instr('BPH URDWAO2', Deadstock.DSFixed)) AS XEventOrder"))) << qPrintable(sql);

    // One animal of a sheep run: no type condition, sheep parameters.
    parameter("SMVWP", "30");
    f->CreateFertilityRecordset(25, QStringLiteral("S"));
    sql = f->FertilityRecordset()->Name();
    EXPECT_TRUE(sql.contains(QStringLiteral("   Usage.UseLSID = 25    AND ")));
    EXPECT_FALSE(sql.contains(QStringLiteral("UseLSIDType LIKE")));
    EXPECT_EQ(f->VWP(), 30);

    // An animal query: the animals come from it, no type condition.
    use(1, Heat, C);
    use(2, Heat, C);
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false,
                                QStringLiteral("(SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo = 2)"));
    sql = f->FertilityRecordset()->Name();
    EXPECT_FALSE(sql.contains(QStringLiteral("UseLSIDType LIKE")));
    auto r = f->FertilityRecordset();
    EXPECT_TRUE(r->EOF_());   // animal 2 has no Livestock row
    run("INSERT INTO Livestock VALUES ('B1', 2, 'UK2', '', '')");
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false,
                                QStringLiteral("(SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo = 2)"));
    r = f->FertilityRecordset();
    ASSERT_FALSE(r->EOF_());
    EXPECT_EQ(vb::NzLng((*r)(QStringLiteral("UseLSID"))), 2);
    r->MoveNext();
    EXPECT_TRUE(r->EOF_());

    // The run's animals narrow the stock type's events; the type condition stays.
    run("INSERT INTO Livestock VALUES ('S1', 3, 'UK3', '', '')");
    use(3, Heat, C, "", "", true, 0, 0, 0, "S1");
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false, {}, {}, {}, false, false,
                                QStringLiteral("(SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (2, 3))"));
    sql = f->FertilityRecordset()->Name();
    EXPECT_TRUE(sql.contains(QStringLiteral("UseLSIDType LIKE 'B*' "))) << qPrintable(sql);
    QStringList animals;
    for (r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) animals << vb::NzStr((*r)(QStringLiteral("UseLSID")));
    EXPECT_EQ(animals, QStringList{QStringLiteral("2")});   // 1 is not among them, 3 is a sheep's

    // Sire pedigree adds the description even without asking for it.
    f->CreateFertilityRecordset(1, QStringLiteral("B"), {}, {}, QStringLiteral("ZLQ"), false, true);
    r = f->FertilityRecordset();
    for (const char* field : {"UseAddInfo1", "LameLesion", "UseQtyPerDay", "SireName", "OtherSireDSDesc", "DSDesc"})
        EXPECT_TRUE(r->Fields().Contains(QString::fromLatin1(field))) << field;
}

TEST_F(CFertilityTest, EveryOptionAtOnceRunsOnTheEngine)
{
    run("INSERT INTO Livestock VALUES ('B1', 1, 'UK1', 'Daisy', '')");
    run("INSERT INTO Livestock VALUES ('B2', 2, 'UK2', '', '')");
    use(1, Semen, C + 10);
    use(1, Implant, C + 11, "", "", true, 0, 0, OtherSemen);
    use(1, Score, C + 12, "", "", true, 0, 3);
    use(1, Medicine, C + 13);
    use(1, Medicine, C + 9);   // medicines only from C + 13
    use(2, Heat, C - 400, "", "", true, 0, 0, 0, "B2");
    use(2, Heat, C - 800, "", "", true, 0, 0, 0, "B2");   // before the dates
    use(3, Heat, C);   // not in the animal query
    auto f = engine();
    f->CreateFertilityRecordset(0, QStringLiteral("B"), QStringLiteral("01/01/2022"), QStringLiteral("31/12/2024"),
                                QStringLiteral("ZLQ"), true, true,
                                QStringLiteral("(SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDType LIKE 'B*')"),
                                QStringLiteral("Z[M]"), C + 13, true, true);
    QStringList rows;
    for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(vb::NzStr((*r)(QStringLiteral("LSIDType"))), vb::NzStr((*r)(QStringLiteral("UseLSID"))),
                         vb::NzStr((*r)(QStringLiteral("SireName"))), vb::NzStr((*r)(QStringLiteral("OtherSireName"))),
                         vb::NzStr((*r)(QStringLiteral("DSDesc"))));
    // Ordered by type first; the other sire's name is its ear tag when it
    // has no name.
    EXPECT_EQ(rows, (QStringList{"B1 1 Big Bull  BULL ONE SEMEN", "B1 1  UK901 Implant", "B1 1   Score",
                                 "B1 1   Medicine", "B2 2   Heat"}));
}

// Events are read by the kind of their item: an item number with no item,
// or none at all, and items of kinds not asked for are left out, on every
// road (one animal, an animal query, the run's animals).
TEST_F(CFertilityTest, EventsWithoutAnItemOfTheKindsReadAreLeftOut)
{
    run("INSERT INTO Livestock VALUES ('B1', 1, 'UK1', '', '')");
    use(1, Heat, C);
    use(1, 777, C + 1);   // no such item
    use(1, Medicine, C + 2);   // a kind not asked for
    use(1, Semen, C + 3);
    use(1, Mastitis, C + 4);   // only with its letter
    run("INSERT INTO Usage (UseDSIDType, UseLSIDType, UseLSID, UseDate) VALUES ('ZZ', 'B1', 1, #06/01/2024#)");
    auto f = engine();
    auto items = [&] {
        QStringList out;
        for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext())
            out << vb::NzStr((*r)(QStringLiteral("UseDSID")));
        return out.join(QLatin1Char(' '));
    };
    const QString heatSemen = QStringLiteral("%1 %2").arg(Heat).arg(Semen);
    f->CreateFertilityRecordset(1, QStringLiteral("B"));
    EXPECT_EQ(items(), heatSemen);
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false,
                                QStringLiteral("(SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo = 1)"));
    EXPECT_EQ(items(), heatSemen);
    f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, QStringLiteral("Z"), false, false, {}, {}, {}, false,
                                false, QStringLiteral("(SELECT LSIDNo FROM Livestock WHERE LSIDNo = 1)"));
    EXPECT_EQ(items(), heatSemen + QStringLiteral(" %1").arg(Mastitis));
}

TEST_F(CFertilityTest, EventsOfADayComeInTheirPrecedenceAndUnsafeArgumentsAreRefused)
{
    // Entered in reverse; a day gives calving, PD, heat, service, dry, cull,
    // vet action, then the included letters in the order given.
    use(1, Lame, C);
    use(1, Mastitis, C);
    use(1, VetItem, C);
    use(1, CullItem, C);
    use(1, DryOff, C);
    use(1, Semen, C);
    use(1, Heat, C);
    use(1, PDiag, C, "+");
    use(1, Calving, C);
    use(1, Medicine, C - 5);
    use(1, Medicine, C + 5);
    auto f = engine();
    f->CreateFertilityRecordset(1, QStringLiteral("B"), {}, {}, QStringLiteral("ZL"), false, false, {},
                                QStringLiteral("ZM"), C);
    QStringList order;
    for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) {
        f->SetEventType();
        order << (f->EventType().isEmpty() ? QStringLiteral("-") : f->EventType());
    }
    EXPECT_EQ(order.join(QString()), QStringLiteral("BPHSDO2ZL-"));   // the medicine only from C on

    for (const char* letters : {"Z'", "]", "Z OR 1=1"})
        EXPECT_THROW(f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, QString::fromLatin1(letters)),
                     vb::Error);
    for (const char* query : {"Livestock; DROP TABLE Usage", "(DELETE FROM Usage)", "[a]]b]"})
        EXPECT_THROW(f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false,
                                                 QString::fromLatin1(query)),
                     vb::Error)
            << query;
    for (const char* query : {"Livestock", "(DELETE FROM Usage)", "SELECT LSIDNo FROM Livestock"})
        EXPECT_THROW(f->CreateFertilityRecordset(0, QStringLiteral("B"), {}, {}, {}, false, false, {}, {}, {}, false,
                                                 false, QString::fromLatin1(query)),
                     vb::Error)
            << query;
    EXPECT_EQ(f->FertilityRecordset()->Name().contains(QStringLiteral("ZM")), true);   // the last good one stays
    // An item type reaches the query quoted.
    f->CreateFertilityRecordset(1, QStringLiteral("B"), {}, {}, {}, false, false, {}, QStringLiteral("Z' OR 'a'='a"));
    long n = 0;
    for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext()) ++n;
    EXPECT_EQ(n, 7);   // the fertility events only: no medicine, mastitis or lameness
}

TEST_F(CFertilityTest, AReturnPeriodOfNoDaysStartsTheHeatAtTheService)
{
    parameter("BMFATRetP", "0");
    use(1, Heat, C);
    use(1, Semen, C + 5);
    use(1, Semen, C + 5);
    use(1, Semen, C + 9);
    auto f = engine();
    begin(*f, 1);
    feedAll(*f);
    EXPECT_EQ(f->NoServes(), 3);
    EXPECT_EQ(f->NoServesInHeat(), 1);
}

TEST_F(CFertilityTest, ACowsLactationFromCalvingToUnexpectedEventsAfterPDPlus)
{
    use(1, Calving, C);
    use(1, Heat, C + 40);
    use(1, Semen, C + 41);
    use(1, Semen, C + 60);
    use(1, PDiag, C + 100, "+");
    use(1, Semen, C + 120);
    use(1, Heat, C + 120);
    use(1, Heat, C + 120);
    auto f = engine();
    begin(*f, 1, QStringLiteral("B"), {}, true);
    step(*f);
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("Calf"));
    EXPECT_EQ(f->FertilityLevel(), 1);
    EXPECT_EQ(f->DryCalved(), C + 305);
    step(*f);
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("Heat"));
    step(*f);
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("S1"));
    EXPECT_EQ(f->Due(), C + 41 + 283 + 2);
    EXPECT_EQ(f->DryDue(), C + 41 + 285 - 56);
    EXPECT_EQ(f->LastSireDSID(), static_cast<int>(Semen));
    EXPECT_EQ(f->LastSireName(), QStringLiteral("Big Bull"));
    EXPECT_EQ(f->LastSirePedNo(), QStringLiteral("HB900"));
    EXPECT_EQ(f->LastSireDSDesc(), QStringLiteral("Big Bull"));
    step(*f);
    step(*f);
    EXPECT_EQ(f->LastAction(), QStringLiteral("PD+"));
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("PD+"));
    EXPECT_EQ(f->Due(), C + 60 + 285);
    feedAll(*f);
    EXPECT_EQ(f->NoServes(), 3);
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("S3"));
    EXPECT_EQ(f->LastFertility(), C + 120);
    EXPECT_FALSE(f->InCalf100());
    EXPECT_FALSE(f->Empty200());
    EXPECT_EQ(f->UEAfterPDPlus(), C + 120);
    EXPECT_EQ(f->LastUEAfterPDPlus(), QStringLiteral("Served"));   // heat first, then the service
}

TEST_F(CFertilityTest, ServicesCountInTheirHeatAndNameTheirNumber)
{
    // A heat on day 0 with a return period of 18: services on days 1 and 6
    // fall in it; a service on day 30 lies past day 18, so a new heat (next
    // one day 36); day 40 lies past that (next day 54), day 50 does not.
    use(1, Heat, C);
    for (int d : {1, 6, 30, 40, 50}) use(1, Semen, C + d);
    auto f = engine();
    begin(*f, 1);
    step(*f);
    const struct { int inHeat; const char* status; } expected[] = {{1, "S1"}, {2, "S2"}, {1, "S3"}, {1, "S4+"}, {2, "S4+"}};
    for (const auto& e : expected) {
        ASSERT_TRUE(step(*f));
        EXPECT_EQ(f->NoServesInHeat(), e.inHeat);
        EXPECT_EQ(f->FertilityStatus(), QString::fromLatin1(e.status));
    }
    // The short form.
    auto s = engine();
    s->ShortFertStatus(true);
    begin(*s, 1);
    for (int i = 0; i < 4; ++i) step(*s);
    EXPECT_EQ(s->FertilityStatus(), QStringLiteral("S"));
}

TEST_F(CFertilityTest, InCalfBy100AndEmptyAt200FollowTheEventsWithinTheirDays)
{
    // Service on day 90 after calving, then a negative PD on the day given.
    const struct { int lsid, pdDay; bool inCalf100, empty200; } cases[] = {
        {1, 0, true, false}, {2, 110, true, true}, {3, 95, false, true}, {4, 150, true, true}, {5, 210, true, false}};
    for (const auto& c : cases) {
        use(c.lsid, Calving, C);
        use(c.lsid, Semen, C + 90);
        if (c.pdDay) use(c.lsid, PDiag, C + c.pdDay, "-");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lsid);
        auto f = engine();
        begin(*f, c.lsid);
        feedAll(*f);
        EXPECT_EQ(f->InCalf100(), c.inCalf100);
        EXPECT_EQ(f->Empty200(), c.empty200);
    }
}

TEST_F(CFertilityTest, PregnancyDiagnosesAbortionAndSecondCalving)
{
    // A negative PD clears the due date; a later positive one brings it back.
    use(1, Calving, C);
    use(1, Semen, C + 50);
    use(1, PDiag, C + 80, "-", "not in calf");
    use(1, PDiag, C + 100, "+");
    auto f = engine();
    begin(*f, 1);
    step(*f);
    step(*f);
    step(*f);
    EXPECT_EQ(f->Due(), vb::Date());
    EXPECT_EQ(f->LastOutFert(), C + 80);
    EXPECT_EQ(f->FertilityStatus(), QStringLiteral("PD-"));
    EXPECT_EQ(f->LastAction(), QStringLiteral("PD-"));
    EXPECT_EQ(f->Cull(), vb::Date());
    step(*f);
    EXPECT_EQ(f->Due(), C + 50 + 285);
    f->UpdateFertilityStatus();
    EXPECT_EQ(f->Due(), C + 50 + 285);   // confirmed after the negative PD

    // Barren in any case marks her for culling; an abortion opens her again;
    // the next calving takes the service before the abortion as the last one.
    use(2, Calving, C);
    use(2, Semen, C + 50);
    use(2, PDiag, C + 80, "-", "Cow is bArren");
    use(2, Semen, C + 90);
    use(2, Abortion, C + 150);
    use(2, Calving, C + 400);
    auto g2 = engine();
    begin(*g2, 2);
    for (int i = 0; i < 3; ++i) step(*g2);
    EXPECT_EQ(g2->Cull(), C + 80);
    step(*g2);
    step(*g2);
    EXPECT_EQ(g2->FertilityStatus(), QStringLiteral("Abrt"));
    EXPECT_EQ(g2->FertilityLevel(), 7);
    EXPECT_EQ(g2->Due(), vb::Date());
    EXPECT_EQ(g2->LastServed(), vb::Date());
    step(*g2);
    EXPECT_EQ(g2->LastLastServed(), C + 90);
    EXPECT_EQ(g2->PreviousCalved(), C);
    EXPECT_EQ(g2->LastLactNo(), 1);
    EXPECT_EQ(g2->LactNo(), 2);
    EXPECT_EQ(g2->LastNoServes(), 2);
    const vb::VariantArray& calvings = g2->Calvings().ArrayRef();
    ASSERT_EQ(calvings.size(), 3u);
    EXPECT_EQ(vb::CDate(calvings[2].ArrayRef()[1]), C + 400);
    EXPECT_EQ(vb::NzLng(calvings[2].ArrayRef()[2]), 2);
}

TEST_F(CFertilityTest, CasesScoresAndVetActions)
{
    for (int d : {1, 5, 9}) {
        use(1, Mastitis, C + d);
        use(1, Lame, C + d);
    }
    use(1, Mastitis, C + 30, "", "", true, 1);   // not a new case
    use(1, Score, C + 31, "", "", true, 0, 2.5);
    use(1, VetItem, today + 2, "", "Check later", false);
    use(1, VetItem, today - 3, "", "Check cow", false);
    use(1, VetItem, today - 4, "", "Done", true);
    auto f = engine();
    begin(*f, 1, QStringLiteral("B"), QStringLiteral("ZLQ"));
    feedAll(*f);
    EXPECT_EQ(f->MastitisCowCase(), 2);
    EXPECT_EQ(f->LameCowCase(), 2);
    EXPECT_EQ(f->BCSCurrent(), 2);   // half to even
    EXPECT_TRUE(f->VetActionRequired());
    EXPECT_EQ(f->VetAction(), today + 2);
    EXPECT_EQ(f->VetActionComment(), QStringLiteral("Check later"));
    f->UpdateLastLameCases();
    f->UpdateLastMastitisCases();
    EXPECT_EQ(f->LastLameCowCase(), 2);
    EXPECT_EQ(f->LastMastitisCowCase(), 2);

    // A vet action two days ahead alone does not make one required.
    use(2, VetItem, today + 2, "", "Later", false);
    auto f2 = engine();
    begin(*f2, 2);
    feedAll(*f2);
    EXPECT_FALSE(f2->VetActionRequired());
    EXPECT_EQ(f2->VetAction(), today + 2);
}

// A herd's events come by animal, then day, then kind, then as entered,
// whatever order they were entered in.
TEST_F(CFertilityTest, AHerdsEventsComeByAnimalDayKindAndEntry)
{
    use(2, Heat, C + 3, "", "second heat");
    use(1, Heat, C + 7);
    use(2, Calving, C + 3);
    use(2, Heat, C + 1);
    use(1, Calving, C);
    use(2, Heat, C + 3, "", "third heat");
    use(3, Semen, C + 2);
    use(3, Heat, C + 2);
    auto f = engine();
    f->CreateFertilityRecordset(0, QStringLiteral("B"));
    QStringList got;
    for (auto r = f->FertilityRecordset(); !r->EOF_(); r->MoveNext())
        got << QStringLiteral("%1:%2:%3%4")
                   .arg(vb::NzLng((*r)(QStringLiteral("UseLSID"))))
                   .arg(int(vb::CDate((*r)(QStringLiteral("UseDate"))) - C))
                   .arg(vb::NzStr((*r)(QStringLiteral("DSFixed"))), vb::NzStr((*r)(QStringLiteral("UseDesc"))));
    EXPECT_EQ(got, (QStringList{"1:0:B", "1:7:H", "2:1:H", "2:3:B", "2:3:Hsecond heat", "2:3:Hthird heat", "3:2:H",
                                "3:2:"}));
}

// Two runs whose recordsets hold the score in different columns, fed turn
// about: each reads its own row's fields.
TEST_F(CFertilityTest, RunsFedTurnAboutEachReadTheirOwnColumns)
{
    use(1, Score, C + 1, "", "", true, 0, 3);
    use(2, Score, C + 1, "", "", true, 7, 4);   // an extra figure beside the score
    auto a = engine();
    auto b = engine();
    a->CreateFertilityRecordset(1, QStringLiteral("B"), {}, {}, QStringLiteral("Q"));
    b->CreateFertilityRecordset(2, QStringLiteral("B"), {}, {}, QStringLiteral("ZQ"));
    jet::RecordsetPtr ra = a->FertilityRecordset(), rb = b->FertilityRecordset();
    ASSERT_FALSE(ra->EOF_());
    ASSERT_FALSE(rb->EOF_());
    a->InitialiseAnimal(1, vb::DateSerial(2020, 1, 1), QStringLiteral("UK1"), QStringLiteral("1"), QStringLiteral("F"),
                        QStringLiteral("B1"), QStringLiteral("HO"), true);
    b->InitialiseAnimal(2, vb::DateSerial(2020, 1, 1), QStringLiteral("UK2"), QStringLiteral("2"), QStringLiteral("F"),
                        QStringLiteral("B1"), QStringLiteral("HO"), true);
    for (CFertility* f : {a.get(), b.get(), a.get()}) {
        f->SetEventType();
        f->ProcessFertilityRecord();
    }
    EXPECT_EQ(a->BCSCurrent(), 3);
    EXPECT_EQ(b->BCSCurrent(), 4);

    // A new recordset of the same run, its columns placed otherwise.
    a->CreateFertilityRecordset(1, QStringLiteral("B"), {}, {}, QStringLiteral("ZQ"));
    a->FertilityRecordset()->MoveFirst();
    a->SetEventType();
    a->ProcessFertilityRecord();
    EXPECT_EQ(a->BCSCurrent(), 3);
}

TEST_F(CFertilityTest, RunWithABullIsNoServiceForCattleButIsForSheep)
{
    use(1, RunWith, C + 10, "", "", true, 0, 0, OtherSemen);
    auto f = engine();
    begin(*f, 1);
    f->SetEventType();
    EXPECT_EQ(f->EventType(), QStringLiteral("S"));
    EXPECT_FALSE(f->ValidServeForLSType());
    f->ProcessFertilityRecord();
    EXPECT_EQ(f->NoServes(), 0);
    EXPECT_EQ(f->LastAction(), QStringLiteral("S"));

    use(7, Calving, C, "", "", true, 0, 0, 0, "S1");
    use(7, RunWith, C + 10, "", "", true, 0, 0, OtherSemen, "S1");
    use(7, PDiag, C + 60, "+", "", true, 0, 0, 0, "S1");
    auto s = engine();
    begin(*s, 7, QStringLiteral("S"));
    step(*s);
    EXPECT_EQ(s->FertilityStatus(), QStringLiteral("Lamb"));
    step(*s);
    EXPECT_EQ(s->NoServes(), 1);
    EXPECT_EQ(s->Due(), C + 10 + 147 - 3);   // the ram's item in UseDSLoc
    EXPECT_EQ(s->LastSireDSID(), static_cast<int>(OtherSemen));
    step(*s);
    EXPECT_EQ(s->FertilityStatus(), QStringLiteral("SC+"));
}

TEST_F(CFertilityTest, DueDateStandsOnlyOncePredictedOrConfirmed)
{
    g->g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(60));
    use(1, Semen, today - 10);
    use(2, Semen, today - 70);
    use(3, Semen, today - 20);
    use(3, PDiag, today - 5, "+");
    struct Case { int lsid; bool stands; } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lsid);
        auto f = engine();
        begin(*f, c.lsid);
        feedAll(*f);
        const vb::Date due = f->Due();
        f->UpdateFertilityStatus(true);
        EXPECT_EQ(f->Due(), c.stands ? due : vb::Date());
        f->ResetDueToStored();
        EXPECT_EQ(f->Due(), due);
    }
    // From when the pregnancy counts as confirmed.
    auto f = engine();
    begin(*f, 1);
    EXPECT_EQ(f->DueConfirmedDate(), vb::Date());
    feedAll(*f);
    EXPECT_EQ(f->DueConfirmedDate(), today - 10 + 50);
    begin(*f, 3);
    feedAll(*f);
    EXPECT_EQ(f->DueConfirmedDate(), today - 5);

    // With no predicted-due days a service's due date stands at once.
    g->g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(0));
    auto z = engine();
    begin(*z, 1);
    feedAll(*z);
    z->UpdateFertilityStatus();
    EXPECT_EQ(z->Due(), today - 10 + 285);
}

class CFertilityListsTest : public CFertilityTest {
protected:
    // Runs one animal with report upkeep and completes her.
    void gather(CFertility& f, int lsid, bool dairy = true, const QString& sex = QStringLiteral("F"),
                vb::Date dob = vb::DateSerial(2020, 1, 1))
    {
        begin(f, lsid, QStringLiteral("B"), {}, false, sex, dairy, dob);
        feedAll(f);
        f.UpdateFertilityStatus();
        f.UpdateFemaleAnimals();
    }
    // The animal's row of the fertility recordset.
    vb::Variant field(int lsid, const char* name)
    {
        auto& r = *g->g_rsFertilityData;
        r.Find(QStringLiteral("LSIDNo = %1").arg(lsid), 0, jet::ado::adSearchForward,
               vb::Variant(static_cast<int>(jet::ado::adBookmarkFirst)));
        if (r.EOF_()) return vb::Variant::Null();
        return r.Fields(QString::fromLatin1(name)).Value();
    }
    QStringList listsOf(int lsid)
    {
        const struct { AutoNew<vb::Dictionary> Declarations::*list; const char* name; } lists[] = {
            {&Declarations::g_dicNotSeenBulling, "NotSeenBulling"}, {&Declarations::g_dicNotServed, "NotServed"},
            {&Declarations::g_dicReturnList, "Return"},             {&Declarations::g_dicDueForPD, "DueForPD"},
            {&Declarations::g_dicDueToDryByDue, "DryByDue"},        {&Declarations::g_dicDueToDryByCalved, "DryByCalved"},
            {&Declarations::g_dicDueToCalve, "DueToCalve"},         {&Declarations::g_dicCalved, "Calved"},
            {&Declarations::g_dicDue, "Due"},                       {&Declarations::g_dicAssumedPDPlus, "AssumedPDPlus"},
            {&Declarations::g_dicNotInCalf, "NotInCalf"},           {&Declarations::g_dicFemaleBovines, "Female"},
            {&Declarations::g_dicVetActionRequired, "VetAction"},   {&Declarations::g_dicEventAfterPDPlus, "EventAfterPDPlus"}};
        QStringList on;
        for (const auto& l : lists)
            if ((*g.*l.list)->Exists(key(lsid))) on << QString::fromLatin1(l.name);
        return on;
    }
};

TEST_F(CFertilityListsTest, EachAnimalIsOnTheListsHerStateCallsFor)
{
    // 1: a dairy cow calved 40 days ago, not seen bulling.
    use(1, Calving, today - 40);
    // 2: a beef cow due to calve in ten days.
    use(2, Calving, today - 400);
    use(2, Semen, today + 10 - 285);
    use(2, PDiag, today - 200, "+");
    // 3: a bull with an open vet action.
    use(3, VetItem, today - 1, "", "Lame", false);
    // 4: a heifer served 70 days ago, no PD: assumed in calf.
    use(4, Semen, today - 70);
    // 5: a dairy cow with a negative PD: not in calf.
    use(5, Calving, today - 150);
    use(5, Semen, today - 100);
    use(5, PDiag, today - 60, "-");
    // 6: a cow with a heat after her positive PD.
    use(6, Calving, today - 200);
    use(6, Semen, today - 100);
    use(6, PDiag, today - 50, "+");
    use(6, Heat, today - 20);

    auto f = engine(true);
    gather(*f, 1);
    gather(*f, 2, false);
    gather(*f, 3, true, QStringLiteral("M"));
    gather(*f, 4, true, QStringLiteral("F"), vb::DateSerial(2022, 6, 1));
    gather(*f, 5);
    gather(*f, 6);

    EXPECT_EQ(listsOf(1), (QStringList{"NotSeenBulling", "NotServed", "Calved", "Female"}));
    EXPECT_EQ(listsOf(2), (QStringList{"DueToCalve", "Calved", "Due", "Female"}));
    EXPECT_EQ(listsOf(3), (QStringList{"VetAction"}));
    EXPECT_EQ(listsOf(4), (QStringList{"Due", "AssumedPDPlus", "Female"}));
    EXPECT_EQ(listsOf(5), (QStringList{"Calved", "NotInCalf", "Female"}));   // calved before the not-served window
    EXPECT_EQ(listsOf(6), (QStringList{"Calved", "Due", "Female", "EventAfterPDPlus"}));

    EXPECT_EQ(g->g_rsFertilityData->RecordCount(), 6);
    EXPECT_TRUE(vb::CBool(field(2, "DueToCalve")));
    for (const char* flag : {"NotBulling", "NotServed", "ReturnList", "NotPD", "DueToDryDue", "DueToDryCalved"})
        EXPECT_FALSE(vb::CBool(field(2, flag))) << flag;
    EXPECT_TRUE(vb::CBool(field(1, "NotBulling")));
    // A heifer's calving dates are written as 0; her age in whole months.
    EXPECT_EQ(vb::CDate(field(4, "LCDate")), vb::Date());
    EXPECT_EQ(vb::CDate(field(4, "PCDate")), vb::Date());
    EXPECT_EQ(vb::CDate(field(4, "DueDate")), today - 70 + 285);
    const vb::VariantArray& heifer = g->g_dicFemaleBovines->Item(key(4)).ArrayRef();
    EXPECT_EQ(vb::NzLng(heifer[5]), 24);
    EXPECT_EQ(vb::NzStr(heifer[7]), QStringLiteral("B1"));
    // The due entry: date, "P" or "S", sire item, lactation.
    const vb::VariantArray& due = g->g_dicDue->Item(key(2)).ArrayRef();
    EXPECT_EQ(vb::CDate(due[1]), today + 10);
    EXPECT_EQ(vb::NzStr(due[2]), QStringLiteral("P"));
    EXPECT_EQ(vb::NzLng(due[3]), static_cast<int>(Semen));
    EXPECT_EQ(vb::NzLng(due[4]), 1);
    // The unexpected events: the engine's own dictionary.
    auto events = g->g_dicEventAfterPDPlus->Item(key(6)).As<vb::Dictionary>();
    ASSERT_TRUE(events);
    const QString heatKey = QStringLiteral("H|%1").arg(static_cast<int>((today - 20).serial));
    ASSERT_TRUE(events->Exists(vb::Variant(heatKey)));
    EXPECT_EQ(vb::NzStr(events->Item(vb::Variant(heatKey))),
              QStringLiteral("1|%1|%2").arg(day(today - 50), day(today - 200)));
}

TEST_F(CFertilityListsTest, GatheringAgainReplacesAndLeavingTheFarmTakesHerOff)
{
    use(6, Calving, today - 200);
    use(6, Semen, today - 100);
    use(6, PDiag, today - 50, "+");
    use(6, Heat, today - 20);
    auto f = engine(true);
    gather(*f, 6);
    ASSERT_EQ(listsOf(6), (QStringList{"Calved", "Due", "Female", "EventAfterPDPlus"}));

    // Her heat was a mistake: gathered again on a new engine object, the row
    // and the entries are replaced and she leaves the unexpected-events list.
    run("DELETE FROM Usage WHERE UseDSID = 2");
    auto again = engine(true);
    gather(*again, 6);
    EXPECT_EQ(listsOf(6), (QStringList{"Calved", "Due", "Female"}));
    EXPECT_EQ(g->g_rsFertilityData->RecordCount(), 1);
    EXPECT_EQ(vb::CDate(field(6, "LSDate")), today - 100);

    // A second completion for the lists is refused before anything is written.
    try {
        again->UpdateFertilityStatus();
        ADD_FAILURE() << "a repeated completion went through";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    EXPECT_EQ(g->g_rsFertilityData->RecordCount(), 1);

    // Off the farm: off every slot list, the unexpected events included.
    use(6, Heat, today - 5);
    auto third = engine(true);
    gather(*third, 6);
    ASSERT_TRUE(listsOf(6).contains(QStringLiteral("EventAfterPDPlus")));
    auto off = engine(true);
    begin(*off, 6);
    feedAll(*off);
    off->RemoveOffFarmAnimal();
    EXPECT_EQ(off->FertilityLevel(), 0);
    EXPECT_EQ(off->FertilityStatus(), QString());
    EXPECT_EQ(listsOf(6), QStringList());
    EXPECT_EQ(g->g_rsFertilityData->RecordCount(), 0);

    // Completion blocked: the due date is validated, nothing is written.
    auto blocked = engine(true);
    begin(*blocked, 6);
    feedAll(*blocked);
    blocked->UpdateFertilityStatus(true);
    EXPECT_EQ(g->g_rsFertilityData->RecordCount(), 0);
    EXPECT_EQ(listsOf(6), QStringList());
}

TEST_F(CFertilityListsTest, RowsChangedByOthersBetweenAnimalsAreStillFound)
{
    for (int lsid : {1, 2, 3}) use(lsid, Calving, today - 40);
    auto f = engine(true);
    for (int lsid : {1, 2, 3}) gather(*f, lsid);
    // Another part of the program drops animal 1's row and adds one of its own.
    auto& rows = *g->g_rsFertilityData;
    ASSERT_FALSE(field(1, "LSIDNo").IsNull());
    rows.Delete();
    rows.AddNew();
    rows.Fields(QStringLiteral("LSIDNo")) = vb::Variant(9);
    rows.Update();

    gather(*f, 3);
    gather(*f, 2);
    QStringList order;
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext()) order << vb::NzStr(rows.Fields(QStringLiteral("LSIDNo")).Value());
    EXPECT_EQ(order, (QStringList{"9", "3", "2"}));
}

// A fertility recordset put in the place of the engine's between two animals,
// its fields in another order: each animal's figures go into the fields of
// the recordset written to.
TEST_F(CFertilityListsTest, RowsGoIntoTheirFieldsOfARecordsetPutInPlace)
{
    use(1, Calving, C);
    use(2, Calving, C + 5);
    use(2, Semen, C + 50);
    auto f = engine(true);
    gather(*f, 1);
    const auto first = g->g_rsFertilityData;
    auto other = std::make_shared<jet::ado::Recordset>();
    std::vector<std::pair<QString, jet::ado::DataTypeEnum>> fields;
    for (int i = first->Fields().Count() - 1; i >= 0; --i)
        fields.emplace_back(first->Fields(i).Name(), first->Fields(i).Type());
    for (const auto& [name, type] : fields) other->Fields().Append(name, type, type == jet::ado::adVarChar ? 20 : 0);
    other->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    g->g_rsFertilityData = other;
    gather(*f, 2);
    EXPECT_EQ(vb::CDate(field(2, "LCDate")), C + 5);
    EXPECT_EQ(vb::CDate(field(2, "LSDate")), C + 50);
    EXPECT_EQ(vb::CLng(field(2, "NoServes")), 1);
    EXPECT_EQ(vb::CStr(field(2, "Eartag")), QStringLiteral("UK2"));
    EXPECT_EQ(field(2, "NotServed").IsNull(), false);
    EXPECT_EQ(first->RecordCount(), 1);
    EXPECT_EQ(vb::CDate(first->Fields(QStringLiteral("LCDate")).Value()), C);
}

TEST_F(CFertilityListsTest, ExistingListsAreKeptAndMissingOnesMade)
{
    g->g_dicNotServed = std::make_shared<vb::Dictionary>();
    g->g_dicNotServed->Add(key(99), vb::Variant(std::int16_t(0)));
    g->g_dicDue = nullptr;
    auto f = engine(true);
    EXPECT_TRUE(g->g_dicNotServed->Exists(key(99)));
    EXPECT_TRUE(g->g_dicDue.isSet());
    ASSERT_TRUE(g->g_rsFertilityData);
    EXPECT_EQ(g->g_rsFertilityData->Fields().Count(), 31);
    EXPECT_EQ(g->g_rsFertilityData->Fields(0).Name(), QStringLiteral("LSIDNo"));
}

} // namespace
