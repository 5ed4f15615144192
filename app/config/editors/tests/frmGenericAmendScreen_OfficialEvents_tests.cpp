// The 'official' scheme claim events of the generic amend screen: the shares
// a block set writes, the events of a claim type listed per animal with
// their totals, a premium block set over them in ear-tag order, one event's
// date and premium amended, and one deleted, by clicks and keys on the
// shown screen.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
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

namespace frmGenericAmendScreen_OfficialEvents_tests {

namespace {

using EventDialogs = xavtest::AmendScreenDialogs;

class AmendScreenOfficialEvents : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30)));
        auto& g = *xavora::g;
        g.g_strHomeCountry = QStringLiteral("E");
        // Three cows whose ear-tag order is not the order of their events.
        animal(301, "UK 123456 700003");
        animal(302, "UK 123456 100002");
        animal(303, "UK 123456 500001");
        claim(911, 301, "1", "05/01/2024", 40);
        claim(912, 302, "1", "05/02/2024", 40);
        claim(913, 303, "1", "05/03/2024", 40);
        claim(914, 302, "P", "04/01/2024", 0);
        claim(915, 303, "1", "05/03/2023", 15);   // last year: outside the year shown
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavora::g_blnAutoMarkAsReceived = true;
        xavtest::AmendScreenTest::TearDown();
    }
    void animal(long id, const char* tag)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB, LSMgtCode, LSBreed) VALUES "
                           "('B1', %1, '%2', 'F', #01/01/2022#, '%3', 'HO')")
                .arg(id)
                .arg(QLatin1String(tag))
                .arg(id % 100));
    }
    void claim(long id, long animal, const char* subType, const char* usDate, double value)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseValue) VALUES "
                           "(%1, 'B1', %2, 'S', '%3', #%4#, %5)")
                .arg(id)
                .arg(animal)
                .arg(QLatin1String(subType), QLatin1String(usDate))
                .arg(value));
    }
    // "UseID=value" of the claims, by id.
    std::string values()
    {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT UseID, UseValue, UseDate FROM Usage WHERE UseType = 'S' ORDER BY UseID"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1=%2@%3")
                       .arg(vb::NzLng(rs->Fields(0L).Value()))
                       .arg(vb::NzDbl(rs->Fields(1L).Value()), 0, 'f', 2)
                       .arg(vb::Format(rs->Fields(2L).Value(), QStringLiteral("dd/mm/yyyy")));
        return out.join(u' ').toStdString();
    }
    QString lockHolder() { return xavtest::AmendScreenLockHolder(); }
    void openScreen(EventDialogs& dialogs, const std::function<void(frmGenericAmendScreen&)>& steps)
    {
        dialogs.whileShown = steps;
        frmGenericAmendScreenArgs a;
        a.strMode = QStringLiteral("VAB");
        a.strType = QStringLiteral("B");
        a.blnUseDate = true;
        frmGenericAmendScreenShow(a, nullptr);
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen")));
    }
    // Chooses a claim type in the selection as a user types it, then moves to the grid.
    static void chooseEvent(frmGenericAmendScreen& f, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(f.cboSelEvent));
        if (QWidget* w = xavtest::FocusIn(f.cboSelEvent->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.cboSelEvent, text);
        ASSERT_TRUE(xavtest::Click(f.msgReport));
    }
    // Ear tag (shown once per animal), event and premium of each row.
    static std::string shown(const frmGenericAmendScreen& f)
    {
        QStringList out;
        const forms::FlexGrid& grid = *f.msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            out << (grid.TextMatrix(r, 5) + u'|' + grid.TextMatrix(r, 26) + u'|' + grid.TextMatrix(r, 29)).trimmed();
        return out.join(u';').toStdString();
    }
    int beeps = 0;
};

} // namespace

// A block set's shares: a total shared to the cent with the odd cents on the
// last event, halves to the even cent; per head the same for every event;
// nothing with the premium box disabled or no events.
TEST(AmendScreenBlockSetShares, ATotalIsSharedToTheCentAndPerHeadIsRepeated)
{
    struct Case {
        double premium;
        long n;
        bool total, enabled;
        double perEvent, remainder;
    } cases[] = {{100.00, 3, true, true, 33.33, 0.01}, {12.50, 3, false, true, 12.50, 0},
                 {100.00, 3, true, false, 0, 0},        {0.05, 2, true, true, 0.02, 0.01},
                 {0.07, 2, true, true, 0.04, -0.01},    {50, 0, true, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.premium << " over " << c.n << (c.total ? " total" : " per head"));
        vb::Currency per, rest;
        frmGenericAmendScreen::BlockSetShares(vb::Currency::FromDouble(c.premium), c.n, c.total, c.enabled, per, rest);
        EXPECT_DOUBLE_EQ(per.ToDouble(), c.perEvent);
        EXPECT_DOUBLE_EQ(rest.ToDouble(), c.remainder);
    }
}

// The year's first claims listed per animal with their totals; the total
// line double-clicked block sets a total of 100.00: 33.33 each and 33.34 on
// the last in ear-tag order (the first event in number order).  The year's
// other claims are not touched.
TEST_F(AmendScreenOfficialEvents, ABlockSetSharesTheTotalOverTheListedEventsInEarTagOrder)
{
    EventDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("View / Amend 'Official' Events")));
        EXPECT_EQ(f.cboSelEvent->Text(), QStringLiteral("Passport")) << "the screen opens on the passports";
        EXPECT_EQ(shown(f), "UK 123456 100002|Passport|;1 Animals||0.00");
        chooseEvent(f, QStringLiteral("First Claim"));
        EXPECT_EQ(shown(f), "UK 123456 500001|First Claim|40.00;UK 123456 100002|First Claim|40.00;"
                            "UK 123456 700003|First Claim|40.00;3 Animals||120.00")
            << "ear-tag order: the check digit sorts last";
        EXPECT_EQ(f.msgReport->TextMatrix(4, 4), QStringLiteral("3 Actions"));
        EXPECT_TRUE(f.chkBlockSet->Enabled());
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-VAB-list.png"));

        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 4, 2, true));
        EXPECT_EQ(f.chkBlockSet->Value(), 1);
        EXPECT_EQ(f.txtPremium->Text(), QStringLiteral("120.00"));
        ASSERT_TRUE(xavtest::Click(f.optTotal));
        ASSERT_TRUE(xavtest::Click(f.txtPremium));
        if (QWidget* w = xavtest::FocusIn(f.txtPremium->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtPremium, QStringLiteral("100"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-VAB-blockset.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_EQ(f.chkBlockSet->Value(), 0);
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(values(), "911=33.34@01/05/2024 912=33.33@02/05/2024 913=33.33@03/05/2024 914=0.00@01/04/2024 "
                        "915=15.00@03/05/2023");
}

// One event opened from its row: the premium stored; Delete asks and removes
// it; a passport's delete names its receipt and, asked, offers the birth for
// registration again.
TEST_F(AmendScreenOfficialEvents, OneEventIsAmendedAndDeleted)
{
    // The cow's birth on the farm's own holding, registered.
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (950, 'Home Farm', 'H')"));
    Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, "
                       "MoveDestination, MoveRegTID, MoveRegStatus) VALUES (701, 'B1', 302, 'M', 'B', #01/01/2022#, 'BE', 950, "
                       "'T1', 4)"));
    xavora::g_blnAutoMarkAsReceived = false;
    EventDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        chooseEvent(f, QStringLiteral("First Claim"));
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 2, 29, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.cboEvent->Text(), QStringLiteral("First Claim"));
        EXPECT_EQ(f.txtPremium->Text(), QStringLiteral("40.00"));
        EXPECT_TRUE(f.cmdDelete->Enabled());
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-VAB-amending.png"));
        ASSERT_TRUE(xavtest::Click(f.txtPremium));
        if (QWidget* w = xavtest::FocusIn(f.txtPremium->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtPremium, QStringLiteral("55.5"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Amending());

        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 5, true));
        dialogs.answers = {forms::vbCancel};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of First Claim Record.");
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_FALSE(f.Amending());

        chooseEvent(f, QStringLiteral("Passport"));
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 5, true));
        EXPECT_FALSE(f.txtPremium->Enabled()) << "a passport carries no premium";
        dialogs.answers = {forms::vbOK, forms::vbYes};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("Confirm Delete of Passport Receipt Record.")));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Do you want to reapply to BCMS for this passport (if required)?");
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(values(), "911=40.00@01/05/2024 912=55.50@02/05/2024 915=15.00@03/05/2023");
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT MoveRegStatus, MoveRegTID FROM Movements WHERE MoveID = 701"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::NzLng(rs->Fields(0L).Value()), 0) << "the birth is ready to register again";
    EXPECT_EQ(vb::NzStr(rs->Fields(1L).Value()), QString());
}

} // namespace frmGenericAmendScreen_OfficialEvents_tests
