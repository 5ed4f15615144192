// The calves at foot report: the calves of the selected suckler cows born
// since each cow's last calving (or since her last weaning), one row per
// calf grouped by cow, with weights, gain, sire and foster marks.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <iterator>

namespace {

// Gathers the calves of a set of cows and lays them out as a grid. GetCalvesAtFootData stores a
// cow query and a calf query built on it, passes both names to the progeny summary and keeps the
// resulting recordset and average line in members. FormatCalvesAtFootReport then maps the keys
// below to grid columns, heads and sizes the shown ones, marks foster rows and sets up sorting, so
// the data has to be fetched first. FormatCalvesAtFootReport2 switches between the two age
// columns.
const char* const kCalvesAtFootKeys[] = {
    "LSIDNo",     "LCNo",       "CowLSIDNo",  "CowCode",   "CowCodeSort", "CI",        "Sex",       "DoB",
    "DoBSort",    "AgeInDays",  "AgeInMonths", "AgeSort",  "CalfEarTag",  "CalfEarSort", "BirthWeight", "Wt100",
    "Wt200",      "Wt300",      "Wt400",      "Wt500",     "CurWeight",   "DLWG",      "Grade",     "KO",
    "Sire",       "DS",         "NS",         "DW",        "FosterCol",   "PedNo",     "Comment"};

// The stored animal query of candidate calves: a plain name of a query or
// table of the open data set, never SQL.
void requireCalvesQuery(jet::Database& db, const QString& name)
{
    // The name is joined into the calf SQL without brackets, so it is held to letters, digits and
    // underscores: Calves_12 passes, while "Calves 12" fails on its space.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    bool known = plain.match(name).hasMatch();
    // A table match settles it; the stored queries are searched, ignoring case, when no table has
    // the name.
    if (known && !db.TableExists(name)) {
        known = false;
        for (long i = 0; i < db.QueryDefs().Count(); ++i)
            if (db.QueryDefs().Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) known = true;
    }
    if (!known)
        vb::Raise(5, QStringLiteral("CReports.GetCalvesAtFootData"), QStringLiteral("Invalid animal query: ") + name);
}

// Removes this computer's three working queries, whichever way the data call ends.
struct CalvesAtFootQueries {
    // GetCalvesAtFootData fills these by position in a braced list, so their order must match it.
    // Each name ends in g_strPCID, which keeps computers sharing the database off each other's
    // queries.
    QString calves, cows, sub;
    void drop() const
    {
        if (!ulvanimals::DAO_ADO) return;
        ulvanimals::DAO_ADO->DBDeleteTempQuery(calves);
        ulvanimals::DAO_ADO->DBDeleteTempQuery(cows);
        ulvanimals::DAO_ADO->DBDeleteTempQuery(sub);
    }
    // Runs on the normal return, on the early return after a failed summary and when an error
    // unwinds the call.
    ~CalvesAtFootQueries() { drop(); }
};

} // namespace

// Stores the cow query, then the calf query that joins to it, and has GetProgenySummary fill
// m_rsADORptData from the two. Missing shared objects raise error 91 and a bad sAnimalQuery raises
// error 5, both before any working query is made.
void CReports::GetCalvesAtFootData(const QString& sAnimalQuery, const QString& sEarTag, const QString& sLSIDType,
                                   std::int32_t lGroup, const QString& sPartGroupName, const QString& sLactRange,
                                   vb::Date dtmLastCalvedFrom, vb::Date dtmLastCalvedTo, bool bIncAtFoot)
{
    if (!ulvanimals::g || !ulvanimals::g->DBDll || !ulvanimals::pf || !ulvanimals::DAO_ADO)
        vb::Raise(91, QStringLiteral("CReports.GetCalvesAtFootData"));
    Declarations& g = *ulvanimals::g;
    jet::Database& db = *g.DBDll;
    requireCalvesQuery(db, sAnimalQuery);
    const CalvesAtFootQueries temp{QStringLiteral("TEMP_CALF_Q") + g.g_strPCID, QStringLiteral("TEMP_COW_Q") + g.g_strPCID,
                                   QStringLiteral("TEMP_COW_SUBQ") + g.g_strPCID};
    // Queries left by a run that ended early would still hold these names, and CreateQueryDef
    // needs them free.
    temp.drop();

    {
        clsAniSelectSQL cows;
        auto& sel = *cows.Selection;
        if (!sEarTag.isEmpty()) sel.EarTag = sEarTag;
        sel.LSIDType = sLSIDType;
        sel.Group = lGroup;
        sel.PartGroupName = sPartGroupName;
        sel.LactRange(sLactRange);
        sel.RealSex = QStringLiteral("F");
        auto shortDate = [](vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")); };
        // A zero date means no limit, and each end is tested alone, so the range may be open on
        // either side.
        if (dtmLastCalvedFrom.serial > 0) sel.LastCalvedFrom = shortDate(dtmLastCalvedFrom);
        if (dtmLastCalvedTo.serial > 0) sel.LastCalvedTo = shortDate(dtmLastCalvedTo);
        sel.Status = ASL_ALIVE;
        // The calf SQL below reads CowQ.LastCalvedDate and CowQ.LastWeanedDate, so both dates have
        // to be asked for here.
        cows.Returns->LactNo = true;
        cows.Returns->LastCalved = true;
        cows.Returns->LastWeaned = true;
        cows.SubQueryName = temp.sub;
        db.CreateQueryDef(temp.cows, cows.sql());
    }

    // The joins are outer, but the Is Not Null test drops calves whose dam is not among the chosen
    // cows. A calf must be born on or after the cow's last calving; one with a Usage record
    // against a Deadstock row marked 'F' gets six months' grace, so for a September calving it
    // counts from March. FDate serves only as a yes or no. CowCodeSort pads the code so that text
    // order follows number order: 42 becomes A000042 and sorts before A000117.
    QString sql = QStringLiteral(
        "SELECT Q.*, Cow.LSIDNo AS CowLSID, Cow.LSEarTag AS CowEarTag, CET.EarTagSort AS CowEarTagSort, "
        "Cow.LSMgtCode AS CowCode, 'A' & right('000000' & Cow.LSMgtCode, 6) AS CowCodeSort, Cow.LSDOB AS CowDOB "
        "FROM ((((") + sAnimalQuery + QStringLiteral(" AS Q LEFT JOIN Livestock ON Q.XLSIDNo = Livestock.LSIDNo) "
        "LEFT JOIN ") + temp.cows + QStringLiteral(" AS CowQ ON Livestock.LSDamID = CowQ.XLSIDNo) "
        "LEFT JOIN Livestock AS Cow ON CowQ.XLSIDNo = Cow.LSIDNo) "
        "LEFT JOIN (SELECT Usage.UseLSID AS XLSID, Last(Usage.UseDate) AS FDate FROM Usage INNER JOIN Deadstock "
        "ON Usage.UseDSID = Deadstock.DSIDNo WHERE Deadstock.DSFixed = 'F' GROUP BY Usage.UseLSID) AS UseFoster "
        "ON Livestock.LSIDNo = UseFoster.XLSID) ") +
        ulvanimals::pf->EarTagSortJoin(QStringLiteral("Cow"), QStringLiteral("B"), false, QStringLiteral("CET")) +
        QStringLiteral(" WHERE (Cow.LSIDNo Is Not Null) AND (Livestock.LSDOB >= IIf(UseFoster.FDate Is Null, "
                       "CowQ.LastCalvedDate, DateAdd('m', -6, CowQ.LastCalvedDate)))");
    // Joining '' turns a Null date into blank text, so a cow never weaned passes. If she calved in
    // March and weaned in October, a calf born in March is now left out; if her last weaning came
    // before that calving, it stays.
    if (bIncAtFoot)
        sql += QStringLiteral(" AND ((CowQ.LastWeanedDate & '') = '' OR Livestock.LSDOB >= CowQ.LastWeanedDate)");
    db.CreateQueryDef(temp.calves, sql);

    CAniReports progeny;
    // Kept apart from m_strTotalLine until the summary is known to have succeeded.
    QString average;
    m_rsADORptData.reset();
    const vb::Variant done =
        progeny.GetProgenySummary(m_rsADORptData, 0, m_strLSType, vb::Variant(vb::DateSerial(1961, 1, 1)), false, true,
                                  temp.cows, temp.calves, &average, true, 1);
    if (!vb::CBool(done)) {
        // The summary has told the user; no part of the report is shown.
        m_rsADORptData.reset();
        m_strTotalLine.clear();
        return;
    }
    m_strTotalLine = average;
}

// Needs the recordset from GetCalvesAtFootData. The column map is built first, because the column
// count and each ListCol lookup rest on it.
void CReports::FormatCalvesAtFootReport()
{
    if (!m_flexReport || !ulvanimals::pf || !ulvanimals::DAO_ADO)
        vb::Raise(91, QStringLiteral("CReports.FormatCalvesAtFootReport"));
    forms::FlexGrid& grid = *m_flexReport;
    BuildColumnMap(kCalvesAtFootKeys, std::size(kCalvesAtFootKeys));
    grid.Cols(m_dicDef->Count());
    // Every column starts hidden and the heading table opens the ones to show. Sort keys and
    // columns such as Wt400 and Grade, which have no heading entry, stay at width 0.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // A tag length of 14 gives the narrow column and 15 the wide one; without the shared state the
    // narrow one is used.
    const bool longTags = ulvanimals::g && ulvanimals::g->g_lngETagLength > 14;
    const long tagWidth = longTags ? 1800 : 1500;
    grid.Row(0);
    // A negative width leaves the column hidden while still giving it a heading, as FosterCol
    // needs.
    struct Heading { const char* key; const char* text; long width; long alignment; };
    const Heading headings[] = {
        {"LCNo", "LC", 350, 4},          {"CowCode", "Cow EarTag", tagWidth, 1}, {"CI", "CI", 500, 7},
        {"Sex", "Sex", 800, 1},          {"DoB", "DoB", 800, 4},                 {"AgeInDays", "Age (D)", 600, 7},
        {"AgeInMonths", "Age (M)", 600, 7}, {"BirthWeight", "B Kg", 600, 7},     {"CalfEarTag", "Calf EarTag", tagWidth, 1},
        {"Wt100", "100", 600, 7},        {"Wt200", "200", 600, 7},               {"Wt300", "300", 600, 7},
        {"DLWG", "DLWG", 600, 7},        {"CurWeight", "L Kg", 600, 7},          {"Sire", "Sire", 2000, 1},
        {"DS", "DS", 500, 7},            {"NS", "NS", 500, 7},                   {"DW", "DW", 500, 7},
        {"FosterCol", "F", -1, 4},       {"PedNo", "Calf Ped No", 1500, 1},      {"Comment", "Comment", 2000, 1}};
    for (const Heading& h : headings) {
        const long c = ListCol(QString::fromLatin1(h.key));
        grid.Col(c);
        grid.Text(QString::fromLatin1(h.text));
        if (h.width >= 0) grid.ColWidth(c, h.width);
        grid.CellAlignment(h.alignment);
    }

    const bool hasRecords = ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    if (hasRecords) {
        const long foster = ListCol(QStringLiteral("FosterCol"));
        const long first = grid.FixedRows(), rows = grid.Rows();
        for (long i = first; i < rows; ++i) {
            if (grid.TextMatrix(i, foster) != QLatin1String("Y")) continue;
            // The first foster calf opens the F column, so a list without one shows no empty
            // column.
            if (grid.ColWidth(foster) == 0) grid.ColWidth(foster, 250);
            grid.Row(i);
            // The selection starts at column 0 and is then stretched to the last column, so that
            // the green is set with the whole row selected.
            grid.Col(0);
            grid.ColSel(grid.Cols() - 1);
            grid.CellForeColor(forms::RGB(0, 192, 0));
        }
        grid.Row(first);
    }
    // Has to follow the heading loop, which gives both age columns a width of 600 that this call
    // replaces.
    FormatCalvesAtFootReport2();
    ulvanimals::pf->DoCellAlignmentHGrid(grid);
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    // Each shown column is paired with the hidden one that holds its sort key. Both age columns
    // share AgeSort, so switching between days and months does not alter the order.
    wrapper.SortLinks(ListSortLinks({{"CowCode", "CowCodeSort"},
                                     {"CalfEarTag", "CalfEarSort"},
                                     {"DoB", "DoBSort"},
                                     {"AgeInDays", "AgeSort"},
                                     {"AgeInMonths", "AgeSort"}}));
    if (m_rsADORptData && m_rsADORptData->RecordCount() != 0) {
        if (m_helper) m_helper->Helper_AddTotals();
        else vb::Raise(91, QStringLiteral("CReports.FormatCalvesAtFootReport"));
        // With no stored choice the rows are declared already in cow order and are not sorted
        // again; otherwise the stored sort is put back.
        if (wrapper.StoredSortColumn().isEmpty())
            wrapper.SortColumn_DataAlreadySorted(QString::number(ListCol(QStringLiteral("CowCode"))));
        else
            wrapper.SetToStoredState(false, false);
    }
}

// Shows one age column at 800 and hides the other, according to ListDaysView. It touches nothing
// else, and it returns quietly if the grid or the column map does not exist yet.
void CReports::FormatCalvesAtFootReport2()
{
    if (!m_flexReport || !m_dicDef) return;
    forms::FlexGrid& grid = *m_flexReport;
    const bool days = ListDaysView();
    grid.ColWidth(ListCol(QStringLiteral("AgeInDays")), days ? 800 : 0);
    grid.ColWidth(ListCol(QStringLiteral("AgeInMonths")), days ? 0 : 800);
}
