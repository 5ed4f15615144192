#pragma once
// Writing a report's pages, or a flex grid, to documents.  Each export object
// has a file name and exports a report's pages; a failure raises vb::Error 75
// ("Path/File access error") naming the file.
#include "platform/report/Page.h"

#include <QString>

#include <vector>

namespace forms { class FlexGridModel; }

namespace report {

class Report;

// PDF at 1440 dots to the inch, so the painter's units are twips.
class PdfExport {
public:
    QString FileName;
    void Export(const std::vector<Page>& pages) const;
    void Export(const Report& report) const;
};

// The system's "Excel" choice: an .xlsx workbook of one sheet holding what
// the pages show, laid into cells by position (a row for each line of text,
// a column for each left edge in use), page after page: the headings that
// stand at the top of every page once, from the first page, and no page
// footers.  A text that reads as a number is written as a number.
class XlsExport {
public:
    QString FileName;
    void Export(const std::vector<Page>& pages) const;
    void Export(const Report& report) const;
};

// Rich text: the texts of each page in reading order, one paragraph per line
// of the page, a page break between pages.
class RtfExport {
public:
    QString FileName;
    void Export(const std::vector<Page>& pages) const;
    void Export(const Report& report) const;
};

// Plain text (Windows-1252, CR LF): each line of a page with its texts set at
// their columns (CharWidth twips to a character); a form feed between pages.
class TextExport {
public:
    QString FileName;
    int CharWidth = 120;
    void Export(const std::vector<Page>& pages) const;
    void Export(const Report& report) const;
};

// The lines of a page: the texts it shows (a text of an item with no room on
// the page, such as a column printed 0 wide, is not shown) grouped by rows
// (items whose tops are within half a line of each other), each row ordered
// left to right; the page's headings and footer only when asked for.
std::vector<std::vector<const PageItem*>> PageTextRows(const Page& page, bool withHeadings = true,
                                                       bool withFooter = true);

// A flex grid's shown cells (every row, columns of width 0 left out) as an
// .xlsx sheet; numbers stay numbers.
void ExportGridToXlsx(const forms::FlexGridModel& grid, const QString& fileName,
                      const QString& sheetName = QStringLiteral("Sheet1"));
// A flex grid as CSV (Windows-1252, CR LF), hidden columns left out.
void ExportGridToCsv(const forms::FlexGridModel& grid, const QString& fileName);

} // namespace report
