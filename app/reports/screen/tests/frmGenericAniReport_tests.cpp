// The generic animal report screen on a herd in a data set made from the
// blank one: the entry and its code suffixes, a fertility list run end to
// end, the run's guards and its recovery from an error, the vets' list day
// counts, the events diary's condition, the report-group list and closing.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/main/frmIntro.h"
#include "app/main/frmNotepad.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/tests/WindowManager.h"
#include "platform/forms/WindowSystem.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class frmGenericAniReportTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("TESTPC");
        g.g_dtmToday = vb::DateSerial(2024, 6, 1);
        g.g_blnRPT = false;
        g.strLastForm.clear();
        g.g_strLastAmendedItem.clear();
        ErrorHandling::SetProgramEndHandler([this] { ++m_ends; });
        // Three cows; 1 and 2 not served, 3 in calf and due in July.
        animal(1, "UK100001", "11");
        animal(2, "UK100002", "2");
        animal(3, "UK100003", "33");
        fertility(1, "UK100001", "11", vb::Date());
        fertility(2, "UK100002", "2", vb::Date());
        fertility(3, "UK100003", "33", vb::DateSerial(2024, 7, 10));
        g.g_dicNotServed->RemoveAll();
        g.g_dicNotServed->Add(1, std::int16_t(0));
        g.g_dicNotServed->Add(2, std::int16_t(0));
        g.g_dicDueToCalve->RemoveAll();
        g.g_dicDueToCalve->Add(3, std::int16_t(0));
        // The same herd as events: 1 and 2 calved in May; 3 calved last
        // summer, served in October and found in calf.
        if (!g.g_dicGest->Exists(QStringLiteral("B"))) g.g_dicGest->Add(QStringLiteral("B"), 283);
        if (!g.g_dicPredictDue->Exists(QStringLiteral("B"))) g.g_dicPredictDue->Add(QStringLiteral("B"), 0);
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed, DSLTypeUse) "
                           "VALUES ('ZZ', 9101, 'Calved', 'B', 'B')"));
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed, DSLTypeUse) "
                           "VALUES ('ZZ', 9102, 'Diagnosed', 'P', 'B')"));
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed, DSLTypeUse, DSMilkQDays) "
                           "VALUES ('ZI', 9103, 'AI Friesian', '', 'B', 0)"));
        event(1, "ZZ", 9101, "2024-05-01");
        event(2, "ZZ", 9101, "2024-05-10");
        event(3, "ZZ", 9101, "2023-08-01");
        event(3, "ZI", 9103, "2023-10-01");
        event(3, "ZZ", 9102, "2023-11-15", "+");
    }
    void event(long id, const char* itemType, long item, const char* date, const char* result = "")
    {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseDesc, UseDSLoc, UseChecked) VALUES ('%1', %2, 'B1', %3, 'U', '%4', #%5#, '', 0, False)")
                .arg(QString::fromLatin1(itemType)).arg(item).arg(id)
                .arg(QString::fromLatin1(result), QString::fromLatin1(date)));
    }
    void TearDown() override
    {
        ErrorHandling::SetProgramEndHandler({});
        if (m_form && m_form->Loaded()) forms::Unload(*m_form);
        m_form.reset();
        xavora::g->g_rsFertilityData.reset();
        ulvanimals::g.reset();
        MainScreenFixture::TearDown();
    }
    void animal(long id, const char* tag, const char* code)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex, LSDOB) "
                           "VALUES ('B1', %1, %2, %3, 'C', #2019-01-01#)")
                .arg(id)
                .arg(ulvshared::SqlQuote(QString::fromLatin1(tag)), ulvshared::SqlQuote(QString::fromLatin1(code))));
        // Born on the farm and still there.
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, "
                           "MoveLastType) VALUES ('B1', %1, 'M', #2019-01-01#, 'BE', 'M')")
                .arg(id));
    }
    // A row of the engine's fertility recordset.
    void fertility(long id, const char* tag, const char* code, vb::Date due)
    {
        auto& rs = xavora::g->g_rsFertilityData;
        if (!rs) {
            rs = std::make_shared<jet::ado::Recordset>();
            rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
            for (const char* f : {"Eartag", "Code", "PDResult"})
                rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 20);
            rs->Fields().Append(QStringLiteral("LactNo"), jet::ado::adBigInt);
            rs->Fields().Append(QStringLiteral("NoServes"), jet::ado::adBigInt);
            for (const char* f : {"LCDate", "LSDate", "PDDate", "DryDate", "DueDate"})
                rs->Fields().Append(QString::fromLatin1(f), jet::ado::adDate);
            rs->Open();
        }
        rs->AddNew();
        rs->Fields("LSIDNo") = vb::Variant(std::int32_t(id));
        rs->Fields("Eartag") = vb::Variant(QString::fromLatin1(tag));
        rs->Fields("Code") = vb::Variant(QString::fromLatin1(code));
        rs->Fields("PDResult") = vb::Variant(QString());
        rs->Fields("LactNo") = vb::Variant(std::int32_t(2));
        rs->Fields("NoServes") = vb::Variant(std::int32_t(0));
        for (const char* f : {"LCDate", "LSDate", "PDDate", "DryDate"}) rs->Fields(f) = vb::Variant(vb::Date());
        rs->Fields("DueDate") = vb::Variant(due);
        rs->Update();
    }
    frmGenericAniReport& open()
    {
        m_form = std::make_unique<frmGenericAniReport>();
        forms::Load(*m_form);
        return *m_form;
    }
    // The entry with the arguments every caller passes, the code and title given.
    void setUp(frmGenericAniReport& f, const QString& code, const QString& title = QString(),
               const vb::Variant& useDate = vb::Variant())
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        f.frmGenericAniReportSetUpParams(code, QStringLiteral("B"), today, today, QString(), useDate, 305, 600,
                                         QString(), 0, QString(), false, false, QString(), QString(), QString(),
                                         QString(), QString(), title);
    }
    QStringList column(forms::FlexGrid& grid, const QString& key)
    {
        const long col = vb::CLng(m_form->m_Reports->m_dicDef->Item(key));
        QStringList out;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
        return out;
    }

    // The ear tags of the animal rows in tag order, then the count of the
    // first total line (its cells stand in the grid's columns: the count in
    // the code column).
    QStringList animalsThenTotal(forms::FlexGrid& grid)
    {
        const QStringList tags = column(grid, QStringLiteral("EarTag"));
        const QStringList counts = column(grid, QStringLiteral("MgtCode"));
        QStringList animals, totals;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const int i = static_cast<int>(r - grid.FixedRows());
            if (grid.RowData(r) == 1) totals << counts.at(i);
            else animals << tags.at(i);
        }
        animals.sort();
        if (!totals.isEmpty()) animals << totals.first();
        return animals;
    }

    bool queryExists(const QString& name)
    {
        try {
            return db->QueryDefs()(name) != nullptr;
        } catch (const vb::Error&) {
            return false;
        }
    }

    std::unique_ptr<frmGenericAniReport> m_form;
    int m_ends = 0;
};

TEST_F(frmGenericAniReportTest, TheCodeSuffixIsSplitOffTheBareCode)
{
    struct Case {
        const char* code;
        const char* bare;
        const char* suffix;
        const char* tag;
    } cases[] = {
        {"HHA", "HHA", "", ""},
        {"HHAL", "HHA", "L", ""},
        {"HHAZ|FRM_VET_EMED", "HHA", "Z", "FRM_VET_EMED"},
        {"HHA|TAGGED", "HHA", "", "TAGGED"},
        {"STM_SMOV", "STM", "_SMOV", ""},
        {"JFTDS", "JFTD", "S", ""},
        {"HPSCC", "HPSCC", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_ends = 0;
        frmGenericAniReport& f = open();
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& notice) { forms::Unload(notice); });
        f.m_Reports->m_strRpt = QString::fromLatin1(c.code);
        f.m_strCallerTag.clear();
        f.m_Reports->m_strRptSuffix.clear();
        f.frmGenericAniReportSetUpParams(QString::fromLatin1(c.code), QStringLiteral("B"), vb::Variant(),
                                         vb::Variant(), QString(), vb::Variant(), 305, 600, QString(), 0, QString(),
                                         false, true);
        if (f.m_Reports) {
            EXPECT_EQ(f.m_Reports->m_strRpt, QString::fromLatin1(c.bare));
            EXPECT_EQ(f.m_Reports->m_strRptSuffix, QString::fromLatin1(c.suffix));
        }
        EXPECT_EQ(f.m_strCallerTag, QString::fromLatin1(c.tag));
        EXPECT_EQ(m_ends, 0);
        if (f.Loaded()) forms::Unload(f);
    }
}

TEST_F(frmGenericAniReportTest, JftdAloneKeepsTheSuffixItHad)
{
    frmGenericAniReport& f = open();
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& notice) { forms::Unload(notice); });
    f.m_Reports->m_strRptSuffix = QStringLiteral("S");
    f.frmGenericAniReportSetUpParams(QStringLiteral("JFTD"), QStringLiteral("B"), vb::Variant(), vb::Variant(),
                                     QString(), vb::Variant(), 305, 600, QString(), 0, QString(), false, true);
    EXPECT_EQ(f.m_Reports->m_strRpt, QStringLiteral("JFTD"));
    EXPECT_EQ(f.m_Reports->m_strRptSuffix, QStringLiteral("S"));
}

TEST_F(frmGenericAniReportTest, AnUnknownCodeEndsTheProgramThroughTheErrorBox)
{
    frmGenericAniReport& f = open();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    setUp(f, QStringLiteral("NOSUCH"));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("88001")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(
        QStringLiteral("GenericAniReport - SetUpParams | frmGenericAniReportSetUpParams")));
    EXPECT_EQ(m_ends, 1);
    EXPECT_FALSE(f.m_blnLoadInProgress);
}

TEST_F(frmGenericAniReportTest, AFertilityListRunsFromTheEntryIntoThePlainGrid)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"), QStringLiteral("  Not Served  "), vb::Variant(false));
    ASSERT_TRUE(f.Loaded());
    EXPECT_EQ(f.m_Reports->m_strRptTitle, QStringLiteral("Not Served"));
    EXPECT_TRUE(f.Caption().contains(QStringLiteral("Not Served")));
    EXPECT_EQ(f.chkUseDate->Value(), 0);
    EXPECT_FALSE(f.m_Reports->m_blnADOMode);
    EXPECT_TRUE(f.m_blnReportLoaded);
    EXPECT_FALSE(f.m_blnLoadInProgress);
    ASSERT_NE(f.tabRptView->SelectedItem(), nullptr);
    EXPECT_EQ(f.tabRptView->SelectedItem()->Key(), QStringLiteral("REPORT"));
    forms::FlexGrid& grid = *f.msgReport;
    EXPECT_TRUE(grid.Redraw());
    // Cows 1 and 2, then the total line.  (The sort goes through the list's
    // sort links, which pair the columns of the list's own layout.)
    EXPECT_EQ(animalsThenTotal(grid), (QStringList{"UK100001", "UK100002", "2 Cows"}));
    EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    EXPECT_EQ(f.ulvmsgReport->SortColumn(), QString::number(vb::CLng(f.m_Reports->m_dicDef->Item(QStringLiteral("MgtCode")))) + QStringLiteral(",ASC"));
    // The list removes the selection's base query once it has read its rows.
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC")));
    xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAniReport_FTNS.png"));

    // Nothing changed: no second run; a forced run runs again.
    EXPECT_FALSE(f.LoadData(false, false, false));
    EXPECT_TRUE(f.LoadData(true, false, false));
}

TEST_F(frmGenericAniReportTest, TheCalvingMonitorListsTheCowsDueInItsWindow)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("CALM"));
    ASSERT_TRUE(f.Loaded());
    f.txtEvent1->Text(QStringLiteral("10"));
    f.txtEvent2->Text(QStringLiteral("60"));
    // The due list, laid out from the run's data.
    auto dueList = [&] {
        f.m_Reports->FormatCalvingMonitor(f.m_varAnalysisCells, f.m_dtmGraphDates, f.m_lngParameter1,
                                          f.m_lngDrillDownPeriod, f.m_strDrillDownKind, QStringLiteral("DUEDETAIL"),
                                          true);
        QStringList ids;
        for (long r = f.msgReport->FixedRows(); r < f.msgReport->Rows(); ++r)
            ids << f.msgReport->TextMatrix(r, f.ColOf(QStringLiteral("LSID")));
        return ids;
    };
    ASSERT_TRUE(f.LoadData(true, false, false));
    EXPECT_EQ(dueList(), (QStringList{"3"}));   // the total row belongs to the list's own tab
    f.txtEvent2->Text(QStringLiteral("20"));
    ASSERT_TRUE(f.LoadData(true, false, false));
    // An empty window: one empty row and no total.
    EXPECT_EQ(dueList(), (QStringList{""}));
    EXPECT_TRUE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASETESTPC")));
}

TEST_F(frmGenericAniReportTest, AFailedRunLeavesTheScreenReadyForTheNext)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"));
    f.m_Reports->m_strRpt = QStringLiteral("SREL");
    try {
        f.LoadData(true, false, false);
        ADD_FAILURE() << "an unknown code raises";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 88001);
        EXPECT_EQ(e.source, QStringLiteral("frmGenericAniReport Load Data"));
        EXPECT_EQ(e.description, QStringLiteral("Unknown Report Type"));
    }
    EXPECT_FALSE(f.m_blnLoadInProgress);
    EXPECT_TRUE(f.msgReport->Redraw());
    EXPECT_FALSE(f.fraCalculating->Visible());
    // Through "Show Report" the error reaches the program's error box, and
    // the program goes on.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        f.chkUseDate->Value(f.chkUseDate->Value() == 1 ? 0 : 1);   // a changed criterion: the run goes ahead
        // "Show Report" serves the criteria tab.
        f.tabRptView->SelectedItem(f.tabRptView->Item(QStringLiteral("CRITERIA")));
        f.cmdCommit->Value(true);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("frmGenericAniReport Load Data")));
        EXPECT_EQ(m_ends, 0);
    }
    EXPECT_FALSE(f.m_blnLoadInProgress);
    f.m_Reports->m_strRpt = QStringLiteral("FTNS");
    EXPECT_TRUE(f.LoadData(true, true, false));
    EXPECT_FALSE(f.fraCalculating->Visible());
}

TEST_F(frmGenericAniReportTest, ARunWithNothingChangedLeavesTheLastRunsQueriesAndGrid)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"), QStringLiteral("Bulls & Cows"));
    const QString left = QStringLiteral("TEMP_IS_SELECT_BASETESTPC");
    db->CreateQueryDef(left, QStringLiteral("SELECT LSIDNo FROM Livestock"));
    const long rows = f.msgReport->Rows();
    EXPECT_FALSE(f.LoadData(false, false, false));
    EXPECT_TRUE(queryExists(left));
    EXPECT_EQ(f.msgReport->Rows(), rows);
    // A forced run clears the last run's temporary queries; after an
    // amended animal it shows the calculating notice though not asked to.
    xavora::g->g_strLastAmendedItem = QStringLiteral("LS2");
    EXPECT_TRUE(f.LoadData(true, false, false));
    EXPECT_FALSE(queryExists(left));
    EXPECT_EQ(f.lblAction->Caption(), QStringLiteral("Re-Calculating Report Data for Bulls && Cows"));
    EXPECT_FALSE(f.fraCalculating->Visible());
}

TEST_F(frmGenericAniReportTest, ARunInProgressRefusesASecond)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"));
    f.m_blnLoadInProgress = true;
    EXPECT_FALSE(f.LoadData(true, false, false));
    f.m_blnLoadInProgress = false;
    f.m_blnRunValidating = true;
    EXPECT_FALSE(f.LoadData(true, false, false));
}

TEST_F(frmGenericAniReportTest, CodesNotAvailableYetTellTheUserAndLeaveNothingOpen)
{
    for (const char* code : {"FTAT", "FUEX"}) {
        SCOPED_TRACE(code);
        frmGenericAniReport& f = open();
        forms::ScriptedDialogs dialogs;
        int notices = 0;
        dialogs.WhileModal([&](forms::Form& notice) {
            EXPECT_EQ(notice.Name(), QStringLiteral("frmNotYet"));
            ++notices;
            forms::Unload(notice);
        });
        setUp(f, QString::fromLatin1(code));
        // The unexpected events are laid from the engine's list, possibly
        // empty, and the fertility action table from the planned actions:
        // neither is a notice any more.
        EXPECT_EQ(notices, 0);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(m_ends, 0);
    }
}

TEST_F(frmGenericAniReportTest, TheVetsListWritesOnlyTheDayCountsThatChanged)
{
    frmGenericAniReport& f = open();
    f.m_Reports->m_strRpt = QStringLiteral("FTVA");
    f.m_Reports->m_strLSType = QStringLiteral("B");
    auto& pf = *xavora::pf;
    const std::pair<forms::TextBox*, const char*> boxes[] = {
        {f.txtVALPoNCFrom, "21"}, {f.txtVALPoNCTo, "35"}, {f.txtVALPrNCFrom, "15"},
        {f.txtVALPrNCTo, "60"},   {f.txtVALMedInLast, "16"}, {f.txtVALRemainOnRpt, "60"}};
    for (const auto& [box, text] : boxes) box->Text(QString::fromLatin1(text));
    f.SaveVetsActionListSettings(true);
    Run(QStringLiteral("DELETE FROM Parameters WHERE PRMName LIKE 'BM*'"));
    f.SaveVetsActionListSettings(false);
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMVtMeds")), QString()) << "nothing changed, nothing written";
    f.txtVALMedInLast->Text(QStringLiteral("30"));
    f.SaveVetsActionListSettings(false);
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMVtMeds")), QStringLiteral("30"));
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMPONC1")), QString());
    // A "Reporting Only" user runs the list with the typed counts but writes nothing.
    xavora::g->g_blnRPT = true;
    f.txtVALPoNCFrom->Text(QStringLiteral("25"));
    f.SaveVetsActionListSettings(false);
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMPONC1")), QString());
    EXPECT_EQ(f.m_strVALSettings[1], QStringLiteral("25"));
}

TEST_F(frmGenericAniReportTest, TheEventsDiaryConditionQuotesItsCodes)
{
    QString group = QStringLiteral("4"), fixed = QStringLiteral("Z' OR '1'='1"), type = QStringLiteral("ZI");
    EXPECT_EQ(frmGenericAniReport::EventFilterText(QStringLiteral("OR"), group, fixed, type),
              QStringLiteral(" deadstock.DSGroup = 4 OR deadstock.DSFixed = 'Z'' OR ''1''=''1' "
                             "OR deadstock.DSIDType = 'ZI' "));
    EXPECT_TRUE(group.isEmpty() && fixed.isEmpty() && type.isEmpty());
    QString g2 = QStringLiteral("4"), f2 = QStringLiteral("Z"), t2;
    EXPECT_EQ(frmGenericAniReport::EventFilterText(QString(), g2, f2, t2), QString());
    EXPECT_EQ(f2, QStringLiteral("Z")) << "no joining word: the values are passed apart";
    QString bad = QStringLiteral("4 OR 1=1"), none1, none2;
    EXPECT_THROW(frmGenericAniReport::EventFilterText(QStringLiteral("AND"), bad, none1, none2), vb::Error);
}

// An item chosen in a drop-down list box: its arrow clicked, the item's
// name typed into the list that opens, Return.
void ChooseInTheDropDownList(forms::ComboBox& combo, const QString& item)
{
    QWidget* box = combo.widget();
    EXPECT_TRUE(xavtest::Click(box, QPoint(box->width() - 6, box->height() / 2)));
    if (QWidget* list = QApplication::activePopupWidget()) {
        QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
        QTest::keyClicks(keys, item);
        QTest::keyClick(keys, Qt::Key_Return);
    } else {
        ADD_FAILURE() << "the list does not open";
    }
    QCoreApplication::processEvents();
    QStringList items;
    for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
    EXPECT_EQ(combo.Text(), item) << items.join(QLatin1Char('|')).toStdString();
}

// The events diary opened from the main screen by its button.
frmGenericAniReport* OpenTheDiary(frmIntro& intro)
{
    {
        forms::ScriptedDialogs dialogs;
        EXPECT_TRUE(xavtest::Click(intro.cmdEvents));
    }
    for (forms::Form* f : forms::Form::Forms())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(f); r && r->isVisible() && r->m_Reports->m_strRpt == QLatin1String("EMED"))
            return r;
    ADD_FAILURE() << "the diary opens";
    return nullptr;
}

// The diary's headings show whole over a list of no events (none in the
// last six weeks), as over a list of some.
TEST_F(frmGenericAniReportTest, TheEventsDiaryShowsItsHeadingsWholeOverAnEmptyList)
{
    xavora::g->g_dtmToday = vb::DateSerial(2026, 6, 1);
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    frmGenericAniReport* diary = OpenTheDiary(*intro);
    ASSERT_NE(diary, nullptr);
    forms::FlexGrid& list = *diary->flexReport;
    EXPECT_TRUE(diary->m_Reports->m_strTotalLine.contains(QStringLiteral("\t0 Events Listed")))
        << diary->m_Reports->m_strTotalLine.toStdString();
    for (const QString& cut : xavtest::GridTextsCut(list)) ADD_FAILURE() << cut.toStdString();
    // (The main screen takes an activation within a fifth of a second of
    // its last one for a window system's repeat and stops the program: a
    // user's close comes later.)
    QTest::qWait(250);
    forms::Unload(*diary);
}

// Escape closes the diary from its event list, where the focus is as it
// opens, as from any box but a combo's.
TEST_F(frmGenericAniReportTest, EscapeClosesTheDiaryFromItsEventList)
{
    xavora::g->g_dtmToday = vb::DateSerial(2026, 6, 1);
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    QPointer<frmGenericAniReport> diary = OpenTheDiary(*intro);
    ASSERT_TRUE(diary);
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(diary->flexReport->widget() == focus || diary->flexReport->widget()->isAncestorOf(focus))
        << "the diary opens on its list: " << xavtest::WidgetName(focus);
    QTest::qWait(250);   // (the main screen's activation is not repeated within a fifth of a second)
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!diary || !diary->Loaded()) << "Escape presses Exit";
    if (diary && diary->Loaded()) forms::Unload(*diary);
}

// "Print Notes" on the herd health analysis that the diary opened shows the
// notes' preview while the analysis waits hidden behind it; closing the
// preview brings the analysis back, and the diary lets it go only when the
// analysis itself is closed.
TEST_F(frmGenericAniReportTest, PrintNotesOnTheDiarysAnalysisPreviewsAndClosingThePreviewBringsTheAnalysisBack)
{
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    frmGenericAniReport* diary = OpenTheDiary(*intro);
    ASSERT_NE(diary, nullptr);
    ChooseInTheDropDownList(*diary->cboPMBCriteria1, QStringLiteral("Mastitis"));
    ASSERT_TRUE(diary->cmdCommit->Enabled()) << "the analysis can be asked for";
    QPointer<frmGenericAniReport> analysis;
    bool previewShown = false, analysisBack = false, pressed = false;
    // Once the press has gone its way (the analysis's modal show has
    // returned): the preview is on the screen, the analysis hidden but kept;
    // the user then closes the preview by its close box.
    std::function<void()> lookAtThePreview = [&] {
        if (!pressed) {
            QTimer::singleShot(10, lookAtThePreview);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<forms::Form*>(w);
                form && form->isVisible() && form->Name() == QLatin1String("rptVetNotes")) {
                previewShown = analysis && analysis->Loaded() && !analysis->isVisible();
                form->close();
            }
    };
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& f) {
        analysis = dynamic_cast<frmGenericAniReport*>(&f);
        ASSERT_TRUE(analysis);
        EXPECT_EQ(analysis->m_Reports->m_strRpt, QStringLiteral("HHA"));
        QTimer::singleShot(0, lookAtThePreview);
        EXPECT_TRUE(xavtest::Click(analysis->cmdPrintNotes));
        pressed = true;
    });
    dialogs.WhileModal([&](forms::Form& f) {
        analysisBack = analysis && &f == analysis.data() && f.isVisible();
        xavtest::Click(analysis->cmdAbandon);
    });
    ASSERT_TRUE(xavtest::Click(diary->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_TRUE(previewShown) << "the notes' preview shows while the analysis waits";
    EXPECT_TRUE(analysisBack) << "closing the preview brings the analysis back";
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(analysis.isNull()) << "closed, the analysis goes";
    EXPECT_TRUE(diary->isVisible() && diary->isEnabled());
    for (const auto& r : dialogs.Asked())
        if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << "asked: " << r.prompt.toStdString();
    // (As above: the main screen's activation is not repeated within a
    // fifth of a second.)
    QTest::qWait(250);
    forms::Unload(*diary);
}

namespace {

// The diary at a real display, its analysis and the analysis's preview each
// in a real modal loop or window of their own, the preview closed as the
// user closes it.
class DiaryAtADisplay : public frmGenericAniReportTest {
protected:
    enum class Close { ByTheTitleBarAtOnce, ByTheTitleBarLater, ByEscape };
    static forms::Form* Shown(const char* name, const QWidget* other = nullptr)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<forms::Form*>(w);
                f && f != other && f->Loaded() && f->isVisible() && f->Name() == QLatin1String(name))
                return f;
        return nullptr;
    }
    // The reports the notes kept are written for.
    QStringList notesKept()
    {
        QStringList reports;
        jet::Database* notes = ulvshared::G().DBDll.get();
        if (!notes) return {QStringLiteral("no notes data set")};
        auto rs = notes->OpenRecordset(QStringLiteral("SELECT XavNReport FROM XavNotes WHERE XavNSStatus <> 3"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) reports << rs->Fields(QStringLiteral("XavNReport")).Value().ToString();
        reports.sort();
        return reports;
    }
    // The diary's "Show Report" opens the analysis, whose "Print Notes"
    // shows the notes' preview; the preview is closed as `how` says.  The
    // analysis must come back to the screen, working: its Exit closes it.
    void printTheAnalysisNotesAndClose(frmGenericAniReport& diary, Close how)
    {
        QPointer<frmGenericAniReport> analysis;
        QPointer<forms::Form> preview;
        QElapsedTimer clock, waited;
        int step = 0;
        bool back = false;
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (waited.elapsed() > 8000) {
                ADD_FAILURE() << "stuck at step " << step << ": the analysis "
                              << (analysis ? (analysis->isVisible() ? "shown" : "hidden") : "not found")
                              << (analysis && xavtest::MappedByTheXServer(*analysis) ? ", mapped" : ", not mapped")
                              << (analysis && analysis->isActiveWindow() ? ", active" : ", not active") << "; active: "
                              << xavtest::WidgetName(QApplication::activeWindow());
                driver.stop();
                if (preview) forms::Unload(*preview);
                if (analysis) forms::Unload(*analysis);
                return;
            }
            switch (step) {
            case 0:   // the analysis up, in its modal loop
                analysis = dynamic_cast<frmGenericAniReport*>(Shown("frmGenericAniReport", &diary));
                if (!analysis || !analysis->isActiveWindow() || !xavtest::MappedByTheXServer(*analysis)) return;
                EXPECT_EQ(forms::windowsystem::StandsOver(*analysis), static_cast<unsigned long>(diary.winId()))
                    << "the window manager keeps the analysis over the diary";
                clock.start();
                EXPECT_TRUE(xavtest::Click(analysis->cmdPrintNotes));
                step = 1;
                return;
            case 1:   // the preview framed by the window manager, then closed
                preview = Shown("rptVetNotes");
                if (!preview || !xavtest::MappedByTheXServer(*preview) || preview->windowHandle()->frameMargins().isNull())
                    return;
                if (how == Close::ByTheTitleBarLater && clock.elapsed() < 1500) return;
                if (how == Close::ByEscape) {
                    if (!preview->isActiveWindow()) return;
                    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : preview.data();
                    QTest::keyClick(keys, Qt::Key_Escape);
                } else {
                    EXPECT_TRUE(xavtest::AskTheWindowManagerToClose(*preview));
                }
                step = 2;
                return;
            case 2:   // the analysis back on the screen, and the window the keys go to
                if (preview && preview->isVisible()) return;
                if (!analysis || !analysis->isVisible() || !xavtest::MappedByTheXServer(*analysis) ||
                    !analysis->isActiveWindow())
                    return;
                back = true;
                EXPECT_TRUE(xavtest::WholeOnTheScreen(*analysis)) << analysis->frameGeometry().y() << "+"
                                                                  << analysis->frameGeometry().height();
                EXPECT_TRUE(xavtest::Click(analysis->cmdAbandon));
                step = 3;
                return;
            default:
                driver.stop();
            }
        });
        waited.start();
        driver.start();
        ASSERT_TRUE(xavtest::Click(diary.cmdCommit));
        driver.stop();
        EXPECT_TRUE(back) << "the analysis comes back shown";
        EXPECT_TRUE(analysis.isNull()) << "the analysis's Exit closes it";
        EXPECT_FALSE(Shown("rptVetNotes")) << "the preview is gone";
    }
    // Alt+N, where the keys go, adds a note in the note editor it opens.
    void addANote(const QString& text)
    {
        bool saved = false;
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* pad = dynamic_cast<frmNotepad*>(Shown("frmNotepad"));
            if (!pad || !pad->isActiveWindow()) return;
            driver.stop();
            EXPECT_TRUE(xavtest::Click(pad->cboOperatorName));
            xavtest::Type(pad->cboOperatorName, QStringLiteral("Jo Vet"));
            EXPECT_TRUE(xavtest::Click(pad->rtbNoteContents));
            xavtest::Type(pad->rtbNoteContents, text);
            saved = xavtest::Click(pad->cmdSave);
        });
        driver.start();
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(keys, nullptr) << "a window takes the keys";
        QTest::keyClick(keys, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return saved && !Shown("frmNotepad"); }, 5000)) << "the note editor opens and saves";
        driver.stop();
        if (QWidget* pad = Shown("frmNotepad")) forms::Unload(*dynamic_cast<forms::Form*>(pad));
    }
};

} // namespace

// The diary's analysis prints its notes; however its preview is closed (the
// window manager's close at once or after a moment, or Escape) the analysis
// comes back on the screen and works, and the diary then takes the clicks
// and keys: a note added by Alt+N is the diary's, and Exit closes it.
TEST_F(DiaryAtADisplay, ThePreviewOfTheAnalysisNotesClosedAnyWayGivesBackTheAnalysisAndTheDiary)
{
    if (!xavtest::AtAnXDisplay()) GTEST_SKIP() << "a window manager's close is asked only at a display";
    xavora::g->g_ProgConFlag(2);   // as the program starts: its notes are edited in the program itself
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    // (The main screen takes an activation within a fifth of a second of its
    // first for a window system's repeat: a user's road comes later.)
    QTest::qWait(250);
    QPointer<frmGenericAniReport> diary = OpenTheDiary(*intro);
    ASSERT_TRUE(diary);
    ChooseInTheDropDownList(*diary->cboPMBCriteria1, QStringLiteral("Mastitis"));
    const QStringList before = notesKept();
    QStringList expected = before;
    int i = 0;
    for (Close how : {Close::ByTheTitleBarAtOnce, Close::ByTheTitleBarLater, Close::ByEscape}) {
        SCOPED_TRACE(::testing::Message() << "close " << static_cast<int>(how));
        printTheAnalysisNotesAndClose(*diary, how);
        if (HasFatalFailure()) break;
        ASSERT_TRUE(diary && diary->isVisible() && diary->isEnabled());
        ASSERT_TRUE(xavtest::WaitUntilActive(*diary)) << "the diary is the window the keys go to";
        addANote(QStringLiteral("Cow 3 to see, %1").arg(++i));
        expected << QStringLiteral("EMED");
        EXPECT_EQ(notesKept(), expected) << "the note is the diary's";
    }
    ASSERT_TRUE(diary);
    QTest::qWait(250);   // (the main screen's activation is not repeated within a fifth of a second)
    EXPECT_TRUE(xavtest::Click(diary->cmdAbandon));
    EXPECT_TRUE(QTest::qWaitFor([&] { return diary.isNull() || !diary->Loaded(); }, 2000)) << "Exit closes the diary";
    if (diary && diary->Loaded()) forms::Unload(*diary);
}

TEST_F(frmGenericAniReportTest, TheReportGroupListShowsItsCountsAndTakesRoomBesideMostCodes)
{
    auto& g = *xavora::g;
    g.g_iAnisInGroupA = 3;
    g.g_iAnisInGroupC = 1;
    frmGenericAniReport& f = open();
    f.m_Reports->m_strRpt = QStringLiteral("CALM");
    f.doVetSetup();
    EXPECT_FALSE(f.lvPMBCriteriaGrp->Visible());
    ASSERT_EQ(f.lvPMBCriteriaGrp->ListItems().Count(), 3);
    EXPECT_EQ(f.lvPMBCriteriaGrp->ListItems().Item(1)->Text(), QStringLiteral("Report Group 'A' (3)"));
    EXPECT_EQ(f.lvPMBCriteriaGrp->ListItems().Item(3)->Key(), QStringLiteral("C"));
    const double top = f.fraRptGridHolder->Top();
    const double height = f.fraPembleCriteria->Height();
    f.m_Reports->m_strRpt = QStringLiteral("FTNS");
    f.doVetSetup();
    EXPECT_TRUE(f.lvPMBCriteriaGrp->Visible());
    EXPECT_EQ(f.m_lngGroupStripShift, std::lround(height / 2));
    EXPECT_DOUBLE_EQ(f.fraPembleCriteria->Height(), height + f.m_lngGroupStripShift);
    EXPECT_DOUBLE_EQ(f.fraRptGridHolder->Top(), top + f.m_lngGroupStripShift);
    EXPECT_EQ(f.lvPMBCriteriaGrp->ListItems().Count(), 3);
    // A second set-up of the same screen leaves the grids where they are.
    f.doVetSetup();
    EXPECT_DOUBLE_EQ(f.fraRptGridHolder->Top(), top + f.m_lngGroupStripShift);
    EXPECT_DOUBLE_EQ(f.fraPembleCriteria->Height(), height + f.m_lngGroupStripShift);
}

TEST_F(frmGenericAniReportTest, AnAmendedItemRunsTheReportAgainOnce)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"));
    xavora::g->g_strLastAmendedItem = QStringLiteral("LS1");
    f.Activate();
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAniReport"));
    EXPECT_FALSE(f.fraCalculating->Visible());
}

TEST_F(frmGenericAniReportTest, ClosingReleasesTheReportDataAndRemembersAReconciliation)
{
    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"));
    auto data = f.m_Reports->m_rsRptData;
    ASSERT_TRUE(data);
    f.m_Reports->m_strRpt = QStringLiteral("LREC");
    f.cmdAbandon->Value(true);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAniReport-LREC"));
    EXPECT_THROW(data->MoveFirst(), vb::Error) << "the report data is closed";
    EXPECT_EQ(f.m_Reports, nullptr);
}

TEST_F(frmGenericAniReportTest, ClosingTheFertilityIndicesScreenSavesItsThreeSettings)
{
    auto& pf = *xavora::pf;
    frmGenericAniReport& f = open();
    f.m_Reports->m_strRpt = QStringLiteral("FTNS");
    pf.Add_Amend_Parameter_Field(QStringLiteral("BMFIICRate"), QStringLiteral("100"));
    f.txtEvent3->Text(QStringLiteral("90"));
    forms::Unload(f);
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMFIICRate")), QStringLiteral("100")) << "only FIND saves";
    frmGenericAniReport& again = open();
    again.m_Reports->m_strRpt = QStringLiteral("FIND");
    again.dtpEvent2->Value(vb::Variant(vb::DateSerial(2024, 8, 1)));
    again.txtEvent2->Text(QStringLiteral("45"));
    again.txtEvent3->Text(QStringLiteral("90"));
    forms::Unload(again);
    EXPECT_EQ(vb::CDate(vb::Variant(pf.GetParameterField(QStringLiteral("BMFISeasonStart")))).serial,
              vb::DateSerial(2024, 8, 1).serial);
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMFIServiceHold")), QStringLiteral("45"));
    EXPECT_EQ(pf.GetParameterField(QStringLiteral("BMFIICRate")), QStringLiteral("90"));
}

// ---- The whole road: the entry lays out the criteria panel, the run selects
// through the criteria, the engine or the builder fills the grid, the totals
// stay last, and only a changed criterion runs again.

TEST_F(frmGenericAniReportTest, AFertilityListSelectsThroughItsCriteriaPanelAndRerunsOnlyWhenOneChanges)
{
    // A bull not served either: the list's own sex choice leaves him out.
    animal(4, "UK100004", "4");
    Run(QStringLiteral("UPDATE Livestock SET LSSex = 'M' WHERE LSIDNo = 4"));
    fertility(4, "UK100004", "4", vb::Date());
    xavora::g->g_dicNotServed->Add(4, std::int16_t(0));

    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTNS"), QString(), vb::Variant(false));
    ASSERT_TRUE(f.Loaded());
    // The panel as the fertility lists' set-up lays it.
    EXPECT_EQ(f.cboSex->Text(), QStringLiteral("Female"));
    EXPECT_EQ(f.cboLactNo->Text(), QStringLiteral("ANY"));
    EXPECT_EQ(f.cboStatus->Text(), QStringLiteral("Alive"));
    EXPECT_FALSE(f.dtpFrom->Enabled()) << "the date pickers follow the unticked box";
    f.tabRptView->SelectedItem(f.tabRptView->Item(QStringLiteral("CRITERIA")));
    EXPECT_TRUE(f.fraRptCriteria->Visible());
    xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAniReport_FTNS_criteria.png"));
    f.tabRptView->SelectedItem(f.tabRptView->Item(QStringLiteral("REPORT")));
    EXPECT_FALSE(f.fraRptCriteria->Visible());
    forms::FlexGrid& grid = *f.msgReport;
    EXPECT_EQ(animalsThenTotal(grid), (QStringList{"UK100001", "UK100002", "2 Cows"}));
    // Header clicks sort the cows; the total line stays last, once.
    for (const char* order : {",DESC", ",ASC"}) {
        f.ulvmsgReport->SortColumn(QString::number(vb::CLng(f.m_Reports->m_dicDef->Item(QStringLiteral("T01")))) +
                                   QLatin1String(order));
        EXPECT_EQ(animalsThenTotal(grid), (QStringList{"UK100001", "UK100002", "2 Cows"}));
        EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    }

    // Nothing changed: showing the report again runs nothing.
    f.cmdCommit_Click();
    EXPECT_FALSE(f.LoadData(false, false, false));
    // Any status: the run goes ahead (the bull stays out), then rests again.
    f.cboStatus->Text(QStringLiteral("ANY"));
    EXPECT_TRUE(f.LoadData(false, false, false));
    EXPECT_EQ(animalsThenTotal(grid), (QStringList{"UK100001", "UK100002", "2 Cows"}));
    EXPECT_FALSE(column(grid, QStringLiteral("T01")).contains(QStringLiteral("UK100004")));
    EXPECT_FALSE(f.LoadData(false, false, false));
}

TEST_F(frmGenericAniReportTest, TheVetsListRunsFromItsTabThroughTheEngineWithItsTotalLast)
{
    // Cow 1 has a vet action waiting.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed, DSLTypeUse) "
                       "VALUES ('ZZ', 9002, 'Vet Action Required', '2', 'B')"));
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDesc, "
                       "UseChecked) VALUES ('ZZ', 9002, 'B1', 1, 'U', #2024-05-30#, 'Check feet', False)"));

    frmGenericAniReport& f = open();
    setUp(f, QStringLiteral("FTVA"));
    ASSERT_TRUE(f.Loaded());
    EXPECT_TRUE(f.m_Reports->m_blnADOMode);
    EXPECT_EQ(f.m_Reports->m_strRptTitle, QStringLiteral("Vets Action List"));
    EXPECT_TRUE(f.fraVAL->Visible());
    EXPECT_EQ(f.txtVALNSB->Text(), xavora::pf->GetParameterField(QStringLiteral("BMFRNSB1")));
    ASSERT_NE(f.tabRptView->SelectedItem(), nullptr);
    EXPECT_EQ(f.tabRptView->SelectedItem()->Key(), QStringLiteral("REPORT"));
    forms::FlexGrid& grid = *f.flexReport;
    EXPECT_TRUE(column(grid, QStringLiteral("Basis")).contains(QStringLiteral("VA")));
    EXPECT_TRUE(column(grid, QStringLiteral("LSIDNo")).contains(QStringLiteral("1")));
    EXPECT_TRUE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASETESTPC")));
    xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAniReport_FTVA.png"));
    // The list's own total line closes it, once, whatever lays it again.
    auto totalLast = [&] {
        long totals = 0;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) totals += grid.RowData(r) == 1;
        const long code = vb::CLng(f.m_Reports->m_dicDef->Item(QStringLiteral("LSMgtCode")));
        return totals == 1 && grid.RowData(grid.Rows() - 1) == 1 &&
               grid.TextMatrix(grid.Rows() - 1, code) == f.m_Reports->m_strTotalLine.split(u'\t').value(code) &&
               !grid.TextMatrix(grid.Rows() - 1, code).isEmpty();
    };
    EXPECT_TRUE(totalLast());
    // A display option only lays the list again.
    f.chkVALDetailed->Value(1);
    EXPECT_TRUE(f.LoadData(false, false, false));
    EXPECT_TRUE(totalLast());
    f.chkVALDetailed->Value(0);
    EXPECT_TRUE(f.LoadData(false, false, false));
    // A header click keeps it last, once.
    f.ulvflexReport->SortColumn(QString::number(vb::CLng(f.m_Reports->m_dicDef->Item(QStringLiteral("LSMgtCode")))) +
                                QStringLiteral(",DESC"));
    EXPECT_TRUE(totalLast());
    f.ulvflexReport->SortColumn(QString::number(vb::CLng(f.m_Reports->m_dicDef->Item(QStringLiteral("DiM")))));
    EXPECT_TRUE(totalLast());

    // Nothing changed: no run; a changed day count runs and is saved.
    EXPECT_FALSE(f.LoadData(false, false, false));
    f.txtVALMedInLast->Text(QStringLiteral("30"));
    EXPECT_TRUE(f.LoadData(false, false, false));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("BMVtMeds")), QStringLiteral("30"));
}

} // namespace
