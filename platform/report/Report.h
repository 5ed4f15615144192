#pragma once
// The banded report engine.  A report has a report header and footer, a page
// header and footer, nested groups (header and footer pairs keyed on a data
// field) and a detail band.  Run() feeds the records through the bands and lays
// them out on pages in twips; Pages() is the finished document.
#include "platform/report/DataSource.h"
#include "platform/report/Page.h"
#include "platform/report/Section.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

// Paper sizes by the printer's paper numbers.
constexpr int ddPaperLetter = 1, ddPaperLegal = 5, ddPaperA3 = 8, ddPaperA4 = 9, ddPaperA5 = 11;
// Orientation
constexpr int ddOPortrait = 1, ddOLandscape = 2;

struct PrinterSettings {
    QString DeviceName;        // "" for the default printer
    int Orientation = ddOPortrait;
    int PaperSize = ddPaperA4;
    int Copies = 1;
    QString OutputFile;        // "" to print on the device; else the PDF file written in its place
};

struct PageMargins {
    int LeftMargin = 1440, RightMargin = 1440, TopMargin = 1440, BottomMargin = 1440;
};

// The paper's size in twips for a paper number and orientation (A4 for unknown numbers).
QSize PaperSizeTwips(int paperSize, int orientation);

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Caption;
    int PrintWidth = 9360;     // twips of the printed band width
    PrinterSettings Printer;
    report::PageMargins PageSettings;

    // Bands.  Groups are added outermost first; each new group nests inside the
    // ones before.  Sections(name) finds a band by name (nullptr when absent).
    Section& ReportHeader() { return *m_reportHeader; }
    Section& PageHeader() { return *m_pageHeader; }
    Section& Detail() { return *m_detail; }
    Section& PageFooter() { return *m_pageFooter; }
    Section& ReportFooter() { return *m_reportFooter; }
    // Adds a group: its header (keyed on dataField) and its footer.
    Section& AddGroup(const QString& headerName, const QString& footerName, const QString& dataField = {});
    Section* GroupFooterOf(const Section& header) const;
    Section* Sections(const QString& name) const;
    int GroupCount() const { return int(m_groups.size()); }

    // The report's fields: set by the data source for each record, or by the
    // FetchData event; bound fields show them.
    vb::Variant& Fields(const QString& name);
    bool HasField(const QString& name) const;

    std::shared_ptr<report::DataSource> DataSource;

    // Events.  FetchData is raised for each record: with a data source eof
    // arrives set when the rows are used up; without one it arrives True and
    // the handler sets it False to give a record.
    std::function<void()> ReportStart;
    std::function<void()> DataInitialize;
    std::function<void(bool& eof)> FetchData;
    std::function<void()> PageStart;
    std::function<void()> PageEnd;
    std::function<void()> ReportEnd;
    // Raised as each page of a print of the report has gone to the printer,
    // with that page's number.
    std::function<void(int pageNumber)> PrintProgress;

    // Runs the report; the pages are replaced.
    void Run();
    const std::vector<Page>& Pages() const { return m_pages; }
    std::vector<Page>& Pages() { return m_pages; }
    // The page being laid out (1-based) while the report runs; the page count after it.
    int PageNumber() const { return int(m_pages.size()); }
    bool Running() const { return m_running; }

    QSize PageSize() const { return PaperSizeTwips(Printer.PaperSize, Printer.Orientation); }

    // The contents of every page, pages headed "Page n".
    QString dump() const;

private:
    struct Laid {
        std::vector<PageItem> items; // relative to the band's top left
        int height = 0;
        int layoutAction = 7;
    };
    struct Group {
        Section* header;
        Section* footer;
        bool open = false;
    };

    bool layout(Section& s, int width, Laid& out);
    void addControl(const Control& c, int width, Laid& out);
    void printBand(Section& s, int extraKeep = 0);
    void place(Laid& laid, Section& s, int extraKeep);
    void placeDetail(Laid& laid, Section& s);
    void endColumns();
    void startPage();
    void finishPage();
    void putItems(const std::vector<PageItem>& items, int dx, int dy, PagePart part = PagePart::Body);
    bool fetch(long& record, bool first);
    void groupKeys(std::vector<QString>& keys);
    void runInline(int width, std::vector<PageItem>& items, int& height);

    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<std::unique_ptr<Section>> m_groupSections;
    std::vector<Group> m_groups;
    QHash<QString, vb::Variant> m_fields; // lower-case name -> value
    QHash<QString, QString> m_fieldNames;

    std::vector<Page> m_pages;
    bool m_running = false;
    bool m_inline = false;
    bool m_pendingNewPage = false;
    int m_y = 0, m_bodyTop = 0, m_bodyBottom = 0, m_left = 0;
    // Detail columns
    bool m_columns = false;
    int m_col = 0, m_colTop = 0, m_colBottom = 0, m_rowHeight = 0;
};

} // namespace report
