#pragma once
// The e-mail status window (EmailPUserInterface) from outside its own files.

// Makes the communications run show its progress in this window.
void EmailPUserInterfaceRegister();
