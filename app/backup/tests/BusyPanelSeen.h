#pragma once
// What a user sees of the maintenance screen's busy panel while a box asks or
// tells something: nothing once the panel is gone; the panel whole, its
// picture and words on its own background; or the page under it drawn
// through the panel.
#include "app/backup/frmMaintenance.h"
#include "platform/forms/Frame.h"

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace xavtest {

inline QString BusyPanelSeen(frmMaintenance& form)
{
    if (!form.fraProcessing->Visible()) return QStringLiteral("none");
    QWidget* panel = form.fraProcessing->widget();
    const QImage shot = form.grab().toImage();
    const QPoint at = panel->mapTo(&form, QPoint(0, 0));
    // Inside the panel's border, away from its own picture and words.
    QRegion bare(QRect(at, panel->size()).adjusted(8, 8, -8, -8));
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) bare -= QRect(child->mapTo(&form, QPoint(0, 0)), child->size()).adjusted(-1, -1, 1, 1);
    // The panel's own background is the colour most of it shows; anything
    // else there is the page drawn through.
    const qreal ratio = shot.devicePixelRatio();
    QHash<QRgb, int> seen;
    for (const QRect& r : bare)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ++seen[shot.pixel(int(x * ratio), int(y * ratio))];
    int most = 0, through = 0;
    for (const int n : std::as_const(seen)) {
        most = std::max(most, n);
        through += n;
    }
    through -= most;
    return through == 0 ? QStringLiteral("whole") : QStringLiteral("drawn over the page");
}

} // namespace xavtest
