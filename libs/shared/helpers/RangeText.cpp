/*
 * Turns a typed restriction on a number into a kind plus the texts that go with it, without
 * raising on bad input. ClassifyRange normalises the text first, then tries the forms in turn:
 * any, plain number, "=", a comparison sign, and last two numbers round a colon. IsRangeNumber
 * decides what counts as a number for all of them, and what fits no form comes back as Invalid.
 * The result keeps numbers as text, so they are converted only when compared.
 */
#include "libs/shared/helpers/RangeText.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ulvshared {

// Compared in single precision, so ends that differ only beyond it do not wrap: 16777217 and
// 16777216 are the same float.
bool RangeText::wraps() const
{
    return static_cast<float>(first.trimmed().toDouble()) > static_cast<float>(second.trimmed().toDouble());
}

bool IsRangeNumber(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^ *(?:[+-]?(?:\d+\.?\d*|\.\d+)(?:E[+-]?\d+)?|(?:\d+\.?\d*|\.\d+)(?:E[+-]?\d+)?[+-]) *$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!re.match(text).hasMatch()) return false;
    // A number no field can hold (it overflows to infinity) is not a number
    // the query can use.
    QString core = text.trimmed();
    // The parser does not accept a sign at the end. A failed parse gives 0, which is finite, so
    // "1E400-" would pass if the sign stayed on.
    if (core.endsWith(QLatin1Char('+')) || core.endsWith(QLatin1Char('-'))) core.chop(1);
    const double value = QLocale::c().toDouble(core);
    return std::isfinite(value);
}

QString NormaliseRange(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(';'), QLatin1Char(':'));
    t = t.toUpper().trimmed();
    // Capitals come first so that "*d" is dropped too: "*d 3;5" becomes "3:5".
    if (t.startsWith(QStringLiteral("*D"))) t = t.mid(2).trimmed();
    return t;
}

namespace {
bool isAnyAll(const QString& t)
{
    // The global pattern object when the library is bound, else the same pattern.
    if (g) {
        RegExp& re = *g->AnyAll;
        if (re.Pattern.isEmpty()) {
            re.Pattern = QStringLiteral("^(ANY|ALL) *$");
            re.IgnoreCase = true;
        }
        return re.Test(t);
    }
    static const QRegularExpression re(QStringLiteral("^(ANY|ALL) *$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}
} // namespace

RangeText ClassifyRange(const QString& text)
{
    RangeText r;
    const QString t = NormaliseRange(text);
    r.normalised = t;
    if (t.isEmpty()) return r;
    if (isAnyAll(t)) {
        r.kind = RangeKind::Any;
        return r;
    }
    if (IsRangeNumber(t)) {
        const QString core = t.trimmed();
        // A sign after the number makes it open-ended: "3+" becomes ">=3" and "3-" becomes "<=3".
        // A sign in front is part of the value, so "-3" is a match.
        if (core.endsWith(QLatin1Char('+')) && IsRangeNumber(core.chopped(1)) && !core.startsWith(QLatin1Char('+'))
            && !core.startsWith(QLatin1Char('-'))) {
            r.kind = RangeKind::Comparison;
            r.comparison = QStringLiteral(">=") + core.chopped(1);
        } else if (core.endsWith(QLatin1Char('-')) && !core.startsWith(QLatin1Char('+'))
                   && !core.startsWith(QLatin1Char('-'))) {
            r.kind = RangeKind::Comparison;
            r.comparison = QStringLiteral("<=") + core.chopped(1);
        } else {
            r.kind = RangeKind::Match;
            r.value = t;
        }
        return r;
    }
    if (t.startsWith(QLatin1Char('=')) && IsRangeNumber(t.mid(1))) {
        r.kind = RangeKind::Match;
        r.value = t.mid(1);
        return r;
    }
    if (t.startsWith(QLatin1Char('>')) || t.startsWith(QLatin1Char('<'))) {
        // Only "=" widens the sign to two characters, so "<>5" leaves ">5" as its number and is
        // Invalid.
        const int signLen = t.mid(1, 1) == QStringLiteral("=") ? 2 : 1;
        if (IsRangeNumber(t.mid(signLen))) {
            r.kind = RangeKind::Comparison;
            r.comparison = t;
            return r;
        }
        r.kind = RangeKind::Invalid;
        return r;
    }
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() == 2 && IsRangeNumber(parts[0]) && IsRangeNumber(parts[1])) {
        r.kind = RangeKind::Range;
        r.first = parts[0];
        r.second = parts[1];
        return r;
    }
    r.kind = RangeKind::Invalid;
    return r;
}

} // namespace ulvshared
