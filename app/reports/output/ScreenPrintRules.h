#pragma once
// The rules of the report screen's print that depend on nothing but the
// report code and a few facts about the screen: which grid designer prints a
// list report and with which settings in which order, and the column-by-column
// width adjustments of the printed grids.  The screen gathers the facts; these
// functions only decide, so every code's row can be checked without a screen.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace screenprint {

// The column map of the report (name to grid column); nullopt for a name the
// map does not hold.
using ColumnLookup = std::function<std::optional<long>(const QString& name)>;
// The present width of a grid column in twips.
using ColumnWidth = std::function<long(long col)>;

// What the width adjustments of a code depend on.
struct WidthFacts {
    QString code;               // report code
    QString tabKey;             // key of the selected view tab
    ColumnLookup column;        // the report's column map
    ColumnWidth width;          // widths of the grid printed
    long columnCount = 0;       // columns of the grid printed
    bool longTags = false;      // electronic tags longer than 14 characters
    QString lsType;             // livestock type ("B..." cattle)
    bool lrecCode3 = false;     // "LREC" with the code-3 item chosen
    bool hhaOtherEvent = false; // the chosen event's fixed code is not "L" nor "Z"
    QString homeCountry;        // "I" or another
    bool viewComment = false;   // "View Comment" ticked
};

// The computed width-adjustment list of the code: one whole number per column
// from 0, joined by commas; a column that no rule names (or whose rule names a
// column the map does not hold) gets 0.  Empty for a code with no rules.
QString WidthAdjustFor(const WidthFacts& f);

// One setting made on a designer, in order: a property with its value, or a
// call without one (the orientations).
struct Setting {
    QString name;
    vb::Variant value;
    QString text() const { return value.IsEmpty() ? QString() : vb::CStr(value); }
    bool operator==(const Setting& o) const { return name == o.name && text() == o.text(); }
};

// How the print of one code (and view) is made.  The value of "HeaderLines"
// stands for the header lines built, and "WidthAdjust" of a computed row for
// the computed list.
struct GridPlan {
    QString designer;            // "rptGenericReport", "rptGenericFlexReport"; empty: no grid print
    QString grid;                // "msgReport" or "flexReport"
    std::vector<Setting> settings;
    bool hides = false;          // the screen hides itself after showing the preview
    // Rendered as "Name=value; Name; ..." for tests and logs.
    QString describe() const;
};

// What the grid print settings depend on besides the code.
struct GridFacts {
    QString code;
    QString tabKey;              // selected view tab
    QString view;                // current analysis view
    long msgReportCols = 0;      // columns of msgReport ("SFGN")
    bool lrecCode3 = false;
    bool smedWide = false;       // "SMED": flock not kept as diary records, or both styles with all types
    bool hhaOtherEvent = false;
    bool maconCaseC = false;     // the contribution drill-down's case type is "C"
    QString homeCountry;
    bool viewComment = false;
    bool gpmAllGroups = false;   // "GPM" with its group combo on the all item
    long groupSortCol = 0, headerIndCol = 0;
    QString computedWidths;      // the computed list, used where a row says so
};

// The grid designer and its settings for the code, or an empty designer when
// the code (with its tab or view) prints no grid.
GridPlan GridPlanFor(const GridFacts& f);

// The codes the print dispatcher knows (a code outside it is an unknown
// report type).
bool IsPrintableCode(const QString& code);

} // namespace screenprint
