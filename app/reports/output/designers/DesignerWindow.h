#pragma once
// The report designer frame as the record, notes, chart, CuSum, overview,
// recording-sheet and action-table prints use it: each builds its own bands
// and events on the common frame's report and preview, adds the toolbar
// tools it has, and hands back to the form object that opened it (or to none
// when that form showed it modally).  Also the small conversions from a grid
// cell's look to a report control's that these prints share.
#include "app/reports/output/designers/ReportDesigner.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace forms { class FlexGridModel; }

class DesignerWindow : public ReportDesigner {
public:
    explicit DesignerWindow(const QString& name = QStringLiteral("DesignerWindow"));
    ~DesignerWindow() override;

    report::Report& Rpt() const { return ReportDesigner::Report(); }

    // The preview's zoom setting: -1 fits the page into the window, any
    // other number is a percentage.
    void ZoomSetting(int setting);
    int ZoomSetting() const { return m_zoom; }

    // "Sep1" at 14, "Export" at 15 and, with e-mail, "Sep2" at 16 and "Email"
    // at 17, "Export" and "Email" disabled until the report has ended.
    void AddExportTools(bool withEmail = true);
    void EnableExportTools();
    bool ToolEnabled(const QString& caption) const;
    bool HasTool(const QString& caption) const;

    // Runs the report once per load and shows its pages (Load does it).
    void RunReport();

    // The form shown again when the preview closes (nullptr: none).
    forms::Form* ReturnForm() const { return m_returnForm; }
    void ReturnForm(forms::Form* form) { m_returnForm = form; }
    void ShowReturnFormOnClose(bool on) { m_showReturn = on; }

    // The preview window's resizer with parent as its parent form.
    void MakeResizer(forms::Form* parent, bool dropChild);
    // The title as the window shows it in print preview.
    void SetWindowTitle(const QString& title);

    // A tool was clicked.
    std::function<void(const report::Tool& tool)> ToolbarClick;
    // Runs when the preview closes, before the form is shown again.
    std::function<void()> HandBack;

    // The first open form of that name (nullptr when none).
    static forms::Form* OpenForm(const QString& name) { return ReportDesigner::OpenForm(name); }

protected:
    bool TitleOnActivate() const override { return false; }
    bool ShowReturnFormOnClose() const override { return m_showReturn; }
    void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool) override;
    void ActiveReport_Terminate() override;

private:
    forms::Form* m_returnForm = nullptr;
    bool m_showReturn = true;
    int m_zoom = 100;
};

namespace designer {

// The report component's alignment for a grid cell alignment code: 0-2 left
// (0), 3-5 centre (2), 6-8 right (1); any other code gives keep.
int AlignmentFromGrid(long gridAlignment, int keep);
bool GridRightAligned(long gridAlignment);

// A grid cell's look as the cell shows it (its own format, else the grid's).
struct CellLook {
    long foreColor = 0;
    long backColor = 0xFFFFFF;
    bool bold = false, italic = false, underline = false;
    float fontSize = 0;
    long alignment = 0;
};
CellLook LookOf(const forms::FlexGridModel& grid, long row, long col);

// The report's standard heading into a section (Active_Reports_Functions),
// with the header lines (the first is the title) and print width.
struct HeadingOptions {
    bool compact = false;
    QString colourTableDef;
    QStringList additionalLines;
    QStringList rightBlock;   // its first line replaces the data-set name
};
void AddPageHeader(report::Section& section, const QStringList& headerLines, int printWidth,
                   const HeadingOptions& options = {});
// The standard page footer.
void AddPageFooter(report::Section& section, const QString& title, int printWidth, bool noPageNumbers = false);
// The caption of the heading's title label "lblRptTitle" ("" when none).
QString HeadingTitle(const report::Section& section);

// The preview's "Export" and "Email" tools through the report output's routines.
void ExportReport(DesignerWindow& designer, const forms::FlexGridModel* grid, bool pdfOnly, bool rtfAndPdfOnly,
                  long tickTextCol);
void EmailReportAsPDF(DesignerWindow& designer);
// A print's toolbar click: "Export" exports (with the grid and formats
// given), "Email" mails the print as a PDF; other tools do nothing here.
void ExportOrEmail(DesignerWindow& designer, const report::Tool& tool, const forms::FlexGridModel* grid, bool pdfOnly,
                   bool rtfAndPdfOnly);
// The detail band prints once, with no rows of data behind it.
void PrintDetailOnce(report::Report& report);

} // namespace designer
