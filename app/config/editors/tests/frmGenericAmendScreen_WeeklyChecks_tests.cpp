// The produce stores' weekly checks of the generic amend screen: a check
// added from the add-new line with its store, operator, readings and
// follow-up action, amended and deleted by clicks and keys on the shown
// screen; readings kept in the kinds the data set defines.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_WeeklyChecks_tests {

namespace {

using CheckDialogs = xavtest::AmendScreenDialogs;

class AmendScreenWeeklyChecks : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30), false));
        // Two stores (locations of the produce type) and an operator.  Readings: a temperature to one decimal, a moisture to two, none for C, a smell in words.
        Run(QStringLiteral("UPDATE Control SET CFPSWCDef = 'Temp,N,1,Moist,N,2,,,,Smell,T,0,,,,,,,,,,,,'"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 11, 'Grain Store')"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 12, 'Potato Shed')"));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (960, 'Jim Hand', 'O')"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::AmendScreenTest::TearDown();
    }
    std::string stored()
    {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM ProduceStoreWeeklyChecks ORDER BY PSWCID"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            cells << vb::Format(rs->Fields(QStringLiteral("PSWCDate")).Value(), QStringLiteral("dd/mm/yyyy"));
            for (const char* f : {"PSWCStoreLocation", "PSWCNAID", "PSWCBirds", "PSWCRodents", "PSWCCheckA", "PSWCCheckB",
                                  "PSWCCheckC", "PSWCCheckD", "PSWCDesc"})
                cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
            out << cells.join(u'|');
        }
        return out.join(u';').toStdString();
    }
    static void typeInto(forms::Control* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    int beeps = 0;
};

} // namespace

// The add-new line of the empty list opens a new check on today's date; a
// reading above 9999.9999 is refused with a beep and nothing stored; the
// numbers are kept in their decimals and the words cut to ten letters.  The
// check opened again shows what was stored; amended, then deleted on OK.
TEST_F(AmendScreenWeeklyChecks, ACheckIsAddedAmendedAndDeleted)
{
    CheckDialogs dialogs;
    dialogs.whileShown = [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("View / Amend Produce Store Weekly Checks")));
        EXPECT_EQ(f.lblTemp[0]->Caption(), QStringLiteral("Temp"));
        forms::FlexGrid& grid = *f.msgReport;
        ASSERT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("***Add New Entry***"));
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, 1, true));
        ASSERT_TRUE(f.Adding());
        EXPECT_FALSE(f.txtTemp[2]->Enabled()) << "reading C is not in use";
        typeInto(f.cboLocation, QStringLiteral("Grain Store"));
        typeInto(f.cboOperator, QStringLiteral("Jim Hand"));
        ASSERT_TRUE(xavtest::Click(f.chkBirds));
        typeInto(f.txtTemp[1], QStringLiteral("7"));
        typeInto(f.txtTemp[3], QStringLiteral("musty and damp"));
        typeInto(f.txtAction, QStringLiteral("Turn the grain"));
        typeInto(f.txtTemp[0], QStringLiteral("10000"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-PSWC-adding.png"));
        const int beepsBefore = beeps;
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_GT(beeps, beepsBefore);
        EXPECT_EQ(stored(), "") << "a reading above 9999.9999 is refused";
        typeInto(f.txtTemp[0], QStringLiteral("12.5"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(stored(), "30/06/2024|11|960|True|False|12.5|7.00||musty and |Turn the grain");
        EXPECT_FALSE(f.Amending());
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("Grain Store"));

        ASSERT_TRUE(xavtest::ClickCell(grid, 1, 3, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_FALSE(f.Adding());
        EXPECT_EQ(f.cboLocation->Text(), QStringLiteral("Grain Store"));
        EXPECT_EQ(f.cboOperator->Text(), QStringLiteral("Jim Hand"));
        EXPECT_EQ(f.chkBirds->Value(), 1);
        EXPECT_EQ(f.txtTemp[3]->Text(), QStringLiteral("musty and "));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-PSWC-amending.png"));
        typeInto(f.cboLocation, QStringLiteral("Potato Shed"));
        ASSERT_TRUE(xavtest::Click(f.chkBirds));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(stored(), "30/06/2024|12|960|False|False|12.5|7.00||musty and |Turn the grain");

        ASSERT_TRUE(xavtest::ClickCell(grid, 1, 3, true));
        dialogs.answers = {forms::vbOK};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of Selected Weekly Check");
        EXPECT_EQ(stored(), "");
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    };
    frmGenericAmendScreenArgs a;
    a.strMode = QStringLiteral("PSWC");
    a.strType = QStringLiteral("ZR");
    a.blnUseDate = true;
    frmGenericAmendScreenShow(a, nullptr);
    EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
}

// A numeric reading stored before as words (here G, which the checks before
// Commit do not read) is kept as it stands when the check is amended, and
// the follow-up action keeps all the 60 characters its field holds.
TEST_F(AmendScreenWeeklyChecks, AReadingThatIsNotANumberIsKeptAsItStands)
{
    Run(QStringLiteral("UPDATE Control SET CFPSWCDef = 'Temp,N,1,Moist,N,2,,,,Smell,T,0,,,,,,,Probe,N,1,,,'"));
    Run(QStringLiteral("INSERT INTO ProduceStoreWeeklyChecks (PSWCStoreLocation, PSWCDate, PSWCNAID, PSWCCheckA, PSWCCheckG, PSWCDesc) "
                       "VALUES (11, #06/03/2024#, 960, '8.5', 'n/a', 'Vent')"));
    const QString action = QStringLiteral("Open the vents, turn the heap, check again on Monday at noon");
    ASSERT_EQ(action.size(), 60);
    CheckDialogs dialogs;
    dialogs.whileShown = [&](frmGenericAmendScreen& f) {
        forms::FlexGrid& grid = *f.msgReport;
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, 3, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.txtTemp[6]->Text(), QStringLiteral("n/a"));
        typeInto(f.txtTemp[0], QStringLiteral("9"));
        typeInto(f.txtAction, action);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Amending());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    };
    frmGenericAmendScreenArgs a;
    a.strMode = QStringLiteral("PSWC");
    a.strType = QStringLiteral("ZR");
    frmGenericAmendScreenShow(a, nullptr);
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT PSWCCheckA, PSWCCheckG, PSWCDesc FROM ProduceStoreWeeklyChecks"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("PSWCCheckA")).Value()), QStringLiteral("9.0"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("PSWCCheckG")).Value()), QStringLiteral("n/a"));
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("PSWCDesc")).Value()), action);
    EXPECT_EQ(rs->Fields(QStringLiteral("PSWCDesc")).Size(), 60) << "the field's size";
    rs->Close();
}

// The store chosen narrows the list; "ANY" shows every store's checks.
TEST_F(AmendScreenWeeklyChecks, TheStoreChosenNarrowsTheList)
{
    Run(QStringLiteral("INSERT INTO ProduceStoreWeeklyChecks (PSWCStoreLocation, PSWCDate, PSWCNAID) VALUES (11, #06/03/2024#, 960)"));
    Run(QStringLiteral("INSERT INTO ProduceStoreWeeklyChecks (PSWCStoreLocation, PSWCDate, PSWCNAID) VALUES (12, #06/10/2024#, 960)"));
    CheckDialogs dialogs;
    dialogs.whileShown = [&](frmGenericAmendScreen& f) {
        forms::FlexGrid& grid = *f.msgReport;
        EXPECT_EQ(grid.Rows(), 4) << "two checks and the add-new line";
        typeInto(f.cboSelLocation, QStringLiteral("Potato Shed"));
        ASSERT_TRUE(xavtest::Click(f.msgReport));
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("Potato Shed"));
        EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("10/06/24"));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    };
    frmGenericAmendScreenArgs a;
    a.strMode = QStringLiteral("PSWC");
    a.strType = QStringLiteral("ZR");
    a.blnUseDate = true;
    frmGenericAmendScreenShow(a, nullptr);
}

} // namespace frmGenericAmendScreen_WeeklyChecks_tests
