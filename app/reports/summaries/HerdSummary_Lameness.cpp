// The herd's mobility scoring occasions and the lameness action list built on
// them: each selected cow's lameness status walked over the occasions, her
// scores on the four newest, her lameness cases and feet, her current yield,
// her last mastitis case and her current udder-health status.
#include "app/reports/summaries/HerdSummaryCases.h"

#include "app/Globals.h"
#include "app/reports/summaries/SummaryFields.h"
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

namespace Xav_Functions_Vorlen {

namespace {

// Stands for "no score" wherever a score is kept. It is greater than 1, so a test such as
// lastScore > 1 takes a missed occasion for a lame score unless the sentinel is ruled out first;
// in an ascending sort it puts missed scores last.
constexpr double kMissed = 99999;

// The stock type's condition on a text column: "X*" for a one-letter type,
// the type itself otherwise.
QString typeCondition(const QString& column, const QString& strSTType)
{
    const QString t = strSTType.trimmed();
    // A type of one letter, or an empty one, takes the wildcard branch; two characters or more
    // must match the column exactly. The type is trimmed first, so padding does not change the
    // branch.
    if (t.size() <= 1)
        return column + QStringLiteral(" LIKE ") + ulvshared::SqlQuote(stocksql::LikeLiteral(t) + QLatin1Char('*'));
    return column + QStringLiteral(" = ") + ulvshared::SqlQuote(t);
}

using summarydata::DayOf;

// A cow's on-farm periods from her arrivals (B, P) and departures (Y, Z),
// in date order: a departure ends the open period.
struct LamenessPeriod {
    // Both ends are whole day serials and both days count as on the farm.
    std::int32_t arrival = 0;
    std::int32_t departure = 0;   // 0: still on the farm
};
using PeriodMap = std::map<std::int32_t, std::vector<LamenessPeriod>>;

// Reads the movements of one stock type into periods per animal. A date serial of 0 or less means
// no limit, which is how the callers here use it, so departures after the last occasion are read
// as well.
PeriodMap readPeriods(jet::Database& db, const QString& strSTType, vb::Date dtmNotAfter)
{
    QString sql = QStringLiteral("SELECT MoveLSID, MoveDate, MoveIDType FROM Movements WHERE MoveType = 'M' AND (") +
                  QStringLiteral("MoveIDType LIKE 'B*' OR MoveIDType LIKE 'P*' OR MoveIDType LIKE 'Y*' OR "
                                 "MoveIDType LIKE 'Z*') AND ") +
                  typeCondition(QStringLiteral("MoveLSIDType"), strSTType);
    if (dtmNotAfter.serial > 0) sql += QStringLiteral(" AND MoveDate <= ") + ulvshared::SqlDate(dtmNotAfter);
    // The pairing below looks at the animal's last period alone, so the rows must arrive in date
    // order within each animal.
    sql += QStringLiteral(" ORDER BY MoveLSID, MoveDate");
    PeriodMap out;
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    const jet::Field& idField = rs->Fields(QStringLiteral("MoveLSID"));
    const jet::Field& dateField = rs->Fields(QStringLiteral("MoveDate"));
    const jet::Field& typeField = rs->Fields(QStringLiteral("MoveIDType"));
    for (; !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t lsid = vb::CLng(idField.Value());
        const std::int32_t day = DayOf(dateField.Value());
        const QString kind = vb::NzStr(typeField.Value()).left(1).toUpper();
        // This creates the animal's entry even when her first movement is a departure, so an
        // animal can be in the map with an empty list. Callers must test for that before they use
        // back().
        auto& periods = out[lsid];
        if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
            // An arrival opens a new period even if the one before it is still open; the later
            // departure then closes the newest of them.
            periods.push_back(LamenessPeriod{day, 0});
        } else if (!periods.empty() && periods.back().departure == 0) {
            // A departure with no open period is dropped. Arrivals on days 100 and 300 with a
            // departure on day 200 give {100, 200} and {300, 0}.
            periods.back().departure = day;
        }
    }
    return out;
}

// Tests all her periods, since a cow may leave and return, with both end days included: for {100,
// 200}, days 100 and 200 are on the farm and day 201 is not.
bool onFarm(const std::vector<LamenessPeriod>& periods, std::int32_t day)
{
    return std::any_of(periods.begin(), periods.end(), [day](const LamenessPeriod& p) {
        return p.arrival <= day && (p.departure == 0 || p.departure >= day);
    });
}

// The remembered stock type of the occasions dictionary.
QString& rememberedType()
{
    // Lives as long as the program and is shared by all calls of GetMobilityScoreSessions, which
    // compares it with the requested type to decide whether the dictionary it was handed can be
    // kept.
    static QString type;
    return type;
}

// One dated happening in a cow's life, as both list builders walk it. BuildMobilityData fills the
// kind, day, order and value alone, and for a lameness event it puts the lesion code in value.
struct CowEvent {
    std::int32_t day = 0;
    int order = 0;        // within a day: calving, lameness, score, mastitis, recording, drying-off
    QChar kind;           // B, L, 1, Z, R (recording), D
    double value = 0;     // score, or the recording's yield
    bool counts = true;   // a mastitis event that is a case (UseAddInfo1 0)
    QString feet;         // lameness: "FR/FL/HR/HL" or "UK"
};

// The position in the string is the rank within a day. Calving comes first so that a lameness
// case, score or mastitis case of the same day falls into the new lactation; an unknown kind ranks
// 9, after the rest.
int dayOrder(QChar kind)
{
    static const QString order = QStringLiteral("BL1ZRD");
    const int i = order.indexOf(kind);
    return i < 0 ? 9 : i;
}

QString scoreText(double x)
{
    // Six significant digits without trailing zeros: 2.0 becomes "2" and 2.5 becomes "2.5".
    // "Missing" has seven characters, the width of the score columns.
    return x == kMissed ? QStringLiteral("Missing") : QString::number(x, 'g', 6);
}

} // namespace

// ---- Mobility states -------------------------------------------------------------------------------

void MobilityState::Scored(double x)
{
    // Moves the state on by one score. Scores of 0, 2, 2, 1, 1 on successive occasions give S, N
    // (lame after sound), C (lame again), U (a 1 straight after a 2) and S (a 1 after a 1). The
    // old status is copied first because it becomes previous at the end.
    const QChar cur = status, prev = previous;
    const bool lastMissed = lastScore == kMissed;
    auto wasLame = [](QChar s) { return s == QLatin1Char('N') || s == QLatin1Char('C') || s == QLatin1Char('L'); };
    QChar next;
    if (x < 1) {
        next = QLatin1Char('S');
    } else if (x == 1) {
        // A score of exactly 1 is judged by what came before it. The missed case is tested first
        // because the sentinel would pass as a score above 1; after a miss, the status from before
        // the miss decides instead.
        if (!lastMissed) next = lastScore > 1 ? QLatin1Char('U') : QLatin1Char('S');
        else next = wasLame(prev) ? QLatin1Char('U') : QLatin1Char('S');
    } else if (first) {
        // From here the score is above 1. A first score has no history to call it new or chronic,
        // so it is plainly lame.
        next = QLatin1Char('L');
    } else if (cur == QLatin1Char('S')) {
        next = QLatin1Char('N');
    } else if (wasLame(cur)) {
        next = QLatin1Char('C');
    } else if (!lastMissed) {
        // The status was uncertain although the last occasion was scored, so the run of lame
        // scores was already broken and she starts again as lame.
        next = QLatin1Char('L');
    } else {
        // After one miss, previous still holds the status from before it, so lame, miss, lame
        // gives C. After two misses in a row previous is itself U, and the same lame score gives
        // L.
        next = wasLame(prev) ? QLatin1Char('C') : QLatin1Char('L');
    }
    previous = cur;
    status = next;
    lastScore = x;
    first = false;
}

// Shifts the status back one place and forgets the last score. The flag for a first score is left
// as it is, so misses before her first score do not use it up; BuildMobilityData clears it itself.
void MobilityState::Missed()
{
    previous = status;
    status = QLatin1Char('U');
    lastScore = kMissed;
}

// The longest text, "Uncertain", just fills the nine characters of the CurrentLameStatus column,
// so a longer one needs a wider column. A status outside the four listed letters reads as sound.
QString LameStatusText(QChar status)
{
    switch (status.unicode()) {
    case 'C': return QStringLiteral("Chronic");
    case 'N': return QStringLiteral("New Lame");
    case 'L': return QStringLiteral("Lame");
    case 'U': return QStringLiteral("Uncertain");
    default: return QStringLiteral("Sound");
    }
}

// Ranks the worst status lowest, because the action list is sorted ascending on this number and
// chronic cows are to come first.
std::int32_t LameStatusSort(QChar status)
{
    switch (status.unicode()) {
    case 'C': return 0;
    case 'N': return 1;
    case 'L': return 2;
    case 'U': return 3;
    default: return 4;
    }
}

// ---- Scoring occasions ----------------------------------------------------------------------------

void GetMobilityScoreSessions(vb::DictionaryPtr& dicSessions, const QString& strSTType, bool blnReset,
                              std::int32_t& lngLatest, std::int32_t& lngCoverage, vb::Date dtmLimit, bool blnCheck)
{
    // Set before the early returns, so the caller gets the percentage on every path. The filter at
    // the end of this function has its own 50, and the two must be changed together.
    lngCoverage = 50;
    // Clears the dictionary and the remembered type together, so the next call reads the database
    // again. lngLatest keeps the caller's value.
    if (blnReset) {
        dicSessions.reset();
        rememberedType().clear();
        return;
    }
    // The dictionary is kept while the type is the same. The limit and blnCheck take no part in
    // this test, so a caller that changes either must reset first; lngLatest is not set on this
    // path.
    if (dicSessions && strSTType == rememberedType()) return;
    rememberedType() = strSTType;
    dicSessions = std::make_shared<vb::Dictionary>();
    // Stays 0 if no day turns out to be an occasion.
    lngLatest = 0;
    jet::Database& db = *xavora::g->DBDll;

    // Scores by day.
    QString scoreWhere = QStringLiteral("Deadstock.DSFixed = '1' AND ") + typeCondition(QStringLiteral("UseLSIDType"), strSTType);
    if (dtmLimit.serial > 0) scoreWhere += QStringLiteral(" AND UseDate <= ") + ulvshared::SqlDate(dtmLimit);
    // The ordered map matters twice: each cow's walk below moves forward through the days, and the
    // last day accepted at the end is the newest.
    std::map<std::int32_t, std::array<std::int32_t, 2>> counts;   // day to {scores, eligible}
    std::map<std::int32_t, std::vector<std::int32_t>> scoredDays; // cow to her score days
    {
        // The scores are reached through their item, in no order: a day's
        // count and a cow's list of days are all that is read of them.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                           "Deadstock.DSIDNo WHERE ") + scoreWhere,
            jet::dbOpenSnapshot);
        const jet::Field& idField = rs->Fields(QStringLiteral("UseLSID"));
        const jet::Field& dateField = rs->Fields(QStringLiteral("UseDate"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t day = DayOf(dateField.Value());
            ++counts[day][0];
            scoredDays[vb::CLng(idField.Value())].push_back(day);
        }
    }
    // Leaves an empty dictionary and the remembered type behind, so a repeated call for the same
    // type returns without reading again.
    if (counts.empty()) return;

    // Each cow's lactations (a calving to the next drying-off, or to the day
    // before the next calving, or open) and on-farm periods.
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> lactations;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(
            // The animals are tested by their list ("+ 0" keeps the planner
            // from reading every usage row through the animal index; the
            // calvings and drying-offs are reached through their items).  An
            // animal number names one animal, so no row is added or dropped.
            QStringLiteral("SELECT UseLSID, UseDate, DSFixed FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                           "Deadstock.DSIDNo WHERE "
                           "Deadstock.DSFixed IN ('B', 'D') AND Usage.UseDSID IN (SELECT DSIDNo FROM Deadstock "
                           "WHERE DSFixed IN ('B', 'D')) AND Usage.UseLSID + 0 IN (SELECT LSIDNo FROM Livestock "
                           "WHERE LSDeleteInd <> 'R') AND ") +
                typeCondition(QStringLiteral("UseLSIDType"), strSTType) +
                QStringLiteral(" ORDER BY UseLSID + 0, UseDate, iif(Deadstock.DSFixed = 'B', 0, 1)"),
            jet::dbOpenSnapshot);
        const jet::Field& idField = rs->Fields(QStringLiteral("UseLSID"));
        const jet::Field& dateField = rs->Fields(QStringLiteral("UseDate"));
        const jet::Field& kindField = rs->Fields(QStringLiteral("DSFixed"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            // Builds {first day, last day} pairs, with 0 as the last day of an open lactation.
            // Calvings on days 100 and 480 with a drying-off on day 400 give {100, 400} and {480,
            // 0}; without the drying-off the first becomes {100, 479}.
            auto& lacts = lactations[vb::CLng(idField.Value())];
            const std::int32_t day = DayOf(dateField.Value());
            const bool calving = vb::NzStr(kindField.Value()) == QLatin1String("B");
            if (calving) {
                // Two calving rows on one day leave a pair that ends the day before it starts,
                // such as {100, 99}. No occasion can fall inside it, so the cow is still counted
                // once.
                if (!lacts.empty() && lacts.back().second == 0) lacts.back().second = day - 1;
                lacts.emplace_back(day, 0);
            } else if (!lacts.empty() && lacts.back().second == 0) {
                // A drying-off with no open lactation is ignored. The query sorts a calving before
                // a drying-off on the same day, so the drying-off then closes the lactation just
                // opened.
                lacts.back().second = day;
            }
        }
    }
    // Without a lactation no cow can be eligible, so there would be nothing to measure the
    // coverage against.
    if (lactations.empty()) {
        dicSessions->RemoveAll();
        return;
    }
    const PeriodMap periods = readPeriods(db, strSTType, vb::Date());

    // Each cow walks the occasions with her stays and lactations: stays and
    // lactations that ended before an occasion are passed, and with none
    // left she is finished.
    for (const auto& [lsid, lacts] : lactations) {
        const auto p = periods.find(lsid);
        // A cow without movements is not counted as eligible on any day.
        if (p == periods.end()) continue;
        const std::vector<LamenessPeriod>& stays = p->second;
        const auto own = scoredDays.find(lsid);
        // Neither index goes back. That is enough because the days, the stays and the lactations
        // all run in ascending order.
        std::size_t si = 0, li = 0;
        for (auto& [day, c] : counts) {
            while (si < stays.size() && stays[si].departure != 0 && stays[si].departure < day) ++si;
            // Later occasions lie further on still, so once her stays are used up none of them can
            // count her.
            if (si >= stays.size()) break;
            while (li < lacts.size() && lacts[li].second != 0 && lacts[li].second < day) ++li;
            if (li >= lacts.size()) break;
            const LamenessPeriod& stay = stays[si];
            const auto& lact = lacts[li];
            // Only the starts need testing, as the two loops above have already passed whatever
            // ended before this day. With a stay from day 50 and a lactation from day 100, an
            // occasion on day 90 does not count her.
            const bool eligible = stay.arrival <= day && lact.first <= day;
            if (eligible) {
                ++c[1];
            } else if (blnCheck && own != scoredDays.end() &&
                       std::find(own->second.begin(), own->second.end(), day) != own->second.end()) {
                // The day's count was made from all score rows. With blnCheck set, a scored cow
                // found not yet arrived or between lactations on that day takes one off it again.
                --c[0];
            }
        }
    }
    for (const auto& [day, c] : counts) {
        // A day is an occasion when at least half the eligible cows were scored: 40 of 80 is 50
        // percent and stays, 39 of 80 is 48.75 and goes. The test for eligible cows comes first to
        // keep the division from dividing by zero.
        if (c[1] <= 0 || 100.0 * c[0] / c[1] < 50) continue;
        // The key is the day serial and the item holds the scores and the eligible cows, in that
        // order. Both list builders below read the keys alone.
        dicSessions->SetItem(vb::Variant(day), vb::Variant(vb::VariantArray{vb::Variant(c[0]), vb::Variant(c[1])}));
        lngLatest = day;
    }
}

// ---- The lameness action list ---------------------------------------------------------------------

void BuildLamenessStatusList(const QString& strAniSelectQuery, vb::DictionaryPtr& dicSessions,
                             std::shared_ptr<jet::ado::Recordset>& rsList, vb::DictionaryPtr& /*dicReportData*/,
                             vb::Variant& vntScoringDates, const QString& strSTType, vb::Date dtmLimit,
                             const QString& /*strUnused*/, jet::RecordsetPtr& rsAnimals)
{
    using namespace jet::ado;
    // Created, given its fields and opened before any early return, so the caller gets an open
    // recordset even when it has no rows.
    rsList = std::make_shared<Recordset>();
    {
        Fields& f = rsList->Fields();
        // Many text columns have a numeric twin ending in Sort, because text would put "100"
        // before "20". The row code near the end of this function fills the fields by these names.
        f.Append(QStringLiteral("LSIDNo"), adBigInt);
        f.Append(QStringLiteral("Code"), adVarWChar, 6);
        f.Append(QStringLiteral("CodeSort"), adVarWChar, 8);
        f.Append(QStringLiteral("Name"), adVarWChar, 40);
        f.Append(QStringLiteral("NameSort"), adVarWChar, 40);
        f.Append(QStringLiteral("LactNo"), adBigInt);
        f.Append(QStringLiteral("DaysInMilk"), adVarWChar, 10);
        f.Append(QStringLiteral("DaysInMilkSort"), adBigInt);
        f.Append(QStringLiteral("LameCases"), adBigInt);
        f.Append(QStringLiteral("LameQuarters"), adVarWChar, 11);
        f.Append(QStringLiteral("LameLastLactation"), adVarWChar, 3);
        f.Append(QStringLiteral("LastScoreLastLact"), adVarWChar, 7);
        f.Append(QStringLiteral("LastScoreLastLactSort"), adBigInt);
        f.Append(QStringLiteral("ScoreOver2Count"), adBigInt);
        for (const char* s : {"ScoreMinus3", "ScoreMinus2", "ScoreMinus1", "ScoreCurrent"}) {
            f.Append(QString::fromLatin1(s), adVarWChar, 7);
            f.Append(QString::fromLatin1(s) + QStringLiteral("Sort"), adDouble);
        }
        f.Append(QStringLiteral("CurrentYield"), adVarWChar, 10);
        f.Append(QStringLiteral("CurrentYieldSort"), adSingle);
        f.Append(QStringLiteral("CurrentLameStatus"), adVarWChar, 9);
        f.Append(QStringLiteral("CurrentLameSort"), adBigInt);
        f.Append(QStringLiteral("CurrentUdderHealthStatus"), adVarWChar, 10);
        f.Append(QStringLiteral("LastMastitisDate"), adVarWChar, 8);
        f.Append(QStringLiteral("LastMastitisDateSort"), adBigInt);
        f.Append(QStringLiteral("Sort"), adVarWChar, 1);
        f.Append(QStringLiteral("SubSort1"), adVarWChar, 8);
        f.Append(QStringLiteral("SubSort2"), adSingle);
    }
    // The fields must all be appended before this, since ADO does not let a recordset built in
    // memory gain fields once it is open.
    rsList->Open();

    // The occasions up to the limit, oldest first; the four newest numbered
    // 1 (the newest) to 4.
    std::vector<std::int32_t> occasions;
    // A null dictionary is treated as having no occasions.
    if (dicSessions)
        for (const vb::Variant& key : dicSessions->Keys()) {
            const std::int32_t day = vb::CLng(key);
            if (dtmLimit.serial <= 0 || day <= std::floor(dtmLimit.serial)) occasions.push_back(day);
        }
    // The walk below depends on ascending days, so the order of the dictionary's keys is not
    // relied on.
    std::sort(occasions.begin(), occasions.end());
    // Element 0 is a filler that lets the index match the occasion's number, so the array holds
    // five elements at most. With two occasions it is {0, newest, the one before}.
    vb::VariantArray dates{vb::Variant(0)};
    for (auto it = occasions.rbegin(); it != occasions.rend() && dates.size() <= 4; ++it)
        dates.push_back(vb::Variant(vb::Date(double(*it))));
    vntScoringDates = vb::Variant(dates);
    // The caller then has an empty list and a dates array with the filler alone; rsAnimals is left
    // as it was passed in.
    if (occasions.empty()) return;
    const std::int32_t newest = occasions.back();
    const std::size_t n = occasions.size();

    jet::Database& db = *xavora::g->DBDll;
    // Brackets let the query's name contain spaces or other characters Jet would not take in a
    // bare name.
    const QString selection = QStringLiteral("[") + modOZRI_Indices::detail::PlainObjectName(strAniSelectQuery) +
                              QStringLiteral("]");
    rsAnimals = db.OpenRecordset(QStringLiteral("SELECT XLSIDNo AS LSIDNo, XLSName AS LSName, XLSNameSort AS "
                                                "LSNameSort, XLSMgtCode AS LSMgtCode, XLSMgtCodeSort AS LSMgtCodeSort "
                                                "FROM ") +
                                     selection + QStringLiteral(" ORDER BY XLSIDNo"),
                                 jet::dbOpenSnapshot);

    // Every cow's events up to the newest occasion, by day and kind.
    std::map<std::int32_t, std::vector<CowEvent>> events;
    {
        // Reads the events of the whole stock type, not just the selected cows; the others are
        // never looked up. Nothing after the newest occasion is needed, as the walk stops there.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate, DSFixed, UseQtyPerDay, UseAddInfo1, UseQuarterFR, UseQuarterFL, "
                           "UseQuarterBR, UseQuarterBL FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                           "Deadstock.DSIDNo WHERE Deadstock.DSFixed IN ('B', 'D', '1', 'L', 'Z') AND ") +
                typeCondition(QStringLiteral("UseLSIDType"), strSTType) + QStringLiteral(" AND UseDate <= ") +
                ulvshared::SqlDate(vb::Date(double(newest))),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            CowEvent e;
            e.day = DayOf((*rs)(QStringLiteral("UseDate")));
            // The condition on DSFixed rules out null and empty values, so there is a first
            // character to take.
            e.kind = vb::NzStr((*rs)(QStringLiteral("DSFixed"))).left(1).at(0);
            e.order = dayOrder(e.kind);
            e.value = vb::NzDbl((*rs)(QStringLiteral("UseQtyPerDay")));
            // Looked at for mastitis events alone; in the walk, one that is not a case leaves her
            // last mastitis date unchanged.
            e.counts = vb::NzDbl((*rs)(QStringLiteral("UseAddInfo1"))) == 0;
            if (e.kind == QLatin1Char('L')) {
                QStringList feet;
                // The udder quarter fields double as feet for lameness, with the back quarters
                // read as hind feet. All four give "FR/FL/HR/HL", the 11 characters the
                // LameQuarters column allows.
                for (const auto& [field, foot] : {std::pair{"UseQuarterFR", "FR"}, std::pair{"UseQuarterFL", "FL"},
                                                  std::pair{"UseQuarterBR", "HR"}, std::pair{"UseQuarterBL", "HL"}})
                    if (vb::NzDbl((*rs)(QString::fromLatin1(field))) > 0) feet << QString::fromLatin1(foot);
                e.feet = feet.isEmpty() ? QStringLiteral("UK") : feet.join(QLatin1Char('/'));
            }
            events[vb::CLng((*rs)(QStringLiteral("UseLSID")))].push_back(e);
        }
        // Milk recordings join the same event lists, so the walk sees them in date order with the
        // rest. There is no stock type condition here; rows of animals outside the selection are
        // simply not looked up.
        jet::RecordsetPtr milk = db.OpenRecordset(
            QStringLiteral("SELECT MALSID, MADate, MAQty1 + MAQty2 + MAQty3 AS Yield FROM MilkAn WHERE MADate <= ") +
                ulvshared::SqlDate(vb::Date(double(newest))),
            jet::dbOpenSnapshot);
        for (; !milk->EOF_(); milk->MoveNext()) {
            CowEvent e;
            e.day = DayOf((*milk)(QStringLiteral("MADate")));
            e.kind = QLatin1Char('R');
            e.order = dayOrder(e.kind);
            e.value = vb::NzDbl((*milk)(QStringLiteral("Yield")));
            events[vb::CLng((*milk)(QStringLiteral("MALSID")))].push_back(e);
        }
        // Neither query is ordered and the milk rows are appended last, so this sort is what makes
        // the walk correct. Being stable, it keeps the order read for events of the same day and
        // kind.
        for (auto& [lsid, list] : events)
            std::stable_sort(list.begin(), list.end(), [](const CowEvent& a, const CowEvent& b) {
                return a.day != b.day ? a.day < b.day : a.order < b.order;
            });
    }
    const PeriodMap periods = readPeriods(db, strSTType, vb::Date());

    // Her current udder-health status from a run at the newest occasion.
    vb::DictionaryPtr dicMonthly, dicMap;
    {
        // The call fills dicMonthly with an array per cow and dicMap with the positions in that
        // array; the other results are not used here.
        std::int32_t lastYear = 0, last3 = 0;
        bool noRecordings = false;
        modOZRI_Indices::ProcessUdderHealthIndices(QStringLiteral("BASEDETAIL"), vb::Date(double(newest)), strSTType,
                                                   strAniSelectQuery, false, false, false, QString(), QString(), 22,
                                                   false, false, lastYear, last3, false, false, dicMonthly, dicMap,
                                                   nullptr, noRecordings);
    }
    const vb::Variant* statusPos = dicMap ? dicMap->Find(QStringLiteral("CurrentStatus")) : nullptr;
    // Gives an empty text if the dictionaries, the cow or the position are missing, so a cow
    // without udder data still gets her row. The text is cut to the column's 10 characters.
    auto udderStatus = [&](std::int32_t lsid) {
        if (!dicMonthly || !statusPos) return QString();
        const vb::Variant* item = dicMonthly->Find(vb::Variant(lsid));
        if (!item || !item->IsArray()) return QString();
        const auto& cowMonths = item->ArrayRef();
        const std::size_t pos = std::size_t(vb::CLng(*statusPos));
        return pos < cowMonths.size() ? cowMonths[pos].ToString().left(10).trimmed() : QString();
    };

    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        const std::int32_t lsid = vb::CLng((*rsAnimals)(QStringLiteral("LSIDNo")));
        const auto p = periods.find(lsid);
        // An empty list means she has departures but no arrival, and back() below needs at least
        // one period.
        if (p == periods.end() || p->second.empty()) continue;
        const LamenessPeriod& last = p->second.back();
        // Only her last period decides whether she is listed. A cow that left on the day of the
        // newest occasion is kept; one that left the day before is not.
        if (last.departure != 0 && last.departure < newest) continue;

        MobilityState state;
        // The lactation number is the count of calving events read, not a figure taken from the
        // animal's record. Most of the other counters start again at each calving.
        std::int32_t lactNo = 0, lastCalved = 0, lameCases = 0, lameCasesBefore = 0, over2 = 0, lastMastitis = 0;
        std::int32_t lastScoreDay = 0;
        double lastScoreLastLact = 0, yield = 0;
        bool hasRecording = false;
        QString feet;
        // Runs parallel to the occasions and starts as missed throughout, so the walk need only
        // write the occasions at which she was scored.
        std::vector<double> scores(n, kMissed);
        // Lets a cow without events be walked through the same reference, with no copy of a list.
        static const std::vector<CowEvent> none;
        const auto ev = events.find(lsid);
        const std::vector<CowEvent>& list = ev == events.end() ? none : ev->second;
        // Carries on from one occasion to the next, so each event is handled once, at the first
        // occasion on or after its day.
        std::size_t e = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t day = occasions[i];
            bool scored = false;
            double x = 0;
            for (; e < list.size() && list[e].day <= day; ++e) {
                const CowEvent& v = list[e];
                switch (v.kind.unicode()) {
                // A calving starts the lactation's figures afresh. With two lameness cases before
                // it, lameCasesBefore becomes 2 and LameLastLactation reads "Yes"; a second
                // calving with no case in between turns it to "No".
                case 'B':
                    ++lactNo;
                    lastCalved = v.day;
                    feet.clear();
                    lastMastitis = 0;
                    over2 = 0;
                    hasRecording = false;
                    yield = 0;
                    lameCasesBefore = lameCases;
                    lameCases = 0;
                    // The score of the current occasion is applied after this loop, so this is
                    // still the result of the occasion before the calving, or the sentinel if she
                    // was missed there.
                    lastScoreLastLact = state.lastScore;
                    break;
                case 'L':
                    ++lameCases;
                    feet = v.feet;
                    break;
                case 'Z':
                    if (v.counts) lastMastitis = v.day;
                    break;
                case 'R':
                    hasRecording = true;
                    // Events come in date order, so the newest recording's yield is the one that
                    // remains.
                    yield = v.value;
                    break;
                case '1':
                    // The first score on the occasion's day is the one used; a second on the same
                    // day matches neither branch and is ignored.
                    if (v.day == day && !scored) {
                        scored = true;
                        x = v.value;
                    } else if (v.day > lastScoreDay && v.day != day) {
                        // Scores on days that are not occasions still count towards the scores
                        // over 2, once per day, but leave the mobility status alone.
                        if (v.value > 2) ++over2;
                        lastScoreDay = v.day;
                    }
                    break;
                default:
                    break;
                }
            }
            // A score dated outside her periods on the farm counts as a missed occasion. This
            // comes after the event loop, so a calving on the same day has already cleared the
            // counters that the score then adds to.
            if (scored && onFarm(p->second, day)) {
                state.Scored(x);
                lastScoreDay = day;
                if (x > 2) ++over2;
                scores[i] = x;
            } else {
                // scores[i] already holds the sentinel, so only the state has to move on.
                state.Missed();
            }
        }

        auto set = [&](const char* field, const vb::Variant& v) { rsList->Fields(QString::fromLatin1(field)) = v; };
        rsList->AddNew();
        set("LSIDNo", vb::Variant(lsid));
        set("Code", (*rsAnimals)(QStringLiteral("LSMgtCode")));
        set("CodeSort", (*rsAnimals)(QStringLiteral("LSMgtCodeSort")));
        set("Name", (*rsAnimals)(QStringLiteral("LSName")));
        set("NameSort", (*rsAnimals)(QStringLiteral("LSNameSort")));
        set("LactNo", vb::Variant(lactNo));
        // The day of calving is day 1: calved on day 45000 with the newest occasion on day 45009
        // gives 10 days in milk. Without a calving the text is blank and its sort value 0.
        const bool calved = lastCalved > 0 && lastCalved <= newest;
        set("DaysInMilk", vb::Variant(calved ? QString::number(newest - lastCalved + 1) : QString()));
        set("DaysInMilkSort", vb::Variant(calved ? newest - lastCalved + 1 : 0));
        set("LameCases", vb::Variant(lameCases));
        set("LameQuarters", vb::Variant(lameCases > 0 ? feet : QString()));
        set("LameLastLactation", vb::Variant(lameCasesBefore > 0 ? QStringLiteral("Yes") : QStringLiteral("No")));
        set("LastScoreLastLact", vb::Variant(scoreText(lastScoreLastLact)));
        set("LastScoreLastLactSort", vb::Variant(static_cast<std::int32_t>(lastScoreLastLact)));
        set("ScoreOver2Count", vb::Variant(over2));
        // Newest first, so index k is the occasion k places before the newest, found at scores[n -
        // 1 - k].
        const char* const names[] = {"ScoreCurrent", "ScoreMinus1", "ScoreMinus2", "ScoreMinus3"};
        for (std::size_t k = 0; k < 4; ++k) {
            const QString name = QString::fromLatin1(names[k]);
            // With two occasions, k = 0 and 1 read scores[1] and scores[0], while k = 2 and 3 have
            // no occasion. Those get a blank text, to tell them from "Missing", though both sort
            // as missed.
            const bool there = k < n;
            const double x = there ? scores[n - 1 - k] : kMissed;
            rsList->Fields(name) = vb::Variant(there ? scoreText(x) : QString());
            rsList->Fields(name + QStringLiteral("Sort")) = vb::Variant(x);
        }
        set("CurrentYield", vb::Variant(hasRecording ? vb::Format(vb::Variant(yield), QStringLiteral("###0.0")) : QString()));
        set("CurrentYieldSort", vb::Variant(static_cast<float>(hasRecording ? yield : 0)));
        set("CurrentLameStatus", vb::Variant(LameStatusText(state.status)));
        set("CurrentLameSort", vb::Variant(LameStatusSort(state.status)));
        set("CurrentUdderHealthStatus", vb::Variant(udderStatus(lsid)));
        set("LastMastitisDate",
            vb::Variant(lastMastitis ? vb::Format(vb::Variant(vb::Date(double(lastMastitis))), QStringLiteral("dd/mm/yy"))
                                     : QString()));
        set("LastMastitisDateSort", vb::Variant(lastMastitis));
        set("Sort", vb::Variant(QString()));
        set("SubSort1", (*rsAnimals)(QStringLiteral("LSMgtCodeSort")));
        set("SubSort2", vb::Variant(static_cast<float>(scores[n - 1])));
        rsList->Update();
    }
    // The walk left the animals at their end, so they are put back to the first row for the
    // caller. An empty recordset has no row to move to, hence the test.
    if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) rsAnimals->MoveFirst();
    // Worst status first, then by management code; the score decides only between rows equal in
    // both.
    rsList->setSort(QStringLiteral("CurrentLameSort,CodeSort,ScoreCurrentSort"));
}

// ---- The mobility analysis's score records ---------------------------------------------------------

QString LesionAbbreviation(const QString& strFullDescription)
{
    // "Sole Ulcer" gives "SU". Skipping empty parts means doubled spaces leave no empty word,
    // which would have no first character; an empty description gives an empty text.
    QString out;
    for (const QString& word : strFullDescription.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out += word.at(0).toUpper();
    return out;
}

bool CuredOnSound(QChar cur, QChar prev, double last)
{
    // Takes the state as it was before the sound score. Lame, miss, sound is a cure: the status is
    // U, the last score is the sentinel and prev is still lame. The sentinel is tested first
    // because it would also pass as above 1.
    auto lame = [](QChar s) { return s == QLatin1Char('N') || s == QLatin1Char('C') || s == QLatin1Char('L'); };
    if (lame(cur)) return true;
    if (cur != QLatin1Char('U')) return false;
    return last == kMissed ? lame(prev) : last > 1;
}

void BuildMobilityData(const QString& strAniSelectQuery, vb::DictionaryPtr& dicSessions,
                       std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                       double& dblMissingScore, vb::DictionaryPtr& dicOccasionDates, vb::Date dtmLimit,
                       const QString& /*strUnused*/, jet::RecordsetPtr* rsAnimalsOut)
{
    using namespace jet::ado;
    // Hands the sentinel to the caller, who needs it to tell missed scores from real ones in the
    // Score and LastScore columns.
    dblMissingScore = kMissed;
    dicOccasionDates = std::make_shared<vb::Dictionary>();
    dicAnimalLines = std::make_shared<vb::Dictionary>();
    std::vector<std::vector<vb::Variant>> rows;
    // Called once on each way out, so rsScores is set even with no rows; it moves the rows away,
    // so nothing may be added afterwards. Rows are matched to columns by position, so a new column
    // must be added here and at both places that push a row.
    auto finish = [&rows, &rsScores] {
        rsScores = Recordset::FromRows({{QStringLiteral("LSIDNo"), adBigInt},
                                        {QStringLiteral("MgtCodeSort"), adVarWChar, 8},
                                        {QStringLiteral("ScorePeriod"), adBigInt},
                                        {QStringLiteral("ScoreDate"), adDate},
                                        {QStringLiteral("ScoreDateSort"), adBigInt},
                                        {QStringLiteral("Score"), adDouble},
                                        {QStringLiteral("LastScoreDate"), adDate},
                                        {QStringLiteral("LastScoreDateSort"), adBigInt},
                                        {QStringLiteral("LastScore"), adDouble},
                                        {QStringLiteral("ScoreFlag"), adVarWChar, 1},
                                        {QStringLiteral("MobilityStatus"), adVarWChar, 1},
                                        {QStringLiteral("CureStatus"), adVarWChar, 1},
                                        {QStringLiteral("LameType"), adVarWChar, 10},
                                        {QStringLiteral("LactNo"), adBigInt},
                                        {QStringLiteral("LastCalvedLong"), adBigInt},
                                        {QStringLiteral("RecordType"), adVarWChar, 1}},
                                       std::move(rows), adLockOptimistic);
    };

    // Every occasion is numbered newest first; those after the limit are left
    // out (their numbers stay taken) and the 72 newest of the rest are walked.
    constexpr std::size_t kMostOccasions = 72;
    std::vector<std::int32_t> all;
    if (dicSessions)
        for (const vb::Variant& key : dicSessions->Keys()) all.push_back(vb::CLng(key));
    std::sort(all.begin(), all.end());
    struct Occasion {
        std::int32_t day;
        std::int32_t number;
    };
    std::vector<Occasion> occasions;   // oldest first
    // Counts down from the newest. With days 100, 200 and 300 and a limit of 250, day 300 is
    // skipped but keeps number 1, so day 200 is number 2 and day 100 number 3.
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::int32_t day = all[all.size() - 1 - k];
        if (dtmLimit.serial > 0 && day > std::floor(dtmLimit.serial)) continue;
        if (occasions.size() == kMostOccasions) break;
        occasions.push_back({day, std::int32_t(k + 1)});
        // Lets the caller turn a row's ScorePeriod back into its date.
        dicOccasionDates->SetItem(vb::Variant(std::int32_t(k + 1)), vb::Variant(vb::Date(double(day))));
    }
    // Collected newest first for the numbering, but the mobility states have to be built up from
    // the oldest on.
    std::reverse(occasions.begin(), occasions.end());
    if (occasions.empty()) {
        finish();
        return;
    }
    const std::int32_t newest = occasions.back().day;

    // The selected animals and their lines (name, name sort, code, code sort, sex, breed, 0).
    jet::RecordsetPtr rsAnimals;
    modOZRI_Indices::LoadSelectedAnimals(strAniSelectQuery, dicAnimalLines, rsAnimals);
    // Optional for the caller. It is not reached when there are no occasions, so the caller's
    // pointer is unchanged then.
    if (rsAnimalsOut) *rsAnimalsOut = rsAnimals;
    if (dicAnimalLines->Count() == 0) {
        finish();
        return;
    }

    // The lesions' short forms: the capitals of their descriptions' words.
    std::map<std::int32_t, QString> lesions;
    {
        CAniReports ani;
        auto rs = ani.GetLameLesionTypeRS(QStringLiteral("B"));
        if (rs && !(rs->BOF_() && rs->EOF_()))
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
                lesions[vb::CLng(rs->Fields(QStringLiteral("Code")).Value())] =
                    LesionAbbreviation(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()));
        // Set after the list is read, so -1 means "O" even if the list has an entry of its own for
        // it. Codes not found get the same letter.
        lesions[-1] = QStringLiteral("O");
    }
    auto lesionOf = [&lesions](std::int32_t code) {
        const auto it = lesions.find(code);
        return it == lesions.end() ? QStringLiteral("O") : it->second;
    };

    // Calvings, scores and lameness treatments of the cattle up to the newest occasion.
    jet::Database& db = *xavora::g->DBDll;
    std::map<std::int32_t, std::vector<CowEvent>> events;
    {
        // The selected animals' numbers (the lines' keys), for testing each
        // event row without hashing a variant.
        std::unordered_set<std::int32_t> selected;
        selected.reserve(std::size_t(dicAnimalLines->Count()));
        for (const vb::Variant& key : dicAnimalLines->Keys()) selected.insert(vb::CLng(key));
        // Fixed to cattle, as is the reading of the periods below. The selection is applied row by
        // row in the loop rather than in the query.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT UseLSID, UseDate, DSFixed, UseQtyPerDay, UseDSLoc FROM Usage INNER JOIN Deadstock "
                           "ON Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed IN ('B', '1', 'L') AND "
                           "UseLSIDType LIKE 'B*' AND UseDate <= ") +
                ulvshared::SqlDate(vb::Date(double(newest))),
            jet::dbOpenSnapshot);
        const jet::Field& idField = rs->Fields(QStringLiteral("UseLSID"));
        const jet::Field& dateField = rs->Fields(QStringLiteral("UseDate"));
        const jet::Field& kindField = rs->Fields(QStringLiteral("DSFixed"));
        const jet::Field& locField = rs->Fields(QStringLiteral("UseDSLoc"));
        const jet::Field& qtyField = rs->Fields(QStringLiteral("UseQtyPerDay"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            const std::int32_t lsid = vb::CLng(idField.Value());
            if (!selected.count(lsid)) continue;
            CowEvent e;
            e.day = DayOf(dateField.Value());
            e.kind = vb::NzStr(kindField.Value()).left(1).at(0);
            // The same order within a day as dayOrder gives these three kinds: a lameness case or
            // score on the day of calving belongs to the new lactation.
            e.order = e.kind == QLatin1Char('B') ? 0 : (e.kind == QLatin1Char('L') ? 1 : 2);
            // For a lameness event the value is the lesion code from UseDSLoc, which the walk
            // turns into its short form; for a score it is the score itself.
            e.value = e.kind == QLatin1Char('L') ? vb::NzDbl(locField.Value()) : vb::NzDbl(qtyField.Value());
            events[lsid].push_back(e);
        }
        for (auto& [lsid, list] : events)
            std::stable_sort(list.begin(), list.end(), [](const CowEvent& a, const CowEvent& b) {
                return a.day != b.day ? a.day < b.day : a.order < b.order;
            });
    }
    const PeriodMap periods = readPeriods(db, QStringLiteral("B"), vb::Date());
    static const std::vector<CowEvent> none;
    static const std::vector<LamenessPeriod> noPeriods;

    for (const vb::Variant& key : dicAnimalLines->Keys()) {
        const std::int32_t lsid = vb::CLng(key);
        const auto p = periods.find(lsid);
        // An animal without periods gets an empty list, which ends her walk at the first occasion,
        // so she has no rows.
        const std::vector<LamenessPeriod>& stays = p == periods.end() ? noPeriods : p->second;
        const vb::Variant* line = dicAnimalLines->Find(key);
        // Cut to the eight characters of the MgtCodeSort column. A missing line, or one of fewer
        // than five elements, gives an empty code.
        const vb::Variant codeSort =
            line && line->IsArray() && line->ArrayRef().size() > 4 ? vb::Variant(vb::NzStr(line->ArrayRef()[4]).left(8))
                                                                    : vb::Variant(QString());
        const auto ev = events.find(lsid);
        const std::vector<CowEvent>& list = ev == events.end() ? none : ev->second;

        MobilityState state;
        std::int32_t lactNo = 0, lastCalved = 0, lastScoreDay = 0;
        std::size_t e = 0, stay = 0;
        // Reads the state, last score day, lactation and calving day as they stand at the moment
        // of the call. For a score row it must therefore run before they are moved on, or
        // LastScore would show the new score.
        auto record = [&](std::int32_t period, std::int32_t day, double score, const QString& flag, QChar status,
                          const QString& cure, const QString& lameType, const char* recordType, bool scoreRow) {
            // Lameness rows carry 0 for the last score and its day.
            const std::int32_t lastDay = scoreRow ? lastScoreDay : 0;
            rows.push_back({vb::Variant(lsid), codeSort, vb::Variant(period), vb::Variant(vb::Date(double(day))),
                            vb::Variant(day), vb::Variant(score), vb::Variant(vb::Date(double(lastDay))),
                            vb::Variant(lastDay), vb::Variant(scoreRow ? state.lastScore : 0.0), vb::Variant(flag),
                            vb::Variant(status.isNull() ? QString() : QString(status)), vb::Variant(cure),
                            vb::Variant(lameType), vb::Variant(lactNo), vb::Variant(lastCalved),
                            vb::Variant(QString::fromLatin1(recordType))});
        };
        for (const Occasion& o : occasions) {
            // Stays that ended before the occasion are passed; without an arrival she is finished.
            while (stay < stays.size() && stays[stay].departure != 0 && stays[stay].departure < o.day) ++stay;
            // No rows are written from here on, as her last stay ended before this occasion.
            if (stay >= stays.size()) break;
            // The stay found may still lie ahead of the occasion; within() then refuses the day,
            // so a cow that has not yet arrived gets no score or missed row.
            const LamenessPeriod& cur = stays[stay];
            auto within = [&cur](std::int32_t day) {
                return cur.arrival <= day && (cur.departure == 0 || day <= cur.departure);
            };
            bool scored = false;
            double x = 0;
            for (; e < list.size() && list[e].day <= o.day; ++e) {
                const CowEvent& v = list[e];
                if (v.kind == QLatin1Char('B')) {
                    // Calvings count whether or not they fall within the current stay, so a cow
                    // bought in with recorded calvings keeps her lactation number.
                    ++lactNo;
                    lastCalved = v.day;
                } else if (v.kind == QLatin1Char('1')) {
                    // As in the action list, the first score on the occasion's day is the one
                    // used.
                    if (v.day == o.day && !scored) {
                        scored = true;
                        x = v.value;
                    } else if (v.day != o.day && v.day > lastScoreDay) {
                        // A score between occasions moves the last score day but does not touch
                        // the mobility state.
                        lastScoreDay = v.day;
                    }
                } else if (v.kind == QLatin1Char('L') && within(v.day)) {
                    // Treatments are written as they are met, ahead of the occasion's own row,
                    // with period -1 as they belong to no occasion. The day is tested against the
                    // stay current at this occasion.
                    record(-1, v.day, 0, QString(), QChar(), QString(), lesionOf(std::int32_t(v.value)), "L", false);
                }
            }
            if (scored) {
                const QChar before = state.status, beforePrev = state.previous;
                const double beforeLast = state.lastScore;
                // The score is tried on a copy, so that record still finds the earlier last score
                // in state and the cure test can use the status from before.
                MobilityState next = state;
                next.Scored(x);
                // A cure needs a sound result now and a lame history before. Scores of 2 and then
                // 0 give S after a lame status, so the row is marked "C".
                const bool cured = next.status == QLatin1Char('S') && CuredOnSound(before, beforePrev, beforeLast);
                if (within(o.day))
                    record(o.number, o.day, x, QString(), next.status, cured ? QStringLiteral("C") : QString(),
                           QString(), "S", true);
                // Unlike the action list, a score outside the stay still moves the state on; it
                // just gets no row.
                state = next;
                lastScoreDay = o.day;
            } else {
                // The missed row is written before the state changes, so it still shows the last
                // score and day from before this occasion, with "M" as its flag and U as its
                // status.
                if (within(o.day))
                    rows.push_back({vb::Variant(lsid), codeSort, vb::Variant(o.number),
                                    vb::Variant(vb::Date(double(o.day))), vb::Variant(o.day), vb::Variant(kMissed),
                                    vb::Variant(vb::Date(double(lastScoreDay))), vb::Variant(lastScoreDay),
                                    vb::Variant(state.lastScore), vb::Variant(QStringLiteral("M")),
                                    vb::Variant(QStringLiteral("U")), vb::Variant(QString()), vb::Variant(QString()),
                                    vb::Variant(lactNo), vb::Variant(lastCalved), vb::Variant(QStringLiteral("S"))});
                state.Missed();
                state.first = false;   // a missed occasion counts as her first one here
            }
        }
    }
    // Rows stand animal by animal and, within each, in the order of the walk; no sort is set on
    // the recordset here.
    finish();
}

} // namespace Xav_Functions_Vorlen
