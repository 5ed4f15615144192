#pragma once
// The automatic update window from outside its own files.

// Makes the program's timers show this window: the update timer in mode 0,
// the shut-down watch in mode 1.
void frmAutomaticUpdateRegister();
