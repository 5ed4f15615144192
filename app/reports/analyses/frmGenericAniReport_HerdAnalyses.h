#pragma once
// What the report screen's service, milk and score analyses share: the
// stage-score table the score analyses keep on the form, and small helpers
// over the form's controls and column map.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/AnalysisCharts.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/ui/API_Calls.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

struct frmGenericAniReport::StageScores {
    Xav_Functions_Vorlen::StageScoreTable table;
};

namespace analyses {

// The busy pointer over the program and the screen's chart, and the
// screen's window frozen, for the scope's life; all put back on every way out.
class Rebuilding {
public:
    explicit Rebuilding(frmGenericAniReport& f);
    ~Rebuilding();
    Rebuilding(const Rebuilding&) = delete;
    Rebuilding& operator=(const Rebuilding&) = delete;

private:
    frmGenericAniReport& m_form;
    AnalysisCharts::BusyPointer m_busy;
    API_Calls::LockedWindowGuard m_frozen;
};

// The key of the tab selected in the view tabs ("" when none).
QString SelectedTabKey(const frmGenericAniReport& f);
// strKey, or the selected tab's key when it is empty.
QString ResolveKey(const frmGenericAniReport& f, const QString& strKey);
// Refills the report object's column map with the names in column order.
void FillColumnMap(frmGenericAniReport& f, std::initializer_list<const char*> names);
// The column of a name in the column map.
long Col(const frmGenericAniReport& f, const char* name);
// Both charts reset to the grid holder's width less 240 and height less 320,
// the second chart hidden.
void ResetCharts(frmGenericAniReport& f);
// One chart so reset.
void ResetAnalysisChart(frmGenericAniReport& f, chart::MSChart& c);
// The drill-down total line: from the first visible column on, "Total of n
// Animal(s)" and the extra text, joined by tabs.
QString TotalLine(const frmGenericAniReport& f, long lngAnimals, const QString& strExtra = QString());
// Moves to a grid cell and sets its alignment.
void SetCell(forms::FlexGrid& grid, long row, long col, long alignment);
// A detail of an animal line (item i, from 1), "" when missing.
QString AnimalItem(const vb::DictionaryPtr& lines, std::int32_t lngLSID, int i);
// The label of the filter panel (1 to 7).
forms::Label* FilterLabel(frmGenericAniReport& f, int n);
// Shows the list grid and hides both charts (unless a tab is being visited by code).
void ShowListGrid(frmGenericAniReport& f);
// Sets a heading cell: text, width and alignment.
void Heading(frmGenericAniReport& f, long row, const char* name, long width, const QString& text, long alignment);
// The grid cleared to its fixed rows and one empty row, every column hidden.
void ClearListGrid(frmGenericAniReport& f, long lngFixedRows);
// Writes a row of cells at the next grid row (adding a row when needed).
void WriteRow(frmGenericAniReport& f, long& lngNextRow, const std::vector<QString>& cells);

} // namespace analyses
