// The report chooser's criteria panel: layout texts, the criteria values text
// and its restoring, the rows and messages the panel shows, and the reset.
#include "app/reports/chooser/tests/ChooserCriteriaFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

namespace {

using xavtest::ChooserCriteriaFixture;

// Adds two helpers to the shared criteria fixture. Each test drives the real form through
// SetEventsSelection, which takes a layout text and two flags, then optionally a text to show or
// append and a saved values text. The tests then read the controls back directly.
class frmReportTest_Criteria : public ChooserCriteriaFixture {
protected:
    // Three enterprises in combo 1 with "ALL" on top.
    void enterprisesWithAll()
    {
        enterprise("BD", "Dairy");
        enterprise("BB", "Beef", true);
        enterprise("BH", "Heifers");
        // The last argument puts an extra "ALL" entry in the combo. It is also the entry the combo
        // stands on after the fill, so a test that picks nothing gets "C|ALL" in its values text.
        form->FillCriteriaCombo(1, QStringLiteral("STName"), enterprises(), nullptr, QStringLiteral("ALL"));
    }
    // Wrapped as a Variant so that one helper serves both to set a date picker and to compare with
    // what it returns.
    vb::Variant date(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }
};

// These texts are worked out by static functions, so no form or data set is needed. A layout is a
// comma-separated list of a count and a kind, and each kind is repeated by its count: "2C,1TR"
// gives C, C, TR. A count of 0 gives no row, and blanks after a kind are dropped.
TEST(frmReportTest_CriteriaTexts, LayoutRows)
{
    struct Case {
        const char* layout;
        QStringList rows;
    } cases[] = {{"", {}},
                 {"0D", {}},
                 {"1C,1DE", {"C", "DE"}},
                 {"2C,1TR", {"C", "C", "TR"}},
                 {"1D  ,1DX,1CHK", {"D", "DX", "CHK"}},
                 {"1C,0X", {"C"}}};
    for (const Case& c : cases)
        EXPECT_EQ(frmReportTest::CriteriaLayoutRows(QString::fromLatin1(c.layout)), c.rows) << c.layout;
    // A valid first entry does not save the layout: the unknown kind "X" is refused as soon as a
    // row of it is asked for. With a count of 0, as in "1C,0X" above, it passes.
    try {
        frmReportTest::CriteriaLayoutRows(QStringLiteral("1C,1X"));
        FAIL() << "an unknown kind is refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 123401);
        EXPECT_EQ(e.description, QStringLiteral("Unknown Control Request"));
    }
    // The comma separates the rows in the values text, so a comma inside a value has to be swapped
    // for "[*]" on the way out and swapped back on the way in.
    EXPECT_EQ(frmReportTest::CriteriaValueText(QStringLiteral("a,b,c")), QStringLiteral("a[*]b[*]c"));
    EXPECT_EQ(frmReportTest::CriteriaTextValue(QStringLiteral("a[*]b[*]c")), QStringLiteral("a,b,c"));
}

// The values text holds one entry per row, the kind and its values joined by "|", with a comma
// after each entry, the last one included.
TEST_F(frmReportTest_Criteria, ValuesTextOfTheRowsPlaced)
{
    enterprisesWithAll();
    // The controls are filled before the call, because the text returned describes what they hold
    // at that moment.
    form->dtpEvent1->Value(date(2026, 12, 15));
    EXPECT_EQ(form->SetEventsSelection(QStringLiteral("1C,1DE"), true, true), QStringLiteral("C|ALL,DE|15/12/2026,"));

    // A comma in a text is kept as "[*]" and comes back as a comma.
    form->txtEvent1->Text(QStringLiteral("a,b"));
    const QString values = form->SetEventsSelection(QStringLiteral("1T"), true, true);
    EXPECT_EQ(values, QStringLiteral("T|a[*]b,"));
    // Emptied first, so that the text found afterwards can have come only from the saved values
    // passed as the fifth argument.
    form->txtEvent1->Text(QString());
    form->SetEventsSelection(QStringLiteral("1T"), true, true, QString(), values);
    EXPECT_EQ(form->txtEvent1->Text(), QStringLiteral("a,b"));

    form->chkUseDate->Value(0);
    form->dtpFrom->Value(date(2026, 1, 1));
    form->dtpTo->Value(date(2026, 1, 31));
    form->txtRangeEventFrom->Text(QStringLiteral("40"));
    form->txtRangeEventTo->Text(QStringLiteral("100"));
    // "DX" writes the check box ahead of its two dates, and "TR" writes both ends of the range.
    // The fourth argument follows the last row's comma and gets no comma of its own.
    EXPECT_EQ(form->SetEventsSelection(QStringLiteral("1DX,1TR,1CHK"), true, true, QStringLiteral("note")),
              QStringLiteral("DX|0|01/01/2026|31/01/2026,TR|40|100,CHK|1,note"));
}

TEST_F(frmReportTest_Criteria, RowsShownFromTheTop)
{
    enterprisesWithAll();
    form->SetEventsSelection(QStringLiteral("1C,1DE,1T"), true, true);
    EXPECT_TRUE(form->cboEvent1->Visible());
    // Rows are 390 apart: 330 for the first, 330 + 390 = 720 for the second and 1110 for the
    // third. A combo's label sits 60 below the top of its combo.
    EXPECT_EQ(form->cboEvent1->Top(), 330);
    EXPECT_EQ(form->lblcboEvent[1]->Top(), 390);
    EXPECT_EQ(form->dtpEvent1->Top(), 720);
    EXPECT_EQ(form->txtEvent1->Top(), 1110);
    EXPECT_FALSE(form->lblNoEvents->Visible());
    // The rows follow each other in the tab order.
    EXPECT_LT(form->cboEvent1->TabIndex(), form->dtpEvent1->TabIndex());
    EXPECT_LT(form->dtpEvent1->TabIndex(), form->txtEvent1->TabIndex());
    // The collection holds the placed controls in row order, the same order as their tops and tab
    // places.
    EXPECT_EQ(form->m_colCriteriaControls,
              (std::vector<forms::Control*>{form->cboEvent1, form->dtpEvent1, form->txtEvent1}));

    // A hidden combo leaves no gap: a second, disabled combo shown on demand
    // takes row 1 and the first tab place.
    enterprise("BX", "Other");
    // Both combos are refilled with a single entry each, which leaves them disabled. Combo 1 is
    // therefore hidden, while combo 2 is shown because m_strShowDisabledCombos names it.
    form->FillCriteriaCombo(1, QStringLiteral("STName"),
                            db->OpenRecordset(QStringLiteral("SELECT * FROM StockTypes WHERE STType = 'BX'"),
                                              jet::dbOpenSnapshot),
                            nullptr, QString());
    form->FillCriteriaCombo(2, QStringLiteral("STName"),
                            db->OpenRecordset(QStringLiteral("SELECT * FROM StockTypes WHERE STType = 'BD'"),
                                              jet::dbOpenSnapshot),
                            nullptr, QString());
    form->m_strShowDisabledCombos = QStringLiteral("2");
    // Read before the call, since placing the combo at this tab place may move the check box on.
    const int start = form->chkUseDate->TabIndex();
    form->SetEventsSelection(QStringLiteral("2C"), true, true);
    EXPECT_FALSE(form->cboEvent1->Visible());
    EXPECT_TRUE(form->cboEvent2->Visible());
    EXPECT_EQ(form->cboEvent2->Top(), 330);
    EXPECT_EQ(form->cboEvent2->TabIndex(), start);
}

TEST_F(frmReportTest_Criteria, MessagesWhenNoRowIsVisible)
{
    // The list needs an entry for the table below. With both flags off, an empty list gives a
    // different message, as the end of this test shows.
    listed("FTCO", "Fertility Performance");
    struct Case {
        const char* layout;
        bool show, full;
        const char* caption;
        const char* goCaption;
    } cases[] = {
        {"", true, true, "No Basic Selections are available for this Report", "Show &Report"},
        {"0D", true, false, "No selections are available for this report", "Show &Report"},
        {"0D", false, true, "No selections are available for this report", "Show A&ll Criteria"},
        {"", false, false, "This Report is unavailable at this time", "Show &Report"},
    };
    // The two flags, not the layout, choose the message here: both on, exactly one on, or both
    // off. The go button works when either is on and the criteria button when both are. With only
    // the second on, the go button takes over the "Show A&ll Criteria" caption.
    for (const Case& c : cases) {
        // Clears what the previous case left on the panel before the next layout is placed.
        form->ClearCriteriaPanel(true);
        EXPECT_EQ(form->SetEventsSelection(QString::fromLatin1(c.layout), c.show, c.full), QString()) << c.caption;
        EXPECT_TRUE(form->lblNoEvents->Visible());
        EXPECT_EQ(form->lblNoEvents->Top(), 390);
        EXPECT_EQ(form->lblNoEvents->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form->cmdGoReport->Caption(), QString::fromLatin1(c.goCaption));
        EXPECT_EQ(form->cmdGoReport->Enabled(), c.show || c.full);
        EXPECT_EQ(form->cmdReportCriteria->Enabled(), c.show && c.full);
    }
    EXPECT_EQ(form->cmdReportCriteria->Caption(), QStringLiteral("Show A&ll Criteria"));

    // A single enterprise leaves its combo disabled and hidden, yet the
    // values text still holds it.
    enterprise("BD", "Dairy");
    form->FillCriteriaCombo(1, QStringLiteral("STName"), enterprises(), nullptr, QString());
    // Unlike the layouts above, which place no row and return an empty text, this row exists and
    // is merely hidden, so its value must still reach the report.
    EXPECT_EQ(form->SetEventsSelection(QStringLiteral("1C"), true, true), QStringLiteral("C|Dairy,"));
    EXPECT_FALSE(form->cboEvent1->Visible());
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("No Basic Selections are available for this Report"));

    // A message given is shown and handed back.
    QString message = QStringLiteral("Nothing to report");
    form->SetEventsSelection(QString(), false, false, message);
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("Nothing to report"));
    EXPECT_EQ(form->m_strCriteriaMessage, QStringLiteral("Nothing to report"));

    // An empty list: nothing to choose, and the next click is handled afresh.
    form->lvListView->ListItems().Clear();
    // Given a value first, so that the emptying checked below can be seen.
    form->m_strLastReportKey = QStringLiteral("FTCO");
    form->SetEventsSelection(QString(), false, false);
    EXPECT_EQ(form->lblNoEvents->Caption(), QStringLiteral("There are no reports available in this area"));
    EXPECT_EQ(form->m_strLastReportKey, QString());
}

// Saved entries are matched to the rows by place, and dates are read as day/month/year:
// "01/03/2026" is 1 March.
TEST_F(frmReportTest_Criteria, RestoresSavedValues)
{
    enterprisesWithAll();
    const QString layout = QStringLiteral("1C,1DE");
    form->SetEventsSelection(layout, true, true, QString(), QStringLiteral("C|Beef,DE|01/03/2026,"));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Beef"));
    EXPECT_EQ(form->dtpEvent1->Value(), date(2026, 3, 1));

    // A name no longer listed leaves the combo as it was.
    form->SetEventsSelection(layout, true, true, QString(), QStringLiteral("C|Gone,DE|02/03/2026,"));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Beef"));
    EXPECT_EQ(form->dtpEvent1->Value(), date(2026, 3, 2));

    // Kept criteria: only the enterprise combo takes its saved value.
    form->m_blnKeepCriteria = true;
    form->m_intEnterpriseCombo = 1;
    // Both saved values differ from what the controls hold, so the date staying at 2 March shows
    // that its entry was passed over while the combo moved to "Heifers".
    form->SetEventsSelection(layout, true, true, QString(), QStringLiteral("C|Heifers,DE|09/09/2026,"));
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Heifers"));
    EXPECT_EQ(form->dtpEvent1->Value(), date(2026, 3, 2));
    // Switched off again, or the restores below would leave their dates alone.
    form->m_blnKeepCriteria = false;

    // "D" and "DX" restore each other; another kind at a place is skipped.
    form->SetEventsSelection(QStringLiteral("1D"), true, true, QString(),
                             QStringLiteral("DX|0|01/01/2026|31/01/2026"));
    EXPECT_EQ(form->chkUseDate->Value(), 0);
    EXPECT_EQ(form->dtpFrom->Value(), date(2026, 1, 1));
    EXPECT_EQ(form->dtpTo->Value(), date(2026, 1, 31));
    form->SetEventsSelection(QStringLiteral("1DX"), true, true, QString(), QStringLiteral("D|1|02/02/2026|28/02/2026"));
    EXPECT_EQ(form->dtpTo->Value(), date(2026, 2, 28));
    // A "DX" row shows a plain label where a "D" row has its check box, though both fill the same
    // two dates.
    EXPECT_TRUE(form->lblDateNoCheck->Visible());
    EXPECT_FALSE(form->chkUseDate->Visible());
    form->SetEventsSelection(QStringLiteral("1DE"), true, true, QString(), QStringLiteral("T|x"));
    // The entry is for a "T" row but the place holds a "DE" row, so the date stays at 2 March from
    // the restore before the kept criteria.
    EXPECT_EQ(form->dtpEvent1->Value(), date(2026, 3, 2));

    // The chooser's remembered values, read once.
    xavora::g_strReportCriteriaValues = QStringLiteral("C|Dairy,DE|05/05/2026,");
    // No saved values are passed here, so the restore that follows takes them from the global text
    // and then empties it, which keeps them from being applied a second time.
    form->SetEventsSelection(layout, true, false);
    form->RestoreCriteriaValues();
    EXPECT_EQ(form->cboEvent1->Text(), QStringLiteral("Dairy"));
    EXPECT_EQ(form->dtpEvent1->Value(), date(2026, 5, 5));
    EXPECT_TRUE(xavora::g_strReportCriteriaValues.isEmpty());
    EXPECT_TRUE(form->cmdGoReport->Enabled());
    EXPECT_FALSE(form->cmdReportCriteria->Enabled());
}

// A layout fails here either by an unknown kind or by asking for more rows than the panel can
// place. SetEventsSelection reports the failure in a message box and ends the program.
TEST_F(frmReportTest_Criteria, LayoutsThePanelCannotHoldEndTheProgram)
{
    for (const char* layout : {"1X", "6C", "3DE", "9T,9T"}) {
        const QStringList boxes = asked([&] { form->SetEventsSelection(QString::fromLatin1(layout), true, true); });
        ASSERT_EQ(boxes.size(), 1) << layout;
        EXPECT_TRUE(boxes.first().contains(QStringLiteral("frmReportTest - SetEventsSelection | Report - SetEventsSelection")))
            << boxes.first().toStdString();
    }
    // One end for each of the four layouts, counted across the whole loop.
    EXPECT_EQ(programEnds, 4);
}

TEST_F(frmReportTest_Criteria, ResetForANewReport)
{
    // A leap day is the edge case for "one year back": 2027 has no 29 February, so the from date
    // must fall on 28 February and not run over into 1 March.
    xavora::g->g_dtmToday = vb::DateSerial(2028, 2, 29);
    enterprisesWithAll();
    // The controls are given values unlike their reset state, so that each check below shows a
    // real change.
    form->lblcboEvent[1]->Caption(QStringLiteral("Enterprise"));
    form->txtEvent2->Text(QStringLiteral("x"));
    form->chkEvent1->Value(1);
    form->chkUseDate->Value(0);
    form->ClearCriteriaPanel(true);
    EXPECT_EQ(form->dtpTo->Value(), date(2028, 2, 29));
    EXPECT_EQ(form->dtpFrom->Value(), date(2027, 2, 28));
    EXPECT_EQ(form->lblcboEvent[1]->Caption(), QStringLiteral("."));
    EXPECT_EQ(form->txtEvent2->Text(), QString());
    EXPECT_EQ(form->chkEvent1->Value(), 0);
    EXPECT_EQ(form->chkUseDate->Value(), 1);
    EXPECT_EQ(form->cboEvent1->ListCount(), 0);
    // A combo filled with one entry is left disabled, so the reset has to enable it again for the
    // next report. Its recordset is let go as well.
    EXPECT_TRUE(form->cboEvent1->Enabled());
    EXPECT_FALSE(form->m_rsComboDAO[1]);
    EXPECT_FALSE(form->cboEvent1->Visible());

    // Unchecking "Use Dates" switches its dates off, checking it back on.
    form->chkUseDate->Value(0);
    EXPECT_FALSE(form->dtpFrom->Enabled());
    EXPECT_FALSE(form->dtpTo->Enabled());
    // The date is hidden, not cleared: checking the box again brings back 28 February 2027
    // unchanged.
    EXPECT_TRUE(form->m_ulvDtpFrom[0].HideContents());
    form->chkUseDate->Value(1);
    EXPECT_TRUE(form->dtpFrom->Enabled());
    EXPECT_FALSE(form->m_ulvDtpFrom[0].HideContents());
    EXPECT_EQ(form->dtpFrom->Value(), date(2027, 2, 28));
}

} // namespace
