#pragma once
// The summary sheet container: the pages of several summaries, kept as
// sheets, shown, printed or exported as one report.
#include "app/reports/output/designers/DesignerWindow.h"

#include <QString>

#include <map>
#include <memory>

class clsCanvasTextDrawer;

class rptPRPeriodEnd : public DesignerWindow {
public:
    // Sheets by key: the sheet's position formatted "0000000000".
    using SheetList = std::map<QString, std::shared_ptr<clsCanvasTextDrawer>>;

    rptPRPeriodEnd();
    ~rptPRPeriodEnd() override;

    void Sheets(std::shared_ptr<SheetList> sheets) { m_sheets = std::move(sheets); }
    // Keeps the owner and makes the window's resizer with it.
    void FormOwner(forms::Form* owner);
    forms::Form* FormOwner() const { return m_owner; }
    void FormCaption(const QString& caption);
    // Only before the owner is set; afterwards "Too Late - Resizer Already
    // Created" and the flag stays.
    void ShowAsDropChild(bool on);
    bool ShowAsDropChild() const { return m_dropChild; }
    void HelpHandle(long context) { m_helpHandle = context; }
    void ExportArea(const QString& area) { m_exportArea = area; }
    // The number of the last page printed so far (0: nothing printed).
    long PagesPrinted() const { return m_pagesPrinted; }

    // The key of sheet i.
    static QString SheetKey(long i);

protected:
    long HelpKeyContext() const override;
    void ActiveReport_PrintProgress(long pageNumber) override { m_pagesPrinted = pageNumber; }
    void ActiveReport_Terminate() override;

private:
    std::shared_ptr<SheetList> m_sheets;
    forms::Form* m_owner = nullptr;
    bool m_dropChild = false;
    long m_helpHandle = 0;
    QString m_exportArea;
    long m_pagesPrinted = 0;
};
