// The project cost account report laid into the report grid: the records
// placed under the columns their names give, grouped under cost-centre (or
// one group) and nominal headings, each row with its own revenue and expense
// amounts, and a total row per cost centre.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/accounts/costcentres/CostCentreReportForm.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <array>

namespace {

// Colour values hold blue in the high byte: 255 * 65536 = 16711680.
constexpr long kProjectAccBlue = 16711680;

// The record fields whose names differ from the column keys they fill.
QString projectAccKeyOf(const QString& field)
{
    // A field name returned unchanged that matches no column key is simply skipped by the caller.
    // Renaming a column key therefore needs a matching line here, or its cells stay empty.
    if (field == QLatin1String("InvTypeSort")) return QStringLiteral("LineTypeSort");
    if (field == QLatin1String("CCDesc")) return QStringLiteral("InvCCDesc");
    return field;
}

// An amount cell read back; an empty cell (a line without its invoice's
// summary) counts nothing.
double projectAccAmount(const QString& text)
{
    // The amounts come as text already put in the currency format, so they are turned back into
    // numbers for the totals.
    return text.trimmed().isEmpty() ? 0.0 : vb::CDbl(vb::Variant(text));
}

// The text of the calling form's cboNomFrom (error 91 without a form, 438
// when it has no such combo box).
QString projectAccComboText(const forms::Form* form)
{
    if (!form) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    auto* combo = form->Find<forms::ComboBox>(QStringLiteral("cboNomFrom"));
    if (!combo) vb::Raise(438, QStringLiteral("clsReports"), QStringLiteral("Object doesn't support this property or method: cboNomFrom"));
    return combo->Text();
}

} // namespace

// Expects m_rsRptData to have been opened by the report. The order matters: records go in first,
// then headings and widths, and last FillProjectCostAccGrid, which reads the record rows back from
// the grid and inserts heading and total rows among them.
std::shared_ptr<vb::Dictionary> clsReports::FormatProjectCostAccGrid()
{
    BuildDicCostAcc(m_dicDef);
    forms::FlexGrid& grid = reportGrid();
    const long cols = dicDef().Count();
    grid.Cols(cols);
    // Every column starts hidden. Those in the headings table get a width later, and the rest stay
    // hidden but still carry the codes and sort values that the fill step reads.
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Rows(3);
    grid.FixedRows(2);
    const bool rows = DAO().ADORecordsExistNew(m_rsRptData);
    if (rows) {
        PF().ResetFlexGridForData(grid, false);
        // Each record below the fixed rows, every field under the column its
        // name gives (the payment share has no column).
        jet::ado::Recordset& rs = reportData();
        bool first = true;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (long c = 0; c < cols; ++c) cells << QString();
            for (long f = 0; f < rs.Fields().Count(); ++f) {
                const vb::Variant* at = dicDef().Find(vb::Variant(projectAccKeyOf(rs.Fields(f).Name())));
                if (at) cells[vb::CLng(*at)] = vb::NzStr(rs.Fields(f).Value());
            }
            // The first record goes into row 2, which already exists below the two fixed rows.
            // Adding it as a new row would leave an empty line above the data.
            if (first) {
                for (long c = 0; c < cols; ++c) grid.TextMatrix(2, c, cells[c]);
                first = false;
            } else {
                grid.AddItem(cells.join(QLatin1Char('\t')));
            }
        }
        rs.MoveFirst();
    }

    // Neighbouring cells of a merged row with equal text show as one, so the three Revenue cells
    // and the three Expenses cells of row 0 each become one wide heading.
    grid.MergeRow(0, true);
    grid.MergeCells(1);
    for (long c = 0; c < cols; ++c) grid.TextMatrix(0, c, QStringLiteral(" "));
    const QString revenue = QStringLiteral("---- Revenue ----"), expenses = QStringLiteral("---- Expenses ----");
    // Column key, group heading for row 0, heading for row 1, alignment and width. Alignment 7 is
    // right, 1 is left and 4, used for the group headings, is centred.
    const struct {
        const char* key;
        QString group;
        QString heading;
        long alignment;
        long width;
    } headings[] = {{"InvID", {}, QStringLiteral("#No"), 7, 500},
                    {"InvDate", {}, QStringLiteral("Inv Date"), 7, 700},
                    {"InvRef", {}, QStringLiteral("Inv Ref"), 7, 600},
                    {"InvType", {}, QStringLiteral("Inv Type"), 7, 700},
                    {"NABusName", {}, QStringLiteral("Customer/Supplier"), 1, 2100},
                    {"InvDesc", {}, QStringLiteral("Description"), 1, 2150},
                    {"RNet", revenue, QStringLiteral("Inv Net £"), 7, 750},
                    {"RGross", revenue, QStringLiteral("Inv Grs £"), 7, 750},
                    {"RPaid", revenue, QStringLiteral("Paid £"), 7, 750},
                    {"ENet", expenses, QStringLiteral("Inv Net £"), 7, 750},
                    {"EGross", expenses, QStringLiteral("Inv Grs £"), 7, 750},
                    {"EPaid", expenses, QStringLiteral("Paid £"), 7, 750}};
    for (const auto& h : headings) {
        const long c = col(h.key);
        if (!h.group.isEmpty()) {
            grid.TextMatrix(0, c, h.group);
            // CellAlignment works on the current cell, so Row and Col have to be set first.
            grid.Row(0);
            grid.Col(c);
            grid.CellAlignment(4);
        }
        grid.ColWidth(c, h.width);
        grid.TextMatrix(1, c, h.heading);
        grid.Row(1);
        grid.Col(c);
        grid.CellAlignment(h.alignment);
    }

    if (rows) {
        PF().DoCellAlignment(grid);
        // Runs after the widths are set, because it looks for the first column with a width to
        // decide where heading text begins.
        FillProjectCostAccGrid(true);
        grid.Enabled(true);
    } else {
        disableGridFocusAbandon();
    }
    return m_dicDef;
}

// Walks the rows once and inserts in place, so r must always end up on the same record after an
// insertion. Two records of one cost centre and nominal in rows 2 and 3 end as blank 2, heading 3,
// blank 4, nominal heading 5, records 6 and 7, total 8.
void clsReports::FillProjectCostAccGrid(bool /*blnIn*/)
{
    forms::FlexGrid& grid = reportGrid();
    const long cInvCC = col("InvCC"), cInvCCSort = col("InvCCSort"), cInvCCDesc = col("InvCCDesc"),
               cInvNom = col("InvNom"), cNomDesc = col("NomDesc"), cLineType = col("LineType"),
               cNABusName = col("NABusName"), cHeaderInd = col("HeaderInd"), cRNet = col("RNet"), cEPaid = col("EPaid");
    const std::array<long, 6> amountCols{col("RNet"), col("RGross"), col("RPaid"), col("ENet"), col("EGross"), col("EPaid")};
    const long cols = grid.Cols();
    long firstVisible = 0;
    while (firstVisible < cols && grid.ColWidth(firstVisible) <= 0) ++firstVisible;
    auto cell = [&](long r, long c) { return grid.TextMatrix(r, c); };

    bool chosen = false, groupMode = false;
    QString groupHeading;
    const QString comboText = projectAccComboText(frmWorking);
    auto* host = dynamic_cast<const ulvaccounts::CostCentreReportForm*>(frmWorking);
    if (!host) vb::Raise(438, QStringLiteral("clsReports"), QStringLiteral("Object doesn't support this property or method: ulvcboNomFrom"));
    // The combo's extra first item means that no particular cost centre or group was picked; the
    // report then has a heading and total per cost centre.
    chosen = comboText != host->WrapperExtraFirstItem(QStringLiteral("ulvcboNomFrom"));
    if (chosen) {
        // The details come from the current record of m_rsNomFrom, which must be standing on the
        // item chosen in the combo.
        if (!m_rsNomFrom) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
        jet::Recordset& item = *m_rsNomFrom;
        // Any type other than M is treated as a group, which gets one heading and one total for
        // the whole report.
        groupMode = vb::NzStr(item(QStringLiteral("CCType"))) != QLatin1String("M");
        groupHeading = vb::NzStr(item(QStringLiteral("FullDescription")));
        const QString unit = vb::NzStr(item(QStringLiteral("CCCostUnit")));
        if (!unit.trimmed().isEmpty()) {
            const std::int32_t n = vb::CLng(item(QStringLiteral("CCNoOfUnits")));
            groupHeading += QStringLiteral(" (") + QString::number(n) + QLatin1Char(' ') + PF().DoPlural(n, unit, true)
                            + QLatin1Char(')');
        }
        // Removes every hyphen from the finished heading, including those within the description
        // or the unit.
        groupHeading.remove(QLatin1Char('-'));
    }

    long r = grid.FixedRows();
    // 0 stands for "no cost centre yet", which keeps a total from being written before the first
    // one.
    long currentCC = 0;
    QString currentNom, currentLineType;
    bool headingWritten = false;
    std::array<double, 6> totals{};

    // Inserts a blank row and the heading above row r and leaves r on the record it was called
    // for. The heading text is repeated in all visible columns so that the merged row shows it
    // once across the grid. RowData is 6 for a cost-centre heading and 5 for a nominal heading.
    auto writeHeading = [&](const QString& h, bool ccHeading) {
        if (r > 1) {
            grid.AddItem(QString(), r);
            ++r;
        }
        QStringList cells;
        for (long c = 0; c < cols; ++c)
            cells << (c < firstVisible ? QString() : (ccHeading && c == cHeaderInd) ? QStringLiteral("H") : h);
        grid.AddItem(cells.join(QLatin1Char('\t')), r);
        selectWholeLine(grid, r);
        grid.CellFontBold(true);
        if (ccHeading) {
            grid.RowData(r, 6);
            grid.CellFontSize(10);
        } else {
            grid.RowData(r, 5);
        }
        grid.CellAlignment(1);
        grid.MergeRow(r, true);
        ++r;
        headingWritten = true;
    };
    // Inserts the total above row r, moves r past it and clears the sums for the next cost centre.
    auto writeTotal = [&] {
        QStringList cells;
        for (long c = 0; c < cols; ++c) cells << QString();
        for (std::size_t k = 0; k < amountCols.size(); ++k)
            cells[amountCols[k]] = vb::Format(vb::Variant(totals[k]), G().strCurFormat);
        grid.AddItem(cells.join(QLatin1Char('\t')), r);
        grid.Row(r);
        grid.Col(cRNet);
        grid.RowSel(r);
        grid.ColSel(cEPaid);
        grid.CellForeColor(kProjectAccBlue);
        grid.CellFontUnderline(true);
        grid.Row(r);
        grid.Col(cNABusName);
        grid.CellFontBold(true);
        PF().DoCellAlignment(grid, cRNet, cEPaid, r, r, 7);
        ++r;
        totals.fill(0);
    };

    // The row count is read again on each turn because the inserted rows make the grid longer.
    while (r <= grid.Rows() - 1) {
        const long ccNo = vb::CLng(vb::Variant(cell(r, cInvCCSort)));
        if (ccNo != currentCC) {
            // The total of the previous cost centre must be written before the new heading. In
            // group mode the sums run on across cost centres.
            if (currentCC != 0 && !groupMode) writeTotal();
            currentCC = ccNo;
            // Clearing the nominal forces a new nominal heading even if the next cost centre
            // begins with the same nominal.
            currentNom.clear();
            currentLineType.clear();
            if (!groupMode)
                writeHeading(cell(r, cInvCC) + QLatin1Char(' ') + cell(r, cInvCCDesc), true);
            else if (!headingWritten)
                writeHeading(groupHeading, true);
        }
        // Read only now, because a heading written above has moved the record down and r with it.
        const QString nom = cell(r, cInvNom), lineType = cell(r, cLineType);
        // For a transfer the nominal is the partner cost centre, which can both give and receive.
        // The line type is compared as well, so T- and T+ lines with M5 get separate Expenditure
        // and Revenue headings.
        if (nom != currentNom || (currentNom.startsWith(QLatin1Char('M')) && lineType != currentLineType)) {
            currentLineType = lineType;
            currentNom = nom;
            QString h = nom + QLatin1Char(' ') + cell(r, cNomDesc);
            if (nom.startsWith(QLatin1Char('M')))
                h += QStringLiteral(" (") + (lineType == QLatin1String("T-") ? QStringLiteral("Expenditure") : QStringLiteral("Revenue"))
                     + QLatin1Char(')');
            writeHeading(h, false);
        }
        // The row keeps its own amounts; the cost centre's total adds them.
        for (std::size_t k = 0; k < amountCols.size(); ++k) totals[k] += projectAccAmount(cell(r, amountCols[k]));
        ++r;
    }
    // No later change of cost centre closes the last one, so its total is written here; in group
    // mode this is the only total.
    if (currentCC != 0) writeTotal();
    grid.Row(grid.FixedRows());
}
