/*
 * Drives the report preview by its toolbar, as a user would, and checks page navigation, zoom,
 * tool lookup and printing. A small builder makes an already run report with one record to a page,
 * so the number of records asked for is also the number of pages. The print test replaces the two
 * ends of the print path: scripted dialogs supply the user's answers and a print handler receives
 * the finished job. That handler is set outside any one object, so it is cleared again in each
 * round.
 */
#include "platform/forms/Dialogs.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace PreviewTests {

using namespace report;

namespace {
// Returns a report that has already been run. A caller that changes the printer or paper
// afterwards has to call Run again before the pages follow.
std::unique_ptr<Report> pagesReport(int pages)
{
    auto r = std::make_unique<Report>();
    r->Caption = QStringLiteral("Herd list");
    r->Detail().Height = 500;
    r->Detail().NewPage = ddNPAfter;
    auto* l = static_cast<Label*>(r->Detail().Add(QStringLiteral("Label"), QStringLiteral("lbl")));
    l->Caption = QStringLiteral("text"), l->Width = 2000, l->Height = 300;
    // The count is shared by the two callbacks, which outlive this function inside the report. A
    // plain local captured by reference would dangle after the return.
    auto n = std::make_shared<int>(0);
    // Starts the count afresh for a further run. Without it a second run of a two-page report
    // would begin at 3 and end at once with no records.
    r->DataInitialize = [n] { *n = 0; };
    // The old count is compared, then raised: for two pages the calls see 0, 1 and 2, and the
    // third reports the end.
    r->FetchData = [n, pages](bool& eof) { eof = (*n)++ >= pages; };
    r->Run();
    return r;
}
} // namespace

TEST(ReportPreview, ToolsByIndexClickAndNavigation)
{
    auto r = pagesReport(3);
    ReportPreview preview;
    preview.setReport(r.get());
    // The indexes used below rest on this count, so the test stops here if it differs.
    ASSERT_EQ(preview.ToolCount(), 14);
    // The system's own tools after the preview's: separators at 14 and 16.
    preview.InsertTool(14, QStringLiteral("Sep1"), ddTBSeparator);
    preview.InsertTool(15, QStringLiteral("Export")).Enabled = false;
    preview.InsertTool(16, QStringLiteral("Sep2"), ddTBSeparator);
    preview.InsertTool(17, QStringLiteral("Email")).Enabled = false;
    preview.refreshTools();
    std::vector<QString> clicked;
    preview.ToolClick = [&](int index, const Tool& t) { clicked.push_back(QString::number(index) + t.Caption); };
    preview.clickTool(15); // disabled: nothing
    preview.ToolItem(15).Enabled = true;
    preview.clickTool(15);
    // A single entry shows both that the disabled click was not reported and that the enabled one
    // was reported once.
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("15Export")});
    // The caption is found whatever its case: "email" finds "Email".
    EXPECT_EQ(preview.ToolIndex(QStringLiteral("email")), 17);

    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_EQ(preview.CurrentPage(), 1);
    // Three steps from page 1 of 3 go to 2, then 3, and the last one stays on 3.
    preview.clickTool(ptNextPage);
    preview.clickTool(ptNextPage);
    preview.clickTool(ptNextPage);
    EXPECT_EQ(preview.CurrentPage(), 3);
    preview.clickTool(ptFirstPage);
    EXPECT_EQ(preview.CurrentPage(), 1);
    const double z = preview.Zoom();
    preview.clickTool(ptZoomIn);
    EXPECT_GT(preview.Zoom(), z);
    const QImage img = preview.renderPage(1);
    // 11906 is the width of A4 in twips, 1440 to the inch. At zoom 1 and 96 dpi that is about 794
    // pixels; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(img.width(), 11906 * preview.Zoom() * preview.logicalDpiX() / 1440.0, 2);
    // Only 18 tools exist by now, the 14 counted above and the four inserted.
    EXPECT_THROW(preview.ToolItem(40), vb::Error);
}

// The print tool asks the print dialog, which starts on the report's printer:
// the printer chosen (or kept) takes the pages with the report's settings, a
// file chosen is written as a PDF, Cancel prints nothing.
TEST(ReportPreview, PrintAsksThePrintDialogAndPrintsWhereChosen)
{
    auto r = pagesReport(2);
    r->Printer.DeviceName = QStringLiteral("Office laser");
    r->Printer.Orientation = ddOLandscape;
    r->Printer.PaperSize = ddPaperA4;
    // The builder ran the report before the orientation was set, so it is laid out again here.
    r->Run();
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("Herd list.pdf"));
    struct Case {
        const char* name;
        bool cancel;
        const char* printer;   // the dialog's answer
        bool toFile;
        const char* printedOn; // nullptr: nothing printed
        bool fails = false;    // the printer cannot be opened
    };
    for (const Case& c : {Case{"kept", false, "", false, "Office laser"},
                          Case{"another", false, "Barn printer", false, "Barn printer"},
                          Case{"cancelled", true, "", false, nullptr},
                          Case{"to a file", false, "", true, nullptr},
                          Case{"failing", false, "Barn printer", false, "Barn printer", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<PrintJob> seen;
        // The PDF case installs no handler, and the round before has cleared its own, so the job
        // goes to the file and nothing is recorded.
        if (!c.toFile)
            SetPrintHandler([&](const PrintJob& job) {
                // The job is recorded before the result is given, so the failing case also has one
                // job to look at.
                seen.push_back(job);
                return !c.fails;
            });
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest& ask) {
            EXPECT_EQ(ask.kind, forms::DialogKind::Printer);
            EXPECT_EQ(ask.fileName, r->Printer.DeviceName) << "the dialog starts on the report's printer";
            forms::DialogAnswer a;
            a.cancelled = c.cancel;
            a.text = QString::fromLatin1(c.printer);
            if (c.toFile) a.outputFile = pdf;
            a.copies = 2;
            return a;
        });
        // A failed print brings up a second dialog, the message, which needs its own answer after
        // the print dialog's.
        if (c.fails) dialogs.Answer(forms::vbOK);
        // The report hears of each page printed.
        std::vector<int> progress;
        r->PrintProgress = [&progress](int page) { progress.push_back(page); };
        ReportPreview preview;
        preview.setReport(r.get());
        preview.clickTool(ptPrint);
        // The handler refers to this round's list of jobs, so it must be gone before the round
        // ends.
        SetPrintHandler({});
        // Nothing left over means every scripted dialog was really shown, the failure message
        // included.
        EXPECT_EQ(dialogs.Pending(), 0);
        // A print that fails is told, naming the printer.
        EXPECT_EQ(dialogs.LastAsked().prompt == QStringLiteral("Printing failed.\r\rThe report could not be printed on 'Barn printer'."),
                  c.fails)
            << dialogs.LastAsked().prompt.toStdString();
        if (c.printedOn) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].JobName, QStringLiteral("Herd list"));
            EXPECT_EQ(seen[0].Printer.DeviceName, QString::fromLatin1(c.printedOn));
            // The two copies come from the dialog's answer; the report itself was given no number
            // of copies.
            EXPECT_EQ(seen[0].Printer.Copies, 2);
            EXPECT_EQ(seen[0].Printer.Orientation, ddOLandscape);
            EXPECT_EQ(seen[0].Pages->size(), 2u);
        } else {
            EXPECT_TRUE(seen.empty());
        }
        // Writing a PDF counts as printing, so it reports pages 1 and 2 as well. A cancelled or
        // failed print reports none.
        const bool printed = (c.printedOn && !c.fails) || c.toFile;
        EXPECT_EQ(progress, printed ? std::vector<int>({1, 2}) : std::vector<int>());
        // The callback holds a reference to this round's list, while the report lives on into the
        // next round.
        r->PrintProgress = nullptr;
        if (c.toFile) {
            QFile written(pdf);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "written to the file chosen";
            // A PDF file begins with these five characters, so this tells a real document from an
            // empty or foreign file.
            EXPECT_TRUE(written.read(5) == "%PDF-");
        }
    }
    // A landscape report lays out on landscape paper.
    EXPECT_EQ(r->Pages()[0].size(), QSize(16838, 11906));
}

} // namespace PreviewTests
