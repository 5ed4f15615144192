/*
 * Runs SQL statements and table, field and index changes on the Jet database passed in.
 * Definitions are built as FieldSpec, IndexSpec and TableSpec values whose texts are pointers kept
 * alive by Keep, and are turned into the engine's own definitions just before a change is made.
 * Changes to an existing field first read its stored definition, alter a copy and hand the whole
 * copy back. Exec and ExecFail share one registered StatementRecorder through g_recorder: while it
 * is set they also note failures and literal statements without effect. A recorder therefore has
 * to exist before the statements it is to cover, and the step version has to be set before that
 * step's statements run.
 */
#include "app/conversion/schema/ConversionSchema.h"

#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/JetErrors.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace Update_DataSet::schema {

using jet::JetType;

namespace {

// 3265 is DAO's error for an item not found in a collection. Because this never returns, FieldOf
// can end with a call to it and needs no return value there.
[[noreturn]] void NotFound(const char* collection)
{
    throw jet::JetError(3265, {}, QString::fromLatin1(collection));
}

// The field's definition and position; a missing table or field raises 3265.
std::pair<jet::ColumnDef, int> FieldOf(jet::Database& db, const QString& table, const QString& field)
{
    if (!db.TableExists(table)) NotFound("DAO.TableDefs");
    // The match ignores letter case, and the definition returned carries the name as stored.
    // Callers pass that stored spelling on to the engine.
    for (const auto& [column, ordinal] : db.FieldsOf(table))
        if (column.name.compare(field, Qt::CaseInsensitive) == 0) return {column, ordinal};
    NotFound("DAO.Fields");
}

jet::ColumnDef Column(const FieldSpec& f)
{
    jet::ColumnDef c;
    c.name = QString::fromUtf8(f.name);
    c.autoIncrement = f.autoIncrement;
    // An automatic number is made a Long whatever type the spec holds, so AutoIncrement need not
    // change the type itself.
    c.type = f.autoIncrement ? JetType::Long : f.type;
    // Only Text has a size: 50 stays 50, 0 becomes 255, and a Memo or number gets 0 even if the
    // spec gives a size.
    c.size = f.type == JetType::Text ? (f.size > 0 ? f.size : 255) : 0;
    c.required = f.required;
    if (f.type == JetType::Text || f.type == JetType::Memo) c.allowZeroLength = f.zeroLength;
    // A null pointer means no default and leaves the definition's own value alone; an empty text
    // would be set as given.
    if (f.defaultValue) c.defaultValue = QString::fromUtf8(f.defaultValue);
    return c;
}

jet::IndexDef IndexDefOf(const IndexSpec& ix)
{
    jet::IndexDef d;
    d.name = QString::fromUtf8(ix.name);
    for (const char* f : ix.fields) d.fields << QString::fromUtf8(f);
    d.primary = (ix.flags & xavdefs::Primary) != 0;
    // A primary index is made unique and required even when its flags hold Primary alone.
    d.unique = d.primary || (ix.flags & xavdefs::Unique) != 0;
    d.required = d.primary || (ix.flags & xavdefs::Required) != 0;
    d.ignoreNulls = (ix.flags & xavdefs::IgnoreNulls) != 0;
    return d;
}

FieldSpec Make(const QString& name, JetType type, int size, const QString& def)
{
    // The spec stores bare character pointers, so both texts go through Keep; pointers into the
    // temporary strings would dangle once this returns.
    FieldSpec f{Keep(name), type, size, true, true, Keep(def)};
    return f;
}

} // namespace

// ------------------------------------------------------------ statements

namespace {

// The recorder now alive, or null. It is not owned here: the constructor sets it and the
// destructor clears it.
StatementRecorder* g_recorder = nullptr;

QString ErrorText(const vb::Error& e)
{
    return QString::number(e.Number()) + QLatin1Char(' ') + e.Description();
}

// Statements that change rows: the only ones a trial run with fail-on-error
// can be undone for.
bool ChangesRows(const QString& sql)
{
    // SELECT is listed too, so a SELECT ... INTO also gets the trial run. CREATE, ALTER and DROP
    // do not match and are run once only.
    static const QRegularExpression re(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|SELECT)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// The table an UPDATE or DELETE changes (the first one named); empty for others.
QString ChangedTable(const QString& sql)
{
    // Skips opening brackets of a join and the column part of a DELETE: "UPDATE (Orders INNER JOIN
    // ..." gives Orders, and "DELETE * FROM [Items]" gives Items.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:UPDATE\\s+\\(*|DELETE\\s+(?:\\S+\\s+)?FROM\\s+)\\[?([A-Za-z0-9_]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A literal statement that changed nothing is noted; an UPDATE or DELETE only
// when its table holds rows (on an empty table there is nothing to miss).
void NoteUnchanged(jet::Database& db, const QString& sql)
{
    // The affected count belongs to the statement just run, so it is read before the counting
    // query below is opened.
    if (db.RecordsAffected() != 0 || !IsLiteralStatement(sql))
        return;
    const QString table = ChangedTable(sql);
    // An INSERT yields no table name and so is noted at once. An UPDATE that matches nothing is
    // passed over when the table has 0 rows, but noted when it has 5.
    if (!table.isEmpty() && db.TableExists(table) &&
        LookupLong(db, QStringLiteral("SELECT Count(*) FROM [") + table + QLatin1Char(']')) == 0)
        return;
    NoteStatement(sql, QStringLiteral("no row changed"));
}

} // namespace

StatementRecorder::StatementRecorder()
{
    // Throwing here leaves the first recorder registered, since the destructor does not run for an
    // object whose constructor failed.
    if (g_recorder)
        throw vb::Error(5, QStringLiteral("StatementRecorder"), QStringLiteral("A statement record is already kept"));
    g_recorder = this;
}

StatementRecorder::~StatementRecorder() { g_recorder = nullptr; }

void SetRecordingStep(const QString& version)
{
    // The version stays in force until the next call; notes made before the first call carry an
    // empty step.
    if (g_recorder)
        g_recorder->m_step = version;
}

void NoteStatement(const QString& statement, const QString& error)
{
    // simplified() folds line breaks and runs of blanks into single spaces, so each note fits on
    // one line. Only the noted copy changes, not the SQL that is run.
    if (g_recorder)
        g_recorder->m_notes.push_back({g_recorder->m_step, statement.simplified(), error.simplified()});
}

bool IsLiteralStatement(const QString& sql)
{
    // The dot also matches line breaks, so VALUES may stand on a later line. The values themselves
    // are not examined, and an INSERT ... SELECT does not match.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\b.*\\bVALUES\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    if (insert.match(sql).hasMatch())
        return true;
    // A field (not a function's result) equal to, or in a list of, literals.
    static const QRegularExpression keyed(
        QStringLiteral("^\\s*(UPDATE|DELETE)\\b.*\\bWHERE\\b.*(^|[\\s(])(?!(?:NOT|AND|OR)\\b)"
                       "\\[?[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?\\]?\\s*(=|\\bIN\\s*\\()\\s*('|-?[0-9]|#)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // One such comparison anywhere after WHERE is enough: "Code = 'A1'" and "[Id] IN (3, 4)"
    // match, "Trim(Code) = 'A1'" and "A.Id = B.Id" do not. Refusing NOT, AND and OR as field names
    // keeps "Id NOT IN (3, 4)" from matching with NOT taken as the field.
    return keyed.match(sql).hasMatch();
}

void Exec(jet::Database& db, const QString& sql)
{
    if (!g_recorder) {
        db.Execute(sql);
        return;
    }
    // Such a statement gets no trial: it runs once, with the same options as without a recorder,
    // and its error still reaches the caller.
    if (!ChangesRows(sql)) {
        try {
            db.Execute(sql);
        } catch (const vb::Error& e) {
            NoteStatement(sql, ErrorText(e));
            throw;
        }
        return;
    }
    // A trial with fail-on-error names the rule a skipped row breaks; it is
    // undone when it fails, and the statement then runs as it always does.
    try {
        // If 2 of 10 rows break a rule, this run raises the error and is undone, and the plain run
        // below then stores the other 8. When it succeeds the statement is not run again.
        db.Execute(sql, jet::dbFailOnError);
    } catch (const vb::Error& e) {
        NoteStatement(sql, ErrorText(e));
        // An error from this second run goes to the caller without another note. Returning here
        // also keeps the statement from being noted twice, as failed and as unchanged.
        db.Execute(sql);
        return;
    }
    NoteUnchanged(db, sql);
}

void ExecFail(jet::Database& db, const QString& sql)
{
    if (!g_recorder) {
        db.Execute(sql, jet::dbFailOnError);
        return;
    }
    try {
        db.Execute(sql, jet::dbFailOnError);
    } catch (const vb::Error& e) {
        NoteStatement(sql, ErrorText(e));
        // Rethrown so that the caller sees the same failure with or without a recorder; the check
        // for unchanged rows is reached only on success.
        throw;
    }
    NoteUnchanged(db, sql);
}

vb::Variant Lookup(jet::Database& db, const QString& sql)
{
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    vb::Variant v;
    // Without a row there is no current record to read, so v stays Empty. The value is taken
    // before the recordset is closed.
    if (!rs->EOF_()) v = rs->Fields(0L).Value();
    rs->Close();
    return v;
}

long LookupLong(jet::Database& db, const QString& sql)
{
    const vb::Variant v = Lookup(db, sql);
    // No row, Null and a stored 0 all come back as 0; a caller that must tell them apart needs
    // Lookup.
    return (v.IsEmpty() || v.IsNull()) ? 0 : v.ToLong();
}

// ------------------------------------------------------------- questions

bool TableExists(jet::Database& db, const QString& table) { return db.TableExists(table); }

bool FieldExists(jet::Database& db, const QString& table, const QString& field) { return db.FieldExists(table, field); }

bool FieldExistsExactCase(jet::Database& db, const QString& table, const QString& field)
{
    // For a field stored as "CustID", asking for "CustId" gives false here but true from
    // FieldExists.
    return FieldNames(db, table).contains(field, Qt::CaseSensitive);
}

long FieldCount(jet::Database& db, const QString& table) { return FieldNames(db, table).size(); }

QStringList FieldNames(jet::Database& db, const QString& table)
{
    // FieldCount and FieldExistsExactCase get their 3265 for a missing table from this check.
    if (!db.TableExists(table)) NotFound("DAO.TableDefs");
    QStringList names;
    for (const auto& field : db.FieldsOf(table)) names << field.first.name;
    return names;
}

bool IndexExists(jet::Database& db, const QString& table, const QString& index)
{
    for (const jet::IndexDef& ix : db.IndexesOf(table))
        if (ix.name.compare(index, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int OrdinalOf(jet::Database& db, const QString& table, const QString& field)
{
    return FieldOf(db, table, field).second;
}

// --------------------------------------------------------- field makers

const char* Keep(const QString& text)
{
    // Null and empty differ: null means no default, while an empty text is kept and gives a valid
    // pointer.
    if (text.isNull()) return nullptr;
    static std::mutex guard;
    // Elements of this set do not move when it grows, and none is erased, so each returned pointer
    // stays valid until the set is destroyed at program exit. Equal texts share one pointer. The
    // bytes are UTF-8, which is why readers use fromUtf8.
    static std::unordered_set<std::string> kept;
    const std::lock_guard<std::mutex> lock(guard);
    return kept.insert(text.toStdString()).first->c_str();
}

FieldSpec Field(const QString& name, JetType type, int size, const QString& def, int ordinal)
{
    FieldSpec f = Make(name, type, size, def);
    // Stored unchanged, so 0 means the natural place here, unlike in At.
    f.ordinal = ordinal;
    return f;
}

FieldSpec TextField(const QString& name, int size, const QString& def) { return Make(name, JetType::Text, size, def); }
FieldSpec MemoField(const QString& name, const QString& def) { return Make(name, JetType::Memo, 0, def); }
FieldSpec LongField(const QString& name, const QString& def) { return Make(name, JetType::Long, 0, def); }
FieldSpec IntegerField(const QString& name, const QString& def) { return Make(name, JetType::Integer, 0, def); }
FieldSpec ByteField(const QString& name, const QString& def) { return Make(name, JetType::Byte, 0, def); }
FieldSpec SingleField(const QString& name, const QString& def) { return Make(name, JetType::Single, 0, def); }
FieldSpec DoubleField(const QString& name, const QString& def) { return Make(name, JetType::Double, 0, def); }
FieldSpec CurrencyField(const QString& name, const QString& def) { return Make(name, JetType::Currency, 0, def); }
FieldSpec DateField(const QString& name, const QString& def) { return Make(name, JetType::Date, 0, def); }

FieldSpec YesNoField(const QString& name, bool def)
{
    return Make(name, JetType::Boolean, 0, def ? QStringLiteral("True") : QStringLiteral("False"));
}

FieldSpec CounterField(const QString& name)
{
    // The null text becomes a null default pointer, so Column sets no default.
    FieldSpec f = Make(name, JetType::Long, 0, QString());
    f.autoIncrement = true;
    f.required = false;
    return f;
}

FieldSpec NotRequired(FieldSpec f)
{
    f.required = false;
    return f;
}

FieldSpec NoZeroLength(FieldSpec f)
{
    f.zeroLength = false;
    return f;
}

FieldSpec At(FieldSpec f, int ordinal)
{
    // 0 already means "natural place" in a spec, so a real position 0 is stored as kPositionZero.
    // At(f, 4) stores 4.
    f.ordinal = ordinal == 0 ? kPositionZero : ordinal;
    return f;
}

FieldSpec AutoIncrement(FieldSpec f)
{
    f.autoIncrement = true;
    return f;
}

void AddRange(std::vector<FieldSpec>& out, const QString& stem, int from, int to,
              const std::function<FieldSpec(const QString&, int)>& make)
{
    // Both ends are included: stem "Qty" from 1 to 3 gives Qty1, Qty2 and Qty3. Nothing is added
    // when from is greater than to.
    for (int i = from; i <= to; ++i) out.push_back(make(stem + QString::number(i), i));
}

IndexSpec Index(const QString& name, const QStringList& fields, unsigned flags)
{
    IndexSpec ix{Keep(name), {}, flags};
    for (const QString& f : fields) ix.fields.push_back(Keep(f));
    return ix;
}

IndexSpec PrimaryKey(const QStringList& fields, const QString& name)
{
    return Index(name, fields, xavdefs::Primary | xavdefs::Unique | xavdefs::Required);
}

TableSpec Table(const QString& name, std::vector<FieldSpec> fields, std::vector<IndexSpec> indexes)
{
    return TableSpec{Keep(name), std::move(fields), std::move(indexes)};
}

// ------------------------------------------------------- schema changes

void CreateTable(jet::Database& db, const TableSpec& table, int firstOrdinal)
{
    jet::TableDef def;
    def.name = QString::fromUtf8(table.name);
    std::vector<int> ordinals;
    // Starts one below, so the first field without a position of its own lands on firstOrdinal.
    int position = firstOrdinal - 1;
    for (const FieldSpec& f : table.fields) {
        def.columns.push_back(Column(f));
        // With firstOrdinal 1, ordinals 0, 0, 5, 0 become positions 1, 2, 5, 6. The negative
        // constants are not resolved here: they count as no position, kPositionZero included.
        position = f.ordinal > 0 ? f.ordinal : position + 1;
        ordinals.push_back(position);
    }
    for (const IndexSpec& ix : table.indexes) def.indexes.push_back(IndexDefOf(ix));
    db.CreateTable(def, ordinals);
}

void DropTable(jet::Database& db, const QString& table)
{
    if (db.TableExists(table)) db.DropTable(table);
}

namespace {

// The position a field goes to (nullopt: one past the highest position).
std::optional<int> Place(jet::Database& db, const QString& table, int ordinal, std::optional<int> oldPosition)
{
    // In a table of 7 fields kAfterCount gives 8 and kAtCount gives 7. The count is taken before
    // the new field is added; during RecreateField it includes the renamed old field.
    switch (ordinal) {
    case 0: return oldPosition;
    case kAfterCount: return static_cast<int>(FieldCount(db, table)) + 1;
    case kAtCount: return static_cast<int>(FieldCount(db, table));
    case kPositionZero: return 0;
    default: return ordinal;
    }
}

} // namespace

void AddField(jet::Database& db, const QString& table, const FieldSpec& field)
{
    if (!db.TableExists(table)) NotFound("DAO.TableDefs");
    db.AddColumn(table, Column(field), Place(db, table, field.ordinal, std::nullopt));
}

void AddFieldAfter(jet::Database& db, const QString& table, const FieldSpec& field, const QString& after)
{
    // The other field's position is looked up first, so a missing one raises 3265 before anything
    // is added. After a field at position 4 the new one gets 5.
    AddField(db, table, At(field, OrdinalOf(db, table, after) + 1));
}

void RecreateField(jet::Database& db, const QString& table, const FieldSpec& field, bool failOnError,
                   const QString& copySql)
{
    const auto [old, oldPosition] = FieldOf(db, table, QString::fromUtf8(field.name));
    jet::ColumnDef renamed = old;
    // Built from the stored spelling: a spec named "rate" for a field stored as "Rate" gives
    // "RateOld". A caller's own copySql has to read from that name.
    renamed.name = old.name + QStringLiteral("Old");
    // The rename comes first because it frees the name for the new column.
    db.AlterColumn(table, old.name, renamed);
    db.AddColumn(table, Column(field), Place(db, table, field.ordinal, oldPosition));
    const QString sql = copySql.isEmpty()
                            ? QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, QString::fromUtf8(field.name), renamed.name)
                            : copySql;
    // Both fields must exist at this point. If the copy raises an error, the drop below is not
    // reached and the old field keeps its values under the new name.
    failOnError ? ExecFail(db, sql) : Exec(db, sql);
    db.DropColumn(table, renamed.name);
}

void RenameField(jet::Database& db, const QString& table, const QString& from, const QString& to)
{
    jet::ColumnDef c = FieldOf(db, table, from).first;
    // The stored name is saved before it is overwritten, as the engine needs it to find the field.
    const QString stored = c.name;
    c.name = to;
    db.AlterColumn(table, stored, c);
}

void SetDefault(jet::Database& db, const QString& table, const QString& field, const QString& def)
{
    // Starting from the current definition carries the field's other properties through the
    // change; SetValidationRule works the same way.
    jet::ColumnDef c = FieldOf(db, table, field).first;
    c.defaultValue = def;
    db.AlterColumn(table, c.name, c);
}

void SetValidationRule(jet::Database& db, const QString& table, const QString& field, const QString& rule)
{
    jet::ColumnDef c = FieldOf(db, table, field).first;
    c.validationRule = rule;
    db.AlterColumn(table, c.name, c);
}

void DropField(jet::Database& db, const QString& table, const QString& field)
{
    db.DropColumn(table, FieldOf(db, table, field).first.name);
}

void AddAutoNumberKey(jet::Database& db, const QString& table, const QString& field)
{
    // The field has to exist before the index that names it. The counter's ordinal is 0, so it
    // goes after the highest position.
    AddField(db, table, CounterField(field));
    AddIndex(db, table, PrimaryKey({field}));
}

void AddIndex(jet::Database& db, const QString& table, const IndexSpec& index)
{
    if (!db.TableExists(table)) NotFound("DAO.TableDefs");
    db.CreateIndex(table, IndexDefOf(index));
}

void DropIndex(jet::Database& db, const QString& table, const QString& index)
{
    if (!db.TableExists(table)) NotFound("DAO.TableDefs");
    db.DropIndex(table, index);
}

void DropIndexes(jet::Database& db, const QString& table)
{
    // No flag is tested, so the primary index is dropped as well.
    for (const jet::IndexDef& ix : db.IndexesOf(table)) db.DropIndex(table, ix.name);
}

// ---------------------------------------------------- the Control row

vb::Variant ControlValue(jet::Database& db, const QString& field)
{
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    // Makes the first row current, and the value is read before the recordset is closed.
    rs->MoveFirst();
    vb::Variant v = rs->Fields(field).Value();
    rs->Close();
    return v;
}

void SetControlValue(jet::Database& db, const QString& field, const vb::Variant& value)
{
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    rs->MoveFirst();
    // DAO changes a row through a buffer: Edit fills it, SetValue alters it and Update writes it
    // back. Closing without Update would discard the new value. This needs an updatable recordset,
    // hence a dynaset and not a snapshot.
    rs->Edit();
    rs->Fields(field).SetValue(value);
    rs->Update();
    rs->Close();
}

} // namespace Update_DataSet::schema
