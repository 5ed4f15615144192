// The herd health analysis data: every occurrence of one kind of event for
// the selected animals with what is derived from it (new case or repeat,
// report month, month of lactation and of age, quarter and season), the
// month table of new cases beside the days on farm, the score table and the
// summary lines.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/RecordsetStore.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMonths = 72;

long dayOf(vb::Date d) { return static_cast<long>(std::floor(d.serial)); }
vb::Date dateOf(long day) { return vb::Date(static_cast<double>(day)); }
vb::Date monthsOn(vb::Date d, int n) { return vb::DateAdd(QStringLiteral("m"), n, d); }

// DateDiff("d"): for two whole days their difference, else as DateDiff
// counts it.
long daysBetween(vb::Date from, vb::Date to)
{
    if (from.serial == std::trunc(from.serial) && to.serial == std::trunc(to.serial) &&
        std::fabs(from.serial) < 3e6 && std::fabs(to.serial) < 3e6)
        return static_cast<long>(to.serial - from.serial);
    return vb::DateDiff(QStringLiteral("d"), from, to);
}

// A date bound takes effect when it is neither Empty nor Null nor the zero date.
bool dateGiven(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return false;
    return vb::CDate(v).serial != 0.0;
}

// The name of a saved query of the program's own making, bracketed; brackets
// inside would end the name.
QString queryName(const QString& name, const QString& source)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        vb::Raise(5, source, QStringLiteral("Invalid animal list name: ") + name);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// A text to be found anywhere in a column: the engine's pattern characters
// taken literally.
QString containsPattern(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return QStringLiteral("'*") + ulvshared::SqlEscape(out) + QStringLiteral("*'");
}

// One animal's days on the farm: kinds 1 (report months), 2 (months of
// age), 3 and 4 (months of the current and previous lactation), months 0 to
// 72, read from its record where asked.  The months the analysis reads: the
// report months and months of age 0 to 71, the lactation months 0 to 11
// (the rest count 0).
class DaysOnFarm {
public:
    bool load(const vb::Dictionary& dic, std::int32_t lsid)
    {
        const vb::Variant* item = dic.Find(vb::Variant(lsid));
        if (!item) return false;
        m_cells.fill(nullptr);
        if (!item->IsArray()) return true;
        const vb::VariantArray& rows = item->ArrayRef();
        for (size_t kind = 1; kind < rows.size() && kind <= 4; ++kind)
            if (rows[kind].IsArray()) m_cells[kind] = &rows[kind].ArrayRef();
        return true;
    }
    std::int32_t at(int kind, int month) const
    {
        const vb::VariantArray* cells = m_cells[static_cast<size_t>(kind)];
        const int months = kind <= 2 ? kMonths : 12;
        if (!cells || month < 0 || month >= months || static_cast<size_t>(month) >= cells->size()) return 0;
        const vb::Variant& cell = (*cells)[static_cast<size_t>(month)];
        if (const auto* days = std::get_if<std::int32_t>(&cell.storage())) return *days;
        return vb::NzLng(cell);
    }

private:
    std::array<const vb::VariantArray*, 5> m_cells{};
};

const char* const kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The month's number (1 to 12) in a list of the twelve three-letter month names.
int monthInList(vb::Date d, const QString& list)
{
    const int p = list.toUpper().indexOf(QLatin1String(kMonthNames[vb::Month(d) - 1]));
    if (p < 0) vb::Raise(5, QStringLiteral("CReports.GetHerdHealthAnalysisData"));
    return p / 3 + 1;
}

QString twoDigitYear(vb::Date d) { return QStringLiteral("%1").arg(vb::Year(d) % 100, 2, 10, QLatin1Char('0')); }

// The days that begin the months counted from a start day (month 0 the
// start), each worked out when first asked for.
class MonthSteps {
public:
    void reset(long start)
    {
        m_start = start;
        m_known.fill(false);
        const vb::Date d = dateOf(start);
        m_year = vb::Year(d);
        m_month = vb::Month(d);
        m_day0 = vb::Day(d);
    }
    [[gnu::always_inline]] long at(int n)
    {
        const auto i = static_cast<size_t>(n);
        if (!m_known[i]) [[unlikely]] {
            m_day[i] = step(n);
            m_known[i] = true;
        }
        return m_day[i];
    }

private:
    // The start moved on n calendar months, its day kept or the month's last
    // (as DateAdd moves it); years the calendar's two-digit rule or its
    // bounds touch go through DateAdd itself.
    [[gnu::noinline]] long step(int n) const
    {
        const long total = static_cast<long>(m_year) * 12 + (m_month - 1) + n;
        const long year = total / 12;
        const int month = static_cast<int>(total % 12) + 1;
        if (year < 200 || year > 9000) return dayOf(monthsOn(dateOf(m_start), n));
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int last = month == 2 && leap ? 29 : kDays[month - 1];
        return dayNumber(year, month, std::min(m_day0, last));
    }
    // The day number (days from 30 December 1899) of a calendar day.
    static long dayNumber(long year, int month, int day)
    {
        const long y = month <= 2 ? year - 1 : year;
        const long era = (y >= 0 ? y : y - 399) / 400;
        const long yoe = y - era * 400;
        const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468 + 25569;   // 1 January 1970 is day 25569
    }
    long m_start = 0;
    int m_year = 0, m_month = 0, m_day0 = 0;
    std::array<long, kMonths + 2> m_day{};
    std::array<bool, kMonths + 2> m_known{};
};

// What a date, a set of quarters and a cost give an event's row.
struct DateTexts {
    vb::Variant eventDate, dayOfWeek, dayOfWeekSort, quarter, season;
};
struct QuarterTexts {
    vb::Variant text, quarters;
};
struct CostTexts {
    vb::Variant cost, costSort;
};

// The rows of the event detail, as written to the recordset.
struct EventRow {
    vb::VariantArray v;
    long day = 0;
};

// The event detail's fields: name, type, size.
struct FieldDef {
    const char* name;
    jet::ado::DataTypeEnum type;
    int size;
};
const FieldDef kEventFields[] = {
    {"LSIDNo", jet::ado::adBigInt, 0},          {"EventDate", jet::ado::adVarChar, 8},
    {"EventDateSort", jet::ado::adBigInt, 0},   {"EventMonth", jet::ado::adBigInt, 0},
    {"NewIncidence", jet::ado::adBoolean, 0},   {"ThisLactMonth", jet::ado::adBigInt, 0},
    {"LastLactMonth", jet::ado::adBigInt, 0},   {"BirthMonth", jet::ado::adBigInt, 0},
    {"Incidences", jet::ado::adBigInt, 0},      {"Quarter", jet::ado::adVarChar, 5},
    {"Season", jet::ado::adVarChar, 6},         {"Score", jet::ado::adDouble, 0},
    {"DayOfWeek", jet::ado::adVarChar, 9},      {"DayOfWeekSort", jet::ado::adVarChar, 3},
    {"LactNo", jet::ado::adBigInt, 0},          {"LCDate", jet::ado::adVarChar, 10},
    {"Operator", jet::ado::adVarChar, 35},      {"QuarterText", jet::ado::adVarChar, 12},
    {"Quarters", jet::ado::adVarChar, 15},      {"SeverityLesion", jet::ado::adVarChar, 30},
    {"DaysCalved", jet::ado::adVarChar, 10},    {"DaysCalvedSort", jet::ado::adBigInt, 0},
    {"AgeDays", jet::ado::adBigInt, 0},         {"AgeMonths", jet::ado::adBigInt, 0},
    {"Cost", jet::ado::adVarChar, 20},          {"CostSort", jet::ado::adCurrency, 0},
    {"Comment", jet::ado::adVarChar, 30},       {"LastCalved", jet::ado::adVarChar, 10},
    {"PrevCalved", jet::ado::adVarChar, 10},    {"UseID", jet::ado::adBigInt, 0},
    {"UseDSID", jet::ado::adBigInt, 0},         {"UseDSLoc", jet::ado::adBigInt, 0}};
constexpr int kEventFieldCount = static_cast<int>(std::size(kEventFields));
enum EventField {
    fLSIDNo, fEventDate, fEventDateSort, fEventMonth, fNewIncidence, fThisLactMonth, fLastLactMonth, fBirthMonth,
    fIncidences, fQuarter, fSeason, fScore, fDayOfWeek, fDayOfWeekSort, fLactNo, fLCDate, fOperator, fQuarterText,
    fQuarters, fSeverityLesion, fDaysCalved, fDaysCalvedSort, fAgeDays, fAgeMonths, fCost, fCostSort, fComment,
    fLastCalved, fPrevCalved, fUseID, fUseDSID, fUseDSLoc
};

// The columns of the event query the walk reads, by position: the handed-out
// statement's own columns, but the date, quarter and cost texts worked out
// in the walk (once for each date, quarter set and cost met) and the day
// numbers and ages from the dates they are made of.
enum QueryColumn {
    qLSIDNo, qLSIDType, qLSDOB, qScore, qOperator, qQuarters,
    qMastitisSeverity, qLameLesion, qUseValue, qComment, qUseID, qUseDSID, qUseDSLoc, qUseDate
};
// Without a condition on the events the walk reads the events table alone,
// in its own order, and takes the animal's kind and birth date, the
// operator's name and the item's fixed code from tables read once.  Its
// columns, by position (the four quarters as above).
enum TableColumn {
    tLSIDNo, tScore, tNAID, tQuarters, tAddInfo1, tUseValue, tComment, tUseID,
    tUseDSID, tUseDSLoc, tUseDate
};
// A text compared as the engine compares texts: trailing blanks aside, and
// letters in either case.
bool sameText(const QString& a, const char* b)
{
    qsizetype n = a.size();
    while (n > 0 && a.at(n - 1) == u' ') --n;
    return QStringView(a).left(n).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
// The text of a health code in a code list ("" for a code not in it).
QString healthCodeText(const CAniReports::HealthCodeTexts& texts, const vb::Variant& code)
{
    double d = 0;
    if (code.IsNull() || code.IsEmpty() || !vb::IsNumeric(code)) return {};
    d = vb::CDbl(code);
    for (const auto& [c, text] : texts)
        if (d == c) return text;
    return {};
}

// The selection's columns, by position, as the selection is read.
enum SelectionColumn { sXLSIDNo, sXLSName, sXLSNameSort, sXLSMgtCode, sXLSMgtCodeSort, sBreed, sSex };
constexpr int kSelectionColumnCount = sSex + 1;

// A selected animal: its row of the selection, and its latest calving and
// the one before it (Null for none).
struct SelectedAnimal {
    std::array<vb::Variant, kSelectionColumnCount> v;
    vb::Variant lastCalved, prevCalved;
};

// An animal's calvings as the analysis reads them: every calving, the
// earliest first (its lactations), and the latest and the one before it
// among those recorded as usages (usage type "U"), as the animal selection
// works out its last and previous calving dates.
struct AnimalCalvings {
    std::vector<double> all;
    double last = 0, prev = 0;
    bool hasLast = false, hasPrev = false;
};

vb::Variant text(const vb::Variant& v, int size) { return vb::Variant(vb::NzStr(v).left(size)); }
vb::Variant number(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? vb::Variant::Null() : vb::Variant(vb::CLng(v)); }
// A field of whole numbers: a whole number read as a Long, anything else
// as the field's own value (the walk takes each through CLng, NzLng or CDbl).
vb::Variant wholeNumber(const jet::Field& f)
{
    double d = 0;
    if (f.NumberValue(d) && d == std::trunc(d) && std::fabs(d) < 2147483648.0)
        return vb::Variant(static_cast<std::int32_t>(d));
    return f.Value();
}
// A date as Format writes it with "dd/mm/yy" (or "dd/mm/yyyy"): digit by
// digit from 30 December 1899 on (a row's dates are met by the thousand),
// through Format before then.
QString dayMonthYear(vb::Date date, bool fullYear)
{
    const QDate q = date.serial >= 0 && date.serial < 2958466 ? vb::ToQDate(vb::Date(std::floor(date.serial))) : QDate();
    if (!q.isValid())
        return vb::Format(vb::Variant(date), fullYear ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yy"));
    const int d = q.day(), m = q.month(), y = q.year();
    char16_t t[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'/', char16_t(u'0' + m / 10),
                      char16_t(u'0' + m % 10), u'/'};
    int n = 6;
    if (fullYear) {
        t[n++] = char16_t(u'0' + y / 1000);
        t[n++] = char16_t(u'0' + y / 100 % 10);
    }
    t[n++] = char16_t(u'0' + y / 10 % 10);
    t[n++] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar*>(t), n);
}

} // namespace

QString CReports::HerdHealthQuarterLabel(vb::Date dtmEvent)
{
    auto g = ulvanimals::g;
    const QString list = g && !g->g_strCalendarQuarter.isEmpty() ? g->g_strCalendarQuarter
                                                                 : QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    const int m = monthInList(dtmEvent, list);
    return QStringLiteral("Q") + QString::number((m + 2) / 3) + QLatin1Char('-') + twoDigitYear(dtmEvent);
}

QString CReports::HerdHealthSeasonLabel(vb::Date dtmEvent)
{
    static const char* const seasons[] = {"SPR", "SUM", "AUT", "WIN"};
    auto g = ulvanimals::g;
    const QString list = g && !g->g_strSeasonalQuarter.isEmpty() ? g->g_strSeasonalQuarter
                                                                 : QStringLiteral("MARAPRMAYJUNJULAUGSEPOCTNOVDECJANFEB");
    const int s = monthInList(dtmEvent, list);
    const int season = (s + 2) / 3;
    // January and February close the winter that began in December.
    const vb::Date yearOf = season == 4 && s > 10 ? vb::DateAdd(QStringLiteral("m"), -2, dtmEvent) : dtmEvent;
    return QString::fromLatin1(seasons[season - 1]) + QLatin1Char('-') + twoDigitYear(yearOf);
}

void CReports::GetHerdHealthAnalysisData(
    const QString& strAniQueryIn, vb::Date dtmReportDate, std::shared_ptr<jet::ado::Recordset>& rsEventDetail,
    vb::DictionaryPtr& dicAnimalDetail, jet::RecordsetPtr* rsDataOut, vb::Variant* /*vnt24MonthGraphOut*/,
    vb::Variant* /*vntCurLastLactGraphOut*/, vb::Variant* /*vntIncidentsGraphOut*/,
    vb::Variant* /*vnt30MonthGraphOut*/, QString* strIncidentsTitleOut, QString* strDetailTotalLineOut,
    const vb::Variant& vntLastCalvedFrom, const vb::Variant& vntLastCalvedTo, std::int32_t lngQuarterIn,
    std::int32_t lngEventIn, const vb::Variant& vntEventFrom, const vb::Variant& vntEventTo,
    const QString& strCommentIn, const QString& strRptIn, HerdHealthTable* vntLCSGraphOut,
    std::int32_t* lngSeriesMin, std::int32_t* lngSeriesSelected, QString* strBaseSQLOut, QString* strBaseSQLOrderOut,
    std::int32_t lngSeverityLesionIn, std::int32_t lngEventLagIn, HerdHealthTable* vntReportDetailOut,
    jet::RecordsetPtr* rsAnimalsOut, const QString& sSpecialSearch)
{
    const QString source = QStringLiteral("CReports.GetHerdHealthAnalysisData");
    auto g = ulvanimals::g;
    auto pf = ulvanimals::pf;
    if (!g || !g->DBDll || !pf) vb::Raise(91, source);
    const bool hha = strRptIn == QLatin1String("HHA");
    const bool lcsr = strRptIn == QLatin1String("LCSR");

    // 1. The results, new for the call.
    rsEventDetail = std::make_shared<jet::ado::Recordset>();
    for (const FieldDef& f : kEventFields)
        rsEventDetail->Fields().Append(QString::fromLatin1(f.name), f.type, f.size);
    rsEventDetail->setCursorLocation(jet::ado::adUseClient);
    rsEventDetail->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    dicAnimalDetail = std::make_shared<vb::Dictionary>();

    // 2. The selection, read once: every selected animal with the columns
    // its rows take, its last and previous calvings, and whether its last
    // calving lies in the bounds given.
    CAniReports ani;
    const QString tq = queryName(strAniQueryIn, source);
    jet::RecordsetPtr rsAnimals = g->DBDll->OpenRecordset(
        QStringLiteral("SELECT XLSIDNo, XLSName, XLSNameSort, XLSMgtCode, XLSMgtCodeSort, BrdOfficial, Sex FROM ") + tq,
        jet::dbOpenSnapshot);
    std::vector<SelectedAnimal> selectionRows;
    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        SelectedAnimal a;
        for (int c = 0; c < kSelectionColumnCount; ++c) a.v[static_cast<size_t>(c)] = rsAnimals->Fields(long(c)).Value();
        selectionRows.push_back(std::move(a));
    }
    // The calvings: usages of the items with the fixed code "B".
    QStringList calvingItems;
    {
        auto items = g->DBDll->OpenRecordset(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B'"),
                                             jet::dbOpenSnapshot);
        for (; !items->EOF_(); items->MoveNext()) calvingItems << QString::number(vb::NzLng(items->Fields(0L).Value()));
    }
    // Each animal's calvings, read in one query; the latest and previous
    // calving dates from them, as the selection's LastCalvedDate (the latest
    // calving usage) and PrevCalvedDate (the latest one before it) give them.
    std::unordered_map<std::int32_t, AnimalCalvings> calvingDates;
    if (!selectionRows.empty() && !calvingItems.isEmpty()) {
        auto c = g->DBDll->OpenRecordset(QStringLiteral("SELECT UseLSID, UseDate, IIf(UseType = 'U', 1, 0) AS Counted "
                                                        "FROM Usage WHERE UseDSID IN (") +
                                             calvingItems.join(QStringLiteral(", ")) +
                                             QStringLiteral(") AND UseLSID Is Not Null AND UseDate Is Not Null "
                                                            "ORDER BY UseLSID, UseDate"),
                                         jet::dbOpenSnapshot);
        for (; !c->EOF_(); c->MoveNext()) {
            AnimalCalvings& a = calvingDates[vb::CLng(c->Fields(0L).Value())];
            const double d = vb::CDate(c->Fields(1L).Value()).serial;
            a.all.push_back(d);
            if (vb::NzLng(c->Fields(2L).Value()) != 1) continue;
            if (!a.hasLast || d > a.last) {
                if (a.hasLast) {
                    a.prev = a.last;
                    a.hasPrev = true;
                }
                a.last = d;
                a.hasLast = true;
            } else if (d < a.last && (!a.hasPrev || d > a.prev)) {
                a.prev = d;
                a.hasPrev = true;
            }
        }
    }
    const bool calvedFromGiven = dateGiven(vntLastCalvedFrom), calvedToGiven = dateGiven(vntLastCalvedTo);
    const double calvedFrom = calvedFromGiven ? std::floor(vb::CDate(vntLastCalvedFrom).serial) : 0.0;
    const double calvedTo = calvedToGiven ? std::floor(vb::CDate(vntLastCalvedTo).serial) : 0.0;
    auto calvedInBounds = [&](const vb::Variant& lastCalved) {
        if (!calvedFromGiven && !calvedToGiven) return true;
        if (lastCalved.IsNull() || lastCalved.IsEmpty() || !vb::IsDate(lastCalved)) return false;
        const double d = vb::CDate(lastCalved).serial;
        return (!calvedFromGiven || d >= calvedFrom) && (!calvedToGiven || d <= calvedTo);
    };
    std::unordered_map<std::int32_t, SelectedAnimal> selected;
    std::vector<vb::Variant> selectedIds;   // as the selection lists them
    bool anySelectedInBounds = false;
    for (SelectedAnimal& a : selectionRows) {
        selectedIds.push_back(a.v[sXLSIDNo]);
        const bool given = !a.v[sXLSIDNo].IsNull() && !a.v[sXLSIDNo].IsEmpty();
        const auto c = given ? calvingDates.find(vb::CLng(a.v[sXLSIDNo])) : calvingDates.end();
        a.lastCalved = c != calvingDates.end() && c->second.hasLast ? vb::Variant(vb::Date(c->second.last))
                                                                    : vb::Variant::Null();
        a.prevCalved = c != calvingDates.end() && c->second.hasPrev ? vb::Variant(vb::Date(c->second.prev))
                                                                    : vb::Variant::Null();
        if (!calvedInBounds(a.lastCalved)) continue;
        anySelectedInBounds = true;
        if (given) selected.try_emplace(vb::CLng(a.v[sXLSIDNo]), std::move(a));
    }
    selectionRows.clear();

    // The event query: the occurrences of every animal, in animal and date
    // order; the walk keeps those of the selected animals.
    QString sevOut, lesOut, s1, s2;
    QString severity = ani.GetSeveritySQL(sevOut);
    if (severity.isEmpty()) severity = QStringLiteral("''");
    QString lesion = ani.GetLesionSQL(QStringLiteral("ALL"), lesOut);
    if (lesion.isEmpty()) lesion = QStringLiteral("''");
    const QString special = ani.SetSpecialStringSQL(true, true, true, s1, s2);
    const QString quarterText = QStringLiteral(
        "Trim(IIf(Usage.UseQuarterFR, 'FR\\', '') & IIf(Usage.UseQuarterFL, 'FL\\', '') & "
        "IIf(Usage.UseQuarterBR, 'BR\\', '') & IIf(Usage.UseQuarterBL, 'BL\\', ''))");
    QString monthsFactor = QString::number(static_cast<double>(g->g_sngMonthsFactor), 'g', 7);

    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, "
                                 "Livestock.LSDOB, CLng(Livestock.LSDOB) AS LSDOBSort, ");
    sql += QStringLiteral("Format(Usage.UseDate, 'dd/mm/yy') AS EventDate, CLng(Usage.UseDate) AS EventDateSort, "
                          "Usage.UseQtyPerDay AS Score, Format(Usage.UseDate, 'dddd') AS DayOfWk, "
                          "(InStr('SunMonTueWedThuFriSat', Format(Usage.UseDate, 'ddd')) - 1) / 3 AS DayOfWkSort, "
                          "IIf(IsNull(Customers.NAID), '', Customers.NABusName) AS Operator, ");
    sql += quarterText + QStringLiteral(" AS QuarterText, ");
    sql += QStringLiteral("IIf(%1 = '', 'None Specified', Left$(%1, Len(%1) - 1)) AS Quarter, ").arg(quarterText);
    sql += severity + QStringLiteral(" AS MastitisSeverity, ") + lesion + QStringLiteral(" AS LameLesion, ");
    sql += QStringLiteral("DateDiff('d', Livestock.LSDOB, Usage.UseDate) AS AgeInDays, ");
    sql += QStringLiteral("FIX(DateDiff('d', Livestock.LSDOB, Usage.UseDate) / ") + monthsFactor +
           QStringLiteral(") AS AgeInMonths, ");
    sql += QStringLiteral("Format(Usage.UseValue, ") + ulvshared::SqlQuote(g->strCurFormat) +
           QStringLiteral(") AS Cost, Format(Usage.UseValue, '###0.00') AS CostSort, Usage.UseDesc AS Comment, "
                          "Usage.UseID, Usage.UseDSID, Usage.UseDSLoc, Usage.UseDate ");
    // The walk's own columns (QueryColumn): the same rows, the texts made in
    // the walk.
    QString walkSql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSDOB, "
                                     "Usage.UseQtyPerDay AS Score, "
                                     "IIf(IsNull(Customers.NAID), '', Customers.NABusName) AS Operator, "
                                     "IIf(Usage.UseQuarterFR, 1, 0) + IIf(Usage.UseQuarterFL, 2, 0) + "
                                     "IIf(Usage.UseQuarterBR, 4, 0) + IIf(Usage.UseQuarterBL, 8, 0) AS QuarterSet, ");
    walkSql += severity + QStringLiteral(" AS MastitisSeverity, ") + lesion + QStringLiteral(" AS LameLesion, ");
    walkSql += QStringLiteral("Usage.UseValue, Usage.UseDesc AS Comment, Usage.UseID, Usage.UseDSID, Usage.UseDSLoc, "
                              "Usage.UseDate ");
    QString from = QStringLiteral("FROM ((Livestock INNER JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID) "
                                  "LEFT JOIN Customers ON Usage.UseNAID = Customers.NAID) "
                                  "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo ");
    QStringList where;
    if (lngQuarterIn != -1) where << QStringLiteral("Usage.UseAddInfo1 = ") + QString::number(lngQuarterIn) + u' ';
    if (lngEventIn != 0)
        where << QStringLiteral("Deadstock.DSIDNo = ") + QString::number(lngEventIn) +
                     QStringLiteral(" AND Usage.UseDSID = ") + QString::number(lngEventIn) + u' ';
    if (!strCommentIn.isEmpty())
        where << QStringLiteral("Usage.UseDesc LIKE ") + containsPattern(strCommentIn) + u' ';
    if (lngSeverityLesionIn != -1)
        where << QStringLiteral("Usage.UseDSLoc = ") + QString::number(lngSeverityLesionIn) + u' ';
    if (!sSpecialSearch.trimmed().isEmpty()) {
        const QString cond = ani.SetSpecialSearch(special, sSpecialSearch);
        if (!cond.isEmpty()) where << cond + u' ';
    }
    // Without a condition on the occurrences every selected animal counts as
    // found, with or without events.
    const bool eventsNarrowed = !where.isEmpty();
    if (!where.isEmpty()) from += QStringLiteral("WHERE ") + where.join(QStringLiteral("AND "));
    sql += from;
    walkSql += from;
    // Occurrences of one day keep the order in which they were recorded.
    const QString order = QStringLiteral("ORDER BY ") + QStringLiteral("   Livestock.LSIDNo, ") +
                          QStringLiteral("   Usage.UseDate, ") + QStringLiteral("   Usage.UseID ");
    if (strBaseSQLOut) *strBaseSQLOut = sql;
    if (strBaseSQLOrderOut) *strBaseSQLOrderOut = order;
    // The walk's rows come by animal (as its index gives them) or in the
    // table's order; they are put in animal, date and recording order here.
    bool tableOrder = !eventsNarrowed;
    struct AnimalRow {
        vb::Variant type, dob;
    };
    std::unordered_map<std::int32_t, AnimalRow> livestock;
    std::unordered_map<std::int32_t, vb::Variant> operatorNames;
    // The items' fixed codes, by what the severity and lesion expressions
    // test: "Z" (mastitis) and "L" (lameness).
    struct FixedKind {
        bool mastitis = false, lameness = false;
    };
    std::unordered_map<std::int32_t, FixedKind> fixedCodes;
    CAniReports::HealthCodeTexts severityTexts, lesionTexts;
    jet::RecordsetPtr rs;
    if (tableOrder) {
        for (auto a = g->DBDll->OpenRecordset(QStringLiteral("SELECT LSIDNo, LSIDType, LSDOB FROM Livestock"),
                                              jet::dbOpenSnapshot);
             !a->EOF_(); a->MoveNext()) {
            const vb::Variant id = a->Fields(0L).Value();
            if (!id.IsNull()) livestock.try_emplace(vb::CLng(id), AnimalRow{a->Fields(1L).Value(), a->Fields(2L).Value()});
        }
        for (auto c = g->DBDll->OpenRecordset(QStringLiteral("SELECT NAID, NABusName FROM Customers"),
                                              jet::dbOpenSnapshot);
             !c->EOF_(); c->MoveNext()) {
            const vb::Variant id = c->Fields(0L).Value();
            if (!id.IsNull()) operatorNames.try_emplace(vb::CLng(id), text(c->Fields(1L).Value(), 35));
        }
        for (auto d = g->DBDll->OpenRecordset(QStringLiteral("SELECT DSIDNo, DSFixed FROM Deadstock"),
                                              jet::dbOpenSnapshot);
             !d->EOF_(); d->MoveNext()) {
            const vb::Variant id = d->Fields(0L).Value(), fixed = d->Fields(1L).Value();
            if (!id.IsNull() && !fixed.IsNull()) {
                const QString code = vb::CStr(fixed);
                fixedCodes.try_emplace(vb::CLng(id), FixedKind{sameText(code, "Z"), sameText(code, "L")});
            }
        }
        severityTexts = ani.GetSeverityTexts();
        lesionTexts = ani.GetLesionTexts(QStringLiteral("ALL"));
        rs = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT Usage.UseLSID, Usage.UseQtyPerDay AS Score, Usage.UseNAID, "
                           "IIf(Usage.UseQuarterFR, 1, 0) + IIf(Usage.UseQuarterFL, 2, 0) + "
                           "IIf(Usage.UseQuarterBR, 4, 0) + IIf(Usage.UseQuarterBL, 8, 0) AS QuarterSet, "
                           "Usage.UseAddInfo1, Usage.UseValue, Usage.UseDesc AS Comment, Usage.UseID, Usage.UseDSID, "
                           "Usage.UseDSLoc, Usage.UseDate FROM Usage"),
            jet::dbOpenSnapshot);
    } else {
        rs = g->DBDll->OpenRecordset(walkSql + QStringLiteral("ORDER BY Livestock.LSIDNo"), jet::dbOpenSnapshot);
    }
    // The columns the walk reads, by position in the statement run.
    struct Columns {
        long lsid, score, quarters, useValue, comment, useID, useDSID, useDSLoc, useDate;
    };
    const Columns joinedColumns{qLSIDNo, qScore, qQuarters, qUseValue, qComment, qUseID, qUseDSID, qUseDSLoc, qUseDate};
    Columns at = tableOrder ? Columns{tLSIDNo, tScore, tQuarters, tUseValue, tComment, tUseID, tUseDSID, tUseDSLoc,
                                      tUseDate}
                            : joinedColumns;
    std::vector<long> walkOrder;
    {
        struct Key {
            double lsid, date, useID;
            long position;
        };
        std::vector<Key> keys;
        bool plain = true;
        // A key the engine gives as a number; a Null date sorts first.
        auto keyOf = [&plain](const jet::Field& f, double nullValue) {
            double d = 0;
            if (f.NumberValue(d)) return d;
            if (!f.Value().IsNull()) plain = false;
            return nullValue;
        };
        for (long position = 0; plain && !rs->EOF_(); rs->MoveNext(), ++position)
            keys.push_back({keyOf(rs->Fields(at.lsid), 0), keyOf(rs->Fields(at.useDate), -HUGE_VAL),
                            keyOf(rs->Fields(at.useID), 0), position});
        if (plain) {
            std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
                if (a.lsid != b.lsid) return a.lsid < b.lsid;
                if (a.date != b.date) return a.date < b.date;
                return a.useID < b.useID;
            });
            walkOrder.reserve(keys.size());
            for (const Key& k : keys) walkOrder.push_back(k.position);
        } else {
            // A key that is no number: the engine's own order.
            rs = g->DBDll->OpenRecordset(walkSql + order, jet::dbOpenSnapshot);
            tableOrder = false;
            at = joinedColumns;
            long n = 0;
            for (; !rs->EOF_(); rs->MoveNext()) walkOrder.push_back(n++);
        }
    }
    const double monthsFactorValue = monthsFactor.toDouble();

    // 3. The score bands, or the month table with its labels.
    int bandCount = 0, seriesMin = 0, seriesSelected = 0;
    bool halfPoints = false;
    std::map<long, std::array<std::int32_t, 10>> scoresByDate;
    if (lcsr) {
        float sngMin = 0, sngMax = 0;
        std::int32_t lngMin = 0, lngMax = 0;
        ani.GetMinMaxUseQtyPerDay(lngEventIn, sngMin, sngMax, lngMin, lngMax);
        const std::int32_t scoreItem = pf->GetDSFixedNo(QStringLiteral("Q"));
        if (lngEventIn == scoreItem) {
            seriesMin = 1;
            seriesSelected = lngMax <= 5 ? 5 : 9;
            bandCount = 9;
            halfPoints = seriesSelected == 5;
        } else if (lngMin > 0) {
            seriesMin = 1;
            seriesSelected = 5;
            bandCount = 5;
        } else {
            seriesMin = 0;
            seriesSelected = 4;
            bandCount = 4;
        }
        if (lngSeriesMin) *lngSeriesMin = seriesMin;
        if (lngSeriesSelected) *lngSeriesSelected = seriesSelected;
        if (vntLCSGraphOut) {
            vntLCSGraphOut->ReDim(1, 20, 1, bandCount + 1);
            for (int r = 1; r <= 20; ++r) {
                (*vntLCSGraphOut)(r, 1) = vb::Variant(QStringLiteral(" "));
                for (int c = 2; c <= 5; ++c) (*vntLCSGraphOut)(r, c) = vb::Variant(0);
                if (bandCount >= 5) (*vntLCSGraphOut)(r, 6) = vb::Variant(0);
            }
        }
    }
    // The month table's counts (columns 1 to 9) and the report month ends as day numbers.
    std::array<std::array<std::int32_t, kMonths>, 10> table{};
    std::array<long, kMonths + 2> monthEnd{};
    for (int k = 0; k <= kMonths + 1; ++k) monthEnd[static_cast<size_t>(k)] = dayOf(g->GetReportMonthEnd(k));

    // Totals of the walk.
    long ewOccurrences = 0, ewNew = 0, ewAnimals = 0, tyOccurrences = 0, tyNew = 0, tyAnimals = 0, atRisk = 0;
    long animalsWithRows = 0;
    const long reportDay = dayOf(dtmReportDate);
    const long twoYearStart = dayOf(vb::DateAdd(QStringLiteral("yyyy"), -2, dtmReportDate));
    const bool ewFromGiven = dateGiven(vntEventFrom), ewToGiven = dateGiven(vntEventTo);
    const long ewFrom = ewFromGiven ? dayOf(vb::CDate(vntEventFrom)) : 0;
    const long ewTo = ewToGiven ? dayOf(vb::CDate(vntEventTo)) : 0;
    auto inEventWindow = [&](long day) {
        return (!ewFromGiven || ewFrom <= day) && (!ewToGiven || day <= ewTo);
    };

    // 4. The walk.
    // The repeat rules: lag and last date by key (the lesion for lameness,
    // else 0), set at the first row found.  A data set without a lameness or
    // mastitis item (or with several) has no such rules; its other events
    // still count.
    const std::int32_t lameItem = pf->GetDSFixedNo(QStringLiteral("L"), {}, true);
    const std::int32_t mastitisItem = pf->GetDSFixedNo(QStringLiteral("Z"), {}, true);
    std::map<long, long> lag, lastDate;
    bool rulesSet = false;
    auto setRepeatRules = [&](const vb::Variant& lsidType) {
        rulesSet = true;
        if (lngEventIn != 0 && lngEventIn == lameItem) {
            vb::DictionaryPtr dicLag, dicLast;
            ani.GetLameLagPeriods(vb::NzStr(lsidType), dicLag, dicLast);
            for (const vb::Variant& key : dicLag->Keys()) {
                lag[vb::CLng(key)] = vb::CLng(*dicLag->Find(key));
                lastDate[vb::CLng(key)] = 0;
            }
        } else {
            long days = lngEventLagIn;
            if (lngEventIn != 0 && lngEventIn == mastitisItem)
                days = vb::CLng(vb::Variant(
                    pf->GetParameterField(QStringLiteral("CMRElapse"), true, false, QStringLiteral("7"))));
            lag[0] = days;
            lastDate[0] = 0;
        }
    };
    const vb::Dictionary& daysOnFarm = *g->g_dicDaysOnFarm;
    bool rows = !eventsNarrowed && anySelectedInBounds;
    {
        // The animal being walked.
        std::int32_t current = 0;
        bool started = false, skipping = false, firstRow = true;
        DaysOnFarm dof;
        long birth = 0, lastCalved = 0, prevCalved = 0;
        vb::Variant animalType, dob, dobSort;   // the animal's kind, birth date and its day number
        int caseCount = 0, thisIdx = 0, prevIdx = 0, ageIdx = 0, reportIdx = kMonths;
        bool ewFlag = false, tyFlag = false;
        std::vector<EventRow> animalRows;
        // The event rows, put into the recordset at once when the walk ends.
        std::vector<jet::ado::FieldDef> eventFields;
        for (long i = 0; i < rsEventDetail->Fields().Count(); ++i) {
            const jet::ado::Field f = rsEventDetail->Fields().Item(int(i));
            eventFields.push_back({f.Name(), f.Type(), f.DefinedSize(), f.Attributes()});
        }
        std::vector<std::vector<vb::Variant>> eventRows;
        vb::Variant lastCalvedText, prevCalvedText;
        auto closeAnimal = [&] {
            if (!started) return;
            if (ewFlag) ++ewAnimals;
            if (tyFlag) ++tyAnimals;
            // Every record in the two-year window carries the animal's final case count.
            for (EventRow& r : animalRows) {
                if (r.day >= twoYearStart && r.day <= reportDay) r.v[fIncidences] = vb::Variant(caseCount);
                // Each value is of its field's kind already; a Null is refused
                // as the field refuses it.
                for (size_t i = 0; i < r.v.size(); ++i)
                    if (r.v[i].IsNull()) jet::ado::ConvertForField(eventFields[i], r.v[i]);
                eventRows.push_back(std::move(r.v));
            }
            animalRows.clear();
            started = false;
        };
        auto dateColumn = [](const vb::Variant& v) -> long {
            return v.IsNull() || v.IsEmpty() || !vb::IsDate(v) ? 0 : dayOf(vb::CDate(v));
        };
        // Finds the month (from *idx on, at most 11) of a date counted from a
        // start date; 12 when none of the first twelve holds it.
        MonthSteps ofBirth, ofLastCalving, ofPrevCalving;
        auto lactationMonth = [](long day, MonthSteps& steps, int& idx) {
            for (int n = idx; n <= 11; ++n) {
                const long from = steps.at(n);
                const long to = steps.at(n + 1) - 1;
                if (day >= from && day <= to) {
                    idx = n;
                    return;
                }
            }
            idx = 12;
        };

        // A score read to one place, and a calving date as text: worked out
        // once for each value met (a herd has few scores, and an animal's
        // events share its calvings).
        // (By the number's own bits, one table for each kind of number.)
        std::array<std::unordered_map<std::uint64_t, vb::Variant>, 2> scoresToOnePlace;
        auto scoreToOnePlace = [&scoresToOnePlace](const vb::Variant& score) -> vb::Variant {
            const auto worked = [&score] {
                return vb::Variant(vb::CDbl(vb::Variant(vb::Format(score, QStringLiteral("###0.0")))));
            };
            const vb::VarType type = score.Type();
            if (type != vb::VarType::Double && type != vb::VarType::Single) return worked();
            const double d = score.ToDouble();
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            auto& table = scoresToOnePlace[type == vb::VarType::Single ? 1 : 0];
            auto it = table.find(bits);
            if (it == table.end()) it = table.emplace(bits, worked()).first;
            return it->second;
        };
        double calvedTextSerial = std::nan("");
        QString calvedTextShown;
        auto calvedText = [&](const vb::Date& calved) -> const QString& {
            if (!(calved.serial == calvedTextSerial)) {
                calvedTextSerial = calved.serial;
                calvedTextShown = dayMonthYear(calved, false);
            }
            return calvedTextShown;
        };
        // The texts of an event's date, its quarter and its season, by the
        // date's own bits: as the handed-out statement's Format and InStr
        // give them.
        std::unordered_map<std::uint64_t, DateTexts> datesMet;
        std::unordered_map<int, std::pair<vb::Variant, vb::Variant>> weekdaysMet;
        std::unordered_map<long, std::pair<vb::Variant, vb::Variant>> monthsMet;
        auto dateTexts = [&](const vb::Variant& useDate, vb::Date ev) -> const DateTexts& {
            const double serial = vb::CDate(useDate).serial;
            std::uint64_t bits = 0;
            std::memcpy(&bits, &serial, sizeof bits);
            auto it = datesMet.find(bits);
            if (it != datesMet.end()) return it->second;
            const vb::Date date(serial);
            const vb::Variant d{date};
            DateTexts t;
            t.eventDate = vb::Variant(dayMonthYear(date, false).left(8));
            // The day's names by its day of the week, the labels by the month.
            const int weekday = vb::Weekday(date);
            auto w = weekdaysMet.find(weekday);
            if (w == weekdaysMet.end()) {
                const int at = vb::InStr(QStringLiteral("SunMonTueWedThuFriSat"),
                                         vb::Format(d, QStringLiteral("ddd")), vb::vbTextCompare);
                w = weekdaysMet
                        .emplace(weekday, std::make_pair(text(vb::Variant(vb::Format(d, QStringLiteral("dddd"))), 9),
                                                         text(vb::Variant(static_cast<double>(at - 1) / 3), 3)))
                        .first;
            }
            t.dayOfWeek = w->second.first;
            t.dayOfWeekSort = w->second.second;
            const long month = static_cast<long>(vb::Year(ev)) * 12 + vb::Month(ev);
            auto m = monthsMet.find(month);
            if (m == monthsMet.end())
                m = monthsMet
                        .emplace(month, std::make_pair(vb::Variant(HerdHealthQuarterLabel(ev)),
                                                       vb::Variant(HerdHealthSeasonLabel(ev))))
                        .first;
            t.quarter = m->second.first;
            t.season = m->second.second;
            return datesMet.emplace(bits, std::move(t)).first->second;
        };
        // The quarter texts of each set of the four quarters (bit 0 FR, 1 FL, 2 BR, 3 BL).
        std::array<QuarterTexts, 16> quarterTexts;
        for (int set = 0; set < 16; ++set) {
            QString t;
            if (set & 1) t += QStringLiteral("FR\\");
            if (set & 2) t += QStringLiteral("FL\\");
            if (set & 4) t += QStringLiteral("BR\\");
            if (set & 8) t += QStringLiteral("BL\\");
            quarterTexts[static_cast<size_t>(set)].text = vb::Variant(t.left(12));
            quarterTexts[static_cast<size_t>(set)].quarters =
                vb::Variant((t.isEmpty() ? QStringLiteral("None Specified") : t.left(t.size() - 1)).left(15));
        }
        // The cost texts of each cost met, by its number's bits (a whole
        // number as the engine hands a whole number to Format).
        std::unordered_map<std::uint64_t, CostTexts> costsMet;
        CostTexts noCost;
        bool noCostMade = false;
        const QString costFormat = g->strCurFormat;
        auto makeCost = [&costFormat](const vb::Variant& v) {
            CostTexts c;
            c.cost = text(vb::Variant(vb::Format(v, costFormat)), 20);
            const QString sortText = vb::Format(v, QStringLiteral("###0.00"));
            c.costSort = sortText.isEmpty() ? vb::Variant::Null() : vb::Variant(vb::CCur(vb::Variant(sortText)));
            return c;
        };
        auto costTexts = [&](const jet::Field& f) -> const CostTexts& {
            double d = 0;
            bool given = f.NumberValue(d);
            if (!given) {
                const vb::Variant v = f.Value();
                given = !v.IsNull() && !v.IsEmpty();
                if (given) d = vb::CDbl(v);
            }
            if (!given) {
                if (!noCostMade) {
                    noCost = makeCost(vb::Variant::Null());
                    noCostMade = true;
                }
                return noCost;
            }
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            auto it = costsMet.find(bits);
            if (it != costsMet.end()) return it->second;
            const bool whole = d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d);
            return costsMet.emplace(bits, makeCost(whole ? vb::Variant(static_cast<std::int32_t>(d)) : vb::Variant(d)))
                .first->second;
        };
        // A count of days as text, made once for each count met.
        std::vector<vb::Variant> daysTexts;
        auto daysText = [&daysTexts](long n) -> vb::Variant {
            if (n < 0 || n >= 40000) return vb::Variant(QString::number(n).left(10));
            if (daysTexts.size() <= static_cast<size_t>(n)) daysTexts.resize(static_cast<size_t>(n) + 1);
            vb::Variant& t = daysTexts[static_cast<size_t>(n)];
            if (t.IsEmpty()) t = vb::Variant(QString::number(n).left(10));
            return t;
        };
        // The last and previous calvings as text, once for each date met.
        std::unordered_map<std::uint64_t, vb::Variant> calvingsMet;
        auto calvingText = [&calvingsMet](const vb::Variant& v) -> vb::Variant {
            if (v.IsNull() || v.IsEmpty() || !vb::IsDate(v)) return vb::Variant(QString());
            const double serial = vb::CDate(v).serial;
            std::uint64_t bits = 0;
            std::memcpy(&bits, &serial, sizeof bits);
            auto it = calvingsMet.find(bits);
            if (it == calvingsMet.end())
                it = calvingsMet.emplace(bits, vb::Variant(dayMonthYear(vb::CDate(v), true))).first;
            return it->second;
        };
        const std::vector<double> noCalvings;
        const std::vector<double>* calvings = &noCalvings;
        for (const long position : walkOrder) {
            rs->SetAbsolutePosition(position);
            const vb::Variant useDateValue = rs->Fields(at.useDate).Value();
            if (useDateValue.IsNull() || useDateValue.IsEmpty()) continue;
            const vb::Variant evSort(vb::CLng(useDateValue));
            const vb::Variant lsidValue = wholeNumber(rs->Fields(at.lsid));
            // (The events of no animal on record join none.)
            if (tableOrder && lsidValue.IsNull()) continue;
            const std::int32_t lsid = vb::CLng(lsidValue);
            if (firstRow || lsid != current) {
                firstRow = false;
                closeAnimal();
                current = lsid;
                // Only the selected animals, within the last-calved bounds.
                const auto found = selected.find(lsid);
                skipping = found == selected.end();
                const AnimalRow* onRecord = nullptr;
                if (!skipping && tableOrder) {
                    const auto a = livestock.find(lsid);
                    skipping = a == livestock.end();
                    if (!skipping) onRecord = &a->second;
                }
                if (skipping) continue;
                rows = true;
                animalType = onRecord ? onRecord->type : rs->Fields(long(qLSIDType)).Value();
                if (!rulesSet) setRepeatRules(animalType);
                skipping = !dof.load(daysOnFarm, lsid);
                if (!skipping) {
                    const SelectedAnimal& sel = found->second;
                    const auto c = calvingDates.find(lsid);
                    calvings = c == calvingDates.end() ? &noCalvings : &c->second.all;
                    started = true;
                    dob = onRecord ? onRecord->dob : rs->Fields(long(qLSDOB)).Value();
                    dobSort = dob.IsNull() || dob.IsEmpty() ? vb::Variant::Null() : vb::Variant(vb::CLng(dob));
                    birth = vb::NzLng(dobSort);
                    lastCalved = dateColumn(sel.lastCalved);
                    prevCalved = dateColumn(sel.prevCalved);
                    ofBirth.reset(birth);
                    ofLastCalving.reset(lastCalved);
                    ofPrevCalving.reset(prevCalved);
                    lastCalvedText = calvingText(sel.lastCalved);
                    prevCalvedText = calvingText(sel.prevCalved);
                    caseCount = thisIdx = prevIdx = ageIdx = 0;
                    reportIdx = kMonths;
                    for (auto& [key, last] : lastDate) last = 0;
                    ewFlag = tyFlag = false;
                    vb::VariantArray detail(10);
                    detail[hhani::XLSName] = sel.v[sXLSName];
                    detail[hhani::XLSNameSort] = sel.v[sXLSNameSort];
                    detail[hhani::XLSMgtCode] = sel.v[sXLSMgtCode];
                    detail[hhani::XLSMgtCodeSort] = sel.v[sXLSMgtCodeSort];
                    detail[hhani::Sex] = sel.v[sSex];
                    detail[hhani::Breed] = sel.v[sBreed];
                    detail[hhani::LSIDType] = animalType;
                    detail[hhani::LSDOB] = dob;
                    detail[hhani::LSDOBSort] = dobSort;
                    dicAnimalDetail->SetItem(vb::Variant(lsid), vb::Variant(std::move(detail)));
                    ++animalsWithRows;
                }
            }
            if (skipping) continue;

            const long day = vb::CLng(evSort);
            const vb::Date ev = dateOf(day);
            // New case or repeat: the lag runs from the most recent occurrence.
            const vb::Variant dsLoc = wholeNumber(rs->Fields(at.useDSLoc));
            const vb::Variant dsidValue = wholeNumber(rs->Fields(at.useDSID));
            const std::int32_t dsid = vb::NzLng(dsidValue);
            const long key = lameItem != 0 && dsid == lameItem ? vb::NzLng(dsLoc) : 0;
            const auto lastAt = lastDate.find(key);
            const auto lagAt = lag.find(key);
            const long last = lastAt != lastDate.end() ? lastAt->second : 0;
            const long lagDays = lagAt != lag.end() ? lagAt->second : 0;
            const bool isNew = last == 0 || last + lagDays < day;
            if (lastAt != lastDate.end())
                lastAt->second = day;
            else
                lastDate[key] = day;

            const bool inEW = inEventWindow(day);
            const bool inTY = day >= twoYearStart && day <= reportDay;
            if (inEW) {
                ++ewOccurrences;
                ewFlag = true;
            }
            if (inTY) {
                ++tyOccurrences;
                tyFlag = true;
            }

            // Month of the current or previous lactation.
            int thisLact = -1, lastLact = -1;
            bool currentBranch = false, previousBranch = false;
            if (lastCalved > 0) {
                previousBranch = prevCalved > 0 && day >= prevCalved && day < lastCalved;
                currentBranch = !previousBranch;
                if (previousBranch) {
                    lactationMonth(day, ofPrevCalving, prevIdx);
                    lastLact = prevIdx;
                } else if (day >= lastCalved) {
                    lactationMonth(day, ofLastCalving, thisIdx);
                    thisLact = thisIdx;
                } else {
                    thisLact = 12;
                }
            }
            // Report month: the whole of month 71 counts.
            int eventMonth = -1;
            if (day > monthEnd[kMonths] && day <= monthEnd[0]) {
                for (int k = reportIdx; k >= 0; --k) {
                    if (day <= monthEnd[static_cast<size_t>(k)]) {
                        reportIdx = k;
                        eventMonth = k;
                        break;
                    }
                }
            }
            // Month of age.
            int birthMonth = -1;
            if (birth <= day && day <= ofBirth.at(kMonths)) {
                int m = ageIdx;
                for (; m <= kMonths - 1; ++m)
                    if (day >= ofBirth.at(m) && day <= ofBirth.at(m + 1) - 1) break;
                ageIdx = m;
                birthMonth = m;
            }

            if (isNew) {
                if (lcsr) {
                    const double score = vb::NzDbl(rs->Fields(at.score).Value());
                    const double v = halfPoints ? vb::Round(score * 2.0) / 2.0 : std::trunc(score);
                    int band;
                    if (v <= seriesMin) band = 1;
                    else if (v >= seriesMin + seriesSelected - 1) band = bandCount;
                    else band = halfPoints ? static_cast<int>(2 * v - 1) : static_cast<int>(v) - seriesMin + 1;
                    auto it = scoresByDate.try_emplace(day).first;
                    it->second[static_cast<size_t>(band)] += 1;
                }
                if (inEW) ++ewNew;
                if (hha) {
                    if (lastCalved > 0) {
                        if (currentBranch && day >= lastCalved && thisIdx <= 11 && dof.at(3, thisIdx) > 0)
                            ++table[6][thisIdx];
                        else if (previousBranch && prevIdx <= 11 && dof.at(4, prevIdx) > 0)
                            ++table[7][prevIdx];
                    }
                    if (eventMonth >= 0 && dof.at(1, eventMonth) > 0) ++table[2][eventMonth];
                    if (birthMonth >= 0 && birthMonth < kMonths && dof.at(2, birthMonth) > 0) ++table[4][birthMonth];
                    if (inTY && caseCount <= 9) {
                        ++tyNew;
                        if (caseCount > 0) --table[1][caseCount - 1];
                        ++table[1][caseCount];
                        ++caseCount;
                    }
                }
            }

            EventRow row;
            row.day = day;
            row.v.reserve(kEventFieldCount);
            // The fields in their order, each made in its place.
            const auto put = [&row](EventField f, vb::Variant v) {
                if (row.v.size() != static_cast<size_t>(f)) vb::Raise(51, QStringLiteral("CReports.GetHerdHealthAnalysisData"));
                row.v.push_back(std::move(v));
            };
            const auto col = [&](QueryColumn c) { return rs->Fields(long(c)).Value(); };
            put(fLSIDNo, vb::Variant(lsid));
            const DateTexts& dt = dateTexts(useDateValue, ev);
            put(fEventDate, dt.eventDate);
            put(fEventDateSort, vb::Variant(static_cast<std::int32_t>(day)));
            put(fEventMonth, vb::Variant(eventMonth));
            put(fNewIncidence, vb::Variant(isNew));
            put(fThisLactMonth, vb::Variant(thisLact));
            put(fLastLactMonth, vb::Variant(lastLact));
            put(fBirthMonth, vb::Variant(birthMonth));
            put(fIncidences, vb::Variant(0));
            put(fQuarter, dt.quarter);
            put(fSeason, dt.season);
            const vb::Variant score = rs->Fields(at.score).Value();
            put(fScore, score.IsNull() || score.IsEmpty() ? vb::Variant::Null() : scoreToOnePlace(score));
            put(fDayOfWeek, dt.dayOfWeek);
            put(fDayOfWeekSort, dt.dayOfWeekSort);
            // The lactation: the calvings up to the occurrence, the latest of
            // them and the days from it.
            const vb::Date useDate = vb::CDate(useDateValue);
            const auto upTo = std::upper_bound(calvings->begin(), calvings->end(), useDate.serial);
            const auto lactNo = static_cast<std::int32_t>(upTo - calvings->begin());
            const vb::Date calved(lactNo > 0 ? *(upTo - 1) : 0.0);
            const long daysCalved = lactNo > 0 ? daysBetween(calved, useDate) : 0;
            put(fLactNo, vb::Variant(lactNo));
            put(fLCDate, vb::Variant(lactNo > 0 ? calvedText(calved) : QString()));
            if (tableOrder) {
                // IIf(IsNull(Customers.NAID), '', Customers.NABusName)
                const vb::Variant naid = wholeNumber(rs->Fields(long(tNAID)));
                const auto o = naid.IsNull() ? operatorNames.end() : operatorNames.find(vb::CLng(naid));
                put(fOperator, o == operatorNames.end() ? vb::Variant(QString()) : o->second);
            } else {
                put(fOperator, text(col(qOperator), 35));
            }
            {
                // The set of the four quarters, as the statement sums them.
                double quarters = 0;
                const jet::Field& qf = rs->Fields(at.quarters);
                const int set = static_cast<int>(qf.NumberValue(quarters) ? quarters : vb::NzLng(qf.Value())) & 15;
                const QuarterTexts& qt = quarterTexts[static_cast<size_t>(set)];
                put(fQuarterText, qt.text);
                put(fQuarters, qt.quarters);
            }
            QString sev, lesionText;
            if (tableOrder) {
                // The severity and lesion expressions of the statement, on the item's fixed code.
                const auto f = dsidValue.IsNull() ? fixedCodes.end() : fixedCodes.find(vb::CLng(dsidValue));
                if (f != fixedCodes.end()) {
                    if (f->second.mastitis) {
                        const vb::Variant addInfo1 = rs->Fields(long(tAddInfo1)).Value();
                        if (addInfo1.IsNull() || vb::CDbl(addInfo1) == 0) sev = healthCodeText(severityTexts, dsLoc);
                    }
                    if (f->second.lameness) lesionText = healthCodeText(lesionTexts, dsLoc);
                }
                sev = sev.trimmed();
            } else {
                sev = vb::NzStr(col(qMastitisSeverity)).trimmed();
                if (sev.isEmpty()) lesionText = vb::NzStr(col(qLameLesion));
            }
            put(fSeverityLesion, vb::Variant((sev.isEmpty() ? lesionText.trimmed() : sev).left(30)));
            put(fDaysCalved, lactNo > 0 ? daysText(daysCalved) : vb::Variant(QString()));
            put(fDaysCalvedSort, vb::Variant(static_cast<std::int32_t>(daysCalved)));
            if (dob.IsNull() || dob.IsEmpty()) {
                put(fAgeDays, vb::Variant::Null());
                put(fAgeMonths, vb::Variant::Null());
            } else {
                const long ageDays = daysBetween(vb::CDate(dob), useDate);
                put(fAgeDays, vb::Variant(static_cast<std::int32_t>(ageDays)));
                put(fAgeMonths, vb::Variant(vb::CLng(vb::Variant(vb::Fix(static_cast<double>(ageDays) / monthsFactorValue)))));
            }
            const CostTexts& ct = costTexts(rs->Fields(at.useValue));
            put(fCost, ct.cost);
            put(fCostSort, ct.costSort);
            put(fComment, text(rs->Fields(at.comment).Value(), 30));
            put(fLastCalved, lastCalvedText);
            put(fPrevCalved, prevCalvedText);
            put(fUseID, number(wholeNumber(rs->Fields(at.useID))));
            put(fUseDSID, number(dsidValue));
            put(fUseDSLoc, number(dsLoc));
            animalRows.push_back(std::move(row));
        }
        closeAnimal();
        if (!eventRows.empty())
            rsEventDetail = jet::ado::Recordset::FromRows(std::move(eventFields), std::move(eventRows),
                                                          jet::ado::adLockOptimistic);
        if (rsEventDetail->RecordCount() > 0) rsEventDetail->MoveFirst();
    }

    if (rows) {
        // The days on farm of every selected animal, and the animals at risk.
        if (hha) {
            DaysOnFarm dof;
            for (const vb::Variant& id : selectedIds) {
                if (id.IsNull() || !dof.load(daysOnFarm, vb::CLng(id))) continue;
                bool present = false;
                for (int k = 0; k < kMonths; ++k) {
                    const std::int32_t days = dof.at(1, k);
                    table[3][k] += days;
                    table[5][k] += dof.at(2, k);
                    if (k <= 11) {
                        table[8][k] += dof.at(3, k);
                        table[9][k] += dof.at(4, k);
                    }
                    if (days > 0) present = true;
                }
                if (present) ++atRisk;
            }
        }
        if (rsAnimalsOut) {
            if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) rsAnimals->MoveFirst();
            *rsAnimalsOut = rsAnimals;
        }

        // The score table: the 20 latest recording dates, the oldest first.
        if (lcsr && vntLCSGraphOut) {
            const int n = static_cast<int>(scoresByDate.size());
            const int r = n >= 1 && n <= 19 ? n : 20;
            vntLCSGraphOut->ReDim(1, r, 1, bandCount + 1);
            const int kept = std::min(n, 20);
            int i = 0;
            for (auto it = scoresByDate.rbegin(); it != scoresByDate.rend() && i < kept; ++it, ++i) {
                const int rowNo = kept - i;
                (*vntLCSGraphOut)(rowNo, 1) = vb::Variant(vb::Format(vb::Variant(dateOf(it->first)),
                                                                     QStringLiteral("DD MMM YY")));
                long total = 0;
                for (int b = 1; b <= 9; ++b) total += it->second[static_cast<size_t>(b)];
                for (int b = 1; b <= bandCount; ++b) {
                    if (total < 1)
                        (*vntLCSGraphOut)(rowNo, b + 1) = vb::Variant(0);
                    else
                        (*vntLCSGraphOut)(rowNo, b + 1) = vb::Variant(
                            vb::Format(vb::Variant(it->second[static_cast<size_t>(b)] / double(total) * 100.0),
                                       QStringLiteral("###0.00")));
                }
            }
        }
        // The case-count distribution as whole percentages of the two-year animals.
        if (animalsWithRows > 0 && tyAnimals > 0)
            for (int k = 0; k <= 9; ++k)
                if (table[1][k] != 0)
                    table[1][k] = static_cast<std::int32_t>(vb::Round(table[1][k] / double(tyAnimals) * 100.0));
    }

    if (hha && vntReportDetailOut) {
        HerdHealthTable& t = *vntReportDetailOut;
        t.ReDim(0, kMonths - 1, 1, 10);
        for (int k = 0; k < kMonths; ++k) {
            for (int c = 1; c <= 9; ++c) t(k, c) = vb::Variant(table[static_cast<size_t>(c)][static_cast<size_t>(k)]);
            t(k, hhcol::MonthLabel) = vb::Variant(vb::Format(vb::Variant(g->GetReportMonthEnd(k)), QStringLiteral("MMM YY")));
        }
        const vb::Date end0 = g->GetReportMonthEnd(0);
        if (vb::Day(end0) <= pf->cnstLastMonthFullFromDay)
            t(0, hhcol::MonthLabel) =
                vb::Variant(vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), -1, end0)), QStringLiteral("MMM YY")));
    }

    // 5. The summary lines.
    long ewShare = 0, tyShare = 0;
    if (rows && atRisk > 0) {
        ewShare = static_cast<long>(vb::Round(ewAnimals / double(atRisk) * 100.0));
        tyShare = static_cast<long>(vb::Round(tyAnimals / double(atRisk) * 100.0));
    }
    auto plural = [&](long n, const char* word) {
        return QString::number(n) + u' ' + pf->DoPlural(static_cast<std::int32_t>(n), QString::fromLatin1(word), true);
    };
    if (hha) {
        auto line = [&](long animals, long cases, long occurrences, long share) {
            return QStringLiteral("Total of ") + plural(animals, "Animal") + QStringLiteral(" with ") +
                   plural(cases, "Incidence") + QStringLiteral(" (") + plural(occurrences, "Occurrence") +
                   QStringLiteral(") out of ") + plural(atRisk, "Animal") + QStringLiteral(" - ") +
                   QString::number(share) + u'%';
        };
        if (strDetailTotalLineOut) *strDetailTotalLineOut = line(ewAnimals, ewNew, ewOccurrences, ewShare);
        if (strIncidentsTitleOut) *strIncidentsTitleOut = line(tyAnimals, tyNew, tyOccurrences, tyShare);
    } else if (lcsr) {
        if (strDetailTotalLineOut)
            *strDetailTotalLineOut = QStringLiteral("Total of ") + plural(ewAnimals, "Animal") + QStringLiteral(" with ") +
                                     plural(ewOccurrences, "Score");
    }
    // The rows asked for are the handed-out statement's.
    if (rsDataOut) {
        jet::RecordsetPtr data = g->DBDll->OpenRecordset(sql + order, jet::dbOpenSnapshot);
        // Left after its last row, as the walk leaves its own.
        if (!data->EOF_()) {
            data->MoveLast();
            data->MoveNext();
        }
        *rsDataOut = data;
    }
}

void CReports::GetHerdHealthAnalysisTreatmentData(const QString& strAniQueryIn, jet::RecordsetPtr& rsDataOut,
                                                  const vb::Variant& vntLastCalvedFrom,
                                                  const vb::Variant& vntLastCalvedTo, const vb::Variant& vntEventFrom,
                                                  const vb::Variant& vntEventTo)
{
    const QString source = QStringLiteral("CReports.GetHerdHealthAnalysisTreatmentData");
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source);
    const bool calvedFrom = dateGiven(vntLastCalvedFrom), calvedTo = dateGiven(vntLastCalvedTo);
    QString from = QStringLiteral("((((Livestock LEFT JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID) "
                                  "LEFT JOIN Customers ON Usage.UseNAID = Customers.NAID) "
                                  "LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) "
                                  "LEFT JOIN UoM ON Deadstock.DSUseUoM = UoM.UoMNo)");
    // The last-calved bounds keep the selected animals whose last calving lies in the range.
    if (calvedFrom || calvedTo)
        from = QStringLiteral("(") + from + QStringLiteral(" INNER JOIN ") + queryName(strAniQueryIn, source) +
               QStringLiteral(" AS TQ ON Livestock.LSIDNo = TQ.XLSIDNo)");
    QStringList where{QStringLiteral("Deadstock.DSIDType = 'ZM' ")};
    if (dateGiven(vntEventFrom))
        where << QStringLiteral("Usage.UseDate >= ") + ulvshared::SqlDateTime(vb::CDate(vntEventFrom)) + u' ';
    if (dateGiven(vntEventTo))
        where << QStringLiteral("Usage.UseDate <= ") + ulvshared::SqlDateTime(vb::CDate(vntEventTo)) + u' ';
    if (calvedFrom)
        where << QStringLiteral("(IsDate(TQ.LastCalvedDate) AND TQ.LastCalvedDate >= ") +
                     ulvshared::SqlDate(vb::CDate(vntLastCalvedFrom)) + QStringLiteral(") ");
    if (calvedTo)
        where << QStringLiteral("(IsDate(TQ.LastCalvedDate) AND TQ.LastCalvedDate <= ") +
                     ulvshared::SqlDate(vb::CDate(vntLastCalvedTo)) + QStringLiteral(") ");
    const QString sql =
        QStringLiteral("SELECT Livestock.LSIDNo, Deadstock.DSDesc, Usage.UseDate AS EventDate, "
                       "Customers.NABusName AS Operator, Usage.UseQtyPerDay * Usage.UseDays AS Qty, Usage.UseDays, "
                       "UoM.UoMCode AS UoM, Usage.UseValue AS Cost, Usage.UseDesc AS Comment FROM ") +
        from + QStringLiteral(" WHERE ") + where.join(QStringLiteral("AND ")) +
        QStringLiteral("ORDER BY Livestock.LSIDNo, Usage.UseDate");
    rsDataOut = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}
