#pragma once
// The program's own message box, reached from outside the box's own
// files.
#include <QString>

namespace forms { class Form; }

// Shows the message box modally over owner with its title line in its own
// colour, the form caption, a button set (0 OK ... 5 Retry Cancel, as the
// message box's) and a picture (16, 32, 48 or 64); the button pressed.
int ShowProgramMessage(const QString& strMessage, const QString& strTitle, long lngTitleColour,
                       const QString& strFormCaption, int intButtonSet, int intPicture, forms::Form* owner = nullptr);
