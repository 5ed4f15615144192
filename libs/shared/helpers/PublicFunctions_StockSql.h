#pragma once
// Small SQL helpers shared by the animal, stock item and stock quantity
// members of PublicFunctions: quoting of patterns and lists, checks of the
// order texts and number lists that callers pass, and the row count of a
// recordset made complete.
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace stocksql {

// A text as a pattern of the engine's LIKE that matches it literally.
inline QString LikeLiteral(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// "'*text*'" quoted: contains the text.
inline QString ContainsPattern(const QString& text)
{
    return ulvshared::SqlQuote(QStringLiteral("*") + LikeLiteral(text) + QStringLiteral("*"));
}

// An ORDER BY text: field names, each optionally followed by ASC or DESC.
// Anything else raises 5 with the member's name.
inline void RequireSafeOrder(const QString& order, const QString& source)
{
    const QStringList parts = order.split(QLatin1Char(','));
    static const QRegularExpression dir(QStringLiteral("^(.*?)(\\s+(ASC|DESC))?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : parts) {
        const auto m = dir.match(part.trimmed());
        if (!m.hasMatch() || !ulvshared::IsSafeFieldName(m.captured(1).trimmed()))
            vb::Raise(5, source, QStringLiteral("Invalid sort order: ") + order);
    }
}

// A comma-separated list of whole numbers, rewritten plainly; anything else
// raises 5 with the member's name.
inline QString NumberList(const QString& list, const QString& source)
{
    QStringList out;
    static const QRegularExpression num(QStringLiteral("^-?\\d+$"));
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString t = part.trimmed();
        if (!num.match(t).hasMatch()) vb::Raise(5, source, QStringLiteral("Invalid number list: ") + list);
        out << t;
    }
    return out.join(QLatin1Char(','));
}

// A comma-separated list of codes (bare or between apostrophes or quotes),
// each quoted as a text literal.
inline QString QuotedList(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QLatin1Char(','))) {
        QString t = part.trimmed();
        if (t.size() >= 2 && (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) && t.back() == t.front())
            t = t.mid(1, t.size() - 2);
        out << ulvshared::SqlQuote(t);
    }
    return out.join(QLatin1Char(','));
}

// The record count, made complete by moving to the last row and back.
inline long CountRows(jet::Recordset& rs)
{
    if (rs.EOF_() && rs.BOF_()) return 0;
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    return n;
}

} // namespace stocksql
