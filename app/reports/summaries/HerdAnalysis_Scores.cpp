// The herd's condition or mobility scores laid out for the score analyses:
// every score as a record with its report month, lactation month and stage;
// per cow and lactation the monthly scores with the months between filled in;
// per cow and calving the average score of five lactation stages, a missing
// stage estimated from its neighbours; and the count table of the charts.
#include "app/reports/summaries/HerdAnalysisData.h"

#include "app/Globals.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/helpers/PublicFunctions_StockSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace Xav_Functions_Vorlen {

namespace {

using summarydata::DayOf;

// The eight characters of this form fill the ScoreDate column, which is declared eight wide.
QString scoresShortDate(std::int32_t day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

// A value taken to one decimal as "###0.0" writes it.
double oneDecimal(double v) { return vb::CDbl(vb::Variant(vb::Format(vb::Variant(v), QStringLiteral("###0.0")))); }

// Declared ahead of its body because the memo below calls it.
std::int32_t addMonths(std::int32_t day, int months);

// The same days and values come back for every animal: each is formatted or
// counted on once per run (values are told apart by their bits, so -0 stays itself).
class ScoresRunMemo
{
public:
    // The reference stays good while further days are added, since an unordered_map does not move
    // its elements when it grows. It ends with the memo.
    const QString& shortDate(std::int32_t day)
    {
        auto it = dates_.find(day);
        if (it == dates_.end()) it = dates_.emplace(day, scoresShortDate(day)).first;
        return it->second;
    }
    double tenths(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        auto it = tenths_.find(bits);
        if (it == tenths_.end()) it = tenths_.emplace(bits, oneDecimal(v)).first;
        return it->second;
    }

    // The day a number of months after a calving.
    std::int32_t monthsOn(std::int32_t day, int months)
    {
        // The day goes in the upper half and the months in the lower. The months pass through an
        // unsigned 32-bit type so that a negative count could not spread its sign over the day.
        // Day 45000 and 3 months give 45000 x 2^32 + 3.
        const auto key = (std::uint64_t(std::uint32_t(day)) << 32) | std::uint32_t(months);
        auto it = monthsOn_.find(key);
        if (it == monthsOn_.end()) it = monthsOn_.emplace(key, addMonths(day, months)).first;
        return it->second;
    }

private:
    std::unordered_map<std::uint64_t, std::int32_t> monthsOn_;
    std::unordered_map<std::int32_t, QString> dates_;
    std::unordered_map<std::uint64_t, double> tenths_;
};

std::int32_t addMonths(std::int32_t day, int months)
{
    // The floor drops a time of day, so that the result can be compared with event days as whole
    // numbers.
    return static_cast<std::int32_t>(std::floor(vb::DateAdd(QStringLiteral("m"), months, vb::Date(day)).serial));
}

// A saved selection may lack the optional columns, so the builder asks here before it reads one by
// name. Upper and lower case count as the same.
bool hasField(jet::Recordset& rs, const QString& name)
{
    for (long i = 0; i < rs.Fields().Count(); ++i)
        if (rs.Fields(i).Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

// ---- Scales, buckets and stages ----------------------------------------------------------------------

double ScoreToHalf(double dblScore) { return std::nearbyint(2 * dblScore) / 2; }

int ScoreBucket(double dblScore, int intBase, bool blnCondition, long lngScaleMin, long lngScaleMax)
{
    const double s = ScoreToHalf(dblScore);
    // On a scale from 1 the lowest score has to land on the base column itself, hence the shift by
    // c; a scale from 0 needs none.
    const long c = lngScaleMin == 1 ? 1 : 0;
    // A score below the scale shares the base column with the minimum, so it is still counted.
    if (s < lngScaleMin) return intBase;
    if (s > lngScaleMax) return intBase + static_cast<int>(lngScaleMax - c);
    // Half points spread 1 to 5 over nine columns: 1 gives base + 0, 3.5 gives base + 5 and 5
    // gives base + 8. A 3.25 has already gone to 3 (6.5 to the even 6) and so gives base + 4.
    if (blnCondition && lngScaleMin == 1 && lngScaleMax == 5) return intBase + static_cast<int>(2 * (s - 1));
    // Whole points, a half going to the even column: on the scale 1 to 9 both 2.5 (1.5 to 2) and
    // 3.5 (2.5 to 2) land on base + 2.
    return intBase + static_cast<int>(std::nearbyint(s - c));
}

int ScoreClass(double s, bool blnCondition, long lngScaleMin, long lngScaleMax)
{
    return ScoreBucket(s, 0, blnCondition, lngScaleMin, lngScaleMax);
}

// Stage 1 is not among the results, since the month count alone says nothing of a drying off.
// Months 2 and 3 are early, 4 to 7 mid, and from 8 on late; a month of 0 or less counts as
// calving.
int StageOfMonth(int m)
{
    if (m <= 1) return 2;
    if (m <= 3) return 3;
    if (m <= 7) return 4;
    return 5;
}

void ScoreScale(const QString& strScoreItem, double dblRecordedMin, double dblRecordedMax, long& lngScaleMin,
                long& lngScaleMax)
{
    // The recorded minimum plays no part for this item, and one recorded value over 5 is enough to
    // move the whole report to the scale 1 to 9.
    if (strScoreItem == QLatin1String("Q")) {
        lngScaleMin = 1;
        lngScaleMax = dblRecordedMax > 5 ? 9 : 5;
    } else if (dblRecordedMin > 0) {
        lngScaleMin = 1;
        lngScaleMax = 5;
    } else {
        // One recorded 0 is enough to bring the other items here, and their recorded maximum is
        // not looked at.
        lngScaleMin = 0;
        lngScaleMax = 3;
    }
}

int ScoreStage(std::int32_t lngDays, std::int32_t lngDaysFromPrevDryOff, std::int32_t lngDaysToDryOff)
{
    // lngDaysFromPrevDryOff / lngDaysToDryOff: INT32_MIN when there is no such date.
    constexpr std::int32_t none = std::numeric_limits<std::int32_t>::min();
    // Before a calving the dry period counts from day 14 after the drying off. A score 30 days
    // before calving gives 1 when it lies 20 days after the drying off, and 0 when it lies 10 days
    // after it or no drying off is known.
    if (lngDays < -7) return lngDaysFromPrevDryOff != none && lngDaysFromPrevDryOff >= 14 ? 1 : 0;
    if (lngDays <= 7) return 2;
    if (lngDays >= 40 && lngDays <= 100) return 3;
    if (lngDays >= 101 && lngDays <= 200) return 4;
    // The missing date is tested by itself first, because INT32_MIN would fail the comparison with
    // 14. A score taken after the drying off has negative days to it and so gives 0.
    if (lngDays >= 201 && (lngDaysToDryOff == none || lngDaysToDryOff >= 14)) return 5;
    return 0;
}

// ---- The builder ---------------------------------------------------------------------------------------

namespace {

// Has to equal the value ScoreStage tests for; the builder passes it when no drying off is known.
constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();

// A fertility event cut down to what the lactation walk needs. The walk relies on an animal's
// events standing in day order, and within a day in the order B, service, U, P, A, D.
struct FertEvent {
    std::int32_t day = 0;
    QChar kind;            // B, D, P, A, U, or 'S' for a service of a semen item
    bool negative = false; // a pregnancy diagnosis "-"
    // Days added to the gestation length when the next calving is reckoned from this service; it
    // stays 0 for the kinds that are not services.
    double sireFactor = 0;
};
struct ScoreRow {
    std::int32_t day = 0;
    double value = 0;
    QString comment;
};
// A movement on or off the farm; one that is not an arrival ends the stay.
struct ScoreMove {
    std::int32_t day = 0;
    bool arrival = false;
};

// The running total of one month of lactation. Slots 12 down to 1 hold months 0 to 11 of the
// current lactation, slots 24 down to 13 those of the previous one. A calving of 0 marks a slot
// without a lactation, whose month has no date and cannot be filled in.
struct Slot {
    double tally = 0;
    int count = 0;
    std::int32_t calving = 0;
    long lactNo = 0;
};

// The first and last score stand apart from the tally and count: a score from the days between two
// stages can set them without entering the average. They serve the estimates of the neighbouring
// stages.
struct StageTally {
    double tally = 0;
    int count = 0;
    double first = 0, last = 0;
    // Needed because 0 is a possible score on the scale 0 to 3 and so cannot stand for "not set".
    bool hasFirst = false;
};

// The figures of one calving within the 72 report months, found again by its month; two calvings
// in the same report month share one group.
struct Group {
    int month = 0;                  // report month of the calving
    long lactNo = 0;
    std::array<StageTally, 6> stage{};     // 1 to 5
    // The single date a stage's average or estimate is shown under, as the stage itself spans many
    // days.
    std::array<std::int32_t, 6> nominal{}; // nominal dates
    std::array<std::int32_t, 6> reference{}; // reference calvings (0: none)
    // The score near the drying off, used to estimate stage 5. It is -1 when there is none, as 0
    // can be a real score.
    double dryOffScore = -1;
    bool gapSeen = false;           // a score of days 8 to 39 was met
};

// The first of the nine month-table columns of a stage, by stage number, with element 0 unused.
// The dry period, stage 1, stands last at 56 to 64.
const int kStageBase[] = {0, 56, 20, 29, 38, 47};

} // namespace

// Reads the events, scores and movements of the stock type into maps by animal number, then takes
// the selected animals one by one. For an animal it walks three date-ordered lists side by side:
// the movements give the stays, the events cut a stay into windows from calving to calving, and
// the scores of a window feed the month slots and the stage groups. When the stays are used up,
// slots and groups become the filled months, the stage averages and the counts. The list order
// matters throughout, because the cursors move forward and are not set back.
void BuildConditionScoreData(std::vector<std::vector<double>>& monthTable,
                             std::shared_ptr<jet::ado::Recordset>& rsScores, vb::DictionaryPtr& dicAnimalLines,
                             const QString& strLSType, vb::Date dtmReportDate, const QString& strSelectionQuery,
                             const QString& strScoreItem, long& lngScaleMin, long& lngScaleMax,
                             StageScoreTable& stageScores, jet::RecordsetPtr* rsAnimalsOut,
                             const QString& strLactRange, bool blnCurrentLactOnly)
{
    Declarations& g = *xavora::g;
    jet::Database& db = *g.DBDll;
    const bool condition = strScoreItem == QLatin1String("Q");
    const QString typeLetter = strLSType.trimmed().left(1);
    const QString typeLike = ulvshared::SqlQuote(stocksql::LikeLiteral(typeLetter) + QLatin1Char('*'));
    // The query name goes between brackets into the SQL text below, where it cannot be quoted like
    // a value, so it is checked first.
    ulvshared::RequireSafeFieldName(strSelectionQuery, QStringLiteral("BuildConditionScoreData"));
    // A range that cannot be read raises error 5 before an output is touched. An empty range takes
    // in every lactation and skips the check.
    if (!strLactRange.trimmed().isEmpty() && !xavora::DAO_ADO->AddRangeToQueryNew(true, strLactRange))
        vb::Raise(5, QStringLiteral("BuildConditionScoreData"),
                  QStringLiteral("\"") + strLactRange + QStringLiteral("\" is not a range of lactation numbers."));

    // Report months: month end 1 the report date, each further one a month end earlier.
    std::vector<vb::Date> ends(74);
    // There are 73 ends for 72 months: the extra one marks where month 72 begins, so that older
    // days can be told from it.
    xavora::pf->CreateReportMonthEnds(dtmReportDate, 73, &ends, 1);
    std::array<std::int32_t, 74> me{};
    for (int m = 1; m <= 73; ++m) me[size_t(m)] = static_cast<std::int32_t>(std::floor(ends[size_t(m)].serial));
    auto reportMonth = [&me](std::int32_t day) {
        // Searches from the oldest end towards the report date and stops at the first end that is
        // not before the day, so the numbers grow going back in time. With a report date of 15
        // March, 10 March gives 1, and 28 February and 5 February both give 2.
        int m = 73;
        while (m >= 1 && me[size_t(m)] < day) --m;
        return m;   // 0 after the report date, 73 on or before the oldest end
    };
    // reportMonth can also give 0 and 73. Neither is a reported month, and row 73 would lie past
    // the end of the month table.
    auto inRange = [](int m) { return m >= 1 && m <= 72; };

    // One row and one column more than are used, so that both can be counted from 1.
    monthTable.assign(73, std::vector<double>(69, 0.0));
    for (int r = 1; r <= 72; ++r) monthTable[size_t(r)][1] = me[size_t(r)];
    stageScores.clear();
    dicAnimalLines = std::make_shared<vb::Dictionary>();

    // The scale, from the smallest and largest score ever recorded.
    {
        float sMin = 0, sMax = 0;
        std::int32_t lMin = 0, lMax = 0;
        CAniReports ani;
        ani.GetMinMaxUseQtyPerDay(xavora::pf->GetDSFixedNo(strScoreItem, typeLetter), sMin, sMax, lMin, lMax);
        ScoreScale(strScoreItem, sMin, sMax, lngScaleMin, lngScaleMax);
    }
    // A blank or zero setting falls back to 60 days.
    const double dryPeriod = [] {
        const QString v = xavora::pf->GetParameterField(QStringLiteral("BMDryPLen"), true).trimmed();
        return v.isEmpty() || vb::Val(v) == 0 ? 60.0 : vb::Val(v);
    }();
    double gestation = 283;
    if (const vb::Variant* gest = g.g_dicGest->Find(vb::Variant(QStringLiteral("B")))) gestation = vb::NzDbl(*gest);
    // A factor of 0 would make the age in months a division by zero, hence the fallback.
    const double monthsFactor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4;

    ScoresRunMemo scoreFormats;

    // The animals, their fertility events, scores and movements.
    jet::RecordsetPtr rsAnimals = db.OpenRecordset(
        QStringLiteral("SELECT TQ.*, Livestock.LSDOB AS ScoreDOB FROM [") + strSelectionQuery +
            QStringLiteral("] AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo ORDER BY TQ.XLSIDNo"),
        jet::dbOpenSnapshot);
    std::map<std::int32_t, std::vector<FertEvent>> events;
    // One usage row's event, from its type, product code, sub-type and the
    // factors of its product and of its implant's sire.
    auto addEvent = [&events](const vb::Variant& lsid, const vb::Variant& date, const vb::Variant& type,
                              const vb::Variant& dsFixed, const vb::Variant& subType, const vb::Variant& sire,
                              const vb::Variant& implantSire) {
        FertEvent e;
        e.day = DayOf(date);
        const QString fixed = vb::NzStr(dsFixed).trimmed();
        // The item type is tested before the product code: a "ZI" row is a service whatever code
        // its product has, and takes its factor from that product. A "U" row takes it from the
        // implant's sire instead.
        if (vb::NzStr(type) == QLatin1String("ZI")) {
            e.kind = QLatin1Char('S');
            e.sireFactor = vb::NzDbl(sire);
        } else {
            // A blank code becomes a space, a kind the lactation walk passes over; there is no
            // first character to take from an empty text.
            e.kind = fixed.isEmpty() ? QLatin1Char(' ') : fixed.at(0);
            if (e.kind == QLatin1Char('U')) e.sireFactor = vb::NzDbl(implantSire);
            e.negative = vb::NzStr(subType).trimmed() == QLatin1String("-");
        }
        // Events are kept in the order they are handed in, so whoever calls this has to deliver an
        // animal's events already sorted.
        events[vb::CLng(lsid)].push_back(e);
    };
    // More than half of the usage rows are fertility events: one pass over
    // the table and a sort reads them faster than the animal index would
    // ("+ 0" keeps the planner off that index; UseID keeps equal events in
    // the order they were written).
    const QString eventsWhere =
        QStringLiteral(" WHERE Usage.UseLSIDType LIKE ") + typeLike;
    // The products are few: each one's code, factor and place among a day's
    // events are read once, and the events from the usage table alone
    // (joining the products to every row looked each up twice per row).  A
    // product number or implant sire that is not a plain whole number reads
    // the events joined, as they stand.
    auto readEventsAlone = [&]() {
        struct ScoreProduct {
            vb::Variant fixed, factor;
        };
        // Holds products outside the fertility codes as well, because a semen item or an implant's
        // sire may be one of them.
        std::unordered_map<std::int64_t, ScoreProduct> products;
        std::vector<std::pair<std::int64_t, std::int32_t>> fertility; // number, place among a day's events
        auto wholeNumber = [](jet::Field& f, std::int64_t& out) {
            // The limit lies just under 2^53, up to which a double holds whole numbers exactly.
            // Beyond it two different product numbers could become the same key.
            double n = 0;
            if (!f.NumberValue(n) || n != std::floor(n) || std::abs(n) > 9.0e15) return false;
            out = static_cast<std::int64_t>(n);
            return true;
        };
        {
            // InStr gives a code's place in 'B UPAD': B 1, U 3, P 4, A 5 and D 6. Place 2, the
            // blank, is left for the services, to which the events query below gives 2 itself.
            jet::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT DSIDNo, DSFixed, DSMilkQDays, IIf(DSFixed IN ('B', 'D', 'P', 'A', 'U'), 1, 0) "
                               "AS Fertility, InStr('B UPAD', DSFixed) AS FixedRank FROM Deadstock"),
                jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(QStringLiteral("DSIDNo"));
            jet::Field& fFixed = rs->Fields(QStringLiteral("DSFixed"));
            jet::Field& fFactor = rs->Fields(QStringLiteral("DSMilkQDays"));
            jet::Field& fFertility = rs->Fields(QStringLiteral("Fertility"));
            jet::Field& fRank = rs->Fields(QStringLiteral("FixedRank"));
            for (; !rs->EOF_(); rs->MoveNext()) {
                std::int64_t id = 0;
                if (!wholeNumber(fId, id)) {
                    // A product without a number can match no usage row and is passed over.
                    // Another unsuitable number ends this way of reading.
                    if (fId.Value().IsNull()) continue;
                    return false;
                }
                // A product number met twice would give two joined rows for one usage, which a
                // single map entry cannot reproduce, so the joined read takes over.
                if (!products.emplace(id, ScoreProduct{fFixed.Value(), fFactor.Value()}).second) return false;
                if (vb::NzDbl(fFertility.Value()) != 0) {
                    const vb::Variant rank = fRank.Value();
                    if (rank.IsNull()) return false;
                    fertility.push_back({id, vb::CLng(rank)});
                }
            }
        }
        // The halving below relies on the product numbers rising.
        std::sort(fertility.begin(), fertility.end());
        QString ids;
        for (const auto& [id, rank] : fertility)
            ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
        // A fertility product's place, chosen by the row's product number in
        // a few halving steps.
        auto pick = [&fertility](auto& self, std::size_t from, std::size_t to) -> QString {
            // A single product left is tested for equality, and another number gets Null. With
            // products 3, 8, 12 and 20, number 8 is compared with 12, then with 8, and then
            // matched against 8. Halving keeps the nested IIf calls shallow, where a plain chain
            // would be as deep as the product list is long.
            if (to - from == 1)
                return QStringLiteral("IIf(Usage.UseDSID = ") + QString::number(fertility[from].first) +
                       QStringLiteral(", ") + QString::number(fertility[from].second) + QStringLiteral(", Null)");
            const std::size_t half = from + (to - from) / 2;
            return QStringLiteral("IIf(Usage.UseDSID < ") + QString::number(fertility[half].first) +
                   QStringLiteral(", ") + self(self, from, half) + QStringLiteral(", ") + self(self, half, to) +
                   QStringLiteral(")");
        };
        // An empty list must not reach pick: the range would not come down to one product and the
        // calls would not end.
        const QString rank = fertility.empty() ? QStringLiteral("Null") : pick(pick, 0, fertility.size());
        // The conditions copy what the inner join of the other read does: a "ZI" row counts when
        // its product exists in Deadstock. Without fertility products, '1 = 0' leaves the services
        // alone to be read.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSIDType, Usage.UseDSID, Usage.UseDSLoc, "
                           "Usage.UseSubType, IIf(Usage.UseDSIDType = 'ZI', 2, ") +
                rank + QStringLiteral(") AS EventRank, Usage.UseID FROM Usage") +
                eventsWhere + QStringLiteral(" AND (") +
                (ids.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("Usage.UseDSID + 0 IN (") + ids + QStringLiteral(")")) +
                QStringLiteral(" OR (Usage.UseDSIDType = 'ZI' AND Usage.UseLSID > 0 AND Usage.UseDSID IN (SELECT "
                               "DSIDNo FROM Deadstock)))"),
            jet::dbOpenSnapshot);
        jet::Field& fLsid = rs->Fields(QStringLiteral("UseLSID"));
        jet::Field& fDate = rs->Fields(QStringLiteral("UseDate"));
        jet::Field& fType = rs->Fields(QStringLiteral("UseDSIDType"));
        jet::Field& fProduct = rs->Fields(QStringLiteral("UseDSID"));
        jet::Field& fImplant = rs->Fields(QStringLiteral("UseDSLoc"));
        jet::Field& fSubType = rs->Fields(QStringLiteral("UseSubType"));
        // The rows are put in the order the joined read gave them (by animal,
        // day, place among the day's events and row number) here: each key a
        // plain number, or the joined read is made.
        struct EventOrder {
            double animal, day, rank, row;
            long at;
        };
        std::vector<EventOrder> order;
        {
            jet::Field& fRank = rs->Fields(QStringLiteral("EventRank"));
            jet::Field& fRow = rs->Fields(QStringLiteral("UseID"));
            for (; !rs->EOF_(); rs->MoveNext()) {
                // The row's position is kept with its keys, so that the small keys are sorted and
                // the row itself is visited again afterwards.
                EventOrder o{0, 0, 0, 0, rs->AbsolutePosition()};
                if (!fLsid.NumberValue(o.animal) || !fDate.NumberValue(o.day) || !fRank.NumberValue(o.rank) ||
                    !fRow.NumberValue(o.row))
                    return false;
                order.push_back(o);
            }
        }
        // Compares the keys as numbers, the row number deciding last. Rows equal in all four keep
        // the order they were read in.
        std::stable_sort(order.begin(), order.end(), [](const EventOrder& a, const EventOrder& b) {
            if (a.animal != b.animal) return a.animal < b.animal;
            if (a.day != b.day) return a.day < b.day;
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.row < b.row;
        });
        const vb::Variant none = vb::Variant::Null();
        for (const EventOrder& o : order) {
            rs->SetAbsolutePosition(o.at);
            std::int64_t id = 0;
            if (!wholeNumber(fProduct, id)) return false;
            const auto product = products.find(id);
            if (product == products.end()) return false;
            // The implant's sire: none when the row names none, or a number no product has.
            const vb::Variant* implantSire = &none;
            const vb::Variant implant = fImplant.Value();
            if (!implant.IsNull()) {
                double n = 0;
                // An implant entry that is not a number is left to the joined read, while a
                // fraction merely matches no product and leaves the sire empty.
                if (!fImplant.NumberValue(n)) return false;
                if (n == std::floor(n) && std::abs(n) <= 9.0e15) {
                    const auto sire = products.find(static_cast<std::int64_t>(n));
                    if (sire != products.end()) implantSire = &sire->second.factor;
                }
            }
            addEvent(fLsid.Value(), fDate.Value(), fType.Value(), product->second.fixed, fSubType.Value(),
                     product->second.factor, *implantSire);
        }
        return true;
    };
    if (!readEventsAlone()) {
        // The first read may have given up part way, with some events already added; without the
        // clearing they would stand twice.
        events.clear();
        // Both reads have to pick the same events in the same order, so a change to the conditions
        // or places here belongs in the read above as well.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSIDType, Deadstock.DSFixed, Usage.UseSubType, "
                           "Deadstock.DSMilkQDays AS SireFactor, DS2.DSMilkQDays AS ImplantSireFactor FROM (Usage "
                           "INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) LEFT JOIN Deadstock AS DS2 ON "
                           "Usage.UseDSLoc = DS2.DSIDNo") +
                eventsWhere +
                QStringLiteral(" AND (Deadstock.DSFixed IN ('B', 'D', 'P', 'A', 'U') OR (Usage.UseDSIDType = 'ZI' AND "
                               "Usage.UseLSID > 0)) ORDER BY Usage.UseLSID + 0, Usage.UseDate, "
                               "IIf(Usage.UseDSIDType = 'ZI', 2, InStr('B UPAD', Deadstock.DSFixed)), Usage.UseID"),
            jet::dbOpenSnapshot);
        jet::Field& fLsid = rs->Fields(QStringLiteral("UseLSID"));
        jet::Field& fDate = rs->Fields(QStringLiteral("UseDate"));
        jet::Field& fType = rs->Fields(QStringLiteral("UseDSIDType"));
        jet::Field& fFixed = rs->Fields(QStringLiteral("DSFixed"));
        jet::Field& fSubType = rs->Fields(QStringLiteral("UseSubType"));
        jet::Field& fSire = rs->Fields(QStringLiteral("SireFactor"));
        jet::Field& fImplantSire = rs->Fields(QStringLiteral("ImplantSireFactor"));
        for (; !rs->EOF_(); rs->MoveNext())
            addEvent(fLsid.Value(), fDate.Value(), fType.Value(), fFixed.Value(), fSubType.Value(), fSire.Value(),
                     fImplantSire.Value());
    }
    std::map<std::int32_t, std::vector<ScoreRow>> scores;
    {
        // The dates are not limited here: scores after the report date or older than the 72 months
        // come in too and are sorted out by month during the walk.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseQtyPerDay, Deadstock.DSFixed, Usage.UseDesc "
                           "FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE "
                           "Usage.UseLSIDType LIKE ") +
                typeLike + QStringLiteral(" AND Deadstock.DSFixed = ") + ulvshared::SqlQuote(strScoreItem) +
                QStringLiteral(" ORDER BY Usage.UseLSID, Usage.UseDate"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            scores[vb::CLng((*rs)(QStringLiteral("UseLSID")))].push_back(
                {DayOf((*rs)(QStringLiteral("UseDate"))), vb::NzDbl((*rs)(QStringLiteral("UseQtyPerDay"))),
                 vb::NzStr((*rs)(QStringLiteral("UseDesc")))});
    }
    std::map<std::int32_t, std::vector<ScoreMove>> moves;
    {
        // Types B and P open a stay, Y and Z close one. Ordering by the first letter puts an
        // arrival before a departure of the same day, so a stay of one day is read the right way
        // round. Movements after today are left out.
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT MoveDate, MoveLSID, MoveIDType FROM Movements WHERE MoveLSIDType LIKE ") + typeLike +
                QStringLiteral(" AND MoveType = 'M' AND (MoveIDType LIKE 'B*' OR MoveIDType LIKE 'P*' OR MoveIDType "
                               "LIKE 'Y*' OR MoveIDType LIKE 'Z*') AND MoveDate <= ") +
                ulvshared::SqlDate(g.g_dtmToday) + QStringLiteral(" ORDER BY MoveLSID, MoveDate, Left(MoveIDType, 1)"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QString kind = vb::NzStr((*rs)(QStringLiteral("MoveIDType"))).left(1).toUpper();
            moves[vb::CLng((*rs)(QStringLiteral("MoveLSID")))].push_back(
                {DayOf((*rs)(QStringLiteral("MoveDate"))), kind == QLatin1String("B") || kind == QLatin1String("P")});
        }
    }

    // A row holds 19 values in the order of the field list at the end of the method. Some are set
    // by index further down (7 LactationPeriod, 8 LactationMonth, 10 LactLactationNumber), so the
    // order cannot be changed in one place alone.
    std::vector<std::vector<vb::Variant>> rows;
    // Empty lists for animals without events, scores or movements; the references taken in the
    // loop need something to bind to that outlives them.
    const std::vector<FertEvent> noEvents;
    const std::vector<ScoreRow> noScores;
    const std::vector<ScoreMove> noMoves;
    auto text = [&rsAnimals](const char* name, bool has) {
        return has ? vb::NzStr((*rsAnimals)(QString::fromLatin1(name))) : QString();
    };
    // Looked up once before the loop. A column the selection lacks is then read as an empty text.
    const bool hName = hasField(*rsAnimals, QStringLiteral("XLSName")),
               hNameSort = hasField(*rsAnimals, QStringLiteral("XLSNameSort")),
               hCode = hasField(*rsAnimals, QStringLiteral("XLSMgtCode")),
               hCodeSort = hasField(*rsAnimals, QStringLiteral("XLSMgtCodeSort")),
               hSex = hasField(*rsAnimals, QStringLiteral("Sex")),
               hBreed = hasField(*rsAnimals, QStringLiteral("BrdOfficial")),
               hStatus = hasField(*rsAnimals, QStringLiteral("CurrentStatus"));

    for (; !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
        const std::int32_t lsid = vb::CLng((*rsAnimals)(QStringLiteral("XLSIDNo")));
        // An animal listed twice in the selection is worked through once, since a second pass
        // would add her to the month counts again. Her entry is made at the end of her turn.
        if (dicAnimalLines->Exists(vb::Variant(lsid))) continue;
        const std::int32_t dob = DayOf((*rsAnimals)(QStringLiteral("ScoreDOB")));
        vb::VariantArray line{vb::Variant(),
                              vb::Variant(text("XLSName", hName)),
                              vb::Variant(text("XLSNameSort", hNameSort)),
                              vb::Variant(text("XLSMgtCode", hCode)),
                              vb::Variant(text("XLSMgtCodeSort", hCodeSort)),
                              vb::Variant(text("Sex", hSex)),
                              vb::Variant(text("BrdOfficial", hBreed)),
                              vb::Variant(std::int32_t(0)),
                              vb::Variant(text("CurrentStatus", hStatus))};
        stageScores.push_back({lsid, {}});
        // The reference points into the vector and holds until the next animal is added. The entry
        // exists even when she gets no stage scores.
        auto& stageOut = stageScores.back().second;

        const auto fe = events.find(lsid);
        const std::vector<FertEvent>& ev = fe == events.end() ? noEvents : fe->second;
        const auto fs = scores.find(lsid);
        const std::vector<ScoreRow>& sc = fs == scores.end() ? noScores : fs->second;
        const auto fm = moves.find(lsid);
        const std::vector<ScoreMove>& mv = fm == moves.end() ? noMoves : fm->second;

        // Working state.
        long lactCount = 0;
        std::array<Slot, 25> slot_{};
        std::vector<Group> groups;
        auto groupOf = [&groups](int month) -> Group* {
            // The pointer given back leads into the vector, so it must not be kept while another
            // group is added.
            for (Group& gr : groups)
                if (gr.month == month) return &gr;
            return nullptr;
        };
        // The score before the present one among those in the 72 months; 0 until there is one.
        double lastScore = 0;
        std::int32_t latestScoreDay = 0;
        // Cursors into events, scores and movements. They run on across stays and lactations, so
        // what one window leaves over is found by the next.
        std::size_t ei = 0, si = 0, mi = 0;
        std::int32_t arrival = 0, departure = 0, prevDeparture = 0;
        std::int32_t curCalving = 0, dryOff = 0, prevCalving = 0, prevDryOff = 0;
        bool firstCalvingSeen = false;
        int prevScoreK = 0;
        // With the current-lactation-only flag: her latest calving by the report date.
        std::int32_t latestCalving = 0;
        // The events stand in day order, so the last match is the latest calving.
        for (const FertEvent& e : ev)
            if (e.kind == QLatin1Char('B') && e.day <= me[1]) latestCalving = e.day;

        auto ageAt = [dob, monthsFactor](std::int32_t day, std::int32_t& days, std::int32_t& months) {
            // Without a birth date the age is 0, not the bare day number. At 30.4 days a month,
            // 1000 days give 32 months, the fraction being cut off.
            days = dob > 0 ? day - dob : 0;
            months = static_cast<std::int32_t>(days / monthsFactor);
        };
        auto lactMonth = [&scoreFormats](std::int32_t calving, std::int32_t day, int from) {
            // Months are counted from the calving day. After a calving on 10 January a score on 12
            // March lies in month 2, which runs from 10 March to 9 April. Starting at the month of
            // the previous score saves steps and works because the scores come in day order. From
            // month 11 on the result stays 11.
            for (int k = std::max(0, from); k <= 10; ++k)
                if (scoreFormats.monthsOn(calving, k) <= day && day <= scoreFormats.monthsOn(calving, k + 1) - 1) return k;
            return 11;
        };

        bool finished = false;
        while (!finished) {
            // The next on-farm period.
            const int arrivalMonthBefore = departure ? reportMonth(departure) : -1;
            prevDeparture = departure;
            // Reads up to the next departure. When arrivals follow one another without a departure
            // between them, the latest one stands; a departure of 0 means she is still on the
            // farm.
            while (mi < mv.size()) {
                const ScoreMove& m = mv[mi++];
                if (m.arrival) {
                    arrival = m.day;
                    departure = 0;
                } else {
                    departure = m.day;
                    break;
                }
            }
            // A stay that ended on or before the oldest month end touches none of the 72 months.
            if (arrival > 0 && (departure == 0 || departure > me[73])) {
                int from = reportMonth(arrival);
                if (from == 73) from = 72;
                int to = departure ? reportMonth(departure) : 1;
                // A departure after the report date gives month 0, and the stay then counts up to
                // month 1.
                if (to == 0) to = 1;
                // A second stay that starts in the month the last one ended is not counted twice.
                if (prevDeparture && from == arrivalMonthBefore) --from;
                // Older months have higher numbers, so the count runs downwards: an arrival in
                // month 5 and a departure in month 3 add to rows 5, 4 and 3. An arrival after the
                // report date starts at 0 and adds nothing.
                for (int m = from; m >= to && m >= 1; --m) monthTable[size_t(m)][65] += 1;
            }

            // Lactation windows of this stay.
            while (true) {
                // If the last window held a calving, its twelve months become the previous
                // lactation (slot 1 to 13, slot 12 to 24) and the one before drops out. Otherwise
                // the slots stay, so that an empty window does not push a real lactation away.
                if (curCalving) {
                    for (int s = 1; s <= 12; ++s) {
                        slot_[size_t(s + 12)] = slot_[size_t(s)];
                        slot_[size_t(s)] = Slot{};
                    }
                }
                // Both values have to be taken over before curCalving and dryOff are cleared
                // below. A window without a calving leaves the earlier pair in place.
                prevCalving = curCalving ? curCalving : prevCalving;
                prevDryOff = curCalving ? dryOff : prevDryOff;
                curCalving = 0;
                dryOff = 0;
                std::int32_t lastService = 0;
                double sireFactor = 0;
                // Open-ended until a following calving or a drying off sets a limit.
                std::int32_t windowEnd = std::numeric_limits<std::int32_t>::max();
                bool endedByCalving = false;
                while (ei < ev.size()) {
                    const FertEvent& e = ev[ei];
                    // An event after the departure is left under the cursor for the next stay.
                    if (departure && e.day > departure) break;
                    const QChar k = e.kind;
                    if (k == QLatin1Char('S') || k == QLatin1Char('U')) {
                        lastService = e.day;
                        sireFactor = e.sireFactor;
                    } else if (k == QLatin1Char('A') || (k == QLatin1Char('P') && e.negative)) {
                        // An "A" event or a negative diagnosis cancels the service, which must not
                        // be used to reckon a drying off.
                        lastService = 0;
                        sireFactor = 0;
                    } else if (k == QLatin1Char('D')) {
                        // A drying off before the first counted calving belongs to no lactation
                        // and is ignored.
                        if (lactCount > 0) dryOff = e.day;
                    } else if (k == QLatin1Char('B')) {
                        if (curCalving) {
                            if (!blnCurrentLactOnly) {
                                // A missing drying off is reckoned back from the expected calving:
                                // a service on day 1000 with sire factor 0, gestation 283 and a
                                // dry period of 60 gives day 1223. Without a service it is set 8
                                // days before the calving.
                                if (!dryOff)
                                    dryOff = lastService ? static_cast<std::int32_t>(
                                                               lastService + sireFactor + gestation - dryPeriod)
                                                         : e.day - 8;
                                // For a drying off on day 1223 the window ends on day 1208. Scores
                                // from 14 days before the drying off on are left for the next
                                // window, where they count as days before the coming calving.
                                windowEnd = dryOff - 15;
                            } else {
                                // With the flag set, the lactation's scores run up to the drying
                                // off itself, or to the day before the next calving when none is
                                // recorded.
                                if (!dryOff) dryOff = e.day - 1;
                                windowEnd = dryOff;
                            }
                            // The cursor stays on this calving, so the next window meets it again
                            // and opens with it.
                            endedByCalving = true;
                            break;
                        }
                        // The first calving closes a window of its own, again without moving the
                        // cursor. The scores up to the day before are taken off the list while no
                        // lactation is counted, and so are dropped. The next window meets the
                        // calving again and counts it.
                        if (!firstCalvingSeen) {
                            firstCalvingSeen = true;
                            windowEnd = e.day - 1;
                            endedByCalving = true;
                            break;
                        }
                        ++lactCount;
                        line[7] = vb::Variant(std::int32_t(lactCount));
                        curCalving = e.day;
                        dryOff = 0;
                        // The search for the lactation month has to start from 0 again for a new
                        // calving.
                        prevScoreK = 0;
                        // The calving is entered in the twelve slots before a score is seen,
                        // because a month without one needs it for its date.
                        for (int s = 1; s <= 12; ++s) {
                            slot_[size_t(s)].calving = curCalving;
                            slot_[size_t(s)].lactNo = lactCount;
                        }
                        const int cm = reportMonth(curCalving);
                        // Calvings outside the 72 months get no group, and a second calving in a
                        // month uses the one already there.
                        if (inRange(cm) && !groupOf(cm)) {
                            Group gr;
                            gr.month = cm;
                            groups.push_back(gr);
                        }
                    }
                    ++ei;
                }
                // No calving follows here, so the drying off is what ends the lactation when the
                // current one alone is wanted.
                if (ei >= ev.size() && !endedByCalving && blnCurrentLactOnly && dryOff) windowEnd = dryOff;
                const int calvedMonth = curCalving ? reportMonth(curCalving) : 0;

                // The scores of the window.
                while (si < sc.size() && sc[si].day <= windowEnd && !(departure && sc[si].day > departure)) {
                    const ScoreRow& s = sc[si++];
                    if (blnCurrentLactOnly && (s.day < curCalving || s.day < latestCalving)) continue;
                    // The number tested is that of the window's calving, so a dry-period score is
                    // judged by the lactation it leads up to.
                    if (!strLactRange.trimmed().isEmpty() &&
                        !xavora::pf->DoesRangeInclude(strLactRange, static_cast<float>(lactCount)))
                        continue;
                    // Leaves out scores taken before she arrived and those before her first
                    // calving.
                    if (arrival == 0 || s.day < arrival || lactCount == 0) continue;
                    const int month = reportMonth(s.day);
                    // The slot and stage tallies work with the score to the half, while the record
                    // keeps the score as it was entered.
                    const double half = ScoreToHalf(s.value);
                    latestScoreDay = s.day;

                    std::int32_t ageDays = 0, ageMonths = 0;
                    ageAt(s.day, ageDays, ageMonths);
                    // The period, the lactation month and, for a score before the calving, the
                    // second lactation number are put in further down. The days since calving are
                    // negative for a score before the calving.
                    std::vector<vb::Variant> rec{vb::Variant(lsid),
                                                 vb::Variant(static_cast<float>(s.value)),
                                                 vb::Variant(static_cast<float>(lastScore)),
                                                 vb::Variant(scoreFormats.shortDate(s.day)),
                                                 vb::Variant(s.day),
                                                 vb::Variant(month),
                                                 vb::Variant(inRange(calvedMonth) ? calvedMonth : 0),
                                                 vb::Variant(0),
                                                 vb::Variant(0),
                                                 vb::Variant(std::int32_t(lactCount)),
                                                 vb::Variant(std::int32_t(lactCount)),
                                                 vb::Variant(curCalving ? QString::number(s.day - curCalving) : QString()),
                                                 vb::Variant(curCalving ? s.day - curCalving : 0),
                                                 vb::Variant(prevCalving ? QString::number(s.day - prevCalving) : QString()),
                                                 vb::Variant(prevCalving ? s.day - prevCalving : 0),
                                                 vb::Variant(ageDays),
                                                 vb::Variant(ageMonths),
                                                 vb::Variant(s.comment.left(30)),
                                                 vb::Variant(QString())};
                    if (inRange(month)) {
                        monthTable[size_t(month)][size_t(ScoreBucket(s.value, 2, condition, lngScaleMin, lngScaleMax))] +=
                            1;
                        // Set after the record was built, so the record shows the score before
                        // this one.
                        lastScore = s.value;
                    }
                    if (curCalving) {
                        // A score before the window's calving still belongs to the previous
                        // lactation's months: in month 10 it goes to slot 14 and is recorded as
                        // lactation month 11 under the previous lactation's number.
                        if (prevCalving && s.day >= prevCalving && s.day < curCalving) {
                            const int k = lactMonth(prevCalving, s.day, 0);
                            slot_[size_t(24 - k)].tally += half;
                            slot_[size_t(24 - k)].count += 1;
                            rec[8] = vb::Variant(k + 1);
                            rec[10] = vb::Variant(std::int32_t(lactCount - 1));
                        } else if (s.day >= curCalving) {
                            // The month found is remembered as the starting point for the next
                            // score.
                            const int k = lactMonth(curCalving, s.day, prevScoreK);
                            prevScoreK = k;
                            slot_[size_t(12 - k)].tally += half;
                            slot_[size_t(12 - k)].count += 1;
                            rec[8] = vb::Variant(k + 1);
                        }
                    }
                    if (inRange(calvedMonth)) {
                        // The pointer cannot be null: a calving in a reported month was given its
                        // group when the window met it.
                        Group& gr = *groupOf(calvedMonth);
                        gr.lactNo = lactCount;
                        gr.nominal[1] = prevDryOff;
                        gr.reference[1] = prevCalving;
                        gr.nominal[2] = curCalving;
                        gr.nominal[3] = curCalving + 70;
                        gr.nominal[4] = curCalving + 150;
                        // Halfway between day 201 and the drying off: with a drying off 305 days
                        // after calving, 201 + 52 gives day 253. Without one it is day 201 itself.
                        gr.nominal[5] = curCalving + 201 +
                                        (dryOff ? static_cast<std::int32_t>(std::nearbyint((dryOff - curCalving - 201) / 2.0))
                                                : 0);
                        for (int st = 2; st <= 5; ++st) gr.reference[size_t(st)] = curCalving;
                        const std::int32_t d = s.day - curCalving;
                        const int stage = ScoreStage(d, prevDryOff ? s.day - prevDryOff : kNone,
                                                     dryOff ? dryOff - s.day : kNone);
                        if (stage > 0) {
                            StageTally& t = gr.stage[size_t(stage)];
                            t.tally += half;
                            t.count += 1;
                            // A score from days 8 to 39 may already have set the first value of
                            // stage 3; it is then kept, being the earlier one.
                            if (!t.hasFirst) {
                                t.first = half;
                                t.hasFirst = true;
                            }
                            t.last = half;
                            rec[7] = vb::Variant(stage);
                            // A dry-period score also serves the calving before, as the closing
                            // score from which a missing stage 5 there is estimated. Without a
                            // previous calving the month comes out as 73, which has no group, so
                            // nothing is passed back.
                            if (stage == 1) {
                                gr.dryOffScore = -1;
                                if (Group* before = groupOf(reportMonth(prevCalving)); before && before != &gr &&
                                                                                   inRange(before->month))
                                    before->dryOffScore = half;
                            }
                        } else if (d >= 8 && d <= 39) {
                            // Days 8 to 39 lie between calving and early lactation and enter
                            // neither average, but they sharpen the estimates. With scores on days
                            // 12 and 30, the one of day 12 becomes the last of stage 2 and the one
                            // of day 30 the first of stage 3.
                            gr.stage[3].first = half;
                            gr.stage[3].hasFirst = true;
                            if (!gr.gapSeen) gr.stage[2].last = half;
                            gr.gapSeen = true;
                        } else {
                            gr.dryOffScore = half;
                            gr.stage[5].last = half;
                        }
                    }
                    // A score outside the 72 months has still fed the slot and stage tallies
                    // above, but gets no record. The row is moved from, so nothing may use it
                    // after this.
                    if (inRange(month)) rows.push_back(std::move(rec));
                }
                // Goes round again with the calving that closed this window still under the
                // cursor.
                if (endedByCalving && ei < ev.size()) continue;
                break;
            }
            if (mi < mv.size()) continue;
            finished = true;
        }

        // Months of lactation reached while on the farm.
        for (int s = 24; s >= 1; --s) {
            const Slot& sl = slot_[size_t(s)];
            // A slot without a calving belongs to no lactation.
            if (!sl.calving) continue;
            const int k = s <= 12 ? 12 - s : 24 - s;
            if (departure == 0 || scoreFormats.monthsOn(sl.calving, k) <= departure) monthTable[size_t(s)][68] += 1;
        }

        // Each lactation's monthly scores, the months without one filled in.
        auto hasScore = [&](int from, int to) {
            for (int s = from; s <= to; ++s)
                if (slot_[size_t(s)].count > 0 && slot_[size_t(s)].tally >= lngScaleMin) return true;
            return false;
        };
        const bool currentScored = hasScore(1, 12), previousScored = hasScore(13, 24);
        auto walk = [&](int top, bool stopAtLatest) {
            // The value for months before the first score: 3 on the condition scale 1 to 5, 5 on 1
            // to 9, and the scale's minimum for another item.
            double carried = condition ? (lngScaleMax > 5 ? 5 : 3) : lngScaleMin;
            for (int k = 0; k < 12; ++k) {
                Slot& sl = slot_[size_t(top - k)];
                // The average goes to one decimal and then to the half: 2.5, 3 and 3 average 2.83,
                // which becomes 2.8 and then 3. Months without a score keep the value from before,
                // so a 3 in month 2 also fills months 3 and 4 when the next score is in month 5.
                if (sl.count > 0) carried = ScoreToHalf(scoreFormats.tenths(sl.tally / sl.count));
                if (!sl.calving) continue;
                const std::int32_t monthDay = scoreFormats.monthsOn(sl.calving, k);
                // A filled month is dated on its first day and has report month 0, as it is not an
                // observed score of a month.
                if (sl.count == 0) {
                    std::int32_t ageDays = 0, ageMonths = 0;
                    ageAt(monthDay, ageDays, ageMonths);
                    const QString days = QString::number(monthDay - sl.calving);
                    rows.push_back({vb::Variant(lsid), vb::Variant(static_cast<float>(carried)), vb::Variant(),
                                    vb::Variant(scoreFormats.shortDate(monthDay)), vb::Variant(monthDay), vb::Variant(0),
                                    vb::Variant(0), vb::Variant(0), vb::Variant(k + 1),
                                    vb::Variant(std::int32_t(sl.lactNo)), vb::Variant(std::int32_t(sl.lactNo)),
                                    vb::Variant(days), vb::Variant(monthDay - sl.calving), vb::Variant(days),
                                    vb::Variant(monthDay - sl.calving), vb::Variant(ageDays), vb::Variant(ageMonths),
                                    vb::Variant(QString()), vb::Variant(QStringLiteral("L"))});
                }
                const int slot = top - k;
                monthTable[size_t(slot)][size_t(ScoreBucket(carried, 11, condition, lngScaleMin, lngScaleMax))] += 1;
                monthTable[size_t(slot)][top == 12 ? 66 : 67] += 1;
                // The filling ends with the month that holds her latest score, so a score in month
                // 4 leaves months 5 to 11 uncounted.
                if (stopAtLatest && latestScoreDay && latestScoreDay < scoreFormats.monthsOn(sl.calving, k + 1)) break;
            }
        };
        if (currentScored) walk(12, true);
        // With scores in the current lactation the previous one is filled through its twelfth
        // month; otherwise it too stops at her latest score.
        if (previousScored) walk(24, !currentScored);

        // Each calving's stage averages, a stage without scores estimated from its neighbours.
        double prevStage5Last = -1;
        for (Group& gr : groups) {
            for (int st = 1; st <= 5; ++st) {
                const StageTally& t = gr.stage[size_t(st)];
                auto scored = [&gr, lngScaleMin](int i) {
                    // Looks at observed scores alone. Estimates are not written back into the
                    // tallies, so one estimate does not rest on another.
                    const StageTally& x = gr.stage[size_t(i)];
                    return x.count > 0 && x.tally >= lngScaleMin;
                };
                double value = 0;
                bool have = false, estimated = false;
                if (scored(st)) {
                    value = scoreFormats.tenths(t.tally / t.count);
                    have = true;
                } else if (st == 1) {
                    // The dry period lies between two lactations, so its neighbours are the late
                    // stage of the one before and the calving stage of this one: 3 and 2 give 2.5.
                    if (prevStage5Last != -1 && scored(2)) {
                        value = scoreFormats.tenths((prevStage5Last + gr.stage[2].first) / 2);
                        have = estimated = true;
                    }
                } else if (st <= 4) {
                    if (scored(st - 1) && scored(st + 1)) {
                        // Takes the two scores nearest the gap, the last of the stage before and
                        // the first of the stage after, not their averages: 3.5 and 2.5 give 3.
                        value = scoreFormats.tenths((gr.stage[size_t(st - 1)].last + gr.stage[size_t(st + 1)].first) / 2);
                        have = estimated = true;
                    }
                } else if (gr.dryOffScore != -1 && gr.stage[4].last > 0) {
                    value = scoreFormats.tenths((gr.dryOffScore + gr.stage[4].last) / 2);
                    have = estimated = true;
                }
                if (!have) continue;
                const std::int32_t nominal = gr.nominal[size_t(st)], ref = gr.reference[size_t(st)];
                std::int32_t ageDays = 0, ageMonths = 0;
                ageAt(nominal, ageDays, ageMonths);
                // Without a reference calving the days are left blank as text and 0 for sorting.
                const QString days = ref ? QString::number(nominal - ref) : QString();
                // Observed averages add no record, because their single scores already have one.
                // An estimate is recorded under the stage's nominal date and marked "M".
                if (estimated)
                    rows.push_back({vb::Variant(lsid), vb::Variant(static_cast<float>(value)), vb::Variant(),
                                    vb::Variant(scoreFormats.shortDate(nominal)), vb::Variant(nominal), vb::Variant(0),
                                    vb::Variant(gr.month), vb::Variant(st), vb::Variant(0),
                                    vb::Variant(std::int32_t(gr.lactNo)), vb::Variant(0), vb::Variant(days),
                                    vb::Variant(ref ? nominal - ref : 0), vb::Variant(days),
                                    vb::Variant(ref ? nominal - ref : 0), vb::Variant(ageDays), vb::Variant(ageMonths),
                                    vb::Variant(QString()), vb::Variant(QStringLiteral("M"))});
                // Half points on the condition scale 1 to 5, otherwise whole points with a half
                // going to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
                const double average = condition && lngScaleMin == 1 && lngScaleMax == 5 ? ScoreToHalf(value)
                                                                                         : std::nearbyint(value);
                StageScore out;
                out.score = average;
                out.date = scoreFormats.shortDate(nominal);
                out.dateSort = nominal;
                out.lactNo = gr.lactNo;
                out.daysCalved = days;
                out.daysCalvedSort = ref ? nominal - ref : 0;
                out.ageDays = ageDays;
                out.ageMonths = ageMonths;
                // Month 3 and stage 2 give the key (3 - 1) x 5 + 2 - 1 = 11.
                stageOut[(gr.month - 1) * 5 + st - 1] = out;
                // On the scale 1 to 5 an average of 3.5 in stage 3 lands in column 29 + 5 = 34 of
                // the calving month's row.
                monthTable[size_t(gr.month)][size_t(ScoreBucket(average, kStageBase[st], condition, lngScaleMin,
                                                                lngScaleMax))] += 1;
                if (st == 5) prevStage5Last = t.count > 0 ? t.last : -1;
            }
        }
        // Stored last, because the number of lactations in the line has been rising during the
        // walk.
        dicAnimalLines->SetItem(vb::Variant(lsid), vb::Variant(line));
    }
    // Both ends at once mean an empty selection, which has no first row. Otherwise the caller gets
    // the animals back on the first one.
    if (!(rsAnimals->BOF_() && rsAnimals->EOF_())) rsAnimals->MoveFirst();
    if (rsAnimalsOut) *rsAnimalsOut = rsAnimals;

    using namespace jet::ado;
    // The fields stand in the order the rows were filled in. The widths match what was written: 8
    // characters for the short date and 30 for the comment, which was cut to that length.
    rsScores = Recordset::FromRows({{QStringLiteral("LSIDNo"), adBigInt},
                                    {QStringLiteral("Score"), adSingle},
                                    {QStringLiteral("LastScore"), adSingle},
                                    {QStringLiteral("ScoreDate"), adVarWChar, 8},
                                    {QStringLiteral("ScoreDateSort"), adBigInt},
                                    {QStringLiteral("ScoreMonth"), adBigInt},
                                    {QStringLiteral("CalvedMonth"), adBigInt},
                                    {QStringLiteral("LactationPeriod"), adBigInt},
                                    {QStringLiteral("LactationMonth"), adBigInt},
                                    {QStringLiteral("LactationNumber"), adBigInt},
                                    {QStringLiteral("LactLactationNumber"), adBigInt},
                                    {QStringLiteral("DaysCalved"), adVarWChar, 5},
                                    {QStringLiteral("DaysCalvedSort"), adBigInt},
                                    {QStringLiteral("PrevDaysCalved"), adVarWChar, 5},
                                    {QStringLiteral("PrevDaysCalvedSort"), adBigInt},
                                    {QStringLiteral("AgeDays"), adBigInt},
                                    {QStringLiteral("AgeMonths"), adBigInt},
                                    {QStringLiteral("Comment"), adVarWChar, 30},
                                    {QStringLiteral("Calculated"), adVarWChar, 1}},
                                   std::move(rows), adLockOptimistic);
}

} // namespace Xav_Functions_Vorlen
