// The fertility lists: the data call with each list's date window, and the
// list grid with its columns, headings, alignment and total lines.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace {

// The list's columns in the order of the fertility table's first fields.
const char* const kFertilityColumns[] = {
    "LSID",         "EarTag",    "EarTagSort",  "MgtCode",        "MgtCodeSort", "Name",         "CalvedDate",
    "CalvedDateSort", "CalvedDays", "VACode",   "Heat",           "ServiceDays", "FirstServe",   "FirstServeSort",
    "FirstSire",    "OtherSires", "LastServedDate", "NS",         "Dry",         "Blank1",       "PD",
    "CI",           "DueDate",   "DueDateSort", "DueDays",        "PrevDays",    "VetActionFlag"};

Declarations& globals(const char* source)
{
    if (!ulvanimals::g) vb::Raise(91, QString::fromLatin1(source));
    return *ulvanimals::g;
}

// A whole number typed into a day-count box; anything else is a conversion
// error for the caller.
long dayCount(const QString& text)
{
    // Blanks around the number are dropped. CLng rounds a fraction, with halves going to the even
    // number, so "12.5" gives 12.
    return static_cast<long>(vb::CLng(vb::Variant(text.trimmed())));
}

// A cell's text: dates as day/month/year (the zero date empty), the rest as text.
QString fertCellText(const vb::Variant& v)
{
    // A zero date is shown as an empty cell, since it would otherwise print as a real day in 1899.
    if (v.IsDateType()) {
        const vb::Date d = vb::CDate(v);
        return d.serial == 0 ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
    }
    return vb::NzStr(v);
}

// The hourglass for the scope's life (when the program shows windows).
class WaitCursor {
public:
    // The cast gives null when the running application is not a QApplication, and no cursor is
    // touched then.
    WaitCursor() : m_on(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        // Override cursors are stacked, so this takes off just the one the constructor put on.
        if (m_on) QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and upset the stack.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on;
};

// Applies a cell format to a block of cells, the current cell restored after.
template <class Fn>
void formatBlock(forms::FlexGrid& grid, long row1, long col1, long row2, long col2, Fn fn)
{
    // The fill style is saved with the current cell because repeat filling, needed to format the
    // whole selection, would otherwise stay on for later code.
    const long row = grid.Row(), col = grid.Col(), fill = grid.FillStyle();
    grid.FillStyle(forms::flexFillRepeat);
    grid.Row(row1);
    grid.Col(col1);
    // The far corner is set after Row and Col, which collapse the selection. The corners may come
    // in either order; the totals block is passed from the bottom up.
    grid.RowSel(row2);
    grid.ColSel(col2);
    fn(grid);
    grid.FillStyle(fill);
    grid.Row(row);
    grid.Col(col);
}

} // namespace

// Turns the entries on the screen into the dates and day counts for the list named by m_strRpt,
// without changing the object. Fields a list does not use keep their defaults, and the day-count
// boxes are converted only for FDDC and FDDD, so unsuitable text in them cannot fail the other
// lists.
CReports::FertilityDataRequest CReports::FertilityDataRequestFor(
    const QString& stxtEvent1, const QString& stxtEvent2, const vb::Variant& dtmReportDate, bool bUseDates,
    const vb::Variant& dtmFromIn, const vb::Variant& dtmToIn, bool bUseDates1, const vb::Variant& dtmFromIn1,
    const vb::Variant& dtmToIn1, bool bUseDates2, const vb::Variant& dtmFromIn2, const vb::Variant& dtmToIn2) const
{
    const Declarations& g = globals("CReports.GetAnimalFertilityReportData");
    auto asDate = [](const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Date() : vb::CDate(v); };
    const QString code = m_strRpt;
    FertilityDataRequest out;
    if (code == QLatin1String("FDDC")) {
        // The larger day count gives the earlier date: entries of 40 and 60 run from 60 days ago
        // to 40 days ago, with daysInMilk at 40. The second entry must not be below the first, or
        // the window is reversed.
        out.from = g.g_dtmToday - double(dayCount(stxtEvent2));
        out.to = g.g_dtmToday - double(dayCount(stxtEvent1));
        out.daysInMilk = dayCount(stxtEvent1);
    } else if (code == QLatin1String("FAPD") || code == QLatin1String("FNIC")) {
        // These two lists take the report date only; a date window is ignored even when bUseDates
        // is set.
        out.reportDate = asDate(dtmReportDate);
    } else if (code == QLatin1String("FVAR")) {
        out.to = g.g_dtmToday + 1.0;
    } else if (bUseDates) {
        out.from = asDate(dtmFromIn);
        out.to = asDate(dtmToIn);
    }
    if (code == QLatin1String("FDDD")) out.dryDays = dayCount(stxtEvent1);
    if (code == QLatin1String("FTVA")) {
        // The two further windows are independent: each is filled only when its own flag is set,
        // and va8 is set for this list either way.
        if (bUseDates1) {
            out.va3 = asDate(dtmFromIn1);
            out.va4 = asDate(dtmToIn1);
        }
        if (bUseDates2) {
            out.va5 = asDate(dtmFromIn2);
            out.va6 = asDate(dtmToIn2);
        }
        out.va8 = g.g_dtmToday + 1.0;
    }
    return out;
}

// Fetches the list's rows into m_rsRptData and passes in the total line members that
// FormatFertilityGrid2 later adds to the grid, so it has to run before the formatting. FVAR and
// FTVA also get a second recordset.
void CReports::GetAnimalFertilityReportData(std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                                            bool& blnExtraCriteriaChangeOnly, const QString& stxtEvent1,
                                            const QString& stxtEvent2, const vb::Variant& dtmReportDate,
                                            bool bUseDates, const vb::Variant& dtmFromIn, const vb::Variant& dtmToIn,
                                            bool bUseDates1, const vb::Variant& dtmFromIn1,
                                            const vb::Variant& dtmToIn1, bool bUseDates2,
                                            const vb::Variant& dtmFromIn2, const vb::Variant& dtmToIn2, long, long)
{
    Declarations& g = globals("CReports.GetAnimalFertilityReportData");
    const QString code = m_strRpt;
    const bool vetsList = code == QLatin1String("FTVA");
    // When only the extra criteria of FTVA changed and its records are still there, the recordsets
    // and total lines already held stay in use. Other lists are fetched again each time.
    if (vetsList && blnExtraCriteriaChangeOnly && ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->RSExistsNew(m_rsRptData))
        return;

    const FertilityDataRequest q =
        FertilityDataRequestFor(stxtEvent1, stxtEvent2, dtmReportDate, bUseDates, dtmFromIn, dtmToIn, bUseDates1,
                                dtmFromIn1, dtmToIn1, bUseDates2, dtmFromIn2, dtmToIn2);
    CAniReports data;
    QString table;
    // The table variable goes by address so that the call can name the table it built; the second
    // query below reads from it.
    m_rsRptData = data.GetFertilityReportData(code, q.from, q.to, clsAniSelect, m_strTotalLine, m_strTotalLine2,
                                              m_strLSType, q.reportDate, 60, 42, 21, vb::Date(), 100, q.daysInMilk,
                                              q.va3, q.va4, q.va5, q.va6, &m_strTotalLine3, &m_strTotalLine4,
                                              &m_strTotalLine5, q.dryDays, &table, q.va7, q.va8, &m_strTotalLine6);

    // Dropped for each new fetch, so a list that has no second recordset does not keep that of an
    // earlier one.
    m_rsRptData2.reset();
    if (code == QLatin1String("FVAR") || vetsList) {
        // The per-computer fertility table just built.
        if (table.isEmpty()) table = QStringLiteral("TEMP_FERTILITY") + g.g_strPCID;
        const QString sql = data.HealthQuery(false, vb::Variant(), vb::Variant(), 0, table, false, {}, 0, 0, {}, {},
                                             0, false, false, false, false, nullptr, true, true);
        m_rsRptData2 = g.DBDll->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    }
}

// Fills the grid from m_rsRptData, then sets headings and alignment and lets FormatFertilityGrid2
// add the total lines. It builds m_dicDef first, because the second method finds its columns
// there. Without data rows only the headings are laid out and no totals are added.
void CReports::FormatFertilityGrid(bool bUseDates, bool bUseDates1, bool bUseDates2)
{
    Declarations& g = globals("CReports.FormatFertilityGrid");
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatFertilityGrid"));
    forms::FlexGrid& grid = *m_msgReport;
    // Any type not beginning with B, an empty one included, gets the sheep wording.
    const bool cattle = m_strLSType.left(1) == QLatin1String("B");
    const QString code = m_strRpt;

    m_dicDef = std::make_shared<vb::Dictionary>();
    for (const char* key : kFertilityColumns) m_dicDef->Add(QString::fromLatin1(key), std::int32_t(m_dicDef->Count()));
    const long cols = m_dicDef->Count();

    // The drawing state is remembered and put back at the end, so a caller that had already
    // switched drawing off does not have it switched on.
    const bool wasDrawing = grid.Redraw();
    grid.Redraw(false);
    // The rows of the list, one per record (the data binding of the screen).
    grid.Clear();
    grid.FixedCols(0);
    grid.Cols(cols);
    grid.Rows(1);
    grid.FixedRows(1);
    // BOF and EOF both true means no records, where MoveFirst would fail.
    if (m_rsRptData && !(m_rsRptData->EOF_() && m_rsRptData->BOF_())) {
        // Cells are filled by position, so kFertilityColumns must follow the field order of the
        // recordset. Fields beyond the 27 columns are ignored, and columns without a field stay
        // blank.
        const long fields = std::min<long>(cols, m_rsRptData->Fields().Count());
        m_rsRptData->MoveFirst();
        for (; !m_rsRptData->EOF_(); m_rsRptData->MoveNext()) {
            const long r = grid.Rows();
            grid.Rows(r + 1);
            // Marks an animal's row; the total lines added later carry 1.
            grid.RowData(r, 0);
            for (long c = 0; c < fields; ++c)
                grid.TextMatrix(r, c, fertCellText(m_rsRptData->Fields(static_cast<int>(c)).Value()));
        }
    }
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);

    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };
    auto heading = [&grid, &col](const char* key, long width, const QString& text, long alignment) {
        const long c = col(key);
        grid.ColWidth(c, width);
        grid.TextMatrix(0, c, text);
        // A negative alignment leaves the heading cell as it is, as for the code column.
        if (alignment >= 0) {
            grid.Row(0);
            grid.Col(c);
            grid.CellAlignment(alignment);
        }
    };
    // Without the helper object the sheep heading is just " Name".
    const QString nameHeading = cattle ? QStringLiteral("Cow Name")
                                       : (ulvanimals::pf ? ulvanimals::pf->GetSheepSexDesc(QStringLiteral("E"))
                                                         : QString()) + QStringLiteral(" Name");
    // For these two lists the DueDate column is headed "Dry Date" in place of the calf or lamb due
    // date.
    const bool dryDateList = code == QLatin1String("FDDC") || code == QLatin1String("FDDD");
    heading("MgtCode", 700, QStringLiteral("Code"), -1);
    heading("Name", cattle && g.g_lngETagLength <= 14 ? 1600 : 1800, nameHeading, forms::flexAlignLeftCenter);
    heading("CalvedDate", 900, cattle ? QStringLiteral("Calved") : QStringLiteral("Lambed"), forms::flexAlignCenterCenter);
    heading("CalvedDays", 500, QStringLiteral("Days"), forms::flexAlignRightCenter);
    // In other lists this column keeps width 0, so it is filled but not seen.
    if (code == QLatin1String("FTVA")) heading("VACode", 750, QStringLiteral("VA"), forms::flexAlignLeftCenter);
    heading("Heat", 1650, QStringLiteral("Heat Details"), forms::flexAlignLeftCenter);
    // The captions "1st", "Service" and "Details" read as one heading across three columns, and
    // the blank one after them lets it run on.
    heading("ServiceDays", 500, QStringLiteral("1st"), forms::flexAlignRightCenter);
    heading("FirstServe", 900, QStringLiteral("Service"), forms::flexAlignCenterCenter);
    heading("FirstSire", 900, QStringLiteral("Details"), forms::flexAlignLeftCenter);
    heading("OtherSires", 2200, QString(), forms::flexAlignLeftCenter);
    heading("LastServedDate", 900, QStringLiteral("L.Serve"), forms::flexAlignCenterCenter);
    heading("NS", 300, QStringLiteral("NS"), forms::flexAlignRightCenter);
    heading("Dry", cattle ? 400 : 0, QStringLiteral("Dry"), forms::flexAlignRightCenter);
    heading("PD", cattle ? 400 : 500, cattle ? QStringLiteral("PD") : QStringLiteral("Scan"), forms::flexAlignRightCenter);
    heading("CI", 500, cattle ? QStringLiteral("C.I.") : QStringLiteral("L.I."), forms::flexAlignRightCenter);
    heading("DueDate", 900,
            dryDateList ? QStringLiteral("Dry Date") : (cattle ? QStringLiteral("Calf Due") : QStringLiteral("Lamb Due")),
            forms::flexAlignCenterCenter);
    heading("DueDays", 500, QStringLiteral("Days"), forms::flexAlignRightCenter);
    heading("PrevDays", 500, QStringLiteral("Prev"), forms::flexAlignRightCenter);

    if (grid.Rows() > grid.FixedRows()) {
        const long last = grid.Rows() - 1;
        const long nameCol = col("Name");
        for (long c = 0; c < cols; ++c) {
            grid.Row(0);
            grid.Col(c);
            // The heading cell, made current just above, supplies the alignment for the data below
            // it, so the headings must be set first. The name column is the exception: left in the
            // heading, right in the rows.
            const long alignment = c == nameCol ? long(forms::flexAlignRightCenter) : grid.CellAlignment();
            const bool hidden = grid.ColWidth(c) == 0;
            formatBlock(grid, grid.FixedRows(), c, last, c, [alignment, hidden](forms::FlexGrid& gr) {
                gr.CellAlignment(alignment);
                // Hidden columns' text never shows.
                if (hidden) gr.CellForeColor(forms::vbWindowBackground);
            });
        }
        FormatFertilityGrid2(bUseDates, bUseDates1, bUseDates2);
        grid.Enabled(true);
    }
    grid.Redraw(wasDrawing);
}

// Adds the total lines below the animals and then styles the last rows of the grid by counting up
// from the bottom, so nothing may be added between the two steps.
void CReports::FormatFertilityGrid2(bool bUseDates, bool bUseDates1, bool bUseDates2)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatFertilityGrid2"));
    forms::FlexGrid& grid = *m_msgReport;
    const bool vetsList = m_strRpt == QLatin1String("FTVA");
    // Gives -1 for a missing map or key, so a column that is not there is passed over and does not
    // stop the list.
    auto colOf = [this](const char* key) -> long {
        const vb::Variant* v = m_dicDef ? m_dicDef->Find(QString::fromLatin1(key)) : nullptr;
        return v ? static_cast<long>(vb::CLng(*v)) : -1;
    };

    if (grid.Rows() > grid.FixedRows()) {
        // This text in the first cell means the list holds a message and no animals, so neither
        // totals nor styling follow.
        if (grid.TextMatrix(grid.FixedRows(), 0) == QLatin1String("No Animals Found")) {
            grid.Row(1);
            return;
        }
        WaitCursor wait;
        // Each added line is the grid's last row and gets RowData 1, unlike the animals' 0.
        auto append = [&grid](const QString& line) {
            grid.AddItem(line);
            grid.RowData(grid.Rows() - 1, 1);
        };
        append(m_strTotalLine);
        // Written after the line is added, so it replaces what the total line held in the LSID
        // column.
        if (const long lsid = colOf("LSID"); lsid >= 0) grid.TextMatrix(grid.Rows() - 1, lsid, QStringLiteral("ALL"));
        append(m_strTotalLine2);
        // FTVA can have up to six total lines; an empty one of the last four is left out, while
        // the first two are added even when blank.
        if (vetsList)
            for (const QString* line : {&m_strTotalLine3, &m_strTotalLine4, &m_strTotalLine5, &m_strTotalLine6})
                if (!line->isEmpty()) append(*line);
    } else {
        // With no data rows, two blank marked lines take the place of the totals, so the styling
        // below has rows to work on.
        for (int i = 0; i < 2; ++i) {
            grid.AddItem(QString());
            grid.RowData(grid.Rows() - 1, 1);
        }
    }

    const long last = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    long block = 2, aligned = 2;
    if (vetsList && grid.Rows() > 3) {
        // Counts the date windows in use. With two of the three, five rows are coloured and
        // underlined and the lower four are realigned, so the top row of the block keeps its
        // alignment.
        const long n = long(bUseDates) + long(bUseDates1) + long(bUseDates2);
        block = 3 + n;
        aligned = 2 + n;
    }
    // Both heights are held to the number of rows below the heading, so the block cannot reach row
    // 0.
    block = std::min(block, grid.Rows() - grid.FixedRows());
    aligned = std::min(aligned, grid.Rows() - grid.FixedRows());
    formatBlock(grid, last, 0, last - block + 1, lastCol, [](forms::FlexGrid& gr) {
        gr.CellForeColor(0xFF0000);
        gr.CellFontUnderline(true);
    });
    for (long r = last - block + 1; r <= last; ++r)
        if (vetsList || r >= last - 1) grid.MergeRow(r, true);
    // Missing columns appear here as -1, which no column number in the loop equals.
    const long rightCols[] = {colOf("CalvedDays"), colOf("ServiceDays"), colOf("Dry"), colOf("PD"), colOf("CI")};
    for (long c = 0; c <= lastCol; ++c) {
        const bool right = std::find(std::begin(rightCols), std::end(rightCols), c) != std::end(rightCols);
        // The rows at the bottom are aligned afresh column by column: the five number columns to
        // the right, all others to the left.
        formatBlock(grid, last - aligned + 1, c, last, c, [right](forms::FlexGrid& gr) {
            gr.CellAlignment(right ? forms::flexAlignRightCenter : forms::flexAlignLeftCenter);
        });
    }
    // Leaves the first row below the heading current, not the totals at the bottom.
    grid.Row(1);
}
