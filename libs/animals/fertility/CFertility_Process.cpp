// The fertility engine's event processing: how one event row changes the
// animal's fertility state.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace cfertility;

namespace {

QString DayText(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); }

} // namespace

// True when there is an event to read, either a plain row in m_event or a recordset standing on a
// record. The plain row takes precedence wherever both could be used.
bool CFertility::OnRow() const
{
    return m_event || (m_rsFertility && !m_rsFertility->BOF_() && !m_rsFertility->EOF_());
}

// Reads a field of the recordset's current record, remembering positions but not values, so the
// result follows the cursor. An unknown name raises the recordset's own look-up error.
vb::Variant CFertility::RowValue(const QString& strField) const
{
    // The event loop asks for the same few fields on every row: their
    // positions are looked up once for each recordset and kept here.
    struct Positions {
        std::weak_ptr<jet::Recordset> rs;
        long count = -1;
        std::vector<std::pair<QString, long>> at;
    };
    // One cache for each thread, holding one recordset at a time; switching to another recordset
    // starts it afresh.
    thread_local Positions cache;
    // The plain rows of ReadFertilityEvents hold no other field.
    if (!m_rsFertility) throw vb::Error(3265, QStringLiteral("CFertility"), QStringLiteral("Item not found in this collection."));
    jet::Recordset& rs = *m_rsFertility;
    const long count = rs.Fields().Count();
    if (cache.rs.owner_before(m_rsFertility) || m_rsFertility.owner_before(cache.rs) || cache.rs.expired()
        || cache.count != count) {
        cache.rs = m_rsFertility;
        cache.count = count;
        cache.at.clear();
    }
    // A plain scan is enough for the few names asked for. The comparison is case-sensitive, so
    // another spelling of a name goes through the look-up below and gets its own entry.
    for (const auto& [name, index] : cache.at)
        if (name == strField) return rs.Fields(index).Value();
    jet::Field& field = rs.Fields(strField);
    for (long i = 0; i < count; ++i) {
        // The field found by name is matched by address to learn its position, which the name
        // look-up does not give.
        if (&rs.Fields(i) == &field) {
            cache.at.emplace_back(strField, i);
            break;
        }
    }
    return field.Value();
}

// Works out the letter that ProcessFertilityRecord branches on, so it has to run first for each
// event. With no row the letter is left empty, which matches no branch, and m_strLastAction keeps
// its old value.
void CFertility::SetEventType()
{
    m_strEventType.clear();
    if (!OnRow()) return;
    if (m_event) {
        m_strEventType = m_event->letter;
    } else {
        const QString itemType = vb::NzStr(RowValue(QStringLiteral("UseDSIDType")));
        const QString fixed = vb::NzStr(RowValue(QStringLiteral("DSFixed")));
        // Three kinds of row count as a service: item type ZI, and DSFixed U or R. Any other row
        // uses DSFixed itself as its letter.
        if (itemType == QLatin1String("ZI") || fixed == QLatin1String("U") || fixed == QLatin1String("R"))
            m_strEventType = QStringLiteral("S");
        else
            m_strEventType = fixed;
    }

    if (m_blnFertilityReports) {
        // A calving resets the slots before its own date is applied; the other way round, the
        // reset would act on slots the calving had just updated.
        if (m_strEventType == QLatin1String("B")) ResetReportSlots(true);
        UpdateReportDates(m_strEventType, m_event ? m_event->date : DateOf(RowValue(QStringLiteral("UseDate"))));
        UpdateReportLevels(m_strEventType, QString());
    }
    m_strLastAction = m_strEventType;
}

// SetEventType has already turned R into S for every species, so the raw DSFixed value is needed
// again here to tell a run with a male from a single service.
bool CFertility::ValidServeForLSType() const
{
    if (m_strEventType != QLatin1String("S") || !OnRow()) return false;
    // A run with a bull is no service for cattle; a run with a ram is one for sheep.
    const QString fixed = m_event ? m_event->fixed : vb::NzStr(RowValue(QStringLiteral("DSFixed")));
    return !(fixed == QLatin1String("R") && Species() == QLatin1String("B"));
}

// Forgets the first positive PD and what was collected since. A zero m_dtmFirstPDPlus is what
// marks the watch as closed.
void CFertility::CloseUnexpectedWatch()
{
    m_dtmFirstPDPlus = vb::Date();
    // A new dictionary is made instead of emptying the old one, because UpdateFertilityLists may
    // have put the old one on the global list as the animal's item.
    m_dicUEAfterPDPlus = std::make_shared<vb::Dictionary>();
    m_dtmUEAfterPDPlus = vb::Date();
    m_strLastUEAfterPDPlus.clear();
}

// Notes an event that does not fit a positive PD. The watch must still be open, as the date of the
// first positive PD goes into the entry.
void CFertility::AddUnexpectedEvent(const QString& strKind, const QString& strText, vb::Date dtm)
{
    // The key joins kind and day, so a heat on day 45000 becomes H|45000 and a second heat that
    // day adds nothing. The last date and text are updated even then.
    const vb::Variant key(strKind + QLatin1Char('|') + QString::number(DayNumber(dtm)));
    if (!m_dicUEAfterPDPlus->Exists(key))
        m_dicUEAfterPDPlus->Add(key, vb::Variant(QString::number(m_lngLactNo) + QLatin1Char('|')
                                                 + DayText(m_dtmFirstPDPlus) + QLatin1Char('|')
                                                 + DayText(m_dtmLastCalved)));
    m_dtmUEAfterPDPlus = dtm;
    m_strLastUEAfterPDPlus = strText;
}

// Applies one event to the running state, using the letter left by SetEventType. Most branches
// overwrite the latest dates without comparing them, so events are expected in date order. A
// letter without a branch changes nothing.
void CFertility::ProcessFertilityRecord()
{
    if (!OnRow()) return;
    const EventRow* row = m_event;
    const vb::Date d = row ? row->date : DateOf(RowValue(QStringLiteral("UseDate")));
    // Taken before any branch runs, so it tells whether a positive PD was outstanding before this
    // event.
    const bool watchOpen = m_dtmFirstPDPlus.serial > 0;
    // (Species() is the stock type's first letter: tested in place, not made.)
    const bool sheep = m_strLSType.startsWith(QLatin1Char('S'));
    const double icr = m_lngICRDays;
    // The event letters are one character (none for any longer text).
    const char16_t e = m_strEventType.size() == 1 ? m_strEventType.front().unicode() : u'\0';

    if (e == u'S') {
        if (!ValidServeForLSType()) return;
        // Set by the first service only; a calving clears it for the next lactation.
        if (!IsSet(m_dtmFirstServed)) m_dtmFirstServed = d;
        m_dtmLastServed = m_dtmLastServedPeriod = d;
        ++m_lngNoServes;
        // A service after the expected heat belongs to a new heat and restarts the count; one on
        // or before it is a repeat in the same heat.
        if (d > m_dtmNextHeat) {
            // Next heat in whole return periods, on or after the service.
            if (m_lngReturnPeriod > 0)
                m_dtmNextHeat += std::ceil((d - m_dtmNextHeat) / m_lngReturnPeriod) * m_lngReturnPeriod;
            else
                m_dtmNextHeat = d;
            m_lngNoServesInHeat = 1;
        } else {
            ++m_lngNoServesInHeat;
        }
        // Semen takes its sire from the Sire fields, and any other service from the OtherSire
        // fields.
        const bool semen =
            (row ? row->itemType : vb::NzStr(RowValue(QStringLiteral("UseDSIDType")))) == QLatin1String("ZI");
        const QString prefix = semen ? QString() : QStringLiteral("Other");
        if (row) {
            m_dtmDue = d + double(Gestation()) + (semen ? row->sireFactor : row->otherSireFactor);
            m_lngLastSireDSID = semen ? row->sireDSID : row->otherSireDSID;
        } else {
            m_dtmDue = d + double(Gestation()) + vb::NzDbl(RowValue(prefix + QStringLiteral("SireFactor")));
            m_lngLastSireDSID = vb::NzLng(RowValue(prefix + QStringLiteral("SireDSID")));
        }
        // These names are read through RowValue even when a plain row is in use, so pedigree
        // details need a recordset standing on the same event; without one RowValue raises an
        // error.
        if (m_blnSirePedigree) {
            m_strLastSireName = vb::NzStr(RowValue(prefix + QStringLiteral("SireName")));
            m_strLastSirePedNo = vb::NzStr(RowValue(prefix + QStringLiteral("SirePedNo")));
            const QString earTag = vb::NzStr(RowValue(prefix + QStringLiteral("SireEarTag")));
            // A name that merely repeats the ear tag tells the reader nothing more, so the
            // description is shown instead.
            m_strLastSireDSDesc = m_strLastSireName != earTag
                                      ? m_strLastSireName
                                      : vb::NzStr(RowValue(prefix + QStringLiteral("SireDSDesc")));
        }
        m_dtmLastDueDate = m_dtmDue;
        m_dtmDryDue = m_dtmDue - double(m_lngDryDays);
        // With calving on day 1000 and m_lngICRDays at 100, a service on day 1095 sets InCalf100
        // and clears Empty200, one on day 1150 clears both, and one on day 1230 sets only
        // Empty200. A later negative PD or abortion can reverse this.
        m_blnInCalf100 = d <= m_dtmLastCalved + icr;
        m_blnEmpty200 = !(d <= m_dtmLastCalved + 2 * icr);
        m_dtmPD = vb::Date();
        m_strPDResult.clear();
        m_lngFertilityLevel = 3;
        if (m_blnShortFertStatus)
            m_strFertilityStatus = QStringLiteral("S");
        else
            switch (m_lngNoServes) {
            case 1: m_strFertilityStatus = QStringLiteral("S1"); break;
            case 2: m_strFertilityStatus = QStringLiteral("S2"); break;
            case 3: m_strFertilityStatus = QStringLiteral("S3"); break;
            // The counter has just been raised, so normally this is the fourth service or later
            // and gives S4+.
            default:
                m_strFertilityStatus = QStringLiteral("S") + (m_lngNoServes >= 4 ? QStringLiteral("4+")
                                                                                 : QString::number(m_lngNoServes));
            }
        m_dtmLastFertility = d;
        if (watchOpen) AddUnexpectedEvent(QStringLiteral("ZI"), QStringLiteral("Served"), d);
    } else if (e == u'B') {
        // The lactation closes ...
        m_dtmLastFirstServed = m_dtmFirstServed;
        // An abortion clears m_dtmLastServed, so the service before it is used here, unless the
        // animal was served again afterwards.
        m_dtmLastLastServed = (!IsSet(m_dtmLastServed) && m_dtmServedBeforeAbort.serial > 0) ? m_dtmServedBeforeAbort
                                                                                             : m_dtmLastServed;
        m_dtmServedBeforeAbort = vb::Date();
        m_lngLastLactNo = m_lngLactNo;
        m_dtmPreviousCalved = m_dtmLastCalved;
        m_lngLastNoServes = m_lngNoServes;
        m_dtmLastDry = m_dtmDry;
        // ... and the next one opens.
        ++m_lngLactNo;
        m_dtmFirstServed = m_dtmLastServed = m_dtmLastServedPeriod = vb::Date();
        m_lngNoServes = m_lngNoServesInHeat = 0;
        // The first heat is expected one return period after the waiting time: calving on day 1000
        // with 40 and 21 days gives day 1061.
        m_dtmNextHeat = d + double(m_lngNotSeenBulling1) + double(m_lngReturnPeriod);
        m_dtmLastDueDate = vb::Date();
        m_lngLastSireDSID = 0;
        m_strLastSireName.clear();
        m_strLastSirePedNo.clear();
        m_strLastSireDSDesc.clear();
        m_dtmLastHeat = m_dtmPD = m_dtmLastPDInLact = vb::Date();
        m_strPDResult.clear();
        CloseUnexpectedWatch();
        m_dtmDry = m_dtmDryDue = m_dtmDue = m_dtmLastOutFert = vb::Date();
        m_dtmLastCalved = d;
        m_dtmDryCalved = d + double(m_lngDaysInMilk);
        // When no service was recorded, conception is estimated from the interval between two real
        // calvings. An interval of 380 days less a gestation of 283 gives 97, which is within 100.
        // A previous calving equal to the birth date is no calving and is left out.
        if (!IsSet(m_dtmLastFirstServed) && m_dtmPreviousCalved.serial > 0 && m_dtmPreviousCalved != m_dtmLSDoB
            && !m_blnInCalf100)
            m_blnInCalf100Last = WholeDays(m_dtmPreviousCalved, d) - Gestation() <= 100;
        else
            m_blnInCalf100Last = m_blnInCalf100;
        m_blnEmpty200Last = m_blnEmpty200;
        m_blnInCalf100 = false;
        // A new lactation starts as empty, until a service in time clears the flag.
        m_blnEmpty200 = true;
        m_lngMastitisCowCase = m_lngLameCowCase = m_lngLastMastitisCowCase = m_lngLastLameCowCase = 0;
        m_dtmLastMastitisCase = m_dtmLastLameCase = vb::Date();
        m_lngBCSCalving = m_lngBCSCurrent;
        // Both the table and each calving's entry leave element 0 empty, so the date is at 1 and
        // the lactation number at 2. The number is the one already raised for the lactation now
        // opening.
        vb::VariantArray table = m_vntCalvings.IsArray() ? m_vntCalvings.ArrayRef() : vb::VariantArray(1);
        table.push_back(vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(d), vb::Variant(m_lngLactNo)}));
        m_vntCalvings = vb::Variant(std::move(table));
        m_lngFertilityLevel = 1;
        if (m_blnShortFertStatus)
            m_strFertilityStatus = sheep ? QStringLiteral("L") : QStringLiteral("C");
        else
            m_strFertilityStatus = sheep ? QStringLiteral("Lamb") : QStringLiteral("Calf");
        m_dtmLastFertility = d;
    } else if (e == u'H') {
        // The count starts at zero, so a service within the coming return period becomes the first
        // of this heat.
        m_lngNoServesInHeat = 0;
        m_dtmNextHeat = d + double(m_lngReturnPeriod);
        m_dtmLastHeat = d;
        if (watchOpen) AddUnexpectedEvent(QStringLiteral("H"), QStringLiteral("Heat"), d);
        m_lngFertilityLevel = 2;
        m_strFertilityStatus = m_blnShortFertStatus ? QStringLiteral("B") : QStringLiteral("Heat");
        m_dtmLastFertility = d;
    } else if (e == u'P') {
        m_dtmPD = m_dtmLastPDInLact = d;
        m_strPDResult = (row ? row->subType : vb::NzStr(RowValue(QStringLiteral("UseSubType")))).trimmed();
        if (m_strPDResult == QLatin1String("+")) {
            // A negative PD or an abortion clears the due date, but m_dtmLastDueDate lasts until
            // calving. A later positive PD therefore restores the date from the last service.
            if (!IsSet(m_dtmDue) && m_dtmLastDueDate.serial > 0) m_dtmDue = m_dtmLastDueDate;
            m_strLastAction += QStringLiteral("D+");
            if (watchOpen) {
                // A repeated positive PD drops the events collected so far but keeps the earliest
                // positive date, which must be saved because closing the watch zeroes it.
                const vb::Date first = m_dtmFirstPDPlus;
                CloseUnexpectedWatch();
                m_dtmFirstPDPlus = first;
            } else {
                m_dtmFirstPDPlus = d;
            }
            m_lngFertilityLevel = 5;
            m_strFertilityStatus = sheep ? QStringLiteral("SC+") : QStringLiteral("PD+");
        } else {
            // Any result other than a plus, including a blank one, is treated as negative.
            // m_dtmLastServed is kept, and only the service of the current period is cleared.
            m_dtmLastServedPeriod = m_dtmDue = m_dtmDryDue = vb::Date();
            // SetEventType reported this PD without a result, so the levels are updated again now
            // that it is known to be negative.
            if (m_blnFertilityReports) UpdateReportLevels(QStringLiteral("P"), QStringLiteral("-"));
            m_dtmLastOutFert = d;
            m_strLastAction += QStringLiteral("D-");
            if ((row ? row->desc : vb::NzStr(RowValue(QStringLiteral("UseDesc")))).toUpper().contains(QLatin1String("BARREN")))
                m_dtmCull = d;
            // Takes back what the service assumed, but only within the same limits after calving;
            // a later result leaves the flags alone.
            if (d <= m_dtmLastCalved + icr) m_blnInCalf100 = false;
            if (d <= m_dtmLastCalved + 2 * icr) m_blnEmpty200 = true;
            // The watch stays open after a negative PD, so later services and heats are still
            // collected.
            if (watchOpen) AddUnexpectedEvent(QStringLiteral("PD-"), QStringLiteral("PD-"), d);
            m_lngFertilityLevel = 6;
            m_strFertilityStatus = sheep ? QStringLiteral("SC-") : QStringLiteral("PD-");
        }
        m_dtmLastFertility = d;
    } else if (e == u'D') {
        m_dtmDry = d;
        m_lngFertilityLevel = 8;
        m_strFertilityStatus = m_blnShortFertStatus ? QStringLiteral("D") : QStringLiteral("Dry");
        m_dtmLastFertility = d;
    } else if (e == u'A') {
        // Saved before the line below clears it, for the calving branch to use when no later
        // service replaces it.
        m_dtmServedBeforeAbort = m_dtmLastServed;
        m_lngNoServesInHeat = 0;
        m_dtmNextHeat = d + double(m_lngReturnPeriod);
        m_dtmDue = m_dtmDryDue = m_dtmLastServed = m_dtmLastServedPeriod = vb::Date();
        m_dtmLastOutFert = d;
        if (d <= m_dtmLastCalved + icr) m_blnInCalf100 = false;
        if (d <= m_dtmLastCalved + 2 * icr) m_blnEmpty200 = true;
        m_dtmPD = vb::Date();
        m_strPDResult.clear();
        // An abortion accounts for the end of the pregnancy, so the watch is closed and nothing is
        // recorded as unexpected.
        if (watchOpen) CloseUnexpectedWatch();
        m_lngFertilityLevel = 7;
        m_strFertilityStatus = m_blnShortFertStatus ? QStringLiteral("AB") : QStringLiteral("Abrt");
        m_dtmLastFertility = d;
    } else if (e == u'O') {
        m_dtmCull = d;
    } else if (e == u'L') {
        // The gap is measured from the last counted case. With a lapse of 7, events on days 10, 15
        // and 18 make two cases: day 15 is only 5 days on, while day 18 is 8 days after day 10.
        if (!IsSet(m_dtmLastLameCase) || d - m_dtmLastLameCase > m_lngLameLapse) {
            ++m_lngLameCowCase;
            m_dtmLastLameCase = d;
        }
    } else if (e == u'Z') {
        // Counted by lapse as for lameness, but only when the row's first additional value is
        // zero.
        if ((!IsSet(m_dtmLastMastitisCase) || d - m_dtmLastMastitisCase > m_lngMastitisLapse)
            && (row ? row->addInfo1 : vb::NzDbl(RowValue(QStringLiteral("UseAddInfo1")))) == 0) {
            ++m_lngMastitisCowCase;
            m_dtmLastMastitisCase = d;
        }
    } else if (e == u'Q') {
        // CLng rounds halves to the even number, so a score of 2.5 becomes 2 and 3.5 becomes 4.
        m_lngBCSCurrent = vb::CLng(row ? row->score : RowValue(QStringLiteral("UseQtyPerDay")));
    } else if (e == u'2') {
        const vb::Variant checked = row ? row->checked : RowValue(QStringLiteral("UseChecked"));
        // A missing tick counts as done, so only an explicit false leaves the action open.
        const bool done = checked.IsNull() || checked.IsEmpty() || vb::CBool(checked);
        if (!done) {
            // The flag is raised for actions overdue or due by tomorrow. Date and comment are kept
            // for later ones too, and the last open action processed replaces those before it.
            if (d <= G("ProcessFertilityRecord").g_dtmToday + 1.0) m_blnVetActionRequired = true;
            m_dtmVetAction = d;
            m_strVetActionComment = row ? row->desc : vb::NzStr(RowValue(QStringLiteral("UseDesc")));
        }
    }
}
