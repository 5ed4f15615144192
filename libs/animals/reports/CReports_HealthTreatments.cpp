// The health treatment list: one row per treatment or health action of the
// selected animals, each animal's identity shown once on its first row while
// the list is sorted by an identity column, the withdrawal periods still
// running in red, and a total row of actions, animals and cost.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_DairyGrid.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {
namespace healthlist {

constexpr long kHealthLeft = 1, kHealthCentre = 4, kHealthRight = 7, kHealthUnset = -1;
// Colours hold red in the lowest byte and blue in the highest, so 255 is pure red and 0xFF0000
// pure blue.
constexpr long kHealthRed = 255, kHealthBlue = 0xFF0000;

// The columns laid out from LSIDType to Cost: heading, heading alignment,
// width (-1: set by the view) and data alignment.
struct HealthColumn {
    const char* key;
    const char* heading;
    long headingAlignment;
    long width;
    long dataAlignment;
};
// Read twice by FormatHealth: once for the heading row, once for the data cells when there are
// rows. A width of -1 leaves the column at the zero width every column is given first, until
// FormatHealth2 sets it.
const HealthColumn kHealthColumns[] = {
    {"LSIDType", "T", kHealthLeft, -1, kHealthLeft},          {"DLSIDType", "T", kHealthLeft, -1, kHealthLeft},
    {"LSEarTag", "EarTag", kHealthLeft, -1, kHealthLeft},     {"DLSEarTag", "EarTag", kHealthLeft, -1, kHealthLeft},
    {"LSMgtCode", "Code", kHealthLeft, -1, kHealthLeft},      {"DLSMgtCode", "Code", kHealthLeft, -1, kHealthLeft},
    {"LSBreed", "Breed", kHealthUnset, -1, kHealthLeft},      {"DLSBreed", "Breed", kHealthUnset, -1, kHealthLeft},
    {"LSSex", "S", kHealthUnset, -1, kHealthLeft},            {"DLSSex", "S", kHealthUnset, -1, kHealthLeft},
    {"Source", "Source", kHealthUnset, -1, kHealthCentre},    {"DSource", "Source", kHealthUnset, -1, kHealthCentre},
    {"SourceDate", "Date", kHealthUnset, -1, kHealthCentre},  {"DSourceDate", "Date", kHealthUnset, -1, kHealthCentre},
    {"AgeAtSourceInDays", "Age", kHealthUnset, -1, kHealthRight}, {"DAgeAtSourceInDays", "Age", kHealthUnset, -1, kHealthRight},
    {"AgeAtSourceInMonths", "Age", kHealthUnset, -1, kHealthRight}, {"DAgeAtSourceInMonths", "Age", kHealthUnset, -1, kHealthRight},
    {"ActionDesc", "Action", kHealthLeft, 1700, kHealthLeft}, {"Qty", "Qty", kHealthRight, 600, kHealthRight},
    {"UoM", "U-o-M", kHealthLeft, 580, kHealthLeft},          {"UseDate", "Date", kHealthCentre, 800, kHealthCentre},
    {"QuarEndDateMeat", "QEndMt", kHealthCentre, 800, kHealthCentre}, {"QuarEndDateMilk", "QEndMk", kHealthUnset, 800, kHealthCentre},
    {"AgeAtTreatmentInDays", "Age", kHealthRight, -1, kHealthRight}, {"AgeAtTreatmentInMonths", "Age", kHealthRight, -1, kHealthRight},
    {"Cost", "Cost ", kHealthRight, 900, kHealthRight},
};

// The identity and source columns in the grouped and the plain view.
struct HealthViewWidth {
    const char* key;
    long grouped, plain;
};
// Each pair is mirrored so that one of the two shows at a time: sorted by an identity, LSEarTag
// gets 0 and DLSEarTag 1440; otherwise the reverse. The source columns are 0 in both views, so
// they stay hidden either way.
const HealthViewWidth kHealthViewWidths[] = {
    {"LSIDType", 0, 300},  {"DLSIDType", 300, 0},  {"LSEarTag", 0, 1440}, {"DLSEarTag", 1440, 0},
    {"LSMgtCode", 0, 600}, {"DLSMgtCode", 600, 0}, {"LSBreed", 0, 600},   {"DLSBreed", 600, 0},
    {"LSSex", 0, 250},     {"DLSSex", 250, 0},     {"Source", 0, 0},      {"DSource", 0, 0},
    {"SourceDate", 0, 0},  {"DSourceDate", 0, 0},  {"AgeAtSourceInDays", 0, 0}, {"DAgeAtSourceInDays", 0, 0},
    {"AgeAtSourceInMonths", 0, 0}, {"DAgeAtSourceInMonths", 0, 0}};

// The identity columns with a display copy to their right.
const char* const kHealthIdentities[] = {"LSIDType", "LSEarTag", "LSMgtCode", "LSBreed", "LSSex",
                                   "Source", "SourceDate", "AgeAtSourceInDays", "AgeAtSourceInMonths"};

// A key marked as an animal's first ("*") or later ("@") row: the key less
// its last character, then the marker.
QString healthMarkedKey(const QString& key, const QString& tail, QChar marker)
{
    QString t = key.trimmed();
    // The marker takes the place of the last character, so without a tail the key keeps its
    // trimmed length: "ABC0" with "*" gives "ABC*". With the tail "0000000042" and "@" it gives
    // "ABC0000000042@". An empty key stays empty here and yields just tail and marker.
    t.chop(1);
    return t + tail + marker;
}

} // namespace healthlist
} // namespace

// Lays out a grid that is already filled: sort links, headings, then per-row marking, colouring
// and totals, and last the widths through FormatHealth2, which also gets the sort column. The rows
// must arrive with each animal's rows together, because an animal is recognised only by comparing
// a row with the one before it.
void CReports::FormatHealth(long lngSortColIn, bool blnASC, bool blnForceShowComment)
{
    using namespace healthlist;
    const QString source = QStringLiteral("CReports.FormatHealth");
    const bool smed = m_strRpt == QLatin1String("SMED");
    forms::FlexGrid* gridIn = smed ? m_msgReport : m_flexReport;
    if (!gridIn || !ulvanimals::g || !ulvanimals::DAO_ADO) vb::Raise(91, source);
    forms::FlexGrid& grid = *gridIn;
    Declarations& g = *ulvanimals::g;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    CReportsGridWrapper& wrapper = GridWrapper(smed ? QStringLiteral("ulvmsgReport") : QStringLiteral("ulvflexReport"));

    // 1. Sorting: each shown column by its sort key, the identities by the
    // wrapper's own comparison with the date breaking ties.
    {
        // Shown column first, sort key second. An identity and its display copy share one key, so
        // sorting on either gives the same order. The ages in months sort by the age in days,
        // which still separates animals of the same month.
        static const char* const links[][2] = {
            {"LSIDType", "LSIDTypeSort"}, {"DLSIDType", "LSIDTypeSort"}, {"LSEarTag", "LSEarTagSort"},
            {"DLSEarTag", "LSEarTagSort"}, {"LSMgtCode", "LSMgtCodeSort"}, {"DLSMgtCode", "LSMgtCodeSort"},
            {"LSBreed", "LSBreedSort"}, {"DLSBreed", "LSBreedSort"}, {"LSSex", "LSSexSort"}, {"DLSSex", "LSSexSort"},
            {"Source", "SourceSort"}, {"DSource", "SourceSort"}, {"SourceDate", "SourceDateSort"},
            {"DSourceDate", "SourceDateSort"}, {"AgeAtSourceInDays", "AgeAtSourceInDaysSort"},
            {"DAgeAtSourceInDays", "AgeAtSourceInDaysSort"}, {"AgeAtSourceInMonths", "AgeAtSourceInDaysSort"},
            {"DAgeAtSourceInMonths", "AgeAtSourceInDaysSort"}, {"UseDate", "UseDateSort"},
            {"QuarEndDateMeat", "QuarEndDateMeatSort"}, {"QuarEndDateMilk", "QuarEndDateMilkSort"},
            {"AgeAtTreatmentInMonths", "AgeAtTreatmentInDays"}, {"Cost", "CostSort"}};
        QStringList text;
        // The pairs are flattened into one comma-separated list of column numbers, shown and key
        // alternating, so an entry added to the table must keep that order.
        for (const auto& pair : links) text << QString::number(col(pair[0])) << QString::number(col(pair[1]));
        wrapper.SortLinks(text.join(QLatin1Char(',')));
        QStringList special;
        for (const char* key : {"LSIDTypeSort", "LSEarTagSort", "LSMgtCodeSort", "LSBreedSort", "LSSexSort",
                                "SourceSort", "SourceDateSort", "AgeAtSourceInDaysSort", "AgeAtSourceInMonthsSort"})
            special << QString::number(col(key));
        wrapper.SortSpecial(special.join(QLatin1Char(',')));
        wrapper.SortSpecialSubCol(QString::number(col("UseDateSort")));
    }

    // 2.-5. Headings and widths.
    grid.Row(0);
    grid.Cols(m_dicDef->Count());
    // Everything starts hidden. A column that no later step names, such as a sort key or LSIDNo,
    // therefore stays out of sight while its text can still be read.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    for (const HealthColumn& c : kHealthColumns) {
        const long i = col(c.key);
        grid.Col(i);
        QString heading = QString::fromLatin1(c.heading);
        // The table's "Cost " ends in a blank so that the symbol can follow it: with "$" the
        // heading reads "Cost $".
        if (qstrcmp(c.key, "Cost") == 0) heading += g.g_strCurSymbol.trimmed();
        grid.Text(heading);
        if (c.headingAlignment != kHealthUnset) grid.CellAlignment(c.headingAlignment);
        if (c.width >= 0) grid.ColWidth(i, c.width);
    }
    bool comment = blnForceShowComment;
    if (!comment) {
        // The cast gives null when the control is absent or is no check box, and the comment
        // column then stays hidden. A forced comment skips the lookup altogether.
        auto* box = dynamic_cast<forms::CheckBox*>(WorkingControl(QStringLiteral("chkEvent1")));
        comment = box && box->Value() == 1;
    }
    // Writes to the current row, which is still the heading row 0 set before the widths. Moving
    // the row before these calls would put the headings among the data.
    auto heading = [&](const char* key, long width, const QString& text, long alignment) {
        const long i = col(key);
        grid.Col(i);
        grid.ColWidth(i, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading("BatchNo", comment ? 0 : 1000, comment ? QStringLiteral("Batch No*") : QStringLiteral("Batch No"), kHealthLeft);
    heading("OpName", comment ? 0 : 945, comment ? QStringLiteral("Operator*") : QStringLiteral("Operator"), kHealthLeft);
    // The comment takes exactly the room that batch number and operator give up, 1000 + 945 =
    // 1945, so the list is equally wide in both forms.
    heading("UseDesc", comment ? 1945 : 0, QStringLiteral("Comment"), kHealthLeft);
    if (m_strRpt == QLatin1String("MED") || smed) heading("Checked", 500, QStringLiteral("Chkd"), kHealthCentre);

    // 6. Rows to lay out.
    const bool hasRows = smed ? grid.Rows() > grid.FixedRows() : ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    if (hasRows) {
        // 7. The data cells' alignment.
        auto alignData = [&](long c, long alignment) {
            // Selects the column from the first data row to the last. RowSel comes after Row and
            // Col because setting those in a FlexGrid collapses the selection to one cell. The
            // total row does not exist yet and is aligned separately.
            grid.Row(1);
            grid.Col(c);
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        };
        for (const HealthColumn& c : kHealthColumns) alignData(col(c.key), c.dataAlignment);
        alignData(col("Checked"), kHealthCentre);

        // 8. Each animal's first row shows its identity and leads its rows.
        const long idCol = col("LSIDNo"), mgtSort = col("LSMgtCodeSort");
        const long meat = col("QuarEndDateMeat"), meatSort = col("QuarEndDateMeatSort");
        const long milk = col("QuarEndDateMilk"), milkSort = col("QuarEndDateMilkSort"), cost = col("Cost");
        // The time of day is cut off so that a period ending today still counts as running: an end
        // of 45000 against a clock of 45000.6 is compared with 45000 and turns red.
        const double today = vb::Int(g.g_dtmToday.serial);
        // Zero stands for "no animal yet", so the ids in the list are taken to be other than 0.
        std::int32_t previous = 0;
        long animals = 0;
        double costs = 0;
        for (long row = 1; row < grid.Rows(); ++row) {
            const QString idText = grid.TextMatrix(row, idCol);
            const std::int32_t id = vb::CLng(vb::Variant(idText));
            // The id is padded to ten digits, 123 becoming "0000000123", so that ids of different
            // length compare properly as text and animals sharing a management code keep separate
            // keys.
            const QString tail = QStringLiteral("0000000000%1").arg(idText).right(10);
            // Only neighbouring rows are compared: ids 5, 5, 7, 5 would count three animals and
            // show the identity of 5 twice. In a later row only the management code key is marked;
            // "@" has a higher character code than "*", so it falls behind the first row.
            if (id == previous) {
                grid.TextMatrix(row, mgtSort, healthMarkedKey(grid.TextMatrix(row, mgtSort), tail, QLatin1Char('@')));
            } else {
                for (const char* key : kHealthIdentities) {
                    const long c = col(key);
                    // The copy is found by position, not by key: each identity's D column must
                    // stand directly to its right in the column definition, or this overwrites
                    // another column.
                    grid.TextMatrix(row, c + 1, grid.TextMatrix(row, c));
                }
                for (const char* key : {"LSIDTypeSort", "LSEarTagSort", "LSBreedSort", "LSSexSort"}) {
                    const long c = col(key);
                    grid.TextMatrix(row, c, healthMarkedKey(grid.TextMatrix(row, c), QString(), QLatin1Char('*')));
                }
                grid.TextMatrix(row, mgtSort, healthMarkedKey(grid.TextMatrix(row, mgtSort), tail, QLatin1Char('*')));
                previous = id;
                ++animals;
            }
            for (const auto& [shown, key] : {std::pair{meat, meatSort}, std::pair{milk, milkSort}}) {
                const QString end = grid.TextMatrix(row, key);
                // The date is tested in the numeric sort column while the colour goes to the shown
                // one. A cell without a number, as for a treatment with no withdrawal date, is
                // passed over.
                if (!dairygrid::IsNumberCell(end) || dairygrid::NumberOfCell(end) < today) continue;
                grid.Row(row);
                grid.Col(shown);
                grid.CellForeColor(kHealthRed);
            }
            const QString amount = grid.TextMatrix(row, cost);
            if (dairygrid::IsNumberCell(amount)) costs += dairygrid::NumberOfCell(amount);
        }

        // 9.-11. The total row.
        QStringList fields;
        // The total line is placed by position: four blanks, the two counts in columns 4 and 5
        // (counting from 0), 35 blanks, then the cost in column 41. Adding or moving a column in
        // the definition means changing these numbers too.
        for (int i = 0; i < 4; ++i) fields << QString();
        // Counted before the total row is added, so only the heading is taken off: 12 grid rows
        // give "11 Actions".
        fields << QString::number(grid.Rows() - 1) + QStringLiteral(" Actions")
               << QString::number(animals) + QStringLiteral(" Animals");
        for (int i = 0; i < 35; ++i) fields << QString();
        fields << vb::Format(vb::Variant(costs), g.strCurFormat);
        m_strTotalLine = fields.join(QLatin1Char('\t'));
        grid.AddItem(m_strTotalLine);
        const long last = grid.Rows() - 1;
        grid.RowData(last, 1);
        grid.Row(last);
        grid.Col(0);
        grid.ColSel(grid.Cols() - 1);
        grid.CellAlignment(kHealthRight);
        grid.CellFontUnderline(true);
        grid.CellForeColor(kHealthBlue);
        // The whole row was just aligned right for the cost; the part up to ActionDesc is now set
        // back to left for the counts. The other way round, the right alignment would win.
        grid.Col(0);
        grid.ColSel(col("ActionDesc"));
        grid.CellAlignment(kHealthLeft);
    }
    // Runs for an empty list as well, since the identity and age columns get their widths only
    // there.
    FormatHealth2(lngSortColIn, blnASC);
}

// Chooses between the grouped view, which shows the display copies filled by FormatHealth, and the
// plain view, which repeats the identity on every row. The sort direction has no influence.
void CReports::FormatHealth2(long lngSortColIn, bool /*blnASC*/)
{
    using namespace healthlist;
    const bool smed = m_strRpt == QLatin1String("SMED");
    forms::FlexGrid* gridIn = smed ? m_msgReport : m_flexReport;
    if (!gridIn) vb::Raise(91, QStringLiteral("CReports.FormatHealth2"));
    forms::FlexGrid& grid = *gridIn;
    auto col = [this](const char* key) { return ListCol(QString::fromLatin1(key)); };
    CReportsGridWrapper& wrapper = GridWrapper(smed ? QStringLiteral("ulvmsgReport") : QStringLiteral("ulvflexReport"));

    dairygrid::DrawingOnError drawing(grid);
    grid.Redraw(false);
    // Relies on the identity columns standing left of ActionDesc. The comparison is strict, so a
    // sort on ActionDesc itself already gives the plain view.
    const bool grouped = lngSortColIn < col("ActionDesc");
    if (grouped) {
        // The grouped view hides the original identity columns, so a sort on one of them is handed
        // to its visible copy one column to the right. A sort already on a copy matches nothing
        // here and stays.
        for (const char* key : kHealthIdentities)
            if (lngSortColIn == col(key)) wrapper.SwapSortColumn(lngSortColIn + 1);
    }
    for (const HealthViewWidth& w : kHealthViewWidths) grid.ColWidth(col(w.key), grouped ? w.grouped : w.plain);
    grid.ColWidth(col("AgeAtSourceInMonths"), 0);
    grid.ColWidth(col("DAgeAtSourceInMonths"), 0);
    const bool days = ListDaysView();
    // One of the two treatment ages is always 600 wide and the other 0, so the heading "Age"
    // appears once for them.
    grid.ColWidth(col("AgeAtTreatmentInDays"), days ? 600 : 0);
    grid.ColWidth(col("AgeAtTreatmentInMonths"), days ? 0 : 600);
    grid.Redraw(true);
}
