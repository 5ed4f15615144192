#pragma once
// The preview window of a report: its pages one at a time with zoom and page
// navigation, and a toolbar whose tools are kept by index, so that a caller can
// add its own (the system puts "Export" at 15 and "Email" at 17).  Every tool
// click raises ToolClick; the preview's own tools also do their own work.
// It is a plain widget: shown alone or placed on a form.
#include "platform/report/Report.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QToolBar;
class QLabel;

namespace report {

constexpr int ddTBButton = 0, ddTBSeparator = 1;

struct Tool {
    int Id = 0;          // unique within the toolbar, kept when tools move
    QString Caption;
    QString ToolTip;
    int Type = ddTBButton;
    bool Enabled = true;
    bool Visible = true;
};

// The preview's own tools, indices 0 to 13.
enum PreviewTool {
    ptPrint = 0, ptZoomOut = 2, ptZoomIn = 3, ptWholePage = 4, ptPageWidth = 5, ptActualSize = 6,
    ptFirstPage = 8, ptPreviousPage = 9, ptNextPage = 10, ptLastPage = 11
};

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The report shown (not owned; it must outlive the preview or be replaced).
    void setReport(Report* report);
    Report* report() const { return m_report; }

    // Tools
    int ToolCount() const { return int(m_tools.size()); }
    // The preview's own tools come first (OwnToolCount of them).
    static constexpr int OwnToolCount = 14;
    Tool& ToolItem(int index);                 // raises 9 out of range
    const Tool& ToolItem(int index) const { return const_cast<ReportPreview*>(this)->ToolItem(index); }
    Tool& InsertTool(int index, const QString& caption, int type = ddTBButton); // index = count appends
    Tool& AddTool(const QString& caption, int type = ddTBButton) { return InsertTool(ToolCount(), caption, type); }
    void RemoveTool(int index);
    int ToolIndex(const QString& caption) const; // -1 when absent
    void refreshTools();                       // after changing a tool's members
    // Clicks a tool as the user would (disabled tools do nothing).
    void clickTool(int index);
    std::function<void(int index, const Tool& tool)> ToolClick;

    // Pages and zoom
    int PageCount() const;
    int CurrentPage() const { return m_page; } // 1-based; 0 with no pages
    void setCurrentPage(int page);
    double Zoom() const { return m_zoom; }     // 1.0 is the page's actual size
    void setZoom(double zoom);                 // kept between 0.1 and 8

    // The page as shown at the current zoom.
    QImage renderPage(int page) const;

signals:
    void toolClicked(int index);

private:
    void addBuiltInTools();
    void builtIn(int id);
    void updateView();
    double pixelsPerTwip() const;

    class PageView;
    Report* m_report = nullptr;
    std::vector<Tool> m_tools;
    int m_nextId = 1;
    int m_page = 0;
    double m_zoom = 1.0;
    QToolBar* m_toolbar = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace report
