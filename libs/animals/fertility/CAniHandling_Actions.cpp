// Fertility actions: the fertility action table (planned actions of the next
// fourteen days and the overdue ones), the vets' action list of a herd visit,
// and the marking of followed-up events and completed vet actions.
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling_Queries.h"
#include "libs/animals/fertility/CFertility.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using fertility_queries::typeCondition;

// Both guards raise VB error 91 with the calling member's name, so the caller can dereference the
// result without testing it. This one also requires an open database handle, because its callers
// go on to use g.DBDll.
Declarations& state(const char* member)
{
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniHandling.") + QString::fromLatin1(member));
    return *g;
}

// Besides returning the helper object, this guard covers animalRowsSql, which uses the global
// ulvanimals::pf directly. A method that builds the animal SQL must therefore have called
// helpers() first.
PublicFunctions& helpers(const char* member)
{
    auto pf = ulvanimals::pf;
    if (!pf) vb::Raise(91, QStringLiteral("CAniHandling.") + QString::fromLatin1(member));
    return *pf;
}

// A default-constructed vb::Date stands for "no date" throughout; a serial of zero or below counts
// as missing.
bool isSet(vb::Date d) { return d.serial > 0.0; }
// Rounds to the nearest day number instead of truncating, so a serial a hair below a whole number,
// such as 44999.9999999, still gives 45000.
long dayNumber(vb::Date d) { return static_cast<long>(std::nearbyint(d.serial)); }
QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }
// Null and Empty become the unset date, and the time of day is dropped, so later comparisons work
// in whole days.
vb::Date dateOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::DateOnly(vb::CDate(v)); }
// Null and Empty become 0. The cursor walks rely on this: a row without an animal number sorts
// below a positive id and is stepped over.
std::int32_t idOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : vb::CLng(v); }

// The animal rows the action lists walk, in animal-number order: with an
// animal query its animals, else those of the stock type (every type when
// the type is empty).  For the vets' list the rows also carry the sex code
// and description and the group.
QString animalRowsSql(const QString& sAnimalQuery, const QString& sLSIDType, bool forVetsList)
{
    // The two callers share this builder, and both read the columns by name. A column that
    // startAnimal or a caller reads has to stay in the SELECT for both variants.
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSIDType, Livestock.LSEarTag, Livestock.LSMgtCode, ");
    // The sort code has two sources: a supplied animal query must itself expose XLSIDNo and
    // XLSMgtCodeSort, otherwise the code comes from the LSET alias that EarTagSortJoin brings in.
    sql += sAnimalQuery.isEmpty() ? QStringLiteral("LSET.XMgtCodeSort AS LSMgtCodeSort, ")
                                  : QStringLiteral("TQ.XLSMgtCodeSort AS LSMgtCodeSort, ");
    sql += QStringLiteral("Livestock.LSDOB, Livestock.LSBreed, ");
    if (forVetsList)
        sql += QStringLiteral("Livestock.LSSex, Sex.SexDesc, Sex.SexReal, StockLocGroup.SLGDesc AS AnimalGroup ");
    else
        sql += QStringLiteral("Sex.SexReal ");
    // Jet wants chained joins nested in parentheses, so the opening count must match the joins
    // below: three for the vets' list, which adds StockLocGroup, and one for the action table.
    sql += forVetsList ? QStringLiteral("FROM (((") : QStringLiteral("FROM (");
    // With an animal query, its rows are on the left of the join, so an id that has no Livestock
    // row comes through with a Null LSIDNo. Both callers test for that and skip the row.
    if (!sAnimalQuery.isEmpty())
        sql += sAnimalQuery + QStringLiteral(" AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo) ");
    else
        sql += QStringLiteral("Livestock ") +
               ulvanimals::pf->EarTagSortJoin(QStringLiteral("Livestock"), QString(), false, QStringLiteral("LSET"), 0,
                                              false, true) +
               QStringLiteral(") ");
    // The sex code is matched together with the first letter of the stock type, so the same code
    // under another type does not multiply the animal's rows.
    sql += QStringLiteral("LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left$(Livestock.LSIDType, 1) = Sex.SexAT)");
    if (forVetsList)
        sql += QStringLiteral(") LEFT JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo) ");
    else
        sql += QStringLiteral(" ");
    // The stock type filters the rows only when there is no animal query; with one, the query
    // alone decides which animals are walked.
    if (sAnimalQuery.isEmpty() && !sLSIDType.isEmpty())
        sql += QStringLiteral("WHERE ") + typeCondition(QStringLiteral("Livestock.LSIDType"), sLSIDType) +
               QStringLiteral(" ");
    // This order is a precondition of the callers: animals, movements and events are walked side
    // by side with forward-only steps, so an animal out of order would find its rows already
    // passed.
    return sql + QStringLiteral("ORDER BY Livestock.LSIDNo");
}

// Births, purchases, sales and deaths up to the date, in animal-number order
// and on one day in the order birth, purchase, sale, death.
QString movementRowsSql(const QString& sAnimalQuery, const QString& sLSIDType, vb::Date upTo)
{
    QString sql = QStringLiteral(
        "SELECT Movements.MoveLSID, Movements.MoveDate, Left$(Movements.MoveIDType, 1) AS MoveType FROM ");
    // Livestock is joined only when its type column is needed for the filter.
    const bool byType = sAnimalQuery.isEmpty() && !sLSIDType.isEmpty();
    if (!sAnimalQuery.isEmpty())
        sql += sAnimalQuery + QStringLiteral(" AS TQ LEFT JOIN Movements ON TQ.XLSIDNo = Movements.MoveLSID ");
    else if (byType)
        sql += QStringLiteral("Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo ");
    else
        sql += QStringLiteral("Movements ");
    // Jet's LIKE takes a character class and * as wildcard. The condition also removes the Null
    // movement rows that the left join yields for animals without movements.
    sql += QStringLiteral("WHERE Movements.MoveIDType LIKE '[BPYZ]*' ");
    if (byType) sql += QStringLiteral("AND ") + typeCondition(QStringLiteral("Livestock.LSIDType"), sLSIDType) + QLatin1Char(' ');
    sql += QStringLiteral("AND Movements.MoveDate <= ") + ulvshared::SqlDate(upTo) + QLatin1Char(' ');
    // instr gives B=1, P=2, Y=3, Z=4. An animal bought and sold on one day thus has its purchase
    // read first, and scanStay sees a stay that opens and closes instead of a closing row with
    // nothing open.
    return sql + QStringLiteral("ORDER BY Movements.MoveLSID, Movements.MoveDate, "
                                "instr(1, 'BPYZ', Left$(Movements.MoveIDType, 1))");
}

// One stay on the farm of the animal, from the movement cursor on: the last
// birth or purchase before the first sale or death that follows it (the
// closing date), or no closing date while she stays.  The cursor stops on a
// later animal's first movement.
struct Stay {
    // Unset when no birth or purchase was found; callers take that as "no (further) stay".
    vb::Date onFarm;
    // Unset while the stay is open. It is filled only after onFarm has been, so a closing date
    // never stands alone.
    vb::Date offFarm;
};

// Repeated calls for one animal return its successive stays, because the cursor keeps its place.
// With B on day 100, Y on 200 and P on 300, the first call gives 100 to 200, the second 300 with
// no end, and a third an empty stay. There is no way back to an earlier stay.
Stay scanStay(jet::Recordset& moves, std::int32_t id)
{
    Stay s;
    while (!moves.EOF_()) {
        const std::int32_t mover = idOf(moves.Fields(QStringLiteral("MoveLSID")).Value());
        // Leaves without moving, so the later animal's first row is still there for its own call.
        if (mover > id) break;
        if (mover < id) {
            moves.MoveNext();
            continue;
        }
        const QString kind = vb::NzStr(moves.Fields(QStringLiteral("MoveType")).Value());
        const vb::Date when = dateOf(moves.Fields(QStringLiteral("MoveDate")).Value());
        if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
            // A later opening row overwrites an earlier one: B on day 100, P on 150 and Y on 200
            // give a stay from 150 to 200.
            s.onFarm = when;
        } else if (isSet(s.onFarm)) {
            // Reached only with an opening date in hand; a sale or death before any birth or
            // purchase is read past without effect.
            s.offFarm = when;
            // The closing row is consumed here, so the next call starts with the movement after
            // it.
            moves.MoveNext();
            break;
        }
        moves.MoveNext();
    }
    return s;
}

// One step of the side-by-side walk: stops on the first row whose number is id or higher, which
// may already belong to a later animal. It needs rows in ascending order of the field, and callers
// must still compare the number themselves.
void skipBelow(jet::Recordset& rs, const char* field, std::int32_t id)
{
    while (!rs.EOF_() && idOf(rs.Fields(QString::fromLatin1(field)).Value()) < id) rs.MoveNext();
}

// An empty DAO recordset has BOF and EOF both true. A cursor that has merely run off the end still
// counts as having rows, so loops test EOF_ as well. A null pointer counts as empty.
bool hasRows(const jet::RecordsetPtr& rs) { return rs && !(rs->BOF_() && rs->EOF_()); }

// One CFertility object serves all animals of a list, so this must run before an animal's first
// event is processed; the dates read from it afterwards are then those of this animal.
void startAnimal(CFertility& fert, jet::Recordset& animal, std::int32_t id)
{
    fert.InitialiseAnimal(id, dateOf(animal.Fields(QStringLiteral("LSDOB")).Value()),
                          vb::NzStr(animal.Fields(QStringLiteral("LSEarTag")).Value()),
                          vb::NzStr(animal.Fields(QStringLiteral("LSMgtCode")).Value()),
                          vb::NzStr(animal.Fields(QStringLiteral("SexReal")).Value()),
                          vb::NzStr(animal.Fields(QStringLiteral("LSIDType")).Value()),
                          vb::NzStr(animal.Fields(QStringLiteral("LSBreed")).Value()), true);
}

} // namespace

// ---- The fertility action table

void CAniHandling::GetFertilityActionTableData(std::shared_ptr<jet::ado::Recordset>& rsFATData, vb::Date dtmTodayIn,
                                               vb::DictionaryPtr& dicDayParameters, const QString& sAnimalQuery,
                                               const QString& sLSIDType)
{
    // Works in one pass over three cursors in animal-number order. For an animal with a stay on
    // the farm, its events are fed to fert, a due date per action code is worked out, and the
    // dates are taken earliest first, tested against the stays and the display rules, and written
    // to an in-memory recordset.
    Declarations& g = state("GetFertilityActionTableData");
    PublicFunctions& pf = helpers("GetFertilityActionTableData");
    // The query text is spliced into the SQL as a table source, so it is checked before any
    // statement is built from it.
    fertility_queries::checkAnimalQuery(sAnimalQuery, "CAniHandling.GetFertilityActionTableData");
    jet::Database& db = *g.DBDll;
    const vb::Date today = vb::DateOnly(dtmTodayIn);

    using namespace jet::ado;
    // The caller's pointer is replaced by a new recordset that has no connection: the fields are
    // defined by hand and must all be appended before Open.
    rsFATData = std::make_shared<Recordset>();
    Recordset& out = *rsFATData;
    out.Fields().Append(QStringLiteral("LSIDNo"), adBigInt);
    out.Fields().Append(QStringLiteral("LSMgtCode"), adVarChar, 6);
    out.Fields().Append(QStringLiteral("LSMgtCodeSort"), adVarChar, 10);
    out.Fields().Append(QStringLiteral("EventDateSort"), adBigInt);
    out.Fields().Append(QStringLiteral("EventCode"), adBigInt);
    out.Fields().Append(QStringLiteral("OneWeekDateSort"), adBigInt);
    out.Fields().Append(QStringLiteral("TwoWeekDateSort"), adBigInt);
    // ADO supports Sort only on client-side cursors, so the setSort at the end depends on this
    // line.
    out.setCursorLocation(adUseClient);
    out.Open(adOpenStatic, adLockOptimistic);

    auto animals = db.OpenRecordset(animalRowsSql(sAnimalQuery, sLSIDType, false), jet::dbOpenSnapshot);
    auto moves = db.OpenRecordset(movementRowsSql(sAnimalQuery, sLSIDType, today), jet::dbOpenSnapshot);
    CFertility fert;
    fert.Init_Class();
    fert.CreateFertilityRecordset(0, sLSIDType.left(1), QString(), vb::CStr(vb::Variant(today)), QString(), false,
                                  false, sAnimalQuery, QString(), vb::Date(), false, false);
    jet::RecordsetPtr events = fert.FertilityRecordset();

    // Parameter names start with the first letter of the stock type, so each type can have its own
    // intervals; the last argument of each lookup is the default, given as text.
    const QString p = sLSIDType.left(1);
    auto days = std::make_shared<vb::Dictionary>();
    const QString heat = pf.GetParameterField(p + QStringLiteral("MFRNSB1"), true, false, QStringLiteral("25"));
    const QString served = pf.GetParameterField(p + QStringLiteral("MVWP"), true, false, QStringLiteral("45"));
    const QString firstReturn = pf.GetParameterField(p + QStringLiteral("MFATRetP"), true, false, QStringLiteral("18"));
    const QString dryPeriod = pf.GetParameterField(p + QStringLiteral("MDryPLen"), true, false, QStringLiteral("60"));
    const QString serveToPD = pf.GetParameterField(p + QStringLiteral("MSrv2PD"), true, false, QStringLiteral("32"));
    days->Add(vb::Variant(QStringLiteral("HEAT")), vb::Variant(heat));
    days->Add(vb::Variant(QStringLiteral("SERVED")), vb::Variant(served));
    // The heifer limit is a fixed 450 days here, not a looked-up parameter.
    days->Add(vb::Variant(QStringLiteral("SERVED_HEIFER")), vb::Variant(450));
    days->Add(vb::Variant(QStringLiteral("1STRETURN")), vb::Variant(firstReturn));
    // The second return is twice the first: 18 days gives 36.
    days->Add(vb::Variant(QStringLiteral("2NDRETURN")), vb::Variant(2.0 * vb::CDbl(vb::Variant(firstReturn))));
    days->Add(vb::Variant(QStringLiteral("DUECALVE")), vb::Variant(0));
    // Stored negative because drying off is counted back from calving: a dry period of 60 becomes
    // -60. dryDays below turns the sign round again for the date calculation.
    days->Add(vb::Variant(QStringLiteral("DUEDRY")), vb::Variant(-vb::CDbl(vb::Variant(dryPeriod))));
    days->Add(vb::Variant(QStringLiteral("DUEPD")), vb::Variant(serveToPD));
    // The caller gets this same dictionary, so it holds the very values the table was calculated
    // with.
    dicDayParameters = days;

    // The entries are a mix of text and numbers; CLng brings them all to whole days.
    auto count = [&](const char* key) { return vb::CLng(days->Item(vb::Variant(QString::fromLatin1(key)))); };
    const std::int32_t heatDays = count("HEAT"), servedDays = count("SERVED"), heiferDays = count("SERVED_HEIFER"),
                       returnDays = count("1STRETURN"), secondReturnDays = count("2NDRETURN"),
                       dryDays = -count("DUEDRY"), pdDays = count("DUEPD");

    // The own rule of each action code, D its date.
    auto visible = [&](int code, vb::Date d) {
        // Reads the dates fert holds at the moment of the call, so it is valid only after the
        // current animal's events have been processed and before the next startAnimal.
        const vb::Date calved = fert.LastCalved(), lastServed = fert.LastServed(), lastHeat = fert.LastHeat();
        bool own = false;
        switch (code) {
        case FAT_BULLING:
            // A first heat is awaited only after a calving with no heat, service or due date
            // since.
            own = isSet(calved) && !isSet(lastServed) && !isSet(fert.Due()) && !isSet(lastHeat);
            if (own) {
                // The heat row gives way as the service limit nears. With calving on day 1000 and
                // 45 days, an overdue heat shows while today is before 1039, a heat in the coming
                // week if its own date is before 1039, and a later one only while today + 13 is
                // before 1045.
                const double ahead = d - today;
                if (ahead < 0) own = today < calved + (servedDays - 6);
                else if (ahead <= 6) own = d < calved + (servedDays - 6);
                else own = today + 13 < calved + servedDays;
            }
            break;
        case FAT_NOT_SERVED_INCALF:
            // Hidden only when both a service and a due date are present.
            own = !isSet(lastServed) || !isSet(fert.Due());
            break;
        case FAT_FIRST_RETURN:
        case FAT_SECOND_RETURN: {
            // A return can be expected after a service or a heat, until a positive PD result rules
            // it out.
            own = (isSet(lastServed) || isSet(lastHeat)) &&
                  !(isSet(fert.PD()) && fert.PDResult() == QLatin1String("+"));
            // Overdue returns expire, counted from the later of service and heat. With 18 days the
            // first shows for 24 days and the second for 36 + 12 = 48, so after a service on day
            // 1000 the first return is last shown on day 1024. Returns from today on are not
            // limited here.
            if (own && d < today) {
                const vb::Date latest = lastServed > lastHeat ? lastServed : lastHeat;
                const std::int32_t grace = code == FAT_FIRST_RETURN ? returnDays + 6 : secondReturnDays + 12;
                own = today <= latest + grace;
            }
            break;
        }
        case FAT_DUE_DRY:
            own = isSet(fert.Due()) && !isSet(fert.Dry());
            break;
        case FAT_DUE_PD:
            // Any PD date, whatever its result, removes the row.
            own = !isSet(fert.PD());
            break;
        case FAT_DUE_CALVE:
            own = isSet(fert.Due());
            break;
        default:
            break;
        }
        // The common upper limit: the last day shown is today + 13, which with today makes
        // fourteen days. There is no common lower limit; how long an overdue action stays is up to
        // its own rule.
        return own && d < today + 14;
    };

    if (hasRows(animals)) animals->MoveFirst();
    const bool haveMoves = hasRows(moves);
    if (haveMoves) moves->MoveFirst();
    const bool haveEvents = hasRows(events);
    if (haveEvents) events->MoveFirst();

    // Without any movement rows no animal can have a stay, so the loop is not entered and the
    // table stays empty but open.
    for (; haveMoves && hasRows(animals) && !animals->EOF_(); animals->MoveNext()) {
        // Animals come in ascending order, so once the movements are used up no later animal can
        // have a stay either.
        if (moves->EOF_()) break;
        const vb::Variant idValue = animals->Fields(QStringLiteral("LSIDNo")).Value();
        if (idValue.IsNull()) continue;
        const std::int32_t id = vb::CLng(idValue);
        skipBelow(*moves, "MoveLSID", id);
        // Also passes over the events left unread by animals that were skipped before their events
        // were processed.
        if (haveEvents) skipBelow(*events, "UseLSID", id);
        Stay stay = scanStay(*moves, id);
        if (!isSet(stay.onFarm)) continue;

        startAnimal(fert, *animals, id);
        // ProcessFertilityRecord takes no row: it is fed by moving the events cursor, one step per
        // call. The loop leaves the cursor on the next animal's first event.
        while (haveEvents && !events->EOF_() && idOf(events->Fields(QStringLiteral("UseLSID")).Value()) == id) {
            fert.SetEventType();
            fert.ProcessFertilityRecord();
            events->MoveNext();
        }
        // Tested after the events are read, since they are what sets the cull date; a culled
        // animal gets no planned actions.
        if (isSet(fert.Cull())) continue;

        // Indexed by action code, so the codes up to FAT_DUE_CALVE must fit in eight entries. The
        // FAT_NONE entry is no action of its own: it holds the earliest date found in the loop
        // below.
        std::array<vb::Date, 8> slot{};
        // Copies made anew for each animal, with separate ones for the two calls that use the
        // return interval, so whatever the date functions do to their arguments, the next call
        // starts from the same limits.
        std::int32_t h = heatDays, dd = dryDays, hd = heiferDays, vwp = servedDays, r1 = returnDays, r1b = returnDays,
                     r2 = secondReturnDays, pd = pdDays;
        // The last two arguments, where the vets' list passes its cap and visit date, are -1 and
        // an unset date here.
        slot[FAT_BULLING] = GetFirstHeatDueDate(fert, h, sLSIDType, -1, vb::Date());
        slot[FAT_DUE_DRY] = GetDryOffDueDate(fert, dd, sLSIDType);
        slot[FAT_NOT_SERVED_INCALF] = GetServeDueDate(fert, hd, vwp, r1, sLSIDType, -1, vb::Date());
        slot[FAT_FIRST_RETURN] = GetFirstReturnDate(fert, r1b, sLSIDType, -1, vb::Date());
        slot[FAT_SECOND_RETURN] = GetSecondReturnDate(fert, r2, sLSIDType, -1, vb::Date());
        slot[FAT_DUE_PD] = GetPDDueDate(fert, pd, sLSIDType, false, -1, vb::Date());
        slot[FAT_DUE_CALVE] = vb::CDate(GetCalvingDueDate(fert));

        const QString mgtCode = vb::NzStr(animals->Fields(QStringLiteral("LSMgtCode")).Value());
        const QString mgtSort = vb::NzStr(animals->Fields(QStringLiteral("LSMgtCodeSort")).Value());
        // Takes the dates out in ascending order, because the stays can only be read forwards.
        // With heat on day 1010 and PD on 1005, PD is handled first. On equal dates the lower code
        // wins, as the comparison is strict.
        for (;;) {
            int code = FAT_NONE;
            slot[FAT_NONE] = vb::Date();
            for (int c = FAT_BULLING; c <= FAT_DUE_CALVE; ++c) {
                if (isSet(slot[c]) && (!isSet(slot[FAT_NONE]) || slot[c] < slot[FAT_NONE])) {
                    code = c;
                    slot[FAT_NONE] = slot[c];
                }
            }
            // All slots are used up or were never set.
            if (code == FAT_NONE) break;
            const vb::Date d = slot[FAT_NONE];
            while (isSet(stay.offFarm) && stay.offFarm < d) stay = scanStay(*moves, id);
            // No stay reaches this date. The remaining dates are no earlier, so they cannot fall
            // in one either.
            if (!isSet(stay.onFarm)) break;
            // Both ends of the stay count as on the farm. A date in the gap between two stays is
            // dropped, but the newer stay is kept for the dates still to come.
            if (!(d < stay.onFarm) && !(isSet(stay.offFarm) && d > stay.offFarm) && visible(code, d)) {
                const long dn = dayNumber(d), t = dayNumber(today);
                out.AddNew();
                out.Fields(QStringLiteral("LSIDNo")) = vb::Variant(static_cast<double>(id));
                out.Fields(QStringLiteral("LSMgtCode")) = vb::Variant(mgtCode);
                out.Fields(QStringLiteral("LSMgtCodeSort")) = vb::Variant(mgtSort);
                out.Fields(QStringLiteral("EventDateSort")) = vb::Variant(static_cast<double>(dn));
                out.Fields(QStringLiteral("EventCode")) = vb::Variant(code);
                // The one-week column gathers what lies outside the week at its edges. With today
                // as 1000, day 990 becomes 999, 1003 stays 1003, and 1012 becomes 1007.
                const long oneWeek = dn < t ? t - 1 : (dn >= t + 7 ? t + 7 : dn);
                out.Fields(QStringLiteral("OneWeekDateSort")) = vb::Variant(static_cast<double>(oneWeek));
                // Here only overdue dates are gathered, on the day before today; later ones keep
                // their own day, which visible() has already limited to today + 13.
                out.Fields(QStringLiteral("TwoWeekDateSort")) = vb::Variant(static_cast<double>(dn < t ? t - 1 : dn));
                out.Update();
            }
            // Clears the slot whether or not a row was written; otherwise the same date would be
            // picked again and the loop would not end.
            slot[code] = vb::Date();
        }
    }

    // Rows are grouped by action, then by the one-week column. Since that column merges overdue
    // dates, overdue animals within an action follow each other by management code, not by how
    // late they are.
    out.setSort(QStringLiteral("EventCode,OneWeekDateSort,LSMgtCodeSort,LSIDNo"));
    animals->Close();
    moves->Close();
}

// ---- The vets' action list

namespace {

// The order is the priority: the first code whose date has been reached becomes the animal's
// basis. NSNB stands before NB and NS so that the combined basis wins when both are reached.
// kVetCodes is the count and must stay last.
enum VetCode { VA, NSNB, NB, NS, PD, PostNC, PreNC, UE, kVetCodes };
// Indexed by VetCode, so the two must be changed together. The texts go into the Basis column,
// which is six characters wide; "PostNC" fills it.
const char* const kVetCodeText[kVetCodes] = {"VA", "NS/NB", "NB", "NS", "PD", "PostNC", "PreNC", "UE"};

// An event printed as an extra row beneath the animal's own row.
struct ListedEvent {
    vb::Date date;
    QString itemDesc;
    QString text;
    // "ZZ" for a listed fertility event, "ZM" for an item of that deadstock type.
    QString type;
};

QString cut(const QString& s, int width) { return s.left(width); }

} // namespace

void CAniHandling::GetVetsActionListData(std::shared_ptr<jet::ado::Recordset>& rsVALData, vb::Date dtmVADate,
                                         std::int32_t lTreatmentsInLastDays, std::int32_t lVWP, std::int32_t lHeat,
                                         std::int32_t lServeToPD, std::int32_t lPreNCFromDays,
                                         std::int32_t lPreNCToDays, std::int32_t lPostNCFromDays,
                                         std::int32_t lPostNCToDays, const QString& sAnimalQuery,
                                         const QString& sLSIDType, std::int32_t lCapDays)
{
    // Walks animals, movements and events side by side like the action table, but chooses a single
    // basis per animal instead of a row per action. The animal then gets one row of its own plus
    // one for each listed event, all repeating the same animal fields.
    Declarations& g = state("GetVetsActionListData");
    PublicFunctions& pf = helpers("GetVetsActionListData");
    fertility_queries::checkAnimalQuery(sAnimalQuery, "CAniHandling.GetVetsActionListData");
    jet::Database& db = *g.DBDll;
    const vb::Date visit = vb::DateOnly(dtmVADate);

    using namespace jet::ado;
    rsVALData = std::make_shared<Recordset>();
    Recordset& out = *rsVALData;
    struct Def {
        const char* name;
        int width;   // 0: a 64-bit integer
    };
    // Text widths here are matched by the cuts in writeRow, so a change of width has to be made in
    // both. Columns ending in Sort hold the number behind a text column, as text such as dd/mm/yy
    // does not sort by date.
    static const Def defs[] = {{"LSIDNo", 0},        {"LSMgtCode", 6},       {"LSMgtCodeSort", 10},
                               {"SexDesc", 15},      {"SexReal", 1},         {"SexSort", 0},
                               {"Group", 4},         {"GroupFull", 25},      {"Basis", 6},
                               {"LastCalved", 8},    {"LastCalvedSort", 0},  {"DiM", 5},
                               {"DiMSort", 0},       {"LactNo", 2},          {"LactNoSort", 0},
                               {"AgeDays", 0},       {"AgeMonths", 0},       {"Status", 3},
                               {"FromToday", 5},     {"FromTodaySort", 0},   {"NoServes", 3},
                               {"NoServesSort", 0},  {"ActionDate", 8},      {"ActionDateSort", 0},
                               {"ActionDesc", 50},   {"ActionComment", 55},  {"ActionType", 2},
                               {"ActionTypeSort", 0}};
    for (const Def& d : defs) {
        if (d.width) out.Fields().Append(QString::fromLatin1(d.name), adVarChar, d.width);
        else out.Fields().Append(QString::fromLatin1(d.name), adBigInt);
    }
    out.setCursorLocation(adUseClient);
    out.Open(adOpenStatic, adLockOptimistic);

    auto animals = db.OpenRecordset(animalRowsSql(sAnimalQuery, sLSIDType, true), jet::dbOpenSnapshot);
    auto moves = db.OpenRecordset(movementRowsSql(sAnimalQuery, sLSIDType, visit), jet::dbOpenSnapshot);
    CFertility fert;
    fert.Init_Class();
    fert.ShortFertStatus(true);
    // The last date argument goes back from the visit by the treatment period: 30 days before a
    // visit on day 1000 gives 970.
    fert.CreateFertilityRecordset(0, sLSIDType.left(1), QString(), vb::CStr(vb::Variant(visit)), QStringLiteral("2"),
                                  false, true, sAnimalQuery, QStringLiteral("ZM"), visit - lTreatmentsInLastDays, true,
                                  true);
    jet::RecordsetPtr events = fert.FertilityRecordset();
    if (hasRows(animals)) {
        // In DAO, MoveLast makes the snapshot fetch all its rows; MoveFirst then returns to the
        // start for the walk. Both need at least one row, hence the test.
        animals->MoveLast();
        animals->MoveFirst();
    }
    const bool haveMoves = hasRows(moves);
    if (haveMoves) {
        moves->MoveLast();
        moves->MoveFirst();
    }
    const bool haveEvents = hasRows(events);
    if (haveEvents) {
        events->MoveLast();
        events->MoveFirst();
    }

    std::int32_t heiferDays = -1;
    // Used as a divisor for the age in months, so a factor of zero or below is replaced by 30.4.
    const float monthsFactor = g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4f;
    QString damSex;
    bool damSexKnown = false;

    for (; hasRows(animals) && !animals->EOF_(); animals->MoveNext()) {
        const vb::Variant idValue = animals->Fields(QStringLiteral("LSIDNo")).Value();
        if (idValue.IsNull()) continue;
        const std::int32_t id = vb::CLng(idValue);
        // Value-initialised, so a basis that is not calculated for this animal stays unset and
        // cannot be chosen.
        std::array<vb::Date, kVetCodes> when{};
        std::vector<std::pair<std::int32_t, ListedEvent>> listed;

        Stay stay;
        if (haveMoves) {
            skipBelow(*moves, "MoveLSID", id);
            stay = scanStay(*moves, id);
        }
        if (haveEvents) skipBelow(*events, "UseLSID", id);
        // Skips before the events are read; skipBelow passes over them for the next animal.
        if (!isSet(stay.onFarm)) continue;

        startAnimal(fert, *animals, id);
        while (haveEvents && !events->EOF_() && idOf(events->Fields(QStringLiteral("UseLSID")).Value()) == id) {
            const vb::Date eventDate = dateOf(events->Fields(QStringLiteral("UseDate")).Value());
            if (isSet(stay.offFarm) && stay.offFarm > eventDate) stay = scanStay(*moves, id);
            fert.SetEventType();
            fert.ProcessFertilityRecord();
            const QString type = fert.EventType();
            // A B event starts the list afresh and is then added itself, so what is printed runs
            // from the latest one on.
            if (type == QLatin1String("B")) listed.clear();
            QString listType;
            // The length test is needed because contains() looks for substrings: an empty type, or
            // a two-letter one such as "DP", would match otherwise.
            if (type.size() == 1 && QStringLiteral("BDPASH").contains(type))
                listType = QStringLiteral("ZZ");
            else if (vb::NzStr(events->Fields(QStringLiteral("UseDSIDType")).Value()) == QLatin1String("ZM"))
                listType = QStringLiteral("ZM");
            if (!listType.isEmpty()) {
                // The use number identifies an entry: a second row with the same UseID replaces
                // the first one's data in place, so a use that comes up twice in the recordset is
                // printed once, with the later data.
                const std::int32_t useId = idOf(events->Fields(QStringLiteral("UseID")).Value());
                ListedEvent e{eventDate, vb::NzStr(events->Fields(QStringLiteral("DSDesc")).Value()),
                              vb::NzStr(events->Fields(QStringLiteral("UseDesc")).Value()), listType};
                bool replaced = false;
                for (auto& entry : listed)
                    if (entry.first == useId) {
                        entry.second = e;
                        replaced = true;
                    }
                if (!replaced) listed.emplace_back(useId, e);
            }
            events->MoveNext();
        }
        // Only an animal on the farm on the visit date is listed: a stay that
        // closed before the visit gives way to a later one, if any.
        while (isSet(stay.onFarm) && isSet(stay.offFarm)) stay = scanStay(*moves, id);
        // The movements were read up to and including the visit date, so an open stay means the
        // animal is there on that day. One that leaves on the visit date itself has a closed stay
        // and is not listed.
        if (!isSet(stay.onFarm)) continue;

        const bool female = vb::NzStr(animals->Fields(QStringLiteral("SexReal")).Value()) == QLatin1String("F");
        // The vet action is the one basis open to both sexes; the others are worked out for
        // females only.
        when[VA] = fert.VetAction();
        if (female) {
            when[NB] = GetFirstHeatDueDate(fert, lHeat, sLSIDType, lCapDays, visit);
            when[NS] = GetNotServedActionDate(fert, lVWP, heiferDays, sLSIDType, lCapDays, visit, 18);
            // The combined date is the later of the two, so it is reached only when both are. With
            // NB on day 1000 and NS on 1010, a visit on 1005 gives NB and a visit on 1010 gives
            // NS/NB.
            if (isSet(when[NB]) && isSet(when[NS])) when[NSNB] = when[NB] > when[NS] ? when[NB] : when[NS];
            when[PD] = GetPDDueDate(fert, lServeToPD, sLSIDType, true, lCapDays, visit);
            when[PostNC] = GetPostNCActionDate(fert, visit, lPostNCFromDays, lPostNCToDays);
            when[PreNC] = GetPreNCActionDate(fert, visit, lPreNCFromDays, lPreNCToDays);
            const QString status = fert.FertilityStatus();
            const vb::Date ue = fert.UEAfterPDPlus();
            // The UE date lapses when the status shows an abortion or a negative PD, and also once
            // the cap has passed: with a date of 1000 and a cap of 30, day 1030 is the last visit
            // to show it.
            if (isSet(ue) && status != QLatin1String("AB") && status != QLatin1String("Abrt") &&
                status != QLatin1String("PD-") && !(visit > ue + lCapDays))
                when[UE] = ue;
        }
        int code = -1;
        // Takes the first code in enum order whose date is on or before the visit, not the one
        // with the earliest date. Future dates do not count.
        for (int c = VA; c < kVetCodes; ++c)
            if (isSet(when[c]) && !(when[c] > visit)) {
                code = c;
                break;
            }
        if (code < 0) continue;
        // A culled animal is listed only for a vet action or a UE; the breeding bases no longer
        // apply to her.
        if (code != VA && code != UE && isSet(fert.Cull())) continue;

        // The animal fields, the same on each of the animal's rows.
        const vb::Date dob = dateOf(animals->Fields(QStringLiteral("LSDOB")).Value());
        const QString group = vb::NzStr(animals->Fields(QStringLiteral("AnimalGroup")).Value());
        // First sort key of the list: 0 for females of the dam sex, 1 for other females, 2 for the
        // rest.
        std::int32_t sexSort = 2;
        if (female) {
            // The dam sex depends only on the stock type, so it is looked up once, at the first
            // female, and kept for the whole list.
            if (!damSexKnown) {
                damSex = pf.GetDamSex(sLSIDType.left(1));
                damSexKnown = true;
            }
            sexSort = vb::NzStr(animals->Fields(QStringLiteral("LSSex")).Value()) == damSex ? 0 : 1;
        }
        const std::int32_t lact = fert.LactNo();
        const vb::Date calved = fert.LastCalved();
        const bool showCalved = lact >= 1 && isSet(calved);
        long dim = 0;
        const bool showDiM = female && lact > 0;
        // Counted from the last calving, or from birth if no calving date is held. A visit on day
        // 1300 after calving on 1200 gives 100.
        if (showDiM) dim = static_cast<long>(visit - (isSet(calved) ? calved : dob));
        const long ageDays = static_cast<long>(visit - dob);
        const QString status = fert.FertilityStatus();
        // Days since the last fertility event; 0 without a status, in which case the text column
        // is left blank.
        const long fromToday = status.isEmpty() ? 0 : static_cast<long>(visit - vb::DateOnly(fert.LastFertility()));
        const std::int32_t serves = fert.NoServes();

        // Chosen by the basis. A VA without a comment, or a PreNC without a due date, falls
        // through to the last sire's description if there is one.
        QString comment;
        if (code == VA && !fert.VetActionComment().isEmpty())
            comment = QStringLiteral("VA:") + fert.VetActionComment();
        else if (code == PreNC && isSet(fert.Due()))
            comment = QStringLiteral("Due:") + dmy(fert.Due());
        else if (code == UE)
            comment = QStringLiteral("UE:") + fert.LastUEAfterPDPlus() + QStringLiteral(" post PD+");
        else if (!fert.LastSireDSDesc().isEmpty())
            comment = QStringLiteral("SB:") + fert.LastSireDSDesc();

        // Called with null for the animal's own row and with an event for each extra row. The
        // animal fields are the same in both; the Action columns tell them apart. It reads from
        // the animals cursor, so it must run before that moves on.
        auto writeRow = [&](const ListedEvent* e) {
            out.AddNew();
            out.Fields(QStringLiteral("LSIDNo")) = vb::Variant(static_cast<double>(id));
            out.Fields(QStringLiteral("LSMgtCode")) =
                vb::Variant(cut(vb::NzStr(animals->Fields(QStringLiteral("LSMgtCode")).Value()), 6));
            out.Fields(QStringLiteral("LSMgtCodeSort")) =
                vb::Variant(cut(vb::NzStr(animals->Fields(QStringLiteral("LSMgtCodeSort")).Value()), 10));
            out.Fields(QStringLiteral("SexDesc")) =
                vb::Variant(cut(vb::NzStr(animals->Fields(QStringLiteral("SexDesc")).Value()), 15));
            out.Fields(QStringLiteral("SexReal")) =
                vb::Variant(cut(vb::NzStr(animals->Fields(QStringLiteral("SexReal")).Value()), 1));
            out.Fields(QStringLiteral("SexSort")) = vb::Variant(sexSort);
            out.Fields(QStringLiteral("Group")) = vb::Variant(group.left(4));
            out.Fields(QStringLiteral("GroupFull")) = vb::Variant(cut(group, 25));
            out.Fields(QStringLiteral("Basis")) = vb::Variant(QString::fromLatin1(kVetCodeText[code]));
            out.Fields(QStringLiteral("LastCalved")) = vb::Variant(showCalved ? dmy(calved) : QString());
            out.Fields(QStringLiteral("LastCalvedSort")) =
                vb::Variant(static_cast<double>(showCalved ? dayNumber(calved) : 0));
            out.Fields(QStringLiteral("DiM")) = vb::Variant(showDiM ? QString::number(dim) : QString());
            out.Fields(QStringLiteral("DiMSort")) = vb::Variant(static_cast<double>(showDiM ? dim : 0));
            out.Fields(QStringLiteral("LactNo")) = vb::Variant(female ? QString::number(lact) : QString());
            out.Fields(QStringLiteral("LactNoSort")) = vb::Variant(female ? lact : 0);
            out.Fields(QStringLiteral("AgeDays")) = vb::Variant(static_cast<double>(ageDays));
            // Cut down to completed months: 400 days at 30.4 give 13.16, stored as 13.
            out.Fields(QStringLiteral("AgeMonths")) =
                vb::Variant(static_cast<double>(static_cast<long>(std::trunc(ageDays / monthsFactor))));
            out.Fields(QStringLiteral("Status")) = vb::Variant(cut(status, 3));
            out.Fields(QStringLiteral("FromToday")) = vb::Variant(status.isEmpty() ? QString() : QString::number(fromToday));
            out.Fields(QStringLiteral("FromTodaySort")) = vb::Variant(static_cast<double>(fromToday));
            out.Fields(QStringLiteral("NoServes")) = vb::Variant(female ? QString::number(serves) : QString());
            out.Fields(QStringLiteral("NoServesSort")) = vb::Variant(serves);
            out.Fields(QStringLiteral("ActionDate")) = vb::Variant(e ? dmy(e->date) : QString());
            out.Fields(QStringLiteral("ActionDateSort")) = vb::Variant(static_cast<double>(e ? dayNumber(e->date) : 0));
            out.Fields(QStringLiteral("ActionDesc")) = vb::Variant(e ? cut(e->itemDesc, 50) : QString());
            // The chosen comment appears on the animal's own row only; an event row shows the text
            // of its event, even if that is empty.
            out.Fields(QStringLiteral("ActionComment")) = vb::Variant(cut(e ? e->text : comment, 55));
            out.Fields(QStringLiteral("ActionType")) = vb::Variant(e ? e->type : QString());
            // 0 puts the animal's own row ahead of its event rows in the final sort.
            out.Fields(QStringLiteral("ActionTypeSort")) = vb::Variant(e ? 1 : 0);
            out.Update();
        };
        writeRow(nullptr);
        for (const auto& entry : listed) writeRow(&entry.second);
    }

    // LSIDNo comes before the action keys so that animals sharing a management code do not get
    // their rows mixed. Within an animal the events then run by date, regardless of the order in
    // which they were collected.
    out.setSort(QStringLiteral("SexSort,LSMgtCodeSort,LSIDNo,ActionTypeSort,ActionDateSort"));
    animals->Close();
    moves->Close();
}

// ---- Checked events and completed vet actions

void CAniHandling::UpdateCheckedEventsForLSID(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate,
                                              const QString& strUseIDtoExclude, std::int32_t lngChkInterval)
{
    // Marks earlier uses of the same item on the animal as followed up, in a single update over a
    // date window that ends on the given day.
    Declarations& g = state("UpdateCheckedEventsForLSID");
    const QString exclude =
        fertility_queries::checkedNumberList(strUseIDtoExclude, "CAniHandling.UpdateCheckedEventsForLSID");
    std::int32_t interval = lngChkInterval;
    // Zero means "use the item's own interval" from DSChkInterval, with an Empty result read as 0.
    // A negative value is not looked up and ends the method below.
    if (interval == 0) {
        const vb::Variant stored = helpers("UpdateCheckedEventsForLSID").GetDSField(lngDSID, QStringLiteral("DSChkInterval"));
        interval = stored.IsEmpty() ? 0 : vb::CLng(stored);
    }
    // Without an interval there is nothing to follow up, so neither Usage nor the global flag is
    // touched.
    if (interval <= 0) return;
    const vb::Date to = vb::DateOnly(dtmDate);
    // Both ends of the window are included: day 1000 with an interval of 10 covers 990 to 1000.
    QString sql = QStringLiteral("UPDATE Usage SET UseChecked = True WHERE UseLSID = ") + QString::number(lngLSID) +
                  QStringLiteral(" AND UseDSID = ") + QString::number(lngDSID) + QStringLiteral(" AND UseDate <= ") +
                  ulvshared::SqlDate(to) + QStringLiteral(" AND UseDate >= ") + ulvshared::SqlDate(to - interval);
    if (!exclude.isEmpty()) sql += QStringLiteral(" AND UseID NOT IN (") + exclude + QLatin1Char(')');
    // With dbFailOnError a failed update raises an error and is rolled back, so the flag below is
    // set only after success. It is set even when no row matched.
    g.DBDll->Execute(sql, jet::dbFailOnError);
    g.g_blnSchUp = true;
}

void CAniHandling::UpdateVetActionRequiredForLSID(std::int32_t lLSID, const QString& sNewAction,
                                                  vb::Date dtmActionDate, const QString& sLSIDType,
                                                  const QString& sDSIDType, const QString& sDSFixed,
                                                  bool& bUpdateFertility)
{
    // The query below takes DSFixed '2' as the mark of a VAR, so an action that is itself a VAR
    // does not offer to complete others. This and the next two tests come before state(), so
    // excluded calls end without needing the database.
    if (sDSFixed == QLatin1String("2")) return;
    if (!sLSIDType.startsWith(QLatin1Char('B')) && !sLSIDType.startsWith(QLatin1Char('S'))) return;
    if (sDSIDType == QLatin1String("ZG")) return;
    Declarations& g = state("UpdateVetActionRequiredForLSID");
    PublicFunctions& pf = helpers("UpdateVetActionRequiredForLSID");
    jet::Database& db = *g.DBDll;

    // Finds the animal's unchecked VARs, oldest first, dated up to 30 days after the action, so
    // one planned for shortly afterwards can be completed too. A dynaset is used because rows may
    // be edited in place.
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Usage.* FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE Deadstock.DSFixed = '2' AND Usage.UseLSID = ") +
            QString::number(lLSID) + QStringLiteral(" AND Not Usage.UseChecked AND Usage.UseDate <= ") +
            ulvshared::SqlDate(vb::DateOnly(dtmActionDate) + 30.0) + QStringLiteral(" ORDER BY UseDate ASC"),
        jet::dbOpenDynaset);
    if (rs->EOF_()) {
        rs->Close();
        return;
    }
    const QString title = QStringLiteral("Complete VAR for: ") + vb::NzStr(pf.GetLSField(lLSID, QStringLiteral("LSEarTag"))) +
                          QStringLiteral(" (") + vb::NzStr(pf.GetLSField(lLSID, QStringLiteral("LSMgtCode"))) +
                          QStringLiteral(")");
    for (; !rs->EOF_(); rs->MoveNext()) {
        QString prompt = QStringLiteral("VAR dated ") + dmy(dateOf(rs->Fields(QStringLiteral("UseDate")).Value()));
        const QString comment = vb::NzStr(rs->Fields(QStringLiteral("UseDesc")).Value()).trimmed();
        if (!comment.isEmpty()) prompt += QStringLiteral(" with comment: '") + comment + QLatin1Char('\'');
        prompt += QStringLiteral("\n\nDoes this '") + sNewAction +
                  QStringLiteral("' (new) action complete the VAR?\n(Press Cancel to stop checking for outstanding VARs)");
        // The second button, No, is the default, so pressing Enter leaves the VAR open.
        const int answer = forms::MsgBox(prompt, forms::vbYesNoCancel + forms::vbQuestion + forms::vbDefaultButton2, title);
        // The answer is kept as text in the shared state, and the decision below is made on the
        // value read back from there.
        g.g_strResponse = QString::number(answer);
        const int stored = g.g_strResponse.toInt();
        if (stored == forms::vbYes) {
            // A dynaset over a join may be read-only. In that case the row is marked by a direct
            // UPDATE on its UseID, which has the same effect.
            if (rs->Updatable()) {
                rs->Edit();
                rs->Fields(QStringLiteral("UseChecked")) = vb::Variant(true);
                rs->Update();
            } else {
                db.Execute(QStringLiteral("UPDATE Usage SET UseChecked = True WHERE UseID = ") +
                               QString::number(idOf(rs->Fields(QStringLiteral("UseID")).Value())),
                           jet::dbFailOnError);
            }
            // Set to true but never to false here, so the caller must initialise it, and a true
            // from an earlier call survives.
            bUpdateFertility = true;
        } else if (stored == forms::vbCancel) {
            // Cancel ends the questions for this animal and clears the shared flag. This method
            // does not test the flag itself, so it is for callers to respect. VARs already
            // confirmed stay marked.
            g.g_bRunUpdateVetActionRequired = false;
            break;
        }
    }
    rs->Close();
}
