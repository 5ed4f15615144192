/*
 * Gives conversion steps short calls for changing the schema and data of the one open data set.
 * Functions that touch the data set reach it through db(), so g_dbDataSet has to be set before
 * they run. TextField and NumField fill in a NewField, which AddField turns into a real column;
 * schema changes made here end with a refresh of the table definitions so that later calls see
 * them. RecreateField and CopyDeadstockItems are built from the smaller helpers.
 */
#include "app/conversion/steps/Steps_0_3_to_2_6_Support.h"

#include "app/Globals.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace steps5 {

jet::Database& db()
{
    // An unset data set becomes error 91 here, so callers can use the reference without a check of
    // their own.
    if (!xavora::g_dbDataSet) throw vb::Error(91, "Update_DataSet", "Object variable or With block variable not set");
    return *xavora::g_dbDataSet;
}

NewField TextField(const QString& name, int size, const QString& def, int position)
{
    NewField f{name, jet::JetType::Text, size, def};
    // New text fields are required by default, so the empty string has to be allowed explicitly
    // for the default of "" to be valid.
    f.zeroLength = 1;
    f.position = position;
    return f;
}

NewField NumField(const QString& name, jet::JetType type, const QString& def, int position)
{
    // zeroLength stays at -1, since the flag has no meaning for a number.
    NewField f{name, type, 0, def};
    f.position = position;
    return f;
}

void AddAutoKey(const QString& table, const QString& field)
{
    jet::TableDefPtr td = db().TableDefs(table);
    jet::FieldPtr fld = td->CreateField(field, jet::JetType::Long, 4);
    fld->SetAttributes(jet::dbFixedField | jet::dbAutoIncrField);
    // Position 0 sorts the key ahead of fields numbered from 1.
    fld->SetOrdinalPosition(0);
    fld->SetRequired(false);
    fld->SetValidationRule(QString(""));
    fld->SetValidationText(QString(""));
    td->Fields().Append(fld);
    // The field is appended before the index, because the index refers to it by name.
    jet::IndexPtr ix = td->CreateIndex("PrimaryKey");
    ix->SetPrimary(true);
    ix->SetUnique(true);
    ix->SetRequired(true);
    ix->SetIgnoreNulls(false);
    ix->Fields().Append(ix->CreateField(field));
    td->Indexes().Append(ix);
    db().TableDefs().Refresh();
}

void AddField(const QString& table, const NewField& nf)
{
    jet::Database& d = db();
    jet::TableDefPtr td = d.TableDefs(table);
    // Taken before the append: a table with 12 fields puts the new one at 13.
    const long count = td->Fields().Count();
    jet::FieldPtr f = td->CreateField(nf.name, nf.type, nf.size);
    const bool variable = nf.type == jet::JetType::Text || nf.type == jet::JetType::Memo;
    f->SetAttributes(nf.autoIncrement ? (jet::dbFixedField | jet::dbAutoIncrField)
                                      : (variable ? jet::dbVariableField : jet::dbFixedField));
    // Only a null string means no default; an empty one that is not null is still set.
    if (!nf.defaultValue.isNull()) f->SetDefaultValue(nf.defaultValue);
    f->SetOrdinalPosition(nf.position > 0 ? nf.position : static_cast<int>(count) + 1);
    f->SetRequired(nf.required);
    f->SetValidationRule(QString(""));
    f->SetValidationText(QString(""));
    if (variable && nf.zeroLength >= 0) f->SetAllowZeroLength(nf.zeroLength == 1);
    td->Fields().Append(f);
    d.TableDefs().Refresh();
}

void RenameField(const QString& table, const QString& from, const QString& to)
{
    db().TableDefs(table)->Fields(from).SetName(to);
    db().TableDefs().Refresh();
}

// The old field must give up its name first, as a table cannot hold two fields of the same name.
// For IALFA the data passes through IALFAOld, which is dropped only after the UPDATE has copied
// it.
void RecreateField(const QString& table, const NewField& f)
{
    const QString old = f.name + "Old";
    RenameField(table, f.name, old);
    AddField(table, f);
    Run(QString("UPDATE %1 SET %2 = %3").arg(table, f.name, old));
    DropField(table, old);
}

void SetDefault(const QString& table, const QString& field, const QString& def)
{
    db().TableDefs(table)->Fields(field).SetDefaultValue(def);
    db().TableDefs().Refresh();
}

void DropField(const QString& table, const QString& field)
{
    db().TableDefs(table)->Fields().Delete(field);
    db().TableDefs().Refresh();
}

bool HasField(const QString& table, const QString& field)
{
    jet::TableDefPtr td = db().TableDefs(table);
    for (long i = 0; i < td->Fields().Count(); ++i)
        if (td->Fields(i).Name() == field) return true;
    return false;
}

bool HasTable(const QString& name)
{
    jet::TableDefs& tds = db().TableDefs();
    for (long i = 0; i < tds.Count(); ++i)
        if (tds.Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

long FieldCount(const QString& table) { return db().TableDefs(table)->Fields().Count(); }

void Run(const QString& sql) { db().Execute(sql); }
void RunStrict(const QString& sql) { db().Execute(sql, jet::dbFailOnError); }

vb::Variant ControlValue(const QString& field)
{
    jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    rs->MoveFirst();
    vb::Variant v = rs->Fields(field).Value();
    rs->Close();
    return v;
}

void SetControl(const QString& field, const vb::Variant& value)
{
    jet::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM Control", jet::dbOpenDynaset);
    rs->MoveFirst();
    // DAO accepts a new value only between Edit and Update; closing without Update would lose it.
    rs->Edit();
    rs->Fields(field).SetValue(value);
    rs->Update();
    rs->Close();
}

vb::Variant Lookup(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    vb::Variant v = vb::Variant::Null();
    // A Null result can mean either no row or a row whose first field is Null.
    if (!rs->EOF_()) v = rs->Fields(0L).Value();
    rs->Close();
    return v;
}

QString SqlDate(double date)
{
    // Jet reads such literals month first whatever the regional settings, so 5 March 2001 must
    // become #03/05/2001#. Any time of day is dropped.
    const vb::Date d(date);
    return QString("#%1/%2/%3#")
        .arg(vb::Month(d), 2, 10, QChar('0'))
        .arg(vb::Day(d), 2, 10, QChar('0'))
        .arg(vb::Year(d), 4, 10, QChar('0'));
}

QString SqlText(const QString& text)
{
    // Works on a copy because replace changes the string in place. O'Brien becomes 'O''Brien'.
    QString t = text;
    return "'" + t.replace("'", "''") + "'";
}

} // namespace steps5

#include "libs/shared/tabledefs/p_DataDefinition.h"

namespace steps5 {

void CreateTable(const xavdefs::TableSpec& layout)
{
    // The caller's layout is const, so the numbering 1, 2, 3 and so on goes into a copy and
    // replaces any ordinals already there.
    xavdefs::TableSpec numbered = layout;
    int n = 0;
    for (xavdefs::FieldSpec& f : numbered.fields) f.ordinal = ++n;
    xavdefs::ApplyTable(db(), numbered);
    db().TableDefs().Refresh();
}

} // namespace steps5

namespace steps5 {

QString FieldList(const QString& table)
{
    jet::TableDefPtr td = db().TableDefs(table);
    QStringList names;
    for (long i = 0; i < td->Fields().Count(); ++i) names << td->Fields(i).Name();
    return names.join(",");
}

// Multiplying both join fields by 0 makes the condition 0 = 0, which pairs each item with the
// Control row as long as neither number is Null. The values must follow the order of FieldList,
// one expression for each column.
void CopyDeadstockItems(const QString& values, const QString& where)
{
    Run("INSERT INTO Deadstock (" + FieldList("Deadstock") + ") SELECT " + values +
        " FROM Deadstock LEFT JOIN Control ON ((Control.CFNextInv * 0) = (Deadstock.DSIDNo * 0)) WHERE " + where);
}

} // namespace steps5
