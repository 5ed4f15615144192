#pragma once
// Table definitions, indexes, relations and saved queries as data-access
// objects.  Before Append they are plain definitions; once appended their
// changes go straight to the data set through the schema routines.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet {

class Indexes;

class Index : public vb::Object {
public:
    explicit Index(const QString& name = {});
    QString Name() const { return m_def.name; }
    void SetName(const QString& name) { m_def.name = name; }
    bool Primary() const { return m_def.primary; }
    void SetPrimary(bool v) { m_def.primary = v; }
    bool Unique() const { return m_def.unique; }
    void SetUnique(bool v) { m_def.unique = v; }
    bool IgnoreNulls() const { return m_def.ignoreNulls; }
    void SetIgnoreNulls(bool v) { m_def.ignoreNulls = v; }
    bool Required() const { return m_def.required; }
    void SetRequired(bool v) { m_def.required = v; }
    bool Clustered() const { return false; }
    void SetClustered(bool) {}
    // A field of the index ("-" before the name, or Attributes dbDescending, sorts it descending).
    FieldPtr CreateField(const QString& name);
    jet::Fields& Fields() { return m_fields; }
    IndexDef definition() const;
private:
    friend class Indexes;
    friend class DaoTableDef;
    IndexDef m_def;
    jet::Fields m_fields;
};

class Indexes {
public:
    long Count() const;
    IndexPtr Item(long index) const;
    IndexPtr operator()(const QString& name) const;
    IndexPtr operator[](long index) const { return Item(index); }
    void Append(const IndexPtr& index);
    void Delete(const QString& name);
    void Refresh() {}
private:
    friend class DaoTableDef;
    DaoTableDef* m_table = nullptr;
    std::vector<IndexPtr> m_pending;   // before the table is appended
};

class DaoTableDef : public vb::Object {
public:
    explicit DaoTableDef(const QString& name = {});
    QString Name() const { return m_name; }
    void SetName(const QString& name);         // renames an appended table
    // A linked table carries dbAttachedTable, its connect string
    // (";DATABASE=<file>[;pwd=<password>]") and the table's name in that file.
    long Attributes() const { return m_connect.isEmpty() ? 0 : dbAttachedTable; }
    QString Connect() const { return m_connect; }
    void SetConnect(const QString& connect) { m_connect = connect; }
    QString SourceTableName() const { return m_sourceTable; }
    void SetSourceTableName(const QString& name);
    // Re-attaches a linked table's file with its (possibly changed) connect string.
    void RefreshLink();
    QString ValidationRule() const { return {}; }
    QString ValidationText() const { return {}; }
    long RecordCount() const;

    FieldPtr CreateField(const QString& name = {}, JetType type = JetType::Text, int size = 0);
    IndexPtr CreateIndex(const QString& name = {});
    jet::Fields& Fields();
    Field& Fields(const QString& name) { return Fields()(name); }
    Field& Fields(long index) { return Fields().Item(index); }
    jet::Indexes& Indexes();
    IndexPtr Indexes(const QString& name) { return Indexes()(name); }
    RecordsetPtr OpenRecordset(int type = dbOpenTable, int options = 0);

    bool IsAppended() const { return m_db != nullptr; }
    Database* database() const { return m_db; }
    void refreshFromCatalog();
    // The definition as it would be created (before Append).
    TableDef definition(std::vector<int>* ordinals) const;

private:
    friend class TableDefs;
    QString m_name;
    Database* m_db = nullptr;
    DatabasePtr m_keep;                // keeps the database alive while the object is used
    QString m_connect;
    QString m_sourceTable;
    jet::Fields m_fields;
    jet::Indexes m_indexes;
    std::vector<FieldPtr> m_retiredFields;   // fields whose columns went, still referenced maybe
};

class Relation : public vb::Object {
public:
    explicit Relation(const QString& name = {}) { m_def.name = name; }
    QString Name() const { return m_def.name; }
    void SetName(const QString& n) { m_def.name = n; }
    QString Table() const { return m_def.table; }
    void SetTable(const QString& t) { m_def.table = t; }
    QString ForeignTable() const { return m_def.foreignTable; }
    void SetForeignTable(const QString& t) { m_def.foreignTable = t; }
    long Attributes() const;
    void SetAttributes(long a);
    // Pairs of fields: primary-table name, and its foreign name set on the result.
    FieldPtr CreateField(const QString& name);
    jet::Fields& Fields() { return m_fields; }
    RelationDef definition() const;
    void setDefinition(const RelationDef& d) { m_def = d; }
private:
    RelationDef m_def;
    jet::Fields m_fields;
};

class QueryDef : public vb::Object {
public:
    QString Name() const { return m_name; }
    QString SQL() const { return m_sql; }
    void SetSQL(const QString& sql);
    RecordsetPtr OpenRecordset(int type = dbOpenDynaset, int options = 0);
    void Execute(int options = 0);
    long RecordsAffected() const { return m_db ? m_db->RecordsAffected() : 0; }
    void Close() {}
    // Result columns of a saved SELECT.
    std::vector<ColumnDef> Columns() const;
private:
    friend class Database;
    friend class QueryDefs;
    DatabasePtr m_db;
    QString m_name;
    QString m_sql;
};

} // namespace jet
