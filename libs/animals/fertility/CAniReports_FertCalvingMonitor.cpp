// The calving monitor's data: the animals due to calve and the monthly counts
// of calvings and expected calvings.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniReports_FertListRun.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

// Slot 13 is the month of today's date, so the chart runs from twelve months back to five months
// ahead. Arrays indexed by slot are one longer and leave element 0 unused.
constexpr int kSlots = 18;

// Rounds to the nearest whole day instead of cutting the time off: 45000.25 gives 45000 and
// 45000.75 gives 45001.
long monitorDayNumber(vb::Date d) { return std::lround(d.serial); }

// Gives the shared state to both report methods and raises error 91 when it or its database is not
// there, with the calling member's name as the error source.
Declarations& monitorState(const char* member)
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll)
        throw vb::Error(91, QStringLiteral("CAniReports.") + QLatin1String(member));
    return *ulvanimals::g;
}

// The month slots of the chart: their first days (1..18) and the last day of
// the last month.
struct Months {
    // Indexed from 1 like the slots. Elements 0 and 19 stay zero and are not read by slotOf, which
    // stops at first[18] and takes the end of the last month from end.
    long first[kSlots + 2] = {};
    long end = 0;
    // The slot holding the day, 0 for none.
    int slotOf(long d) const
    {
        // A month ends the day before the next one starts, so no month lengths are needed. With
        // today in March 2024, slot 1 starts on 1 March 2023, slot 13 on 1 March 2024, and slot 18
        // runs from 1 to 31 August 2024.
        for (int k = 1; k <= kSlots - 1; ++k)
            if (first[k] <= d && d <= first[k + 1] - 1) return k;
        return (first[kSlots] <= d && d <= end) ? kSlots : 0;
    }
};

// The selection row an event row takes its identity from.
struct Identity {
    // When no animal query is given only this number is filled and the texts below stay empty.
    std::int32_t id = 0;
    QString code, codeSort, name, nameSort;
};

// Adds dated calvings and due dates to the month columns and, when it has an event list, writes
// one row there for each one counted. It keeps pointers and a reference to the caller's objects,
// so these must outlive it.
class Counter {
public:
    Counter(vb::VariantArray* rows, const Months& months, jet::ado::Recordset* events)
        : m_rows(rows), m_months(months), m_events(events)
    {}

    // Takes one animal's calvings, held as an array of arrays with the date at 1 and the lactation
    // number at 2. One animal can add several counts.
    void Calvings(const vb::Variant& item, const Identity& who)
    {
        if (!item.IsArray()) return;
        const vb::VariantArray& columns = item.ArrayRef();
        // Element 0 holds no calving and is passed over. An entry that is not an array or is too
        // short is skipped without stopping the rest.
        for (std::size_t i = 1; i < columns.size(); ++i) {
            if (!columns[i].IsArray() || columns[i].ArrayRef().size() < 3) continue;
            const vb::VariantArray& c = columns[i].ArrayRef();
            const long d = monitorDayNumber(vb::CDate(c[1]));
            const std::int32_t lact = vb::NzLng(c[2]);
            const int slot = m_months.slotOf(d);
            if (slot == 0) continue;
            // Lactation 1 is a first calving and goes to row 4; other lactation numbers go to row
            // 2. A calving on lactation 3 in the current month therefore raises row 2 of slot 13.
            add(slot, lact == 1 ? 4 : 2);
            event(who, lact == 1, lact, slot, d, QStringLiteral("C"), QStringLiteral("Calved"));
        }
    }

    // Unlike Calvings, an animal has at most one due entry: a flat array with the date at 1 and
    // the lactation number at 4, hence the five elements required.
    void Due(const vb::Variant& item, const Identity& who)
    {
        if (!item.IsArray() || item.ArrayRef().size() < 5) return;
        const vb::VariantArray& due = item.ArrayRef();
        const long d = monitorDayNumber(vb::CDate(due[1]));
        const std::int32_t lact = vb::NzLng(due[4]);
        const int slot = m_months.slotOf(d);
        if (slot == 0) return;
        // The calving is still to come, so a heifer is lactation 0 here, where Calvings tests for
        // 1. Heifers go to row 5 and cows to row 3.
        add(slot, lact == 0 ? 5 : 3);
        event(who, lact == 0, lact, slot, d, QStringLiteral("D"), QStringLiteral("Due"));
    }

private:
    void add(int slot, int row)
    {
        // The column is copied out, raised by one and put back, because the change to the copy
        // does not reach m_rows by itself. Callers have already ruled out slot 0.
        vb::VariantArray column = (*m_rows)[slot].ArrayRef();
        column[row] = vb::Variant(vb::CLng(column[row]) + 1);
        (*m_rows)[slot] = vb::Variant(std::move(column));
    }

    void event(const Identity& who, bool heifer, std::int32_t lact, int slot, long d, const QString& type,
               const QString& description)
    {
        // Without an animal query there is no event list, and only the month counts are kept.
        if (!m_events) return;
        jet::ado::Recordset& rs = *m_events;
        rs.AddNew();
        rs.Fields(QStringLiteral("LSIDNo")) = vb::Variant(who.id);
        rs.Fields(QStringLiteral("Code")) = vb::Variant(who.code);
        rs.Fields(QStringLiteral("CodeSort")) = vb::Variant(who.codeSort);
        rs.Fields(QStringLiteral("Name")) = vb::Variant(who.name);
        rs.Fields(QStringLiteral("NameSort")) = vb::Variant(who.nameSort);
        // "C" means not a heifer in this field, while in EventType it marks a calving.
        rs.Fields(QStringLiteral("Sex")) = vb::Variant(heifer ? QStringLiteral("H") : QStringLiteral("C"));
        rs.Fields(QStringLiteral("LactNo")) = vb::Variant(lact);
        rs.Fields(QStringLiteral("EventMonth")) = vb::Variant(slot);
        // The date is stored twice: as eight characters for display, and below as a day number,
        // because dd/mm/yy text does not sort in date order.
        rs.Fields(QStringLiteral("EventDate")) =
            vb::Variant(vb::Format(vb::Variant(vb::Date(double(d))), QStringLiteral("dd/mm/yy")));
        rs.Fields(QStringLiteral("EventDateSort")) = vb::Variant(static_cast<std::int32_t>(d));
        rs.Fields(QStringLiteral("EventType")) = vb::Variant(type);
        rs.Fields(QStringLiteral("EventDescription")) = vb::Variant(description);
        rs.Update();
    }

    vb::VariantArray* m_rows;
    const Months& m_months;
    jet::ado::Recordset* m_events;
};

// A table or query name of letters, digits and "_" only; raises 5 otherwise.
void requirePlainName(const QString& name, const char* member)
{
    // The name is joined into SQL or used as an object name, so blanks, brackets and punctuation
    // must not get through. An empty name fails as well.
    bool plain = !name.isEmpty();
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) plain = false;
    if (!plain)
        throw vb::Error(5, QStringLiteral("CAniReports.") + QLatin1String(member),
                        QStringLiteral("Invalid table or query name: ") + name);
}

Identity idOnly(const vb::Variant& key)
{
    Identity who;
    who.id = vb::CLng(key);
    return who;
}

// Builds a recordset in memory with no connection or table behind it. The fields and the client
// cursor have to be set before Open, as the layout is fixed from then on.
std::shared_ptr<jet::ado::Recordset> newEventList()
{
    using namespace jet::ado;
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("LSIDNo"), adBigInt, 0);
    rs->Fields().Append(QStringLiteral("Code"), adVarChar, 6);
    rs->Fields().Append(QStringLiteral("CodeSort"), adVarChar, 10);
    rs->Fields().Append(QStringLiteral("Name"), adVarChar, 40);
    rs->Fields().Append(QStringLiteral("NameSort"), adVarChar, 40);
    rs->Fields().Append(QStringLiteral("Sex"), adVarChar, 1);
    rs->Fields().Append(QStringLiteral("LactNo"), adBigInt, 0);
    rs->Fields().Append(QStringLiteral("EventMonth"), adBigInt, 0);
    rs->Fields().Append(QStringLiteral("EventDate"), adVarChar, 8);
    rs->Fields().Append(QStringLiteral("EventDateSort"), adBigInt, 0);
    rs->Fields().Append(QStringLiteral("EventType"), adVarChar, 1);
    rs->Fields().Append(QStringLiteral("EventDescription"), adVarChar, 6);
    rs->setCursorLocation(adUseClient);
    rs->Open(adOpenStatic, adLockOptimistic);
    return rs;
}

} // namespace

void CAniReports::GetCalvingMonitorReport(vb::Date dtmDueToCalveFrom, vb::Date dtmDueToCalveTo,
                                          const QString& strFertilityTableIn, jet::RecordsetPtr& rsDataOut,
                                          vb::Variant& vntGraphDetail, std::vector<vb::Date>& dtmGraphDates,
                                          const QString& strAniQuery,
                                          std::shared_ptr<jet::ado::Recordset>& rsEventDetail)
{
    Declarations& g = monitorState("GetCalvingMonitorReport");
    // The table name comes from the fertility list; nothing else is taken.
    requirePlainName(strFertilityTableIn, "GetCalvingMonitorReport");
    // This returns a column name of Breed, not a value, and it is joined into the SELECT list
    // below.
    const QString breed = ulvanimals::fertlist::Functions().BreedShortCodeField();
    const QString sql =
        QStringLiteral("SELECT FT.T00 AS LSIDNo, FT.T03 AS LSMgtCode, FT.T04 AS LSMgtCodeSort, "
                       "iif(trim(FT.T05) <> '', FT.T05, FT.T01) AS AnimalID, "
                       "iif(trim(FT.T05) <> '', FT.T05, FT.T02) AS AnimalIDSort, "
                       "iif(isnumeric(FT.TNS), clng(FT.TNS), 0) AS NumberServes, "
                       "iif(iif(isnumeric(FT.TNS), clng(FT.TNS), 0) = 0, '', "
                       "iif(clng(FT.TNS) = 1, FT.T11, FT.TLSD)) AS ServiceDate, "
                       "iif(iif(isnumeric(FT.TNS), clng(FT.TNS), 0) = 0, 0, "
                       "iif(clng(FT.TNS) = 1, clng(FT.T12), clng(datevalue(FT.TLSD)))) AS ServiceDateSort, "
                       "iif(isnull(Sire.LSIDNo), Deadstock.DSDesc, iif(trim(nz(Sire.LSName, '')) <> '', Sire.LSName, "
                       "Sire.LSEarTag)) AS SireName, "
                       "iif(isnull(Sire.LSIDNo), '?' & '?', Breed.") +
        breed +
        QStringLiteral(") AS SireBreed, "
                       "iif(FT.PDDate > 0, format(cdate(FT.PDDate), 'dd/mm/yy'), '') AS PDDate, "
                       "FT.PDDate AS PDDateSort, "
                       "right(trim(FT.T17), 1) AS PDStatus, "
                       "FT.T19 AS DueDate, "
                       "FT.T20 AS DueDateSort, "
                       "FT.LactNo AS LactNo "
                       "FROM ((") +
        strFertilityTableIn +
        QStringLiteral(" AS FT LEFT JOIN Deadstock ON FT.LastSireDSID = Deadstock.DSIDNo) "
                       "LEFT JOIN Livestock AS Sire ON (Deadstock.DSAddInfo1 = Sire.LSIDNo AND Deadstock.DSIDType = 'ZI')) "
                       "LEFT JOIN Breed ON Sire.LSBreed = Breed.BrdCode "
                       "WHERE cdate(clng(FT.T20)) BETWEEN ") +
        ulvshared::SqlDate(dtmDueToCalveFrom) + QStringLiteral(" AND ") + ulvshared::SqlDate(dtmDueToCalveTo) +
        QStringLiteral(" ORDER BY FT.T04");
    // An empty name makes a temporary query definition that is not saved in the database.
    rsDataOut = g.DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    GetCowsHeifersCalvedDueData(vntGraphDetail, dtmGraphDates, strAniQuery, &rsEventDetail, QString());
}

// Counts either all animals in the calved and due dictionaries, or those of a stored query. The
// breed filter belongs to the first way and the event list to the second.
void CAniReports::GetCowsHeifersCalvedDueData(vb::Variant& vntGraphDetail, std::vector<vb::Date>& dtmGraphDates,
                                              const QString& strAniQuery,
                                              std::shared_ptr<jet::ado::Recordset>* rsEventDetail,
                                              const QString& sBreed)
{
    Declarations& g = monitorState("GetCowsHeifersCalvedDueData");
    dtmGraphDates.assign(kSlots + 1, vb::Date());
    vb::VariantArray rows(kSlots + 1);

    jet::RecordsetPtr selection;
    std::shared_ptr<jet::ado::Recordset> events;
    if (!strAniQuery.isEmpty()) {
        // The name of a stored query of the selected animals, nothing else.
        requirePlainName(strAniQuery, "GetCowsHeifersCalvedDueData");
        selection = g.DBDll->OpenRecordset(strAniQuery, jet::dbOpenSnapshot);
        events = newEventList();
        // Handed over before it is filled; both pointers share the same recordset. With no animal
        // query the caller's pointer is left as it was.
        if (rsEventDetail) *rsEventDetail = events;
    }

    const vb::Date today = g.g_dtmToday;
    Months months;
    for (int k = 1; k <= kSlots; ++k) {
        // DateSerial carries months outside 1 to 12 into other years. In March 2024, slot 1 asks
        // for month -9 of 2024, which is March 2023.
        const vb::Date first = vb::DateSerial(vb::Year(today), vb::Month(today) + (k - 13), 1);
        months.first[k] = monitorDayNumber(first);
        // One month on and one day back gives the month's last day, whatever its length: 1
        // February 2024 becomes 1 March, then 29 February.
        dtmGraphDates[k] = vb::DateAdd(QStringLiteral("m"), 1, first) - 1.0;
    }
    months.end = monitorDayNumber(vb::DateAdd(QStringLiteral("m"), 1, vb::Date(double(months.first[kSlots]))) - 1.0);
    // Element 0 is left empty, 1 is the month's first day, and 2 to 5 count cows calved, cows due,
    // heifers calved and heifers due. The zeros must be there before counting, since add raises an
    // existing value.
    for (int k = 1; k <= kSlots; ++k)
        rows[k] = vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(vb::Date(double(months.first[k]))),
                                               vb::Variant(0), vb::Variant(0), vb::Variant(0), vb::Variant(0)});

    Counter counter(&rows, months, events.get());
    // A dictionary that is not set is passed over, and its counts stay at zero.
    const bool calved = g.g_dicCalved.isSet(), due = g.g_dicDue.isSet();
    if (!selection) {
        // An animal whose breed lookup raises an error is left out and does not end the report. An
        // empty breed takes all animals without a lookup.
        auto ofBreed = [&](const vb::Variant& key) {
            if (sBreed.isEmpty()) return true;
            try {
                return vb::NzStr(ulvanimals::fertlist::Functions().GetLSField(vb::CLng(key), QStringLiteral("LSBreed")))
                       == sBreed;
            } catch (const vb::Error&) {
                return false;
            }
        };
        if (calved)
            for (const vb::Variant& key : g.g_dicCalved->Keys())
                if (ofBreed(key)) counter.Calvings(*g.g_dicCalved->Find(key), idOnly(key));
        if (due)
            for (const vb::Variant& key : g.g_dicDue->Keys())
                if (ofBreed(key)) counter.Due(*g.g_dicDue->Find(key), idOnly(key));
    } else {
        if (!selection->EOF_()) {
            // The fields are fetched once and give the values of the current row after each
            // MoveNext.
            jet::Field& id = selection->Fields(QStringLiteral("XLSIDNo"));
            jet::Field& code = selection->Fields(QStringLiteral("XLSMgtCode"));
            jet::Field& codeSort = selection->Fields(QStringLiteral("XLSMgtCodeSort"));
            jet::Field& name = selection->Fields(QStringLiteral("XLSName"));
            jet::Field& nameSort = selection->Fields(QStringLiteral("XLSNameSort"));
            for (; !selection->EOF_(); selection->MoveNext()) {
                const Identity who{vb::NzLng(id.Value()), vb::NzStr(code.Value()), vb::NzStr(codeSort.Value()),
                                   vb::NzStr(name.Value()), vb::NzStr(nameSort.Value())};
                // A selected animal missing from a dictionary adds nothing; one found in both is
                // counted as calved and as due. Two query rows for the same animal count it twice.
                const vb::Variant key(who.id);
                if (calved)
                    if (const vb::Variant* item = g.g_dicCalved->Find(key)) counter.Calvings(*item, who);
                if (due)
                    if (const vb::Variant* item = g.g_dicDue->Find(key)) counter.Due(*item, who);
            }
        }
        selection->Close();
    }

    // The counts are finished, so the first day in element 1 can now give way to its month label.
    for (int k = 1; k <= kSlots; ++k) {
        vb::VariantArray column = rows[k].ArrayRef();
        column[1] = vb::Variant(vb::Format(column[1], QStringLiteral("MMM-YY")));
        rows[k] = vb::Variant(std::move(column));
    }
    vntGraphDetail = vb::Variant(std::move(rows));
}
