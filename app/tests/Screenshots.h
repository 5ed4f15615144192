#pragma once
// Pictures of forms as a test leaves them, kept as test artefacts (not
// compared): in $XAVORA_ARTEFACTS when set, else in the tests' output folder.
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace xavtest {

inline QString ArtefactsFolder()
{
    QString dir = qEnvironmentVariable("XAVORA_ARTEFACTS");
    if (dir.isEmpty()) dir = qEnvironmentVariable("XAVORA_TEST_OUTPUT");
    if (dir.isEmpty()) return {};
    return QDir().mkpath(dir) ? dir : QString();
}

// Saves the widget as drawn now under name (a .png file name); False when no
// folder is set or the picture cannot be written.
inline bool KeepScreenshot(QWidget& widget, const QString& name)
{
    const QString dir = ArtefactsFolder();
    return !dir.isEmpty() && widget.grab().toImage().save(QDir(dir).filePath(name));
}

// The open-file dialog of a request, built as the program's real dialog builds
// it (the platform's own file dialog with the request's title, folder and
// filters), shown without waiting for a user: it lists the folder with the
// chosen file selected under the first filter that takes it, is kept under
// name as KeepScreenshot keeps a form, and closed.  Returns the caption and
// the filter the dialog showed, so that a test can check them.
struct ShownFileDialog {
    QString title;
    QStringList nameFilters;
    QString selectedFilter;
    bool kept = false;
};

inline ShownFileDialog KeepOpenFileDialogScreenshot(const forms::DialogRequest& r, const QString& chosen,
                                                    const QString& name)
{
    // "Label|patterns|..." -> "Label (patterns)" entries, as the real dialog has them.
    QStringList filters;
    const QStringList parts = r.filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    QFileDialog dialog(static_cast<QWidget*>(r.form), r.title, r.initDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & forms::cdlOFNOverwritePrompt));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    QString shownFilter = filters.value(r.filterIndex - 1);
    const QString chosenName = QFileInfo(chosen).fileName();
    for (const QString& f : filters) {
        const int open = f.lastIndexOf(u'(');
        const QStringList patterns = f.mid(open + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
        if (QDir::match(patterns, chosenName)) {
            shownFilter = f;
            break;
        }
    }
    dialog.selectNameFilter(shownFilter);
    dialog.selectFile(chosen);
    QEventLoop listed;
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &listed, &QEventLoop::quit);
    QTimer::singleShot(2000, &listed, &QEventLoop::quit);
    dialog.show();
    listed.exec();
    dialog.selectFile(chosen);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200) QCoreApplication::processEvents();
    ShownFileDialog shown{dialog.windowTitle(), dialog.nameFilters(), dialog.selectedNameFilter(),
                          KeepScreenshot(dialog, name)};
    dialog.close();
    return shown;
}

} // namespace xavtest
