/*
 * Each test gets a fresh database in its own temporary folder, filled by SQL with two herds and
 * four animals. SetUp builds it before the test body runs, Count reads back through the shared db
 * handle, and ErrorOf turns a raised vb::Error into its number, with 0 for no error.
 */
#pragma once
// A small data set made by code: herds and animals with a relation, and a
// table of every storage type.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace jettest {

inline long ErrorOf(const std::function<void()>& f)
{
    try { f(); } catch (const vb::Error& e) { return e.Number(); }
    return 0;
}

class JetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.vdf"));
        db = jet::Database::Create(path, password);
        db->Execute(QStringLiteral("CREATE TABLE Herd (HerdID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                   "HerdName TEXT(20), Region TEXT(10))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE Animal (AnID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                   "HerdID LONG, Tag TEXT(12), DOB DATETIME, Milk DOUBLE)"), jet::dbFailOnError);
        // The herds go in first and take counter values 1 and 2, which the animal rows then name
        // as HerdID. Date literals read month first, so #03/05/2020# is 5 March.
        const char* rows[] = {
            "INSERT INTO Herd (HerdName, Region) VALUES ('Home Farm', 'North')",
            "INSERT INTO Herd (HerdName, Region) VALUES ('Hill Farm', 'South')",
            "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (1, 'UK100', #03/05/2020#, 10.5)",
            "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (1, 'UK101', #01/15/2021#, 8)",
            "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (2, 'UK200', #07/01/2019#, 12.25)",
            "INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (2, 'UK201', #12/31/2022#, Null)",
        };
        for (const char* s : rows) db->Execute(QString::fromLatin1(s), jet::dbFailOnError);
    }

    long Count(const QString& table)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM ") + table, jet::dbOpenSnapshot);
        return vb::CLng(rs->Fields(0L).Value());
    }

    // Declared before db, so it is destroyed after it: the handle goes before the folder is
    // removed.
    QTemporaryDir dir;
    QString path;
    QString password = QStringLiteral("herd-pass");
    jet::DatabasePtr db;
};

} // namespace jettest
