// The WHERE clause of a client list from the engine's client filter criteria.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <vector>

namespace {

// " <field> LIKE '*text*' ": the typed text's "*", "?", "#" and lists are
// wildcards, a text that is no pattern is sought as written; an apostrophe
// is doubled.
QString Like(const QString& field, const QString& text)
{
    // The stars on both sides make it a contains match, and the outer blanks let the piece be
    // glued to its neighbours. LikeTyped runs first so that SqlEscape doubles apostrophes in the
    // finished pattern.
    return QStringLiteral(" ") + field + QStringLiteral(" LIKE '*") + ulvshared::SqlEscape(vb::LikeTyped(text)) +
           QStringLiteral("*' ");
}

// One additional-information criterion: field number, type letter, text.
struct AddInfoCriterion {
    std::int32_t field = 0;
    // D, I, L and S are read as a range, E as one date, B as a yes/no value; every other letter,
    // or none, falls to a text match.
    QString type;
    QString text;
};

// Reads the criteria out of a variant array of arrays. Items that are malformed are dropped
// without an error, so a bad item widens the list instead of stopping the report.
std::vector<AddInfoCriterion> AddInfoCriteria(const vb::Variant& addInfo)
{
    std::vector<AddInfoCriterion> out;
    if (addInfo.IsEmpty() || !addInfo.IsArray()) return out;
    for (const vb::Variant& item : addInfo.ArrayRef()) {
        if (!item.IsArray() || item.ArrayRef().size() < 3) continue;
        const auto& parts = item.ArrayRef();
        bool number = false;
        // The number becomes part of a column name in BuildCustomerWhere, so it has to parse as a
        // whole integer: "12" passes, "12a" leaves number false.
        const int field = vb::CStr(parts[0]).trimmed().toInt(&number);
        // Only a field number names a field: anything else is no criterion.
        if (!number || field < 1) continue;
        out.push_back({field, vb::CStr(parts[1]).trimmed(), vb::CStr(parts[2])});
    }
    return out;
}

} // namespace

// Conditions are joined by AND in a fixed order. BuildClientReport puts the result straight behind
// its joins, so a filter with no criteria has to give an empty text, not a bare WHERE.
QString CReportingModule::BuildCustomerWhere() const
{
    // The bare word doubles as the mark for "no condition yet": joiner tests it before each piece,
    // and the return tests it at the end.
    QString clause = QStringLiteral("WHERE");
    const auto joiner = [&clause] { return clause == QLatin1String("WHERE") ? QString() : QStringLiteral("AND "); };
    // 1. Either address line.
    if (!Address1Or2.isEmpty()) {
        // The brackets keep the OR together, otherwise the conditions added later with AND would
        // bind to the second address line only.
        const QString t = ulvshared::SqlEscape(vb::LikeTyped(Address1Or2));
        clause += QStringLiteral(" (Customers.NAAdd1 LIKE '*") + t + QStringLiteral("*' OR Customers.NAAdd2 LIKE '*") + t +
                  QStringLiteral("*') ");
    }
    // 2. - 4.
    if (!BusName.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NABusName"), BusName);
    if (!Contact.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NAName"), Contact);
    if (!County.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NACounty"), County);
    // 5. Any one of the record-type letters.
    if (!NARecType.isEmpty()) {
        // Each test picks one letter from the whole literal with Mid: "AB" gives two tests, for
        // positions 1 and 2. The loop counts the unescaped letters, because a doubled apostrophe
        // in the literal is one character again once the engine reads it.
        const QString types = ulvshared::SqlEscape(NARecType);
        QStringList tests;
        for (int i = 1; i <= NARecType.size(); ++i)
            tests << QStringLiteral("   instr(1, Customers.NARecType, Mid('") + types + QStringLiteral("',") +
                         QString::number(i) + QStringLiteral(", 1)) > 0 ");
        clause += joiner() + QStringLiteral(" (") + tests.join(QStringLiteral("OR ")) + QStringLiteral(") ");
    }
    // 6.
    if (!PostCode.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NAPostCode"), PostCode);
    // 7. Active clients have an empty status.
    if (!Status.isEmpty())
        clause += joiner() + QStringLiteral(" Customers.NAStatus = ") +
                  ulvshared::SqlQuote(Status == QLatin1String("A") ? QString() : Status) + QStringLiteral(" ");
    // 8. - 9.
    if (!Town.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NATown"), Town);
    if (!Village.isEmpty()) clause += joiner() + Like(QStringLiteral("Customers.NAVillage"), Village);
    // 10. The additional information.
    for (const AddInfoCriterion& c : AddInfoCriteria(AddInfo)) {
        // This table is in the query only because BuildClientReport adds its join whenever AddInfo
        // is not empty, even if no such column is selected.
        const QString field = QStringLiteral("Customers_AddInfo.CAIF") + QString::number(c.field);
        if (c.type == QLatin1String("D") || c.type == QLatin1String("I") || c.type == QLatin1String("L") ||
            c.type == QLatin1String("S")) {
            // The helper gets the clause itself to extend, so no joiner is put in front here,
            // unlike in the other branches.
            xavora::DAO_ADO->AddRangeToQueryNew(false, c.text, &clause, field);
        } else if (c.type == QLatin1String("E")) {
            const vb::Variant v(c.text);
            // The error leaves through BuildClientReport to GetReportDetail, which reports it and
            // returns no rows.
            if (!vb::IsDate(v)) vb::Raise(13, QStringLiteral("CReportingModule.BuildCustomerWhere"), QStringLiteral("Type mismatch"));
            clause += joiner() + QStringLiteral(" ") + field + QStringLiteral(" = ") + ulvshared::SqlDate(vb::CDate(v)) +
                      QStringLiteral(" ");
        } else if (c.type == QLatin1String("B")) {
            clause += joiner() + QStringLiteral(" ") + field + QStringLiteral(" = ") +
                      (vb::CBool(vb::Variant(c.text)) ? QStringLiteral("True") : QStringLiteral("False")) +
                      QStringLiteral(" ");
        } else {
            clause += joiner() + Like(field, c.text);
        }
    }
    // 11.
    return clause == QLatin1String("WHERE") ? QString() : clause;
}
