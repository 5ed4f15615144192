#pragma once
// The tree of a parsed Jet statement.
#include "platform/jet/detail/sql/JetTranslator.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet::sql {

struct Expr;
struct Query;
struct FromItem;
using ExprP = std::shared_ptr<Expr>;
using QueryP = std::shared_ptr<Query>;
using FromP = std::shared_ptr<FromItem>;

enum class EK {
    Number, String, Date, Null, Bool,
    Column,     // qual.name
    Star,       // * in Count(*)
    Unary,      // op: "-", "NOT"
    Binary,     // op: "+", "-", "*", "/", "\\", "MOD", "^", "&", "=", "<>", "<", "<=", ">", ">=", "AND", "OR", "XOR", "EQV", "IMP"
    Func,       // name (upper, without "$"), args
    Like,       // args[0] LIKE args[1]; negated
    Between,    // args[0] BETWEEN args[1] AND args[2]; negated
    In,         // args[0] IN (args[1..]); negated
    InSelect,   // args[0] IN (sub); negated
    Exists,     // EXISTS (sub); negated
    Subquery,   // (sub) as a value
    IsNull      // args[0] IS [NOT] NULL
};

struct Expr {
    EK kind = EK::Null;
    QString op;        // operator or function name
    QString name;      // column name; text of a string literal
    QString qual;      // column qualifier
    double num = 0;    // number, date serial, True (-1) / False (0)
    bool isInt = false;
    bool negated = false;
    std::vector<ExprP> args;
    QueryP sub;
};

struct OrderItem {
    ExprP expr;
    bool desc = false;
};

struct SelItem {
    ExprP expr;        // null for a star
    QString alias;
    bool star = false;
    QString starQual;  // "t" of t.*
};

struct FromItem {
    enum Kind { Table, Derived, Join } kind = Table;
    QString name;      // table or saved query
    QString alias;
    QueryP sub;        // derived table
    QString joinType;  // INNER, LEFT, RIGHT
    FromP left, right;
    ExprP on;
};

struct Select {
    bool distinct = false;
    long top = -1;
    std::vector<SelItem> items;
    std::vector<FromP> from;      // comma-separated items
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
    std::vector<OrderItem> orderBy;
    QString into;
    QString intoDatabase;  // SELECT ... INTO t IN 'file': the other data set's file
};

// A single SELECT or a UNION of members (each a Query: parenthesised ones may
// carry their own ORDER BY and TOP).
struct Query {
    std::shared_ptr<Select> sel;
    std::vector<QueryP> members;
    std::vector<bool> unionAll;   // unionAll[i]: the joint before members[i] (i >= 1)
    std::vector<OrderItem> orderBy;
};

struct InsertStmt {
    QString table;
    QString inDatabase;   // INSERT INTO t IN 'file': the other data set's file
    QStringList columns;
    std::vector<ExprP> values;
    QueryP query;
};

struct Assignment {
    ExprP column;
    ExprP value;
};

struct UpdateStmt {
    FromP target;
    std::vector<Assignment> sets;
    ExprP where;
};

struct DeleteStmt {
    QString table;     // "t" of DELETE t.* (empty for DELETE [*])
    std::vector<FromP> from;
    ExprP where;
};

struct TransformStmt {
    ExprP agg;
    QString aggAlias;
    std::shared_ptr<Select> sel;
    ExprP pivot;
    std::vector<ExprP> inList;
};

struct Statement {
    StatementKind kind = StatementKind::Select;
    QueryP query;
    std::shared_ptr<InsertStmt> insert;
    std::shared_ptr<UpdateStmt> update;
    std::shared_ptr<DeleteStmt> del;
    std::shared_ptr<TransformStmt> transform;
    std::optional<DdlStatement> ddl;
};

// Parses one statement; raises vb::Error with Jet's syntax error numbers.
Statement ParseStatement(const QString& sql);
// Parses a lone expression (criteria); raises 3077 on a syntax error.
ExprP ParseExpression(const QString& text);

// Jet's texts for syntax errors, with the statement named.
[[noreturn]] void SyntaxError(long number, const QString& sql, const QString& near = {});

} // namespace jet::sql
