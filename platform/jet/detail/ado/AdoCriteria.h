#pragma once
// ADO's criteria grammar for Filter and Find:
//   Field op value [AND|OR Field op value ...]
// with op one of = <> < <= > >= LIKE; values 'text' (quotes doubled inside),
// #mm/dd/yyyy [hh:nn:ss]# dates, numbers (a leading "$" allowed), True, False
// and Null (only with = and <>).  LIKE takes "*" or "%" at the start and/or
// the end of the pattern only.  Field names may be bracketed.  AND binds
// closer than OR; parentheses group clauses, but as ADO allows it only: a
// group holding an OR cannot be joined to another clause with AND.
#include "platform/jet/ado/RecordsetStore.h"

#include <QString>
#include <vector>

namespace jet::ado {

struct CriteriaClause {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge, Like, IsNull, IsNotNull };
    int field = -1;
    Op op = Eq;
    vb::Variant value;            // the literal, converted to the field's type
    QString likeBody;             // LIKE: the pattern without its wildcards
    bool likeAnyStart = false;
    bool likeAnyEnd = false;

    bool matches(const std::vector<vb::Variant>& values) const;
};

class Criteria {
public:
    // Raises adErrInvalidArgument on a malformed text and adErrItemNotFound
    // for an unknown field.  singleClause: Find's form, one clause only.
    static Criteria Parse(const QString& text, const std::vector<FieldDef>& fields, bool singleClause);

    bool matches(const std::vector<vb::Variant>& values) const;

    // Any of these groups, every clause of a group.
    std::vector<std::vector<CriteriaClause>> anyOf;
};

} // namespace jet::ado
