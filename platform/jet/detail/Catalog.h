#pragma once
// The catalogue of a data set: what SQLite does not keep of Jet's tables and
// saved queries (column types and sizes, defaults, Required, AllowZeroLength,
// validation rules, ordinal positions, indexes, relations, each saved query's
// Jet text and columns).  It lives in hidden tables of the data set itself and
// is mirrored in memory; the translator reads it through CatalogView.
#include "platform/jet/JetTypes.h"
#include "platform/jet/detail/sql/JetTranslator.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace jet {

// A table as the catalogue holds it: columns in physical order with their
// ordinal positions, indexes, and the name as it was written.
struct TableInfo {
    TableDef def;
    std::vector<int> ordinals;     // one per column, DAO's OrdinalPosition
    // A linked table: the connect string (";DATABASE=<file>[;pwd=<password>]")
    // and the table's name in that file.  Empty for a table of this data set.
    QString connect;
    QString sourceTable;
    bool isLink() const { return !connect.isEmpty(); }
    const IndexDef* index(const QString& name) const;
    int columnIndex(const QString& name) const;  // -1 when missing
};

struct QueryInfo {
    QString name;
    QString sql;                   // the Jet text, as written
    std::vector<ColumnDef> columns;
    bool isView = false;           // a SELECT kept as an SQLite view
};

// The parts of a linked table's connect string.
struct LinkTarget {
    QString file;
    QString password;
    bool hasPassword = false;
};
LinkTarget ParseConnect(const QString& connect);

// What a part of the engine works out from the catalogue and keeps while the
// catalogue stays as it is (the recordsets' write plans).
struct CatalogMemo {
    virtual ~CatalogMemo() = default;
};

class Catalog : public CatalogView {
public:
    // The schema name under which a linked file is attached.
    static QString LinkAlias(const QString& file);

    // Hidden tables of the catalogue (and the lock table); never shown as tables.
    static bool IsHiddenTable(const QString& name);
    static void CreateStorage(sqlite3* db);
    // The statements CreateStorage runs, one for each hidden table
    // ("CREATE TABLE IF NOT EXISTS ..."; the counters' seeds' among them),
    // and that of the links' table.
    static QStringList StorageSql();
    static QString LinksTableSql();

    void Load(sqlite3* db);

    const TableDef* Table(const QString& name) const override;
    std::optional<std::vector<ColumnDef>> QueryColumns(const QString& name) const override;

    const TableInfo* Info(const QString& name) const;
    const QueryInfo* Query(const QString& name) const;
    std::vector<const TableInfo*> Tables() const;       // by name, case-insensitive
    std::vector<const QueryInfo*> Queries() const;
    const std::vector<RelationDef>& Relations() const { return m_relations; }
    // Changes with every change of the catalogue, so that what was worked out
    // from it can tell when to be worked out again.
    std::uint64_t Generation() const { return m_generation; }

    // Translate() over this catalogue, remembering the result of a statement
    // that translates the same every time (one SQLite statement, no helper
    // tables to clean up) keyed by the exact text and options; forgotten at
    // any change of the catalogue.  Errors are never remembered.
    Translation TranslateRemembered(const QString& jetSql, const TranslateOptions& options) const;

    // A column of a table, found by the two names (null when either is
    // missing); what was found is remembered until the catalogue changes.
    const ColumnDef* Column(const QString& table, const QString& column) const;

    // The memo kept with this catalogue; null when there is none yet or the
    // catalogue changed since it was put (it is then let go).
    CatalogMemo* Memo() const;
    void SetMemo(std::unique_ptr<CatalogMemo> memo) const;

    // Writers: change the data set's catalogue rows and the mirror together.
    // A counter's default, if it was given one, is neither kept nor written.
    void PutTable(sqlite3* db, const TableInfo& info);
    void RemoveTable(sqlite3* db, const QString& name);
    void PutQuery(sqlite3* db, const QueryInfo& q);
    void RemoveQuery(sqlite3* db, const QString& name);
    void PutRelation(sqlite3* db, const RelationDef& r);
    void RemoveRelation(sqlite3* db, const QString& name);
    // Linked tables: the link row only (the source table is never touched).
    void PutLink(sqlite3* db, const QString& name, const QString& connect, const QString& sourceTable);
    void RemoveLink(sqlite3* db, const QString& name);

private:
    void loadLinks(sqlite3* db);
    // The key of a name going into m_tables or m_queries; remembers the
    // longest, so that a longer text (a statement) is known to be no name.
    QString NewKey(const QString& name);
    qsizetype m_longestKey = 0;
    std::map<QString, TableInfo> m_tables;   // key: upper-case name
    std::map<QString, QueryInfo> m_queries;
    std::vector<RelationDef> m_relations;
    std::uint64_t m_generation = 0;
    // The translations of statements without numbers, dates or texts compared
    // with, by their text; one map for each combination of the options.
    struct TextHash {
        std::size_t operator()(const QString& s) const { return qHash(s); }
    };
    mutable std::array<std::unordered_map<QString, Translation, TextHash>, 4> m_translations;
    mutable std::uint64_t m_translationsGeneration = 0;
    // Statements that differ only in the whole numbers they compare with (an
    // animal's number, a document's), the dates without a time they compare
    // with, or the texts they find with = (an ear tag): the translation of
    // their common shape with those left out, kept once it was shown to take
    // any number of the same size, any date or any text, unchanged.  Key:
    // options + text with the numbers, dates and texts marked.
    struct Shape {
        bool usable = false;
        Translation translation;         // its statement with the parameters :jn1 ..., :jt1 ...
        QStringList pieces;              // the statement's text between the numbers and texts
        std::vector<int> numberAt;       // each parameter in turn: which of the numbers and texts
    };
    // By a hash of the key, found without writing the key out; each holds
    // its key, compared piece by piece with the statement.
    struct KeyedShape {
        QString key;
        QStringList pieces;              // the statement's text before, between and after its values
        std::vector<char16_t> kinds;     // each value's mark in the key
        Shape shape;
    };
    mutable std::unordered_multimap<std::size_t, KeyedShape> m_shapes;
    // The shapes met last (a routine's look-ups take turns among a few), each
    // tried by its pieces before any reading of the statement as a whole.
    mutable std::array<const KeyedShape*, 8> m_recentShapes{};
    mutable std::size_t m_nextRecent = 0;
    void rememberRecent(const KeyedShape* shape) const;
    struct ColumnKey {
        QString table, column;
        bool operator==(const ColumnKey& o) const { return table == o.table && column == o.column; }
    };
    struct ColumnKeyHash {
        std::size_t operator()(const ColumnKey& k) const { return qHash(k.table) ^ (qHash(k.column) * 31u); }
    };
    mutable std::unordered_map<ColumnKey, const ColumnDef*, ColumnKeyHash> m_columnsFound;
    mutable std::uint64_t m_columnsFoundGeneration = 0;
    mutable std::unique_ptr<CatalogMemo> m_memo;
    mutable std::uint64_t m_memoGeneration = 0;
};

} // namespace jet
