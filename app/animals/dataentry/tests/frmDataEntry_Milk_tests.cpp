// Milk recording on the bulk data entry screen, over a herd of two cows and a
// bulk tank: the criteria, "Proceed" to the grid, yields typed with real keys
// and committed, the anomaly rule, a failing row, a "Reporting Only" user,
// sample numbers used twice, and the parlour-link batches.
#include "app/animals/dataentry/tests/DataEntryHerd.h"

#include "app/reports/queries/Animal_Reports.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/animals/dataentry/tests/EntrySheets.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Recordset.h"

#include <QTest>

namespace frmDataEntry_Milk_tests {

namespace {

const QStringList kHerd = {
    "2020-03-01 purchase UK100001 sex=C dob=2018-01-10 mgt=11",
    "2020-03-01 purchase UK100002 sex=C dob=2018-02-10 mgt=12",
    "2023-09-01 calving UK100001 calf=UK100101 sex=B",
    "2023-09-05 calving UK100002 calf=UK100102 sex=H",
    "2024-02-14 milk UK100001 yield=30.5",
};

// Keys typed one by one into whichever widget has the focus as each arrives
// (the first digit opens the cell editor).
void TypeKeys(const QString& keys)
{
    for (QChar ch : keys) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QApplication::processEvents();
    }
}

class MilkEntry : public xavtest::DataEntryHerdTest {
protected:
    void SetUp() override
    {
        xavtest::DataEntryHerdTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeHerd(kHerd));
        // A bulk tank beside the cows.
        if (Long("SELECT Count(*) FROM StockTypes WHERE STType = 'M1'") == 0)
            Run("INSERT INTO StockTypes (STType, STName) VALUES ('M1', 'Bulk Tank')");
        Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSName, LSMgtCode) VALUES (90001, 'M1', 'TANK1', 'Tank One', '')");
    }
    // The hand-held device's table of readings.
    void MakeHandHeldTable()
    {
        Run("CREATE TABLE POCKET_BOV_IN_MAIN (UseLSID LONG, UseDSID LONG, UseDate DATETIME, UseProcessed BIT, "
            "MilkRec1 TEXT(10), MilkRec2 TEXT(10), MilkRec3 TEXT(10))");
    }
    // The milk-recording screen on 14/03/2024, with its details, for the cows
    // whose ear tags the condition names.
    bool OpenHandHeldEntry(const QString& tagCondition)
    {
        db->CreateQueryDef(QStringLiteral("TEMP_PB_COWS_Q"),
                           QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSName FROM Livestock WHERE LSEarTag ") +
                               tagCondition);
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("MREC");
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
        a.strRecQueryIn = QStringLiteral("TEMP_PB_COWS_Q");
        a.blnShowDetailIn = true;
        return form->frmDataEntrySetUpParams(a);
    }
    // The milk-recording screen on 14/03/2024 for the living cows of the herd.
    bool Open(const QString& filter = QStringLiteral("Alive"), bool showDetail = false)
    {
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("MREC");
        a.strFilterIn = filter;
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
        a.blnShowDetailIn = showDetail;
        return form->frmDataEntrySetUpParams(a);
    }
    long Animal(const char* tag) { return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag))); }
};

// The milk recording sheet opens, previews, prints and exports with the
// header blocks its caller handed in (the right-hand block's first line in
// place of the data set's name), the screen hidden until the preview closes.
TEST_F(MilkEntry, TheRecordingSheetPrintsWithTheHeaderBlocksHandedIn)
{
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MREC");
    a.strFilterIn = QStringLiteral("Alive");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    a.varLeftHeadersIn = vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("Recorder: J Smith"))});
    a.varRightHeadersIn = vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("Hill Top Dairy"))});
    ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
    Show();
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));   // "Proceed" to the grid
    QApplication::processEvents();
    xavtest::PrintedSheet sheet;
    sheet.look = [](ReportDesigner& preview) {
        const report::Report& r = preview.Report();
        EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("Hill Top Dairy")).rect.isNull());
        EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("11")).rect.isNull()) << "a cow's code";
    };
    xavtest::PrintEntrySheet(*form, dir.filePath(QStringLiteral("milk.pdf")), sheet);
    EXPECT_EQ(sheet.designer, QStringLiteral("rptGenericReport"));
    EXPECT_FALSE(sheet.modal);
    EXPECT_FALSE(sheet.screenShown);
    EXPECT_EQ(sheet.headerLines.value(0), QStringLiteral("Milk Recording on 14/03/2024"));
    EXPECT_GT(sheet.pages, 0);
    EXPECT_EQ(sheet.printJobs, 1);
    EXPECT_GT(sheet.exported, 0);
    EXPECT_TRUE(sheet.screenBack);
    EXPECT_TRUE(sheet.said.isEmpty()) << sheet.said.join('|').toStdString();
}

TEST_F(MilkEntry, TakesAndCommitsTheYieldsOfTwoCowsTypedOnTheGrid)
{
    ASSERT_TRUE(Open());
    Show();
    xavtest::KeepScreenPicture(*form, QStringLiteral("dataentry-milk-criteria.png"));
    // The criteria first: Commit reads "Proceed" and only opens the grid.
    EXPECT_EQ(form->tabDataEntry->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
    EXPECT_EQ(form->cmdCommit->Caption(), QStringLiteral("Proceed"));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QApplication::processEvents();
    EXPECT_EQ(form->tabDataEntry->SelectedItem()->Key(), QStringLiteral("DETAIL"));
    EXPECT_EQ(form->fraStock->Caption(), QStringLiteral("Recording Date: 14/03/2024"));

    // The rows sorted by the code's sort key: the bulk tanks (no code) first, in bold blue.
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("11"));
    const long cow2 = RowOf("LSMgtCode", QStringLiteral("12"));
    const long tank = RowOf("LSName", QStringLiteral("Tank One"));
    ASSERT_GT(tank, 0);
    ASSERT_GT(cow1, tank);
    ASSERT_GT(cow2, cow1);
    EXPECT_EQ(form->msgStock->cellFormat(tank, form->ColOf("LSName")).foreColor, 0xFF0000);
    EXPECT_EQ(form->msgStock->cellFormat(tank, form->ColOf("LSName")).bold, 1);
    EXPECT_EQ(Cell(cow1, "PQtyTot"), QStringLiteral("30.5"));   // the recording of February since the calving
    EXPECT_EQ(Cell(cow2, "PQtyTot"), QString());
    EXPECT_EQ(form->msgStock->TextMatrix(0, form->ColOf("MAQty1")), QStringLiteral("Qty1"));

    // The yields typed with real keys, each stored by Enter.
    const long qty1 = form->ColOf("MAQty1");
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, cow1, qty1));
    TypeKeys(QStringLiteral("25.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, cow2, qty1));
    TypeKeys(QStringLiteral("31"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(cow1, "MAQty1"), QStringLiteral("25.5"));
    EXPECT_EQ(Cell(cow2, "MAQty1"), QStringLiteral("31.0"));
    EXPECT_TRUE(form->blnDataChanged);
    xavtest::KeepScreenPicture(*form, QStringLiteral("dataentry-milk-recording.png"));

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo);   // no in-parlour feed recalculation
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Do you wish to re-calculate In-Parlour Feed?"));
    EXPECT_FALSE(form && form->Loaded() && form->Visible()) << "the commit closes the screen";
    EXPECT_EQ(Rows(QStringLiteral("SELECT MALSID, MAQty1, MAQty2, MAQty3, MACellCount, MATBC, MASampleID FROM MilkAn "
                                  "WHERE MADate = #03/14/2024# ORDER BY MALSID")),
              (QStringList{QStringLiteral("%1|25.5|0|0|0||").arg(Animal("UK100001")),
                           QStringLiteral("%1|31|0|0|0||").arg(Animal("UK100002"))}));
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
}

// An Alt chord typed in a sample ID that no button owns types nothing:
// Enter stores the ID as typed before it.
TEST_F(MilkEntry, AnAltChordTypesNothingIntoACell)
{
    ASSERT_TRUE(Open());
    Show();
    if (form->chkSampleIDs->Value() != 1) ASSERT_TRUE(xavtest::Click(form->chkSampleIDs));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));   // "Proceed" to the grid
    QApplication::processEvents();
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("11"));
    ASSERT_GT(cow1, 0);
    ASSERT_FALSE(form->cmdCommit->Enabled());
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, cow1, form->ColOf("MASampleID")));
    TypeKeys(QStringLiteral("A123"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(cow1, "MASampleID"), QStringLiteral("A123"));
}

// A yield typed with real keys and then Commit clicked: a text the column
// cannot hold exactly stays in the editor with a message and nothing is
// stored or committed; one it holds is stored as typed.
TEST_F(MilkEntry, AYieldTheColumnCannotHoldStaysInEditWithAMessage)
{
    ASSERT_TRUE(Open());
    Show();
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));   // "Proceed" to the grid
    QApplication::processEvents();
    const long cow = RowOf("LSMgtCode", QStringLiteral("11"));
    const long tank = RowOf("LSName", QStringLiteral("Tank One"));
    const long qty1 = form->ColOf("MAQty1");
    ASSERT_GT(cow, 0);
    ASSERT_GT(tank, 0);
    QStringList prompts;
    forms::ScriptedDialogs dialogs;
    for (int i = 0; i < 40; ++i)
        dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
            prompts << r.prompt;
            return forms::DialogAnswer{};
        });
    struct Case {
        long row;
        const char* typed;
        const char* message;   // empty: stored as `stored`
        const char* stored;
    };
    const Case cases[] = {
        {cow, "-5", "Qty1 cannot be negative.", ""},
        {cow, "1,5", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "12'; x", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "'", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "1e308", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "31/02/2024", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "00/00/0000", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        {cow, "99999999999", "Qty1 must be from 0 to 99.", ""},
        {cow, "1,500", "Qty1 must be from 0 to 99.", ""},
        {cow, "12.34", "Qty1 takes at most 1 decimal place.", ""},
        {cow, "1.2.3", "Qty1 must be a number, such as 12.5 or 1,500.", ""},
        // A bulk tank's yield has no upper limit, but a Single holds it.
        {tank, "99999999999", "Qty1 99999999999 is too large.", ""},
        {tank, "123456789012345678901234567890123456789012345678901234567890", "Qty1 "
         "123456789012345678901234567890123456789012345678901234567890 is too large.", ""},
        {tank, "1,500", "", "1500.0"},
        {tank, "2,000.50", "", "2000.5"},
        {cow, "07.50", "", "7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(form && form->Loaded());
        const QString before = Cell(c.row, "MAQty1");
        prompts.clear();
        ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, c.row, qty1));
        TypeKeys(QString::fromLatin1(c.typed));
        if (*c.message) {
            // Commit, or while nothing is stored (Commit greyed, a click on
            // it does nothing) Enter, which leaves the cell.
            if (form->cmdCommit->Enabled()) ASSERT_TRUE(xavtest::Click(form->cmdCommit));
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(prompts, QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(form->txtGridAmend->Visible());
            EXPECT_EQ(form->txtGridAmend->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(Cell(c.row, "MAQty1"), before);
            EXPECT_EQ(Long("SELECT Count(*) FROM MilkAn WHERE MADate = #03/14/2024#"), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(form->txtGridAmend->Visible());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
            EXPECT_EQ(Cell(c.row, "MAQty1"), QString::fromLatin1(c.stored));
        }
    }
    EXPECT_EQ(Cell(cow, "MAQty1"), QStringLiteral("7.5"));
}

// Cows named by the recording organisation's line numbers: the grid's
// "Line No" heading stays whole beside the sort arrow of its column.
TEST_F(MilkEntry, TheLineNumberHeadingFitsBesideItsSortArrow)
{
    const bool lineNumbers = xavora::g->g_blnHMMROInput;
    xavora::g->g_blnHMMROInput = true;
    const bool opened = Open(QStringLiteral("Alive"), true);
    xavora::g->g_blnHMMROInput = lineNumbers;
    ASSERT_TRUE(opened);
    Show();
    const long code = form->ColOf("LSMgtCode");
    ASSERT_GE(code, 0);
    EXPECT_EQ(form->msgStock->TextMatrix(0, code), QStringLiteral("Line No"));
    EXPECT_FALSE(form->msgStock->cellFormat(0, code).picture.isNull()) << "the rows are sorted by it";
    const QStringList cut = xavtest::LayoutFaults(*form).filter(QStringLiteral("heading cut"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MilkEntry, TheAnomalyRuleOfTheYields)
{
    struct Case {
        const char *total, *q1, *q2, *q3;
        bool anomalous;
    };
    const Case cases[] = {
        {"35.0", "30", "5", "", true},       // 30 is above 5 x 5
        {"36.5", "30", "6.5", "0", false},   // not above 5 x 6.5; a 0 yield is no measure
        {"70.1", "35.1", "35", "", true},    // a total above 70
        {"70.0", "35", "35", "", false},
        {"12.0", "2", "12", "", true},       // either way round
        {"", "", "", "", false},
        {"BLANK", "BLANK", "BLANK", "12.5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmDataEntry::MilkYieldsAnomalous(QLatin1String(c.total), QLatin1String(c.q1), QLatin1String(c.q2),
                                                   QLatin1String(c.q3)),
                  c.anomalous)
            << c.total << " " << c.q1 << " " << c.q2 << " " << c.q3;
}

TEST_F(MilkEntry, AnomalousYieldsAreHighlightedThenWrittenOnlyWhenConfirmed)
{
    ASSERT_TRUE(Open(QStringLiteral("Alive"), true));
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("11"));
    const long cow2 = RowOf("LSMgtCode", QStringLiteral("12"));
    const long tank = RowOf("LSName", QStringLiteral("Tank One"));
    ASSERT_GT(cow1, 0);
    form->ShowYieldColumns(2);
    SetCell(cow1, "MAQty1", QStringLiteral("30.0"));
    SetCell(cow1, "MAQty2", QStringLiteral("5.0"));
    SetCell(cow1, "CQtyTot", QStringLiteral("35.0"));
    SetCell(tank, "MAQty1", QStringLiteral("900.0"));   // a bulk tank is never looked at
    SetCell(tank, "MAQty2", QStringLiteral("1.0"));
    SetCell(tank, "CQtyTot", QStringLiteral("901.0"));
    form->blnDataChanged = true;
    const QStringList before = Rows("SELECT * FROM MilkAn ORDER BY MAID");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form->cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("There appears to be some anomalies in the yields entered. Anomalous yields have been "
                                 "highlighted for you to check."));
    }
    EXPECT_TRUE(form->blnAnomalies);
    EXPECT_EQ(Cell(cow1, "LineColour"), QStringLiteral("16776960"));
    EXPECT_EQ(form->msgStock->cellFormat(cow1, form->ColOf("LSName")).backColor, 16776960);
    EXPECT_TRUE(Cell(cow2, "LineColour").isEmpty());
    EXPECT_TRUE(Cell(tank, "LineColour").isEmpty());
    EXPECT_EQ(form->msgStock->Row(), cow1);
    EXPECT_EQ(Rows("SELECT * FROM MilkAn ORDER BY MAID"), before);
    {
        // The confirmation answered No leaves everything as it was.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        form->cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Please confirm anomalies have been checked and amended/accepted?"));
        EXPECT_EQ(Rows("SELECT * FROM MilkAn ORDER BY MAID"), before);
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbYes).Answer(forms::vbNo);
    form->cmdCommit_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 & '/' & MAQty2 FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1")
                       .arg(Animal("UK100001"))),
              QStringLiteral("30/5"));
    // The tank's row is written with its bacteria count text and no cell count.
    EXPECT_EQ(Text("SELECT MAQty1 & '/' & MACellCount & '/' & MATBC FROM MilkAn WHERE MALSID = 90001"), QStringLiteral("900/0/"));
}

TEST_F(MilkEntry, AFailingRowLeavesTheDataSetAsItWasAndTheLockFree)
{
    ASSERT_TRUE(Open(QStringLiteral("Alive"), true));
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("11"));
    const long cow2 = RowOf("LSMgtCode", QStringLiteral("12"));
    SetCell(cow1, "MAQty1", QStringLiteral("20.0"));
    SetCell(cow1, "CQtyTot", QStringLiteral("20.0"));
    SetCell(cow2, "MAQty1", QStringLiteral("21.0"));
    SetCell(cow2, "CQtyTot", QStringLiteral("21.0"));
    SetCell(cow2, "MASampleID", QStringLiteral("SAMPLE-NUMBER-TOO-LONG"));   // wider than the field
    form->blnDataChanged = true;
    const QStringList before = Rows("SELECT * FROM MilkAn ORDER BY MAID");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    form->cmdCommit_Click();
    ASSERT_FALSE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to save the Milk Recordings!")));
    EXPECT_EQ(Rows("SELECT * FROM MilkAn ORDER BY MAID"), before);
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
    EXPECT_TRUE(form->Loaded());
    EXPECT_EQ(Cell(cow1, "MAQty1"), QStringLiteral("20.0")) << "the entries stay on the grid";
}

TEST_F(MilkEntry, AReportingOnlyUserChangesNothing)
{
    ASSERT_TRUE(Open(QStringLiteral("Alive"), true));
    SetCell(RowOf("LSMgtCode", QStringLiteral("11")), "MAQty1", QStringLiteral("20.0"));
    form->blnDataChanged = true;
    xavora::g->g_blnRPT = true;
    const QStringList before = Rows("SELECT * FROM MilkAn ORDER BY MAID");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    form->cmdCommit_Click();
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    EXPECT_EQ(Rows("SELECT * FROM MilkAn ORDER BY MAID"), before);
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
}

TEST_F(MilkEntry, ClearedYieldsDeleteTheStoredRecordingAndSampleNumbersUsedTwiceAreNamed)
{
    // A recording of the entry date already stored for cow 1.
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MASampleID) VALUES (%1, #03/14/2024#, 22, '')")
            .arg(Animal("UK100001")));
    ASSERT_TRUE(Open(QStringLiteral("Alive"), true));
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("11"));
    const long cow2 = RowOf("LSMgtCode", QStringLiteral("12"));
    EXPECT_EQ(Cell(cow1, "MAQty1"), QStringLiteral("22.0"));
    SetCell(cow1, "MAQty1", QString());
    SetCell(cow1, "CQtyTot", QString());
    // Two cows of another enterprise hold sample 77 on the date.
    SetCell(cow2, "MAQty1", QStringLiteral("18.0"));
    SetCell(cow2, "MASampleID", QStringLiteral("77"));
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MASampleID) VALUES (%1, #03/14/2024#, 9, '77')")
            .arg(Animal("UK100101")));
    form->blnDataChanged = true;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo).Answer(forms::vbNo);
    form->cmdCommit_Click();
    ASSERT_FALSE(dialogs.Asked().empty());
    EXPECT_EQ(dialogs.Asked().front().prompt,
              QStringLiteral("The following Sample ID (77) has a duplicate value on 14/03/2024 in other enterprises.\r"
                             "Do you wish to amend the Sample ID?"));
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(Animal("UK100001"))), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(Animal("UK100002"))), 1);
}

TEST_F(MilkEntry, ParlourBatchesComeOneDateAndTypeAtATimeAndWithoutTheTableThereIsNone)
{
    // A data set without the linked table: no batch, no error.
    ASSERT_FALSE(Open(QString(), false) && form->LoadNextParlourBatch());
    CloseForm();
    Run("CREATE TABLE PARLOUR_LINKS_MILK_IN_MAIN (PMLSIDNo LONG, PMLSIDType TEXT(2), PMLSName TEXT(30), "
        "PMRecDate DATETIME, PMRec1 TEXT(10), PMRec2 TEXT(10), PMRec3 TEXT(10), PMFat TEXT(10), PMProtein TEXT(10), "
        "PMCellBScan TEXT(10), PMProcessed BIT)");
    const long c1 = Animal("UK100001"), c2 = Animal("UK100002");
    Run(QStringLiteral("INSERT INTO PARLOUR_LINKS_MILK_IN_MAIN VALUES (%1, 'B1', 'Daisy', #03/04/2024#, '12.5', '13', 'x', '', '', '', True)").arg(c1));
    Run(QStringLiteral("INSERT INTO PARLOUR_LINKS_MILK_IN_MAIN VALUES (%1, 'B1', 'Bella', #03/04/2024#, '10', '', '', '', '', '', False)").arg(c2));
    Run(QStringLiteral("INSERT INTO PARLOUR_LINKS_MILK_IN_MAIN VALUES (%1, 'B1', 'Daisy', #03/03/2024#, '11', '', '', '', '', '', False)").arg(c1));
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MREC");
    a.strEnterpriseTypeIn = QStringLiteral("B");
    a.blnParlourLinksIn = true;
    a.blnShowDetailIn = true;
    ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
    // The set-up waits every record again; the earliest date comes first.
    EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()).serial, vb::DateSerial(2024, 3, 3).serial);
    EXPECT_EQ(form->strEnterpriseType, QStringLiteral("B1"));
    EXPECT_EQ(form->cmdDelete->Caption(), QStringLiteral("&Skip"));
    ASSERT_EQ(form->msgStock->Rows(), 2);
    EXPECT_EQ(Cell(1, "LSName"), QStringLiteral("Daisy"));
    EXPECT_EQ(Cell(1, "MAQty1"), QStringLiteral("11.0"));
    EXPECT_EQ(vb::CDate(form->GetLastParlourBatchDate(QStringLiteral("B1"))).serial, vb::DateSerial(2024, 3, 4).serial);

    // Skipping it offers the next date; its unreadable reading stays empty.
    form->cmdDelete_Click();
    EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()).serial, vb::DateSerial(2024, 3, 4).serial);
    const long daisy = RowOf("LSName", QStringLiteral("Daisy"));
    ASSERT_GT(daisy, 0);
    EXPECT_EQ(Cell(daisy, "MAQty2"), QStringLiteral("13.0"));
    EXPECT_EQ(Cell(daisy, "MAQty3"), QString());
    EXPECT_EQ(Cell(daisy, "CQtyTot"), QStringLiteral("25.5"));

    // Committing it removes its parlour records; none waits, so the screen closes.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo).Answer(forms::vbNo);
    form->cmdCommit_Click();
    EXPECT_EQ(Long("SELECT Count(*) FROM PARLOUR_LINKS_MILK_IN_MAIN WHERE PMRecDate = #03/04/2024#"), 0);
    EXPECT_EQ(Long("SELECT Count(*) FROM PARLOUR_LINKS_MILK_IN_MAIN WHERE PMRecDate = #03/03/2024# AND PMProcessed = True"), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 & '/' & MAQty2 FROM MilkAn WHERE MADate = #03/04/2024# AND MALSID = %1").arg(c1)),
              QStringLiteral("12.5/13"));
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(vb::CDate(form->GetLastParlourBatchDate(QString())).serial, 0.0);
}

} // namespace

namespace {

// The sample sequence sheet of a box: packing order, pilot places, the places
// past the sample count closed, and the cow numbers known from the import.
TEST_F(MilkEntry, TheSequenceSheetOfABoxShowsItsPlacesAndTheKnownCows)
{
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/14/2024#, '7', '0012')");
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/14/2024#, '8', 'blank')");
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/14/2024#, '31', '0044')");
    OpenForm();
    form->strMode = QStringLiteral("SEQ");
    form->dtmRecordingDate = vb::Variant(vb::DateSerial(2024, 3, 14));
    form->lngSampleCount = 30;
    form->lngBoxNumber = 1;
    form->LoadGrid(false, true);
    forms::FlexGrid& sheet = *form->msgStock;
    ASSERT_EQ(sheet.Rows(), 13);
    ASSERT_EQ(sheet.Cols(), 11);
    EXPECT_EQ(sheet.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(sheet.TextMatrix(3, 10), QStringLiteral("PILOT"));
    EXPECT_EQ(sheet.TextMatrix(4, 10), QStringLiteral("LEAVE EMPTY"));
    EXPECT_EQ(sheet.TextMatrix(2, 7), QStringLiteral("12"));      // under sequence number 7
    EXPECT_EQ(sheet.TextMatrix(2, 8), QStringLiteral("BLANK"));
    EXPECT_EQ(sheet.TextMatrix(7, 1), QStringLiteral("30"));
    EXPECT_EQ(sheet.RowData(2), 110);
    EXPECT_EQ(sheet.RowData(8), 11);                              // only the place of sample 30
    EXPECT_EQ(sheet.RowData(10), 0);
    EXPECT_EQ(sheet.RowData(12), 0);
    for (long r = 2; r <= 12; r += 2)
        for (long c = 1; c <= 10; ++c) EXPECT_NE(sheet.TextMatrix(r, c), QStringLiteral("44")) << "sample 31 is past the count";
    EXPECT_EQ(form->fraStock->Caption(), QStringLiteral("Enter details for box 1"));
    // Box 2 runs from 58 to 114.
    form->lngBoxNumber = 2;
    form->lngSampleCount = 114;
    form->FormatSequenceSheet();
    EXPECT_EQ(sheet.TextMatrix(1, 1), QStringLiteral("58"));
    EXPECT_EQ(sheet.TextMatrix(11, 9), QStringLiteral("114"));
}

// A cow number typed under a sequence number: how it is written, which codes
// are taken without asking, the short numbers completed from the known cows,
// and the questions about unknown and duplicate cows.
TEST_F(MilkEntry, TypedSequenceValuesAreStoredOrRefused)
{
    const QString unknown = QStringLiteral("Unknown cow, would you like to add to extras list?");
    const QString duplicate = QStringLiteral("Duplicate cow, are you sure you have entered the correct code?");
    struct Case {
        const char* typed;
        QStringList known;                  // the known cows
        std::vector<std::pair<int, const char*>> placed; // sequence position -> cow already on the sheet
        std::vector<int> answers;           // to the questions, in order
        const char* stored;                 // nullptr: refused
        QStringList asked;
    };
    const std::vector<Case> cases = {
        {" 0012 ", {"12"}, {}, {}, "12", {}},
        {"", {}, {}, {}, "BLANK", {}},
        {"miss", {}, {}, {}, "BLANK", {}},
        {"Missin", {}, {}, {}, "BLANK", {}},
        {"empty", {}, {{5, "BLANK"}}, {}, "BLANK", {}},      // blanks are never duplicates
        {"bulk2", {}, {}, {}, "BULK2", {}},
        {"12", {"1200", "120"}, {}, {}, "120", {}},          // the first completion known wins
        {"12345", {"123450"}, {}, {}, "123450", {}},
        {"123456", {"1234560"}, {}, {forms::vbNo}, nullptr, {unknown}}, // six digits are not completed
        {"77", {}, {}, {forms::vbYes}, "77", {unknown}},
        {"ab1", {}, {}, {forms::vbNo}, nullptr, {unknown}},
        {"12", {"12"}, {{5, "12"}}, {forms::vbYes}, "12", {duplicate}},
        {"12", {"12"}, {{5, "12"}}, {forms::vbNo}, nullptr, {duplicate}},
        {"12", {"12"}, {{5, "12"}, {9, "12"}}, {forms::vbNo, forms::vbYes}, "12", {duplicate, duplicate}}, // the last answer decides
        {"12", {"12"}, {{5, "12"}, {9, "12"}}, {forms::vbYes, forms::vbNo}, nullptr, {duplicate, duplicate}},
    };
    OpenForm();
    form->strMode = QStringLiteral("SEQ");
    form->dtmRecordingDate = vb::Variant(vb::DateSerial(2024, 3, 14));
    form->lngSampleCount = 57;
    form->lngBoxNumber = 1;
    form->LoadGrid(false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->dicKnownCows = std::make_shared<vb::Dictionary>();
        for (const QString& cow : c.known) form->dicKnownCows->Add(vb::Variant(cow), vb::Variant(cow));
        form->dicSeqCows = std::make_shared<vb::Dictionary>();
        for (const auto& [at, cow] : c.placed)
            form->dicSeqCows->Add(vb::Variant(std::int32_t(at)), vb::Variant(QString::fromLatin1(cow)));
        form->lngEditRow = 2; // under sequence number 3
        form->lngEditCol = 3;
        forms::ScriptedDialogs dialogs;
        for (int a : c.answers) dialogs.Answer(a);
        QString value = QString::fromLatin1(c.typed);
        const bool taken = form->StoreSequenceValue(value);
        QStringList asked;
        for (const auto& r : dialogs.Asked()) asked << r.prompt;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(taken, c.stored != nullptr);
        const vb::Variant* held = form->dicSeqCows->Find(vb::Variant(std::int32_t(3)));
        if (c.stored) {
            EXPECT_EQ(value, QString::fromLatin1(c.stored));
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(vb::NzStr(*held), QString::fromLatin1(c.stored));
        } else {
            EXPECT_EQ(held, nullptr) << "a refused code takes no place";
        }
    }
    // An extra cow once added is known from then on.
    form->dicKnownCows = std::make_shared<vb::Dictionary>();
    form->dicSeqCows = std::make_shared<vb::Dictionary>();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);
        QString value = QStringLiteral("88");
        ASSERT_TRUE(form->StoreSequenceValue(value));
    }
    form->lngEditCol = 4;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbYes);
    QString value = QStringLiteral("88");
    ASSERT_TRUE(form->StoreSequenceValue(value));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().front().prompt, duplicate);
}

// The processing's yields: the imported lines of the recording date shown
// on its grid, yields typed there and committed with a click on Commit,
// whose checks pass over the criteria this variant keeps hidden.
TEST_F(MilkEntry, TheProcessingsYieldsAreTypedAndCommitted)
{
    Run(QStringLiteral("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (%1, #03/14/2024#, '1', '0011')")
            .arg(Animal("UK100001")));
    Run(QStringLiteral("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (%1, #03/14/2024#, '2', '0012')")
            .arg(Animal("UK100002")));
    // A line matched to no cow, and a recording of cow 2 stored before.
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/14/2024#, '3', '0044')");
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MASampleID) VALUES (%1, #03/14/2024#, 5, '')")
            .arg(Animal("UK100002")));
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    a.lngSampleCountIn = 2;
    a.lngRecordingCountIn = 1;
    a.blnSeqDoneIn = true;   // its sample sequence sheets done
    form->frmDataEntrySetUpParams(a);
    Show();
    // The processing brings up its grid once the sequence sheets are done.
    form->SelectMilkTab(QStringLiteral("DETAIL"));
    QApplication::processEvents();
    ASSERT_FALSE(form->fraSel1->Visible()) << "the criteria stay hidden";
    EXPECT_TRUE(form->cmdCommit->Enabled());
    const long cow1 = RowOf("LSMgtCode", QStringLiteral("0011"));
    const long cow2 = RowOf("LSMgtCode", QStringLiteral("0012"));
    ASSERT_GT(cow1, 0);
    ASSERT_GT(cow2, 0);
    const long qty1 = form->ColOf("MAQty1");
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, cow1, qty1));
    TypeKeys(QStringLiteral("22.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, cow2, qty1));
    TypeKeys(QStringLiteral("18"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(form->blnDataChanged);

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QApplication::processEvents();
    EXPECT_EQ(beeps, 0);
    // Cow 2's stored recording takes the new yield; the unmatched line writes nothing.
    EXPECT_EQ(Rows(QStringLiteral("SELECT MALSID, MAQty1 FROM MilkAn WHERE MADate = #03/14/2024# ORDER BY MALSID")),
              (QStringList{QStringLiteral("%1|22.5").arg(Animal("UK100001")),
                           QStringLiteral("%1|18").arg(Animal("UK100002"))}));
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
}

// "&Back" of the processing's yields goes back to the sequence sheet of the
// box it was on, keeping the processing's values; typed yields are lost only
// when the user says so.
TEST_F(MilkEntry, BackFromTheProcessingsYieldsShowsTheSequenceSheetAgain)
{
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strFilterIn = QStringLiteral("Alive");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    a.lngSampleCountIn = 80;
    a.lngRecordingCountIn = 2;
    a.lngBoxNumberIn = 2;
    a.blnSeqDoneIn = true;
    form->frmDataEntrySetUpParams(a);
    Show();
    form->cmdCommit->Caption(QStringLiteral("&Back"));
    form->cmdCommit->Enabled(true);
    form->blnDataChanged = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        form->CommitMilkRecording();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("If you go back now you will lose the Yields you have just entered!\r\n\r\n")));
        EXPECT_EQ(form->strMode, QStringLiteral("MREC"));
        EXPECT_TRUE(form->blnDataChanged);
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbYes);
    form->CommitMilkRecording();
    EXPECT_EQ(form->strMode, QStringLiteral("SEQ"));
    EXPECT_FALSE(form->blnDataChanged);
    EXPECT_EQ(form->lngSampleCount, 80);
    EXPECT_EQ(form->lngRecordingCount, 2);
    forms::FlexGrid& sheet = *form->msgStock;
    ASSERT_EQ(sheet.Rows(), 13);
    EXPECT_EQ(sheet.TextMatrix(1, 1), QStringLiteral("58"));
    EXPECT_EQ(form->fraStock->Caption(), QStringLiteral("Enter details for box 2"));
    EXPECT_TRUE(form->cmdCommit->Enabled()) << "Commit saves the box";
    EXPECT_EQ(form->cmdCommit->Caption(), QStringLiteral("&Commit"));
}

// The processing starts on its sample sequence sheets: the recording date's
// cows are known by their management codes, typed cow numbers are written
// to the date's imported lines box by box, and after the last box the yields
// show the lines with their cows.
TEST_F(MilkEntry, TheSequenceSheetsComeFirstAndTheirCowNumbersReachTheYields)
{
    const long cow1 = Animal("UK100001"), cow2 = Animal("UK100002");
    Run(QStringLiteral("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (%1, #03/14/2024#, '1', '0011')")
            .arg(cow1));
    // Another day's line is not the date's.
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/13/2024#, '2', '0099')");
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    a.lngSampleCountIn = 59;   // two boxes
    a.lngRecordingCountIn = 1;
    a.lngBoxNumberIn = 1;
    form->frmDataEntrySetUpParams(a);
    Show();
    ASSERT_EQ(form->strMode, QStringLiteral("SEQ"));
    forms::FlexGrid& sheet = *form->msgStock;
    EXPECT_EQ(form->fraStock->Caption(), QStringLiteral("Enter details for box 1"));
    EXPECT_EQ(sheet.TextMatrix(2, 1), QStringLiteral("11"));
    EXPECT_EQ(sheet.TextMatrix(2, 2), QString()) << "another day's line";
    ASSERT_TRUE(form->dicKnownCows);
    EXPECT_TRUE(form->dicKnownCows->Exists(vb::Variant(QStringLiteral("12")))) << "the date's cows are known";

    auto type = [&](long row, long col, const QString& keys) {
        ASSERT_TRUE(xavtest::ClickCell(sheet, row, col));
        TypeKeys(keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    {
        forms::ScriptedDialogs dialogs;   // a known cow asks nothing
        type(2, 2, QStringLiteral("012"));
        EXPECT_EQ(dialogs.Asked().size(), 0u);
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);   // an extra
        type(2, 3, QStringLiteral("777"));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Unknown cow, would you like to add to extras list?"));
    }
    EXPECT_EQ(sheet.TextMatrix(2, 2), QStringLiteral("12"));
    EXPECT_EQ(sheet.TextMatrix(2, 3), QStringLiteral("777"));
    xavtest::KeepScreenshot(*form, QStringLiteral("dataentry-sequence-sheet.png"));
    const QString lines = QStringLiteral("SELECT XMASampleID & '|' & XMALineNo & '|' & XMALSID FROM XMilkAn "
                                         "WHERE XMADate = #03/14/2024# ORDER BY Val(XMASampleID)");
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Asked().size(), 0u);
    }
    EXPECT_EQ(Column(lines), (QStringList{QStringLiteral("1|0011|%1").arg(cow1), QStringLiteral("2|12|%1").arg(cow2),
                                          QStringLiteral("3|777|0")}))
        << "a line that reads so already is left as it is";
    // The second box, with the last two samples.
    EXPECT_EQ(form->strMode, QStringLiteral("SEQ"));
    EXPECT_EQ(form->fraStock->Caption(), QStringLiteral("Enter details for box 2"));
    EXPECT_EQ(sheet.TextMatrix(1, 1), QStringLiteral("58"));
    EXPECT_FALSE(form->blnDataChanged);
    {
        // Cow 1 again: the duplicate is refused at the user's word.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        type(2, 2, QStringLiteral("11"));   // sequence number 59
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("Duplicate cow, are you sure you have entered the correct code?"));
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);
        // The refused number stays selected in the cell's box: typed over.
        ASSERT_TRUE(form->txtGridAmend->Visible());
        TypeKeys(QStringLiteral("888"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(Column(lines).last(), QStringLiteral("59|888|0"));
    // On to the yields, which show the lines by their cow numbers.
    EXPECT_EQ(form->strMode, QStringLiteral("MREC"));
    EXPECT_TRUE(form->blnSeqDone);
    form->SelectMilkTab(QStringLiteral("DETAIL"));
    QApplication::processEvents();
    EXPECT_GT(RowOf("LSMgtCode", QStringLiteral("12")), 0);
    EXPECT_GT(RowOf("LSMgtCode", QStringLiteral("777")), 0);
}

// A box whose cow numbers cannot be written is told and leaves the date's
// lines as they were; the sheet keeps what was typed.
TEST_F(MilkEntry, ABoxThatCannotBeSavedLeavesTheLinesAsTheyWere)
{
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/14/2024#, '1', '0044')");
    // Another day's line of that number: a data set that takes each line
    // number once refuses the box's second place.
    Run("INSERT INTO XMilkAn (XMALSID, XMADate, XMASampleID, XMALineNo) VALUES (0, #03/13/2024#, '9', '777')");
    Run("CREATE UNIQUE INDEX LineOnce ON XMilkAn (XMALineNo)");
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MRECOZRI");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    a.lngSampleCountIn = 10;
    a.lngRecordingCountIn = 1;
    a.lngBoxNumberIn = 1;
    form->frmDataEntrySetUpParams(a);
    Show();
    ASSERT_EQ(form->strMode, QStringLiteral("SEQ"));
    forms::FlexGrid& sheet = *form->msgStock;
    forms::ScriptedDialogs extras;
    extras.Answer(forms::vbYes);
    auto type = [&](long row, long col, const QString& keys) {
        ASSERT_TRUE(xavtest::ClickCell(sheet, row, col));
        TypeKeys(keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    type(2, 1, QStringLiteral("12"));
    type(2, 2, QStringLiteral("777"));
    EXPECT_EQ(extras.Pending(), 0);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QApplication::processEvents();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The cow numbers of this box could not be saved:")));
    EXPECT_EQ(Column(QStringLiteral("SELECT XMASampleID & '|' & XMALineNo FROM XMilkAn WHERE XMADate = #03/14/2024#")),
              QStringList{"1|0044"})
        << "the first place's change undone with the second's failure";
    EXPECT_EQ(form->strMode, QStringLiteral("SEQ"));
    EXPECT_EQ(sheet.TextMatrix(2, 1), QStringLiteral("12"));
    EXPECT_EQ(sheet.TextMatrix(2, 2), QStringLiteral("777"));
    EXPECT_TRUE(form->blnDataChanged);
}

// Typed on the sheet with real keys: a click on a cow row stays there, and
// the code lands in that cell as stored; Enter moves along the row.
TEST_F(MilkEntry, ACowNumberTypedOnTheSequenceSheetLandsInItsCell)
{
    OpenForm();
    form->strMode = QStringLiteral("SEQ");
    form->dtmRecordingDate = vb::Variant(vb::DateSerial(2024, 3, 14));
    form->lngSampleCount = 57;
    form->lngBoxNumber = 1;
    form->LoadGrid(false, true);
    Show();
    form->dicKnownCows = std::make_shared<vb::Dictionary>();
    form->dicKnownCows->Add(vb::Variant(QStringLiteral("12")), vb::Variant(QStringLiteral("12")));
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, 2, 3));
    TypeKeys(QStringLiteral("0012"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form->msgStock->TextMatrix(2, 3), QStringLiteral("12"));
    EXPECT_TRUE(form->blnDataChanged);
    EXPECT_EQ(form->msgStock->Row(), 2);
    EXPECT_EQ(form->msgStock->Col(), 4);
}

} // namespace

namespace {

// Recordings of the hand-held device for the animals of a handed-in query:
// each yield added to the stored one, the warning of cows already recorded,
// and the device's rows marked processed by the commit.
TEST_F(MilkEntry, HandHeldRecordingsAddToTheStoredOnesAndAreMarkedProcessed)
{
    MakeHandHeldTable();
    const long c1 = Animal("UK100001"), c2 = Animal("UK100002");
    Run(QStringLiteral("INSERT INTO POCKET_BOV_IN_MAIN VALUES (%1, -3, #03/14/2024#, False, '5', '', '')").arg(c1));
    Run(QStringLiteral("INSERT INTO POCKET_BOV_IN_MAIN VALUES (%1, -3, #03/14/2024#, False, '12.5', 'x', '')").arg(c2));
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MASampleID) VALUES (%1, #03/14/2024#, 10, '')").arg(c1));
    ASSERT_TRUE(OpenHandHeldEntry(QStringLiteral("IN ('UK100001', 'UK100002')")));
    EXPECT_TRUE(form->blnWarnRecorded);
    EXPECT_EQ(form->cmdDelete->Caption(), QStringLiteral("&Skip"));
    EXPECT_EQ(Cell(RowOf("LSName", QStringLiteral("UK100001")), "MAQty1"), QStringLiteral("15.0"));
    EXPECT_EQ(Cell(RowOf("LSName", QStringLiteral("UK100002")), "MAQty1"), QStringLiteral("12.5"));
    EXPECT_EQ(Cell(RowOf("LSName", QStringLiteral("UK100002")), "MAQty2"), QString());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo).Answer(forms::vbNo);
    form->cmdCommit_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(c1)), QStringLiteral("15"));
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(c2)), QStringLiteral("12.5"));
    EXPECT_EQ(Long("SELECT Count(*) FROM POCKET_BOV_IN_MAIN WHERE UseProcessed = False"), 0);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Commit PB Milk Recordings"));
    EXPECT_FALSE(form->Loaded());
}

// Several readings of one cow on the hand-held device: each reading is a row
// of its own, offered for commit as it stands.
TEST_F(MilkEntry, EachHandHeldReadingOfACowIsARowOfItsOwn)
{
    MakeHandHeldTable();
    const long c1 = Animal("UK100001");
    Run(QStringLiteral("INSERT INTO POCKET_BOV_IN_MAIN VALUES (%1, -3, #03/14/2024#, False, '5', '', '')").arg(c1));
    Run(QStringLiteral("INSERT INTO POCKET_BOV_IN_MAIN VALUES (%1, -3, #03/14/2024#, False, '7.5', '2', '')").arg(c1));
    ASSERT_TRUE(OpenHandHeldEntry(QStringLiteral("= 'UK100001'")));
    QStringList readings;
    std::vector<long> rows;
    forms::FlexGrid& grid = *form->msgStock;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (Cell(r, "LSName") == QLatin1String("UK100001")) {
            readings << Cell(r, "MAQty1") + QLatin1Char('/') + Cell(r, "MAQty2");
            rows.push_back(r);
        }
    QStringList sorted = readings;
    sorted.sort();
    EXPECT_EQ(sorted.join(u' ').toStdString(), "5.0/ 7.5/2.0");
    ASSERT_EQ(rows.size(), 2u);
    const QString query = QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(c1);
    {
        // A cow has one recording a day: both committed as they stand are
        // refused whole, and the device's rows wait.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form->cmdCommit_Click();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to save the Milk Recordings!")));
        EXPECT_EQ(Long(query), 0);
        EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM POCKET_BOV_IN_MAIN WHERE UseProcessed = False")), 2);
    }
    // The user keeps the reading she wants: the other emptied, it is written.
    for (const char* key : {"MAQty1", "MAQty2", "MAQty3", "CQtyTot"})
        grid.TextMatrix(rows[readings.indexOf(QStringLiteral("5.0/")) == 0 ? 0 : 1], form->ColOf(key), QString());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo).Answer(forms::vbNo);
    form->cmdCommit_Click();
    EXPECT_EQ(Long(query), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 FROM MilkAn WHERE MADate = #03/14/2024# AND MALSID = %1").arg(c1)),
              QStringLiteral("7.5"));
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM POCKET_BOV_IN_MAIN WHERE UseProcessed = False")), 0);
}

} // namespace

} // namespace frmDataEntry_Milk_tests
