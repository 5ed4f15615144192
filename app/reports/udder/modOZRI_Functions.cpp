// The udder-health reports' shared helpers: status words in SQL, the
// udder-health codes, and range texts turned into conditions of numbers.
#include "app/reports/udder/modOZRI_Functions.h"

#include "libs/shared/helpers/RangeText.h"
#include "platform/vb/Error.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <utility>

namespace modOZRI_Functions {

namespace {

// The codes that have words, in the order the term tests them.
const std::pair<const char*, const char*> kStatusWords[] = {
    {"COINF", "Infected"},      {"COCHRON", "Chronic"},     {"COUNINF", "Uninfected"}, {"CORECV", "Recovered"},
    {"COUNCERT", "Uncertain"},  {"COLIMI", "New (Milk)"},   {"CODPNEW", "New (Dry)"},  {"CODPNOCU", "Fail (Dry)"},
    {"CODPCUR", "Cure (Dry)"},  {"DRY", "Dry"}};

// A number of a range text as the query gets it: read in the C locale and
// written back plainly, so that nothing but digits, a sign, a point and an
// exponent reaches the SQL.  A trailing sign ("5-") is the range's own.
QString plainNumber(const QString& text)
{
    QString core = text.trimmed();
    // Only one sign is taken off the end: "5-" becomes "5", while "5--" leaves "5-", which does
    // not parse.
    if (core.endsWith(QLatin1Char('+')) || core.endsWith(QLatin1Char('-'))) core.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(core.trimmed(), &ok);
    // A parse may succeed and still give infinity or not-a-number, which SQL has no literal for.
    // Callers take the empty text as the sign of failure.
    if (!ok || !std::isfinite(value)) return QString();
    // Fifteen significant digits write a typed 0.1 back as "0.1" without its binary tail; "007"
    // comes back as "7".
    return QLocale::c().toString(value, 'g', 15);
}

// RangeCondition relies on this not coming back: it uses its numbers straight after the call, and
// ends with the call in place of a return.
[[noreturn]] void refuseRange(const QString& strRange)
{
    vb::Raise(10000, QStringLiteral("modOZRI_Functions"),
              QStringLiteral("\"") + strRange.trimmed() +
                  QStringLiteral("\" is not a range of numbers. Use a number (3), a range (1:3), a lower or upper "
                                 "limit (3+, 3-, >=3, <100) or ANY."));
}

} // namespace

QString InfectionStatusSQL(const QString& strColumn)
{
    const int n = static_cast<int>(std::size(kStatusWords));
    QString term;
    for (int i = 0; i < n; ++i) {
        // Each iif is the third argument of the one before it: iif(Trim$(X) = 'COINF', 'Infected',
        // iif(Trim$(X) = 'COCHRON', 'Chronic', and so on. The spaces are only layout.
        term += QString(3 * i, QLatin1Char(' '));
        term += QStringLiteral("iif(Trim$(") + strColumn + QStringLiteral(") = '") +
                QLatin1String(kStatusWords[i].first) + QStringLiteral("', '") +
                QLatin1String(kStatusWords[i].second) + QStringLiteral("', ");
    }
    // The innermost third argument, reached when no code matched. Codes of UdderHealthCodes that
    // have no words, such as CODPSUC, end here too.
    term += QStringLiteral("''");
    for (int i = n - 1; i >= 0; --i) term += QString(3 * i, QLatin1Char(' ')) + QStringLiteral(")");
    return term;
}

const QStringList& UdderHealthCodes()
{
    static const QStringList codes = {
        QStringLiteral("COUNINF"),  QStringLiteral("COINF"),    QStringLiteral("COCHRON"),
        QStringLiteral("CORECV"),   QStringLiteral("COUNCERT"), QStringLiteral("COLIMI"),
        QStringLiteral("CODPUNINF"), QStringLiteral("CODPNEW"), QStringLiteral("CODPCUR"),
        QStringLiteral("CODPNOCU"), QStringLiteral("CODPSUC"),  QStringLiteral("CODPFAIL"),
        QStringLiteral("CODCTUNI"), QStringLiteral("CODCTINF"), QStringLiteral("DRY")};
    return codes;
}

bool IsUdderHealthCode(const QString& strCode)
{
    // The comparison is case-sensitive, so "coinf" is not a code; nor is the empty text.
    return UdderHealthCodes().contains(strCode.trimmed());
}

QString CheckedInfectionCode(const QString& strCurrentINF)
{
    const QString code = strCurrentINF.trimmed();
    // A text of blanks counts as empty. What comes back is either empty or exactly one of the
    // listed codes, which hold no quote and can stand inside an SQL literal.
    if (code.isEmpty() || IsUdderHealthCode(code)) return code;
    vb::Raise(5, QStringLiteral("modOZRI_Functions"),
              QStringLiteral("\"") + code + QStringLiteral("\" is not an udder-health status code."));
}

QString RangeCondition(const QString& strRange, const QString& strColumn)
{
    const ulvshared::RangeText r = ulvshared::ClassifyRange(strRange);
    switch (r.kind) {
    case ulvshared::RangeKind::Empty:
    case ulvshared::RangeKind::Any: return QString();
    case ulvshared::RangeKind::Match: {
        const QString v = plainNumber(r.value);
        if (v.isEmpty()) refuseRange(strRange);
        return QStringLiteral("(") + strColumn + QStringLiteral(" = ") + v + QStringLiteral(")");
    }
    case ulvshared::RangeKind::Comparison: {
        const QString c = r.comparison.trimmed();
        QString op;
        // The two-character operators come first: if ">" were tried before ">=", ">=3" would leave
        // "=3", which is no number, and be refused.
        for (const char* candidate : {">=", "<=", ">", "<"})
            if (c.startsWith(QLatin1String(candidate))) {
                op = QLatin1String(candidate);
                break;
            }
        const QString v = op.isEmpty() ? QString() : plainNumber(c.mid(op.size()));
        if (v.isEmpty()) refuseRange(strRange);
        return QStringLiteral("(") + strColumn + QLatin1Char(' ') + op + QLatin1Char(' ') + v + QStringLiteral(")");
    }
    case ulvshared::RangeKind::Range: {
        const QString a = plainNumber(r.first), b = plainNumber(r.second);
        if (a.isEmpty() || b.isEmpty()) refuseRange(strRange);
        // A range whose first number is the larger wraps round.
        const QString join = r.wraps() ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        // The outer brackets keep the pair together when other conditions are joined to it with
        // AND, which matters for the OR. With X as the column, 1 and 3 give ((X >= 1) AND (X <=
        // 3)); 10 and 2 wrap and give ((X >= 10) OR (X <= 2)).
        return QStringLiteral("((") + strColumn + QStringLiteral(" >= ") + a + QStringLiteral(")") + join +
               QStringLiteral("(") + strColumn + QStringLiteral(" <= ") + b + QStringLiteral("))");
    }
    case ulvshared::RangeKind::Invalid: break;
    }
    refuseRange(strRange);
}

RangeTest::RangeTest(const QString& strRange)
{
    // The numbers as the statement would read them back from the condition's text.
    auto number = [](const QString& text) { return QLocale::c().toDouble(text); };
    // Building the condition serves as the check: a text that is no range raises here, so the
    // numbers read below are known to parse. The column name is a dummy.
    const QString condition = RangeCondition(strRange, QStringLiteral("X"));
    if (condition.isEmpty()) return;
    m_any = false;
    const ulvshared::RangeText r = ulvshared::ClassifyRange(strRange);
    if (r.kind == ulvshared::RangeKind::Match) {
        m_a = number(plainNumber(r.value));
    } else if (r.kind == ulvshared::RangeKind::Comparison) {
        const QString c = r.comparison.trimmed();
        // The same order as in RangeCondition, for the same reason; the two must stay in step or
        // this test and the SQL would disagree.
        const std::pair<const char*, Op> ops[] = {{">=", Op::Ge}, {"<=", Op::Le}, {">", Op::Gt}, {"<", Op::Lt}};
        for (const auto& [text, op] : ops)
            if (c.startsWith(QLatin1String(text))) {
                m_op = op;
                m_a = number(plainNumber(c.mid(qsizetype(std::strlen(text)))));
                break;
            }
    } else {
        m_range = true;
        m_wraps = r.wraps();
        m_a = number(plainNumber(r.first));
        m_b = number(plainNumber(r.second));
    }
}

bool RangeTest::operator()(bool blnNull, double x) const
{
    if (m_any) return true;
    if (blnNull) return false;
    // Both limits belong to the range. Wrapped from 10 to 2, 11 and 1 pass and 5 does not; from 1
    // to 3, both 1 and 3 pass.
    if (m_range) return m_wraps ? (x >= m_a || x <= m_b) : (x >= m_a && x <= m_b);
    switch (m_op) {
    case Op::Eq: return x == m_a;
    case Op::Ge: return x >= m_a;
    case Op::Le: return x <= m_a;
    case Op::Gt: return x > m_a;
    case Op::Lt: return x < m_a;
    }
    return false;
}

bool IsValidRange(const QString& strRange)
{
    try {
        // Run only for its error; the condition is dropped. Empty text and ANY raise none, so they
        // are valid. Errors other than vb::Error pass on to the caller.
        RangeCondition(strRange, QStringLiteral("X"));
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace modOZRI_Functions
