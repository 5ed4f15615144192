/*
 * Lets callers define and change tables, indexes, relations and saved queries as objects, and
 * passes the changes on to the database. A table definition starts detached: its fields and
 * indexes gather in memory until TableDefs::Append creates the table or link and binds the object
 * to the database. From then on a rename or an index change goes to the database first, and
 * refreshFromCatalog copies the catalogue's state back into the object. Table, relation and query
 * lookups read the catalogue at call time and raise 3265 when nothing matches; a table lookup
 * reuses a kept object, while the other two build a new one.
 */
#include "platform/jet/TableDefObjects.h"

#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/DatabaseShared.h"
#include "platform/jet/detail/Storage.h"
#include "platform/vb/Error.h"

namespace jet {

namespace {
using detail::SameName;
// Returned, not thrown, so that the throw stands at the call site and ends the control flow there.
vb::Error NotFound(const char* source) { return JetError(3265, {}, QString::fromLatin1(source)); }
} // namespace

// ---------------------------------------------------------------- TableDef

DaoTableDef::DaoTableDef(const QString& name) : m_name(name)
{
    // Both collections point back here before the table exists. Indexes::Append and Delete ask
    // IsAppended() through this pointer to choose between the database and the in-memory list.
    m_fields.m_table = this;
    m_indexes.m_table = this;
}

void DaoTableDef::SetName(const QString& name)
{
    // The new name must be in m_name before the refresh, which looks the table up by it. It is set
    // only once RenameTable has returned, so an exception there leaves the old name in place.
    if (m_db) {
        m_db->RenameTable(m_name, name);
        m_name = name;
        refreshFromCatalog();
        return;
    }
    m_name = name;
}

void DaoTableDef::SetSourceTableName(const QString& name)
{
    // Fixed once the link is made.
    if (m_db) throw JetError(3027, {}, QStringLiteral("DAO.TableDef"));
    m_sourceTable = name;
}

void DaoTableDef::RefreshLink()
{
    // Needs both a database and a connect string: a detached definition and a plain local table
    // get 3219.
    if (!m_db || m_connect.isEmpty()) throw JetError(3219, {}, QStringLiteral("DAO.TableDef"));
    m_db->RefreshLink(m_name, m_connect);
    refreshFromCatalog();
}

long DaoTableDef::RecordCount() const
{
    // A detached definition has no rows to count. Otherwise the query runs anew at each call;
    // count(*) without grouping yields exactly one row, even for an empty table, so the result of
    // Step is not tested.
    if (!m_db) return 0;
    Statement st(m_db->checkedHandle(), QStringLiteral("SELECT count(*) FROM ") + Quote(m_name));
    st.Step();
    return static_cast<long>(st.ColumnInt(0));
}

FieldPtr DaoTableDef::CreateField(const QString& name, JetType type, int size)
{
    // The field belongs to no table yet; it becomes part of one when it is appended to Fields.
    return std::make_shared<Field>(name, type, size);
}

IndexPtr DaoTableDef::CreateIndex(const QString& name)
{
    return std::make_shared<Index>(name);
}

jet::Fields& DaoTableDef::Fields() { return m_fields; }
jet::Indexes& DaoTableDef::Indexes() { return m_indexes; }

RecordsetPtr DaoTableDef::OpenRecordset(int type, int options)
{
    if (!m_db) throw JetError(3219, {}, QStringLiteral("DAO.TableDef"));
    return m_db->OpenRecordset(m_name, type, options);
}

// Collects the in-memory fields and indexes into one definition for CreateTable. When asked for,
// ordinals runs parallel to def.columns: entry i is the ordinal position of column i. The connect
// string and source table are not carried over; Append reads those from the object itself.
TableDef DaoTableDef::definition(std::vector<int>* ordinals) const
{
    TableDef def;
    def.name = m_name;
    for (const FieldPtr& f : m_fields.m_items) {
        def.columns.push_back(f->definition());
        if (ordinals) ordinals->push_back(f->OrdinalPosition());
    }
    for (const IndexPtr& ix : m_indexes.m_pending) def.indexes.push_back(ix->definition());
    return def;
}

void DaoTableDef::refreshFromCatalog()
{
    if (!m_db) return;
    // The table is looked up before anything is changed, so a missing one raises 3265 with the
    // object as it was. The name is then taken in the catalogue's own spelling.
    const TableInfo* info = m_db->catalog().Info(m_name);
    if (!info) throw NotFound("DAO.TableDefs");
    m_name = info->def.name;
    m_connect = info->connect;
    m_sourceTable = info->sourceTable;
    // Field objects already handed out are brought up to date, not replaced:
    // references to them stay valid.  Fields gone from the table are kept
    // aside (changing them raises an error, as their column is missing).
    std::vector<FieldPtr> old = std::move(m_fields.m_items);
    m_fields.m_items.clear();
    for (size_t i = 0; i < info->def.columns.size(); ++i) {
        FieldPtr f;
        // A match is moved out of old, leaving a null there; hence the null tests here and in the
        // loop below. With A, B, C held and A, C in the catalogue, A and C keep their objects and
        // B is retired. A column that went by another name before counts as new.
        for (FieldPtr& o : old)
            if (o && o->m_def.name.compare(info->def.columns[i].name, Qt::CaseInsensitive) == 0) { f = std::move(o); break; }
        if (!f) f = std::make_shared<Field>(info->def.columns[i].name, info->def.columns[i].type, info->def.columns[i].size);
        f->m_def = info->def.columns[i];
        // The ordinals may be fewer than the columns; a column without one takes its 0-based
        // place. With ordinals 5 and 6 for three columns, the third gets 2.
        f->m_ordinal = i < info->ordinals.size() ? info->ordinals[i] : static_cast<int>(i);
        f->m_table = this;
        m_fields.m_items.push_back(f);
    }
    for (FieldPtr& o : old)
        if (o) m_retiredFields.push_back(std::move(o));
    // Unlike fields, indexes are built anew: an IndexPtr obtained before the refresh is no longer
    // the one in the list. For an appended table m_pending thus holds the catalogue's indexes, not
    // ones waiting to be created.
    m_indexes.m_pending.clear();
    for (const IndexDef& d : info->def.indexes) {
        auto ix = std::make_shared<Index>(d.name);
        ix->m_def = d;
        for (const QString& fld : d.fields) {
            // A leading minus is dropped from the field object's name, so "-Total" shows as
            // "Total", while ix->m_def keeps the entry as stored.
            auto f = std::make_shared<Field>(fld.startsWith(QLatin1Char('-')) ? fld.mid(1) : fld, JetType::Text, 0);
            ix->m_fields.m_items.push_back(f);
        }
        m_indexes.m_pending.push_back(ix);
    }
}

// ---------------------------------------------------------------- TableDefs

long TableDefs::Count() const
{
    return static_cast<long>(m_db->catalog().Tables().size());
}

TableDefPtr TableDefs::Item(long index) const
{
    const auto tables = m_db->catalog().Tables();
    if (index < 0 || index >= static_cast<long>(tables.size())) throw NotFound("DAO.TableDefs");
    // Goes through the lookup by name, so that access by position and by name give the same kept
    // object.
    return (*this)(tables[index]->def.name);
}

TableDefPtr TableDefs::operator()(const QString& name) const
{
    m_db->checkedHandle();
    const TableInfo* info = m_db->catalog().Info(name);
    if (!info) throw NotFound("DAO.TableDefs");
    TableDefPtr td;
    // Repeated lookups share one DaoTableDef, so that what one caller holds is what the next one
    // gets.
    for (const TableDefPtr& kept : m_handedOut)
        if (kept->m_name.compare(info->def.name, Qt::CaseInsensitive) == 0) { td = kept; break; }
    if (!td) {
        td = std::make_shared<DaoTableDef>(info->def.name);
        td->m_db = m_db;
        m_handedOut.push_back(td);
    }
    // Done at each lookup, for kept objects too; holders of an earlier pointer see the refreshed
    // state as well.
    td->refreshFromCatalog();
    // The caller's pointer keeps the database alive as well as the definition.
    struct Holder { DatabasePtr db; TableDefPtr td; };
    // The returned pointer shares ownership of the holder but points at the definition, so both
    // members live until its last copy goes. The kept object itself is given no m_keep here.
    auto holder = std::make_shared<Holder>(Holder{m_db->shared_from_this(), td});
    return TableDefPtr(holder, td.get());
}

void TableDefs::Append(const TableDefPtr& td)
{
    if (!td) throw JetError(3001, {}, QStringLiteral("DAO.TableDefs"));
    if (td->IsAppended()) throw JetError(3012, td->Name(), QStringLiteral("DAO.TableDefs"));
    // A connect string makes this a link instead of a new table. The fields gathered in td are
    // then not used: the refresh replaces them with the catalogue's columns. An empty source table
    // name means the source has the same name as the link.
    if (!td->Connect().isEmpty()) {
        m_db->CreateLink(td->Name(), td->Connect(), td->SourceTableName().isEmpty() ? td->Name() : td->SourceTableName());
        td->m_db = m_db;
        td->m_keep = m_db->shared_from_this();
        td->refreshFromCatalog();
        return;
    }
    std::vector<int> ordinals;
    TableDef def = td->definition(&ordinals);
    m_db->CreateTable(def, ordinals);
    // Bound only after CreateTable has returned: if that throws, td stays detached and can be
    // corrected and appended again. td is not entered in m_handedOut, so a lookup by name does not
    // return this object.
    td->m_db = m_db;
    td->m_keep = m_db->shared_from_this();
    td->refreshFromCatalog();
}

void TableDefs::Delete(const QString& name)
{
    if (!m_db->catalog().Info(name)) throw NotFound("DAO.TableDefs");
    m_db->DropTable(name);
}

void TableDefs::Refresh()
{
    // Nothing is reloaded, since Count, Item and the lookup by name read the catalogue each time.
    m_db->checkedHandle();
}

// ---------------------------------------------------------------- Index

Index::Index(const QString& name)
{
    m_def.name = name;
    m_fields.m_ofIndex = true;
}

FieldPtr Index::CreateField(const QString& name)
{
    // Type and size are placeholders: definition() takes only the name from an index's fields.
    return std::make_shared<Field>(name, JetType::Text, 0);
}

IndexDef Index::definition() const
{
    // Works on a copy, so m_def is unchanged. Field objects, when there are some, replace the
    // names in m_def; with none, those names stand. A primary index comes out unique and required
    // even if neither was set.
    IndexDef d = m_def;
    if (!m_fields.m_items.empty()) {
        d.fields.clear();
        for (const FieldPtr& f : m_fields.m_items) d.fields << f->Name();
    }
    if (d.primary) { d.unique = true; d.required = true; }
    return d;
}

long Indexes::Count() const { return static_cast<long>(m_pending.size()); }

IndexPtr Indexes::Item(long index) const
{
    if (index < 0 || index >= Count()) throw NotFound("DAO.Indexes");
    return m_pending[index];
}

IndexPtr Indexes::operator()(const QString& name) const
{
    for (const IndexPtr& ix : m_pending) if (SameName(ix->Name(), name)) return ix;
    throw NotFound("DAO.Indexes");
}

void Indexes::Append(const IndexPtr& index)
{
    if (!index) throw JetError(3001, {}, QStringLiteral("DAO.Indexes"));
    for (const IndexPtr& ix : m_pending)
        if (SameName(ix->Name(), index->Name())) throw JetError(3284, {}, QStringLiteral("DAO.Indexes"));
    // On an appended table the index is created at once, and the refresh fills the list with new
    // objects, so the one passed in is not itself in it. On a detached table it waits in m_pending
    // until definition() hands it to CreateTable.
    if (m_table && m_table->IsAppended()) {
        m_table->database()->CreateIndex(m_table->Name(), index->definition());
        m_table->refreshFromCatalog();
        return;
    }
    m_pending.push_back(index);
}

void Indexes::Delete(const QString& name)
{
    // The lookup by name is made only for its 3265, raised before the database is asked to drop
    // anything.
    if (m_table && m_table->IsAppended()) {
        (*this)(name);
        m_table->database()->DropIndex(m_table->Name(), name);
        m_table->refreshFromCatalog();
        return;
    }
    const auto before = m_pending.size();
    std::erase_if(m_pending, [&](const IndexPtr& ix) { return SameName(ix->Name(), name); });
    if (before == m_pending.size()) throw NotFound("DAO.Indexes");
}

// ---------------------------------------------------------------- Relation

long Relation::Attributes() const
{
    return (m_def.cascadeUpdate ? dbRelationUpdateCascade : 0) | (m_def.cascadeDelete ? dbRelationDeleteCascade : 0);
}

void Relation::SetAttributes(long a)
{
    // Only the two cascade bits are kept; others passed in are lost and read back as 0.
    m_def.cascadeUpdate = (a & dbRelationUpdateCascade) != 0;
    m_def.cascadeDelete = (a & dbRelationDeleteCascade) != 0;
}

FieldPtr Relation::CreateField(const QString& name)
{
    return std::make_shared<Field>(name, JetType::Text, 0);
}

RelationDef Relation::definition() const
{
    RelationDef d = m_def;
    // Both lists are rebuilt together, one entry each per field, so that they stay matched by
    // position. A field without a foreign name pairs with its own: "ID" alone gives "ID" on both
    // sides.
    if (!m_fields.m_items.empty()) {
        d.fields.clear();
        d.foreignFields.clear();
        for (const FieldPtr& f : m_fields.m_items) {
            d.fields << f->Name();
            d.foreignFields << (f->ForeignName().isEmpty() ? f->Name() : f->ForeignName());
        }
    }
    return d;
}

long Relations::Count() const { return static_cast<long>(m_db->catalog().Relations().size()); }

RelationPtr Relations::Item(long index) const
{
    const auto& rels = m_db->catalog().Relations();
    if (index < 0 || index >= static_cast<long>(rels.size())) throw NotFound("DAO.Relations");
    // A new object for each call: changing its attributes alters neither the catalogue nor what
    // another lookup returns.
    auto r = std::make_shared<Relation>();
    r->setDefinition(rels[index]);
    return r;
}

RelationPtr Relations::operator()(const QString& name) const
{
    for (const RelationDef& d : m_db->catalog().Relations())
        if (SameName(d.name, name)) {
            auto r = std::make_shared<Relation>();
            r->setDefinition(d);
            return r;
        }
    throw NotFound("DAO.Relations");
}

void Relations::Append(const RelationPtr& r)
{
    if (!r) throw JetError(3001, {}, QStringLiteral("DAO.Relations"));
    m_db->CreateRelation(r->definition());
}

void Relations::Delete(const QString& name) { m_db->DropRelation(name); }

// ---------------------------------------------------------------- QueryDef

void QueryDef::SetSQL(const QString& sql)
{
    // A query without a name or database has no view behind it; only its text changes.
    if (m_name.isEmpty() || !m_db) { m_sql = sql; return; }
    const QString name = m_name;
    // The view is dropped and made again within one savepoint, so that the two steps stand or fall
    // together. m_sql follows last and keeps the old text if either throws.
    m_db->runInSavepoint([&] {
        ExecSql(m_db->checkedHandle(), QStringLiteral("DROP VIEW IF EXISTS ") + Quote(name));
        m_db->createView(name, sql);
    });
    m_sql = sql;
}

RecordsetPtr QueryDef::OpenRecordset(int type, int options)
{
    if (!m_db) throw JetError(3420, {}, QStringLiteral("DAO.QueryDef"));
    // A saved query is opened by its name, an unnamed one by its text. Execute, in contrast, runs
    // m_sql in both cases.
    RecordsetPtr rs = m_db->OpenRecordset(m_name.isEmpty() ? m_sql : m_name, type, options);
    return rs;
}

void QueryDef::Execute(int options)
{
    if (!m_db) throw JetError(3420, {}, QStringLiteral("DAO.QueryDef"));
    m_db->Execute(m_sql, options);
}

std::vector<ColumnDef> QueryDef::Columns() const
{
    // Only a saved query has columns in the catalogue; an unnamed, detached or unknown one gives
    // an empty list, not an error.
    if (m_db && !m_name.isEmpty())
        if (const QueryInfo* q = m_db->catalog().Query(m_name)) return q->columns;
    return {};
}

long QueryDefs::Count() const { return static_cast<long>(m_db->catalog().Queries().size()); }

QueryDefPtr QueryDefs::Item(long index) const
{
    const auto qs = m_db->catalog().Queries();
    if (index < 0 || index >= static_cast<long>(qs.size())) throw NotFound("DAO.QueryDefs");
    return (*this)(qs[index]->name);
}

QueryDefPtr QueryDefs::operator()(const QString& name) const
{
    const QueryInfo* q = m_db->catalog().Query(name);
    if (!q) throw NotFound("DAO.QueryDefs");
    // Each lookup makes its own object, holding a shared pointer to the database. A later SetSQL
    // on one does not change the m_sql of another already handed out.
    auto qd = std::make_shared<QueryDef>();
    qd->m_db = m_db->shared_from_this();
    qd->m_name = q->name;
    qd->m_sql = q->sql;
    return qd;
}

void QueryDefs::Delete(const QString& name)
{
    const QueryInfo* q = m_db->catalog().Query(name);
    if (!q) throw NotFound("DAO.QueryDefs");
    // q points at the catalogue's entry, which RemoveQuery is about to take out, so the name is
    // copied first. It is also the stored spelling, whatever the caller typed.
    const QString real = q->name;
    // The view and the catalogue's record of the query go in one savepoint, so that neither is
    // left without the other.
    m_db->runInSavepoint([&] {
        ExecSql(m_db->checkedHandle(), QStringLiteral("DROP VIEW IF EXISTS ") + Quote(real));
        m_db->m_catalog->RemoveQuery(m_db->handle(), real);
    });
}

} // namespace jet
