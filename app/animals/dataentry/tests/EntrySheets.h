#pragma once
// A data entry screen's sheet printed as a user prints it: Print clicked, the
// sheet's preview looked at, printed by its print tool, exported by its
// Export tool to a file, and closed by its close box.  What the user saw on
// the way is handed back for the test to judge.
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace xavtest {

struct PrintedSheet {
    QString designer;            // the preview's form name
    bool modal = false;          // shown as a modal form
    bool screenShown = false;    // the entry screen visible while the preview shows
    QStringList headerLines;     // of a grid preview
    int pages = 0;
    int printJobs = 0;
    qint64 exported = 0;         // the size of the file exported
    bool screenBack = false;     // the entry screen visible once the preview closed
    QStringList said;            // any other box shown on the way
    std::function<void(ReportDesigner&)> look;   // run on the shown preview
};

inline void PrintEntrySheet(frmDataEntry& form, const QString& exportFile, PrintedSheet& out)
{
    std::vector<report::PrintJob> jobs;
    report::SetPrintHandler([&jobs](const report::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    struct PrinterBack {
        ~PrinterBack() { report::SetPrintHandler({}); }
    } printerBack;
    const auto usePreview = [&](ReportDesigner& preview) {
        out.designer = preview.Name();
        out.screenShown = form.isVisible();
        out.headerLines = preview.HeaderLines();
        out.pages = int(preview.Report().Pages().size());
        if (out.look) out.look(preview);
        QToolButton* print = PreviewTool(*preview.Preview(), QStringLiteral("Print..."));
        EXPECT_NE(print, nullptr);
        if (print) EXPECT_TRUE(Click(print));
        QToolButton* exporting = PreviewTool(*preview.Preview(), QStringLiteral("Export"));
        EXPECT_NE(exporting, nullptr);
        if (exporting) {
            EXPECT_TRUE(exporting->isEnabled());
            EXPECT_TRUE(Click(exporting));
        }
        preview.close();   // the close box
        QCoreApplication::processEvents();
    };
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        if (r.kind == forms::DialogKind::Printer) return a;
        if (r.kind == forms::DialogKind::SaveFile) {
            a.text = exportFile;
            const QStringList parts = r.filter.split(QLatin1Char('|'));
            for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
                if (parts[i].startsWith(QLatin1String("PDF"))) a.filterIndex = int(i / 2) + 1;
            return a;
        }
        if (r.kind == forms::DialogKind::ModalForm && r.form) {
            if (auto* preview = dynamic_cast<ReportDesigner*>(r.form)) {
                out.modal = true;
                usePreview(*preview);
            }
            if (r.form->Loaded()) forms::Unload(*r.form);
            return a;
        }
        out.said << (r.prompt.isEmpty() ? r.title : r.prompt);
        return a;
    });
    struct AnswererBack {
        ~AnswererBack() { forms::Dialogs::SetAnswerer({}); }
    } answererBack;
    EXPECT_TRUE(Click(form.cmdPrint));
    QCoreApplication::processEvents();
    if (!out.modal) {
        const QPointer<ReportDesigner> preview = ShownPreview();
        EXPECT_NE(preview, nullptr) << "a preview is shown";
        if (preview) usePreview(*preview);
    }
    out.printJobs = int(jobs.size());
    out.exported = QFileInfo(exportFile).size();
    out.screenBack = form.isVisible();
}

} // namespace xavtest
