#pragma once
// Small helpers the udder-health reports share: the SQL term that turns an
// udder-health status column into words, and the checks that keep outside
// texts (infection codes, range texts) out of the SQL text.
#include <QString>
#include <QStringList>

namespace modOZRI_Functions {

// A Jet SQL term that maps the trimmed value of strColumn (a column
// reference such as "TT.CurrentStatus") to the words of its status code
// ("Infected", "Chronic", ... "Dry"), the empty text for any other value.
QString InfectionStatusSQL(const QString& strColumn);

// The fifteen udder-health codes the engine writes (infection status, new
// infection in lactation, dry-period outcome and success, dry-cow therapy,
// "DRY").
const QStringList& UdderHealthCodes();
// True when the trimmed text is one of them.
bool IsUdderHealthCode(const QString& strCode);
// For a report routine's infection-code argument: empty stays empty, one of
// the fifteen codes comes back trimmed; anything else raises an error in the
// program's words, before any SQL is run.
QString CheckedInfectionCode(const QString& strCurrentINF);

// A range text of the report screens (">= 1", "1-3", "< 100", "ANY" ...)
// turned into a condition on strColumn made only of the parsed numbers and
// fixed operators, e.g. "(TT.LactationNo >= 1)"; the empty text for a range
// that stands for any value.  A text that is no range raises an error in the
// program's words.
QString RangeCondition(const QString& strRange, const QString& strColumn);
// True when RangeCondition would accept the text.
bool IsValidRange(const QString& strRange);

// RangeCondition's condition tested on numbers in place of a column: read
// once from the range text (refused as RangeCondition refuses it), then asked
// of each value.  A Null value meets no condition; every value, Null too,
// meets a range that stands for any value.
class RangeTest {
public:
    explicit RangeTest(const QString& strRange);
    bool Any() const { return m_any; }
    bool operator()(bool blnNull, double dblValue) const;

private:
    enum class Op { Eq, Ge, Le, Gt, Lt };
    bool m_any = true;
    bool m_range = false, m_wraps = false;
    Op m_op = Op::Eq;
    double m_a = 0, m_b = 0;
};

} // namespace modOZRI_Functions
