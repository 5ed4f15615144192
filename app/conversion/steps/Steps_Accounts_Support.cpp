/*
 * Changes tables, fields and indexes and runs SQL on the one open data set, which every helper
 * that touches data reaches through Db(). A step describes fields with the small maker functions;
 * CreateTable and AddField turn each description into an engine column through Fld::column().
 * Questions about existing tables and positions go to the catalogue at the time of the call, and
 * nothing is remembered between calls. RecreateField combines these parts with an UPDATE to change
 * a field's definition while carrying its values over.
 */
#include "app/conversion/steps/Steps_Accounts_Support.h"

#include "app/Globals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace Update_DataSet::acc {

using jet::JetType;

jet::Database& Db()
{
    // 91 is the Visual Basic error for an object that is not set, so callers see a normal
    // vb::Error instead of a null dereference.
    if (!xavora::g_dbDataSet) throw vb::Error(91, QStringLiteral("Update_DataSet"), QStringLiteral("No data set is open."));
    return *xavora::g_dbDataSet;
}

jet::ColumnDef Fld::column() const
{
    jet::ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.autoIncrement = counter;
    c.required = required;
    // Fld has zeroLength on by default for every type, so it is passed on only for text and memo
    // and forced off for the rest.
    c.allowZeroLength = (type == JetType::Text || type == JetType::Memo) ? zeroLength : false;
    c.defaultValue = def;
    c.validationRule = rule;
    return c;
}

// Leaves the other members at the Fld defaults, so a field is required unless the caller adds
// notRequired(). The size matters for Txt alone; the other makers pass 0.
static Fld make(const QString& name, JetType t, int size, const QString& def)
{
    Fld f;
    f.name = name;
    f.type = t;
    f.size = size;
    f.def = def;
    return f;
}

Fld Txt(const QString& name, int size, const QString& def) { return make(name, JetType::Text, size, def); }
Fld Memo(const QString& name, const QString& def) { return make(name, JetType::Memo, 0, def); }
Fld Lng(const QString& name, const QString& def) { return make(name, JetType::Long, 0, def); }
Fld Int(const QString& name, const QString& def) { return make(name, JetType::Integer, 0, def); }
Fld Byt(const QString& name, const QString& def) { return make(name, JetType::Byte, 0, def); }
Fld Sng(const QString& name, const QString& def) { return make(name, JetType::Single, 0, def); }
Fld Dbl(const QString& name, const QString& def) { return make(name, JetType::Double, 0, def); }
Fld Cur(const QString& name, const QString& def) { return make(name, JetType::Currency, 0, def); }
Fld Dt(const QString& name, const QString& def) { return make(name, JetType::Date, 0, def); }
Fld YesNo(const QString& name, bool def)
{
    return make(name, JetType::Boolean, 0, def ? QStringLiteral("True") : QStringLiteral("False"));
}
Fld Counter(const QString& name)
{
    // A counter gets its value from the engine, so it has no default and is the one maker that
    // clears required.
    Fld f = make(name, JetType::Long, 0, {});
    f.counter = true;
    f.required = false;
    return f;
}

jet::IndexDef PrimaryKey(const QStringList& fields, const QString& name)
{
    jet::IndexDef ix;
    ix.name = name;
    ix.fields = fields;
    ix.primary = true;
    ix.unique = true;
    ix.required = true;
    return ix;
}

jet::IndexDef Idx(const QString& name, const QStringList& fields, bool unique, bool required, bool ignoreNulls)
{
    jet::IndexDef ix;
    ix.name = name;
    ix.fields = fields;
    ix.unique = unique;
    ix.required = required;
    ix.ignoreNulls = ignoreNulls;
    return ix;
}

void CreateTable(const QString& name, const std::vector<Fld>& fields, const std::vector<jet::IndexDef>& indexes)
{
    jet::TableDef def;
    def.name = name;
    std::vector<int> ordinals;
    int pos = 1;
    for (const Fld& f : fields) {
        def.columns.push_back(f.column());
        // Positions follow the order of the vector, starting at 1: three fields get 1, 2 and 3.
        ordinals.push_back(pos++);
    }
    def.indexes = indexes;
    Db().CreateTable(def, ordinals);
}

bool TableExists(const QString& name) { return Db().catalog().Info(name) != nullptr; }

bool FieldExists(const QString& table, const QString& field)
{
    const jet::TableInfo* info = Db().catalog().Info(table);
    // A missing table gives false instead of an error, so a step can ask without calling
    // TableExists first.
    return info && info->columnIndex(field) >= 0;
}

void AddField(const QString& table, const Fld& f, std::optional<int> ordinal)
{
    Db().AddColumn(table, f.column(), ordinal);
}

int OrdinalOf(const QString& table, const QString& field)
{
    const jet::TableInfo* info = Db().catalog().Info(table);
    // 3265 is the error DAO itself raises for an unknown name in a collection.
    if (!info) throw vb::Error(3265, QStringLiteral("DAO.TableDefs"), QStringLiteral("Item not found in this collection."));
    const int i = info->columnIndex(field);
    if (i < 0) throw vb::Error(3265, QStringLiteral("DAO.Fields"), QStringLiteral("Item not found in this collection."));
    // Falls back to the column index when the catalogue holds no ordinal for the field.
    return i < static_cast<int>(info->ordinals.size()) ? info->ordinals[static_cast<size_t>(i)] : i;
}

void AddFieldAfter(const QString& table, const Fld& f, const QString& after)
{
    AddField(table, f, OrdinalOf(table, after) + 1);
}

void RecreateField(const QString& table, const Fld& f, const QString& copyExpr, bool failOnError)
{
    const jet::TableInfo* info = Db().catalog().Info(table);
    if (!info) throw vb::Error(3265, QStringLiteral("DAO.TableDefs"), QStringLiteral("Item not found in this collection."));
    const int idx = info->columnIndex(f.name);
    if (idx < 0) throw vb::Error(3265, QStringLiteral("DAO.Fields"), QStringLiteral("Item not found in this collection."));
    // The old name and the position are taken before the rename, because afterwards f.name is no
    // longer in the table.
    const QString oldName = info->def.columns[static_cast<size_t>(idx)].name + QStringLiteral("Old");
    const int ordinal = OrdinalOf(table, f.name);
    // A full copy of the definition in which only the name changes, so type and size stay and the
    // values survive the rename.
    jet::ColumnDef renamed = info->def.columns[static_cast<size_t>(idx)];
    renamed.name = oldName;
    Db().AlterColumn(table, f.name, renamed);
    AddField(table, f, ordinal);
    // By now the source field carries the suffix, so a copyExpr that reads it must use the new
    // name: for a field Rate it is [RateOld].
    const QString sql = QStringLiteral("UPDATE [%1] SET [%2] = %3")
                            .arg(table, f.name, copyExpr.isEmpty() ? QStringLiteral("[%1]").arg(oldName) : copyExpr);
    // If ExecFail throws, the drop below is not reached and the old column still holds the values.
    // With Exec, a row that could not be updated loses its old value in the drop.
    failOnError ? ExecFail(sql) : Exec(sql);
    Db().DropColumn(table, oldName);
}

void DropField(const QString& table, const QString& field) { Db().DropColumn(table, field); }

void DropTable(const QString& name)
{
    if (TableExists(name)) Db().DropTable(name);
}

void DropIndexes(const QString& table)
{
    const jet::TableInfo* info = Db().catalog().Info(table);
    if (!info) return;
    // Names are copied first because dropping an index may change the list being walked.
    QStringList names;
    for (const jet::IndexDef& ix : info->def.indexes) names << ix.name;
    for (const QString& n : names) Db().DropIndex(table, n);
}

void Exec(const QString& sql) { Db().Execute(sql); }
void ExecFail(const QString& sql) { Db().Execute(sql, jet::dbFailOnError); }

vb::Variant Scalar(const QString& sql)
{
    jet::RecordsetPtr rs = Db().OpenRecordset(sql, jet::dbOpenSnapshot);
    // Stays Empty when there is no row, which lets a caller tell that apart from a row holding
    // Null. ScalarLong gives 0 for both.
    vb::Variant v;
    if (!rs->EOF_()) v = rs->Fields(0L).Value();
    rs->Close();
    return v;
}

long ScalarLong(const QString& sql)
{
    const vb::Variant v = Scalar(sql);
    return (v.IsEmpty() || v.IsNull()) ? 0 : v.ToLong();
}

QString Q(const QString& text)
{
    QString t = text;
    // Doubles each apostrophe so that it does not end the literal: cow's becomes 'cow''s'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace Update_DataSet::acc
