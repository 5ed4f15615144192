#include "app/animals/rules/SystemReminders.h"

#include "platform/vb/Error.h"

namespace ScheduleSystemUpdateTest {

void ScheduleSystemUpdate(const vb::Date&) {}

void AddEmployeeBirthdayReminders() {}

void AddDiaryRow(jet::Recordset&, const vb::Date&, const QString&, std::int32_t, const QString&, const QString&,
                 const QString&, std::int32_t)
{
    vb::Raise(429, QStringLiteral("AddDiaryRow"), QStringLiteral("Not built yet"));
}

bool BirthdayReminderExists(std::int32_t, const vb::Date&, jet::Recordset*) { return false; }

QString ListCountText(std::int32_t, const QString&, bool, bool) { return QString(); }

QString BirthdayText(std::int32_t, const QString&, const QString&) { return QString(); }

QString RemovePluralS(const QString& strText) { return strText.trimmed(); }

} // namespace ScheduleSystemUpdateTest
