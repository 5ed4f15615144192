#pragma once
// Pieces of SQL the handling object's fertility members share: the stock
// type test, the check of an animal query handed in by a caller, the check
// of a list of usage numbers, and the animal and movement rows that the
// action table and the vets' list walk beside the engine's events.
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QString>

namespace fertility_queries {

// The stock-type test: one character selects every type beginning with it,
// a longer code exactly that type.  The character is matched literally.
inline QString typeCondition(const QString& field, const QString& type)
{
    if (type.size() == 1) {
        const QChar c = type.at(0);
        const QString literal = QStringLiteral("[*?#").contains(c) ? QStringLiteral("[") + c + QLatin1Char(']')
                                                                      : QString(c);
        return field + QStringLiteral(" LIKE ") + ulvshared::SqlQuote(literal + QLatin1Char('*'));
    }
    return field + QStringLiteral(" = ") + ulvshared::SqlQuote(type);
}

// An animal query handed in must be a saved query's plain name (optionally
// in square brackets) or a bracketed SELECT; anything else is refused before
// it reaches SQL.
inline void checkAnimalQuery(const QString& sAnimalQuery, const char* source)
{
    if (sAnimalQuery.isEmpty()) return;
    static const QRegularExpression plainName(QStringLiteral("^\\[?[A-Za-z0-9_]+\\]?$"));
    static const QRegularExpression bracketedSelect(QStringLiteral("^\\(\\s*SELECT\\s[^;]*\\)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
    const QString q = sAnimalQuery.trimmed();
    if (plainName.match(q).hasMatch() || bracketedSelect.match(q).hasMatch()) return;
    vb::Raise(5, QString::fromLatin1(source), QStringLiteral("Invalid animal query: ") + sAnimalQuery);
}

// A caller's list of record numbers: digits and commas (blanks allowed
// around them) only; anything else is refused.  Gives the list as written
// into SQL, blanks and empty entries dropped.
inline QString checkedNumberList(const QString& list, const char* source)
{
    static const QRegularExpression valid(QStringLiteral("^[0-9,\\s]*$"));
    if (!valid.match(list).hasMatch())
        vb::Raise(5, QString::fromLatin1(source), QStringLiteral("Invalid list of record numbers: ") + list);
    QStringList parts;
    for (const QString& p : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) parts << p.trimmed();
    return parts.join(QLatin1Char(','));
}

} // namespace fertility_queries
