// The standing orders of the generic amend screen: every marked document
// listed by its next due date with the whole document's net, VAT and gross;
// a standing order's frequency changed by clicks and keys (its due date
// follows), and its mark deleted while the document stays.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_StandingOrders_tests {

namespace {

using OrderDialogs = xavtest::AmendScreenDialogs;

class AmendScreenStandingOrders : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30)));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (970, 'Feed Supplies Ltd', 'S')"));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (971, 'Vet Practice', 'S')"));
        // A monthly order of two lines dated 31 January, and a quarterly one of one line.
        line(501, 970, "01/31/2024", "SO1", "P100", 100, 20);
        line(502, 970, "01/31/2024", "SO1", "P200", 20, 0);
        line(503, 971, "01/15/2024", "SO2", "P300", 50, 10);
        Run(QStringLiteral("INSERT INTO Planner (PLNType, PLNName, PLNIndex, PLNKey, PLNJan) VALUES ('S', 'SO', 501, 'SO', 1)"));
        Run(QStringLiteral("INSERT INTO Planner (PLNType, PLNName, PLNIndex, PLNKey, PLNJan) VALUES ('S', 'SO', 503, 'SO', 3)"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::AmendScreenTest::TearDown();
    }
    void line(long id, long naid, const char* usDate, const char* ref, const char* nom, double net, double vat)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVAT) VALUES "
                           "(%1, %2, #%3#, '%4', 'P', '%5', %6, %7)")
                .arg(id)
                .arg(naid)
                .arg(QLatin1String(usDate), QLatin1String(ref), QLatin1String(nom))
                .arg(net)
                .arg(vat));
    }
    // "InvID=period" of the standing-order marks, then the number of document lines.
    std::string stored()
    {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT PLNIndex, PLNJan FROM Planner WHERE PLNType = 'S' ORDER BY PLNIndex"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1=%2").arg(vb::NzLng(rs->Fields(0L).Value())).arg(vb::NzLng(rs->Fields(1L).Value()));
        rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Invoice WHERE InvID IN (501, 502, 503)"), jet::dbOpenSnapshot);
        out << QStringLiteral("lines %1").arg(vb::NzLng(rs->Fields(0L).Value()));
        return out.join(u' ').toStdString();
    }
    QString lockHolder() { return xavtest::AmendScreenLockHolder(); }
    // Number, name, frequency, due date, reference, net, VAT and gross of each row.
    static std::string shown(const frmGenericAmendScreen& f)
    {
        QStringList out;
        const forms::FlexGrid& grid = *f.msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList cells;
            for (long c : {0, 2, 3, 5, 7, 10, 11, 12}) cells << grid.TextMatrix(r, c).trimmed();
            out << cells.join(u'|');
        }
        return out.join(u';').toStdString();
    }
    static void typeInto(forms::Control* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    void openScreen(OrderDialogs& dialogs, const std::function<void(frmGenericAmendScreen&)>& steps)
    {
        dialogs.whileShown = steps;
        frmGenericAmendScreenArgs a;
        a.strMode = QStringLiteral("APS");
        a.strType = QStringLiteral("B");
        frmGenericAmendScreenShow(a, nullptr);
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
    }
    int beeps = 0;
};

} // namespace

// The list by next due date (31 January's monthly order falls due at the
// end of February), each order with its whole document's amounts and the
// arithmetic totals below.  The monthly order made weekly by the user moves
// its due date a week on from the document's date, and is stored.
TEST_F(AmendScreenStandingOrders, AFrequencyIsChangedAndItsDueDateFollows)
{
    OrderDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("View / Amend Standing Orders")));
        EXPECT_EQ(f.fraGridHolder->Caption(), QStringLiteral("Standing Orders Summary"));
        EXPECT_EQ(shown(f), "501|Feed Supplies Ltd|Monthly|29/02/24|SO1|120.00|20.00|140.00;"
                            "503|Vet Practice|Quarterly|15/04/24|SO2|50.00|10.00|60.00;"
                            "|Arithmetic Totals :||||170.00|30.00|200.00");
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-APS-list.png"));

        // The "# No." column opens nothing; any other does.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 0, true));
        EXPECT_FALSE(f.Amending());
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 2, true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.cboSOFrequency->Text(), QStringLiteral("Monthly"));
        EXPECT_EQ(vb::Format(f.dtpSODue->Value(), QStringLiteral("dd/mm/yyyy")), QStringLiteral("29/02/2024"));
        EXPECT_FALSE(f.dtpSODue->Enabled()) << "the due date follows the frequency";
        EXPECT_TRUE(f.cmdDelete->Enabled());
        typeInto(f.cboSOFrequency, QStringLiteral("Weekly"));
        EXPECT_EQ(vb::Format(f.dtpSODue->Value(), QStringLiteral("dd/mm/yyyy")), QStringLiteral("07/02/2024"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-APS-amending.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        EXPECT_EQ(f.msgReport->TextMatrix(1, 3), QStringLiteral("Weekly"));
        EXPECT_EQ(f.msgReport->TextMatrix(1, 5), QStringLiteral("07/02/24"));

        // A frequency that is not in the list is refused with a beep; nothing stored.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 1, 2, true));
        typeInto(f.cboSOFrequency, QStringLiteral("Fortnightly"));
        const int before = beeps;
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_GT(beeps, before);
        EXPECT_TRUE(f.Amending());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(stored(), "501=13 503=3 lines 3");
}

// Delete asks first: Cancel keeps the order; OK removes its mark only, the
// document's lines stay, and the lock is free again.
TEST_F(AmendScreenStandingOrders, DeletingAnOrderKeepsItsDocument)
{
    OrderDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        ASSERT_TRUE(xavtest::ClickCell(*f.msgReport, 2, 3, true));
        ASSERT_TRUE(f.Amending());
        dialogs.answers = {forms::vbCancel};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of Standing Order - #503");
        EXPECT_TRUE(f.Amending());
        EXPECT_EQ(stored(), "501=1 503=3 lines 3");
        dialogs.answers = {forms::vbOK};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        EXPECT_EQ(shown(f), "501|Feed Supplies Ltd|Monthly|29/02/24|SO1|120.00|20.00|140.00;"
                            "|Arithmetic Totals :||||120.00|20.00|140.00");
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_EQ(stored(), "501=1 lines 3");
}

// Back from a screen the list led to, the newest entry of the drill-down
// array puts the list back as it was left, sorted by due date latest first
// and on the order it stood on; an entry of another screen or of another of
// this screen's lists leaves the list in due order on its first row.
TEST_F(AmendScreenStandingOrders, TheListComesBackAsItWasLeft)
{
    struct Case {
        const char* form;
        const char* type;
        const char* rows;   // the numbers of the rows, top down
        const char* current;
    };
    const Case cases[] = {
        {"frmGenericAmendScreen", "APS", "503,501,", "501"},
        {"frmGenericAmendScreen", "AP", "501,503,", "501"},
        {"frmAniRecord", "APS", "501,503,", "501"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.type);
        // Left on order 501, its due dates sorted latest first.
        Public_Functions::DrillDownAdd(QString::fromLatin1(c.form),
                                       {vb::Variant(QStringLiteral("1,2,1,0,0,5,DESC,501")), vb::Variant(QString::fromLatin1(c.type))});
        struct Pop {
            ~Pop() { Public_Functions::PopFormHistory(); }
        } pop;
        OrderDialogs dialogs;
        QString rows, current, totals;
        openScreen(dialogs, [&](frmGenericAmendScreen& f) {
            const forms::FlexGrid& grid = *f.msgReport;
            for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
                if (!grid.TextMatrix(r, 0).trimmed().isEmpty()) rows += grid.TextMatrix(r, 0).trimmed() + u',';
            current = grid.TextMatrix(grid.Row(), 0).trimmed();
            totals = grid.TextMatrix(grid.Rows() - 1, 2).trimmed();
            if (QLatin1String(c.type) == QLatin1String("APS") && QLatin1String(c.form) == QLatin1String("frmGenericAmendScreen"))
                xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-APS-restored.png"));
            ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        });
        EXPECT_EQ(rows.toStdString(), c.rows);
        EXPECT_EQ(current.toStdString(), c.current);
        EXPECT_EQ(totals, QStringLiteral("Arithmetic Totals :")) << "one total line, at the foot";
    }
}

} // namespace frmGenericAmendScreen_StandingOrders_tests
