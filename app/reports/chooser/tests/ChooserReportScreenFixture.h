#pragma once
// A scenario's data set opened as the program opens it, the report chooser
// over it and the report screen a user opens from the chooser by mouse, with
// message boxes answered OK and recorded (modal forms closed at once) and the
// program's end counted instead of happening; a pop-up menu gets the item
// the test names.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/startup/VarSet.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/tests/WindowManager.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace xavtest {

// What the report screen lays over another by design: the CuSum's marker, a
// bar 2 px wide, stands over the middle column of the grid it marks.
inline const std::vector<IntendedOverlap>& ReportScreenOverlays()
{
    static const std::vector<IntendedOverlap> overlays{
        {"frmGenericAniReport", "flexReport", "picSplitter", "the CuSum's middle marker", 2}};
    return overlays;
}

class ChooserReportScreenTest : public ScenarioDataSet {
protected:
    // The scenario's data set, as the chooser's report tests run on it: a
    // vet's level of 1, "B1" the first cattle type, the program's flavour as
    // its start-up sets it (the animal selection limits a report to its
    // ticked report groups in it), and the fertility settings and whole-herd
    // fertility run the program's opening of a data set gives it (the lists
    // of cows calved and due, the due dates).
    void MakeChooserDataSet(const char* scenario, const QString& fileName)
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(scenario, fileName));
        ulvanimals::g = xavora::g;
        // The data set's own options, as its opening reads them: the days or
        // months view, the currency, the sheep's sexes, the year ends (the
        // data set's with the accounts, else every date in this year); the
        // fertility lists of an earlier data set go.
        VarSet::SetMainVariables();
        VarSet::LoadSheepSexDictionary();
        VarSet::SetYearEndDates(false);
        flavour = xavora::g->conXavora;
        xavora::g->g_ProgConFlag(2);
        xavora::g->g_intBMLevel = 1;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        VarSet::LoadPredictDueDays();
        VarSet::LoadGestationDays();
        VarSet::LoadFertilityDefaultDays();
        VarSet::LoadFertilityHeadings();
        Xav_Functions_Vorlen::BuildDaysOnFarmData(xavora::g_strFirstBovineType);
        frmReportTest::g_strAreaState.clear();
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            if (r.kind == forms::DialogKind::ModalForm && r.form) forms::Unload(*r.form);
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            // A pop-up menu: the item of that caption chosen (none, the
            // menu left, when the test names none).
            if (r.kind == forms::DialogKind::PopupMenu) a.text = menuChoice;
            return a;
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        if (frmGenericAniReport* r = report()) forms::Unload(*r);
        if (chooser && chooser->Loaded()) forms::Unload(*chooser);
        chooser.reset();
        // The screens unloaded go now, before the next test shows its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        if (xavora::g && flavour) xavora::g->conXavora = *flavour;
        ScenarioDataSet::TearDown();
    }
    frmReportTest& openChooser()
    {
        chooser = std::make_unique<frmReportTest>();
        forms::Load(*chooser);
        chooser->frmReportTestSetUpParams(QStringLiteral("RPT"));
        chooser->Move(0, 0, chooser->Width(), chooser->Height());
        chooser->Show(forms::vbModeless);
        WaitUntilActive(*chooser);
        return *chooser;
    }
    static frmGenericAniReport* report()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) return r;
        return nullptr;
    }
    // The chooser's group and report chosen by mouse, then its run (or
    // criteria) button pressed: the report screen it opens, made 1280 by
    // 1000 pixels.
    frmGenericAniReport* runFrom(const QString& group, const QString& code, bool criteria = false)
    {
        frmReportTest& f = openChooser();
        EXPECT_TRUE(ClickNode(*f.tvTreeView, group));
        EXPECT_TRUE(ClickListItem(*f.lvListView, code));
        EXPECT_TRUE(Click(criteria ? f.cmdReportCriteria : f.cmdGoReport));
        frmGenericAniReport* r = report();
        EXPECT_NE(r, nullptr) << shown.join('|').toStdString();
        if (r) {
            // At a display the screen is moved once the window manager has
            // framed it, as a user can only then: moved in between, the
            // window manager may frame it round the place asked, the frame
            // above and left of the screen's corner.
            if (AtAnXDisplay())
                EXPECT_TRUE(QTest::qWaitFor(
                    [r] { return r->windowHandle() && !r->windowHandle()->frameMargins().isNull(); }, 5000))
                    << "the window manager frames the report screen";
            r->Move(0, 0, 1280 * 15, 1000 * 15);
            QCoreApplication::processEvents();
        }
        return r;
    }
    // The box's item chosen by the arrow keys, as a user steps to it, and the
    // box left by the Tab key.
    static void chooseAndLeave(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(Click(box));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up})
            for (int i = 0; i < 40 && box->Text() != text; ++i) Press(box->widget(), key);
        ASSERT_EQ(box->Text(), text);
        Press(box->widget(), Qt::Key_Tab);
    }
    // The key of the view tab selected, empty when none is.
    static QString selectedTab(frmGenericAniReport& r)
    {
        return r.tabRptView->SelectedItem() ? r.tabRptView->SelectedItem()->Key() : QString();
    }
    // The layout check over the screen, then its picture kept.
    static void lookAt(frmGenericAniReport& r, const QString& picture)
    {
        for (const QString& f : LayoutFaults(r)) ADD_FAILURE() << f.toStdString();
        KeepScreenshot(r, picture);
    }
    // The grid column of a key of the report's column map.
    static long col(frmGenericAniReport& r, const char* key)
    {
        return vb::CLng(r.m_Reports->m_dicDef->Item(QString::fromLatin1(key)));
    }
    // The trimmed texts of a grid's shown, non-empty cells of one row,
    // joined by "|".
    static QString shownRow(const forms::FlexGrid& g, long row)
    {
        QStringList cells;
        for (long c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0 && !g.TextMatrix(row, c).trimmed().isEmpty()) cells << g.TextMatrix(row, c).trimmed();
        return cells.join('|');
    }

    // What the screen shows: the texts of its shown grids and the data of
    // its shown charts.
    static QString shownFigures(frmGenericAniReport& r)
    {
        QStringList out;
        for (forms::FlexGrid* g : {r.msgReport, r.flexReport})
            if (g && g->Visible())
                for (long row = 0; row < g->Rows(); ++row) out << shownRow(*g, row);
        for (chart::MSChart* c : {r.graReport, r.graReport1})
            if (c && c->Visible())
                for (const auto& row : c->ChartData()) {
                    QStringList cells;
                    for (const vb::Variant& v : row) cells << vb::NzStr(v);
                    out << cells.join(u',');
                }
        return out.join(u'\n');
    }

    std::unique_ptr<frmReportTest> chooser;
    std::optional<std::int16_t> flavour;
    QStringList shown;
    QString menuChoice;
    int ends = 0;
};

} // namespace xavtest
