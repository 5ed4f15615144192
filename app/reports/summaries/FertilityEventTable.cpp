// The fertility event table: the fertility engine is driven event by event
// over the females of a saved query, merged with their on-farm periods and
// the herd's recording dates.  Each animal's rows are gathered in memory
// (the looks back for services, lameness and mastitis cases stay within the
// animal) and handed to the record sets when she is done.
#include "app/reports/summaries/FertilityEventTable.h"

#include "app/Globals.h"
#include "app/reports/summaries/SummaryEvents.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"


#include <QHash>

#include <algorithm>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

// Whether an engine code is the one letter given (as comparing the text with
// it finds), without a comparison of texts for every event.
inline bool isCode(const QString& code, char c) { return code.size() == 1 && code.at(0) == QLatin1Char(c); }

using Day = std::int32_t;
using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

using summarydata::DayOf;

// The columns are appended while the record set is still closed, since ADO fixes the fields of a
// set without a source once it is opened. All of them may be null, so a column that a writer
// leaves out does not keep the row from being stored. A length is given only for the text columns;
// the others pass 0.
AdoPtr newRecordset(const std::vector<std::pair<const char*, std::pair<jet::ado::DataTypeEnum, long>>>& columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const auto& [name, type] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type.first, type.second, jet::ado::adFldIsNullable);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

// Each date is held twice, as a text of up to 8 characters and as a day number, and the sort at
// the end of Run goes by the number. WritePeriodRecord fills nine of these ten columns and leaves
// InCalf untouched.
AdoPtr newPeriodRecordset()
{
    using namespace jet::ado;
    return newRecordset({{"LSIDNo", {adBigInt, 0}},
                         {"ServePeriod", {adBigInt, 0}},
                         {"FirstServeDate", {adVarChar, 8}},
                         {"FirstServeDateSort", {adBigInt, 0}},
                         {"PDPlusDate", {adVarChar, 8}},
                         {"PDPlusDateSort", {adBigInt, 0}},
                         {"LactNoAtDate", {adBigInt, 0}},
                         {"LastCalvedLong", {adBigInt, 0}},
                         {"InCalf", {adBoolean, 0}},
                         {"RecordType", {adVarChar, 1}}});
}

// FlushRows pairs these names with its values by position alone, so a field added or moved here
// has to be added or moved at the same place there, and has to exist in newEventRecordset. At
// present there are 20 of each.
const char* const kEventFields[] = {"LSIDNo",          "EventDate",        "EventDateSort",    "EventType",
                                    "EventTypeSort",   "LactNo",           "DaysInMilk",       "LameLesion",
                                    "LameLastOccurence", "ServeNo",        "ServePregnant",    "ServeDueLong",
                                    "RecordingYield",  "RecordingFat",     "RecordingProtein", "RecordingLactose",
                                    "RecordingSCC",    "CullDate",         "LastMastitisOccurence", "DueDate"};

// DueDate is a Boolean in spite of its name: it marks the calving row that stands for an expected
// calving, whose day is in EventDate like that of other rows.
AdoPtr newEventRecordset()
{
    using namespace jet::ado;
    return newRecordset({{"LSIDNo", {adBigInt, 0}},
                         {"EventDate", {adVarChar, 8}},
                         {"EventDateSort", {adBigInt, 0}},
                         {"EventType", {adVarChar, 1}},
                         {"EventTypeSort", {adBigInt, 0}},
                         {"LactNo", {adBigInt, 0}},
                         {"DaysInMilk", {adBigInt, 0}},
                         {"LameLesion", {adBigInt, 0}},
                         {"LameLastOccurence", {adDate, 0}},
                         {"ServeNo", {adBigInt, 0}},
                         {"ServePregnant", {adBoolean, 0}},
                         {"ServeDueLong", {adBigInt, 0}},
                         {"RecordingYield", {adDouble, 0}},
                         {"RecordingFat", {adDouble, 0}},
                         {"RecordingProtein", {adDouble, 0}},
                         {"RecordingLactose", {adDouble, 0}},
                         {"RecordingSCC", {adDouble, 0}},
                         {"CullDate", {adDate, 0}},
                         {"LastMastitisOccurence", {adDate, 0}},
                         {"DueDate", {adBoolean, 0}}});
}

// A row is built by AddRow and can still change until FlushRows hands it over: services gain or
// lose their pregnant mark, and lameness and mastitis rows get a later last day. The types are A
// arrival, B calving, R recording, L lameness, M mastitis, S service, D drying off and Z
// departure. A day of 0 means none.
struct EventRow {
    Day date = 0;
    QChar type;
    std::int32_t lactNo = 0, daysInMilk = 0, lesion = 0, serveNo = 0;
    Day lameLast = 0, serveDue = 0, cull = 0, mastitisLast = 0;
    bool pregnant = false, dueRow = false;
    double yield = 0, fat = 0, protein = 0, lactose = 0, scc = 0;
};

// pdPlus is the day of the positive diagnosis, or 0 when there is none. A service can be pregnant
// with pdPlus 0, when pregnancy is merely assumed.
struct Service {
    Day date = 0, pdPlus = 0;
    bool pregnant = false;
};

// One milk recording of one animal. The list of them is ordered by animal and day, which the
// forward walk in Recordings depends on.
struct Recording {
    std::int32_t id = 0;
    Day date = 0;
    double yield = 0, fat = 0, protein = 0, lactose = 0, scc = 0;
};

using Move = summarydata::AnimalMove;

// Serves a single Run: the option methods must be called before it, and the lists it reads are not
// emptied for a second one. The positions in the movement and recording lists only move forward
// from animal to animal, so the animals have to come in ascending number. The position in the herd
// dates starts again for each animal.
class EventTable {
public:
    EventTable(const QString& strBaseDate, const QString& strLactRange, bool assume, bool events,
               const QString& extraFixed, bool dueRows)
        : m_range(strLactRange), m_assume(assume), m_events(events), m_extra(extraFixed), m_dueRows(dueRows)
    {
        // A base date that is empty or cannot be read as a date falls back to today.
        Declarations& g = *xavora::g;
        vb::Date base;
        if (!vb::TryParseDate(strBaseDate.trimmed(), base) || strBaseDate.trimmed().isEmpty()) base = g.g_dtmToday;
        const Day b = DayOf(base);
        // The ends of the 21-day service periods, counted backwards from the base date. With base
        // day 1000, period 1 ends on 1000, period 2 on 979 and period 20 on 601. Period 21 (580)
        // is there because Evaluate looks one further back for the start of period 20; index 0 is
        // not used.
        for (int i = 1; i <= 21; ++i) m_end[size_t(i)] = b - 21 * (i - 1);
        m_today = DayOf(g.g_dtmToday);
        m_vwp = static_cast<Day>(parameter(QStringLiteral("BMVWP"), 50));
        m_cmr = static_cast<Day>(parameter(QStringLiteral("CMRElapse"), 7));
        // The gestation length is looked up under "B". A missing entry, or one of 0 or less, gives
        // 283 days, so that a service inferred from a calving lies before that calving.
        const vb::Variant* gest = g.g_dicGest.isSet() ? g.g_dicGest->Find(vb::Variant(QStringLiteral("B"))) : nullptr;
        m_gestation = gest ? static_cast<Day>(vb::NzDbl(*gest)) : 283;
        if (m_gestation <= 0) m_gestation = 283;
    }

    void Run(const QString& query, AdoPtr& rsPeriods, vb::DictionaryPtr& dic, jet::RecordsetPtr& rsAnimals,
             AdoPtr& rsEvents, vb::Date recTo, const AdoPtr& herdDates, vb::Date recFrom);
    // The event rows go to plain values instead of a record set.
    void PlainRows(std::vector<summarydata::SummaryEvent>* rows) { m_plain = rows; }
    // The animals recorded from the recordings' first day on are kept too.
    void RecordedSince(std::optional<std::vector<std::int32_t>>* recorded) { m_recorded = recorded; }
    // The animals' names, code sort keys and sexes are not read, and the
    // dictionary of the animals is left empty.
    void WithoutAnimalDetails() { m_details = false; }
    // The rolling-service records not asked for: none written.
    void WithoutPeriodRecords() { m_periods = false; }
    // The cattle's movements are kept too, when read with the animals'.
    void CattleMoves(std::optional<std::vector<Move>>* cattle) { m_cattle = cattle; }

private:
    static double parameter(const QString& key, double dflt)
    {
        // The default is used twice: it is handed to the parameter lookup, and it is returned when
        // the text found there is no number.
        bool ok = false;
        const double d = xavora::pf->GetParameterField(key, true, false, QString::number(dflt)).trimmed().toDouble(&ok);
        return ok ? d : dflt;
    }

    // The animal's next on-farm period from the movement list (both 0 when
    // she has no more movements).
    void ReadPeriod(Day& arr, Day& dep)
    {
        // Arrivals (B or P) are read until a departure of any other kind closes the period.
        // Movements P 100, departure 300, P 400 give 100 to 300 on the first call and 400 with no
        // departure on the second. Of several arrivals in a row the last one counts. A departure
        // with no arrival before it leaves arr at 0, which the callers take as no period.
        arr = dep = 0;
        while (m_movePos < m_moves.size() && m_moves[m_movePos].id < m_id) ++m_movePos;
        while (m_movePos < m_moves.size() && m_moves[m_movePos].id == m_id) {
            const Move& mv = m_moves[m_movePos++];
            if (mv.kind == QLatin1Char('B') || mv.kind == QLatin1Char('P')) {
                arr = mv.date;
            } else {
                dep = mv.date;
                break;
            }
        }
    }

    std::int32_t DaysInMilk(Day d) const
    {
        // The day of calving counts as day 1: calved on 1000, day 1010 is day 11 in milk. Before
        // the first calving the result is 0.
        const Day calved = m_fert.LactNo() > 0 ? DayOf(m_fert.LastCalved()) : 0;
        return calved > 0 ? d - calved + 1 : 0;
    }
    EventRow& AddRow(QChar type, Day date)
    {
        // Lactation, days in milk and cull day are taken from the engine as it stands now, so a
        // row must be added on the right side of ProcessFertilityRecord. The reference returned
        // points into m_rows and holds only until the next row is added.
        EventRow r;
        r.type = type;
        r.date = date;
        r.lactNo = m_fert.LactNo();
        r.daysInMilk = DaysInMilk(date);
        r.cull = DayOf(m_fert.Cull());
        m_rows.push_back(r);
        return m_rows.back();
    }
    // On-farm bookkeeping for a date; false when no on-farm period remains.
    // After the last departure the last period is kept, so that the animal
    // can be closed as one whose records end there.
    bool OnFarm(Day d)
    {
        // True means that a period is left, not that she is present on the day. With periods 100
        // to 300 and 400 onwards, day 350 writes the departure of 300, moves on to the second
        // period and gives true, although she returns only on 400.
        if (m_arr == 0) return false;
        // The comparison is strict, so the arrival row waits until a day after the arrival is
        // asked for. If no such day comes, EndOfAnimal writes it.
        if (!m_arrWritten && d > m_arr) {
            if (m_events) AddRow(QLatin1Char('A'), m_arr);
            m_arrWritten = true;
        }
        // A day on the departure itself still belongs to the period. The loop can pass several
        // whole periods for one day, writing their arrival and departure rows on the way.
        while (m_dep > 0 && d > m_dep) {
            if (m_events && !m_depWritten) AddRow(QLatin1Char('Z'), m_dep);
            m_depWritten = true;
            Day arr = 0, dep = 0;
            ReadPeriod(arr, dep);
            // Returns before m_arr and m_dep are overwritten, which keeps the last period.
            // m_depWritten is already set, so a later call gives false again without a second
            // departure row.
            if (arr == 0) return false;
            m_arr = arr;
            m_dep = dep;
            m_arrWritten = m_depWritten = false;
            if (d > m_arr) {
                if (m_events) AddRow(QLatin1Char('A'), m_arr);
                m_arrWritten = true;
            }
        }
        return true;
    }
    // The herd recording dates up to a date, with the animal's recordings on them.
    void Recordings(Day upTo)
    {
        while (m_herdPos < m_herdDates.size() && m_herdDates[m_herdPos] <= upTo) {
            // The herd dates before the next that can change anything (the
            // day after her arrival, not yet written, or after her departure,
            // and her next recording) find her on the farm with no recording
            // of her own: they are passed over at once.
            if (m_arr != 0) {
                // Counted wide: the walk to the end of the records asks up
                // to the largest day there is.
                std::int64_t next = std::int64_t(upTo) + 1;
                // With the arrival written, no departure, her next recording on 160 and herd dates
                // 100, 130, 160 and 190, the limit becomes 160 and the position jumps straight to
                // the third date.
                if (!m_arrWritten) next = std::min<std::int64_t>(next, std::int64_t(m_arr) + 1);
                if (m_dep > 0) next = std::min<std::int64_t>(next, std::int64_t(m_dep) + 1);
                if (m_recPos < m_recs.size() && m_recs[m_recPos].id == m_id) next = std::min<std::int64_t>(next, m_recs[m_recPos].date);
                if (m_herdDates[m_herdPos] < next) {
                    // The binary search needs m_herdDates in ascending order, which Run sees to.
                    // If the date found lies after upTo, the outer loop ends and the next call
                    // goes on from there.
                    m_herdPos = static_cast<std::size_t>(
                        std::lower_bound(m_herdDates.begin() + static_cast<std::ptrdiff_t>(m_herdPos), m_herdDates.end(), next) -
                        m_herdDates.begin());
                    continue;
                }
            }
            const Day r = m_herdDates[m_herdPos++];
            // Once no period is left, the remaining herd dates can add nothing, and the flag keeps
            // later events from asking again.
            if (!OnFarm(r)) {
                m_recordingsDone = true;
                return;
            }
            while (m_recPos < m_recs.size() && m_recs[m_recPos].id == m_id && m_recs[m_recPos].date < r) ++m_recPos;
            // Only recordings falling exactly on a herd date become rows; those in between were
            // stepped over just above. Each is used up as it is read, so a herd date that is
            // listed twice does not write it twice.
            while (m_recPos < m_recs.size() && m_recs[m_recPos].id == m_id && m_recs[m_recPos].date == r) {
                const Recording& rec = m_recs[m_recPos++];
                EventRow& row = AddRow(QLatin1Char('R'), r);
                row.yield = rec.yield;
                row.fat = rec.fat;
                row.protein = rec.protein;
                row.lactose = rec.lactose;
                row.scc = rec.scc;
            }
        }
    }
    // Service rows since the last calving row, newest first.
    template <typename F> void ServiceRowsSinceCalving(F f, bool latestOnly)
    {
        // Walking back stops at the last real calving, so services of earlier lactations are not
        // touched. A caller about to add a new calving row must therefore do this first.
        for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
            if (it->type == QLatin1Char('B') && !it->dueRow) break;
            if (it->type == QLatin1Char('S')) {
                f(*it);
                if (latestOnly) return;
            }
        }
    }
    void AllServicesNotPregnant()
    {
        // Only the slots in use are changed. The free ones behind them keep the default flag,
        // which the next service reads.
        for (int i = 0; i < m_count; ++i) {
            m_services[size_t(i)].pregnant = false;
            m_services[size_t(i)].pdPlus = 0;
        }
    }
    void ResetServices(bool flag)
    {
        // The size of the vector is room, and m_count is the number of services held. The free
        // slots are filled with the flag that the next service will take over as its pregnant
        // mark.
        m_services.assign(10, Service{0, 0, flag});
        m_count = 0;
        m_defaultFlag = flag;
    }
    void AppendService(Day d, Day pd, bool pregnant)
    {
        // Grows in steps of five, with the new slots again filled with the default flag: an
        // eleventh service brings 10 slots to 15.
        if (m_count >= static_cast<int>(m_services.size())) m_services.resize(m_services.size() + 5, Service{0, 0, m_defaultFlag});
        m_services[size_t(m_count++)] = {d, pd, pregnant};
    }
    bool ReadRecordingsInStoredOrder(jet::Database& db, const QString& sql);
    // A day's short date text (empty for none), worked out once a day: the
    // rows of a herd fall on far fewer days than there are rows.
    QString ShortDateOf(Day d)
    {
        if (d <= 0) return QString();
        const auto it = m_shortDates.constFind(d);
        if (it != m_shortDates.constEnd()) return it.value();
        return m_shortDates.insert(d, summarydata::ShortDate(d)).value();
    }
    void Evaluate();
    void EndOfAnimal();
    void WritePeriodRecord(int p, Day first, Day pd);
    void FlushRows();

    QString m_range;
    bool m_assume, m_events;
    QString m_extra;
    bool m_dueRows;
    std::array<Day, 22> m_end{};
    // m_vwp is the number of days after calving before a period counts, and m_cmr the number of
    // days within which a further mastitis event still belongs to the same case.
    Day m_today = 0, m_vwp = 50, m_cmr = 7, m_gestation = 283;

    CFertility m_fert;
    std::vector<Move> m_moves;
    size_t m_movePos = 0;
    std::vector<Recording> m_recs;
    size_t m_recPos = 0;
    std::vector<Day> m_herdDates;
    QHash<Day, QString> m_shortDates;
    size_t m_herdPos = 0;
    vb::DictionaryPtr m_lag;

    // The animal
    std::int32_t m_id = 0;
    // The service period to be evaluated next, counting down from 20 (the oldest) to 1 (ending on
    // the base date); below 1 nothing is left. It carries on from one lactation to the next and is
    // reset only for a new animal.
    int m_pointer = 20;
    std::vector<Service> m_services;
    int m_count = 0;
    // The pregnant mark a new service starts with: false until her first calving in the event
    // list, and m_assume after it.
    bool m_defaultFlag = false;
    // The period she is in or about to enter. A departure of 0 means that she has not left, and
    // the two flags say whether the rows for this period are already written.
    Day m_arr = 0, m_dep = 0;
    bool m_arrWritten = false, m_depWritten = false;
    // The due day of her latest service, kept apart from the row so that it can be put back when a
    // diagnosis or calving confirms a service whose row has lost it.
    Day m_lastDue = 0;
    bool m_recordingsDone = false;
    std::vector<EventRow> m_rows;

    AdoPtr m_rsPeriods, m_rsEvents;
    std::vector<jet::ado::Field> m_periodFields;   // the period record's fields written, in order
    std::vector<jet::ado::Field> m_eventFields;    // the event row's fields written, in order
    // These three point to the caller's variables and are not owned here; null means not asked
    // for.
    std::vector<summarydata::SummaryEvent>* m_plain = nullptr;
    std::optional<std::vector<std::int32_t>>* m_recorded = nullptr;
    std::optional<std::vector<Move>>* m_cattle = nullptr;
    bool m_details = true;
    bool m_periods = true;
};

// A first or pd of 0 means none in this period: its text is then empty and its day number 0. The
// values match the field list in Run by position, and InCalf is in neither of them.
void EventTable::WritePeriodRecord(int p, Day first, Day pd)
{
    const Day calved = DayOf(m_fert.LastCalved());
    // The fields written are found once for the record set (see Run), and
    // take the values in the order a named add would write them.
    const vb::Variant values[] = {vb::Variant(static_cast<long long>(m_id)), vb::Variant(static_cast<long long>(p)),
                                  vb::Variant(ShortDateOf(first)), vb::Variant(static_cast<long long>(first)),
                                  vb::Variant(ShortDateOf(pd)), vb::Variant(static_cast<long long>(pd)),
                                  vb::Variant(static_cast<long long>(m_fert.LactNo())),
                                  vb::Variant(static_cast<long long>(std::max<Day>(calved, 0))),
                                  vb::Variant(QStringLiteral("E"))};
    m_rsPeriods->AddNew();
    // A value that cannot be set would leave a half-made record pending, so the new record is
    // cancelled before the error goes on to the caller.
    try {
        for (std::size_t i = 0; i < m_periodFields.size(); ++i) m_periodFields[i].setValue(values[i]);
    } catch (...) {
        m_rsPeriods->CancelUpdate();
        throw;
    }
    m_rsPeriods->Update();
}

bool EventTable::ReadRecordingsInStoredOrder(jet::Database& db, const QString& sql)
{
    struct Read {
        double id, date;
        Recording rec;
    };
    // Rows are gathered apart and m_recs is replaced only at the end, so a read given up with
    // false leaves nothing behind for the second read in Run to add to.
    std::vector<Read> read;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenForwardOnly);
        jet::Field& fId = rs->Fields(0L);
        jet::Field& fDate = rs->Fields(1L);
        jet::Field* fValue[5] = {&rs->Fields(2L), &rs->Fields(3L), &rs->Fields(4L), &rs->Fields(5L), &rs->Fields(6L)};
        for (; !rs->EOF_(); rs->MoveNext()) {
            Read r{};
            // The animal has to be a whole number that fits 32 bits and the day a finite number.
            // The first row that fails ends the read. The five measured values are not that
            // strict: null or text among them is converted by NzDbl.
            if (!fId.NumberValue(r.id) || r.id != std::floor(r.id) || !(std::fabs(r.id) < 2147483647.0)
                || !fDate.NumberValue(r.date) || !std::isfinite(r.date))
                return false;
            double v[5];
            for (int k = 0; k < 5; ++k)
                if (!fValue[k]->NumberValue(v[k])) v[k] = vb::NzDbl(fValue[k]->Value());
            r.rec = {static_cast<std::int32_t>(r.id), static_cast<Day>(std::floor(r.date)), v[0], v[1], v[2], v[3], v[4]};
            read.push_back(r);
        }
        rs->Close();
    }
    // Sorted by the date with its time, which the cut to whole days in rec no longer shows.
    std::stable_sort(read.begin(), read.end(),
                     [](const Read& a, const Read& b) { return a.id != b.id ? a.id < b.id : a.date < b.date; });
    m_recs.clear();
    m_recs.reserve(read.size());
    for (const Read& r : read) m_recs.push_back(r.rec);
    return true;
}

void EventTable::Evaluate()
{
    // Nothing is evaluated once all periods are used, after a cull, before the first calving or
    // outside the lactation range asked for. The pointer stays where it is, so a later lactation
    // can still use those periods.
    if (m_pointer < 1 || DayOf(m_fert.Cull()) > 0 || m_fert.LactNo() <= 0) return;
    if (!m_range.trimmed().isEmpty()
        && !xavora::pf->DoesRangeInclude(m_range, static_cast<float>(m_fert.LactNo())))
        return;
    // With a calving on day 1000 and m_vwp 50, periods ending before 1050 are passed over without
    // a record.
    const Day eligibleFrom = DayOf(m_fert.LastCalved()) + m_vwp;
    int svc = 0;
    Day first = 0, pd = 0;
    for (;;) {
        const int p = m_pointer;
        // A period covers the days after prevEnd up to and including E. With base day 1000, period
        // 2 runs from 959 to 979.
        const Day E = m_end[size_t(p)], prevEnd = m_end[size_t(p + 1)];
        // Also moves the animal on to the farm period that matters for E, and may add arrival and
        // departure rows while doing so. When no period is left the pointer is not lowered.
        if (!OnFarm(E)) return;
        // Not before her arrival: a cow bought back is eligible again from
        // the first period ending after her return.
        const bool eligible = (m_dep == 0 || E <= m_dep) && E >= eligibleFrom && E >= m_arr;
        bool conceived = false;
        if (eligible && svc < m_count) {
            while (svc < m_count && m_services[size_t(svc)].date <= E) {
                const Service& s = m_services[size_t(svc)];
                // first is the earliest service inside this period. An older one, made before she
                // became eligible, is still walked: if she conceived to it, the first eligible
                // period is written with the diagnosis but without a first service, and the
                // lactation ends there.
                if (first == 0 && p <= 19 && s.date > prevEnd) first = s.date;
                if (s.pregnant) {
                    pd = s.pdPlus;
                    conceived = true;
                    break;
                }
                ++svc;
            }
        }
        // Period 20 is walked like the others but never written; records exist for periods 1 to 19
        // only.
        if (eligible && p >= 1 && p <= 19 && m_periods) WritePeriodRecord(p, first, pd);
        // The pointer stays on the period of conception. The next lactation starts again from it
        // and passes over, without a record, the periods that end before its own eligible day.
        if (conceived) return;
        --m_pointer;
        first = pd = 0;
        if (m_pointer < 1) return;
    }
}

void EventTable::EndOfAnimal()
{
    // a. The remaining herd recording dates.
    if (m_events && !m_recordingsDone) Recordings(std::numeric_limits<Day>::max());
    // b. A recent service without a positive diagnosis is not taken as conceiving.
    const Day recent = m_today - m_fert.AssumePD();
    // This has to come before the periods are evaluated, because Evaluate reads the pregnant mark.
    // If AssumePD gives 60 and today is day 1000, a last service on 940 or later without a
    // positive diagnosis loses its mark, and one on 939 keeps it. The service list and the newest
    // service row are changed alike.
    if (m_assume && m_count > 0) {
        Service& last = m_services[size_t(m_count - 1)];
        if (last.date >= recent && m_fert.PDResult() != QLatin1String("+")) {
            last.pregnant = false;
            last.pdPlus = 0;
        }
        if (m_events && m_fert.NoServes() > 0)
            ServiceRowsSinceCalving(
                [&](EventRow& r) {
                    if (r.date >= recent && m_fert.PDResult() != QLatin1String("+")) {
                        r.pregnant = false;
                        r.serveDue = 0;
                    }
                },
                true);
    }
    // c. The current lactation's periods.
    Evaluate();
    // d. The pending arrival and departure rows.
    if (m_events && m_arr > 0) {
        // Written after the periods are evaluated, since OnFarm may already have written these
        // rows on the way; the flags prevent a second one. This covers an animal with no event
        // after her arrival, or none after her departure.
        if (!m_arrWritten) AddRow(QLatin1Char('A'), m_arr);
        if (m_dep > 0 && !m_depWritten) AddRow(QLatin1Char('Z'), m_dep);
        m_arrWritten = true;
        m_depWritten = m_dep > 0;
    }
    // e. The expected calving.
    if (m_events && m_dueRows && DayOf(m_fert.Due()) > 0) {
        // The row is added before any new lactation exists, so it carries the current lactation
        // number, and its day in milk is set to 1 as for a real calving.
        EventRow& r = AddRow(QLatin1Char('B'), DayOf(m_fert.Due()));
        r.dueRow = true;
        r.daysInMilk = 1;
    }
}

void EventTable::FlushRows()
{
    if (!m_events) return;
    // The position in this text is the sort number within a day: arrival comes first as 1,
    // departure last as 8. The comparison at the end of Run uses the same letters, and both have
    // to stay equal for the two kinds of output to agree.
    static const QString kOrder = QStringLiteral("ABRLMSDZ");
    if (m_plain) {
        // The plain rows carry no lesion and no last day of lameness or mastitis; those go only to
        // the record set.
        for (const EventRow& r : m_rows) {
            summarydata::SummaryEvent e;
            e.lsid = m_id;
            e.day = r.date;
            e.type = r.type.toUpper();
            e.lactNo = r.lactNo;
            e.daysInMilk = r.daysInMilk;
            e.serveNo = r.serveNo;
            e.servePregnant = r.pregnant;
            e.serveDue = r.serveDue;
            e.yield = r.yield;
            e.fat = r.fat;
            e.protein = r.protein;
            e.lactose = r.lactose;
            e.scc = r.scc;
            e.cullDay = r.cull > 0 ? r.cull : 0;
            e.dueDate = r.dueRow;
            m_plain->push_back(e);
        }
        m_rows.clear();
        return;
    }
    // A missing day is stored as the zero date, not as null.
    auto dateOrZero = [](Day d) { return d > 0 ? vb::Variant(vb::Date(d)) : vb::Variant(vb::Date()); };
    for (const EventRow& r : m_rows) {
        // The fields are found once for the record set (see Run) and written
        // in the order of their names.
        const vb::VariantArray values{vb::Variant(static_cast<long long>(m_id)), vb::Variant(ShortDateOf(r.date)),
                                    vb::Variant(static_cast<long long>(r.date)), vb::Variant(QString(r.type)),
                                    vb::Variant(static_cast<long long>(kOrder.indexOf(r.type) + 1)),
                                    vb::Variant(static_cast<long long>(r.lactNo)),
                                    vb::Variant(static_cast<long long>(r.daysInMilk)),
                                    vb::Variant(static_cast<long long>(r.lesion)), dateOrZero(r.lameLast),
                                    vb::Variant(static_cast<long long>(r.serveNo)), vb::Variant(r.pregnant),
                                    vb::Variant(static_cast<long long>(r.serveDue)), vb::Variant(r.yield),
                                    vb::Variant(r.fat), vb::Variant(r.protein), vb::Variant(r.lactose), vb::Variant(r.scc),
                                    dateOrZero(r.cull), dateOrZero(r.mastitisLast), vb::Variant(r.dueRow)};
        // As in WritePeriodRecord, a row that fails half way is cancelled before the error is
        // passed on.
        m_rsEvents->AddNew();
        try {
            for (std::size_t i = 0; i < m_eventFields.size(); ++i) m_eventFields[i].setValue(values[i]);
        } catch (...) {
            m_rsEvents->CancelUpdate();
            throw;
        }
        m_rsEvents->Update();
    }
    m_rows.clear();
}

void EventTable::Run(const QString& query, AdoPtr& rsPeriods, vb::DictionaryPtr& dic, jet::RecordsetPtr& rsAnimals,
                     AdoPtr& rsEvents, vb::Date recTo, const AdoPtr& herdDates, vb::Date recFrom)
{
    // The query name is joined into the SQL text between brackets below, so it is checked before
    // anything else is done with it.
    summarydata::CheckQueryName(query, "BuildFertilityEventTable");
    jet::Database& db = *xavora::g->DBDll;
    PublicFunctions& pf = *xavora::pf;
    m_rsPeriods = rsPeriods = newPeriodRecordset();
    m_periodFields.clear();
    // These names must keep the order of the values in WritePeriodRecord, which are matched to
    // them by position.
    for (const char* f : {"LSIDNo", "ServePeriod", "FirstServeDate", "FirstServeDateSort", "PDPlusDate", "PDPlusDateSort",
                          "LactNoAtDate", "LastCalvedLong", "RecordType"})
        m_periodFields.push_back(m_rsPeriods->Fields(QString::fromLatin1(f)));
    dic = std::make_shared<vb::Dictionary>();
    m_eventFields.clear();
    // The caller's event record set is replaced only when rows are to go there. With plain rows,
    // or with no events asked for, it is left as it was.
    if (m_events && !m_plain) {
        m_rsEvents = rsEvents = newEventRecordset();
        for (const char* f : kEventFields) m_eventFields.push_back(m_rsEvents->Fields(QString::fromLatin1(f)));
    }
    if (m_plain) m_plain->clear();

    rsAnimals = db.OpenRecordset(
        (m_details ? QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSMgtCode AS LSMgtCode, "
                                    "TQ.XLSMgtCodeSort AS LSMgtCodeSort, TQ.XLSIDType AS LSIDType, TQ.XLSDOB AS LSDOB, "
                                    "TQ.SexReal, TQ.Sex AS LSSex, TQ.BrdOfficial AS LSBreed, TQ.XLSName AS LSName, "
                                    "TQ.XLSNameSort AS LSNameSort FROM [")
                   : QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSMgtCode AS LSMgtCode, "
                                    "TQ.XLSIDType AS LSIDType, TQ.XLSDOB AS LSDOB, TQ.SexReal, TQ.BrdOfficial AS LSBreed "
                                    "FROM ["))
            + query + QStringLiteral("] AS TQ ORDER BY TQ.XLSIDNo"),
        jet::dbOpenSnapshot);
    // With no animal selected the results stay empty, and the lists of recorded animals and cattle
    // movements are not touched. rsAnimals remains open for the caller.
    if (rsAnimals->EOF_()) return;

    // The animals walked, in the order walked (by number).
    std::vector<std::int32_t> walked;
    {
        // The movements of every animal are read, so that the selection is
        // not run a second time: those of animals not selected are passed
        // over as each animal's periods are read.  A selection that lists an
        // animal twice keeps its join, which repeats her movements.
        bool repeated = false;
        {
            jet::Field& fId = rsAnimals->Fields(QStringLiteral("LSIDNo"));
            long previous = 0;
            for (bool first = true; !rsAnimals->EOF_(); rsAnimals->MoveNext(), first = false) {
                const long id = vb::NzLng(fId.Value());
                // The selection is ordered by number, so an animal listed twice stands in
                // neighbouring rows and comparing with the previous one is enough.
                repeated = repeated || (!first && id == previous);
                previous = id;
                walked.push_back(static_cast<std::int32_t>(id));
            }
            // The reading above ran to the end of the set, and the walk over the animals needs it
            // back at the start.
            rsAnimals->MoveFirst();
        }
        const QString from =
            repeated ? QStringLiteral("[") + query
                           + QStringLiteral("] AS TQ INNER JOIN Movements ON TQ.XLSIDNo = Movements.MoveLSID WHERE ")
                     : QStringLiteral("Movements WHERE Movements.MoveLSID Is Not Null AND ");
        // Put in order once read, by animal, moment and kind; the kinds of
        // arrival and departure are picked as they are read.
        // Every animal's read: the stock types besides, when the cattle's
        // movements are asked for.
        const bool cattle = m_cattle && !repeated;
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT Movements.MoveDate, Movements.MoveLSID, Movements.MoveIDType")
                + (cattle ? QStringLiteral(", Movements.MoveLSIDType FROM ") : QStringLiteral(" FROM ")) + from
                + QStringLiteral("Movements.MoveType = 'M'"),
            jet::dbOpenSnapshot);
        m_moves = summarydata::ReadMovesInOrder(*rs, rs->Fields(QStringLiteral("MoveDate")),
                                                rs->Fields(QStringLiteral("MoveLSID")),
                                                rs->Fields(QStringLiteral("MoveIDType")), true,
                                                cattle ? &rs->Fields(QStringLiteral("MoveLSIDType")) : nullptr,
                                                cattle ? m_cattle : nullptr);
    }
    if (m_events) {
        if (herdDates && herdDates->State() == jet::ado::adStateOpen && herdDates->RecordCount() > 0) {
            // The record set belongs to the caller, so its place is remembered and restored. If it
            // stood before the first or after the last record, it is left on the first one.
            const vb::Variant at = herdDates->EOF_() || herdDates->BOF_() ? vb::Variant() : herdDates->Bookmark();
            for (herdDates->MoveFirst(); !herdDates->EOF_(); herdDates->MoveNext())
                m_herdDates.push_back(DayOf(herdDates->Fields(QStringLiteral("MADate")).Value()));
            if (!at.IsEmpty()) herdDates->setBookmark(at);
            else herdDates->MoveFirst();
            std::sort(m_herdDates.begin(), m_herdDates.end());
        }
    }
    // The animals' recordings are written only on the herd's recording
    // dates: with none given, and the animals recorded not asked for, no
    // recording is read.
    if (m_events && (!m_herdDates.empty() || m_recorded)) {
        // When the animals recorded since the first day are asked for, the
        // recordings after the last day are read too (their animals count)
        // and passed over here as the query's test passes them over, with
        // any whose day is no number.
        const bool findRecorded = m_recorded && recTo.serial == std::floor(recTo.serial);
        QString where;
        // When the recorded animals are wanted there is no upper limit in the query; the later
        // rows are sorted out one by one while reading.
        if (!findRecorded) where = QStringLiteral("MADate <= #") + pf.DateToUSstr(recTo) + QLatin1Char('#');
        if (recFrom.serial > 0)
            where += (where.isEmpty() ? QStringLiteral("MADate >= #") : QStringLiteral(" AND MADate >= #"))
                     + pf.DateToUSstr(recFrom) + QLatin1Char('#');
        const QString milkSelect =
            QStringLiteral("SELECT MALSID, MADate, Nz(MAQty1, 0) + Nz(MAQty2, 0) + Nz(MAQty3, 0) AS Yield, MAFat, "
                           "MAProtein, MALactose, MACellCount FROM MilkAn");
        const QString milkSql = milkSelect + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        // The recordings up to the last day are read in stored order (the
        // day's test kept off the animal's index, which would look up every
        // recording's row apart) and put in order here.  An animal and a day
        // make a recording's key, so the order is whole; a recording whose
        // animal or day is no plain number sends the read back to the
        // query's order.
        const bool inOrder =
            !findRecorded && recFrom.serial <= 0
            && ReadRecordingsInStoredOrder(db, milkSelect + QStringLiteral(" WHERE MADate + 0 <= #")
                                                   + pf.DateToUSstr(recTo) + QLatin1Char('#'));
        // Reached when the recorded animals or a first day are asked for, or when the quick read
        // met a row it could not take. In that case m_recs is still empty.
        if (!inOrder) {
            jet::RecordsetPtr rs = db.OpenRecordset(milkSql + QStringLiteral(" ORDER BY MALSID, MADate"), jet::dbOpenSnapshot);
            jet::Field& fId = rs->Fields(QStringLiteral("MALSID"));
            jet::Field& fDate = rs->Fields(QStringLiteral("MADate"));
            jet::Field& fYield = rs->Fields(QStringLiteral("Yield"));
            jet::Field& fFat = rs->Fields(QStringLiteral("MAFat"));
            jet::Field& fProtein = rs->Fields(QStringLiteral("MAProtein"));
            jet::Field& fLactose = rs->Fields(QStringLiteral("MALactose"));
            jet::Field& fCells = rs->Fields(QStringLiteral("MACellCount"));
            // Read without a Variant where the engine gives the field as a
            // number (as NzLng, DayOf and NzDbl of its value give it).
            auto id = [&]() -> std::int32_t {
                // Only a whole number within 32 bits is taken directly; anything else goes through
                // the slower conversion of the field's value.
                double x = 0;
                if (fId.NumberValue(x) && x == std::floor(x) && std::fabs(x) < 2147483647.0) return static_cast<std::int32_t>(x);
                return static_cast<std::int32_t>(vb::NzLng(fId.Value()));
            };
            auto day = [&]() -> Day {
                double x = 0;
                return fDate.NumberValue(x) ? static_cast<Day>(std::floor(x)) : DayOf(fDate.Value());
            };
            auto number = [](jet::Field& f) {
                double x = 0;
                return f.NumberValue(x) ? x : vb::NzDbl(f.Value());
            };
            if (!findRecorded) {
                for (; !rs->EOF_(); rs->MoveNext())
                    m_recs.push_back({id(), day(), number(fYield), number(fFat), number(fProtein), number(fLactose), number(fCells)});
            } else {
                std::vector<std::int32_t> recorded;
                for (; !rs->EOF_(); rs->MoveNext()) {
                    double x = 0;
                    if (fId.NumberValue(x) && x == std::floor(x) && std::fabs(x) < 2147483647.0) {
                        // Rows come ordered by animal, so looking at the last number keeps the
                        // list short; the sort and unique after the loop remove what repeats
                        // remain. The recordings are not limited to the selection, so animals
                        // outside it are listed too.
                        if (recorded.empty() || recorded.back() != static_cast<std::int32_t>(x))
                            recorded.push_back(static_cast<std::int32_t>(x));
                    } else if (const vb::Variant v = fId.Value(); !v.IsNull()) {
                        recorded.push_back(static_cast<std::int32_t>(vb::NzLng(v)));
                    }
                    double d = 0;
                    // Written as a negated test so that a value that is not a number is passed
                    // over as well. The animal has been counted by now; only her recording is
                    // dropped.
                    if (!fDate.NumberValue(d) || !(d <= recTo.serial)) continue;
                    m_recs.push_back({id(), static_cast<Day>(std::floor(d)), number(fYield), number(fFat), number(fProtein),
                                      number(fLactose), number(fCells)});
                }
                std::sort(recorded.begin(), recorded.end());
                recorded.erase(std::unique(recorded.begin(), recorded.end()), recorded.end());
                *m_recorded = std::move(recorded);
            }
            rs->Close();
        }
    }
    if (m_events) {
        CAniReports reports;
        vb::DictionaryPtr last;
        // The lag days per lesion are fetched for the stock type of the first animal, on which the
        // set stands here, and are used for all animals of the run.
        reports.GetLameLagPeriods(vb::NzStr(rsAnimals->Fields(QStringLiteral("LSIDType")).Value()), m_lag, last);
    }

    m_fert.Init_Class();
    m_fert.DateToday(xavora::g->g_dtmToday);
    // The engine's events as plain rows, those of the walked animals only
    // (the rows and their order are the event recordset's).
    std::sort(walked.begin(), walked.end());
    // The engine gets each animal once and in ascending order, even if the selection lists her
    // twice.
    walked.erase(std::unique(walked.begin(), walked.end()), walked.end());
    const std::vector<CFertility::EventRow>& ev =
        m_fert.ReadFertilityEvents(0, QStringLiteral("B"), QString(), false, &walked, m_events ? m_extra : QString());
    std::size_t evPos = 0;
    // A letter in the extra types switches on its rows: L for lameness and Z for mastitis. The
    // engine's Z is not the Z of a row: mastitis is written as M, and a row of type Z is a
    // departure.
    const bool hasLesion = m_extra.contains(QLatin1Char('L')) && m_events;
    const bool hasMastitis = m_extra.contains(QLatin1Char('Z')) && m_events;

    jet::Recordset& a = *rsAnimals;
    // The animal fields, found once.
    jet::Field& aId = a.Fields(QStringLiteral("LSIDNo"));
    jet::Field* aName = m_details ? &a.Fields(QStringLiteral("LSName")) : nullptr;
    jet::Field* aNameSort = m_details ? &a.Fields(QStringLiteral("LSNameSort")) : nullptr;
    jet::Field& aMgtCode = a.Fields(QStringLiteral("LSMgtCode"));
    jet::Field* aMgtCodeSort = m_details ? &a.Fields(QStringLiteral("LSMgtCodeSort")) : nullptr;
    jet::Field* aSex = m_details ? &a.Fields(QStringLiteral("LSSex")) : nullptr;
    jet::Field& aBreed = a.Fields(QStringLiteral("LSBreed"));
    jet::Field& aDob = a.Fields(QStringLiteral("LSDOB"));
    jet::Field& aEarTag = a.Fields(QStringLiteral("LSEarTag"));
    jet::Field& aSexReal = a.Fields(QStringLiteral("SexReal"));
    jet::Field& aType = a.Fields(QStringLiteral("LSIDType"));
    // The selection gives the dates of birth as texts: each text is read as
    // a date once, not again for every animal born that day.
    QHash<QString, vb::Date> births;
    auto birthOf = [&births](const vb::Variant& dob) -> vb::Date {
        // Only texts are remembered, since they can serve as a key as they are. A null date must
        // be caught by the caller.
        if (dob.Type() != vb::VarType::String) return vb::CDate(dob);
        const QString text = vb::CStr(dob);
        if (const auto it = births.constFind(text); it != births.constEnd()) return it.value();
        const vb::Date d = vb::CDate(dob);
        births.insert(text, d);
        return d;
    };
    for (; !a.EOF_(); a.MoveNext()) {
        m_id = static_cast<std::int32_t>(vb::NzLng(aId.Value()));
        const vb::Variant mgtCode = aMgtCode.Value();
        const vb::Variant breed = aBreed.Value();
        // Slot 0 is left empty and slot 7 starts at 0. Slots 1 to 6 hold name, name sort key,
        // management code, its sort key, sex and breed.
        if (m_details)
            dic->SetItem(vb::Variant(m_id),
                         vb::Variant(vb::VariantArray{vb::Variant(), aName->Value(), aNameSort->Value(), mgtCode,
                                                      aMgtCodeSort->Value(), aSex->Value(), breed, vb::Variant(0)}));
        const vb::Variant dob = aDob.Value();
        m_fert.InitialiseAnimal(m_id, dob.IsNull() ? vb::Date() : birthOf(dob), vb::NzStr(aEarTag.Value()),
                                vb::NzStr(mgtCode), vb::NzStr(aSexReal.Value()), vb::NzStr(aType.Value()),
                                vb::NzStr(breed));
        // The state of the previous animal has to be cleared completely, otherwise her services or
        // her written flags would carry over to this one.
        m_pointer = 20;
        m_services.assign(10, Service{});
        m_count = 0;
        m_defaultFlag = false;
        m_lastDue = 0;
        m_recordingsDone = false;
        m_rows.clear();
        m_arrWritten = m_depWritten = false;
        ReadPeriod(m_arr, m_dep);
        // The herd dates apply to every animal and so start again, whereas recordings and events
        // belong to one animal and their positions move on to her number.
        m_herdPos = 0;
        while (m_recPos < m_recs.size() && m_recs[m_recPos].id < m_id) ++m_recPos;
        while (evPos < ev.size() && ev[evPos].lsid < m_id) ++evPos;
        // An animal without an arrival gets no rows and no period records, though she keeps her
        // entry in the dictionary.
        if (m_arr == 0) continue;

        bool ended = false;
        for (; evPos < ev.size() && ev[evPos].lsid == m_id; ++evPos) {
            // The remaining events are still stepped over, so that the position reaches the next
            // animal.
            if (ended) continue;
            const CFertility::EventRow& row = ev[evPos];
            m_fert.SetCurrentEvent(&row);
            const Day d = static_cast<Day>(std::floor(row.date.serial));
            // a. A calving closes the ending lactation's periods.
            m_fert.SetEventType();
            const QString kind = m_fert.EventType();
            // The engine has not processed the calving yet, so LactNo and LastCalved still
            // describe the lactation that is ending, as Evaluate needs.
            if (isCode(kind, 'B') && m_fert.LactNo() > 0) {
                // A calving proves that the last service held, and 42 days after it is set as the
                // day of diagnosis, replacing any noted before. The pregnant mark also makes
                // Evaluate stop at that service, where it would otherwise use up the periods meant
                // for the next lactation.
                if (m_count > 0) {
                    Service& s = m_services[size_t(m_count - 1)];
                    s.pdPlus = s.date + 42;
                    s.pregnant = true;
                } else {
                    // With no service on record, one is inferred from the gestation length: a
                    // calving on day 1283 with 283 days gives a service on 1000 and a diagnosis on
                    // 1042.
                    const Day inferred = d - m_gestation;
                    AppendService(inferred, inferred + 42, true);
                }
                Evaluate();
            }
            // b. Herd recordings up to the event.
            if (m_events && !m_recordingsDone) Recordings(d);
            // c. On-farm bookkeeping; after the last departure the records
            // of the animal end here, as when they run out.
            if (!OnFarm(d)) {
                ended = true;
                continue;
            }
            // d. The engine and the rows.
            m_fert.ProcessFertilityRecord();
            const QString type = m_fert.EventType();
            if (isCode(type, 'S')) {
                if (m_fert.ValidServeForLSType()) {
                    // A new service shows that the earlier ones did not hold, so their marks and
                    // due days go before it is added, both in the list and in the rows.
                    AllServicesNotPregnant();
                    if (m_events)
                        ServiceRowsSinceCalving(
                            [](EventRow& r) {
                                r.pregnant = false;
                                r.serveDue = 0;
                            },
                            false);
                    const Day served = DayOf(m_fert.LastServed());
                    // The pregnant mark is read from the free slot the service is about to fill.
                    // Before her first calving it is false even when pregnancy is assumed, while
                    // the row below takes m_assume directly.
                    AppendService(served, 0, m_count < static_cast<int>(m_services.size())
                                                 ? m_services[size_t(m_count)].pregnant
                                                 : m_defaultFlag);
                    if (m_events) {
                        EventRow& r = AddRow(QLatin1Char('S'), served);
                        r.serveNo = m_fert.NoServes();
                        r.pregnant = m_assume;
                        r.serveDue = std::max<Day>(0, DayOf(m_fert.Due()));
                    }
                    // Kept even if the row loses its due day later, so that it can be put back.
                    m_lastDue = DayOf(m_fert.Due());
                }
            } else if (isCode(type, 'B')) {
                ResetServices(m_assume);
                if (m_events) {
                    // The newest service row of the lactation just ended is confirmed before the
                    // calving row is added, because that row would stop the walk back to it.
                    ServiceRowsSinceCalving(
                        [&](EventRow& r) {
                            r.pregnant = true;
                            if (r.serveDue == 0) r.serveDue = m_lastDue;
                        },
                        true);
                    EventRow& r = AddRow(QLatin1Char('B'), DayOf(m_fert.LastCalved()));
                    r.daysInMilk = 1;
                }
            } else if (isCode(type, 'P') && isCode(m_fert.PDResult(), '+')) {
                // A positive diagnosis confirms the latest service. If there is none, the service
                // is placed the event's number of days earlier: a diagnosis on day 1100 with 60
                // days gives a service on 1040.
                const Day pd = DayOf(m_fert.PD());
                if (m_count > 0) {
                    m_services[size_t(m_count - 1)].pdPlus = pd;
                    m_services[size_t(m_count - 1)].pregnant = true;
                } else {
                    AppendService(pd - static_cast<Day>(row.days), pd, true);
                }
                if (m_events)
                    ServiceRowsSinceCalving(
                        [&](EventRow& r) {
                            r.pregnant = true;
                            if (r.serveDue == 0) r.serveDue = m_lastDue;
                        },
                        true);
            } else if (isCode(type, 'P') || isCode(type, 'A')) {
                AllServicesNotPregnant();
                // After an event of this type the due day is forgotten, so nothing can put it
                // back. After a diagnosis that is not positive it is kept, and a later positive
                // one restores it to the row.
                if (isCode(type, 'A')) m_lastDue = 0;
                if (m_events)
                    ServiceRowsSinceCalving(
                        [](EventRow& r) {
                            r.pregnant = false;
                            r.serveDue = 0;
                        },
                        false);
            } else if (isCode(type, 'D')) {
                if (m_events) {
                    const Day dry = DayOf(m_fert.Dry());
                    EventRow& r = AddRow(QLatin1Char('D'), dry);
                    const Day calved = DayOf(m_fert.LastCalved());
                    // Counted from the last calving alone, without the test of the lactation
                    // number that DaysInMilk makes.
                    r.daysInMilk = calved > 0 ? dry - calved + 1 : 0;
                }
            } else if (isCode(type, 'L') && hasLesion) {
                const std::int32_t lesion = static_cast<std::int32_t>(vb::NzLng(row.lesion));
                const vb::Variant* lagV = m_lag ? m_lag->Find(vb::Variant(lesion)) : nullptr;
                // A lesion that has no entry gets a lag of 0, so only a further event on the same
                // day joins its case.
                const Day lag = lagV ? static_cast<Day>(vb::NzDbl(*lagV)) : 0;
                bool joined = false;
                for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
                    // With a lag of 7 and a last day of 100, an event on 107 joins the case and
                    // one on 108 opens a new row. Joining moves the last day forward, so a case
                    // can run on far beyond one lag, while the row keeps its first day. Different
                    // lesions are kept apart.
                    if (it->type == QLatin1Char('L') && it->lesion == lesion && it->lameLast + lag >= d) {
                        it->lameLast = d;
                        joined = true;
                        break;
                    }
                }
                if (!joined) {
                    EventRow& r = AddRow(QLatin1Char('L'), d);
                    r.lesion = lesion;
                    r.lameLast = d;
                }
            } else if (isCode(type, 'Z') && hasMastitis && row.addInfo1 == 0) {
                bool joined = false;
                for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
                    // Drying off ends the search, so mastitis after it always opens a new case,
                    // however few days have passed. Lameness has no such limit.
                    if (it->type == QLatin1Char('D')) break;
                    // With m_cmr 7 and a last day of 200, an event on 207 joins and one on 208
                    // starts a new case.
                    if (it->type == QLatin1Char('M') && it->mastitisLast + m_cmr >= d) {
                        it->mastitisLast = d;
                        joined = true;
                        break;
                    }
                }
                if (!joined) {
                    EventRow& r = AddRow(QLatin1Char('M'), d);
                    r.mastitisLast = d;
                }
            }
        }
        // The engine must not keep pointing to the last event while the animal is closed. Her rows
        // are then completed and handed over before m_id moves on to the next animal.
        m_fert.SetCurrentEvent(nullptr);
        EndOfAnimal();
        FlushRows();
    }
    m_rsPeriods->setSort(QStringLiteral("LSIDNo, FirstServeDateSort"));
    if (m_rsPeriods->RecordCount() > 0) m_rsPeriods->MoveFirst();
    if (m_events && m_plain) {
        // The record set's order: a stable sort by animal, date and type.
        auto before = [](const summarydata::SummaryEvent& x, const summarydata::SummaryEvent& y) {
            if (x.lsid != y.lsid) return x.lsid < y.lsid;
            if (x.day != y.day) return x.day < y.day;
            static const QString order = QStringLiteral("ABRLMSDZ");
            return order.indexOf(x.type) < order.indexOf(y.type);
        };
        // The animals were walked in number order, so each animal's rows are
        // already together and in place: they are put in order animal by
        // animal, which gives the same order (the whole stream is sorted
        // only where the numbers came out of order).
        auto& rows = *m_plain;
        const bool walkedInOrder = std::is_sorted(rows.begin(), rows.end(),
                                                  [](const summarydata::SummaryEvent& x,
                                                     const summarydata::SummaryEvent& y) { return x.lsid < y.lsid; });
        if (walkedInOrder) {
            for (auto first = rows.begin(); first != rows.end();) {
                auto last = first;
                while (last != rows.end() && last->lsid == first->lsid) ++last;
                // A stable sort leaves rows of the same day and type in the order in which they
                // were added.
                std::stable_sort(first, last, before);
                first = last;
            }
        } else {
            std::stable_sort(rows.begin(), rows.end(), before);
        }
    } else if (m_events) {
        m_rsEvents->setSort(QStringLiteral("LSIDNo, EventDateSort, EventTypeSort"));
        if (m_rsEvents->RecordCount() > 0) m_rsEvents->MoveFirst();
    }
}

} // namespace

void BuildFertilityEventTable(const QString& strAnimalQuery, std::shared_ptr<jet::ado::Recordset>& rsFertility,
                              vb::DictionaryPtr& dicAnimals, const QString& strBaseDate, const QString& strLactRange,
                              bool blnAssumePregnant, jet::RecordsetPtr& rsAnimals,
                              std::shared_ptr<jet::ado::Recordset>& rsEvents, bool blnBuildEvents,
                              vb::Date dtmRecordingsTo,
                              const std::shared_ptr<jet::ado::Recordset>& rsHerdRecordingDates,
                              vb::Date dtmRecordingsFrom, const QString& strExtraFixed, bool blnAddDueRows)
{
    // A new object for every call, so nothing carries over from an earlier table.
    EventTable t(strBaseDate, strLactRange, blnAssumePregnant, blnBuildEvents, strExtraFixed, blnAddDueRows);
    t.Run(strAnimalQuery, rsFertility, dicAnimals, rsAnimals, rsEvents, dtmRecordingsTo, rsHerdRecordingDates,
          dtmRecordingsFrom);
}

void BuildFertilityEventRows(const QString& strAnimalQuery, std::shared_ptr<jet::ado::Recordset>& rsFertility,
                             vb::DictionaryPtr& dicAnimals, const QString& strBaseDate, const QString& strLactRange,
                             bool blnAssumePregnant, jet::RecordsetPtr& rsAnimals,
                             std::vector<summarydata::SummaryEvent>& events, vb::Date dtmRecordingsTo,
                             const std::shared_ptr<jet::ado::Recordset>& rsHerdRecordingDates,
                             vb::Date dtmRecordingsFrom, const QString& strExtraFixed, bool blnAddDueRows,
                             std::optional<std::vector<std::int32_t>>* pRecordedSince, bool blnAnimalDetails,
                             std::optional<std::vector<summarydata::AnimalMove>>* pCattleMoves, bool blnPeriodRecords)
{
    // Events are always built here, since the plain rows are what the caller asks for.
    EventTable t(strBaseDate, strLactRange, blnAssumePregnant, true, strExtraFixed, blnAddDueRows);
    t.PlainRows(&events);
    t.RecordedSince(pRecordedSince);
    t.CattleMoves(pCattleMoves);
    if (!blnAnimalDetails) t.WithoutAnimalDetails();
    if (!blnPeriodRecords) t.WithoutPeriodRecords();
    // Run needs an argument in this place but does not set it when plain rows are asked for, so it
    // stays null.
    AdoPtr none;
    t.Run(strAnimalQuery, rsFertility, dicAnimals, rsAnimals, none, dtmRecordingsTo, rsHerdRecordingDates,
          dtmRecordingsFrom);
}

void ScanHerdFertilityEvents(vb::Date dtm)
{
    const Declarations& g = *xavora::g;
    // A day in the future is brought back to today.
    if (dtm > g.g_dtmToday) dtm = g.g_dtmToday;
    jet::Database& db = *g.DBDll;
    const QString sub = QStringLiteral("TEMP_FERT_SUM_SUBQ") + g.g_strPCID;
    const QString name = QStringLiteral("TEMP_FERT_SUM_Q") + g.g_strPCID;
    clsAniSelectSQL sel;
    sel.SubQueryName = sub;
    sel.Selection->LSIDType = xavora::g_strFirstBovineType;
    sel.Selection->RealSex = QStringLiteral("F");
    for (bool* flag : {&sel.Returns->DOBDetail, &sel.Returns->EarTag, &sel.Returns->LSType, &sel.Returns->MgtCode,
                       &sel.Returns->PedDetail})
        *flag = true;
    const QString sql = sel.sql();
    // Clears away a query of this name that an earlier run may have left behind when it stopped
    // before its own delete, so that the name is free for the new one.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    db.CreateQueryDef(name, sql);
    const Day serve2PD = static_cast<Day>([] {
        bool ok = false;
        const double v = xavora::pf->GetParameterField(QStringLiteral("BMSrv2PD"), true).toDouble(&ok);
        // A parameter that is no number, or is 0 or less, gives 50 days.
        return ok && v > 0 ? v : 50.0;
    }());
    AdoPtr periods, events;
    vb::DictionaryPtr dic;
    jet::RecordsetPtr animals;
    // The base date lies the service-to-diagnosis days before dtm: with dtm on day 1000 and 50
    // days, period 1 ends on 950. Pregnancy is assumed, lactations are not limited, and lameness
    // is added to the events. No herd recording dates are given, so no recording rows arise.
    BuildFertilityEventTable(name, periods, dic,
                             vb::Format(vb::Variant(vb::Date(dtm.serial - serve2PD)), QStringLiteral("dd/mm/yyyy")),
                             QString(), true, animals, events, true, dtm, nullptr, vb::Date(), QStringLiteral("L"), false);
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    if (events && events->RecordCount() > 0)
        for (events->MoveFirst(); !events->EOF_(); events->MoveNext()) {
        }
}

} // namespace Xav_Functions_Vorlen
