#pragma once
// What every report designer shares: the properties a caller sets before the
// report runs, the preview window (its title, keys and toolbar with "Export"
// and "Email"), the page frame (margins, orientation, the standard heading
// and page footer) and the hand-back to the form that opened the preview.
//
// A caller drives a designer in this order: create it; set FormToReturnTo
// (it builds the window's resizer), the orientation, HeaderLines and the
// designer's own properties; hand it its data last (that lays the report
// out); hide itself and ShowPreview() (ShowInPlaceOf).  The designer shows the
// form to return to again when its preview closes.
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Resizer;
namespace forms { class CommonDialog; class Control; }
namespace report { class Report; class ReportPreview; class Section; struct Tool; }

class ReportDesigner : public forms::Form {
public:
    // The component generation: 1, or 2 for the designers named with a "2".
    explicit ReportDesigner(const QString& strName = QStringLiteral("ReportDesigner"), int intVersion = 1);
    ~ReportDesigner() override;

    // ---- Properties -------------------------------------------------------
    // The calling form's name; when a form of that name is open, the preview's
    // resizer is made with it as parent.
    virtual void FormToReturnTo(const QString& strName);
    QString FormToReturnTo() const { return m_returnTo; }
    // Header lines: the first is the report's title (see Active_Reports_Functions).
    virtual void HeaderLines(const QStringList& lines);
    const QStringList& HeaderLines() const { return m_headerLines; }
    // Replaces the first header line as the window title when not blank.
    virtual void OtherCaption(const QString& strCaption);
    QString OtherCaption() const { return m_otherCaption; }
    // Orientation code 1 (print-width limit g_lngMaxPrintPortrait) or 2
    // (g_lngMaxPrintLandscape).
    void OrientationPortrait();
    void OrientationLandscape();
    int OrientationCode() const { return m_orientation; }
    long PrintWidthLimit() const { return m_printWidthLimit; }
    void FontSize(long lngPoints) { m_fontSize = lngPoints; }
    long FontSize() const { return m_fontSize; }
    void FontSizeAdjust(long lngPoints) { m_fontSizeAdjust = lngPoints; }
    long FontSizeAdjust() const { return m_fontSizeAdjust; }
    // The left margin wish: the margin is 720, or this when it is larger.
    void PgLeftMargin(long lngTwips) { m_pgLeftMargin = lngTwips; }
    long PgLeftMargin() const { return m_pgLeftMargin; }
    // Twips added to the report header band after the standard heading.
    void RptHeaderHeightAdjust(long lngTwips) { m_rptHeaderHeightAdjust = lngTwips; }
    long RptHeaderHeightAdjust() const { return m_rptHeaderHeightAdjust; }
    void HelpContext(long lngContext) { m_helpContext = lngContext; }
    long HelpContext() const { return m_helpContext; }
    // The program area the preview was opened from ("BM", "SM", "DM" ...),
    // which decides the preview's export and e-mail offer.
    void ExportArea(const QString& strArea) { m_exportArea = strArea; }
    QString ExportArea() const { return m_exportArea; }
    // "left,top" in twips: where the preview window stands.
    void OverRidePosition(const QString& strPosition);
    // Version-2 designers: the printer's render mode 1 at report start.
    void RenderMode(bool on) { m_renderMode = on; }
    bool RenderMode() const { return m_renderMode; }

    // ---- The report and its preview --------------------------------------
    report::Report& Report() const { return *m_report; }
    report::ReportPreview* Preview() const { return m_preview; }
    Resizer* WindowResizer() const { return m_resizer.get(); }
    forms::CommonDialog* SaveDialog() const { return m_cd1; }
    int Version() const { return m_version; }
    // The class name of a run-time control of this designer's generation
    // ("Label" gives "DDActiveReports.Label" or "DDActiveReports2.Label").
    QString ControlClass(const QString& strKind) const;

    // The title: OtherCaption when not empty, else the first header line.
    QString TitleText() const;
    // Sets the window caption to the print-preview title.
    void SetWindowTitle();

    // Runs the report (report start, rows, report end) into its pages.
    void RunReport();
    bool HasRun() const { return m_hasRun; }
    // Loads the designer, runs the report and shows the preview.
    void ShowPreview(int intModal = forms::vbModeless, forms::Form* owner = nullptr);
    // A preview shown in place of the form it prints from: the form hides
    // first, so that a close of the preview, however soon it comes, finds it
    // hidden and gives it back; it shows again when show fails.
    static void ShowInPlaceOf(forms::Form& caller, const std::function<void()>& show);

    // The toolbar tools the frame adds.
    static constexpr int ToolSep1 = 14, ToolExport = 15, ToolSep2 = 16, ToolEmail = 17;
    bool ToolEnabled(int intIndex) const;
    // Clicks a tool of the preview's toolbar as the user would.
    void ClickTool(int intIndex);

    // The margins the page frame gives (left, right, top, bottom).
    static long LeftMarginFor(long lngPgLeftMargin);

protected:
    // ---- Events of the frame; a designer overrides what differs ----------
    virtual void ActiveReport_Initialize();
    virtual void ActiveReport_Activate();
    virtual void ActiveReport_KeyDown(int& KeyCode, int Shift);
    // The page frame: margins, heading, footer, orientation, toolbar.
    virtual void ActiveReport_ReportStart();
    virtual void ActiveReport_DataInitialize() {}
    // Gives the next record; True at the end of the data.
    virtual bool ActiveReport_FetchData() { return true; }
    virtual void ActiveReport_ReportEnd();
    virtual void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool);
    // A page of a print of the report has been printed (its number).
    virtual void ActiveReport_PrintProgress(long lngPageNumber) { (void)lngPageNumber; }
    // False keeps the preview open.
    virtual bool ActiveReport_QueryClose() { return true; }
    // The hand-back: releases the resizer, shows the form to return to.
    virtual void ActiveReport_Terminate();

    // ---- What the standard page frame hands on -----------------------------
    struct HeadingExtras {
        const QStringList* LeftBlock = nullptr;
        const QStringList* RightBlock = nullptr;
        const QStringList* LastNote = nullptr;
        QString ColourTableDef;
        QStringList* AdditionalHeaderLines = nullptr;
        bool SplitCriteriaItems = false;
    };
    virtual HeadingExtras PageHeaderExtras() { return {}; }
    // Called after the page footer, before the orientation (report footer lines).
    virtual void AfterPageFooter() {}
    // The export's grid, tick text column and choices.
    virtual forms::Control* ExportGrid() const { return nullptr; }
    virtual long ExportTickTextCol() const { return -1; }
    virtual bool ExportPdfOnly() const { return false; }
    virtual bool ExportRtfAndPdfOnly() const { return false; }
    // The resizer's drop-down-child flag and parent for the named open form.
    virtual bool DropChildFor(const QString& strName, forms::Form*& parent) const;
    // Whether closing shows the form to return to.
    virtual bool ShowReturnFormOnClose() const { return true; }
    // Whether the window title is set on activation (else on HeaderLines and OtherCaption).
    virtual bool TitleOnActivate() const { return true; }
    // Puts the caller's grid back as it was (the grid designers).
    virtual void RestoreCaller() {}
    // The help context the help key opens.
    virtual long HelpKeyContext() const;

    // The first open form of that name, or nullptr.
    static forms::Form* OpenForm(const QString& strName);

    // The form the preview came from, shown again and working as the preview
    // closes.  A preview that was on the screen gives it back also when the
    // form hides itself for the print only after the preview has closed (a
    // close that came first): once the work under way has run, a form still
    // loaded and hidden is shown.  An error in showing it is shown.
    void GiveBack(forms::Form* back);

    std::unique_ptr<report::Report> m_report;
    QStringList m_headerLines;
    QString m_otherCaption;
    QString m_returnTo;
    QString m_exportArea;
    std::shared_ptr<Resizer> m_resizer;
    int m_orientation = 1;
    long m_printWidthLimit = 10450;
    long m_fontSize = 9;
    long m_fontSizeAdjust = 0;
    long m_pgLeftMargin = 360;
    long m_rptHeaderHeightAdjust = 0;
    long m_helpContext = 36;
    bool m_renderMode = false;

    // Adds "Sep1", "Export" (disabled), "Sep2" and "Email" (disabled) at 14 to 17.
    void addTools();

    void setVisible(bool visible) override;

private:
    void closing();

    int m_version = 1;
    bool m_hasRun = false;
    bool m_terminated = false;
    bool m_previewShown = false;   // the preview has been on the screen
    report::ReportPreview* m_preview = nullptr;
    forms::CommonDialog* m_cd1 = nullptr;
};
