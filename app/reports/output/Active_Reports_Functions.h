#pragma once
// The report page frame shared by every report designer: the heading block
// (logos, data-set name, title, sub-title, criteria lines in one or two
// columns, the additional label-and-value block, the chosen vet note), the
// page footer (page n of m, printed-from line, program and version, date and
// time, credit line), the closing guidance and signature block, and the
// export and e-mail of a finished report.
//
// Positions and sizes are twips from the top left corner of the section the
// routines fill.  Header lines are a list whose first item is the report's
// title (the "element 1" of the callers), a second item beginning "\H" a
// sub-title, and every further item a criteria line.
#include <QString>
#include <QStringList>

namespace forms { class CommonDialog; class Control; class Form; }
namespace report { class Page; class Report; class Section; }

namespace Active_Reports_Functions {

// ---- Rich-text boxes -------------------------------------------------------
// Every rich-text box these routines fill is RtfPrefix + the caller's colour
// table definition + RtfBodyStart + its text + RtfEnd.
inline const QString RtfPrefix =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}");
inline const QString RtfBodyStart = QStringLiteral("}\\viewkind4\\uc1\\pard\\f0\\fs17 ");
inline const QString RtfEnd = QStringLiteral(" }");
// The start of a box: RtfPrefix + ColourTableDef + RtfBodyStart.
QString RtfBoxStart(const QString& ColourTableDef);

// The visible length of a rich-text fragment: every "{" and every control
// word (a "\" up to and including the next blank, or up to a "{") skipped,
// every other character ("}" included) counted.
int VisibleTextLength(const QString& strFragment);
// Twips per character of a box sized to its contents: 81 when the longest
// text is above 29 characters, else 85; 105 for short texts (below 11) when
// blnShortWide; 125 for a column of numbers.
int CharacterWidth(int intLongest, bool blnShortWide = false, bool blnAllNumeric = false);

// ---- Heading block ---------------------------------------------------------
// Fills Section with the heading block.  LeftBlock is accepted and not used;
// RightBlock's first item replaces the data-set name at the top right.
// LastNote (operator name, position, date, note rich text): when nullptr the
// note waiting in g_vntVetNoteToPrint is taken (and cleared); a note prints
// when it has exactly four items.  AdditionalHeaderLines ("label|value"
// items, "\SPLIT", a last "\SIZES w|l|w|l|w|l|w|l" item) is changed: the
// "\SIZES" item is removed.  The title label is "lblRptTitle", the sub-title
// "lblRptTitle2", the note box "rtbLastNote".
void AddPageHeader(report::Section& Section, const QStringList& HeaderLines, long PrintWidth,
                   bool UseVersion2Controls = false, const QStringList* LeftBlock = nullptr,
                   const QStringList* RightBlock = nullptr, const QStringList* LastNote = nullptr,
                   bool LogosOnly = false, bool Compact = false, const QString& ColourTableDef = QString(),
                   QStringList* AdditionalHeaderLines = nullptr, bool SplitCriteriaItems = false);

// ---- Page footer -----------------------------------------------------------
// Fills Section with the page footer.  PageCount 0 lets the report count its
// pages; TopOffset moves every control down; Line1..Line3, when any is not
// empty, replace the standard footer.
void AddPageFooter(report::Section& Section, const QString& Title, long PrintWidth, long PageCount = 0,
                   long TopOffset = 0, bool NoPageNumbersShiftLeft = false, bool Reserved1 = false,
                   bool ShowDate = true, bool UseVersion2Controls = false, bool NoPageNumbers = false,
                   bool Reserved2 = false, const QString& Line1 = QString(), const QString& Line2 = QString(),
                   const QString& Line3 = QString());

// The credit line at the foot of every page.
QString FooterCreditLine();

// ---- Closing block ---------------------------------------------------------
// The guidance paragraphs and the signature block ("/SIGNATURE caption",
// "/SIGNATURETEXT text" lines) at the end of a report; nullptr leaves the
// section 0 high.
void AddReportFooterLines(report::Section& Section, long PrintWidth, const QStringList* ReportFooterLines,
                          bool UseVersion2Controls = false, const QString& ColourTableDef = QString(),
                          bool CompactFooter = false);

// The note's rich text with the line naming its author put before its first
// "\par".
QString InsertNoteByLine(const QString& NoteRichText, const QString& LineRichText);

// A summary heading: Values holds nine texts (six column labels, the period's
// start and end, and "N" to hide the section).
void AddSummaryHeader(report::Section& Section, const QStringList& Values);

// ---- College copies --------------------------------------------------------
// On a college data set (the open data set's Control.CFCollegeData is True)
// stamps "College Version" in large light grey italic lettering on Canvas,
// at 600, 9500 when Orientation is portrait (1), else at 2500, 9000.  No data
// set open, or one without the field, is not a college data set: nothing is
// drawn.
void AddCollegeVersionLabel(report::Page& Canvas, int Orientation);

// ---- Export and e-mail -----------------------------------------------------
// The export folder under the program folder.
QString ExportFolder();
// The file name proposed for a report whose window caption is strCaption:
// the program's decorations removed, made safe for a file name, trimmed.
QString ProposedFileName(const QString& strCaption);

// The document kinds of the save dialog's filter.
enum ExportKind { ekRichText = 1, ekText = 2, ekCsv = 3, ekExcel = 4, ekPdf = 5 };
// The save dialog's filter and the filter position selected at first.
struct ExportChoice {
    QString Filter;
    int FilterIndex = 1;
};
ExportChoice ExportFilter(bool blnHasGrid, bool PdfOnly, bool RtfAndPdfOnly);
// The kind chosen at a filter position.
int ExportKindAt(int intFilterIndex, bool blnHasGrid, bool PdfOnly, bool RtfAndPdfOnly);
// Writes the report's pages (or, for CSV, the grid) as that kind of document.
void WriteExport(int intKind, const report::Report& Report, forms::Control* Grid, long TickTextCol,
                 const QString& strFileName);

// The preview's "Export": asks for a file in the save dialog Dialog (a common
// dialog control) and writes the report.  Grid is the grid behind the report
// (nullptr for none); with PdfOnly only PDF is offered (Ctrl held: the full
// list); with RtfAndPdfOnly rich text and PDF.  strCaption is the report
// window's caption.  Errors show "An Error occured Exporting the Report!".
void ExportReport(const report::Report& Report, const QString& strCaption, forms::CommonDialog* Dialog,
                  forms::Control* Grid, bool PdfOnly, bool RtfAndPdfOnly, long TickTextCol);

// The preview's "Email": writes the report as "<proposed name>.PDF" in the
// export folder and hands it to the mail hand-off with Owner as the owner of
// its dialogs.  The PDF's path.
QString EmailReportAsPDF(const report::Report& Report, const QString& strCaption, forms::Form* Owner,
                         bool AnyRecipient,
                         const QString& strQuestion = QString(), long lngRecipientNAID = 0);

} // namespace Active_Reports_Functions
