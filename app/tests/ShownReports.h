#pragma once
// The report windows a user has in front of them, for the end-to-end runs:
// the report screen and the print preview shown, and a tool of the preview's
// tool bar as the user sees it, and the report screen closed as a user closes
// it.
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace xavtest {

// The report screen shown, or nullptr.
inline frmGenericAniReport* ShownReportScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
    return nullptr;
}

// The print preview shown, or nullptr.
inline ReportDesigner* ShownPreview()
{
    for (forms::Form* f : forms::Form::Forms())
        if (auto* d = dynamic_cast<ReportDesigner*>(f); d && d->Loaded() && d->isVisible()) return d;
    return nullptr;
}

// The preview's tool of that caption, as its tool bar shows it.
inline QToolButton* PreviewTool(report::ReportPreview& preview, const QString& caption)
{
    for (QToolBar* bar : preview.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text() == caption)
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) return b;
    return nullptr;
}

// The report screen closed by its close box; the chooser it goes back to is
// left by its Exit.
inline void CloseReportScreen(frmGenericAniReport& r)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
    const QPointer<frmGenericAniReport> screen(&r);
    r.close();
    QCoreApplication::processEvents();
    if (screen && screen->Loaded()) forms::Unload(*screen);
}

} // namespace xavtest
