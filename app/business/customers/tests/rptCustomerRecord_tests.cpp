// The customer record printout: the kind of record and its reference, the
// member lines, and where the optional blocks and the notes table go.
#include "app/business/customers/rptCustomerRecord.h"

#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace rptCustomerRecord_tests {

TEST(CustomerRecordKind, FollowsTheRecordTypeLetters)
{
    const struct {
        const char* type;
        const char* kind;
    } cases[] = {{"BN", "Customer Record"},     {"SF", "Member/Supplier Record"}, {"F", "Member Record"},
                 {"QS", "Supplier Record"},     {"^", "Unspecified Record"},      {"N", "Unspecified Record"}};
    for (const auto& c : cases) EXPECT_EQ(rptCustomerRecord::KindText(QLatin1String(c.type)), QLatin1String(c.kind)) << c.type;
    const struct {
        const char* mode;
        const char* copy;
    } copies[] = {{"", "None"}, {"E", "Email"}, {"F", "Fax"}, {"EF", "Email & Fax"}};
    for (const auto& c : copies)
        EXPECT_EQ(rptCustomerRecord::StatementCopyText(QLatin1String(c.mode)), QLatin1String(c.copy)) << c.mode;
}

class CustomerRecordPrintout : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        QString options(60, QLatin1Char('0'));
        options[40] = QLatin1Char('1');
        xavora::g->g_strOptionsDataMax = options;
        Run("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq, NAAdd1, NATown) VALUES "
            "(7, 'BN', 'Riverside Dairy', 'RIV', 'Mill Lane', 'Ashby')");
        Run("UPDATE Customers SET NARecType = '^' WHERE NAID = 1");
    }
    void TearDown() override
    {
        xavora::g->g_strOptionsDataMax.clear();
        LookupEditorTest::TearDown();
    }
};

TEST_F(CustomerRecordPrintout, PlacesTheBlocksAndTheNotesTableByWhatIsShown)
{
    const struct {
        long naid;
        bool delivery;
        const char* kind;
        bool ref;
        int notesTop;
        int actionsEnd;
    } cases[] = {{7, false, "Customer Record", true, 6378, 6235},
                 {7, true, "Customer Record", true, 6094 + 2693 + 284, 6094 + 2693 + 141},
                 {1, false, "Unspecified Record", false, 6378, 6235}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.naid << " delivery " << c.delivery);
        rptCustomerRecord r;
        r.DelAddressesDisplay(c.delivery);
        r.DelAddresses(QStringLiteral("Top Field, Ashby"));
        r.Customer(c.naid);
        r.RunReport();
        EXPECT_EQ(r.KindShown(), QLatin1String(c.kind));
        EXPECT_EQ(r.RefNoShown(), c.ref);
        EXPECT_EQ(r.OtherNotesTop(), c.notesTop);
        EXPECT_EQ(r.ActionsEndY(), c.actionsEnd);
        if (c.delivery) {
            EXPECT_EQ(r.DelAddressesLabelTop(), 6094);
            EXPECT_EQ(r.DelAddressesBoxTop(), 6520);
            forms::Load(r);
            r.Show();
            xavtest::KeepScreenshot(r, QStringLiteral("rptCustomerRecord_delivery.png"));
            r.Hide();
        }
    }
}

} // namespace rptCustomerRecord_tests
