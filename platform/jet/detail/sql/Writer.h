#pragma once
// The writer of the translator, shared by its parts: the Jet statement tree in,
// SQLite statements with Jet's semantics out.  Selects and joins are written in
// JetTranslator_Select.cpp, INSERT / UPDATE / DELETE in
// JetTranslator_DataChanges.cpp, expressions in JetTranslator_Expressions.cpp
// and function calls in JetTranslator_Functions.cpp.
#include "platform/jet/detail/sql/Ast.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/vb/Error.h"

#include <QSet>
#include <QString>
#include <QStringBuilder>
#include <QStringList>
#include <utility>
#include <vector>

namespace jet::sql {

inline const QString kCollate = QStringLiteral(" COLLATE JETTEXT");

// Whether two names are the same, case ignored, as compare(b,
// Qt::CaseInsensitive) == 0 tells; names of plain ASCII (nearly all) are told
// apart without the Unicode tables.  (Case folding keeps a name's length.)
inline bool SameName(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const char16_t* p = QStringView(a).utf16();
    const char16_t* q = QStringView(b).utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = p[i], y = q[i];
        if (x == y) continue;
        if ((x | y) >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t lower = x | 0x20;
        if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
    }
    return true;
}

inline bool IsText(JetType t) { return t == JetType::Text || t == JetType::Memo; }
bool IsNum(JetType t);
// The type of an arithmetic result on two numbers.
JetType Widen(JetType a, JetType b);

// 3078: a table or query that the catalogue does not know.
[[noreturn]] void NotFound(const QString& name);

bool IsAggregateName(const QString& n);
bool HasAggregate(const ExprP& e);

inline int KindFlag(JetType t) { return t == JetType::Date ? 1 : t == JetType::Boolean ? 2 : 0; }

// A written expression: its SQL, Jet type and whether it is an SQL truth value
// (1/0/NULL) rather than a Jet value.
struct W {
    QString sql;
    JetType t = JetType::Unknown;
    bool cond = false;
    bool plainCol = false;
    bool isNull = false;
    QString colName;   // plain column: its name
    int colSource = -1;
};

struct Source {
    QString ref;       // name used to qualify columns in Jet text
    QString sqlRef;    // name written in SQLite
    QString table;     // base table name
    bool isBase = false;
    std::vector<ColumnDef> cols;
    int baseIndex = -1;
    QString derivedSql;
    // A derived table's columns that give the order of its rows, and their
    // directions ('a' / 'd'); see OrderKeys.
    QStringList keyCols;
    QString keyDirections;
    // Joined on a unique index by values of the sources before it: its row
    // follows from theirs, so it adds nothing to the order of the rows.
    bool determined = false;
};

struct Scope {
    std::vector<Source> sources;
    Scope* parent = nullptr;
    std::vector<std::pair<QString, ExprP>> aliases;
    QSet<QString> expanding;
    // First / Last keep the value of the row with the smallest / greatest of
    // these keys, so that they follow the order the query states and not the
    // one SQLite's plan visits the rows in.
    QStringList orderKeys;
    QString orderSpec;
    std::vector<int> keyEnd;   // keys of sources[0..i]: orderKeys[0, keyEnd[i])
    bool wantOrder = false;    // the order keys are needed: joins mark determined sources
    // Numeric columns of the GROUP BY: one value in a group, so First / Last
    // of them need no key.
    QStringList fixedInGroup;
    // criteria mode: columns become parameters
    const QStringList* critNames = nullptr;
    const std::vector<JetType>* critTypes = nullptr;
    // ... or, where given, the SQL that stands for each of them
    const QStringList* critSql = nullptr;
};

struct SelOut {
    QString sql;
    std::vector<ResultColumn> cols;
    QStringList baseTables;
    QStringList keyCols;   // hidden columns giving the stated order of the rows (withKeys)
    QString keyDirections;
};

struct FnInfo {
    const char* sql;
    int minA, maxA;
    JetType ret;        // Unknown: the first argument's type
    bool takesDate;     // date arguments pass as the day count (else as their text)
};

class Writer {
public:
    Writer(const CatalogView& cat, const QString& sql, TranslateOptions opt)
        : m_cat(cat), m_sql(sql), m_opt(opt) {}

    Translation Run(const Statement& st);
    Translation Pivot(const Statement& st, const QStringList& values);
    W Ex(const ExprP& e, Scope& sc);
    static QString Val(const W& w) { return w.cond ? QString(QStringLiteral("(-") % w.sql % u')') : w.sql; }
    static QString Cond(const W& w) { return w.sql; }

    // withKeys: a derived table of a query using First / Last adds hidden
    // columns that give the order of its rows (SelOut::keyCols).
    SelOut WriteQuery(const Query& q, Scope* parent, bool top, bool forceNames, bool withKeys = false);
    SelOut WriteSelect(const Select& s, Scope* parent, bool top, bool forceNames, bool withKeys = false);

private:
    const CatalogView& m_cat;
    const QString& m_sql;
    TranslateOptions m_opt;

    [[noreturn]] void Params(const QString& name)
    {
        throw vb::Error(3061, QStringLiteral("jet.Translate"),
                        QStringLiteral("Too few parameters. Expected 1. (unknown name '") + name +
                            QStringLiteral("') Statement: ") + m_sql.simplified().left(400));
    }
    void CollectSources(const FromP& f, Scope& sc, QStringList& baseTables, bool withKeys = false);
    // The keys giving the order of the rows of sc's sources: the rowids of its
    // tables and the hidden order columns of its derived tables, in FROM order.
    static void OrderKeys(const Scope& sc, QStringList& keys, QString& directions, std::vector<int>* ends = nullptr);
    // The last of a scope's sources that the expression being written reads
    // (-1: none, a value fixed for the whole query).
    struct SourceUse {
        const Scope* scope;
        int last = -1;
    };
    SourceUse* m_use = nullptr;
    // Ex, also giving the last of sc's sources the expression reads.
    W ExUsing(const ExprP& e, Scope& sc, int& last);
    // Marks sc.sources[index] determined when the join's ON condition matches
    // a unique index of its table with values of the sources before it.
    void MarkDetermined(const ExprP& on, Scope& sc, int index);
    QString WriteFrom(const FromP& f, Scope& sc, int& next);
    void AppendFrom(const FromP& f, Scope& sc, int& next, QString& out);
    W Column(const ExprP& e, Scope& sc);
    W Compare(const QString& op, W a, W b);
    W Func(const ExprP& e, Scope& sc);
    W Arith(const QString& op, W a, W b);
    QString Textual(const W& w) { return w.t == JetType::Date ? QString(QStringLiteral("jet_cstr(") % Val(w) % QStringLiteral(", 1)")) : Val(w); }
    static QString Num(const W& w) { return IsText(w.t) ? QString(QStringLiteral("jet_num(") % Val(w) % u')') : Val(w); }
    QString Coerce(const W& w, const ColumnDef& c)
    {
        // (Built in one piece: a value's own text may hold "%1".)
        return QStringLiteral("jet_coerce(") % Val(w) % QStringLiteral(", ") % QString::number(int(c.type)) %
               (m_opt.failOnError ? QStringLiteral(", 1, ") : QStringLiteral(", 0, ")) % QString::number(KindFlag(w.t)) % u')';
    }
    Translation Insert(const InsertStmt& ins);
    Translation Update(const UpdateStmt& up);
    Translation Delete(const DeleteStmt& del);
};

} // namespace jet::sql
