// Rows amended through the table updater: stored as a recordset's edited rows
// are, only the fields set changing.
#include "JetFixture.h"
#include "platform/jet/TableUpdater.h"

namespace db_updater_tests {

using namespace jet;
using jettest::ErrorOf;

class DbUpdater : public jettest::JetFixture {
protected:
    // Every row of a table by ID, each value with its type.
    QStringList Shown(const QString& table)
    {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table), dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList line;
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant v = rs->Fields(f).Value();
                line << v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : v.ToString());
            }
            out << line.join(QLatin1Char('|'));
        }
        return out;
    }
    // Two tables of the same rows, one amended through a recordset, one
    // through the updater.
    void MakeTwins()
    {
        for (const char* t : {"ByEdit", "ByUpdater"}) {
            db->Execute(QStringLiteral("CREATE TABLE %1 (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(6) NOT NULL, "
                                       "S SINGLE, D DOUBLE, L LONG, W DATETIME)")
                            .arg(QLatin1String(t)),
                        dbFailOnError);
            for (int id = 1; id <= 4; ++id)
                db->Execute(QStringLiteral("INSERT INTO %1 (ID, Tag, S, D, L, W) VALUES (%2, 'r%2', %2.5, %2.25, %2, #1/%2/2020#)")
                                .arg(QLatin1String(t))
                                .arg(id),
                            dbFailOnError);
        }
    }
};

// The same amendments through a recordset's Edit and Update and through the
// updater leave the same rows, value and type: values of another kind
// converted as the field converts them (a text number into a single, a
// number into a text, a double into a single), a field set twice (the last
// value), fields not set unchanged, a write with nothing set and one of a
// key no row has changing nothing.
TEST_F(DbUpdater, RowsAreAmendedAsARecordsetEditsThem)
{
    MakeTwins();
    using V = vb::Variant;
    struct Amendment {
        long id;
        std::vector<std::pair<QString, V>> values;
    };
    const std::vector<Amendment> amendments = {
        {1, {{QStringLiteral("S"), V(4.123456789)}, {QStringLiteral("Tag"), V(QStringLiteral("one"))}}},
        {2, {{QStringLiteral("S"), V(QStringLiteral("0.1"))}, {QStringLiteral("Tag"), V(42)}, {QStringLiteral("L"), V(2.5)}}},
        {3, {{QStringLiteral("D"), V(1.0)}, {QStringLiteral("D"), V(-0.0)}, {QStringLiteral("W"), V(QStringLiteral("2024-05-12"))}}},
        {2, {{QStringLiteral("s"), V(float(3.3))}}},
        {4, {}},
        {9, {{QStringLiteral("L"), V(1)}}},
    };
    for (const Amendment& a : amendments) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ByEdit WHERE ID = %1").arg(a.id), dbOpenDynaset);
        if (rs->EOF_()) continue;
        rs->Edit();
        for (const auto& [field, value] : a.values) rs->Fields(field) = value;
        rs->Update();
    }
    TableUpdater upd(db, QStringLiteral("ByUpdater"), QStringLiteral("id"));
    EXPECT_EQ(upd.ColumnIndex(QStringLiteral("tag")), 1);
    EXPECT_EQ(upd.ColumnIndex(QStringLiteral("Nope")), -1);
    for (const Amendment& a : amendments) {
        for (const auto& [field, value] : a.values) upd.Set(upd.ColumnIndex(field), value);
        upd.Update(V(std::int32_t(a.id)));
    }
    const QStringList edited = Shown(QStringLiteral("ByEdit"));
    EXPECT_EQ(Shown(QStringLiteral("ByUpdater")), edited);
    ASSERT_EQ(edited.size(), 4);
    EXPECT_TRUE(edited[1].startsWith(QStringLiteral("Long:2|String:42|Single:3.3|"))) << edited[1].toStdString();
    EXPECT_TRUE(edited[3].startsWith(QStringLiteral("Long:4|String:r4|Single:4.5|"))) << edited[3].toStdString();
}

// A value the field refuses raises the field's error and writes nothing; a
// row the table refuses raises and stays as it was, and the updater goes on
// with the next row.  A missing table or key field is refused at once.
TEST_F(DbUpdater, RefusedValuesLeaveTheRowAsItWas)
{
    MakeTwins();
    EXPECT_EQ(ErrorOf([&] { TableUpdater(db, QStringLiteral("Missing"), QStringLiteral("ID")); }), 3078);
    EXPECT_EQ(ErrorOf([&] { TableUpdater(db, QStringLiteral("ByUpdater"), QStringLiteral("Nope")); }), 3265);
    const QStringList before = Shown(QStringLiteral("ByUpdater"));
    TableUpdater upd(db, QStringLiteral("ByUpdater"), QStringLiteral("ID"));
    EXPECT_EQ(ErrorOf([&] { upd.Set(1, vb::Variant(QStringLiteral("toolong"))); }), 3163);
    EXPECT_EQ(ErrorOf([&] { upd.Set(4, vb::Variant(QStringLiteral("many"))); }), 3421);
    EXPECT_EQ(ErrorOf([&] { upd.Set(99, vb::Variant(1)); }), 3265);
    upd.Update(vb::Variant(1));
    EXPECT_EQ(Shown(QStringLiteral("ByUpdater")), before);
    // A required field set Null: refused by the table, the row kept.
    upd.Set(2, vb::Variant(7.5));
    upd.Set(1, vb::Variant::Null());
    EXPECT_NE(ErrorOf([&] { upd.Update(vb::Variant(1)); }), 0);
    EXPECT_EQ(Shown(QStringLiteral("ByUpdater")), before);
    upd.Set(2, vb::Variant(7.5));
    upd.Update(vb::Variant(1));
    EXPECT_TRUE(Shown(QStringLiteral("ByUpdater"))[0].startsWith(QStringLiteral("Long:1|String:r1|Single:7.5|")));
}

} // namespace db_updater_tests
