// The fertility action table: the planned fertility actions of the coming
// week or fortnight as a chart, one block of rows per action and one band of
// columns per day, with the overdue actions brought forward in front.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>

namespace {

// The action blocks from top to bottom: code, label, separator height and colour.
struct FatBlock {
    // The value records carry in EventCode and rows carry in the EventCode column; it links a
    // record, its block and the later removal of unwanted blocks.
    int code;
    const char* label;
    // Applied to the sixth row of the block, which LayOutFertilityActionTable turns from an
    // ordinary row into a thin dividing line.
    long separatorHeight;
    // Used twice: as the back colour of the separator row and, as a number in text form, in its
    // LineColour cell.
    long separatorColour;
};
// The order here is the order on the page, not that of the codes: 6 stands above 5. The row
// arithmetic relies on seven entries of six rows each, so a new block also means changing the
// loops up to 7, the row totals 42 and 43 and the arrays of seven.
constexpr FatBlock kFatBlocks[] = {
    {1, "1st Heat/Bulling", 50, forms::vbButtonFace},    {2, "Not Served/Not in Calf", 50, forms::vbButtonFace},
    {3, "Heat Return", 50, forms::vbButtonFace},         {4, "2nd Heat Return", 60, forms::vbButtonText},
    {6, "Due to PD", 60, forms::vbButtonText},           {5, "Due to Dry", 60, forms::vbButtonText},
    {7, "Due to Calve", 60, forms::vbButtonText}};

// The block's place from the top (0 for code 1 ... 6 for code 7).
int fatBlockIndex(int code)
{
    // A search is needed because place and code differ by more than an offset: code 6 gives place
    // 4 and code 5 gives place 5.
    for (int i = 0; i < 7; ++i)
        if (kFatBlocks[i].code == code) return i;
    // A code outside the table has no rows to go to, so it ends the report with error 5 instead of
    // landing in a wrong block.
    vb::Raise(5, QStringLiteral("CReports.FormatFertilityActionTableData"),
              QStringLiteral("Unknown fertility action ") + QString::number(code));
}

QString fatDayParameter(vb::DictionaryPtr& dic, const char* key)
{
    // Without a dictionary the labels are still built, only with the number of days left blank.
    if (!dic) return QString();
    return vb::NzStr(dic->Item(vb::Variant(QString::fromLatin1(key))));
}

// Builds the text of the Event column. The six rows of a block get the identical text, which is
// what lets MergeCol show them as one tall cell; a text that differed between rows would split it.
QString fatLabel(const FatBlock& b, vb::DictionaryPtr& dic)
{
    const QString crlf = QStringLiteral("\r\n");
    auto days = [&](const char* key) {
        return QString::fromLatin1(b.label) + crlf + QStringLiteral("(@ ") + fatDayParameter(dic, key) +
               QStringLiteral(" days)");
    };
    switch (b.code) {
    case 1: return days("HEAT");
    case 2: return days("SERVED");
    case 3: return days("1STRETURN");
    case 4: return days("2NDRETURN");
    case 6: return days("DUEPD");
    case 5: {
        // The offset is shown with its sign. A value of 5 reads "(@ Due Date +5 days)", while -3
        // brings its own minus and zero or a text that is not numeric gets no sign.
        const QString dry = fatDayParameter(dic, "DUEDRY");
        const vb::Variant v(dry);
        const bool plus = vb::IsNumeric(v) && vb::CDbl(v) > 0;
        return QString::fromLatin1(b.label) + crlf + QStringLiteral("(@ Due Date ") + (plus ? QStringLiteral("+") : QString()) +
               dry + QStringLiteral(" days)");
    }
    // Code 7 ends here: its label has no day parameter.
    default: return QString::fromLatin1(b.label);
    }
}

// Keeps drawing of the grid switched back on whichever way the table ends.
struct FatRedrawOnExit {
    forms::FlexGrid& grid;
    ~FatRedrawOnExit() { grid.Redraw(true); }
};

// The first three values double as indexes into slotsOf in the fill loop, so their order must
// match that array. FatNotShown has no entry there and must be skipped before the lookup.
enum FatBandKind { FatBroughtForward, FatDay, FatNextWeek, FatNotShown };

} // namespace

// Builds the empty table at full size: headings, seven blocks of five animal rows plus a
// separator, and the band columns. It leaves drawing switched off, so the caller has to switch it
// on again. The week layout has seven day bands and a Next Week band, the fortnight layout
// fourteen day bands.
void CReports::LayOutFertilityActionTable(vb::Date dtmToday, vb::DictionaryPtr& dicDayParameters, bool b2WeekDisplay)
{
    if (!m_flexReport || !ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.FormatFertilityActionTableData"));
    forms::FlexGrid& grid = *m_flexReport;
    ulvanimals::pf->ResetFlexGridForData(grid, true, true, true);

    const int days = b2WeekDisplay ? 14 : 7;
    // An animal slot takes two neighbouring columns, LSID and Code, and a band closes with a Line
    // column. Brought Forward has six slots, a day two and Next Week four. The fill loop puts
    // these names together again from prefix and slot number, so the spelling must agree in both
    // places.
    std::vector<QByteArray> keys;
    keys.emplace_back("Event");
    keys.emplace_back("EventCode");
    for (int s = 1; s <= 6; ++s) {
        keys.push_back("BroughtForward_LSID" + QByteArray::number(s));
        keys.push_back("BroughtForward_Code" + QByteArray::number(s));
    }
    keys.emplace_back("BroughtForward_Line");
    for (int d = 1; d <= days; ++d) {
        const QByteArray day = "Day" + QByteArray::number(d);
        keys.push_back(day + "_LSID1");
        keys.push_back(day + "_Code1");
        keys.push_back(day + "_LSID2");
        keys.push_back(day + "_Code2");
        keys.push_back(day + "_Line");
    }
    if (!b2WeekDisplay) {
        for (int s = 1; s <= 4; ++s) {
            keys.push_back("NextWeek_LSID" + QByteArray::number(s));
            keys.push_back("NextWeek_Code" + QByteArray::number(s));
        }
        keys.emplace_back("NextWeek_Line");
    }
    keys.emplace_back("LineColour");
    // The pointers refer to the text held by keys, so they are taken only once that list is
    // complete, and keys must stay unchanged until BuildColumnMap has returned.
    std::vector<const char*> names;
    for (const QByteArray& k : keys) names.push_back(k.constData());
    BuildColumnMap(names.data(), names.size());

    auto col = [this](const QString& key) { return ListCol(key); };
    const long lineColour = col(QStringLiteral("LineColour"));
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.ColouredLines(true);
    wrapper.LineColourCol(lineColour);

    grid.Redraw(false);
    grid.GridLines(0);
    grid.MergeCells(1);
    // One heading row plus seven blocks of six rows: 1 + 7 * 6 = 43.
    grid.Rows(43);
    grid.FixedRows(1);
    grid.Cols(m_dicDef->Count());
    grid.FixedCols(col(QStringLiteral("BroughtForward_Code1")));
    // Every column starts hidden, and only those given a width by heading become visible.
    // EventCode, LineColour and the LSID columns stay at 0 and serve as storage.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);

    // Writes one heading cell; a negative width leaves the column as it is, hidden. The hidden
    // LSID columns still get the band's heading, so that equal texts stay next to each other and
    // the heading can merge across the band.
    auto heading = [&grid](long c, const QString& text, long width) {
        grid.Row(0);
        grid.Col(c);
        grid.Text(text);
        grid.CellAlignment(4);
        if (width >= 0) grid.ColWidth(c, width);
    };
    heading(col(QStringLiteral("Event")), QStringLiteral("Event"), 2000);
    for (int s = 1; s <= 6; ++s) {
        heading(col(QStringLiteral("BroughtForward_LSID%1").arg(s)), QStringLiteral("Brought Forward"), -1);
        heading(col(QStringLiteral("BroughtForward_Code%1").arg(s)), QStringLiteral("Brought Forward"), 700);
    }
    if (!b2WeekDisplay) {
        for (int s = 1; s <= 4; ++s) {
            heading(col(QStringLiteral("NextWeek_LSID%1").arg(s)), QStringLiteral("Next Week"), -1);
            heading(col(QStringLiteral("NextWeek_Code%1").arg(s)), QStringLiteral("Next Week"), 700);
        }
    }
    heading(col(QStringLiteral("BroughtForward_Line")), QStringLiteral("Brought Forward"), 75);
    if (!b2WeekDisplay) heading(col(QStringLiteral("NextWeek_Line")), QStringLiteral("Next Week"), 75);
    std::vector<long> lineCols{col(QStringLiteral("BroughtForward_Line"))};
    for (int d = 1; d <= days; ++d) {
        // Day 1 is today itself, so the last band is today + 6 in the week layout and today + 13
        // in the fortnight layout.
        const QString text = vb::Format(vb::Variant(dtmToday + (d - 1)), QStringLiteral("ddd dd mmm"));
        const QString day = QStringLiteral("Day%1_").arg(d);
        heading(col(day + QStringLiteral("LSID1")), text, -1);
        heading(col(day + QStringLiteral("Code1")), text, 700);
        heading(col(day + QStringLiteral("LSID2")), text, -1);
        heading(col(day + QStringLiteral("Code2")), text, 700);
        heading(col(day + QStringLiteral("Line")), text, 75);
        lineCols.push_back(col(day + QStringLiteral("Line")));
    }
    if (!b2WeekDisplay) lineCols.push_back(col(QStringLiteral("NextWeek_Line")));

    const long firstFree = grid.FixedCols(), lastCol = grid.Cols() - 1;
    const long eventCol = col(QStringLiteral("Event")), codeCol = col(QStringLiteral("EventCode"));
    for (long r = 1; r <= 42; ++r) {
        // Whole-number division finds the block: rows 1 to 6 give 0, row 7 gives 1 and row 42
        // gives 6.
        const FatBlock& b = kFatBlocks[(r - 1) / 6];
        grid.RowData(r, 0);
        grid.RowHeight(r, 240);
        grid.Row(r);
        grid.Col(firstFree);
        grid.ColSel(lastCol);
        grid.CellBackColor(forms::vbWindowBackground);
        grid.WordWrap(true);
        grid.Col(eventCol);
        grid.Text(fatLabel(b, dicDayParameters));
        grid.CellAlignment(4);
        // The separator rows get the code too, as the loop runs over all 42 rows. That is how a
        // separator later disappears together with its block.
        grid.TextMatrix(r, codeCol, QString::number(b.code));
        for (long c : lineCols) {
            grid.Col(c);
            grid.Text(QStringLiteral(" "));
            grid.CellBackColor(forms::vbButtonFace);
        }
        // For the codes 2 to 4 the Next Week band is shaded because the fill loop puts no animals
        // there; the two conditions have to stay in step.
        if (!b2WeekDisplay && b.code >= 2 && b.code <= 4) {
            grid.Col(col(QStringLiteral("NextWeek_LSID1")));
            grid.ColSel(col(QStringLiteral("NextWeek_Code4")));
            grid.CellBackColor(forms::vbButtonShadow);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const FatBlock& b = kFatBlocks[i];
        // The last row of the block becomes its separator: 6, 12 and so on to 42. RowData 4 marks
        // it, and the trimming step spares rows with that mark.
        const long r = 6L * (i + 1);
        grid.RowHeight(r, b.separatorHeight);
        grid.RowData(r, 4);
        grid.Row(r);
        grid.Col(firstFree);
        grid.ColSel(lastCol);
        grid.CellBackColor(b.separatorColour);
        grid.Text(QStringLiteral(" "));
        // The colour is passed through 32 bits and written as a signed number, as VB does with
        // system colours: vbButtonFace, 0x8000000F, becomes -2147483633.
        grid.TextMatrix(r, lineColour, QString::number(static_cast<std::int32_t>(static_cast<std::uint32_t>(b.separatorColour))));
        grid.MergeRow(r, true);
    }
}

// Switches on merging and the grid behaviour, then removes the blocks the user left out. It has to
// run after the filling, because the row arithmetic there counts on all seven blocks being
// present.
void CReports::FinishFertilityActionTable(bool b2WeekDisplay, bool bIncFertility, bool bIncPD, bool bIncDry,
                                          bool bIncDue)
{
    forms::FlexGrid& grid = *m_flexReport;
    const int days = b2WeekDisplay ? 14 : 7;
    grid.MergeCol(ListCol(QStringLiteral("Event")), true);
    grid.MergeCol(ListCol(QStringLiteral("BroughtForward_Line")), true);
    for (int d = 1; d <= days; ++d) grid.MergeCol(ListCol(QStringLiteral("Day%1_Line").arg(d)), true);
    if (!b2WeekDisplay) grid.MergeCol(ListCol(QStringLiteral("NextWeek_Line")), true);
    grid.MergeRow(0, true);
    ulvanimals::pf->DoCellAlignmentHGrid(grid);
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.AllowSort(false);
    wrapper.NoHighlight(true);
    grid.Redraw(true);

    if (bIncFertility && bIncPD && bIncDry && bIncDue) return;
    grid.Redraw(false);
    const long codeCol = ListCol(QStringLiteral("EventCode"));
    for (long r = grid.FixedRows(); r < grid.Rows();) {
        const vb::Variant v(grid.TextMatrix(r, codeCol));
        bool drop = false;
        if (vb::IsNumeric(v)) {
            const long code = vb::CLng(v);
            // The fertility switch governs the four codes 1 to 4 together; 5, 6 and 7 have a
            // switch each. After a removal the row number stays, since the next row has moved up
            // into its place.
            drop = (!bIncFertility && code >= 1 && code <= 4) || (!bIncDue && code == 7) || (!bIncDry && code == 5) ||
                   (!bIncPD && code == 6);
        }
        // The grid keeps its last row through RemoveItem: it is cut off instead.
        if (drop && grid.Rows() - grid.FixedRows() == 1) grid.Rows(grid.FixedRows());
        else if (drop) grid.RemoveItem(r);
        else ++r;
    }
    grid.Redraw(true);
}

// Sorts the records, lays out the empty table, fills it in a single pass, trims spare rows and
// then hands over to FinishFertilityActionTable. With no records the same path gives a table of
// empty blocks with three rows and a separator each.
void CReports::FormatFertilityActionTableData(vb::Date dtmToday, vb::DictionaryPtr& dicDayParameters,
                                              bool b2WeekDisplay, bool bIncFertility, bool bIncPD, bool bIncDry,
                                              bool bIncDue, bool /*bFormatOnly*/)
{
    if (!m_flexReport) vb::Raise(91, QStringLiteral("CReports.FormatFertilityActionTableData"));
    forms::FlexGrid& grid = *m_flexReport;
    // Set up before the layout switches drawing off, so an error raised during layout or filling
    // also passes through its destructor.
    FatRedrawOnExit redraw{grid};
    const bool hasRecords = ulvanimals::DAO_ADO && ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData);
    // The fill loop goes back to the first row and slot at each change of block or band. Records
    // of one band must therefore come one after the other, or a band met twice would overwrite its
    // own first animals.
    if (hasRecords)
        m_rsADORptData->setSort(b2WeekDisplay ? QStringLiteral("EventCode,TwoWeekDateSort,LSMgtCodeSort,LSIDNo")
                                              : QStringLiteral("EventCode,OneWeekDateSort,LSMgtCodeSort,LSIDNo"));
    LayOutFertilityActionTable(dtmToday, dicDayParameters, b2WeekDisplay);

    // Rows each block keeps (at least 3) and rows added to it, by block place.
    std::array<long, 7> rowCount;
    rowCount.fill(3);
    std::array<long, 7> added{};
    // Finds the first row of a block from its fixed place and the rows inserted in blocks above
    // it. With one row added to block 0, block 2 starts at 1 + 12 + 1 = 14. Code 5 is filled
    // before code 6, which stands above it; later insertions simply push the finished block down.
    auto firstRow = [&added](int place) {
        long r = 1 + 6L * place;
        for (int i = 0; i < place; ++i) r += added[static_cast<std::size_t>(i)];
        return r;
    };

    if (hasRecords) {
        jet::ado::Recordset& rs = *m_rsADORptData;
        const long today = vb::CLng(vb::Variant(dtmToday.serial));
        // Animals per row, indexed by band: Brought Forward, a day, Next Week.
        const long slotsOf[] = {6, 2, 4};
        int place = -1;            // block of the current action
        FatBandKind band = FatNotShown;
        int bandDay = 0;
        long row = 0, slot = 1, used = 1, available = 5;
        const long lastCol = grid.Cols() - 1;
        // The map's keys are read in column order, so entry c answers for grid column c. It tells
        // which cells hold animals and must stay empty in an inserted row.
        std::vector<bool> slotColumn;
        for (const vb::Variant& k : m_dicDef->Keys()) {
            const QString key = vb::CStr(k);
            slotColumn.push_back(key.contains(QLatin1String("_LSID")) || key.contains(QLatin1String("_Code")));
        }
        // Keeps the highest row count reached by a band of the block. It must be called before
        // place or used change, and once more after the loop for the last band; the check on place
        // covers the first record, when no block is open yet.
        auto raiseCount = [&]() {
            if (place >= 0) rowCount[static_cast<std::size_t>(place)] = std::max(rowCount[static_cast<std::size_t>(place)], used);
        };
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const int code = static_cast<int>(vb::CLng(rs.Fields(QStringLiteral("EventCode")).Value()));
            const int recPlace = fatBlockIndex(code);
            if (recPlace != place) {
                raiseCount();
                place = recPlace;
                // A fresh block has five animal rows. The figure is not reset at a change of band,
                // so a later band uses the rows an earlier one has added.
                available = 5;
                band = FatBroughtForward;
                bandDay = 0;
                row = firstRow(place);
                slot = 1;
                used = 1;
            }
            const long d = vb::CLng(rs.Fields(QStringLiteral("EventDateSort")).Value());
            FatBandKind recBand = FatNotShown;
            int recDay = 0;
            // With today as 45000, 44999 is brought forward and 45003 is day 4. In the week layout
            // 45007 to 45013 go to Next Week, except for codes 2 to 4; later dates are not shown.
            if (d <= today - 1) {
                recBand = FatBroughtForward;
            } else if (d <= today + 6 || (b2WeekDisplay && d <= today + 13)) {
                recBand = FatDay;
                recDay = static_cast<int>(d - today + 1);
            } else if (d <= today + 13 && !(code >= 2 && code <= 4)) {
                recBand = FatNextWeek;
            }
            if (recBand == FatNotShown) continue;
            if (recBand != band || recDay != bandDay) {
                raiseCount();
                band = recBand;
                bandDay = recDay;
                row = firstRow(place);
                slot = 1;
                used = 1;
            }
            // The row is full. A new one is inserted only beyond the rows available, for example
            // at the 11th animal of one day or the 31st brought forward; otherwise the next
            // existing row is used.
            if (slot > slotsOf[band]) {
                slot = 1;
                ++used;
                if (used > available) {
                    // Inserted directly below the last animal row, and so above the separator. The
                    // new row starts empty and takes label, code, line cells and colours from the
                    // row above; without the code the trimming step would not count it to this
                    // block.
                    grid.AddItem(QString(), row + 1);
                    const long above = row++;
                    for (long c = 0; c <= lastCol; ++c) {
                        if (!slotColumn[static_cast<std::size_t>(c)]) grid.TextMatrix(row, c, grid.TextMatrix(above, c));
                        const forms::FlexCellFormat& f = grid.cellFormat(above, c);
                        const long alignment = f.alignment, back = f.backColor;
                        grid.Row(row);
                        grid.Col(c);
                        if (alignment >= 0) grid.CellAlignment(alignment);
                        if (back != -1) grid.CellBackColor(back);
                    }
                    grid.RowData(row, 0);
                    ++available;
                    ++added[static_cast<std::size_t>(place)];
                } else {
                    ++row;
                }
            }
            QString prefix;
            if (band == FatBroughtForward) prefix = QStringLiteral("BroughtForward_");
            else if (band == FatNextWeek) prefix = QStringLiteral("NextWeek_");
            else prefix = QStringLiteral("Day%1_").arg(bandDay);
            // The animal's number goes into the hidden column and its management code into the
            // visible one beside it.
            grid.TextMatrix(row, ListCol(prefix + QStringLiteral("LSID") + QString::number(slot)),
                            vb::NzStr(rs.Fields(QStringLiteral("LSIDNo")).Value()));
            grid.TextMatrix(row, ListCol(prefix + QStringLiteral("Code") + QString::number(slot)),
                            vb::NzStr(rs.Fields(QStringLiteral("LSMgtCode")).Value()));
            ++slot;
        }
        raiseCount();
    }

    // Rows no animal needs go: each block keeps its fullest band's rows.
    const long codeCol = ListCol(QStringLiteral("EventCode"));
    QString previous;
    long position = 0;
    for (long r = grid.FixedRows(); r < grid.Rows();) {
        const QString text = grid.TextMatrix(r, codeCol);
        const vb::Variant v(text);
        if (!vb::IsNumeric(v)) {
            ++r;
            continue;
        }
        // Counts the rows within a run of equal codes, starting again at 1 when the code changes.
        position = text == previous ? position + 1 : 1;
        previous = text;
        const int place = fatBlockIndex(static_cast<int>(vb::CLng(v)));
        // With a row count of 3, rows 4 and 5 are removed. Position steps back after each removal,
        // so the separator arrives as position 4 and stays only because of its mark.
        if (position > rowCount[static_cast<std::size_t>(place)] && grid.RowData(r) != 4) {
            grid.RemoveItem(r);
            --position;
            continue;
        }
        ++r;
    }

    FinishFertilityActionTable(b2WeekDisplay, bIncFertility, bIncPD, bIncDry, bIncDue);
}
