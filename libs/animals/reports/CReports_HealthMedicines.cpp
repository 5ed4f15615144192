// The medicine record book ("NOAHH"): the uses of veterinary medicines (or of
// another stock type's products) in the layout of the national medicine
// record book, two heading rows of several lines each, and the diary's group
// treatments added as rows with their withdrawal periods worked out from the
// medicine.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {
namespace medicinebook {

// A lone carriage return serves as the line break inside a heading cell.
const QString kBookCR = QString(QChar(13));
// Written in the first heading row over the withdrawal columns, so that equal neighbours merge
// into one wide heading.
const char* const kBookWithdrawal = "Date withdrawal period ended";

// An empty last part leaves a break at the end, which adds a blank line under the text: "Date of
// Use" and "" give "Date of Use" followed by a carriage return.
QString bookLines(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts) l << QString::fromLatin1(p);
    return l.join(kBookCR);
}

// A heading that is not written keeps the cell's text.
struct BookHeading {
    bool written = false;
    QString text;
};
BookHeading bookNone() { return {}; }
BookHeading bookText(const QString& t) { return {true, t}; }

// The day's serial number without its time, used as a sort key: 45352.75 gives "45352". Days sort
// in order this way, which "dd/mm/yy" text would not.
QString bookDayNumber(vb::Date d) { return QString::number(static_cast<long long>(vb::Int(d.serial))); }

} // namespace medicinebook
} // namespace

// Sets up the book's layout and headings and adds no rows. The column map must exist beforehand,
// since widths and headings are placed by key. The type "ZM" selects the medicine wording; another
// type gets the product wording.
void CReports::FormatNOAHHealth(bool bIncComment, const QString& strSTTypeIn)
{
    using namespace medicinebook;
    if (!m_flexReport || !ulvanimals::g) vb::Raise(91, QStringLiteral("CReports.FormatNOAHHealth"));
    forms::FlexGrid& grid = *m_flexReport;
    const Declarations& g = *ulvanimals::g;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    const bool medicines = strSTTypeIn == QLatin1String("ZM");
    const bool organic = g.g_bOrganic;

    // 1. Sorting: each shown column by its hidden key, the unit by the quantity.
    GridWrapper(QStringLiteral("ulvflexReport"))
        .SortLinks(ListSortLinks({{"UseDate", "UseDateSort"}, {"LSEarTag", "LSEarTagSort"},
                                  {"DLSEarTag", "LSEarTagSort"}, {"DateTreatmentFinished", "DateTreatmentFinishedSort"},
                                  {"QuarEndDateMeat", "QuarEndDateMeatSort"},
                                  {"QuarEndDateOrganicMeat", "QuarEndDateOrganicMeatSort"},
                                  {"QuarEndDateMilk", "QuarEndDateMilkSort"},
                                  {"QuarEndDateOrganicMilk", "QuarEndDateOrganicMilkSort"},
                                  {"QuarEndDateOther", "QuarEndDateOtherSort"}, {"Qty", "QtySort"},
                                  {"UoM", "QtySort"}}));

    // 2.-3. Every column hidden; the second heading row tall enough for its lines.
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // The medicine headings run to three lines of text, the product headings to two, hence the two
    // heights.
    grid.RowHeight(1, medicines ? 750 : 550);
    grid.WordWrap(true);

    // 4. The book's columns.
    const BookHeading blank = bookText(QStringLiteral(" ")), withdrawal = bookText(QString::fromLatin1(kBookWithdrawal));
    // Qty and UoM both carry this text, so their headings merge into one.
    const QString quantity = medicines ? bookLines({"Total quantity of", "veterinary medicine", "used"})
                                       : bookLines({"Total quantity of", "product used", ""});
    struct Column {
        const char* key;
        long width;
        BookHeading row0, row1;
    };
    // The wide column is used for list types starting with "S", or when ear tags are longer than
    // 14: a length of 15 gives 2535, while 14 in a list of another type gives 1550.
    const long tagWidth = m_strLSType.startsWith(QLatin1Char('S')) || g.g_lngETagLength > 14 ? 2535 : 1550;
    // The organic setting swaps columns: with it, organic meat and milk are 800 wide and Other is
    // hidden; without it, the reverse. Hidden sort columns among the withdrawal dates still get
    // the shared first-row heading, so that they do not break the run of equal texts that merges.
    const Column columns[] = {
        {"ActionDesc", 1300, blank,
         bookText(medicines ? bookLines({"Name of", "veterinary", "medicine"}) : bookLines({"Name of", "product/action", ""}))},
        {"UseDate", 825, blank, bookText(bookLines({"Date of Use", ""}))},
        {"UseDateSort", 0, blank, bookNone()},
        {"LSEarTag", tagWidth, blank, bookText(bookLines({"Identity of animal/", "group treated", ""}))},
        {"DLSEarTag", 0, blank, bookNone()},
        {"LSEarTagSort", 0, blank, bookNone()},
        {"OpName", 1200, blank,
         bookText(medicines ? bookLines({"Person", "administering", "medicine"}) : bookLines({"Operator", "", ""}))},
        {"DateTreatmentFinished", 925, blank,
         bookText(medicines ? bookLines({"Date treatment", "finished"}) : bookLines({"Date action", "finished", ""}))},
        {"DateTreatmentFinishedSort", 0, blank, bookNone()},
        {"QuarEndDateMeat", 800, withdrawal, bookText(QStringLiteral("Meat"))},
        {"QuarEndDateMeatSort", 0, withdrawal, bookNone()},
        {"QuarEndDateMilk", 800, withdrawal, bookText(QStringLiteral("Milk"))},
        {"QuarEndDateMilkSort", 0, withdrawal, bookNone()},
        {"QuarEndDateOrganicMeat", organic ? 800 : 0, withdrawal,
         organic ? bookText(QStringLiteral("Meat (Organic)")) : bookNone()},
        {"QuarEndDateOrganicMeatSort", 0, withdrawal, bookNone()},
        {"QuarEndDateOrganicMilk", organic ? 800 : 0, withdrawal,
         organic ? bookText(QStringLiteral("Milk (Organic)")) : bookNone()},
        {"QuarEndDateOrganicMilkSort", 0, withdrawal, bookNone()},
        {"QuarEndDateOther", organic ? 0 : 800, organic ? bookNone() : withdrawal,
         organic ? bookNone() : bookText(QStringLiteral("Other"))},
        {"QuarEndDateOtherSort", 0, bookNone(), bookNone()},
        {"QtySort", 0, bookNone(), bookNone()},
        {"Qty", 850, blank, bookText(quantity)},
        {"UoM", 850, blank, bookText(quantity)},
        {"BatchNo", 1100, blank, bookText(bookLines({"Batch", "Number", ""}))},
        {"SLGDesc", 1600, blank,
         bookText(medicines ? bookLines({"Source of", "the medicine", ""}) : bookLines({"Source of", "the product", ""}))},
        {"UseDesc", bIncComment ? 1600 : 0, bIncComment ? blank : bookNone(),
         bIncComment ? bookText(bookLines({"Comment", ""})) : bookNone()},
    };
    for (const Column& c : columns) {
        const long i = col(c.key);
        grid.ColWidth(i, c.width);
        // A blank heading is a written single space and replaces what the cell held; an unwritten
        // one leaves the cell alone.
        if (c.row0.written) grid.TextMatrix(0, i, c.row0.text);
        if (c.row1.written) grid.TextMatrix(1, i, c.row1.text);
    }

    // 5. Equal neighbouring headings merge.
    grid.MergeCells(2);
    grid.MergeRow(0, true);
    grid.MergeRow(1, true);

    // 6. Everything left-aligned; withdrawal dates centred; quantities right
    // under a left-aligned heading.
    grid.Row(0);
    grid.Col(0);
    grid.RowSel(grid.Rows() - 1);
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(1);
    // Starts at the second heading row, so "Meat" and "Milk" are centred together with their dates
    // while the shared heading above stays left-aligned.
    auto alignFromRow1 = [&](const char* key, long alignment) {
        grid.Row(1);
        grid.Col(col(key));
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(alignment);
    };
    for (const char* key : {"QuarEndDateMeat", "QuarEndDateMilk", "QuarEndDateOrganicMilk", "QuarEndDateOrganicMeat",
                            "QuarEndDateOther"})
        alignFromRow1(key, 4);
    for (const char* key : {"QtySort", "Qty"}) alignFromRow1(key, 7);
    // Has to follow the loop before it, which also right-aligned the second heading row of these
    // columns.
    for (const char* key : {"QtySort", "Qty"}) {
        grid.Row(1);
        grid.Col(col(key));
        grid.CellAlignment(1);
    }
}

// Turns the diary's group treatments into rows of the book. Each entry's text is split at its
// commas, matched to a medicine by name and tested against the filters; an empty filter lets
// everything through. lNoahReminders restarts at 0 and returns the number of entries added, which
// stays 0 on the early returns.
void CReports::AddNoahRemindersToGrid(long& lNoahReminders, const QString& sBatchNo, const QString& sSTType,
                                      long lSLGNo, const QString& sEvent, const QString& sOperator, bool bIncComment)
{
    using namespace medicinebook;
    const QString source = QStringLiteral("CReports.AddNoahRemindersToGrid");
    if (!m_flexReport || !ulvanimals::g || !ulvanimals::pf) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_flexReport;
    Declarations& g = *ulvanimals::g;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };

    lNoahReminders = 0;
    long group = ulvanimals::pf->GetSLGID(QStringLiteral("NR"), QStringLiteral("Group Treatments (NOAH)"), true);
    if (group == 0) return;
    if (!m_helper) vb::Raise(91, source);
    // Comes before g_rsSchedule is read, as the loop is meant to walk the reminders loaded for
    // this group.
    m_helper->Helper_LoadNOAHReminders(group);
    jet::RecordsetPtr diary = g.g_rsSchedule;
    if (!diary || diary->RecordCount() == 0) return;
    if (!g.DBDll) vb::Raise(91, source);

    grid.MergeCells(2);
    // True when the report's own query brought no records; the first entry then takes over the
    // grid's first data row instead of standing below it.
    const bool noUses = !ulvanimals::DAO_ADO || !ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    for (diary->MoveFirst(); !diary->EOF_(); diary->MoveNext()) {
        const vb::Variant when = diary->Fields(QStringLiteral("SchDate")).Value();
        const QString desc = vb::NzStr(diary->Fields(QStringLiteral("SchDesc")).Value());
        // An entry without a date or a text cannot stand in the book.
        if (!vb::IsDate(when) || desc.trimmed().isEmpty()) continue;
        const vb::Date day = vb::CDate(when);
        // The parts are, in order: name, animal or group, operator, quantity, unit, batch, source.
        // Anything after the seventh is dropped, and a comma inside a part shifts those behind it.
        // "Drench, Pen 4, Op1, 20, ml, B7, Store" fills them all.
        QStringList parts = desc.split(QLatin1Char(','));
        while (parts.size() > 7) parts.removeLast();
        for (QString& p : parts) p = p.trimmed();
        const QString name = parts.value(0);

        // The medicine of that name: its type, group and withdrawal days.
        jet::RecordsetPtr item = g.DBDll->CreateQueryDef(
            QString(), QStringLiteral("SELECT DSIDType, DSGroup, DSDesc, DSMeatQDays, DSMilkQDays, DSAddInfo1, DSAddInfo2 "
                                      "FROM Deadstock WHERE UCase(DSDesc) = %1")
                           .arg(ulvshared::SqlQuote(name.toUpper())))
                                       ->OpenRecordset(jet::dbOpenSnapshot);
        // A name unknown to Deadstock does not drop the entry: it passes the type filter and gets
        // its row, but no withdrawal dates.
        const bool found = !item->EOF_();
        auto itemField = [&](const char* f) { return item->Fields(QString::fromLatin1(f)).Value(); };

        // When a batch is asked for, an entry too short to name one is left out; the operator test
        // further down works the same way. These tests stand before the count and the new row, so
        // a rejected entry leaves no trace in the grid.
        if (!sBatchNo.isEmpty() && (parts.size() < 6 || parts[5].toUpper() != sBatchNo.toUpper())) continue;
        // A known medicine is rejected only if both its type and its group differ from those asked
        // for; a match on either keeps it.
        if (found && !sSTType.isEmpty() && vb::NzStr(itemField("DSIDType")).toUpper() != sSTType.toUpper() &&
            vb::NzLng(itemField("DSGroup")) != lSLGNo)
            continue;
        if (!sEvent.isEmpty() && name.toUpper() != sEvent.toUpper()) continue;
        if (!sOperator.isEmpty() && (parts.size() < 3 || parts[2].toUpper() != sOperator.toUpper())) continue;

        ++lNoahReminders;
        grid.Rows(grid.Rows() + 1);
        long row = grid.Rows() - 1;
        // Without uses, the grid is cut back to one data row, which this entry fills. With two
        // fixed rows and one empty row, the added row makes four, the cut leaves three, and the
        // entry goes to row 2. Its cells are cleared from column 1 on, and the layout is built
        // first if the grid has too few columns for the map.
        if (noUses && lNoahReminders == 1) {
            if (grid.Cols() < m_dicDef->Count() - 1) FormatNOAHHealth(bIncComment, QStringLiteral("ZM"));
            grid.Rows(grid.FixedRows() + 1);
            row = grid.FixedRows();
            for (long c = 1; c < grid.Cols(); ++c) grid.TextMatrix(row, c, QString());
        }
        auto put = [&](const char* key, const QString& t) { grid.TextMatrix(row, col(key), t); };
        const QString shown = vb::Format(vb::Variant(day), QStringLiteral("dd/mm/yy"));
        // The "NR|" prefix marks the row as a diary entry and keeps its SchID apart from the
        // record numbers of real uses, as in "NR|57".
        put("UseID", QStringLiteral("NR|") + vb::NzStr(diary->Fields(QStringLiteral("SchID")).Value()));
        put("UseDate", shown);
        put("UseDateSort", bookDayNumber(day));
        put("DateTreatmentFinished", shown);
        put("ActionDesc", name);
        if (found) {
            // Medicine field and the column it feeds. In the last two pairs milk comes before
            // meat, unlike the first two. QuarEndDateOther has no source here, so it is not filled
            // for these rows.
            static const char* const periods[][2] = {{"DSMeatQDays", "QuarEndDateMeat"},
                                                     {"DSMilkQDays", "QuarEndDateMilk"},
                                                     {"DSAddInfo1", "QuarEndDateOrganicMilk"},
                                                     {"DSAddInfo2", "QuarEndDateOrganicMeat"}};
            for (const auto& p : periods) {
                const double days = vb::NzDbl(itemField(p[0]));
                if (days <= 0) continue;
                // The day of treatment counts as the first day: 28 days from 01/03/24 end on
                // 28/03/24. Periods of 0 or blank were skipped above and leave both the date and
                // its sort key unwritten.
                const vb::Date end(day.serial + days - 1);
                put(p[1], vb::Format(vb::Variant(end), QStringLiteral("dd/mm/yy")));
                grid.TextMatrix(row, ListCol(QString::fromLatin1(p[1]) + QStringLiteral("Sort")), bookDayNumber(end));
            }
        }
        // From here on a column is written only if the entry has that part, so a short entry
        // simply leaves the later columns unfilled.
        if (parts.size() >= 2)
            for (const char* key : {"LSEarTag", "DLSEarTag", "LSEarTagSort"}) put(key, parts[1]);
        if (parts.size() >= 3) put("OpName", parts[2]);
        if (parts.size() >= 4) {
            put("Qty", parts[3]);
            put("QtySort", parts[3]);
        }
        if (parts.size() >= 5) put("UoM", parts[4]);
        if (parts.size() >= 6) put("BatchNo", parts[5]);
        if (parts.size() >= 7) put("SLGDesc", parts[6]);
        // Merging is meant for the headings; switched off here, equal neighbouring values, such as
        // two identical withdrawal dates, stay in separate cells.
        grid.MergeRow(row, false);
    }
}
