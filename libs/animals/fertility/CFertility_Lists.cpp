// The fertility lists and the fertility recordset the engine keeps on the
// global state object g for the report builders and the diary's reminders.
#include "libs/animals/fertility/CFertility.h"

#include "libs/animals/fertility/CFertility_Internal.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <memory>
#include <utility>

using namespace cfertility;

namespace {

using ListMember = AutoNew<vb::Dictionary> Declarations::*;

// Every list, in the order they are created.
const ListMember kAllLists[] = {
    &Declarations::g_dicNotSeenBulling, &Declarations::g_dicNotServed,      &Declarations::g_dicReturnList,
    &Declarations::g_dicDueForPD,       &Declarations::g_dicDueToDryByDue,  &Declarations::g_dicDueToDryByCalved,
    &Declarations::g_dicDueToCalve,     &Declarations::g_dicCalved,         &Declarations::g_dicDue,
    &Declarations::g_dicAssumedPDPlus,  &Declarations::g_dicNotInCalf,      &Declarations::g_dicFemaleBovines,
    &Declarations::g_dicVetActionRequired, &Declarations::g_dicEventAfterPDPlus};

// The list each report slot keeps, and the field of the animal's row that
// shows it (empty for lists without one).
struct SlotList {
    // Index into m_ReportSlots, whose inList flag for this slot decides whether the animal goes on
    // the list.
    int slot;
    ListMember list;
    const char* field;
    // When true, UpdateFertilityLists keeps the animal off the list unless m_blnDairy is set,
    // whatever the slot itself says.
    bool dairyOnly;
};
// Slot numbers have gaps because they index m_ReportSlots, not this table. Slot 15 is left out on
// purpose: its list holds a dictionary of events for each animal instead of a plain marker, so
// UpdateFertilityLists handles it separately.
const SlotList kSlotLists[] = {
    {1, &Declarations::g_dicNotSeenBulling, "NotBulling", true},
    {2, &Declarations::g_dicNotServed, "NotServed", true},
    {3, &Declarations::g_dicReturnList, "ReturnList", true},
    {4, &Declarations::g_dicDueForPD, "NotPD", true},
    {5, &Declarations::g_dicDueToDryByDue, "DueToDryDue", true},
    {6, &Declarations::g_dicDueToCalve, "DueToCalve", false},
    {9, &Declarations::g_dicDueToDryByCalved, "DueToDryCalved", true},
    {12, &Declarations::g_dicAssumedPDPlus, nullptr, true},
    {13, &Declarations::g_dicNotInCalf, nullptr, true},
    {14, &Declarations::g_dicVetActionRequired, nullptr, false},
};

// The lists an animal leaving the farm is taken off.
const ListMember kOffFarmLists[] = {
    &Declarations::g_dicNotSeenBulling, &Declarations::g_dicNotServed,     &Declarations::g_dicReturnList,
    &Declarations::g_dicDueForPD,       &Declarations::g_dicDueToDryByDue, &Declarations::g_dicDueToDryByCalved,
    &Declarations::g_dicDueToCalve,     &Declarations::g_dicAssumedPDPlus, &Declarations::g_dicNotInCalf,
    &Declarations::g_dicVetActionRequired, &Declarations::g_dicEventAfterPDPlus};

// Builds a recordset that lives only in memory, with no connection or source. Its columns are the
// row WriteFertilityRow fills, plus the Boolean report fields that UpdateFertilityLists sets.
std::shared_ptr<jet::ado::Recordset> NewFertilityRecordset()
{
    using namespace jet::ado;
    auto rs = std::make_shared<Recordset>();
    const std::pair<const char*, std::pair<DataTypeEnum, long>> fields[] = {
        {"LSIDNo", {adBigInt, 0}},       {"Eartag", {adVarChar, 20}},      {"Code", {adVarChar, 6}},
        {"Breed", {adVarChar, 5}},       {"LactNo", {adBigInt, 0}},        {"LCDate", {adDate, 0}},
        {"FSDate", {adDate, 0}},         {"LSDate", {adDate, 0}},          {"NoServes", {adBigInt, 0}},
        {"LHDate", {adDate, 0}},         {"PDDate", {adDate, 0}},          {"PDResult", {adVarChar, 1}},
        {"DryDate", {adDate, 0}},        {"DueDate", {adDate, 0}},         {"NotBulling", {adBoolean, 0}},
        {"NotServed", {adBoolean, 0}},   {"ReturnList", {adBoolean, 0}},   {"NotPD", {adBoolean, 0}},
        {"DueToDryDue", {adBoolean, 0}}, {"DueToDryCalved", {adBoolean, 0}}, {"DueToCalve", {adBoolean, 0}},
        {"LastLactNo", {adBigInt, 0}},   {"LastNoServes", {adBigInt, 0}},  {"PCDate", {adDate, 0}},
        {"LastFSDate", {adDate, 0}},     {"LastLSDate", {adDate, 0}},      {"LastDryDate", {adDate, 0}},
        {"InCalf100", {adBoolean, 0}},   {"Empty200", {adBoolean, 0}},     {"InCalf100Last", {adBoolean, 0}},
        {"Empty200Last", {adBoolean, 0}}};
    // The fields must all be appended before Open, since ADO takes no new fields on an open
    // recordset.
    for (const auto& [name, type] : fields) rs->Fields().Append(QString::fromLatin1(name), type.first, type.second);
    rs->Open(adOpenStatic, adLockOptimistic);
    return rs;
}

// Where each field the engine writes is in a fertility recordset: found by
// its name at the first write to that recordset (raising there as the look-up
// by name does), and kept while the recordset and its fields stay.
enum RowField {
    // These are cache slots for Placed, not column numbers, so their order need not follow the
    // recordset. kSlotListFields has to stay last: it is both the number of fixed slots and the
    // first slot of the report fields, which follow in kSlotLists order.
    kLSIDNo, kEarTag, kCode, kBreed, kLactNo, kLCDate, kFSDate, kLSDate, kNoServes, kLHDate, kPDDate, kPDResult,
    kDryDate, kDueDate, kLastLactNo, kLastNoServes, kPCDate, kLastDryDate, kLastFSDate, kLastLSDate, kInCalf100,
    kEmpty200, kInCalf100Last, kEmpty200Last, kSlotListFields
};

// Returns a field of the current row by position, looking its name up only once. The name is used
// only while the slot is still unknown, so a slot must always be passed with the same name; a
// second name for the same slot would silently give the first one's field.
jet::ado::Field Placed(const std::shared_ptr<jet::ado::Recordset>& rs, int slot, const char* name)
{
    struct Places {
        // Held weakly, so the cache does not keep a recordset alive after the engine has dropped
        // it.
        std::weak_ptr<jet::ado::Recordset> rs;
        long count = -1;
        std::array<int, kSlotListFields + std::size(kSlotLists)> at{};
    };
    thread_local Places places;
    const long count = rs->Fields().Count();
    // Ownership is compared in both directions, which tells a new recordset from an old one even
    // if it were created at the same address. A changed field count also drops the positions,
    // because they may have shifted.
    if (places.rs.owner_before(rs) || rs.owner_before(places.rs) || places.rs.expired() || places.count != count) {
        places.rs = rs;
        places.count = count;
        places.at.fill(-1);
    }
    int& at = places.at[static_cast<std::size_t>(slot)];
    if (at < 0) at = rs->Fields(QString::fromLatin1(name)).index();
    return rs->Fields(at);
}

} // namespace

// Can be called repeatedly: a list or recordset that already exists keeps its contents, and only
// what is absent is created. The report slots are set up again on each call.
void CFertility::SetUpReportsDictionaries()
{
    Declarations& g = G("SetUpReportsDictionaries");
    for (ListMember list : kAllLists)
        if (!(g.*list).isSet()) g.*list = std::make_shared<vb::Dictionary>();
    CreateReportSlots();
    if (!g.g_rsFertilityData) g.g_rsFertilityData = NewFertilityRecordset();
}

// Makes the map from animal to row number match the recordset, rebuilding it when the recordset is
// another one or the counts differ. Returns true only if each row has its own animal; with
// duplicates the map is smaller than the count, so the caller must search instead and the next
// call rebuilds again.
bool CFertility::SyncRowIndex(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const long count = rs->RecordCount();
    if (rs == m_rsRowsOf && static_cast<long>(m_rowIndex.size()) == count) return true;
    // Each row is numbered in the order it came; a row's position is its
    // number less the rows deleted before it.
    m_rsRowsOf = rs;
    m_rowIndex.clear();
    m_rowsDeleted.clear();
    // Rows added later carry on from here, so a number is not reused after a deletion and the
    // numbers stay in row order.
    m_nextRowNumber = count;
    const int idField = rs->Fields(QStringLiteral("LSIDNo")).index();
    for (long i = 0; i < count; ++i)
        m_rowIndex.emplace(vb::NzLng(rs->ValueAt(i, idField)), i);   // the first row of an animal counts
    return static_cast<long>(m_rowIndex.size()) == count;
}

// Deletes the animal's row, if it has one, without a full search where the row index can be relied
// on. When the index has no entry for the animal, that is taken as proof that there is no row.
void CFertility::RemoveFertilityRow()
{
    Declarations& g = G("InitialiseAnimal");
    const auto rs = g.g_rsFertilityData;
    if (!rs || rs->State() != jet::ado::adStateOpen) return;
    if (rs->RecordCount() == 0) {
        // Ties the index to the empty recordset, so that the next row WriteFertilityRow adds is
        // indexed at once.
        SyncRowIndex(rs);
        return;
    }
    // The animal's row through the row numbers kept; a search from the first
    // row when they do not hold for the recordset.
    bool found = false;
    long number = -1;
    if (SyncRowIndex(rs)) {
        const auto it = m_rowIndex.find(m_lngLSIDNo);
        if (it == m_rowIndex.end()) return;
        number = it->second;
        // m_rowsDeleted is kept sorted so this count is a binary search. For example, with rows 0
        // to 4 and row 1 deleted, row 3 has one deletion before it and sits at position 3 - 1 + 1
        // = 3, as ADO positions start at 1.
        const long before = static_cast<long>(
            std::lower_bound(m_rowsDeleted.begin(), m_rowsDeleted.end(), number) - m_rowsDeleted.begin());
        rs->setAbsolutePosition(number - before + 1);
        // Confirms that the row reached really is this animal's before anything is deleted. Equal
        // counts alone do not prove that the index still fits, and a mismatch leads to the search
        // below.
        found = vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value()) == m_lngLSIDNo;
    }
    if (!found) {
        rs->Find(QStringLiteral("LSIDNo = ") + QString::number(m_lngLSIDNo), 0, jet::ado::adSearchForward,
                 vb::Variant(static_cast<int>(jet::ado::adBookmarkFirst)));
        if (rs->EOF_()) return;
    }
    rs->Delete();
    rs->Update();
    // A row found by searching has no dependable number, so the index is given up and SyncRowIndex
    // rebuilds it next time.
    if (!found) {
        m_rsRowsOf = nullptr;
        return;
    }
    m_rowIndex.erase(m_lngLSIDNo);
    // Inserted in sorted place, which the binary search above depends on.
    m_rowsDeleted.insert(std::upper_bound(m_rowsDeleted.begin(), m_rowsDeleted.end(), number), number);
}

// Appends a new row without looking for an old one, so a row the animal already has must go first
// through RemoveFertilityRow. The new row stays current afterwards, and UpdateFertilityLists
// relies on that.
void CFertility::WriteFertilityRow()
{
    Declarations& g = G("UpdateFertilityStatus");
    if (!g.g_rsFertilityData) g.g_rsFertilityData = NewFertilityRecordset();
    const auto& data = g.g_rsFertilityData;
    auto& rs = *data;
    const auto field = [&](int slot, const char* name) { return Placed(data, slot, name); };
    // A calving date equal to the birth date stands for no calving and is written as date zero.
    const auto dateOrZero = [this](vb::Date d) { return d == m_dtmLSDoB ? vb::Variant(vb::Date()) : vb::Variant(d); };
    rs.AddNew();
    field(kLSIDNo, "LSIDNo") = vb::Variant(m_lngLSIDNo);
    field(kEarTag, "EarTag") = vb::Variant(m_strEarTag);
    field(kCode, "Code") = vb::Variant(m_strMgtCode);
    field(kBreed, "Breed") = vb::Variant(m_strBreed);
    field(kLactNo, "LactNo") = vb::Variant(m_lngLactNo);
    field(kLCDate, "LCDate") = dateOrZero(m_dtmLastCalved);
    field(kFSDate, "FSDate") = vb::Variant(m_dtmFirstServed);
    field(kLSDate, "LSDate") = vb::Variant(m_dtmLastServed);
    field(kNoServes, "NoServes") = vb::Variant(m_lngNoServes);
    field(kLHDate, "LHDate") = vb::Variant(m_dtmLastHeat);
    field(kPDDate, "PDDate") = vb::Variant(m_dtmPD);
    field(kPDResult, "PDResult") = vb::Variant(m_strPDResult);
    field(kDryDate, "DryDate") = vb::Variant(m_dtmDry);
    field(kDueDate, "DueDate") = vb::Variant(m_dtmDue);
    field(kLastLactNo, "LastLactNo") = vb::Variant(m_lngLastLactNo);
    field(kLastNoServes, "LastNoServes") = vb::Variant(m_lngLastNoServes);
    field(kPCDate, "PCDate") = dateOrZero(m_dtmPreviousCalved);
    field(kLastDryDate, "LastDryDate") = vb::Variant(m_dtmLastDry);
    field(kLastFSDate, "LastFSDate") = vb::Variant(m_dtmLastFirstServed);
    field(kLastLSDate, "LastLSDate") = vb::Variant(m_dtmLastLastServed);
    field(kInCalf100, "InCalf100") = vb::Variant(m_blnInCalf100);
    field(kEmpty200, "Empty200") = vb::Variant(m_blnEmpty200);
    field(kInCalf100Last, "InCalf100Last") = vb::Variant(m_blnInCalf100Last);
    field(kEmpty200Last, "Empty200Last") = vb::Variant(m_blnEmpty200Last);
    rs.Update();
    // The index is extended only if it already describes this recordset; otherwise the next
    // SyncRowIndex builds it. For an animal already indexed the emplace changes nothing, and the
    // count mismatch then forces a rebuild.
    if (m_rsRowsOf == g.g_rsFertilityData) m_rowIndex.emplace(m_lngLSIDNo, m_nextRowNumber++);
}

// Brings the lists and the report fields into line with m_ReportSlots. It writes to whichever row
// is current and does not look for the animal, so it has to run while the animal's row is the
// current one.
void CFertility::UpdateFertilityLists()
{
    Declarations& g = G("UpdateFertilityStatus");
    auto& rs = *g.g_rsFertilityData;
    const vb::Variant key(m_lngLSIDNo);
    // Moves on for every entry of kSlotLists, including those without a field, so that each entry
    // keeps the same cache slot in Placed.
    int place = kSlotListFields;
    for (const SlotList& s : kSlotLists) {
        const bool belongs = (s.dairyOnly ? m_blnDairy : true) && m_ReportSlots[s.slot].inList;
        if (s.field) Placed(g.g_rsFertilityData, place, s.field) = vb::Variant(belongs);
        ++place;
        vb::Dictionary& list = *(g.*s.list);
        // Only a change of membership touches the list, so an animal that stays on keeps its entry
        // and its place. The zero item is just a marker; the key is what counts.
        const bool onList = list.Exists(key);
        if (onList && !belongs)
            list.Remove(key);
        else if (!onList && belongs)
            list.Add(key, vb::Variant(std::int16_t(0)));
    }
    // Unexpected events after a positive PD: the item is the engine's own
    // dictionary of them.
    vb::Dictionary& events = *g.g_dicEventAfterPDPlus;
    const bool any = m_dicUEAfterPDPlus->Count() > 0;
    // An animal already listed is refreshed or taken off whatever slot 15 says; the slot matters
    // only for a first entry. Removing before adding replaces the old dictionary with the current
    // one.
    if (events.Exists(key)) {
        events.Remove(key);
        if (any) events.Add(key, vb::Variant(m_dicUEAfterPDPlus));
    } else if (m_ReportSlots[15].inList && any) {
        events.Add(key, vb::Variant(m_dicUEAfterPDPlus));
    }
    rs.Update();
}

// Records a female with a positive number in g_dicFemaleBovines; others are passed over.
void CFertility::UpdateFemaleAnimals()
{
    if (m_lngLSIDNo <= 0 || m_strSexReal != QLatin1String("F")) return;
    Declarations& g = G("UpdateFemaleAnimals");
    // Raises Visual Basic's division by zero error explicitly, since a floating-point division in
    // C++ would give infinity instead.
    if (g.g_sngMonthsFactor == 0) throw vb::Error(11, QStringLiteral("CFertility.UpdateFemaleAnimals"));
    // Part months are dropped: with a factor of 30.5, 100 days give 3.27 and so 3 months.
    const std::int32_t ageMonths =
        static_cast<std::int32_t>(std::trunc(WholeDays(m_dtmLSDoB, m_dtmToday) / double(g.g_sngMonthsFactor)));
    // Element 0 is left empty so that the values start at 1: calvings, dry date, positive PD date,
    // first service, age in months, birth date and type. The PD date is zero unless the last
    // result was positive.
    g.g_dicFemaleBovines->Add(
        vb::Variant(m_lngLSIDNo),
        vb::Variant(vb::VariantArray{vb::Variant(), m_vntCalvings, vb::Variant(m_dtmDry),
                                     vb::Variant(m_strPDResult == QLatin1String("+") ? m_dtmPD : vb::Date()),
                                     vb::Variant(m_dtmFirstServed), vb::Variant(ageMonths), vb::Variant(m_dtmLSDoB),
                                     vb::Variant(m_strLSIDType)}));
}

// Clears the status and takes the animal off the lists in kOffFarmLists. Its entries in
// g_dicCalved, g_dicDue and g_dicFemaleBovines are not touched here.
void CFertility::RemoveOffFarmAnimal()
{
    m_lngFertilityLevel = 0;
    m_strFertilityStatus.clear();
    // The level and status above are cleared in any case; the lists matter only when reports are
    // being kept.
    if (!m_blnFertilityReports) return;
    Declarations& g = G("RemoveOffFarmAnimal");
    const vb::Variant key(m_lngLSIDNo);
    // The unexpected events after PD+ go too, since the animal is no longer here.
    for (ListMember list : kOffFarmLists) {
        vb::Dictionary& d = *(g.*list);
        if (d.Exists(key)) d.Remove(key);
    }
}
