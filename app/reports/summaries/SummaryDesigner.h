#pragma once
// The frame the one-page summary designers share: the preview window hooked
// to the main screen, its caption, the printing defaults, the "Export" and
// "Email" tools (disabled until the report has ended), the keys, and what
// happens when the window closes (the main screen comes back only for a
// window a user opened, not for one made by a benchmarking run or for a
// block summary).
#include "app/reports/output/designers/DesignerWindow.h"

#include "platform/vb/Date.h"

#include <QString>

class CShowProgress;

class SummaryDesigner : public DesignerWindow {
public:
    struct Frame {
        QString caption;             // the designed caption
        bool previewTitle = false;   // the caption goes through SetTitle with the print-preview flag
        long helpContext = 0;
        bool returnsOnBenchmarkRun = false;   // True: only a block summary keeps the main screen away
        bool emailAnyAddressAlways = false;   // else g_blnUDE or g_intOZRIReports above 0
        bool exportEnabledAtStart = false;
        bool captionFromFirstHeaderLine = false;   // else Activate records the designer as strLastForm
    };
    SummaryDesigner(const QString& name, const Frame& frame);
    ~SummaryDesigner() override;

    void ThisEnterprise(const QString& s) { m_enterprise = s; }
    const QString& ThisEnterprise() const { return m_enterprise; }
    void PrgBarClass(CShowProgress* p) { m_progress = p; }
    CShowProgress* PrgBarClass() const { return m_progress; }
    bool BlockReportingMode = false;

    // Runs the report into its pages without showing the window (a block
    // summary's sheets, a benchmarking run's figures).
    void RunUnseen();
    // Whether closing the window brings the main screen back.
    bool ReturnsToMainScreen() const;
    const Frame& FrameOf() const { return m_frame; }

protected:
    void ActiveReport_Activate() override;
    void ActiveReport_ToolbarClick(int intIndex, const report::Tool& tool) override;
    void ActiveReport_Terminate() override;
    long HelpKeyContext() const override { return m_frame.helpContext; }
    // The report start's part the frame does: the tools.
    void AddSummaryTools();

    QString m_enterprise;
    CShowProgress* m_progress = nullptr;
    bool m_framed = false;   // the page header and footer are built

private:
    Frame m_frame;
};
