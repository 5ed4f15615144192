/*
 * Rewrites the Like patterns of a statement in one pass from left to right and copies the rest
 * through. AnsiLikeToJet remembers the last word it read; when a closed quoted text comes right
 * after LIKE, patternToJet translates its content before it is written back. Quoted texts and
 * bracketed names are stepped over whole, so nothing inside them can pass for a keyword.
 */
#include "platform/jet/detail/ado/AnsiLike.h"

namespace jet::ado {

namespace {

// For example, a%b_# becomes a*b?[#].
QString patternToJet(const QString& pattern)
{
    QString out;
    out.reserve(pattern.size() + 4);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('[')) {
            // A character class means the same in both: copied as it stands.
            const qsizetype end = pattern.indexOf(QLatin1Char(']'), i + 1);
            // Without a closing bracket the [ is copied alone and the characters after it are
            // still translated.
            if (end > i) {
                out += pattern.mid(i, end - i + 1);
                i = end;
                continue;
            }
            out += c;
        } else if (c == QLatin1Char('%')) {
            out += QLatin1Char('*');
        } else if (c == QLatin1Char('_')) {
            out += QLatin1Char('?');
        } else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#')) {
            // Plain characters to ADO but wildcards to the engine, so each is wrapped in a class
            // to keep matching itself.
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QString AnsiLikeToJet(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    QString lastWord;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text: the quote doubled inside stands for itself.
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += sql.at(j++);
            }
            if (!closed) {   // left for the engine to report
                out += sql.mid(i);
                break;
            }
            if (lastWord == QLatin1String("LIKE"))
                text = patternToJet(text);
            out += c;
            // The text was collected with its doubled quotes made single, so they are doubled
            // again here: 'it''s%' is held as it's%, turned into it's* and written as 'it''s*'.
            out += QString(text).replace(c, QString(2, c));
            out += c;
            i = j + 1;
            lastWord.clear();
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += sql.mid(i, stop - i);
            i = stop;
            lastWord.clear();
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql.at(j)))
                ++j;
            lastWord = sql.mid(i, j - i).toUpper();
            out += sql.mid(i, j - i);
            i = j;
        } else {
            // Spaces keep the last word, so a pattern may stand any distance after Like; any other
            // character, such as a parenthesis or an operator, ends it.
            if (!c.isSpace())
                lastWord.clear();
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace jet::ado
