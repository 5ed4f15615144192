#pragma once
// The form tables of resizeRules are written as rows of this file's small
// vocabulary: the switches MX MY RX RY CX CY, the divisors, the hooks, the
// priority, and the program flavour a row belongs to.  RunRuleTable gives
// them to the form's resizer: pass 1 the ghost frames and InitResize, any
// other pass the rows, each condition read from g just before its row.
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace forms { class Form; }

namespace ulvshared::layout {

enum RuleSwitch : unsigned { NoSwitch = 0, MX = 1, MY = 2, RX = 4, RY = 8, CX = 16, CY = 32 };

// When a row or a ghost frame is given.
enum class Condition {
    Always,
    Xavora,            // conXavora set
    Pemble,            // conPemble set
    TOVIK,             // conTOVIK set
    DB,                // the flavour-7 flag set
    MERIVO,            // conMERIVO set
    OrvexWithoutMods,  // conOrvex set and conOrvexMods not set
    HomeCountryI,      // g_strHomeCountry is "I" (Northern Ireland), case and all
    HomeCountryNotI,   // g_strHomeCountry is anything else, empty included
};

struct GhostRow {
    const char16_t* frame;
    std::int16_t ghostMethod = 1;
    const char16_t* extendBelow = u"";
    const char16_t* overrideContainer = u"";
    Condition when = Condition::Always;
};

struct RuleRow {
    const char16_t* name;
    unsigned rule = NoSwitch;
    std::int16_t divisorX = 1;
    std::int16_t divisorY = 1;
    const char16_t* hookX = u"";
    const char16_t* hookY = u"";
    std::int16_t priority = 0;
    Condition when = Condition::Always;
};

constexpr RuleRow Row(const char16_t* name, unsigned rule, std::int16_t divisorX = 1,
                      std::int16_t divisorY = 1, const char16_t* hookX = u"",
                      const char16_t* hookY = u"", std::int16_t priority = 0)
{
    return RuleRow{name, rule, divisorX, divisorY, hookX, hookY, priority, Condition::Always};
}

// A row given only when its condition holds.
constexpr RuleRow Only(Condition when, RuleRow row)
{
    row.when = when;
    return row;
}

constexpr GhostRow Ghost(const char16_t* frame, const char16_t* overrideContainer = u"")
{
    return GhostRow{frame, 1, u"", overrideContainer, Condition::Always};
}

// A ghost frame with its method and the control whose bottom edge it reaches
// down to (no container given: the ghost goes on the form itself).
constexpr GhostRow GhostBelow(const char16_t* frame, std::int16_t ghostMethod,
                              const char16_t* extendBelow)
{
    return GhostRow{frame, ghostMethod, extendBelow, u"", Condition::Always};
}

// Whether a condition holds now (the flags and the home country of g read
// afresh; Always reads nothing).
bool Holds(Condition when);

// Pass 1 (iprocess 1): the ghost frames in order, then InitResize.  Any other
// pass: the rows in order.  The form's resizer is fetched afresh for every call.
void RunRuleTable(forms::Form& objform, std::int16_t iprocess,
                  std::initializer_list<GhostRow> ghosts, std::initializer_list<RuleRow> rows);

} // namespace ulvshared::layout
