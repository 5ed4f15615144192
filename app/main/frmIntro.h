#pragma once
// The main screen.
namespace xavora {

// Shows the main screen over the open data set.
void ShowMainScreen();

} // namespace xavora
