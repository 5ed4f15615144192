// The report screen's "&Print Preview": a list report previewed to its last
// page, codes without a print, the first vet note on the heading, the
// embedded viewer of summaries and the Johne's PDF written to "SPOOL".
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/reports/output/designers/rptGraph.h"
#include "app/reports/output/designers/rptVetNotes.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TextBox.h"
#include "app/tests/RealInput.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Previews are forms too, so the tests find them by name in the list of open forms and read the
// designer's state from there. The shown list holds the messages put to the user.
class PrintPreviewTest : public xavtest::ReportScreenFixture {
protected:
    void TearDown() override
    {
        // Walks a copy of the list, because unloading a form may change the list of open forms
        // under the loop. Previews go first, while the screen they return to still exists.
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (f->Name().startsWith(QLatin1String("rpt")) && f->Loaded()) forms::Unload(*f);
        // The note to print is a program-wide value. Left set, it could reach the heading of a
        // report printed by the next test.
        xavora::g->g_vntVetNoteToPrint = vb::Variant();
        ReportScreenFixture::TearDown();
    }
    // The preview of that designer open now, or nullptr.
    static rptGenericGridDesigner* OpenPreview(const char* name)
    {
        // A form of that name which is not a grid designer also gives nullptr, through the cast.
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String(name) && f->Loaded()) return dynamic_cast<rptGenericGridDesigner*>(f);
        return nullptr;
    }
    // A list of rows tags "UK1000001" on: one heading row and four columns,
    // the report object's column map naming two of them.
    void FillList(long rows)
    {
        forms::FlexGrid& g = *form->msgReport;
        g.Cols(4);
        // One row more than the animals, for the heading in row 0.
        g.Rows(rows + 1);
        g.FixedRows(1);
        const char* heads[] = {"Tag", "Name", "Calved", "Days"};
        for (long c = 0; c < 4; ++c) {
            g.TextMatrix(0, c, QString::fromLatin1(heads[c]));
            g.ColWidth(c, 1200);
        }
        for (long r = 1; r <= rows; ++r) {
            // The tags have equal length for the row counts used here, so searching for one tag
            // cannot match the start of a longer one. Row 90 becomes UK1000090.
            g.TextMatrix(r, 0, QStringLiteral("UK%1").arg(1000000 + r));
            g.TextMatrix(r, 1, QStringLiteral("Cow %1").arg(r));
            g.TextMatrix(r, 2, QStringLiteral("01/02/2021"));
            g.TextMatrix(r, 3, QString::number(r));
        }
        // A reference to the report's own pointer: assigning it replaces the map the print reads,
        // not a local copy.
        auto& map = form->m_Reports->m_dicDef;
        map = std::make_shared<vb::Dictionary>();
        // The map leads from a field name to a grid column counted from 0. The key is "CalvedDate"
        // although the heading says "Calved", so width changes are found through this map and not
        // through the heading text.
        map->SetItem(QStringLiteral("Name"), 1);
        map->SetItem(QStringLiteral("CalvedDate"), 2);
    }
    // An override cursor still in place after a print would mean the busy pointer was not put
    // back, so tests check this on failing prints as well as good ones.
    static bool hourglass() { return QApplication::overrideCursor() != nullptr; }
    // The list of cows not served, titled and of so many rows, printed by a
    // real click on its Print button.
    void PrintTheList(const QString& title, int rows)
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        // The set-up comes first, so that the title and rows put in below are the ones that get
        // printed.
        form->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString());
        form->m_Reports->m_strRptTitle = title;
        FillList(rows);
        // The grid was filled by hand and no report was run, so the button is enabled by hand as
        // well.
        form->cmdPrint->Enabled(true);
        form->show();
        // Lets the window be laid out and shown before a real click is aimed at the button.
        QApplication::processEvents();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(xavtest::Click(form->cmdPrint));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(PrintPreviewTest, AListReportIsPreviewedToItsLastPage)
{
    // Ninety rows are meant to run past one page, which the page count check below confirms.
    ASSERT_NO_FATAL_FAILURE(PrintTheList(QStringLiteral("Cows Not Served"), 90));

    rptGenericGridDesigner* preview = OpenPreview("rptGenericReport");
    ASSERT_NE(preview, nullptr) << "the fertility lists print through the plain grid designer";
    EXPECT_EQ(preview->HeaderLines().value(0), QStringLiteral("Cows Not Served"));
    EXPECT_EQ(preview->OrientationCode(), 2) << "landscape";
    // One entry for each grid column. The column map puts Name at 1 and CalvedDate at 2, hence
    // 1000 in the second place and -150 in the third; the two unmapped columns stay at 0.
    EXPECT_EQ(preview->WidthAdjust(), QStringLiteral("0,1000,-150,0")) << "Name widened, the calving date narrowed";
    EXPECT_EQ(preview->FormToReturnTo(), QStringLiteral("frmGenericAniReport"));
    EXPECT_TRUE(form->Visible()) << "the list's screen stays in view";
    EXPECT_FALSE(hourglass());

    report::ReportPreview* pages = preview->Preview();
    ASSERT_NE(pages, nullptr);
    // With a single page the last page would also be the first, and the check that the first row
    // is absent could not hold.
    ASSERT_GE(pages->PageCount(), 2);
    preview->ClickTool(report::ptLastPage);
    EXPECT_EQ(pages->CurrentPage(), pages->PageCount());
    const QString dump = preview->Report().dump();
    // Cuts the dump from the final mention of the last page number to its end, leaving the text of
    // that page to search.
    const QString last = dump.mid(dump.lastIndexOf(QStringLiteral("Page %1").arg(pages->PageCount())));
    EXPECT_TRUE(last.contains(QStringLiteral("UK1000090"))) << "the last row is on the last page";
    EXPECT_FALSE(last.contains(QStringLiteral("UK1000001"))) << "the first row is not";

    // Closing the preview must not take the list's screen with it.
    forms::Unload(*preview);
    EXPECT_TRUE(form->Visible());
}

// The preview's "Email" of a report that cannot be mailed (its title holds
// a line break) tells the user in the error box; the preview stays open.
TEST_F(PrintPreviewTest, AnEmailThatFailsIsToldAndThePreviewStays)
{
    // The line break in the title is what makes the mailing fail. Three rows are enough, as paging
    // plays no part here.
    ASSERT_NO_FATAL_FAILURE(PrintTheList(QStringLiteral("Cows Not\r\nServed"), 3));
    rptGenericGridDesigner* preview = OpenPreview("rptGenericReport");
    ASSERT_NE(preview, nullptr);
    report::ReportPreview* pages = preview->Preview();
    ASSERT_NE(pages, nullptr);
    // A tool that is not found gives a negative index, so the next check stops the test before a
    // click on nothing.
    const int email = pages->ToolIndex(QStringLiteral("Email"));
    ASSERT_GE(email, 0);
    // Forgets earlier messages, so the single one counted below must come from the click on
    // "Email".
    shown.clear();
    // The error has to be caught inside the tool's handler and turned into a message; it must not
    // reach the caller of ClickTool.
    EXPECT_NO_THROW(preview->ClickTool(email));
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Error - "))) << shown.front().toStdString();
    EXPECT_EQ(ends, 0) << "the program goes on";
    EXPECT_FALSE(hourglass());
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(PrintPreviewTest, CodesWithoutAPrintAreToldInTheErrorBoxAndLeaveTheScreenAsItWas)
{
    // Both codes go through the same screen in turn, so the second also shows that the first
    // failure left it usable.
    for (const char* code : {"MOVE", "MHPS"}) {
        shown.clear();
        Code(QString::fromLatin1(code));
        form->show();
        form->PrintPreview();
        ASSERT_EQ(shown.size(), 1) << code;
        // The number and the text are checked apart, which leaves the rest of the message free to
        // change.
        EXPECT_TRUE(shown.front().contains(QStringLiteral("88001"))) << shown.front().toStdString();
        EXPECT_TRUE(shown.front().contains(QStringLiteral("Unknown Report Type"))) << shown.front().toStdString();
        EXPECT_EQ(ends, 0) << "the program goes on";
        // The busy pointer has to be restored on the error path too, not just after a finished
        // print.
        EXPECT_FALSE(hourglass()) << code;
        EXPECT_TRUE(form->Visible()) << code;
        EXPECT_EQ(OpenPreview("rptGenericReport"), nullptr);
    }
}

// The fertility action table prints its grid as it stands; a screen set up
// for a PDF hides itself at the end.
TEST_F(PrintPreviewTest, TheFertilityActionTablePrintsItsGrid)
{
    Code(QStringLiteral("FTAT"));
    form->show();
    form->PrintPreview();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    // This code prints through the flex designer, not the plain grid designer used by the
    // fertility lists.
    rptGenericGridDesigner* preview = OpenPreview("rptGenericFlexReport");
    ASSERT_NE(preview, nullptr) << "a preview of the table";
    EXPECT_EQ(preview->FormToReturnTo(), QStringLiteral("frmGenericAniReport"));
    EXPECT_TRUE(form->Visible()) << "the table's screen stays in view";
    EXPECT_FALSE(hourglass());
    forms::Unload(*preview);

    // With a PDF name set, the same call on the same screen must end with the screen hidden, where
    // the first call left it in view.
    form->m_strPDFName = QStringLiteral("table.pdf");
    form->PrintPreview();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_FALSE(form->Visible()) << "a screen set up for a PDF hides itself at the end";
    // Whether a preview is open after the PDF run is not checked here; one that is gets closed.
    if (rptGenericGridDesigner* p = OpenPreview("rptGenericFlexReport")) forms::Unload(*p);
}

TEST_F(PrintPreviewTest, TheFirstNoteOfThePanelGoesOnTheHeadingAndThePlaceholderNever)
{
    // The printed heading of the table's preview, the preview closed.
    auto printedHeading = [this] {
        form->PrintPreview();
        rptGenericGridDesigner* preview = OpenPreview("rptGenericFlexReport");
        if (!preview) return QStringLiteral("no preview");
        // The text is taken before the preview is unloaded, as it cannot be read from a closed
        // one.
        const QString dump = preview->Report().dump();
        forms::Unload(*preview);
        return dump;
    };
    Code(QStringLiteral("FTAT"));
    // With no notes stored the panel holds only its welcome block, which must neither be printed
    // nor end up in the note to print.
    form->BuildNotesPanel();
    const QString none = printedHeading();
    EXPECT_FALSE(none.contains(QStringLiteral("Welcome"))) << "the welcome block is no note";
    EXPECT_TRUE(xavora::g->g_vntVetNoteToPrint.IsEmpty());

    auto& db = *xavora::g->DBDll;
    // Dates between hash signs are month first, so this note was last amended on 4 January 2021.
    // It belongs to the right report but is the older of the two.
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#01/03/2021#, #01/04/2021#, 'FTAT', "
                              "'Ann Older', 'Vet', 'older', 1, 0)"));
    // Amended on 15 March 2021, which the heading prints day first as 15/03/2021. Being the newer
    // of this report's two notes, it heads the panel.
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#02/10/2021#, #03/15/2021#, 'FTAT', "
                              "'Bea Newer', 'Nurse', 'newer', 1, 0)"));
    // Has the same amendment date and a later original date than the note before, but another
    // report code. It would be a candidate for the heading if notes were not chosen by report.
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#03/10/2021#, #03/15/2021#, 'FTNS', "
                              "'Cat Other', 'Vet', 'other report', 1, 0)"));
    // The panel is built again after the inserts, because the heading takes its note from the
    // panel as last built.
    form->BuildNotesPanel();
    const QString heading = printedHeading();
    // The panel's first (newest) note of this report.
    for (const char* part : {"Bea Newer", "Nurse", "15/03/2021", "newer"})
        EXPECT_TRUE(heading.contains(QLatin1String(part))) << part;
    EXPECT_FALSE(heading.contains(QStringLiteral("Ann Older")));
    EXPECT_FALSE(heading.contains(QStringLiteral("other report")));
}

TEST_F(PrintPreviewTest, TheNotesPanelOpensTheEditorAndItsTextCannotBeTyped)
{
    Code(QStringLiteral("FTNS"));
    // Matches the report code stored with the note below, so that the panel picks it up.
    form->m_Reports->m_strRpt = QStringLiteral("FTNS");
    xavora::g->DBDll->Execute(
        QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                       "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#02/10/2021#, #03/15/2021#, 'FTNS', "
                       "'Bea Newer', 'Nurse', 'newer', 1, 0)"));
    xavora::g->conXavora = 1;   // the notes are edited in the program itself
    // The holder must be visible for the real click on its button to land.
    form->picNotesHolder->Visible(true);
    form->BuildNotesPanel();
    form->show();
    QApplication::processEvents();
    forms::ScriptedDialogs dialogs;
    QString opened;
    // The click does not return while the editor is open as a modal form. This function runs in
    // that time, notes the editor's name and closes it; without the close the test would hang. If
    // no editor opens, the name stays empty and the check fails.
    dialogs.WhileModal([&](forms::Form& editor) {
        opened = editor.Name();
        forms::Unload(editor);
    });
    ASSERT_TRUE(xavtest::Click(form->cmdNewNote));
    EXPECT_EQ(opened, QStringLiteral("frmNotepad")) << "a new note opens the note editor";

    // Note controls are numbered copies of one name, and the single stored note is number 1.
    auto* text = form->Find<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), 1);
    ASSERT_NE(text, nullptr) << "the note is drawn as block 1";
    const QString before = text->Text();
    // The handler gets the key by reference and cancels it by setting it to 0. With no handler
    // attached the key would stay 'A' and fail the check.
    int key = 'A';
    if (text->KeyDown) text->KeyDown(key, 0);
    EXPECT_EQ(key, 0) << "keys typed into a note are dropped";
    // Selects through the inner edit widget, past the key handler, so this tests a separate guard
    // from the one above.
    text->edit()->selectAll();
    EXPECT_EQ(text->SelLength(), 0) << "no text of a note can be selected";
    EXPECT_EQ(text->Text(), before);
}

// The viewer takes the designer's "Export" and "Email" at their places and
// as they stand; "Export" writes the summary shown as a PDF.
TEST_F(PrintPreviewTest, ASummaryInTheViewerTakesTheDesignersExportAndEmail)
{
    Code(QStringLiteral("FTSUM"));
    form->m_Reports->m_strRptTitle = QStringLiteral("Herd Fertility Summary");
    report::Report summary;
    summary.Caption = QStringLiteral("Herd Fertility Summary");
    summary.Detail().Height = 300;
    report::ReportPreview designer;
    // Builds the extra tools by hand: two separators, "Export" and "Email". "Email" is disabled so
    // that the copy can be seen to carry the enabled state as well as the caption.
    designer.AddTool(QString(), report::ddTBSeparator);
    designer.AddTool(QStringLiteral("Export"));
    designer.AddTool(QString(), report::ddTBSeparator);
    designer.AddTool(QStringLiteral("Email")).Enabled = false;
    form->ShowSummaryInViewer(&summary, &designer);
    auto* viewer = form->ARViewer->widget()->findChild<report::ReportPreview*>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->ToolCount(), designer.ToolCount());
    // The tools below OwnToolCount are the ones a preview has of itself, so the comparison starts
    // at the first tool added by the designer.
    for (int i = report::ReportPreview::OwnToolCount; i < designer.ToolCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viewer->ToolItem(i).Caption, designer.ToolItem(i).Caption);
        EXPECT_EQ(viewer->ToolItem(i).Type, designer.ToolItem(i).Type);
        EXPECT_EQ(viewer->ToolItem(i).Enabled, designer.ToolItem(i).Enabled);
    }

    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("summary.pdf"));
    forms::ScriptedDialogs dialogs;
    // Answers the save dialog with the target path and keeps the filter the dialog proposed, so
    // the export runs on without a user.
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        a.text = target;
        a.filterIndex = r.filterIndex;
        return a;
    });
    viewer->clickTool(viewer->ToolIndex(QStringLiteral("Export")));
    ASSERT_TRUE(QFile::exists(target));
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this rules out an empty file or one of another
    // format.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(PrintPreviewTest, ASummaryInTheViewerIsPrintedAsItStands)
{
    Code(QStringLiteral("ALLSUM"));
    form->m_Reports->m_strRptTitle = QStringLiteral("All Summaries");
    report::Report summary;
    summary.Caption = QStringLiteral("All Summaries");
    summary.Detail().Height = 300;
    // No designer is passed this time, so the viewer is shown without tools to take over.
    form->ShowSummaryInViewer(&summary);
    // The viewer takes the place of the tabs, and the button changes from previewing to printing,
    // as its new caption says.
    EXPECT_FALSE(form->tabRptView->Visible());
    EXPECT_TRUE(form->ARViewer->Visible());
    EXPECT_EQ(form->cmdPrint->Caption(), QStringLiteral("&Print"));
    EXPECT_TRUE(form->cmdPrint->Enabled());
    EXPECT_EQ(form->HelpContextID(), 2336);
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("All Summaries")));

    int jobs = 0;
    // Takes the print jobs in place of a printer and counts them.
    report::SetPrintHandler([&jobs](const report::PrintJob&) {
        ++jobs;
        return true;
    });
    form->PrintPreview();
    // Removed before the test ends, because the handler holds a reference to the local counter.
    report::SetPrintHandler({});
    EXPECT_EQ(jobs, 1) << "the viewer's report goes to the printer";
    EXPECT_EQ(OpenPreview("rptGenericReport"), nullptr) << "no preview is built";
    EXPECT_FALSE(hourglass());
}

TEST_F(PrintPreviewTest, AJohnesListForAPdfIsWrittenToSpoolUnderAPlainNameOnly)
{
    Code(QStringLiteral("JFTD"));
    form->m_Reports->m_strRptTitle = QStringLiteral("Johne's Full Test Details");
    // The rows go into flexReport here, not into msgReport as in FillList.
    forms::FlexGrid& g = *form->flexReport;
    g.Cols(2);
    g.Rows(3);
    g.FixedRows(1);
    g.TextMatrix(0, 0, QStringLiteral("Tag"));
    g.TextMatrix(0, 1, QStringLiteral("Result"));
    g.TextMatrix(1, 0, QStringLiteral("UK1"));
    g.TextMatrix(1, 1, QStringLiteral("Negative"));
    g.TextMatrix(2, 0, QStringLiteral("UK2"));
    g.TextMatrix(2, 1, QStringLiteral("Positive"));
    for (long c = 0; c < 2; ++c) g.ColWidth(c, 1500);
    form->show();

    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    const QString pdf = os::joinPath(spool, QStringLiteral("herd test.pdf"));
    // Removes a file left by an earlier run, so that finding it after the print proves this run
    // wrote it.
    QFile::remove(pdf);
    // A blank inside the name is allowed; the names refused further down contain path parts.
    form->m_strPDFName = QStringLiteral("herd test.pdf");
    form->PrintPreview();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // With a PDF name this code writes the file without opening a preview, and the screen then
    // hides itself.
    EXPECT_EQ(OpenPreview("rptGenericFlexReport"), nullptr) << "nothing is shown";
    EXPECT_FALSE(form->Visible());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    // Closed before removal, since Windows does not delete a file that is still open.
    f.close();
    QFile::remove(pdf);

    // Three ways a name can point outside the folder: a step up, a subfolder and a drive prefix.
    // Each must be refused with one message of its own.
    for (const char* bad : {"../escape.pdf", "sub/dir.pdf", "C:evil.pdf"}) {
        shown.clear();
        form->m_strPDFName = QString::fromLatin1(bad);
        form->PrintPreview();
        ASSERT_EQ(shown.size(), 1) << bad;
        EXPECT_TRUE(shown.front().contains(QStringLiteral("is not a plain file name"))) << bad;
    }
    // Joined to SPOOL, "../escape.pdf" would land one level up in the program's folder, so that is
    // where a stray file is looked for.
    EXPECT_FALSE(QFile::exists(os::joinPath(os::appPath(), QStringLiteral("escape.pdf"))));
}

namespace {

// Returns the chart designer by its own type, so that the checks can reach its two charts and
// legend setting.
rptGraph* OpenChartPreview()
{
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGraph") && f->Loaded()) return dynamic_cast<rptGraph*>(f);
    return nullptr;
}

// Two series of three categories on a chart of the screen.
void FillChart(chart::MSChart& c)
{
    c.chartType(chart::VtChChartType2dBar);
    c.RowCount(3);
    c.ColumnCount(2);
    for (int r = 1; r <= 3; ++r) {
        // Row and Column choose the current cell, and RowLabel and Data then act on it, so the
        // choice must come first. The value is row times column: the series are 1, 2, 3 and 2, 4,
        // 6.
        c.Row(r);
        c.RowLabel(QStringLiteral("M%1").arg(r));
        for (int s = 1; s <= 2; ++s) {
            c.Column(s);
            c.Data(QString::number(r * s));
        }
    }
}

} // namespace

TEST_F(PrintPreviewTest, AnalysisViewsPrintTheirChartsAsTheViewAsks)
{
    struct Case {
        const char* what;
        const char* code;
        const char* tab;
        // Gets the open chart preview and the screen, since some rows also check whether the
        // screen stays in view.
        std::function<void(rptGraph&, frmGenericAniReport&)> check;
    };
    const std::vector<Case> cases = {
        {"the first-service timing chart labels every 10th day", "FTSH", "TIMING",
         [](rptGraph& d, frmGenericAniReport& f) {
             // Automatic labelling must be off for the fixed step of 10 to take effect.
             const auto& s = d.graOne().Plot().Axis(chart::VtChAxisIdX).CategoryScale();
             EXPECT_FALSE(s.Auto());
             EXPECT_EQ(s.DivisionsPerLabel(), 10);
             EXPECT_EQ(s.DivisionsPerTick(), 10);
             EXPECT_TRUE(s.LabelTick());
             EXPECT_TRUE(d.ShowLegend1());
             EXPECT_TRUE(f.Visible()) << "the service analysis stays in view";
         }},
        {"the service interval chart prints without a legend", "FTSH", "INTERVALS",
         [](rptGraph& d, frmGenericAniReport&) { EXPECT_FALSE(d.ShowLegend1()); }},
        {"service performance charts the interval bands kept from 1", "SVPF", "SRVINT",
         [](rptGraph& d, frmGenericAniReport&) {
             EXPECT_EQ(d.graOne().TitleText(), QStringLiteral("Service Intervals"));
             // FillChart gives the screen's chart three rows, so five rows here show that this
             // chart was built from the interval bands instead.
             EXPECT_EQ(d.graOne().RowCount(), 5) << "the five bands, from the table's element 1";
             // RowLabel reads the current row, so row 1 is chosen first. Its label "0-17" is the
             // first real band, not the empty element before it.
             d.graOne().Row(1);
             EXPECT_EQ(d.graOne().RowLabel(), QStringLiteral("0-17"));
             EXPECT_EQ(d.graTwo().TitleText(), QStringLiteral("No. Serves per Cow"));
         }},
        {"the lactation score chart is a combination without stacking", "MBCS", "SCORELACTATION",
         [](rptGraph& d, frmGenericAniReport& f) {
             // The screen's chart was filled as a plain bar chart, so the combination type, the
             // line series and the second axis are all set by the print.
             EXPECT_EQ(d.graOne().chartType(), chart::VtChChartType2dCombination);
             EXPECT_FALSE(d.graOne().Stacking());
             EXPECT_TRUE(d.graOne().Plot().SeriesCollection(2).SecondaryAxis());
             EXPECT_EQ(d.graOne().Plot().SeriesCollection(1).SeriesType(), chart::VtChSeriesType2dLine);
             EXPECT_EQ(d.graTwo().chartType(), chart::VtChChartType2dCombination) << "condition scores: two charts";
             EXPECT_FALSE(f.Visible()) << "the udder and score analyses hide while their chart prints";
         }},
        {"the score plot is stacked but no combination", "HLMOB", "SCOREPLOT",
         [](rptGraph& d, frmGenericAniReport&) {
             EXPECT_TRUE(d.graOne().Stacking());
             EXPECT_NE(d.graOne().chartType(), chart::VtChChartType2dCombination);
         }},
        {"mastitis by stage prints two stacked charts", "HPMA", "MAS",
         [](rptGraph& d, frmGenericAniReport&) {
             EXPECT_TRUE(d.graOne().Stacking());
             EXPECT_TRUE(d.graTwo().Stacking());
             // Three rows match what FillChart put into graReport1.
             EXPECT_EQ(d.graTwo().RowCount(), 3) << "the second chart is the screen's second";
         }},
    };
    for (const Case& c : cases) {
        // OpenChartPreview returns the first loaded chart preview it meets, so the one from the
        // previous row must be closed or it would be checked again. The list is copied because
        // unloading may change it.
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (f->Name() == QLatin1String("rptGraph") && f->Loaded()) forms::Unload(*f);
        Code(QString::fromLatin1(c.code));
        form->m_Reports->m_strRptTitle = QStringLiteral("Analysis");
        // The tab is looked up by key and made only when the code's own set-up has none, so tabs
        // with a real caption keep it.
        forms::Tab* tab = nullptr;
        for (int i = 1; i <= form->tabRptView->Count(); ++i)
            if (form->tabRptView->Item(i)->Key() == QLatin1String(c.tab)) tab = form->tabRptView->Item(i);
        if (!tab) tab = form->tabRptView->Add(0, QString::fromLatin1(c.tab), QStringLiteral("&View"));
        // The view shown last, then the tab as the screen leaves it.
        form->m_strLastTabKey = QString::fromLatin1(c.tab);
        form->tabRptView->SelectedItem(tab);
        ASSERT_EQ(form->tabRptView->SelectedItem(), tab) << c.what;
        FillChart(*form->graReport);
        FillChart(*form->graReport1);
        // Element 0 is left empty at both levels. The outer array has six elements for five bands,
        // and each band holds its label at 1 and a figure at 2; reading from 0 would add an empty
        // row to the chart.
        vb::VariantArray bands{vb::Variant()};
        for (const char* b : {"0-17", "18-24", "25-35", "36-48", "49+"})
            bands.emplace_back(vb::VariantArray{vb::Variant(), vb::Variant(QString::fromLatin1(b)), vb::Variant(20.0)});
        form->m_arrIntervalBands = vb::Variant(std::move(bands));
        // Shown again for each row, because the score analysis hides the screen while its chart
        // prints and the visibility checks need it in view beforehand.
        form->show();
        form->PrintPreview();
        rptGraph* d = OpenChartPreview();
        ASSERT_NE(d, nullptr) << c.what;
        c.check(*d, *form);
        EXPECT_FALSE(hourglass()) << c.what;
    }
}

TEST_F(PrintPreviewTest, RecordingSheetsSortByTheirChoiceAndMilkSheetsByCode)
{
    struct Case {
        const char* type;
        const char* sort;
        const char* expected;
    };
    // For type M the choice "AGE" is passed over and the management code leads the sort. A weight
    // is sorted through cdbl, as a number: as text, "100" would come before "20". With no choice
    // the ear tag is both first and second key. The trailing blank in three of the results is part
    // of the exact text compared.
    for (const Case& c : std::vector<Case>{{"M", "AGE", "LSMgtCodeSort ASC, LSEarTagSort ASC"},
                                           {"W", "LWT", "cdbl(LastWeight) ASC, LSEarTagSort ASC "},
                                           {"W", "SEX", "LSSex ASC, LSEarTagSort ASC "},
                                           {"S", "", "LSEarTagSort ASC, LSEarTagSort ASC "}})
        EXPECT_EQ(frmGenericAniReport::RecordingSheetSort(QString::fromLatin1(c.type), QString::fromLatin1(c.sort)),
                  QString::fromLatin1(c.expected))
            << c.type << " " << c.sort;
}

TEST_F(PrintPreviewTest, TheFertilityIndicesPrintCriteriaStatisticsAndBothGridsAsSections)
{
    Code(QStringLiteral("FIND"));
    // Becomes the waiting period line, "45 Days", and also enters the earliest calved date checked
    // below.
    form->txtEvent1->Text(QStringLiteral("45"));
    form->txtEvent2->Text(QStringLiteral("21"));
    form->dtpEvent1->Value(vb::Variant(vb::DateSerial(2024, 6, 1)));
    // The start of the count back: 45 and 20 days are 65 days before 1 March 2024. Through the
    // leap-year February and January that is 60 days to 1 January, and 5 more give 27/12/2023.
    form->dtpEvent2->Value(vb::Variant(vb::DateSerial(2024, 3, 1)));
    form->PrintPreview();
    // Looked up here by its own type, because the checks need its sections and its report.
    rptGenericFlexSubReportMain* d = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericFlexSubReportMain") && f->Loaded())
            d = dynamic_cast<rptGenericFlexSubReportMain*>(f);
    ASSERT_NE(d, nullptr);
    // The detail's labels and sections, top to bottom.
    QStringList headings;
    report::Section& detail = d->Rpt().Detail();
    // Pairs each text with its top position. The order of controls in the section need not be
    // their order on the page, so the page order is worked out from these positions.
    std::vector<std::pair<int, QString>> items;
    for (int i = 0; i < detail.Count(); ++i) {
        report::Control* c = detail.Item(i);
        if (auto* l = dynamic_cast<report::Label*>(c)) items.emplace_back(c->Top, l->Caption);
    }
    // A section's heading is kept in the designer's list, while its position is on the control
    // named "SubRpt" and a number. The list counts from 0 and the names from 1, so element 0
    // belongs to "SubRpt 1".
    for (size_t i = 0; i < d->SectionsGiven().size(); ++i)
        if (report::Control* c = detail.Item(QStringLiteral("SubRpt %1").arg(i + 1)))
            items.emplace_back(c->Top, d->SectionsGiven()[i].heading);
    // Compares positions alone and is stable, so items at the same height keep the order in which
    // they were collected.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [top, text] : items) headings << text;
    EXPECT_TRUE(headings.contains(QStringLiteral("Earliest Calved Date          : 27/12/2023")))
        << "45 days and 20 more before 1 March 2024: " << headings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("Voluntary Waiting Period   : 45 Days")));
    const auto at = [&](const char* h) { return headings.indexOf(QString::fromLatin1(h)); };
    // A heading that is not found has index -1. Once this one is known to be present, the headings
    // that must come after it can pass their checks only by being present as well.
    ASSERT_GE(at("Submission Rate"), 0);
    EXPECT_LT(at("Criteria"), at("Statistics"));
    EXPECT_LT(at("Statistics"), at("Submission Rate"));
    EXPECT_LT(at("Submission Rate"), at("Conception Rate"));
    EXPECT_LT(at("Conception Rate"), at("Animal Statistics"));
    // Finds the grid printed under a heading, or nullptr when no section has it. The cast gives
    // both returns the same type, which a lambda without a stated return type requires.
    const auto section = [&](const char* h) {
        for (const auto& s : d->SectionsGiven())
            if (s.heading == QLatin1String(h)) return s.grid;
        return static_cast<const forms::FlexGridModel*>(nullptr);
    };
    // Compares pointers: the section must refer to the screen's own grid, not to a copy of its
    // contents.
    EXPECT_EQ(section("Submission Rate"), form->flexReport);
    EXPECT_EQ(section("Conception Rate"), form->flexReport1);
}

TEST_F(PrintPreviewTest, PrintNotesPreviewsEveryNoteAndBringsTheScreenBack)
{
    Code(QStringLiteral("FTNS"));
    form->m_Reports->m_strRptTitle = QStringLiteral("Cows Not Served");
    // Three notes alike but for the name, all under this report's code, so that the preview must
    // list each one and not just the first.
    for (const char* who : {"Ann", "Bea", "Cat"})
        xavora::g->DBDll->Execute(
            QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                           "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#02/10/2021#, #03/15/2021#, 'FTNS', "
                           "'%1', 'Vet', 'note', 1, 0)")
                .arg(QString::fromLatin1(who)));
    form->picNotesHolder->Visible(true);
    // Built after the inserts and with the holder visible, so the panel has the notes and its
    // print button can take a real click.
    form->BuildNotesPanel();
    form->show();
    QApplication::processEvents();
    ASSERT_TRUE(xavtest::Click(form->cmdPrintNotes));
    rptVetNotes* notes = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptVetNotes") && f->Loaded()) notes = dynamic_cast<rptVetNotes*>(f);
    ASSERT_NE(notes, nullptr);
    // The heading of a report carries one note; this preview must carry all three stored above.
    EXPECT_EQ(notes->Notes().size(), 3u);
    EXPECT_FALSE(form->Visible()) << "the screen steps aside for the preview";
    // The screen was hidden for the preview, so it is the unloading of the preview that has to
    // show it again.
    forms::Unload(*notes);
    EXPECT_TRUE(form->Visible()) << "closing the preview brings the report back";
}
