#pragma once
// The herd event loop of an udder-health run, written against any engine
// that offers the udder-health engine's cow members (clsOZRIReports; the
// tests hand it a recording stand-in).  Five sorted streams - the cows, their
// events, arrivals, departures and milk recordings - are read once each and
// walked side by side; each cow's rows up to the report's recording date are
// fed to the engine in date order, each preceded by the pending-recording and
// drying-off checks and the month assignment.
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/ui/CShowProgress.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "platform/jet/Database.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace modOZRI_Indices::detail {

// The five statements of the loop (the cows read from strAniSelectQuery:
// their numbers, with blnLactNos their lactation numbers, with blnDueDates
// their due dates).
QString HerdCowsSQL(const QString& strAniSelectQuery, bool blnDueDates = true, bool blnLactNos = true);
// Whether the saved selection gives its animals' due dates (DueDateSort);
// a name that is no saved query with columns is taken to give them.
bool SelectionGivesDueDates(jet::Database& db, const QString& strAniSelectQuery);
// The events come unordered, each with its EventRank; HerdEventsSort orders
// them by animal, day and rank.
// With blnServicesWhole, the events typed "ZI", and those of the products
// taken as services or coded "B" (calving) or "U" (implant), need not meet
// strAlso.  With blnUseType the events carry their usage type (UseType).
// With codes, the events carry their product's number (UseDSID) in place of
// its fixed code where each product's code is known by its number, and codes
// gives those codes (trimmed); otherwise (codes->byNumber false) they carry
// their codes (DSFixed) as without.
struct HerdEventCodes {
    bool byNumber = false;
    std::shared_ptr<std::unordered_map<std::int32_t, QString>> codes;
};
QString HerdEventsSQL(jet::Database& db, const QString& strAlso = QString(), bool blnServicesWhole = false,
                      bool blnUseType = false, HerdEventCodes* codes = nullptr);
QString HerdEventsSort();
// The arrivals and departures come unordered; HerdMovesSort orders them by
// animal and day.  The departures carry their invoice's number (MoveInvID)
// with blnInvoices alone; HerdDepartureComment gives that invoice's comment
// (InvBatchNo, trimmed; none for no number or no such invoice).
QString HerdArrivalsSQL();
QString HerdDeparturesSQL(bool blnInvoices = true);
QString HerdDepartureComment(jet::Database& db, const vb::Variant& vntInvoice);
QString HerdMovesSort();
// The recordings with the fields the lactation-to-date figures read (their
// components), or only the fields the loop hands the engine (enough for
// every report type but those with lactation-to-date yields); either, and
// the events, may be asked to meet strAlso as well.
QString HerdRecordingsSQL(bool blnWholeRows = true, const QString& strAlso = QString());
// The recordings with their components and official flags (IORD, QORD), for
// a herd whose values do not give the flags as the query's tests would; it
// may be asked to meet strAlso as well.
QString HerdRecordingFlagsSQL(const QString& strAlso = QString());
QString HerdRecordingsSort();
// The condition of a stream read whole for the animals numbered from
// lngFirst to lngLast and, of any other animal, only from dtmSince on.
QString AnimalsOrSinceSQL(const char* lsid, const char* date, std::int32_t lngFirst, std::int32_t lngLast,
                          vb::Date dtmSince);
// Opens a stream as a snapshot, sorted in the engine when a sort is given,
// and counted.
jet::RecordsetPtr OpenHerdStream(jet::Database& db, const QString& sql, const QString& sort = QString());

// A stream's key: the animal and the day of its current row, ordered first
// by animal and then by day (as the animal in ten digits followed by the
// date as "YYYYMMDD" would order as text); a used-up stream has the largest
// key of all, after every real one.
using StreamKeyT = std::int64_t;
StreamKeyT StreamKey(std::int32_t lngLSID, const vb::Variant& vntDate);
StreamKeyT StreamKey(std::int32_t lngLSID, vb::Date dtm);
inline constexpr StreamKeyT kUsedUp = std::numeric_limits<StreamKeyT>::max();

// The key of the row a stream stands on, from its animal and date fields
// (looked up once per recordset: the engine may hand a stream back moved,
// never replaced, but a replaced one is bound afresh).
class KeyFields {
public:
    KeyFields(const char* lsid, const char* date) : m_lsid(QLatin1String(lsid)), m_date(QLatin1String(date)) {}
    StreamKeyT operator()(const jet::RecordsetPtr& rs)
    {
        if (!rs || rs->EOF_()) return kUsedUp;
        bind(rs);
        double day = 0;
        if (m_dateField->NumberValue(day)) return StreamKey(animal(), vb::Date(day));
        return StreamKey(animal(), m_dateField->Value());
    }
    // The animal of the row a stream stands on (its date is not read).
    std::int32_t Animal(const jet::RecordsetPtr& rs)
    {
        bind(rs);
        return animal();
    }

private:
    void bind(const jet::RecordsetPtr& rs)
    {
        if (rs.get() != m_bound) {
            m_bound = rs.get();
            m_lsidField = &rs->Fields(m_lsid);
            m_dateField = &rs->Fields(m_date);
        }
    }
    // The animal of the current row, a whole number read without a Variant.
    std::int32_t animal() const
    {
        double n = 0;
        if (m_lsidField->NumberValue(n) && n == static_cast<double>(static_cast<std::int32_t>(n)))
            return static_cast<std::int32_t>(n);
        return m_lsidField->Value().ToLong();
    }

public:

private:
    QString m_lsid, m_date;
    const jet::Recordset* m_bound = nullptr;
    jet::Field* m_lsidField = nullptr;
    jet::Field* m_dateField = nullptr;
};

// A stream's fields looked up by name once and kept (bound afresh when the
// stream is replaced); names are the literals the loop passes.
class RowFields {
public:
    jet::Field& operator()(const jet::RecordsetPtr& rs, const char* name)
    {
        if (rs.get() != m_bound) {
            m_bound = rs.get();
            m_fields.clear();
        }
        for (const auto& [n, f] : m_fields)
            if (n == name) return *f;
        jet::Field* f = &rs->Fields(QLatin1String(name));
        m_fields.emplace_back(name, f);
        return *f;
    }

private:
    const jet::Recordset* m_bound = nullptr;
    std::vector<std::pair<const char*, jet::Field*>> m_fields;
};

// The cows of rsCows (their numbers in cowId) sorted into those their
// arrivals and departures of rsOn and rsOff show off the farm by
// dtmFirstCounted (a departure before it and none from it up to the
// recording date, and no later arrival), in gone, and the others; a cow
// listed twice is among the others, and with a cow numbered 0 or below, or
// none but gone ones, every cow is.  The three streams are left at their
// first rows.
void SortGoneCows(const jet::RecordsetPtr& rsCows, const char* cowId, const jet::RecordsetPtr& rsOn, KeyFields& onKey,
                  const jet::RecordsetPtr& rsOff, KeyFields& offKey, vb::Date dtmRecordingDate,
                  vb::Date dtmFirstCounted, std::vector<std::int32_t>& gone, std::vector<std::int32_t>& others);

// With rsSelection, the selection query is read whole into it (a snapshot in
// the query's own order, left at its first row) and the cows are its rows
// ordered by XLSIDNo; without, only the fields the loop reads are.  With
// rsRecordingsRead (a snapshot of HerdRecordingsSQL(true) without a further
// condition, in stored order), the recordings are its rows sorted, and not
// read again.  With latestEvents, each cow handed to the engine gets her
// latest calving and service over all her events (CowLatestEvents).
template <class Engine>
void RunHerdEventLoop(Engine& engine, jet::Database& db, const QString& strRptType, const QString& strAniSelectQuery,
                      vb::Date dtmRecordingDate, std::shared_ptr<jet::ado::Recordset>& rsMonthEnds,
                      std::int32_t lngMonthsToReturn, std::int32_t& lngFirstMonth, bool blnAddLastYearsDate,
                      const QString& strLactNoRange, const QString& strDiMRange, CShowProgress* objProgress,
                      std::int32_t lngLastYearsMonth, jet::RecordsetPtr* rsSelection = nullptr,
                      const jet::RecordsetPtr& rsRecordingsRead = nullptr,
                      CowLatestEventsMap* latestEvents = nullptr)
{
    const std::int32_t N = lngMonthsToReturn;
    auto open = [&db](const QString& sql) {
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        return rs;
    };

    // Only the herd summary keeps a cow's due date (when its selection gives
    // them: otherwise the summary finds them for the cows it reads them of),
    // and only the action list tests an event against her lactation number;
    // the other reports read neither from the selection.
    const bool dueDates = strRptType == QLatin1String("HDSUM") && SelectionGivesDueDates(db, strAniSelectQuery);
    const bool lactNos = strRptType == QLatin1String("UHAL");
    jet::RecordsetPtr rsCows;
    const char* cowId = "LSIDNo";
    const char* cowLactNo = "CurrentLactNo";
    if (rsSelection) {
        *rsSelection = db.OpenRecordset(strAniSelectQuery, jet::dbOpenSnapshot);
        (*rsSelection)->SetSort(QStringLiteral("XLSIDNo"));
        rsCows = (*rsSelection)->OpenRecordset(jet::dbOpenSnapshot);
        (*rsSelection)->SetSort(QString());
        if (!rsCows->EOF_()) {
            rsCows->MoveLast();
            rsCows->MoveFirst();
        }
        cowId = "XLSIDNo";
        cowLactNo = "LactNo";
    } else {
        rsCows = open(HerdCowsSQL(strAniSelectQuery, dueDates, lactNos));
    }
    if (strRptType == QLatin1String("HDSUM") && objProgress)
        objProgress->StartProgressDetail(QStringLiteral("Processing"), 0,
                                         rsCows->RecordCount() * 8 + N * 3 + lngLastYearsMonth * 2 + 2);

    const bool monthEndsExist = rsMonthEnds && rsMonthEnds->RecordCount() > 0 &&
                                !(rsMonthEnds->BOF_() && rsMonthEnds->EOF_());
    // The month ends are read once; every cow walks them again from the first.
    struct MonthEnd {
        std::int32_t month;
        vb::Date date;
    };
    std::vector<MonthEnd> monthEnds;
    if (monthEndsExist) {
        rsMonthEnds->MoveLast();
        rsMonthEnds->MoveFirst();
        const jet::ado::Field month = rsMonthEnds->Fields(QStringLiteral("Month"));
        const jet::ado::Field date = rsMonthEnds->Fields(QStringLiteral("RecordingDate"));
        for (; !rsMonthEnds->EOF_(); rsMonthEnds->MoveNext())
            monthEnds.push_back({month.Value().ToLong(), vb::Date(date.Value().ToDouble())});
    }

    // A cow whose rows up to the recording date all come before the first
    // day that counts in the run (the oldest month end, where the month-end
    // cursor starts), and who has left the farm by then, adds nothing to the
    // run: her rows are passed over without the engine.
    vb::Date firstCounted;
    if constexpr (requires { engine.FirstCountedDay(); }) {
        const vb::Date first = engine.FirstCountedDay();
        if (first.serial != 0 && !monthEnds.empty() && monthEnds.front().month == N &&
            std::floor(monthEnds.front().date.serial) == std::floor(first.serial))
            firstCounted = first;
    }

    KeyFields eventKey("UseLSID", "UseDate"), onKey("MoveLSID", "MoveDate"), offKey("MoveLSID", "MoveDate"),
        recKey("MALSID", "MADate");
    jet::RecordsetPtr rsOn = OpenHerdStream(db, HerdArrivalsSQL(), HerdMovesSort());
    // Only the herd summary reads a departure's invoice comment (a death
    // from mastitis); the other reports' departures are read without it.
    const bool invoices = strRptType == QLatin1String("HDSUM");
    jet::RecordsetPtr rsOff = OpenHerdStream(db, HerdDeparturesSQL(invoices), HerdMovesSort());
    const bool lactationYields = strRptType == QLatin1String("MCPS") || strRptType == QLatin1String("HDSUM");

    // The cows their arrivals and departures already show off the farm by
    // the first counted day (as the walk below tests them), and the others.
    // The events and recordings are read whole for the animal numbers from
    // the first of the others to the last, and of any other animal only from
    // the day before the first counted day on.  A gone cow with a row from
    // that day on may not be passed over: the streams are read again with
    // her among the others.  Every other gone cow is passed over whichever
    // of her rows (all before that day) are read, and every cow handed to
    // the engine has all her rows, in the order a read of every row gives
    // them.  (The recordings with every field the lactation-to-date figures
    // read are read the same way.)
    std::vector<std::int32_t> gone, others;
    if (firstCounted.serial != 0 && !rsCows->EOF_())
        SortGoneCows(rsCows, cowId, rsOn, onKey, rsOff, offKey, dtmRecordingDate, firstCounted, gone, others);
    const vb::Date since(std::floor(firstCounted.serial) - 1);
    // The gone cows a stream holds a row of from that day on.  The stream is
    // sorted by animal and day, so that a gone cow holds one exactly when her
    // last row is from that day on (a row without a day sorts first and
    // counts as day 0): each gone cow's last row is found by halving, not by
    // reading every row.
    auto goneIn = [&gone, since](const jet::RecordsetPtr& rs, KeyFields& key, std::vector<std::int32_t>& found) {
        const long n = rs->EOF_() && rs->BOF_() ? 0 : rs->RecordCount();
        long from = 0;
        for (const std::int32_t L : gone) {
            // The first row of a later animal than L.
            long a = from, b = n;
            while (a < b) {
                const long mid = a + (b - a) / 2;
                rs->SetAbsolutePosition(mid);
                if (key.Animal(rs) <= L) a = mid + 1;
                else b = mid;
            }
            if (a > from) {
                rs->SetAbsolutePosition(a - 1);
                if (key.Animal(rs) == L && key(rs) >= StreamKey(L, since)) found.push_back(L);
            }
            from = a;
        }
        if (!rs->BOF_() || !rs->EOF_()) rs->MoveFirst();
    };
    // The herd summary is handed a passed-over cow's events (her calvings
    // and services count in its figures): those are read whole.
    const bool passedOverEvents = strRptType == QLatin1String("HDSUM");
    jet::RecordsetPtr rsEvents, rsRecs;
    // (The events' product codes, by the products' numbers.)
    HerdEventCodes eventCodes;
    // The recordings read already hold every row: the passed-over cows'
    // earlier ones too, which the walk passes over as it does their others.
    auto recordingsRead = [&]() {
        if (!rsRecs) {
            rsRecordingsRead->SetSort(HerdRecordingsSort());
            rsRecs = rsRecordingsRead->OpenRecordset(jet::dbOpenSnapshot);
            rsRecordingsRead->SetSort(QString());
            if (!rsRecs->EOF_()) {
                rsRecs->MoveLast();
                rsRecs->MoveFirst();
            }
        } else if (!rsRecs->BOF_() || !rsRecs->EOF_()) {
            rsRecs->MoveFirst();
        }
    };
    for (;;) {
        if (gone.empty()) {
            rsEvents = OpenHerdStream(db, HerdEventsSQL(db, QString(), false, latestEvents, &eventCodes), HerdEventsSort());
            if (rsRecordingsRead) recordingsRead();
            else rsRecs = OpenHerdStream(db, HerdRecordingsSQL(lactationYields), HerdRecordingsSort());
            break;
        }
        const std::int32_t first = others.front(), last = others.back();
        rsEvents = OpenHerdStream(
            db,
            HerdEventsSQL(db, AnimalsOrSinceSQL("UseLSID", "UseDate", first, last, since), passedOverEvents,
                          latestEvents, &eventCodes),
            HerdEventsSort());
        if (rsRecordingsRead)
            recordingsRead();
        else
            rsRecs = OpenHerdStream(
                db, HerdRecordingsSQL(lactationYields, AnimalsOrSinceSQL("MALSID", "MADate", first, last, since)),
                HerdRecordingsSort());
        std::vector<std::int32_t> found;
        goneIn(rsEvents, eventKey, found);
        goneIn(rsRecs, recKey, found);
        if (found.empty()) break;
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<std::int32_t> still;
        std::set_difference(gone.begin(), gone.end(), found.begin(), found.end(), std::back_inserter(still));
        gone = std::move(still);
        others.insert(others.end(), found.begin(), found.end());
        std::sort(others.begin(), others.end());
    }

    // The lactation-to-date figures tell an official recording by its values
    // (the stream holds no flags) where every row holds plain numbers that
    // give the flags as the query would; otherwise the recordings are read
    // again with the flags worked out by the query, for the same animals.
    if (lactationYields && !CAniHandling::RecordingValuesGiveFlags(*rsRecs))
        rsRecs = OpenHerdStream(
            db,
            HerdRecordingFlagsSQL(gone.empty() ? QString()
                                               : AnimalsOrSinceSQL("MALSID", "MADate", others.front(), others.back(), since)),
            HerdRecordingsSort());

    StreamKeyT keyEvent = eventKey(rsEvents);
    StreamKeyT keyOn = onKey(rsOn);
    StreamKeyT keyOff = offKey(rsOff);
    StreamKeyT keyRec = recKey(rsRecs);

    std::int32_t lngCurMonth = 0;
    std::int32_t lngThisMonth = 0;
    if (rsCows->EOF_()) return;

    // The month end the cursor stands on, read when the cursor moves.
    std::size_t meAt = 0;
    std::int32_t meMonth = 0;
    vb::Date meDate;
    auto readMonthEnd = [&]() {
        const bool on = meAt < monthEnds.size();
        meMonth = on ? monthEnds[meAt].month : 0;
        meDate = on ? monthEnds[meAt].date : vb::Date();
    };
    readMonthEnd();
    auto monthEndMonth = [&]() { return meMonth; };
    auto monthEndDate = [&]() { return meDate; };
    // The three calls every data row gets before its own.
    auto common = [&](vb::Date d, bool onOff) {
        engine.CheckPseudoRecordings(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        engine.CheckDryDate(d, lngThisMonth);
        engine.SetEventMonth(d, monthEndMonth(), monthEndDate(), onOff, lngCurMonth, blnAddLastYearsDate);
        lngThisMonth = std::min(lngCurMonth, N);
    };
    // Each stream's fields, looked up once.
    RowFields cowFields, eventFields, onFields, offFields, recFields;
    auto fieldsOf = [&](const jet::RecordsetPtr& rs) -> RowFields& {
        if (rs == rsEvents) return eventFields;
        if (rs == rsRecs) return recFields;
        if (rs == rsOn) return onFields;
        if (rs == rsOff) return offFields;
        return cowFields;
    };
    auto valueOf = [&](const jet::RecordsetPtr& rs, const char* field) { return fieldsOf(rs)(rs, field).Value(); };
    // Numbers and dates are read without a Variant where the field holds a
    // plain number; other values go the general way.
    auto dateOf = [&](const jet::RecordsetPtr& rs, const char* field) {
        double day = 0;
        if (fieldsOf(rs)(rs, field).NumberValue(day)) return vb::Date(day);
        const vb::Variant v = valueOf(rs, field);
        return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
    };
    auto longOf = [&](const jet::RecordsetPtr& rs, const char* field) {
        double n = 0;
        if (fieldsOf(rs)(rs, field).NumberValue(n) && n == static_cast<double>(static_cast<std::int32_t>(n)))
            return static_cast<std::int32_t>(n);
        const vb::Variant v = valueOf(rs, field);
        return v.IsNull() || v.IsEmpty() ? std::int32_t(0) : v.ToLong();
    };
    auto textOf = [&](const jet::RecordsetPtr& rs, const char* field) {
        const vb::Variant v = valueOf(rs, field);
        return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
    };
    // The fixed code of the event's product (trimmed).
    const std::unordered_map<std::int32_t, QString>* codes = eventCodes.byNumber ? eventCodes.codes.get() : nullptr;
    auto fixedOf = [&]() {
        if (!codes) return textOf(rsEvents, "DSFixed").trimmed();
        const auto code = codes->find(longOf(rsEvents, "UseDSID"));
        return code == codes->end() ? QString() : code->second;
    };
    if constexpr (requires { engine.SetEventProductCodes(eventCodes.codes); })
        engine.SetEventProductCodes(codes ? eventCodes.codes : nullptr);

    std::int32_t lngCurrentLactNo = 0;
    // The components are read only where the stream holds them (the
    // lactation-to-date figures); the other reports never show them.
    // The recording's fields, found once for each stream the loop holds.
    const jet::Recordset* recBound = nullptr;
    jet::Field *recDate = nullptr, *recQty1 = nullptr, *recQty2 = nullptr, *recQty3 = nullptr, *recCells = nullptr,
               *recFat = nullptr, *recProtein = nullptr, *recLactose = nullptr;
    auto number = [](jet::Field& f) {
        double n = 0;
        if (f.NumberValue(n)) return n;
        const vb::Variant v = f.Value();
        return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble();
    };
    auto handleRecording = [&]() {
        if (rsRecs.get() != recBound) {
            recBound = rsRecs.get();
            recDate = &recFields(rsRecs, "MADate");
            recQty1 = &recFields(rsRecs, "MAQty1");
            recQty2 = &recFields(rsRecs, "MAQty2");
            recQty3 = &recFields(rsRecs, "MAQty3");
            recCells = &recFields(rsRecs, "MACellCount");
            if (lactationYields) {
                recFat = &recFields(rsRecs, "MAFat");
                recProtein = &recFields(rsRecs, "MAProtein");
                recLactose = &recFields(rsRecs, "MALactose");
            }
        }
        double day = 0;
        vb::Date d;
        if (recDate->NumberValue(day)) {
            d = vb::Date(day);
        } else {
            const vb::Variant v = recDate->Value();
            d = v.IsNull() || v.IsEmpty() ? vb::Date() : vb::CDate(v);
        }
        common(d, false);
        const double fat = lactationYields ? number(*recFat) : 0.0;
        const double protein = lactationYields ? number(*recProtein) : 0.0;
        const double lactose = lactationYields ? number(*recLactose) : 0.0;
        engine.ProcessRecording(d, number(*recQty1) + number(*recQty2) + number(*recQty3), number(*recCells), fat,
                                protein, lactose, lngThisMonth, lngCurMonth, lngFirstMonth);
    };
    // The event's own call after the common three, with the event's day,
    // type and fixed code as the loop read them.
    auto eventCall = [&](vb::Date d, const QString& type, const QString& fixed) {
        if (type == QLatin1String("ZI")) {
            engine.ProcessServed(d, lngThisMonth, lngCurMonth, lngFirstMonth);
            return;
        }
        if (type != QLatin1String("ZZ")) return;
        if (fixed == QLatin1String("B")) {
            engine.ProcessCalving(rsEvents, rsRecs, rsOff, lngThisMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("P")) {
            engine.ProcessPD(d, textOf(rsEvents, "UseSubType"), lngCurrentLactNo, lngThisMonth, lngCurMonth,
                             lngFirstMonth);
        } else if (fixed == QLatin1String("D")) {
            engine.ProcessDry(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("Z")) {
            engine.ProcessMastitis(d, longOf(rsEvents, "UseQuarterFL"), longOf(rsEvents, "UseQuarterFR"),
                                   longOf(rsEvents, "UseQuarterBL"), longOf(rsEvents, "UseQuarterBR"),
                                   longOf(rsEvents, "UseAddInfo1") != 0,
                                   longOf(rsEvents, "UseDSLoc"), lngThisMonth, lngCurMonth, strLactNoRange,
                                   strDiMRange);
        } else if (fixed == QLatin1String("H")) {
            engine.ProcessHeat();
        } else if (fixed == QLatin1String("U")) {
            engine.ProcessImplant(d, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("R")) {
            engine.ProcessRunWith();
        } else if (fixed == QLatin1String("L")) {
            engine.ProcessLame(d, lngCurrentLactNo, lngThisMonth, lngCurMonth, lngFirstMonth);
        } else if (fixed == QLatin1String("A")) {
            engine.ProcessAbort(lngThisMonth);
        }
    };
    // Moves a stream on to its first row of animal L or later.
    auto catchUp = [](const jet::RecordsetPtr& rs, KeyFields& fields, StreamKeyT& key, std::int32_t L) {
        while (!rs->EOF_() && fields.Animal(rs) < L) rs->MoveNext();
        key = fields(rs);
    };

    // A cow passed over: her arrivals and departures are looked at first (a
    // cow still on the farm has absent recordings up to the last month),
    // then her events and recordings.
    // Walks the cow's rows of a stream up to the recording date from where
    // it stands: false at a row on or after `from` (the stream put back
    // where it stood), true past the last of them; `last` is the key of the
    // last (-1 for none).
    auto before = [&](const jet::RecordsetPtr& rs, KeyFields& fields, StreamKeyT key, StreamKeyT endKey,
                      StreamKeyT from, StreamKeyT& last) {
        last = -1;
        if (key > endKey) return true;
        const long at = rs->AbsolutePosition();
        for (; key <= endKey; key = fields(rs)) {
            if (key >= from) {
                rs->SetAbsolutePosition(at);
                return false;
            }
            last = key;
            rs->MoveNext();
        }
        return true;
    };
    auto passedOver = [&](std::int32_t L) {
        if (firstCounted.serial == 0) return false;
        const StreamKeyT endKey = StreamKey(L, dtmRecordingDate), from = StreamKey(L, firstCounted);
        StreamKeyT lastOff = -1, lastOn = -1, last = -1;
        const long offAt = rsOff->EOF_() ? -1 : rsOff->AbsolutePosition();
        if (!before(rsOff, offKey, keyOff, endKey, from, lastOff)) return false;
        auto putBack = [&] {
            if (offAt >= 0) rsOff->SetAbsolutePosition(offAt);
        };
        // She is off the farm when her last departure is not before her last
        // arrival (the arrivals of a day go in before its departures).
        const long onAt = rsOn->EOF_() ? -1 : rsOn->AbsolutePosition();
        if (lastOff < 0 || !before(rsOn, onKey, keyOn, endKey, from, lastOn) || lastOn > lastOff) {
            putBack();
            if (lastOn >= 0 && onAt >= 0) rsOn->SetAbsolutePosition(onAt);
            return false;
        }
        const long eventAt = rsEvents->EOF_() ? -1 : rsEvents->AbsolutePosition();
        if (!before(rsEvents, eventKey, keyEvent, endKey, from, last)) {
            putBack();
            if (onAt >= 0) rsOn->SetAbsolutePosition(onAt);
            return false;
        }
        if (!before(rsRecs, recKey, keyRec, endKey, from, last)) {
            putBack();
            if (onAt >= 0) rsOn->SetAbsolutePosition(onAt);
            if (eventAt >= 0) rsEvents->SetAbsolutePosition(eventAt);
            return false;
        }
        return true;
    };

    // A cow's latest calving and service, noted from each of her events: a
    // calving of a lactation is a calving product's event typed "ZZ" of usage
    // type "U" exactly, a service an event typed "ZI" or of a product without
    // a code of its own (a service's) or an implant's ("U").  (An event taken
    // for a service that is none only keeps her among those asked for.)
    CowLatestEvents* latest = nullptr;
    auto noteEvent = [&](vb::Date d, const QString& type, const QString& fixed) {
        if (!latest) return;
        const bool zz = type == QLatin1String("ZZ"), zi = type == QLatin1String("ZI");
        // (The product's own code; a calving's usage type, read once.)
        const QString own = zz ? fixed : fixedOf();
        const QString product = zi ? fixed : own;
        const QString useType = own == QLatin1String("B") ? textOf(rsEvents, "UseType") : QString();
        if (zi || product.isEmpty() || product == QLatin1String("U")) {
            if (!latest->hasServed || d.serial > latest->served) latest->served = d.serial;
            latest->hasServed = true;
        } else if (zz && product == QLatin1String("B") && d.serial > 0 && useType == QLatin1String("U")) {
            if (!latest->hasCalved || d.serial > latest->calved) latest->calved = d.serial;
            latest->hasCalved = true;
        }
        // The events her due date is worked out from, told by their
        // product's own code (read by product number alone).
        if (latest->unsure) return;
        char kind = own.isEmpty() ? 'S' : 0;
        if (own.size() == 1)
            switch (own.front().unicode()) {
            case u'B': case u'U': case u'P': case u'A': kind = char(own.front().unicode()); break;
            default: break;
            }
        if (!kind) return;
        double day = 0;
        if (!codes || !fieldsOf(rsEvents)(rsEvents, "UseDate").NumberValue(day)) {
            latest->unsure = true;
            return;
        }
        CowLatestEvents::FertilityEvent e;
        e.day = day;
        e.kind = kind;
        e.product = longOf(rsEvents, "UseDSID");
        // (Text tests as the engine makes them: blanks after the text and
        // the case of a letter count for nothing.)
        auto is = [](const QString& text, char c) {
            qsizetype n = text.size();
            while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
            return n == 1 && text[0].toUpper() == QChar::fromLatin1(c);
        };
        if (kind == 'B') e.counted = is(useType, 'U');
        if (kind == 'P') {
            const QString sub = textOf(rsEvents, "UseSubType");
            e.result = is(sub, '+') ? '+' : is(sub, '-') ? '-' : 0;
        }
        if (kind == 'U') e.sire = valueOf(rsEvents, "UseDSLoc");
        latest->fertility.push_back(std::move(e));
    };

    long cowIndex = 0;
    while (!rsCows->EOF_()) {
        double cow = 0;
        const std::int32_t L =
            fieldsOf(rsCows)(rsCows, cowId).NumberValue(cow) && cow == static_cast<double>(static_cast<std::int32_t>(cow))
                ? static_cast<std::int32_t>(cow)
                : valueOf(rsCows, cowId).ToLong();
        catchUp(rsEvents, eventKey, keyEvent, L);
        catchUp(rsOn, onKey, keyOn, L);
        catchUp(rsOff, offKey, keyOff, L);
        catchUp(rsRecs, recKey, keyRec, L);
        const long eventsFrom = rsEvents->EOF_() ? -1 : rsEvents->AbsolutePosition();
        if (passedOver(L)) {
            if constexpr (requires { engine.PassOverCow(L); }) {
                if (passedOverEvents) {
                    // Her events up to the recording date (of those before
                    // the day before the first counted day, at least her
                    // calvings, services and implants), read again.
                    if (eventsFrom >= 0) rsEvents->SetAbsolutePosition(eventsFrom);
                    const StreamKeyT endKey = StreamKey(L, dtmRecordingDate);
                    for (StreamKeyT k = eventKey(rsEvents); k <= endKey; k = eventKey(rsEvents)) {
                        const QString type = textOf(rsEvents, "UseDSIDType").trimmed();
                        engine.PassOverEvent(dateOf(rsEvents, "UseDate"), type,
                                             type == QLatin1String("ZZ") ? fixedOf()
                                                                         : QString());
                        rsEvents->MoveNext();
                    }
                }
                engine.PassOverCow(L);
            }
            if (objProgress) objProgress->UpdateProgressDetail(cowIndex * 6, QString());
            ++cowIndex;
            rsCows->MoveNext();
            continue;
        }

        latest = latestEvents ? &(*latestEvents)[L] : nullptr;
        std::int32_t lngLSIDOut = 0;
        const vb::Variant due = dueDates ? valueOf(rsCows, "DueDateSort") : vb::Variant();
        engine.SetLSIDNo(L, lngLSIDOut, 0, lngCurMonth, lngFirstMonth, rsRecs,
                         due.IsNull() || due.IsEmpty() ? vb::Date() : vb::Date(due.ToDouble()));
        keyRec = recKey(rsRecs);
        lngCurrentLactNo = lactNos ? longOf(rsCows, cowLactNo) : 0;

        const StreamKeyT endKey = StreamKey(L, dtmRecordingDate);
        StreamKeyT keyMonthEnd = kUsedUp;
        if (!monthEnds.empty()) {
            meAt = 0;
            readMonthEnd();
            keyMonthEnd = StreamKey(L, meDate);
        }

        for (;;) {
            const StreamKeyT K = std::min({keyEvent, keyOn, keyRec, keyOff, keyMonthEnd});
            if (K > endKey) break;

            while (keyOn <= K) {
                const vb::Date d = dateOf(rsOn, "MoveDate");
                common(d, true);
                engine.ProcessOnFarm(d, lngThisMonth);
                rsOn->MoveNext();
                keyOn = onKey(rsOn);
            }
            while (keyEvent <= K) {
                const vb::Date d = dateOf(rsEvents, "UseDate");
                const QString type = textOf(rsEvents, "UseDSIDType").trimmed();
                const QString fixed = type == QLatin1String("ZZ") ? fixedOf() : QString();
                noteEvent(d, type, fixed);
                common(d, false);
                if (type == QLatin1String("ZZ") && fixed == QLatin1String("D") && keyRec <= K) {
                    // The drying-off is held back while one recording of the
                    // day goes in before it.
                    handleRecording();
                    common(d, false);
                    engine.ProcessDry(d, lngThisMonth, lngCurMonth, lngFirstMonth);
                    rsRecs->MoveNext();
                    keyRec = recKey(rsRecs);
                } else {
                    eventCall(d, type, fixed);
                    // The calving looks ahead in the streams and puts them
                    // back; take up their keys again (no other event is
                    // handed the streams).
                    if (type == QLatin1String("ZZ") && fixed == QLatin1String("B")) {
                        keyRec = recKey(rsRecs);
                        keyOff = offKey(rsOff);
                    }
                }
                rsEvents->MoveNext();
                keyEvent = eventKey(rsEvents);
            }
            while (keyRec <= K) {
                handleRecording();
                rsRecs->MoveNext();
                keyRec = recKey(rsRecs);
            }
            while (keyOff <= K) {
                const vb::Date d = dateOf(rsOff, "MoveDate");
                common(d, true);
                // (The invoice's comment is looked up only when the engine reads it.)
                std::function<QString()> comment;
                if (invoices) comment = [&] { return HerdDepartureComment(db, valueOf(rsOff, "MoveInvID")); };
                engine.ProcessOffFarm(d, textOf(rsOff, "MoveSubType").trimmed(), comment, lngThisMonth, lngFirstMonth);
                rsOff->MoveNext();
                keyOff = offKey(rsOff);
            }
            while (keyMonthEnd <= K) {
                ++meAt;
                readMonthEnd();
                keyMonthEnd = meAt >= monthEnds.size() ? kUsedUp : StreamKey(L, meDate);
            }
        }
        // Her events after the recording date, noted (the next cow's walk
        // passes over them).
        if (latest) {
            for (; !rsEvents->EOF_() && eventKey.Animal(rsEvents) == L; rsEvents->MoveNext()) {
                const QString type = textOf(rsEvents, "UseDSIDType").trimmed();
                noteEvent(dateOf(rsEvents, "UseDate"), type,
                          type == QLatin1String("ZZ") ? fixedOf() : QString());
            }
            keyEvent = eventKey(rsEvents);
            latest = nullptr;
        }
        if (objProgress) objProgress->UpdateProgressDetail(cowIndex * 6, QString());
        ++cowIndex;
        rsCows->MoveNext();
    }
    std::int32_t lngLSIDOut = 0;
    engine.SetLSIDNo(0, lngLSIDOut, 0, lngCurMonth, lngFirstMonth, rsRecs);
    if constexpr (requires { engine.SetEventProductCodes(eventCodes.codes); }) engine.SetEventProductCodes(nullptr);
}

} // namespace modOZRI_Indices::detail
