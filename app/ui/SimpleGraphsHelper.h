#pragma once
// SimpleGraphsHelper: one object per graph.  The screen showing the graph
// makes it, hands it to the graph as its helper and listens to its events;
// the graph calls the RE_ members when the user double-clicks a part of it,
// and each raises one event to the screen and does nothing else.
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <cstdint>
#include <functional>

class SimpleGraphsHelper : public vb::Object {
public:
    // Events, in their declared order.
    std::function<void(std::int16_t& iSection)> graphclicked;
    std::function<void()> subTitleclicked;
    std::function<void()> Titleclicked;
    std::function<void()> CurrentAnswerclicked;

    void RE_graphclicked(std::int16_t& iSection);
    // The section's tag text as the graph passes it, converted to the number
    // (error 13 when it is not one).
    void RE_graphclicked(const vb::Variant& sectionTag);
    void RE_subTitleclicked();
    void RE_Titleclicked();
    void RE_CurrentAnswerclicked();
};
