#pragma once
// What the report designers share: the preview window they open in (a form
// holding the report and its preview), the tools they add to the preview's
// toolbar, the hand-back to the form that opened them, and the small
// conversions from a grid cell's look to a report control's.
#include "platform/forms/Form.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace forms { class CommonDialog; class FlexGridModel; }
class Resizer;

class DesignerWindow : public forms::Form {
public:
    // name: the designer's name (the form's name); the report may be a
    // designer's own kind of report.
    explicit DesignerWindow(const QString& name, std::unique_ptr<report::Report> rpt = {});
    ~DesignerWindow() override;

    report::Report& Rpt() const { return *m_report; }
    // The save dialog handed to the export.
    forms::CommonDialog* SaveDialog() const { return m_cd1; }
    report::ReportPreview* Preview() const { return m_preview; }

    // The preview's zoom setting: -1 fits the page into the window, any
    // other number is a percentage.
    void ZoomSetting(int setting);
    int ZoomSetting() const { return m_zoom; }

    // The tools the designers add after the preview's own (indices 0 to 13):
    // "Sep1" at 14, "Export" at 15 and, with e-mail, "Sep2" at 16 and "Email"
    // at 17; "Export" and "Email" stay disabled until the report has ended.
    void AddExportTools(bool withEmail = true);
    void EnableExportTools();
    bool ToolEnabled(const QString& caption) const;
    bool HasTool(const QString& caption) const;

    // Runs the report (once per load) and shows its pages.  Load does it.
    void RunReport();
    bool ReportRun() const { return m_ran; }

    // The help page the help key opens.
    long HelpContext = 36;

    // The form shown again when the preview closes (nullptr: none) and
    // whether closing shows it.
    forms::Form* ReturnForm() const { return m_returnForm; }
    void ReturnForm(forms::Form* form) { m_returnForm = form; }
    bool ShowReturnFormOnClose = true;

    // The preview window's resizer with parent as its parent form.
    void MakeResizer(forms::Form* parent, bool dropChild);
    Resizer* WindowResizer() const { return m_resizer.get(); }
    // The title as the window shows it in print preview.
    void SetWindowTitle(const QString& title);

    // A tool was clicked (after the preview's own handling).
    std::function<void(const report::Tool& tool)> ToolbarClick;
    // Runs once the preview has closed, before the form is shown again.
    std::function<void()> HandBack;

    // The first open form of that name (nullptr when none).
    static forms::Form* OpenForm(const QString& name);

protected:
    std::unique_ptr<report::Report> m_report;
    report::ReportPreview* m_preview = nullptr;

private:
    std::shared_ptr<Resizer> m_resizer;
    forms::CommonDialog* m_cd1 = nullptr;
    forms::Form* m_returnForm = nullptr;
    int m_zoom = 100;
    bool m_ran = false;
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
};
void AddPageHeader(report::Section& section, const QStringList& headerLines, int printWidth,
                   const HeadingOptions& options = {});
// The standard page footer.
void AddPageFooter(report::Section& section, const QString& title, int printWidth, bool noPageNumbers = false);
// The caption of the heading's title label "lblRptTitle" ("" when none).
QString HeadingTitle(const report::Section& section);

// The preview's "Export" and "Email" tools: the report is exported or mailed
// as the report output's routines do it.
void ExportReport(DesignerWindow& designer, const forms::FlexGridModel* grid, bool pdfOnly, bool rtfAndPdfOnly,
                  long tickTextCol);
void EmailReportAsPDF(DesignerWindow& designer);

} // namespace designer
