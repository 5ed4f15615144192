#pragma once
// What a transfer in may bring besides data: the message file
// "Orvex.TranIn.message" (a message to show, and an "EXECUTE:" program) and
// the command file "dothing.txt", in the program folder.  Programs and
// commands are carried out only when the file that names them carries the
// makers' signature (its name + ".sig" beside it) and the program lies in the
// update folder; any other is removed unrun and logged, and the message text
// alone is shown.
#include <QString>

namespace forms { class Form; }

namespace TranInMessage {

// Moves the message and command files (with their signatures) that an
// extraction left in the extract area into the program folder, replacing
// older ones.
void TakeFromExtractArea();

// Carries out the message and the command; the message box is owned by owner
// (none: over the last form).  True when the command asked the program to end
// after starting it (the caller ends the program).
bool RunTranInMessage(forms::Form* owner = nullptr);

} // namespace TranInMessage
