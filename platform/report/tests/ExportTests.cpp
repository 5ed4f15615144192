/*
 * Exports small reports, a grid and a hand-made page, then reads the written files back to check
 * what reached them. smallReport returns a report that a test may still add to; Run must then come
 * before Export, which works on the laid-out pages. Spreadsheets are zip packages, so their XML
 * parts are taken out with the unzip program, and checks that need an outside program are skipped
 * when it is absent.
 */
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ExportTests {

using namespace report;

namespace {

// The folder is not removed after the run, so the exports can be opened by hand, and a later run
// writes to the same names. The environment variable gives the parent folder, else the temporary
// folder is used.
QString outputDir()
{
    QString dir = qEnvironmentVariable("XAVORA_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::temp().filePath(QStringLiteral("xavora-test-output"));
    dir = QDir(dir).filePath(QStringLiteral("report"));
    QDir().mkpath(dir);
    return dir;
}

// With -p unzip writes the member to standard output. If the program cannot start the result is
// empty, which would satisfy a check that some text is absent, so callers look for unzip first.
QByteArray unzipMember(const QString& zip, const QString& member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// A grid of two heading rows' worth of cells with a hidden working column.
void fillGrid(forms::FlexGridModel& g)
{
    g.Cols(4);
    g.Rows(3);
    g.FixedRows(1);
    // The cells cover a comma in a heading, a number typed with a thousands comma, text with
    // quotes and an empty last cell. The SortKey values occur nowhere else, so finding one in an
    // export means the hidden column got in.
    const char* cells[3][4] = {{"Animal", "SortKey", "Yield", "Notes, remarks"},
                               {"Daisy", "0001", "7,250.5", "calved \"early\""},
                               {"Buttercup", "0002", "6100", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g.TextMatrix(r, c, QString::fromUtf8(cells[r][c]));
    g.ColWidth(1, 0);
}

// Record n is "Cow n" with a yield of 999 + n, so the first three yields print as "1,000", "1,001"
// and "1,002".
std::unique_ptr<Report> smallReport(int records)
{
    auto r = std::make_unique<Report>();
    auto src = std::make_shared<RowsDataSource>(QStringList{QStringLiteral("Animal"), QStringLiteral("Yield")});
    for (int i = 0; i < records; ++i)
        src->addRow({vb::Variant(QStringLiteral("Cow %1").arg(i + 1)), vb::Variant(1000 + i)});
    r->DataSource = src;
    r->Detail().Height = 300;
    auto* a = static_cast<Field*>(r->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldAnimal")));
    a->DataField = QStringLiteral("Animal"), a->Width = 3000, a->Height = 250;
    auto* y = static_cast<Field*>(r->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldYield")));
    y->DataField = QStringLiteral("Yield"), y->Left = 4000, y->Width = 1500, y->Height = 250, y->Alignment = 1;
    y->OutputFormat = QStringLiteral("#,##0");
    auto* title = static_cast<Label*>(r->PageHeader().Add(QStringLiteral("Label"), QStringLiteral("lblTitle")));
    title->Caption = QStringLiteral("Yields £ & more");
    title->Width = 6000, title->Height = 300;
    r->PageHeader().Height = 400;
    auto* line = static_cast<Line*>(r->PageHeader().Add(QStringLiteral("Line")));
    line->X1 = 0, line->Y1 = 350, line->X2 = 6000, line->Y2 = 350;
    return r;
}

} // namespace

TEST(ReportExport, PdfOpensAndRenders)
{
    // 80 records of 300 twips need 24000 twips, over 16 inches, so they must spill onto a second
    // page.
    auto r = smallReport(80);
    r->Run();
    ASSERT_GE(r->Pages().size(), 2u);
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("yields.pdf"));
    PdfExport exp;
    exp.FileName = pdf;
    exp.Export(*r);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    f.close();
    // Skipping here still leaves the header check above done; pdftoppm adds the proof that another
    // program can draw the pages.
    if (!QFile::exists(QStringLiteral("/usr/bin/pdftoppm")))
        GTEST_SKIP() << "pdftoppm not installed";
    // A fresh folder, so the pg*.png files counted are this run's, one for each report page.
    QTemporaryDir tmp;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf, tmp.filePath(QStringLiteral("pg"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("pg*.png")}).size(), qsizetype(r->Pages().size()));
}

TEST(ReportExport, GridToXlsxAndCsv)
{
    forms::FlexGridModel g;
    fillGrid(g);
    const QString xlsx = QDir(outputDir()).filePath(QStringLiteral("grid.xlsx"));
    ExportGridToXlsx(g, xlsx);
    QFile f(xlsx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");
    f.close();
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip not installed";
    const QByteArray strings = unzipMember(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sheet = unzipMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const char* text : {"Animal", "Yield", "Notes, remarks", "Daisy", "Buttercup", "calved \"early\""})
        EXPECT_TRUE(strings.contains(text)) << text << "\n" << strings.toStdString();
    EXPECT_FALSE(strings.contains("0001")); // the hidden column stays out
    // The thousands comma is gone: the cell holds a number, not the text "7,250.5".
    EXPECT_TRUE(sheet.contains("<v>7250.5</v>")) << sheet.toStdString();

    const QString csv = QDir(outputDir()).filePath(QStringLiteral("grid.csv"));
    ExportGridToCsv(g, csv);
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray text = c.readAll();
    // Fields with a comma or quotes are quoted and inner quotes doubled; Buttercup's line ends in
    // a comma for its empty notes.
    EXPECT_EQ(text, QByteArray("Animal,Yield,\"Notes, remarks\"\r\nDaisy,\"7,250.5\",\"calved \"\"early\"\"\"\r\nButtercup,6100,\r\n"));
}

// A name as the user typed it stays whole in the rich text: each letter past
// ASCII as itself, then its code-page byte for a reader of that alone.
TEST(ReportExport, RichTextKeepsNamesWhole)
{
    // A hand-made A4 page, in twips, reaches the exporter without a report.
    Page page(11906, 16838);
    PageItem item;
    item.rect = QRect(500, 500, 6000, 300);
    item.text = QStringLiteral("O\u2019BRIEN CAF\u00C9 \u20AC5 LL\u0176N");
    page.add(item);
    RtfExport rtf;
    rtf.FileName = QDir(outputDir()).filePath(QStringLiteral("names.rtf"));
    rtf.Export(std::vector<Page>{page});
    QFile f(rtf.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("O\\u8217\\'92BRIEN CAF\\u201\\'c9 \\u8364\\'805 LL\\u374?N")) << text.toStdString();
}

TEST(ReportExport, ReportPagesToXlsxRtfAndText)
{
    auto r = smallReport(3);
    r->Run();
    const QString dir = outputDir();
    XlsExport xls;
    xls.FileName = QDir(dir).filePath(QStringLiteral("report.xlsx"));
    xls.Export(*r);
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        const QByteArray strings = unzipMember(xls.FileName, QStringLiteral("xl/sharedStrings.xml"));
        EXPECT_TRUE(strings.contains("Cow 3"));
        // Record 3 is on row 4, below the title, and its cell holds the bare 1002 rather than the
        // printed "1,002". The style attribute may be written or left out.
        const QByteArray sheet = unzipMember(xls.FileName, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Title row, then a row per record: the name in A, the yield as a number in B.
        EXPECT_TRUE(sheet.contains("<c r=\"B4\" s=\"0\"><v>1002</v></c>") || sheet.contains("<c r=\"B4\"><v>1002</v></c>"))
            << sheet.toStdString();
    }

    RtfExport rtf;
    rtf.FileName = QDir(dir).filePath(QStringLiteral("report.rtf"));
    rtf.Export(*r);
    QFile rf(rtf.FileName);
    ASSERT_TRUE(rf.open(QIODevice::ReadOnly));
    const QByteArray rtfText = rf.readAll();
    EXPECT_TRUE(rtfText.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtfText.contains("Cow 2\\tab 1,001\\par"));
    EXPECT_TRUE(rtfText.contains("Yields \\u163\\'a3 & more"));

    TextExport txt;
    txt.FileName = QDir(dir).filePath(QStringLiteral("report.txt"));
    txt.Export(*r);
    QFile tf(txt.FileName);
    ASSERT_TRUE(tf.open(QIODevice::ReadOnly));
    // 5500 / 120 is 45.8, cut to 45 characters; taking off 5 for "Cow 2" and 5 for "1,001" leaves
    // the 35 blanks expected below.
    const QByteArray lines = tf.readAll();
    EXPECT_TRUE(lines.startsWith("Yields \xA3 & more\r\nCow 1")) << lines.toStdString();
    // The yield ends at its field's right edge: (4000 + 1500) / 120 characters.
    EXPECT_TRUE(lines.contains(QByteArray("Cow 2") + QByteArray(45 - 5 - 5, ' ') + "1,001\r\n")) << lines.toStdString();
}

// A list over several pages, as a grid prints: headings on every page, a
// working column printed 0 wide, a page footer.  The spreadsheet holds what
// the print shows on one sheet: the headings once, a row per record, the
// figures as numbers; the text export leaves the hidden column out too.
TEST(ReportExport, TheSpreadsheetHoldsWhatThePrintShowsOnOneSheet)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip not installed";
    // 120 records of 300 twips make 36000 twips, enough for the more than two pages asserted after
    // Run.
    auto r = smallReport(120);
    Section& ph = r->PageHeader();
    // Raised from 400 to hold the headings, which run from 400 to 650.
    ph.Height = 700;
    auto heading = [&](const char* caption, int left, int width) {
        auto* l = static_cast<Label*>(ph.Add(QStringLiteral("Label")));
        l->Caption = QString::fromLatin1(caption), l->Left = left, l->Top = 400, l->Width = width, l->Height = 250;
    };
    heading("Animal", 0, 3000);
    heading("LSIDNo", 3000, 0);
    heading("Yield", 4000, 1500);
    auto* hidden = static_cast<Field*>(r->Detail().Add(QStringLiteral("Field"), QStringLiteral("fldId")));
    // Bound to Animal as well, so if it were exported "Cow " would stand twice on a text line,
    // which the last loop looks for.
    hidden->DataField = QStringLiteral("Animal"), hidden->Left = 3000, hidden->Width = 0, hidden->Height = 250;
    auto* tag = static_cast<Label*>(r->Detail().Add(QStringLiteral("Label"), QStringLiteral("lblTag")));
    // Digits that must stay text: as a number the code would become 12.
    tag->Caption = QStringLiteral("0012"), tag->Left = 6000, tag->Width = 800, tag->Height = 250;
    r->PageFooter().Height = 300;
    auto* page = static_cast<Field*>(r->PageFooter().Add(QStringLiteral("Field"), QStringLiteral("fldPage")));
    // Gives the footer some text; exported as rows of its own, it would take the sheet past row
    // 122.
    page->SummaryType = ddSMPageCount, page->SummaryRunning = ddSRAll, page->Width = 500, page->Height = 250;
    r->Run();
    ASSERT_GT(r->Pages().size(), 2u);

    QTemporaryDir dir;
    XlsExport xls;
    xls.FileName = QDir(dir.path()).filePath(QStringLiteral("list.xlsx"));
    xls.Export(*r);
    const QByteArray workbook = unzipMember(xls.FileName, QStringLiteral("xl/workbook.xml"));
    // The space after "<sheet" keeps the enclosing "<sheets>" from being counted.
    EXPECT_EQ(workbook.count("<sheet "), 1) << workbook.toStdString();
    const QByteArray strings = unzipMember(xls.FileName, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sheet = unzipMember(xls.FileName, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(strings.contains("LSIDNo")) << "a heading printed 0 wide is not shown";
    EXPECT_EQ(strings.count("<t>Animal</t>"), 1) << "the headings once";
    EXPECT_EQ(strings.count("<t>Yields £ &amp; more</t>"), 1);
    EXPECT_TRUE(strings.contains("<t>0012</t>")) << "a code keeps its leading zeros";
    // Title, headings, then the 120 records in columns A (name), B (yield)
    // and C (tag): no column for the hidden field, no footer rows.
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:C122\"/>")) << sheet.left(400).toStdString();
    // The last record is the 120th, on row 2 + 120 = 122, with a yield of 1000 + 119.
    EXPECT_TRUE(sheet.contains("<c r=\"B122\"><v>1119</v></c>") || sheet.contains("<c r=\"B122\" s=\"0\"><v>1119</v></c>"))
        << "the figures are numbers";

    TextExport txt;
    txt.FileName = QDir(dir.path()).filePath(QStringLiteral("list.txt"));
    txt.Export(*r);
    QFile tf(txt.FileName);
    ASSERT_TRUE(tf.open(QIODevice::ReadOnly));
    const QByteArray lines = tf.readAll();
    EXPECT_FALSE(lines.contains("LSIDNo"));
    for (const QByteArray& line : lines.split('\n'))
        EXPECT_LE(line.count("Cow "), 1) << "the hidden field's text stays out: " << line.toStdString();
}

TEST(ReportExport, UnwritableFileRaisesPathError)
{
    auto r = smallReport(1);
    r->Run();
    TextExport txt;
    txt.FileName = QStringLiteral("/nonexistent-folder/x.txt");
    // FAIL returns from the test, so the spreadsheet half runs once the text half has raised its
    // error. 75 is Visual Basic's path/file access error; for the spreadsheet any vb::Error will
    // do.
    try {
        txt.Export(*r);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 75);
    }
    XlsExport xls;
    xls.FileName = QStringLiteral("/nonexistent-folder/x.xlsx");
    EXPECT_THROW(xls.Export(*r), vb::Error);
}

} // namespace ExportTests
