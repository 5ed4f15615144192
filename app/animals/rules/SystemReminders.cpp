/*
 * Rebuilds the diary rows that the system owns and adds reminders of employees' birthdays, all in
 * the table named by Xav_Functions::g_strScheduleTable. ScheduleSystemUpdate deletes the rows
 * marked SchSys, then lets one helper per kind of reminder append to the recordset it has opened;
 * every row ends in AddDiaryRow, which cuts texts and settles the group. Birthday rows are not
 * system rows, so they outlive that deletion; they are recognised by group, employee number and
 * date instead. The helpers read the program's shared state through xavora::g and xavora::pf, so a
 * data set must be open and that state set up first.
 */
#include "app/animals/rules/SystemReminders.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/CowLists.h"
#include "app/records/Accounts_Reports.h"
#include "app/reports/herdsummary/HerdSummaryData.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VetNoteTables.h"
#include "app/startup/Xav_Functions_Vorlen.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <cmath>

namespace ScheduleSystemUpdateTest {

namespace {

// AddDiaryRow takes its two flags as text and compares them with this word, ignoring case; any
// other text counts as false.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// Follows the global pointer at each call and does not test it, so the data set must be open.
jet::Database& db() { return *xavora::g_dbDataSet; }

// Puts this operation's label in front of an error's source and passes it on.
[[noreturn]] void passOn(const vb::Error& e)
{
    // Number and description stay as they were, so callers can still tell errors apart. An error
    // from the birthday step of an update passes through here twice and gets the label twice.
    throw vb::Error(e.Number(),
                    QStringLiteral("<3>ScheduleSystemUpdate: ScheduleSystemUpdate|") + e.Source(),
                    e.Description());
}

// Switches are numbered from 1. A number outside the range counts as off, and the array is not
// read for it.
bool switchOn(int n) { return n >= 1 && n <= xavora::cnstMaxScheduleSwitches && xavora::g_blnScheduleSwitches[n]; }

// One fertility action list of the global state object, its reminder code,
// its text and how the count is worded.
struct FertilityList {
    // A pointer to member, so the table can be constant while the list itself is looked up in the
    // state object at run time.
    AutoNew<vb::Dictionary> Declarations::*list;
    const char* code;
    // Empty for F10E, whose wording depends on the count and is put together in addFertilityRows.
    const char* text;
    // Adds "/ Heifers" to the cow wording; it has no effect when animals is set, because
    // ListCountText tests that first.
    bool heifers;
    bool animals;
};

// The rows are appended in this order. A new list needs its own entry here and takes part in the
// test for unset lists as well.
const FertilityList kFertilityLists[] = {
    {&Declarations::g_dicNotSeenBulling, "F01B", "Not Seen Bulling", false, false},
    {&Declarations::g_dicNotServed, "F02S", "Not Served", false, false},
    {&Declarations::g_dicReturnList, "F03R", "Due to Return", true, false},
    {&Declarations::g_dicDueForPD, "F04P", "Due for PD", true, false},
    {&Declarations::g_dicAssumedPDPlus, "F05A", "Assumed PD+", true, false},
    {&Declarations::g_dicDueToDryByDue, "F06D", "Due to be Dried Off", false, false},
    {&Declarations::g_dicDueToCalve, "F07C", "Due to Calve", true, false},
    {&Declarations::g_dicNotInCalf, "F08N", "Not In Calf", false, false},
    {&Declarations::g_dicVetActionRequired, "F09V", "with vet action required", false, true},
    {&Declarations::g_dicEventAfterPDPlus, "F10E", "", false, true},
};

// The form shared by most system rows: group 0, not done, marked as system and with no additional
// number.
void addSystemRow(jet::Recordset& rs, const vb::Date& dtmDate, const QString& strText, const QString& strCode)
{
    AddDiaryRow(rs, dtmDate, strText, 0, kFalse, kTrue, strCode, 0);
}

void addFertilityRows(jet::Recordset& rs, const vb::Date& dtmRunDate)
{
    auto& g = *xavora::g;
    bool missing = false;
    // One unset list is enough to have the farm data built, once and before any count is taken.
    // When all are set, the counts come from the lists as they stand.
    for (const FertilityList& f : kFertilityLists) missing = missing || !(g.*f.list).isSet();
    if (missing) Xav_Functions_Vorlen::BuildDaysOnFarmData(Xav_Functions_Vorlen::GetFirstBovineStockType());
    for (const FertilityList& f : kFertilityLists) {
        const long n = (g.*f.list)->Count();
        // An empty list gives no row, so the diary never says "0 Cows".
        if (n <= 0) continue;
        QString text;
        // Here the verb must agree with the number: 1 gives "1 Animal has unexpected event(s)
        // after PD+", 3 gives "3 Animals have ...".
        if (QLatin1String(f.code) == QLatin1String("F10E")) {
            text = ListCountText(n, n == 1 ? QStringLiteral("has") : QStringLiteral("have"), false, true) +
                   QStringLiteral(" unexpected event(s) after PD+");
        } else {
            text = ListCountText(n, QString::fromLatin1(f.text), f.heifers, f.animals);
        }
        addSystemRow(rs, dtmRunDate, text, QString::fromLatin1(f.code));
    }
}

// Adds a row once the period after the latest V0 invoice has run out. Without such an invoice
// there is nothing to count from, and no row is written.
void addVatRow(jet::Recordset& rs, const vb::Date& dtmRunDate, bool blnQuarterly)
{
    auto r = db().OpenRecordset(QStringLiteral("SELECT Invoice.InvDate FROM Invoice WHERE "
                                               "(instr('SP', Invoice.InvType) > 0) "
                                               "AND "
                                               "(Invoice.InvNom = 'V0') "
                                               "ORDER BY Invoice.InvDate"),
                                jet::dbOpenSnapshot);
    if (r->EOF_()) {
        r->Close();
        return;
    }
    // The query sorts by ascending date, so the last row holds the latest invoice.
    r->MoveLast();
    const vb::Date last = vb::CDate(r->Fields(0L).Value());
    r->Close();
    const int period = blnQuarterly ? 3 : 1;
    // DateDiff counts month boundaries, and the added day makes the last day of a month count as
    // the next month. Monthly, with the last invoice on 31 March: on 29 April the difference is 1
    // and nothing is due, on 30 April it is 2 and the row appears.
    if (vb::DateDiff(QStringLiteral("m"), last, dtmRunDate + 1.0) <= period) return;
    // Going one month too far and then back by the day of the month lands on a month's end
    // whatever its length. Quarterly from 31 March: four months on is 31 July, less 31 days is 30
    // June.
    vb::Date due = vb::DateAdd(QStringLiteral("m"), period + 1, last);
    due = due - vb::Day(due);
    addSystemRow(rs, dtmRunDate, QStringLiteral("VAT Return For ") + vb::Format(vb::Variant(due), QStringLiteral("dd/mm/yyyy")),
                 QStringLiteral("AVA"));
}

void addDebtorCreditorRows(jet::Recordset& rs, const vb::Date& dtmRunDate)
{
    const QString link = vb::NzStr(xavora::pf->GetPRCFField(QStringLiteral("PRCFAccountsLink")));
    // PAYE is included when the link setting is exactly one character other than N or S; an empty
    // setting leaves it out.
    const bool includePAYE = link.size() == 1 && link != QStringLiteral("N") && link != QStringLiteral("S");
    auto summary = Accounts_Reports::LoadInvoiceSummary(QStringLiteral("PS"), vb::Variant(dtmRunDate), includePAYE);
    if (!summary) return;
    long debtors = 0, creditors = 0;
    // MoveFirst needs a row to move to, so an empty summary skips the loop and leaves both counts
    // at zero.
    if (summary->RecordCount() > 0) {
        for (summary->MoveFirst(); !summary->EOF_(); summary->MoveNext()) {
            const QString type = vb::NzStr(summary->Fields(QStringLiteral("Type")).Value());
            // The kind is told by how the type text begins: "Sale" is a debtor, "Purchase" or
            // "M-End Creditor" a creditor, and other types are not counted.
            if (type.left(4) == QStringLiteral("Sale")) ++debtors;
            if (type.left(8) == QStringLiteral("Purchase") || type.left(14) == QStringLiteral("M-End Creditor"))
                ++creditors;
        }
    }
    summary->Close();
    if (debtors > 0)
        addSystemRow(rs, dtmRunDate,
                     QString::number(debtors) + xavora::pf->DoPlural(debtors, QStringLiteral(" Due/Overdue Debtor%\\s%")),
                     QStringLiteral("ADE"));
    if (creditors > 0)
        addSystemRow(rs, dtmRunDate,
                     QString::number(creditors) +
                         xavora::pf->DoPlural(creditors, QStringLiteral(" Due/Overdue Creditor%\\s%")),
                     QStringLiteral("ACR"));
}

void addStandstillRow(jet::Recordset& rs, const vb::Date& dtmRunDate)
{
    // The lookup reads through the animal library: an object made from it by
    // name hands it the program's current objects.
    if (ulvanimals::g != xavora::g) Animal_Functions::NewAnimalSelection();
    vb::Date moved;
    QString type;
    // The search starts from the global working date and fills in moved; an answer of 0 or less
    // means there is no movement to report.
    const std::int32_t moveID = Animal_Functions::GetLastStandstillMovement(
        xavora::g->g_dtmToday, moved, Xav_Functions_Vorlen::GetFirstBovineStockType(), type);
    if (moveID <= 0) return;
    // The time is dropped, and the movement day is the first of seven: a movement on 1 May gives a
    // standstill up to and including 7 May.
    const vb::Date day = vb::DateOnly(moved);
    addSystemRow(rs, dtmRunDate,
                 QStringLiteral("Last On Movement : ") + vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yy")) +
                     QStringLiteral(" (Standstill upto, and including ") + vb::CStr(vb::Variant(day + 6.0)) +
                     QLatin1Char(')'),
                 QStringLiteral("CLO"));
}

// Adds a row for each vaccination due within six weeks of the computer's date. There is no lower
// limit, so an overdue one stays listed under its past date.
void addVaccinationRows(jet::Recordset& rs)
{
    auto& pf = *xavora::pf;
    const vb::Date limit = vb::DateAdd(QStringLiteral("ww"), 6, vb::Today());
    // Day zero stands for a date never given and is shut out by the first condition. Jet reads a
    // date between # signs in US order, hence DateToUSstr.
    auto r = db().OpenRecordset(QStringLiteral("SELECT * FROM XavInfDiseases WHERE XavInfNextVax <> #") +
                                    pf.DateToUSstr(vb::Date(0.0)) + QStringLiteral("# AND XavInfNextVax <= #") +
                                    pf.DateToUSstr(limit) + QLatin1Char('#'),
                                jet::dbOpenSnapshot);
    for (; !r->EOF_(); r->MoveNext()) {
        const vb::Variant next = r->Fields(QStringLiteral("XavInfNextVax")).Value();
        if (next.IsNull()) continue;
        const QString code = vb::NzStr(r->Fields(QStringLiteral("XavInfCode")).Value());
        const long order = vb::NzDbl(r->Fields(QStringLiteral("XavInfSortOrder")).Value());
        // Makes exactly the ten characters that AddDiaryRow keeps: "I", the code padded or cut to
        // five, the sort order padded with zeros to four. Code "BVD" with order 12 gives "IBVD
        // 0012".
        const QString sysType =
            QStringLiteral("I") + code.leftJustified(5, QLatin1Char(' '), true) +
            QString::number(order).rightJustified(4, QLatin1Char('0'), true);
        // Dated on the vaccination's own day, unlike the other system rows, which carry the run
        // date.
        AddDiaryRow(rs, vb::CDate(next),
                    vb::NzStr(r->Fields(QStringLiteral("XavInfDesc")).Value()) + QLatin1Char(' ') +
                        vb::NzStr(r->Fields(QStringLiteral("XavInfProcess")).Value()) + QStringLiteral(" Due"),
                    0, kFalse, kTrue, sysType, 0);
    }
    r->Close();
}

void addParameterRows(jet::Recordset& rs, const vb::Date& dtmRunDate)
{
    auto& pf = *xavora::pf;
    // Passing the setting through Val keeps its leading number and drops any text behind it, so
    // "45 days" shows as 45 and the unit is not doubled.
    auto value = [&](const char* name, const char* fallback) {
        return vb::CStr(vb::Variant(
            vb::Val(pf.GetParameterField(QString::fromLatin1(name), true, false, QString::fromLatin1(fallback)))));
    };
    // The three rows share one code, so the code alone does not tell them apart.
    const QString code = QStringLiteral("PVWP");
    addSystemRow(rs, dtmRunDate, QStringLiteral("Voluntary Waiting Period = ") + value("BMVWP", "45") + QStringLiteral(" days"),
                 code);
    addSystemRow(rs, dtmRunDate, QStringLiteral("Serve to PD Period = ") + value("BMSrv2PD", "50") + QStringLiteral(" days"),
                 code);
    addSystemRow(rs, dtmRunDate, QStringLiteral("Assume PD+ after ") + value("BMAssumePD", "50") + QStringLiteral(" days"),
                 code);
}

bool isMissingDate(const vb::Variant& v)
{
    // The date test must come first, since the conversion below needs a value that can be read as
    // a date.
    if (v.IsNull() || !vb::IsDate(v)) return true;
    const double serial = vb::CDate(v).serial;
    // Never given: day zero, or the table's default of 1 January 1961.
    return serial == 0.0 || serial == vb::DateSerial(1961, 1, 1).serial;
}

} // namespace

void ScheduleSystemUpdate(const vb::Date& dtmRunDate)
{
    auto& g = *xavora::g;
    // Declared outside the try block so that the handler can close whatever was opened before the
    // failure.
    jet::RecordsetPtr rsControl, rsDiary;
    try {
        rsControl = db().OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        // A control table without a row or without this column means monthly VAT.
        const bool quarterly = !rsControl->EOF_() && rsControl->Fields().Contains(QStringLiteral("CFVATQuarterly")) &&
                               vb::CBool(rsControl->Fields(QStringLiteral("CFVATQuarterly")).Value());
        // Must run before the helpers append, or each update would double the rows. dbFailOnError
        // turns a failed deletion into an error instead of letting old rows stay unnoticed.
        db().Execute(QStringLiteral("DELETE FROM ") + Xav_Functions::g_strScheduleTable + QStringLiteral(" WHERE SchSys = True"),
                     jet::dbFailOnError);
        rsDiary = db().OpenRecordset(QStringLiteral("SELECT * FROM ") + Xav_Functions::g_strScheduleTable +
                                         QStringLiteral(" WHERE SchSys = True"),
                                     jet::dbOpenDynaset);
        // Switch 3 governs both the fertility counts and the standstill row, but the standstill
        // also appears when just the SM level is set.
        if (switchOn(3) && g.g_intBMLevel > 0) addFertilityRows(*rsDiary, dtmRunDate);
        if (switchOn(1) && g.g_intACCLevel > 0 && g.MY_USER_NO.trimmed() != QStringLiteral("1817"))
            addVatRow(*rsDiary, dtmRunDate, quarterly);
        if (switchOn(2) && g.g_intACCLevel > 0) addDebtorCreditorRows(*rsDiary, dtmRunDate);
        if (switchOn(3) && (g.g_intSMLevel > 0 || g.g_intBMLevel > 0)) addStandstillRow(*rsDiary, dtmRunDate);
        // Opens and closes its own recordsets; its rows are not system rows and so are not touched
        // by the deletion above.
        if (switchOn(4) && g.g_blnGenerateSysRecs && g.g_blnPR) AddEmployeeBirthdayReminders();
        // Vaccinations and parameters depend on no switch or level.
        addVaccinationRows(*rsDiary);
        addParameterRows(*rsDiary, dtmRunDate);
        rsDiary->Close();
        rsControl->Close();
    } catch (const vb::Error& e) {
        if (rsDiary) rsDiary->Close();
        if (rsControl) rsControl->Close();
        passOn(e);
    }
}

void AddEmployeeBirthdayReminders()
{
    auto& g = *xavora::g;
    jet::RecordsetPtr rsEmployees, rsDiary;
    try {
        const vb::Date today = vb::DateOnly(g.g_dtmToday);
        // Looking from a month back lets a birthday that has just passed still be the one found.
        const vb::Date start = vb::DateAdd(QStringLiteral("m"), -1, today);
        // The current payroll year's employments, each with the employee's
        // date of birth and names.
        rsEmployees = db().OpenRecordset(
            QStringLiteral("SELECT Customers.NAID, Customers.NAName, Customers.NABusName, "
                           "PREmployeeDetails.PREDoB AS CEDoB, PREmployments.PRTStartDate, PREmployments.PRTEndDateLong "
                           "FROM ((PREmployments INNER JOIN PRControl ON PREmployments.PRTPayrollYear = PRControl.PRCFCurrentYear) "
                           "INNER JOIN PREmployeeDetails ON PREmployeeDetails.PRENAID = PREmployments.PRTNAID) "
                           "INNER JOIN Customers ON Customers.NAID = PREmployments.PRTNAID"),
            jet::dbOpenSnapshot);
        // Holds the done rows of the group too, so that a birthday already ticked off is not
        // raised again.
        rsDiary = db().OpenRecordset(QStringLiteral("SELECT * FROM ") + Xav_Functions::g_strScheduleTable +
                                         QStringLiteral(" WHERE SchGroup = ") + QString::number(g.g_lngBDayNRGroup),
                                     jet::dbOpenDynaset);
        for (; !rsEmployees->EOF_(); rsEmployees->MoveNext()) {
            const vb::Variant dob = rsEmployees->Fields(QStringLiteral("CEDoB")).Value();
            if (isMissingDate(dob)) continue;
            const vb::Date born = vb::DateOnly(vb::CDate(dob));
            // 1 when the birthday falls on or after the start day within the start's year. With
            // today 10 January 2024 the start is 10 December 2023: born 20 December 1983 gives 1,
            // age 40 and 20 December 2023; born 5 January 1984 gives 0, age 40 and 5 January 2024.
            const int modifier = (vb::Month(born) > vb::Month(start) ||
                                  (vb::Month(born) == vb::Month(start) && vb::Day(born) >= vb::Day(start)))
                                     ? 1
                                     : 0;
            const int nextAge = vb::Year(start) - vb::Year(born) - modifier + 1;
            const vb::Date nextBDay = vb::DateAdd(QStringLiteral("yyyy"), nextAge, born);
            const vb::Date started = vb::DateOnly(vb::CDate(rsEmployees->Fields(QStringLiteral("PRTStartDate")).Value()));
            const long ended = static_cast<long>(vb::NzDbl(rsEmployees->Fields(QStringLiteral("PRTEndDateLong")).Value()));
            // The employment must cover the birthday: begun by that day and, unless the end is 0
            // for an open one, ending after it.
            if (started > nextBDay) continue;
            if (ended != 0 && ended <= static_cast<long>(nextBDay.serial)) continue;
            // The row may appear from 14 days before the birthday until just short of a month
            // after it. On 10 January a birthday of 11 December still counts, one of 10 December
            // does not.
            if (!(nextBDay - 14.0 <= today && vb::DateAdd(QStringLiteral("m"), 1, nextBDay) > today)) continue;
            const std::int32_t naid = static_cast<std::int32_t>(vb::NzDbl(rsEmployees->Fields(QStringLiteral("NAID")).Value()));
            if (BirthdayReminderExists(naid, nextBDay, rsDiary.get())) continue;
            // Clears the employee's undone rows for other birthdays, so that at most one stays
            // open; done rows remain.
            db().Execute(QStringLiteral("DELETE FROM ") + Xav_Functions::g_strScheduleTable + QStringLiteral(" WHERE SchGroup = ") +
                             QString::number(g.g_lngBDayNRGroup) + QStringLiteral(" AND SchAddInfo = ") +
                             QString::number(naid) + QStringLiteral(" AND SchDone = False"),
                         jet::dbFailOnError);
            // The deletion went past the recordset, which would otherwise still show the removed
            // rows.
            rsDiary->Requery();
            // The employee number goes into SchAddInfo, which is the key for both the search and
            // the deletion above.
            AddDiaryRow(*rsDiary, nextBDay,
                        BirthdayText(nextAge, vb::NzStr(rsEmployees->Fields(QStringLiteral("NAName")).Value()),
                                     vb::NzStr(rsEmployees->Fields(QStringLiteral("NABusName")).Value())),
                        g.g_lngBDayNRGroup, kFalse, kFalse, QString(), naid);
        }
        rsDiary->Close();
        rsEmployees->Close();
    } catch (const vb::Error& e) {
        if (rsDiary) rsDiary->Close();
        if (rsEmployees) rsEmployees->Close();
        passOn(e);
    }
}

void AddDiaryRow(jet::Recordset& rs, const vb::Date& dtmDate, const QString& strText, std::int32_t lngGroup,
                 const QString& strDone, const QString& strSystem, const QString& strCode, std::int32_t lngAddInfo)
{
    const bool system = strSystem.compare(kTrue, Qt::CaseInsensitive) == 0;
    rs.AddNew();
    rs.Fields(QStringLiteral("SchDate")) = vb::Variant(dtmDate);
    // A system row is forced into group 0 unless it is meant for g_lngPRNRGroup; other rows keep
    // the group they are given.
    rs.Fields(QStringLiteral("SchGroup")) =
        vb::Variant(static_cast<std::int32_t>(system && lngGroup != xavora::g->g_lngPRNRGroup ? 0 : lngGroup));
    // Longer texts are cut at 100 characters here, and codes at 10 below, without notice to the
    // caller.
    rs.Fields(QStringLiteral("SchDesc")) = vb::Variant(strText.left(100));
    rs.Fields(QStringLiteral("SchDone")) = vb::Variant(strDone.compare(kTrue, Qt::CaseInsensitive) == 0);
    rs.Fields(QStringLiteral("SchSys")) = vb::Variant(system);
    rs.Fields(QStringLiteral("SchSysType")) = vb::Variant(strCode.left(10));
    rs.Fields(QStringLiteral("SchAddInfo")) = vb::Variant(lngAddInfo);
    rs.Update();
}

// Moves the cursor of a recordset passed in, so the caller must not rely on its position
// afterwards.
bool BirthdayReminderExists(std::int32_t lngNAID, const vb::Date& dtmBirthday, jet::Recordset* rs)
{
    jet::RecordsetPtr own;
    if (!rs) {
        own = db().OpenRecordset(QStringLiteral("SELECT * FROM ") + Xav_Functions::g_strScheduleTable +
                                     QStringLiteral(" WHERE SchGroup = ") + QString::number(xavora::g->g_lngBDayNRGroup),
                                 jet::dbOpenSnapshot);
        rs = own.get();
    }
    bool found = false;
    // Both ends at once means there are no rows, wherever the cursor stood.
    if (!(rs->EOF_() && rs->BOF_())) {
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            // Repeated here because a caller's recordset need not be limited to the birthday
            // group.
            if (vb::NzDbl(rs->Fields(QStringLiteral("SchGroup")).Value()) != xavora::g->g_lngBDayNRGroup) continue;
            if (static_cast<std::int32_t>(vb::NzDbl(rs->Fields(QStringLiteral("SchAddInfo")).Value())) != lngNAID) continue;
            const vb::Variant d = rs->Fields(QStringLiteral("SchDate")).Value();
            // Compares whole days, so a time stored with the date does not hide a match.
            if (!d.IsNull() && vb::DateOnly(vb::CDate(d)) == vb::DateOnly(dtmBirthday)) {
                found = true;
                break;
            }
        }
    }
    // Closes just the recordset opened here; the caller's stays open.
    if (own) own->Close();
    return found;
}

QString ListCountText(std::int32_t lngCount, const QString& strText, bool blnHeifers, bool blnAnimals)
{
    auto& pf = *xavora::pf;
    QString s = QString::number(lngCount) + QLatin1Char(' ');
    // Animals goes before cows and heifers, so blnHeifers is ignored when both are set.
    if (blnAnimals) {
        s += pf.DoPlural(lngCount, QStringLiteral("Animal"), true);
    } else {
        s += pf.DoPlural(lngCount, QStringLiteral("Cow"), true);
        if (blnHeifers) s += QStringLiteral(" / ") + pf.DoPlural(lngCount, QStringLiteral("Heifer"), true);
    }
    return s + QLatin1Char(' ') + strText;
}

QString BirthdayText(std::int32_t intNextAge, const QString& strName, const QString& strBusName)
{
    QString s = (strName.isEmpty() ? strBusName : strName) + QStringLiteral("'s ");
    // The listed ages are named, with their ordinal ending; any other age gives plain "'s
    // Birthday" without a number.
    switch (intNextAge) {
    case 16: case 18: case 40: case 50: case 60: case 65:
        s += QString::number(intNextAge) + QStringLiteral("th ");
        break;
    case 21:
        s += QString::number(intNextAge) + QStringLiteral("st ");
        break;
    default:
        break;
    }
    return s + QStringLiteral("Birthday");
}

QString RemovePluralS(const QString& strText)
{
    QString s = strText.trimmed();
    // Takes off one letter at most, without regard to the word: "Cows " gives "Cow", "Glass" gives
    // "Glas", and an empty text stays empty.
    if (s.endsWith(QLatin1Char('S')) || s.endsWith(QLatin1Char('s'))) s.chop(1);
    return s;
}

} // namespace ScheduleSystemUpdateTest
