#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

AdoPtr newRecordset(const std::vector<std::pair<const char*, jet::ado::DataTypeEnum>>& columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type, type == jet::ado::adVarChar ? 255 : 0,
                            jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

std::int32_t dayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
}

bool hasField(jet::Recordset& rs, const QString& name)
{
    for (long i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(i).Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString text(jet::Recordset& rs, const char* name, bool has)
{
    return has ? vb::NzStr(rs(QString::fromLatin1(name))) : QString();
}

// The selected animals of a saved query, with their detail line.
struct Animal {
    std::int32_t id = 0;
    QString name, nameSort, code, codeSort, sex, breed, status;
    std::int32_t dob = 0, offFarm = 0;
};

std::vector<Animal> SelectedAnimals(const QString& strQuery)
{
    std::vector<Animal> out;
    jet::Database& db = *xavora::g->DBDll;
    // The query is one of the program's own temporary queries.
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + strQuery + QLatin1Char(']'),
                                            jet::dbOpenSnapshot);
    const bool hName = hasField(*rs, QStringLiteral("XLSName")), hNameSort = hasField(*rs, QStringLiteral("XLSNameSort")),
               hCode = hasField(*rs, QStringLiteral("XLSMgtCode")),
               hCodeSort = hasField(*rs, QStringLiteral("XLSMgtCodeSort")), hSex = hasField(*rs, QStringLiteral("Sex")),
               hBreed = hasField(*rs, QStringLiteral("BrdOfficial")), hDob = hasField(*rs, QStringLiteral("XLSDOB")),
               hOff = hasField(*rs, QStringLiteral("DateOffFarmSort")),
               hStatus = hasField(*rs, QStringLiteral("CurrentStatus")), hTag = hasField(*rs, QStringLiteral("XLSEarTag"));
    QSet<std::int32_t> seen;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Animal a;
        a.id = static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("XLSIDNo"))));
        if (seen.contains(a.id)) continue;
        seen.insert(a.id);
        a.name = text(*rs, "XLSName", hName);
        if (a.name.isEmpty()) a.name = text(*rs, "XLSEarTag", hTag);
        a.nameSort = hNameSort ? text(*rs, "XLSNameSort", true) : a.name;
        a.code = text(*rs, "XLSMgtCode", hCode).trimmed();
        a.codeSort = hCodeSort ? text(*rs, "XLSMgtCodeSort", true) : a.code;
        a.sex = text(*rs, "Sex", hSex);
        a.breed = text(*rs, "BrdOfficial", hBreed);
        a.status = text(*rs, "CurrentStatus", hStatus);
        if (hDob) a.dob = dayOf((*rs)(QStringLiteral("XLSDOB")));
        if (hOff) a.offFarm = static_cast<std::int32_t>(vb::NzDbl((*rs)(QStringLiteral("DateOffFarmSort"))));
        out.push_back(a);
    }
    return out;
}

vb::Variant DetailLine(const Animal& a, long lactNo, bool withScoreItems)
{
    vb::VariantArray line{vb::Variant(),       vb::Variant(a.name), vb::Variant(a.nameSort), vb::Variant(a.code),
                          vb::Variant(a.codeSort), vb::Variant(a.sex), vb::Variant(a.breed)};
    if (withScoreItems) {
        line.push_back(vb::Variant(static_cast<std::int32_t>(lactNo)));
        line.push_back(vb::Variant(a.status));
    }
    return vb::Variant(line);
}

// Each animal's calvings and dry-offs (day numbers, in date order).
struct Lactations {
    std::vector<std::int32_t> calvings, dryOffs;
    // The number of the lactation running on a day (calvings up to it) and its calving day (0 none).
    int numberOn(std::int32_t day, std::int32_t* calvedOn = nullptr, std::int32_t* previous = nullptr) const
    {
        int n = 0;
        std::int32_t last = 0, before = 0;
        for (std::int32_t c : calvings) {
            if (c > day) break;
            ++n;
            before = last;
            last = c;
        }
        if (calvedOn) *calvedOn = last;
        if (previous) *previous = before;
        return n;
    }
    // True when the cow was dry on the day (a dry-off after the calving).
    bool dryOn(std::int32_t day, std::int32_t calvedOn) const
    {
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && d <= day) return true;
        return false;
    }
    // The end of the lactation that began on the calving day: its dry-off,
    // the day before the next calving, or 0 when still running.
    std::int32_t endOf(std::int32_t calvedOn) const
    {
        std::int32_t next = 0;
        for (std::int32_t c : calvings)
            if (c > calvedOn) { next = c; break; }
        for (std::int32_t d : dryOffs)
            if (d > calvedOn && (next == 0 || d < next)) return d;
        return next ? next - 1 : 0;
    }
};

std::map<std::int32_t, Lactations> ReadLactations(const QString& strLSType)
{
    std::map<std::int32_t, Lactations> out;
    jet::Database& db = *xavora::g->DBDll;
    QString sql = QStringLiteral("SELECT UseLSID, UseDate, DSFixed FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                                 "Deadstock.DSIDNo WHERE Deadstock.DSFixed IN ('B', 'D')");
    if (!strLSType.trimmed().isEmpty())
        sql += QStringLiteral(" AND UseLSIDType LIKE ") +
               ulvshared::SqlQuote(stocksql::LikeLiteral(strLSType.trimmed().left(1)) + QLatin1Char('*'));
    sql += QStringLiteral(" ORDER BY UseLSID, UseDate");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        Lactations& l = out[static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("UseLSID"))))];
        const std::int32_t day = dayOf((*rs)(QStringLiteral("UseDate")));
        if (vb::NzStr((*rs)(QStringLiteral("DSFixed"))) == QLatin1String("B")) l.calvings.push_back(day);
        else l.dryOffs.push_back(day);
    }
    return out;
}

QString shortDate(std::int32_t day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

} // namespace

std::shared_ptr<jet::ado::Recordset> HerdRecordingDates()
{
    auto rs = newRecordset({{"MADate", jet::ado::adDate}});
    jet::RecordsetPtr dates = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT DISTINCT MADate FROM MilkAn ORDER BY MADate DESC"), jet::dbOpenSnapshot);
    for (; !dates->EOF_(); dates->MoveNext()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::Date(dayOf((*dates)(QStringLiteral("MADate"))))));
        rs->Update();
    }
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

int StageOfMonth(int m)
{
    if (m <= 1) return 2;
    if (m <= 3) return 3;
    if (m <= 7) return 4;
    return 5;
}

int ScoreClass(double s, bool blnCondition, long lngScaleMin, long lngScaleMax)
{
    int c = 0;
    if (blnCondition && lngScaleMax <= 5) c = static_cast<int>(std::lround(2 * (s - 1)));
    else if (blnCondition) c = static_cast<int>(std::lround(s - 1));
    else c = static_cast<int>(std::lround(s - lngScaleMin));
    return std::clamp(c, 0, 8);
}

void BuildConditionScoreData(std::vector<std::vector<double>>& monthTable,
                             std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                             const QString& strLSType, vb::Date dtmWorkingDate, const QString& strSelectionQuery,
                             const QString& strScoreItem, long& lngScaleMin, long& lngScaleMax,
                             StageScoreTable& stageScores)
{
    const bool condition = strScoreItem == QLatin1String("Q");
    monthTable.assign(73, std::vector<double>(69, 0.0));
    stageScores.clear();
    dicAnimalLines = std::make_shared<vb::Dictionary>();
    rsScores = newRecordset({{"LSIDNo", jet::ado::adInteger},        {"Score", jet::ado::adDouble},
                             {"LastScore", jet::ado::adDouble},      {"ScoreDate", jet::ado::adVarChar},
                             {"ScoreDateSort", jet::ado::adInteger}, {"ScoreMonth", jet::ado::adInteger},
                             {"CalvedMonth", jet::ado::adInteger},   {"LactationPeriod", jet::ado::adInteger},
                             {"LactationMonth", jet::ado::adInteger}, {"LactationNumber", jet::ado::adInteger},
                             {"LactLactationNumber", jet::ado::adInteger}, {"DaysCalved", jet::ado::adVarChar},
                             {"DaysCalvedSort", jet::ado::adInteger}, {"PrevDaysCalved", jet::ado::adVarChar},
                             {"PrevDaysCalvedSort", jet::ado::adInteger}, {"AgeDays", jet::ado::adInteger},
                             {"AgeMonths", jet::ado::adInteger},     {"Comment", jet::ado::adVarChar},
                             {"Calculated", jet::ado::adVarChar}});

    // Row 1 is the month of the working date; each next row a month earlier.
    std::vector<vb::Date> monthEnds(73);
    const vb::Date newest = vb::DateSerial(vb::Year(dtmWorkingDate), vb::Month(dtmWorkingDate) + 1, 0);
    for (int r = 1; r <= 72; ++r) {
        monthEnds[size_t(r)] = vb::DateSerial(vb::Year(newest), vb::Month(newest) - r + 2, 0);
        monthTable[size_t(r)][1] = monthEnds[size_t(r)].serial;
    }
    auto rowOf = [&newest](std::int32_t day) {
        return 1 + vb::DateDiff(QStringLiteral("m"), vb::Date(day), newest);
    };

    const std::vector<Animal> animals = SelectedAnimals(strSelectionQuery);
    const auto lactations = ReadLactations(strLSType);
    static const Lactations kNone;
    std::map<std::int32_t, size_t> indexOf;
    const std::int32_t today = static_cast<std::int32_t>(std::floor(dtmWorkingDate.serial));
    for (const Animal& a : animals) {
        indexOf[a.id] = stageScores.size();
        stageScores.push_back({a.id, {}});
        const auto l = lactations.find(a.id);
        const Lactations& lac = l == lactations.end() ? kNone : l->second;
        dicAnimalLines->SetItem(vb::Variant(a.id), DetailLine(a, lac.numberOn(today), true));
        // On the farm in a month: born by its end and not gone before its start.
        for (int r = 1; r <= 72; ++r) {
            const double end = monthEnds[size_t(r)].serial, start = monthEnds[size_t(r + 1 <= 72 ? r + 1 : r)].serial;
            if (a.dob > 0 && a.dob > end) continue;
            if (a.offFarm > 0 && a.offFarm <= (r < 72 ? start : end - 31)) continue;
            monthTable[size_t(r)][65] += 1;
        }
        // Months of lactation reached: the current lactation (rows 13 - k)
        // and the one before (rows 25 - k).
        std::int32_t calved = 0, before = 0;
        lac.numberOn(today, &calved, &before);
        auto reached = [&](std::int32_t from, int rowBase) {
            if (from <= 0) return;
            std::int32_t to = lac.endOf(from);
            if (to == 0 || to > today) to = today;
            if (a.offFarm > 0 && a.offFarm < to) to = a.offFarm;
            const int months = std::min(12, static_cast<int>((to - from) / 30.4375) + 1);
            for (int k = 1; k <= months; ++k) monthTable[size_t(rowBase - k)][68] += 1;
        };
        reached(calved, 13);
        reached(before, 25);
    }

    // The scores, by animal and date.
    QString sql = QStringLiteral("SELECT UseLSID, UseDate, UseQtyPerDay, UseDesc FROM Usage INNER JOIN Deadstock ON "
                                 "Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed = ") +
                  ulvshared::SqlQuote(strScoreItem) + QStringLiteral(" AND UseDate <= ") +
                  ulvshared::SqlDate(vb::Date(today)) + QStringLiteral(" ORDER BY UseLSID, UseDate");
    struct Score {
        std::int32_t id, day;
        double value;
        QString comment;
    };
    std::vector<Score> scores;
    {
        jet::RecordsetPtr rs = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        const bool hasComment = hasField(*rs, QStringLiteral("UseDesc"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t id = static_cast<std::int32_t>(vb::CLng((*rs)(QStringLiteral("UseLSID"))));
            if (!indexOf.count(id)) continue;
            scores.push_back({id, dayOf((*rs)(QStringLiteral("UseDate"))), vb::NzDbl((*rs)(QStringLiteral("UseQtyPerDay"))),
                              hasComment ? vb::NzStr((*rs)(QStringLiteral("UseDesc"))) : QString()});
        }
    }
    // The scale.
    double highest = 0, lowest = 99;
    for (const Score& s : scores) {
        highest = std::max(highest, s.value);
        lowest = std::min(lowest, s.value);
    }
    if (condition) {
        lngScaleMin = 1;
        lngScaleMax = highest > 5 ? 9 : 5;
    } else if (!scores.empty() && lowest >= 1) {
        lngScaleMin = 1;
        lngScaleMax = 5;
    } else {
        lngScaleMin = 0;
        lngScaleMax = 3;
    }

    const QStringList names{QStringLiteral("LSIDNo"),          QStringLiteral("Score"),
                            QStringLiteral("LastScore"),       QStringLiteral("ScoreDate"),
                            QStringLiteral("ScoreDateSort"),   QStringLiteral("ScoreMonth"),
                            QStringLiteral("CalvedMonth"),     QStringLiteral("LactationPeriod"),
                            QStringLiteral("LactationMonth"),  QStringLiteral("LactationNumber"),
                            QStringLiteral("LactLactationNumber"), QStringLiteral("DaysCalved"),
                            QStringLiteral("DaysCalvedSort"),  QStringLiteral("PrevDaysCalved"),
                            QStringLiteral("PrevDaysCalvedSort"), QStringLiteral("AgeDays"),
                            QStringLiteral("AgeMonths"),       QStringLiteral("Comment"),
                            QStringLiteral("Calculated")};
    std::map<std::int32_t, const Animal*> animalOf;
    for (const Animal& a : animals) animalOf[a.id] = &a;
    std::int32_t lastId = -1;
    double lastScore = 0;
    for (const Score& s : scores) {
        if (s.id != lastId) {
            lastId = s.id;
            lastScore = s.value;
        }
        const Animal& a = *animalOf[s.id];
        const auto l = lactations.find(s.id);
        const Lactations& lac = l == lactations.end() ? kNone : l->second;
        std::int32_t calved = 0, before = 0;
        const int lactNo = lac.numberOn(s.day, &calved, &before);
        const int scoreRow = rowOf(s.day);
        const int cls = ScoreClass(s.value, condition, lngScaleMin, lngScaleMax);
        if (scoreRow >= 1 && scoreRow <= 72) monthTable[size_t(scoreRow)][size_t(2 + cls)] += 1;
        int stage = 0, lactMonth = 0, calvedRow = 0;
        if (calved > 0) {
            lactMonth = std::min(12, static_cast<int>((s.day - calved) / 30.4375) + 1);
            stage = lac.dryOn(s.day, calved) ? 1 : StageOfMonth(lactMonth);
            calvedRow = rowOf(calved);
            // Months of the current lactation and of the one before.
            const int current = lac.numberOn(today);
            const int base = lactNo == current ? 13 : (lactNo == current - 1 ? 25 : 0);
            if (base > 0 && stage != 1) monthTable[size_t(base - lactMonth)][size_t(11 + cls)] += 1;
            if (calvedRow >= 1 && calvedRow <= 72) {
                static const int kBlock[] = {0, 56, 20, 29, 38, 47};
                monthTable[size_t(calvedRow)][size_t(kBlock[stage] + cls)] += 1;
                StageScore st;
                st.score = s.value;
                st.date = shortDate(s.day);
                st.dateSort = s.day;
                st.lactNo = lactNo;
                st.daysCalved = QString::number(s.day - calved);
                st.daysCalvedSort = s.day - calved;
                st.ageDays = a.dob > 0 ? s.day - a.dob : 0;
                st.ageMonths = a.dob > 0 ? vb::DateDiff(QStringLiteral("m"), vb::Date(a.dob), vb::Date(s.day)) : 0;
                stageScores[indexOf[s.id]].second[(calvedRow - 1) * 5 + stage - 1] = st;
            }
        }
        const long ageDays = a.dob > 0 ? s.day - a.dob : 0;
        const long ageMonths = a.dob > 0 ? vb::DateDiff(QStringLiteral("m"), vb::Date(a.dob), vb::Date(s.day)) : 0;
        rsScores->AddNew(names, vb::VariantArray{
                                    vb::Variant(s.id), vb::Variant(s.value), vb::Variant(lastScore),
                                    vb::Variant(shortDate(s.day)), vb::Variant(s.day), vb::Variant(scoreRow),
                                    vb::Variant(calvedRow), vb::Variant(stage), vb::Variant(lactMonth),
                                    vb::Variant(lactNo), vb::Variant(lactNo),
                                    vb::Variant(calved > 0 ? QString::number(s.day - calved) : QString()),
                                    vb::Variant(calved > 0 ? s.day - calved : -1),
                                    vb::Variant(before > 0 ? QString::number(s.day - before) : QString()),
                                    vb::Variant(before > 0 ? s.day - before : -1), vb::Variant(static_cast<std::int32_t>(ageDays)),
                                    vb::Variant(static_cast<std::int32_t>(ageMonths)), vb::Variant(s.comment),
                                    vb::Variant(QString())});
        lastScore = s.value;
    }
    if (rsScores->RecordCount() > 0) rsScores->MoveFirst();
}

} // namespace Xav_Functions_Vorlen
