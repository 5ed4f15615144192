// The animals with an unexpected event (negative PD, heat, service,
// abortion) after their first positive PD, one row per event, grouped by
// animal.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// The place in this list becomes the column number. The code below finds its columns by key, so
// the order can change without touching it, provided that Sort and the SubSort columns stay
// together.
const char* const kColumns[] = {"LSIDNo",   "LSEarTag",        "LSEarTagSort", "LSMgtCode",     "LSMgtCodeSort",
                                "LactNo",   "FirstPDPlus",     "FirstPDPlusSort", "DfC",         "Event",
                                "EventDate", "EventDateSort",  "DfPDPlus",     "Status",        "Sort",
                                "SubSort1", "SubSort2",        "SubSort3"};

// The comparison is exact, case included, so "h" would not become "Bulling".
QString eventText(const QString& code)
{
    if (code == QLatin1String("ZI")) return QStringLiteral("Served");
    if (code == QLatin1String("H")) return QStringLiteral("Bulling");
    if (code == QLatin1String("PD+")) return QStringLiteral("PD+ve");
    if (code == QLatin1String("PD-")) return QStringLiteral("PD-ve");
    if (code == QLatin1String("A")) return QStringLiteral("Aborted");
    return code;   // a code the engine does not give: shown as it is
}

// Takes a date serial, counted in days from 30 December 1899: 2 gives 01/01/00.
QString shortDate(double day) { return vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")); }

} // namespace

// Expects a dictionary keyed by animal number whose items are dictionaries of events. An event's
// key is "code|day" and its value "lactation|PD date|calving date". Each event becomes a row; the
// animal's own details are shown on its first row alone, while the sort columns are filled on all
// of them. A null dictionary gives an empty list with headings.
void CReports::FormatUnexpectedEventsAfterPDPlus(vb::DictionaryPtr& dicUnexpectedEvents)
{
    const QString source = QStringLiteral("CReports.FormatUnexpectedEventsAfterPDPlus");
    if (!m_msgReport) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_msgReport;

    m_dicDef = std::make_shared<vb::Dictionary>();
    for (const char* key : kColumns) m_dicDef->Add(QString::fromLatin1(key), std::int32_t(m_dicDef->Count()));
    // The result of Find is used without a test, so any key asked for must stand in kColumns.
    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };

    if (ulvanimals::pf) ulvanimals::pf->ResetFlexGridForData(grid, true, false, true);
    grid.Redraw(false);
    grid.Cols(m_dicDef->Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // One heading row and one blank data row. The first event fills that blank row; with no events
    // it stays.
    grid.Rows(2);
    grid.FixedRows(1);
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(1, c, QString());
    struct Heading {
        const char* key;
        long width;
        long alignment;
        const char* text;
    };
    // Status is given width 0, so it has a heading but stays hidden like the columns not listed
    // here.
    const Heading headings[] = {{"LSEarTag", 1800, forms::flexAlignLeftCenter, "UK EarTag"},
                                {"LSMgtCode", 750, forms::flexAlignLeftCenter, "Code"},
                                {"LactNo", 400, forms::flexAlignRightCenter, "LC"},
                                {"FirstPDPlus", 950, forms::flexAlignCenterCenter, "1st PD+"},
                                {"DfC", 650, forms::flexAlignRightCenter, "DfC"},
                                {"Event", 1000, forms::flexAlignLeftCenter, "Event"},
                                {"EventDate", 950, forms::flexAlignCenterCenter, "Event Date"},
                                {"DfPDPlus", 650, forms::flexAlignRightCenter, "DfPD+"},
                                {"Status", 0, forms::flexAlignLeftCenter, "Status"}};
    for (const Heading& h : headings) {
        const long c = col(h.key);
        grid.ColWidth(c, h.width);
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(h.alignment);
        grid.TextMatrix(0, c, QLatin1String(h.text));
    }
    grid.ScrollBars(2);

    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvmsgReport"));
    auto pair = [&col](const char* a, const char* b) {
        return QString::number(col(a)) + QLatin1Char(',') + QString::number(col(b));
    };
    // Shown column and sort column in turn, here "1,2,3,4,6,7,10,11".
    wrapper.SortLinks(pair("LSEarTag", "LSEarTagSort") + QLatin1Char(',') + pair("LSMgtCode", "LSMgtCodeSort") +
                      QLatin1Char(',') + pair("FirstPDPlus", "FirstPDPlusSort") + QLatin1Char(',') +
                      pair("EventDate", "EventDateSort"));
    wrapper.SetFixedSortColumns(col("Sort"), 3);

    const long animals = dicUnexpectedEvents ? dicUnexpectedEvents->Count() : 0;
    long row = grid.FixedRows();
    bool firstLine = true;
    if (dicUnexpectedEvents) {
        for (const vb::Variant& animalKey : dicUnexpectedEvents->Keys()) {
            const std::int32_t lsid = vb::CLng(animalKey);
            const vb::Variant* item = dicUnexpectedEvents->Find(animalKey);
            auto events = item && item->IsObject() ? item->As<vb::Dictionary>() : nullptr;
            // An item that is not a dictionary is passed over and gives no row.
            if (!events) continue;
            // Counts this animal's events per day; being local to the loop, it starts afresh for
            // the next animal.
            vb::Dictionary datesSeen;
            // Declared outside the event loop: looked up on the animal's first row and then
            // repeated on the later ones.
            QString earTagSort, mgtCodeSort;
            double firstPD = 0;
            bool animalFirstRow = true;
            for (const vb::Variant& eventKey : events->Keys()) {
                // The first event of the report takes the blank row already there; later ones
                // append their own, and row follows the new last row.
                if (!firstLine) {
                    grid.AddItem(QString());
                    row = grid.Rows() - 1;
                }
                firstLine = false;
                const QStringList keyParts = vb::CStr(eventKey).split(QLatin1Char('|'));
                const QString code = keyParts.value(0);
                // "PD-|45000" gives the code PD- and day 45000. A key without the bar gives an
                // empty second part, which Val reads as 0.
                const double day = vb::Val(keyParts.value(1));
                grid.TextMatrix(row, col("LSIDNo"), QString::number(lsid));
                grid.TextMatrix(row, col("SubSort3"), QString::number(lsid));
                if (animalFirstRow) {
                    if (ulvanimals::pf) {
                        grid.TextMatrix(row, col("LSEarTag"), vb::NzStr(ulvanimals::pf->GetLSField(lsid, QStringLiteral("LSEarTag"))));
                        grid.TextMatrix(row, col("LSMgtCode"), vb::NzStr(ulvanimals::pf->GetLSField(lsid, QStringLiteral("LSMgtCode"))));
                        // One query per animal, not per event. Without a database, or with no
                        // record found, both sort texts stay empty and the row is still written.
                        if (ulvanimals::g && ulvanimals::g->DBDll) {
                            auto rs = ulvanimals::g->DBDll->OpenRecordset(
                                ulvanimals::pf->EarTagSortJoin(QStringLiteral("Livestock"), QString(), false,
                                                               QStringLiteral("LSET"), lsid, true, true),
                                jet::dbOpenSnapshot);
                            if (!rs->EOF_()) {
                                earTagSort = vb::NzStr(rs->Fields(QStringLiteral("EarTagSort")).Value());
                                mgtCodeSort = vb::NzStr(rs->Fields(QStringLiteral("XMgtCodeSort")).Value());
                            }
                            rs->Close();
                        }
                    }
                }
                // Written on every row although the tag and code show on the first alone, so a
                // sort by either finds the same value on all of the animal's rows.
                grid.TextMatrix(row, col("LSEarTagSort"), earTagSort);
                grid.TextMatrix(row, col("LSMgtCodeSort"), mgtCodeSort);
                grid.TextMatrix(row, col("Event"), eventText(code));
                grid.TextMatrix(row, col("EventDate"), shortDate(day));
                const QString dayText = QString::number(qRound64(day));
                grid.TextMatrix(row, col("EventDateSort"), dayText);
                grid.TextMatrix(row, col("SubSort1"), dayText);
                // Numbers events of the same day in the order they come: two on day 45000 get 1
                // and 2, and one on day 45010 gets 1 again.
                vb::Variant& seen = datesSeen.Item(dayText);
                seen = vb::Variant(std::int32_t(vb::CLng(vb::Nz(seen, std::int32_t(0))) + 1));
                grid.TextMatrix(row, col("SubSort2"), vb::CStr(seen));

                const QStringList itemParts = vb::NzStr(*events->Find(eventKey)).split(QLatin1Char('|'));
                const vb::Variant pdText(itemParts.value(1)), calvedText(itemParts.value(2));
                // Text that is not a date counts as day 0.
                const double pdDay = vb::IsDate(pdText) ? vb::CDate(pdText).serial : 0;
                // The first PD day is kept from the first row and used for the later ones. Calved
                // on day 44900 with the PD on 44960 gives a DfC of 61.
                if (animalFirstRow) {
                    firstPD = pdDay;
                    grid.TextMatrix(row, col("LactNo"), itemParts.value(0));
                    grid.TextMatrix(row, col("FirstPDPlus"), shortDate(pdDay));
                    // Both end days count.
                    if (vb::IsDate(calvedText))
                        grid.TextMatrix(row, col("DfC"), QString::number(qRound64(pdDay - vb::CDate(calvedText).serial + 1)));
                }
                grid.TextMatrix(row, col("FirstPDPlusSort"), QString::number(qRound64(pdDay)));
                // Measured from the first row's PD day, not this row's, with both ends counted: PD
                // on day 45000 and the event on 45010 give 11.
                grid.TextMatrix(row, col("DfPDPlus"), QString::number(qRound64(day - firstPD + 1)));
                animalFirstRow = false;
            }
        }
    }

    m_strTotalLine.clear();
    QString totalLine;
    if (animals > 0) {
        const QString text = QString::number(animals) + QLatin1Char(' ') +
                             (ulvanimals::pf ? ulvanimals::pf->DoPlural(animals, QStringLiteral("Animal%\\s%"))
                                             : QString::fromLatin1(animals == 1 ? "Animal" : "Animals")) +
                             QStringLiteral(" with Unexpected Events After PD+");
        QStringList cells;
        // The hidden LSIDNo cell stays empty; from the ear tag on, the cells repeat the text.
        for (long c = 0; c < grid.Cols(); ++c) cells << (c >= col("LSEarTag") ? text : QString());
        totalLine = cells.join(QLatin1Char('\t'));
        if (ulvanimals::pf) {
            // The alignment reaches every cell of each column.
            const long fill = grid.FillStyle();
            grid.FillStyle(forms::flexFillRepeat);
            ulvanimals::pf->DoCellAlignment(grid);
            grid.FillStyle(fill);
        }
        grid.Row(grid.FixedRows());
    }

    grid.Redraw(true);
    // The screen puts the total line back after every sort of its own: it is
    // set only after this sort, so that it is added once, below the sorted rows.
    wrapper.SortColumn(QString::number(col("LSMgtCode")));
    wrapper.AllowSort(false);
    m_strTotalLine = totalLine;
    // Comes after the line is set, so the helper finds the text of this report, or an empty one
    // when there are no animals.
    if (m_helper) m_helper->Helper_AddTotals();
}
