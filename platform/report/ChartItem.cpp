/*
 * Makes a drawing paint a chart; the callback shares ownership of the model, and a null model
 * paints nothing.
 */
#include "platform/report/ChartItem.h"

#include <QPainter>

namespace report {

void AttachChart(Drawing& item, std::shared_ptr<const chart::ChartModel> model)
{
    item.Paint = [model = std::move(model)](QPainter& painter, const QRectF& rect) {
        if (model)
            model->render(painter, rect, 1.0);
    };
}

} // namespace report
