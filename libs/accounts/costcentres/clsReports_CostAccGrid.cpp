// The cost-centre account report laid into the report grid: per cost centre
// (or for the one group chosen) its lines in blocks by nominal code with the
// month and block figures, then its summary of revenue and expenditure
// nominals, their totals and the gross margin, each also per unit.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/accounts/costcentres/CostCentreReportForm.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Turns the cost-centre lines in the grid into a report with headings, running figures and
// summaries. BuildDicCostAcc numbers the columns, FormatCostAccGrid sets headings and widths, and
// FillCostAccGrid does the rest in one pass down the grid, inserting rows around the data lines.
// Changes of cost centre, of nominal and of month drive that pass: closing a nominal block moves
// its figure into the revenue or the expenditure summary, and closing a centre writes both out.
// For a chosen group a single summary comes at the end. Everything hangs on the row counter r,
// which each inserted row must push on.
constexpr long kCostAccBlue = 16711680;

// The first day of the calendar month of a day number.
vb::Date costAccMonthOf(double dayNo)
{
    // Two days of one month give the same serial, which is how the months are compared below. Day
    // 45427, 15 May 2024, becomes 45413, 1 May.
    const vb::Date d(dayNo);
    return vb::DateSerial(vb::Year(d), vb::Month(d), 1);
}

// A summary kept in the order its keys came.
struct CostAccSummary {
    std::vector<std::pair<QString, double>> lines;
    // A key seen before adds to its first line and keeps that place; a new key goes to the end. A1
    // 10, B1 5, A1 3 gives A1 13, B1 5.
    void add(const QString& key, double amount)
    {
        for (auto& l : lines)
            if (l.first == key) {
                l.second += amount;
                return;
            }
        lines.emplace_back(key, amount);
    }
};

// The text of the calling form's cboNomFrom (error 91 without a form, 438
// when it has no such combo box).
QString costAccComboText(const forms::Form* form)
{
    if (!form) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
    auto* combo = form->Find<forms::ComboBox>(QStringLiteral("cboNomFrom"));
    if (!combo) vb::Raise(438, QStringLiteral("clsReports"), QStringLiteral("Object doesn't support this property or method: cboNomFrom"));
    return combo->Text();
}

} // namespace

// Numbers the columns in the order the keys are added and returns how many there are. CACC has one
// InvAmount at 16, so Period is 17 and the total 29; other reports have six amount columns
// instead, so Period is 22 and the total 34. Later columns must therefore be found by key, not by
// a fixed number.
std::int32_t clsReports::BuildDicCostAcc(std::shared_ptr<vb::Dictionary>& dicDefIn)
{
    if (!dicDefIn) dicDefIn = std::make_shared<vb::Dictionary>();
    vb::Dictionary& d = *dicDefIn;
    d.RemoveAll();
    auto add = [&](const char* key) { d.Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(int(d.Count()))); };
    for (const char* k : {"LineType", "LineTypeSort", "InvID", "InvDate", "InvRef", "InvType", "InvCC", "InvCCSort",
                          "InvCCDesc", "InvNom", "InvNomSort", "NABusName", "NABusNameSort", "InvDesc", "CostMonth",
                          "CostMonthSort"})
        add(k);
    if (m_strRpt == QLatin1String("CACC")) {
        add("InvAmount");
    } else {
        for (const char* k : {"RNet", "RGross", "RPaid", "ENet", "EGross", "EPaid"}) add(k);
    }
    for (const char* k : {"Period", "Cumltve", "NomDesc", "NomSeq", "NomNo", "CostMonthAbs", "GPCHK", "CostUnit",
                          "CostPerUnit", "CostUnits", "CostCentreNo", "HeaderInd"})
        add(k);
    return static_cast<std::int32_t>(d.Count());
}

std::shared_ptr<vb::Dictionary> clsReports::FormatCostAccGrid()
{
    BuildDicCostAcc(m_dicDef);
    forms::FlexGrid& grid = reportGrid();
    const long cols = dicDef().Count();
    grid.Cols(cols);
    // Hides all columns first; the heading loop gives a width back to those the report shows.
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    const bool rows = DAO().ADORecordsExistNew(m_rsRptData);
    if (rows) PF().ResetFlexGridForData(grid, false);

    const QString symbol = G().g_strCurSymbol.trimmed();
    const struct {
        const char* key;
        QString heading;
        long width;
        long alignment;
    } headings[] = {{"InvID", QStringLiteral("#No"), 500, 7},
                    {"NABusName", QStringLiteral("Customer/Supplier"), 2600, 1},
                    {"InvDesc", QStringLiteral("Description"), 2600, 1},
                    {"CostMonth", QStringLiteral("Month"), 600, 1},
                    {"InvAmount", QStringLiteral("Amount"), 1100, 7},
                    {"Period", QStringLiteral("Period ") + symbol, 1100, 7},
                    {"Cumltve", QStringLiteral("Cumulative ") + symbol, 1100, 7},
                    {"CostPerUnit", symbol + QStringLiteral("/Unit"), 1100, 7}};
    for (const auto& h : headings) {
        // InvAmount is in the map for CACC only, and asking for a key that is not there has to be
        // avoided.
        if (!dicDef().Exists(vb::Variant(QString::fromLatin1(h.key)))) continue;
        const long c = col(h.key);
        grid.TextMatrix(0, c, h.heading);
        long width = h.width;
        // With no rows below the fixed ones, the per-unit column stays hidden.
        if (QLatin1String(h.key) == QLatin1String("CostPerUnit") && grid.Rows() == grid.FixedRows()) width = 0;
        grid.ColWidth(c, width);
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(h.alignment);
    }

    if (rows) {
        PF().DoCellAlignment(grid);
        FillCostAccGrid();
        grid.Enabled(true);
    } else {
        disableGridFocusAbandon();
    }
    return m_dicDef;
}

void clsReports::FillCostAccGrid()
{
    forms::FlexGrid& grid = reportGrid();
    const long cInvID = col("InvID"), cInvCC = col("InvCC"), cInvCCSort = col("InvCCSort"),
               cInvCCDesc = col("InvCCDesc"), cInvNom = col("InvNom"), cNABusName = col("NABusName"),
               cCostMonthSort = col("CostMonthSort"), cInvAmount = col("InvAmount"), cPeriod = col("Period"),
               cCumltve = col("Cumltve"), cNomDesc = col("NomDesc"), cLineType = col("LineType"),
               cCostUnit = col("CostUnit"), cCostPerUnit = col("CostPerUnit"), cCostUnits = col("CostUnits"),
               cHeaderInd = col("HeaderInd");
    const long cols = grid.Cols();
    // Finds the first column with a width; heading texts start there, and the hidden columns
    // before it stay empty.
    long firstVisible = 0;
    while (firstVisible < cols && grid.ColWidth(firstVisible) <= 0) ++firstVisible;
    const QString& fmt = G().strCurFormat;
    auto money = [&](double v) { return vb::Format(vb::Variant(v), fmt); };
    auto cell = [&](long r, long c) { return grid.TextMatrix(r, c); };

    // The selection.
    bool groupMode = false;
    QString selectionHeading, ccCode;
    // Comes before the cast because it raises 91 when there is no form at all. The 438 below is
    // then left for a form that does not offer the wrapper's text.
    const QString comboText = costAccComboText(frmWorking);
    auto* host = dynamic_cast<const ulvaccounts::CostCentreReportForm*>(frmWorking);
    if (!host) vb::Raise(438, QStringLiteral("clsReports"), QStringLiteral("Object doesn't support this property or method: ulvcboNomFrom"));
    if (comboText != host->WrapperExtraFirstItem(QStringLiteral("ulvcboNomFrom"))) {
        if (!m_rsNomFrom) vb::Raise(91, QStringLiteral("clsReports"), QStringLiteral("Object variable or With block variable not set"));
        jet::Recordset& chosen = *m_rsNomFrom;
        // A chosen entry of type M is reported like the full list, each centre with its own
        // heading and summary. Other types put all their lines under one heading and one summary.
        groupMode = vb::NzStr(chosen(QStringLiteral("CCType"))) != QLatin1String("M");
        selectionHeading = vb::NzStr(chosen(QStringLiteral("FullDescription")));
        const QString unit = vb::NzStr(chosen(QStringLiteral("CCCostUnit")));
        // The units are added only when a unit name is given, as a bracket with the number and the
        // unit's name.
        if (!unit.trimmed().isEmpty()) {
            const std::int32_t n = vb::CLng(chosen(QStringLiteral("CCNoOfUnits")));
            selectionHeading += QStringLiteral(" (") + QString::number(n) + QLatin1Char(' ') + PF().DoPlural(n, unit, true)
                                + QLatin1Char(')');
        }
        // Takes out each hyphen in the whole heading, including one in the unit's name.
        selectionHeading.remove(QLatin1Char('-'));
        ccCode = vb::NzStr(chosen(QStringLiteral("Code")));
    }
    // The value decides what stays in the grid: with 0 the detail lines are removed at the end and
    // the summaries remain, with 1 both are kept.
    const long hideZeros = workingCheckBox(QStringLiteral("chkHideZeros")).Value();

    long r = grid.FixedRows();
    long currentCC = 0, runFirst = r;
    QString blockNom, blockDesc, blockLineType, savedHeading, unitWord;
    vb::Date currentMonth;
    double monthFigure = 0, blockFigure = 0;
    long units = 0;
    bool anyUnit = false, headingWritten = false;
    CostAccSummary revenue, expenditure;
    double revenueTotal = 0, expenditureTotal = 0, revenuePerUnit = 0, expenditurePerUnit = 0;

    // Inserts at r without moving it, so that the caller can still format the new row. Each caller
    // then has to add 1 to r, or the next insertion lands above this row.
    auto insertRow = [&](const QString& text) {
        grid.AddItem(text, r);
    };
    // Repeats the text in each column from the first visible one, so that merging shows it as one
    // line. A cost-centre heading carries "H" in HeaderInd instead, which the clean-up at the end
    // looks for.
    auto spanText = [&](const QString& h, bool ccHeading) {
        QStringList cells;
        for (long c = 0; c < cols; ++c)
            cells << (c < firstVisible ? QString() : (ccHeading && c == cHeaderInd) ? QStringLiteral("H") : h);
        return cells.join(QLatin1Char('\t'));
    };
    auto writeHeading = [&](const QString& h, bool ccHeading) {
        // A blank row goes before each heading except at the very top of the grid.
        if (r > 1) {
            insertRow(QString());
            ++r;
        }
        insertRow(spanText(h, ccHeading));
        selectWholeLine(grid, r);
        grid.CellFontBold(true);
        if (ccHeading) {
            // Row data 6 marks a cost-centre heading; 5 marks the headings of nominals and
            // summaries.
            grid.RowData(r, 6);
            grid.CellFontSize(10);
        } else {
            grid.RowData(r, 5);
        }
        grid.CellAlignment(1);
        grid.MergeRow(r, true);
        ++r;
        // The running figures start again under each heading, so a block has to be closed before
        // the next heading is written or its figure would be lost.
        blockFigure = monthFigure = 0;
        headingWritten = true;
    };
    auto closeBlock = [&] {
        // The code is padded or cut to four characters before the description, so that the summary
        // can split the key again: "R1" and "Milk" make "R1  Milk", read back with left(4) and
        // mid(4).
        const QString key = (blockNom + QStringLiteral("    ")).left(4) + blockDesc;
        // Codes with R are revenue, and so are M codes on lines of type T+. All others count as
        // expenditure.
        const bool toRevenue = blockNom.startsWith(QLatin1Char('R'))
                               || (blockNom.startsWith(QLatin1Char('M')) && blockLineType == QLatin1String("T+"));
        (toRevenue ? revenue : expenditure).add(key, blockFigure);
    };
    // A row of the summary: the texts of the columns given, the rest empty.
    auto summaryRow = [&](const std::vector<std::pair<long, QString>>& texts) {
        QStringList cells;
        for (long c = 0; c < cols; ++c) cells << QString();
        for (const auto& [c, t] : texts) cells[c] = t;
        insertRow(cells.join(QLatin1Char('\t')));
    };
    auto totalLook = [&](long fromCol) {
        grid.Row(r);
        grid.Col(fromCol);
        grid.RowSel(r);
        grid.ColSel(cCostPerUnit);
        grid.CellForeColor(kCostAccBlue);
        grid.CellFontUnderline(true);
        PF().DoCellAlignment(grid, cInvAmount, cCostPerUnit, r, r, 7);
    };
    // Without units the cell stays blank, which also keeps the division from meeting a zero.
    auto perUnit = [&](double v) { return units == 0 ? QString() : money(v / units); };
    auto writeSummary = [&] {
        // Month and block figures on the last line of each month and block only.
        QString rememberedNom = blockNom;
        vb::Date rememberedMonth = currentMonth;
        // Runs upwards from the line before the last, as the last line keeps its figures. Amounts
        // of 10 and 20 in May and 5 in June first show 10, 30, 5 for the month and 10, 30, 35 for
        // the block; the first line is then blanked because the one below has the same nominal and
        // month.
        for (long i = r - 2; i >= runFirst; --i) {
            const double day = vb::Val(cell(i, cCostMonthSort));
            // Headings and blank rows have no day and are passed over.
            if (!(day > 0)) continue;
            const vb::Date month = costAccMonthOf(day);
            if (cell(i, cInvNom) == rememberedNom && month.serial == rememberedMonth.serial) {
                grid.TextMatrix(i, cPeriod, QString());
                grid.TextMatrix(i, cCumltve, QString());
            }
            rememberedNom = cell(i, cInvNom);
            rememberedMonth = month;
        }
        if (hideZeros == 1) {
            insertRow(QString());
            ++r;
        }
        // The summary takes the full heading when the detail above it will be removed, and the
        // short code when it stays. The ending " Summary :" is searched for in the clean-up and
        // must match there.
        const QString label = (hideZeros == 0 ? savedHeading : ccCode) + QStringLiteral(" Summary :");
        insertRow(spanText(label, false));
        selectWholeLine(grid, r);
        grid.CellFontBold(true);
        grid.RowData(r, 5);
        grid.MergeRow(r, true);
        ++r;
        insertRow(QString());
        ++r;
        auto lines = [&](const CostAccSummary& summary, double& total, double& totalPerUnit) {
            for (const auto& [key, amount] : summary.lines) {
                summaryRow({{cInvID, key.left(4)}, {cNABusName, key.mid(4)}, {cInvAmount, money(amount)},
                            {cCostPerUnit, perUnit(amount)}});
                PF().DoCellAlignment(grid, cInvAmount, cCostPerUnit, r, r, 7);
                ++r;
                total += amount;
            }
            // An empty summary writes no total row, and its totals stay 0 for the gross margin.
            if (summary.lines.empty()) return;
            totalPerUnit = units == 0 ? 0 : total / units;
            summaryRow({{cPeriod, money(total)}, {cCostPerUnit, units == 0 ? QString() : money(totalPerUnit)}});
            totalLook(cPeriod);
            ++r;
        };
        lines(revenue, revenueTotal, revenuePerUnit);
        lines(expenditure, expenditureTotal, expenditurePerUnit);
        // Both sides are totalled by now. Revenue of 1000 and expenditure of 600 over 40 units
        // give a margin of 400 and 25 - 15 = 10 per unit.
        summaryRow({{cNABusName, QStringLiteral("Gross Margin")}, {cCumltve, money(revenueTotal - expenditureTotal)},
                    {cCostPerUnit, units == 0 ? QString() : money(revenuePerUnit - expenditurePerUnit)}});
        totalLook(cCumltve);
        grid.Row(r);
        grid.Col(cNABusName);
        grid.CellFontBold(true);
        ++r;
        // The totals and both lists are emptied so that the next centre does not carry this one's
        // amounts on.
        monthFigure = blockFigure = revenueTotal = expenditureTotal = revenuePerUnit = expenditurePerUnit = 0;
        revenue = CostAccSummary();
        expenditure = CostAccSummary();
    };

    while (r <= grid.Rows() - 1) {
        const long ccNo = vb::CLng(vb::Variant(cell(r, cInvCCSort)));
        if (ccNo != currentCC) {
            // The order matters: the open block must reach its summary before the summary is
            // written, and both steps read the old nominal, month and units, which are replaced
            // further down. currentCC is 0 until the first centre, so nothing is written before
            // it.
            if (!blockNom.isEmpty()) closeBlock();
            if (currentCC != 0 && !groupMode) writeSummary();
            currentCC = ccNo;
            if (!groupMode) ccCode = cell(r, cInvCC);
            // With the nominal cleared, the next centre opens a new block even when it starts with
            // the nominal the last one ended with.
            blockNom.clear();
            blockDesc.clear();
            monthFigure = blockFigure = revenueTotal = expenditureTotal = revenuePerUnit = expenditurePerUnit = 0;
            currentMonth = vb::Date();
            if (cell(r, cCostUnit).trimmed().isEmpty()) {
                unitWord.clear();
                units = 0;
            } else {
                unitWord = cell(r, cCostUnit);
                units = vb::CLng(vb::Variant(cell(r, cCostUnits)));
                // Stays true once one centre has a unit; the per-unit column is hidden at the end
                // only if none had.
                anyUnit = true;
            }
            if (!groupMode) {
                QString h = ccCode + QLatin1Char(' ') + cell(r, cInvCCDesc);
                if (!unitWord.isEmpty())
                    h += QStringLiteral(" (") + QString::number(units) + QLatin1Char(' ')
                         + PF().DoPlural(static_cast<std::int32_t>(units), unitWord, true) + QLatin1Char(')');
                writeHeading(h, true);
                savedHeading = h;
            } else if (!headingWritten) {
                // In group mode the heading is written once, at the first centre, and later
                // centres run on beneath it.
                writeHeading(selectionHeading, true);
                savedHeading = selectionHeading;
            }
            runFirst = r;
        }
        const QString nom = cell(r, cInvNom), lineType = cell(r, cLineType);
        // A new nominal opens a block. M codes are also split when the line type changes, so that
        // their revenue and expenditure parts go to different summaries.
        if (nom != blockNom || (lineType != blockLineType && blockNom.startsWith(QLatin1Char('M')))) {
            if (!blockNom.isEmpty()) closeBlock();
            // The block's values change only after closeBlock has used the old ones.
            blockLineType = lineType;
            blockNom = nom;
            blockDesc = cell(r, cNomDesc);
            QString h = blockNom + QLatin1Char(' ') + blockDesc;
            if (blockNom.startsWith(QLatin1Char('M')))
                h += QStringLiteral(" (") + (blockLineType == QLatin1String("T-") ? QStringLiteral("Expenditure") : QStringLiteral("Revenue"))
                     + QLatin1Char(')');
            writeHeading(h, false);
        }
        const vb::Date month = costAccMonthOf(vb::CLng(vb::Variant(cell(r, cCostMonthSort))));
        // A new month restarts the month figure and leaves the block figure running.
        if (month.serial != currentMonth.serial) {
            monthFigure = 0;
            currentMonth = month;
        }
        const double amount = vb::CDbl(vb::Variant(cell(r, cInvAmount)));
        monthFigure += amount;
        blockFigure += amount;
        // Each line gets the running figures here; writeSummary blanks those that are not the last
        // of their month.
        grid.TextMatrix(r, cPeriod, money(monthFigure));
        grid.TextMatrix(r, cCumltve, money(blockFigure));
        if (units == 0) grid.TextMatrix(r, cCostPerUnit, QString());
        ++r;
    }

    // No further centre follows to trigger these, so the last block and the last summary are
    // written here. In group mode this is the only summary.
    if (!blockNom.isEmpty()) closeBlock();
    if (currentCC != 0) writeSummary();
    if (hideZeros == 0) {
        // Only the summaries stay: from each cost-centre heading to its summary heading.
        bool removing = false;
        long i = grid.FixedRows();
        while (i < grid.Rows()) {
            if (cell(i, cHeaderInd) == QLatin1String("H")) removing = true;
            if (grid.RowData(i) == 5 && cell(i, cNABusName).contains(QStringLiteral(" Summary :"))) removing = false;
            // Removing a row brings the next one up to the same index, so i moves on only when the
            // row is kept. The blank row before a later centre's heading stays and separates the
            // summaries.
            if (removing)
                grid.RemoveItem(i);
            else
                ++i;
        }
    }
    if (!anyUnit) grid.ColWidth(cCostPerUnit, 0);
    grid.Row(grid.FixedRows());
}
