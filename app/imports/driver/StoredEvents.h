#pragma once
// The events a data set held before an import, by animal, item and day, for
// the imports whose reader finds an animal on file without reading her
// events: an imported event that one of them already holds takes its number
// and is not written again.  A service is found by animal and day as well,
// since a file may name its bull otherwise than the data set does.
#include "platform/vb/Date.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace importevents {

class StoredEvents {
public:
    // One stored row; a semen event (stock type "ZI") is also found by day
    // alone.
    void Add(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate, bool blnSemen, std::int32_t lngUseID)
    {
        m_rows[lngLSID].push_back({lngDSID, dayOf(dtmDate), lngUseID, blnSemen, false});
    }
    bool HasAnimal(std::int32_t lngLSID) const { return m_rows.contains(lngLSID); }

    // The stored event of the animal, item and day that no imported event
    // has been given yet (the lowest number when there are several), marked
    // as given; 0 when there is none.
    std::int32_t Take(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate)
    {
        return take(lngLSID, dayOf(dtmDate), [lngDSID](const Row& r) { return r.dsid == lngDSID && !r.given; });
    }
    // A stored semen event of the animal on the day that no imported event
    // has been given yet (the lowest number first), marked as given; 0 when
    // there is none.
    std::int32_t TakeService(std::int32_t lngLSID, vb::Date dtmDate)
    {
        return take(lngLSID, dayOf(dtmDate), [](const Row& r) { return r.semen && !r.given; });
    }
    // Whether the animal holds an event of the item on the day.
    bool Holds(std::int32_t lngLSID, std::int32_t lngDSID, vb::Date dtmDate) const
    {
        const auto found = m_rows.constFind(lngLSID);
        if (found == m_rows.cend()) return false;
        const std::int64_t day = dayOf(dtmDate);
        for (const Row& r : found.value())
            if (r.dsid == lngDSID && r.day == day) return true;
        return false;
    }

private:
    struct Row {
        std::int32_t dsid;
        std::int64_t day;
        std::int32_t useID;
        bool semen;
        bool given;
    };
    static std::int64_t dayOf(vb::Date d) { return static_cast<std::int64_t>(vb::DateOnly(d).serial); }
    template <typename Wanted>
    std::int32_t take(std::int32_t lngLSID, std::int64_t day, const Wanted& wanted)
    {
        const auto found = m_rows.find(lngLSID);
        if (found == m_rows.end()) return 0;
        Row* best = nullptr;
        for (Row& r : found.value())
            if (r.day == day && wanted(r) && (!best || r.useID < best->useID)) best = &r;
        if (!best) return 0;
        best->given = true;
        return best->useID;
    }

    QHash<std::int32_t, std::vector<Row>> m_rows;
};

} // namespace importevents
