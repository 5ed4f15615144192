#pragma once
// The fonts the forms and reports were designed with, and the installed fonts
// of matching metrics that stand in for them.  Every width in twips was laid
// out for "MS Sans Serif" 8.25 pt; an unmapped family would fall to a wider
// face and cut the captions short.  The table is the one place that says which
// face draws which design font: controls, dialogs, grids, rich text and
// reports all ask for the design's names and get these faces.
#include <QFont>
#include <QString>
#include <utility>
#include <vector>

namespace forms {

// design family -> installed family, in the order of the table.
const std::vector<std::pair<QString, QString>>& DesignFontMap();
// The installed family that draws `designFamily` (itself when it is not mapped).
QString InstalledFamily(const QString& designFamily);
// The design's default font: "MS Sans Serif" 8.25 pt.
QFont DesignDefaultFont();
// Makes the table take effect for the whole program (font substitutions and
// the application's default font).  Safe to call again; the form layer calls
// it when the first form or report is made.
void UseDesignFonts();

} // namespace forms
