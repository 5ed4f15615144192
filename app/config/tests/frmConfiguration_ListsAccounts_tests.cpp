// The explorer's accounts lists: nominal codes with their headings and free
// slots, capital-flow figures, management accounts and cost groups, VAT
// codes, report groups and layouts, the settings lists, the unknown key and
// the drop of one nominal row onto another.
#include "app/config/tests/ConfigurationListsFixture.h"

#include "app/startup/DataSetGlobals.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/ado/RecordsetStore.h"
#include "platform/vb/Error.h"

namespace frmConfiguration_ListsAccounts_tests {

// Checks the explorer's accounts lists by putting a few rows into the copied data set, filling the
// list for a tree key and comparing the rows as text. SetUp clears the nominal and cost centre
// tables, so the expected rows are the inserted ones plus the headings. Tests that need other
// tables or globals set those before the fill, since the list is built at that moment. A
// description of @Empty marks a free slot. Filling the active list after a full one replaces the
// form, so anything set on the old form is gone.
class ConfigurationAccountsLists : public xavtest::ConfigurationListsFixture {
protected:
    // A nominal code: type, number, description, sort sequence, report group.
    void nominal(const char* type, int no, const char* desc, const char* seq = "A", int group = 0)
    {
        Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomSeq, NomPLGroup) VALUES ('%1', %2, '%3', '%4', %5)")
                .arg(QLatin1String(type)).arg(no).arg(QLatin1String(desc)).arg(QLatin1String(seq)).arg(group));
    }
    void SetUp() override
    {
        ConfigurationListsFixture::SetUp();
        Run(QStringLiteral("DELETE FROM NominalCodes"));
        Run(QStringLiteral("DELETE FROM CostCentre"));
        Run(QStringLiteral("DELETE FROM CostCentreGroup"));
    }
};

// Codes come in sequence order, and a heading starts each run of one type, so expenses are headed
// twice: once for E1 and again for E3 after the loan. Bank and cash follow in spite of their early
// sequences A and B, and the management accounts come last.
TEST_F(ConfigurationAccountsLists, AllNominalCodesUnderTheHeadingsOfEachRunWithFreeSlotsOnlyInTheFullList)
{
    nominal("S", 1, "Feed Stock", "A");
    nominal("E", 1, "Vet Fees", "B");
    nominal("E", 2, "@Empty", "B");
    nominal("R", 1, "Milk", "C");
    nominal("L", 1, "Loan", "D");
    nominal("E", 3, "Sundries", "E");   // a second run of expenses
    nominal("B", 1, "Current", "A");
    nominal("C", 1, "Petty Cash", "B");
    Run(QStringLiteral("INSERT INTO CostCentre (CCType, CCNo, CCDesc, CCCostUnit, CCNoOfUnits) VALUES ('M', 1, 'Dairy', 'Cow', 120)"));

    fill(QStringLiteral("N"));
    // The fixture rounds widths to multiples of 15, so differences smaller than that do not fail
    // the comparison.
    EXPECT_EQ(columns(), (QStringList{"Code@1200", "Description@2310"}));
    // E2 is a free slot and is missing from the active list, with no gap or extra heading where it
    // would stand.
    EXPECT_EQ(rows(), (QStringList{"|Stocks", "NOMS1|S1|Feed Stock", "|Expenses", "NOME1|E1|Vet Fees", "|Revenues",
                                   "NOMR1|R1|Milk", "|Liabilities", "NOML1|L1|Loan", "|Expenses", "NOME3|E3|Sundries",
                                   "|Bank A/c", "NOMB1|B1|Current", "|Cash A/c", "NOMC1|C1|Petty Cash",
                                   "|Management A/c", "NOMM1|M1|Dairy"}));
    // Stocks, Expenses, Revenues, Liabilities, Expenses, Bank, Cash and Management: eight headings
    // over seven kinds.
    EXPECT_EQ(headings().size(), 8);
    EXPECT_EQ(icon("NOMS1"), "FileAmendable");

    fill(QStringLiteral("N"), true);
    EXPECT_TRUE(keys().contains("NOME2"));
    // keys() and rows() walk the same items in the same order, so an index from one fits the
    // other. The description shows as empty, not as @Empty, and the fixture drops the empty
    // column.
    EXPECT_EQ(rows().at(keys().indexOf("NOME2")), "NOME2|E2");
    EXPECT_TRUE(grey("NOME2"));
    EXPECT_FALSE(grey("NOME1"));

    // No management account still gives its heading, last.
    Run(QStringLiteral("DELETE FROM CostCentre"));
    fill(QStringLiteral("N"));
    EXPECT_EQ(rows().last(), "|Management A/c");
}

// Assets carry five figures and liabilities four, so the lists have 7 and 6 columns with code and
// description. A code without a record still gets its row, with no figures.
TEST_F(ConfigurationAccountsLists, StockAssetAndLiabilityCodesShowTheirCapitalFlowFigures)
{
    nominal("A", 1, "Tractor");
    nominal("A", 2, "Trailer");
    nominal("L", 1, "Loan");
    using jet::ado::FieldDef;
    std::vector<FieldDef> fields{{"Code", jet::ado::adVarChar, 4}, {"Opening", jet::ado::adCurrency},
                                 {"Additions", jet::ado::adCurrency}, {"Disposals", jet::ado::adCurrency},
                                 {"Depreciation", jet::ado::adCurrency}, {"Closing", jet::ado::adCurrency}};
    auto money = [](double d) { return vb::Variant(vb::Currency::FromDouble(d)); };
    // The records are handed over before the fill and stand in another order than the list, so the
    // figures must be matched by code. The form showing the active list is kept for both fills,
    // and the records with it.
    explorer().CapitalFlowRecords(jet::ado::Recordset::FromRows(
        fields, {{vb::Variant(QStringLiteral("L1")), money(5000), money(0), money(0), money(0), money(4000)},
                 {vb::Variant(QStringLiteral("A1")), money(12000), money(1500.5), money(0), money(2400), money(11100.5)}}));

    fill(QStringLiteral("NA"));
    EXPECT_EQ(columns(), (QStringList{"Code@795", "Description@2175", "Open \u00a3@1125", "Add \u00a3@1095",
                                      "Disp. \u00a3@1095", "Dep. \u00a3@1005", "Close \u00a3@1125"}));
    // A1 adds up: 12,000.00 + 1,500.50 - 0.00 - 2,400.00 = 11,100.50. A2 has no record, so its row
    // ends after the description.
    EXPECT_EQ(rows(), (QStringList{"NOMA1|A1|Tractor|12,000.00|1,500.50|0.00|2,400.00|11,100.50", "NOMA2|A2|Trailer"}));
    // Columns count from 1, so the third is the opening figure, the first one holding money.
    EXPECT_EQ(list().ColumnHeaders().Item(3)->Alignment(), forms::lvwColumnRight);

    fill(QStringLiteral("NL"));
    EXPECT_EQ(rows(), (QStringList{"NOML1|L1|Loan|5,000.00|0.00|0.00|4,000.00"}));
    EXPECT_EQ(list().ColumnHeaders().Count(), 6);
}

// The unit columns depend on g_intACCLevel: level 2 shows them, level 1 leaves code and
// description. The level is set before each fill, as the columns are rebuilt then.
TEST_F(ConfigurationAccountsLists, ManagementAccountsAndCostGroupsShowTheirUnitsAboveAccountsLevelOne)
{
    Run(QStringLiteral("INSERT INTO CostCentre (CCType, CCNo, CCDesc, CCCostUnit, CCNoOfUnits) VALUES ('M', 1, 'Dairy', 'Cow', 120)"));
    Run(QStringLiteral("INSERT INTO CostCentre (CCType, CCNo, CCDesc, CCCostUnit, CCNoOfUnits) VALUES ('M', 2, '@Empty', 'Unit', 1)"));
    Run(QStringLiteral("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) VALUES (5, 'Livestock', 'Head', 300)"));
    xavora::g->g_intACCLevel = 2;
    // The full list is needed here, because the free slot M2 is not in the active one.
    fill(QStringLiteral("NM"), true);
    EXPECT_EQ(columns(), (QStringList{"Code@795", "Description@2310", "Management Unit@1500", "No Of Units@1500"}));
    // M2 has a unit and a count in its record, Unit and 1, yet its row shows neither, as it is a
    // free slot.
    EXPECT_EQ(rows(), (QStringList{"NOMM1|M1|Dairy|Cow|120", "NOMM2|M2"}));
    EXPECT_TRUE(grey("NOMM2"));
    fill(QStringLiteral("ACRCG"));
    // The row key is the list key ACRCG followed by the code G5, hence the double G.
    EXPECT_EQ(rows(), (QStringList{"ACRCGG5|G5|Livestock|Head|300"}));
    EXPECT_EQ(list().ColumnHeaders().Item(3)->Text(), "Cost Unit");

    xavora::g->g_intACCLevel = 1;
    fill(QStringLiteral("NM"));
    EXPECT_EQ(list().ColumnHeaders().Count(), 2);
    EXPECT_EQ(rows(), (QStringList{"NOMM1|M1|Dairy"}));
}

// Code 1 at 17.5 per cent gives two rows, N1 for net and G1 for gross. Code E, at 0 per cent,
// gives a single row that shows code and description instead of a rate.
TEST_F(ConfigurationAccountsLists, AVatRateGivesANetAndAGrossRowAndAnyOtherCodeOneRow)
{
    Run(QStringLiteral("DELETE FROM VatCodes"));
    Run(QStringLiteral("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('1', 17.5, 'Standard')"));
    Run(QStringLiteral("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('E', 0, 'Exempt')"));
    fill(QStringLiteral("ACV"));
    EXPECT_EQ(columns(), (QStringList{"Code@795", "Description@2310"}));
    EXPECT_EQ(rows(), (QStringList{"VATN1|N1|17.5% (Net)", "VATG1|G1|17.5% (Gross)", "VATE|E|E - Exempt"}));
}

// The fixture adds a node for a key the tree lacks, so each key reaches the dispatch. Those in the
// first loop are accepted and leave an empty list; those in the second share the accounts
// prefixes, so the accounts list has to reject them.
TEST_F(ConfigurationAccountsLists, KeysWithoutAListGiveNothingAndAnUnknownKeyRaisesItsError)
{
    for (const char* key : {"ACR", "AC", "ACP", "CDP", "CD"}) {
        fill(QString::fromLatin1(key));
        EXPECT_EQ(list().ColumnHeaders().Count(), 0) << key;
        EXPECT_EQ(list().ListItems().Count(), 0) << key;
    }
    for (const char* key : {"AX", "NX", "CDX", "SOPX"}) {
        try {
            fill(QString::fromLatin1(key));
            // Reached when the fill returns normally; without it a missing error would let the
            // test pass.
            ADD_FAILURE() << key << " raised nothing";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 131344) << key;
            EXPECT_EQ(e.Source(), "SetListViewA");
            EXPECT_EQ(e.Description(), "Unknown Key");
        }
    }
}

// Each level of the outline has its own column: a heading row fills the first, a group the second,
// a code the third. Hence ACRPG10||Sales, with the heading column blank.
TEST_F(ConfigurationAccountsLists, ReportGroupsAndTheLayoutsOutlineHeadingsGroupsAndCodes)
{
    // Headings and groups are cleared as well, so that none from the copied data set joins the
    // outline.
    Run(QStringLiteral("DELETE FROM PLBSRptHeadings"));
    Run(QStringLiteral("DELETE FROM PLGroups"));
    Run(QStringLiteral("INSERT INTO PLBSRptHeadings (RHNo, RHRptType, RHDesc, RHSeq, RHType) VALUES (1, 'P', 'Income', 'A', 'H')"));
    Run(QStringLiteral("INSERT INTO PLBSRptHeadings (RHNo, RHRptType, RHDesc, RHSeq, RHType) VALUES (2, 'B', 'Fixed Assets', 'A', 'H')"));
    Run(QStringLiteral("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (10, 'Sales', 'RWE', 'A', 1)"));
    Run(QStringLiteral("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (20, 'Machinery', 'AV', 'A', 2)"));
    nominal("E", 1, "Haulage", "A", 10);
    nominal("R", 1, "Milk", "A", 10);
    nominal("W", 1, "Stock Change", "A", 10);
    // A free slot in the group; it stays out of the layout even when the full list is asked for.
    nominal("R", 2, "@Empty", "A", 10);
    nominal("V", 1, "VAT", "A", 20);
    nominal("A", 1, "Tractor", "B", 20);

    fill(QStringLiteral("ACRPG"));
    // The row for adding a group comes first, with -1 in the place of a group number, and is still
    // there when no group exists.
    EXPECT_EQ(rows(), (QStringList{"ACRPG-1|***Add New Group***", "ACRPG10|Sales"}));
    EXPECT_TRUE(red("ACRPG-1"));
    fill(QStringLiteral("ACRBG"));
    EXPECT_EQ(icon("ACRBG20"), "OrvexItem");

    fill(QStringLiteral("ACRPL"), true);
    EXPECT_EQ(columns(), (QStringList{"Heading@1695", "Groups@2505", "Nominal Codes@2505"}));
    // The three codes share sequence A and come out as W, R, E, which is neither the order of
    // insertion nor that of the group's type string RWE.
    EXPECT_EQ(rows(), (QStringList{"ACRPH1|Income", "ACRPG10||Sales", "NOMW1|||W1 - Stock Change", "NOMR1|||R1 - Milk",
                                   "NOME1|||E1 - Haulage"}));
    EXPECT_TRUE(item("ACRPH1")->Bold());
    EXPECT_EQ(icon("ACRPH1"), "OrvexItem");
    EXPECT_EQ(icon("NOMW1"), "OrvexItem");
    EXPECT_EQ(icon("NOMR1"), "FileAmendable");

    fill(QStringLiteral("ACRBL"));
    // Here the sequence decides: V1 has A and A1 has B, so the VAT code comes first.
    EXPECT_EQ(rows(), (QStringList{"ACRBH2|Fixed Assets", "ACRBG20||Machinery", "NOMV1|||V1 - VAT", "NOMA1|||A1 - Tractor"}));
    // The same key had the OrvexItem icon in the ACRBG list above, so the icon depends on the list
    // as well as on the row.
    EXPECT_EQ(icon("ACRBG20"), "FileAmendable");
    EXPECT_EQ(icon("NOMV1"), "OrvexItem");
    EXPECT_EQ(icon("NOMA1"), "FileAmendable");

    Run(QStringLiteral("DELETE FROM PLGroups"));
    fill(QStringLiteral("ACRPG"));
    EXPECT_EQ(rows(), (QStringList{"ACRPG-1|***Add New Group***"}));
}

// The settings are read at two account levels: level 0 gives one heading with the slot counts
// greyed, level 2 adds the dates, VAT and depreciation rows.
TEST_F(ConfigurationAccountsLists, AccountsSettingsShowTheirValuesAndTheSlotCounts)
{
    nominal("B", 1, "Current");
    nominal("B", 2, "@Empty");
    auto& g = *xavora::g;
    g.g_intACCLevel = 0;
    fill(QStringLiteral("ACPG"));
    EXPECT_EQ(headings(), QStringList{"Nominal Accounts"});
    // The count is of slots and not of accounts in use: Current and the @Empty one make 2 for the
    // bank. mid(1, 2) steps over the heading row.
    EXPECT_EQ(rows().mid(1, 2), (QStringList{"ACNCFNB|No. Bank Accounts|2", "ACNCFNC|No. Cash Accounts|0"}));
    EXPECT_EQ(list().ListItems().Count(), 10);
    EXPECT_TRUE(grey("ACNCFNG"));

    g.g_intACCLevel = 2;
    // The current year starts the day after the last year end, so 31/03/2025 gives 01/04/2025.
    g.g_dtmLastYE = vb::DateSerial(2025, 3, 31);
    g.g_dtmThisYE = vb::DateSerial(2026, 3, 31);
    // All three are removed first, because the test depends on which of them exist: the on-line
    // returns row is absent without ACVATOnLine and reads No once it holds 0.
    Run(QStringLiteral("DELETE FROM Parameters WHERE PRMName IN ('ACVATOnLine', 'GGSenderIDVAT', 'GGPwdVAT')"));
    // An ID is stored but no password, and the row still reads Not Set.
    Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('GGSenderIDVAT', %1)")
            .arg(ulvshared::SqlQuote(CRCStuff::HASH(QStringLiteral("someone")))));
    // Two spaces in CFDepNom count as no account. Basis C shows as Payment.
    Run(QStringLiteral("UPDATE Control SET CFDepNom = '  ', CFVatBasis = 'C', CFVatQuarterly = True"));
    fill(QStringLiteral("ACPG"));
    const QStringList r = rows();
    EXPECT_TRUE(r.contains("ACPCFThisYE|Current Year|01/04/2025 - 31/03/2026"));
    EXPECT_TRUE(r.contains("ACPCFVATQuarterly|Vat Period|Quarterly"));
    EXPECT_TRUE(r.contains("ACPCFVATBasis|Vat Claimable on -|Payment"));
    EXPECT_FALSE(keys().contains("ACPVATOnLine"));
    EXPECT_TRUE(r.contains("GGSVAT|VAT On-Line ID|Not Set"));
    EXPECT_TRUE(r.contains("ACPCFDepNom|Depreciation Nominal A/c|Not Set!"));
    EXPECT_FALSE(grey("ACNCFNG"));
    Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('ACVATOnLine', '0')"));
    fill(QStringLiteral("ACPG"));
    EXPECT_TRUE(rows().contains("ACPVATOnLine|Vat Returns On-Line|No"));

    // Stationery designs: on-line banking by direct debit alone is in use.
    g.g_blnDD = true;
    g.g_blnBACS = false;
    g.g_blnAOChq = false;
    fill(QStringLiteral("ACPO"));
    EXPECT_EQ(headings(), (QStringList{"Stationery Design", "Online Banking"}));
    EXPECT_FALSE(grey("AOIPB"));
    EXPECT_TRUE(grey("AOIPC"));
    EXPECT_FALSE(grey("AOIPS"));
}

// Settings for five levels are packed into strings divided by bars, so a value's place decides its
// level and meaning. Level 5 shows Invoiced and Invoice although the status text names neither.
TEST_F(ConfigurationAccountsLists, ContractorAndOrderProcessingSettings)
{
    // Level 1 and level 5 set; levels 2 to 4 without a name.
    QStringList range(10), other(15);
    range[0] = QStringLiteral("-1");
    range[1] = QStringLiteral("2");
    range[8] = QStringLiteral("0");
    range[9] = QStringLiteral("6");
    other[0] = QStringLiteral("True");
    other[1] = QStringLiteral("1");
    other[2] = QStringLiteral("2");
    other[12] = QStringLiteral("False");
    other[13] = QStringLiteral("4");
    other[14] = QStringLiteral("5");
    Run(QStringLiteral("UPDATE Control SET CFOrderStatusText = 'Booked|Book||', CFOrderStatusDefaultRange = '%1', "
                       "CFOrderStatusOther = '%2', CFCDDefPay = 'NP', CFSOPParams = '2,1,0,True,'")
            .arg(range.join(QLatin1Char('|')), other.join(QLatin1Char('|'))));
    xavora::g->g_strCDJobText = QStringLiteral("Job");
    fill(QStringLiteral("CDPS"));
    const QStringList r = rows();
    // A level without a name is headed Not Set, which is how levels 2 to 4 appear here.
    EXPECT_EQ(headings(), (QStringList{"Level 1: Booked", "Level 2: Not Set", "Level 3: Not Set", "Level 4: Not Set",
                                       "Level 5: Invoiced"}));
    EXPECT_TRUE(r.contains("CDPBT1|Book|Button Text"));
    EXPECT_TRUE(r.contains("CDPDF1|-1|No of months from now to collect Data from"));
    EXPECT_TRUE(r.contains("CDPFI1|Yes|Show Financial Data on Print"));
    // An unnamed level has a row with a key and no text; the fixture keeps key and text even when
    // empty, hence the bar at the end.
    EXPECT_TRUE(r.contains("CDPE2|"));
    EXPECT_TRUE(r.contains("CDPBT5|Invoice|Button Text"));
    EXPECT_TRUE(r.contains("CDPLT5|5|Fetch Jobs to Level...."));
    // Within level 5 the button text has the OrvexItem icon, while the date row beside it is still
    // FileAmendable.
    EXPECT_EQ(icon("CDPBT5"), "OrvexItem");
    EXPECT_EQ(icon("CDPDF5"), "FileAmendable");

    fill(QStringLiteral("CDPG"));
    EXPECT_TRUE(rows().contains("CDPSJA|Sort Job List Alphabetically:|Yes"));
    EXPECT_EQ(rows().last(), "CDPCFCDDefPay|Not Activated");

    xavora::g_strCFSOPName = QStringLiteral("Deliveries");
    fill(QStringLiteral("SOP"));
    EXPECT_EQ(rows(), (QStringList{"|General", "SOPName|Name|Deliveries", "SOPInvDay|Main Invoice Run Day|Monday",
                                   "SOPAnyDay|Allow any Day Invoicing|Yes", "SOPRounds|Use Delivery Rounds|Yes",
                                   "|Delivery Notes", "SOPAddDelInfo|Additional Info Question|None Required",
                                   "SOPBatchNos|Ask Batch No when generating|No"}));
}

// Each drop is checked for its message, the modal forms it opens, the selection and the cleared
// highlight. Between stocks, or between types, there is only a message; between two expenses one
// form is opened; on a heading or on itself nothing is said.
TEST_F(ConfigurationAccountsLists, DroppingANominalRowOnlyAnswersAndSelectsTheTarget)
{
    nominal("S", 1, "Feed", "A");
    nominal("S", 2, "Fert", "A");
    nominal("E", 1, "Vet", "B");
    nominal("E", 2, "Haulage", "B");
    nominal("B", 1, "Current", "A");
    fill(QStringLiteral("N"));
    frmConfiguration& f = explorer();
    struct Drop {
        const char* from;
        const char* to;   // "" for the heading row
        const char* message;
        int notices;
    } drops[] = {
        {"NOMS1", "NOMS2", "It is not possible to move transactions to a different stock nominal!", 0},
        {"NOMS1", "NOMB1", "It is not possible to move transactions to a different type of nominal!", 0},
        {"NOME1", "NOME2", "", 1},
        {"NOMS1", "", "", 0},
        {"NOMS1", "NOMS1", "", 0},
    };
    for (const Drop& d : drops) {
        // The fixture goes on adding to both lists, so they are emptied to count the answers of
        // this drop alone.
        shown.clear();
        modal.clear();
        // The empty target stands for the first row, the Stocks heading, which has no key to look
        // up.
        forms::ListItem* target = *d.to ? item(QString::fromLatin1(d.to)) : list().ListItems().Item(1);
        // Set beforehand, so that the null highlight checked after the drop shows it was cleared
        // and not merely never set.
        list().DropHighlight(target);
        f.NominalRowDropped(item(QString::fromLatin1(d.from)), target);
        EXPECT_EQ(shown, *d.message ? QStringList{QString::fromLatin1(d.message)} : QStringList()) << d.from << d.to;
        EXPECT_EQ(modal.size(), d.notices) << d.from << d.to;
        EXPECT_EQ(list().DropHighlight(), nullptr);
        // The selection is checked only for a real target other than the dragged row.
        if (*d.to && QLatin1String(d.to) != QLatin1String(d.from)) {
            EXPECT_EQ(list().SelectedItem(), target) << d.to;
        }
    }
    // Five codes and four headings (Stocks, Expenses, Bank and Management) make the nine rows, the
    // same after all the drops.
    EXPECT_EQ(rows().size(), 9) << "no row moves";
}

} // namespace frmConfiguration_ListsAccounts_tests
