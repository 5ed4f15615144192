// The project cost account grid and the budget allocation grid through the
// accounts report form.
#include "libs/accounts/costcentres/tests/CostCentreDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_ProjectAndBudgetGrids_tests {

// Joins the inherited report object to a calling form held here. A test stores ledger rows, sets
// m_strRpt and m_rsRptData, calls one Format member and compares the grid's text with complete
// expected lines. The two fields choose the layout and supply the records, so they are set before
// the Format call.
class ProjectAndBudgetGrids : public costcentretest::CostCentreDataSet {
protected:
    void SetUp() override
    {
        CostCentreDataSet::SetUp();
        // The report object reaches its form and grid only through these two raw pointers, so both
        // are set before any Format member runs.
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
        // The extra first entry is the starting choice, which gives one heading for each cost
        // centre. The chosen-group test replaces it by setting Text again.
        form.cboNomFrom->AddItem(form.extraFirstItem);
        form.cboNomFrom->Text(form.extraFirstItem);
    }
    // The cells of the keys given, after RowData, from the first row below the fixed rows.
    QStringList cells(const QStringList& keys)
    {
        const forms::FlexGrid& grid = *form.flexReport;
        QStringList out;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList line;
            // Columns are looked up by name in m_dicDef, which the Format members fill, so this
            // works only after one of them has run. A key that sits at another index in another
            // report still gives the right cell.
            for (const QString& k : keys) line << grid.TextMatrix(r, vb::CLng(reports.m_dicDef->Item(vb::Variant(k))));
            // The RowData prefix tells the kinds of row apart: in the expected lists 6 marks a
            // cost centre or group heading, 5 a heading within it, 2 a budget total, and 0 detail
            // lines, spacers and the project totals.
            out << QString::number(grid.RowData(r)) + QLatin1Char(':') + line.join(QLatin1Char('|'));
        }
        return out;
    }
    // The report object does not own the form, so it is a member here and stays alive for the
    // whole test body.
    costcentretest::frmCostCentreReport form;
};

// Each record's fields land under the columns their names give (not one
// column on for the payment share), and each row shows its own amounts.
TEST_F(ProjectAndBudgetGrids, ProjectGridShowsEachLinesOwnAmountsUnderItsCostCentre)
{
    costCentre(3, "Dairy");
    costCentre(5, "Beef");
    // Dates go in month first and come out day first: 04/10/2024 is shown as 10/04/2024. Gross is
    // net plus VAT, so this line shows 1,000.00 and 1,200.00.
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 1000, 200);
    ccLine(2, 2, "04/11/2024", "P1", "P", "E201", "M3", 100, 20);
    ccLine(3, 2, "04/12/2024", "P2", "P", "E201", "M5", 50, 10);
    ccLine(4, 2, "04/10/2024", "S2", "S", "R105", "M3", 500, 100);
    payment(1, 1, "04/20/2024", 600);
    payment(2, 3, "04/20/2024", 60);
    reports.m_strRpt = QStringLiteral("PCA");
    // Empty codes and dates set no bounds. The last argument asks for the project form, which
    // splits each amount into revenue and expense columns.
    reports.m_rsRptData = reports.GetCostAccRecords({}, {}, {}, {}, true);
    reports.FormatProjectCostAccGrid();
    const QStringList got = ledgertest::gridLines(*form.flexReport, 2);
    // A heading row carries its text in all twelve cells printed for a line, so the expected text
    // is the heading repeated twelve times.
    auto span = [](const char* text) { return QStringList(12, QString::fromLatin1(text)).join('|'); };
    const QString empty = QStringList(12, QString()).join('|');
    // The M3 totals add only that cost centre's lines: revenue 1,000 + 500 = 1,500.00 net and
    // 1,200 + 600 = 1,800.00 gross, expenses 100.00 and 120.00. M5 starts afresh, with 0.00
    // revenue. A detail line shows a plain 0 on the side it does not belong to, while a total
    // shows 0.00.
    EXPECT_EQ(got.join('\n').toStdString(),
              QStringList({"0:" + empty, "6:" + span("M3 Dairy"), "0:" + empty, "5:" + span("R105 Milk Sales"),
                           "0:4|10/04/2024|S2|S|Feed Supplies Ltd|Line 4|500.00|600.00|0.00|0|0|0",
                           "0:1|10/04/2024|S1|S|Hill Farm|Line 1|1,000.00|1,200.00|600.00|0|0|0", "0:" + empty,
                           "5:" + span("E201 Feed"), "0:2|11/04/2024|P1|P|Feed Supplies Ltd|Line 2|0|0|0|100.00|120.00|0.00",
                           "0:||||||1,500.00|1,800.00|600.00|100.00|120.00|0.00", "0:" + empty, "6:" + span("M5 Beef"),
                           "0:" + empty, "5:" + span("E201 Feed"),
                           "0:3|12/04/2024|P2|P|Feed Supplies Ltd|Line 3|0|0|0|50.00|60.00|60.00",
                           "0:||||||0.00|0.00|0.00|50.00|60.00|60.00"})
                  .join('\n')
                  .toStdString());
    const forms::FlexGrid& grid = *form.flexReport;
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 16), QStringLiteral("---- Revenue ----"));
    EXPECT_EQ(grid.TextMatrix(0, 21), QStringLiteral("---- Expenses ----"));
    EXPECT_EQ(grid.TextMatrix(1, 18), QStringLiteral("Paid £"));
    // Row 3 is the "M3 Dairy" heading, the second line below the two fixed rows.
    EXPECT_EQ(grid.TextMatrix(3, 33), QStringLiteral("H"));
    // Row 11 is the M3 totals row: two fixed rows plus index 9 in the expected list. Adding or
    // removing a ledger line above it moves this row.
    EXPECT_EQ(grid.cellFormat(11, 16).foreColor, 16711680);
    EXPECT_EQ(grid.cellFormat(11, 11).bold, 1);
    EXPECT_TRUE(grid.Enabled());
}

TEST_F(ProjectAndBudgetGrids, ProjectGridWithoutRecordsIsDisabled)
{
    reports.m_strRpt = QStringLiteral("PCA");
    reports.m_rsRptData = reports.GetCostAccRecords({}, {}, {}, {}, true);
    reports.FormatProjectCostAccGrid();
    // Three rows are the two fixed rows and a single row below them, so an empty result does not
    // shrink the grid to its headings.
    EXPECT_EQ(form.flexReport->Rows(), 3);
    EXPECT_FALSE(form.flexReport->Enabled());
}

// The three budget reports over the same lines: groups by receiving account
// and invoice type, the cash audit trail's headings and its additions and
// disposals, the other reports' whole-unit totals (halves to the even unit).
TEST_F(ProjectAndBudgetGrids, BudgetGridGroupsByReceivingAccountAndType)
{
    // The order of the names is the column order of the grid, because the table is read with
    // SELECT *. It has to agree with the column map that FormatBudgetReports builds.
    const QString cashFields = "Blank, InvID, InvDate, InvDateSort, InvRef, NABusName, InvType, InvNom, InvCC, InvNet, "
                               "InvVAT, Paid, PayDate, PayDateSort, PayNom, PayRef, NewNom, ToBUValue, ToBUVATValue, "
                               "PayMonth, TotInvTotal, PMultiply, GMultiply, RevFactor, BUInvType, NewNomDesc";
    const QString plFields = "InvID, InvDate, InvDateSort, InvRef, NABusName, InvType, InvNom, InvCC, InvNet, InvVAT, "
                             "Paid, NewNom, ToBUValue, ToBUVATValue, TotInvTotal, GMultiply, Type";
    for (const QString& t : {QStringLiteral("CashRows"), QStringLiteral("PLRows")}) {
        const QString fields = t == QLatin1String("CashRows") ? cashFields : plFields;
        QStringList defs;
        // Every field is text, so amounts such as "1,000.00" reach the grid already formatted, and
        // ORDER BY InvID compares text, which gives number order here because the ids have one
        // digit.
        for (const QString& f : fields.split(QStringLiteral(", "))) defs << f + QStringLiteral(" TEXT(40)");
        run(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, defs.join(QStringLiteral(", "))));
        // Each row holds InvID, InvType, NewNom and ToBUValue. Rows 1 and 2 share account and
        // type, row 3 changes only the type and row 4 changes the account, so both kinds of group
        // break occur.
        const char* rowsIn[][4] = {{"1", "P", "S1", "1,000.00"}, {"2", "P", "S1", "50.50"}, {"3", "S", "S1", "11.50"},
                                   {"4", "P", "E201", "10.50"}};
        for (const auto& row : rowsIn)
            run(QStringLiteral("INSERT INTO %1 (InvID, InvType, InvNom, Paid, NewNom, ToBUValue%2) VALUES "
                               "('%3', '%4', 'E201', '100%', '%5', '%6'%7)")
                    .arg(t, t == QLatin1String("CashRows") ? QStringLiteral(", NewNomDesc") : QString(),
                         QLatin1String(row[0]), QLatin1String(row[1]), QLatin1String(row[2]), QLatin1String(row[3]),
                         t == QLatin1String("CashRows")
                             ? QStringLiteral(", '%1 - %2'").arg(QLatin1String(row[2]), QString::fromLatin1(row[2][0] == 'S' ? "Cattle" : "Feed"))
                             : QString()));
    }
    const struct {
        const char* code;
        const char* table;
        QStringList lines;
    } cases[] = {
        {"CAT", "CashRows",
         {"5:S1 - Cattle (Additions)|S1 - Cattle (Additions)|S1 - Cattle (Additions)|S1 - Cattle (Additions)||",
          "0:1|P|E201|100%|S1|1,000.00", "0:2|P|E201|100%|S1|50.50",
          "2:||Total Additions for S1 - Cattle|Total Additions for S1 - Cattle|1,050.50|1,050.50", "0:|||||",
          "5:S1 - Cattle (Disposals)|S1 - Cattle (Disposals)|S1 - Cattle (Disposals)|S1 - Cattle (Disposals)||",
          "0:3|S|E201|100%|S1|11.50", "2:||Total Disposals for S1 - Cattle|Total Disposals for S1 - Cattle|11.50|11.50",
          "0:|||||", "5:E201 - Feed|E201 - Feed|E201 - Feed|E201 - Feed||", "0:4|P|E201|100%|E201|10.50",
          "2:||Total for E201 - Feed|Total for E201 - Feed|10.50|10.50"}},
        {"BCF", "CashRows",
         {"0:1|P|E201|100%|S1|1,000.00", "0:2|P|E201|100%|S1|50.50", "2:||Total (Whole £)|Total (Whole £)|1,050.00|1,050.00",
          "0:|||||", "0:3|S|E201|100%|S1|11.50", "2:||Total (Whole £)|Total (Whole £)|12.00|12.00", "0:|||||",
          "0:4|P|E201|100%|E201|10.50", "2:||Total (Whole £)|Total (Whole £)|10.00|10.00"}},
        {"BPL", "PLRows",
         {"0:1|P|E201|100%|S1|1,000.00", "0:2|P|E201|100%|S1|50.50", "2:||Total (Whole £)|Total (Whole £)|1,050.00|1,050.00",
          "0:|||||", "0:3|S|E201|100%|S1|11.50", "2:||Total (Whole £)|Total (Whole £)|12.00|12.00", "0:|||||",
          "0:4|P|E201|100%|E201|10.50", "2:||Total (Whole £)|Total (Whole £)|10.00|10.00"}},
    };
    for (const auto& c : cases) {
        reports.m_strRpt = QLatin1String(c.code);
        std::shared_ptr<jet::ado::Recordset> rs;
        ulvshared::DAO_ADO->OpenReportADORecordset(rs, QStringLiteral("SELECT * FROM %1 ORDER BY InvID").arg(QLatin1String(c.table)));
        reports.m_rsRptData = rs;
        // The records are laid into the grid first, because FormatBudgetReports works on a grid
        // that already holds them and adds the group rows.
        costcentretest::showRecords(*form.flexReport, rs, rs->Fields().Count(), 2);
        const bool noGroup = false;
        reports.FormatBudgetReports(noGroup);
        const QStringList got = cells({"InvID", "InvType", "InvNom", "Paid", "NewNom", "ToBUValue"});
        EXPECT_EQ(got.join('\n').toStdString(), c.lines.join('\n').toStdString()) << c.code;
        // The label spans the invoice-to-payment columns (to Paid without payment columns).
        const long label = vb::CLng(reports.m_dicDef->Item(
            vb::Variant(QString::fromLatin1(QLatin1String(c.code) == QLatin1String("BPL") ? "Paid" : "PayRef"))));
        // The last row is the final total, with no spacer after it. Six characters cover both
        // "Total for ..." and "Total (Whole £)".
        EXPECT_EQ(form.flexReport->TextMatrix(form.flexReport->Rows() - 1, label).left(6), QStringLiteral("Total ")) << c.code;
    }
    // The map is the one left by the last case, so "BPL" has to stay last in the list. Its 17 keys
    // match the 17 names in plFields.
    EXPECT_EQ(reports.m_dicDef->Count(), 17);   // "BPL": no payment columns, with Type
    reports.m_strRpt = QStringLiteral("CAT");
    const bool group = true;
    reports.m_rsRptData.reset();
    // Grouping by cost centre adds one column to the 26 cash fields, hence 27.
    costcentretest::showRecords(*form.flexReport, nullptr, 27, 2);
    reports.FormatBudgetReports(group);
    // Counting from Blank at 0, index 16 is NewNom in the ungrouped cash fields; with grouping
    // GCCAsig takes that place.
    EXPECT_EQ(vb::CLng(reports.m_dicDef->Item(vb::Variant(QStringLiteral("GCCAsig")))), 16);
    EXPECT_EQ(form.flexReport->RowData(2), 8);   // no records
    EXPECT_EQ(form.flexReport->TextMatrix(2, 1), QStringLiteral("No Records Found..."));
}

// One group chosen: a single heading from the list entry and a single total
// row at the very end, over every member cost centre.
TEST_F(ProjectAndBudgetGrids, ProjectGridOfAChosenGroupHasOneHeadingAndOneTotal)
{
    costCentre(3, "Dairy");
    costCentre(5, "Beef");
    group(1, "cow", 1);
    // The third value is the centre's share of the group: centre 3 counts in full and centre 5 at
    // half, so the M5 line of 50 net and 60 gross appears as 25.00 and 30.00.
    member(1, 3, 1);
    member(1, 5, 0.5);
    ccLine(1, 1, "04/10/2024", "S1", "S", "R105", "M3", 1000, 200);
    ccLine(2, 2, "04/12/2024", "P2", "P", "E201", "M5", 50, 10);
    run("CREATE TABLE CCList (Code TEXT(4), FullDescription TEXT(40), CCType TEXT(1), CCCostUnit TEXT(15), CCNoOfUnits LONG)");
    run("INSERT INTO CCList VALUES ('G1', 'G1 - Herd-share', 'G', 'cow', 1)");
    // The heading takes its unit and number of units from this recordset, giving "(1 cow)", while
    // the combo box holds the same text as FullDescription.
    reports.m_rsNomFrom = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM CCList"), jet::dbOpenSnapshot);
    form.cboNomFrom->AddItem(QStringLiteral("G1 - Herd-share"));
    form.cboNomFrom->Text(QStringLiteral("G1 - Herd-share"));
    reports.m_strRpt = QStringLiteral("PCA");
    // The group code is both the lower bound (first argument) and the upper bound (fourth), so
    // just this group is read.
    reports.m_rsRptData = reports.GetCostAccRecords(QStringLiteral("G1"), {}, {}, QStringLiteral("G1"), true);
    reports.FormatProjectCostAccGrid();
    const QStringList got = cells({"InvID", "NABusName", "RNet", "ENet", "EGross"});
    // The heading loses the hyphens of the list entry: "G1 - Herd-share" becomes "G1  Herdshare"
    // with two spaces. No M3 or M5 heading appears, and the one total row has RowData 0.
    EXPECT_EQ(got.join('\n').toStdString(),
              QStringList({"0:||||", "6:G1  Herdshare (1 cow)|G1  Herdshare (1 cow)|G1  Herdshare (1 cow)|G1  Herdshare (1 cow)|G1  Herdshare (1 cow)",
                           "0:||||", "5:R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales",
                           "0:1|Hill Farm|1,000.00|0|0", "0:||||",
                           "5:E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed", "0:2|Feed Supplies Ltd|0|25.00|30.00",
                           "0:||1,000.00|25.00|30.00"})
                  .join('\n')
                  .toStdString());
}

} // namespace clsReports_ProjectAndBudgetGrids_tests
