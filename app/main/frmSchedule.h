#pragma once
// The diary.
namespace forms { class Form; }

namespace xavora {

// Shows the diary over the owner (the main screen).
void ShowSchedule(forms::Form* owner);

} // namespace xavora
