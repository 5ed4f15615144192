/*
 * Shows a report's pages one at a time in a scroll area below a toolbar. Clicks from the toolbar
 * or from code both go through clickTool, which runs the built-in action, if the tool has one, and
 * then tells the listeners. Page and zoom changes store a clamped value and call updateView, which
 * resizes the page widget and asks for a repaint; the repaint gets its image from renderPage. The
 * tool list is the master copy and refreshTools rebuilds the toolbar from it.
 */
#include "platform/report/ReportPreview.h"

#include <iterator>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/report/Printing.h"
#include "platform/report/Twips.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace report {

// Draws the current page from its top left corner and keeps no image, so each repaint renders the
// page again; without a page it stays gray.
class ReportPreview::PageView : public QWidget {
public:
    explicit PageView(ReportPreview* owner) : QWidget(owner), m_owner(owner) {}
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::gray);
        const int n = m_owner->CurrentPage();
        if (n > 0)
            p.drawImage(0, 0, m_owner->renderPage(n));
    }

private:
    ReportPreview* m_owner;
};

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    layout->addWidget(m_toolbar);
    m_scroll = new QScrollArea(this);
    m_view = new PageView(this);
    // The scroll area keeps its default of not resizing its widget, so the size updateView gives
    // the page widget decides when scroll bars appear.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    addBuiltInTools();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::addBuiltInTools()
{
    // The order must match PreviewTool: the tool at index i gets id i + 1, and clickTool takes the
    // 1 off again. "Zoom In" at index 3 gets id 4 and comes back as ptZoomIn, 3. An empty caption
    // makes a separator.
    const char* captions[] = {"Print...", "", "Zoom Out", "Zoom In", "Whole Page", "Page Width", "Actual Size",
                              "", "First Page", "Previous Page", "Next Page", "Last Page", "", ""};
    static_assert(std::size(captions) == OwnToolCount);
    for (const char* c : captions) {
        const QString caption = QString::fromLatin1(c);
        Tool t;
        t.Id = m_nextId++;
        t.Caption = caption;
        t.ToolTip = caption;
        t.Type = caption.isEmpty() ? ddTBSeparator : ddTBButton;
        m_tools.push_back(t);
    }
    refreshTools();
}

void ReportPreview::setReport(Report* report)
{
    m_report = report;
    m_page = PageCount() > 0 ? 1 : 0;
    updateView();
}

Tool& ReportPreview::ToolItem(int index)
{
    if (index < 0 || index >= ToolCount())
        vb::Raise(9, QStringLiteral("ReportPreview.Tools"));
    return m_tools[size_t(index)];
}

// Tools from this index on move up one place. The returned reference holds until m_tools next
// changes size, and changes made through it need refreshTools to show.
Tool& ReportPreview::InsertTool(int index, const QString& caption, int type)
{
    if (index < 0 || index > ToolCount())
        vb::Raise(9, QStringLiteral("ReportPreview.Tools.Insert"));
    Tool t;
    t.Id = m_nextId++;
    t.Caption = caption;
    t.ToolTip = caption;
    t.Type = type;
    m_tools.insert(m_tools.begin() + index, t);
    refreshTools();
    return m_tools[size_t(index)];
}

void ReportPreview::RemoveTool(int index)
{
    ToolItem(index);
    m_tools.erase(m_tools.begin() + index);
    refreshTools();
}

int ReportPreview::ToolIndex(const QString& caption) const
{
    for (int i = 0; i < ToolCount(); ++i)
        if (m_tools[size_t(i)].Caption.compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ReportPreview::refreshTools()
{
    m_toolbar->clear();
    for (int i = 0; i < ToolCount(); ++i) {
        const Tool& t = m_tools[size_t(i)];
        if (!t.Visible)
            continue;
        if (t.Type == ddTBSeparator) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* a = m_toolbar->addAction(t.Caption);
        a->setToolTip(t.ToolTip);
        a->setEnabled(t.Enabled);
        // The lambda holds the id, since an index would go stale when tools are inserted or
        // removed.
        const int id = t.Id;
        connect(a, &QAction::triggered, this, [this, id] {
            for (int k = 0; k < ToolCount(); ++k)
                if (m_tools[size_t(k)].Id == id) {
                    clickTool(k);
                    return;
                }
        });
    }
}

// Visible is not tested, so code can click a hidden tool. The built-in action comes first, so
// listeners see the page or zoom it has set.
void ReportPreview::clickTool(int index)
{
    // A copy, because a listener may change m_tools and ToolClick must still get the tool that was
    // clicked.
    const Tool tool = ToolItem(index);
    if (!tool.Enabled || tool.Type == ddTBSeparator)
        return;
    // Ids are not reused, so one above 14 is a caller's tool even when it stands among the first
    // 14 indices.
    if (tool.Id <= 14) // the preview's own tools keep their first ids
        builtIn(tool.Id - 1);
    emit toolClicked(index);
    if (ToolClick)
        ToolClick(index, tool);
}

void ReportPreview::builtIn(int id)
{
    switch (id) {
    case ptPrint: {
        // The print dialog first; Cancel prints nothing.  A print that fails
        // is told, naming the printer or file it was meant for.
        forms::Form* owner = dynamic_cast<forms::Form*>(window());
        if (m_report && ChoosePrinter(m_report->Printer, m_report->Caption, owner) && !PrintReport(*m_report)) {
            const PrinterSettings& printer = m_report->Printer;
            const QString where = printer.OutputFile.isEmpty() ? printer.DeviceName : printer.OutputFile;
            forms::MsgBoxCenterOnForm(owner,
                                      QStringLiteral("Printing failed.\r\r") +
                                          (where.isEmpty() ? QStringLiteral("There is no printer to print the report on.")
                                                           : QStringLiteral("The report could not be printed on '") + where +
                                                                 QStringLiteral("'.")),
                                      forms::vbExclamation);
        }
        break;
    }
    case ptZoomOut: setZoom(m_zoom / 1.25); break;
    case ptZoomIn: setZoom(m_zoom * 1.25); break;
    case ptActualSize: setZoom(1.0); break;
    case ptWholePage:
    case ptPageWidth:
        if (m_report && PageCount() > 0) {
            const Page& p = m_report->Pages()[size_t(std::max(1, m_page) - 1)];
            const double base = logicalDpiX() / double(TwipsPerInch);
            const QSize room = m_scroll->viewport()->size();
            // At 96 dpi base is 1/15, so a page of 12240 by 15840 twips is 816 by 1056 pixels. A
            // viewport of 612 by 528 then gives 0.75 for the width and 0.5 for the height, and
            // Whole Page takes the smaller.
            double z = room.width() / (p.Width() * base);
            if (id == ptWholePage)
                z = std::min(z, room.height() / (p.Height() * base));
            setZoom(z);
        }
        break;
    case ptFirstPage: setCurrentPage(1); break;
    case ptPreviousPage: setCurrentPage(m_page - 1); break;
    case ptNextPage: setCurrentPage(m_page + 1); break;
    case ptLastPage: setCurrentPage(PageCount()); break;
    default: break;
    }
}

int ReportPreview::PageCount() const { return m_report ? int(m_report->Pages().size()) : 0; }

void ReportPreview::setCurrentPage(int page)
{
    const int n = PageCount();
    // Going back from page 1 or on from the last page stays put. std::clamp needs an upper bound
    // of at least 1 here, hence the separate case for no pages.
    m_page = n == 0 ? 0 : std::clamp(page, 1, n);
    updateView();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateView();
}

double ReportPreview::pixelsPerTwip() const { return m_zoom * logicalDpiX() / double(TwipsPerInch); }

QImage ReportPreview::renderPage(int page) const
{
    if (!m_report || page < 1 || page > PageCount())
        return {};
    const Page& p = m_report->Pages()[size_t(page - 1)];
    const double s = pixelsPerTwip();
    // At least one pixel each way, since a QPainter cannot draw on an empty image.
    QImage img(std::max(1, int(p.Width() * s)), std::max(1, int(p.Height() * s)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(s, s);
    p.paint(painter);
    return img;
}

void ReportPreview::updateView()
{
    if (m_page > 0 && m_report) {
        const Page& p = m_report->Pages()[size_t(m_page - 1)];
        const double s = pixelsPerTwip();
        m_view->resize(int(p.Width() * s), int(p.Height() * s));
    } else {
        m_view->resize(1, 1);
    }
    m_status->setText(m_page > 0 ? QStringLiteral("Page %1 of %2").arg(m_page).arg(PageCount()) : QString());
    m_view->update();
}

} // namespace report
