#include "libs/animals/selection/clsAniSelectSQL.h"

#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace {

// "ANY" and "ALL" (exactly so) mean no restriction and are kept as empty.
QString rangeText(const QString& value)
{
    return (value == QLatin1String("ANY") || value == QLatin1String("ALL")) ? QString() : value;
}

// The end of a date range takes in the whole last day.
QString endOfDay(const QString& value)
{
    return value.isEmpty() ? QString() : value + QStringLiteral(" 23:59:59");
}

} // namespace

void clsAniSelectSelections::StatusAtDate(std::int32_t value)
{
    switch (value) {
    case ASL_ALIVE:
    case ASL_SOLD:
    case ASL_DEAD:
    case ASL_UNKNOWN: m_StatusAtDate = value; return;
    default:
        vb::Raise(-2147217504, QStringLiteral("clsAniSelectSelections - StatusAtDate"),
                  QStringLiteral("Status can only be Alive, Dead, Sold or Unknown!"));
    }
}

void clsAniSelectSelections::DateOffFarmTo(const QString& value) { m_DateOffFarmTo = endOfDay(value); }
void clsAniSelectSelections::DateOnFarmTo(const QString& value) { m_DateOnFarmTo = endOfDay(value); }

void clsAniSelectSelections::DateTimeOfArrival(const QString& value)
{
    vb::Date at;
    if (!value.trimmed().isEmpty() && vb::TryParseDate(value, at))
        m_DateTimeOfArrival = vb::Format(vb::Variant(at), QStringLiteral("dd/mm/yyyy hh:nn"));
    else
        m_DateTimeOfArrival = value;   // what is no date stays as given and fails when the selection is built
}

void clsAniSelectSelections::WeightRange(const QString& value) { m_WeightRange = rangeText(value); }
void clsAniSelectSelections::AgeRange(const QString& value) { m_AgeRange = rangeText(value); }
void clsAniSelectSelections::LactRange(const QString& value) { m_LactRange = rangeText(value); }
