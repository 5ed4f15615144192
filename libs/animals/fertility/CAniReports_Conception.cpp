// The walk over the selected animals, their fertility events and their
// movements that gathers the conception, service and heat data of the
// fertility performance, heat detection and service reports.  Animals, events
// and movements are read once each, in step by animal number.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniReports_ConceptionWalk.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace conception_walk {

namespace {

const QString kSource = QStringLiteral("CAniReports.GatherConceptionServiceHeatData");

// Gives no date for blank text or text that is not a date, so a limit left empty or unreadable
// becomes an open end in InRange and is not reported as an error. A time of day is dropped, so
// limits compare by whole days.
std::optional<vb::Date> dateOf(const QString& text)
{
    if (text.trimmed().isEmpty() || !vb::IsDate(vb::Variant(text)))
        return std::nullopt;
    return vb::DateOnly(vb::CDate(vb::Variant(text)));
}

vb::Date dateField(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty())
        return vb::Date();
    return vb::CDate(v);
}

// The saved query of the selection is named in the SQL: only a plain name
// (or one in brackets) is taken.
bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^(\\w+|\\[[^\\[\\]]+\\])$"));
    return plain.match(name).hasMatch();
}

// The name is pasted into the FROM clause by animalSql, so it is tested before a query is built.
// An empty name fails the pattern and is refused here, while checkCandidatesName lets an empty one
// through as no table given.
void checkQueryName(const QString& name)
{
    if (!isPlainName(name))
        throw vb::Error(5, kSource, QStringLiteral("Invalid animal query: ") + name);
}

// The candidates' table is named as a table, or not given at all.
void checkCandidatesName(const QString& name)
{
    if (!name.isEmpty() && !isPlainName(name))
        throw vb::Error(5, kSource, QStringLiteral("Invalid candidate animals table: ") + name);
}

// The result has to be in animal number order: GatherConceptionServiceHeatData steps through the
// events and movements by comparing numbers and never goes back in either, so an animal out of
// order would miss its rows.
QString animalSql(const QString& strAniQuery, bool bDairyBreeds)
{
    QString s = QStringLiteral("SELECT ");
    s += QStringLiteral("   TQ.XLSIDNo AS LSIDNo, ");
    s += QStringLiteral("   TQ.XLSEarTag AS LSEarTag, ");
    s += QStringLiteral("   TQ.XLSMgtCode AS LSMgtCode, ");
    s += QStringLiteral("   TQ.XLSMgtCodeSort AS LSMgtCodeSort, ");
    s += QStringLiteral("   TQ.XLSIDType AS LSIDType, ");
    s += QStringLiteral("   TQ.XLSDOB AS LSDOB, ");
    s += QStringLiteral("   TQ.SexReal, ");
    s += QStringLiteral("   TQ.Sex AS LSSex, ");
    s += QStringLiteral("   TQ.BrdOfficial AS LSBreed, ");
    s += QStringLiteral("   TQ.XLSName AS LSName, ");
    s += QStringLiteral("   TQ.XLSNameSort AS LSNameSort, ");
    s += QStringLiteral("   TQ.DateOffFarmSort ");
    s += QStringLiteral("FROM ");
    s += QStringLiteral("   ") + strAniQuery + QStringLiteral(" AS TQ ");
    // A breed number that is not numeric is taken as -1, which fails both tests, so such an animal
    // is left out. With this filter 12 passes as lying in 0 to 17, 30 fails and 59 passes as above
    // 58.
    if (bDairyBreeds) {
        s += QStringLiteral("WHERE ");
        s += QStringLiteral("   (");
        s += QStringLiteral("   (iif(IsNumeric(TQ.BrdNMREqu), TQ.BrdNMREqu, -1) >= 0 AND "
                            "iif(IsNumeric(TQ.BrdNMREqu), TQ.BrdNMREqu, -1) <= 17) ");
        s += QStringLiteral("   OR");
        s += QStringLiteral("   iif(IsNumeric(TQ.BrdNMREqu), TQ.BrdNMREqu, -1) > 58");
        s += QStringLiteral("   )");
    }
    s += QStringLiteral("ORDER BY ");
    s += QStringLiteral("   XLSIDNo");
    return s;
}

// The movements of the candidate animals only when a table of them is given
// (the number plus 0: not looked up through the movement index).  They are
// read in stored order and put in order by the engine (the number plus 0
// again), rather than walked in the order of the movement index, which
// reads each row apart; moves of one animal, day and kind keep the order
// they were entered in either way.
QString movementSql(const QString& candidates)
{
    QString s = QStringLiteral("SELECT ");
    s += QStringLiteral("   Movements.MoveDate, ");
    s += QStringLiteral("   Movements.MoveLSID, ");
    s += QStringLiteral("   Movements.MoveIDType, ");
    s += QStringLiteral("   Invoice.InvBatchNo ");
    s += QStringLiteral("FROM ");
    s += QStringLiteral("   Movements ");
    s += QStringLiteral("   LEFT JOIN ");
    s += QStringLiteral("      Invoice ON Movements.MoveInvID = Invoice.InvID ");
    s += QStringLiteral("WHERE ");
    s += QStringLiteral("   MoveType = 'M' ");
    s += QStringLiteral("AND ");
    s += QStringLiteral("   left(MoveIDType, 1) LIKE '[BPYZ]' ");
    if (!candidates.isEmpty())
        s += QStringLiteral("AND Movements.MoveLSID + 0 IN (SELECT CandLSID FROM ") + candidates + QStringLiteral(") ");
    // Number, date and first letter of the type are what NextOnFarmPeriod relies on. The letters
    // sort B, P, Y, Z, so for the same MoveDate an arrival comes before a departure, and a stay of
    // a single day still pairs up.
    s += QStringLiteral("ORDER BY ");
    s += QStringLiteral("   Movements.MoveLSID + 0, ");
    s += QStringLiteral("   Movements.MoveDate, ");
    s += QStringLiteral("   left(Movements.MoveIDType, 1)");
    return s;
}

} // namespace

// Gives dd/mm/yy text, or an empty text for the zero date. Day 45000 is 15 March 2023, so it gives
// 15/03/23. Such texts do not sort by date, so the recordsets carry a day number beside them.
QString ShortDate(vb::Date d)
{
    const long long n = DayNo(d);
    if (n == 0)
        return QString();
    // The texts of the days met last are kept: a walk writes a few thousand
    // days over and over.
    struct Kept {
        long long day = 0;
        QString text;
    };
    thread_local std::array<Kept, 4096> kept;
    // The low 12 bits of the day number choose the slot: 45000 goes to slot 4040. Days 4096 apart
    // share a slot, and the compare of slot.day below keeps one from getting the other's text; the
    // newer one simply replaces it. The table is per thread, so no lock is needed.
    Kept& slot = kept[static_cast<std::size_t>(n) & 4095u];
    if (slot.day == n)
        return slot.text;
    // Day, month and year from one conversion of the day number.
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(dayZero + n).getDate(&year, &month, &day);
    const int y = year % 100;
    const char16_t text[8] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                              char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                              char16_t(u'0' + y / 10), char16_t(u'0' + y % 10)};
    slot.day = n;
    slot.text = QString(reinterpret_cast<const QChar*>(text), 8);
    return slot.text;
}

bool Walk::InRange(vb::Date d, const std::optional<vb::Date>& from, const std::optional<vb::Date>& to)
{
    if (from && d < *from)
        return false;
    if (to && d > *to)
        return false;
    return true;
}

// DoesRangeInclude is asked once per lactation number and its answer kept in m_lactPasses for the
// whole walk, so lactRange must not change after the first call. An empty range lets all numbers
// through without touching the map.
bool Walk::PassesLact(std::int32_t lactNo)
{
    if (lactRange.isEmpty())
        return true;
    auto it = m_lactPasses.find(lactNo);
    if (it == m_lactPasses.end())
        it = m_lactPasses.emplace(lactNo, pf->DoesRangeInclude(lactRange, float(lactNo))).first;
    return it->second;
}

// Clears what belongs to one animal but leaves the gathered rows and calvings, which run on over
// the whole walk. A counter or date added to the per-animal state needs a reset here, or it
// carries over into the next animal.
void Walk::StartAnimal(std::int32_t id, vb::Date dateOfBirth, const QString& code, vb::Date offFarmSortIn)
{
    lsid = id;
    dob = dateOfBirth;
    mgtCode = code;
    offFarmSort = offFarmSortIn;
    onFarm = offFarm = vb::Date();
    lactCount = serviceCount = heatServeCount = 0;
    calved = walkCalved = prevCalved = lactEnd = vb::Date();
    pregnant = pregnantAPD = pregnantNAPD = vb::Date();
    cullKept = vb::Date();
    pdText.clear();
    abortMark.clear();
    prevServe = prevHeatServe = dob;
    wpEnd = wpWindowEnd = returnEnd = vb::Date();
    conceptionOpen = serviceOpen = failurePending = false;
    cancelLetters.clear();
    // Both pointers start at the oldest entry of their tables, monthEnds and periodEnds, and count
    // down towards 1 as the animal's events get later. They are not turned back within an animal,
    // so its events have to come in date order.
    monthPtr = 25;
    periodPtr = 20;
    // Entry 0 is not used: services are numbered from 1, so eleven entries hold ten services
    // before ServiceConception makes the list longer.
    list.assign(11, ListEntry{});
    listCount = 0;
}

// Reads on to the end of the animal's next stay and returns whether an arrival was found. Moves B
// 1 January, Y 1 June, P 1 September give a stay from January to June, then on the next call one
// from September with offFarm empty, then false with both dates empty. Since rsMoves only goes
// forward, a stay left behind cannot be read again.
bool Walk::NextOnFarmPeriod()
{
    onFarm = offFarm = vb::Date();
    jet::Recordset& rs = *rsMoves;
    while (!rs.EOF_()) {
        if (vb::CLng(mvLSID->Value()) != lsid)
            break;
        const QString kind = vb::NzStr(mvType->Value()).left(1).toUpper();
        if (kind == QLatin1String("B") || kind == QLatin1String("P")) {
            onFarm = dateField(mvDate->Value());
            // The row is added at the arrival, before it is known whether the animal leaves.
            // offFarm stays unset in it for an animal still on the farm, and lactNoAtOffFarm holds
            // the count so far.
            MovementRow row;
            row.lsid = lsid;
            row.onFarm = DayNo(onFarm);
            row.lactNoAtOffFarm = lactCount;
            row.dateOfBirth = dob;
            row.cullDate = fert.Cull().serial > 0 ? fert.Cull() : vb::Date();
            movements.push_back(row);
            rs.MoveNext();
        } else if (kind == QLatin1String("Y") || kind == QLatin1String("Z")) {
            offFarm = dateField(mvDate->Value());
            if (!movements.empty() && movements.back().lsid == lsid) {
                MovementRow& last = movements.back();
                last.offFarm = DayNo(offFarm);
                last.offFarmType = kind;
                if (vb::Like(vb::NzStr(mvBatch->Value()).toUpper(), QStringLiteral("*CULL*")))
                    last.cullDate = offFarm;
            }
            rs.MoveNext();
            break;
        } else {
            rs.MoveNext();
        }
    }
    return DayNo(onFarm) != 0;
}

// Runs after ProcessFertilityRecord, so fert already stands in the new lactation while lactCount
// and walkCalved still describe the old one. CalvingStep has to come before the count goes up,
// because its in-calf row is written with lactCount as the number of the lactation that ends.
void Walk::Calving(vb::Date eventDate)
{
    if (concRows)
        CalvingStep(eventDate);
    pdText.clear();
    abortMark.clear();
    ++lactCount;
    calved = fert.LastCalved();
    if (concRows)
        CalvingCount();
    if (servRows) {
        prevServe = prevHeatServe = calved;
        heatServeCount = 0;
        CalvingRows();
        // With a VWP of 42 days a calving on 1 January gives wpEnd 12 February and, 23 days on,
        // wpWindowEnd 7 March in a year of 365 days. SettleWindows acts on the first event after
        // wpWindowEnd.
        wpEnd = fert.LastCalved() + double(fert.VWP());
        wpWindowEnd = wpEnd + 23.0;
        returnEnd = vb::Date();
    }
    if (concRows)
        NewServiceList();
    if (fert.LactNo() == 1) {
        FirstCalvedRow row;
        row.lsid = lsid;
        row.calved = DayNo(fert.LastCalved());
        row.ageDays = DayNo(fert.LastCalved()) - DayNo(dob);
        row.onFarm = DayNo(onFarm);
        row.offFarm = DayNo(offFarm);
        firstCalved.push_back(row);
    }
    if (DayNo(offFarm) != 0 && !movements.empty() && movements.back().lsid == lsid)
        movements.back().lactNoAtOffFarm = fert.LactNo();
}

// Runs when an event falls after the departure and once more after the animal's last event, unless
// the animal was skipped. The order matters: AssumePDCleanUp and the clearing below must be done
// before InCalfRateStep copies the dates, and AssumePDListCheck before PeriodStep reads the
// service list.
void Walk::CloseOutLactation()
{
    if (concRows) {
        AssumePDCleanUp();
        // Three pregnancy dates are kept for a service. Without a positive diagnosis pregnantNAPD
        // is dropped, pregnant is dropped unless positives are assumed, and pregnantAPD stays if
        // AssumePDCleanUp left it. For a cow served long ago, not diagnosed and with assumePDPlus
        // off, the row shows just pregnantAPD.
        if (pdText != QLatin1String("+")) {
            if (!assumePDPlus)
                pregnant = vb::Date();
            pregnantNAPD = vb::Date();
        }
        InCalfRateStep();
    }
    if (servRows) {
        WaitingPeriodRow();
        LastServiceOutcome();
    }
    if (concRows) {
        AssumePDListCheck();
        PeriodStep();
    }
}

// Settles the windows that ended before this event. A window ending on the event's own day waits
// for a later event.
void Walk::SettleWindows(vb::Date eventDate)
{
    const auto passed = [&](vb::Date end) { return DayNo(end) != 0 && eventDate > end; };
    const auto settle = [&](bool waitingPeriod) {
        const vb::Date end = waitingPeriod ? wpWindowEnd : returnEnd;
        // A window is judged in the stay that covers its end, so stays that ended earlier are
        // passed over first. If none is left, onFarm is empty afterwards and the main loop drops
        // the animal's remaining events.
        while (DayNo(offFarm) != 0 && offFarm < end) {
            if (!NextOnFarmPeriod())
                break;
        }
        if (waitingPeriod)
            WaitingPeriodRow();
        else
            ReturnWindowCheck();
    };
    const bool wpPassed = passed(wpWindowEnd);
    const bool retPassed = passed(returnEnd);
    // Settling may move on to a later stay, and that cannot be undone, so with both windows over
    // the earlier end goes first. With ends on 1 March and 10 March the one of 1 March is still
    // tested against the stay it belongs to.
    if (wpPassed && retPassed) {
        if (returnEnd < wpWindowEnd) {
            settle(false);
            settle(true);
        } else {
            settle(true);
            settle(false);
        }
    } else if (wpPassed) {
        settle(true);
    } else if (retPassed) {
        settle(false);
    }
}

} // namespace conception_walk

using conception_walk::DayNo;
using conception_walk::Walk;

void CAniReports::GatherConceptionServiceHeatData(
    const QString& strAniQuery, std::shared_ptr<jet::ado::Recordset>& rsConceptionDetail,
    std::shared_ptr<jet::ado::Recordset>& rsInCalfRate, std::shared_ptr<jet::ado::Recordset>& rsServiceDetail,
    std::int32_t& lngCalvings, std::shared_ptr<vb::Dictionary>& dicVWPDates,
    std::shared_ptr<vb::Dictionary>& dicFailedDates, std::shared_ptr<vb::Dictionary>& dicAnimalDetail,
    const QString& strCalvedFrom, const QString& strCalvedTo, const QString& strServesFrom,
    const QString& strServesTo, const QString& strLactNoAtEvent, bool blnAssumePDPlus, bool blnFirstServeOnly,
    const QString& strStartFrom, std::shared_ptr<vb::Dictionary>* /*dicServesPerCow*/,
    std::shared_ptr<vb::Dictionary>* /*dicBullStats*/, vb::Variant* /*vntBullTotals*/,
    jet::RecordsetPtr* rsAnimalsOut, const QString& sRptType, std::shared_ptr<jet::ado::Recordset>* rsFertilityDetail,
    const QString& strEndDate, std::shared_ptr<jet::ado::Recordset>* rsFirstCalved, bool bDairyBreeds,
    std::shared_ptr<jet::ado::Recordset>* rsMovementDetail, const QString& strCandidates)
{
    using namespace conception_walk;
    auto g = ulvanimals::g;
    auto pf = ulvanimals::pf;
    if (!g || !g->DBDll || !pf)
        vb::Raise(91, conception_walk::kSource);
    checkQueryName(strAniQuery);
    checkCandidatesName(strCandidates);

    // Set-up.
    dicAnimalDetail = std::make_shared<vb::Dictionary>();
    Walk w;
    w.rptType = sRptType.trimmed().toUpper();
    if (w.rptType == QLatin1String("SVPF"))
        w.rptType = QStringLiteral("FTSH");
    w.concRows = w.rptType.isEmpty() || w.rptType == QLatin1String("FTCO");
    w.servRows = w.concRows || w.rptType == QLatin1String("FTSH");
    w.calvedFrom = dateOf(strCalvedFrom);
    w.calvedTo = dateOf(strCalvedTo);
    w.servesFrom = dateOf(strServesFrom);
    w.servesTo = dateOf(strServesTo);
    w.lactRange = strLactNoAtEvent.trimmed();
    w.assumePDPlus = blnAssumePDPlus;
    w.firstServeOnly = blnFirstServeOnly;
    w.owner = this;
    w.g = g;
    w.pf = pf;
    w.today = vb::DateOnly(g->g_dtmToday);
    w.monthsFactor = g->g_sngMonthsFactor;
    if (const vb::Variant* gest = g->g_dicGest->Find(vb::Variant(QStringLiteral("B"))))
        w.gestation = vb::NzDbl(*gest);

    w.fert.Init_Class();
    w.vwp21 = static_cast<long>(
        vb::Val(pf->GetParameterField(QStringLiteral("BMVWP"), true, false, QStringLiteral("50"))));
    w.serve2PD = w.fert.Serve2PD();

    std::shared_ptr<jet::ado::Recordset> rsPeriods, rsFirst, rsMoves;
    CreateConceptionDetailRS(rsConceptionDetail, rsInCalfRate, rsServiceDetail, rsPeriods, rsFirst, rsMoves);
    const auto handBack = [&] {
        if (rsFertilityDetail)
            *rsFertilityDetail = rsPeriods;
        if (rsFirstCalved)
            *rsFirstCalved = rsFirst;
        if (rsMovementDetail)
            *rsMovementDetail = rsMoves;
    };
    // Hands over the empty sets at once, so a selection without animals, which returns below,
    // still gives the caller open recordsets with their columns.
    handBack();

    jet::Database& db = *g->DBDll;
    jet::RecordsetPtr rsAnimals = db.OpenRecordset(animalSql(strAniQuery, bDairyBreeds), jet::dbOpenSnapshot);
    if (rsAnimalsOut)
        *rsAnimalsOut = rsAnimals;
    if (rsAnimals->BOF_() && rsAnimals->EOF_())
        return;

    // Where the caller's selection narrowed its animals to a table of
    // candidates, the events and movements are read for those only; when the
    // walk's animals are a quarter or more of the file's, their events are
    // found in one pass over the usage rows.
    bool manyAnimals = false;
    if (!strCandidates.isEmpty()) {
        jet::RecordsetPtr rsCount = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Livestock"), jet::dbOpenSnapshot);
        const double onFile = rsCount->EOF_() ? 0.0 : vb::NzDbl(rsCount->Fields(0L).Value());
        rsCount->Close();
        // With 1000 animals on file, 250 selected give 1000 >= 1000 and so the single pass; 249
        // give 996 and the flag stays false.
        manyAnimals = 4.0 * double(rsAnimals->RecordCount()) >= onFile;
    }
    // Reading every usage row, the events are kept for the walk's own
    // animals (the others' would be passed over) without testing each row
    // against the candidates in the query.
    std::vector<std::int32_t> walked;
    bool walkedRead = manyAnimals;
    if (manyAnimals) {
        jet::Field& fID = rsAnimals->Fields(QStringLiteral("LSIDNo"));
        for (rsAnimals->MoveFirst(); walkedRead && !rsAnimals->EOF_(); rsAnimals->MoveNext()) {
            double id = 0;
            // One number that is not whole or does not fit 32 bits makes the list useless as a
            // filter, so it is then not handed over at all and the main loop passes over the
            // events of other animals itself.
            if (fID.NumberValue(id) && id == std::trunc(id) && std::fabs(id) <= 2147483647.0)
                walked.push_back(static_cast<std::int32_t>(id));
            else
                walkedRead = false;
        }
        std::sort(walked.begin(), walked.end());
    }
    const std::vector<CFertility::EventRow>& events = w.fert.ReadFertilityEvents(
        0, QStringLiteral("B"),
        strCandidates.isEmpty() ? QString()
                                : QStringLiteral("(SELECT CandLSID FROM ") + strCandidates + QStringLiteral(")"),
        manyAnimals, walkedRead ? &walked : nullptr);
    w.rsMoves = db.OpenRecordset(movementSql(strCandidates), jet::dbOpenSnapshot);
    w.mvLSID = &w.rsMoves->Fields(QStringLiteral("MoveLSID"));
    w.mvDate = &w.rsMoves->Fields(QStringLiteral("MoveDate"));
    w.mvType = &w.rsMoves->Fields(QStringLiteral("MoveIDType"));
    w.mvBatch = &w.rsMoves->Fields(QStringLiteral("InvBatchNo"));

    lngCalvings = 0;
    dicVWPDates.reset();
    dicFailedDates.reset();
    w.vwpIndex.RemoveAll();
    w.failedIndex.RemoveAll();
    SetConceptionReportMonths(w.rptType, w.monthEnds, dicVWPDates, w.vwpIndex, w.vwpEnd, w.vwpStart,
                              dicFailedDates, w.failedIndex, w.failedEnd, w.failedStart, w.periodEnds, strStartFrom,
                              strEndDate);

    // The rows kept so far reach the caller also when the walk fails.
    const auto writeRows = [&] {
        // WriteRows puts new recordsets in place of the empty ones, so the pointers handed over
        // earlier are out of date and handBack has to run again.
        lngCalvings = w.calvings;
        w.WriteRows(rsConceptionDetail, rsInCalfRate, rsServiceDetail, rsPeriods, rsFirst, rsMoves);
        handBack();
    };
    try {
        jet::Recordset& ani = *rsAnimals;
        jet::Field& fID = ani.Fields(QStringLiteral("LSIDNo"));
        jet::Field& fDOB = ani.Fields(QStringLiteral("LSDOB"));
        jet::Field& fTag = ani.Fields(QStringLiteral("LSEarTag"));
        jet::Field& fCode = ani.Fields(QStringLiteral("LSMgtCode"));
        jet::Field& fCodeSort = ani.Fields(QStringLiteral("LSMgtCodeSort"));
        jet::Field& fSexReal = ani.Fields(QStringLiteral("SexReal"));
        jet::Field& fType = ani.Fields(QStringLiteral("LSIDType"));
        jet::Field& fBreed = ani.Fields(QStringLiteral("LSBreed"));
        jet::Field& fSex = ani.Fields(QStringLiteral("LSSex"));
        jet::Field& fName = ani.Fields(QStringLiteral("LSName"));
        jet::Field& fNameSort = ani.Fields(QStringLiteral("LSNameSort"));
        jet::Field& fOffSort = ani.Fields(QStringLiteral("DateOffFarmSort"));

        std::size_t ev = 0;
        const auto eventsLeft = [&] { return ev < events.size(); };
        const auto eventAnimal = [&] { return events[ev].lsid; };

        // The dates of birth come as texts: each text is read as a date once.
        QHash<QString, vb::Date> birthDays;
        const auto birthDay = [&](const vb::Variant& v) {
            if (!v.IsString())
                return dateField(v);
            const auto it = birthDays.constFind(v.StringRef());
            if (it != birthDays.constEnd())
                return *it;
            const vb::Date d = dateField(v);
            birthDays.insert(v.StringRef(), d);
            return d;
        };
        for (ani.MoveFirst(); !ani.EOF_(); ani.MoveNext()) {
            const std::int32_t id = vb::CLng(fID.Value());
            const vb::Date dob = birthDay(fDOB.Value());
            const QString code = vb::NzStr(fCode.Value());
            w.fert.InitialiseAnimal(id, dob, vb::NzStr(fTag.Value()), code, vb::NzStr(fSexReal.Value()),
                                    vb::NzStr(fType.Value()), vb::NzStr(fBreed.Value()), true);
            dicAnimalDetail->SetItem(vb::Variant(id),
                                     vb::Variant(vb::VariantArray{vb::Variant(), fName.Value(), fNameSort.Value(),
                                                                  fCode.Value(), fCodeSort.Value(), fSex.Value(),
                                                                  fBreed.Value(), vb::Variant(0)}));
            w.StartAnimal(id, dob, code, vb::Date(vb::NzDbl(fOffSort.Value())));

            // Movements of lower animal numbers have no animal in the selection.
            while (!w.rsMoves->EOF_() && vb::CLng(w.mvLSID->Value()) < id)
                w.rsMoves->MoveNext();
            w.NextOnFarmPeriod();

            // Goes on rather than stopping: later animals still need their entry in
            // dicAnimalDetail and their first movement row. An animal reached after the events
            // have run out gets no CloseOutLactation.
            if (!eventsLeft())
                continue;
            while (eventsLeft() && eventAnimal() < id)
                ++ev;

            bool skipped = false;
            while (eventsLeft() && eventAnimal() == id) {
                const CFertility::EventRow& event = events[ev];
                const vb::Date eventDate = vb::DateOnly(event.date);
                w.fert.SetCurrentEvent(&event);
                w.fert.SetEventType();
                // The event letters are one character (none for any longer text).
                const QString& letterText = w.fert.EventType();
                const char16_t letter = letterText.size() == 1 ? letterText.front().unicode() : u'\0';
                // This must run before ProcessFertilityRecord, while fert still holds the
                // lactation that ends; PeriodStep reads LactNo and LastCalved from it. With LactNo
                // below 1 there is no earlier lactation to close.
                if (w.concRows && letter == u'B' && w.fert.LactNo() >= 1) {
                    w.CloseServiceList(eventDate);
                    w.PeriodStep();
                }
                w.fert.ProcessFertilityRecord();
                if (w.fert.Cull() > w.cullKept) {
                    w.cullKept = w.fert.Cull();
                    if (w.servRows)
                        w.ReturnWindowCheck();
                    if (DayNo(w.offFarm) != 0 && !w.movements.empty() && w.movements.back().lsid == id)
                        w.movements.back().cullDate = w.fert.Cull();
                }
                if (w.servRows)
                    w.SettleWindows(eventDate);
                // An event on the day of departure still belongs to the stay. With a departure on
                // 1 June, a return on 1 September and an event on 10 October, the lactation is
                // closed with lactEnd 1 June and the event is then handled in the stay from
                // September.
                while (DayNo(w.offFarm) != 0 && eventDate > w.offFarm) {
                    w.lactEnd = w.offFarm;
                    w.CloseOutLactation();
                    if (!w.NextOnFarmPeriod())
                        break;
                }
                if (DayNo(w.onFarm) == 0) {
                    // Never came onto the farm, or has left: the rest is not looked at.
                    while (eventsLeft() && eventAnimal() == id)
                        ++ev;
                    skipped = true;
                    break;
                }

                if (letter == u'S') {
                    if (!w.fert.ValidServeForLSType()) {
                        w.conceptionOpen = false;
                        w.serviceOpen = false;
                    } else {
                        w.cancelLetters.clear();
                        // The count goes up before CancelStep, which clears the entries below
                        // listCount: at the third service entries 1 and 2 lose their result, and
                        // ServiceConception then fills entry 3.
                        if (w.concRows)
                            ++w.listCount;
                        w.CancelStep(QString());
                        w.conceptionOpen = false;
                        w.serviceOpen = false;
                        w.pdText.clear();
                        w.abortMark.clear();
                        if (w.concRows)
                            w.ServiceConception(eventDate);
                        if (w.servRows)
                            w.ServeRows(eventDate);
                    }
                } else if (letter == u'H') {
                    if (w.servRows)
                        w.HeatRows(eventDate);
                } else if (letter == u'P') {
                    if (w.fert.PDResult() == QLatin1String("+")) {
                        if (w.servRows)
                            w.PositiveDiagnosisRows();
                        if (w.concRows)
                            w.PositiveDiagnosisConception(event.days);
                    } else {
                        if (w.concRows)
                            w.pregnant = w.pregnantAPD = w.pregnantNAPD = vb::Date();
                        w.NegativeOrAbortion(false);
                    }
                    w.abortMark.clear();
                    w.pdText = w.fert.PDResult();
                } else if (letter == u'A') {
                    if (w.concRows)
                        w.pregnant = w.pregnantAPD = w.pregnantNAPD = vb::Date();
                    w.NegativeOrAbortion(true);
                    // CloseOutLactation looks at pdText, so clearing it takes back an earlier
                    // positive result for the rows written at the close.
                    w.pdText.clear();
                    w.abortMark = QStringLiteral("A");
                } else if (letter == u'B') {
                    w.Calving(eventDate);
                }
                ++ev;
            }
            if (!skipped)
                w.CloseOutLactation();
        }
    } catch (...) {
        writeRows();
        throw;
    }
    // The conception rows come back by "LSIDNo, EventDateSort, CalvedDateLong",
    // the service rows by "EventDateSort, Cancelled" and the period rows by
    // "LSIDNo, FirstServeDateSort"; the others in the order written.
    writeRows();
    w.rsMoves->Close();
}
