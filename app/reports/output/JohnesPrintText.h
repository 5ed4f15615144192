#pragma once
// The texts the Johne's disease reports print besides their grid or chart:
// the colour table of the test statuses, the interpretation notes at the end
// and the herd summary block beside the heading.
#include "platform/vb/Collections.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace johnesprint {

// The rich-text colour table of the report code ("JHSG" five colours: 1
// positive, 2 uncertain, 3 negative, 4 unknown, 5 provisionally positive; the
// lists three and pure red as 4).  dicColours: status key ("POSITIVE_TEXT"
// ...) to an array of red, green and blue; a missing status counts as black.
QString ColourTable(const QString& code, const vb::DictionaryPtr& dicColours);

// The thirteen lines of interpretation notes that close the lists.
QStringList InterpretationFooter();

// The herd summary block of "JHSF" (on the grid) or "JHSG" (on the chart):
// label and value items, the "\SPLIT" between the two columns and the
// "\SIZES" of the boxes.  values: index 1 bulk value, 2 bulk result, 3 test
// date, 5 on the percentages by status (index 0 and 4 unused; missing ones
// print empty).  Empty for other codes.
QStringList HerdSummaryBlock(const QString& code, const std::vector<QString>& values);

} // namespace johnesprint
