#pragma once
// A file the program wrote for the user (a list of rejected items, a report
// of errors), opened in the desktop's program for it.  When nothing opens
// it, the user is told the file that holds it, so that asking to see it is
// never met by nothing at all.
#include <QString>

#include <functional>

namespace forms {
class Form;
}

namespace ui {

// Opens the file; when no program opens it, tells the user ("No program
// could be started to show <what>.  They are in the file <path>.") in a box
// over owner.  Whether anything opened it.
bool ShowFileToUser(const QString& path, const QString& what, forms::Form* owner = nullptr);

// How files are opened: the desktop's program for each unless replaced
// (tests), giving whether anything opened the file; an empty function puts
// the desktop back.
void SetFileViewer(std::function<bool(const QString& path)> viewer);

} // namespace ui
