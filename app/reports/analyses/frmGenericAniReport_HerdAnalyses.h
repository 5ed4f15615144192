#pragma once
// What the report screen's service, milk and score analyses share: the
// stage-score table the score analyses keep on the form, and small helpers
// over the form's controls and column map.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/AnalysisCharts.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/ui/API_Calls.h"
#include "platform/jet/ado/Recordset.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <unordered_map>

struct frmGenericAniReport::StageScores {
    Xav_Functions_Vorlen::StageScoreTable table;
    // The score records of the loaded data, read at the first view that
    // lists them and kept until the data is loaded again.
    struct Records;
    std::shared_ptr<Records> records;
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

// Reads fields of a recordset's current row, each field looked up once (by
// the name's literal) and then read at whatever row the recordset is on.
class RowFields {
public:
    explicit RowFields(const std::shared_ptr<jet::ado::Recordset>& rs) : m_rs(rs) {}
    vb::Variant operator()(const char* name)
    {
        auto it = m_fields.find(name);
        if (it == m_fields.end()) it = m_fields.emplace(name, m_rs->Fields(QString::fromLatin1(name))).first;
        return it->second.Value();
    }

private:
    std::shared_ptr<jet::ado::Recordset> m_rs;
    std::unordered_map<const char*, jet::ado::Field> m_fields;
};

// The key of the tab selected in the view tabs ("" when none).
QString SelectedTabKey(const frmGenericAniReport& f);
// The lactation range chosen in cboADOEvent1 (the fertility analyses'
// lactation box), "" for its all item: every lactation.
QString LactationChoice(const frmGenericAniReport& f);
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
// A list's heading cells on the top row: column name, width, text, alignment.
struct ListHeading {
    const char* key;
    long width;
    const char* text;
    long alignment;
};
template <std::size_t N>
void Headings(frmGenericAniReport& f, const ListHeading (&headings)[N])
{
    for (const ListHeading& h : headings) Heading(f, 0, h.key, h.width, QString::fromLatin1(h.text), h.alignment);
}
// The grid cleared to its fixed rows and one empty row, every column hidden.
void ClearListGrid(frmGenericAniReport& f, long lngFixedRows);
// A drill-down list row: the cells go into the empty first row while
// blnFirst is set (which clears it), and are added below it afterwards.
void AddListRow(forms::FlexGrid& grid, long lngFirstRow, bool& blnFirst, const std::vector<QString>& cells);
// Writes a row of cells at the next grid row (adding a row when needed).
void WriteRow(frmGenericAniReport& f, long& lngNextRow, const std::vector<QString>& cells);

} // namespace analyses
