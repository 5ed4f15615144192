// The planned fertility actions of the fertility action chart: each cow's
// fertility events of the last nine weeks and her bulling watches, services,
// diagnoses, calvings and drying off due over the coming weeks.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>

namespace Animal_Reports {

namespace {

using jet::JetType;

// The parameter as a whole number of days; missing or not a number: the default.
double parameterDays(const char* name, double dflt)
{
    const QString v = xavora::pf->GetParameterField(QString::fromLatin1(name), false);
    if (v.trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(v))) return dflt;
    return std::trunc(vb::CDbl(vb::Variant(v)));
}

// All are whole days. retP runs from a service or heat to the next expected one, nsb1 from calving
// to the bulling watch, vwp from calving to the first service due, and srv2pd from service to
// diagnosis. pdLimit is how long after service a missed diagnosis is still shown, and dryLen is
// the time dry before calving.
struct Params {
    double retP = 18, nsb1 = 25, vwp = 0, srv2pd = 0, pdLimit = 0, dryLen = 0;
};

// One line of the chart. planned is P for an action to come and A for an event that took place.
// dfc is the day count in force when the row was written, so events before a calving keep the
// older value.
struct PlannedRow {
    std::int32_t lsid = 0;
    QString code;
    double date = 0;
    QString event;
    QString planned;
    QString dfc;
};

// One cow's state while her events are read; 0 is an empty date.
struct CowState {
    // H stays until a calving is read; from then on this holds the number of days since the latest
    // one.
    QString dfc = QStringLiteral("H");
    double lastCalving = 0, serviceDate = 0, bullWatch = 0, serviceDue = 0, pdDue = 0, calvingDue = 0, dryOffDue = 0,
           barren = 0;
    bool keep = false;
};

// The rank is the place in the string, from A as 1 to C as 8. Empty text is caught first because
// indexOf would find it at position 0 and rank it as A. A diagnosis result not in the string ranks
// 0.
long eventSort(const QString& event)
{
    if (event.isEmpty()) return 0;
    const int at = QStringLiteral("ABSP-+DC").indexOf(event);
    return at < 0 ? 0 : at + 1;
}

// Order of the events of one day.
const char* const kDayOrder = "IIf(D.DSFixed = 'A', 1, IIf(D.DSFixed = 'H', 2, IIf(D.DSFixed = 'U', 3, "
                              "IIf(Usage.UseDSIDType = 'ZI', 4, IIf(D.DSFixed = 'P', 5, IIf(D.DSFixed = 'O', 6, "
                              "IIf(D.DSFixed = 'D', 7, IIf(D.DSFixed = 'B', 8, 9))))))))";

} // namespace

// The cow's whole history is replayed in date order, each event moving or clearing her due dates;
// what is left at the end becomes her planned actions. The order of events within a day therefore
// affects the result.
void GetPlannedFertilityActions(std::shared_ptr<jet::ado::Recordset>& rsOut, vb::Date dtmReference,
                                vb::Date& dtmPeriodStartOut, const QString& strAnimalType, int intWeeks,
                                const QString& strBreed)
{
    using ulvshared::SqlQuote;
    auto& g = *xavora::g;
    Params p;
    p.retP = parameterDays("BMFATRetP", 18);
    p.nsb1 = parameterDays("BMFRNSB1", 25);
    p.vwp = parameterDays("BMVWP", 0);
    p.srv2pd = parameterDays("BMSrv2PD", 0);
    p.pdLimit = parameterDays("BMFRPDLimit", 0);
    p.dryLen = parameterDays("BMDryPLen", 0);

    // The period: whole weeks from the Monday of the reference day's week, or
    // from the next Monday at a weekend.
    double ref = std::floor(dtmReference.serial == 0 ? g.g_dtmToday.serial : dtmReference.serial);
    // A Wednesday is 3, so the start is two days back; a Saturday is 6, so it is two days ahead.
    // At a weekend the reference day moves as well, and days from calving are then counted to that
    // Monday.
    const int weekday = vb::Weekday(vb::Date(ref), 2);   // Monday 1 .. Sunday 7
    double start;
    if (weekday >= 6) {
        start = ref + (8 - weekday);
        ref = start;
    } else {
        start = ref - (weekday - 1);
    }
    // The end is inclusive: two weeks run from start to start + 13.
    const double end = start + 7.0 * intWeeks - 1;
    // Nine weeks limit which past events are written as rows. Older events are still read, as they
    // can set dates that fall due now.
    const double lookBack = start - 63;
    // Past events from this day on keep a cow on the chart even with nothing planned. A two-week
    // chart counts those inside the period; other lengths also count the week before.
    const double recent = intWeeks == 2 ? start : start - 7;
    dtmPeriodStartOut = vb::Date(start);

    // The animals.
    QString typeCondition;
    if (strAnimalType.isEmpty()) typeCondition = QStringLiteral("Livestock.LSIDType LIKE 'B*'");
    else if (strAnimalType.size() == 1)
        typeCondition = QStringLiteral("Livestock.LSIDType LIKE ") + SqlQuote(ulvshared::SqlEscape(strAnimalType) + u'*');
    else typeCondition = QStringLiteral("Livestock.LSIDType = ") + SqlQuote(strAnimalType);
    // An animal without a matching movement stays in, since Nz turns the missing type into empty
    // text. The order by LSIDNo is needed for reading animals and events side by side below.
    QString animalsSql = QStringLiteral(
                             "SELECT Livestock.LSIDNo, Livestock.LSMgtCode, Livestock.LSIDType FROM (Livestock "
                             "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType, 1) = Sex.SexAT)) "
                             "LEFT JOIN (SELECT Movements.MoveLSID, Movements.MoveIDType FROM Movements WHERE "
                             "InStr(Nz(Movements.MoveLastType, ''), 'M') > 0) AS LM ON LM.MoveLSID = Livestock.LSIDNo "
                             "WHERE %1 AND Nz(Livestock.LSDeleteInd, '') <> 'R' AND Sex.SexReal = 'F' AND "
                             "Left(Nz(LM.MoveIDType, ''), 1) NOT IN ('Z', 'Y')")
                             .arg(typeCondition);
    if (!strBreed.isEmpty()) animalsSql += QStringLiteral(" AND Livestock.LSBreed = ") + SqlQuote(strBreed);
    animalsSql += QStringLiteral(" ORDER BY Livestock.LSIDNo");

    const QStringList names{"LSIDNo", "Code", "EventDate", "Event", "EventSort", "Planned", "DaysFromCalving",
                            "DaysFromCalvingSort", "ExpectedActionDateLong"};
    const std::vector<JetType> types{JetType::Double, JetType::Text, JetType::Date,   JetType::Text,  JetType::Double,
                                     JetType::Text,   JetType::Text, JetType::Double, JetType::Double};
    // Text widths, with 0 for the other types. The code, event and day count are cut with left()
    // to these same lengths, so a change here needs the same change there.
    const std::vector<int> sizes{0, 6, 0, 1, 0, 1, 4, 0, 0};

    auto animals = g.DBDll->OpenRecordset(animalsSql, jet::dbOpenSnapshot);
    // The caller still gets a recordset with the usual columns, only without rows.
    if (animals->EOF_()) {
        animals->Close();
        rsOut = jet::ado::MakeReportRecordset(names, types, {}, sizes);
        return;
    }
    // Int drops the time of day, so events of one date are ordered by kDayOrder alone. The leading
    // UseLSID matches the order of the animals query.
    auto events = g.DBDll->OpenRecordset(
        QStringLiteral("SELECT Usage.UseLSID, Usage.UseDate, Usage.UseDSIDType, Usage.UseSubType, Usage.UseDesc, "
                       "D.DSFixed, D.DSMilkQDays AS SireFactor, I.DSMilkQDays AS ImplantSireFactor "
                       "FROM (Usage LEFT JOIN Deadstock AS D ON Usage.UseDSID = D.DSIDNo) "
                       "LEFT JOIN Deadstock AS I ON Usage.UseDSLoc = I.DSIDNo "
                       "WHERE Usage.UseLSIDType LIKE 'B*' AND (D.DSFixed IN ('A','B','D','H','P','U','O') OR "
                       "D.DSIDType = 'ZI') ORDER BY Usage.UseLSID, Int(Usage.UseDate), ") +
            QLatin1String(kDayOrder),
        jet::dbOpenSnapshot);

    struct OutRow {
        PlannedRow row;
        double expected = 0;
    };
    std::vector<OutRow> out;
    for (; !animals->EOF_(); animals->MoveNext()) {
        const std::int32_t lsid = vb::NzLng(animals->Fields(QStringLiteral("LSIDNo")).Value());
        const QString code = vb::NzStr(animals->Fields(QStringLiteral("LSMgtCode")).Value()).left(6);
        const vb::Variant kind(vb::NzStr(animals->Fields(QStringLiteral("LSIDType")).Value()).left(1));
        const double gestation = g.g_dicGest->Exists(kind) ? vb::NzDbl(g.g_dicGest->Item(kind)) : 0.0;
        CowState s;
        std::vector<PlannedRow> rows;
        // Any planned row keeps the cow on the chart, while a past event does so only when it
        // falls between recent and end. The day count is copied from the state at this moment, so
        // the state must be updated before the call if the row is to show the new value.
        auto write = [&](double date, const QString& event, bool planned) {
            rows.push_back({lsid, code, date, event, planned ? QStringLiteral("P") : QStringLiteral("A"), s.dfc});
            if (planned || (date >= recent && date <= end)) s.keep = true;
        };

        while (!events->EOF_() && vb::NzLng(events->Fields(QStringLiteral("UseLSID")).Value()) < lsid) events->MoveNext();
        // Both recordsets rise by animal number, so the events cursor only moves forward. Events
        // of animals that were not selected are passed over by the loop before this one.
        for (; !events->EOF_() && vb::NzLng(events->Fields(QStringLiteral("UseLSID")).Value()) == lsid; events->MoveNext()) {
            auto v = [&](const char* n) { return events->Fields(QString::fromLatin1(n)).Value(); };
            const QString itemType = vb::NzStr(v("UseDSIDType")).trimmed();
            if (itemType != QLatin1String("ZI") && itemType != QLatin1String("ZZ")) continue;
            const QString fixed = vb::NzStr(v("DSFixed")).trimmed();
            const double d = std::floor(vb::CDate(v("UseDate")).serial);
            const bool inWindow = d >= lookBack && d <= end;
            if (itemType == QLatin1String("ZI")) {
                if (inWindow) write(d, QStringLiteral("S"), false);
                // With a service on day 100, gestation 283, sire factor 2 and 60 days dry, calving
                // is due on day 385 and drying off on day 325. A cow with no calving on record
                // gets no drying off date.
                s.calvingDue = d + gestation + vb::NzDbl(v("SireFactor"));
                if (s.lastCalving != 0) s.dryOffDue = s.calvingDue - p.dryLen;
                s.serviceDue = d + p.retP;
                s.pdDue = d + p.srv2pd;
                s.bullWatch = 0;
                s.barren = 0;
                s.serviceDate = d;
            } else if (fixed == QLatin1String("B")) {
                // Set before the row is written, so the calving row already belongs to the new
                // lactation.
                s.dfc = QString::number(long(ref - d));
                if (inWindow) write(d, QStringLiteral("C"), false);
                // A cow marked barren gets no new watch or service date from a calving; a later
                // service or implant lifts the mark.
                if (s.barren == 0) {
                    s.serviceDue = d + p.vwp;
                    s.bullWatch = d + p.nsb1;
                }
                s.calvingDue = s.dryOffDue = s.serviceDate = 0;
                s.lastCalving = d;
            } else if (fixed == QLatin1String("H")) {
                if (inWindow) write(d, QStringLiteral("B"), false);
                s.bullWatch = 0;
                if (s.barren == 0) s.serviceDue = d + p.retP;
            } else if (fixed == QLatin1String("P")) {
                const QString result = vb::NzStr(v("UseSubType")).trimmed();
                if (inWindow) write(d, result, false);
                // A positive result ends the watch and the services but leaves the calving and
                // drying off dates standing. Any other result drops those two and leaves a service
                // due, unless the description contains BARREN.
                if (result == QLatin1String("+")) {
                    s.bullWatch = s.serviceDue = 0;
                } else {
                    s.calvingDue = s.dryOffDue = 0;
                    if (vb::NzStr(v("UseDesc")).toUpper().contains(QLatin1String("BARREN"))) {
                        s.bullWatch = s.serviceDue = 0;
                        s.barren = d;
                    }
                }
                // Whatever the result, the diagnosis that was due has now been made.
                s.pdDue = 0;
            } else if (fixed == QLatin1String("D")) {
                if (inWindow) write(d, QStringLiteral("D"), false);
                s.dryOffDue = 0;
            } else if (fixed == QLatin1String("A")) {
                if (inWindow) write(d, QStringLiteral("A"), false);
                // The pregnancy dates fall away, and with no service date left she is handled
                // below like a cow not yet served, due from the start of the period.
                s.calvingDue = s.dryOffDue = s.pdDue = s.serviceDate = 0;
                s.bullWatch = s.serviceDue = start;
            } else if (fixed == QLatin1String("U")) {
                // An implant dates the calving as a service does, but takes the factor of the item
                // in UseDSLoc. It writes no row of its own.
                s.calvingDue = d + gestation + vb::NzDbl(v("ImplantSireFactor"));
                if (s.lastCalving != 0) s.dryOffDue = s.calvingDue - p.dryLen;
                s.barren = 0;
                s.serviceDate = d;
            } else if (fixed == QLatin1String("O")) {
                s.bullWatch = s.serviceDue = 0;
                s.barren = d;
            }
        }

        // Her planned actions.
        double latest = 0;
        // The latest of the five due dates is the cow's sort date. With none due it becomes
        // 999999, which puts her after others with the same days from calving.
        for (double dte : {s.bullWatch, s.serviceDue, s.pdDue, s.calvingDue, s.dryOffDue}) latest = std::max(latest, dte);
        // An overdue action has no day of its own in the period, so it is shown on the first three
        // days.
        auto three = [&](const QString& event) {
            for (int k = 0; k < 3; ++k) write(start + k, event, true);
        };
        if (s.bullWatch != 0) {
            // The watch covers the day before, the day and the day after, and all three must fit:
            // with a period of days 100 to 113 it may centre on 101 to 112. An overdue watch is
            // shown only while the service due is not older than the look back.
            if (s.bullWatch - 1 >= start && s.bullWatch + 1 <= end)
                for (int k = -1; k <= 1; ++k) write(s.bullWatch + k, QStringLiteral("B"), true);
            else if (s.bullWatch < start && s.serviceDue >= lookBack)
                three(QStringLiteral("B"));
        }
        if (s.serviceDue != 0) {
            // Without a service on record, one due by the second day of the period counts as
            // pressing and is shown on three days; a later one is shown once on its own day.
            if (s.serviceDate == 0) {
                if (s.serviceDue <= start + 1) three(QStringLiteral("S"));
                else if (s.serviceDue <= end) write(s.serviceDue, QStringLiteral("S"), true);
            } else {
                // For a served cow the date is a possible return to heat. When diagnosis comes 200
                // days or more after service, three returns are followed: due on day 110 with a
                // retP of 21 gives 110, 131 and 152. A return missed by up to three days moves to
                // the first day.
                const int returns = p.srv2pd < 200 ? 1 : 3;
                for (int k = 0; k < returns; ++k) {
                    const double r = s.serviceDue + k * p.retP;
                    if (r >= start && r <= end) write(r, QStringLiteral("S"), true);
                    else if (r >= start - 3 && r <= start - 1) write(start, QStringLiteral("S"), true);
                }
            }
        }
        if (s.pdDue != 0) {
            // As pdDue is the service day plus srv2pd, this keeps an overdue diagnosis while the
            // service lies no more than pdLimit days before the start. With 35 and 60, it may be
            // up to 25 days overdue.
            if (s.pdDue >= start && s.pdDue <= end) write(s.pdDue, QStringLiteral("P"), true);
            else if (s.pdDue < start && s.pdDue >= start + p.srv2pd - p.pdLimit) write(start, QStringLiteral("P"), true);
        }
        // Unlike the diagnosis, an overdue calving or drying off has no age limit and is shown
        // until an event clears it.
        for (auto [due, event] : {std::pair<double, const char*>{s.calvingDue, "C"}, {s.dryOffDue, "D"}}) {
            if (due == 0) continue;
            if (due >= start && due <= end) write(due, QString::fromLatin1(event), true);
            else if (due < start) three(QString::fromLatin1(event));
        }
        // Her rows from the look back are dropped with her when nothing is planned or recent.
        if (!s.keep) continue;
        for (PlannedRow& r : rows) {
            if (r.planned == QLatin1String("P")) r.dfc = s.dfc;
            out.push_back({r, latest == 0 ? 999999.0 : latest});
        }
    }
    animals->Close();
    events->Close();

    // H sorts as -99999, ahead of the numbered day counts.
    auto dfcSort = [](const QString& dfc) { return dfc == QLatin1String("H") ? -99999.0 : dfc.toDouble(); };
    // These are the same keys, in the same order, as the sort set on the recordset at the end, so
    // the two must be changed together.
    std::stable_sort(out.begin(), out.end(), [&](const OutRow& a, const OutRow& b) {
        const double da = dfcSort(a.row.dfc), db = dfcSort(b.row.dfc);
        if (da != db) return da < db;
        if (a.expected != b.expected) return a.expected < b.expected;
        if (a.row.code != b.row.code) return a.row.code < b.row.code;
        if (a.row.lsid != b.row.lsid) return a.row.lsid < b.row.lsid;
        if (a.row.date != b.row.date) return a.row.date < b.row.date;
        return eventSort(a.row.event) < eventSort(b.row.event);
    });
    std::vector<std::vector<vb::Variant>> rows;
    for (const OutRow& o : out)
        rows.push_back({vb::Variant(double(o.row.lsid)), vb::Variant(o.row.code), vb::Variant(vb::Date(o.row.date)),
                        vb::Variant(o.row.event.left(1)), vb::Variant(double(eventSort(o.row.event))),
                        vb::Variant(o.row.planned), vb::Variant(o.row.dfc.left(4)), vb::Variant(dfcSort(o.row.dfc)),
                        vb::Variant(o.expected)});
    rsOut = jet::ado::MakeReportRecordset(names, types, std::move(rows), sizes);
    rsOut->setSort(QStringLiteral("DaysFromCalvingSort,ExpectedActionDateLong,Code,LSIDNo,EventDate,EventSort"));
}

} // namespace Animal_Reports
