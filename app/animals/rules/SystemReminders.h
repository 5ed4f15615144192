#pragma once
// The diary rows the system writes itself: counts of the fertility action
// lists, a due VAT return, due debtors and creditors, the movement standstill
// after the last arrival, vaccinations coming due and the fertility
// parameters; and the employees' birthday reminders.
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace ScheduleSystemUpdateTest {

// Throws away every system row of the diary and writes them again from the
// data set as it stands on dtmRunDate (the working date).
void ScheduleSystemUpdate(const vb::Date& dtmRunDate);

// Adds the birthday rows of employees whose next birthday is near.
void AddEmployeeBirthdayReminders();

// Appends one diary row to rs (open for appending).  strDone and strSystem
// are "True" or "False".
void AddDiaryRow(jet::Recordset& rs, const vb::Date& dtmDate, const QString& strText, std::int32_t lngGroup,
                 const QString& strDone, const QString& strSystem, const QString& strCode,
                 std::int32_t lngAddInfo);

// Whether the birthday group holds a row for that employee and birthday, done
// or not; without rs it reads the group's rows itself.
bool BirthdayReminderExists(std::int32_t lngNAID, const vb::Date& dtmBirthday, jet::Recordset* rs = nullptr);

// "1 Cow Not Seen Bulling", "5 Cows / Heifers Due for PD", "2 Animals ...".
QString ListCountText(std::int32_t lngCount, const QString& strText, bool blnHeifers, bool blnAnimals);

// "J Veduz's 40th Birthday"; the business name when the name is empty.
QString BirthdayText(std::int32_t intNextAge, const QString& strName, const QString& strBusName);

// The text trimmed, without a last "S" or "s".
QString RemovePluralS(const QString& strText);

} // namespace ScheduleSystemUpdateTest
