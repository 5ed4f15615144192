/*
 * Passes what the user does on a graph to the screen by calling the screen's handler for it. An
 * event nobody listens to is skipped, since calling an empty std::function would throw.
 */
#include "app/ui/SimpleGraphsHelper.h"

void SimpleGraphsHelper::RE_graphclicked(std::int16_t& iSection)
{
    if (graphclicked)
        graphclicked(iSection);
}

// The handler gets a local number by reference, so a change it makes to the section does not reach
// the caller.
void SimpleGraphsHelper::RE_graphclicked(const vb::Variant& sectionTag)
{
    std::int16_t section = vb::CInt(sectionTag);
    RE_graphclicked(section);
}

void SimpleGraphsHelper::RE_subTitleclicked()
{
    if (subTitleclicked)
        subTitleclicked();
}

void SimpleGraphsHelper::RE_Titleclicked()
{
    if (Titleclicked)
        Titleclicked();
}

void SimpleGraphsHelper::RE_CurrentAnswerclicked()
{
    if (CurrentAnswerclicked)
        CurrentAnswerclicked();
}
