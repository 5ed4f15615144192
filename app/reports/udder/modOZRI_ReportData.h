#pragma once
// The reading halves of the udder-health list reports: each opens the report
// recordset from the working table TEMP_OZRI_TABLE<g_strPCID> that an engine
// run left behind, so that the lists can be read again (and tested) without
// a run.
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

namespace modOZRI_Indices::detail {

// The working table of this computer.
QString WorkingTable();
// A saved query's or table's name as a statement reads it: letters, digits,
// "_" and blanks only, else an error in the program's words.
QString PlainObjectName(const QString& strName);
// The filter of the individual cell-count list: month 0, the two ranges and
// the infection code (checked and quoted).
QString CellCountFilter(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF);
// The cows of a saved selection copied into a table of this computer
// (TEMP_OZRI_SEL<g_strPCID>) for one run, so that the selection is worked out
// once for the herd loop and the list; the table is dropped however the run
// ends.  It holds the columns the herd loop reads and those the list names;
// with blnColumnsAlone only those are worked out (the selection's statement
// without the other columns and the joins only they read), where the
// statement can be read so.
class SelectionCopy {
public:
    SelectionCopy(const QString& strAniSelectQuery, const QStringList& listColumns, bool blnColumnsAlone = false);
    ~SelectionCopy();
    SelectionCopy(const SelectionCopy&) = delete;
    SelectionCopy& operator=(const SelectionCopy&) = delete;
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};
// The individual cell-count list (25 columns) of the working table's month 0.
jet::RecordsetPtr OpenISCCReport(const QString& strAniSelectQuery, const QString& strLactNoRange,
                                 const QString& strDiMRange, const QString& strCurrentINF);
// The drying-off list (29 columns) of the cows of strFertilityTable.
jet::RecordsetPtr OpenDOLRReport(vb::Date dtmRecDate, const QString& strAniSelectQuery,
                                 const QString& strFertilityTable);

} // namespace modOZRI_Indices::detail
