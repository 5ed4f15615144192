// The cost-centre account grid through the accounts report form: headings,
// blocks with month and block figures, per-unit figures and the summaries of
// each cost centre or of a chosen group.
#include "libs/accounts/costcentres/tests/CostCentreDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_CostAccGrid_tests {

// Runs the report steps against one small set of data. Cost centre M3 has sales of 1,000, 500 and
// 200 and a purchase of 300, so a margin of 1,400, or 140 for each of its 10 cows; M5 has a
// purchase of 100 and no units, so its per-unit cells stay empty.
class CostAccGrid : public costcentretest::CostCentreDataSet {
protected:
    void SetUp() override
    {
        CostCentreDataSet::SetUp();
        // The report object works through these pointers, so they are set before any call to
        // format().
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
        reports.m_strRpt = QStringLiteral("CACC");
        form.cboNomFrom->AddItem(form.extraFirstItem);
        // With the "all" entry selected each cost centre gets its own heading and summary; the
        // group test selects another entry.
        form.cboNomFrom->Text(form.extraFirstItem);
        form.chkHideZeros->Value(1);
        costCentre(3, "Dairy", "cow", 10);
        costCentre(5, "Beef");
        // Group 1 takes half of M3 and the whole of M5, over 2 ha: the first sale counts as 500.00
        // there, or 250.00 per ha.
        group(1, "ha", 2);
        member(1, 3, 0.5);
        member(1, 5, 1);
        ccLine(1, 1, "01/15/2024", "S1", "S", "R105", "M3", 1000);
        ccLine(2, 1, "01/20/2024", "S2", "S", "R105", "M3", 500);
        ccLine(3, 1, "02/03/2024", "S3", "S", "R105", "M3", 200);
        ccLine(4, 2, "01/10/2024", "P1", "P", "E201", "M3", 300);
        ccLine(5, 2, "02/01/2024", "P2", "P", "E201", "M5", 100);
    }
    // Loads, shows and formats in that order, then returns the grid as text from row 1 on, leaving
    // out the column headings. Form settings such as the tick box must be made before the call.
    QStringList format(const QString& from = {}, const QString& to = {})
    {
        // The two empty arguments in the middle are the dates, so no period limits the records;
        // the range of codes is the first and last argument.
        reports.m_rsRptData = reports.GetCostAccRecords(from, {}, {}, to);
        // The 29 columns match the report's column dictionary, whose last index is 28; a narrower
        // grid would lose fields.
        costcentretest::showRecords(*form.flexReport, reports.m_rsRptData, 29, 1);
        reports.FormatCostAccGrid();
        return ledgertest::gridLines(*form.flexReport, 1);
    }
    costcentretest::frmCostCentreReport form;
};

TEST_F(CostAccGrid, EachCostCentreWithItsBlocksAndSummary)
{
    const QStringList got = format();
    EXPECT_EQ(got.join('\n').toStdString(),
              QStringList({
                  "6:M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)|"
                  "M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)",
                  "0:|||||||",
                  "5:R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|"
                  "R105 Milk Sales|R105 Milk Sales",
                  "0:1|Hill Farm|Line 1|Jan|1,000.00|||100.00",
                  "0:2|Hill Farm|Line 2|Jan|500.00|1,500.00|1,500.00|50.00",
                  "0:3|Hill Farm|Line 3|Feb|200.00|200.00|1,700.00|20.00",
                  "0:|||||||",
                  "5:E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed",
                  "0:4|Feed Supplies Ltd|Line 4|Jan|300.00|300.00|300.00|30.00",
                  "0:|||||||",
                  "5:M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :",
                  "0:|||||||",
                  "0:R105|Milk Sales|||1,700.00|||170.00",
                  "0:|||||1,700.00||170.00",
                  "0:E201|Feed|||300.00|||30.00",
                  "0:|||||300.00||30.00",
                  "0:|Gross Margin|||||1,400.00|140.00",
                  "0:|||||||",
                  "6:M5 Beef|M5 Beef|M5 Beef|M5 Beef|M5 Beef|M5 Beef|M5 Beef|M5 Beef",
                  "0:|||||||",
                  "5:E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed",
                  "0:5|Feed Supplies Ltd|Line 5|Feb|100.00|100.00|100.00|",
                  "0:|||||||",
                  "5:M5 Summary :|M5 Summary :|M5 Summary :|M5 Summary :|M5 Summary :|M5 Summary :|M5 Summary :|M5 Summary :",
                  "0:|||||||",
                  "0:E201|Feed|||100.00|||",
                  "0:|||||100.00||",
                  "0:|Gross Margin|||||-100.00|",
              })
                  .join('\n')
                  .toStdString());
    const forms::FlexGrid& grid = *form.flexReport;
    // Row numbers below count from the column headings at row 0, so the first expected line is row
    // 1. The marker column is the last one and holds "H" on a cost-centre heading.
    const long headerInd = vb::CLng(reports.m_dicDef->Item(vb::Variant(QStringLiteral("HeaderInd"))));
    EXPECT_EQ(headerInd, 28);
    EXPECT_EQ(grid.TextMatrix(1, headerInd), QStringLiteral("H"));
    EXPECT_EQ(grid.cellFormat(1, 2).bold, 1);
    EXPECT_EQ(grid.cellFormat(1, 2).fontSize, 10.0f);
    // Row 3 is the R105 heading; its text is repeated in each cell so that the merged row shows it
    // once.
    EXPECT_TRUE(grid.MergeRow(3));
    // Colours keep blue in the highest of three bytes: 255 * 65536 = 16711680.
    EXPECT_EQ(grid.cellFormat(14, 17).foreColor, 16711680);   // the revenue total, blue and underlined
    EXPECT_EQ(grid.cellFormat(14, 17).underline, 1);
    EXPECT_EQ(grid.cellFormat(17, 11).bold, 1);               // "Gross Margin"
    EXPECT_EQ(grid.TextMatrix(0, 17), QStringLiteral("Period £"));
    EXPECT_EQ(grid.TextMatrix(0, 25), QStringLiteral("£/Unit"));
    EXPECT_TRUE(grid.Enabled());
}

// With the box unticked the detail blocks go, and with them the headings that name the cost
// centre. The summary heading then carries the full name, "M3 Dairy (10 cows) Summary :", where
// the ticked report has "M3 Summary :".
TEST_F(CostAccGrid, UntickedOnlyTheSummariesStayUnderTheirFullHeadings)
{
    form.chkHideZeros->Value(0);
    const QStringList got = format();
    QStringList firsts;
    // The first two cells are enough to identify a row; the whole text is printed if the
    // comparison fails.
    for (const QString& line : got) firsts << line.section('|', 0, 1);
    EXPECT_EQ(firsts, (QStringList{"5:M3 Dairy (10 cows) Summary :|M3 Dairy (10 cows) Summary :", "0:|",
                                   "0:R105|Milk Sales", "0:|", "0:E201|Feed", "0:|", "0:|Gross Margin", "0:|",
                                   "5:M5 Beef Summary :|M5 Beef Summary :", "0:|", "0:E201|Feed", "0:|",
                                   "0:|Gross Margin"}))
        << got.join('\n').toStdString();
}

// One group chosen: one heading from its list entry (hyphens removed, the
// group's units), a new block whenever the member cost centre changes, and
// one summary at the end per unit of the group.  Lines before the last
// change of member keep their month and block figures.
TEST_F(CostAccGrid, AChosenGroupHasOneHeadingAndOneSummary)
{
    run("CREATE TABLE CCList (Code TEXT(4), FullDescription TEXT(40), CCType TEXT(1), CCCostUnit TEXT(15), CCNoOfUnits LONG)");
    // The heading is made from this entry: taking the hyphens out of 'G1 - Whole-farm' leaves two
    // spaces, hence "G1  Wholefarm (2 ha)".
    run("INSERT INTO CCList VALUES ('G1', 'G1 - Whole-farm', 'G', 'ha', 2)");
    reports.m_rsNomFrom = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM CCList"), jet::dbOpenSnapshot);
    form.cboNomFrom->AddItem(QStringLiteral("G1 - Whole-farm"));
    // The selected text is the same as the entry's FullDescription in the recordset opened above.
    form.cboNomFrom->Text(QStringLiteral("G1 - Whole-farm"));
    const QStringList got = format(QStringLiteral("G1"), QStringLiteral("G1"));
    QStringList firsts;
    // Keeps the first cell and the four figure cells: amount, month, block and per unit.
    for (const QString& line : got) firsts << line.section('|', 0, 0) + '|' + line.section('|', 4, 7);
    // M3's lines come in at half: 500 + 250 + 100 = 850.00 of sales. Feed makes two blocks, 150.00
    // from M3 and 100.00 from M5, but one summary line of 250.00. The margin is 850 - 250 =
    // 600.00, or 300.00 per ha.
    EXPECT_EQ(firsts.join('\n').toStdString(),
              QStringList({"6:G1  Wholefarm (2 ha)|G1  Wholefarm (2 ha)|G1  Wholefarm (2 ha)|G1  Wholefarm (2 ha)|G1  Wholefarm (2 ha)",
                           "0:||||", "5:R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales|R105 Milk Sales",
                           "0:1|500.00|500.00|500.00|250.00", "0:2|250.00|750.00|750.00|125.00", "0:3|100.00|100.00|850.00|50.00",
                           "0:||||", "5:E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed", "0:4|150.00|150.00|150.00|75.00",
                           "0:||||", "5:E201 Feed|E201 Feed|E201 Feed|E201 Feed|E201 Feed", "0:5|100.00|100.00|100.00|50.00",
                           "0:||||", "5:G1 Summary :|G1 Summary :|G1 Summary :|G1 Summary :|G1 Summary :", "0:||||",
                           "0:R105|850.00|||425.00", "0:||850.00||425.00", "0:E201|250.00|||125.00",
                           "0:||250.00||125.00", "0:|||600.00|300.00"})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(got.last(), QStringLiteral("0:|Gross Margin|||||600.00|300.00"));
}

// An empty result must still build the column dictionary, while the grid ends up disabled and
// without data rows.
TEST_F(CostAccGrid, NoRecordsLeavesTheHeadingsInADisabledGrid)
{
    // The cost centres stay in their table, so it is the lack of records that empties the report.
    run("DELETE FROM Invoice");
    form.Show();
    // The grid holds the focus when the report disables it, which is the harder case to get
    // through.
    form.flexReport->SetFocus();
    QStringList got = format();
    EXPECT_TRUE(got.isEmpty()) << got.join('\n').toStdString();
    EXPECT_FALSE(form.flexReport->Enabled());
    EXPECT_EQ(form.flexReport->ColWidth(25), 0);   // no rows: no per-unit column
    EXPECT_EQ(reports.m_dicDef->Count(), 29);
    // The report code selects the column layout: this one has 34 columns against 29, with the
    // marker column again last, at 33. The null pointer passed in is filled by the call.
    reports.m_strRpt = QStringLiteral("PCA");
    std::shared_ptr<vb::Dictionary> project;
    EXPECT_EQ(reports.BuildDicCostAcc(project), 34);
    EXPECT_EQ(vb::CLng(project->Item(vb::Variant(QStringLiteral("Period")))), 22);
    EXPECT_EQ(vb::CLng(project->Item(vb::Variant(QStringLiteral("HeaderInd")))), 33);
}

// Transfers with one partner cost centre make a revenue block (in) and an
// expenditure block (out), counted on those sides of the summary.  The
// month figures stay on the last line of the code in the month, whichever
// block it is in.
TEST_F(CostAccGrid, TransfersInAndOutFormTwoBlocks)
{
    run("DELETE FROM Invoice");
    // A transfer is two invoice rows: id on the giving cost centre with type F, and id + 1 on the
    // receiving one with type T. The cost centre goes into InvNom, and InvCC is left unset.
    auto transfer = [&](int id, const char* fromCC, const char* toCC, double amount) {
        for (int side = 0; side < 2; ++side)
            run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, "
                               "InvVAT) VALUES (%1, 0, #03/05/2024#, 'T%1', '%2', '%3', 'Move', %4, 0)")
                    .arg(id + side).arg(QLatin1String(side == 0 ? fromCC : toCC), side == 0 ? "F" : "T").arg(amount));
    };
    transfer(10, "M3", "M5", 100);
    // Seen from M3, row 10 is the 100 going out and row 21 the 40 coming in; rows 11 and 20 belong
    // to M5 and fall outside the range. The margin is 40 - 100 = -60.00.
    transfer(20, "M5", "M3", 40);
    const QStringList got = format(QStringLiteral("M3"), QStringLiteral("M3"));
    QStringList firsts;
    // The cells kept are the first two and the amount, month and block figures; the per-unit
    // figure is left out.
    for (const QString& line : got) firsts << line.section('|', 0, 1) + '|' + line.section('|', 4, 6);
    EXPECT_EQ(firsts.join('\n').toStdString(),
              QStringList({"6:M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)|M3 Dairy (10 cows)",
                           "0:||||", "5:M5 Beef (Revenue)|M5 Beef (Revenue)|M5 Beef (Revenue)|M5 Beef (Revenue)|M5 Beef (Revenue)",
                           "0:21|Transfer FROM M5|40.00||", "0:||||",
                           "5:M5 Beef (Expenditure)|M5 Beef (Expenditure)|M5 Beef (Expenditure)|M5 Beef (Expenditure)|M5 Beef (Expenditure)",
                           "0:10|Transfer TO M5|100.00|100.00|100.00", "0:||||",
                           "5:M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :|M3 Summary :", "0:||||",
                           "0:M5  |Beef|40.00||", "0:|||40.00|", "0:M5  |Beef|100.00||", "0:|||100.00|",
                           "0:|Gross Margin|||-60.00"})
                  .join('\n')
                  .toStdString());
}

} // namespace clsReports_CostAccGrid_tests
