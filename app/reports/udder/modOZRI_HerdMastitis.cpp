// The herd mastitis performance report ("Mastitis Analysis"): clinical cases
// by origin per cow and per quarter over the last 18 calendar months,
// first-case rates over the time at risk against their targets, the herd's
// size, calvings and cows in milk, rolling twelve-month rates per 100 cows and
// cure rates, and twelve-month tables by severity and origin beside what a
// herd of that size may expect; and the animal lines behind the charts.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "platform/vb/Format.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace modOZRI_Indices {

namespace {

constexpr int kMastitisShownMonths = 18;
constexpr int kMonths = 30;   // months asked of the engine; 19 to 30 are history for the rolling figures

// Whole days, halves to the even number.
double RoundEven(double x) { return vb::CLng(vb::Variant(x)); }
// The whole part, plus 1 when the fraction is 0.5 or more.
long RoundHalfUp(double x)
{
    const double whole = std::floor(x);
    return long(whole) + (x - whole >= 0.5 ? 1 : 0);
}
QString Fixed2(double x) { return vb::Format(vb::Variant(x), QStringLiteral("###0.00")); }
QString Fixed1(double x) { return vb::Format(vb::Variant(x), QStringLiteral("###0.0")); }
// Rounded to two or one decimals as the display formats round (halves away from zero).
double Round2(double x) { return Fixed2(x).toDouble(); }
double Round1(double x) { return Fixed1(x).toDouble(); }

OZRIReportTable NewTable(int rows, const std::vector<vb::Variant>& initialRow)
{
    OZRIReportTable t(std::size_t(rows) + 1);
    for (int r = 1; r <= rows; ++r) {
        t[std::size_t(r)].resize(initialRow.size() + 1);
        for (std::size_t c = 0; c < initialRow.size(); ++c) t[std::size_t(r)][c + 1] = initialRow[c];
    }
    return t;
}

// A Jet Sum: Null until a row brings a value; Null in a difference or a sum
// of sums makes the whole Null.
struct Total {
    double value = 0;
    bool null = true;
    void add(const Total& x)
    {
        if (x.null) return;
        value += x.value;
        null = false;
    }
    friend Total operator+(Total a, Total b) { return a.null || b.null ? Total{} : Total{a.value + b.value, false}; }
    friend Total operator-(Total a, Total b) { return a.null || b.null ? Total{} : Total{a.value - b.value, false}; }
};

// The working table's columns the month figures are made of: numbers, then texts.
enum Col {
    cMonth, cDateLong, cLactationNo, cDiM, cCI, cDryDays, cDaysAtRiskDry, cDaysAtRiskLactation, cDaysInPeriod,
    cCalved, cDaysInMilk, cDaysInHerd, cCMD, cCMDR, cCM, cCMLR, cCMCowAffected, cCMCowCase, cCMCowCaseD, cCMCowCaseDR,
    cCMCowCaseLR, cCMUnknown, cCMMild, cCMModerate, cCMSevere, cCMToxic, cSMCowCase, cSMCowCaseDR, cSMCowCaseLR,
    cCMCure, cSMCure, cCMRCure, cSMRCure, kNumbers
};
const char* const kNumberNames[kNumbers] = {
    "Month", "DateLong", "LactationNo", "DiM", "CI", "DryDays", "DaysAtRiskDry", "DaysAtRiskLactation", "DaysInPeriod",
    "Calved", "DaysInMilk", "DaysInHerd", "CMD", "CMDR", "CM", "CMLR", "CMCowAffected", "CMCowCase", "CMCowCaseD",
    "CMCowCaseDR", "CMCowCaseLR", "CMUnknown", "CMMild", "CMModerate", "CMSevere", "CMToxic", "SMCowCase",
    "SMCowCaseDR", "SMCowCaseLR", "CMCure", "SMCure", "CMRCure", "SMRCure"};
enum Txt { tCurrentINF, tThirtyDay, tCurrentDP, kTexts };
const char* const kTextNames[kTexts] = {"CurrentINF", "ThirtyDay", "CurrentDP"};

// A value of a whole-number column as the table keeps it (Null stays Null).
Total StoredNumber(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return {};
    if (const auto* i = std::get_if<std::int32_t>(&v.storage())) return {double(*i), false};
    if (const double* d = std::get_if<double>(&v.storage()); d && *d == std::trunc(*d)) return {*d, false};
    return {double(vb::CLng(v)), false};
}

// Texts compared as the table compares them: trailing blanks and letter case
// aside; a Null text equals nothing.
bool SameText(const vb::Variant* v, QLatin1String text)
{
    if (!v || v->IsNull() || v->IsEmpty()) return false;
    QStringView s = v->IsString() ? QStringView(v->StringRef()) : QStringView();
    const QString other = v->IsString() ? QString() : vb::CStr(*v);
    if (!v->IsString()) s = other;
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    while (!text.isEmpty() && text.back() == ' ') text.chop(1);
    return s.compare(text, Qt::CaseInsensitive) == 0;
}

// One month's figures, as grouping the month's rows by Month would give them:
// the rows the range and code conditions keep (ranged) and those the code
// alone keeps (all), each with the values of its first row in stored order.
struct MonthTotals {
    bool ranged = false, all = false;
    std::array<Total, kNumbers> rangedSum{}, allSum{};
    Total rangedFirstDaysInPeriod, allFirstDateLong;
    double ciCows = 0, dryDaysCows = 0, dpCured = 0, dpNotCured = 0;
    // The calving intervals of the whole herd's rows, whatever the criteria.
    Total herdCI;
    double herdCICows = 0;
};

// Adds the working table's rows into their months as they come, in stored
// order: from the table itself, or from a run as it writes them.
class MonthAdder {
public:
    MonthAdder(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF)
        : m_lact(strLactNoRange), m_dim(strDiMRange),
          m_code(modOZRI_Functions::CheckedInfectionCode(strCurrentINF).toLatin1())
    {
    }

    // A run's rows: the columns' names and each row's values.  True for the
    // rows a drill-down line can come from (a case in a shown month): the
    // only rows read from the table once the months are added up here.
    bool Row(const std::vector<QString>& columns, const std::vector<vb::Variant>& values)
    {
        if (&columns != m_columns) {
            m_columns = &columns;
            auto at = [&columns](const char* name) {
                for (std::size_t i = 0; i < columns.size(); ++i)
                    if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return int(i);
                return -1;
            };
            for (int c = 0; c < kNumbers; ++c) m_numberAt[std::size_t(c)] = at(kNumberNames[c]);
            for (int t = 0; t < kTexts; ++t) m_textAt[std::size_t(t)] = at(kTextNames[t]);
        }
        std::array<Total, kNumbers> n{};
        for (int c = 0; c < kNumbers; ++c)
            if (const int i = m_numberAt[std::size_t(c)]; i >= 0) n[std::size_t(c)] = StoredNumber(values[std::size_t(i)]);
        std::array<const vb::Variant*, kTexts> t{};
        for (int k = 0; k < kTexts; ++k)
            if (const int i = m_textAt[std::size_t(k)]; i >= 0) t[std::size_t(k)] = &values[std::size_t(i)];
        Add(n, t);
        const Total month = n[cMonth];
        if (month.null || !(month.value > 0 && month.value < kMastitisShownMonths + 1)) return false;
        for (const int c : {cCMCowCase, cCMCowCaseD, cCMCowCaseDR, cCMCowCaseLR, cCMUnknown, cCMMild, cCMModerate,
                            cCMSevere, cCMToxic})
            if (!n[std::size_t(c)].null && n[std::size_t(c)].value != 0) return true;
        return false;
    }

    // The working table's rows, read in stored order.
    void Table()
    {
        QString sql = QStringLiteral("SELECT ");
        for (const char* name : kNumberNames) sql += QStringLiteral("TT.") + QLatin1String(name) + QStringLiteral(", ");
        for (const char* name : kTextNames) sql += QStringLiteral("TT.") + QLatin1String(name) + QStringLiteral(", ");
        sql.chop(2);
        sql += QStringLiteral(" FROM ") + OZRIWorkingTableName() +
               QStringLiteral(" AS TT WHERE TT.Month > 0 AND TT.Month < %1").arg(kMonths + 1);
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        std::array<jet::Field*, std::size_t(kNumbers) + kTexts> fields{};
        for (int c = 0; c < int(kNumbers) + int(kTexts); ++c) fields[std::size_t(c)] = &rs->Fields(long(c));
        std::array<Total, kNumbers> n{};
        std::array<vb::Variant, kTexts> texts;
        std::array<const vb::Variant*, kTexts> t{};
        for (int k = 0; k < kTexts; ++k) t[std::size_t(k)] = &texts[std::size_t(k)];
        for (; !rs->EOF_(); rs->MoveNext()) {
            for (int c = 0; c < kNumbers; ++c) {
                double v = 0;
                if (fields[std::size_t(c)]->NumberValue(v))
                    n[std::size_t(c)] = {v, false};
                else
                    n[std::size_t(c)] = StoredNumber(fields[std::size_t(c)]->Value());
            }
            for (int k = 0; k < kTexts; ++k) texts[std::size_t(k)] = fields[std::size_t(kNumbers + k)]->Value();
            Add(n, t);
        }
        rs->Close();
    }

    std::array<MonthTotals, kMonths + 1> months{};

private:
    void Add(const std::array<Total, kNumbers>& n, const std::array<const vb::Variant*, kTexts>& t)
    {
        const Total month = n[cMonth];
        if (month.null || !(month.value > 0 && month.value < kMonths + 1)) return;
        MonthTotals& herd = months[std::size_t(month.value)];
        herd.herdCI.add(n[cCI]);
        if (!n[cCI].null && n[cCI].value > 0) ++herd.herdCICows;
        if (!m_code.isEmpty() && !SameText(t[tCurrentINF], QLatin1String(m_code))) return;
        MonthTotals& mt = months[std::size_t(month.value)];
        if (!mt.all) mt.allFirstDateLong = n[cDateLong];
        mt.all = true;
        for (int c = cCMD; c < kNumbers; ++c) mt.allSum[std::size_t(c)].add(n[std::size_t(c)]);
        // ThirtyDay <> '' AND CurrentDP = 'CODPCUR' (or 'CODPNOCU').
        const bool thirtyDay = t[tThirtyDay] && !t[tThirtyDay]->IsNull() && !t[tThirtyDay]->IsEmpty() &&
                               !SameText(t[tThirtyDay], QLatin1String(""));
        if (thirtyDay && SameText(t[tCurrentDP], QLatin1String("CODPCUR"))) ++mt.dpCured;
        if (thirtyDay && SameText(t[tCurrentDP], QLatin1String("CODPNOCU"))) ++mt.dpNotCured;
        if (!m_lact(n[cLactationNo].null, n[cLactationNo].value) || !m_dim(n[cDiM].null, n[cDiM].value)) return;
        if (!mt.ranged) mt.rangedFirstDaysInPeriod = n[cDaysInPeriod];
        mt.ranged = true;
        for (int c = cCI; c <= cDaysInHerd; ++c) mt.rangedSum[std::size_t(c)].add(n[std::size_t(c)]);
        if (!n[cCI].null && n[cCI].value > 0) ++mt.ciCows;
        if (!n[cDryDays].null && n[cDryDays].value > 0) ++mt.dryDaysCows;
    }

    modOZRI_Functions::RangeTest m_lact, m_dim;
    QByteArray m_code;   // the infection code asked for (one of the engine's codes), or empty
    const std::vector<QString>* m_columns = nullptr;
    std::array<int, kNumbers> m_numberAt{};
    std::array<int, kTexts> m_textAt{};
};

// A month's figure by its name; Null reads as 0.
struct MonthFigures {
    std::vector<std::pair<const char*, Total>> values;
    QString recordingDate, windowLabel;
    double operator()(const char* name) const
    {
        for (const auto& [n, v] : values)
            if (std::strcmp(n, name) == 0) return v.null ? 0.0 : v.value;
        return 0.0;
    }
};

} // namespace

namespace {

// The eight tables from the months' figures.
void TablesOf(const std::array<MonthTotals, kMonths + 1>& months, OZRIReportTable& vntCowCases,
              OZRIReportTable& vntQuarterCases, OZRIReportTable& vntSeverity12, OZRIReportTable& vntHerdMonthly,
              OZRIReportTable& vntLactRates, OZRIReportTable& vntDryRates, OZRIReportTable& vntOverallRates,
              OZRIReportTable& vntOrigin12)
{

    const vb::Variant empty{QString()}, none{0}, zero{QStringLiteral("0.00")};
    vntCowCases = NewTable(kMastitisShownMonths, {empty, none, none, none, none});
    vntQuarterCases = NewTable(kMastitisShownMonths, {empty, none, none, none, none});
    vntLactRates = NewTable(kMastitisShownMonths, {empty, zero, zero, vb::Variant(QStringLiteral("0.167"))});
    vntDryRates = NewTable(kMastitisShownMonths, {empty, zero, zero, vb::Variant(QStringLiteral("1.00"))});
    vntOverallRates = NewTable(kMastitisShownMonths, {empty, zero, zero, vb::Variant(QStringLiteral("0.25"))});
    {
        std::vector<vb::Variant> row{empty, none, none, none, none, zero, zero, zero, zero, none};
        row.resize(18, none);       // columns 11 to 18: cures and cure rates
        row.resize(27, vb::Variant()); // columns 19 to 27: no value until the month is read
        vntHerdMonthly = NewTable(kMastitisShownMonths, row);
    }

    // Per-month working figures, indexed by month.
    std::array<double, kMonths + 1> ci{}, dryPeriod{}, atRiskDry{}, atRiskLact{}, periodDays{}, cowsInMilk{},
        monthDays{};
    std::array<std::array<double, 5>, kMonths + 1> severity{};   // mild, moderate, severe, toxic, unknown
    std::array<std::array<double, 4>, kMonths + 1> origin{};     // dry first, dry recurrent, lact first, lact recurrent
    std::array<std::array<double, 4>, kMonths + 1> counts{};     // quarter, cow, first quarter, first cow cases
    std::array<std::array<double, 4>, kMonths + 1> cases{}, cures{};   // all, first, sub-clinical, dry period

    // Calving interval and dry period; a month whose filtered cows give no
    // calving interval takes the whole herd's, or 420 days.
    const auto calvingInterval = [&](int m, auto n) {
        if (n("CICows") != 0) {
            ci[std::size_t(m)] = RoundEven(n("TotalCI") / n("CICows"));
        } else {
            ci[std::size_t(m)] = 420;
            const MonthTotals& herd = months[std::size_t(m)];
            if (herd.herdCICows != 0) ci[std::size_t(m)] = RoundEven(herd.herdCI.value / herd.herdCICows);
        }
        if (n("DryDaysCows") != 0) dryPeriod[std::size_t(m)] = RoundEven(n("TotalDryDays") / n("DryDaysCows"));
    };

    const auto daysAtRisk = [&](int m, auto n) {
        atRiskDry[std::size_t(m)] = n("DaysAtRiskDry");
        atRiskLact[std::size_t(m)] = n("DaysAtRiskLactation");
        periodDays[std::size_t(m)] = n("DaysInPeriod");
    };

    // Cases by origin and the first-case rates over the time at risk.
    const auto casesByOrigin = [&](int m, auto n, const QString& recordingDate) {
        const std::size_t r = std::size_t(19 - m), mm = std::size_t(m);
        const vb::Variant label{recordingDate};
        const double cow[4] = {n("DryMastitisFirstCow"), n("DryMastitisRecurrentCow"), n("LactMastitisFirstCow"),
                               n("LactMastitisRecurrentCow")};
        const double quarter[4] = {n("DryMastitisFirst"), n("DryMastitisRecurrent"), n("LactMastitisFirst"),
                                   n("LactMastitisRecurrent")};
        for (OZRIReportTable* t : {&vntCowCases, &vntQuarterCases, &vntLactRates, &vntDryRates, &vntOverallRates,
                                   &vntHerdMonthly})
            (*t)[r][1] = label;
        for (std::size_t c = 0; c < 4; ++c) {
            vntCowCases[r][c + 2] = vb::Variant(long(cow[c]));
            vntQuarterCases[r][c + 2] = vb::Variant(long(quarter[c]));
        }
        vntHerdMonthly[r][2] = vb::Variant(long(n("CowAffected")));

        const double D = atRiskDry[mm], L = atRiskLact[mm], P = periodDays[mm];
        if (D + L != 0) {
            if (P != 0) vntOverallRates[r][3] = Fixed2((D + L) / P);
            vntOverallRates[r][2] = Fixed2((cow[0] + cow[2]) / ((D + L) / 365));
        }
        if (D != 0) {
            if (P != 0) vntDryRates[r][3] = Fixed2(D / P);
            vntDryRates[r][2] = Fixed2(cow[0] / (D / 365));
        }
        if (L != 0) {
            if (P != 0) vntLactRates[r][3] = Fixed2(L / P);
            // A lactation of 30 days or less between calving interval and
            // dry period gives no rate rather than a division by 0 or less.
            const double lactation = ci[mm] - dryPeriod[mm] - 30;
            if (lactation > 0) vntLactRates[r][2] = Fixed2(cow[2] / (L / lactation));
        }
    };

    // The herd: calvings, cows in milk and cows in the herd.
    const auto herdSize = [&](int m, auto n) {
        const double days = n("DaysInPeriod");
        const long inMilk = days != 0 ? RoundHalfUp(n("DaysInMilk") / days) : 0;
        if (m < 19) {
            const std::size_t r = std::size_t(19 - m);
            vntHerdMonthly[r][3] = vb::Variant(long(n("CowCalved")));
            vntHerdMonthly[r][4] = vb::Variant(inMilk);
            if (days != 0) vntHerdMonthly[r][5] = vb::Variant(RoundHalfUp(n("DaysInHerd") / days));
        }
        if (m > 1) cowsInMilk[std::size_t(m)] = double(inMilk);
    };

    vntSeverity12 = NewTable(7, {empty, none, none, none, none, none});
    vntOrigin12 = NewTable(7, {empty, none, none, none, none});

    // Quarter cases by severity and cow cases by origin.
    const auto severityAndOrigin = [&](int m, auto n, const QString& windowLabel) {
        const std::size_t r = std::size_t(19 - m), mm = std::size_t(m);
        const std::array<double, 5> sev = {n("MastitisMild"), n("MastitisModerate"), n("MastitisSevere"),
                                           n("MastitisToxic"), n("MastitisUnknown")};
        const std::array<double, 4> org = {n("DryMastitisFirstCow"), n("DryMastitisRecurrentCow"),
                                           n("LactMastitisFirstCow"), n("LactMastitisRecurrentCow")};
        for (std::size_t c = 0; c < 5; ++c) vntHerdMonthly[r][19 + c] = vb::Variant(long(sev[c]));
        for (std::size_t c = 0; c < 4; ++c) vntHerdMonthly[r][24 + c] = vb::Variant(long(org[c]));
        if (m > 1) {
            severity[mm] = sev;
            origin[mm] = org;
            if (m <= 7) {
                const vb::Variant label{windowLabel};
                vntSeverity12[std::size_t(8 - m)][1] = label;
                vntOrigin12[std::size_t(8 - m)][1] = label;
            }
        }
    };

    // Days in milk: the divisor of the rates per 100 cows where a month's cows
    // in milk rounds to 0, and the herd of the expected row.
    double daysInMilk12 = 0;
    const auto daysInMilk = [&](int m, auto n) {
        const std::size_t mm = std::size_t(m);
        if (m < 20) monthDays[mm] = n("DaysInPeriod");
        // The herd's cows in milk are those of the twelve months the expected row stands beside.
        if (m <= 13) daysInMilk12 += n("DaysInMilk");
        if (cowsInMilk[mm] == 0) cowsInMilk[mm] = n("DaysInMilk");
    };

    // Cases and cures.
    const auto casesAndCures = [&](int m, auto n) {
        const std::size_t mm = std::size_t(m);
        if (m > 1)
            counts[mm] = {n("QuarterCases"), n("CowCases"), n("CMCases") - n("CMRecCases"), n("CowCasesFirst")};
        if (m < kMonths) {
            cases[mm] = {n("CowCases") + n("SMCowCases"), n("CowCasesFirst") + n("SMCowCasesFirst"), n("SMCowCases"),
                         n("CODPCUR") + n("CODPNOCU")};
            cures[mm] = {n("CMCure") + n("SMCure"), (n("CMCure") - n("CMRCure")) + (n("SMCure") - n("SMRCure")),
                         n("SMCure"), n("CODPCUR")};
        }
    };

    // A first value as a whole number (a fraction cut off).
    const auto whole = [](Total t) { return t.null ? t : Total{std::trunc(t.value), false}; };
    const auto counted = [](double x) { return Total{x, false}; };

    for (int m = 1; m <= kMonths; ++m) {
        const MonthTotals& mt = months[std::size_t(m)];
        if (!mt.ranged) continue;
        const auto& S = mt.rangedSum;
        const MonthFigures n{{{"TotalCI", S[cCI]},
                              {"CICows", counted(mt.ciCows)},
                              {"TotalDryDays", S[cDryDays]},
                              {"DryDaysCows", counted(mt.dryDaysCows)},
                              {"DaysAtRiskDry", S[cDaysAtRiskDry]},
                              {"DaysAtRiskLactation", S[cDaysAtRiskLactation]},
                              {"DaysInPeriod", whole(mt.rangedFirstDaysInPeriod)},
                              {"CowCalved", S[cCalved]},
                              {"DaysInMilk", S[cDaysInMilk]},
                              {"DaysInHerd", S[cDaysInHerd]}},
                             {},
                             {}};
        if (m <= kMastitisShownMonths) {
            calvingInterval(m, n);
            daysAtRisk(m, n);
        }
        herdSize(m, n);
        if (m >= 2) daysInMilk(m, n);
    }
    for (int m = 1; m <= kMonths; ++m) {
        const MonthTotals& mt = months[std::size_t(m)];
        if (!mt.all) continue;
        const auto& S = mt.allSum;
        const Total first = whole(mt.allFirstDateLong);
        // The month's label: its first row's date as 'mmm-yy' (none for a Null date).
        const QString label = vb::NzStr(
            vb::Format(first.null ? vb::Variant::Null() : vb::Variant(vb::Date(first.value)), QStringLiteral("mmm-yy")));
        const MonthFigures n{
            {{"DryMastitisFirst", S[cCMD] - S[cCMDR]},
             {"DryMastitisRecurrent", S[cCMDR]},
             {"LactMastitisFirst", (S[cCM] - S[cCMD]) - S[cCMLR]},
             {"LactMastitisRecurrent", S[cCMLR]},
             {"CowAffected", S[cCMCowAffected]},
             {"DryMastitisFirstCow", S[cCMCowCaseD] - S[cCMCowCaseDR]},
             {"DryMastitisRecurrentCow", S[cCMCowCaseDR]},
             {"LactMastitisFirstCow", (S[cCMCowCase] - S[cCMCowCaseD]) - S[cCMCowCaseLR]},
             {"LactMastitisRecurrentCow", S[cCMCowCaseLR]},
             {"MastitisUnknown", S[cCMUnknown]},
             {"MastitisMild", S[cCMMild]},
             {"MastitisModerate", S[cCMModerate]},
             {"MastitisSevere", S[cCMSevere]},
             {"MastitisToxic", S[cCMToxic]},
             {"CowCases", S[cCMCowCase]},
             {"SMCowCases", S[cSMCowCase]},
             {"CowCasesFirst", S[cCMCowCase] - (S[cCMCowCaseLR] + S[cCMCowCaseDR])},
             {"SMCowCasesFirst", S[cSMCowCase] - (S[cSMCowCaseLR] + S[cSMCowCaseDR])},
             {"QuarterCases", S[cCM]},
             {"CMCases", S[cCM]},
             {"CMRecCases", S[cCMLR] + S[cCMDR]},
             {"CMCure", S[cCMCure]},
             {"SMCure", S[cSMCure]},
             {"CMRCure", S[cCMRCure]},
             {"SMRCure", S[cSMRCure]},
             {"CODPCUR", counted(mt.dpCured)},
             {"CODPNOCU", counted(mt.dpNotCured)}},
            !first.null && first.value > 0 ? label : QString(),
            label};
        if (m <= kMastitisShownMonths) {
            casesByOrigin(m, n, n.recordingDate);
            severityAndOrigin(m, n, n.windowLabel);
        }
        casesAndCures(m, n);
    }

    // Twelve-month windows: row r covers months 8 - r to 19 - r.
    vntSeverity12[7][1] = vb::Variant(QStringLiteral("MAR"));
    vntOrigin12[7][1] = vb::Variant(QStringLiteral("MAR"));
    for (int r = 1; r <= 6; ++r) {
        std::array<double, 5> sev{};
        std::array<double, 4> org{};
        for (int m = 8 - r; m <= 19 - r; ++m) {
            for (std::size_t c = 0; c < 5; ++c) sev[c] += severity[std::size_t(m)][c];
            for (std::size_t c = 0; c < 4; ++c) org[c] += origin[std::size_t(m)][c];
        }
        for (std::size_t c = 0; c < 5; ++c) vntSeverity12[std::size_t(r)][c + 2] = vb::Variant(long(sev[c]));
        for (std::size_t c = 0; c < 4; ++c) vntOrigin12[std::size_t(r)][c + 2] = vb::Variant(long(org[c]));
    }

    // The expected row: a herd of H cows in milk has 0.4 quarter cases and
    // 0.36 cow cases a cow a year.
    double days12 = 0;
    for (int m = 2; m <= 13; ++m) days12 += monthDays[std::size_t(m)];
    const double H = days12 != 0 ? Round2(daysInMilk12 / days12) : 0;
    double latest = 0;
    for (std::size_t c = 2; c <= 6; ++c) latest += vb::NzDbl(vntSeverity12[6][c]);
    const double U = latest != 0 ? Round2(vb::NzDbl(vntSeverity12[6][6]) * 100 / latest) : 0;
    const double K = H * ((100 - U) / 100) * 0.4;
    vntSeverity12[7][6] = Fixed1(H * (U / 100) * 0.4);
    vntSeverity12[7][2] = Fixed1(K * 0.8);
    vntSeverity12[7][3] = Fixed1(K * 0.14);
    vntSeverity12[7][4] = Fixed1(K * 0.04);
    vntSeverity12[7][5] = Fixed1(K * 0.02);
    const double W = Round1(H * 0.36);
    const QString dryFirst = Fixed1(W * 0.25), lactFirst = Fixed1(W * 0.5);
    vntOrigin12[7][2] = dryFirst;
    vntOrigin12[7][3] = Fixed1(dryFirst.toDouble() / 3);
    vntOrigin12[7][4] = lactFirst;
    vntOrigin12[7][5] = Fixed1(lactFirst.toDouble() / 3);

    // Cures of the month and twelve-month cure rates (rows 1 to 16).
    for (int r = 1; r <= 16; ++r) {
        const int m = 19 - r;
        for (std::size_t k = 0; k < 4; ++k) {
            double C = 0, N = 0;
            for (int w = m; w <= m + 11; ++w) {
                C += cures[std::size_t(w)][k];
                N += cases[std::size_t(w)][k];
            }
            vntHerdMonthly[std::size_t(r)][11 + 2 * k] = vb::Variant(long(cures[std::size_t(m)][k]));
            vntHerdMonthly[std::size_t(r)][12 + 2 * k] = vb::Variant(N != 0 ? RoundHalfUp(Round2(C * 100 / N)) : 0L);
        }
    }

    // Twelve-month rates per 100 cows in milk (rows 1 to 17): the months' rates added up.
    for (int r = 1; r <= 17; ++r) {
        const int m = 19 - r;
        for (std::size_t k = 0; k < 4; ++k) {
            double total = 0;
            for (int w = m; w <= m + 11; ++w)
                if (cowsInMilk[std::size_t(w)] != 0) total += counts[std::size_t(w)][k] * 100 / cowsInMilk[std::size_t(w)];
            vntHerdMonthly[std::size_t(r)][6 + k] = vb::Variant(RoundHalfUp(Round2(total)));
        }
    }
}

} // namespace

void BuildHPMATables(OZRIReportTable& vntCowCases, OZRIReportTable& vntQuarterCases, OZRIReportTable& vntSeverity12,
                     OZRIReportTable& vntHerdMonthly, OZRIReportTable& vntLactRates, OZRIReportTable& vntDryRates,
                     OZRIReportTable& vntOverallRates, OZRIReportTable& vntOrigin12, const QString& strLactNoRange,
                     const QString& strDiMRange, const QString& strCurrentINF)
{
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    MonthAdder added(strLactNoRange, strDiMRange, strCurrentINF);
    added.Table();
    TablesOf(added.months, vntCowCases, vntQuarterCases, vntSeverity12, vntHerdMonthly, vntLactRates, vntDryRates,
             vntOverallRates, vntOrigin12);
}

std::shared_ptr<jet::ado::Recordset> BuildHPMALines(const QString& strCurrentINF)
{
    const QString sql =
        QStringLiteral("SELECT TT.LSIDNo, Format(CDate(TT.DateLong), 'mmm-yy') AS RecordingDate, TT.DateLong, TT.Month, "
                       "TT.CMCowCaseD - TT.CMCowCaseDR AS DryFirstCow, TT.CMCowCaseDR AS DryRecurrentCow, "
                       "(TT.CMCowCase - TT.CMCowCaseD) - TT.CMCowCaseLR AS LactFirstCow, TT.CMCowCaseLR AS LactRecurrentCow, "
                       "TT.LactationNo, TT.CMUnknown AS MastitisUnknown, TT.CMMild AS MastitisMild, "
                       "TT.CMModerate AS MastitisModerate, TT.CMSevere AS MastitisSevere, TT.CMToxic AS MastitisToxic, "
                       "TT.CalvedDate FROM ")
        + OZRIWorkingTableName() + QStringLiteral(" AS TT WHERE TT.Month > 0 AND TT.Month < 19 ")
        + ReportConditions(QString(), QString(), strCurrentINF, true)
        // Only cow-months with a case give lines.
        + QStringLiteral(" AND ((TT.CMCowCaseD - TT.CMCowCaseDR) > 0 OR TT.CMCowCaseDR > 0 "
                         "OR ((TT.CMCowCase - TT.CMCowCaseD) - TT.CMCowCaseLR) > 0 OR TT.CMCowCaseLR > 0 "
                         "OR TT.CMUnknown > 0 OR TT.CMMild > 0 OR TT.CMModerate > 0 OR TT.CMSevere > 0 OR TT.CMToxic > 0)"
                         " ORDER BY TT.LSIDNo, TT.Month");

    std::vector<std::vector<vb::Variant>> lines;
    jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        auto n = [&](const char* name) { return vb::NzDbl(rs->Fields(QString::fromLatin1(name)).Value()); };
        const vb::Variant lsid{vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value())};
        const vb::Variant month{vb::CLng(rs->Fields(QStringLiteral("Month")).Value())};
        const vb::Variant date{vb::NzStr(rs->Fields(QStringLiteral("RecordingDate")).Value())};
        const vb::Variant dateSort{vb::CLng(vb::Variant(n("DateLong")))};
        const vb::Variant lact{vb::CLng(vb::Variant(n("LactationNo")))};
        const vb::Variant calved{vb::CLng(vb::Variant(n("CalvedDate")))};
        const struct {
            const char* type;
            const char* level;
            const char* count;
        } kinds[] = {
            {"C", "D1", "DryFirstCow"},     {"C", "DR", "DryRecurrentCow"}, {"C", "L1", "LactFirstCow"},
            {"C", "LR", "LactRecurrentCow"}, {"S", "UN", "MastitisUnknown"}, {"S", "MI", "MastitisMild"},
            {"S", "MO", "MastitisModerate"}, {"S", "SE", "MastitisSevere"},  {"S", "TO", "MastitisToxic"},
        };
        for (const auto& k : kinds) {
            const double cases = n(k.count);
            if (!(cases > 0)) continue;
            lines.push_back({lsid, vb::Variant(k.type), month, date, dateSort, lact, calved, vb::Variant(k.level),
                             vb::Variant(vb::CLng(vb::Variant(cases)))});
        }
    }
    rs->Close();

    using namespace jet::ado;
    return Recordset::FromRows({{QStringLiteral("LSIDNo"), adBigInt},
                                {QStringLiteral("Type"), adVarWChar, 1},
                                {QStringLiteral("Month"), adBigInt},
                                {QStringLiteral("RecordingDate"), adVarWChar, 6},
                                {QStringLiteral("RecordingDateSort"), adBigInt},
                                {QStringLiteral("LactationNumber"), adBigInt},
                                {QStringLiteral("CalvedDateLong"), adBigInt},
                                {QStringLiteral("Level"), adVarWChar, 2},
                                {QStringLiteral("Cases"), adBigInt}},
                               std::move(lines), adLockOptimistic);
}

void RunHPMAReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   vb::Variant& vntCowCases, vb::Variant& vntQuarterCases, vb::Variant& vntSeverity12,
                   vb::Variant& vntHerdMonthly, vb::Variant& vntLactRates, vb::Variant& vntDryRates,
                   vb::Variant& vntOverallRates, vb::Variant& vntOrigin12, const QString& strLactNoRange,
                   const QString& strDiMRange, const QString& strCurrentINF, bool& blnNoRecordings)
{
    // Criteria that cannot be used stop the report before its run.
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    std::int32_t lngLastYearsMonth = 0, lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    // The months are added up from the rows as the run makes them, as
    // BuildHPMATables adds them up from a table holding every row; the table
    // keeps only the rows its drill-down lines read.
    MonthAdder added(strLactNoRange, strDiMRange, strCurrentINF);
    ProcessUdderHealthIndices(QStringLiteral("HPMA"), dtmRecDate, strEnterprise, strAniSelectQuery, true, false, false,
                              strLactNoRange, strDiMRange, kMonths, true, false, lngLastYearsMonth, lngLast3Month, true,
                              true, dicMonthlyDetails, dicMDMap, nullptr, blnNoRecordings,
                              [&added](const std::vector<QString>& columns, const std::vector<vb::Variant>& values) {
                                  return added.Row(columns, values);
                              });
    OZRIReportTable cowCases, quarterCases, severity12, herd, lactRates, dryRates, overallRates, origin12;
    TablesOf(added.months, cowCases, quarterCases, severity12, herd, lactRates, dryRates, overallRates, origin12);
    vntCowCases = ReportTableVariant(cowCases);
    vntQuarterCases = ReportTableVariant(quarterCases);
    vntSeverity12 = ReportTableVariant(severity12);
    vntHerdMonthly = ReportTableVariant(herd);
    vntLactRates = ReportTableVariant(lactRates);
    vntDryRates = ReportTableVariant(dryRates);
    vntOverallRates = ReportTableVariant(overallRates);
    vntOrigin12 = ReportTableVariant(origin12);
}

vb::Variant GetHPMAAnimalLines(const QString& strAniSelectQuery, AdoRecordsetPtr& rsLines,
                               vb::DictionaryPtr& dicAnimals, jet::RecordsetPtr& rsAnimals,
                               const QString& strCurrentINF)
{
    LoadSelectedAnimals(strAniSelectQuery, dicAnimals, rsAnimals);
    rsLines = BuildHPMALines(strCurrentINF);
    return vb::Variant();
}

} // namespace modOZRI_Indices
