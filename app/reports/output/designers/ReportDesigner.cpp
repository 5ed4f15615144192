/*
 * Binds a report and its preview into one window by routing report, toolbar and form events to
 * virtual ActiveReport_ methods that a derived designer can override. Callers set properties
 * first, since the run reads them; ShowPreview then loads the form, runs the report unless it has
 * already run, and shows it. Report start builds margins, heading, footer and disabled tools, and
 * report end enables those tools. Closing goes through the Unload event to a single termination
 * step, which releases the resizer, restores the caller and shows it again, finding it by its
 * stored name.
 */
#include "app/reports/output/designers/ReportDesigner.h"

#include "app/Globals.h"
#include "app/reports/output/Active_Reports_Functions.h"
#include "app/ui/Resizer.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

ReportDesigner::ReportDesigner(const QString& strName, int intVersion)
    : forms::Form(strName), m_report(std::make_unique<report::Report>()), m_version(intVersion)
{
    BorderStyle(forms::vbSizable);
    Width(12000);
    Height(9000);
    KeyPreview(true);
    m_cd1 = Add<forms::CommonDialog>(QStringLiteral("CD1"));

    m_preview = new report::ReportPreview(clientArea());
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    m_preview->ToolClick = [this](int index, const report::Tool& tool) { ActiveReport_ToolbarClick(index, tool); };

    // These handlers call virtual methods when the event fires, so overrides are reached. A
    // derived class that assigns its own function to one of these events replaces the call, and
    // the matching ActiveReport_ method no longer runs.
    m_report->ReportStart = [this] { ActiveReport_ReportStart(); };
    m_report->DataInitialize = [this] { ActiveReport_DataInitialize(); };
    m_report->FetchData = [this](bool& eof) { eof = ActiveReport_FetchData(); };
    m_report->ReportEnd = [this] { ActiveReport_ReportEnd(); };
    m_report->PrintProgress = [this](int pageNumber) { ActiveReport_PrintProgress(pageNumber); };

    Activate = [this] { ActiveReport_Activate(); };
    KeyDown = [this](int& KeyCode, int Shift) { ActiveReport_KeyDown(KeyCode, Shift); };
    QueryUnload = [this](int& Cancel, int) {
        if (!ActiveReport_QueryClose()) Cancel = 1;
    };
    Unload = [this](int&) { closing(); };

    // A virtual call from a constructor cannot reach a derived override; the qualified name makes
    // that plain.
    ReportDesigner::ActiveReport_Initialize();
}

ReportDesigner::~ReportDesigner()
{
    // The preview is a child widget, deleted by the base class after this class's members. It must
    // let go of the report here, before m_report is destroyed.
    if (m_preview) m_preview->setReport(nullptr);
}

void ReportDesigner::ActiveReport_Initialize()
{
    const auto& g = *xavora::g;
    m_orientation = 1;
    m_printWidthLimit = g.g_lngMaxPrintPortrait > 0 ? g.g_lngMaxPrintPortrait : 10450;
    m_fontSize = 9;
    m_fontSizeAdjust = 0;
    m_pgLeftMargin = xavora::g_lngDefaultPageLeft;
    m_rptHeaderHeightAdjust = 0;
    m_helpContext = g.g_cnstPrintHH.IsEmpty() ? 36 : g.g_cnstPrintHH.ToLong();
    m_report->Printer.Orientation = report::ddOPortrait;
}

QString ReportDesigner::ControlClass(const QString& strKind) const
{
    return (m_version == 2 ? QStringLiteral("DDActiveReports2.") : QStringLiteral("DDActiveReports.")) + strKind;
}

forms::Form* ReportDesigner::OpenForm(const QString& strName)
{
    if (strName.isEmpty()) return nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().compare(strName, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

bool ReportDesigner::DropChildFor(const QString&, forms::Form*&) const
{
    return false;
}

// The name is kept even when no such form is open, because termination looks it up afresh instead
// of holding a pointer. DropChildFor takes parent by reference and may replace it, so it must run
// before the resizer is made.
void ReportDesigner::FormToReturnTo(const QString& strName)
{
    m_returnTo = strName;
    forms::Form* parent = OpenForm(strName);
    if (!parent) return;
    const bool dropChild = DropChildFor(strName, parent);
    m_resizer = modResize::CreateFormResizer(*this, parent, dropChild, 0, 0);
    if (m_resizer) m_resizer->WakeUp(false);
}

void ReportDesigner::HeaderLines(const QStringList& lines)
{
    m_headerLines = lines;
    // With TitleOnActivate the title waits for activation; otherwise each change of the header
    // lines shows at once.
    if (!TitleOnActivate()) SetWindowTitle();
}

void ReportDesigner::OtherCaption(const QString& strCaption)
{
    m_otherCaption = strCaption.trimmed();
    if (!TitleOnActivate()) SetWindowTitle();
}

void ReportDesigner::OrientationPortrait()
{
    m_orientation = 1;
    const long portrait = xavora::g->g_lngMaxPrintPortrait;
    m_printWidthLimit = portrait > 0 ? portrait : 10450;
}

void ReportDesigner::OrientationLandscape()
{
    m_orientation = 2;
    m_printWidthLimit = xavora::g_lngMaxPrintLandscape > 0 ? xavora::g_lngMaxPrintLandscape : 15300;
}

// "1200,600" moves the window to left 1200, top 600. Fewer than two parts, or a part that is not a
// number, leaves the window where it is; parts after the second are ignored.
void ReportDesigner::OverRidePosition(const QString& strPosition)
{
    const QStringList parts = strPosition.split(QLatin1Char(','));
    if (parts.size() < 2) return;
    bool okLeft = false, okTop = false;
    const double left = parts[0].trimmed().toDouble(&okLeft);
    const double top = parts[1].trimmed().toDouble(&okTop);
    if (okLeft && okTop) Move(left, top);
}

QString ReportDesigner::TitleText() const
{
    return m_otherCaption.isEmpty() ? m_headerLines.value(0) : m_otherCaption;
}

void ReportDesigner::SetWindowTitle()
{
    QString title = TitleText();
    if (m_resizer) m_resizer->ChangeMyFormCaption(title, true);
    else Caption(xavora::pf->SetTitle(title, true));
    // Copied last, so that the report carries the caption just given to the window.
    m_report->Caption = Caption();
}

long ReportDesigner::LeftMarginFor(long lngPgLeftMargin)
{
    // A wish of 360 gives 720, and 1000 stays 1000.
    return std::max(720L, lngPgLeftMargin);
}

long ReportDesigner::HelpKeyContext() const
{
    return m_helpContext;
}

void ReportDesigner::ActiveReport_Activate()
{
    if (TitleOnActivate()) SetWindowTitle();
}

void ReportDesigner::ActiveReport_KeyDown(int& KeyCode, int)
{
    if (xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode))) {
        // The key is cleared before the unload, and nothing touches the form after it.
        KeyCode = 0;
        forms::Unload(*this);
        return;
    }
    if (KeyCode == 126) {
        Shared_Functions::ShowHelpPage(this, HelpKeyContext());
        KeyCode = 0;
    }
}

void ReportDesigner::ActiveReport_ReportStart()
{
    report::Report& r = *m_report;
    if (m_version == 2 && m_renderMode) {
        // The printer's render mode 1: this engine always renders one way.
    }
    // 1. Margins.
    r.PageSettings.LeftMargin = int(LeftMarginFor(m_pgLeftMargin));
    r.PageSettings.RightMargin = 720;
    r.PageSettings.TopMargin = 720;
    r.PageSettings.BottomMargin = 720;
    // 2. The standard heading.
    HeadingExtras extras = PageHeaderExtras();
    Active_Reports_Functions::AddPageHeader(r.ReportHeader(), m_headerLines, r.PrintWidth, m_version == 2,
                                            extras.LeftBlock, extras.RightBlock, extras.LastNote, false, false,
                                            extras.ColourTableDef, extras.AdditionalHeaderLines,
                                            extras.SplitCriteriaItems);
    // 3.
    r.ReportHeader().Height += int(m_rptHeaderHeightAdjust);
    // 4. The standard page footer, titled by the heading's title label.
    QString title;
    // The heading must already be in place, since the footer's title is read back from its label.
    // Without a label of that name the title stays empty.
    if (auto* lbl = dynamic_cast<report::Label*>(r.ReportHeader().Item(QStringLiteral("lblRptTitle"))))
        title = lbl->Caption;
    Active_Reports_Functions::AddPageFooter(r.PageFooter(), title, r.PrintWidth, 0, 0, false, false, true,
                                            m_version == 2, false, false);
    // 5.
    AfterPageFooter();
    // 6.
    r.Printer.Orientation = m_orientation == 2 ? report::ddOLandscape : report::ddOPortrait;
    // 7.
    addTools();
}

void ReportDesigner::addTools()
{
    // The report can run more than once on the same preview; finding "Export" already there keeps
    // the tools from being added twice.
    if (!m_preview || m_preview->ToolIndex(QStringLiteral("Export")) >= 0) return;
    // The tools go in by rising index, so each insertion leaves the earlier ones at their places.
    // Version 2 separators have no caption, so they can be found by index only.
    auto& sep1 = m_preview->InsertTool(ToolSep1, m_version == 2 ? QString() : QStringLiteral("Sep1"), report::ddTBSeparator);
    (void)sep1;
    m_preview->InsertTool(ToolExport, QStringLiteral("Export")).Enabled = false;
    m_preview->InsertTool(ToolSep2, m_version == 2 ? QString() : QStringLiteral("Sep2"), report::ddTBSeparator);
    m_preview->InsertTool(ToolEmail, QStringLiteral("Email")).Enabled = false;
    m_preview->refreshTools();
}

void ReportDesigner::ActiveReport_ReportEnd()
{
    // ToolEmail is 17, so at least 18 tools are needed before index 17 may be read. This also
    // covers a designer whose report start added no tools.
    if (!m_preview || m_preview->ToolCount() <= ToolEmail) return;
    m_preview->ToolItem(ToolExport).Enabled = true;
    m_preview->ToolItem(ToolEmail).Enabled = true;
    m_preview->refreshTools();
}

bool ReportDesigner::ToolEnabled(int intIndex) const
{
    if (!m_preview || intIndex < 0 || intIndex >= m_preview->ToolCount()) return false;
    return m_preview->ToolItem(intIndex).Enabled;
}

void ReportDesigner::ClickTool(int intIndex)
{
    if (m_preview) m_preview->clickTool(intIndex);
}

void ReportDesigner::ActiveReport_ToolbarClick(int, const report::Tool& tool)
{
    // Tools are told apart by caption, not index, so the captions here must match those given in
    // addTools.
    if (tool.Caption == QLatin1String("Export")) {
        Active_Reports_Functions::ExportReport(*m_report, Caption(), m_cd1, ExportGrid(), ExportPdfOnly(),
                                               ExportRtfAndPdfOnly(), ExportTickTextCol());
    } else if (tool.Caption == QLatin1String("Email")) {
        try {
            Active_Reports_Functions::EmailReportAsPDF(*m_report, Caption(), this, true);
        } catch (const vb::Error& e) {
            ErrorHandling::ShowHandledError(e, QStringLiteral("ActiveReport_ToolbarClick"));
        }
    }
}

void ReportDesigner::RunReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_report->Run();
    } catch (...) {
        // Qt stacks override cursors, so the failure path has to undo the one set above before
        // passing the error on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Set only after a successful run: after a failure, the next ShowPreview runs the report
    // again.
    m_hasRun = true;
    if (m_preview) m_preview->setReport(m_report.get());
}

void ReportDesigner::ShowPreview(int intModal, forms::Form* owner)
{
    if (!Loaded()) forms::Load(*this);
    if (!m_hasRun) RunReport();
    SetWindowTitle();
    // The tools are words, not pictures: the window opens wide enough to show
    // them all, so that "Export" and "Email" are not hidden behind the
    // toolbar's overflow arrow.
    if (auto* bar = m_preview ? m_preview->findChild<QToolBar*>() : nullptr) {
        // These are Qt pixels, unlike the form's own Width and Height units. The window is only
        // ever widened here.
        const int need = bar->sizeHint().width();
        if (width() < need) resize(need, height());
    }
    Show(intModal, owner);
}

void ReportDesigner::ShowInPlaceOf(forms::Form& caller, const std::function<void()>& show)
{
    caller.Hide();
    try {
        show();
    } catch (...) {
        // The failed show may have unloaded the caller or shown it already; it is shown only if
        // still loaded and hidden.
        if (caller.Loaded() && !caller.isVisible()) caller.Show();
        throw;
    }
}

void ReportDesigner::closing()
{
    if (m_terminated) return;
    // Set before the call, so that an unload arriving during termination does not hand back a
    // second time.
    m_terminated = true;
    ActiveReport_Terminate();
}

void ReportDesigner::ActiveReport_Terminate()
{
    // The resizer goes first, and RestoreCaller runs before the caller is shown, so the user sees
    // it already restored. With no return name OpenForm gives nullptr and nothing is shown.
    if (m_resizer) m_resizer->Kill();
    m_resizer.reset();
    RestoreCaller();
    if (ShowReturnFormOnClose()) GiveBack(OpenForm(m_returnTo));
}

void ReportDesigner::setVisible(bool visible)
{
    // Records that the preview was ever visible; hiding it does not clear the flag, because
    // GiveBack asks during the close.
    if (visible) m_previewShown = true;
    forms::Form::setVisible(visible);
}

namespace {

void showAgain(forms::Form& back, bool onlyHidden)
{
    if (!back.Loaded() || (onlyHidden && back.isVisible())) return;
    try {
        back.Show();
    } catch (const vb::Error& e) {
        // The error is shown; the program goes on.
        const ErrorHandling::ErrorBoxText box = ErrorHandling::ErrorText(e.number, QString(), e.description);
        forms::MsgBox(box.prompt, box.buttons, xavora::g->g_strProgName);
    }
}

} // namespace

void ReportDesigner::GiveBack(forms::Form* back)
{
    if (!back || back == this) return;
    showAgain(*back, false);
    if (!m_previewShown) return;
    // The zero timer fires once control is back in the event loop, after a caller's late Hide. The
    // lambda holds only a QPointer to the form, not this designer, which may be gone by then; the
    // second showing is skipped if the form is visible again.
    QPointer<forms::Form> later(back);
    QTimer::singleShot(0, back, [later] {
        if (later) showAgain(*later, true);
    });
}
