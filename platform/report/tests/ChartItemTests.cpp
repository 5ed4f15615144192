/*
 * Runs a report holding one chart, paints its first page to an image and counts the non-white
 * pixels inside and outside the chart's rectangle.
 */
#include "platform/report/ChartItem.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace ChartItemTests {

using namespace report;

// A chart placed on a report page is painted by the chart's own renderer
// inside the item's rectangle, and nowhere else.
TEST(ReportChart, ChartItemPaintsInsideItsRectangle)
{
    auto model = std::make_shared<chart::ChartModel>();
    model->chartType(1);
    model->RowCount(3);
    model->ColumnCount(1);
    // Row and Column choose the cell that Data fills, giving 10, 20 and 30.
    for (int r = 1; r <= 3; ++r) {
        model->Row(r);
        model->Column(1);
        model->Data(QString::number(r * 10));
    }

    Report rpt;
    rpt.PrintWidth = 9000;
    rpt.ReportHeader().Height = 3000;
    auto* d = static_cast<Drawing*>(rpt.ReportHeader().Add(QStringLiteral("DDActiveReports2.Drawing"),
                                                           QStringLiteral("chtHerd")));
    ASSERT_NE(d, nullptr);
    d->Left = 1500, d->Top = 0, d->Width = 4500, d->Height = 3000;
    AttachChart(*d, model);
    rpt.Run();
    ASSERT_FALSE(rpt.Pages().empty());

    // Paint the page at 96 dpi (15 twips a pixel) on white.
    QImage img(12240 / 15, 15840 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&img);
        p.scale(1.0 / 15.0, 1.0 / 15.0);
        rpt.Pages()[0].paint(p);
    }
    // The rectangle comes from the page item, not the control, since the layout decides where on
    // the page the band lands.
    const PageItem* item = nullptr;
    for (const PageItem& it : rpt.Pages()[0].items())
        if (it.name == QStringLiteral("chtHerd"))
            item = &it;
    ASSERT_NE(item, nullptr);
    const QRect px(item->rect.left() / 15, item->rect.top() / 15, item->rect.width() / 15, item->rect.height() / 15);
    // The rectangle is widened by a pixel on every side, as dividing by 15 cuts fractions and
    // antialiasing may touch the border. More than 100 pixels inside shows that something was
    // drawn.
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                (px.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside)++;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace ChartItemTests
