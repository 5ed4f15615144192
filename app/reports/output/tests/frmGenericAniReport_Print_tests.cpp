// The report screen's "&Print Preview": a list report previewed to its last
// page, codes without a print, the first vet note on the heading, the
// embedded viewer of summaries and the Johne's PDF written to "SPOOL".
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/output/designers/rptGenericReport.h"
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
#include "platform/report/Section.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

namespace {

class PrintPreviewTest : public xavtest::ReportScreenFixture {
protected:
    void TearDown() override
    {
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (f->Name().startsWith(QLatin1String("rpt")) && f->Loaded()) forms::Unload(*f);
        xavora::g->g_vntVetNoteToPrint = vb::Variant();
        ReportScreenFixture::TearDown();
    }
    // The preview of that designer open now, or nullptr.
    static rptGenericGridDesigner* OpenPreview(const char* name)
    {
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
        g.Rows(rows + 1);
        g.FixedRows(1);
        const char* heads[] = {"Tag", "Name", "Calved", "Days"};
        for (long c = 0; c < 4; ++c) {
            g.TextMatrix(0, c, QString::fromLatin1(heads[c]));
            g.ColWidth(c, 1200);
        }
        for (long r = 1; r <= rows; ++r) {
            g.TextMatrix(r, 0, QStringLiteral("UK%1").arg(1000000 + r));
            g.TextMatrix(r, 1, QStringLiteral("Cow %1").arg(r));
            g.TextMatrix(r, 2, QStringLiteral("01/02/2021"));
            g.TextMatrix(r, 3, QString::number(r));
        }
        auto& map = form->m_Reports->m_dicDef;
        map = std::make_shared<vb::Dictionary>();
        map->SetItem(QStringLiteral("Name"), 1);
        map->SetItem(QStringLiteral("CalvedDate"), 2);
    }
    static bool hourglass() { return QApplication::overrideCursor() != nullptr; }
};

} // namespace

TEST_F(PrintPreviewTest, AListReportIsPreviewedToItsLastPage)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString());
    form->m_Reports->m_strRptTitle = QStringLiteral("Cows Not Served");
    FillList(90);
    form->cmdPrint->Enabled(true);
    form->show();
    QApplication::processEvents();
    ASSERT_TRUE(xavtest::Click(form->cmdPrint));
    QApplication::processEvents();

    rptGenericGridDesigner* preview = OpenPreview("rptGenericReport");
    ASSERT_NE(preview, nullptr) << "the fertility lists print through the plain grid designer";
    EXPECT_EQ(preview->HeaderLines().value(0), QStringLiteral("Cows Not Served"));
    EXPECT_EQ(preview->OrientationCode(), 2) << "landscape";
    EXPECT_EQ(preview->WidthAdjust(), QStringLiteral("0,1000,-150,0")) << "Name widened, the calving date narrowed";
    EXPECT_EQ(preview->FormToReturnTo(), QStringLiteral("frmGenericAniReport"));
    EXPECT_TRUE(form->Visible()) << "the list's screen stays in view";
    EXPECT_FALSE(hourglass());

    report::ReportPreview* pages = preview->Preview();
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->PageCount(), 2);
    preview->ClickTool(report::ptLastPage);
    EXPECT_EQ(pages->CurrentPage(), pages->PageCount());
    const QString dump = preview->Report().dump();
    const QString last = dump.mid(dump.lastIndexOf(QStringLiteral("Page %1").arg(pages->PageCount())));
    EXPECT_TRUE(last.contains(QStringLiteral("UK1000090"))) << "the last row is on the last page";
    EXPECT_FALSE(last.contains(QStringLiteral("UK1000001"))) << "the first row is not";

    forms::Unload(*preview);
    EXPECT_TRUE(form->Visible());
}

TEST_F(PrintPreviewTest, CodesWithoutAPrintAreToldInTheErrorBoxAndLeaveTheScreenAsItWas)
{
    for (const char* code : {"MOVE", "NOAHH", "MHPS"}) {
        shown.clear();
        Code(QString::fromLatin1(code));
        form->show();
        form->PrintPreview();
        ASSERT_EQ(shown.size(), 1) << code;
        EXPECT_TRUE(shown.front().contains(QStringLiteral("88001"))) << shown.front().toStdString();
        EXPECT_TRUE(shown.front().contains(QStringLiteral("Unknown Report Type"))) << shown.front().toStdString();
        EXPECT_EQ(ends, 0) << "the program goes on";
        EXPECT_FALSE(hourglass()) << code;
        EXPECT_TRUE(form->Visible()) << code;
        EXPECT_EQ(OpenPreview("rptGenericReport"), nullptr);
    }
}

TEST_F(PrintPreviewTest, NothingToPrintStillHidesAScreenMadeForAPdf)
{
    Code(QStringLiteral("FTAT"));
    form->show();
    form->PrintPreview();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(hourglass());

    form->m_strPDFName = QStringLiteral("table.pdf");
    form->PrintPreview();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(form->Visible()) << "a screen set up for a PDF hides itself at the end";
}

TEST_F(PrintPreviewTest, TheFirstNoteOfThePanelGoesOnTheHeadingAndThePlaceholderNever)
{
    Code(QStringLiteral("FTAT"));
    form->BuildNotesPanel();
    form->PrintPreview();
    EXPECT_TRUE(xavora::g->g_vntVetNoteToPrint.IsEmpty()) << "the welcome block is no note";

    auto& db = *xavora::g->DBDll;
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#01/03/2021#, #01/04/2021#, 'FTAT', "
                              "'Ann Older', 'Vet', 'older', 1, 0)"));
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#02/10/2021#, #03/15/2021#, 'FTAT', "
                              "'Bea Newer', 'Nurse', 'newer', 1, 0)"));
    db.Execute(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                              "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#03/10/2021#, #03/15/2021#, 'FTNS', "
                              "'Cat Other', 'Vet', 'other report', 1, 0)"));
    form->BuildNotesPanel();
    form->PrintPreview();
    const vb::Variant note = xavora::g->g_vntVetNoteToPrint;
    ASSERT_TRUE(note.IsArray());
    const vb::VariantArray& a = note.ArrayRef();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(vb::CStr(a[0]), QStringLiteral("Bea Newer")) << "the panel's first (newest) note of this report";
    EXPECT_EQ(vb::CStr(a[1]), QStringLiteral("Nurse"));
    EXPECT_EQ(vb::CStr(a[2]), QStringLiteral("15/03/2021"));
    EXPECT_TRUE(vb::CStr(a[3]).contains(QStringLiteral("newer")));
}

TEST_F(PrintPreviewTest, TheNotesPanelOpensTheEditorAndItsTextCannotBeTyped)
{
    Code(QStringLiteral("FTNS"));
    form->m_Reports->m_strRpt = QStringLiteral("FTNS");
    xavora::g->DBDll->Execute(
        QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                       "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#02/10/2021#, #03/15/2021#, 'FTNS', "
                       "'Bea Newer', 'Nurse', 'newer', 1, 0)"));
    xavora::g->conXavora = 1;   // the notes are edited in the program itself
    form->picNotesHolder->Visible(true);
    form->BuildNotesPanel();
    form->show();
    QApplication::processEvents();
    forms::ScriptedDialogs dialogs;
    QString opened;
    dialogs.WhileModal([&](forms::Form& editor) {
        opened = editor.Name();
        forms::Unload(editor);
    });
    ASSERT_TRUE(xavtest::Click(form->cmdNewNote));
    EXPECT_EQ(opened, QStringLiteral("frmNotepad")) << "a new note opens the note editor";

    auto* text = form->Find<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), 1);
    ASSERT_NE(text, nullptr) << "the note is drawn as block 1";
    const QString before = text->Text();
    int key = 'A';
    if (text->KeyDown) text->KeyDown(key, 0);
    EXPECT_EQ(key, 0) << "keys typed into a note are dropped";
    text->edit()->selectAll();
    EXPECT_EQ(text->SelLength(), 0) << "no text of a note can be selected";
    EXPECT_EQ(text->Text(), before);
}

TEST_F(PrintPreviewTest, ASummaryInTheViewerIsPrintedAsItStands)
{
    Code(QStringLiteral("ALLSUM"));
    form->m_Reports->m_strRptTitle = QStringLiteral("All Summaries");
    report::Report summary;
    summary.Caption = QStringLiteral("All Summaries");
    summary.Detail().Height = 300;
    form->ShowSummaryInViewer(&summary);
    EXPECT_FALSE(form->tabRptView->Visible());
    EXPECT_TRUE(form->ARViewer->Visible());
    EXPECT_EQ(form->cmdPrint->Caption(), QStringLiteral("&Print"));
    EXPECT_TRUE(form->cmdPrint->Enabled());
    EXPECT_EQ(form->HelpContextID(), 2336);
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("All Summaries")));

    int jobs = 0;
    report::SetPrintHandler([&jobs](const report::PrintJob&) {
        ++jobs;
        return true;
    });
    form->PrintPreview();
    report::SetPrintHandler({});
    EXPECT_EQ(jobs, 1) << "the viewer's report goes to the printer";
    EXPECT_EQ(OpenPreview("rptGenericReport"), nullptr) << "no preview is built";
    EXPECT_FALSE(hourglass());
}

TEST_F(PrintPreviewTest, AJohnesListForAPdfIsWrittenToSpoolUnderAPlainNameOnly)
{
    Code(QStringLiteral("JFTD"));
    form->m_Reports->m_strRptTitle = QStringLiteral("Johne's Full Test Details");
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
    QFile::remove(pdf);
    form->m_strPDFName = QStringLiteral("herd test.pdf");
    form->PrintPreview();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    EXPECT_EQ(OpenPreview("rptGenericFlexReport"), nullptr) << "nothing is shown";
    EXPECT_FALSE(form->Visible());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    QFile::remove(pdf);

    for (const char* bad : {"../escape.pdf", "sub/dir.pdf", "C:evil.pdf"}) {
        shown.clear();
        form->m_strPDFName = QString::fromLatin1(bad);
        form->PrintPreview();
        ASSERT_EQ(shown.size(), 1) << bad;
        EXPECT_TRUE(shown.front().contains(QStringLiteral("is not a plain file name"))) << bad;
    }
    EXPECT_FALSE(QFile::exists(os::joinPath(os::appPath(), QStringLiteral("escape.pdf"))));
}
