/*
 * Shows a file through a replaceable viewer function or, when none is set, through the desktop's
 * program for it, and tells the user where the file lies if neither opens it.
 */
#include "app/ui/FileViewer.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

namespace {

std::function<bool(const QString&)>& fileViewer()
{
    static std::function<bool(const QString&)> viewer;
    return viewer;
}

} // namespace

// Passing an empty function brings back the desktop's own opening.
void SetFileViewer(std::function<bool(const QString& path)> viewer) { fileViewer() = std::move(viewer); }

bool ShowFileToUser(const QString& path, const QString& what, forms::Form* owner)
{
    const bool opened = fileViewer() ? fileViewer()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // The path goes into the message so the user can still find the file by hand; the caller gets
    // false as well.
    if (!opened)
        modResize::MsgBoxCenterOnForm(QStringLiteral("No program could be started to show ") + what +
                                          QStringLiteral(".\n\nThey are in the file ") + path + QLatin1Char('.'),
                                      forms::vbInformation, xavora::g->g_strProgName, owner);
    return opened;
}

} // namespace ui
