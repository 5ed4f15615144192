#pragma once
// Pictures of forms as a test leaves them, kept as test artefacts (not
// compared): in $XAVORA_ARTEFACTS when set, else in the tests' output folder.
#include <QDir>
#include <QString>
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

} // namespace xavtest
