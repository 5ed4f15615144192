// The data entry screen's refusals by the user's clicks and keys, with the
// screen's own focus checks running: Commit and Print check the criterion the
// focus is in, a stock take date outside the year stops the Commit that
// refused it, a refused cell holds Print as it holds Commit, and a value typed
// but not yet left is not lost by the title bar's close.  Run offscreen and
// under the pictures run at a real display.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/dataentry/tests/DataEntryHerd.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace frmDataEntry_Refusals_tests {

namespace {

vb::Date dmy(int d, int m, int y) { return vb::DateSerial(y, m, d); }

class DataEntryRefusals : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.strQtyFormat = QStringLiteral("#,##0.000");
        g.strCurFormat = QStringLiteral("#,##0.00");
        g.g_strCurSymbol = QStringLiteral("\u00a3");
        g.g_strOptionsDataMax = QStringLiteral("2222222222");
        DataSetSettings::LoadYearEnds(*db);
        g.g_dtmLastYE = dmy(31, 12, 2023);
        g.g_dtmThisYE = dmy(31, 12, 2024);
        g.g_dtmToday = dmy(15, 3, 2024);
        g.g_blnRPT = false;
        forms::SetBeepHandler([this] { ++beeps; });
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, DSStkFlag, "
            "DSLTypeUse, DSRetailPrice) VALUES ('ZF', 501, 'Dairy Nuts', 1, 3, 2, 12, True, 'R', 9.5)");
        Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
        // Every dialog is answered and kept: a message box with OK, the
        // print preview (a modal form) by closing it.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            asked.push_back(r);
            forms::DialogAnswer a;
            a.button = answer;
            if (r.kind == forms::DialogKind::ModalForm && r.form) r.form->Hide();
            return a;
        });
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
    }
    void TearDown() override
    {
        Update_DataSet::ResetServices();
        if (form && form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        form.reset();
        while (Locked()) xavora::pf->UnlockControl();
        forms::Dialogs::SetAnswerer({});
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    bool Locked()
    {
        auto& g = *xavora::g;
        return g.g_dicControlLocked.isSet() && g.g_dicControlLocked->Count() > 0;
    }
    void SetUpMode(const char* mode)
    {
        frmDataEntryArgs a;
        a.strModeIn = QString::fromLatin1(mode);
        a.strFilterIn = QStringLiteral("ALL");
        form->frmDataEntrySetUpParams(a);
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    }
    long ItemRow(int id)
    {
        for (long r = 1; r < form->msgStock->Rows(); ++r)
            if (form->msgStock->TextMatrix(r, 0) == QString::number(id)) return r;
        return -1;
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    bool FocusIn(forms::Control* c) const
    {
        QWidget* f = Focused();
        return f && (f == c->widget() || c->widget()->isAncestorOf(f));
    }
    // Each key to the widget that has the focus when it comes, as typing
    // does (the grid's first key opens the cell editor).
    void Keys(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClicks(Focused(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), key, mods);
        QCoreApplication::processEvents();
        QTest::qWait(200);   // an access key's press lands a moment later
    }
    int Shown(forms::DialogKind kind) const
    {
        return int(std::count_if(asked.begin(), asked.end(), [kind](const auto& r) { return r.kind == kind; }));
    }
    QStringList Counts()
    {
        return Column("SELECT Format(STKDate, 'dd/mm/yyyy') & ' ' & STKQtySeen FROM StockTake ORDER BY STKDSLoc");
    }

    std::unique_ptr<frmDataEntry> form;
    std::vector<forms::DialogRequest> asked;
    int answer = forms::vbOK;
    int beeps = 0;
};

// The valuation date emptied by the keys: neither Commit nor Print acts, by
// their access keys or a click, and the focus stays in the date choice.
TEST_F(DataEntryRefusals, CommitAndPrintCheckTheBoxTheFocusIsIn)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
        "VALUES (501, 'ZF', #12/31/2024#, 1, 24, 60)");
    ASSERT_NO_FATAL_FAILURE(SetUpMode("VST"));
    ASSERT_GT(ItemRow(501), 0);
    ASSERT_TRUE(form->cboStkValDates->Enabled());
    form->cmdCommit->Enabled(true);
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"Alt+C", [this] { Press(Qt::Key_C, Qt::AltModifier); }},
        {"Alt+P", [this] { Press(Qt::Key_P, Qt::AltModifier); }},
        {"a click on Commit", [this] { xavtest::Click(form->cmdCommit); }},
        {"a click on Print", [this] { xavtest::Click(form->cmdPrint); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(xavtest::Click(form->cboStkValDates));
        ASSERT_TRUE(FocusIn(form->cboStkValDates));
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        ASSERT_EQ(form->cboStkValDates->Text(), QString());
        asked.clear();
        beeps = 0;
            road.take();
        EXPECT_EQ(xavtest::ShownPreview(), nullptr) << "no preview";
        EXPECT_TRUE(form->Loaded()) << "nothing committed";
        EXPECT_GE(beeps, 1);
        EXPECT_TRUE(FocusIn(form->cboStkValDates)) << "the focus is on " << xavtest::WidgetName(Focused());
    }
    // The date chosen again, Print shows the sheet.
    form->cboStkValDates->ListIndex(0);
    asked.clear();
    ASSERT_TRUE(xavtest::Click(form->cmdPrint));
    ReportDesigner* preview = xavtest::ShownPreview();
    ASSERT_NE(preview, nullptr);
    forms::Unload(*preview);
    EXPECT_TRUE(form->isVisible());
}

// A stock take date outside the year, then a click on Commit (or its access
// key): the refusal shows its message, sets the date, and the Commit stops
// there; the next Commit stores the counts on the date shown.
TEST_F(DataEntryRefusals, AStockTakeDateRefusedByCommitStopsIt)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+C" : "a click on Commit");
        if (form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
        while (Locked()) xavora::pf->UnlockControl();
        Run("DELETE FROM StockTake");
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
        form->dtmOpeningYearLYE = vb::Variant(dmy(31, 12, 2021));
        const long r = ItemRow(501);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(xavtest::Click(form->dtpStkDate));
        ASSERT_TRUE(FocusIn(form->dtpStkDate));
        Keys(QStringLiteral("15/06/2023"));
        ASSERT_TRUE(form->cmdCommit->Enabled());
        asked.clear();
        if (byKey) Press(Qt::Key_C, Qt::AltModifier);
        else ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QTest::qWait(100);
        ASSERT_EQ(Shown(forms::DialogKind::MsgBox), 1);
        EXPECT_TRUE(asked[0].prompt.startsWith(QStringLiteral("Stock Take Date must be within the current year")));
        EXPECT_TRUE(form->Loaded()) << "the Commit stopped";
        EXPECT_TRUE(Counts().isEmpty());
        EXPECT_EQ(vb::CDate(form->dtpStkDate->Value()), dmy(1, 1, 2024));
        EXPECT_EQ(form->dtpStkDate->Text(), QStringLiteral("01/01/2024"));
        EXPECT_TRUE(FocusIn(form->dtpStkDate));

        // A count typed, then Commit: stored on the date shown.
        ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
        Keys(QStringLiteral("3"));
        Press(Qt::Key_Return);
        asked.clear();
        if (byKey) Press(Qt::Key_C, Qt::AltModifier);
        else ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0);
        EXPECT_EQ(Counts(), QStringList{QStringLiteral("01/01/2024 36")});
        EXPECT_FALSE(form->Loaded());
    }
}

// A count the cell refuses, its editor still open: Print holds as Commit
// does, the editor keeps the text and no sheet is shown.
TEST_F(DataEntryRefusals, PrintHoldsOnARefusedCellAsCommitDoes)
{
    ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
    Keys(QStringLiteral("3"));
    Press(Qt::Key_Return);   // a first count stored: Commit is enabled
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
    Keys(QStringLiteral("1.2345"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(form->txtGridAmend->Visible()) << "the count is refused";
    for (forms::CommandButton* b : {form->cmdPrint, form->cmdCommit}) {
        SCOPED_TRACE(b->Name().toStdString());
        for (const bool byKey : {false, true}) {
            asked.clear();
            if (byKey) Press(b == form->cmdPrint ? Qt::Key_P : Qt::Key_C, Qt::AltModifier);
            else xavtest::Click(b);
            QTest::qWait(100);
            EXPECT_EQ(xavtest::ShownPreview(), nullptr) << "no sheet";
            EXPECT_TRUE(form->Loaded());
            EXPECT_TRUE(form->txtGridAmend->Visible());
            EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("1.2345"));
            EXPECT_TRUE(FocusIn(form->txtGridAmend));
        }
    }
    EXPECT_EQ(form->msgStock->TextMatrix(r, 7).toDouble(), 3.0);
    EXPECT_TRUE(Counts().isEmpty());
}

// A count is kept in base units (times the item's 12), in a Single: a count
// whose base units the Single cannot keep is refused in words in the cell;
// the largest it keeps is stored as typed.
TEST_F(DataEntryRefusals, ACountIsRefusedWhenItsBaseUnitsCannotBeKeptAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
    Keys(QStringLiteral("1398101.75"));
    asked.clear();
    Press(Qt::Key_Return);
    ASSERT_EQ(Shown(forms::DialogKind::MsgBox), 1);
    EXPECT_TRUE(asked[0].prompt.endsWith(QStringLiteral(" in base units cannot keep 16777221 as typed: it would be 16777220.")))
        << asked[0].prompt.toStdString();
    EXPECT_TRUE(form->txtGridAmend->Visible()) << "the count stays in the editor";
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("1398101.75"));
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("1398101.25"));
    asked.clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("15/03/2024 16777215")});
}

// Money typed by the keys is read as its Currency field holds it, exactly:
// the largest amount a cell shows is the one saved, and one past it, typed or
// worked out, is refused in the cell's words.
TEST_F(DataEntryRefusals, TheLargestAmountAMoneyCellShowsIsTheOneSaved)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, DSStkFlag, "
        "DSLTypeUse, DSRetailPrice) VALUES ('ZF', 502, 'Barley', 1, 3, 2, 12, True, 'R', 4)");
    for (int item : {501, 502})
        Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
                           "VALUES (%1, 'ZF', #12/31/2024#, 1, 24, 60)")
                .arg(item));
    ASSERT_NO_FATAL_FAILURE(SetUpMode("VST"));
    struct Case {
        int item;
        const char* column;
        const char* typed;
        const char* shown;     // nullptr: refused with the message
        const char* message;
    };
    const Case cases[] = {
        // Money is kept as a double: near the top of the range an amount comes back as another.
        {501, "Value", "922337203685477.58", nullptr,
         "Total Value (\u00a3) cannot keep 922337203685477.58 as typed: it would be 922337203685477.5807."},
        {501, "Value", "922337203685478", nullptr,
         "Total Value (\u00a3) must be a number from -922337203685477.5808 to 922337203685477.5807."},
        {501, "Value", "922337203685477.50", "922,337,203,685,477.50", ""},
        {502, "Value", "461168601842738.5", "461,168,601,842,738.50", ""},
        // Two units: a unit value whose total is past the largest is refused.
        {501, "UnitValue", "461168601842739", nullptr,
         "Unit Value (\u00a3) 461168601842739 makes the Total Value (\u00a3) 922,337,203,685,478.00, more than the "
         "largest amount it can hold (922,337,203,685,477.50)."},
        {501, "UnitValue", "461168601842738.75", "461,168,601,842,738.75", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const long r = ItemRow(c.item), col = form->ColOf(QString::fromLatin1(c.column));
        ASSERT_GT(r, 0);
        if (form->txtGridAmend->Visible()) Press(Qt::Key_Escape);
        const QString before = form->msgStock->TextMatrix(r, col);
        ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, col));
        QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
        Keys(QString::fromLatin1(c.typed));
        asked.clear();
        Press(Qt::Key_Return);
        if (c.shown) {
            EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0);
            EXPECT_EQ(form->msgStock->TextMatrix(r, col), QString::fromLatin1(c.shown));
        } else {
            ASSERT_EQ(Shown(forms::DialogKind::MsgBox), 1);
            EXPECT_EQ(asked[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(form->txtGridAmend->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(form->msgStock->TextMatrix(r, col), before);
        }
    }
    EXPECT_EQ(form->msgStock->TextMatrix(ItemRow(501), form->ColOf("Value")), QStringLiteral("922,337,203,685,477.50"));
    asked.clear();
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0) << (asked.empty() ? std::string() : asked[0].prompt.toStdString());
    EXPECT_EQ(Text("SELECT STKValueSeen FROM StockTake WHERE STKDSID = 501"), QStringLiteral("922337203685477.5"));
    EXPECT_EQ(Text("SELECT STKValueSeen FROM StockTake WHERE STKDSID = 502"), QStringLiteral("461168601842738.5"));

    // A retail price: the largest the cell shows is the price saved.
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    ASSERT_NO_FATAL_FAILURE(SetUpMode("RPR"));
    const long r = ItemRow(501), col = form->ColOf("RetailPrice");
    ASSERT_GT(r, 0);
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, col));
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("-922337203685477.50"));
    asked.clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0);
    EXPECT_EQ(form->msgStock->TextMatrix(r, col), QStringLiteral("-922,337,203,685,477.50"));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0) << (asked.empty() ? std::string() : asked[0].prompt.toStdString());
    EXPECT_EQ(Text("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 501"), QStringLiteral("-922337203685477.5"));
    // Both grids opened again show what was saved.
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    ASSERT_NO_FATAL_FAILURE(SetUpMode("RPR"));
    EXPECT_EQ(form->msgStock->TextMatrix(ItemRow(501), form->ColOf("RetailPrice")),
              QStringLiteral("-922,337,203,685,477.50"));
    form->blnQuietUnload = true;
    forms::Unload(*form);
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    ASSERT_NO_FATAL_FAILURE(SetUpMode("VST"));
    EXPECT_EQ(form->msgStock->TextMatrix(ItemRow(501), form->ColOf("Value")), QStringLiteral("922,337,203,685,477.50"));
    EXPECT_EQ(form->msgStock->TextMatrix(ItemRow(502), form->ColOf("Value")), QStringLiteral("461,168,601,842,738.50"));
}

// A factor a Single keeps only near its decimal (0.1, 0.2) takes a
// count in whole purchase units: the base units stored show the count typed.
TEST_F(DataEntryRefusals, ACountOfAnItemWhoseFactorASingleKeepsNearlyIsStored)
{
    const struct { const char* factor; const char* count; const char* stored; } cases[] = {
        {"0.1", "10", "1"}, {"0.1", "25", "2.5"}, {"0.2", "7.5", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        Run(QStringLiteral("DELETE FROM StockTake"));
        Run(QStringLiteral("UPDATE Deadstock SET DSUoMConv = %1 WHERE DSIDNo = 501").arg(QLatin1String(c.factor)));
        form = std::make_unique<frmDataEntry>();
        forms::Load(*form);
        ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
        const long r = ItemRow(501);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
        Keys(QString::fromLatin1(c.count));
        asked.clear();
        Press(Qt::Key_Return);
        EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0) << (asked.empty() ? std::string() : asked[0].prompt.toStdString());
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        EXPECT_EQ(Counts(), QStringList{QStringLiteral("15/03/2024 ") + QLatin1String(c.stored)});
        if (form->Loaded()) {
            form->blnQuietUnload = true;
            forms::Unload(*form);
        }
    }
}

// A count typed and not yet left, the window closed by its title bar: the
// screen asks as it does for stored changes; Cancel keeps it and the count.
TEST_F(DataEntryRefusals, TheTitleBarsCloseAsksForACountTypedNotYetLeft)
{
    ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
    const long r = ItemRow(501);
    ASSERT_GT(r, 0);
    ASSERT_FALSE(form->blnDataChanged);
    ASSERT_TRUE(xavtest::ClickCell(*form->msgStock, r, 7));
    Keys(QStringLiteral("3"));
    answer = forms::vbCancel;
    asked.clear();
    form->close();   // the title bar's close
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown(forms::DialogKind::MsgBox), 1);
    EXPECT_EQ(asked[0].prompt, QStringLiteral("Do you wish to abandon your changes?"));
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("3"));
    // The count stored and committed.
    Press(Qt::Key_Return);
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("15/03/2024 36")});
    EXPECT_FALSE(form->Loaded());

    // With nothing typed the close asks nothing.
    form = std::make_unique<frmDataEntry>();
    forms::Load(*form);
    ASSERT_NO_FATAL_FAILURE(SetUpMode("AST"));
    asked.clear();
    form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(forms::DialogKind::MsgBox), 0);
    EXPECT_FALSE(form->Loaded());
}


// The codes and calvings grid with real clicks and keys: a cell typed opens
// on the cell clicked, and a refused calving date keeps its text and its
// editor on every road away from it; Save All stores nothing and stays.
class CodesGridRefusals : public xavtest::DataEntryHerdTest {
protected:
    void SetUp() override
    {
        xavtest::DataEntryHerdTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeHerd({
            "2020-03-01 purchase UK300001 sex=C dob=2018-01-10",
            "2020-03-01 purchase UK300002 sex=C dob=2018-02-10",
        }));
        // Neither cow has a calving: both rows take a calving date.
        Run(QStringLiteral("DELETE * FROM Usage WHERE UseDSID = %1").arg(CalvingItem()));
        OpenForm();
        frmDataEntryArgs a;
        a.strModeIn = QStringLiteral("MCODE");
        a.strEnterpriseTypeIn = QStringLiteral("B1");
        a.strIntroModeIn = QStringLiteral("M");
        ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
        form->cmdContinue_Click();
        Show();
        first = RowOf("LSEarTag", QStringLiteral("UK300001"));
        second = RowOf("LSEarTag", QStringLiteral("UK300002"));
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        for (int i = 0; i < 40; ++i)
            dialogs.AnswerWith([this](const forms::DialogRequest& r) {
                prompts << r.prompt;
                return forms::DialogAnswer{forms::vbOK};
            });
    }
    void TearDown() override
    {
        CloseForm();
        xavtest::DataEntryHerdTest::TearDown();
    }
    static void Keys(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void Press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    bool Typed(long row, const char* key, const QString& text)
    {
        if (!xavtest::ClickCell(*form->msgStock, row, form->ColOf(QString::fromLatin1(key)))) return false;
        QCoreApplication::processEvents();
        Keys(text);
        return true;
    }
    static std::int32_t CalvingItem() { return xavora::pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B")); }
    QStringList Codes() { return Rows("SELECT LSEarTag, LSMgtCode FROM Livestock ORDER BY LSEarTag"); }

    forms::ScriptedDialogs dialogs;
    QStringList prompts;
    long first = -1, second = -1;
};

TEST_F(CodesGridRefusals, TheCellClickedIsTheCellTyped)
{
    ASSERT_TRUE(Typed(first, "LSMgtCode", QStringLiteral("77")));
    EXPECT_EQ(form->lngEditCol, form->ColOf("LSMgtCode"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(first, "LSMgtCode"), QStringLiteral("77"));
    ASSERT_TRUE(Typed(first, "LactNo", QStringLiteral("2")));
    EXPECT_EQ(form->lngEditCol, form->ColOf("LactNo"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(first, "LactNo"), QStringLiteral("2"));
    // A number the lactation cannot hold is refused in its own name.
    ASSERT_TRUE(Typed(second, "LactNo", QStringLiteral("150")));
    Press(Qt::Key_Return);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Lact No must be from 0 to 99.")});
    EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("150"));
    EXPECT_TRUE(prompts.isEmpty() || !prompts.join(' ').contains(QStringLiteral("Calved")));
}

TEST_F(CodesGridRefusals, ARefusedCalvingDateKeepsItsTextOnEveryRoad)
{
    const QStringList stored = Codes();
    const long calved = form->ColOf("LastCalvedDate");
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"Enter", [] { Press(Qt::Key_Return); }},
        {"Tab", [] { Press(Qt::Key_Tab); }},
        {"Down", [] { Press(Qt::Key_Down); }},
        {"Up", [] { Press(Qt::Key_Up); }},
        {"a click on another cow's code",
         [this] { xavtest::ClickCell(*form->msgStock, second, form->ColOf("LSMgtCode")); }},
        {"a click on Save All", [this] { xavtest::Click(form->cmdCommit); }},
    };
    ASSERT_TRUE(Typed(first, "LastCalvedDate", QStringLiteral("31/04/2025")));
    ASSERT_EQ(form->lngEditCol, calved);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        prompts.clear();
        road.take();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form && form->Loaded()) << "the screen stays";
        EXPECT_LE(prompts.size(), 1);
        for (const QString& p : prompts) EXPECT_EQ(p, QStringLiteral("Calved must be a date, such as 03/04/2023."));
        EXPECT_TRUE(form->txtGridAmend->Visible());
        EXPECT_EQ(form->txtGridAmend->Text(), QStringLiteral("31/04/2025"));
        EXPECT_EQ(form->lngEditRow, first);
        EXPECT_EQ(form->lngEditCol, calved);
        EXPECT_EQ(Cell(first, "LastCalvedDate"), QString());
        EXPECT_EQ(Codes(), stored);
    }
    // Put right, the date is stored and Save All writes it.
    form->txtGridAmend->SelStart(0);
    form->txtGridAmend->SelLength(int(form->txtGridAmend->Text().size()));
    Keys(QStringLiteral("30/04/2023"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(first, "LastCalvedDate"), QStringLiteral("30/04/2023"));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseLSID = %1 AND UseDSID = %2 AND UseDate = #04/30/2023#")
                       .arg(Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK300001'"))
                       .arg(CalvingItem())),
              1);
}

// A calving date is shown as the day stored, its century with it, and no
// calving the row makes, from its date or going back by its lactation number,
// comes before the cow's birth (10/01/2018); a month over 12 is no date.
TEST_F(CodesGridRefusals, ACalvingIsShownAsStoredAndNeverBeforeTheBirth)
{
    const long calved = form->ColOf("LastCalvedDate");
    const auto retype = [this](const char* key, const char* text) {
        if (form->txtGridAmend->Visible()) Press(Qt::Key_Escape);
        return Typed(first, key, QString::fromLatin1(text));
    };
    struct Case {
        const char* key;
        const char* typed;
        const char* shown;     // nullptr: refused with the message
        const char* message;
    };
    const Case cases[] = {
        {"LastCalvedDate", "15/06/31", nullptr, "Calved 15/06/1931 is before the birth of UK300001 on 10/01/2018."},
        {"LastCalvedDate", "01/01/30", nullptr, "Calved 01/01/1930 is before the birth of UK300001 on 10/01/2018."},
        {"LastCalvedDate", "31/12/1899", nullptr, "Calved 31/12/1899 is before the birth of UK300001 on 10/01/2018."},
        {"LastCalvedDate", "09/01/2018", nullptr, "Calved 09/01/2018 is before the birth of UK300001 on 10/01/2018."},
        {"LastCalvedDate", "12/13/2023", nullptr, "Calved must be a date, such as 03/04/2023."},
        {"LastCalvedDate", "12132023", nullptr, "Calved must be a date, such as 03/04/2023."},
        {"LastCalvedDate", "13/12/2023", "13/12/2023", ""},
        {"LastCalvedDate", "15/06/29", "15/06/2029", ""},
        {"LastCalvedDate", "20/2/24", "20/02/2024", ""},
        {"LastCalvedDate", "10/01/2018", "10/01/2018", ""},
        {"LastCalvedDate", "12/01/2018", "12/01/2018", ""},
        // Each lactation a calving: 12/01, 11/01 and 10/01/2018 go; a fourth
        // would be on 09/01.
        {"LactNo", "4", nullptr, "Lact No 4 puts a calving on 09/01/2018, before the birth of UK300001 on 10/01/2018."},
        {"LactNo", "3", "3", ""},
        {"LastCalvedDate", "11/01/2018", nullptr,
         "Calved 11/01/2018 puts a calving on 09/01/2018, before the birth of UK300001 on 10/01/2018."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = Cell(first, c.key);
        prompts.clear();
        ASSERT_TRUE(retype(c.key, c.typed));
        ASSERT_EQ(form->lngEditCol, form->ColOf(c.key));
        Press(Qt::Key_Return);
        if (c.shown) {
            EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
            EXPECT_EQ(Cell(first, c.key), QString::fromLatin1(c.shown));
        } else {
            EXPECT_EQ(prompts, QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(form->txtGridAmend->Visible());
            EXPECT_EQ(form->txtGridAmend->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(Cell(first, c.key), before);
        }
    }
    if (form->txtGridAmend->Visible()) Press(Qt::Key_Escape);
    // The Calved column shows its dates whole.
    for (const QString& cut : xavtest::GridTextsCut(*form->msgStock))
        EXPECT_FALSE(cut.contains(QRegularExpression(QStringLiteral("of column %1[, ]").arg(calved)))) << cut.toStdString();

    // Save All stores the days shown, none before the birth, and the grid
    // opened again shows the last one as it was typed.
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    ASSERT_FALSE(form->Loaded()) << prompts.join('|').toStdString();
    const long cow = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK300001'");
    EXPECT_EQ(Column(QStringLiteral("SELECT Format(UseDate, 'dd/mm/yyyy') FROM Usage WHERE UseLSID = %1 AND UseDSID = %2 "
                                    "ORDER BY UseDate")
                         .arg(cow)
                         .arg(CalvingItem())),
              (QStringList{"10/01/2018", "11/01/2018", "12/01/2018"}));
    OpenForm();
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MCODE");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.strIntroModeIn = QStringLiteral("M");
    ASSERT_TRUE(form->frmDataEntrySetUpParams(a));
    form->cmdContinue_Click();
    const long row = RowOf("LSEarTag", QStringLiteral("UK300001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(row, "LastCalvedDate"), QStringLiteral("12/01/2018"));
}

} // namespace

} // namespace frmDataEntry_Refusals_tests
