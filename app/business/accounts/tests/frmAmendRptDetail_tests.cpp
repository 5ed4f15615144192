// The accounts report-group editor on a copy of the blank data set: groups of
// the profit-and-loss report and of the balance sheet with their headings and
// nominal types, management account groups with the shares of their
// accounts, deleting each, and the shares typed by real input.
#include "app/business/accounts/frmAmendRptDetail.h"
#include "app/business/accounts/frmAmendRptDetailEntry.h"

#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace frmAmendRptDetail_tests {

class ReportGroupEditor : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        xavtest::LookupEditorTest::SetUp();
        Run("DELETE FROM PLBSRptHeadings");
        Run("DELETE FROM PLGroups");
        for (const char* row : {"1, 'P', 'Trading Account', 'A', 'H'", "2, 'P', 'Overheads', 'B', 'H'",
                                "32, 'B', 'Current Assets', 'A', 'H'", "33, 'B', 'Liabilities', 'B', 'H'"})
            Run(QStringLiteral("INSERT INTO PLBSRptHeadings (RHNo, RHRptType, RHDesc, RHSeq, RHType, RHPrint) VALUES (%1, True)")
                    .arg(QLatin1String(row)));
        Run("UPDATE Control SET CFNextPLGroupNo = 40");
        Run("DELETE FROM CostCentreGroupContents");
        Run("DELETE FROM CostCentreGroup");
        Run("DELETE FROM CostCentre");
        for (const char* row : {"1, 'Dairy', 'C', 'Cow'", "2, 'Beef', 'C', 'Head'", "3, 'Sheep', 'C', 'Ewe'"})
            Run(QStringLiteral("INSERT INTO CostCentre (CCNo, CCDesc, CCType, CCCostUnit) VALUES (%1)").arg(QLatin1String(row)));
        Run("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) VALUES (5, 'Livestock', 'Head', 300)");
        Run("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit, CCGNoOfUnits) VALUES (6, 'Empty Group', '', 0)");
        Run("INSERT INTO CostCentreGroupContents (CCGCCCGNo, CCGCCostCentreNo, CCGCCostProportion) VALUES (5, 1, 0.5)");
        Run("INSERT INTO CostCentreGroupContents (CCGCCCGNo, CCGCCostCentreNo, CCGCCostProportion) VALUES (6, 1, 0)");
        Run("INSERT INTO CostCentreGroupContents (CCGCCCGNo, CCGCCostCentreNo, CCGCCostProportion) VALUES (5, 2, 0.4)");
    }
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        xavtest::LookupEditorTest::TearDown();
    }
    frmAmendRptDetail& Open(std::int32_t id, const char* type)
    {
        form = std::make_unique<frmAmendRptDetail>();
        forms::Load(*form);
        form->frmAmendRptDetailSetUpParams(id, QString::fromLatin1(type), QString());
        form->Show();
        return *form;
    }
    std::unique_ptr<frmAmendRptDetail> form;
};

// New and existing groups of both reports: the heading decides the nominal
// types a group may gather, and Commit stores what the form shows.
TEST_F(ReportGroupEditor, ProfitAndBalanceGroupsKeepTheirHeadingAndNominalTypes)
{
    frmAmendRptDetail& f = Open(-1, "P");
    EXPECT_TRUE(f.IsNew());
    EXPECT_TRUE(f.cboHeading->Text().isEmpty());
    EXPECT_EQ(f.txtSeq->Text(), "A");
    EXPECT_TRUE(f.cmdDelete->Enabled()) << "a new group includes no codes";
    f.txtDescription->Text(QStringLiteral("Machinery Costs"));
    f.cboHeading->Text(QStringLiteral("Overheads"));
    f.cboHeading_Change();
    EXPECT_EQ(f.cboNomTypes->Text(), "Expenses");
    EXPECT_TRUE(f.cboNomTypes->Enabled());
    f.cboNomTypes->Text(QStringLiteral("Revenues"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Rows("SELECT PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo FROM PLGroups"),
              QStringList{"40|Machinery Costs|R|A|2"});
    EXPECT_EQ(Rows("SELECT CFNextPLGroupNo FROM Control"), QStringList{"41"});
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "Rpt Group");
    EXPECT_TRUE(LockFree());

    // Under heading 1 the group gathers expenses and revenues alike; group 0 nothing.
    Run("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (0, 'Sundries', 'E', 'A', 2)");
    struct Case { std::int32_t id; const char* stored; };
    for (const Case& c : {Case{40, "ER"}, Case{0, ""}}) {
        SCOPED_TRACE(c.id);
        frmAmendRptDetail& p = Open(c.id, "P");
        p.cboHeading->Text(QStringLiteral("Trading Account"));
        p.cboHeading_Change();
        EXPECT_EQ(p.cboNomTypes->Text(), "Expense & Revenue");
        EXPECT_FALSE(p.cboNomTypes->Enabled());
        EXPECT_EQ(p.IsLocked(), c.id == 0);
        if (c.id == 0) p.cboHeading->Enabled(true);  // the sequence alone may change; the heading is tried anyway
        p.cmdCommit_Click();
        EXPECT_EQ(Rows(QStringLiteral("SELECT PLNomTypes FROM PLGroups WHERE PLGroupNo = %1").arg(c.id)),
                  QStringList{QString::fromLatin1(c.stored)});
    }

    // A balance-sheet group of assets and bank accounts keeps its code.
    Run("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (12, 'Working Capital', 'AB', 'C', 32)");
    frmAmendRptDetail& b = Open(12, "B");
    EXPECT_EQ(b.cboHeading->Text(), "Current Assets");
    EXPECT_EQ(b.cboNomTypes->Text(), "Assets and Bank A/c's");
    EXPECT_FALSE(b.cboNomTypes->Enabled());
    b.txtSeq->Text(QStringLiteral("D"));
    b.cmdCommit_Click();
    EXPECT_EQ(Rows("SELECT PLNomTypes, PLSeq FROM PLGroups WHERE PLGroupNo = 12"), QStringList{"AB|D"});
    // Group 0 of the balance sheet belongs to heading 32 and is locked.
    Run("UPDATE PLGroups SET PLRptHeadNo = 33 WHERE PLGroupNo = 0");
    frmAmendRptDetail& zero = Open(0, "B");
    EXPECT_EQ(zero.cboHeading->Text(), "Current Assets");
    EXPECT_TRUE(zero.IsLocked());
    EXPECT_FALSE(zero.txtDescription->Enabled());
    EXPECT_FALSE(zero.cmdDelete->Enabled());
}

TEST_F(ReportGroupEditor, AGroupIsDeletedOnlyWhenNothingHangsOnIt)
{
    {
        frmAmendRptDetail& f = Open(-1, "P");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        f.cmdDelete_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, "Unable to Delete this Item");
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(LockFree());
    }
    Run("INSERT INTO PLGroups (PLGroupNo, PLDesc, PLNomTypes, PLSeq, PLRptHeadNo) VALUES (14, 'Old Costs', 'E', 'A', 2)");
    frmAmendRptDetail& p = Open(14, "P");
    EXPECT_TRUE(p.cmdDelete->Enabled());
    p.cmdDelete_Click();
    EXPECT_FALSE(p.Loaded());
    EXPECT_TRUE(Rows("SELECT PLGroupNo FROM PLGroups WHERE PLGroupNo = 14").isEmpty());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "Delete Rpt Group");

    // A management group with a share cannot be deleted; an empty one keeps
    // its row marked "@Empty" and opens blank.
    EXPECT_FALSE(Open(5, "G").cmdDelete->Enabled());
    frmAmendRptDetail& g = Open(6, "G");
    ASSERT_TRUE(g.cmdDelete->Enabled());
    g.cmdDelete_Click();
    EXPECT_EQ(Rows("SELECT CCGDesc FROM CostCentreGroup WHERE CCGNo = 6"), QStringList{"@Empty"});
    EXPECT_TRUE(Rows("SELECT CCGCCostCentreNo FROM CostCentreGroupContents WHERE CCGCCCGNo = 6").isEmpty());
    frmAmendRptDetail& again = Open(6, "G");
    EXPECT_TRUE(again.txtDescription->Text().isEmpty());
    EXPECT_FALSE(again.cmdDelete->Enabled());
    EXPECT_TRUE(LockFree());
}

// The shares typed into the grid: a whole per cent from 0 to 100, anything
// else refused in words and kept in the box as typed; nothing is 0, the row's
// total follows; only shares above 0 are written, as fractions.
TEST_F(ReportGroupEditor, ManagementGroupSharesAreStoredAsFractions)
{
    frmAmendRptDetail& f = Open(5, "G");
    EXPECT_EQ(f.Caption().contains("Amend Management A/c Group - G5"), true) << f.Caption().toStdString();
    ASSERT_EQ(f.msgNomsInc->Rows(), 4);
    EXPECT_EQ(f.msgNomsInc->TextMatrix(0, 1), "Management A/c");
    EXPECT_EQ(f.msgNomsInc->TextMatrix(0, 4), "G5 %");
    EXPECT_EQ(f.msgNomsInc->TextMatrix(1, 4), "50");
    EXPECT_EQ(f.cboCostUnit->Text(), "Head");
    EXPECT_EQ(f.lblNoOfUnits->Caption(), "Number of Head");
    forms::ScriptedDialogs dialogs;
    // (The box takes three characters.)
    for (const char* typed : {"101", "150", "999", "x5", "-1", "1.5"}) {
        SCOPED_TRACE(typed);
        f.msgNomsInc->Row(1);
        f.OpenShareEdit(QString::fromLatin1(typed), true);
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(f.StoreShareEdit());
        EXPECT_EQ(dialogs.LastAsked().prompt, "G5 % must be a whole number from 0 to 100.");
        EXPECT_TRUE(f.txtGridAmend->Visible());
        EXPECT_EQ(f.txtGridAmend->Text(), typed) << "kept as typed";
        EXPECT_EQ(f.msgNomsInc->TextMatrix(1, 4), "50") << "as it was";
        f.DropShareEdit();
    }
    struct Share { long row; const char* typed; const char* stored; };
    for (const Share& s : {Share{1, "100", "100"}, Share{2, "", "0"}, Share{3, "25", "25"}}) {
        f.msgNomsInc->Row(s.row);
        f.OpenShareEdit(QString::fromLatin1(s.typed), true);
        EXPECT_TRUE(f.StoreShareEdit());
        EXPECT_EQ(f.msgNomsInc->TextMatrix(s.row, 4), s.stored);
        EXPECT_EQ(f.msgNomsInc->TextMatrix(s.row, 2), s.stored) << "no share in other groups";
    }
    // The number of units is kept in a Long.
    for (const char* typed : {"2147483648", "5000000000", "-1", "1.5"}) {
        SCOPED_TRACE(typed);
        f.txtNoOfUnits->Text(QString::fromLatin1(typed));
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(f.ValidateControl(QStringLiteral("txtNoOfUnits")));
        EXPECT_EQ(dialogs.LastAsked().prompt, "Number of Head must be a whole number from 0 to 2147483647.");
    }
    f.txtNoOfUnits->Text(QStringLiteral("300"));
    f.cboCostUnit->Text(QStringLiteral("Livestock Units"));
    EXPECT_TRUE(f.lblCostUnitWarn->Visible());
    f.txtDescription->Text(QStringLiteral("All Stock"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Rows("SELECT CCGDesc, CCGCostUnit, CCGNoOfUnits FROM CostCentreGroup WHERE CCGNo = 5"),
              QStringList{"All Stock|Livestock|300"}) << "cut to 10 characters, then trimmed";
    EXPECT_EQ(Rows("SELECT CCGCCostCentreNo, CCGCCostProportion FROM CostCentreGroupContents WHERE CCGCCCGNo = 5 "
                   "ORDER BY CCGCCostCentreNo"),
              (QStringList{"1|1", "3|0.25"}));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "G5 - All Stock");
    EXPECT_TRUE(LockFree());
}

// By mouse and keys, from the entry: a digit typed on a share opens the edit
// box, Enter stores it and moves down, Commit saves.
TEST_F(ReportGroupEditor, AUserTypesAShareByKeys)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmAmendRptDetail&>(shown);
        (void)xavtest::WaitUntilActive(f);
        ASSERT_TRUE(xavtest::ClickCell(*f.msgNomsInc, 3, 4));
        xavtest::Type(f.msgNomsInc, QStringLiteral("3"));
        ASSERT_TRUE(f.txtGridAmend->Visible());
        xavtest::Type(f.txtGridAmend, QStringLiteral("x5"));
        EXPECT_EQ(f.txtGridAmend->Text(), "35") << "digits only";
        xavtest::KeepScreenshot(f, QStringLiteral("frmAmendRptDetail_shares.png"));
        xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        EXPECT_FALSE(f.txtGridAmend->Visible());
        EXPECT_EQ(f.msgNomsInc->TextMatrix(3, 4), "35");
        // A share past 100 is refused in words by Enter and by Commit, and stays as typed.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgNomsInc, 2, 4));
        xavtest::Type(f.msgNomsInc, QStringLiteral("1"));
        xavtest::Type(f.txtGridAmend, QStringLiteral("50"));
        dialogs.Answer(forms::vbOK);
        xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        EXPECT_EQ(dialogs.LastAsked().prompt, "G5 % must be a whole number from 0 to 100.");
        EXPECT_TRUE(f.txtGridAmend->Visible());
        EXPECT_EQ(f.txtGridAmend->Text(), "150");
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Loaded()) << "the commit stops";
        EXPECT_EQ(f.msgNomsInc->TextMatrix(2, 4), "40");
        ASSERT_TRUE(xavtest::Click(f.txtGridAmend));
        QTest::keyClick(f.txtGridAmend->widget(), Qt::Key_Backspace);
        QApplication::processEvents();
        xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        EXPECT_EQ(f.msgNomsInc->TextMatrix(2, 4), "15");
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    long no = 5;
    QString type = QStringLiteral("G"), text;
    EXPECT_TRUE(frmAmendRptDetailShow(no, type, text, nullptr));
    EXPECT_EQ(Rows("SELECT CCGCCostCentreNo, CCGCCostProportion FROM CostCentreGroupContents WHERE CCGCCCGNo = 5 "
                   "ORDER BY CCGCCostCentreNo"),
              (QStringList{"1|0.5", "2|0.15", "3|0.35"}));
}

// A click on a cost centre's name (a fixed column) makes its row the one
// typed into: the digit typed next opens and stores her share, never the
// share of the row typed last.
TEST_F(ReportGroupEditor, ADigitTypedAfterAClickOnANameGoesToThatRowsShare)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmAmendRptDetail&>(shown);
        (void)xavtest::WaitUntilActive(f);
        forms::FlexGrid& grid = *f.msgNomsInc;
        ASSERT_TRUE(xavtest::ClickCell(grid, 3, 4));
        xavtest::Type(f.msgNomsInc, QStringLiteral("3"));
        xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        ASSERT_EQ(grid.TextMatrix(3, 4), "3");
        const QStringList before = {grid.TextMatrix(1, 4), grid.TextMatrix(2, 4)};
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, 1));
        xavtest::Type(f.msgNomsInc, QStringLiteral("7"));
        if (f.txtGridAmend->Visible()) xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(3, 4), "3") << "the row typed last keeps its share";
        EXPECT_EQ(grid.TextMatrix(1, 4), "7") << "the row clicked takes the digit";
        EXPECT_EQ(grid.TextMatrix(2, 4), before[1]);
        for (long r = 4; r < grid.Rows(); ++r) EXPECT_NE(grid.TextMatrix(r, 4), "7") << r;
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    long no = 5;
    QString type = QStringLiteral("G"), text;
    frmAmendRptDetailShow(no, type, text, nullptr);
}

} // namespace frmAmendRptDetail_tests
