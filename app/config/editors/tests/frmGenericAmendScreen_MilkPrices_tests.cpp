// The milk prices of the generic amend screen as a farmer keeps them from
// the explorer: a month's price added, written over, moved to another month
// and deleted, by keys and clicks on the shown screen; the month range that
// narrows the list; a refused lock that writes nothing.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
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

namespace frmGenericAmendScreen_MilkPrices_tests {

namespace {

using PriceDialogs = xavtest::AmendScreenDialogs;

class AmendScreenMilkPrices : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30)));
        Run(QStringLiteral("DELETE FROM MilkPrice"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavora::g->g_blnRPT = false;
        xavtest::AmendScreenTest::TearDown();
    }
    void price(int year, int month, double simple, double fat = 0)
    {
        Run(QStringLiteral("INSERT INTO MilkPrice (MPDate, MPPrice, MPFat, MPProt, MPTP, MPSA, MPTBC) VALUES (%1, %2, %3, "
                           "%4, 0.001, 0.002, 0.003)")
                .arg(ulvshared::SqlDate(vb::DateSerial(year, month, 1)))
                .arg(simple)
                .arg(fat)
                .arg(fat == 0 ? 0 : 0.04));
    }
    // Every stored month: "yyyy-mm-dd price fat protein transport season tbc".
    QStringList stored()
    {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT * FROM MilkPrice ORDER BY MPDate"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells{vb::Format(rs->Fields(QStringLiteral("MPDate")).Value(), QStringLiteral("yyyy-mm-dd"))};
            for (const char* f : {"MPPrice", "MPFat", "MPProt", "MPTP", "MPSA", "MPTBC"})
                cells << QString::number(vb::NzDbl(rs->Fields(QString::fromLatin1(f)).Value()), 'f', 5);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    std::string storedText() { return stored().join(QStringLiteral("; ")).toStdString(); }
    QString lockHolder() { return xavtest::AmendScreenLockHolder(); }
    // Opens the screen as the explorer does and runs the steps while it is shown.
    void openAsTheExplorerDoes(PriceDialogs& dialogs, const std::function<void(frmGenericAmendScreen&)>& steps)
    {
        dialogs.whileShown = steps;
        frmGenericAmendScreenArgs a;
        a.strMode = QStringLiteral("MPM");
        a.strType = QStringLiteral("B");
        a.blnUseDate = true;
        frmGenericAmendScreenShow(a, nullptr);
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
    }
    // Moves the month of the price date by the arrow keys, as a user steps it.
    static void stepMonth(frmGenericAmendScreen& f, int months)
    {
        QWidget* picker = f.dtpMPDate->widget();
        ASSERT_TRUE(xavtest::Click(picker, QPoint(10, picker->height() / 2)));
        for (int i = 0; i < std::abs(months); ++i) xavtest::Press(picker, months > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    static void typeInto(forms::TextBox* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    // The list's shown rows: the month and the price columns.
    static QStringList rows(const frmGenericAmendScreen& f)
    {
        QStringList out;
        const forms::FlexGrid& grid = *f.msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) out << grid.TextMatrix(r, 1) + u'|' + grid.TextMatrix(r, 3);
        return out;
    }
    int beeps = 0;
};

} // namespace

// A new month's price by F2, simple pricing, the date's day set to the first;
// the same month again in full pricing is asked about and written over only
// on OK; a price moved to a month with no price keeps its row; Delete asks and
// removes it.  The lock is free after each step.
TEST_F(AmendScreenMilkPrices, AMonthsPriceIsAddedWrittenOverMovedAndDeleted)
{
    PriceDialogs dialogs;
    openAsTheExplorerDoes(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_EQ(f.Caption().contains(QStringLiteral("Add / Amend Milk Price Details")), true) << f.Caption().toStdString();
        EXPECT_EQ(f.chkUseDate->Value(), 1) << "the explorer ticks the date box";
        EXPECT_EQ(rows(f).join(u';').toStdString(), "***Add New Entry***|***Add New Entry***");
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-MPM-empty.png"));

        // F2 on the list: a new entry on today's month; the month stepped back to March.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 1));
        xavtest::Press(f.msgReport->widget(), Qt::Key_F2);
        ASSERT_TRUE(f.Adding());
        EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Abandon"));
        EXPECT_FALSE(f.cmdDelete->Enabled());
        stepMonth(f, -3);
        ASSERT_TRUE(xavtest::Click(f.chkMPSimple));
        EXPECT_EQ(f.lblMPPriceFat->Caption(), QStringLiteral("Price £/l"));
        typeInto(f.txtMPPriceFat, QStringLiteral("0.28"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-MPM-adding.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(storedText(), std::string(QStringLiteral("2024-03-01 0.28000 0.00000 0.00000 0.00000 0.00000 0.00000").toStdString()))
            << "the 30th of March is kept as the month";
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Exit"));
        EXPECT_EQ(rows(f).size(), 2);
        EXPECT_EQ(rows(f).value(0).toStdString(), "Mar/2024|0.28000");

        // The add-new line double-clicked: March again, in full pricing.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 2, 1, true));
        ASSERT_TRUE(f.Adding());
        stepMonth(f, -3);
        if (f.chkMPSimple->Value() == 1) ASSERT_TRUE(xavtest::Click(f.chkMPSimple));
        typeInto(f.txtMPPriceFat, QStringLiteral("0.021"));
        typeInto(f.txtMPProtein, QStringLiteral("0.035"));
        typeInto(f.txtMPTBC, QStringLiteral("0.0004"));
        typeInto(f.txtMPSeason, QStringLiteral("-0.01"));
        typeInto(f.txtMPTrans, QStringLiteral("x"));
        dialogs.answers = {forms::vbCancel};
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(dialogs.asked.last().startsWith(QStringLiteral("A Record already exists for this Month/Year.")));
        EXPECT_TRUE(f.Amending()) << "declined: the entry stays for correction";
        EXPECT_EQ(lockHolder(), QString());
        EXPECT_EQ(stored().size(), 1);
        EXPECT_TRUE(stored().value(0).startsWith(QStringLiteral("2024-03-01 0.28000")));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(storedText(), std::string(QStringLiteral("2024-03-01 0.00000 0.02100 0.03500 0.00000 -0.01000 0.00040").toStdString()))
            << "written over, a box without a number as 0";
        EXPECT_FALSE(f.Adding());

        // The month's row opened (full pricing shown), moved on to April.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 1, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.chkMPSimple->Value(), 0);
        EXPECT_EQ(f.txtMPPriceFat->Text(), QStringLiteral("0.02100"));
        EXPECT_EQ(f.txtMPSeason->Text(), QStringLiteral("-0.01000"));
        EXPECT_TRUE(f.cmdDelete->Enabled());
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-MPM-amending.png"));
        stepMonth(f, 1);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(storedText(), std::string(QStringLiteral("2024-04-01 0.00000 0.02100 0.03500 0.00000 -0.01000 0.00040").toStdString()));

        // Delete: Cancel keeps it, OK removes it.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 1, true));
        dialogs.answers = {forms::vbCancel};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of Milk Price Entry");
        EXPECT_EQ(stored().size(), 1);
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(storedText(), std::string());
        EXPECT_EQ(lockHolder(), QString());
        EXPECT_EQ(rows(f).size(), 1) << "only the add-new line";
        EXPECT_FALSE(f.cmdDelete->Enabled());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
}

// An amended month moved onto a month that has a price: OK leaves one row,
// the other month's written over and the amended one gone; Cancel changes
// nothing.  A simple price opens ticked, with its one price.
TEST_F(AmendScreenMilkPrices, AMonthMovedOntoAnotherIsWrittenOverOnlyOnOK)
{
    price(2024, 1, 0.30);
    price(2024, 2, 0, 0.025);
    for (int answer : {forms::vbCancel, forms::vbOK}) {
        SCOPED_TRACE(answer);
        PriceDialogs dialogs;
        openAsTheExplorerDoes(dialogs, [&](frmGenericAmendScreen& f) {
            ASSERT_EQ(rows(f).size(), 3);
            ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 1, true));
            EXPECT_EQ(f.chkMPSimple->Value(), 1);
            EXPECT_EQ(f.txtMPPriceFat->Text(), QStringLiteral("0.30000"));
            EXPECT_FALSE(f.txtMPProtein->Visible());
            ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
            ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 2, 1, true));
            EXPECT_EQ(f.chkMPSimple->Value(), 0);
            stepMonth(f, -1);
            dialogs.answers = {answer};
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_TRUE(dialogs.asked.last().startsWith(QStringLiteral("Another Record already exists for this Month/Year.")));
            EXPECT_EQ(lockHolder(), QString());
            ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
            if (f.Loaded() && f.cmdAbandon->Caption() == QLatin1String("&Exit")) ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        });
        if (answer == forms::vbCancel)
            EXPECT_EQ(storedText(), "2024-01-01 0.30000 0.00000 0.00000 0.00100 0.00200 0.00300; "
                                    "2024-02-01 0.00000 0.02500 0.04000 0.00100 0.00200 0.00300");
        else
            EXPECT_EQ(storedText(), std::string(QStringLiteral("2024-01-01 0.00000 0.02500 0.04000 0.00100 0.00200 0.00300").toStdString()));
    }
}

// The month range: the explorer's year either side of today; unticked, every
// month; moving the pickers while unticked does not reload.
TEST_F(AmendScreenMilkPrices, TheRangeNarrowsTheListByWholeMonths)
{
    price(2023, 6, 0.25);   // the first of the month a year back: in
    price(2023, 5, 0.24);   // out
    price(2025, 6, 0.31);   // in
    price(2025, 7, 0.32);   // out
    PriceDialogs dialogs;
    openAsTheExplorerDoes(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_EQ(rows(f).join(u';').toStdString(), "Jun/2023|0.25000;Jun/2025|0.31000;***Add New Entry***|***Add New Entry***");
        ASSERT_TRUE(xavtest::Click(f.chkUseDate));
        EXPECT_EQ(rows(f).size(), 5) << "every month";
        f.dtpSelDFrom->Value(vb::Variant(vb::DateSerial(2025, 1, 1)));
        EXPECT_FALSE(f.SelectionChanged(false)) << "unticked, the pickers change nothing";
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
}

// A user refused the lock (reporting only) has nothing written; the entry
// stays open.
TEST_F(AmendScreenMilkPrices, ARefusedLockWritesNothing)
{
    PriceDialogs dialogs;
    openAsTheExplorerDoes(dialogs, [&](frmGenericAmendScreen& f) {
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 1, true));
        typeInto(f.txtMPPriceFat, QStringLiteral("0.1"));
        xavora::g->g_blnRPT = true;
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        xavora::g->g_blnRPT = false;
        EXPECT_TRUE(dialogs.asked.last().startsWith(QStringLiteral("Unable to perform this task"))) << dialogs.asked.last().toStdString();
        EXPECT_EQ(storedText(), std::string());
        EXPECT_TRUE(f.Amending());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
}

} // namespace frmGenericAmendScreen_MilkPrices_tests
