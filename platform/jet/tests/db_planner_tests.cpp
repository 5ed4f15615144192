// Statements prepared once and taken again from the connection's pool, and
// the planner's figures that keep a search by a narrow index on that index.
#include "JetFixture.h"
#include "platform/jet/PlannerFigures.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

namespace db_planner_tests {

using namespace jet;
using jettest::ErrorOf;

class DbPlanner : public jettest::JetFixture {
protected:
    // The plan SQLite chose for a statement, as one text.
    QString Plan(const QString& sqliteSql)
    {
        Statement st(db->handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteSql);
        QString out;
        while (st.Step()) out += st.ColumnText(3) + QLatin1Char('\n');
        return out;
    }
};

TEST_F(DbPlanner, PooledStatementsFollowChangesOfTheirTables)
{
    const QString count = QStringLiteral("SELECT Count(*) AS N FROM Animal WHERE HerdID = 1");
    for (int round = 0; round < 3; ++round) {
        auto rs = db->OpenRecordset(count, dbOpenSnapshot);
        EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 2 + round);
        rs->Close();
        db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag) VALUES (1, 'UK10%1')").arg(round + 2), dbFailOnError);
    }
    // A table dropped and made again with other columns: the same text is
    // prepared afresh, and a text naming a table that is gone still fails
    // when it is opened.
    db->Execute(QStringLiteral("DROP TABLE Animal"), dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(count, dbOpenSnapshot); }), 3078);
    db->Execute(QStringLiteral("CREATE TABLE Animal (AnID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, HerdID LONG, "
                               "Name TEXT(10))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Name) VALUES (1, 'Daisy')"), dbFailOnError);
    auto rs = db->OpenRecordset(count, dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 1);
    rs->Close();
    // Two recordsets of one text open at once each have their own rows.
    auto a = db->OpenRecordset(QStringLiteral("SELECT Name FROM Animal"), dbOpenDynaset);
    auto b = db->OpenRecordset(QStringLiteral("SELECT Name FROM Animal"), dbOpenDynaset);
    a->Edit();
    a->Fields("Name").SetValue(QStringLiteral("Bella"));
    a->Update();
    EXPECT_EQ(b->Fields("Name").Value().ToString(), QStringLiteral("Daisy"));
    a->Close();
    b->Close();
    // More texts than the pool keeps, in turn and twice over, some held at
    // once: each statement gives its own answer.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 400; ++i) {
            Statement first(db->handle(), QStringLiteral("SELECT %1").arg(i % 230));
            Statement again(db->handle(), QStringLiteral("SELECT %1").arg(i % 230));
            ASSERT_TRUE(first.Step());
            ASSERT_TRUE(again.Step());
            EXPECT_EQ(first.ColumnInt(0), i % 230);
            EXPECT_EQ(again.ColumnInt(0), i % 230);
        }
    db->Close();
}

TEST_F(DbPlanner, FiguresKeepASearchByAnimalOnTheAnimalsIndex)
{
    db->Execute(QStringLiteral("CREATE TABLE Event (EvID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Kind TEXT(1), "
                               "Sub TEXT(2), Animal LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Animal ON Event (Animal)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Kind ON Event (Kind)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Sub ON Event (Sub)"), dbFailOnError);
    db->BeginTrans();
    for (int i = 0; i < 3000; ++i)
        db->Execute(QStringLiteral("INSERT INTO Event (Kind, Sub, Animal) VALUES ('%1', 'ZG', %2)").arg(i % 7 ? 'U' : 'M').arg(i / 6),
                    dbFailOnError);
    db->CommitTrans();
    const QString search = QStringLiteral("SELECT EvID FROM Event WHERE Kind = 'U' AND Sub = 'ZG' AND Animal = 40");
    db->Analyze();
    EXPECT_TRUE(Plan(search).contains(QLatin1String("Animal"))) << Plan(search).toStdString();
    // The figures are the engine's own: no table appears for them, and a
    // compacted copy opens and reads as before.
    const long tables = db->TableDefs().Count();
    db->Close();
    Database::CompactDatabase(path, dir.filePath(QStringLiteral("copy.vdf")), password);
    auto copy = Database::Open(dir.filePath(QStringLiteral("copy.vdf")), password);
    EXPECT_EQ(copy->TableDefs().Count(), tables);
    auto rs = copy->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Event WHERE Animal = 40"), dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 6);
    rs->Close();
    copy->Close();
}

// Closing a connection that wrote many rows brings the planner's figures up
// to date; rows of the per-computer working tables ("TEMP_" names) and of the
// temporary schema do not count towards it, however many there are.
TEST_F(DbPlanner, ClosingAnalysesAfterManyRowsOutsideTheWorkingTablesOnly)
{
    auto figuresOf = [&](const char* table) -> long {
        Statement st(db->handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        st.Step();
        if (st.ColumnInt(0) == 0) return 0;
        Statement rows(db->handle(), QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = '%1'")
                                         .arg(QLatin1String(table)));
        rows.Step();
        return rows.ColumnInt(0);
    };
    auto fill = [&](const char* table, int rows) {
        const QByteArray sql = QByteArray("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
                               QByteArray::number(rows) + ") INSERT INTO " + table + " (Animal) SELECT i % 500 FROM n";
        ASSERT_EQ(sqlite3_exec(db->handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
    for (const char* table : {"TEMP_WORK_PC1", "Event"}) {
        db->Execute(QStringLiteral("CREATE TABLE %1 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Animal LONG)")
                        .arg(QLatin1String(table)),
                    dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX Animal ON %1 (Animal)").arg(QLatin1String(table)), dbFailOnError);
    }
    ASSERT_EQ(sqlite3_exec(db->handle(), "CREATE TEMP TABLE Scratch (Animal INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Working rows alone, and other rows below the mark: no analysis.
    fill("TEMP_WORK_PC1", 30000);
    fill("temp.Scratch", 30000);
    fill("Event", 100);
    db->Close();
    db = Database::Open(path, password);
    EXPECT_EQ(figuresOf("Event"), 0);
    EXPECT_EQ(figuresOf("TEMP_WORK_PC1"), 0);

    // Rows written into another file attached for a while (an export):
    // no analysis of the data set.
    const QString other = path + QStringLiteral(".other");
    db->Close();
    Database::CompactDatabase(path, other, password);
    db = Database::Open(path, password);
    db->Execute(QStringLiteral("SELECT Animal INTO Copy IN '%1' FROM TEMP_WORK_PC1").arg(other), dbFailOnError);
    db->Close();
    db = Database::Open(path, password);
    EXPECT_EQ(figuresOf("Event"), 0);

    // Many rows of a table of the data set: analysed at close.
    fill("Event", 30000);
    db->Close();
    db = Database::Open(path, password);
    EXPECT_GT(figuresOf("Event"), 0);
    db->Close();
}

// One table's figures alone: its indexes are figured, another table's are
// not, and a name that is no table of the data set is refused.
TEST_F(DbPlanner, OneTablesFiguresAlone)
{
    auto figuresOf = [&](const char* table) -> long {
        Statement st(db->handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        st.Step();
        if (st.ColumnInt(0) == 0) return 0;
        Statement rows(db->handle(), QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = ?"));
        rows.BindText(1, QString::fromUtf8(table));
        rows.Step();
        return rows.ColumnInt(0);
    };
    for (const char* table : {"TEMP_List's PC1", "Event"}) {
        db->Execute(QStringLiteral("CREATE TABLE [%1] (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Animal LONG, Tag TEXT(20))")
                        .arg(QLatin1String(table)),
                    dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX Animal ON [%1] (Animal)").arg(QLatin1String(table)), dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX Tag ON [%1] (Tag)").arg(QLatin1String(table)), dbFailOnError);
        for (int i = 0; i < 50; ++i)
            db->Execute(QStringLiteral("INSERT INTO [%1] (Animal, Tag) VALUES (%2, 'UK%3')").arg(QLatin1String(table)).arg(i % 10).arg(i),
                        dbFailOnError);
    }
    db->Analyze(QStringLiteral("temp_list's pc1"));
    EXPECT_EQ(figuresOf("TEMP_List's PC1"), 2);   // both indexes (the counter key is the row's own number)
    EXPECT_EQ(figuresOf("Event"), 0);
    EXPECT_EQ(ErrorOf([&] { db->Analyze(QStringLiteral("NoSuchTable")); }), 3078);
    // Dropping the table takes its figures with it.
    db->Execute(QStringLiteral("DROP TABLE [TEMP_List's PC1]"), dbFailOnError);
    EXPECT_EQ(figuresOf("TEMP_List's PC1"), 0);
}

// Figures read from one data set and put into another of the same shape: the
// second plans as the first, whatever few rows it holds; figures of a table
// it lacks are left out, and none at all leave it planning without figures.
TEST_F(DbPlanner, FiguresTakenFromAWorkingDataSetPlanTheNewOne)
{
    const QString kind = QStringLiteral("CREATE TABLE Event (EvID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                        "Kind TEXT(1), Animal LONG)");
    db->Execute(kind, dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Animal ON Event (Animal)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Kind ON Event (Kind)"), dbFailOnError);
    EXPECT_TRUE(PlannerFiguresOf(*db).empty());
    ASSERT_EQ(sqlite3_exec(db->handle(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                                         "INSERT INTO Event (Kind, Animal) SELECT 'U', i / 8 FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    db->Analyze();
    std::vector<PlannerFigure> figures = PlannerFiguresOf(*db);
    ASSERT_FALSE(figures.empty());
    figures.push_back({QStringLiteral("NoSuchTable"), QStringLiteral("NoSuchIndex"), QStringLiteral("10 1")});

    auto fresh = Database::Create(dir.filePath(QStringLiteral("fresh.vdf")), password);
    fresh->Execute(kind, dbFailOnError);
    fresh->Execute(QStringLiteral("CREATE INDEX Animal ON Event (Animal)"), dbFailOnError);
    fresh->Execute(QStringLiteral("CREATE INDEX Kind ON Event (Kind)"), dbFailOnError);
    fresh->Execute(QStringLiteral("INSERT INTO Event (Kind, Animal) VALUES ('U', 1)"), dbFailOnError);
    SetPlannerFigures(*fresh, figures);
    // The fresh data set has no herds, animals or NoSuchTable: their
    // figures are left out, the others kept as they were.
    std::erase_if(figures, [](const PlannerFigure& f) {
        return f.table == QLatin1String("Herd") || f.table == QLatin1String("Animal") ||
               f.table == QLatin1String("NoSuchTable");
    });
    const std::vector<PlannerFigure> taken = PlannerFiguresOf(*fresh);
    ASSERT_EQ(taken.size(), figures.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].table, figures[i].table);
        EXPECT_EQ(taken[i].index, figures[i].index);
        EXPECT_EQ(taken[i].figures, figures[i].figures);
    }
    {
        Statement plan(fresh->handle(), QStringLiteral("EXPLAIN QUERY PLAN SELECT EvID FROM Event WHERE Kind = 'U' AND Animal = 1"));
        QString how;
        while (plan.Step()) how += plan.ColumnText(3);
        EXPECT_TRUE(how.contains(QLatin1String("Animal"))) << how.toStdString();
    }
    SetPlannerFigures(*fresh, {});
    EXPECT_TRUE(PlannerFiguresOf(*fresh).empty());
    fresh->Close();
}

// A transaction that wrote more than a few thousand rows into a table far
// beyond its figures leaves figures of its rows at its end, with the
// connection still open (an import followed by work on the same data set).
TEST_F(DbPlanner, ALargeTransactionRefreshesTheFiguresOfTheTablesItGrew)
{
    db->Execute(QStringLiteral("CREATE TABLE Event (EvID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Kind TEXT(1), "
                               "Animal LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE INDEX Animal ON Event (Animal)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Event (Kind, Animal) VALUES ('U', 1)"), dbFailOnError);
    db->Analyze();
    auto eventRows = [&] {
        for (const PlannerFigure& f : PlannerFiguresOf(*db))
            if (f.table == QLatin1String("Event") && f.index.contains(QLatin1String("Animal")))
                return f.figures.section(QLatin1Char(' '), 0, 0).toLong();
        return 0L;
    };
    EXPECT_EQ(eventRows(), 1);
    // A few rows: the figures stay.
    db->BeginTrans();
    for (int i = 0; i < 20; ++i) db->Execute(QStringLiteral("INSERT INTO Event (Kind, Animal) VALUES ('U', %1)").arg(i), dbFailOnError);
    db->CommitTrans();
    EXPECT_EQ(eventRows(), 1);
    // Thousands, searched by the animal while they are written.
    db->BeginTrans();
    for (int i = 0; i < 6000; ++i) {
        db->Execute(QStringLiteral("INSERT INTO Event (Kind, Animal) VALUES ('U', %1)").arg(i / 6), dbFailOnError);
        if (i % 1000 == 0) db->OpenRecordset(QStringLiteral("SELECT EvID FROM Event WHERE Animal = %1").arg(i / 6), dbOpenSnapshot)->Close();
    }
    db->CommitTrans();
    EXPECT_GT(eventRows(), 1000);
}

} // namespace db_planner_tests
