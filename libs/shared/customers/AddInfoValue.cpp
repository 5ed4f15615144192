/*
 * Checks what is typed for a client's extra field and gives back either the text to store or a
 * refusal that can be shown to the user. CheckAddInfoValue handles a value and chooses the rule by
 * the field's column type. CheckAddInfoCriterion handles a search criterion: for number fields it
 * takes ranges and comparisons apart and checks each number in them, and it passes other types on
 * to the value check. Both report through their return value and the two output texts, and keep no
 * state between calls.
 */
#include "libs/shared/customers/AddInfoValue.h"

#include "libs/shared/helpers/FieldNumber.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/forms/TypedDate.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ulvshared {

namespace {

// A plain number: a sign, digits with an optional point, an optional
// exponent.  `places` is the decimals that count (trailing zeros do not).
bool readAddInfoNumber(const QString& text, double& value, int& places)
{
    // Decimals land in group 1 after leading digits, as in "1.25", and in group 2 when the text
    // starts with the point, as in ".5". Group 3 is the exponent.
    static const QRegularExpression form(QStringLiteral(R"(^[+-]?(?:\d+\.?(\d*)|\.(\d+))(?:[eE]([+-]?\d+))?$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's regional settings. A
    // number too large for a double, such as 1e999, is refused below.
    value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return false;
    QString fraction = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    // The exponent shifts the point: "1.250e1" has the decimals 25, two less one, so 1 place, as
    // in 12.5.
    places = int(fraction.size()) - (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (places < 0) places = 0;
    return true;
}

// Boolean is not counted here, though it accepts numbers, because it also takes words and has its
// own check.
bool isNumberField(jet::JetType t)
{
    switch (t) {
    case jet::JetType::Byte:
    case jet::JetType::Integer:
    case jet::JetType::Long:
    case jet::JetType::Single:
    case jet::JetType::Double:
    case jet::JetType::Currency: return true;
    default: return false;
    }
}

// A number (trimmed) the number field can hold, as it holds it.
bool checkNumber(const AddInfoField& f, const QString& text, QString& refusal)
{
    const FieldNumber n = ReadFieldNumber(f.type, text, f.name);
    refusal = n.refusal;
    return n.fits;
}

} // namespace

jet::JetType AddInfoJetType(const QString& letter, int size)
{
    if (letter == QLatin1String("I")) return size == 1 ? jet::JetType::Byte : jet::JetType::Integer;
    if (letter == QLatin1String("L")) return jet::JetType::Long;
    if (letter == QLatin1String("S")) return jet::JetType::Single;
    if (letter == QLatin1String("D")) return jet::JetType::Double;
    if (letter == QLatin1String("E")) return jet::JetType::Date;
    if (letter == QLatin1String("B")) return jet::JetType::Boolean;
    if (letter == QLatin1String("M")) return jet::JetType::Memo;
    return jet::JetType::Text;
}

// On true, stored holds the text to keep; on false, refusal says why. An empty text is accepted
// for every type.
bool CheckAddInfoValue(const AddInfoField& f, const QString& text, QString& stored, QString& refusal)
{
    refusal.clear();
    const QString trimmed = text.trimmed();
    stored = text;
    if (isNumberField(f.type)) {
        stored = trimmed;
        if (trimmed.isEmpty()) return true;
        if (!checkNumber(f, trimmed, refusal)) return false;
        // "1,500" is kept as the number it is.
        stored.remove(QLatin1Char(','));
        return true;
    }
    switch (f.type) {
    case jet::JetType::Date: {
        if (trimmed.isEmpty()) {
            stored.clear();
            return true;
        }
        vb::Date d;
        if (!forms::ReadTypedDate(trimmed, d)) {
            refusal = f.name + QStringLiteral(" must be a date, such as 03/04/2023.");
            return false;
        }
        // Any time of day is dropped, and the date is written day first in full.
        stored = vb::Format(vb::Variant(vb::DateOnly(d)), QStringLiteral("dd/mm/yyyy"));
        return true;
    }
    case jet::JetType::Boolean: {
        double n = 0;
        int places = 0;
        const QString upper = trimmed.toUpper();
        // A number is kept as typed, so "-1" stays "-1", while "true" is stored as "TRUE" and
        // "yes" is refused.
        if (upper.isEmpty() || readAddInfoNumber(upper, n, places)) {
            stored = trimmed;
            return true;
        }
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
            stored = upper;
            return true;
        }
        refusal = f.name + QStringLiteral(" must be TRUE, FALSE or a number.");
        return false;
    }
    case jet::JetType::Memo: return true;
    default:
        // The length is taken before trimming, since the text is stored with its spaces. A size of
        // 0 means no limit.
        if (f.size > 0 && text.size() > f.size) {
            refusal = f.name + QStringLiteral(" takes at most ") + QString::number(f.size) + QStringLiteral(" characters.");
            return false;
        }
        return true;
    }
}

bool CheckAddInfoCriterion(const AddInfoField& f, const QString& text, QString& stored, QString& refusal)
{
    if (!isNumberField(f.type)) return CheckAddInfoValue(f, text, stored, refusal);
    refusal.clear();
    // For number fields the criterion is kept exactly as typed; the pieces cut out below serve
    // only for checking.
    stored = text;
    const RangeText r = ClassifyRange(text);
    QStringList numbers;
    switch (r.kind) {
    case RangeKind::Empty:
    case RangeKind::Any: return true;
    case RangeKind::Invalid:
        refusal = f.name + QStringLiteral(" must be a number or a range of numbers, such as 5, >5, 5+ or 1:10.");
        return false;
    case RangeKind::Match: numbers << r.value; break;
    case RangeKind::Comparison: {
        QString n = r.comparison;
        while (!n.isEmpty() && QStringLiteral("<>=").contains(n.at(0))) n.remove(0, 1);
        numbers << n;
        break;
    }
    // Both ends must fit the field: "1:10" checks 1 and then 10, and the first that fails gives
    // the refusal.
    case RangeKind::Range: numbers << r.first << r.second; break;
    }
    for (QString n : numbers) {
        n = n.trimmed();
        // "5-" is minus five.
        if (n.endsWith(QLatin1Char('-')) || n.endsWith(QLatin1Char('+'))) n = n.right(1) + n.chopped(1);
        if (!checkNumber(f, n, refusal)) return false;
    }
    return true;
}

} // namespace ulvshared
