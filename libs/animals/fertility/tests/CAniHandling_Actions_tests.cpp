// The vets' action list, the fertility action table and the marking of
// followed-up events and completed vet actions, on a small herd.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"

#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>

namespace CAniHandling_Actions_tests {

namespace {

using namespace fertility_test;

// ---- The vets' action list

class VetsActionList : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        const vb::Date born = day(2019, 1, 1);
        // 1 an outstanding vet action, with a recent treatment.
        cow(1, born);
        use(1, kMedicine, day(2022, 11, 1));
        use(1, kCalving, day(2022, 12, 1), "Easy");
        use(1, kMedicine, day(2023, 1, 1));    // before the medicine window
        use(1, kVetAction, day(2023, 2, 20), "Check feet");
        use(1, kMedicine, day(2023, 2, 25), "Mastitis");
        // 2 bulling and service both due; 3 only bulling due.
        cow(2, born);
        use(2, kCalving, day(2023, 1, 10));
        cow(3, born);
        use(3, kCalving, day(2023, 1, 25));
        // 4 diagnosis due, served with semen.
        cow(4, born);
        use(4, kCalving, day(2022, 10, 1));
        use(4, kService, day(2023, 1, 10));
        // 5 a bull with a vet action; 6 a bull with none.
        animal(5, "B", day(2020, 1, 1));
        move(5, 'B', day(2020, 1, 1), true);
        use(5, kVetAction, day(2023, 2, 1));
        animal(6, "B", day(2020, 1, 1));
        move(6, 'B', day(2020, 1, 1), true);
        // 7 marked for culling with service due; 8 marked for culling with a vet action.
        cow(7, born);
        use(7, kCalving, day(2023, 1, 10));
        use(7, kCull, day(2023, 2, 1));
        cow(8, born);
        use(8, kCalving, day(2023, 1, 10));
        use(8, kCull, day(2023, 2, 1));
        use(8, kVetAction, day(2023, 2, 2), "Bad foot");
        // 9 a heifer due for service, sold before the visit with no event
        // before the sale; 10 a heifer whose stay ends on the visit date.
        animal(9, "H", day(2021, 10, 9));
        move(9, 'B', day(2021, 10, 9));
        move(9, 'Y', day(2023, 1, 5), true);
        animal(10, "H", day(2021, 10, 9));
        move(10, 'B', day(2021, 10, 9));
        move(10, 'Y', day(2023, 3, 1), true);
        // 11 sold and bought back, calved during her first stay.
        animal(11, "C", born);
        move(11, 'B', born);
        use(11, kCalving, day(2022, 12, 20));
        move(11, 'Y', day(2023, 1, 5));
        move(11, 'P', day(2023, 1, 20), true);
        // 12 pre-natal check due; 13 post-natal check due; 14 a heat after PD+.
        cow(12, born);
        use(12, kCalving, day(2022, 3, 1));
        use(12, kService, day(2022, 6, 20));
        cow(13, born);
        use(13, kCalving, day(2023, 2, 6));
        cow(14, born);
        use(14, kCalving, day(2022, 6, 1));
        use(14, kService, day(2022, 9, 1));
        pd(14, day(2022, 10, 20), "+");
        use(14, kHeat, day(2023, 2, 25), "Bulling");
        // 15 a cow on the farm with nothing due yet.
        cow(15, born);
        use(15, kCalving, day(2023, 2, 25));
    }
    void cow(int id, vb::Date born)
    {
        animal(id, "C", born);
        move(id, 'B', born, true);
    }
    std::shared_ptr<jet::ado::Recordset> list(std::int32_t cap = 60, const QString& query = QString())
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        h.GetVetsActionListData(rs, visit, 16, -1, -1, -1, 15, 60, 21, 35, query, QStringLiteral("B1"), cap);
        return rs;
    }
    // Each listed animal's action code.
    static std::map<int, QString> bases(jet::ado::Recordset& rs)
    {
        std::map<int, QString> out;
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (vb::CLng(rs.Fields("ActionTypeSort").Value()) == 0)
                out[vb::CLng(rs.Fields("LSIDNo").Value())] = vb::NzStr(rs.Fields("Basis").Value());
        return out;
    }
    // The animal's rows in the list's order: "type|date|desc|comment".
    static QStringList rowsOf(jet::ado::Recordset& rs, int id)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (vb::CLng(rs.Fields("LSIDNo").Value()) == id)
                out << vb::NzStr(rs.Fields("ActionType").Value()) + "|" + vb::NzStr(rs.Fields("ActionDate").Value()) +
                           "|" + vb::NzStr(rs.Fields("ActionDesc").Value()) + "|" +
                           vb::NzStr(rs.Fields("ActionComment").Value());
        return out;
    }
    static vb::Variant field(jet::ado::Recordset& rs, int id, const char* name)
    {
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (vb::CLng(rs.Fields("LSIDNo").Value()) == id && vb::CLng(rs.Fields("ActionTypeSort").Value()) == 0)
                return rs.Fields(name).Value();
        return vb::Variant();
    }

    const vb::Date visit = day(2023, 3, 1);
    CAniHandling h;
};

TEST_F(VetsActionList, ActionCodesByPriority)
{
    auto rs = list();
    const std::map<int, QString> expected = {
        {1, "VA"}, {2, "NS/NB"}, {3, "NB"}, {4, "PD"}, {5, "VA"}, {8, "VA"}, {11, "NS/NB"},
        {12, "PreNC"}, {13, "PostNC"}, {14, "UE"},
    };
    EXPECT_EQ(bases(*rs), expected);

    // 28 fields in their order.
    const char* names[] = {"LSIDNo", "LSMgtCode", "LSMgtCodeSort", "SexDesc", "SexReal", "SexSort", "Group",
                           "GroupFull", "Basis", "LastCalved", "LastCalvedSort", "DiM", "DiMSort", "LactNo",
                           "LactNoSort", "AgeDays", "AgeMonths", "Status", "FromToday", "FromTodaySort", "NoServes",
                           "NoServesSort", "ActionDate", "ActionDateSort", "ActionDesc", "ActionComment", "ActionType",
                           "ActionTypeSort"};
    ASSERT_EQ(rs->Fields().Count(), 28);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(rs->Fields(i).Name(), QString::fromLatin1(names[i]));
}

TEST_F(VetsActionList, AnimalRowsAndEventRows)
{
    auto rs = list();
    // Since her last calving: the calving and the treatment in the window;
    // the vet action itself gives the comment.
    EXPECT_EQ(rowsOf(*rs, 1), (QStringList{"||" "|VA:Check feet", "ZZ|01/12/22|Calving|Easy", "ZM|25/02/23|Penicillin|Mastitis"}));
    EXPECT_EQ(rowsOf(*rs, 4), (QStringList{"||" "|SB:AI Holstein", "ZZ|01/10/22|Calving|", "ZZ|10/01/23|AI Holstein|"}));
    EXPECT_EQ(rowsOf(*rs, 14).first(), QStringLiteral("|||UE:Heat post PD+"));
    EXPECT_TRUE(vb::NzStr(field(*rs, 12, "ActionComment")).startsWith("Due:"));

    // A cow's figures.
    EXPECT_EQ(vb::NzStr(field(*rs, 1, "LastCalved")), QStringLiteral("01/12/22"));
    EXPECT_EQ(vb::CLng(field(*rs, 1, "LastCalvedSort")), static_cast<long>(day(2022, 12, 1).serial));
    EXPECT_EQ(vb::NzStr(field(*rs, 1, "DiM")), QStringLiteral("90"));
    EXPECT_EQ(vb::NzStr(field(*rs, 1, "LactNo")), QStringLiteral("1"));
    EXPECT_EQ(vb::CLng(field(*rs, 1, "SexSort")), 0);
    EXPECT_EQ(vb::NzStr(field(*rs, 1, "Group")), QStringLiteral("Milk"));
    EXPECT_EQ(vb::NzStr(field(*rs, 1, "GroupFull")), QStringLiteral("Milking herd"));
    EXPECT_EQ(vb::CLng(field(*rs, 1, "AgeDays")), static_cast<long>(visit - day(2019, 1, 1)));
    EXPECT_EQ(vb::NzStr(field(*rs, 4, "NoServes")), QStringLiteral("1"));
    EXPECT_EQ(vb::NzStr(field(*rs, 4, "Status")), QStringLiteral("S"));
    EXPECT_EQ(vb::NzStr(field(*rs, 4, "FromToday")), QString::number(static_cast<long>(visit - day(2023, 1, 10))));

    // A bull: only a vet action, no female figures.
    EXPECT_EQ(vb::CLng(field(*rs, 5, "SexSort")), 2);
    EXPECT_EQ(vb::NzStr(field(*rs, 5, "LactNo")), QString());
    EXPECT_EQ(vb::NzStr(field(*rs, 5, "DiM")), QString());
    EXPECT_EQ(vb::CLng(field(*rs, 5, "LactNoSort")), 0);

    // The order: cows by management code, then the bull; each animal's own row first.
    QList<int> order;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::CLng(rs->Fields("ActionTypeSort").Value()) == 0) order << vb::CLng(rs->Fields("LSIDNo").Value());
    EXPECT_EQ(order.last(), 5);
}

TEST_F(VetsActionList, OnlyAnimalsOnTheFarmOnTheVisitDate)
{
    auto rs = list();
    const auto listed = bases(*rs);
    EXPECT_FALSE(listed.count(9));    // sold before the visit
    EXPECT_FALSE(listed.count(10));   // left on the visit date
    EXPECT_TRUE(listed.count(11));    // bought back
    // Before the sale the heifer was on the farm and due for service.
    std::shared_ptr<jet::ado::Recordset> before;
    h.GetVetsActionListData(before, day(2023, 1, 4), 16, -1, -1, -1, 15, 60, 21, 35, QString(), "B1", 60);
    EXPECT_EQ(bases(*before).count(9), 1u);
}

TEST_F(VetsActionList, CapAndSelection)
{
    // With a cap of 0 every date is kept: cow 2's bulling date too.
    auto rs = list(0);
    EXPECT_EQ(bases(*rs)[2], QStringLiteral("NS/NB"));
    // A selection decides the animals; the type is not tested.
    run("CREATE TABLE Picked (XLSIDNo LONG, XLSMgtCodeSort TEXT(10))");
    run("INSERT INTO Picked VALUES (4, '4')");
    run("INSERT INTO Picked VALUES (5, '5')");
    db->CreateQueryDef("PC1TEMP_ANI_SELECT_BASE", "SELECT * FROM Picked");
    auto picked = list(60, QStringLiteral("PC1TEMP_ANI_SELECT_BASE"));
    EXPECT_EQ(bases(*picked), (std::map<int, QString>{{4, "PD"}, {5, "VA"}}));
    auto bracketed = list(60, QStringLiteral("(SELECT XLSIDNo, XLSMgtCodeSort FROM Picked)"));
    EXPECT_EQ(bases(*bracketed).size(), 2u);
    // Anything else handed in as the animal query is refused.
    EXPECT_THROW(list(60, QStringLiteral("Picked; DROP TABLE Usage")), vb::Error);
    EXPECT_THROW(list(60, QStringLiteral("Picked AS X LEFT JOIN Usage ON 1=1")), vb::Error);
    // An empty selection: the fields and no rows.
    run("DELETE FROM Picked");
    auto none = list(60, QStringLiteral("PC1TEMP_ANI_SELECT_BASE"));
    EXPECT_EQ(none->Fields().Count(), 28);
    EXPECT_EQ(none->RecordCount(), 0);
}

TEST_F(VetsActionList, OnTheAnimalsOfASelection)
{
    // The report screen saves its animal selection and hands its name over.
    selectiontest::AddBaseQuerySources(*db);
    g->g_strPCID = QStringLiteral("PC01");
    clsAniSelectSQL selection;
    selection.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_BASEPC01");
    selection.Selection->LSIDType = QStringLiteral("B1");
    selection.Selection->RealSex = QStringLiteral("F");
    selection.sql();
    auto rs = list(60, selection.SubQueryName);
    const std::map<int, QString> expected = {
        {1, "VA"}, {2, "NS/NB"}, {3, "NB"}, {4, "PD"}, {8, "VA"}, {11, "NS/NB"}, {12, "PreNC"}, {13, "PostNC"}, {14, "UE"},
    };
    EXPECT_EQ(bases(*rs), expected);   // the bull is not selected

    // The action table on the same selection.
    std::shared_ptr<jet::ado::Recordset> table;
    vb::DictionaryPtr days;
    h.GetFertilityActionTableData(table, visit, days, selection.SubQueryName, QStringLiteral("B1"));
    std::set<int> animals;
    for (table->MoveFirst(); !table->EOF_(); table->MoveNext()) animals.insert(vb::CLng(table->Fields("LSIDNo").Value()));
    EXPECT_TRUE(animals.count(13));   // calved 23 days ago: bulling due in 2 days
    EXPECT_FALSE(animals.count(5));
}

// ---- The fertility action table

class FertilityActionTable : public FertilityHerd {
protected:
    std::shared_ptr<jet::ado::Recordset> table(const QString& type = QStringLiteral("B1"))
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        h.GetFertilityActionTableData(rs, today, days, QString(), type);
        return rs;
    }
    // "id:code:date offset from today:one-week key offset:two-week key offset" in the table's order.
    QStringList rows(jet::ado::Recordset& rs)
    {
        QStringList out;
        const long t = static_cast<long>(today.serial);
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(vb::CLng(rs.Fields("LSIDNo").Value()))
                       .arg(vb::CLng(rs.Fields("EventCode").Value()))
                       .arg(vb::CLng(rs.Fields("EventDateSort").Value()) - t)
                       .arg(vb::CLng(rs.Fields("OneWeekDateSort").Value()) - t)
                       .arg(vb::CLng(rs.Fields("TwoWeekDateSort").Value()) - t);
        return out;
    }
    void cow(int id) { animal(id, "C", day(2019, 1, 1)); move(id, 'B', day(2019, 1, 1), true); }

    const vb::Date today = day(2023, 3, 1);
    vb::DictionaryPtr days;
    CAniHandling h;
};

TEST_F(FertilityActionTable, ActionsWithinFourteenDaysAndOverdue)
{
    // 1 calved 12 days ago: bulling due in 13 days (25 after calving).
    cow(1);
    use(1, kCalving, today - 12);
    // 2 calved 11 days ago: bulling in 14 days is not yet listed.
    cow(2);
    use(2, kCalving, today - 11);
    // 3 served 15 days ago: first return in 3 days, second in 21 days, PD
    // due in 17 days.
    cow(3);
    use(3, kCalving, today - 100);
    use(3, kService, today - 15);
    // 4 served 24 days ago: first return 6 days ago, still listed; 5 served
    // 25 days ago: first return 7 days ago, no longer listed.
    cow(4);
    use(4, kCalving, today - 100);
    use(4, kService, today - 24);
    cow(5);
    use(5, kCalving, today - 100);
    use(5, kService, today - 25);
    // 6 sold 5 days ago: PD due 8 days ago is listed, the second return 4
    // days ago (after the sale) is not.
    cow(6);
    use(6, kCalving, today - 100);
    use(6, kService, today - 40);
    move(6, 'Y', today - 5);
    run("UPDATE Movements SET MoveLastType = '' WHERE MoveLSID = 6 AND MoveIDType = 'BE'");
    // 7 marked for culling; 8 never moved on.
    cow(7);
    use(7, kCalving, today - 12);
    use(7, kCull, today - 2);
    animal(8, "C", day(2019, 1, 1));
    use(8, kCalving, today - 12);
    // 9 due to calve in 10 days, positive PD: drying off overdue, calving.
    cow(9);
    use(9, kCalving, today - 400);
    const vb::Date served = today + 10 - 283;
    use(9, kService, served);
    pd(9, served + 40, "+");

    auto rs = table();
    const QStringList got = rows(*rs);
    EXPECT_TRUE(got.contains("1:1:13:7:13")) << got.join(" ").toStdString();
    EXPECT_FALSE(got.filter(QRegularExpression("^2:1:")).size());
    EXPECT_EQ(got.filter(QRegularExpression("^3:")), QStringList{"3:3:3:3:3"});
    EXPECT_TRUE(got.contains("4:3:-6:-1:-1"));
    EXPECT_FALSE(got.filter(QRegularExpression("^5:3:")).size());
    EXPECT_TRUE(got.contains("6:6:-8:-1:-1")) << got.join(" ").toStdString();
    EXPECT_TRUE(got.filter(QRegularExpression("^[78]:")).isEmpty());
    EXPECT_TRUE(got.contains("9:7:10:7:10")) << got.join(" ").toStdString();
    EXPECT_TRUE(got.contains("9:5:-50:-1:-1"));
    EXPECT_TRUE(got.filter(QRegularExpression("^9:[34]:")).isEmpty());   // returns of a PD+ cow are not listed
    EXPECT_TRUE(got.filter(QRegularExpression("^9:2:")).isEmpty());

    // Ordered by action code, then the one-week key.
    long lastCode = 0;
    for (const QString& r : got) {
        const long code = r.section(':', 1, 1).toLong();
        EXPECT_GE(code, lastCode);
        lastCode = code;
    }
}

TEST_F(FertilityActionTable, SoldAndBoughtBack)
{
    // Both due to calve in 10 days, drying off 50 days overdue.  Cow 1 was
    // away from 60 to 40 days ago (drying-off date in the gap), cow 2 from
    // 60 to 55 days ago.
    for (int id : {1, 2}) {
        animal(id, "C", day(2019, 1, 1));
        move(id, 'B', day(2019, 1, 1));
        move(id, 'Y', today - 60);
        move(id, 'P', today - (id == 1 ? 40 : 55), true);
        use(id, kCalving, today - 400);
        use(id, kService, today + 10 - 283);
        pd(id, today + 10 - 243, "+");
    }
    auto rs = table();
    EXPECT_EQ(rows(*rs), (QStringList{"2:5:-50:-1:-1", "1:7:10:7:10", "2:7:10:7:10"}));
}

TEST_F(FertilityActionTable, DayParametersAndTheirDefaults)
{
    table(QStringLiteral("B"));
    ASSERT_TRUE(days);
    const QStringList keys = {"HEAT", "SERVED", "SERVED_HEIFER", "1STRETURN", "2NDRETURN", "DUECALVE", "DUEDRY", "DUEPD"};
    QStringList got;
    for (const vb::Variant& k : days->Keys()) got << vb::NzStr(k);
    EXPECT_EQ(got, keys);
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("HEAT")))), 25);
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("2NDRETURN")))), 36);
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("DUEDRY")))), -60);
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("DUEPD")))), 32);
    parameter("BMFATRetP", "21");
    parameter("BMDryPLen", "56");
    table(QStringLiteral("B1"));
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("2NDRETURN")))), 42);
    EXPECT_EQ(vb::CLng(days->Item(vb::Variant(QStringLiteral("DUEDRY")))), -56);
    // No animals: an empty table with its order.
    auto rs = table();
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(rs->Sort(), QStringLiteral("EventCode,OneWeekDateSort,LSMgtCodeSort,LSIDNo"));
}

// ---- Checked events and outstanding vet actions

class CheckedEvents : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        animal(1, "C", day(2019, 1, 1));
        animal(2, "C", day(2019, 1, 1));
        item(20, "ZM", "Footbath", "", 7);
        item(21, "ZM", "Drench", "", 0);
    }
    QList<int> checked()
    {
        QList<int> out;
        auto rs = db->OpenRecordset("SELECT UseID FROM Usage WHERE UseChecked ORDER BY UseID", jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::CLng(rs->Fields(0L).Value());
        rs->Close();
        return out;
    }
    void treat(int id, int itemId, vb::Date when)
    {
        run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseChecked, UseDesc) "
                           "VALUES ('ZM', %1, 'B1', %2, %3, False, '')")
                .arg(itemId).arg(id).arg(ulvshared::SqlDate(when)));
    }
    CAniHandling h;
};

TEST_F(CheckedEvents, UsesWithinTheItemsIntervalAreMarked)
{
    // UseIDs 1..6: animal 1 on 2, 3, 10 and 11 March; animal 2 on 5 March;
    // animal 1 with another item on 5 March.
    for (int d : {2, 3, 10, 11}) treat(1, 20, day(2023, 3, d));
    treat(2, 20, day(2023, 3, 5));
    treat(1, 21, day(2023, 3, 5));
    h.UpdateCheckedEventsForLSID(1, 20, day(2023, 3, 10));
    EXPECT_EQ(checked(), (QList<int>{2, 3}));   // 3 to 10 March, both ends
    EXPECT_TRUE(g->g_blnSchUp);

    run("UPDATE Usage SET UseChecked = False");
    h.UpdateCheckedEventsForLSID(1, 20, day(2023, 3, 10), QStringLiteral("3"));
    EXPECT_EQ(checked(), QList<int>{2});
    run("UPDATE Usage SET UseChecked = False");
    h.UpdateCheckedEventsForLSID(1, 20, day(2023, 3, 10), QString(), 1);   // the caller's own interval
    EXPECT_EQ(checked(), QList<int>{3});
}

TEST_F(CheckedEvents, NoIntervalMarksNothingAndBadListsAreRefused)
{
    for (int d : {2, 3}) treat(1, 21, day(2023, 3, d));
    forms::ScriptedDialogs dialogs;   // no box may be shown
    h.UpdateCheckedEventsForLSID(1, 21, day(2023, 3, 3));        // the item has no interval
    h.UpdateCheckedEventsForLSID(1, 99, day(2023, 3, 3), QString(), -5);   // not read at all
    EXPECT_TRUE(checked().isEmpty());
    EXPECT_FALSE(g->g_blnSchUp);
    EXPECT_THROW(h.UpdateCheckedEventsForLSID(1, 21, day(2023, 3, 3), QStringLiteral("1) OR (1=1"), 5), vb::Error);
    EXPECT_THROW(h.UpdateCheckedEventsForLSID(1, 21, day(2023, 3, 3), QStringLiteral("1;2"), 5), vb::Error);
    EXPECT_TRUE(checked().isEmpty());
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(CheckedEvents, OutstandingVetActionsAreOfferedOneByOne)
{
    const vb::Date action = day(2023, 3, 1);
    use(1, kVetAction, day(2023, 2, 1), " Lame left hind ");   // UseID 1
    use(1, kVetAction, day(2023, 3, 10));                     // 2
    use(1, kVetAction, day(2023, 3, 21), "Recheck");          // 3: 20 days after, still offered
    use(1, kVetAction, day(2023, 4, 1), "Too late");          // 4: 31 days after
    use(2, kVetAction, day(2023, 2, 1), "Other cow");         // 5
    use(1, kVetAction, day(2023, 1, 1), "Done");              // 6
    run("UPDATE Usage SET UseChecked = True WHERE UseID = 6");
    g->g_bRunUpdateVetActionRequired = true;
    bool update = false;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbYes).Answer(forms::vbNo).Answer(forms::vbCancel);
    h.UpdateVetActionRequiredForLSID(1, QStringLiteral("Foot trim"), action, QStringLiteral("B1"), QStringLiteral("ZZ"),
                                     QString(), update);
    ASSERT_EQ(dialogs.Asked().size(), 3u);
    EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("Complete VAR for: UK100001 (1)"));
    EXPECT_EQ(dialogs.Asked()[0].prompt,
              QStringLiteral("VAR dated 01/02/23 with comment: 'Lame left hind'\n\nDoes this 'Foot trim' (new) action "
                             "complete the VAR?\n(Press Cancel to stop checking for outstanding VARs)"));
    EXPECT_TRUE(dialogs.Asked()[1].prompt.startsWith(QStringLiteral("VAR dated 10/03/23\n\nDoes this")));
    EXPECT_EQ(dialogs.Asked()[0].buttons, forms::vbYesNoCancel + forms::vbQuestion + forms::vbDefaultButton2);
    EXPECT_EQ(checked(), (QList<int>{1, 6}));
    EXPECT_TRUE(update);
    EXPECT_FALSE(g->g_bRunUpdateVetActionRequired);
    EXPECT_EQ(g->g_strResponse, QStringLiteral("2"));
}

TEST_F(CheckedEvents, NoQuestionForAVetActionOtherStockOrGroups)
{
    use(1, kVetAction, day(2023, 2, 1));
    forms::ScriptedDialogs dialogs;
    bool update = false;
    h.UpdateVetActionRequiredForLSID(1, "VAR", day(2023, 3, 1), "B1", "ZZ", "2", update);
    h.UpdateVetActionRequiredForLSID(1, "Trim", day(2023, 3, 1), "P1", "ZZ", "", update);
    h.UpdateVetActionRequiredForLSID(1, "Group", day(2023, 3, 1), "B1", "ZG", "", update);
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_FALSE(update);
    // Sheep are asked.
    dialogs.Answer(forms::vbNo);
    h.UpdateVetActionRequiredForLSID(1, "Trim", day(2023, 3, 1), "S1", "ZZ", "", update);
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_FALSE(update);
}

} // namespace

} // namespace CAniHandling_Actions_tests
