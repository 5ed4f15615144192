#pragma once
// A small table of numbered slots kept up to date from an animal's events:
// each slot has a level raised by the kind of event, dates set from the
// events' dates, and an active flag worked out from both.
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <map>

namespace Animal_Functions {

// One slot.  A zero date counts as not set.
struct EventSlot {
    std::int32_t lngLevel = 0;
    vb::Date dtmFirst;
    vb::Date dtmSecond;
    vb::Date dtmSlot;
    bool blnActive = false;
};
// Slot number to slot; the rules know slots 1 to 13.
using EventSlotTable = std::map<std::int32_t, EventSlot>;

// Raises each slot's level by the kind of event (a negative pregnancy
// diagnosis, "P" with sub-type "-", lowers levels 4 and 5 to 3 instead).
void RaiseSlotLevels(EventSlotTable& dicSlots, const QString& strEventLetter, const QString& strSubType);

// Sets each slot's date from the event's date (vntSecondDate is not used).
void SetSlotDates(EventSlotTable& dicSlots, const QString& strEventLetter, const vb::Variant& vntEventDate,
                  const vb::Variant& vntSecondDate = vb::Variant());

// Works out which slots are active from their levels and dates and the
// dates A to E, the flag F and the numbers G and H.
void SetSlotActiveFlags(EventSlotTable& dicSlots, vb::Date dtmA, vb::Date dtmB, vb::Date dtmC, vb::Date dtmD,
                        vb::Date dtmE, bool blnF, std::int32_t lngG, std::int32_t lngH);

} // namespace Animal_Functions
